// Reshaping the layout tree: insertion at an area of a target, tab groups,
// drops, docking back and the drop preview.
#include "dockpanelmanager_p.h"

#include "dockautohidelayoutpanel.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "docklayoutengine_p.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel_p.h"
#include "dockwindowbase.h"
#include "dpihelpers.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

namespace {

// Left and right need a split whose children lie side by side. Every other area gives false,
// InsideDockPanelArea included, so insertAt and previewRect treat it like top and bottom.
bool isHorizontalArea(Orvane::DockPanelArea area)
{
    return area == Orvane::LeftDockPanelArea || area == Orvane::RightDockPanelArea;
}

// Right and bottom put the new panel after its neighbour; every other area puts it before.
bool isAfterArea(Orvane::DockPanelArea area)
{
    return area == Orvane::RightDockPanelArea || area == Orvane::BottomDockPanelArea;
}

// True only for the panel that a floating window holds directly as its layout. Such a panel is
// replaced through the window, not through a parent layout, so insertAt and previewRect have to
// tell it apart.
bool isFloatingRoot(DockPanelBase *panel)
{
    DockWindowBase *window = panel->dockWindow();
    return window != nullptr && window->isFloatingWindow()
        && static_cast<DockPanelBase *>(window->layoutPanel()) == panel;
}

// A widget panel yields just itself; for a layout, the result is what findPanels reports. The list
// holds raw pointers, so callers that move panels copy it into QPointers first: a move can run
// handlers that delete panels further down the list.
QList<DockWidgetPanel *> widgetPanelsBelow(DockPanelBase *panel)
{
    QList<DockWidgetPanel *> result;
    if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
        result.append(widgetPanel);
        return result;
    }
    const QList<DockPanelBase *> found = panel->findPanels("DockWidgetPanel", false);
    // The cast is unchecked and relies on findPanels returning only objects of the named class or
    // derived from it.
    for (DockPanelBase *p : found)
        result.append(static_cast<DockWidgetPanel *>(p));
    return result;
}

} // namespace

// Settles the size of the panel, then leaves the placing to insertAt. A non-empty hint is used as
// it is; an empty one is replaced by a computed size, provided there is a managed widget to
// measure with.
void DockPanelManagerPrivate::insertWithSize(DockWidgetPanel *panel, const QSize &sizeHint,
                                             Orvane::DockPanelArea area, DockPanelBase *target)
{
    if (panel == nullptr)
        return;
    DockUpdateBracket bracket(owner);
    QSize size = sizeHint;
    QWidget *host = owner->managedWidget();
    // isEmpty is true as soon as one dimension is zero or less, so a hint of 0 by 300 is discarded
    // whole and both dimensions are computed.
    if (size.isEmpty() && host != nullptr) {
        if (area == Orvane::InsideDockPanelArea && layoutEngine != nullptr && layoutEngine->rootPanel != nullptr) {
            size = layoutEngine->rootPanel->size();
        } else {
            const QFontMetrics metrics = host->fontMetrics();
            // The caption widens the default size and the floor then applies to both dimensions.
            // With no scaling, a caption measuring 60 by 14 gives 160 by 14, which the least value
            // of 100 raises to 160 by 100.
            const QSize s = orv_DPIScaled(QSize(100, 0), host) + metrics.boundingRect(panel->caption()).size();
            const int least = orv_DPIScaled(100, host);
            size = QSize(qMax(s.width(), least), qMax(s.height(), least));
        }
    }
    panel->setGeometry(QRect(QPoint(0, 0), size));
    // Read back from the widget instead of copied from size, because Qt bounds setGeometry by the
    // widget's minimum and maximum sizes. placeAtDefault uses this value as its hint the next
    // time.
    panel->orv_d().dockSize = panel->size();
    insertAt(panel, area, target);
}

// Documents go through the owner's insertDocumentPanel. Other panels go to an edge of the whole
// layout: the null target passed on makes insertAt fall back to the root panel.
void DockPanelManagerPrivate::placeAtDefault(DockWidgetPanel *panel)
{
    if (panel == nullptr || layoutEngine == nullptr)
        return;
    if (auto *document = qobject_cast<DockDocumentPanel *>(panel)) {
        owner->insertDocumentPanel(document);
        return;
    }
    int area = panel->orv_d().defaultArea;
    // Only the four edges are accepted here; any other stored value, the inside area included,
    // becomes left.
    if (area != Orvane::LeftDockPanelArea && area != Orvane::RightDockPanelArea && area != Orvane::TopDockPanelArea
        && area != Orvane::BottomDockPanelArea)
        area = Orvane::LeftDockPanelArea;
    const QSize size = panel->orv_d().dockSize;
    // A valid size may still be 0 by 0; insertWithSize then finds it empty and computes one, just
    // as it does for the invalid QSize passed here.
    insertWithSize(panel, size.isValid() ? size : QSize(), Orvane::DockPanelArea(area), nullptr);
}

// Places the panel before or after the target in a split of the orientation the area asks for. A
// split that already has that orientation is reused, which keeps the tree flat; otherwise a new
// split takes the target's place and holds both. How the new split is installed depends on who
// holds the target: a floating window, the engine as its root, or a parent layout.
void DockPanelManagerPrivate::insertAt(DockPanelBase *panel, Orvane::DockPanelArea area, DockPanelBase *target)
{
    if (panel == nullptr || layoutEngine == nullptr)
        return;
    if (auto *targetPanel = qobject_cast<DockWidgetPanel *>(target)) {
        // An auto-hidden or closed target is given up, and the root panel found below takes its
        // place.
        if (targetPanel->isAutoHide() || targetPanel->isClosed())
            target = nullptr;
    }
    // A target inside the panel being placed leaves with it: nothing to go beside.
    for (DockPanelBase *node = target; node != nullptr; node = node->parentPanel()) {
        if (node == panel) {
            target = nullptr;
            break;
        }
    }
    if (target == nullptr)
        target = layoutEngine->rootPanel;
    if (target == nullptr)
        return;
    DockUpdateBracket bracket(owner);
    const bool horizontal = isHorizontalArea(area);
    const bool after = isAfterArea(area);

    // A bare widget panel gets a tab group of its own first. From here on panel means that group,
    // which is also what the lambda below sees, since it captures by reference.
    if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
        auto *group = new DockTabbedLayoutPanel(layoutEngine);
        group->addPanel(widgetPanel);
        panel = group;
    }

    // Handles a target that has no parent layout to insert into. Null means that the node was
    // itself a fitting split and took the panel, so the caller has nothing to install; otherwise
    // the caller must put the returned split where the node was. With a horizontal root, a right
    // insert is added to that root and returns null, while a bottom insert returns a new vertical
    // split holding the old root and the panel.
    const auto wrap = [&](DockPanelBase *node) -> DockSplitLayoutPanel * {
        auto *split = qobject_cast<DockSplitLayoutPanel *>(node);
        if (split != nullptr && split->isHorizontal() == horizontal) {
            // The anchor is set before setParentPanel here and in the branches below, because
            // setParentPanel has no argument for the position.
            split->setInsertAnchor(nullptr, after);
            panel->setParentPanel(split);
            return nullptr;
        }
        auto *created = new DockSplitLayoutPanel(layoutEngine);
        // Made in the node's window first: moving a large tree between
        // windows costs Qt a walk over its whole focus chain.
        created->setParent(node->parentWidget());
        created->adoptPanel(node, horizontal);
        created->setInsertAnchor(nullptr, after);
        panel->setParentPanel(created);
        return created;
    };

    if (isFloatingRoot(target)) {
        DockWindowBase *window = target->dockWindow();
        if (DockSplitLayoutPanel *created = wrap(target))
            window->setLayoutPanel(created);
    } else if (target == layoutEngine->rootPanel) {
        if (DockSplitLayoutPanel *created = wrap(target)) {
            created->setGeometry(QRect());
            layoutEngine->setRootPanel(created);
        }
    } else if (target->parentPanel() != nullptr) {
        // A target that is one tab of a group stands for the whole group: the panel goes beside
        // the group, not among its tabs.
        if (qobject_cast<DockTabbedLayoutPanel *>(target->parentPanel()) != nullptr) {
            target = target->parentPanel();
            if (target->parentPanel() == nullptr)
                return;
        }
        auto *parent = qobject_cast<DockLayoutPanel *>(target->parentPanel());
        auto *parentSplit = qobject_cast<DockSplitLayoutPanel *>(parent);
        // No new level is needed here. With A and B side by side, a right insert at A adds the
        // panel to that same split, with A as the anchor.
        if (parentSplit != nullptr && parentSplit->isHorizontal() == horizontal) {
            parentSplit->setInsertAnchor(target, after);
            panel->setParentPanel(parentSplit);
        } else if (parent != nullptr) {
            auto *created = new DockSplitLayoutPanel(layoutEngine);
            // The order matters: the new split takes the target's slot while the target still
            // occupies it, and only then adopts the target. With A and B side by side, a bottom
            // insert at A leaves B where it is and puts a vertical split of A and the panel into
            // A's slot.
            parent->replaceChildPanel(target, created);
            created->adoptPanel(target, horizontal);
            created->setInsertAnchor(target, after);
            panel->setParentPanel(created);
        }
    }
}

// Adds the panel, or each widget panel below it, to the target's tab group. A widget panel as
// target stands for the group that holds it. This method opens no update bracket of its own.
void DockPanelManagerPrivate::joinGroup(DockPanelBase *panel, DockPanelBase *target)
{
    if (target == nullptr || panel == nullptr)
        return;
    if (qobject_cast<DockWidgetPanel *>(target) != nullptr) {
        target = target->parentPanel();
        if (target == nullptr)
            return;
    }
    const QPointer<DockPanelManager> self(owner);
    if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
        if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(target))
            widgetPanel->setParentPanel(group);
        else
            widgetPanel->setParentPanel(nullptr);
    } else {
        // Taking panels out of an active group activates others, whose
        // handlers may delete panels not moved yet.
        QList<QPointer<DockWidgetPanel>> below;
        for (DockWidgetPanel *p : widgetPanelsBelow(panel))
            below.append(p);
        const QPointer<DockPanelBase> targetGuard(target);
        for (const QPointer<DockWidgetPanel> &guard : std::as_const(below)) {
            DockWidgetPanel *widgetPanel = guard.data();
            // self is tested before any member is touched: layoutEngine and focusWidget go away
            // with the manager, so after a handler has deleted it only local variables may be
            // used.
            if (self.isNull())
                return;
            if (widgetPanel == nullptr)
                continue;
            widgetPanel->setParentPanel(nullptr);
            if (self.isNull())
                return;
            if (guard.isNull() || targetGuard.isNull())
                continue;
            // In a document area each panel gets a new group, so a dragged group of three
            // documents ends up as three groups, not as three tabs of one.
            if (auto *area = qobject_cast<DockDocumentLayoutPanel *>(target)) {
                auto *group = new DockDocumentTabbedLayoutPanel(layoutEngine);
                group->setParentPanel(area);
                widgetPanel->setParentPanel(group);
                continue;
            }
            if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(target))
                widgetPanel->setParentPanel(group);
        }
    }
    if (!self.isNull())
        focusWidget = nullptr;
}

// Encloses joinGroup in an update bracket; returnOrFloat moves panels through here.
void DockPanelManagerPrivate::joinGroupInBracket(DockPanelBase *panel, DockPanelBase *target)
{
    DockUpdateBracket bracket(owner);
    joinGroup(panel, target);
}

// Moves a panel or a whole layout from where it is now to an area of the target. A widget panel is
// taken out and moves itself, whereas a layout is replaced by the copy from createCopyInstance.
// After docking a layout, callers should therefore not expect the pointer they passed to be the
// one in the tree.
void DockPanelManagerPrivate::dockAt(DockPanelBase *panel, Orvane::DockPanelArea area, DockPanelBase *target)
{
    if (panel == nullptr)
        return;
    if (auto *split = qobject_cast<DockSplitLayoutPanel *>(panel)) {
        const QList<DockPanelBase *> groups = split->findPanels("DockTabbedLayoutPanel", false);
        // A split around a single tab group is dropped, so that it does not add a level with one
        // child at the new place.
        if (groups.size() == 1)
            panel = groups.constFirst();
    }
    // Taking the panels out moves the focus; what is told of it may delete
    // the panels, the target or this manager.
    const QPointer<DockPanelManager> self(owner);
    const QPointer<DockPanelBase> targetGuard(target);
    DockUpdateBracket bracket(owner);
    QPointer<DockPanelBase> moving(panel);
    if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
        widgetPanel->setParentPanel(nullptr);
    } else if (auto *layout = qobject_cast<DockLayoutPanel *>(panel)) {
        moving = layout->createCopyInstance();
        if (self.isNull())
            return;
    }
    // A null target is a valid request and means the root. A target that was given but deleted
    // meanwhile cancels the insertion, so that the panel does not land at an edge nobody chose.
    if (moving.isNull() || layoutEngine == nullptr || (target != nullptr && targetGuard.isNull()))
        return;
    insertAt(moving, area, target);
    if (!self.isNull())
        focusWidget = nullptr;
}

// Gives each widget panel below the dragged one a document tab group of its own and inserts the
// groups one at a time at the same area of the target.
void DockPanelManagerPrivate::splitDocuments(DockPanelBase *panel, Orvane::DockPanelArea area,
                                             DockPanelBase *target)
{
    if (panel == nullptr || layoutEngine == nullptr)
        return;
    const QPointer<DockPanelManager> self(owner);
    DockUpdateBracket bracket(owner);
    QList<QPointer<DockWidgetPanel>> below;
    for (DockWidgetPanel *p : widgetPanelsBelow(panel))
        below.append(p);
    const QPointer<DockPanelBase> targetGuard(target);
    for (const QPointer<DockWidgetPanel> &guard : std::as_const(below)) {
        if (self.isNull())
            return;
        if (guard.isNull() || layoutEngine == nullptr)
            continue;
        guard->setParentPanel(nullptr);
        if (self.isNull())
            return;
        if (guard.isNull())
            continue;
        // Held in a QPointer because adding the panel may run handlers that delete the new group
        // before it is inserted.
        const QPointer<DockDocumentTabbedLayoutPanel> group = new DockDocumentTabbedLayoutPanel(layoutEngine);
        group->addPanel(guard);
        if (self.isNull())
            return;
        // If the target has been deleted by now, data() gives null and insertAt uses the root
        // panel; dockAt gives up in that case.
        if (!group.isNull())
            insertAt(group, area, targetGuard.data());
    }
    if (!self.isNull())
        focusWidget = nullptr;
}

// Anything but a widget panel, null included, is ignored. The false leaves the keyboard focus
// alone: it is the argument through which dockBack passes takeKeyboard.
void DockPanelManagerPrivate::showDropped(QObject *object)
{
    if (auto *panel = qobject_cast<DockWidgetPanel *>(object))
        owner->showDockPanel(panel, false);
}

// Moves the whole group around the panel into the auto-hide strip of one side, creating the strip
// on first use. For a group already in a strip, it only closes the slide window.
void DockPanelManagerPrivate::autoHide(QWidget *panel)
{
    if (panel == nullptr || layoutEngine == nullptr)
        return;
    DockUpdateBracket bracket(owner);
    auto *group = qobject_cast<DockPanelBase *>(panel);
    if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
        group = widgetPanel->parentPanel();
    // A group with neither a parent layout nor a window is not placed anywhere, so there is
    // nothing to hide.
    if (group == nullptr || (group->parentPanel() == nullptr && group->dockWindow() == nullptr))
        return;
    if (auto *side = qobject_cast<DockAutoHideLayoutPanel *>(group->parentPanel())) {
        side->closeSlideWindow(false);
        return;
    }
    const int side = layoutEngine->autoHideSide(group);
    // Sides count from 1 and the array from 0: side 3 uses entry 2, and a value outside 1 to 4 is
    // brought to the nearest end. slot is a reference to the array entry, so a strip created below
    // is stored in the engine and found again by later calls.
    DockAutoHideLayoutPanel *&slot = layoutEngine->autoHidePanels[qBound(1, side, 4) - 1];
    if (slot == nullptr) {
        slot = new DockAutoHideLayoutPanel(layoutEngine);
        slot->setSide(side);
        slot->setParent(owner->managedWidget());
    }
    // Rejoining a matching group in the strip is tried first; only without one does the strip get
    // a new group.
    if (joinAutoHideGroup(slot, group))
        return;
    // The panels moving to the copy move the focus; what is told of it may
    // delete them, the strip or this manager.
    const QPointer<DockPanelManager> self(owner);
    const QPointer<DockAutoHideLayoutPanel> strip(slot);
    auto *layout = qobject_cast<DockLayoutPanel *>(group);
    const QPointer<DockLayoutPanel> copy = layout != nullptr ? layout->createCopyInstance() : nullptr;
    if (self.isNull() || copy.isNull() || strip.isNull())
        return;
    copy->setParentPanel(strip);
    if (self.isNull())
        return;
    if (!copy.isNull())
        copy->hide();
    focusWidget = nullptr;
}

// Looks in the strip for a tab group that came from the same docked layout, so that panels hidden
// separately share a group again. Only the first panel of each side is compared, through the
// docking layout remembered for its id. True means a match was found and the caller must not
// create a group.
bool DockPanelManagerPrivate::joinAutoHideGroup(DockAutoHideLayoutPanel *autoHidePanel, DockPanelBase *group)
{
    const QList<DockWidgetPanel *> below = widgetPanelsBelow(group);
    if (below.isEmpty() || layoutEngine == nullptr)
        return false;
    DockLayoutPanel *docking = layoutEngine->infoFor(below.constFirst(), below.constFirst()->id()).dockingLayout;
    if (docking == nullptr)
        return false;
    for (DockPanelBase *child : autoHidePanel->panels()) {
        auto *candidate = qobject_cast<DockTabbedLayoutPanel *>(child);
        if (candidate == nullptr || candidate->panels().isEmpty())
            continue;
        DockPanelBase *first = candidate->panels().constFirst();
        if (first->id().isEmpty() || layoutEngine->infoFor(first, first->id()).dockingLayout != docking)
            continue;
        QList<QPointer<DockWidgetPanel>> moving(below.cbegin(), below.cend());
        for (const QPointer<DockWidgetPanel> &p : std::as_const(moving)) {
            // A panel that may not be hidden stays where it is; the others still move.
            if (!p.isNull() && p->features().testFlag(DockWidgetPanel::DockPanelHideable))
                p->setParentPanel(candidate);
        }
        return true;
    }
    return false;
}

// Sends one panel to the other state: into the given group if there is one, otherwise back among
// the documents or into a new floating window. False means that its features forbid the move and
// that it was left in place.
bool DockPanelManagerPrivate::returnOrFloat(DockWidgetPanel *panel, DockTabbedLayoutPanel *group)
{
    if (panel == nullptr)
        return false;
    const DockWidgetPanel::DockPanelFeatures f = panel->features();
    DockWindowBase *top = panel->topDockWindow();
    const bool floating = top != nullptr && top->isFloatingWindow();
    // The feature asked for is the one for the destination: a floating panel must be dockable, a
    // docked one floatable. An auto-hidden panel outside a floating window may always return.
    const bool allowed = floating ? f.testFlag(DockWidgetPanel::DockPanelDockable)
                                  : (panel->isAutoHide() || f.testFlag(DockWidgetPanel::DockPanelFloatable));
    if (!allowed)
        return false;
    if (group != nullptr) {
        joinGroupInBracket(panel, group);
        return true;
    }
    // A document floated before it was ever docked has no group to return
    // to: it docks where documents go, not into yet another window.
    if (auto *document = qobject_cast<DockDocumentPanel *>(panel); document != nullptr && floating) {
        owner->insertDocumentPanel(document);
        return true;
    }
    QRect rect;
    if (panel->parentPanel() != nullptr) {
        rect = panel->parentPanel()->geometry();
        QWidget *from = top != nullptr ? static_cast<QWidget *>(top) : owner->managedWidget();
        // The geometry is relative to the containing widget, but a new window needs screen
        // coordinates. A group at (10, 40) in a widget whose origin is at (200, 100) on screen
        // gives (210, 140); the size is kept. Without a parent layout, the rectangle stays null.
        if (from != nullptr)
            rect.moveTopLeft(from->mapToGlobal(rect.topLeft()));
    }
    owner->addDockWindow(panel, rect);
    return true;
}

// Switches a panel, or every widget panel in a group or split, between docked and floating through
// returnOrFloat, then shows the one that had the focus or was active.
void DockPanelManagerPrivate::dockBack(DockPanelBase *panel, bool takeKeyboard)
{
    if (panel == nullptr || layoutEngine == nullptr)
        return;
    // Each panel is asked about (floating, showing); a handler may delete
    // panels of the group, or this manager.
    const QPointer<DockPanelManager> self(owner);
    DockUpdateBracket bracket(owner);
    DockWindowBase *top = panel->topDockWindow();
    auto *asWidget = qobject_cast<DockWidgetPanel *>(panel);
    const bool autoHidden = asWidget != nullptr ? asWidget->isAutoHide() : panel->orv_d().isAutoHide();
    // Decided once, before anything moves, and copied into the lambda below, so that the first
    // panels to move cannot reverse the direction for the rest.
    const bool docked = !(top != nullptr && top->isFloatingWindow()) && !autoHidden;
    const auto remembered = [this, docked](DockWidgetPanel *p) -> DockTabbedLayoutPanel * {
        if (p->id().isEmpty())
            return nullptr;
        const PanelLayoutInfo &info = layoutEngine->infoFor(p, p->id());
        // The layout looked up is that of the opposite state. Null, from a missing id, no record
        // or a layout that is not a tab group, leaves the choice of place to returnOrFloat.
        return qobject_cast<DockTabbedLayoutPanel *>(docked ? info.floatingLayout : info.dockingLayout);
    };
    auto *split = qobject_cast<DockSplitLayoutPanel *>(panel);
    auto *tabs = qobject_cast<DockTabbedLayoutPanel *>(panel);
    if (split == nullptr && tabs == nullptr) {
        if (asWidget != nullptr)
            returnOrFloat(asWidget, remembered(asWidget));
        if (!self.isNull())
            focusWidget = nullptr;
        return;
    }
    QList<QPointer<DockWidgetPanel>> below;
    for (DockWidgetPanel *p : widgetPanelsBelow(panel))
        below.append(p);
    QPointer<DockWidgetPanel> active;
    QPointer<DockWidgetPanel> focused;
    // Focus and active state are noted before the first move, because moving panels changes both.
    QWidget *focus = QApplication::focusWidget();
    for (DockWidgetPanel *p : std::as_const(below)) {
        if (p->isActive())
            active = p;
        if (focus != nullptr && (focus == p || p->isAncestorOf(focus)))
            focused = p;
    }
    // Several tabs stay together: the first panel settles the place and each later one follows
    // into the group where the previous one landed. If A floats into a new window, B and C become
    // tabs beside it, whatever groups they remember themselves.
    if (tabs != nullptr && tabs->childCount() > 1) {
        QPointer<DockTabbedLayoutPanel> running;
        for (const QPointer<DockWidgetPanel> &p : std::as_const(below)) {
            if (self.isNull())
                return;
            if (p.isNull())
                continue;
            if (running.isNull())
                running = remembered(p);
            const bool moved = returnOrFloat(p, running);
            if (self.isNull())
                return;
            if (moved && !p.isNull())
                running = qobject_cast<DockTabbedLayoutPanel *>(p->parentPanel());
        }
    } else {
        QPointer<DockTabbedLayoutPanel> running;
        for (const QPointer<DockWidgetPanel> &p : std::as_const(below)) {
            if (self.isNull())
                return;
            if (p.isNull())
                continue;
            const QPointer<DockTabbedLayoutPanel> own = remembered(p);
            // In a split, the panel's own remembered group comes first; the group of the previous
            // panel serves only those that have none.
            const bool moved = returnOrFloat(p, own != nullptr ? own.data() : running.data());
            if (self.isNull())
                return;
            if (p.isNull())
                continue;
            if (!moved) {
                // A panel that was not allowed to move is not brought forward at the end.
                if (active == p)
                    active = nullptr;
                if (focused == p)
                    focused = nullptr;
            }
            running = !own.isNull() ? own.data() : qobject_cast<DockTabbedLayoutPanel *>(p->parentPanel());
        }
    }
    // The panel that had the focus gets it back whatever takeKeyboard says; the argument matters
    // only for a panel that was merely active.
    if (!focused.isNull())
        owner->showDockPanel(focused, true);
    else if (!active.isNull())
        owner->showDockPanel(active, takeKeyboard);
    if (!self.isNull())
        focusWidget = nullptr;
}

// Follows the same choice of target as insertAt, so a change to the rules there has to be made
// here too, or the preview will differ from the drop. A null rectangle means there is nothing to
// preview.
QRect DockPanelManagerPrivate::previewRect(QWidget *dragged, Orvane::DockPanelArea area, QObject *target)
{
    if (layoutEngine == nullptr)
        return QRect();
    auto *targetPanel = qobject_cast<DockPanelBase *>(target);
    if (targetPanel == nullptr)
        targetPanel = layoutEngine->rootPanel;
    auto *draggedPanel = qobject_cast<DockPanelBase *>(dragged);
    if (targetPanel == nullptr || draggedPanel == nullptr)
        return QRect();
    if (targetPanel != layoutEngine->rootPanel && !isFloatingRoot(targetPanel)) {
        if (qobject_cast<DockTabbedLayoutPanel *>(targetPanel->parentPanel()) != nullptr)
            targetPanel = targetPanel->parentPanel();
        if (targetPanel->parentPanel() == nullptr)
            return QRect();
        auto *parentSplit = qobject_cast<DockSplitLayoutPanel *>(targetPanel->parentPanel());
        // A fitting parent split would take the panel directly, so it computes the rectangle. In
        // all other cases the target itself would be divided, which previewSplitRect covers.
        if (parentSplit != nullptr && parentSplit->isHorizontal() == isHorizontalArea(area))
            return parentSplit->previewInsertRect(draggedPanel, area, targetPanel);
    }
    return DockSplitLayoutPanel::previewSplitRect(targetPanel, draggedPanel, area);
}
