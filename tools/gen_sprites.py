#!/usr/bin/env python3
"""Generate the UI sprites data/sprites/*.png.

Every sprite is drawn with vector shapes on a 4x supersampled canvas, gets a
soft drop shadow where it floats over the scene, and is written as RGBA PNG
with a transparent background. Sizes and 9-slice borders are listed in
data/sprites/README.md.

Usage: python3 tools/gen_sprites.py [--out DIR] [--only NAME...] [--preview FILE] [--jobs N]
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import (  # noqa: E402
    Canvas,
    Gradient,
    RadialGradient,
    arc_points,
    bezier,
    contact_sheet,
    ellipse_points,
    hexc,
    rotate,
    rounded_rect_points,
    shade,
    star_points,
    with_alpha,
    write_png,
)

# ---------------------------------------------------------------- palette

WHITE = hexc("FFFFFF")
INK = hexc("2B2D42")
SHADOW = (18, 22, 40)

GOLD = hexc("FFC83D")
GOLD_DARK = hexc("E39B00")
GOLD_EDGE = hexc("A86A00")
RED = hexc("F2545B")
RED_DARK = hexc("C2313A")
GREEN = hexc("4CC36B")
GREEN_DARK = hexc("2A9248")
BLUE = hexc("3A86FF")
BLUE_DARK = hexc("2258C0")
YELLOW = hexc("FFC93C")
YELLOW_DARK = hexc("D99A00")
GREY = hexc("A9B2C1")
GREY_DARK = hexc("737D8E")
PURPLE = hexc("9B5DE5")
PURPLE_DARK = hexc("6A35B0")
ORANGE = hexc("FF8C42")
STEEL = hexc("4A5368")
STEEL_DARK = hexc("2F3545")

# ---------------------------------------------------------------- helpers


def finish(layer, shadow=True, blur=2.2, dy=3.0, opacity=0.30):
    """Layer plus a soft drop shadow beneath it."""
    if not shadow:
        return layer
    out = layer.blank()
    out.composite(layer.blur_alpha_shadow(blur), opacity=opacity, dy=dy, tint=SHADOW)
    out.composite(layer)
    return out


def outlined_polys(c, polys, fill, edge, width):
    """Fill the union of polygons with an outer outline of `width`."""
    for pts in polys:
        c.polyline(pts, width * 2, edge, closed=True)
        c.polygon(pts, edge)
    for pts in polys:
        c.polygon(pts, fill)


def rounded_polygon(c, pts, radius, paint, mode="over"):
    """Polygon whose corners are rounded by `radius` (it grows by radius)."""
    c.polygon(pts, paint, mode)
    c.polyline(pts, radius * 2, paint, mode, closed=True)


def gloss(c, x0, y0, x1, y1, r, alpha=80):
    """White highlight band kept inside what is already drawn."""
    c.rounded_rect(x0, y0, x1, y1, r, Gradient((0, y0), with_alpha(WHITE, alpha), (0, y1), with_alpha(WHITE, 0)), mode="atop")


def round_button(c, base, dark, cx=64, cy=61, r=56, edge=7):
    """Round button body: darker lower rim, light top, gloss."""
    c.circle(cx, cy + edge, r, shade(dark, 0.85))
    c.circle(cx, cy, r, Gradient((0, cy - r), shade(base, 1.18), (0, cy + r), base))
    c.ring(cx, cy, r, r - 3, with_alpha(WHITE, 60), mode="atop")
    c.ellipse(cx, cy - r * 0.52, r * 0.66, r * 0.34, with_alpha(WHITE, 55), mode="atop")


def glyph_on(c, draw, dark, dy=2.5):
    """Draw a white glyph with a small darker drop so it reads on its button."""
    g = c.blank()
    draw(g)
    c.composite(g, opacity=0.45, dy=dy, tint=shade(dark, 0.7))
    c.composite(g)


def round_icon_button(base, dark, glyph):
    def draw(c):
        round_button(c, base, dark)
        glyph_on(c, glyph, dark)

    return draw


def tile(c, base, dark, x0=6, y0=6, x1=122, y1=116, r=26, edge=7):
    """Rounded square tile with a darker bottom edge (control-scheme cards)."""
    c.rounded_rect(x0, y0 + edge, x1, y1 + edge, r, shade(dark, 0.85))
    c.rounded_rect(x0, y0, x1, y1, r, Gradient((0, y0), shade(base, 1.15), (0, y1), base))
    gloss(c, x0 + 8, y0 + 4, x1 - 8, y0 + 34, 16, alpha=70)


# ---------------------------------------------------------------- glyphs


def g_pause(g):
    g.rounded_rect(40, 34, 57, 88, 6, WHITE)
    g.rounded_rect(71, 34, 88, 88, 6, WHITE)


def g_play(g):
    rounded_polygon(g, [(50, 38), (86, 61), (50, 84)], 6, WHITE)


def arrow_pts(direction=1, cx=64, cy=61, length=56, shaft=16, head=44, head_len=26):
    """Chunky arrow pointing right (direction 1) or left (-1)."""
    x0, x1 = cx - length / 2, cx + length / 2
    hx = x1 - head_len
    pts = [(x0, cy - shaft / 2), (hx, cy - shaft / 2), (hx, cy - head / 2), (x1, cy), (hx, cy + head / 2), (hx, cy + shaft / 2), (x0, cy + shaft / 2)]
    if direction < 0:
        pts = [(2 * cx - x, y) for x, y in pts]
    return pts


def g_back(g):
    rounded_polygon(g, arrow_pts(-1), 3.5, WHITE)


def g_next(g):
    rounded_polygon(g, arrow_pts(1), 3.5, WHITE)


def g_home(g):
    rounded_polygon(g, [(64, 30), (92, 56), (86, 56), (86, 88), (42, 88), (42, 56), (36, 56)], 4, WHITE)
    g.rounded_rect(57, 66, 71, 92, 3, WHITE, mode="clear")
    g.rect(80, 34, 88, 50, WHITE)


def g_restart(g):
    cx, cy, r = 64, 62, 24
    a0, a1 = -35, 255
    g.polyline(arc_points(cx, cy, r, a0, a1, 40), 11, WHITE)
    # Arrow head at the end of the turn, pointing clockwise into the gap.
    a = math.radians(a1)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    head = [(ex + nx * 14 - tx * 2, ey + ny * 14 - ty * 2), (ex + tx * 17, ey + ty * 17), (ex - nx * 14 - tx * 2, ey - ny * 14 - ty * 2)]
    rounded_polygon(g, head, 2.5, WHITE)


def gear_points(cx, cy, r_out, r_in, teeth=8):
    p = 180.0 / teeth
    pts = []
    for i in range(teeth):
        a = i * 2 * p
        for ang, rad in ((a - 0.62 * p, r_in), (a - 0.38 * p, r_out), (a + 0.38 * p, r_out), (a + 0.62 * p, r_in)):
            pts.append((cx + rad * math.cos(math.radians(ang)), cy + rad * math.sin(math.radians(ang))))
        for k in range(1, 4):
            ang = a + 0.62 * p + k * 0.76 * p / 4
            pts.append((cx + r_in * math.cos(math.radians(ang)), cy + r_in * math.sin(math.radians(ang))))
    return pts


def g_gear(g):
    rounded_polygon(g, gear_points(64, 61, 32, 24, 8), 2, WHITE)
    g.circle(64, 61, 11, WHITE, mode="clear")


def speaker(g, cx=52, cy=61):
    rounded_polygon(g, [(cx - 16, cy - 10), (cx - 6, cy - 10), (cx + 8, cy - 24), (cx + 8, cy + 24), (cx - 6, cy + 10), (cx - 16, cy + 10)], 3, WHITE)


def g_sound_on(g):
    speaker(g, 50)
    g.polyline(arc_points(62, 61, 14, -45, 45, 12), 7, WHITE)
    g.polyline(arc_points(62, 61, 27, -48, 48, 16), 7, WHITE)


def g_sound_off(g):
    speaker(g, 48)
    g.line((70, 48), (92, 74), 8, WHITE)
    g.line((92, 48), (70, 74), 8, WHITE)


# ---------------------------------------------------------------- icons


def s_coin(c):
    cx, cy = 64, 62
    c.circle(cx, cy + 4, 58, GOLD_EDGE)
    c.circle(cx, cy, 58, GOLD_EDGE)
    c.circle(cx, cy, 54, GOLD_DARK)
    c.circle(cx, cy - 2, 52, Gradient((0, 10), shade(GOLD, 1.25), (0, 110), GOLD))
    c.circle(cx, cy, 40, GOLD_DARK)
    c.circle(cx, cy + 2, 38, Gradient((0, 24), GOLD, (0, 100), shade(GOLD, 1.2)))
    rounded_polygon(c, star_points(cx, cy + 2, 23, 10.5), 3, GOLD_DARK)
    rounded_polygon(c, star_points(cx, cy, 21, 9.5), 2.5, shade(GOLD, 1.3))
    c.ellipse(cx - 18, cy - 30, 20, 9, with_alpha(WHITE, 120), mode="atop")


def s_lock(c):
    # Shackle.
    shackle = [(39, 70)] + arc_points(64, 52, 25, 180, 360, 30) + [(89, 70)]
    c.polyline(shackle, 20, hexc("737D8E"))
    c.polyline(shackle, 13, hexc("CBD2DC"))
    c.polyline(arc_points(64, 52, 25, 200, 290, 20), 3.5, with_alpha(WHITE, 220))
    # Body.
    c.rounded_rect(20, 56, 108, 122, 16, GOLD_EDGE)
    c.rounded_rect(24, 60, 104, 112, 12, Gradient((0, 60), shade(GOLD, 1.2), (0, 112), GOLD))
    c.rounded_rect(24, 108, 104, 118, 8, GOLD_DARK)
    gloss(c, 28, 62, 100, 78, 8, alpha=110)
    c.circle(64, 82, 9, INK)
    rounded_polygon(c, [(60, 84), (68, 84), (70, 100), (58, 100)], 2, INK)


def s_video(c):
    tile(c, RED, RED_DARK, 6, 14, 122, 108, 24)
    # Camera.
    c.rounded_rect(22, 38, 82, 86, 10, WHITE)
    rounded_polygon(c, [(84, 54), (104, 42), (104, 82), (84, 70)], 3, WHITE)
    rounded_polygon(c, [(44, 50), (62, 62), (44, 74)], 3, RED)


def star_icon(c, fill, dark, edge, hi=True):
    pts = star_points(64, 66, 56, 27)
    rounded_polygon(c, [(x, y + 4) for x, y in pts], 8, edge)
    rounded_polygon(c, pts, 8, edge)
    inner = star_points(64, 66, 50, 24)
    rounded_polygon(c, inner, 5, Gradient((0, 10), shade(fill, 1.15), (0, 110), fill))
    # Low-poly facet: the lower-right half a tone darker.
    c.polygon([(64, 66), (130, 40), (130, 130), (64, 130)], with_alpha(dark, 110), mode="atop")
    if hi:
        c.ellipse(52, 40, 12, 6, with_alpha(WHITE, 120), mode="atop")


def s_star_on(c):
    star_icon(c, GOLD, GOLD_DARK, GOLD_EDGE)


def s_star_off(c):
    star_icon(c, hexc("C9CFDA"), hexc("9AA3B3"), hexc("6F7889"), hi=False)


def s_heart(c):
    def heart(cx, cy, s):
        pts = []
        for i in range(120):
            t = 2 * math.pi * i / 120
            x = 16 * math.sin(t) ** 3
            y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            pts.append((cx + x * s, cy + y * s))
        return pts

    c.polygon(heart(64, 66, 3.6), RED_DARK)
    c.polygon(heart(64, 62, 3.6), shade(RED_DARK, 0.85))
    c.polygon(heart(64, 62, 3.3), Gradient((0, 14), shade(RED, 1.15), (0, 110), RED))
    c.polygon([(64, 20), (64, 130), (130, 130), (130, 20)], with_alpha(RED_DARK, 70), mode="atop")
    c.ellipse(42, 40, 13, 9, with_alpha(WHITE, 150), mode="atop")


def s_health(c):
    arms = [(44, 8, 84, 118), (10, 42, 118, 82)]
    for x0, y0, x1, y1 in arms:
        c.rounded_rect(x0 - 3, y0 + 1, x1 + 3, y1 + 7, 14, WHITE)
        c.rounded_rect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, 14, WHITE)
    for x0, y0, x1, y1 in arms:
        c.rounded_rect(x0 + 3, y0 + 5, x1 - 3, y1 + 3, 10, RED_DARK)
    for x0, y0, x1, y1 in arms:
        c.rounded_rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 10, Gradient((0, 8), shade(RED, 1.12), (0, 118), RED))
    c.rect(50, 12, 78, 22, with_alpha(WHITE, 70), mode="atop")


def s_rocket(c):
    centre = (64, 64)
    rot = 45

    def R(pts):
        return rotate(pts, rot, centre)

    # Flame.
    flame = bezier((52, 96), (50, 118), (64, 128)) + bezier((64, 128), (78, 118), (76, 96))[1:]
    c.polygon(R(flame), ORANGE)
    flame2 = bezier((57, 96), (56, 112), (64, 118)) + bezier((64, 118), (72, 112), (71, 96))[1:]
    c.polygon(R(flame2), YELLOW)
    # Fins.
    for sgn in (-1, 1):
        fin = [(64 + sgn * 14, 66), (64 + sgn * 34, 92), (64 + sgn * 30, 102), (64 + sgn * 12, 94)]
        outlined_polys(c, [R(fin)], RED, RED_DARK, 2.5)
    # Body.
    body = bezier((64, 6), (90, 26), (84, 70), (74, 98)) + [(54, 98)] + bezier((54, 98), (44, 70), (38, 26), (64, 6))[1:]
    outlined_polys(c, [R(body)], hexc("F4F6FA"), hexc("8A93A6"), 2.5)
    c.polygon(R([(40, 0), (90, 0), (90, 34), (40, 34)]), RED, mode="atop")
    c.polygon(R([(64, 0), (100, 0), (100, 110), (64, 110)]), with_alpha(hexc("7D8799"), 70), mode="atop")
    wx, wy = R([(64, 54)])[0]
    c.circle(wx, wy, 13, hexc("8A93A6"))
    c.circle(wx, wy, 10, Gradient((wx - 8, wy - 8), hexc("9FE3FF"), (wx + 8, wy + 8), hexc("2F7DE1")))
    c.ellipse(wx - 3, wy - 4, 4, 2.5, with_alpha(WHITE, 200))
    nozzle = [(54, 96), (74, 96), (72, 104), (56, 104)]
    c.polygon(R(nozzle), STEEL)


def s_gift(c):
    c.rounded_rect(18, 60, 110, 120, 8, RED_DARK)
    c.rounded_rect(18, 60, 110, 114, 8, RED)
    c.rect(18, 60, 64, 114, with_alpha(WHITE, 30), mode="atop")
    c.rect(56, 60, 72, 120, GOLD_DARK)
    c.rect(56, 60, 72, 114, GOLD)
    # Lid.
    c.rounded_rect(10, 44, 118, 68, 8, RED_DARK)
    c.rounded_rect(10, 42, 118, 64, 8, shade(RED, 1.1))
    c.rect(54, 42, 74, 68, GOLD_DARK)
    c.rect(54, 42, 74, 64, shade(GOLD, 1.1))
    gloss(c, 14, 43, 114, 52, 4, alpha=90)
    # Bow.
    for sgn in (-1, 1):
        loop = ellipse_points(64 + sgn * 20, 28, 20, 12, rot_deg=sgn * 25, steps=40)
        outlined_polys(c, [loop], GOLD, GOLD_DARK, 3)
        c.polygon(ellipse_points(64 + sgn * 20, 28, 9, 5, rot_deg=sgn * 25, steps=24), GOLD_DARK)
    c.circle(64, 38, 10, GOLD_DARK)
    c.circle(64, 36, 9, shade(GOLD, 1.1))


def s_calendar(c):
    c.rounded_rect(12, 20, 116, 122, 14, hexc("C9D1DE"))
    c.rounded_rect(12, 18, 116, 116, 14, WHITE)
    c.rounded_rect(12, 18, 116, 48, 14, RED)
    c.rect(12, 36, 116, 48, RED)
    gloss(c, 18, 20, 110, 32, 6, alpha=90)
    for x in (38, 90):
        c.rounded_rect(x - 6, 8, x + 6, 32, 6, STEEL_DARK)
        c.rounded_rect(x - 4, 10, x + 4, 28, 4, hexc("8A93A6"))
    for row in range(3):
        for col in range(4):
            x = 22 + col * 22
            y = 56 + row * 19
            done = row * 4 + col < 6
            c.rounded_rect(x, y, x + 17, y + 14, 4, hexc("BFE8C9") if done else hexc("E4E8F0"))
    # Today.
    c.rounded_rect(66, 75, 83, 89, 4, GREEN)
    c.polyline([(70, 82), (73.5, 85.5), (79, 78.5)], 3.2, WHITE)


def s_mission(c):
    c.rounded_rect(16, 16, 112, 124, 14, hexc("9C6B3F"))
    c.rounded_rect(16, 14, 112, 120, 14, hexc("C58B52"))
    c.rounded_rect(26, 26, 102, 112, 6, WHITE)
    c.rounded_rect(42, 6, 86, 26, 8, STEEL_DARK)
    c.rounded_rect(46, 10, 82, 24, 6, hexc("A7B0C0"))
    c.circle(64, 11, 4, STEEL_DARK)
    for k in range(3):
        y = 44 + k * 22
        done = k < 2
        c.rounded_rect(34, y - 8, 50, y + 8, 4, GREEN if done else hexc("D6DBE4"))
        if done:
            c.polyline([(37.5, y), (41, y + 3.5), (46.5, y - 4)], 3.2, WHITE)
        c.rounded_rect(56, y - 3.5, 94 - k * 8, y + 3.5, 3.5, hexc("B8C0CD"))


def s_sky(c):
    x0, y0, x1, y1, r = 6, 6, 122, 118, 24
    c.rounded_rect(x0, y0 + 4, x1, y1 + 4, r, hexc("D4DBE6"))
    c.rounded_rect(x0, y0, x1, y1, r, WHITE)
    sky = c.blank()
    sky.rounded_rect(x0 + 5, y0 + 5, x1 - 5, y1 - 5, r - 5, Gradient((0, 10), hexc("3D8BFD"), (0, 100), hexc("BFE6FF")))
    sky.circle(88, 38, 22, with_alpha(hexc("FFF3B0"), 110), mode="atop")
    sky.circle(88, 38, 14, hexc("FFD84A"), mode="atop")
    for cx, cy, rr in ((34, 54, 11), (48, 48, 14), (62, 55, 10)):
        sky.circle(cx, cy, rr, WHITE, mode="atop")
    sky.rounded_rect(24, 54, 72, 65, 5.5, WHITE, mode="atop")
    sky.polygon([(0, 120), (0, 84), (30, 70), (58, 92), (86, 74), (128, 96), (128, 120)], hexc("5CC46E"), mode="atop")
    sky.polygon([(30, 70), (58, 92), (40, 120), (0, 120)], hexc("45A957"), mode="atop")
    sky.polygon([(86, 74), (128, 96), (128, 120), (100, 120)], hexc("3B9A4C"), mode="atop")
    c.composite(sky)


def s_fire(c):
    # A strip of flame tongues that tiles left to right: the loading bar scrolls it sideways.
    w, h = 256, 64
    c.rect(0, 34, w, h, Gradient((0, 34), ORANGE, (0, h), RED_DARK))
    tongues = [(0, 26, 30), (32, 20, 42), (64, 30, 26), (96, 22, 38), (128, 28, 30),
               (160, 18, 44), (192, 30, 28), (224, 24, 36), (256, 26, 30)]
    for x, half, tall in tongues:
        for dx in (0, -w):
            cx = x + dx
            pts = bezier((cx - half, 40), (cx - half * 0.6, 40 - tall * 0.6),
                         (cx - 4, 40 - tall * 0.8), (cx, 40 - tall), steps=12)
            pts += bezier((cx, 40 - tall), (cx + 4, 40 - tall * 0.8),
                          (cx + half * 0.6, 40 - tall * 0.6), (cx + half, 40), steps=12)
            c.polygon(pts + [(cx + half, 48), (cx - half, 48)],
                      Gradient((0, 40 - tall), YELLOW, (0, 48), ORANGE))
            inner = [(cx - half * 0.45, 46), (cx, 46 - tall * 0.55), (cx + half * 0.45, 46)]
            c.polygon(inner, with_alpha(hexc("FFF3B0"), 200))


def s_more_games(c):
    # The promotion buttons' own picture: four bright app tiles on a rounded card.
    c.rounded_rect(6, 10, 122, 124, 26, hexc("1F2A44"))
    c.rounded_rect(6, 6, 122, 118, 26, Gradient((0, 6), hexc("3B4C75"), (0, 118), hexc("27345A")))
    tiles = [(18, 18, RED), (66, 18, YELLOW), (18, 64, GREEN), (66, 64, BLUE)]
    for x, y, col in tiles:
        c.rounded_rect(x, y, x + 44, y + 40, 11, col)
        c.rounded_rect(x + 6, y + 5, x + 38, y + 14, 5, with_alpha(WHITE, 90))


def s_panel(c):
    c.rounded_rect(4, 8, 124, 124, 24, hexc("BFC8D6"))
    c.rounded_rect(4, 4, 124, 118, 24, Gradient((0, 4), WHITE, (0, 118), hexc("EEF2F7")))


def s_circle(c):
    c.circle(64, 64, 63, WHITE)


def starting_light(lit, dark):
    # A lamp of the starting lights: a dark housing ring, the lens and a small highlight.
    def draw(c):
        c.circle(64, 64, 62, hexc("1C1F26"))
        c.circle(64, 64, 50, Gradient((0, 18), shade(lit, 1.25), (0, 112), dark))
        c.circle(50, 46, 13, with_alpha(WHITE, 120))
    return draw


def s_hand(c):
    skin, edge = hexc("FFD9B8"), hexc("9A5B3A")
    parts = [
        rounded_rect_points(40, 6, 62, 76, 11),  # index finger
        rounded_rect_points(58, 50, 78, 84, 10),
        rounded_rect_points(74, 54, 94, 88, 10),
        rounded_rect_points(88, 60, 106, 92, 9),
        rotate(rounded_rect_points(14, 66, 52, 86, 10), 35, (46, 78)),  # thumb
        rounded_rect_points(36, 62, 106, 122, 22),  # palm
    ]
    outlined_polys(c, parts, skin, edge, 4.5)
    c.rect(62, 54, 110, 130, with_alpha(hexc("F0B990"), 140), mode="atop")
    for x, y0, y1 in ((60, 56, 76), (76, 62, 80), (90, 66, 84)):
        c.line((x, y0), (x, y1), 3, with_alpha(edge, 150))
    c.rounded_rect(44, 12, 54, 26, 5, with_alpha(WHITE, 120), mode="atop")


def s_arrow(c):
    pts = arrow_pts(1, 64, 64, 104, 34, 88, 48)
    rounded_polygon(c, [(x, y + 5) for x, y in pts], 9, hexc("C25400"))
    rounded_polygon(c, pts, 9, hexc("C25400"))
    rounded_polygon(c, pts, 4.5, Gradient((0, 20), hexc("FFD04A"), (0, 108), ORANGE))
    c.polygon([(0, 64), (128, 64), (128, 128), (0, 128)], with_alpha(hexc("E86A10"), 90), mode="atop")
    c.rect(20, 50, 62, 56, with_alpha(WHITE, 110), mode="atop")


def s_steering_wheel(c):
    cx, cy = 128, 128
    rim, rim_hi = hexc("3A4154"), hexc("5A6378")
    c.ring(cx, cy, 122, 92, hexc("232838"))
    c.ring(cx, cy, 118, 96, Gradient((0, 10), rim_hi, (0, 246), rim))
    c.ring(cx, cy, 118, 112, with_alpha(WHITE, 35), mode="atop")
    # Spokes and hub.
    for ang in (200, 340, 90):
        a = math.radians(ang)
        ex, ey = cx + 104 * math.cos(a), cy + 104 * math.sin(a)
        c.line((cx, cy), (ex, ey), 30, hexc("232838"))
        c.line((cx, cy), (ex, ey), 24, rim)
    c.circle(cx, cy, 40, hexc("232838"))
    c.circle(cx, cy, 36, Gradient((0, 92), rim_hi, (0, 164), rim))
    c.circle(cx, cy, 16, RED)
    c.circle(cx, cy - 3, 14, shade(RED, 1.1))
    # Top marker so the turn reads at a glance.
    c.rounded_rect(cx - 9, 6, cx + 9, 32, 5, RED)


def pedal(c, accent, dark, x0, x1, y0, y1):
    c.rounded_rect(x0, y0 + 6, x1, y1 + 6, 18, hexc("232838"))
    c.rounded_rect(x0, y0, x1, y1, 18, Gradient((0, y0), hexc("8790A4"), (0, y1), hexc("4F576B")))
    c.rounded_rect(x0 + 5, y0 + 5, x1 - 5, y1 - 5, 14, Gradient((0, y0), hexc("6D768B"), (0, y1), hexc("3E4557")))
    n = int((y1 - y0 - 30) / 18)
    for k in range(n):
        y = y0 + 22 + k * 18
        c.rounded_rect(x0 + 14, y, x1 - 14, y + 8, 4, hexc("2A3040"))
        c.rounded_rect(x0 + 14, y, x1 - 14, y + 3, 1.5, with_alpha(WHITE, 50), mode="atop")
    c.rounded_rect(x0 + 3, y1 - 16, x1 - 3, y1 - 3, 10, accent)
    c.rect(x0, y1 - 8, x1, y1, with_alpha(dark, 200), mode="atop")
    gloss(c, x0 + 8, y0 + 4, x1 - 8, y0 + 20, 10, alpha=70)


def s_pedal_gas(c):
    pedal(c, GREEN, GREEN_DARK, 28, 100, 8, 178)


def s_pedal_brake(c):
    pedal(c, RED, RED_DARK, 10, 118, 44, 178)


def s_left(c):
    round_button(c, BLUE, BLUE_DARK)
    glyph_on(c, lambda g: rounded_polygon(g, [(80, 34), (80, 88), (40, 61)], 6, WHITE), BLUE_DARK)


def s_right(c):
    round_button(c, BLUE, BLUE_DARK)
    glyph_on(c, lambda g: rounded_polygon(g, [(48, 34), (48, 88), (88, 61)], 6, WHITE), BLUE_DARK)


def s_control_buttons(c):
    tile(c, BLUE, BLUE_DARK)

    def g(g):
        g.circle(32, 78, 15, WHITE)
        g.circle(68, 78, 15, WHITE)
        g.polygon([(37, 70), (37, 86), (25, 78)], BLUE, mode="over")
        g.polygon([(63, 70), (63, 86), (75, 78)], BLUE, mode="over")
        g.rounded_rect(90, 44, 108, 94, 6, WHITE)
        for k in range(3):
            g.rect(94, 52 + k * 12, 104, 56 + k * 12, BLUE)
        g.rounded_rect(18, 26, 46, 36, 5, with_alpha(WHITE, 130))

    glyph_on(c, g, BLUE_DARK)


def s_control_wheel(c):
    tile(c, GREEN, GREEN_DARK)

    def g(g):
        g.ring(64, 64, 38, 28, WHITE)
        for ang in (200, 340, 90):
            a = math.radians(ang)
            g.line((64, 64), (64 + 32 * math.cos(a), 64 + 32 * math.sin(a)), 9, WHITE)
        g.circle(64, 64, 12, WHITE)
        g.circle(64, 64, 5, GREEN)

    glyph_on(c, g, GREEN_DARK)


def s_control_tilt(c):
    tile(c, PURPLE, PURPLE_DARK)

    def g(g):
        phone = rotate(rounded_rect_points(44, 30, 84, 98, 8), -20, (64, 64))
        g.polygon(phone, WHITE)
        screen = rotate(rounded_rect_points(49, 39, 79, 86, 3), -20, (64, 64))
        g.polygon(screen, PURPLE)
        g.circle(*rotate([(64, 92)], -20, (64, 64))[0], 2.5, PURPLE)
        for sgn in (-1, 1):
            arc = arc_points(64, 64, 48, 90 + sgn * 35, 90 + sgn * 62, 10) if sgn > 0 else arc_points(64, 64, 48, 270 - 62, 270 - 35, 10)
            g.polyline(arc, 6, WHITE)
            tip = arc[-1] if sgn > 0 else arc[0]
            prev = arc[-3] if sgn > 0 else arc[2]
            dx, dy = tip[0] - prev[0], tip[1] - prev[1]
            ln = math.hypot(dx, dy)
            dx, dy = dx / ln, dy / ln
            g.polygon([(tip[0] + dx * 9, tip[1] + dy * 9), (tip[0] - dy * 7, tip[1] + dx * 7), (tip[0] + dy * 7, tip[1] - dx * 7)], WHITE)

    glyph_on(c, g, PURPLE_DARK)


# ---------------------------------------------------------------- buttons


BUTTONS = {
    "green": (GREEN, GREEN_DARK),
    "blue": (BLUE, BLUE_DARK),
    "red": (RED, RED_DARK),
    "yellow": (YELLOW, YELLOW_DARK),
    "grey": (GREY, GREY_DARK),
}

BTN_W, BTN_H, BTN_R, BTN_EDGE = 128, 64, 20, 8


def button(base, dark):
    def draw(c):
        c.rounded_rect(0, 0, BTN_W, BTN_H, BTN_R, shade(dark, 0.9))
        c.rounded_rect(0, 0, BTN_W, BTN_H - BTN_EDGE, BTN_R, Gradient((0, 0), shade(base, 1.15), (0, BTN_H - BTN_EDGE), base))
        c.rounded_rect(3, 2, BTN_W - 3, 22, 12, Gradient((0, 2), with_alpha(WHITE, 120), (0, 22), with_alpha(WHITE, 15)), mode="atop")
        c.rect(0, BTN_H - BTN_EDGE - 2, BTN_W, BTN_H - BTN_EDGE, with_alpha(dark, 60), mode="atop")

    return draw


# ---------------------------------------------------------------- companion


SKIN = hexc("FFDCC4")
SKIN_EDGE = hexc("E8A98C")


def girl(look):
    hair = [hexc("7A4A2B"), hexc("F2C14E"), hexc("C85CD6")][look]
    hair_dark = shade(hair, 0.72)
    iris = [hexc("7B4B2A"), hexc("2FA35A"), hexc("7B3FD0")][look]
    cloth = [hexc("2EC4B6"), hexc("E63946"), hexc("2B2D42")][look]
    cloth_dark = shade(cloth, 0.75)
    cx, cy = 128, 110

    def draw(c):
        # Hair behind the head.
        if look == 0:
            tail = ellipse_points(196, 120, 26, 58, rot_deg=-24, steps=48)
            outlined_polys(c, [tail], hair, hair_dark, 3)
            c.circle(178, 70, 12, hexc("FF6B9A"))
            c.polygon(ellipse_points(cx, cy - 6, 72, 76), hair)
        elif look == 1:
            c.rounded_rect(54, 50, 202, 182, 56, hair)
        else:
            back = arc_points(cx, cy - 4, 84, 180, 360, 40)
            wav = []
            for i in range(13):
                x = 212 - i * 14
                wav.append((x, 212 + (10 if i % 2 else 0)))
            right = bezier((212, 106), (222, 150), (204, 180), (214, 212))
            left = bezier((42, 212), (52, 180), (34, 150), (44, 106))
            c.polygon(back + right + wav + left, hair)
            for i in range(5):
                c.polyline(bezier((64 + i * 32, 140), (58 + i * 32, 170), (70 + i * 32, 205)), 3, hair_dark)
        # Torso and neck.
        c.ellipse(cx, 276, 104, 86, cloth)
        c.ellipse(cx, 276, 104, 86, Gradient((0, 190), with_alpha(WHITE, 40), (0, 256), with_alpha(WHITE, 0)), mode="atop")
        c.rounded_rect(110, 150, 146, 200, 14, shade(SKIN, 0.93))
        if look == 0:
            c.ellipse(cx, 200, 28, 17, cloth_dark)
            c.ellipse(cx, 197, 24, 14, shade(SKIN, 0.93))
            c.polygon(star_points(cx + 44, 226, 13, 6), WHITE)
        elif look == 1:
            c.polygon([(100, 192), (128, 216), (122, 256), (84, 256), (78, 206)], WHITE)
            c.polygon([(156, 192), (128, 216), (134, 256), (172, 256), (178, 206)], WHITE)
            c.polygon([(106, 194), (128, 214), (125, 256), (96, 256), (88, 208)], cloth)
            c.polygon([(150, 194), (128, 214), (131, 256), (160, 256), (168, 208)], cloth)
            c.rect(40, 228, 216, 236, WHITE, mode="atop")
            c.rect(40, 240, 216, 244, hexc("1D3557"), mode="atop")
        else:
            c.polygon([(96, 190), (128, 232), (160, 190), (176, 200), (128, 256), (80, 200)], GOLD)
            c.polygon([(104, 196), (128, 228), (152, 196)], shade(SKIN, 0.93))
            c.circle(cx, 236, 6, hexc("4CC9F0"))
        # Ears.
        c.ellipse(cx - 62, cy + 14, 11, 15, SKIN_EDGE)
        c.ellipse(cx + 62, cy + 14, 11, 15, SKIN_EDGE)
        c.ellipse(cx - 61, cy + 14, 9, 13, SKIN)
        c.ellipse(cx + 61, cy + 14, 9, 13, SKIN)
        if look == 2:
            for sgn in (-1, 1):
                c.polygon(star_points(cx + sgn * 64, cy + 38, 9, 4), GOLD)
        elif look == 0:
            for sgn in (-1, 1):
                c.circle(cx + sgn * 63, cy + 30, 4, hexc("FF6B9A"))
        # Face.
        face = ellipse_points(cx, cy + 6, 62, 66, steps=80)
        c.polyline(face, 3, SKIN_EDGE, closed=True)
        c.polygon(face, SKIN)
        for sgn in (-1, 1):
            c.ellipse(cx + sgn * 38, cy + 36, 12, 7, with_alpha(hexc("FF8FA3"), 110))
        # Eyes.
        for sgn in (-1, 1):
            ex, ey = cx + sgn * 24, cy + 14
            c.ellipse(ex, ey, 13, 16, WHITE)
            c.ellipse(ex, ey + 2, 10, 13, iris)
            c.ellipse(ex, ey + 4, 10, 9, with_alpha(shade(iris, 0.6), 120), mode="atop")
            c.ellipse(ex, ey + 3, 5.5, 7, INK)
            c.circle(ex - 4, ey - 3, 3.5, WHITE)
            c.circle(ex + 3, ey + 6, 1.6, WHITE)
            lash = arc_points(ex, ey + 2, 15, 200, 340, 16)
            c.polyline(lash, 4.5, INK)
            outer = lash[-1] if sgn > 0 else lash[0]
            c.line(outer, (outer[0] + sgn * 6, outer[1] - 5), 3.5, INK)
            brow = arc_points(ex, ey + 4, 22, 235, 305, 10)
            c.polyline([(x, y - 4) for x, y in brow], 4, hair_dark)
        # Nose and smile.
        c.polyline(bezier((cx - 2, cy + 34), (cx + 3, cy + 38), (cx - 1, cy + 40)), 2.5, SKIN_EDGE)
        smile = bezier((cx - 16, cy + 48), (cx, cy + 62), (cx + 16, cy + 48))
        c.polygon(smile, hexc("C2415B"))
        c.polygon(bezier((cx - 8, cy + 55), (cx, cy + 62), (cx + 8, cy + 55)), hexc("FF8FA3"))
        c.polygon(bezier((cx - 14, cy + 48.5), (cx, cy + 52), (cx + 14, cy + 48.5)) + [(cx + 14, cy + 47), (cx - 14, cy + 47)], WHITE)
        # Fringe.
        top = arc_points(cx, cy - 4, 68, 180, 360, 48)
        if look == 0:
            fringe = top + [(cx + 66, cy + 10)] + bezier((cx + 62, cy - 2), (cx + 30, cy - 20), (cx + 6, cy - 14)) + bezier((cx + 6, cy - 14), (cx - 20, cy - 30), (cx - 66, cy + 8))
        elif look == 1:
            fringe = top + [(cx + 68, cy + 22)] + bezier((cx + 62, cy - 6), (cx + 40, cy - 20), (cx + 20, cy - 22)) + bezier((cx + 20, cy - 22), (cx, cy - 4), (cx - 22, cy - 18)) + bezier((cx - 22, cy - 18), (cx - 44, cy - 24), (cx - 68, cy + 22))
        else:
            fringe = top + [(cx + 70, cy + 30)] + bezier((cx + 64, cy + 4), (cx + 50, cy - 30), (cx - 10, cy - 24)) + bezier((cx - 10, cy - 24), (cx - 40, cy - 20), (cx - 70, cy + 30))
        outlined_polys(c, [fringe], hair, hair_dark, 2.5)
        if look != 1:
            c.polyline(arc_points(cx, cy - 4, 56, 210, 245, 10), 6, with_alpha(WHITE, 60))
        # Headwear.
        if look == 1:
            cap = arc_points(cx, cy - 30, 66, 180, 360, 40)
            outlined_polys(c, [cap], RED, RED_DARK, 2.5)
            c.ellipse(cx, cy - 30, 80, 12, RED_DARK)
            c.ellipse(cx, cy - 33, 78, 9, shade(RED, 0.9))
            c.circle(cx, cy - 62, 14, WHITE)
            c.polygon(star_points(cx, cy - 62, 10, 4.5), RED)
            c.circle(cx, cy - 96, 5, RED_DARK)
        elif look == 2:
            crown = [(cx - 34, cy - 52), (cx - 38, cy - 84), (cx - 18, cy - 66), (cx, cy - 96), (cx + 18, cy - 66), (cx + 38, cy - 84), (cx + 34, cy - 52)]
            outlined_polys(c, [crown], GOLD, GOLD_EDGE, 2.5)
            c.rect(cx - 40, cy - 62, cx + 40, cy - 50, shade(GOLD, 0.9), mode="atop")
            c.circle(cx, cy - 68, 5, hexc("FF4D8D"))
            c.circle(cx - 22, cy - 60, 3.5, hexc("4CC9F0"))
            c.circle(cx + 22, cy - 60, 3.5, hexc("4CC9F0"))

    return draw


# ---------------------------------------------------------------- registry

# name -> (width, height, draw, shadow)
SPRITES = {
    "coin": (128, 128, s_coin, True),
    "lock": (128, 128, s_lock, True),
    "video": (128, 128, s_video, True),
    "star_on": (128, 128, s_star_on, True),
    "star_off": (128, 128, s_star_off, True),
    "sound_on": (128, 128, round_icon_button(BLUE, BLUE_DARK, g_sound_on), True),
    "sound_off": (128, 128, round_icon_button(GREY, GREY_DARK, g_sound_off), True),
    "control_buttons": (128, 128, s_control_buttons, True),
    "control_wheel": (128, 128, s_control_wheel, True),
    "control_tilt": (128, 128, s_control_tilt, True),
    "hand": (128, 128, s_hand, True),
    "arrow": (128, 128, s_arrow, True),
    "panel": (128, 128, s_panel, False),
    "circle": (128, 128, s_circle, False),
    "fire": (256, 64, s_fire, False),
    "light_off": (128, 128, starting_light(hexc("4A4F5C"), hexc("2A2E36")), True),
    "light_red": (128, 128, starting_light(hexc("FF3B30"), hexc("A3120B")), True),
    "light_green": (128, 128, starting_light(hexc("34E05A"), hexc("11852C")), True),
    "more_games": (128, 128, s_more_games, True),
    "heart": (128, 128, s_heart, True),
    "rocket": (128, 128, s_rocket, True),
    "health": (128, 128, s_health, True),
    "pause": (128, 128, round_icon_button(BLUE, BLUE_DARK, g_pause), True),
    "play": (128, 128, round_icon_button(GREEN, GREEN_DARK, g_play), True),
    "back": (128, 128, round_icon_button(BLUE, BLUE_DARK, g_back), True),
    "home": (128, 128, round_icon_button(BLUE, BLUE_DARK, g_home), True),
    "restart": (128, 128, round_icon_button(YELLOW, YELLOW_DARK, g_restart), True),
    "next": (128, 128, round_icon_button(GREEN, GREEN_DARK, g_next), True),
    "settings": (128, 128, round_icon_button(hexc("6C7A93"), hexc("48536A"), g_gear), True),
    "gift": (128, 128, s_gift, True),
    "calendar": (128, 128, s_calendar, True),
    "mission": (128, 128, s_mission, True),
    "sky": (128, 128, s_sky, True),
    "girl_face_0": (256, 256, girl(0), False),
    "girl_face_1": (256, 256, girl(1), False),
    "girl_face_2": (256, 256, girl(2), False),
    "steering_wheel": (256, 256, s_steering_wheel, True),
    "pedal_gas": (128, 192, s_pedal_gas, True),
    "pedal_brake": (128, 192, s_pedal_brake, True),
    "left": (128, 128, s_left, True),
    "right": (128, 128, s_right, True),
}
for _name, (_base, _dark) in BUTTONS.items():
    SPRITES["button_" + _name] = (BTN_W, BTN_H, button(_base, _dark), False)


def render(name):
    w, h, draw, shadow = SPRITES[name]
    layer = Canvas(w, h, ss=4)
    draw(layer)
    img = finish(layer, shadow, blur=2.2 * w / 128.0, dy=3.0 * w / 128.0)
    return name, w, h, img.pixels()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "data", "sprites"))
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--preview")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()
    names = [n for n in SPRITES if not args.only or n in args.only]
    unknown = set(args.only or []) - set(SPRITES)
    if unknown:
        sys.exit("unknown sprite(s): " + ", ".join(sorted(unknown)))
    os.makedirs(args.out, exist_ok=True)
    if args.jobs > 1 and len(names) > 1:
        import multiprocessing

        with multiprocessing.Pool(args.jobs) as pool:
            results = pool.map(render, names)
    else:
        results = [render(n) for n in names]
    for name, w, h, px in results:
        write_png(os.path.join(args.out, name + ".png"), w, h, px)
        print(name, w, h)
    if args.preview:
        contact_sheet(args.preview, [(w, h, px) for _, w, h, px in results], cols=6, scale=1)


if __name__ == "__main__":
    main()
