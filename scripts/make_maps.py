#!/usr/bin/env python3
"""Writes the five level scenes assets/scenes/map1.json to map5.json from the layouts below.

Run it from the repository's top folder after changing a layout and commit its output:
    python3 scripts/make_maps.py

A layout is a flat ground of `size` metres (x by z, centred on the origin; its top is y = 0) with a
wall round it, buildings (solid blocks that stop sight and shots), cover (low crates, cars and
stalls), and the named points of the game: the player's spawn points, the gangsters' free, hiding,
bomb and target points, and the sniper mode's vantage points with their own sets (one per spawn
point, derived from what the spawn point sees). Every point is
checked to stand on the ground, outside every block and every hole (a pond, a drop), so a layout change
cannot bury a spawn or sink it.
"""
import json
import os
import sys

WALL_HEIGHT = 4.0
WALL_THICKNESS = 1.0
CLEARANCE = 0.7  # a point keeps this far from any block (an agent's radius and a little)
# A player spawn point marked ROOF stands on the building under it: the spawn points that look down on
# the map (the maps' view tables) are rooftops, at the roof's edge in their view (from the middle of a
# roof its own edge hides the ground near it). The first spawn point, where every mode but the sniper
# mode starts, stays on the ground so the player can walk the map.
ROOF = "roof"


# Blocks are (name, x, z, width x, depth z, height); points are (x, z) or (x, z, yaw degrees).
LAYOUTS = {
    1: {
        "place": "Middle East: a walled desert compound, three clay houses round a yard, a well",
        "size": (80, 80),
        "ground": "Dirt",
        "buildings": [
            ("HouseWest", -22, 8, 14, 12, 5),
            ("HouseEast", 22, 8, 14, 12, 5),
            ("HouseNorth", 0, 28, 20, 10, 6),
            ("Tower", -28, -24, 6, 6, 9),
            ("Shed", 26, -22, 8, 6, 3.5),
        ],
        "cover": [
            ("Well", 0, 4, 3, 3, 1.2),
            ("CrateA", -8, -12, 2, 2, 1.8),
            ("CrateB", 8, -12, 2, 2, 1.8),
            ("CrateC", -12, 18, 2.5, 1.5, 1.8),
            ("CrateD", 12, 18, 2.5, 1.5, 1.8),
            ("Sandbags", 0, -20, 6, 1, 1.1),
            ("Cart", -16, -6, 3, 1.6, 1.6),
            ("Barrels", 16, -6, 2, 2, 1.6),
            ("LowWallWest", -5, -26, 3, 0.6, 2.0),
            ("LowWallEast", 5, -26, 3, 0.6, 2.0),
        ],
        "player": [(0, -30, 0), (-10, -30, 10), (-26.2, -22.2, 45, ROOF), (-16.2, 8, 90, ROOF), (16.2, 8, -90, ROOF),
                   (-6, 24.2, 180, ROOF), (24.2, -20.2, -45, ROOF), (0, 16, 180), (0, -8, 0)],
        "free": [(-10, 14), (10, 14), (0, 20), (-16, 22), (16, 22), (-6, 34), (6, 34), (-30, 4), (30, 4),
                 (-24, 22), (24, 22), (0, 10)],
        "hide": [(-8, -14.5), (8, -14.5), (-12, 20.5), (12, 20.5), (0, 6.5), (-22, 16), (22, 16)],
        "bomb": [(-22, 0), (22, 0), (0, 22), (26, -17), (-16, 30)],
        "props": [("CeilingFan", -22, 4.5, 8), ("Vane", 0, 7, 28), ("Lamp", 0, 2.5, 4), ("SmashedCrate", 12, 0.5, -4),
                  ("HealthKit", -36, 0.2, -36)],
        "destroy": [(0, -4), (-6, -24), (6, -24)],
        "supplies": (0, -31.5),
        # A ladder up the tower's south wall, 9 m to its roof: a step off near the top is a fall that hurts.
        "ladders": [("LadderTower", -28, -27.4, 9)],
        # An old quarry in the south-east corner, 8 m deep, railed off from the yard but for a gap facing
        # the spawn (striped at its edge, a warning sign beside it): whoever steps through falls to his death.
        # A drop is (name, x, z, width x, depth z, how deep, the z of the gap in its west rail, the gap's width).
        "drops": [("Quarry", 33.5, -34.5, 11, 9, 8, -34, 3)],
    },
    2: {
        "place": "Arab: a long market street between two rows of shops, stalls down its middle, two alleys",
        "size": (60, 110),
        "ground": "Dirt",
        "buildings": [
            ("ShopsWestSouth", -20, -30, 16, 36, 7),
            ("ShopsWestNorth", -20, 28, 16, 40, 7),
            ("ShopsEastSouth", 20, -34, 16, 28, 7),
            ("ShopsEastNorth", 20, 22, 16, 52, 7),
            ("Gate", 0, 50, 10, 3, 8),
        ],
        "cover": [
            ("StallA", -4, -30, 3, 2, 1.8),
            ("StallB", 4, -18, 3, 2, 1.8),
            ("StallC", -4, -6, 3, 2, 1.8),
            ("StallD", 4, 6, 3, 2, 1.8),
            ("StallE", -4, 18, 3, 2, 1.8),
            ("StallF", 4, 30, 3, 2, 1.8),
            ("Cart", 0, 40, 2, 3.5, 1.4),
            ("Crates", -24, 0, 3, 2, 1.2),
            ("Carpets", 24, -12, 3, 2, 1.0),
            ("CrateStackA", -4, -42, 2, 2, 2.0),
            ("CrateStackB", 4, -42, 2, 2, 2.0),
        ],
        "player": [(0, -48, 0), (-6, -48, 10), (6, -48, -10), (-13.3, -26.1, 60, ROOF), (13.3, -30.1, -60, ROOF),
                   (-13.3, 24.1, 120, ROOF), (13.3, 18.1, -120, ROOF), (0, 49.8, 180, ROOF), (0, 0, 0)],
        "free": [(-3, 10), (3, 14), (0, 22), (-5, 26), (5, 34), (0, 36), (-4, 44), (4, 44), (-24, 4), (24, -8),
                 (-26, -4), (26, -16)],
        "hide": [(-4, -4), (4, 8), (-4, 20), (4, 32), (-24, 2.5), (24, -9.5), (0, 42.5)],
        "bomb": [(-24, -2), (24, -14), (0, 46), (-4, -32), (-8, 36)],
        "props": [("CeilingFan", -10, 3.5, -30), ("Vent", 12, 5, 22), ("Lamp", 0, 3, -18), ("Statue", 0, 1, 47),
                  ("SmashedCrate", -24, 0.5, 6)],
        "destroy": [(0, -42), (-5, -44), (5, -44)],
    },
    3: {
        "place": "Civilian Area: four blocks of houses on a cross of streets, parked cars along the kerbs",
        "size": (90, 90),
        "ground": "Concrete",
        "buildings": [
            ("BlockSouthWest", -24, -24, 26, 26, 9),
            ("BlockSouthEast", 24, -24, 26, 26, 12),
            ("BlockNorthWest", -24, 24, 26, 26, 12),
            ("BlockNorthEast", 24, 24, 26, 26, 9),
            ("Kiosk", 0, 0, 3, 3, 3),
        ],
        "cover": [
            ("CarA", -4, -20, 2, 4.5, 1.6),
            ("CarB", 4, -8, 2, 4.5, 1.6),
            ("CarC", -4, 12, 2, 4.5, 1.6),
            ("CarD", 4, 26, 2, 4.5, 1.6),
            ("CarE", -20, 4, 4.5, 2, 1.6),
            ("CarF", 18, -4, 4.5, 2, 1.6),
            ("Bench", -36, -4, 3, 1, 1),
            ("Bins", 36, 4, 2, 2, 1.3),
            ("PhoneBoxA", -4, -36, 1.2, 1.2, 2.2),
            ("PhoneBoxB", 4, -36, 1.2, 1.2, 2.2),
        ],
        # The street life: cars north up the east lane and east along the south lane, held by one crossing's
        # lights; a pond in the south-west corner with a ladder up the block beside it, two barrels by the
        # pond, and a crate that springs up once the player sets foot in the south street.
        "traffic": [
            {"name": "TrafficNorth", "road": "V", "path": [(7.5, -42), (7.5, 42)], "stop": (7.5, -16)},
            {"name": "TrafficEast", "road": "H", "path": [(-42, -7.5), (42, -7.5)], "stop": (-16, -7.5)},
        ],
        # The pond holds 3 m of water: one who stands on its floor has the eyes (1.85 m up) under the
        # surface, and drowns there unless he swims up.
        "water": [("Pond", -40.5, -40.5, 7, 7, -0.4, 3.2)],
        "pits": [("Pond", -40.5, -40.5, 7, 7, 3.4)],
        # A second ladder climbs out of the pond up its east wall.
        "ladders": [("LadderSouthWest", -30, -37.6, 9), ("LadderPond", -37.4, -40.5, 4.4, -3.4)],
        "barrels": [(-40.5, -31), (-40.5, -28.5), (-7.1, -29.9), (7.1, -29.9)],
        # The ambush springs three gunmen of the older line from behind the south cars (a rifleman, a knife
        # man and a sniper further back); a mine lies on the way of each of the first two, a barrel beside each.
        "ambush": {"at": (0, -38), "size": (12, 6),
                   "gangsters": [("Enemies/GangsterQAK47", -6, -27, 180), ("Enemies/GangsterKnifeQ", 6, -27, 180),
                                 ("Enemies/GangsterSniperQ", 0, -24, 180)]},
        "mines": [(-6, -29.5), (6, -29.5)],
        "player": [(0, -40, 0), (-6, -40, 15), (-12.3, -12.3, 45, ROOF), (-40, 0, 90), (12.3, -12.3, -45, ROOF),
                   (-12.3, 12.3, 135, ROOF), (12.3, 12.3, -135, ROOF), (0, 0, 0, ROOF)],
        "free": [(-5, 16), (5, 20), (0, 30), (-5, 36), (5, 38), (-16, 6), (16, -6), (-30, -4), (30, 4), (-38, 4),
                 (38, -4), (0, 8)],
        "hide": [(-4, 9), (4, 23), (-20, 6.5), (18, -6.5), (4, -11), (-36, -6), (36, 6.5)],
        "bomb": [(-10, -10), (10, 10), (-10, 10), (10, -10), (8, 38)],
        "props": [("WaterSurface", -40.5, -0.4, -40.5), ("Vane", -24, 13, 24), ("Vent", 24, 10, -24),
                  ("Swallow", 40, 8, 40), ("SmashedCrate", 36, 0.5, -4), ("HealthKit", 38, 0.2, 38)],
        "destroy": [(0, -36), (-4, -34), (4, -34)],
    },
    4: {
        "place": "Square Town: a ring of tall houses round a wide paved square with a fountain and market stands",
        "size": (100, 100),
        "ground": "Concrete",
        "buildings": [
            ("RowSouthWest", -30, -40, 32, 12, 10),
            ("RowSouthEast", 30, -40, 32, 12, 10),
            ("RowNorthWest", -30, 40, 32, 12, 10),
            ("RowNorthEast", 30, 40, 32, 12, 10),
            ("RowWest", -40, 0, 12, 40, 12),
            ("RowEast", 40, 0, 12, 40, 12),
            ("Fountain", 0, 0, 8, 8, 1.6),
            ("ClockTower", 0, 44, 6, 6, 18),
        ],
        "cover": [
            ("StandA", -14, -14, 4, 2, 1.8),
            ("StandB", 14, -14, 4, 2, 1.8),
            ("StandC", -14, 14, 4, 2, 1.8),
            ("StandD", 14, 14, 4, 2, 1.8),
            ("Planter", -22, 0, 2, 6, 1),
            ("Statue", 22, 0, 2, 2, 2.5),
            ("Bus", 16, -30, 10, 2.5, 3),
            ("KioskA", -5, -40, 2, 2, 2.4),
            ("KioskB", 5, -40, 2, 2, 2.4),
        ],
        "player": [(0, -44, 0), (-8, -46, 10), (-27.2, -35.2, 30, ROOF), (27.2, -35.2, -30, ROOF),
                   (-35.2, 0, 90, ROOF), (35.2, 0, -90, ROOF), (0, 42.2, 180, ROOF), (8, -20, 0),
                   (-27.2, 35.2, 150, ROOF)],
        "free": [(-6, 18), (6, 18), (0, 26), (-18, 24), (18, 24), (-28, 12), (28, 12), (-10, 8), (10, 8),
                 (-28, -12), (28, -12), (0, 36)],
        "hide": [(-14, 16.5), (14, 16.5), (-14, -16.5), (14, -16.5), (-24, 0), (24, 0), (0, 5.5)],
        "bomb": [(-30, -30), (30, -30), (-30, 30), (30, 30), (0, 24)],
        "props": [("DisplayGun", 22, 3, 0), ("Windmill", 0, 19, 44), ("Statue", -14, 2, -12), ("Lamp", 0, 3, -40),
                  ("Swallow", -44, 8, -44)],
        "destroy": [(0, -40), (-6, -38), (6, -38)],
    },
    5: {
        "place": "a harbour yard: rows of stacked containers, a warehouse and a crane base",
        "size": (60, 60),
        "ground": "Metal",
        "buildings": [
            ("Warehouse", 0, 20, 24, 12, 8),
            ("ContainersWest", -20, -2, 6, 18, 5.2),
            ("ContainersEast", 20, -2, 6, 18, 5.2),
            ("CraneBase", 0, -6, 4, 4, 6),
        ],
        "cover": [
            ("ContainerLowA", -8, 6, 6, 2.4, 2.6),
            ("ContainerLowB", 8, 6, 6, 2.4, 2.6),
            ("PalletA", -10, -14, 2, 2, 1.8),
            ("PalletB", 10, -14, 2, 2, 1.8),
            ("Forklift", -2, 10, 2, 3, 1.8),
            ("Drums", 14, 12, 2, 2, 1.2),
            ("CrateStackA", -4, -20, 2, 2, 2.2),
            ("CrateStackB", 4, -20, 2, 2, 2.2),
        ],
        # Behind the spawn: a lift in the south-west corner (from 4 m down to the ground and back) and a pallet
        # platform sliding diagonally in the south-east corner.
        "lifts": [("Lift", -26, -26, 4.0, 0.15)],
        "platforms": [("Pallet", 24, -24, -27, -21)],
        "player": [(0, -24, 0)],
        "free": [(-8, 10), (8, 10), (0, 2), (-14, 12), (14, 9), (-26, 10), (26, 10), (-12, -4), (12, -4),
                 (-18, 24), (18, 24), (0, 12.5)],
        "hide": [(-8, 8), (8, 8), (-10, -16), (10, -16), (-2, 12.5), (14, 14)],
        "bomb": [(-26, -20), (26, -20), (-14, 26), (14, 26), (-26, 12)],
        "props": [("CeilingFan", 0, 7.5, 20), ("Vent", -20, 6, -2), ("SmashedCrate", 10, 0.5, -16),
                  ("HealthKit", 26, 0.2, 26)],
        "destroy": [(0, -20), (-4, -22), (4, -22)],
    },
}


# What the window draws: each block is the box mesh in a material of its kind. The look is a child of the
# block, scaled to its size, so the block's own collider stays as the game plays it.
BUILDING_LOOK = {1: "Clay", 2: "Sandstone", 3: "Brick", 4: "Plaster", 5: "Container"}


def look(w, h, d, material):
    return {"name": "Look", "scale": [w, h, d], "components": [
        {"type": "MeshHolder", "fields": {"mesh": {"resource": "Meshes/Box"}}},
        {"type": "Renderer", "fields": {"materials": [{"resource": "Materials/" + material}]}}]}


def block(name, x, z, w, d, h, tag="Untagged", material="Wall"):
    o = {"name": name, "position": [x, h / 2, z],
         "components": [{"type": "BoxCollider", "fields": {"size": [w, h, d]}}],
         "children": [look(w, h, d, material)]}
    if tag != "Untagged":
        o["tag"] = tag
    return o


def point(name, p, y=0.0):
    o = {"name": name, "position": [p[0], y, p[1]]}
    if len(p) > 2 and isinstance(p[2], (int, float)) and p[2]:
        o["rotation"] = [0, p[2], 0]
    return o


def point_set(name, points, y=0.0):
    """A set is its own object (the first point, at height y) with the rest below it."""
    top = point(name, points[0], y)
    # Children are placed in the set's own space: their local position is the offset from the first.
    x0, z0 = points[0][0], points[0][1]
    top["children"] = [point("%s%d" % (name, i), (p[0] - x0, p[1] - z0) + tuple(p[2:])) for i, p in
                       enumerate(points[1:], 1)]
    if not top["children"]:
        del top["children"]
    return top


def roof_height(layout, p):
    """The top of the building a point stands on, kept CLEARANCE from its edges; None when there is none."""
    for b in layout["buildings"]:
        if abs(p[0] - b[1]) < b[3] / 2 - CLEARANCE and abs(p[1] - b[2]) < b[4] / 2 - CLEARANCE:
            return b[5]
    return None


EYE_HEIGHT = 1.6  # the player's eye above what it stands on
SEEN_HEIGHT = 1.5  # a standing gangster's head: what a vantage point must see of it
SIGHT_CLEARANCE = 0.3  # metres a 3D sight line keeps from the blocks it passes


def sees(layout, at, p, cover=True):
    """Whether the player's eye at spawn point `at` (on its roof when it is one) sees a standing gangster's
    head at ground point p, past every building (its own roof's edge too) and, with `cover`, every cover."""
    base = roof_height(layout, at) if ROOF in at[2:] else 0.0
    a = (at[0], base + EYE_HEIGHT, at[1])
    b = (p[0], SEEN_HEIGHT, p[1])
    for bl in layout["buildings"] + (layout["cover"] if cover else []):
        m = SIGHT_CLEARANCE
        box = ((bl[1] - bl[3] / 2 - m, bl[1] + bl[3] / 2 + m), (-1.0, bl[5] + m), (bl[2] - bl[4] / 2 - m, bl[2] + bl[4] / 2 + m))
        t0, t1 = 0.0, 1.0
        for k in range(3):
            d = b[k] - a[k]
            lo, hi = box[k]
            if abs(d) < 1e-9:
                if a[k] < lo or a[k] > hi:
                    t0, t1 = 1.0, 0.0
                continue
            u, v = (lo - a[k]) / d, (hi - a[k]) / d
            t0, t1 = max(t0, min(u, v)), min(t1, max(u, v))
        if t0 <= t1:
            return False
    return True


def building_under(layout, p):
    for b in layout["buildings"]:
        if abs(p[0] - b[1]) < b[3] / 2 - CLEARANCE and abs(p[1] - b[2]) < b[4] / 2 - CLEARANCE:
            return b
    return None


def vantages(layout):
    """The sniper mode's vantage point k for every spawn point k: the sets of gangster points it looks at.

    Ground points are the map's free points that the spawn point sees, nearest first (filled up with the
    nearest hidden ones to six); top points are the next seen free points (or target points); cover
    points are the three hiding places nearest the ground points over whose cover the spawn point sees
    (or seen free points); the medical kit lies beside the spawn.
    """
    out = []
    for at in layout["player"]:
        own = building_under(layout, at) if ROOF in at[2:] else None
        # Sight is taken in three dimensions, from the eye down to a gangster's head: a roof's own edge
        # hides the ground close below it.
        dist = lambda p: (p[0] - at[0]) ** 2 + (p[1] - at[1]) ** 2
        # Seen over the cover too: the gangsters that stand still (top points) stand where it sees them.
        in_sight = sorted([p for p in layout["free"] if sees(layout, at, p)], key=dist)
        seen = in_sight + sorted([p for p in layout["free"] if p not in in_sight and sees(layout, at, p, cover=False)],
                                 key=dist)
        hidden = sorted([p for p in layout["free"] if p not in seen], key=dist)
        # Failing those, open ground the spawn point sees, a few metres out: a gangster that walks only
        # where it cannot be seen would outlast the level's time.
        ring = [(at[0] + r * dx, at[1] + r * dz) for r in (8, 12, 16)
                for dx, dz in ((0, 1), (1, 0), (-1, 0), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))]
        ring = [p for p in ring if not check_points(layout, [("top", [p])]) and sees(layout, at, p)]
        free = (in_sight + ring + seen + hidden)[:6]
        ring = [p for p in ring if p not in free]
        rest = [p for p in seen if p not in free and sees(layout, at, p)]
        extra = sorted([p for p in layout["bomb"] + layout["destroy"] if sees(layout, at, p)], key=dist)
        top = (rest + extra + ring)[:2]
        cx = sum(p[0] for p in free) / len(free)
        cz = sum(p[1] for p in free) / len(free)
        # A gangster waits at its cover point until a fighting place comes free, which in the first
        # wave of a level may be never: the vantage point sees over the cover it uses.
        near_centre = lambda p: (p[0] - cx) ** 2 + (p[1] - cz) ** 2
        hide = sorted([p for p in layout["hide"] if sees(layout, at, p)], key=near_centre)
        clear = [p for p in seen if p not in free + top and sees(layout, at, p)]
        in_view = [p for p in free if sees(layout, at, p)]
        hide = (hide + sorted(clear, key=near_centre) + in_view + [p for p in ring if p not in top] + top)[:3]
        medical = None
        for dx, dz in ((2, 0), (-2, 0), (0, 2), (0, -2), (1.5, 1.5), (-1.5, -1.5), (3, 0), (-3, 0)):
            m = (at[0] + dx, at[1] + dz) + ((ROOF,) if own else ())
            if not check_points(layout, [("medical", [m])]):
                medical = m
                break
        out.append({"at": at, "free": free, "top": top, "hide": hide, "medical": medical or at})
    return out


def check(n, layout):
    sx, sz = layout["size"]
    blocks = layout["buildings"] + layout["cover"]
    named = [("player", layout["player"]), ("free", layout["free"]), ("hide", layout["hide"]),
             ("bomb", layout["bomb"]), ("destroy", layout["destroy"])]
    for k, s in enumerate(vantages(layout)):
        named += [("Pos%d free" % k, s["free"]), ("Pos%d top" % k, s["top"]),
                  ("Pos%d hide" % k, s["hide"]), ("Pos%d medical" % k, [s["medical"]])]
    faults = []
    for k, s in enumerate(vantages(layout)):
        if len(s["free"]) < 5 or not s["top"] or not s["hide"]:
            faults.append("map%d: Pos%d needs five ground points, a top point and a cover point it sees" % (n, k))
    if len(layout["free"]) < 5:
        faults.append("map%d: a wave of five needs five free points" % n)
    if len(layout["bomb"]) < 5:
        faults.append("map%d: five hostages or five bombs need five bomb points" % n)
    return faults + ["map%d: %s" % (n, f) for f in check_points(layout, named)]


def check_points(layout, named):
    sx, sz = layout["size"]
    blocks = layout["buildings"] + layout["cover"]
    faults = []
    for label, points in named:
        for p in points:
            x, z = p[0], p[1]
            if ROOF in p[2:]:
                if roof_height(layout, p) is None:
                    faults.append("%s point %s is on no building" % (label, p[:2]))
                continue
            if abs(x) > sx / 2 - WALL_THICKNESS - CLEARANCE or abs(z) > sz / 2 - WALL_THICKNESS - CLEARANCE:
                faults.append("%s point %s is outside the ground" % (label, p[:2]))
            for b in blocks:
                if abs(x - b[1]) < b[3] / 2 + CLEARANCE and abs(z - b[2]) < b[4] / 2 + CLEARANCE:
                    faults.append("%s point %s is inside %s" % (label, p[:2], b[0]))
            for h in holes(layout):
                if abs(x - h[1]) < h[3] / 2 + CLEARANCE and abs(z - h[2]) < h[4] / 2 + CLEARANCE:
                    faults.append("%s point %s is in %s" % (label, p[:2], h[0]))
    return faults


def holes(layout):
    """The holes in a layout's ground: its pits (ponds) and its drops, each (name, x, z, width, depth z,
    how deep, the floor's material)."""
    return [p + (layout["ground"],) for p in layout.get("pits", [])] + \
        [d[:6] + ("Rock",) for d in layout.get("drops", [])]


SEAM_OVERLAP = 0.5  # metres one piece of the ground reaches over the next


def ground(layout):
    """The ground: one slab, or, round a layout's holes (a pond deep enough to swim in, a drop), the slab cut
    into the strips beside each hole and a floor at the hole's depth. Every strip is as thick as the deepest
    hole, so no body in a hole walks under the ground beside it."""
    sx, sz = layout["size"]
    pits = holes(layout)
    tag = layout["ground"]
    if not pits:
        return [{"name": "Ground", "tag": tag, "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [sx, 1, sz]}}],
                 "children": [look(sx, 1, sz, tag)]}]
    thick = max(p[5] for p in pits) + 1
    # Rows of cells between the holes' edges: every cell that is not a hole is ground. A row's ground is
    # one piece between holes, and reaches SEAM_OVERLAP into the row beside it where that row is ground all
    # along it: two pieces that only meet leave a seam a body standing on it sinks through.
    xs = sorted({-sx / 2, sx / 2} | {p[1] + k * p[3] / 2 for p in pits for k in (-1, 1)})
    zs = sorted({-sz / 2, sz / 2} | {p[2] + k * p[4] / 2 for p in pits for k in (-1, 1)})
    def in_hole(cx, cz):
        return any(abs(cx - p[1]) < p[3] / 2 and abs(cz - p[2]) < p[4] / 2 for p in pits)

    solid = [[not in_hole((xs[i] + xs[i + 1]) / 2, (zs[j] + zs[j + 1]) / 2) for j in range(len(zs) - 1)]
             for i in range(len(xs) - 1)]
    pieces = []
    for j in range(len(zs) - 1):
        i = 0
        while i < len(xs) - 1:
            if not solid[i][j]:
                i += 1
                continue
            first = i
            while i < len(xs) - 1 and solid[i][j]:
                i += 1
            run = range(first, i)
            z0 = zs[j] - (SEAM_OVERLAP if j > 0 and all(solid[k][j - 1] for k in run) else 0)
            z1 = zs[j + 1] + (SEAM_OVERLAP if j + 2 < len(zs) and all(solid[k][j + 1] for k in run) else 0)
            x0, x1 = xs[first], xs[i]
            w, d = x1 - x0, z1 - z0
            pieces.append({"name": "Ground%d" % len(pieces), "tag": tag,
                           "position": [(x0 + x1) / 2, -thick / 2, (z0 + z1) / 2],
                           "components": [{"type": "BoxCollider", "fields": {"size": [w, thick, d]}}],
                           "children": [look(w, thick, d, tag)]})
    for name, x, z, w, d, depth, floor in pits:
        pieces.append({"name": name + "Floor", "tag": tag, "position": [x, -depth - 0.5, z],
                       "components": [{"type": "BoxCollider", "fields": {"size": [w, 1, d]}}],
                       "children": [look(w, 1, d, floor)]})
    return pieces


RAIL_HEIGHT = 1.1  # well above what a walking body steps up
DEATH_BELOW = 1.5  # a drop's death volume starts this far under its rim: a fall, not a stumble at the edge


def drop_rails(layout):
    """The rails round each drop, on the sides away from the map's wall, standing just outside the rim,
    with the drop's gap left open in its west rail: solid blocks, posts and two bars to see."""
    sx, sz = layout["size"]
    inner = (sx / 2 - WALL_THICKNESS, sz / 2 - WALL_THICKNESS)
    out = []
    for name, x, z, w, d, depth, gap_z, gap_w in layout.get("drops", []):
        x0, x1, z0, z1 = x - w / 2, x + w / 2, z - d / 2, z + d / 2
        o = 0.1  # the rail's offset out from the rim
        runs = []
        if x0 > -inner[0]:  # west: two runs either side of the gap
            runs += [("West", x0 - o, max(z0, -inner[1]), x0 - o, gap_z - gap_w / 2),
                     ("WestNorth", x0 - o, gap_z + gap_w / 2, x0 - o, min(z1 + o, inner[1]))]
        if z1 < inner[1]:
            runs.append(("North", x0 - o, z1 + o, min(x1, inner[0]), z1 + o))
        if x1 < inner[0]:
            runs.append(("East", x1 + o, max(z0, -inner[1]), x1 + o, z1 + o))
        if z0 > -inner[1]:
            runs.append(("South", x0 - o, z0 - o, x1 + o, z0 - o))
        out += [rail(name + "Rail" + side, *run) for side, *run in runs]
        # The sign beside the gap, facing the way in: a post and a yellow board with a red band.
        sign = {"name": name + "Sign", "position": [x0 - 0.9, 0.7, gap_z - gap_w / 2 - 0.5],
                "components": [{"type": "BoxCollider", "fields": {"size": [0.12, 1.4, 0.12]}}],
                "children": [look(0.12, 1.4, 0.12, "Steel"),
                             dict(look(0.05, 0.8, 1.1, "Hazard"), position=[-0.09, 1.05, 0]),
                             dict(look(0.07, 0.22, 1.1, "Barrel"), position=[-0.09, 1.05, 0])]}
        out.append(sign)
    return out


def rail(name, x0, z0, x1, z1):
    """A straight rail along x or along z from (x0, z0) to (x1, z1): one solid block RAIL_HEIGHT high,
    drawn as posts every 1.5 m and two bars."""
    along_x = abs(x1 - x0) > abs(z1 - z0)
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    t = 0.1
    size = [length, RAIL_HEIGHT, t] if along_x else [t, RAIL_HEIGHT, length]
    o = {"name": name, "position": [cx, RAIL_HEIGHT / 2, cz],
         "components": [{"type": "BoxCollider", "fields": {"size": size}}], "children": []}
    for y, h in ((RAIL_HEIGHT / 2 - 0.05, 0.1), (0, 0.06)):  # the top bar and the middle one
        bar = look(size[0], h, size[2], "Hazard")
        bar["position"] = [0, y, 0]
        o["children"].append(bar)
    posts = max(2, int(length / 1.5) + 1)
    for k in range(posts):
        at = -length / 2 + 0.05 + k * (length - 0.1) / (posts - 1)
        post = look(0.08, RAIL_HEIGHT, 0.08, "Steel")
        post["position"] = [at, 0, 0] if along_x else [0, 0, at]
        o["children"].append(post)
    return o


def drop_objects(layout):
    """What a drop holds beside its rails: the death volume below the rim and the striped edge of its gap."""
    out = []
    for name, x, z, w, d, depth, gap_z, gap_w in layout.get("drops", []):
        h = depth - DEATH_BELOW
        # A little inside the rim, so one walking along the edge outside it never grazes it.
        out.append(trigger(name + "Death", x, -depth + h / 2, z, w - 0.2, h, d - 0.2,
                           [{"type": "InstantDeathCollider"}]))
        # The gap's edge: yellow and dark stripes on the ground along the rim, no collider.
        stripes = 6
        for k in range(stripes):
            sz = gap_z - gap_w / 2 + (k + 0.5) * gap_w / stripes
            stripe = look(0.6, 0.02, gap_w / stripes, "Hazard" if k % 2 == 0 else "Bomb")
            stripe.update(name="%sEdge%d" % (name, k), position=[x - w / 2 - 0.3, 0.01, sz])
            out.append(stripe)
    return out


def scene(n, layout):
    sx, sz = layout["size"]
    t = WALL_THICKNESS
    geometry = ground(layout) + [
        block("WallSouth", 0, -sz / 2 + t / 2, sx, t, WALL_HEIGHT),
        block("WallNorth", 0, sz / 2 - t / 2, sx, t, WALL_HEIGHT),
        block("WallWest", -sx / 2 + t / 2, 0, t, sz, WALL_HEIGHT),
        block("WallEast", sx / 2 - t / 2, 0, t, sz, WALL_HEIGHT),
    ]
    geometry += [block(*b, material=BUILDING_LOOK[n]) for b in layout["buildings"]]
    geometry += [block(*b, tag="Wood", material="Wood") for b in layout["cover"]]
    geometry += drop_rails(layout)
    level = {
        "name": "Level",
        "components": [
            # 0.4 m cells keep the mesh build of a whole map within a level load's few milliseconds; agents
            # keep 0.5 m (two cells) off walls.
            {"type": "NavMeshSurface", "fields": {"cellSize": 0.4, "cellHeight": 0.2, "agentRadius": 0.5,
                                                  "maxAgents": 128}}
        ],
        "children": geometry,
    }
    sniper = []
    for k, s in enumerate(vantages(layout)):
        # A vantage point on a building stands on its roof, where its spawn point is.
        y = roof_height(layout, s["at"]) if ROOF in s["at"][2:] else 0.0
        pos = point("Pos%d" % k, s["at"][:2], y)
        # The sets hang below the vantage point but keep their own places on the map's ground (the
        # kit lies beside the player, on the roof when the player is up there).
        pos["children"] = [point_set(name, [(p[0] - s["at"][0], p[1] - s["at"][1]) for p in pts], -y)
                           for name, pts in (("FreePoint", s["free"]), ("TopPoint", s["top"]),
                                             ("HidePoint", s["hide"]))]
        pos["children"].append(point("Medical", (s["medical"][0] - s["at"][0], s["medical"][1] - s["at"][1])))
        sniper.append(pos)
    gangster_points = {
        "name": "GenerateGangstersPoints",
        "tag": "GenerateGangstersPoints",
        "children": [{
            "name": "Map%d" % n,
            "children": [point_set("FreePoint", layout["free"]), point_set("HidePoint", layout["hide"]),
                         point_set("BombBreak", layout["bomb"]), point_set("DestroyObjPos", layout["destroy"])]
            + sniper,
        }],
    }
    player_points = {
        "name": "PlayerPosition",
        "tag": "PlayerPosition",
        "children": [{"name": "Map%d" % n,
                      "children": [point("PlayerPos%d" % k, p, (roof_height(layout, p) if ROOF in p[2:] else 0) + 0.05)
                                   for k, p in enumerate(layout["player"])]}],
    }
    first = layout["player"][0]
    rigs = {
        # The player's rig: the arm-model path, or the first-person path when that placeholder is the
        # active one. Both stand on the first spawn point; level start moves the player to its own.
        "name": "PlayerRigs",
        "children": [
            dict(point("ArmPlayer", first, 0.05), components=[
                {"type": "TemplateOnStart", "fields": {"template": {"template": "Player/ArmPlayer"}}}]),
            dict(point("FPSPlayer", first, 1.0), active=False, components=[
                {"type": "TemplateOnStart", "fields": {"template": {"template": "FPS/FPSPlayer"}}}]),
        ],
    }
    objects = [
        {"name": "LoadGame", "components": [{"type": "LoadGame", "fields": {"game": {"template": "GamePlay"}}}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "fields": {"type": 0, "intensity": 1.0}}]},
        level, gangster_points, player_points, rigs,
    ]
    world = world_objects(layout)
    if world:
        objects.append(world)
    return {"objects": objects}


LIGHT_ROAD = {"V": 0, "H": 1}
CAR_TEMPLATES = [{"template": "Traffic/CarSedan"}, {"template": "Traffic/CarTaxi"}]


# Trigger volumes sit on the first-person player's layer: the player's shots and the scripted player's
# sight pass through it, and the player's body still touches them.
TRIGGER_LAYER = 11


# Platforms and lifts sit on the layer the first-person body rides.
PLATFORM_LAYER = 15
# Cars drive on layer 8, which no shot of the player's hits and the first-person body and the enemies pass
# through: the traffic takes no part in the fight. Their crossing zones stay on the default layer to meet them.
ROAD_LAYER = 0


def trigger(name, x, y, z, w, h, d, components, tag="Untagged", layer=TRIGGER_LAYER):
    o = {"name": name, "layer": layer, "position": [x, y, z],
         "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [w, h, d]}}] + components}
    if tag != "Untagged":
        o["tag"] = tag
    return o


def world_objects(layout):
    """The street life and hazards of a layout: traffic pools and their crossing, water, ladders, explosive
    barrels, lifts and platforms, drops, and an ambush. None when the layout has none of them."""
    children = []
    traffic = layout.get("traffic", [])
    for t in traffic:
        children.append({
            "name": t["name"],
            "components": [{"type": "SpawnPool", "fields": {
                "CarList": CAR_TEMPLATES, "minMoveSpeed": 5, "maxMoveSpeed": 9, "minSpawnTimeOut": 6,
                "maxSpawnTimeOut": 12}}],
            "children": [point("%sPoint%d" % (t["name"], k), p, 0.7) for k, p in enumerate(t["path"])],
        })
    if traffic:
        children.append({
            "name": "Crossing",
            "components": [{"type": "RoadController"}],
            # Low zones: a car's body reaches into them, shots across the street pass over them.
            "children": [trigger("Stop" + t["name"], t["stop"][0], 0.3, t["stop"][1], 4, 0.6, 4,
                                 [{"type": "RoadCheck", "fields": {"RoadType": LIGHT_ROAD[t["road"]]}}],
                                 layer=ROAD_LAYER)
                         for t in traffic],
        })
    for name, x, z, w, d, top, *deep in layout.get("water", []):
        # The volume reaches from a little under the pit's floor up to the surface.
        depth = deep[0] if deep else 2.0
        water = trigger(name, x, top - depth / 2, z, w, depth, d, [
            {"type": "WaterZone", "fields": {"SunlightObj": {"ref": "Sun"}}}], tag="Water")
        water["children"] = [look(w, depth, d, "Water")]
        children.append(water)
    for name, x, z, h, *bottom in layout.get("ladders", []):
        # A ladder starts on the ground, or at the bottom it names (down a pit's wall).
        y0 = bottom[0] if bottom else 0.0
        along_x = bool(bottom)  # a pit's ladder stands against an east or west wall
        w, d = (0.8, 1.2) if along_x else (1.2, 0.8)
        ladder = trigger(name, x, y0 + h / 2, z, w, h, d, [{"type": "Ladder"}])
        ladder["children"] = [look(0.15, h, 0.6, "Wood") if along_x else look(0.6, h, 0.15, "Wood")]
        children.append(ladder)
        if bottom:
            children += ledge(name, x, y0 + h, z)
    for k, (x, z) in enumerate(layout.get("barrels", [])):
        name = "Barrel%d" % k
        children.append({"name": name, "tag": "Metal", "position": [x, 0.6, z],
                         "components": [{"type": "BoxCollider", "fields": {"size": [0.8, 1.2, 0.8]}},
                                        explosion_sound(),
                                        {"type": "ExplosiveObject",
                                         "fields": {"explosionEffect": {"ref": "World/%s/Blast" % name}}}],
                         "children": [look(0.8, 1.2, 0.8, "Barrel"), blast_effect()]})
    for name, x, z, top, bottom in layout.get("lifts", []):
        children.append({"name": name, "layer": PLATFORM_LAYER, "position": [x, top, z], "components": [
            {"type": "BoxCollider", "fields": {"size": [3, 0.3, 3]}},
            {"type": "MovingElevator", "fields": {"pointB": {"ref": "World/%sBottom" % name}, "speed": 0.03}}],
            # Under the lift's floor: whoever it comes down on is crushed.
            "children": [look(3, 0.3, 3, "Steel"), {"name": "Crush", "layer": TRIGGER_LAYER, "position": [0, -0.35, 0], "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.8, 0.4, 2.8]}},
                {"type": "ElevatorCrushCollider", "fields": {"squishSnd": {"resource": "Sounds/die1"}}}]}]})
        children.append(point(name + "Bottom", (x, z), bottom))
    for name, x, z, za, zb in layout.get("platforms", []):
        children.append({"name": name, "layer": PLATFORM_LAYER, "position": [x, 0.2, z], "components": [
            {"type": "BoxCollider", "fields": {"size": [2.5, 0.4, 2.5]}},
            {"type": "MovingPlatform", "fields": {"pointA": {"ref": "World/%sA" % name},
                                                  "pointB": {"ref": "World/%sB" % name}, "speed": 0.02}}],
            "children": [look(2.5, 0.4, 2.5, "Wood")]})
        children += [point(name + "A", (x, za)), point(name + "B", (x, zb))]
    children += drop_objects(layout)
    children += ambush_objects(layout)
    children += mines(layout)
    children += small_objects(layout)
    return {"name": "World", "children": children} if children else None


def ledge(name, x, top, z):
    """The rim at the top of a pit's ladder: a ledge pull that helps the climber over it, switched on by
    an activator the climber passes on the way up (the pull stays off for anyone walking past the rim)."""
    pull = trigger(name + "Ledge", x + 0.6, top - 0.4, z, 1.0, 0.8, 1.2, [{"type": "EdgeClimbTrigger"}])
    pull["components"][0]["enabled"] = False
    activator = trigger(name + "LedgeOn", x, top - 1.6, z, 0.8, 0.6, 1.2, [
        {"type": "EdgeClimbTriggerActivate", "fields": {"triggerToActivate": {"ref": "World/" + name + "Ledge"}}}])
    return [pull, activator]


def ambush_objects(layout):
    """A trip wire across a street and the gunmen it springs: they wait, inactive, until the player walks
    into it, then come in at their points (the older gangster line, which no mode spawns)."""
    ambush = layout.get("ambush")
    if not ambush:
        return []
    at, size = ambush["at"], ambush["size"]
    templates = [{"template": g[0]} for g in ambush["gangsters"]]
    gunmen = {"name": "AmbushGunmen", "active": False,
              "components": [{"type": "GangsterQSpawn", "fields": {"gangsters": templates}}],
              "children": [point("At%d" % k, (g[1], g[2], g[3])) for k, g in enumerate(ambush["gangsters"])]}
    # Shots pass over the wire; the player walks into it.
    wire = trigger("Ambush", at[0], 0.25, at[1], size[0], 0.5, size[1], [
        {"type": "MonsterTrigger", "fields": {"npcsToTrigger": [{"ref": "World/AmbushGunmen"}]}}])
    return [wire, gunmen]


def explosion_sound():
    """The sound source an explosive plays its blast on (it removes itself once the sound is over)."""
    return {"type": "AudioSource", "fields": {"playOnCreate": False, "clip": {"resource": "Sounds/zExplosion"}}}


def blast_effect():
    """What an explosive shows where it goes off: a ball of fire and a faster, shorter shockwave of dust
    (its explosionEffect; the explosive places and plays each child)."""
    def burst(name, colour, speed, size, life, gravity):
        return {"name": name, "components": [{"type": "ParticleSystem", "fields": {
            "duration": 0.15, "loop": False, "startLifetime": life, "startSpeed": speed, "startSize": size,
            "startColor": colour, "gravityModifier": gravity, "emissionRate": 400, "maxParticles": 60,
            "coneAngle": 90, "playOnCreate": False}}]}
    return {"name": "Blast", "children": [burst("Fire", "#ff9a30", 4, 0.8, 0.9, -0.2),
                                          burst("Shockwave", "#b8ae98", 9, 0.35, 0.45, 0)]}


MINE_DAMAGE = 120  # enough to set a barrel off (100 hit points); a player who steps on one lives


def mines(layout):
    """Ground mines: a small solid disc that the blast's line of sight meets, and a trigger sphere above it
    that the player, an enemy or a rolling body sets off."""
    out = []
    for k, (x, z) in enumerate(layout.get("mines", [])):
        out.append({"name": "Mine%d" % k, "tag": "Metal", "position": [x, 0.3, z], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.4, 0.1, 0.4]}},
            {"type": "AudioSource", "fields": {"playOnCreate": False}},
            {"type": "MineExplosion", "fields": {"explosionDamage": MINE_DAMAGE, "beepFx": {"resource": "Sounds/warning"},
                                                 "explosionFX": {"resource": "Sounds/zExplosion"},
                                                 "explosionEffect": {"ref": "World/Mine%d/Blast" % k}}}],
            # The trip sphere stays on the default layer, where the enemies' bodies meet it.
            "children": [look(0.4, 0.1, 0.4, "Bomb"), blast_effect(), {"name": "Trip", "components": [
                {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.0}},
                {"type": "MineExplosion", "fields": {"isRadiusCollider": True}}]}]})
    return out


def small_objects(layout):
    """The small moving things of a map: fans and windmills, a weather vane, a swallow that darts off with
    a ricochet, a lamp held at its hook, a smashed crate whose dust settles and takes it away, a turning
    display model, the water's moving surface, a health kit, and a kill floor below the map that takes
    whatever falls out of it. Windmills, swallows and turning models draw from the level's random numbers
    when they start, so adding one changes how a seeded run plays out."""
    sx, sz = layout["size"]
    out = []
    for kind, x, y, z in layout.get("props", []):
        out.append(PROPS[kind]("%s%d" % (kind, len(out)), x, y, z))
    if "supplies" in layout:
        out += supplies(*layout["supplies"])
    if layout.get("props"):
        out.append({"name": "KillFloor", "layer": TRIGGER_LAYER, "position": [0, -20, 0], "components": [
            {"type": "InstantDeathCollider"}, {"type": "BoxCollider", "fields": {"isTrigger": True,
                                                                              "size": [sx * 3, 2, sz * 3]}}]})
    return out


def supplies(x, z):
    """Supplies by a spawn, set out as one group: a table with an ammunition box that, once used, lets
    out the two gunmen hiding by the south wall, and a table with a gun case."""
    def table(name, tx, uv=None):
        look = [{"type": "MeshHolder", "fields": {"mesh": {"resource": "Meshes/Box"}}},
                {"type": "Renderer", "fields": {"materials": [{"resource": "Materials/Wood"}]}}]
        if uv:
            look.append({"type": "ShiftUV", "fields": {"U_Offset": uv[0], "V_Offset": uv[1]}})
        return {"name": name, "tag": "Wood", "position": [tx, 0.4, 0],
                "components": [{"type": "BoxCollider", "fields": {"size": [1.2, 0.8, 0.8]}}],
                "children": [{"name": "Look", "scale": [1.2, 0.8, 0.8], "components": look}]}

    def usable(name, ux, uy, size, pickup, material):
        return {"name": name, "tag": "Usable", "position": [ux, uy, 0],
                "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}}] + pickup,
                "children": [{"name": "Look", "scale": size, "components": [
                    {"type": "MeshHolder", "fields": {"mesh": {"resource": "Meshes/Box"}}},
                    {"type": "Renderer", "fields": {"materials": [{"resource": "Materials/" + material}]}}]}]}

    group = {"name": "Supplies", "position": [x, 0, z], "components": [
        {"type": "RemovePrefabRoot", "fields": {"children": [
            {"ref": "World/Supplies/" + n} for n in ("AmmoTable", "AmmoBox", "GunTable", "GunCase")]}}],
        "children": [
            table("AmmoTable", 4, uv=(0.5, 0.25)),
            usable("AmmoBox", 4, 0.95, [0.5, 0.3, 0.4], [
                {"type": "AmmoPickup", "fields": {"weaponNumber": 2, "ammoToAdd": 10, "removeOnUse": False,
                                                  "pickupSound": {"resource": "Sounds/buyBullet"},
                                                  "fullSound": {"resource": "Sounds/dryFire"}}},
                {"type": "MonsterItemTrap", "fields": {"npcsToTrigger": [{"ref": "World/TrapGunmen"}]}}], "Ammo"),
            table("GunTable", -4),
            usable("GunCase", -4, 0.9, [0.9, 0.2, 0.3], [
                {"type": "WeaponPickup", "fields": {"weaponNumber": 1, "removeOnUse": True,
                                                    "pickupSound": {"resource": "Sounds/equip"},
                                                    "fullSound": {"resource": "Sounds/dryFire"}}}], "Steel")]}
    gunmen = {"name": "TrapGunmen", "active": False, "components": [
        {"type": "GangsterQSpawn", "fields": {"gangsters": [
            {"template": "Enemies/GangsterQM4"}, {"template": "Enemies/GangsterSniperQ"}]}}],
        "children": [{"name": "At0", "position": [-14, 0.0, -36], "rotation": [0, 60, 0]},
                     {"name": "At1", "position": [14, 0.0, -36], "rotation": [0, -60, 0]}]}
    return [group, gunmen]


def prop(name, x, y, z, components, children=None):
    o = {"name": name, "position": [x, y, z], "components": components}
    if children:
        o["children"] = children
    return o


PROPS = {
    "Windmill": lambda n, x, y, z: prop(n, x, y, z, [{"type": "FanRotate1", "fields": {"factor": 40}}]),
    "Vent": lambda n, x, y, z: prop(n, x, y, z, [{"type": "FanRotate2", "fields": {"m_Speed": 90}}]),
    "CeilingFan": lambda n, x, y, z: prop(n, x, y, z, [{"type": "FanRotate3", "fields": {"m_Speed": 120}}]),
    "Vane": lambda n, x, y, z: prop(n, x, y, z, [{"type": "Rotate"}]),
    "Swallow": lambda n, x, y, z: prop(n, x, y, z, [{"type": "Move", "fields": {"moveSpeed": 6}}]),
    "Lamp": lambda n, x, y, z: prop(n, x, y, z, [], [{"name": "Hook", "components": [{"type": "KeepPos"}]}]),
    "SmashedCrate": lambda n, x, y, z: prop(n, x, y, z, [
        {"type": "ParticleSystem", "fields": {"duration": 0.5, "loop": False, "startLifetime": 1.5, "startSpeed": 1.5,
                                              "startSize": 0.1, "startColor": "#8a6a40", "gravityModifier": 1,
                                              "emissionRate": 60, "maxParticles": 48, "playOnCreate": True}},
        {"type": "BreakableObject", "fields": {"broken": True}}]),
    "DisplayGun": lambda n, x, y, z: prop(n, x, y, z, [{"type": "WeaponRotation"}]),
    # A small figure on a turntable: its box is what a tap on the screen meets to switch the turn. A
    # trigger on the trigger layer, it stops no one and no shot, and leaves the walkable mesh as it was.
    "Statue": lambda n, x, y, z: dict(prop(n, x, y, z, [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.5, 1, 0.5]}},
        {"type": "AutoRotateObject", "fields": {"rotating": True}}], [look(0.5, 1, 0.5, "Brass")]),
        layer=TRIGGER_LAYER),
    "WaterSurface": lambda n, x, y, z: prop(n, x, y, z, [
        {"type": "Renderer", "fields": {"materials": [{"resource": "Materials/WaterWaves"}]}}, {"type": "WaterSimple"}]),
    # A health pack the first-person player takes with the use key: "Usable" and on the default layer,
    # so the body's use ray (which passes through the player's own layer) finds it, with a box to see.
    "HealthKit": lambda n, x, y, z: dict(prop(n, x, y, z, [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.6, 0.4, 0.6]}},
        {"type": "HealthPickup", "fields": {"pickupSound": {"resource": "Sounds/drinkMedical"},
                                            "fullSound": {"resource": "Sounds/cBtn"}}}], [
        {"name": "Look", "scale": [0.6, 0.4, 0.6], "components": [
            {"type": "MeshHolder", "fields": {"mesh": {"resource": "Meshes/Box"}}},
            {"type": "Renderer", "fields": {"materials": [{"resource": "Materials/Medical"}]}}]}]), tag="Usable"),
}


def dump(value, indent=0):
    """JSON with anything short on one line, so a scene reads like the hand-written ones."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dump(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
    return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()) + \
        "\n" + " " * indent + "}"


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")
    faults = [f for n, layout in LAYOUTS.items() for f in check(n, layout)]
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    for n, layout in LAYOUTS.items():
        text = "// map%d, %s. Written by scripts/make_maps.py: change the layout there.\n" % (n, layout["place"])
        text += dump(scene(n, layout)) + "\n"
        with open(os.path.join(root, "map%d.json" % n), "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
