/*
 * Implements the node of a tree of rectangles that share one widget: geometry, borders, focus and
 * mouse state, coordinate mapping, painting and hit testing. A node's rect is relative to its
 * parent's content corner, so painting, hit testing and mapping add up rects, borders and scroll
 * offsets along the parent chain. List order is stacking order: paint() goes through the children
 * from first to last, and hitTest() tries them from last to first. Changes to a rect, the parent
 * or the stacking order mark the parent's child index dirty, and the next hit test that needs it
 * rebuilds it. A parent owns its children, and the destructor unlinks the node and notifies the
 * control.
 */
#include "graphicprimitive.h"
#include "graphicprimitive_p.h"
#include "graphiccontrol.h"
#include "graphiccontrol_p.h"
#include "griddragdropobject.h"
#include "paintinghelpers_p.h"
#include "scrollablegraphicprimitive.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <QtCore/QVarLengthArray>
#include <QtGui/QFocusEvent>
#include <QtGui/QImage>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>

// The painter state every primitive starts from. Taken once per pass and put
// back after each primitive instead of a save() and restore() per primitive,
// which copy the painter's whole state: the tree's paint pass spends most of
// its time there otherwise.
struct OrvPainterBase
{
    // The clip region is read only when clipping is on; otherwise an empty region stands in, and
    // restoreClip() goes by the clipping flag instead of the region.
    explicit OrvPainterBase(const QPainter *p)
        : transform(p->worldTransform()),
          pen(p->pen()),
          brush(p->brush()),
          font(p->font()),
          background(p->background()),
          brushOrigin(p->brushOrigin()),
          hints(p->renderHints()),
          mode(p->compositionMode()),
          bgMode(p->backgroundMode()),
          opacity(p->opacity()),
          clipping(p->hasClipping()),
          clipRegion(p->hasClipping() ? p->clipRegion() : QRegion())
    {
    }

    // Puts back what a primitive may have changed, but for the transform and
    // the clip, which the next primitive sets for itself.
    void reset(QPainter *p) const
    {
        // Every setter in this function runs only on a difference, so a primitive that left the
        // painter alone costs comparisons and no state changes.
        if (p->pen() != pen)
            p->setPen(pen);
        if (p->brush() != brush)
            p->setBrush(brush);
        if (p->font() != font)
            p->setFont(font);
        if (p->background() != background)
            p->setBackground(background);
        if (p->brushOrigin() != brushOrigin)
            p->setBrushOrigin(brushOrigin);
        // Setting hints only adds them, so two steps are needed: first switch off those the
        // primitive added, then switch on the saved ones. If the base has A and the primitive left
        // A and B, the first call clears B and the second sets A.
        if (p->renderHints() != hints) {
            p->setRenderHints(p->renderHints() & ~hints, false);
            p->setRenderHints(hints, true);
        }
        if (p->compositionMode() != mode)
            p->setCompositionMode(mode);
        if (p->backgroundMode() != bgMode)
            p->setBackgroundMode(bgMode);
        if (p->opacity() != opacity)
            p->setOpacity(opacity);
    }

    // Puts back the two things reset() leaves out; called once, after the whole subtree is
    // painted.
    void restoreClip(QPainter *p) const
    {
        // The transform must come first: the saved region was read in the coordinates of this
        // transform, and setClipRegion() interprets it in the current one.
        p->setWorldTransform(transform);
        if (clipping)
            p->setClipRegion(clipRegion, Qt::ReplaceClip);
        else
            p->setClipping(false);
    }

    QTransform transform;
    QPen pen;
    QBrush brush;
    QFont font;
    QBrush background;
    QPointF brushOrigin;
    QPainter::RenderHints hints;
    QPainter::CompositionMode mode;
    Qt::BGMode bgMode;
    qreal opacity;
    bool clipping;
    // In the logical coordinates of the saved transform; meaningful only while clipping is true.
    QRegion clipRegion;
};

// The square cap extends a border line by half the pen width at both ends. drawBorderPrimitive()
// insets the line ends by the same half width, so the corners close: with a pen of 1, a line
// starting at 0.5 is drawn from 0.
GraphicPrimitivePrivate::GraphicPrimitivePrivate()
    : rect(0, 0, 100, 50),
      borderPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
      cursor(Qt::ArrowCursor)
{
}

GraphicPrimitivePrivate::~GraphicPrimitivePrivate() = default;

// The scroll offset this primitive applies to its content, or (0, 0) when it does not scroll. The
// static_cast relies on a rule: a class whose scrollable() returns true must derive from
// ScrollableGraphicPrimitive.
QPoint GraphicPrimitivePrivate::ownScroll(const GraphicPrimitive *p)
{
    if (!p->scrollable())
        return QPoint();
    const auto *s = static_cast<const ScrollableGraphicPrimitive *>(p);
    return QPoint(s->scrollX(), s->scrollY());
}

// The width and height a scrollable keeps out of its content on top of its borders. It is the
// difference between the plain border-only area and the class's own boundedRect(): 98 wide against
// 83 gives 15.
QPoint GraphicPrimitivePrivate::barExtent(const GraphicPrimitive *p)
{
    if (!p->scrollable())
        return QPoint();
    const auto *s = static_cast<const ScrollableGraphicPrimitive *>(p);
    // The qualified call picks the base calculation even when the class overrides boundedRect();
    // without it both rects would be the same and the result zero.
    const QRect inner = s->GraphicPrimitive::boundedRect();
    const QRect bounded = s->boundedRect();
    return QPoint(inner.width() - bounded.width(), inner.height() - bounded.height());
}

// The site position of the corner that p's rect is relative to: the sum of the ancestors'
// positions and left and top borders, less their scroll. A parent at (10, 20) with a border of 1
// and a horizontal scroll of 30 gives (-19, 21). The scroll of p itself is not included.
QPoint GraphicPrimitivePrivate::chainOffset(const GraphicPrimitive *p)
{
    QPoint offset;
    const GraphicPrimitive *child = p;
    // The child variable trails one level behind, because whether an ancestor's scroll counts
    // depends on the fixed flags of its direct child on the path, not on those of p. The two axes
    // are decided separately.
    for (const GraphicPrimitive *a = p->orv_d().parent; a; child = a, a = a->orv_d().parent) {
        offset += a->orv_d().rect.topLeft() + QPoint(a->borderLeft(), a->borderTop());
        if (a->scrollable()) {
            const auto *s = static_cast<const ScrollableGraphicPrimitive *>(a);
            if (!child->orv_d().fixedX)
                offset.rx() -= s->scrollX();
            if (!child->orv_d().fixedY)
                offset.ry() -= s->scrollY();
        }
    }
    return offset;
}

// Marks the index without rebuilding it, so a layout that moves many children pays for one rebuild
// at the next hit test rather than one per move.
void GraphicPrimitivePrivate::invalidateParentIndex(const GraphicPrimitive *child)
{
    if (GraphicPrimitive *parent = child->orv_d().parent)
        parent->orv_d().indexDirty = true;
}

// Sorts the children by where they begin along one axis, so that hitTest() can find those under a
// point without trying them all. The entries are positions in the children list, which is why a
// reorder makes the index stale just as a moved child does.
void GraphicPrimitivePrivate::buildIndex()
{
    indexDirty = false;
    // With few children there is no index, and hitTest() takes the missing pointer as the signal
    // to scan the list.
    if (children.size() < IndexThreshold) {
        childIndex.reset();
        return;
    }
    if (!childIndex)
        childIndex = std::make_unique<GraphicChildIndex>();
    GraphicChildIndex &index = *childIndex;
    index.order.clear();
    index.starts.clear();
    index.maxEnd.clear();
    index.fixed.clear();

    // The axis along which the children are spread the most, measured in
    // their own extents: columns of a row spread along x, rows along y.
    qint64 sumW = 0, sumH = 0;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (int i = 0; i < children.size(); ++i) {
        const GraphicPrimitivePrivate &cd = children.at(i)->orv_d();
        // A child fixed on either axis does not move with the scroll offset the others share, so
        // one lookup point cannot serve it. It goes to a separate list that hitTest() tries on
        // every lookup.
        if (cd.fixedX || cd.fixedY) {
            index.fixed.push_back(i);
            continue;
        }
        index.order.push_back(i);
        const QRect r = cd.rect.normalized();
        // Counting at least 1 for an empty child keeps the sums above zero, as they become
        // divisors below.
        sumW += qMax(1, r.width());
        sumH += qMax(1, r.height());
        minX = qMin(minX, r.left());
        maxX = qMax(maxX, r.left() + r.width());
        minY = qMin(minY, r.top());
        maxY = qMax(maxY, r.top() + r.height());
    }
    // Every child is fixed: there is no average to divide by, and the cleared arrays make the
    // lookup go through the fixed list alone.
    if (index.order.empty())
        return;
    const double n = double(index.order.size());
    // The covered length divided by the average child length. Ten columns of 100 by 30 side by
    // side give 1000 / 100 = 10 for x and 30 / 30 = 1 for y, so the index runs along x. The
    // subtraction is done in 64 bits because far apart coordinates could overflow an int.
    const double spreadX = double(qint64(maxX) - minX) / (double(sumW) / n);
    const double spreadY = double(qint64(maxY) - minY) / (double(sumH) / n);
    index.vertical = spreadY > spreadX;
    const bool vertical = index.vertical;
    // The span QRect::contains accepts along the axis, also for a negative extent.
    auto span = [&](int i) {
        const QRect &r = children.at(i)->orv_d().rect;
        const int origin = vertical ? r.top() : r.left();
        const int extent = vertical ? r.height() : r.width();
        // The second value is an exclusive end: origin 10 with extent 5 gives 10 and 15, covering
        // 10 to 14. With extent -4 it gives 6 and 11.
        return extent < 0 ? std::make_pair(origin + extent, origin + 1) : std::make_pair(origin, origin + extent);
    };
    std::stable_sort(index.order.begin(), index.order.end(),
                     [&](int a, int b) { return span(a).first < span(b).first; });
    // maxEnd holds the furthest end among this entry and those before it, not the entry's own end.
    // Spans 0-100, 10-20 and 30-40 give 100, 100, 100, so a backward walk from 50 does not stop
    // before it reaches the first, long span.
    int running = INT_MIN;
    for (int i : index.order) {
        const auto [first, end] = span(i);
        index.starts.push_back(first);
        running = qMax(running, end);
        index.maxEnd.push_back(running);
    }
}

GraphicPrimitive::GraphicPrimitive(GraphicControl *control, GraphicPrimitive *parent)
    : GraphicPrimitive(*new GraphicPrimitivePrivate, control, parent)
{
}

// Takes the control from the parent. The null check is needed because the delegated constructor
// runs before the assertion in the body.
GraphicPrimitive::GraphicPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(*new GraphicPrimitivePrivate, parent ? parent->control() : nullptr, parent)
{
    Q_ASSERT(parent);
}

// Takes ownership of dd, which must come from new because the destructor deletes it. The parent
// pointer is cleared before setParentGP(), which compares against it and returns early when
// nothing changes.
GraphicPrimitive::GraphicPrimitive(GraphicPrimitivePrivate &dd, GraphicControl *control,
                                   GraphicPrimitive *parent)
    : orv_d_ptr(&dd)
{
    GraphicPrimitivePrivate &d = orv_d();
    d.orv_q_ptr = this;
    d.mask = GridGraphicMask(this);
    d.parent = nullptr;
    setParentGP(parent);
    d.control = control;
    d.id = 0;
    d.rect = QRect(0, 0, 100, 50);
    d.opacity = 1.0;
    d.setFlag(GraphicPrimitivePrivate::Updating, false);
}

// The order matters. Life tokens expire first, so holders see the object as gone during the
// teardown. Leaving the parent's list comes next, then the children go while this node's data
// still exists, since their destructors edit its list. The control is told before the private data
// is deleted.
GraphicPrimitive::~GraphicPrimitive()
{
    endLife();
    setParentGP(nullptr);
    deleteChildren();
    if (orv_d().control)
        orv_d().control->deleteGPNotify(this);
    delete orv_d_ptr;
}

// Gives a weak reference that expires once endLife() drops the shared one, so a caller can check
// after running a handler whether the primitive was deleted meanwhile. The shared object is made
// on first request, and primitives nobody watches do not pay for it.
std::weak_ptr<const void> GraphicPrimitive::lifeToken() const
{
    const GraphicPrimitivePrivate &d = orv_d();
    if (!d.life)
        d.life = std::make_shared<const char>('\0');
    return d.life;
}

// Expires the tokens handed out so far; a second call has no effect.
void GraphicPrimitive::endLife()
{
    orv_d().life.reset();
}

void GraphicPrimitive::deleteChildren()
{
    // The loop ends because a child's destructor removes the child from this list through
    // setParentGP(nullptr). Taking the first entry anew each round also copes with a destructor
    // that deletes a sibling.
    GraphicPrimitivePrivate &d = orv_d();
    while (!d.children.isEmpty())
        delete d.children.first();
}

QRect GraphicPrimitive::clipRect() const { return orv_d().rect; }
int GraphicPrimitive::borderLeft() const { return orv_d().borderLeft; }
int GraphicPrimitive::borderRight() const { return orv_d().borderRight; }
int GraphicPrimitive::borderTop() const { return orv_d().borderTop; }
int GraphicPrimitive::borderBottom() const { return orv_d().borderBottom; }
const QPen &GraphicPrimitive::borderPen() const { return orv_d().borderPen; }

// Changes the flag and, when the active primitive is hidden, gives up its focus. It requests no
// layout or repaint when showing, so that is up to the caller.
void GraphicPrimitive::setVisibility(bool visible)
{
    GraphicPrimitivePrivate &d = orv_d();
    if (d.testFlag(GraphicPrimitivePrivate::Visible) == visible)
        return;
    d.setFlag(GraphicPrimitivePrivate::Visible, visible);
    if (!visible && d.control && d.control->activeGP() == this)
        clearFocus();
    // A hidden primitive is not painted, so an update requested just before hiding would leave the
    // flag set, and update() would then ignore requests after it is shown again.
    d.setFlag(GraphicPrimitivePrivate::Updating, false);
}

QRect GraphicPrimitive::viewRect() const { return orv_d().rect; }
QCursor GraphicPrimitive::cursor() const { return orv_d().cursor; }
bool GraphicPrimitive::hasCursor() const { return orv_d().testFlag(GraphicPrimitivePrivate::HasCursor); }

void GraphicPrimitive::updateLayout()
{
    // A child may change the list while laying out; walk a copy.
    const QList<GraphicPrimitive *> children = orv_d().children;
    for (GraphicPrimitive *child : children) {
        if (child->visibility())
            child->updateLayout();
    }
}

// Return true only from a class derived from ScrollableGraphicPrimitive: the scroll helpers cast
// on the strength of this answer.
bool GraphicPrimitive::scrollable() const { return false; }
bool GraphicPrimitive::embeded() const { return false; }
QSize GraphicPrimitive::sizeHint() const { return QSize(50, 10); }
void GraphicPrimitive::paintEvent(QPainter &) {}

// A pending update was computed for the old rect. Clearing the flag lets the next update() request
// the new area; an override that does not call this version keeps the old request in force.
void GraphicPrimitive::resizeEvent(const QRect &)
{
    orv_d().setFlag(GraphicPrimitivePrivate::Updating, false);
}

void GraphicPrimitive::wheelEvent(const QPoint &, QWheelEvent *) {}

// Brings the widget focus to the control as well, since key events reach the primitives through
// it. A null event counts as OtherFocusReason.
void GraphicPrimitive::focusInEvent(QFocusEvent *e)
{
    if (orv_d().control)
        orv_d().control->setFocus(e ? e->reason() : Qt::OtherFocusReason);
}

void GraphicPrimitive::focusOutEvent(QFocusEvent *) {}
void GraphicPrimitive::mouseMoveEvent(const QPoint &, QMouseEvent *) {}
void GraphicPrimitive::mousePressEvent(const QPoint &, QMouseEvent *) {}
void GraphicPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *) {}
void GraphicPrimitive::mouseDoubleClickEvent(const QPoint &, QMouseEvent *) {}
void GraphicPrimitive::mouseOverEvent(const QPoint &) {}
void GraphicPrimitive::mouseOutEvent() {}
void GraphicPrimitive::keyPressEvent(QKeyEvent *) {}
void GraphicPrimitive::keyReleaseEvent(QKeyEvent *) {}
void GraphicPrimitive::shortcutOverrideEvent(QKeyEvent *) {}
QVariant GraphicPrimitive::inputMethodQuery(Qt::InputMethodQuery) const { return QVariant(); }

void GraphicPrimitive::inputMethodEvent(QInputMethodEvent *e)
{
    if (e)
        e->ignore();
}

void GraphicPrimitive::windowBlockedEvent(QEvent *) {}
void GraphicPrimitive::windowUnBlockedEvent(QEvent *) {}

GraphicPrimitive::DropResult GraphicPrimitive::checkDragDropEvent(const QPoint &, GridDragDropObject *)
{
    return DropUnhandled;
}

// Climbs the parents until an override handles the request; at the root it ends without effect.
// The point is passed on unchanged, not mapped to the parent's coordinates.
void GraphicPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *e)
{
    if (GraphicPrimitive *parent = orv_d().parent)
        parent->showContextMenuEvent(point, e);
}

void GraphicPrimitive::toolTipEvent(const QPoint &, QHelpEvent *) {}
void GraphicPrimitive::timeoutEvent() {}

void GraphicPrimitive::paintBorder(QPainter &painter)
{
    // The painter's origin is at the outer corner here, borders included, so the frame starts at
    // (0, 0).
    drawBorderPrimitive(painter, borderPen(), QRect(QPoint(0, 0), size()), QRect(), borderLeft(),
                        borderRight(), borderTop(), borderBottom());
}

GridDragDropObject *GraphicPrimitive::createDragDropObject(const QPoint &) { return nullptr; }
void GraphicPrimitive::updateClip(const QRegion &) {}

GraphicControl *GraphicPrimitive::control() const { return orv_d().control; }
int GraphicPrimitive::id() const { return orv_d().id; }
void GraphicPrimitive::setId(int id) { orv_d().id = id; }
GraphicPrimitive *GraphicPrimitive::parentGP() const { return orv_d().parent; }

// Moves the primitive to the end of the new parent's list, which puts it on top of its siblings.
// With nullptr it is only detached, and whoever detached it then has to delete it.
void GraphicPrimitive::setParentGP(GraphicPrimitive *parent)
{
    GraphicPrimitivePrivate &d = orv_d();
    if (d.parent == parent)
        return;
    if (d.parent) {
        // Both parents need a new index: entries are list positions, and removing one child shifts
        // those behind it.
        d.parent->orv_d().children.removeOne(this);
        d.parent->orv_d().invalidateIndex();
    }
    if (parent) {
        parent->orv_d().children.append(this);
        parent->orv_d().invalidateIndex();
    }
    // The flag means being clipped to the parent's mask, so it does not carry over and has to be
    // set again under the new parent.
    d.setFlag(GraphicPrimitivePrivate::Masked, false);
    d.parent = parent;
}

const QList<GraphicPrimitive *> &GraphicPrimitive::childrenGP() const { return orv_d().children; }

// The last child is painted over the others and is tried first by hitTest(), so moving to the end
// of the list changes both. The index is invalidated although no rect changed, because it stores
// list positions.
void GraphicPrimitive::raise()
{
    GraphicPrimitive *parent = orv_d().parent;
    if (!parent)
        return;
    QList<GraphicPrimitive *> &siblings = parent->orv_d().children;
    if (siblings.size() < 2 || siblings.last() == this)
        return;
    siblings.removeOne(this);
    siblings.append(this);
    parent->orv_d().invalidateIndex();
}

// The reverse of raise(): the first child is painted under its siblings and gets a mouse position
// only where none of them does.
void GraphicPrimitive::lower()
{
    GraphicPrimitive *parent = orv_d().parent;
    if (!parent)
        return;
    QList<GraphicPrimitive *> &siblings = parent->orv_d().children;
    if (siblings.size() < 2 || siblings.first() == this)
        return;
    siblings.removeOne(this);
    siblings.prepend(this);
    parent->orv_d().invalidateIndex();
}

const QRect &GraphicPrimitive::rect() const { return orv_d().rect; }

// The one place in this code where the rect changes after construction, so the width and height
// setters go through it. An equal rect does nothing, which also stops a layout that sets the same
// geometry repeatedly from triggering itself.
void GraphicPrimitive::setRect(const QRect &rect)
{
    GraphicPrimitivePrivate &d = orv_d();
    if (d.rect == rect)
        return;
    d.rect = rect;
    // Marked before the handler runs, so a hit test made from resizeEvent() already works with the
    // new rect. The handler is called for a plain move too, not just for a new size.
    GraphicPrimitivePrivate::invalidateParentIndex(this);
    resizeEvent(rect);
    if (d.control)
        d.control->changed();
}

void GraphicPrimitive::setWidth(int width)
{
    if (orv_d().rect.width() == width)
        return;
    QRect r = orv_d().rect;
    // QRect keeps the left edge and moves the right one.
    r.setWidth(width);
    setRect(r);
}

void GraphicPrimitive::setHeight(int height)
{
    if (orv_d().rect.height() == height)
        return;
    QRect r = orv_d().rect;
    r.setHeight(height);
    setRect(r);
}

int GraphicPrimitive::left() const { return orv_d().rect.left(); }
int GraphicPrimitive::top() const { return orv_d().rect.top(); }
// Follows QRect: the last pixel inside, so left 10 and width 5 give 14, not 15. The same holds for
// bottom().
int GraphicPrimitive::right() const { return orv_d().rect.right(); }
int GraphicPrimitive::bottom() const { return orv_d().rect.bottom(); }
int GraphicPrimitive::width() const { return orv_d().rect.width(); }
int GraphicPrimitive::height() const { return orv_d().rect.height(); }
QSize GraphicPrimitive::size() const { return orv_d().rect.size(); }

// The area inside the borders, in coordinates that start at the outer corner: 100 by 50 with a
// border of 1 gives (1, 1) and 98 by 48. Borders wider than the primitive give a negative size.
QRect GraphicPrimitive::boundedRect() const
{
    const int l = borderLeft();
    const int t = borderTop();
    return QRect(l, t, width() - l - borderRight(), height() - t - borderBottom());
}

void GraphicPrimitive::setBorder(int width) { setBorder(width, width, width, width); }

// Note the order: left, right, top, bottom. No layout or repaint is requested. The parent's and
// the own child index stay valid, because a border shifts the children together and their rects do
// not change.
void GraphicPrimitive::setBorder(int left, int right, int top, int bottom)
{
    GraphicPrimitivePrivate &d = orv_d();
    d.borderLeft = left;
    d.borderRight = right;
    d.borderTop = top;
    d.borderBottom = bottom;
}

void GraphicPrimitive::setBorderLeft(int width) { orv_d().borderLeft = width; }
void GraphicPrimitive::setBorderRight(int width) { orv_d().borderRight = width; }
void GraphicPrimitive::setBorderTop(int width) { orv_d().borderTop = width; }
void GraphicPrimitive::setBorderBottom(int width) { orv_d().borderBottom = width; }
void GraphicPrimitive::setBorderPen(const QPen &pen) { orv_d().borderPen = pen; }
void GraphicPrimitive::setBorderBrush(const QBrush &brush) { orv_d().borderPen.setBrush(brush); }
QBrush GraphicPrimitive::borderBrush() const { return orv_d().borderPen.brush(); }
void GraphicPrimitive::setBorderColor(const QColor &color) { orv_d().borderPen.setColor(color); }
QColor GraphicPrimitive::borderColor() const { return orv_d().borderPen.color(); }

double GraphicPrimitive::opacity() const { return orv_d().opacity; }
void GraphicPrimitive::setOpacity(double opacity) { orv_d().opacity = opacity; }

void GraphicPrimitive::setCursor(const QCursor &cursor)
{
    orv_d().cursor = cursor;
    // Setting the arrow cursor amounts to having no cursor of one's own.
    orv_d().setFlag(GraphicPrimitivePrivate::HasCursor, cursor.shape() != Qt::ArrowCursor);
}

bool GraphicPrimitive::transparent() const { return orv_d().testFlag(GraphicPrimitivePrivate::Transparent); }

// Affects hit testing only: a transparent primitive and its whole subtree let the mouse through to
// what lies below, but are painted as usual.
void GraphicPrimitive::setTransparent(bool transparent)
{
    orv_d().setFlag(GraphicPrimitivePrivate::Transparent, transparent);
}

bool GraphicPrimitive::isMasked() const { return orv_d().testFlag(GraphicPrimitivePrivate::Masked); }

// A masked child is painted and hit only inside the mask rect of its parent, not inside its own
// mask.
void GraphicPrimitive::setMasked(bool masked)
{
    GraphicPrimitivePrivate &d = orv_d();
    if (d.testFlag(GraphicPrimitivePrivate::Masked) == masked)
        return;
    d.setFlag(GraphicPrimitivePrivate::Masked, masked);
    if (d.control)
        d.control->changed();
}

GridGraphicMask &GraphicPrimitive::mask() { return orv_d().mask; }
const GridGraphicMask &GraphicPrimitive::mask() const { return orv_d().mask; }

bool GraphicPrimitive::visibility() const { return orv_d().testFlag(GraphicPrimitivePrivate::Visible); }

// Checks the visible flags up to the root. It does not consider clipping, scrolling or whether the
// widget itself is shown.
bool GraphicPrimitive::visibleOnScreen() const
{
    for (const GraphicPrimitive *p = this; p; p = p->orv_d().parent) {
        if (!p->visibility())
            return false;
    }
    return true;
}

bool GraphicPrimitive::isUpdating() const { return orv_d().testFlag(GraphicPrimitivePrivate::Updating); }
bool GraphicPrimitive::isLeftButtonPressed() const { return orv_d().testFlag(GraphicPrimitivePrivate::Pressed); }

bool GraphicPrimitive::isLeftButtonDblClicked() const
{
    return orv_d().testFlag(GraphicPrimitivePrivate::DblClicked);
}

// Converts a rect measured from the outer corner to site coordinates. mapToSite() measures from
// inside the border, so the border is taken off again: at (10, 20) with a border of 1 and no
// parent, (0, 0) maps to (11, 21) and ends up as (10, 20).
static QRect siteUpdateRect(const GraphicPrimitive *p, const QRect &r)
{
    const QPoint topLeft = p->mapToSite(r.topLeft()) - QPoint(p->borderLeft(), p->borderTop());
    return QRect(topLeft, r.size());
}

// Repeated calls before the next paint collapse into one request: the Updating flag blocks them
// until painting, a resize or a visibility change clears it. The overload taking a rect neither
// tests nor sets the flag.
void GraphicPrimitive::update()
{
    GraphicPrimitivePrivate &d = orv_d();
    if (d.testFlag(GraphicPrimitivePrivate::Updating))
        return;
    d.setFlag(GraphicPrimitivePrivate::Updating, true);
    // clipRect() is in the parent's coordinates, like rect(); taking off the top left corner makes
    // it relative to this primitive.
    update(clipRect().translated(-d.rect.topLeft()));
}

void GraphicPrimitive::update(const QRect &rect)
{
    if (orv_d().control)
        orv_d().control->update(siteUpdateRect(this, rect));
}

// Paints at once through QWidget::repaint(), so it does not go by the Updating flag.
void GraphicPrimitive::repaint()
{
    repaint(clipRect().translated(-orv_d().rect.topLeft()));
}

void GraphicPrimitive::repaint(const QRect &rect)
{
    if (orv_d().control)
        orv_d().control->repaint(siteUpdateRect(this, rect));
}

// Goes by the control's active primitive, not by its focusedGP().
bool GraphicPrimitive::hasFocus() const
{
    return orv_d().control && orv_d().control->activeGP() == this;
}

void GraphicPrimitive::setFocus()
{
    if (orv_d().control)
        orv_d().control->setFocusGP(this, Qt::OtherFocusReason);
}

void GraphicPrimitive::clearFocus()
{
    GraphicControl *c = orv_d().control;
    if (!c || c->activeGP() != this)
        return;
    c->setFocusGP(nullptr, Qt::OtherFocusReason);
    // A control that has focus already gets no focus-in to hand it to the
    // root: do that here, or no primitive would keep the keyboard.
    if (c->hasFocus())
        c->setFocusGP(c->rootPrimitive(), Qt::OtherFocusReason);
    else
        c->setFocus(Qt::OtherFocusReason);
}

bool GraphicPrimitive::isMouseOver() const
{
    return orv_d().control && orv_d().control->overGP() == this;
}

// Climbs from the hovered primitive, so it is also true when the mouse is over a descendant.
bool GraphicPrimitive::isMouseOverRecursive() const
{
    if (!orv_d().control)
        return false;
    for (const GraphicPrimitive *p = orv_d().control->overGP(); p; p = p->orv_d().parent) {
        if (p == this)
            return true;
    }
    return false;
}

// The point is measured from inside the left and top borders, and this primitive's own scroll is
// ignored. mapFromSite() subtracts the same terms and is its exact inverse.
QPoint GraphicPrimitive::mapToSite(const QPoint &point) const
{
    const GraphicPrimitivePrivate &d = orv_d();
    return d.rect.topLeft() + QPoint(borderLeft(), borderTop()) + point
           + GraphicPrimitivePrivate::chainOffset(this);
}

QPoint GraphicPrimitive::mapFromSite(const QPoint &point) const
{
    const GraphicPrimitivePrivate &d = orv_d();
    return point - d.rect.topLeft() - QPoint(borderLeft(), borderTop())
           - GraphicPrimitivePrivate::chainOffset(this);
}

// Without a control there is no widget to map through, and site coordinates are returned as they
// are.
QPoint GraphicPrimitive::mapToGlobal(const QPoint &point) const
{
    return orv_d().control ? orv_d().control->mapToGlobal(mapToSite(point)) : mapToSite(point);
}

QPoint GraphicPrimitive::mapFromGlobal(const QPoint &point) const
{
    return mapFromSite(orv_d().control ? orv_d().control->mapFromGlobal(point) : point);
}

// Unlike mapToSite(), the point counts from the outer corner and moves with the own scroll. At
// (10, 20) with a vertical scroll of 30 and no parent, (0, 40) becomes (10, 30).
QPoint GraphicPrimitive::mapViewportToSite(const QPoint &point) const
{
    return orv_d().rect.topLeft() + point - GraphicPrimitivePrivate::ownScroll(this)
           + GraphicPrimitivePrivate::chainOffset(this);
}

QPoint GraphicPrimitive::mapViewportFromSite(const QPoint &point) const
{
    return point - orv_d().rect.topLeft() + GraphicPrimitivePrivate::ownScroll(this)
           - GraphicPrimitivePrivate::chainOffset(this);
}

QPoint GraphicPrimitive::mapViewportToGlobal(const QPoint &point) const
{
    const QPoint site = mapViewportToSite(point);
    return orv_d().control ? orv_d().control->mapToGlobal(site) : site;
}

QPoint GraphicPrimitive::mapViewportFromGlobal(const QPoint &point) const
{
    return mapViewportFromSite(orv_d().control ? orv_d().control->mapFromGlobal(point) : point);
}

// The rect is in the same coordinates as rect(), so the primitive's own position is not added:
// with a chain offset of (11, 21), a corner at (5, 5) goes to (16, 26). The own scroll is
// subtracted as well.
QRect GraphicPrimitive::translateToSiteRect(const QRect &rect) const
{
    return rect.translated(GraphicPrimitivePrivate::chainOffset(this) - GraphicPrimitivePrivate::ownScroll(this));
}

QRect GraphicPrimitive::translateFromSiteRect(const QRect &rect) const
{
    return rect.translated(GraphicPrimitivePrivate::ownScroll(this) - GraphicPrimitivePrivate::chainOffset(this));
}

// Decides whether a mouse event counts as a click here: the mouse must still be over this
// primitive or a descendant, no drag may be under way, and the button must match. The release that
// follows a double click is rejected unless dblClick is true.
bool GraphicPrimitive::checkClickEvent(QMouseEvent *e, bool dblClick, Qt::MouseButton button) const
{
    if (!e || !isMouseOverRecursive())
        return false;
    // The control needs no null check, since isMouseOverRecursive() has returned false without
    // one.
    if (GridDragDropObject *drag = orv_d().control->getDragDropObject()) {
        if (drag->state() == GridDragDropObject::DragDropStarted)
            return false;
    }
    if (e->button() != button)
        return false;
    return dblClick || !isLeftButtonDblClicked();
}

Effects *GraphicPrimitive::effects() const
{
    return orv_d().control ? orv_d().control->effects() : nullptr;
}

// Paints one primitive for a clip made of several rectangles, with a full save() and restore();
// paintRect() is the quicker counterpart for a single rectangle.
void GraphicPrimitive::paintData(QPainter *painter, const OrvPaintData &data)
{
    GraphicPrimitive *p = data.primitive;
    painter->save();
    // The clip is set before the translation because data.clip is in the coordinates of the whole
    // pass, not in those of the primitive.
    painter->setClipRegion(data.clip, Qt::ReplaceClip);
    painter->translate(data.x, data.y);
    if (data.opacity != 1.0)
        painter->setOpacity(data.opacity);
    p->paintEvent(*painter);
    p->paintBorder(*painter);
    p->orv_d().setFlag(GraphicPrimitivePrivate::Updating, false);
    painter->restore();
}

// Serves two passes. With a painter it draws the subtree; with nullptr it draws nothing and
// reports to each primitive the part of it that is left visible. The clips replace the painter's
// own clip during the pass, so a caller that wants to limit the drawing must do so through the
// clip argument.
void GraphicPrimitive::paint(QPainter *painter, int offsetX, int offsetY, int scrollX, int scrollY,
                             double opacity, const QRegion &clip)
{
    // A single rectangle allows cheap QRect arithmetic further down. Since children come through
    // here too, a child whose share of a complex clip is one rectangle switches to this path.
    if (painter && clip.rectCount() <= 1) {
        const OrvPainterBase base(painter);
        paintRect(painter, offsetX, offsetY, scrollX, scrollY, opacity, clip.boundingRect(), base);
        base.restoreClip(painter);
        return;
    }
    GraphicPrimitivePrivate &d = orv_d();
    const bool visible = d.testFlag(GraphicPrimitivePrivate::Visible);
    QRect r = clipRect();
    // In the clip pass a hidden primitive is still visited, with an empty region, so that it and
    // its descendants learn that nothing of them shows.
    if (!visible)
        r.setSize(QSize(0, 0));

    const int dx = offsetX - scrollX;
    const int dy = offsetY - scrollY;
    const QRegion region = clip.intersected(r.translated(dx, dy));
    // The outer corner in site coordinates. With a content corner at 11, a scroll of 30 and a left
    // of 40, it lies at 11 - 30 + 40 = 21.
    const QPoint origin(dx + d.rect.left(), dy + d.rect.top());
    const double effective = opacity * d.opacity;

    if (painter) {
        // Nothing shows here, and children are clipped to this region, so the whole subtree can be
        // skipped.
        if (region.isEmpty())
            return;
        OrvPaintData data;
        data.primitive = this;
        data.opacity = effective;
        data.x = origin.x();
        data.y = origin.y();
        data.clip = region;
        paintData(painter, data);
    } else {
        // Handed over relative to the primitive's outer corner.
        updateClip(region.translated(-origin));
    }

    if (d.children.isEmpty())
        return;

    const QPoint scroll = GraphicPrimitivePrivate::ownScroll(this);
    const QPoint bars = GraphicPrimitivePrivate::barExtent(this);
    const int bl = borderLeft();
    const int bt = borderTop();
    // The area open to children: the rect without its borders and without the strip barExtent()
    // reports, so children cannot draw over either.
    const QRect inner = d.rect.translated(dx, dy).adjusted(bl, bt, -(borderRight() + bars.x()),
                                                           -(borderBottom() + bars.y()));
    const QRegion innerRegion = region.intersected(inner);
    const QRect maskRect = d.mask.rect().translated(origin + QPoint(bl, bt));

    // A child may be deleted by its own clip handler; walk a copy.
    const QList<GraphicPrimitive *> children = d.children;
    for (GraphicPrimitive *child : children) {
        const GraphicPrimitivePrivate &cd = child->orv_d();
        if (painter && !cd.testFlag(GraphicPrimitivePrivate::Visible))
            continue;
        QRegion childRegion = innerRegion;
        if (cd.testFlag(GraphicPrimitivePrivate::Masked))
            childRegion = childRegion.intersected(maskRect);
        if (painter && childRegion.isEmpty())
            continue;
        // The fixed flags drop the scroll per axis, so a child fixed in y stays put vertically and
        // still scrolls sideways.
        child->paint(painter, origin.x() + bl, origin.y() + bt, cd.fixedX ? 0 : scroll.x(),
                     cd.fixedY ? 0 : scroll.y(), effective, childRegion);
    }
}

// Same result as paint() for a single clip rectangle, with the painter's state put back from base
// instead of saved per primitive. On return the transform and clip are those of the last primitive
// painted; paint() restores them once at the end.
void GraphicPrimitive::paintRect(QPainter *painter, int offsetX, int offsetY, int scrollX, int scrollY,
                                 double opacity, const QRect &clip, const OrvPainterBase &base)
{
    GraphicPrimitivePrivate &d = orv_d();
    if (!d.testFlag(GraphicPrimitivePrivate::Visible))
        return;
    const int dx = offsetX - scrollX;
    const int dy = offsetY - scrollY;
    const QRect visible = clip.intersected(clipRect().translated(dx, dy));
    if (visible.isEmpty())
        return;
    const QPoint origin(dx + d.rect.left(), dy + d.rect.top());
    // Opacity multiplies down the tree: 0.5 inside 0.5 paints at 0.25.
    const double effective = opacity * d.opacity;

    // One transform change per primitive: the base translated to the origin,
    // with the clip given in the primitive's own coordinates.
    QTransform transform = base.transform;
    transform.translate(origin.x(), origin.y());
    painter->setWorldTransform(transform);
    painter->setClipRect(visible.translated(-origin), Qt::ReplaceClip);
    if (effective != 1.0)
        painter->setOpacity(effective);
    // The border goes over the primitive's own content; the children come later but are clipped to
    // the area inside it.
    paintEvent(*painter);
    paintBorder(*painter);
    d.setFlag(GraphicPrimitivePrivate::Updating, false);
    // Must happen before the children are painted, or they would inherit the pen, font or opacity
    // left behind here.
    base.reset(painter);

    if (d.children.isEmpty())
        return;
    const QPoint scroll = GraphicPrimitivePrivate::ownScroll(this);
    const QPoint bars = GraphicPrimitivePrivate::barExtent(this);
    const int bl = borderLeft();
    const int bt = borderTop();
    const QRect inner = visible.intersected(d.rect.translated(dx, dy).adjusted(
        bl, bt, -(borderRight() + bars.x()), -(borderBottom() + bars.y())));
    if (inner.isEmpty())
        return;
    const QRect maskRect = d.mask.rect().translated(origin + QPoint(bl, bt));
    const int cx = origin.x() + bl;
    const int cy = origin.y() + bt;
    const QList<GraphicPrimitive *> children = d.children;
    for (GraphicPrimitive *child : children) {
        const GraphicPrimitivePrivate &cd = child->orv_d();
        if (!cd.testFlag(GraphicPrimitivePrivate::Visible))
            continue;
        const int csx = cd.fixedX ? 0 : scroll.x();
        const int csy = cd.fixedY ? 0 : scroll.y();
        QRect childClip = inner;
        if (cd.testFlag(GraphicPrimitivePrivate::Masked))
            childClip = childClip.intersected(maskRect);
        if (childClip.isEmpty())
            continue;
        child->paintRect(painter, cx, cy, csx, csy, effective, childClip, base);
    }
}

// Returns the topmost primitive under pos, or nullptr when the point misses, or when this one is
// hidden or transparent. A point on the border, or on no child, yields this primitive itself.
// Offsets and clips are built up as in paintRect(), so what can be hit matches what is shown,
// except that d.rect is used here in place of clipRect().
GraphicPrimitive *GraphicPrimitive::hitTest(const QPoint &pos, int offsetX, int offsetY, int scrollX,
                                            int scrollY, const QRect &clip)
{
    const GraphicPrimitivePrivate &d = orv_d();
    const int dx = offsetX - scrollX;
    const int dy = offsetY - scrollY;
    const QRect visible = clip.intersected(d.rect.translated(dx, dy));
    if (!d.testFlag(GraphicPrimitivePrivate::Visible) || d.testFlag(GraphicPrimitivePrivate::Transparent)
        || !visible.contains(pos))
        return nullptr;

    GraphicPrimitive *candidate = this;
    if (d.children.isEmpty())
        return candidate;

    const QPoint scroll = GraphicPrimitivePrivate::ownScroll(this);
    const QPoint bars = GraphicPrimitivePrivate::barExtent(this);
    const int bl = borderLeft();
    const int bt = borderTop();
    const QPoint origin(dx + d.rect.left(), dy + d.rect.top());
    const QRect inner = visible.intersected(d.rect.translated(dx, dy).adjusted(
        bl, bt, -(borderRight() + bars.x()), -(borderBottom() + bars.y())));
    // The point is on the border or on the strip kept free of content, where children are clipped
    // away.
    if (!inner.contains(pos))
        return candidate;
    const QRect maskRect = d.mask.rect().translated(origin + QPoint(bl, bt));
    const int cx = origin.x() + bl;
    const int cy = origin.y() + bt;

    // The last child in list order wins: test from the top down and stop at
    // the first hit.
    auto tryChild = [&](GraphicPrimitive *child) -> GraphicPrimitive * {
        const GraphicPrimitivePrivate &cd = child->orv_d();
        // Visibility is tested here and not in the index, so showing or hiding a child needs no
        // rebuild.
        if (!cd.testFlag(GraphicPrimitivePrivate::Visible))
            return nullptr;
        const int csx = cd.fixedX ? 0 : scroll.x();
        const int csy = cd.fixedY ? 0 : scroll.y();
        // Cheap rejection before any clip arithmetic: most siblings miss.
        if (!cd.rect.translated(cx - csx, cy - csy).contains(pos))
            return nullptr;
        QRect childClip = inner;
        if (cd.testFlag(GraphicPrimitivePrivate::Masked))
            childClip = childClip.intersected(maskRect);
        if (childClip.isEmpty())
            return nullptr;
        return child->hitTest(pos, cx, cy, csx, csy, childClip);
    };

    GraphicPrimitivePrivate &md = const_cast<GraphicPrimitivePrivate &>(d);
    if (md.indexDirty)
        md.buildIndex();
    if (!md.childIndex) {
        for (auto it = d.children.crbegin(); it != d.children.crend(); ++it) {
            if (GraphicPrimitive *hit = tryChild(*it))
                return hit;
        }
        return candidate;
    }

    // Unfixed children share one offset: look the point up in their index.
    const GraphicChildIndex &index = *md.childIndex;
    // The point in the children's own coordinates, with the scroll added back: at a content corner
    // of 11 and a scroll of 30, position 21 becomes 40.
    const QPoint q = pos - QPoint(cx - scroll.x(), cy - scroll.y());
    const int along = index.vertical ? q.y() : q.x();
    QVarLengthArray<int, 16> candidates;
    auto upper = std::upper_bound(index.starts.begin(), index.starts.end(), along);
    // Starts at the last child beginning at or before the point and walks back until no earlier
    // one can reach it. For spans 0-10, 10-20 and 20-30 and the point 15, it takes the second and
    // stops at the first, whose maxEnd of 10 is not beyond 15.
    for (auto i = upper - index.starts.begin() - 1; i >= 0 && index.maxEnd[size_t(i)] > along; --i) {
        const int child = index.order[size_t(i)];
        // The index covers one axis only; this checks the other as well.
        if (d.children.at(child)->orv_d().rect.contains(q))
            candidates.append(child);
    }
    // Added without a check, because q includes a scroll that does not fully apply to them;
    // tryChild() tests them with their own offset.
    for (int child : index.fixed)
        candidates.append(child);
    // The candidates come in order of position along the axis. Sorting the list positions
    // downwards restores top to bottom, so the result is the same as that of the plain scan.
    std::sort(candidates.begin(), candidates.end(), std::greater<int>());
    for (int child : candidates) {
        if (GraphicPrimitive *hit = tryChild(d.children.at(child)))
            return hit;
    }
    return candidate;
}

// Offsetting by minus the own position puts the outer corner at the painter's origin: with left at
// 10, -10 + 10 = 0. The control's window opacity is multiplied in.
void GraphicPrimitive::print(QPainter &painter)
{
    const double windowOpacity = orv_d().control ? orv_d().control->windowOpacity() : 1.0;
    paint(&painter, -left(), -top(), 0, 0, windowOpacity, QRegion(QRect(QPoint(0, 0), size())));
}

// The four widths only decide which sides are drawn; the thickness comes from the pen.
void GraphicPrimitive::drawBorderPrimitive(QPainter &painter, const QPen &pen, const QRect &rect, const QRect &,
                                           int left, int right, int top, int bottom)
{
    if (left == 0 && right == 0 && top == 0 && bottom == 0)
        return;
    const QPen saved = painter.pen();
    painter.setPen(pen);
    // Half the pen width inwards keeps the stroke inside the rect: for 100 by 50 and a pen of 1,
    // the left line runs at x = 0.5 from y = 0.5 to 49.5.
    const qreal h = pen.widthF() / 2.0;
    const qreal x = rect.left();
    const qreal y = rect.top();
    const qreal w = rect.width();
    const qreal hh = rect.height();
    if (left > 0)
        painter.drawLine(QPointF(x + h, y + h), QPointF(x + h, y + hh - h));
    if (bottom > 0)
        painter.drawLine(QPointF(x + h, y + hh - h), QPointF(x + w - h, y + hh - h));
    if (right > 0)
        painter.drawLine(QPointF(x + w - h, y + hh - h), QPointF(x + w - h, y + h));
    if (top > 0)
        painter.drawLine(QPointF(x + w - h, y + h), QPointF(x + h, y + h));
    painter.setPen(saved);
}

void orv_drawFocusFrame(QPainter *painter, const QColor &background, const QRect &rect, const QWidget *widget)
{
    if (!painter || !widget)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    // Many styles draw the focus rect only when the state says that focus was moved by keyboard.
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    option.backgroundColor = background;
    option.rect = rect;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, widget);
    // Whatever the style draws (some draw a faint or dotted frame), the
    // frame's edge is a line that stands out from the ground at 3:1: the
    // highlight colour where it does, else the text's.
    const QPalette &palette = option.palette;
    // Without a valid background the contrast is measured against the palette's base colour.
    const QColor ground = background.isValid() ? background : palette.color(QPalette::Base);
    const QColor line = legibleTextColor(palette.color(QPalette::Highlight), ground,
                                         { palette.color(QPalette::Text), palette.color(QPalette::WindowText) }, 3.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    orv_fillOutline(painter, rect, line);
    painter->restore();
}

// print() draws at the origin, so the translation puts the primitive where its rect lies in its
// parent's coordinates.
void orv_printPrimitive(QPainter *painter, GraphicPrimitive *primitive)
{
    if (!painter || !primitive)
        return;
    painter->save();
    painter->translate(primitive->rect().topLeft());
    primitive->print(*painter);
    painter->restore();
}

// Renders into an image first and then draws that image at the rect's position. An empty size
// returns early, as a QImage without pixels cannot be painted on.
void orv_printPrimitiveImage(QPainter *painter, GraphicPrimitive *primitive)
{
    if (!painter || !primitive || primitive->size().isEmpty())
        return;
    QImage image(primitive->size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and whatever the primitive leaves unpainted must stay
    // see-through.
    image.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn below.
        QPainter imagePainter(&image);
        primitive->print(imagePainter);
    }
    painter->drawImage(primitive->rect().topLeft(), image);
}
