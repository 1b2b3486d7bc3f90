#!/usr/bin/env python3
"""Draws ribbon/resources/ribbonbackstageback_icon.png, the 32 x 32 back
arrow at the top of the backstage's menu column: a left arrow inside a ring,
in dark grey on transparency, supersampled 4 x 4. Deterministic. Run from
the repository root:

    /usr/bin/python3 tools/ribbonres/make_backicon.py
"""
import math
import os
import struct
import zlib

W, H, S = 32, 32, 4
INK = (0x44, 0x44, 0x44)


def near_segment(x, y, ax, ay, bx, by, half):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half


def sample(x, y):
    cx, cy = W / 2.0, H / 2.0
    if 13.0 <= math.hypot(x - cx, y - cy) <= 15.0:
        return INK + (255,)
    if near_segment(x, y, 9.0, cy, 23.0, cy, 1.2):
        return INK + (255,)
    if near_segment(x, y, 9.0, cy, 15.0, cy - 6.0, 1.2) or near_segment(x, y, 9.0, cy, 15.0, cy + 6.0, 1.2):
        return INK + (255,)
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
    if acc[3] == 0:
        return (0, 0, 0, 0)
    return (round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(acc[3] / (S * S)))


def png(rows):
    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    rows = [[pixel(x, y) for x in range(W)] for y in range(H)]
    out = os.path.join('ribbon', 'resources', 'ribbonbackstageback_icon.png')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, 'wb') as f:
        f.write(png(rows))


if __name__ == '__main__':
    main()
