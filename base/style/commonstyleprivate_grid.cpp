// Grid header sections, toggle switch and navigation back button.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"
#include "fluenticons.h"
#include "gridheaderstyleoption.h"
#include "styleoptionrecords_p.h"
#include "stylepixmaps_p.h"
#include "toggleswitchstyleoption.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainterPath>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cmath>

namespace {

// Lays out, measures and paints a grid's header sections, paints and measures toggle switches, and
// supplies a back button along with the metrics and rectangles of navigation tab bars. Header
// geometry has one source: the paint hook asks the layout hook for six rectangles and then paints
// them from the background up to the overlay. The size hook adds up the same margins, glyphs and
// buttons, so a change to one usually needs the other. Metrics and standard pixmaps are requested
// through a style object, which lets a proxy or a widget's own style override them.
enum GridHeaderPart
{
    // These values are bits, tested against both subControls and activeSubControls, so each must
    // stay a distinct power of two.
    MenuButton = 1,
    FilterButton = 2,
    CheckBox = 4,
    Caption = 8
};

// ToggleSwitch::Shape
enum SwitchShape
{
    // The numbers are compared directly with the option's shape field, so they must not be
    // renumbered here alone. The thin variants paint a track inset from the full one, while the
    // thumb keeps its full size.
    RectShape = 0,
    ThinRectShape = 1,
    RoundedRectShape = 2,
    ThinRoundedRectShape = 3,
    CircleShape = 4,
    ThinCircleShape = 5
};

// Guards the static_cast to GridHeaderStyleOption: the hooks that take a plain QStyleOption must
// pass this test before they read any header field.
bool isGridHeaderOption(const QStyleOption *option)
{
    return option != nullptr && option->version >= 1 && option->type == GridHeaderStyleOption::Type;
}

// An ordinary button's option carries SO_Button too, so type and version alone do not prove that
// the switch's fields exist; the holds() test decides before the cast.
bool isToggleSwitchOption(const QStyleOption *option)
{
    return option != nullptr && option->version >= ToggleSwitchStyleOption::Version
        && option->type == QStyleOption::SO_Button && StyleOptionRecords::holds<ToggleSwitchStyleOption>(option);
}

// Each length is rounded on its own before any adding: 11 at scale 1.25 is 13.75 and becomes 14.
// Layout and size hint both round this way, so their sums agree to the pixel.
int scaled(int value, double scale)
{
    return qRound(value * scale);
}

// The rectangle of a vertical section's part in the unturned section rect:
// what ran left to right now runs bottom to top.
QRect turnedToSection(const QRect &r, const QRect &frame, const QRect &section)
{
    // Example: a section 30 wide and 120 high at the origin has a 120 by 30 frame. A part at (4,
    // 4) sized 11 by 11 has its right edge at 14, so it lands at x 4, y 119 - 14 = 105, near the
    // section's bottom, where the reading direction starts.
    return QRect(section.left() + (r.top() - frame.top()), section.bottom() + (frame.left() - r.right()),
                 r.height(), r.width());
}

// The same part in the coordinates of a painter turned by -90 degrees at the
// section's bottom-left corner.
QRect turnedForPainter(const QRect &r, const QRect &section)
{
    // After the turn the painter's x runs up the section and its y runs to the right. The distance
    // from the section's bottom therefore becomes x, the distance from its left becomes y, and
    // width and height change places.
    return QRect(section.bottom() - r.bottom(), r.left() - section.left(), r.height(), r.width());
}

// An empty rectangle is skipped, so a part the layout left unset needs no test by the caller.
void paintGlyph(QPainter *painter, FluentIcons::IconSymbol symbol, const QColor &color, const QRect &rect)
{
    if (rect.isEmpty())
        return;
    FluentIcons::icon(symbol, color).paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

// Multiplies the alpha instead of replacing it, so a palette colour that is already translucent
// stays so: alpha 0.5 at opacity 0.5 gives 0.25.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QPen outlinePen(const QColor &color)
{
    return QPen(QBrush(color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Fills first and strokes second, so the outline lies over the edge of the fill. Saving and
// restoring keeps the pen, brush and antialiasing choice from reaching the next shape; the square
// shapes pass false to keep their edges crisp.
void paintShape(QPainter *painter, const QPainterPath &path, const QColor &outline, const QColor &fill,
                bool antialiased)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    painter->fillPath(path, QBrush(fill));
    painter->setPen(outlinePen(outline));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

QPainterPath rectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath roundedPath(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
    return path;
}

QRectF inset(const QRectF &rect, double by)
{
    return rect.adjusted(by, by, -by, -by);
}

} // namespace

// Works in a horizontal frame from both ends towards the middle: menu button and check box take
// space on the left, filter button and sort glyph on the right, and icon and text share the rest.
// Parts that are not shown keep whatever the caller passed in, as all six do after an early
// return, so callers should start from null rectangles.
void CommonStylePrivate::gridHeaderSectionLayout(const GridHeaderStyleOption *option, const QWidget *widget,
                                                 QRect &textRect, QRect &iconRect, QRect &sortRect,
                                                 QRect &checkRect, QRect &filterRect, QRect &menuRect) const
{
    if (option == nullptr)
        return;
    // The section's metrics come from the widget's style; without a widget
    // from the style this engine serves.
    const QStyle *style = widget != nullptr ? widget->style() : (q != nullptr ? q->proxy() : nullptr);
    if (style == nullptr)
        return;
    const double s = option->scale;
    const int margin = scaled(style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, widget), s);
    const int button = scaled(style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_GridButtonSize), nullptr, widget), s);
    const int glyph = scaled(style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, widget), s);
    const int checkWidth = scaled(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget), s);
    const int checkHeight = scaled(style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget), s);
    // Both the unscaled and the scaled size are tested, because scaling can hide an invalid one:
    // -1 at scale 0.25 rounds to 0, which counts as valid. The fallback is the square small icon
    // size.
    QSize iconSize(scaled(option->iconSize.width(), s), scaled(option->iconSize.height(), s));
    if (!option->iconSize.isValid() || !iconSize.isValid())
        iconSize = QSize(glyph, glyph);

    const QRect section = option->rect;
    const bool vertical = option->orientation == Qt::Vertical;
    // A vertical section is laid out as if lying on its side, with width and height exchanged at
    // the same top-left corner, so that the code below needs only one set of rules. The loop at
    // the end turns the results back.
    const QRect frame = vertical ? QRect(section.topLeft(), QSize(section.height(), section.width())) : section;
    const QStyle::SubControls parts = option->subControls;

    // Which of the six rectangles this layout sets, in the order of the array.
    QRect *const rects[] = { &textRect, &iconRect, &sortRect, &checkRect, &filterRect, &menuRect };
    // Records which outputs were really assigned. Mirroring or turning a rectangle that was not
    // would move a null one to a meaningless place.
    bool set[6] = { false, false, false, false, false, false };

    // Both are the running limits of the free space, and each part that is present moves one
    // inwards. With margin 4, button 11, glyph 16 and a frame from 0 to 199, right starts at 195.
    int left = frame.left();
    int right = frame.right() - margin;
    if (parts & MenuButton) {
        menuRect = QRect(frame.left() + margin, frame.top() + margin, button, button);
        set[5] = true;
        // With margin 4 and button 11 the next part starts at 0 + 11 + 8 = 19, one margin after
        // the button.
        left = frame.left() + button + 2 * margin;
    } else {
        left = frame.left() + margin;
    }
    if (parts & CheckBox) {
        // The top of 0 is a placeholder: moveCenter keeps the horizontal centre and sets the
        // vertical one to the middle of the frame.
        QRect rect(left, 0, checkWidth, checkHeight);
        rect.moveCenter(QPoint(rect.center().x(), frame.center().y()));
        checkRect = rect;
        set[3] = true;
        left += margin + checkWidth;
    }
    if (parts & FilterButton) {
        // Taken before the sort glyph, so the filter button is the outermost part on this side. In
        // the example it covers 184 to 194, and right drops to 199 - 8 - 11 = 180.
        filterRect = QRect(right - button, frame.top() + margin, button, button);
        set[4] = true;
        right = frame.right() - 2 * margin - button;
    }
    // Every non-zero value reserves room here, while the paint hook has glyphs for 1 and 2 only.
    // Continuing the example, the glyph covers 164 to 179 and right becomes 160.
    if (option->sortIndicator != 0) {
        QRect rect(right - glyph, 0, glyph, glyph);
        rect.moveCenter(QPoint(rect.center().x(), frame.center().y()));
        sortRect = rect;
        set[2] = true;
        right -= margin + glyph;
    }

    const QRect content(QPoint(left, frame.top() + margin), QPoint(right, frame.bottom() - margin));
    // In a section too narrow or too low nothing is left between the limits. Text and icon then
    // stay unset, while the buttons, check box and sort glyph keep their places.
    if (content.isValid()) {
        if (option->icon.isNull()) {
            textRect = content;
            set[0] = true;
        } else {
            // The icon may offer less than the requested size, so the real size is used for
            // placing it, and it is then cut down to the free space.
            QSize size = option->icon.actualSize(iconSize, QIcon::Normal, QIcon::Off);
            size = size.boundedTo(content.size());
            const int alignment = option->iconAlignment;
            QRect icon(QPoint(), size);
            QRect text = content;
            // The tests run in a fixed order, so right wins over top and top over bottom. Any
            // other alignment, including none, puts the icon on the left.
            if (alignment & Qt::AlignRight) {
                icon.moveTopLeft(QPoint(content.right() - size.width() + 1,
                                        content.top() + (content.height() - size.height()) / 2));
                text.setRight(icon.left() - margin);
            } else if (alignment & Qt::AlignTop) {
                icon.moveTopLeft(QPoint(content.left() + (content.width() - size.width()) / 2, content.top()));
                text.setTop(icon.bottom() + margin);
            } else if (alignment & Qt::AlignBottom) {
                icon.moveTopLeft(QPoint(content.left() + (content.width() - size.width()) / 2,
                                        content.bottom() - size.height() + 1));
                text.setBottom(icon.top() - margin);
            } else {
                icon.moveTopLeft(QPoint(content.left(), content.top() + (content.height() - size.height()) / 2));
                // With content from 36 to 160 and a 16 pixel icon, the icon covers 36 to 51 and
                // the text starts at 51 + 4 = 55. The text may end up empty this way, which the
                // paint hook checks.
                text.setLeft(icon.right() + margin);
            }
            iconRect = icon;
            textRect = text;
            set[0] = set[1] = true;
        }
    }

    for (int i = 0; i < 6; ++i) {
        if (!set[i])
            continue;
        // Mirroring must come before turning: it works along the frame's reading axis, which is no
        // longer horizontal once a part has been turned into a vertical section.
        if (option->direction == Qt::RightToLeft)
            *rects[i] = QStyle::visualRect(Qt::RightToLeft, frame, *rects[i]);
        if (vertical && !rects[i]->isNull())
            *rects[i] = turnedToSection(*rects[i], frame, section);
    }
}

// Paints in layers: background, sort glyph, icon, caption, check box, the two buttons and finally
// the overlay. Returning true tells the entry point that the section is finished.
bool CommonStylePrivate::drawGridHeaderSection(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (option == nullptr || painter == nullptr)
        return true; // nothing to draw, and nothing a base style could draw for it
    if (!isGridHeaderOption(option))
        return false;
    const auto *header = static_cast<const GridHeaderStyleOption *>(option);
    // Default rectangles are null, so whatever the layout does not set stays empty and is passed
    // over below.
    QRect textRect, iconRect, sortRect, checkRect, filterRect, menuRect;
    gridHeaderSectionLayout(header, widget, textRect, iconRect, sortRect, checkRect, filterRect, menuRect);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::Antialiasing, true);

    const QStyle *style = q->proxy();
    // The background is left to the style's ordinary header drawing, by way of a converted option.
    // It has to come first, as it would cover everything else; its palette also supplies the
    // caption's colour later on.
    const QStyleOptionHeaderV2 section = header->toHeaderOption();
    style->drawControl(QStyle::CE_HeaderSection, &section, painter, widget);

    const QRect sectionRect = header->rect;
    const bool vertical = header->orientation == Qt::Vertical;
    if (header->sortIndicator == 1 || header->sortIndicator == 2) {
        paintGlyph(painter,
                   header->sortIndicator == 1 ? FluentIcons::TextSortAscending20Filled
                                              : FluentIcons::TextSortDescending20Filled,
                   header->glyphColor, sortRect);
    }
    // Icon and caption of a vertical section are painted turned, reading
    // from bottom to top.
    const auto turn = [&](const QRect &rect) {
        // A horizontal section leaves the painter alone. A vertical one changes the painter's
        // transform as well as returning the new rectangle, so each call must sit between save()
        // and restore(), or the next part would be turned twice.
        if (!vertical)
            return rect;
        painter->translate(sectionRect.left(), sectionRect.bottom());
        painter->rotate(-90);
        return turnedForPainter(rect, sectionRect);
    };
    if (!header->icon.isNull() && !iconRect.isEmpty()) {
        painter->save();
        const QRect rect = turn(iconRect);
        header->icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        painter->restore();
    }
    if (!textRect.isEmpty()) {
        painter->save();
        // Set before anything is measured: both the document's font and the metrics used for
        // eliding are read back from the painter.
        painter->setFont(header->font);
        const QRect rect = turn(textRect);
        if (QTextDocument *document = header->document) {
            // The document keeps its settings between paints, and each setter can trigger a new
            // layout of its text. Comparing first makes repainting an unchanged section cheap; the
            // width is rounded because the document stores it as a real number.
            if (document->defaultFont() != painter->font())
                document->setDefaultFont(painter->font());
            if (qRound(document->textWidth()) != rect.width())
                document->setTextWidth(rect.width());
            if (document->defaultTextOption().alignment() != Qt::Alignment(header->textAlignment)) {
                QTextOption textOption(Qt::Alignment(header->textAlignment));
                document->setDefaultTextOption(textOption);
            }
            // A document draws from its own origin, so the painter is moved to the caption's
            // corner and the clip rectangle starts at 0, 0.
            painter->translate(rect.topLeft());
            document->drawContents(painter, QRectF(0, 0, rect.width(), rect.height()));
        } else {
            QString text = header->text;
            const QFontMetrics metrics = painter->fontMetrics();
            // The one extra pixel makes a text that only just fits go through elidedText as well.
            // The elide mode comes from the option.
            if (metrics.boundingRect(text).width() + 1 > rect.width())
                text = metrics.elidedText(text, Qt::TextElideMode(header->textElideMode), rect.width());
            if (!text.isEmpty()) {
                painter->setPen(section.palette.color(QPalette::ButtonText));
                painter->drawText(rect, header->textAlignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
            }
        }
        painter->restore();
    }
    if (header->subControls & CheckBox) {
        QStyleOptionButton check;
        static_cast<QStyleOption &>(check) = *header;
        check.rect = checkRect;
        // The state copied from the header says that the pointer is over the section. The box may
        // look hot only when it is itself the active part, so the flag is removed otherwise.
        if (!(header->activeSubControls & CheckBox))
            check.state &= ~QStyle::State_MouseOver;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, widget);
    }
    const bool hovered = header->state & QStyle::State_MouseOver;
    // Shown only while the pointer is over the section: at full strength when the button itself is
    // the active part, at 0.6 otherwise. The previous opacity is put back because the filter glyph
    // and the overlay follow.
    if ((header->subControls & MenuButton) && hovered) {
        const double opacity = painter->opacity();
        painter->setOpacity((header->activeSubControls & MenuButton) ? 1.0 : 0.6);
        paintGlyph(painter, FluentIcons::Tag20Filled, header->glyphColor, menuRect);
        painter->setOpacity(opacity);
    }
    // Unlike the menu button, it stays visible without hovering while a filter is active, so that
    // a filtered column can be recognised. The symbol changes when the pointer is on the button.
    if ((header->subControls & FilterButton) && (hovered || header->filterActive)) {
        paintGlyph(painter,
                   (header->activeSubControls & FilterButton) ? FluentIcons::FilterAdd20Filled
                                                               : FluentIcons::Filter20Filled,
                   header->glyphColor, filterRect);
    }
    // Painted last so that it tints the whole section, glyphs and caption included. An invalid or
    // fully transparent colour means no overlay.
    if (header->overlayColor.isValid() && header->overlayColor.alpha() != 0)
        painter->fillRect(sectionRect, header->overlayColor);
    return true;
}

int CommonStylePrivate::gridPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                        const QWidget *widget) const
{
    // The cast lets CommonStyle's own metric numbers stand as case labels, although they are not
    // enumerators of QStyle::PixelMetric.
    switch (uint(metric)) {
    case CommonStyle::PM_GridGroupPanelHeight: {
        // The font is taken from the option, then the widget, then the application. The height
        // loses its fraction before it is tripled: 15.6 gives 3 * 15 = 45, not 46.
        const QFontMetricsF metrics = option != nullptr ? QFontMetricsF(option->fontMetrics)
            : widget != nullptr                         ? QFontMetricsF(widget->font())
                                                        : QFontMetricsF(QApplication::font());
        return 3 * int(metrics.height());
    }
    case CommonStyle::PM_GridButtonSize:
        // Scaled for the screen only; the header code applies the option's own scale on top of it.
        return dpiScaled(11, widget);
    default:
        return NotHandled;
    }
}

// Adds up the width a section needs in its horizontal form and swaps the result for a vertical
// one. The invalid QSize is the declining answer for other content types and options.
QSize CommonStylePrivate::gridSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                               const QSize &contentsSize, const QWidget *widget) const
{
    Q_UNUSED(contentsSize);
    if (type != QStyle::CT_HeaderSection || !isGridHeaderOption(option))
        return QSize();
    const auto *header = static_cast<const GridHeaderStyleOption *>(option);
    const QStyle *widgetStyle = widget != nullptr ? widget->style() : q->proxy();
    const double s = header->scale;
    const int m = scaled(widgetStyle->pixelMetric(QStyle::PM_HeaderMargin, nullptr, widget), s);
    const int g = scaled(q->proxy()->pixelMetric(QStyle::PM_SmallIconSize), s);

    // The plain text supplies the height even when a document is set; the document replaces only
    // the width, with the one it would like to have.
    QSize text = QFontMetrics(header->font).size(0, header->text);
    if (header->document != nullptr)
        text.setWidth(int(header->document->idealWidth()));
    // With g = 16, m = 4 and a text of 50 by 13, the height is 16 + 8 = 24. The width is 16 + 4 +
    // 50 + 4 = 74 without an icon and 78 with one; a sort glyph adds another 20.
    int height = qMax(g, text.height()) + 2 * m;
    // The icon's width counts even without an icon, so that sections line up.
    int width = g + (header->icon.isNull() ? m : 2 * m) + text.width() + (header->text.isNull() ? 0 : m);
    if (header->sortIndicator != 0)
        width += g + m;
    const int b =
        scaled(widgetStyle->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_GridButtonSize), nullptr, widget), s);
    if (header->subControls & MenuButton)
        width += m + b;
    if (header->subControls & FilterButton)
        width += m + b;
    if (header->subControls & CheckBox) {
        width += m + scaled(widgetStyle->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget), s);
        // The check box can be taller than text and glyph, so it may raise the height as well as
        // the width.
        height = qMax(height, 2 * m + scaled(widgetStyle->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget), s));
    }
    if (header->orientation == Qt::Vertical)
        return QSize(height, width);
    return QSize(width, height);
}

// Splits the area into track and side text, derives the thumb from the area or track size, then
// paints side text, track, label and thumb in that order, so the thumb lies on top. All colours
// come from the option's palette, apart from the side text's adjustments.
bool CommonStylePrivate::drawToggleSwitch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (option == nullptr || painter == nullptr)
        return true; // nothing to draw, and nothing a base style could draw for it
    if (!isToggleSwitchOption(option))
        return false;
    const auto *sw = static_cast<const ToggleSwitchStyleOption *>(option);
    const QStyle *style = q->proxy();
    const int fw = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    const QRectF area = QRectF(sw->rect).adjusted(fw, fw, -fw, -fw);
    // Nothing remains inside the frame, but the request was recognised, so it counts as handled
    // and no other style draws over it.
    if (area.isEmpty())
        return true;

    const bool checked = sw->state & QStyle::State_On;
    const bool enabled = sw->state & QStyle::State_Enabled;
    const bool circle = sw->shape == CircleShape || sw->shape == ThinCircleShape;
    const QPalette &palette = sw->palette;

    // Track and side text share the area.
    QSizeF trackSize(sw->trackSize);
    // Keeps a track that is taller than the area from spilling out of it; its width is not limited
    // here.
    trackSize.setHeight(qMin(trackSize.height(), area.height()));
    const QRect areaRect = area.toRect();
    const QSize textSize(int(area.width() - trackSize.width()), int(area.height()));
    QRect textRect = QStyle::alignedRect(sw->direction, Qt::Alignment(sw->textAlignment), textSize, areaRect);
    // The track goes to the side opposite the text. A text that is not aligned left, a centred one
    // included, puts the track on the left; alignedRect mirrors both sides for right-to-left
    // layouts.
    const bool textLeft = sw->textAlignment & Qt::AlignLeft;
    QRectF track = QStyle::alignedRect(sw->direction,
                                       textLeft ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter),
                                       trackSize.toSize(), areaRect);
    // Takes the gap of one frame width from the text, not from the track. The limits stop the
    // text's width at zero when there is no room for the gap.
    if (textLeft)
        textRect.setWidth(qMax(0, textRect.width() - fw));
    else
        textRect.setLeft(qMin(textRect.left() + fw, textRect.right() + 1));
    if (!sw->text.isEmpty()) {
        // In a tool bar the label stands on the bar's face, which a style may
        // paint unlike the window: it takes the bar's text colour, as the
        // bar's buttons do.
        const QWidget *bar = widget != nullptr ? widget->parentWidget() : nullptr;
        const bool onBar = bar != nullptr && bar->inherits("QToolBar");
        // A copy, so that changes made for the label's background do not reach the colours of
        // track and thumb. The ribbon group is asked first, and the tool bar's colour applies only
        // when the group declines.
        QPalette textPalette = palette;
        // In a ribbon group it stands on the group's face.
        if (!takeGroupFaceText(widget, textPalette) && onBar) {
            // All three colour groups are replaced, because which one is read depends on the
            // enabled state and on whether the window is active.
            for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
                textPalette.setBrush(group, QPalette::WindowText, bar->palette().brush(group, QPalette::ButtonText));
        }
        style->drawItemText(painter, textRect, sw->textAlignment | Qt::AlignVCenter | Qt::TextSingleLine,
                            textPalette, enabled, sw->text, QPalette::WindowText);
    }

    QRectF thumb = track;
    QRectF label = track;
    double t = 0;
    double m = 0;
    // The proportions of the track choose the axis of movement; a square one counts as horizontal.
    if (track.height() <= track.width()) {
        // With an area 20 high, a circular thumb is 19 long and any other 13.33. The margin m is a
        // sixth of that, 3.17 or 2.22, and never less than 2.
        t = circle ? area.height() - 1 : area.height() * 2 / 3;
        m = qMax(t / 6, 2.0);
        label = inset(label, m);
        // On lies at the trailing end: the left one right to left, as a
        // slider's maximum does.
        const bool thumbAtRight = checked != (sw->direction == Qt::RightToLeft);
        // The label gets the part of the track that the thumb leaves free, less one unit, so it
        // moves to the other side whenever the state changes.
        if (thumbAtRight) {
            thumb.setLeft(thumb.right() - t);
            label.setRight(thumb.left() - 1);
        } else {
            thumb.setRight(thumb.left() + t);
            label.setLeft(thumb.right() + 1);
        }
        if (sw->animating) {
            // At animationValue 0 the thumb rests at the end for its state, and at 1 it has
            // reached the opposite end. With a track of 50 and a thumb 13.33 wide, a right-hand
            // thumb at 0.5 is shifted by -18.33.
            const double dx = (thumbAtRight ? thumb.width() - track.width() : track.width() - thumb.width())
                * sw->animationValue;
            if (dx != 0)
                thumb.translate(dx, 0);
        }
    } else {
        t = circle ? track.width() : track.width() * 2 / 3;
        m = qMax(t / 6, 2.0);
        track = inset(track, m);
        if (checked) {
            thumb.setTop(thumb.bottom() - t);
            label.setBottom(thumb.top() - 1);
        } else {
            thumb.setBottom(thumb.top() + t);
            label.setTop(thumb.bottom() + 1);
        }
        if (sw->animating) {
            const double dy = (checked ? thumb.height() - track.height() : track.height() - thumb.height())
                * sw->animationValue;
            if (dy != 0)
                thumb.translate(0, dy);
        }
    }

    const double r = 1.5 * m;
    // Applied to the alpha of track and thumb colours alike; an enabled switch keeps its palette
    // colours unchanged.
    const double opacity = enabled ? 1.0 : sw->disabledOpacity;
    // Only the track depends on this bit. The thumb is painted whatever the flags say.
    if (sw->drawingFlags & 1) {
        const QColor outline = withOpacity(palette.color(checked ? QPalette::Light : QPalette::Mid), opacity);
        const QColor fill = withOpacity(palette.color(checked ? QPalette::Highlight : QPalette::Button), opacity);
        switch (sw->shape) {
        case RectShape:
            paintShape(painter, rectPath(track), outline, fill, false);
            paintShape(painter, rectPath(inset(track, m)), outline, fill, false);
            break;
        case ThinRectShape:
            paintShape(painter, rectPath(inset(track, r)), outline, fill, false);
            break;
        case RoundedRectShape:
            paintShape(painter, roundedPath(track, 2 * m), outline, fill, true);
            break;
        case ThinRoundedRectShape:
            paintShape(painter, roundedPath(inset(track, r), r), outline, fill, true);
            break;
        case CircleShape:
            // Half the thumb length makes the ends round: an area 20 high gives t = 19 and a
            // radius of 9.5. The thin variant below uses a quarter, as its track is narrower.
            paintShape(painter, roundedPath(track, t / 2), outline, fill, true);
            break;
        case ThinCircleShape:
            paintShape(painter, roundedPath(inset(track, m), t / 4), outline, fill, true);
            break;
        default:
            paintShape(painter, roundedPath(track, 0), outline, fill, true);
            break;
        }
    }

    if ((sw->drawingFlags & 4) && !sw->label.isEmpty()) {
        if (sw->orientation == Qt::Horizontal)
            label.setRight(label.right() - 1);
        else
            label.setBottom(label.bottom() - 1);
        QColor color = palette.color(checked ? QPalette::ButtonText : QPalette::Text);
        // A disabled label takes the disabled opacity and does not fade. An enabled one fades with
        // the movement, from full strength at animationValue 0 to invisible at 1.
        if (!enabled)
            color = withOpacity(color, sw->disabledOpacity);
        else if (sw->animating)
            color = withOpacity(color, 1.0 - sw->animationValue);
        painter->save();
        painter->setPen(color);
        painter->drawText(label, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, sw->label);
        painter->restore();
    }

    // Done only now, after track and label have been placed from the full thumb, so the metric
    // shrinks the visible circle without moving anything else. ThinCircleShape keeps the full
    // ellipse.
    if (sw->shape == CircleShape) {
        const int thumbInset = style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize), nullptr, widget);
        thumb = inset(thumb, thumbInset);
    }
    const QColor thumbOutline = withOpacity(palette.color(checked ? QPalette::Dark : QPalette::Midlight), opacity);
    const QColor thumbFill = withOpacity(
        palette.color(checked ? QPalette::Base : (orvaneStyleCached ? QPalette::Window : QPalette::Dark)), opacity);
    switch (sw->shape) {
    case RoundedRectShape:
    case ThinRoundedRectShape:
        paintShape(painter, roundedPath(thumb, r), thumbOutline, thumbFill, true);
        break;
    case CircleShape:
    case ThinCircleShape: {
        QPainterPath path;
        path.addEllipse(thumb);
        paintShape(painter, path, thumbOutline, thumbFill, true);
        break;
    }
    // Takes both square shapes and any unknown value, so a thumb is painted in every case.
    default:
        paintShape(painter, rectPath(thumb), thumbOutline, thumbFill, false);
        break;
    }
    return true;
}

// Width is the larger of the indicator width and the track plus one thumb length; a side text adds
// its own width and a gap. The height of the text does not count.
QSize CommonStylePrivate::toggleSwitchSizeFromContents(const QStyleOption *option, const QSize &contentsSize,
                                                       const QWidget *widget) const
{
    if (!isToggleSwitchOption(option))
        return QSize();
    const auto *sw = static_cast<const ToggleSwitchStyleOption *>(option);
    const int iw = q->pixelMetric(QStyle::PM_IndicatorWidth, option, widget);
    const int ih = q->pixelMetric(QStyle::PM_IndicatorHeight, option, widget);
    const double h = qMax(ih, sw->trackSize.height());
    // The same proportions as the thumb in drawToggleSwitch. For a 50 by 20 track, t is 13.33 and
    // w is 63.33; with a 40 wide text and frame width 1 that becomes 104.33, and the result rounds
    // to 106 by 22.
    const double t = (sw->shape == CircleShape || sw->shape == ThinCircleShape) ? h - 1 : h * 2 / 3;
    const int fw = q->proxy()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, widget);
    double w = qMax(double(iw), t + sw->trackSize.width());
    if (!contentsSize.isEmpty())
        w += fw + contentsSize.width();
    return QSizeF(2 * fw + w, 2 * fw + h).toSize();
}

// Paints only a hover background and a centred glyph. The glyph is requested through the style
// with a changed copy of the option, since glyphStandardPixmap reads size, state and colours from
// there.
bool CommonStylePrivate::drawNavigationBackButton(const QStyleOption *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    if (option == nullptr || painter == nullptr)
        return true; // nothing to draw, and nothing a base style could draw for it
    QStyleOption copy(*option);
    const QColor highlight = option->palette.color(QPalette::Highlight).darker(120);
    // At rest the background is transparent, so whatever lies behind the button shows through;
    // under the pointer it is the highlight colour made darker by a factor of 1.2.
    copy.palette.setColor(QPalette::Button, Qt::transparent);
    copy.palette.setColor(QPalette::Highlight, highlight);
    painter->fillRect(option->rect, copy.palette.brush((option->state & QStyle::State_MouseOver) ? QPalette::Highlight
                                                                                                  : QPalette::Button));
    // The inset leaves roughly the middle third for the glyph: a height of 32 gives 32 / 2.81 =
    // 11.39, cut to 11, so a 32 by 32 button asks for a 10 by 10 glyph. A very narrow button
    // leaves an empty rectangle, for which glyphStandardPixmap picks a standard size.
    const int by = int(option->rect.height() / 2.81);
    copy.rect = option->rect.adjusted(by, by, -by, -by);
    const QStyle *style = q->proxy();
    const QPixmap glyph =
        style->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_NavigationBack), &copy, widget);
    // Centred in the full button rectangle; the reduced one served only to size the glyph.
    style->drawItemPixmap(painter, option->rect, Qt::AlignCenter, glyph);
    return true;
}

// Answers for the back arrow alone. The null pixmap declines every other request, even those
// glyphStandardPixmap could draw.
QPixmap CommonStylePrivate::navigationStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                                     const QWidget *widget) const
{
    if (uint(pixmap) != CommonStyle::SP_NavigationBack)
        return QPixmap();
    return glyphStandardPixmap(pixmap, option, widget);
}

// Recognises its widgets by class name, so the answers also hold for derived classes. Without a
// widget there is nothing to recognise, and the request is declined.
int CommonStylePrivate::navigationEdgePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                                  const QWidget *widget) const
{
    Q_UNUSED(option);
    if (widget == nullptr)
        return NotHandled;
    switch (metric) {
    case QStyle::PM_TabBarTabHSpace:
        return widget->inherits("NavigationTabBar") ? dpiScaled(24, widget) : NotHandled;
    case QStyle::PM_TabBarTabVSpace:
        return widget->inherits("NavigationTabBar") ? dpiScaled(10, widget) : NotHandled;
    case QStyle::PM_TabBarTabShiftHorizontal:
    case QStyle::PM_TabBarTabShiftVertical:
        // Zero is a real answer here, not a refusal: it keeps the selected tab from shifting its
        // contents, where NotHandled would bring in the next style's value.
        return widget->inherits("NavigationTabBar") ? 0 : NotHandled;
    case QStyle::PM_TabBarIconSize:
        return widget->inherits("NavigationTabBar") ? dpiScaled(16, widget) : NotHandled;
    case QStyle::PM_TabCloseIndicatorWidth:
    case QStyle::PM_TabCloseIndicatorHeight:
        return widget->inherits("AbstractTabCloseButton") ? dpiScaled(10, widget) : NotHandled;
    default:
        return NotHandled;
    }
}

// Answers only for widgets whose class flags mark them as a navigation tab bar; the null rectangle
// passes every other request on.
QRect CommonStylePrivate::navigationEdgeSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                                       const QWidget *widget) const
{
    if (option == nullptr || widget == nullptr || (classFlags(widget) & IsNavigationTabBar) == 0)
        return QRect();
    const QStyle *style = q->proxy();
    switch (element) {
    case QStyle::SE_TabBarTabLeftButton:
    case QStyle::SE_TabBarTabRightButton: {
        if (option->version <= 100 || option->type != QStyleOption::SO_Tab)
            return QRect();
        const auto *tab = static_cast<const QStyleOptionTab *>(option);
        if (tab->shape != QTabBar::RoundedNorth)
            return QRect();
        const int shiftH = style->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, option, widget);
        const int shiftV = style->pixelMetric(QStyle::PM_TabBarTabShiftVertical, option, widget);
        QRect r = tab->rect.adjusted(0, 0, shiftH, shiftV);
        if (tab->state & QStyle::State_Selected)
            r.adjust(0, 0, -shiftH, -shiftV);
        const bool leftButton = element == QStyle::SE_TabBarTabLeftButton;
        const QSize size = leftButton ? tab->leftButtonSize : tab->rightButtonSize;
        const int y = int(std::ceil((r.height() - size.height()) * 0.5));
        const int e = qMax(style->pixelMetric(QStyle::PM_TabBarTabHSpace, option, widget) / 3, 4);
        const int x = leftButton ? tab->rect.x() + e : tab->rect.right() - size.width() - e;
        return QStyle::visualRect(tab->direction, tab->rect, QRect(QPoint(x, y), size));
    }
    case QStyle::SE_TabBarScrollLeftButton:
    case QStyle::SE_TabBarScrollRightButton: {
        // Both buttons are placed for left-to-right reading and then mirrored within the bar. In a
        // bar 300 wide at the origin with 20 pixel buttons, the right one covers 280 to 299; right
        // to left, the left button lands there instead.
        const int width = style->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, widget);
        const QRect &bar = option->rect;
        // The right button ends at the bar's right edge, inside the bar.
        const QRect rect = element == QStyle::SE_TabBarScrollLeftButton
            ? QRect(0, 0, width, bar.height())
            : QRect(bar.width() - width, 0, width, bar.height());
        return QStyle::visualRect(widget->layoutDirection(), bar, rect);
    }
    default:
        return QRect();
    }
}
