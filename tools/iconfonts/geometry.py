"""Polygon helpers for drawing icon glyphs.

Glyphs are designed on a 1000 x 1000 canvas with y pointing down (0 = top of
the em box). A glyph is a list of contours; each contour is a list of (x, y)
points and a flag telling whether it is a hole. Filled contours are unioned by
the non-zero winding rule of TrueType, so they may overlap freely; a hole must
lie inside exactly one filled contour and must not overlap another hole.
"""

import math

TAU = 2.0 * math.pi


class Glyph:
    def __init__(self):
        self.contours = []

    # --- primitives -----------------------------------------------------
    def fill(self, pts):
        self.contours.append((list(pts), False))
        return self

    def hole(self, pts):
        self.contours.append((list(pts), True))
        return self

    def rect(self, x, y, w, h):
        return self.fill(rect_pts(x, y, w, h))

    def rrect(self, x, y, w, h, r):
        return self.fill(rrect_pts(x, y, w, h, r))

    def rect_outline(self, x, y, w, h, sw, r=0):
        self.fill(rrect_pts(x, y, w, h, r))
        ri = max(0, r - sw)
        return self.hole(rrect_pts(x + sw, y + sw, w - 2 * sw, h - 2 * sw, ri))

    def disc(self, cx, cy, r):
        return self.fill(circle_pts(cx, cy, r))

    def ring(self, cx, cy, r, sw):
        """A circle outline whose outer radius is r."""
        self.fill(circle_pts(cx, cy, r))
        return self.hole(circle_pts(cx, cy, r - sw))

    def stroke(self, pts, sw, cap="butt", join="miter"):
        return self.fill(stroke_polyline(pts, sw, cap=cap, join=join))

    def stroke_closed(self, pts, sw):
        outer, inner = stroke_closed(pts, sw)
        self.fill(outer)
        return self.hole(inner)

    def arc(self, cx, cy, r, sw, a0, a1, cap="butt"):
        """Stroke along an arc of radius r (centre line), angles in degrees,
        measured clockwise from 3 o'clock on the y-down canvas."""
        return self.stroke(arc_pts(cx, cy, r, a0, a1), sw, cap=cap, join="round")

    def add(self, other, transform=None):
        for pts, is_hole in other.contours:
            if transform:
                pts = [transform(p) for p in pts]
            self.contours.append((pts, is_hole))
        return self

    def transformed(self, fn):
        g = Glyph()
        return g.add(self, fn)


# --- point generators -----------------------------------------------------

def rect_pts(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def arc_pts(cx, cy, r, a0, a1, step=6.0):
    """Points on an arc from angle a0 to a1 (degrees, either direction)."""
    n = max(2, int(math.ceil(abs(a1 - a0) / step)) + 1)
    out = []
    for i in range(n):
        a = math.radians(a0 + (a1 - a0) * i / (n - 1))
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def circle_pts(cx, cy, r, n=None):
    if n is None:
        n = max(16, min(72, int(r / 8)))
    return [(cx + r * math.cos(TAU * i / n), cy + r * math.sin(TAU * i / n)) for i in range(n)]


def rrect_pts(x, y, w, h, r):
    if r <= 0:
        return rect_pts(x, y, w, h)
    r = min(r, w / 2.0, h / 2.0)
    pts = []
    corners = [(x + w - r, y + r, -90, 0), (x + w - r, y + h - r, 0, 90),
               (x + r, y + h - r, 90, 180), (x + r, y + r, 180, 270)]
    for cx, cy, a0, a1 in corners:
        pts += arc_pts(cx, cy, r, a0, a1, step=15.0)
    return pts


def regular_polygon(cx, cy, r, n, start_deg=-90.0):
    return [(cx + r * math.cos(math.radians(start_deg + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start_deg + 360.0 * i / n))) for i in range(n)]


def rotate(pts, deg, cx=500.0, cy=500.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def rotator(deg, cx=500.0, cy=500.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return lambda p: (cx + (p[0] - cx) * c - (p[1] - cy) * s, cy + (p[0] - cx) * s + (p[1] - cy) * c)


def mirror_x(p):
    return (1000.0 - p[0], p[1])


def mirror_y(p):
    return (p[0], 1000.0 - p[1])


def translate(dx, dy):
    return lambda p: (p[0] + dx, p[1] + dy)


def scale_about(f, cx=500.0, cy=500.0):
    return lambda p: (cx + (p[0] - cx) * f, cy + (p[1] - cy) * f)


# --- stroking -------------------------------------------------------------

def _unit(dx, dy):
    n = math.hypot(dx, dy)
    return (dx / n, dy / n)


def _dedupe(pts):
    out = []
    for p in pts:
        if not out or abs(out[-1][0] - p[0]) > 1e-6 or abs(out[-1][1] - p[1]) > 1e-6:
            out.append(p)
    return out


def _offset_side(pts, h, join, miter_limit=3.0):
    """Offsets an open polyline by h along its left normals, joining segments."""
    out = []
    n = len(pts)
    dirs = [_unit(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(n - 1)]
    norms = [(-d[1], d[0]) for d in dirs]
    out.append((pts[0][0] + norms[0][0] * h, pts[0][1] + norms[0][1] * h))
    for k in range(1, n - 1):
        n0, n1 = norms[k - 1], norms[k]
        px, py = pts[k]
        cross = dirs[k - 1][0] * dirs[k][1] - dirs[k - 1][1] * dirs[k][0]
        outer = (cross * h) < 0  # this side is on the outside of the turn
        mx, my = n0[0] + n1[0], n0[1] + n1[1]
        ml = math.hypot(mx, my)
        if ml < 1e-9:
            out.append((px + n0[0] * h, py + n0[1] * h))
            out.append((px + n1[0] * h, py + n1[1] * h))
            continue
        mx, my = mx / ml, my / ml
        cosh = mx * n1[0] + my * n1[1]
        if not outer:
            # Inner side of the turn: the offset lines meet at the miter point.
            f = h / max(cosh, 1e-3)
            out.append((px + mx * f, py + my * f))
        elif join == "round":
            a0 = math.degrees(math.atan2(n0[1] * h, n0[0] * h))
            a1 = math.degrees(math.atan2(n1[1] * h, n1[0] * h))
            while a1 - a0 > 180:
                a1 -= 360
            while a0 - a1 > 180:
                a1 += 360
            out += arc_pts(px, py, abs(h), a0, a1, step=15.0)
        elif 1.0 / max(cosh, 1e-9) <= miter_limit:
            f = h / cosh
            out.append((px + mx * f, py + my * f))
        else:
            out.append((px + n0[0] * h, py + n0[1] * h))
            out.append((px + n1[0] * h, py + n1[1] * h))
    out.append((pts[-1][0] + norms[-1][0] * h, pts[-1][1] + norms[-1][1] * h))
    return out


def stroke_polyline(pts, sw, cap="butt", join="miter"):
    """A single simple polygon covering an open polyline stroked with width sw."""
    pts = _dedupe(pts)
    h = sw / 2.0
    if cap == "square":
        d0 = _unit(pts[1][0] - pts[0][0], pts[1][1] - pts[0][1])
        d1 = _unit(pts[-1][0] - pts[-2][0], pts[-1][1] - pts[-2][1])
        pts = [(pts[0][0] - d0[0] * h, pts[0][1] - d0[1] * h)] + pts[1:-1] + \
              [(pts[-1][0] + d1[0] * h, pts[-1][1] + d1[1] * h)]
    left = _offset_side(pts, h, join)
    right = _offset_side(pts[::-1], h, join)
    poly = list(left)
    if cap == "round":
        d1 = _unit(pts[-1][0] - pts[-2][0], pts[-1][1] - pts[-2][1])
        a = math.degrees(math.atan2(d1[0], -d1[1]))  # direction of the left normal
        poly += arc_pts(pts[-1][0], pts[-1][1], h, a, a - 180, step=15.0)[1:-1]
    poly += right
    if cap == "round":
        d0 = _unit(pts[0][0] - pts[1][0], pts[0][1] - pts[1][1])
        a = math.degrees(math.atan2(d0[0], -d0[1]))
        poly += arc_pts(pts[0][0], pts[0][1], h, a, a - 180, step=15.0)[1:-1]
    return poly


def stroke_closed(pts, sw):
    """Outer and inner contours of a closed polygon stroked with width sw
    (centred on the path)."""
    pts = _dedupe(pts)
    if pts[0] == pts[-1]:
        pts = pts[:-1]
    h = sw / 2.0
    ring = pts + pts[:2]
    a = _offset_side(ring, h, "miter", miter_limit=10.0)[1:-1]
    b = _offset_side(ring, -h, "miter", miter_limit=10.0)[1:-1]
    if abs(signed_area(a)) >= abs(signed_area(b)):
        return a, b
    return b, a


def signed_area(pts):
    s = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        s += x0 * y1 - x1 * y0
    return s / 2.0


def cross_polygon(cx, cy, arm, half, deg=45.0):
    """A plus sign (or, turned by 45 degrees, an X) as one simple polygon:
    arms reach arm from the centre and are 2 * half wide."""
    a, t = arm, half
    pts = [(t, -a), (t, -t), (a, -t), (a, t), (t, t), (t, a),
           (-t, a), (-t, t), (-a, t), (-a, -t), (-t, -t), (-t, -a)]
    return rotate([(cx + x, cy + y) for x, y in pts], deg, cx, cy)
