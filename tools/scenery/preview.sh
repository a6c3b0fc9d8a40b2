#!/bin/sh
# Screenshots of the scenery pieces as the camera template sees them from the car's start.
#
#     tools/scenery/preview.sh [out-folder] [roadblitz]
#
# Copies the content to a temporary folder with every section shown (the pieces are authored with
# their sections hidden until the scheduler shows them), builds one scene per piece with the road,
# the camera template, a light and the first car, and writes <out>/<piece>.png under Xvfb.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-/tmp/scenery-preview}
bin=${2:-$root/build/dev/bin/roadblitz}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/content" "$work/content"
sed -i 's/"active": false/"active": true/' "$work"/content/LandGame/scenes/*.json
mkdir -p "$out"
for file in "$work"/content/LandGame/scenes/*.json; do
    piece=$(basename "$file" .json)
    cat > "$work/content/scenes/preview.json" <<JSON
{ "objects": [
  { "template": "LandGame/level/Camera" },
  { "name": "Light", "transform": { "rotation": [50, -30, 0] }, "components": [ { "type": "Light" } ] },
  { "template": "LandGame/level/SceneController" },
  { "template": "LandGame/scenes/$piece" },
  { "template": "LandGame/players/1" }
] }
JSON
    # The sanitizer build sees leaks in the system's display libraries; they are not ours.
    if ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" \
        --content "$work/content" --scene preview --screenshot "$out/$piece.png" --frames 30 >/dev/null 2>&1; then
        echo "$out/$piece.png"
    else
        echo "$piece: roadblitz failed" >&2
    fi
done
