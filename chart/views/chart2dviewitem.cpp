/*
 * Arranges a cartesian view's axes, plot, series and labels, and routes painting, hit tests and
 * input to them. createItems builds the containers, and updateRanges binds the series items to
 * axis items before the ranges are computed; both must come before updateLayout. Layout repeats
 * layoutPass, collecting in m_labelMargins how far labels stick out, until the margins stop
 * growing or the passes run out. Painting and wheel input then depend on the form's rectangle,
 * while valueToScreen goes through the axes bound to a series.
 */
#include "chart2dviewitem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chart2dviewserieslabelitem_p.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartgeometry_p.h"
#include "charthitinfo.h"
#include "chartseries2d.h"
#include "chartserieslabelitem_p.h"
#include "chartview2d.h"
#include "chartview_p.h"
#include "chartviewform_p.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

#include <cmath>
#include <limits>

Chart2DViewItem::Chart2DViewItem(ChartView2D *view, GraphicsItem *parent)
    : ChartViewItem(view, parent)
{
}

// The cast holds because the constructor accepts nothing but a ChartView2D.
ChartView2D *Chart2DViewItem::view2D() const
{
    return static_cast<ChartView2D *>(m_view);
}

// Keeps the order of creation: X, secondary X, Y, secondary Y. Layout and hit testing depend on
// it. The list is empty before createItems.
QList<Chart2DViewAxisItem *> Chart2DViewItem::axisItems() const
{
    QList<Chart2DViewAxisItem *> items;
    if (!m_axisContainer)
        return items;
    for (GraphicsItem *item : m_axisContainer->childItems()) {
        if (auto *axis = qobject_cast<Chart2DViewAxisItem *>(item))
            items.append(axis);
    }
    return items;
}

QRect Chart2DViewItem::plotRect() const
{
    return m_formItem ? m_formItem->rect() : QRect();
}

void Chart2DViewItem::createItems()
{
    ChartViewItem::createItems();
    ChartView2D *view = view2D();
    m_formContainer = new GraphicsItem(this);
    m_formItem = ChartViewPrivate::get(view)->form->createFormItem(m_formContainer);
    m_axisContainer = new GraphicsItem(this);
    // This order decides the stacking on a shared side: layoutPass places the last axis outermost,
    // so a secondary X axis lies outside a primary one. The casts give the list a single element
    // type.
    for (ChartAxis *axis : { static_cast<ChartAxis *>(view->axisX()),
                             static_cast<ChartAxis *>(view->secondaryAxisX()),
                             static_cast<ChartAxis *>(view->axisY()),
                             static_cast<ChartAxis *>(view->secondaryAxisY()) }) {
        if (ChartAxisItem *item = ChartAxisPrivate::get(axis)->createAxisItem(m_axisContainer))
            item->initialize();
    }
    // Series items hang below the form item rather than directly below the view, while labels get
    // a container of their own on the view. updateRanges looks for series in this container.
    m_seriesItem = new GraphicsItem(m_formItem);
    m_formItem->setSeriesContainer(m_seriesItem);
    m_labelsItem = new GraphicsItem(this);
}

void Chart2DViewItem::updateRanges()
{
    if (!m_seriesItem)
        return;
    QList<Chart2DViewSeriesItem *> series;
    for (GraphicsItem *item : m_seriesItem->childItems()) {
        if (auto *s = qobject_cast<Chart2DViewSeriesItem *>(item))
            series.append(s);
    }
    // Every series prepares and every binding is made before the first axis updates its range, so
    // no range is computed from a partly filled axis.
    for (Chart2DViewSeriesItem *s : std::as_const(series))
        s->prepareRanges();
    const QList<Chart2DViewAxisItem *> axes = axisItems();
    for (Chart2DViewAxisItem *axisItem : axes) {
        ChartAxis *axis = axisItem->axis();
        for (Chart2DViewSeriesItem *s : std::as_const(series)) {
            auto *s2d = qobject_cast<ChartSeries2D *>(s->series());
            if (!s2d || !s2d->isVisible())
                continue;
            // A series is matched to a value axis and an argument axis separately. One with
            // isSecondaryAxisY set and isSecondaryAxisX clear goes to the secondary Y and the
            // primary X axis. Hidden series are not bound and so keep out of the axes.
            if (axis->isValuesAxis() && s2d->isSecondaryAxisY() == axis->isSecondary()) {
                axisItem->addSeriesItem(s);
                s->setAxisYItem(axisItem);
            } else if (!axis->isValuesAxis() && s2d->isSecondaryAxisX() == axis->isSecondary()) {
                axisItem->addSeriesItem(s);
                s->setAxisXItem(axisItem);
            }
        }
    }
    for (Chart2DViewAxisItem *axisItem : axes) {
        ChartAxisPrivate::get(axisItem->axis())->updateRange(axisItem);
        axisItem->addLegendEntries();
    }
    for (Chart2DViewSeriesItem *s : std::as_const(series))
        s->sortPointItems();
}

// The margins only grow from pass to pass, so the loop settles or stops at MaxLayoutPasses. If
// labels reach 12 pixels beyond the left edge in pass 1, pass 2 starts 12 further in; reaching 12
// again leaves the margins equal and ends the loop, while reaching 15 leads to a pass 3 with 15.
// After the last pass its layout stands, even if more room was wanted.
void Chart2DViewItem::updateLayout(QRect &rect, int axisExtent)
{
    layoutTitleItems(rect, m_titlesItem);
    ChartViewPrivate::get(m_view)->labelArrangement.beginLayout();
    m_givenRect = rect;
    m_labelMargins = QMargins();
    m_layoutPasses = 0;
    QMargins margins;
    for (int pass = 0; pass < MaxLayoutPasses; ++pass) {
        // Reset for each pass because addLabelOverflow can only enlarge the margins.
        m_labelMargins = QMargins();
        ++m_layoutPasses;
        layoutPass(rect.marginsRemoved(margins), axisExtent);
        // A pass laid out within the margins leaves its labels as far beyond
        // its rectangle as the margins reach: they lie inside the view. Only
        // labels that reach further (a step and its labels changed with the
        // plot's size) ask for another pass.
        const QMargins wanted(qMax(margins.left(), m_labelMargins.left()),
                              qMax(margins.top(), m_labelMargins.top()),
                              qMax(margins.right(), m_labelMargins.right()),
                              qMax(margins.bottom(), m_labelMargins.bottom()));
        if (wanted == margins)
            break;
        margins = wanted;
    }
}

// Works in two sweeps. The first takes each visible axis' depth off the plot to find where the
// plot ends up; the second walks inward from the outer edge and places the axes along that plot.
// Depths are read again in the second sweep, after fitLabels.
void Chart2DViewItem::layoutPass(const QRect &itemRect, int axisExtent)
{
    // Set before the view's updateLayout, which records the item's rect() and ignores the
    // rectangle passed to it.
    m_rect = itemRect;
    view2D()->updateLayout(this, itemRect);
    QRect plot = itemRect;
    const QList<Chart2DViewAxisItem *> axes = axisItems();
    for (Chart2DViewAxisItem *axisItem : axes) {
        axisItem->calcSize(plot, axisExtent);
        const int h = axisItem->depth();
        ChartAxis *axis = axisItem->axis();
        if (!axis->isVisible())
            continue;
        const bool near = axis->alignment() == ChartAxis::AxisNear;
        if (axisItem->isVertical()) {
            if (near) {
                // A side that already holds an axis gets a gap of 10 first. With itemRect starting
                // at 0, depths 40 and 30 move the left edge to 40, then to 50 and 80.
                if (plot.left() != itemRect.left())
                    plot.setLeft(plot.left() + 10);
                plot.setLeft(plot.left() + h);
            } else {
                if (plot.right() != itemRect.right())
                    plot.setRight(plot.right() - 10);
                plot.setRight(plot.right() - h);
            }
        } else if (near) {
            if (plot.bottom() != itemRect.bottom())
                plot.setBottom(plot.bottom() - 10);
            plot.setBottom(plot.bottom() - h);
        } else {
            if (plot.top() != itemRect.top())
                plot.setTop(plot.top() + 10);
            plot.setTop(plot.top() + h);
        }
    }
    // Labels are fitted once all axes have taken their share, since an earlier plot would still be
    // too large.
    for (Chart2DViewAxisItem *axisItem : axes)
        axisItem->fitLabels(plot);
    QRect work = itemRect;
    // Reversed because placement starts at the outer edge. With the depths 40 and 30 from above,
    // the second axis starts at 0 and the first at 40 after the gap, so work ends at 80, where the
    // plot begins.
    for (auto it = axes.crbegin(); it != axes.crend(); ++it) {
        Chart2DViewAxisItem *axisItem = *it;
        const int h = axisItem->depth();
        const bool near = axisItem->axis()->alignment() == ChartAxis::AxisNear;
        if (axisItem->isVertical()) {
            if (near) {
                if (work.left() != itemRect.left())
                    work.setLeft(work.left() + 10);
                // QRect includes both corners, so a near axis is h + 1 pixels wide and shares its
                // last column with the plot. A far axis, below, is h wide and ends just outside
                // it.
                axisItem->setRect(QRect(QPoint(work.left(), plot.top()), QPoint(work.left() + h, plot.bottom())));
                work.setLeft(work.left() + h);
            } else {
                if (work.right() != itemRect.right())
                    work.setRight(work.right() - 10);
                axisItem->setRect(QRect(QPoint(work.right() - h + 1, plot.top()), QPoint(work.right(), plot.bottom())));
                work.setRight(work.right() - h);
            }
        } else if (near) {
            if (work.bottom() != itemRect.bottom())
                work.setBottom(work.bottom() - 10);
            axisItem->setRect(QRect(QPoint(plot.left(), work.bottom() - h), QPoint(plot.right(), work.bottom())));
            work.setBottom(work.bottom() - h);
        } else {
            if (work.top() != itemRect.top())
                work.setTop(work.top() + 10);
            axisItem->setRect(QRect(QPoint(plot.left(), work.top()), QPoint(plot.right(), work.top() + h - 1)));
            work.setTop(work.top() + h);
        }
    }
    // work still shares its bottom row with a near horizontal axis; moving it up by one puts the
    // form just above that row without changing its size.
    const QRect form = work.translated(0, -1);
    if (m_formItem)
        m_formItem->setRect(form);
    // With no plot left, the label margins stay zero, so updateLayout sees nothing new to reserve
    // and stops.
    if (form.width() <= 0 || form.height() <= 0)
        return;
    // The first and last labels of an axis stand half beyond the plot's
    // ends: their room is taken as a point label's is.
    for (Chart2DViewAxisItem *axisItem : axes) {
        for (const QRectF &r : axisItem->labelRects())
            addLabelOverflow(r);
    }
    updateSeriesLayout();
    if (m_labelsItem) {
        for (GraphicsItem *item : m_labelsItem->childItems()) {
            if (auto *label = qobject_cast<ChartSeriesLabelItem *>(item))
                label->updateLayout();
        }
    }
    arrangeLabels();
    // A label the arrangement moved beyond the view takes its room too.
    if (m_labelsItem) {
        for (GraphicsItem *item : m_labelsItem->childItems()) {
            if (auto *label = qobject_cast<Chart2DViewSeriesLabelItem *>(item)) {
                const QRectF shown = label->shownRect();
                if (!shown.isNull())
                    addLabelOverflow(shown);
            }
        }
    }
}

// Widens each margin to the farthest reach seen in this pass. With m_rect starting at 0 and 200
// wide, a label at -12 asks for 12 on the left, one at -7 then changes nothing, and one at -5000
// is held to 200.
void Chart2DViewItem::addLabelOverflow(const QRectF &labelRect)
{
    // No margin exceeds the item: a label far off screen would otherwise
    // push the next pass' rectangle beyond the int range.
    auto grow = [](int &side, double distance, int extent) {
        // A NaN distance fails this comparison too and leaves the margin alone.
        if (distance > 0)
            side = qMax(side, qMin(boundedInt(distance), qMax(0, extent)));
    };
    int left = m_labelMargins.left(), top = m_labelMargins.top();
    int right = m_labelMargins.right(), bottom = m_labelMargins.bottom();
    grow(left, m_rect.left() - labelRect.left(), m_rect.width());
    grow(top, m_rect.top() - labelRect.top(), m_rect.height());
    // QRect::right() is left + width - 1 while QRectF::right() is left + width, hence the + 1. For
    // a 200 wide rectangle at 0, a label ending at 200 fits and one ending at 206 is 6 over.
    grow(right, labelRect.right() - (m_rect.right() + 1), m_rect.width());
    grow(bottom, labelRect.bottom() - (m_rect.bottom() + 1), m_rect.height());
    m_labelMargins = QMargins(left, top, right, bottom);
}

// Returns -1 for a view without axis items, which Chart2DItem::updateLayout reads as no extent to
// share.
int Chart2DViewItem::maxAxisExtent()
{
    int extent = -1;
    for (Chart2DViewAxisItem *axisItem : axisItems())
        extent = qMax(extent, axisItem->textExtent());
    return extent;
}

void Chart2DViewItem::paint(QPainter *painter)
{
    // The same test ends layoutPass before series and labels are placed, so nothing is drawn from
    // positions that were not updated.
    const QRect plot = plotRect();
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    GraphicsItem::paint(painter);
}

void Chart2DViewItem::paintPlotLayer(QPainter *painter, const QRect &plotRect, PlotLayer layer)
{
    if (layer != LayerBehindSeries)
        return;
    // All interlaced bands go down before any grid line; in a single loop the bands of a later
    // axis could cover the lines of an earlier one.
    const QList<Chart2DViewAxisItem *> axes = axisItems();
    for (Chart2DViewAxisItem *axisItem : axes)
        axisItem->paintInterlaced(painter, plotRect);
    for (Chart2DViewAxisItem *axisItem : axes)
        axisItem->paintGridLines(painter, plotRect);
}

// Child items get the first chance. Without the HitView flag a miss returns false, and Chart2DItem
// goes on to the legend and the titles.
bool Chart2DViewItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (GraphicsItem::hitTest(point, hit, flags))
        return true;
    if (!m_rect.contains(point) || !(flags & ChartHitInfo::HitView))
        return false;
    hit->m_hitInfo = ChartHitInfo::HitView;
    const QList<Chart2DViewAxisItem *> axes = axisItems();
    for (Chart2DViewAxisItem *axisItem : axes) {
        // Each axis writes to its own ChartHitInfo, so hit remains a plain view hit unless an axis
        // accepts the point.
        ChartHitInfo fresh;
        if (axisItem->hitTest(point, &fresh, flags)) {
            *hit = fresh;
            return true;
        }
    }
    for (Chart2DViewAxisItem *axisItem : axes) {
        const QRect a = axisItem->axisRect();
        // Stretches the axis rectangle across the whole view, so a point inside the plot matches
        // as well. The first match ends the loop, which favours the X axes.
        const QRect band = axisItem->isVertical() ? QRect(m_rect.left(), a.top(), m_rect.width(), a.height())
                                                  : QRect(a.left(), m_rect.top(), a.width(), m_rect.height());
        if (!band.contains(point))
            continue;
        ChartAxis *axis = axisItem->axis();
        ChartAxis *other = axis->perpendecularAxis();
        const unsigned int otherID = other ? other->axisID() : 0xFFFFFFFF;
        // m_index takes the argument axis and m_pointIndex the value axis, whichever of them
        // matched. With IDs 1 and 2, both cases give 1 and 2. 0xFFFFFFFF stands in when there is
        // no perpendicular axis.
        if (!axis->isValuesAxis()) {
            hit->m_index = axis->axisID();
            hit->m_pointIndex = otherID;
        } else {
            hit->m_index = otherID;
            hit->m_pointIndex = axis->axisID();
        }
        break;
    }
    return true;
}

void Chart2DViewItem::mousePressEvent(QMouseEvent *event)
{
    if (!view2D()->isScrollBarEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    // The form comes before the axes and the search ends at the first taker, so a press has at
    // most one receiver. The wheel event below goes to every axis.
    if (m_formItem && m_formItem->rect().contains(pos)) {
        m_formItem->mousePressEvent(event);
        return;
    }
    for (Chart2DViewAxisItem *axisItem : axisItems()) {
        if (axisItem->axisRect().contains(pos)) {
            axisItem->mousePressEvent(event);
            return;
        }
    }
}

void Chart2DViewItem::wheelEvent(QWheelEvent *event)
{
    if (!view2D()->isZoomEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    if (!plotRect().contains(pos))
        return;
    for (Chart2DViewAxisItem *axisItem : axisItems())
        axisItem->wheelEvent(event);
}

bool Chart2DViewItem::isAnyAxisZoomed() const
{
    for (Chart2DViewAxisItem *axisItem : axisItems()) {
        if (axisItem->isZoomed())
            return true;
    }
    return false;
}

void Chart2DViewItem::panAxes(int dx, int dy)
{
    for (Chart2DViewAxisItem *axisItem : axisItems())
        axisItem->panBy(dx, dy);
}

// Needs the axes bound by updateRanges; a coordinate without an axis becomes 0. A rotated view
// swaps the results, since its X axis yields the vertical position: 10 for x and 50 for y give
// (10, 50) normally and (50, 10) when rotated. Callers must expect NaN for an incomplete point.
QPointF Chart2DViewItem::valueToScreen(const Chart2DViewSeriesItem *seriesItem, double x,
                                       double y) const
{
    // A point without one of its coordinates has no place on the plot.
    if (std::isnan(x) || std::isnan(y)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return QPointF(nan, nan);
    }
    const ChartAxisItem *ax = seriesItem ? seriesItem->axisXItem() : nullptr;
    const ChartAxisItem *ay = seriesItem ? seriesItem->axisYItem() : nullptr;
    const double px = ax ? ax->axis()->valueToPoint(x) : 0.0;
    const double py = ay ? ay->axis()->valueToPoint(y) : 0.0;
    if (view2D()->isRotated())
        return QPointF(py, px);
    return QPointF(px, py);
}
