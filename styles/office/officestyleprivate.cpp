// The hooks both Office looks share: item-view checks and selections, tree
// branches, tab labels, tool tips, key tips, arrows and the ribbon fonts.
#include "officestyle_p.h"

#include "officedrawing_p.h"
#include "stylehelper.h"
#include "textstyleoption.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QStyleOption>

#include <utility>

using namespace OfficeDrawing;

// Backs an Office style with its stored settings and with the hooks that paint single elements. A
// painting hook reads its colours from the style option's palette and casts to the option type it
// needs; some pass the work on to the OfficeDrawing helpers. Metrics, sub-rectangles and item text
// go through q->proxy(), so a proxy style wrapped around this one still has its say. The boolean
// result tells the caller whether the hook took care of the element. MDI area backgrounds are the
// one piece of shared state here: saveMdiAreaBackground() has to run before the area gets another
// brush, and restoreMdiAreaBackground() undoes it once.
OfficeStylePrivate::OfficeStylePrivate()
    : m_accentColor(OfficeStyle::accentTableColor(OfficeStyle::AccentColorBlue))
    , m_accentIndex(OfficeStyle::AccentColorBlue)
    , m_activeTabAccented(false)
    , m_mdiWindowTitleIgnored(false)
    , m_popupDecoration(OfficeStyle::PopupSystemDecoration)
{
}

OfficeStylePrivate::~OfficeStylePrivate()
{
    // Only forgets the brushes. No area gets its background back here, so
    // restoreMdiAreaBackground() has to run earlier for that.
    m_mdiAreaBackground.clear();
}

void OfficeStylePrivate::init()
{
    CommonStylePrivate::init();
}

bool OfficeStylePrivate::isOrvaneStyle() const
{
    return true;
}

// Builds one font and files it under the four ribbon class names. Starting from the menu bar's
// font keeps the attributes that are not set here, while family, size, weight and slant are fixed.
QMap<QString, QFont> OfficeStylePrivate::getFontList() const
{
    QFont font = QApplication::font("QMenuBar");
    font.setFamily(QStringLiteral("Segoe UI"));
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    QMap<QString, QFont> fonts;
    for (const char *name : { "RibbonBar", "RibbonStatusBar", "RibbonMainWindow", "RibbonBackstageView" })
        fonts.insert(QString::fromLatin1(name), font);
    return fonts;
}

// The first save wins: a second call for the same area returns early, so the brush the style has
// set since then cannot replace the remembered one. The early return also keeps the destroyed
// connection from being made twice.
void OfficeStylePrivate::saveMdiAreaBackground(QMdiArea *area)
{
    if (area == nullptr || m_mdiAreaBackground.contains(area))
        return;
    // Must run while the area still shows its own brush. The lambda connected below uses the
    // pointer only as a hash key, which matters because the area is already being torn down when
    // destroyed is emitted.
    m_mdiAreaBackground.insert(area, area->background());
    // Forget an area that goes away while styled.
    connect(area, &QObject::destroyed, this, [this, area]() { m_mdiAreaBackground.remove(area); });
}

// Does nothing for an area without a saved brush, null included, so calling it twice is harmless.
void OfficeStylePrivate::restoreMdiAreaBackground(QMdiArea *area)
{
    const auto it = m_mdiAreaBackground.find(area);
    if (it == m_mdiAreaBackground.end())
        return;
    // Copied out first, because erase() invalidates the iterator and the reference behind it.
    const QBrush saved = it.value();
    m_mdiAreaBackground.erase(it);
    // Ends the connection made when saving; otherwise each further round of save and restore would
    // leave one more behind. The null slot matches whatever this object connected to the area's
    // destroyed signal.
    disconnect(area, &QObject::destroyed, this, nullptr);
    area->setBackground(saved);
}

bool OfficeStylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option,
                                            QPainter *painter, const QWidget *widget) const
{
    // arrowDeclined() decides by widget; for those it names, the arrow is reported as not drawn
    // and nothing is painted.
    if (arrowDeclined(widget))
        return false;
    return drawIndicatorArrowDp(element, option, painter, widget);
}

bool OfficeStylePrivate::drawIndicatorBranch(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    return drawBranch(*this, option, painter, widget);
}

bool OfficeStylePrivate::drawToolButtonLabel(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    // The buttons in a dock widget's title bar are left to the caller. The class is private to Qt,
    // so it can only be recognised by name.
    if (widget != nullptr && widget->inherits("QDockWidgetTitleButton"))
        return false;
    return drawToolButtonLabelDp(option, painter, widget);
}

// Draws the box centred in the item's rectangle, then a square or a tick inside it, depending on
// the state.
bool OfficeStylePrivate::drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (item == nullptr)
        return false;
    painter->save();
    // Moves the coordinates to pixel centres for the one-pixel strokes. The surrounding save() and
    // restore() keep this shift, the pen and the render hint away from the caller's painter.
    painter->translate(0.5, 0.5);
    // The highlight lies behind the check only when the whole decoration is shown as selected.
    // Only then does the outline need the highlighted text colour to stand out.
    const bool selectedText = item->showDecorationSelected && (item->state & QStyle::State_Selected);
    painter->setPen(item->palette.color(selectedText ? QPalette::HighlightedText : QPalette::Text));
    if (item->state & QStyle::State_NoChange)
        painter->setBrush(item->palette.brush(QPalette::Button));
    const int s = q->proxy()->pixelMetric(QStyle::PM_IndicatorWidth, option, widget);
    const QRect &r = item->rect;
    // Centres a square of side s. A 20 pixel wide cell with s = 13 gives 3.5, rounded to an offset
    // of 4; a cell smaller than s gives a negative offset, and the box sticks out evenly.
    const QRect box(r.left() + qRound((r.width() - s) / 2.0), r.top() + qRound((r.height() - s) / 2.0), s, s);
    painter->drawRect(box);
    // State_NoChange is tested before State_On, so an item carrying both gets the square.
    if (item->state & QStyle::State_NoChange) {
        // Partly checked: a filled square in the box, not the check mark.
        const int inset = qMax(2, box.width() / 4);
        // The extra 1 at the right and bottom makes up for drawRect(), whose outline is one pixel
        // larger than its rectangle. A box of 13 has an inset of 3 and a fill 8 wide, with two
        // free pixels on each side.
        painter->fillRect(box.adjusted(inset, inset, -inset + 1, -inset + 1),
                          item->palette.color(selectedText ? QPalette::HighlightedText : QPalette::Text));
    } else if (item->state & QStyle::State_On) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double bw = box.width();
        const double bh = box.height();
        // The tick scales with the box. For 13 pixels m is 2.69, and the stroke runs from about
        // (4.1, 6.1) down to (6.5, 10.3) and up to (10.3, 2.7), before the translation to the box.
        const double m = 0.13 * bw + 1;
        QPainterPath path;
        path.moveTo(0.11 * bh + m, 0.47 * bh);
        path.lineTo(0.5 * bh, bh - m);
        path.lineTo(bh - m, m);
        path.translate(box.left() - 1, box.top());
        // drawPath() fills an open path as if it were closed, so a leftover brush would turn the
        // tick into a triangle.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(item->palette.color(QPalette::Text), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawPath(path);
    }
    painter->restore();
    return true;
}

// Layers the item's background from the bottom up: alternate row colour, then selection or hover,
// then the item's own background brush.
bool OfficeStylePrivate::drawPanelItemViewItem(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (item == nullptr)
        return false;
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    // Without a view the item counts as part of a full row, and the NoSelection mode below turns
    // hovering off. A selected state is still painted.
    const QAbstractItemView::SelectionBehavior behavior =
        view != nullptr ? view->selectionBehavior() : QAbstractItemView::SelectRows;
    const QAbstractItemView::SelectionMode mode =
        view != nullptr ? view->selectionMode() : QAbstractItemView::NoSelection;
    // Hovering is shown only where the view allows selecting, since the tint announces what a
    // click would select.
    const bool hover = mode != QAbstractItemView::NoSelection && (item->state & QStyle::State_MouseOver);
    const bool selected = item->state & QStyle::State_Selected;
    const bool active = item->state & QStyle::State_Active;

    if (item->features & QStyleOptionViewItem::Alternate)
        painter->fillRect(item->rect, item->palette.brush(QPalette::AlternateBase));

    const QPalette::ColorGroup cg = !(item->state & QStyle::State_Enabled) ? QPalette::Disabled
        : active                                                         ? QPalette::Active
                                                                         : QPalette::Inactive;
    // The focus rectangle, one pixel wider on each side and stretched to the full item height.
    // This local q hides the member of the same name, hence this->q.
    QRect q = this->q->proxy()->subElementRect(QStyle::SE_ItemViewItemFocusRect, option, widget).adjusted(-1, 0, 1, 0);
    q.setTop(item->rect.top());
    q.setBottom(item->rect.bottom());
    QSize size = item->showDecorationSelected ? item->rect.size() : q.size();
    if (behavior == QAbstractItemView::SelectRows)
        size.setWidth(item->rect.width());

    // An empty size has to stop here: a pixmap of that size would be null, and no painter could
    // work on it.
    if ((hover || selected) && !size.isEmpty()) {
        const QBrush highlight = item->palette.brush(cg, QPalette::Highlight);
        // Selection takes precedence over hovering, which gets a lighter shade of the same
        // highlight colour.
        const QColor fill = selected ? highlight.color() : lighter(highlight.color(), 0.07);
        // The fill colour is part of the key: a theme or accent change, or
        // another style in the process, must not find a stale pixmap.
        const QString key = QStringLiteral("orvvdelegate-%1-%2-%3-%4-%5-%6")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(selected))
                                .arg(int(active))
                                .arg(int(hover))
                                .arg(fill.rgba(), 0, 16);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap(size);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            if (selected)
                p.fillRect(pixmap.rect(), highlight);
            else
                p.fillRect(pixmap.rect(), fill);
            // Painting ends before the cache takes its copy, so the shared pixmap data has no
            // active painter.
            p.end();
            QPixmapCache::insert(key, pixmap);
        }
        if (item->showDecorationSelected) {
            const QRect &r = item->rect;
            const bool rtl = item->direction == Qt::RightToLeft;
            const int pw = pixmap.width();
            const int ph = pixmap.height();
            // Leaves out the two columns at each end, which serve as unstretched caps. A width of
            // 100 yields 96 columns starting at 2; below 4 the width is held at zero instead of
            // turning negative.
            const QRect middle(2, 0, qMax(0, pw - 4), ph);
            QStyleOptionViewItem::ViewItemPosition position = item->viewItemPosition;
            const bool leading = position == QStyleOptionViewItem::Beginning
                || (rtl && position == QStyleOptionViewItem::End);
            const bool trailing = !leading
                && (position == QStyleOptionViewItem::End || (rtl && position == QStyleOptionViewItem::Beginning));
            if (position == QStyleOptionViewItem::OnlyOne || position == QStyleOptionViewItem::Invalid) {
                painter->drawPixmap(r.topLeft(), pixmap);
            } else if (leading) {
                // The first two columns go across as they are and the middle is stretched over the
                // rest. A cell at x = 10 and 100 wide has its cap at 10 and 11, and the middle
                // fills the 98 pixels from 12 on.
                painter->drawPixmap(QRect(r.left(), r.top(), 2, r.height()), pixmap, QRect(0, 0, 2, ph));
                painter->drawPixmap(QRect(r.left() + 2, r.top(), r.width() - 2, r.height()), pixmap, middle);
            } else if (trailing) {
                // QRect::right() is the last column inside the rectangle, so right() - 1 starts a
                // cap of two: for x = 10 and width 100, columns 108 and 109.
                painter->drawPixmap(QRect(r.right() - 1, r.top(), 2, r.height()), pixmap, QRect(pw - 2, 0, 2, ph));
                painter->drawPixmap(QRect(r.left(), r.top(), r.width() - 2, r.height()), pixmap, middle);
            } else {
                painter->drawPixmap(r, pixmap, middle);
            }
        } else {
            painter->drawPixmap(q.topLeft(), pixmap);
        }
    }

    if (item->backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        // Ties a textured or patterned brush to the item's corner, so the pattern moves with the
        // item when the view scrolls. The old origin is put back for whatever is painted next.
        painter->setBrushOrigin(item->rect.topLeft());
        painter->fillRect(item->rect, item->backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    return true;
}

bool OfficeStylePrivate::drawPanelTipLabel(const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QColor base = option->palette.color(QPalette::ToolTipBase);
    // The gradient goes first because the frame image is laid over it. The method's result is that
    // of the frame, so false can come back with the gradient already painted.
    StyleHelper::drawGradientFill(*painter, option->rect, lighter(base, 2.5), base, true);
    return drawWidgetPixmap(QStringLiteral("ToolTip"), QStringLiteral("Image_TooltipFrame"), option->rect, painter, 0,
                            1, QMargins(3, 3, 3, 3), QColor(0xFF, 0x00, 0xFF));
}

bool OfficeStylePrivate::drawRibbonKeyTip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // An option of another type counts as handled although nothing is painted, so the caller sees
    // true.
    const auto *tip = qstyleoption_cast<const TextStyleOption *>(option);
    if (tip == nullptr)
        return true;
    StyleHelper::drawGradientFill(*painter, tip->rect, tip->palette.color(QPalette::Light),
                                  tip->palette.color(QPalette::Midlight), true);
    // If the frame image cannot be drawn, the base class paints the whole key tip, text included;
    // returning here keeps the text from being drawn twice.
    if (!drawWidgetPixmap(QStringLiteral("ToolTip"), QStringLiteral("Image_TooltipFrame"), tip->rect, painter, 0, 1,
                          QMargins(3, 3, 3, 3), QColor(0xFF, 0x00, 0xFF)))
        return CommonStylePrivate::drawRibbonKeyTip(option, painter, widget);
    q->proxy()->drawItemText(painter, tip->rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextWordWrap,
                             tip->palette, tip->state & QStyle::State_Enabled, tip->text, QPalette::ToolTipText);
    return true;
}

// Draws icon and text in horizontal coordinates and lets the painter's transform turn them for
// tabs at the sides.
bool OfficeStylePrivate::drawTabBarTabLabel(const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (tab == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool east = tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast;
    const bool west = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest;
    const bool vertical = east || west;
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Both flags take the ampersand out of the text; hiding only drops the underline, so the text
    // keeps its width.
    if (proxy->styleHint(QStyle::SH_UnderlineShortcut, option, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    const QRect &r = tab->rect;
    if (vertical) {
        painter->save();
        QTransform m;
        // East tabs read downwards from the top right corner, west tabs upwards from the bottom
        // left. For a tab at (0, 50), 24 wide and 100 high, the east origin is (24, 50) and the
        // point (100, 0) lands on (24, 150); the west origin is (0, 150) and the same point lands
        // on (0, 50).
        if (east) {
            m.translate(r.x() + r.width(), r.y());
            m.rotate(90);
        } else {
            m.translate(r.x(), r.y() + r.height());
            m.rotate(-90);
        }
        // Combined with the existing transform rather than replacing it, so an offset or scale set
        // by the caller stays in force.
        painter->setTransform(m, true);
    }
    QRect textRect;
    QRect iconRect;
    // Called for the icon's rectangle. The text rectangle is then asked for again through the
    // proxy, so a wrapping style can move the text.
    tabBarTabLayout(tab, widget, textRect, iconRect);
    textRect = proxy->subElementRect(QStyle::SE_TabBarTabText, option, widget);
    if (!tab->icon.isNull()) {
        // The icon is rendered for the widget's own screen; the application-wide ratio stands in
        // when there is no widget.
        const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
        const QPixmap pixmap =
            tab->icon.pixmap(tab->iconSize, ratio,
                             (tab->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                             (tab->state & QStyle::State_Selected) ? QIcon::On : QIcon::Off);
        painter->drawPixmap(iconRect.topLeft(), pixmap);
    }
    QPalette palette = tab->palette;
    bool inDialog = false;
    // The walk starts at the widget itself and follows its parents until it meets a dialog or runs
    // out of them.
    for (const QWidget *w = widget; w != nullptr && !inDialog; w = w->parentWidget())
        inDialog = w->inherits("QDialog");
    // The text below is drawn with the WindowText role, so the colour is changed by swapping that
    // role in a local copy of the palette. Selected tabs, and all tabs inside a dialog, take the
    // Text colour.
    if ((tab->state & QStyle::State_Selected) || inDialog)
        palette.setBrush(QPalette::WindowText, QBrush(palette.color(QPalette::Text)));
    proxy->drawItemText(painter, textRect, flags, palette, tab->state & QStyle::State_Enabled, tab->text,
                        QPalette::WindowText);
    if (vertical)
        painter->restore();
    return true;
}
