#pragma once
// A driven engine over a temporary content folder, with a scene holding the stand-in controller,
// the stand-in player and (optionally) a lanes controller, plus a main generator that records
// hand-overs instead of cloning. Frames are 0.02 s, as the physics step.

#include "GameStandIns.h"
#include "StandInContent.h"

#include "EngineFixture.h"

#include "Structure/CoreLayer/Interfaces/Controllers/IMainGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace generation_support {

using namespace game_support;

/// Holds the content folder; a base listed before EngineFixture, so the folder exists first.
struct ContentFolder {
    testing_support::TempDir content;
};

/// Records every hand-over. With `cloneAtOnce` it reports a clone at once (with no object) to the
/// callback, as if the main generator had cloned it that very moment.
class RecordingMainGenerator final : public engine::Trackable, public Controllers::IMainGenerator {
public:
    struct Handover {
        double time;
        int lane;
        Helpers::IDestroyable* destroyable;
        engine::Callback<Helpers::IDestroyable*> after;
    };

    int lanes = 5;
    bool cloneAtOnce = false;
    std::vector<Handover> handovers;

    void Enqueue(int laneId, Helpers::IDestroyable* gameObjec,
                 const engine::Callback<Helpers::IDestroyable*>& afterInstantiatingAction) override {
        handovers.push_back({engine::Time::time(), laneId, gameObjec, afterInstantiatingAction});
        if (cloneAtOnce) afterInstantiatingAction(nullptr);
    }
    [[nodiscard]] int LanesLength() const override { return lanes; }
    void StartListening() override {}

    [[nodiscard]] std::vector<int> lanesHandedOver() const {
        std::vector<int> out;
        for (const Handover& h : handovers)
            out.push_back(h.lane);
        return out;
    }
};

class GenerationFixture : protected ContentFolder, public testing_support::EngineFixture {
protected:
    static constexpr double kFrame = 0.02;

    GenerationFixture() : EngineFixture(content.path()) {}

    /// Writes a template file under the content folder ("LandGame/barriers/cone").
    void writeTemplate(const std::string& resourcePath, const std::string& json) const {
        content.write(resourcePath + ".json", json);
    }
    /// A template with one component of `type` at `position`.
    void writeTemplate(const std::string& resourcePath, const std::string& name, const std::string& type,
                       const std::string& position = "[0, 0, 0]") const {
        writeTemplate(resourcePath, R"({"name": ")" + name + R"(", "transform": {"position": )" + position +
                                        R"(}, "components": [{"type": ")" + type + R"("}]})");
    }

    /// The stand-in scene; `lanesX` lists the lanes' x (none: no lanes controller).
    void loadScene(int level = 1, const std::vector<float>& lanesX = {}, float delataZ = 300) {
        std::string lanes;
        std::string laneRefs;
        for (std::size_t i = 0; i < lanesX.size(); ++i) {
            const std::string name = "Lane" + std::to_string(i);
            lanes += (i ? "," : "") + std::string(R"({"name": ")") + name +
                     R"(", "transform": {"position": [)" + std::to_string(lanesX[i]) +
                     R"(, 0, 0]}, "components": [{"type": "Lane"}]})";
            laneRefs += (i ? "," : "") + std::string("\"Lanes/") + name + "\"";
        }
        std::string objects =
            R"({"name": "Player", "tag": "playerCar", "components": [{"type": "StandInCar"}]})";
        if (!lanesX.empty())
            objects +=
                R"(, {"name": "Lanes", "tag": "laneController", "components": [{"type": "LanesController",
                "_delataZ": )" +
                std::to_string(delataZ) + R"(, "lanes": [)" + laneRefs + R"(]}], "children": [)" + lanes +
                "]}";
        objects += R"(, {"name": "Controller", "tag": "sceneController", "components": [{"type":
            "StandInGameController", "player": "Player", "level": )" +
                   std::to_string(level) + (lanesX.empty() ? "" : R"(, "lanesController": "Lanes")") + "}]}";
        engine().loadSceneText(R"({"objects": [)" + objects + "]}");
        controller_ = engine().find("Controller")->getComponent<StandInGameController>();
        player_ = engine().find("Player")->getComponent<StandInCar>();
    }

    StandInGameController& controller() { return *controller_; }
    StandInCar& player() { return *player_; }
    void step(int n = 1) { frames(n, kFrame); }
    [[nodiscard]] double now() { return engine().clock().gameTime; }
    /// Frames until `seconds` of game time have passed (at time scale 1).
    void stepSeconds(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

    StandInGameController* controller_ = nullptr;
    StandInCar* player_ = nullptr;
};

} // namespace generation_support
