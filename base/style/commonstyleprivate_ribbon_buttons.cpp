// Ribbon buttons and galleries: the panel button and its highlight, the
// ribbon tool button in every style with its label and menu arrow, the zoom
// slider's buttons, the quick-access customise button, the gallery frame, its
// scroll and popup buttons and its items.
#include "commonstyle_p.h"
#include "commonstyleprivate_ribbon_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "ribbongalleryitemstyleoption.h"
#include "stylehelper.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>

using namespace RibbonPaint;

namespace {

// True when the widget or one of its ancestors is the ribbon's tab row.
bool onRibbonTabBar(const QWidget *widget)
{
    // The walk starts at the widget itself, so a tab row passed in directly counts too, and a null
    // widget skips the loop and gives false. inherits() compares class names along the inheritance
    // chain, so subclasses match and the class's header is not needed here.
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->inherits("RibbonTabBar"))
            return true;
    }
    return false;
}

// Either sign is enough: the menu sub-control or the HasMenu feature. drawRibbonButton asks this
// before it draws the arrow, and drawRibbonButtonLabel before it keeps room for one; if the two
// used different tests, the arrow could land on the text.
bool hasMenuIndicator(const QStyleOptionToolButton &button)
{
    return (button.subControls & QStyle::SC_ToolButtonMenu) || (button.features & QStyleOptionToolButton::HasMenu);
}

// The icon of a ribbon button centred in area, or its arrow.
void drawRibbonButtonIcon(const QStyle *style, const QStyleOptionToolButton &button, const QRect &area,
                          QPainter *painter, const QWidget *widget)
{
    // The arrow feature wins over an icon, so a button that carries both shows the arrow alone.
    if (button.features & QStyleOptionToolButton::Arrow) {
        drawToolButtonArrow(style, button, area, painter, widget);
        return;
    }
    if (button.icon.isNull())
        return;
    // boundedTo() takes the smaller width and the smaller height separately: a 32x32 icon in a
    // 40x20 area is asked for at 32x20, so the request does not exceed the space the icon is
    // centred in.
    const QPixmap pixmap =
        CommonStylePrivate::preparePixmap(button.icon, button.iconSize.boundedTo(area.size()),
                                          iconMode(button.state), iconState(button.state), widget);
    // Layout needs the size in device-independent units. At a device pixel ratio of 2 a 64-pixel
    // pixmap measures 32 units; with its raw size the target rectangle, and so the picture, would
    // come out twice as large.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    painter->drawPixmap(QStyle::alignedRect(button.direction, Qt::AlignCenter, size, area), pixmap);
}

} // namespace

// Adds the hover or pressed face on top of what the caller has painted, and paints nothing when
// the button is disabled or is neither hovered nor sunken. drawToolCustomizeButton and
// drawRibbonGalleryButton call it before their glyph, because the fill would cover a glyph drawn
// earlier.
void CommonStylePrivate::drawHighlightButton(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    if (option == nullptr || !(option->state & QStyle::State_Enabled)
        || !(option->state & (QStyle::State_MouseOver | QStyle::State_Sunken)))
        return;
    const bool pressed = option->state & QStyle::State_Sunken;
    // For a 20x20 button at the origin the fill covers columns 1 to 17 and rows 0 to 19.
    painter->fillRect(option->rect.adjusted(1, 0, -2, 0),
                      buttonHighlightColor(option->palette, pressed, false, widget));
    const QPen saved = painter->pen();
    painter->setPen(buttonHighlightColor(option->palette, pressed, true, widget));
    // A one-pixel pen makes drawRect() reach one pixel past the width and height it is given,
    // hence the extra -1 in height: on the same 20x20 button the outline runs over columns 1 to 18
    // and rows 0 to 19. The painter's brush is used as it comes, so a caller that leaves one set
    // gets the outline filled with it.
    painter->drawRect(option->rect.adjusted(1, 0, -2, -1));
    painter->setPen(saved);
}

bool CommonStylePrivate::drawToolCustomizeButton(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (option == nullptr)
        return true;
    drawHighlightButton(option, painter, widget);
    const QIcon icon = q->proxy()->standardIcon(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu),
                                                option, widget);
    // Mode and state are fixed to Normal and Off, so the glyph itself does not react to the mouse
    // or to being disabled; the highlight beneath it does.
    icon.paint(painter, option->rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    return true;
}

// Draws just the sign, without a face or highlight: a horizontal stroke, plus a vertical one for
// the increment button. The option's direction is used here as a flag for which button it is, not
// for mirroring.
bool CommonStylePrivate::drawRibbonSliderButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    if (option == nullptr)
        return true;
    const QColor text = option->palette.color(QPalette::ButtonText);
    const bool hot = (option->state & QStyle::State_Enabled) && (option->state & QStyle::State_MouseOver);
    // An unscaled side of 7 is odd and so has a true middle pixel: the sign reaches 3 pixels to
    // either side of the centre and its strokes cross halfway.
    const int side = dpiScaled(7, widget);
    QRect sign(0, 0, side, side);
    const QPoint centre = option->rect.center();
    sign.moveCenter(centre);
    const QPen saved = painter->pen();
    // darker(120) divides the colour's HSV value by 1.2, so a text colour of value 180 is drawn at
    // 150 under the mouse. A disabled button keeps the plain colour because hot requires
    // State_Enabled.
    painter->setPen(hot ? text.darker(120) : text);
    painter->drawLine(sign.left(), centre.y(), sign.right(), centre.y());
    // The ribbon marks its decrement button right-to-left: a minus.
    if (option->direction != Qt::RightToLeft)
        painter->drawLine(centre.x(), sign.top(), centre.x(), sign.bottom());
    painter->setPen(saved);
    return true;
}

// Paints the face behind a ribbon button in one of three ways: a button with the Menu feature
// lights its two parts separately, a flat one paints a face only when it is hovered, checked or
// pressed, and the rest are handed to the style's ordinary push button panel. Label and arrow are
// left to drawRibbonButton.
bool CommonStylePrivate::drawRibbonPanelButton(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (button == nullptr)
        return true;
    const QPalette &palette = option->palette;
    const QStyle::State state = option->state;
    const bool enabled = state & QStyle::State_Enabled;
    const bool on = state & QStyle::State_On;
    const bool sunken = state & QStyle::State_Sunken;
    // The enabled state is part of hot but not of buttonHot, menuHot or menuPressed, so the code
    // that uses those three has to test enabled itself.
    const bool hot = (state & QStyle::State_MouseOver) && enabled;
    const bool buttonHot = (state & QStyle::State_MouseOver) && (button->activeSubControls & QStyle::SC_ToolButton);
    const bool menuHot = (state & QStyle::State_MouseOver) && (button->activeSubControls & QStyle::SC_ToolButtonMenu);
    const bool menuPressed = sunken && (button->activeSubControls & QStyle::SC_ToolButtonMenu);
    // The first flag asks for the pressed tone instead of the hover tone, the second for the
    // border's shade instead of the fill's.
    auto highlight = [&](bool pressed, bool border) { return buttonHighlightColor(palette, pressed, border, widget); };
    auto drawFilled = [&](const QRect &rect, const QColor &fill, const QColor &border) {
        const BrushGuard brush(painter, fill);
        const PenGuard pen(painter, border, 1.0);
        orv_drawRect(painter, rect);
    };

    if (button->features & QStyleOptionToolButton::Menu) {
        // A split button: its two parts light up apart.
        const QStyle *style = q->proxy();
        const auto ribbonButton = QStyle::ComplexControl(CommonStyle::CC_RibbonButton);
        // The outline round the whole button goes first, so the parts filled below lie over it. It
        // shows that both parts belong together even while one of them is lit.
        if (hot) {
            const PenGuard pen(painter, highlight(sunken, true), 1.0);
            orv_drawRect(painter, option->rect);
        }
        // The action part also lights without the mouse when the button is checked, and then in
        // the pressed tone.
        if ((buttonHot || on) && enabled && (on || menuPressed || sunken || hot)) {
            const bool pressed = on || menuPressed || sunken;
            drawFilled(style->subControlRect(ribbonButton, button, QStyle::SC_ToolButton, widget),
                       highlight(pressed, false), highlight(pressed, true));
        }
        // A checked button lights its menu part as well, but there the tone follows sunken alone:
        // checked and at rest, the action part has the pressed tone and the menu part the hover
        // tone.
        if (enabled && (menuHot || menuPressed || on)) {
            // While the menu part is held down the fill takes the whole button, covering an action
            // part painted just above. This is why the menu part has to come second.
            if (menuPressed)
                drawFilled(option->rect, highlight(true, false), highlight(true, true));
            else
                drawFilled(style->subControlRect(ribbonButton, button, QStyle::SC_ToolButtonMenu, widget),
                           highlight(sunken, false), highlight(sunken, true));
        }
        return true;
    }

    // A button placed directly in a status bar counts as flat even without auto-raise. The test
    // looks at the immediate parent, so a button inside a container in the status bar does not
    // qualify through it.
    const bool flat = (state & QStyle::State_AutoRaise)
        || (widget != nullptr && qobject_cast<const QStatusBar *>(widget->parentWidget()) != nullptr);
    if (flat) {
        // A disabled flat button has no face at all; what lies behind it shows through.
        if (!enabled)
            return true;
        // A checked button has the pressed tone at rest but falls through to the hover tone once
        // the mouse is over it, so hovering stays visible on it. Being sunken wins over both.
        if (menuPressed || (on && !hot) || sunken)
            drawFilled(option->rect, highlight(true, false), highlight(true, true));
        else if (hot)
            drawFilled(option->rect, highlight(false, false), highlight(false, true));
        return true;
    }

    // PE_PanelButtonCommand takes a QStyleOptionButton, not a tool button's option. State and
    // rectangle are carried over; the tool button's features, icon and text do not reach the
    // panel.
    QStyleOptionButton command;
    command.state = state;
    command.rect = option->rect;
    q->proxy()->drawPrimitive(QStyle::PE_PanelButtonCommand, &command, painter, widget);
    return true;
}

// Builds the button from back to front: the panel primitive, the label, then the menu arrow. The
// steps depend on this order, since the panel may fill the whole rectangle. Panel and arrow go
// through the proxy, so a proxy style can replace them.
bool CommonStylePrivate::drawRibbonButton(const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (button == nullptr)
        return true;
    const QStyle *style = q->proxy();
    style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonPanelButton), option, painter, widget);

    const bool menu = hasMenuIndicator(*button);
    int lineHeight = 0;
    // canWordWrap is also given the address of lineHeight, which the arrow's position below is
    // worked out from, so this call has to come before that.
    const bool wraps = canWordWrap(option->rect, option->fontMetrics, button->text, &lineHeight);
    const bool underIcon = button->toolButtonStyle == Qt::ToolButtonTextUnderIcon;

    // The option is const and shared with the arrow code below, so the changed state and text go
    // into a copy.
    QStyleOptionToolButton label = *button;
    label.state = toolButtonLabelState(*button);
    // Room for the arrow after the last line of a wrapped caption.
    if (wraps && menu && underIcon)
        label.text += QStringLiteral("  ");
    drawRibbonButtonLabel(&label, painter, widget);

    if (!menu)
        return true;
    const QRect m = style->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), option,
                                          QStyle::SC_ToolButtonMenu, widget);
    // The arrow is drawn smaller than the strip reserved for it: with an indicator metric of 12
    // and no scaling its side is 8.
    const int d = style->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget) - dpiScaled(4, widget);
    QPoint topLeft;
    // Beside an icon the arrow is centred in the menu rectangle, one pixel to the left: for a
    // rectangle at x 40, 14 wide, and an arrow of 8, x is 40 + 3 - 1 = 42. Under an icon it is
    // centred in the caption's second line: with a line height of 14 its top lies 14 + 3 = 17
    // below the menu rectangle's top. A wrapped caption has text on that line, so the arrow moves
    // to its right end.
    if (!underIcon)
        topLeft = QPoint(m.left() + (m.width() - d) / 2 - 1, m.y() + (m.height() - d) / 2);
    else if (wraps)
        topLeft = QPoint(m.right() - d - 1, m.top() + lineHeight + (lineHeight - d) / 2);
    else
        topLeft = QPoint((m.width() - d) / 2, m.top() + lineHeight + (lineHeight - d) / 2);
    QStyleOption arrow(0);
    arrow.palette = option->palette;
    arrow.state = label.state;
    // The state starts from the label's, which toolButtonLabelState worked out; the sunken bit is
    // taken again from the button itself, so the arrow is told of a press in either case.
    if (option->state & QStyle::State_Sunken)
        arrow.state |= QStyle::State_Sunken;
    arrow.rect = QRect(topLeft, QSize(d, d));
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    return true;
}

// Draws icon and text in the arrangement the tool button style asks for and leaves the menu arrow
// to drawRibbonButton, keeping its space free. The painter is saved once at the top, so an exit
// added after that point needs its own restore().
bool CommonStylePrivate::drawRibbonButtonLabel(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (button == nullptr)
        return true;
    const QStyle *style = q->proxy();
    const QStyle::State state = option->state;
    const bool enabled = state & QStyle::State_Enabled;
    painter->save();
    painter->setFont(button->font);

    QString text = button->text;
    QPalette palette = option->palette;
    QPalette::ColorRole role = QPalette::ButtonText;
    // Buttons on the tab row keep the ButtonText role and change the palette behind it; elsewhere
    // the palette stays and a hovered or pressed button switches to the Text role instead.
    if (onRibbonTabBar(widget)) {
        if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, widget) != 0)
            text = text.toUpper();
        if (isOrvaneStyle()) {
            static const QString tabBar = QStringLiteral("RibbonTabBar");
            static const QString ribbonButton = QStringLiteral("RibbonButton");
            // Active stands in for the inactive group as well. setBrush() without a group then
            // writes the colour to all groups of the local palette, so the text looks the same in
            // a window that has lost focus.
            const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
            // At rest the button stands on the row itself: a text colour the
            // ribbon set on it for the row wins over the theme's, which is
            // meant for a lit face.
            const bool lit = state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
            // Without a widget there is no palette to ask, so the theme's colour is taken, as it
            // is for a lit button.
            if (lit || widget == nullptr || !widget->palette().isBrushSet(group, QPalette::ButtonText))
                palette.setBrush(QPalette::ButtonText,
                                 brushSubControl(tabBar, ribbonButton, group, QPalette::ButtonText).color());
            palette.setBrush(QPalette::HighlightedText,
                             brushSubControl(tabBar, ribbonButton, QPalette::Active, QPalette::HighlightedText)
                                 .color());
        }
    } else if (enabled && (state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
        role = QPalette::Text;
    }

    const int mnemonic = mnemonicFlags(style, option, widget);
    const bool menu = hasMenuIndicator(*button);
    const bool arrow = button->features & QStyleOptionToolButton::Arrow;
    const QRect &r = option->rect;
    const int indicator = style->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget);

    // Text takes the whole button when there is no icon or arrow to show, or when the style is
    // text only, which drops an existing icon. The menu strip is cut from the end edge: a button
    // 100 wide with an indicator of 12 keeps columns 0 to 87, or 12 to 99 right to left.
    if ((!arrow && button->icon.isNull() && !text.isEmpty()) || button->toolButtonStyle == Qt::ToolButtonTextOnly) {
        const QRect textRect = menu ? QStyle::visualRect(option->direction, r, r.adjusted(0, 0, -indicator, 0)) : r;
        style->drawItemText(painter, textRect, Qt::AlignCenter | mnemonic, palette, enabled, text, role);
        painter->restore();
        return true;
    }

    // Fetched even for a button without a menu, because its height also serves as the height of
    // the caption band below the icon.
    const QRect m = style->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), button,
                                          QStyle::SC_ToolButtonMenu, widget);
    QRect iconArea = r;
    if (button->toolButtonStyle != Qt::ToolButtonIconOnly) {
        QRect textRect;
        int flags = mnemonic;
        if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            // Icon and caption split the height here: with r covering rows 0 to 65 and a menu
            // height of 26, the icon's area ends at row 39 and the caption starts there.
            iconArea.setBottom(r.bottom() - m.height());
            textRect = r;
            textRect.setTop(r.bottom() - m.height());
            textRect = QStyle::visualRect(option->direction, r, textRect).adjusted(1, 0, -1, 0);
            flags |= Qt::AlignHCenter | Qt::AlignTop;
            // Wrapping is switched on by a dynamic property of the widget. A widget without it
            // yields an invalid variant, which reads as false, and the caption stays unwrapped.
            if (widget != nullptr && widget->property("wordWrap").toBool())
                flags |= Qt::TextWordWrap;
        } else {
            // The icon's column is at least as wide as the button is high. For a 100x22 button
            // with a 16-pixel icon it covers columns 0 to 21; with a menu and an indicator of 12
            // the text gets 22 to 87. The width is held at zero or more when the button is too
            // narrow for any text.
            iconArea = QRect(r.x(), r.y(), qMax(button->iconSize.width(), r.height()), r.height());
            // The arrow's strip at the end is not the text's.
            const int end = menu ? r.right() - indicator : r.right();
            textRect = QRect(iconArea.right() + 1, r.y(), qMax(0, end - iconArea.right()), r.height());
            iconArea = QStyle::visualRect(option->direction, r, iconArea);
            textRect = QStyle::visualRect(option->direction, r, textRect);
            // The painter may not share the option's direction; start at the icon.
            flags |= QStyle::visualAlignment(option->direction, Qt::AlignLeft | Qt::AlignVCenter) | Qt::AlignAbsolute;
        }
        if (!arrow)
            painter->setPen(palette.color(role));
        drawRibbonButtonIcon(style, *button, iconArea, painter, widget);
        style->drawItemText(painter, textRect, flags, palette, enabled, text, role);
    } else {
        if (!arrow) {
            // An icon of exactly the large width keeps clear of the band at the bottom; one of
            // another size gives up the strip at the end edge, and that just when there is a menu.
            // An arrow button skips this and uses the whole rectangle.
            if (button->iconSize.width() == style->pixelMetric(QStyle::PM_LargeIconSize, option, widget))
                iconArea.setBottom(iconArea.bottom() - m.height());
            else if (menu)
                iconArea = QStyle::visualRect(option->direction, r, iconArea.adjusted(0, 0, -indicator, 0));
            painter->setPen(palette.color(role));
        }
        drawRibbonButtonIcon(style, *button, iconArea, painter, widget);
    }
    painter->restore();
    return true;
}


// --- Galleries ---

bool CommonStylePrivate::drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    // The wrong kind of option gives false here, whereas most of the button methods above answer
    // true to it.
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (frame == nullptr)
        return false;
    const QPalette &palette = option->palette;
    const QWidget *parent = widget != nullptr ? widget->parentWidget() : nullptr;
    // A gallery inside a menu takes its ground from the menu's palette, not the option's, and
    // returns before the border, so it blends into the menu without a frame.
    if (const auto *menu = qobject_cast<const QMenu *>(parent)) {
        painter->fillRect(option->rect, darkBackgroundLight(menu->palette()).lighter(150));
        return true;
    }
    // The darkening amount falls from 0.03 to 0.01 under the mouse, so hovering brings the ground
    // closer to the plain base colour. A frame that is not flat gets no fill here.
    if (frame->features & QStyleOptionFrame::Flat) {
        const bool hot = (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled);
        painter->fillRect(option->rect, QColor::fromRgb(StyleHelper::colorMakeDarker(
                                            palette.color(QPalette::Base).rgb(), hot ? 0.01 : 0.03)));
    }
    // The line width decides whether there is a border, not how thick it is.
    if (frame->lineWidth > 0) {
        const QPen saved = painter->pen();
        painter->setPen(palette.color(QPalette::Midlight).darker(105));
        orv_drawRect(painter, option->rect);
        painter->setPen(saved);
    }
    return true;
}

// Which of the gallery's buttons this is comes from dynamic properties on the widget, tested in a
// fixed order, so the first one set wins. A widget with none of them, or no widget, gives false
// before anything is painted.
bool CommonStylePrivate::drawRibbonGalleryButton(const QStyleOptionComplex *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (widget == nullptr || qstyleoption_cast<const QStyleOptionToolButton *>(option) == nullptr)
        return false;
    CommonStyle::StandardPixmapEx id;
    if (widget->property("PopupButtonGallery").toBool())
        id = CommonStyle::SP_RibbonButtonPopupMenu;
    else if (widget->property("ScrollUpButtonGallery").toBool())
        id = CommonStyle::SP_RibbonShadedArrowUp;
    else if (widget->property("ScrollDownButtonGallery").toBool())
        id = CommonStyle::SP_RibbonShadedArrowDown;
    else
        return false;
    const QIcon icon = q->proxy()->standardIcon(QStyle::StandardPixmap(id), option, widget);

    const QPalette &palette = option->palette;
    // Ground, border, highlight and glyph go from back to front. The highlight comes after the
    // border and paints over part of it, which lets the lit edge replace the resting one.
    painter->fillRect(option->rect, palette.color(QPalette::Base));
    const QPen saved = painter->pen();
    painter->setPen(palette.color(QPalette::Midlight).darker(105));
    orv_drawRect(painter, option->rect);
    drawHighlightButton(option, painter, widget);
    painter->setPen(palette.color(QPalette::Text));
    // The margin counts both sides: without scaling it is 4, so a button of 15x20 gets a square
    // glyph area with a side of 11.
    const int margin = 2 * dpiScaled(2, widget);
    const int side = qMin(option->rect.width(), option->rect.height()) - margin;
    const QRect square = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), option->rect);
    if (!icon.isNull()) {
        icon.paint(painter, square, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    } else {
        // A style without the glyph images (the design styles) still shows
        // which way the button scrolls: the style's own arrow, and a bar
        // above it on the button that opens the menu.
        QStyleOption arrow = *option;
        // The copied option keeps the button's state and palette, so the arrow still follows them;
        // just its rectangle changes.
        arrow.rect = square;
        if (id == CommonStyle::SP_RibbonButtonPopupMenu) {
            // With a side of 16 the bar is 2 high and 8 wide and starts 4 in from the left and
            // top, and the arrow's area begins 4 + 2 = 6 down. Below a side of 8 the division
            // gives 0, so the bar is held at one pixel.
            const int bar = qMax(1, side / 8);
            painter->fillRect(QRect(square.left() + side / 4, square.top() + side / 4, side / 2, bar),
                              palette.color(QPalette::Text));
            arrow.rect = square.adjusted(0, side / 4 + bar, 0, 0);
        }
        // The popup button and the scroll-down button share the down arrow; the bar above tells
        // them apart.
        q->proxy()->drawPrimitive(id == CommonStyle::SP_RibbonShadedArrowUp ? QStyle::PE_IndicatorArrowUp
                                                                            : QStyle::PE_IndicatorArrowDown,
                                  &arrow, painter, widget);
    }
    painter->setPen(saved);
    return true;
}

bool CommonStylePrivate::drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    // Sorts the two kinds of entry: a real item goes to drawGalleryItem, while a separator is
    // drawn here as a caption.
    const auto *item = optionAs<RibbonGalleryItemStyleOption>(option);
    if (item == nullptr)
        return true;
    if (!item->separator) {
        drawGalleryItem(item, painter, widget);
        return true;
    }
    // A caption row between groups of items.
    const QRect &r = option->rect;
    const QPalette &palette = option->palette;
    painter->fillRect(r, palette.color(QPalette::Base));
    // The line sits one row above the last: in a row 20 high it is at y 18, with base colour
    // beneath it.
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1), palette.color(QPalette::Midlight).darker(105));
    const QFont savedFont = painter->font();
    QFont bold = savedFont;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    QPalette captionPalette = palette;
    // The caption's shade of the window colour reads on the row's ground in
    // dark themes too.
    captionPalette.setColor(QPalette::WindowText, legibleShadeOn(textGalleryItem(palette), { palette.color(QPalette::Base) }));
    // Indented from the start edge, the right one right to left.
    const QRect caption = QStyle::visualRect(option->direction, r, r.adjusted(10, 0, 0, 0));
    // The text is drawn as enabled whatever the option's state. The role has to be WindowText,
    // since that is the entry replaced in captionPalette.
    q->proxy()->drawItemText(painter, caption,
                             Qt::AlignVCenter | Qt::TextSingleLine | QStyle::visualAlignment(option->direction, Qt::AlignLeft),
                             captionPalette, true, item->text, QPalette::WindowText);
    painter->setFont(savedFont);
    return true;
}

// Paints the highlight first and the icon over it. An item at rest or disabled gets no ground of
// its own, so the gallery's shows through.
void CommonStylePrivate::drawGalleryItem(const RibbonGalleryItemStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (option == nullptr)
        return;
    const QStyle::State state = option->state;
    if ((state & QStyle::State_Enabled)
        && (state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On))) {
        // The tone depends on sunken alone, so a chosen item that is not pressed looks the same as
        // a hovered one.
        const bool sunken = state & QStyle::State_Sunken;
        painter->fillRect(option->rect, buttonHighlightColor(option->palette, sunken, false, widget));
        const QPen saved = painter->pen();
        painter->setPen(buttonHighlightColor(option->palette, sunken, true, widget));
        orv_drawRect(painter, option->rect);
        painter->setPen(saved);
    }
    // The option's margins shrink the icon's area but not the highlight, which keeps the full
    // rectangle.
    option->icon.paint(painter, option->rect.marginsRemoved(option->margins), Qt::AlignCenter, QIcon::Normal,
                       QIcon::Off);
}
