/*
 * Owns the objects of one design document and creates, clones, destroys and hit-tests them.
 * Creation runs through createObject(), which records a new object in m_objects, places it under
 * its parent and attaches it; destroyObject() undoes this, and the destructor uses it on whatever
 * is left. The root, the Components container and the Artboards container exist at most once, are
 * held in members and are made on demand by their accessors. Cloning checks the depth once and
 * then recurses through createObject(), while hit-testing carries a point down the tree from one
 * local coordinate system to the next. The theme belongs to the tree and reports its changes back
 * through the hooks near the end.
 */
#include "stylelayout.h"
#include "styleanimationengine.h"
#include "styleobjecttree.h"

#include "stylecomponent.h"
#include "styleobjectcontainer.h"
#include "stylepaintinfo.h"
#include "styleprimitives.h"
#include "styleshapecontainer.h"

namespace dc {

IStyleObjectTree::~IStyleObjectTree() = default;

StyleObjectTree::StyleObjectTree()
    : m_theme(new StyleObjectTheme(this))
{
}

StyleObjectTree::~StyleObjectTree()
{
    destroyObject(m_root);
    // Objects that were never placed under the root are still in m_objects. Each pass climbs to
    // the topmost ancestor in the set and destroys that one; destroyObject() takes it out of the
    // set, so the loop ends.
    while (!m_objects.isEmpty()) {
        StyleObject *object = *m_objects.constBegin();
        while (object->parent() && m_objects.contains(object->parent()))
            object = object->parent();
        destroyObject(object);
    }
    // The theme and the engines go last, so they still exist while the objects are detached and
    // deleted.
    delete m_theme;
    m_theme = nullptr;
    delete m_layoutEngine;
    m_layoutEngine = nullptr;
    delete m_animationEngine;
    m_animationEngine = nullptr;
}

const QUuid &StyleObjectTree::artboardsUuid()
{
    static const QUuid uuid = QUuid::fromString(QLatin1String("FF000000-0000-0000-0000-000000000001"));
    return uuid;
}

const QUuid &StyleObjectTree::componentsUuid()
{
    static const QUuid uuid = QUuid::fromString(QLatin1String("FF000000-0000-0000-0000-000000000002"));
    return uuid;
}

// Hands an object made elsewhere to this tree, which from then on destroys it with the rest.
void StyleObjectTree::adopt(StyleObject *object)
{
    if (object)
        m_objects.insert(object);
}

void StyleObjectTree::clear()
{
    // This also sets m_root to null, without which createObject() below would return the old root
    // instead of making a new one.
    destroyObject(m_root);
    m_theme->clear();
    // m_theme->clear() leaves the current theme at -1; inserting one unnamed theme makes it 0
    // again.
    m_theme->insertTheme(QString(), -1);
    createObject(QUuid(), QUuid(), Root, nullptr, -1);
}

StyleObjectHandle StyleObjectTree::createObject(const QUuid &, const QUuid &, int type,
                                                StyleObjectHandle parent, int index)
{
    StyleObject *object = nullptr;
    bool created = true;
    switch (type) {
    case Root:
        // The three container types are single: asking again returns the existing object. With
        // created set to false it is neither recorded twice nor destroyed if the new parent
        // refuses it.
        if (m_root)
            created = false;
        else
            m_root = new StyleRoot(this, Root);
        object = m_root;
        break;
    case Components:
        if (m_components)
            created = false;
        else
            m_components = new StyleComponents(this);
        object = m_components;
        break;
    case Artboards:
        if (m_artboards)
            created = false;
        else
            m_artboards = new StyleArtboards(this);
        object = m_artboards;
        break;
    case ObjectLink: object = new StyleObjectLink(this); break;
    case ComponentState: object = new StyleComponentState(this); break;
    case Component: object = new StyleComponent(this); break;
    case Artboard: object = new StyleArtboard(this); break;
    case Rect: object = new StyleRect(this); break;
    case Line: object = new StyleLine(this); break;
    case Ellipse: object = new StyleEllipse(this); break;
    case Polygon: object = new StylePolygon(this); break;
    case Path: object = new StylePath(this); break;
    case Text: object = new StyleText(this); break;
    case Group: object = new StyleGroup(this); break;
    case Compound: object = new StyleCompound(this); break;
    case Grid: object = new StyleGrid(this); break;
    case Mask: object = new StyleMask(this); break;
    default:
        // An unknown type ends here, before anything has been made or recorded.
        return nullptr;
    }
    if (created)
        m_objects.insert(object);

    StyleObject *parentObject = getObject(parent);
    // Without a parent that is a container the object is still created and returned, just
    // unparented; m_objects keeps it owned.
    if (parentObject && isContainer(parentObject)) {
        // Only an object made by this call is thrown away on refusal. One that already sits under
        // parentObject counts as placed even if setParent() returns false.
        if (!object->setParent(parentObject, index) && created && object->parent() != parentObject) {
            // Refused (too deep, or not a child the container takes): the
            // object never becomes part of the document.
            destroyObject(object);
            return nullptr;
        }
    }
    object->attach();
    return object;
}

void StyleObjectTree::destroyObject(StyleObject *object)
{
    if (!object)
        return;
    // Detaching comes first, while the object is still whole and known to the tree. The members
    // and the set are cleared before the delete so that none of them keeps a dangling pointer.
    object->detach();
    if (object == m_root)
        m_root = nullptr;
    if (object == m_components)
        m_components = nullptr;
    if (object == m_artboards)
        m_artboards = nullptr;
    m_objects.remove(object);
    delete object;
}

StyleObjectHandle StyleObjectTree::findObject(const QUuid &) const
{
    return nullptr;
}

StyleObjectHandle StyleObjectTree::cloneObject(StyleObject *source, StyleObjectHandle parent, int index,
                                               bool deep, IStyleCloneObserver *observer)
{
    if (!source)
        return nullptr;
    // A copy deeper than the bound is refused before anything is made.
    const StyleObject *parentObject = getObject(parent);
    // Nor is a deep copy into the source itself or one of its descendants:
    // it would go on to copy its own copies.
    if (deep && parentObject && (parentObject == source || source->isAncestorOf(parentObject)))
        return nullptr;
    const int height = deep ? source->subtreeHeight() : 0;
    // The deepest copy would lie at the parent's depth + 1 + height: a subtree of height 2 under a
    // parent at depth 3 reaches depth 6. The first test covers a copy without a parent.
    if (height > MaximumTreeDepth || (parentObject && parentObject->depth() + 1 + height > MaximumTreeDepth))
        return nullptr;
    return cloneRecursive(source, parent, index, deep, observer, 0);
}

// Copies one object and, if deep, calls itself for the children with the copy as their parent. The
// depth counts levels below the object first cloned and bounds the recursion independently of the
// check in cloneObject(). A child that yields null is left out and its siblings are still copied.
StyleObjectHandle StyleObjectTree::cloneRecursive(StyleObject *source, StyleObjectHandle parent, int index,
                                                  bool deep, IStyleCloneObserver *observer, int depth)
{
    if (!source || depth > MaximumTreeDepth)
        return nullptr;
    const bool sameTree = source->tree() == this;
    // Within one tree the source's id is taken, so a new one is passed on; for a copy into another
    // tree the source's own id is passed.
    const QUuid uuid = sameTree ? QUuid::createUuid() : source->uuid();

    // A link is not copied as a link: the result is an object of the target's type with all of the
    // target's properties. A link without a target gives no copy.
    if (source->type() == ObjectLink) {
        auto *link = static_cast<StyleObjectLink *>(static_cast<StyleShape *>(source));
        StyleShape *target = link->target();
        if (!target)
            return nullptr;
        StyleObject *copy = getObject(createObject(uuid, QUuid(), target->type(), parent, index));
        if (!copy)
            return nullptr;
        copy->assign(target, ChangedProperty::AllProperties);
        // The observer is given the target as the source of the copy, not the link.
        if (observer) {
            observer->copied(target, copy);
            observer->copying(target, copy);
        }
        if (deep && copy->type() == Group) {
            // The children come from the link, not from the target, and only when the copy is a
            // group.
            const QList<StyleObject *> children = link->children();
            for (StyleObject *child : children)
                cloneRecursive(child, copy, -1, deep, observer, depth + 1);
        }
        if (observer)
            observer->finished(target, copy);
        return copy;
    }

    // Stays a null id for everything but components, which pass their class id, and component
    // states, which pass their state id.
    QUuid classId;
    if (const StyleComponent *component = style_cast<StyleComponent>(source))
        classId = component->classId();
    else if (const StyleComponentState *state = style_cast<StyleComponentState>(source))
        classId = state->stateId();
    StyleObject *copy = getObject(createObject(uuid, classId, source->type(), parent, index));
    if (!copy)
        return nullptr;
    // This hook runs before the properties are assigned, so it sees the copy as createObject()
    // left it; cloneFinished() sees it complete with its children.
    objectCloned(source, copy);
    if (observer)
        observer->copying(source, copy);
    copy->assign(source, ChangedProperty::CloneProperties);
    if (observer)
        observer->copied(source, copy);

    if (deep) {
        if (StyleComponent *component = style_cast<StyleComponent>(source)) {
            StyleComponent *target = style_cast<StyleComponent>(copy);
            // The copy is asked, after its properties were assigned, whether it wants all states.
            // For a component with four states and index 2 active, it gets either all four and
            // active index 2, or just that one state. Without an active state the second case
            // copies none.
            if (!target->cloneActiveStateOnly()) {
                const int count = component->stateCount();
                for (int i = 0; i < count; ++i)
                    cloneRecursive(component->state(i), copy, -1, true, observer, depth + 1);
                // The index refers to the copied states, so it can be set only once they are all
                // in place.
                target->setActiveIndexDirect(component->activeStateIndex());
            } else if (StyleComponentState *active = component->activeState()) {
                cloneRecursive(active, copy, -1, true, observer, depth + 1);
            }
        } else if (isContainer(source)) {
            // A copy into its own source (a singleton) must not chase the
            // children it adds: the list is taken before copying.
            const int count = childCount(source);
            QList<StyleObject *> children;
            children.reserve(qMax(0, count));
            for (int i = 0; i < count; ++i)
                children.append(childAt(source, i));
            const bool childDeep = source->type() == ComponentState ? true : deep;
            for (StyleObject *child : children)
                cloneRecursive(child, copy, -1, childDeep, observer, depth + 1);
        }
    }
    // Children have reported finished within their own calls by now, so in a deep copy the
    // observer hears of the innermost objects first.
    if (observer)
        observer->finished(source, copy);
    cloneFinished(source, copy);
    return copy;
}

void StyleObjectTree::copyThemes(IStyleObjectTree *other)
{
    // The selection depends on the objects registered here, so the clones that need theme entries
    // must be in this tree before this call.
    if (other && other->theme())
        m_theme->copyUsed(*other->theme());
}

StyleObjectHandle StyleObjectTree::createArtboard(const QUuid &uuid)
{
    // artboards() makes the container, and the root above it, if they do not exist yet.
    return createObject(uuid, QUuid(), Artboard, artboards(), -1);
}

StyleObjectHandle StyleObjectTree::createGroup(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Group, parent, -1);
}

StyleObjectHandle StyleObjectTree::createCompound(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Compound, parent, -1);
}

StyleObjectHandle StyleObjectTree::createGrid(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Grid, parent, -1);
}

StyleObjectHandle StyleObjectTree::createComponent(const QUuid &uuid, StyleObjectHandle parent,
                                                   const QUuid &classId)
{
    // Of these creation helpers, this is the one that passes on a class id; the others give a null
    // id.
    return createObject(uuid, classId, Component, parent, -1);
}

StyleObjectHandle StyleObjectTree::createLink(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), ObjectLink, parent, -1);
}

StyleObjectHandle StyleObjectTree::createMask(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Mask, parent, -1);
}

StyleObjectHandle StyleObjectTree::createRect(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Rect, parent, -1);
}

StyleObjectHandle StyleObjectTree::createLine(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Line, parent, -1);
}

StyleObjectHandle StyleObjectTree::createPolygon(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Polygon, parent, -1);
}

StyleObjectHandle StyleObjectTree::createEllipse(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Ellipse, parent, -1);
}

StyleObjectHandle StyleObjectTree::createPath(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Path, parent, -1);
}

StyleObjectHandle StyleObjectTree::createText(const QUuid &uuid, StyleObjectHandle parent)
{
    return createObject(uuid, QUuid(), Text, parent, -1);
}

StyleObjectHandle StyleObjectTree::root()
{
    // Making the root this way also resets the theme, dropping colours and fonts inserted earlier.
    // Call root() before filling the theme of a new tree.
    if (!m_root)
        clear();
    return m_root;
}

StyleObjectHandle StyleObjectTree::components()
{
    // The result is read from m_components, not from the call: createObject() sets the member, and
    // destroyObject() sets it back to null if the root refuses the container.
    if (!m_components)
        createObject(componentsUuid(), QUuid(), Components, root(), -1);
    return m_components;
}

StyleObjectHandle StyleObjectTree::artboards()
{
    if (!m_artboards)
        createObject(artboardsUuid(), QUuid(), Artboards, root(), -1);
    return m_artboards;
}

namespace {

// Such an artboard takes a hit without a bounds test and is returned only when nothing better lies
// under the point.
bool isWorkspaceArtboard(const StyleObject *object)
{
    const StyleArtboard *artboard = style_cast<StyleArtboard>(object);
    return artboard && artboard->isWorkspace();
}

// These containers have no bounds of their own to test, so hitTest() accepts them anywhere but
// gives them the lowest rank.
bool isRootLevel(const StyleObject *object)
{
    return object && (object->type() == Root || object->type() == Artboards);
}

} // namespace

// Finds the object under a point given in the coordinates of start, or of the root if start is
// null. A type of 0 accepts any object that is not a container, 5 any container, and another
// number just that type. localPoint receives the point in the coordinates of the object found; it
// may also be written when the result is null, so check the result first.
StyleObject *StyleObjectTree::hitTest(const QPointF &point, QPointF *localPoint, StyleObject *start, int type)
{
    return hitTestRecursive(point, localPoint, start, type, 0);
}

StyleObject *StyleObjectTree::hitTestRecursive(const QPointF &point, QPointF *localPoint, StyleObject *start,
                                               int type, int depth)
{
    if (depth > MaximumTreeDepth)
        return nullptr;
    if (!start) {
        start = getObject(root());
        if (!start)
            return nullptr;
    }
    if (StyleShape *shape = style_cast<StyleShape>(start)) {
        // An invisible shape hides its whole subtree from the search, as does the clip child of a
        // mask below.
        if (!shape->isVisible())
            return nullptr;
        if (const StyleMask *mask = style_cast<StyleMask>(start->parent())) {
            if (mask->isClipChild(start))
                return nullptr;
        }
    }

    StyleObject *candidate = nullptr;
    const bool matches = type == start->type() || (type == 0 && !isContainer(start))
                      || (type == 5 && isContainer(start)); // 5: any container
    // Bounds are tested only for objects of the wanted type. One that does not match is never
    // rejected by its rectangle, and the search goes on into its children.
    if (matches) {
        candidate = start;
        if (!isWorkspaceArtboard(start) && !isRootLevel(start)) {
            StyleObjectPaintInfo *info = updatedPaintInfo(start, GeometryPart);
            const QRectF content = info ? info->contentRect : QRectF();
            // Children may reach beyond the content rectangle. With content 100 wide and bounds
            // 150 wide, a point at x = 120 rules out the object itself but still searches its
            // children, while one at x = 200 ends the search here.
            if (!content.contains(point)) {
                candidate = nullptr;
                const QRectF bounding = info ? info->boundingRect : QRectF();
                if (!bounding.contains(point))
                    return nullptr;
            }
        }
    }
    if (localPoint)
        *localPoint = point;

    StyleObject *container = start;
    if (StyleComponent *component = style_cast<StyleComponent>(start)) {
        // Only the active state of a component is searched; without one the component itself is
        // the best possible answer.
        container = component->activeState();
        if (!container)
            return candidate;
    }
    if (!isContainer(container))
        return candidate;

    // Children are placed inside the frame's padding: with 10 on the left and 5 on top, the point
    // (30, 25) becomes (20, 20) for them. localPoint keeps the value without this shift when the
    // container itself is the result.
    QPointF p = point;
    if (const IStyleFrame *frame = style_cast<IStyleFrame>(container)) {
        const QMarginsF padding = frame->padding();
        p -= QPointF(padding.left(), padding.top());
    }

    StyleObject *fallback = nullptr;
    QPointF fallbackPoint;
    StyleObject *answer = candidate;
    const int count = childCount(container);
    for (int i = 0; i < count; ++i) {
        StyleObject *child = childAt(container, i);
        // What lies under the Components container is not reached from above; it can be searched
        // only by passing it as start.
        if (!child || child->type() == Components)
            continue;
        bool invertible = false;
        // The inverse takes the point from the container's coordinates into the child's: for a
        // child moved by (10, 0), (30, 20) becomes (20, 20). A transform without an inverse, such
        // as a scale of 0, leaves only the shape's translation to be undone.
        const QTransform inverse = localTransform(child, true).inverted(&invertible);
        QPointF childPoint = p;
        if (invertible) {
            childPoint = inverse.map(p);
        } else if (const StyleShape *shape = style_cast<StyleShape>(child)) {
            childPoint = p - shape->translate();
        }
        QPointF childLocal;
        StyleObject *hit = hitTestRecursive(childPoint, &childLocal, child, type, depth + 1);
        if (!hit)
            continue;
        // The first workspace artboard hit is remembered and the search goes on, so that a later
        // sibling can still win.
        if (isWorkspaceArtboard(hit)) {
            if (!fallback) {
                fallback = hit;
                fallbackPoint = childLocal;
            }
            continue;
        }
        if (localPoint)
            *localPoint = childLocal;
        answer = hit;
        // The first other hit, counting children from index 0, ends the search. A root-level
        // container stops the loop too, but has yet to be weighed against the fallback below.
        if (!isRootLevel(hit))
            return hit;
        break;
    }
    // An ordinary object wins, then the workspace artboard, then a root-level container. Looking
    // for type 5 on an empty part of a workspace artboard therefore gives that artboard, although
    // Artboards matches as well.
    if (answer && !isRootLevel(answer))
        return answer;
    if (fallback) {
        if (localPoint)
            *localPoint = fallbackPoint;
        return fallback;
    }
    return answer;
}

bool StyleObjectTree::usesAspectRatioFlags() const
{
    return false;
}

int StyleObjectTree::defaultIndex() const
{
    return -1;
}

IStyleLayoutEngine *StyleObjectTree::layoutEngine()
{
    // The engine is made on first request and kept; the tree owns it and deletes it in the
    // destructor, so callers must not.
    createLayoutEngine();
    return m_layoutEngine;
}

IStyleAnimationEngine *StyleObjectTree::animationEngine()
{
    createAnimationEngine();
    return m_animationEngine;
}

void StyleObjectTree::createLayoutEngine()
{
    if (!m_layoutEngine)
        m_layoutEngine = new StyleLayoutEngine(this);
}

void StyleObjectTree::createAnimationEngine()
{
    if (!m_animationEngine)
        m_animationEngine = new StyleAnimationEngine(this);
}

// The theme calls themeAdded, themeChanged, colorAdded, fontAdded and resourceAdded while it
// changes; in this class they have no effect.
void StyleObjectTree::themeAdded(const QString &, int) {}
void StyleObjectTree::themeRemoved(int) {}
void StyleObjectTree::themeRenamed(int) {}
// Receives the new index first and then the old one, after currentTheme() has changed but before
// the linked objects are invalidated.
void StyleObjectTree::themeChanged(int, int) {}
void StyleObjectTree::themeMoved(int, int) {}
void StyleObjectTree::colorAdded(const QString &, const QUuid &, const QList<StyleColorValue> &, int) {}
void StyleObjectTree::colorRemoved(int) {}
void StyleObjectTree::colorRenamed(int) {}
void StyleObjectTree::colorChanged(int) {}
void StyleObjectTree::colorMoved(int, int) {}
void StyleObjectTree::colorReplaced(int) {}
void StyleObjectTree::fontAdded(const QString &, const QUuid &, const QList<StyleFontValue> &, int) {}
void StyleObjectTree::fontRemoved(int) {}
void StyleObjectTree::fontRenamed(int) {}
void StyleObjectTree::fontChanged(int) {}
void StyleObjectTree::fontMoved(int, int) {}
void StyleObjectTree::fontReplaced(int) {}
void StyleObjectTree::resourceAdded(const StyleResource &, int) {}
void StyleObjectTree::resourceRemoved(int) {}
void StyleObjectTree::resourceRenamed(int) {}
void StyleObjectTree::resourceChanged(int) {}
void StyleObjectTree::resourceMoved(int, int) {}
void StyleObjectTree::resourceReplaced(int) {}
void StyleObjectTree::objectAttached(StyleObject *) {}
void StyleObjectTree::objectDetaching(StyleObject *) {}
void StyleObjectTree::objectDetached(StyleObject *, StyleObject *) {}
void StyleObjectTree::objectParentChanging(StyleObject *, StyleObject *, int) {}
void StyleObjectTree::objectParentChanged(StyleObject *, StyleObject *, StyleObject *, int) {}

// Bits are added to those already pending, so several changes can be open on one object at once;
// objectChanged() takes them out again.
void StyleObjectTree::objectChanging(StyleObject *object, quint64 bits)
{
    if (object)
        object->setPendingChanges(object->pendingChanges() | bits);
}

void StyleObjectTree::objectChanged(StyleObject *object, quint64 bits)
{
    if (!object)
        return;
    // The reserved bits survive as long as any property is pending. Taking 1 and 2 as property
    // bits and 8 as a reserved one, pending 11 with bits 9 leaves 10. A second call with bits 2
    // leaves 8, and as no property bit remains, the result is 0.
    quint64 pending = object->pendingChanges() & ~(bits & ~ChangedProperty::PendingReserved);
    if (!(pending & ChangedProperty::AllProperties))
        pending &= ~ChangedProperty::PendingReserved;
    object->setPendingChanges(pending);
}

void StyleObjectTree::objectCloned(StyleObject *, StyleObject *) {}
void StyleObjectTree::cloneFinished(StyleObject *, StyleObject *) {}

bool StyleObjectTree::requestUpdate(StyleObject *)
{
    return false;
}

// Gives the layout that places the object, or null if it has no parent or lies directly under the
// root, Components, Artboards or a workspace artboard, where no layout applies.
IStyleObjectLayout *StyleObjectTree::parentLayout(StyleObject *object)
{
    StyleObject *p = object ? object->parent() : nullptr;
    if (!p || p->type() == Root || p->type() == Components || p->type() == Artboards || isWorkspaceArtboard(p))
        return nullptr;
    return layoutOf(p, true);
}

} // namespace dc
