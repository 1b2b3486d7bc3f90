/*
 * Implements the appearance shared by shapes and the rounded variant with corner radii and
 * borders. The setters go through assignProperty or a notifyChanging/notifyChanged pair, whereas
 * assign writes the fields named by a mask directly, past the setters. Both paths refresh the
 * theme registration when fill or stroke is involved, because these can link to theme colors.
 * Effects are owned by the shape and therefore cloned on the way in.
 */
#include "styleshapeobject.h"

#include "styleobjecttree.h"
#include "styleshapeeffect.h"

namespace dc {

StyleShapeObject::StyleShapeObject(StyleObjectTree *tree, int type)
    : StyleShape(tree, type)
{
}

StyleShapeObject::~StyleShapeObject()
{
    qDeleteAll(m_effects);
}

void StyleShapeObject::updateThemeRegistration()
{
    if (tree())
        tree()->theme()->updateRegistration(this);
}

void StyleShapeObject::setComposition(int composition)
{
    assignProperty(m_composition, composition, ChangedProperty::Composition);
}

void StyleShapeObject::setOpacity(double opacity)
{
    assignProperty(m_opacity, opacity, ChangedProperty::Opacity);
}

void StyleShapeObject::setFill(const StyleFill &fill)
{
    if (!assignProperty(m_fill, fill, ChangedProperty::Fill))
        return;
    // Comes after the store, so colorLinks() already reports the new links.
    updateThemeRegistration();
}

void StyleShapeObject::setStroke(const StyleStroke &stroke)
{
    if (!assignProperty(m_stroke, stroke, ChangedProperty::Stroke))
        return;
    updateThemeRegistration();
}

void StyleShapeObject::setEffects(const StyleShapeEffects &effects)
{
    if (effectsEqual(m_effects, effects))
        return;
    notifyChanging(ChangedProperty::Effects);
    // Cloned before the old effects are deleted: the caller's list may hold pointers taken from
    // effects(), which would dangle otherwise.
    const StyleShapeEffects copies = cloneEffects(effects);
    qDeleteAll(m_effects);
    m_effects = copies;
    notifyChanged(ChangedProperty::Effects);
}

bool StyleShapeObject::hasColorLinks() const
{
    return !m_stroke.links().isEmpty() || !m_fill.links().isEmpty();
}

QList<QUuid> StyleShapeObject::colorLinks() const
{
    // Stroke links come first, and a UUID used by both is listed twice.
    return m_stroke.links() + m_fill.links();
}

void StyleShapeObject::updateColorLink(const QUuid &uid)
{
    if (m_fill.hasLink(uid)) {
        // Works on a copy so that setFill still finds a difference to m_fill; detaching in place
        // would leave nothing to announce.
        StyleFill copy = m_fill;
        copy.detachLink(tree(), uid);
        setFill(copy);
    } else if (m_stroke.hasLink(uid)) {
        StyleStroke copy = m_stroke;
        copy.detachLink(tree(), uid);
        setStroke(copy);
    }
}

void StyleShapeObject::assign(const StyleObject *other, quint64 flags)
{
    StyleShape::assign(other, flags);
    // An object of another class contributes only what StyleShape::assign takes from it.
    const auto *o = dynamic_cast<const StyleShapeObject *>(other);
    if (!o)
        return;
    if (flags & ChangedProperty::Composition)
        m_composition = o->m_composition;
    if (flags & ChangedProperty::Opacity)
        m_opacity = o->m_opacity;
    if (flags & ChangedProperty::Fill)
        m_fill = o->m_fill;
    if (flags & ChangedProperty::Stroke)
        m_stroke = o->m_stroke;
    if (flags & ChangedProperty::Effects) {
        // Cloning first also makes self-assignment work, since o->m_effects may be the very list
        // whose effects are deleted next.
        const StyleShapeEffects copies = cloneEffects(o->m_effects);
        qDeleteAll(m_effects);
        m_effects = copies;
    }
    // The fields were written past the setters, so the registration has to be refreshed here.
    if (flags & (ChangedProperty::Fill | ChangedProperty::Stroke))
        updateThemeRegistration();
}

bool StyleShapeObject::isEqual(const StyleObject *other) const
{
    if (!StyleShape::isEqual(other))
        return false;
    const auto *o = dynamic_cast<const StyleShapeObject *>(other);
    return o && m_composition == o->m_composition && m_opacity == o->m_opacity && m_fill == o->m_fill
        && m_stroke == o->m_stroke && effectsEqual(m_effects, o->m_effects);
}

StyleShapeRoundedObject::StyleShapeRoundedObject(StyleObjectTree *tree, int type)
    : StyleShapeObject(tree, type)
{
}

void StyleShapeRoundedObject::setRadius(const StyleCornerRadii &radius)
{
    assignProperty(m_radius, radius, ChangedProperty::RadiusCorners);
}

void StyleShapeRoundedObject::setBorder(const QMarginsF &border)
{
    if (fuzzyEqual(m_border, border))
        return;
    notifyChanging(ChangedProperty::BorderStrokeWeights);
    m_border = border;
    notifyChanged(ChangedProperty::BorderStrokeWeights);
}

void StyleShapeRoundedObject::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeObject::assign(other, flags);
    const auto *o = dynamic_cast<const StyleShapeRoundedObject *>(other);
    if (!o)
        return;
    if (flags & ChangedProperty::RadiusCorners)
        m_radius = o->m_radius;
    if (flags & ChangedProperty::BorderStrokeWeights)
        m_border = o->m_border;
}

bool StyleShapeRoundedObject::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const auto *o = dynamic_cast<const StyleShapeRoundedObject *>(other);
    // Same tolerance as in setBorder: a border that the setter would ignore as unchanged also
    // compares equal here.
    return o && m_radius == o->m_radius && fuzzyEqual(m_border, o->m_border);
}

} // namespace dc
