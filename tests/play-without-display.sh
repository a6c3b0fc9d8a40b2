#!/usr/bin/env bash
# tools/play.sh without a display refuses to start a window nobody would see, before it builds
# anything, and says why; --headless (how CI plays) and the tools that open no window pass by.
set -euo pipefail
cd "$(dirname "$0")/.."
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
fail=0
for args in "" "--size 540x960" "--autoplay --levels 1"; do
  set +e
  # shellcheck disable=SC2086 # the words are the game's arguments
  out=$(ROADBLITZ_PRESET=no-such-preset tools/play.sh $args 2>&1)
  code=$?
  set -e
  if [[ $code -eq 0 || $out != *"there is no display"* ]]; then
    echo "tools/play.sh $args without a display: exit $code, said: $out"
    fail=1
  fi
done
# Past the check, the made-up preset is what stops these: the display was not asked for.
for args in "--headless --frames 1" "--help" "--export-save /nonexistent/x.db"; do
  set +e
  # shellcheck disable=SC2086
  out=$(ROADBLITZ_PRESET=no-such-preset tools/play.sh $args 2>&1)
  set -e
  if [[ $out == *"there is no display"* ]]; then
    echo "tools/play.sh $args was refused for want of a display: $out"
    fail=1
  fi
done
[[ $fail -eq 0 ]] && echo "tools/play.sh asks for a display only when it opens a window"
exit $fail
