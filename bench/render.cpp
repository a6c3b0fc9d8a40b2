// Desktop renderer benchmarks at 540x960 (under Xvfb with Mesa's llvmpipe in CI):
//  - whole frames (engine frame + our CPU work + the driver's GPU work, glFinish included) of the
//    demo scene and of a scene with 2,000 boxes, in one run so they compare;
//  - whole frames of the level scene while the bot plays level 10, at 540x960 and 1080x1920, beside
//    a clear and a swap alone at the same sizes (the floor under any frame there);
//  - the renderer's own CPU work alone: scene walk, frustum culling and instance batching;
//  - the widget batcher's CPU work for a full HUD (30 widgets, 20 of them texts).
// Whole-frame cases skip when no display is reachable; the CPU-only cases need none.

#include "engine/Render.h"
#include "Autoplay.h"
#include "Structure/ProcessState.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Widgets.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiBatcher.h"
#include "platform/gl/UiPainter.h"
#include "platform/sdl/Window.h"
#include "platform/services/SimulatedAdService.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <random>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace platform::gl;
using namespace platform::sdl;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::unique_ptr<engine::Engine> makeEngine() {
    auto e = std::make_unique<engine::Engine>(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    e->ui().setScreenSize(kWidth, kHeight);
    return e;
}

/// 2,000 boxes in 20 columns down the road, most in view, the farthest beyond the far plane.
void buildBoxes(engine::Engine& e) {
    e.loadSceneText(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 8, -15], "rotation": [15, 0, 0]},
       "components": [{"type": "Camera", "farClip": 400, "clearColor": "#bcd0e2"}]},
      {"name": "Sun", "transform": {"rotation": [50, -35, 0]}, "components": [{"type": "Light"}]},
      {"name": "Settings", "components": [{"type": "RenderSettings", "fogColor": "#bcd0e2", "fogStart": 40,
                                           "fogEnd": 380}]}
    ]})",
                    "boxes");
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject& o = e.createObject("Box" + std::to_string(i));
        o.transform().setPosition({float(i % 20) * 2.2f - 21, 0.5f, float(i / 20) * 5});
        auto& m = o.addComponent<engine::MeshRenderer>();
        m.color = {0.3f + 0.035f * float(i % 20), 0.4f, 0.9f - 0.004f * float(i / 20 % 100), 1};
    }
}

/// A full HUD: 10 panels, images and bars and 20 texts on one screen canvas.
void buildHud(engine::Engine& e) {
    std::string widgets;
    for (int i = 0; i < 10; ++i) {
        const char* kinds[] = {"Panel", "Image", "Button", "ProgressBar", "CircularProgressBar"};
        const char* kind = kinds[i % 5];
        const bool bar = i % 5 >= 3;
        widgets +=
            fmt::format(R"({{"name": "W{}", "components": [{{"type": "{}", "offset": [{}, {}],
            "size": [180, 90]{}}}]}},)",
                        i, kind, (i % 5) * 200 - 400, (i / 5) * 300 - 700, bar ? R"(, "value": 60)" : "");
    }
    for (int i = 0; i < 20; ++i)
        widgets += fmt::format(
            R"({{"name": "T{}", "components": [{{"type": "Text", "text": "Distance {} m  coins {}",
            "fontSize": {}, "offset": [0, {}], "size": [900, 80], "bold": {}}}]}}{})",
            i, 1250 + i * 17, 40 + i, 36 + i * 2, i * 80 - 800, i % 2 ? "true" : "false",
            i + 1 < 20 ? "," : "");
    e.loadSceneText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                        widgets + "]}]}",
                    "hud");
}

void wholeFrames(benchmark::State& state, const std::function<void(engine::Engine&)>& build) {
    if (!Window::displayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    auto e = makeEngine();
    WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.vsync = false;
    wo.resizable = false;
    Window window(wo);
    Renderer renderer(window.dialect(), ROADBLITZ_CONTENT_DIR);
    build(*e);
    e->renderHook = [&] { renderer.render(*e, window.drawableSize()); };
    for (int i = 0; i < 5; ++i)
        e->frame(1.0 / 60); // glyphs, buffers and shaders warm
    for (auto _ : state) {
        e->frame(1.0 / 60);
        gl.Finish();
        window.swap();
    }
    e->renderHook = nullptr;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes_drawn"] = double(renderer.stats().meshes);
    state.counters["culled"] = double(renderer.stats().culled);
    state.counters["draw_calls"] = double(renderer.stats().drawCalls);
    e->loadSceneText(R"({"objects": []})", "empty");
}

void BM_FrameDemoScene(benchmark::State& state) {
    wholeFrames(state, [](engine::Engine& e) { e.loadSceneNow("demo"); });
}
BENCHMARK(BM_FrameDemoScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameBoxes2000(benchmark::State& state) {
    wholeFrames(state, buildBoxes);
}
BENCHMARK(BM_FrameBoxes2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The level scene with the bot at the controls ----

/// CPU time of the whole process, every thread included.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// What a new process starts with: the previous run's state (its connection among it) goes and a
/// fresh one takes its place.
std::optional<Structure::ProcessState> g_process;
void freshProcess() {
    g_process.reset();
    g_process.emplace();
}

/// Lets the bot look and act once per frame, after the frame's own work, as the game does.
class BenchAutoplayDriver : public engine::Component {
public:
    app::Autoplay* bot = nullptr;
    void onLateUpdate() override {
        if (bot != nullptr) bot->afterFrame();
    }
};

/// A saved game at level 10 in a fresh folder: the level scene seeds the file, then the level is
/// set as a player who reached it would have it.
std::filesystem::path savedGameAtLevel10() {
    std::random_device rd;
    const auto dir =
        std::filesystem::temp_directory_path() / ("roadblitz-bench-render-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    engine::Application::setPersistentDataPath(dir.string());
    freshProcess();
    {
        engine::Engine e(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
        e.loadSceneNow("level_1");
        for (int i = 0; i < 3; ++i)
            e.frame(1.0 / 60);
    }
    freshProcess();
    SQLite::Database db((dir / "sqliteDatabase.db").string(), SQLite::OPEN_READWRITE);
    db.exec("UPDATE gameType SET level = 10 WHERE id = 1");
    return dir;
}

// Frames 301 to 1200 of level 10 (after the start screen, the bot driving and dodging), each with
// its engine frame, the bot, the scene, the HUD and the driver's work to the end of the frame.
void BM_FrameLevel10Autoplay(benchmark::State& state) {
    if (!Window::displayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    engine::log().set_level(spdlog::level::warn);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto dir = savedGameAtLevel10();
    engine::Random::seed(42);
    auto e = std::make_unique<engine::Engine>(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
    e->services().ads = platform::services::makeSimulatedAdService("ready", *e);
    WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.vsync = false;
    wo.resizable = false;
    auto window = std::make_unique<Window>(wo);
    auto renderer = std::make_unique<Renderer>(window->dialect(), ROADBLITZ_CONTENT_DIR);
    const glm::ivec2 drawable = window->drawableSize();
    e->ui().setScreenSize(drawable.x, drawable.y);
    e->renderHook = [&] { renderer->render(*e, drawable); };
    e->loadSceneNow("level_1");
    app::Autoplay bot(*e, app::Autoplay::Options{});
    engine::GameObject& driverObject = e->createObject("Autoplay");
    e->dontDestroyOnLoad(driverObject);
    driverObject.addComponent<BenchAutoplayDriver>().bot = &bot;
    auto frame = [&] {
        e->frame(1.0 / 60);
        gl.Finish();
        window->swap();
    };
    for (int i = 0; i < 300; ++i)
        frame();
    // The driver draws on threads of its own: the process's CPU time counts them too.
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state)
        frame();
    const double cpu = processCpuSeconds() - cpuBefore;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["process_cpu_ms_per_frame"] = cpu * 1000 / double(state.iterations());
    state.counters["meshes_drawn"] = double(renderer->stats().meshes);
    state.counters["draw_calls"] = double(renderer->stats().drawCalls);
    e->renderHook = nullptr;
    driverObject.getComponent<BenchAutoplayDriver>()->bot = nullptr;
    renderer.reset();
    window.reset();
    e.reset();
    freshProcess();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FrameLevel10Autoplay)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor under every whole frame at these sizes: clearing the window and showing it, nothing
// drawn (the driver's clear, the finish and the copy to the display).
void BM_FrameClearAndSwap(benchmark::State& state) {
    if (!Window::displayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    WindowOptions wo;
    wo.width = static_cast<int>(state.range(0));
    wo.height = static_cast<int>(state.range(1));
    wo.vsync = false;
    wo.resizable = false;
    Window window(wo);
    const glm::ivec2 drawable = window.drawableSize();
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        gl.Viewport(0, 0, drawable.x, drawable.y);
        gl.ClearColor(0.5f, 0.7f, 0.9f, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Finish();
        window.swap();
    }
    const double cpu = processCpuSeconds() - cpuBefore;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["process_cpu_ms_per_frame"] = cpu * 1000 / double(state.iterations());
}
BENCHMARK(BM_FrameClearAndSwap)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RendererCpuBoxes2000(benchmark::State& state) {
    auto e = makeEngine();
    buildBoxes(*e);
    e->frame(1.0 / 60);
    SceneFrame frame;
    for (auto _ : state) {
        collectScene(*e, {kWidth, kHeight}, frame);
        benchmark::DoNotOptimize(frame.opaque[0].data());
    }
    state.counters["meshes"] = double(frame.meshCount());
    state.counters["culled"] = double(frame.culled);
}
BENCHMARK(BM_RendererCpuBoxes2000)->Unit(benchmark::kMicrosecond);

void BM_RendererCpuDemoScene(benchmark::State& state) {
    auto e = makeEngine();
    e->loadSceneNow("demo");
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60);
    SceneFrame frame;
    for (auto _ : state) {
        collectScene(*e, {kWidth, kHeight}, frame);
        benchmark::DoNotOptimize(frame.opaque[0].data());
    }
    state.counters["meshes"] = double(frame.meshCount());
    state.counters["culled"] = double(frame.culled);
    state.counters["particles"] = double(frame.particles.size());
}
BENCHMARK(BM_RendererCpuDemoScene)->Unit(benchmark::kMicrosecond);

void BM_HudCpu30Widgets20Texts(benchmark::State& state) {
    auto e = makeEngine();
    buildHud(*e);
    e->frame(1.0 / 60);
    FontAtlas fonts(std::filesystem::path(ROADBLITZ_CONTENT_DIR) / "fonts");
    UiBatcher batcher(fonts);
    SceneFrame noCamera;
    std::size_t widgets = 0;
    for (auto _ : state) {
        batcher.begin();
        widgets = paintWidgets(*e, noCamera, batcher, {});
        benchmark::DoNotOptimize(batcher.vertices().data());
    }
    state.counters["widgets"] = double(widgets);
    state.counters["vertices"] = double(batcher.vertices().size());
    state.counters["batches"] = double(batcher.batches().size());
}
BENCHMARK(BM_HudCpu30Widgets20Texts)->Unit(benchmark::kMicrosecond);

} // namespace
