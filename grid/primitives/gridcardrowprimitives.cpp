/*
 * Lays out and paints the rows of a card view and handles clicks on their parts. A data row keeps
 * one caption primitive per added column and a remove button. Its geometry runs from
 * contentRect(), which applies the card's offset and margin, through titleRect() to paintEvent().
 * This depends on the view's layout being a GridCardViewPrimitive; without one, contentRect()
 * falls back to the base rect and the card body and title are not painted. Captions and the remove
 * button go back through the row's layout item to learn which row to focus or remove.
 */
#include "gridcardrowprimitives.h"

#include "customshadoweffect.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcardview.h"
#include "gridcardviewprimitive.h"
#include "gridcolumnbase.h"
#include "gridcolumneditorprimitive.h"
#include "grideditorstyleoption.h"
#include "gridheaderstyleoption.h"
#include "gridrowslayoutengine.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "paintinghelpers.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtGui/QTextOption>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QStyle>

namespace {

// Null for a null view, and also when the layout is of another class, so callers test the result
// before using it.
GridCardViewPrimitive *cardLayoutOf(GridViewBase *view)
{
    return view ? qobject_cast<GridCardViewPrimitive *>(view->layout()) : nullptr;
}

int cardOffsetOf(const GridRowLayoutItem *item)
{
    // Every item of a card view is a card item: the engine makes no other kind.
    return item ? static_cast<const GridCardRowLayoutItem *>(item)->cardOffset() : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// GridCardDataRowPrimitive

GridCardDataRowPrimitive::GridCardDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridDataRowPrimitive(parent, item)
{
    m_removeButton = new GridCardRowRemoveButtonPrimitive(this);
    m_removeButton->setVisibility(false);
}

GridCardDataRowPrimitive::~GridCardDataRowPrimitive()
{
    // The button holds a pointer back to this row, so it goes while the row is still whole.
    // Clearing the map below drops pointers only and deletes no caption.
    delete m_removeButton;
    m_removeButton = nullptr;
    // The captions are children of this row: the base destructor deletes them.
    m_captions.clear();
}

void GridCardDataRowPrimitive::addCaption(GridColumnBase *column)
{
    if (!column)
        return;
    // take() gives null for a column without a caption, and deleting null does nothing. Adding a
    // column twice therefore replaces its caption instead of leaving two.
    delete m_captions.take(column);
    auto *caption = new GridCardColumnPrimitive(this, column);
    m_captions.insert(column, caption);
    caption->createEditorPrimitive();
}

bool GridCardDataRowPrimitive::removeCaption(GridColumnBase *column)
{
    // Taken out of the map before the delete, so the map never holds a dangling pointer.
    GridColumnPrimitive *caption = m_captions.take(column);
    if (!caption)
        return false;
    delete caption;
    return true;
}

QRect GridCardDataRowPrimitive::contentRect(bool cardOnly) const
{
    // The offset moves only the leading edge, so the rect shrinks rather than shifts. In a
    // horizontal layout, x from 0 to 299 with offset 100 becomes 100 to 299; with cardOnly and a
    // margin of 5 it becomes 105 to 294.
    QRect r = GridRowPrimitiveAbstract::contentRect(false);
    GridViewBase *v = view();
    GridCardViewPrimitive *layout = cardLayoutOf(v);
    if (!layout)
        return r;
    const int offset = cardOffsetOf(m_item);
    if (layout->orientation() == Qt::Horizontal)
        r.setLeft(r.left() + offset);
    else
        r.setTop(r.top() + offset);
    if (cardOnly && layout->cardView()) {
        const int margin = layout->cardView()->cardOptions().itemMargin();
        r.adjust(margin, margin, -margin, -margin);
    }
    return r;
}

QRect GridCardDataRowPrimitive::titleRect() const
{
    GridCardViewPrimitive *layout = cardLayoutOf(view());
    if (!layout || !layout->cardView())
        return QRect();
    const GridCardViewOptions &options = layout->cardView()->cardOptions();
    const int padding = options.itemPadding();
    // The title lies inside both the margin and the padding. Only its height follows the zoom, and
    // int() cuts the fraction: 21 at zoom 1.5 gives 31. The height is not limited to that of the
    // card.
    QRect r = contentRect(true).adjusted(padding, padding, -padding, -padding);
    r.setHeight(int(layout->metrics().zoomFactor * options.itemTitleHeight()));
    return r;
}

QString GridCardDataRowPrimitive::titleText() const
{
    GridCardViewPrimitive *layout = cardLayoutOf(view());
    const QString title = layout && layout->cardView() ? layout->cardView()->cardOptions().itemTitleText() : QString();
    // A title "Card" on row 3 reads "Card 3"; a row without an item shows -1.
    return QStringLiteral("%1 %2").arg(title).arg(m_item ? m_item->rowIndex() : -1);
}

void GridCardDataRowPrimitive::updateBorders()
{
    // Cards draw no grid lines.
}

void GridCardDataRowPrimitive::paintRowPanel(QPainter *painter, GridEditorStyleOption &option)
{
    GridCardViewPrimitive *layout = cardLayoutOf(view());
    if (!layout || !layout->cardView())
        return;
    // option.rect is the card body; the image is larger by the margin on each side, which leaves
    // room for the shadow. A 200 x 100 body with margin 6 needs a 212 x 112 image.
    const int margin = layout->cardView()->cardOptions().itemMargin();
    const QRect o = option.rect;
    const QRect outer = o.adjusted(-margin, -margin, margin, margin);
    if (outer.width() <= 0 || outer.height() <= 0)
        return;
    const QBrush body = option.palette.brush(QPalette::AlternateBase);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Blurring a shadow is costly, so the finished image is cached and shared by cards with the
    // same key. Anything new that alters the image must also enter the key, or stale images will
    // be drawn.
    const QString key = layout->backgroundCacheKey(outer.size(), body, ratio);
    QPixmap background;
    if (!QPixmapCache::find(key, &background)) {
        // The pixmap is allocated in device pixels but painted in logical ones: at ratio 2, a 212
        // x 112 image has 424 x 224 pixels.
        QPixmap source(outer.size() * ratio);
        source.setDevicePixelRatio(ratio);
        source.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is passed on, as a pixmap should
            // not be used as a source while it is being painted on.
            QPainter p(&source);
            p.translate(margin, margin);
            p.fillRect(QRect(0, 0, o.width(), o.height()), body);
        }
        auto *shadow = new QGraphicsDropShadowEffect;
        shadow->setColor(QColor(40, 40, 40, 245));
        shadow->setOffset(0, 3);
        shadow->setBlurRadius(15);
        background = orv_applyGraphicsEffect(source, shadow, 1.0);
        background.setDevicePixelRatio(ratio);
        QPixmapCache::insert(key, background);
    }
    painter->drawPixmap(outer, background);
    if (option.showDecorationSelected) {
        // The row panel (selection, hover) lands on the card body. Drawn over the image, clipped to it,
        // it gives the pixels of a panel drawn into a copy of the image, without copying it per card.
        painter->save();
        // IntersectClip narrows the clip the painter already has; replacing it would let the panel
        // paint outside the area being redrawn.
        painter->setClipRect(outer, Qt::IntersectClip);
        GridRowPrimitiveAbstract::paintRowPanel(painter, option);
        painter->restore();
    }
}

void GridCardDataRowPrimitive::paintEvent(QPainter &painter)
{
    // The base paints first so that the title band and text land on top of the card.
    GridDataRowPrimitive::paintEvent(painter);
    GridViewBase *v = view();
    GridCardViewPrimitive *layout = cardLayoutOf(v);
    if (!layout)
        return;
    const QRect rect = titleRect();
    if (rect.isEmpty())
        return;
    // v cannot be null here, since cardLayoutOf() found a layout through it.
    const int m = orv_getPixelMetric(QStyle::PM_HeaderMargin, v->grid());
    GridThemeManager *theme = GridBase::themeManager();
    const QPalette shade = theme ? theme->shadePalette() : QPalette();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap band = layout->titleBand(rect.size(), shade.color(QPalette::Light), ratio);
    if (!band.isNull())
        painter.drawPixmap(rect.topLeft(), band);
    // Saved so that the title's pen does not carry over into whatever is painted next.
    painter.save();
    painter.setPen(QPen(shade.color(QPalette::Dark), 1));
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(rect.adjusted(m, 0, -m, 0)), titleText(), textOption);
    painter.restore();
}

// ---------------------------------------------------------------------------
// GridCardGroupRowPrimitive

GridCardGroupRowPrimitive::GridCardGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridGroupRowPrimitive(parent, item)
{
}

// ---------------------------------------------------------------------------
// GridCardRowRemoveButtonPrimitive

GridCardRowRemoveButtonPrimitive::GridCardRowRemoveButtonPrimitive(GridCardDataRowPrimitive *dataRow)
    : GridCloseButtonPrimitive(dataRow), m_dataRow(dataRow)
{
}

void GridCardRowRemoveButtonPrimitive::click(QMouseEvent *)
{
    // The row index is read at click time, not stored. The removal comes last, so nothing here
    // touches the row afterwards.
    GridRowLayoutItem *item = m_dataRow ? m_dataRow->layoutItem() : nullptr;
    GridViewBase *v = item ? item->view() : nullptr;
    if (v && item->rowIndex() >= 0)
        v->removeRowByIndex(item->rowIndex());
}

// ---------------------------------------------------------------------------
// GridCardColumnPrimitive

GridCardColumnPrimitive::GridCardColumnPrimitive(GridCardDataRowPrimitive *dataRow, GridColumnBase *column)
    : GridColumnPrimitive(dataRow, column), m_dataRow(dataRow)
{
    setId(GridHitInfo::ColumnHeader);
}

void GridCardColumnPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    // The pressed part is recorded and repainted for any button; only a press that passes
    // checkClickEvent() for the left button moves the focus. It goes to this column's cell in the
    // card's own row, with NotActivate so that the editor is not opened.
    e->ignore();
    m_pressedSubControls = hitTestSubControls(point);
    update();
    if (!checkClickEvent(e, false, Qt::LeftButton))
        return;
    GridRowLayoutItem *item = m_dataRow ? m_dataRow->layoutItem() : nullptr;
    GridViewBase *v = view();
    if (v && item && m_column)
        v->setCellFocus(item->rowIndex(), v->getColumnIndex(m_column), e->modifiers(), GridEditor::NotActivate);
}

void GridCardColumnPrimitive::clickEvent(QMouseEvent *)
{
    // A click on a field caption does not sort.
}

void GridCardColumnPrimitive::resizeEvent(const QRect &rect)
{
    // The base class handles the new size first, then the editor is fitted to captionRect() rather
    // than to the full rect.
    GridColumnPrimitive::resizeEvent(rect);
    if (m_editorPrimitive)
        m_editorPrimitive->setRect(captionRect());
}

void GridCardColumnPrimitive::createEditorPrimitive()
{
    createCaptionEditorPrimitive();
}

int GridCardColumnPrimitive::dropPosition(const QPoint &point, bool rowsAllowed) const
{
    // Qt::Vertical is passed whatever the orientation of the view, unlike contentRect(), which
    // follows it.
    return orv_dropPosition(this, point, Qt::Vertical, rowsAllowed);
}
