#!/usr/bin/env bash
# The browser tests (CTest's web.browser): builds the browser version into build/web when it is
# missing or out of date, installs the pinned DevTools driver (package-lock.json), and runs
# browser.test.mjs against Debian's Chromium, headless. Exits 77 (CTest's skip) with the reason
# when the machine lacks Emscripten, Chromium or npm; tools/deps.sh --test installs them.
set -euo pipefail
cd "$(dirname "$0")/../.."
skip() {
  echo "SKIPPED: $* (tools/deps.sh --test installs it)"
  exit 77
}
command -v emcc >/dev/null 2>&1 || skip "no Emscripten"
command -v npm >/dev/null 2>&1 || skip "no npm"
export CHROMIUM=${CHROMIUM:-/usr/bin/chromium}
[[ -x $CHROMIUM ]] || skip "no Chromium at $CHROMIUM"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web
export ROADBLITZ_WEB_BIN=$PWD/build/web/bin
tools/web/npm-ci.sh
cd tests/web
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test browser.test.mjs
