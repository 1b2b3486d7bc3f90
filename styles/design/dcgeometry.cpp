/*
 * Stateless geometry for drawing styles: one function places a box in an area by alignment flags,
 * the other builds a polygon or star path. The polygon is made on a unit circle, measured,
 * stretched onto the target rectangle, then traced with sharp or rounded corners.
 */
#include "dcgeometry.h"

#include <QtCore/QList>
#include <QtCore/QLineF>

#include <cmath>

QRectF dc::alignedRect(int direction, int alignment, const QSizeF &size, const QRectF &area)
{
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    // Flipping both bits swaps the sides. In an area 100 wide, a box 20 wide asked to the left
    // then starts at 80; a centred box has neither bit and stays.
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))
        && direction == 1) {
        alignment ^= (Qt::AlignLeft | Qt::AlignRight);
    }
    double x = area.x();
    double y = area.y();
    if (alignment & Qt::AlignVCenter)
        y += area.height() / 2 - size.height() / 2;
    else if (alignment & Qt::AlignBottom)
        y += area.height() - size.height();
    if (alignment & Qt::AlignRight)
        x += area.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x += area.width() / 2 - size.width() / 2;
    return QRectF(QPointF(x, y), size);
}

QPainterPath dc::polygonPath(const QRectF &rect, int verticeCount, double cornerRadius, double innerRatio,
                             double angle, bool proportional)
{
    QPainterPath path;
    if (verticeCount <= 2 || !rect.isValid())
        return path;
    const int n = qMin(verticeCount, MaximumPolygonVertices);
    const int count = 2 * n;
    const double step = M_PI / n;
    // Distance from the centre to the middle of a regular polygon's edge. With innerRatio 1 the
    // odd points lie on the edges and the shape is a plain polygon; a smaller ratio pulls them in
    // to a star.
    const double k = std::cos(step);
    QList<QPointF> points(count);
    for (int i = 0; i < count; ++i) {
        const double radius = (i % 2 == 0) ? 1.0 : k * innerRatio;
        const double a = i * step + angle * M_PI / 180.0;
        points[i] = QPointF(std::cos(a) * radius, std::sin(a) * radius);
    }
    // Measures the tips only. A triangle at angle 0 spans x from -0.5 to 1, so its middle is 0.25,
    // not the origin; hence mx and my below.
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (int i = 2; i < count; i += 2) {
        minX = qMin(minX, points[i].x());
        maxX = qMax(maxX, points[i].x());
        minY = qMin(minY, points[i].y());
        maxY = qMax(maxY, points[i].y());
    }
    if (maxX - minX <= 0 || maxY - minY <= 0)
        return path;
    double sx = rect.width() / (maxX - minX);
    double sy = rect.height() / (maxY - minY);
    if (proportional)
        sx = sy = qMin(sx, sy);
    const QPointF c = rect.center();
    const double mx = (minX + maxX) / 2;
    const double my = (minY + maxY) / 2;
    for (QPointF &p : points)
        p = QPointF((p.x() - mx) * sx + c.x(), (p.y() - my) * sy + c.y());

    if (!(cornerRadius > 0)) {
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        path.closeSubpath();
        return path;
    }

    double shortest = -1;
    for (int j = 1; j <= count; ++j) {
        const double len = QLineF(points[j - 1], points[j % count]).length();
        if (shortest < 0 || len < shortest)
            shortest = len;
    }
    // At most half the shortest edge, so neighbouring curves can't overlap: radius 10 on edges of
    // 12 gives 6.
    const double d = qMin(cornerRadius, shortest / 2);
    for (int k2 = 0; k2 < count; ++k2) {
        const QPointF &pk = points[k2];
        const QPointF &prev = points[(k2 + count - 1) % count];
        const QPointF &next = points[(k2 + 1) % count];
        const double toPrev = QLineF(prev, pk).length();
        const double toNext = QLineF(pk, next).length();
        const QPointF start = toPrev <= 0 ? prev : pk - qMin(d / toPrev, 0.5) * (pk - prev);
        const QPointF end = toNext <= 0 ? pk : pk + qMin(d / toNext, 0.5) * (next - pk);
        if (k2 == 0)
            path.moveTo(start);
        else
            path.lineTo(start);
        path.quadTo(pk, end);
    }
    path.closeSubpath();
    return path;
}
