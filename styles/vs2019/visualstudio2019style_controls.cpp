// The Visual Studio 2019 look: menus, buttons, indicators, input controls,
// scroll bars and ribbon tabs.
#include "visualstudio2019style_p.h"

#include "dpihelpers.h"
#include "officedrawing_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "ribbonoptionheaderstyleoption.h"
#include "stylehelper.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/qdrawutil.h>

#include <cmath>

using namespace OfficeDrawing;

namespace {

// Strokes an outline and puts the caller's pen back, so that it can be used in the middle of a
// drawing sequence without a full save and restore. The pen is the one thing it restores.
void frameRect(QPainter *painter, const QRect &rect, const QColor &color)
{
    const QPen saved = painter->pen();
    painter->setPen(thinPen(color));
    orv_drawRect(painter, rect);
    painter->setPen(saved);
}

// The pressed shade. It serves as both the fill and the starting border colour of a pressed check
// box or radio button; the border may then be shaded further for contrast.
QColor highlightDark(const QStyleOption *option)
{
    return darker(option->palette.color(QPalette::Highlight), 0.14);
}

// The colour of check marks and radio dots.
QColor markColor(const QStyleOption *option)
{
    // The Text colour is the base in every state; the steps below shift its brightness.
    const QColor text = option->palette.color(QPalette::Text);
    // Hover counts only together with the enabled flag, so a disabled indicator under the mouse
    // keeps its resting mark. In Qt, lighter(150) multiplies the HSV value by 1.5: a value of 80
    // becomes 120, while pure black stays black.
    if ((option->state & QStyle::State_Enabled) && (option->state & QStyle::State_MouseOver))
        return text.lighter(150);
    // The mark moves away from the window's brightness: darker on a light theme, lighter on a dark
    // one.
    return orv_isColorLight(option->palette.color(QPalette::Window)) ? darker(text, 0.4) : lighter(text, 0.4);
}

// Border of check boxes and radio buttons.
QColor indicatorBorder(const QStyleOption *option)
{
    const QStyle::State state = option->state;
    // Disabled borders leave before the contrast step at the end, so they keep the plain Text
    // colour even where it is faint on the window.
    if (!(state & QStyle::State_Enabled))
        return option->palette.color(QPalette::Text);
    // Pressed and hovered share one border colour; what tells the two states apart is the fill
    // from indicatorFill().
    const QColor border = ((state & QStyle::State_MouseOver) || (state & QStyle::State_Sunken))
        ? highlightDark(option)
        : option->palette.color(QPalette::Text);
    // The outline stands out from the window at 3:1, as a control's
    // boundary needs (the Blue theme's dark grey on its blue does not).
    return legibleShadeOn(border, { option->palette.color(QPalette::Window) }, 3.0);
}

QColor indicatorFill(const QStyleOption *option)
{
    // Pressed is tested before hover because a control held down with the mouse normally carries
    // both flags; in the other order the pressed fill would not show.
    if (option->state & QStyle::State_Sunken)
        return highlightDark(option);
    if (option->state & QStyle::State_MouseOver)
        return option->palette.color(QPalette::Highlight);
    return option->palette.color(QPalette::Window);
}

// Recognises a combo box entry in two ways: the widget passed in is the combo box itself, or the
// style object carries Qt's marker property. An object without that property yields an invalid
// variant, which reads as false. drawMenuItem() relies on this to drop the check column.
bool isComboPopupItem(const QStyleOption *option, const QWidget *widget)
{
    if (qobject_cast<const QComboBox *>(widget) != nullptr)
        return true;
    return option->styleObject != nullptr && option->styleObject->property("_q_isComboBoxPopupItem").toBool();
}

// Gives the option as a ribbon tab, or null when it is not one. The type alone is not enough: a
// plain QStyleOptionTab is SO_Tab as well, but its version is a small number. Without the version
// test, the context colour and context rectangles would be read from an object that does not have
// them.
const RibbonOptionHeaderStyleOption *ribbonTabOption(const QStyleOption *option)
{
    if (option == nullptr || option->version <= 200 || option->type != QStyleOption::SO_Tab)
        return nullptr;
    return recordAs<RibbonOptionHeaderStyleOption>(option);
}

} // namespace

// Paints box, border and mark in that order. The partial state is tested before the checked one,
// so an option with both flags shows the inner square and not the tick. False is returned before
// any painting if the option is not a button option.
bool VisualStudio2019StylePrivate::drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter,
                                                         const QWidget *widget) const
{
    if (option == nullptr || option->type != QStyleOption::SO_Button)
        return false;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel shift puts a one-pixel antialiased stroke onto whole pixels instead of
    // smearing it over two. For a box 13 wide at x = 0, the rectangle runs from 0 to 12 and shifts
    // to 0.5 to 12.5, so the stroke covers pixels 0 and 12 exactly. The one-pixel reduction on the
    // next line belongs to this.
    painter->translate(0.5, 0.5);
    const QRectF r = QRectF(option->rect.adjusted(0, 0, -1, -1));
    painter->fillRect(r, indicatorFill(option));
    painter->setPen(QPen(indicatorBorder(option), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
    // The margin between border and mark, growing with the box. At a width of 12 it is 12 * 0.13 +
    // 1 = 2.56.
    const double k = r.width() * 0.13 + 1;
    const QColor mark = markColor(option);
    // The partial state is a translucent square with a vertical gradient, fainter at the top
    // (alpha 80) than at the bottom (alpha 140).
    if (option->state & QStyle::State_NoChange) {
        QColor pen = mark;
        pen.setAlpha(180);
        painter->setPen(QPen(pen, 1));
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        QColor top = mark;
        top.setAlpha(80);
        QColor bottom = mark;
        bottom.setAlpha(140);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter->setBrush(gradient);
        // Rounded to a whole number so that the square's edges stay on the same pixel grid as the
        // border. A margin of 2.56 becomes 3, which leaves a square 6 wide in a box of 12.
        const double inset = std::round(k);
        painter->drawRect(r.adjusted(inset, inset, -inset, -inset));
    } else if (option->state & QStyle::State_On) {
        const double h = r.height();
        // Stroke width of the tick: 13% of the height, at least 1.5 scaled pixels, and at most 20%
        // of the height. The cap is applied last and wins over the minimum. At a height of 12 the
        // result is 1.56; if scaling raised the minimum to 3, the cap would hold it at 2.4.
        const double width = qMin(qMax(h * 0.13, dpiScaledF(1.5, widget)), h * 0.2);
        painter->setPen(QPen(mark, width));
        // Nudges the tick a little left and down. This adds to the half-pixel shift above, and the
        // restore at the end undoes both.
        painter->translate(dpiScaledF(-0.8, widget), dpiScaledF(0.5, widget));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(checkMarkPath(h, k).translated(r.topLeft()));
    }
    painter->restore();
    return true;
}

// Paints a filled circle with a border, then a dot on top if needed. The circle is sized from the
// width of the rectangle alone; the height affects just its vertical centre.
bool VisualStudio2019StylePrivate::drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                                            const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPoint c = option->rect.center();
    // QRect::center() rounds down, hence the added 1. With a rectangle 14 wide at 0, center()
    // gives 6 and the circle's centre becomes 7, the true middle.
    const QPointF centre(c.x() + 1, c.y() + 1);
    const double w = option->rect.width();
    // The radius always ends in .5 for a whole width, which puts the outer edge of the one-pixel
    // pen on a pixel boundary. A width of 14 gives (14 + 1) / 2 - 1 = 6.5, so the stroke reaches
    // from 0 to 14 around a centre of 7. A width of 13 gives 5.5 and reaches from 1 to 13.
    const double radius = (w + std::fmod(w + 1, 2.0)) / 2.0 - 1;
    painter->setBrush(indicatorFill(option));
    painter->setPen(QPen(indicatorBorder(option), 1));
    painter->drawEllipse(centre, radius, radius);
    // The dot also appears while the button is held down, before it is checked. It is slightly
    // translucent, so the fill beneath tints it.
    if (option->state & (QStyle::State_On | QStyle::State_Sunken)) {
        QColor pen = markColor(option);
        QColor brush = pen;
        pen.setAlpha(200);
        brush.setAlpha(180);
        painter->setPen(pen);
        painter->setBrush(brush);
        // The dot scales with the ring: a radius of 6.5 gives a dot of about 2.8.
        painter->drawEllipse(centre, radius / 2.32, radius / 2.32);
    }
    painter->restore();
    return true;
}

bool VisualStudio2019StylePrivate::drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter,
                                                          const QWidget *widget) const
{
    return drawItemViewCheck(option, painter, dpiScaled(11, widget), true);
}

bool VisualStudio2019StylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                                              const QWidget *widget) const
{
    return drawMenuCheckMark(*this, option, painter, widget);
}

// Translates an arrow element into the matching standard pixmap. The image is requested through
// the proxy, so a proxy style that overrides standardPixmap() also changes the arrows drawn here.
// Any other element gives a null pixmap, which drawIndicatorArrow() reports as not drawn.
QPixmap VisualStudio2019StylePrivate::arrowPixmap(QStyle::PrimitiveElement element, const QStyleOption *option,
                                                  const QWidget *widget) const
{
    QStyle::StandardPixmap id;
    switch (element) {
    case QStyle::PE_IndicatorArrowDown:
        id = QStyle::SP_ArrowDown;
        break;
    case QStyle::PE_IndicatorArrowLeft:
        id = QStyle::SP_ArrowLeft;
        break;
    case QStyle::PE_IndicatorArrowRight:
        id = QStyle::SP_ArrowRight;
        break;
    case QStyle::PE_IndicatorArrowUp:
        id = QStyle::SP_ArrowUp;
        break;
    default:
        return QPixmap();
    }
    return q->proxy()->standardPixmap(id, option, widget);
}

// Draws the arrow image centred in the option's rectangle. The combo box, the spin box and the
// tool button label call it directly with a rectangle of their choice; scroll bar buttons and
// submenu arrows ask for the primitive through the proxy instead.
bool VisualStudio2019StylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option,
                                                      QPainter *painter, const QWidget *widget) const
{
    if (arrowDeclined(widget) || option == nullptr)
        return false;
    const QRect &r = option->rect;
    // A rectangle this thin has no room for an arrow. It counts as handled, so true is returned
    // although nothing is painted.
    if (r.width() < 2 || r.height() < 2)
        return true;
    QPixmap pixmap = arrowPixmap(element, option, widget);
    if (pixmap.isNull())
        return false;
    const int side = qMin(r.width(), r.height());
    // The image is measured in logical units, as the rectangle is. A ratio of zero or less is
    // replaced by 1 because it is used as a divisor.
    const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    const QSizeF logical = QSizeF(pixmap.size()) / ratio;
    // Small images grow to the rectangle; large ones are never shrunk.
    if (logical.width() * logical.height() < double(side) * side) {
        // The scaled size is in device pixels, hence the multiplication by the ratio. An 18 x 18
        // image at ratio 2 is 9 x 9 logical, an area of 81; in a 12 x 20 rectangle the side is 12
        // and the area 144, so the image is scaled to 24 x 24.
        pixmap = pixmap.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The ratio is set again so that the 24 device pixels of such an image are drawn as 12
        // logical ones.
        pixmap.setDevicePixelRatio(ratio);
    }
    q->proxy()->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
    return true;
}

// Draws the grip as one thick line. The dotted texture comes from the pen's dense pattern brush,
// not from separate dots. Coordinates are relative to the handle's corner because of the
// translation.
bool VisualStudio2019StylePrivate::drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                                              const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    painter->save();
    painter->translate(option->rect.topLeft());
    // The square cap extends the line by half the pen's width of 6 at both ends. A line from 4 to
    // height - 4 therefore paints from about 1 to height - 1.
    QPen pen(QBrush(option->palette.color(QPalette::Dark), Qt::Dense6Pattern), 6, Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    painter->setPen(pen);
    const int width = option->rect.width();
    const int height = option->rect.height();
    if (option->state & QStyle::State_Horizontal) {
        if (height > 4) {
            // The grip sits a third of the way across rather than in the middle; right-to-left
            // layouts move it two pixels further left.
            int x = width / 3;
            if (option->direction == Qt::RightToLeft)
                x -= 2;
            painter->drawLine(x, 4, x, height - 4);
        }
    } else if (width > 4) {
        // A level line at a third of the height, whatever the handle's height.
        const int y = height / 3;
        painter->drawLine(4, y, width - 4, y);
    }
    painter->restore();
    return true;
}

// Takes on separators in a status bar and declines the rest, including calls without a widget. The
// line runs through the middle: upright when the horizontal flag is set, level otherwise.
bool VisualStudio2019StylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                                                 const QWidget *widget) const
{
    if (option == nullptr || widget == nullptr || !widget->inherits("QStatusBar"))
        return false;
    painter->setPen(QPen(option->palette.color(QPalette::Dark), 1));
    const int w = option->rect.width();
    const int h = option->rect.height();
    if (option->state & QStyle::State_Horizontal)
        painter->drawLine(w / 2, 0, w / 2, h);
    else
        painter->drawLine(0, h / 2, w, h / 2);
    return true;
}

// Fills a QMenu's background and draws its one-pixel border in the same call. Panels of other
// widgets are declined.
bool VisualStudio2019StylePrivate::drawPanelMenu(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (option == nullptr || widget == nullptr || !widget->inherits("QMenu"))
        return false;
    painter->save();
    const QBrush fill = option->palette.brush(QPalette::Window);
    qDrawPlainRect(painter, option->rect, option->palette.color(QPalette::Light), 1, &fill);
    painter->restore();
    return true;
}

// Strokes the outline without a fill, in the same Light colour that drawPanelMenu() uses for its
// border, so the two coincide. A change to one colour needs the same change to the other.
bool VisualStudio2019StylePrivate::drawFrameMenu(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (option == nullptr || widget == nullptr || !widget->inherits("QMenu"))
        return false;
    painter->setPen(QPen(option->palette.color(QPalette::Light), 1));
    orv_drawRect(painter, option->rect);
    return true;
}

// Clears the unused part of the menu bar with the painter's background brush. A bar that opted out
// of a system background is declined, since erasing would paint the very background it asked not
// to have.
bool VisualStudio2019StylePrivate::drawMenuBarEmptyArea(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    if (option == nullptr || widget == nullptr || !widget->inherits("QMenuBar")
        || widget->testAttribute(Qt::WA_NoSystemBackground))
        return false;
    painter->eraseRect(option->rect);
    return true;
}

// Draws one entry of the menu bar: the highlight first, then either the icon or the text. An entry
// with a usable icon shows no text at all.
bool VisualStudio2019StylePrivate::drawMenuBarItem(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr)
        return false;
    const bool enabled = item->state & QStyle::State_Enabled;
    // The selection highlight requires an enabled item, so moving over a disabled entry leaves it
    // plain.
    if (enabled && (item->state & QStyle::State_Selected)) {
        painter->fillRect(item->rect, item->palette.color(QPalette::Highlight));
        frameRect(painter, item->rect, item->palette.color(QPalette::Dark));
    }
    const QStyle *proxy = q->proxy();
    const int alignment = Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine
        | (proxy->styleHint(QStyle::SH_UnderlineShortcut, item, widget) != 0 ? Qt::TextShowMnemonic
                                                                            : Qt::TextHideMnemonic);
    const int size = proxy->pixelMetric(QStyle::PM_SmallIconSize, item, widget);
    // The icon is requested at the widget's own pixel ratio; without a widget the application's
    // ratio stands in.
    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    const QPixmap pixmap =
        item->icon.pixmap(QSize(size, size), ratio, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    if (pixmap.isNull()) {
        QString text = item->text;
        // The style's own hint decides whether menu bar titles are put in capitals. The option's
        // text stays as it is; a local copy is changed.
        if (proxy->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), item, widget) != 0)
            text = text.toUpper();
        proxy->drawItemText(painter, item->rect, alignment, item->palette, enabled, text, QPalette::ButtonText);
    } else {
        proxy->drawItemPixmap(painter, item->rect, alignment, pixmap);
    }
    return true;
}

// Draws one row of a menu or of a combo box popup. Separators are finished early. For other rows
// the order is highlight, check mark, icon, shortcut, text and submenu arrow, since later parts
// are painted over earlier ones. Rectangles are worked out for left-to-right layout and then
// mirrored with visualRect(), so new parts need that step too.
bool VisualStudio2019StylePrivate::drawMenuItem(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const QRect &r = item->rect;
    const bool rtl = item->direction == Qt::RightToLeft;
    painter->save();
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const int m = orv_DPIScaled(5, widget);
        int tw = 0;
        if (!item->text.isEmpty()) {
            painter->setFont(item->font);
            proxy->drawItemText(painter, r.adjusted(m, 0, -m, 0), Qt::AlignLeft | Qt::AlignVCenter, item->palette,
                                true, item->text, QPalette::Text);
            // The caption's width plus one margin, or zero for a separator without a caption, in
            // which case the line keeps its full length.
            tw = orv_horizontalAdvanceFont(QFontMetrics(item->font), item->text) + m;
        }
        painter->setPen(item->palette.color(QPalette::Dark));
        const int y = r.center().y();
        const int iconSize = proxy->pixelMetric(QStyle::PM_ToolBarIconSize, item, widget);
        // The line gives way to the caption at the side where reading starts. With a margin of 5,
        // an icon size of 16 and a caption 40 wide, tw is 45: left to right the line runs from
        // left + 66 to right - 5, right to left from left + 21 to right - 50.
        painter->drawLine(r.left() + iconSize + (rtl ? 0 : tw) + m, y, r.right() - (rtl ? tw : 0) - m, y);
        painter->restore();
        return true;
    }
    const bool enabled = item->state & QStyle::State_Enabled;
    // A disabled row is not treated as selected, even when it is the current one. The background,
    // the text colour and the icon mode all follow this value.
    const bool selected = enabled && (item->state & QStyle::State_Selected);
    const bool checked = item->checked;
    if (selected)
        painter->fillRect(r, item->palette.color(QPalette::Highlight));
    const bool comboItem = isComboPopupItem(item, widget);
    // Width of the column for marks and icons, at least 20 so that texts line up in menus without
    // icons. Combo box rows have no marks: the column is dropped for a row without an icon, and
    // its text starts 7 pixels from the edge.
    int checkcol = qMax(item->maxIconWidth, 20);
    if (comboItem)
        checkcol = item->icon.isNull() ? 0 : item->maxIconWidth;

    if (!comboItem && item->checkType != QStyleOptionMenuItem::NotCheckable) {
        // A 14 x 14 square for the mark, 7 pixels from the leading edge and centred on the row.
        const QRect box = QStyle::visualRect(item->direction, r, QRect(r.left() + 7, r.center().y() - 6, 14, 14));
        if (item->checkType & QStyleOptionMenuItem::Exclusive) {
            // Members of an exclusive group show a dot instead of a tick, and show it while
            // pressed as well. Insetting the square by 4 on every side leaves a dot 6 across.
            if (checked || (item->state & QStyle::State_Sunken)) {
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(Qt::NoPen);
                painter->fillRect(box.adjusted(-1, -1, 1, 1), item->palette.color(QPalette::Shadow));
                QPalette::ColorRole role = QPalette::Text;
                if (enabled)
                    role = selected ? QPalette::HighlightedText : QPalette::ButtonText;
                painter->setBrush(item->palette.color(role));
                painter->drawEllipse(box.adjusted(4, 4, -4, -4));
            }
        } else if (item->icon.isNull() && checked) {
            // The tick is reserved for rows without an icon, as both would share the same column.
            // A checked row with an icon uses the icon's On image and requests a sunken panel
            // behind it.
            painter->fillRect(box.adjusted(-1, -1, 1, 1), item->palette.color(QPalette::Shadow));
            QStyleOptionButton mark;
            // Copies just the common base fields, such as state, palette and direction, from the
            // menu option into the button option. The rectangle and the checked flag are then set
            // for the mark itself.
            mark.QStyleOption::operator=(*item);
            mark.rect = box;
            mark.state |= QStyle::State_On;
            proxy->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, painter, widget);
        }
    }

    if (!item->icon.isNull()) {
        const QRect vCheckRect = QStyle::visualRect(item->direction, r, QRect(r.left() + 4, r.top(), checkcol, r.height()));
        QIcon::Mode mode = QIcon::Normal;
        if (selected)
            mode = QIcon::Active;
        else if (!enabled)
            mode = QIcon::Disabled;
        // Menus use the small icon metric. In a combo box popup the combo box's own icon size
        // takes over, provided the widget passed in is that combo box.
        int size = proxy->pixelMetric(QStyle::PM_SmallIconSize, item, widget);
        if (comboItem) {
            if (const auto *combo = qobject_cast<const QComboBox *>(widget))
                size = combo->iconSize().width();
        }
        const QPixmap pixmap = preparePixmap(item->icon, QSize(size, size), mode, checked ? QIcon::On : QIcon::Off, widget);
        painter->setPen(item->palette.color(QPalette::Text));
        if (checked && !comboItem && item->checkType != QStyleOptionMenuItem::NotCheckable) {
            QStyleOption sunken(*item);
            sunken.rect = vCheckRect;
            sunken.state |= QStyle::State_Sunken;
            proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &sunken, painter, widget);
        }
        const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
        // The pixmap's size in logical units, needed to centre it in the column: 32 device pixels
        // at ratio 2 count as 16.
        QRect pixmapRect(QPoint(0, 0), (QSizeF(pixmap.size()) / ratio).toSize());
        pixmapRect.moveCenter(vCheckRect.center());
        painter->drawPixmap(pixmapRect.topLeft(), pixmap);
    }

    painter->setPen(item->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Leaves room for the column on one side and the shortcut on the other. In a row 200 wide at
    // 0, with a column of 20 and 40 reserved for shortcuts, the text starts at 27 and is 119 wide.
    // The remaining 54 pixels are the shortcut's 40 plus a margin of 14.
    const QRect textRect = QStyle::visualRect(
        item->direction, r,
        QRect(r.left() + checkcol + 7, r.top() + 2, r.width() - checkcol - item->reservedShortcutWidth - 21,
              r.height() - 4));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine
        | (proxy->styleHint(QStyle::SH_UnderlineShortcut, item, widget) != 0 ? Qt::TextShowMnemonic
                                                                            : Qt::TextHideMnemonic);
    QString text = item->text;
    QFont font = item->font;
    // A font defined in pixels reports a point size of -1. QFontInfo supplies the size in points
    // that is really in use, so the font keeps its size in either case.
    font.setPointSizeF(QFontInfo(item->font).pointSizeF());
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    // Etching gives disabled text a Light copy one pixel down and to the right. The copy is drawn
    // first so that the real text lies on top, and the pen is put back in between.
    const bool etched = !enabled && !selected && proxy->styleHint(QStyle::SH_EtchDisabledText, item, widget) != 0;
    const auto drawPart = [&](const QRect &rect, const QString &part) {
        if (etched) {
            const QPen pen = painter->pen();
            painter->setPen(item->palette.color(QPalette::Light));
            painter->drawText(rect.translated(1, 1), flags, part);
            painter->setPen(pen);
        }
        painter->drawText(rect, flags, part);
    };
    // Menu texts carry their shortcut after a tab character. The shortcut is drawn first and then
    // cut off, because the main text would otherwise contain the tab and the shortcut as well.
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        // The inner visualRect() undoes the mirroring of textRect, as applying it twice gives back
        // the original. The shortcut area is then built left to right, from the end of the text to
        // the row's edge, and mirrored once as a whole.
        const QRect shortcutRect = QStyle::visualRect(
            item->direction, r, QRect(QStyle::visualRect(item->direction, r, textRect).topRight(),
                                      QPoint(r.right(), textRect.bottom())));
        drawPart(shortcutRect, text.mid(tab + 1));
        text = text.left(tab);
    }
    drawPart(textRect, text);

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow's square is half the row's height without its 4 pixels of padding, and centred
        // vertically. A row 24 high gives a size of 10, starting at 12 - 5 = 7 below the top.
        const int dim = (r.height() - 4) / 2;
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QStyle::visualRect(item->direction, r,
                                        QRect(r.left() + r.width() - dim - 3, r.top() + r.height() / 2 - (r.height() - 4) / 4,
                                              dim, dim));
        // Everything but the enabled flag is dropped, so the row's selected or checked state does
        // not carry over to the arrow. The selection is passed on through the WindowText colour
        // instead.
        arrow.state = item->state & QStyle::State_Enabled;
        if (item->state & QStyle::State_Selected)
            arrow.palette.setColor(QPalette::WindowText, item->palette.color(QPalette::HighlightedText));
        proxy->drawPrimitive(rtl ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight, &arrow, painter,
                             widget);
    }
    painter->restore();
    return true;
}

// Fills the button according to its state and frames it in Dark. The painter's pen is left as it
// was, since frameRect() restores it.
bool VisualStudio2019StylePrivate::drawPanelButtonCommand(const QStyleOption *option, QPainter *painter,
                                                          const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (qstyleoption_cast<const QStyleOptionButton *>(option) == nullptr)
        return false;
    const QStyle::State state = option->state;
    const QPalette &pal = option->palette;
    if (!(state & QStyle::State_Enabled)) {
        painter->fillRect(option->rect, pal.color(QPalette::Button));
    } else if (!(state & QStyle::State_Sunken)) {
        // Hovered, checked and focused buttons share one fill, so keyboard focus shows in the same
        // way as the mouse.
        const bool lit = state & (QStyle::State_MouseOver | QStyle::State_On | QStyle::State_HasFocus);
        painter->fillRect(option->rect, pal.color(lit ? QPalette::Highlight : QPalette::Button));
    } else if (!(state & QStyle::State_On)) {
        // A factor under 100 makes lighter() darken: 80 takes an HSV value of 200 down to 160.
        painter->fillRect(option->rect, pal.color(QPalette::Highlight).lighter(80));
    }
    frameRect(painter, option->rect, pal.color(QPalette::Dark));
    return true;
}

bool VisualStudio2019StylePrivate::drawFrameLineEdit(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr || option->type != QStyleOption::SO_Frame)
        return false;
    painter->save();
    // Clips to a ring two pixels wide, so that drawing the frame cannot touch the inside of the
    // field. The clip is the reason for the surrounding save and restore.
    QRegion band(option->rect);
    band -= QRegion(option->rect.adjusted(2, 2, -2, -2));
    painter->setClipRegion(band);
    // The hover colour requires the enabled flag, so a disabled field keeps its resting frame.
    const bool hovered = (option->state & QStyle::State_Enabled) && (option->state & QStyle::State_MouseOver);
    frameRect(painter, option->rect, option->palette.color(hovered ? QPalette::Mid : QPalette::Midlight));
    painter->restore();
    return true;
}

// Paints the field and frame, then the arrow button with its own hover and pressed fill. The
// background and the first frame are skipped when the option asks for no frame, the arrow when it
// is not among the requested sub-controls.
bool VisualStudio2019StylePrivate::drawComboBox(const QStyleOptionComplex *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (combo == nullptr)
        return false;
    const bool hovered = (combo->state & QStyle::State_Enabled) && (combo->state & QStyle::State_MouseOver);
    if (combo->frame) {
        painter->fillRect(combo->rect.adjusted(0, 0, -1, -1), combo->palette.brush(QPalette::Base));
        frameRect(painter, combo->rect, combo->palette.color(hovered ? QPalette::Mid : QPalette::Midlight));
    }
    if (!(combo->subControls & QStyle::SC_ComboBoxArrow))
        return true;
    const QRect a = q->proxy()->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, widget);
    if (hovered) {
        // Pressed is worked out inside the hover branch, so the Dark fill needs the mouse to be
        // over the box. Either flag will do: On or Sunken.
        const bool pressed = (combo->activeSubControls & QStyle::SC_ComboBoxArrow)
            && (combo->state & (QStyle::State_On | QStyle::State_Sunken));
        painter->fillRect(a.adjusted(-1, -1, 1, 1), combo->palette.color(pressed ? QPalette::Dark : QPalette::Light));
        // The button's fill is one pixel larger than the arrow area on all sides and can cover the
        // border, so the frame is drawn again after it.
        frameRect(painter, combo->rect, combo->palette.color(QPalette::Mid));
    }
    QStyleOptionComboBox arrow = *combo;
    arrow.rect = a;
    // A direct call, so a proxy's drawPrimitive() is not consulted here; the image itself still
    // comes from the proxy's standardPixmap(). If the arrow is declined the box is finished
    // without one, as the result is not used.
    drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    return true;
}

// Paints the frame and background first and then the two step buttons on top. All sub-control
// rectangles come from the proxy, so a proxy style can move them.
bool VisualStudio2019StylePrivate::drawSpinBox(const QStyleOptionComplex *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (spin == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool enabled = spin->state & QStyle::State_Enabled;
    // Hover, selection and keyboard focus all count as lit, for the frame colour as well as the
    // background.
    const bool lit = spin->state & (QStyle::State_MouseOver | QStyle::State_Selected | QStyle::State_HasFocus);
    if (spin->frame && (spin->subControls & QStyle::SC_SpinBoxFrame)) {
        const QRect f = proxy->subControlRect(QStyle::CC_SpinBox, spin, QStyle::SC_SpinBoxFrame, widget);
        QBrush fill = spin->palette.brush(QPalette::Base);
        // Base stays in two cases: the box is disabled, or it is lit and its palette does not set
        // Base itself. In the other cases the enabled box takes the Window colour.
        if (enabled && !(!spin->palette.isBrushSet(spin->palette.currentColorGroup(), QPalette::Base) && lit))
            fill = QBrush(spin->palette.color(QPalette::Window));
        painter->fillRect(f, fill);
        QColor frame = spin->palette.color(QPalette::Shadow);
        if (enabled)
            frame = spin->palette.color(lit ? QPalette::Light : QPalette::Dark);
        frameRect(painter, f, frame);
    }
    const QColor hl = spin->palette.color(QPalette::Highlight);
    const QColor hlDark = darker(hl, 0.14);
    // Draws one step button. It works on a copy of the option because state and palette differ
    // between the two buttons, and the second must not inherit changes made for the first.
    const auto button = [&](QStyle::SubControl sc, QAbstractSpinBox::StepEnabledFlag step,
                            QStyle::PrimitiveElement arrow) {
        if (!(spin->subControls & sc))
            return;
        QStyleOptionSpinBox copy = *spin;
        copy.subControls = sc;
        // At the end of the range the step is unavailable. The copy then turns to disabled
        // colours, although the spin box as a whole is still enabled.
        if (!(spin->stepEnabled & step)) {
            copy.palette.setCurrentColorGroup(QPalette::Disabled);
            copy.state &= ~QStyle::State_Enabled;
        }
        // Compared for equality, not tested as a bit: a button counts as current when it is the
        // single active sub-control.
        const bool current = spin->activeSubControls == sc;
        const bool pressed = current && (spin->state & QStyle::State_Sunken);
        if (pressed) {
            copy.state |= QStyle::State_On | QStyle::State_Sunken;
        } else {
            copy.state &= ~QStyle::State_Sunken;
            copy.state |= QStyle::State_Raised;
        }
        QRect b = proxy->subControlRect(QStyle::CC_SpinBox, spin, sc, widget);
        QColor fill = spin->palette.color(QPalette::Base);
        // The dark fill needs focus as well as the press. A button pressed without focus falls
        // through to the plain highlight as long as the mouse is over the box.
        if (pressed && (spin->state & QStyle::State_HasFocus))
            fill = hlDark;
        else if (current && (spin->state & QStyle::State_MouseOver))
            fill = hl;
        painter->fillRect(b, fill);
        // Narrows the arrow's area by 3 on the left and 4 on the right. A button 18 wide leaves
        // 11, which limits how far a small arrow image is enlarged.
        copy.rect = b.adjusted(3, 0, -4, 0);
        drawIndicatorArrow(arrow, &copy, painter, widget);
    };
    button(QStyle::SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, QStyle::PE_IndicatorArrowUp);
    button(QStyle::SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, QStyle::PE_IndicatorArrowDown);
    return true;
}

// A flat group box gets a single sunken line near its top edge; others get a sunken rectangle all
// round. Both take their thickness from the option's line width.
bool VisualStudio2019StylePrivate::drawFrameGroupBox(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (frame == nullptr)
        return false;
    const QRect &r = frame->rect;
    if (frame->features & QStyleOptionFrame::Flat)
        qDrawShadeLine(painter, r.x(), r.y() + 1, r.x() + r.width(), r.y() + 1, frame->palette, true, 0,
                       frame->lineWidth);
    else
        qDrawShadeRect(painter, r.x(), r.y(), r.width(), r.height(), frame->palette, true, 0, frame->lineWidth);
    return true;
}

// Paints an item's background in two layers: selection or hover, then the item's own brush. How
// far the selection reaches depends on whether the view asks for decorations to be selected too.
bool VisualStudio2019StylePrivate::drawPanelItemViewItem(const QStyleOption *option, QPainter *painter,
                                                         const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (item == nullptr)
        return false;
    QPalette::ColorGroup group = QPalette::Active;
    // The widget, when there is one, decides whether disabled colours apply; the option's state is
    // asked only without a widget. An enabled item in an inactive window takes the Inactive group.
    if (widget != nullptr ? !widget->isEnabled() : !(item->state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(item->state & QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = item->state & QStyle::State_Selected;
    if (selected && item->showDecorationSelected) {
        painter->fillRect(item->rect, item->palette.brush(group, QPalette::Highlight));
    } else if (selected || (item->state & QStyle::State_MouseOver)) {
        // Here the fill covers the text area alone. Hovering uses the plain highlight and a
        // selection a darker one, so the two can be told apart.
        const QRect t = q->proxy()->subElementRect(QStyle::SE_ItemViewItemText, item, widget);
        const QColor hl = item->palette.color(group, QPalette::Highlight);
        painter->fillRect(t, selected ? darker(hl, 0.09) : hl);
    }
    if (item->backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        // A pattern or texture brush starts at the item's corner, so it looks the same in every
        // row instead of following the painter's origin. The old origin is put back for the
        // drawing that follows.
        painter->setBrushOrigin(item->rect.topLeft());
        painter->fillRect(item->rect, item->backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    return true;
}

bool VisualStudio2019StylePrivate::drawPanelStatusBar(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
    return true;
}

// Draws the grip as 2 x 2 squares set 4 pixels apart, in a triangle against the bottom right
// corner: three in the lowest row, then two, then one.
bool VisualStudio2019StylePrivate::drawSizeGrip(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QRect &r = option->rect;
    const QColor color = option->palette.color(QPalette::Dark);
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3 - i; ++k)
            painter->fillRect(QRect(r.right() - 3 - 4 * k, r.bottom() - 3 - 4 * i, 2, 2), color);
    }
    return true;
}

// Paints the groove over the whole bar, then has the buttons and the slider drawn through the
// proxy, so a proxy style can replace single parts. When the style is told to ignore scroll bars,
// this and the other scroll bar methods return false without painting.
bool VisualStudio2019StylePrivate::drawScrollBar(const QStyleOptionComplex *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (q->isScrollBarsIgnored())
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (bar == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    painter->fillRect(bar->rect, bar->palette.color(QPalette::Shadow));
    const bool horizontal = bar->orientation == Qt::Horizontal;
    // One copy is reused for all parts, with its rectangle changed each time. The rectangles are
    // therefore requested with the original option, which still describes the whole bar.
    QStyleOptionSlider copy = *bar;
    if (bar->subControls & QStyle::SC_ScrollBarSubLine) {
        // The first button gives up one pixel across the bar: at the bottom of a horizontal bar,
        // at the right of a vertical one.
        copy.rect = proxy->subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarSubLine, widget)
                        .adjusted(0, 0, horizontal ? 0 : -1, horizontal ? -1 : 0);
        if (copy.rect.isValid())
            proxy->drawControl(QStyle::CE_ScrollBarSubLine, &copy, painter, widget);
    }
    if (bar->subControls & QStyle::SC_ScrollBarAddLine) {
        copy.rect = proxy->subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarAddLine, widget);
        proxy->drawControl(QStyle::CE_ScrollBarAddLine, &copy, painter, widget);
    }
    if (bar->subControls & QStyle::SC_ScrollBarSlider) {
        copy.rect = proxy->subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarSlider, widget);
        proxy->drawControl(QStyle::CE_ScrollBarSlider, &copy, painter, widget);
    }
    return true;
}

// Picks the arrow for a scroll bar's end button and draws it through the proxy. The option's
// rectangle is already that of the button, as drawScrollBar() set it.
bool VisualStudio2019StylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option,
                                                           QPainter *painter, const QWidget *widget) const
{
    if (q->isScrollBarsIgnored())
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (bar == nullptr)
        return false;
    const bool add = element == QStyle::CE_ScrollBarAddLine;
    QStyle::PrimitiveElement arrow;
    if (bar->orientation == Qt::Horizontal) {
        const bool rtl = bar->direction == Qt::RightToLeft;
        // The comparison flips the direction in right-to-left layouts. The add button points right
        // in left-to-right layout (true != false) and left in right-to-left (true != true is
        // false). Vertical bars are not affected.
        arrow = (add != rtl) ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
    } else {
        arrow = add ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp;
    }
    q->proxy()->drawPrimitive(arrow, option, painter, widget);
    return true;
}

// Reports the page areas as handled without painting, because drawScrollBar() has already filled
// the groove beneath them. Returning false here would disown areas that are in fact complete.
bool VisualStudio2019StylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement element, const QStyleOption *option,
                                                           QPainter *painter, const QWidget *widget) const
{
    Q_UNUSED(element);
    Q_UNUSED(option);
    Q_UNUSED(painter);
    Q_UNUSED(widget);
    return !q->isScrollBarsIgnored();
}

bool VisualStudio2019StylePrivate::drawScrollBarSlider(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (q->isScrollBarsIgnored())
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (bar == nullptr)
        return false;
    // With no room for a slider there is nothing to paint, but the element still counts as
    // handled.
    if (bar->rect.isEmpty())
        return true;
    QRect thumb = bar->rect;
    if (bar->orientation == Qt::Horizontal) {
        // A quarter of the bar's thickness is left free on both sides, rounded down: a height of
        // 17 gives 850 / 200 = 4 and a slider 9 high. The multiplication has to come first, as 50
        // / 200 alone is 0 in whole numbers.
        const int inset = thumb.height() * 50 / 200;
        thumb.adjust(0, inset, 0, -inset);
    } else {
        const int inset = thumb.width() * 50 / 200;
        thumb.adjust(inset, 0, -inset, 0);
    }
    // Light at rest, Mid when the slider is the active part, Dark while it is dragged. A disabled
    // bar stays at Light.
    QPalette::ColorRole role = QPalette::Light;
    if ((bar->activeSubControls & QStyle::SC_ScrollBarSlider) && (bar->state & QStyle::State_Enabled))
        role = (bar->state & QStyle::State_Sunken) ? QPalette::Dark : QPalette::Mid;
    painter->fillRect(thumb, bar->palette.color(role));
    return true;
}

// Declines every tool button without touching the painter. The contents are handled separately by
// drawToolButtonLabel().
bool VisualStudio2019StylePrivate::drawToolButton(const QStyleOptionComplex *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    Q_UNUSED(option);
    Q_UNUSED(painter);
    Q_UNUSED(widget);
    return false;
}

// Draws a tool button's contents. The two kinds of dock title button are handled first; other
// buttons get text alone, an image alone, or both, depending on their style and on what they have
// to show.
bool VisualStudio2019StylePrivate::drawToolButtonLabel(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (button == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool enabled = button->state & QStyle::State_Enabled;
    QIcon::Mode mode = QIcon::Disabled;
    if (enabled) {
        // The Active image is limited to auto-raise buttons under the mouse; other enabled buttons
        // keep the Normal image while hovered.
        mode = ((button->state & QStyle::State_MouseOver) && (button->state & QStyle::State_AutoRaise)) ? QIcon::Active
                                                                                                         : QIcon::Normal;
    }
    const QIcon::State iconState = (button->state & QStyle::State_On) ? QIcon::On : QIcon::Off;
    // The icon is not allowed to be larger than the button.
    const QSize bounded = button->iconSize.boundedTo(button->rect.size());
    if (widget != nullptr && widget->inherits("DockWidgetTitleButton")) {
        const QPixmap pixmap = preparePixmap(button->icon, bounded, mode, iconState, widget);
        if (!pixmap.isNull())
            proxy->drawItemPixmap(painter, button->rect, Qt::AlignCenter, pixmap);
        return true;
    }
    if (widget != nullptr && widget->inherits("QDockWidgetTitleButton")) {
        QImage image = button->icon.pixmap(button->iconSize, widget->devicePixelRatioF(), mode, iconState).toImage();
        // The loop below reads pixels as 32-bit QRgb values and compares them with opaque black,
        // so the image must first be in a non-premultiplied 32-bit format.
        image = image.convertToFormat(QImage::Format_ARGB32);
        // White while hovered on an auto-raise button, light grey in the other states.
        const QRgb replacement = mode == QIcon::Active ? qRgb(255, 255, 255) : qRgb(192, 192, 192);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Replaces fully opaque black and nothing else. Coloured pixels and
                // half-transparent edges keep their values, so an icon drawn in another colour
                // passes through unchanged.
                if (line[x] == qRgba(0, 0, 0, 255))
                    line[x] = replacement;
            }
        }
        QPixmap pixmap = QPixmap::fromImage(image);
        const qreal ratio = widget->devicePixelRatioF();
        pixmap.setDevicePixelRatio(ratio);
        // Two scaled pixels larger than the icon size, to which smaller images are enlarged. As in
        // drawIndicatorArrow(), areas are compared in logical units: a 10 x 10 image against a
        // target of 18 x 18 is 100 against 324 and is scaled up.
        const QSize target = bounded + QSize(dpiScaled(2, widget), dpiScaled(2, widget));
        const QSizeF logical = QSizeF(pixmap.size()) / ratio;
        if (logical.width() * logical.height() < double(target.width()) * target.height()) {
            pixmap = pixmap.scaled(target * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            pixmap.setDevicePixelRatio(ratio);
        }
        proxy->drawItemPixmap(painter, button->rect, Qt::AlignCenter, pixmap);
        return true;
    }
    const int mnemonic = proxy->styleHint(QStyle::SH_UnderlineShortcut, button, widget) != 0 ? Qt::TextShowMnemonic
                                                                                             : Qt::TextHideMnemonic;
    const bool arrow = button->features & QStyleOptionToolButton::Arrow;
    // Text stands alone if the style asks for it, or if there is neither an icon nor an arrow to
    // go with it. An arrow counts as an image here.
    if ((!arrow && button->icon.isNull() && !button->text.isEmpty())
        || button->toolButtonStyle == Qt::ToolButtonTextOnly) {
        painter->setFont(button->font);
        proxy->drawItemText(painter, button->rect, Qt::AlignCenter | mnemonic, litButtonPalette(button, widget),
                            enabled, button->text, QPalette::ButtonText);
        return true;
    }
    const int small = proxy->pixelMetric(QStyle::PM_SmallIconSize, button, widget);
    const QPixmap pixmap =
        preparePixmap(button->icon, button->rect.size().boundedTo(QSize(small, small)), mode, iconState, widget);
    // Left is the starting value, so the switch needs no case of its own for a left arrow. The
    // value is used only when the button has the arrow feature.
    QStyle::PrimitiveElement arrowElement = QStyle::PE_IndicatorArrowLeft;
    switch (button->arrowType) {
    case Qt::UpArrow:
        arrowElement = QStyle::PE_IndicatorArrowUp;
        break;
    case Qt::DownArrow:
        arrowElement = QStyle::PE_IndicatorArrowDown;
        break;
    case Qt::RightArrow:
        arrowElement = QStyle::PE_IndicatorArrowRight;
        break;
    default:
        break;
    }
    const auto drawImage = [&](const QRect &rect) {
        if (arrow) {
            drawIndicatorArrow(arrowElement, button, painter, widget);
        } else {
            proxy->drawItemPixmap(painter, rect, Qt::AlignCenter, pixmap);
        }
    };
    // A button without text takes this path whatever its style, so its image is centred instead of
    // being placed beside an empty label.
    if (button->toolButtonStyle == Qt::ToolButtonIconOnly || button->text.isEmpty()) {
        drawImage(button->rect);
        return true;
    }
    painter->setFont(button->font);
    QRect iconRect = button->rect;
    QRect textRect = button->rect;
    int alignment = mnemonic;
    if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        // The image gets the icon's height plus 6, and the text begins one pixel before that strip
        // ends. For an icon 16 high, the strip is 22 and the text starts 21 below the top.
        const int h = button->iconSize.height() + 6;
        iconRect.setHeight(h);
        textRect.setTop(textRect.top() + h - 1);
        textRect.setBottom(textRect.bottom() - 1);
        alignment |= Qt::AlignCenter;
        drawImage(iconRect);
    } else {
        // The image gets the icon's width plus 8, so an icon of 16 puts the text 24 pixels in.
        // Both rectangles are laid out left to right and mirrored afterwards for right-to-left
        // buttons.
        const int w = button->iconSize.width() + 8;
        iconRect.setWidth(w);
        textRect.setLeft(textRect.left() + w);
        alignment |= Qt::AlignLeft | Qt::AlignVCenter;
        drawImage(QStyle::visualRect(button->direction, button->rect, iconRect));
        textRect = QStyle::visualRect(button->direction, button->rect, textRect);
    }
    proxy->drawItemText(painter, textRect, alignment, litButtonPalette(button, widget), enabled, button->text,
                        QPalette::ButtonText);
    return true;
}

// Paints a ribbon tab's background; its text comes from drawRibbonTabShapeLabel(). Options that
// are not ribbon tabs are declined.
bool VisualStudio2019StylePrivate::drawRibbonTab(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_UNUSED(widget);
    const RibbonOptionHeaderStyleOption *tab = ribbonTabOption(option);
    if (tab == nullptr)
        return false;
    const QRect &r = tab->rect;
    const bool selected = tab->state & QStyle::State_Selected;
    if (selected)
        drawSelectedRibbonTab(tab, QRectF(r), painter, 0);
    // With the small flag set, a line at the right edge separates the tab from its neighbour.
    if (tab->state & QStyle::State_Small) {
        const QPen saved = painter->pen();
        painter->setPen(tab->palette.color(QPalette::Midlight));
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->setPen(saved);
    }
    if (!selected && tab->contextColor.isValid()) {
        const QRect &last = tab->lastContextTabRect;
        // The fill spans the whole contextual group, from the left of its first tab to the right
        // of its last, and not just this tab. The selected tab is left out, since it has its own
        // background.
        painter->fillRect(QRect(QPoint(tab->firstContextTabRect.left(), r.top()), QPoint(last.right(), last.bottom())),
                          contextTabFill(tab));
    }
    return true;
}

// The background of a contextual tab group. The label code measures its text against this same
// colour, so drawing and legibility stay in step as long as both ask here. A valid configured
// colour wins over the computed tint.
QColor VisualStudio2019StylePrivate::contextTabFill(const RibbonOptionHeaderStyleOption *tab) const
{
    const QColor configured = colorSubControl(QStringLiteral("RibbonTitleBarWidget"), QStringLiteral("ContextTab"),
                                              QPalette::Active, QPalette::Window);
    if (configured.isValid())
        return configured;
    // A tint of the context's colour over the ribbon's own background, so
    // that the theme's caption colour stays legible on it.
    return QColor::fromRgb(
            StyleHelper::blendColors(tab->contextColor.rgb(), tab->palette.color(QPalette::Window).rgb(), 0.2));
}

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The sRGB channels are
// made linear before they are weighted. Transparency is not considered.
double luminance(const QColor &color)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white (1.05 / 0.05). The
// order of the arguments does not matter, and the added 0.05 keeps the divisor above zero.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The preferred text colour unless it is too faint on the background; then
// black or white, whichever stands out more.
QColor legibleOn(const QColor &background, const QColor &preferred)
{
    // 4.5 is the WCAG minimum for normal text. A grey of 128 on white reaches about 3.95 and is
    // replaced, in this case by black.
    if (contrast(preferred, background) >= 4.5)
        return preferred;
    // On a tie, black is chosen.
    return contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black)
                                                                              : QColor(Qt::white);
}

} // namespace

void VisualStudio2019StylePrivate::initStandardPalette(QPalette &palette) const
{
    // The base class has to run first: it fills in the palette whose Window and WindowText colours
    // are read below.
    CommonStylePrivate::initStandardPalette(palette);
    // The colour table of some themes gives the window's text next to no
    // contrast on the window (the Blue theme's dark grey on its blue): the
    // text takes the legible colour instead. Disabled text stays faint.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        // Both colours are taken from the group being changed, so an inactive window is judged by
        // its own colours and not by the active ones.
        palette.setColor(group, QPalette::WindowText,
                         legibleOn(palette.color(group, QPalette::Window), palette.color(group, QPalette::WindowText)));
    }
}

// Chooses the text colour and hands the drawing to the proxy. The steps build on one another: the
// normal text colour, then the accent for a selected or hovered tab, then a last check for
// contextual tabs.
bool VisualStudio2019StylePrivate::drawRibbonTabShapeLabel(const QStyleOption *option, QPainter *painter,
                                                           const QWidget *widget) const
{
    const RibbonOptionHeaderStyleOption *tab = ribbonTabOption(option);
    if (tab == nullptr)
        return false;
    QColor color = tab->palette.color(QPalette::WindowText);
    // The accent is shaded to read on the fill the tab stands on: the current
    // tab's own, another's the ribbon's; a style sheet may hand the tab the
    // accent and the fill from different palettes.
    if (tab->state & QStyle::State_Selected) {
        // A contextual tab that is selected uses a darker form of its group's colour; other
        // selected tabs use the highlight.
        color = tab->contextColor.isValid() ? darker(tab->contextColor, 0.4) : tab->palette.color(QPalette::Highlight);
        color = legibleShadeOn(color, { tab->palette.color(QPalette::Button) });
    } else if (tab->state & QStyle::State_MouseOver) {
        color = legibleShadeOn(tab->palette.color(QPalette::Highlight), { tab->palette.color(QPalette::Window) });
    }
    // An unselected contextual tab stands on its group's fill, not the ribbon's.
    if (!(tab->state & QStyle::State_Selected) && tab->contextColor.isValid())
        color = legibleOn(contextTabFill(tab), color);
    QPalette palette = tab->palette;
    // Sets the role in all colour groups, so the chosen colour holds whichever group is current
    // when the text is drawn.
    palette.setColor(QPalette::WindowText, color);
    int flags = tab->textAlignment | Qt::TextShowMnemonic;
    // The hide flag is added to the show flag rather than replacing it. Qt removes the ampersand
    // with either one, and draws no underline when hide is set.
    if (q->proxy()->styleHint(QStyle::SH_UnderlineShortcut, option, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    // The text is passed as enabled whatever the tab's state, since the colour has already been
    // settled above.
    q->proxy()->drawItemText(painter, tab->rect, flags, palette, true, tab->text, QPalette::WindowText);
    return true;
}
