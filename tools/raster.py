"""Tiny supersampled vector rasteriser and PNG writer (standard library only).

Shapes are filled by scanline spans on a canvas that is `ss` times finer than
the output, then box-filtered down, which gives smooth anti-aliased edges.
Colours are (r, g, b) or (r, g, b, a) with 0..255 channels; the canvas keeps
premultiplied floats in 0..1.

Blend modes:
  over  - normal painting
  atop  - paint only where something is already drawn (keeps alpha); used for
          shading and highlights that must stay inside a silhouette
  clear - erase (punch holes)
"""

import math
import struct
import zlib

# ---------------------------------------------------------------- colours


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    c1 = tuple(c1) + (255,) * (4 - len(c1))
    c2 = tuple(c2) + (255,) * (4 - len(c2))
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


def shade(c, f):
    """Darken (f < 1) or lighten towards white (f > 1)."""
    c = tuple(c) + (255,) * (4 - len(c))
    if f <= 1.0:
        return (c[0] * f, c[1] * f, c[2] * f, c[3])
    t = min(1.0, f - 1.0)
    return (c[0] + (255 - c[0]) * t, c[1] + (255 - c[1]) * t, c[2] + (255 - c[2]) * t, c[3])


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


class Gradient:
    """Linear gradient from point p0 (colour c0) to p1 (colour c1)."""

    def __init__(self, p0, c0, p1, c1):
        self.p0, self.p1 = p0, p1
        self.c0 = tuple(c0) + (255,) * (4 - len(c0))
        self.c1 = tuple(c1) + (255,) * (4 - len(c1))
        dx, dy = p1[0] - p0[0], p1[1] - p0[1]
        self.d2 = dx * dx + dy * dy or 1.0
        self.dx, self.dy = dx, dy
        self.vertical = abs(dx) < 1e-9

    def at(self, x, y):
        t = ((x - self.p0[0]) * self.dx + (y - self.p0[1]) * self.dy) / self.d2
        t = 0.0 if t < 0 else 1.0 if t > 1 else t
        return mix(self.c0, self.c1, t)


class RadialGradient:
    def __init__(self, centre, radius, c0, c1):
        self.cx, self.cy = centre
        self.r = radius
        self.c0 = tuple(c0) + (255,) * (4 - len(c0))
        self.c1 = tuple(c1) + (255,) * (4 - len(c1))
        self.vertical = False

    def at(self, x, y):
        t = math.hypot(x - self.cx, y - self.cy) / self.r
        return mix(self.c0, self.c1, min(1.0, t))


# ---------------------------------------------------------------- geometry


def rotate(points, angle_deg, centre):
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    cx, cy = centre
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def translate(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def scale_pts(points, s, centre=(0, 0)):
    cx, cy = centre
    return [(cx + (x - cx) * s, cy + (y - cy) * s) for x, y in points]


def star_points(cx, cy, r_out, r_in=None, n=5, angle_deg=-90.0):
    """Star outline; the first point at angle_deg (-90 = pointing up)."""
    if r_in is None:
        r_in = r_out * 0.382
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(angle_deg + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular_polygon(cx, cy, r, n, angle_deg=-90.0):
    return [
        (cx + r * math.cos(math.radians(angle_deg + i * 360.0 / n)), cy + r * math.sin(math.radians(angle_deg + i * 360.0 / n)))
        for i in range(n)
    ]


def arc_points(cx, cy, r, a0_deg, a1_deg, steps=None, ry=None):
    if ry is None:
        ry = r
    if steps is None:
        steps = max(6, int(abs(a1_deg - a0_deg) / 4))
    return [
        (cx + r * math.cos(math.radians(a0_deg + (a1_deg - a0_deg) * i / steps)), cy + ry * math.sin(math.radians(a0_deg + (a1_deg - a0_deg) * i / steps)))
        for i in range(steps + 1)
    ]


def rounded_rect_points(x0, y0, x1, y1, r, steps=8):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
    pts = []
    pts += arc_points(x1 - r, y0 + r, r, -90, 0, steps)
    pts += arc_points(x1 - r, y1 - r, r, 0, 90, steps)
    pts += arc_points(x0 + r, y1 - r, r, 90, 180, steps)
    pts += arc_points(x0 + r, y0 + r, r, 180, 270, steps)
    return pts


def bezier(p0, p1, p2, p3=None, steps=16):
    """Quadratic (three points) or cubic (four points) Bezier as a polyline."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        if p3 is None:
            x = u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0]
            y = u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]
        else:
            x = u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0]
            y = u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]
        out.append((x, y))
    return out


# ---------------------------------------------------------------- canvas


class Canvas:
    def __init__(self, width, height, ss=4):
        self.w, self.h, self.ss = width, height, ss
        self.W, self.H = width * ss, height * ss
        n = self.W * self.H
        self.R = [0.0] * n
        self.G = [0.0] * n
        self.B = [0.0] * n
        self.A = [0.0] * n

    def blank(self):
        return Canvas(self.w, self.h, self.ss)

    # -- span filling -------------------------------------------------------

    def _rows(self, y0, y1):
        ss = self.ss
        j0 = max(0, int(math.floor(y0 * ss)))
        j1 = min(self.H - 1, int(math.ceil(y1 * ss)))
        for j in range(j0, j1 + 1):
            yield j, (j + 0.5) / ss

    def _fill_spans(self, spans_fn, y0, y1, paint, mode):
        ss, W = self.ss, self.W
        grad = None
        if not isinstance(paint, tuple):
            grad = paint
            col = None
        else:
            col = tuple(paint) + (255,) * (4 - len(paint))
        R, G, B, A = self.R, self.G, self.B, self.A
        for j, yc in self._rows(y0, y1):
            spans = spans_fn(yc)
            if not spans:
                continue
            if grad is not None and grad.vertical:
                col = grad.at(0.0, yc)
            base = j * W
            for xa, xb in spans:
                i0 = max(0, int(math.ceil(xa * ss - 0.5)))
                i1 = min(W, int(math.ceil(xb * ss - 0.5)))
                if i1 <= i0:
                    continue
                s, e = base + i0, base + i1
                if grad is not None and not grad.vertical:
                    self._blend_varying(s, e, i0, yc, grad, mode)
                    continue
                a = col[3] / 255.0
                pr, pg, pb = col[0] / 255.0 * a, col[1] / 255.0 * a, col[2] / 255.0 * a
                k = 1.0 - a
                n = e - s
                if mode == "over":
                    if a >= 0.999:
                        R[s:e] = [pr] * n
                        G[s:e] = [pg] * n
                        B[s:e] = [pb] * n
                        A[s:e] = [1.0] * n
                    else:
                        R[s:e] = [pr + v * k for v in R[s:e]]
                        G[s:e] = [pg + v * k for v in G[s:e]]
                        B[s:e] = [pb + v * k for v in B[s:e]]
                        A[s:e] = [a + v * k for v in A[s:e]]
                elif mode == "atop":
                    al = A[s:e]
                    R[s:e] = [pr * d + v * k for v, d in zip(R[s:e], al)]
                    G[s:e] = [pg * d + v * k for v, d in zip(G[s:e], al)]
                    B[s:e] = [pb * d + v * k for v, d in zip(B[s:e], al)]
                elif mode == "clear":
                    R[s:e] = [v * k for v in R[s:e]]
                    G[s:e] = [v * k for v in G[s:e]]
                    B[s:e] = [v * k for v in B[s:e]]
                    A[s:e] = [v * k for v in A[s:e]]
                else:
                    raise ValueError("unknown blend mode " + mode)

    def _blend_varying(self, s, e, i0, yc, grad, mode):
        ss = self.ss
        R, G, B, A = self.R, self.G, self.B, self.A
        for idx in range(s, e):
            xc = (i0 + (idx - s) + 0.5) / ss
            c = grad.at(xc, yc)
            a = c[3] / 255.0
            pr, pg, pb = c[0] / 255.0 * a, c[1] / 255.0 * a, c[2] / 255.0 * a
            k = 1.0 - a
            if mode == "over":
                R[idx] = pr + R[idx] * k
                G[idx] = pg + G[idx] * k
                B[idx] = pb + B[idx] * k
                A[idx] = a + A[idx] * k
            elif mode == "atop":
                d = A[idx]
                R[idx] = pr * d + R[idx] * k
                G[idx] = pg * d + G[idx] * k
                B[idx] = pb * d + B[idx] * k
            else:
                R[idx] *= k
                G[idx] *= k
                B[idx] *= k
                A[idx] *= k

    # -- shapes -------------------------------------------------------------

    def polygon(self, points, paint, mode="over"):
        """Even-odd fill of one closed polygon."""
        pts = list(points)
        if len(pts) < 3:
            return
        edges = []
        for i in range(len(pts)):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % len(pts)]
            if y0 == y1:
                continue
            if y0 > y1:
                x0, y0, x1, y1 = x1, y1, x0, y0
            edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0)))
        ys = [p[1] for p in pts]

        def spans(yc):
            xs = [x0 + (yc - y0) * sl for (y0, y1, x0, sl) in edges if y0 <= yc < y1]
            xs.sort()
            return [(xs[i], xs[i + 1]) for i in range(0, len(xs) - 1, 2)]

        self._fill_spans(spans, min(ys), max(ys), paint, mode)

    def rect(self, x0, y0, x1, y1, paint, mode="over"):
        self._fill_spans(lambda yc: [(x0, x1)] if y0 <= yc < y1 else None, y0, y1, paint, mode)

    def ellipse(self, cx, cy, rx, ry, paint, mode="over"):
        def spans(yc):
            t = (yc - cy) / ry
            if t * t >= 1.0:
                return None
            hw = rx * math.sqrt(1.0 - t * t)
            return [(cx - hw, cx + hw)]

        self._fill_spans(spans, cy - ry, cy + ry, paint, mode)

    def circle(self, cx, cy, r, paint, mode="over"):
        self.ellipse(cx, cy, r, r, paint, mode)

    def ring(self, cx, cy, r_out, r_in, paint, mode="over"):
        def spans(yc):
            dy = yc - cy
            if dy * dy >= r_out * r_out:
                return None
            ho = math.sqrt(r_out * r_out - dy * dy)
            if dy * dy >= r_in * r_in:
                return [(cx - ho, cx + ho)]
            hi = math.sqrt(r_in * r_in - dy * dy)
            return [(cx - ho, cx - hi), (cx + hi, cx + ho)]

        self._fill_spans(spans, cy - r_out, cy + r_out, paint, mode)

    def rounded_rect(self, x0, y0, x1, y1, r, paint, mode="over"):
        r = max(0.0, min(r, (x1 - x0) / 2.0, (y1 - y0) / 2.0))

        def spans(yc):
            if yc < y0 or yc >= y1:
                return None
            inset = 0.0
            if yc < y0 + r:
                d = y0 + r - yc
                inset = r - math.sqrt(max(0.0, r * r - d * d))
            elif yc > y1 - r:
                d = yc - (y1 - r)
                inset = r - math.sqrt(max(0.0, r * r - d * d))
            return [(x0 + inset, x1 - inset)]

        self._fill_spans(spans, y0, y1, paint, mode)

    def line(self, p0, p1, width, paint, mode="over", caps=True):
        (x0, y0), (x1, y1) = p0, p1
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1e-9
        nx, ny = -dy / ln * width / 2.0, dx / ln * width / 2.0
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], paint, mode)
        if caps:
            self.circle(x0, y0, width / 2.0, paint, mode)
            self.circle(x1, y1, width / 2.0, paint, mode)

    def polyline(self, points, width, paint, mode="over", closed=False):
        """Round-jointed thick polyline. Use an opaque paint (overlaps would
        otherwise double up) or draw it into a layer first."""
        pts = list(points)
        if closed:
            pts = pts + [pts[0]]
        for i in range(len(pts) - 1):
            self.line(pts[i], pts[i + 1], width, paint, mode, caps=False)
        for p in pts:
            self.circle(p[0], p[1], width / 2.0, paint, mode)

    # -- layers -------------------------------------------------------------

    def composite(self, other, opacity=1.0, dx=0.0, dy=0.0, tint=None, mode="over"):
        """Draw another canvas of the same size on top, optionally offset (in
        output pixels, rounded to samples) and tinted to one colour (shadows)."""
        ss, W, H = self.ss, self.W, self.H
        ox, oy = int(round(dx * ss)), int(round(dy * ss))
        R, G, B, A = self.R, self.G, self.B, self.A
        oR, oG, oB, oA = other.R, other.G, other.B, other.A
        if tint is not None:
            tr, tg, tb = tint[0] / 255.0, tint[1] / 255.0, tint[2] / 255.0
        for j in range(H):
            sj = j - oy
            if sj < 0 or sj >= H:
                continue
            i0 = max(0, ox)
            i1 = min(W, W + ox)
            if i1 <= i0:
                continue
            d0 = j * W
            s0 = sj * W - ox
            for i in range(i0, i1):
                si = s0 + i
                a = oA[si] * opacity
                if a <= 0.0:
                    continue
                di = d0 + i
                if tint is not None:
                    sr, sg, sb = tr * a, tg * a, tb * a
                else:
                    sr, sg, sb = oR[si] * opacity, oG[si] * opacity, oB[si] * opacity
                k = 1.0 - a
                if mode == "over":
                    R[di] = sr + R[di] * k
                    G[di] = sg + G[di] * k
                    B[di] = sb + B[di] * k
                    A[di] = a + A[di] * k
                elif mode == "atop":
                    d = A[di]
                    R[di] = sr * d + R[di] * k
                    G[di] = sg * d + G[di] * k
                    B[di] = sb * d + B[di] * k
                elif mode == "behind":
                    d = 1.0 - A[di]
                    R[di] += sr * d
                    G[di] += sg * d
                    B[di] += sb * d
                    A[di] += a * d

    def mask(self, other):
        """Keep only what lies inside other's alpha."""
        for arr in (self.R, self.G, self.B, self.A):
            arr[:] = [v * m for v, m in zip(arr, other.A)]

    def blur_alpha_shadow(self, radius):
        """A new canvas holding this canvas's alpha box-blurred by radius output
        pixels (two separable passes), for soft drop shadows."""
        out = self.blank()
        rs = max(1, int(radius * self.ss))
        W, H = self.W, self.H
        src = self.A
        tmp = [0.0] * (W * H)
        win = 2 * rs + 1
        for j in range(H):
            base = j * W
            row = src[base : base + W]
            acc = 0.0
            pref = [0.0]
            for v in row:
                acc += v
                pref.append(acc)
            for i in range(W):
                a = max(0, i - rs)
                b = min(W, i + rs + 1)
                tmp[base + i] = (pref[b] - pref[a]) / win
        res = out.A
        for i in range(W):
            col = tmp[i::W]
            pref = [0.0]
            acc = 0.0
            for v in col:
                acc += v
                pref.append(acc)
            for j in range(H):
                a = max(0, j - rs)
                b = min(H, j + rs + 1)
                res[j * W + i] = (pref[b] - pref[a]) / win
        return out

    # -- output -------------------------------------------------------------

    def pixels(self):
        """Downsampled straight-alpha RGBA bytes, row by row."""
        ss, W = self.ss, self.W
        n = float(ss * ss)
        out = bytearray()
        R, G, B, A = self.R, self.G, self.B, self.A
        for y in range(self.h):
            for x in range(self.w):
                r = g = b = a = 0.0
                for sy in range(ss):
                    base = (y * ss + sy) * W + x * ss
                    r += sum(R[base : base + ss])
                    g += sum(G[base : base + ss])
                    b += sum(B[base : base + ss])
                    a += sum(A[base : base + ss])
                a /= n
                if a <= 1e-6:
                    out += b"\x00\x00\x00\x00"
                    continue
                inv = 1.0 / (a * n)
                out.append(min(255, int(round(r * inv * 255))))
                out.append(min(255, int(round(g * inv * 255))))
                out.append(min(255, int(round(b * inv * 255))))
                out.append(min(255, int(round(a * 255))))
        return bytes(out)

    def save(self, path):
        write_png(path, self.w, self.h, self.pixels())


def write_png(path, width, height, rgba):
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += rgba[y * stride : (y + 1) * stride]
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def contact_sheet(path, images, cols=8, scale=2, pad=6, bg=(200, 205, 215)):
    """Preview helper: lay (width, height, rgba) images out on a grey grid,
    nearest-neighbour scaled, alpha-blended onto the background."""
    cw = max(w for w, h, _ in images) * scale + pad
    ch = max(h for w, h, _ in images) * scale + pad
    rows = (len(images) + cols - 1) // cols
    W, H = cols * cw + pad, rows * ch + pad
    out = bytearray(bytes((bg[0], bg[1], bg[2], 255)) * (W * H))
    for n, (w, h, px) in enumerate(images):
        ox = pad + (n % cols) * cw
        oy = pad + (n // cols) * ch
        for y in range(h * scale):
            for x in range(w * scale):
                si = ((y // scale) * w + (x // scale)) * 4
                a = px[si + 3] / 255.0
                di = ((oy + y) * W + ox + x) * 4
                for c in range(3):
                    out[di + c] = int(px[si + c] * a + out[di + c] * (1 - a))
    write_png(path, W, H, bytes(out))


def ellipse_points(cx, cy, rx, ry, rot_deg=0.0, steps=64):
    pts = [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps)) for i in range(steps)]
    return rotate(pts, rot_deg, (cx, cy)) if rot_deg else pts
