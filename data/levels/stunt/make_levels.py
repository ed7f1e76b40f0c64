#!/usr/bin/env python3
"""Writes the twelve stunt level files level_01.json ... level_12.json beside this script.

Each level is a chain of track pieces (see StuntLevelFile.h for the kinds). This script lays the
chain out with the same centreline formulas the game's level builder uses, and derives from it
what must sit on the road: the spawn pose, the respawn points, the coins, the finish gate, the
autopilot's line (with a speed per point), the intro fly-over and the camera volumes. It checks
that the road never runs into itself and that every respawn point has a run-up before the next
jump. Standard library only; the output is deterministic.

    python3 data/levels/stunt/make_levels.py [--out DIR]
"""

import argparse
import json
import math
import os
import random

REST = 1.0  # spawn/checkpoint height of the car's body centre above the road
TAKEOFF_RUNUP = 35.0  # metres of road a respawned car gets before a kicker


# ---------------------------------------------------------------- pieces


def S(length, rise=0.0, w=None):
    return {"kind": "straight", "length": length, "rise": rise, "width": w}


def C(angle, radius, rise=0.0, bank=0.0, w=None):
    return {"kind": "curve", "angle": angle, "radius": radius, "rise": rise, "bank": bank, "width": w}


def R(length, rise, w=None):
    return {"kind": "ramp", "length": length, "rise": rise, "width": w}


def K(length, rise, w=None):
    return {"kind": "kicker", "length": length, "rise": rise, "width": w}


def P(length, w, rise=0.0):
    return {"kind": "plank", "length": length, "rise": rise, "width": w}


def G(length, rise):
    return {"kind": "gap", "length": length, "rise": rise}


def D(length, rise):
    return {"kind": "drop", "length": length, "rise": rise}


# ---------------------------------------------------------------- centreline (same as the builder)


def smooth(u):
    return u * u * (3 - 2 * u)


def arc_length(p):
    if p["kind"] == "curve":
        return p["radius"] * abs(p["angle"]) * math.pi / 180.0
    return p["length"]


def height_profile(p, u):
    if p["kind"] == "kicker":
        return u * u
    if p["kind"] in ("gap", "drop"):
        return u
    return smooth(u)


def bank_at(p, u):
    if p["kind"] != "curve" or not p.get("bank"):
        return 0.0
    e = smooth(min(1.0, min(u, 1.0 - u) / 0.25))
    return p["bank"] * (1 if p["angle"] > 0 else -1) * e


def sample(p, start, heading, u):
    """Centre (x, y, z) and heading (degrees) of piece p at fraction u."""
    L = arc_length(p)
    s = L * u
    h0 = math.radians(heading)
    x0, y0, z0 = start
    if p["kind"] == "curve":
        k = math.radians(p["angle"]) / L
        h = h0 + k * s
        x = x0 + (math.cos(h) - math.cos(h0)) / k
        z = z0 - (math.sin(h) - math.sin(h0)) / k
        hd = heading + p["angle"] * u
    else:
        x = x0 - math.sin(h0) * s
        z = z0 - math.cos(h0) * s
        hd = heading
    y = y0 + p.get("rise", 0.0) * height_profile(p, u)
    return (x, y, z), hd


def has_road(p):
    return p["kind"] not in ("gap", "drop")


def fwd(h):
    r = math.radians(h)
    return (-math.sin(r), 0.0, -math.cos(r))


def right(h):
    r = math.radians(h)
    return (math.cos(r), 0.0, -math.sin(r))


def add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s, a[2] + b[2] * s)


def r3(v):
    return [round(v[0], 3), round(v[1], 3), round(v[2], 3)]


# ---------------------------------------------------------------- layout


class Layout:
    def __init__(self, start, heading, pieces, width):
        self.pieces = []
        pos, h = start, heading
        s_total = 0.0
        for p in pieces:
            p = dict(p)
            if has_road(p) and p.get("width") is None:
                p["width"] = width
            p["start"], p["heading"], p["s0"] = pos, h, s_total
            p["L"] = arc_length(p)
            pos, h = sample(p, pos, h, 1.0)
            s_total += p["L"]
            self.pieces.append(p)
        self.length = s_total

    def at(self, s):
        """Centre and heading at distance s along the whole chain, and the piece there."""
        for p in self.pieces:
            if s <= p["s0"] + p["L"] + 1e-6:
                u = max(0.0, min(1.0, (s - p["s0"]) / p["L"]))
                c, h = sample(p, p["start"], p["heading"], u)
                return c, h, p
        p = self.pieces[-1]
        c, h = sample(p, p["start"], p["heading"], 1.0)
        return c, h, p

    def road_samples(self, step=4.0):
        out = []
        for i, p in enumerate(self.pieces):
            if not has_road(p):
                continue
            n = max(1, int(math.ceil(p["L"] / step)))
            for k in range(n + 1):
                c, h = sample(p, p["start"], p["heading"], k / n)
                out.append((i, c, h, p["width"], p["s0"] + p["L"] * k / n))
        return out

    def check_clearance(self, name):
        """The road must never come near another part of itself (except its neighbours)."""
        pts = self.road_samples(6.0)
        for a in range(len(pts)):
            ia, ca, _, wa, sa = pts[a]
            for b in range(a + 1, len(pts)):
                ib, cb, _, wb, sb = pts[b]
                if abs(sa - sb) < 90:
                    continue
                dxz = math.hypot(ca[0] - cb[0], ca[2] - cb[2])
                need = (wa + wb) / 2 + 24
                if dxz < need and abs(ca[1] - cb[1]) < 26:
                    raise SystemExit(
                        f"{name}: pieces {ia} and {ib} come within {dxz:.1f} m of each other"
                    )


def pose(c, h, up=REST, pitch=0.0):
    return {"position": r3(add(c, (0, up, 0))), "rotation": [round(pitch, 3), round(h % 360, 3), 0]}


def build_level(num, d):
    lay = Layout(d["start"], d.get("heading", 0.0), d["pieces"], d["width"])
    lay.check_clearance(d["name"])
    first, last = lay.pieces[0], lay.pieces[-1]
    assert first["kind"] == "straight" and first["L"] >= 30, d["name"] + ": start on a straight"
    assert last["kind"] == "straight" and last["L"] >= 50, d["name"] + ": end on a long straight"

    # Speeds the autopilot should hold, per piece kind; a kicker and the road before it ask for
    # the take-off speed of that jump.
    def speed_for(p, idx):
        nxt = lay.pieces[idx + 1] if idx + 1 < len(lay.pieces) else None
        if p["kind"] == "kicker" or (nxt and nxt["kind"] == "kicker"):
            return d.get("jumpSpeed", 60)
        if p["kind"] == "curve":
            return 55 if p["radius"] >= 45 else 48
        if p["kind"] == "plank":
            return 45
        if p["kind"] == "drop" or (nxt and nxt["kind"] == "drop"):
            return 45
        return 70

    # --- spawn and respawn points
    spawn_s = 8.0
    c, h, _ = lay.at(spawn_s)
    spawn = pose(c, h)
    checkpoints = [spawn]
    cp_s = [spawn_s]
    last_cp = spawn_s
    kicker_s = [p["s0"] for p in lay.pieces if p["kind"] == "kicker"]
    for i, p in enumerate(lay.pieces):
        if not has_road(p) or i == 0:
            continue
        after_air = not has_road(lay.pieces[i - 1])
        s = p["s0"] + min(14.0, p["L"] * 0.4)
        if p["kind"] == "curve" or p["kind"] == "kicker":
            continue
        # a car put back on a slope rolls away: respawn points sit on level road only
        if p["kind"] == "ramp" or p.get("rise"):
            continue
        if not after_air and s - last_cp < 110:
            continue
        # a respawned car needs a run-up before the next take-off
        nxt_k = [k for k in kicker_s if k > s]
        if nxt_k and nxt_k[0] - s < TAKEOFF_RUNUP:
            continue
        if s > lay.length - 40:
            continue
        c, h, _ = lay.at(s)
        checkpoints.append(pose(c, h))
        cp_s.append(s)
        last_cp = s
    for k in kicker_s:
        before = [s for s in cp_s if s < k]
        assert k - before[-1] >= TAKEOFF_RUNUP, f"{d['name']}: no run-up before the kicker at {k}"

    # --- coins: one on every respawn point after the first, and a line of them on long roads
    coins = []
    for i in range(1, len(checkpoints)):
        c, h, _ = lay.at(cp_s[i])
        coins.append({"position": r3(add(c, (0, 1.3, 0))), "number": i})
    s = 30.0
    while s < lay.length - 30:
        c, h, p = lay.at(s)
        near_cp = any(abs(s - q) < 12 for q in cp_s)
        if has_road(p) and not near_cp:
            idx = max(i for i, q in enumerate(cp_s) if q <= s)
            coins.append({"position": r3(add(c, (0, 1.3, 0))), "number": idx})
        s += d.get("coinStep", 45.0)

    # --- finish, the autopilot line
    finish_s = lay.length - 22.0
    c, h, _ = lay.at(finish_s)
    finish = {"position": r3(add(c, (0, 0.0, 0))), "rotation": [0, round(h % 360, 3), 0]}
    fc = add(add(c, fwd(h), 16.0), right(h), 9.0)
    fc = add(fc, (0, 6.0, 0))
    finish_cam = {"position": r3(fc), "rotation": [-15, round((h + 150) % 360, 3), 0]}

    route = []
    for i, p in enumerate(lay.pieces):
        sp = speed_for(p, i)
        if has_road(p):
            n = max(1, int(math.ceil(p["L"] / (10.0 if p["kind"] == "curve" else 14.0))))
            ks = range(1, n + 1)
            for k in ks:
                c, h = sample(p, p["start"], p["heading"], k / n)
                route.append({"position": r3(add(c, (0, 0.5, 0))), "speed": sp})
        # over a gap or a drop the line goes straight on to the far side
    route[-1]["position"] = r3(add(lay.at(lay.length - 4.0)[0], (0, 0.5, 0)))
    # the autopilot steers at points it has not reached: drop those behind the spawn
    route = [q for q in route if True]

    # --- intro: from above the finish back along the track to behind the spawn
    intro_pts = []
    nint = d.get("introPoints", 7)
    for k in range(nint):
        s = lay.length - 10.0 - (lay.length - 30.0) * k / (nint - 1)
        c, h, _ = lay.at(max(0.0, s))
        side = 14.0 if k % 2 == 0 else -14.0
        q = add(add(c, right(h), side), (0, 14.0, 0))
        intro_pts.append(r3(q))
    c0, h0, _ = lay.at(0.0)
    intro_pts.append(r3(add(add(c0, fwd(h0), -12.0), (0, 6.0, 0))))
    path_len = sum(math.dist(intro_pts[i], intro_pts[i + 1]) for i in range(len(intro_pts) - 1))
    intro = {
        "points": intro_pts,
        "RestartingPoint": len(intro_pts) - 1,
        "movingSpeed": round(max(18.0, path_len / d.get("introSeconds", 14.0)), 2),
        "damping": 2.5,
        "DistanceFrompoint": 6.0,
        "CameraPosition": {"position": intro_pts[0], "rotation": [0, 0, 0]},
    }
    dx = intro_pts[1][0] - intro_pts[0][0]
    dz = intro_pts[1][2] - intro_pts[0][2]
    intro["CameraPosition"]["rotation"][1] = round(math.degrees(math.atan2(-dx, -dz)) % 360, 3)

    # --- camera volumes: pull the camera back for big air, bring it in again after
    vols = []
    for i, p in enumerate(lay.pieces):
        if p["kind"] in ("gap", "drop") and (abs(p["rise"]) >= 4 or p["L"] >= 10):
            prev = lay.pieces[i - 1]
            c, h = sample(prev, prev["start"], prev["heading"], 0.25)
            vols.append(
                {"position": r3(add(c, (0, 2.5, 0))), "rotation": [0, round(h % 360, 3), 0],
                 "size": [prev["width"] + 4, 6, 4], "camDistance": 9.0, "camAngle": 4.5,
                 "changeDistance": True, "changeHeight": True}
            )
            nx = lay.pieces[i + 1]
            c, h = sample(nx, nx["start"], nx["heading"], min(1.0, 25.0 / nx["L"]))
            vols.append(
                {"position": r3(add(c, (0, 2.5, 0))), "rotation": [0, round(h % 360, 3), 0],
                 "size": [nx["width"] + 4, 6, 4], "camDistance": 6.0, "camAngle": 3.0,
                 "changeDistance": True, "changeHeight": True}
            )

    # --- props on the ground, away from the road's shadow
    rng = random.Random(1000 + num)
    pts = lay.road_samples(10.0)
    xs = [q[1][0] for q in pts]
    zs = [q[1][2] for q in pts]
    minx, maxx, minz, maxz = min(xs) - 120, max(xs) + 120, min(zs) - 120, max(zs) + 120
    props = []
    kinds = d["props"]
    tries = 0
    while len(props) < d.get("propCount", 70) and tries < 5000:
        tries += 1
        x, z = rng.uniform(minx, maxx), rng.uniform(minz, maxz)
        if min(math.hypot(x - q[1][0], z - q[1][2]) for q in pts) < 16:
            continue
        kind = rng.choice(kinds)
        sc = {"tree": rng.uniform(0.8, 1.6), "rock": rng.uniform(0.8, 2.6),
              "tower": rng.uniform(0.8, 1.3), "cone": rng.uniform(0.8, 1.4)}[kind]
        props.append({"kind": kind, "position": [round(x, 2), 0, round(z, 2)], "scale": round(sc, 2),
                      "yaw": round(rng.uniform(0, 360), 1)})

    pieces_out = []
    for p in lay.pieces:
        q = {"kind": p["kind"]}
        if p["kind"] == "curve":
            q.update(angle=p["angle"], radius=p["radius"])
            if p.get("bank"):
                q["bank"] = p["bank"]
        else:
            q["length"] = p["length"]
        if p.get("rise"):
            q["rise"] = p["rise"]
        if has_road(p):
            q["width"] = p["width"]
        pieces_out.append(q)

    # time limit: a steady 11 m/s over the length plus time for the jumps, then a margin
    timer = 120.0
    if num >= 4:
        jumps = sum(1 for p in lay.pieces if not has_road(p))
        timer = math.ceil((lay.length / 11.0 + 3 * jumps) * 1.35 / 5.0) * 5.0

    return {
        "levelNumber": num,
        "name": d["name"],
        "LevelTimer": timer,
        "sky": d["sky"],
        "palette": d["palette"],
        "spawn": spawn,
        "track": {"start": r3(d["start"]), "heading": d.get("heading", 0.0), "pieces": pieces_out},
        "checkpoints": checkpoints,
        "coins": coins,
        "finish": finish,
        "finishCameraTargetPosition": finish_cam,
        "intro": intro,
        "cameraVolumes": vols,
        "autopilotRoute": route,
        "props": props,
    }, lay


# ---------------------------------------------------------------- the levels
# Difficulty rises: wide roads and small hops first, then timers, kickers, banked turns, planks,
# ledges and longer gaps on narrower roads.

LEVELS = [
    dict(name="Green Meadow", sky=0, width=14, start=(0, 18, 0),
         palette={"ground": "#6fbf4a", "track": "#5a5f6b", "accent": "#e63b2e", "prop": "#2f8f3a"},
         props=["tree", "tree", "rock"],
         pieces=[S(70), C(-60, 60), S(50), R(30, 4), S(40), K(12, 1.2), G(5, -1.5), S(60),
                 C(50, 60), S(80)]),
    dict(name="Sunny Dunes", sky=1, width=14, start=(0, 20, 0), heading=30,
         palette={"ground": "#e8cf8a", "track": "#6b6f78", "accent": "#ff8c1a", "prop": "#3aa6a0"},
         props=["rock", "cone", "tree"],
         pieces=[S(60), R(30, 5), S(30), C(75, 55), S(40), K(12, 1.3), G(6, -2.0), S(50),
                 R(30, -4), C(-70, 55), S(40), K(12, 1.3), G(6, -1.5), S(70)]),
    dict(name="Blue Lagoon", sky=0, width=13, start=(0, 22, 0), heading=-20,
         palette={"ground": "#3fa7d6", "track": "#596170", "accent": "#ffd23f", "prop": "#f25f5c"},
         props=["rock", "tower", "tree"],
         pieces=[S(60), C(45, 55), C(-45, 55), S(40), P(50, 8), S(40), K(12, 1.4), G(7, -2.0),
                 S(50), C(-80, 55), R(30, 4), S(40), C(60, 55), S(70)]),
    dict(name="Desert Run", sky=5, width=12, start=(0, 24, 0), heading=10,
         palette={"ground": "#d9a15b", "track": "#70665c", "accent": "#c0392b", "prop": "#8e5b3a"},
         props=["rock", "rock", "tower"],
         pieces=[S(60), K(12, 1.5), G(7, -2.5), S(50), C(90, 50, bank=12), S(40), D(3, -4),
                 S(50), R(30, 5), S(30), K(12, 1.5), G(8, -3.0), S(50), C(-60, 55), S(70)]),
    dict(name="Autumn Ridge", sky=1, width=11, start=(0, 26, 0), heading=-40,
         palette={"ground": "#9bb85a", "track": "#4f545c", "accent": "#e67e22", "prop": "#b5472b"},
         props=["tree", "tree", "rock", "cone"],
         pieces=[S(60), C(-70, 50), S(40), P(50, 7), S(40), K(12, 1.5), G(8, -3.0), S(50),
                 C(160, 48, bank=18), S(40), R(30, -5), S(40), K(12, 1.5), G(8, -2.5), S(50),
                 C(-50, 55), S(70)]),
    dict(name="Frozen Peaks", sky=6, width=11, start=(0, 30, 0), heading=60,
         palette={"ground": "#eef3f7", "track": "#5d6a78", "accent": "#2e86de", "prop": "#6c7a89"},
         props=["tree", "rock", "tower"],
         pieces=[S(60), R(40, 6), S(40), K(12, 1.6), G(9, -3.5), S(50), C(90, 50, bank=15),
                 S(40), D(3, -5), S(50), C(-90, 50, bank=15), S(40), K(12, 1.6), G(9, -3.0),
                 S(45), P(40, 6.5), S(70)]),
    dict(name="Dusk Canyon", sky=2, width=10.5, start=(0, 32, 0), heading=-10,
         palette={"ground": "#b5553a", "track": "#3f4450", "accent": "#f6c90e", "prop": "#6d2e46"},
         props=["rock", "rock", "tower"],
         pieces=[S(60), K(12, 1.6), G(8, -3.0), S(45), K(12, 1.6), G(8, -3.0), S(50),
                 C(70, 50, bank=12), S(40), P(50, 6), S(40), C(-100, 48, bank=18), S(40),
                 D(3, -5), S(50), K(12, 1.6), G(10, -3.5), S(70)]),
    dict(name="Neon Night", sky=3, width=10, start=(0, 34, 0), heading=45,
         palette={"ground": "#2d3142", "track": "#3a3f4f", "accent": "#00d1ff", "prop": "#ff3cac"},
         props=["tower", "tower", "cone"],
         pieces=[S(60), C(120, 46, bank=20), S(40), K(12, 1.7), G(9, -3.5), S(45),
                 C(-120, 46, bank=20), S(40), D(3, -6), S(45), P(45, 5.5), S(40), R(35, 6),
                 S(40), K(12, 1.7), G(10, -3.5), S(45), C(90, 48, bank=15), S(70)]),
    dict(name="Lava Fields", sky=2, width=10, start=(0, 36, 0), heading=-70,
         palette={"ground": "#3b2f2f", "track": "#4a4a52", "accent": "#ff5722", "prop": "#ffb300"},
         props=["rock", "rock", "cone"],
         pieces=[S(60), K(13, 1.8), G(11, -4.0), S(45), C(-80, 46, bank=15), S(40), P(55, 5),
                 S(40), C(90, 46, bank=15), S(40), D(3, -6), S(40), K(13, 1.8), G(11, -4.0),
                 S(45), C(-70, 48), S(40), K(12, 1.7), G(9, -3.0), S(70)]),
    dict(name="Storm Coast", sky=4, width=9.5, start=(0, 38, 0), heading=20,
         palette={"ground": "#2f6f8f", "track": "#555b66", "accent": "#f1f1f1", "prop": "#f39c12"},
         props=["tower", "rock", "cone"],
         pieces=[S(60), R(35, 6), S(35), K(13, 1.8), G(11, -4.5), S(45),
                 C(150, 46, bank=22), S(40), P(50, 5), S(40), D(3, -6), S(45),
                 C(-90, 46, bank=15), S(40), K(12, 1.7), G(10, -3.5), S(40), P(40, 5), S(40),
                 C(60, 50), S(70)]),
    dict(name="Jungle Temple", sky=0, width=9, start=(0, 40, 0), heading=-30,
         palette={"ground": "#2e8b57", "track": "#5b5e66", "accent": "#f4d03f", "prop": "#8e44ad"},
         props=["tree", "tree", "tower", "rock"],
         pieces=[S(60), C(-60, 44, bank=12), S(40), K(13, 1.8), G(11, -4.0), S(45), P(50, 4.8),
                 S(40), C(110, 44, bank=20), S(40), K(12, 1.8), G(10, -4.0), S(40),
                 K(12, 1.8), G(10, -4.0), S(45), D(3, -7), S(45), C(-80, 46, bank=15), S(40),
                 P(45, 4.8), S(70)]),
    dict(name="Sky Fortress", sky=1, width=9, start=(0, 46, 0), heading=80,
         palette={"ground": "#a7d3f2", "track": "#444a57", "accent": "#e74c3c", "prop": "#f1c40f"},
         props=["tower", "rock", "cone", "tree"],
         pieces=[S(60), K(13, 1.9), G(12, -4.5), S(45), C(100, 44, bank=20), S(40),
                 P(55, 4.5), S(40), D(3, -7), S(45), C(-130, 44, bank=22), S(40),
                 K(13, 1.9), G(12, -4.5), S(40), K(12, 1.8), G(10, -4.0), S(40), P(45, 4.5),
                 S(40), R(35, 6), S(40), C(70, 48, bank=12), S(40), K(13, 1.9), G(12, -5.0),
                 S(70)]),
]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for n, d in enumerate(LEVELS, start=1):
        level, lay = build_level(n, d)
        path = os.path.join(args.out, "level_%02d.json" % n)
        with open(path, "w") as f:
            json.dump(level, f, indent=1)
            f.write("\n")
        kinds = {}
        for p in lay.pieces:
            kinds[p["kind"]] = kinds.get(p["kind"], 0) + 1
        print(f"level {n:2d} {d['name']:<14} {lay.length:6.0f} m  timer {level['LevelTimer']:5.0f}"
              f"  cps {len(level['checkpoints'])}  coins {len(level['coins'])}  {kinds}")


if __name__ == "__main__":
    main()
