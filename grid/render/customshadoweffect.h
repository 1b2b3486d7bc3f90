#ifndef CUSTOMSHADOWEFFECT_H
#define CUSTOMSHADOWEFFECT_H

#include "orvanegrid_global.h"

#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsEffect>

// A soft drop shadow drawn under the source.
class ORVANE_GRID_EXPORT CustomShadowEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit CustomShadowEffect(QObject *parent = nullptr);
    ~CustomShadowEffect() override;

    QRectF boundingRectFor(const QRectF &rect) const override;

    double distance() const { return m_distance; }
    void setDistance(double distance);
    double blurRadius() const { return m_blurRadius; }
    void setBlurRadius(double radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void draw(QPainter *painter) override;

private:
    double m_distance;
    double m_blurRadius;
    QColor m_color;
};

// Renders source through effect (shadowed popups, cards, drag images).
// Takes ownership of effect: it goes with the item it is installed on.
ORVANE_GRID_EXPORT QPixmap orv_applyGraphicsEffect(const QPixmap &source, QGraphicsEffect *effect,
                                                   double opacity);

#endif // CUSTOMSHADOWEFFECT_H
