#!/usr/bin/env python3
"""Writes the design documents of the design-driven styles.

    python3 tools/designs/designgen.py [output-folder]

The output folder defaults to styles/resources; the documents are committed
and the build turns each into its Fast Infoset twin. Both designs come from
one compact table of components, their parts and states; a design differs
only in its themes (palette and design colours) and its corner radius.
Every fill of a control is linked to a theme colour, and the colours named
"Palette / role / group" follow the widget's own palette while painting.

Python 3 standard library only.
"""

import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

NAMESPACE = uuid.UUID("6f1b7c1e-8a53-4f61-9d8e-2b0c4d7a9e31")


def uid(*words):
    return "{%s}" % uuid.uuid5(NAMESPACE, "/".join(words))


# Theme colours: name -> one value per theme (light, dark).
PALETTE = {
    "Window": ("#f3f3f3", "#202020"),
    "WindowText": ("#1b1b1b", "#f0f0f0"),
    "Base": ("#ffffff", "#2b2b2b"),
    "AlternateBase": ("#f7f7f7", "#323232"),
    "Text": ("#1b1b1b", "#f0f0f0"),
    "Button": ("#fbfbfb", "#2d2d2d"),
    "ButtonText": ("#1b1b1b", "#f0f0f0"),
    "BrightText": ("#ffffff", "#ffffff"),
    "Light": ("#ffffff", "#3c3c3c"),
    "Midlight": ("#e5e5e5", "#353535"),
    "Mid": ("#c8c8c8", "#4a4a4a"),
    "Dark": ("#a0a0a0", "#606060"),
    "Shadow": ("#767676", "#000000"),
    "Highlight": ("#005fb8", "#60cdff"),
    "HighlightedText": ("#ffffff", "#000000"),
    "Link": ("#005fb8", "#60cdff"),
    "LinkVisited": ("#6b2fa0", "#c5a3ff"),
    "ToolTipBase": ("#f9f9f9", "#2c2c2c"),
    "ToolTipText": ("#1b1b1b", "#f0f0f0"),
    "PlaceholderText": ("#5f5f5f", "#a0a0a0"),
}
DISABLED = {
    "Text": ("#a0a0a0", "#6e6e6e"),
    "WindowText": ("#a0a0a0", "#6e6e6e"),
    "ButtonText": ("#a0a0a0", "#6e6e6e"),
}
DESIGN = {
    "Control / Hover": ("#f0f0f0", "#383838"),
    "Control / Pressed": ("#e0e0e0", "#1f1f1f"),
    "Control / Border": ("#d0d0d0", "#4e4e4e"),
    "Control / Selected": ("#e6f0fa", "#2f3e4d"),
    "Accent / Hover": ("#1a6ec0", "#4cc2ff"),
    "Accent / Pressed": ("#3380cc", "#3aa0d8"),
    "Thumb": ("#8a8a8a", "#9f9f9f"),
    "Thumb / Hover": ("#6b6b6b", "#c0c0c0"),
    "Frame": ("#e8e8e8", "#1c1c1c"),
}

# A design's own variation of the table.
DESIGNS = {
    "WindowsUI": {
        "themes": ["Light Theme", "Dark Theme"],
        "order": (0, 1),
        "radius": 4,
        "font": "Segoe UI",
        "application_font": True,
    },
    "Microsoft365": {
        # The dark theme comes first: a new style starts dark.
        "themes": ["Dark Theme / Qt", "Light Theme / Qt"],
        "order": (1, 0),
        "radius": 2,
        "font": "Segoe UI",
        "application_font": False,
    },
}

ANCHORS = {"l": "constraintLeft", "t": "constraintTop", "r": "constraintRight", "b": "constraintBottom",
           "w": "constraintWidth", "h": "constraintHeight"}


def palette(role, group="Active"):
    return "Palette / %s / %s" % (role, group)


class Doc:
    def __init__(self, spec):
        self.spec = spec
        self.out = []

    def fill(self, colour, opacity=None):
        if colour is None:
            return '<Fill fillType="none"/>'
        link = ' colorLink="%s"' % uid("colour", colour)
        extra = ' opacity="%s"' % opacity if opacity is not None else ""
        return '<Fill fillType="solid"%s color="#ff808080"%s/>' % (link, extra)

    def appearance(self, fill=None, stroke=None, opacity=None, stroke_width=1):
        parts = []
        if fill is not None:
            parts.append(self.fill(fill))
        if stroke is not None:
            parts.append('<Stroke width="%s" alignType="inside">%s</Stroke>' % (stroke_width, self.fill(stroke)))
        if not parts and opacity is None:
            return ""
        attr = ' opacity="%s"' % opacity if opacity is not None else ""
        return "<Appearance%s>%s</Appearance>" % (attr, "".join(parts))


def attrs(**kw):
    return "".join(' %s=%s' % (k, quoteattr(str(v))) for k, v in kw.items() if v is not None)


def anchors(spec):
    # A part not stretched between two opposite anchors keeps its size.
    if not ("l" in spec and "r" in spec) and "w" not in spec:
        spec += "w"
    if not ("t" in spec and "b" in spec) and "h" not in spec:
        spec += "h"
    return "".join(' %s="true"' % ANCHORS[c] for c in spec)


def radius_attrs(r):
    if not r:
        return ""
    return ' radiusTopLeft="%s" radiusTopRight="%s" radiusBottomLeft="%s" radiusBottomRight="%s"' % (r, r, r, r)


# Part helpers: each returns XML for one child of a state.
def rect(doc, name, x, y, w, h, anc="", fill=None, stroke=None, r=0, visible=True, opacity=None, children=""):
    vis = '' if visible else ' visible="false"'
    return '<Rect%s left="0" top="0" width="%s" height="%s" tx="%s" ty="%s"%s%s%s>%s</Rect>' % (
        attrs(name=name), w, h, x, y, anchors(anc), radius_attrs(r), vis,
        doc.appearance(fill, stroke, opacity))


def ellipse(doc, name, x, y, w, h, anc="", fill=None, stroke=None):
    return '<Ellipse%s tx="%s" ty="%s"%s>%s<Center x="%s" y="%s"/><Radius x="%s" y="%s"/></Ellipse>' % (
        attrs(name=name), x, y, anchors(anc), doc.appearance(fill, stroke), w / 2, h / 2, w / 2, h / 2)


def path(doc, name, x, y, points, stroke, anc="", width=1.6):
    parts = ['<Part type="Move" x="%s" y="%s"/>' % points[0]]
    parts += ['<Part type="Line" x="%s" y="%s"/>' % p for p in points[1:]]
    return '<Path%s tx="%s" ty="%s"%s><Appearance><Stroke width="%s" cap="round" join="round">%s</Stroke>' \
           '</Appearance><Parts count="%d">%s</Parts></Path>' % (
               attrs(name=name), x, y, anchors(anc), width, doc.fill(stroke), len(parts), "".join(parts))


def text(doc, name, x, y, w, h, anc="ltrb", colour=palette("ButtonText"), align="left|vcenter", size=15,
         weight="Regular", raw="Text"):
    return '<Text%s tx="%s" ty="%s"%s>%s<RawText>%s</RawText><Font family=%s size="%s" weight="%s"/>' \
           '<Attributes Align="%s"/><Frame type="Area" width="%s" height="%s"/></Text>' % (
               attrs(name=name), x, y, anchors(anc), doc.appearance(colour), raw, quoteattr(doc.spec["font"]),
               size, weight, align, w, h)


def group(name, x, y, w, h, anc, children, dock=None, spacing=0, sized=False):
    # A docked group takes its size along the side it is docked to and
    # gives the rest to its central siblings; hidden, it takes nothing,
    # its margin towards them included.
    extra = ""
    if dock:
        extra = ' constraintAlign="%s"' % dock
        side = {"left": "Right", "right": "Left", "top": "Bottom", "bottom": "Top"}[dock]
        if spacing:
            extra += ' margin%s="%s"' % (side, spacing)
    if sized:
        # A frame of its own size, not the bounds of its children.
        extra += ' width="%s" height="%s"' % (w, h)
    return '<Group%s tx="%s" ty="%s"%s%s><Children>%s</Children></Group>' % (
        attrs(name=name), x, y, anchors(anc), extra, "".join(children))


def arrow(doc, name, x, y, colour, anc="", down=True):
    pts = [(0, 0), (4, 4), (8, 0)] if down else [(0, 4), (4, 0), (8, 4)]
    return path(doc, name, x, y, pts, colour, anc)


# A component: the canonical size and a list of (state name, state fill,
# state stroke, children) tuples. The first state is active.
def component(doc, name, w, h, states, r=None):
    r = doc.spec["radius"] if r is None else r
    out = ['<Component%s class="%s" published="true" canonicalWidth="%s" canonicalHeight="%s"><States>' % (
        attrs(name=name), uid("component", name), w, h)]
    for i, (state, fill, stroke, children) in enumerate(states):
        out.append('<State%s%s width="%s" height="%s"%s>%s<Children>%s</Children></State>' % (
            attrs(name=state), ' active="true"' if i == 0 else "", w, h, radius_attrs(r),
            doc.appearance(fill, stroke), "".join(children)))
    out.append("</States></Component>")
    doc.out.append("".join(out))


BUTTON_STATES = [
    ("Default", palette("Button"), "Control / Border"),
    ("Hover", "Control / Hover", "Control / Border"),
    ("Pressed", "Control / Pressed", "Control / Border"),
    ("Checked", "Control / Selected", "Control / Border"),
    ("Disabled", palette("Button"), "Control / Border"),
]
ACCENT_STATES = [
    ("Default", palette("Highlight"), palette("Highlight")),
    ("Hover", "Accent / Hover", "Accent / Hover"),
    ("Pressed", "Accent / Pressed", "Accent / Pressed"),
    ("Disabled", "Control / Border", "Control / Border"),
]


def push_button(doc, name, states, text_colour):
    w, h = 100, 32
    result = []
    for state, fill, stroke in states:
        kids = [
            text(doc, "[:text]", 12, 4, w - 24, h - 8, colour=text_colour, align="hcenter|vcenter"),
            rect(doc, "[:icon]", 8, 8, 16, 16, "lt"),
            rect(doc, "[Focus]", 2, 2, w - 4, h - 4, "ltrb", stroke=palette("Text"), r=doc.spec["radius"],
                 visible=False),
            arrow(doc, "[MenuArrow]", w - 16, 14, text_colour, "tr"),
            rect(doc, "[ContentFrame]", 8, 4, w - 16, h - 8, "ltrb"),
        ]
        result.append((state, fill, stroke, kids))
    component(doc, name, w, h, result)


def check_like(doc, name, radio):
    w, h = 120, 24
    states = []
    for state, checked in [("Default", False), ("Hover", False), ("Pressed", False), ("Checked", True),
                           ("Checked Hover", True), ("PartiallyChecked", None), ("Disabled", False),
                           ("Checked Disabled", True)]:
        hover = "Hover" in state
        box_fill = palette("Highlight") if checked else ("Control / Hover" if hover else palette("Base"))
        box_stroke = palette("Highlight") if checked else palette("Dark")
        inner = []
        if radio:
            inner.append(ellipse(doc, "[CheckIndicator]", 0, 0, 20, 20, "lt", box_fill, box_stroke))
            if checked:
                inner.insert(0, ellipse(doc, "[Mark]", 6, 6, 8, 8, "lt", palette("HighlightedText")))
        else:
            inner.append(rect(doc, "[CheckIndicator]", 0, 0, 20, 20, "lt", box_fill, box_stroke, r=3))
            if checked:
                inner.insert(0, path(doc, "[Mark]", 5, 6, [(0, 4), (3, 7), (10, 0)], palette("HighlightedText"),
                                     "lt"))
            elif checked is None:
                inner.insert(0, rect(doc, "[Mark]", 5, 9, 10, 2, "lt", palette("Highlight")))
        kids = inner + [
            group("[Content]", 28, 0, w - 28, h, "ltrb",
                  [text(doc, "[:text]", 0, 0, w - 28, h, colour=palette("WindowText"))]),
            rect(doc, "[Focus]", 0, 0, w, h, "ltrb", stroke=palette("Text"), r=2, visible=False),
        ]
        states.append((state, None, None, kids))
    component(doc, name, w, h, states, r=0)


def scroll_bar(doc, name, w):
    h = 200
    states = []
    for state, thumb in [("Default", "Thumb"), ("Hover", "Thumb / Hover"), ("Pressed", "Thumb / Hover")]:
        arrow_colour = palette("WindowText")
        kids = [
            arrow(doc, "[UpArrow]", (w - 8) / 2, 8, arrow_colour, "t", down=False),
            rect(doc, "[Up]", 0, 0, w, w, "lrth"),
            arrow(doc, "[DownArrow]", (w - 8) / 2, h - 12, arrow_colour, "b"),
            rect(doc, "[Down]", 0, h - w, w, w, "lrbh"),
            rect(doc, "[Slider]", w * 0.3, w + 10, w * 0.4, 60, "lt", thumb, r=w * 0.2),
            rect(doc, "[Groove]", 0, w, w, h - 2 * w, "ltrb"),
        ]
        states.append((state, palette("Window"), None, kids))
    component(doc, name, w, h, states, r=0)


def combo_box(doc):
    w, h = 120, 32
    states = []
    for state, fill in [("Default", palette("Button")), ("Hover", "Control / Hover"),
                        ("Pressed", "Control / Pressed"), ("Disabled", palette("Button"))]:
        kids = [
            text(doc, "[:text]", 34, 4, w - 70, h - 8),
            rect(doc, "[:icon]", 10, 8, 16, 16, "lt"),
            rect(doc, "[Text]", 4, 2, w - 36, h - 4, "ltrb"),
            arrow(doc, "[Glyph]", w - 22, 14, palette("ButtonText"), "tr"),
            rect(doc, "[MenuArrow]", w - 32, 0, 32, h, "trbw"),
        ]
        states.append((state, fill, "Control / Border", kids))
    component(doc, "Qt / ComboBox", w, h, states)


def line_edit(doc):
    w, h = 120, 32
    states = []
    for state, stroke in [("Default", "Control / Border"), ("Hover", palette("Dark")),
                          ("Focused", palette("Highlight")), ("Disabled", "Control / Border")]:
        kids = [
            rect(doc, "[Focus]", 0, h - 2, w, 2, "lrbh", palette("Highlight"), visible=False),
            rect(doc, "[Text]", 6, 4, w - 12, h - 8, "ltrb"),
            rect(doc, "[Base]", 0, 0, w, h, "ltrb"),
        ]
        states.append((state, palette("Base"), stroke, kids))
    component(doc, "Qt / LineEdit", w, h, states)


def tab(doc):
    w, h = 100, 36
    states = []
    for state, fill in [("Default", None), ("Hover", "Control / Hover"), ("Pressed", "Control / Pressed"),
                        ("Selected", palette("Base")), ("Selected Hover", palette("Base"))]:
        selected = "Selected" in state
        kids = [
            text(doc, "[:text]", 30, 4, w - 60, h - 8, colour=palette("WindowText"), align="hcenter|vcenter",
                 weight="Semibold" if selected else "Regular"),
            rect(doc, "[:icon]", 8, 10, 16, 16, "lt"),
            group("[Close]", w - 26, 10, 16, 16, "tr",
                  [path(doc, "[CloseGlyph]", 4, 4, [(0, 0), (8, 8), (4, 4), (8, 0), (0, 8)],
                        palette("WindowText"), "lt", 1.2)]),
            rect(doc, "[Selection]", 8, h - 3, w - 16, 3, "lrbh", palette("Highlight"), r=1.5, visible=selected),
            rect(doc, "[Focus]", 2, 2, w - 4, h - 4, "ltrb", stroke=palette("Text"), visible=False),
        ]
        states.append((state, fill, None, kids))
    component(doc, "Qt / Tab", w, h, states)


def item_check(doc, h, checked):
    # The check box of a checkable item, one look per check state, centred
    # in the row whatever its height.
    y = (h - 18) / 2
    box_fill = palette("Highlight") if checked is True else palette("Base")
    box_stroke = palette("Dark") if checked is False else palette("Highlight")
    kids = [rect(doc, "[CheckIndicator]", 0, y, 18, 18, "l", box_fill, box_stroke, r=3)]
    if checked is True:
        kids.insert(0, path(doc, "[Mark]", 4, y + 5, [(0, 4), (3, 7), (10, 0)], palette("HighlightedText"), "l"))
    elif checked is not False:
        kids.insert(0, rect(doc, "[Mark]", 5, y + 5, 8, 8, "l", palette("Highlight"), r=1))
    return group("[CheckIndicator]", 0, 0, 18, h, "tb", kids, dock="left", spacing=6)


def item(doc, name, w, h, row, accent=False):
    # A selected item shows an accent bar at its start as well as its fill,
    # which alone stands too little apart from the rows around it; the
    # middle and last cells of a row leave it to the first.
    states = []
    looks = [("Default", None), ("Hover", "Control / Hover"), ("Selected", "Control / Selected"),
             ("Selected Hover", "Control / Selected"), ("Disabled", None)]
    # Items have a state per check state too: a state name without a check
    # word is the unchecked one.
    checks = [(None, False)] if row else [(None, False), ("Checked", True), ("PartiallyChecked", "partly")]
    for check_word, checked in checks:
        for state, fill in looks:
            kids = [rect(doc, "[Selection]", 0, 0, w, h, "ltrb", palette("Highlight"), visible=False, opacity=0.25),
                    rect(doc, "[Alternative]", 0, 0, w, h, "ltrb", palette("AlternateBase"), visible=False),
                    rect(doc, "[Border]", 0, h - 1, w, 1, "lrbh", "Control / Border", visible=False)]
            if not row:
                # Check box and icon docked before the text, which takes the rest.
                cw = w - 8
                kids = [
                    group("[ContentFrame]", 4, 0, cw, h, "ltrb", [
                        item_check(doc, h, checked),
                        group("[Icon]", 0, 0, 16, h, "tb", [rect(doc, "[:icon]", 0, 0, 16, h, "ltrb")],
                              dock="left", spacing=6),
                        group("[Text]", 46, 0, cw - 46, h, "ltrb",
                              [text(doc, "[:text]", 0, 0, cw - 46, h, colour=palette("Text"))]),
                    ], sized=True),
                    rect(doc, "[Background]", 0, 0, w, h, "ltrb", palette("Base"), visible=False),
                ] + kids
            if accent and "Selected" in state:
                kids.insert(0, rect(doc, "Accent", 0, 3, 4, h - 6, "ltb", palette("Highlight"), r=1))
            if check_word is None:
                name_of_state = state
            elif state == "Default":
                name_of_state = check_word
            else:
                name_of_state = "%s %s" % (state, check_word)
            states.append((name_of_state, fill, None, kids))
    component(doc, name, w, h, states, r=0)


def header(doc):
    w, h = 100, 32
    states = []
    for state, fill in [("Default", palette("Button")), ("Hover", "Control / Hover"),
                        ("Pressed", "Control / Pressed"), ("UpArrow", palette("Button")),
                        ("DownArrow", palette("Button"))]:
        # Header sections draw their label apart: the text and icon sit in
        # parts that the section element hides.
        kids = [
            group("[Text]", 8, 0, w - 28, h, "ltrb", [text(doc, "[:text]", 0, 0, w - 28, h, colour=palette("ButtonText"))]),
            group("[Icon]", 6, 8, 16, 16, "lt", [rect(doc, "[:icon]", 0, 0, 16, 16, "lt")]),
            arrow(doc, "[SortIndicator]", w - 18, 14, palette("ButtonText"), "tr", down="Up" not in state),
            rect(doc, "[Border]", w - 1, 0, 1, h, "trbw", "Control / Border"),
            rect(doc, "[Bottom]", 0, h - 1, w, 1, "lrbh", "Control / Border"),
        ]
        states.append((state, fill, None, kids))
    component(doc, "Qt / HeaderSection", w, h, states, r=0)


def menu(doc):
    w, h = 200, 100
    kids = [rect(doc, "[ContentFrame]", 4, 4, w - 8, h - 8, "ltrb")]
    component(doc, "Qt / Menu", w, h, [("Default", palette("Base"), "Control / Border", kids)], r=6)
    w, h = 200, 32
    states = []
    for state, fill in [("Default", None), ("Hover", "Control / Hover"), ("Checked", None),
                        ("Checked Hover", "Control / Hover"), ("Disabled", None)]:
        kids = [
            text(doc, "[:text]", 40, 0, w - 70, h, colour=palette("Text")),
            rect(doc, "[:icon]", 12, 8, 16, 16, "lt"),
            path(doc, "[CheckIndicator]", 14, 12, [(0, 4), (3, 7), (10, 0)], palette("Text"), "lt")
            if "Checked" in state else rect(doc, "[CheckIndicator]", 14, 12, 10, 8, "lt"),
            path(doc, "[MenuArrow]", w - 18, 12, [(0, 0), (4, 4), (0, 8)], palette("Text"), "tr"),
            rect(doc, "[Default]", 0, 0, 3, h, "ltb", palette("Highlight"), visible=False),
        ]
        states.append((state, fill, None, kids))
    component(doc, "Qt / MenuItem", w, h, states)
    kids = [rect(doc, "[Line]", 8, 4, w - 16, 1, "lrth", "Control / Border"),
            text(doc, "[:text]", 8, 0, w - 16, 9, colour=palette("Dark"), size=11)]
    component(doc, "Qt / MenuItem-Separator", w, 9, [("Default", None, None, kids)], r=0)
    kids = [rect(doc, "[ContentFrame]", 2, 2, 196, 28, "ltrb")]
    component(doc, "Qt / MenuBar", 200, 32, [("Default", palette("Window"), None, kids)], r=0)
    states = []
    for state, fill in [("Default", None), ("Hover", "Control / Hover"), ("Pressed", "Control / Pressed"),
                        ("Disabled", None)]:
        states.append((state, fill, None, [text(doc, "[:text]", 10, 0, 40, 28, colour=palette("WindowText"),
                                                align="hcenter|vcenter")]))
    component(doc, "Qt / MenuBarItem", 60, 28, states)


def progress(doc):
    w, h = 200, 20
    kids = [text(doc, "[:text]", 0, 0, w, h, colour=palette("WindowText"), align="hcenter|vcenter", size=12),
            rect(doc, "[Progress]", 0, 8, 100, 4, "lt", palette("Highlight"), r=2),
            rect(doc, "[Groove]", 0, 8, w, 4, "lrh", "Control / Border", r=2)]
    component(doc, "Qt / ProgressBar", w, h, [("Default", None, None, kids)], r=0)


def slider(doc):
    w, h = 200, 24
    states = []
    for state, knob in [("Default", palette("Highlight")), ("Hover", "Accent / Hover"),
                        ("Pressed", "Accent / Pressed")]:
        kids = [ellipse(doc, "[Slider]", 0, 2, 20, 20, "lt", knob, palette("Base")),
                rect(doc, "[Progress]", 0, 10, 20, 4, "lt", palette("Highlight"), r=2),
                rect(doc, "[Groove]", 0, 10, w, 4, "lrh", palette("Dark"), r=2),
                rect(doc, "[Down]", 0, 20, w, 4, "lrbh")]
        states.append((state, None, None, kids))
    component(doc, "Qt / Slider", w, h, states, r=0)


def tool_button(doc):
    # Icon and text sit in parts of their own that the style hides as the
    # button's tool-button style says: the icon docked beside the text (or
    # above it, under the text-under-icon modifier), the text taking the rest.
    for name, w, h, dock in [("Qt / ToolButton", 48, 24, "left"),
                             ("Qt / ToolButton[:text-under-icon]", 48, 44, "top")]:
        states = []
        # A checked button is outlined in the accent: its fill alone stands
        # too little apart from an unchecked one.
        for state, fill, stroke in [("Default", None, None), ("Hover", "Control / Hover", None),
                                    ("Pressed", "Control / Pressed", None),
                                    ("Checked", "Control / Selected", palette("Highlight")), ("Disabled", None, None)]:
            cw, ch = w - 8, h - 8
            if dock == "left":
                icon = group("[Icon]", 0, 0, 16, ch, "tb", [rect(doc, "[:icon]", 0, 0, 16, ch, "ltrb")],
                             dock="left", spacing=4)
                label = group("[Text]", 20, 0, cw - 20, ch, "ltrb",
                              [text(doc, "[:text]", 0, 0, cw - 20, ch, colour=palette("ButtonText"),
                                    align="hcenter|vcenter")])
            else:
                icon = group("[Icon]", 0, 0, cw, 16, "lr", [rect(doc, "[:icon]", 0, 0, cw, 16, "ltrb")],
                             dock="top", spacing=4)
                label = group("[Text]", 0, 20, cw, ch - 20, "ltrb",
                              [text(doc, "[:text]", 0, 0, cw, ch - 20, colour=palette("ButtonText"),
                                    align="hcenter|vcenter")])
            kids = [
                rect(doc, "[MenuButton]", w - 12, 0, 12, h, "trbw"),
                arrow(doc, "[MenuArrow]", w - 11, h - 8, palette("ButtonText"), "rb"),
                group("[ContentFrame]", 4, 4, cw, ch, "ltrb", [icon, label], sized=True),
                rect(doc, "[Base]", 0, 0, w, h, "ltrb"),
            ]
            states.append((state, fill, stroke, kids))
        component(doc, name, w, h, states)


def misc(doc):
    kids = [text(doc, "[:text]", 8, 4, 104, 24, colour=palette("ToolTipText"), size=13),
            rect(doc, "[ContentFrame]", 8, 4, 104, 24, "ltrb")]
    component(doc, "Qt / ToolTip", 120, 32, [("Default", palette("ToolTipBase"), "Control / Border", kids)])
    states = []
    for state, fill in [("Default", palette("Button")), ("Hover", "Control / Hover"),
                        ("Selected", "Control / Selected")]:
        states.append((state, fill, None, [
            text(doc, "[:text]", 32, 0, 160, 32, colour=palette("ButtonText"), weight="Semibold"),
            rect(doc, "[:icon]", 8, 8, 16, 16, "lt"),
            rect(doc, "[Selection]", 0, 0, 3, 32, "ltb", palette("Highlight"), visible=False),
            rect(doc, "[Focus]", 1, 1, 198, 30, "ltrb", stroke=palette("Text"), visible=False)]))
    component(doc, "Qt / ToolBoxItem", 200, 32, states, r=0)
    component(doc, "Qt / Splitter", 5, 40, [("Default", None, None,
                                             [rect(doc, "[Grip]", 2, 10, 1, 20, "t", palette("Dark"))])], r=0)
    kids = [rect(doc, "[ContentFrame]", 1, 1, 198, 98, "ltrb")]
    component(doc, "Qt / TabPanel", 200, 100, [("Default", palette("Base"), "Control / Border", kids)])


def grip_and_band(doc):
    # The size grip of the lower right corner: a triangle of dots that keeps
    # to the corner at any size.
    dots = [(9, 1), (5, 5), (9, 5), (1, 9), (5, 9), (9, 9)]
    kids = [rect(doc, "[Dot%d]" % i, x, y, 2, 2, "rb", palette("Dark"), r=1) for i, (x, y) in enumerate(dots)]
    component(doc, "Qt / SizeGrip", 12, 12, [("Default", None, None, kids)], r=0)
    # The rubber band: a faint highlight inside a highlight border.
    w, h = 100, 60
    kids = [rect(doc, "[Fill]", 1, 1, w - 2, h - 2, "ltrb", palette("Highlight"), opacity=0.2)]
    component(doc, "Qt / RubberBand", w, h, [("Default", None, palette("Highlight"), kids)], r=0)


def chevron(doc, name, x, y, colour, direction, anc="lt"):
    pts = {"down": [(0, 0), (4, 4), (8, 0)], "up": [(0, 4), (4, 0), (8, 4)],
           "right": [(0, 0), (4, 4), (0, 8)], "left": [(4, 0), (0, 4), (4, 8)]}[direction]
    return path(doc, name, x, y, pts, colour, anc, 1.2)


def spin_box(doc):
    w, h = 120, 32
    states = []
    for state, stroke in [("Default", "Control / Border"), ("Hover", palette("Dark")),
                          ("Focused", palette("Highlight")), ("Disabled", "Control / Border")]:
        kids = [
            rect(doc, "[Focus]", 0, h - 2, w, 2, "lrbh", palette("Highlight"), visible=False),
            group("[Up]", w - 28, 2, 26, h / 2 - 2, "tr",
                  [chevron(doc, "[UpGlyph]", 9, 5, palette("ButtonText"), "up")]),
            group("[Down]", w - 28, h / 2, 26, h / 2 - 2, "br",
                  [chevron(doc, "[DownGlyph]", 9, 5, palette("ButtonText"), "down")]),
            rect(doc, "[Text]", 4, 2, w - 34, h - 4, "ltrb"),
        ]
        states.append((state, palette("Base"), stroke, kids))
    component(doc, "Qt / SpinBox", w, h, states)


def group_box(doc):
    w, h = 200, 100
    states = []
    for state, box in [("Default", palette("Base")), ("Checked", palette("Highlight")),
                       ("Disabled", palette("Base"))]:
        checked = "Checked" in state
        indicator = [rect(doc, "[CheckIndicator]", 0, 4, 16, 16, "lt", box,
                          palette("Highlight") if checked else palette("Dark"), r=3)]
        if checked:
            indicator.insert(0, path(doc, "[Mark]", 3, 8, [(0, 4), (3, 7), (10, 0)],
                                     palette("HighlightedText"), "lt"))
        kids = indicator + [
            rect(doc, "[Icon]", 0, 4, 16, 16, "lt", visible=False),
            group("[Text]", 22, 0, w - 22, 24, "lrth",
                  [text(doc, "[:text]", 0, 0, w - 22, 24, colour=palette("WindowText"), weight="Semibold")]),
            rect(doc, "[Title]", 0, 0, w, 24, "lrth"),
            rect(doc, "[ContentFrame]", 0, 28, w, h - 28, "ltrb", None, "Control / Border",
                 r=doc.spec["radius"]),
        ]
        states.append((state, None, None, kids))
    component(doc, "Qt / GroupBox", w, h, states, r=0)


def dock_title(doc):
    w, h = 200, 28
    states = []
    for state in ["Default", "Disabled"]:
        kids = [
            text(doc, "[:text]", 8, 0, w - 68, h, colour=palette("WindowText"), weight="Semibold"),
            rect(doc, "[Title]", 8, 0, w - 68, h, "ltrb"),
            rect(doc, "[Icon]", 8, 6, 16, 16, "lt", visible=False),
            group("[Float]", w - 54, 4, 22, 20, "tr",
                  [rect(doc, "[FloatGlyph]", 6, 5, 10, 10, "lt", None, palette("WindowText"))]),
            group("[Close]", w - 28, 4, 22, 20, "tr",
                  [path(doc, "[CloseGlyph]", 7, 6, [(0, 0), (8, 8), (4, 4), (8, 0), (0, 8)],
                        palette("WindowText"), "lt", 1.2)]),
            rect(doc, "[Grip]", 0, 0, 2, h, "ltb", visible=False),
        ]
        states.append((state, "Frame", None, kids))
    component(doc, "Qt / DockWidgetTitleBar", w, h, states, r=0)


def bars(doc):
    w, h = 200, 40
    # The grip and the overflow button take their groups' own size, not the
    # few pixels of their dots and glyph: a user grabs and clicks them.
    kids = [
        group("[Grip]", 2, 8, 6, h - 16, "ltbw",
              [rect(doc, "[Dot%d]" % i, 2, 2 + 6 * i, 2, 2, "lt", palette("Dark")) for i in range(4)], sized=True),
        group("[More]", w - 16, 0, 16, h, "trbw", [chevron(doc, "[MoreGlyph]", 6, 16, palette("ButtonText"), "right")],
              sized=True),
    ]
    component(doc, "Qt / ToolBar", w, h, [("Default", palette("Window"), None, kids)], r=0)
    kids = [rect(doc, "[Line]", 0, 0, 200, 1, "lrth", "Control / Border")]
    component(doc, "Qt / StatusBar", 200, 24, [("Default", palette("Window"), None, kids)], r=0)
    kids = [rect(doc, "[Separator]", 99, 4, 1, 16, "trb", "Control / Border")]
    component(doc, "Qt / StatusBarItem", 100, 24, [("Default", None, None, kids)], r=0)


def tree_branch(doc):
    w, h = 20, 28
    states = [("Default", None, None, [])]
    for state, direction in [("Collapsed", "right"), ("Collapsed Hover", "right"), ("Expanded", "down"),
                             ("Expanded Hover", "down")]:
        colour = palette("Highlight") if "Hover" in state else palette("Text")
        x, y = (8, 10) if direction == "right" else (6, 12)
        states.append((state, None, None, [chevron(doc, "[Glyph]", x, y, colour, direction, "")]))
    component(doc, "Qt / TreeBranch", w, h, states, r=0)


def suite(doc):
    # The suite's own components (ribbon, grid, toggle switch).
    w, h = 80, 32
    states = []
    for state, fill in [("Default", None), ("Hover", "Control / Hover"), ("Selected", None),
                        ("Selected Hover", None)]:
        selected = "Selected" in state
        states.append((state, fill, None, [
            text(doc, "[:text]", 8, 0, w - 16, h - 3, colour=palette("WindowText"), align="hcenter|vcenter",
                 weight="Semibold" if selected else "Regular"),
            rect(doc, "[Selection]", 12, h - 3, w - 24, 3, "lrbh", palette("Highlight"), r=1.5, visible=selected),
            rect(doc, "[Focus]", 2, 2, w - 4, h - 4, "ltrb", stroke=palette("Text"), visible=False)]))
    component(doc, "Orvane / RibbonTab", w, h, states)
    # The group's caption is the ribbon's own label element: the component
    # draws only the frame around the group.
    w, h = 160, 100
    kids = [rect(doc, "[Separator]", w - 1, 6, 1, h - 12, "trbw", "Control / Border")]
    component(doc, "Orvane / RibbonGroup", w, h, [("Default", None, None, kids)], r=0)
    w, h = 100, 32
    states = []
    for state, fill in [("Default", palette("Button")), ("Hover", "Control / Hover"),
                        ("Pressed", "Control / Pressed"), ("Selected", "Control / Selected")]:
        states.append((state, fill, None, [
            group("[Text]", 8, 0, w - 52, h, "ltrb",
                  [text(doc, "[:text]", 0, 0, w - 52, h, colour=palette("ButtonText"))]),
            group("[Icon]", 6, 8, 16, 16, "lt", [rect(doc, "[:icon]", 0, 0, 16, 16, "lt")]),
            rect(doc, "[CheckIndicator]", 6, 8, 16, 16, "lt", palette("Base"), palette("Dark"), r=3),
            arrow(doc, "[SortIndicator]", w - 42, 14, palette("ButtonText"), "tr"),
            group("[Filter]", w - 32, 6, 14, 20, "tr",
                  [path(doc, "[FilterGlyph]", 2, 6, [(0, 0), (10, 0), (6, 5), (6, 9), (4, 9), (4, 5), (0, 0)],
                        palette("ButtonText"), "lt", 1.0)]),
            group("[MenuButton]", w - 16, 0, 14, h, "trbw",
                  [arrow(doc, "[MenuGlyph]", 3, 14, palette("ButtonText"), "lt")]),
            rect(doc, "[Border]", w - 1, 0, 1, h, "trbw", "Control / Border"),
            rect(doc, "[Bottom]", 0, h - 1, w, 1, "lrbh", "Control / Border"),
        ]))
    component(doc, "Orvane / GridHeaderSection", w, h, states, r=0)
    w, h = 120, 24
    states = []
    for state, track, stroke, knob, x in [
            ("Default", palette("Base"), palette("Dark"), palette("Dark"), 5),
            ("Hover", "Control / Hover", palette("Dark"), palette("Text"), 5),
            ("Checked", palette("Highlight"), palette("Highlight"), palette("HighlightedText"), 25),
            ("Checked Hover", "Accent / Hover", "Accent / Hover", palette("HighlightedText"), 25),
            ("Disabled", palette("Base"), "Control / Border", "Control / Border", 5),
            ("Checked Disabled", "Control / Border", "Control / Border", palette("Base"), 25)]:
        states.append((state, None, None, [
            group("[CheckIndicator]", 0, 2, 40, 20, "lt",
                  [ellipse(doc, "[Knob]", x, 5, 10, 10, "lt", knob),
                   rect(doc, "[Track]", 0, 0, 40, 20, "lt", track, stroke, r=10)]),
            group("[Content]", 48, 0, w - 48, h, "ltrb",
                  [text(doc, "[:text]", 0, 0, w - 48, h, colour=palette("WindowText"))]),
            rect(doc, "[Focus]", 0, 0, w, h, "ltrb", stroke=palette("Text"), r=2, visible=False)]))
    component(doc, "Orvane / ToggleSwitch", w, h, states, r=0)


def themes_xml(spec):
    names = spec["themes"]
    order = spec["order"]
    out = ["<Themes>"]
    out += ['<Theme name=%s/>' % quoteattr(n) for n in names]

    def colour(name, values):
        vals = "".join('<ColorValue exclusive="true"><Fill fillType="solid" color="#ff%s"/></ColorValue>'
                       % values[i][1:] for i in order)
        out.append('<Color uid="%s" name=%s>%s</Color>' % (uid("colour", name), quoteattr(name), vals))

    for role, values in PALETTE.items():
        colour(palette(role), values)
    for role, values in DISABLED.items():
        colour(palette(role, "Disabled"), values)
    for name, values in DESIGN.items():
        colour(name, values)
    if spec["application_font"]:
        vals = "".join('<FontValue><Font family=%s size="15" weight="Regular"/></FontValue>'
                       % quoteattr(spec["font"]) for _ in names)
        out.append('<Font uid="%s" name="Application">%s</Font>' % (uid("font", "Application"), vals))
    out.append("</Themes>")
    return "".join(out)


def build(name, spec):
    doc = Doc(spec)
    push_button(doc, "Qt / PushButton", BUTTON_STATES, palette("ButtonText"))
    push_button(doc, "Qt / PushButton[:accent]", ACCENT_STATES, palette("HighlightedText"))
    check_like(doc, "Qt / CheckBox", False)
    check_like(doc, "Qt / RadioButton", True)
    scroll_bar(doc, "Qt / ScrollBar", 20)
    scroll_bar(doc, "Qt / ScrollBar-Lite", 8)
    combo_box(doc)
    tab(doc)
    item(doc, "Qt / ListViewItem", 100, 28, False, accent=True)
    item(doc, "Qt / ListViewItem[:middle]", 100, 28, False)
    item(doc, "Qt / ListViewItem[:last]", 100, 28, False)
    item(doc, "Qt / ListViewRow", 100, 28, True)
    header(doc)
    menu(doc)
    line_edit(doc)
    progress(doc)
    slider(doc)
    tool_button(doc)
    misc(doc)
    spin_box(doc)
    group_box(doc)
    dock_title(doc)
    bars(doc)
    tree_branch(doc)
    grip_and_band(doc)
    suite(doc)
    body = "\n".join(doc.out)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- Generated by tools/designs/designgen.py; do not edit. -->\n'
            '<DesignDocument version="1.0">\n%s\n<Root uuid="%s"><Children>'
            '<Components uuid="%s"><Children>\n%s\n</Children></Components></Children></Root>\n'
            '</DesignDocument>\n' % (themes_xml(spec), uid("root", name), uid("components", name), body))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "styles", "resources")
    for name, spec in DESIGNS.items():
        folder = os.path.join(target, name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + "Style.design"), "w", encoding="utf-8") as f:
            f.write(build(name, spec))


if __name__ == "__main__":
    main()
