#!/usr/bin/env python3
"""Draws ribbon/resources/orvane.png, the 64 x 56 logo of the ribbon's
application button: the suite's open ring with a spark on a blue rounded
square, supersampled 4 x 4 for smooth edges. Deterministic. Run from the
repository root:

    /usr/bin/python3 tools/ribbonres/make_logo.py
"""
import math
import os
import struct
import zlib

W, H, S = 64, 56, 4


def inside_rounded(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def sample(x, y):
    """Colour (r, g, b, a) at a point, without antialiasing."""
    cx, cy = W / 2.0, H / 2.0
    dx, dy = x - cx, y - cy
    dist = math.hypot(dx, dy)
    # Spark.
    if math.hypot(x - (cx + 13), y - (cy - 13)) <= 5.5:
        return (0xFF, 0xC8, 0x3D, 255)
    # Open ring, gap at the upper right.
    angle = math.degrees(math.atan2(-dy, dx)) % 360
    if 11.0 <= dist <= 17.0 and not (20 <= angle <= 75):
        return (255, 255, 255, 255)
    if inside_rounded(x, y, 4, 1, W - 4, H - 1, 10):
        t = (x + y) / float(W + H)
        r = int(0x2B + (0x1B - 0x2B) * t)
        g = int(0x7C + (0x3F - 0x7C) * t)
        b = int(0xD3 + (0x8F - 0xD3) * t)
        return (r, g, b, 255)
    return (0, 0, 0, 0)


def pixel(px, py):
    acc = [0, 0, 0, 0]
    for sy in range(S):
        for sx in range(S):
            r, g, b, a = sample(px + (sx + 0.5) / S, py + (sy + 0.5) / S)
            acc[0] += r * a
            acc[1] += g * a
            acc[2] += b * a
            acc[3] += a
    n = S * S
    alpha = acc[3] / n
    if acc[3] == 0:
        return (0, 0, 0, 0)
    return (round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha))


def png(rows):
    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    rows = [[pixel(x, y) for x in range(W)] for y in range(H)]
    out = os.path.join('ribbon', 'resources', 'orvane.png')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, 'wb') as f:
        f.write(png(rows))


if __name__ == '__main__':
    main()
