// The ribbon's system button and menu (items with descriptions, recent
// files, page popups), the backstage view's frame, buttons and commands, and
// the size grip of the suite's popup windows.
#include "backstagebuttonstyleoption.h"
#include "commonstyle_p.h"
#include "commonstyleprivate_ribbon_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "ribbonsystembuttonstyleoption.h"
#include "ribbonsystemmenustyleoption.h"
#include "ribbonsystempageoption.h"
#include "styleoptionmenuscrollitem.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

using namespace RibbonPaint;

namespace {

// The marker travels inside an item's text. drawRibbonSysMenuItem looks for it to draw the divider
// of a split entry and strips it before the text is shown. The function-local static is built on
// the first call and handed out by reference, so later calls create no new string.
const QString &splitActionMarker()
{
    static const QString marker = QStringLiteral("SplitActionPopup_");
    return marker;
}

// The two-tone separator line of the system and backstage menus.
void drawMenuSeparator(QPainter *painter, const QPalette &palette, int x1, int x2, int y)
{
    // y names the lower, light line; the darker one lies directly above it. A caller that centres
    // the separator therefore passes the middle row itself.
    drawLine(painter, palette.color(QPalette::Midlight).darker(105), QPoint(x1, y - 1), QPoint(x2, y - 1));
    drawLine(painter, palette.color(QPalette::Light), QPoint(x1, y), QPoint(x2, y));
}

// A bold caption band's bottom line.
void drawCaptionLine(QPainter *painter, const QPalette &palette, const QRect &caption)
{
    // The line leaves one row of the band free below it: for a caption covering rows 0 to 19 it is
    // at row 18.
    painter->fillRect(QRect(caption.left(), caption.bottom() - 1, caption.width(), 1),
                      palette.color(QPalette::Midlight).darker(105));
}

// Works on a copy, so family and size stay and the caller's font is not changed.
QFont boldFont(const QFont &font)
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    return bold;
}

} // namespace

// --- System button and menu ---

bool CommonStylePrivate::drawRibbonSystemButton(const QStyleOptionComplex *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *button = optionAs<RibbonSystemButtonStyleOption>(option);
    if (button == nullptr)
        return false;
    const QStyle::State state = option->state;
    // Pressed needs the menu sub-control to be active as well as the sunken state, so a press
    // elsewhere does not count.
    const bool pressed = (button->activeSubControls & QStyle::SC_ToolButtonMenu) && (state & QStyle::State_Sunken);
    const bool hovered = state & QStyle::State_MouseOver;
    const bool enabled = state & QStyle::State_Enabled;
    // isBrushSet() is true when the button colour was set explicitly on this palette. An inherited
    // default does not count, and the built-in blue is used instead.
    QColor color = option->palette.isBrushSet(QPalette::Active, QPalette::Button)
        ? option->palette.color(QPalette::Button)
        : QColor(25, 121, 202);
    // The pressed shade appears only while the mouse is over the button. A factor below 100 makes
    // lighter() darken: the built-in blue has an HSV value of 202, which becomes about 142 when
    // pressed and about 252 when hovered.
    if (hovered)
        color = pressed ? color.lighter(70) : color.lighter(125);
    painter->fillRect(option->rect, color);

    const QStyle *style = q->proxy();
    // Every style but icon-only shows the text alone, centred, and returns without looking at the
    // icon. The colour role comes from the widget when there is one, so a role set on the widget
    // is respected.
    if (button->toolButtonStyle != Qt::ToolButtonIconOnly) {
        const QPalette::ColorRole role = widget != nullptr ? widget->foregroundRole() : QPalette::ButtonText;
        style->drawItemText(painter, option->rect,
                            Qt::AlignCenter | Qt::TextSingleLine | mnemonicFlags(style, option, widget),
                            option->palette, enabled, button->text, role);
        return true;
    }
    // The icon's On state is used for hovering, not for being checked, so an icon can supply its
    // own picture for the hovered button.
    const QPixmap pixmap = preparePixmap(button->icon, button->iconSize, enabled ? QIcon::Normal : QIcon::Disabled,
                                         hovered ? QIcon::On : QIcon::Off, widget);
    if (!pixmap.isNull()) {
        const QSize size = pixmap.deviceIndependentSize().toSize();
        const QRect &r = option->rect;
        // Centred by hand, with a spare pixel treated differently on each axis: a 32x32 picture in
        // a 40x40 button at the origin gets x = 7 / 2 = 3 but y = 8 / 2 = 4.
        painter->drawPixmap(QRect(QPoint((r.left() + r.right() - size.width()) / 2,
                                         (r.top() + r.bottom() - size.height() + 1) / 2),
                                  size),
                            pixmap);
    }
    return true;
}

bool CommonStylePrivate::drawRibbonSystemMenu(const QStyleOption *option, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_UNUSED(widget);
    // Paints the menu's empty frame: the ground and outline, the lines above and below the
    // content, then the ground of the action list. Items and recent files have drawing methods of
    // their own.
    const auto *menu = optionAs<RibbonSystemMenuStyleOption>(option);
    if (menu == nullptr)
        return true;
    const QPalette &palette = option->palette;
    const QPen saved = painter->pen();
    painter->fillRect(option->rect, palette.color(QPalette::Base));
    painter->setPen(palette.color(QPalette::Mid));
    orv_drawRect(painter, option->rect);
    // From here r is the content area inside the frame margins. The two lines use its full width,
    // so they have to be drawn before r is narrowed to the list.
    QRect r = option->rect.marginsRemoved(menu->frameMargins);
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // The action list on the left.
    r.setWidth(menu->listWidth);
    // The list's ground stops one row short at the top and bottom, so it does not paint over the
    // two lines just drawn.
    painter->fillRect(r.adjusted(0, 1, 0, -1), darkBackgroundLight(palette));
    // With a side panel a two-tone line divides the halves: the dark column is the last of the
    // list and the light one is the first beyond it.
    if (menu->hasSidePanel) {
        painter->setPen(palette.color(QPalette::Midlight).darker(105));
        painter->drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1);
        painter->setPen(palette.color(QPalette::Light));
        painter->drawLine(r.right() + 1, r.top() + 1, r.right() + 1, r.bottom() - 1);
    }
    painter->setPen(saved);
    return true;
}

bool CommonStylePrivate::drawRibbonSysFramePagePopup(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_UNUSED(widget);
    // Fills the popup's ground and draws its caption band; the entries below come from
    // drawRibbonSysMenuItem, which has a layout for this popup's widget class.
    const auto *page = optionAs<RibbonSystemPageOption>(option);
    if (page == nullptr)
        return false;
    const QPalette &palette = option->palette;
    painter->fillRect(option->rect, darkBackgroundLight(palette));

    const QFont savedFont = painter->font();
    const QFont bold = boldFont(savedFont);
    painter->setFont(bold);
    QRect caption = page->captionRect;
    // setLeft() moves one edge, so the indent also takes 7 off the width. A caption 200 wide
    // leaves 193, and the text is shortened to fit 189.
    caption.setLeft(caption.left() + 7);
    QPalette captionPalette = palette;
    captionPalette.setColor(QPalette::WindowText, palette.color(QPalette::Dark).darker(150));
    // Measured with the bold font it will be drawn in; the metrics of the regular font would let a
    // long caption run past its end.
    const QString text = QFontMetrics(bold).elidedText(page->caption, Qt::ElideRight, caption.width() - 4);
    q->proxy()->drawItemText(painter, caption, Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic,
                             captionPalette, option->state & QStyle::State_Enabled, text, QPalette::WindowText);
    painter->setFont(savedFont);
    // The line takes the page's full caption rectangle, not the indented copy, so it runs from
    // edge to edge.
    drawCaptionLine(painter, palette, page->captionRect);
    return true;
}

bool CommonStylePrivate::drawRibbonSysFramePagePopupList(const QStyleOption *option, QPainter *painter,
                                                         const QWidget *widget) const
{
    // The caption is the list widget's window title; without a widget
    // there is nothing to show.
    if (option == nullptr || widget == nullptr)
        return true;
    // The caption's place and indent are asked of the style, unlike in
    // drawRibbonSysFramePagePopup, where the option brings the rectangle and the indent is fixed.
    const QStyle *style = q->proxy();
    const QPalette &palette = option->palette;
    const QFont savedFont = painter->font();
    painter->setFont(boldFont(savedFont));
    const QRect caption =
        style->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonGroupCaption), option, widget);
    const int indent =
        style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonPopupCaptionIndent), option, widget);
    QPalette captionPalette = palette;
    captionPalette.setColor(QPalette::WindowText, palette.color(QPalette::Dark).darker(150));
    // Drawn as enabled in any state and not shortened, with WindowText replaced by a darkened Dark
    // in the local palette.
    style->drawItemText(painter, caption.adjusted(indent, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                        captionPalette, true, widget->windowTitle(), QPalette::WindowText);
    painter->setFont(savedFont);
    // Uses the caption rectangle without the indent, so the line spans the whole band.
    drawCaptionLine(painter, palette, caption);
    return true;
}

bool CommonStylePrivate::drawRibbonSysMenuItem(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    // Draws one entry of the system menu, a page popup or another menu using this option: first
    // the highlight, then either a separator or the icon, the text in one of two layouts and the
    // submenu arrow. The widget's class decides between the wide icon column and the ordinary one.
    const auto *item = optionAs<StyleOptionMenuScrollItem>(option);
    if (item == nullptr)
        return true;
    const QStyle *style = q->proxy();
    const QRect &r = option->rect;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool selected = option->state & QStyle::State_Selected;
    // The checked flag counts only for an item that can be checked; a stale flag on an ordinary
    // item is ignored.
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    const bool pagePopup = widgetInherits(widget, "RibbonPageSystemPopup");
    const bool systemList = pagePopup || widgetInherits(widget, "RibbonSystemMenu");
    // In a page popup the description is joined on after a line break, and the same break is what
    // later selects the layout with a title and a description.
    QString text = item->text;
    if (pagePopup)
        text += QLatin1Char('\n') + item->description;
    const int tab = item->reservedShortcutWidth;

    QPalette palette = option->palette;
    // The text colour is settled once, in ButtonText, for each colour group: HighlightedText on a
    // selected entry, WindowText otherwise. The label code below reads ButtonText, so it need not
    // ask about the selection again.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled, QPalette::Inactive })
        palette.setColor(group, QPalette::ButtonText,
                         palette.color(group, selected ? QPalette::HighlightedText : QPalette::WindowText));
    // This first d serves the separator below. In the system lists d and column are both worked
    // out again once the separator has been dealt with; in other menus column stays as it is here,
    // at least 16 wide.
    int d = style->pixelMetric(systemList ? QStyle::PM_ToolBarIconSize : QStyle::PM_SmallIconSize, option, widget);
    int column = systemList ? d : qMax(16, item->maxIconWidth);

    // Balanced by the restore() in the separator branch and the one at the end; another early
    // return in between would need its own.
    painter->save();
    if (selected) {
        // The fill has the hover tone while the outline takes the pressed tone's border, so the
        // selected row stands out by its edge.
        painter->fillRect(r, buttonHighlightColor(palette, false, false, widget));
        painter->setPen(buttonHighlightColor(palette, true, true, widget));
        orv_drawRect(painter, r);
        if (text.contains(splitActionMarker())) {
            // The divider before the part that opens the action's popup.
            const QRectF outline = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
            const int x = int(outline.left() + (r.x() + r.width() - (r.height() - 4) / 2 - 8));
            painter->drawLine(QPointF(x, outline.top()), QPointF(x, outline.bottom()));
        }
    }

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // The line starts after the icon column: with d at 16 it begins 18 in from the row's left
        // edge. In an OfficePopupMenu it begins 2 in, under the icons as well.
        const int x = r.x() + (widgetInherits(widget, "OfficePopupMenu") ? 0 : d) + 2;
        drawMenuSeparator(painter, palette, x, r.x() + r.width() - 4, r.y() + r.height() / 2);
        painter->restore();
        return true;
    }

    if (systemList) {
        const int large = style->pixelMetric(QStyle::PM_LargeIconSize, option, widget);
        // The row's height picks the column: with a large metric of 32 and a small one of 16, a
        // row 44 high gets 32 + 6 = 38, and a row 24 high gets 16 + 6 = 22.
        d = r.height() < large ? style->pixelMetric(QStyle::PM_SmallIconSize, option, widget) : large;
        column = d + 6;
    }
    if (!item->icon.isNull()) {
        const int iconSide = style->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        // The column is mirrored to the right edge for right-to-left menus, and the icon is then
        // centred in it.
        const QRect columnRect = QStyle::visualRect(option->direction, r, QRect(r.x(), r.y(), column, r.height()));
        // Disabled is tested first, so a selected but disabled entry keeps its disabled icon.
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : selected ? QIcon::Active : QIcon::Normal;
        if (!systemList)
            painter->setPen(palette.color(QPalette::Text));
        const QPixmap pixmap =
            preparePixmap(item->icon, QSize(iconSide, iconSide), mode, checked ? QIcon::On : QIcon::Off, widget);
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, columnRect), pixmap);
    }

    const QColor textColor = palette.color(enabled ? palette.currentColorGroup() : QPalette::Disabled,
                                           QPalette::ButtonText);
    // Text starts 5 past the icon column. With a row 200 wide at x 0, a column of 38 and 40
    // reserved for shortcuts, it starts at 43 and is 200 - 38 - 40 - 19 = 103 wide, which leaves
    // the 40 and another 14 to its right.
    const int x = r.x() + column + 5;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip
        | mnemonicFlags(style, option, widget);
    // Empty parts are dropped, so an entry with an empty description ("Print" and a line break)
    // yields one part and uses the plain layout. Of the parts found, the first two are drawn.
    const QStringList parts = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QFont font = item->font;
    // Draws a label and the shortcut after its tab character.
    auto drawLabel = [&](const QString &label, const QRect &textRect, const QFont &labelFont, const QColor &color,
                         bool etched) {
        QString shown = label;
        // The marker has to go before the tab is looked up, as the index is used on the cleaned
        // text. "Open", a tab and "Ctrl+O" then become the label "Open" and the shortcut "Ctrl+O";
        // without a tab the shortcut stays empty.
        shown.remove(splitActionMarker());
        const int tabIndex = shown.indexOf(QLatin1Char('\t'));
        const QString shortcut = tabIndex >= 0 ? shown.mid(tabIndex + 1) : QString();
        if (tabIndex >= 0)
            shown.truncate(tabIndex);
        // The shortcut begins where the label's rectangle ends and may use the space up to the
        // row's right edge.
        const QRect shortcutRect(textRect.topRight(), QPoint(r.right(), textRect.bottom()));
        // Paints label and shortcut at an offset, so the etched shadow and the real text share one
        // path. The shortcut uses the item's own font even when the label is bold.
        auto paint = [&](const QPoint &offset, const QColor &color) {
            painter->setPen(color);
            if (!shortcut.isEmpty()) {
                painter->setFont(font);
                painter->drawText(shortcutRect.translated(offset), flags, shortcut);
            }
            painter->setFont(labelFont);
            painter->drawText(textRect.translated(offset), flags, shown);
        };
        // The light copy, one pixel down and to the right, has to come first so that the real text
        // lies over it.
        if (etched)
            paint(QPoint(1, 1), palette.color(QPalette::Light));
        paint(QPoint(0, 0), color);
    };

    if (parts.size() <= 1) {
        const QRect textRect = QStyle::visualRect(
            option->direction, r, QRect(x, r.y() + 8, r.width() - column - tab - 19, r.height() - 16));
        // Etching is kept for disabled entries that are not selected, and only if the style asks
        // for it; a light shadow would blur on the highlight.
        const bool etched =
            !enabled && !selected && style->styleHint(QStyle::SH_EtchDisabledText, option, widget) != 0;
        // The menu's default item is set in bold, the usual sign for the action a double click
        // would trigger.
        const QFont labelFont = item->menuItemType == QStyleOptionMenuItem::DefaultItem ? boldFont(font) : font;
        // The text may be empty, and first() must not be called on an empty list.
        drawLabel(parts.isEmpty() ? QString() : parts.first(), textRect, labelFont, textColor, etched);
    } else {
        // A title in bold with its description wrapped below it.
        const int fh = option->fontMetrics.height();
        // The title gets a single line of height fh, 10 below the row's top, and the same width as
        // a plain label, so shortcuts line up in both layouts.
        const QRect titleRect =
            QStyle::visualRect(option->direction, r, QRect(x, r.y() + 10, r.width() - column - tab - 19, fh));
        const QColor pen = palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        drawLabel(parts.at(0), titleRect, boldFont(font), pen, false);
        const int wrapFlags = flags | Qt::TextWordWrap;
        const int width = r.width() - column - 6;
        // Measures the wrapped text. The flags centre it vertically in the rectangle given, so the
        // result may start well below the title; setTop() then pulls the upper edge back to one
        // line height below the row's top while the bottom edge stays as measured.
        QRect description = option->fontMetrics.boundingRect(QRect(x, r.y() + fh, width, r.height()), wrapFlags,
                                                             parts.at(1));
        description = QStyle::visualRect(option->direction, r, description);
        description.setTop(r.y() + fh);
        description.setWidth(width);
        painter->setFont(font);
        painter->setPen(pen);
        painter->drawText(description, wrapFlags, parts.at(1));
    }

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // A third of the row's inner height: for a row 44 high and 200 wide at the origin the
        // arrow is 13x13, at x 200 - 13 - 8 = 179 and y 22 - 6 = 16.
        const int t = (r.height() - 4) / 3;
        QStyleOptionMenuItem arrow = *item;
        // The arrow is told only whether the entry is enabled, so selection and hovering do not
        // change how the primitive draws it.
        arrow.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        arrow.rect = QStyle::visualRect(option->direction, r,
                                        QRect(r.x() + r.width() - t - 8, r.y() + r.height() / 2 - (r.height() - 4) / 6,
                                              t, t));
        // visualRect() mirrors the arrow's place but not its shape, so the primitive has to be
        // chosen by direction too.
        style->drawPrimitive(option->direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                                  : QStyle::PE_IndicatorArrowRight,
                             &arrow, painter, widget);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawRibbonSysRecentFileItem(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    // A plain one-line entry, without the icon column and shortcut handling of
    // drawRibbonSysMenuItem: highlight first, then the text over it.
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr)
        return true;
    const bool selected = option->state & QStyle::State_Selected;
    const QRect &r = option->rect;
    if (selected) {
        painter->fillRect(r, buttonHighlightColor(option->palette, false, false, widget));
        const QPen saved = painter->pen();
        painter->setPen(buttonHighlightColor(option->palette, false, true, widget));
        orv_drawRect(painter, r);
        painter->setPen(saved);
    }
    const QRect textRect = r.translated(7, 0);
    // Long names lose their end, not their start, and the missing part is marked with an ellipsis.
    const QString text = option->fontMetrics.elidedText(item->text, Qt::ElideRight, textRect.width() - 4);
    // The entry is drawn as enabled in any state. The role follows the highlight, since text
    // chosen for the menu's ground may not read on the lit row.
    q->proxy()->drawItemText(painter, textRect,
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                             option->palette, true, text, selected ? QPalette::HighlightedText : QPalette::WindowText);
    return true;
}

// --- Backstage view ---

bool CommonStylePrivate::drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    Q_UNUSED(widget);
    // Null and any option with a version below 101 are turned away with false before anything is
    // painted.
    if (option == nullptr || option->version < 101)
        return false;
    painter->fillRect(option->rect, option->palette.color(QPalette::Base));
    return true;
}

// The ground that drawRibbonBackstageMenuItem measures its text colour against. It has to match
// the fill in drawRibbonBackstageFrame, which is also Base; if one changes alone, the text is
// adjusted for a colour that is not there.
QColor CommonStylePrivate::ribbonBackstageMenuColor(const QPalette &palette) const
{
    return palette.color(QPalette::Base);
}

bool CommonStylePrivate::drawRibbonBackstageMenuItem(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr)
        return true;
    // Separators return early; other entries get highlight, icon and text in that order. Positions
    // are worked out left to right and passed through visual, so a new element needs the same
    // treatment to land correctly right to left.
    const QStyle *style = q->proxy();
    const QRect &r = option->rect;
    const QPalette &palette = option->palette;
    const bool focused = option->state & QStyle::State_HasFocus;
    const bool enabled = option->state & QStyle::State_Enabled;
    // Laid out from the start edge: right to left, mirrored in the entry.
    const auto visual = [option, &r](const QRect &logical) {
        return QStyle::visualRect(option->direction, r, logical);
    };
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // Starts 2 past the width of a tool bar icon and ends 4 before the row's end. The
        // rectangle exists to be mirrored; its left and right edges are all that is used.
        const QRect line = visual(QRect(QPoint(r.x() + style->pixelMetric(QStyle::PM_ToolBarIconSize, option, widget) + 2,
                                               r.y()),
                                        QPoint(r.x() + r.width() - 4, r.bottom())));
        drawMenuSeparator(painter, palette, line.left(), line.right(), r.y() + r.height() / 2);
        return true;
    }
    // A selected entry gets the hover tone and one with focus the pressed tone. A disabled entry
    // is not lit by either.
    if (enabled && (option->state & (QStyle::State_Selected | QStyle::State_HasFocus))) {
        painter->fillRect(visual(r.adjusted(1, 0, -2, 0)), buttonHighlightColor(palette, focused, false, widget));
        const QPen saved = painter->pen();
        painter->setPen(buttonHighlightColor(palette, focused, true, widget));
        // One row shorter than the fill, because the pen adds a pixel at the bottom.
        painter->drawRect(visual(r.adjusted(1, 0, -2, -1)));
        painter->setPen(saved);
    }
    const int subMenuIndent = item->menuItemType == QStyleOptionMenuItem::SubMenu ? 6 : 0;
    const int large = style->pixelMetric(QStyle::PM_LargeIconSize, option, widget);
    // The large icon is used when the entry's shorter side has room for it: with a large metric of
    // 32, an entry 200x40 gets 32, while one of 200x24 gets the small size.
    const int b = qMin(r.width(), r.height()) < large ? style->pixelMetric(QStyle::PM_SmallIconSize, option, widget)
                                                      : large;
    // Without an icon the text starts 15 in, or 21 for a submenu entry. A 32-pixel icon moves it
    // by 32 + 7, to 54 or 60.
    int textLeft = r.x() + 15 + subMenuIndent;
    if (!item->icon.isNull()) {
        const QPixmap pixmap =
            preparePixmap(item->icon, QSize(b, b), enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off, widget);
        // Given a target rectangle, drawPixmap() scales to it, so a picture that comes out smaller
        // or larger than b still fills the square.
        painter->drawPixmap(visual(QRect(r.x() + 15 + subMenuIndent, (r.top() + r.bottom() - b) / 2, b, b)), pixmap);
        textLeft += b + 7;
    }
    // Aligned to the start edge, the right one right to left.
    const QRect textRect = visual(QRect(textLeft, r.y(), r.right() - textLeft + 1, qMax(r.height(), b)));
    // An ampersand with a space after it marks a real mnemonic; any other
    // ampersand is hidden.
    const int ampersand = item->text.indexOf(QLatin1Char('&'));
    // The space may be anywhere after the first ampersand: "&Save As" counts as having a mnemonic,
    // "&Save" does not.
    const bool mnemonic = ampersand >= 0 && item->text.indexOf(QLatin1Char(' '), ampersand + 1) >= 0;
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | (mnemonic ? Qt::TextShowMnemonic : Qt::TextHideMnemonic)
        | QStyle::visualAlignment(option->direction, Qt::AlignLeft);
    // The command reads on the menu's ground, whatever text colour the
    // theme gives the menu.
    QPalette legible = palette;
    // A disabled entry keeps the palette's own colour, as raising its contrast would make it look
    // available.
    if (enabled) {
        const bool highlighted = option->state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // This must be the colour actually painted behind the text, so the condition and the
        // arguments repeat those of the highlight above.
        const QColor ground = highlighted ? buttonHighlightColor(palette, focused, false, widget)
                                          : ribbonBackstageMenuColor(palette);
        legible.setColor(QPalette::WindowText, legibleTextColor(palette.color(QPalette::WindowText), ground, {}));
    }
    style->drawItemText(painter, textRect, flags, legible, enabled, item->text, QPalette::WindowText);
    return true;
}

bool CommonStylePrivate::drawRibbonBackstagePanelButton(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    // Chooses one fill and one border from the state, then paints them. The caption and icon
    // belong to drawRibbonBackstageButton and its label.
    const auto *button = optionAs<BackstageButtonStyleOption>(option);
    if (button == nullptr)
        return false;
    const QPalette &palette = option->palette;
    const QStyle::State state = option->state;
    const bool sunken = state & QStyle::State_Sunken;
    const bool hovered = state & QStyle::State_MouseOver;
    const bool menuPressed = (button->activeSubControls & QStyle::SC_ToolButtonMenu) && sunken;
    auto highlight = [&](bool pressed, bool border) { return buttonHighlightColor(palette, pressed, border, widget); };
    QColor fill;
    QColor border;
    // The order of these cases decides between overlapping states: disabled beats everything, then
    // a held menu part, then checked without the mouse, then pressed, then hovered. Here fill
    // stays an invalid colour, which the check after the chain reads as no fill, so a disabled
    // button has just a border.
    if (!(state & QStyle::State_Enabled)) {
        border = palette.color(QPalette::Light);
    } else if (menuPressed) {
        fill = highlight(true, false);
        border = highlight(true, true);
    } else if ((state & QStyle::State_On) && !hovered) {
        // Passing sunken as the border flag means that a checked button deepens to the border's
        // shade while it is held. Once hovered, a checked button skips this case and looks like an
        // unchecked one.
        fill = highlight(true, sunken);
        border = highlight(true, true);
    } else if (sunken) {
        fill = highlight(true, true);
        border = highlight(true, true);
    } else if (hovered) {
        fill = highlight(false, false);
        border = highlight(false, true);
    } else {
        fill = palette.color(QPalette::Button);
        border = palette.color(QPalette::Midlight).darker(105).darker(110);
    }
    // The last row is left out, and the last column too, where the border of a normal button runs.
    // A flat button leaves out two columns: of 100, it fills 98 and a normal one 99.
    if (fill.isValid())
        painter->fillRect(option->rect.adjusted(0, 0, button->flat ? -2 : -1, -1), fill);
    // A tab-style button has no border.
    if (!button->flat) {
        const QPen saved = painter->pen();
        painter->setPen(border);
        orv_drawRect(painter, option->rect);
        painter->setPen(saved);
    }
    return true;
}

bool CommonStylePrivate::drawRibbonBackstageButton(const QStyleOptionComplex *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    // Draws panel, icon label, rich-text caption and menu arrow in that order. The label control
    // leaves the caption of the text-only and text-under-icon styles to this method, because it
    // comes from a document and not from the option's plain text.
    const auto *button = optionAs<BackstageButtonStyleOption>(option);
    if (button == nullptr)
        return false;
    const QStyle *style = q->proxy();
    // Kept beyond the panel: the menu arrow at the end reuses this copy, with its state and
    // palette, and replaces the rectangle.
    BackstageButtonStyleOption face = *button;
    style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstagePanelButton), &face, painter,
                         widget);
    BackstageButtonStyleOption label = *button;
    label.state = toolButtonLabelState(*button);
    style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageButtonLabel), &label, painter, widget);

    QTextDocument *document = button->document;
    const Qt::ToolButtonStyle buttonStyle = button->toolButtonStyle;
    // The remaining styles are complete at this point: text beside an icon has been drawn by the
    // label, and an icon-only button has no caption.
    if (document == nullptr
        || (buttonStyle != Qt::ToolButtonTextOnly && buttonStyle != Qt::ToolButtonTextUnderIcon))
        return true;

    // The caption is the option's rich-text document.
    const int fh = option->fontMetrics.height();
    const int side = dpiScaled(2, widget);
    QRect area = option->rect.adjusted(side, 0, -side, 0);
    // Moves the caption below the icon. With a font height of 16 the extra gap is (8 + 2) / 2 = 5,
    // so a 32-pixel icon moves the top by 37; the label uses the same formula for the space above
    // the icon.
    if (!button->icon.isNull())
        area.setTop(area.top() + button->iconSize.height() + (fh / 2 + 2) / 2);
    QPalette palette = option->palette;
    // A document layout draws uncoloured text in the palette's Text colour, so the button's text
    // colour has to be copied there for each group.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled, QPalette::Inactive })
        palette.setColor(group, QPalette::Text, palette.color(group, QPalette::ButtonText));
    // The width must be set before size() is read, since the line breaks, and with them the
    // height, depend on it. This lays out the document the option points to, not a copy.
    document->setTextWidth(area.width());
    const QSize captionSize = document->size().toSize();
    const QRect caption(area.left(), area.top() + (area.height() - captionSize.height()) / 2, area.width(),
                        captionSize.height());
    painter->save();
    // The layout draws from the document's own origin, so the painter is moved instead of passing
    // a position. The clip, in the moved coordinates, keeps the text within the measured size.
    painter->translate(caption.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), captionSize));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    document->documentLayout()->draw(painter, context);
    painter->restore();

    if (!(button->features & QStyleOptionToolButton::HasMenu))
        return true;
    // The arrow is placed from the first paragraph alone, so a caption with several paragraphs
    // does not count its later lines. The line count is valid because size() above forced the
    // layout.
    const QTextLayout *layout = document->firstBlock().layout();
    if (layout == nullptr || layout->lineCount() == 0)
        return true;
    // The arrow follows the caption's last line.
    const int lines = layout->lineCount();
    const int minimumWidth = qRound(layout->minimumWidth());
    // Narrows the box to the text: for a button 80 wide and a minimum width of 50 it moves 15 to
    // the right. With two lines and a font height of 14 the top then drops by 14, to the last
    // line.
    QRect box = caption.translated((option->rect.width() - minimumWidth) / 2, 0);
    box.setTop(box.top() + (lines - 1) * fh);
    box.setWidth(minimumWidth);
    // Smaller than the metric, as in drawRibbonButton: an indicator of 12 gives an arrow of 7.
    const int g = style->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget) - 5;
    QPoint topLeft;
    // Under a single line the arrow goes below the caption, centred. With more lines it follows
    // the last one, about the width of an "x" past the box and centred on what is left of its
    // height.
    if (lines == 1)
        topLeft = QPoint(box.center().x() - g / 2, box.top() + captionSize.height());
    else
        topLeft = QPoint(option->fontMetrics.horizontalAdvance(QLatin1Char('x')) + box.right() - g / 2,
                         box.top() + (box.height() - g) / 2);
    face.rect = QRect(topLeft, QSize(g, g));
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &face, painter, widget);
    return true;
}

bool CommonStylePrivate::drawRibbonBackstageButtonLabel(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    // Draws the icon in the place its style calls for, and the text just for the style with text
    // beside the icon.
    const auto *button = optionAs<BackstageButtonStyleOption>(option);
    if (button == nullptr)
        return false;
    const bool arrow = button->features & QStyleOptionToolButton::Arrow;
    // Text alone is the caption document, drawn by the complete button.
    if ((!arrow && button->icon.isNull() && !button->text.isEmpty())
        || button->toolButtonStyle == Qt::ToolButtonTextOnly)
        return true;
    const QStyle *style = q->proxy();
    const QRect &r = option->rect;
    QSize iconSize = button->iconSize;
    // When the button's shorter side is less than the icon's width, the style's small size is used
    // instead of cutting the icon off.
    if (qMin(r.width(), r.height()) < iconSize.width()) {
        const int small = style->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        iconSize = QSize(small, small);
    }
    // An arrow button gets a null pixmap on purpose; the cases below check for that and skip the
    // image.
    const QPixmap pixmap = arrow ? QPixmap()
                                 : preparePixmap(button->icon, r.size().boundedTo(iconSize), iconMode(option->state),
                                                 iconState(option->state), widget);
    const int fh = option->fontMetrics.height();
    switch (button->toolButtonStyle) {
    case Qt::ToolButtonTextUnderIcon: {
        QRect pixmapRect = r;
        // A font height of 16 gives a gap of 5 above the icon, which drawRibbonBackstageButton
        // adds to the icon's height when it places the caption.
        pixmapRect.moveTop((fh / 2 + 2) / 2);
        if (!pixmap.isNull())
            style->drawItemPixmap(painter, QStyle::visualRect(option->direction, r, pixmapRect),
                                  Qt::AlignHCenter | Qt::AlignTop, pixmap);
        break;
    }
    case Qt::ToolButtonTextBesideIcon: {
        // The icon starts 4 in and the text 4 after the icon's last column: a 16-pixel icon covers
        // columns 4 to 19 and the text starts at 23. Both rectangles are mirrored separately.
        const QRect box(4, r.y() + (r.height() - iconSize.height()) / 2, iconSize.width(), iconSize.height());
        if (!pixmap.isNull())
            style->drawItemPixmap(painter, QStyle::visualRect(option->direction, r, box), Qt::AlignCenter, pixmap);
        const QSize textSize = option->fontMetrics.size(Qt::TextSingleLine, button->text);
        const QRect textRect(box.right() + 4, r.y() + (r.height() - textSize.height()) / 2, textSize.width(),
                             textSize.height());
        const QFont savedFont = painter->font();
        // Set and put back by hand, as this method does not save the painter.
        painter->setFont(button->font);
        style->drawItemText(painter, QStyle::visualRect(option->direction, r, textRect),
                            Qt::AlignLeft | Qt::AlignVCenter | mnemonicFlags(style, option, widget), option->palette,
                            true, button->text, QPalette::ButtonText);
        painter->setFont(savedFont);
        break;
    }
    case Qt::ToolButtonIconOnly: {
        QRect area = r;
        // The same two signs of a menu as for the ribbon's own buttons; the icon is centred in
        // what the indicator's strip leaves.
        if ((button->subControls & QStyle::SC_ToolButtonMenu) || (button->features & QStyleOptionToolButton::HasMenu))
            area.setRight(area.right() - style->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget));
        if (!pixmap.isNull())
            style->drawItemPixmap(painter, area, Qt::AlignCenter, pixmap);
        break;
    }
    // Other styles, such as following the system's setting, draw nothing here.
    default:
        break;
    }
    return true;
}

// --- Popup size grip ---

bool CommonStylePrivate::drawOfficePopupSizeGrip(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (qstyleoption_cast<const QStyleOptionSizeGrip *>(option) == nullptr)
        return true;
    const QRect &r = option->rect;
    // The ground is filled even where there are no dots, so what was there before does not show
    // through.
    painter->fillRect(r, option->palette.color(QPalette::Button));
    const QColor dot = option->palette.color(QPalette::Midlight);
    // Six dots in a triangle in the bottom-right corner.
    for (int i = 0; i < 3; ++i) {
        // The bottom row has three dots, the next two and the top one. Each is 2x2 on a 4-pixel
        // step, so the gaps are 2 wide, and the first dot also keeps 2 pixels from the right and
        // bottom edges.
        for (int j = 0; j <= 2 - i; ++j)
            painter->fillRect(QRect(r.right() - 4 * j - 3, r.bottom() - 4 * i - 3, 2, 2), dot);
    }
    return true;
}
