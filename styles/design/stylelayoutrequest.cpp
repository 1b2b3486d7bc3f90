/*
 * Turns a change to one shape in a layout into new rectangles for the frames around it. propose()
 * climbs from the shape's layout item through its parents, asks each level's rectForChild() how
 * much room it needs and collects the answers in a LayoutRequest, which apply() then writes to the
 * frame shapes. The pendingRects left by the climb are also read by layoutChildren(), so they may
 * be cleared only after apply(). With Measure the climb just answers a rectangle and records no
 * results.
 */
#include "stylelayout.h"
#include "stylelayout_p.h"

#include "stylecomponent.h"
#include "styleshape.h"

#include <algorithm>

using namespace dc::layout;

// Each call handles one level: the child's wish goes through item's rectForChild(), and the
// outcome becomes the wish put to item's parent. The returned rectangle belongs to the outermost
// level reached. A climb that starts at a shape passes its item as both item and child.
QRectF dc::propose(DCLayoutItem *item, DCLayoutItem *child, const QRectF &rect, int *flags,
                   LayoutRequest &request)
{
    item->invalidateMeasure();
    item->pendingRects.insert(child, rect);
    request.touched.insert(item);
    QRectF r = item->rectForChild(child, rect, flags);
    item->proposedRect = r;

    StyleObjectLayout *objectLayout = item->isObjectLayout() ? static_cast<StyleObjectLayout *>(item) : nullptr;
    bool stop = false;
    if (objectLayout) {
        r = objectLayout->fitRect(r);
        // A frame needs its fitted content plus padding: 100 by 50 with a padding of 10 on each
        // side becomes 120 by 70. Left and top stay where they are.
        if (IStyleFrame *frame = objectLayout->ownerFrame()) {
            const QMarginsF p = frame->padding();
            r.setWidth(r.width() + p.left() + p.right());
            r.setHeight(r.height() + p.top() + p.bottom());
        }
        // The test comes after the padding, so the answer for origin is its full frame. A null
        // origin lets the climb run to the outermost item.
        stop = request.origin && request.origin == objectLayout->frameOwner();
    }
    QRectF result = r;
    if (!stop) {
        if (DCLayoutItem *parent = item->parentItem())
            result = propose(parent, item, r, flags, request);
    }
    // Records this level's own r, not the parent's answer held in result.
    if (objectLayout && !(*flags & Measure)) {
        if (StyleShape *owner = objectLayout->frameOwner())
            request.results.insert(owner, r);
    }
    return result;
}

void dc::apply(LayoutRequest &request)
{
    for (auto it = request.results.cbegin(); it != request.results.cend(); ++it) {
        StyleShape *shape = it.key();
        // The request already placed everything around the shape: its new
        // rectangle goes in directly instead of starting another request.
        StyleObjectUpdateLocker lock(shape);
        // The rectangles in the request leave out the shape's translation, so it is added here.
        shape->setGeometry(it.value().translated(shape->translate()), Canonical | Pending);
    }
}

void dc::clearRequest(LayoutRequest &request)
{
    // A measuring climb fills touched as well, so this is needed even when nothing was applied.
    for (DCLayoutItem *item : std::as_const(request.touched))
        item->pendingRects.clear();
    request.touched.clear();
    request.results.clear();
}

namespace {

// Runs a request and clears it on every way out.
struct RequestScope
{
    // Lives until the caller's scope ends, which keeps pendingRects filled while apply() sets the
    // shapes' geometry.
    dc::LayoutRequest request;
    ~RequestScope() { dc::clearRequest(request); }
};

} // namespace

QRectF dc::DCStyleShapeLayoutItem::rectForChild(DCLayoutItem *child, const QRectF &childRect, int *flags)
{
    Q_UNUSED(child);
    Q_UNUSED(flags);
    QRectF r = childRect;
    // A hidden docked shape gives up its extent in the docking direction only: 100 by 30 at the
    // top becomes 100 by 0 before outerRect(). With other alignments it keeps its size.
    if (!shape->isVisible()) {
        const int align = alignOf(shape);
        if (align == AlignTop || align == AlignBottom)
            r.setHeight(0);
        else if (align == AlignLeft || align == AlignRight)
            r.setWidth(0);
    }
    return outerRect(shape, r, true);
}

QRectF dc::DCRowLayout::rectForChild(DCLayoutItem *child, const QRectF &rect, int *flags)
{
    const bool vertical = isVertical();
    QRectF r = rect;
    // Adds the gaps that now lie across the row between child and row edges. In a vertical row
    // spanning 0 to 100 with the child at 10 to 90, the wish grows by 10 on both sides.
    if (!(*flags & (Measure | Canonical))) {
        const QRectF g = child->geometry;
        if (vertical) {
            r.setLeft(r.left() - (g.left() - geometry.left()));
            r.setRight(r.right() + (geometry.right() - g.right()));
        } else {
            r.setTop(r.top() - (g.top() - geometry.top()));
            r.setBottom(r.bottom() + (geometry.bottom() - g.bottom()));
        }
    }
    QSizeF available;
    setMain(available, vertical, -1);
    setAcross(available, vertical, acrossOf(rect.size(), vertical));
    distribute(available, flags);
    double a = 0;
    bool after = false;
    for (int i = 0; i < items.size(); ++i) {
        DCLayoutItem *item = items.at(i);
        const DCRowSlot &slot = rowSlots.at(i);
        // Tested before isEmpty(), so an empty child still marks its place in the row. Its size is
        // already in r, and only the spacing before it is added.
        if (item == child) {
            if (vertical)
                r.setTop(r.top() - a);
            else
                r.setLeft(r.left() - a);
            a = slot.spacingAfter;
            after = true;
            continue;
        }
        if (item->isEmpty())
            continue;
        // Items before the child push the near edge out, later ones the far edge. With a 20 high
        // item, the child and a 30 high item, each with 5 after it, the top moves up by 20 and 5
        // and the bottom down by 35. The last item's spacing is not used.
        const double step = a + mainOf(slot.size, vertical);
        if (!after) {
            if (vertical)
                r.setTop(r.top() - step);
            else
                r.setLeft(r.left() - step);
        } else {
            if (vertical)
                r.setBottom(r.bottom() + step);
            else
                r.setRight(r.right() + step);
        }
        a = slot.spacingAfter;
    }
    return r;
}

QRectF dc::StyleObjectLayout::rectForChild(DCLayoutItem *child, const QRectF &childRect, int *flags)
{
    QRectF r = DCRowLayout::rectForChild(child, childRect, flags);
    // A fixed frame can be larger than its row. With frameRect from 0 to 200 and the row from 50
    // to 150, the wish grows by 50 at either end.
    if (hasFixedFrame() && !(*flags & (Measure | Canonical))) {
        r.adjust(-(geometry.left() - frameRect.left()), -(geometry.top() - frameRect.top()),
                 frameRect.right() - geometry.right(), frameRect.bottom() - geometry.bottom());
    }
    return r;
}

void dc::StyleObjectLayout::requestVisible(StyleShape *child, bool visible)
{
    activate(true);
    {
        StyleObjectUpdateLocker lock(child);
        child->setVisible(visible);
    }
    if (isDocked(child)) {
        activateOnce();
        requestGeometry(child, child->contentRect(), Pending);
    }
}

void dc::StyleObjectLayout::requestTranslate(StyleShape *child, const QPointF &offset)
{
    // Read before the layout is activated and the offset changes, so the proposal below asks for
    // the rectangle the shape had until now.
    const QRectF remembered = child->contentRect();
    activate(true);
    {
        StyleObjectUpdateLocker lock(child);
        child->setTranslate(offset);
    }
    if (DCStyleShapeLayoutItem *item = findItem(child)) {
        RequestScope scope;
        int flags = Pending;
        propose(item, item, remembered, &flags, scope.request);
        apply(scope.request);
    }
}

void dc::StyleObjectLayout::requestActiveState(StyleShape *component, int index)
{
    const QRectF remembered = component->contentRect();
    activate(true);
    {
        StyleObjectUpdateLocker lock(component);
        if (StyleComponent *c = style_cast<StyleComponent>(component))
            c->setActiveState(index);
    }
    if (DCStyleShapeLayoutItem *item = findItem(component)) {
        RequestScope scope;
        int flags = Pending;
        propose(item, item, remembered, &flags, scope.request);
        apply(scope.request);
    }
}

QRectF dc::StyleObjectLayout::requestGeometry(StyleShape *child, const QRectF &rect, int flags)
{
    // Does not activate the layout itself; requestVisible() does so beforehand. A shape without an
    // item gets an empty rectangle and changes nothing.
    DCStyleShapeLayoutItem *item = findItem(child);
    if (!item)
        return QRectF();
    RequestScope scope;
    const QRectF result = propose(item, item, rect, &flags, scope.request);
    apply(scope.request);
    return result;
}

void dc::StyleObjectLayout::requestConstraints(StyleShape *child, const StyleConstraints &constraints)
{
    StyleShape *frameShape = frameOwner();
    const QRectF remembered = frameShape ? frameShape->contentRect() : QRectF();
    activate(true);
    // Compared before the setter runs, while the child still has its old alignment. A new
    // alignment drops margins and size limits, and the canonical records are rebuilt by
    // normalizeCanonical() instead of being recaptured.
    const bool sameAlign = alignOf(child) == constraintAlignOf(constraints);
    {
        StyleObjectUpdateLocker lock(child);
        if (sameAlign) {
            child->setConstraints(constraints);
        } else {
            child->setConstraints(alignOnly(constraints));
            child->setMargins(QMarginsF());
            child->setMinimumSize(QSizeF(MinimumShapeSize, MinimumShapeSize));
            child->setMaximumSize(QSizeF(MaximumShapeSize, MaximumShapeSize));
        }
        state |= NeedsUpdate;
    }
    if (sameAlign)
        state |= RecaptureCanonical;
    else
        normalizeCanonical();
    if (frameShape)
        frameShape->setGeometry(remembered.translated(frameShape->translate()), Canonical | Pending);
}

void dc::StyleObjectLayout::requestMargins(StyleShape *child, const QMarginsF &margins)
{
    StyleShape *frameShape = frameOwner();
    const QRectF remembered = frameShape ? frameShape->contentRect() : QRectF();
    {
        StyleObjectUpdateLocker lock(child);
        child->setMargins(margins);
    }
    state |= RecaptureCanonical;
    if (frameShape)
        frameShape->setContentRect(remembered, Canonical | Pending);
}

void dc::StyleObjectLayout::requestFixedSize(bool fixed)
{
    IStyleFrame *frame = ownerFrame();
    if (!frame || !owner)
        return;
    const QRectF c = contentRectOf(owner);
    const QMarginsF p = frame->padding();
    // The reverse of the padding added in propose(), held at zero: a width of 15 with 10 on either
    // side gives 0, not -5.
    const QSizeF inner(std::max(0.0, c.width() - p.left() - p.right()),
                       std::max(0.0, c.height() - p.top() - p.bottom()));
    {
        StyleObjectUpdateLocker lock(owner);
        frame->setFixedSize(fixed);
        if (fixed)
            frame->setFrameSize(inner);
    }
    if (fixed) {
        state |= RecaptureCanonical;
    } else {
        activateOnce();
        // Returns at once while hasFixedFrame() is true, so it has to follow the setFixedSize()
        // call.
        normalizeCanonical();
    }
    if (StyleShape *frameShape = frameOwner())
        frameShape->setContentRect(c, Canonical | Pending);
}

void dc::StyleObjectLayout::requestContentAlignment(Qt::Alignment alignment)
{
    IStyleFrame *frame = ownerFrame();
    if (!frame || !owner)
        return;
    {
        StyleObjectUpdateLocker lock(owner);
        frame->setContentAlignment(alignment);
    }
    if (StyleShape *frameShape = frameOwner())
        frameShape->setContentRect(frameShape->contentRect(), Canonical | Pending);
}

QRectF dc::StyleObjectLayout::layoutClientRect()
{
    activateOnce();
    return m_central ? m_central->geometry : QRectF();
}

QRectF dc::StyleObjectLayout::requestClientRect(const QRectF &rect, int flags)
{
    activate(true);
    if (!m_central || !m_central->parentItem())
        return QRectF();
    RequestScope scope;
    // Starts at the parent, so the central item's own rectForChild() is not asked.
    const QRectF result = propose(m_central->parentItem(), m_central, rect, &flags, scope.request);
    apply(scope.request);
    return result;
}

QRectF dc::StyleObjectLayout::layoutChildRectForSize(StyleShape *child, const QSizeF &size, StyleShape *origin)
{
    activate(true);
    QRectF r(QPointF(0, 0), size);
    // A negative extent means the canonical one without margins: width -1 with a canonical width
    // of 120 and margins of 10 and 10 becomes 100. An extent of exactly zero is kept.
    if (size.isEmpty()) {
        const DCCentralRecord c = canonicalOf(child);
        const QMarginsF m = child->margins();
        if (r.width() < 0)
            r.setWidth(c.width - m.left() - m.right());
        if (r.height() < 0)
            r.setHeight(c.height - m.top() - m.bottom());
    }
    DCStyleShapeLayoutItem *item = findItem(child);
    if (!item)
        return QRectF();
    RequestScope scope;
    scope.request.origin = origin;
    int flags = Measure;
    return propose(item, item, r, &flags, scope.request);
}

QRectF dc::StyleObjectLayout::layoutChildren(const QRectF &rect, int flags)
{
    Q_UNUSED(flags);
    activateOnce();
    int canonical = Canonical;
    QRectF r = doLayout(rect, &canonical);
    if (hasFixedFrame())
        r = rect;
    frameRect = r;
    IStyleFrame *frame = ownerFrame();
    // A filled pendingRects means a request is under way for this layout, so the canonical records
    // are captured again from the outcome. Aspect ratio frames are left out.
    if (!pendingRects.isEmpty() && !(frame && frame->isAspectRatio())) {
        state |= RecaptureCanonical;
        activateOnce();
    }
    return r;
}

void dc::StyleObjectLayout::normalizeCanonical()
{
    if (hasFixedFrame())
        return;
    IStyleObjectContainer *container = containerOf(owner);
    if (!container)
        return;
    QList<StyleShape *> shapes;
    QRectF U;
    for (int i = 0; i < container->childCount(); ++i) {
        StyleShape *shape = asShape(container->childAt(i));
        if (!shape || alignOf(shape) != AlignNone)
            continue;
        const DCCentralRecord c = canonicalOf(shape);
        const QRectF r(c.left, c.top, c.width, c.height);
        U = shapes.isEmpty() ? r : U.united(r);
        shapes.append(shape);
    }
    for (StyleShape *shape : std::as_const(shapes)) {
        DCCentralRecord c = canonicalOf(shape);
        // The old left and top are kept because right and bottom are derived from them. For shapes
        // at x 10 to 40 and 50 to 100 the union is 10 to 100: the first gets left 0 and right 60,
        // the second left 40 and right 0.
        const double left = c.left, top = c.top;
        c.left = left - U.left();
        c.top = top - U.top();
        c.right = U.right() - (left + c.width);
        c.bottom = U.bottom() - (top + c.height);
        setCanonicalOf(shape, c);
    }
}

