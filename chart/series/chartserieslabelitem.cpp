/*
 * Works out where a label's box stands beside its label point, draws connector lines and resolves
 * the colours a label is painted with. Each colour is looked up in three steps: the label's own
 * setting, then the theme's label settings, then the point's main colour darkened. An invalid
 * colour counts as unset and passes the question on. The geometry and connector functions are free
 * functions without item state, and the base item's layout methods do nothing until a subclass
 * overrides them.
 */
#include "chartserieslabelitem_p.h"
#include "chartborder.h"
#include "chartgeometry_p.h"
#include "chartpainter_p.h"
#include "chartserieslabel.h"
#include "chartserieslabel_p.h"
#include "chartseriespointitem_p.h"
#include "charttheme_p.h"

#include <cmath>

QRectF labelRect(const QPointF &labelPoint, double angle, const QSizeF &textSize, int border,
                 QPointF &textTopLeft)
{
    using namespace ChartMath;
    const double w = std::floor(textSize.width() + 2.0 * border);
    const double h = std::floor(textSize.height() + 2.0 * border);
    // Brings the angle into one turn from 0. fmod() keeps the sign, so -90 degrees needs a full
    // turn added to become 270; an infinite or NaN angle ends as 0.
    double a = std::fabs(angle) < AngleTolerance ? 0.0 : std::fmod(angle, TwoPi);
    if (!std::isfinite(a))
        a = 0.0;
    if (a < 0.0)
        a += TwoPi;
    // Within 10 degrees of an axis the box is centred across that direction; otherwise one corner
    // sits on the label point. Screen y grows downwards, so a 40x20 box at (100, 100) starts at
    // (80, 80) for 90 degrees and at (100, 80) for 45.
    const double tol = 10.0 * Pi / 180.0;
    QPointF offset;
    if (a <= tol || a >= TwoPi - tol)
        offset = QPointF(0, -h / 2);
    else if (std::fabs(a - HalfPi) <= tol)
        offset = QPointF(-w / 2, -h);
    else if (std::fabs(a - Pi) <= tol)
        offset = QPointF(-w, -h / 2);
    else if (std::fabs(a - 3 * HalfPi) <= tol)
        offset = QPointF(-w / 2, 0);
    else if (a < HalfPi)
        offset = QPointF(0, -h);
    else if (a < Pi)
        offset = QPointF(-w, -h);
    else if (a < 3 * HalfPi)
        offset = QPointF(-w, 0);
    else
        offset = QPointF(0, 0);
    const QRectF rect(labelPoint + offset, QSizeF(w, h));
    textTopLeft = rect.topLeft() + QPointF(border, border);
    return rect;
}

void drawConnector(QPainter *painter, const QPointF &from, const QPointF &to, const QColor &color)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    cp->drawLine(painter, from, to, color, 1.0);
    cp->endAntialiasing(painter);
}

ChartSeriesLabelItem::ChartSeriesLabelItem(ChartSeriesLabel *label,
                                           ChartSeriesPointItem *pointItem, GraphicsItem *parent)
    : GraphicsItem(parent), m_label(label), m_pointItem(pointItem)
{
}

void ChartSeriesLabelItem::updateLayout() { }

ChartLabelLayout *ChartSeriesLabelItem::layoutRecord()
{
    return nullptr;
}

QColor ChartSeriesLabelItem::textColor() const
{
    if (m_label->textColor().isValid())
        return m_label->textColor();
    ChartTheme *theme = chartTheme(m_label);
    if (theme && theme->seriesTheme()->labelTheme()->textColor.isValid())
        return theme->seriesTheme()->labelTheme()->textColor;
    // darker(200) halves the brightness, so the text stays distinct from the point's own colour.
    return m_pointItem ? m_pointItem->mainColor().darker(200) : QColor();
}

QColor ChartSeriesLabelItem::borderColor() const
{
    if (m_label->borderColor().isValid())
        return m_label->borderColor();
    ChartTheme *theme = chartTheme(m_label);
    if (theme && theme->seriesTheme()->labelTheme()->borderColor.isValid())
        return theme->seriesTheme()->labelTheme()->borderColor;
    return m_pointItem ? m_pointItem->mainColor().darker(200) : QColor();
}

QColor ChartSeriesLabelItem::lineColor() const
{
    if (m_label->lineColor().isValid())
        return m_label->lineColor();
    ChartTheme *theme = chartTheme(m_label);
    if (theme && theme->seriesTheme()->labelTheme()->connectorColor.isValid())
        return theme->seriesTheme()->labelTheme()->connectorColor;
    return m_pointItem ? m_pointItem->mainColor().darker(200) : QColor();
}
