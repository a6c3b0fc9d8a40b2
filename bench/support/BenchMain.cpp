// The benchmarks' main: the game's component types are registered once, before any benchmark
// loads content, as the app does when it starts.

#include "Structure/GameTypes.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    Structure::registerGameTypes();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
