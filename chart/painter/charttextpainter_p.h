// Measuring and drawing of chart texts, horizontal or rotated beside a point.
//
// Not part of the public API; may change without notice.
#ifndef CHARTTEXTPAINTER_P_H
#define CHARTTEXTPAINTER_P_H

#include "orvanechart_global.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QPainter;

class ORVANE_CHART_AUTOTEST_EXPORT ChartTextPainterBase
{
public:
    ChartTextPainterBase(const QString &text, const QFont &font, bool antialiasing);
    virtual ~ChartTextPainterBase();

    virtual QRectF boundingRect() const = 0;
    QSizeF size() const { return m_size; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Computed once; later calls return the same rectangle.
    QRect roundedBoundingRect() const;

protected:
    QString m_text;
    QFont m_font;
    bool m_antialiasing;
    QSizeF m_size;
    int m_height;
    int m_width;
    mutable QRect m_roundedRect;
    mutable QRectF m_boundingRect;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartTextPainter : public ChartTextPainterBase
{
public:
    ChartTextPainter(const QString &text, const QFont &font, bool antialiasing);
    QRectF boundingRect() const override;
    void setPosition(const QPointF &position) { m_position = position; }
    void setPositionX(double x) { m_position.setX(x); }
    QPointF position() const { return m_position; }
    void draw(QPainter *painter, const QColor &color) const;

private:
    QPointF m_position;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartRotatedTextPainterNearLine : public ChartTextPainterBase
{
public:
    // placement: 0 left of the point, 1 right, 2 above, 3 below.
    ChartRotatedTextPainterNearLine(const QString &text, const QFont &font, bool antialiasing,
                                    const QPoint &point, int placement, float angle);
    QRectF boundingRect() const override;
    // The area the text is drawn in, edges exclusive (boundingRect ends on
    // the last pixel's edge), turned with the text.
    QRectF drawnRect() const;
    virtual QPoint textOrigin() const;
    virtual int anchor() const;
    void draw(QPainter *painter, const QColor &color) const;

private:
    QPoint anchorPoint(const QRect &r) const;
    QRectF turned(const QRectF &r, const QPoint &anchor) const;

    QPoint m_point;
    int m_placement;
    float m_angle;
};

#endif // CHARTTEXTPAINTER_P_H
