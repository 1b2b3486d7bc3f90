#!/usr/bin/python3
"""Builds the plain text font that the design engine's text tests measure with.

Run from anywhere (needs Debian's python3-fonttools):

    /usr/bin/python3 tools/testfont/make_testfont.py

Writes styles/tests/data/design/OrvaneTestSans.ttf, family "Orvane Test Sans":
printable ASCII, each glyph a box whose advance depends on the character, so
that words of different letters measure differently. Deterministic output.
"""

import os
import sys

sys.dont_write_bytecode = True
from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "styles", "tests", "data", "design", "OrvaneTestSans.ttf")
UPM = 1000
ASCENT = 800
DESCENT = 200
FIXED_TIME = 3900000000


def advance(code):
    if code == 0x20:
        return 250
    return 400 + (code % 7) * 50


def box(width):
    pen = TTGlyphPen(None)
    pen.moveTo((40, 0))
    pen.lineTo((40, 700))
    pen.lineTo((width - 40, 700))
    pen.lineTo((width - 40, 0))
    pen.closePath()
    return pen.glyph()


def empty():
    return TTGlyphPen(None).glyph()


def main():
    names = [".notdef"]
    cmap = {}
    glyphs = {".notdef": box(500)}
    metrics = {".notdef": (500, 40)}
    for code in range(0x20, 0x7F):
        name = "uni%04X" % code
        names.append(name)
        cmap[code] = name
        width = advance(code)
        glyphs[name] = empty() if code == 0x20 else box(width)
        metrics[name] = (width, 0 if code == 0x20 else 40)
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({"familyName": "Orvane Test Sans", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT)
    fb.setupPost()
    fb.font["head"].created = FIXED_TIME
    fb.font["head"].modified = FIXED_TIME
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    fb.save(OUT)


if __name__ == "__main__":
    main()
