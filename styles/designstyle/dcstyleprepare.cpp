// Preparing a resolved request from the style option, fitting its component
// to the option's rectangle, and painting it.
#include "dcstyle_p.h"

#include "docktitlebarstyleoption.h"
#include "gridheaderstyleoption.h"
#include "paintinghelpers_p.h"
#include "ribboncontextualtaboption.h"
#include "ribbongroupstyleoption.h"
#include "styleoptionwindowframe.h"
#include "styleoptionwindowtitlebar.h"
#include "textstyleoption.h"
#include "toggleswitchstyleoption.h"

#include "styleprimitives.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/private/qwidget_p.h>

#include <cmath>

using namespace dc;

namespace {

typedef QStyle S;

// A null object, or one without the property, gives false, because an unset property reads as an
// invalid QVariant. Animation therefore stays on unless an object opts out.
bool noAnimation(const QObject *object)
{
    return object != nullptr && object->property("_orv_no_animation").toBool();
}

// Position and size are both divided, so a rectangle at (15, 0) of 30 x 15 pixels becomes, with a
// factor of 1.5, one at (10, 0) of 20 x 10 units.
QRectF unitsRect(const QRectF &rect, double k)
{
    return QRectF(rect.topLeft() / k, rect.size() / k);
}

} // namespace

// Works in a fixed order: the request is applied to its component, the rectangle to fill is
// chosen, the content is filled from the option, and fitComponent lays the component out. A null
// content means a measure: the state is not applied and no text or icon is gathered. The transform
// is returned and not stored in the request, so the caller puts it into request.transform before
// paintRequest reads it.
QTransform DCStylePrivate::prepareRequest(DCStyleDrawRequest &request, const QStyleOption *option,
                                          const QWidget *widget, DCStylePaintContent *content) const
{
    if (request.component == nullptr)
        return QTransform();
    // Either the widget or the option's style object can switch animation off; the latter covers
    // options that come without a widget. This has to come before the request is applied, which is
    // where the flag is used.
    if (noAnimation(widget) || (option != nullptr && noAnimation(option->styleObject)))
        request.animated = false;
    DCStyleDesign::applyDrawRequest(request, content != nullptr);

    // Option rectangles are in pixels and components are laid out in design units; dividing by
    // this factor takes one to the other. All that reaches fitComponent as a rectangle is already
    // in units.
    const double k = unitFactor(widget);
    QRectF rect = option != nullptr ? QRectF(option->rect) : QRectF();
    QRectF contentRect;
    // A version above 100 marks the library's own extended option. The static_cast relies on that
    // check, since a plain Qt frame option has the same type but none of the extra fields.
    if (option != nullptr && option->type == QStyleOption::SO_Frame && option->version > 100) {
        const auto *frame = static_cast<const StyleOptionWindowFrame *>(option);
        rect = frame->windowRect;
        QRectF area = rect;
        area.setTop(frame->frameMargins.top());
        contentRect = unitsRect(area, k);
    } else if (option != nullptr && option->type == QStyleOption::SO_TitleBar && option->version > 100) {
        const auto *title = static_cast<const StyleOptionWindowTitleBar *>(option);
        rect = QRectF(QPointF(0, 0), title->windowSize);
        // The component fills the whole window while text and icon belong to the title rectangle,
        // so the two are kept apart: rect drives the fit, contentRect ends up in content->rect.
        contentRect = unitsRect(title->titleRect, k);
    } else if (option != nullptr && option->type == QStyleOption::SO_TitleBar && widget != nullptr) {
        // A plain Qt title bar is fitted to the whole widget, and the option's rectangle only
        // bounds the content.
        contentRect = unitsRect(QRectF(option->rect), k);
        rect = QRectF(widget->rect());
    }

    if (content != nullptr && option != nullptr) {
        // The icon follows the state of the request, not option->state, so it agrees with the
        // state the component is drawn in. The first match wins: disabled beats selected, and
        // selected beats active, so an enabled, selected and active item takes the Selected icon.
        const QStyle::State state = request.state;
        content->iconMode = !(state & S::State_Enabled) ? QIcon::Disabled
            : (state & S::State_Selected)                ? QIcon::Selected
            : (state & S::State_Active)                  ? QIcon::Active
                                                         : QIcon::Normal;
        content->iconState = (state & S::State_On) ? QIcon::On : QIcon::Off;
        content->palette = option->palette;
        content->widget = const_cast<QWidget *>(widget);
        const QLatin1String textPart("[:text]");
        const QLatin1String iconPart("[:icon]");
        auto both = [&] {
            content->textPart = textPart;
            content->iconPart = iconPart;
        };
        // Where Qt's own styles read an ampersand as a mnemonic mark: the
        // captions of buttons, tabs, menus, tool boxes, dock widgets and
        // group boxes. Data (items, headers, a combo box's text) never.
        auto markMnemonic = [&] {
            // The flag only says that ampersands are marks. When the style hint turns underlining
            // off, HideMnemonic is added as well, so the ampersand still disappears from the text
            // instead of being drawn.
            content->flags |= DCStylePaintContent::Mnemonic;
            if (q->proxy()->styleHint(S::SH_UnderlineShortcut, option, widget) == 0)
                content->flags |= DCStylePaintContent::HideMnemonic;
        };
        // The first matching branch wins. qstyleoption_cast accepts an option of the right type
        // whose version is at least that of the class, so an extended option also enters the
        // branch of its Qt base; branches that need the extra fields test the version themselves.
        if (option->type == TextStyleOption::Type) {
            content->textPart = textPart;
            content->text = static_cast<const TextStyleOption *>(option)->text;
        } else if (option->type == RibbonGroupStyleOption::Type) {
            const auto *group = static_cast<const RibbonGroupStyleOption *>(option);
            both();
            content->text = group->text;
            content->icon = group->icon;
            content->iconSize = group->iconSize;
            content->flags |= DCStylePaintContent::WordWrap;
            markMnemonic();
        } else if (option->type == RibbonContextualTabOption::Type) {
            const auto *tab = static_cast<const RibbonContextualTabOption *>(option);
            content->textPart = textPart;
            content->text = tab->text;
            content->font = tab->font;
            content->fontChosen = true;
            // The context's colour travels in the Highlight role of the content's own palette
            // copy; the option's palette is untouched.
            content->palette.setBrush(QPalette::All, QPalette::Highlight, QBrush(tab->color));
            // The caption stands on the context's colour: its text is shaded
            // until it reads there.
            for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
                // Only the active and inactive groups are shaded; disabled text keeps the colour
                // the option gave it.
                for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text }) {
                    content->palette.setColor(group, role,
                                              legibleShadeOn(content->palette.color(group, role), { tab->color }, 4.5));
                }
            }
        } else if (option->type == GridHeaderStyleOption::Type) {
            const auto *header = static_cast<const GridHeaderStyleOption *>(option);
            both();
            content->text = header->text;
            content->font = header->font;
            content->fontChosen = true;
            content->icon = header->icon;
            content->document = header->document;
            content->elideMode = Qt::TextElideMode(header->textElideMode);
            // An invalid or fully transparent overlay colour counts as none given, and BrightText
            // then keeps the palette's own brush.
            if (header->overlayColor.isValid() && header->overlayColor != QColor(Qt::transparent))
                content->palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(header->overlayColor));
        } else if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            both();
            content->text = button->text;
            content->icon = button->icon;
            content->iconSize = button->iconSize;
            markMnemonic();
            // The button option has no field for a command link's second line, so it is read from
            // the widget. Extended button options skip this, and so does any button whose widget
            // is not a QCommandLinkButton.
            if (button->version <= 100) {
                if (const auto *link = qobject_cast<const QCommandLinkButton *>(widget)) {
                    content->descriptionPart = QLatin1String("[:description]");
                    content->description = link->description();
                }
            }
        } else if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            both();
            content->text = tab->text;
            content->icon = tab->icon;
            markMnemonic();
        } else if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            both();
            content->text = item->text;
            content->icon = item->icon;
            // The icon column is square and as wide as the widest icon in the menu, which keeps
            // the texts of all items aligned. fitComponent sizes the icon part from the same
            // number.
            content->iconSize = QSize(item->maxIconWidth, item->maxIconWidth);
            content->font = optionFont(option, widget);
            content->fontChosen = true;
            markMnemonic();
        } else if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
            content->textPart = textPart;
            // A design may have no "[Text]" part for the request to hide.
            if (bar->textVisible)
                content->text = bar->text;
        } else if (const auto *box = qstyleoption_cast<const QStyleOptionToolBox *>(option)) {
            both();
            content->text = box->text;
            content->icon = box->icon;
            markMnemonic();
        } else if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            both();
            content->text = header->text;
            content->icon = header->icon;
            // The elide mode exists only from version 2 of the header option, so it is read after
            // the version check. ElideNone is turned into ElideRight, so a long caption is
            // shortened at its end.
            if (header->version >= 2) {
                const auto *v2 = static_cast<const QStyleOptionHeaderV2 *>(header);
                content->elideMode = v2->textElideMode == Qt::ElideNone ? Qt::ElideRight : v2->textElideMode;
            }
        } else if (const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option)) {
            content->textPart = textPart;
            content->text = dock->title;
            content->elideMode = Qt::ElideMiddle;
            markMnemonic();
            // Only the extended dock option carries an icon. For a plain one iconPart stays empty
            // and no icon part is named.
            if (dock->version > 100) {
                content->iconPart = iconPart;
                content->icon = static_cast<const DockTitleBarStyleOption *>(dock)->icon;
            }
        } else if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            both();
            content->text = item->text;
            content->icon = item->icon;
            content->iconSize = item->decorationSize;
            content->elideMode = item->textElideMode;
            content->font = item->font;
            content->fontChosen = true;
            // The model's alignment (a size aligned right) over the design's.
            content->alignment = item->displayAlignment;
            // A default brush means the model set no background, and the design's fill stays.
            // Otherwise only the brush's colour is taken, so a pattern is filled flat. It is
            // written after the request was applied, on top of what that set up.
            if (item->backgroundBrush != QBrush()) {
                if (StyleShape *part = DCStyleResource::findPart(request.component, QStringLiteral("[Background]"))) {
                    if (IStyleShapeAppearance *appearance = style_cast<IStyleShapeAppearance>(part))
                        appearance->setFill(StyleFill(item->backgroundBrush.color()));
                }
            }
        } else if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            both();
            content->text = tool->text;
            content->icon = tool->icon;
            content->iconSize = tool->iconSize;
            content->font = tool->font;
            content->fontChosen = true;
            // Wrapping is opt-in through a dynamic property on the widget, as the tool button
            // option has no field for it.
            if (widget != nullptr && widget->property("wordWrap").toBool())
                content->flags |= DCStylePaintContent::WordWrap;
            markMnemonic();
        } else if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            both();
            // An editable combo box shows its value in its own line edit. Leaving text and icon
            // empty here keeps the value from being drawn twice.
            if (!combo->editable) {
                content->text = combo->currentText;
                content->icon = combo->currentIcon;
            }
        } else if (const auto *title = qstyleoption_cast<const QStyleOptionTitleBar *>(option)) {
            both();
            // The caption needs both the label among the requested subcontrols and the window's
            // title hint; the icon is handed over either way.
            if ((title->subControls & S::SC_TitleBarLabel) && (title->titleBarFlags & Qt::WindowTitleHint))
                content->text = title->text;
            content->icon = title->icon;
        } else if (const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option)) {
            both();
            content->text = group->text;
            markMnemonic();
        } else if (qstyleoption_cast<const QStyleOptionSpinBox *>(option) != nullptr
                   || (option->type == QStyleOption::SO_Frame && option->version <= 100)) {
            // These options have no text or icon of their own. The parts are still named while the
            // content stays empty.
            both();
        }
    }

    const QRectF units = unitsRect(rect, k);
    const QTransform transform = fitComponent(request, units, option, widget);
    // Only the size of the mapped rectangle is used, so the transform's translation does not
    // matter. For a turned component this swaps the sides: one laid out as 200 x 20 units and
    // turned by 90 degrees takes up 20 x 200.
    const QSizeF laidOut = transform.mapRect(QRectF(QPointF(0, 0), request.component->contentRect().size())).size();
    if (content != nullptr) {
        content->rect = contentRect.isEmpty() ? QRectF(QPointF(0, 0), laidOut) : contentRect;
        // Text is drawn in the font it was measured with: the option's, else
        // the widget's (the user's choice, or what the style's polish gave).
        if (!content->textPart.isEmpty() && option != nullptr) {
            // An option branch that carried its own font has set fontChosen already. Whatever the
            // source, the font is then converted to units, because paintRequest scales the painter
            // by the unit factor and an unconverted font would be scaled twice.
            if (!content->fontChosen)
                content->font = optionFont(option, widget);
            content->font = toUnitFont(content->font, widget);
            content->fontChosen = true;
            content->designTextSize = designTextSize();
        }
    }
    return transform;
}

// A group box's title row grows to hold its font, and its contents move
// down by as much; every request starts from the design's rows, since the
// instance keeps what the last one set.
void DCStylePrivate::fitGroupTitle(StyleComponentRoot *instance, const DCStyleDrawRequest &request,
                                   const QStyleOptionGroupBox *group, const QWidget *widget) const
{
    // The master is the design's own component and is only read here, despite the const_casts that
    // findPart needs. Sizes are always derived from it and never from the instance, otherwise each
    // paint would add the growth again.
    const StyleComponent *master = resource != nullptr ? resource->findComponent(complexNames(request)) : nullptr;
    if (master == nullptr)
        return;
    StyleShape *designedText = DCStyleResource::findPart(const_cast<StyleComponent *>(master), QStringLiteral("[:text]"));
    StyleText *textObject = style_cast<StyleText>(designedText);
    if (textObject == nullptr)
        return;
    double grow = 0;
    if (!group->text.isEmpty()) {
        const QFont font = DCStyleDesign::partFont(toUnitFont(optionFont(group, widget), widget),
                                                   textObject->font().toFont(), designTextSize());
        // Only growth counts. A font 19.2 units high rounds up to 20, and a designed text row of
        // 16 then grows by 4; a font 14 high gives -2, which becomes 0. An empty title also leaves
        // 0, which puts the instance back to the design's rows.
        grow = qMax(0.0, std::ceil(QFontMetricsF(font).height()) - designedText->contentRect().height());
    }
    for (const QString &name : { QStringLiteral("[Text]"), QStringLiteral("[:text]"), QStringLiteral("[Title]"),
                                 QStringLiteral("[ContentFrame]") }) {
        StyleShape *designed = DCStyleResource::findPart(const_cast<StyleComponent *>(master), name);
        StyleShape *part = DCStyleResource::findPart(instance, name);
        if (designed == nullptr || part == nullptr)
            continue;
        // The content frame gives up height at its top, the title parts gain it at their bottom.
        // The frame's top stops one unit above its bottom: with top 20, bottom 24 and a growth of
        // 6, it lands on 23 and not on 26, so the height never turns negative.
        QRectF rect = designed->contentRect();
        if (name == QLatin1String("[ContentFrame]"))
            rect.setTop(qMin(rect.top() + grow, rect.bottom() - 1));
        else
            rect.setHeight(rect.height() + grow);
        if (part->contentRect() != rect)
            part->setContentRect(rect, dc::Canonical);
    }
}

// Resizes a part and keeps its top left corner. A missing part or a size with a negative side is
// ignored, so callers need not know whether the design has the part. The size is in units.
static void sizePart(StyleComponent *instance, const QString &name, const QSizeF &size)
{
    StyleShape *part = DCStyleResource::findPart(instance, name);
    if (part == nullptr || !size.isValid())
        return;
    const QRectF current = part->contentRect();
    part->setContentRect(QRectF(current.topLeft(), size), dc::Canonical);
}

// The order matters. Parts whose size comes from the option are sized first, then the component is
// turned and given its rectangle, and only then are handles, progress chunks and captions placed,
// since their places are computed from the part rectangles of the finished layout. The rectangle
// is in units, and prepareRequest must have made sure that the component is not null.
QTransform DCStylePrivate::fitComponent(DCStyleDrawRequest &request, const QRectF &rect, const QStyleOption *option,
                                        const QWidget *widget) const
{
    StyleComponentRoot *instance = request.component;
    const double k = unitFactor(widget);
    if (option != nullptr) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            // Without any icon in the menu the width is 0, and the icon part keeps the size it
            // has.
            if (item->maxIconWidth > 0)
                sizePart(instance, QStringLiteral("[:icon]"), QSizeF(item->maxIconWidth, item->maxIconWidth) / k);
        } else if (option->type == QStyleOption::SO_DockWidget && option->version > 100) {
            const QSize size = static_cast<const DockTitleBarStyleOption *>(option)->buttonsSize;
            if (!size.isEmpty())
                sizePart(instance, QStringLiteral("[:customButtons]"), QSizeF(size) / k);
        } else if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            if (tool->iconSize.isValid() && !tool->iconSize.isEmpty())
                sizePart(instance, QStringLiteral("[:icon]"), QSizeF(tool->iconSize) / k);
        } else if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            if ((item->features & QStyleOptionViewItem::HasDecoration) && !item->decorationSize.isEmpty())
                sizePart(instance, QStringLiteral("[:icon]"), QSizeF(item->decorationSize) / k);
        } else if (const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option)) {
            fitGroupTitle(instance, request, group, widget);
        }
    }

    instance->beginUpdate();
    // The pivot is the component's top left corner, and a turn by +90 degrees takes (x, y) to (-y,
    // x), left of that corner. Moving it to the rectangle's top right corner brings it back: in a
    // 20 x 200 rectangle at the origin, the component's corner (200, 20) turns to (-20, 200) and
    // lands on (0, 200).
    if (request.rotation == 1) {
        instance->setRotation(90);
        instance->setCenterRatioX(0);
        instance->setCenterRatioY(0);
        instance->setTranslate(QPointF(rect.x() + rect.width(), rect.y()));
    } else if (request.rotation == 2) {
        // Turning by -90 degrees takes (x, y) to (y, -x), above the pivot, so the shift goes to
        // the bottom left corner. In the same 20 x 200 rectangle, (200, 20) turns to (20, -200)
        // and lands on (20, 0).
        instance->setRotation(-90);
        instance->setCenterRatioX(0);
        instance->setCenterRatioY(0);
        instance->setTranslate(QPointF(rect.x(), rect.y() + rect.height()));
    } else {
        // The instance is kept between requests, so the upright case sets every value again;
        // otherwise a turn from an earlier request would remain.
        instance->setRotation(0);
        instance->setCenterRatioX(0.5);
        instance->setCenterRatioY(0.5);
        instance->setTranslate(rect.topLeft());
    }
    instance->endUpdate();
    // A turned component is laid out along its own axes, so width and height change places before
    // the layout: a 20 x 200 rectangle is filled by a component 200 wide and 20 high.
    QSizeF size = rect.size();
    if (request.rotation != 0)
        size.transpose();
    instance->setContentRect(QRectF(QPointF(0, 0), size), 0);
    // Taken only after the turn, the shift and the size are set, as it depends on them. Mirroring
    // is then multiplied on the right, so it acts last, on coordinates of the option's rectangle:
    // between 10 and 110, x = 10 goes to 110 and x = 110 to 10.
    QTransform transform = localTransform(instance, true);
    // Turned over within the rectangle: every part, and so every measure,
    // lies where a right-to-left layout wants it.
    if (request.mirrored)
        transform *= QTransform(-1, 0, 0, 1, rect.left() + rect.right(), 0);

    if (option != nullptr && option->type == QStyleOption::SO_DockWidget && option->version > 100
        && request.rotation == 0 && DCStyleResource::findPart(instance, QStringLiteral("[:customButtons]")) == nullptr) {
        // A design without room for the bar's own buttons keeps the room of
        // Qt's two: its caption ends where the buttons, placed at the right
        // edge as the standard styles place them, begin.
        const QSize buttons = static_cast<const DockTitleBarStyleOption *>(option)->buttonsSize;
        const QRectF text = DCStyleResource::partRect(instance, QStringLiteral("[:text]"));
        if (buttons.width() > 0 && text.isValid()) {
            // The pixel widths are summed first and then turned into units. With a factor of 1,
            // unscaled margins, a bar 200 wide and buttons 40 wide, the caption ends at 200 - 45 =
            // 155. A caption that already ends earlier is left alone, and one that starts beyond
            // that point gets width 0.
            const double end = size.width() - (buttons.width() + dpiScaled(3, widget) + dpiScaled(2, widget)) / k;
            if (text.right() > end)
                DCStyleResource::placePart(instance, QStringLiteral("[:text]"),
                                           QRectF(text.left(), text.top(), qMax(0.0, end - text.left()), text.height()));
        }
    }

    if (option != nullptr && option->version > 100
        && (option->type == QStyleOption::SO_TitleBar || option->type == QStyleOption::SO_Frame)) {
        if (StyleShape *frame = DCStyleResource::findPart(instance, QStringLiteral("[:frame]"))) {
            if (style_cast<StyleRect>(frame) != nullptr) {
                if (IStyleRoundedShape *rounded = style_cast<IStyleRoundedShape>(frame)) {
                    // Set on every fit, because the instance is kept: a window that is restored
                    // gets its round corners back after having been drawn square while maximized.
                    const bool maximized = widget != nullptr && widget->window()->isMaximized();
                    const double r = maximized ? 0.0 : windowFrameRadius;
                    rounded->setRadius(StyleCornerRadii(r, r, r, r));
                }
            }
        }
        return transform;
    }

    if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
        const QRectF groove = DCStyleResource::partRect(instance, QStringLiteral("[Groove]"));
        StyleShape *chunk = DCStyleResource::findPart(instance, QStringLiteral("[Progress]"));
        if (groove.isValid() && chunk != nullptr) {
            QRectF placed = groove;
            // Minimum and maximum both 0 is Qt's convention for a bar that is busy without a known
            // length.
            const bool busy = bar->minimum == 0 && bar->maximum == 0;
            if (!busy) {
                // Subtracted as doubles, since the difference of two ints can exceed an int. For a
                // range of 0 to 200, a progress of 50 and a groove 120 wide, the fraction is 0.25
                // and the chunk 30 wide; a progress below the minimum is bounded to an empty bar.
                const double span = double(bar->maximum) - double(bar->minimum);
                // A range of no width is an empty bar, not a division by zero.
                const double fraction = span > 0 ? qBound(0.0, (double(bar->progress) - bar->minimum) / span, 1.0) : 0.0;
                placed.setWidth(groove.width() * fraction);
                // An inverted bar grows from the groove's far end.
                if (bar->invertedAppearance)
                    placed.moveRight(groove.right());
            } else {
                // One clock serves every busy bar in the process, so they all move in step, and no
                // bar has to store a phase.
                static QElapsedTimer clock;
                if (!clock.isValid())
                    clock.start();
                // The chunk's front runs at h and its tail a quarter of the groove behind, over a
                // cycle of 5000 ms. At 1875 ms h is 0.5, and the chunk covers 0.25 to 0.5 of the
                // groove. At 4500 ms h is 1.2: the front is held at the end, the tail is at 0.95.
                // From 4687.5 ms the width is 0 until the cycle restarts.
                const double t = double(clock.elapsed() % 5000);
                const double h = t / 3750.0;
                const double left = qMin(groove.width() * qMax(0.0, h - 0.25), groove.width());
                placed.setLeft(groove.left() + left);
                placed.setWidth(qMin(groove.width() * h, groove.width()) - left);
                // Each paint asks for the next one, which is what keeps the chunk moving; no timer
                // is involved here.
                if (widget != nullptr)
                    const_cast<QWidget *>(widget)->update();
            }
            // A chunk of no width is hidden: shapes keep a minimum size.
            if (StyleShape *chunk = DCStyleResource::findPart(instance, QStringLiteral("[Progress]")))
                chunk->setVisible(placed.width() > 0);
            if (placed.width() > 0)
                DCStyleResource::placePart(instance, QStringLiteral("[Progress]"), placed);
        }
    } else if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
        // The component's name decides, since sliders and scroll bars share one option class. A
        // component with any other name keeps the design's handle position.
        const QString name = instance->name();
        if (name == QLatin1String("Qt / Slider")) {
            const QRectF groove = DCStyleResource::partRect(instance, QStringLiteral("[Groove]"));
            const QRectF handle = DCStyleResource::partRect(instance, QStringLiteral("[Slider]"));
            const QRectF progress = DCStyleResource::partRect(instance, QStringLiteral("[Progress]"));
            if (groove.isValid() && handle.isValid()) {
                // sliderPositionFromValue counts in whole pixels, so the travel is converted to
                // pixels and the result back to units. A groove of 100 and a handle of 10 units at
                // a factor of 1.5 give 150 - 15 = 135 pixels; at the maximum p is 135 / 1.5 = 90,
                // and the handle ends flush with the groove.
                const int span = int(std::round(groove.width() * k)) - int(std::round(handle.width() * k));
                const double p = QStyle::sliderPositionFromValue(slider->minimum, slider->maximum,
                                                                 slider->sliderPosition, qMax(0, span),
                                                                 slider->upsideDown) / k;
                DCStyleResource::placePart(instance, QStringLiteral("[Slider]"),
                                           QRectF(groove.left() + p, handle.top(), handle.width(), handle.height()));
                // The filled part runs from the minimum's end of the groove to the handle.
                if (progress.isValid()) {
                    // With a groove from 0 to 100, p = 30 and a handle 10 wide, the filled part
                    // covers 0 to 40. Upside down, the minimum lies at the right end and it covers
                    // 30 to 100. The handle's own width is included both ways, so no gap shows
                    // beneath it.
                    const QRectF filled = slider->upsideDown
                        ? QRectF(groove.left() + p, progress.top(), groove.width() - p, progress.height())
                        : QRectF(progress.left(), progress.top(), p + handle.width(), progress.height());
                    DCStyleResource::placePart(instance, QStringLiteral("[Progress]"), filled);
                }
            }
        } else if (name == QLatin1String("Qt / ScrollBar") || name == QLatin1String("Qt / ScrollBar-Lite")) {
            const QRectF groove = DCStyleResource::partRect(instance, QStringLiteral("[Groove]"));
            const QRectF handle = DCStyleResource::partRect(instance, QStringLiteral("[Slider]"));
            if (groove.isValid() && handle.isValid()) {
                // The metric is in pixels and the groove in units, hence the division.
                const double minimum = q->pixelMetric(S::PM_ScrollBarSliderMin, option, widget) / k;
                DCStyleResource::placePart(instance, QStringLiteral("[Slider]"),
                                           placeScrollBarHandle(groove, handle, slider, minimum));
            }
        }
    }
    return transform;
}

// Computes the handle from the option alone, without touching the component. fitComponent uses it
// for painting and scrollBarGeometry for measuring, so the two agree on where the handle is. The
// bar runs along the groove's height; a turned bar relies on the component's transform.
QRectF DCStylePrivate::placeScrollBarHandle(const QRectF &groove, const QRectF &handle,
                                            const QStyleOptionSlider *slider, double minimumLength)
{
    const double length = groove.height();
    const double range = double(slider->maximum) - double(slider->minimum);
    double handleLength = length;
    // The handle takes the share of the groove that a page takes of the whole document: with a
    // length of 200, a range of 300 and a page step of 100 it is 200 * 100 / 400 = 50. With
    // nothing to scroll it fills the groove.
    if (range > 0) {
        handleLength = range > 1073741823.0 ? minimumLength
                                            : qMax(minimumLength, slider->pageStep * length / (slider->pageStep + range));
    }
    // The minimum length may exceed a very short groove, so the handle is cut to the groove; the
    // free travel is then 0.
    handleLength = qMin(handleLength, length);
    const double free = qMax(0.0, length - handleLength);
    double position = 0;
    // Continuing the example, 150 units are free, and position 100 lies at 100 / (300 / 150) = 50,
    // or at 150 - 50 = 100 upside down. Positions outside the range are pinned to an end with the
    // direction already considered, which is why the final reversal applies only to positions
    // within it. The free > 0 test avoids dividing by zero.
    if (slider->minimum < slider->maximum) {
        if (slider->sliderPosition < slider->minimum)
            position = slider->upsideDown ? free : 0;
        else if (slider->sliderPosition > slider->maximum)
            position = slider->upsideDown ? 0 : free;
        else if (free > 0)
            position = (slider->sliderPosition - slider->minimum) / (range / free);
        if (slider->upsideDown && slider->sliderPosition >= slider->minimum
            && slider->sliderPosition <= slider->maximum)
            position = free - position;
    }
    return QRectF(handle.left(), groove.top() + position, handle.width(), handleLength);
}

// Returns false when the design has no component for the bar, and leaves geometry alone then. The
// costly layout is kept per widget and reused, while the handle is worked out on every call, so
// scrolling or a new range needs no new fit.
bool DCStylePrivate::scrollBarGeometry(const QStyleOptionSlider *option, const QWidget *&widget,
                                       DCStyleScrollBarGeometry &geometry) const
{
    DCStyleDrawRequest request = lookupRequest(ComplexFamily, widget, S::CC_ScrollBar, option);
    StyleComponentRoot *instance = request.component;
    if (instance == nullptr)
        return false;
    const double k = unitFactor(widget);
    const QRectF units = unitsRect(QRectF(option->rect), k);
    DCStyleScrollBarFit &fit = widgetCache(widget).scrollBarFit;
    // A measure never changes the instance's state, so the state it was last
    // painted in is part of what the fit depends on.
    const void *activeState = instance->activeState();
    // Everything the kept layout depends on is compared here. An input added to the fit must also
    // be added to this test and to the fields stored below, or an outdated layout would be reused.
    // Slider values are left out on purpose, as the handle is placed afresh each time.
    const bool kept = keepFits && fit.valid && fit.instance == instance && fit.activeState == activeState
        && fit.rect == units && fit.unitFactor == k && fit.rotation == request.rotation
        && fit.partMask == request.partMask && fit.visiblePartMask == request.visiblePartMask
        && fit.generation == designGeneration && fit.direction == option->direction;
    if (!kept) {
        // Starts from an empty record, and valid is set last, once every field is filled.
        fit = DCStyleScrollBarFit();
        ++scrollBarFits;
        // The null content makes this a measure, so the component is laid out but its state is not
        // applied.
        fit.transform = prepareRequest(request, option, widget, nullptr);
        fit.up = DCStyleResource::partRect(instance, QStringLiteral("[Up]"));
        fit.down = DCStyleResource::partRect(instance, QStringLiteral("[Down]"));
        fit.groove = DCStyleResource::partRect(instance, QStringLiteral("[Groove]"));
        // Placing the handle moves it along the groove only: its left and
        // width are those of the fit.
        fit.handle = DCStyleResource::partRect(instance, QStringLiteral("[Slider]"));
        fit.minimumLength = q->pixelMetric(S::PM_ScrollBarSliderMin, option, widget) / k;
        // As the fit itself decides: only the named scroll bars place their handle.
        const QString name = instance->name();
        fit.placesHandle = fit.groove.isValid() && fit.handle.isValid()
            && (name == QLatin1String("Qt / ScrollBar") || name == QLatin1String("Qt / ScrollBar-Lite"));
        fit.instance = instance;
        fit.activeState = instance->activeState();
        fit.rect = units;
        fit.unitFactor = k;
        fit.rotation = request.rotation;
        fit.partMask = request.partMask;
        fit.visiblePartMask = request.visiblePartMask;
        fit.generation = designGeneration;
        fit.direction = option->direction;
        fit.valid = true;
    }
    // The part rectangles are in the component's own units; a caller needs both the transform and
    // the unit factor to get pixels from them.
    geometry.unitFactor = k;
    geometry.transform = fit.transform;
    geometry.up = fit.up;
    geometry.down = fit.down;
    geometry.groove = fit.groove;
    // A component that does not place its handle reports the rectangle the layout gave it.
    geometry.slider = fit.placesHandle ? placeScrollBarHandle(fit.groove, fit.handle, option, fit.minimumLength)
                                       : fit.handle;
    return true;
}

// Moves the real child buttons that Qt creates onto the parts the design draws for them, so that
// clicks land where the picture is. It reads the laid out parts, so the component must have been
// fitted and request.transform set.
void DCStylePrivate::placeChildButtons(const DCStyleDrawRequest &request, const QStyleOption *option,
                                       const QWidget *widget) const
{
    if (widget == nullptr || option == nullptr)
        return;
    auto place = [&](const char *name, const QString &part) {
        // The buttons are found by the object names Qt gives them, among direct children only, so
        // a button of the same name deeper in a nested bar is not moved.
        auto *button = widget->findChild<QAbstractButton *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        if (button == nullptr)
            return;
        // A design without this part, or with an empty one, leaves the button where Qt put it.
        const QRectF r = DCStyleResource::partRect(request.component, part);
        if (!r.isValid() || r.isEmpty())
            return;
        const QRect pixels = toPixelRect(request.transform.mapRect(r), widget);
        // Straight into the geometry record: the child gets no move or resize event.
        qt_widget_private(button)->data.crect = pixels;
    };
    if (qstyleoption_cast<const QStyleOptionToolBar *>(option) != nullptr) {
        if (designPlacesOverflow(widget))
            place("qt_toolbar_ext_button", QStringLiteral("[More]"));
    } else if (qstyleoption_cast<const QStyleOptionTabBarBase *>(option) != nullptr) {
        place("ScrollLeftButton", QStringLiteral("[Left]"));
        place("ScrollRightButton", QStringLiteral("[Right]"));
    }
}

// Draws a component that prepareRequest has already fitted and whose content it has filled;
// nothing is laid out again here. A null component or painter draws nothing.
void DCStylePrivate::paintRequest(QPainter *painter, const DCStyleDrawRequest &request, DCStylePaintContent &content,
                                  const QStyleOption *option, const QWidget *widget) const
{
    StyleComponentRoot *instance = request.component;
    if (instance == nullptr || painter == nullptr)
        return;
    const double k = unitFactor(widget);
    const QTransform world = painter->worldTransform();
    // The painter's translation is in pixels and the offset in units: 30 pixels at a factor of 1.5
    // make 20.
    instance->offset = QPointF(world.dx() / k, world.dy() / k);
    instance->mirrored = request.mirrored;
    if (request.mirrored && option != nullptr) {
        content.flags |= DCStylePaintContent::Mirrored;
        // The line the fit turned the component over, in units.
        const QRectF rect(option->rect);
        // The middle of the option's rectangle: a left of 10 and a right of 110 pixels at a factor
        // of 2 give 30 units. It has to be the line about which fitComponent mirrored the
        // component.
        instance->mirrorAxis = (rect.left() + rect.right()) / (2 * k);
    } else {
        instance->mirrored = false;
    }
    // Holds a pointer to the content without owning it; both live until the end of this call.
    DCStylePainter designPainter(instance->tree(), q->isAnimationEnabled(), &content);
    placeChildButtons(request, option, widget);
    painter->save();
    // Text laid out for the option's direction whatever the painter's: it
    // keeps to the indicator beside it.
    if (request.mirrored)
        painter->setLayoutDirection(Qt::RightToLeft);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The later call acts first on the drawing: component coordinates go through the request's
    // transform, still in units, then through the scale to pixels, then through whatever the
    // painter already had. Swapping the two lines would leave the transform's translation
    // unscaled.
    painter->scale(k, k);
    painter->setTransform(request.transform, true);
    // Intersecting narrows a clip the caller has set instead of replacing it, and the restore
    // below lifts it again.
    if (content.flags & DCStylePaintContent::Clip)
        painter->setClipRect(content.rect, Qt::IntersectClip);
    // No region: a turned component's own coordinates are not those of the
    // content rectangle, and the painter's clip already bounds the paint.
    designPainter.draw(painter, instance, nullptr);
    painter->restore();
}
