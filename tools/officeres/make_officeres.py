#!/usr/bin/env python3
"""Writes the Office styles' resources:

  styles/resources/Office2013/styleconfig.xml   STYLE 1.0 configuration
  styles/resources/Office2016/styleconfig.xml   STYLE 1.0 configuration
  styles/resources/VisualStudio2019/styleconfig.xml   STYLE 1.0 configuration
  styles/resources/AdobePhotoshop/styleconfig.xml   STYLE 1.0 configuration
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


# ------------------------------------------------ Visual Studio 2019 look

VS_THEMES = ("Blue", "Light", "Dark")
VS_ROLES = ("Window", "WindowText", "Button", "ButtonText", "Base", "AlternateBase", "Text", "BrightText",
            "Light", "Midlight", "Dark", "Mid", "Shadow", "Highlight", "HighlightedText")
VS_ACTIVE = {
    "Blue": ("#5D6B99", "#292929", "#CCD5F0", "#292929", "#F7F9FE", "#F4F4F4", "#292929", "#FFFFFF",
             "#C0CAE9", "#D7E4FF", "#5D6B99", "#BCC7DD", "#CCD5F0", "#B4C8FF", "#000000"),
    "Light": ("#EEEEF2", "#292929", "#EEEEF2", "#292929", "#FFFFFF", "#F4F4F4", "#292929", "#FFFFFF",
              "#F5F5F5", "#CCCEDB", "#CCCEDB", "#CCCEDB", "#FFFFFF", "#C9DEF5", "#1E1E1E"),
    "Dark": ("#2D2D30", "#F1F1F1", "#2D2D30", "#F1F1F1", "#252526", "#3F3F46", "#F1F1F1", "#F1F1F1",
             "#3F3F46", "#434346", "#3F3F46", "#3F3F46", "#3F3F46", "#343434", "#F1F1F1"),
}
VS_STATES = (
    ("Black", ("#1E1E1E", "#717171", "#F1F1F1")), ("Gray", ("#A4ADBA", "#CCCEDB", "#434346")),
    ("LtGray", ("#A0ACD2", "#1E1E1E", "#F1F1F1")), ("White", ("#FFFFFF", "#717171", "#F1F1F1")),
    ("DkGray", ("#A1772E", "#D0E6F5", "#F1F1F1")), ("Black2", ("#825D07", "#FFFFFF", "#FFFFFF")),
    ("Color0", ("#B5B5B5", "#868999", "#868999")), ("Color1", ("#4971B9", "#1C97EA", "#1C97EA")),
    ("Color2", ("#1E4F97", "#007ACC", "#007ACC")), ("Color3", ("#868999", "#868999", "#868999")),
)
VS_PIXMAPS = (
    ("Image_Close", "titlebar_close"), ("Image_Restore", "titlebar_restore"),
    ("Image_Minimize", "titlebar_minimize"), ("Image_Pin", "titlebar_pin"), ("Image_Pinned", "titlebar_pinned"),
    ("Image_ArowDownMenu", "indicator_arrowdown"), ("Image_ArowUpMenu", "indicator_arrowup"),
    ("Image_GroupOption", "group_option"), ("Image_RibbonButtonPopupMenu", "qaccess_button"),
    ("Image_ShadedArrowDown", "indicator_shadedarrowdown"), ("Image_ShadedArrowUp", "indicator_shadedarrowup"),
    ("Image_ShadedArrowRight", "indicator_shadedarrowright"), ("Image_ShadedArrowLeft", "indicator_shadedarrowleft"),
    ("Image_MenuCheckMark", "indicator_menucheckmark"),
)


def vs_groups(theme):
    active = dict(zip(VS_ROLES, VS_ACTIVE[theme]))
    inactive = dict(active)
    if theme == "Dark":
        active["PlaceholderText"] = "#A9A9B9"
    disabled = dict(inactive)
    light = theme != "Dark"
    disabled.update(Window="#F0F0F0" if light else "#2D2D30", Button="#F0F0F0" if light else "#2D2D30",
                    Base={"Blue": "#E8ECF7", "Light": "#EEEEF2", "Dark": "#2D2D30"}[theme],
                    WindowText="#A8A8A8", ButtonText="#A8A8A8", Text="#A8A8A8")
    return {"Active": active, "Inactive": inactive, "Disabled": disabled}


def per(values, make):
    """One palette per theme: make(value) for each theme's value of the tuple."""
    return [(t, make(v)) for t, v in zip(VS_THEMES, values) if v is not None]


def split(active, inactive):
    return {"Active": dict(active), "Inactive": dict(active, **inactive)}


def vs2019():
    blue_light = "Blue,Light"
    title_buttons = [("TitleBarCloseButton", [(blue_light, rows(WindowText="#4C5787", Highlight="#F8F9FF",
                                                                HighlightedText="#4C5787"))])]
    title_buttons += [(b, [("Blue", rows(WindowText="#4C5787", Highlight="#F8F9FF", HighlightedText="#4C5787"))])
                      for b in TITLE_BUTTONS]
    main_frame = [("Blue", rows(Dark="#203D77")),
                  ("Light", split({"Dark": "#9B9FB9"}, {"Dark": "#CCCEDB"})),
                  ("Dark", split({"Dark": "#0079CB"}, {"Dark": "#424245"}))]
    mdi_close = [("Blue", rows(WindowText="#CED4DD", Highlight="#F8F9FF", HighlightedText="#000000")),
                 ("Light", rows(WindowText="#1E1E1E", Highlight="#F8F9FF", HighlightedText="#000000")),
                 ("Dark", rows(WindowText="#F1F1F1", Highlight="#FF0000", HighlightedText="#F1F1F1"))]
    mdi_buttons = [(b, mdi_close[:2]) for b in ("TitleBarMaxButton", "TitleBarMinButton", "TitleBarNormalButton")]
    blue_mdi = rows(Text="#FFFFFF", Button="#40568D", Dark="#E5C365", Light="#FFE8A6", Highlight="#FFFCF4")
    blue_mdi["Disabled"] = {"Text": "#A8A8A8"}
    light_mdi = rows(Text="#1E1E1E", Button="#EEEEF2", Dark="#FCFCFD", Light="#007ACC", Highlight="#FCFCFD")
    light_mdi["Disabled"] = {"Text": "#A8A8A8"}
    dark_mdi = rows(Text="#999999", Button="#2D2D30", Dark="#3F3F41", Light="#007ACC", Highlight="#3F3F41")
    dark_mdi["Disabled"] = {"Text": "#6D6D6D"}
    mdi_frame = [("Blue", split({"Dark": "#1F3C77"}, {"Dark": "#515152"})),
                 ("Light", split({"Dark": "#9B9FB9"}, {"Dark": "#CCCEDB"})),
                 ("Dark", split({"Dark": "#0079CB"}, {"Dark": "#424245"}))]
    dock_title = [("Blue", split({"WindowText": "#FFFFFF", "Window": "#F5CC84"},
                                 {"WindowText": "#000000", "Window": "#40568D"})),
                  ("Light", rows(WindowText="#444444", Window="#EEEEF2")),
                  ("Dark", rows(WindowText="#D0D0D0", Window="#2D2D30"))]
    bar_frame = [(t, rows(Mid=m, Dark=d, Light=l)) for t, m, d, l in
                 (("Blue", "#E5C365", "#FCD89F", "#FDE2B4"), ("Light", "#007ACC", "#007ACC", "#C9DEF5"),
                  ("Dark", "#434346", "#007ACC", "#1F1F20"))]
    hover_views = [{"className": c, "hover": "true"} for c in
                   ("QTreeWidget", "QTreeView", "QTableWidget", "QTableView", "QListWidget", "QListView")]
    widgets = [
        {"className": "QMainWindow", "hover": "true",
         "subControls": [("MainFrameWindow", main_frame)] + title_buttons,
         "metrics": [("MdiSubWindowFrameWidth", 1)]},
        {"className": "Orvane::DockMainWindow", "hover": "true", "subControls": [("MainFrameWindow", main_frame)]},
        {"className": "QMdiSubWindow", "hover": "true",
         "subControls": [("TitleBarCloseButton", mdi_close)] + mdi_buttons
         + [("MdiTitleBar", [("Blue", blue_mdi), ("Light", light_mdi), ("Dark", dark_mdi)]),
            ("MdiFrameWindow", mdi_frame)],
         "metrics": [("MdiSubWindowFrameWidth", 3, False)]},
        {"className": "Orvane::DockWindow", "hover": "false", "subControls": [("DockFrameWindow", main_frame)]},
        {"className": "QMenuBar", "hover": "true", "autoFillBackground": "true",
         "palettes": [("Blue", rows(Window="#D6DBE9", Button="#D6DBE9", Highlight="#E5EBFF", Dark="#B0C1E2")),
                      ("Light", rows(Window="#EEEEF2", Button="#EEEEF2", Highlight="#FEFEFE", Dark="#CCCEDB")),
                      ("Dark", rows(Window="#2D2D30", Button="#2D2D30", Highlight="#3E3E40", Dark="#3F3F46"))],
         "metrics": [("MenuBarHMargin", 0), ("MenuBarPanelWidth", 0), ("MenuBarItemSpacing", 5)],
         "hints": [("MenuBar_MouseTracking", 1)]},
        {"className": "QMenu", "hover": "true", "autoFillBackground": "true",
         "palettes": [("Blue", rows(Window="#E5EBFF", Highlight="#B1C5FF", Light="#94A6CA", Dark="#C0CAE9")),
                      ("Light", rows(Window="#F6F6F6", Highlight="#C9DEF5", Light="#CCCEDB", Dark="#E0E3E6")),
                      ("Dark", rows(Window="#1B1B1C", Highlight="#333334", Light="#333337", Dark="#333337"))],
         "metrics": [("MenuPanelWidth", 2)], "hints": [("Menu_MouseTracking", 1), ("Menu_SupportsSections", 1)]},
        {"className": "Orvane::RibbonSystemButton", "hover": "true",
         "palettes": per(("#40568D", "#007ACC", "#007ACC"), lambda v: rows(Button=v, ButtonText="#FFFFFF"))},
        {"className": "Orvane::RibbonBar", "hover": "true",
         "palettes": per(VS_ACTIVE.values(), lambda a: rows(Window=a[0], Button=a[2]))},
        {"className": "Orvane::RibbonGroup", "hover": "true",
         "palettes": per(VS_ACTIVE.values(), lambda a: rows(Midlight=a[9], Mid=a[11]))},
        {"className": "Orvane::RibbonTabBar", "hover": "true",
         "palettes": [("Blue", rows(WindowText="#FFFFFF", Highlight="#1E4F97")),
                      ("Light", rows(WindowText="#1E1E1E", Highlight="#007ACC")),
                      ("Dark", rows(WindowText="#F1F1F1", Highlight="#1C97EA"))]},
        {"className": "Orvane::DockToolBar", "hover": "true"},
        {"className": "QToolBar", "hover": "true",
         "palettes": per(VS_ACTIVE.values(), lambda a: rows(Window=a[0], Button=a[2]))},
        {"className": "Orvane::DockWidgetPhantomWidget", "hover": "false"},
        {"className": "Orvane::DockGuideDiamond", "hover": "false",
         "palettes": [("Blue", split({"Button": "#DEE2E9", "Midlight": "#8A919C", "Shadow": "#F7C671"},
                                     {"Button": "#E8EBF0", "Midlight": "#ADB2BA", "Shadow": "#F9D79C"})),
                      ("Light", split({"Light": "#FFFFFF", "Midlight": "#FFFFFF", "Shadow": "#007ACC"},
                                      {"Light": "#FAFAFA", "Midlight": "#FAFAFA"})),
                      ("Dark", split({"Light": "#252526", "Midlight": "#252526", "Shadow": "#007ACC"},
                                     {"Light": "#232425", "Midlight": "#232425"}))]},
        {"className": "Orvane::DockBarSite", "hover": "false",
         "palettes": per(VS_ACTIVE.values(), lambda a: rows(Window=a[0]))},
        {"className": "Orvane::DockTitleBar", "hover": "false",
         "palettes": [("Blue", split({"Window": "#F5CC84", "WindowText": "#000000", "Dark": "#B59C5E"},
                                     {"Window": "#40568D", "WindowText": "#FFFFFF", "Dark": "#5D6B99"})),
                      ("Light", split({"Window": "#007ACC", "WindowText": "#FFFFFF", "Dark": "#59A8DE"},
                                      {"Window": "#EEEEF2", "WindowText": "#444444", "Dark": "#999999"})),
                      ("Dark", split({"Window": "#007ACC", "WindowText": "#FFFFFF", "Dark": "#59A8DE"},
                                     {"Window": "#2D2D30", "WindowText": "#D0D0D0", "Dark": "#46464A"}))],
         "metrics": [("DockWidgetTitleBarButtonMargin", 0), ("DockWidgetTitleMargin", 0), ("TitleBarButtonSize", 14)]},
        {"className": "Orvane::DockWidgetTitleButton", "hover": "false",
         "palettes": [("Blue", split({"Shadow": "#40568D", "Highlight": "#F5CC84"}, {"Highlight": "#40568D"})),
                      ("Light", split({"Shadow": "#0E6198", "Highlight": "#52B0EF"}, {"Highlight": "#F7F7F9"})),
                      ("Dark", split({"Shadow": "#0E6198", "Highlight": "#52B0EF"}, {"Highlight": "#393939"}))],
         "metrics": [("DockWidgetTitleBarButtonMargin", 4), ("DockWidgetTitleMargin", 1)]},
        {"className": "Orvane::DockCentralWidget", "hover": "false"},
        {"className": "Orvane::DockAreaTabBar", "hover": "true",
         "palettes": [("Blue", rows(Button="#40568D", ButtonText="#D9E1FA", WindowText="#1E1E1E",
                                    Highlight="#BBC6F1", HighlightedText="#1E1E1E", Base="#FFFFFF")),
                      ("Light", rows(Base="#F5F5F5", Button="#EEEEF2", WindowText="#0E70C0", ButtonText="#444444",
                                     Highlight="#C9DEF5", HighlightedText="#1E1E1E"))]},
        {"className": "Orvane::DockDocumentAreaTabBar", "hover": "true",
         "palettes": [("Blue", rows(Base="#F5CC84", Light="#F5CC84", Button="#40568D", ButtonText="#D9E1FA",
                                    WindowText="#1E1E1E", Highlight="#BBC6F1", HighlightedText="#1E1E1E")),
                      ("Light", rows(Base="#007ACC", Light="#007ACC", Button="#EEEEF2", WindowText="#FFFFFF",
                                     ButtonText="#1E1E1E", Highlight="#1C97EA", HighlightedText="#FFFFFF"))],
         "metrics": [("TabBarTabHSpace", 14)]},
        {"className": "Orvane::TabWidgetAutoHideBar", "hover": "true",
         "palettes": [(t, rows(Base=b, Highlight=h, WindowText=w, ButtonText=w, HighlightedText=w))
                      for t, b, h, w in (("Blue", "#3E527B", "#C9D2FF", "#FFFFFF"),
                                         ("Light", "#CCCEDB", "#007ACC", "#444444"),
                                         ("Dark", "#3F3F46", "#007ACC", "#D0D0D0"))],
         "metrics": [("TabBarTabVSpace", 14)]},
        {"className": "QDockWidget", "hover": "true", "autoFillBackground": "true",
         "subControls": [("DockWidgetTitle", dock_title)],
         "metrics": [("DockWidgetTitleMargin", 1), ("DockWidgetTitleBarButtonMargin", 4)]},
        {"className": "QAbstractSpinBox", "hover": "true",
         "palettes": per(VS_ACTIVE.values(), lambda a: rows(Window=a[4]))},
        {"className": "QComboBox", "hover": "true", "autoFillBackground": "true", "palettes": bar_frame},
        {"className": "QLineEdit", "hover": "true", "autoFillBackground": "true", "palettes": bar_frame},
        {"className": "QMdiArea", "hover": "true", "autoFillBackground": "true",
         "palettes": per(VS_ACTIVE.values(), lambda a: rows(Window=a[0]))},
        {"className": "QStatusBar", "hover": "true", "autoFillBackground": "true",
         "palettes": per(("#40508D", "#007ACC", "#007ACC"), lambda v: rows(Window=v, WindowText="#FFFFFF",
                                                                            ButtonText="#FFFFFF", Dark="#FFFFFF"))},
        {"className": "QScrollBar", "hover": "true",
         "palettes": [(t, rows(Shadow=s, Light=l, Mid=m, Dark=d)) for t, s, l, m, d in
                      (("Blue", "#E8E8EC", "#C2C3C9", "#686868", "#5B5B5B"),
                       ("Light", "#F5F5F5", "#C2C3C9", "#686868", "#5B5B5B"),
                       ("Dark", "#3E3E42", "#686868", "#9E9E9E", "#EFEBEF"))]},
        {"className": "Orvane::StatusSeparator"},
    ] + hover_views + [
        {"className": "QCheckBox", "hover": "true"},
        {"className": "QRadioButton", "hover": "true"},
        {"className": "Orvane::AbstractTabBar", "hover": "true", "metrics": [("TabBarTabHSpace", 24)]},
        {"className": "QTabBar", "hover": "true", "autoFillBackground": "true", "metrics": [("TabBarTabHSpace", 24)]},
        {"className": "QTabWidget", "hover": "true", "autoFillBackground": "true"},
        {"className": "QDialog", "hover": "true",
         "palettes": per(VS_ACTIVE.values(), lambda a: rows(Window=a[0] if a[0] != "#5D6B99" else "#CCD5F0"))},
    ]
    assert len(widgets) == 41
    return {
        "comment": "Visual Studio 2019 look: Blue, Light and Dark themes.",
        "palettes": [(t, vs_groups(t)) for t in VS_THEMES],
        "colorStates": [(t, tuple((word, colours[i]) for word, colours in VS_STATES)) for i, t in enumerate(VS_THEMES)],
        "pixmaps": VS_PIXMAPS,
        "metrics": [("SplitterWidth", 4), ("MenuButtonIndicator", 10), ("LargeIconSize", 32),
                    ("ButtonIconSize", 16), ("SmallIconSize", 16), ("ScrollBarExtent", 14)],
        "hints": [("UnderlineShortcut", 0), ("TitleBar_AutoRaise", 1), ("RibbonStyledFrame", 1),
                  ("DockStyledFrame", 1), ("ComboBox_ListMouseTracking", 1), ("RibbonItemUpperCase", 1)],
        "widgets": widgets,
    }


# --------------------------------------------------------- Photoshop look

PS_THEMES = ("LightGray", "Gray", "DarkGray", "Black")
PS_ROLES = ("Window", "WindowText", "Base", "AlternateBase", "Text", "Button", "ButtonText", "BrightText", "Light",
            "Midlight", "Dark", "Mid", "Shadow", "Highlight", "HighlightedText", "ToolTipBase", "ToolTipText")
PS_ACTIVE = {
    "LightGray": ("#F0F0F0", "#292929", "#FCFCFC", "#F4F4F4", "#292929", "#F0F0F0", "#292929", "#FFFFFF", "#CCCCCC",
                  "#CCCCCC", "#CCCCCC", "#CCCCCC", "#B3B3B3", "#0078D7", "#E1E1E1", "#FCFCFC", "#292929"),
    "Gray": ("#B8B8B8", "#333333", "#D1D1D1", "#F4F4F4", "#333333", "#B8B8B8", "#333333", "#333333", "#949494",
             "#949494", "#949494", "#949494", "#D1D1D1", "#0078D7", "#E1E1E1", "#D1D1D1", "#272727"),
    "DarkGray": ("#535353", "#E1E1E1", "#454545", "#535353", "#E1E1E1", "#535353", "#E1E1E1", "#FFFFFF", "#383838",
                 "#535353", "#3E3E3E", "#3E3E3E", "#3E3E3E", "#0078D7", "#E1E1E1", "#535353", "#E1E1E1"),
    "Black": ("#323232", "#E1E1E1", "#292929", "#353535", "#E1E1E1", "#323232", "#E1E1E1", "#E1E1E1", "#262626",
              "#262626", "#262626", "#262626", "#3E3E3E", "#0078D7", "#E1E1E1", "#323232", "#E9E9E9"),
}
PS_PLACEHOLDER = {"DarkGray": "#6A6A6A", "Black": "#A9A9B9"}
PS_DISABLED = {  # Button, Window, Base, text roles
    "LightGray": ("#F0F0F0", "#F0F0F0", "#FAFAFA", "#A8A8A8"),
    "Gray": ("#B8B8B8", "#F0F0F0", "#BDBDBD", "#808080"),
    "DarkGray": ("#4D4D4D", "#535353", "#4D4D4D", "#878787"),
    "Black": ("#4D4D4D", "#535353", "#292929", "#878787"),
}
PS_PIXMAPS = (
    ("Image_Close", "titlebar_close"), ("Image_Normal", "titlebar_normal"), ("Image_Restore", "titlebar_restore"),
    ("Image_Minimize", "titlebar_minimize"), ("Image_ArowDownMenu", "indicator_arrowdown"),
    ("Image_ArowUpMenu", "indicator_arrowup"), ("Image_GroupOption", "group_option"),
    ("Image_RibbonButtonPopupMenu", "qaccess_button"), ("Image_ShadedArrowDown", "indicator_shadedarrowdown"),
    ("Image_ShadedArrowUp", "indicator_shadedarrowup"), ("Image_MenuCheckMark", "indicator_menucheckmark"),
)


def ps_groups(theme):
    active = dict(zip(PS_ROLES, PS_ACTIVE[theme]))
    inactive = dict(active)
    del inactive["BrightText"]
    if theme not in ("DarkGray", "Black"):
        del inactive["Highlight"]
        del inactive["HighlightedText"]
    if theme in PS_PLACEHOLDER:
        active["PlaceholderText"] = PS_PLACEHOLDER[theme]
    button, window, base, text = PS_DISABLED[theme]
    disabled = {"Button": button, "Window": window, "Base": base, "WindowText": text, "ButtonText": text, "Text": text}
    return {"Active": active, "Inactive": inactive, "Disabled": disabled}


def ps_per(values, make):
    return [(t, make(v)) for t, v in zip(PS_THEMES, values) if v is not None]


def ps_all(table):
    return {"Active": dict(table), "Inactive": dict(table), "Disabled": dict(table)}


def photoshop():
    act = {t: dict(zip(PS_ROLES, PS_ACTIVE[t])) for t in PS_THEMES}

    def each(make):
        return [(t, make(t, act[t])) for t in PS_THEMES]

    close = ps_per(zip(("#A8A8A8", "#707070", "#636363", "#3E3E3E"), ("#FAFAFA", "#CCCCCC", "#474747", "#292929")),
                   lambda v: {"Active": {"Light": v[0], "Highlight": v[1]}})
    close_rows = ps_per(zip(("#A8A8A8", "#707070", "#636363", "#3E3E3E"), ("#FAFAFA", "#CCCCCC", "#474747", "#292929")),
                        lambda v: rows(Light=v[0], Highlight=v[1]))
    slider = ps_per(zip(("#FFFFFF", "#B8B8B8", "#A8A8A8", "#A8A8A8"), ("#CCCCCC", "#6E6E6E", "#757575", "#757575"),
                        ("#CCCCCC", "#6E6E6E", "#383838", "#383838")),
                    lambda v: ps_all({"Button": v[0], "Shadow": v[1], "Dark": v[2]}))
    check = [("LightGray", {"Active": {"Highlight": "#3399FF", "ButtonText": "#6C6C6C", "Window": "#6D6D6D",
                                       "Base": "#FFFFFF", "Light": "#FAFAFA"},
                            "Inactive": {"Highlight": "#3399FF", "ButtonText": "#6C6C6C", "Window": "#6D6D6D",
                                         "Base": "#FFFFFF", "Light": "#FAFAFA"},
                            "Disabled": {"Window": "#DEDEDE"}}),
             ("Gray", {"Active": {"Window": "#4C4C4C", "Base": "#CCCCCC", "Light": "#CCCCCC"},
                       "Inactive": {"Window": "#4C4C4C", "Base": "#CCCCCC", "Light": "#CCCCCC"},
                       "Disabled": {"Window": "#B8B8B8", "Base": "#B8B8B8"}}),
             ("DarkGray", ps_all({"Highlight": "#3399FF"})),
             ("Black", rows(Light="#404040"))]
    menu = [("Gray,DarkGray", {"Active": {"Base": "#F0F0F0", "Text": "#000000", "ButtonText": "#000000",
                                          "Dark": "#A0A0A0", "Highlight": "#3399FF"},
                               "Inactive": {"Base": "#F0F0F0", "Text": "#000000", "ButtonText": "#000000",
                                            "Dark": "#A0A0A0", "Highlight": "#3399FF"},
                               "Disabled": {"Text": "#878787"}}),
            ("Black", {"Active": {"Text": "#E1E1E1"}, "Disabled": {"Text": "#878787"}}),
            ("LightGray", {"Disabled": {"Text": "#A8A8A8"}})]
    focus = ps_per(("#3399FF", "#3399FF", "#3399FF", "#3399FF"), lambda v: rows(Highlight=v))
    line_edit = [(t, {"Active": {"Highlight": "#3399FF"}, "Inactive": {"Highlight": "#3399FF"},
                      "Disabled": {"Base": b}})
                 for t, b in zip(PS_THEMES, ("#F0F0F0", "#B8B8B8", "#4D4D4D", "#4D4D4D"))]
    dock_title = [("LightGray", split({"Window": "#007ACC", "WindowText": "#FFFFFF", "Dark": "#59A8DE"},
                                      {"Window": "#EEEEF2", "WindowText": "#444444", "Dark": "#999999"})),
                  ("Gray", split({"Window": "#007ACC", "WindowText": "#FFFFFF", "Dark": "#59A8DE"},
                                 {"Window": "#B8B8B8", "WindowText": "#272727", "Dark": "#46464A"})),
                  ("DarkGray", split({"Window": "#6B6B6B", "WindowText": "#FFFFFF", "Dark": "#A1A1A1"},
                                     {"Window": "#535353", "WindowText": "#D0D0D0", "Dark": "#46464A"})),
                  ("Black", split({"Window": "#6B6B6B", "WindowText": "#FFFFFF", "Dark": "#59A8DE"},
                                  {"Window": "#262626", "WindowText": "#D0D0D0", "Dark": "#46464A"}))]
    title_button = [("LightGray", split({"WindowText": "#6C6C6C", "HighlightedText": "#202020"},
                                        {"WindowText": "#202020", "HighlightedText": "#202020"})),
                    ("Gray", rows(WindowText="#272727", HighlightedText="#272727")),
                    ("DarkGray,Black", split({"Shadow": "#0E6198", "Highlight": "#52B0EF"}, {"Highlight": "#393939"}))]
    gallery = [(t, rows(**dict(({"Base": b} if b else {"Window": w}), WindowText=wt, Mid=m)))
               for t, b, w, wt, m in (("LightGray", "#F0F0F0", None, "#464646", "#E8E8E8"),
                                      ("Gray", "#B8B8B8", None, "#303030", "#B0B0B0"),
                                      ("DarkGray", None, "#535353", "#F0F0F0", "#4D4D4D"),
                                      ("Black", None, "#323232", "#E1E1E1", "#2B2B2B"))]
    panel = each(lambda t, p: rows(Window=p["Window"], Button=p["Button"], Base=p["Base"]))
    widgets = [
        {"className": "QMainWindow", "hover": "true", "autoFillBackground": "false",
         "palettes": [("LightGray", rows(Midlight="#F0F0F0", Light="#CCCCCC")),
                      ("Gray", rows(Midlight="#B8B8B8", Light="#949494")),
                      ("DarkGray", rows(Midlight="#535353", Light="#383838")),
                      ("Black", rows(Midlight="#323232", Light="#262626"))],
         "subControls": [("TitleBarCloseButton", close)],
         "metrics": [("MdiSubWindowFrameWidth", 2)]},
        {"className": "QMdiArea", "hover": "true", "autoFillBackground": "false",
         "palettes": each(lambda t, p: rows(Window=p["Shadow"], Base=p["Shadow"]))},
        {"className": "QMenuBar", "hover": "true", "autoFillBackground": "false",
         "metrics": [("MenuBarPanelWidth", 0)], "hints": [("MenuBar_MouseTracking", 1)]},
        {"className": "QMenu", "hover": "true", "autoFillBackground": "false", "palettes": menu,
         "metrics": [("MenuPanelWidth", 0)], "hints": [("Menu_MouseTracking", 1), ("Menu_SupportsSections", 1)]},
        {"className": "Orvane::OfficePopupMenu", "hover": "true", "autoFillBackground": "false", "palettes": panel},
        {"className": "QToolBar", "hover": "true", "autoFillBackground": "false",
         "metrics": [("ToolBarHandleExtent", 3), ("ToolBarItemMargin", 5), ("ToolBarItemSpacing", 0),
                     ("ToolBarFrameWidth", 1, False)]},
        {"className": "Orvane::RibbonSystemButton", "hover": "true", "autoFillBackground": "false",
         "palettes": each(lambda t, p: rows(Button="#0078D7", ButtonText="#FFFFFF"))},
        {"className": "Orvane::RibbonButton", "hover": "true", "autoFillBackground": "false", "palettes": close_rows},
        {"className": "Orvane::RibbonSystemMenu", "hover": "true", "autoFillBackground": "false", "palettes": panel},
        {"className": "Orvane::RibbonPageSystemRecentFileList", "hover": "true", "autoFillBackground": "false",
         "palettes": panel},
        {"className": "Orvane::RibbonPageSystemPopup", "hover": "true", "autoFillBackground": "false", "palettes": panel},
        {"className": "Orvane::RibbonQuickAccessBar", "hover": "true", "autoFillBackground": "false"},
        {"className": "Orvane::RibbonBar", "hover": "true", "autoFillBackground": "false",
         "palettes": each(lambda t, p: rows(Window=p["Window"], Button=p["Button"], Base=p["Window"],
                                            Midlight=p["Light"]))},
        {"className": "Orvane::RibbonGroup", "hover": "true", "autoFillBackground": "false",
         "palettes": each(lambda t, p: rows(Midlight=p["Light"], Mid=p["Shadow"]))},
        {"className": "Orvane::RibbonBackstageView", "hover": "true", "autoFillBackground": "false",
         "palettes": each(lambda t, p: rows(Window=p["Base"], Base=p["Base"], Dark=p["Light"]))},
        {"className": "Orvane::RibbonBackstageButton", "hover": "true", "autoFillBackground": "false",
         "palettes": each(lambda t, p: rows(Button=p["Base"]))},
        {"className": "Orvane::RibbonKeyTip", "hover": "true", "autoFillBackground": "false",
         "palettes": [("DarkGray,Black", ps_all({"Base": "#FFD633", "Midlight": "#FFD633", "Dark": "#FFD633",
                                                 "ToolTipText": "#000000"}))]},
        {"className": "QToolButton", "hover": "true", "autoFillBackground": "false",
         "metrics": [("ButtonShiftHorizontal", 0), ("ButtonShiftVertical", 0)]},
        {"className": "Orvane::DockTitleBar", "hover": "false", "autoFillBackground": "false", "palettes": dock_title,
         "metrics": [("DockWidgetTitleBarButtonMargin", 4), ("DockWidgetTitleMargin", 1)]},
        {"className": "Orvane::DockWidgetTitleButton", "hover": "false", "autoFillBackground": "false",
         "palettes": title_button},
        {"className": "QDockWidget", "hover": "true", "autoFillBackground": "false",
         "metrics": [("DockWidgetTitleMargin", 4), ("DockWidgetTitleBarButtonMargin", 5)]},
        {"className": "QDockWidgetTitleButton", "hover": "true", "autoFillBackground": "false",
         "palettes": [("DarkGray,Black", rows(Highlight="#6B6B6B"))]},
        {"className": "QScrollBar", "hover": "true", "autoFillBackground": "false",
         "palettes": [("LightGray,Gray", rows(Button="#939393", Light="#ADADAD", Dark="#AFAFAF"))]},
        {"className": "QSlider", "hover": "true", "autoFillBackground": "false", "palettes": slider,
         "metrics": [("SliderTickmarkOffset", 4), ("SliderThickness", 10), ("SliderLength", 10)]},
        {"className": "Orvane::RibbonSliderSlider", "hover": "true", "autoFillBackground": "false", "palettes": slider,
         "metrics": [("SliderTickmarkOffset", 4), ("SliderThickness", 10), ("SliderLength", 7)]},
        {"className": "QCheckBox", "hover": "true", "autoFillBackground": "false", "palettes": check},
        {"className": "QRadioButton", "hover": "true", "autoFillBackground": "false", "palettes": check},
        {"className": "QPushButton", "hover": "true", "autoFillBackground": "false", "palettes": focus},
        {"className": "QComboBox", "hover": "true", "autoFillBackground": "false", "palettes": focus},
        {"className": "QAbstractSpinBox", "hover": "true", "autoFillBackground": "false", "palettes": focus},
        {"className": "QLineEdit", "hover": "true", "autoFillBackground": "false", "palettes": line_edit},
        {"className": "Orvane::AbstractTabBar", "hover": "true", "autoFillBackground": "false",
         "metrics": [("TabBarTabHSpace", 24)]},
        {"className": "QTabBar", "hover": "true", "autoFillBackground": "false", "metrics": [("TabBarTabHSpace", 24)]},
        {"className": "QToolBoxButton", "hover": "true", "autoFillBackground": "false"},
        {"className": "QAbstractItemView", "hover": "true", "autoFillBackground": "false"},
        {"className": "Orvane::RibbonGallery", "hover": "true", "autoFillBackground": "false", "palettes": gallery},
        {"className": "Orvane::ToggleSwitch",
         "palettes": each(lambda t, p: rows(Button=p["Button"], Highlight="#0078D7"))},
    ]
    assert len(widgets) == 37
    return {
        "comment": "Photoshop look: LightGray, Gray, DarkGray and Black themes.",
        "palettes": [(t, ps_groups(t)) for t in PS_THEMES],
        "colorStates": [("LightGray", (("Black", "#787878"), ("Gray", "#B5B5B5"))),
                        ("Gray", (("Black", "#525252"), ("Gray", "#858585"))),
                        ("DarkGray", (("Black", "#A8A8A8"), ("Gray", "#707070"), ("White", "#ADADAD"))),
                        ("Black", (("Black", "#808080"), ("Gray", "#707070"), ("White", "#ADADAD")))],
        "pixmaps": PS_PIXMAPS,
        "metrics": [("SplitterWidth", 4), ("MenuButtonIndicator", 12), ("LargeIconSize", 32), ("ButtonIconSize", 16),
                    ("SmallIconSize", 16), ("ScrollBarExtent", 14), ("ToggleSwitchThumbSize", 2)],
        "hints": [("UnderlineShortcut", 0), ("RibbonStyledFrame", 1), ("ComboBox_ListMouseTracking", 1)],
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
    for folder, spec in (("Office2013", office2013()), ("Office2016", office2016()),
                         ("VisualStudio2019", vs2019()), ("AdobePhotoshop", photoshop())):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
        write(os.path.join(OUT, folder, "styleconfig.xml"), document(spec))


if __name__ == "__main__":
    main()
