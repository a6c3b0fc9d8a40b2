#!/usr/bin/env bash
# Builds the optimised game and starts it; extra arguments go to the game (see --help).
# ROADBLITZ_PRESET picks another CMake preset's tree (CI plays the tree the tests built: dev).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${ROADBLITZ_PRESET:-release}"

# A window needs a display. Without one the game would play where nobody sees it, so say so and
# stop; the modes that open no window (--headless, --help, the save's tools) run anyway, and so does
# a run on an SDL video driver chosen by hand (SDL_VIDEODRIVER, such as offscreen).
needs_window=1
for arg in "$@"; do
  case "$arg" in
    --headless | --help | -h | --export-save* | --import-save* | --restore-backup) needs_window=0 ;;
  esac
done
if [[ $needs_window -eq 1 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  echo "tools/play.sh: there is no display (DISPLAY and WAYLAND_DISPLAY are unset), so the game's window" \
    "could not be seen; run it on a desktop or under Xvfb (xvfb-run tools/play.sh), or add --headless" >&2
  exit 2
fi

tools/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target roadblitz
# Executables land in build/<preset>/bin (CMAKE_RUNTIME_OUTPUT_DIRECTORY in CMakeLists.txt).
exec "./build/$preset/bin/roadblitz" "$@"
