#pragma once
// One lane of the road: clones templates at its place.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Objects {

class ILane : public virtual Helpers::IDestroyable, public virtual Helpers::IGameObject {
public:
    /// Clones the template at the lane and reports the clone.
    virtual void Generate(Helpers::IDestroyable* destroyable,
                          const engine::Callback<Helpers::IDestroyable*>& afterGeneration) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
