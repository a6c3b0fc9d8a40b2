#!/usr/bin/env python3
"""Counts the translation units of a build whose transitive includes contain a header.

    tools/include-reach.py build/dev src/engine/Engine.h [more headers...]

Each entry of the build's compile_commands.json is preprocessed for its dependencies alone
(the compiler's -MM, so system headers are left out); a unit counts when a listed header is among
them. Prints, per header, the units reached out of all units.
"""
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def deps(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a in ("-c",) or a.endswith("ccache"):
            continue
        out.append(a)
    run = subprocess.run(out + ["-MM", "-MG"], cwd=entry["directory"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{entry['file']}: {run.stderr.strip()}")
    words = run.stdout.replace("\\\n", " ").split()
    return entry["file"], {os.path.realpath(os.path.join(entry["directory"], w)) for w in words[1:]}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    db = json.load(open(os.path.join(sys.argv[1], "compile_commands.json")))
    headers = [os.path.realpath(h) for h in sys.argv[2:]]
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(deps, db))
    for h in headers:
        reached = sorted(f for f, d in results if h in d)
        print(f"{os.path.relpath(h)}: {len(reached)} of {len(results)} units")
        if os.environ.get("VERBOSE"):
            print("\n".join("  " + os.path.relpath(r) for r in reached))


main()
