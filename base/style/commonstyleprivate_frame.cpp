// Window frame and title bar.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"

#include "nativetitlebarfont_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "segoemdl2font.h"
#include "styleoptionrecords_p.h"
#include "styleoptionwindowframe.h"
#include "styleoptionwindowtitlebar.h"
#include "stylepixmaps_p.h"

#include <QtCore/QOperatingSystemVersion>
#include <QtGui/QTextOption>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

namespace {

// A record passes with a type of SO_TitleBar and a version of 101 or more, so a plain Qt title-bar
// record, whose version is far lower, is turned down. Null is allowed and gives false, which lets
// callers use this as their null check before reading the option.
bool isTitleBarRecord(const QStyleOption *option)
{
    return option != nullptr && option->version > 100 && option->type == QStyleOption::SO_TitleBar;
}

// Three records share the title-bar version and type; only the window title
// bar fills StyleOptionWindowTitleBar, and it paints with its window as the
// widget. The extra fields are read only for such a window, so that a popup
// caption record is never read past its end.
const StyleOptionWindowTitleBar *windowTitleBarRecord(const QStyleOption *option, const QWidget *widget)
{
    // The order matters: the version and type are known before the record test, and that test
    // comes before the cast below.
    if (!isTitleBarRecord(option) || widget == nullptr || !widget->isWindow()
        || !StyleOptionRecords::holds<StyleOptionWindowTitleBar>(option))
        return nullptr;
    // Direct children alone are looked at, so a title bar nested deeper in the window does not
    // count. The class is matched by its meta-object name, which needs no header of that class
    // here.
    const QObjectList &children = widget->children();
    for (const QObject *child : children) {
        if (child->inherits("WindowTitleBar"))
            return static_cast<const StyleOptionWindowTitleBar *>(option);
    }
    return nullptr;
}

// Rounded window corners belong to the desktop from build 22000 on.
bool systemRoundsWindowCorners()
{
    // Worked out on the first call and kept for the life of the process. On Windows the micro
    // version is the build number, so 21999 gives false and 22000 gives true; another platform
    // gives false whatever its number.
    static const bool rounded = [] {
        const QOperatingSystemVersion version = QOperatingSystemVersion::current();
        return version.type() == QOperatingSystemVersion::Windows && version.microVersion() > 21999;
    }();
    return rounded;
}

// Without a widget the application's ratio stands in, which is the highest among the screens, so a
// pixmap made for it is not too coarse on one of them.
qreal devicePixelRatioFor(const QWidget *widget)
{
    return widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
}

// The inset comes from the height alone and is cut to a whole number. A button 46 wide and 32 high
// gives 32 / 2.81 = 11.39, so 11; taken off all four sides, that leaves 24 by 10 for the glyph.
int glyphInset(const QRect &rect)
{
    return int(rect.height() / 2.81);
}

} // namespace

// The title bar's fill. drawGlyphTitleBar() also measures text and glyph colours against it, so a
// change here can change those colours too.
QColor CommonStylePrivate::titleBarWindowColor(const QPalette &palette, bool isActive, bool) const
{
    return palette.color(isActive ? QPalette::Active : QPalette::Inactive, QPalette::Base);
}

// The line colour that drawFrameWindow() uses for the application's own window frame; the active
// state picks the palette group.
QColor CommonStylePrivate::titleBarFrameColor(const QPalette &palette, bool isActive, bool) const
{
    return palette.color(isActive ? QPalette::Active : QPalette::Inactive, QPalette::Mid);
}

// Fills the background without text or buttons. A window title bar is filled over its own
// titleRect, any other caption over the option's rectangle. Under the painter's default
// composition a transparent fill leaves the pixels below as they were, so the view that reaches
// into the title bar stays visible.
void CommonStylePrivate::drawfillTitleBar(const QStyleOption *option, QPainter *painter, const QWidget *widget,
                                          const QColor &, const QColor &fill) const
{
    if (!isTitleBarRecord(option) || painter == nullptr)
        return;
    if (const StyleOptionWindowTitleBar *window = windowTitleBarRecord(option, widget))
        painter->fillRect(window->titleRect, window->extendViewIntoTitleBar ? QColor(Qt::transparent) : fill);
    else
        painter->fillRect(option->rect, fill);
}

// Draws one line of caption text with the font already set on the painter, so a caller must set
// the font first. Text that fits is centred; wider text starts at the leading edge and ends in an
// ellipsis. An empty rectangle draws nothing.
void CommonStylePrivate::drawTitleBarText(QPainter *painter, const QRect &rect, const QColor &color,
                                          const QString &text)
{
    if (painter == nullptr || rect.isEmpty())
        return;
    const QFontMetrics metrics = painter->fontMetrics();
    QTextOption textOption(Qt::AlignCenter);
    // QTextOption wraps at words by default, which would break a long caption into several lines.
    textOption.setWrapMode(QTextOption::NoWrap);
    QString shown = text;
    if (metrics.horizontalAdvance(text) > rect.width()) {
        // This replaces both alignment flags, dropping the horizontal centring. With a rectangle
        // 150 wide, a text of 200 is cut to at most 150 and starts at the edge, while a text of
        // 120 keeps its centring.
        textOption.setAlignment(Qt::AlignVCenter);
        shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    }
    painter->save();
    painter->setPen(color);
    painter->drawText(QRectF(rect), shown, textOption);
    painter->restore();
}

// The type check has to come first, because the cast below is valid for a title-bar record alone.
// False hands the request back to the entry point.
bool CommonStylePrivate::drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    if (!isTitleBarRecord(option))
        return false;
    return drawGlyphTitleBar(static_cast<const QStyleOptionTitleBar *>(option), painter, widget);
}

// Paints in a fixed order: background, caption text, then the buttons. The lambdas share the one
// record named button: prepare() sets its rectangle and state, the palette is set next, and
// panel() and glyphColor() then read what is there. Calling them in another order would draw with
// the previous button's values.
bool CommonStylePrivate::drawGlyphTitleBar(const QStyleOptionTitleBar *titleBar, QPainter *painter,
                                           const QWidget *widget) const
{
    if (titleBar == nullptr || painter == nullptr || q == nullptr)
        return false;
    const QStyleOptionTitleBar *option = titleBar;
    const StyleOptionWindowTitleBar *window = windowTitleBarRecord(option, widget);
    // Geometry and drawing are asked of the proxy, so a style wrapped around this one can still
    // override them.
    const QStyle *style = q->proxy();
    const bool active = option->state.testFlag(QStyle::State_Active);
    // Pressed and hovered describe the title bar as a whole; prepare() ties them to the button
    // named in activeSubControls.
    const bool pressed = option->state.testFlag(QStyle::State_Sunken);
    const bool hovered = option->state.testFlag(QStyle::State_MouseOver);
    const Qt::WindowFlags flags = titleBar->titleBarFlags;
    const Qt::WindowStates windowState(titleBar->titleBarState);

    // The buttons draw with a copy whose rectangle, state and palette change
    // per button; it is a full window record so that a style set may read it.
    StyleOptionWindowTitleBar button;
    if (window != nullptr)
        button = *window;
    else
        static_cast<QStyleOptionTitleBar &>(button) = *titleBar;

    // Call this first for each button. The state is built afresh, so nothing carries over from the
    // button before. With the close button active, pressed and hovered, it gets Sunken and
    // MouseOver, while the others stay Raised. The result tells whether this button is hovered,
    // for glyphColor().
    const auto prepare = [&](QStyle::SubControl subControl) -> bool {
        const bool isActive = (option->activeSubControls & subControl) != 0;
        button.rect = style->subControlRect(QStyle::CC_TitleBar, option, subControl, widget);
        button.state = isActive && pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (active)
            button.state |= QStyle::State_Active;
        if (isActive && hovered)
            button.state |= QStyle::State_MouseOver;
        return isActive && hovered;
    };
    // The highlight is derived from the option's palette and not from the copy, so repeated calls
    // do not darken it further. A factor of 120 divides the colour's value by 1.2, for example 240
    // to 200.
    const auto standardPalette = [&] {
        button.palette.setColor(QPalette::Active, QPalette::Button, Qt::transparent);
        button.palette.setColor(QPalette::Active, QPalette::Highlight,
                                option->palette.color(QPalette::Active, QPalette::Highlight).darker(120));
    };
    // Background; transparent when the client view reaches into the title bar.
    const QRectF titleRect = window != nullptr ? window->titleRect : QRectF(option->rect);
    const bool extended = window != nullptr && window->extendViewIntoTitleBar;
    const QColor fill = extended ? QColor(Qt::transparent) : titleBarWindowColor(option->palette, active, true);
    // Text and glyphs read on the fill: Qt gives an MDI caption's palette the
    // highlight as its base, where the window's text need not read.
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    // A fill that is not opaque says nothing about what really lies behind the text, so the
    // palette's colour is then used unchanged. Otherwise the highlighted text colour is offered as
    // the alternative.
    const auto onFill = [&](double minimum) {
        const QColor text = option->palette.color(group, QPalette::WindowText);
        if (fill.alpha() < 255)
            return text;
        return legibleTextColor(text, fill, { option->palette.color(group, QPalette::HighlightedText) }, minimum);
    };
    // Glyphs ask for a lower minimum than the caption text, which passes 4.5 below.
    const QColor glyphText = onFill(3.0);
    // Reads the button's palette at the moment of the call, so the palette must be final by then.
    // A WindowText that differs from the option's means that a button has set its own colour, such
    // as the grey of a disabled close button, and that colour wins over glyphText.
    const auto glyphColor = [&](bool buttonHovered) {
        if (buttonHovered)
            return button.palette.color(QPalette::HighlightedText);
        // A greyed glyph stays grey.
        const QColor own = button.palette.color(QPalette::WindowText);
        return own == option->palette.color(QPalette::WindowText) ? glyphText : own;
    };
    // An MDI caption's glyphs are small: their bold cut, as for its standard
    // pixmaps, keeps a line of full colour.
    const bool bold = qobject_cast<const QMdiSubWindow *>(widget) != nullptr;
    const auto glyph = [bold](SegoeMDL2Font::IconSymbol symbol) {
        return bold ? SegoeMDL2Font::IconSymbol(boldSymbol(symbol)) : symbol;
    };
    const auto panel = [&] { style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget); };
    // A button needs both the request in subControls and the matching window flag; either one
    // alone leaves it out.
    const auto shows = [&](QStyle::SubControl subControl, Qt::WindowType hint) {
        return (option->subControls & subControl) != 0 && flags.testFlag(hint);
    };

    // Fonts, pens and the like set from here on last until the matching restore() at the end, so
    // an early return in between would leave the caller's painter changed.
    painter->save();
    painter->fillRect(titleRect, fill);

    if ((option->subControls & QStyle::SC_TitleBarLabel) != 0) {
        // Set before the text is drawn, because drawTitleBarText() measures with the painter's
        // font. Without a widget the painter keeps the font it came with.
        if (widget != nullptr)
            painter->setFont(orv_getTitleBarFont(widget, -1));
        drawTitleBarText(painter, style->subControlRect(QStyle::CC_TitleBar, option, QStyle::SC_TitleBarLabel, widget),
                         onFill(4.5), titleBar->text);
    }

    // The system menu flag decides whether the close button appears at all; the close button flag
    // below decides whether it looks usable.
    if (shows(QStyle::SC_TitleBarCloseButton, Qt::WindowSystemMenuHint)) {
        const bool buttonHovered = prepare(QStyle::SC_TitleBarCloseButton);
        if (flags.testFlag(Qt::WindowCloseButtonHint)) {
            if (buttonHovered)
                button.palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
            // The close button has its own face colours in place of standardPalette(), and they
            // must be set before panel() reads them.
            button.palette.setColor(QPalette::Active, QPalette::Button, m_clrCloseButton);
            button.palette.setColor(QPalette::Active, QPalette::Highlight, m_clrCloseButtonHighlight);
            panel();
        } else {
            // A window that cannot be closed shows a disabled-looking glyph.
            button.palette.setColor(QPalette::Active, QPalette::WindowText, Qt::gray);
            // Greyed as well because glyphColor() returns this role while the button is hovered;
            // otherwise the glyph would light up under the mouse.
            button.palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::gray);
        }
        const int inset = glyphInset(button.rect);
        SegoeMDL2Font::paintSymbol(painter, glyph(SegoeMDL2Font::ChromeClose),
                                   button.rect.adjusted(inset, inset, -inset, -inset), glyphColor(buttonHovered));
    }
    // Drops the close button's colours. Without this a grey WindowText would still differ from the
    // option's, and glyphColor() would paint the following glyphs grey too.
    button.palette = option->palette;

    // The common path for maximize, minimize and restore. The panel goes down before the glyph,
    // which it would otherwise cover.
    const auto glyphButton = [&](QStyle::SubControl subControl, SegoeMDL2Font::IconSymbol symbol) {
        const bool buttonHovered = prepare(subControl);
        standardPalette();
        panel();
        const int inset = glyphInset(button.rect);
        SegoeMDL2Font::paintSymbol(painter, glyph(symbol), button.rect.adjusted(inset, inset, -inset, -inset),
                                   glyphColor(buttonHovered));
    };
    // Left out while the window is maximized, when the restore button below takes its place.
    if (shows(QStyle::SC_TitleBarMaxButton, Qt::WindowMaximizeButtonHint)
        && !windowState.testFlag(Qt::WindowMaximized))
        glyphButton(QStyle::SC_TitleBarMaxButton, SegoeMDL2Font::ChromeMaximize);
    if (shows(QStyle::SC_TitleBarMinButton, Qt::WindowMinimizeButtonHint)
        && !windowState.testFlag(Qt::WindowMinimized))
        glyphButton(QStyle::SC_TitleBarMinButton, SegoeMDL2Font::ChromeMinimize);
    // Restore needs the state and the flag that belongs to it. A maximized window with both flags
    // shows minimize and restore; a minimized one shows maximize and restore, provided the
    // sub-controls are requested.
    if ((option->subControls & QStyle::SC_TitleBarNormalButton) != 0
        && ((flags.testFlag(Qt::WindowMinimizeButtonHint) && windowState.testFlag(Qt::WindowMinimized))
            || (flags.testFlag(Qt::WindowMaximizeButtonHint) && windowState.testFlag(Qt::WindowMaximized))))
        glyphButton(QStyle::SC_TitleBarNormalButton, SegoeMDL2Font::ChromeRestore);

    if (shows(QStyle::SC_TitleBarShadeButton, Qt::WindowShadeButtonHint)) {
        const bool buttonHovered = prepare(QStyle::SC_TitleBarShadeButton);
        standardPalette();
        panel();
        // A quarter of the height on all sides: a button of 32 by 32 gets an inset of 8 and a
        // target of 16 by 16.
        const int inset = int(button.rect.height() * 0.25);
        const QRect target = button.rect.adjusted(inset, inset, -inset, -inset);
        // The copy carries the title bar's own icon, which is preferred here; the restore glyph
        // stands in when it is null. The pen matters to an icon engine that draws with the
        // painter's pen.
        if (!button.icon.isNull()) {
            painter->setPen(glyphColor(buttonHovered));
            button.icon.paint(painter, target, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        } else {
            SegoeMDL2Font::paintSymbol(painter, glyph(SegoeMDL2Font::ChromeRestore), target, glyphColor(buttonHovered));
        }
    }

    if (shows(QStyle::SC_TitleBarContextHelpButton, Qt::WindowContextHelpButtonHint)) {
        prepare(QStyle::SC_TitleBarContextHelpButton);
        standardPalette();
        panel();
        // Kept because button.rect is shrunk next. The panel has to be drawn before that, or the
        // button's face would shrink with the glyph.
        const QRect whole = button.rect;
        const int inset = glyphInset(whole);
        // The glyph is made for the inset square and centred in the whole button.
        button.rect = whole.adjusted(inset, inset, -inset, -inset);
        const QPixmap pixmap = style->standardPixmap(QStyle::SP_TitleBarContextHelpButton, &button, widget);
        style->drawItemPixmap(painter, whole, Qt::AlignCenter, pixmap);
    }

    // Shares its window flag with the shade button, so subControls decides which of the two is
    // drawn.
    if (shows(QStyle::SC_TitleBarUnshadeButton, Qt::WindowShadeButtonHint)) {
        prepare(QStyle::SC_TitleBarUnshadeButton);
        const bool buttonPressed = button.state.testFlag(QStyle::State_Sunken);
        // The size is in device-independent pixels: at a ratio of 2 the icon may deliver up to 20
        // by 20 real pixels for the same 10 by 10 area.
        const QPixmap pixmap = style->standardIcon(QStyle::SP_TitleBarUnshadeButton, &button, widget)
                                   .pixmap(QSize(10, 10), devicePixelRatioFor(widget), QIcon::Normal, QIcon::Off);
        standardPalette();
        panel();
        // Keeps the shift of a pressed button to this pixmap; the system menu icon drawn
        // afterwards would otherwise move with it. The panel is already painted and stays in
        // place.
        painter->save();
        if (buttonPressed)
            painter->translate(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &button, widget),
                               style->pixelMetric(QStyle::PM_ButtonShiftVertical, &button, widget));
        style->drawItemPixmap(painter, button.rect, Qt::AlignCenter, pixmap);
        painter->restore();
    }

    // No panel here, so the icon stands directly on the title bar's fill. The title bar's own icon
    // comes first, then the style's menu icon at the small icon size.
    if (shows(QStyle::SC_TitleBarSysMenu, Qt::WindowSystemMenuHint)) {
        prepare(QStyle::SC_TitleBarSysMenu);
        if (!titleBar->icon.isNull()) {
            titleBar->icon.paint(painter, button.rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        } else {
            const int size = style->pixelMetric(QStyle::PM_SmallIconSize, &button, widget);
            const QPixmap pixmap = style->standardIcon(QStyle::SP_TitleBarMenuButton, &button, widget)
                                       .pixmap(QSize(size, size), devicePixelRatioFor(widget), QIcon::Normal,
                                               QIcon::Off);
            style->drawItemPixmap(painter, button.rect, Qt::AlignCenter, pixmap);
        }
    }

    painter->restore();
    return true;
}

// Handles two kinds of frame record: the application's own window frame, recognised by its record,
// and plain Qt frames, recognised by the widget's class. True means that the request is settled,
// even where nothing was painted; false passes it on.
bool CommonStylePrivate::drawFrameWindow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (option == nullptr || painter == nullptr || option->type != QStyleOption::SO_Frame)
        return false;

    if (option->version > 100 && StyleOptionRecords::holds<StyleOptionWindowFrame>(option)) {
        const auto *frame = static_cast<const StyleOptionWindowFrame *>(option);
        // The left margin stands for all four sides. A width of zero counts as handled, so that no
        // later hook or base style draws a frame after all.
        const double border = frame->frameMargins.left();
        if (border <= 0)
            return true;
        const bool active = option->state.testFlag(QStyle::State_Active);
        const QPen pen(QBrush(titleBarFrameColor(option->palette, active, true)), border + 0.2, Qt::SolidLine,
                       Qt::SquareCap, Qt::MiterJoin);
        const QWidget *window = widget;
        // The style object is used when no widget was passed; isWidgetType() is what makes the
        // cast valid.
        if (window == nullptr && option->styleObject != nullptr && option->styleObject->isWidgetType())
            window = static_cast<const QWidget *>(option->styleObject);
        const bool maximized = window != nullptr && window->isMaximized();
        // A maximized window keeps square corners even where the desktop rounds the others; a
        // radius of 0 makes the rounded rectangle a plain one.
        const double radius = !maximized && systemRoundsWindowCorners() ? dpiScaledF(6.0, widget) : 0.0;
        // A pen paints half its width to either side of the path. With a border of 1 the pen is
        // 1.2 wide, and moving the path in by 0.6 puts its outer edge on the window rectangle
        // instead of outside it.
        const double half = pen.widthF() / 2.0;
        painter->save();
        painter->setPen(pen);
        painter->drawRoundedRect(frame->windowRect.adjusted(half, half, -half, -half), radius, radius,
                                 Qt::AbsoluteSize);
        painter->restore();
        return true;
    }

    // The remaining cases are told apart by the widget's class, so without a widget there is
    // nothing to decide on.
    if (option->version < 1 || widget == nullptr)
        return false;
    if (widget->inherits("RibbonBackstagePage")) {
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
        return true;
    }
    if (widget->inherits("QMdiSubWindow")) {
        if (!isOrvaneStyle()) {
            if (q == nullptr)
                return false;
            // The qualified call goes straight to QProxyStyle and bypasses an override in q, which
            // a virtual call would enter again.
            q->QProxyStyle::drawPrimitive(QStyle::PE_FrameWindow, option, painter, widget);
            return true;
        }
        const QPalette::ColorGroup group =
            option->state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        const QColor color = colorSubControl(QStringLiteral("QMdiSubWindow"), QStringLiteral("MdiFrameWindow"),
                                             group, QPalette::Dark);
        // Without a colour for this sub-control the frame is declined, not drawn with an invalid
        // pen.
        if (!color.isValid())
            return false;
        // The cast relies on the SO_Frame check at the top. The guard is a named object so that it
        // lives through the drawing; an unnamed one would be destroyed at the end of its own
        // statement.
        const PenGuard guard(painter, color, static_cast<const QStyleOptionFrame *>(option)->lineWidth);
        orv_drawRect(painter, option->rect);
        return true;
    }
    return false;
}

// Draws the requested close, restore and minimize buttons as a panel with an icon on top. Both are
// asked of the proxy style, so they follow its overrides.
bool CommonStylePrivate::drawMdiControls(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    // Every window's buttons, a plain main window's included: Qt's common
    // drawing asks for the glyphs without an option and draws them in the
    // application's window text, whatever the menu bar's face.
    if (!isOrvaneStyle() || option == nullptr || painter == nullptr || q == nullptr)
        return false;

    const QStyle *style = q->proxy();
    QStyleOptionButton base;
    static_cast<QStyleOption &>(base) = *option;
    const int iconSize = style->pixelMetric(QStyle::PM_TitleBarButtonIconSize, &base, widget);

    struct Button
    {
        QStyle::SubControl subControl;
        QStyle::StandardPixmap pixmap;
    };
    // This order is the painting order alone; the places come from subControlRect().
    static const Button buttons[] = {
        { QStyle::SC_MdiCloseButton, QStyle::SP_TitleBarCloseButton },
        { QStyle::SC_MdiNormalButton, QStyle::SP_TitleBarNormalButton },
        { QStyle::SC_MdiMinButton, QStyle::SP_TitleBarMinButton },
    };
    for (const Button &entry : buttons) {
        if ((option->subControls & entry.subControl) == 0)
            continue;
        QStyleOptionButton button;
        // A fresh copy for each button, so state flags changed for one do not reach the next.
        static_cast<QStyleOption &>(button) = *option;
        const bool isActive = (option->activeSubControls & entry.subControl) != 0;
        QPoint shift;
        // Pressed is tested before hovered: a button that is both loses MouseOver and is drawn
        // sunken. The shift moves the glyph and not the face, so metrics of 1 and 1 move it one
        // pixel right and one down.
        if (isActive && option->state.testFlag(QStyle::State_Sunken)) {
            button.state &= ~(QStyle::State_MouseOver | QStyle::State_Raised);
            button.state |= QStyle::State_Sunken;
            shift = QPoint(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal),
                           style->pixelMetric(QStyle::PM_ButtonShiftVertical));
        } else if (isActive && option->state.testFlag(QStyle::State_MouseOver)) {
            button.state &= ~QStyle::State_Sunken;
            button.state |= QStyle::State_Raised;
        } else {
            // The copied state belongs to the whole control. Clearing both flags keeps a hover or
            // press on one button from showing on its neighbours.
            button.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
            button.state |= QStyle::State_Raised;
        }
        button.rect = style->subControlRect(QStyle::CC_MdiControls, option, entry.subControl, widget);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, widget);
        // The glyph in the text colour of the button face under it, not the
        // black of a glyph asked for without an option.
        QStyleOptionButton glyph = button;
        glyph.state &= ~QStyle::State_MouseOver;
        glyph.rect = QRect();
        // Setting a role without a group writes it for all groups, so the glyph gets this colour
        // whichever group is read from the palette later.
        glyph.palette.setColor(QPalette::WindowText, glyph.palette.color(QPalette::ButtonText));
        const QPixmap pixmap = style->standardIcon(entry.pixmap, &glyph, widget).pixmap(
            QSize(iconSize, iconSize), devicePixelRatioFor(widget), QIcon::Normal, QIcon::Off);
        style->drawItemPixmap(painter, button.rect.translated(shift), Qt::AlignCenter, pixmap);
    }
    return true;
}
