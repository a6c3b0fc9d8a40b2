#!/usr/bin/env bash
# Builds the game for browsers (WebAssembly + WebGL 2, with Debian's Emscripten) and serves it on
# 127.0.0.1, printing the address to open. Options: --build-only (no server), --port N (default 8080;
# 0 picks a free one). The build lands in build/web/bin (index.html, game.js, game.wasm, game.data,
# sw.js, the manifest and icons, and each file's .br and .gz twin).
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    *) echo "tools/web.sh: unknown option '$1' (use --build-only, --port N)" >&2; exit 2 ;;
  esac
  shift
done
tools/deps.sh --web
# Debian's Emscripten runs its JavaScript tools on the machine's node, which does not look in the
# folder where Debian installs node packages (acorn among them).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web
[[ $serve -eq 1 ]] || exit 0
tools/web/npm-ci.sh
exec node tools/web/serve.mjs build/web/bin "$port"
