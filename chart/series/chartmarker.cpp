#include "chartmarker.h"
#include "chartfilldrawhelper_p.h"
#include "chartpainter_p.h"
#include "chartseries.h"

#include <QtGui/QPainter>

#include <cmath>

ChartMarker::ChartMarker(ChartSeries *series)
    : QObject(series), m_series(series), m_fill(new ChartFillDrawHelper(this))
{
    m_fill->setFillStyle(Qt::LinearGradientPattern);
    m_fill->setGradientDirection(ChartFillDrawHelper::BottomRightToTopLeft);
}

ChartMarker::~ChartMarker() = default;

void ChartMarker::requestUpdate()
{
    if (m_series)
        m_series->internalUpdate(ChartObject::UpdateView);
}

void ChartMarker::setType(Type type)
{
    m_type = type;
    requestUpdate();
}

void ChartMarker::setSize(int size)
{
    m_size = size;
    requestUpdate();
}

void ChartMarker::setBorderVisible(bool visible)
{
    m_borderVisible = visible;
    requestUpdate();
}

void ChartMarker::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    requestUpdate();
}

void ChartMarker::paint(QPainter *p, const QPointF &center, const QColor &color,
                        const QColor &color2, const QColor &borderColor) const
{
    paint(p, center, m_size, color, color2, borderColor);
}

void ChartMarker::paint(QPainter *p, const QPointF &center, int s, const QColor &color,
                        const QColor &color2, const QColor &borderColor) const
{
    ChartPainter *cp = ChartPainter::painter();
    const bool border = m_borderVisible && !cp->isShadow();
    const double x = center.x();
    const double y = center.y();
    if (m_type == Circle) {
        m_fill->fillEllipse(p, center, s * 0.5, color, color2);
        if (border) {
            cp->beginAntialiasing(p);
            const QBrush brush = p->brush();
            p->setBrush(Qt::NoBrush);
            cp->drawEllipse(p, center, s * 0.5, borderColor, 1);
            p->setBrush(brush);
            cp->endAntialiasing(p);
        }
        return;
    }
    QPolygonF polygon;
    bool antialiasedBorder = true;
    const double R = double(float(s) / std::sqrt(2.0f) - 1.0f);
    const double pi = std::acos(-1.0);
    switch (m_type) {
    case Square: {
        const int h = int(s * 0.5);
        polygon << QPointF(x - h, y - h) << QPointF(x + h, y - h) << QPointF(x + h, y + h)
                << QPointF(x - h, y + h);
        antialiasedBorder = false;
        break;
    }
    case Diamond:
        polygon << QPointF(x - R, y) << QPointF(x, y - R) << QPointF(x + R, y) << QPointF(x, y + R);
        antialiasedBorder = false;
        break;
    case Triangle:
    case Pentagon:
    case Hexagon: {
        const int n = m_type == Triangle ? 3 : m_type == Pentagon ? 5 : 6;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * k * pi / n + pi / 2;
            polygon << QPointF(x + R * std::cos(a), y - R * std::sin(a));
        }
        break;
    }
    case Star:
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * pi / 5 + pi / 2;
            polygon << QPointF(x + R * std::cos(a), y - R * std::sin(a));
            polygon << QPointF(x + R / 2 * std::cos(a + pi / 5), y - R / 2 * std::sin(a + pi / 5));
        }
        break;
    default:
        return;
    }
    m_fill->fillPolygon(p, polygon, color, color2);
    if (!border)
        return;
    QList<QPointF> outline = polygon;
    outline.append(polygon.first());
    if (antialiasedBorder)
        cp->beginAntialiasing(p);
    cp->drawPolyline(p, outline, borderColor, 1);
    if (antialiasedBorder)
        cp->endAntialiasing(p);
}
