#!/usr/bin/env python3
"""Writes the Office styles' resources:

  styles/resources/Office2013/styleconfig.xml   STYLE 1.0 configuration
  styles/resources/Office2016/styleconfig.xml   STYLE 1.0 configuration
  styles/resources/Base/<stem>-<S>x<S>.png      one-colour title-bar glyphs

Usage: python3 tools/officeres/make_officeres.py [repository root]

The glyphs are drawn pixel by pixel: every pixel is opaque black or fully
transparent, because the style engine recolours exactly the opaque black
pixels. The configurations are written from the tables below; colours that a
table does not give are derived from the theme's palette. Running the script
again on an unchanged tree changes no file.
"""
import os
import struct
import sys
import zlib

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "styles", "resources")

SIZES = (9, 11, 13, 18)

# ---------------------------------------------------------------- glyphs


def png(width, height, pixels):
    """pixels: rows of booleans (True = opaque black)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for on in row:
            raw += b"\x00\x00\x00\xff" if on else b"\x00\x00\x00\x00"

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def blank(size):
    return [[False] * size for _ in range(size)]


def box(grid, x, y, w, h):
    for j in range(y, y + h):
        for i in range(x, x + w):
            if 0 <= j < len(grid) and 0 <= i < len(grid[0]):
                grid[j][i] = True


def frame(grid, x, y, w, h, t=1):
    box(grid, x, y, w, t)
    box(grid, x, y + h - t, w, t)
    box(grid, x, y, t, h)
    box(grid, x + w - t, y, t, h)


def minimize_glyph(size):
    g = blank(size)
    t = 2 if size >= 18 else 1
    box(g, 1, size // 2 + (size // 6), size - 2, t)
    return g


def restore_glyph(size):
    """Two overlapping windows: the back one shows only its top and right edges."""
    g = blank(size)
    t = 2 if size >= 18 else 1
    off = max(2, size // 4)
    w = size - off - 1
    # back window
    box(g, off + 1, 1, w, t)
    box(g, off + w + 1 - t, 1, t, w)
    # front window
    frame(g, 1, off + 1, w, w, t)
    return g


GLYPHS = {
    "titlebar_minimize": minimize_glyph,
    "titlebar_restore": restore_glyph,
}


def write_glyphs():
    folder = os.path.join(OUT, "Base")
    os.makedirs(folder, exist_ok=True)
    for stem, draw in GLYPHS.items():
        for s in SIZES:
            data = png(s, s, draw(s))
            write(os.path.join(folder, "%s-%dx%d.png" % (stem, s, s)), data)


# --------------------------------------------------------- configurations

ROLES = ("WindowText", "Button", "Light", "Midlight", "Dark", "Mid", "Text", "BrightText", "ButtonText", "Base",
         "Window", "Shadow", "Highlight", "HighlightedText", "Link", "LinkVisited", "AlternateBase",
         "ToolTipBase", "ToolTipText", "PlaceholderText")
TEXT_ROLES = ("WindowText", "ButtonText", "Text")


def palette(**roles):
    """An Active colour table filled out with the White look's colours."""
    table = {
        "WindowText": "#3B3B3B", "ButtonText": "#3B3B3B", "Text": "#3B3B3B",
        "Button": "#FFFFFF", "Window": "#FFFFFF", "Base": "#FFFFFF", "AlternateBase": "#FFFFFF",
        "ToolTipBase": "#FFFFFF", "BrightText": "#FFFFFF", "Highlight": "#FFFFFF",
        "ToolTipText": "#666666", "Light": "#D6D6D6", "Shadow": "#D6D6D6",
        "Midlight": "#A2A2A2", "Dark": "#A2A2A2", "Mid": "#A2A2A2", "HighlightedText": "#3B3B3B",
        "Link": "#2B579A", "LinkVisited": "#7E3878", "PlaceholderText": "#A2A2A2",
    }
    for key, value in roles.items():
        if key == "text":
            for role in TEXT_ROLES:
                table[role] = value
        else:
            table[key] = value
    return table


def groups(active, disabled_text="#A2A2A2", inactive=None):
    inactive = dict(active, **(inactive or {}))
    disabled = dict(active)
    for role in TEXT_ROLES + ("HighlightedText", "PlaceholderText"):
        disabled[role] = disabled_text
    return {"Active": active, "Inactive": inactive, "Disabled": disabled}


def palette_xml(theme_tables, indent):
    """theme_tables: list of (theme list text, {group: {role: colour}})."""
    out = []
    pad = " " * indent
    for themes, table in theme_tables:
        out.append('%s<palette theme="%s">' % (pad, themes))
        for group in ("Active", "Inactive", "Disabled"):
            roles = table.get(group)
            if not roles:
                continue
            out.append('%s    <colors colorGroup="%s">' % (pad, group))
            for role in ROLES:
                if role in roles:
                    out.append('%s        <color colorRole="%s">%s</color>' % (pad, role, roles[role]))
            out.append("%s    </colors>" % pad)
        out.append("%s</palette>" % pad)
    return out


def rows(**roles):
    """Colour rows of a widget palette: the same colours in Active and Inactive."""
    return {"Active": dict(roles), "Inactive": dict(roles)}


PIXMAPS = (
    ("Image_Close", "titlebar_close"),
    ("Image_Restore", "titlebar_restore"),
    ("Image_Minimize", "titlebar_minimize"),
    ("Image_ArowDownMenu", "indicator_arrowdown"),
    ("Image_ArowUpMenu", "indicator_arrowup"),
    ("Image_GroupOption", "group_option"),
    ("Image_RibbonButtonPopupMenu", "qaccess_button"),
    ("Image_ShadedArrowDown", "indicator_shadedarrowdown"),
    ("Image_ShadedArrowUp", "indicator_shadedarrowup"),
    ("Image_MenuCheckMark", "indicator_menucheckmark"),
)


def document(spec):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<!DOCTYPE STYLE>",
           "<!-- %s -->" % spec["comment"], '<STYLE version="1.0">', "    <global>"]
    out += palette_xml(spec["palettes"], 8)
    out.append("        <standardPixmap>")
    for theme, states in spec["colorStates"]:
        for state, colour in states:
            out.append('            <colorState theme="%s" state="%s">%s</colorState>' % (theme, state, colour))
    for ident, stem in spec["pixmaps"]:
        for s in SIZES:
            out.append('            <pixmap id="%s" size="%d">%s-%dx%d.png</pixmap>' % (ident, s, stem, s, s))
    out.append("        </standardPixmap>")
    out.append("        <pixelMetric>")
    for name, value in spec["metrics"]:
        out.append('            <metric number="%s">%d</metric>' % (name, value))
    out.append("        </pixelMetric>")
    out.append("        <styleHint>")
    for name, value in spec["hints"]:
        out.append('            <hint number="%s">%d</hint>' % (name, value))
    out.append("        </styleHint>")
    out.append("    </global>")
    for widget in spec["widgets"]:
        attrs = ' className="%s"' % widget["className"]
        for key in ("hover", "autoFillBackground"):
            if key in widget:
                attrs += ' %s="%s"' % (key, widget[key])
        body = []
        body += palette_xml(widget.get("palettes", []), 8)
        for sub_id, tables in widget.get("subControls", []):
            body.append('        <subControl id="%s">' % sub_id)
            body += palette_xml(tables, 12)
            body.append("        </subControl>")
        if widget.get("metrics"):
            body.append("        <pixelMetric>")
            for metric in widget["metrics"]:
                name, value = metric[0], metric[1]
                extra = ' scalableDpi="false"' if len(metric) > 2 and not metric[2] else ""
                body.append('            <metric number="%s"%s>%d</metric>' % (name, extra, value))
            body.append("        </pixelMetric>")
        if widget.get("hints"):
            body.append("        <styleHint>")
            for name, value in widget["hints"]:
                body.append('            <hint number="%s">%d</hint>' % (name, value))
            body.append("        </styleHint>")
        if body:
            out.append("    <widget%s>" % attrs)
            out += body
            out.append("    </widget>")
        else:
            out.append("    <widget%s/>" % attrs)
    out.append("</STYLE>")
    return "\n".join(out) + "\n"


GLOBAL_METRICS = [("SplitterWidth", 4), ("MenuButtonIndicator", 14), ("LargeIconSize", 32),
                  ("ButtonIconSize", 16), ("SmallIconSize", 16), ("ScrollBarExtent", 14),
                  ("ToggleSwitchThumbSize", 2)]
GLOBAL_HINTS = [("UnderlineShortcut", 0), ("RibbonStyledFrame", 1), ("ComboBox_ListMouseTracking", 1)]

TITLE_BUTTONS = ("TitleBarMaxButton", "TitleBarMinButton", "TitleBarNormalButton", "TitleBarShadeButton")


def office2013():
    themes = ("White", "Gray", "Dark")
    white = palette()
    gray = palette(text="#1E1E1E", HighlightedText="#1E1E1E", Window="#F1F1F1", Button="#FAFAFA",
                   Shadow="#E6E6E6", Light="#D4D4D4", Midlight="#ABABAB", Dark="#ABABAB", Mid="#ABABAB")
    dark = palette(text="#1E1E1E", HighlightedText="#1E1E1E", Window="#E5E5E5", Button="#E5E5E5",
                   Midlight="#ABABAB", Dark="#ABABAB", Mid="#ABABAB", Shadow="#C5C5C5", Light="#C5C5C5",
                   AlternateBase="#F3F3F3")
    act = {"White": white, "Gray": gray, "Dark": dark}

    def per_theme(make):
        return [(t, make(t, act[t])) for t in themes]

    def all_themes(table):
        return [(",".join(themes), table)]

    widgets = [
        {"className": "QMainWindow",
         "palettes": per_theme(lambda t, p: rows(Window=p["Window"])),
         # The title bar reads its buttons' glyph and hover colours here.
         "subControls": [("TitleBarCloseButton", per_theme(lambda t, p: rows(
             WindowText=p["Text"], HighlightedText="#FFFFFF", Highlight="#E81123")))]
         + [(b, per_theme(lambda t, p: rows(WindowText=p["Text"], HighlightedText=p["Text"],
                                            Highlight=p["Shadow"]))) for b in TITLE_BUTTONS]},
        {"className": "QMenuBar", "palettes": per_theme(lambda t, p: rows(Window=p["Window"], Button=p["Window"]))},
        {"className": "OfficePopupMenu", "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF", Button="#FFFFFF"))},
        {"className": "RibbonSystemButton",
         "palettes": [("Dark", rows(Button="#333333", ButtonText="#FFFFFF"))]},
        {"className": "RibbonBar",
         "palettes": per_theme(lambda t, p: rows(Window=p["Window"], Button=p["Button"], Base="#FFFFFF",
                                                 Midlight=p["Midlight"]))},
        {"className": "RibbonGroup", "palettes": per_theme(lambda t, p: rows(Midlight=p["Light"], Mid=p["Shadow"]))},
        {"className": "RibbonBackstageViewMenu", "palettes": all_themes(rows(WindowText="#FFFFFF", ButtonText="#FFFFFF"))},
        {"className": "RibbonBackstageView", "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF", Base="#FFFFFF"))},
        {"className": "StatusSeparator", "palettes": all_themes(rows(Dark="#A2A2A2"))},
        {"className": "RibbonStatusBar",
         "palettes": [("White", rows(WindowText="#FFFFFF")), ("Gray", rows(WindowText="#F1F1F1")),
                      ("Dark", rows(WindowText="#FFFFFF", Window="#333333"))]},
        {"className": "RibbonSystemPopupBar", "palettes": per_theme(lambda t, p: rows(Window=p["Window"]))},
        {"className": "RibbonKeyTip", "palettes": all_themes(rows(Light="#525252", Midlight="#525252", ToolTipText="#FFFFFF"))},
        {"className": "DockTitleBar", "palettes": per_theme(lambda t, p: rows(Window=p["Shadow"], WindowText=p["Text"])),
         "metrics": [("DockWidgetTitleBarButtonMargin", 4), ("DockWidgetTitleMargin", 1)]},
        {"className": "AbstractTabBar", "metrics": [("TabBarTabHSpace", 24)]},
        {"className": "QTabBar", "palettes": per_theme(lambda t, p: rows(Window=p["Window"])),
         "metrics": [("TabBarTabHSpace", 24)]},
        {"className": "QMdiSubWindow", "metrics": [("MdiSubWindowFrameWidth", 3, False)]},
        {"className": "QToolButton", "metrics": [("ButtonShiftHorizontal", 0), ("ButtonShiftVertical", 0)]},
        {"className": "QMenu", "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF", Light=p["Light"])),
         "metrics": [("MenuPanelWidth", 0)], "hints": [("Menu_MouseTracking", 1), ("Menu_SupportsSections", 1)]},
        {"className": "QDockWidget", "metrics": [("DockWidgetTitleBarButtonMargin", 6), ("DockWidgetTitleMargin", 6)]},
        {"className": "QTreeWidget", "hover": "true"},
        {"className": "QTreeView", "hover": "true"},
        {"className": "QSlider", "metrics": [("SliderTickmarkOffset", 4), ("SliderThickness", 10), ("SliderLength", 10)]},
        {"className": "RibbonSliderSlider",
         "metrics": [("SliderTickmarkOffset", 4), ("SliderThickness", 10), ("SliderLength", 7)]},
        {"className": "QLineEdit", "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF"))},
        {"className": "QAbstractSpinBox", "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF"))},
        {"className": "QComboBox", "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF"))},
        {"className": "QMdiArea", "autoFillBackground": "true"},
        {"className": "QCheckBox", "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF"))},
        {"className": "QRadioButton", "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF"))},
        {"className": "QPushButton", "palettes": per_theme(lambda t, p: rows(Button=p["Button"]))},
        {"className": "RibbonGallery", "hover": "true",
         "palettes": per_theme(lambda t, p: rows(Window="#FFFFFF", Midlight=p["Light"]))},
        {"className": "ToggleSwitch", "palettes": per_theme(lambda t, p: rows(Button=p["Button"]))},
    ]
    assert len(widgets) == 32
    return {
        "comment": "Office 2013 look: three themes, one accent colour.",
        "palettes": [(t, groups(act[t])) for t in themes],
        "colorStates": [("White", (("Black", "#5F5F5F"), ("Gray", "#878787"), ("White", "#FFFFFF"))),
                        ("Gray", (("Black", "#777777"), ("Gray", "#C0C0C0"), ("White", "#FFFFFF"))),
                        ("Dark", (("Black", "#777777"), ("Gray", "#C0C0C0"), ("White", "#FFFFFF")))],
        "pixmaps": PIXMAPS,
        "metrics": GLOBAL_METRICS,
        "hints": GLOBAL_HINTS,
        "widgets": widgets,
    }


def office2016():
    themes = ("Colorful", "White", "DarkGray", "Black")
    colorful = palette(text="#464646", HighlightedText="#464646", Window="#F1F1F1", Button="#F1F1F1",
                       Highlight="#E0E0E0", Shadow="#CDCDCD", Light="#D4D4D4", Midlight="#C6C6C6",
                       Dark="#ABABAB", Mid="#ABABAB")
    white = palette()
    darkgray = palette(text="#262626", HighlightedText="#262626", Window="#F0F0F0", Button="#999999",
                       Base="#D4D4D4", Dark="#444444", Mid="#444444", Midlight="#6A6A6A", BrightText="#FFFFFF",
                       Shadow="#B2B2B2", Light="#C6C6C6", Highlight="#C6C6C6", AlternateBase="#DADADA")
    black = palette(text="#E9E9E9", HighlightedText="#E9E9E9", Window="#363636", Button="#363636",
                    Shadow="#363636", Base="#303030", Highlight="#575757", Midlight="#626262", Light="#6A6A6A",
                    Dark="#252525", Mid="#4A4A4A", AlternateBase="#3A3A3A", ToolTipBase="#444444",
                    ToolTipText="#E9E9E9", BrightText="#FFFFFF", PlaceholderText="#868686")
    act = {"Colorful": colorful, "White": white, "DarkGray": darkgray, "Black": black}
    disabled_text = {"Colorful": "#A2A2A2", "White": "#A2A2A2", "DarkGray": "#6A6A6A", "Black": "#868686"}

    def per_theme(make):
        return [(t, make(t, act[t])) for t in themes]

    def all_themes(table):
        return [(",".join(themes), table)]

    title_hover = {"Colorful": "#3164B1", "White": "#D6D6D6", "DarkGray": "#646464", "Black": "#575757"}
    glyph = {"Colorful": "#FFFFFF", "White": "#777777", "DarkGray": "#FFFFFF", "Black": "#FFFFFF"}
    main_window = {"Colorful": "#F1F1F1", "White": "#FFFFFF", "DarkGray": "#ABABAB", "Black": "#0A0A0A"}

    widgets = [
        {"className": "QMainWindow",
         "palettes": per_theme(lambda t, p: rows(Window=main_window[t])),
         "subControls": [("BackstageTitleBar", [("Colorful,White,DarkGray", rows(Window="#FFFFFF")),
                                                ("Black", rows(Window="#252525"))]),
                         ("TitleBarCloseButton", per_theme(lambda t, p: rows(
                             Highlight="#FF0000", HighlightedText="#FFFFFF", WindowText=glyph[t],
                             BrightText="#777777" if t == "Colorful" else glyph[t])))]
         + [(b, per_theme(lambda t, p: rows(WindowText=glyph[t], HighlightedText=glyph[t], Highlight=title_hover[t],
                                            BrightText="#777777" if t in ("Colorful", "DarkGray") else glyph[t])))
            for b in TITLE_BUTTONS]},
        {"className": "QMenuBar", "palettes": per_theme(lambda t, p: rows(Window=p["Window"], Button=p["Window"]))},
        {"className": "Orvane::OfficePopupMenu", "palettes": per_theme(lambda t, p: rows(Window=p["Base"], Button=p["Base"]))},
        {"className": "Orvane::RibbonSystemButton",
         "palettes": [("Colorful", rows(ButtonText="#FFFFFF")),
                      ("DarkGray", rows(Button="#444444", ButtonText="#FFFFFF")),
                      ("Black", rows(Button="#252525", ButtonText="#FFFFFF"))]},
        {"className": "Orvane::RibbonBar",
         "palettes": [("Colorful", rows(Window="#F1F1F1", Button="#F1F1F1", Base="#FFFFFF", Midlight="#D4D4D4")),
                      ("White", rows(Window="#FFFFFF", Button="#FFFFFF", Base="#FFFFFF", Midlight="#D4D4D4")),
                      ("DarkGray", rows(Window="#B2B2B2", Button="#B2B2B2", Base="#D4D4D4", Midlight="#6A6A6A",
                                        Dark="#444444")),
                      ("Black", rows(Window="#0A0A0A", Base="#0A0A0A", Button="#363636", Dark="#252525",
                                     Midlight="#626262"))]},
        {"className": "Orvane::RibbonTabBar",
         "palettes": [("Colorful", rows(WindowText="#FFFFFF", Highlight="#3164B1")),
                      ("DarkGray", rows(WindowText="#FFFFFF", Text="#262626")),
                      ("Black", rows(WindowText="#E9E9E9"))],
         "subControls": [("RibbonButton", [("Colorful", rows(ButtonText="#FFFFFF", HighlightedText="#BAD5FF")),
                                           ("DarkGray,Black", rows(ButtonText="#FFFFFF", HighlightedText="#FFFFFF"))])]},
        {"className": "Orvane::RibbonGroup", "palettes": per_theme(lambda t, p: rows(Midlight=p["Light"], Mid=p["Shadow"]))},
        {"className": "Orvane::RibbonBackstageViewMenu", "palettes": all_themes(rows(WindowText="#FFFFFF", ButtonText="#FFFFFF"))},
        {"className": "Orvane::RibbonBackstageView", "palettes": per_theme(lambda t, p: rows(Window=p["Base"], Base=p["Base"]))},
        {"className": "Orvane::RibbonBackstagePage", "palettes": per_theme(lambda t, p: rows(Base=p["Base"]))},
        {"className": "Orvane::RibbonBackstageButton", "palettes": per_theme(lambda t, p: rows(Button=p["Base"]))},
        {"className": "Orvane::RibbonPageSystemRecentFileList", "palettes": per_theme(lambda t, p: rows(Window=p["Base"]))},
        {"className": "Orvane::RibbonPageSystemPopup", "palettes": per_theme(lambda t, p: rows(Window=p["Base"]))},
        {"className": "Orvane::StatusSeparator", "palettes": all_themes(rows(Dark="#A2A2A2"))},
        {"className": "Orvane::StatusButton", "palettes": per_theme(lambda t, p: rows(Button=p["Window"]))},
        {"className": "Orvane::RibbonStatusBar",
         "palettes": [("Colorful,White", rows(WindowText="#FFFFFF")), ("DarkGray", rows(WindowText="#262626")),
                      ("Black", rows(WindowText="#E9E9E9", Window="#363636"))]},
        {"className": "Orvane::RibbonKeyTip",
         "palettes": [("Colorful,White", rows(Light="#525252", Midlight="#525252", ToolTipText="#FFFFFF")),
                      ("DarkGray,Black", rows(Light="#FFD633", Midlight="#FFD633", ToolTipText="#000000"))]},
        {"className": "Orvane::DockTitleBar",
         "palettes": per_theme(lambda t, p: rows(Window=p["Shadow"], WindowText=p["Text"])),
         "metrics": [("DockWidgetTitleBarButtonMargin", 4), ("DockWidgetTitleMargin", 1)]},
        {"className": "Orvane::AbstractTabBar", "metrics": [("TabBarTabHSpace", 24)]},
        {"className": "QTabBar", "palettes": per_theme(lambda t, p: rows(Window=p["Window"])),
         "metrics": [("TabBarTabHSpace", 24)]},
        {"className": "QMdiSubWindow", "metrics": [("MdiSubWindowFrameWidth", 3, False)]},
        {"className": "QToolButton", "metrics": [("ButtonShiftHorizontal", 0), ("ButtonShiftVertical", 0)]},
        {"className": "QToolBar", "palettes": per_theme(lambda t, p: rows(Window=p["Window"], Button=p["Window"]))},
        {"className": "QMenu", "palettes": per_theme(lambda t, p: rows(Window=p["Base"], Light=p["Light"])),
         "metrics": [("MenuPanelWidth", 0)], "hints": [("Menu_MouseTracking", 1), ("Menu_SupportsSections", 1)]},
        {"className": "QDockWidget", "metrics": [("DockWidgetTitleBarButtonMargin", 6), ("DockWidgetTitleMargin", 6)]},
        {"className": "QDockWidgetTitleButton",
         "palettes": [("Colorful,White,DarkGray", rows(Highlight="#E0E0E0")),
                      ("Black", {"Active": {"Highlight": "#FF0000"}, "Inactive": {"Highlight": "#6B6B6B"}})],
         "metrics": [("DockWidgetTitleBarButtonMargin", 5)]},
        {"className": "QTreeWidget", "hover": "true"},
        {"className": "QTreeView", "hover": "true"},
        {"className": "QTableWidget", "hover": "true"},
        {"className": "QTableView", "hover": "true"},
        {"className": "QListWidget", "hover": "true"},
        {"className": "QListView", "hover": "true"},
        {"className": "QSlider", "metrics": [("SliderTickmarkOffset", 4), ("SliderThickness", 10), ("SliderLength", 10)]},
        {"className": "Orvane::RibbonSliderSlider",
         "metrics": [("SliderTickmarkOffset", 4), ("SliderThickness", 10), ("SliderLength", 7)]},
        {"className": "QLineEdit", "palettes": per_theme(lambda t, p: rows(Window=p["Base"]))},
        {"className": "QAbstractSpinBox", "palettes": per_theme(lambda t, p: rows(Window=p["Base"]))},
        {"className": "QComboBox", "palettes": per_theme(lambda t, p: rows(Window=p["Base"]))},
        {"className": "QMdiArea", "autoFillBackground": "true"},
        {"className": "QCheckBox", "palettes": per_theme(lambda t, p: rows(Window=p["Base"]))},
        {"className": "QRadioButton", "palettes": per_theme(lambda t, p: rows(Window=p["Base"]))},
        {"className": "QPushButton", "palettes": per_theme(lambda t, p: rows(Button=p["Button"]))},
        {"className": "QDialog", "palettes": per_theme(lambda t, p: rows(Window=p["Window"]))},
        {"className": "Orvane::RibbonGallery", "hover": "true",
         "palettes": per_theme(lambda t, p: rows(Window=p["Base"], Midlight=p["Light"]))},
        {"className": "Orvane::ToggleSwitch", "palettes": per_theme(lambda t, p: rows(Button=p["Button"]))},
    ]
    assert len(widgets) == 44
    return {
        "comment": "Office 2016 look: four themes, one accent colour.",
        "palettes": [(t, groups(act[t], disabled_text[t])) for t in themes],
        "colorStates": [("Colorful", (("Black", "#777777"), ("Gray", "#878787"), ("White", "#FFFFFF"))),
                        ("White", (("Black", "#777777"), ("Gray", "#878787"), ("White", "#FFFFFF"))),
                        ("DarkGray", (("White", "#FFFFFF"), ("Black", "#484848"), ("Gray", "#868686"))),
                        ("Black", (("Black", "#FFFFFF"), ("Gray", "#868686"), ("White", "#FFFFFF")))],
        "pixmaps": PIXMAPS + (("Image_Normal", "titlebar_normal"),),
        "metrics": GLOBAL_METRICS + [("MenuBarVMargin", 2), ("MenuBarHMargin", 2)],
        "hints": GLOBAL_HINTS,
        "widgets": widgets,
    }


def write(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main():
    write_glyphs()
    for folder, spec in (("Office2013", office2013()), ("Office2016", office2016())):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
        write(os.path.join(OUT, folder, "styleconfig.xml"), document(spec))


if __name__ == "__main__":
    main()
