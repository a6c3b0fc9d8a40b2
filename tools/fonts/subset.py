#!/usr/bin/python3
"""Font subsetter: cuts the game's two fonts down to the characters its texts use.

The full fonts come from Debian's fonts-dejavu-core; the game ships only the glyphs it can show:
printable ASCII (every text the code builds from numbers and names), and every other character
written in a string of the content's JSON files or in a string literal of the C++ sources (raw or
as a \\u escape). The cut fonts are written over content/fonts/DejaVuSans.ttf and
DejaVuSans-Bold.ttf; the same inputs give byte-identical files.

    tools/fonts/subset.py            # write the cut fonts
    tools/fonts/subset.py --list     # print the characters beyond ASCII and where each is used

The font test (tests/platform/font_atlas_test.cpp) fails when a text uses a character the shipped
fonts lack: run this tool again then. Needs Debian's python3-fonttools (tools/deps.sh).
"""

from __future__ import annotations

import argparse
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = pathlib.Path("/usr/share/fonts/truetype/dejavu")
FONTS = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")
# A C++ string literal on one line; its \u / \U escapes are read as the characters they name.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


# A JSON string, or a comment (the content's JSON allows // and /* */ comments), whichever starts first.
JSON_TOKEN = re.compile(r'("(?:[^"\\]|\\.)*")|//[^\n]*|/\*.*?\*/', re.S)


def json_strings(text: str):
    for m in JSON_TOKEN.finditer(text):
        if m.group(1):
            yield json.loads(m.group(1))


def used_characters() -> dict[str, set[str]]:
    """Every character beyond ASCII the texts use, with the files that use it."""
    used: dict[str, set[str]] = {}

    def add(text: str, where: pathlib.Path) -> None:
        for ch in text:
            if ord(ch) > 0x7E:
                used.setdefault(ch, set()).add(str(where.relative_to(ROOT)))

    for file in sorted((ROOT / "content").rglob("*.json")):
        for s in json_strings(file.read_text(encoding="utf-8")):
            add(s, file)
    for file in sorted((ROOT / "src").rglob("*")):
        if file.suffix not in (".cpp", ".h"):
            continue
        for m in LITERAL.finditer(file.read_text(encoding="utf-8")):
            literal = m.group(1)
            add(ESCAPE.sub(lambda e: chr(int(e.group(1) or e.group(2), 16)), literal), file)
    return used


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true", help="print the characters beyond ASCII and their files")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "content" / "fonts", help="output folder")
    args = parser.parse_args()

    used = used_characters()
    if args.list:
        for ch in sorted(used):
            print(f"U+{ord(ch):04X} {ch}  " + ", ".join(sorted(used[ch])))
        return 0

    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        print("tools/fonts/subset.py: needs fontTools (apt-get install python3-fonttools)", file=sys.stderr)
        return 1

    codepoints = sorted(set(range(0x20, 0x7F)) | {ord(ch) for ch in used} | {0xFFFD})
    options = subset.Options()
    options.layout_features = ["kern"]  # what the atlas reads: advances and kerning pairs
    options.hinting = False  # the atlas rasterises distance fields, unhinted
    options.name_IDs = ["*"]  # copyright and licence names stay
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM"]
    args.out.mkdir(parents=True, exist_ok=True)
    for name in FONTS:
        source = SOURCE / name
        if not source.is_file():
            print(f"tools/fonts/subset.py: {source} is missing (apt-get install fonts-dejavu-core)", file=sys.stderr)
            return 1
        font = TTFont(source, recalcTimestamp=False)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=codepoints)
        subsetter.subset(font)
        missing = [cp for cp in codepoints if cp not in font.getBestCmap()]
        if missing:
            print(f"tools/fonts/subset.py: {name} has no glyph for " + ", ".join(f"U+{cp:04X}" for cp in missing)
                  + " (shown as '?')", file=sys.stderr)
        out = args.out / name
        font.save(out, reorderTables=True)
        print(f"{out.relative_to(ROOT) if out.is_relative_to(ROOT) else out}: {len(codepoints)} characters, "
              f"{source.stat().st_size} -> {out.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
