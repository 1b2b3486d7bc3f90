// The Photoshop look: title bars, window frames, dock titles, sliders,
// scroll bars, tabs, headers, tool-bar parts and ribbon parts.
#include "adobephotoshopstyle_p.h"

#include "docktitlebarstyleoption.h"
#include "dpihelpers.h"
#include "officedrawing_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "ribbonbackstagestyleoption.h"
#include "ribbongroupstyleoption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "segoemdl2font.h"
#include "stylehelper.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>

#include <climits>

using namespace PhotoshopDrawing;
using OfficeDrawing::recordAs;

namespace {

// Puts the pen's colour on the four corner pixels inside r. QRect::right() and bottom() name the
// last pixels within the rectangle, so a 10 by 10 r at the origin gets points at 0 and 9.
void drawCorners(QPainter *painter, const QRect &r)
{
    painter->drawPoint(r.topLeft());
    painter->drawPoint(r.topRight());
    painter->drawPoint(r.bottomLeft());
    painter->drawPoint(r.bottomRight());
}

// A window outline with a doubled top edge.
void drawWindowGlyph(QPainter *painter, const QRect &r)
{
    // A one-pixel pen makes drawRect() cover one pixel more than the given width and height, so
    // the size is cut by one to keep the outline inside r.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    drawCorners(painter, r);
}

// The context-help question mark: '#' the glyph colour, '+' half of it.
QPixmap questionMark(const QColor &color)
{
    // The loops below index ten rows of ten characters without a length check, so each string has
    // to stay exactly ten characters long.
    static const char *const rows[] = { "..+####+..", ".###..###.", ".##....##.", ".....+##+.", "....+##...",
                                        "....##....", "....##....", "..........", "....##....", "....##...." };
    // A new QImage has undefined pixels and the loops skip the '.' cells, so the transparent fill
    // is what makes those cells empty.
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QColor half = color;
    half.setAlpha(128);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (rows[y][x] == '#')
                image.setPixelColor(x, y, color);
            else if (rows[y][x] == '+')
                image.setPixelColor(x, y, half);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

// Paints the frame that the title-bar buttons share: sides and a bottom edge, with the top left
// open. The caller passes the pressed and outline colour in the Light role and the hover colour in
// Highlight. Pressed wins when both flags are set. The pen is put back at the end, so the caller
// sets its glyph pen afterwards.
void AdobePhotoshopStylePrivate::drawTitleBarButtonFrame(QPainter *painter, const QStyleOption *option,
                                                         const QRect &rect, bool hovered, bool pressed) const
{
    // The fill stops one pixel short of the sides and the bottom, which leaves those pixels to the
    // lines below.
    if (pressed)
        painter->fillRect(rect.adjusted(1, 0, -1, -1), option->palette.color(QPalette::Light));
    else if (hovered)
        painter->fillRect(rect.adjusted(1, 0, -1, -1), option->palette.color(QPalette::Highlight));
    const QPen saved = painter->pen();
    painter->setPen(option->palette.color(QPalette::Light));
    // The lines end two pixels before the lower corners and one point sits diagonally between
    // them, which rounds the corner. With a rect from 0,0 to 27,17 the bottom line runs from x 2
    // to 25, the left line ends at y 15 and the point is at 1,16.
    painter->drawLine(rect.left() + 2, rect.bottom(), rect.right() - 2, rect.bottom());
    painter->drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() - 2);
    painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom() - 2);
    painter->drawPoint(rect.left() + 1, rect.bottom() - 1);
    painter->drawPoint(rect.right() - 1, rect.bottom() - 1);
    painter->setPen(saved);
}

// Paints the caption bar in layers: the background, the elided text, then each button that is both
// requested in subControls and allowed by the window flags and state. The geometry is asked of the
// proxy, so a proxy style can move the parts. An option of another type paints nothing and still
// returns true.
bool AdobePhotoshopStylePrivate::drawTitleBar(const QStyleOptionComplex *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (bar == nullptr)
        return true;
    const QStyle *proxy = q->proxy();
    painter->save();
    QColor text = bar->palette.color(QPalette::Text);
    const QColor frame = titleBarFrameColor(bar->palette, bar->state & QStyle::State_Active, true);
    drawfillTitleBar(option, painter, widget, frame, bar->palette.color(QPalette::Window));
    if (bar->subControls & QStyle::SC_TitleBarLabel) {
        const QRect r = proxy->subControlRect(QStyle::CC_TitleBar, bar, QStyle::SC_TitleBarLabel, widget);
        painter->setPen(text);
        // The text is centred, so taking 14 pixels off the width leaves at least seven on each
        // side: a label 200 pixels wide elides its text to 186.
        if (!bar->text.isEmpty()) {
            const QString shown = painter->fontMetrics().elidedText(bar->text, Qt::ElideRight, r.width() - 14);
            painter->drawText(QRectF(r), shown, QTextOption(Qt::AlignCenter));
        }
    }
    const QString mainWindow = QStringLiteral("QMainWindow");
    const QString closeId = QStringLiteral("TitleBarCloseButton");
    // Both colours are looked up under the close button's id, yet the button lambda below uses
    // them for every button, so the whole row reacts alike.
    const QColor pressedColor = brushSubControl(mainWindow, closeId, QPalette::Active, QPalette::Light).color();
    const QColor hoverColor = brushSubControl(mainWindow, closeId, QPalette::Active, QPalette::Highlight).color();
    const Qt::WindowFlags flags = bar->titleBarFlags;
    const bool minimized = bar->titleBarState & Qt::WindowMinimized;
    const bool maximized = bar->titleBarState & Qt::WindowMaximized;
    // The room round the context-help glyph. The restore button's branch lowers it to 4, so that
    // branch has to run before the help button's.
    int inset = 5;
    // The glyphs keep five pixels of room round them; a button too low for
    // that (an MDI caption's) gives up room, not the glyph, which keeps at
    // least eight pixels.
    const auto roomFor = [](const QRect &b, int room) { return qBound(1, (b.height() - 8) / 2, room); };

    // Draws the frame of one button; b is invalid when the button is not shown.
    const auto button = [&](QStyle::SubControl sc, QRect &b, QStyleOptionTitleBar &copy, bool hoverAllowed) {
        // b and copy are results as well as scratch space: after a true return they hold this
        // button's rectangle and its palette. A false return ends the && chain of the caller, so
        // no glyph is painted into an invalid rectangle.
        b = proxy->subControlRect(QStyle::CC_TitleBar, bar, sc, widget);
        if (!b.isValid())
            return false;
        const bool current = bar->activeSubControls & sc;
        // A button that may not react gets no hover state, and its copy keeps the palette's own
        // Highlight colour.
        const bool hovered = hoverAllowed && current && (bar->state & QStyle::State_MouseOver);
        const bool pressed = current && (bar->state & QStyle::State_Sunken);
        copy = *bar;
        copy.palette.setColor(QPalette::Light, pressedColor);
        if (hoverAllowed)
            copy.palette.setColor(QPalette::Highlight, hoverColor);
        drawTitleBarButtonFrame(painter, &copy, b, hovered, pressed);
        // This has to follow the frame, which restores the earlier pen. text is captured by
        // reference, so a colour changed before the call is the one the glyph gets.
        painter->setPen(text);
        return true;
    };
    // Cuts the button down to a square as wide as it is high, keeping the left edge; some callers
    // then shift the glyph to the middle. For a button 28 wide and 18 high the shift is 28 / 2 -
    // 18 / 2 = 5, which puts the square at 5 to 22.
    const auto square = [](const QRect &b) {
        QRect s = b;
        s.setWidth(b.height());
        return s;
    };
    QRect b;
    QStyleOptionTitleBar copy;
    if ((bar->subControls & QStyle::SC_TitleBarMinButton) && (flags & Qt::WindowMinimizeButtonHint) && !minimized
        && button(QStyle::SC_TitleBarMinButton, b, copy, true)) {
        // The room shrinks with the button: a height of 30 gives min(11, 5) = 5, while a height of
        // 14 gives 3, so eight pixels remain between the margins.
        const int k = roomFor(b, 5);
        const QPoint c = b.adjusted(k, k, -k, -k).center();
        // Two rows from c.x() - 2 to c.x() + 3 plus a cap on either end make a bar eight pixels
        // wide and two high in the lower half of the button.
        painter->drawLine(c.x() - 2, c.y() + 3, c.x() + 3, c.y() + 3);
        painter->drawLine(c.x() - 2, c.y() + 4, c.x() + 3, c.y() + 4);
        painter->drawLine(c.x() - 3, c.y() + 3, c.x() - 3, c.y() + 4);
        painter->drawLine(c.x() + 4, c.y() + 3, c.x() + 4, c.y() + 4);
    }
    // Once the window is maximized this button gives way to the restore button further down, which
    // tests the same hint with the opposite state.
    if ((bar->subControls & QStyle::SC_TitleBarMaxButton) && (flags & Qt::WindowMaximizeButtonHint) && !maximized
        && button(QStyle::SC_TitleBarMaxButton, b, copy, true)) {
        const QRect s = square(b);
        const int k = roomFor(b, 5);
        const QRect i = s.adjusted(k, k, -k, -k).translated(b.width() / 2 - s.width() / 2, 0);
        drawWindowGlyph(painter, i);
    }
    // The system-menu hint decides whether the close button appears at all; the close hint only
    // decides whether it is live. Without the latter it is still drawn, in the disabled text
    // colour and with no hover. The colour must change before button() runs, because button() sets
    // the pen from it.
    if ((bar->subControls & QStyle::SC_TitleBarCloseButton) && (flags & Qt::WindowSystemMenuHint)) {
        const bool closable = flags & Qt::WindowCloseButtonHint;
        if (!closable)
            text = bar->palette.color(QPalette::Disabled, QPalette::Text);
        if (button(QStyle::SC_TitleBarCloseButton, b, copy, closable)) {
            const QRect s = square(b);
            const int k = roomFor(b, 5);
            const QRect i = s.adjusted(k, k, -k, -k).translated(b.width() / 2 - s.width() / 2, 0);
            // Each arm of the cross is three strokes side by side. For an 8 by 8 square at the
            // origin the falling arm is 1,0 to 7,6 and 0,1 to 6,7, with 1,1 to 6,6 between them;
            // the corner points finish its ends.
            painter->drawLine(i.left() + 1, i.top(), i.right(), i.bottom() - 1);
            painter->drawLine(i.left(), i.top() + 1, i.right() - 1, i.bottom());
            painter->drawLine(i.right() - 1, i.top(), i.left(), i.bottom() - 1);
            painter->drawLine(i.right(), i.top() + 1, i.left() + 1, i.bottom());
            drawCorners(painter, i);
            painter->drawLine(i.left() + 1, i.top() + 1, i.right() - 1, i.bottom() - 1);
            painter->drawLine(i.left() + 1, i.bottom() - 1, i.right() - 1, i.top() + 1);
        }
    }
    // The restore button needs the hint that matches the current state: a minimized window needs
    // the minimize hint, a maximized one the maximize hint.
    const bool restoreShown = (minimized && (flags & Qt::WindowMinimizeButtonHint))
        || (maximized && (flags & Qt::WindowMaximizeButtonHint));
    if ((bar->subControls & QStyle::SC_TitleBarNormalButton) && restoreShown
        && button(QStyle::SC_TitleBarNormalButton, b, copy, true)) {
        inset = 4;
        const QRect s = square(b);
        const int k = roomFor(b, 4);
        QRect i = s.adjusted(k, k, -k, -k);
        i.translate(s.width() / 2 - i.width() / 2 + 3, 0);
        // Two overlapping windows share i. When i is 10 by 10, each is 7 by 7: the front one lies
        // at the lower left, the back one three pixels further right and three higher.
        const QRect front = i.adjusted(0, 3, -3, 0);
        drawWindowGlyph(painter, front);
        const QRect back = i.adjusted(3, 0, 0, -3);
        painter->save();
        // Taking the front window out of the clip hides the covered part of the back one without
        // painting over the button's fill. The restore below drops the clip, which would otherwise
        // cut off the parts painted later.
        painter->setClipRegion(QRegion(back).subtracted(QRegion(front)));
        drawWindowGlyph(painter, back);
        painter->restore();
    }
    if ((bar->subControls & QStyle::SC_TitleBarContextHelpButton) && (flags & Qt::WindowContextHelpButtonHint)
        && button(QStyle::SC_TitleBarContextHelpButton, b, copy, true)) {
        const QRect s = square(b);
        const int k = roomFor(b, inset);
        QRect i = s.adjusted(k, k, -k, -k);
        i.translate(s.width() / 2 - i.width() / 2 + 1, 0);
        painter->save();
        // The pixmap is 10 by 10 but i follows the button, so it may be scaled. A button 18 pixels
        // high gives an 8 by 8 target with an inset of 5 and an unscaled 10 by 10 one with an
        // inset of 4.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(i, questionMark(text));
        painter->restore();
    }
    const int height = bar->rect.height();
    // Paints the content of a shade or unshade button. It reads its colour from copy, so a
    // successful button() call has to come first. The bar's icon takes precedence; with a null
    // icon, the symbol appears only if the caller asks for it.
    const auto shadeGlyph = [&](const QRect &rect, bool symbol) {
        const bool hovered = (bar->activeSubControls & (QStyle::SC_TitleBarShadeButton | QStyle::SC_TitleBarUnshadeButton))
            && (bar->state & QStyle::State_MouseOver);
        const QColor pen = copy.palette.color(hovered ? QPalette::HighlightedText : QPalette::WindowText);
        painter->setPen(pen);
        if (bar->icon.isNull()) {
            if (symbol)
                SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeRestore, rect, pen);
        } else {
            bar->icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
    };
    if ((bar->subControls & QStyle::SC_TitleBarShadeButton) && (flags & Qt::WindowShadeButtonHint) && !minimized
        && button(QStyle::SC_TitleBarShadeButton, b, copy, true)) {
        // The margin is a share of the whole bar's height, cut down to an integer: a bar 30 pixels
        // high gives int(4.5) = 4.
        const int k = int(0.15 * height);
        shadeGlyph(b.adjusted(k, k, -k, -k), true);
    }
    if ((bar->subControls & QStyle::SC_TitleBarUnshadeButton) && (flags & Qt::WindowShadeButtonHint) && minimized
        && button(QStyle::SC_TitleBarUnshadeButton, b, copy, true)) {
        const int k = int(0.2 * height);
        shadeGlyph(b.adjusted(k, k, -k, -k), false);
    }
    // The menu icon has no frame, so it bypasses button(). A null window icon is replaced by the
    // standard menu pixmap, requested at 16 by 16.
    if ((bar->subControls & QStyle::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint)) {
        const QRect r = proxy->subControlRect(QStyle::CC_TitleBar, bar, QStyle::SC_TitleBarSysMenu, widget);
        if (r.isValid()) {
            if (bar->icon.isNull()) {
                const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarMenuButton, bar, widget).pixmap(16, 16);
                proxy->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
            } else {
                bar->icon.paint(painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
            }
        }
    }
    painter->restore();
    return true;
}

// Paints a window border as three nested outlines with pens 1, 3 and 1 wide: Light, Midlight,
// Light. Options that are null or not frames return false unpainted, and frame options with a
// version above 100 go to the base class.
bool AdobePhotoshopStylePrivate::drawFrameWindow(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (option == nullptr || option->type != QStyleOption::SO_Frame)
        return false;
    if (option->version > 100)
        return CommonStylePrivate::drawFrameWindow(option, painter, widget);
    painter->save();
    const QRectF r0(option->rect);
    QPen pen(option->palette.color(QPalette::Light), 1);
    // Each rectangle is derived from the one before it and from the pen about to be used, so the
    // rings have to be worked out from the outside in, with the new pen built first.
    const QRectF r1 = orv_adjustRectF(pen, r0);
    painter->setPen(pen);
    painter->drawRect(r1);
    pen = QPen(option->palette.color(QPalette::Midlight), 3);
    const QRectF r2 = orv_adjustRectF(pen, r1);
    painter->setPen(pen);
    painter->drawRect(r2);
    pen = QPen(option->palette.color(QPalette::Light), 1);
    const QRectF r3 = orv_adjustRectF(pen, r2);
    painter->setPen(pen);
    painter->drawRect(r3);
    painter->restore();
    return true;
}

// Handles two kinds of widget by class name. A QDockWidget gets a filled, outlined bar with its
// text, turned when the title bar is vertical; a DockTitleBar gets its background, grip, icon and
// text through the shared layout helper. Anything else, a null widget included, goes to the base
// class.
bool AdobePhotoshopStylePrivate::drawDockWidgetTitle(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    if (widget == nullptr)
        return CommonStylePrivate::drawDockWidgetTitle(option, painter, widget);
    const QStyle *proxy = q->proxy();
    if (widget->inherits("QDockWidget")) {
        const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option);
        if (dock == nullptr)
            return true;
        painter->save();
        QRect r = dock->rect;
        const bool vertical = dock->verticalTitleBar;
        if (vertical) {
            // A vertical bar is painted as a horizontal one under a quarter turn. With a bar 20
            // wide and 100 high at the origin, r becomes 100 by 20, and a point at x 0 lands at y
            // 99 while x 99 lands at y 0, so the title reads from bottom to top.
            r = r.transposed();
            painter->translate(r.left() - 1, r.top() + r.width());
            painter->rotate(-90);
            painter->translate(1 - r.left(), -r.top());
        }
        const QColor window = dock->palette.color(QPalette::Window);
        painter->setBrush(window.darker(110));
        painter->setPen(window.darker(130));
        painter->drawRect(r.adjusted(0, 1, -1, -3));
        const int m = proxy->pixelMetric(QStyle::PM_DockWidgetTitleMargin, option, widget);
        const int fw = proxy->pixelMetric(QStyle::PM_DockWidgetFrameWidth, option, widget);
        // This rectangle only measures the room left for the title; the text itself is placed by
        // r. Each button present takes its icon width, the margin and four pixels: with a margin
        // of 2 and a 10-pixel icon that is 16.
        QRect t = dock->rect.adjusted(0, 2, -1, -3);
        // actualSize() may return less than the requested 10 by 10 but not more, so a small icon
        // reserves only what it needs.
        const auto buttonWidth = [&](QStyle::StandardPixmap sp) {
            return proxy->standardIcon(sp, option, widget).actualSize(QSize(10, 10)).width();
        };
        if (dock->closable)
            t.setRight(t.right() - (m + buttonWidth(QStyle::SP_TitleBarCloseButton) + 4));
        if (dock->floatable)
            t.setRight(t.right() - (m + buttonWidth(QStyle::SP_TitleBarMaxButton) + 4));
        if (widget->isWindow()) {
            t.setTop(t.top() - fw);
            // The cache keys differ when the floating window has an icon other than the
            // application's; then a square as wide as t is high, plus the margin, is kept free for
            // it.
            if (widget->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
                t.setLeft(t.left() + t.height() + m);
        } else {
            t.setLeft(t.left() + m);
            if (!dock->closable && !dock->floatable)
                t.setRight(t.right() - m);
        }
        if (!vertical)
            t = QStyle::visualRect(dock->direction, dock->rect, t);
        if (!dock->title.isEmpty()) {
            const QString title = dock->fontMetrics.elidedText(dock->title, Qt::ElideRight,
                                                               vertical ? t.height() : t.width());
            q->drawItemText(painter, r.adjusted(5, 1, -5, -1), Qt::AlignLeft | Qt::AlignVCenter, dock->palette,
                            dock->state & QStyle::State_Enabled, title, QPalette::WindowText);
        }
        painter->restore();
        return true;
    }
    if (!widget->inherits("DockTitleBar"))
        return CommonStylePrivate::drawDockWidgetTitle(option, painter, widget);
    const auto *title = recordAs<DockTitleBarStyleOption>(option);
    if (title == nullptr)
        return false;
    // The fill covers the whole bar, so it comes before the grip, the icon and the text. Gray and
    // Black get no grip.
    painter->fillRect(title->rect, title->palette.brush(QPalette::Window));
    if (m_theme == AdobePhotoshopStyle::LightGray || m_theme == AdobePhotoshopStyle::DarkGray)
        OfficeDrawing::drawDockTitleGrip(painter, title->freeSpan, title->rect, title->palette.color(QPalette::Dark),
                                         widget);
    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    // The three rectangles start out null and are filled in by this call, so nothing may use them
    // before it.
    dockWidgetTitleLayout(title, widget, iconRect, textRect, buttonsRect);
    if (!title->icon.isNull())
        title->icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    // A gap where the text starts and a narrow one before the buttons.
    const bool rightToLeft = title->direction == Qt::RightToLeft;
    const QRect room = textRect.adjusted(rightToLeft ? 2 : 6, 0, rightToLeft ? -6 : -2, 0);
    // room is eight pixels narrower than textRect, so a very narrow bar can make its width
    // negative; the lower bound of 0 keeps that away from the elision. Eliding in the middle keeps
    // both the start and the end of the title.
    const QString text = title->fontMetrics.elidedText(title->title, Qt::ElideMiddle, qMax(0, room.width()));
    proxy->drawItemText(painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title->palette, true,
                        text, QPalette::WindowText);
    return true;
}

// Paints a slider in one of two looks. A RibbonSliderSlider gets a one-pixel groove and a small
// rectangular handle and returns early; other widgets get the groove, then the tick marks, then
// the handle on top. The handle is a rectangle or, with ticks on one side only, a shape pointing
// to that side. The early path runs before painter->save(), so it restores the pen by itself.
bool AdobePhotoshopStylePrivate::drawSlider(const QStyleOptionComplex *option, QPainter *painter,
                                            const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (slider == nullptr)
        return true;
    const QStyle *proxy = q->proxy();
    const QPalette &pal = slider->palette;
    const QRect groove = proxy->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderGroove, widget);
    const QRect handle = proxy->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderHandle, widget);
    const bool enabled = slider->state & QStyle::State_Enabled;
    // The handle is lit while the slider is pressed, or while the pointer is over the handle
    // itself; hovering over the groove is not enough.
    const bool handleLit = (slider->state & QStyle::State_Sunken)
        || ((slider->activeSubControls & QStyle::SC_SliderHandle) && (slider->state & QStyle::State_MouseOver));
    const bool horizontal = slider->orientation == Qt::Horizontal;
    if (widget != nullptr && widget->inherits("RibbonSliderSlider")) {
        if (!horizontal)
            return true;
        // The groove, a line alone, reads at 3:1 on the window's colour the
        // status bar and the ribbon show around it.
        painter->fillRect(QRect(groove.left(), groove.top(), groove.width(), 1),
                          legibleShadeOn(pal.color(QPalette::Shadow), { pal.color(QPalette::Window) }, 3.0));
        if (slider->subControls & QStyle::SC_SliderHandle) {
            QColor border = pal.color(QPalette::Shadow);
            QColor fill = pal.color(QPalette::Button);
            if (enabled && handleLit) {
                fill = QColor::fromRgb(StyleHelper::colorMakePale(fill.rgb(), 0.9));
                border = QColor::fromRgb(StyleHelper::colorMakeDarker(border.rgb(), 0.14));
            }
            const QRect r = orv_adjustRect(painter->pen(), handle);
            painter->fillRect(r, fill);
            const QPen saved = painter->pen();
            painter->setPen(border);
            painter->drawRect(r);
            painter->setPen(saved);
        }
        return true;
    }
    const int thickness = proxy->pixelMetric(QStyle::PM_SliderControlThickness, option, widget);
    const int len = proxy->pixelMetric(QStyle::PM_SliderLength, option, widget);
    const bool above = slider->tickPosition & QSlider::TicksAbove;
    const bool below = slider->tickPosition & QSlider::TicksBelow;
    painter->save();
    if ((slider->subControls & QStyle::SC_SliderGroove) && groove.isValid()) {
        int mid = thickness / 2;
        if (above)
            mid += len / 8;
        if (below)
            mid -= len / 8;
        painter->setPen(pal.color(QPalette::Shadow));
        painter->setBrush(pal.color(QPalette::Shadow));
        if (horizontal) {
            int y = groove.y() + 2 - mid;
            if (above && !below)
                y = groove.y() - handle.height() / 2 + 2;
            else if (below && !above)
                y = groove.y() + handle.height() / 2 + 2;
            // The one-pixel outline adds a pixel each way, so a width of groove.width() - 1 fills
            // the groove exactly, and a height of 2 covers three rows.
            painter->drawRect(groove.x(), y, groove.width() - 1, 2);
        } else {
            int x = groove.x() + 2;
            if (above && !below)
                x = groove.x() - handle.height() / 2 + 2;
            else if (below && !above)
                x = groove.x() + handle.height() / 2 + 2;
            painter->drawRect(x, groove.y(), 2, groove.height() - 1);
        }
    }
    if (slider->subControls & QStyle::SC_SliderTickmarks) {
        painter->setPen(pal.color(QPalette::Shadow));
        const int offset = proxy->pixelMetric(QStyle::PM_SliderTickmarkOffset, option, widget);
        const int available = proxy->pixelMetric(QStyle::PM_SliderSpaceAvailable, option, widget);
        int interval = slider->tickInterval;
        // The tick spacing falls back twice: to singleStep when no interval is set, then to
        // pageStep when neighbouring ticks would be under three pixels apart. For a range of 0 to
        // 100 over 200 pixels an interval of 1 gives 2 pixels, so a pageStep of 10 is used
        // instead.
        if (interval < 1)
            interval = slider->singleStep;
        if (QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, interval, available)
                - QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, 0, available)
            < 3)
            interval = slider->pageStep;
        // A pageStep of 0 would leave the loop below without progress, so the interval is kept at
        // 1 or more.
        interval = qMax(interval, 1);
        // Ticks have to line up with the centre of the handle, which travels the slider's length
        // less its own. With a length of 216 and a handle of 16 the span is 200, and the value 50
        // of 0 to 100 lands at 100 + 8 = 108, the middle.
        const int span = (horizontal ? slider->rect.width() : slider->rect.height()) - len;
        const QRect &r = slider->rect;
        // The counter is 64 bits wide because maximum + 1 and the step beyond it could overflow an
        // int.
        long long v = slider->minimum;
        // Running one past the maximum, with the value clamped, catches a range that ends just
        // short of a full step. From 0 to 99 by 10, v goes 0 to 90 and then 100, which is drawn as
        // the tick at 99.
        while (v <= (long long)(slider->maximum) + 1) {
            const int value = int(qMin<long long>(v, slider->maximum));
            const int pos = QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, value, span,
                                                            slider->upsideDown)
                + len / 2;
            // The ticks at both ends of the range begin one pixel closer to the edge, so they are
            // a pixel longer than the others.
            const int extra = (value == slider->minimum || value == slider->maximum) ? 1 : 2;
            if (horizontal) {
                if (above)
                    painter->drawLine(pos, r.top() + extra, pos, r.top() + offset);
                if (below)
                    painter->drawLine(pos, r.bottom() - extra, pos, r.bottom() - offset);
            } else {
                if (above)
                    painter->drawLine(r.left() + extra, pos, r.left() + offset, pos);
                if (below)
                    painter->drawLine(r.right() - extra, pos, r.right() - offset, pos);
            }
            if (interval == 1 && v == (long long)(slider->maximum) + 1)
                break;
            v += interval;
        }
    }
    if (slider->subControls & QStyle::SC_SliderHandle) {
        QBrush brush(pal.color(QPalette::Button));
        if (enabled && handleLit)
            brush = QColor::fromRgb(StyleHelper::colorMakePale(pal.color(QPalette::Button).rgb(), 0.9));
        else if (!enabled)
            brush = QBrush(pal.color(QPalette::Button), Qt::Dense4Pattern);
        const QColor dark = pal.color(QPalette::Dark);
        // With ticks on both sides or on neither there is no side to point to, so the handle stays
        // a plain rectangle.
        if (above == below) {
            painter->setPen(dark);
            painter->setBrush(brush);
            painter->drawRect(handle.adjusted(1, 1, -1, -1));
        } else {
            enum Direction { Up, Down, Left, Right };
            // The point faces the ticks. For a vertical slider TicksAbove means the left side and
            // TicksBelow the right.
            const Direction dir = horizontal ? (above ? Up : Down) : (above ? Left : Right);
            int x1 = handle.x();
            int x2 = handle.x() + handle.width();
            int y1 = handle.y();
            int y2 = handle.y() + handle.height();
            const int w = handle.width();
            const int h = handle.height();
            int d = 0;
            QPolygon polygon;
            switch (dir) {
            case Up:
                // The straight edge moves in by half the width and the tip reaches back out by d.
                // A handle 11 wide gives d = 5 and a shift of 5, so the tip is back at the
                // handle's top; one 10 wide gives d = 4 and a tip one pixel lower. The other
                // directions follow the same sums.
                d = (w + 1) / 2 - 1;
                y1 += w / 2;
                polygon << QPoint(x1, y1) << QPoint(x1, y2) << QPoint(x2, y2) << QPoint(x2, y1) << QPoint(x1 + d, y1 - d);
                break;
            case Down:
                d = (w + 1) / 2 - 1;
                y2 -= w / 2;
                polygon << QPoint(x1, y1) << QPoint(x1, y2) << QPoint(x1 + d, y2 + d) << QPoint(x2, y2) << QPoint(x2, y1);
                break;
            case Left:
                d = (h + 1) / 2 - 1;
                x1 += h / 2;
                polygon << QPoint(x1, y1) << QPoint(x1 - d, y1 + d) << QPoint(x1, y2) << QPoint(x2, y2) << QPoint(x2, y1);
                break;
            case Right:
                d = (h + 1) / 2 - 1;
                x2 -= h / 2;
                polygon << QPoint(x1, y1) << QPoint(x1, y2) << QPoint(x2, y2) << QPoint(x2 + d, y1 + d) << QPoint(x2, y1);
                break;
            }
            const QBrush oldBrush = painter->brush();
            const Qt::BGMode oldMode = painter->backgroundMode();
            painter->setPen(Qt::NoPen);
            painter->setBrush(brush);
            // The dense pattern of a disabled handle has gaps. Opaque mode fills them with the
            // painter's background, so the groove painted earlier does not show through.
            painter->setBackgroundMode(Qt::OpaqueMode);
            painter->drawRect(x1, y1, x2 - x1, y2 - y1);
            painter->drawPolygon(polygon, Qt::OddEvenFill);
            painter->setBrush(oldBrush);
            painter->setBackgroundMode(oldMode);
            painter->setPen(dark);
            // The side that faces the ticks gets no straight edge, because the sloping strokes
            // below close it. The other sides get two lines each, the second one pixel further in,
            // for a thicker outline.
            if (dir != Up) {
                painter->drawLine(x1, y1, x2, y1);
                painter->drawLine(x1, y1 + 1, x2, y1 + 1);
            }
            if (dir != Left) {
                painter->drawLine(x1 + 1, y1 + 1, x1 + 1, y2);
                painter->drawLine(x1, y1, x1, y2);
            }
            if (dir != Right) {
                painter->drawLine(x2, y1, x2, y2);
                painter->drawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
            }
            if (dir != Down) {
                painter->drawLine(x1, y2, x2, y2);
                painter->drawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
            }
            // The pointed side: the up construction, turned for the others.
            const int e = (dir == Up || dir == Down ? w : h) - d - 1;
            switch (dir) {
            case Up:
                painter->drawLine(x1, y1, x1 + d, y1 - d);
                painter->drawLine(x2, y1, x2 - e, y1 - e);
                painter->drawLine(x1 + 1, y1, x1 + e, y1 - e + 1);
                painter->drawLine(x2 - 1, y1, x2 - e, y1 - e + 1);
                break;
            case Down:
                painter->drawLine(x1, y2, x1 + d, y2 + d);
                painter->drawLine(x2, y2, x2 - e, y2 + e);
                painter->drawLine(x1 + 1, y2, x1 + e, y2 + e - 1);
                painter->drawLine(x2 - 1, y2, x2 - e, y2 + e - 1);
                break;
            case Left:
                painter->drawLine(x1, y1, x1 - d, y1 + d);
                painter->drawLine(x1, y2, x1 - e, y2 - e);
                painter->drawLine(x1, y1 + 1, x1 - e + 1, y1 + e);
                painter->drawLine(x1, y2 - 1, x1 - e + 1, y2 - e);
                break;
            case Right:
                painter->drawLine(x2, y1, x2 + d, y1 + d);
                painter->drawLine(x2, y2, x2 + e, y2 - e);
                painter->drawLine(x2, y1 + 1, x2 + e - 1, y1 + e);
                painter->drawLine(x2, y2 - 1, x2 + e - 1, y2 - e);
                break;
            }
        }
    }
    painter->restore();
    return true;
}

// Paints an arrow button of a scroll bar. At rest its background is the same shade
// drawScrollBarAddSubPage() uses for the track, so the two run together and only a press sets the
// button apart. The arrow goes through the proxy, which lets a proxy style replace it.
bool AdobePhotoshopStylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option,
                                                         QPainter *painter, const QWidget *widget) const
{
    if (option == nullptr)
        return false;
    const QPalette &pal = option->palette;
    painter->fillRect(option->rect, (option->state & QStyle::State_Sunken) ? pal.color(QPalette::Dark)
                                                                           : pal.color(QPalette::Light).lighter(132));
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // The orientation comes from the slider option when there is one; for an option of another
    // type the state flag decides.
    const bool horizontal = bar != nullptr ? bar->orientation == Qt::Horizontal
                                           : bool(option->state & QStyle::State_Horizontal);
    const bool add = element == QStyle::CE_ScrollBarAddLine;
    QStyle::PrimitiveElement arrow;
    if (horizontal) {
        const bool rtl = option->direction == Qt::RightToLeft;
        // The two conditions cancel each other out: the add button points right in a left-to-right
        // layout, and in a right-to-left one add and rtl are both true, which gives the left
        // arrow.
        arrow = (add != rtl) ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
    } else {
        arrow = add ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp;
    }
    // The option is const and belongs to the caller, so the one-pixel inset for the arrow is made
    // on a copy.
    QStyleOption copy(*option);
    copy.rect = option->rect.adjusted(1, 1, -1, -1);
    q->proxy()->drawPrimitive(arrow, &copy, painter, widget);
    return true;
}

// Fills the track on either side of the slider with one colour. The arrow buttons and the slider's
// outline use the same expression, so a change of shade here has to be made there as well.
bool AdobePhotoshopStylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement element, const QStyleOption *option,
                                                         QPainter *painter, const QWidget *widget) const
{
    Q_UNUSED(element);
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    painter->fillRect(option->rect, option->palette.color(QPalette::Light).lighter(132));
    return true;
}

// Paints the movable part of the scroll bar. Its outline has the track's colour, which makes the
// part look slightly narrower than the track it fills. A disabled bar uses the plain Light brush
// in place of the lightened button colour.
bool AdobePhotoshopStylePrivate::drawScrollBarSlider(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    painter->save();
    const QPalette &pal = option->palette;
    if (option->state & QStyle::State_Enabled)
        painter->fillRect(option->rect, pal.color(QPalette::Button).lighter(125));
    else
        painter->fillRect(option->rect, pal.brush(QPalette::Light));
    const QPen pen(pal.color(QPalette::Light).lighter(132));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(orv_adjustRect(pen, option->rect));
    painter->restore();
    return true;
}

// Paints a tab's outline and fill. The drawing code knows only a tab on the upper side; the other
// three rounded shapes are reached by transforming the painter, with r swapped to match for the
// side tabs. Shapes outside those four go to QCommonStyle.
bool AdobePhotoshopStylePrivate::drawTabBarTabShape(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (tab == nullptr)
        return true;
    painter->save();
    const QColor outline = tab->palette.color(QPalette::Light);
    const bool horizontal = tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::RoundedSouth;
    // Layout direction matters only to tabs in a row. In a right-to-left row the tab marked
    // Beginning is the one furthest right, so it counts as the last.
    const bool rtl = horizontal && tab->direction == Qt::RightToLeft;
    const bool last = tab->position == (rtl ? QStyleOptionTab::Beginning : QStyleOptionTab::End);
    // Each tab but the last is widened by the overlap so that it reaches under its neighbour; the
    // last one has no neighbour there and keeps its own width.
    const int overlap = (last || tab->position == QStyleOptionTab::OnlyOneTab)
        ? 0
        : q->pixelMetric(QStyle::PM_TabBarTabOverlap, option, widget);
    QRect r = tab->rect.adjusted(0, 0, overlap, 0);
    QTransform t;
    switch (tab->shape) {
    case QTabBar::RoundedNorth:
        break;
    case QTabBar::RoundedSouth:
        // The steps apply to a point in reverse order and together flip it top to bottom: y
        // becomes height - 1 - y with x unchanged. In a tab 24 high, row 0 lands on row 23.
        t.rotate(180);
        t.translate(0, 1 - r.height());
        t.scale(-1, 1);
        break;
    case QTabBar::RoundedWest:
        // The turn and the mirroring together exchange x and y, so the tab's upper side ends up on
        // the left. r is rewritten with its axes swapped to cancel the exchange.
        t.rotate(270);
        t.scale(-1, 1);
        r = QRect(r.y(), r.x(), r.height(), r.width());
        break;
    case QTabBar::RoundedEast:
        // This sends x, y to width - 1 - y, x, so the tab's upper side faces right: with a width
        // of 24, row 0 lands on column 23. The translation needs the original width, so it must
        // come before r is swapped.
        t.rotate(90);
        t.translate(0, 1 - r.width());
        r = QRect(r.y(), r.x(), r.height(), r.width());
        break;
    default:
        // The fallback is handed the painter as the caller left it, and the early return needs
        // this restore to balance the save above.
        painter->restore();
        q->QCommonStyle::drawControl(QStyle::CE_TabBarTabShape, option, painter, widget);
        return true;
    }
    painter->setTransform(t, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // With antialiasing on, whole coordinates lie between pixels and a one-pixel line would blur
    // across two; the half-pixel shift puts it on pixel centres.
    painter->translate(0.5, 0.5);
    const QColor frameColor = tab->palette.color((tab->features & QStyleOptionTab::HasFrame) ? QPalette::Button
                                                                                            : QPalette::Window);
    const QPen pen(outline.lighter(110));
    painter->setPen(pen);
    painter->save();
    const bool selected = tab->state & QStyle::State_Selected;
    // The clip removes the lower edge of the outline, so the tab stays open towards the page. An
    // unselected tab loses one row more: with r 24 high, the selected tab is painted down to row
    // 21 and the others down to row 20.
    painter->setClipRect(r.adjusted(-1, -1, 1, selected ? -2 : -3));
    if (selected)
        painter->setBrush(frameColor.lighter(104));
    else if ((tab->state & QStyle::State_Enabled) && (tab->state & QStyle::State_MouseOver))
        painter->setBrush(frameColor.darker(105));
    else
        painter->setBrush(frameColor.darker(110));
    painter->drawRect(orv_adjustRect(pen, r));
    painter->restore();
    painter->restore();
    return true;
}

namespace {

// A pressed or hovered section is a shade of the button colour.
QColor headerSectionFill(const QPalette &palette, bool pressed)
{
    // drawHeaderSection() paints this colour and drawHeaderLabel() measures its text against it,
    // so both have to take it from here for the contrast to hold.
    return palette.color(QPalette::Button).darker(pressed ? 135 : 120);
}

} // namespace

// The darker shade of a pressed or hovered section takes the label's
// contrast away under the grey themes: the label takes a shade that reads.
bool AdobePhotoshopStylePrivate::drawHeaderLabel(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    const QStyle *base = q->baseStyle();
    // False means that nothing was painted here. That covers a section at rest too, where the
    // label needs no correction.
    if (header == nullptr || base == nullptr)
        return false;
    const bool pressed = header->state & QStyle::State_Sunken;
    if (!pressed && !(header->state & QStyle::State_MouseOver))
        return false;
    QStyleOptionHeader copy = *header;
    // Only the colour group in use is changed, and only on the copy, so the caller's palette stays
    // as it was. The label colour is checked at a ratio of 4.5 against the very fill the section
    // gets.
    const QPalette::ColorGroup group = copy.palette.currentColorGroup();
    copy.palette.setColor(group, QPalette::ButtonText,
                          legibleShadeOn(copy.palette.color(group, QPalette::ButtonText),
                                         { headerSectionFill(header->palette, pressed) }, 4.5));
    base->drawControl(QStyle::CE_HeaderLabel, &copy, painter, widget);
    return true;
}

// Paints the background and the dividing lines of a header section; the text is left to
// drawHeaderLabel(). The fill comes first and the lines go over it.
bool AdobePhotoshopStylePrivate::drawHeaderSection(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (header == nullptr)
        return true;
    painter->save();
    const QPalette &pal = header->palette;
    const bool pressed = header->state & QStyle::State_Sunken;
    const bool hovered = header->state & QStyle::State_MouseOver;
    const bool horizontal = header->orientation == Qt::Horizontal;
    const QRect &r = header->rect;
    // A GridBase header gets the button colour at rest. For other widgets a section at rest is not
    // filled, so what is already behind it shows.
    if (widget != nullptr && widget->inherits("GridBase") && !pressed && !hovered)
        painter->fillRect(r, pal.color(QPalette::Button));
    if (pressed || hovered) {
        // The fill leaves out the pixels at the right and bottom where the lines go: two each way
        // for a horizontal header, one for a vertical.
        painter->fillRect(horizontal ? r.adjusted(0, 0, -2, -2) : r.adjusted(0, 0, -1, -1),
                          headerSectionFill(pal, pressed));
    }
    const QColor line = pal.color(QPalette::Window).darker(138);
    painter->setPen(line);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (horizontal) {
        // The divider separates a section from the one after it, so the last section and a lone
        // one go without.
        if (header->position != QStyleOptionHeader::End && header->position != QStyleOptionHeader::OnlyOneSection) {
            // The divider is shortened by 15 percent at each end, in whole pixels: a height of 20
            // gives 3, and heights under 7 give 0.
            const int k = r.height() * 15 / 100;
            const QRect s = r.adjusted(0, k, 0, -k);
            painter->setPen(line.lighter(130));
            // A lighter line on the last column beside a darker one just before it makes the
            // divider look engraved.
            painter->drawLine(s.right(), s.top(), s.right(), s.bottom() - 1);
            painter->setPen(line);
            painter->drawLine(s.right() - 1, s.top(), s.right() - 1, s.bottom() - 1);
        }
    } else {
        painter->drawLine(r.topRight(), r.bottomRight());
    }
    painter->restore();
    return true;
}

// Paints the sort arrow by handing a reduced copy of the option to drawIndicatorArrow(). A section
// without a sort indicator paints nothing and returns true.
bool AdobePhotoshopStylePrivate::drawIndicatorHeaderArrow(const QStyleOption *option, QPainter *painter,
                                                          const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (header == nullptr || header->sortIndicator == QStyleOptionHeader::None)
        return true;
    QStyleOption copy(*header);
    const QSize z = standardImageSize(widget);
    // The arrow's box takes its size from standardImageSize() rather than from the section. It is
    // centred on the section and then raised by one pixel.
    QRect r(QPoint(0, 0), z);
    r.moveCenter(header->rect.center());
    copy.rect = r.translated(0, -1);
    drawIndicatorArrow(header->sortIndicator == QStyleOptionHeader::SortUp ? QStyle::PE_IndicatorArrowUp
                                                                          : QStyle::PE_IndicatorArrowDown,
                       &copy, painter, widget);
    return true;
}

// Paints the grip of a tool bar as a stack of short stripes round the centre, lying across the
// direction of the bar.
bool AdobePhotoshopStylePrivate::drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                                            const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QColor color = option->palette.color(QPalette::Light).lighter(126);
    const QPoint c = option->rect.center();
    if (option->state & QStyle::State_Horizontal) {
        // Two cells, each two pixels wide, meet to form a stripe four pixels long. Stepping j from
        // -8 to 8 by 2 gives nine stripes with a free row between them, 17 pixels in all.
        for (const int i : { -2, 0 }) {
            for (int j = -8; j <= 8; j += 2)
                painter->fillRect(c.x() + i, c.y() + j, 2, 1, color);
        }
    } else {
        // The same pattern turned by a quarter, with i running on to 10, so ten stripes are drawn.
        for (int i = -8; i <= 10; i += 2) {
            for (const int j : { -2, 0 })
                painter->fillRect(c.x() + i, c.y() + j, 1, 2, color);
        }
    }
    return true;
}

// Paints one line through the middle of the separator. A horizontal tool bar needs a vertical line
// and the other way round, so the state flag picks the opposite direction, along with a darker
// shade for the vertical line.
bool AdobePhotoshopStylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                                               const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QRect &r = option->rect;
    const QPen saved = painter->pen();
    const QColor window = option->palette.color(QPalette::Window);
    if (option->state & QStyle::State_Horizontal) {
        painter->setPen(window.darker(138));
        const int x = r.left() + r.width() / 2;
        painter->drawLine(x, r.bottom(), x, r.top());
    } else {
        painter->setPen(window.darker(110));
        const int y = r.top() + r.height() / 2;
        painter->drawLine(r.left(), y, r.right(), y);
    }
    painter->setPen(saved);
    return true;
}

// Lets the base class paint the tab and then lays an accent strip along the top of a selected one,
// which is why the base call comes first. The return value is the base's own in each case.
bool AdobePhotoshopStylePrivate::drawRibbonTab(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const bool drawn = CommonStylePrivate::drawRibbonTab(option, painter, widget);
    // The type and version are checked before the record is read as the larger ribbon option,
    // whose contextColor a plain tab option does not have.
    if (!drawn || option == nullptr || option->version <= 200 || option->type != QStyleOption::SO_Tab)
        return drawn;
    const auto *tab = recordAs<RibbonOptionHeaderStyleOption>(option);
    // A tab with a valid context colour gets no accent strip.
    if (tab != nullptr && (tab->state & QStyle::State_Selected) && !tab->contextColor.isValid()) {
        QRect accent = tab->rect.adjusted(1, 1, -1, -1);
        accent.setHeight(dpiScaled(3, widget));
        painter->fillRect(accent, tab->palette.color(QPalette::Highlight));
    }
    return drawn;
}

// Writes the group's caption into a strip along the bottom of the group. The strip's height and
// the space kept free at its right come from the option, so the text is elided to what remains.
bool AdobePhotoshopStylePrivate::drawRibbonGroupLabel(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *group = qstyleoption_cast<const RibbonGroupStyleOption *>(option);
    if (group == nullptr)
        return true;
    QRect r = group->rect;
    // The strip is measured up from the last row: with the bottom at 89 and a captionHeight of 17,
    // it starts at row 72.
    r.setTop(r.bottom() - group->captionHeight);
    r.setLeft(r.left() - 2);
    r.setRight(r.right() - group->captionIndent);
    const QString text = group->fontMetrics.elidedText(group->text, Qt::TextElideMode(group->textElideMode), r.width());
    if (!text.isEmpty()) {
        const QPen saved = painter->pen();
        painter->setPen(group->palette.color(QPalette::WindowText).darker(130));
        painter->drawText(r, group->textAlignment | Qt::TextHideMnemonic, text);
        painter->setPen(saved);
    }
    return true;
}

// Paints the background and the border of a gallery. Inside a menu it takes the menu's own Base
// colour and has no border, so it blends in. Elsewhere a flat frame is filled with a shade of Base
// that depends on the theme and on hovering, and the border follows on top.
bool AdobePhotoshopStylePrivate::drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (frame == nullptr)
        return false;
    if (widget != nullptr) {
        if (const auto *menu = qobject_cast<const QMenu *>(widget->parentWidget())) {
            painter->fillRect(frame->rect, menu->palette().color(QPalette::Base));
            return true;
        }
    }
    if (frame->features & QStyleOptionFrame::Flat) {
        const bool lit = (frame->state & QStyle::State_Enabled) && (frame->state & QStyle::State_MouseOver);
        // A negative value stands for no fill: a theme outside the four cases keeps -1 and the
        // test below skips the painting.
        double f = -1;
        switch (m_theme) {
        case AdobePhotoshopStyle::LightGray:
            f = lit ? 0.03 : 0.018;
            break;
        case AdobePhotoshopStyle::Gray:
            f = lit ? 0.18 : 0.14;
            break;
        case AdobePhotoshopStyle::DarkGray:
        case AdobePhotoshopStyle::Black:
            f = lit ? 0.8 : 0.6;
            break;
        default:
            break;
        }
        if (f >= 0)
            painter->fillRect(frame->rect,
                              QColor::fromRgb(StyleHelper::colorMakeLighter(frame->palette.color(QPalette::Base).rgb(), f)));
    }
    if (frame->lineWidth > 0) {
        const QPen saved = painter->pen();
        const QPen pen(frame->palette.color(QPalette::Midlight));
        painter->setPen(pen);
        painter->drawRect(orv_adjustRect(pen, frame->rect));
        painter->setPen(saved);
    }
    return true;
}

// Returns the same role that drawRibbonBackstageFrame() fills the background with, so a menu panel
// in this colour matches the page beside it.
QColor AdobePhotoshopStylePrivate::ribbonBackstageMenuColor(const QPalette &palette) const
{
    return palette.color(QPalette::Window);
}

// Fills the whole backstage with the window colour and marks the edge of the menu panel with a
// dark line. Options that are null or have a version of 100 or less return false unpainted.
bool AdobePhotoshopStylePrivate::drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                                          const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr || option->version <= 100)
        return false;
    // The menu panel's width; a plain record of the same version has none.
    const auto *backstage = recordAs<RibbonBackstageStyleOption>(option);
    // The record's index serves as the panel's width here, and -1 means no line.
    const int w = backstage != nullptr ? backstage->index : -1;
    painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
    // QRect built from two points includes both, so a width of 125 paints columns 125 and 126, a
    // line two pixels wide.
    if (w != -1)
        painter->fillRect(QRect(QPoint(w, 0), QPoint(w + 1, option->rect.bottom())), option->palette.color(QPalette::Dark));
    return true;
}
