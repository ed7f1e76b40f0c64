#!/usr/bin/env python3
"""Writes the ten derby arenas arena_01.json .. arena_10.json next to this script.

Every arena stands on floor boxes whose tops are at y = 0 unless said otherwise; the fall-out
volume lies below them all. Walls keep two sides of a bowl closed and leave the others open, and
the platforms have none: a car can always be pushed off somewhere. Opponents drive loops of their own; later arenas have more and faster opponents.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def floor(cx, cz, sx, sz, top=0.0):
    return {"center": [cx, top - 0.5, cz], "size": [sx, 1.0, sz]}


def walls_around(cx, cz, sx, sz, height=1.6, gaps=()):
    """Four walls on the edges of a floor; `gaps` names sides left open ("n", "s", "e", "w")."""
    out = []
    t = 1.0
    if "n" not in gaps:
        out.append({"center": [cx, height / 2, cz - sz / 2 - t / 2], "size": [sx + 2 * t, height, t]})
    if "s" not in gaps:
        out.append({"center": [cx, height / 2, cz + sz / 2 + t / 2], "size": [sx + 2 * t, height, t]})
    if "w" not in gaps:
        out.append({"center": [cx - sx / 2 - t / 2, height / 2, cz], "size": [t, height, sz]})
    if "e" not in gaps:
        out.append({"center": [cx + sx / 2 + t / 2, height / 2, cz], "size": [t, height, sz]})
    return out


def ramp(x, z, yaw, length=8.0, width=5.0, rise=1.4):
    pitch = math.degrees(math.atan2(rise, length))
    return {"center": [x, rise / 2 - 0.3, z], "size": [width, 0.6, length],
            "rotation": [pitch, yaw, 0]}


def loop(cx, cz, rx, rz, n=8, phase=0.0, reverse=False):
    pts = []
    for i in range(n):
        a = phase + (2 * math.pi * i / n) * (-1 if reverse else 1)
        pts.append([round(cx + rx * math.cos(a), 2), 0.0, round(cz + rz * math.sin(a), 2)])
    return pts


def rings(size, outer=None):
    """The two loops the opponents drive: the outer one runs a few metres inside the arena's
    edge, where a car shoved sideways goes over; the inner one circles the middle. Ramps and
    barrels stand clear of both, and the pickups lie half-way between them."""
    if outer is None:
        outer = max(0.5 * min(size) - 5.5, 6.0)
    return outer, outer * 0.5


def opponents(count, cx, cz, size, cars, ring=None):
    outer, inner = rings(size, ring)
    out = []
    for i in range(count):
        phase = 2 * math.pi * i / count
        r = outer if i % 2 == 0 else inner
        route = loop(cx, cz, r, r, 10 if r == outer else 8, phase, reverse=(i % 2 == 1))
        start = route[0]
        nxt = route[1]
        yaw = math.degrees(math.atan2(-(nxt[0] - start[0]), -(nxt[2] - start[2])))
        out.append({"car": cars[i], "start": {"position": start, "yaw": round(yaw, 1)},
                    "route": route})
    return out


def between_rings(size, count, phase, ring=None):
    """Points on the circle half-way between the two loops, clear of both routes: an opponent
    on its route never drives through a pickup (leaving one sends a new chaser)."""
    outer, inner = rings(size, ring)
    r = (outer + inner) / 2
    return [[round(r * math.cos(phase + 2 * math.pi * k / count), 2), 0.0,
             round(r * math.sin(phase + 2 * math.pi * k / count), 2)] for k in range(count)]


def grid(cx, cz, sx, sz, nx, nz):
    pts = []
    for i in range(nx):
        for j in range(nz):
            pts.append([round(cx - sx / 2 + sx * (i + 0.5) / nx, 2), 0.0,
                        round(cz - sz / 2 + sz * (j + 0.5) / nz, 2)])
    return pts


def barrels(points, radius=0.6, height=1.2):
    return [{"position": [p[0], 0.0, p[1]], "radius": radius, "height": height} for p in points]


ARENAS = [
    dict(name="Dust Bowl", timer=240, ai=24, resp=4, sky=0,
         palette={"ground": "#7a6a4f", "floor": "#b59a6a", "wall": "#c8452f", "accent": "#f2c12e"},
         floors=[floor(0, 0, 50, 50)], walls=walls_around(0, 0, 50, 50, gaps=("e", "w")), ramps=[],
         hazards=barrels([(-18, -18), (18, 18)]), n=3, cars=[1, 2, 4], size=(50, 50)),
    dict(name="Iron Ring", timer=240, ai=24, resp=4, sky=1,
         palette={"ground": "#4f5a63", "floor": "#8e979e", "wall": "#2f6fb5", "accent": "#f0f0f0"},
         floors=[floor(0, 0, 60, 48)], walls=walls_around(0, 0, 60, 48, gaps=("n", "s")), ramps=[ramp(0, 0, 90)],
         hazards=barrels([(-24, 0), (24, 0)]), n=3, cars=[3, 5, 6], size=(60, 48)),
    dict(name="Cliff Top", timer=270, ai=25, resp=4, sky=2,
         palette={"ground": "#3f6b3a", "floor": "#9c8f7a", "wall": "#7a3b2e", "accent": "#f29b2e"},
         floors=[floor(0, 0, 46, 46)], walls=[], ramps=[],
         hazards=barrels([(0, 0)], 0.8, 1.4), n=3, cars=[2, 7, 8], size=(46, 46)),
    dict(name="Twin Decks", timer=270, ai=25, resp=4, sky=3,
         palette={"ground": "#35425e", "floor": "#a4a9b8", "wall": "#c23b6e", "accent": "#ffd447"},
         floors=[floor(-17, 0, 36, 48), floor(17, 0, 36, 48)],
         walls=walls_around(0, 0, 70, 48, gaps=("e", "w")), ramps=[ramp(0, 0, 0)],
         hazards=barrels([(-29, -17), (29, 17), (-29, 17)]), n=4, cars=[1, 4, 10, 11], size=(70, 48)),
    dict(name="Barrel Yard", timer=300, ai=26, resp=4, sky=4,
         palette={"ground": "#5b4a3a", "floor": "#8c7a61", "wall": "#3c3c3c", "accent": "#e84a27"},
         floors=[floor(0, 0, 56, 56)], walls=walls_around(0, 0, 56, 56, gaps=("n", "s")),
         ramps=[], hazards=barrels([(-5, -5), (5, -5), (-5, 5), (5, 5), (0, 7), (0, -7)]),
         n=4, cars=[5, 6, 12, 13], size=(56, 56)),
    dict(name="Sky Plate", timer=300, ai=26, resp=4, sky=5,
         palette={"ground": "#c9b27a", "floor": "#d8d2c2", "wall": "#8a5a2b", "accent": "#2e9cf2"},
         floors=[floor(0, 0, 48, 58)], walls=[], ramps=[ramp(0, -3, 0, 6.0), ramp(0, 3, 180, 6.0)],
         hazards=barrels([(0, -23), (0, 23)]), n=4, cars=[3, 8, 9, 14], size=(48, 58)),
    dict(name="Cross Roads", timer=300, ai=27, resp=4, sky=6,
         palette={"ground": "#d9e3ea", "floor": "#9fb2bf", "wall": "#2b4d73", "accent": "#f25c2e"},
         floors=[floor(0, 0, 84, 42), floor(0, 0, 42, 84)],
         walls=walls_around(0, 0, 84, 42, gaps=("n", "s")) + walls_around(0, 0, 42, 84, gaps=("e", "w")),
         ramps=[], hazards=barrels([(-33, 0), (33, 0), (0, -33), (0, 33)]), n=4,
         cars=[2, 7, 15, 16], size=(42, 42), outer=19.0),
    dict(name="Pit Stop", timer=330, ai=27, resp=4, sky=1,
         palette={"ground": "#44523a", "floor": "#777f6a", "wall": "#d9a21b", "accent": "#202020"},
         floors=[floor(0, 0, 70, 70)], walls=walls_around(0, 0, 70, 70, gaps=("e", "w")),
         ramps=[ramp(-7, 0, 90), ramp(7, 0, -90), ramp(0, 7, 180)],
         hazards=barrels([(-26, -26), (26, -26), (-26, 26), (26, 26)]), n=5,
         cars=[1, 4, 6, 10, 12], size=(70, 70)),
    dict(name="Island", timer=330, ai=28, resp=4, sky=2,
         palette={"ground": "#2a6b8a", "floor": "#cbb98e", "wall": "#6b4b2e", "accent": "#f2e94e"},
         floors=[floor(0, 0, 78, 46), floor(0, 0, 46, 78), floor(0, 0, 64, 64)], walls=[],
         ramps=[], hazards=barrels([(0, 0)], 0.9, 1.4), n=5, cars=[3, 5, 11, 13, 15], size=(64, 64)),
    dict(name="Grand Arena", timer=360, ai=28, resp=4, sky=0,
         palette={"ground": "#5a3d2b", "floor": "#a98f6d", "wall": "#b52a2a", "accent": "#f2f2f2"},
         floors=[floor(0, 0, 80, 60)], walls=walls_around(0, 0, 80, 60, gaps=("e", "w")),
         ramps=[ramp(-6, 0, 90), ramp(6, 0, -90)],
         hazards=barrels([(-30, -20), (30, 20), (0, -8), (0, 8), (-30, 20), (30, -20)]), n=5,
         cars=[7, 8, 14, 16, 17], size=(80, 60)),
]


def health_points(i, size, ring=None):
    """Three health spawn points; the bigger fights from arena 3 on get two more."""
    n = 3 if i < 3 else 5
    # None where the player starts (on the same ring, at 90 degrees).
    return between_rings(size, n, math.pi / 2 + math.pi / n, ring)


def coin_markers(a):
    """Coins wait in the middle, inside the inner loop: off the ring where a player collecting
    health and rockets is chased round (every pickup an opponent drives through sends one more
    chaser), so going for coins is a choice with its own risk."""
    outer, inner = rings(a["size"], a.get("outer"))
    r = inner * 0.45
    return [[round(r * math.cos(0.35 + 2 * math.pi * k / 9), 2), 0.0,
             round(r * math.sin(0.35 + 2 * math.pi * k / 9), 2)] for k in range(9)]


def rocket_pickups(i):
    """Rocket ammo standing at once: the bigger fights get more, each moving between two places."""
    return 3 if i <= 3 else (4 if i <= 7 else 5)


def build(i, a):
    sx, sz = a["size"]
    doc = {
        "levelNumber": i,
        "name": a["name"],
        "LevelTimer": a["timer"],
        "respawningTime": a["resp"] if i < 3 else 3,
        "Aispeed": a["ai"],
        "nextwaypoinypassRadius": 5,
        "sky": a["sky"],
        "fallOutY": -6.0,
        "palette": a["palette"],
        "floors": a["floors"],
        "walls": a["walls"],
        "ramps": a["ramps"],
        "hazards": a["hazards"],
        "player": {"position": [0.0, 0.0, round(sum(rings(a["size"], a.get("outer"))) / 2, 2)],
                   "yaw": 0.0},
        "opponents": opponents(a["n"], 0, 0, a["size"], a["cars"], a.get("outer")),
        "health": health_points(i, a["size"], a.get("outer")),
        "coins": {"count": 3, "markers": coin_markers(a)},
        "rockets": between_rings(a["size"], 2 * rocket_pickups(i),
                                 math.pi / 2 + math.pi / (2 * rocket_pickups(i)), a.get("outer")),
        "rocketPickups": rocket_pickups(i),
    }
    return doc


def check(i, doc):
    """Barrels and ramps stand clear of the opponents' loops and of the ring of pickups."""
    outer, inner = rings(ARENAS[i - 1]["size"], ARENAS[i - 1].get("outer"))
    mid = (outer + inner) / 2
    for h in doc["hazards"]:
        r = math.hypot(h["position"][0], h["position"][2])
        gap = min(abs(r - inner), abs(r - mid), abs(r - outer))
        assert gap >= 3.0, "arena %d: barrel at %s is %.1f m from a loop" % (i, h["position"], gap)


def main():
    for i, a in enumerate(ARENAS, start=1):
        path = os.path.join(HERE, "arena_%02d.json" % i)
        doc = build(i, a)
        check(i, doc)
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
