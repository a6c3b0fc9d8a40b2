"""The opponent kinds (content/LandGame/opponents.json), for the content tools: the tags they put
on colliders and the targets they give guns come from the same table the game reads.

    import opponents
    opponents.tags_where("body")              # the tags guns aim at
    opponents.tag_of("IFightingEnemy", body=True)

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


def tag_of(contract: str, body: bool = False, hits_player: str | None = None) -> str:
    """The one tag with this contract (and body flag, and what it does to the player's car)."""
    found = [k["tag"] for k in kinds() if k["contract"] == contract and bool(k.get("body")) == body
             and (hits_player is None or k.get("hitsPlayer", "") == hits_player)]
    if len(found) != 1:
        raise SystemExit(f"{FILE}: expected one kind with contract {contract!r} (body={body}), found {found}")
    return found[0]
