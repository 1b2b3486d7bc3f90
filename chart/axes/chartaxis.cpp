/*
 * Computes the data range and view range of a chart axis from its series and converts between
 * values and pixels. A pass starts in updateRange, which settles the scale type and map and
 * refreshes the series' display values; calcAutoRange then finds the extent, widens it with
 * margins or powers of the base, and applyViewRange decides whether the view follows. The range
 * object holds both pairs of bounds, which mapping, pointFromValue and valueFromPoint read later.
 * Most setters store into the private object and ask the chart for an update, so automatic bounds
 * change at the next pass, not in the setter.
 */
#include "chartaxis.h"
#include "chart.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chartaxis_p.h"
#include "chartaxisobjects.h"
#include "chartaxisrange_p.h"
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "chartscaletypemap_p.h"
#include "chartseries2d.h"
#include "chartseries_p.h"
#include "chartseriesitem_p.h"
#include "chartseriespointitem_p.h"
#include "charttheme_p.h"
#include "chartview2d.h"

#include <QtCore/QDateTime>

#include <cmath>
#include <limits>

namespace {
// Raised before it is used, so the first axis gets 1 and 0 remains the value of an axis that is
// not yet constructed.
unsigned int nextAxisID = 0;
}

ChartAxisPrivate::ChartAxisPrivate() = default;

ChartAxisPrivate::~ChartAxisPrivate() = default;

ChartAxisItem *ChartAxisPrivate::createAxisItem(GraphicsItem *parent)
{
    return new Chart2DViewAxisItem(q_ptr, parent);
}

// Needs q_ptr, since the helpers are created with the axis. It runs inside the ChartAxis
// constructor, where isVertical, isValuesAxis and calcSideMarginsValue have no override yet, so
// nothing called from here may use them.
void ChartAxisPrivate::init()
{
    ChartAxis *q = q_ptr;
    alignment = ChartAxis::AxisNear;
    scaleType = ChartSeries2D::ScaleNumerical;
    gridLines = new ChartAxisGridLines(q);
    label = new ChartAxisLabel(q);
    title = new ChartAxisTitle(q);
    title->setText(ChartAxis::tr("Axis Title"));
    tickMarks = new ChartAxisTickMarks(q);
    range = new ChartAxisRange(q);
    fill = new ChartFillDrawHelper(q);
    // NoBrush marks the axis' own fill as not set; interlacedFill then takes the theme's.
    fill->setFillStyle(Qt::NoBrush);
    scaleMap = createScaleTypeMap(scaleType);
}

// The caller takes over the new map. An unknown type gives null, so a map has to be tested before
// use, as updateRange does.
ChartScaleTypeMap *ChartAxisPrivate::createScaleTypeMap(int type)
{
    switch (type) {
    case ChartSeries2D::ScaleNumerical:
        return new ChartNumericalScaleTypeMap(q_ptr);
    case ChartSeries2D::ScaleDateTime:
        return new ChartDateTimeScaleTypeMap(q_ptr);
    case ChartSeries2D::ScaleQualitative:
        return new ChartQualitativeScaleTypeMap(q_ptr);
    default:
        return nullptr;
    }
}

// The order matters: the map depends on the scale type, and calcAutoRange reads the points'
// display values, so it has to come after they are updated.
void ChartAxisPrivate::updateRange(ChartAxisItem *item)
{
    ChartAxis *q = q_ptr;
    if (!item)
        return;
    const QList<ChartSeriesItem *> &series = item->seriesItems();
    if (!series.isEmpty()) {
        // The first series alone decides the scale type. With no series, or a first one that is
        // not a ChartSeries2D, the type of the previous pass stays.
        if (auto *s2d = qobject_cast<ChartSeries2D *>(series.first()->series()))
            scaleType = q->isValuesAxis() ? s2d->yScaleType() : s2d->xScaleType();
    }
    // The map is replaced on each pass, even when the type is the same, so a pointer to it must
    // not be kept across updates.
    delete scaleMap;
    scaleMap = createScaleTypeMap(scaleType);
    if (!q->isValuesAxis() && scaleMap)
        scaleMap->update(item);
    for (ChartSeriesItem *s : series)
        s->updateDisplayValues();
    range->calcAutoRange(item);
}

// Series are matched by their secondary flag for this kind of axis, not by comparing axes, so the
// answer is meaningful for a secondary axis only. Hidden series do not count.
bool ChartAxisPrivate::usedBySeries() const
{
    const ChartView *view = q_ptr->view();
    if (!view)
        return false;
    const bool values = q_ptr->isValuesAxis();
    for (const ChartSeries *series : view->series()) {
        const auto *s2d = qobject_cast<const ChartSeries2D *>(series);
        if (s2d && s2d->isVisible() && (values ? s2d->isSecondaryAxisY() : s2d->isSecondaryAxisX()))
            return true;
    }
    return false;
}

// The axis' own colour wins once it is valid, then the theme's. Without a theme the result is an
// invalid QColor, which callers have to expect.
QColor ChartAxisPrivate::interlacedColor() const
{
    if (interlacedColor1Own.isValid())
        return interlacedColor1Own;
    ChartTheme *theme = chartTheme(q_ptr);
    return theme ? theme->areasTheme()->axisTheme()->interlacedColor : QColor();
}

QColor ChartAxisPrivate::interlacedColor2() const
{
    if (interlacedColor2Own.isValid())
        return interlacedColor2Own;
    ChartTheme *theme = chartTheme(q_ptr);
    return theme ? theme->areasTheme()->axisTheme()->interlacedColor2 : QColor();
}

// The returned helper belongs to the axis or to the theme, never to the caller. Without a theme
// the axis' own fill comes back even though its style is NoBrush.
ChartFillDrawHelper *ChartAxisPrivate::interlacedFill() const
{
    if (fill->fillStyle() != Qt::NoBrush)
        return fill;
    ChartTheme *theme = chartTheme(q_ptr);
    return theme ? theme->areasTheme()->axisTheme()->fill : fill;
}

ChartAxisRange::ChartAxisRange(ChartAxis *a) : QObject(a), axis(a) { }

// The visible range is the overlap of the whole range and the view range. When they do not overlap
// the bounds cross: a range of 0 to 10 with a view of 20 to 30 gives a visibleMin of 20 and a
// visibleMax of 10.
double ChartAxisRange::visibleMin() const
{
    return qMax(minimum, viewMinimum);
}

double ChartAxisRange::visibleMax() const
{
    return qMin(maximum, viewMaximum);
}

// With autoRange off nothing changes, neither the view bounds nor the dataReplaced flag. A null
// item is treated like an item without data.
void ChartAxisRange::calcAutoRange(ChartAxisItem *item)
{
    if (!autoRange)
        return;
    Chart2DViewSeriesItem::Extent extent;
    const bool values = axis->isValuesAxis();
    if (item) {
        for (ChartSeriesItem *series : item->seriesItems()) {
            if (!series->dataTable() || !series->pointsItem())
                continue;
            auto *compact = qobject_cast<Chart2DViewSeriesItem *>(series);
            if (compact && compact->isCompact()) {
                // The series' extent, merged as its points one by one would.
                extent.merge(compact->compactExtent(values));
                continue;
            }
            for (GraphicsItem *child : series->pointsItem()->childItems()) {
                auto *pointItem = static_cast<ChartSeriesPointItem *>(child);
                const ChartDataPoint *point = pointItem->point();
                if (!point)
                    continue;
                // A point without a place on the argument axis shows
                // nothing, and its values stretch no range.
                if (values && !std::isfinite(point->valueX()))
                    continue;
                if (values) {
                    extent.take(pointItem->displayValue());
                    if (point->numValue() == 4)
                        extent.take(point->valueY1());
                } else {
                    extent.take(point->valueX());
                }
            }
        }
    }
    // Logarithmic axes leave before adjustRange: side margins and the zero level could push the
    // minimum to 0 or below, where there is no logarithm.
    if (isLogarithmic()) {
        calcLogarithmicRange(item, extent.found, extent.lo, extent.hi);
        return;
    }
    if (!extent.found && ChartAxisPrivate::get(axis)->scaleType == ChartSeries2D::ScaleDateTime) {
        // Nothing to date yet (an empty table on the first day): the unit
        // range would be the first millisecond of 1970. Today is what the
        // user expects the first entry to fall on.
        const QDate today = QDate::currentDate();
        minimum = double(today.startOfDay().toMSecsSinceEpoch());
        // The end is the start of the next local day, not 24 hours later, so a day shortened or
        // lengthened by a clock change is still covered exactly.
        maximum = double(today.addDays(1).startOfDay().toMSecsSinceEpoch());
        // Passing false says that this day is a placeholder, not data; by itself it must not drop
        // a range the user zoomed to.
        applyViewRange(item, false);
        return;
    }
    // The extent holds finite values only; with none, the unit range.
    minimum = extent.found ? extent.lo : 0.0;
    maximum = extent.found ? extent.hi : 1.0;
    adjustRange(item);
    applyViewRange(item, extent.found);
}

// A base of 1 has the logarithm 0, by which calcLogarithmicRange would divide. Such a base, one
// below 1, an infinite one or NaN makes the axis behave as linear, whatever its setting says.
bool ChartAxisRange::isLogarithmic() const
{
    const double base = axis->logarithmicBase();
    return axis->isLogarithmic() && base > 1.0 && std::isfinite(base);
}

// Works in exponents of the base and raises them at the end. Values from 3 to 250 on base 10 have
// logarithms of about 0.48 and 2.4, which become 0 and 3, so the range is 1 to 1000. Without any
// positive value the exponents stay 0 and 1, giving 1 to the base.
void ChartAxisRange::calcLogarithmicRange(ChartAxisItem *item, bool found, double allLo, double allHi)
{
    // Only values above 0 have a place: the range runs from the power of the
    // base at or below the smallest to the one at or above the largest.
    Chart2DViewSeriesItem::Extent positive;
    // When the smallest value is positive, the known extent is enough and the tables need not be
    // read again.
    if (found && allLo > 0.0) {
        positive.take(allLo);
        positive.take(allHi);
    } else if (found && allHi > 0.0 && item) {
        const bool values = axis->isValuesAxis();
        // The low end is 0 or below here, so the extent does not tell the smallest positive value.
        // The rows are read again to find it; one with no finite argument is skipped, as
        // calcAutoRange does on a value axis.
        for (ChartSeriesItem *series : item->seriesItems()) {
            const ChartDataTablePrivate *table = series->dataTable();
            for (int i = 0; table && i < table->count(); ++i) {
                double x = 0.0, y = 0.0;
                int n = 0;
                table->values(i, &x, &y, &n);
                const double v = values ? y : x;
                if (v > 0.0 && std::isfinite(x))
                    positive.take(v);
            }
        }
    }
    const double lb = std::log(axis->logarithmicBase());
    double lo = 0.0, hi = 1.0;
    if (positive.found) {
        // The small tolerance absorbs rounding. The logarithm of 1000 divided by that of 10 can
        // come out just under 3, and floor alone would then start the range at 100 instead of
        // 1000.
        lo = std::floor(std::log(positive.lo) / lb + 1e-9);
        hi = std::ceil(std::log(positive.hi) / lb - 1e-9);
    }
    // A single exact power gives equal exponents, and the range would have no width: values of
    // just 100 on base 10 run from 100 to 1000.
    if (hi <= lo)
        hi = lo + 1.0;
    minimum = std::pow(axis->logarithmicBase(), lo);
    maximum = std::pow(axis->logarithmicBase(), hi);
    applyViewRange(item, positive.found);
}

void ChartAxisRange::applyViewRange(ChartAxisItem *item, bool found)
{
    // The flag is read and cleared together, so a replacement of the data counts for one pass
    // only, whether or not the view is zoomed.
    const bool replaced = dataReplaced;
    dataReplaced = false;
    // A range the user zoomed to stays while points are still in it (rows
    // streaming in beside it change nothing). Once the data has left it (rows
    // replaced, a proxy's filter switched, a series cleared and refilled) the
    // view would stay blank: it follows the data again instead.
    if (!viewAutoRange && userZoomed) {
        // A zoomed range is given up in two cases: it held points before and holds none now, or
        // the data was replaced and the new data has values. A range zoomed into an empty gap
        // therefore survives rows that merely arrive elsewhere.
        const bool holds = holdsData(item, viewMinimum, viewMaximum);
        if (holds) {
            userRangeHeldData = true;
        } else if (userRangeHeldData || (replaced && found)) {
            // Switching this on lets the block below copy the whole range in the same pass. A zoom
            // to 40 to 60 whose rows are replaced by values from 100 to 200 shows the new range at
            // once.
            viewAutoRange = true;
            userZoomed = false;
            userRangeHeldData = false;
        }
    }
    if (viewAutoRange) {
        viewMinimum = minimum;
        viewMaximum = maximum;
    }
}

// Stops at the first point found; only a range without points costs a walk over the whole data.
// The negated comparison also turns away NaN bounds, for which lo > hi would be false.
bool ChartAxisRange::holdsData(ChartAxisItem *item, double lo, double hi)
{
    if (!item || !(lo <= hi))
        return false;
    const bool values = item->axis()->isValuesAxis();
    // This tests for overlap, not for an end lying inside: a bar from 5 to 15 counts as being in 8
    // to 10 although both its ends are outside.
    const auto inside = [lo, hi](double a, double b) {
        // Both ends of a point's values: a price bar spans its low and high.
        return std::isfinite(a) && std::isfinite(b) && qMax(a, b) >= lo && qMin(a, b) <= hi;
    };
    for (ChartSeriesItem *series : item->seriesItems()) {
        if (!series->dataTable() || !series->pointsItem())
            continue;
        auto *compact = qobject_cast<Chart2DViewSeriesItem *>(series);
        if (compact && compact->isCompact()) {
            for (const Chart2DViewSeriesItem::CompactPoint &p : compact->compactPoints()) {
                const double v = values ? p.value : p.x;
                if (inside(v, v))
                    return true;
            }
            continue;
        }
        for (GraphicsItem *child : series->pointsItem()->childItems()) {
            auto *pointItem = static_cast<ChartSeriesPointItem *>(child);
            const ChartDataPoint *point = pointItem->point();
            if (!point)
                continue;
            // The span starts as a single value and grows over the finite ones of a four-value
            // point. A display value of NaN is replaced by the first finite value: NaN with 4, 9,
            // 3 and 7 ends as 3 to 9.
            double a = values ? pointItem->displayValue() : point->valueX();
            double b = a;
            if (values && point->numValue() == 4) {
                for (double v : { point->valueY(), point->valueY1(), point->valueY2(), point->valueY3() }) {
                    if (std::isfinite(v)) {
                        a = std::isfinite(a) ? qMin(a, v) : v;
                        b = std::isfinite(b) ? qMax(b, v) : v;
                    }
                }
            }
            if (inside(a, b))
                return true;
        }
    }
    return false;
}

// Margins come first, then the zero level, then the widening of a flat range. Values of 20 to 50
// on a numerical Y axis get a margin of 5, if no series alters it, and become 0 to 55 with the
// zero level shown, or 15 to 55 without it.
void ChartAxisRange::adjustRange(ChartAxisItem *item)
{
    // Relative to the values' size: a series of values near 1e-8 is no flat
    // line at 0.
    const double noise = 1e-12 * qMax(std::fabs(minimum), std::fabs(maximum));
    if (sideMargins) {
        double m = axis->calcSideMarginsValue(minimum, maximum);
        if (item) {
            for (ChartSeriesItem *series : item->seriesItems()) {
                if (ChartSeries *s = series->series())
                    ChartSeriesPrivate::get(s)->adjustSideMargin(axis, minimum, maximum, m);
            }
        }
        // A range that starts at 0 or above is pulled to 0 and gets no margin below it. The
        // tolerance treats a minimum that is negative only by rounding as 0.
        if (minimum >= -noise && showZeroLevel)
            minimum = 0;
        else
            minimum -= m;
        maximum += m;
    }
    // Still needed after the margins: it covers axes without them, and data that is all negative.
    // With a margin of 5, values of -50 to -20 become -55 to -15 above and end at 0 here.
    if (showZeroLevel) {
        if (minimum > 0)
            minimum = 0;
        if (maximum < 0)
            maximum = 0;
    }
    if (std::fabs(maximum - minimum) <= noise) {
        // A single value stands in the middle: ordinary values with half a
        // unit each side, small ones with their own size.
        const double size = qMax(std::fabs(minimum), std::fabs(maximum));
        // Traced for single values: 3 gets 0.5 each side, 1000 gets 100, and 1e-8 gets its own
        // size, so it runs from 0 to 2e-8. Only 0 itself falls to the fixed 0.5.
        const double c = size > 0.0 ? qMax(size / 10.0, qMin(0.5, size)) : 0.5;
        minimum -= c;
        maximum += c;
    }
}

ChartAxis::ChartAxis(ChartView *view) : ChartAxis(*new ChartAxisPrivate, view) { }

ChartAxis::ChartAxis(ChartAxisPrivate &d, ChartView *view) : QObject(view), d_ptr(&d)
{
    // The back pointer must be set before init, which hands the axis to its helpers. The private
    // object arrives by reference but is owned from here on and deleted in the destructor.
    d.q_ptr = this;
    d.init();
    d.axisID = ++nextAxisID;
}

ChartAxis::~ChartAxis()
{
    // The range object is a QObject child of the axis and is destroyed after this, in the QObject
    // destructor, so its own teardown must not reach for the private object.
    delete d_ptr;
}

// The base class knows no partner axis; callers have to handle null, which the X and Y axes also
// return without a ChartView2D parent.
ChartAxis *ChartAxis::perpendecularAxis() const
{
    return nullptr;
}

void ChartAxis::updateAxisPos(const QRect &rect)
{
    orv_d()->boundingRect = rect;
}

// Without a view or a chart the request is dropped, but the setter has already stored its value,
// so an axis can be set up before it belongs to a chart.
void ChartAxis::requestUpdate(ChartObject::UpdateOptions options)
{
    auto *v = qobject_cast<ChartView *>(parent());
    if (!v)
        return;
    if (Chart *chart = v->chart())
        chart->internalUpdate(options);
}

bool ChartAxis::isVisible() const
{
    const ChartAxisPrivate *d = orv_d();
    // A secondary axis left as it came shows while a series is drawn against
    // it: a scale that is not shown would be read against the primary one.
    if (!d->secondary || d->visibleSet)
        return d->visible;
    return d->usedBySeries();
}

// The first call ends the automatic visibility of a secondary axis, even when it passes true.
void ChartAxis::setVisible(bool visible)
{
    orv_d()->visible = visible;
    orv_d()->visibleSet = true;
    requestUpdate(ChartObject::UpdateView);
}
bool ChartAxis::isReversed() const { return orv_d()->reversed; }
void ChartAxis::setReversed(bool reversed) { orv_d()->reversed = reversed; requestUpdate(ChartObject::UpdateView); }
bool ChartAxis::isInterlaced() const { return orv_d()->interlaced; }
void ChartAxis::setInterlaced(bool interlaced) { orv_d()->interlaced = interlaced; requestUpdate(ChartObject::UpdateView); }
bool ChartAxis::isSecondary() const { return orv_d()->secondary; }
int ChartAxis::thickness() const { return orv_d()->thickness; }
void ChartAxis::setThickness(int thickness) { orv_d()->thickness = thickness; requestUpdate(ChartObject::UpdateView); }
int ChartAxis::minorCount() const { return orv_d()->minorCount; }
void ChartAxis::setMinorCount(int count) { orv_d()->minorCount = count; requestUpdate(ChartObject::UpdateView); }
ChartAxis::Alignment ChartAxis::alignment() const { return orv_d()->alignment; }
void ChartAxis::setAlignment(Alignment alignment) { orv_d()->alignment = alignment; requestUpdate(ChartObject::UpdateView); }

QColor ChartAxis::color() const
{
    if (orv_d()->color.isValid())
        return orv_d()->color;
    ChartTheme *theme = chartTheme(this);
    return theme ? theme->areasTheme()->axisTheme()->color : QColor();
}

void ChartAxis::setColor(const QColor &color) { orv_d()->color = color; requestUpdate(ChartObject::UpdateView); }
double ChartAxis::gridSpacing() const { return orv_d()->gridSpacing; }
void ChartAxis::setGridSpacing(double spacing) { orv_d()->gridSpacing = spacing; requestUpdate(ChartObject::UpdateView); }
bool ChartAxis::gridSpacingAuto() const { return orv_d()->gridSpacingAuto; }
void ChartAxis::setGridSpacingAuto(bool automatic) { orv_d()->gridSpacingAuto = automatic; requestUpdate(ChartObject::UpdateView); }
// Tells the setting, not how the axis is drawn: with a base of 1 this can be true while
// ChartAxisRange::isLogarithmic is false and values are placed linearly.
bool ChartAxis::isLogarithmic() const { return orv_d()->logarithmic; }

void ChartAxis::setLogarithmic(bool logarithmic)
{
    if (orv_d()->logarithmic == logarithmic)
        return;
    orv_d()->logarithmic = logarithmic;
    requestUpdate(ChartObject::UpdateView);
}

double ChartAxis::logarithmicBase() const { return orv_d()->logarithmicBase; }

void ChartAxis::setLogarithmicBase(double base)
{
    if (orv_d()->logarithmicBase == base)
        return;
    orv_d()->logarithmicBase = base;
    requestUpdate(ChartObject::UpdateView);
}

bool ChartAxis::isAllowZoom() const { return orv_d()->allowZoom; }
void ChartAxis::setAllowZoom(bool allow) { orv_d()->allowZoom = allow; }
double ChartAxis::zoomLimit() const { return orv_d()->range->zoomLimit; }
void ChartAxis::setZoomLimit(double limit) { orv_d()->range->zoomLimit = limit; }
bool ChartAxis::isGridLinesVisible() const { return orv_d()->gridLines->isVisible(); }
void ChartAxis::setGridLinesVisible(bool visible) { orv_d()->gridLines->setVisible(visible); }
bool ChartAxis::isMinorGridLinesVisible() const { return orv_d()->gridLines->isMinorVisible(); }
void ChartAxis::setMinorGridLinesVisible(bool visible) { orv_d()->gridLines->setMinorVisible(visible); }
QColor ChartAxis::gridLinesColor() const { return orv_d()->gridLines->color(); }
QColor ChartAxis::minorGridLinesColor() const { return orv_d()->gridLines->minorColor(); }
double ChartAxis::minValue() const { return orv_d()->range->minimum; }

void ChartAxis::setMinValue(double value)
{
    ChartAxisRange *r = orv_d()->range;
    r->minimum = value;
    // The view bound moves along only while the view follows the whole range; a zoomed or fixed
    // view stays where it is.
    if (r->viewAutoRange)
        r->viewMinimum = value;
    requestUpdate(ChartObject::UpdateLayout);
}

double ChartAxis::maxValue() const { return orv_d()->range->maximum; }

void ChartAxis::setMaxValue(double value)
{
    ChartAxisRange *r = orv_d()->range;
    r->maximum = value;
    if (r->viewAutoRange)
        r->viewMaximum = value;
    requestUpdate(ChartObject::UpdateLayout);
}

void ChartAxis::setFixedRange(double min, double max)
{
    setMinValue(min);
    setMaxValue(max);
}

double ChartAxis::viewMinValue() const { return orv_d()->range->viewMinimum; }
double ChartAxis::viewMaxValue() const { return orv_d()->range->viewMaximum; }

void ChartAxis::setFixedViewRange(double min, double max)
{
    ChartAxisRange *r = orv_d()->range;
    // With userZoomed off, applyViewRange does not test this range against the data, so it stays
    // even when no point lies in it.
    r->userZoomed = false;
    r->userRangeHeldData = false;
    // A range fixed here stays: the automatic view range would replace it
    // at the next layout.
    r->viewAutoRange = false;
    r->viewMaximum = max;
    r->viewMinimum = min;
    requestUpdate(ChartObject::UpdateLayout);
}

void ChartAxis::setAutoRange(bool autoRange)
{
    orv_d()->range->autoRange = autoRange;
    requestUpdate(ChartObject::UpdateLayout);
}

bool ChartAxis::isViewAutoRange() const { return orv_d()->range->viewAutoRange; }

void ChartAxis::setViewAutoRange(bool autoRange)
{
    ChartAxisRange *r = orv_d()->range;
    // The application's word: the range stays as it now is, or follows.
    r->userZoomed = false;
    r->userRangeHeldData = false;
    // The flags above are cleared before this return on purpose: calling with false on a zoomed
    // range changes nothing visible, but pins the range so that later data cannot release it.
    if (r->viewAutoRange == autoRange)
        return;
    r->viewAutoRange = autoRange;
    // The bounds are copied right away, so viewMinValue and viewMaxValue are right before the next
    // layout runs.
    if (autoRange) {
        r->viewMinimum = r->minimum;
        r->viewMaximum = r->maximum;
    }
    requestUpdate(ChartObject::UpdateLayout);
}

bool ChartAxis::showZeroLevel() const { return orv_d()->range->showZeroLevel; }
void ChartAxis::setShowZeroLevel(bool show) { orv_d()->range->showZeroLevel = show; requestUpdate(ChartObject::UpdateView); }
bool ChartAxis::sideMargins() const { return orv_d()->range->sideMargins; }
void ChartAxis::setSideMargins(bool margins) { orv_d()->range->sideMargins = margins; requestUpdate(ChartObject::UpdateView); }
ChartAxisLabel *ChartAxis::label() const { return orv_d()->label; }
ChartAxisTitle *ChartAxis::title() const { return orv_d()->title; }
ChartAxisTickMarks *ChartAxis::tickMarks() const { return orv_d()->tickMarks; }
ChartAxisGridLines *ChartAxis::gridLines() const { return orv_d()->gridLines; }
ChartView *ChartAxis::view() const { return qobject_cast<ChartView *>(parent()); }
const QRect &ChartAxis::boundingRect() const { return orv_d()->boundingRect; }
unsigned int ChartAxis::axisID() const { return orv_d()->axisID; }

// Reduces the axis to a start pixel, a length and a direction. A horizontal axis with its left at
// 10, a width of 200 and a visible range of 0 to 50 places 25 at 10 + 200 * 0.5 = 110.
ChartAxisMapping ChartAxisPrivate::mapping() const
{
    const QRect &R = boundingRect;
    ChartAxisMapping m;
    m.lo = range->visibleMin();
    m.hi = range->visibleMax();
    // Both bounds have to be positive to take logarithms; otherwise the map stays linear over the
    // plain bounds.
    if (range->isLogarithmic() && m.lo > 0.0 && m.hi > 0.0) {
        m.logarithmic = true;
        m.lo = std::log(m.lo);
        m.hi = std::log(m.hi);
    }
    // Pixel rows grow downwards, so an upright axis starts at the bottom and subtracts, and a
    // reversed one starts at the top and adds. A horizontal axis is the other way round.
    if (q_ptr->isVertical()) {
        m.base = reversed ? R.top() : R.bottom();
        m.size = R.height();
        m.subtract = !reversed;
    } else {
        m.base = reversed ? R.right() : R.left();
        m.size = R.width();
        m.subtract = reversed;
    }
    return m;
}

// Builds the map anew on each call, two logarithms included on a logarithmic axis; code placing
// many points should take mapping() once.
double ChartAxis::valueToPoint(double v) const
{
    return orv_d()->mapping().map(v);
}

namespace {

// The view range in the units the axis is drawn in: the logarithms of its
// bounds on a logarithmic axis, the bounds themselves otherwise.
struct ViewScale
{
    double lo;
    double hi;
    bool logarithmic;
};

// Uses the view bounds as they are, not cut to the data range as mapping() does, so positions
// outside the data still convert.
ViewScale viewScale(const ChartAxisRange *r)
{
    const double lo = r->viewMinimum;
    const double hi = r->viewMaximum;
    if (r->isLogarithmic() && lo > 0.0 && hi > 0.0)
        return { std::log(lo), std::log(hi), true };
    return { lo, hi, false };
}

} // namespace

// On a logarithmic axis with a view of 1 to 100 drawn from pixel 0 to 100, the value 10 lands at
// 50, halfway between the logarithms.
double ChartAxis::pointFromValue(double v) const
{
    const ViewScale s = viewScale(orv_d()->range);
    const QRect &R = orv_d()->boundingRect;
    if (s.logarithmic) {
        // A value of 0 or below has no place on a logarithmic axis.
        if (!(v > 0.0))
            return std::numeric_limits<double>::quiet_NaN();
        v = std::log(v);
    }
    const double span = s.hi - s.lo;
    if (span == 0.0)
        return isVertical() ? R.bottom() : R.left();
    if (isVertical())
        return R.bottom() - (v - s.lo) * (R.bottom() - R.top()) / span;
    return R.left() + (v - s.lo) * (R.right() - R.left()) / span;
}

double ChartAxis::valueFromPoint(const QPoint &p) const
{
    const ViewScale s = viewScale(orv_d()->range);
    const QRect &R = orv_d()->boundingRect;
    const double d = s.hi - s.lo;
    if (d == 0.0)
        return 0.0;
    const bool vertical = isVertical();
    const double span = vertical ? std::abs(R.bottom() - R.top()) : std::abs(R.right() - R.left());
    // The offset is counted in pixels from the end where the low bound is drawn, so one formula
    // serves both directions and both orientations.
    double offset = 0.0;
    if (vertical)
        offset = isReversed() ? p.y() - R.top() : R.bottom() - p.y();
    else
        offset = isReversed() ? R.right() - p.x() : p.x() - R.left();
    // A rectangle without extent gives the low bound instead of dividing by 0. On a logarithmic
    // view of 1 to 100, an offset of 50 out of 100 pixels gives the logarithm of 10, and exp turns
    // it back into 10.
    const double scaled = span == 0.0 ? s.lo : offset * d / span + s.lo;
    return s.logarithmic ? std::exp(scaled) : scaled;
}

ChartAxisX::ChartAxisX(ChartView2D *view) : ChartAxis(view)
{
    // Written straight into the private object: the public setters would request an update of the
    // chart while the axis is still being constructed.
    ChartAxisPrivate::get(this)->minorCount = 4;
    ChartAxisPrivate::get(this)->interlaced = true;
}

bool ChartAxisX::isVertical() const
{
    auto *view = qobject_cast<ChartView2D *>(parent());
    return view && view->isRotated();
}

bool ChartAxisX::isValuesAxis() const
{
    return false;
}

// Returns the margin for one side. Numerical arguments from 0 to 30 get 2 on each side; equal ones
// get 0 and are widened later by adjustRange.
double ChartAxisX::calcSideMarginsValue(double min, double max) const
{
    const int scale = ChartAxisPrivate::get(this)->scaleType;
    if (scale == ChartSeries2D::ScaleNumerical)
        return (max - min) / 15.0;
    // Half a unit is half a category, but half a millisecond on a date-time
    // scale: the outermost points would sit on the frame. A single date
    // keeps the half unit.
    if (scale == ChartSeries2D::ScaleDateTime)
        return qMax(0.5, (max - min) / 15.0);
    return 0.5;
}

// Primary pairs with primary and secondary with secondary, the same rule as in ChartAxisY, so the
// partner of the partner is the axis itself.
ChartAxis *ChartAxisX::perpendecularAxis() const
{
    auto *view = qobject_cast<ChartView2D *>(parent());
    if (!view)
        return nullptr;
    return isSecondary() ? static_cast<ChartAxis *>(view->secondaryAxisY()) : view->axisY();
}

ChartAxisY::ChartAxisY(ChartView2D *view) : ChartAxis(view)
{
    ChartAxisPrivate::get(this)->minorCount = 2;
    // Makes automatic linear ranges include 0 unless this is switched off; a logarithmic range
    // does not look at it.
    ChartAxisPrivate::get(this)->range->showZeroLevel = true;
}

// The exact opposite of ChartAxisX::isVertical for the same parent, also without a view, so the
// two axes always cross.
bool ChartAxisY::isVertical() const
{
    auto *view = qobject_cast<ChartView2D *>(parent());
    return !view || !view->isRotated();
}

bool ChartAxisY::isValuesAxis() const
{
    return true;
}

// With values on one side of 0, the margin is a tenth of the one farthest from it, not of the
// spread: 95 to 100 gives 10, and -100 to -95 gives 10 as well, the division by -10 keeping it
// positive. Values of -20 to 80 give a tenth of the spread, also 10.
double ChartAxisY::calcSideMarginsValue(double min, double max) const
{
    if (ChartAxisPrivate::get(this)->scaleType != ChartSeries2D::ScaleNumerical)
        return 0.5;
    if (min > 0 && max > 0)
        return max / 10.0;
    if (min < 0 && max < 0)
        return min / -10.0;
    return (max - min) / 10.0;
}

ChartAxis *ChartAxisY::perpendecularAxis() const
{
    auto *view = qobject_cast<ChartView2D *>(parent());
    if (!view)
        return nullptr;
    return isSecondary() ? static_cast<ChartAxis *>(view->secondaryAxisX()) : view->axisX();
}
