#!/usr/bin/env bash
# Renders a scene on a virtual display (Xvfb, Mesa's software renderer) and writes its last frame.
#   tools/screenshot.sh [SCENE] [FILE.png] [FRAMES] [WxH] [extra roadblitz options...]
# Defaults: the demo scene, demo.png, 120 frames, 540x960. Builds the optimised game first.
set -euo pipefail
cd "$(dirname "$0")/.."
scene="${1:-demo}"
file="${2:-demo.png}"
frames="${3:-120}"
size="${4:-540x960}"
shift $(( $# < 4 ? $# : 4 ))
tools/deps.sh --test
cmake --preset release >/dev/null
cmake --build --preset release --target roadblitz
case "$file" in /*) ;; *) file="$PWD/$file" ;; esac
export LIBGL_ALWAYS_SOFTWARE=1
run=(./build/release/bin/roadblitz --scene "$scene" --screenshot "$file" --frames "$frames" --size "$size" "$@")
if [[ -z "${DISPLAY:-}" ]]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  "${run[@]}"
fi
echo "wrote $file"
