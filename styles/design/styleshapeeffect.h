#ifndef DC_STYLESHAPEEFFECT_H
#define DC_STYLESHAPEEFFECT_H

#include "stylevalues.h"

namespace dc {

// An effect of a shape's appearance; the shape owns its effects.
class ORVANE_STYLE_EXPORT StyleShapeEffect
{
public:
    virtual ~StyleShapeEffect();
    virtual StyleShapeEffect *clone() const = 0;
    // The area the effect paints around r.
    virtual QRectF shadowRect(const QRectF &r) const = 0;
    // 0 for the drop shadow.
    virtual int kind() const = 0;
};

// The drop shadow.
class ORVANE_STYLE_EXPORT StyleShapeShadow : public StyleShapeEffect
{
public:
    StyleShapeShadow();

    StyleShapeEffect *clone() const override;
    QRectF shadowRect(const QRectF &r) const override;
    int kind() const override { return m_kind; }

    double blurRadius() const { return m_blurRadius; }
    void setBlurRadius(double radius) { m_blurRadius = radius; }
    double offsetX() const { return m_offsetX; }
    void setOffsetX(double dx) { m_offsetX = dx; }
    double offsetY() const { return m_offsetY; }
    void setOffsetY(double dy) { m_offsetY = dy; }
    const StyleFill &fill() const { return m_fill; }
    void setFill(const StyleFill &fill) { m_fill = fill; }

private:
    int m_kind = 0;
    double m_blurRadius = 16;
    double m_offsetX = 0;
    double m_offsetY = 4;
    StyleFill m_fill;
};

// Equal lists: same length, and per position effects of kind 0 with equal
// radius, offsets and fill (an effect of another kind never compares equal).
ORVANE_STYLE_EXPORT bool effectsEqual(const QList<StyleShapeEffect *> &a, const QList<StyleShapeEffect *> &b);
ORVANE_STYLE_EXPORT QList<StyleShapeEffect *> cloneEffects(const QList<StyleShapeEffect *> &effects);

} // namespace dc

#endif // DC_STYLESHAPEEFFECT_H
