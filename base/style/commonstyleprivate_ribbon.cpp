// Ribbon elements: the bar and its frame, tabs, groups, key tips and the
// title row, with the colour and text helpers every ribbon hook shares.
// Buttons and galleries, metrics, and the system menu and backstage live in
// the other commonstyleprivate_ribbon_*.cpp files.
//
// A hook that declines (false) hands the element back to the entry point,
// which falls back to the base style; a hook that returns true without
// drawing keeps the base style from drawing a suite element it does not know.
#include "commonstyle_p.h"
#include "paintinghelpers_p.h"
#include "commonstyleprivate_ribbon_p.h"
#include "paintinghelpers.h"
#include "ribboncontextualtaboption.h"
#include "ribbongroupstyleoption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "ribbonstyleoption.h"
#include "textstyleoption.h"
#include "titlebarstyleoption.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QtMath>
#include <QtGui/QFontMetrics>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>

using namespace RibbonPaint;

// --- Shared helpers ---

int RibbonPaint::mnemonicFlags(const QStyle *style, const QStyleOption *option, const QWidget *widget)
{
    // Both branches consume the ampersand, so "&Paste" never shows it. When the style hides
    // shortcuts, the added flag only removes the underline.
    if (style->styleHint(QStyle::SH_UnderlineShortcut, option, widget) != 0)
        return Qt::TextShowMnemonic;
    return Qt::TextShowMnemonic | Qt::TextHideMnemonic;
}

QIcon::Mode RibbonPaint::iconMode(QStyle::State state)
{
    // Disabled is tested first, so a disabled element under the mouse keeps its disabled icon. The
    // active icon needs hover and auto-raise together; hover alone stays normal.
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if ((state & QStyle::State_MouseOver) && (state & QStyle::State_AutoRaise))
        return QIcon::Active;
    return QIcon::Normal;
}

QIcon::State RibbonPaint::iconState(QStyle::State state)
{
    return (state & QStyle::State_On) ? QIcon::On : QIcon::Off;
}

QStyle::State RibbonPaint::toolButtonLabelState(const QStyleOptionToolButton &option)
{
    // Sunken is cleared first and put back below only for a press on the button part itself. A
    // press on another part, such as the menu arrow, leaves the label unpressed.
    QStyle::State state = option.state & ~QStyle::State_Sunken;
    // An auto-raise button counts as raised only while it is enabled and under the mouse. A button
    // without auto-raise keeps the raised flag it came with.
    if ((option.state & QStyle::State_AutoRaise)
        && (!(option.state & QStyle::State_MouseOver) || !(option.state & QStyle::State_Enabled)))
        state &= ~QStyle::State_Raised;
    if ((option.state & QStyle::State_Sunken) && (option.activeSubControls & QStyle::SC_ToolButton))
        state |= QStyle::State_Sunken;
    return state;
}

QStyle::PrimitiveElement RibbonPaint::arrowElement(Qt::ArrowType type, QStyle::PrimitiveElement otherwise)
{
    // The fallback covers Qt::NoArrow and any unknown value. Callers choose it:
    // drawToolButtonArrow passes the down arrow, drawRibbonGroupScrollButton the left one.
    switch (type) {
    case Qt::UpArrow:
        return QStyle::PE_IndicatorArrowUp;
    case Qt::DownArrow:
        return QStyle::PE_IndicatorArrowDown;
    case Qt::LeftArrow:
        return QStyle::PE_IndicatorArrowLeft;
    case Qt::RightArrow:
        return QStyle::PE_IndicatorArrowRight;
    default:
        return otherwise;
    }
}

void RibbonPaint::drawToolButtonArrow(const QStyle *style, const QStyleOptionToolButton &option,
                                      const QRect &target, QPainter *painter, const QWidget *widget)
{
    if (option.arrowType == Qt::NoArrow)
        return;
    // A fresh option carries only rectangle, palette and state. The direction travels in the
    // primitive element, so arrowType is not copied into it.
    QStyleOptionToolButton arrow;
    arrow.rect = target;
    arrow.palette = option.palette;
    arrow.state = option.state;
    style->drawPrimitive(arrowElement(option.arrowType, QStyle::PE_IndicatorArrowDown), &arrow, painter, widget);
}

const QRegularExpression &RibbonPaint::wordSeparators()
{
    // Built on the first call and then shared, so the pattern is not set up again on each paint.
    // The plus makes a run such as ", " one separator, not two.
    static const QRegularExpression separators(QStringLiteral("\\W+"));
    return separators;
}

void RibbonPaint::drawLine(QPainter *painter, const QColor &color, const QPoint &from, const QPoint &to)
{
    // Only the pen changes here, so saving just the pen is enough and spares a full painter save
    // and restore.
    const QPen saved = painter->pen();
    painter->setPen(color);
    painter->drawLine(from, to);
    painter->setPen(saved);
}

// Returns the text that can be shown in rect, with U+2028 marking the breaks after shortened lines
// so that a later layout keeps them. topLeft may be null; if given, it receives the point where
// drawing the result should start. The metrics must belong to the same font as the layout, or the
// elided widths will not match the wrapped ones.
QString elideMultiLineText(const QString &text, const QFontMetrics &metrics, const QTextOption &textOption,
                           const QFont &font, const QRect &rect, Qt::Alignment alignment,
                           Qt::TextElideMode elideMode, int elideFlags, bool checkLastLine, QPoint *topLeft)
{
    static const QChar lineSeparator(0x2028);
    static const QChar ellipsis(0x2026);

    QTextLayout layout(text, font);
    layout.setTextOption(textOption);
    // The height limit applies only to vertically centred text whose caller asks for a start
    // point. Otherwise every line is laid out, and the second loop decides what is visible.
    const bool limited = topLeft != nullptr && (alignment & Qt::AlignVCenter);
    const qreal limit = rect.height();
    qreal height = 0;
    qreal widest = 0;
    int cutLine = -1;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the height and natural width are read, because setting it
        // is what fills the line with text.
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
        // Stops when one more line of the same height would not fit. With a limit of 40 and lines
        // of 15, the first line passes (15 + 15 = 30) and the second stops the loop (30 + 15 =
        // 45). The test comes after a line is added, so even a very low rect gets one line.
        if (limited && height + line.height() > limit) {
            // A cut only when text is left for a further line.
            if (line.textStart() + line.textLength() < text.size())
                cutLine = line.lineNumber();
            break;
        }
    }
    layout.endLayout();

    // Places the whole text block in rect. A block taller than rect can start above it, so
    // aligned.top() may be less than rect.top().
    const QRect aligned = QStyle::alignedRect(Qt::LayoutDirectionAuto, alignment,
                                              QSize(qCeil(widest), qCeil(height)), rect);
    // Only the vertical position comes from the alignment. The horizontal start stays at the left
    // of rect, which leaves horizontal alignment to whoever draws the text.
    if (topLeft != nullptr)
        *topLeft = QPoint(rect.x(), aligned.top());

    QString result;
    qreal accumulated = 0;
    const int lineCount = layout.lineCount();
    for (int i = 0; i < lineCount; ++i) {
        const QTextLine line = layout.lineAt(i);
        accumulated += line.height();
        const qreal bottom = aligned.top() + accumulated;
        // Lines that end above the rect are dropped, and the start point moves down by their
        // height. Three bottom-aligned lines of 15 in a rect of height 20 at y 0 start at -25; the
        // first ends at -10, so it is skipped and the start point becomes -10.
        if (bottom <= rect.top()) {
            if (topLeft != nullptr)
                topLeft->ry() += qRound(line.height());
            continue;
        }
        QString lineText = text.mid(line.textStart(), line.textLength());
        const bool fits = line.naturalTextWidth() <= rect.width();
        // cutLine is -1 when nothing was cut, which matches no index.
        bool lastToShow = i == cutLine;
        if (!lastToShow && checkLastLine && fits && i + 1 < lineCount) {
            const QTextLine next = layout.lineAt(i + 1);
            // The next line is given up when less than about half of it would show. With
            // top-aligned lines of 16 and a height of 39, the second line gives 32 + 8 = 40, which
            // is over 39, so it becomes the last. At a height of 40 the third line is still kept,
            // partly clipped.
            lastToShow = aligned.top() + qRound(accumulated + next.height() / 2) > rect.top() + rect.height();
        }
        if (!fits || lastToShow) {
            if (lastToShow) {
                // A forced break at the end of the line has to go first, or the ellipsis would
                // land on a line of its own.
                if (lineText.endsWith(lineSeparator))
                    lineText.chop(1);
                lineText += ellipsis;
            }
            // The ellipsis is already part of the text measured here, so a short last line keeps
            // its words and gains the dots, while a long one is shortened to make room.
            QString elided = metrics.elidedText(lineText, elideMode, rect.width(), elideFlags);
            const bool finalLine = line.textStart() + line.textLength() >= text.size();
            // Eliding can remove the break that ended the line. Putting one back stops the
            // following text from flowing up into the space that was freed.
            if (!finalLine && !elided.endsWith(lineSeparator))
                elided += lineSeparator;
            result += elided;
        } else {
            // A line that fits is copied unchanged, including its own break character if it has
            // one. Soft wraps are not marked, so drawing needs the same width and wrap mode to
            // break in the same places.
            result += lineText;
        }
        if (lastToShow || bottom >= rect.bottom())
            break;
    }
    return result;
}

QColor CommonStyle::contextColorToColor(Orvane::ContextColor color)
{
    // Any other value gives an invalid QColor. drawRibbonBarFrame and drawRibbonTab test
    // contextColor with isValid() and use the palette's Midlight when it fails.
    switch (color) {
    case Orvane::ContextColorGreen:
        return QColor(113, 190, 89);
    case Orvane::ContextColorTeal:
        return QColor(128, 181, 196);
    case Orvane::ContextColorRed:
        return QColor(255, 160, 160);
    case Orvane::ContextColorYellow:
        return QColor(253, 229, 27);
    case Orvane::ContextColorBlue:
        return QColor(114, 163, 224);
    case Orvane::ContextColorPurple:
        return QColor(214, 178, 209);
    case Orvane::ContextColorOrange:
        return QColor(239, 189, 55);
    default:
        return QColor();
    }
}

QColor CommonStylePrivate::buttonHighlightColor(const QPalette &palette, bool highlightDn, bool border,
                                                const QWidget *widget) const
{
    Q_UNUSED(widget);
    const QColor highlight = palette.color(QPalette::Highlight);
    // Without the pressed flag, the border flag has no effect: face and border share the plain
    // highlight colour.
    if (!highlightDn)
        return highlight;
    // Pressed faces go darker on a light base and lighter on a dark one.
    const bool lightBase = !isDarkColor(palette.color(QPalette::Base));
    // The border moves less than the face, so the two stay distinct. On a light base, a highlight
    // with HSV value 200 gives a face of about 129 and a border of about 148.
    const int factor = border ? 135 : 155;
    return lightBase ? highlight.darker(factor) : highlight.lighter(factor);
}

QColor CommonStylePrivate::darkBackground(const QPalette &palette) const
{
    return palette.color(QPalette::Base);
}

QColor CommonStylePrivate::darkBackgroundLight(const QPalette &palette) const
{
    // The base look keeps Base on either side of the brightness test; the
    // application styles tint it.
    return palette.color(QPalette::Base);
}

QColor CommonStylePrivate::textGalleryItem(const QPalette &palette) const
{
    // A factor of 200 halves the HSV value, so a window value of 240 becomes 120.
    return palette.color(QPalette::Window).darker(200);
}

int CommonStylePrivate::colorBrightness(const QColor &color) const
{
    // The weights add up to 1000, so the result stays within 0 to 255. The division truncates:
    // pure green gives 149 and pure red 76.
    return (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000;
}

bool CommonStylePrivate::canWordWrap(const QRect &rect, const QFontMetrics &metrics, const QString &text,
                                     int *lineHeight) const
{
    // The rectangle supplies the wrap width; the measured height may exceed the height of rect,
    // and that is what the test below relies on.
    const QRect measured = metrics.boundingRect(
        rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextHideMnemonic, text);
    const int height = metrics.height();
    // Written before either return, so the caller gets the line height even when the answer is
    // false.
    if (lineHeight != nullptr)
        *lineHeight = height;
    // Protects the division below from a font that reports no height.
    if (height <= 0)
        return false;
    // Rounding absorbs small differences between measured height and font height. With a line
    // height of 16, a measured 18 counts as one line and 32 as two.
    return qRound(double(measured.height()) / height) > 1;
}

// --- Bar ---

bool CommonStylePrivate::drawRibbonBarArea(const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    // Declines a null option or one with a lower version than the ribbon record, and the caller
    // then falls back. The cast further down may still fail for an option that passes here, in
    // which case only the background is drawn.
    if (option == nullptr || option->version < RibbonStyleOption::Version)
        return false;
    // The widget's own background role wins, so a bar set to another role is filled to match.
    // Without a widget, Window is used.
    const QPalette::ColorRole role = widget != nullptr ? widget->backgroundRole() : QPalette::Window;
    painter->fillRect(option->rect, option->palette.color(role));
    // Only a ribbon record carries the minimized flag.
    const auto *ribbon = optionAs<RibbonStyleOption>(option);
    if (ribbon != nullptr && ribbon->minimized) {
        const QRect &r = option->rect;
        // The line lies on the last pixel row inside the rectangle, since QRect's bottom is
        // inclusive.
        drawLine(painter, option->palette.color(QPalette::Dark).lighter(135), r.bottomLeft(), r.bottomRight());
    }
    return true;
}

bool CommonStylePrivate::drawRibbonBarFrame(const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *ribbon = optionAs<RibbonStyleOption>(option);
    if (ribbon == nullptr)
        return true;
    const QRect &r = option->rect;
    const QPalette &palette = option->palette;
    painter->fillRect(r, palette.color(QPalette::Base));
    const QColor frame = ribbon->contextColor.isValid() ? ribbon->contextColor : palette.color(QPalette::Midlight);
    const QRect &gap = ribbon->currentTabRect;
    const QPen savedPen = painter->pen();
    const QBrush savedBrush = painter->brush();
    // The path further down would otherwise be filled with the caller's brush, covering the base
    // colour just painted.
    painter->setBrush(Qt::NoBrush);
    // Side 1 opens the top edge and side 2 the bottom edge, over the span of currentTabRect, so
    // the selected tab joins the page. Any other value gets the fill without a frame.
    // currentTabRect must use the same coordinates as the option's rectangle.
    if (ribbon->gapSide == 1) {
        // With a frame from x 0 to 99 and a tab from 20 to 39, the top edge is drawn from 0 to 20
        // and from 39 to 99. Only these two pieces take the context colour.
        painter->setPen(orv_createPen(frame, 1.0));
        painter->drawLine(r.left(), r.top(), gap.left(), r.top());
        painter->drawLine(gap.right(), r.top(), r.right(), r.top());
        painter->setPen(palette.color(QPalette::Midlight));
        // The points run down the right side, along the bottom and up the left. The polyline is
        // not closed, so the gap at the top stays open.
        const QPoint edges[] = { r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft() };
        painter->drawPolyline(edges, 4);
    } else if (ribbon->gapSide == 2) {
        QPainterPath path;
        path.moveTo(r.left(), r.bottom());
        path.lineTo(gap.left(), r.bottom());
        // The second moveTo starts a new subpath and so leaves the gap. The rest runs round the
        // other three sides in one stroke, here all in the frame colour.
        path.moveTo(gap.right(), r.bottom());
        path.lineTo(r.right(), r.bottom());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.left(), r.top());
        path.lineTo(r.left(), r.bottom());
        painter->setPen(QPen(QBrush(frame), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawPath(path);
    }
    painter->setBrush(savedBrush);
    painter->setPen(savedPen);
    return true;
}

bool CommonStylePrivate::drawWorkspace(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option != nullptr)
        painter->fillRect(option->rect, option->palette.color(QPalette::Dark));
    return true;
}

// The backstage close button and the popup bar's button have no drawing of
// their own in the base look; the base style draws them.
bool CommonStylePrivate::drawRibbonBackstageCloseButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonPopupBarButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// --- Tabs ---

bool CommonStylePrivate::drawRibbonTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *tab = optionAs<RibbonOptionHeaderStyleOption>(option);
    if (tab == nullptr)
        return true;
    const QPalette &palette = option->palette;
    const bool selected = option->state & QStyle::State_Selected;
    const bool hovered = option->state & QStyle::State_MouseOver;
    QRectF r(option->rect);
    // Unselected tabs stop short of the page by the overlap, so only the selected tab reaches into
    // it.
    if (!selected)
        r.adjust(0, 0, 0, -q->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabPageOverlap), nullptr, widget));

    // Selected and hovered tabs return from this block, so they draw neither the compressed
    // separator nor the contextual group edges.
    if (selected || hovered) {
        painter->fillRect(r, selected ? palette.color(QPalette::Button) : palette.color(QPalette::Mid).lighter(158));
        const QColor edge = tab->contextColor.isValid() ? tab->contextColor : palette.color(QPalette::Midlight);
        // The outline goes up the left side, across the top and down the right. It has no bottom
        // edge, so the tab stays open towards the page.
        const QPointF outline[] = { QPointF(r.left(), r.bottom() - 1), r.topLeft(), r.topRight(),
                                    QPointF(r.right(), r.bottom() - 1) };
        const PenGuard pen(painter, edge, 1.0);
        painter->drawPolyline(outline, 4);
        return true;
    }
    if (option->state & QStyle::State_Small) {
        // A compressed tab is separated from the next one by a line.
        const QColor separator = orv_isColorLight(palette.color(QPalette::Window))
            ? palette.color(QPalette::Dark).lighter(150)
            : palette.color(QPalette::Light).darker(200);
        const QPen saved = painter->pen();
        painter->setPen(separator);
        // QRectF::right() is x plus width, one more than QRect::right(). A tab at x 0 with width
        // 50 gets its line at 50, not 49.
        painter->drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom()));
        painter->setPen(saved);
        return true;
    }
    // Tabs in the middle of a contextual group draw nothing here. A group with a single tab can
    // have both flags set and then gets both strips.
    if (!tab->contextColor.isValid() || (!tab->firstContextTab && !tab->lastContextTab))
        return true;
    // The edges of a contextual tab group. The gradient brush stays set, as
    // callers drawing the rest of the group expect.
    const QPen saved = painter->pen();
    // A transparent pen leaves only the gradient fill visible, without an outline around the
    // narrow strips.
    painter->setPen(Qt::transparent);
    auto drawStrip = [&](const QRect &strip) {
        QLinearGradient gradient(strip.topLeft(), strip.bottomLeft());
        gradient.setColorAt(0, palette.color(QPalette::Dark).lighter(110));
        gradient.setColorAt(1, Qt::white);
        painter->setBrush(gradient);
        orv_drawRect(painter, strip);
    };
    // QRect's corner points are inclusive, so this strip is three pixels wide: a tab starting at x
    // 100 covers columns 99 to 101. The right strip below is two pixels wide.
    if (tab->firstContextTab)
        drawStrip(QRect(QPoint(int(r.left() - 1), int(r.top())), QPoint(int(r.left() + 1), int(r.bottom() - 2))));
    if (tab->lastContextTab)
        drawStrip(QRect(QPoint(int(r.right()), int(r.top())), QPoint(int(r.right() + 1), int(r.bottom() - 2))));
    painter->setPen(saved);
    return true;
}

bool CommonStylePrivate::drawRibbonTabShapeLabel(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *tab = optionAs<RibbonOptionHeaderStyleOption>(option);
    if (tab == nullptr)
        return true;
    const QStyle *style = q->proxy();
    // The mnemonic flags are merged into the tab's own alignment, so the underline follows the
    // style hint while the alignment stays with the option.
    style->drawItemText(painter, option->rect, tab->textAlignment | mnemonicFlags(style, option, widget),
                        option->palette, option->state & QStyle::State_Enabled, tab->text, QPalette::WindowText);
    return true;
}

bool CommonStylePrivate::drawRibbonContextualTab(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *tab = optionAs<RibbonContextualTabOption>(option);
    if (tab == nullptr)
        return false;
    painter->fillRect(option->rect, tab->color);
    QColor textColor = tab->textColor;
    // Without a text colour of its own, the tab starts from the palette's Dark, pushed away from
    // the tab colour. On a light tab, a Dark value of 120 becomes 50.
    if (!textColor.isValid()) {
        const QColor dark = option->palette.color(QPalette::Dark);
        textColor = orv_isColorLight(tab->color) ? dark.darker(240) : dark.lighter(240);
    }
    painter->save();
    painter->setFont(tab->font);
    // Shaded, not replaced, until it reads on the context's colour.
    painter->setPen(legibleShadeOn(textColor, { tab->color }, 4.5));
    // Measured with the tab's font, the one set on the painter above. The option's metrics may
    // describe another font and would cut at the wrong width.
    const QString text = QFontMetrics(tab->font).elidedText(tab->text, Qt::ElideRight, option->rect.width());
    painter->drawText(option->rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonTabBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    // The tabs draw themselves; the row has no background of its own.
    return true;
}

// --- Groups ---

bool CommonStylePrivate::drawRibbonFrameGroup(const QStyleOption *option, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return true;
    const QRect &r = option->rect;
    // The separator stands one pixel inside the right edge and stops short of the bottom. A group
    // of 100 by 60 at the origin gets a line at x 98 from y 0 to 53.
    drawLine(painter, option->palette.color(QPalette::Midlight), QPoint(r.right() - 1, r.top()),
             QPoint(r.right() - 1, r.bottom() - 6));
    return true;
}

bool CommonStylePrivate::drawRibbonGroupLabel(const QStyleOption *option, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *group = optionAs<RibbonGroupStyleOption>(option);
    if (group == nullptr)
        return true;
    QRect caption = option->rect;
    // The caption is a strip along the bottom. QRect's bottom is inclusive, so the strip has
    // captionHeight + 1 rows: with a height of 90 and a caption height of 20 it covers rows 69 to
    // 89.
    caption.setTop(caption.bottom() - group->captionHeight);
    // Moving the left edge by -2 widens the strip, while the indent takes space from the right.
    // Eliding uses the width that remains.
    caption.adjust(-2, 0, -group->captionIndent, 0);
    const QString text =
        option->fontMetrics.elidedText(group->text, Qt::TextElideMode(group->textElideMode), caption.width());
    // With nothing to draw, this returns before the pen is touched, and true still keeps the base
    // style out.
    if (text.isEmpty())
        return true;
    const QPen saved = painter->pen();
    // The caption lies on the group's base: a window text meant for a dark
    // window around the groups gives way to one that reads there.
    const QPalette &palette = option->palette;
    const QColor shade = palette.color(QPalette::WindowText).lighter(150);
    painter->setPen(legibleTextColor(shade, palette.color(QPalette::Base),
                                     { palette.color(QPalette::WindowText), palette.color(QPalette::Text) }, 3.0));
    painter->drawText(caption, group->textAlignment | Qt::TextHideMnemonic, text);
    painter->setPen(saved);
    return true;
}

bool CommonStylePrivate::drawRibbonReducedGroup(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *group = optionAs<RibbonGroupStyleOption>(option);
    if (group == nullptr)
        return false;
    const QStyle *style = q->proxy();
    const int side = dpiScaled(3, widget);
    const int d = dpiScaled(6, widget);
    // The side margin applies to the icon and the text; the button panel behind them uses the full
    // rectangle.
    const QRect r2 = option->rect.adjusted(side, 0, -side, 0);

    QStyleOptionToolButton button;
    static_cast<QStyleOption &>(button) = *option;
    button.rect = option->rect;
    button.icon = group->icon;
    button.iconSize = group->iconSize;
    button.subControls = QStyle::SC_ToolButton;
    button.features = QStyleOptionToolButton::HasMenu;
    // The panel is painted first because icon, text and arrow all go on top of it.
    style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget);

    if (!group->icon.isNull()) {
        const QPixmap pixmap =
            preparePixmap(group->icon, option->rect.size().boundedTo(group->iconSize),
                          iconMode(option->state), iconState(option->state), widget);
        // The size has to be in logical units, or a high-density pixmap would make the frame too
        // large: 64 device pixels at ratio 2 count as 32 here.
        const QSize size = pixmap.deviceIndependentSize().toSize();
        // With d at 6 and a 32-pixel icon, the pixmap box starts 12 below the top, and growing it
        // by d gives a frame from 6 to 50. The text area starts at 32 + 24 = 56, which leaves a
        // gap of 6.
        QRect frame(QPoint(r2.center().x() - size.width() / 2, r2.top() + 2 * d), size);
        frame.adjust(-d, -d, d, d);
        QColor back = option->palette.color(QPalette::Light);
        // An alpha of 50 out of 255 is about a fifth, so the panel's hover or pressed look still
        // shows through the frame.
        back.setAlpha(50);
        painter->fillRect(frame, back);
        {
            const QPen saved = painter->pen();
            painter->setPen(option->palette.color(QPalette::Highlight).lighter(185));
            painter->drawRect(frame);
            painter->setPen(saved);
        }
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, frame), pixmap);
    }

    const int flags = Qt::AlignHCenter | Qt::TextWordWrap | mnemonicFlags(style, option, widget);
    QRect area = r2;
    // Uses the requested icon size, not the pixmap's, so captions line up across groups even when
    // an icon comes out smaller or is missing.
    area.setTop(r2.top() + group->iconSize.height() + 4 * d);
    const QFontMetrics &fm = option->fontMetrics;
    QRect text = fm.boundingRect(area, flags, group->text);
    // A short sample measured with the same flags gives the height of one line, which tells a
    // wrapped caption from a single-line one.
    const int lineHeight = fm.boundingRect(area, flags, QStringLiteral("Ag")).height();
    const int g = style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, widget);
    QRect arrow;
    if (lineHeight < text.height()) {
        // The arrow follows the last word of the last line.
        const QStringList words = group->text.split(wordSeparators(), Qt::SkipEmptyParts);
        const QRect last = fm.boundingRect(text, flags, words.isEmpty() ? QString() : words.last());
        // Vertically the arrow is centred on the last line: half a line up from the bottom of the
        // text, then half the arrow's own size.
        arrow = QRect(last.right() + side, text.bottom() - lineHeight / 2 - g / 2, g, g);
        const int overflow = arrow.right() - area.right();
        // Text and arrow move left by the same amount, so the space between them is kept. If the
        // area ends at 57 and the arrow at 60, both move by 3.
        if (overflow >= 1) {
            text.translate(-overflow, 0);
            arrow.translate(-overflow, 0);
        }
    } else {
        // A single-line caption gets the arrow centred below it instead, pushed down by the
        // descent plus one pixel to clear letters such as "g".
        arrow = QRect(text.center().x() - g / 2, text.top() + lineHeight + fm.descent() + 1, g, g);
    }
    style->drawItemText(painter, text, flags, option->palette, option->state & QStyle::State_Enabled, group->text,
                        QPalette::WindowText);

    QStyleOption arrowOption(1);
    arrowOption.palette = option->palette;
    // The arrow gets only the enabled flag, so the group's hover and pressed states do not reach
    // it.
    arrowOption.state = QStyle::State_Enabled;
    arrowOption.rect = arrow;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, painter, widget);
    return true;
}

bool CommonStylePrivate::drawRibbonGroupScrollButton(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (button == nullptr)
        return false;
    const QPalette &palette = option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool sunken = option->state & QStyle::State_Sunken;
    const bool hovered = option->state & QStyle::State_MouseOver;
    QColor fill = palette.color(QPalette::Window);
    QColor border = palette.color(QPalette::Mid).lighter(130);
    // Pressed is tested before hover, as a pressed button is usually also under the mouse. It then
    // keeps the plain window fill and changes only its border. A disabled button ignores both
    // states.
    if (enabled && sunken) {
        border = palette.color(QPalette::Highlight).lighter(180);
    } else if (enabled && hovered) {
        fill = palette.color(QPalette::Highlight).lighter(210);
        border = palette.color(QPalette::Highlight).lighter(180);
    }
    painter->fillRect(option->rect, fill);
    {
        const QPen saved = painter->pen();
        painter->setPen(border);
        orv_drawRect(painter, option->rect);
        painter->setPen(saved);
    }

    const QStyle *style = q->proxy();
    QStyleOption arrowOption;
    arrowOption.palette = palette;
    arrowOption.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    // The arrow is a square three pixels smaller than the style's menu indicator, so it follows
    // the style's metric instead of the button's size.
    const int c = style->pixelMetric(QStyle::PM_MenuButtonIndicator, &arrowOption, widget) - 3;
    arrowOption.rect = QRect(0, 0, c, c);
    // The rectangle is sized at the origin first; moveCenter then shifts it without changing its
    // size.
    arrowOption.rect.moveCenter(option->rect.center());
    style->drawPrimitive(arrowElement(button->arrowType, QStyle::PE_IndicatorArrowLeft), &arrowOption, painter,
                         widget);
    return true;
}

bool CommonStylePrivate::drawRibbonOptionButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    if (option == nullptr)
        return true;
    // The highlight goes first so that the icon lies on top of it.
    drawHighlightButton(option, painter, widget);
    const QIcon icon = q->proxy()->standardIcon(QStyle::StandardPixmap(CommonStyle::SP_RibbonGroupOption), option,
                                                widget);
    const int m = dpiScaled(3, widget);
    // The icon is painted in normal mode whatever the option's state, so only the highlight behind
    // it can reflect hover or press.
    icon.paint(painter, option->rect.adjusted(m, m, -m, -m), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    return true;
}

// --- Key tips and the title row ---

bool CommonStylePrivate::drawRibbonKeyTip(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *tip = optionAs<TextStyleOption>(option);
    if (tip == nullptr)
        return true;
    const QRect &r = option->rect;
    const QPalette &palette = option->palette;
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, palette.color(QPalette::Base));
    gradient.setColorAt(1, palette.color(QPalette::Midlight));
    // The gradient runs between the top and bottom of this same rectangle, so the full range from
    // Base to Midlight shows at any tip height.
    painter->fillRect(r, gradient);
    {
        const QPen saved = painter->pen();
        painter->setPen(palette.color(QPalette::Dark));
        orv_drawRect(painter, r);
        painter->setPen(saved);
    }
    q->proxy()->drawItemText(painter, r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextWordWrap, palette,
                             option->state & QStyle::State_Enabled, tip->text, QPalette::ToolTipText);
    return true;
}

bool CommonStylePrivate::drawRibbonTitleBarButton(const QStyleOption *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    const auto *titleBar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (titleBar == nullptr)
        return true;
    if (option->state & QStyle::State_MouseOver) {
        // The option is const, so the changed palette goes into a copy. Only the Shadow brush
        // differs, and the text colour read later still comes from the original palette.
        QStyleOptionTitleBar hovered = *titleBar;
        hovered.palette.setBrush(QPalette::Shadow, option->palette.brush(QPalette::Highlight));
        q->proxy()->drawPrimitive(QStyle::PE_PanelButtonTool, &hovered, painter, widget);
    }
    painter->save();
    painter->setPen(option->palette.color(QPalette::WindowText));
    const QRect &r = option->rect;
    // The margin is a tenth of the height, rounded down: a height of 28 gives 2, and below 10
    // there is none.
    const int m = int(r.height() * 0.1);
    QRect iconRect = r;
    // With text, the icon is limited to a square at the left. Without it, the icon is centred in
    // the whole button.
    if (!titleBar->text.isEmpty())
        iconRect.setWidth(r.height());
    iconRect.adjust(m, m, -m, -m);
    titleBar->icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    if (!titleBar->text.isEmpty()) {
        QRect textRect = r;
        textRect.setLeft(r.height());
        // No left margin is added, because the icon square already keeps m pixels free on its
        // right.
        textRect.adjust(0, m, -m, -m);
        const QString text = option->fontMetrics.elidedText(titleBar->text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonTitleBarWidget(const QStyleOptionComplex *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    Q_UNUSED(widget);
    // Version above 100: the title-bar records of the window frame share the
    // type; this element only ever carries the ribbon's caption record.
    const auto *titleBar = optionAs<TitleBarStyleOption>(option);
    if (titleBar == nullptr)
        return false;
    const QFont savedFont = painter->font();
    // drawItemText uses the painter's current font, so it must be the one the eliding below
    // measures with.
    painter->setFont(titleBar->captionFont);
    const QString text = QFontMetrics(titleBar->captionFont)
                             .elidedText(titleBar->text, Qt::ElideRight, titleBar->captionRect.width());
    int alignment = titleBar->captionAlignment;
    // Once the caption is cut it nearly fills its rectangle, and centring would make its start
    // shift as the width changes. It is pinned to the left instead; the vertical flags stay, and a
    // caption that fits keeps its centring.
    if (text != titleBar->text && (alignment & Qt::AlignHCenter))
        alignment = (alignment & ~Qt::AlignHCenter) | Qt::AlignLeft;
    q->proxy()->drawItemText(painter, titleBar->captionRect, alignment, option->palette, true, text,
                             QPalette::WindowText);
    painter->setFont(savedFont);
    return true;
}
