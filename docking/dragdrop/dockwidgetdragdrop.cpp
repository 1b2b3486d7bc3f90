/*
 * Carries out a panel drag from the press to the drop. prepareDrag() resets the state and gathers
 * what the dragged panels permit; runStarted() then calls startDrag(), which runs the move loop,
 * drop() if the drag is still active, and endDrag(). Moves arrive in moveDrag(), which works out
 * hover state, target and drop rectangle afresh, and drop() reads what the last move left in those
 * members. Application handlers can destroy the controller on the way, which startDrag() and
 * drop() detect through a flag on their own stack.
 */
#include "dockwidgetdragdrop_p.h"

#include "commonstyle.h"
#include "dockcentralpanel.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockguides_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "docksplitlayoutpanel.h"
#include "docksystemparameters_p.h"
#include "docktabbedlayoutpanel.h"
#include "dockwidgetpanel_p.h"
#include "dockwindow.h"
#include "dockmarkerstyleoption.h"
#include "dpihelpers.h"
#include "styleoptionwindowtitlebar.h"
#include "windowtitlebar.h"

#include <QtGui/QCursor>
#include <QtGui/private/qguiapplication_p.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>

#include <cmath>

namespace {

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// A null panel gives false, so a parent can be passed without a check.
bool isSplitOrDocument(const DockPanelBase *panel)
{
    const auto *layout = qobject_cast<const DockLayoutPanel *>(panel);
    return layout != nullptr
        && (layout->layoutType() == DockLayoutPanel::Split || layout->layoutType() == DockLayoutPanel::Document);
}

// Maps a sub-control from the style's hit test back to the guideKind bit it stands for, so 0x2,
// top, becomes 0x4. The centre depends on the guide: 0x400 for a 0x800 diamond, otherwise 0x10,
// which is also what a 0x420 guide reports. No hit gives 0.
int positionCode(int subControl, int guideKind)
{
    switch (subControl) {
    case 0x1:
        return 0x1;
    case 0x2:
        return 0x4;
    case 0x4:
        return 0x2;
    case 0x8:
        return 0x8;
    case 0x10:
        return 0x40;
    case 0x20:
        return 0x100;
    case 0x40:
        return 0x80;
    case 0x80:
        return 0x200;
    case 0x100:
        return (guideKind & 0x800) != 0 && (guideKind & 0x20) == 0 ? 0x400 : 0x10;
    default:
        return 0;
    }
}

// A window made under the pointer keeps the point held off its frame's
// buttons, on whichever side they stand: the next click there would
// minimise, maximise or close it instead of taking the caption.
void keepPointerOnCaption(QWidget *window, const QPoint &cursor)
{
    WindowTitleBar *frame = window != nullptr ? WindowTitleBar::find(window) : nullptr;
    if (frame == nullptr || !frame->isVisible())
        return;
    frame->updateLayout();
    const QRect buttons = frame->systemButtonsRect().toAlignedRect();
    const QPoint local = window->mapFromGlobal(cursor);
    if (buttons.isEmpty() || !buttons.contains(local))
        return;
    // Onto the nearest part of the caption's label, a little inside it.
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    const QRect label =
        window->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, window);
    if (!label.isValid())
        return;
    const int gap = qMin(orv_DPIScaled(8, window), label.width() / 2);
    const int x = qBound(label.left() + gap, local.x(), label.right() - gap);
    // The window moves, not the pointer. With a label from 10 to 200, a gap of 8 and the pointer
    // at 280 over the buttons, x is 192 and the window shifts right by 88.
    window->move(window->pos() + QPoint(local.x() - x, 0));
}

void setHot(DockGuideDiamond *guide, int hot)
{
    if (guide->hotSubControl == hot)
        return;
    guide->hotSubControl = hot;
    guide->update();
}

} // namespace

DockWidgetDragDrop::DockWidgetDragDrop(DockPanelManager *manager)
    : manager(manager)
{
    // The tab a preview of a drop into a group shows.
    QTabBar sample;
    if (QWidget *widget = managedWidget())
        sample.setFont(widget->font());
    sample.setAttribute(Qt::WA_MacSmallSize);
    sample.addTab(QStringLiteral("TEXT - TEXT"));
    tabSize = sample.sizeHint();
}

// May run in the middle of startDrag() or drop() when a handler deletes the manager. The flag
// lives on that method's stack and tells it to return without touching a member.
DockWidgetDragDrop::~DockWidgetDragDrop()
{
    if (m_deleted != nullptr)
        *m_deleted = true;
    if (m_overrideCursor)
        QGuiApplication::restoreOverrideCursor();
    clearGuides();
    deletePhantom(false);
    draggedPanels.clear();
}

QWidget *DockWidgetDragDrop::managedWidget() const
{
    return manager != nullptr ? manager->managedWidget() : nullptr;
}

DockLayoutPanel *DockWidgetDragDrop::rootLayout() const
{
    return manager != nullptr ? manager->layoutPanel() : nullptr;
}

DockLayoutPanel *DockWidgetDragDrop::centralLayout() const
{
    return manager != nullptr ? manager->orv_d().centralPanel() : nullptr;
}

QPoint DockWidgetDragDrop::cursorPos()
{
    // Qt notes every mouse event's position, scripted ones included; the
    // window system's pointer is asked only before the first.
    const QPointF last = QGuiApplicationPrivate::lastCursorPosition;
    if (std::isfinite(last.x()) && std::isfinite(last.y()))
        return last.toPoint();
    return QCursor::pos();
}

// Clears what the previous drag left and combines the rules of the dragged panels, where the
// strictest one decides: a single panel that cannot float or dock forbids it for the whole group.
// The manager must not be null, as its options are read directly.
void DockWidgetDragDrop::prepareDrag(DockPanelBase *panel)
{
    active = true;
    draggedPanel = panel;
    // Qt stacks override cursors. The flag matches one push with one pop, even if a drag is
    // prepared twice in a row.
    if (!m_overrideCursor) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_overrideCursor = true;
    }
    lastDragRect = QRect();
    hoverRect = QRect();
    hoveredPanel = nullptr;
    guidesPanel = nullptr;
    targetPanel = nullptr;
    dragWindow = nullptr;
    phantomInside = dropInside = dropAtDocumentSide = false;
    floatable = dockable = true;
    const DockPanelOptions &options = manager->options();
    transparentDrag = options.isDockPanelTransparentWhileDragging();
    fullContentsDrag = options.isDockPanelFullContentsWhileDraggingShown();
    // Without guides, findTarget() docks by the distance to an edge instead.
    useGuides = options.isArrowMarkersShown() && transparentDrag;

    draggedPanels.clear();
    // Starts with all bits set and loses one for each area a panel refuses: a panel without left
    // and top leaves 0xff - 0x1 - 0x4 = 0xfa.
    allowedAreas = 0xff;
    // A tab takes its own panel along: the panel itself is one of them.
    const QList<DockPanelBase *> found = DockPanelBasePrivate::treePanels(panel, "DockWidgetPanel");
    for (DockPanelBase *p : found) {
        auto *widgetPanel = static_cast<DockWidgetPanel *>(p);
        draggedPanels.append(widgetPanel);
        const DockWidgetPanel::DockPanelFeatures features = widgetPanel->features();
        if (!features.testFlag(DockWidgetPanel::DockPanelFloatable))
            floatable = false;
        if (!widgetPanel->isAreaAllowed(Orvane::InsideDockPanelArea))
            allowedAreas &= ~int(Orvane::InsideDockPanelArea);
        for (const Orvane::DockPanelArea area : { Orvane::LeftDockPanelArea, Orvane::RightDockPanelArea,
                                                  Orvane::TopDockPanelArea, Orvane::BottomDockPanelArea }) {
            if (!widgetPanel->isAreaAllowed(area))
                allowedAreas &= ~int(area);
        }
        if (!features.testFlag(DockWidgetPanel::DockPanelDockable) || allowedAreas == 0)
            dockable = false;
    }
    // Full contents needs a window of the panel's own to move, which a panel that cannot float may
    // not get; it is dragged as a preview instead.
    if (!floatable)
        fullContentsDrag = false;
}

bool DockWidgetDragDrop::isActive() const
{
    return active;
}

// True from the creation of the preview in beginDrag() until deletePhantom(). active alone is set
// earlier, by prepareDrag().
bool DockWidgetDragDrop::isDragging() const
{
    return active && !phantom.isNull();
}

// Gives the move loop something to drag and leaves active set if the loop completes, which is the
// sign for runStarted() to drop. With full contents the panel is floated first and its real window
// moves; otherwise the preview's tracking window does.
void DockWidgetDragDrop::startDrag(const QPoint &pressPoint)
{
    if (draggedPanel.isNull() || manager == nullptr)
        return;
    bool deleted = false;
    m_deleted = &deleted;
    // Unhooks the flag before this stack frame ends, since the destructor would otherwise write
    // through a dangling pointer. Once the controller is gone, m_deleted is gone with it and must
    // not be touched.
    const auto leave = [&] {
        if (!deleted)
            m_deleted = nullptr;
    };

    DockPanelBase *panel = draggedPanel;
    QRect rect = globalRect(panel);
    auto *window = qobject_cast<DockWindow *>(panel->topDockWindow());
    // A panel that already fills a floating window is dragged as that window and not floated
    // again.
    const bool isRoot = window != nullptr && window->layoutPanel() == panel && isSplitOrDocument(panel);
    const QPoint cursor = cursorPos();

    if (fullContentsDrag) {
        // The relayout at the end of the bracket may delete a window that a
        // handler left empty.
        QPointer<DockWindow> floated = window;
        {
            DockUpdateBracket bracket(manager);
            if (!isRoot) {
                rect.moveTopLeft(cursor - pressPoint);
                // The application may refuse, or its handlers delete things.
                floated = qobject_cast<DockWindow *>(manager->addDockWindow(panel, rect));
            }
        }
        // The bracket has closed and its relayout may have run handlers, so the flag is tested
        // before a member is used.
        if (deleted)
            return;
        window = floated.data();
        // There is no window to move. endDrag() clears active, so runStarted() skips the drop.
        if (window == nullptr || window->layoutPanel() == nullptr) {
            leave();
            endDrag();
            return;
        }
        // The window's layout becomes the dragged panel, since it is what moves with the window.
        draggedPanel = window->layoutPanel();
        dragWindow = window;
        if (!isRoot)
            keepPointerOnCaption(window, cursor);
    }

    // Moving a window shows its contents for the drag; the setting is put
    // back afterwards, and only when it was off.
    bool fullWindows = false;
    DockSystemParameters::dragFullWindows(&fullWindows);
    if (!fullWindows)
        DockSystemParameters::setDragFullWindows(true);

    QWidget *toMove = nullptr;
    if (fullContentsDrag) {
        beginDrag(draggedPanel, cursor, window->geometry());
        toMove = window;
    } else {
        // Keeps the pressed point under the cursor: a press at (20, 10) in the panel with the
        // cursor at (500, 300) puts the corner at (480, 290). A panel that fills its window takes
        // the window's geometry instead.
        rect.moveTopLeft(cursor - pressPoint);
        if (isRoot)
            rect = window->geometry();
        beginDrag(draggedPanel, cursor, rect);
        toMove = phantom != nullptr ? phantom->trackingWindow() : nullptr;
    }

    const WindowTitleBar::DragResult result =
        toMove != nullptr ? WindowTitleBar::startDrag(toMove, cursor) : WindowTitleBar::DragNotStarted;

    // Put back before the deleted test: it needs a local variable alone and has to happen even
    // when the controller is gone.
    if (!fullWindows)
        DockSystemParameters::setDragFullWindows(false);
    if (deleted)
        return;
    leave();

    if (result == WindowTitleBar::DragCompleted) {
        // The last move of the window may still be queued.
        const QPoint pos = cursorPos();
        // Replaying the current position lets the drop use the pointer's final place. active stays
        // set, unlike after cancel().
        if (isDragging() && pos != lastPos)
            moveDrag(pos);
        return;
    }
    // Escape, or the moved window gone: no drop.
    cancel();
}

// Records where the drag starts and creates the preview. pendingStart holds the start point until
// a move has been handled; while it is set, drop() leaves the layout as it is.
void DockWidgetDragDrop::beginDrag(DockPanelBase *panel, const QPoint &cursor, const QRect &rect)
{
    draggedPanel = panel;
    lastPos = pendingStart = cursor;
    dragRect = rect;
    if (transparentDrag && !rect.contains(cursor)) {
        // The cursor stays a little inside the dragged rectangle.
        const int inset = orv_DPIScaled(6, managedWidget());
        int dx = 0;
        int dy = 0;
        // With an inset of 6, a rectangle from 100 to 299 and the cursor at x = 350, dx is 350 + 6
        // - 299 = 57. The right edge lands on 356, 6 pixels beyond the cursor.
        if (cursor.x() < rect.left())
            dx = cursor.x() - inset - rect.left();
        else if (cursor.x() > rect.right())
            dx = cursor.x() + inset - rect.right();
        if (cursor.y() < rect.top())
            dy = cursor.y() - inset - rect.top();
        else if (cursor.y() > rect.bottom())
            dy = cursor.y() + inset - rect.bottom();
        dragRect.translate(dx, dy);
    }
    clearGuides();
    deletePhantom(false);
    // The preview is a hollow frame when the drag is not transparent, and it brings a tracking
    // window when no real window is being moved.
    phantom = new DockWidgetPhantomWidget(this, !transparentDrag, !fullContentsDrag, managedWidget());
    if (HighlightFrameMessages *tracking = phantom->trackingWindow()) {
        // Placed before it is shown: the first move must be the pointer's.
        tracking->setGeometry(rect);
        tracking->show();
    }
}

// One step of the drag, in a fixed order: findTarget() supplies the hover state, updateGuides()
// turns it into visible guides, hitTestGuides() tests those and may replace the target, and
// updatePhantom() shows the outcome. The results are cleared first, so a target from the previous
// move cannot survive.
void DockWidgetDragDrop::moveDrag(const QPoint &pos)
{
    if (!active || manager == nullptr)
        return;
    // Shifts by the distance from the previous position, so lastPos must still hold the old one
    // here.
    dragRect.translate(pos - lastPos);
    dropInside = false;
    dropAtDocumentSide = false;
    hoverRect = QRect();
    targetPanel = nullptr;
    hoveredPanel = nullptr;
    // A panel that may not dock keeps a null target and a null hover rectangle, so no guides
    // appear for it.
    if (dockable)
        findTarget(pos);
    lastPos = pos;
    if (phantom != nullptr)
        phantom->show();
    if (useGuides) {
        updateGuides();
        hitTestGuides(pos);
    }
    updatePhantom();
    pendingStart = QPoint();
}

// Refuses a dragged tree that is or contains a document layout, unless all the dragged panels are
// document panels. A tree without a document layout is accepted whatever it holds; a document
// layout without panels is refused.
bool DockWidgetDragDrop::canDockDocuments() const
{
    if (draggedPanel.isNull())
        return true;
    if (draggedPanel->findPanels("DockDocumentLayoutPanel", false).isEmpty()
        && qobject_cast<DockDocumentLayoutPanel *>(draggedPanel.data()) == nullptr)
        return true;
    if (draggedPanels.isEmpty())
        return false;
    for (const QPointer<DockWidgetPanel> &p : draggedPanels) {
        if (qobject_cast<DockDocumentPanel *>(p.data()) == nullptr)
            return false;
    }
    return true;
}

// Keeps what is dragged from being docked into itself.
bool DockWidgetDragDrop::isInDraggedTree(const DockPanelBase *panel) const
{
    return !draggedPanel.isNull() && draggedPanel->orv_d().indexOfPanel(panel) != -1;
}

bool DockWidgetDragDrop::isCoveredByFloatingWindow(const DockPanelBase *panel, const QPoint &pos) const
{
    auto *window = qobject_cast<DockWindow *>(panel->window());
    if (window == nullptr || manager == nullptr)
        return false;
    const DockLayoutEngine *engine = manager->orv_d().layoutEngine;
    if (engine == nullptr)
        return false;
    // The engine keeps its windows in activation order, the latest first.
    QList<DockWindowBase *> floating;
    for (DockWindowBase *w : engine->dockWindows) {
        if (w != nullptr && w->isFloatingWindow())
            floating.append(w);
    }
    if (floating.size() <= 1)
        return false;
    return floating.at(1) != window && window->geometry().contains(pos);
}

// Finds what lies under the pointer. With guides it records the hovered panel and leaves the side
// to hitTestGuides(), except over a caption or tab, which means a drop inside straight away.
// Without guides a near edge that accepts the panel becomes the target at once. Groups come first,
// then the central layout, then the root.
void DockWidgetDragDrop::findTarget(const QPoint &pos)
{
    if (!canDockDocuments())
        return;
    hoveredPanel = nullptr;
    const DockLayoutEngine *engine = manager->orv_d().layoutEngine;
    if (engine == nullptr)
        return;
    const QList<DockPanelBase *> panels = engine->panels;

    // A group qualifies if it is visible, sits directly in a split or document layout and is not
    // part of what is dragged.
    const auto candidateGroup = [this](DockWidgetPanel *panel) -> DockLayoutPanel * {
        auto *group = qobject_cast<DockLayoutPanel *>(panel->parentPanel());
        if (group == nullptr || !group->isVisible() || !isSplitOrDocument(group->parentPanel())
            || isInDraggedTree(group))
            return nullptr;
        return group;
    };

    // The first pass looks for a floating group under the pointer. If there is one, the second
    // pass considers that group alone, so groups behind it are not hit.
    DockLayoutPanel *floatingGroup = nullptr;
    for (DockPanelBase *p : panels) {
        auto *panel = qobject_cast<DockWidgetPanel *>(p);
        if (panel == nullptr)
            continue;
        DockLayoutPanel *group = candidateGroup(panel);
        if (group == nullptr || isCoveredByFloatingWindow(panel, pos) || !globalRect(group).contains(pos)
            || !panel->isFloat())
            continue;
        floatingGroup = group;
        break;
    }

    for (DockPanelBase *p : panels) {
        auto *panel = qobject_cast<DockWidgetPanel *>(p);
        if (panel == nullptr || !panel->features().testFlag(DockWidgetPanel::DockPanelDockable))
            continue;
        DockLayoutPanel *group = candidateGroup(panel);
        if (group == nullptr || (floatingGroup != nullptr && group != floatingGroup))
            continue;
        dropRect = globalRect(group);
        QRect working = dropRect;
        auto *tabbed = qobject_cast<DockTabbedLayoutPanel *>(group);
        if (tabbed != nullptr && tabbed->isOverCaptionOrTabs(working, pos)) {
            if (canDockInside(group)) {
                dropInside = true;
                targetPanel = group;
                hoveredPanel = group;
                hoverRect = dropRect;
                return;
            }
            // The caption or a tab was hit, but joining is refused. The search goes on with the
            // whole group rectangle, so that its edges or guides still apply.
            working = dropRect;
        }
        if (!useGuides) {
            if (hitEdges(working, pos, group, true))
                return;
        } else if (working.contains(pos)) {
            hoveredPanel = group;
            hoverRect = dropRect;
            break;
        }
    }

    DockLayoutPanel *root = rootLayout();
    DockLayoutPanel *central = centralLayout();
    if (floatingGroup == nullptr) {
        if (!useGuides) {
            if (central != nullptr && central->isVisible() && hitEdges(globalRect(central), pos, central, true))
                return;
            // The root is tested from outside: a band around it counts, not its interior.
            // hitEdges() stores the target itself, so its result is not needed.
            if (root != nullptr)
                hitEdges(globalRect(root), pos, root, false);
        } else if (hoveredPanel.isNull() && hoverRect.isNull()) {
            if (central != nullptr && central->isVisible() && globalRect(central).contains(pos)) {
                hoveredPanel = central;
                hoverRect = globalRect(central);
            } else if (root != nullptr && globalRect(root).contains(pos)) {
                hoveredPanel = root;
                hoverRect = globalRect(root);
            }
        }
    } else if (useGuides && hoveredPanel.isNull() && hoverRect.isNull() && root != nullptr
               && globalRect(root).contains(pos)) {
        // hoveredPanel stays null here, so updateGuides() shows no diamond and considers the
        // root's edge markers alone.
        hoverRect = globalRect(root);
    }
}

// Picks the edge of rect nearest to pos and, if target accepts that side, stores the side, the
// preview rectangle and the target. With inside, pos must lie in rect; without it, pos must lie
// beyond or on an edge, within the margin. The members are written on success alone, so the caller
// can try another candidate after false.
bool DockWidgetDragDrop::hitEdges(QRect rect, const QPoint &pos, DockLayoutPanel *target, bool inside)
{
    const QWidget *widget = managedWidget();
    const int margin = orv_DPIScaled(20, widget);
    double limit = margin;
    // The same limit across and along: distances are compared in the
    // coordinates the limit is given in.
    double ratio = 1.0;
    if (inside && !floatable) {
        // A panel that cannot float docks at the nearest edge wherever it is.
        if (rect.width() > 1 && rect.height() > 1)
            ratio = double(rect.height()) / double(rect.width());
        limit = 32000;
    }
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    if (inside ? !rect.contains(pos) : !rect.adjusted(-margin, -margin, margin, margin).contains(pos))
        return false;
    const int sign = inside ? 1 : -1;

    int area = 0;
    // An accepted edge lowers the limit, so the nearest one remains, and a tie keeps the edge
    // tried earlier. The sign reverses the test for the outside case, where a point beyond the
    // edge has a negative distance. With a margin of 20, the point (5, 12) in a large rectangle at
    // the origin takes top at 12, then left at 5.
    const auto tryEdge = [&](double signedDistance, int edgeArea) {
        const double distance = std::abs(signedDistance);
        if (distance < limit && signedDistance * sign >= 0) {
            limit = distance;
            area = edgeArea;
        }
    };
    const QRectF r(rect);
    tryEdge(pos.y() - r.top(), Orvane::TopDockPanelArea);
    tryEdge(r.bottom() - pos.y(), Orvane::BottomDockPanelArea);
    // The ratio brings horizontal distances to the vertical scale. In a 400 by 200 rectangle at
    // the origin it is 0.5 for a panel that cannot float, so at (100, 60) left counts as 50
    // against 60 for top and wins.
    tryEdge((pos.x() - r.left()) * ratio, Orvane::LeftDockPanelArea);
    tryEdge((r.right() - pos.x()) * ratio, Orvane::RightDockPanelArea);
    // The nearest edge alone is asked; if it is refused, the next nearest is not tried.
    if (area == 0 || !canDockAt(target, area, false))
        return false;
    dockArea = area;
    dropRect = manager->orv_d().previewRect(draggedPanel, Orvane::DockPanelArea(area), target);
    targetPanel = target;
    return true;
}

// Asks whether what is dragged may go beside target. The areas of the dragged panels can refuse
// early; after that the target answers according to its type. The null test keeps a missing target
// from matching a missing central layout, and a null target ends as false.
bool DockWidgetDragDrop::canDockAt(QWidget *target, int area, bool center) const
{
    const bool allowed = area == 0 ? allowedAreas == 0 : (allowedAreas & area) != 0;
    if (!allowed && (allowedAreas & Orvane::InsideDockPanelArea) == 0)
        return false;
    if (target != nullptr && target == centralLayout()) {
        // Beside the document area a panel lands in a tool-panel group: the
        // area's own rule keeps documents inside it.
        if (auto *documentArea = qobject_cast<DockDocumentLayoutPanel *>(target))
            return documentArea->canDock(Orvane::DockPanelArea(area), draggedPanel, center);
        // The central panel holds the application's widget, not panels: it
        // answers for its sides itself.
        return !draggingDocuments();
    }
    if (auto *layout = qobject_cast<DockLayoutPanel *>(target))
        return layout->canDock(Orvane::DockPanelArea(area), draggedPanel, center);
    return false;
}

// One document panel in the dragged tree is enough here, whereas canDockDocuments() looks at all
// the dragged panels.
bool DockWidgetDragDrop::draggingDocuments() const
{
    return !DockPanelBasePrivate::treePanels(draggedPanel, "DockDocumentPanel").isEmpty();
}

// A target that is no layout panel gets true, and so would null, so callers test for null
// themselves.
bool DockWidgetDragDrop::canDockInside(QWidget *target) const
{
    // A panel dragged by its tab counts among the dragged panels with its
    // own allowed areas.
    if ((allowedAreas & Orvane::InsideDockPanelArea) == 0)
        return false;
    if (target != nullptr && target == centralLayout()) {
        // Documents go back into an empty document area as a new group of
        // its own; nothing else joins it.
        auto *area = qobject_cast<DockDocumentLayoutPanel *>(target);
        return area != nullptr && draggingDocuments()
            && area->canDock(Orvane::InsideDockPanelArea, draggedPanel, false);
    }
    if (auto *layout = qobject_cast<DockLayoutPanel *>(target))
        return layout->canDock(Orvane::InsideDockPanelArea, draggedPanel, false);
    return true;
}

// Turns the arrow under the pointer into a target, a side and a drop rectangle. The map is sorted
// by kind, so the edge markers, kinds 1 to 8, are tested before the diamonds and win where they
// overlap. A hit replaces what findTarget() chose; without one that choice stands.
void DockWidgetDragDrop::hitTestGuides(const QPoint &pos)
{
    bool found = false;
    for (auto it = guides.cbegin(); it != guides.cend(); ++it) {
        DockGuideDiamond *g = it.value();
        if (g == nullptr)
            continue;
        // The loop continues after a hit, to clear the highlight of the remaining guides.
        if (found || !g->isVisible() || !g->geometry().contains(pos)) {
            setHot(g, 0);
            continue;
        }
        DockMarkerStyleOption option;
        initDockMarkerStyleOption(g, &option);
        const int hit = int(g->style()->hitTestComplexControl(
            QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, g->mapFromGlobal(pos), g));
        const int kind = g->guideKind;
        const int code = positionCode(hit, kind);
        // The pointer is inside the guide's rectangle but on no arrow, so a later guide may still
        // be hit.
        if (code == 0) {
            setHot(g, hit);
            continue;
        }
        found = true;
        // An arrow overrides a caption hit from findTarget().
        dropInside = false;

        QWidget *target = nullptr;
        QRect rect;
        const auto adoptTarget = [this] {
            if (!targetPanel.isNull() && hoveredPanel.isNull()) {
                hoveredPanel = targetPanel.data();
                hoverRect = globalRect(targetPanel);
            }
        };
        if ((kind & 0x20) == 0 && (kind & 0x800) == 0) {
            // An edge marker docks against a whole layout: the root, or that of the floating
            // window the hovered panel is in.
            target = rootLayout();
            if (auto *hovered = qobject_cast<DockPanelBase *>(hoveredPanel.data())) {
                if (auto *window = qobject_cast<DockWindow *>(hovered->topDockWindow()))
                    target = window->layoutPanel();
            }
            if (target != nullptr)
                rect = globalRect(target);
        } else if ((kind & 0x20) != 0) {
            adoptTarget();
            target = hoveredPanel;
            rect = hoverRect;
        } else {
            adoptTarget();
            // Inner arrows of the document diamond aim beside the document area: at the document
            // layout in the main window, at the window's own layout for a document group that
            // floats. The outer arrows and the centre refer to the hovered group itself.
            if (code == 1 || code == 2 || code == 4 || code == 8) {
                target = rootLayout();
                auto *hovered = qobject_cast<DockPanelBase *>(hoveredPanel.data());
                auto *window = hovered != nullptr ? qobject_cast<DockWindow *>(hovered->topDockWindow()) : nullptr;
                const bool documentGroup = qobject_cast<DockDocumentTabbedLayoutPanel *>(hovered) != nullptr;
                if (window == nullptr && (documentGroup || qobject_cast<DockDocumentLayoutPanel *>(hovered) != nullptr))
                    target = manager->createDocumentLayout();
                else if (window != nullptr && documentGroup)
                    target = window->layoutPanel();
                if (target != nullptr)
                    rect = globalRect(target);
            } else {
                target = hoveredPanel;
                rect = hoverRect;
            }
        }
        targetPanel = target;

        int hot = hit;
        // Cuts the rectangle to the half on the chosen side: a span of 0 to 399 becomes 0 to 199
        // for left. The outer arrows use this half. The centre codes keep the whole, and codes 0x1
        // to 0x8 take the preview rectangle below instead.
        switch (code) {
        case 0x1:
        case 0x40:
            rect.setRight(rect.center().x());
            dockArea = Orvane::LeftDockPanelArea;
            break;
        case 0x2:
        case 0x80:
            rect.setLeft(rect.center().x());
            dockArea = Orvane::RightDockPanelArea;
            break;
        case 0x4:
        case 0x100:
            rect.setBottom(rect.center().y());
            dockArea = Orvane::TopDockPanelArea;
            break;
        case 0x8:
        case 0x200:
            rect.setTop(rect.center().y());
            dockArea = Orvane::BottomDockPanelArea;
            break;
        default:
            break;
        }
        // Checks the choice. A refused arrow clears both target and highlight, so a release there
        // docks nothing.
        switch (code) {
        case 0x40:
        case 0x80:
        case 0x100:
        case 0x200:
            // A new document group beside the target: for documents, and for
            // tool panels that allow that side.
            dropAtDocumentSide = target != nullptr && canDockDocuments()
                && (draggingDocuments() || (allowedAreas & dockArea) != 0);
            dropRect = rect;
            if (!dropAtDocumentSide) {
                targetPanel = nullptr;
                hot = 0;
            }
            break;
        case 0x1:
        case 0x2:
        case 0x4:
        case 0x8:
            if (target != nullptr && canDockAt(target, dockArea, false)) {
                dropRect = manager->orv_d().previewRect(draggedPanel, Orvane::DockPanelArea(dockArea), target);
            } else {
                targetPanel = nullptr;
                hot = 0;
            }
            break;
        case 0x10:
            dockArea = Orvane::InsideDockPanelArea;
            dropInside = true;
            if (target == nullptr || !canDockInside(target)) {
                targetPanel = nullptr;
                dropInside = false;
                hot = 0;
            } else {
                dropRect = rect;
            }
            break;
        case 0x400:
            dockArea = Orvane::InsideDockPanelArea;
            dropInside = target != nullptr && canDockInside(target);
            dropRect = rect;
            if (!dropInside) {
                targetPanel = nullptr;
                hot = 0;
            }
            break;
        default:
            break;
        }
        setHot(g, hot);
    }
}

// Applies the result of the last move. A press without a move changes no layout but still
// activates the first dragged panel. active is cleared first, so moveDrag() ignores moves that
// arrive while the drop runs.
void DockWidgetDragDrop::drop()
{
    active = false;
    if (pendingStart.isNull() && manager != nullptr) {
        bool deleted = false;
        m_deleted = &deleted;
        QPointer<QWidget> floated;
        {
            DockUpdateBracket bracket(manager);
            DockPanelManagerPrivate &d = manager->orv_d();
            DockPanelBase *dragged = draggedPanel;
            auto *target = qobject_cast<DockPanelBase *>(targetPanel.data());
            const auto area = Orvane::DockPanelArea(dockArea);
            if (dragged == nullptr) {
                // The dragged panel was deleted meanwhile: nothing to drop.
            } else if (dropInside) {
                if (target != nullptr)
                    d.joinGroupInBracket(dragged, target);
            } else if (target == nullptr) {
                if (floatable) {
                    // The panel floats where the preview was last seen.
                    if (!fullContentsDrag && phantom != nullptr)
                        dragRect = phantom->geometry();
                    auto *window = qobject_cast<DockWindow *>(dragged->topDockWindow());
                    // A panel that already fills a floating window just moves that window; another
                    // one is given a window of its own.
                    if (isSplitOrDocument(dragged) && window != nullptr && window->layoutPanel() == dragged) {
                        window->setGeometry(dragRect);
                    } else {
                        floated = manager->addDockWindow(dragged, dragRect);
                    }
                }
            } else {
                if (dropAtDocumentSide) {
                    d.splitDocuments(dragged, area, target);
                } else {
                    if (!fullContentsDrag) {
                        // The panels keep the dragged rectangle as their floatingRect. In a
                        // full-contents drag the value is left alone.
                        for (const QPointer<DockWidgetPanel> &p : std::as_const(draggedPanels)) {
                            if (!p.isNull())
                                p->orv_d().floatingRect = dragRect;
                        }
                    }
                    d.dockAt(dragged, area, target);
                }
                // Handlers may have destroyed the controller or the target by now. The flag is
                // tested first, because targetPanel is a member and gone with the controller.
                if (!deleted && !targetPanel.isNull())
                    d.showDropped(targetPanel);
            }
        }
        // The end of the bracket can run handlers too, so this test stands after its scope.
        // floated is a QPointer for the same reason.
        if (deleted)
            return;
        m_deleted = nullptr;
        if (!floated.isNull())
            keepPointerOnCaption(floated, cursorPos());
    }
    if (!draggedPanels.isEmpty()) {
        // The pointer is null if that panel was deleted during the drag.
        if (DockWidgetPanel *first = draggedPanels.constFirst())
            first->activate();
    }
}

// Also runs after cancel(). The cursor flag is then already cleared and phantom is null, so the
// cursor is not restored twice and a preview waiting for deleteLater() is left to it.
void DockWidgetDragDrop::endDrag()
{
    if (m_overrideCursor) {
        m_overrideCursor = false;
        QGuiApplication::restoreOverrideCursor();
    }
    draggedPanel = nullptr;
    active = false;
    dragRect = QRect();
    dragWindow = nullptr;
    clearGuides();
    deletePhantom(false);
}

// Ends the drag without a drop: with active cleared, runStarted() passes over drop() and goes on
// to endDrag().
void DockWidgetDragDrop::cancel()
{
    // May run inside a handler of the tracking window: it is deleted later.
    if (m_overrideCursor) {
        m_overrideCursor = false;
        QGuiApplication::restoreOverrideCursor();
    }
    draggedPanel = nullptr;
    active = false;
    dragRect = QRect();
    dragWindow = nullptr;
    clearGuides();
    deletePhantom(true);
}

// phantom is cleared first, so isDragging() is false from here on, and both owner pointers are
// cleared, so late moves or keys no longer reach the controller. The tracking window is not a
// child of the preview and is hidden separately; the preview's destructor deletes it.
void DockWidgetDragDrop::deletePhantom(bool later)
{
    DockWidgetPhantomWidget *preview = phantom;
    phantom = nullptr;
    if (preview == nullptr)
        return;
    preview->owner = nullptr;
    if (HighlightFrameMessages *tracking = preview->trackingWindow())
        tracking->owner = nullptr;
    if (later) {
        preview->hide();
        if (HighlightFrameMessages *tracking = preview->trackingWindow())
            tracking->hide();
        preview->deleteLater();
    } else {
        delete preview;
    }
}

void DockWidgetDragDrop::dragNow(DockPanelManager *manager, DockPanelBase *panel, const QPoint &pressPoint)
{
    if (manager == nullptr || manager->orv_d().dragDrop == nullptr)
        return;
    manager->orv_d().dragDrop->prepareDrag(panel);
    runStarted(manager, pressPoint);
}

// prepareDrag() must have run before, as startDrag() does nothing without a dragged panel.
void DockWidgetDragDrop::runStarted(DockPanelManager *manager, const QPoint &pressPoint)
{
    // Handlers run during the drag may delete the manager, and with it the
    // controller; every step asks for it again.
    const QPointer<DockPanelManager> guard(manager);
    if (guard.isNull() || guard->orv_d().dragDrop == nullptr)
        return;
    guard->orv_d().dragDrop->startDrag(pressPoint);
    if (guard.isNull())
        return;
    // An inactive controller means that the drag was cancelled or got no window, so nothing is
    // dropped.
    if (guard->orv_d().dragDrop->isActive())
        guard->orv_d().dragDrop->drop();
    if (guard.isNull())
        return;
    guard->orv_d().dragDrop->endDrag();
}
