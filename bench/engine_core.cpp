// Engine overhead: resuming waiting routines, one frame of an idle scene, and how a frame's cost
// grows with the live objects.
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

class Host : public engine::Component {};

engine::Routine WaitLoop(long long* resumed) {
    for (;;) {
        co_await engine::NextFrame{};
        ++*resumed;
    }
}

engine::Engine::Options options() {
    return {std::filesystem::path(ROADBLITZ_CONTENT_DIR)};
}

// 10,000 routines waiting for the next frame, all resumed in one frame (one frame measured).
void BM_Resume10000Routines(benchmark::State& state) {
    engine::Engine e(options());
    auto& host = e.createObject("host").addComponent<Host>();
    long long resumed = 0;
    for (int i = 0; i < 10000; ++i)
        host.startRoutine(WaitLoop(&resumed));
    e.frame(1.0 / 60);
    for (auto _ : state) {
        e.frame(1.0 / 60);
    }
    state.counters["resumed_per_frame"] = double(resumed) / double(state.iterations() + 1);
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

class Idle : public engine::Component {
public:
    int n = 0;
    void onUpdate() override { ++n; }
};

// The engine's own work per frame for 500 objects with one idle component each.
void BM_IdleFrame500Objects(benchmark::State& state) {
    engine::Engine e(options());
    for (int i = 0; i < 500; ++i)
        e.createObject("o").addComponent<Idle>();
    e.frame(1.0 / 60);
    for (auto _ : state) {
        e.frame(1.0 / 60);
    }
}
BENCHMARK(BM_IdleFrame500Objects)->Unit(benchmark::kMicrosecond);

/// Drives its object down the road in the physics steps, as enemies and flying coins do.
class Driving : public engine::Component {
public:
    void onFixedUpdate() override {
        transform().translate({0, 0, 30 * float(engine::Time::deltaTime())}, engine::Space::World);
    }
};
/// Turns its object about the world's up axis every frame, as spinning coins do.
class Turning : public engine::Component {
public:
    void onUpdate() override {
        transform().rotate({0, 1, 0}, 180 * float(engine::Time::deltaTime()), engine::Space::World);
    }
};
/// Has no frame hook at all, like most of a scene's components (renderers, colliders, markers).
class Marker : public engine::Component {};

// One frame against the number of live objects, each a group of two with four components: a
// parent that drives and a child that turns, plus a component without frame hooks on each.
// The cost per object (ns_per_object) stays flat while the cost stays linear.
void BM_FrameLiveObjects(benchmark::State& state) {
    engine::Engine e(options());
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects / 2; ++i) {
        engine::GameObject& car = e.createObject("car");
        car.transform().setPosition({float(i % 5) * 3, 0, float(i)});
        car.addComponent<Driving>();
        car.addComponent<Marker>();
        engine::GameObject& wheel = e.createObject("wheel");
        wheel.transform().setParent(&car.transform(), false);
        wheel.addComponent<Turning>();
        wheel.addComponent<Marker>();
    }
    e.frame(1.0 / 60);
    for (auto _ : state) {
        e.frame(1.0 / 60);
    }
    state.counters["live_objects"] = double(e.objectCount());
    state.counters["ns_per_object"] =
        benchmark::Counter(double(state.iterations()) * double(objects),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLiveObjects)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
