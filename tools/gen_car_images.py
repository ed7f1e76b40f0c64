#!/usr/bin/env python3
"""Side-view car pictures for the garage list: data/ImageCar/Car_<n>.png, one per car of
data/cars.json, drawn from the same body parts, colours and wheel layout the game builds the car
from, at one common scale (so a big car looks big). Front to the right, 256x128, transparent.

    python3 tools/gen_car_images.py [--cars data/cars.json] [--out data/ImageCar] [--preview FILE]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Canvas, contact_sheet, hexc, shade  # noqa: E402

W, H = 256, 128
SCALE = 44.0  # pixels per metre
GROUND = 112.0
GLASS = (40, 56, 77, 255)
DARK = (30, 30, 33, 255)
TYRE = (26, 26, 28, 255)
HUB = (192, 194, 199, 255)


def paint_of(car, paint):
    if paint == "body":
        return hexc(car["bodyColor"])
    if paint == "accent":
        return hexc(car["accentColor"])
    if paint == "glass":
        return GLASS
    return DARK


def origin_height(car):
    """Height of the car's origin above the ground at rest (as the game's suspension holds it)."""
    chassis_h = car["parts"][0]["size"][1]
    suspension_top = -chassis_h * 0.5 + 0.25
    return -(suspension_top - 0.34) + car["wheelRadius"]


def draw(car):
    c = Canvas(W, H)
    oy = origin_height(car)
    cx = W / 2.0

    def px(z, y):
        return (cx - z * SCALE, GROUND - (y + oy) * SCALE)

    # shadow on the ground
    half = car["parts"][0]["size"][2] * 0.5 * SCALE
    c.ellipse(cx, GROUND + 1.5, half + 8, 5, (0, 0, 0, 70))

    for part in car["parts"]:
        sx, sy, sz = part["size"]
        ox, oy_, oz = part["offset"]
        hz, hy = sz / 2, sy / 2
        col = paint_of(car, part["paint"])
        if part["shape"] == "box":
            pts = [(oz - hz, oy_ - hy), (oz + hz, oy_ - hy), (oz + hz, oy_ + hy), (oz - hz, oy_ + hy)]
        else:
            front = -hz if part.get("yaw", 0) == 0 else hz  # a wedge is tallest at its front
            pts = [(oz - hz, oy_ - hy), (oz + hz, oy_ - hy), (oz + front, oy_ + hy)]
        poly = [px(z, y) for z, y in pts]
        c.polygon(poly, col)
        # a lighter top edge and a darker outline keep the low-poly look
        top = min(p[1] for p in poly)
        c.rect(min(p[0] for p in poly), top, max(p[0] for p in poly), top + 3, shade(col, 1.25), mode="atop")
        c.polyline(poly, 1.6, shade(col, 0.6), closed=True)

    r = car["wheelRadius"] * SCALE
    for z in (-car["wheelBase"] / 2, car["wheelBase"] / 2):
        x, y = px(z, -oy + car["wheelRadius"])
        c.circle(x, y, r, TYRE)
        c.circle(x, y, r * 0.5, HUB)
        c.circle(x, y, r * 0.18, shade(HUB, 0.6))
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--cars", default=os.path.join(root, "data", "cars.json"))
    ap.add_argument("--out", default=os.path.join(root, "data", "ImageCar"))
    ap.add_argument("--preview")
    args = ap.parse_args()
    with open(args.cars) as f:
        cars = json.load(f)["cars"]
    os.makedirs(args.out, exist_ok=True)
    images = []
    for n, car in enumerate(cars):
        c = draw(car)
        px = c.pixels()
        from raster import write_png

        write_png(os.path.join(args.out, "Car_%d.png" % n), W, H, px)
        images.append((W, H, px))
        print("Car_%d.png  %s" % (n, car["name"]))
    if args.preview:
        contact_sheet(args.preview, images, cols=6, scale=1)


if __name__ == "__main__":
    main()
