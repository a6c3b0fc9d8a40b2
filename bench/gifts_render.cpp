// Whole windowed frames at 540x960 (under Xvfb with Mesa's llvmpipe in CI) of the level-10 road
// while the missile battery, the rotating guns and the twin guns work on the car at once: the real
// car and gun, the lanes, the scenery, the following camera, barriers, enemy cars and fighting
// enemies from the generators. Each gift is given again as soon as it ends. Skips without a display.

#include "GameStandIns.h"

#include "Structure/CoreLayer/Generators/BarrierGenerator.h"
#include "Structure/CoreLayer/Generators/EnemyGenerator.h"
#include "Structure/CoreLayer/Generators/FightingEnemyGenerator.h"
#include "Structure/CoreLayer/Generators/MainGenerator.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ICameraController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ISceneController.h"
#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/LanesController.h"
#include "Structure/ServiceLayer/LandGame/PlayerControllers/PlayerCar.h"
#include "Structure/TopLayer/Controllers/DestructionController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Window.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using namespace game_support;
using namespace platform::gl;
using namespace platform::sdl;
namespace Generators = Structure::CoreLayer::Generators;
using Structure::ServiceLayer::LandGame::PlayerControllers::PlayerCar;

// The car is absent here because the benchmark instantiates it from its own path, with gun and
// gifts below it. "Controller" is looked up by name later and the templates' objects by tag, so
// renaming either breaks the setup.
const char* kScene = R"({ "objects": [
  { "name": "Sun", "transform": { "rotation": [50, -35, 0] }, "components": [ { "type": "Light" } ] },
  { "template": "LandGame/level/Lanes" },
  { "template": "LandGame/level/DestructionController" },
  { "template": "LandGame/level/SceneController" },
  { "template": "LandGame/level/Camera" },
  { "name": "Controller", "components": [ { "type": "StandInGameController", "lanesController": "Lanes", "level": 10 } ] } ] })";

void BM_FrameLevel10WithWeaponGifts(benchmark::State& state) {
    // Checked before anything is built, because the window below needs a display; the return is
    // needed since SkipWithError does not leave the function.
    if (!Window::displayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    engine::log().set_level(spdlog::level::err);
    // A fixed seed makes the draws from the engine's random source start alike in each run, so
    // results can be compared.
    engine::Random::seed(7);
    engine::Engine e(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    e.ui().setScreenSize(540, 960);
    WindowOptions wo;
    wo.width = 540;
    wo.height = 960;
    // With vsync on, the swap would wait for the screen's refresh and hide the real cost of a
    // frame.
    wo.vsync = false;
    wo.resizable = false;
    Window window(wo);
    // Built after the window, whose dialect it needs. Locals die in reverse order, so the renderer
    // goes before the window, and both go before the engine.
    Renderer renderer(window.dialect(), ROADBLITZ_CONTENT_DIR);

    e.loadSceneText(kScene, "weapon gifts");
    Structure::ServiceLayer::LandGame::Environment::Controllers::ExplosionController::LoadExplosions(
        e.resources(), Structure::Globals::LandGameExplosions);
    auto& controller = *e.find("Controller")->getComponent<StandInGameController>();
    auto& lanes =
        *e.findWithTag("laneController")
             ->getComponent<Structure::ServiceLayer::LandGame::Environment::Controllers::LanesController>();
    controller.laneIterators.Data = lanes.Lanes();
    const std::string carPath = Structure::Globals::LandgamePlayersUrl() + "1";
    engine::GameObject& carObject = e.instantiate(*e.resources().load(carPath));
    e.instantiate(*e.resources().load(carPath + "/guns/1"), &carObject.transform());
    auto& car = *carObject.getComponent<PlayerCar>();
    car.GameFactory(&controller);
    car.PositionIndex(2);
    // The player is set before the lanes and the destruction controller bind to it: their bind
    // calls take no car, and each is given this controller first.
    controller.player.reset(&car);
    lanes.GameController(&controller);
    lanes.BindWithPlayer();
    auto& destruction = *e.findWithTag("destructionController")
                             ->getComponent<Structure::TopLayer::Controllers::DestructionController>();
    destruction.GameController(&controller);
    destruction.BindWithPlayer();
    auto& camera = *e.findWithTag("MainCamera")
                        ->getComponent<Structure::CoreLayer::Interfaces::Controllers::ICameraController>();
    camera.GameFactory(&controller);
    camera.Player(&car);
    auto& scenery = *e.findWithTag("sceneController")
                         ->getComponent<Structure::CoreLayer::Interfaces::Controllers::ISceneController>();
    scenery.Player(&car);
    scenery.GameFactory(&controller);
    scenery.ScenesPath(Structure::Globals::LandGameScenesUrl());
    scenery.UpdatingRate(25);
    scenery.StartUpdatingTimer();

    // The other generators keep working with this one and with the controller by pointer, so it is
    // declared before them and outlives them. The level 10 passed to each repeats the level in
    // kScene; change them together.
    Generators::MainGenerator main(lanes.Lanes(), &controller);
    main.StartListening();
    Generators::EnemyGenerator enemies(Structure::Globals::LandGameEnemiesUrl(), &controller, &main, 10);
    enemies.StartGenerating();
    Generators::FightingEnemyGenerator fighters(Structure::Globals::LandGameFightingEnemiesUrl(), &controller,
                                                &main, 10);
    fighters.StartGenerating();
    Generators::BarrierGenerator barriers(Structure::Globals::LandGameBarriersUrl(),
                                          Structure::Globals::LandGameHugeBarriersUrl(), &controller, &main,
                                          10);
    barriers.StartGenerating();
    car.Move(3);
    // Origin for the distance reported in each step.
    const glm::vec3 start = carObject.transform().position();

    // The three weapon gifts together, each given again when it ends.
    const std::array<std::string, 3> kinds{"missile_battery", "rotator_guns", "tow_guns"};
    std::array<engine::Ref<engine::GameObject>, 3> worn;
    // One simulated frame, shared by the warm-up and the timed loop: replace ended gifts, report
    // the distance, run the frame, then revive the car if it was destroyed. The gift check covers
    // both an empty reference, as on the first step, and an object that is still there but already
    // marked for destruction.
    auto step = [&] {
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (!worn[i] || worn[i]->pendingDestroy()) {
                engine::GameObject& g = e.instantiate(*e.resources().load(carPath + "/gifts/" + kinds[i]),
                                                      &carObject.transform());
                worn[i].reset(&g);
                g.getComponent<Structure::CoreLayer::Interfaces::Objects::ICarGift>()->Consume();
            }
        const glm::vec3 at = carObject.transform().position();
        // The cast drops the fraction, so a car 12.7 units from its start reports 12 out of
        // 100009.
        controller.DistanceChangedObservable().raise(static_cast<int>(std::abs(at.z - start.z)), 100009);
        // The time step is fixed, so each iteration simulates 1/60 s however long it takes to
        // draw.
        e.frame(1.0 / 60);
        // Reviving right after the frame keeps the car in play, so a death does not leave the
        // remaining frames measuring a road without a driver.
        if (car.CurrentYAxess() <= PlayerCar::kDestroyedHeight) car.Revive();
    };
    // Set before the warm-up, so first-time drawing work falls there and not in the timed frames.
    // It captures the locals by reference and must not be called after they are gone.
    e.renderHook = [&] { renderer.render(e, window.drawableSize()); };
    // Up to speed, with enemies on the road and the guns engaged.
    for (int i = 0; i < 60 * 8; ++i)
        step();
    for (auto _ : state) {
        step();
        // Waits until the queued drawing is done, so its cost counts towards this frame instead of
        // slipping into a later one.
        gl.Finish();
        window.swap();
    }
    // The engine outlives the renderer and the window that the hook refers to, so the hook is
    // removed before they are destroyed.
    e.renderHook = nullptr;
    // A rate counter is divided by the elapsed time: 300 iterations in 5 s show as 60.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes_drawn"] = double(renderer.stats().meshes);
    state.counters["draw_calls"] = double(renderer.stats().drawCalls);
    // Read before the empty scene is loaded, so that it counts the objects of the road.
    state.counters["live_objects"] = double(e.objectCount());
    e.loadSceneText(R"({"objects": []})", "empty");
}
// Real time is used because llvmpipe draws on worker threads, whose work the main thread's CPU
// time would miss. The minimum of 5 s averages over many frames of changing traffic.
BENCHMARK(BM_FrameLevel10WithWeaponGifts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

} // namespace
