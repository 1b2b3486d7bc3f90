/*
 * Turns a fill style, a direction index and two colours into calls on the painter that
 * ChartPainter::painter() returns, or into a QBrush. Style and direction come from the setters or
 * from load, which also collects colour stops from a DOM element. The gradient paths go through
 * orderColors, which maps the direction to a gradient kind and decides which colour lies at stop
 * 0. Opposite directions share one kind and differ only in the colour order.
 */
#include "chartfilldrawhelper_p.h"
#include "chartpainter_p.h"

#include <QtCore/QStringList>
#include <QtGui/QPainter>
#include <QtXml/QDomElement>

namespace {

// load stores the index found in this list as the direction, so the order has to match the
// Direction enum.
const QStringList directionNames = {
    QStringLiteral("TopToBottom"),         QStringLiteral("BottomToTop"),
    QStringLiteral("LeftToRight"),         QStringLiteral("RightToLeft"),
    QStringLiteral("TopLeftToBottomRight"), QStringLiteral("BottomRightToTopLeft"),
    QStringLiteral("TopRightToBottomLeft"), QStringLiteral("BottomLeftToTopRight"),
    QStringLiteral("ToCenterHorizontal"),  QStringLiteral("FromCenterHorizontal"),
    QStringLiteral("ToCenterVertical"),    QStringLiteral("FromCenterVertical"),
};

} // namespace

const QStringList &chartGradientDirectionNames()
{
    return directionNames;
}

int chartGradientKind(int direction, bool *firstAtStart)
{
    // Both tables are indexed by direction. BottomToTop (1) gives kind 1 and false: the same
    // top-to-bottom axis as TopToBottom, but with the second colour at stop 0.
    static const int kinds[12] = { 1, 1, 0, 0, 2, 2, 3, 3, 4, 4, 5, 5 };
    static const bool first[12] = { true,  false, true, false, true, false,
                                    false, true,  true, false, true, false };
    // setGradientDirection accepts any int, so an index outside 0..11 falls back to LeftToRight
    // here and the table lookups stay in bounds.
    const int d = (direction >= 0 && direction < 12) ? direction : int(ChartFillDrawHelper::LeftToRight);
    if (firstAtStart)
        *firstAtStart = first[d];
    return kinds[d];
}

ChartFillDrawHelper::ChartFillDrawHelper(QObject *parent) : QObject(parent) { }

void ChartFillDrawHelper::reset()
{
    m_colors.clear();
    m_fillStyle = Qt::NoBrush;
    m_direction = LeftToRight;
}

// A missing or unknown style or direction leaves the current value as it is. Colours are added
// behind those already held, so call reset first when the element should replace the earlier
// state.
void ChartFillDrawHelper::load(const QDomElement &element)
{
    if (element.isNull())
        return;
    const QString style = element.attribute(QStringLiteral("style"));
    if (!style.isEmpty()) {
        if (style == QLatin1String("NoBrush"))
            m_fillStyle = Qt::NoBrush;
        else if (style == QLatin1String("SolidPattern"))
            m_fillStyle = Qt::SolidPattern;
        else if (style == QLatin1String("LinearGradientPattern"))
            m_fillStyle = Qt::LinearGradientPattern;
    }
    const QString direction = element.attribute(QStringLiteral("gradientDirection"));
    if (!direction.isEmpty()) {
        const int index = int(directionNames.indexOf(direction));
        if (index >= 0)
            m_direction = index;
    }
    for (QDomElement e = element.firstChildElement(QStringLiteral("Color")); !e.isNull();
         e = e.nextSiblingElement()) {
        ChartFillStop stop;
        stop.color = QColor(e.text());
        const QString alpha = e.attribute(QStringLiteral("alpha"));
        // Alpha is clamped, so 300 becomes 255. Text that is not a number converts to 0, which
        // makes the colour fully transparent.
        if (!alpha.isEmpty())
            stop.color.setAlpha(qBound(0, alpha.toInt(), 255));
        stop.position = e.attribute(QStringLiteral("position")).toDouble();
        m_colors.append(stop);
    }
}

void ChartFillDrawHelper::orderColors(const QColor &c1, const QColor &c2, QColor *start,
                                      QColor *end, int *kind) const
{
    bool first = true;
    *kind = chartGradientKind(m_direction, &first);
    *start = first ? c1 : c2;
    *end = first ? c2 : c1;
}

// A solid fill uses c1 alone. Styles other than solid and linear gradient draw nothing.
void ChartFillDrawHelper::fillRect(QPainter *p, const QRectF &rect, const QColor &c1,
                                   const QColor &c2, int xRadius, int yRadius) const
{
    if (m_fillStyle == Qt::SolidPattern) {
        ChartPainter::painter()->fillRect(p, rect, c1, xRadius, yRadius);
    } else if (m_fillStyle == Qt::LinearGradientPattern) {
        QColor a, b;
        int kind = 0;
        orderColors(c1, c2, &a, &b, &kind);
        ChartPainter::painter()->drawGradientRect(p, rect, a, b, kind, xRadius, yRadius);
    }
}

void ChartFillDrawHelper::fillRect(QPainter *p, const QRectF &rect, int xRadius, int yRadius) const
{
    if (m_colors.isEmpty())
        return;
    const QColor c1 = m_colors.at(0).color;
    // With a single stop both ends get the same colour; further stops beyond the second are not
    // used here.
    const QColor c2 = m_colors.size() > 1 ? m_colors.at(1).color : c1;
    fillRect(p, rect, c1, c2, xRadius, yRadius);
}

void ChartFillDrawHelper::fillPolygon(QPainter *p, const QPolygonF &polygon, const QColor &c1,
                                      const QColor &c2) const
{
    if (m_fillStyle == Qt::SolidPattern) {
        // The caller's pen and brush are saved and put back afterwards. Without a pen the fill
        // gets no outline, and the odd-even rule leaves doubly covered areas of a self-crossing
        // polygon unfilled.
        const QPen pen = p->pen();
        const QBrush brush = p->brush();
        p->setPen(Qt::NoPen);
        p->setBrush(c1);
        p->drawPolygon(polygon, Qt::OddEvenFill);
        p->setPen(pen);
        p->setBrush(brush);
    } else if (m_fillStyle == Qt::LinearGradientPattern) {
        QColor a, b;
        int kind = 0;
        orderColors(c1, c2, &a, &b, &kind);
        ChartPainter::painter()->drawGradientPolygon(p, polygon, a, b, kind);
    }
}

void ChartFillDrawHelper::fillEllipse(QPainter *p, const QPointF &center, double radius,
                                      const QColor &c1, const QColor &c2) const
{
    if (m_fillStyle != Qt::LinearGradientPattern)
        return;
    QColor a, b;
    int kind = 0;
    orderColors(c1, c2, &a, &b, &kind);
    ChartPainter::painter()->drawGradientEllipse(p, center, radius, radius, a, b, kind);
}

QBrush ChartFillDrawHelper::gradientBrush(const QRectF &rect, const QColor &c1,
                                          const QColor &c2) const
{
    // A default QBrush has the style NoBrush, so painting with it fills nothing.
    if (m_fillStyle != Qt::LinearGradientPattern)
        return QBrush();
    QColor a, b;
    int kind = 0;
    orderColors(c1, c2, &a, &b, &kind);
    QLinearGradient g;
    switch (kind) {
    // The first point of each axis is where stop 0 lies. For a rectangle at (0, 0) of size 10 by
    // 20, kind 2 runs from (0, 0) to (10, 20).
    case 0:
        g = QLinearGradient(rect.topLeft(), rect.topRight());
        break;
    case 1:
        g = QLinearGradient(rect.topLeft(), rect.bottomLeft());
        break;
    case 2:
        g = QLinearGradient(rect.topLeft(), rect.bottomRight());
        break;
    case 3:
        g = QLinearGradient(rect.topRight(), rect.bottomLeft());
        break;
    default:
        break;
    }
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return QBrush(g);
}

ChartFillDrawHelper *ChartFillDrawHelper::rotated() const
{
    auto *helper = new ChartFillDrawHelper(nullptr);
    helper->m_fillStyle = m_fillStyle;
    if (m_fillStyle != Qt::LinearGradientPattern) {
        helper->m_colors = m_colors;
        helper->m_direction = m_direction;
        return helper;
    }
    // Indexed by the old direction: TopToBottom (0) becomes RightToLeft (3), a clockwise turn, and
    // ToCenterHorizontal (8) becomes ToCenterVertical (10). The diagonals 4 to 7 map to
    // themselves.
    static const int turned[12] = { 3, 2, 0, 1, 4, 5, 6, 7, 10, 11, 8, 9 };
    helper->m_direction = (m_direction >= 0 && m_direction < 12) ? turned[m_direction] : m_direction;
    return helper;
}
