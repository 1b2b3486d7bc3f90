/*
 * Lays out and paints pyramid and funnel charts in 2D and 3D, with their point labels and legend
 * markers. Layout comes first: measureParts turns the data values into part heights and a plot
 * rectangle, and calculateLayout stacks the parts, smallest on top for a pyramid and largest on
 * top for a funnel. Each part keeps the result in its four key points, which painting and label
 * placement read later, so neither gives current positions until a layout has run. Funnel classes
 * reuse the measuring and sorting and replace the stacking, the neck geometry and the paint order.
 */
#include "chartborder.h"
#include "chartdatatable_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "chartpainter_p.h"
#include "chartpyramidseries_p.h"
#include "charttextpainter_p.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <cmath>

using namespace ChartMath;

namespace {

// Without a fill helper, or with a solid style, the first colour is used alone. The part painters
// pass the whole plot rectangle, so a gradient runs across the complete shape instead of
// restarting in each part.
QBrush fillBrush(const ChartFillDrawHelper *fill, const QRectF &rect, const QColor &c1,
                 const QColor &c2)
{
    if (!fill)
        return QBrush(c1);
    if (fill->fillStyle() == Qt::SolidPattern)
        return QBrush(c1);
    return fill->gradientBrush(rect, c1, c2);
}

// Dark at both sides and bright in the middle, which makes a flat outline look round. Only the
// rectangle's left and right edges matter, as the gradient runs along its bottom line.
QBrush shadedFront(const QRectF &r, const QColor &base)
{
    QLinearGradient g(r.bottomLeft(), r.bottomRight());
    g.setColorAt(0.0, base.darker(200));
    g.setColorAt(0.5, base.lighter(150));
    g.setColorAt(1.0, base.darker(200));
    return QBrush(g);
}

} // namespace

// View item

ChartPyramidViewItem::ChartPyramidViewItem(ChartView *view, QObject *parent)
    : ChartViewItem(view, parent)
{
}

// Both layers are created together because updateSeriesLayout tests only the series layer before
// it walks the two of them.
void ChartPyramidViewItem::createItems()
{
    ChartViewItem::createItems();
    m_seriesItem = new GraphicsItem(this);
    m_labelsItem = new GraphicsItem(this);
}

// Series are laid out before labels, because a label's box is built from the key points and
// rectangle that calculateLayout stores in its part. In the other order labels would follow the
// previous layout.
void ChartPyramidViewItem::updateSeriesLayout()
{
    if (!m_seriesItem || childCount() == 0)
        return;
    for (GraphicsItem *item : m_seriesItem->childItems()) {
        if (auto *series = qobject_cast<ChartPyramidSeriesItem *>(item))
            series->calculateLayout(m_rect);
    }
    for (GraphicsItem *item : m_labelsItem->childItems()) {
        if (auto *label = qobject_cast<ChartSeriesLabelItem *>(item))
            label->updateLayout();
    }
}

// Series item

ChartPyramidSeriesItem::ChartPyramidSeriesItem(ChartDataTablePrivate *data,
                                               ChartViewItem *viewItem)
    : ChartSeriesItem(data, viewItem)
{
}

// Null when the item has no series or one of another type; pyramidData passes that null on, so
// callers test its result.
ChartPyramidSeries *ChartPyramidSeriesItem::pyramidSeries() const
{
    return qobject_cast<ChartPyramidSeries *>(series());
}

ChartPyramidSeriesPrivate *ChartPyramidSeriesItem::pyramidData() const
{
    ChartPyramidSeries *s = pyramidSeries();
    return s ? ChartPyramidSeriesPrivate::get(s) : nullptr;
}

// Children of another type are skipped. The list is empty before the points container exists, so
// the layout code can loop over it without a check of its own.
QList<ChartPyramidSeriesPartItem *> ChartPyramidSeriesItem::partItems() const
{
    QList<ChartPyramidSeriesPartItem *> parts;
    if (!m_pointsItem)
        return parts;
    for (GraphicsItem *item : m_pointsItem->childItems()) {
        if (auto *part = qobject_cast<ChartPyramidSeriesPartItem *>(item))
            parts.append(part);
    }
    return parts;
}

// Insertion sort on the heights in key point 0, so measureParts has to run first. A part goes in
// front of those with the same height, which reverses equal ones; the funnel walks this list
// backwards and so gets equal parts in data order again.
QList<ChartPyramidSeriesPartItem *> ChartPyramidSeriesItem::sortedParts() const
{
    QList<ChartPyramidSeriesPartItem *> sorted;
    for (ChartPyramidSeriesPartItem *part : partItems()) {
        int i = 0;
        while (i < sorted.size() && sorted.at(i)->height() < part->height())
            ++i;
        sorted.insert(i, part);
    }
    return sorted;
}

// Factory hook: the funnel series overrides it to supply its own part type, which still passes the
// cast in partItems.
ChartSeriesPointItem *ChartPyramidSeriesItem::createPointItem(ChartDataPoint *point,
                                                              GraphicsItem *parent)
{
    return new ChartPyramidSeriesPartItem(point, parent);
}

// The call is virtual, so a funnel gets its own stacking and neck size from the same entry point.
void ChartPyramidSeriesItem::updateLayout()
{
    if (m_viewItem)
        calculateLayout(m_viewItem->rect());
}

// Works in three steps: find a scale for the sum, measure values and labels to get the plot
// rectangle, then share out the height left after the gaps. It writes key point 0 of the parts,
// and the members for label size, gap, plot rectangle and the nothing-to-show flag; the
// calculateLayout versions fill in the other key points.
QRectF ChartPyramidSeriesItem::measureParts(const QRect &viewRect, double *sumOut, int *countOut)
{
    const ChartPyramidSeriesPrivate *d = pyramidData();
    const QList<ChartPyramidSeriesPartItem *> parts = partItems();
    auto *label = pyramidSeries() ? pyramidSeries()->label() : nullptr;
    int n = 0;
    double sum = 0.0;
    // Where the sum as a percentage would overflow, shares are summed
    // relative to the largest value.
    double scale = 0.0;
    double plainSum = 0.0;
    for (const ChartPyramidSeriesPartItem *part : parts) {
        const double v = part->point() ? part->point()->valueY() : 0.0;
        if (!(v > 0.0) || !std::isfinite(v))
            continue;
        plainSum += v;
        scale = qMax(scale, v);
    }
    // In the normal case the scale is 1 and has no effect. With two values of 1e307 the sum times
    // 100 exceeds the range of a double, so the scale stays 1e307, the scaled sum is 2 and each
    // share is 1 * 100 / 2 = 50 percent. The scale can't be 0 here: without a positive value the
    // sum is 0, which is finite.
    if (std::isfinite(plainSum * 100.0))
        scale = 1.0;
    double scaledSum = 0.0;
    double labelW = 0.0, labelH = 0.0;
    bool right = false, left = false, labels = false;
    for (ChartPyramidSeriesPartItem *part : parts) {
        // Heights are cleared first, so a part skipped below has height 0 and doesn't keep the one
        // from an earlier layout.
        part->setKeyPoint(0, QPointF());
        const ChartDataPoint *point = part->point();
        const double v = point ? point->valueY() : -1.0;
        // The negated comparison also rejects NaN, and a missing point arrives as -1. Zero passes:
        // it gets no height but counts in n and so takes up a gap.
        if (!(v >= 0.0) || !std::isfinite(v))
            continue;
        ++n;
        sum += std::fabs(v);
        scaledSum += std::fabs(v) / scale;
        if (!label)
            continue;
        // Text is measured even for a hidden label, so labelSize is filled either way; only a
        // visible label reserves room at the side.
        const ChartTextPainter text(label->pointLabel(const_cast<ChartDataPoint *>(point), -1),
                                    label->font(), label->antialiasing());
        labelW = qMax(labelW, text.size().width());
        labelH = qMax(labelH, text.size().height());
        if (label->isVisible()) {
            if (label->position() == ChartPyramidSeriesLabel::Right)
                right = true;
            else if (label->position() == ChartPyramidSeriesLabel::Left)
                left = true;
            labels = true;
        }
    }
    m_labelSize = QSizeF(labelW, labelH);
    QRectF r(viewRect);
    const double mx = r.width() * 0.03;
    const double my = r.height() * 0.05;
    // Room for the widest label plus 15 for the space beside it. In a 400 by 300 view the margins
    // are 12 and 15; a right label 60 wide takes another 75, so the plot runs from x = 12 to 400 -
    // 12 - 75 = 313. Visible centred labels match no branch below and leave the rectangle at the
    // full view size.
    const double side = labelW + 15.0;
    if (!labels) {
        r.adjust(mx, my, -mx, -my);
    } else if (right && left) {
        r.adjust(side, my, -side, -my);
    } else if (right) {
        r.adjust(mx, my, -mx, -my);
        r.setRight(r.right() - side);
    } else if (left) {
        r.adjust(mx, my, -mx, -my);
        r.setLeft(r.left() + side);
    }
    const int gap = d ? d->gapSize : 0;
    const double h = r.height();
    // There is one gap fewer than there are parts: height 270, gap 4 and 3 parts leave 262 to
    // share out.
    double length = h - double(gap) * (n - 1);
    m_gapUsed = gap;
    // Reserves about 2 units per gap for the parts. With height 270, gap 40 and 10 parts the
    // length would be 270 - 360 = -90; the gap becomes (270 - 18) / 9 = 28 and the length 270 -
    // 252 = 18. The test for n > 1 also keeps the divisor above zero.
    if (length < 0.0 && n > 1) {
        // Too little room for the gaps: they shrink, possibly below zero.
        m_gapUsed = boundedInt(h - (2.0 * n - 2.0)) / (n - 1);
        length = h - double(m_gapUsed) * (n - 1);
    }
    m_showsNothing = parts.size() >= 2 && !(plainSum > 0.0);
    // The only point is the whole shape whatever its value, as a pie's only
    // slice is its full disc.
    const bool whole = parts.size() == 1;
    for (ChartPyramidSeriesPartItem *part : parts) {
        const ChartDataPoint *point = part->point();
        const double v = point ? point->valueY() : -1.0;
        if (!(v >= 0.0) || !std::isfinite(v))
            continue;
        // The check for a tiny sum avoids 0 / 0 when the values are all zero. Dividing by the
        // scale before multiplying by 100 keeps huge values in range.
        const double p = whole                   ? 100.0
                : std::fabs(sum) < 1e-6 ? 0.0
                                         : std::fabs(v) / scale * 100.0 / scaledSum;
        // Both coordinates hold the height, and height() reads x. Values 1 and 3 in a length of
        // 266 give 66.5 and 199.5.
        part->setKeyPoint(0, QPointF(length * p / 100.0, length * p / 100.0));
    }
    m_plotRect = r;
    if (sumOut)
        *sumOut = sum;
    if (countOut)
        *countOut = n;
    return r;
}

// Stacks in ascending order, so the smallest part forms the tip. Edges are truncated from an
// unrounded running sum, so rounding errors don't add up: heights 66.5 and 199.5 with gap 4 give 0
// to 66 and 70 to 270.
void ChartPyramidSeriesItem::calculateLayout(const QRect &viewRect)
{
    const QRectF r = measureParts(viewRect);
    double sum = 0.0;
    for (ChartPyramidSeriesPartItem *part : sortedParts()) {
        const double h = part->height();
        const double top = std::trunc(sum);
        const double bottom = std::trunc(sum + h);
        part->setKeyPoint(1, QPointF(top, bottom));
        part->setKeyPoint(2, r.topLeft());
        part->setKeyPoint(3, r.bottomRight());
        part->setPartRect(QRectF(QPointF(r.left(), r.top() + top), QPointF(r.right(), r.top() + bottom)));
        sum += m_gapUsed + h;
    }
}

void ChartPyramidSeriesItem::paint(QPainter *painter)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    GraphicsItem::paint(painter);
    cp->endAntialiasing(painter);
}

// Part item

ChartPyramidSeriesPartItem::ChartPyramidSeriesPartItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
}

QPointF ChartPyramidSeriesPartItem::keyPoint(int number) const
{
    if (number < 0 || number > 3)
        return QPointF();
    return m_keyPoints[size_t(number)];
}

// Slot 0 holds the height, slot 1 the top and bottom offsets from the plot's upper edge, and slots
// 2 and 3 the plot's top left and bottom right corners. Other numbers are ignored here and read
// back as a null point in keyPoint.
void ChartPyramidSeriesPartItem::setKeyPoint(int number, const QPointF &point)
{
    if (number < 0 || number > 3)
        return;
    m_keyPoints[size_t(number)] = point;
}

ChartPyramidSeriesItem *ChartPyramidSeriesPartItem::pyramidSeriesItem() const
{
    return qobject_cast<ChartPyramidSeriesItem *>(parentSeriesItem());
}

ChartPyramidSeriesPrivate *ChartPyramidSeriesPartItem::pyramidData() const
{
    ChartPyramidSeriesItem *item = pyramidSeriesItem();
    return item ? item->pyramidData() : nullptr;
}

// The series transparency is used directly as alpha, so 255 is opaque and 0 invisible. It replaces
// any alpha the point's own colour had; without series data the colour stays as it is.
QColor ChartPyramidSeriesPartItem::baseColor() const
{
    QColor c = mainColor();
    if (const ChartPyramidSeriesPrivate *d = pyramidData())
        c.setAlpha(qBound(0, d->transparency, 255));
    return c;
}

QColor ChartPyramidSeriesPartItem::lightColor() const
{
    QColor c = secondColor();
    if (const ChartPyramidSeriesPrivate *d = pyramidData())
        c.setAlpha(qBound(0, d->transparency, 255));
    return c;
}

// A valid border colour on the series applies to its parts alike; otherwise each part gets a
// darker shade of its own main colour. The series transparency isn't applied here.
QColor ChartPyramidSeriesPartItem::outlineColor() const
{
    const ChartPyramidSeriesPrivate *d = pyramidData();
    if (d && d->border->color().isValid())
        return d->border->color();
    return mainColor().darker(200);
}

// Draws from the key points of the last layout. Funnels are left to ChartFunnelSeriesPartItem,
// which knows the neck.
void ChartPyramidSeriesPartItem::paint(QPainter *painter)
{
    const ChartPyramidSeriesPrivate *d = pyramidData();
    if (!d || d->isFunnel())
        return;
    QRectF r(m_keyPoints[2], m_keyPoints[3]);
    // Tested before normalizing, because margins wider than the view turn the rectangle inside out
    // and normalizing would hide that. The label's box reads this flag, so a label follows the
    // outcome of its part's latest paint.
    m_drawable = r.isValid();
    if (!m_drawable)
        return;
    // Parts of nothing at all would draw their outlines as a stray dash.
    if (pyramidSeriesItem() && pyramidSeriesItem()->showsNothing())
        return;
    r = r.normalized();
    const double top = m_keyPoints[1].x();
    const double bottom = m_keyPoints[1].y();
    const QColor base = baseColor();
    const QColor light = lightColor();
    const QColor edge = outlineColor();
    const bool translucent = d->transparency < 255;
    ChartPainter *cp = ChartPainter::painter();
    if (!d->is3D()) {
        cp->drawPyramidPart(painter, r, top, bottom, fillBrush(d->fill, r, base, light), edge,
                            translucent);
        return;
    }
    const double depth = r.height() * d->depthPercent / 100.0;
    // Sideways displacement caused by the rotation, at most half the plot width: width 300 at 30
    // degrees gives 300 * 0.5 * 0.5 = 75.
    const double shift = r.width() * std::sin(degreesToRadians(d->rotation)) * 0.5;
    QBrush front, second, third(base.darker(150));
    // A round body has one continuous shaded front, so its second brush carries only an invalid
    // colour; the angular body shows a lighter second face.
    if (d->circular) {
        front = shadedFront(r, base);
        second = QBrush(QColor());
    } else {
        front = fillBrush(d->fill, r, base, light);
        second = QBrush(base.lighter(150));
    }
    cp->drawPyramidPart(painter, r, depth, front, second, edge, shift, top, bottom, translucent,
                        d->circular, third);
}

// Finds where a label line meets the part's sides. The depth is first taken off the rectangle's
// left, right and bottom, then the half width and the height of the anchor are worked out
// separately. Either output pointer may be null.
void ChartPyramidSeriesPartItem::partEdgePoints(const QRectF &rect, double depth, double shift,
                                                double top, double bottom, QPointF *left,
                                                QPointF *right)
{
    const QRectF t = rect.adjusted(depth, 0, -depth, -depth);
    const double half = t.width() / 2.0;
    if (std::fabs(shift) > half)
        shift = shift < 0 ? -half : half;
    // This reduced depth affects only the vertical position below, since the rectangle is already
    // inset. With half = 100 and depth 20, a shift of 50 leaves 10 and a shift of 100 leaves 0.
    if (shift != 0.0 && half > 0.0)
        depth *= (half - std::fabs(shift)) / half;
    // A negative top is treated as 0, and a negative bottom means the part reaches the base.
    const double yTop = t.top() + qMax(top, 0.0);
    const double yBottom = bottom < 0.0 ? t.bottom() : t.top() + bottom;
    const double k = std::tan(vectorAngle(half, t.height()));
    auto halfWidth = [&](double y) { return k != 0.0 ? (y - t.top()) / k : 0.0; };
    // The sides are straight, so the mean of both half widths is the one at middle height. With a
    // slope of 2, edges 50 and 150 below the tip have half widths 25 and 75, which gives 50.
    const double hw = (halfWidth(yTop) + halfWidth(yBottom)) / 2.0;
    double y;
    // Each edge is raised by half the depth times its relative distance from the tip. With height
    // 200 and depth 20, edges at 50 and 150 rise by 2.5 and 7.5, so the middle is 95 instead of
    // 100. A part that starts at the tip uses the plain middle.
    if (yTop > t.top() && t.height() != 0.0)
        y = (yTop - (1.0 - (t.bottom() - yTop) / t.height()) * depth / 2.0 + yBottom
             - (1.0 - (t.bottom() - yBottom) / t.height()) * depth / 2.0)
                / 2.0;
    else
        y = (yTop + yBottom) / 2.0;
    if (left)
        *left = QPointF(t.center().x() - hw, y);
    if (right)
        *right = QPointF(t.center().x() + hw, y);
}

// Repeats the depth and shift formulas of paint so that the anchor follows the drawn shape; a
// change to one has to be made in the other. For a round body the shift is left out, as rotation
// doesn't move its side outline.
QPointF ChartPyramidSeriesPartItem::labelAnchor() const
{
    const ChartPyramidSeriesPrivate *d = pyramidData();
    auto *label = d ? qobject_cast<ChartPyramidSeriesLabel *>(d->label) : nullptr;
    if (!label || label->position() == ChartPyramidSeriesLabel::Center)
        return m_partRect.center();
    const QRectF r = QRectF(m_keyPoints[2], m_keyPoints[3]).normalized();
    double depth = 0.0, shift = 0.0;
    if (d->is3D()) {
        depth = r.height() * d->depthPercent / 100.0;
        shift = d->circular ? 0.0 : r.width() * std::sin(degreesToRadians(d->rotation)) * 0.5;
    }
    QPointF left, right;
    partEdgePoints(r, depth, shift, m_keyPoints[1].x(), m_keyPoints[1].y(), &left, &right);
    return label->position() == ChartPyramidSeriesLabel::Left ? left : right;
}

void ChartPyramidSeriesPartItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    const ChartPyramidSeriesPrivate *d = pyramidData();
    if (!d)
        return;
    // Inset by one pixel so that the outline, which has width 1, has room inside the marker's
    // rectangle.
    const QRectF r = QRectF(rect.adjusted(1, 1, -1, -1));
    const QPolygonF triangle({ QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft() });
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    d->fill->fillPolygon(painter, triangle, baseColor(), lightColor());
    if (d->border->isVisible())
        cp->drawPolygon(painter, triangle, outlineColor(), 1);
    cp->endAntialiasing(painter);
}

// Label item

QRectF ChartPyramidSeriesLabelItem::box(QPointF *textTopLeft, QPointF *lineStart,
                                        QPointF *lineEnd) const
{
    // Returns a null rectangle for anything that gets no label, and paint relies on that as its
    // signal to stop. For a centred label the two line points are left untouched, so callers must
    // not use them in that case.
    auto *part = qobject_cast<ChartPyramidSeriesPartItem *>(m_pointItem);
    auto *label = qobject_cast<ChartPyramidSeriesLabel *>(m_label);
    if (!part || !label || !part->point() || !part->isDrawable())
        return QRectF();
    // An empty value draws no part, nor do parts that all have no share:
    // there is nothing for a label to name.
    const ChartPyramidSeriesItem *series = part->pyramidSeriesItem();
    if (std::isnan(part->point()->valueY()) || (series && series->showsNothing()))
        return QRectF();
    const QString text = label->pointLabel(part->point(), -1);
    if (text.isEmpty() || text == QCoreApplication::translate("ChartSeriesLabelItem", " "))
        return QRectF();
    const ChartBorder *border = ChartSeriesLabelPrivate::get(label)->border;
    // The border lies outside the text on all sides: text of 40 by 12 with thickness 2 gives a box
    // of 44 by 16, and the text starts 2 in from its corner.
    const int b = border && border->isVisible() ? border->thickness() : 0;
    const ChartTextPainter tp(text, label->font(), label->antialiasing());
    if (label->position() == ChartPyramidSeriesLabel::Center) {
        const QSizeF size(tp.size().width() + 2 * b, tp.size().height() + 2 * b);
        const QRectF r(part->partRect().center() - QPointF(size.width() / 2, size.height() / 2),
                       size);
        if (textTopLeft)
            *textTopLeft = r.topLeft() + QPointF(b, b);
        return r;
    }
    // The angle is 0 for right and Pi for left; the sine is subtracted because y grows downwards.
    // An anchor at x = 100.4 with line length 10 on the left ends at 90.4, rounded to 90.
    const double direction = label->position() == ChartPyramidSeriesLabel::Left ? Pi : 0.0;
    const QPointF anchor = part->labelAnchor();
    const int l = label->lineLength();
    const QPointF e(roundHalfUp(anchor.x() + l * std::cos(direction)),
                    roundHalfUp(anchor.y() - l * std::sin(direction)));
    QPointF topLeft;
    const QRectF r = ::labelRect(e, direction, tp.size(), b, topLeft);
    if (textTopLeft)
        *textTopLeft = topLeft;
    if (lineStart)
        *lineStart = QPointF(roundHalfUp(anchor.x()), roundHalfUp(anchor.y()));
    if (lineEnd)
        *lineEnd = e;
    return r;
}

void ChartPyramidSeriesLabelItem::paint(QPainter *painter)
{
    QPointF topLeft, lineStart, lineEnd;
    const QRectF r = box(&topLeft, &lineStart, &lineEnd);
    if (r.isNull())
        return;
    auto *label = qobject_cast<ChartPyramidSeriesLabel *>(m_label);
    const ChartSeriesLabelPrivate *ld = ChartSeriesLabelPrivate::get(label);
    const QColor background = label->backgroundColor();
    ld->fill->fillRect(painter, r, background, background);
    // The text must be built with the same arguments, font and antialiasing as in box, or it
    // wouldn't fit the rectangle measured there. It is drawn after the background, which would
    // otherwise cover it.
    ChartTextPainter tp(label->pointLabel(m_pointItem->point(), -1), label->font(),
                        label->antialiasing());
    tp.setPosition(topLeft);
    tp.draw(painter, textColor());
    if (label->position() != ChartPyramidSeriesLabel::Center && label->showLines())
        drawConnector(painter, lineStart, lineEnd, lineColor());
    const int b = ld->border && ld->border->isVisible() ? ld->border->thickness() : 0;
    if (b > 0)
        ld->border->drawBorder(painter, r, borderColor(), 0, 0);
}

// Funnel

void FunnelpointsItem::paint(QPainter *painter)
{
    // Items painted later cover earlier ones, so going backwards leaves the first data point on
    // top. The local copy keeps the iterators valid even if the child list changes during
    // painting.
    const QList<GraphicsItem *> children = m_childItems;
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->paint(painter);
}

// Puts the parts in a FunnelpointsItem, which gives the funnel its reversed paint order. The
// container is created even without data. Labels go into the view's shared layer, and label items
// are created only if the series label is visible at this time.
void ChartFunnelSeriesItem::createPointItems()
{
    m_pointsItem = new FunnelpointsItem(this);
    m_labelsItem = m_viewItem ? m_viewItem->labelsItem() : nullptr;
    if (!m_data)
        return;
    ChartSeries *s = series();
    ChartSeriesLabel *label = s ? s->label() : nullptr;
    const bool labels = label && label->isVisible() && m_labelsItem;
    const int n = m_data->count();
    for (int i = 0; i < n; ++i) {
        ChartSeriesPointItem *item = createPointItem(m_data->at(i), m_pointsItem);
        if (item && labels)
            ChartSeriesLabelPrivate::get(label)->createLabelItem(item, m_labelsItem);
    }
}

ChartSeriesPointItem *ChartFunnelSeriesItem::createPointItem(ChartDataPoint *point,
                                                             GraphicsItem *parent)
{
    return new ChartFunnelSeriesPartItem(point, parent);
}

// Walks the ascending list backwards, so the largest part is at the top. Besides the key points it
// computes the neck size, which is stored only after the loop because the neck height may grow
// with each part.
void ChartFunnelSeriesItem::calculateLayout(const QRect &viewRect)
{
    const ChartPyramidSeriesPrivate *d = pyramidData();
    if (!d)
        return;
    const QRectF r = measureParts(viewRect);
    // The percentage refers to half the plot width, so 50 makes the neck a quarter of the plot
    // wide. It never gets narrower than 10.
    const double neckWidth = qMax(r.width() * 0.5 * d->neckWidth / 100.0, 10.0);
    double neckHeight = d->neckHeightValue ? 0.0 : r.height() * d->neckHeight / 100.0;
    const QList<ChartPyramidSeriesPartItem *> sorted = sortedParts();
    double sum = 0.0;
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        ChartPyramidSeriesPartItem *part = *it;
        const double h = part->height();
        const double top = std::trunc(sum);
        const double bottom = std::trunc(sum + h);
        part->setKeyPoint(1, QPointF(top, bottom));
        part->setKeyPoint(2, r.topLeft());
        part->setKeyPoint(3, r.bottomRight());
        part->setPartRect(QRectF(QPointF(r.left(), r.top() + top), QPointF(r.right(), r.top() + bottom)));
        const ChartDataPoint *point = part->point();
        // In this mode neckHeight is a data value, and the neck covers the parts up to that value.
        // With values 1 and 3, heights 66.5 and 199.5, gap 4 and a limit of 2, only the small part
        // counts and the neck is 70.5 high. Otherwise neckHeight is a percentage of the plot
        // height.
        if (d->neckHeightValue && point && d->neckHeight >= std::fabs(point->valueY()))
            neckHeight += h + m_gapUsed;
        sum += m_gapUsed + h;
    }
    m_neckSize = QSizeF(neckWidth, neckHeight);
}

// The inherited paint opens and closes antialiasing itself, so the two pairs nest; each begin
// needs its own end.
void ChartFunnelSeriesItem::paint(QPainter *painter)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    ChartPyramidSeriesItem::paint(painter);
    cp->endAntialiasing(painter);
}

// The cast to the funnel series is needed for the neck size, which calculateLayout must have set.
// The drawable flag is updated before the showsNothing test, so the label's check gets a current
// value even if nothing is drawn.
void ChartFunnelSeriesPartItem::paint(QPainter *painter)
{
    auto *seriesItem = qobject_cast<ChartFunnelSeriesItem *>(pyramidSeriesItem());
    const ChartPyramidSeriesPrivate *d = pyramidData();
    if (!seriesItem || !d)
        return;
    QRectF r(m_keyPoints[2], m_keyPoints[3]);
    m_drawable = r.isValid();
    if (!m_drawable || seriesItem->showsNothing())
        return;
    r = r.normalized();
    const double top = m_keyPoints[1].x();
    const double bottom = m_keyPoints[1].y();
    const QSizeF neck = seriesItem->neckSize();
    const QColor base = baseColor();
    const QColor edge = outlineColor();
    ChartPainter *cp = ChartPainter::painter();
    if (!d->is3D()) {
        cp->drawFunnelPart(painter, r, neck.height(), neck.width(),
                           fillBrush(d->funnelFill, r, base, lightColor()), edge, top, bottom);
        return;
    }
    const double depth = r.height() * d->depthPercent / 100.0;
    cp->drawFunnelPart(painter, r, depth, neck.height(), neck.width(), shadedFront(r, base), edge,
                       top, bottom, QBrush(lightColor().darker(150)));
}

// Finds the label anchors on a funnel, whose outline is a cone that narrows down to a straight
// neck. Which of the two the part's middle falls in decides the half width.
void ChartFunnelSeriesPartItem::funnelEdgePoints(const QRectF &rect, double depth,
                                                 const QSizeF &neck, double top, double bottom,
                                                 QPointF *left, QPointF *right)
{
    QRectF r = rect;
    double neckHeight = neck.height();
    // The depth takes half its size from the top and from the bottom, and the offsets must shrink
    // by the same factor to keep their relative place. Height 200 with depth 20 leaves 180, a
    // factor of 0.9, so a top of 50 becomes 45.
    if (depth >= 1.0 && r.height() > 0.0) {
        const double old = r.height();
        r.adjust(0, depth / 2.0, 0, -depth / 2.0);
        const double s = r.height() / old;
        neckHeight *= s;
        top *= s;
        bottom *= s;
    }
    const double coneBottom = r.bottom() - neckHeight;
    const double yTop = r.top() + top;
    const double yBottom = r.top() + bottom;
    const double y = (yTop + yBottom) / 2.0;
    const double halfNeck = neck.width() / 2.0;
    double hw;
    double py = y;
    if (coneBottom <= y) {
        // The middle of the part lies in the neck, where the width is constant.
        hw = halfNeck;
    } else if (yBottom > coneBottom) {
        // The part reaches into the neck but its middle is still in the cone, so the anchor moves
        // to the corner where the two meet.
        hw = halfNeck;
        py = coneBottom;
    } else {
        // The part lies wholly in the cone: take the half width at its lower edge and add the
        // widening over half its height. With slope 2, half neck 30, cone end at 240 and edges at
        // 40 and 140, this is 100 / 2 + 30 = 80, plus 100 / 2 / 2 = 25, so 105.
        const double k = std::tan(vectorAngle(r.width() / 2.0 - halfNeck, coneBottom - r.top()));
        const double atBottom = k != 0.0 ? (coneBottom - yBottom) / k + halfNeck : halfNeck;
        hw = atBottom + (k != 0.0 ? (yBottom - yTop) / k / 2.0 : 0.0);
    }
    if (left)
        *left = QPointF(r.center().x() - hw, py);
    if (right)
        *right = QPointF(r.center().x() + hw, py);
}

// Uses the neck size of the series item, so the series layout has to be complete before labels ask
// for their anchors.
QPointF ChartFunnelSeriesPartItem::labelAnchor() const
{
    auto *seriesItem = qobject_cast<ChartFunnelSeriesItem *>(pyramidSeriesItem());
    const ChartPyramidSeriesPrivate *d = pyramidData();
    auto *label = d ? qobject_cast<ChartPyramidSeriesLabel *>(d->label) : nullptr;
    if (!seriesItem || !label || label->position() == ChartPyramidSeriesLabel::Center)
        return m_partRect.center();
    const QRectF r = QRectF(m_keyPoints[2], m_keyPoints[3]).normalized();
    const double depth = d->is3D() ? r.height() * d->depthPercent / 100.0 : 0.0;
    QPointF left, right;
    funnelEdgePoints(r, depth, seriesItem->neckSize(), m_keyPoints[1].x(), m_keyPoints[1].y(),
                     &left, &right);
    return label->position() == ChartPyramidSeriesLabel::Left ? left : right;
}

void ChartFunnelSeriesPartItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    const ChartPyramidSeriesPrivate *d = pyramidData();
    if (!d)
        return;
    const QRect r = rect.adjusted(1, 1, -1, -1);
    // Inset of the lower corners, which leaves a bottom edge of roughly a third of the height. A
    // 20 by 20 marker shrinks to 18 by 18, and (18 - 18 / 3) * 0.5 - 1 = 5 on each side. The
    // division by 3 is an integer one.
    const int w = int((r.width() - r.height() / 3) * 0.5 - 1);
    const QPolygonF quad({ QPointF(r.left(), r.top()), QPointF(r.right(), r.top()),
                           QPointF(r.right() - w, r.bottom()), QPointF(r.left() + w, r.bottom()) });
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    d->funnelFill->fillPolygon(painter, quad, baseColor(), lightColor());
    if (d->funnelBorder->isVisible())
        cp->drawPolygon(painter, quad, outlineColor(), 1);
    cp->endAntialiasing(painter);
}

const QString &ChartPyramidSeriesPartItem::legendText() const
{
    // An item without a point falls through to the base class, since the first test stops before
    // the point is read.
    if (m_point && m_point->legendText().isEmpty())
        return m_point->label();
    return ChartSeriesPointItem::legendText();
}
