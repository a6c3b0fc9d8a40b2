#!/usr/bin/env python3
"""Writes the fighting content as templates: projectiles, the guns of the player's cars, enemy
cars, fighting enemies and the missile battery.

    python3 tools/weapons/build_weapons.py [content-folder]

Everything is built from the renderer's primitives (boxes, wedges, cylinders, spheres). Vehicles
face +z and stand on y = 0; lanes are 4 units apart, so a trigger 3 wide sees its own lane only
and one 24 wide sees the whole road.

Rules the templates follow so that every trigger handler acts on them:
- a vehicle's collision trigger sits on a child object ("Collision") carrying the vehicle's tag;
  the big sensing triggers (gun ranges, the catch zone) stay untagged, so nothing takes them for
  the vehicle;
- (every tag below is read from content/LandGame/opponents.json through tools/opponents.py)
- a fighting enemy's root body carries "fightingEnemy" (on a solid collider) and its collision
  trigger "fightingEnemyCar", so rules written for either tag meet it;
- every vehicle has a CenterPoint (the aim point of guns, rockets and coins) and a health bar;
- projectiles are triggers on their own bodies, tagged "smallProjectile" (they hurt enemies) or
  "enemyProjectile" (they hurt the player's car), and end their flight on what they hit.

The guns' GunModel records (ids, names, prices) are read from the existing gun files and kept.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import opponents  # noqa: E402  (tools/opponents.py: the opponent kinds)

# The tags, from the opponent kinds: the player's guns aim at the vehicles' bodies.
PLAYER_HITS = opponents.tags_where("body")
ENEMY_CAR = opponents.tag("enemyCar")
FIGHTING_ENEMY = opponents.tag("fightingEnemy")
FIGHTING_ENEMY_BODY = opponents.tag("fightingEnemyCar")
ENEMY_FIRE = opponents.tag("enemyProjectile")
ENEMY_HITS = ["playerCar"]


def vec(*v):
    return [round(float(x), 4) for x in v]


def mesh(kind, color, size, center=(0, 0, 0), emissive=False):
    m = {"type": "MeshRenderer", "mesh": kind, "color": color, "size": vec(*size)}
    if any(center):
        m["center"] = vec(*center)
    if emissive:
        m["emissive"] = True
    return m


def box(color, size, center=(0, 0, 0), emissive=False):
    return mesh("Box", color, size, center, emissive)


def obj(name, position=None, components=None, children=None, rotation=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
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


def trigger(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": vec(*size), "center": vec(*center)}


def sensor(size, center=(0, 0, 0)):
    """A trigger that looks for a target (a gun's range, a catch zone): on the "sensor" collision
    layer, which the road's volumes (the clean-up behind the car, dust storms) do not see, so a
    range reaching far beyond its vehicle never counts as the vehicle."""
    return dict(trigger(size, center), layer="sensor")


def flash(name, color, size=1.2, position=(0, 0, 0), stream=False):
    """A muzzle flash: a one-off flash, or (for rotating guns) a flicker while firing."""
    if stream:
        ps = {"type": "ParticleSystem", "kind": "Stream", "startColor": color, "endColor": "#ff8a2000",
              "lifetime": 0.06, "speed": 6, "startSize": size, "endSize": size * 0.3, "rate": 60,
              "spread": 0.35, "loop": True, "playOnAwake": False}
    else:
        ps = {"type": "ParticleSystem", "kind": "Flash", "startColor": color, "endColor": "#ff8a2000",
              "lifetime": 0.08, "speed": 2, "startSize": size, "endSize": size * 1.6, "burstCount": 6,
              "spread": 0.5}
    return obj(name, position, [ps])


# ----------------------------------------------------------------------------------------------
# Projectiles


def mover(hits):
    """A projectile's mover; the player's fire keeps the default targets (the opponents' bodies, from
    the opponent kinds), so a new kind needs no edit here."""
    m = {"type": "ProjectileMover"}
    if hits != PLAYER_HITS:
        m["HitTags"] = hits
    return m


def projectile(name, tag, hits, look, muzzle_color, radius=0.6):
    return obj(name, tag=tag, components=[
        {"type": "Rigidbody"},
        {"type": "SphereCollider", "isTrigger": True, "radius": radius},
        mover(hits),
    ] + look, children=[flash("MuzzleFlash", muzzle_color, 1.4)])


def projectiles():
    return {
        "tracer_bolt": projectile("Tracer Bolt", "smallProjectile", PLAYER_HITS, [
            box("#fff3a0", (0.14, 0.14, 2.4), emissive=True),
            box("#ffb020", (0.26, 0.26, 0.9), (0, 0, 0.6), emissive=True)], "#fff2b0"),
        "plasma_bolt": projectile("Plasma Bolt", "smallProjectile", PLAYER_HITS, [
            mesh("Sphere", "#7ff6ff", (0.5, 0.5, 0.5), emissive=True),
            box("#1fc8ff", (0.2, 0.2, 2.0), (0, 0, -0.8), emissive=True)], "#b8fbff"),
        "heavy_shell": projectile("Heavy Shell", "smallProjectile", PLAYER_HITS, [
            mesh("Sphere", "#ffcf5a", (0.7, 0.7, 1.1), emissive=True),
            box("#ff7a1a", (0.3, 0.3, 1.8), (0, 0, -1.0), emissive=True)], "#ffd98a", radius=0.8),
        "enemy_bolt": projectile("Enemy Bolt", ENEMY_FIRE, ENEMY_HITS, [
            box("#ff4040", (0.16, 0.16, 2.0), emissive=True),
            box("#ff9a9a", (0.28, 0.28, 0.7), (0, 0, 0.5), emissive=True)], "#ff8a6a"),
        "enemy_shell": projectile("Enemy Shell", ENEMY_FIRE, ENEMY_HITS, [
            mesh("Sphere", "#d45cff", (0.7, 0.7, 0.7), emissive=True),
            box("#8a2be2", (0.26, 0.26, 1.4), (0, 0, -0.7), emissive=True)], "#e6a0ff", radius=0.7),
    }


# ----------------------------------------------------------------------------------------------
# Gun parts


def barrel(name, position, length, diameter, color, gun_fields=None, tip_color="#2a2a2a"):
    """A fixed barrel along +z from `position`; with `gun_fields` it is a CenturionGunController
    whose fire point is the muzzle at its end."""
    comps = []
    if gun_fields is not None:
        comps.append(dict({"type": "CenturionGunController", "firePoint": f"{gun_fields.pop('_path')}/Muzzle",
                           "GunBody": gun_fields["_self"], "Shooter": gun_fields.pop("_self")}, **gun_fields))
    return obj(name, position, comps, [
        obj("Tube", (0, 0, length / 2), [mesh("Cylinder", color, (diameter, length, diameter))], rotation=(90, 0, 0)),
        obj("Tip", (0, 0, length), [mesh("Cylinder", tip_color, (diameter * 1.3, 0.12, diameter * 1.3))],
            rotation=(90, 0, 0)),
        obj("Muzzle", (0, 0, length + 0.15)),
    ])


def fixed_gun(name, model, mount, parts, barrels, projectile_path, speed, delay, reach=550, destroy=0.5,
              clip="LandGame/audio/gunfire_loop"):
    """A group of fixed barrels firing ahead while an enemy is in the lane ahead."""
    group_children = []
    for i, (bx, by, bz, length, dia, color) in enumerate(barrels):
        bname = f"Barrel{i + 1}"
        path = f"Group/{bname}"
        group_children.append(barrel(bname, (bx, by, bz), length, dia, color, {
            "_path": path, "_self": path, "Projectile": projectile_path, "ProjectileSpeed": speed,
            "ProjectileDestroyTime": destroy}))
    group = obj("Group", components=[
        {"type": "CenturionGroupController", "ShootingClip": clip, "DelayRate": delay},
        sensor((3, 8, reach), (0, 0, reach / 2 + 2)),
    ], children=group_children)
    return obj(name, mount, [model], parts + [group])


def rotating_gun(name, model, mount, base_parts, body_parts, barrel_parts, barrel_length, projectile_path, speed,
                 rate, spin, tags=None, reach=520, width=24, behind=False, destroy=0.5, turn=0,
                 flash_color="#fff0a0", clip="LandGame/audio/rotator_gun", root_components=None, root_tag=None):
    """A turret: a base turning about y, a body pointing at the target, a spinning barrel."""
    centre_z = -(reach / 2 + 2) if behind else reach / 2 + 2
    ctrl = {"type": "RotatorGunController", "go_baseRotation": "Turret/Base", "go_GunBody": "Turret/Base/Body",
            "go_barrel": "Turret/Base/Body/Barrel", "shootingClip": clip, "barrelRotationSpeed": spin,
            "FiringRate": rate, "muzzelFlash": "Turret/Base/Body/Barrel/Flash"}
    if tags is not None:
        ctrl["Tags"] = tags
    shooter = {"type": "RotatorGunShooter", "firePoint": "Turret/Base/Body/Barrel/Muzzle", "Projectile": projectile_path,
               "ProjectileSpeed": speed, "ProjectileDestroyTime": destroy, "Shooter": "Turret/Base/Body"}
    aim = []
    if turn > 0:
        aim = [{"type": "ProjectileAim", "TurnRate": turn}]
        shooter["RotateToMouse"] = "Turret"
    turret = obj("Turret", components=[ctrl, shooter] + aim + [sensor((width, 12, reach), (0, 0, centre_z))], children=[
        obj("Base", rotation=(0, 180, 0) if behind else None, components=base_parts, children=[
            obj("Body", (0, 0.35, 0), body_parts, [
                obj("Barrel", (0, 0, 0.4), children=barrel_parts + [
                    obj("Muzzle", (0, 0, barrel_length + 0.2)),
                    obj("Flash", (0, 0, barrel_length + 0.1), [
                        {"type": "ParticleSystem", "kind": "Stream", "startColor": flash_color,
                         "endColor": "#ff7a1a00", "lifetime": 0.07, "speed": 5, "startSize": 0.9,
                         "endSize": 0.25, "rate": 50, "spread": 0.3, "loop": True, "playOnAwake": False}]),
                ]),
            ]),
        ]),
    ])
    comps = [model] if model else []
    comps += root_components or []
    return obj(name, mount, comps, [turret], tag=root_tag)


def tube(name, x, y, length, dia, color):
    return obj(name, (x, y, length / 2), [mesh("Cylinder", color, (dia, length, dia))], rotation=(90, 0, 0))


# ----------------------------------------------------------------------------------------------
# The guns of the player's cars


def player_guns(models):
    """(car, gun id) -> template. Mount heights follow each car's roof."""
    roof = {1: (0, 1.47, -0.35), 2: (0, 1.05, -0.6), 3: (0, 2.3, -0.6)}
    g = {}

    def m(car, gun):
        return models[(car, gun)]

    # 1 Pea Shooter: one short barrel on a small block.
    g[(1, 1)] = fixed_gun("Pea Shooter", m(1, 1), roof[1], [
        obj("Mount", components=[box("#3b3f45", (0.5, 0.18, 0.7), (0, 0.09, 0))]),
        obj("Housing", components=[box("#d0342c", (0.36, 0.22, 0.5), (0, 0.29, 0.05))]),
    ], [(0, 0.29, 0.3, 0.9, 0.14, "#2e3136")], "LandGame/projectiles/tracer_bolt", 1500, 0.25)

    # 2 Twin Blaster: two barrels side by side on a wide cradle (on the Falcon and the Viper).
    def twin(car):
        return fixed_gun("Twin Blaster", m(car, 2), roof[car], [
            obj("Cradle", components=[box("#3b3f45", (1.0, 0.16, 0.8), (0, 0.08, 0)),
                                      box("#5c6168", (0.24, 0.3, 0.5), (0, 0.3, 0))]),
        ], [(-0.32, 0.3, 0.2, 1.2, 0.16, "#25282c"), (0.32, 0.3, 0.2, 1.2, 0.16, "#25282c")],
            "LandGame/projectiles/tracer_bolt", 1500, 0.2)

    g[(1, 2)] = twin(1)
    g[(2, 2)] = twin(2)

    # 3 Viper Fang: a slim green turret with one long barrel.
    g[(2, 3)] = rotating_gun(
        "Viper Fang", m(2, 3), roof[2],
        [mesh("Cylinder", "#2b2f33", (0.8, 0.2, 0.8), (0, 0.1, 0))],
        [box("#1fa35a", (0.5, 0.34, 0.8)), mesh("Wedge", "#17804a", (0.5, 0.2, 0.4), (0, 0.05, 0.55))],
        [tube("Tube", 0, 0, 1.5, 0.12, "#1b1d20")], 1.5, "LandGame/projectiles/tracer_bolt", 1500, 0.15, 200)

    # 4 Scorcher: four stubby barrels in a block, cyan plasma.
    g[(2, 4)] = fixed_gun("Scorcher", m(2, 4), roof[2], [
        obj("Block", components=[box("#2b2f33", (0.9, 0.14, 0.9), (0, 0.07, 0)),
                                 box("#ff7a1a", (0.74, 0.5, 0.6), (0, 0.38, -0.1)),
                                 box("#f5d90a", (0.76, 0.06, 0.62), (0, 0.6, -0.1))]),
    ], [(-0.2, 0.28, 0.2, 0.7, 0.16, "#3a3d42"), (0.2, 0.28, 0.2, 0.7, 0.16, "#3a3d42"),
        (-0.2, 0.5, 0.2, 0.7, 0.16, "#3a3d42"), (0.2, 0.5, 0.2, 0.7, 0.16, "#3a3d42")],
        "LandGame/projectiles/plasma_bolt", 1600, 0.15, clip="LandGame/audio/gunfire_loop")

    # 5 Bison Horn: one heavy cannon on an armoured box.
    g[(3, 5)] = fixed_gun("Bison Horn", m(3, 5), roof[3], [
        obj("Armour", components=[box("#4a4f45", (1.2, 0.4, 1.3), (0, 0.2, 0)),
                                  mesh("Wedge", "#3b4037", (1.2, 0.3, 0.5), (0, 0.35, 0.75))]),
    ], [(0, 0.35, 0.6, 1.8, 0.34, "#2a2d2a")], "LandGame/projectiles/heavy_shell", 1400, 0.35,
        clip="LandGame/audio/gun_volley")

    # 6 Thunder Cannon: a wide turret with two heavy barrels.
    g[(3, 6)] = rotating_gun(
        "Thunder Cannon", m(3, 6), roof[3],
        [mesh("Cylinder", "#3b4037", (1.4, 0.25, 1.4), (0, 0.12, 0))],
        [box("#6b705c", (1.1, 0.5, 1.2)), box("#d4a017", (1.12, 0.06, 0.3), (0, 0.2, -0.3))],
        [tube("TubeLeft", -0.28, 0, 1.8, 0.22, "#222522"), tube("TubeRight", 0.28, 0, 1.8, 0.22, "#222522")],
        1.8, "LandGame/projectiles/heavy_shell", 1400, 0.2, 120)

    # 7 Rail Storm: a gatling of six tubes that spins fast, cyan plasma.
    spokes = []
    for i in range(6):
        import math
        a = i * math.pi / 3
        spokes.append(tube(f"Tube{i + 1}", 0.16 * math.cos(a), 0.16 * math.sin(a), 1.7, 0.09, "#1c1e22"))
    g[(3, 7)] = rotating_gun(
        "Rail Storm", m(3, 7), roof[3],
        [mesh("Cylinder", "#2b2f33", (1.2, 0.22, 1.2), (0, 0.11, 0))],
        [box("#1f6fd1", (0.8, 0.5, 1.0)), box("#9bd4ff", (0.82, 0.06, 0.2), (0, 0.15, 0.2), emissive=True)],
        spokes + [obj("Hub", (0, 0, 0.9), [mesh("Cylinder", "#5c6168", (0.42, 0.14, 0.42))], rotation=(90, 0, 0))],
        1.7, "LandGame/projectiles/plasma_bolt", 1600, 0.08, 900)
    return g


# ----------------------------------------------------------------------------------------------
# Vehicles


def health_bar(y, fill):
    return obj("Health", (0, y, 0), [{"type": "HealthProgress"}], [
        obj("HealthCanvas", components=[{"type": "Canvas", "mode": "World", "referenceResolution": [220, 26],
                                         "worldScale": 0.011, "faceCamera": True}], children=[
            obj("HealthBar", components=[{"type": "ProgressBar", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "size": [0, 0], "fillColor": fill, "backgroundColor": "#1b1b1bb0",
                                          "value": 100, "raycastTarget": False}])])])


def wheels(half_width, z_front, z_rear, radius, width=0.3, spin=-700):
    out = []
    for name, x, z in (("FrontLeft", -half_width, z_front), ("FrontRight", half_width, z_front),
                       ("RearLeft", -half_width, z_rear), ("RearRight", half_width, z_rear)):
        out.append(obj(name, (x, radius, z), [{"type": "Spinner", "degreesPerSecond": spin, "axis": [1, 0, 0]}], [
            obj("Tyre", rotation=(0, 0, 90), components=[
                mesh("Cylinder", "#1d1d1f", (2 * radius, width, 2 * radius)),
                mesh("Cylinder", "#9a9ea5", (1.1 * radius, width + 0.02, 1.1 * radius))]),
            obj("Spoke", components=[box("#55585e", (width + 0.04, 1.0 * radius, 0.1))]),
        ]))
    return obj("Wheels", children=out)


def lights(half_width, y, z_front, z_rear, head="#fff6d8", tail="#ff2a1a"):
    return obj("Lights", components=[
        box(head, (0.34, 0.14, 0.06), (-half_width + 0.3, y, z_front), emissive=True),
        box(head, (0.34, 0.14, 0.06), (half_width - 0.3, y, z_front), emissive=True),
        box(tail, (0.34, 0.14, 0.06), (-half_width + 0.3, y, z_rear), emissive=True),
        box(tail, (0.34, 0.14, 0.06), (half_width - 0.3, y, z_rear), emissive=True)])


def rear_guns(barrels, delay=0.4):
    """The enemy's gun pair: barrels facing back, firing at the player's car behind it."""
    kids = []
    for i, (x, y, z) in enumerate(barrels):
        name = f"Barrel{i + 1}"
        path = f"RearGuns/{name}"
        kids.append(obj(name, (x, y, z), [{
            "type": "CenturionGunController", "firePoint": f"{path}/Muzzle", "Projectile": "LandGame/projectiles/enemy_bolt",
            "ProjectileSpeed": 100, "ProjectileDestroyTime": 1.5, "GunBody": path, "Shooter": path}], [
            obj("Tube", (0, 0, 0.45), [mesh("Cylinder", "#1c1c1c", (0.16, 0.9, 0.16))], rotation=(90, 0, 0)),
            obj("Muzzle", (0, 0, 1.0)),
        ], rotation=(0, 180, 0)))
    return obj("RearGuns", components=[
        {"type": "EnemyTowGunsController", "tags": ["playerCar"], "ShootingClip": "LandGame/audio/gun_volley",
         "DelayRate": delay},
        sensor((3, 8, 160), (0, 1, -82)),
    ], children=kids)


def enemy_car(name, model_id, speed, body, size, extra=(), bar_y=2.3, guns=None, fill="#ff5a4f"):
    w, h, length = size
    kids = [obj("Body", components=body)]
    kids += list(extra)
    kids += [
        wheels(w / 2 - 0.02, length / 2 - 0.8, -length / 2 + 0.8, 0.38),
        lights(w / 2, 0.65, length / 2 + 0.02, -length / 2 - 0.02),
        obj("Collision", tag=ENEMY_CAR, components=[trigger((w, h, length), (0, h / 2, 0)),
                                                     {"type": "EnemyCollisionController"}]),
        obj("CenterPoint", (0, h * 0.5, 0), [{"type": "CenterPoint"}]),
        health_bar(bar_y, fill),
    ]
    if guns:
        kids.append(guns)
    return obj(name, tag=ENEMY_CAR, components=[
        {"type": "EnemyModel", "Id": model_id, "Name": name, "InitialSpeed": 100, "RegularSpeed": speed,
         "MaxSpeed": speed * 1.8, "SupermaxSpeed": speed * 3.6},
        {"type": "Rigidbody"},
        {"type": "EnemyCar"},
    ], children=kids)


def enemies():
    e = {}
    e["crimson_sedan"] = enemy_car("Crimson Sedan", 1, 250, [
        box("#7a1010", (2.0, 0.24, 4.2), (0, 0.34, 0)),
        box("#c0392b", (1.96, 0.5, 4.1), (0, 0.7, 0)),
        box("#c0392b", (1.6, 0.5, 2.0), (0, 1.2, -0.3)),
        box("#22313f", (1.62, 0.32, 1.7), (0, 1.22, -0.3)),
        box("#262626", (2.0, 0.2, 0.14), (0, 0.45, 2.1)),
    ], (2.0, 1.5, 4.2))
    e["desert_pickup"] = enemy_car("Desert Pickup", 2, 220, [
        box("#5a4630", (2.1, 0.26, 4.8), (0, 0.36, 0)),
        box("#c8a165", (2.06, 0.6, 1.9), (0, 0.8, 1.3)),
        box("#c8a165", (1.9, 0.6, 1.4), (0, 1.35, 0.9)),
        box("#1f2a33", (1.92, 0.34, 1.2), (0, 1.38, 0.9)),
        box("#a8834f", (2.06, 0.5, 2.6), (0, 0.75, -1.1)),
        box("#3a2f22", (1.8, 0.1, 2.4), (0, 0.96, -1.1)),
        box("#f0e6d2", (2.08, 0.06, 4.82), (0, 0.52, 0)),
    ], (2.1, 1.7, 4.8), guns=rear_guns([(-0.5, 1.2, -1.8), (0.5, 1.2, -1.8)]), bar_y=2.5)
    e["night_van"] = enemy_car("Night Van", 3, 200, [
        box("#1e1230", (2.2, 0.26, 5.0), (0, 0.36, 0)),
        box("#4b2a7b", (2.18, 2.0, 4.3), (0, 1.45, -0.3)),
        mesh("Wedge", "#4b2a7b", (2.18, 1.0, 0.8), (0, 0.95, 2.2)),
        box("#1a2230", (2.0, 0.5, 0.06), (0, 1.9, 1.83)),
        box("#b388ff", (2.2, 0.1, 4.32), (0, 1.0, -0.3), emissive=True),
    ], (2.2, 2.5, 5.0), guns=rear_guns([(-0.6, 2.1, -2.5), (0.6, 2.1, -2.5)], delay=0.5), bar_y=3.1)
    e["lime_buggy"] = enemy_car("Lime Buggy", 4, 320, [
        box("#2e3b12", (1.8, 0.2, 3.6), (0, 0.3, 0)),
        mesh("Wedge", "#8bd42a", (1.7, 0.4, 1.4), (0, 0.55, 1.0)),
        box("#8bd42a", (1.7, 0.4, 1.8), (0, 0.6, -0.7)),
        box("#222222", (0.08, 0.9, 0.08), (-0.75, 1.2, -0.4)),
        box("#222222", (0.08, 0.9, 0.08), (0.75, 1.2, -0.4)),
        box("#222222", (1.58, 0.08, 0.08), (0, 1.63, -0.4)),
        box("#222222", (0.08, 0.08, 1.2), (-0.75, 1.63, -0.95)),
        box("#222222", (0.08, 0.08, 1.2), (0.75, 1.63, -0.95)),
    ], (1.8, 1.4, 3.6), bar_y=2.2)
    return e


def fighting_enemy(name, model_id, speed, body, size, turrets, bar_y):
    w, h, length = size
    kids = [obj("Body", components=body),
            wheels(w / 2 - 0.02, length / 2 - 0.9, -length / 2 + 0.9, 0.48, width=0.4),
            lights(w / 2, 0.8, length / 2 + 0.02, -length / 2 - 0.02, tail="#ff8a00"),
            obj("Collision", tag=FIGHTING_ENEMY_BODY, components=[trigger((w, h, length), (0, h / 2, 0)),
                                                                 {"type": "FightingEnemyCollisionController"}]),
            obj("Catch", components=[{"type": "PlayerCatch", "tags": ["playerCar"]},
                                     sensor((24, 10, 440), (0, 1, -222))]),
            obj("CenterPoint", (0, h * 0.5, 0), [{"type": "CenterPoint"}]),
            health_bar(bar_y, "#ff9f1a")]
    kids += turrets
    return obj(name, tag=FIGHTING_ENEMY, components=[
        {"type": "FightingEnemyModel", "Id": model_id, "Name": name, "InitialSpeed": 100, "RegularSpeed": speed,
         "MaxSpeed": speed * 2, "SupermaxSpeed": speed * 4},
        {"type": "Rigidbody"},
        {"type": "BoxCollider", "size": vec(w * 0.9, h * 0.9, length * 0.9), "center": vec(0, h / 2, 0)},
        {"type": "FightingEnemy"},
    ], children=kids)


def enemy_turret(name, position, rate, projectile, body_color, spin=150, destroy=0.9):
    t = rotating_gun(
        name, None, position,
        [mesh("Cylinder", "#2a2a2a", (0.9, 0.2, 0.9), (0, 0.1, 0))],
        [box(body_color, (0.7, 0.4, 0.9))],
        [tube("TubeLeft", -0.12, 0, 1.3, 0.12, "#151515"), tube("TubeRight", 0.12, 0, 1.3, 0.12, "#151515")],
        1.3, projectile, 650, rate, spin, tags=["playerCar"], reach=540, behind=True, destroy=destroy,
        flash_color="#ffb0a0")
    # The turret paths in rotating_gun are from the gun's root; inside a vehicle they start at it.
    fix_paths(t, name)
    return t


def fix_paths(o, prefix):
    for c in o.get("components", []):
        for k, v in list(c.items()):
            if isinstance(v, str) and v.startswith("Turret"):
                c[k] = f"{prefix}/{v}"
    for ch in o.get("children", []):
        fix_paths(ch, prefix)


def fighting_enemies():
    f = {}
    f["raider_jeep"] = fighting_enemy("Raider Jeep", 1, 250, [
        box("#3d2b1a", (2.2, 0.3, 4.4), (0, 0.5, 0)),
        box("#d35400", (2.16, 0.7, 4.2), (0, 0.95, 0)),
        box("#a04000", (2.0, 0.08, 1.2), (0, 1.34, 1.3)),
        box("#222222", (0.1, 1.0, 0.1), (-0.95, 1.8, -0.2)),
        box("#222222", (0.1, 1.0, 0.1), (0.95, 1.8, -0.2)),
        box("#222222", (2.0, 0.1, 0.1), (0, 2.3, -0.2)),
        box("#f1c40f", (2.18, 0.12, 0.6), (0, 1.0, 2.0)),
    ], (2.2, 1.9, 4.4), [enemy_turret("Gun", (0, 1.3, -1.2), 0.5, "LandGame/projectiles/enemy_bolt", "#7f8c8d")],
        bar_y=3.2)
    f["warlord_truck"] = fighting_enemy("Warlord Truck", 2, 270, [
        box("#1b1b1b", (2.4, 0.4, 6.0), (0, 0.6, 0)),
        box("#5d6d3a", (2.3, 1.2, 2.0), (0, 1.4, 1.8)),
        box("#2c3320", (2.1, 0.4, 0.06), (0, 1.75, 2.82)),
        box("#4a5a2c", (2.4, 0.8, 3.6), (0, 1.2, -1.1)),
        mesh("Wedge", "#3a4422", (2.4, 0.6, 0.8), (0, 0.8, 3.2)),
        box("#b03a2e", (2.42, 0.14, 3.62), (0, 1.55, -1.1)),
    ], (2.4, 2.2, 6.0), [
        enemy_turret("GunLeft", (-0.6, 1.6, -1.4), 0.7, "LandGame/projectiles/enemy_shell", "#556b2f"),
        enemy_turret("GunRight", (0.6, 1.6, -2.4), 0.7, "LandGame/projectiles/enemy_shell", "#556b2f"),
    ], bar_y=3.4)
    return f


# ----------------------------------------------------------------------------------------------
# The missile battery (carried by the missile gift; shown in the demo scene)


def missile_battery():
    rockets = []
    names = []
    for i, (x, y) in enumerate(((-0.45, 0.75), (0.45, 0.75), (-0.45, 0.35), (0.45, 0.35))):
        name = f"Rocket{i + 1}"
        names.append(name)
        rockets.append(obj(name, (x, y, 0.2), [
            {"type": "Rigidbody", "isKinematic": True},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
            {"type": "TracerRocketController", "Speed": 5, "LookSpeed": 2, "TimeTillTrack": 0.5,
             "DistanceTillStopLooking": 10, "TimeTillExpire": 6, "fireParticle": f"{name}/Flame",
             "MissleStartedClip": "LandGame/audio/missile_start", "MissleLaunchedClip": "LandGame/audio/missile_launch"},
        ], [
            obj("Casing", (0, 0, 0.5), [mesh("Cylinder", "#e8e8e8", (0.26, 1.4, 0.26))], rotation=(90, 0, 0)),
            obj("Nose", (0, 0, 1.3), [mesh("Sphere", "#c0392b", (0.26, 0.26, 0.4))]),
            obj("Fins", (0, 0, -0.1), [box("#c0392b", (0.6, 0.04, 0.3)), box("#c0392b", (0.04, 0.6, 0.3))]),
            obj("Flame", (0, 0, -0.3), active=False, rotation=(0, 180, 0), components=[
                {"type": "ParticleSystem", "kind": "Stream", "startColor": "#fff1a8", "endColor": "#ff4b1f00",
                 "lifetime": 0.18, "speed": 9, "startSize": 0.4, "endSize": 0.1, "rate": 80, "spread": 0.12,
                 "loop": True},
                mesh("Sphere", "#ffb347", (0.3, 0.3, 0.5), emissive=True)]),
        ]))
    return obj("Missile Battery", components=[
        {"type": "MissileBatteryController", "rokets": names, "fireRate": 0.5, "EnemyTag": ENEMY_CAR},
        sensor((24, 10, 420), (0, 0, 212)),
    ], children=[
        obj("Rack", components=[box("#34495e", (1.6, 0.12, 1.8), (0, 0.06, 0.4)),
                                box("#2c3e50", (0.1, 0.9, 1.6), (-0.8, 0.5, 0.4)),
                                box("#2c3e50", (0.1, 0.9, 1.6), (0.8, 0.5, 0.4)),
                                box("#f39c12", (1.62, 0.06, 0.1), (0, 0.95, 1.2))]),
    ] + rockets)


# ----------------------------------------------------------------------------------------------


def dump(path, o):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(o, f, indent=1)
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "..", "content"))
    land = os.path.join(content, "LandGame")

    models = {}
    for car in (1, 2, 3):
        folder = os.path.join(land, "players", str(car), "guns")
        for f in sorted(os.listdir(folder)):
            if f.endswith(".json"):
                d = json.load(open(os.path.join(folder, f)))
                model = [c for c in d["components"] if c["type"] == "GunModel"][0]
                models[(car, int(f[:-5]))] = model

    written = 0
    for name, o in projectiles().items():
        dump(os.path.join(land, "projectiles", name + ".json"), o)
        written += 1
    for (car, gun), o in player_guns(models).items():
        dump(os.path.join(land, "players", str(car), "guns", f"{gun}.json"), o)
        written += 1
    for name, o in enemies().items():
        dump(os.path.join(land, "enemies", name + ".json"), o)
        written += 1
    for name, o in fighting_enemies().items():
        dump(os.path.join(land, "fighting Enemies", name + ".json"), o)
        written += 1
    dump(os.path.join(land, "weapons", "MissileBattery.json"), missile_battery())
    written += 1
    print(f"wrote {written} templates under {land}")


if __name__ == "__main__":
    main()
