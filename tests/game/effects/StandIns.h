/*
 * Lets a test put enemies on the road whose behaviour it sets or reads through plain public
 * fields. Both enemy classes are engine components that answer the game's interfaces through
 * shared stub bases, so code that looks up an interface on an object finds them. Calls to destroy
 * them only raise counters, and the object stays in the scene for the test to inspect. A separate
 * component logs trigger entries by tag, to be read after the frames have run.
 */
#pragma once
// Enemies for driving the road's effects without the real cars: they record what was asked of
// them. The game controller and the player's car come from the generation tests' stand-ins.

#include "GameStandIns.h"

#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"

#include <string>
#include <vector>

namespace effects_test {

using game_support::StandInCar;
using game_support::StandInGameController;
namespace Interfaces = Structure::CoreLayer::Interfaces;

/// Counts how it was destroyed.
class RecordedDestroy : public virtual Interfaces::Helpers::IDestroyable {
public:
    // Counts both kinds of destruction, so the explosions are a part of it: Destroy(true) followed
    // by Destroy(false) leaves 2 here and 1 below.
    int destroyed = 0;
    int destroyedWithExplosion = 0;

    [[nodiscard]] bool CanDestroy() const override { return true; }
    // The value is dropped, so a caller cannot make the enemy indestructible and the getter goes
    // on answering true.
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool explosion) override {
        ++destroyed;
        if (explosion) ++destroyedWithExplosion;
    }
};

class StandInEnemy : public engine::Component,
                     public game_support::NavigatableStub,
                     public game_support::HealthStub,
                     public RecordedDestroy,
                     public virtual Interfaces::Objects::IEnemy {
public:
    bool barrierPassingPermission = true;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    // Answers null even after the setter was called, so code driven with this enemy must not reach
    // the game through it.
    [[nodiscard]] Interfaces::Controllers::IGameController* GameController() const override {
        return nullptr;
    }
    void GameController(Interfaces::Controllers::IGameController* /*value*/) override {}
    [[nodiscard]] bool BarrierPassingPermission() const override { return barrierPassingPermission; }
    void BarrierPassingPermission(bool value) override { barrierPassingPermission = value; }
};

class StandInFightingEnemy : public engine::Component,
                             public game_support::NavigatableStub,
                             public game_support::FlayableStub,
                             public game_support::HealthStub,
                             public RecordedDestroy,
                             public virtual Interfaces::Objects::IFightingEnemy {
public:
    // Starts out false, unlike the passing permission of the plain enemy, so a test that wants
    // barriers destroyed must set it first.
    bool barrierDestroyingPermission = false;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    // Leaves the speed alone; a test that needs this enemy to move at some speed has to set that
    // itself.
    void PindSpeed(Interfaces::Helpers::INavigatable* /*navigatable*/, float /*space*/) override {}
    [[nodiscard]] bool BarrierDestroyingPermission() const override { return barrierDestroyingPermission; }
    void BarrierDestroyingPermission(bool value) override { barrierDestroyingPermission = value; }
    [[nodiscard]] Interfaces::Controllers::IGameController* GameController() const override {
        return nullptr;
    }
    void GameController(Interfaces::Controllers::IGameController* /*value*/) override {}
};

/// Notes the tag of every collider that enters a trigger on its object.
class TriggerRecorder : public engine::Component {
public:
    // Holds copies of the tags in order of entry, with repeats kept: two coins entering give two
    // equal entries.
    std::vector<std::string> entered;
    void onTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject().tag()); }
};

} // namespace effects_test
