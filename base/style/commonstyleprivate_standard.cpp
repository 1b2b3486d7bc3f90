// Standard Qt controls: the frames, panels and indicators that the suite's
// widgets need drawn their own way, and the small drawing routines that the
// hooks and the application styles share.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"
#include "commonstyleprivate_standard_p.h"

#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "segoemdl2font.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

namespace StandardControls {

// An exact type match, stricter than qstyleoption_cast, which also lets related option types
// through. A null option gives false, so a caller can test and then static_cast, as
// drawFrameFocusRect does. A caller that casts must pass the type constant of the very class it
// casts to.
bool isOptionKind(const QStyleOption *option, int type)
{
    return option != nullptr && option->version >= 1 && option->type == type;
}

// The widget itself counts as well as its parents, and a null widget gives false. parentWidget()
// also crosses window borders, so a popup that has a parent is still matched by what that parent
// sits in.
bool widgetOrAncestorInherits(const QWidget *widget, const char *className)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        // inherits() compares class names through the meta-object, so derived classes match and
        // the class need not be known here. The names are plain strings: renaming a class breaks
        // the match without a compile error.
        if (w->inherits(className))
            return true;
    }
    return false;
}

// Looks at the widget alone, not its parents, and takes null as no match. Hooks use this when the
// very widget being painted must be of the class, and widgetOrAncestorInherits when a place
// somewhere inside it is enough.
bool widgetInherits(const QWidget *widget, const char *className)
{
    return widget != nullptr && widget->inherits(className);
}

} // namespace StandardControls

using namespace StandardControls;

// --- Shared drawing routines ---

void CommonStylePrivate::drawIcon(const QPixmap &pixmap, QPainter *painter, const QRect &rect) const
{
    // Only the top-left corner of rect is used: the pixmap is neither scaled nor centred nor
    // clipped to it. drawIconDp is the routine that fits an icon to its rectangle.
    if (painter != nullptr)
        painter->drawPixmap(rect.topLeft(), pixmap);
}

// Draws the pixmap centred in the option's rectangle, its longer side at most dpiScaled(12) and
// never longer than the rectangle's shorter side. Small pixmaps are scaled up to that size as well
// as large ones down.
void CommonStylePrivate::drawIconDp(const QPixmap &pixmap, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (pixmap.isNull() || option == nullptr || painter == nullptr)
        return;
    const QRect &rect = option->rect;
    int d = qMin(dpiScaled(12, widget), dpiScaled(16, widget));
    d = qMin(d, qMin(rect.width(), rect.height()));
    // An empty or inverted rectangle leaves d at zero or less, and there is nothing to draw.
    if (d <= 0)
        return;
    // Keep the glyph's aspect: the longer side gets d.
    QSize size(d, d);
    // With d = 12, a 20x10 pixmap becomes 12x6 and a 10x20 one 6x12. A square pixmap takes the
    // second branch and stays 12x12. The height test there guards the division.
    if (pixmap.width() > pixmap.height())
        size.setHeight(d * pixmap.height() / pixmap.width());
    else if (pixmap.height() > 0)
        size.setWidth(d * pixmap.width() / pixmap.height());
    QRect target(QPoint(0, 0), size);
    // QRect centres are whole pixels, rounded down: in a 16x16 rectangle at the origin the centre
    // is (7, 7), and a 12x6 target lands at (2, 5).
    target.moveCenter(rect.center());
    // The smooth scaling hint must not outlive this call, since the caller goes on painting with
    // the same painter.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, pixmap);
    painter->restore();
}

// All four arrows come from one picture, the style's up arrow, turned to the direction asked for
// and then sized by drawIconDp. The return value says whether the arrow counts as dealt with, so
// false leaves it to the caller to draw it another way.
bool CommonStylePrivate::drawIndicatorArrowDp(QStyle::PrimitiveElement element, const QStyleOption *option,
                                              QPainter *painter, const QWidget *widget) const
{
    if (option == nullptr || painter == nullptr || q == nullptr)
        return false;
    // Too small to show an arrow. The answer is still true, so that no fallback tries to draw one
    // in the same space.
    if (option->rect.width() < 2 || option->rect.height() < 2)
        return true;
    // Asked through proxy(), so that a proxy style set on top can supply its own arrow and have it
    // turned here too.
    QPixmap pixmap = q->proxy()->standardPixmap(QStyle::SP_ArrowUp, option, widget);
    if (pixmap.isNull())
        return false;
    // Degrees clockwise from the up arrow. The up arrow, and an element that is none of the other
    // three, keeps 0 and skips the transform.
    qreal angle = 0;
    switch (element) {
    case QStyle::PE_IndicatorArrowDown:
        angle = 180;
        break;
    case QStyle::PE_IndicatorArrowLeft:
        angle = -90;
        break;
    case QStyle::PE_IndicatorArrowRight:
        angle = 90;
        break;
    default:
        break;
    }
    if (angle != 0) {
        // The calls apply to a point in reverse order: the centre moves to the origin, the turn
        // happens there, and the centre moves back. A quarter turn swaps the sides, so a 20x10
        // pixmap comes out 10x20; drawIconDp must therefore get the turned pixmap to work out the
        // right aspect.
        const qreal cx = pixmap.width() / 2.0;
        const qreal cy = pixmap.height() / 2.0;
        QTransform transform;
        transform.translate(cx, cy);
        transform.rotate(angle, Qt::ZAxis);
        transform.translate(-cx, -cy);
        pixmap = pixmap.transformed(transform, Qt::FastTransformation);
    }
    drawIconDp(pixmap, option, painter, widget);
    return true;
}

// The pixmap is requested at exactly rect's size, so the draw below need not stretch it. When the
// lookup yields nothing, false tells the caller that nothing was painted and that it must draw the
// part some other way.
bool CommonStylePrivate::drawWidgetPixmap(const QString &className, const QString &imageId, const QRect &rect,
                                          QPainter *painter, const QMargins &margins, const QColor &color) const
{
    if (painter == nullptr)
        return false;
    const QPixmap pixmap = getCachedPixmap(className, imageId, rect.size(), margins, color);
    if (pixmap.isNull())
        return false;
    painter->drawPixmap(rect, pixmap);
    return true;
}

// Same contract as the overload above; index and count are handed on unchanged to the lookup, and
// no range check is made on them here.
bool CommonStylePrivate::drawWidgetPixmap(const QString &className, const QString &imageId, const QRect &rect,
                                          QPainter *painter, int index, int count, const QMargins &margins,
                                          const QColor &color) const
{
    if (painter == nullptr)
        return false;
    const QPixmap pixmap = getCachedPixmap(className, imageId, rect.size(), index, count, margins, color);
    if (pixmap.isNull())
        return false;
    painter->drawPixmap(rect, pixmap);
    return true;
}

// Appends to path rather than replacing it: arcMoveTo starts a new subpath and leaves earlier ones
// alone. The outline runs clockwise from the left edge, and each arcTo adds the straight side that
// joins it to the arc before.
void CommonStylePrivate::roundedAngle(QPainterPath &path, const QRectF &rect, qreal xRadius, qreal yRadius,
                                      bool topOnly) const
{
    // A rectangle with negative width or height is turned the right way round first; otherwise the
    // limits on the radii below would come out negative.
    const QRectF r = rect.normalized();
    if (r.isNull())
        return;
    // w and h are the full axes of the corner ellipse, hence the factor 2. Each radius is held to
    // half its side so that opposite corners cannot overlap: a 100x20 rectangle with both radii 15
    // gets w = 30 and h = 20, so its corners turn elliptical.
    const qreal w = 2 * qMin(xRadius, r.width() / 2);
    const qreal h = 2 * qMin(yRadius, r.height() / 2);
    const QRectF topLeft(r.left(), r.top(), w, h);
    const QRectF topRight(r.right() - w, r.top(), w, h);
    // Angles count anticlockwise from three o'clock, so 180 is the leftmost point and a sweep of
    // -90 goes clockwise up to the top.
    path.arcMoveTo(topLeft, 180);
    path.arcTo(topLeft, 180, -90);
    path.arcTo(topRight, 90, -90);
    // The path stays open here, ending on the right edge just below the corner. Stroked, it shows
    // no bottom line; filled, it is closed by a straight line between its two ends. A caller may
    // also go on from this point with lines of its own.
    if (topOnly)
        return;
    path.arcTo(QRectF(r.right() - w, r.bottom() - h, w, h), 0, -90);
    path.arcTo(QRectF(r.left(), r.bottom() - h, w, h), 270, -90);
    path.closeSubpath();
}

QColor CommonStylePrivate::outlineLight(const QPalette &palette) const
{
    return palette.color(QPalette::Light);
}

QColor CommonStylePrivate::outlineMidlight(const QPalette &palette) const
{
    // darker(105) divides the colour's HSV value by 1.05, so a value of 210 becomes 200.
    return palette.color(QPalette::Midlight).darker(105);
}

// Strokes the chosen edges with the painter's current pen, moved in by half its width so that the
// line lies within the rectangle. For a 10x6 rectangle at the origin and a pen 1 wide, the left
// line is at x = 0.5 and the right one at x = 9.5. The pen must be set before the call, as its
// width is read here.
void CommonStylePrivate::drawLineDPI(QPainter *painter, const QRect &rect, bool left, bool top, bool right,
                                     bool bottom)
{
    if (painter == nullptr)
        return;
    // Callers hand a rectangle at the origin: the far edges are its width and height.
    const qreal w = painter->pen().widthF() / 2.0;
    const qreal x = rect.left();
    const qreal y = rect.top();
    const qreal width = rect.width();
    const qreal height = rect.height();
    if (left)
        painter->drawLine(QLineF(x + w, y + w, x + w, height - w));
    if (top)
        painter->drawLine(QLineF(x - w, y + w, width - w, y + w));
    if (right)
        painter->drawLine(QLineF(width - w, y + w, width - w, height - w));
    if (bottom)
        painter->drawLine(QLineF(x + w, height - w, width + w, height - w));
}

// The space between a menu's edge and its items: panel width plus the margin of that direction,
// the same on opposite sides. Panel 1, horizontal margin 2 and vertical margin 3 give 3 left and
// right, 4 top and bottom. The menu's own style is asked, which may differ from the application's.
QMargins CommonStylePrivate::menuFrameMargins(const QMenu *menu)
{
    if (menu == nullptr)
        return QMargins();
    QStyleOption option;
    option.initFrom(menu);
    const QStyle *style = menu->style();
    const int panel = style->pixelMetric(QStyle::PM_MenuPanelWidth, &option, menu);
    const int h = panel + style->pixelMetric(QStyle::PM_MenuHMargin, &option, menu);
    const int v = panel + style->pixelMetric(QStyle::PM_MenuVMargin, &option, menu);
    return QMargins(h, v, h, v);
}

// --- Frames, panels and indicators ---

bool CommonStylePrivate::drawFrameFocusRect(const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    if (!isOrvaneStyle() || !isOptionKind(option, QStyleOption::SO_FocusRect) || painter == nullptr)
        return false;
    // Focus that did not come from the keyboard gets no frame. Returning true without painting
    // matters: false would let the base style draw its own frame instead.
    if (!option->state.testFlag(QStyle::State_KeyboardFocusChange))
        return true;
    const auto *focus = static_cast<const QStyleOptionFocusRect *>(option);
    // The option may carry no background; the painter's background colour then serves for the
    // contrast choice.
    QColor background = focus->backgroundColor;
    if (!background.isValid())
        background = painter->background().color();
    // An unbroken line that stands out from what it is drawn on (3:1), in
    // the highlight colour where that does: a frame in the background's own
    // colour, or dotted, cannot be seen.
    const QColor color = legibleTextColor(option->palette.color(QPalette::Highlight), background,
                                          { option->palette.color(QPalette::WindowText),
                                            option->palette.color(QPalette::Text) },
                                          3.0);
    const QRect &r = option->rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBackgroundMode(Qt::TransparentMode);
    // The edges are four filled strips one unit thick with no pen, so no stroke spreads outside
    // the rectangle. QRect's right() and bottom() are the last column and row inside it, which
    // puts the far strips within the rectangle too.
    painter->setBrush(color);
    painter->setPen(Qt::NoPen);
    painter->drawRect(QRect(r.left(), r.top(), r.width(), 1));
    painter->drawRect(QRect(r.left(), r.bottom(), r.width(), 1));
    painter->drawRect(QRect(r.left(), r.top(), 1, r.height()));
    painter->drawRect(QRect(r.right(), r.top(), 1, r.height()));
    painter->restore();
    return true;
}

namespace {

// The focus of a group box is on its check box and title, not on what it
// holds: the ring goes round those two, clear of them where the box has room.
QRect groupBoxFocusRect(const QStyle *style, const QStyleOption *option, const QWidget *widget)
{
    // Every way of failing here gives an empty rectangle, which drawKeyboardFocusRing then drops
    // through its minimum size.
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (group == nullptr)
        return QRect();
    QRect title;
    if (group->subControls & QStyle::SC_GroupBoxCheckBox)
        title |= style->subControlRect(QStyle::CC_GroupBox, group, QStyle::SC_GroupBoxCheckBox, widget);
    // A group box without a caption may still have the label flag set; its label rectangle must
    // not widen the ring.
    if ((group->subControls & QStyle::SC_GroupBoxLabel) && !group->text.isEmpty())
        title |= style->subControlRect(QStyle::CC_GroupBox, group, QStyle::SC_GroupBoxLabel, widget);
    if (title.isEmpty())
        return QRect();
    // Three pixels of room on each side, cut off at the box itself. A title of 80x16 at (10, 0)
    // grows to 86x22 at (7, -3), and a group starting at the origin cuts that to 86x19 at (7, 0).
    return title.adjusted(-3, -3, 3, 3).intersected(group->rect);
}

// The complex, control and primitive enumerations reuse the same numbers, so element means nothing
// without kind. A caller that pairs an element with the wrong kind would ring some unrelated
// control.
bool takesFocusRing(CommonStylePrivate::FocusRingKind kind, uint element, const QStyleOption *option)
{
    switch (kind) {
    case CommonStylePrivate::RingComplex:
        return element == QStyle::CC_ComboBox || element == QStyle::CC_Slider || element == QStyle::CC_SpinBox
            || element == QStyle::CC_ToolButton || element == QStyle::CC_Dial || element == QStyle::CC_GroupBox;
    case CommonStylePrivate::RingControl:
        return element == QStyle::CE_PushButton || element == QStyle::CE_CheckBox || element == QStyle::CE_RadioButton
            || element == QStyle::CE_ItemViewItem || element == QStyle::CE_TabBarTab;
    case CommonStylePrivate::RingPrimitive: {
        // A line edit with its frame; the frameless editor inside a spin or
        // combo box leaves the ring to the box round it.
        if (element != QStyle::PE_PanelLineEdit)
            return false;
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // The line width tells the two line edits apart: above 0 the edit has a frame of its own
        // and takes the ring.
        return frame != nullptr && frame->lineWidth > 0;
    }
    }
    return false;
}

} // namespace

// Decides on the ring separately from the drawing hooks and returns nothing, so it has no say in
// whether an element counts as drawn. The group box is the one case where the ring goes round less
// than the option's rectangle.
void CommonStylePrivate::drawKeyboardFocusRing(FocusRingKind kind, uint element, const QStyleOption *option,
                                               QPainter *painter, const QWidget *widget) const
{
    if (!isOrvaneStyle() || option == nullptr || painter == nullptr)
        return;
    const QStyle::State needed = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_Enabled;
    // All three flags must be set together: a disabled control, or one that was focused by mouse,
    // gets no ring.
    if ((option->state & needed) != needed)
        return;
    const bool ringed = takesFocusRing(kind, element, option);
    QRect r = option->rect;
    if (ringed && kind == RingComplex && element == QStyle::CC_GroupBox)
        r = groupBoxFocusRect(q->proxy(), option, widget);
    // Below 6 pixels either way there is no room for a ring. This also catches the empty rectangle
    // from groupBoxFocusRect.
    if (!ringed || r.width() < 6 || r.height() < 6)
        return;
    orv_drawKeyboardFocusRing(painter, r, option->palette);
}

// Returning true without painting suppresses the frame: the request counts as handled and goes no
// further.
bool CommonStylePrivate::drawFrameMenu(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    // The system menu draws its own frame.
    return widgetOrAncestorInherits(widget, "RibbonSystemMenu");
}

// Like drawFrameMenu, this claims the frame and paints nothing, so items anywhere in a status bar
// stay frameless.
bool CommonStylePrivate::drawFrameStatusBarItem(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return widgetOrAncestorInherits(widget, "QStatusBar");
}

// Both tests are needed: the widget painted must itself be the menu view, while the system menu
// may be any of its parents. Other popup menus get false and keep their panel.
bool CommonStylePrivate::drawPanelMenu(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return widgetInherits(widget, "PopupMenuView") && widgetOrAncestorInherits(widget, "RibbonSystemMenu");
}

bool CommonStylePrivate::drawPanelButtonCommand(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    // The MDI buttons of a ribbon window.
    if (!widgetInherits(widget, "QMdiArea") || widget->parentWidget() == nullptr
        || findChildWidget(widget->parentWidget(), "RibbonBar") == nullptr)
        return false;
    if (!isOptionKind(option, QStyleOption::SO_Button) || painter == nullptr)
        return false;
    const QStyle::State state = option->state;
    const QPalette &palette = option->palette;
    QColor fill;
    QColor outline;
    // The order settles mixed states. Pressed wins over all, and hover wins over checked, so a
    // checked button shows the hover colours while the mouse is on it. Only hover asks for an
    // enabled button. Pressed and checked look the same.
    if (state.testFlag(QStyle::State_Sunken)) {
        fill = buttonHighlightColor(palette, true, false, widget);
        outline = buttonHighlightColor(palette, true, true, widget);
    } else if (state.testFlag(QStyle::State_MouseOver) && state.testFlag(QStyle::State_Enabled)) {
        fill = buttonHighlightColor(palette, false, false, widget);
        outline = buttonHighlightColor(palette, false, true, widget);
    } else if (state.testFlag(QStyle::State_On)) {
        fill = buttonHighlightColor(palette, true, false, widget);
        outline = buttonHighlightColor(palette, true, true, widget);
    } else {
        // An idle button is flat: handled, with nothing painted, so the base style adds no bevel.
        return true;
    }
    const BrushGuard brush(painter, fill);
    const PenGuard pen(painter, outline, 1);
    orv_drawRect(painter, option->rect);
    return true;
}

bool CommonStylePrivate::drawPanelButtonTool(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    if (option == nullptr || painter == nullptr)
        return false;
    const bool hovered = option->state.testFlag(QStyle::State_MouseOver);
    // Only the hovered group is drawn here. Without hover the request goes on to the title-bar
    // test and, failing that, back to the entry point.
    if (widgetInherits(widget, "RibbonGroup") && hovered) {
        // The fill stays one pixel inside, leaving the outermost pixels to the outline. The brush
        // is then switched off, as orv_drawRect would otherwise have a brush to fill with.
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.color(QPalette::Window));
        const BrushGuard brush(painter, QColor(), Qt::NoBrush);
        const PenGuard pen(painter, buttonHighlightColor(option->palette, true, true, widget), 1);
        orv_drawRect(painter, option->rect);
        return true;
    }
    if (isOptionKind(option, QStyleOption::SO_TitleBar)) {
        // Title-bar buttons: invisible until hovered or pressed.
        QColor fill(Qt::transparent);
        if (option->state.testFlag(QStyle::State_Sunken))
            fill = buttonHighlightColor(option->palette, true, false, widget);
        else if (hovered)
            fill = option->palette.color(QPalette::Active, QPalette::Highlight);
        // With neither state set the fill is fully transparent and changes nothing under normal
        // composition, yet true is still returned so that no other panel appears.
        painter->fillRect(option->rect, fill);
        return true;
    }
    return false;
}

// The colour most of a close button's place on its tab bar shows, drawn by
// the bar alone: the tab's ground as the application's style sheet paints it.
static QColor tabGroundBehind(const QWidget *button)
{
    // geometry() is in the parent's coordinates, which are the ones render() takes its region in.
    // An empty place would give an image without pixels, so it is turned away first.
    auto *bar = button->parentWidget();
    const QRect place = button->geometry();
    if (bar == nullptr || place.isEmpty())
        return QColor();
    QImage image(place.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Leaving out DrawChildren is essential: with it the bar would paint the button too, its glyph
    // would enter the count, and the button would be painted from within its own painting.
    bar->render(&image, QPoint(), QRegion(place), QWidget::DrawWindowBackground);
    QHash<QRgb, int> counts;
    QRgb common = 0;
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only opaque pixels are counted. In a premultiplied format these alone hold their
            // colour unscaled, so the value can be read straight back as RGB.
            if (qAlpha(line[x]) < 255)
                continue;
            const int count = ++counts[line[x]];
            // The leader is kept up to date while counting, so no second pass over the hash is
            // needed. On a tie the colour that reached the count first stays.
            if (count > most) {
                most = count;
                common = line[x];
            }
        }
    }
    // An invalid colour means that the bar painted nothing opaque there; drawIndicatorTabClose
    // then keeps the text colour.
    return most > 0 ? QColor::fromRgb(common) : QColor();
}

bool CommonStylePrivate::drawIndicatorTabClose(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (option == nullptr || painter == nullptr || widget == nullptr)
        return false;
    // The two kinds of widget differ in their conditions: a CloseButton is drawn only under the
    // suite's own style, an AbstractTab under any style that reaches this hook.
    const bool closeButton = isOrvaneStyle() && widget->inherits("CloseButton");
    if (!closeButton && !widget->inherits("AbstractTab"))
        return false;
    // The glyph keeps the colour of the tab's text, which reads on the tab
    // under every style and theme (a red one does not on a dark tab). A
    // shade behind it shows the hover and the press: darker, so that a light
    // glyph stands out more and a dark one still reads.
    QColor color = option->palette.color(QPalette::WindowText);
    // On a tab the application's style sheet draws, in colours of its own
    // (a light tab under a dark theme), the glyph takes a shade that reads.
    if (closeButton && !suiteDrawsTab(widget)) {
        // This renders part of the bar at each paint of the button, so it is kept to tabs that the
        // suite does not draw itself.
        const QColor ground = tabGroundBehind(widget);
        if (ground.isValid())
            color = legibleShadeOn(color, { ground });
    }
    const bool pressed = option->state.testFlag(QStyle::State_Sunken);
    // The shade goes down before the glyph and covers the whole rectangle. Black at alpha 80 of
    // 255 darkens by about 31 percent, at 48 by about 19; when both states are set, pressed
    // decides.
    if (pressed || option->state.testFlag(QStyle::State_Raised))
        painter->fillRect(option->rect, QColor(0, 0, 0, pressed ? 80 : 48));
    QRect rect = option->rect;
    if (closeButton) {
        // Only the glyph is inset, not the shade. Where dpiScaled gives 3, a 16x16 button leaves
        // 10x10 for the symbol.
        const int inset = dpiScaled(3, widget);
        rect.adjust(inset, inset, -inset, -inset);
    }
    SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeClose, rect, color);
    return true;
}

bool CommonStylePrivate::drawSplitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (option == nullptr || painter == nullptr || !widgetInherits(widget, "DockPanelSplitter"))
        return false;
    painter->fillRect(option->rect, option->palette.color(QPalette::Window));
    return true;
}

bool CommonStylePrivate::drawToolBar(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    // The quick access bar has no tool-bar panel of its own.
    return widgetInherits(widget, "RibbonQuickAccessBar");
}

// --- Elements the base engine leaves to the base style ---

bool CommonStylePrivate::drawFrame(const QStyleOption *, QPainter *, const QWidget *) const
{
    // This hook and the ones below ignore their arguments and decline at once, leaving the painter
    // untouched, so whatever draws the element next starts from a clean state.
    return false;
}

bool CommonStylePrivate::drawFrameTabWidget(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement, const QStyleOption *, QPainter *, const QWidget *) const
{
    // Declines without trying drawIndicatorArrowDp; that routine does its work only for code that
    // calls it directly.
    return false;
}

bool CommonStylePrivate::drawFrameGroupBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorCheckBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorItemCheck(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorRadioButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorButtonDropDown(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorToolBarHandle(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorHeaderArrow(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorBranch(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameTabBarBase(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelItemViewItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelItemViewRow(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelTipLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelMenuBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGroupControlEntry(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameLineEdit(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelLineEdit(const QStyleOption *, QPainter *, const QWidget *) const
{
    // Declining the panel does not cost a framed line edit its focus ring, which
    // drawKeyboardFocusRing decides on its own.
    return false;
}

bool CommonStylePrivate::drawPanelStatusBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawComboBox(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSlider(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSpinBox(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolButton(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBar(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuBarEmptyArea(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawShapedFrame(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuBarItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawItemViewItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawComboBoxLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGroupBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolBoxTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSizeGrip(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPushButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawCheckBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRadionButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// Unlike its neighbours this one returns nothing, so it cannot decline: a caller can't tell that
// no separator was painted and gets no cue to fall back.
void CommonStylePrivate::drawMenuItemSeparator(const QStyleOption *, QPainter *, const QWidget *) const
{
}

// One hook serves both line buttons of a scroll bar; the element argument tells them apart for an
// implementation that draws them. The page hook below works the same way.
bool CommonStylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBarSlider(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawTabBarTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHeader(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHeaderSection(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHeaderLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// The bevel is a separate request from the command panel: drawPanelButtonCommand may handle a
// button's panel while this still hands the bevel back.
bool CommonStylePrivate::drawPanelButtonBevel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}
