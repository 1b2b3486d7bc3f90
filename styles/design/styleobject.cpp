/*
 * Keeps the design tree consistent while objects are attached, moved, renamed and compared.
 * setParent() is the central path: it checks the move, lets the old container release the object
 * and the new one take it, and adjusts the parent pointer after each of these steps. Changes are
 * announced to the StyleObjectTree before and after, but only while the object is attached.
 * Invalidation stops at a paint info that is already invalid, which relies on the ancestors of
 * such an object being invalid too.
 */
#include "styleobject.h"

#include "styleobjecttree.h"
#include "stylepaintinfo.h"
#include "styleshape.h"
#include "stylecomponent.h"

namespace dc {

namespace {

// Clears the paint infos from object upwards, stopping at the first one that
// is missing or already invalid.
void invalidateChain(StyleObject *object)
{
    for (; object; object = object->parent()) {
        StyleObjectPaintInfo *info = object->paintInfo();
        if (!info || info->valid == 0)
            break;
        info->valid = 0;
    }
}

} // namespace

// A new object starts with DetachedBit set, so its setters announce nothing until attach() clears
// it.
StyleObject::StyleObject(StyleObjectTree *tree, int type)
    : m_tree(tree), m_type(type)
{
}

StyleObject::~StyleObject()
{
    // An object deleted without detach (one a caller made on its own) must not
    // stay behind in the theme table's set of linked objects.
    if (m_tree && m_tree->theme())
        m_tree->theme()->unregisterObject(this);
    deletePaintInfo();
    m_tree = nullptr;
}

const QUuid &StyleObject::uuid() const
{
    // The function returns a reference, so the null id must outlive the call.
    static const QUuid null;
    return null;
}

void StyleObject::assign(const StyleObject *other, quint64 flags)
{
    // Writes the member directly, without the announcements setName() makes. The paint info is
    // cleared even when nothing was copied.
    if (other && (flags & ChangedProperty::Name))
        m_name = other->m_name;
    invalidatePaintInfo();
}

bool StyleObject::isEqual(const StyleObject *other) const
{
    if (m_tree && m_tree->usesAspectRatioFlags()) {
        const bool otherUses = other && other->m_tree && other->m_tree->usesAspectRatioFlags();
        if (!otherUses)
            return false;
    }
    return other && other->m_type == m_type && other->m_name == m_name;
}

void StyleObject::attach()
{
    // Cleared first, so the tree already sees the object as attached in objectAttached().
    m_flags &= ~DetachedBit;
    if (m_tree)
        m_tree->objectAttached(this);
}

void StyleObject::detach()
{
    if (!m_tree) {
        m_flags |= DetachedBit;
        return;
    }
    m_tree->theme()->unregisterObject(this);
    // Remembered because the bit is set before setParent() runs. That keeps setParent() from
    // announcing a parent change on top of the detach announcements.
    const bool wasAttached = !isDetached();
    if (wasAttached)
        m_tree->objectDetaching(this);
    m_flags |= DetachedBit;
    // setParent() clears m_parent, but objectDetached() still has to be told where the object was.
    StyleObject *formerParent = m_parent;
    setParent(nullptr, -1);
    if (wasAttached)
        m_tree->objectDetached(this, formerParent);
}

bool StyleObject::hasColorLinks() const
{
    return false;
}

void StyleObject::updateColorLink(const QUuid &)
{
}

QList<QUuid> StyleObject::colorLinks() const
{
    return {};
}

void StyleObject::setName(const QString &name)
{
    assignProperty(m_name, name, ChangedProperty::Name);
}

int StyleObject::depth() const
{
    int result = 0;
    for (const StyleObject *p = m_parent; p; p = p->m_parent)
        ++result;
    return result;
}

int StyleObject::subtreeHeight() const
{
    // The count is -1 for an object that is no container; the loop is then skipped and the height
    // is 0.
    const int count = dc::childCount(this);
    int height = 0;
    for (int i = 0; i < count; ++i) {
        if (const StyleObject *child = dc::childAt(this, i))
            height = qMax(height, 1 + child->subtreeHeight());
    }
    return height;
}

bool StyleObject::isAncestorOf(const StyleObject *object) const
{
    // Starts at the parent, so an object is not its own ancestor; setParent() tests that case
    // separately.
    for (const StyleObject *p = object ? object->m_parent : nullptr; p; p = p->m_parent) {
        if (p == this)
            return true;
    }
    return false;
}

bool StyleObject::setParent(StyleObject *newParent, int index)
{
    StyleObject *old = m_parent;
    const bool same = newParent == old;
    IStyleObjectContainer *oldContainer = style_cast<IStyleObjectContainer>(old);
    int current = -1;
    if (same && old) {
        current = oldContainer ? oldContainer->indexOf(this) : -1;
        if (index == current)
            return true;
    }
    // Objects never nest in themselves and never deeper than the bound, so
    // that every walk over the tree ends.
    if (newParent && !same) {
        if (newParent == this || isAncestorOf(newParent))
            return false;
        // The deepest descendant moves along: under a parent at depth 2, an object with 3 levels
        // below it reaches depth 2 + 1 + 3 = 6.
        if (newParent->depth() + 1 + subtreeHeight() > MaximumTreeDepth)
            return false;
    }

    if (!isDetached() && m_tree)
        m_tree->objectParentChanging(this, newParent, index);

    bool result = true;
    bool place = true;
    if (oldContainer) {
        if (!same) {
            if (!oldContainer->remove(this)) {
                result = false;
                place = false;
            } else {
                setParentPointer(nullptr);
            }
        } else {
            place = false;
            const int count = oldContainer->childCount();
            // -1 keeps its meaning: the last position.
            const int wanted = index < 0 ? count : index;
            // index counts positions before the object is taken out, so a move towards the end
            // lands one lower. Among 4 children, moving child 1 to index 3 gives target 2, and -1
            // gives 3, the last place. The bound below catches an index past the end.
            int target = current < wanted ? wanted - 1 : wanted;
            target = qBound(0, target, qMax(0, count - 1));
            result = oldContainer->move(current, target) >= 0;
        }
    }
    if (place) {
        StyleObject *parentObject = m_tree ? m_tree->getObject(newParent) : newParent;
        if (IStyleObjectContainer *container = style_cast<IStyleObjectContainer>(parentObject)) {
            // The parent pointer must still differ from the new container here, because append()
            // and insert() refuse a child whose parent they already are. It is set only once the
            // child is in the list.
            const int at = index == -1 ? container->append(this) : container->insert(index, this);
            if (at >= 0)
                setParentPointer(parentObject);
            else
                result = false;
        }
    }

    // Also reached after a failed move, so an objectParentChanging() call is followed by its
    // counterpart.
    if (!isDetached() && m_tree)
        m_tree->objectParentChanged(this, old, newParent, index);
    return result;
}

void StyleObject::setParentPointer(StyleObject *parent)
{
    if (parent == m_parent)
        return;
    // Has to run while m_parent is still the old parent, since it clears the paint infos up that
    // chain.
    invalidatePaintInfo();
    if (IStyleObjectLayout *layout = layoutOf(m_parent, false))
        layout->invalidateStructure();
    m_parent = parent;
    if (IStyleObjectLayout *layout = layoutOf(m_parent, false))
        layout->invalidateStructure();
    // The new chain is walked directly: invalidatePaintInfo() would return at once, as the
    // object's own info is no longer valid.
    invalidateChain(m_parent);
}

void StyleObject::deletePaintInfo()
{
    delete m_paintInfo;
    m_paintInfo = nullptr;
}

void StyleObject::invalidatePaintInfo()
{
    if (!m_paintInfo || m_paintInfo->valid == 0)
        return;
    m_paintInfo->valid = 0;
    invalidateChain(m_parent);
}

void StyleObject::notifyChanging(quint64 mask)
{
    if (!isDetached() && m_tree)
        m_tree->objectChanging(this, mask);
}

void StyleObject::notifyChanged(quint64 mask, bool invalidate)
{
    // Done for detached objects too, and before the tree is told, so that listeners do not meet a
    // paint info still marked valid.
    if (invalidate)
        invalidatePaintInfo();
    if (!isDetached() && m_tree)
        m_tree->objectChanged(this, mask);
}

bool isContainer(const StyleObject *object)
{
    return style_cast<IStyleObjectContainer>(object) != nullptr;
}

int childCount(const StyleObject *object)
{
    const IStyleObjectContainer *container = style_cast<IStyleObjectContainer>(object);
    return container ? container->childCount() : -1;
}

StyleObject *childAt(const StyleObject *object, int index)
{
    const IStyleObjectContainer *container = style_cast<IStyleObjectContainer>(object);
    return container ? container->childAt(index) : nullptr;
}

namespace {

StyleObject *findChildRecursive(const StyleObject *parent, const QString &name, Qt::CaseSensitivity cs,
                                bool recursive, int depth)
{
    if (depth > MaximumTreeDepth)
        return nullptr;
    const int count = childCount(parent);
    for (int i = 0; i < count; ++i) {
        StyleObject *child = childAt(parent, i);
        if (!child)
            continue;
        if (QString::compare(child->name(), name, cs) == 0)
            return child;
        if (!recursive)
            continue;
        const StyleObject *inside = child;
        // The component's own name was compared above. Its active state only lends its children to
        // the search; the state's name is not compared.
        if (const StyleComponent *component = style_cast<StyleComponent>(child))
            inside = component->activeState();
        if (!inside || !isContainer(inside))
            continue;
        if (StyleObject *hit = findChildRecursive(inside, name, cs, recursive, depth + 1))
            return hit;
    }
    return nullptr;
}

bool isEqualRecursive(const StyleObject *a, const StyleObject *b, int depth)
{
    if (depth > MaximumTreeDepth)
        return false;
    // Two nulls are equal, a null and an object are not.
    if (!a || !b)
        return a == b;
    if (!a->isEqual(b))
        return false;
    const int count = childCount(a);
    // A container without children counts 0 and a non-container -1, so the two differ.
    if (count != childCount(b))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!isEqualRecursive(childAt(a, i), childAt(b, i), depth + 1))
            return false;
    }
    return true;
}

} // namespace

StyleObject *findChild(const StyleObject *parent, const QString &name, Qt::CaseSensitivity cs,
                       bool recursive)
{
    return findChildRecursive(parent, name, cs, recursive, 0);
}

bool isEqualRecursive(const StyleObject *a, const StyleObject *b)
{
    return isEqualRecursive(a, b, 0);
}

} // namespace dc
