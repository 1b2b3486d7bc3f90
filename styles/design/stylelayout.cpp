/*
 * Arranges the children of a design object: docked ones go in rows along the edges, the others
 * share a central area. Changes only set state bits on the object's layout. The next activation
 * rebuilds the item tree if needed, reads the shapes' present geometry into the items, then
 * derives size hints from it, and these steps must run in that order. After that, doLayout either
 * measures a size without touching the shapes or places them, ending in setGeometry on the shape.
 * The functions at the end gather what the layout reads from and writes to the objects.
 */
#include "stylelayout.h"
#include "stylelayout_p.h"

#include "dcgeometry.h"
#include "stylecomponent.h"
#include "styleshapecontainer.h"
#include "styleobjecttree.h"
#include "styleshape.h"
#include "stylepaintinfo.h"

#include <algorithm>

using namespace dc::layout;

// --- DCLayoutItem ------------------------------------------------------------

dc::DCLayoutItem::~DCLayoutItem() = default;

dc::DCLayoutItem *dc::DCLayoutItem::parentItem() const
{
    return parent;
}

// Asks which size the item would take if offered this one. Only the Measure flag is passed, so the
// stored geometry stays as it is.
QSizeF dc::DCLayoutItem::sizeForSize(const QSizeF &size)
{
    int flags = Measure;
    return doLayout(QRectF(QPointF(0, 0), size), &flags).size();
}

void dc::DCLayoutItem::invalidate()
{
    dirty = true;
}

// Drops the measure cache together with the geometry, as both describe the state before the
// update. The hint is zeroed too, so a geometry pass has to be followed by a hint pass before
// sizeHint is used.
void dc::DCLayoutItem::resetGeometry()
{
    measureRequest = QSizeF(-1, -1);
    measureResult = QSizeF(-1, -1);
    geometry = QRectF(0, 0, 0, 0);
    spacing = 0;
    flexibleGap = 0;
    sizeHint = QSizeF(0, 0);
}

// One of two passes. The geometry pass (hintPass false) records where things are now, and the hint
// pass derives sizeHint from that. The force argument matters only to the hint pass.
void dc::DCLayoutItem::update(bool hintPass, bool force)
{
    if (hintPass) {
        sizeHint = calcSizeHint(force);
    } else {
        resetGeometry();
        geometry = naturalRect(&spacing, &flexibleGap);
    }
}

QSizeF dc::DCLayoutItem::calcSizeHint(bool force)
{
    Q_UNUSED(force);
    return QSizeF(0, 0);
}

void dc::DCLayoutItem::calcSizeLimits()
{
    minSize = QSizeF(MinimumShapeSize, MinimumShapeSize);
    maxSize = QSizeF(MaximumShapeSize, MaximumShapeSize);
    hasText = false;
}

// An empty item accepts the rectangle unchanged. Otherwise the item is measured at that size, and
// the rectangle is corrected only if the item would settle for a different one, with the present
// geometry passed along as reference.
QRectF dc::DCLayoutItem::fitRect(const QRectF &r)
{
    if (isEmpty())
        return r;
    const QSizeF s = sizeForSize(r.size());
    if (fuzzySame(s, r.size()))
        return r;
    return fitRectToSize(r, geometry, s);
}

// The cache is keyed by the offered size alone, so it must be dropped when anything else that
// affects the answer changes, such as a child's constraints.
void dc::DCLayoutItem::invalidateMeasure()
{
    measureRequest = QSizeF(-1, -1);
    measureResult = QSizeF(-1, -1);
}

QRectF dc::DCLayoutItem::doLayout(const QRectF &rect, int *flags)
{
    if (*flags & Measure) {
        // A negative width marks an unset cache. The previous result counts as a hit as well as
        // the previous request: if 300x200 was measured as 240x200, asking for either size answers
        // 240x200 without a new calculation.
        const bool cached = measureRequest.width() >= 0
            && (fuzzySame(rect.size(), measureRequest) || fuzzySame(rect.size(), measureResult));
        if (!cached) {
            // A local flag word keeps the caller's other bits out of the measurement, and keeps
            // changes to the flags from reaching the caller.
            int measure = Measure;
            measureResult = calculateGeometry(rect, &measure).size();
            measureRequest = rect.size();
        }
        return QRectF(rect.topLeft(), measureResult);
    }
    // Only placing stores geometry, so any number of measurements can be made between two
    // placements without disturbing it.
    geometry = calculateGeometry(rect, flags);
    return geometry;
}

// --- DCStyleShapeLayoutItem ----------------------------------------------------

bool dc::DCStyleShapeLayoutItem::isEmpty() const
{
    // A hidden docked shape counts as empty, while a hidden undocked one does not.
    if (!shape)
        return true;
    return isDocked(shape) && !shape->isVisible();
}

// True for a child of a mask that is not one of its clip children, so the mask's content can be
// told from the shapes that clip it.
bool dc::DCStyleShapeLayoutItem::isMaskContent() const
{
    if (!shape)
        return false;
    StyleMask *mask = style_cast<StyleMask>(shape->parent());
    return mask && !mask->isClipChild(shape);
}

// Works on the content box: margins come off the offered rectangle, the rest is clamped to the
// shape's limits, and the margins are added back to the size the shape answers. The result keeps
// the offered top left corner, whether measuring or placing.
QRectF dc::DCStyleShapeLayoutItem::calculateGeometry(const QRectF &available, int *flags)
{
    const QMarginsF m = shape->margins();
    QRectF r = available.marginsRemoved(m);
    // Margins can exceed the room: 10 offered with margins of 8 on both sides leaves -6, which
    // becomes 0 here and is then raised to the minimum below.
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);

    QSizeF min = shape->minimumSize();
    QSizeF max = shape->maximumSize();
    const DCEffectiveConstraints k = constraintsOf(shape);
    if (k.fixedWidth || k.fixedHeight) {
        const QRectF content = shape->contentRect();
        QRectF cur;
        bool found = false;
        // Looks for a size already proposed in the running request, first under this item and then
        // under the layout the shape owns. A workspace artboard uses its content size instead of
        // its layout's proposal. Without a proposal the current content stands in.
        const auto own = pendingRects.constFind(this);
        if (own != pendingRects.constEnd()) {
            cur = own.value();
            found = true;
        } else if (isWorkspaceArtboard(shape)) {
            cur = content;
            found = true;
        } else if (StyleObjectLayout *layout = ownLayoutOf(shape, false)) {
            const auto it = pendingRects.constFind(layout);
            if (it != pendingRects.constEnd()) {
                cur = it.value();
                found = true;
            }
        }
        if (!found)
            cur = content;
        // A fixed width may only move between the current and the proposed width. With content
        // 100, a proposal of 140 and limits 10 to 1000, lo is 100 and hi is 140, so an offer of
        // 200 gives 140 and one of 50 gives 100. With no proposal both ends are 100 and the width
        // cannot change.
        if (k.fixedWidth) {
            const double lo = std::max(std::min(max.width(), std::min(cur.width(), content.width())), min.width());
            const double hi = std::max(std::min(max.width(), std::max(cur.width(), content.width())), lo);
            min.setWidth(lo);
            max.setWidth(hi);
        }
        if (k.fixedHeight) {
            const double lo =
                    std::max(std::min(max.height(), std::min(cur.height(), content.height())), min.height());
            const double hi = std::max(std::min(max.height(), std::max(cur.height(), content.height())), lo);
            min.setHeight(lo);
            max.setHeight(hi);
        }
    }
    // The minimum is applied last, so it wins if the limits contradict each other.
    r.setWidth(std::max(std::min(max.width(), r.width()), min.width()));
    r.setHeight(std::max(std::min(max.height(), r.height()), min.height()));

    QSizeF size;
    if (*flags & Measure) {
        size = shape->adjustedSize(r.size());
    } else {
        StyleObjectUpdateLocker lock(shape);
        // Pending tells the shape that this item still holds proposed rectangles. The size is read
        // back afterwards because the shape may settle for something other than r.
        shape->setGeometry(r, pendingRects.isEmpty() ? *flags : (*flags | Pending));
        size = shape->contentRect().size();
    }
    return QRectF(available.topLeft(), size.grownBy(m));
}

// Returns the canonical size, first capturing it from the present geometry if the shape has none
// or if forced. It reads the parent's geometry, which is set after its children's in the geometry
// pass, so that pass must be complete for the whole tree before this runs.
QSizeF dc::DCStyleShapeLayoutItem::calcSizeHint(bool force)
{
    if (force || !shape->hasCanonicalSize()) {
        const QSizeF size(std::max(MinimumShapeSize, geometry.width()), std::max(MinimumShapeSize, geometry.height()));
        DCCentralRecord record;
        record.width = size.width();
        record.height = size.height();
        // The insets are distances to the parent's edges. A child at (20, 10) sized 50x30 in a
        // 200x100 parent at the origin gets left 20, top 10, right 130 and bottom 60. Docked
        // shapes keep zero insets.
        if (!isDocked(shape) && parent) {
            const QRectF p = parent->geometry;
            record.left = geometry.left() - p.left();
            record.top = geometry.top() - p.top();
            record.right = p.right() - geometry.right();
            record.bottom = p.bottom() - geometry.bottom();
        }
        StyleObjectUpdateLocker lock(shape);
        setCanonicalOf(shape, record);
        // A negative inset means the child sticks out of its parent on that axis, which selects
        // the other scale algorithm.
        shape->setScaleAlgorithmX(record.left < 0 || record.right < 0 ? 1 : 0);
        shape->setScaleAlgorithmY(record.top < 0 || record.bottom < 0 ? 1 : 0);
    }
    const DCCentralRecord c = canonicalOf(shape);
    return QSizeF(c.width, c.height);
}

// The limits include the margins, because the rectangles offered to this item include them too.
void dc::DCStyleShapeLayoutItem::calcSizeLimits()
{
    const QMarginsF m = shape->margins();
    const QSizeF grow(m.left() + m.right(), m.top() + m.bottom());
    minSize = shape->minimumSizeHint() + grow;
    maxSize = shape->maximumSizeHint() + grow;
    hasText = shape->hasText();
}

// The dock side picks the spacing: left and right docks use the horizontal value, top and bottom
// the vertical one, and undocked shapes have none.
QRectF dc::DCStyleShapeLayoutItem::naturalRect(double *outSpacing, double *outFlexibleGap)
{
    *outFlexibleGap = 0;
    const int align = alignOf(shape);
    const DCEffectiveConstraints k = constraintsOf(shape);
    if (align == AlignLeft || align == AlignRight)
        *outSpacing = k.horizontalSpacing;
    else if (align == AlignTop || align == AlignBottom)
        *outSpacing = k.verticalSpacing;
    else
        *outSpacing = 0;
    return outerRect(shape, shape->contentRect(), true);
}

// --- DCLayout ------------------------------------------------------------------

dc::DCLayout::~DCLayout()
{
    // Qualified because overrides of clear() are out of reach in this destructor. A subclass with
    // more to release must do so in its own destructor.
    DCLayout::clear();
}

void dc::DCLayout::clear()
{
    qDeleteAll(items);
    items.clear();
}

// The parent pointer also records ownership: StyleObjectLayout::clear() uses it to tell
// sub-layouts held by an item list from loose ones.
void dc::DCLayout::addItem(DCLayoutItem *item)
{
    items.append(item);
    item->parent = this;
}

void dc::DCLayout::invalidate()
{
    for (DCLayoutItem *item : std::as_const(items))
        item->invalidate();
    DCLayoutItem::invalidate();
}

// Children are updated before the layout itself, and the central child after its siblings. One
// pointer is enough, since build() puts at most one central item in a layout.
void dc::DCLayout::update(bool hintPass, bool force)
{
    DCLayoutItem *central = nullptr;
    for (DCLayoutItem *item : std::as_const(items)) {
        if (item->isCentral())
            central = item;
        else
            item->update(hintPass, force);
    }
    if (central)
        central->update(hintPass, force);
    DCLayoutItem::update(hintPass, force);
}

// --- StyleObjectLayout -----------------------------------------------------------

dc::StyleObjectLayout::StyleObjectLayout(StyleObjectTree *tree, StyleObject *owner)
    : DCRowLayout(Qt::Vertical)
    , tree(tree)
    , owner(owner)
{
}

dc::StyleObjectLayout::~StyleObjectLayout()
{
    // Has to run before the base destructor, which deletes the items but knows nothing of the
    // sub-layout pointers.
    StyleObjectLayout::clear();
}

void dc::StyleObjectLayout::clear()
{
    // A sub-layout made by findItem between two builds is not among the
    // items; the others go with the items that hold them.
    auto drop = [](auto *&layout) {
        if (layout && !layout->parent)
            delete layout;
        layout = nullptr;
    };
    // The drops come before the items are deleted, since they read each sub-layout's parent, and
    // that memory is gone once DCLayout::clear() has run.
    drop(m_top);
    drop(m_bottom);
    drop(m_left);
    drop(m_right);
    drop(m_central);
    DCLayout::clear();
}

// A component state is not a shape itself, so its component stands in for it. The result is null
// when the owner is neither.
dc::StyleShape *dc::StyleObjectLayout::frameOwner() const
{
    if (owner && owner->type() == ComponentState)
        return asShape(owner->parent());
    return asShape(owner);
}

dc::IStyleFrame *dc::StyleObjectLayout::ownerFrame() const
{
    return frameOf(owner);
}

bool dc::StyleObjectLayout::hasFixedFrame() const
{
    IStyleFrame *frame = ownerFrame();
    return frame && frame->isFixedSize();
}

dc::DCVerticalLayout *dc::StyleObjectLayout::topLayout()
{
    if (!m_top)
        m_top = new DCVerticalLayout;
    return m_top;
}

dc::DCVerticalLayout *dc::StyleObjectLayout::bottomLayout()
{
    if (!m_bottom)
        m_bottom = new DCVerticalLayout;
    return m_bottom;
}

dc::DCHorizontalLayout *dc::StyleObjectLayout::leftLayout()
{
    if (!m_left)
        m_left = new DCHorizontalLayout;
    return m_left;
}

dc::DCHorizontalLayout *dc::StyleObjectLayout::rightLayout()
{
    if (!m_right)
        m_right = new DCHorizontalLayout;
    return m_right;
}

dc::DCCentralLayout *dc::StyleObjectLayout::centralLayout()
{
    if (!m_central)
        m_central = new DCCentralLayout;
    return m_central;
}

// Searches only the sub-layout matching the shape's present alignment, so a shape whose alignment
// changed since the last build is not found. The lookup may create an empty sub-layout as a side
// effect, which stays outside the item tree.
dc::DCStyleShapeLayoutItem *dc::StyleObjectLayout::findItem(StyleShape *shape)
{
    if (!shape)
        return nullptr;
    DCLayout *layout = nullptr;
    switch (alignOf(shape)) {
    case AlignNone: layout = centralLayout(); break;
    case AlignTop: layout = topLayout(); break;
    case AlignBottom: layout = bottomLayout(); break;
    case AlignLeft: layout = leftLayout(); break;
    case AlignRight: layout = rightLayout(); break;
    default: return nullptr;
    }
    for (DCLayoutItem *item : std::as_const(layout->items)) {
        // The cast holds because build() adds nothing but shape items to these five sub-layouts.
        auto *shapeItem = static_cast<DCStyleShapeLayoutItem *>(item);
        if (shapeItem->shape == shape)
            return shapeItem;
    }
    return nullptr;
}

// Sorts the child shapes by alignment, then assembles the rows. With top, left and undocked
// children the result is a vertical row of top and middle, where middle holds left and central.
// With only left and right docks there is no middle layout and this row itself turns horizontal.
void dc::StyleObjectLayout::build()
{
    if (!(state & NeedsRebuild))
        return;
    clear();
    if (IStyleObjectContainer *container = containerOf(owner)) {
        const int count = container->childCount();
        for (int i = 0; i < count; ++i) {
            StyleShape *shape = asShape(container->childAt(i));
            if (!shape)
                continue;
            DCLayout *target = nullptr;
            switch (alignOf(shape)) {
            case AlignNone: target = centralLayout(); break;
            case AlignTop: target = topLayout(); break;
            case AlignBottom: target = bottomLayout(); break;
            case AlignLeft: target = leftLayout(); break;
            case AlignRight: target = rightLayout(); break;
            default: break;
            }
            if (target)
                target->addItem(new DCStyleShapeLayoutItem(shape));
        }
    }
    const bool vertical = m_top || m_bottom;
    const bool horizontal = m_left || m_right;
    // In a fixed frame, opposite docks get a central layout between them even when there are no
    // undocked children.
    if (hasFixedFrame() && ((m_top && m_bottom) || (m_left && m_right)))
        centralLayout();
    orientation = (horizontal && !vertical) ? Qt::Horizontal : Qt::Vertical;
    // The order of the addItem calls is the order of the items in the row, so top comes first and
    // bottom last.
    if (m_top)
        addItem(m_top);
    if (vertical && horizontal) {
        auto *middle = new DCMiddleLayout;
        if (m_left)
            middle->addItem(m_left);
        if (m_central)
            middle->addItem(m_central);
        if (m_right)
            middle->addItem(m_right);
        addItem(middle);
    } else {
        if (m_left)
            addItem(m_left);
        if (m_central)
            addItem(m_central);
        if (m_right)
            addItem(m_right);
    }
    if (m_bottom)
        addItem(m_bottom);
    // NeedsUpdate is left set, because the new items have no geometry until activateOnce() has run
    // its passes.
    state &= ~NeedsRebuild;
}

// RecaptureCanonical alone skips the geometry pass and runs the hint pass with force, which
// overwrites canonical records already present. A plain NeedsUpdate runs both passes and fills in
// only missing records.
void dc::StyleObjectLayout::activateOnce()
{
    build();
    if (state & NeedsUpdate)
        update(false, false);
    if (state & (NeedsUpdate | RecaptureCanonical))
        update(true, (state & RecaptureCanonical) != 0);
    state &= ~(NeedsUpdate | RecaptureCanonical);
}

// With propagate, the layouts of the ancestors are brought up to date as well, from the inside
// out. The climb ends at the root, at a workspace artboard, or at a parent whose type has no
// layout.
void dc::StyleObjectLayout::activate(bool propagate)
{
    activateOnce();
    if (!propagate)
        return;
    StyleObject *object = frameOwner();
    // Bounded by the tree's depth; a cycle cannot arise through setParent.
    for (int depth = 0; object && depth < MaximumTreeDepth; ++depth) {
        StyleObject *parentObject = object->parent();
        if (!parentObject || isWorkspaceArtboard(parentObject))
            return;
        // The range test relies on the order of the type values: a type added between Group and
        // Mask is taken to have a layout.
        const int type = parentObject->type();
        const bool hasLayout = type == Component || type == ComponentState || type == ObjectLink
            || type == Artboard || (type >= Group && type <= Mask);
        if (!hasLayout)
            return;
        StyleObjectLayout *layout = ownLayoutOf(parentObject, true);
        if (!layout)
            return;
        layout->activateOnce();
        // Continues from the component when the layout belongs to one of its states, so the climb
        // does not visit the component as its own state's parent.
        object = layout->frameOwner();
    }
}

void dc::StyleObjectLayout::update(bool hintPass, bool force)
{
    if (!hintPass && hasFixedFrame())
        frameRect = QRectF(QPointF(0, 0), ownerFrame()->frameSize());
    DCLayout::update(hintPass, force);
}

// Without a fixed frame the row is measured first and then placed in the size it came to. If 300
// is offered and 240 is measured, the children are distributed over 240.
QRectF dc::StyleObjectLayout::calculateGeometry(const QRectF &available, int *flags)
{
    if (hasFixedFrame())
        return placeRow(available, flags);
    int measure = Measure;
    const QRectF measured = placeRow(available, &measure);
    return placeRow(measured, flags);
}

// An object layout has no parent layout of its own. The step up leads to the item that stands for
// its shape in the surrounding object's layout, which links the separate item trees into one
// chain.
dc::DCLayoutItem *dc::StyleObjectLayout::parentItem() const
{
    StyleShape *object = frameOwner();
    if (!object)
        return nullptr;
    StyleObjectLayout *layout = parentLayoutOf(object);
    if (!layout)
        return nullptr;
    return layout->findItem(object);
}

// Activates first so that the measurement sees current items. A fixed frame takes any size as it
// is, since its content does not determine it.
QSizeF dc::StyleObjectLayout::sizeForSize(const QSizeF &size)
{
    activate(false);
    if (hasFixedFrame())
        return size;
    return DCLayoutItem::sizeForSize(size);
}

// One override serves both base classes. It only marks the items dirty and leaves the state bits
// alone, so by itself it causes no rebuild or update.
void dc::StyleObjectLayout::invalidate()
{
    DCLayout::invalidate();
}

// For added, removed or realigned children. A rebuild creates items without geometry, so the
// update bit has to go with it.
void dc::StyleObjectLayout::invalidateStructure()
{
    invalidate();
    state |= NeedsRebuild | NeedsUpdate;
}

// Keeps the items and has only their geometry and hints read again at the next activation.
void dc::StyleObjectLayout::invalidateGeometry()
{
    state |= NeedsUpdate;
}

// The limits are worked out when they are asked for, so that a shape's size
// hints see its children instead of the unset values of a fresh layout.
QSizeF dc::StyleObjectLayout::minimumSize()
{
    activate(false);
    calcSizeLimits();
    return minSize;
}

QSizeF dc::StyleObjectLayout::maximumSize()
{
    activate(false);
    calcSizeLimits();
    return maxSize;
}

dc::IStyleObjectLayout *dc::StyleLayoutEngine::createLayout(StyleObject *owner)
{
    // A new layout starts with its rebuild and update bits set, so its first activation builds it.
    // The engine keeps no pointer to it.
    return new StyleObjectLayout(m_tree, owner);
}

// Climbs from a shape item through its dock or central layout, and possibly the middle layout, to
// the root of that tree. An object layout answers itself, and null gives null.
dc::StyleObjectLayout *dc::objectLayoutOf(const DCLayoutItem *item)
{
    for (int depth = 0; item && depth < 4 * MaximumTreeDepth; ++depth) {
        if (item->isObjectLayout())
            return static_cast<StyleObjectLayout *>(const_cast<DCLayoutItem *>(item));
        item = item->parentItem();
    }
    return nullptr;
}

QRectF dc::outerRect(const StyleShape *shape, const QRectF &rect, bool withMargins)
{
    QRectF r = localTransform(shape, false).mapRect(rect);
    // The margins are added after mapping, so they are measured in the parent's coordinates and
    // the shape's transform does not affect them.
    if (withMargins)
        r = r.marginsAdded(shape->margins());
    return r;
}

bool dc::layout::fuzzySame(double a, double b)
{
    return dc::fuzzyEqual(a, b);
}

bool dc::layout::fuzzySame(const QSizeF &a, const QSizeF &b)
{
    return dc::fuzzyEqual(a.width(), b.width()) && dc::fuzzyEqual(a.height(), b.height());
}

// --- what the layout reads of the objects ---------------------------------------

dc::StyleShape *dc::layout::asShape(StyleObject *object)
{
    return style_cast<StyleShape>(object);
}

// A null shape counts as not docked.
int dc::layout::alignOf(const StyleShape *shape)
{
    return shape ? shape->constraints().align() : AlignNone;
}

bool dc::layout::isDocked(const StyleShape *shape)
{
    return alignOf(shape) != AlignNone;
}

int dc::layout::constraintAlignOf(const StyleConstraints &constraints)
{
    return constraints.align();
}

dc::StyleConstraints dc::layout::alignOnly(const StyleConstraints &constraints)
{
    StyleConstraints only;
    only.setAlign(constraints.align());
    return only;
}

// For a null shape the defaults are returned: nothing fixed or anchored, and no spacing.
dc::DCEffectiveConstraints dc::layout::constraintsOf(const StyleShape *shape)
{
    DCEffectiveConstraints k;
    if (!shape)
        return k;
    const StyleConstraints &c = shape->constraints();
    k.fixedWidth = c.fixedWidth();
    k.fixedHeight = c.fixedHeight();
    k.anchorLeft = c.anchorLeft();
    k.anchorTop = c.anchorTop();
    k.anchorRight = c.anchorRight();
    k.anchorBottom = c.anchorBottom();
    k.verticalSpacing = c.verticalSpacing();
    k.horizontalSpacing = c.horizontalSpacing();
    return k;
}

dc::DCCentralRecord dc::layout::canonicalOf(const StyleShape *shape)
{
    const StyleCanonicalGeometry &c = shape->canonical();
    DCCentralRecord r;
    r.width = c.width;
    r.height = c.height;
    r.left = c.left;
    r.right = c.right;
    r.top = c.top;
    r.bottom = c.bottom;
    return r;
}

void dc::layout::setCanonicalOf(StyleShape *shape, const DCCentralRecord &record)
{
    StyleCanonicalGeometry c;
    c.width = record.width;
    c.height = record.height;
    c.left = record.left;
    c.right = record.right;
    c.top = record.top;
    c.bottom = record.bottom;
    shape->setCanonical(c);
}

dc::IStyleFrame *dc::layout::frameOf(StyleObject *object)
{
    return style_cast<IStyleFrame>(object);
}

dc::IStyleObjectContainer *dc::layout::containerOf(StyleObject *object)
{
    return style_cast<IStyleObjectContainer>(object);
}

bool dc::layout::isWorkspaceArtboard(const StyleObject *object)
{
    const StyleArtboard *artboard = style_cast<StyleArtboard>(const_cast<StyleObject *>(object));
    return artboard && artboard->isWorkspace();
}

// Null can mean that there is no layout or that the object's layout is of another class, so
// callers have to check even when they ask for creation.
dc::StyleObjectLayout *dc::layout::ownLayoutOf(StyleObject *object, bool create)
{
    return dynamic_cast<StyleObjectLayout *>(dc::layoutOf(object, create));
}

// A shape answers directly. Other objects, such as component states, go through their paint info,
// whose geometry part is brought up to date first. Without paint info the rectangle is null.
QRectF dc::layout::contentRectOf(StyleObject *object)
{
    if (StyleShape *shape = style_cast<StyleShape>(object))
        return shape->contentRect();
    StyleObjectPaintInfo *info = updatedPaintInfo(object, GeometryPart);
    return info ? info->contentRect : QRectF();
}

dc::StyleObjectLayout *dc::layout::parentLayoutOf(StyleObject *object)
{
    if (!object || !object->tree())
        return nullptr;
    return dynamic_cast<StyleObjectLayout *>(object->tree()->parentLayout(object));
}
