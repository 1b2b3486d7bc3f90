// Fill style of a chart element: none, solid or a two-colour gradient.
//
// Not part of the public API; may change without notice.
#ifndef CHARTFILLDRAWHELPER_P_H
#define CHARTFILLDRAWHELPER_P_H

#include "orvanechart_global.h"

#include <QtCore/QObject>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPolygonF>

class QDomElement;
class QPainter;

struct ChartFillStop
{
    QColor color;
    double position = 0.0;
};

// Names of the twelve gradient directions, in index order.
ORVANE_CHART_AUTOTEST_EXPORT const QStringList &chartGradientDirectionNames();
// Gradient kind (0..5) of a direction and whether its first colour goes to stop 0.
ORVANE_CHART_AUTOTEST_EXPORT int chartGradientKind(int direction, bool *firstAtStart);

class ORVANE_CHART_AUTOTEST_EXPORT ChartFillDrawHelper : public QObject
{
public:
    enum Direction {
        TopToBottom = 0,
        BottomToTop,
        LeftToRight,
        RightToLeft,
        TopLeftToBottomRight,
        BottomRightToTopLeft,
        TopRightToBottomLeft,
        BottomLeftToTopRight,
        ToCenterHorizontal,
        FromCenterHorizontal,
        ToCenterVertical,
        FromCenterVertical
    };

    explicit ChartFillDrawHelper(QObject *parent);

    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }
    int gradientDirection() const { return m_direction; }
    void setGradientDirection(int direction) { m_direction = direction; }
    const QList<ChartFillStop> &colors() const { return m_colors; }

    void reset();
    void load(const QDomElement &element);

    void fillRect(QPainter *p, const QRectF &rect, const QColor &c1, const QColor &c2,
                  int xRadius = 0, int yRadius = 0) const;
    void fillRect(QPainter *p, const QRectF &rect, int xRadius = 0, int yRadius = 0) const;
    // Without this, Qt::GlobalColor arguments would silently pick the radii overload.
    void fillRect(QPainter *p, const QRectF &rect, Qt::GlobalColor c1, Qt::GlobalColor c2,
                  int xRadius = 0, int yRadius = 0) const
    {
        fillRect(p, rect, QColor(c1), QColor(c2), xRadius, yRadius);
    }
    void fillPolygon(QPainter *p, const QPolygonF &polygon, const QColor &c1,
                     const QColor &c2) const;
    void fillEllipse(QPainter *p, const QPointF &center, double radius, const QColor &c1,
                     const QColor &c2) const;
    QBrush gradientBrush(const QRectF &rect, const QColor &c1, const QColor &c2) const;

    // A new helper, owned by the caller, whose gradient direction is turned by
    // a quarter turn; for fills without a gradient it is a plain copy.
    ChartFillDrawHelper *rotated() const;

private:
    // Colour at stop 0 and at stop 1 for this helper's direction.
    void orderColors(const QColor &c1, const QColor &c2, QColor *start, QColor *end,
                     int *kind) const;

    QList<ChartFillStop> m_colors;
    int m_fillStyle = Qt::NoBrush;
    int m_direction = LeftToRight;
};

#endif // CHARTFILLDRAWHELPER_P_H
