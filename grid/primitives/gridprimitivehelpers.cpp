/*
 * Turns fonts, style metrics and view options into zoomed sizes, draws icons and text, and fills
 * the style option that a cell is drawn from. Group row and summary heights are measured through
 * orv_captionSizeHint unless an option or the style sheet supplies one. A single counter numbers
 * both paint and layout passes, and each begin call needs its matching end call. The style option
 * widget and the animation flags are cached against paint passes. This state lives in plain
 * statics, so the functions that use it belong on the GUI thread.
 */
#include "gridprimitivehelpers.h"
#include "gridfindpanelprimitive.h"

#include "dpihelpers.h"
#include "fluenticons.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditorstyleoption.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QHash>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <cmath>

namespace {

// Without a widget there is no style to ask and the metric is 0, so sizes computed from it shrink
// to the bare text.
int styleMetric(const QWidget *widget, QStyle::PixelMetric metric)
{
    const QStyle *style = widget ? widget->style() : nullptr;
    return style ? style->pixelMetric(metric, nullptr, widget) : 0;
}

} // namespace

QFont orv_scaledFont(const QFont &font, double zoom)
{
    if (zoom == 1.0)
        return font;
    QFont result(font);
    // Qt reports a point size of -1 for a font set in pixels, so the positive one tells which unit
    // to scale. Both are held at 1 or more because Qt rejects sizes of zero or below. A 9 point
    // font at zoom 1.5 becomes 13.5 points.
    if (font.pointSizeF() > 0)
        result.setPointSizeF(qMax(1.0, font.pointSizeF() * zoom));
    else if (font.pixelSize() > 0)
        result.setPixelSize(qMax(1, orv_roundAway(font.pixelSize() * zoom)));
    return result;
}

// Text is measured in the zoomed font while margin and icon size are zoomed separately, so callers
// pass the unzoomed font. With a margin of 4, an icon size of 16, zoom 1.5 and text 20 high, the
// height is 2 * 6 + max(24, 20) = 36.
QSize orv_captionSizeHint(const QWidget *widget, const GridColumnBase *column, const QFont &font, double zoom,
                          const QString &text, QTextDocument *document)
{
    const QIcon icon = column ? column->icon() : QIcon();
    const QFont scaled = orv_scaledFont(font, zoom);
    const int margin = orv_roundAway(styleMetric(widget, QStyle::PM_HeaderMargin) * zoom);
    const int iconSize = orv_roundAway(styleMetric(widget, QStyle::PM_SmallIconSize) * zoom);
    QSize textSize = QFontMetrics(scaled).size(Qt::TextSingleLine, text);
    // A rich text caption replaces only the width; the height still comes from the single line of
    // plain text.
    if (document)
        textSize.setWidth(int(document->idealWidth()));
    // The icon size counts towards the height even when the column has no icon, so captions with
    // and without one get equal heights.
    const int height = 2 * margin + qMax(iconSize, textSize.height());
    int width = 2 * margin + textSize.width();
    if (!icon.isNull())
        width += iconSize + margin;
    // The room is reserved as soon as sorting is enabled, whether or not the column is sorted now,
    // so the hint does not change when sorting starts.
    if (auto *dataColumn = qobject_cast<const GridColumn *>(column)) {
        if (dataColumn->isSortEnabled())
            width += iconSize + margin;
    }
    return QSize(width, height);
}

QRect orv_drawIconText(QPainter *painter, Qt::LayoutDirection direction, const QPalette &palette, const QRect &rect,
                       const QIcon &icon, const QSize &iconSize, bool enabled, Qt::Alignment iconAlignment,
                       const QString &text, Qt::Alignment textAlignment, Qt::TextElideMode elideMode, int spacing,
                       bool *fits, const QString &highlight, Qt::CaseSensitivity caseSensitivity,
                       OrvTextWidthCache *widthCache)
{
    // Set before the early return below, so a caller whose text area is used up by the icon reads
    // false.
    if (fits)
        *fits = false;
    QRect r = rect;
    // The icon takes its width plus the spacing from the right in a right-to-left layout and from
    // the left otherwise. What remains is both the text area and the return value.
    if (!icon.isNull()) {
        const QRect iconRect = QStyle::alignedRect(direction, iconAlignment, iconSize, r);
        icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        if (direction == Qt::RightToLeft)
            r.setRight(r.right() - spacing - iconSize.width());
        else
            r.setLeft(r.left() + spacing + iconSize.width());
    }
    if (r.isEmpty())
        return r;
    QList<QTextLayout::FormatRange> ranges;
    if (!highlight.isEmpty()) {
        // The search resumes after each match, so matches do not overlap: "aa" in "aaaa" gives
        // ranges at 0 and 2. The highlight is known to be non-empty here, which is what makes the
        // loop advance and end.
        int from = 0;
        while (true) {
            const int at = text.indexOf(highlight, from, caseSensitivity);
            if (at < 0)
                break;
            QTextLayout::FormatRange range;
            range.start = at;
            range.length = int(highlight.size());
            range.format.setBackground(palette.brush(QPalette::Highlight));
            range.format.setForeground(palette.brush(QPalette::HighlightedText));
            ranges.append(range);
            from = at + int(highlight.size());
        }
    }
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    int textWidth;
    // The same font has different pixel widths on a screen and on a printer, so the device's
    // resolution is part of the key along with text and font. A cache struct holds one entry, so
    // each caller that wants hits needs its own.
    if (widthCache && widthCache->dpi == dpi && widthCache->text == text && widthCache->font == painter->font()) {
        textWidth = widthCache->width;
    } else {
        textWidth = painter->fontMetrics().boundingRect(text).width() + 1;
        if (widthCache) {
            widthCache->text = text;
            widthCache->font = painter->font();
            widthCache->dpi = dpi;
            widthCache->width = textWidth;
        }
    }
    // Judged on the full text, not on the elided one, so false tells the caller that something was
    // cut off.
    if (fits)
        *fits = r.width() >= textWidth;
    QString shown = text;
    if (r.width() < textWidth)
        shown = painter->fontMetrics().elidedText(text, elideMode, r.width(), 0);
    if (shown.isEmpty())
        return r;
    // Plain drawText cannot colour parts of a string, so the slower text layout below is used only
    // when there are matches to highlight.
    if (ranges.isEmpty()) {
        painter->drawText(r, int(textAlignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
        return r;
    }
    // The layout gets the painter's device so that its glyphs are shaped for the same resolution
    // as the measured width.
    QTextLayout layout(shown, painter->font(), painter->device());
    QTextOption option(textAlignment | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    const int leading = painter->fontMetrics().leading();
    qreal sum = 0;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(r.width());
        line.setPosition(QPointF(0, sum + leading));
        sum += leading + line.height();
    }
    layout.endLayout();
    const int offset = (textAlignment & Qt::AlignBottom) ? int(r.height() - sum) : int((r.height() - sum) / 2);
    layout.draw(painter, QPointF(r.left(), r.top() + offset), QVector<QTextLayout::FormatRange>(ranges.begin(), ranges.end()));
    return r;
}

// A kind without a slot keeps -1 and skips the style sheet. A slot whose property is invalid or
// holds no usable pixmap also falls through to the theme manager, and without a manager the icon
// is null.
QIcon orv_getIcon(GridThemeManager::IconKind kind, const QSize &size, GridBase *grid)
{
    int slot = -1;
    switch (kind) {
    case GridThemeManager::FocusRowIndicatorIcon: slot = 37; break;
    case GridThemeManager::ColumnFilterToolIcon: slot = 40; break;
    case GridThemeManager::ColumnFilterToolBoldIcon: slot = 41; break;
    case GridThemeManager::ColumnMenuToolIcon: slot = 42; break;
    case GridThemeManager::SortAscendingIcon: slot = 38; break;
    case GridThemeManager::SortDescendingIcon: slot = 39; break;
    case GridThemeManager::EditorPopupOk: slot = 43; break;
    case GridThemeManager::EditorPopupCancel: slot = 44; break;
    case GridThemeManager::EditorPopupCross: slot = 45; break;
    default: break;
    }
    if (grid && slot >= 0) {
        const QVariant value = grid->styleSheetProperty(slot);
        if (value.isValid()) {
            // The aspect ratio is kept, so the result can be smaller than asked: a 32 by 16 pixmap
            // in a 16 by 16 size becomes 16 by 8.
            const QPixmap pixmap = value.value<QPixmap>();
            if (!pixmap.isNull())
                return QIcon(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    GridThemeManager *manager = GridBase::themeManager();
    return manager ? manager->getIcon(kind) : QIcon();
}

QColor orv_cellGround(const QStyleOptionViewItem &option)
{
    // A translucent background does not decide the final colour alone, so only a fully opaque one
    // counts. Otherwise selection comes before the alternate colour, since a selected alternate
    // row has both flags set.
    if (option.backgroundBrush.style() != Qt::NoBrush && option.backgroundBrush.color().alpha() == 255)
        return option.backgroundBrush.color();
    if (option.state & QStyle::State_Selected)
        return option.palette.color(QPalette::Highlight);
    if (option.features & QStyleOptionViewItem::Alternate)
        return option.palette.color(QPalette::AlternateBase);
    return option.palette.color(QPalette::Base);
}

// The steps build on each other: the grid's own state first, then the cell's flags, then the
// model's roles, and finally the sizes that depend on the chosen font and icon. A null view or
// option leaves everything untouched.
void orv_initCellStyleOption(GridViewBase *view, GridEditorStyleOption *option, GridModelDataBinding *binding,
                             const GridRow &row, int column, bool focusByColumn, bool selected, bool enabled,
                             bool, bool mouseOver, const QRect &rect, int alignment)
{
    if (!view || !option)
        return;
    GridViewOptions &options = view->options();
    const double zoom = options.zoomFactor();
    QWidget *grid = view->grid();
    // initFrom resets the state and copies the grid's palette, font metrics and rectangle. It has
    // to come first, or it would wipe the per-cell values set below.
    option->initFrom(grid);
    option->features = QStyleOptionViewItem::HasDisplay;
    option->viewItemPosition = QStyleOptionViewItem::Invalid;
    // The flag is only ever taken away here, so a cell passed as enabled still looks disabled in a
    // disabled grid. The palette group is picked afterwards because it depends on the outcome.
    if (!enabled)
        option->state &= ~QStyle::State_Enabled;
    if (!(option->state & QStyle::State_Enabled))
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    else if (option->state & QStyle::State_Active)
        option->palette.setCurrentColorGroup(QPalette::Active);
    else
        option->palette.setCurrentColorGroup(QPalette::Inactive);
    GridModelController *controller = view->modelController();
    GridViewPrimitiveBase *layout = view->layout();
    if (!focusByColumn && layout && layout->isAlternateRow(row))
        option->features |= QStyleOptionViewItem::Alternate;
    // As in Qt's item views, the focused cell shows the focus only while the
    // grid has the keyboard. A focused row without a focused column yet (a
    // fresh grid's) shows it on its first column, where the first key acts.
    bool hasFocus = false;
    if (controller && grid && grid->hasFocus()) {
        // In this mode the column alone decides and the row is not compared. Stripes are also left
        // out above, as they belong to rows.
        if (focusByColumn) {
            hasFocus = column == controller->focusedColumnIndex();
        } else if (controller->isCellFocused(row, column)) {
            hasFocus = true;
        } else if (column >= 0 && row.isValid() && controller->focusedColumnIndex() == -1
                   && controller->focusedRowIndex() == row.rowIndex()) {
            const GridColumn *first = view->getFirstColumn();
            hasFocus = first && first->index() == column;
        }
    }
    if (hasFocus)
        option->state |= QStyle::State_HasFocus;
    else
        option->state &= ~QStyle::State_HasFocus;
    option->showDecorationSelected =
        grid && grid->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, grid);
    if (selected)
        option->state |= QStyle::State_Selected;
    if (mouseOver)
        option->state |= QStyle::State_MouseOver;
    else
        option->state &= ~QStyle::State_MouseOver;
    option->rect = rect;
    QIcon icon;
    if (binding && row.isValid() && options.modelDecoration()) {
        // All five roles are fetched in one call. The code below reads them by position, so the
        // order of this array and the indices 0 to 4 must change together.
        QModelRoleData roles[] = {QModelRoleData(Qt::ForegroundRole), QModelRoleData(Qt::DecorationRole),
                                  QModelRoleData(Qt::BackgroundRole), QModelRoleData(Qt::TextAlignmentRole),
                                  QModelRoleData(Qt::FontRole)};
        QModelRoleDataSpan span(roles);
        binding->getMultiValue(row, span);
        QColor foreground;
        QBrush background;
        const QVariant &fg = roles[0].data();
        if (fg.canConvert<QBrush>() && (fg.typeId() == QMetaType::QColor || fg.typeId() == QMetaType::QBrush))
            foreground = fg.typeId() == QMetaType::QColor ? fg.value<QColor>() : fg.value<QBrush>().color();
        // A decoration can be a colour or brush, which fills the background, or an icon or pixmap,
        // which becomes the cell's icon.
        const QVariant &deco = roles[1].data();
        if (deco.typeId() == QMetaType::QColor)
            background = QBrush(deco.value<QColor>());
        else if (deco.typeId() == QMetaType::QBrush)
            background = deco.value<QBrush>();
        else if (deco.typeId() == QMetaType::QIcon)
            icon = deco.value<QIcon>();
        else if (deco.canConvert<QPixmap>() && deco.isValid())
            icon = QIcon(deco.value<QPixmap>());
        // Read after the decoration role so that an explicit background replaces a decoration
        // colour when the model supplies both.
        const QVariant &bg = roles[2].data();
        if (bg.typeId() == QMetaType::QColor)
            background = QBrush(bg.value<QColor>());
        else if (bg.typeId() == QMetaType::QBrush)
            background = bg.value<QBrush>();
        const QVariant &align = roles[3].data();
        // The model's alignment wins, and the caller's is used only when the model returns none.
        option->decorationAlignment = Qt::Alignment(align.isValid() ? align.toInt() : alignment);
        const QVariant &font = roles[4].data();
        option->font = orv_scaledFont(font.isValid() ? font.value<QFont>() : options.cellFont(), zoom);
        if (foreground.isValid()) {
            // HighlightedText is included so that the model's text colour also holds while the
            // cell is selected.
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::HighlightedText})
                option->palette.setColor(role, foreground);
        }
        if (background.style() != Qt::NoBrush) {
            // A selected cell's background is made more transparent: alpha 255 at opacity 0.5
            // becomes 127. As it is then no longer opaque, orv_cellGround reports the Highlight
            // colour for that cell.
            if (selected) {
                QColor c = background.color();
                c.setAlpha(int(c.alpha() * options.selectedDecorationOpacity()));
                background.setColor(c);
            }
            option->backgroundBrush = background;
        }
        if (!icon.isNull())
            option->icon = icon;
    } else {
        option->font = orv_scaledFont(options.cellFont(), zoom);
        option->decorationAlignment = Qt::Alignment(alignment);
    }
    const int small = grid ? grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) : 16;
    // actualSize may return less than the cell's rectangle, as an icon is not enlarged beyond what
    // it can supply. Without an icon the style's small icon size is zoomed and cut to whole
    // pixels, so 16 at 1.1 gives 17.
    option->decorationSize = !option->icon.isNull()
                                 ? option->icon.actualSize(rect.size(), QIcon::Normal, QIcon::Off)
                                 : QSize(int(small * zoom), int(small * zoom));
    // initFrom stored the metrics of the grid's font, so they are rebuilt for the font chosen
    // above.
    option->fontMetrics = QFontMetrics(option->font);
    option->findCaseSensitivity = int(Qt::CaseInsensitive);
    orv_fillFindOption(view, binding, option);
}

// Hovering or pressing gives full opacity, idle gives half, and the icon shifts by one scaled
// pixel only while both hold. The surrounding save and restore keep the shift, pen and opacity
// from reaching later drawing.
void orv_paintRemoveButton(QPainter *painter, const QRect &rect, bool hovered, bool pressed, const QWidget *widget)
{
    painter->save();
    if (hovered && pressed)
        painter->translate(orv_DPIScaled(1, widget), orv_DPIScaled(1, widget));
    const QIcon icon = FluentIcons::icon(FluentIcons::IconSymbol(1652), QColor());
    if (hovered || pressed) {
        painter->setPen(QColor(194, 28, 20));
        painter->setOpacity(1.0);
    } else {
        painter->setOpacity(0.5);
    }
    // The square's side is the rectangle's height: in a rectangle 40 wide and 16 high it is 16 by
    // 16 and starts 12 from the left.
    const QRect square = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(rect.height(), rect.height()), rect);
    icon.paint(painter, square, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter->restore();
}

// The returned font is not zoomed yet; orv_groupRowHeight leaves that to orv_captionSizeHint. For
// summary place 2 it is reduced to three quarters, so 12 points become 9.
QFont orv_groupRowFont(int level, const GridViewOptions *options)
{
    QFont font = options->groupRowFont(level);
    if (int(options->groupSummaryPlace()) == 2)
        font = orv_scaledFont(font, 0.75);
    return font;
}

// A positive configured height is capped at 10000 before the zoom, so 30 at zoom 1.5 gives 45.
// Zero or less means the height is measured from the level's font.
int orv_groupRowHeight(int level, const QWidget *widget, const GridViewOptions *options)
{
    const double zoom = options->zoomFactor();
    // Held like the cell height, so that the extents summed from it stay ints.
    if (options->groupRowHeight() > 0)
        return int(zoom * qMin(options->groupRowHeight(), 10000));
    return orv_captionSizeHint(widget, nullptr, orv_groupRowFont(level, options), zoom, QStringLiteral("Ag"), nullptr)
        .height();
}

// A style sheet height is returned as it is, without the zoom factor, whereas the measured
// fallback follows the cell font and the zoom. The group flag selects which of two style sheet
// properties is read.
int orv_summaryItemHeight(GridBase *grid, const GridViewOptions *options, bool group)
{
    if (grid) {
        const QVariant value = grid->styleSheetProperty(group ? 20 : 14);
        if (value.isValid())
            return value.toInt();
    }
    return orv_captionSizeHint(grid, nullptr, options->cellFont(), options->zoomFactor(), QStringLiteral("Ag"),
                               nullptr)
        .height();
}

bool orv_isTreeGrid(const GridViewBase *view)
{
    return view && qobject_cast<TreeGrid *>(view->grid()) != nullptr;
}

// The document draws from its own origin, so the painter is moved to the rectangle's corner and
// the clip is expressed relative to it. The cursor position of -1 keeps a text cursor from being
// drawn.
void orv_drawTextDocument(QPainter *painter, QTextDocument *document, const QPalette &palette, const QRect &rect)
{
    if (!painter || !document)
        return;
    painter->save();
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    QRect clip = painter->hasClipping() ? painter->clipBoundingRect().toRect()
                                        : QRect(0, 0, painter->device()->width(), painter->device()->height());
    // With a painter clip of 0,0 150x200 and a rectangle at 100,50 of 80x20, the overlap is 50x20
    // at 100,50, and 0,0 50x20 after the move. The layout can use it to skip what lies outside.
    clip = clip.intersected(rect).translated(-rect.topLeft());
    painter->translate(rect.topLeft());
    context.clip = QRectF(clip);
    painter->setClipRect(clip, Qt::IntersectClip);
    context.palette = palette;
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

void orv_drawText(QPainter *painter, const QString &text, const QRect &rect, int flags)
{
    painter->drawText(rect, flags, text);
}

namespace {

// The values set during the current paint pass, by widget; widgets live through one pass.
QHash<const QWidget *, bool> &noAnimationCache()
{
    static QHash<const QWidget *, bool> cache;
    return cache;
}

} // namespace

// The first call for a widget after a reset sets the property, and later ones only when the value
// differs. A change made to the property by other means goes unnoticed until the next reset.
void orv_setNoAnimation(QWidget *widget, bool noAnimation)
{
    if (!widget)
        return;
    QHash<const QWidget *, bool> &cache = noAnimationCache();
    // A property lookup by name walks the widget's whole meta-object: skip it while the value holds.
    const auto it = cache.constFind(widget);
    if (it != cache.cend() && it.value() == noAnimation)
        return;
    widget->setProperty("_orv_no_animation", noAnimation);
    cache.insert(widget, noAnimation);
}

void orv_resetNoAnimationCache()
{
    noAnimationCache().clear();
}

namespace {
// Starts at 1 and only grows, which leaves 0 free to mean that no pass is running.
quint64 s_paintPass = 1;
int s_paintDepth = 0;
int s_layoutDepth = 0;
} // namespace

quint64 orv_paintPass()
{
    return s_paintPass;
}

quint64 orv_currentPaintPass()
{
    return s_paintDepth > 0 ? s_paintPass : 0;
}

// The number moves on at both ends of a pass. From 1, an outer begin gives 2, a nested begin 3,
// the nested end 4 and the outer end 5, so the outer pass goes on under 4 and does not reuse
// entries stored under 2 or 3.
void orv_beginPaintPass()
{
    ++s_paintPass;
    ++s_paintDepth;
    orv_resetNoAnimationCache();
}

void orv_endPaintPass()
{
    // An end call without a begin must not push the depth below zero, or the next real pass would
    // count as not running.
    if (s_paintDepth > 0)
        --s_paintDepth;
    // A nested pass (a grid painted inside another one) ends with a fresh number for the outer one.
    ++s_paintPass;
}

quint64 orv_currentLayoutPass()
{
    return s_layoutDepth > 0 ? s_paintPass : 0;
}

// Shares the paint passes' counter, so that a cache keyed by either kind of pass never mistakes one for the other.
void orv_beginLayoutPass()
{
    // A layout started inside a paint pass also moves that pass's number on, so values cached
    // earlier in it are looked up again. Unlike a paint pass, it leaves the animation flags
    // cached.
    ++s_paintPass;
    ++s_layoutDepth;
}

void orv_endLayoutPass()
{
    if (s_layoutDepth > 0)
        --s_layoutDepth;
    ++s_paintPass;
}

QWidget *orv_styleOptionWidget(GridBase *grid, bool rowWise)
{
    if (!grid)
        return nullptr;
    // One entry: the shared widget is configured for one selection kind at a time, so only a run of
    // requests of the same kind may reuse the answer.
    static quint64 cachedPass = 0;
    static const GridBase *cachedGrid = nullptr;
    static bool cachedRowWise = false;
    static QWidget *cachedWidget = nullptr;
    const quint64 pass = orv_currentPaintPass();
    // Outside a paint pass the number is 0 and the grid is asked each time. The pass is compared
    // along with the pointers, so an entry for a grid deleted since then cannot match a new one at
    // the same address.
    if (pass != 0 && cachedPass == pass && cachedGrid == grid && cachedRowWise == rowWise && cachedWidget)
        return cachedWidget;
    QWidget *widget = grid->styleOptionWidget(rowWise);
    // The grid itself stands in when it offers no widget, so the result is null only for a null
    // grid.
    if (!widget)
        widget = grid;
    cachedPass = pass;
    cachedGrid = grid;
    cachedRowWise = rowWise;
    cachedWidget = widget;
    return widget;
}

QPixmap orv_createDevicePixmap(QPainter *painter, const QSize &size)
{
    const qreal ratio = painter && painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // At ratio 1.5 a size of 100x20 allocates 150x30 device pixels that still draw as 100x20. Qt
    // leaves the new pixels uninitialised, so the caller has to fill them before painting anything
    // partial or translucent.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QRect orv_fittedAlignedRect(Qt::LayoutDirection direction, Qt::Alignment alignment, const QSize &size,
                            const QRect &rect)
{
    QSize s = size;
    if (s.width() > rect.width() || s.height() > rect.height()) {
        // The smaller factor keeps the proportions: 32x16 in a 16x16 rectangle gives 0.5 and 1.0,
        // so 16x8. An empty side yields a factor of 0, which avoids dividing by zero and collapses
        // the size. A size that already fits is never enlarged.
        const double fx = rect.width() < 1 || s.width() <= 0 ? 0.0 : double(rect.width()) / s.width();
        const double fy = rect.height() < 1 || s.height() <= 0 ? 0.0 : double(rect.height()) / s.height();
        const double f = qMin(fx, fy);
        if (f < 1.0)
            s = QSize(int(s.width() * f), int(s.height() * f));
    }
    return QStyle::alignedRect(direction, alignment, s, rect);
}
