"""The desktop icon (dist/linux/ravelock.png, 256x256): an elevated stunt road rising over a
kicker into the sky, with a coin, on the game's rounded tile. Standard library only."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Canvas, Gradient, hexc  # noqa: E402


def draw():
    c = Canvas(256, 256)
    # tile with a sky gradient
    c.rounded_rect(8, 8, 248, 248, 48, Gradient((0, 8), hexc("#3a7bd5"), (0, 248), hexc("#9fd3ff")))
    # ground
    c.polygon([(8, 196), (248, 176), (248, 200), (208, 248), (48, 248), (8, 208)],
              hexc("#4e9a3a"))
    # the road: a ramp that lifts towards the upper right
    c.polygon([(20, 214), (150, 168), (232, 88), (244, 104), (168, 188), (36, 232)],
              hexc("#3b3f4a"))
    c.polygon([(36, 232), (168, 188), (244, 104), (244, 116), (172, 200), (44, 244)],
              hexc("#262932"))
    # centre line
    c.line((40, 221), (152, 181), 5, hexc("#f5d142"))
    c.line((164, 168), (232, 100), 5, hexc("#f5d142"))
    # warning chevrons on the kicker lip
    for i in range(3):
        x, y = 196 + i * 12, 130 - i * 12
        c.polygon([(x, y), (x + 8, y - 8), (x + 14, y - 2), (x + 6, y + 6)], hexc("#e8412f"))
    # a coin in the air
    c.circle(92, 92, 34, hexc("#c98a12"))
    c.circle(92, 92, 28, hexc("#f5c518"))
    c.rect(86, 74, 98, 110, hexc("#c98a12"))
    return c


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default="dist/linux/ravelock.png")
    args = ap.parse_args()
    draw().save(args.out)


if __name__ == "__main__":
    main()
