/*
 * Holds what shapes have in common: visibility, rotation, offset, margins, constraints, size
 * limits and geometry. Setters for visibility, offset, margins, constraints and geometry first ask
 * routingLayout; given a layout they hand the change over as a request, otherwise they write it
 * themselves between notifyChanging and notifyChanged. The content rectangle is read from the
 * paint info, which is brought up to date on demand; geometry is that rectangle moved by the
 * offset, and the outer rectangle adds the margins. The free functions find or create an object's
 * layout, build transforms towards an ancestor and measure children.
 */
#include "styleshape.h"

#include "stylecomponent.h"
#include "styleobjecttree.h"
#include "stylepaintinfo.h"
#include "styleshapecontainer.h"

#include <cmath>

namespace dc {

namespace {

const QRectF &nullRect()
{
    static const QRectF rect;
    return rect;
}

double clampMinimum(double v)
{
    return v > MinimumShapeSize ? v : MinimumShapeSize; // NaN too
}

double clampMaximum(double v)
{
    return v < MaximumShapeSize ? v : MaximumShapeSize; // NaN too
}

// Steps over a component's state, so a child of a state gets the component as its frame. Null when
// the parent is no frame.
StyleObject *frameParentOf(const StyleObject *object)
{
    StyleObject *p = object ? object->parent() : nullptr;
    if (p && p->type() == ComponentState)
        p = p->parent();
    return style_cast<IStyleFrame>(p) ? p : nullptr;
}

} // namespace

StyleShape::StyleShape(StyleObjectTree *tree, int type)
    : StyleObject(tree, type)
{
}

StyleShape::~StyleShape() = default;

// Null tells the caller to write the field itself. That is the case under an update lock, without
// a tree, and for free shapes with no canonical size yet.
IStyleObjectLayout *StyleShape::routingLayout() const
{
    if (updateLock() != 0 || !tree())
        return nullptr;
    // A free shape its parent's layout has not taken in yet (one being
    // built, or just added) changes in place: the layout takes it in, once,
    // when it is next asked for, instead of laying out the whole container
    // at every setter. Docked shapes move their siblings and always ask.
    if (!hasCanonicalSize() && m_constraints.align() == StyleConstraints::AlignNone) {
        if (IStyleObjectLayout *layout = layoutOf(parent(), false))
            layout->invalidateGeometry();
        return nullptr;
    }
    return tree()->parentLayout(const_cast<StyleShape *>(this));
}

// A container's limits depend on those of its children, so a changed limit reaches up to every
// ancestor. Layouts not built yet are skipped, not created.
void StyleShape::invalidateOwnAndAncestorLayouts()
{
    if (IStyleObjectLayout *own = layoutOf(this, false))
        own->invalidate();
    for (StyleObject *p = parent(); p; p = p->parent()) {
        if (IStyleObjectLayout *layout = layoutOf(p, false))
            layout->invalidate();
    }
}

void StyleShape::setVisible(bool visible)
{
    if (isVisible() == visible)
        return;
    if (IStyleObjectLayout *layout = routingLayout()) {
        layout->requestVisible(this, visible);
        return;
    }
    if (IStyleObjectLayout *layout = layoutOf(parent(), false))
        layout->invalidateGeometry();
    notifyChanging(ChangedProperty::Visible);
    m_flags = static_cast<unsigned char>(visible ? (m_flags | VisibleBit) : (m_flags & ~VisibleBit));
    notifyChanged(ChangedProperty::Visible);
}

// Not routed through a layout: childrenBounds ignores rotation for the layout extent and applies
// it to the bounding rectangle alone.
void StyleShape::setRotation(double degrees)
{
    assignProperty(m_rotation, degrees, ChangedProperty::Rotation);
}

void StyleShape::setCenterRatioX(double ratio)
{
    assignProperty(m_centerRatioX, ratio, ChangedProperty::CenterRatioX);
}

void StyleShape::setCenterRatioY(double ratio)
{
    assignProperty(m_centerRatioY, ratio, ChangedProperty::CenterRatioY);
}

QPointF StyleShape::center() const
{
    const QSizeF size = contentRect().size();
    return QPointF(m_centerRatioX * size.width(), m_centerRatioY * size.height());
}

// Inverse of center. With a width of 200, x 50 gives the ratio 0.25 and x 300 is cut to 1; a width
// or height near 0 gives 0.5 and avoids the division.
void StyleShape::setCenter(const QPointF &point)
{
    const QSizeF size = contentRect().size();
    const double w = size.width();
    const double h = size.height();
    const double rx = std::fabs(w) <= 1e-12 ? 0.5 : qMin(w, point.x()) / w;
    const double ry = std::fabs(h) <= 1e-12 ? 0.5 : qMin(h, point.y()) / h;
    setCenterRatioX(rx);
    setCenterRatioY(ry);
}

void StyleShape::setTranslate(const QPointF &offset)
{
    if (fuzzyEqual(m_translate, offset))
        return;
    if (IStyleObjectLayout *layout = routingLayout()) {
        layout->requestTranslate(this, offset);
        return;
    }
    notifyChanging(ChangedProperty::Translate);
    m_translate = offset;
    notifyChanged(ChangedProperty::Translate);
}

void StyleShape::setMargins(const QMarginsF &margins)
{
    if (exactEqual(m_margins, margins))
        return;
    if (IStyleObjectLayout *layout = routingLayout()) {
        layout->requestMargins(this, margins);
        return;
    }
    notifyChanging(ChangedProperty::Margins);
    m_margins = margins;
    notifyChanged(ChangedProperty::Margins);
}

void StyleShape::setScaleAlgorithmX(int algorithm)
{
    if (m_scaleAlgorithmX == algorithm)
        return;
    notifyChanging(ChangedProperty::ScaleAlgorithmX);
    m_scaleAlgorithmX = algorithm;
    notifyChanged(ChangedProperty::ScaleAlgorithmX, false);
}

void StyleShape::setScaleAlgorithmY(int algorithm)
{
    if (m_scaleAlgorithmY == algorithm)
        return;
    notifyChanging(ChangedProperty::ScaleAlgorithmY);
    m_scaleAlgorithmY = algorithm;
    notifyChanged(ChangedProperty::ScaleAlgorithmY, false);
}

void StyleShape::setConstraints(const StyleConstraints &constraints)
{
    const quint64 diff = m_constraints.changes(constraints);
    if (diff == 0)
        return;
    if (IStyleObjectLayout *layout = routingLayout()) {
        layout->requestConstraints(this, constraints);
        return;
    }
    if (diff & ChangedProperty::ConstraintAlign) {
        if (IStyleObjectLayout *layout = layoutOf(parent(), false))
            layout->invalidateStructure();
    }
    notifyChanging(diff);
    m_constraints = constraints;
    notifyChanged(diff);
}

// The limit is not routed; the layouts are invalidated after it is stored, so that one recomputed
// afterwards sees the new value. Each axis is clamped on its own.
void StyleShape::setMinimumSize(const QSizeF &size)
{
    if (fuzzyEqual(m_minimumSize, size))
        return;
    notifyChanging(ChangedProperty::MinimumSize);
    m_minimumSize = QSizeF(clampMinimum(size.width()), clampMinimum(size.height()));
    notifyChanged(ChangedProperty::MinimumSize);
    invalidateOwnAndAncestorLayouts();
}

void StyleShape::setMaximumSize(const QSizeF &size)
{
    if (fuzzyEqual(m_maximumSize, size))
        return;
    notifyChanging(ChangedProperty::MaximumSize);
    m_maximumSize = QSizeF(clampMaximum(size.width()), clampMaximum(size.height()));
    notifyChanged(ChangedProperty::MaximumSize);
    invalidateOwnAndAncestorLayouts();
}

QRectF StyleShape::geometry() const
{
    return contentRect().translated(m_translate);
}

// Without a layout the size goes to the content rectangle at (0,0) and the position to the offset:
// (100,50) with 200 by 80 gives content 200 by 80 and offset (100,50). Pending forces the change
// through even if the rectangle is equal.
void StyleShape::setGeometry(const QRectF &rect, int flags)
{
    // Taken before the resize, since fitRectToSize compares against it to see which edge moved.
    const QRectF current = geometry();
    if (!(flags & Pending) && fuzzyEqual(current, rect))
        return;
    if (IStyleObjectLayout *layout = routingLayout()) {
        // Activation may move the shape, so the offset is read after it and the layout is looked
        // up again.
        layout->activate(true);
        requestLayoutGeometry(rect.translated(-m_translate), flags);
        return;
    }
    setContentRect(QRectF(0, 0, rect.width(), rect.height()), flags);
    const QRectF content = contentRect();
    // updateGeometry may settle on another size than asked, so the real size is read back and
    // placed inside rect before the offset is derived.
    const QRectF fitted = fitRectToSize(rect, current, content.size());
    setTranslate(fitted.topLeft() - content.topLeft());
}

// The getter can trigger a computation, hence the const_cast. Without paint info the result is a
// null rectangle.
QRectF StyleShape::contentRect() const
{
    StyleObjectPaintInfo *info = const_cast<StyleShape *>(this)->updatedPaintInfo(GeometryPart);
    return info ? info->contentRect : nullRect();
}

QRectF StyleShape::boundingRect() const
{
    StyleObjectPaintInfo *info = const_cast<StyleShape *>(this)->updatedPaintInfo(GeometryPart);
    return info ? info->boundingRect : nullRect();
}

QRectF StyleShape::totalRect() const
{
    StyleObjectPaintInfo *info = const_cast<StyleShape *>(this)->updatedPaintInfo(GeometryPart);
    if (!info)
        return nullRect();
    if (info->boundingRect.isEmpty())
        return info->contentRect;
    return info->boundingRect.united(info->contentRect);
}

void StyleShape::setCanonical(const StyleCanonicalGeometry &c)
{
    quint64 marks = 0;
    if (!relativeEqual(m_canonical.left, c.left) || !relativeEqual(m_canonical.right, c.right)
        || !relativeEqual(m_canonical.top, c.top) || !relativeEqual(m_canonical.bottom, c.bottom))
        marks |= ChangedProperty::CanonicalMargins;
    if (!relativeEqual(m_canonical.width, c.width) || !relativeEqual(m_canonical.height, c.height))
        marks |= ChangedProperty::CanonicalSize;
    if (!marks)
        return;
    notifyChanging(marks);
    m_canonical = c;
    notifyChanged(marks, false);
}

// -1 on both axes marks the size as not set; one axis at -1 still counts as set.
bool StyleShape::hasCanonicalSize() const
{
    return !(m_canonical.width == -1 && m_canonical.height == -1);
}

QSizeF StyleShape::canonicalSize() const
{
    if (hasCanonicalSize())
        return QSizeF(m_canonical.width, m_canonical.height);
    return outerRect().size();
}

QRectF StyleShape::outerRect() const
{
    return contentRect().translated(m_translate).marginsAdded(m_margins);
}

void StyleShape::setContentRect(const QRectF &rect, int flags)
{
    const bool equal = fuzzyEqual(contentRect(), rect);
    if (equal && !(flags & Pending))
        return;
    if (IStyleObjectLayout *layout = routingLayout()) {
        layout->activate(true);
        // Activation may take the lock or change which layout applies, so both are checked afresh
        // before the request.
        if (updateLock() != 0)
            return;
        if (IStyleObjectLayout *again = tree()->parentLayout(this))
            again->requestGeometry(this, rect, flags);
        return;
    }
    // With equal rectangles and Pending set, the mask holds Geometry and GeometryPending but not
    // GeometryChanged, so listeners can tell a forced pass from a real change.
    quint64 mask = ChangedProperty::Geometry;
    if (!equal)
        mask |= ChangedProperty::GeometryChanged;
    if (flags & Pending)
        mask |= ChangedProperty::GeometryPending;
    notifyChanging(mask);
    updateGeometry(rect, flags);
    // Must come between the update and the final notification: contentRect reads the paint info,
    // and listeners would otherwise get the old rectangle.
    invalidatePaintInfo();
    notifyChanged(mask, false);
}

bool StyleShape::requestLayoutGeometry(const QRectF &rect, int flags)
{
    if (updateLock() > 0 || !tree())
        return false;
    IStyleObjectLayout *layout = tree()->parentLayout(this);
    if (!layout)
        return false;
    layout->requestGeometry(this, rect, flags);
    return true;
}

StyleObject *StyleShape::frameParent() const
{
    return frameParentOf(this);
}

// Asks the frame's layout, creating it if needed, which rectangle this shape would get at that
// size. A frame without a layout answers with its own content rectangle; without a frame the
// result is null.
QRectF StyleShape::childRectForSize(const QSizeF &size, StyleShape *origin)
{
    StyleObject *fp = frameParent();
    if (!fp)
        return QRectF();
    if (IStyleObjectLayout *layout = layoutOf(fp, true))
        return layout->layoutChildRectForSize(this, size, origin);
    if (const StyleShape *shape = style_cast<StyleShape>(fp))
        return shape->contentRect();
    return QRectF();
}

StyleObjectPaintInfo *StyleShape::currentPaintInfo()
{
    if (type() == Component)
        return ensurePaintInfo(static_cast<StyleComponent *>(this)->activeState());
    return ensurePaintInfo(this);
}

StyleObjectPaintInfo *StyleShape::updatedPaintInfo(unsigned mask)
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return dc::updatedPaintInfo(this, mask);
}

// Only a shape with no parent and no canonical size goes on; its present outer size becomes the
// canonical one. Content of 200 by 100 with margins of 10 all round records 220 by 120, and the
// margins are then set to 0.
void StyleShape::updateGeometry(const QRectF &, int)
{
    if (hasCanonicalSize() || parent())
        return;
    const QSizeF size = outerRect().size();
    quint64 marks = 0;
    if (!relativeEqual(m_canonical.left, 0) || !relativeEqual(m_canonical.right, 0)
        || !relativeEqual(m_canonical.top, 0) || !relativeEqual(m_canonical.bottom, 0))
        marks |= ChangedProperty::CanonicalMargins;
    if (!relativeEqual(m_canonical.width, size.width()) || !relativeEqual(m_canonical.height, size.height()))
        marks |= ChangedProperty::CanonicalSize;
    if (marks) {
        notifyChanging(marks);
        m_canonical.width = size.width();
        m_canonical.height = size.height();
        m_canonical.left = m_canonical.right = m_canonical.top = m_canonical.bottom = 0;
        notifyChanged(marks, false);
    }
    setMargins(QMarginsF(0, 0, 0, 0));
}

QSizeF StyleShape::adjustedSize(const QSizeF &size)
{
    return size;
}

bool StyleShape::hasText() const
{
    return false;
}

// The larger of the shape's own limit and its layout's, axis by axis: 50 by 50 and 80 by 30 give
// 80 by 50. The call can create the layout.
QSizeF StyleShape::minimumSizeHint()
{
    QSizeF result = m_minimumSize;
    if (IStyleObjectLayout *layout = layoutOf(this, true)) {
        const QSizeF m = layout->minimumSize();
        result = QSizeF(qMax(result.width(), m.width()), qMax(result.height(), m.height()));
    }
    return result;
}

QSizeF StyleShape::maximumSizeHint()
{
    QSizeF result = m_maximumSize;
    if (IStyleObjectLayout *layout = layoutOf(this, true)) {
        const QSizeF m = layout->maximumSize();
        result = QSizeF(qMin(result.width(), m.width()), qMin(result.height(), m.height()));
    }
    return result;
}

// Copies the properties selected in flags straight into the fields, past the setters, so nothing
// is routed to a layout as a request.
void StyleShape::assign(const StyleObject *other, quint64 flags)
{
    StyleObject::assign(other, flags);
    const StyleShape *o = style_cast<StyleShape>(other);
    if (!o)
        return;
    m_constraints.assign(o->m_constraints, flags);
    if (flags & ChangedProperty::Visible)
        m_flags = static_cast<unsigned char>((m_flags & ~VisibleBit) | (o->m_flags & VisibleBit));
    if (flags & ChangedProperty::Rotation)
        m_rotation = o->m_rotation;
    if (flags & ChangedProperty::Translate)
        m_translate = o->m_translate;
    if (flags & ChangedProperty::CanonicalMargins) {
        m_canonical.left = o->m_canonical.left;
        m_canonical.right = o->m_canonical.right;
        m_canonical.top = o->m_canonical.top;
        m_canonical.bottom = o->m_canonical.bottom;
    }
    if (flags & ChangedProperty::CanonicalSize) {
        m_canonical.width = o->m_canonical.width;
        m_canonical.height = o->m_canonical.height;
    }
    if (flags & ChangedProperty::ScaleAlgorithmX)
        m_scaleAlgorithmX = o->m_scaleAlgorithmX;
    if (flags & ChangedProperty::ScaleAlgorithmY)
        m_scaleAlgorithmY = o->m_scaleAlgorithmY;
    if (flags & ChangedProperty::MinimumSize)
        m_minimumSize = o->m_minimumSize;
    if (flags & ChangedProperty::MaximumSize)
        m_maximumSize = o->m_maximumSize;
    if (flags & ChangedProperty::Margins)
        m_margins = o->m_margins;
    // Because the setters were bypassed, the parent's layout is told here. Structure takes
    // precedence if the alignment is among the copied properties.
    if (flags & (ChangedProperty::ConstraintAlign | ChangedProperty::Visible)) {
        if (IStyleObjectLayout *layout = layoutOf(parent(), false)) {
            if (flags & ChangedProperty::ConstraintAlign)
                layout->invalidateStructure();
            else
                layout->invalidateGeometry();
        }
    }
}

// Offset, canonical geometry and size limits are compared with tolerance, rotation and margins
// exactly.
bool StyleShape::isEqual(const StyleObject *other) const
{
    if (!StyleObject::isEqual(other))
        return false;
    const StyleShape *o = style_cast<StyleShape>(other);
    if (!o)
        return false;
    return m_constraints == o->m_constraints && isVisible() == o->isVisible()
        && fuzzyEqual(m_translate, o->m_translate)
        && relativeEqual(m_canonical.left, o->m_canonical.left)
        && relativeEqual(m_canonical.right, o->m_canonical.right)
        && relativeEqual(m_canonical.top, o->m_canonical.top)
        && relativeEqual(m_canonical.bottom, o->m_canonical.bottom)
        && relativeEqual(m_canonical.width, o->m_canonical.width)
        && relativeEqual(m_canonical.height, o->m_canonical.height)
        && m_scaleAlgorithmX == o->m_scaleAlgorithmX && m_scaleAlgorithmY == o->m_scaleAlgorithmY
        && fuzzyEqual(m_minimumSize, o->m_minimumSize) && fuzzyEqual(m_maximumSize, o->m_maximumSize)
        && m_rotation == o->m_rotation && exactEqual(m_margins, o->m_margins);
}

// Starts at the object itself, unlike frameParentOf, which starts at its parent.
StyleObject *frameOwner(StyleObject *object)
{
    StyleObject *owner = object;
    if (owner && owner->type() == ComponentState)
        owner = owner->parent();
    return style_cast<IStyleFrame>(owner) ? owner : nullptr;
}

// Finds the layout that belongs to an object; for a component that is its active state's. Null is
// possible even with create set, for objects that are no container, for a workspace artboard and
// when the tree has no engine, so callers must check.
IStyleObjectLayout *layoutOf(StyleObject *object, bool create)
{
    if (!object)
        return nullptr;
    const int t = object->type();
    auto make = [&](auto *owner) -> IStyleObjectLayout * {
        if (owner->ownLayout() || !create)
            return owner->ownLayout();
        StyleObjectTree *tree = owner->tree();
        IStyleLayoutEngine *engine = tree ? tree->layoutEngine() : nullptr;
        if (!engine)
            return nullptr;
        owner->setOwnLayout(engine->createLayout(owner));
        return owner->ownLayout();
    };
    if (t == Component) {
        return layoutOf(static_cast<StyleComponent *>(object)->activeState(), create);
    }
    if (t == ComponentState)
        return make(static_cast<StyleComponentState *>(object));
    if (StyleShapeContainer *container = style_cast<StyleShapeContainer>(object)) {
        if (t == Artboard && static_cast<StyleArtboard *>(container)->isWorkspace())
            return nullptr;
        return make(container);
    }
    return nullptr;
}

// QTransform calls apply to a point in reverse order: it is rotated about the centre first and
// then moved. With centre (50,50), 90 degrees and offset (10,0), the point (50,0) goes to (100,50)
// and ends at (110,50).
QTransform localTransform(const StyleObject *object, bool withRotation)
{
    const StyleShape *shape = style_cast<StyleShape>(object);
    QTransform t;
    if (!shape)
        return t;
    t.translate(shape->translate().x(), shape->translate().y());
    if (withRotation && shape->rotation() != 0) {
        const QPointF c = shape->center();
        t.translate(c.x(), c.y());
        t.rotate(shape->rotation(), Qt::ZAxis);
        t.translate(-c.x(), -c.y());
    }
    return t;
}

namespace {

QTransform sceneTransform(const StyleObject *shape, const StyleObject *ancestor, int depth)
{
    // The depth limit ends the walk in a cyclic or overly deep tree.
    if (shape == ancestor || !shape || depth > MaximumTreeDepth)
        return QTransform();
    QTransform local = localTransform(shape, true);
    StyleObject *p = frameParentOf(shape);
    if (!p)
        return local;
    const IStyleFrame *frame = style_cast<IStyleFrame>(p);
    const QMarginsF padding = frame->padding();
    local.translate(padding.left(), padding.top());
    // Qt applies the left factor first, so a point passes through the shape's own transform before
    // its parent's.
    return local * sceneTransform(p, ancestor, depth + 1);
}

} // namespace

// Maps the shape's coordinates to those of ancestor. Component states are stepped over on the way
// up, so an ancestor that is a state is not met there and the walk goes on to the top.
QTransform sceneTransform(const StyleObject *shape, const StyleObject *ancestor)
{
    return sceneTransform(shape, ancestor, 0);
}

// Returns the layout extent of the children, with margins and without rotation; bounding receives
// the extent of the visible ones, rotation included. Without any shape in the list both are null
// rectangles.
QRectF childrenBounds(const QList<StyleObject *> &children, QRectF *bounding)
{
    bool hasX = false, hasY = false;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    auto addX = [&](double a, double b) {
        // The first value replaces the initial 0; otherwise a child from 50 to 80 would yield 0 to
        // 80.
        if (!hasX) { x1 = a; x2 = b; hasX = true; }
        else { x1 = qMin(x1, a); x2 = qMax(x2, b); }
    };
    auto addY = [&](double a, double b) {
        if (!hasY) { y1 = a; y2 = b; hasY = true; }
        else { y1 = qMin(y1, a); y2 = qMax(y2, b); }
    };
    QRectF bound;
    bool hasBound = false;
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        const StyleShape *child = style_cast<StyleShape>(children.at(i));
        if (!child)
            continue;
        const QRectF o = localTransform(child, false).mapRect(child->contentRect())
                             .marginsAdded(child->margins());
        // A hidden docked child gives up its length along the docking direction but keeps the
        // other one: hidden at the left with 100 by 400, it still counts 400 in height. Hidden
        // free children count fully.
        const int align = child->constraints().align();
        if (align == StyleConstraints::AlignNone || child->isVisible()) {
            addX(o.left(), o.right());
            addY(o.top(), o.bottom());
        } else if (align == StyleConstraints::AlignLeft || align == StyleConstraints::AlignRight) {
            addY(o.top(), o.bottom());
        } else {
            addX(o.left(), o.right());
        }
        if (child->isVisible()) {
            const QRectF b = localTransform(child, true).mapRect(child->boundingRect());
            bound = hasBound ? bound.united(b) : b;
            hasBound = true;
        }
    }
    if (bounding)
        *bounding = hasBound ? bound : QRectF();
    if (!hasX && !hasY)
        return QRectF();
    // An axis nothing contributed to collapses to 0.
    return QRectF(QPointF(hasX ? x1 : 0, hasY ? y1 : 0), QPointF(hasX ? x2 : 0, hasY ? y2 : 0));
}

// Puts a rectangle of size s inside r, keeping the edge that did not move. From 0..100 dragged to
// -50..100 with an accepted width of 120, dl is 50 and dr 0, so fl is 1, left becomes -50 + 30 =
// -20 and the right edge stays at 100. If neither edge moved, the slack is split evenly.
QRectF fitRectToSize(const QRectF &r, const QRectF &current, const QSizeF &s)
{
    if (relativeEqual(s.width(), r.width()) && relativeEqual(s.height(), r.height()))
        return r;
    double left = r.left();
    double top = r.top();
    if (!relativeEqual(s.width(), r.width())) {
        const double dl = std::fabs(r.left() - current.left());
        const double dr = std::fabs(r.right() - current.right());
        const double fl = dl + dr <= 1e-12 ? 0.5 : dl / (dl + dr);
        left += fl * (r.width() - s.width());
    }
    if (!relativeEqual(s.height(), r.height())) {
        const double dt = std::fabs(r.top() - current.top());
        const double db = std::fabs(r.bottom() - current.bottom());
        const double ft = dt + db <= 1e-12 ? 0.5 : dt / (dt + db);
        top += ft * (r.height() - s.height());
    }
    return QRectF(left, top, s.width(), s.height());
}

} // namespace dc
