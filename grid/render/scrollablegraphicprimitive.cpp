/*
 * Lets a primitive show content larger than itself, with real QScrollBar widgets placed over the
 * control. A layout runs updateScrollBars(), which compares the view size with the room inside the
 * primitive, decides on both bars together, places them and sets their ranges. In the other
 * direction a bar's valueChanged reaches slot_valueChanged(), which stores the position in the
 * owner and then calls its scroll event, by default a repaint. The flags horBarVisible and
 * verBarVisible record which bars are wanted; the widgets are created on first need and kept when
 * their flag is cleared.
 */
#include "scrollablegraphicprimitive.h"
#include "scrollablegraphicprimitive_p.h"
#include "graphiccontrol.h"
#include "graphicprimitivescrollbar.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

// Undecided means that the content fits only if the bar of the other axis stays away.
enum Need
{
    No,
    Yes,
    Undecided
};

// Here available is the room left when the other axis has its bar, and areaBarExtent is what that
// bar takes. With 183 and 17, content of 183 needs no bar, content of 201 needs one, and content
// from 184 to 200 depends on the other axis.
Need barNeed(ScrollableGraphicPrimitive::ScrollOverflow overflow, int available, int areaBarExtent, int content)
{
    if (overflow == ScrollableGraphicPrimitive::OverflowHidden)
        return No;
    if (overflow == ScrollableGraphicPrimitive::OverflowScroll)
        return Yes;
    if (available >= content)
        return No;
    if (available + areaBarExtent < content)
        return Yes;
    return Undecided;
}

} // namespace

ScrollableGraphicPrimitive::ScrollableGraphicPrimitive(GraphicControl *control)
    : ScrollableGraphicPrimitive(*new ScrollableGraphicPrimitivePrivate, control, nullptr)
{
}

ScrollableGraphicPrimitive::ScrollableGraphicPrimitive(GraphicPrimitive *parent)
    : ScrollableGraphicPrimitive(*new ScrollableGraphicPrimitivePrivate, parent ? parent->control() : nullptr,
                                 parent)
{
}

ScrollableGraphicPrimitive::ScrollableGraphicPrimitive(ScrollableGraphicPrimitivePrivate &dd,
                                                       GraphicControl *control, GraphicPrimitive *parent)
    : GraphicPrimitive(dd, control, parent)
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    // Content starts as large as the primitive, so viewRect() equals rect() until either of them
    // changes.
    d.viewSize = rect().size();
}

ScrollableGraphicPrimitive::~ScrollableGraphicPrimitive()
{
    // The bars are children of the control, not of this primitive, so Qt would delete them only
    // with the control.
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    delete d.verBar;
    d.verBar = nullptr;
    delete d.horBar;
    d.horBar = nullptr;
}

// Drops the bar pointers without deleting the bars, so it has to run before any bar exists.
void ScrollableGraphicPrimitive::initGP()
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    d.verBar = nullptr;
    d.horBar = nullptr;
    d.verBarVisible = false;
    d.horBarVisible = false;
}

int ScrollableGraphicPrimitive::scrollX() const { return orv_d().scrollX; }
int ScrollableGraphicPrimitive::scrollY() const { return orv_d().scrollY; }
bool ScrollableGraphicPrimitive::canScrollX() const { return true; }
bool ScrollableGraphicPrimitive::canScrollY() const { return true; }

// Runs after the new position is stored, so code called from here reads the new value from
// scrollX().
void ScrollableGraphicPrimitive::scrollXEvent(int)
{
    if (orv_d().updateOnScrolling)
        update();
}

void ScrollableGraphicPrimitive::scrollYEvent(int)
{
    if (orv_d().updateOnScrolling)
        update();
}

// Takes the larger extent on each axis and keeps the top-left corner: a rect of 100 by 50 with a
// view of 300 by 40 gives 300 by 50.
QRect ScrollableGraphicPrimitive::viewRect() const
{
    QRect r = rect();
    const QSize view = orv_d().viewSize;
    if (view.width() > r.width())
        r.setWidth(view.width());
    if (view.height() > r.height())
        r.setHeight(view.height());
    return r;
}

void ScrollableGraphicPrimitive::updateLayout()
{
    // Bars first: boundedRect() subtracts the visible ones, so a layout reading it earlier would
    // work with the old area.
    updateScrollBars();
    GraphicPrimitive::updateLayout();
}

bool ScrollableGraphicPrimitive::scrollable() const { return true; }

void ScrollableGraphicPrimitive::wheelEvent(const QPoint &, QWheelEvent *e)
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    const QPoint delta = e->angleDelta();
    QScrollBar *bar = nullptr;
    // The horizontal bar gets the event only when the sideways part is strictly larger. A tie, or
    // a missing horizontal bar, goes to the vertical one; without that bar too, nothing is sent.
    if (d.horBarVisible && d.horBar && qAbs(delta.y()) < qAbs(delta.x()))
        bar = d.horBar;
    else if (d.verBarVisible && d.verBar)
        bar = d.verBar;
    if (bar)
        QCoreApplication::sendEvent(bar, e);
}

// Stores the position as given: it is not clamped, the bar does not move and scrollXEvent() is not
// called. Callers that need the event call it themselves, as scrollHorChanged() does.
void ScrollableGraphicPrimitive::setScrollX(int value)
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    if (d.scrollX == value)
        return;
    d.scrollX = value;
    if (control())
        control()->changed();
}

void ScrollableGraphicPrimitive::setScrollY(int value)
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    if (d.scrollY == value)
        return;
    d.scrollY = value;
    if (control())
        control()->changed();
}

// Same order as in the bar's slot: compare, store, then notify, so the event comes only for a real
// change.
void ScrollableGraphicPrimitive::scrollHorChanged(int value)
{
    if (value == scrollX())
        return;
    setScrollX(value);
    scrollXEvent(value);
}

void ScrollableGraphicPrimitive::scrollVerChanged(int value)
{
    if (value == scrollY())
        return;
    setScrollY(value);
    scrollYEvent(value);
}

QScrollBar *ScrollableGraphicPrimitive::scrollHor()
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    if (!d.horBar) {
        d.horBar = new GraphicPrimitiveScrollBar(Qt::Horizontal, this);
        // Hidden explicitly, since Qt would otherwise show the new child together with its parent.
        // setScrollBarsPosition() shows it once it has its place.
        d.horBar->hide();
    }
    return d.horBar;
}

QScrollBar *ScrollableGraphicPrimitive::scrollVer()
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    if (!d.verBar) {
        d.verBar = new GraphicPrimitiveScrollBar(Qt::Vertical, this);
        d.verBar->hide();
    }
    return d.verBar;
}

bool ScrollableGraphicPrimitive::isHorScrollBarVisible() const { return orv_d().horBarVisible; }
bool ScrollableGraphicPrimitive::isVerScrollBarVisible() const { return orv_d().verBarVisible; }

// Sets the flag and makes sure the bar exists, but does not show or hide the widget;
// setScrollBarsPosition() does. updateScrollBars() relies on this when it uses the bar without a
// null test.
void ScrollableGraphicPrimitive::setHorScrollBarVisible(bool visible)
{
    orv_d().horBarVisible = visible;
    if (visible)
        scrollHor();
}

void ScrollableGraphicPrimitive::setVerScrollBarVisible(bool visible)
{
    orv_d().verBarVisible = visible;
    if (visible)
        scrollVer();
}

ScrollableGraphicPrimitive::ScrollOverflow ScrollableGraphicPrimitive::overflowX() const { return orv_d().overflowX; }
ScrollableGraphicPrimitive::ScrollOverflow ScrollableGraphicPrimitive::overflowY() const { return orv_d().overflowY; }

void ScrollableGraphicPrimitive::setOverflow(ScrollOverflow overflow)
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    if (d.overflowX == overflow && d.overflowY == overflow)
        return;
    // Both axes are stored before the single update, because the need for one bar can depend on
    // the other.
    d.overflowX = overflow;
    d.overflowY = overflow;
    updateScrollBars();
}

void ScrollableGraphicPrimitive::setOverflowX(ScrollOverflow overflow)
{
    if (orv_d().overflowX == overflow)
        return;
    orv_d().overflowX = overflow;
    updateScrollBars();
}

void ScrollableGraphicPrimitive::setOverflowY(ScrollOverflow overflow)
{
    if (orv_d().overflowY == overflow)
        return;
    orv_d().overflowY = overflow;
    updateScrollBars();
}

QSize ScrollableGraphicPrimitive::viewSize() const { return orv_d().viewSize; }
// Only stores the size; bars and ranges follow at the next updateScrollBars() or updateLayout().
void ScrollableGraphicPrimitive::setViewSize(const QSize &size) { orv_d().viewSize = size; }
bool ScrollableGraphicPrimitive::isUpdateOnScrolling() const { return orv_d().updateOnScrolling; }
void ScrollableGraphicPrimitive::setUpdateOnScrolling(bool update) { orv_d().updateOnScrolling = update; }

// The area left for content. It goes by the flags, so a bar that is wanted but off screen still
// takes its room; qMax keeps tiny primitives from getting a negative size.
QRect ScrollableGraphicPrimitive::boundedRect() const
{
    const ScrollableGraphicPrimitivePrivate &d = orv_d();
    QRect r = GraphicPrimitive::boundedRect();
    if (d.horBarVisible && d.horBar)
        r.setHeight(qMax(0, r.height() - d.horBar->sizeHint().height()));
    if (d.verBarVisible && d.verBar)
        r.setWidth(qMax(0, r.width() - d.verBar->sizeHint().width()));
    return r;
}

// Asks the nearest scroll area at or above the control, so the bars here get the thickness of that
// area's own. Without one, or without a control, the result is an invalid QSize.
QSize ScrollableGraphicPrimitive::scrollBarSizeHint(Qt::Orientation orientation) const
{
    for (QWidget *w = control(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            return orientation == Qt::Horizontal ? area->horizontalScrollBar()->sizeHint()
                                                 : area->verticalScrollBar()->sizeHint();
        }
    }
    return QSize();
}

// The room left if both bars were shown. It calls the base boundedRect() because the override
// depends on the current flags, and the decision would then depend on the previous one.
QSize ScrollableGraphicPrimitive::minBoundedSize() const
{
    const QRect inner = GraphicPrimitive::boundedRect();
    return QSize(inner.width() - scrollBarSizeHint(Qt::Vertical).width(),
                 inner.height() - scrollBarSizeHint(Qt::Horizontal).height());
}

void ScrollableGraphicPrimitive::updateScrollBars()
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    const QSize minimum = minBoundedSize();
    const int areaBarWidth = scrollBarSizeHint(Qt::Vertical).width();
    const int areaBarHeight = scrollBarSizeHint(Qt::Horizontal).height();

    Need hor = barNeed(d.overflowX, minimum.width(), areaBarWidth, d.viewSize.width());
    Need ver = barNeed(d.overflowY, minimum.height(), areaBarHeight, d.viewSize.height());
    // An undecided axis follows the decided one, and two undecided axes both do without. With 200
    // by 100 inside and bars of 17, content of 190 by 300 needs the vertical bar, which leaves 183
    // and so brings the horizontal one too. Content of 190 by 90 shows none.
    if (hor != Undecided) {
        if (ver == Undecided)
            ver = hor;
    } else if (ver != Undecided) {
        hor = ver;
    } else {
        hor = No;
        ver = No;
    }
    setHorScrollBarVisible(hor == Yes);
    setVerScrollBarVisible(ver == Yes);

    setScrollBarsPosition();

    // Read only after the flags are set, since it subtracts the bars just decided on.
    const QRect bounded = boundedRect();
    if (d.horBarVisible) {
        // The largest value brings the content's end to the edge of the area: 300 wide in 183
        // gives 117. When the range shrinks below the current value, Qt lowers the value, and
        // valueChanged carries the new position to the owner.
        d.horBar->setRange(0, qMax(0, d.viewSize.width() - bounded.width()));
        d.horBar->setSingleStep(24);
        d.horBar->setPageStep(bounded.width());
    }
    if (d.verBarVisible) {
        d.verBar->setRange(0, qMax(0, d.viewSize.height() - bounded.height()));
        d.verBar->setSingleStep(24);
        d.verBar->setPageStep(bounded.height());
    }
}

void ScrollableGraphicPrimitive::setScrollBarsPosition()
{
    ScrollableGraphicPrimitivePrivate &d = orv_d();
    // The bars are widgets of their own, so they have to be hidden when the primitive is not on
    // screen. The flags stay as they are, so the layout does not change.
    const bool onScreen = visibleOnScreen();
    if (d.horBar)
        d.horBar->setVisible(d.horBarVisible && onScreen);
    if (d.verBar)
        d.verBar->setVisible(d.verBarVisible && onScreen);

    // A bar that is not wanted counts as 0, so the other one may run the full length. With both,
    // in 200 by 100 with a thickness of 17, the horizontal bar lies at (0, 83) with 183 by 17 and
    // the vertical at (183, 0) with 17 by 83, leaving the corner free.
    const int hh = d.horBarVisible ? scrollBarSizeHint(Qt::Horizontal).height() : 0;
    const int vw = d.verBarVisible ? scrollBarSizeHint(Qt::Vertical).width() : 0;
    const QRect inner = GraphicPrimitive::boundedRect();
    const int w = inner.width();
    const int h = inner.height();
    if (d.horBarVisible && d.horBar)
        d.horBar->setGeometry(QRect(mapToSite(QPoint(0, h - hh)), QSize(w - vw, hh)));
    if (d.verBarVisible && d.verBar)
        d.verBar->setGeometry(QRect(mapToSite(QPoint(w - vw, 0)), QSize(vw, h - hh)));
}

// A null primitive counts as not fixed.
bool ScrollableGraphicPrimitive::isGPFixedX(const GraphicPrimitive *primitive)
{
    return primitive && primitive->orv_d().fixedX;
}

bool ScrollableGraphicPrimitive::isGPFixedY(const GraphicPrimitive *primitive)
{
    return primitive && primitive->orv_d().fixedY;
}

void ScrollableGraphicPrimitive::setFixedGPX(GraphicPrimitive *primitive, bool fixed)
{
    if (primitive) {
        primitive->GraphicPrimitive::orv_d().fixedX = fixed;
        // The parent's index is invalidated after the flag is written, even when the value is the
        // same as before.
        GraphicPrimitivePrivate::invalidateParentIndex(primitive);
    }
}

void ScrollableGraphicPrimitive::setFixedGPY(GraphicPrimitive *primitive, bool fixed)
{
    if (primitive) {
        primitive->GraphicPrimitive::orv_d().fixedY = fixed;
        GraphicPrimitivePrivate::invalidateParentIndex(primitive);
    }
}

// The control becomes the parent widget, so the geometry set by the owner is relative to it. A
// null owner gives a bar without a parent.
GraphicPrimitiveScrollBar::GraphicPrimitiveScrollBar(Qt::Orientation orientation, ScrollableGraphicPrimitive *owner)
    : QScrollBar(orientation, owner ? owner->control() : nullptr), m_owner(owner)
{
    setAttribute(Qt::WA_MouseTracking);
    // Connected by name: a renamed slot would still compile and fail only at run time.
    connect(this, SIGNAL(valueChanged(int)), this, SLOT(slot_valueChanged(int)));
}

GraphicPrimitiveScrollBar::~GraphicPrimitiveScrollBar() = default;

// Stores before it notifies, so the event handlers see the new position. setScrollX() and
// setScrollY() do not touch the bar, so this cannot loop back.
void GraphicPrimitiveScrollBar::slot_valueChanged(int value)
{
    if (!m_owner)
        return;
    if (orientation() == Qt::Horizontal) {
        if (value != m_owner->scrollX()) {
            m_owner->setScrollX(value);
            m_owner->scrollXEvent(value);
        }
    } else if (value != m_owner->scrollY()) {
        m_owner->setScrollY(value);
        m_owner->scrollYEvent(value);
    }
}

void GraphicPrimitiveScrollBar::mousePressEvent(QMouseEvent *e)
{
    if (m_owner) {
        // Drops the press when the owner refuses to scroll on this axis, so neither the slider nor
        // the arrows react. Wheel events do not pass through here.
        if ((orientation() == Qt::Horizontal && !m_owner->canScrollX())
            || (orientation() == Qt::Vertical && !m_owner->canScrollY()))
            return;
    }
    QScrollBar::mousePressEvent(e);
}
