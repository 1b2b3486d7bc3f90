/*
 * Copies, compares and measures the effects of a shape, which are held as raw pointers, so that
 * lists of them are handled by value and not by address.
 */
#include "styleshapeeffect.h"

namespace dc {

StyleShapeEffect::~StyleShapeEffect() = default;

StyleShapeShadow::StyleShapeShadow()
    : m_fill(QColor(0, 0, 0, 40))
{
}

StyleShapeEffect *StyleShapeShadow::clone() const
{
    auto *copy = new StyleShapeShadow;
    copy->m_blurRadius = m_blurRadius;
    copy->m_offsetX = m_offsetX;
    copy->m_offsetY = m_offsetY;
    copy->m_fill = m_fill;
    return copy;
}

// Each side is worked out on its own and clamped at 0, so a large offset does not shrink r on the
// far side. With the default radius 16 and offsets 0 and 4, a 100 x 100 rectangle at the origin
// becomes 132 x 132 at (-16, -12).
QRectF StyleShapeShadow::shadowRect(const QRectF &r) const
{
    const double radius = qMax(0.0, m_blurRadius);
    return r.adjusted(-qMax(0.0, radius - m_offsetX), -qMax(0.0, radius - m_offsetY),
                      qMax(0.0, radius + m_offsetX), qMax(0.0, radius + m_offsetY));
}

bool effectsEqual(const QList<StyleShapeEffect *> &a, const QList<StyleShapeEffect *> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const StyleShapeEffect *x = a.at(i);
        const StyleShapeEffect *y = b.at(i);
        // A null entry makes the lists unequal, even a list compared with itself.
        if (!x || !y || x->kind() != 0 || y->kind() != 0)
            return false;
        const auto *sx = dynamic_cast<const StyleShapeShadow *>(x);
        const auto *sy = dynamic_cast<const StyleShapeShadow *>(y);
        if (!sx || !sy)
            return false;
        if (sx->blurRadius() != sy->blurRadius() || !fuzzyEqual(sx->offsetX(), sy->offsetX())
            || !fuzzyEqual(sx->offsetY(), sy->offsetY()) || sx->fill() != sy->fill())
            return false;
    }
    return true;
}

// The caller owns the copies. Null entries are dropped, so the result can be shorter than the
// source.
QList<StyleShapeEffect *> cloneEffects(const QList<StyleShapeEffect *> &effects)
{
    QList<StyleShapeEffect *> copies;
    copies.reserve(effects.size());
    for (const StyleShapeEffect *effect : effects) {
        if (effect)
            copies.append(effect->clone());
    }
    return copies;
}

} // namespace dc
