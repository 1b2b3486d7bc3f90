// Shared helpers of the docking tests: a text dump of the docked tree and a
// consistency check that the tests run after each step.
#ifndef DOCKTESTHELPERS_H
#define DOCKTESTHELPERS_H

#include "dockautohidelayoutpanel.h"
#include "customlayout.h"
#include "dockcentralpanel.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel_p.h"
#include "dpihelpers.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace DockTest {

// H[...] and V[...] are splits, T[...] a tab group (the current panel marked
// with *), C the central panel; widget panels by caption.
inline QString dump(const DockPanelBase *node)
{
    // A null node still yields a word, so a manager without a layout panel can be dumped, and so
    // can any node named in an error message.
    if (node == nullptr)
        return QStringLiteral("null");
    // Widget panels are the leaves of the tree and end the recursion. A closed or hidden one is
    // printed no differently.
    if (const auto *widget = qobject_cast<const DockWidgetPanel *>(node))
        return widget->caption();
    const auto *layout = qobject_cast<const DockLayoutPanel *>(node);
    if (layout == nullptr)
        return QStringLiteral("?");
    QStringList children;
    for (const DockPanelBase *child : layout->panels()) {
        // The recursion builds the text from the leaves up. A horizontal split with a tab group of
        // Solution (current) and Classes next to the central panel gives
        // H[T[Solution*,Classes],C]: the group's text is finished first, star included, then
        // joined with C by a comma.
        QString text = dump(child);
        if (const auto *group = qobject_cast<const DockTabbedLayoutPanel *>(layout)) {
            if (group->currentPanel() == child)
                text += QLatin1Char('*');
        }
        children.append(text);
    }
    QString head;
    // The layout type decides the static casts below: both Split and Document are read as
    // DockSplitLayoutPanel to learn their direction. A document area prints as DH or DV and a
    // document group as G. The central panel returns at once, so its children, if it has them, are
    // not printed.
    switch (layout->layoutType()) {
    case DockLayoutPanel::Central:
        return QStringLiteral("C");
    case DockLayoutPanel::Split:
        head = static_cast<const DockSplitLayoutPanel *>(layout)->isHorizontal() ? QStringLiteral("H")
                                                                                 : QStringLiteral("V");
        break;
    case DockLayoutPanel::Tabbed:
        head = layout->inherits("DockDocumentTabbedLayoutPanel") ? QStringLiteral("G") : QStringLiteral("T");
        break;
    case DockLayoutPanel::Document:
        head = static_cast<const DockSplitLayoutPanel *>(layout)->isHorizontal() ? QStringLiteral("DH")
                                                                                 : QStringLiteral("DV");
        break;
    // A layout type without a letter is printed as its number, so the dump still shows that a
    // container stands there and what it holds.
    default:
        head = QString::number(int(layout->layoutType()));
        break;
    }
    return head + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
}

inline QString dump(const DockPanelManager &manager)
{
    return dump(manager.layoutPanel());
}

// Walks the tree depth first and returns the text of the first fault, or an empty string. Each
// node reached is added to seen, which check() uses afterwards to tell the panels in the tree from
// those outside it.
inline QString checkNode(const DockLayoutEngine *engine, const DockPanelBase *node, QSet<const DockPanelBase *> &seen)
{
    if (seen.contains(node))
        return QStringLiteral("node %1 appears twice").arg(dump(node));
    seen.insert(node);
    const auto *layout = qobject_cast<const DockLayoutPanel *>(node);
    if (layout == nullptr)
        return QString();
    // The const_cast only matches the element type of the engine's list for the lookup; the layout
    // is not changed.
    if (!engine->layoutPanels.contains(const_cast<DockLayoutPanel *>(layout)))
        return QStringLiteral("layout %1 is not registered").arg(dump(node));
    const QList<DockPanelBase *> &children = layout->panels();
    for (const DockPanelBase *child : children) {
        // A child has two parent links, the panel it names and its QWidget parent, and both must
        // point to the container that lists it.
        if (child->parentPanel() != node)
            return QStringLiteral("%1 does not name %2 as parent").arg(dump(child), dump(node));
        // check() searches for the words "child widget" in this message to let the case pass below
        // an auto-hide side. Rewording it here means changing the search there too.
        if (child->parentWidget() != node)
            return QStringLiteral("%1 is not a child widget of %2").arg(dump(child), dump(node));
    }
    if (const auto *group = qobject_cast<const DockTabbedLayoutPanel *>(layout)) {
        // Read without making it: the bar is made when a second tab arrives.
        const QTabBar *bar = group->orv_d().tabBar;
        // With no child or one child a group may do without a bar. Once a bar exists it must match
        // the children, even if only one is left.
        if (bar == nullptr && children.size() > 1)
            return QStringLiteral("%1 has no tab bar").arg(dump(node));
        // Documents go to document groups only; a tool panel may join
        // either kind.
        const bool documentGroup = layout->inherits("DockDocumentTabbedLayoutPanel");
        for (int i = 0; i < children.size(); ++i) {
            // Tab groups do not nest: their children are widget panels only, which is also what
            // the tab data is compared with below.
            if (qobject_cast<const DockWidgetPanel *>(children.at(i)) == nullptr)
                return QStringLiteral("tab group %1 holds a container").arg(dump(node));
            if (children.at(i)->inherits("DockDocumentPanel") && !documentGroup)
                return QStringLiteral("tab group %1 holds %2 of the other kind").arg(dump(node), dump(children.at(i)));
        }
        if (bar != nullptr) {
            // The counts are compared first, so the loop below can pair tab i with child i without
            // running past either list.
            if (bar->count() != children.size())
                return QStringLiteral("%1 has %2 tabs").arg(dump(node)).arg(bar->count());
            for (int i = 0; i < children.size(); ++i) {
                // Each tab carries its panel as a QObject pointer in its data. Data of another
                // type converts to null and so fails here as well.
                if (bar->tabData(i).value<QObject *>() != children.at(i))
                    return QStringLiteral("tab %1 of %2 is out of order").arg(i).arg(dump(node));
            }
        }
        // A group has no current panel exactly when it has no children, so both an empty group
        // with a current panel and a filled one without are reported.
        if (children.isEmpty() != (group->currentPanel() == nullptr))
            return QStringLiteral("tab group %1 has a wrong current panel").arg(dump(node));
        if (group->currentPanel() != nullptr && !children.contains(group->currentPanel()))
            return QStringLiteral("the current panel of %1 is not a child").arg(dump(node));
    }
    if (const auto *split = qobject_cast<const DockSplitLayoutPanel *>(layout)) {
        QList<const DockPanelBase *> nonEmpty;
        for (const DockPanelBase *child : children) {
            // A widget panel in a split must be wrapped in a container of its own, even when it
            // stands there alone.
            if (qobject_cast<const DockWidgetPanel *>(child) != nullptr)
                return QStringLiteral("split %1 holds a widget panel directly").arg(dump(node));
            if (!child->orv_d().isEmpty())
                nonEmpty.append(child);
        }
        const QList<QWidget *> splitters = split->splitters();
        // Empty children take no splitter. For the children A, an empty group and B, nonEmpty
        // holds A and B, so one splitter is expected, and it must join A to B across the empty
        // one. With no filled child the condition gives 0 instead of -1.
        const int expected = nonEmpty.size() < 2 || children.size() < 2 ? 0 : int(nonEmpty.size()) - 1;
        if (splitters.size() != expected)
            return QStringLiteral("split %1 has %2 splitters, not %3").arg(dump(node)).arg(splitters.size()).arg(expected);
        for (int i = 0; i < splitters.size(); ++i) {
            const auto *splitter = static_cast<const DockPanelSplitter *>(splitters.at(i));
            // The count was checked above, so i + 1 stays within nonEmpty: n splitters go with n +
            // 1 filled children.
            if (splitter->firstPanel() != nonEmpty.at(i) || splitter->secondPanel() != nonEmpty.at(i + 1))
                return QStringLiteral("splitter %1 of %2 sits between the wrong panels").arg(i).arg(dump(node));
        }
    }
    // The children are walked after the node's own checks, so a fault of the outer container is
    // reported before one further down.
    for (const DockPanelBase *child : children) {
        const QString error = checkNode(engine, child, seen);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// Where the laid-out tree puts things: every non-empty child of a split
// spans its cross length, the children follow each other with a splitter in
// between and fill the split when their minimums allow; a group shows its
// current panel above its tab bar, or alone when the bar is not shown.
inline QString checkGeometry(const DockPanelManager &manager, const DockPanelBase *node)
{
    const auto *layout = qobject_cast<const DockLayoutPanel *>(node);
    // Widget panels are measured by the group that holds them. A container that is empty or has no
    // area yet passes together with everything below it.
    if (layout == nullptr || layout->isEmpty() || layout->width() <= 0 || layout->height() <= 0)
        return QString();
    if (const auto *split = qobject_cast<const DockSplitLayoutPanel *>(layout)) {
        const bool horizontal = split->isHorizontal();
        const int w = manager.orv_d().splitterWidth();
        QList<const DockPanelBase *> shown;
        for (const DockPanelBase *child : layout->panels()) {
            if (!child->orv_d().isEmpty())
                shown.append(child);
        }
        QSize minimum(0, 0);
        QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The limits start at the widest range a widget can have and are narrowed to what the
        // split's contents allow. Only when the length lies within them must the children fill the
        // split exactly; their order and starting points are checked either way.
        split->orv_d().sizeLimits(minimum, maximum);
        const int length = horizontal ? split->width() : split->height();
        const bool fits = (horizontal ? minimum.width() : minimum.height()) <= length
            && (horizontal ? maximum.width() : maximum.height()) >= length;
        // The running position where the next child or splitter must begin. In a horizontal split
        // 1000 wide with splitters of 5 and children of 400 and 595, the first child starts at 0,
        // the splitter at 400 and the second child at 405, which ends at 1000.
        int at = 0;
        const QList<QWidget *> splitters = split->splitters();
        for (int i = 0; i < shown.size(); ++i) {
            const QRect g = shown.at(i)->geometry();
            if ((horizontal ? g.height() : g.width()) != (horizontal ? split->height() : split->width()))
                return QStringLiteral("%1 does not span %2").arg(dump(shown.at(i)), dump(node));
            if ((horizontal ? g.left() : g.top()) != at)
                return QStringLiteral("%1 starts at %2, not %3 in %4")
                    .arg(dump(shown.at(i)))
                    .arg(horizontal ? g.left() : g.top())
                    .arg(at)
                    .arg(dump(node));
            at += horizontal ? g.width() : g.height();
            if (i + 1 < shown.size()) {
                // checkNode() has already compared the count when check() runs this; the bound
                // keeps at() within the list regardless. The gap is added below whether or not a
                // splitter was looked at.
                if (i < splitters.size()) {
                    const QRect s = splitters.at(i)->geometry();
                    if ((horizontal ? s.left() : s.top()) != at)
                        return QStringLiteral("splitter %1 of %2 is misplaced").arg(i).arg(dump(node));
                }
                at += w;
            }
        }
        // A document area whose groups are all empty shows its own ground.
        if (fits && !shown.isEmpty() && at != length)
            return QStringLiteral("the children of %1 take %2 of %3").arg(dump(node)).arg(at).arg(length);
    } else if (const auto *group = qobject_cast<const DockTabbedLayoutPanel *>(layout)) {
        const DockWidgetPanel *current = group->currentPanel();
        const QTabBar *bar = group->orv_d().tabBar;
        // A group squeezed below its panel's minimum cannot place it exactly.
        const int barHeight = bar != nullptr && !bar->isHidden() ? bar->height() : 0;
        // The bar's height counts on top of the panel's minimum: with a minimum height of 100 and
        // a bar of 24, the group must be at least 124 high before its layout is judged.
        const bool roomy = current == nullptr
            || (group->width() >= current->minimumWidth()
                && group->height() >= current->minimumHeight() + barHeight);
        if (current != nullptr && group->isVisible() && roomy) {
            if (current->isHidden())
                return QStringLiteral("the current panel of %1 is hidden").arg(dump(node));
            const bool tabs = bar != nullptr && !bar->isHidden() && bar->height() > 0;
            const QRect g = current->geometry();
            // Left edge and width hold for both kinds of group. The top must be 0 only in a tool
            // group, since a document group has its bar above the panel.
            if ((g.top() != 0 && !layout->inherits("DockDocumentTabbedLayoutPanel")) || g.left() != 0
                || g.width() != group->width())
                return QStringLiteral("the current panel of %1 is misplaced").arg(dump(node));
            const bool onTop = layout->inherits("DockDocumentTabbedLayoutPanel");
            // QRect::bottom() is the last row inside the rectangle, hence the ones added and
            // subtracted. In a document group 300 high with a bar of 24, the bar covers rows 0 to
            // 23 and the panel 24 to 299.
            if (tabs && onTop) {
                if (bar->geometry().top() != 0 || g.top() != bar->geometry().bottom() + 1
                    || g.bottom() != group->height() - 1)
                    return QStringLiteral("the tab bar of %1 does not meet its document").arg(dump(node));
            } else if (tabs) {
                // The tool group is the mirror image: at the same sizes the panel covers rows 0 to
                // 275 and the bar 276 to 299.
                if (bar->geometry().bottom() != group->height() - 1 || g.bottom() + 1 != bar->geometry().top())
                    return QStringLiteral("the tab bar of %1 (%2,%3 %4x%5) does not meet its panel (%6x%7 in %8x%9)")
                        .arg(dump(node))
                        .arg(bar->x())
                        .arg(bar->y())
                        .arg(bar->width())
                        .arg(bar->height())
                        .arg(g.width())
                        .arg(g.height())
                        .arg(group->width())
                        .arg(group->height());
            } else if (g.height() != group->height()) {
                return QStringLiteral("the current panel of %1 does not fill it").arg(dump(node));
            }
        }
    }
    for (const DockPanelBase *child : layout->panels()) {
        const QString error = checkGeometry(manager, child);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// Empty when the tree of the manager is consistent, else what is wrong.
inline QString check(const DockPanelManager &manager)
{
    const DockPanelManagerPrivate &d = manager.orv_d();
    const DockLayoutEngine *engine = d.layoutEngine;
    // The early returns build on each other: the root is read only once the engine is known to
    // exist, and the tree is walked only once root and central panel are in place.
    if (engine == nullptr)
        return QStringLiteral("no engine");
    const DockSplitLayoutPanel *root = engine->rootPanel;
    if (root == nullptr)
        return QStringLiteral("no root");
    if (root->parentPanel() != nullptr)
        return QStringLiteral("the root has a parent panel");
    if (root->parentWidget() != manager.managedWidget())
        return QStringLiteral("the root is not a child of the host");
    if (engine->centralPanel == nullptr || root->orv_d().indexOfPanel(engine->centralPanel) == -1)
        return QStringLiteral("the central panel is not in the tree");
    QSet<const DockPanelBase *> seen;
    const QString error = checkNode(engine, root, seen);
    if (!error.isEmpty())
        return error;
    // The auto-hide panels hold their groups outside the docked tree; a group
    // slid out sits in the slide-out window meanwhile.
    for (const DockAutoHideLayoutPanel *side : engine->autoHidePanels) {
        if (side == nullptr)
            continue;
        for (const DockPanelBase *group : side->panels()) {
            if (group->parentPanel() != side)
                return QStringLiteral("auto-hide group %1 names another parent").arg(dump(group));
            // Having a dock window excuses a group from being a child widget of its side, which
            // covers the time it is slid out.
            if (group->parentWidget() != side && group->dockWindow() == nullptr)
                return QStringLiteral("auto-hide group %1 is not a child widget of its side").arg(dump(group));
            // Each group is walked with a set of its own, which is then merged into seen so that
            // the loop over the panels below finds the auto-hidden ones too.
            QSet<const DockPanelBase *> below;
            const QString groupError = checkNode(engine, group, below);
            if (!groupError.isEmpty() && !groupError.contains(QLatin1String("child widget")))
                return groupError;
            seen.unite(below);
        }
    }
    for (const DockPanelBase *panel : engine->panels) {
        // A panel that names a parent must have been reached by one of the walks above, unless it
        // belongs to a floating window, which they do not visit.
        if (panel->parentPanel() != nullptr && panel->topDockWindow() == nullptr && !seen.contains(panel))
            return QStringLiteral("panel %1 has a parent outside the tree").arg(dump(panel));
        if (panel->parentPanel() == nullptr && panel->parentWidget() != nullptr)
            return QStringLiteral("closed panel %1 keeps a widget parent").arg(dump(panel));
    }
    // The application's central widget lives in one place: the plain central
    // panel, or the host's layout behind a document area, where
    // centralWidget() finds it.
    if (qobject_cast<const DockCentralPanel *>(engine->centralPanel) != nullptr && manager.managedWidget() != nullptr) {
        // A host with another kind of layout, or none, gives null here and has nothing to compare.
        const auto *hostLayout = qobject_cast<const CustomLayout *>(manager.managedWidget()->layout());
        if (hostLayout != nullptr && hostLayout->centralWidget() != nullptr)
            return QStringLiteral("the host's layout keeps %1 while the central panel holds the middle")
                .arg(QLatin1String(hostLayout->centralWidget()->metaObject()->className()));
    }
    // While updates are bracketed a tidy-up may wait; once the count is back at 0 it must have
    // been carried out.
    if (d.updateCount == 0 && engine->cleanupPending)
        return QStringLiteral("a tidy-up is pending outside any bracket");
    if (d.activePanel != nullptr && !engine->panels.contains(d.activePanel))
        return QStringLiteral("the active panel is not registered");
    for (const DockPanelBase *panel : engine->panels) {
        int groups = 0;
        for (const DockLayoutPanel *layout : engine->layoutPanels) {
            if (layout != nullptr && layout->panels().contains(const_cast<DockPanelBase *>(panel)))
                ++groups;
        }
        // A panel with a parent may be listed by one container at most, and one without a parent
        // by none. This catches a panel that was moved but left behind in its old container's
        // list.
        if (groups > (panel->parentPanel() != nullptr ? 1 : 0))
            return QStringLiteral("panel %1 is listed by %2 containers").arg(dump(panel)).arg(groups);
    }
    // Geometry only once the host gave the tree its area and nothing waits.
    if (d.geometryValid && d.updateCount == 0 && root->width() > 0 && root->height() > 0)
        return checkGeometry(manager, root);
    return QString();
}

} // namespace DockTest

// On failure QVERIFY2 returns from the function that uses the macro, so that function must return
// void, and a caller further up carries on unless it checks for the failure itself. The manager is
// passed as an object, not a pointer, and the loop makes the macro a single statement that fits an
// unbraced if.
#define DOCK_CHECK(manager)                                                                                  \
    do {                                                                                                     \
        const QString dockCheckError = DockTest::check(manager);                                            \
        QVERIFY2(dockCheckError.isEmpty(), qPrintable(dockCheckError));                                      \
    } while (false)

#endif // DOCKTESTHELPERS_H
