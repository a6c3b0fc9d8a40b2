#pragma once
// A plain road obstacle. It never explodes by itself: whoever hits it decides what happens, and
// destroying it only takes it off the road.

#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"

#include "engine/GameObject.h"

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

class Barrier : public engine::Component, public virtual CoreLayer::Interfaces::Objects::IBarrier {
public:
    /// Held for the contract; a barrier may always be destroyed.
    [[nodiscard]] bool CanDestroy() const override { return _canDestroy; }
    void CanDestroy(bool value) override { _canDestroy = value; }

    /// Removes the barrier's object at the end of the frame; `explosion` is ignored.
    void Destroy(bool explosion) override;
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

private:
    bool _canDestroy = true;
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
