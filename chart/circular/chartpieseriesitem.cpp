/*
 * Lays out, draws and hit-tests the slices of a pie or doughnut, flat or 3D. The view item lays
 * out each series and then the labels, which depend on the result. A series layout turns values
 * into fractions, fits the pie into the view, and then hands a running angle from slice to slice,
 * so each begins where the one before ended. Flat slices keep a segment built around the origin
 * plus an offset; 3D slices also keep key points, measured clockwise from 12 o'clock instead of 3
 * o'clock. Painting and hit testing only read this stored geometry, so layout has to run first.
 */
#include "chart.h"
#include "chartborder.h"
#include "chartdatatable_p.h"
#include "charthitinfo.h"
#include "chartpainter_p.h"
#include "chartpieseries_p.h"
#include "charttextpainter_p.h"

#include <QtCore/QSet>
#include <QtGui/QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace ChartMath;

namespace {

// 1, unless the values' sum (as a percentage) would overflow: then the
// largest value, so that shares are summed relative to it.
double overflowScale(const QList<ChartPieSeriesSliceItem *> &slices)
{
    // Only finite values above 0 count, so the fallback can't be 0. Two values of 1e308 add up to
    // infinity, so the scale becomes 1e308 and the callers sum 1 + 1 = 2, giving each slice half.
    // The test multiplies by 100 because the 3D layout computes percentages.
    double sum = 0.0;
    double largest = 0.0;
    for (const ChartPieSeriesSliceItem *slice : slices) {
        const double v = slice->point() ? slice->point()->valueY() : 0.0;
        if (!(v > 0.0) || !std::isfinite(v))
            continue;
        sum += v;
        largest = qMax(largest, v);
    }
    return std::isfinite(sum * 100.0) ? 1.0 : largest;
}

// Both conditions are needed for a slice to move: the point is marked special and the series has
// an explode size above 0. Flat and 3D slices share this test.
bool isSpecialExplode(const ChartPieSeriesPrivate *d, const ChartDataPoint *point)
{
    return d && point && point->special() && d->explodeRelativeSizePercent > 0;
}

} // namespace

// Segment

ChartPieSegment::ChartPieSegment(const ChartEllipse &e, double start, double end,
                                 double depthArgument, int hole)
    : ellipse(e),
      startAngle(start),
      sweep(end - start),
      depth(depthArgument * e.radiusX() / 50.0),
      holePercent(hole)
{
    // Comes last because it reads the ellipse, angles and hole set by the initializers.
    computeBounds();
}

double ChartPieSegment::midAngle() const
{
    // Halves the slice's area rather than its angle. On a circle the two agree; on a stretched
    // ellipse they differ.
    return ellipse.angleForArea(ellipse.sectorArea(startAngle, startAngle + sweep) / 2.0,
                                startAngle);
}

QRectF ChartPieSegment::ellipseRect() const
{
    const QPointF c = ellipse.center();
    return QRectF(c.x() - ellipse.radiusX(), c.y() - ellipse.radiusY(), 2.0 * ellipse.radiusX(),
                  2.0 * ellipse.radiusY());
}

void ChartPieSegment::computeBounds()
{
    // The limits start inverted and far out, so the first point added replaces all four.
    double minX = INT_MAX, maxX = -INT_MAX, minY = INT_MAX, maxY = -INT_MAX;
    auto add = [&](const QPointF &p) {
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
        minY = qMin(minY, p.y());
        maxY = qMax(maxY, p.y());
    };
    // The extremes of an arc lie at its ends or where it crosses an axis, so these are the points
    // collected. An arc from 45 to 135 degrees ends at equal heights, and only the added point at
    // 90 degrees accounts for the bulge between them.
    auto widen = [&](const ChartEllipse &e) {
        add(e.pointAt(startAngle));
        add(e.pointAt(startAngle + sweep));
        const double s = normalizeRadians(startAngle);
        // The sweep may be negative, so the ends are put in order first.
        const double lo = qMin(s, s + sweep);
        const double hi = qMax(s, s + sweep);
        for (int k = 0;; ++k) {
            // Axis directions are tried from -4 Pi to 4 Pi in quarter turns, which leaves room for
            // a normalized start plus a full turn either way. The ends are left out here, as they
            // were added above.
            const double a = -4.0 * Pi + k * HalfPi;
            if (compareReal(a, 4.0 * Pi) > 0)
                break;
            if (compareReal(a, lo) > 0 && compareReal(a, hi) < 0)
                add(e.pointAt(a));
        }
    };
    // A NaN or infinite angle would give meaningless coordinates, so such a segment gets an empty
    // rectangle.
    if (!std::isfinite(startAngle) || !std::isfinite(sweep)) {
        bounds = QRectF();
        return;
    }
    widen(ellipse);
    // A slice without a hole reaches the centre. With a hole its inner edge is a second arc, so a
    // hole of 50 adds the same arc at half the radii.
    if (holePercent <= 0) {
        add(ellipse.center());
    } else {
        const double f = holePercent / 100.0;
        widen(ChartEllipse(ellipse.center(), ellipse.radiusX() * f, ellipse.radiusY() * f));
    }
    bounds = QRectF(minX, minY, maxX - minX, maxY - minY);
}

// View item

ChartPieViewItem::ChartPieViewItem(ChartView *view, QObject *parent) : ChartViewItem(view, parent)
{
}

void ChartPieViewItem::createItems()
{
    ChartViewItem::createItems();
    // Series and labels sit under separate group items, which lets updateSeriesLayout go through
    // them in two passes.
    m_seriesItem = new GraphicsItem(this);
    m_labelsItem = new GraphicsItem(this);
}

void ChartPieViewItem::updateSeriesLayout()
{
    // The group items exist only after createItems, so an earlier layout call has nothing to do.
    if (!m_seriesItem)
        return;
    for (GraphicsItem *item : m_seriesItem->childItems()) {
        if (auto *series = qobject_cast<ChartPieSeriesItem *>(item))
            series->calculateLayout(m_rect);
    }
    if (!m_labelsItem)
        return;
    // Labels come second because the series pass sets what they are placed by: the slice geometry
    // and the room left beside the pie.
    for (GraphicsItem *item : m_labelsItem->childItems()) {
        if (auto *label = qobject_cast<ChartSeriesLabelItem *>(item))
            label->updateLayout();
    }
}

// Series item

ChartPieSeriesItem::ChartPieSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartSeriesItem(data, viewItem)
{
}

ChartPieSeries *ChartPieSeriesItem::pieSeries() const
{
    // Null when the item has no series or one that isn't a pie; pieData passes that null on, and
    // the layout and paint methods return early on it.
    return qobject_cast<ChartPieSeries *>(series());
}

ChartPieSeriesPrivate *ChartPieSeriesItem::pieData() const
{
    ChartPieSeries *s = pieSeries();
    return s ? ChartPieSeriesPrivate::get(s) : nullptr;
}

// Returns the slices in child order, which is the order they are laid out round the pie. 3D slices
// are included, since their class derives from the flat one.
QList<ChartPieSeriesSliceItem *> ChartPieSeriesItem::sliceItems() const
{
    QList<ChartPieSeriesSliceItem *> slices;
    if (!m_pointsItem)
        return slices;
    slices.reserve(m_pointsItem->childCount());
    for (GraphicsItem *item : m_pointsItem->childItems()) {
        if (auto *slice = qobject_cast<ChartPieSeriesSliceItem *>(item))
            slices.append(slice);
    }
    return slices;
}

QColor ChartPieSeriesItem::borderColor() const
{
    ChartPieSeries *s = pieSeries();
    return s ? s->borderColor() : QColor();
}

ChartSeriesPointItem *ChartPieSeriesItem::createPointItem(ChartDataPoint *point,
                                                          GraphicsItem *parent)
{
    // The kind of item made here has to match the series kind, because the 3D layout and painting
    // skip slices that aren't ChartPie3DSeriesSliceItem.
    const ChartPieSeriesPrivate *d = pieData();
    if (d && d->is3D())
        return new ChartPie3DSeriesSliceItem(point, parent);
    return new ChartPieSeriesSliceItem(point, parent);
}

void ChartPieSeriesItem::updateLayout()
{
    if (m_viewItem)
        calculateLayout(m_viewItem->rect());
}

void ChartPieSeriesItem::calculateLayout(const QRect &viewRect)
{
    const ChartPieSeriesPrivate *d = pieData();
    if (!d)
        return;
    const QList<ChartPieSeriesSliceItem *> slices = sliceItems();
    // Holds only for two or more slices without a positive finite value. A lone slice is a full
    // disc even at 0, and an empty series is not reported as showing nothing.
    m_showsNothing = slices.size() >= 2;
    for (const ChartPieSeriesSliceItem *slice : slices) {
        const double v = slice->point() ? slice->point()->valueY() : 0.0;
        if (v > 0.0 && std::isfinite(v)) {
            m_showsNothing = false;
            break;
        }
    }
    if (slices.size() == 1) {
        const ChartDataPoint *point = slices.first()->point();
        // A single slice fills the pie whatever its value, including 0 or a negative one; only
        // NaN, an empty value, gets no share.
        slices.first()->setFraction(point && std::isnan(point->valueY()) ? 0.0 : 1.0);
    } else {
        // Each fraction is the value over the sum of the usable values. Values 1, 1 and 2 give
        // 0.25, 0.25 and 0.5; with 3 and -1 the negative value is ignored and the fractions are 1
        // and 0. NaN fails the comparison and gets 0 as well.
        const double scale = overflowScale(slices);
        double sum = 0.0;
        for (ChartPieSeriesSliceItem *slice : slices) {
            const double v = slice->point() ? slice->point()->valueY() : 0.0;
            if (v >= 0.0 && std::isfinite(v))
                sum += v / scale;
        }
        // With every value 0 or unusable this avoids dividing 0 by 0; all fractions then come out
        // as 0.
        if (sum == 0.0)
            sum = 1.0;
        for (ChartPieSeriesSliceItem *slice : slices) {
            const double v = slice->point() ? slice->point()->valueY() : 0.0;
            slice->setFraction(v >= 0.0 && std::isfinite(v) ? v / scale / sum : 0.0);
        }
    }

    // The rectangle has to be set before the steps below, which take centre and radii from it.
    calculatePieRect(QRectF(viewRect));
    if (d->is3D())
        calculate3DLayout(m_pieRect);

    const ChartEllipse e(QPointF(), m_pieRect.width() / 2.0, m_pieRect.height() / 2.0);
    // Segment angles run clockwise from 3 o'clock, so the extra 90 degrees put the first slice at
    // 12 o'clock for a rotation of 0. A larger rotation moves the start counterclockwise. The
    // segments are computed for 3D pies too, because hitTest works on them.
    double angle = -e.polarAngle(degreesToRadians(d->rotation + 90.0));
    for (ChartPieSeriesSliceItem *slice : slices)
        slice->calculateSegment(angle);
}

void ChartPieSeriesItem::calculatePieRect(const QRectF &viewRect)
{
    const ChartPieSeriesPrivate *d = pieData();
    // Without outside labels the pie keeps a plain margin of 10 on each side.
    double w = 10.0, h = 10.0;
    ChartPieSeries *s = pieSeries();
    ChartPieSeriesLabel *label = s ? s->label() : nullptr;
    // Reset on each layout, so a limit from an earlier, narrower view doesn't go on shortening the
    // labels.
    m_labelRoom = -1.0;
    const bool outside = label && label->isVisible() && label->position() == ChartPieSeriesLabel::PieLabelOutside;
    if (outside) {
        double tw = 0.0, th = 0.0;
        ChartDataTablePrivate *table = dataTable();
        const int n = table ? table->count() : 0;
        for (int i = 0; i < n; ++i) {
            // Empty points are left out of the measuring, so their text can't shrink the pie.
            if (!table->at(i) || std::isnan(table->at(i)->valueY()))
                continue;
            const ChartTextPainter text(label->pointLabel(table->at(i), -1), label->font(),
                                        label->antialiasing());
            tw = qMax(tw, text.size().width());
            th = qMax(th, text.size().height());
        }
        w = tw + label->lineLength() + 6;
        h = th + label->lineLength() + 6;
        // Long names must not take the pie's place: it keeps two fifths of
        // the smaller side, and the names are shortened to the room left.
        const double least = qMin(viewRect.width(), viewRect.height()) * LeastPieShare;
        // The margin a side may take at most. In a view of 400 by 300 the pie keeps 120, so the
        // side margins stop at 140 and the upper and lower ones at 90.
        const double roomX = qMax(0.0, (viewRect.width() - least) / 2.0);
        const double roomY = qMax(0.0, (viewRect.height() - least) / 2.0);
        if (w > roomX) {
            w = roomX;
            // What is left for text once the connector line and the gap of 6 are taken off. With a
            // margin cut to 140 and a line of 20 that is 114; a line longer than the margin gives
            // 0.
            m_labelRoom = qMax(0.0, w - label->lineLength() - 6);
        }
        h = qMin(h, roomY);
    }
    QRectF r = viewRect.adjusted(w, h, -w, -h);
    double c = qMin(r.width(), r.height());
    // Margins larger than the view would turn the rectangle inside out. A view 15 wide with
    // margins of 10 gives -5, and the pie becomes a square of side 1 instead.
    if (c < 0.0) {
        r = QRectF(viewRect.center(), QSizeF(1.0, 1.0));
        c = 1.0;
    }
    m_pieRect = QRectF(r.center().x() - c / 2.0, r.center().y() - c / 2.0, c, c);
    // Leaves space for moved slices, here with the percentage taken as a length: 10 takes 10 off
    // each side. It applies to flat pies even when no point is special; 3D pies get their inset in
    // calculate3DLayout.
    if (d && !d->is3D() && d->explodeRelativeSizePercent > 0) {
        // The inset never exceeds the pie's radius.
        const double inset = qMin(double(d->explodeRelativeSizePercent), c / 2.0);
        m_pieRect.adjust(inset, inset, -inset, -inset);
    }
}

void ChartPieSeriesItem::calculate3DLayout(const QRectF &pieRect)
{
    const ChartPieSeriesPrivate *d = pieData();
    if (!d)
        return;
    const QList<ChartPieSeriesSliceItem *> slices = sliceItems();
    const double scale = overflowScale(slices);
    double sum = 0.0;
    bool special = false;
    for (ChartPieSeriesSliceItem *slice : slices) {
        const ChartDataPoint *point = slice->point();
        // The negated comparison also rejects NaN. Skipped points don't count for the explode
        // inset either, so a special point with a negative value takes no space.
        if (!point || !(point->valueY() >= 0.0) || !std::isfinite(point->valueY()))
            continue;
        sum += std::fabs(point->valueY()) / scale;
        special = special || point->special();
    }
    // The pie shrinks only if a counted point is special, unlike the flat layout, and by no more
    // than half the width.
    double explode = d->explodeRelativeSizePercent > 0 && special ? d->explodeRelativeSizePercent
                                                                  : 0.0;
    explode = qMin(explode, pieRect.width() / 2.0);
    const int inset = int(explode);
    const QRectF r = pieRect.adjusted(inset, inset, -inset, -inset);
    QPointF c = r.center();
    const double a = degreesToRadians(d->aspectAngle);
    // Thickness relative to the horizontal radius: the default of 100 percent gives 0.2.
    const double h = d->heightPercent / 100.0 / 5.0;
    const double denominator = 2.0 * std::sin(a) + h * std::cos(a);
    double rx = r.width() / 2.0;
    // The body is 2 * rx * sin(a) + rx * h * cos(a) tall, so this keeps it within the height. At
    // 45 degrees with h 0.2 the divisor is about 1.556, and a square of 200 would allow a radius
    // of 128, so its half width of 100 decides. The check avoids dividing by 0 for a flat view
    // angle without thickness.
    if (denominator > 0.0)
        rx = qMin(rx, r.height() / denominator);
    rx = qMax(rx, 0.0);
    const double depth = rx * h * std::cos(a);
    double ry = rx * std::sin(a);
    // Seen edge-on, the vertical radius would be 0 and so would the area, for which
    // calculateKeyPoints gives each slice a sweep of 0.
    if (!(ry > 0.0))
        ry = 0.1;
    // The key points describe the top face. Raising it by half the depth centres the whole body,
    // side wall included.
    c.ry() -= depth / 2.0;
    // Key point angles start at 12 o'clock, so the 90 degrees of the flat layout aren't needed
    // here.
    double angle = degreesToRadians(-d->rotation);
    const double area = rx * TwoPi * ry;
    const bool whole = slices.size() == 1;
    for (ChartPieSeriesSliceItem *slice : slices) {
        if (auto *slice3D = qobject_cast<ChartPie3DSeriesSliceItem *>(slice))
            slice3D->calculateKeyPoints(c, angle, rx, ry, 0.0, sum, area, depth, scale, whole);
    }
}

void ChartPieSeriesItem::paint(QPainter *painter)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    const ChartPieSeriesPrivate *d = pieData();
    // 3D slices overlap and need an order by depth, so they bypass the base class painting used
    // for flat ones.
    if (d && d->is3D())
        paint3DSlices(painter);
    else
        GraphicsItem::paint(painter);
    cp->endAntialiasing(painter);
}

void ChartPieSeriesItem::paint3DSlices(QPainter *painter)
{
    const ChartPieSeriesPrivate *d = pieData();
    if (!d)
        return;
    struct Entry
    {
        ChartPie3DSeriesSliceItem *slice;
        double start;
    };
    // The slices are sorted into a back slice, a front slice and the two sides, then painted from
    // back to front so that nearer walls cover farther ones.
    QList<Entry> left, right;
    ChartPie3DSeriesSliceItem *big = nullptr;
    ChartPie3DSeriesSliceItem *excluded = nullptr;
    ChartPie3DSeriesSliceItem *back = nullptr;
    ChartPie3DSeriesSliceItem *front = nullptr;
    const QList<ChartPieSeriesSliceItem *> slices = sliceItems();
    for (ChartPieSeriesSliceItem *item : slices) {
        auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item);
        // A slice without geometry draws nothing and must not take the place
        // of the front or back slice.
        if (!slice || !slice->hasKeyPoints())
            continue;
        const double h = slice->keyPoint(ChartPie3DSeriesSliceItem::Center).x();
        const double m = slice->keyPoint(ChartPie3DSeriesSliceItem::Center).y();
        const double o = slice->keyPoint(ChartPie3DSeriesSliceItem::StartPoint).x();
        const double l = slice->keyPoint(ChartPie3DSeriesSliceItem::EndPoint).x();
        const double s = slice->keyPoint(ChartPie3DSeriesSliceItem::Angles).x();
        const double t = slice->percentage();
        // At most one slice can exceed half the pie. In an exploded pie it is painted in the first
        // pass only, so that the others go over it; otherwise it is painted last.
        if (t > 50.0) {
            big = slice;
            if (t < 100.0 && d->explodeRelativeSizePercent > 0)
                excluded = slice;
        }
        // True when the slice's ends lie on either side of the centre, so it spans the top or
        // bottom of the pie. If the middle of its rim is higher on screen than the centre it is at
        // the back. Only the first slice of each sort is set aside; later ones go on to the side
        // lists.
        if (h >= qMin(o, l) && h <= qMax(o, l)) {
            const QPointF p = slice->outerMidPoint();
            if (m > p.y()) {
                if (!back) {
                    back = slice;
                    continue;
                }
            } else if (!front) {
                front = slice;
                continue;
            }
        }
        // Brings the start into 0 to 360 so that it can be compared: -30 becomes 330 and 400
        // becomes 40. One turn is added or taken off at most.
        double deg = radiansToDegrees(s);
        if (deg < 0.0)
            deg += 360.0;
        else if (deg > 360.0)
            deg -= 360.0;
        // Degrees run clockwise from the top, so the left side goes from back to front as they
        // fall and the right side as they grow. That is why the two lists are sorted in opposite
        // directions.
        if (h > o)
            left.append({ slice, deg });
        else
            right.append({ slice, deg });
    }
    // Insertion before the first smaller (left) or larger (right) start keeps
    // equal starts in data order: a stable sort gives the same order.
    std::stable_sort(left.begin(), left.end(),
                     [](const Entry &a, const Entry &b) { return a.start > b.start; });
    std::stable_sort(right.begin(), right.end(),
                     [](const Entry &a, const Entry &b) { return a.start < b.start; });
    const bool exploded = d->explodeRelativeSizePercent > 0;
    // Slices with no entry read as 0 from the hash, which means no face is hidden. Without explode
    // the hash stays empty and paintFaces uses its smaller face mask.
    const QHash<const ChartPie3DSeriesSliceItem *, uint> hidden =
            exploded ? innerRadialFaces(slices) : QHash<const ChartPie3DSeriesSliceItem *, uint>();
    auto paintSlice = [&](ChartPie3DSeriesSliceItem *slice) {
        slice->paintFaces(painter, exploded, hidden.value(slice));
    };

    // The slices of the depth pass cover their whole shape again; of the
    // first pass in data order only those that the depth pass leaves out
    // stay visible, so only they are drawn there.
    QSet<const ChartPie3DSeriesSliceItem *> redrawn;
    redrawn.reserve(int(left.size() + right.size()) + 2);
    for (const QList<Entry> *list : { &left, &right }) {
        for (const Entry &e : *list) {
            if (e.slice != excluded)
                redrawn.insert(e.slice);
        }
    }
    // The back slice isn't entered here, so it is drawn in the first pass, behind the sides,
    // unless it is also the big slice that gets drawn last. This set has to follow the conditions
    // of the painting below, or a slice would be missing.
    if (front && front != excluded)
        redrawn.insert(front);
    if (big && big != excluded)
        redrawn.insert(big);
    for (ChartPieSeriesSliceItem *item : slices) {
        auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item);
        if (slice && !redrawn.contains(slice))
            paintSlice(slice);
    }

    for (const QList<Entry> *list : { &left, &right }) {
        for (const Entry &e : *list) {
            if (e.slice != excluded)
                paintSlice(e.slice);
        }
    }
    if (front && front != excluded)
        paintSlice(front);
    // A big slice that is also the front one has just been painted, so it isn't repeated.
    if (big && big != front && big != excluded)
        paintSlice(big);
}

QHash<const ChartPie3DSeriesSliceItem *, uint>
ChartPieSeriesItem::innerRadialFaces(const QList<ChartPieSeriesSliceItem *> &slices)
{
    // A radial face that two neighbouring slices share while neither moves
    // out lies inside the solid: the slices hide it, whatever the order they
    // are drawn in, so it is left out. Faces at a moved slice stay.
    QHash<const ChartPie3DSeriesSliceItem *, uint> hidden;
    QList<const ChartPie3DSeriesSliceItem *> ring;
    for (ChartPieSeriesSliceItem *item : slices) {
        auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item);
        // Slices without geometry are dropped before neighbours are paired, so a value of 0
        // between two slices doesn't keep them from being adjacent.
        if (slice && slice->hasKeyPoints())
            ring.append(slice);
    }
    using Key = ChartPie3DSeriesSliceItem;
    auto inPlace = [](const Key *s) {
        return s->keyPoint(Key::Center) == s->keyPoint(Key::OverallCenter);
    };
    const qsizetype n = ring.size();
    // The modulo pairs the last slice with the first to close the ring. A lone slice would be its
    // own neighbour, hence the n > 1.
    for (qsizetype i = 0; n > 1 && i < n; ++i) {
        const Key *a = ring.at(i);
        const Key *b = ring.at((i + 1) % n);
        // The remainder removes full turns: the last slice may end at 2 Pi where the first starts
        // at 0, and the gap is still 0. The tolerance absorbs rounding from adding up sweeps, and
        // the negated test below turns NaN away.
        const double gap =
                std::remainder(a->keyPoint(Key::Angles).y() - b->keyPoint(Key::Angles).x(), TwoPi);
        if (!(std::fabs(gap) < 1e-9) || !inPlace(a) || !inPlace(b)
            || a->keyPoint(Key::Radii) != b->keyPoint(Key::Radii)
            || a->keyPoint(Key::Depth) != b->keyPoint(Key::Depth))
            continue;
        // The painter draws a slice from its end angle round to its start:
        // its first radial face lies at the slice's end, its second at its start.
        hidden[a] |= ChartPainter::Pie3DSideStart;
        // The bits are combined because a slice has a neighbour on each side: one pass of the loop
        // marks its end and another its start.
        hidden[b] |= ChartPainter::Pie3DSideEnd;
    }
    return hidden;
}

bool ChartPieSeriesItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    // The hit record is left untouched unless a slice is hit, so the caller can go by the return
    // value.
    if (!(flags & ChartHitInfo::HitDataPoint) || !hit)
        return false;
    for (ChartPieSeriesSliceItem *slice : sliceItems()) {
        const ChartPieSegment *segment = slice->segment();
        // A slice of no share covers no angle (a zero sweep would read as a
        // full turn).
        if (!segment || !(std::fabs(segment->sweep) > 0.0))
            continue;
        // A moved slice carries its shift in the ellipse's centre and the pie's position in the
        // offset, so both have to be applied to get its place in the view.
        const QRectF bounds = segment->ellipseRect().translated(slice->offset());
        if (!isPointInSector(bounds, segment->startAngle, segment->startAngle + segment->sweep,
                             QPointF(point), segment->holePercent * 0.01))
            continue;
        hit->m_hitInfo = ChartHitInfo::HitDataPoint;
        int index = -1;
        if (ChartView *v = view()) {
            if (Chart *chart = v->chart())
                index = int(chart->series().indexOf(series()));
        }
        // An index that can't be found, for example with no chart, is reported as 0xFFFFFFFF and
        // the hit still counts. The point index below does the same.
        hit->m_index = index < 0 ? 0xFFFFFFFF : unsigned(index);
        const ChartDataTablePrivate *table = series() ? series()->data() : nullptr;
        const int position = table && slice->point() ? table->indexOf(slice->point()) : -1;
        hit->m_pointIndex = position < 0 ? 0xFFFFFFFF : unsigned(position);
        return true;
    }
    return false;
}

void ChartPieSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartPieSeries *s = pieSeries();
    // With alternating colours, which the constructor switches on, no single colour stands for the
    // series; the slices have markers of their own.
    if (!s || s->isAlternateColor())
        return;
    ChartPainter *cp = ChartPainter::painter();
    const QRect r = rect.adjusted(1, 1, -1, -1);
    cp->beginAntialiasing(painter);
    const ChartPieSegment segment(ChartEllipse(QPointF(r.bottomLeft()), r.width(), r.height()), 0.0,
                                  HalfPi, 0.0, 0);
    cp->drawGradientPie(painter, segment.ellipse.center(), r.width(), r.height(), 0.0,
                        -radiansToDegrees(segment.sweep), 0, segment.bounds, secondColor(),
                        mainColor());
    if (s->isBorderVisible())
        cp->drawPieOutline(painter, segment.ellipse.center(), r.width(), r.height(), 0.0,
                           -radiansToDegrees(segment.sweep), 0, s->borderColor(), 1);
    cp->endAntialiasing(painter);
}

// Flat slice

ChartPieSeriesSliceItem::ChartPieSeriesSliceItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
}

ChartPieSeriesSliceItem::~ChartPieSeriesSliceItem() = default;

ChartPieSeriesItem *ChartPieSeriesSliceItem::pieSeriesItem() const
{
    return qobject_cast<ChartPieSeriesItem *>(parentSeriesItem());
}

void ChartPieSeriesSliceItem::calculateSegment(double &angle)
{
    // Dropped first, so that a slice without a pie series keeps no outdated geometry.
    m_segment.reset();
    ChartPieSeriesItem *seriesItem = pieSeriesItem();
    const ChartPieSeriesPrivate *d = seriesItem ? seriesItem->pieData() : nullptr;
    if (!d)
        return;
    const QRectF pie = seriesItem->pieRect();
    const ChartEllipse e(QPointF(), pie.width() / 2.0, pie.height() / 2.0);
    // The end is found by area, so the slice covers exactly its fraction of the ellipse. A
    // fraction of 0.25 on a circle starting at -Pi / 2 ends at 0.
    const double end = e.angleForArea(e.area() * m_fraction, angle);
    const int hole = d->effectiveHolePercent();
    if (isSpecialExplode(d, m_point)) {
        const double m = e.angleForArea(e.sectorArea(angle, end) / 2.0, angle);
        const double radius = e.radiusAt(-m);
        // The move never exceeds the radius at the slice's middle.
        const double distance = qMin(d->explodeRelativeSizePercent / 145.0 * radius, radius);
        // The shift follows the slice's middle. The two minus signs on the vertical part cancel,
        // so with y pointing down a middle at Pi / 2 moves the slice downwards.
        const QPointF center(distance * std::cos(-m), -distance * std::sin(-m));
        m_segment.reset(new ChartPieSegment(ChartEllipse(center, e.radiusX(), e.radiusY()), angle,
                                            end, 0.0, hole));
    } else {
        m_segment.reset(new ChartPieSegment(e, angle, end, 0.0, hole));
    }
    m_offset = pie.center();
    // Hands the end on as the next slice's start, so calls have to follow the slice order.
    angle = end;
}

void ChartPieSeriesSliceItem::paint(QPainter *painter)
{
    const ChartPieSegment *s = m_segment.get();
    // A slice without a share is skipped for the reason given in hitTest: a zero sweep could be
    // taken for a full turn.
    if (!s || !(std::fabs(s->sweep) > 0.0))
        return;
    ChartPieSeriesItem *seriesItem = pieSeriesItem();
    ChartPieSeries *series = seriesItem ? seriesItem->pieSeries() : nullptr;
    ChartPainter *cp = ChartPainter::painter();
    const QPointF center = s->ellipse.center() + m_offset;
    // The segment holds clockwise radians while the painter gets negated degrees, so a start of
    // -Pi / 2 is passed as 90.
    const double start = -radiansToDegrees(s->startAngle);
    const double sweep = -radiansToDegrees(s->sweep);
    cp->drawGradientPie(painter, center, s->ellipse.radiusX(), s->ellipse.radiusY(), start, sweep,
                        s->holePercent, s->bounds.translated(m_offset), secondColor(), mainColor());
    if (series && series->isBorderVisible()) {
        const int width = ChartPieSeriesPrivate::get(series)->border->thickness();
        if (width > 0)
            cp->drawPieOutline(painter, center, s->ellipse.radiusX(), s->ellipse.radiusY(), start,
                               sweep, s->holePercent, series->borderColor(), width);
    }
}

void ChartPieSeriesSliceItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartPieSeriesItem *seriesItem = pieSeriesItem();
    ChartPieSeries *series = seriesItem ? seriesItem->pieSeries() : nullptr;
    const ChartPieSeriesPrivate *d = seriesItem ? seriesItem->pieData() : nullptr;
    ChartPainter *cp = ChartPainter::painter();
    const QRect r = rect.adjusted(2, 2, -2, -2);
    const int radius = qMax(r.width() / 2, r.height() / 2);
    const QPointF center = QRectF(r).center();
    // The marker's hole is fixed at 40 for readability at any setting; the series' own percentage
    // only decides whether there is one.
    const int hole = d && d->isDoughnut() && d->holePercent > 0 ? 40 : 0;
    // Draws most of a turn, about 293 degrees, so the marker still reads as a pie with a piece
    // missing.
    const ChartPieSegment segment(ChartEllipse(center, radius, radius), 0.0, 3 * HalfPi + 0.4, 0.0,
                                  hole);
    const double sweep = -radiansToDegrees(segment.sweep);
    cp->beginAntialiasing(painter);
    if (hole > 0)
        cp->drawGradientTorus(painter, center, radius, radius, 0.0, sweep, hole, segment.bounds,
                              secondColor(), mainColor());
    else
        cp->drawGradientPie(painter, center, radius, radius, 0.0, sweep, hole, segment.bounds,
                            secondColor(), mainColor());
    if (series && series->isBorderVisible())
        cp->drawPieOutline(painter, center, radius, radius, 0.0, sweep, hole,
                           series->borderColor(), 1);
    cp->endAntialiasing(painter);
}

// 3D slice

QPointF ChartPie3DSeriesSliceItem::keyPoint(int key) const
{
    // Covers both a slice that got no geometry and a key outside the array; callers that must tell
    // this from a real (0, 0) ask hasKeyPoints.
    if (!m_hasKeyPoints || key < 0 || key >= int(m_keyPoints.size()))
        return QPointF();
    return m_keyPoints[size_t(key)];
}

void ChartPie3DSeriesSliceItem::calculateKeyPoints(const QPointF &center, double &angle, double rx,
                                                   double ry, double radiusInset, double sum,
                                                   double area, double depth, double scale, bool whole)
{
    // Cleared up front because the early returns below must leave no geometry from the last
    // layout. They also leave the angle alone, so the next slice starts where this one would have.
    m_hasKeyPoints = false;
    m_percentage = 0.0;
    // The only slice is the whole disc, as the flat layout has it; an empty
    // value shows nothing.
    if (!m_point || std::isnan(m_point->valueY()))
        return;
    if (!whole && (!(m_point->valueY() > 0.0) || !std::isfinite(m_point->valueY())))
        return;
    const double eps = 2.220446049250313e-16;
    // The sum was built from scaled values, so the value is scaled the same way here. A value of
    // 30 in a sum of 120 is 25 percent, a sweep of a quarter turn.
    const double p = whole ? 100.0 : sum < eps ? 0.0 : std::fabs(m_point->valueY()) / scale * 100.0 / sum;
    m_percentage = p;
    const double sweep = std::fabs(area) < eps ? 0.0 : p / 100.0 * TwoPi;
    const double end = angle + sweep;
    const double mid = angle + sweep / 2.0;
    ChartPieSeriesItem *seriesItem = pieSeriesItem();
    const ChartPieSeriesPrivate *d = seriesItem ? seriesItem->pieData() : nullptr;
    // The distance is the percentage taken as a length and capped at the horizontal radius,
    // matching the inset made in calculate3DLayout.
    const double g = isSpecialExplode(d, m_point)
            ? qMin(double(d->explodeRelativeSizePercent), rx)
            : 0.0;
    const QPointF c(center.x() + g * std::sin(mid), center.y() - g * std::cos(mid));
    // With angles clockwise from 12 o'clock, x uses the sine and y the negative cosine. For radii
    // 100 and 70, a quarter starting at 0 runs from 70 above the centre to 100 right of it.
    m_keyPoints[StartPoint] = QPointF(c.x() + rx * std::sin(angle), c.y() - ry * std::cos(angle));
    m_keyPoints[EndPoint] = QPointF(c.x() + rx * std::sin(end), c.y() - ry * std::cos(end));
    m_keyPoints[Angles] = QPointF(angle, end);
    m_keyPoints[Radii] = QPointF(rx - radiusInset, ry - radiusInset);
    m_keyPoints[Center] = c;
    m_keyPoints[Depth] = QPointF(depth, depth);
    // The unmoved centre is kept beside the slice's own, so innerRadialFaces can tell by comparing
    // them whether the slice was moved out.
    m_keyPoints[OverallCenter] = center;
    m_hasKeyPoints = true;
    angle = end;
}

// The rim point halfway along the sweep; paint3DSlices compares its height with the centre to tell
// back from front.
QPointF ChartPie3DSeriesSliceItem::outerMidPoint() const
{
    const QPointF angles = keyPoint(Angles);
    const QPointF c = keyPoint(Center);
    const QPointF radii = keyPoint(Radii);
    const double mid = angles.x() + std::fabs(angles.y() - angles.x()) / 2.0;
    return QPointF(c.x() + radii.x() * std::sin(mid), c.y() - radii.y() * std::cos(mid));
}

void ChartPie3DSeriesSliceItem::paint(QPainter *painter)
{
    ChartPieSeriesItem *seriesItem = pieSeriesItem();
    const ChartPieSeriesPrivate *d = seriesItem ? seriesItem->pieData() : nullptr;
    // Painted by itself, a slice has no neighbours to hide its radial faces, so the mask of hidden
    // faces is 0.
    paintFaces(painter, d && d->explodeRelativeSizePercent > 0, 0);
}

void ChartPie3DSeriesSliceItem::paintFaces(QPainter *painter, bool exploded, uint hiddenFaces)
{
    if (!m_hasKeyPoints)
        return;
    ChartPieSeriesItem *seriesItem = pieSeriesItem();
    const ChartPieSeriesPrivate *d = seriesItem ? seriesItem->pieData() : nullptr;
    const QPointF c = keyPoint(Center);
    const QPointF radii = keyPoint(Radii);
    const QPointF angles = keyPoint(Angles);
    const ChartEllipse ellipse(QRectF(QPointF(c.x() - radii.x(), c.y() - radii.y()),
                                      QPointF(c.x() + radii.x(), c.y() + radii.y())));
    const double depth = keyPoint(Depth).x();
    // Converts from clockwise angles starting at 12 o'clock to counterclockwise ones starting at 3
    // o'clock. The direction flips, so the slice's end comes first: a slice from 0 to Pi / 2
    // becomes 0 to 90 degrees.
    const double a1 = radiansToDegrees(HalfPi - angles.y());
    const double a2 = radiansToDegrees(HalfPi - angles.x());
    const QColor base = mainColor();
    const QBrush top(base);
    const QBrush side(base.darker(120));
    const QBrush edge(secondColor());
    // Faces found to lie inside the solid are taken out of whichever base mask applies.
    const int mask = int((exploded ? 0xFFFFu : 0x27u) & ~hiddenFaces);
    const int hole = d ? d->effectiveHolePercent() : 0;
    ChartPainter::painter()->drawPie3DSlice(painter, ellipse, hole < 1 ? 0.0 : hole * 0.01, depth,
                                             a1, a2, top, side, edge, 0.0, mask);
}

const QString &ChartPieSeriesSliceItem::legendText() const
{
    // The result is a reference, so both branches have to return a string that outlives this call.
    if (m_point && m_point->legendText().isEmpty())
        return m_point->label();
    return ChartSeriesPointItem::legendText();
}
