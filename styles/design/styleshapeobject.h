/*
 * Declares the layers that give a shape its look: first composition, opacity, fill, stroke and
 * effects, then corner radii and borders on top. The values live in private fields and change
 * through the setters or assign, and each layer handles its own fields after calling its base.
 */
#ifndef DC_STYLESHAPEOBJECT_H
#define DC_STYLESHAPEOBJECT_H

#include "styleshape.h"

namespace dc {

// A shape with composition, opacity, fill, stroke and effects.
class ORVANE_STYLE_EXPORT StyleShapeObject : public StyleShape
{
public:
    StyleShapeObject(StyleObjectTree *tree, int type);
    ~StyleShapeObject() override;

    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    bool hasColorLinks() const override;
    void updateColorLink(const QUuid &uid) override;
    QList<QUuid> colorLinks() const override;

    int composition() const override { return m_composition; }
    void setComposition(int composition) override;
    double opacity() const override { return m_opacity; }
    void setOpacity(double opacity) override;
    const StyleFill &fill() const override { return m_fill; }
    void setFill(const StyleFill &fill) override;
    const StyleStroke &stroke() const override { return m_stroke; }
    void setStroke(const StyleStroke &stroke) override;
    // A reference to the owned list. setEffects and assign may delete the effects in it, so
    // pointers taken from here must not be kept across those calls.
    const StyleShapeEffects &effects() const override { return m_effects; }
    void setEffects(const StyleShapeEffects &effects) override;

protected:
    // To be called after the links of fill or stroke change; it does nothing without a tree.
    void updateThemeRegistration();

private:
    int m_composition = 0;
    double m_opacity = 1.0;
    StyleFill m_fill;
    StyleStroke m_stroke;
    // Owned pointers, deleted in the destructor and replaced by clones, so two shapes do not share
    // an effect.
    StyleShapeEffects m_effects;
};

// A shape object with per-corner radii and per-side borders.
class ORVANE_STYLE_EXPORT StyleShapeRoundedObject : public StyleShapeObject, public IStyleRoundedShape
{
public:
    StyleShapeRoundedObject(StyleObjectTree *tree, int type);

    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;

    const StyleCornerRadii &radius() const override { return m_radius; }
    void setRadius(const StyleCornerRadii &radius) override;
    QMarginsF border() const override { return m_border; }
    void setBorder(const QMarginsF &border) override;

private:
    StyleCornerRadii m_radius;
    QMarginsF m_border;
};

} // namespace dc

#endif // DC_STYLESHAPEOBJECT_H
