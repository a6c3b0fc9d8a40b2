#pragma once
// A spawn point of the road: clones templates at its own x and z, with the height and rotation
// the template was authored with. Lanes sit under the lanes controller, so their world positions
// ride a fixed distance ahead of the player.

#include "Structure/CoreLayer/Interfaces/Objects/ILane.h"

#include "engine/GameObject.h"

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

class Lane : public engine::Component, public virtual CoreLayer::Interfaces::Objects::ILane {
public:
    /// Clones the template's object at (lane x, template y, lane z) with the template's rotation,
    /// then hands the clone's IDestroyable to `afterGenerationAction` if one is given.
    /// Throws std::invalid_argument for a missing template.
    void Generate(CoreLayer::Interfaces::Helpers::IDestroyable* objectToSpawn,
                  const engine::Callback<CoreLayer::Interfaces::Helpers::IDestroyable*>&
                      afterGenerationAction) override;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

    [[nodiscard]] bool CanDestroy() const override { return _canDestroy; }
    void CanDestroy(bool value) override { _canDestroy = value; }
    /// Lanes are never destroyed: throws NotImplementedError.
    void Destroy(bool explosion) override;

private:
    bool _canDestroy = true;
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
