#!/usr/bin/env python3
"""Writes the road and the scenery pieces as content templates.

    python3 tools/scenery/build_scenery.py [content-folder]

Everything here lies along the road from Z0 to Z1 in the piece's own frame. The scenery scheduler
moves its pieces (and the road under it) forward by the player's travel whenever the player is
1500 units ahead, so each layout repeats exactly every 1500 units: every period used below divides
1500, and a colour or shape cycle of n entries over period p needs n * p to divide 1500 too. Then
the jump cannot be seen.

A piece has three sections, handed over one at a time when a new piece takes over: its ground and
far backdrop, the left side and the right side. The sections are authored hidden; the scheduler
shows them.

Lanes sit at x = 8, 4, 0, -4, -8 (4 units apart); the asphalt spans x = -10..10 with shoulders to
11.6, and the road surface is y = 0.
"""

import json
import math
import os
import sys

PERIOD = 1500
Z0, Z1 = -90.0, 2520.0  # behind the camera right after a leap .. the fog's end just before the next
LENGTH = Z1 - Z0
MID = (Z0 + Z1) / 2
ROAD_HALF = 10.0
SHOULDER = 1.6
VERGE = ROAD_HALF + SHOULDER  # where the scenery's ground begins


def vec(*v):
    return [round(x, 3) for x in v]


def mesh(kind, color, size, center=(0, 0, 0), emissive=False):
    m = {"type": "MeshRenderer", "mesh": kind, "color": color, "size": vec(*size), "center": vec(*center)}
    if emissive:
        m["emissive"] = True
    return m


def box(color, size, center=(0, 0, 0), emissive=False):
    return mesh("Box", color, size, center, emissive)


def obj(name, position=None, components=None, children=None, rotation=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    t = {}
    if position is not None:
        t["position"] = vec(*position)
    if rotation is not None:
        t["rotation"] = vec(*rotation)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def slots(period, offset=0.0, cycle=1, margin=0.0):
    """(index in the cycle, z) of every repeat of a thing placed at `offset` every `period` units
    that reaches into Z0..Z1 (a thing `margin` long either side of its z)."""
    assert PERIOD % period == 0, period
    assert PERIOD % (period * cycle) == 0, (period, cycle)
    first = math.floor((Z0 - margin - offset) / period)
    last = math.ceil((Z1 + margin - offset) / period)
    for k in range(first, last + 1):
        z = offset + k * period
        if Z0 - margin <= z <= Z1 + margin:
            yield k % cycle, z


def strip(color, x0, x1, top, depth=0.1):
    """A band of ground along the whole stretch from x0 to x1, its top at `top`."""
    return box(color, (abs(x1 - x0), depth, LENGTH), ((x0 + x1) / 2, top - depth / 2, MID))


def both_sides(fn):
    return fn(-1) + fn(1)


# ---- the road ---------------------------------------------------------------------------------


def road():
    components = [
        box("#34373d", (2 * ROAD_HALF, 0.1, LENGTH), (0, -0.05, MID)),
        # Solid edge lines, then gravel shoulders a little lower than the asphalt.
        box("#f2f2ee", (0.3, 0.02, LENGTH), (-ROAD_HALF + 0.35, 0.01, MID)),
        box("#f2f2ee", (0.3, 0.02, LENGTH), (ROAD_HALF - 0.35, 0.01, MID)),
        box("#8e8a80", (SHOULDER, 0.1, LENGTH), (-(ROAD_HALF + SHOULDER / 2), -0.07, MID)),
        box("#8e8a80", (SHOULDER, 0.1, LENGTH), (ROAD_HALF + SHOULDER / 2, -0.07, MID)),
        # A dark kerb line between shoulder and ground.
        box("#5b5850", (0.25, 0.12, LENGTH), (-(VERGE - 0.12), -0.02, MID)),
        box("#5b5850", (0.25, 0.12, LENGTH), (VERGE - 0.12, -0.02, MID)),
    ]
    # Dashed lines between the lanes, 6 long every 30, grouped per 150 so objects stay few. They
    # float 6 cm above the asphalt: each is a sliver seen edge-on from far behind, whose depth
    # the rasteriser gets a little wrong across its length, and at 1 cm up the near part of the
    # dashes around the car sank into the road at some places along a leap.
    dash_period, group = 30, 150
    children = []
    for _, z in slots(group, 0, margin=group):
        dashes = []
        for i in range(group // dash_period):
            dz = i * dash_period
            if not (Z0 - 3 <= z + dz <= Z1 + 3):
                continue
            for x in (-6, -2, 2, 6):
                dashes.append(box("#f2f2ee", (0.25, 0.02, 6), (x, 0.07, dz)))
        if dashes:
            children.append(obj("Dashes %d" % int(z), (0, 0, z), dashes))
    return obj("Road", components=components, children=children)


# ---- shared shapes ----------------------------------------------------------------------------


def piece(name, ground, far, left, right):
    return {
        "name": name,
        "components": [{"type": "LandScene", "FirstPart": ["Ground"], "SecondPart": ["Left"],
                        "ThirdPart": ["Right"]}],
        "children": [
            obj("Ground", active=False, components=ground, children=far),
            obj("Left", active=False, children=left),
            obj("Right", active=False, children=right),
        ],
    }


def tree(name, x, z, height=1.0, crown="#3f7f35"):
    h = height
    return obj(name, (x, 0, z), [
        mesh("Cylinder", "#6b4a2b", (0.6 * h, 3 * h, 0.6 * h), (0, 1.5 * h, 0)),
        mesh("Sphere", crown, (4.2 * h, 4.8 * h, 4.2 * h), (0, 4.6 * h, 0)),
        mesh("Sphere", crown, (2.8 * h, 3.2 * h, 2.8 * h), (0.6 * h, 6.6 * h, -0.3 * h)),
    ])


def pine(name, x, z, height=1.0):
    h = height
    return obj(name, (x, 0, z), [
        mesh("Cylinder", "#5a3d24", (0.5 * h, 2 * h, 0.5 * h), (0, 1 * h, 0)),
        mesh("Cylinder", "#2f6a3a", (3.6 * h, 3 * h, 3.6 * h), (0, 3 * h, 0)),
        mesh("Cylinder", "#2f6a3a", (2.6 * h, 3 * h, 2.6 * h), (0, 5.5 * h, 0)),
        mesh("Cylinder", "#2f6a3a", (1.4 * h, 2.6 * h, 1.4 * h), (0, 7.8 * h, 0)),
    ])


def gable_roof(width, depth, color, top):
    """A roof whose ridge runs along z: a box turned 45 degrees, its lower half inside the walls."""
    s = width / math.sqrt(2)
    return obj("Roof", (0, top, 0), [box(color, (s, s, depth))], rotation=(0, 0, 45))


# ---- fields -----------------------------------------------------------------------------------


def fields():
    grass = "#6ea14a"
    crops = {-1: ("#d9c46a", "#8b6a45"), 1: ("#8cbf52", "#d9c46a")}
    ground = both_sides(lambda s: [strip(grass, s * VERGE, s * 260, -0.03)])
    far = []
    for side in (-1, 1):
        # Crop fields beyond the near trees, two per 300 units.
        for i, z in slots(150, 75, cycle=2, margin=75):
            far.append(obj("Field %d %d" % (side, int(z)), (side * 75, 0, z),
                           [box(crops[side][i], (80, 0.1, 140), (0, -0.01, 0))]))
        # Rolling hills far out, faded by the fog.
        for _, z in slots(300, 100 if side < 0 else 250, margin=200):
            far.append(obj("Hill %d %d" % (side, int(z)), (side * 200, -12, z),
                           [mesh("Sphere", "#5d8f45", (170, 55, 260))]))

    left = [obj("Hedge", components=[box("#4a7a36", (1.4, 1.5, LENGTH), (-13.2, 0.75, MID))])]
    for i, z in slots(50, 10, cycle=3):
        left.append(tree("Tree %d" % int(z), (-18.5, -23.5, -16.5)[i], z, (1.0, 1.25, 0.9)[i],
                         ("#3f7f35", "#4c8c3a", "#36702f")[i]))
    for _, z in slots(300, 190, margin=10):
        left.append(obj("Barn %d" % int(z), (-42, 0, z), [
            box("#a8352b", (10, 6, 14), (0, 3, 0)),
            box("#f0ebe0", (0.2, 4.2, 4.6), (5.05, 2.1, 0)),
            box("#7a2620", (0.25, 3.6, 3.8), (5.12, 1.8, 0)),
        ], [gable_roof(10.6, 14.6, "#5a3b2e", 6)]))
    for i, z in slots(150, 60, cycle=2, margin=10):
        left.append(pine("Pine %d" % int(z), (-62, -78)[i], z, (1.6, 2.0)[i]))

    right = [obj("Fence", components=[
        box("#8a6a48", (0.14, 0.16, LENGTH), (13.4, 0.6, MID)),
        box("#8a6a48", (0.14, 0.16, LENGTH), (13.4, 1.1, MID)),
    ])]
    for _, z in slots(75, 0):
        right.append(obj("Post %d" % int(z), (13.4, 0, z), [box("#6d5236", (0.3, 1.5, 0.3), (0, 0.75, 0))]))
    for i, z in slots(75, 35, cycle=2):
        right.append(tree("Tree %d" % int(z), (19.5, 26)[i], z, (1.1, 1.35)[i], ("#4c8c3a", "#3f7f35")[i]))
    for _, z in slots(150, 110, margin=5):
        right.append(obj("Haystack %d" % int(z), (38, 0, z), [
            mesh("Cylinder", "#d8b450", (3.2, 2.2, 3.2), (0, 1.1, 0)),
            mesh("Sphere", "#cfa944", (3.2, 2.2, 3.2), (0, 2.2, 0)),
            mesh("Cylinder", "#d8b450", (2.4, 1.6, 2.4), (3.4, 0.8, 1.5)),
        ]))
    for _, z in slots(500, 260, margin=10):
        right.append(obj("Windmill %d" % int(z), (58, 0, z), [
            mesh("Cylinder", "#e9e4d8", (4, 18, 4), (0, 9, 0)),
            mesh("Sphere", "#a8352b", (4.4, 3.6, 4.4), (0, 18.4, 0)),
        ], [obj("Blades", (-2.6, 18.2, 0), [
            box("#f4f1e8", (0.3, 20, 1.4)),
            box("#f4f1e8", (0.3, 1.4, 20)),
        ], rotation=(45, 0, 0))]))
    return piece("Fields", ground, far, left, right)


# ---- town -------------------------------------------------------------------------------------


def lamp(name, side, z):
    # Stands on the pavement; the arm reaches over the road.
    return obj(name, (side * (VERGE + 0.9), 0.14, z), [
        mesh("Cylinder", "#4a4d52", (0.28, 7.2, 0.28), (0, 3.6, 0)),
        box("#4a4d52", (2.4, 0.16, 0.16), (-side * 1.1, 7.1, 0)),
        box("#fff1bf", (0.9, 0.22, 0.5), (-side * 2.1, 6.95, 0), emissive=True),
    ])


def town():
    lawn, pavement, kerb = "#5f8f46", "#a9a7a0", "#c9c6bd"
    ground = both_sides(lambda s: [
        strip(pavement, s * VERGE, s * (VERGE + 5), 0.14, 0.2),
        strip(kerb, s * VERGE, s * (VERGE + 0.35), 0.16, 0.2),
        strip(lawn, s * (VERGE + 5), s * 260, -0.03),
    ])
    skyline = ("#8d97a6", "#9ba2ad", "#7f8a9b")
    far = []
    for side in (-1, 1):
        for i, z in slots(100, 30 if side < 0 else 80, cycle=3, margin=30):
            h = (46, 64, 38)[i]
            far.append(obj("Tower %d %d" % (side, int(z)), (side * (120 + 18 * i), 0, z),
                           [box(skyline[i], (30, h, 34), (0, h / 2, 0))]))

    walls = ("#e3d5b8", "#c9dbe0", "#efe7da", "#d9b8a0")
    roofs = ("#8a3b2f", "#4f5663", "#7a4a32", "#8a3b2f")
    left = []
    for i, z in slots(75, 20, cycle=4, margin=10):
        w, d, h = (11, 13, 7) if i % 2 == 0 else (9, 11, 6)
        face = w / 2 + 0.06
        left.append(obj("House %d" % int(z), (-(VERGE + 13), 0, z), [
            box(walls[i], (w, h, d), (0, h / 2, 0)),
            box("#5b3d2a", (0.12, 2.6, 1.4), (face, 1.3, -2)),
            box("#3d5a78", (0.12, 1.4, 2.2), (face, 3.6, 2.4)),
            box("#3d5a78", (0.12, 1.4, 2.2), (face, 3.6, -2)),
        ], [gable_roof(w + 0.8, d + 0.8, roofs[i], h)]))
    for _, z in slots(75, 0):
        left.append(lamp("Lamp %d" % int(z), -1, z))
    for _, z in slots(150, 58, margin=5):
        left.append(tree("Tree %d" % int(z), -(VERGE + 6), z, 0.9))

    blocks = ("#b9a58c", "#8fa3b5", "#c7b9a5", "#a3a9ad")
    right = []
    for i, z in slots(75, 30, cycle=4, margin=12):
        h = (14, 20, 11, 17)[i]
        face = -(14 / 2 + 0.06)
        right.append(obj("Block %d" % int(z), (VERGE + 13, 0, z), [
            box(blocks[i], (14, h, 22), (0, h / 2, 0)),
            box("#33475c", (0.12, 1.2, 19), (face, h * 0.45, 0)),
            box("#33475c", (0.12, 1.2, 19), (face, h * 0.8, 0)),
            box("#d7dde2" if i % 2 else "#e8d06a", (0.4, 0.6, 22.2), (face - 0.2, 3.2, 0)),  # shop awning
        ]))
    for _, z in slots(75, 37.5):
        right.append(lamp("Lamp %d" % int(z), 1, z))
    for _, z in slots(150, 70, margin=5):
        right.append(obj("Planter %d" % int(z), (VERGE + 4, 0.14, z), [
            box("#8a8479", (1.8, 0.8, 1.8), (0, 0.4, 0)),
            mesh("Sphere", "#4c8c3a", (2.6, 2.6, 2.6), (0, 1.9, 0)),
        ]))
    return piece("Town", ground, far, left, right)


# ---- desert -----------------------------------------------------------------------------------


def cactus(name, x, z, h, arm):
    return obj(name, (x, 0, z), [
        mesh("Cylinder", "#4f8a3c", (0.9 * h, 6 * h, 0.9 * h), (0, 3 * h, 0)),
        box("#4f8a3c", (1.6 * h, 0.6 * h, 0.6 * h), (arm * 0.9 * h, 2.8 * h, 0)),
        mesh("Cylinder", "#4f8a3c", (0.6 * h, 2.4 * h, 0.6 * h), (arm * 1.6 * h, 3.8 * h, 0)),
    ])


def rocks(name, x, z, s):
    return obj(name, (x, 0, z), [
        mesh("Sphere", "#a0603e", (4.2 * s, 2.8 * s, 3.6 * s), (0, 0.8 * s, 0)),
        mesh("Sphere", "#b87a52", (2.4 * s, 1.8 * s, 2.2 * s), (2.6 * s, 0.5 * s, 1.4 * s)),
    ])


def desert():
    sand, dune, mesa, mesa_top = "#dcb57a", "#d3a86a", "#c97a4c", "#ad613c"
    ground = both_sides(lambda s: [strip(sand, s * VERGE, s * 260, -0.03)])
    far = []
    for side in (-1, 1):
        for _, z in slots(300, 40 if side < 0 else 190, margin=80):
            far.append(obj("Mesa %d %d" % (side, int(z)), (side * 125, 0, z), [
                box(mesa, (70, 34, 120), (0, 17, 0)),
                box(mesa_top, (76, 4, 126), (0, 34, 0)),
                box(mesa, (40, 22, 60), (side * -30, 11, 70)),
            ]))
        for _, z in slots(150, 20 if side < 0 else 95, margin=40):
            far.append(obj("Dune %d %d" % (side, int(z)), (side * 70, -1.5, z),
                           [mesh("Sphere", dune, (44, 7, 80))]))

    left = []
    for i, z in slots(75, 15, cycle=2):
        left.append(cactus("Cactus %d" % int(z), (-17, -27)[i], z, (1.0, 1.4)[i], (1, -1)[i]))
    for _, z in slots(100, 60, margin=5):
        left.append(rocks("Rocks %d" % int(z), -21, z, 1.3))
    for _, z in slots(750, 400, margin=30):
        left.append(obj("Arch %d" % int(z), (-48, 0, z), [
            box("#a85a38", (6, 16, 8), (0, 8, -9)),
            box("#a85a38", (6, 16, 8), (0, 8, 9)),
            box("#9c5232", (7, 5, 26), (0, 17, 0)),
        ]))

    right = [obj("Wires", components=[
        box("#2b2b2b", (0.05, 0.05, LENGTH), (13.6, 8.3, MID)),
        box("#2b2b2b", (0.05, 0.05, LENGTH), (15.4, 8.3, MID)),
    ])]
    for _, z in slots(75, 0):
        right.append(obj("Pole %d" % int(z), (14.5, 0, z), [
            mesh("Cylinder", "#6e5238", (0.35, 8.8, 0.35), (0, 4.4, 0)),
            box("#6e5238", (2.4, 0.2, 0.2), (0, 8.2, 0)),
        ]))
    for i, z in slots(150, 50, cycle=2):
        right.append(cactus("Cactus %d" % int(z), (22, 31)[i], z, (1.2, 0.9)[i], (-1, 1)[i]))
    for _, z in slots(150, 120, margin=5):
        right.append(rocks("Rocks %d" % int(z), 26, z, 1.6))
    for _, z in slots(1500, 700, margin=10):
        right.append(obj("Water Tower %d" % int(z), (40, 0, z), [
            box("#7a4b32", (0.5, 12, 0.5), (-2.5, 6, -2.5)),
            box("#7a4b32", (0.5, 12, 0.5), (2.5, 6, -2.5)),
            box("#7a4b32", (0.5, 12, 0.5), (-2.5, 6, 2.5)),
            box("#7a4b32", (0.5, 12, 0.5), (2.5, 6, 2.5)),
            mesh("Cylinder", "#9a6a4a", (7, 5, 7), (0, 14.5, 0)),
            mesh("Cylinder", "#6f4630", (7.6, 0.6, 7.6), (0, 17.2, 0)),
        ]))
    return piece("Desert", ground, far, left, right)


# ---- output -----------------------------------------------------------------------------------


def dump(o, depth):
    """One object per line (components of several meshes one per line), so diffs stay readable."""
    pad = "  " * depth
    parts = []
    for key, value in o.items():
        if key == "children":
            inner = ",\n".join(pad + "    " + dump(c, depth + 2) for c in value)
            parts.append('"children": [\n' + inner + "\n" + pad + "  ]")
        elif key == "components" and len(value) > 1:
            inner = ",\n".join(pad + "    " + json.dumps(c) for c in value)
            parts.append('"components": [\n' + inner + "\n" + pad + "  ]")
        else:
            parts.append(json.dumps(key) + ": " + json.dumps(value))
    return "{ " + (",\n" + pad + "  ").join(parts) + " }"


def meshes(o):
    n = sum(1 for c in o.get("components", []) if c["type"] == "MeshRenderer")
    return n + sum(meshes(c) for c in o.get("children", []))


def objects(o):
    return 1 + sum(objects(c) for c in o.get("children", []))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    outputs = {
        "LandGame/level/Road.json": road(),
        "LandGame/scenes/Desert.json": desert(),
        "LandGame/scenes/Fields.json": fields(),
        "LandGame/scenes/Town.json": town(),
    }
    for path, template in outputs.items():
        file = os.path.join(content, path)
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            f.write(dump(template, 0) + "\n")
        sections = [c for c in template.get("children", []) if c["name"] in ("Ground", "Left", "Right")]
        detail = ", ".join("%s %d objects / %d meshes" % (c["name"], objects(c), meshes(c)) for c in sections)
        print("%s: %d objects, %d meshes%s" % (path, objects(template), meshes(template),
                                               " (" + detail + ")" if detail else ""))


if __name__ == "__main__":
    main()
