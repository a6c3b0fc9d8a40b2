"""The opponent kinds (content/LandGame/opponents.json), for the content tools: the tags they put
on colliders and the targets they give guns come from the same table the game reads.

    import opponents
    opponents.tags_where("body")              # the tags guns aim at
    opponents.tag("fightingEnemyCar")         # a tag the table knows

Standard library only.
"""

from __future__ import annotations

import json
import os
import re

FILE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "content", "LandGame", "opponents.json"))


def _strip_comments(text: str) -> str:
    """Drops // comments outside strings (the table allows them, like the other content)."""
    return re.sub(r'("(?:\\.|[^"\\])*")|//[^\n]*', lambda m: m.group(1) or "", text)


def kinds() -> list[dict]:
    with open(FILE, encoding="utf-8") as f:
        table = json.loads(_strip_comments(f.read()))
    return table["kinds"]


def tags_where(column: str) -> list[str]:
    """The tags whose column is set, in the table's order."""
    return [k["tag"] for k in kinds() if k.get(column)]


def tag(name: str) -> str:
    """`name`, once it is known to be a kind of the table (a tool never writes a tag the game does
    not know)."""
    known = [k["tag"] for k in kinds()]
    if name not in known:
        raise SystemExit(f"{FILE}: no kind is tagged {name!r} (the kinds: {', '.join(known)})")
    return name
