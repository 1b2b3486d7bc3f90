/*
 * Lays out and paints a polar diagram: arguments run clockwise around a circle or polygon and
 * values run outward from its centre. The view owns both axes, and its view item creates one axis
 * item for each. updateRanges hands the visible series to the axis items before the axis ranges
 * are updated. Layout then fits a square into the area and has each axis item pick a grid step,
 * build its labels and minor values, and report labels that stick out, so that a second pass can
 * shrink the square. Painting relies on the labels, centre and radius stored by that layout: the
 * view item draws background, shading and grid lines, while the axis items draw their own lines,
 * ticks and labels.
 */
#include "chartpolarview2d.h"
#include "chart.h"
#include "chartseries2d.h"
#include "chartaxisobjects.h"
#include "chartaxisrange_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "chartlinedrawhelper_p.h"
#include "chartpainter_p.h"
#include "chartpolar_p.h"
#include "chartscaletypemap_p.h"
#include "chartseries.h"
#include "chartserieslabelitem_p.h"
#include "charttextpainter_p.h"
#include "chartviewform_p.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

using namespace ChartMath;

namespace {

// More grid values than this means a spacing far too fine for the circle:
// the automatic spacing is used instead.
constexpr double MaxGridValues = 2000.0;
// Minor marks walked per axis at most, whatever the minor count.
constexpr double MaxMinorMarks = 100000.0;

// Whether values are placed on a logarithmic scale: as in the scale transform,
// a base that gives no logarithm leaves the scale linear, so that grid values
// and their positions agree.
bool isLogScale(const ChartAxis *axis)
{
    const double base = axis->logarithmicBase();
    return axis->isLogarithmic() && base > 0.0 && base != 1.0 && std::isfinite(base);
}

// The second colour matters only for a linear gradient, which is spread over rect. Without a
// helper, or with another fill style, the result is a solid brush of c1.
QBrush interlaceBrush(const ChartFillDrawHelper *fill, const QRectF &rect, const QColor &c1,
                      const QColor &c2)
{
    if (fill && fill->fillStyle() == Qt::LinearGradientPattern)
        return fill->gradientBrush(rect, c1, c2);
    return QBrush(c1);
}

} // namespace

// Axes

ChartAxisItem *ChartPolarAxisXPrivate::createAxisItem(GraphicsItem *parent)
{
    return new ChartPolarAxisXItem(q_ptr, parent);
}

ChartAxisItem *ChartPolarAxisYPrivate::createAxisItem(GraphicsItem *parent)
{
    return new ChartPolarAxisYItem(q_ptr, parent);
}

// The minor count is the number of marks between two grid values, not the number of parts: 4 marks
// cut a step of 10 into five parts, at 2, 4, 6 and 8.
ChartPolarAxisX::ChartPolarAxisX(ChartPolarView2D *view)
    : ChartAxis(*new ChartPolarAxisXPrivate, view)
{
    ChartAxisPrivate *d = ChartAxisPrivate::get(this);
    d->minorCount = 4;
    d->interlaced = true;
    d->range->sideMargins = false;
    d->range->showZeroLevel = false;
}

ChartPolarAxisX::~ChartPolarAxisX() = default;

bool ChartPolarAxisX::isVertical() const { return false; }
bool ChartPolarAxisX::isValuesAxis() const { return false; }
ChartAxis *ChartPolarAxisX::perpendecularAxis() const { return nullptr; }

// A numerical range of 0 to 30 gives 30 / 15 = 2. Date-time ranges use the same division but never
// go below 0.5, and other scale types get a flat 0.5.
double ChartPolarAxisX::calcSideMarginsValue(double min, double max) const
{
    // The cartesian argument axis' rule.
    const int scale = ChartAxisPrivate::get(this)->scaleType;
    if (scale == ChartSeries2D::ScaleNumerical)
        return (max - min) / 15.0;
    if (scale == ChartSeries2D::ScaleDateTime)
        return qMax(0.5, (max - min) / 15.0);
    return 0.5;
}

ChartPolarAxisY::ChartPolarAxisY(ChartPolarView2D *view)
    : ChartAxis(*new ChartPolarAxisYPrivate, view)
{
    ChartAxisPrivate *d = ChartAxisPrivate::get(this);
    d->minorCount = 2;
    d->range->showZeroLevel = true;
}

ChartPolarAxisY::~ChartPolarAxisY() = default;

bool ChartPolarAxisY::isVertical() const { return true; }
bool ChartPolarAxisY::isValuesAxis() const { return true; }
ChartAxis *ChartPolarAxisY::perpendecularAxis() const { return nullptr; }

// With both ends on the same side of zero, the margin is a tenth of the end farther from zero, so
// 20 to 100 and -100 to -20 both give 10. A range that touches or crosses zero uses a tenth of its
// width: -50 to 50 gives 10 and 0 to 50 gives 5.
double ChartPolarAxisY::calcSideMarginsValue(double min, double max) const
{
    // The cartesian value axis' rule.
    if (ChartAxisPrivate::get(this)->scaleType != ChartSeries2D::ScaleNumerical)
        return 0.5;
    if (min > 0 && max > 0)
        return max / 10.0;
    if (min < 0 && max < 0)
        return min / -10.0;
    return (max - min) / 10.0;
}

// Axis items

ChartPolarView2D *ChartPolarAxisItem::polarView() const
{
    return qobject_cast<ChartPolarView2D *>(m_axis ? m_axis->view() : nullptr);
}

// Relies on the nesting built by createItems: an axis item sits in the axis group, and that group
// sits in the view item. Another level in between would make this null, and labels could then no
// longer ask for margins.
ChartPolarViewItem *ChartPolarAxisItem::polarViewItem() const
{
    GraphicsItem *group = parentItem();
    return group ? qobject_cast<ChartPolarViewItem *>(group->parentItem()) : nullptr;
}

// An axis item that has no polar view counts as circular.
bool ChartPolarAxisItem::isCircle() const
{
    ChartPolarView2D *v = polarView();
    return !v || v->type() == ChartPolarView2D::Circle;
}

// Chooses the grid step in three stages: the axis' own spacing, then the automatic one, then a
// fallback that is always positive and finite. Callers loop by this step and divide by it, so zero
// or NaN must not get out. The result goes both to the axis and to m_gridSpacing, which
// collectMinorValues reads.
double ChartPolarAxisItem::spacing(double length, double pixels)
{
    ChartAxisPrivate *d = ChartAxisPrivate::get(m_axis);
    const double range = maxValue() - minValue();
    double s = d->gridSpacing;
    // The comparisons are negated so that NaN, which fails every comparison, also selects the
    // automatic spacing. A fixed spacing of 0.01 on a range of 100 would need 10000 steps, above
    // the limit of 2000, and is replaced too.
    const bool automatic = d->gridSpacingAuto || !(s > 0.0) || !std::isfinite(s)
            || !(std::fabs(range) / s <= MaxGridValues);
    if (automatic)
        s = calcGridSpacing(range, length, pixels);
    // On a logarithmic scale the step counts exponents, so a step of at least 1 keeps neighbouring
    // grid values a full factor of the base or more apart.
    if (isLogScale(m_axis))
        s = qMax(s, 1.0);
    // Last resort when the spacing is still unusable. For ends of -1e308 and 1e308 the difference
    // overflows to infinity, but dividing each end first gives 2e307. An empty range has neither
    // width nor tenth and ends up with 1.
    if (!(s > 0.0) || !std::isfinite(s) || !(std::fabs(range) / s <= MaxGridValues)) {
        // A range between finite ends can still be wider than a double holds.
        const double tenth = std::fabs(maxValue() / 10.0 - minValue() / 10.0);
        s = std::fabs(range) > 0.0 && std::isfinite(range) ? std::fabs(range) / 10.0
            : tenth > 0.0 && std::isfinite(tenth)           ? tenth
                                                            : 1.0;
    }
    d->gridSpacing = s;
    m_gridSpacing = s;
    return s;
}

// Fills m_minorValues with real values, not exponents, spaced evenly between neighbouring grid
// values even on a logarithmic scale: 4 marks between 10 and 100 fall at 28, 46, 64 and 82. Run
// spacing() first, since m_gridSpacing sets the width of the outer gaps. The old marks are cleared
// before any early return, so none survive from an earlier layout.
void ChartPolarAxisItem::collectMinorValues(const QList<double> &values, double lo, double hi, double pixels)
{
    m_minorValues.clear();
    const int count = m_axis->minorCount();
    if (values.isEmpty() || count <= 0)
        return;
    // Marks denser than a few per pixel would only paint a solid band, and
    // walking them could make one layout take minutes.
    const double limit = qMin(MaxMinorMarks, 4.0 * qMax(pixels, 0.0) + 64.0);
    // Too many marks means none at all rather than a thinned set. For 100 pixels the limit is 4 *
    // 100 + 64 = 464, so with 4 marks per gap 115 grid values still pass (4 * 116 = 464) and 116
    // do not.
    if (double(count) * double(values.size() + 1) > limit)
        return;
    const bool log = isLogScale(m_axis);
    const double base = m_axis->logarithmicBase();
    const double s = m_gridSpacing;
    // There is one gap more than there are values: one before the first and one after the last.
    // Those two have a single real neighbour, so the other end is extrapolated by one step, or by
    // one factor of the base, and the check against lo and hi drops marks beyond the axis.
    for (int e = 0; e <= values.size(); ++e) {
        double lower, upper;
        if (e == 0) {
            upper = values.first();
            lower = log ? upper / base : upper - s;
        } else if (e == values.size()) {
            lower = values.last();
            upper = log ? lower * base : lower + s;
        } else {
            lower = values.at(e - 1);
            upper = values.at(e);
        }
        for (int j = 1; j <= count; ++j) {
            const double v = lower + j * (upper - lower) / (count + 1);
            if (v >= lo && v <= hi)
                m_minorValues.append(v);
        }
    }
}

// Angles are in radians, counter-clockwise from 3 o'clock, so 90 degrees is the top, and
// subtracting the start angle and the turn moves clockwise. On a grid from 0 to 12 with start
// angle 0, position 3 turns by 90 degrees and lands at 3 o'clock. If the span is zero or not
// finite, everything falls on the start angle.
double ChartPolarAxisXItem::angleOf(double value) const
{
    ChartPolarView2D *v = polarView();
    const int start = v ? v->startAngle() : 0;
    const double span = m_gridEnd - m_gridStart;
    const double turn = span != 0.0 && std::isfinite(span) ? (value - m_gridStart) * 360.0 / span
                                                             : 0.0;
    return degreesToRadians(normalizeDegrees(90.0 - start - turn));
}

QRectF ChartPolarAxisXItem::labelBox(const Label &label) const
{
    return QRectF(label.topLeft, label.sizeF);
}

// Has one corner per label, so calcSize must have filled m_labels. The first corner is repeated to
// close the outline, and without labels the polygon is empty. The sine is subtracted because y
// grows downward on the painter.
QPolygonF ChartPolarAxisXItem::polygonAt(double distance) const
{
    QPolygonF polygon;
    for (const Label &label : m_labels)
        polygon << QPointF(m_center.x() + distance * std::cos(label.angle),
                           m_center.y() - distance * std::sin(label.angle));
    if (!polygon.isEmpty())
        polygon << polygon.first();
    return polygon;
}

// Builds the labels and their final positions, which paint later uses unchanged. It works in scale
// positions, where a logarithmic axis counts exponents, and stores the real value in each label.
void ChartPolarAxisXItem::calcSize(const QRect &square, int textExtent)
{
    Q_UNUSED(textExtent);
    // Set here as well as in setRect because setRect runs only after calcSize, while the label
    // positions below already need the centre and radius. The square is 2 * radius + 1 pixels
    // wide, so a width of 201 truncates back to 100.
    m_center = square.center();
    m_radius = int(square.width() * 0.5);
    if (2.0 * m_radius * Pi < 1.0) {
        m_size = 0;
        return;
    }
    const double s = spacing(TwoPi * m_radius, 50.0);
    const double min = toScale(minValue());
    const double max = toScale(maxValue());
    // Rounds the start down to a multiple of the step. Since trunc rounds toward zero, a negative
    // start can land too high and needs one step back: -7 with step 5 gives -5, then -10. The 1e-6
    // keeps rounding noise from adding a needless step.
    m_gridStart = std::trunc(min / s) * s;
    if (m_gridStart > min + 1e-6)
        m_gridStart -= s;
    m_gridEnd = std::trunc(max / s) * s;
    if (m_gridEnd < max - 1e-6)
        m_gridEnd += s;
    // The extra step leaves a gap between the last value and the first, which would otherwise
    // share one angle. Values 0 to 11 with step 1 make a grid of 0 to 12, hence twelve spokes 30
    // degrees apart.
    m_gridEnd += s;

    m_labels.clear();
    const ChartAxisLabel *label = m_axis->label();
    const ChartAxisTickMarks *ticks = m_axis->tickMarks();
    ChartScaleTypeMap *map = ChartAxisPrivate::get(m_axis)->scaleMap;
    const bool log = isLogScale(m_axis);
    const double base = m_axis->logarithmicBase();
    // Labels are pushed out along their spoke by this distance, clear of the axis line and the
    // major ticks.
    const double t = (ticks->isVisible() ? orv_axisSize(ticks->length()) : 0) + orv_axisSize(m_axis->thickness());
    QList<double> values;
    // Bounded, and ended where a step no longer moves the value on.
    for (double p = m_gridStart; p < m_gridEnd - 1e-6 && m_labels.size() <= MaxGridValues; p += s) {
        Label l;
        // p is the position on the scale and l.value the real value: with base 10, position 2
        // becomes 100. The angle below is taken from p, not from the value.
        l.value = log ? std::pow(base, p) : p;
        l.text = map ? map->valueToText(label->format(), l.value) : QString::number(l.value);
        const ChartTextPainter text(l.text, label->font(), label->antialiasing());
        l.sizeF = text.size();
        l.size = QSize(text.width(), text.height());
        l.angle = angleOf(p);
        const QPointF anchor(m_center.x() + m_radius * std::cos(l.angle) + float(t * std::cos(l.angle)),
                             m_center.y() - m_radius * std::sin(l.angle) - float(t * std::sin(l.angle)));
        ::labelRect(anchor, l.angle, l.sizeF, 0, l.topLeft);
        m_labels.append(l);
        values.append(l.value);
        if (p + s == p)
            break;
    }
    // The bounds are turned into real values as well, because the grid values passed along are
    // real values and not exponents.
    collectMinorValues(values, log ? std::pow(base, m_gridStart) : m_gridStart,
                       log ? std::pow(base, m_gridEnd) : m_gridEnd, TwoPi * m_radius);

    int widest = 0;
    for (const Label &l : std::as_const(m_labels))
        widest = qMax(widest, l.size.width());
    m_size = !m_axis->isVisible() ? 0
                                  : orv_axisSize(m_axis->thickness()) + (ticks->isVisible() ? orv_axisSize(ticks->length()) : 0)
                    + (label->isVisible() ? widest : 0);
    // Each visible label reports its box, so that the view item can run a second pass in a smaller
    // area when a label reaches outside the square. Hidden labels claim no room.
    if (m_axis->isVisible() && label->isVisible()) {
        if (ChartPolarViewItem *view = polarViewItem()) {
            for (const Label &l : std::as_const(m_labels))
                view->growMargins(labelBox(l));
        }
    }
}

void ChartPolarAxisXItem::setRect(const QRect &square)
{
    m_rect = square;
    m_center = square.center();
    m_radius = int(square.width() * 0.5);
}

void ChartPolarAxisXItem::paint(QPainter *painter)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    if (!m_axis->isVisible()) {
        cp->endAntialiasing(painter);
        return;
    }
    const QColor color = m_axis->color();
    const int thickness = orv_axisSize(m_axis->thickness());
    const QPointF c(m_center);
    if (thickness > 0) {
        if (isCircle())
            cp->drawEllipse(painter, c, m_radius, color, thickness);
        else
            cp->drawPolygon(painter, polygonAt(m_radius), color, thickness);
    }
    const ChartAxisTickMarks *ticks = m_axis->tickMarks();
    auto spoke = [&](double angle, double from, double to, int width) {
        const QPointF dir(std::cos(angle), -std::sin(angle));
        cp->drawLine(painter, c + dir * from, c + dir * to, color, width);
    };
    if (ticks->isVisible()) {
        const int length = orv_axisSize(ticks->length());
        // A crossing tick starts as far inside the circle as it ends outside: with radius 100,
        // thickness 1 and length 5 it runs from 95 to 105. Otherwise it starts on the circle
        // itself.
        const double from = m_radius - (ticks->isCrossAxis() ? thickness + length - 1 : 0);
        for (const Label &l : std::as_const(m_labels))
            spoke(l.angle, from, m_radius + length + thickness - 1, orv_axisSize(ticks->thickness()));
        // Between two corners the side of a polygon runs inside the circle, so a minor tick drawn
        // at the radius would not touch it. Minor marks are therefore left to the circular form.
        if (ticks->isMinorVisible() && isCircle()) {
            const int minor = orv_axisSize(ticks->minorLength());
            const double mfrom = m_radius - (ticks->isCrossAxis() ? thickness + minor - 1 : 0);
            for (double v : std::as_const(m_minorValues))
                spoke(angleOf(v), mfrom, m_radius + minor + thickness - 1, orv_axisSize(ticks->minorThickness()));
        }
    }
    const ChartAxisLabel *label = m_axis->label();
    if (label->isVisible()) {
        for (const Label &l : std::as_const(m_labels)) {
            ChartTextPainter text(l.text, label->font(), label->antialiasing());
            text.setPosition(l.topLeft);
            text.draw(painter, label->textColor());
        }
    }
    cp->endAntialiasing(painter);
}

// Draws spokes from the centre to the rim, to the corners in the polygon form. Minor spokes are
// skipped there, since between corners they would overshoot the sides.
void ChartPolarAxisXItem::paintGridLines(QPainter *painter)
{
    const ChartAxisGridLines *grid = m_axis->gridLines();
    const QPointF c(m_center);
    auto spoke = [&](double angle) {
        return c + QPointF(m_radius * std::cos(angle), -m_radius * std::sin(angle));
    };
    if (grid->isVisible()) {
        for (const Label &l : std::as_const(m_labels))
            grid->lineStyle()->drawLine(painter, c, spoke(l.angle), m_axis->gridLinesColor());
    }
    if (grid->isMinorVisible() && isCircle()) {
        for (double v : std::as_const(m_minorValues))
            grid->minorLineStyle()->drawLine(painter, c, spoke(angleOf(v)),
                                             m_axis->minorGridLinesColor());
    }
}

// Shades every second gap between neighbouring labels and needs at least two of them. The gap from
// the last label back to the first stays blank: with 5 labels, 0-1 and 2-3 are shaded while 3-4
// and 4-0 are not.
void ChartPolarAxisXItem::paintInterlaced(QPainter *painter)
{
    if (!m_axis->isInterlaced() || m_labels.size() < 2)
        return;
    const ChartAxisPrivate *d = ChartAxisPrivate::get(m_axis);
    const QColor c1 = d->interlacedColor();
    const QColor c2 = d->interlacedColor2();
    const ChartFillDrawHelper *fill = d->interlacedFill();
    const QPointF c(m_center);
    const QRectF bounds(c.x() - m_radius, c.y() - m_radius, 2.0 * m_radius, 2.0 * m_radius);
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    for (int i = 0; i + 1 < m_labels.size(); i += 2) {
        const double a1 = m_labels.at(i).angle;
        double a2 = m_labels.at(i + 1).angle;
        // Going clockwise the angle falls, so a larger second angle means the sector passes the
        // point where angles wrap. From 15 to 345 degrees, the second becomes -15 and the sector
        // spans 30 degrees instead of a negative amount.
        if (a1 < a2)
            a2 -= TwoPi;
        if (isCircle()) {
            // The sweep is negative because the sector runs clockwise from its first label. The
            // brush covers the bounds of the whole circle, so a gradient continues across the
            // sectors instead of restarting in each.
            const QPainterPath path =
                    cp->slicePath(c, m_radius, m_radius, 0.0, radiansToDegrees(a1),
                                  -radiansToDegrees(a1 - a2));
            painter->fillPath(path, interlaceBrush(fill, bounds, c1, c2));
        } else {
            const QPolygonF triangle({ c, c + QPointF(m_radius * std::cos(a1), -m_radius * std::sin(a1)),
                                       c + QPointF(m_radius * std::cos(a2), -m_radius * std::sin(a2)) });
            if (fill && fill->fillStyle() == Qt::LinearGradientPattern)
                fill->fillPolygon(painter, triangle, c1, c2);
            else
                cp->fillOutlinedPolygon(painter, triangle, QBrush(c1), c1);
        }
    }
    cp->endAntialiasing(painter);
}

// Takes a real value and converts it to the scale itself, so callers must not pass an exponent.
// With a range of 0 to 200 and radius 100, the value 50 lies at 25, or at 75 when the axis is
// reversed. Nothing is clamped: values outside the range give distances below 0 or beyond the
// radius.
double ChartPolarAxisYItem::distanceOf(double value) const
{
    const double t = toScale(value);
    const double min = toScale(minValue());
    const double max = toScale(maxValue());
    const double span = max - min;
    // An empty range has no length to divide: every value sits at the centre.
    const double d = span != 0.0 && std::isfinite(span) ? (t - min) / span * m_radius : 0.0;
    return m_axis->isReversed() ? m_radius - d : d;
}

// Only values and sizes are worked out here. Positions along the radius are computed while
// painting, through distanceOf, once setRect has stored the centre and radius.
void ChartPolarAxisYItem::calcSize(const QRect &square, int textExtent)
{
    Q_UNUSED(textExtent);
    const double length = square.height() / 2.0;
    if (length < 1.0) {
        m_size = 0;
        return;
    }
    const double s = spacing(length, 30.0);
    const double min = toScale(minValue());
    const double max = toScale(maxValue());
    // Finds the first multiple of the step inside the range, unlike the argument axis, which
    // starts at or below its minimum. A minimum of 3 with step 5 truncates to 0 and moves up to 5,
    // while -7 truncates to -5, which is already inside.
    double first = std::trunc(min / s) * s;
    if (min > first)
        first += s;
    m_labels.clear();
    const ChartAxisLabel *label = m_axis->label();
    const ChartAxisTickMarks *ticks = m_axis->tickMarks();
    ChartScaleTypeMap *map = ChartAxisPrivate::get(m_axis)->scaleMap;
    const bool log = isLogScale(m_axis);
    const double base = m_axis->logarithmicBase();
    const int placement = m_axis->alignment() == ChartAxis::AxisFar ? 1 : 0;
    QList<double> values;
    // The added 1e-6 keeps a label that falls exactly on the maximum, even when repeated adding
    // has drifted slightly past it.
    for (double p = first; p < max + 1e-6 && m_labels.size() <= MaxGridValues; p += s) {
        Label l;
        l.value = log ? std::pow(base, p) : p;
        l.text = map ? map->valueToText(label->format(), l.value) : QString::number(l.value);
        // This painter is made only to measure the text, so its position does not matter, but
        // placement and angle match those used in paint.
        const ChartRotatedTextPainterNearLine text(l.text, label->font(), label->antialiasing(),
                                                   QPoint(), placement, float(label->angle()));
        l.sizeF = text.size();
        l.size = QSize(text.width(), text.height());
        m_labels.append(l);
        values.append(l.value);
        if (p + s == p)
            break;
    }
    // Minor marks must lie within both the axis range and the visible range, hence the larger of
    // the two minimums and the smaller of the two maximums.
    collectMinorValues(values, qMax(minValue(), m_axis->viewMinValue()),
                       qMin(maxValue(), m_axis->viewMaxValue()), length);
    int widest = 0;
    for (const Label &l : std::as_const(m_labels))
        widest = qMax(widest, l.size.width());
    // setRect uses this as the width of the axis strip, so it has to hold the line, the ticks and
    // the widest label. A hidden axis takes no width.
    m_size = !m_axis->isVisible() ? 0
                                  : orv_axisSize(m_axis->thickness()) + (ticks->isVisible() ? orv_axisSize(ticks->length()) : 0)
                    + (label->isVisible() ? widest : 0);
}

// The strip spans the upper radius, from the top of the square down to the centre, and extends
// m_size pixels to the left of the centre. calcSize must therefore run first.
void ChartPolarAxisYItem::setRect(const QRect &square)
{
    m_full = square;
    m_center = square.center();
    m_radius = int(square.width() * 0.5);
    m_strip = QRect(QPoint(m_center.x() - m_size, square.top()), m_center);
}

void ChartPolarAxisYItem::paint(QPainter *painter)
{
    if (!m_axis->isVisible())
        return;
    ChartPainter *cp = ChartPainter::painter();
    const int thickness = orv_axisSize(m_axis->thickness());
    const bool far = m_axis->alignment() == ChartAxis::AxisFar;
    const QColor color = m_axis->color();
    // Shifts the line by half its thickness so that it stays inside the strip. On the near side a
    // thickness of 1 puts it on the right edge, and 3 puts it one pixel further in. The far
    // alignment mirrors this on the left edge.
    const int x = far ? int(float(m_strip.left() + thickness / 2.0f - 0.5f))
                      : int(float(m_strip.right() - thickness / 2.0f + 0.5f));
    if (thickness > 0)
        cp->drawLine(painter, QPointF(x, m_strip.bottom()), QPointF(x, m_strip.top()), color,
                     thickness);
    const ChartAxisTickMarks *ticks = m_axis->tickMarks();
    const int c = thickness - 1;
    // Ticks point into the strip, to the left for the near alignment and to the right for the far
    // one. A crossing tick also extends by its length past the strip's edge.
    auto tick = [&](double value, int length, int width) {
        const double y = m_center.y() - std::trunc(distanceOf(value));
        double x1, x2;
        if (far) {
            x1 = ticks->isCrossAxis() ? m_strip.left() - length : m_strip.left() + c;
            x2 = m_strip.left() + c + length;
        } else {
            x1 = m_strip.right() - c - length;
            x2 = ticks->isCrossAxis() ? m_strip.right() + length : m_strip.right() - c;
        }
        cp->drawLine(painter, QPointF(x1, y), QPointF(x2, y), color, width);
    };
    if (ticks->isVisible()) {
        for (const Label &l : std::as_const(m_labels))
            tick(l.value, orv_axisSize(ticks->length()), orv_axisSize(ticks->thickness()));
        if (ticks->isMinorVisible()) {
            for (double v : std::as_const(m_minorValues))
                tick(v, orv_axisSize(ticks->minorLength()), orv_axisSize(ticks->minorThickness()));
        }
    }
    const ChartAxisLabel *label = m_axis->label();
    if (!label->isVisible())
        return;
    const int tickLength = ticks->isVisible() ? orv_axisSize(ticks->length()) : 0;
    const int ax = far ? m_strip.left() + thickness + tickLength
                       : m_strip.right() - (thickness + tickLength);
    for (const Label &l : std::as_const(m_labels)) {
        // The distance is truncated just as in the tick lambda above, so a label and its tick
        // share the same pixel row.
        const int y = m_center.y() - int(std::trunc(distanceOf(l.value)));
        const ChartRotatedTextPainterNearLine text(l.text, label->font(), label->antialiasing(),
                                                   QPoint(ax, y), far ? 1 : 0,
                                                   float(label->angle()));
        text.draw(painter, label->textColor());
    }
}

// Draws one ring for each grid value. In the polygon form the ring takes its corners from the
// argument axis item, so that they sit on the spokes; without that item no ring is drawn.
void ChartPolarAxisYItem::paintGridLines(QPainter *painter)
{
    const ChartAxisGridLines *grid = m_axis->gridLines();
    ChartPainter *cp = ChartPainter::painter();
    ChartPolarViewItem *view = polarViewItem();
    ChartPolarAxisXItem *xItem = view ? view->axisXItem() : nullptr;
    auto ring = [&](double distance, const QColor &color, int width) {
        if (isCircle())
            cp->drawEllipse(painter, QPointF(m_center), distance, color, width);
        else if (xItem)
            cp->drawPolygon(painter, xItem->polygonAt(distance), color, width);
    };
    cp->beginAntialiasing(painter);
    if (grid->isVisible()) {
        for (const Label &l : std::as_const(m_labels))
            ring(distanceOf(l.value), m_axis->gridLinesColor(), grid->lineStyle()->thickness());
    }
    if (grid->isMinorVisible()) {
        for (double v : std::as_const(m_minorValues))
            ring(distanceOf(v), m_axis->minorGridLinesColor(), grid->minorLineStyle()->thickness());
    }
    cp->endAntialiasing(painter);
}

// Shades every second ring between labels, in the circular form only. A last label without a
// partner is paired with the rim: labels at 0, 10 and 20 shade 0 to 10 and then 20 to the outer
// edge.
void ChartPolarAxisYItem::paintInterlaced(QPainter *painter)
{
    if (!m_axis->isInterlaced() || m_labels.isEmpty() || !isCircle())
        return;
    const ChartAxisPrivate *d = ChartAxisPrivate::get(m_axis);
    const QColor c1 = d->interlacedColor();
    const QColor c2 = d->interlacedColor2();
    const QPointF c(m_center);
    const QRectF bounds(c.x() - m_radius, c.y() - m_radius, 2.0 * m_radius, 2.0 * m_radius);
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    for (int k = 0; 2 * k < m_labels.size(); ++k) {
        const double inner = qMax(0.0, distanceOf(m_labels.at(2 * k).value));
        const double outer = 2 * k + 1 < m_labels.size()
                ? distanceOf(m_labels.at(2 * k + 1).value)
                : double(m_radius);
        // Skips rings that have no extent and keeps the division below away from zero.
        if (!(outer > 0.0))
            continue;
        // The hole is a share of the outer radius cut to whole percent: 30 inside 40 gives 0.75,
        // while 10 inside 30 gives 0.33, so a band can begin slightly inside its inner ring.
        const int hole = int(inner / outer * 100.0);
        const QPainterPath path = cp->slicePath(c, outer, outer, hole / 100.0, 0.0, 360.0);
        painter->fillPath(path, interlaceBrush(d->interlacedFill(), bounds, c1, c2));
    }
    cp->endAntialiasing(painter);
}

// View

ChartPolarView2DPrivate::~ChartPolarView2DPrivate() = default;

ChartViewItem *ChartPolarView2DPrivate::createViewItem(GraphicsItem *parent)
{
    return new ChartPolarViewItem(static_cast<ChartPolarView2D *>(q_ptr), parent);
}

ChartPolarView2D::ChartPolarView2D(QObject *parent)
    : ChartView(*new ChartPolarView2DPrivate, parent)
{
    ChartPolarView2DPrivate *d = orv_d();
    d->axisX = new ChartPolarAxisX(this);
    d->axisY = new ChartPolarAxisY(this);
    // The background falls back to the theme's fill.
    d->form->fillHelper()->setFillStyle(Qt::NoBrush);
}

// The pointers are cleared straight after each delete, so that axisX() and axisY() return null
// instead of a deleted axis while the rest of the view is torn down.
ChartPolarView2D::~ChartPolarView2D()
{
    ChartPolarView2DPrivate *d = orv_d();
    delete d->axisX;
    d->axisX = nullptr;
    delete d->axisY;
    d->axisY = nullptr;
}

ChartAxis *ChartPolarView2D::axisX() const
{
    return orv_d()->axisX;
}

ChartAxis *ChartPolarView2D::axisY() const
{
    return orv_d()->axisY;
}

ChartPolarView2D::Type ChartPolarView2D::type() const
{
    return orv_d()->type;
}

// An unchanged type costs no layout. Without a chart the value is just stored, and later layout
// and painting read it through type().
void ChartPolarView2D::setType(Type type)
{
    if (orv_d()->type == type)
        return;
    orv_d()->type = type;
    if (Chart *c = chart())
        c->internalUpdate(ChartObject::UpdateLayout);
}

int ChartPolarView2D::startAngle() const
{
    return orv_d()->startAngle;
}

// The angle is stored as given, without a range check. Full turns make no difference to the
// picture, so 450 draws like 90.
void ChartPolarView2D::setStartAngle(int angle)
{
    if (orv_d()->startAngle == angle)
        return;
    orv_d()->startAngle = angle;
    if (Chart *c = chart())
        c->internalUpdate(ChartObject::UpdateLayout);
}

// View item

ChartPolarViewItem::ChartPolarViewItem(ChartPolarView2D *view, QObject *parent)
    : ChartViewItem(view, parent)
{
}

ChartPolarView2D *ChartPolarViewItem::polarView() const
{
    return static_cast<ChartPolarView2D *>(m_view);
}

// The axis items must be created inside m_axisGroup, directly below this item, because
// polarViewItem climbs exactly those two levels. Until this has run the group pointers serve as
// null checks in updateRanges and updateSeriesLayout.
void ChartPolarViewItem::createItems()
{
    ChartViewItem::createItems();
    m_seriesItem = new GraphicsItem(this);
    m_axisGroup = new GraphicsItem(this);
    ChartPolarView2D *view = polarView();
    if (view) {
        m_axisX = qobject_cast<ChartPolarAxisXItem *>(
                ChartAxisPrivate::get(view->axisX())->createAxisItem(m_axisGroup));
        if (m_axisX)
            m_axisX->initialize();
        m_axisY = qobject_cast<ChartPolarAxisYItem *>(
                ChartAxisPrivate::get(view->axisY())->createAxisItem(m_axisGroup));
        if (m_axisY)
            m_axisY->initialize();
    }
    m_labelsItem = new GraphicsItem(this);
}

// The steps depend on their order: series prepare their data, visible ones are linked to both
// axes, the axis ranges are updated from those links, and the points are sorted last. Hidden
// series are prepared and sorted too, but are not added to an axis.
void ChartPolarViewItem::updateRanges()
{
    if (!m_seriesItem)
        return;
    QList<ChartPolarViewSeriesItem *> series;
    for (GraphicsItem *item : m_seriesItem->childItems()) {
        if (auto *s = qobject_cast<ChartPolarViewSeriesItem *>(item))
            series.append(s);
    }
    for (ChartPolarViewSeriesItem *s : std::as_const(series))
        s->prepareRanges();
    for (ChartPolarAxisItem *axis : { static_cast<ChartPolarAxisItem *>(m_axisX),
                                      static_cast<ChartPolarAxisItem *>(m_axisY) }) {
        if (!axis)
            continue;
        for (ChartPolarViewSeriesItem *s : std::as_const(series)) {
            if (!s->series() || !s->series()->isVisible())
                continue;
            axis->addSeriesItem(s);
            if (axis->axis()->isValuesAxis())
                s->setAxisYItem(m_axisY);
            else
                s->setAxisXItem(m_axisX);
        }
    }
    // Kept apart from the loop above so that both axes have received their visible series before
    // either range is worked out.
    for (ChartPolarAxisItem *axis : { static_cast<ChartPolarAxisItem *>(m_axisX),
                                      static_cast<ChartPolarAxisItem *>(m_axisY) }) {
        if (axis)
            ChartAxisPrivate::get(axis->axis())->updateRange(axis);
    }
    for (ChartPolarViewSeriesItem *s : std::as_const(series))
        s->sortPointItems();
}

// Records how far a box reaches outside the current square, keeping the largest overshoot per
// side. If the right edge is at 210, a box ending at 225 sets 15, and a later one ending at 218
// leaves it there. One box may widen several sides.
void ChartPolarViewItem::growMargins(const QRectF &box)
{
    const QRect &r = m_rect;
    const int top = boundedInt(box.top());
    const int bottom = boundedInt(box.bottom());
    const int left = boundedInt(box.left());
    const int right = boundedInt(box.right());
    if (top < r.top())
        m_margins.setTop(qMax(m_margins.top(), r.top() - top));
    if (right > r.right())
        m_margins.setRight(qMax(m_margins.right(), right - r.right()));
    if (left < r.left())
        m_margins.setLeft(qMax(m_margins.left(), r.left() - left));
    if (bottom > r.bottom())
        m_margins.setBottom(qMax(m_margins.bottom(), bottom - r.bottom()));
}

void ChartPolarViewItem::updateLayout(QRect &rect, int axisExtent)
{
    Q_UNUSED(axisExtent);
    layoutTitleItems(rect, m_titlesItem);
    m_margins = QMargins();
    m_passes = 0;
    // A second pass, from the same area, makes room for what stuck out.
    for (int pass = 0; pass < 2; ++pass) {
        // Copied before the call because layoutPass clears m_margins and collects them anew. The
        // first pass has no margins; if a label sticks out by 15 on the right, the second works in
        // an area 15 pixels narrower. What still sticks out after that is accepted.
        const QMargins margins = m_margins;
        ++m_passes;
        layoutPass(rect.marginsRemoved(margins));
        if (m_margins.isNull() || m_rect.width() < 1 || m_rect.height() < 1)
            break;
    }
}

// Fits the largest centred square into the area after a border of 10 pixels and places both axes
// in it. A radius of 100 gives a square 201 pixels wide, with a single pixel at its exact centre.
void ChartPolarViewItem::layoutPass(const QRect &area)
{
    const QRect r = area.adjusted(10, 10, -10, -10);
    m_center = QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    m_radius = qMax(0, qMin(r.width(), r.height()) / 2);
    const QRect square(QPoint(m_center.x() - m_radius, m_center.y() - m_radius),
                       QPoint(m_center.x() + m_radius, m_center.y() + m_radius));
    // The square must be stored and the margins cleared before calcSize, because the argument axis
    // calls growMargins from there, and that compares label boxes with m_rect.
    m_rect = square;
    m_margins = QMargins();
    for (ChartPolarAxisItem *axis : { static_cast<ChartPolarAxisItem *>(m_axisX),
                                      static_cast<ChartPolarAxisItem *>(m_axisY) }) {
        if (!axis)
            continue;
        // calcSize comes before setRect, since the value axis builds its strip from the size just
        // computed.
        axis->calcSize(square, -1);
        axis->setRect(square);
    }
    if (square.width() < 1 || square.height() < 1)
        return;
    updateSeriesLayout();
}

void ChartPolarViewItem::updateSeriesLayout()
{
    if (!m_labelsItem)
        return;
    for (GraphicsItem *item : m_labelsItem->childItems()) {
        if (auto *label = qobject_cast<ChartSeriesLabelItem *>(item))
            label->updateLayout();
    }
}

// Draws what lies beneath the axis lines and labels, and nothing at all below a radius of 2. The
// background disc belongs to the circular form only and needs a valid colour.
void ChartPolarViewItem::paint(QPainter *painter)
{
    if (m_radius < 2)
        return;
    ChartPolarView2D *view = polarView();
    if (view && view->type() == ChartPolarView2D::Circle && view->backgroundColor().isValid()) {
        const QColor bg = view->backgroundColor();
        const ChartFillDrawHelper *fill = ChartViewPrivate::get(view)->form->activeFillHelper();
        if (fill && fill->fillStyle() == Qt::LinearGradientPattern)
            fill->fillEllipse(painter, QPointF(m_center), m_radius, bg, bg);
        else
            ChartPainter::painter()->fillEllipse(painter, QPointF(m_center), m_radius, m_radius,
                                                  QBrush(bg));
    }
    // Order matters: each axis shades before drawing its grid lines, so its own lines stay on top.
    // The argument axis goes first, so the rings of the value axis are painted over its spokes.
    for (ChartPolarAxisItem *axis : { static_cast<ChartPolarAxisItem *>(m_axisX),
                                      static_cast<ChartPolarAxisItem *>(m_axisY) }) {
        if (!axis)
            continue;
        axis->paintInterlaced(painter);
        axis->paintGridLines(painter);
    }
    GraphicsItem::paint(painter);
}
