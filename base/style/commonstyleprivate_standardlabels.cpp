// Standard Qt controls: tab labels and shapes, tool-box tabs of the grid and
// the tool-button labels of the ribbon's system button and quick access bar.
#include "commonstyle_p.h"
#include "commonstyleprivate_ribbon_p.h"
#include "commonstyleprivate_standard_p.h"

#include "dpihelpers.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "styleoptionrecords_p.h"
#include "styleoptiontab.h"

#include <QtGui/QBitmap>
#include <QtGui/QPixmapCache>
#include <QtGui/QTextOption>
#include <QtWidgets/QApplication>

using namespace StandardControls;

namespace {

// West and east tabs run along the side of the page. tabBarTabLayout works out their layout as if
// they lay flat, with width and height exchanged.
bool isVerticalTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest
        || shape == QTabBar::TriangularEast;
}

// For tabs below the page, tabBarTabLayout reverses the sign of the vertical shift, so that an
// unselected tab moves the other way.
bool isSouthTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularSouth;
}

bool isTextOnlyToolButton(const QStyleOptionToolButton *option)
{
    // A button with neither arrow nor icon counts as text only whatever its style says, as long as
    // it has a caption. With Qt::ToolButtonTextOnly it counts even if it has an icon or an arrow.
    // Both label painters then centre the caption in the whole button and return before any icon
    // work.
    return (!option->features.testFlag(QStyleOptionToolButton::Arrow) && option->icon.isNull()
            && !option->text.isEmpty())
        || option->toolButtonStyle == Qt::ToolButtonTextOnly;
}

// The graphic of a tool-button label centred in target: the arrow of an
// arrow button, else the pixmap.
void drawLabelGraphic(const QStyle *style, const QStyleOptionToolButton *button, const QPixmap &pixmap,
                      const QSize &graphicSize, const QRect &target, QPainter *painter, const QWidget *widget)
{
    if (button->features.testFlag(QStyleOptionToolButton::Arrow)) {
        // An arrow has no pixmap to take a size from, so the caller's graphicSize decides how
        // large it is drawn.
        QRect arrowRect(QPoint(0, 0), graphicSize);
        arrowRect.moveCenter(target.center());
        RibbonPaint::drawToolButtonArrow(style, *button, arrowRect, painter, widget);
    } else if (!pixmap.isNull()) {
        style->drawItemPixmap(painter, target, Qt::AlignCenter, pixmap);
    }
}

// Where a label's graphic and caption go: the graphic's box is underGap
// pixels taller (text under the icon) or besideGap pixels wider (text beside
// it) than the graphic, and the caption takes the rest, unmirrored.
struct LabelLayout
{
    QRect icon;
    QRect text;
    int alignment;
};

// Worked out in the button's own coordinates, before any pressed shift. Styles other than text
// under the icon, icon-only included, would get the side-by-side layout, so the callers deal with
// text-only and icon-only buttons first.
LabelLayout labelLayout(const QStyleOptionToolButton *button, const QSize &graphicSize, int underGap,
                        int besideGap)
{
    const QRect &rect = button->rect;
    LabelLayout layout { rect, rect, 0 };
    if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        const int height = graphicSize.height() + underGap;
        layout.icon.setHeight(height);
        // The caption starts on the last row of the icon's box and ends one row above the button's
        // bottom. With a button 50 high at y 0, a graphic 24 high and a gap of 6, the icon's box
        // covers rows 0 to 29 and the caption rows 29 to 48.
        layout.text.adjust(0, height - 1, 0, -1);
        layout.alignment = Qt::AlignCenter;
    } else {
        layout.icon.setWidth(graphicSize.width() + besideGap);
        // The icon's box is mirrored here, the caption's is not: the callers pass only the caption
        // through visualRect, and a second pass over the icon would undo this one. Right to left
        // in a button 100 wide at x 0, a box 24 wide moves from 0..23 to 76..99.
        layout.icon = QStyle::visualRect(button->direction, rect, layout.icon);
        layout.text.setLeft(rect.left() + graphicSize.width() + besideGap);
        layout.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    return layout;
}

// The glass picture of the grid's tool-box tabs in one colour, cached per colour.
QPixmap glassPixmap(const QColor &color)
{
    // The key holds the colour with its alpha in hexadecimal, so two colours that differ only in
    // opacity get separate pictures. Opaque red gives orv_glass_tab_ffff0000.
    const QString key = QStringLiteral("orv_glass_tab_") + QString::number(color.rgba(), 16);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QImage image(QStringLiteral(":res/glass_background.png"));
    // A picture that fails to load is not put in the cache, so the next call tries to load it
    // again.
    if (image.isNull())
        return QPixmap();
    pixmap = QPixmap(image.size());
    pixmap.fill(color);
    // The mask limits the colour to the outline found in the picture, which is then drawn on top.
    // It has to be set before the painter opens, as Qt does not allow changing a pixmap's mask
    // while it is being painted on.
    pixmap.setMask(QBitmap::fromImage(image.createHeuristicMask()));
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, image);
    // The painter must be finished before the pixmap is handed to the cache, which keeps a shared
    // copy of it.
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

// Starts from the whole tab and cuts away padding, shifts, side buttons and the icon in turn; what
// remains is the text's. iconRect is not touched for a tab without an icon, so the caller should
// pass it in empty. q is used unchecked, so the caller must have tested it.
void CommonStylePrivate::tabBarTabLayout(const QStyleOptionTab *option, const QWidget *widget, QRect &textRect,
                                         QRect &iconRect) const
{
    const QStyle *style = q->proxy();
    QRect r = option->rect;
    const bool vertical = isVerticalTab(option->shape);
    if (vertical)
        r = QRect(0, 0, r.height(), r.width());
    int vs = style->pixelMetric(QStyle::PM_TabBarTabShiftVertical, option, widget);
    if (isSouthTab(option->shape))
        vs = -vs;
    const int hs = style->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, option, widget);
    const int hp = style->pixelMetric(QStyle::PM_TabBarTabHSpace, option, widget);
    const int vp = style->pixelMetric(QStyle::PM_TabBarTabVSpace, option, widget);
    // With a tab of 100 x 30 at the origin, a horizontal space of 24, a vertical space of 8, a
    // vertical shift of 2 and no horizontal shift, the rectangle becomes x 12..87 and y -2..33.
    // The negative top is intended: the vertical padding widens the box around the same text
    // centre line.
    r.adjust(hp / 2, vs - vp / 2, hs - hp / 2, vp / 2);
    if (option->state.testFlag(QStyle::State_Selected)) {
        // The selected tab takes the shift back, so its content stands apart from that of its
        // neighbours. In the example above the top goes from -2 to -4; a south tab, with a shift
        // of -2, goes from -6 to the same -4.
        r.setTop(r.top() - vs);
        r.setRight(r.right() - hs);
    }
    // On a vertical tab the button's height is its extent along the tab. A button 16 long moves
    // the left edge by 20, its length and a gap of 4.
    if (!option->leftButtonSize.isEmpty())
        r.setLeft(r.left() + (vertical ? option->leftButtonSize.height() : option->leftButtonSize.width()) + 4);
    if (!option->rightButtonSize.isEmpty())
        r.setRight(r.right() - (vertical ? option->rightButtonSize.height() : option->rightButtonSize.width()) - 4);

    if (!option->icon.isNull()) {
        QSize iconSize = option->iconSize;
        if (!iconSize.isValid()) {
            const int extent = style->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
            iconSize = QSize(extent, extent);
        }
        const QIcon::Mode mode = option->state.testFlag(QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        const QIcon::State state = option->state.testFlag(QStyle::State_Selected) ? QIcon::On : QIcon::Off;
        // An icon may have only smaller pictures than asked for, and the text then moves up to the
        // real width. The bound keeps an icon that reports a larger size inside the requested one.
        const QSize actual = option->icon.actualSize(iconSize, mode, state).boundedTo(iconSize);
        iconRect = QRect(r.left(), r.center().y() - actual.height() / 2, actual.width(), actual.height());
        if (!vertical)
            iconRect = QStyle::visualRect(option->direction, option->rect, iconRect);
        r.setLeft(r.left() + actual.width() + 4);
    }
    // A vertical tab's rectangles start at 0,0 in its own turned coordinates, so mirroring them
    // within option->rect would misplace them. Only horizontal tabs follow the layout direction.
    textRect = vertical ? r : QStyle::visualRect(option->direction, option->rect, r);
}

bool CommonStylePrivate::drawTabBarTabLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!widgetInherits(widget, "AbstractTab") || !isOptionKind(option, QStyleOption::SO_Tab) || painter == nullptr
        || q == nullptr)
        return false;
    // The cast below is valid only for an option that was really made as a StyleOptionTab. Any
    // other tab option ends here with true and nothing drawn, unlike the false returned above for
    // a widget or option of another kind.
    if (option->version < StyleOptionTab::Version || !StyleOptionRecords::holds<StyleOptionTab>(option))
        return true;
    const auto *tab = static_cast<const StyleOptionTab *>(option);
    const QStyle *style = q->proxy();

    QRect textRect;
    QRect iconRect;
    tabBarTabLayout(tab, widget, textRect, iconRect);
    // Only the icon's place is kept from tabBarTabLayout. The text's comes from the proxy's
    // sub-element, so a proxy style that moves the tab text is followed here.
    textRect = style->subElementRect(QStyle::SE_TabBarTabText, option, widget);

    const bool enabled = option->state.testFlag(QStyle::State_Enabled);
    if (!tab->icon.isNull()) {
        tab->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled,
                        option->state.testFlag(QStyle::State_Selected) ? QIcon::On : QIcon::Off);
    }
    style->drawItemText(painter, textRect, Qt::AlignCenter | RibbonPaint::mnemonicFlags(style, option, widget), option->palette,
                        enabled, tab->text, QPalette::WindowText);

    // The close button is the tab's own to draw (AbstractTab::paintEvent),
    // whatever label a style draws.

    if (option->state.testFlag(QStyle::State_HasFocus)) {
        const int fw = style->pixelMetric(QStyle::PM_DefaultFrameWidth, option, widget);
        QStyleOptionFocusRect focus;
        static_cast<QStyleOption &>(focus) = *option;
        const QRect &r = option->rect;
        // right() - left() is one less than the width, which makes the margins equal on both
        // sides. For a tab of 100 x 30 at the origin and a frame width of 2, the focus frame is 92
        // x 24 at 4,3: 4 pixels free left and right, 3 above and below.
        focus.rect = QRect(r.left() + fw + 2, r.top() + fw + 1, r.right() - r.left() - 2 * fw - 3,
                           r.height() - 2 * fw - 2);
        // This style's own focus frame, whatever a proxy draws for other widgets.
        q->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    return true;
}

bool CommonStylePrivate::drawTabBarTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!widgetInherits(widget, "DockAutoHideLayoutPanel") || !isOptionKind(option, QStyleOption::SO_Tab)
        || painter == nullptr)
        return false;
    painter->fillRect(option->rect, option->palette.color(QPalette::Window));
    return true;
}

bool CommonStylePrivate::drawToolBoxTabLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (q == nullptr)
        return false;
    // The grid's tabs get QCommonStyle's plain label with the option as it came, without the
    // shading below.
    if (widgetInherits(widget, "GridBase")) {
        q->QCommonStyle::drawControl(QStyle::CE_ToolBoxTabLabel, option, painter, widget);
        return true;
    }
    const auto *box = qstyleoption_cast<const QStyleOptionToolBox *>(option);
    if (box == nullptr || painter == nullptr || widget == nullptr || option->rect.isEmpty())
        return false;
    // The label stands on the tab's shape, whichever colour the style drew
    // that in: its text is shaded until it reads there.
    QImage shape(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
    // The image is filled with the window colour first, so a shape that is translucent or leaves
    // its middle unpainted is still sampled over a solid ground.
    shape.fill(option->palette.color(QPalette::Window));
    QStyleOptionToolBox copy = *box;
    // The image starts at 0,0 while the option's rectangle lies somewhere in the widget; without
    // this the shape could be painted outside the image.
    copy.rect = shape.rect();
    QPainter shapePainter(&shape);
    q->proxy()->drawControl(QStyle::CE_ToolBoxTabShape, &copy, &shapePainter, widget);
    shapePainter.end();
    const QColor ground = shape.pixel(shape.width() / 2, shape.height() / 2);
    // The shading goes into a copy, so the caller's option keeps its palette. Disabled text is
    // left as it is.
    QStyleOptionToolBox legible = *box;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        for (const QPalette::ColorRole role : { QPalette::ButtonText, QPalette::WindowText }) {
            legible.palette.setColor(group, role, legibleShadeOn(legible.palette.color(group, role), { ground }, 4.5));
        }
    }
    // The class-qualified calls bypass virtual dispatch. An ordinary drawControl call on q could
    // come back to this method without end.
    if (orvaneStyleCached)
        q->QCommonStyle::drawControl(QStyle::CE_ToolBoxTabLabel, &legible, painter, widget);
    else
        q->QProxyStyle::drawControl(QStyle::CE_ToolBoxTabLabel, &legible, painter, widget);
    return true;
}

// The groups' face is the base, unlike the window around them, which may be
// dark: a window text meant for that window does not read on the face.
bool CommonStylePrivate::takeGroupFaceText(const QWidget *widget, QPalette &palette) const
{
    // The search starts at the parent, so a RibbonGroup passed in itself does not count. It goes
    // up to and including the nearest window and no further: a popup's owner is not searched. The
    // palette is changed only when the result is true.
    bool inGroup = false;
    for (const QWidget *up = widget != nullptr ? widget->parentWidget() : nullptr; up != nullptr && !inGroup;
         up = up->isWindow() ? nullptr : up->parentWidget())
        inGroup = widgetInherits(up, "RibbonGroup");
    if (!inGroup)
        return false;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor face = palette.color(group, QPalette::Base);
        palette.setColor(group, QPalette::WindowText, legibleShadeOn(palette.color(group, QPalette::Text), { face }, 4.5));
    }
    // Disabled text takes over the Text brush unshaded, so it keeps its dimmed look.
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, palette.brush(QPalette::Disabled, QPalette::Text));
    return true;
}

bool CommonStylePrivate::drawToolBoxTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!widgetInherits(widget, "GridBase") || !isOptionKind(option, QStyleOption::SO_ToolBox) || painter == nullptr)
        return false;
    // Without the mouse over it a tab stays Mid even when it is sunken; Light is for hovering and
    // Dark for pressing under the mouse.
    QPalette::ColorRole role = QPalette::Mid;
    if (option->state.testFlag(QStyle::State_MouseOver))
        role = option->state.testFlag(QStyle::State_Sunken) ? QPalette::Dark : QPalette::Light;
    const QColor color = option->palette.color(role);
    // A fully transparent colour draws nothing, yet the method still returns true.
    if (color.alpha() != 0) {
        const QPixmap glass = glassPixmap(color);
        orv_draw_pixmap_texture(painter, option->rect, glass, 2, 2, 2, 2);
    }
    return true;
}

bool CommonStylePrivate::drawToolButtonLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // This test comes first, so any button placed directly on the quick access bar takes the other
    // painter, a RibbonSystemButton included. Only the immediate parent is looked at.
    if (widget != nullptr && widget->parentWidget() != nullptr
        && widget->parentWidget()->inherits("RibbonQuickAccessBar"))
        return drawToolButtonLabelDp(option, painter, widget);
    if (!widgetInherits(widget, "RibbonSystemButton") || !isOptionKind(option, QStyleOption::SO_ToolButton)
        || painter == nullptr || q == nullptr)
        return false;
    const auto *button = static_cast<const QStyleOptionToolButton *>(option);
    const QStyle *style = q->proxy();
    const QRect &rect = option->rect;
    const bool enabled = option->state.testFlag(QStyle::State_Enabled);

    QPoint shift;
    // A pressed or checked button moves its graphic and caption by the style's shift; hovering
    // alone does not move them.
    if (option->state & (QStyle::State_Sunken | QStyle::State_On)) {
        shift = QPoint(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, option, widget),
                       style->pixelMetric(QStyle::PM_ButtonShiftVertical, option, widget));
    }
    const int mnemonic = RibbonPaint::mnemonicFlags(style, option, widget);

    if (isTextOnlyToolButton(button)) {
        painter->setFont(button->font);
        style->drawItemText(painter, rect.translated(shift), Qt::AlignCenter | mnemonic, option->palette, enabled,
                            button->text, QPalette::ButtonText);
        return true;
    }

    const QPixmap pixmap = stateIconPixmap(button->icon, rect, button->iconSize, option->state, widget);
    QSize pixmapSize = button->iconSize;
    // The layout counts in logical pixels: a pixmap of 48 x 48 at a ratio of 1.5 takes up 32 x 32.
    // Without a pixmap, as on an arrow button, the icon size of the option stands in.
    if (!pixmap.isNull())
        pixmapSize = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    if (button->toolButtonStyle == Qt::ToolButtonIconOnly) {
        drawLabelGraphic(style, button, pixmap, pixmapSize, rect.translated(shift), painter, widget);
        return true;
    }

    const LabelLayout layout = labelLayout(button, pixmapSize, 6, 8);
    const QRect textRect = layout.text.translated(shift);
    drawLabelGraphic(style, button, pixmap, pixmapSize, layout.icon.translated(shift), painter, widget);
    painter->setFont(button->font);
    style->drawItemText(painter, QStyle::visualRect(option->direction, rect, textRect), layout.alignment | mnemonic,
                        option->palette, enabled, button->text, QPalette::ButtonText);
    return true;
}

// A lit button's face is the style's own colour, often the accent of the row
// it stands on: its text is shaded until it reads there.
QPalette CommonStylePrivate::litButtonPalette(const QStyleOptionToolButton *button, const QWidget *widget) const
{
    QPalette palette = button->palette;
    const QStyle::State state = button->state;
    // Only an enabled button that is hovered, pressed or checked is examined; the others keep
    // their palette and save the offscreen drawing. An empty rectangle would give a null image
    // that cannot be painted on.
    if (!(state & QStyle::State_Enabled) || !(state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On))
        || button->rect.isEmpty() || q == nullptr)
        return palette;
    QImage face(button->rect.size(), QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QStyleOptionToolButton lit = *button;
    lit.rect = face.rect();
    QPainter facePainter(&face);
    q->proxy()->drawPrimitive(QStyle::PE_PanelButtonTool, &lit, &facePainter, widget);
    facePainter.end();
    const QColor ground = face.pixelColor(face.width() / 2, face.height() / 2);
    // The image starts out transparent, so a middle pixel that is not opaque means the bar behind
    // shows through. Its colour is not known here, and the text then keeps the palette's own
    // colour.
    if (ground.alpha() == 255) {
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
            palette.setColor(group, QPalette::ButtonText, legibleShadeOn(palette.color(group, QPalette::ButtonText), { ground }, 4.5));
    }
    return palette;
}

bool CommonStylePrivate::drawToolButtonLabelDp(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (!isOptionKind(option, QStyleOption::SO_ToolButton) || painter == nullptr || q == nullptr)
        return false;
    const auto *button = static_cast<const QStyleOptionToolButton *>(option);
    const QStyle *style = q->proxy();
    const QRect &rect = option->rect;
    const QStyle::State state = option->state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const int mnemonic = RibbonPaint::mnemonicFlags(style, option, widget);
    painter->setFont(button->font);
    // The adjusted palette is used for the caption only; an arrow is still drawn from the
    // unchanged option.
    const QPalette palette = litButtonPalette(button, widget);

    if (isTextOnlyToolButton(button)) {
        style->drawItemText(painter, rect, Qt::AlignCenter | mnemonic, palette, enabled, button->text,
                            QPalette::ButtonText);
        return true;
    }

    // The icon is held to the button's own size: a button of 20 x 18 with an icon size of 24 x 24
    // asks for 20 x 18.
    QSize pixmapSize = rect.size().boundedTo(button->iconSize);
    QPixmap pixmap;
    if (!button->icon.isNull()) {
        const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
        QIcon::Mode mode = QIcon::Normal;
        // Disabled goes before hovering, and the Active picture is used only for auto-raise
        // buttons under the mouse.
        if (!enabled)
            mode = QIcon::Disabled;
        else if (state.testFlag(QStyle::State_MouseOver) && state.testFlag(QStyle::State_AutoRaise))
            mode = QIcon::Active;
        pixmap = button->icon.pixmap(pixmapSize, ratio, mode, state.testFlag(QStyle::State_On) ? QIcon::On : QIcon::Off);
        // The icon may return less than was asked for, so the layout uses the size it really has.
        // An icon that returns no pixmap counts as 0 x 0, and the caption moves up to the bare
        // gap.
        pixmapSize = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    }
    if (button->toolButtonStyle == Qt::ToolButtonIconOnly) {
        drawLabelGraphic(style, button, pixmap, pixmapSize, rect, painter, widget);
        return true;
    }

    const LabelLayout layout = labelLayout(button, pixmapSize, 4, 4);
    const QRect &textRect = layout.text;
    const int flags = layout.alignment | mnemonic;
    drawLabelGraphic(style, button, pixmap, pixmapSize, layout.icon, painter, widget);

    QString text = button->text;
    // A caption that fits is drawn unchanged; only a wider one goes through the eliding below.
    if (orv_horizontalAdvanceFont(button->fontMetrics, text) > textRect.width()) {
        // Wrap at the caption's own line feeds and elide what does not fit.
        text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        QTextOption textOption;
        // ManualWrap breaks lines only at the separators just put in, so words are never wrapped
        // to a new line.
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(option->direction);
        text = elideMultiLineText(text, button->fontMetrics, textOption, button->font, textRect, Qt::AlignTop,
                                  Qt::ElideMiddle, flags, false);
    }
    // The caption is elided in its unmirrored rectangle and mirrored only now; mirroring keeps the
    // width, so the elided text still fits.
    style->drawItemText(painter, QStyle::visualRect(option->direction, rect, textRect), flags, palette,
                        enabled, text, QPalette::ButtonText);
    return true;
}
