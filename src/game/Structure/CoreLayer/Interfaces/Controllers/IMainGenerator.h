#pragma once
// The per-lane spawn queue that clones what the generators hand it.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Controllers {

class IMainGenerator {
public:
    virtual ~IMainGenerator() = default;

    /// Queues a template for a lane; the callback receives the clone.
    virtual void Enqueue(int laneId, Helpers::IDestroyable* gameObjec,
                         const engine::Callback<Helpers::IDestroyable*>& afterInstantiatingAction) = 0;
    [[nodiscard]] virtual int LanesLength() const = 0;
    virtual void StartListening() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
