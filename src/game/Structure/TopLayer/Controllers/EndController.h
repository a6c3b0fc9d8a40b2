#pragma once
// Carries the level's win line ("deadLine") and finish line ("deadLine2"). Once bound it rides
// deltaZ ahead of the player on every distance change while more than deltaZ of the level
// remains; from then on it stays put, so the player reaches it at about the level's distance.

#include "Structure/CoreLayer/Interfaces/Controllers/IEndController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::TopLayer::Controllers {

class EndController : public engine::Component, public CoreLayer::Interfaces::Controllers::IEndController {
public:
    /// The z offset ahead of the player.
    float deltaZ = 0;

    [[nodiscard]] CoreLayer::Interfaces::Controllers::IGameController* GameController() const override {
        return _gameController.get();
    }
    void GameController(CoreLayer::Interfaces::Controllers::IGameController* value) override {
        _gameController.reset(value);
    }
    /// Subscribes to the game controller's distance changes.
    void BindWithPlayer() override;
    [[nodiscard]] float Distance() const override { return deltaZ; }
    void Distance(float value) override { deltaZ = value; }

    void distanceUpdated(int walkedDistance, int totalDistance);

    void describe(engine::FieldVisitor& v) override;
    /// deltaZ puts the lines ahead of the car.
    void checkContent(engine::ContentCheck& check) const override;

private:
    engine::Ref<CoreLayer::Interfaces::Controllers::IGameController> _gameController;
};

} // namespace Structure::TopLayer::Controllers
