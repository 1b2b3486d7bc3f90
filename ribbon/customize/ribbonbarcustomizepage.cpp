/*
 * Lets the user edit a ribbon's pages, groups and commands through its customize manager. One tree
 * offers source commands by category, the other shows the manager's working state. Moving the
 * current row in either tree sets the shared current-item pointers, from which the buttons are
 * enabled and the handlers choose what to edit. An editing handler first checks that its rows
 * still match the manager, then edits, checks that it survived the edit, and rebuilds the ribbon
 * tree. Rows are deleted by each rebuild, so anything kept across one is held as an object or an
 * index.
 */
#include "ribbonbarcustomizepage.h"
#include "ribbonbarcustomizepage_p.h"

#include "ribboncustomizeengine_p.h"
#include "ribbonbar.h"
#include "ribboncustomizemanager.h"
#include "ribboncustomizemanager_p.h"
#include "ribbongroup.h"
#include "ribbonpage.h"

#include "fluenticonsbold.h"

#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>

namespace {

// Removes each '&', so "&File" gives "File". Rows, sorting and title comparison use this form; the
// manager's own titles keep their ampersands.
QString withoutAmpersands(const QString &text)
{
    return QString(text).remove(QLatin1Char('&'));
}

QIcon actionPicture(const QAction *action)
{
    return action->property("icon").value<QIcon>();
}

// Draws one 16x16 pixmap in the given mode and wraps it as a new icon. A row can so show the
// disabled picture while the tree item itself stays enabled and selectable.
QIcon smallPicture(const QAction *action, QIcon::Mode mode)
{
    return QIcon(actionPicture(action).pixmap(QSize(16, 16), mode, QIcon::Off));
}

// Top-level rows have no parent item, so the tree is asked for their position. Gives -1 for null
// and for an item that sits in no tree.
int siblingIndex(QTreeWidgetItem *item)
{
    if (item == nullptr)
        return -1;
    if (QTreeWidgetItem *parent = item->parent())
        return parent->indexOfChild(item);
    return item->treeWidget() != nullptr ? item->treeWidget()->indexOfTopLevelItem(item) : -1;
}

// An index past the end gives null, as child() and topLevelItem() do. makeSourceItemNext() relies
// on that at the last row.
QTreeWidgetItem *sibling(QTreeWidgetItem *item, int index)
{
    if (item == nullptr || index < 0)
        return nullptr;
    if (QTreeWidgetItem *parent = item->parent())
        return parent->child(index);
    return item->treeWidget() != nullptr ? item->treeWidget()->topLevelItem(index) : nullptr;
}

// The count includes the item itself, so the last sibling has index count - 1.
int siblingCount(QTreeWidgetItem *item)
{
    if (item == nullptr)
        return 0;
    if (QTreeWidgetItem *parent = item->parent())
        return parent->childCount();
    return item->treeWidget() != nullptr ? item->treeWidget()->topLevelItemCount() : 0;
}

// A new page or group takes the next free number, so that two of them can
// be told apart: "New Page", "New Page 2", ...
QString numberedTitle(const QString &base, const QStringList &taken)
{
    // Titles are compared as the rows show them: a taken "New &Page" blocks "New Page" too.
    QSet<QString> used;
    for (const QString &title : taken)
        used.insert(withoutAmpersands(title));
    QString title = base;
    // The first free number wins, so gaps are filled: with "New Page" and "New Page 3" taken, n =
    // 2 already gives the free "New Page 2".
    for (int n = 2; used.contains(title); ++n)
        title = QStringLiteral("%1 %2").arg(base).arg(n);
    return title;
}

} // namespace

void RibbonCustomizeRibbonStyledItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // Has to run first, since it fills option->text, which the lookup below compares. A row whose
    // text is listed is then drawn from the left edge, without its indentation.
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_texts.contains(option->text))
        option->rect.setLeft(0);
}

// ---------------------------------------------------------------------------

RibbonBarCustomizePagePrivate::RibbonBarCustomizePagePrivate(RibbonBarCustomizePage *page)
    : orv_q_ptr(page)
    , m_customSuffix(QStringLiteral(" (Custom)"))
{
}

// Null when there is no ribbon bar. The handlers test for it before they edit anything.
RibbonCustomizeManager *RibbonBarCustomizePagePrivate::manager() const
{
    return m_ribbonBar != nullptr ? m_ribbonBar->customizeManager() : nullptr;
}

// Needs m_ribbonBar to be set already: without a manager no observer is registered at the end, and
// the trees would not follow changes made elsewhere.
void RibbonBarCustomizePagePrivate::init()
{
    RibbonBarCustomizePage *q = orv_q_ptr;
    m_form.setupUi(q);
    m_commandsDelegate = new RibbonCustomizeRibbonStyledItemDelegate(m_form.treeCommands);
    m_form.treeCommands->setItemDelegate(m_commandsDelegate);
    m_ribbonDelegate = new RibbonCustomizeRibbonStyledItemDelegate(m_form.treeRibbon);
    m_form.treeRibbon->setItemDelegate(m_ribbonDelegate);
    m_form.switchTabsBox->hide();
    m_form.upButton->setText(QString());
    m_form.downButton->setText(QString());
    m_form.upButton->setIcon(FluentIconsBold::icon(FluentIconsBold::IconSymbol(1914), QColor()));
    m_form.downButton->setIcon(FluentIconsBold::icon(FluentIconsBold::IconSymbol(1908), QColor()));
    m_form.addButton->setIcon(FluentIconsBold::icon(FluentIconsBold::IconSymbol(1912), QColor()));
    m_form.removeButton->setIcon(FluentIconsBold::icon(FluentIconsBold::IconSymbol(1910), QColor()));

    // These connections are by name, so a renamed slot or a changed signature still compiles and
    // only fails at run time. Keep the strings in step with the slot declarations.
    connect(m_form.addButton, SIGNAL(released()), this, SLOT(addClicked()));
    connect(m_form.newTabButton, SIGNAL(released()), this, SLOT(newTabClicked()));
    connect(m_form.newGroupButton, SIGNAL(released()), this, SLOT(newGroupClicked()));
    connect(m_form.removeButton, SIGNAL(released()), this, SLOT(removeClicked()));
    connect(m_form.resetButton, SIGNAL(released()), this, SLOT(resetClicked()));
    connect(m_form.upButton, SIGNAL(released()), this, SLOT(upClicked()));
    connect(m_form.downButton, SIGNAL(released()), this, SLOT(downClicked()));
    connect(m_form.renameButton, SIGNAL(released()), this, SLOT(renameClicked()));
    connect(m_form.comboBoxSourceCategory, SIGNAL(currentTextChanged(QString)), this, SLOT(setCurrentCategoryText(QString)));
    connect(m_form.treeCommands, SIGNAL(currentItemChanged(QTreeWidgetItem*,QTreeWidgetItem*)), this,
            SLOT(currentSourceChanged(QTreeWidgetItem*)));
    connect(m_form.treeRibbon, SIGNAL(currentItemChanged(QTreeWidgetItem*,QTreeWidgetItem*)), this,
            SLOT(currentPageChanged(QTreeWidgetItem*)));
    // itemChanged also fires when code sets a text or a check state, which is why fillRibbonTree()
    // blocks the tree's signals while it builds rows.
    connect(m_form.treeRibbon, SIGNAL(itemChanged(QTreeWidgetItem*,int)), this, SLOT(itemPageChanged(QTreeWidgetItem*,int)));
    // The application may delete pages, groups and commands, or load a
    // document, while the dialog is open: the trees follow.
    if (RibbonCustomizeManager *customize = manager())
        RibbonCustomizeManagerPrivate::get(customize)->m_engine->addObserver(this, [this] { refresh(); });
}

// Turns a command row into its index in the group's action list. Row numbers can't serve, because
// separators and commands without text have no row. Gives -1 for rows of groups that are not
// custom, which are not in m_ribbonCommands, and for commands that have left the group.
int RibbonBarCustomizePagePrivate::entryOf(const QTreeWidgetItem *item) const
{
    RibbonCustomizeManager *customize = manager();
    if (item == nullptr || customize == nullptr)
        return -1;
    QTreeWidgetItem *key = const_cast<QTreeWidgetItem *>(item);
    QAction *action = m_ribbonCommands.value(key);
    RibbonGroup *group = m_ribbonGroups.value(item->parent());
    if (action == nullptr || group == nullptr)
        return -1;
    // Tells apart several entries of the same action. In the list A, null, B, A the second A row
    // has occurrence 1: index 0 matches and counts it down to 0, then index 3 matches and is
    // returned.
    int occurrence = item->data(0, OccurrenceRole).toInt();
    const QList<QAction *> actions = customize->actionsGroup(group, false);
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i) == action && occurrence-- == 0)
            return i;
    }
    return -1;
}

// Tells whether a current row no longer matches the manager. Handlers ask this before an edit and,
// if so, refresh the trees and drop the click, so that no edit is made on an object the user did
// not choose.
bool RibbonBarCustomizePagePrivate::isStale() const
{
    RibbonCustomizeManager *customize = manager();
    if (customize == nullptr)
        return true;
    // A row whose object is gone, or no longer in the working state (a
    // document dropped it, or the state was cleared and taken again).
    if (m_sourcePageItem != nullptr && m_sourcePages.value(m_sourcePageItem).isNull())
        return true;
    if (m_sourceGroupItem != nullptr && m_sourceGroups.value(m_sourceGroupItem).isNull())
        return true;
    if (m_sourceCommandItem != nullptr && m_sourceCommands.value(m_sourceCommandItem).isNull())
        return true;
    // Both the object and its place in the manager count: a page may still exist and yet have no
    // index in the working state.
    RibbonPage *page = currentRibbonPage();
    if (m_ribbonPageItem != nullptr && (page == nullptr || customize->pageIndex(page) == -1))
        return true;
    RibbonGroup *group = currentRibbonGroup();
    if (m_ribbonGroupItem != nullptr && (group == nullptr || !customize->pageGroups(page, false).contains(group)))
        return true;
    // Command rows of fixed groups are not in m_ribbonCommands and have no entry. Without the
    // contains() test each of them would count as stale and block its page's buttons.
    return m_ribbonCommandItem != nullptr && m_ribbonCommands.contains(m_ribbonCommandItem)
           && entryOf(m_ribbonCommandItem) == -1;
}

// Gives the command, group or page behind a source row, or null for a null item and for an object
// that is gone.
QObject *RibbonBarCustomizePagePrivate::sourceObject(QTreeWidgetItem *item) const
{
    if (QObject *command = m_sourceCommands.value(item))
        return command;
    if (QObject *group = m_sourceGroups.value(item))
        return group;
    return m_sourcePages.value(item);
}

// Rebuilds both trees from the manager and restores the current and expanded rows as far as their
// objects still exist. While the page is hidden nothing is done, because showEvent() fills both
// trees anyway.
void RibbonBarCustomizePagePrivate::refresh()
{
    if (!orv_q_ptr->isVisible() || manager() == nullptr)
        return;
    // The command tree: its current and expanded rows are found again by
    // their objects (a command by its group too, it may sit in several).
    QTreeWidget *commands = m_form.treeCommands;
    // Guarded objects are kept instead of items, because setCurrentCategoryText() below deletes
    // every row of this tree.
    const QPointer<QObject> current = sourceObject(commands->currentItem());
    const QPointer<QObject> currentParent =
        commands->currentItem() != nullptr ? sourceObject(commands->currentItem()->parent()) : nullptr;
    QList<QPointer<QObject>> expanded;
    for (QTreeWidgetItemIterator it(commands); *it != nullptr; ++it) {
        if ((*it)->isExpanded())
            expanded.append(sourceObject(*it));
    }
    if (!m_currentCategoryText.isEmpty()) {
        // Naming the same category again is what refills the tree; the method does not skip an
        // unchanged text.
        setCurrentCategoryText(m_currentCategoryText);
        QTreeWidgetItem *match = nullptr;
        for (QTreeWidgetItemIterator it(commands); *it != nullptr; ++it) {
            QObject *object = sourceObject(*it);
            // The null test matters: objects that were already gone are recorded as null, and rows
            // without an object would match them.
            if (object != nullptr && expanded.contains(object))
                (*it)->setExpanded(true);
            // The first fitting row is taken. A top-level row is matched by its object alone, a
            // nested one also by its parent's object.
            if (match == nullptr && object != nullptr && object == current
                && ((*it)->parent() == nullptr || sourceObject((*it)->parent()) == currentParent))
                match = *it;
        }
        // Without a match the current row stays as the refill left it, which is the first command
        // in a flat category.
        if (match != nullptr)
            commands->setCurrentItem(match);
    }
    // The ribbon tree: the command by its entry, else its group, else its page.
    const int entry = m_ribbonCommandItem != nullptr ? entryOf(m_ribbonCommandItem) : -1;
    // The page, group and entry are all looked up before the call, since the refill clears the
    // maps and row pointers they come from.
    refillRibbonTree(currentRibbonPage(), currentRibbonGroup(), entry);
}

// Null when no page row is current, and also when the row's page has been destroyed.
RibbonPage *RibbonBarCustomizePagePrivate::currentRibbonPage() const
{
    return m_ribbonPages.value(m_ribbonPageItem);
}

RibbonGroup *RibbonBarCustomizePagePrivate::currentRibbonGroup() const
{
    return m_ribbonGroups.value(m_ribbonGroupItem);
}

// Source tree ---------------------------------------------------------------

void RibbonBarCustomizePagePrivate::setCurrentCategoryText(const QString &text)
{
    if (text.isEmpty())
        return;
    // A separator line can't be chosen. Setting the box back to the last category makes it emit
    // its text signal, which enters this method again with that category and refills the tree.
    if (text == m_separatorCategoryText) {
        m_form.comboBoxSourceCategory->setCurrentText(m_currentCategoryText);
        return;
    }
    // The maps are keyed by row pointers, so they and the current pointers are emptied before
    // clear() deletes the rows.
    m_sourcePages.clear();
    m_sourceGroups.clear();
    m_sourceCommands.clear();
    m_sourcePageItem = m_sourceGroupItem = m_sourceCommandItem = nullptr;
    {
        // Keeps clear() from reporting a current item change to currentSourceChanged() while rows
        // are being deleted.
        const QSignalBlocker blocker(m_form.treeCommands);
        m_form.treeCommands->clear();
    }
    m_commandsDelegate->m_texts.clear();
    if (RibbonCustomizeManager *customize = manager()) {
        // Commands come first: pages are looked for only when the category has no commands, so a
        // name used for both shows just the commands.
        const QList<QAction *> actions = customize->actionsByCategory(text);
        if (!actions.isEmpty()) {
            m_form.treeCommands->setRootIsDecorated(false);
            fillSourceActions(actions);
        } else {
            const QList<RibbonPage *> pages = customize->pagesByCategory(text);
            if (!pages.isEmpty()) {
                m_form.treeCommands->setRootIsDecorated(true);
                fillSourcePages(pages);
            }
        }
    }
    // Recorded even if the category turned out empty, so that a later refresh() asks for it again
    // and shows what has been added since.
    m_currentCategoryText = text;
    // Needed here because a category of pages gets no current row, and so no signal would update
    // the buttons.
    updateButtons();
}

// Lists commands by their visible text and makes the first row current. Each command carries its
// original index into the sort, and null entries are left out before the comparison reads their
// text.
void RibbonBarCustomizePagePrivate::fillSourceActions(const QList<QAction *> &actions)
{
    QList<QPair<int, QAction *>> sorted;
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i) != nullptr)
            sorted.append({ i, actions.at(i) });
    }
    std::sort(sorted.begin(), sorted.end(), [](const QPair<int, QAction *> &a, const QPair<int, QAction *> &b) {
        const QString ta = withoutAmpersands(a.second->text());
        const QString tb = withoutAmpersands(b.second->text());
        if (ta != tb)
            return ta < tb;
        // Equal texts are ordered by descending index: two commands "Paste" at 2 and 5 appear as
        // 5, then 2. Since std::sort is not stable, the index also makes the order definite.
        return a.first > b.first;
    });
    QTreeWidgetItem *first = nullptr;
    for (const auto &entry : std::as_const(sorted)) {
        const QString text = withoutAmpersands(entry.second->text());
        if (text.isEmpty())
            continue;
        auto *item = new QTreeWidgetItem(m_form.treeCommands, QStringList(text));
        item->setIcon(0, actionPicture(entry.second));
        m_sourceCommands.insert(item, entry.second);
        if (first == nullptr)
            first = item;
    }
    // Comes after the map is filled, because the signal this sends makes currentSourceChanged()
    // look the row up there.
    if (first != nullptr)
        m_form.treeCommands->setCurrentItem(first);
}

// Builds page rows with their groups and commands below them. Titles and group lists are asked for
// with true here, whereas the ribbon tree passes false to read the working state; mixing the two
// would show the user's edits in the source list.
void RibbonBarCustomizePagePrivate::fillSourcePages(const QList<RibbonPage *> &pages)
{
    RibbonCustomizeManager *customize = manager();
    for (RibbonPage *page : pages) {
        const QString title = customize->pageTitle(page, true);
        if (title.isEmpty())
            continue;
        auto *item = new QTreeWidgetItem(m_form.treeCommands, QStringList(withoutAmpersands(title)));
        fillSourcePageGroups(page, item);
        m_sourcePages.insert(item, page);
    }
}

void RibbonBarCustomizePagePrivate::fillSourcePageGroups(RibbonPage *page, QTreeWidgetItem *pageItem)
{
    RibbonCustomizeManager *customize = manager();
    const QList<RibbonGroup *> groups = customize->pageGroups(page, true);
    for (RibbonGroup *group : groups) {
        auto *item = new QTreeWidgetItem(pageItem, QStringList(withoutAmpersands(customize->groupTitle(group, true))));
        fillSourceGroupActions(group, item);
        m_sourceGroups.insert(item, group);
    }
}

// Null entries are separators and get no row. A command without text does get one here, but
// insertCommand() will not add it.
void RibbonBarCustomizePagePrivate::fillSourceGroupActions(RibbonGroup *group, QTreeWidgetItem *groupItem)
{
    const QList<QAction *> actions = manager()->actionsGroup(group, false);
    for (QAction *action : actions) {
        if (action == nullptr)
            continue;
        auto *item = new QTreeWidgetItem(groupItem, QStringList(withoutAmpersands(action->text())));
        item->setIcon(0, actionPicture(action));
        m_sourceCommands.insert(item, action);
    }
}

// Ribbon tree ---------------------------------------------------------------

void RibbonBarCustomizePagePrivate::fillRibbonTree()
{
    QTreeWidget *tree = m_form.treeRibbon;
    {
        // Filling sets check states, which would otherwise reach itemPageChanged() as if the user
        // had clicked, and clear() would report rows that are being deleted.
        const QSignalBlocker blocker(tree);
        tree->clear();
        m_ribbonPages.clear();
        m_ribbonGroups.clear();
        m_ribbonCommands.clear();
        m_ribbonPageItem = m_ribbonGroupItem = m_ribbonCommandItem = nullptr;
        if (RibbonCustomizeManager *customize = manager()) {
            const QList<RibbonPage *> pages = customize->pages(false);
            for (RibbonPage *page : pages) {
                if (page == nullptr)
                    continue;
                QString text = customize->pageTitle(page, false);
                // A title missing in the working state falls back to the page's own. A page with
                // neither gets no row, so a row number is not a page index.
                if (text.isEmpty())
                    text = page->title();
                text = withoutAmpersands(text);
                if (text.isEmpty())
                    continue;
                // The suffix lives only in the row text. Renaming reads the title from the
                // manager, so the suffix never ends up in a stored title.
                if (RibbonBarCustomizeEngine::isCustomPage(page))
                    text += m_customSuffix;
                auto *item = new QTreeWidgetItem(tree, QStringList(text));
                // Setting a state is also what gives the row its check box; group and command rows
                // get none.
                item->setCheckState(0, customize->isPageVisible(page, false) ? Qt::Checked : Qt::Unchecked);
                m_ribbonPages.insert(item, page);
                fillPageGroups(page, item);
            }
        }
    }
    if (QTreeWidgetItem *first = tree->topLevelItem(0)) {
        tree->setCurrentItem(first);
        first->setExpanded(true);
    }
    // Called by hand because an empty tree has no first row and sends no signal; the buttons still
    // have to be brought up to date.
    currentPageChanged(tree->currentItem());
}

// Groups follow the title rules of pages: the group's own title is the fallback, and without any
// there is no row. Code that moves or deletes a group therefore finds its index in the manager's
// list, not from the row.
void RibbonBarCustomizePagePrivate::fillPageGroups(RibbonPage *page, QTreeWidgetItem *pageItem)
{
    RibbonCustomizeManager *customize = manager();
    const QList<RibbonGroup *> groups = customize->pageGroups(page, false);
    for (RibbonGroup *group : groups) {
        QString text = customize->groupTitle(group, false);
        if (text.isEmpty())
            text = group->title();
        text = withoutAmpersands(text);
        if (text.isEmpty())
            continue;
        if (RibbonBarCustomizeEngine::isCustomGroup(group))
            text += m_customSuffix;
        auto *item = new QTreeWidgetItem(pageItem, QStringList(text));
        m_ribbonGroups.insert(item, group);
        fillGroupActions(group, item);
    }
}

// Replaces the group's command rows. Rows of a fixed group are drawn grey and left out of
// m_ribbonCommands, which is how other methods know that they can't be edited.
void RibbonBarCustomizePagePrivate::fillGroupActions(RibbonGroup *group, QTreeWidgetItem *groupItem)
{
    // Goes backwards because takeChild() moves later rows up. It also hands over ownership, so
    // each row is deleted here, after the map and the current pointer have let go of it.
    for (int i = groupItem->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *child = groupItem->takeChild(i);
        m_ribbonCommands.remove(child);
        if (child == m_ribbonCommandItem)
            m_ribbonCommandItem = nullptr;
        delete child;
    }
    const bool custom = RibbonBarCustomizeEngine::isCustomGroup(group);
    const QList<QAction *> actions = manager()->actionsGroup(group, false);
    QHash<QAction *, int> occurrences;
    for (int i = 0; i < actions.size(); ++i) {
        QAction *action = actions.at(i);
        if (action == nullptr)
            continue;
        // Counts earlier entries of the same action, the number entryOf() counts down again. In
        // the list Cut, null, Cut the rows get occurrences 0 and 1.
        const int occurrence = occurrences[action]++;
        const QString text = withoutAmpersands(action->text());
        if (text.isEmpty())
            continue;
        auto *item = new QTreeWidgetItem(groupItem, QStringList(text));
        item->setData(0, EntryRole, i);
        item->setData(0, OccurrenceRole, occurrence);
        if (!custom)
            item->setForeground(0, QBrush(Qt::gray));
        item->setIcon(0, smallPicture(action, custom ? QIcon::Normal : QIcon::Disabled));
        if (custom)
            m_ribbonCommands.insert(item, action);
    }
}

// The maps lead from row to object, so the way back is a search through the values. Null when the
// page has no row, for example because it has no title.
QTreeWidgetItem *RibbonBarCustomizePagePrivate::pageItem(const RibbonPage *page) const
{
    for (auto it = m_ribbonPages.cbegin(); it != m_ribbonPages.cend(); ++it) {
        if (it.value() == page)
            return it.key();
    }
    return nullptr;
}

QTreeWidgetItem *RibbonBarCustomizePagePrivate::groupItem(const RibbonGroup *group) const
{
    for (auto it = m_ribbonGroups.cbegin(); it != m_ribbonGroups.cend(); ++it) {
        if (it.value() == group)
            return it.key();
    }
    return nullptr;
}

// Rebuilds the ribbon tree, keeps what was expanded and makes the most exact row it can find
// current: the command at entry, else the group, else the page. With none of them found, the first
// page stays current.
void RibbonBarCustomizePagePrivate::refillRibbonTree(RibbonPage *page, RibbonGroup *group, int entry)
{
    // Only addresses are kept, for comparison. They are never followed, so it does not matter if
    // an object is destroyed meanwhile.
    QList<const void *> expanded;
    for (auto it = m_ribbonPages.cbegin(); it != m_ribbonPages.cend(); ++it) {
        if (it.key()->isExpanded())
            expanded.append(it.value());
    }
    for (auto it = m_ribbonGroups.cbegin(); it != m_ribbonGroups.cend(); ++it) {
        if (it.key()->isExpanded())
            expanded.append(it.value());
    }
    fillRibbonTree();
    // Sets collapsed rows as well, which undoes the expanding of the first page by
    // fillRibbonTree() if the user had it closed.
    for (auto it = m_ribbonPages.cbegin(); it != m_ribbonPages.cend(); ++it)
        it.key()->setExpanded(expanded.contains(it.value()));
    for (auto it = m_ribbonGroups.cbegin(); it != m_ribbonGroups.cend(); ++it)
        it.key()->setExpanded(expanded.contains(it.value()));

    QTreeWidgetItem *target = nullptr;
    if (group != nullptr) {
        target = groupItem(group);
        if (target != nullptr && entry >= 0) {
            for (int i = 0; i < target->childCount(); ++i) {
                // Compares list indices, not row numbers: in the list A, null, B entry 2 is child
                // 1. In a fixed group entryOf() gives -1 for each row, so the group itself stays
                // the target.
                if (entryOf(target->child(i)) == entry) {
                    // The loop condition reads target, which is the command row from here on, so
                    // the loop has to be left at once.
                    target = target->child(i);
                    break;
                }
            }
        }
    }
    if (target == nullptr && page != nullptr)
        target = pageItem(page);
    if (target != nullptr) {
        for (QTreeWidgetItem *parent = target->parent(); parent != nullptr; parent = parent->parent())
            parent->setExpanded(true);
        // The signal from this sets the current page, group and command pointers. Handlers use
        // them right after a refill.
        m_form.treeRibbon->setCurrentItem(target);
    }
}

// Current items and buttons ---------------------------------------------------

void RibbonBarCustomizePagePrivate::currentSourceChanged(QTreeWidgetItem *item)
{
    // Finds the page and group the row belongs to by walking up from it. A command below a page
    // sets all three pointers, so users of them test for the command first, then the group, then
    // the page.
    m_sourcePageItem = m_sourceGroupItem = m_sourceCommandItem = nullptr;
    if (item != nullptr) {
        for (QTreeWidgetItem *it = item; it != nullptr && m_sourcePageItem == nullptr; it = it->parent()) {
            if (m_sourcePages.contains(it))
                m_sourcePageItem = it;
        }
        for (QTreeWidgetItem *it = item; it != nullptr && m_sourceGroupItem == nullptr; it = it->parent()) {
            if (m_sourceGroups.contains(it))
                m_sourceGroupItem = it;
        }
        if (m_sourceCommands.contains(item))
            m_sourceCommandItem = item;
    }
    updateButtons();
}

void RibbonBarCustomizePagePrivate::currentPageChanged(QTreeWidgetItem *item)
{
    // Sets the pointers for the ribbon tree. A selected command sets its group and page too, a
    // selected group its page.
    m_ribbonPageItem = m_ribbonGroupItem = m_ribbonCommandItem = nullptr;
    if (item != nullptr) {
        for (QTreeWidgetItem *it = item; it != nullptr && m_ribbonPageItem == nullptr; it = it->parent()) {
            if (m_ribbonPages.contains(it))
                m_ribbonPageItem = it;
        }
        if (m_ribbonGroups.contains(item)) {
            m_ribbonGroupItem = item;
        } else {
            for (QTreeWidgetItem *it = item->parent(); it != nullptr && m_ribbonGroupItem == nullptr; it = it->parent()) {
                if (m_ribbonGroups.contains(it))
                    m_ribbonGroupItem = it;
            }
            // A row below a group that is no group itself is a command. This covers rows of fixed
            // groups, for which m_ribbonCommands holds nothing.
            if (m_ribbonGroupItem != nullptr)
                m_ribbonCommandItem = item;
        }
    }
    updateButtons();
}

// Works out each button from the current rows of both trees, testing the most specific row first.
// It only reads state, so it may be called at any time, also without a manager.
void RibbonBarCustomizePagePrivate::updateButtons()
{
    RibbonCustomizeManager *customize = manager();
    bool add = true;
    if (m_sourceCommandItem != nullptr) {
        RibbonGroup *group = currentRibbonGroup();
        QAction *command = m_sourceCommands.value(m_sourceCommandItem);
        // A group takes a command once through this button. A fixed group also enables it, and
        // addClicked() then explains that a custom group is needed.
        add = group != nullptr && command != nullptr && customize != nullptr && !customize->containsAction(group, command);
    } else if (m_sourceGroupItem != nullptr) {
        RibbonPage *sourcePage = m_sourcePages.value(m_sourcePageItem);
        RibbonGroup *sourceGroup = m_sourceGroups.value(m_sourceGroupItem);
        RibbonPage *ribbonPage = currentRibbonPage();
        // A group can't be copied within its own page.
        add = sourcePage != nullptr && sourceGroup != nullptr && ribbonPage != nullptr && sourcePage != ribbonPage
              && customize != nullptr;
        if (add) {
            const QList<QAction *> actions = customize->actionsGroup(sourceGroup, false);
            const QList<RibbonGroup *> groups = customize->pageGroups(ribbonPage, false);
            // The working state's commands: a group made here holds none yet in the ribbon.
            add = std::none_of(groups.cbegin(), groups.cend(), [&actions, customize](RibbonGroup *group) {
                // The lists must be equal in order as well: a group with Cut, Copy does not stop
                // one with Copy, Cut from being added.
                return customize->actionsGroup(group, false) == actions;
            });
        }
    }
    m_form.addButton->setEnabled(add);

    // Commands can be removed from custom groups only, and pages only if they are custom. A group
    // can be removed either way.
    bool remove = false;
    if (m_ribbonCommandItem != nullptr)
        remove = RibbonBarCustomizeEngine::isCustomGroup(currentRibbonGroup());
    else if (m_ribbonGroupItem != nullptr)
        remove = true;
    else if (m_ribbonPageItem != nullptr)
        remove = RibbonBarCustomizeEngine::isCustomPage(currentRibbonPage());
    m_form.removeButton->setEnabled(remove);

    m_form.renameButton->setEnabled((m_ribbonGroupItem != nullptr || m_ribbonPageItem != nullptr)
                                    && m_ribbonCommandItem == nullptr);

    // Positions count the entries the tree shows, the neighbours the user sees.
    bool up = false;
    bool down = false;
    QTreeWidgetItem *moving = nullptr;
    if (m_ribbonCommandItem != nullptr) {
        if (RibbonBarCustomizeEngine::isCustomGroup(currentRibbonGroup()))
            moving = m_ribbonCommandItem;
    } else if (m_ribbonGroupItem != nullptr) {
        moving = m_ribbonGroupItem;
    } else {
        moving = m_ribbonPageItem;
    }
    if (m_ribbonPageItem != nullptr && moving != nullptr) {
        // With three siblings, row 0 can only go down (0 < 2) and row 2 only up (2 < 2 fails). An
        // only child can do neither.
        const int n = siblingIndex(moving);
        up = n > 0;
        down = n >= 0 && n < siblingCount(moving) - 1;
    }
    m_form.upButton->setEnabled(up);
    m_form.downButton->setEnabled(down);
    m_form.newTabButton->setEnabled(true);
    m_form.newGroupButton->setEnabled(true);
    m_form.resetButton->setEnabled(true);
}

// The handlers call this as their last step, so they touch nothing more after the receivers of
// modified() have run.
void RibbonBarCustomizePagePrivate::finish()
{
    updateButtons();
    Q_EMIT orv_q_ptr->modified();
}

// Moves on to the next source row, so that pressing Add repeatedly works through a list. At the
// last row the selection stays.
void RibbonBarCustomizePagePrivate::makeSourceItemNext(QTreeWidgetItem *item)
{
    if (item == nullptr)
        return;
    QTreeWidgetItem *next = sibling(item, siblingIndex(item) + 1);
    m_form.treeCommands->setCurrentItem(next != nullptr ? next : item);
}

// Handlers ------------------------------------------------------------------

void RibbonBarCustomizePagePrivate::insertCommand(RibbonGroup *group, QAction *command, int index)
{
    // The ribbon tree shows no row for a command without text, so the user could neither see the
    // new entry nor remove it.
    if (withoutAmpersands(command->text()).isEmpty())
        return;
    manager()->insertAction(group, command, index);
}

// Callers check survived() after this and copyPageGroups: both edit the
// manager.
RibbonPage *RibbonBarCustomizePagePrivate::createCustomPage(RibbonPage *sourcePage)
{
    // Taken before the first edit: once this object is deleted, a guard made from it would be of
    // no use.
    const QPointer<RibbonBarCustomizePagePrivate> guard(this);
    RibbonCustomizeManager *customize = manager();
    // A copied page keeps the source's title as it is; only a new empty page is given a numbered
    // one.
    QString title = sourcePage != nullptr ? withoutAmpersands(sourcePage->title()) : QString();
    if (sourcePage == nullptr) {
        QStringList taken;
        const QList<RibbonPage *> pages = customize->pages(false);
        for (RibbonPage *page : pages)
            taken.append(customize->pageTitle(page, false));
        title = numberedTitle(RibbonBar::tr_compatible("New Page"), taken);
    }
    RibbonPage *current = currentRibbonPage();
    // The new page goes right behind the current one. If the current page has no index, -1 + 1
    // puts the new page at the front.
    const int index = current != nullptr ? customize->pageIndex(current) + 1 : 0;
    const QPointer<RibbonPage> page = customize->createPage(title, index);
    if (!survived(guard))
        return nullptr;
    // Makes the new page's row current. newTabClicked() and copyPageGroups() depend on that.
    refillRibbonTree(page);
    return page;
}

void RibbonBarCustomizePagePrivate::copyPageGroups(RibbonPage *sourcePage, RibbonPage *newPage)
{
    if (m_ribbonPageItem == nullptr || sourcePage == nullptr || newPage == nullptr)
        return;
    const QPointer<RibbonBarCustomizePagePrivate> guard(this);
    const QPointer<RibbonPage> target = newPage;
    const QList<QPointer<RibbonGroup>> groups(sourcePage->groups().cbegin(), sourcePage->groups().cend());
    // k also serves as the position of the new group, so the copies keep the order of the source.
    for (int k = 0; k < groups.size(); ++k) {
        RibbonGroup *sourceGroup = groups.at(k);
        if (sourceGroup == nullptr || target.isNull())
            continue;
        const QPointer<RibbonGroup> group = manager()->createGroup(target, sourceGroup->title(), k);
        if (!survived(guard))
            return;
        // Looked at again because createGroup() may have led to either group being deleted.
        if (group.isNull() || groups.at(k).isNull())
            continue;
        // createGroup() is given only a title, so icon and commands have to be carried over
        // separately.
        group->setIcon(groups.at(k)->icon());
        manager()->appendActions(group, groups.at(k)->actions());
        if (!survived(guard))
            return;
    }
    refillRibbonTree(target);
}

// Adds what the current source row stands for: a command to the current custom group, a group to
// the end of the current page, or a whole page as a new custom page.
void RibbonBarCustomizePagePrivate::addClicked()
{
    const QPointer<RibbonBarCustomizePagePrivate> guard(this);
    RibbonCustomizeManager *customize = manager();
    if (customize == nullptr)
        return;
    if (isStale()) {
        refresh();
        return;
    }
    if (m_sourceCommandItem != nullptr) {
        const QPointer<RibbonGroup> group = currentRibbonGroup();
        QAction *command = m_sourceCommands.value(m_sourceCommandItem);
        if (group != nullptr && RibbonBarCustomizeEngine::isCustomGroup(group) && command != nullptr) {
            // With the group itself selected the command goes to the front. With a command
            // selected it goes behind that one: entry 2 gives index 3. If the entry can't be
            // found, it goes to the end.
            int index = 0;
            if (m_ribbonCommandItem != nullptr) {
                const int entry = entryOf(m_ribbonCommandItem);
                index = entry != -1 ? entry + 1 : int(customize->actionsGroup(group, false).size());
            }
            insertCommand(group, command, index);
            if (!survived(guard))
                return;
            // Only now, since this changes m_sourceCommandItem, from which the command was read.
            makeSourceItemNext(m_sourceCommandItem);
            // The inserted command becomes current, so the next one added lands behind it and a
            // series keeps its order.
            refillRibbonTree(currentRibbonPage(), group, index);
            if (QTreeWidgetItem *item = groupItem(group))
                item->setExpanded(true);
        } else {
            // The warning runs an event loop, in which the application may
            // delete this page.
            QMessageBox::warning(orv_q_ptr, orv_q_ptr->windowTitle(),
                                 RibbonBar::tr_compatible("One should add commands to custom groups. To create a "
                                                          "group, choose page in list and press button 'Create group'."),
                                 QMessageBox::Ok);
            if (guard.isNull())
                return;
        }
    } else if (m_sourceGroupItem != nullptr) {
        const QPointer<RibbonGroup> source = m_sourceGroups.value(m_sourceGroupItem);
        const QPointer<RibbonPage> page = currentRibbonPage();
        if (source != nullptr && page != nullptr) {
            const int index = int(customize->pageGroups(page, false).size());
            // Null when the page is not in the working state.
            const QPointer<RibbonGroup> group = customize->createGroup(page, source->title(), index);
            if (!survived(guard))
                return;
            // The edit may have deleted the source, so it is tested again before its icon and
            // commands are read.
            if (group != nullptr && source != nullptr) {
                group->setIcon(source->icon());
                manager()->appendActions(group, source->actions());
                if (!survived(guard))
                    return;
            }
            makeSourceItemNext(m_sourceGroupItem);
            refillRibbonTree(page, group);
        }
    } else if (RibbonPage *source = m_sourcePages.value(m_sourcePageItem)) {
        const QPointer<RibbonPage> sourcePage = source;
        // The source page has been read already, so the selection can move on before the edit,
        // which may replace the rows.
        makeSourceItemNext(m_sourcePageItem);
        const QPointer<RibbonPage> page = createCustomPage(source);
        if (!survived(guard))
            return;
        // Relies on createCustomPage() having made a page row current; without one nothing is
        // copied.
        if (page != nullptr && sourcePage != nullptr)
            copyPageGroups(sourcePage, page);
        if (!survived(guard))
            return;
    }
    finish();
}

void RibbonBarCustomizePagePrivate::newTabClicked()
{
    if (m_ribbonPageItem == nullptr || manager() == nullptr)
        return;
    if (isStale()) {
        refresh();
        return;
    }
    const QPointer<RibbonBarCustomizePagePrivate> guard(this);
    // A new page also gets a first group. The page is current after this call, so
    // newGroupClicked() puts the group there and reports both edits with a single modified().
    createCustomPage(nullptr);
    if (survived(guard))
        newGroupClicked();
}

void RibbonBarCustomizePagePrivate::newGroupClicked()
{
    RibbonCustomizeManager *customize = manager();
    RibbonPage *page = currentRibbonPage();
    if (customize == nullptr || page == nullptr)
        return;
    if (isStale()) {
        refresh();
        return;
    }
    // The new group goes behind the current one: the group at index 1 gives position 2. With only
    // the page selected it becomes the first group.
    int position = 0;
    if (RibbonGroup *current = currentRibbonGroup())
        position = int(customize->pageGroups(page, false).indexOf(current)) + 1;
    const QPointer<RibbonBarCustomizePagePrivate> guard(this);
    const QPointer<RibbonPage> target = page;
    // Names need to differ within this page only; another page may have a "New Group" of its own.
    QStringList taken;
    const QList<RibbonGroup *> groups = customize->pageGroups(page, false);
    for (RibbonGroup *existing : groups)
        taken.append(customize->groupTitle(existing, false));
    const QString title = numberedTitle(RibbonBar::tr_compatible("New Group"), taken);
    const QPointer<RibbonGroup> group = customize->createGroup(page, title, position);
    if (!survived(guard))
        return;
    // Makes the new group current, so commands can be added to it straight away.
    refillRibbonTree(target, group);
    finish();
}

// Removes the current command, group or page and then selects a row close to it, so that the user
// can go on from there.
void RibbonBarCustomizePagePrivate::removeClicked()
{
    RibbonCustomizeManager *customize = manager();
    QTreeWidgetItem *current = m_form.treeRibbon->currentItem();
    if (customize == nullptr || current == nullptr)
        return;
    if (isStale()) {
        refresh();
        return;
    }
    const QPointer<RibbonBarCustomizePagePrivate> guard(this);
    const QPointer<RibbonPage> page = currentRibbonPage();
    if (m_ribbonCommandItem != nullptr) {
        const QPointer<RibbonGroup> group = currentRibbonGroup();
        if (!RibbonBarCustomizeEngine::isCustomGroup(group))
            return;
        // Kept as a number because the refill deletes the row itself. The manager is given the
        // entry instead, which counts separators too.
        const int row = siblingIndex(m_ribbonCommandItem);
        if (row == -1)
            return;
        const int entry = entryOf(m_ribbonCommandItem);
        if (entry != -1)
            customize->removeActionAt(group, entry);
        if (!survived(guard))
            return;
        refillRibbonTree(page, group);
        // The command now at that row, or the last one, or the group.
        if (QTreeWidgetItem *item = groupItem(group)) {
            // If the last of three rows (row 2) was removed, two remain and qMin(2, 1) selects row
            // 1. In an empty group the group row stays current.
            if (item->childCount() > 0)
                m_form.treeRibbon->setCurrentItem(item->child(qMin(row, item->childCount() - 1)));
        }
    } else if (m_ribbonGroupItem != nullptr) {
        RibbonGroup *group = currentRibbonGroup();
        // Rows leave out groups without a title, so the index comes from the working state's list.
        const int index = int(customize->pageGroups(page, false).indexOf(group));
        if (index == -1)
            return;
        customize->deleteGroup(page, index);
        if (!survived(guard))
            return;
        refillRibbonTree(page);
    } else if (page != nullptr) {
        int n = m_form.treeRibbon->indexOfTopLevelItem(m_ribbonPageItem);
        customize->deletePage(page);
        if (!survived(guard))
            return;
        refillRibbonTree(nullptr);
        // Selects the page that moved into the gap, or the new last one: removing row 3 of four
        // leaves three rows, and n becomes 2. With no pages left n is -1 and nothing is selected.
        if (n >= m_form.treeRibbon->topLevelItemCount())
            n = m_form.treeRibbon->topLevelItemCount() - 1;
        if (n >= 0)
            m_form.treeRibbon->setCurrentItem(m_form.treeRibbon->topLevelItem(n));
    }
    finish();
}

void RibbonBarCustomizePagePrivate::resetClicked()
{
    if (RibbonCustomizeManager *customize = manager()) {
        customize->reset(nullptr);
        // A plain fill, not a refill: after a reset the former rows may stand for nothing, so the
        // tree starts again at its first page.
        fillRibbonTree();
    }
    Q_EMIT orv_q_ptr->modified();
}

// Moves the current row past its neighbour, up for -1 and down for 1. Neighbours are the rows
// shown, and their positions are turned into the manager's indices before the edit.
void RibbonBarCustomizePagePrivate::moveCurrent(int step)
{
    RibbonCustomizeManager *customize = manager();
    QTreeWidgetItem *current = m_form.treeRibbon->currentItem();
    if (customize == nullptr || current == nullptr)
        return;
    if (isStale()) {
        refresh();
        return;
    }
    const QPointer<RibbonBarCustomizePagePrivate> guard(this);
    const QPointer<RibbonPage> page = currentRibbonPage();
    const QPointer<RibbonGroup> group = currentRibbonGroup();
    if (m_ribbonCommandItem != nullptr) {
        const int row = siblingIndex(m_ribbonCommandItem);
        const int next = row + step;
        if (RibbonBarCustomizeEngine::isCustomGroup(group) && row >= 0 && next >= 0
            && next < siblingCount(m_ribbonCommandItem)) {
            // Before the previous shown command, or behind the next one,
            // whatever commands without text lie between.
            const int entry = entryOf(m_ribbonCommandItem);
            const int target = entryOf(sibling(m_ribbonCommandItem, next));
            if (entry != -1 && target != -1) {
                // Read before the removal, after which the entry's index belongs to something
                // else. It is guarded because the removal may lead to the action's deletion.
                const QPointer<QAction> command = customize->actionsGroup(group, false).value(entry);
                customize->removeActionAt(group, entry);
                if (!survived(guard))
                    return;
                // The target was counted with the command still in place, and that fits both
                // directions. In A, null, B, C, moving A down has target 2: without A the list is
                // null, B, C, and inserting at 2 gives null, B, A, C. Moving C up also has target
                // 2 and gives A, null, C, B.
                manager()->insertAction(group, command, target);
                if (!survived(guard))
                    return;
                refillRibbonTree(page, group, target);
            }
        }
    } else if (m_ribbonGroupItem != nullptr) {
        const int row = siblingIndex(m_ribbonGroupItem);
        const int next = row + step;
        if (row >= 0 && next >= 0 && next < siblingCount(m_ribbonGroupItem)) {
            const QList<RibbonGroup *> groups = customize->pageGroups(page, false);
            // Both indices come from the full list, so a group without a row is jumped over. With
            // an untitled group between two titled ones, moving the second up goes from 2 to 0.
            customize->moveGroup(page, int(groups.indexOf(group)),
                                 int(groups.indexOf(m_ribbonGroups.value(sibling(m_ribbonGroupItem, next)))));
            if (!survived(guard))
                return;
            refillRibbonTree(page, group);
        }
    } else if (m_ribbonPageItem != nullptr) {
        const int row = siblingIndex(m_ribbonPageItem);
        const int next = row + step;
        if (row >= 0 && next >= 0 && next < siblingCount(m_ribbonPageItem)) {
            // Pages without a row are jumped over in the same way, since both indices are asked
            // from the manager.
            customize->movePage(customize->pageIndex(page),
                                customize->pageIndex(m_ribbonPages.value(sibling(m_ribbonPageItem, next))));
            if (!survived(guard))
                return;
            refillRibbonTree(page);
        }
    }
    finish();
}

void RibbonBarCustomizePagePrivate::upClicked()
{
    moveCurrent(-1);
}

void RibbonBarCustomizePagePrivate::downClicked()
{
    moveCurrent(1);
}

// Asks for a new title for the current page or group. After the form closes, everything is looked
// up again before the title is set.
void RibbonBarCustomizePagePrivate::renameClicked()
{
    RibbonCustomizeManager *customize = manager();
    QTreeWidgetItem *current = m_form.treeRibbon->currentItem();
    if (customize == nullptr || current == nullptr)
        return;
    if (isStale()) {
        refresh();
        return;
    }
    // The form runs an event loop, in which the application may delete the
    // page, the group, this page of the dialog or the trees' rows.
    const QPointer<RibbonPage> page = m_ribbonPages.value(current);
    const QPointer<RibbonGroup> group = m_ribbonGroups.value(current);
    // A command row is in neither map, so there is nothing to rename.
    if (page.isNull() && group.isNull())
        return;
    QString title;
    if (!page.isNull()) {
        // The title is offered with its ampersands, so the user can keep or change the shortcut
        // key, which the rows don't show.
        title = customize->pageTitle(page, false);
        if (title.isEmpty())
            title = page->title();
    } else {
        title = customize->groupTitle(group, false);
        if (title.isEmpty())
            title = group->title();
    }
    if (!title.isEmpty()) {
        QPointer<RibbonBarCustomizePage> guard(orv_q_ptr);
        // The dialog is a child of this page and is destroyed along with it, so the pointer to it
        // is guarded too.
        QPointer<QDialog> dialog = new QDialog(orv_q_ptr);
        dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
        RibbonRenameDialogForm form;
        form.setupUi(dialog);
        form.lineEditName->setText(title);
        const int result = dialog->exec();
        // The line edit belongs to the dialog and may only be read while the dialog exists.
        const QString name = dialog != nullptr ? form.lineEditName->text() : QString();
        // Deleting a null pointer does nothing, so this also holds when the dialog is already
        // gone. Otherwise it would stay with its parent until the page is destroyed.
        delete dialog;
        if (guard.isNull())
            return;
        if (result == QDialog::Accepted) {
            // Fetched again, because the ribbon bar may have gone while the form was open.
            RibbonCustomizeManager *after = manager();
            if (after == nullptr)
                return;
            const QPointer<RibbonBarCustomizePagePrivate> self(this);
            // The page may have left the working state while the form was open. The title is then
            // dropped, and the last branch brings the trees up to date.
            if (!page.isNull() && after->pageIndex(page) != -1) {
                after->setPageTitle(page, name);
                if (!survived(self))
                    return;
                // Rebuilds the rows, because the text of a page row is only made from the title
                // when the tree is filled.
                refillRibbonTree(page);
            } else if (!group.isNull() && !after->groupTitle(group, false).isNull()) {
                // The test above is for a null title, not an empty one, so a group whose title is
                // empty but not null can still be renamed.
                after->setGroupTitle(group, name);
                if (!survived(self))
                    return;
                refillRibbonTree(currentRibbonPage(), group);
            } else {
                refresh();
            }
        }
    }
    if (m_form.treeRibbon->currentItem() != nullptr)
        Q_EMIT orv_q_ptr->modified();
}

void RibbonBarCustomizePagePrivate::setCurrentTabsText(const QString &)
{
    fillRibbonTree();
}

void RibbonBarCustomizePagePrivate::itemPageChanged(QTreeWidgetItem *item, int column)
{
    // The signal comes for groups and commands too, but only page rows carry a check box.
    if (m_ribbonPages.isEmpty() || !m_ribbonPages.contains(item))
        return;
    const QPointer<RibbonPage> page = m_ribbonPages.value(item);
    if (page == nullptr || manager() == nullptr)
        return;
    const Qt::CheckState state = item->checkState(column);
    if (state == Qt::PartiallyChecked)
        return;
    // The edit makes the manager emit changed(), whose receivers may delete
    // the dialog: not inside the tree's own handling of the click, which
    // goes on with the tree afterwards.
    const bool visible = state == Qt::Checked;
    // With this object as context, the queued call is dropped if the object is deleted before it
    // runs.
    QMetaObject::invokeMethod(
        this,
        [this, page, visible] {
            RibbonCustomizeManager *customize = manager();
            // Tested when the call runs, not when it was queued: the page may be gone by then, or
            // another edit may have given it this visibility already.
            if (customize != nullptr && !page.isNull() && customize->isPageVisible(page, false) != visible)
                customize->setPageVisible(page, visible);
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------

RibbonBarCustomizePage::RibbonBarCustomizePage(RibbonBar *ribbonBar)
    : QWidget(nullptr)
    , orv_d_ptr(new RibbonBarCustomizePagePrivate(this))
{
    // Has to come before init(), which reaches the manager through the ribbon bar to register its
    // observer.
    orv_d().m_ribbonBar = ribbonBar;
    orv_d().init();
}

RibbonBarCustomizePage::~RibbonBarCustomizePage()
{
    // This runs before QWidget's destructor deletes the trees, so their last signals no longer
    // find a receiver here.
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

RibbonBar *RibbonBarCustomizePage::ribbonBar() const
{
    return orv_d().m_ribbonBar;
}

// Takes effect the next time the page is shown, when showEvent() fills the box. As soon as one
// category is added, the manager's own list is no longer offered.
void RibbonBarCustomizePage::addCustomCategory(const QString &category)
{
    orv_d().m_categories.append(category);
}

void RibbonBarCustomizePage::addSeparatorCategory(const QString &category)
{
    // An empty text becomes a dashed line. The text is remembered so that setCurrentCategoryText()
    // can tell the line from a category.
    const QString text = category.isEmpty() ? QStringLiteral("----------") : category;
    orv_d().m_separatorCategoryText = text;
    orv_d().m_categories.append(text);
}

void RibbonBarCustomizePage::accepted()
{
}

void RibbonBarCustomizePage::rejected()
{
}

void RibbonBarCustomizePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // What Reset gives back is the ribbon as it is before the user's first
    // edit, where the application named no default.
    if (RibbonCustomizeManager *manager = orv_d().manager())
        RibbonCustomizeManagerPrivate::get(manager)->m_engine->keepBuiltState();
    RibbonBarCustomizePagePrivate &d = orv_d();
    QComboBox *combo = d.m_form.comboBoxSourceCategory;
    // Without categories of its own the page offers the manager's.
    RibbonCustomizeManager *customize = d.manager();
    const QStringList categories =
        d.m_categories.isEmpty() && customize != nullptr ? customize->categories() : d.m_categories;
    {
        // Blocks the box's signals, since clearing, filling and selecting would each start a
        // change of category. The first category is set once by hand instead.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(categories);
        if (!categories.isEmpty()) {
            combo->setCurrentIndex(0);
            d.setCurrentCategoryText(categories.first());
        }
    }
    // Done at each showing, because refresh() ignores changes made while the page is hidden.
    d.fillRibbonTree();
}

void RibbonBarCustomizePage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}
