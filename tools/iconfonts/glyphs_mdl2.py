"""Outlines of the line-style replacement icon font (family "micon_nb").

Thin, even strokes on the 1000-unit canvas; each entry is keyed by the symbol
name that the library's enumeration uses. Symbols without an entry share the
placeholder outline.
"""

from geometry import (Glyph, cross_polygon, rotate, rotator, mirror_x, mirror_y,
                      regular_polygon, arc_pts, circle_pts, rect_pts)
import math

SW = 80        # regular stroke
BOLD = 140     # "Contrast" variants


def check(sw=SW):
    return Glyph().stroke([(110, 520), (370, 780), (890, 250)], sw)


def plus(sw=SW, c=500, arm=400):
    g = Glyph()
    g.stroke([(c - arm, 500), (c + arm, 500)], sw)
    g.stroke([(c, 500 - arm), (c, 500 + arm)], sw)
    return g


def cross(sw=SW, arm=390):
    g = Glyph()
    d = arm / math.sqrt(2) * 1.0
    g.stroke([(500 - d, 500 - d), (500 + d, 500 + d)], sw)
    g.stroke([(500 - d, 500 + d), (500 + d, 500 - d)], sw)
    return g


def arrow_left(sw=SW, head=350, x0=110, x1=890):
    g = Glyph()
    g.stroke([(x0 + sw * 0.7, 500), (x1, 500)], sw)
    g.stroke([(x0 + head, 500 - head), (x0, 500), (x0 + head, 500 + head)], sw)
    return g


def turned(glyph, deg):
    return glyph.transformed(rotator(deg))


def chevron_down(w, h, sw=SW):
    return Glyph().stroke([(500 - w, 500 - h), (500, 500 + h), (500 + w, 500 - h)], sw)


def solid_triangle_down(w, h):
    return Glyph().fill([(500 - w, 500 - h), (500 + w, 500 - h), (500, 500 + h)])


def square(sw=SW):
    return Glyph().rect_outline(140, 140, 720, 720, sw)


def minimize(sw=SW):
    return Glyph().rect(120, 500 - sw / 2, 760, sw)


def restore(sw=SW):
    g = Glyph()
    g.rect_outline(120, 290, 590, 590, sw)
    t = 120 + sw / 2
    r = 880 - sw / 2
    g.stroke([(290 + sw / 2, t), (r, t), (r, 710 - sw / 2)], sw)
    return g


def hamburger():
    g = Glyph()
    for y in (230, 500, 770):
        g.rect(100, y - SW / 2, 800, SW)
    return g


def dots(vertical=False):
    g = Glyph()
    for c in (190, 500, 810):
        g.disc(500 if vertical else c, c if vertical else 500, 75)
    return g


def question(cx=500, top=140, r=200, sw=SW, dot=True):
    g = Glyph()
    cy = top + r
    pts = arc_pts(cx, cy, r, 195, 405, step=8)
    pts += [(cx + 40, cy + r + 10), (cx, cy + r + 60), (cx, cy + r + 200)]
    g.stroke(pts, sw, join="round")
    if dot:
        g.disc(cx, cy + r + 320, sw * 0.75)
    return g


def magnifier(sw=SW, inner=None):
    g = Glyph()
    g.ring(400, 400, 300, sw)
    g.stroke([(610, 610), (900, 900)], sw * 1.3, cap="round")
    if inner == "plus":
        g.stroke([(270, 400), (530, 400)], sw)
        g.stroke([(400, 270), (400, 530)], sw)
    elif inner == "minus":
        g.stroke([(270, 400), (530, 400)], sw)
    return g


def gear(outline=True, teeth=8, r_out=460, r_root=365, hole=150, sw=SW):
    pts = []
    step = 360.0 / teeth
    for k in range(teeth):
        a = k * step
        # root, flank up, top, flank down
        for ang, r in ((a - step * 0.5, r_root), (a - step * 0.22, r_root), (a - step * 0.15, r_out),
                       (a + step * 0.15, r_out), (a + step * 0.22, r_root)):
            pts.append((500 + r * math.cos(math.radians(ang)), 500 + r * math.sin(math.radians(ang))))
    g = Glyph().fill(pts)
    if outline:
        inner = []
        for k in range(teeth):
            a = k * step
            for ang, r in ((a - step * 0.5, r_root - sw), (a - step * 0.26, r_root - sw),
                           (a - step * 0.11, r_out - sw), (a + step * 0.11, r_out - sw),
                           (a + step * 0.26, r_root - sw)):
                inner.append((500 + r * math.cos(math.radians(ang)), 500 + r * math.sin(math.radians(ang))))
        g.hole(inner)
        g.ring(500, 500, hole + sw, sw)
    else:
        g.hole(circle_pts(500, 500, hole))
    return g


def pin_upright(filled):
    g = Glyph()
    if filled:
        g.fill([(360, 90), (640, 90), (610, 150), (610, 470), (360 + 30, 470), (390, 150)])
    else:
        g.stroke_closed([(380, 100), (620, 100), (600, 150), (600, 470), (400, 470), (400, 150)], SW)
    g.stroke([(230, 500), (770, 500)], SW, cap="round")
    g.stroke([(500, 500), (500, 910)], SW, cap="round")
    return g


def pin(filled, pinned):
    g = pin_upright(filled)
    if pinned:
        return g
    return g.transformed(rotator(45))


def house(solid):
    g = Glyph()
    if solid:
        g.fill([(500, 90), (920, 470), (860, 530), (800, 476), (800, 900), (200, 900), (200, 476),
                (140, 530), (80, 470)])
        g.hole(rect_pts(420, 620, 160, 280 - SW))
        return g
    g.stroke([(90, 500), (500, 120), (910, 500)], SW)
    g.stroke([(230, 390), (230, 880), (770, 880), (770, 390)], SW)
    g.stroke([(420, 880), (420, 640), (580, 640), (580, 880)], SW)
    return g


def envelope(sw=SW):
    g = Glyph().rect_outline(90, 210, 820, 580, sw)
    inset = sw * 0.9
    g.stroke([(90 + inset, 210 + inset), (500, 530), (910 - inset, 210 + inset)], sw)
    return g


def calendar(sw=SW):
    g = Glyph().rect_outline(120, 170, 760, 720, sw)
    g.rect(120, 170, 760, 170)
    for x in (320, 680):
        g.rect(x - sw / 2, 90, sw, 160)
    for row in range(3):
        for col in range(4):
            g.rect(225 + col * 150, 420 + row * 140, 100, 90)
    return g


def trash():
    g = Glyph()
    g.stroke([(130, 220), (870, 220)], SW)
    g.stroke([(370, 220), (370, 110), (630, 110), (630, 220)], SW)
    g.stroke([(230, 220), (280, 900), (720, 900), (770, 220)], SW)
    g.stroke([(430, 360), (430, 770)], SW)
    g.stroke([(570, 360), (570, 770)], SW)
    return g


def pencil(filled=False, sw=SW):
    # Built lying along the x axis, then turned to point down-left.
    body = [(250, 400), (820, 400), (900, 500), (820, 600), (250, 600)]
    tip = [(250, 400), (100, 500), (250, 600)]
    g = Glyph()
    if filled:
        g.fill(body)
        g.fill(tip)
    else:
        g.stroke_closed(body, sw)
        g.stroke(tip, sw)
        g.stroke([(730, 400), (730, 600)], sw)
    return g.transformed(rotator(-45))


def funnel(filled=False, sw=SW):
    pts = [(100, 130), (900, 130), (590, 520), (590, 880), (410, 760), (410, 520)]
    if filled:
        return Glyph().fill(pts)
    return Glyph().stroke_closed(pts, sw)


def document(lines=True):
    g = Glyph()
    g.stroke_closed([(200, 80), (600, 80), (800, 280), (800, 920), (200, 920)], SW)
    g.stroke([(600, 80 + SW / 2), (600, 280), (800 - SW / 2, 280)], SW)
    if lines:
        for y in (480, 620, 760):
            g.rect(330, y - SW / 2, 340, SW)
    return g


def folder():
    g = Glyph()
    g.stroke_closed([(90, 170), (390, 170), (470, 260), (910, 260), (910, 840), (90, 840)], SW)
    g.stroke([(90, 380), (910, 380)], SW)
    return g


def stopwatch():
    g = Glyph()
    g.ring(500, 570, 360, SW)
    g.stroke([(400, 90), (600, 90)], SW)
    g.stroke([(500, 90), (500, 210)], SW)
    g.stroke([(500, 570), (500, 370)], SW, cap="round")
    g.stroke([(790, 230), (860, 160)], SW)
    return g


def warning():
    g = Glyph()
    g.stroke_closed([(500, 80), (930, 880), (70, 880)], SW)
    g.stroke([(500, 360), (500, 640)], SW)
    g.disc(500, 760, SW * 0.75)
    return g


def info():
    g = Glyph()
    g.ring(500, 500, 430, SW)
    g.stroke([(500, 440), (500, 760)], SW)
    g.disc(500, 300, SW * 0.75)
    return g


def error():
    g = Glyph()
    g.ring(500, 500, 430, SW)
    g.add(cross(arm=230))
    return g


def refresh():
    g = Glyph()
    g.arc(500, 500, 360, SW, -60, 250)
    # arrow head at the start of the arc (upper right), pointing clockwise
    a = math.radians(-60)
    px, py = 500 + 360 * math.cos(a), 500 + 360 * math.sin(a)
    g.fill([(px - 210, py - 60), (px + 60, py - 120), (px + 10, py + 170)])
    return g


def sort_arrows():
    g = Glyph()
    g.stroke([(330, 880), (330, 140)], SW)
    g.stroke([(150, 320), (330, 130), (510, 320)], SW)
    g.stroke([(670, 120), (670, 860)], SW)
    g.stroke([(490, 680), (670, 870), (850, 680)], SW)
    return g


def person_add():
    g = Glyph()
    g.ring(420, 290, 190, SW)
    g.stroke(arc_pts(420, 900, 330, 200, 340, step=8), SW, cap="butt", join="round")
    g.stroke([(660, 730), (920, 730)], SW)
    g.stroke([(790, 600), (790, 860)], SW)
    return g


def all_apps():
    g = Glyph()
    for y in (200, 500, 800):
        g.rect(100, y - 60, 120, 120)
        g.rect(320, y - SW / 2, 580, SW)
    return g


def arrow_up(sw=SW):
    return turned(arrow_left(sw), 90)


def build():
    """Name -> Glyph for every symbol drawn with a real outline."""
    g = {}
    g["Accept"] = check()
    g["CheckMark"] = check()
    g["StatusCheckmark"] = check()
    g["Add"] = plus()
    g["AddFriend"] = person_add()
    g["AllApps"] = all_apps()
    g["Back"] = arrow_left()
    g["ChromeBack"] = arrow_left()
    g["BackMirrored"] = arrow_left().transformed(mirror_x)
    g["ChromeBackMirrored"] = arrow_left().transformed(mirror_x)
    g["Forward"] = arrow_left().transformed(mirror_x)
    g["ForwardMirrored"] = arrow_left()
    g["ChromeBackContrast"] = arrow_left(BOLD)
    g["ChromeBackContrastMirrored"] = arrow_left(BOLD).transformed(mirror_x)
    small = lambda: arrow_left(SW, head=260, x0=200, x1=800)
    g["ArrowLeft8"] = small()
    g["ArrowRight8"] = small().transformed(mirror_x)
    g["ArrowUp8"] = turned(small(), 90)
    g["ArrowDown8"] = turned(small(), -90)
    g["Up"] = turned(arrow_left(), 90)
    g["Down"] = turned(arrow_left(), -90)
    g["Cancel"] = cross()
    g["Clear"] = cross()
    g["ChromeClose"] = cross()
    g["ChromeCloseContrast"] = cross(BOLD)
    g["ChromeMaximize"] = square()
    g["ChromeMaximizeContrast"] = square(BOLD)
    g["ChromeMinimize"] = minimize()
    g["ChromeMinimizeContrast"] = minimize(BOLD)
    g["ChromeRestore"] = restore()
    g["ChromeRestoreContrast"] = restore(BOLD)
    g["Remove"] = minimize()
    sizes = {"": (400, 200), "Med": (300, 150), "Small": (200, 100)}
    for suffix, (w, h) in sizes.items():
        down = chevron_down(w, h)
        g["ChevronDown" + suffix] = down
        g["ChevronUp" + suffix] = down.transformed(mirror_y)
        g["ChevronRight" + suffix] = turned(down, -90)
        g["ChevronLeft" + suffix] = turned(down, 90)
    tri = solid_triangle_down(300, 170)
    g["CaretDownSolid8"] = tri
    g["CaretUpSolid8"] = tri.transformed(mirror_y)
    g["CaretRightSolid8"] = turned(tri, -90)
    g["CaretLeftSolid8"] = turned(tri, 90)
    g["CaretRight8"] = turned(Glyph().stroke_closed([(200, 330), (800, 330), (500, 670)], SW), -90)
    g["Mail"] = envelope()
    g["Calendar"] = calendar()
    g["Delete"] = trash()
    g["Edit"] = pencil()
    g["Filter"] = funnel()
    g["GlobalNavigationButton"] = hamburger()
    g["Help"] = question()
    unknown = Glyph().ring(500, 500, 440, SW)
    unknown.add(question(top=200, r=130, sw=SW, dot=False))
    unknown.disc(500, 770, SW * 0.7)
    g["Unknown"] = unknown
    g["Home"] = house(False)
    g["HomeSolid"] = house(True)
    g["More"] = dots()
    g["Pin"] = pin(False, False)
    g["PinFill"] = pin(True, False)
    g["Pinned"] = pin(False, True)
    g["PinnedFill"] = pin(True, True)
    g["PreviewLink"] = document()
    g["Document"] = document()
    g["Page"] = document(lines=False)
    g["Folder"] = folder()
    g["Search"] = magnifier()
    g["Zoom"] = magnifier()
    g["ZoomIn"] = magnifier(inner="plus")
    g["ZoomOut"] = magnifier(inner="minus")
    g["Settings"] = gear()
    g["Stopwatch"] = stopwatch()
    g["Warning"] = warning()
    g["Info"] = info()
    g["Error"] = error()
    g["Refresh"] = refresh()
    g["Sort"] = sort_arrows()
    return g


def placeholder():
    """The shared outline of symbols without a drawing of their own."""
    return Glyph().rect_outline(230, 230, 540, 540, 60)
