/*
 * Draws the plot area of a chart view and turns mouse drags on it into axis panning. ChartViewForm
 * holds the fill and colour settings and creates the item that paints with them. That item looks
 * up the enclosing ChartViewItem through its parents whenever it needs plot layers, the zoom state
 * or panning. A left press starts a drag, later moves pass on the distance since the last one, and
 * a left release ends it.
 */
#include "chartviewform_p.h"
#include "chart.h"
#include "chartfilldrawhelper_p.h"
#include "chartpainter_p.h"
#include "charttheme_p.h"
#include "chartview.h"
#include "chartviewitem_p.h"

#include <QtGui/QMouseEvent>

#include <QtGui/QPainter>

ChartViewForm::ChartViewForm(ChartView *view)
    : QObject(view), m_view(view), m_fill(new ChartFillDrawHelper(this))
{
}

ChartViewFormItem *ChartViewForm::createFormItem(QObject *parent)
{
    return new ChartViewFormItem(this, parent);
}

ChartFillDrawHelper *ChartViewForm::activeFillHelper() const
{
    if (m_fill->fillStyle() != Qt::NoBrush)
        return m_fill;
    if (ChartTheme *theme = chartTheme(m_view))
        return theme->areasTheme()->fill;
    // With neither an own style nor a theme, the form's own helper is returned although its style
    // is Qt::NoBrush, so the caller still has an object to draw with.
    return m_fill;
}

ChartViewFormItem::ChartViewFormItem(ChartViewForm *form, QObject *parent)
    : GraphicsItem(parent), m_form(form)
{
}

namespace {

// Climbs the parent chain to the nearest ChartViewItem. The result is null when the item hangs
// outside a view, and callers check for that.
ChartViewItem *owningViewItem(const GraphicsItem *item)
{
    for (GraphicsItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (auto *viewItem = qobject_cast<ChartViewItem *>(p))
            return viewItem;
    }
    return nullptr;
}

} // namespace

bool ChartViewFormItem::anyAxisZoomed() const
{
    ChartViewItem *viewItem = owningViewItem(this);
    return viewItem && viewItem->isAnyAxisZoomed();
}

void ChartViewFormItem::paint(QPainter *painter)
{
    ChartView *view = m_form->view();
    Chart *chart = view ? view->chart() : nullptr;
    ChartViewItem *viewItem = owningViewItem(this);
    if (!(chart && chart->transparentBackground()) && m_form->backgroundBrush.style() == Qt::NoBrush) {
        ChartFillDrawHelper *fill = m_form->activeFillHelper();
        if (m_form->backgroundColor.isValid())
            fill->fillRect(painter, QRectF(m_rect), m_form->backgroundColor, m_form->backgroundColor);
        else
            fill->fillRect(painter, QRectF(m_rect));
    }
    ChartPainter::painter()->drawRect(painter, QRectF(m_rect), view ? view->borderColor() : QColor(),
                                      1, 0, 0);
    // The call order is the stacking order: fill and border lie lowest, then the rear layer, the
    // series and the front layer.
    if (viewItem)
        viewItem->paintPlotLayer(painter, m_rect, ChartViewItem::LayerBehindSeries);
    if (m_series) {
        // Intersecting keeps a clip set by the caller in force, and the save/restore pair stops
        // this one from cutting off the front layer.
        painter->save();
        painter->setClipRect(m_rect, Qt::IntersectClip);
        m_series->paint(painter);
        painter->restore();
    }
    if (viewItem)
        viewItem->paintPlotLayer(painter, m_rect, ChartViewItem::LayerInFrontOfSeries);
}

void ChartViewFormItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !anyAxisZoomed())
        return;
    m_dragging = true;
    m_lastPos = event->position().toPoint();
    if (Chart *chart = m_form->view() ? m_form->view()->chart() : nullptr)
        chart->setCursor(Qt::OpenHandCursor);
}

void ChartViewFormItem::mouseReleaseEvent(QMouseEvent *event)
{
    GraphicsItem::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    if (Chart *chart = m_form->view() ? m_form->view()->chart() : nullptr)
        chart->unsetCursor();
}

void ChartViewFormItem::mouseMoveEvent(QMouseEvent *event)
{
    Chart *chart = m_form->view() ? m_form->view()->chart() : nullptr;
    const QPoint pos = event->position().toPoint();
    // The frame's outermost pixel does not count as inside: for x from 0 to 99, positions 1 to 98
    // pass. Leaving does not end a drag, and m_lastPos stays as it was, so the first move back
    // inside covers the whole distance.
    if (!m_rect.adjusted(1, 1, -1, -1).contains(pos)) {
        if (chart)
            chart->unsetCursor();
        return;
    }
    ChartViewItem *viewItem = owningViewItem(this);
    if (anyAxisZoomed() && chart)
        chart->setCursor(Qt::PointingHandCursor);
    if (!m_dragging || !viewItem)
        return;
    const QPoint delta = pos - m_lastPos;
    m_lastPos = pos;
    if (chart)
        chart->setCursor(Qt::OpenHandCursor);
    viewItem->panAxes(delta.x(), delta.y());
}
