/*
 * Paints the markers of a point series, finds the marker under a screen point and places the point
 * labels. paint() walks the point items, skips those the plot area cannot show and draws the rest
 * through paintMarker(), which keeps finished markers as pixmaps. Hit tests use a grid of screen
 * cells, built by the first test after a layout; in compact mode they read m_compactPoints instead
 * of the point items. The grid stores layout indices by screen place, so updateLayout() has to run
 * whenever points move or change order.
 */
#include "chartpointseriesitem_p.h"
#include "chart.h"
#include "chart2dviewitem_p.h"
#include "chartaxis.h"
#include "chartaxisitem_p.h"
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "charthitinfo.h"
#include "chartpainter_p.h"
#include "chartpalette_p.h"
#include "chartpointseries.h"
#include "chartpointseries_p.h"
#include "chartseries_p.h"
#include "charttheme_p.h"
#include "chartview.h"
#include "chartview2d.h"
#include "chartviewform_p.h"

#include <QtGui/QPainter>

#include <cmath>
#include <limits>

namespace {

// The side of a grid cell in pixels.
constexpr int HitCell = 32;
constexpr int MaxCachedMarkers = 256;

quint64 cellKey(qint64 x, qint64 y)
{
    // Going through quint32 keeps a negative cell number from spreading its sign bits over the
    // other half: (-1, 2) becomes 0xFFFFFFFF00000002.
    return (quint64(quint32(qint32(x))) << 32) | quint64(quint32(qint32(y)));
}

qint64 cellOf(double v)
{
    // Rounding down keeps the cells equally wide across zero: -1 falls in cell -1 and 1 in cell 0,
    // where truncation would put both in 0. The bound keeps cell numbers within about 31 million,
    // so they fit the 32 bits that cellKey() gives them.
    return qint64(std::floor(qBound(-1e9, v, 1e9) / HitCell));
}

// The square of QRect(c, c).adjusted(-k, -k, k, k) around a marker's centre,
// computed wide so that a point far off screen or a huge marker cannot
// overflow.
bool markerSquareContains(const QPointF &centre, int markerSize, const QPoint &point)
{
    if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        return false;
    // The fraction is cut off, so sizes 8 and 9 both give 4 and a square 9 pixels wide, from c - 4
    // to c + 4.
    const qint64 k = qint64(markerSize * 0.5);
    auto within = [k](qint64 v, qint64 c) {
        const qint64 left = c - k;
        const qint64 right = c + k;
        // QRect::contains reads a rectangle of negative size the other way round.
        if (right < left - 1)
            return v >= right + 1 && v <= left - 1;
        return v >= left && v <= right;
    };
    return within(point.x(), boundedInt(centre.x())) && within(point.y(), boundedInt(centre.y()));
}

} // namespace

ChartPointSeriesItem::ChartPointSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, false)
{
}

// For derived kinds that choose whether the base sorts their points.
ChartPointSeriesItem::ChartPointSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem,
                                           bool sorted)
    : Chart2DViewSeriesItem(data, viewItem, sorted)
{
}

ChartPointSeries *ChartPointSeriesItem::pointSeries() const
{
    return qobject_cast<ChartPointSeries *>(series());
}

ChartSeriesPointItem *ChartPointSeriesItem::createPointItem(ChartDataPoint *point,
                                                            GraphicsItem *parent)
{
    return new ChartPointSeriesPointItem(point, parent);
}

void ChartPointSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartPointSeries *s = pointSeries();
    if (!s)
        return;
    const QRect r = rect.adjusted(1, 1, -2, -2);
    const QColor main = mainColor();
    s->marker()->paint(painter, QPointF(r.center()), qMin(r.width(), r.height()), main,
                       secondColor(), main.darker(200));
}

void ChartPointSeriesItem::updateLayout()
{
    // Only marks the grid as stale; the next hit test rebuilds it, so several layouts in a row
    // cost one rebuild at most. The marker pixmaps stay, as they do not depend on where points
    // are.
    m_hitIndexValid = false;
}

void ChartPointSeriesItem::paintMarker(QPainter *painter, const QPointF &center, const QColor &c1,
                                       const QColor &c2, const QColor &border)
{
    ChartPointSeries *s = pointSeries();
    if (!s)
        return;
    ChartMarker *marker = s->marker();
    if (!marker->isVisible())
        return;
    ChartPainter *cp = ChartPainter::painter();
    // The cache holds the exact pixels of a marker centred on a whole pixel.
    const bool cacheable = !cp->isShadow() && painter->worldTransform().type() <= QTransform::TxTranslate
        && center.x() == std::floor(center.x()) && center.y() == std::floor(center.y())
        && marker->size() > 0 && marker->size() <= 256;
    // Shadows, scaled or rotated painters, centres between pixels and sizes outside 1 to 256 are
    // painted directly, since a stored pixmap would not match them.
    if (!cacheable) {
        marker->paint(painter, center, c1, c2, border);
        return;
    }
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The key has to hold everything that changes a marker's pixels. A new marker property that is
    // left out of it would bring back pixmaps with the old look.
    ChartMarkerKey key;
    key.type = marker->type();
    key.size = marker->size();
    key.color = c1.rgba();
    key.color2 = c2.rgba();
    key.border = border.rgba();
    key.borderVisible = marker->borderVisible();
    key.fillStyle = marker->fillHelper()->fillStyle();
    key.direction = marker->fillHelper()->gradientDirection();
    key.dpr = dpr;
    key.hints = int(painter->renderHints());
    auto it = m_markerCache.constFind(key);
    if (it == m_markerCache.constEnd()) {
        // Points with colours of their own could fill the cache without end.
        if (m_markerCache.size() >= MaxCachedMarkers) {
            // Looks already stored are still served from the cache; only new ones are painted
            // directly once it is full.
            marker->paint(painter, center, c1, c2, border);
            return;
        }
        // Size 9 gives 7, a square of 14 pixels with the centre at (7, 7): a whole pixel, like the
        // centres the pixmap is used for, with a rim left around the marker.
        const int half = marker->size() / 2 + 3;
        QImage image(QSize(2 * half, 2 * half) * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(painter->renderHints());
        marker->paint(&p, QPointF(half, half), c1, c2, border);
        // The painter has to let go of the image before it is converted.
        p.end();
        it = m_markerCache.insert(key, QPixmap::fromImage(image));
    }
    const QPixmap &pixmap = it.value();
    const double half = pixmap.width() / pixmap.devicePixelRatio() / 2.0;
    painter->drawPixmap(QPointF(center.x() - half, center.y() - half), pixmap);
}

void ChartPointSeriesItem::paint(QPainter *painter)
{
    if (!m_pointsItem)
        return;
    Chart2DViewItem *viewItem = view2DItem();
    ChartPointSeries *s = pointSeries();
    // A hidden marker takes its shadow with it.
    if (!viewItem || !s || !s->marker()->isVisible())
        return;
    // Paint only what the plot area can show.
    const double margin = double(s->markerSize()) + 4;
    // A marker centred just outside the plot area can still reach into it; for size 9 centres up
    // to 13 pixels outside are kept.
    const QRectF visible = QRectF(viewItem->plotRect()).adjusted(-margin, -margin, margin, margin);
    const bool shadow = s->isShadow();
    const bool plain = !s->isAlternateColor();
    const QColor seriesMain = mainColor();
    const QColor seriesSecond = secondColor();
    const QColor seriesBorder = seriesMain.darker(200);
    ChartSeriesPrivate *sd = ChartSeriesPrivate::get(s);
    for (GraphicsItem *child : m_pointsItem->childItems()) {
        auto *item = qobject_cast<ChartPointSeriesPointItem *>(child);
        // A NaN display value means there is nothing to draw for this point.
        if (!item || std::isnan(item->displayValue()))
            continue;
        const QPointF p = item->screenPoint();
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !visible.contains(p))
            continue;
        // The series colours are fetched once before the loop; a point is asked for its own only
        // with alternating colours or when it has a valid colour set.
        const bool own = !plain || (item->point() && item->point()->color().isValid());
        const QColor main = own ? item->mainColor() : seriesMain;
        const QColor second = own ? item->secondColor() : seriesSecond;
        const QColor border = own ? main.darker(200) : seriesBorder;
        if (shadow) {
            const QColor shadowColor = main.lightnessF() < 0.3 ? sd->shadowColorDark : sd->shadowColorLight;
            ChartPainter::painter()->setShadow(true, shadowColor, s->shadowTransparency(),
                                               s->shadowAngle(), sd->shadowDistance);
            // The shadow goes first so that the marker covers it.
            s->marker()->paint(painter, p, main, second, border);
            // The chart painter is shared, so shadow mode has to be off again before the marker is
            // drawn, or it and later drawing would come out as shadows.
            ChartPainter::painter()->setShadow(false, QPointF(2, 2));
        }
        paintMarker(painter, p, main, second, border);
    }
}

// Takes an index in layout order. NaN coordinates stand for a point without a place, which the
// callers reject.
QPointF ChartPointSeriesItem::hitCentre(int i) const
{
    if (m_compact) {
        const CompactPoint &p = m_compactPoints[size_t(i)];
        return valueToScreen(p.x, p.value);
    }
    auto *item = qobject_cast<ChartPointSeriesPointItem *>(m_pointsItem->childItem(i));
    if (!item)
        return QPointF(qQNaN(), qQNaN());
    return item->screenPoint();
}

bool ChartPointSeriesItem::hitPoint(int i, const QPoint &point, ChartHitInfo *hit,
                                    unsigned int flags)
{
    // The point item's own hitTest() decides here, so a derived point item can use a shape other
    // than the marker's square.
    if (!m_compact)
        return m_pointsItem->childItem(i)->hitTest(point, hit, flags);
    if (!(flags & ChartHitInfo::HitDataPoint))
        return false;
    ChartPointSeries *s = pointSeries();
    if (!s || !markerSquareContains(hitCentre(i), s->markerSize(), point))
        return false;
    // The index counts points in layout order, so compactIndex() has to turn it into one of the
    // data table.
    return ChartSeriesPointItem::reportHit(m_data->at(compactIndex(i)), hit);
}

void ChartPointSeriesItem::buildHitIndex()
{
    m_hitIndex.clear();
    if (!m_pointsItem)
        return;
    const int n = m_compact ? int(m_compactPoints.size()) : m_pointsItem->childCount();
    for (int i = 0; i < n; ++i) {
        const QPointF p = hitCentre(i);
        // Points without a finite place stay out of the grid and cannot be hit through it.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        // A point is filed only under the cell of its centre, however large its marker is, so the
        // search has to look at the cells around as well.
        m_hitIndex[cellKey(cellOf(p.x()), cellOf(p.y()))].append(i);
    }
    m_hitIndexValid = true;
}

bool ChartPointSeriesItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint) || !m_pointsItem)
        return false;
    ChartPointSeries *s = pointSeries();
    if (!s)
        return false;
    if (!m_hitIndexValid)
        buildHitIndex();
    // The last point in layout order that contains the point answers: the
    // markers are drawn in that order, so it is the one on top. A marker's
    // square reaches |k| pixels from a centre that may lie up to a pixel off
    // the point's cell.
    const qint64 k = qint64(s->markerSize() * 0.5);
    // How many cells to look at in each direction. Size 9 gives 4 / 32 + 1 = 1, a block of 3 by 3;
    // size 80 gives 40 / 32 + 1 = 2, a block of 5 by 5.
    const qint64 reach = std::abs(k) / HitCell + 1;
    const int n = m_compact ? int(m_compactPoints.size()) : m_pointsItem->childCount();
    // Markers larger than the grid is worth: more cells than points to look at.
    if ((2 * reach + 1) * (2 * reach + 1) > n) {
        // Running backwards, the first hit is already the topmost marker, so it can fill the
        // caller's result directly.
        for (int i = n - 1; i >= 0; --i) {
            if (hitPoint(i, point, hit, flags))
                return true;
        }
        return false;
    }
    const qint64 cx = cellOf(point.x());
    const qint64 cy = cellOf(point.y());
    int best = -1;
    for (qint64 y = cy - reach; y <= cy + reach; ++y) {
        for (qint64 x = cx - reach; x <= cx + reach; ++x) {
            const auto it = m_hitIndex.constFind(cellKey(x, y));
            if (it == m_hitIndex.constEnd())
                continue;
            for (int i : it.value()) {
                // A lower index lies further down and cannot win, so its test is spared.
                if (best != -1 && i <= best)
                    continue;
                // Candidates report into a scratch object; a marker that is later beaten by one
                // above it must not leave its data in the caller's result.
                ChartHitInfo probe;
                if (hitPoint(i, point, &probe, flags))
                    best = i;
            }
        }
    }
    if (best == -1)
        return false;
    // The winner is tested once more, this time to fill the caller's result.
    return hitPoint(best, point, hit, flags);
}

ChartPointSeriesPointItem::ChartPointSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
}

QPointF ChartPointSeriesPointItem::screenPoint() const
{
    auto *series = qobject_cast<Chart2DViewSeriesItem *>(parentSeriesItem());
    // Without a cartesian series item the point has no place on screen.
    if (!series || !m_point) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return QPointF(nan, nan);
    }
    // The height comes from the display value, which need not equal the point's own value.
    return series->valueToScreen(m_point->valueX(), m_displayValue);
}

QColor ChartPointSeriesPointItem::mainColor() const
{
    return ChartSeriesPointItem::mainColor();
}

// Draws a single point with the same shadow and colour rules as the loop in
// ChartPointSeriesItem::paint(), which does not call this. A change to either has to be made in
// both.
void ChartPointSeriesPointItem::paint(QPainter *painter)
{
    if (std::isnan(m_displayValue))
        return;
    auto *series = qobject_cast<ChartPointSeriesItem *>(parentSeriesItem());
    ChartPointSeries *s = series ? series->pointSeries() : nullptr;
    if (!s || !s->marker()->isVisible())
        return;
    const QPointF p = screenPoint();
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return;
    const QColor main = mainColor();
    if (s->isShadow()) {
        ChartSeriesPrivate *sd = ChartSeriesPrivate::get(s);
        const QColor shadow = main.lightnessF() < 0.3 ? sd->shadowColorDark : sd->shadowColorLight;
        ChartPainter::painter()->setShadow(true, shadow, s->shadowTransparency(), s->shadowAngle(),
                                           sd->shadowDistance);
        s->marker()->paint(painter, p, main, secondColor(), main.darker(200));
        ChartPainter::painter()->setShadow(false, QPointF(2, 2));
    }
    series->paintMarker(painter, p, main, secondColor(), main.darker(200));
}

bool ChartPointSeriesPointItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint))
        return false;
    auto *series = qobject_cast<ChartPointSeriesItem *>(parentSeriesItem());
    ChartPointSeries *s = series ? series->pointSeries() : nullptr;
    if (!s)
        return false;
    const QPointF p = screenPoint();
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return false;
    // Only the size matters here; the marker's visibility and outline are not looked at, so the
    // corners around a round marker count as well.
    if (!markerSquareContains(p, s->markerSize(), point))
        return false;
    return reportHit(hit);
}

void ChartPointSeriesPointItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    auto *series = qobject_cast<ChartPointSeriesItem *>(parentSeriesItem());
    ChartPointSeries *s = series ? series->pointSeries() : nullptr;
    if (!s)
        return;
    const QRect r = rect.adjusted(1, 1, -2, -2);
    // Unlike the series item's legend marker, this one takes the colours of the point.
    const QColor main = mainColor();
    s->marker()->paint(painter, QPointF(r.center()), qMin(r.width(), r.height()), main, secondColor(),
                       main.darker(200));
}

QPointF ChartPointSeriesLabelItem::anchorPoint() const
{
    auto *point = qobject_cast<ChartPointSeriesPointItem *>(m_pointItem);
    // Without a point item of this kind the anchor is (0, 0), not NaN.
    return point ? point->screenPoint() : QPointF();
}

double ChartPointSeriesLabelItem::labelAngle() const
{
    auto *label = qobject_cast<ChartPointSeriesLabel *>(m_label);
    double angle = label ? label->angle() : 0.0;
    ChartSeriesItem *seriesItem = m_pointItem ? m_pointItem->parentSeriesItem() : nullptr;
    auto *s2d = qobject_cast<Chart2DViewSeriesItem *>(seriesItem);
    // A reversed argument axis mirrors left and right: 30 becomes 150.
    if (s2d && s2d->axisXItem() && s2d->axisXItem()->axis()->isReversed())
        angle = 180 - angle;
    // A reversed value axis mirrors up and down: 30 becomes -30, and 150 becomes -150 when both
    // are reversed.
    if (s2d && s2d->axisYItem() && s2d->axisYItem()->axis()->isReversed())
        angle = -angle;
    auto *view = qobject_cast<ChartView2D *>(seriesItem ? seriesItem->view() : nullptr);
    // Rotation swaps the axes, so 30 becomes 60. It has to come after the mirroring: with a
    // reversed argument axis 30 goes to 150 and then to -60, while the other order would end at
    // 120.
    if (view && view->isRotated())
        angle = 90 - angle;
    // Not brought back into one turn, so the result can be negative.
    return angle;
}
