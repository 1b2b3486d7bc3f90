// Zoom and scroll of a cartesian axis: scroll bar, thumb, dragging, wheel
// and panning, all ending in the axis' view range.
#include "chart2dviewaxisitem_p.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisrange_p.h"
#include "chartpainter_p.h"
#include "chartview2d.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

#include <cmath>

namespace {
constexpr double ScrollEps = 1e-6;
} // namespace

void Chart2DViewAxisItem::setUserViewRange(double lower, double upper)
{
    // A range that reaches the whole data (or was clamped to it) is no zoom:
    // the axis follows its data again, as before the user touched it.
    const double smin = toScale(minValue());
    const double smax = toScale(maxValue());
    const double tolerance = 1e-9 * std::fabs(smax - smin);
    if (toScale(lower) <= smin + tolerance && toScale(upper) >= smax - tolerance) {
        m_axis->setViewAutoRange(true);
        return;
    }
    m_axis->setFixedViewRange(lower, upper);
    ChartAxisRange *range = ChartAxisPrivate::get(m_axis)->range;
    range->userZoomed = true;
    range->userRangeHeldData = ChartAxisRange::holdsData(this, lower, upper);
}

bool Chart2DViewAxisItem::isZoomed() const
{
    if (m_axis->isViewAutoRange())
        return false;
    return !(std::fabs(visibleMinValue() - minValue()) < ScrollEps
             && std::fabs(visibleMaxValue() - maxValue()) < ScrollEps);
}

bool Chart2DViewAxisItem::isScrollBarVisible() const
{
    if (!isZoomed())
        return false;
    auto *view = qobject_cast<ChartView2D *>(m_axis->view());
    return view && view->isScrollBarEnabled();
}

void Chart2DViewAxisItem::paintScrollBar(QPainter *painter)
{
    m_track = QRectF(0, 0, 0, 0);
    if (!isScrollBarVisible())
        return;
    const bool vertical = isVertical();
    const bool near = m_axis->alignment() == ChartAxis::AxisNear;
    QRect strip = m_rect;
    if (vertical && near)
        strip.setLeft(m_rect.right() - 10);
    else if (vertical)
        strip.setRight(m_rect.left() + 10);
    else if (near)
        strip.setBottom(m_rect.top() + 10);
    else
        strip.setTop(m_rect.bottom() - 10);
    ChartPainter *cp = ChartPainter::painter();
    const QColor color = m_axis->color();
    cp->fillRect(painter, QRectF(strip), QColor(Qt::white), 0, 0);
    cp->drawRect(painter, QRectF(strip), color, 1, 0, 0);

    const QRectF track = QRectF(strip).adjusted(1.5, 1.5, -1.5, -1.5);
    const double smin = toScale(minValue());
    const double smax = toScale(maxValue());
    const double span = smax - smin;
    const double c = span != 0.0 ? (visibleMinScale() - smin) / span : 0.0;
    const double d = span != 0.0 ? (visibleMaxScale() - smin) / span : 1.0;
    const bool reversed = m_axis->isReversed();
    double a, b;
    if (vertical) {
        if (!reversed) {
            b = track.bottom() - track.height() * c;
            a = track.bottom() - track.height() * d;
        } else {
            a = track.top() + track.height() * c;
            b = track.top() + track.height() * d;
        }
    } else if (!reversed) {
        a = track.left() + track.width() * c;
        b = track.left() + track.width() * d;
    } else {
        b = track.right() - track.width() * c;
        a = track.right() - track.width() * d;
    }
    const double farEnd = vertical ? track.bottom() : track.right();
    const double nearEnd = vertical ? track.top() : track.left();
    if (b - a < 15) {
        b = a + 15;
        if (b > farEnd) {
            b = farEnd;
            a = b - 15;
        }
        a = qMax(a, nearEnd);
    }
    QRectF thumb = track;
    if (vertical) {
        thumb.setY(a);
        thumb.setHeight(b - a);
    } else {
        thumb.setX(a);
        thumb.setWidth(b - a);
    }
    m_track = track;
    m_thumb = thumb;

    cp->drawGradientRect(painter, thumb, color.lighter(240), color, vertical ? 0 : 1, 0, 0);
    cp->drawRect(painter, thumb.adjusted(1, 1, -1, -1), color, 1, 0, 0);
    const double length = vertical ? thumb.height() : thumb.width();
    if (length > 10) {
        const QPointF ctr = thumb.center();
        const double cx = std::round(ctr.x());
        const double cy = std::round(ctr.y());
        for (double o : { 0.0, -2.0, 2.0 }) {
            if (vertical)
                cp->drawLine(painter, QPointF(cx - 1, cy + o), QPointF(cx + 1, cy + o), Qt::white, 1);
            else
                cp->drawLine(painter, QPointF(cx + o, cy - 1), QPointF(cx + o, cy + 1), Qt::white, 1);
        }
    }
}

void Chart2DViewAxisItem::applyShift(double u)
{
    const double smin = toScale(minValue());
    const double smax = toScale(maxValue());
    const double vmin = visibleMinScale();
    const double vmax = visibleMaxScale();
    if (!std::isfinite(u))
        return;
    if (smax < vmax + u)
        u = smax - vmax;
    if (smin > vmin + u)
        u = smin - vmin;
    setUserViewRange(fromScale(vmin + u), fromScale(vmax + u));
}

void Chart2DViewAxisItem::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    const QRectF &t = m_track;
    if (p.x() < t.left() || p.x() > t.right() || p.y() < t.top() || p.y() > t.bottom() || t.isEmpty())
        return;
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
    m_lastPos = p.toPoint();
    const bool vertical = isVertical();
    const double along = vertical ? p.y() : p.x();
    const double thumbStart = vertical ? m_thumb.top() : m_thumb.left();
    const double thumbEnd = vertical ? m_thumb.bottom() : m_thumb.right();
    if (along >= thumbStart && along <= thumbEnd)
        return;
    const bool reversed = m_axis->isReversed();
    double off;
    if (vertical)
        off = reversed ? p.y() - t.top() : t.bottom() - p.y();
    else
        off = reversed ? t.right() - p.x() : p.x() - t.left();
    const double smin = toScale(minValue());
    const double smax = toScale(maxValue());
    const double length = vertical ? t.height() : t.width();
    if (length <= 0)
        return;
    const double target = smin + (smax - smin) * off / length;
    const double vmin = visibleMinScale();
    const double vmax = visibleMaxScale();
    applyShift(target - (vmax - vmin) / 2 - vmin);
}

void Chart2DViewAxisItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void Chart2DViewAxisItem::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPoint p = event->position().toPoint();
    const bool vertical = isVertical();
    const int delta = vertical ? m_lastPos.y() - p.y() : p.x() - m_lastPos.x();
    m_lastPos = p;
    m_axis->setViewAutoRange(false);
    const int length = vertical ? m_rect.height() : m_rect.width();
    if (length <= 0)
        return;
    double u = delta * (toScale(maxValue()) - toScale(minValue())) / length;
    if (m_axis->isReversed())
        u = -u;
    applyShift(u);
}

void Chart2DViewAxisItem::panBy(int dx, int dy)
{
    m_axis->setViewAutoRange(false);
    const bool vertical = isVertical();
    const int length = vertical ? m_rect.height() : m_rect.width();
    if (length <= 0)
        return;
    double u = (visibleMaxValue() - visibleMinValue()) / length * (vertical ? dy : -dx);
    if (m_axis->isReversed())
        u = -u;
    applyShift(u);
}

void Chart2DViewAxisItem::wheelEvent(QWheelEvent *event)
{
    if (!m_axis->isAllowZoom())
        return;
    // Only the vertical wheel zooms. A sideways swipe, and the empty event a
    // touchpad sends as its gesture begins or ends, are no zoom: they stay
    // the parent's, as for a chart that does not zoom.
    const QPoint angle = event->angleDelta();
    if (angle.y() == 0 || std::abs(angle.x()) > std::abs(angle.y()))
        return;
    // An axis that shows series zooms: the wheel is not the parent's to
    // scroll with.
    if (!m_series.isEmpty())
        event->accept();
    m_axis->setViewAutoRange(false);
    // The view range itself: its visible part is empty (inverted) once the
    // data has left it.
    const double vmin = toScale(m_axis->viewMinValue());
    const double vmax = toScale(m_axis->viewMaxValue());
    const double span = vmax - vmin;
    if (!std::isfinite(span))
        return;
    // A notch (120) zooms in to 80% or out to 120% of the range; the finer
    // steps of a touchpad or a high-resolution wheel zoom in proportion,
    // so that eight steps of 15 come to one notch.
    const double notches = angle.y() / 120.0;
    const double factor = notches < 0 ? std::pow(0.8, -notches) : std::pow(1.2, notches);
    double step = (span - span * factor) / 2.0;
    const double limit = m_axis->zoomLimit();
    if (limit > span - 2 * step)
        step = (span - limit) / 2;
    // The new range keeps its width and is moved whole into the data: bounds
    // clamped one by one could cross once the data has left a zoomed range
    // (a streaming chart), leaving an inverted, empty view.
    const double smin = toScale(minValue());
    const double smax = toScale(maxValue());
    double lo = vmin + step;
    double hi = vmax - step;
    if (!(hi - lo < smax - smin)) {
        lo = smin;
        hi = smax;
    } else if (lo < smin) {
        hi += smin - lo;
        lo = smin;
    } else if (hi > smax) {
        lo -= hi - smax;
        hi = smax;
    }
    const double lower = fromScale(lo);
    const double upper = fromScale(hi);
    if (!std::isfinite(upper) || !std::isfinite(lower) || lower > upper)
        return;
    setUserViewRange(lower, upper);
}
