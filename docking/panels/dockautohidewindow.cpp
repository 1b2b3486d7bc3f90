/*
 * Slides one tab group at a time out from an edge, over the docking layout, and puts it back.
 * setGroup takes the group as a child, computeGeometry works out the resting rectangle and slide
 * moves the window there. Hiding runs the other way and ends in release, which empties and
 * detaches the window for its next use. targetGeometry is the shared state: slide derives the
 * off-edge position from it, resizeEvent places the group by it and a mouse resize rewrites it.
 * While the close timer runs, closeTimeout decides whether the group may stay out.
 */
#include "dockautohidewindow.h"
#include "dockautohidewindow_p.h"

#include "autohidewindowstyleoption.h"
#include "commonstyle.h"
#include "dockautohidelayoutpanel.h"
#include "dockautohidelayoutpanel_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "docktabbedlayoutpanel.h"
#include "dockwidgetpanel_p.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// Null once the owner has cut its link to the window, which it does while being destroyed; callers
// then fall back to defaults or do nothing.
DockPanelManager *managerOf(const DockAutoHideLayoutPanel *owner)
{
    return owner != nullptr ? owner->dockManager() : nullptr;
}

QWidget *rootOf(const DockAutoHideLayoutPanel *owner)
{
    DockPanelManager *m = managerOf(owner);
    return m != nullptr ? m->layoutPanel() : nullptr;
}

} // namespace

// --- Animation ---

void DockAutoHideWindowAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // Only a hiding run that reached its full duration releases the group. slide also stops a
    // running animation to turn it round, and then the loop time is short of the duration, so the
    // group stays.
    if (newState == QAbstractAnimation::Stopped && oldState == QAbstractAnimation::Running
        && currentLoopTime() == duration() && hiding)
        window->orv_d().release(true);
}

void DockAutoHideWindowAnimation::updateCurrentValue(const QVariant &value)
{
    // QVariantAnimation also updates its value when start or end values are set while it is
    // stopped; the window must not jump then.
    if (state() != QAbstractAnimation::Running)
        return;
    // The pointer came back during a hide begun by the close timer, so the window turns round.
    // slide restarts the animation, which makes the value passed in here out of date.
    if (reverseOnHover && window->orv_d().cursorInside()) {
        window->orv_d().slide(true, false);
        return;
    }
    window->setGeometry(value.toRect());
}

// --- Private part ---

DockAutoHideWindowPrivate::DockAutoHideWindowPrivate(DockAutoHideWindow *window, DockAutoHideLayoutPanel *owner)
    : owner(owner)
    , animation(new DockAutoHideWindowAnimation(window))
    , window(window)
{
}

DockAutoHideWindowPrivate::~DockAutoHideWindowPrivate()
{
    delete animation;
}

int DockAutoHideWindowPrivate::splitterWidth() const
{
    return window->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, window);
}

// Tells whether a modal window should keep the group out. An application-modal one does in any
// case; a window-modal one only if a widget in its parent chain belongs to the same top-level
// window as this one.
bool DockAutoHideWindowPrivate::heldByModal() const
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    const QWidget *own = window->window();
    for (const QWidget *w = modal->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w->window() == own)
            return true;
    }
    return false;
}

bool DockAutoHideWindowPrivate::cursorInside() const
{
    const QPoint pos = QCursor::pos();
    if (QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).contains(pos))
        return true;
    // The tab strip counts as inside, so a pointer still resting on the tab does not let the group
    // close.
    return owner != nullptr && QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()).contains(pos);
}

// Limits for the whole window: those of the group's current panel plus the splitter along the
// sliding axis. A panel at least 100 wide with a splitter of 4 gives 104. Reads vertical, so that
// has to be set first, as computeGeometry does.
void DockAutoHideWindowPrivate::sizeLimits(QSize &minimum, QSize &maximum) const
{
    minimum = QSize(0, 0);
    maximum = QSize(0xFFFFFF, 0xFFFFFF);
    auto *tabs = qobject_cast<DockTabbedLayoutPanel *>(group.data());
    if (tabs != nullptr && tabs->currentPanel() != nullptr)
        tabs->currentPanel()->orv_d().sizeLimits(minimum, maximum);
    const int sw = splitterWidth();
    if (vertical) {
        minimum.rheight() += sw;
        // Capped again, so that adding the splitter does not push an unlimited maximum past the
        // starting value.
        maximum.setHeight(qMin(0xFFFFFF, maximum.height() + sw));
    } else {
        minimum.rwidth() += sw;
        maximum.setWidth(qMin(0xFFFFFF, maximum.width() + sw));
    }
}

// Left and right swap in a right-to-left layout.
static int effectiveSide(int side)
{
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        if (side == 1)
            return 2;
        if (side == 2)
            return 1;
    }
    return side;
}

// Gives the positions the left (or top) edge of the splitter may take inside r, and returns false
// if there is no room to move it. Take the left side with r from 0 to 799, a splitter of 4, the
// extent of 22 and a panel at least 100 wide: the range runs from 104 to 773. If r ends at 119,
// the upper end is 93, below 104, and the result is false.
bool DockAutoHideWindowPrivate::computeRange(const QRect &r, QRect &range) const
{
    const int sw = splitterWidth();
    const DockPanelManager *m = managerOf(owner);
    // Room kept free at the far side, so the group cannot be drawn over the whole area.
    const int margin = (m != nullptr ? m->orv_d().minimumPanelExtent : 22) + sw;
    QSize minimum, maximum;
    sizeLimits(minimum, maximum);
    const int s = effectiveSide(side);
    if (s == 2) {
        // On the right and at the bottom the splitter lies before the panel, so its own width is
        // counted once more between its leading edge and the outer edge.
        minimum.rwidth() += sw;
        maximum.setWidth(qMin(0xFFFFFF, maximum.width() + sw));
    } else if (s == 4) {
        minimum.rheight() += sw;
        maximum.setHeight(qMin(0xFFFFFF, maximum.height() + sw));
    }
    range = r;
    switch (s) {
    case 1:
        range.setLeft(r.left() + qMax(minimum.width(), margin));
        range.setRight(r.right() - margin);
        // A largest width pulls the far end in: with a limit of 304 the range above ends at 304
        // instead of 773.
        if (range.right() - r.left() > maximum.width())
            range.setRight(r.left() + maximum.width());
        return range.left() < range.right();
    case 2:
        range.setLeft(r.left() + margin);
        range.setRight(r.right() - qMax(minimum.width(), margin));
        if (r.right() - range.left() > maximum.width())
            range.setLeft(r.right() - maximum.width());
        return range.left() < range.right();
    case 3:
        range.setTop(r.top() + qMax(minimum.height(), margin));
        range.setBottom(r.bottom() - margin);
        if (range.bottom() - r.top() > maximum.height())
            range.setBottom(r.top() + maximum.height());
        return range.top() < range.bottom();
    default:
        range.setTop(r.top() + margin);
        range.setBottom(r.bottom() - qMax(minimum.height(), margin));
        if (r.bottom() - range.top() > maximum.height())
            range.setTop(r.bottom() - maximum.height());
        return range.top() < range.bottom();
    }
}

// Sets targetGeometry, the window's resting place in the root's coordinates: the group's dock size
// plus the splitter along the sliding axis, the root's full length along the other.
void DockAutoHideWindowPrivate::computeGeometry(const QRect &rootRect)
{
    if (group == nullptr)
        return;
    // Set before sizeLimits, which picks the axis for the splitter by it.
    vertical = side == 3 || side == 4;
    const int sw = splitterWidth();
    QSize minimum, maximum;
    sizeLimits(minimum, maximum);
    QRect range;
    const bool usable = computeRange(rootRect, range);
    const QSize dock = group->orv_d().dockSize;
    QSize size(sw + qMax(0, dock.width()), sw + qMax(0, dock.height()));
    const int s = effectiveSide(side);
    // Keeps a large stored size within the drag range. On the left, with the range ending at 773
    // and a splitter of 4, the width is at most 777.
    if (usable) {
        if (s == 1)
            size.setWidth(qMin(size.width(), range.right() + sw - rootRect.left()));
        else if (s == 2)
            size.setWidth(qMin(size.width(), rootRect.right() - range.left()));
        else if (s == 3)
            size.setHeight(qMin(size.height(), range.bottom() + sw - rootRect.top()));
        else
            size.setHeight(qMin(size.height(), rootRect.bottom() - range.top()));
    }
    // Applied last, so the panel's limits win over the range; where minimum and maximum conflict,
    // the maximum wins.
    size = size.expandedTo(minimum).boundedTo(maximum);
    // S pixels along the side: a rectangle's edges are inclusive.
    QRect r(QPoint(0, 0), rootRect.size());
    // With a root 800 wide and a size of 304, the left side gives 0 to 303 and the right side 496
    // to 799.
    if (s == 1)
        r.setRight(r.left() + size.width() - 1);
    else if (s == 2)
        r.setLeft(r.right() - size.width() + 1);
    else if (s == 3)
        r.setBottom(r.top() + size.height() - 1);
    else
        r.setTop(r.bottom() - size.height() + 1);
    targetGeometry = r;
    // A split cursor shows only where there is room to drag.
    window->setCursor(!usable ? Qt::ArrowCursor : vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
    // A child without a cursor of its own takes its parent's, so the group gets its earlier one
    // back and the split cursor stays on the splitter.
    group->setCursor(savedCursor);
}

// Moves the window between its resting place and a spot just outside the edge. Without animation a
// hide releases the group before this returns; with it, the release comes from updateState at the
// end.
void DockAutoHideWindowPrivate::slide(bool animate, bool hiding)
{
    const DockPanelManager *m = managerOf(owner);
    closeTimer.setInterval(m != nullptr ? m->options().autoHideInactiveInterval() : 1000);
    const QRect shown = targetGeometry;
    QRect collapsed = shown;
    // Only the position changes, not the size: a window resting at 0 to 303 on the left collapses
    // to -304 to -1.
    switch (effectiveSide(side)) {
    case 1:
        collapsed.moveRight(shown.left() - 1);
        break;
    case 2:
        collapsed.moveLeft(shown.right() + 1);
        break;
    case 3:
        collapsed.moveBottom(shown.top() - 1);
        break;
    default:
        collapsed.moveTop(shown.bottom() + 1);
        break;
    }
    const bool enabled = m != nullptr && m->options().isAutoHideAnimationEnabled();
    if (!animate || !enabled) {
        animation->stop();
        window->setGeometry(hiding ? collapsed : shown);
        if (hiding)
            release(true);
        return;
    }
    animation->hiding = hiding;
    // Off for each new run; closeTimeout turns it on after starting its hide.
    animation->reverseOnHover = false;
    if (animation->state() == QAbstractAnimation::Running) {
        // A run turned round takes as long as the old one had lasted: 60 ms into a slide of 200
        // ms, the way back takes 60 ms. It starts from where the window is now, and qMax keeps the
        // duration above zero.
        const int ran = animation->currentLoopTime();
        animation->stop();
        animation->setDuration(qMax(1, ran));
        animation->setStartValue(window->geometry());
        animation->setEndValue(hiding ? collapsed : shown);
    } else {
        // The manager cannot be null here, as without one the animation counts as disabled and the
        // branch above has returned.
        animation->setDuration(m->options().autoHideAnimationDuration());
        animation->setEasingCurve(m->options().autoHideAnimationEasingCurve());
        animation->setStartValue(hiding ? shown : collapsed);
        animation->setEndValue(hiding ? collapsed : shown);
    }
    animation->start();
}

// Ends the slide-out at once. With reparent the group goes back, hidden, under its auto-hide
// panel, provided it still belongs there; otherwise its parent widget is left to the caller.
void DockAutoHideWindowPrivate::release(bool reparent)
{
    closeTimer.stop();
    animation->stop();
    if (DockLayoutPanel *old = group) {
        // Cleared before the calls below, so code they run finds the window already empty and does
        // not release the group twice.
        group = nullptr;
        old->orv_d().dockWindow = nullptr;
        // Back among its auto-hide panel's hidden children.
        if (reparent && owner != nullptr && old->parentPanel() == owner) {
            // With the keyboard in another window (a dialog, a floating
            // panel, another application) the window's own focus leaves the
            // panel too: kept there, the window would hand the keyboard to
            // the next widget of its chain, the tab strip, once active again.
            if (DockPanelManager *m = managerOf(owner))
                m->orv_d().moveWindowFocusOutOf(old);
            old->setParent(owner);
            old->hide();
        }
    }
    window->hide();
    // Detached from the root, the window outlives it and can be used again by setGroup; it is then
    // up to the auto-hide panel to delete it.
    window->setParent(nullptr);
}

// --- Window ---

DockAutoHideWindow::DockAutoHideWindow(DockAutoHideLayoutPanel *owner)
    : DockWindowBase(nullptr)
    , orv_d_ptr(new DockAutoHideWindowPrivate(this, owner))
{
    setAttribute(Qt::WA_MouseTracking);
    hide();
    orv_d_ptr->closeTimer.setSingleShot(true);
    connect(&orv_d_ptr->closeTimer, &QTimer::timeout, this, &DockAutoHideWindow::closeTimeout);
}

DockAutoHideWindow::~DockAutoHideWindow()
{
    DockAutoHideWindowPrivate *d = orv_d_ptr;
    // The owner forgets the window, unless it is being destroyed itself and has already cleared
    // this pointer.
    if (d->owner != nullptr)
        d->owner->setSlideWindow(nullptr);
    // The group may have moved to another window since; only a link that still points here is cut.
    if (!d->group.isNull() && d->group->dockWindow() == this)
        d->group->orv_d().dockWindow = nullptr;
    orv_d_ptr = nullptr;
    delete d;
}

// Replaces the group in the window. The old one is released first, which also detaches the window;
// null leaves it empty and hidden.
void DockAutoHideWindow::setGroup(DockLayoutPanel *group)
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    if (group == d.group)
        return;
    if (d.group != nullptr)
        d.release(true);
    d.group = group;
    d.closeTimer.stop();
    if (group == nullptr)
        return;
    // Read once per slide-out: a later setSide on the owner takes effect with the next group.
    d.side = d.owner != nullptr ? d.owner->side() : 3;
    // Read before the reparenting below, since a group without its own cursor would then report
    // this window's split cursor.
    d.savedCursor = group->cursor();
    group->orv_d().dockWindow = this;
    group->setParent(this);
    QWidget *root = rootOf(d.owner);
    // Made a child of the root, because the computed geometry is relative to it.
    if (root != nullptr)
        setParent(root);
    d.computeGeometry(root != nullptr ? root->geometry() : QRect());
    // Before show, so the window does not first appear at a place left from an earlier use.
    d.slide(true, false);
    group->show();
    show();
    raise();
}

DockLayoutPanel *DockAutoHideWindow::group() const
{
    return orv_d_ptr->group;
}

// When animated, group() stays set until the slide is over; otherwise the window is empty on
// return. An already empty window is just hidden.
void DockAutoHideWindow::hideGroup(bool animated)
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    const DockPanelManager *m = managerOf(d.owner);
    if (animated && m != nullptr && m->options().isAutoHideAnimationEnabled() && d.group != nullptr) {
        d.slide(true, true);
        return;
    }
    d.release(true);
}

bool DockAutoHideWindow::isAnimating() const
{
    return orv_d_ptr->animation->state() == QAbstractAnimation::Running;
}

void DockAutoHideWindow::setCloseTimerActive(bool active)
{
    // Starting a running timer begins the interval again, so repeated calls put the closing off.
    if (active)
        orv_d_ptr->closeTimer.start();
    else
        orv_d_ptr->closeTimer.stop();
}

void DockAutoHideWindow::refreshGeometry()
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    QWidget *root = rootOf(d.owner);
    if (root == nullptr)
        return;
    const QRect before = d.targetGeometry;
    d.computeGeometry(root->geometry());
    // The new target is stored in any case, but a moving window is left to its animation, whose
    // next step would overwrite the geometry.
    if (d.targetGeometry != before && !isAnimating())
        setGeometry(d.targetGeometry);
}

QRect DockAutoHideWindow::targetGeometry() const
{
    return orv_d_ptr->targetGeometry;
}

DockLayoutPanel *DockAutoHideWindow::layoutPanel() const
{
    return orv_d_ptr->group;
}

void DockAutoHideWindow::setLayoutPanel(DockLayoutPanel *panel)
{
    setGroup(panel);
}

void DockAutoHideWindow::relayout()
{
    // resizeEvent does not look at its argument, so null will do.
    resizeEvent(nullptr);
}

void DockAutoHideWindow::checkEmpty()
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    if (d.group != nullptr && d.group->isEmpty())
        d.release(true);
}

bool DockAutoHideWindow::isFloatingWindow() const
{
    return false;
}

void DockAutoHideWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
}

// Hides the group unless a modal window or the pointer holds it out, and otherwise looks again
// after another interval.
void DockAutoHideWindow::closeTimeout()
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    if (d.group == nullptr)
        return;
    // A modal window opened from the panel or over its window holds it out:
    // the keyboard comes back into it when that window closes.
    if (!d.heldByModal() && !d.cursorInside()) {
        hideGroup(true);
        // Set after hideGroup, because slide clears the flag when it starts a run.
        d.animation->reverseOnHover = true;
    }
    // Also started while the hide is under way: if the pointer turns it round, the check has to
    // come again. release stops the timer, and a hide without animation has already emptied group.
    if (d.group != nullptr)
        d.closeTimer.start();
}

void DockAutoHideWindow::mousePressEvent(QMouseEvent *event)
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    // Only a press on the window's own surface, the splitter strip beside the group, starts a
    // resize.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()) != nullptr || d.group == nullptr
        || managerOf(d.owner) == nullptr)
        return;
    d.resizing = true;
    // Empty rectangles tell the first move that it still has to measure.
    d.pressRect = QRect();
    d.resizeRange = QRect();
    d.layoutRect = QRect();
    // Grabbed so that moves keep coming when the pointer runs ahead of the splitter.
    grabMouse();
}

void DockAutoHideWindow::mouseMoveEvent(QMouseEvent *event)
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    if (!d.resizing || d.group == nullptr)
        return;
    QWidget *root = rootOf(d.owner);
    if (root == nullptr)
        return;
    const int sw = d.splitterWidth();
    const int s = effectiveSide(d.side);
    // Measured once per drag, in global coordinates, so that the window's own moving and resizing
    // does not disturb the sums.
    if (d.pressRect.isEmpty() || d.resizeRange.isEmpty() || d.layoutRect.isEmpty()) {
        d.pressRect = QRect(mapToGlobal(QPoint(0, 0)), size());
        d.layoutRect = QRect(root->mapToGlobal(QPoint(0, 0)), root->size());
        // No room to drag: nothing is resized.
        if (!d.computeRange(d.layoutRect, d.resizeRange))
            return;
        // The strip at the inner edge.
        if (s == 1)
            d.pressRect.setLeft(d.pressRect.right() - sw + 1);
        else if (s == 2)
            d.pressRect.setWidth(sw);
        else if (s == 3)
            d.pressRect.setTop(d.pressRect.bottom() - sw + 1);
        else
            d.pressRect.setHeight(sw);
    }
    const QPoint pos = event->globalPosition().toPoint();
    // The splitter's left (or top) edge follows the pointer, held inside the range. Both axes are
    // bounded, but only the sliding one is used.
    const int x = qBound(d.resizeRange.left(), pos.x(), d.resizeRange.right());
    const int y = qBound(d.resizeRange.top(), pos.y(), d.resizeRange.bottom());
    if (!d.vertical) {
        if (x == d.pressRect.left())
            return;
        d.pressRect.moveLeft(x);
    } else {
        if (y == d.pressRect.top())
            return;
        d.pressRect.moveTop(y);
    }
    // The window spans from its outer edge to the splitter. On the left with a splitter of 4, a
    // pointer at 350 puts the splitter at 350 to 353 and the window at 0 to 353, so the dock width
    // stored below is 354 - 4 = 350.
    QRect r = d.pressRect;
    if (s == 1)
        r.setLeft(d.layoutRect.left());
    else if (s == 2)
        r.setRight(d.layoutRect.right());
    else if (s == 3)
        r.setTop(d.layoutRect.top());
    else
        r.setBottom(d.layoutRect.bottom());
    auto *tabs = qobject_cast<DockTabbedLayoutPanel *>(d.group.data());
    if (tabs != nullptr && tabs->currentPanel() != nullptr) {
        // A reference, so the new size is kept in the panel itself; the copy in the group is what
        // computeGeometry reads the next time.
        QSize &dock = tabs->currentPanel()->orv_d().dockSize;
        if (d.vertical)
            dock.setHeight(r.height() - sw);
        else
            dock.setWidth(r.width() - sw);
        d.group->orv_d().dockSize = dock;
    }
    QWidget *parent = parentWidget() != nullptr ? parentWidget() : (managerOf(d.owner) != nullptr
                                                                        ? managerOf(d.owner)->managedWidget()
                                                                        : nullptr);
    if (parent != nullptr)
        r.moveTopLeft(parent->mapFromGlobal(r.topLeft()));
    // Stored before setGeometry, whose resize event places the group by it.
    d.targetGeometry = r;
    setGeometry(r);
}

void DockAutoHideWindow::mouseReleaseEvent(QMouseEvent *)
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    d.resizing = false;
    // releaseMouse only if the grab is this window's, as a release can also arrive without a
    // resize having begun.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void DockAutoHideWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    AutoHideWindowStyleOption option;
    option.initFrom(this);
    option.side = orv_d_ptr->side;
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockAutoHideFrameWindow), &option, &painter,
                           this);
}

// Places the group beside the splitter, using the target size rather than the current one, so a
// window that is momentarily smaller does not squeeze it.
void DockAutoHideWindow::resizeEvent(QResizeEvent *)
{
    DockAutoHideWindowPrivate &d = *orv_d_ptr;
    if (d.group == nullptr)
        return;
    const int sw = d.splitterWidth();
    const QSize target = d.targetGeometry.size();
    QRect r(QPoint(0, 0), target);
    switch (effectiveSide(d.side)) {
    case 1:
        // Lined up with the inner edge: with a target of 304 and a splitter of 4 the group covers
        // 0 to 299. Were the window only 200 wide, the group would start at -104 and its outer
        // part be cut off.
        r.moveLeft(width() - target.width());
        r.setRight(r.right() - sw);
        break;
    case 2:
        r.setLeft(r.left() + sw);
        break;
    case 3:
        r.moveTop(height() - target.height());
        r.setBottom(r.bottom() - sw);
        break;
    default:
        r.setTop(r.top() + sw);
        break;
    }
    d.group->orv_d().setPanelGeometry(r);
}
