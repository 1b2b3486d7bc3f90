/*
 * Measures a text once at construction and later draws it upright or turned. Upright text sits at
 * a position the caller sets. Turned text starts as an unrotated box from textOrigin(), and
 * anchor() names the point of that box it turns about. Measuring and drawing both use this pair,
 * so the reported rectangles follow what is painted.
 */
#include "charttextpainter_p.h"
#include "chartgeometry_p.h"
#include "chartpainter_p.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <cmath>

ChartTextPainterBase::ChartTextPainterBase(const QString &text, const QFont &font,
                                           bool antialiasing)
    : m_text(text), m_font(font), m_antialiasing(antialiasing)
{
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    // Two extra pixels widen the measured text, and the whole-number sizes are rounded up so the
    // box is not smaller than the text: a width of 40.3 becomes 42.3 and then 43.
    m_size = QSizeF(r.width() + 2, r.height());
    m_height = int(std::ceil(m_size.height()));
    m_width = int(std::ceil(m_size.width()));
}

ChartTextPainterBase::~ChartTextPainterBase() = default;

QRect ChartTextPainterBase::roundedBoundingRect() const
{
    // A null rectangle means not computed yet. A position set after the first call no longer
    // changes the result, so it has to be set before. The QRect built from two points includes the
    // last pixel: from 10 to 20 is 11 wide.
    if (m_roundedRect.isNull()) {
        m_boundingRect = boundingRect();
        m_roundedRect = QRect(QPoint(boundedInt(m_boundingRect.x()), boundedInt(m_boundingRect.y())),
                              QPoint(boundedInt(m_boundingRect.right()),
                                     boundedInt(m_boundingRect.bottom())));
    }
    return m_roundedRect;
}

ChartTextPainter::ChartTextPainter(const QString &text, const QFont &font, bool antialiasing)
    : ChartTextPainterBase(text, font, antialiasing)
{
}

QRectF ChartTextPainter::boundingRect() const
{
    return QRectF(m_position, m_size);
}

void ChartTextPainter::draw(QPainter *painter, const QColor &color) const
{
    ChartPainter *cp = ChartPainter::painter();
    painter->save();
    cp->beginTextAntialiasing(painter);
    cp->drawText(painter, m_text, m_font, color, QRectF(m_position, m_size));
    cp->endTextAntialiasing(painter);
    painter->restore();
}

ChartRotatedTextPainterNearLine::ChartRotatedTextPainterNearLine(const QString &text,
                                                                 const QFont &font,
                                                                 bool antialiasing,
                                                                 const QPoint &point,
                                                                 int placement, float angle)
    : ChartTextPainterBase(text, font, antialiasing),
      m_point(point),
      m_placement(placement),
      m_angle(angle)
{
}

// Gives the top left corner of the box before turning, chosen so that the turned text lies beside
// the point. Angles are compared as degrees from 0 to 360 without wrapping. For placement 3 with a
// box of 40 by 20, angle 0 centres the text at px - 20; angle 90 gives (px, py - 10), so the
// middle of the left edge is on the point and the text runs down from it.
QPoint ChartRotatedTextPainterNearLine::textOrigin() const
{
    const int px = m_point.x();
    const int py = m_point.y();
    const int W = m_width;
    const int H = m_height;
    const int h2 = H / 2;
    const double a = m_angle;
    const double r = a * ChartMath::Pi / 180.0;
    auto t = [](double v) { return boundedInt(v); };
    switch (m_placement) {
    case 3:
        if (a == 0 || a == 180)
            return QPoint(px - W / 2, py);
        if (a < 180)
            return QPoint(px, py - t(std::sin(r) * h2));
        return QPoint(px - W, py - t(std::sin(r - ChartMath::Pi) * h2));
    case 2:
        if (a == 0 || a == 180)
            return QPoint(px - W / 2, py - H);
        if (a < 180)
            return QPoint(px - W, py - t(std::fabs(std::cos(r) * h2) + h2));
        return QPoint(px, py - t(std::fabs(std::cos(r - ChartMath::Pi) * h2) + h2));
    case 0:
        // Upright text is centred h2 away from the point, since after the turn half its height is
        // its half width.
        if (a == 90 || a == 270)
            return QPoint(px - W / 2 - h2, py - h2);
        if (a < 90 || a > 270)
            return QPoint(px - t(std::fabs(std::sin(r) * h2) + W), py - h2);
        return QPoint(px - t(std::fabs(std::cos(r - ChartMath::HalfPi) * h2)), py - h2);
    case 1:
        if (a == 90 || a == 270)
            return QPoint(px - W / 2 + h2, py - h2);
        if (a < 90 || a > 270)
            return QPoint(px + t(std::fabs(std::sin(r) * h2)), py - h2);
        return QPoint(px - W + t(std::fabs(std::cos(r - ChartMath::HalfPi) * h2)), py - h2);
    default:
        return QPoint(0, 0);
    }
}

// Must branch on the same angles as textOrigin(), because the origin is only right for its
// matching pivot. 3 and 5 are the middles of the left and right edges, 4 the centre of the box.
int ChartRotatedTextPainterNearLine::anchor() const
{
    const double a = m_angle;
    switch (m_placement) {
    case 0:
        if (a == 90 || a == 270)
            return 4;
        return (a < 90 || a > 270) ? 5 : 3;
    case 1:
        if (a == 90 || a == 270)
            return 4;
        return (a < 90 || a > 270) ? 3 : 5;
    case 2:
        if (a == 0 || a == 180)
            return 4;
        return a < 180 ? 5 : 3;
    case 3:
        if (a == 0 || a == 180)
            return 4;
        return a < 180 ? 3 : 5;
    default:
        return 4;
    }
}

QPoint ChartRotatedTextPainterNearLine::anchorPoint(const QRect &r) const
{
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    // The codes number a grid of three by three points row by row, from 0 at the top left to 8 at
    // the bottom right.
    switch (anchor()) {
    case 0:
        return r.topLeft();
    case 1:
        return QPoint(cx, r.top());
    case 2:
        return QPoint(r.right(), r.top());
    case 3:
        return QPoint(r.left(), cy);
    case 4:
        return QPoint(cx, cy);
    case 5:
        return QPoint(r.right(), cy);
    case 6:
        return QPoint(r.left(), r.bottom());
    case 7:
        return QPoint(cx, r.bottom());
    case 8:
        return r.bottomRight();
    default:
        return QPoint(0, 0);
    }
}

QRectF ChartRotatedTextPainterNearLine::turned(const QRectF &r, const QPoint &anchor) const
{
    QTransform t;
    // QTransform applies the last call first: the anchor moves to the origin, the box turns, then
    // it moves back. The result is the upright rectangle around the four corners, so 40 by 20
    // turned by 90 degrees gives 20 by 40.
    t.translate(anchor.x(), anchor.y());
    t.rotate(m_angle);
    t.translate(-anchor.x(), -anchor.y());
    const QPointF corners[4] = { t.map(r.topLeft()), t.map(QPointF(r.right(), r.top())), t.map(r.bottomRight()),
                                 t.map(QPointF(r.left(), r.bottom())) };
    double minX = corners[0].x(), maxX = minX, minY = corners[0].y(), maxY = minY;
    for (const QPointF &c : corners) {
        minX = qMin(minX, c.x());
        maxX = qMax(maxX, c.x());
        minY = qMin(minY, c.y());
        maxY = qMax(maxY, c.y());
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

QRectF ChartRotatedTextPainterNearLine::boundingRect() const
{
    const QRect R(textOrigin(), QSize(m_width, m_height));
    // From the first to the last pixel of the box, as QRect counts them.
    return turned(QRectF(QPointF(R.left(), R.top()), QPointF(R.right(), R.bottom())), anchorPoint(R));
}

QRectF ChartRotatedTextPainterNearLine::drawnRect() const
{
    const QRect R(textOrigin(), QSize(m_width, m_height));
    return turned(QRectF(R), anchorPoint(R));
}

void ChartRotatedTextPainterNearLine::draw(QPainter *painter, const QColor &color) const
{
    QRect R(textOrigin(), QSize(m_width, m_height));
    const QPoint A = anchorPoint(R);
    // The box is shifted so that its anchor is the origin, since the painter turns about the
    // origin once it has been moved to A. The translation has to come before the rotation, and the
    // pops undo them in reverse.
    R.translate(-A);
    ChartPainter *cp = ChartPainter::painter();
    painter->save();
    cp->pushTranslate(painter, A.x(), A.y());
    cp->pushRotate(painter, m_angle);
    cp->beginTextAntialiasing(painter);
    cp->drawText(painter, m_text, m_font, color, QRectF(R));
    cp->endTextAntialiasing(painter);
    cp->popRotate(painter);
    cp->popTranslate(painter);
    painter->restore();
}
