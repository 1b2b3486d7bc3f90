/*
 * Lays out, draws and hit-tests plain and stacked bars and places their labels. prepareRanges
 * shares a group's width out in slots among the bar series of the view; updateDisplayValues then
 * piles the values of the stacked series in one slot, so it needs slots and group heads to be set
 * before it. No rectangle is stored: rect() derives it from the slot, the group width and the
 * current axis scale, and painting, hit testing and label anchors call it, so they agree on where
 * a bar is. A null rectangle marks a bar with no place on the screen.
 */
#include "chartbarseriesitem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisrange_p.h"
#include "chartbarseries2d.h"
#include "chartbarseries2d_p.h"
#include "chartborder.h"
#include "chartdatapoint.h"
#include "chartfilldrawhelper_p.h"
#include "charthitinfo.h"
#include "chartpainter_p.h"
#include "chartview2d.h"

#include <QtCore/QHash>

#include <cmath>
#include <memory>

namespace {

ChartBarSeries2DPrivate *barPrivate(ChartBarSeries2D *series)
{
    return series ? static_cast<ChartBarSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

// False for a null item and for an item whose view is not a ChartView2D, so callers need no check
// of their own.
bool isRotated(const ChartSeriesItem *item)
{
    auto *view = qobject_cast<ChartView2D *>(item ? item->view() : nullptr);
    return view && view->isRotated();
}

// Clamps first, so a transparency set to 300 paints as 255 and one of -5 as 0.
QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(qBound(0, alpha, 255));
    return color;
}

} // namespace

ChartBarSeriesItem::ChartBarSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, false)
{
}

ChartBarSeries2D *ChartBarSeriesItem::barSeries() const
{
    return qobject_cast<ChartBarSeries2D *>(series());
}

ChartSeriesPointItem *ChartBarSeriesItem::createPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartBarSeriesPointItem(point, parent);
}

// Stacked items are included, since they derive from this class. Items without a bar series are
// left out, which lets prepareRanges use barSeries() unchecked. The order is that of the
// container's children, and it decides the order of the slots and of the parts in a pile.
QList<ChartBarSeriesItem *> ChartBarSeriesItem::siblings() const
{
    QList<ChartBarSeriesItem *> items;
    GraphicsItem *container = m_viewItem ? m_viewItem->seriesItem() : nullptr;
    if (!container)
        return items;
    for (GraphicsItem *child : container->childItems()) {
        auto *item = qobject_cast<ChartBarSeriesItem *>(child);
        if (item && item->barSeries())
            items.append(item);
    }
    return items;
}

// Works in two passes because the slot count is known only after the last series has been seen.
// For a plain series, two stacked ones of group 0 and another plain one, the slots are 0, 1, 1 and
// 2 and the count is 3.
void ChartBarSeriesItem::prepareRanges()
{
    const QList<ChartBarSeriesItem *> items = siblings();
    // The first bar item of the view assigns the slots of all of them.
    if (items.isEmpty() || items.first() != this)
        return;
    int count = 0;
    QHash<int, int> groups;
    for (ChartBarSeriesItem *item : items) {
        ChartBarSeries2D *s = item->barSeries();
        if (auto *stacked = qobject_cast<ChartStackedBarSeries2D *>(s)) {
            // A later series of a known stack group takes over the group's slot and is no head, so
            // the pile is built once, by the group's first series.
            const auto it = groups.constFind(stacked->stackGroup());
            if (it != groups.constEnd()) {
                item->m_slot = it.value();
                item->m_groupHead = false;
                continue;
            }
            groups.insert(stacked->stackGroup(), count);
            item->m_slot = count++;
            item->m_groupHead = true;
            continue;
        }
        item->m_slot = count;
        item->m_groupHead = true;
        // A series that is not side by side uses up no slot, so the others do not leave a gap for
        // it.
        if (s->isSideBySide())
            ++count;
    }
    for (ChartBarSeriesItem *item : items) {
        // The width is read per series, so series of different widths divide different spans by
        // the same slot count.
        item->m_groupWidth = barPrivate(item->barSeries())->groupWidth();
        if (item->barSeries()->isSideBySide()) {
            item->m_slotCount = count;
        } else {
            // Spans the whole group, over the others.
            item->m_slotCount = 1;
            item->m_slot = 0;
        }
    }
}

// The marker is filled with the plain colours; the series' transparency is not applied here,
// unlike in the bars.
void ChartBarSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartBarSeries2DPrivate *d = barPrivate(barSeries());
    if (!d)
        return;
    const QColor main = mainColor();
    d->fill->fillRect(painter, rect, main, secondColor());
    ChartPainter::painter()->drawRect(painter, rect, main.darker(200), 1);
}

// updateDisplayValues and the stacked rect() rely on this item type: a point item of another kind
// would be left out of the pile.
ChartSeriesPointItem *ChartStackedBarSeriesItem::createPointItem(ChartDataPoint *point,
                                                                 GraphicsItem *parent)
{
    return new ChartStackedBarSeriesPointItem(point, parent);
}

// The head piles the points of its whole slot, in sibling order, with one running total per
// argument. Values 2, 3 and 5 at one argument span 0 to 2, 2 to 5 and 5 to 10. With a stack height
// of 100 the second pass turns these into 0 to 20, 20 to 50 and 50 to 100. The height is taken
// from the head's series and holds for the whole pile.
void ChartStackedBarSeriesItem::updateDisplayValues()
{
    auto *own = qobject_cast<ChartStackedBarSeries2D *>(series());
    // prepareRanges must have run: until then each item counts as a head and has slot -1, so each
    // would pile the points of the others again.
    if (!own || !m_groupHead)
        return;
    QHash<double, double> totals;
    QList<ChartStackedBarSeriesPointItem *> pile;
    for (ChartBarSeriesItem *item : siblings()) {
        // The slot number alone is not enough, because a plain series that is not side by side
        // also gets slot 0.
        if (!qobject_cast<ChartStackedBarSeries2D *>(item->series()) || item->slot() != m_slot
            || !item->pointsItem())
            continue;
        for (GraphicsItem *child : item->pointsItem()->childItems()) {
            auto *p = qobject_cast<ChartStackedBarSeriesPointItem *>(child);
            const ChartDataPoint *point = p ? p->point() : nullptr;
            if (!point)
                continue;
            const double x = point->valueX();
            const double y = point->valueY();
            // A missing value adds nothing and shows nothing.
            if (std::isnan(x) || !std::isfinite(y)) {
                // NaN makes barRect return a null rectangle, so the part is neither drawn nor hit.
                // The point also stays out of the pile, and the scaling below does not touch it.
                p->stackBase = p->stackTop = qQNaN();
                p->setDisplayValue(qQNaN());
                continue;
            }
            const double base = totals.value(x, 0.0);
            const double top = base + y;
            p->stackBase = base;
            p->stackTop = top;
            p->setDisplayValue(top);
            totals.insert(x, top);
            pile.append(p);
        }
    }
    const double height = own->stackHeight();
    if (height == 0)
        return;
    // Shares need the final total of an argument, so scaling waits until the series of the slot
    // have all been added.
    for (ChartStackedBarSeriesPointItem *p : std::as_const(pile)) {
        const double total = totals.value(p->point()->valueX());
        // A pile that sums to nothing has no shares to show.
        if (total == 0 || !std::isfinite(total)) {
            p->stackBase = p->stackTop = 0.0;
            p->setDisplayValue(0.0);
            continue;
        }
        p->stackBase = height * p->stackBase / total;
        p->stackTop = height * p->stackTop / total;
        p->setDisplayValue(p->stackTop);
    }
}

ChartBarSeriesPointItem::ChartBarSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
    // A point without values gets the display value 0 in place of what the base class has set.
    if (point && point->numValue() < 1)
        m_displayValue = 0.0;
}

ChartBarSeriesItem *ChartBarSeriesPointItem::barItem() const
{
    return qobject_cast<ChartBarSeriesItem *>(parentSeriesItem());
}

// Divides the group's width w, centred on the argument, into n bars of width e with n - 1 gaps.
// With w = 0.6, two slots, a gap of 2 pixels and 100 pixels per unit, g is 0.02 and e is 0.29; at
// argument 5 slot 0 spans 4.7 to 4.99 and slot 1 spans 5.01 to 5.3. Returns false before
// prepareRanges has assigned a slot.
bool ChartBarSeriesPointItem::argumentSpan(double gapPixels, double &left, double &right) const
{
    ChartBarSeriesItem *item = barItem();
    ChartBarSeries2DPrivate *d = barPrivate(item ? item->barSeries() : nullptr);
    if (!d || !m_point || item->slot() < 0 || item->slotCount() <= 0)
        return false;
    auto *axis = qobject_cast<Chart2DViewAxisItem *>(item->axisXItem());
    const double k = axis ? axis->pixelsPerUnit() : 0.0;
    // A range of no width leaves no room for a bar.
    if (!(k > 0) || !std::isfinite(k))
        return false;
    // The gap is given in pixels, so it is converted at the current scale and keeps its size on
    // the screen when the axis is zoomed.
    const double g = gapPixels / k;
    const int n = item->slotCount();
    const int i = item->slot();
    const double w = item->groupWidth();
    const double x = m_point->valueX();
    const double e = (w - (n - 1) * g) / n;
    left = x - w / 2 + i * e + i * g;
    right = left + e;
    return std::isfinite(left) && std::isfinite(right);
}

QRectF ChartBarSeriesPointItem::barRect(double gapPixels, double from, double to) const
{
    double left = 0, right = 0;
    if (!std::isfinite(from) || !std::isfinite(to) || !argumentSpan(gapPixels, left, right))
        return QRectF();
    ChartBarSeriesItem *item = barItem();
    const QPointF a = item->valueToScreen(left, to);
    const QPointF b = item->valueToScreen(right, from);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return QRectF();
    // The two mapped points are opposite corners in no fixed order: a negative value, a reversed
    // axis or a rotated view swaps them, and normalized() makes width and height positive again.
    return QRectF(a, b).normalized();
}

// With an axis minimum of 10 the value 25 gives a bar from 10 to 25; with a minimum of -10 the
// value -3 gives one from 0 down to -3.
QRectF ChartBarSeriesPointItem::rect() const
{
    ChartBarSeriesItem *item = barItem();
    ChartBarSeries2DPrivate *d = barPrivate(item ? item->barSeries() : nullptr);
    ChartAxisItem *axisY = item ? item->axisYItem() : nullptr;
    if (!d || !axisY)
        return QRectF();
    // Bars start at 0, or at the value axis minimum when that lies above 0.
    const double base = qMax(axisY->axis()->minValue(), 0.0);
    return barRect(d->distanceFixed + 1, base, m_displayValue);
}

QRectF ChartStackedBarSeriesPointItem::rect() const
{
    // The lowest part stands on 0, which a logarithmic axis has no place
    // for: it stands on the axis' bottom there, as a single bar does.
    double from = stackBase;
    ChartBarSeriesItem *item = barItem();
    ChartAxisItem *axisY = item ? item->axisYItem() : nullptr;
    // The negated test also lets a NaN base through, which does no harm because stackTop is then
    // NaN too and barRect returns a null rectangle.
    if (!(from > 0.0) && axisY && ChartAxisPrivate::get(axisY->axis())->range->isLogarithmic())
        from = axisY->axis()->minValue();
    // The gap between stacked bars is a constant 3 pixels; distanceFixed plays no part in it.
    return barRect(3, from, stackTop);
}

void ChartBarSeriesPointItem::paint(QPainter *painter)
{
    ChartBarSeriesItem *item = barItem();
    ChartBarSeries2D *s = item ? item->barSeries() : nullptr;
    ChartBarSeries2DPrivate *d = barPrivate(s);
    const QRectF r = rect();
    // This also skips bars of no height, such as a value of 0 standing on 0, so they get no border
    // line either.
    if (!d || r.isEmpty())
        return;
    const QColor main = mainColor();
    const QColor c1 = withAlpha(main, d->transparency);
    const QColor c2 = withAlpha(secondColor(), d->transparency);
    if (isRotated(item)) {
        // rotated() hands over a helper that is deleted here after the fill. Bars in a rotated
        // view are drawn without a shadow.
        const std::unique_ptr<ChartFillDrawHelper> turned(d->fill->rotated());
        turned->fillRect(painter, r, c1, c2);
    } else {
        if (s->isShadow()) {
            d->beginShadow(c2);
            d->fill->fillRect(painter, r, c1, c2);
            d->endShadow();
        }
        d->fill->fillRect(painter, r, c1, c2);
    }
    // A border without a colour of its own takes the main colour at half its brightness. The
    // series' transparency is not applied to it.
    const QColor border = d->border->color().isValid() ? d->border->color() : main.darker(200);
    d->border->drawRect(painter, r, border);
}

// rect() is virtual, so a stacked part is hit within its own piece of the pile.
bool ChartBarSeriesPointItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint))
        return false;
    const QRectF r = rect();
    if (r.isNull() || !r.contains(QPointF(point)))
        return false;
    return reportHit(hit);
}

void ChartBarSeriesPointItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartBarSeriesItem *item = barItem();
    ChartBarSeries2DPrivate *d = barPrivate(item ? item->barSeries() : nullptr);
    if (!d)
        return;
    const QColor main = mainColor();
    d->fill->fillRect(painter, rect.adjusted(1, 1, -1, -1), main, secondColor());
    ChartPainter::painter()->drawRect(painter, rect, main.darker(200), 1);
}

bool ChartBarSeriesLabelItem::isCentered() const
{
    auto *label = qobject_cast<ChartBarSeriesLabel *>(m_label);
    return label && label->position() == ChartBarSeriesLabel::ChartBarLabelCenter;
}

// Gives the direction in which the bar grows: 90 is up, 270 down, 0 right and 180 left. A value of
// -4 gives 270, or 90 when the value axis is reversed. A centred label has no direction and gets
// 0.
double ChartBarSeriesLabelItem::labelAngle() const
{
    if (isCentered() || !m_pointItem)
        return 0.0;
    auto *item = qobject_cast<ChartBarSeriesItem *>(m_pointItem->parentSeriesItem());
    const double v = m_pointItem->displayValue();
    const bool reversed = item && item->axisYItem() && item->axisYItem()->axis()->isReversed();
    const bool outward = reversed ? v < 0 : v >= 0;
    if (!isRotated(item))
        return outward ? 90.0 : 270.0;
    return outward ? 0.0 : 180.0;
}

QPointF ChartBarSeriesLabelItem::anchorPoint() const
{
    const QRectF r = m_pointItem ? m_pointItem->rect() : QRectF();
    // The NaN point passes on that the bar has no place, so there is nothing to anchor the label
    // to.
    if (r.isNull())
        return QPointF(qQNaN(), qQNaN());
    if (isCentered())
        return r.center();
    const double angle = labelAngle();
    // Comparing doubles exactly works here because labelAngle returns these very constants.
    if (angle == 0.0)
        return QPointF(r.right(), r.center().y());
    if (angle == 90.0)
        return QPointF(r.center().x(), r.top());
    if (angle == 180.0)
        return QPointF(r.left(), r.center().y());
    if (angle == 270.0)
        return QPointF(r.center().x(), r.bottom());
    return r.center();
}

void ChartBarSeriesLabelItem::updateLayout()
{
    if (!isCentered()) {
        // At the top of the bar, on its line, or nowhere: a bar's label is
        // not moved around the bar as a marker's is.
        Chart2DViewSeriesLabelItem::updateLayout();
        fixLayout();
        return;
    }
    // A centred label skips the base class layout and fixLayout; paint makes the same choice, so
    // the two must be changed together.
    layoutCentered(anchorPoint());
}

void ChartBarSeriesLabelItem::paint(QPainter *painter)
{
    if (!m_pointItem || !m_pointItem->point())
        return;
    if (isCentered())
        paintCentered(painter, anchorPoint());
    else
        Chart2DViewSeriesLabelItem::paint(painter);
}
