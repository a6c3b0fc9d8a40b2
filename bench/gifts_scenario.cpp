// The level-10 road with the car gifts at work, headless: the real car (car 1 with its first gun)
// on the real lanes, among the real barriers, enemy cars and fighting enemies, and the real gift
// generator giving the car's seven gifts one after the other: whenever no gift works, the bar is
// filled (a level-10 bar drains faster than kills fill it, so it would rarely fill on its own). The
// car is brought back at once whenever it is killed, so the run covers the
// whole 100009 units the way a good player's does.
//
// Reported: wall time, frames, the slowest frame, peak live objects and resident memory, the car
// gifts given and ended by kind and what they destroyed, and the car's deaths.

#include "GameStandIns.h"

#include "Structure/CoreLayer/Generators/BarrierGenerator.h"
#include "Structure/CoreLayer/Generators/EnemyGenerator.h"
#include "Structure/CoreLayer/Generators/FightingEnemyGenerator.h"
#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "Structure/CoreLayer/Generators/MainGenerator.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/LanesController.h"
#include "Structure/ServiceLayer/LandGame/PlayerControllers/PlayerCar.h"
#include "Structure/TopLayer/Controllers/DestructionController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace game_support;
namespace Generators = Structure::CoreLayer::Generators;
using Structure::ServiceLayer::LandGame::PlayerControllers::PlayerCar;

const char* kScene = R"({ "objects": [
  { "template": "LandGame/level/Lanes" },
  { "template": "LandGame/level/DestructionController" },
  { "name": "Controller", "tag": "sceneController",
    "components": [ { "type": "StandInGameController", "lanesController": "Lanes", "level": 10 } ] } ] })";

double peakRssMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_Level10RoadWithGifts(benchmark::State& state) {
    engine::log().set_level(spdlog::level::err);
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        engine::Random::seed(7);
        engine::Engine engine(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
        engine.loadSceneText(kScene, "gifts scenario");
        Structure::ServiceLayer::LandGame::Environment::Controllers::ExplosionController::LoadExplosions(
            engine.resources(), Structure::Globals::LandGameExplosions);
        auto& controller = *engine.find("Controller")->getComponent<StandInGameController>();
        auto& lanes =
            *engine.findWithTag("laneController")
                 ->getComponent<
                     Structure::ServiceLayer::LandGame::Environment::Controllers::LanesController>();
        auto& destruction = *engine.findWithTag("destructionController")
                                 ->getComponent<Structure::TopLayer::Controllers::DestructionController>();
        controller.laneIterators.Data = lanes.Lanes();

        const std::string carPath = Structure::Globals::LandgamePlayersUrl() + "1";
        engine::GameObject& carObject = engine.instantiate(*engine.resources().load(carPath));
        engine.instantiate(*engine.resources().load(carPath + "/guns/1"), &carObject.transform());
        auto& car = *carObject.getComponent<PlayerCar>();
        car.GameFactory(&controller);
        car.PositionIndex(2);
        controller.player.reset(&car);
        lanes.GameController(&controller);
        lanes.BindWithPlayer();
        destruction.GameController(&controller);
        destruction.BindWithPlayer();

        const int level = controller.Level();
        Generators::MainGenerator main(lanes.Lanes(), &controller);
        main.StartListening();
        Generators::GiftGenerator gifts("", carPath + "/gifts", &controller, nullptr, &main, level);
        gifts.StartGenerating();
        Generators::EnemyGenerator enemies(Structure::Globals::LandGameEnemiesUrl(), &controller, &main,
                                           level);
        enemies.StartGenerating();
        Generators::FightingEnemyGenerator fighters(Structure::Globals::LandGameFightingEnemiesUrl(),
                                                    &controller, &main, level);
        fighters.StartGenerating();
        Generators::BarrierGenerator barriers(Structure::Globals::LandGameBarriersUrl(),
                                              Structure::Globals::LandGameHugeBarriersUrl(), &controller,
                                              &main, level);
        barriers.StartGenerating();
        car.Move(3);
        const glm::vec3 start = carObject.transform().position();

        const double frame = 1.0 / 60.0;
        long long frames = 0;
        int deaths = 0;
        std::size_t peakObjects = 0;
        double slowest = 0;
        std::vector<double> frameTimes;
        frameTimes.reserve(60000);
        const auto begin = std::chrono::steady_clock::now();
        while (carObject.transform().position().z < 100009.0f && frames < 60000) {
            // The distance the car has come, as the game controller reports it.
            const glm::vec3 at = carObject.transform().position();
            controller.DistanceChangedObservable().raise(static_cast<int>(std::abs(at.z - start.z)), 100009);
            const auto t0 = std::chrono::steady_clock::now();
            engine.frame(frame);
            const auto t1 = std::chrono::steady_clock::now();
            const double took = std::chrono::duration<double>(t1 - t0).count();
            slowest = std::max(slowest, took);
            frameTimes.push_back(took);
            peakObjects = std::max(peakObjects, engine.objectCount());
            ++frames;
            if (gifts.ActiveGift() == nullptr && car.CurrentSpeed() > 0) controller.IncreaseCoinsCounter(100);
            if (car.CurrentYAxess() <= PlayerCar::kDestroyedHeight) {
                ++deaths;
                car.Revive();
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        // On a shared machine a frame now and then waits for a core; the tail shows whether that
        // is the game or the machine.
        std::sort(frameTimes.begin(), frameTimes.end());
        const double p999 = frameTimes.empty() ? 0 : frameTimes[frameTimes.size() * 999 / 1000];
        const auto over2ms =
            std::count_if(frameTimes.begin(), frameTimes.end(), [](double t) { return t > 0.002; });
        const auto& tally = gifts.Tally();
        int given = 0, ended = 0, destroyed = 0;
        std::string byKind;
        for (const auto& [kind, n] : tally.given) {
            given += n;
            const int done = tally.finished.contains(kind) ? tally.finished.at(kind) : 0;
            ended += done;
            int hit = 0;
            if (auto it = tally.destroyed.find(kind); it != tally.destroyed.end())
                for (const auto& [tag, count] : it->second)
                    hit += count;
            destroyed += hit;
            byKind += " " + kind + " " + std::to_string(n) + "/" + std::to_string(done) + " (" +
                      std::to_string(hit) + " destroyed)";
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["wall_s"] = wall;
        state.counters["slowest_frame_ms"] = slowest * 1000;
        state.counters["p99.9_frame_ms"] = p999 * 1000;
        state.counters["frames_over_2ms"] = static_cast<double>(over2ms);
        state.counters["peak_live_objects"] = static_cast<double>(peakObjects);
        state.counters["peak_rss_MiB"] = peakRssMiB();
        state.counters["gifts_given"] = given;
        state.counters["gifts_ended"] = ended;
        state.counters["destroyed_by_gifts"] = destroyed;
        state.counters["deaths"] = deaths;
        state.counters["hook_errors"] = engine.hookErrors();
        std::printf("%lld frames in %.3f s (slowest %.3f ms, 99.9%% within %.3f ms, %ld over 2 ms), peak %zu "
                    "live objects, peak RSS %.1f MiB, "
                    "%d deaths, %d coins; gifts given/ended:%s; %d hook errors\n",
                    frames, wall, slowest * 1000, p999 * 1000, static_cast<long>(over2ms), peakObjects,
                    peakRssMiB(), deaths, controller.coins, byKind.c_str(), engine.hookErrors());
    }
}
BENCHMARK(BM_Level10RoadWithGifts)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
