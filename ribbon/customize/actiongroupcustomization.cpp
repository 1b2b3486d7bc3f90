/*
 * Lets the user choose through a checkable menu which actions a toolbar shows. m_entries holds the
 * full ordered list, shown or not, and pairs each action with its menu action; visibility itself
 * is read from the toolbar. Hiding takes an action out of the toolbar, showing puts it back at its
 * place in the list. m_updating is raised meanwhile, so that addAction() and removeAction() leave
 * the list alone. Menu clicks and setActions() end by recomputing the separators.
 */
#include "actiongroupcustomization_p.h"

#include "ribbonbar.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>

// The text is copied once, and there is no parent, so whoever drops the entry must delete this
// object.
ActionGroupCustomization::MenuAction::MenuAction(QAction *action)
    : QAction(action->text(), nullptr)
    , m_action(action)
{
    setCheckable(true);
    setChecked(true);
}

ActionGroupCustomization::ActionGroupCustomization(QWidget *toolBar)
    : QObject(toolBar)
    , m_toolBar(toolBar)
{
    m_menu = new QMenu(toolBar);
    connect(m_menu, SIGNAL(aboutToShow()), this, SLOT(aboutToShowCustomizeMenu()));
    connect(m_menu, SIGNAL(aboutToHide()), this, SLOT(aboutToHideCustomizeMenu()));
}

ActionGroupCustomization::~ActionGroupCustomization()
{
    // The menu does not own the menu actions; clear() frees them.
    delete m_menu;
    clear();
}

QMenu *ActionGroupCustomization::menu() const
{
    return m_menu;
}

int ActionGroupCustomization::indexOf(QAction *action) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).action == action)
            return i;
    }
    return -1;
}

void ActionGroupCustomization::appendEntry(QAction *action, bool checked)
{
    auto *menuAction = new MenuAction(action);
    menuAction->setChecked(checked);
    // triggered() comes from activation, not from setChecked(), so syncing the check marks never
    // changes the toolbar.
    connect(menuAction, SIGNAL(triggered(bool)), this, SLOT(actionTriggered(bool)));
    connect(action, SIGNAL(destroyed()), this, SLOT(actionDestroyed()));
    m_entries.append({ action, menuAction });
}

void ActionGroupCustomization::dropEntry(int index)
{
    const Entry entry = m_entries.takeAt(index);
    // Without this, an action added again later would be connected twice.
    disconnect(entry.action, SIGNAL(destroyed()), this, SLOT(actionDestroyed()));
    delete entry.menuAction;
}

void ActionGroupCustomization::addAction(QAction *action)
{
    if (m_updating || action == nullptr || indexOf(action) != -1)
        return;
    appendEntry(action, true);
}

void ActionGroupCustomization::removeAction(QAction *action)
{
    // Hiding removes an action from the toolbar, but its entry must survive so it can be shown
    // again.
    if (m_updating)
        return;
    const int index = indexOf(action);
    if (index != -1)
        dropEntry(index);
}

// Shown means present in the toolbar; QAction::isVisible() is not consulted.
bool ActionGroupCustomization::isShown(QAction *action) const
{
    if (action == nullptr)
        return false;
    if (!action->isSeparator()) {
        if (auto *toolBar = qobject_cast<QToolBar *>(m_toolBar))
            return toolBar->widgetForAction(action) != nullptr;
    }
    return m_toolBar->actions().contains(action);
}

bool ActionGroupCustomization::isActionVisible(QAction *action) const
{
    return isShown(action);
}

void ActionGroupCustomization::showAction(QAction *action, bool show)
{
    // The old value is restored, not false, so a call nested in another update does not end that
    // update early.
    const bool updating = m_updating;
    m_updating = true;
    if (show) {
        // Inserting an action that is already there would move it.
        if (!isShown(action))
            m_toolBar->insertAction(insertionPoint(action), action);
    } else {
        m_toolBar->removeAction(action);
    }
    m_updating = updating;
}

void ActionGroupCustomization::setActionVisible(QAction *action, bool visible)
{
    if (action == nullptr || action->isSeparator())
        return;
    showAction(action, visible);
}

QList<QAction *> ActionGroupCustomization::actions() const
{
    QList<QAction *> result;
    result.reserve(m_entries.size());
    // Separators come back as null, the form in which setActions() takes them.
    for (const Entry &entry : m_entries)
        result.append(entry.action->isSeparator() ? nullptr : entry.action);
    return result;
}

// Null entries stand for separators. A non-empty hidden list alone decides visibility; otherwise
// known actions keep their state and new ones show. With A shown and B hidden, passing B, A, C
// gives false, true, true.
void ActionGroupCustomization::setActions(const QList<QAction *> &actions, const QList<QAction *> &hidden)
{
    // Every flag is taken before anything changes.
    QList<bool> visible;
    visible.reserve(actions.size());
    for (QAction *action : actions) {
        if (!hidden.isEmpty())
            visible.append(!hidden.contains(action));
        else if (action != nullptr && indexOf(action) != -1)
            visible.append(isShown(action));
        else
            visible.append(true);
    }
    // The same list shown the same way is left as it is: taking the actions
    // out and in again would make every button of the bar anew.
    bool same = actions.size() == m_entries.size();
    for (int i = 0; same && i < actions.size(); ++i) {
        QAction *held = m_entries.at(i).action;
        same = actions.at(i) == nullptr ? m_ownSeparators.contains(held)
                                        : actions.at(i) == held && isShown(held) == visible.at(i);
    }
    if (same) {
        updateSeparators();
        return;
    }
    clear();

    const bool updating = m_updating;
    m_updating = true;
    for (int i = 0; i < actions.size(); ++i) {
        QAction *action = actions.at(i);
        bool show = visible.at(i);
        if (action == nullptr) {
            action = new QAction(m_toolBar);
            action->setSeparator(true);
            m_ownSeparators.append(action);
            // Starts hidden; updateSeparators() decides once the whole list is in place.
            show = false;
        } else if (action->isSeparator() || indexOf(action) != -1) {
            // One entry per action: a second one would leave a dangling
            // record when the first is dropped.
            continue;
        }
        appendEntry(action, show);
        // The entry is last at this point, so insertionPoint() gives null and the action goes to
        // the toolbar's end.
        if (show)
            m_toolBar->insertAction(insertionPoint(action), action);
        else
            m_toolBar->removeAction(action);
    }
    m_updating = updating;
    updateSeparators();
}

void ActionGroupCustomization::clear()
{
    const bool updating = m_updating;
    m_updating = true;
    const QList<Entry> entries = m_entries;
    // Emptied before the loop, so nothing called from it can find an entry whose menu action is
    // already deleted.
    m_entries.clear();
    for (const Entry &entry : entries) {
        m_toolBar->removeAction(entry.action);
        disconnect(entry.action, SIGNAL(destroyed()), this, SLOT(actionDestroyed()));
        delete entry.menuAction;
        // Separators of the application stay the application's.
        if (m_ownSeparators.removeOne(entry.action) && entry.action->parent() == m_toolBar)
            delete entry.action;
    }
    m_updating = updating;
}

// Finds the next shown action in list order; null means append. With A, B, C, D listed and B and C
// hidden, showing B inserts it before D.
QAction *ActionGroupCustomization::insertionPoint(QAction *action) const
{
    const int index = indexOf(action);
    if (index == -1)
        return nullptr;
    for (int i = index + 1; i < m_entries.size(); ++i) {
        if (isShown(m_entries.at(i).action))
            return m_entries.at(i).action;
    }
    return nullptr;
}

// A separator shows only if a shown action lies between it and the previous separator entry, and
// another comes anywhere after it. For A | B | C with B hidden, the first separator stays and the
// second goes, leaving A | C.
void ActionGroupCustomization::updateSeparators()
{
    bool seen = false;
    for (int i = 0; i < m_entries.size(); ++i) {
        QAction *action = m_entries.at(i).action;
        if (!action->isSeparator()) {
            seen = seen || isShown(action);
            continue;
        }
        if (seen) {
            bool later = false;
            for (int j = i + 1; j < m_entries.size() && !later; ++j) {
                QAction *next = m_entries.at(j).action;
                later = !next->isSeparator() && isShown(next);
            }
            seen = later;
        }
        showAction(action, seen);
        seen = false;
    }
}

void ActionGroupCustomization::actionTriggered(bool checked)
{
    if (auto *menuAction = qobject_cast<QAction *>(sender())) {
        for (const Entry &entry : std::as_const(m_entries)) {
            if (entry.menuAction == menuAction) {
                showAction(entry.action, checked);
                break;
            }
        }
    }
    updateSeparators();
}

void ActionGroupCustomization::aboutToShowCustomizeMenu()
{
    m_menu->clear();
    if (m_toolBar->style()->styleHint(QStyle::SH_Menu_SupportsSections) != 0) {
        // A collapsible separator at the top of a menu is hidden, which would lose the section
        // title.
        m_menu->setSeparatorsCollapsible(false);
        m_menu->addSection(RibbonBar::tr_compatible(OrvRibbonCustomizeQuickAccessToolBarString));
    }
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.action->isSeparator())
            continue;
        // Visibility may have changed without the menu, so the check mark is refreshed at each
        // opening.
        entry.menuAction->setChecked(isShown(entry.action));
        m_menu->addAction(entry.menuAction);
    }
    // Emitted after filling, so receivers can extend the finished menu.
    Q_EMIT showCustomizeMenu(m_menu);
}

void ActionGroupCustomization::aboutToHideCustomizeMenu()
{
    // Only detaches the menu actions: they have no parent, so QMenu does not delete them.
    m_menu->clear();
}

void ActionGroupCustomization::actionDestroyed()
{
    QObject *object = sender();
    if (object == nullptr)
        return;
    // The sender is no action any more; it is matched by address only, and
    // dropped even while this object is itself changing the toolbar.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (static_cast<const void *>(m_entries.at(i).action) == static_cast<const void *>(object)) {
            const Entry entry = m_entries.takeAt(i);
            // Forgets the address too, so a later action allocated there is not taken for an own
            // separator.
            m_ownSeparators.removeOne(entry.action);
            delete entry.menuAction;
            return;
        }
    }
}
