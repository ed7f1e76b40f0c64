#!/usr/bin/env python3
"""Generate the country flag thumbnails data/Flags/<code>_64.png (64x43).

The codes are the names the game looks flags up by. Four of them are not the
ISO code of the country whose language leads to them, and the picture follows
the player's language, not the letters:
  bj -> Bulgaria (Bulgarian), hk -> Czech Republic (Czech),
  fu -> Faroe Islands (Faroese), sp -> Serbia (Serbo-Croatian).

Usage: python3 tools/gen_flags.py [--out DIR] [--preview FILE]
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Canvas, contact_sheet, hexc, rotate, star_points, write_png  # noqa: E402

W, H = 64, 43
CORNER = 4.0

WHITE = hexc("FFFFFF")
BLACK = hexc("000000")


def hstripes(c, colours, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    y = 0.0
    for col, wgt in zip(colours, weights):
        h = H * wgt / total
        c.rect(0, y, W, y + h + 0.01, col)
        y += h


def vstripes(c, colours, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    x = 0.0
    for col, wgt in zip(colours, weights):
        w = W * wgt / total
        c.rect(x, 0, x + w + 0.01, H, col)
        x += w


def nordic(c, field, cross, border=None, cx=0.36, thick=0.22, inner=0.11):
    c.rect(0, 0, W, H, field)
    x = W * cx
    if border is not None:
        t = H * thick / 2.0
        c.rect(x - t, 0, x + t, H, border)
        c.rect(0, H / 2 - t, W, H / 2 + t, border)
        t = H * inner / 2.0
    else:
        t = H * thick / 2.0 * 0.8
    c.rect(x - t, 0, x + t, H, cross)
    c.rect(0, H / 2 - t, W, H / 2 + t, cross)


def shield(x, y, w, h):
    """Heater shield outline with its top edge at y."""
    pts = [(x - w / 2, y), (x + w / 2, y)]
    for i in range(1, 13):
        t = i / 12.0
        ang = t * math.pi / 2
        pts.append((x + w / 2 * math.cos(ang), y + h * 0.45 + h * 0.55 * math.sin(ang)))
    for i in range(11, -1, -1):
        t = i / 12.0
        ang = t * math.pi / 2
        pts.append((x - w / 2 * math.cos(ang), y + h * 0.45 + h * 0.55 * math.sin(ang)))
    return pts


# ---------------------------------------------------------------- flags


def f_us(c):
    red = hexc("B22234")
    for i in range(13):
        c.rect(0, H * i / 13.0, W, H * (i + 1) / 13.0 + 0.01, red if i % 2 == 0 else WHITE)
    cw, chh = W * 0.42, H * 7 / 13.0
    c.rect(0, 0, cw, chh, hexc("3C3B6E"))
    for row in range(5):
        n = 6 if row % 2 == 0 else 5
        for k in range(n):
            x = cw * (k + (1.0 if row % 2 == 0 else 1.5)) / 7.0
            y = chh * (row + 1) / 6.0
            c.polygon(star_points(x, y, 1.45), WHITE)


def f_za(c):
    red, blue, green, gold = hexc("E03C31"), hexc("001489"), hexc("007749"), hexc("FFB81C")
    c.rect(0, 0, W, H / 2, red)
    c.rect(0, H / 2, W, H, blue)
    j = (W * 0.40, H / 2)
    arms = [(-4, -4 * H / W * 0.9), j, (W + 2, H / 2)]
    low = [(-4, H + 4 * H / W * 0.9), j]
    c.polyline(arms, H * 0.34, WHITE)
    c.polyline(low, H * 0.34, WHITE)
    c.polyline(arms, H * 0.2, green)
    c.polyline(low, H * 0.2, green)
    c.rect(j[0], H * 0.4, W, H * 0.6, green)
    c.polygon([(0, H * 0.16), (W * 0.31, H / 2), (0, H * 0.84)], gold)
    c.polygon([(0, H * 0.26), (W * 0.24, H / 2), (0, H * 0.74)], BLACK)


def f_sa(c):
    green = hexc("006C35")
    c.rect(0, 0, W, H, green)
    # The creed as a few wavy white strokes.
    for row, (x0, x1) in enumerate([(14, 50), (17, 47)]):
        y = H * (0.30 + row * 0.14)
        pts = [(x, y + 1.1 * math.sin(x * 0.9 + row)) for x in [x0 + (x1 - x0) * i / 24.0 for i in range(25)]]
        c.polyline(pts, 1.6, WHITE)
        for k in range(5):
            xx = x0 + (x1 - x0) * (k + 0.5) / 5.0
            c.line((xx, y - 2.6), (xx, y), 1.2, WHITE)
    # The sword.
    y = H * 0.70
    c.line((15, y), (47, y), 1.8, WHITE)
    c.polygon([(47, y - 1.6), (51, y), (47, y + 1.6)], WHITE)
    c.line((18, y - 2.6), (18, y + 2.6), 1.6, WHITE)
    c.polygon([(15, y - 0.9), (11.5, y - 2.8), (12.5, y), (11.5, y + 2.8), (15, y + 0.9)], WHITE)


def f_by(c):
    red, green = hexc("C8313E"), hexc("4AA657")
    c.rect(0, 0, W, H * 2 / 3, red)
    c.rect(0, H * 2 / 3, W, H, green)
    sw = W * 0.12
    c.rect(0, 0, sw, H, WHITE)
    for k in range(5):
        y = H * (k + 0.5) / 5.0
        c.polygon([(sw / 2, y - 3.6), (sw / 2 + 2.9, y), (sw / 2, y + 3.6), (sw / 2 - 2.9, y)], red)
        c.polygon([(sw / 2, y - 1.5), (sw / 2 + 1.2, y), (sw / 2, y + 1.5), (sw / 2 - 1.2, y)], WHITE)


def f_bg(c):  # Bulgaria
    hstripes(c, [WHITE, hexc("00966E"), hexc("D62612")])


def f_es(c):
    red, yellow = hexc("AA151B"), hexc("F1BF00")
    hstripes(c, [red, yellow, red], [1, 2, 1])
    x, y = W * 0.30, H * 0.33
    # Pillars and a small crowned shield.
    c.rect(x - 7.5, y + 1, x - 5.5, y + 13, hexc("C8B09A"))
    c.rect(x + 5.5, y + 1, x + 7.5, y + 13, hexc("C8B09A"))
    c.rect(x - 4, y - 2.5, x + 4, y, hexc("D4A017"))
    c.polygon(shield(x, y, 9, 12), hexc("C60B1E"))
    c.polygon(shield(x + 2.25, y + 0.1, 4.4, 5.8), hexc("E8C63F"))
    c.circle(x, y + 8.5, 1.4, hexc("0039F0"))


def f_cn(c):
    red, yellow = hexc("EE1C25"), hexc("FFDE00")
    c.rect(0, 0, W, H, red)
    u = W / 30.0
    bx, by = 5 * u, 5 * u
    c.polygon(star_points(bx, by, 3 * u), yellow)
    for sx, sy in [(10, 2), (12, 4), (12, 7), (10, 9)]:
        x, y = sx * u, sy * u
        ang = math.degrees(math.atan2(by - y, bx - x))
        c.polygon(star_points(x, y, 1.05 * u, angle_deg=ang), yellow)


def f_cz(c):  # Czech Republic
    c.rect(0, 0, W, H / 2, WHITE)
    c.rect(0, H / 2, W, H, hexc("D7141A"))
    c.polygon([(0, 0), (W / 2, H / 2), (0, H)], hexc("11457E"))


def f_dk(c):
    nordic(c, hexc("C8102E"), WHITE, thick=0.17)


def f_be(c):
    vstripes(c, [BLACK, hexc("FDDA24"), hexc("EF3340")])


def f_ee(c):
    hstripes(c, [hexc("0072CE"), BLACK, WHITE])


def f_fo(c):  # Faroe Islands
    nordic(c, WHITE, hexc("EF303E"), border=hexc("005EB8"))


def f_fi(c):
    nordic(c, WHITE, hexc("002F6C"), thick=0.3)


def f_fr(c):
    vstripes(c, [hexc("0055A4"), WHITE, hexc("EF4135")])


def f_de(c):
    hstripes(c, [BLACK, hexc("DD0000"), hexc("FFCE00")])


def f_il(c):
    blue = hexc("0038B8")
    c.rect(0, 0, W, H, WHITE)
    c.rect(0, H * 0.1, W, H * 0.25, blue)
    c.rect(0, H * 0.75, W, H * 0.9, blue)
    cx, cy, r = W / 2, H / 2, H * 0.2
    for rot in (-90, 90):
        pts = [(cx + r * math.cos(math.radians(rot + k * 120)), cy + r * math.sin(math.radians(rot + k * 120))) for k in range(3)]
        c.polyline(pts, 1.5, blue, closed=True)


def f_hu(c):
    hstripes(c, [hexc("CE2939"), WHITE, hexc("477050")])


def f_is(c):
    nordic(c, hexc("02529C"), hexc("DC1E35"), border=WHITE)


def f_id(c):
    hstripes(c, [hexc("FF0000"), WHITE])


def f_it(c):
    vstripes(c, [hexc("009246"), WHITE, hexc("CE2B37")])


def f_jp(c):
    c.rect(0, 0, W, H, WHITE)
    c.circle(W / 2, H / 2, H * 0.3, hexc("BC002D"))


def f_kr(c):
    red, blue = hexc("CD2E3A"), hexc("0047A0")
    c.rect(0, 0, W, H, WHITE)
    cx, cy, r = W / 2, H / 2, H * 0.25
    ang = math.degrees(math.atan2(H, W))
    centre = (cx, cy)

    def semi(a0):
        return [(cx, cy)] + [
            (cx + r * math.cos(math.radians(a0 + k * 180 / 30)), cy + r * math.sin(math.radians(a0 + k * 180 / 30))) for k in range(31)
        ]

    c.polygon(rotate(semi(180), ang, centre), red)
    c.polygon(rotate(semi(0), ang, centre), blue)
    a = math.radians(ang)
    c.circle(cx - r / 2 * math.cos(a), cy - r / 2 * math.sin(a), r / 2, blue)
    c.circle(cx + r / 2 * math.cos(a), cy + r / 2 * math.sin(a), r / 2, red)
    # Trigrams: True = solid bar, False = broken bar, listed from the centre out.
    trigrams = {
        (-1, -1): (True, True, True),
        (1, 1): (False, False, False),
        (1, -1): (False, True, False),
        (-1, 1): (True, False, True),
    }
    bl, bt, gap = H * 0.16, H * 0.035, H * 0.03
    for (sx, sy), bars in trigrams.items():
        dirx, diry = sx * W, sy * H
        dl = math.hypot(dirx, diry)
        ux, uy = dirx / dl, diry / dl
        for k, solid in enumerate(bars):
            dist = r + H * 0.08 + k * (bt + gap) + bt / 2
            px, py = cx + ux * dist, cy + uy * dist
            # A bar runs perpendicular to the diagonal.
            vx, vy = -uy, ux
            segs = [(-bl / 2, bl / 2)] if solid else [(-bl / 2, -gap / 2), (gap / 2, bl / 2)]
            for s0, s1 in segs:
                pts = [
                    (px + vx * s0 - ux * bt / 2, py + vy * s0 - uy * bt / 2),
                    (px + vx * s1 - ux * bt / 2, py + vy * s1 - uy * bt / 2),
                    (px + vx * s1 + ux * bt / 2, py + vy * s1 + uy * bt / 2),
                    (px + vx * s0 + ux * bt / 2, py + vy * s0 + uy * bt / 2),
                ]
                c.polygon(pts, BLACK)


def f_lv(c):
    car = hexc("9E3039")
    hstripes(c, [car, WHITE, car], [2, 1, 2])


def f_lt(c):
    hstripes(c, [hexc("FDB913"), hexc("006A44"), hexc("C1272D")])


def f_no(c):
    nordic(c, hexc("BA0C2F"), hexc("00205B"), border=WHITE)


def f_pl(c):
    hstripes(c, [WHITE, hexc("DC143C")])


def f_pt(c):
    green, red = hexc("006600"), hexc("FF0000")
    c.rect(0, 0, W * 0.4, H, green)
    c.rect(W * 0.4, 0, W, H, red)
    x, y = W * 0.4, H / 2
    c.ring(x, y, 8.5, 6.8, hexc("FFE000"))
    c.line((x - 7.6, y), (x + 7.6, y), 1.2, hexc("FFE000"))
    c.polygon(shield(x, y - 5, 8, 10), WHITE)
    c.polygon(shield(x, y - 3.6, 5.4, 7), hexc("DA0000"))
    c.polygon(shield(x, y - 2.2, 2.8, 4.2), hexc("003399"))


def f_ro(c):
    vstripes(c, [hexc("002B7F"), hexc("FCD116"), hexc("CE1126")])


def f_ru(c):
    hstripes(c, [WHITE, hexc("0039A6"), hexc("D52B1E")])


def f_rs(c):  # Serbia
    hstripes(c, [hexc("C6363C"), hexc("0C4076"), WHITE])
    x, y = W * 0.33, H * 0.2
    gold = hexc("EDB92E")
    c.polygon([(x - 5, y - 1.5), (x - 5, y - 4.5), (x - 2.5, y - 3), (x, y - 5.5), (x + 2.5, y - 3), (x + 5, y - 4.5), (x + 5, y - 1.5)], gold)
    c.polygon(shield(x, y - 1, 13, 17), gold)
    c.polygon(shield(x, y, 11, 15), hexc("C6363C"))
    c.rect(x - 1, y + 1.5, x + 1, y + 13, WHITE)
    c.rect(x - 5, y + 5.2, x + 5, y + 7.2, WHITE)


def f_sk(c):
    red, blue = hexc("EE1C25"), hexc("0B4EA2")
    hstripes(c, [WHITE, blue, red])
    x, y = W * 0.33, H * 0.22
    c.polygon(shield(x, y, 15, 21), WHITE)
    arms = c.blank()
    arms.polygon(shield(x, y + 1, 13, 19), red)
    arms.rect(x - 0.9, y + 3, x + 0.9, y + 15, WHITE)
    arms.rect(x - 4.5, y + 5.5, x + 4.5, y + 7.3, WHITE)
    arms.rect(x - 3.3, y + 9.3, x + 3.3, y + 11.1, WHITE)
    arms.circle(x, y + 20, 5.5, blue, mode="atop")
    c.composite(arms)


def f_si(c):
    red, blue = hexc("ED1C24"), hexc("005DA4")
    hstripes(c, [WHITE, blue, red])
    x, y = W * 0.28, H * 0.12
    c.polygon(shield(x, y, 11, 15), red)
    c.polygon(shield(x, y + 0.2, 9.4, 13.6), blue)
    c.polygon([(x - 4, y + 9), (x - 1.6, y + 5), (x, y + 7), (x + 1.6, y + 4.5), (x + 4, y + 9)], WHITE)
    for k in range(3):
        c.polygon(star_points(x - 2.2 + k * 2.2, y + 2.2 + (0.8 if k == 1 else 0), 1.1, n=6), hexc("FFDD00"))


def f_se(c):
    nordic(c, hexc("006AA7"), hexc("FECC00"), thick=0.25)


def f_th(c):
    red, blue = hexc("A51931"), hexc("2D2A4A")
    hstripes(c, [red, hexc("F4F5F8"), blue, hexc("F4F5F8"), red], [1, 1, 2, 1, 1])


def f_tr(c):
    red = hexc("E30A17")
    c.rect(0, 0, W, H, red)
    u = H
    c.circle(0.5 * u, 0.5 * u, 0.25 * u, WHITE)
    c.circle(0.5625 * u, 0.5 * u, 0.2 * u, red)
    c.polygon(star_points(0.87 * u, 0.5 * u, 0.125 * u, angle_deg=180), WHITE)


def f_ua(c):
    hstripes(c, [hexc("0057B7"), hexc("FFD700")])


def f_vn(c):
    c.rect(0, 0, W, H, hexc("DA251D"))
    c.polygon(star_points(W / 2, H / 2 + 1, H * 0.32), hexc("FFFF00"))


# Code the game looks up -> drawing routine.
FLAGS = {
    "za": f_za,
    "sa": f_sa,
    "us": f_us,
    "by": f_by,
    "bj": f_bg,
    "es": f_es,
    "cn": f_cn,
    "hk": f_cz,
    "dk": f_dk,
    "be": f_be,
    "ee": f_ee,
    "fu": f_fo,
    "fi": f_fi,
    "fr": f_fr,
    "de": f_de,
    "il": f_il,
    "hu": f_hu,
    "is": f_is,
    "id": f_id,
    "it": f_it,
    "jp": f_jp,
    "kr": f_kr,
    "lv": f_lv,
    "lt": f_lt,
    "no": f_no,
    "pl": f_pl,
    "pt": f_pt,
    "ro": f_ro,
    "ru": f_ru,
    "sp": f_rs,
    "sk": f_sk,
    "si": f_si,
    "se": f_se,
    "th": f_th,
    "tr": f_tr,
    "ua": f_ua,
    "vn": f_vn,
}


def render(draw):
    flag = Canvas(W, H)
    draw(flag)
    # Rounded corners and a faint rim so white flags stay visible on white.
    shape = Canvas(W, H)
    shape.rounded_rect(0, 0, W, H, CORNER, WHITE)
    flag.mask(shape)
    rim = Canvas(W, H)
    rim.rounded_rect(0, 0, W, H, CORNER, BLACK)
    rim.rounded_rect(0.8, 0.8, W - 0.8, H - 0.8, CORNER - 0.8, BLACK, mode="clear")
    flag.composite(rim, opacity=0.28)
    return flag


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "data", "Flags"))
    ap.add_argument("--preview", help="also write a contact sheet PNG here")
    ap.add_argument("--only", nargs="*", help="codes to render")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    images = []
    for code, draw in FLAGS.items():
        if args.only and code not in args.only:
            continue
        img = render(draw)
        px = img.pixels()
        write_png(os.path.join(args.out, code + "_64.png"), W, H, px)
        images.append((W, H, px))
        print(code)
    if args.preview:
        contact_sheet(args.preview, images, cols=8, scale=3)


if __name__ == "__main__":
    main()
