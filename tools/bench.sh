#!/usr/bin/env bash
# Builds the benchmarks (CMake preset "bench": optimised, with debug info) and runs every one of
# them, the window-drawing ones (bench_*render*) under Xvfb with Mesa's software renderer. Extra
# arguments go to every benchmark binary (for example --benchmark_filter=Physics or --benchmark_min_time=1).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j"${JOBS:-6}"
status=0
for b in build/bench/bin/bench_*; do
  echo "== ${b##*/}"
  if [[ "${b##*/}" == *render* ]]; then # the ones that draw in a window
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$b" "$@" || status=1
  else
    "$b" "$@" || status=1
  fi
done
exit $status
