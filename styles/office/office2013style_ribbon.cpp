// Office 2013: the ribbon's bar area, groups, galleries, tabs, contextual
// headers, application button, backstage, zoom slider buttons and key tips.
#include "office2013style_p.h"

#include "officedrawing_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "ribbonbackstagestyleoption.h"
#include "ribboncontextualtaboption.h"
#include "ribbongalleryitemstyleoption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "ribbonstyleoption.h"
#include "stylehelper.h"
#include "textstyleoption.h"

#include <QtGui/QImage>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>

using namespace OfficeDrawing;

namespace {

// Returns the header record only if the option exists and has at least the given version. The null
// test must stay first because the version is read through the pointer. Both callers ask for 201,
// so an option of version 200 yields null even if its type would fit.
const RibbonOptionHeaderStyleOption *ribbonHeader(const QStyleOption *option, int minimumVersion)
{
    if (option == nullptr || option->version < minimumVersion)
        return nullptr;
    return recordAs<RibbonOptionHeaderStyleOption>(option);
}

} // namespace

bool Office2013StylePrivate::drawRibbonBarArea(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *ribbon = recordAs<RibbonStyleOption>(option);
    if (ribbon == nullptr)
        return false;
    // Works on a copy because the option is const and belongs to the caller; the white set below
    // must not leak into later drawing.
    RibbonStyleOption copy = *ribbon;
    if (copy.backstageVisible) {
        // Whitens the background for active and inactive windows while the backstage is open. The
        // Disabled group keeps its own window colour.
        copy.palette.setColor(QPalette::Active, QPalette::Window, Qt::white);
        copy.palette.setColor(QPalette::Inactive, QPalette::Window, Qt::white);
    }
    // Names CommonStylePrivate outright, so the call skips virtual dispatch and cannot come back
    // here. The copy lives only until this method returns.
    return CommonStylePrivate::drawRibbonBarArea(&copy, painter, widget);
}

bool Office2013StylePrivate::drawRibbonFrameGroup(const QStyleOption *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    // Ends the divider six pixels above the group's bottom. For a rect at 0,0 of 100 by 90, right
    // is 99 and bottom 89, so the line runs at x = 98 from y = 83 up to 0.
    const QRect r = option->rect.adjusted(0, 0, 0, -6);
    const QPen saved = painter->pen();
    painter->setPen(option->palette.color(QPalette::Midlight));
    painter->drawLine(r.right() - 1, r.bottom(), r.right() - 1, r.top());
    painter->setPen(saved);
    return true;
}

bool Office2013StylePrivate::drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (frame == nullptr)
        return false;
    if (widget != nullptr) {
        // A gallery directly inside a menu takes the menu's own Base colour, not one from the
        // option, and returns before any hover shade or border is drawn.
        if (const auto *menu = qobject_cast<const QMenu *>(widget->parentWidget())) {
            painter->fillRect(frame->rect, menu->palette().color(QPalette::Base));
            return true;
        }
    }
    // Only a Flat frame is filled; otherwise whatever lies behind the gallery stays visible inside
    // the border.
    if (frame->features & QStyleOptionFrame::Flat) {
        QColor color = frame->palette.color(QPalette::Window);
        // Hover brightens only an enabled gallery. The factor 110 scales the HSV value by 1.1, so
        // 200 becomes 220, while pure black stays black.
        if ((frame->state & QStyle::State_MouseOver) && (frame->state & QStyle::State_Enabled))
            color = color.lighter(110);
        painter->fillRect(frame->rect, color);
    }
    // The line width acts only as a switch: any positive value gives the same border, and zero
    // gives none. The test does not depend on Flat, so a frame can have a fill, a border, both or
    // neither.
    if (frame->lineWidth > 0) {
        const QPen saved = painter->pen();
        painter->setPen(frame->palette.color(QPalette::Midlight));
        orv_drawRect(painter, frame->rect);
        painter->setPen(saved);
    }
    return true;
}

bool Office2013StylePrivate::drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    const auto *item = recordAs<RibbonGalleryItemStyleOption>(option);
    // Reports the item as handled even though nothing is drawn, so a false return never comes from
    // this method.
    if (item == nullptr)
        return true;
    if (item->separator)
        drawGallerySeparator(q->proxy(), item, painter, textGalleryItem(item->palette));
    else
        drawGalleryItem(item, painter, widget);
    return true;
}

bool Office2013StylePrivate::drawRibbonTab(const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    const RibbonOptionHeaderStyleOption *tab = ribbonHeader(option, 201);
    if (tab == nullptr)
        return true;
    QRectF rf(tab->rect);
    const int ov = q->proxy()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabPageOverlap), option, widget);
    const bool selected = tab->state & QStyle::State_Selected;
    if (!selected)
        rf.adjust(0, 0, 0, -ov);
    if (selected)
        drawSelectedRibbonTab(tab, rf, painter, 1);
    // Draws a divider down the right edge of tabs in the Small state, selected or not. It follows
    // the selected tab's shape so that the shape does not paint over it.
    if (tab->state & QStyle::State_Small) {
        const QPen saved = painter->pen();
        painter->setPen(tab->palette.color(QPalette::Midlight));
        painter->drawLine(tab->rect.topRight(), tab->rect.bottomRight());
        painter->setPen(saved);
    }
    // Tints an unselected context tab. A selected one is left out because its own shape has
    // already been drawn.
    if (!selected && tab->contextColor.isValid()) {
        const QColor configured =
            colorSubControl(QStringLiteral("RibbonTitleBarWidget"), QStringLiteral("ContextTab"), QPalette::Active,
                            QPalette::Window);
        // Spans the whole context group, not just this tab, so unless the painter is clipped it
        // covers what was drawn there earlier. If the first tab covers x 100 to 159 and the last
        // 220 to 279, the fill runs from 100 to 279, less one pixel row at the bottom.
        const QRect group = tab->firstContextTabRect.united(tab->lastContextTabRect).adjusted(0, 0, 0, -1);
        painter->fillRect(group, configured.isValid() ? configured : pale(tab->contextColor, 0.97));
    }
    return true;
}

bool Office2013StylePrivate::drawRibbonTabShapeLabel(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const RibbonOptionHeaderStyleOption *tab = ribbonHeader(option, 201);
    // Returns false for an unreadable record, where drawRibbonTab returns true for the same one.
    if (tab == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    int flags = tab->textAlignment | Qt::TextShowMnemonic;
    // Hiding mnemonics suppresses the underline only; the ampersand is still taken out of the text
    // and not shown as a character.
    if (proxy->styleHint(QStyle::SH_UnderlineShortcut, option, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    const bool selected = tab->state & QStyle::State_Selected;
    QColor color = tab->palette.color(QPalette::WindowText);
    // Order decides here. For a selected tab the accent setting wins over the context colour, and
    // the context colour over the general hook. An unselected tab uses the hook only under the
    // mouse, even if it belongs to a context, and otherwise keeps the palette's WindowText.
    if (selected) {
        if (m_activeTabAccented)
            color = tab->palette.color(QPalette::Window);
        else
            color = tab->contextColor.isValid() ? darker(tab->contextColor, 0.4) : ribbonTabTextColor(option);
    } else if (tab->state & QStyle::State_MouseOver) {
        color = ribbonTabTextColor(option);
    }
    QPalette palette = tab->palette;
    // Without a colour group, setColor changes all groups, so a disabled tab gets the chosen
    // colour too.
    palette.setColor(QPalette::WindowText, color);
    proxy->drawItemText(painter, tab->rect, flags, palette, tab->state & QStyle::State_Enabled, tab->text,
                        QPalette::WindowText);
    return true;
}

bool Office2013StylePrivate::drawRibbonContextualTab(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const RibbonContextualTabOption *>(option);
    // A record of another type goes to the common drawing instead of being dropped.
    if (header == nullptr)
        return CommonStylePrivate::drawRibbonContextualTab(option, painter, widget);
    const QColor c = header->color;
    const QColor configured = colorSubControl(QStringLiteral("RibbonTitleBarWidget"), QStringLiteral("ContextTab"),
                                              QPalette::Active, QPalette::Window);
    const QRect &r = header->rect;
    // A configured colour takes precedence; an invalid one means none is set, and a very pale tint
    // of the context's colour is used.
    const QColor fill = configured.isValid() ? configured : pale(c, 0.97);
    painter->fillRect(r, fill);
    const QFont savedFont = painter->font();
    const QPen savedPen = painter->pen();
    // Must come before the elision below, because painter->fontMetrics() measures with the font
    // currently set on the painter.
    painter->setFont(header->font);
    // A strip in the full context colour, five pixels high whatever the header's height. It has to
    // follow the tint, which would otherwise hide it.
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 5), c);
    QString caption = header->text;
    // Converts to capitals before the text is elided, since capitals are usually wider and a
    // caption shortened first could overflow the header.
    if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, widget) != 0)
        caption = caption.toUpper();
    // A darker shade of the context's colour, darker still where it does not
    // read on the tint.
    painter->setPen(legibleShadeOn(darker(c, 0.3), { fill }, 4.5));
    painter->drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(caption, Qt::ElideRight, r.width()));
    painter->setPen(savedPen);
    painter->setFont(savedFont);
    return true;
}

bool Office2013StylePrivate::drawRibbonSystemButton(const QStyleOptionComplex *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    // Qt's own tool button option carries a version far below 100, so a plain one ends here with
    // nothing painted, yet reported as handled.
    if (button == nullptr || button->version <= 100)
        return true;
    // Only the colour hook and the caption are read, both in the Qt record.
    const QStyle *proxy = q->proxy();
    const QColor fill = systemButtonColor(option, widget);
    painter->fillRect(button->rect, fill);
    // An icon-only button gets just its fill; no icon is painted in this method.
    if (button->toolButtonStyle != Qt::ToolButtonIconOnly) {
        QString caption = button->text;
        if (proxy->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, widget) != 0)
            caption = caption.toUpper();
        QPalette palette = button->palette;
        // Chooses the text colour from the fill actually used, not from the palette, so the
        // caption stays readable when systemButtonColor changes.
        palette.setColor(QPalette::ButtonText, isDarkColor(fill) ? Qt::white : Qt::black);
        int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
        if (proxy->styleHint(QStyle::SH_UnderlineShortcut, option, widget) == 0)
            flags |= Qt::TextHideMnemonic;
        // Passes true for enabled whatever the state, so a disabled button's caption is not drawn
        // in a disabled style.
        proxy->drawItemText(painter, button->rect, flags, palette, true, caption, QPalette::ButtonText);
    }
    return true;
}

bool Office2013StylePrivate::drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    if (option == nullptr || option->version < 101)
        return false;
    // The menu panel's width; a plain record of the same version has none.
    const auto *backstage = recordAs<RibbonBackstageStyleOption>(option);
    // The index field holds the panel's width. The -1 for other records fails the test for a
    // positive width below, so no panel is drawn.
    const int menuWidth = backstage != nullptr ? backstage->index : -1;
    const int h = q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs), option, widget);
    const QRect &r = option->rect;
    painter->fillRect(r, option->palette.brush(QPalette::Window));
    const QColor frame = backstageFrameColor(option->palette);
    // Runs only when the hint is zero, and fades from the frame colour into the window colour. The
    // plain window brush beneath is the whole background in the other case.
    if (h == 0)
        StyleHelper::drawGradientFill(*painter, r, frame, option->palette.color(QPalette::Window), false);
    // Painted last so that the panel lies over the gradient. With a width of 130 and a zero hint
    // it covers columns 0 to 129 and starts at y = 2, leaving two rows of gradient visible; with a
    // nonzero hint it starts at 0. The 1 is subtracted because QRect includes both corner points.
    if (menuWidth > 0)
        painter->fillRect(QRect(QPoint(0, h == 0 ? 2 : 0), QPoint(menuWidth - 1, r.bottom())), frame);
    return true;
}

bool Office2013StylePrivate::drawRibbonBackstageCloseButton(const QStyleOption *option, QPainter *painter,
                                                            const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (button == nullptr)
        return false;
    // Without an icon or a usable size there is nothing to paint, and this counts as handled. The
    // check also keeps an empty image from being created below.
    if (button->icon.isNull() || button->iconSize.isEmpty())
        return true;
    QImage mask(button->iconSize, QImage::Format_ARGB32_Premultiplied);
    mask.fill(m_accentColor);
    QImage image = button->icon
                       .pixmap(button->iconSize,
                               (button->state & QStyle::State_Enabled) ? QIcon::Active : QIcon::Disabled, QIcon::On)
                       .toImage();
    // On hover the mask's brightness, not its hue, becomes the icon's opacity, so a darker accent
    // gives a fainter icon. The mask is scaled first because setAlphaChannel needs equal sizes and
    // an icon may return a pixmap smaller or larger than requested.
    if (button->state & QStyle::State_MouseOver)
        image.setAlphaChannel(mask.scaled(image.size()));
    // Places the icon at the painter's origin without reading the option's rect, so the painter's
    // coordinates should start at the button.
    painter->drawImage(QPoint(0, 0), image);
    return true;
}

bool Office2013StylePrivate::drawRibbonSliderButton(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    if (option == nullptr)
        return false;
    // The square for the sign scales with the screen's DPI. At a size of 7 it spans 0 to 6 with
    // its centre at 3, so the arms are three pixels long on each side.
    const int s = dpiScaled(7, widget);
    QRect square(0, 0, s, s);
    square.moveCenter(option->rect.center());
    QColor color = option->palette.color(QPalette::ButtonText);
    // Darkens only when enabled and hovered; the factor 120 divides the HSV value by 1.2, so 240
    // becomes 200.
    if ((option->state & QStyle::State_Enabled) && (option->state & QStyle::State_MouseOver))
        color = color.darker(120);
    const QPen saved = painter->pen();
    painter->setPen(color);
    const QPoint c = square.center();
    painter->drawLine(square.left(), c.y(), square.right(), c.y());
    // The direction field selects the sign here, not a text layout. Left-to-right adds the
    // vertical stroke and gives a plus; right-to-left leaves the horizontal stroke alone as a
    // minus.
    if (option->direction != Qt::RightToLeft)
        painter->drawLine(c.x(), square.top(), c.x(), square.bottom());
    painter->setPen(saved);
    return true;
}

bool Office2013StylePrivate::drawRibbonKeyTip(const QStyleOption *option, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *tip = qstyleoption_cast<const TextStyleOption *>(option);
    // Returns true for a foreign record, so the missing key tip is not reported to the caller.
    if (tip == nullptr)
        return true;
    StyleHelper::drawGradientFill(*painter, tip->rect, tip->palette.color(QPalette::Light),
                                  tip->palette.color(QPalette::Midlight), true);
    // Drawn after the gradient, which would cover it, and in the ToolTipText role, so its colour
    // is set separately from ordinary window text.
    q->proxy()->drawItemText(painter, tip->rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextWordWrap,
                             tip->palette, tip->state & QStyle::State_Enabled, tip->text, QPalette::ToolTipText);
    return true;
}
