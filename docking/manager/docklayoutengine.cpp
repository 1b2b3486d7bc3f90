/*
 * Keeps the registries of one layout and the tree of containers below its root, and lays that tree
 * out in the host's rectangle. Panels leave their list at once, while containers and windows leave
 * a null entry behind, so loops by index hold until purgeLayoutPanels compacts the lists.
 * layoutInfo remembers per id the containers a panel may return to, and such a container survives
 * a purge even when it is empty. The container of the central area lies in the same tree and is
 * implemented here as well.
 */
#include "docklayoutengine_p.h"

#include "dockautohidelayoutpanel.h"
#include "dockcentralpanel.h"
#include "docklayoutpanel_p.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "docksplitlayoutpanel_p.h"
#include "dockwindow.h"
#include "dockwindowbase.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QBoxLayout>

// --- Central panel ---

class DockCentralPanelPrivate : public DockLayoutPanelPrivate
{
public:
    explicit DockCentralPanelPrivate(DockLayoutEngine *engine)
        : DockLayoutPanelPrivate(engine)
    {
    }

    // Emptiness follows the manager's visibility flag, not whether a widget was set; without a
    // manager the panel counts as empty.
    bool isEmpty() const override
    {
        const DockPanelManager *m = manager();
        return m == nullptr || !m->orv_d().centralPanelVisible;
    }

    // With the central area switched off, minimum is left as the caller set it; only maximum is
    // written in both cases.
    void sizeLimits(QSize &minimum, QSize &maximum) const override
    {
        const DockPanelManager *m = manager();
        if (m != nullptr && m->orv_d().centralPanelVisible)
            minimum = m->orv_d().centralMinimumSize;
        maximum = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void setPanelGeometry(const QRect &rect) override
    {
        owner->setGeometry(rect);
        owner->show();
    }

    QBoxLayout *contentLayout = nullptr;
    // Turns null by itself when the application deletes its widget.
    QPointer<QWidget> widget;
};

DockCentralPanel::DockCentralPanel(DockLayoutEngine *engine)
    : DockLayoutPanel(*new DockCentralPanelPrivate(engine))
{
    auto &d = static_cast<DockCentralPanelPrivate &>(DockPanelBase::orv_d());
    d.contentLayout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    d.contentLayout->setSpacing(0);
    d.contentLayout->setContentsMargins(0, 0, 0, 0);
}

DockCentralPanel::~DockCentralPanel() = default;

// Lets go of the former widget without deleting it. Null only releases, and setting the widget
// already held changes nothing.
void DockCentralPanel::setCentralWidget(QWidget *widget)
{
    auto &d = static_cast<DockCentralPanelPrivate &>(DockPanelBase::orv_d());
    if (d.widget != nullptr && d.widget != widget) {
        d.contentLayout->removeWidget(d.widget);
        // Without a parent the widget is hidden and no longer deleted with this panel; whoever set
        // it has to look after it.
        d.widget->setParent(nullptr);
        d.widget = nullptr;
    }
    if (widget != nullptr && d.widget != widget) {
        d.contentLayout->addWidget(widget);
        d.widget = widget;
        widget->show();
    }
}

QWidget *DockCentralPanel::centralWidget() const
{
    return static_cast<const DockCentralPanelPrivate &>(DockPanelBase::orv_d()).widget;
}

DockLayoutPanel::LayoutType DockCentralPanel::layoutType() const
{
    return Central;
}

DockLayoutPanel *DockCentralPanel::createCopyInstance() const
{
    return nullptr;
}

bool DockCentralPanel::canDock(Orvane::DockPanelArea, DockPanelBase *, bool)
{
    return false;
}

bool DockCentralPanel::event(QEvent *event)
{
    return QWidget::event(event);
}

void DockCentralPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

// --- Engine ---

DockLayoutEngine::DockLayoutEngine(QObject *manager)
    : manager(manager)
{
}

DockLayoutEngine::~DockLayoutEngine()
{
    // Set first: from here layoutArea returns at once and unregisterLayoutPanel no longer clears
    // the remembered layouts.
    destroying = true;
    rootPanel = nullptr;
    // The panels go first; each unlinks itself from its container without
    // moving its widget, which would cost a walk over the window each time.
    // Newest first: Qt drops a deleted widget's posted events in a pass over
    // the thread's list that moves every entry behind the first one dropped,
    // and panels made since the event loop last ran (an editor opening its
    // files at start-up) still have theirs, newest last.
    // Panels taken out with removeDockPanel are the program's: let go, not
    // deleted; they no longer know this engine.
    for (DockPanelBase *panel : QList<DockPanelBase *>(panels)) {
        DockPanelBasePrivate &pd = panel->orv_d();
        if (pd.callerOwned && pd.parentPanel == nullptr) {
            unregisterPanel(panel);
            pd.engine = nullptr;
        }
    }
    // A copy, since panels leave the list as they are deleted. The lookup skips a panel that went
    // along with an earlier one, and from the back it finds the newest entry at once.
    const QList<DockPanelBase *> registered = panels;
    for (auto it = registered.crbegin(); it != registered.crend(); ++it) {
        if (panels.lastIndexOf(*it) != -1)
            delete *it;
    }
    // Then the containers, top down: deleting one deletes the containers
    // below it, whose entries become null as they go.
    for (qsizetype i = 0; i < layoutPanels.size(); ++i) {
        DockLayoutPanel *layout = layoutPanels.at(i);
        if (layout != nullptr && layout->parentPanel() == nullptr)
            delete layout;
    }
    // Whatever is left still names a parent that did not take it along.
    for (qsizetype i = 0; i < layoutPanels.size(); ++i) {
        if (DockLayoutPanel *layout = layoutPanels.at(i))
            delete layout;
    }
    for (DockAutoHideLayoutPanel *&slot : autoHidePanels)
        slot = nullptr;
    // A copy again; a window that went with another is no longer in dockWindows, and its pointer
    // is only compared, not followed.
    const QList<DockWindowBase *> windows = dockWindows;
    for (DockWindowBase *window : windows) {
        if (window != nullptr && dockWindows.contains(window))
            delete window;
    }
}

// The cast is unchecked: the object given to the constructor has to be a DockPanelManager or null.
DockPanelManager *DockLayoutEngine::dockManager() const
{
    return static_cast<DockPanelManager *>(manager);
}

QWidget *DockLayoutEngine::hostWidget() const
{
    return manager != nullptr ? qobject_cast<QWidget *>(manager->parent()) : nullptr;
}

// The panel is counted under the id it carries now, so a later change has to come through
// panelIdChanged. Nothing here tests for a panel registered already; it would be counted twice.
void DockLayoutEngine::registerPanel(DockPanelBase *panel)
{
    panels.append(panel);
    countId(panel, panel->id());
}

void DockLayoutEngine::unregisterPanel(DockPanelBase *panel)
{
    ++treeChanges;
    const qsizetype at = panels.lastIndexOf(panel);
    if (at != -1) {
        panels.removeAt(at);
        uncountId(panel, panel->id());
    }
    // A group only this panel remembered is of no use any more.
    if (panel != nullptr && layoutInfo.remove(panel->id()) > 0)
        cleanupPending = true;
}

void DockLayoutEngine::registerLayoutPanel(DockLayoutPanel *panel)
{
    ++treeChanges;
    layoutPanels.append(panel);
}

// Blanks the entry instead of removing it, so that the destructor and the purge can delete
// containers while walking the list by index. Then the other pointers to the container are
// cleared, as they would dangle once it is gone.
void DockLayoutEngine::unregisterLayoutPanel(DockLayoutPanel *panel)
{
    ++treeChanges;
    const qsizetype index = layoutPanels.indexOf(panel);
    if (index != -1)
        layoutPanels[index] = nullptr;
    if (panel == centralPanel)
        centralPanel = nullptr;
    if (panel == static_cast<DockLayoutPanel *>(rootPanel))
        rootPanel = nullptr;
    pendingChildren.remove(panel);
    if (destroying)
        return;
    for (PanelLayoutInfo &info : layoutInfo) {
        if (info.floatingLayout == panel)
            info.floatingLayout = nullptr;
        if (info.dockingLayout == panel)
            info.dockingLayout = nullptr;
        if (info.lastLayout == panel)
            info.lastLayout = nullptr;
    }
}

void DockLayoutEngine::registerWindow(DockWindowBase *window)
{
    ++treeChanges;
    if (!dockWindows.contains(window))
        dockWindows.append(window);
}

// Moves the window to the front of the list. One that is first already, or not registered (index
// -1), leaves the order as it is.
void DockLayoutEngine::raiseWindow(DockWindowBase *window)
{
    const qsizetype index = dockWindows.indexOf(window);
    if (index > 0)
        dockWindows.move(index, 0);
}

void DockLayoutEngine::unregisterWindow(DockWindowBase *window)
{
    ++treeChanges;
    const qsizetype index = dockWindows.indexOf(window);
    if (index != -1)
        dockWindows[index] = nullptr;
}

// layoutInfo stays, so the ids are still remembered after their panels have left.
void DockLayoutEngine::clearPanels()
{
    panels.clear();
    idCount.clear();
    panelOfId.clear();
}

// A panel that is not registered was never counted under its old id, so there is nothing to move.
void DockLayoutEngine::panelIdChanged(DockPanelBase *panel, const QString &oldId)
{
    if (!panels.contains(panel))
        return;
    uncountId(panel, oldId);
    countId(panel, panel->id());
}

// Keeps panelOfId limited to ids that one panel carries. The first panel with id "a" brings the
// count to 1 and is entered; a second brings it to 2 and the entry goes, after which findPanel
// searches the list.
void DockLayoutEngine::countId(DockPanelBase *panel, const QString &id)
{
    int &count = idCount[id];
    if (++count == 1)
        panelOfId.insert(id, panel);
    else
        panelOfId.remove(id);
}

// Reverses countId. From 1 to 0 the id is dropped; from 2 to 1 the remaining panel is searched for
// and entered again; from 3 to 2 the id is still ambiguous and nothing is entered. The given panel
// is passed over, since panelIdChanged calls this while it is still in the list.
void DockLayoutEngine::uncountId(DockPanelBase *panel, const QString &id)
{
    const auto it = idCount.find(id);
    if (it == idCount.end())
        return;
    if (--it.value() == 0) {
        idCount.erase(it);
        panelOfId.remove(id);
        return;
    }
    if (it.value() > 1)
        return;
    // One panel left with the id: found once.
    for (DockPanelBase *other : std::as_const(panels)) {
        if (other != panel && other->id() == id) {
            panelOfId.insert(id, other);
            return;
        }
    }
}

DockPanelBase *DockLayoutEngine::findPanel(const QString &id) const
{
    const int count = idCount.value(id, 0);
    if (count == 0)
        return nullptr;
    if (count == 1)
        return panelOfId.value(id, nullptr);
    // Several panels carry the id: the first registered.
    for (DockPanelBase *panel : panels) {
        if (panel->id() == id)
            return panel;
    }
    return nullptr;
}

// The caption "My Panel" gives "panel_my_panel", then "panel_my_panel_0", "panel_my_panel_1" and
// so on until one is free. Ids that are only remembered in layoutInfo count as taken, otherwise a
// new panel would inherit the place of a closed one.
QString DockLayoutEngine::uniqueId(const QString &caption) const
{
    QString base = caption.toLower();
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    base = QStringLiteral("panel_%1").arg(base);
    if (!layoutInfo.contains(base) && findPanel(base) == nullptr)
        return base;
    for (int i = 0;; ++i) {
        // One pass: a percent sign of the caption is not a placeholder.
        const QString candidate = QStringLiteral("%1_%2").arg(base, QString::number(i));
        if (!layoutInfo.contains(candidate) && findPanel(candidate) == nullptr)
            return candidate;
    }
}

// Makes the entry on first use. The reference points into the hash, so do not keep it across calls
// that add or remove entries. isDocument is set only when the entry is made, and is false if no
// panel was given then.
PanelLayoutInfo &DockLayoutEngine::infoFor(DockPanelBase *panel, const QString &id)
{
    auto it = layoutInfo.find(id);
    if (it == layoutInfo.end()) {
        PanelLayoutInfo info;
        info.isDocument = panel != nullptr && panel->inherits("DockDocumentPanel");
        it = layoutInfo.insert(id, info);
    }
    return it.value();
}

bool DockLayoutEngine::hasInfo(const QString &id) const
{
    return layoutInfo.contains(id);
}

void DockLayoutEngine::forget(const QString &id)
{
    layoutInfo.remove(id);
}

// Moves the remembered layout to the new id; the panel's own id is not changed here. An empty id,
// or one a registered panel carries, is refused. Anything remembered under newId before is
// replaced.
bool DockLayoutEngine::renamePanelId(DockPanelBase *, const QString &oldId, const QString &newId)
{
    if (newId.isEmpty() || findPanel(newId) != nullptr)
        return false;
    auto it = layoutInfo.find(oldId);
    if (it != layoutInfo.end()) {
        // Copied before erase, which ends the life of the entry.
        const PanelLayoutInfo info = it.value();
        layoutInfo.erase(it);
        layoutInfo.insert(newId, info);
    }
    return true;
}

// The former root is neither deleted nor detached, only no longer pointed to. Null just clears the
// pointer.
void DockLayoutEngine::setRootPanel(DockSplitLayoutPanel *panel)
{
    rootPanel = panel;
    if (panel == nullptr)
        return;
    panel->setParent(hostWidget());
    // A widget is hidden when it gets another parent, so it has to be shown again.
    if (panel->isHidden())
        panel->show();
}

void DockLayoutEngine::createCentralPanel(DockLayoutPanel *newCentral)
{
    if (rootPanel == nullptr)
        setRootPanel(new DockSplitLayoutPanel(this));
    DockLayoutPanel *created = newCentral != nullptr ? newCentral : new DockCentralPanel(this);
    DockLayoutPanel *old = centralPanel;
    // The application's widget (a start page, a main view) outlives the
    // panel that held it.
    QPointer<QWidget> kept;
    if (auto *oldCentral = qobject_cast<DockCentralPanel *>(old); oldCentral != nullptr && old != created) {
        // Taken out before the old panel is deleted, since a child widget would be deleted with
        // it.
        kept = oldCentral->centralWidget();
        if (!kept.isNull())
            oldCentral->setCentralWidget(nullptr);
    }
    auto *parent = old != nullptr ? qobject_cast<DockLayoutPanel *>(old->parentPanel()) : nullptr;
    if (parent != nullptr) {
        // Replaced before the old one is deleted, so that the new panel takes over its position
        // among the siblings.
        parent->replaceChildPanel(old, created);
        delete old;
    } else {
        delete old;
        rootPanel->adoptPanel(created, true);
    }
    // Set only now: as the old panel goes, unregisterLayoutPanel clears centralPanel.
    centralPanel = created;
    if (kept.isNull())
        return;
    if (auto *newCentral = qobject_cast<DockCentralPanel *>(created))
        newCentral->setCentralWidget(kept);
    else if (DockPanelManager *m = dockManager())
        m->orv_d().keepCentralWidget(kept);
}

// Shares out the host's rectangle: the margin first, then the strips, and the root gets what is
// left. With a margin of 4, a rectangle of 640 by 480 at 0,0 becomes 632 by 472 at 4,4.
void DockLayoutEngine::layoutArea(const QRect &rect)
{
    if (destroying || rootPanel == nullptr)
        return;
    QRect r = rect;
    const DockPanelManager *m = dockManager();
    const int margin = m != nullptr ? m->options().margin() : 0;
    if (margin != 0)
        r.adjust(margin, margin, -margin, -margin);
    // The auto-hide strips take their bands first: left, right, top, bottom.
    for (DockAutoHideLayoutPanel *side : autoHidePanels) {
        if (side != nullptr)
            side->layoutSideBar(r);
    }
    rootPanel->orv_d().setPanelGeometry(r);
    // Slide windows are placed in a second pass, once the strips and the root have their final
    // geometry.
    for (DockAutoHideLayoutPanel *side : autoHidePanels) {
        if (side != nullptr)
            side->replaceSlideWindow();
    }
}

// Deletes containers that hold nothing and that no id remembers, and folds away needless nesting.
// It does nothing unless cleanupPending was set, as unregisterPanel does when it drops a
// remembered layout.
void DockLayoutEngine::purgeLayoutPanels()
{
    if (!cleanupPending)
        return;
    // In use are the direct parents of registered panels and the containers that layoutInfo names.
    // An empty tab group a closed panel would return to is therefore kept.
    QSet<DockLayoutPanel *> used;
    for (DockPanelBase *panel : std::as_const(panels)) {
        if (auto *parent = qobject_cast<DockLayoutPanel *>(panel->parentPanel()))
            used.insert(parent);
    }
    for (const PanelLayoutInfo &info : std::as_const(layoutInfo)) {
        if (info.floatingLayout != nullptr)
            used.insert(info.floatingLayout);
        if (info.dockingLayout != nullptr)
            used.insert(info.dockingLayout);
        if (info.lastLayout != nullptr)
            used.insert(info.lastLayout);
    }
    const auto remove = [](DockLayoutPanel *layout) {
        layout->setParentPanel(nullptr);
        delete layout;
    };
    // Repeated until a pass deletes nothing, because removing a container can leave its parent
    // empty. If a split stands before its only tab group in the list, the first pass removes the
    // group and the second the split.
    bool deleted = true;
    while (deleted) {
        deleted = false;
        for (qsizetype i = 0; i < layoutPanels.size(); ++i) {
            DockLayoutPanel *layout = layoutPanels.at(i);
            if (layout == nullptr)
                continue;
            const DockLayoutPanel::LayoutType type = layout->layoutType();
            const bool document = layout->inherits("DockDocumentLayoutPanel");
            const bool documentTabbed = layout->inherits("DockDocumentTabbedLayoutPanel");
            auto *parent = qobject_cast<DockLayoutPanel *>(layout->parentPanel());
            if ((type == DockLayoutPanel::Tabbed && !documentTabbed) || type == DockLayoutPanel::DocumentTabbed
                || documentTabbed) {
                if (!used.contains(layout)) {
                    used.remove(layout);
                    remove(layout);
                    deleted = true;
                }
            } else if (type == DockLayoutPanel::Split && !document) {
                if (parent != nullptr && parent == centralPanel && !document && !parent->inherits("DockDocumentLayoutPanel"))
                    continue;
                if (layout->childCount() == 0) {
                    if (layout == static_cast<DockLayoutPanel *>(rootPanel))
                        continue; // the root stays, even when empty
                    remove(layout);
                    deleted = true;
                } else if (parent == nullptr) {
                    continue;
                } else if ((parent->layoutType() == DockLayoutPanel::Split
                            || parent->layoutType() == DockLayoutPanel::Document)
                           && layout->childCount() == 1 && parent->childCount() == 1) {
                    // A split with one child that is itself its parent's only child adds nothing:
                    // parent, split, group becomes parent, group. The child has to move up before
                    // the split is deleted.
                    static_cast<DockSplitLayoutPanel *>(layout)->foldIntoParent();
                    remove(layout);
                    deleted = true;
                }
            } else if (document) {
                // The central document layout stays even when it holds no documents.
                if (layout == centralPanel)
                    continue;
                if (layout->topDockWindow() != nullptr && !layout->isEmpty())
                    continue;
                if (layout->childCount() == 0) {
                    remove(layout);
                    deleted = true;
                } else if (parent == nullptr) {
                    continue;
                } else if (parent->layoutType() == DockLayoutPanel::Document && layout->childCount() == 1
                           && parent->childCount() == 1) {
                    static_cast<DockSplitLayoutPanel *>(layout)->foldIntoParent();
                    remove(layout);
                    deleted = true;
                }
            }
        }
    }
    // Works on a copy, because windows may unregister while the list is walked; the contains test
    // skips those that did.
    const QList<DockWindowBase *> windows = dockWindows;
    for (DockWindowBase *window : windows) {
        if (window != nullptr && dockWindows.contains(window))
            window->checkEmpty();
    }
    // A floating window that let go of its root holds nothing any more.
    for (DockWindowBase *window : windows) {
        if (dockWindows.contains(window) && qobject_cast<DockWindow *>(window) != nullptr
            && window->layoutPanel() == nullptr)
            delete window;
    }
    // Compacted only here, where no loop by index is running any more.
    layoutPanels.removeAll(nullptr);
    dockWindows.removeAll(nullptr);
    // Cleared last, so a request raised during the purge is dropped along with it.
    cleanupPending = false;
}

// Walks up from the panel until a split has the central panel under another child; the order in
// that split gives the edge. In a horizontal split of panel and central the answer is 1, in a
// vertical split of central and panel it is 4. Without a central panel, or with no such split, it
// is 1.
int DockLayoutEngine::autoHideSide(QWidget *panel) const
{
    auto *current = qobject_cast<DockPanelBase *>(panel);
    while (current != nullptr) {
        if (current == centralPanel || current->parentPanel() == nullptr)
            return 1;
        auto *parent = qobject_cast<DockLayoutPanel *>(current->parentPanel());
        if (parent == nullptr)
            return 1;
        // A panel in an auto-hide strip already has its side; the strip's property is taken, or 1
        // if it has none.
        if (parent->layoutType() == DockLayoutPanel::AutoHide) {
            const QVariant side = parent->property("side");
            return side.isValid() ? side.toInt() : 1;
        }
        if (parent->layoutType() == DockLayoutPanel::Split && centralPanel != nullptr) {
            const QList<DockPanelBase *> &children = parent->panels();
            int centralIndex = -1;
            for (int i = 0; i < children.size(); ++i) {
                if (children.at(i)->orv_d().indexOfPanel(centralPanel) != -1) {
                    centralIndex = i;
                    break;
                }
            }
            // If the central panel is found under current itself, this split does not separate the
            // two and the walk goes on upwards.
            if (centralIndex != -1 && children.at(centralIndex) != current) {
                const bool before = parent->hasChildPanel(current, centralIndex);
                const bool horizontal = static_cast<DockSplitLayoutPanel *>(parent)->isHorizontal();
                if (horizontal)
                    return before ? 1 : 2;
                return before ? 3 : 4;
            }
        }
        current = parent;
    }
    return 1;
}
