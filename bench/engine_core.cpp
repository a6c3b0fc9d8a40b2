// Engine overhead: resuming waiting routines, and one frame of an idle scene.
#include "engine/Engine.h"
#include "engine/Registry.h"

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

engine::Engine::Options options() { return {std::filesystem::path(ROADBLITZ_CONTENT_DIR)}; }

// 10,000 routines waiting for the next frame, all resumed in one frame (one frame measured).
void BM_Resume10000Routines(benchmark::State& state) {
    engine::Engine e(options());
    auto& host = e.createObject("host").addComponent<Host>();
    long long resumed = 0;
    for (int i = 0; i < 10000; ++i) host.startRoutine(WaitLoop(&resumed));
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
    for (int i = 0; i < 500; ++i) e.createObject("o").addComponent<Idle>();
    e.frame(1.0 / 60);
    for (auto _ : state) {
        e.frame(1.0 / 60);
    }
}
BENCHMARK(BM_IdleFrame500Objects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
