#pragma once
// A level for one player's car: lanes (by default five, at x = 8, 4, 0, -4, -8) under a lanes
// controller, the stand-in game controller that hands out the lanes and counts coins, and the car,
// cloned from an inline template or a content car. Time is driven by frames of 0.02 s, one
// physics step each.

#include "GameStandIns.h"

#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"
#include "Structure/ServiceLayer/LandGame/PlayerControllers/PlayerCar.h"

#include "EngineFixture.h"

#include "engine/Callback.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace player_test {

using Structure::ServiceLayer::LandGame::PlayerControllers::PlayerCar;
namespace Objects = Structure::CoreLayer::Interfaces::Objects;
namespace Controllers = Structure::CoreLayer::Interfaces::Controllers;

constexpr double kFrame = 0.02;

/// Destruction as an enemy car records it.
class RecordingEnemyCar final : public engine::Component,
                                public game_support::NavigatableStub,
                                public game_support::HealthStub,
                                public virtual Objects::IEnemy {
public:
    int destroyed = 0;
    int exploded = 0;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool explosion) override {
        ++destroyed;
        if (explosion) ++exploded;
    }
    [[nodiscard]] Controllers::IGameController* GameController() const override { return nullptr; }
    void GameController(Controllers::IGameController* /*value*/) override {}
    [[nodiscard]] bool BarrierPassingPermission() const override { return true; }
    void BarrierPassingPermission(bool /*value*/) override {}
};

/// Destruction as a fighting enemy records it.
class RecordingFightingEnemy final : public engine::Component,
                                     public game_support::NavigatableStub,
                                     public game_support::FlayableStub,
                                     public game_support::HealthStub,
                                     public virtual Objects::IFightingEnemy {
public:
    int destroyed = 0;
    int exploded = 0;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool explosion) override {
        ++destroyed;
        if (explosion) ++exploded;
    }
    void PindSpeed(Structure::CoreLayer::Interfaces::Helpers::INavigatable* /*navigatable*/,
                   float /*space*/) override {}
    [[nodiscard]] bool BarrierDestroyingPermission() const override { return false; }
    void BarrierDestroyingPermission(bool /*value*/) override {}
    [[nodiscard]] Controllers::IGameController* GameController() const override { return nullptr; }
    void GameController(Controllers::IGameController* /*value*/) override {}
};

/// Counts the calls of the callback it hands out.
struct Counter {
    int calls = 0;
    [[nodiscard]] engine::Action action() {
        return engine::Action::lambda([this] { ++calls; });
    }
};

/// A car without clips (so its engine "starts" at once), its trigger on a child, a health bar and
/// a tyre spinner. `playerCarFields` are added to the PlayerCar entry, `rootKeys` to the root
/// object (for example a transform).
inline std::string carTemplate(const std::string& playerCarFields = "", const std::string& rootKeys = "") {
    return R"({ "name": "Car", "tag": "playerCar", )" + (rootKeys.empty() ? "" : rootKeys + ", ") +
           R"("components": [
        { "type": "PlayerModel", "Id": 1, "InitialSpeed": 100, "RegularSpeed": 300, "MaxSpeed": 500,
          "SupermaxSpeed": 1000 },
        { "type": "Rigidbody" },
        { "type": "PlayerCar")" +
           (playerCarFields.empty() ? "" : ", " + playerCarFields) + R"( } ],
      "children": [
        { "name": "Collision", "tag": "playerCar", "components": [
            { "type": "BoxCollider", "isTrigger": true, "size": [2, 1.4, 4], "center": [0, 0.7, 0] },
            { "type": "PlayerCollisionController" } ] },
        { "name": "Health", "transform": { "position": [0, 2.5, 0] },
          "components": [ { "type": "HealthProgress" } ],
          "children": [ { "name": "Canvas", "components": [ { "type": "Canvas", "mode": "World" } ],
                          "children": [ { "name": "Bar", "components": [ { "type": "ProgressBar", "value": 100 } ] } ] } ] },
        { "name": "Wheels", "components": [ { "type": "rotateTire", "frontTires": ["Wheels/Wheel"] } ],
          "children": [ { "name": "Wheel" } ] } ] })";
}

inline const std::vector<float> kLaneXs{8, 4, 0, -4, -8};

class PlayerFixture : public testing_support::EngineFixture {
protected:
    PlayerFixture() : EngineFixture(ROADBLITZ_CONTENT_DIR) {}

    /// Lanes at the given x (lane 0 first), the controller, and a car cloned from the template.
    void build(const std::string& carJson = carTemplate(), const std::vector<float>& laneXs = kLaneXs) {
        std::string lanes, laneRefs;
        for (std::size_t i = 0; i < laneXs.size(); ++i) {
            const std::string name = "Lane" + std::to_string(i);
            lanes += std::string(i ? ", " : "") + R"({ "name": ")" + name +
                     R"(", "transform": { "position": [)" + std::to_string(laneXs[i]) +
                     R"(, 0, 60] }, "components": [ { "type": "Lane" } ] })";
            laneRefs += std::string(i ? ", " : "") + "\"Lanes/" + name + "\"";
        }
        engine().loadSceneText(R"({ "objects": [
            { "name": "Lanes", "tag": "laneController",
              "components": [ { "type": "LanesController", "lanes": [)" +
                               laneRefs + R"(] } ], "children": [)" + lanes + R"(] },
            { "name": "Game", "components": [ { "type": "StandInGameController", "lanesController": "Lanes" } ] } ] })");
        game = engine().find("Game")->getComponent<game_support::StandInGameController>();
        ASSERT_NE(game, nullptr);
        game->laneIterators.Data = game->LanesController()->Lanes();
        if (!carJson.empty()) spawnCar(carJson);
    }

    /// Clones a car from template text into the scene and hands it to the controller, as the
    /// game controller does.
    void spawnCar(const std::string& json) {
        templates.push_back(engine::loadTemplateText(json, "car template", engine().resources()));
        spawnCar(*templates.back());
    }
    void spawnCar(const engine::GameObject& carTemplateObject) {
        engine::GameObject& o = engine().instantiate(carTemplateObject);
        car = o.getComponent<PlayerCar>();
        ASSERT_NE(car, nullptr);
        car->GameFactory(game);
        car->PositionIndex(2);
        game->player.reset(car);
    }

    void step(int n = 1) { frames(n, kFrame); }
    /// Frames until the predicate holds (at most `limit`); returns how many ran.
    template <class P>
    int stepUntil(P predicate, int limit = 5000) {
        int n = 0;
        while (!predicate() && n < limit) {
            step();
            ++n;
        }
        return n;
    }

    /// Move, then frames until the regular speed is reached and the body has it.
    void driveAtRegularSpeed(float seconds = 3) {
        car->Move(seconds);
        stepUntil([&] { return car->CurrentSpeed() == car->RegularSpeed(); });
        ASSERT_EQ(car->CurrentSpeed(), car->RegularSpeed());
        step(6); // the next 0.1 s tick hands the speed to the body
    }

    [[nodiscard]] glm::vec3 carPosition() const { return car->GetGameObject()->transform().position(); }
    void placeCarAt(float x) {
        glm::vec3 p = carPosition();
        p.x = x;
        car->GetGameObject()->transform().setPosition(p);
    }
    [[nodiscard]] engine::Rigidbody& body() const {
        return *car->GetGameObject()->getComponent<engine::Rigidbody>();
    }

    game_support::StandInGameController* game = nullptr;
    PlayerCar* car = nullptr;
    std::vector<std::unique_ptr<engine::GameObject>> templates;
};

} // namespace player_test
