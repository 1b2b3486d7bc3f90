/*
 * Runs the page on which the user picks commands from a category and puts them in, takes them out
 * of or reorders them on the quick access bar. The right-hand list is a copy of what the
 * customization manager returns: each edit goes to the manager first, then the list is filled
 * again, a row is selected and modified() is emitted. Rows are tied to actions through guarded
 * pointers, because commands, the bar or the page itself can disappear while the dialog is open.
 * Handlers therefore check for stale rows before an edit and for their own survival after it.
 */
#include "ribbonquickaccessbarcustomizepage.h"
#include "ribbonquickaccessbarcustomizepage_p.h"

#include "ribbonbar.h"
#include "ribboncustomizeengine_p.h"
#include "ribboncustomizemanager.h"
#include "ribboncustomizemanager_p.h"
#include "ribbonquickaccessbar.h"

#include "fluenticonsbold.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

// Strips the mnemonic marks, so "&Save" is shown and sorted as "Save". The sort in fillCommands
// and the row texts both go through here, which keeps the visible order consistent.
QString displayText(const QAction *action)
{
    return action->text().remove(QLatin1Char('&'));
}

} // namespace

RibbonQuickAccessBarCustomizePagePrivate::RibbonQuickAccessBarCustomizePagePrivate(RibbonQuickAccessBarCustomizePage *page)
    : orv_q_ptr(page)
{
}

// m_ribbonBar is a guarded pointer, so this turns null once the bar is deleted. Callers must test
// the result, and test again after any call that can run foreign code.
RibbonCustomizeManager *RibbonQuickAccessBarCustomizePagePrivate::manager() const
{
    return m_ribbonBar != nullptr ? m_ribbonBar->customizeManager() : nullptr;
}

QToolBar *RibbonQuickAccessBarCustomizePagePrivate::quickAccessBar() const
{
    return m_ribbonBar != nullptr ? m_ribbonBar->quickAccessBar() : nullptr;
}

// Needs m_ribbonBar to be set already: the tick and the observer are set up only here, and both
// are skipped without a bar.
void RibbonQuickAccessBarCustomizePagePrivate::init()
{
    RibbonQuickAccessBarCustomizePage *q = orv_q_ptr;
    m_form.setupUi(q);
    m_form.upButton->setText(QString());
    m_form.downButton->setText(QString());
    m_form.upButton->setIcon(FluentIconsBold::icon(FluentIconsBold::IconSymbol(1914), QColor()));
    m_form.downButton->setIcon(FluentIconsBold::icon(FluentIconsBold::IconSymbol(1908), QColor()));
    m_form.addButton->setIcon(FluentIconsBold::icon(FluentIconsBold::IconSymbol(1912), QColor()));
    m_form.removeButton->setIcon(FluentIconsBold::icon(FluentIconsBold::IconSymbol(1910), QColor()));

    connect(m_form.comboBoxSourceCategory, SIGNAL(currentTextChanged(QString)), this, SLOT(setCurrentCategoryText(QString)));
    connect(m_form.addButton, SIGNAL(released()), this, SLOT(addClicked()));
    connect(m_form.removeButton, SIGNAL(released()), this, SLOT(removeClicked()));
    connect(m_form.pushButtonReset, SIGNAL(released()), this, SLOT(resetClicked()));
    connect(m_form.upButton, SIGNAL(released()), this, SLOT(upClicked()));
    connect(m_form.downButton, SIGNAL(released()), this, SLOT(downClicked()));
    // clicked() is emitted for the user's clicks but not for setChecked(), so the page can set the
    // tick from the bar's position without marking it as the user's choice.
    connect(m_form.checkBoxQATOn, SIGNAL(clicked()), this, SLOT(positionClicked()));
    connect(m_form.commandsList, SIGNAL(currentItemChanged(QListWidgetItem*,QListWidgetItem*)), this,
            SLOT(currentCommandChanged(QListWidgetItem*)));
    connect(m_form.quickAccessBarList, SIGNAL(currentItemChanged(QListWidgetItem*,QListWidgetItem*)), this,
            SLOT(currentQTCommandChanged(QListWidgetItem*)));
    if (m_ribbonBar != nullptr)
        m_form.checkBoxQATOn->setChecked(m_ribbonBar->quickAccessBarPosition() != RibbonBar::TopPosition);
    // The application may delete commands, or load a document, while the
    // dialog is open: the lists follow.
    if (RibbonCustomizeManager *customize = manager())
        RibbonCustomizeManagerPrivate::get(customize)->m_engine->addObserver(this, [this] { refresh(); });
}

// Translates a row into its present index in the manager's list, or -1 when it no longer has one.
// It counts matching entries down: with entries A, separator, B, separator, the second separator
// row has occurrence 1, so index 1 lowers the count to 0 and index 3 is returned.
int RibbonQuickAccessBarCustomizePagePrivate::entryOf(const QListWidgetItem *item) const
{
    RibbonCustomizeManager *customize = manager();
    if (item == nullptr || customize == nullptr)
        return -1;
    const bool separator = item->data(SeparatorRole).toBool();
    QAction *action = m_entryActions.value(const_cast<QListWidgetItem *>(item));
    // A deleted command also reads as null here. Without this test its row would match the null
    // entries that stand for separators, and an edit would hit the wrong entry.
    if (!separator && action == nullptr)
        return -1;
    int occurrence = item->data(OccurrenceRole).toInt();
    const QList<QAction *> actions = customize->actionsToolBar(quickAccessBar(), false);
    for (int i = 0; i < actions.size(); ++i) {
        // The count drops only when the action matches, since the right side of && is not
        // evaluated otherwise.
        if (actions.at(i) == action && occurrence-- == 0)
            return i;
    }
    return -1;
}

bool RibbonQuickAccessBarCustomizePagePrivate::isStale() const
{
    if (manager() == nullptr || quickAccessBar() == nullptr)
        return true;
    // The separator row is exempt because its action is null by design; for any other row null
    // means that the command was deleted.
    if (m_currentCommandItem != nullptr && m_currentCommandItem != m_separatorItem
        && m_commandActions.value(m_currentCommandItem).isNull())
        return true;
    QListWidgetItem *entry = m_form.quickAccessBarList->currentItem();
    return entry != nullptr && entryOf(entry) == -1;
}

void RibbonQuickAccessBarCustomizePagePrivate::refresh()
{
    RibbonCustomizeManager *customize = manager();
    // A hidden page needs no update, as showEvent fills both lists again.
    if (!orv_q_ptr->isVisible() || customize == nullptr)
        return;
    QListWidget *commands = m_form.commandsList;
    // The action is remembered rather than the row or item: fillCommands deletes the items and may
    // give the command another row.
    const QPointer<QAction> command = m_commandActions.value(commands->currentItem());
    if (!m_currentCategoryText.isEmpty()) {
        fillCommands(customize->actionsByCategory(m_currentCategoryText));
        for (int row = 0; row < commands->count() && !command.isNull(); ++row) {
            if (m_commandActions.value(commands->item(row)) == command) {
                commands->setCurrentRow(row);
                break;
            }
        }
    }
    QListWidget *list = m_form.quickAccessBarList;
    const int row = list->currentRow();
    // Looked up before the refill, while the old item still exists, but against the manager's
    // present list. If an entry ahead of the current one has gone, this is already the new index;
    // if the current entry itself has gone it is -1 and the old row number decides.
    const int entry = entryOf(list->currentItem());
    fillQuickAccessList();
    selectEntry(entry, row);
    updateButtons();
}

void RibbonQuickAccessBarCustomizePagePrivate::updateButtons()
{
    QListWidgetItem *command = m_form.commandsList->currentItem();
    QListWidgetItem *entry = m_form.quickAccessBarList->currentItem();
    bool add = false;
    bool remove = false;
    // Adding needs a current entry to insert behind, or an empty list, where the place is not in
    // question.
    if (command != nullptr && (entry != nullptr || m_form.quickAccessBarList->count() == 0)) {
        remove = true;
        // Separators may be added repeatedly, whereas a command is offered only while the bar does
        // not contain it.
        if (command->text() == m_separatorText) {
            add = true;
        } else if (QAction *action = m_commandActions.value(command)) {
            RibbonCustomizeManager *customize = manager();
            add = customize != nullptr && !customize->containsAction(quickAccessBar(), action);
        }
    }
    m_form.addButton->setEnabled(add);
    m_form.removeButton->setEnabled(remove);
    const int row = m_form.quickAccessBarList->currentRow();
    m_form.upButton->setEnabled(row != 0);
    m_form.downButton->setEnabled(row < m_form.quickAccessBarList->count() - 1);
    m_form.pushButtonReset->setEnabled(true);
}

// Replaces the left-hand list with a separator row followed by the sorted commands, and leaves the
// separator current. Null actions in the input are dropped.
void RibbonQuickAccessBarCustomizePagePrivate::fillCommands(const QList<QAction *> &actions)
{
    m_form.commandsList->clear();
    // The keys are items that clear() has just deleted, so the hash and m_currentCommandItem must
    // be emptied along with the list.
    m_commandActions.clear();
    m_currentCommandItem = nullptr;

    auto *separator = new QListWidgetItem(m_separatorText);
    m_separatorItem = separator;
    m_form.commandsList->addItem(separator);
    // Entered with a null action because currentCommandChanged accepts only items found in this
    // hash. It has to be there before setCurrentItem emits the signal, or the separator could not
    // be added.
    m_commandActions.insert(separator, nullptr);
    m_form.commandsList->setCurrentItem(separator);

    // Each action travels with its input index, which breaks ties because std::sort does not keep
    // the order of equal elements. Input "Copy", "Bold", "Copy" with indices 0, 1, 2 comes out as
    // 1, 2, 0.
    QList<QPair<int, QAction *>> sorted;
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i) != nullptr)
            sorted.append({ i, actions.at(i) });
    }
    // By text; among equal texts the later action first.
    std::sort(sorted.begin(), sorted.end(), [](const QPair<int, QAction *> &a, const QPair<int, QAction *> &b) {
        const QString ta = displayText(a.second);
        const QString tb = displayText(b.second);
        if (ta != tb)
            return ta < tb;
        return a.first > b.first;
    });
    for (const auto &entry : std::as_const(sorted)) {
        auto *item = new QListWidgetItem(entry.second->icon(), displayText(entry.second));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_form.commandsList->addItem(item);
        m_commandActions.insert(item, entry.second);
    }
    m_form.commandsList->setCurrentItem(separator);
}

// Rebuilds the right-hand list from the manager and selects the first row, so callers that want
// another row must call selectEntry afterwards. All earlier item pointers into this list are
// invalid after the call.
void RibbonQuickAccessBarCustomizePagePrivate::fillQuickAccessList()
{
    QListWidget *list = m_form.quickAccessBarList;
    // Keeps currentItemChanged quiet while the items and the hash are out of step; updateButtons
    // is called by hand at the end instead.
    const QSignalBlocker blocker(list);
    list->clear();
    m_entryActions.clear();
    RibbonCustomizeManager *customize = manager();
    QToolBar *bar = quickAccessBar();
    if (customize != nullptr && bar != nullptr) {
        const QList<QAction *> actions = customize->actionsToolBar(bar, false);
        QHash<QAction *, int> occurrences;
        for (int i = 0; i < actions.size(); ++i) {
            QAction *action = actions.at(i);
            // Counted before entries without text are skipped, because entryOf counts over the
            // manager's whole list. For Save, separator, Save the rows get the occurrences 0, 0
            // and 1.
            const int occurrence = occurrences[action]++;
            const QString text = action == nullptr ? QString(m_separatorText).remove(QLatin1Char('&')) : displayText(action);
            if (text.isEmpty())
                continue;
            auto *item = new QListWidgetItem(text);
            item->setData(EntryRole, i);
            item->setData(OccurrenceRole, occurrence);
            item->setData(SeparatorRole, action == nullptr);
            m_entryActions.insert(item, action);
            if (action != nullptr) {
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                item->setIcon(action->property("icon").value<QIcon>());
            }
            list->addItem(item);
        }
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
    updateButtons();
}

// Selects the row that stands for the given entry, otherwise the fallback row, limited to the last
// one. After removing row 2 of three, the fallback 2 becomes 1; with an empty list it becomes -1
// and nothing is current. Passing -1 as the entry right after a refill goes straight to the
// fallback, since fresh rows resolve to real indices.
void RibbonQuickAccessBarCustomizePagePrivate::selectEntry(int entry, int fallbackRow)
{
    QListWidget *list = m_form.quickAccessBarList;
    for (int row = 0; row < list->count(); ++row) {
        if (entryOf(list->item(row)) == entry) {
            list->setCurrentRow(row);
            return;
        }
    }
    if (fallbackRow >= list->count())
        fallbackRow = list->count() - 1;
    if (fallbackRow >= 0)
        list->setCurrentRow(fallbackRow);
    else
        list->setCurrentItem(nullptr);
}

void RibbonQuickAccessBarCustomizePagePrivate::setCurrentCategoryText(const QString &text)
{
    if (text.isEmpty())
        return;
    // The dividing row is no category, so the combo box goes back to the previous one. That change
    // emits currentTextChanged and enters this slot again with the earlier text.
    if (text == m_separatorCategoryText) {
        m_form.comboBoxSourceCategory->setCurrentText(m_currentCategoryText);
        return;
    }
    if (RibbonCustomizeManager *customize = manager())
        fillCommands(customize->actionsByCategory(text));
    m_currentCategoryText = text;
}

void RibbonQuickAccessBarCustomizePagePrivate::currentCommandChanged(QListWidgetItem *current)
{
    // Null, or an item that the hash does not know, leaves no current command, and addClicked then
    // does nothing.
    m_currentCommandItem = m_commandActions.contains(current) ? current : nullptr;
    updateButtons();
}

void RibbonQuickAccessBarCustomizePagePrivate::currentQTCommandChanged(QListWidgetItem *)
{
    updateButtons();
}

void RibbonQuickAccessBarCustomizePagePrivate::addClicked()
{
    RibbonCustomizeManager *customize = manager();
    if (m_currentCommandItem == nullptr || customize == nullptr)
        return;
    // A deleted command would reach the manager as null, which is how a separator is inserted. The
    // click is spent on refreshing the lists instead.
    if (isStale()) {
        refresh();
        return;
    }
    QAction *command = m_commandActions.value(m_currentCommandItem);
    QListWidgetItem *current = m_form.quickAccessBarList->currentItem();
    const QList<QAction *> entries = customize->actionsToolBar(quickAccessBar(), false);
    // Entry and row are counted separately because entries without text have no row. With one such
    // entry at the front, the current row 1 is entry 2, so the command goes in at entry 3 and is
    // expected at row 2.
    const int entry = current != nullptr ? entryOf(current) + 1 : int(entries.size());
    const int row = current != nullptr ? m_form.quickAccessBarList->row(current) + 1 : m_form.quickAccessBarList->count();
    // The manager's changed() may reach a receiver that deletes the bar, the
    // dialog or this page.
    const QPointer<QObject> guard(this);
    customize->insertAction(quickAccessBar(), command, entry);
    if (guard.isNull() || manager() == nullptr)
        return;
    fillQuickAccessList();
    selectEntry(entry, row);

    // Moves on to the next command, while the new entry has become current on the right. Repeated
    // clicks thus add successive commands in their listed order; after the last one no command is
    // current.
    const int next = m_form.commandsList->row(m_currentCommandItem) + 1;
    if (next < m_form.commandsList->count())
        m_form.commandsList->setCurrentRow(next);
    else
        m_form.commandsList->setCurrentItem(nullptr);
    updateButtons();
    Q_EMIT orv_q_ptr->modified();
}

void RibbonQuickAccessBarCustomizePagePrivate::removeClicked()
{
    RibbonCustomizeManager *customize = manager();
    QListWidgetItem *current = m_form.quickAccessBarList->currentItem();
    if (current == nullptr || customize == nullptr)
        return;
    if (isStale()) {
        refresh();
        return;
    }
    const int row = m_form.quickAccessBarList->row(current);
    // Watches this private object, which the page's destructor deletes, so a null guard means that
    // no member may be touched any more.
    const QPointer<QObject> guard(this);
    customize->removeActionAt(quickAccessBar(), entryOf(current));
    if (guard.isNull() || manager() == nullptr)
        return;
    fillQuickAccessList();
    // No entry is asked for, so the selection stays at the same row, which now shows the entry
    // that followed the removed one.
    selectEntry(-1, row);
    updateButtons();
    Q_EMIT orv_q_ptr->modified();
}

void RibbonQuickAccessBarCustomizePagePrivate::resetClicked()
{
    RibbonCustomizeManager *customize = manager();
    if (customize == nullptr || quickAccessBar() == nullptr)
        return;
    const QPointer<QObject> guard(this);
    customize->reset(quickAccessBar());
    if (guard.isNull() || manager() == nullptr)
        return;
    fillQuickAccessList();
    updateButtons();
    // The reset is an edit of its own: OK and Apply must be able to keep it.
    Q_EMIT orv_q_ptr->modified();
}

// Moves the current entry past its shown neighbour by removing it and inserting it again; at
// either end of the list nothing happens.
void RibbonQuickAccessBarCustomizePagePrivate::moveCurrent(int step)
{
    RibbonCustomizeManager *customize = manager();
    QListWidget *list = m_form.quickAccessBarList;
    QListWidgetItem *current = list->currentItem();
    if (current == nullptr || customize == nullptr)
        return;
    const int row = list->row(current);
    const int next = row + step;
    if (row < 0 || next < 0 || next >= list->count())
        return;
    // The neighbour is checked as well, since isStale looks only at the current rows and a target
    // of -1 would be no valid place.
    if (isStale() || entryOf(list->item(next)) == -1) {
        refresh();
        return;
    }
    // Before the previous shown entry, or behind the next one, whatever
    // entries without text lie between.
    const int entry = entryOf(current);
    // Taken before the removal, and right in both directions. With A, an entry without text, and
    // B, moving A down removes index 0 and inserts at 2, behind B; moving B up removes index 2 and
    // inserts at 0, before A.
    const int target = entryOf(list->item(next));
    const QPointer<QAction> command = customize->actionsToolBar(quickAccessBar(), false).value(entry);
    // Recorded before the removal, because afterwards a null command could mean either a separator
    // or an action deleted in the meantime.
    const bool separator = command.isNull();
    const QPointer<QObject> guard(this);
    customize->removeActionAt(quickAccessBar(), entry);
    if (guard.isNull() || manager() == nullptr || quickAccessBar() == nullptr)
        return;
    // A command deleted by a receiver in between is not put back as a separator.
    if (separator || !command.isNull())
        manager()->insertAction(quickAccessBar(), command, target);
    if (guard.isNull() || manager() == nullptr)
        return;
    fillQuickAccessList();
    selectEntry(target, next);
    updateButtons();
    Q_EMIT orv_q_ptr->modified();
}

void RibbonQuickAccessBarCustomizePagePrivate::positionClicked()
{
    // The position is applied with the page's other changes, or alone.
    m_positionChosen = true;
    Q_EMIT orv_q_ptr->modified();
}

void RibbonQuickAccessBarCustomizePagePrivate::upClicked()
{
    moveCurrent(-1);
}

void RibbonQuickAccessBarCustomizePagePrivate::downClicked()
{
    moveCurrent(1);
}

// ---------------------------------------------------------------------------

RibbonQuickAccessBarCustomizePage::RibbonQuickAccessBarCustomizePage(RibbonBar *ribbonBar)
    : QWidget(nullptr)
    , orv_d_ptr(new RibbonQuickAccessBarCustomizePagePrivate(this))
{
    RibbonQuickAccessBarCustomizePagePrivate &d = orv_d();
    // The separator text and the bar must be in place before init(), which reads the bar, and
    // before any list is filled.
    d.m_separatorText = RibbonBar::tr_compatible("<Separator>");
    d.m_ribbonBar = ribbonBar;
    d.init();
}

RibbonQuickAccessBarCustomizePage::~RibbonQuickAccessBarCustomizePage()
{
    // Deleted here, before the QWidget base class destroys the child widgets, so their late
    // signals find no receiver in the private object.
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

RibbonBar *RibbonQuickAccessBarCustomizePage::ribbonBar() const
{
    return orv_d().m_ribbonBar;
}

// Only collects the name; the combo box takes it up at the next showEvent. Once the page has a
// category of its own, the manager's categories are no longer offered.
void RibbonQuickAccessBarCustomizePage::addCustomCategory(const QString &category)
{
    orv_d().m_categories.append(QString(category).remove(QLatin1Char('&')));
}

void RibbonQuickAccessBarCustomizePage::addSeparatorCategory(const QString &category)
{
    const QString text = category.isEmpty() ? QStringLiteral("----------") : category;
    // Remembered so that setCurrentCategoryText and showEvent can recognise this text and not load
    // commands for it.
    orv_d().m_separatorCategoryText = text;
    orv_d().m_categories.append(text);
}

// Applies only the bar's position, as the list edits have already gone to the manager. The choice
// counts as settled even if the bar is missing or hidden and the position is left alone.
void RibbonQuickAccessBarCustomizePage::accepted()
{
    RibbonQuickAccessBarCustomizePagePrivate &d = orv_d();
    d.m_positionChosen = false;
    RibbonBar *bar = d.m_ribbonBar;
    if (bar == nullptr || bar->quickAccessBar() == nullptr || bar->quickAccessBar()->isHidden())
        return;
    bar->setQuickAccessBarPosition(d.m_form.checkBoxQATOn->isChecked() ? RibbonBar::BottomPosition
                                                                       : RibbonBar::TopPosition);
}

void RibbonQuickAccessBarCustomizePage::rejected()
{
    // Gives up the user's tick: the next showEvent reads the position from the bar again.
    orv_d().m_positionChosen = false;
}

void RibbonQuickAccessBarCustomizePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // What Reset gives back is the ribbon as it is before the user's first
    // edit, where the application named no default.
    if (RibbonCustomizeManager *manager = orv_d().manager())
        RibbonCustomizeManagerPrivate::get(manager)->m_engine->keepBuiltState();
    RibbonQuickAccessBarCustomizePagePrivate &d = orv_d();
    // Shown again after a visit to another page, the user's tick stays.
    if (d.m_ribbonBar != nullptr && !d.m_positionChosen)
        d.m_form.checkBoxQATOn->setChecked(d.m_ribbonBar->quickAccessBarPosition() != RibbonBar::TopPosition);
    QComboBox *combo = d.m_form.comboBoxSourceCategory;
    // Without categories of its own the page offers the manager's.
    RibbonCustomizeManager *customize = d.manager();
    const QStringList categories =
        d.m_categories.isEmpty() && customize != nullptr ? customize->categories() : d.m_categories;
    {
        // Filling the combo box would otherwise emit currentTextChanged and load commands for
        // passing states; the first category is loaded explicitly below.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(categories);
        if (!categories.isEmpty()) {
            combo->setCurrentIndex(0);
            const QString first = categories.first();
            if (!first.isEmpty()) {
                if (first == d.m_separatorCategoryText) {
                    combo->setCurrentText(d.m_currentCategoryText);
                } else {
                    if (RibbonCustomizeManager *customize = d.manager())
                        d.fillCommands(customize->actionsByCategory(first));
                    d.m_currentCategoryText = first;
                }
            }
        }
    }
    // Edits made elsewhere while the page was hidden are picked up here, since refresh() ignores a
    // hidden page.
    d.fillQuickAccessList();
    d.updateButtons();
}
