/*
 * Lays out and paints one axis of a two-dimensional chart view. calcSize(), or fitLabels() when
 * the plot's length changes, picks a step and fills m_labels; setRect() then places the axis. The
 * tick marks, grid lines, interlaced stripes and label texts are all drawn from m_labels,
 * m_gridSpacing and m_rect, so layout and placing have to come before painting and hit tests.
 * Linear, logarithmic and date-time scales differ in how the labels are chosen and share the
 * drawing.
 */
#include "chart2dviewaxisitem_p.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisobjects.h"
#include "chartaxisrange_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "charthitinfo.h"
#include "chartlinedrawhelper_p.h"
#include "chartpainter_p.h"
#include "chartscaletypemap_p.h"
#include "chartseries2d.h"
#include "charttextpainter_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>
#include <limits>

namespace {
// In units of the axis value, used for date-time axes, where it is a millionth of a millisecond.
constexpr double Eps = 1e-6;
// Minor marks walked per axis at most, whatever the minor count.
constexpr int MaxMinorMarks = 100000;
// A nominal day. Local days of 23 or 25 hours are handled by counting dates and not by adding
// this.
constexpr double DayMs = 24.0 * 60 * 60 * 1000;

// How far local time is ahead of UTC at an instant, in milliseconds.
double localOffsetMs(double value)
{
    // The floor sends a fraction of a millisecond before 1970 to the earlier instant, as it does
    // after 1970. Two hours ahead of UTC gives 7,200,000.
    return 1000.0 * QDateTime::fromMSecsSinceEpoch(qint64(std::floor(value))).offsetFromUtc();
}
} // namespace

Chart2DViewAxisItem::Chart2DViewAxisItem(ChartAxis *axis, GraphicsItem *parent)
    : ChartAxisItem(axis, parent)
{
}

bool Chart2DViewAxisItem::isVertical() const
{
    return m_axis->isVertical();
}

// Labels, tick marks, grid lines and stripes all get their pixel here, so those of one value line
// up.
int Chart2DViewAxisItem::position(double value) const
{
    return boundedInt(m_axis->valueToPoint(value));
}

// The side code that the rotated text painter takes for labels. The title uses the other code of
// the same pair, as textExtent() and titleRect() show.
int Chart2DViewAxisItem::labelSide() const
{
    const bool near = m_axis->alignment() == ChartAxis::AxisNear;
    if (isVertical())
        return near ? 0 : 1;
    return near ? 3 : 2;
}

// Chooses the step, builds the labels with it, and for an automatic step widens it until they fit.
// The order matters, because the widening measures the labels already made.
void Chart2DViewAxisItem::calcLinearLabels(int length)
{
    double step;
    if (m_axis->gridSpacingAuto()) {
        const double lo = visibleMinScale();
        const double hi = visibleMaxScale();
        // The last argument is the room wanted for one step, in pixels: less down a vertical axis,
        // where text heights are stacked, than along a horizontal one.
        step = calcGridSpacing(std::fabs(hi - lo), length, isVertical() ? 30 : 50);
        if (m_axis->isLogarithmic() && step < 1)
            step = 1;
    } else {
        step = m_axis->gridSpacing();
    }
    // A step that is not positive, or so small that the labels could not be
    // counted, is widened to a nice step that gives at most MaxLabels labels.
    const double span = std::fabs(visibleMaxValue() - visibleMinValue());
    // Written as !(step > 0.0) so that NaN is caught too. The qMax keeps to the limit on labels
    // even if the nice step comes out smaller than span / MaxLabels.
    if (!std::isfinite(step) || !(step > 0.0) || (std::isfinite(span) && span / step > MaxLabels))
        step = qMax(calcGridSpacing(span, MaxLabels, 1.0), span / MaxLabels);
    // Reached when the span itself is zero or not finite; a step of 1 keeps the later divisions by
    // the step defined.
    if (!std::isfinite(step) || !(step > 0.0))
        step = 1.0;
    m_gridSpacing = step;
    // A step the user fixed stays theirs: the widening serves the drawing only.
    if (m_axis->gridSpacingAuto())
        ChartAxisPrivate::get(m_axis)->gridSpacing = step;
    updateLabels();
    if (m_axis->gridSpacingAuto())
        widenToFitLabels(length);
}

// Called for automatic spacing only, since it overwrites the axis's own grid spacing.
void Chart2DViewAxisItem::widenToFitLabels(int length)
{
    // Dates and long numbers need more room than the usual spacing gives:
    // overlapping labels read as none. Categories are left as they are (the
    // label angle turns them).
    if (!m_axis->label()->isVisible() || m_axis->isLogarithmic()
        || ChartAxisPrivate::get(m_axis)->scaleType == ChartSeries2D::ScaleQualitative)
        return;
    const double span = std::fabs(visibleMaxScale() - visibleMinScale());
    if (!std::isfinite(span) || !(span > 0.0) || length < 1)
        return;
    const double perUnit = length / span;
    const auto extent = [this](const ChartAxisLabelEntry &e) {
        return double(isVertical() ? e.boundingSize.height() : e.boundingSize.width());
    };
    // A few passes: the labels of a wider step may be wider themselves.
    for (int pass = 0; pass < 8 && m_labels.size() > 1; ++pass) {
        // The worst pair of neighbours decides. Two labels 80 pixels wide, 50 pixels apart, need
        // 84, so the ratio is 1.68 and the next step is asked to cover at least 84 pixels.
        double ratio = 1.0;
        for (int i = 1; i < int(m_labels.size()); ++i) {
            const double room = std::fabs(m_labels.at(i).value - m_labels.at(i - 1).value) * perUnit;
            // A gap of a few pixels between neighbours.
            const double needed = (extent(m_labels.at(i - 1)) + extent(m_labels.at(i))) / 2.0 + 4.0;
            if (room > 0.0)
                ratio = qMax(ratio, needed / room);
        }
        if (!(ratio > 1.0))
            return;
        const double step = calcGridSpacing(span, length, m_gridSpacing * perUnit * ratio);
        // Without a wider step the labels would come out the same again, so the passes end here.
        if (!std::isfinite(step) || !(step > m_gridSpacing))
            return;
        m_gridSpacing = step;
        // The axis is given the widened step as well, so that its grid spacing agrees with what is
        // drawn.
        ChartAxisPrivate::get(m_axis)->gridSpacing = step;
        updateLabels();
    }
}

// Leaves the axis without labels, and so without ticks and grid lines, when the range is empty,
// not positive or not finite, or the base is not above 1.
void Chart2DViewAxisItem::updateLogarithmicLabels(int length)
{
    // Labels at the powers of the base, every k-th power when one each would
    // make them overlap; the grid and tick marks follow the labels.
    m_labels.clear();
    const double lo = visibleMinValue();
    const double hi = visibleMaxValue();
    const double lb = std::log(m_axis->logarithmicBase());
    if (!(lo > 0.0) || !(hi > lo) || !std::isfinite(hi) || !(lb > 0.0))
        return;
    // The small tolerances keep a power that sits on the edge of the range: log(1000) / log(10)
    // comes out just under 3, and a bare floor would drop the label at 1000.
    const double first = std::ceil(std::log(lo) / lb - 1e-9);
    const double last = std::floor(std::log(hi) / lb + 1e-9);
    if (!(last - first < MaxLabels))
        return;
    // Pixels from one power to the next: 300 pixels over 1 to 1000 in base 10 give 100.
    const double perPower = length / ((std::log(hi) - std::log(lo)) / lb);
    QList<ChartAxisLabelEntry> all;
    int extent = 0;
    // All the powers are measured before any is dropped, because the stride depends on the largest
    // label.
    for (double k = first; k <= last; ++k) {
        const ChartAxisLabelEntry entry = makeLabel(std::pow(m_axis->logarithmicBase(), k));
        extent = qMax(extent, isVertical() ? entry.boundingSize.height() : entry.boundingSize.width());
        all.append(entry);
    }
    // A gap of a few pixels between neighbours.
    const int stride = perPower > 0.0 ? qMax(1, int(std::ceil((extent + 4) / perPower))) : 1;
    for (int i = 0; i < int(all.size()); ++i) {
        const qint64 power = qint64(first) + i;
        // The power itself is tested and not its place in the list, so a stride of 3 keeps powers
        // such as -3, 0 and 3 wherever the visible range starts.
        if (power % stride == 0)
            m_labels.append(all.at(i));
    }
    // On a logarithmic axis the spacing counts powers, not values. The axis's own grid spacing is
    // left alone.
    m_gridSpacing = stride;
}

// Builds the labels for the plot's length, then adds up how deep the axis is across its direction.
// A textExtent of -1 means to measure this axis's own labels and title; another value is taken as
// given.
void Chart2DViewAxisItem::calcSize(const QRect &plotRect, int textExtent)
{
    const int length = isVertical() ? plotRect.height() : plotRect.width();
    if (length < 1) {
        m_depth = 0;
        return;
    }
    // Remembered so that fitLabels() can tell whether the labels still suit the plot.
    m_labelLength = length;
    if (ChartAxisPrivate::get(m_axis)->range->isLogarithmic()) {
        updateLogarithmicLabels(length);
    } else {
        calcLinearLabels(length);
    }

    // Tested only after the labels are made: grid lines and stripes are drawn from them and do not
    // ask whether the axis is visible.
    if (!m_axis->isVisible()) {
        m_depth = 0;
        return;
    }
    // Line, tick marks, scroll bar and text add up: 1 + 5 + 10 + 14 gives 30. labelText() places
    // the labels by the same sum without the text, so the two have to change together.
    int depth = orv_axisSize(m_axis->thickness());
    if (m_axis->tickMarks()->isVisible())
        depth += orv_axisSize(m_axis->tickMarks()->length());
    if (isScrollBarVisible())
        depth += 10;
    depth += textExtent == -1 ? this->textExtent() : textExtent;
    m_depth = depth;
}

// Rebuilds the labels when the final plot has another length than calcSize() worked with. The
// depth is not computed again, so the space already given to the axis stands.
void Chart2DViewAxisItem::fitLabels(const QRect &plotRect)
{
    const int length = isVertical() ? plotRect.height() : plotRect.width();
    if (length < 1 || length == m_labelLength)
        return;
    m_labelLength = length;
    if (ChartAxisPrivate::get(m_axis)->range->isLogarithmic())
        updateLogarithmicLabels(length);
    else
        calcLinearLabels(length);
}

// The text is measured at the label's side and angle, around the origin because only its sizes are
// kept. Without a scale map the text is empty, but the entry still marks a tick and a grid line.
ChartAxisLabelEntry Chart2DViewAxisItem::makeLabel(double value) const
{
    ChartScaleTypeMap *map = ChartAxisPrivate::get(m_axis)->scaleMap;
    ChartAxisLabel *label = m_axis->label();
    ChartAxisLabelEntry entry;
    entry.value = value;
    entry.text = map ? map->valueToText(label->format(), value) : QString();
    ChartRotatedTextPainterNearLine text(entry.text, label->font(), label->antialiasing(), QPoint(0, 0),
                                         labelSide(), float(label->angle()));
    entry.boundingSize = text.roundedBoundingRect().size();
    entry.textSize = text.size();
    return entry;
}

void Chart2DViewAxisItem::appendCalendarLabels(double lo, double hi, double step)
{
    // Steps of four weeks and more fall on the first of a month, of a year
    // from a year on: a fixed count of days drifts across the calendar, and a
    // month's label would repeat or sit weeks from its month.
    const bool years = step >= 365 * DayMs;
    // A step of 90 days is 2.96 mean months and becomes 3; one of 730 days rounds to 2 years, so
    // 24 months.
    const int months = years ? 12 * qMax(1, int(std::lround(step / (365.25 * DayMs))))
                             : qMax(1, int(std::lround(step / (30.44 * DayMs))));
    // The bounds are 100 million days either side of 1970. They keep the conversion to qint64 in
    // range, and NaN fails the tests as well.
    if (!(lo > -8.64e15) || !(hi < 8.64e15))
        return;
    const QDate start = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(lo))).date();
    // Months counted from year 0, so that a step of several months or years
    // lands on the same months whatever the range.
    qint64 index = qint64(start.year()) * 12 + (start.month() - 1);
    // Steps back to a multiple of the step. May 2023 is index 24280, which for quarters goes down
    // to 24279, April 2023. Adding the step before the second remainder keeps this right for
    // negative indexes.
    index -= ((index % months) + months) % months;
    for (; m_labels.size() <= MaxLabels; index += months) {
        // Division that rounds down for negative indexes too: -1 belongs to year -1, month 12,
        // where plain division would give year 0.
        const int year = int(index >= 0 ? index / 12 : (index - 11) / 12);
        const QDate first(year, int(index - qint64(year) * 12) + 1, 1);
        const double v = double(first.startOfDay().toMSecsSinceEpoch());
        if (v > hi + Eps)
            break;
        // The first month found usually begins before the visible range and is passed over.
        if (v >= lo - Eps)
            m_labels.append(makeLabel(v));
    }
}

// Works in two ways: steps of whole days walk the calendar by day number, and shorter or uneven
// steps walk instants, corrected for the offset from UTC.
void Chart2DViewAxisItem::appendLocalTimeLabels(double lo, double hi, double step)
{
    // The labels are written in local time: the ticks fall on local
    // midnights, whole hours and minutes, also across a change of daylight
    // saving time, and weeks start on the locale's first day of the week.
    if (!(lo > -8.64e15) || !(hi < 8.64e15))
        return;
    const double days = step / DayMs;
    // The upper bound keeps the step and the day arithmetic well inside integer range.
    if (days >= 1.0 && days == std::floor(days) && days < 1e6) {
        const qint64 n = qint64(days);
        // Counted from a fixed day, so that steps of several days land on
        // the same days whatever the range; 1 January 2001 was a Monday.
        qint64 anchor = QDate(2001, 1, 1).toJulianDay();
        // Monday is day 1 and adds nothing; Sunday is day 7 and moves the anchor to 7 January
        // 2001, a Sunday.
        if (n % 7 == 0)
            anchor += int(QLocale().firstDayOfWeek()) - 1;
        qint64 jd = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(lo))).date().toJulianDay();
        // Goes back to the nearest day on the anchor's grid, for days before the anchor as well:
        // one day before it, with a step of 3, the walk starts three days before it.
        jd -= (((jd - anchor) % n) + n) % n;
        for (; m_labels.size() <= MaxLabels; jd += n) {
            const double v = double(QDate::fromJulianDay(jd).startOfDay().toMSecsSinceEpoch());
            if (v > hi + Eps)
                break;
            if (v >= lo - Eps)
                m_labels.append(makeLabel(v));
        }
        return;
    }
    double from = lo;
    double last = -std::numeric_limits<double>::infinity();
    while (m_labels.size() <= MaxLabels) {
        const double offset = localOffsetMs(from);
        // Shifts to local time, rounds up to a whole step and shifts back. At 03:00 UTC, two hours
        // ahead and with six-hour steps, local 05:00 rounds up to 06:00, which is 04:00 UTC.
        double v = std::ceil((from + offset) / step) * step - offset;
        // Past a change of the offset the next tick counts in the new one,
        // and may come sooner than the old offset says.
        const double after = localOffsetMs(v);
        if (after != offset) {
            const double w = std::ceil((from + after) / step) * step - after;
            // The earlier tick counts only if it is not before the starting point and the new
            // offset already holds there.
            if (w >= from && w < v && localOffsetMs(w) == after)
                v = w;
        }
        // Keeps the ticks strictly rising: one that fell on or before the last label would repeat
        // it or run backwards.
        if (!(v > last))
            v = last + step;
        if (!std::isfinite(v) || v > hi + Eps)
            break;
        m_labels.append(makeLabel(v));
        last = v;
        // Starting half a step on makes the next rounding up reach the following tick, even if v
        // is slightly off its exact place.
        from = v + step / 2;
        if (from == v)
            break;
    }
}

// Fills m_labels from m_gridSpacing for linear and date-time scales. A range or step that is not
// usable leaves it empty.
void Chart2DViewAxisItem::updateLabels()
{
    m_labels.clear();
    const double step = m_gridSpacing;
    double lo = visibleMinValue();
    const double hi = visibleMaxValue();
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step) || !(step > 0.0))
        return;
    // Tolerances on the scale of the steps: an axis over values of 1e-8 has
    // its ticks as one over values of 1.
    const double eps = (ChartAxisPrivate::get(m_axis)->scaleType == ChartSeries2D::ScaleDateTime) ? Eps : step * 1e-6;
    // trunc() rounds towards zero, so a negative bound that is itself a tick could be lost: -0.3 /
    // 0.1 gives just over -3 and would start at -0.2. Lowering the bound slightly keeps it.
    if (lo < -eps)
        lo -= eps;
    // Finds the first tick not below lo. With a step of 5, 7 truncates to 5 and moves on to 10,
    // while -7 truncates to -5, which is already inside.
    double v = std::trunc(lo / step) * step;
    if (lo > v)
        v += step;
    if (ChartAxisPrivate::get(m_axis)->scaleType == ChartSeries2D::ScaleDateTime) {
        if (step >= 28 * DayMs)
            appendCalendarLabels(lo, hi, step);
        else
            appendLocalTimeLabels(lo, hi, step);
        return;
    }
    while (v < hi + eps && m_labels.size() <= MaxLabels) {
        // The tick at 0 reached by adding steps is 0, not a binary tail.
        m_labels.append(makeLabel(std::fabs(v) < eps ? 0.0 : v));
        const double next = v + step;
        // A step too small to change a value of this size would repeat one label until the limit.
        if (next == v)
            break;
        v = next;
    }
}

// The room the text takes across the axis: the largest label plus the title, each only if visible.
// On a vertical axis that is the width, otherwise the height.
int Chart2DViewAxisItem::textExtent() const
{
    int extent = 0;
    const bool vertical = isVertical();
    if (m_axis->label()->isVisible()) {
        for (const ChartAxisLabelEntry &e : m_labels)
            extent = qMax(extent, vertical ? e.boundingSize.width() : e.boundingSize.height());
    }
    ChartAxisTitle *title = m_axis->title();
    if (title->isVisible()) {
        const bool near = m_axis->alignment() == ChartAxis::AxisNear;
        const float angle = vertical ? (near ? 270.f : 90.f) : 0.f;
        const int side = vertical ? (near ? 1 : 0) : (near ? 2 : 3);
        ChartRotatedTextPainterNearLine text(title->text(), title->font(), title->antialiasing(),
                                             QPoint(0, 0), side, angle);
        const QRect r = text.roundedBoundingRect();
        extent += vertical ? r.width() : r.height();
    }
    return extent;
}

// Keeps the rectangle that painting and hit tests work in, and passes it on to the axis.
void Chart2DViewAxisItem::setRect(const QRect &rect)
{
    m_rect = rect;
    m_axis->updateAxisPos(rect);
}

// Measures against the axis's whole range, unlike pixelsPerUnit(), which uses the visible part. A
// span of 25 in 0 to 100 over 400 pixels gives 100.
double Chart2DViewAxisItem::valueSpanToPixels(double span) const
{
    const double range = maxValue() - minValue();
    if (range == 0.0)
        return 0.0;
    return span / range * (isVertical() ? m_rect.height() : m_rect.width());
}

// Follows the zoom: with 50 units visible over 400 pixels it gives 8. An empty range gives 0 in
// place of a division by zero.
double Chart2DViewAxisItem::pixelsPerUnit() const
{
    const double range = visibleMaxValue() - visibleMinValue();
    if (range == 0.0)
        return 0.0;
    return (isVertical() ? m_rect.height() : m_rect.width()) / range;
}

// Returns the values of the minor marks in the visible range, leaving out the ticks themselves.
// Tick marks and grid lines both use it, so the two agree.
QList<double> Chart2DViewAxisItem::minorPositions() const
{
    QList<double> result;
    const int n = m_axis->minorCount();
    const double step = m_gridSpacing;
    const double lo = visibleMinValue();
    const double hi = visibleMaxValue();
    // A minor count below 1 asks for no minor marks; a logarithmic axis has
    // none either, its marks being powers.
    if (ChartAxisPrivate::get(m_axis)->range->isLogarithmic() || n < 1 || !(step > 0.0) || !std::isfinite(step) || !std::isfinite(lo) || !std::isfinite(hi))
        return result;
    // Counted wide: a minor count of INT_MAX must not overflow.
    const qint64 parts = qint64(n) + 1;
    // A count of 4 cuts a step of 10 into 5 parts of 2, with marks at 2, 4, 6 and 8.
    const double ms = step / double(parts);
    if (!(ms > 0.0))
        return result;
    // Marks denser than a few per pixel would only paint a solid band, and
    // walking them could make one repaint take seconds.
    const int length = isVertical() ? m_rect.height() : m_rect.width();
    // An axis 300 pixels long allows 1,264 marks; above the limit none are returned, not a thinned
    // set.
    const double limit = qMin(double(MaxMinorMarks), 4.0 * qMax(length, 0) + 64.0);
    if (!((hi - lo) / ms <= limit))
        return result;
    // Date-time ticks fall on local boundaries, hours apart across a change
    // of daylight saving time: the minor marks split the gaps between them.
    if (ChartAxisPrivate::get(m_axis)->scaleType == ChartSeries2D::ScaleDateTime && !m_labels.isEmpty()) {
        const int count = int(m_labels.size());
        // Starts at -1 and ends at the last label to cover the partial gaps outside the labels,
        // each taken to be one step wide.
        for (int i = -1; i < count && result.size() < MaxMinorMarks; ++i) {
            const double a = i < 0 ? m_labels.first().value - step : m_labels.at(i).value;
            const double b = i + 1 < count ? m_labels.at(i + 1).value : m_labels.last().value + step;
            for (qint64 k = 1; k < parts && result.size() < MaxMinorMarks; ++k) {
                const double v = a + (b - a) * double(k) / double(parts);
                if (v >= lo && v <= hi)
                    result.append(v);
            }
        }
        return result;
    }
    double m = std::trunc(lo / step) * step;
    if (lo > m)
        m += step;
    // One step back from the first visible tick, so that marks ahead of it are found. From 7, with
    // a step of 5 in 5 parts, the first tick is 10 and the walk starts at 5.
    m -= step;
    double v = m;
    qint64 k = 0;
    int guard = 0;
    while (lo > v && guard++ < MaxMinorMarks) {
        v += ms;
        ++k;
    }
    // Marks so dense that the walk cannot even reach the visible range would
    // all lie below it.
    if (lo > v)
        return result;
    while (v <= hi && result.size() < MaxMinorMarks) {
        // k counts parts from a tick, so its multiples of parts are the ticks. Comparing counts
        // avoids comparing sums of rounded doubles.
        if (k % parts != 0)
            result.append(v);
        const double next = v + ms;
        if (next == v)
            break;
        v = next;
        ++k;
    }
    return result;
}

// Paints the axis itself. The grid lines and stripes have methods of their own, which take the
// plot's rectangle.
void Chart2DViewAxisItem::paint(QPainter *painter)
{
    if (!m_axis->isVisible())
        return;
    const QRect &R = m_rect;
    const int s = isScrollBarVisible() ? 10 : 0;
    const int T = orv_axisSize(m_axis->thickness());
    const bool near = m_axis->alignment() == ChartAxis::AxisNear;
    ChartPainter *cp = ChartPainter::painter();
    if (isVertical()) {
        const double x = near ? R.right() - s - T / 2 + 0.5 : R.left() + s + T / 2 - 0.5;
        cp->drawLine(painter, QPointF(x, R.top()), QPointF(x, R.bottom() + 0.5), m_axis->color(), T);
    } else {
        const double y = near ? R.top() + s + T / 2 - 0.5 : R.bottom() - T / 2 + 0.5 - s;
        cp->drawLine(painter, QPointF(R.left(), y), QPointF(R.right() + 0.5, y), m_axis->color(), T);
    }
    paintTickMarks(painter);
    paintLabels(painter);
    paintTitle(painter);
    paintScrollBar(painter);
}

void Chart2DViewAxisItem::paintTickMarks(QPainter *painter)
{
    ChartAxisTickMarks *ticks = m_axis->tickMarks();
    if (!ticks->isVisible())
        return;
    const QRect &R = m_rect;
    const int T = orv_axisSize(m_axis->thickness());
    // The offset from the plot's edge to the last pixel of the axis line, past the 10 pixels of a
    // scroll bar if there is one.
    const int o = isScrollBarVisible() ? T + 9 : T - 1;
    const bool near = m_axis->alignment() == ChartAxis::AxisNear;
    const bool vertical = isVertical();
    const QColor color = m_axis->color();
    ChartPainter *cp = ChartPainter::painter();
    // Draws one mark at pixel p along the axis: length runs away from the plot, cross runs back
    // towards it.
    auto mark = [&](int p, int length, int cross, int width) {
        QPointF a, b;
        if (vertical && near) {
            a = QPointF(R.right() - o - length, p);
            b = QPointF(R.right() - o + cross, p);
        } else if (vertical) {
            a = QPointF(R.left() + o - cross, p);
            b = QPointF(R.left() + o + length, p);
        } else if (near) {
            a = QPointF(p, R.top() + o - cross);
            b = QPointF(p, R.top() + o + length);
        } else {
            a = QPointF(p, R.bottom() - o - length);
            b = QPointF(p, R.bottom() - o + cross);
        }
        cp->drawLine(painter, a, b, color, width);
    };
    const int L = orv_axisSize(ticks->length());
    // A crossing mark goes back over the line and the scroll bar and then as far again into the
    // plot as it sticks out.
    const int c = ticks->isCrossAxis() ? o + L : 0;
    for (const ChartAxisLabelEntry &e : std::as_const(m_labels))
        mark(position(e.value), L, c, orv_axisSize(ticks->thickness()));
    if (ticks->isMinorVisible()) {
        const int Lm = orv_axisSize(ticks->minorLength());
        const int cm = ticks->isCrossAxis() ? o + Lm : 0;
        for (double v : minorPositions())
            mark(position(v), Lm, cm, orv_axisSize(ticks->minorThickness()));
    }
}

// Both drawing and labelRects() take the placed text from here, so the rectangles reported match
// what is painted.
ChartRotatedTextPainterNearLine Chart2DViewAxisItem::labelText(const ChartAxisLabelEntry &e) const
{
    ChartAxisLabel *label = m_axis->label();
    const QRect &R = m_rect;
    const int s = isScrollBarVisible() ? 10 : 0;
    const int f = s + orv_axisSize(m_axis->thickness())
                  + (m_axis->tickMarks()->isVisible() ? orv_axisSize(m_axis->tickMarks()->length()) : 0);
    const bool near = m_axis->alignment() == ChartAxis::AxisNear;
    const int p = position(e.value);
    QPoint anchor;
    if (isVertical())
        anchor = near ? QPoint(R.right() - f, p) : QPoint(R.left() + f, p);
    else
        anchor = near ? QPoint(p, R.top() + f) : QPoint(p, R.bottom() - f);
    return ChartRotatedTextPainterNearLine(e.text, label->font(), label->antialiasing(), anchor, labelSide(),
                                           float(label->angle()));
}

// Empty when the axis or its labels are hidden; otherwise one rectangle for each label, in label
// order.
QList<QRectF> Chart2DViewAxisItem::labelRects() const
{
    QList<QRectF> rects;
    if (!m_axis->isVisible() || !m_axis->label()->isVisible())
        return rects;
    rects.reserve(m_labels.size());
    for (const ChartAxisLabelEntry &e : m_labels)
        rects.append(labelText(e).drawnRect());
    return rects;
}

void Chart2DViewAxisItem::paintLabels(QPainter *painter)
{
    ChartAxisLabel *label = m_axis->label();
    if (!label->isVisible())
        return;
    const QColor color = label->textColor();
    for (const ChartAxisLabelEntry &e : std::as_const(m_labels))
        labelText(e).draw(painter, color);
}

// Anchors the title as paintTitle() does; change both together, or hits on the title will miss the
// drawn text. Only a near horizontal axis follows the title's alignment.
QRect Chart2DViewAxisItem::titleRect() const
{
    ChartAxisTitle *title = m_axis->title();
    const QRect &R = m_rect;
    const bool near = m_axis->alignment() == ChartAxis::AxisNear;
    if (isVertical()) {
        const QPoint anchor = near ? QPoint(R.left(), R.center().y()) : QPoint(R.right(), R.center().y());
        ChartRotatedTextPainterNearLine text(title->text(), title->font(), title->antialiasing(),
                                             anchor, near ? 1 : 0, near ? 270.f : 90.f);
        return text.roundedBoundingRect();
    }
    if (!near) {
        ChartRotatedTextPainterNearLine text(title->text(), title->font(), title->antialiasing(),
                                             QPoint(R.center().x(), R.top()), 3, 0.f);
        return text.roundedBoundingRect();
    }
    if (int(title->alignment()) == int(Qt::AlignCenter)) {
        ChartRotatedTextPainterNearLine text(title->text(), title->font(), title->antialiasing(),
                                             QPoint(R.center().x(), R.bottom() + 3), 2, 0.f);
        return text.roundedBoundingRect();
    }
    ChartTextPainter text(title->text(), title->font(), title->antialiasing());
    const int w = text.width();
    const int h = text.height();
    // An alignment that is neither exactly centred nor exactly left puts the title at the right.
    const int x = int(title->alignment()) == int(Qt::AlignLeft) ? R.left() : R.right() - w;
    return QRect(x, R.bottom() + 3 - h, w, h);
}

void Chart2DViewAxisItem::paintTitle(QPainter *painter)
{
    ChartAxisTitle *title = m_axis->title();
    if (!title->isVisible())
        return;
    const QRect &R = m_rect;
    const bool near = m_axis->alignment() == ChartAxis::AxisNear;
    const QColor color = title->textColor();
    if (isVertical()) {
        const QPoint anchor = near ? QPoint(R.left(), R.center().y()) : QPoint(R.right(), R.center().y());
        ChartRotatedTextPainterNearLine text(title->text(), title->font(), title->antialiasing(),
                                             anchor, near ? 1 : 0, near ? 270.f : 90.f);
        text.draw(painter, color);
    } else if (!near) {
        ChartRotatedTextPainterNearLine text(title->text(), title->font(), title->antialiasing(),
                                             QPoint(R.center().x(), R.top()), 3, 0.f);
        text.draw(painter, color);
    } else if (int(title->alignment()) == int(Qt::AlignCenter)) {
        ChartRotatedTextPainterNearLine text(title->text(), title->font(), title->antialiasing(),
                                             QPoint(R.center().x(), R.bottom() + 3), 2, 0.f);
        text.draw(painter, color);
    } else {
        ChartTextPainter text(title->text(), title->font(), title->antialiasing());
        // This case takes its place from titleRect() directly; the ones above repeat its anchors.
        text.setPosition(titleRect().topLeft());
        text.draw(painter, color);
    }
}

// Draws across the plot rectangle P, at right angles to the axis: a vertical axis gives horizontal
// lines.
void Chart2DViewAxisItem::paintGridLines(QPainter *painter, const QRect &P)
{
    ChartAxisGridLines *grid = m_axis->gridLines();
    if (!grid->isVisible())
        return;
    const bool vertical = isVertical();
    auto line = [&](ChartLineDrawHelper *style, int p, const QColor &color) {
        if (vertical)
            style->drawLine(painter, QPointF(P.left(), p), QPointF(P.right(), p), color);
        else
            style->drawLine(painter, QPointF(p, P.top()), QPointF(p, P.bottom()), color);
    };
    const QColor color = grid->color();
    for (const ChartAxisLabelEntry &e : std::as_const(m_labels))
        line(grid->lineStyle(), position(e.value), color);
    if (grid->isMinorVisible()) {
        const QColor minor = grid->minorColor();
        for (double v : minorPositions())
            line(grid->minorLineStyle(), position(v), minor);
    }
}

void Chart2DViewAxisItem::paintInterlaced(QPainter *painter, const QRect &P)
{
    if (!m_axis->isInterlaced() || m_labels.isEmpty())
        return;
    ChartAxisPrivate *ad = ChartAxisPrivate::get(m_axis);
    const bool vertical = isVertical();
    const bool reversed = m_axis->isReversed();
    const QRect &R = m_rect;
    // The edge where the axis's values begin, which for a vertical axis is the bottom unless it is
    // reversed; endEdge is the opposite one.
    const int startEdge = vertical ? (reversed ? R.top() : R.bottom()) : (reversed ? R.right() : R.left());
    const int endEdge = vertical ? (reversed ? R.bottom() : R.top()) : (reversed ? R.left() : R.right());
    const int count = int(m_labels.size());
    const double phase = (m_labels.first().value - minValue()) / m_gridSpacing;
    int begin, j;
    // Whole steps from the axis minimum to the first label decide which gaps are filled, so
    // stripes stay with their values while scrolling. With a minimum of 0 and a step of 10, a
    // first label of 20 is even and one of 30 odd, and both fill 30 to 40. The bound keeps the
    // conversion to qint64 in range.
    if (std::isfinite(phase) && (qint64(std::trunc(qBound(-1e15, phase, 1e15))) % 2) != 0) {
        begin = position(m_labels.first().value);
        j = 1;
    } else {
        begin = startEdge;
        j = 0;
    }
    ChartFillDrawHelper *fill = ad->interlacedFill();
    const QColor c1 = ad->interlacedColor();
    const QColor c2 = ad->interlacedColor2();
    // j is the label that ends the stripe, and j == count stands for the far edge. Three labels
    // starting at j = 1 give a stripe from the first to the second and one from the third to the
    // edge.
    for (; j <= count; j += 2) {
        const int end = j == count ? endEdge : position(m_labels.at(j).value);
        QRect stripe = vertical ? QRect(P.left(), end, P.width(), begin - end)
                                : QRect(begin, P.top() + 1, end - begin, P.height());
        // On a reversed axis the stripe has a negative size, which normalized() turns round.
        fill->fillRect(painter, QRectF(stripe.normalized()), c1, c2);
        if (j + 1 >= count)
            break;
        begin = position(m_labels.at(j + 1).value);
    }
}

// Fills in the hit only when it returns true; a hidden axis is not hit.
bool Chart2DViewAxisItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (!(flags & (ChartHitInfo::HitAxis | ChartHitInfo::HitAxisName)) || !m_axis->isVisible())
        return false;
    // The title is tried before the axis's rectangle, which would otherwise claim points where the
    // two overlap.
    if (m_axis->title()->isVisible() && (flags & ChartHitInfo::HitAxisName)
        && titleRect().normalized().contains(point)) {
        hit->m_hitInfo = ChartHitInfo::HitAxisName;
        hit->m_index = m_axis->axisID();
        return true;
    }
    if ((flags & ChartHitInfo::HitView) && m_rect.normalized().contains(point)) {
        hit->m_hitInfo = ChartHitInfo::HitAxis;
        hit->m_index = m_axis->axisID();
        return true;
    }
    return false;
}
