/*
 * Implements the design objects that hold children: a base container plus group, compound,
 * artboard, grid, mask and link variants. Sizes flow two ways. calcRects measures upward, from the
 * children's bounds or the stored frame size to a content rectangle and a bounding one, while
 * updateGeometry pushes a given rectangle down through the layout to the children. Padding sits
 * between the two: the layout and the stored frame size work without it, and the outer rectangles
 * include it. Setters that affect layout go to the layout object while no update lock is held, and
 * write the field directly under a lock or when there is no layout.
 */
#include "styleshapecontainer.h"

#include "styleobjecttree.h"
#include "stylepaintinfo.h"

#include <cmath>

namespace dc {

namespace {

// Takes both paddings off the size but leaves the top-left corner where it is. With 10 on every
// side, 100 x 50 becomes 80 x 30. Padding larger than the rectangle gives a size of 0, not a
// negative one.
QRectF shrunkAtRightBottom(const QRectF &rect, const QMarginsF &padding)
{
    return QRectF(rect.topLeft(),
                  QSizeF(qMax(0.0, rect.width() - padding.left() - padding.right()),
                         qMax(0.0, rect.height() - padding.top() - padding.bottom())));
}

// Undoes shrunkAtRightBottom, except where that one stopped at 0: a width of 100 with 60 on both
// sides shrinks to 0 and grows back to 120.
QRectF grownAtRightBottom(const QRectF &rect, const QMarginsF &padding)
{
    return QRectF(rect.topLeft(), QSizeF(rect.width() + padding.left() + padding.right(),
                                         rect.height() + padding.top() + padding.bottom()));
}

// Cells of a grid along one side: ceil(extent / step), bounded. An empty or
// unusable step tiles the cell once instead of dividing by zero.
int cellCount(double extent, double step)
{
    if (!std::isfinite(extent) || extent <= 0)
        return 0;
    if (!std::isfinite(step) || step <= 1e-12)
        return 1;
    // A partly visible last cell counts too: an extent of 100 with a step of 30 gives 4, the
    // fourth cell showing only 10.
    const double n = std::ceil(extent / step);
    // Tested while still a double, because converting a value beyond the range of int is undefined
    // behaviour.
    if (!std::isfinite(n) || n >= MaximumGridCells)
        return MaximumGridCells;
    return qMax(0, int(n));
}

} // namespace

StyleShapeContainer::StyleShapeContainer(StyleObjectTree *tree, int type)
    : StyleShapeRoundedObject(tree, type)
{
}

StyleShapeContainer::~StyleShapeContainer()
{
    delete m_layout;
}

// Takes ownership of the layout and deletes the one held before. The test for the same pointer
// matters: without it the layout would be deleted and then kept.
void StyleShapeContainer::setOwnLayout(IStyleObjectLayout *layout)
{
    if (layout == m_layout)
        return;
    delete m_layout;
    m_layout = layout;
}

StyleObject *StyleShapeContainer::childAt(int index) const
{
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return m_children.at(index);
}

int StyleShapeContainer::indexOf(const StyleObject *child) const
{
    return int(m_children.indexOf(const_cast<StyleObject *>(child)));
}

// Children reach the list through setParent, which sets their parent once
// they are in: an object whose parent is this container is among the
// children already, and no scan of the list is needed to tell.
int StyleShapeContainer::append(StyleObject *child)
{
    if (!child || child == this || child->parent() == this)
        return -1;
    m_children.append(child);
    return int(m_children.size()) - 1;
}

// Only takes the child off the list; the object itself is not destroyed here. Returns false when
// it was not in the list.
bool StyleShapeContainer::remove(StyleObject *child)
{
    // Searched from the end: teardown removes the last child first.
    const qsizetype at = m_children.lastIndexOf(child);
    if (at < 0)
        return false;
    m_children.removeAt(at);
    return true;
}

// An index equal to the number of children is accepted and adds at the end. Returns -1 when the
// child is refused.
int StyleShapeContainer::insert(int index, StyleObject *child)
{
    if (!child || child == this || child->parent() == this || index < 0 || index > m_children.size())
        return -1;
    m_children.insert(index, child);
    return index;
}

// Both positions must already exist, so unlike insert the end position is refused. The target
// counts after the child is taken out: moving 0 to 2 in A, B, C gives B, C, A.
int StyleShapeContainer::move(int from, int to)
{
    if (from < 0 || from >= m_children.size() || to < 0 || to >= m_children.size())
        return -1;
    m_children.move(from, to);
    return to;
}

void StyleShapeContainer::setClipping(bool clipping)
{
    if (isClipping() == clipping)
        return;
    notifyChanging(ChangedProperty::FrameClipping);
    m_frameFlags = static_cast<unsigned char>(clipping ? (m_frameFlags | ClippingBit) : (m_frameFlags & ~ClippingBit));
    notifyChanged(ChangedProperty::FrameClipping);
}

bool StyleShapeContainer::isFixedSize() const
{
    return m_frameFlags & FixedSizeBit;
}

void StyleShapeContainer::setFixedSize(bool fixed)
{
    if (isFixedSize() == fixed)
        return;
    // When a layout takes the request this method returns without touching the flag or sending
    // notifications. Code that needs the flag written here must hold the update lock.
    if (updateLock() == 0) {
        if (IStyleObjectLayout *layout = layoutOf(this, true)) {
            layout->requestFixedSize(fixed);
            return;
        }
    }
    notifyChanging(ChangedProperty::Frame);
    m_frameFlags = static_cast<unsigned char>(fixed ? (m_frameFlags | FixedSizeBit) : (m_frameFlags & ~FixedSizeBit));
    notifyChanged(ChangedProperty::Frame);
    if (!fixed)
        setFrameSize(QSizeF(-1, -1));
}

// The stored size excludes padding: frameRects adds the padding to it, and layoutInFrame fills it
// from a rectangle already shrunk.
void StyleShapeContainer::setFrameSize(const QSizeF &size)
{
    if (fuzzyEqual(m_frameSize, size))
        return;
    notifyChanging(ChangedProperty::FrameRect);
    m_frameSize = size;
    notifyChanged(ChangedProperty::FrameRect);
}

void StyleShapeContainer::setPadding(const QMarginsF &padding)
{
    if (exactEqual(m_padding, padding))
        return;
    // Read before the padding changes, since the inner area has to be measured with the old
    // values. Outside a lock that area keeps its size and the frame grows around it: 100 x 50 with
    // padding 10 has an inner 80 x 30, so padding 20 makes the frame 120 x 70. Under a lock only
    // the padding changes.
    const bool unlocked = updateLock() == 0;
    QRectF inner;
    if (unlocked)
        inner = shrunkAtRightBottom(contentRect(), m_padding);
    notifyChanging(ChangedProperty::FramePaddings);
    m_padding = padding;
    notifyChanged(ChangedProperty::FramePaddings);
    if (unlocked)
        setContentRect(grownAtRightBottom(inner, padding), 0);
}

// The stored bit counts only in trees that use aspect ratio flags; elsewhere the answer is always
// true.
bool StyleShapeContainer::isAspectRatio() const
{
    if (tree() && tree()->usesAspectRatioFlags())
        return m_frameFlags & AspectRatioBit;
    return true;
}

void StyleShapeContainer::setAspectRatio(bool aspectRatio)
{
    // Compares the stored bit and not isAspectRatio(), which can be true while the bit is clear;
    // the call would then be dropped and the bit never set.
    if (bool(m_frameFlags & AspectRatioBit) == aspectRatio)
        return;
    notifyChanging(ChangedProperty::FrameAspectRatio);
    m_frameFlags = static_cast<unsigned char>(aspectRatio ? (m_frameFlags | AspectRatioBit)
                                                          : (m_frameFlags & ~AspectRatioBit));
    notifyChanged(ChangedProperty::FrameAspectRatio);
}

void StyleShapeContainer::setContentAlignment(Qt::Alignment alignment)
{
    if (m_contentAlignment == alignment)
        return;
    // Routed as in setFixedSize: the field is left alone here when a layout takes the request.
    if (updateLock() == 0) {
        if (IStyleObjectLayout *layout = layoutOf(this, true)) {
            layout->requestContentAlignment(alignment);
            return;
        }
    }
    notifyChanging(ChangedProperty::FrameContentAlignment);
    m_contentAlignment = alignment;
    notifyChanged(ChangedProperty::FrameContentAlignment);
}

// The layout's coordinates start inside the padding, so its rectangle is moved by the left and top
// padding on the way out, and setClientRect moves it back on the way in. A layout x of 0 with left
// padding 10 is reported as 10.
QRectF StyleShapeContainer::clientRect() const
{
    IStyleObjectLayout *layout = layoutOf(const_cast<StyleShapeContainer *>(this), true);
    if (!layout)
        return QRectF();
    return layout->layoutClientRect().translated(m_padding.left(), m_padding.top());
}

void StyleShapeContainer::setClientRect(const QRectF &rect, int flags)
{
    if (IStyleObjectLayout *layout = layoutOf(this, true))
        layout->requestClientRect(rect.translated(-m_padding.left(), -m_padding.top()), flags);
}

// The layout is asked about the inner size only, then the padding is put back. Without a layout
// the size comes back unchanged, unless it is smaller than the padding, which then sets the
// minimum.
QSizeF StyleShapeContainer::adjustedSize(const QSizeF &size)
{
    QRectF inner = shrunkAtRightBottom(QRectF(QPointF(0, 0), size), m_padding);
    if (IStyleObjectLayout *layout = layoutOf(this, true))
        inner.setSize(layout->sizeForSize(inner.size()));
    return grownAtRightBottom(inner, m_padding).size();
}

// Measures the given children and not the whole list, so that a mask can pass just some of them.
// The bounding pointer may be null.
QRectF StyleShapeContainer::frameRects(const QList<StyleObject *> &children, QRectF *bounding)
{
    QRectF bound;
    QRectF content = childrenBounds(children, &bound);
    if (isFixedSize()) {
        content = QRectF(QPointF(0, 0), m_frameSize);
        stroke().outsetRect(bound);
    }
    // Clipping has to come before the padding steps, while both rectangles are still in the
    // unpadded coordinates.
    if (isClipping())
        bound = bound.intersected(content);
    // The content keeps its top-left and grows, while the bounds only shift. A fixed frame of 100
    // x 50 with padding 10 gives content of 120 x 70 at the origin.
    content = grownAtRightBottom(content, m_padding);
    bound.translate(m_padding.left(), m_padding.top());
    if (bounding)
        *bounding = bound;
    return content;
}

QRectF StyleShapeContainer::calcRects(QRectF *bounding)
{
    return frameRects(m_children, bounding);
}

void StyleShapeContainer::layoutInFrame(const QRectF &inner, int flags)
{
    QRectF result = inner;
    if (IStyleObjectLayout *layout = layoutOf(this, true))
        result = layout->layoutChildren(inner, flags);
    // The layout may return a different size than it was given, and a fixed frame stores what came
    // back. The fuzzy comparison avoids change notifications for rounding differences.
    if (isFixedSize() && !fuzzyEqual(result.size(), m_frameSize)) {
        notifyChanging(ChangedProperty::FrameRect);
        m_frameSize = result.size();
        notifyChanged(ChangedProperty::FrameRect);
    }
}

void StyleShapeContainer::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    layoutInFrame(shrunkAtRightBottom(rect, m_padding), flags);
}

void StyleShapeContainer::detach()
{
    // The pointer is cleared after the delete because the destructor deletes it again, and so that
    // nothing reaches the old layout while the children are destroyed.
    delete m_layout;
    m_layout = nullptr;
    if (tree()) {
        // From the end, so that each child leaves the list without moving the others.
        while (!m_children.isEmpty()) {
            StyleObject *child = m_children.last();
            tree()->destroyObject(child);
            // A child that failed to leave the list must not stall the loop.
            if (!m_children.isEmpty() && m_children.last() == child)
                m_children.removeLast();
        }
    } else {
        // Without a tree there is nothing to destroy the children through, so they are only
        // forgotten.
        m_children.clear();
    }
    StyleShapeRoundedObject::detach();
}

// Copies just the properties named in flags, straight into the fields and without notifications
// here. Children are not copied.
void StyleShapeContainer::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeRoundedObject::assign(other, flags);
    const StyleShapeContainer *o = style_cast<StyleShapeContainer>(other);
    if (!o)
        return;
    auto copyBit = [&](unsigned char bit) {
        m_frameFlags = static_cast<unsigned char>((m_frameFlags & ~bit) | (o->m_frameFlags & bit));
    };
    if (flags & ChangedProperty::FrameClipping)
        copyBit(ClippingBit);
    if (flags & ChangedProperty::FramePaddings)
        m_padding = o->m_padding;
    if (flags & ChangedProperty::FrameRect)
        m_frameSize = o->m_frameSize;
    if (flags & ChangedProperty::Frame)
        copyBit(FixedSizeBit);
    if (flags & ChangedProperty::FrameAspectRatio)
        copyBit(AspectRatioBit);
    if (flags & ChangedProperty::FrameContentAlignment)
        m_contentAlignment = o->m_contentAlignment;
    // A changed fixed-size state can alter how the parent arranges this object. Passing false
    // avoids creating a layout merely to invalidate it.
    if (flags & ChangedProperty::Frame) {
        if (IStyleObjectLayout *layout = layoutOf(parent(), false))
            layout->invalidateStructure();
    }
}

bool StyleShapeContainer::isEqual(const StyleObject *other) const
{
    if (!StyleShapeRoundedObject::isEqual(other))
        return false;
    const StyleShapeContainer *o = style_cast<StyleShapeContainer>(other);
    return o && isClipping() == o->isClipping() && exactEqual(m_padding, o->m_padding)
        && fuzzyEqual(m_frameSize, o->m_frameSize)
        && (m_frameFlags & (FixedSizeBit | AspectRatioBit)) == (o->m_frameFlags & (FixedSizeBit | AspectRatioBit))
        && m_contentAlignment == o->m_contentAlignment;
}

StyleGroup::StyleGroup(StyleObjectTree *tree)
    : StyleShapeContainer(tree, Group)
{
}

StyleCompound::StyleCompound(StyleObjectTree *tree)
    : StyleShapeContainer(tree, Compound)
{
}

void StyleCompound::setOperation(int operation)
{
    assignProperty(m_operation, operation, 0);
}

// The operation is copied whatever flags contains. The type tag is checked first, so assigning
// from another kind of container transfers only the shared properties.
void StyleCompound::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeContainer::assign(other, flags);
    if (other && other->type() == Compound)
        m_operation = static_cast<const StyleCompound *>(other)->m_operation;
}

bool StyleCompound::isEqual(const StyleObject *other) const
{
    return StyleShapeContainer::isEqual(other)
        && m_operation == static_cast<const StyleCompound *>(other)->m_operation;
}

StyleArtboard::StyleArtboard(StyleObjectTree *tree)
    : StyleShapeContainer(tree, Artboard)
{
    // Set directly in the field, so a new artboard starts fixed without a layout request or
    // notifications.
    m_frameFlags |= FixedSizeBit;
}

// A workspace artboard never reports a fixed size, even though the constructor's bit stays set
// underneath; the bit counts again once the object is no longer a workspace.
bool StyleArtboard::isFixedSize() const
{
    return !m_workspace && StyleShapeContainer::isFixedSize();
}

void StyleArtboard::setFixedSize(bool fixed)
{
    if (m_workspace)
        return;
    StyleShapeContainer::setFixedSize(fixed);
}

void StyleArtboard::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeContainer::assign(other, flags);
    if (other && other->type() == Artboard)
        m_workspace = static_cast<const StyleArtboard *>(other)->m_workspace;
}

bool StyleArtboard::isEqual(const StyleObject *other) const
{
    return StyleShapeContainer::isEqual(other)
        && m_workspace == static_cast<const StyleArtboard *>(other)->m_workspace;
}

StyleGrid::StyleGrid(StyleObjectTree *tree)
    : StyleShapeContainer(tree, Grid)
{
}

// Refreshes the cell rectangle and the column and row counts as a side effect. The cell includes
// the frame padding, and the grid padding is the gap added to each step: a cell of 30 with a gap
// of 5 in a grid 100 wide gives ceil(100 / 35) = 3 columns. The content is the grid size, not the
// children's extent.
QRectF StyleGrid::calcRects(QRectF *bounding)
{
    m_cellRect = frameRects(children(), nullptr);
    if (childCount() > 0) {
        m_columns = cellCount(m_gridSize.width(), m_cellRect.width() + m_gridPaddingX);
        m_rows = cellCount(m_gridSize.height(), m_cellRect.height() + m_gridPaddingY);
    } else {
        m_columns = 0;
        m_rows = 0;
    }
    const QRectF content(m_cellRect.topLeft(), m_gridSize);
    if (bounding) {
        QRectF bound = content;
        stroke().outsetRect(bound);
        *bounding = bound;
    }
    return content;
}

// Skips the container's version, which would lay the children out over the whole rectangle. Here
// the cell keeps its children's size and only moves to the new corner, while the rectangle's size
// becomes the grid size, so resizing changes how many cells fit.
void StyleGrid::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    QRectF cell = childrenBounds(children(), nullptr);
    cell.moveTopLeft(rect.topLeft());
    layoutInFrame(cell, flags);
    notifyChanging(0);
    m_gridSize = rect.size();
    notifyChanged(0);
}

// The layout is not asked, since a grid can take any size. The result only stops at the padding:
// with 10 left and right, a width of 15 becomes 20 and 100 stays 100.
QSizeF StyleGrid::adjustedSize(const QSizeF &size)
{
    const QMarginsF p = padding();
    return QSizeF(qMax(0.0, size.width() - p.left() - p.right()) + p.left() + p.right(),
                  qMax(0.0, size.height() - p.top() - p.bottom()) + p.top() + p.bottom());
}

void StyleGrid::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeContainer::assign(other, flags);
    if (other && other->type() == Grid) {
        const auto *o = static_cast<const StyleGrid *>(other);
        m_gridSize = o->m_gridSize;
        m_gridPaddingX = o->m_gridPaddingX;
        m_gridPaddingY = o->m_gridPaddingY;
    }
}

bool StyleGrid::isEqual(const StyleObject *other) const
{
    if (!StyleShapeContainer::isEqual(other))
        return false;
    const auto *o = static_cast<const StyleGrid *>(other);
    return fuzzyEqual(m_gridSize, o->m_gridSize) && m_gridPaddingX == o->m_gridPaddingX
        && m_gridPaddingY == o->m_gridPaddingY;
}

StyleMask::StyleMask(StyleObjectTree *tree)
    : StyleShapeContainer(tree, Mask)
{
}

void StyleMask::setClipCount(int count)
{
    assignProperty(m_clipCount, count, 0);
}

// The first m_clipCount children are the clip shapes and the rest are masked by them: with 5
// children and a count of 2, the last 3 are returned. The bound covers a count larger than the
// list.
QList<StyleObject *> StyleMask::maskedChildren() const
{
    const int first = qBound(0, m_clipCount, childCount());
    return children().mid(first);
}

bool StyleMask::isClipChild(const StyleObject *object) const
{
    const int index = indexOf(object);
    return index >= 0 && index < m_clipCount;
}

// Only the clip shapes decide the size, so masked children may extend beyond it without enlarging
// the mask.
QRectF StyleMask::calcRects(QRectF *bounding)
{
    const int count = qBound(0, m_clipCount, childCount());
    return frameRects(children().mid(0, count), bounding);
}

void StyleMask::detach()
{
    // Reset before the children go, so none of those still in the list counts as a clip shape
    // during teardown.
    m_clipCount = 0;
    StyleShapeContainer::detach();
}

void StyleMask::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeContainer::assign(other, flags);
    if (other && other->type() == Mask)
        m_clipCount = static_cast<const StyleMask *>(other)->m_clipCount;
}

bool StyleMask::isEqual(const StyleObject *other) const
{
    return StyleShapeContainer::isEqual(other)
        && m_clipCount == static_cast<const StyleMask *>(other)->m_clipCount;
}

StyleObjectLink::StyleObjectLink(StyleObjectTree *tree)
    : StyleShapeContainer(tree, ObjectLink)
{
}

// Looks the target up by its identifier and may change this link while doing so. Returns null
// without a tree, when nothing is found, when the object is not a shape, or when the link points
// to itself.
StyleShape *StyleObjectLink::target()
{
    if (!tree())
        return nullptr;
    // Asked again on every call: a handle kept from an earlier call may be
    // the address of an object destroyed since.
    const StyleObjectHandle handle = tree()->findObject(m_targetUuid);
    if (!handle) {
        // Forgetting the handle makes a target that reappears count as new, so its name and
        // visibility are taken over again.
        m_targetHandle = nullptr;
        return nullptr;
    }
    StyleShape *shape = style_cast<StyleShape>(tree()->getObject(handle));
    if (!shape || shape == this)
        return nullptr;
    // Name and visibility are copied only when the handle changes, so later edits to the link's
    // own values survive further calls. The handle is stored before the setters run, so a nested
    // call to target() does not repeat the copying.
    if (handle != m_targetHandle) {
        m_targetHandle = handle;
        if (shape->name() != name())
            setName(shape->name());
        setVisible(shape->isVisible());
    }
    return shape;
}

QRectF StyleObjectLink::calcRects(QRectF *bounding)
{
    // A link whose target is unknown sizes as its own children.
    StyleShape *t = target();
    // A container as target is treated like an unknown one, and the link's own children are
    // measured.
    if (!t || isContainer(t))
        return frameRects(children(), bounding);
    const QRectF content = t->contentRect();
    if (bounding)
        *bounding = content;
    return content;
}

// Passes the rectangle on to the target itself, so resizing the link resizes the shared object.
// The link's own children are not laid out here.
void StyleObjectLink::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    if (StyleShape *t = target())
        t->updateGeometry(rect, flags);
}

void StyleObjectLink::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeContainer::assign(other, flags);
    if (other && other->type() == ObjectLink)
        setTargetUuid(static_cast<const StyleObjectLink *>(other)->m_targetUuid);
}

bool StyleObjectLink::isEqual(const StyleObject *other) const
{
    if (!StyleShapeContainer::isEqual(other))
        return false;
    const auto *o = static_cast<const StyleObjectLink *>(other);
    // The trees must match as well, because the identifier is looked up in the link's own tree and
    // could lead to a different object in another.
    return tree() == o->tree() && m_targetUuid == o->m_targetUuid;
}

} // namespace dc
