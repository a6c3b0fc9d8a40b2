#!/usr/bin/env bash
# Runs clang-tidy (Debian's package) with the checks in .clang-tidy over the sources of the dev
# build: tools/tidy.sh [path regex ...] (default: src, tests and bench). Slow, so it is not part
# of the default build or of tools/test.sh; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --tidy
if [[ ! -f build/dev/compile_commands.json ]]; then
  cmake --preset dev >/dev/null
fi
jobs="${TIDY_JOBS:-$(nproc)}"
# GCC-only warning options in the compile commands mean nothing to clang.
args=(-p build/dev -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option)
if [[ $# -eq 0 ]]; then
  set -- "$PWD/(src|tests|bench)/"
fi
exec run-clang-tidy "${args[@]}" "$@"
