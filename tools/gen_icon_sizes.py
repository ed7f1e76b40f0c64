"""The smaller desktop icons (dist/linux/icons/<N>x<N>/ravelock.png) from the 256x256 one that
gen_icon.py draws. Each pixel of a small icon is the area average of the pixels of the large one
it covers, in premultiplied alpha so the transparent corners do not darken the tile's rim.
Standard library only; deterministic."""

import argparse
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import write_png  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128)


def read_png(path):
    """An 8-bit RGBA, non-interlaced PNG (what raster.write_png writes) as (w, h, rgba bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, w = 8, bytearray(), 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        tag = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, ctype, interlace) != (8, 6, 0):
                raise ValueError(f"{path}: only 8-bit RGBA, non-interlaced PNGs are read")
        elif tag == b"IDAT":
            idat += body
    raw = zlib.decompress(bytes(idat))
    stride = w * 4
    out = bytearray(stride * h)
    prev = bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride : (y + 1) * stride] = line
        prev = line
    return w, h, bytes(out)


def weights(src, dst):
    """For each destination index, the (source index, covered fraction) pairs of its span."""
    scale = src / dst
    spans = []
    for d in range(dst):
        lo, hi = d * scale, (d + 1) * scale
        span, s = [], int(lo)
        while s < hi and s < src:
            cover = min(hi, s + 1) - max(lo, s)
            if cover > 1e-9:
                span.append((s, cover / scale))
            s += 1
        spans.append(span)
    return spans


def downscale(w, h, rgba, size):
    wx, wy = weights(w, size), weights(h, size)
    out = bytearray(size * size * 4)
    for dy, ys in enumerate(wy):
        for dx, xs in enumerate(wx):
            r = g = b = a = 0.0
            for sy, fy in ys:
                row = sy * w
                for sx, fx in xs:
                    i = (row + sx) * 4
                    f = fx * fy
                    pa = rgba[i + 3] * f
                    r += rgba[i] * pa
                    g += rgba[i + 1] * pa
                    b += rgba[i + 2] * pa
                    a += pa
            o = (dy * size + dx) * 4
            if a > 0:
                out[o : o + 4] = bytes(
                    (round(r / a), round(g / a), round(b / a), min(255, round(a))))
    return bytes(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", default="dist/linux/ravelock.png")
    ap.add_argument("--out", default="dist/linux/icons", help="writes OUT/<N>x<N>/ravelock.png")
    args = ap.parse_args()
    w, h, rgba = read_png(args.src)
    for size in SIZES:
        folder = os.path.join(args.out, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "ravelock.png"), size, size, downscale(w, h, rgba, size))
        print(f"{folder}/ravelock.png")


if __name__ == "__main__":
    main()
