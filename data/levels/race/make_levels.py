#!/usr/bin/env python3
"""Writes the ten race level files level_01.json ... level_10.json beside this script.

Each level is a chain of track pieces (see modes/common/TrackLayout.h for the kinds). A circuit is
closed here: two of its straights are marked "fit" and their lengths are solved so that the chain
ends exactly where it starts. The script lays the chain out with the game's centreline formulas
to check the closure, to keep the grid on the first straight and to scatter props clear of the
road. Standard library only; the output is deterministic.

    python3 data/levels/race/make_levels.py [--out DIR]
"""

import argparse
import json
import math
import os
import random


def S(length, rise=0.0, fit=False):
    return {"kind": "straight", "length": length, "rise": rise, "fit": fit}


def C(angle, radius, bank=0.0, rise=0.0):
    return {"kind": "curve", "angle": angle, "radius": radius, "bank": bank, "rise": rise}


def K(length, rise):
    return {"kind": "kicker", "length": length, "rise": rise}


def G(length, rise):
    return {"kind": "gap", "length": length, "rise": rise}


def direction(h):
    r = math.radians(h)
    return (-math.sin(r), -math.cos(r))


def advance(p, x, z, h):
    if p["kind"] == "curve":
        L = p["radius"] * abs(math.radians(p["angle"]))
        k = math.radians(p["angle"]) / L
        h0 = math.radians(h)
        h1 = h0 + k * L
        x += (math.cos(h1) - math.cos(h0)) / k
        z -= (math.sin(h1) - math.sin(h0)) / k
        return x, z, h + p["angle"]
    dx, dz = direction(h)
    return x + dx * p["length"], z + dz * p["length"], h


def close(pieces):
    """Solves the lengths of the two straights marked fit so the chain closes."""
    fits = [i for i, p in enumerate(pieces) if p["kind"] == "straight" and p.get("fit")]
    assert len(fits) == 2, "a circuit needs two fit straights"
    for i in fits:
        pieces[i]["length"] = 0.0
    x = z = h = 0.0
    heads = {}
    for i, p in enumerate(pieces):
        heads[i] = h
        x, z, h = advance(p, x, z, h)
    assert abs(((h + 180) % 360) - 180) < 1e-6, "a circuit must turn a whole number of times"
    a, b = direction(heads[fits[0]]), direction(heads[fits[1]])
    det = a[0] * b[1] - a[1] * b[0]
    assert abs(det) > 1e-6, "the fit straights must not be parallel"
    la = (-x * b[1] + z * b[0]) / det
    lb = (-z * a[0] + x * a[1]) / det
    assert la >= 10 and lb >= 10, f"fit lengths {la:.1f} {lb:.1f} too short"
    pieces[fits[0]]["length"] = round(la, 4)
    pieces[fits[1]]["length"] = round(lb, 4)


def centreline(pieces, step=4.0):
    out = []
    x = z = h = 0.0
    for p in pieces:
        L = p["radius"] * abs(math.radians(p["angle"])) if p["kind"] == "curve" else p["length"]
        n = max(1, int(math.ceil(L / step)))
        for k in range(n):
            sub = dict(p)
            if p["kind"] == "curve":
                sub["angle"] = p["angle"] * k / n
                xx, zz, _ = advance(sub, x, z, h) if k else (x, z, h)
            else:
                sub["length"] = L * k / n
                xx, zz, _ = advance(sub, x, z, h)
            out.append((xx, zz))
        x, z, h = advance(p, x, z, h)
    return out, (x, z, h)


def check_clear(name, pieces, width, circuit):
    """The road must not run into itself (a circuit's two ends meet, and that is fine)."""
    line, _ = centreline(pieces)
    total = len(line) * 4.0
    for i in range(0, len(line), 2):
        for j in range(i + 12, len(line), 2):
            gap = (j - i) * 4.0
            if circuit and total - gap < 48:
                continue
            a, b = line[i], line[j]
            if (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 < (width + 6) ** 2:
                raise SystemExit(f"{name}: the road runs into itself near {a[0]:.0f},{a[1]:.0f}")


def length_of(pieces):
    return sum(p["radius"] * abs(math.radians(p["angle"])) if p["kind"] == "curve" else p["length"]
               for p in pieces)


def props(pieces, seed, kinds, count, spread=200):
    rng = random.Random(seed)
    line, _ = centreline(pieces)
    xs = [p[0] for p in line]
    zs = [p[1] for p in line]
    out = []
    tries = 0
    while len(out) < count and tries < count * 60:
        tries += 1
        x = rng.uniform(min(xs) - spread * 0.4, max(xs) + spread * 0.4)
        z = rng.uniform(min(zs) - spread * 0.4, max(zs) + spread * 0.4)
        if min((x - a) ** 2 + (z - b) ** 2 for a, b in line) < 24.0 ** 2:
            continue
        out.append({"kind": rng.choice(kinds), "position": [round(x, 2), 0, round(z, 2)],
                    "scale": round(rng.uniform(0.8, 1.8), 2), "yaw": round(rng.uniform(0, 360), 1)})
    return out


def level(n, name, sky, palette, pieces, width, opponents, coins_every, circuit=True,
          grid=40.0, finish=5.0, prop_kinds=("tree", "rock"), prop_count=60, speed=175,
          limit=None):
    if circuit:
        close(pieces)
    check_clear(name, pieces, width, circuit)
    L = length_of(pieces)
    track = []
    for p in pieces:
        q = {k: v for k, v in p.items() if k != "fit" and v != 0.0 or k in ("kind",)}
        q["width"] = width
        if q["kind"] == "gap":
            q.pop("width")
        track.append(q)
    if not circuit:
        finish = L - 25.0
    race = (L - grid + finish) if circuit else (finish - grid)
    coins = []
    d = grid + 60.0
    end = grid + race - 40.0
    while d < end:
        coins.append({"distance": round(d % L if circuit else d, 1), "offset": 0})
        d += coins_every
    coins.sort(key=lambda c: c["distance"])
    # The limit is about a third more than the autopilot's winning time (the clock runs from the
    # scene start, lights included) and ten seconds on top; without a figure, 24 m/s average.
    if limit is None:
        limit = int(math.ceil(race / 24.0 + 15))
    return {
        "levelNumber": n,
        "name": name,
        "LevelTimer": float(limit),
        "sky": sky,
        "palette": palette,
        "circuit": circuit,
        "track": {"start": [0, 0.05, 0], "heading": 0, "pieces": track},
        "grid": {"distance": grid, "rowGap": 9, "laneGap": 4.6},
        "opponents": opponents,
        "finish": {"distance": round(finish, 1)},
        "coins": coins,
        "autopilotSpeed": speed,
        "props": props(pieces, 100 + n, list(prop_kinds), prop_count),
    }


def opp(speeds, cornering, lanes=(-2.2, 2.2, -1.2, 1.2, 0.0)):
    return [{"speed": s, "cornering": c, "lane": lanes[i]} for i, (s, c) in
            enumerate(zip(speeds, cornering))]


GRASS = {"ground": "#6fbf4a", "track": "#4a4d55", "accent": "#d63c3c", "prop": "#2f8f3a"}
LAKE = {"ground": "#7fc77a", "track": "#50535c", "accent": "#2f7de1", "prop": "#3a9a5a"}
PINE = {"ground": "#4f8f46", "track": "#45474f", "accent": "#f0a020", "prop": "#1f5f32"}
DESERT = {"ground": "#d9a15b", "track": "#70665c", "accent": "#c0392b", "prop": "#8e5b3a"}
HARBOUR = {"ground": "#8aa3b8", "track": "#3f4450", "accent": "#ffcc00", "prop": "#c7553a"}
SKY = {"ground": "#9fd46a", "track": "#5a5d66", "accent": "#8e44ad", "prop": "#e67e22"}
CANYON = {"ground": "#c26b3a", "track": "#5e5048", "accent": "#f2d15a", "prop": "#7a3b1f"}
JUMPS = {"ground": "#a4c639", "track": "#484b52", "accent": "#ff5722", "prop": "#37474f"}
ARCTIC = {"ground": "#e8f1f8", "track": "#5b6470", "accent": "#1e88e5", "prop": "#90a4ae"}
NIGHT = {"ground": "#2e4a3a", "track": "#3a3d45", "accent": "#00e5ff", "prop": "#6d4c41"}


def levels():
    out = []
    # 1. A plain rectangle on the meadow: long straights, four easy bends.
    out.append(level(1, "Meadow Loop", 0, GRASS,
                     [S(220), C(90, 45), S(120, fit=True), C(90, 45), S(220, fit=True),
                      C(90, 45), S(120), C(90, 45)],
                     16, opp([120, 125, 130], [0.75, 0.75, 0.8]), 140, prop_count=70, limit=69))
    # 2. An oval by the lake with two banked half-circles.
    out.append(level(2, "Lakeside Oval", 1, LAKE,
                     [S(200), C(180, 55, bank=12), S(150, fit=True), C(90, 38, bank=8),
                      S(40, fit=True), C(90, 38, bank=8)],
                     14, opp([135, 140, 145], [0.8, 0.8, 0.82]), 150,
                     prop_kinds=("tree", "rock", "cone"), prop_count=60, limit=46))
    # 3. Through the pines: a hill over the back straight and a chicane.
    out.append(level(3, "Pine Hills", 2, PINE,
                     [S(160), C(90, 40), S(60, rise=6), S(60), C(-30, 40), C(30, 40),
                      S(60, rise=-6), C(90, 40), S(140, fit=True), C(90, 40), S(100, fit=True),
                      C(90, 40)],
                     13, opp([145, 150, 150, 155], [0.8, 0.82, 0.84, 0.85]), 140,
                     prop_kinds=("tree", "tree", "rock"), prop_count=90, limit=75))
    # 4. Across the desert from the oasis to the mesa, over one jump.
    out.append(level(4, "Desert Dash", 5, DESERT,
                     [S(200), C(-60, 70), S(120), K(12, 1.4), G(10, -1.4), S(140), C(90, 60),
                      S(160), C(-45, 80), S(200), C(30, 90), S(150)],
                     13, opp([155, 160, 160, 165], [0.82, 0.84, 0.85, 0.86]), 150, circuit=False,
                     prop_kinds=("rock", "tower"), prop_count=50, limit=71))
    # 5. Harbour hairpins: along the quays, three tight turnarounds, out to the lighthouse.
    out.append(level(5, "Harbour Hairpins", 3, HARBOUR,
                     [S(180), C(90, 35), S(70), C(-180, 26), S(70), C(180, 26), S(70),
                      C(-90, 35), S(120), C(30, 60), S(120)],
                     12, opp([158, 160, 165, 168], [0.84, 0.85, 0.86, 0.87]), 130, circuit=False,
                     prop_kinds=("tower", "cone", "rock"), prop_count=60, limit=84))
    # 6. A bridge high over the fields: up, round a bend at height, and down.
    out.append(level(6, "Sky Bridge", 0, SKY,
                     [S(200), C(90, 50), S(40, fit=True), S(70, rise=10), C(90, 50, bank=6),
                      S(100, fit=True), C(90, 50, bank=6), S(70, rise=-10), S(40), C(90, 50)],
                     12, opp([160, 165, 165, 170], [0.85, 0.86, 0.87, 0.88]), 150,
                     prop_kinds=("tree", "tower"), prop_count=60, limit=62))
    # 7. Down the canyon: climbs, dips and banked sweepers from one end to the other.
    out.append(level(7, "Canyon Run", 4, CANYON,
                     [S(180), C(70, 70, bank=10), S(140, rise=8), C(-90, 60, bank=10),
                      S(120, rise=-8), C(60, 55, bank=12), S(160), C(-80, 65, bank=10),
                      S(150, rise=5), C(45, 80), S(180, rise=-5)],
                     11, opp([165, 170, 170, 175, 175], [0.86, 0.87, 0.88, 0.88, 0.9]), 160,
                     circuit=False, prop_kinds=("rock", "rock", "tower"), prop_count=70, limit=64))
    # 8. Twin jumps on the long straights of a wide loop.
    out.append(level(8, "Twin Jumps", 1, JUMPS,
                     [S(120), K(12, 1.3), G(10, -1.3), S(120, fit=True), C(90, 45),
                      S(140, fit=True), C(90, 45), S(100), K(12, 1.3), G(10, -1.3), S(110),
                      C(90, 45), S(140), C(90, 45)],
                     13, opp([170, 170, 175, 175, 180], [0.87, 0.88, 0.89, 0.9, 0.9]), 150,
                     prop_kinds=("cone", "tree", "rock"), prop_count=60, limit=72))
    # 9. The arctic ring: a long banked loop with an infield twist.
    out.append(level(9, "Arctic Ring", 6, ARCTIC,
                     [S(240), C(120, 60, bank=14), S(80), C(-60, 45), C(120, 45, bank=8),
                      S(160, fit=True), C(90, 55, bank=10), S(120, fit=True), C(90, 60, bank=10)],
                     12, opp([175, 180, 180, 185, 185], [0.88, 0.89, 0.9, 0.9, 0.92]), 160,
                     prop_kinds=("rock", "tower"), prop_count=50, limit=60))
    # 10. Night summit: a narrow course up to the ridge, over a jump and down the other side.
    out.append(level(10, "Night Summit", 3, NIGHT,
                     [S(200), C(-70, 60, bank=10), S(130, rise=9), C(100, 50, bank=12),
                      S(120), K(12, 1.2), G(10, -1.2), S(100), C(-80, 55, bank=12),
                      S(150, rise=-9), C(60, 60), S(160), C(-50, 70, bank=8), S(200)],
                     11, opp([180, 185, 185, 190, 190], [0.9, 0.9, 0.92, 0.92, 0.93]), 150,
                     circuit=False, prop_kinds=("tree", "rock", "tower"), prop_count=70, limit=70))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    args = ap.parse_args()
    for lv in levels():
        path = os.path.join(args.out, "level_%02d.json" % lv["levelNumber"])
        with open(path, "w") as f:
            json.dump(lv, f, indent=1)
            f.write("\n")
        L = length_of([dict(p, length=p.get("length", 0)) for p in lv["track"]["pieces"]
                       if True])
        print(path, lv["name"], "length %.0f m" % L, "limit", lv["LevelTimer"])


if __name__ == "__main__":
    main()
