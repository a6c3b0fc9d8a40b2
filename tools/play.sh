#!/usr/bin/env bash
# Builds the optimised game and starts it; extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target roadblitz
exec ./build/release/roadblitz "$@"
