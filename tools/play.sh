#!/usr/bin/env bash
# Builds the optimised game and starts it; extra arguments go to the game (see --help).
# ROADBLITZ_PRESET picks another CMake preset's tree (CI plays the tree the tests built: dev).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${ROADBLITZ_PRESET:-release}"
tools/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target roadblitz
# Executables land in build/<preset>/bin (CMAKE_RUNTIME_OUTPUT_DIRECTORY in CMakeLists.txt).
exec "./build/$preset/bin/roadblitz" "$@"
