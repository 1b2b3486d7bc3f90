"""Outlines of the three rounded-style icon fonts.

Entries are keyed by symbol value (the position in the font's code table);
values without an entry share the placeholder outline. The drawings follow
what the libraries use each symbol for.
"""

import math

from geometry import (Glyph, arc_pts, circle_pts, cross_polygon, rect_pts, rotator, mirror_x,
                      mirror_y, stroke_polyline)

SW = 80          # regular weight
FW = 120         # filled weight


def clock(filled):
    g = Glyph()
    hands = [(500, 250), (500, 510), (680, 610)]
    if filled:
        g.disc(500, 500, 420)
        g.hole(stroke_polyline(hands, SW, cap="round"))
    else:
        g.ring(500, 500, 420, SW)
        g.stroke(hands, SW, cap="round")
    return g


def plus(sw=SW, arm=380):
    g = Glyph()
    g.stroke([(500 - arm, 500), (500 + arm, 500)], sw, cap="round")
    g.stroke([(500, 500 - arm), (500, 500 + arm)], sw, cap="round")
    return g


def checkmark(sw):
    return Glyph().stroke([(130, 520), (380, 760), (870, 260)], sw, cap="round")


def checkmark_circle():
    g = Glyph().disc(500, 500, 430)
    g.hole(stroke_polyline([(290, 510), (440, 650), (720, 370)], SW, cap="round"))
    return g


def chevron(direction, sw=SW, w=330, h=170):
    g = Glyph().stroke([(500 - w, 500 - h), (500, 500 + h), (500 + w, 500 - h)], sw, cap="round")
    turn = {"down": 0, "up": 180, "right": -90, "left": 90}[direction]
    return g.transformed(rotator(turn)) if turn else g


def chevron_circle(direction):
    g = Glyph().ring(500, 500, 430, SW)
    g.add(chevron(direction, SW, w=190, h=95))
    return g


def dismiss_square():
    g = Glyph().rrect(100, 100, 800, 800, 170)
    g.hole(cross_polygon(500, 500, 250, 45))
    return g


def dismiss_circle():
    g = Glyph().disc(500, 500, 430)
    g.hole(cross_polygon(500, 500, 240, 45))
    return g


def pencil(filled):
    body = [(250, 410), (800, 410), (880, 500), (800, 590), (250, 590)]
    tip = [(250, 410), (110, 500), (250, 590)]
    g = Glyph()
    if filled:
        g.fill(body)
        g.fill(tip)
    else:
        g.stroke_closed(body + [(130, 500)], SW)
        g.stroke([(700, 410), (700, 590)], SW)
    return g.transformed(rotator(-45))


FUNNEL = [(90, 120), (910, 120), (590, 520), (590, 880), (410, 770), (410, 520)]


def funnel(scale=1.0, dx=0, dy=0):
    pts = [(dx + x * scale, dy + y * scale) for x, y in FUNNEL]
    return Glyph().fill(pts)


def filter_with(mark):
    g = funnel(0.78, 0, 40)
    if mark == "add":
        g.add(plus(SW, 150).transformed(lambda p: (p[0] + 270, p[1] + 260)))
    elif mark == "dismiss":
        g.fill(cross_polygon(770, 760, 170, 40))
    elif mark == "edit":
        for y in (640, 780):
            g.rrect(620, y - 40, 300, 80, 40)
    return g


def dots(vertical):
    g = Glyph()
    for c in (190, 500, 810):
        g.disc(500 if vertical else c, c if vertical else 500, 80)
    return g


def panel(side):
    g = Glyph().rect_outline(90, 150, 820, 700, SW, r=110)
    if side == "left":
        g.rrect(90, 150, 300, 700, 110)
        g.rect(250, 150, 140, 700)
    else:
        g.rrect(610, 150, 300, 700, 110)
        g.rect(610, 150, 140, 700)
    return g


def columns():
    g = Glyph().rect_outline(90, 130, 820, 740, SW, r=90)
    g.rect(90, 300, 820, SW)
    g.rect(363, 130, SW, 740)
    g.rect(637 - SW, 130, SW, 740)
    return g


def group_box():
    g = Glyph()
    g.rect_outline(90, 100, 480, 330, SW, r=60)
    g.rect_outline(430, 570, 480, 330, SW, r=60)
    g.stroke([(250, 430), (250, 735), (430, 735)], SW)
    return g


def group_column():
    g = Glyph()
    g.rrect(90, 110, 820, 110, 40)
    g.stroke([(200, 220), (200, 780)], SW)
    g.rrect(330, 400, 580, 100, 40)
    g.rrect(330, 690, 580, 100, 40)
    g.stroke([(200, 450), (330, 450)], SW)
    g.stroke([(200, 740), (330, 740)], SW)
    return g


def pin(slashed):
    g = Glyph()
    g.stroke_closed([(380, 100), (620, 100), (600, 160), (600, 460), (400, 460), (400, 160)], SW)
    g.stroke([(230, 500), (770, 500)], SW, cap="round")
    g.stroke([(500, 500), (500, 900)], SW, cap="round")
    if slashed:
        g.stroke([(130, 130), (870, 870)], SW, cap="round")
        return g
    return g.transformed(rotator(45))


def prohibited():
    g = Glyph().ring(500, 500, 430, FW)
    d = 430 - FW / 2
    g.stroke([(500 - d * 0.72, 500 - d * 0.72), (500 + d * 0.72, 500 + d * 0.72)], FW)
    return g


def gear():
    teeth, r_out, r_root, sw = 8, 460, 370, SW
    step = 360.0 / teeth
    outer, inner = [], []
    for k in range(teeth):
        a = k * step
        for ang, r in ((a - step * 0.5, r_root), (a - step * 0.24, r_root), (a - step * 0.14, r_out),
                       (a + step * 0.14, r_out), (a + step * 0.24, r_root)):
            outer.append((500 + r * math.cos(math.radians(ang)), 500 + r * math.sin(math.radians(ang))))
        for ang, r in ((a - step * 0.5, r_root - sw), (a - step * 0.28, r_root - sw),
                       (a - step * 0.1, r_out - sw), (a + step * 0.1, r_out - sw),
                       (a + step * 0.28, r_root - sw)):
            inner.append((500 + r * math.cos(math.radians(ang)), 500 + r * math.sin(math.radians(ang))))
    g = Glyph().fill(outer).hole(inner)
    g.ring(500, 500, 170, SW)
    return g


def box_chevron(direction):
    g = Glyph().rect_outline(90, 90, 820, 820, SW, r=130)
    g.add(chevron(direction, SW, w=220, h=110))
    return g


def asterisk():
    g = Glyph()
    for deg in (90, 30, -30):
        a = math.radians(deg)
        dx, dy = 380 * math.cos(a), 380 * math.sin(a)
        g.stroke([(500 - dx, 500 - dy), (500 + dx, 500 + dy)], FW, cap="round")
    return g


def tag():
    g = Glyph().fill([(90, 180), (90, 470), (530, 910), (910, 530), (470, 90), (180, 90)])
    g.hole(circle_pts(300, 300, 80))
    return g


def text_sort(ascending):
    g = Glyph()
    # arrow on the left
    if ascending:
        g.stroke([(260, 880), (260, 170)], SW, cap="round")
        g.fill([(70, 330), (260, 90), (450, 330)])
    else:
        g.stroke([(260, 120), (260, 830)], SW, cap="round")
        g.fill([(70, 670), (260, 910), (450, 670)])
    lengths = (160, 280, 400) if ascending else (400, 280, 160)
    for y, ln in zip((200, 500, 800), lengths):
        g.rrect(530, y - 55, ln, 110, 55)
    return g


def letter_t():
    g = Glyph()
    g.rrect(150, 140, 700, 130, 40)
    g.rrect(435, 140, 130, 720, 40)
    return g


def magnifier(inner):
    g = Glyph()
    g.ring(410, 410, 320, SW)
    g.stroke([(640, 640), (900, 900)], FW, cap="round")
    g.stroke([(280, 410), (540, 410)], SW, cap="round")
    if inner == "plus":
        g.stroke([(410, 280), (410, 540)], SW, cap="round")
    return g


def align(where):
    g = Glyph()
    rows = ((170, 800), (390, 520), (610, 800), (830, 520))
    for y, ln in rows:
        x = {"left": 100, "right": 900 - ln, "center": 500 - ln / 2}[where]
        g.rrect(x, y - 45, ln, 90, 45)
    return g


def arrow_to_bar(up):
    g = Glyph()
    g.rrect(130, 80, 740, 100, 50)
    g.stroke([(500, 900), (500, 330)], SW, cap="round")
    g.stroke([(270, 520), (500, 290), (730, 520)], SW, cap="round", join="round")
    return g if up else g.transformed(mirror_y)


def cursor():
    return Glyph().fill([(250, 80), (250, 820), (420, 650), (540, 910), (660, 860), (540, 600), (770, 600)])


def row_indicator():
    return Glyph().fill([(300, 170), (780, 500), (300, 830)])


def drop_box():
    g = Glyph()
    g.stroke([(100, 520), (100, 900), (900, 900), (900, 520)], SW, cap="round", join="round")
    g.stroke([(500, 90), (500, 660)], SW, cap="round")
    g.stroke([(300, 470), (500, 670), (700, 470)], SW, cap="round", join="round")
    return g


def choice_list():
    g = Glyph()
    for y in (200, 500, 800):
        g.disc(170, y, 75)
        g.rrect(330, y - 45, 580, 90, 45)
    return g


def quick_list():
    g = Glyph()
    for y in (230, 500, 770):
        g.rrect(380, y - 45, 530, 90, 45)
    g.stroke([(90, 240), (170, 320), (300, 170)], SW, cap="round", join="round")
    g.stroke([(90, 510), (170, 590), (300, 440)], SW, cap="round", join="round")
    return g


def double_chevron(direction):
    g = Glyph()
    g.stroke([(180, 120), (500, 380), (820, 120)], FW, cap="round", join="round")
    g.stroke([(180, 560), (500, 820), (820, 560)], FW, cap="round", join="round")
    turn = {"down": 0, "up": 180, "right": -90, "left": 90}[direction]
    return g.transformed(rotator(turn)) if turn else g


def build_resizable():
    g = {
        0: clock(True),
        1: clock(False),
        14: plus(),
        53: align("center"),
        59: align("left"),
        61: align("right"),
        186: arrow_to_bar(True),
        226: arrow_to_bar(False),
        334: cursor(),
        1059: checkmark(FW),
        1069: checkmark_circle(),
        1080: chevron_circle("down"),
        1084: chevron_circle("right"),
        1096: chevron("down"),
        1104: chevron("up"),
        1652: dismiss_square(),
        1654: dismiss_circle(),
        1992: pencil(True),
        1993: pencil(False),
        2098: funnel(),
        2100: filter_with("add"),
        2102: filter_with("dismiss"),
        2104: filter_with("edit"),
        2550: row_indicator(),
        2610: drop_box(),
        2715: choice_list(),
        2721: quick_list(),
        2990: dots(True),
        3137: panel("left"),
        3139: panel("right"),
        3200: columns(),
        3208: group_box(),
        3488: pin(False),
        3492: pin(True),
        3598: prohibited(),
        3878: gear(),
        4016: group_column(),
        4039: box_chevron("up"),
        4041: box_chevron("down"),
        4189: asterisk(),
        4462: tag(),
        4872: text_sort(True),
        4874: text_sort(False),
        4882: letter_t(),
        5329: magnifier("plus"),
        5331: magnifier("minus"),
    }
    return g


def build_filled():
    return {
        0: clock(True),
        1: clock(True),
        1908: double_chevron("down"),
        1910: double_chevron("left"),
        1912: double_chevron("right"),
        1914: double_chevron("up"),
    }


def build_regular():
    return {
        0: clock(False),
        1: clock(False),
    }


def placeholder():
    return Glyph().rect_outline(230, 230, 540, 540, 60, r=60)
