// Shared helpers of the docking tests: a text dump of the docked tree and a
// consistency check that the tests run after each step.
#ifndef DOCKTESTHELPERS_H
#define DOCKTESTHELPERS_H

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
    if (node == nullptr)
        return QStringLiteral("null");
    if (const auto *widget = qobject_cast<const DockWidgetPanel *>(node))
        return widget->caption();
    const auto *layout = qobject_cast<const DockLayoutPanel *>(node);
    if (layout == nullptr)
        return QStringLiteral("?");
    QStringList children;
    for (const DockPanelBase *child : layout->panels()) {
        QString text = dump(child);
        if (const auto *group = qobject_cast<const DockTabbedLayoutPanel *>(layout)) {
            if (group->currentPanel() == child)
                text += QLatin1Char('*');
        }
        children.append(text);
    }
    QString head;
    switch (layout->layoutType()) {
    case DockLayoutPanel::Central:
        return QStringLiteral("C");
    case DockLayoutPanel::Split:
        head = static_cast<const DockSplitLayoutPanel *>(layout)->isHorizontal() ? QStringLiteral("H")
                                                                                 : QStringLiteral("V");
        break;
    case DockLayoutPanel::Tabbed:
        head = QStringLiteral("T");
        break;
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

inline QString checkNode(const DockLayoutEngine *engine, const DockPanelBase *node, QSet<const DockPanelBase *> &seen)
{
    if (seen.contains(node))
        return QStringLiteral("node %1 appears twice").arg(dump(node));
    seen.insert(node);
    const auto *layout = qobject_cast<const DockLayoutPanel *>(node);
    if (layout == nullptr)
        return QString();
    if (!engine->layoutPanels.contains(const_cast<DockLayoutPanel *>(layout)))
        return QStringLiteral("layout %1 is not registered").arg(dump(node));
    const QList<DockPanelBase *> &children = layout->panels();
    for (const DockPanelBase *child : children) {
        if (child->parentPanel() != node)
            return QStringLiteral("%1 does not name %2 as parent").arg(dump(child), dump(node));
        if (child->parentWidget() != node)
            return QStringLiteral("%1 is not a child widget of %2").arg(dump(child), dump(node));
    }
    if (const auto *group = qobject_cast<const DockTabbedLayoutPanel *>(layout)) {
        QTabBar *bar = group->tabBar();
        if (bar->count() != children.size())
            return QStringLiteral("%1 has %2 tabs").arg(dump(node)).arg(bar->count());
        for (int i = 0; i < children.size(); ++i) {
            if (qobject_cast<const DockWidgetPanel *>(children.at(i)) == nullptr)
                return QStringLiteral("tab group %1 holds a container").arg(dump(node));
            if (bar->tabData(i).value<QObject *>() != children.at(i))
                return QStringLiteral("tab %1 of %2 is out of order").arg(i).arg(dump(node));
        }
        if (children.isEmpty() != (group->currentPanel() == nullptr))
            return QStringLiteral("tab group %1 has a wrong current panel").arg(dump(node));
        if (group->currentPanel() != nullptr && !children.contains(group->currentPanel()))
            return QStringLiteral("the current panel of %1 is not a child").arg(dump(node));
    }
    if (const auto *split = qobject_cast<const DockSplitLayoutPanel *>(layout)) {
        QList<const DockPanelBase *> nonEmpty;
        for (const DockPanelBase *child : children) {
            if (qobject_cast<const DockWidgetPanel *>(child) != nullptr)
                return QStringLiteral("split %1 holds a widget panel directly").arg(dump(node));
            if (!child->orv_d().isEmpty())
                nonEmpty.append(child);
        }
        const QList<QWidget *> splitters = split->splitters();
        const int expected = nonEmpty.size() < 2 || children.size() < 2 ? 0 : int(nonEmpty.size()) - 1;
        if (splitters.size() != expected)
            return QStringLiteral("split %1 has %2 splitters, not %3").arg(dump(node)).arg(splitters.size()).arg(expected);
        for (int i = 0; i < splitters.size(); ++i) {
            const auto *splitter = static_cast<const DockPanelSplitter *>(splitters.at(i));
            if (splitter->firstPanel() != nonEmpty.at(i) || splitter->secondPanel() != nonEmpty.at(i + 1))
                return QStringLiteral("splitter %1 of %2 sits between the wrong panels").arg(i).arg(dump(node));
        }
    }
    for (const DockPanelBase *child : children) {
        const QString error = checkNode(engine, child, seen);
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
    for (const DockPanelBase *panel : engine->panels) {
        if (panel->parentPanel() != nullptr && panel->topDockWindow() == nullptr && !seen.contains(panel))
            return QStringLiteral("panel %1 has a parent outside the tree").arg(dump(panel));
        if (panel->parentPanel() == nullptr && panel->parentWidget() != nullptr)
            return QStringLiteral("closed panel %1 keeps a widget parent").arg(dump(panel));
    }
    if (d.updateCount == 0 && engine->cleanupPending)
        return QStringLiteral("a tidy-up is pending outside any bracket");
    if (d.activePanel != nullptr && !engine->panels.contains(d.activePanel))
        return QStringLiteral("the active panel is not registered");
    return QString();
}

} // namespace DockTest

#define DOCK_CHECK(manager)                                                                                  \
    do {                                                                                                     \
        const QString dockCheckError = DockTest::check(manager);                                            \
        QVERIFY2(dockCheckError.isEmpty(), qPrintable(dockCheckError));                                      \
    } while (false)

#endif // DOCKTESTHELPERS_H
