#pragma once
// The player's car as the scenery scheduler and the camera see it: a scene object that can be
// moved by hand, with a working won list. Built from the generation tests' stubs.

#include "../generation/StandInGameController.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"

#include <stdexcept>

namespace world_test {

namespace Controllers = Structure::CoreLayer::Interfaces::Controllers;
namespace Objects = Structure::CoreLayer::Interfaces::Objects;

class WorldPlayer final : public engine::Component,
                          public generation_support::NavigatableStub,
                          public generation_support::FlayableStub,
                          public generation_support::HealthStub,
                          public virtual Objects::IPlayer {
public:
    /// While set, asking for the car's scene object fails, as a car in a broken state might.
    bool failing = false;
    int wonActionsAdded = 0;

    void moveTo(const glm::vec3& position) { transform().setPosition(position); }
    void win() { _won.raise(); }

    [[nodiscard]] engine::GameObject* GetGameObject() const override {
        if (failing) throw std::runtime_error("the car is in a broken state");
        return &gameObject();
    }
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool /*explosion*/) override {}
    void Revive() override {}
    [[nodiscard]] int PositionIndex() const override { return 2; }
    void PositionIndex(int /*value*/) override {}
    [[nodiscard]] Controllers::IGameController* GameFactory() const override { return nullptr; }
    void GameFactory(Controllers::IGameController* /*value*/) override {}
    void AddKilledAction(const engine::Action& /*action*/) override {}
    void AddWonAction(const engine::Action& action) override {
        ++wonActionsAdded;
        _won.add(action);
    }
    void AddFinishAction(const engine::Action& /*action*/) override {}
    void PlayerISWon() override { win(); }
    void PlayerIsFinish() override {}
    void Move(float /*seconds*/) override {}
    void Stop(float /*seconds*/, const engine::Action& /*action*/) override {}

private:
    engine::ActionList _won{engine::Action::noop()};
};

inline const engine::ComponentRegistration<WorldPlayer> kWorldPlayerReg{"WorldPlayer"};

} // namespace world_test
