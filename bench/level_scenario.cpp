// A whole level-10 road run, headless: a player driven at 300 units per second through the
// 100009-unit distance, with the lane queues, the four generators, the destruction controller
// behind the car and flying coins filling the gift bar.
//
// The real lanes, barriers, huge barriers, coin group and destruction controller come from the
// content folder. Enemy cars, fighting enemies and car gifts are stand-ins here: enemies drive
// down their lane slower than the car and, a few seconds after they appear, "die" by releasing a
// coin group aimed at the car; car gifts run for five seconds. The car collects the coins through
// its trigger like the real one.
//
// Reported: frames simulated per second of wall time, the slowest frame, the peak number of live
// objects (counted every few frames), the peak resident memory, and how many of each kind of object were
// cloned.

#include "GameStandIns.h"

#include "Structure/CoreLayer/Controllers/IMoverCoinsLauncher.h"
#include "Structure/CoreLayer/Generators/BarrierGenerator.h"
#include "Structure/CoreLayer/Generators/EnemyGenerator.h"
#include "Structure/CoreLayer/Generators/FightingEnemyGenerator.h"
#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "Structure/CoreLayer/Generators/MainGenerator.h"
#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/LanesController.h"
#include "Structure/TopLayer/Controllers/DestructionController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace {

using namespace game_support;
namespace Generators = Structure::CoreLayer::Generators;
namespace fs = std::filesystem;

// ---- Stand-in content -------------------------------------------------------------------------

/// Destroying takes the object off the road at the end of the frame.
class DestroyableBase : public virtual Helpers::IDestroyable {
public:
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool /*explosion*/) override { GetGameObject()->engine().destroy(GetGameObject()); }
};

/// Drives down its lane at `Speed` and, `LifeSeconds` after it appeared, dies releasing coins.
class BenchRoadEnemy : public engine::Component,
                       public NavigatableStub,
                       public HealthStub,
                       public DestroyableBase {
public:
    float Speed = 150;
    float LifeSeconds = 3;

    void describe(engine::FieldVisitor& v) override {
        v.field("Speed", Speed);
        v.field("LifeSeconds", LifeSeconds);
    }
    void onStart() override { _dieAt = engine::Time::time() + LifeSeconds; }
    void onFixedUpdate() override {
        transform().translate({0, 0, Speed * static_cast<float>(engine::Time::deltaTime())},
                              engine::Space::World);
        if (engine::Time::time() < _dieAt) return;
        // Shot down: the coin group goes to the car, the wreck leaves the road.
        if (engine::GameObject* coins = resources().load(Structure::Globals::LandGameCoinsUrl())) {
            engine::GameObject& group =
                engine().instantiate(*coins, transform().position(), glm::quat(1, 0, 0, 0));
            if (auto* launcher = group.getComponent<Structure::CoreLayer::Controllers::IMoverCoinsLauncher>())
                launcher->Launch(engine().findWithTag("playerCar"));
        }
        engine().destroy(&gameObject());
        _dieAt = 1e30;
    }
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

protected:
    Controllers::IGameController* controller_ = nullptr;

private:
    double _dieAt = 1e30;
};

class BenchEnemy final : public BenchRoadEnemy, public virtual Objects::IEnemy {
public:
    [[nodiscard]] Controllers::IGameController* GameController() const override { return controller_; }
    void GameController(Controllers::IGameController* value) override { controller_ = value; }
    [[nodiscard]] bool BarrierPassingPermission() const override { return true; }
    void BarrierPassingPermission(bool /*value*/) override {}
};

class BenchFightingEnemy final : public BenchRoadEnemy,
                                 public FlayableStub,
                                 public virtual Objects::IFightingEnemy {
public:
    void PindSpeed(Helpers::INavigatable* /*navigatable*/, float /*space*/) override {}
    [[nodiscard]] bool BarrierDestroyingPermission() const override { return false; }
    void BarrierDestroyingPermission(bool /*value*/) override {}
    [[nodiscard]] Controllers::IGameController* GameController() const override { return controller_; }
    void GameController(Controllers::IGameController* value) override { controller_ = value; }
};

/// A car gift whose effect lasts five seconds.
class BenchCarGift final : public engine::Component,
                           public DestroyableBase,
                           public virtual Objects::ICarGift {
public:
    static inline long long consumed = 0;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    void AddConsumingFinishedAction(const engine::Action& action) override { _finished.add(action); }
    void AddConsumingStartedAction(const engine::Action& action) override { _started.add(action); }
    void Consume() override {
        ++consumed;
        _started.raise();
        startRoutine(run());
    }

private:
    engine::Routine run() {
        co_await engine::WaitForSeconds{5};
        _finished.raise();
        engine().destroy(&gameObject());
    }
    engine::ActionList _finished;
    engine::ActionList _started;
};

/// The car's pick-up: a coin entering its trigger is one coin more.
class BenchCoinCollector final : public engine::Component {
public:
    engine::Ref<StandInGameController> controller;
    void describe(engine::FieldVisitor& v) override { v.field("controller", controller); }
    void onTriggerEnter(engine::Collider& other) override {
        engine::GameObject& coin = other.gameObject();
        if (!coin.compareTag("goldenCoin") || coin.pendingDestroy()) return;
        engine().destroy(&coin);
        if (controller) controller->IncreaseCoinsCounter(1);
    }
};

const engine::ComponentRegistration<BenchEnemy> kBenchEnemyReg{"BenchEnemy"};
const engine::ComponentRegistration<BenchFightingEnemy> kBenchFightingEnemyReg{"BenchFightingEnemy"};
const engine::ComponentRegistration<BenchCarGift> kBenchCarGiftReg{"BenchCarGift"};
const engine::ComponentRegistration<BenchCoinCollector> kBenchCoinCollectorReg{"BenchCoinCollector"};

// ---- Counting what the lanes clone -----------------------------------------------------------

/// Passes every request on to the real main generator and counts the clones by kind.
class CountingMainGenerator final : public engine::Trackable, public Controllers::IMainGenerator {
public:
    explicit CountingMainGenerator(Generators::MainGenerator& inner) : _inner(inner) {}

    std::set<const void*> hugeTemplates;
    long long barriers = 0, hugeBarriers = 0, enemies = 0, fightingEnemies = 0;

    void Enqueue(int laneId, Helpers::IDestroyable* gameObjec,
                 const engine::Callback<Helpers::IDestroyable*>& after) override {
        const bool huge = hugeTemplates.contains(gameObjec);
        _inner.Enqueue(laneId, gameObjec,
                       engine::Callback<Helpers::IDestroyable*>::tracked(
                           this, [this, huge, after](Helpers::IDestroyable* d) {
                               if (dynamic_cast<Objects::IFightingEnemy*>(d) != nullptr) {
                                   ++fightingEnemies;
                               } else if (dynamic_cast<Objects::IEnemy*>(d) != nullptr) {
                                   ++enemies;
                               } else if (huge) {
                                   ++hugeBarriers;
                               } else {
                                   ++barriers;
                               }
                               after(d);
                           }));
    }
    [[nodiscard]] int LanesLength() const override { return _inner.LanesLength(); }
    void StartListening() override { _inner.StartListening(); }

private:
    Generators::MainGenerator& _inner;
};

// ---- The content folder ----------------------------------------------------------------------

/// The real road content plus the stand-ins, in a fresh temporary folder.
class ScenarioContent {
public:
    ScenarioContent() {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("roadblitz-level-scenario-" + std::to_string(rd()));
        const fs::path real = ROADBLITZ_CONTENT_DIR;
        for (const char* folder :
             {"LandGame/barriers", "LandGame/huge Barriers", "LandGame/prefabs", "LandGame/level"}) {
            fs::create_directories((root_ / folder).parent_path());
            fs::copy(real / folder, root_ / folder, fs::copy_options::recursive);
        }
        const std::string car = R"(, "components": [ { "type": "TYPE", "Speed": SPEED, "LifeSeconds": LIFE },
            { "type": "Rigidbody", "isKinematic": true },
            { "type": "BoxCollider", "isTrigger": true, "size": [2, 1.4, 4], "center": [0, 0.7, 0] },
            { "type": "MeshRenderer", "mesh": "Box", "color": "#3060c0", "size": [2, 1.4, 4] } ] })";
        auto carOf = [&](const std::string& name, const std::string& tag, const std::string& type, int speed,
                         int life) {
            std::string s = R"({ "name": ")" + name + R"(", "tag": ")" + tag + "\"" + car;
            s.replace(s.find("TYPE"), 4, type);
            s.replace(s.find("SPEED"), 5, std::to_string(speed));
            s.replace(s.find("LIFE"), 4, std::to_string(life));
            return s;
        };
        write("LandGame/enemies/sedan.json", carOf("Sedan", "enemyCar", "BenchEnemy", 150, 1));
        write("LandGame/enemies/van.json", carOf("Van", "enemyCar", "BenchEnemy", 120, 1));
        write("LandGame/enemies/pickup.json", carOf("Pickup", "enemyCar", "BenchEnemy", 180, 2));
        write("LandGame/fighting Enemies/rammer.json",
              carOf("Rammer", "fightingEnemyCar", "BenchFightingEnemy", 250, 4));
        write("LandGame/fighting Enemies/brute.json",
              carOf("Brute", "fightingEnemyCar", "BenchFightingEnemy", 220, 3));
        for (const char* gift : {"speed", "wings", "guns"})
            write(std::string("LandGame/players/1/gifts/") + gift + ".json",
                  std::string(R"({ "name": ")") + gift +
                      R"(", "components": [ { "type": "BenchCarGift" } ] })");
    }
    ~ScenarioContent() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    ScenarioContent(const ScenarioContent&) = delete;
    ScenarioContent& operator=(const ScenarioContent&) = delete;
    [[nodiscard]] const fs::path& root() const { return root_; }

private:
    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    fs::path root_;
};

const char* kScene = R"({ "objects": [
  { "name": "Player", "tag": "playerCar", "transform": { "position": [0, 0, 0] },
    "components": [ { "type": "StandInCar", "Speed": PLAYER_SPEED },
                    { "type": "BenchCoinCollector", "controller": "Controller" },
                    { "type": "Rigidbody", "isKinematic": KINEMATIC, "velocity": [0, 0, BODY_SPEED] },
                    { "type": "BoxCollider", "isTrigger": true, "size": [2, 1.5, TRIGGER_LENGTH],
                      "center": [0, 0.75, 0] } ] },
  { "template": "LandGame/level/Lanes" },
  { "template": "LandGame/level/DestructionController" },
  { "name": "Controller", "tag": "sceneController",
    "components": [ { "type": "StandInGameController", "player": "Player", "lanesController": "Lanes", "level": 10,
                      "reportDistance": true, "totalDistance": 100009 } ] } ] })";

/// Resets the process's resident-memory high-water mark, so each run reports its own peak.
void resetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// The resident-memory high-water mark in MiB (VmHWM).
double peakRssMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

/// How the stand-in car moves at 300 units per second: by its body's velocity, as the game's car
/// does (its body then covers the whole way it moved in a step), or moved by code on a kinematic
/// body, which leaves behind it the coins that caught up with it.
enum class CarDrive { Body, Code };

/// Frames between two counts of the live objects (1/15 s of game time).
constexpr long long kObjectCountEvery = 4;

void runLevel10Road(benchmark::State& state, CarDrive drive) {
    engine::log().set_level(spdlog::level::warn);
    for (auto _ : state) {
        resetPeakRss();
        engine::Random::seed(7);
        ScenarioContent content;
        engine::Engine engine(engine::Engine::Options{content.root()});
        // The car's trigger: as long as the authored car's (4.2), or long enough to reach the coins
        // that trail one physics step of travel (6 units at 300 per second) behind it.
        std::string scene = kScene;
        const std::string length = fmt::format("{:.1f}", static_cast<double>(state.range(0)) / 10.0);
        scene.replace(scene.find("TRIGGER_LENGTH"), 14, length);
        const bool byBody = drive == CarDrive::Body;
        scene.replace(scene.find("PLAYER_SPEED"), 12, byBody ? "0" : "300");
        scene.replace(scene.find("KINEMATIC"), 9, byBody ? "false" : "true");
        scene.replace(scene.find("BODY_SPEED"), 10, byBody ? "300" : "0");
        engine.loadSceneText(scene, "level scenario");
        auto& controller = *engine.find("Controller")->getComponent<StandInGameController>();
        auto& lanes =
            *engine.findWithTag("laneController")
                 ->getComponent<
                     Structure::ServiceLayer::LandGame::Environment::Controllers::LanesController>();
        auto& destruction = *engine.findWithTag("destructionController")
                                 ->getComponent<Structure::TopLayer::Controllers::DestructionController>();
        lanes.GameController(&controller);
        lanes.BindWithPlayer();
        destruction.GameController(&controller);
        destruction.BindWithPlayer();

        const int level = controller.Level();
        Generators::MainGenerator main(lanes.Lanes(), &controller);
        CountingMainGenerator counting(main);
        for (engine::GameObject* huge :
             engine.resources().loadAll(Structure::Globals::LandGameHugeBarriersUrl()))
            counting.hugeTemplates.insert(huge->getComponent<Objects::IBarrier>());
        counting.hugeTemplates.erase(nullptr);
        counting.StartListening();
        BenchCarGift::consumed = 0;
        Generators::GiftGenerator gifts("", Structure::Globals::LandgamePlayersUrl() + "1/gifts", &controller,
                                        nullptr, &counting, level);
        gifts.StartGenerating();
        Generators::EnemyGenerator enemies(Structure::Globals::LandGameEnemiesUrl(), &controller, &counting,
                                           level);
        enemies.StartGenerating();
        Generators::FightingEnemyGenerator fighters(Structure::Globals::LandGameFightingEnemiesUrl(),
                                                    &controller, &counting, level);
        fighters.StartGenerating();
        Generators::BarrierGenerator barriers(Structure::Globals::LandGameBarriersUrl(),
                                              Structure::Globals::LandGameHugeBarriersUrl(), &controller,
                                              &counting, level);
        barriers.StartGenerating();

        const double frame = 1.0 / 60.0;
        long long frames = 0;
        std::size_t peakObjects = 0;
        double slowest = 0;
        const auto begin = std::chrono::steady_clock::now();
        auto* car = engine.find("Player");
        while (car->transform().position().z < 100009.0f && frames < 40000) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.frame(frame);
            const auto t1 = std::chrono::steady_clock::now();
            slowest = std::max(slowest, std::chrono::duration<double>(t1 - t0).count());
            // Counting walks every object: sampled, so the count does not weigh on the frames timed.
            if (frames % kObjectCountEvery == 0) peakObjects = std::max(peakObjects, engine.objectCount());
            ++frames;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        state.counters["frames"] = static_cast<double>(frames);
        state.counters["frames_per_wall_s"] = static_cast<double>(frames) / wall;
        state.counters["wall_s"] = wall;
        state.counters["slowest_frame_ms"] = slowest * 1000;
        peakObjects = std::max(peakObjects, engine.objectCount());
        state.counters["peak_live_objects"] = static_cast<double>(peakObjects);
        const double peakRss = peakRssMiB();
        state.counters["peak_rss_MiB"] = peakRss;
        state.counters["barriers"] = static_cast<double>(counting.barriers);
        state.counters["huge_barriers"] = static_cast<double>(counting.hugeBarriers);
        state.counters["enemies"] = static_cast<double>(counting.enemies);
        state.counters["fighting_enemies"] = static_cast<double>(counting.fightingEnemies);
        state.counters["car_gifts"] = static_cast<double>(BenchCarGift::consumed);
        state.counters["coins"] = static_cast<double>(controller.coins);
        const auto coinsLeft = static_cast<long long>(engine.findAllWithTag("goldenCoin").size());
        state.counters["coins_never_collected"] = static_cast<double>(coinsLeft);
        state.counters["hook_errors"] = static_cast<double>(engine.hookErrors());
        std::printf(
            "car %s, trigger %s long: %lld frames in %.3f s (%.0f frames/s, slowest %.3f ms), peak %zu live "
            "objects, peak RSS %.1f MiB; cloned %lld barriers, %lld huge barriers, %lld enemies, %lld "
            "fighting enemies, %lld car gifts; %d coins collected, %lld never collected; %d hook errors\n",
            byBody ? "driven by its body" : "moved by code", length.c_str(), frames, wall,
            static_cast<double>(frames) / wall, slowest * 1000, peakObjects, peakRss, counting.barriers,
            counting.hugeBarriers, counting.enemies, counting.fightingEnemies, BenchCarGift::consumed,
            controller.coins, coinsLeft, engine.hookErrors());
    }
}
void BM_Level10Road(benchmark::State& state) {
    runLevel10Road(state, CarDrive::Code);
}
void BM_Level10RoadCarDrivenByBody(benchmark::State& state) {
    runLevel10Road(state, CarDrive::Body);
}
// Car trigger lengths in tenths of a unit: one that reaches a physics step behind the car, and
// the authored car's (4.2). A car moved by code on a kinematic body leaves behind the authored
// trigger the coins that trail it by a step at 300 units per second, and thousands of them fly on
// behind it to the end; a car driven by its body meets every coin that caught up with it.
BENCHMARK(BM_Level10Road)->Arg(162)->Arg(42)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level10RoadCarDrivenByBody)->Arg(162)->Arg(42)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
