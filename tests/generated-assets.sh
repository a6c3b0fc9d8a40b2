#!/usr/bin/env bash
# The content's generated files are what their tools make today: the Ogg Vorbis clips
# (tools/synth/synth.py) and the cut fonts (tools/fonts/subset.py) are made again into a temporary
# folder and compared byte for byte with the committed ones. Exits 77 (CTest's skip) when the
# machine lacks the tools (tools/deps.sh --test installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v oggenc >/dev/null 2>&1 || { echo "SKIPPED: no oggenc (vorbis-tools)"; exit 77; }
/usr/bin/python3 -c "import fontTools" 2>/dev/null || { echo "SKIPPED: no python3-fonttools"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 tools/synth/synth.py --out "$tmp/clips" >/dev/null
/usr/bin/python3 tools/fonts/subset.py --out "$tmp/fonts" >/dev/null
stale=0
while IFS= read -r -d '' clip; do
  if ! cmp -s "$clip" "$tmp/clips/$(basename "$clip")"; then
    echo "stale: $clip is not what tools/synth/synth.py makes (run it)"
    stale=1
  fi
done < <(find content -name '*.ogg' -print0)
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  if ! cmp -s "content/fonts/$font" "$tmp/fonts/$font"; then
    echo "stale: content/fonts/$font is not what tools/fonts/subset.py makes from today's texts (run it)"
    stale=1
  fi
done
[[ $(find content -name '*.wav' | wc -l) -eq 0 ]] || { echo "content ships WAV clips: tools/synth/synth.py writes Ogg"; stale=1; }
[[ $stale -eq 0 ]] && echo "the generated clips and fonts are up to date"
exit $stale
