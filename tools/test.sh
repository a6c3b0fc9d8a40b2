#!/usr/bin/env bash
# Builds everything under AddressSanitizer + UndefinedBehaviorSanitizer and runs every test.
# Tests that open a window run on a virtual X display (Xvfb) with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --test
cmake --preset dev >/dev/null
cmake --build --preset dev
# The browser version, for the browser tests (web.browser) that run among the others.
tools/web.sh --build-only
export LIBGL_ALWAYS_SOFTWARE=1
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset dev -j"$(nproc)" "$@"
fi
exec ctest --preset dev -j"$(nproc)" "$@"
