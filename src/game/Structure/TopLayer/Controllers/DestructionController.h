#pragma once
// The clean-up behind the player: a trigger volume that, once bound, keeps DeltaZ from the
// player's car every physics step and removes (without an explosion) every destroyable object
// whose root enters it.
//
// Its volume must never reach the car: the car is destroyable too, and Destroy(false) kills it.

#include "Structure/CoreLayer/Controllers/IDestructionController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::TopLayer::Controllers {

class DestructionController : public engine::Component,
                              public CoreLayer::Controllers::IDestructionController {
public:
    /// The z offset from the player (negative: behind).
    float DeltaZ = 0;

    [[nodiscard]] CoreLayer::Interfaces::Controllers::IGameController* GameController() const override {
        return _gameController.get();
    }
    void GameController(CoreLayer::Interfaces::Controllers::IGameController* value) override {
        _gameController.reset(value);
    }
    void BindWithPlayer() override { _bind = true; }
    [[nodiscard]] float Distance() const override { return DeltaZ; }
    void Distance(float value) override { DeltaZ = value; }

    [[nodiscard]] bool IsBound() const { return _bind; }

    void describe(engine::FieldVisitor& v) override;
    /// DeltaZ keeps the whole clean-up volume behind the car.
    void checkContent(engine::ContentCheck& check) const override;
    void onFixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<CoreLayer::Interfaces::Controllers::IGameController> _gameController;
    bool _bind = false;
};

} // namespace Structure::TopLayer::Controllers
