#!/usr/bin/python3
"""Builds the base library's icon fonts and the code tables that go with them.

Run from anywhere (needs Debian's python3-fonttools):

    /usr/bin/python3 tools/iconfonts/make_iconfonts.py

Writes
  base/resources/Fonts/micon.ttf                         family "micon_nb"
  base/resources/Fonts/FluentSystemIcons-Resizable.ttf   family "FluentSystemIcons-Resizable"
  base/resources/Fonts/FluentSystemIcons-Filled.ttf      family "FluentSystemIcons-Filled"
  base/resources/Fonts/FluentSystemIcons-Regular.ttf     family "FluentSystemIcons-Regular"
  base/tests/iconfonts/data/systemicons-standin.ttf      a stand-in for the Windows
                                                         system icon font, for tests
  base/widgets/iconfontcodes_p.h                         the code tables
and rewrites the generated symbol list inside base/widgets/segoemdl2font.h.

The output is deterministic: running the script twice gives identical files.
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402

import glyphs_fluent  # noqa: E402
import glyphs_mdl2  # noqa: E402
from geometry import signed_area  # noqa: E402

ASCENT = 850
DESCENT = 150
UPM = 1000
FIXED_TIME = 3900000000  # seconds since 1904; fixed so the files are reproducible

# ---------------------------------------------------------------------------
# Code tables
#
# A table maps symbol values to code points. Values between two anchors take
# consecutive codes counted from the earlier anchor; the anchors are the fixed
# points of each table.
# ---------------------------------------------------------------------------

MDL2_COUNT = 1266  # values 0..1265; 0 is "no symbol"

# (value, code) anchors of the replacement font; the codes rise with the value.
MDL2_REPLACEMENT_ANCHORS = [
    (1, 0xEA01), (40, 0xEA28), (177, 0xEAC1), (186, 0xEACA), (202, 0xEADA),
    (206, 0xEADE), (208, 0xEAE0), (210, 0xEAE2), (410, 0xEBB1), (429, 0xEBC8),
    (697, 0xECE7), (841, 0xED7E), (968, 0xEE04), (980, 0xEE12), (1170, 0xEEE0),
]

# Codes of the Windows system icon font that the library relies on. Symbols
# missing here have no known code there and draw nothing with that font.
MDL2_SYSTEM_CODES = {
    1: 0xE8FB, 2: 0xE81F, 12: 0xE710, 24: 0xE71D, 40: 0xE72B, 176: 0xE70D,
    177: 0xE972, 186: 0xE971, 196: 0xE830, 202: 0xE8BB, 206: 0xE922,
    208: 0xE921, 210: 0xE923, 410: 0xE71C, 429: 0xE72A, 445: 0xE700,
    488: 0xE897, 697: 0xE712, 820: 0xE718, 821: 0xE841, 822: 0xE840,
    823: 0xE842, 841: 0xE8A1, 968: 0xE721, 980: 0xE713, 1170: 0xE9CE,
}

# Runs (first value, count, first code) of the three rounded-style fonts. Each
# font's character map holds every code of its runs exactly once.
FLUENT_RESIZABLE_RUNS = [(0, 5332, 0xE000)]
FLUENT_FILLED_RUNS = [
    (0, 1, 0xE000), (1, 1, 0xF101), (2, 833, 0xE001), (835, 1079, 0xF0000),
    (1914, 3519, 0xE342), (5433, 1592, 0xF0000 + 1079), (7025, 2014, 0xF102),
]
FLUENT_REGULAR_RUNS = [
    (0, 1, 0xE000), (1, 1, 0xF101), (2, 4352, 0xE001), (4354, 2570, 0xF0000),
    (6924, 1990, 0xF102),
]
FLUENT_COUNTS = {"resizable": 5332, "filled": 9039, "regular": 8914}


def anchors_to_runs(anchors, count):
    runs = []
    for i, (v, code) in enumerate(anchors):
        end = anchors[i + 1][0] if i + 1 < len(anchors) else count
        runs.append((v, end - v, code))
    return runs


def runs_table(runs, count):
    table = {}
    for first, n, code in runs:
        for k in range(n):
            table[first + k] = code + k
    assert sorted(table) == list(range(min(table), count)), "runs must cover the values"
    assert len(set(table.values())) == len(table), "codes must be unique"
    return table


MDL2_REPLACEMENT_RUNS = anchors_to_runs(MDL2_REPLACEMENT_ANCHORS, MDL2_COUNT)


def check_tables():
    mdl2 = runs_table(MDL2_REPLACEMENT_RUNS, MDL2_COUNT)
    assert mdl2[1] == 0xEA01 and mdl2[1265] == 0xEF3F
    for v, c in MDL2_REPLACEMENT_ANCHORS:
        assert mdl2[v] == c
    codes = [mdl2[v] for v in range(1, MDL2_COUNT)]
    assert codes == sorted(codes)
    res = runs_table(FLUENT_RESIZABLE_RUNS, 5332)
    for v, c in ((0, 0xE000), (1, 0xE001), (1059, 0xE423), (1096, 0xE448), (1104, 0xE450),
                 (1652, 0xE674), (2098, 0xE832), (2100, 0xE834), (2102, 0xE836),
                 (2990, 0xEBAE), (3598, 0xEE0E), (4462, 0xF16E), (4872, 0xF308),
                 (4874, 0xF30A), (5329, 0xF4D1), (5331, 0xF4D3)):
        assert res[v] == c, (v, hex(res[v]))
    fil = runs_table(FLUENT_FILLED_RUNS, 9039)
    for v, c in ((0, 0xE000), (1, 0xF101), (1914, 0xE342), (9038, 0xF8DF)):
        assert fil[v] == c, (v, hex(fil[v]))
    reg = runs_table(FLUENT_REGULAR_RUNS, 8914)
    for v, c in ((0, 0xE000), (1, 0xF101), (8913, 0xF8C7)):
        assert reg[v] == c, (v, hex(reg[v]))
    return mdl2, res, fil, reg


# ---------------------------------------------------------------------------
# Symbol names
# ---------------------------------------------------------------------------

def mdl2_names():
    with open(os.path.join(HERE, "mdl2_names.txt"), encoding="ascii") as f:
        names = [line.strip() for line in f if line.strip()]
    assert len(names) == MDL2_COUNT - 1
    return names


# ---------------------------------------------------------------------------
# Font building
# ---------------------------------------------------------------------------

def ttglyph(glyph):
    pen = TTGlyphPen(None)
    xmin = UPM
    for pts, is_hole in glyph.contours:
        fp = []
        for x, y in pts:
            p = (int(round(x)), int(round(ASCENT - y)))
            if not fp or fp[-1] != p:
                fp.append(p)
        while len(fp) > 1 and fp[0] == fp[-1]:
            fp.pop()
        if len(fp) < 3:
            continue
        area = signed_area(fp)
        # TrueType fills clockwise contours; holes run the other way.
        if (area > 0) != is_hole:
            fp.reverse()
        pen.moveTo(fp[0])
        for p in fp[1:]:
            pen.lineTo(p)
        pen.closePath()
        xmin = min(xmin, min(p[0] for p in fp))
    return pen.glyph(), (xmin if xmin != UPM else 0)


def build_font(path, family, code_to_glyph, glyphs):
    """code_to_glyph: code point -> glyph name; glyphs: glyph name -> Glyph."""
    order = [".notdef"] + sorted(glyphs)
    tt = {}
    metrics = {}
    notdef, _ = ttglyph(glyphs_mdl2.Glyph())
    tt[".notdef"] = notdef
    metrics[".notdef"] = (UPM, 0)
    for name in sorted(glyphs):
        tt[name], lsb = ttglyph(glyphs[name])
        metrics[name] = (UPM, lsb)
    fb = FontBuilder(UPM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(code_to_glyph)
    fb.setupGlyf(tt)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    ps = family.replace(" ", "")
    fb.setupNameTable({
        "copyright": "Orvane project",
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": ps + "-Regular;1.000",
        "fullName": family + " Regular",
        "version": "Version 1.000",
        "psName": ps + "-Regular",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, usWeightClass=400,
                fsType=0, achVendID="ORVN", fsSelection=0x40 | 0x80, version=4)
    fb.setupPost(keepGlyphNames=True)
    fb.setupHead(unitsPerEm=UPM, created=FIXED_TIME, modified=FIXED_TIME, fontRevision=1.0)
    fb.setupMaxp()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fb.save(path)


def mdl2_font(path, family, codes_by_value, names):
    drawn = glyphs_mdl2.build()
    unknown = set(drawn) - set(names)
    assert not unknown, unknown
    glyphs = {"placeholder": glyphs_mdl2.placeholder()}
    cmap = {}
    for value, code in codes_by_value.items():
        name = names[value - 1]
        if name in drawn:
            glyphs[name] = drawn[name]
            cmap[code] = name
        else:
            cmap[code] = "placeholder"
    build_font(path, family, cmap, glyphs)


def fluent_font(path, family, table, drawn):
    glyphs = {"placeholder": glyphs_fluent.placeholder()}
    cmap = {}
    for value, code in table.items():
        if value in drawn:
            gname = "symbol%d" % value
            glyphs[gname] = drawn[value]
            cmap[code] = gname
        else:
            cmap[code] = "placeholder"
    build_font(path, family, cmap, glyphs)


# ---------------------------------------------------------------------------
# C++ output
# ---------------------------------------------------------------------------

def cpp_runs(name, runs):
    lines = ["inline constexpr CodeRun %s[] = {" % name]
    for first, n, code in runs:
        lines.append("    { %d, %d, 0x%X }," % (first, n, code))
    lines.append("};")
    return "\n".join(lines)


def write_codes_header(path):
    out = [
        "// Code tables of the base library's icon fonts.",
        "// Generated by tools/iconfonts/make_iconfonts.py together with the fonts; do not edit.",
        "//",
        "// This file is not part of the public API; it may change without notice.",
        "#ifndef ORVANE_ICONFONTCODES_P_H",
        "#define ORVANE_ICONFONTCODES_P_H",
        "",
        "namespace OrvaneIconFontCodes {",
        "",
        "// Values first .. first + count - 1 draw the codes code .. code + count - 1.",
        "struct CodeRun",
        "{",
        "    int first;",
        "    int count;",
        "    char32_t code;",
        "};",
        "",
        "struct SymbolCode",
        "{",
        "    int value;",
        "    char16_t code;",
        "};",
        "",
        "inline constexpr int mdl2SymbolCount = %d;" % MDL2_COUNT,
        cpp_runs("mdl2Replacement", MDL2_REPLACEMENT_RUNS),
        "",
        "// Codes in the system icon font, sorted by value.",
        "inline constexpr SymbolCode mdl2System[] = {",
    ]
    for v in sorted(MDL2_SYSTEM_CODES):
        out.append("    { %d, 0x%X }," % (v, MDL2_SYSTEM_CODES[v]))
    out += [
        "};",
        "",
        "inline constexpr int fluentResizableCount = %d;" % FLUENT_COUNTS["resizable"],
        cpp_runs("fluentResizable", FLUENT_RESIZABLE_RUNS),
        "",
        "inline constexpr int fluentFilledCount = %d;" % FLUENT_COUNTS["filled"],
        cpp_runs("fluentFilled", FLUENT_FILLED_RUNS),
        "",
        "inline constexpr int fluentRegularCount = %d;" % FLUENT_COUNTS["regular"],
        cpp_runs("fluentRegular", FLUENT_REGULAR_RUNS),
        "",
        "} // namespace OrvaneIconFontCodes",
        "",
        "#endif // ORVANE_ICONFONTCODES_P_H",
        "",
    ]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out))


BEGIN = "    // BEGIN GENERATED SYMBOLS (tools/iconfonts/make_iconfonts.py)"
END = "    // END GENERATED SYMBOLS"


def update_enum(path, names):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.index(BEGIN)
    end = text.index(END)
    body = [BEGIN, "    enum IconSymbol : int {", "        NullSymbol = 0,"]
    for i, name in enumerate(names):
        body.append("        %s = %d," % (name, i + 1))
    body[-1] = body[-1].rstrip(",")
    body.append("    };")
    text = text[:start] + "\n".join(body) + "\n" + text[end:]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    mdl2, res, fil, reg = check_tables()
    names = mdl2_names()
    fonts = os.path.join(ROOT, "base", "resources", "Fonts")
    mdl2_font(os.path.join(fonts, "micon.ttf"), "micon_nb", mdl2, names)
    fluent_font(os.path.join(fonts, "FluentSystemIcons-Resizable.ttf"),
                "FluentSystemIcons-Resizable", res, glyphs_fluent.build_resizable())
    fluent_font(os.path.join(fonts, "FluentSystemIcons-Filled.ttf"),
                "FluentSystemIcons-Filled", fil, glyphs_fluent.build_filled())
    fluent_font(os.path.join(fonts, "FluentSystemIcons-Regular.ttf"),
                "FluentSystemIcons-Regular", reg, glyphs_fluent.build_regular())
    # The stand-in carries the system family name and codes, so that tests can
    # take the branch that an installed system icon font selects.
    mdl2_font(os.path.join(ROOT, "base", "tests", "iconfonts", "data", "systemicons-standin.ttf"),
              "Segoe MDL2 Assets", MDL2_SYSTEM_CODES, names)
    write_codes_header(os.path.join(ROOT, "base", "widgets", "iconfontcodes_p.h"))
    header = os.path.join(ROOT, "base", "widgets", "segoemdl2font.h")
    if os.path.exists(header):
        update_enum(header, names)


if __name__ == "__main__":
    main()
