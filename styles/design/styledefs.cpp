/*
 * Compares doubles and Qt geometry values within a tolerance, and defines the destructors of the
 * style interfaces. Each overload for a point, size, rectangle or margins reduces to comparisons
 * of single doubles and stops at the first one that differs.
 */
#include "styledefs.h"

#include <cmath>

namespace dc {

bool fuzzyEqual(double a, double b)
{
    // With a zero the relative rule would have a bound of 0: 1e-13 against 0 gives 0.1 <= 0, which
    // fails, while 1e-13 <= 1e-12 holds.
    if (a == 0.0 || b == 0.0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

bool relativeEqual(double a, double b)
{
    // A zero therefore matches only another zero.
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

bool fuzzyEqual(const QSizeF &a, const QSizeF &b)
{
    return fuzzyEqual(a.width(), b.width()) && fuzzyEqual(a.height(), b.height());
}

bool fuzzyEqual(const QRectF &a, const QRectF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y())
        && fuzzyEqual(a.width(), b.width()) && fuzzyEqual(a.height(), b.height());
}

bool fuzzyEqual(const QMarginsF &a, const QMarginsF &b)
{
    return fuzzyEqual(a.left(), b.left()) && fuzzyEqual(a.top(), b.top())
        && fuzzyEqual(a.right(), b.right()) && fuzzyEqual(a.bottom(), b.bottom());
}

bool exactEqual(const QMarginsF &a, const QMarginsF &b)
{
    return a.left() == b.left() && a.top() == b.top()
        && a.right() == b.right() && a.bottom() == b.bottom();
}

} // namespace dc

#include "styleinterfaces.h"

namespace dc {

// Defined outside the class bodies, so the vtables of these exported interfaces can have one home.
IStyleShape::~IStyleShape() = default;
IStyleShapeAppearance::~IStyleShapeAppearance() = default;
IStyleRoundedShape::~IStyleRoundedShape() = default;
IStyleObjectContainer::~IStyleObjectContainer() = default;
IStyleFrame::~IStyleFrame() = default;
IStyleClient::~IStyleClient() = default;
IStyleObjectLayout::~IStyleObjectLayout() = default;
IStyleLayoutEngine::~IStyleLayoutEngine() = default;
IStyleAnimationEngine::~IStyleAnimationEngine() = default;
IStyleCloneObserver::~IStyleCloneObserver() = default;

} // namespace dc
