/*
 * Turns the points of a line, spline or step-line series into screen polylines and strokes them.
 * buildRuns() maps the points through the axes and cuts the sequence where a point has no finite
 * position; RunBuilder collects the pieces and, when asked to reduce, thins long ones per pixel
 * column. A paint first tries the trend curve of a formula, which replaces the points' line, and
 * otherwise hands the runs to strokeRuns() for colour, dash style and shadow. Points come from
 * compact storage or from point items, and layoutCount() and layoutPoint() hide which.
 */
#include "chartlineseriesitem_p.h"
#include "chartaxisitem_p.h"
#include "chartdatapoint.h"
#include "chartlinedrawhelper_p.h"
#include "chartlineseries2d.h"
#include "chartlineseries2d_p.h"
#include "chartmarker.h"
#include "chartpainter_p.h"
#include "chartseries_p.h"
#include "chartserieslabel.h"
#include "charttrenddataformula_p.h"
#include "chartview2d.h"
#include "chartviewitem_p.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

// Most points stroked as one solid piece; neighbouring pieces share a point, so each next piece
// starts 63 points on.
constexpr qsizetype StrokePiece = 64;
constexpr qsizetype DenseRun = ChartLineSeriesItem::DenseRun;

bool isFinitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Dashed runs keep one dash pattern along the run.
void strokeStyled(QPainter *painter, const QPolygonF &run, const QColor &color, int width,
                  Qt::PenStyle style)
{
    const QPen old = painter->pen();
    painter->setPen(QPen(QBrush(color), width, style, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(run);
    painter->setPen(old);
}

} // namespace

// Walks the run column by column and remembers indices rather than points, so that the kept points
// go out in their original order. They span the same levels as the whole column, and its first and
// last point keep the joins to the neighbouring columns.
QPolygonF ChartLineSeriesItem::perPixelColumn(const QPolygonF &run, bool rotated)
{
    const qsizetype n = run.size();
    if (n < DenseRun)
        return run;
    auto column = [rotated](const QPointF &p) { return std::floor(rotated ? p.y() : p.x()); };
    auto level = [rotated](const QPointF &p) { return rotated ? p.x() : p.y(); };
    QPolygonF out;
    qsizetype i = 0;
    while (i < n) {
        const double c = column(run.at(i));
        qsizetype j = i, low = i, high = i;
        while (j + 1 < n && column(run.at(j + 1)) == c) {
            ++j;
            // Strict comparisons keep the earliest of equal levels; RunBuilder::add() does the
            // same, so that both reductions agree.
            if (level(run.at(j)) < level(run.at(low)))
                low = j;
            if (level(run.at(j)) > level(run.at(high)))
                high = j;
        }
        // Levels 5, 8, 6 in one column give low 0, high 1 and j 2: keep is {0, 0, 1, 2}, and three
        // points go out. The indices never decrease, so comparing with the one before removes
        // every duplicate.
        qsizetype keep[4] = { i, qMin(low, high), qMax(low, high), j };
        for (int k = 0; k < 4; ++k) {
            if (k == 0 || keep[k] != keep[k - 1])
                out.append(run.at(keep[k]));
        }
        i = j + 1;
    }
    return out;
}

// The points of a line, run after run. Reduced, a run that reaches DenseRun
// points is from then on kept per pixel column as it grows (the result of
// perPixelColumn, without the whole run held first: a million points are
// 16 MB of fresh memory per paint).
class ChartLineSeriesItem::RunBuilder
{
public:
    // whole: the points' coordinates are whole pixels (or not finite), so
    // that a point's column needs no rounding down.
    RunBuilder(bool reduced, bool rotated, bool squeeze, bool whole, qsizetype expected)
        : m_reduced(reduced), m_rotated(rotated), m_squeeze(squeeze), m_whole(whole)
    {
        // Reduced, m_run is emptied as soon as it holds DenseRun points, so more room would go
        // unused.
        m_run.reserve(reduced ? qMin(expected, DenseRun) : expected);
    }
    // Inline: called for each of a million points.
    Q_ALWAYS_INLINE void add(const QPointF &p)
    {
        if (Q_LIKELY(m_columns)) {
            // A column stays open while points are reduced.
            const double c = column(p);
            if (c == m_column) {
                ++m_count;
                const double l = level(p);
                if (l < m_lowLevel) {
                    m_low = p;
                    m_lowLevel = l;
                    m_lowAt = m_count;
                }
                if (l > m_highLevel) {
                    m_high = p;
                    m_highLevel = l;
                    m_highAt = m_count;
                }
                m_last = p;
                return;
            }
            nextColumn(p, c);
            return;
        }
        addWhole(p);
    }
    // Ends the current run; a run of one point is no line. The last run
    // keeps its room: it is not one of many.
    void endRun(bool last = false)
    {
        if (m_columns) {
            closeColumn();
            // No size test is needed: at least DenseRun points went in, so even a single column
            // leaves its first and last point as two entries.
            m_runs.append(m_out);
            m_out = QPolygonF();
            m_columns = false;
            m_open = false;
            m_run.clear();
            return;
        }
        if (m_run.size() > 1) {
            if (m_squeeze && !last) {
                // Room for its own points only: the room reserved for the
                // whole series, kept by each of many short runs, adds up.
                m_run.squeeze();
                m_runs.append(m_run);
                m_run = QPolygonF();
            } else {
                m_runs.append(m_run);
            }
        }
        // Also drops a lone point, which must not become the start of the next run.
        m_run.clear();
    }
    QList<QPolygonF> take()
    {
        endRun(true);
        return std::move(m_runs);
    }

private:
    double column(const QPointF &p) const
    {
        const double c = m_rotated ? p.y() : p.x();
        return m_whole ? c : std::floor(c);
    }
    double level(const QPointF &p) const { return m_rotated ? p.x() : p.y(); }
    Q_NEVER_INLINE void addWhole(const QPointF &p)
    {
        m_run.append(p);
        if (m_reduced && m_run.size() == DenseRun) {
            // Set before the replay: add() must take the column branch below, or it would append
            // to m_run while the loop reads it.
            m_columns = true;
            nextColumn(m_run.first(), column(m_run.first()));
            for (qsizetype i = 1; i < m_run.size(); ++i)
                add(m_run.at(i));
            m_run.clear();
        }
    }
    Q_NEVER_INLINE void nextColumn(const QPointF &p, double c)
    {
        closeColumn();
        m_open = true;
        m_column = c;
        m_first = m_low = m_high = m_last = p;
        m_lowLevel = m_highLevel = level(p);
        // Position 0 stands for the point just taken, which is first, lowest, highest and last at
        // once.
        m_count = m_lowAt = m_highAt = 0;
    }
    // The column's first, lowest and highest in their order, and last point,
    // each once.
    void closeColumn()
    {
        if (!m_open)
            return;
        // Positions, not coordinates, tell the points apart. Levels 5, 2, 9, 7 give m_lowAt 1,
        // m_highAt 2 and m_count 3, so at is {0, 1, 2, 3} and all four points go out; a flat
        // column of many points has both at 0 and leaves two.
        const bool lowFirst = m_lowAt <= m_highAt;
        const qsizetype at[4] = { 0, lowFirst ? m_lowAt : m_highAt,
                                  lowFirst ? m_highAt : m_lowAt, m_count };
        const QPointF *point[4] = { &m_first, lowFirst ? &m_low : &m_high,
                                    lowFirst ? &m_high : &m_low, &m_last };
        for (int k = 0; k < 4; ++k) {
            if (k == 0 || at[k] != at[k - 1])
                m_out.append(*point[k]);
        }
        m_open = false;
    }

    QList<QPolygonF> m_runs;
    QPolygonF m_run;
    QPolygonF m_out;
    bool m_reduced;
    bool m_rotated;
    bool m_squeeze;
    bool m_whole;
    bool m_columns = false;
    // The open pixel column: its points' positions counted from its first.
    bool m_open = false;
    double m_column = 0;
    QPointF m_first, m_low, m_high, m_last;
    double m_lowLevel = 0, m_highLevel = 0;
    qsizetype m_count = 0, m_lowAt = 0, m_highAt = 0;
};

ChartLineSeriesItem::ChartLineSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartPointSeriesItem(data, viewItem, true)
{
}

ChartLineSeries2D *ChartLineSeriesItem::lineSeries() const
{
    return qobject_cast<ChartLineSeries2D *>(series());
}

void ChartLineSeriesItem::createPointItems()
{
    ChartLineSeries2D *s = lineSeries();
    // Labels count only if the view item has a place for them; without one, visible labels do not
    // prevent compact storage.
    const bool labels = s && s->label() && s->label()->isVisible() && m_viewItem
        && m_viewItem->labelsItem();
    const bool pointEntries =
        s && (s->isAlternateColor() || ChartSeriesPrivate::get(s)->legendEntryPerPoint);
    // createCompactPoints() stands last so that it runs only when nothing needs an item per point;
    // if it declines, the ordinary items are made below.
    if (s && !labels && !pointEntries && !s->marker()->isVisible() && createCompactPoints())
        return;
    ChartPointSeriesItem::createPointItems();
}

int ChartLineSeriesItem::layoutCount() const
{
    if (m_compact)
        return int(m_compactPoints.size());
    return m_pointsItem ? m_pointsItem->childCount() : 0;
}

// Expects i in 0 to layoutCount() - 1. Without point items that range is empty, so the item path
// can use m_pointsItem untested. On false, x and value are left as they were.
bool ChartLineSeriesItem::layoutPoint(int i, double *x, double *value) const
{
    if (m_compact) {
        const CompactPoint &p = m_compactPoints[size_t(i)];
        *x = p.x;
        *value = p.value;
        return true;
    }
    auto *item = qobject_cast<ChartSeriesPointItem *>(m_pointsItem->childItem(i));
    const ChartDataPoint *point = item ? item->point() : nullptr;
    if (!point)
        return false;
    *x = point->valueX();
    *value = item->displayValue();
    return true;
}

// Left invalid if an axis, the 2D view or its item is missing; toScreen() then falls back to
// valueToScreen() for each point.
ChartLineSeriesItem::ScreenMap ChartLineSeriesItem::screenMap() const
{
    ScreenMap map;
    const ChartAxisItem *ax = axisXItem();
    const ChartAxisItem *ay = axisYItem();
    auto *view = qobject_cast<ChartView2D *>(this->view());
    if (!ax || !ay || !view || !view2DItem())
        return map;
    map.x = ChartAxisPrivate::get(ax->axis())->mapping();
    map.y = ChartAxisPrivate::get(ay->axis())->mapping();
    map.rotated = view->isRotated();
    map.valid = true;
    return map;
}

// Asked apart from ScreenMap, whose rotated flag stays false while the map is invalid; RunBuilder
// needs the orientation in either case.
bool ChartLineSeriesItem::isRotated() const
{
    auto *view = qobject_cast<ChartView2D *>(this->view());
    return view && view->isRotated();
}

QList<QPolygonF> ChartLineSeriesItem::buildRuns(bool reduced) const
{
    if (!m_pointsItem)
        return {};
    const int n = layoutCount();
    const ScreenMap map = screenMap();
    // The axis maps round to whole pixels.
    RunBuilder runs(reduced, isRotated(), true, map.valid, n);
    for (int i = 0; i < n; ++i) {
        double x = 0, value = 0;
        // layoutPoint() is tested first because it fills x and value. A missing point becomes NaN
        // like an empty value and leaves a gap: 1, 2, NaN, 4, 5 yields two runs of two points, and
        // 1, NaN, 3, 4 only the run 3, 4.
        const QPointF p = layoutPoint(i, &x, &value) && !std::isnan(value)
            ? toScreen(map, x, value)
            : QPointF(qQNaN(), qQNaN());
        if (!isFinitePoint(p)) {
            runs.endRun();
            continue;
        }
        runs.add(p);
    }
    return runs.take();
}

// True means that the formula replaces the line, even when it has fewer than two screen points and
// nothing is drawn.
bool ChartLineSeriesItem::paintFormula(QPainter *painter)
{
    ChartLineSeries2D *s = lineSeries();
    auto *trend = qobject_cast<ChartTrendDataFormula *>(s ? s->dataFormula() : nullptr);
    if (!trend || !trend->isNonDiscreteCurve())
        return false;
    // Built into the formula's own storage; a paint never moves the axis.
    ChartTrendDataFormulaPrivate::get(trend)->build(false);
    ChartLineSeries2DPrivate *d = static_cast<ChartLineSeries2DPrivate *>(ChartSeriesPrivate::get(s));
    const QList<QPointF> &points = trend->screenPoints();
    if (points.size() > 1)
        d->line->drawPolyline(painter, points, mainColor());
    return true;
}

void ChartLineSeriesItem::strokeRuns(QPainter *painter, const QList<QPolygonF> &runs, bool spline)
{
    ChartLineSeries2D *s = lineSeries();
    if (!s)
        return;
    const auto *d = static_cast<const ChartLineSeries2DPrivate *>(ChartSeriesPrivate::get(s));
    const ChartLineDrawHelper *line = d->line;
    const Qt::PenStyle style = line->dashStyle();
    // Leaves before the shadow too, so a line without a pen casts none.
    if (style == Qt::NoPen)
        return;
    const QColor color = mainColor();
    ChartPainter *cp = ChartPainter::painter();
    auto stroke = [&](const QPolygonF &run, const QColor &c) {
        if (spline) {
            line->drawSpline(painter, run, c);
        } else if (style == Qt::SolidLine) {
            // The rasteriser fills a stroke's outline at once, and a long
            // outline that crosses itself costs far more than its pieces:
            // long runs are stroked in pieces that share their end points.
            if (run.size() <= StrokePiece) {
                line->drawPolyline(painter, run, c);
                return;
            }
            // A run of 130 points gives pieces from 0, 63 and 126, the last with 4 points. The i +
            // 1 test stops before a piece of one point: 127 points end with the piece 63 to 126.
            for (qsizetype i = 0; i + 1 < run.size(); i += StrokePiece - 1)
                line->drawPolyline(painter, run.mid(i, StrokePiece), c);
        } else {
            strokeStyled(painter, run, c, line->thickness(), style);
        }
    };
    for (const QPolygonF &run : runs) {
        if (s->isShadow()) {
            d->beginShadow(color);
            if (spline) {
                // The painter's spline moves itself by the shadow offset.
                line->drawSpline(painter, run, color);
            } else {
                const QPointF offset = cp->shadowOffset();
                const QColor shade = cp->shadowBrush().color();
                // Moves the painter instead of the points, so no shifted copy of the run is
                // needed; the pop must come before the line itself is stroked, or it would be
                // shifted as well.
                cp->pushTranslate(painter, offset.x(), offset.y());
                stroke(run, shade);
                cp->popTranslate(painter);
            }
            d->endShadow();
        }
        stroke(run, color);
    }
}

void ChartLineSeriesItem::paint(QPainter *painter)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    // The curve stands in for everything: the base class paint is skipped too, and the
    // antialiasing begun above has to be ended on this way out.
    if (paintFormula(painter)) {
        cp->endAntialiasing(painter);
        return;
    }
    strokeRuns(painter, paintRuns(), false);
    cp->endAntialiasing(painter);
    ChartPointSeriesItem::paint(painter);
}

void ChartLineSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartLineSeries2D *s = lineSeries();
    if (!s)
        return;
    const QColor main = mainColor();
    const QPoint c = rect.center();
    ChartPainter::painter()->drawLine(painter, QPointF(rect.left(), c.y()),
                                      QPointF(rect.right(), c.y()), main, 1);
    s->marker()->paint(painter, QPointF(c), 10, main, secondColor(), main.darker(200));
}

void ChartSplineSeriesItem::paint(QPainter *painter)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    if (paintFormula(painter)) {
        cp->endAntialiasing(painter);
        return;
    }
    ChartLineSeries2D *s = lineSeries();
    const auto *d =
            s ? static_cast<const ChartLineSeries2DPrivate *>(ChartSeriesPrivate::get(s)) : nullptr;
    const bool solid = d && d->line->dashStyle() == Qt::SolidLine;
    auto *view = qobject_cast<ChartView2D *>(this->view());
    const bool rotated = view && view->isRotated();
    // Takes the full runs, not paintRuns(): the curve has to pass through the real points, and
    // dropping some first would bend it differently.
    for (const QPolygonF &run : lineRuns()) {
        // A long run's curve, sampled, is drawn per pixel column as a line
        // is: its pieces are narrower than a pixel, and one path through a
        // million curves takes the rasteriser seconds.
        if (solid && run.size() >= DenseRun) {
            const QPolygonF curve = ChartPainter::splinePolyline(run, 4, rotated);
            strokeRuns(painter, { perPixelColumn(curve, rotated) }, false);
        } else {
            strokeRuns(painter, { run }, true);
        }
    }
    cp->endAntialiasing(painter);
    ChartPointSeriesItem::paint(painter);
}

ChartSeriesPointItem *ChartStepLineSeriesItem::createPointItem(ChartDataPoint *point,
                                                               GraphicsItem *parent)
{
    return new ChartStepLineSeriesPointItem(point, parent);
}

// Adds a corner before every point but the first of a run, so n points become 2n - 1. The corners
// count towards DenseRun: reduced, 513 points make 1025 and are thinned, 512 make 1023 and are
// not.
QList<QPolygonF> ChartStepLineSeriesItem::buildRuns(bool reduced) const
{
    auto *s = qobject_cast<ChartStepLineSeries2D *>(series());
    if (!m_pointsItem || !s)
        return {};
    const bool inverted = s->invertedStep();
    bool previous = false;
    double previousX = 0, previousValue = 0;
    const int n = layoutCount();
    const ScreenMap map = screenMap();
    // No room for the whole series is reserved ahead, so short runs have little to give back and
    // squeezing is off.
    RunBuilder runs(reduced, isRotated(), false, map.valid, 0);
    for (int i = 0; i < n; ++i) {
        double x = 0, value = 0;
        const QPointF p = layoutPoint(i, &x, &value) && !std::isnan(value)
            ? toScreen(map, x, value)
            : QPointF(qQNaN(), qQNaN());
        if (!isFinitePoint(p)) {
            runs.endRun();
            // Without this, the next point would get a corner reaching back across the gap.
            previous = false;
            continue;
        }
        // From (1, 10) to (2, 30) the corner is (2, 10), inverted (1, 30).
        if (previous) {
            // Across first, then up or down; inverted, the other way round.
            const QPointF corner = inverted ? toScreen(map, previousX, value)
                                            : toScreen(map, x, previousValue);
            runs.add(corner);
        }
        runs.add(p);
        previous = true;
        previousX = x;
        previousValue = value;
    }
    return runs.take();
}

void ChartStepLineSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartLineSeries2D *s = lineSeries();
    if (!s)
        return;
    const QColor main = mainColor();
    const QRect r = rect.adjusted(1, 1, -1, -1);
    // For a 16 by 16 rect at 0, 0 the inner one runs from 1 to 14, and its centre 7 is moved to x
    // 8.
    const QPoint c(r.center().x() + 1, r.center().y());
    ChartPainter *cp = ChartPainter::painter();
    cp->drawLine(painter, QPointF(r.left(), r.top()), QPointF(r.left(), c.y()), main, 1);
    cp->drawLine(painter, QPointF(r.left(), c.y()), QPointF(r.right(), c.y()), main, 1);
    cp->drawLine(painter, QPointF(r.right(), c.y()), QPointF(r.right(), r.top()), main, 1);
    s->marker()->paint(painter, QPointF(c), 8, main, secondColor(), main.darker(200));
}

void ChartStepLineSeriesPointItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    // Null when the item has no data point or its series is of another kind; then nothing is
    // drawn.
    auto *s = qobject_cast<ChartPointSeries *>(m_point ? m_point->series() : nullptr);
    if (!s)
        return;
    const QColor main = mainColor();
    const QRect r = rect.adjusted(1, 1, -1, -1);
    const QPoint c = r.center();
    ChartPainter *cp = ChartPainter::painter();
    cp->drawLine(painter, QPointF(r.left(), rect.bottom()), QPointF(rect.left(), c.y()), main, 1);
    cp->drawLine(painter, QPointF(r.left(), c.y()), QPointF(rect.right(), c.y()), main, 1);
    cp->drawLine(painter, QPointF(r.right(), c.y()), QPointF(rect.right(), rect.top()), main, 1);
    s->marker()->paint(painter, QPointF(c), 8, main, secondColor(), main.darker(200));
}
