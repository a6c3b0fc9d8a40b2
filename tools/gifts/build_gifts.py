#!/usr/bin/env python3
"""Writes the car gift templates of every player car: content/LandGame/players/<id>/gifts/*.json.

Each car gets the same seven gifts, fitted to its size: a trigger that encloses the car (so the
gifts that ram meet what the car meets), the gift's component, a clip played when it appears
(from tools/synth) and a look built from the renderer's primitives and particles.

    tools/gifts/build_gifts.py            # rewrite every gift of every car

Standard library only; running it again gives the same files.
"""

from __future__ import annotations

import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import opponents  # noqa: E402  (tools/opponents.py: the opponent kinds)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PLAYERS = os.path.join(ROOT, "content", "LandGame", "players")
# The enemy car's tag (the missile battery's target), from the opponent kinds.
ENEMY_CAR = opponents.tag("enemyCar")

# Width, height and length of each car's body, from its collision box.
CARS = {
    1: {"w": 2.0, "h": 1.5, "l": 4.2},
    2: {"w": 2.1, "h": 1.3, "l": 4.7},
    3: {"w": 2.4, "h": 2.6, "l": 5.0},
}


def r(x: float) -> float:
    return round(x, 3)


def mesh(mesh_kind: str, color: str, size, center=None, emissive: bool = False) -> dict:
    m = {"type": "MeshRenderer", "mesh": mesh_kind, "color": color, "size": [r(v) for v in size]}
    if center is not None:
        m["center"] = [r(v) for v in center]
    if emissive:
        m["emissive"] = True
    return m


def obj(name: str, components=None, children=None, position=None, rotation=None, active=None) -> dict:
    o: dict = {"name": name}
    if active is not None:
        o["active"] = active
    t = {}
    if position is not None:
        t["position"] = [r(v) for v in position]
    if rotation is not None:
        t["rotation"] = [r(v) for v in rotation]
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def stream(start: str, end: str, lifetime: float, speed: float, size0: float, size1: float, rate: float,
           spread: float, gravity: float = 0.0) -> dict:
    p = {"type": "ParticleSystem", "kind": "Stream", "startColor": start, "endColor": end,
         "lifetime": lifetime, "speed": speed, "startSize": size0, "endSize": size1, "rate": rate,
         "spread": spread, "loop": True}
    if gravity:
        p["gravity"] = gravity
    return p


def gift(name: str, tag: str, component: dict, car: dict, clip: str, children: list) -> dict:
    w, h, l = car["w"], car["h"], car["l"]
    return {
        "name": name,
        "tag": tag,
        "components": [
            component,
            # Encloses the car with a margin, a little longer ahead, so the gift meets things first.
            {"type": "BoxCollider", "isTrigger": True, "size": [r(w + 1.2), r(h + 1.0), r(l + 1.6)],
             "center": [0, r(h / 2), 0.4]},
            {"type": "AudioSource", "clip": clip, "playOnAwake": True, "volume": 0.9},
        ],
        "children": children,
    }


# ---- The seven gifts ---------------------------------------------------------------------------


def speed_arrow(car: dict) -> dict:
    w, h, l = car["w"], car["h"], car["l"]
    chevrons = []
    # Glowing chevrons trailing behind the car, fading out with distance.
    for i, alpha in enumerate(("e0", "a8", "70", "40")):
        z = -l / 2 - 1.0 - 1.6 * i
        color = "#46c8ff" + alpha
        chevrons.append(obj(f"Chevron{i}", position=[0, 0.25, z], children=[
            obj("Left", [mesh("Box", color, [w * 0.55, 0.08, 0.28], emissive=True)],
                position=[-w * 0.22, 0, -0.3], rotation=[0, -35, 0]),
            obj("Right", [mesh("Box", color, [w * 0.55, 0.08, 0.28], emissive=True)],
                position=[w * 0.22, 0, -0.3], rotation=[0, 35, 0]),
        ]))
    trails = [
        obj(f"Trail{side}", [stream("#8fe3ffd0", "#2a7bff00", 0.35, 14, 0.3, 0.05, 60, 0.05)],
            position=[sx * (w / 2 - 0.1), 0.45, -l / 2], rotation=[0, 180, 0])
        for side, sx in (("Left", -1), ("Right", 1))
    ]
    nose = obj("Nose", [mesh("Wedge", "#46c8ffc0", [w * 0.9, 0.12, 1.0], emissive=True)],
               position=[0, h + 0.15, l / 2 - 0.6])
    return gift("SpeedArrowGift", "speedArrowGift", {"type": "CarSpeedArrowGift"}, car,
                "LandGame/audio/gift_boost", [nose] + chevrons + trails)


def speed_fire(car: dict) -> dict:
    w, h, l = car["w"], car["h"], car["l"]
    flames = []
    # Flames licking back along both flanks and over the roof, and a hot glow under the car.
    for i in range(3):
        z = l / 2 - 0.6 - i * (l - 1.2) / 2
        for side, sx in (("L", -1), ("R", 1)):
            flames.append(obj(f"Flank{side}{i}", [stream("#ffd66be0", "#ff2a0000", 0.4, 6, 0.55, 0.1, 40, 0.35,
                                                         gravity=-3)],
                              position=[sx * (w / 2 + 0.15), 0.5, z], rotation=[-20, 180, 0]))
    flames.append(obj("Roof", [stream("#ffb347d0", "#ff3d0000", 0.5, 5, 0.7, 0.15, 45, 0.5, gravity=-4)],
                      position=[0, h + 0.1, 0.3], rotation=[-30, 180, 0]))
    flames.append(obj("Exhaust", [stream("#fff0a0", "#ff4b1f00", 0.3, 16, 0.5, 0.1, 80, 0.15)],
                      position=[0, 0.45, -l / 2 - 0.1], rotation=[0, 180, 0]))
    glow = obj("Glow", [mesh("Box", "#ff6a2060", [w + 0.5, 0.04, l + 0.6], emissive=True)], position=[0, 0.03, 0])
    aura = obj("Aura", [mesh("Sphere", "#ff7a2f30", [w + 1.0, h + 0.9, l + 1.2], emissive=True)],
               position=[0, h / 2, 0])
    return gift("SpeedFireGift", "speedFireGift", {"type": "CarSpeedFireGift"}, car,
                "LandGame/audio/gift_boost", [glow, aura] + flames)


def wings(car: dict, name: str, tag: str, component: str, color: str, tip: str, guard: bool) -> dict:
    w, h, l = car["w"], car["h"], car["l"]
    span = w * 1.5
    children = []
    for side, sx in (("Left", -1), ("Right", 1)):
        # Each wing unfolds from standing upright against the car's flank.
        wing = obj(f"Wing{side}", [{"type": "GiftUnfold", "foldedRotation": [0, 0, -sx * 80],
                                    "foldedScale": [0.2, 1, 0.6], "seconds": 0.9}],
                   position=[sx * w / 2, h * 0.55, -0.2], children=[
            obj("Plane", [mesh("Box", color, [span, 0.1, l * 0.45])], position=[sx * span / 2, 0, 0],
                rotation=[0, sx * -8, sx * 4]),
            obj("Edge", [mesh("Box", tip, [span, 0.12, 0.16], emissive=True)],
                position=[sx * span / 2, 0, l * 0.225]),
            obj("Fin", [mesh("Wedge", color, [0.1, 0.6, 0.8])], position=[sx * (span - 0.05), 0.3, -l * 0.12]),
            obj("TipTrail", [stream(tip + "c0", tip + "00", 0.6, 10, 0.18, 0.04, 40, 0.02)],
                position=[sx * span, 0, -l * 0.2], rotation=[0, 180, 0]),
        ])
        children.append(wing)
    children.append(obj("Tail", [{"type": "GiftUnfold", "foldedScale": [0.1, 0.1, 0.1], "seconds": 0.9}],
                        position=[0, h + 0.05, -l / 2 + 0.4], children=[
        obj("Stabiliser", [mesh("Box", color, [w * 1.1, 0.08, 0.7])]),
        obj("Rudder", [mesh("Wedge", color, [0.1, 0.8, 0.7])], position=[0, 0.4, 0]),
    ]))
    if guard:
        # The guard: a glowing shell around the car and a ring that spins about it.
        children.append(obj("Guard", [mesh("Sphere", "#ff4d6d38", [w + 1.3, h + 1.2, l + 1.4], emissive=True),
                                      {"type": "GiftUnfold", "foldedScale": [0.2, 0.2, 0.2], "seconds": 0.5}],
                            position=[0, h / 2, 0.2]))
        children.append(obj("GuardRing", [mesh("Cylinder", "#ff9fb0a0", [w + 1.6, 0.06, w + 1.6], emissive=True),
                                          {"type": "Spinner", "degreesPerSecond": 240, "axis": [0, 1, 0]}],
                            position=[0, h / 2, 0.2]))
    return gift(name, tag, {"type": component}, car, "LandGame/audio/gift_wings", children)


def speed_wings(car: dict) -> dict:
    return wings(car, "SpeedWingsGift", "speedWingsGift", "CarSpeedWingsGift", "#e9eef5", "#7fe06a", False)


def fighting_wings(car: dict) -> dict:
    return wings(car, "FightingWingsGift", "fightingWingsGift", "CarFightingWingsGift", "#3a3f4b", "#ff4d6d",
                 True)


def rocket(name: str, path: str, position) -> dict:
    """One tracking rocket resting in a rack, nose ahead, its flame dark until launch."""
    return obj(name, position=position, components=[
        {"type": "Rigidbody", "isKinematic": True},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
        {"type": "TracerRocketController", "Speed": 5, "LookSpeed": 2, "TimeTillTrack": 0.5,
         "DistanceTillStopLooking": 10, "TimeTillExpire": 6, "fireParticle": f"{path}/Flame",
         "MissleStartedClip": "LandGame/audio/missile_start", "MissleLaunchedClip": "LandGame/audio/missile_launch"},
    ], children=[
        obj("Casing", [mesh("Cylinder", "#e8e4da", [0.26, 1.0, 0.26])], position=[0, 0, 0.1], rotation=[90, 0, 0]),
        obj("Nose", [mesh("Sphere", "#d8342c", [0.26, 0.26, 0.42])], position=[0, 0, 0.62]),
        obj("Band", [mesh("Cylinder", "#ffd23f", [0.28, 0.08, 0.28], emissive=True)], position=[0, 0, 0.35],
            rotation=[90, 0, 0]),
        obj("Fins", [mesh("Box", "#5a5d63", [0.5, 0.05, 0.22]), mesh("Box", "#5a5d63", [0.05, 0.5, 0.22])],
            position=[0, 0, -0.35]),
        obj("Flame", [stream("#fff1a8", "#ff4b1f00", 0.18, 9, 0.4, 0.1, 80, 0.12),
                      mesh("Sphere", "#ffb347", [0.2, 0.2, 0.3], emissive=True)],
            position=[0, 0, -0.5], rotation=[0, 180, 0], active=False),
    ])


def missile_battery(car: dict) -> dict:
    w, h, l = car["w"], car["h"], car["l"]
    children, paths = [], []
    # Two pods on the flanks, three rockets each, launched left and right in turn, top first.
    pods = {"Left": -1, "Right": 1}
    for row in range(3):
        for side, sx in pods.items():
            name = f"Rocket{side}{row + 1}"
            paths.append(f"Pod{side}/Rack/{name}")
    for side, sx in pods.items():
        rockets = [rocket(f"Rocket{side}{row + 1}", f"Pod{side}/Rack/Rocket{side}{row + 1}",
                          [0, 0.62 - 0.3 * row, 0]) for row in range(3)]
        children.append(obj(f"Pod{side}", position=[sx * (w / 2 + 0.32), h * 0.35, -0.4], children=[
            obj("Rack", [{"type": "GiftUnfold", "foldedRotation": [0, 0, -sx * 90], "foldedScale": [0.3, 0.3, 1],
                          "seconds": 0.6},
                         # An open frame: a plate against the car, rails above and below the rockets.
                         mesh("Box", "#3a3f4b", [0.08, 1.05, 1.2], center=[-sx * 0.22, 0.32, -0.1]),
                         mesh("Box", "#3a3f4b", [0.52, 0.06, 1.2], center=[0, -0.2, -0.1]),
                         mesh("Box", "#ffd23f", [0.52, 0.06, 1.2], center=[0, 0.86, -0.1], emissive=True)],
                children=rockets),
        ]))
    battery = gift("MissileBatryGift", "missileBatryGift",
                   {"type": "MissileBatteryController", "rokets": paths, "fireRate": 0.5, "EnemyTag": ENEMY_CAR},
                   car, "LandGame/audio/gift_missile", children)
    # The rack's reach: the lanes ahead of the car (and the car itself).
    battery["components"][1] = {"type": "BoxCollider", "isTrigger": True, "size": [26, 12, 420],
                                "center": [0, 2, 206], "layer": "sensor"}
    battery["components"].insert(0, {"type": "CarMissileBatryGift"})
    battery["components"].append({"type": "GiftReach", "Tags": [ENEMY_CAR]})
    return battery


def turret(name: str, position, sx: float) -> dict:
    """A rotating turret on a swing-out arm, firing tracer bolts at enemies ahead."""
    t = f"{name}/Turret"
    ctrl = {"type": "RotatorGunController", "go_baseRotation": f"{t}/Base", "go_GunBody": f"{t}/Base/Body",
            "go_barrel": f"{t}/Base/Body/Barrel", "shootingClip": "LandGame/audio/rotator_gun",
            "barrelRotationSpeed": 900, "FiringRate": 0.12, "muzzelFlash": f"{t}/Base/Body/Barrel/Flash"}
    shooter = {"type": "RotatorGunShooter", "firePoint": f"{t}/Base/Body/Barrel/Muzzle",
               "Projectile": "LandGame/projectiles/tracer_bolt", "ProjectileSpeed": 1400,
               "ProjectileDestroyTime": 0.5, "Shooter": f"{t}/Base/Body"}
    barrel_parts = [obj(f"Tube{i}", [mesh("Cylinder", "#2a2c30", [0.1, 0.9, 0.1])],
                        position=[0.09 * dx, 0.09 * dy, 0.45], rotation=[90, 0, 0])
                    for i, (dx, dy) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1)))]
    return obj(name, position=position, components=[
        {"type": "GiftUnfold", "foldedRotation": [0, 0, -sx * 70], "foldedScale": [0.2, 0.2, 0.2], "seconds": 0.7},
        mesh("Box", "#4a4f58", [0.5, 0.14, 0.5]),
    ], children=[
        obj("Turret", components=[ctrl, shooter,
                                  {"type": "BoxCollider", "isTrigger": True, "size": [24, 12, 500],
                                   "center": [0, 0, 252], "layer": "sensor"},
                                  {"type": "GiftReach"}], children=[
            obj("Base", [mesh("Cylinder", "#c89bff", [0.6, 0.22, 0.6], emissive=False)], position=[0, 0.12, 0],
                children=[
                obj("Body", [mesh("Box", "#5b4a7a", [0.42, 0.32, 0.55]),
                             mesh("Box", "#c89bff", [0.44, 0.06, 0.57], center=[0, 0.17, 0], emissive=True)],
                    position=[0, 0.28, 0], children=[
                    obj("Barrel", position=[0, 0, 0.25], children=barrel_parts + [
                        obj("Muzzle", position=[0, 0, 1.05]),
                        obj("Flash", [{"type": "ParticleSystem", "kind": "Stream", "startColor": "#fff0a0",
                                       "endColor": "#ff7a1a00", "lifetime": 0.07, "speed": 5, "startSize": 0.8,
                                       "endSize": 0.2, "rate": 50, "spread": 0.3, "loop": True,
                                       "playOnAwake": False}], position=[0, 0, 0.95]),
                    ]),
                ]),
            ]),
        ]),
    ])


def rotator_guns(car: dict) -> dict:
    w, h, l = car["w"], car["h"], car["l"]
    children = [turret(f"Mount{side}", [sx * (w / 2 + 0.1), h * 0.62, l / 2 - 1.1], sx)
                for side, sx in (("Left", -1), ("Right", 1))]
    return gift("RotatorGunsGift", "rotatorGunsGift", {"type": "CarRotatorGunsGift"}, car,
                "LandGame/audio/gift_guns", children)


def tow_guns(car: dict) -> dict:
    w, h, l = car["w"], car["h"], car["l"]
    barrels = []
    for side, sx in (("Left", -1), ("Right", 1)):
        path = f"Group/Gun{side}"
        barrels.append(obj(f"Gun{side}", position=[sx * (w / 2 + 0.3), h * 0.4, 0.3], components=[
            {"type": "CenturionGunController", "firePoint": f"{path}/Muzzle", "GunBody": path, "Shooter": path,
             "Projectile": "LandGame/projectiles/heavy_shell", "ProjectileSpeed": 1500, "ProjectileDestroyTime": 0.5},
            {"type": "GiftUnfold", "foldedScale": [1, 1, 0.05], "seconds": 0.5},
        ], children=[
            obj("Pod", [mesh("Box", "#6b5a2e", [0.42, 0.4, 1.2]),
                        mesh("Box", "#ffe7a3", [0.44, 0.06, 1.22], center=[0, 0.2, 0], emissive=True)]),
            obj("Barrel", [mesh("Cylinder", "#2a2c30", [0.18, 1.6, 0.18])], position=[0, 0.05, 1.2],
                rotation=[90, 0, 0]),
            obj("Brake", [mesh("Cylinder", "#5a5d63", [0.28, 0.22, 0.28])], position=[0, 0.05, 2.0],
                rotation=[90, 0, 0]),
            obj("Muzzle", position=[0, 0.05, 2.2]),
        ]))
    group = obj("Group", components=[
        {"type": "CenturionGroupController",
         "ShootingClip": "LandGame/audio/gunfire_loop", "DelayRate": 0.2},
        {"type": "BoxCollider", "isTrigger": True, "size": [5, 8, 550], "center": [0, 0, 277],
         "layer": "sensor"},
        {"type": "GiftReach"},
    ], children=barrels)
    return gift("TowGunsGift", "towGunsGift", {"type": "CarTowGunsGift"}, car, "LandGame/audio/gift_guns",
                [group])


GIFTS = {
    "speed_arrow": speed_arrow,
    "speed_fire": speed_fire,
    "speed_wings": speed_wings,
    "fighting_wings": fighting_wings,
    "missile_battery": missile_battery,
    "rotator_guns": rotator_guns,
    "tow_guns": tow_guns,
}


def dumps(template: dict) -> str:
    """Two-space JSON with number lists and small objects kept on one line, like the other content."""
    text = json.dumps(template, indent=2, ensure_ascii=False)
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]", lambda m: "[" + " ".join(m.group(1).split()) + "]", text)
    # A component whose fields all fit on one line stays on one line.
    def inline(m: re.Match) -> str:
        body = " ".join(part.strip() for part in m.group(2).splitlines())
        one = m.group(1) + "{ " + body + " }"
        return one if len(one) <= 110 else m.group(0)
    pattern = re.compile(r"^( *)\{\n((?:\1  (?![^\n]*[\[{]\s*$)[^{}\n]*\n)+)\1\}", re.M)
    while True:
        folded = pattern.sub(inline, text)
        if folded == text:
            return text + "\n"
        text = folded


def preview_scene(car_id: int) -> dict:
    """Every gift of one car on a copy of that car, on a stretch of road, to look at them."""
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 16, -16], "rotation": [36, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 600,
                         "clearColor": "#bcd0e2"}]},
        {"name": "Sun", "transform": {"rotation": [50, -35, 0]},
         "components": [{"type": "Light", "color": "#fff4e0", "intensity": 0.85, "ambient": "#68707e"}]},
        {"name": "Road", "transform": {"position": [0, -0.1, 40]},
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#3b3e44", "size": [26, 0.2, 120]}]},
    ]
    names = list(GIFTS)
    for i, file_name in enumerate(names):
        x = (i % 2) * 11 - 5.5 if i < len(names) - len(names) % 2 else 0
        z = (i // 2) * 12
        car_path = f"LandGame/players/{car_id}"
        objects.append({"template": car_path, "transform": {"position": [x, 0, z]}})
        objects.append({"template": f"{car_path}/gifts/{file_name}", "transform": {"position": [x, 0, z]}})
    return {"objects": objects}


def main() -> int:
    for car_id, car in CARS.items():
        folder = os.path.join(PLAYERS, str(car_id), "gifts")
        os.makedirs(folder, exist_ok=True)
        for file_name, build in GIFTS.items():
            path = os.path.join(folder, file_name + ".json")
            with open(path, "w", encoding="utf-8") as f:
                f.write(dumps(build(car)))
            print(os.path.relpath(path, ROOT))
    path = os.path.join(ROOT, "content", "scenes", "gifts_preview.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(preview_scene(1)))
    print(os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
