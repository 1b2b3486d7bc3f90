// Receivers of the customize dialog's signals, and of the ribbon's while the
// dialog is open, that delete the bar, the window or the dialog, remove the
// page, group or command the user works on, or load a customization
// document, while the user edits the ribbon and its quick access bar.
#include "actiongroupcustomization_p.h"
#include "ribbonbar.h"
#include "ribbonbarcustomizepage.h"
#include "ribbonbarcustomizepage_p.h"
#include "ribboncustomizedialog.h"
#include "ribboncustomizedialog_p.h"
#include "ribboncustomizemanager.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonquickaccessbarcustomizepage.h"
#include "ribbonquickaccessbarcustomizepage_p.h"

#include "receiversweep.h"

#include <QtCore/QBuffer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace ReceiverSweep;

// Replays user edits of the customize dialog and pairs the signals they raise with disruptions
// that delete or reload what is being edited. A fixture builds the ribbon with setUpRibbon, lists
// the disruptions and names checkRecords to compare what is shown with the manager's state.
// Scenario steps then click through the dialog by way of the helpers. Since a click can cost the
// window, bar, dialog or a page, steps share only the Run and look their widgets up again through
// it. The plain Qt test repeats the tolerated pairs on Qt's own widgets, and the coverage slot has
// to run last.
class tst_RibbonCustomizeReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there. Slots run in declaration order, which is what puts signalCoverage behind the
    // sweeps it reports on.
    void sweepRibbonPage_data();
    void sweepRibbonPage();
    void sweepQuickPage_data();
    void sweepQuickPage();
    void sweepExecOk_data();
    void sweepExecOk();
    void sweepExecCancel_data();
    void sweepExecCancel();
    void sweepFirstEditCommands();
    void sweepFirstEditPages();
    void sweepFirstEditQuickAccessBar();
    void sweepApplyChangesCurrentPage();
    void plainQtComparison_data();
    void plainQtComparison();
    // After the sweeps: what they reached of the public signals.
    void signalCoverage();
};

namespace {

// Looks the bar up through the window at each call, so a bar deleted a moment ago gives null
// instead of a stale pointer. Code that runs after a disruption has to test the result.
RibbonBar *barOf(Run &run)
{
    return run.window() != nullptr ? run.window()->findChild<RibbonBar *>() : nullptr;
}

RibbonCustomizeDialog *dialogOf(Run &run)
{
    return run.component<RibbonCustomizeDialog>();
}

// Index 1 is the ribbon page and index 0 the quick access page; the cast turns a page of another
// type into null. The private object is needed for its maps from tree rows to pages, groups and
// commands, and for the form with the buttons to click.
RibbonBarCustomizePagePrivate *ribbonPageOf(Run &run)
{
    RibbonCustomizeDialog *dialog = dialogOf(run);
    auto *page = dialog != nullptr ? qobject_cast<RibbonBarCustomizePage *>(dialog->pageByIndex(1)) : nullptr;
    return page != nullptr ? RibbonBarCustomizePagePrivate::get(page) : nullptr;
}

RibbonQuickAccessBarCustomizePagePrivate *quickPageOf(Run &run)
{
    RibbonCustomizeDialog *dialog = dialogOf(run);
    auto *page = dialog != nullptr ? qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->pageByIndex(0)) : nullptr;
    return page != nullptr ? RibbonQuickAccessBarCustomizePagePrivate::get(page) : nullptr;
}

// The buffer writes straight into the local array, which is declared first and so outlives it.
QByteArray saveDocument(RibbonBar *bar)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bar->customizeManager()->saveStateToDevice(&buffer, false);
    return bytes;
}

// A ribbon as an application builds it, a custom page applied, the dialog
// made with a category of commands and one of pages; shown later by the
// scenario. The document the disruption loads is the ribbon before the
// custom page: loading it deletes the custom page and its group.
void setUpRibbon(Run &run)
{
    // The window is the parent of the bar, the central widget and the actions, so deleting it
    // takes all of them along. The bar has to stay below the window, because barOf finds it there
    // as a child.
    auto *window = new QMainWindow;
    auto *bar = new RibbonBar(window);
    window->setMenuWidget(bar);
    window->setCentralWidget(new QWidget(window));
    RibbonCustomizeManager *manager = bar->customizeManager();
    QList<QAction *> actions;
    // Three pages with two groups of two actions give twelve actions, and an action's index is
    // page * 4 + group * 2 + action. "Insert 0.1" is thus 1 * 4 + 0 * 2 + 1 = 5. The scenarios
    // find their rows by these texts, so changing a name here makes their clicks miss.
    for (const char *name : { "Home", "Insert", "View" }) {
        RibbonPage *page = bar->addPage(QString::fromLatin1(name));
        page->setObjectName(QStringLiteral("page%1").arg(QLatin1String(name)));
        for (int g = 0; g < 2; ++g) {
            RibbonGroup *group = page->addGroup(QStringLiteral("%1 Group %2").arg(QLatin1String(name)).arg(g));
            group->setObjectName(QStringLiteral("group%1%2").arg(QLatin1String(name)).arg(g));
            for (int a = 0; a < 2; ++a) {
                auto *action = new QAction(QStringLiteral("%1 %2.%3").arg(QLatin1String(name)).arg(g).arg(a), window);
                action->setObjectName(QStringLiteral("action%1%2%3").arg(QLatin1String(name)).arg(g).arg(a));
                group->addAction(action);
                actions.append(action);
            }
        }
    }
    // The separator comes after Quick 1, so the bar holds Quick 0, Quick 1, separator, Quick 2,
    // Quick 3. The list rows clicked by number in the scenarios count the separator as a row.
    for (int i = 0; i < 4; ++i) {
        auto *action = new QAction(QStringLiteral("Quick %1").arg(i), window);
        action->setObjectName(QStringLiteral("quick%1").arg(i));
        bar->quickAccessBar()->addAction(action);
        if (i == 1)
            bar->quickAccessBar()->addSeparator();
    }
    // By the index rule above these are "Home 1.0", "Insert 0.1", "View 0.0" and "View 1.1". The
    // second is the command ribbonPageSteps picks in the command tree, so index 5 has to stay in
    // the category.
    for (int i : { 2, 5, 8, 11 })
        manager->addToCategory(QStringLiteral("Cmds"), actions.at(i));
    // Index 2 is View here. Once the custom page is applied at index 1 it would be Insert, so this
    // line belongs before createPage.
    manager->addToCategory(QStringLiteral("Main"), bar->page(2));
    // The default state is taken when the application's pages, groups and quick commands are
    // complete and before anything custom exists. The document saved next has the same content,
    // and the "load document" disruption fetches it from the run's state by its key.
    manager->setDefaultState();
    run.state().insert(QStringLiteral("document"), saveDocument(bar));
    // Index 1 puts the page between Home and Insert; sweepApplyChangesCurrentPage relies on that
    // number to make it current. Its group gets actions 0 and 1, which Home Group 0 holds too, so
    // the texts "Home 0.0" and "Home 0.1" each stand in two groups.
    RibbonPage *custom = manager->createPage(QStringLiteral("Custom"), 1);
    RibbonGroup *tools = manager->createGroup(custom, QStringLiteral("Tools"), 0);
    manager->appendActions(tools, { actions.at(0), actions.at(1) });
    // Brings the custom page from the manager's working state to the bar, so that the dialog
    // starts from a ribbon that already shows it and the disruptions have an applied page and
    // group to remove.
    manager->apply();

    RibbonCustomizeDialog *dialog = bar->customizeDialog();
    // The category names repeat those given to addToCategory above; the rows the scenarios click
    // in the command lists come from them.
    qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->pageByIndex(0))->addCustomCategory(QStringLiteral("Cmds"));
    auto *ribbonPage = qobject_cast<RibbonBarCustomizePage *>(dialog->pageByIndex(1));
    ribbonPage->addCustomCategory(QStringLiteral("Cmds"));
    ribbonPage->addCustomCategory(QStringLiteral("Main"));
    // The run has to know window and dialog before the window is shown, because the disruptions
    // and the check reach the ribbon only through it. After show() the local pointers may be
    // stale, so nothing but the run is used from there on.
    run.setWindow(window);
    run.setComponent(dialog);
    // Showing the window reaches receivers already (the quick access bar's
    // visibilityChanged), which may take the window away: the run's own
    // event processing copes with that, QTest's waiting would not.
    window->resize(900, 300);
    window->show();
    run.processEvents();
}

// The page, group or command the user works on, as the application sees it
// when a signal of the dialog or the ribbon reaches it.
RibbonPage *concernedPage(Run &run)
{
    RibbonBar *bar = barOf(run);
    if (bar == nullptr)
        return nullptr;
    if (RibbonBarCustomizePagePrivate *d = ribbonPageOf(run)) {
        // The page selected in the tree may exist in the dialog's working state only, for example
        // a new tab not yet applied. Such a page has no place on this bar and removePage could not
        // take it off, so the page the bar shows stands in for it.
        RibbonPage *page = d->currentRibbonPage();
        if (page != nullptr && page->ribbonBar() == bar)
            return page;
    }
    return bar->currentPage();
}

RibbonGroup *concernedGroup(Run &run)
{
    if (RibbonBarCustomizePagePrivate *d = ribbonPageOf(run)) {
        RibbonGroup *group = d->currentRibbonGroup();
        RibbonBar *bar = barOf(run);
        // The group is looked for by address among the groups on the bar, without being read
        // itself. One that is not there, such as a group created but not applied, gives way to the
        // first group of the concerned page. With no bar the list is empty and the result is null.
        for (RibbonPage *page : bar != nullptr ? bar->pages() : QList<RibbonPage *>()) {
            if (group != nullptr && page->groups().contains(group))
                return group;
        }
    }
    RibbonPage *page = concernedPage(run);
    return page != nullptr ? page->group(0) : nullptr;
}

QAction *concernedCommand(Run &run)
{
    RibbonCustomizeDialog *dialog = dialogOf(run);
    if (dialog == nullptr)
        return nullptr;
    // The page the dialog is on decides which selection counts: index 0 the quick access lists,
    // otherwise the ribbon tree.
    if (RibbonQuickAccessBarCustomizePagePrivate *d = quickPageOf(run); d != nullptr && dialog->currentPageIndex() == 0) {
        // The command of the current row of the bar's list, found by its
        // text as the user sees it; else the chosen command.
        RibbonBar *bar = barOf(run);
        // A list row carries no action, so the match goes by text. The list drops the mnemonic
        // mark, hence "&Save" has to be compared as "Save"; text() returns a copy, so the action
        // keeps its own. Null entries are separators and are passed over. With two equal texts the
        // first one wins.
        if (QListWidgetItem *row = d->m_form.quickAccessBarList->currentItem(); row != nullptr && bar != nullptr) {
            for (QAction *action : bar->customizeManager()->actionsToolBar(bar->quickAccessBar())) {
                if (action != nullptr && action->text().remove(QLatin1Char('&')) == row->text())
                    return action;
            }
        }
        // Looking up a missing row, or no current row at all, yields a null pointer. The "delete
        // command" disruption then does nothing, as deleting null has no effect.
        return d->m_commandActions.value(d->m_form.commandsList->currentItem());
    }
    if (RibbonBarCustomizePagePrivate *d = ribbonPageOf(run)) {
        // A command selected in the ribbon tree goes before the one selected in the command tree,
        // since it is the one an edit such as moving or removing works on.
        if (QAction *action = d->m_ribbonCommands.value(d->m_ribbonCommandItem))
            return action;
        return d->m_sourceCommands.value(d->m_sourceCommandItem);
    }
    return nullptr;
}

// Each disruption finds its target at the moment of the signal and does nothing when there is
// none, so it can strike at any point of a scenario. The names matter: the patterns in
// tolerateQtReads match them, and a renamed disruption would drop out of its tolerated pairs.
QList<Disruption> customizeDisruptions()
{
    return {
        { QStringLiteral("remove page"),
          [](Run &run, const Emission &) {
              RibbonBar *bar = barOf(run);
              if (RibbonPage *page = concernedPage(run); page != nullptr && bar != nullptr)
                  bar->removePage(page);
          } },
        { QStringLiteral("remove group"),
          [](Run &run, const Emission &) {
              if (RibbonGroup *group = concernedGroup(run)) {
                  // A group that sits in a page is taken out through that page, so the page's own
                  // list of groups follows. One without a page as its parent can only be deleted
                  // directly.
                  if (auto *page = qobject_cast<RibbonPage *>(group->parentWidget()))
                      page->removeGroup(group);
                  else
                      delete group;
              }
          } },
        { QStringLiteral("delete command"), [](Run &run, const Emission &) { delete concernedCommand(run); } },
        { QStringLiteral("delete ribbon bar"), [](Run &run, const Emission &) { delete barOf(run); } },
        { QStringLiteral("load document"),
          [](Run &run, const Emission &) {
              if (RibbonBar *bar = barOf(run)) {
                  // The buffer reads a local copy that lives until the load returns, whatever the
                  // load does to the ribbon. The run's state keeps the original for the next
                  // signal.
                  QByteArray document = run.state().value(QStringLiteral("document")).toByteArray();
                  QBuffer buffer(&document);
                  buffer.open(QIODevice::ReadOnly);
                  bar->customizeManager()->loadStateFromDevice(&buffer);
              }
          } },
    };
}

// What the user sees once the event loop ran: the quick access bar shows
// nothing its customization does not hold, and the shown page of the dialog
// lists nothing that is gone or no longer in the customization.
QString checkRecords(Run &run)
{
    // Pending updates have to run before anything is compared, as a view may refresh later than
    // the signal. They may also delete objects, so the bar and the dialog are looked up only after
    // this call.
    run.processEvents();
    RibbonBar *bar = barOf(run);
    // With the bar gone there is no record left to compare, and the empty string counts as passed.
    if (bar == nullptr)
        return QString();
    if (RibbonQuickAccessBar *quick = bar->quickAccessBar()) {
        // Without a customization object the held list stays empty, so any ordinary action still
        // shown is reported. The button that opens the customize menu and the separators are
        // exempt. The comparison runs one way: a held action missing from the bar is not reported
        // here.
        auto *customization = quick->findChild<ActionGroupCustomization *>();
        const QList<QAction *> held = customization != nullptr ? customization->actions() : QList<QAction *>();
        for (QAction *action : quick->actions()) {
            if (action != quick->actionCustomizeButton() && !action->isSeparator() && !held.contains(action))
                return QStringLiteral("the quick access bar shows %1, which its customization does not hold").arg(action->text());
        }
    }
    RibbonCustomizeDialog *dialog = dialogOf(run);
    if (dialog == nullptr || !dialog->isVisible())
        return QString();
    // Rows are checked against the manager's working state by address only:
    // what a row stands for may be gone.
    RibbonCustomizeManager *manager = bar->customizeManager();
    if (RibbonBarCustomizePagePrivate *d = ribbonPageOf(run); d != nullptr && d->orv_q_ptr->isVisible()) {
        // Filled from the manager's working state, not from the bar, because the tree also lists
        // edits that are not applied yet. Commands are kept as pairs with their group: "Home 0.0"
        // belongs to Home Group 0 and to Tools, and after its removal from Tools the action alone
        // would still be found.
        QSet<const void *> pages;
        QSet<const void *> groups;
        QSet<QPair<const void *, const void *>> commands;
        for (RibbonPage *page : manager->pages()) {
            pages.insert(page);
            for (RibbonGroup *group : manager->pageGroups(page)) {
                groups.insert(group);
                for (QAction *action : manager->actionsGroup(group))
                    commands.insert({ group, action });
            }
        }
        for (auto it = d->m_ribbonPages.cbegin(); it != d->m_ribbonPages.cend(); ++it) {
            // The value is compared and not read, as it may point to a deleted page. The name in
            // the message comes from the tree row, which exists as long as the tree shows it.
            const RibbonPage *page = it.value();
            if (!pages.contains(page))
                return QStringLiteral("the ribbon tree lists page %1, which is gone").arg(it.key()->text(0));
        }
        for (auto it = d->m_ribbonGroups.cbegin(); it != d->m_ribbonGroups.cend(); ++it) {
            const RibbonGroup *group = it.value();
            if (!groups.contains(group))
                return QStringLiteral("the ribbon tree lists group %1, which is gone").arg(it.key()->text(0));
        }
        for (auto it = d->m_ribbonCommands.cbegin(); it != d->m_ribbonCommands.cend(); ++it) {
            const QAction *action = it.value();
            // The group comes from the parent row. A parent that no longer stands for a group
            // gives null, which is in no pair, so an orphaned command row is reported as well.
            const RibbonGroup *group = d->m_ribbonGroups.value(it.key()->parent());
            if (!commands.contains({ group, action }))
                return QStringLiteral("the ribbon tree lists command %1, which is gone").arg(it.key()->text(0));
        }
    }
    if (RibbonQuickAccessBarCustomizePagePrivate *d = quickPageOf(run); d != nullptr && d->orv_q_ptr->isVisible()) {
        // The list shows the texts of the manager's entries, in order.
        QStringList expected;
        // Builds the texts the list should show: a null entry becomes the separator row, mnemonic
        // marks go, and an entry with an empty text gets no row. The comparison below covers order
        // and repeats, so a row moved in the manager but not in the list is found too.
        for (QAction *action : manager->actionsToolBar(bar->quickAccessBar())) {
            const QString text = action == nullptr ? QStringLiteral("<Separator>") : action->text().remove(QLatin1Char('&'));
            if (!text.isEmpty())
                expected.append(text);
        }
        QStringList shown;
        QListWidget *list = d->m_form.quickAccessBarList;
        for (int row = 0; row < list->count(); ++row)
            shown.append(list->item(row)->text());
        if (shown != expected)
            return QStringLiteral("the quick access list shows %1, the bar holds %2")
                .arg(shown.join(QLatin1Char(',')), expected.join(QLatin1Char(',')));
    }
    return QString();
}

// The bar's tab strip is private: no application reaches its signals, and
// the bar's own signals, swept, report the same moments.
const QString publicSignals = QStringLiteral("^(?!RibbonTabBar::|RibbonTab::)");

// A long sweep runs in parts, each a test row of its own, so that no test
// function runs for minutes: the signals of the window's showing (the quick
// access bar, its toggle action, the lists' scroll bars), those of the
// dialog's pages, and the others (the manager, the dialog, the ribbon).
void addParts()
{
    // The third pattern excludes exactly the classes named by the first two, so a signal falls
    // into one part and no more. A class added to one of the first two has to be added to the
    // exclusion as well, or its signals are swept twice.
    QTest::addColumn<QString>("part");
    QTest::newRow("window shown") << QStringLiteral("(QAction|QScrollBar|RibbonQuickAccessBar)::");
    QTest::newRow("pages") << QStringLiteral("(RibbonBarCustomizePage|RibbonQuickAccessBarCustomizePage)::");
    QTest::newRow("dialog and ribbon")
        << QStringLiteral("(?!(QAction|QScrollBar|RibbonQuickAccessBar|RibbonBarCustomizePage|RibbonQuickAccessBarCustomizePage)::)");
}

// Puts the part as a lookahead in front of the public filter, whose own "^" is cut off by mid(1).
// For "pages" the result starts "^(?=(RibbonBarCustomizePage|" and ends with
// "(?!RibbonTabBar::|RibbonTab::)". Lookaheads consume nothing, so both test the start of the
// name. This needs publicSignals to begin with "^".
QString publicSignalsOf(const QString &part)
{
    return QStringLiteral("^(?=%1)").arg(part) + publicSignals.mid(1);
}

// Pairs in which Qt itself reads a freed object after the signal; the plain
// Qt widgets of plainQtComparison fail the same pairs.
void tolerateQtReads(Sweep &sweep)
{
    // The patterns are anchored at both ends, so what they do not name still counts as a failure:
    // "remove group" and "delete command" are not excused for this signal.
    sweep.tolerate(QStringLiteral("^RibbonQuickAccessBar::visibilityChanged\\(bool\\)$"),
                   QStringLiteral("^(delete (sender|window|component|ribbon bar)|remove page|load document)$"),
                   QStringLiteral("QToolBar emits visibilityChanged from its show event, inside Qt's show of the "
                                  "window's children: deleting the bar, a sibling or the window crashes in Qt"));
    // The class name keeps this entry apart from the QDialog one below, which stands for the
    // rename form.
    sweep.tolerate(QStringLiteral("^RibbonCustomizeDialog::(accepted|rejected)\\(\\)$"),
                   QStringLiteral("^delete (sender|window)$"),
                   QStringLiteral("QDialog::done() goes on with the dialog after accepted() or rejected()"));
    // Qt's own parts the pages hand out, in the same places.
    sweep.tolerate(QStringLiteral("^QAction::(changed\\(\\)|toggled\\(bool\\))$"),
                   QStringLiteral("^(delete (window|component|ribbon bar)|remove page|load document)$"),
                   QStringLiteral("QToolBar checks its toggle-view action from its show event, inside Qt's show of the "
                                  "window's children: deleting the bar or the window crashes in Qt"));
    // Deleting the bar is not excused here, since the lists belong to the dialog's pages.
    sweep.tolerate(QStringLiteral("^QScrollBar::rangeChanged\\(int,int\\)$"), QStringLiteral("^delete (window|component)$"),
                   QStringLiteral("Qt's item views set their scroll bars' range from their layout and go on with the "
                                  "scroll bar afterwards"));
    sweep.tolerate(QStringLiteral("^QDialog::accepted\\(\\)$"), QStringLiteral("^delete (window|component)$"),
                   QStringLiteral("the rename dialog is Qt's QDialog, whose done() goes on with it after accepted()"));
}

// Returns a fresh fixture each time, so a test can replace one part, as
// sweepApplyChangesCurrentPage does with the set-up, without touching the others.
Fixture customizeFixture()
{
    Fixture fixture;
    fixture.setUp = setUpRibbon;
    fixture.check = checkRecords;
    fixture.disruptions = customizeDisruptions();
    return fixture;
}

// User actions; each finds its widgets afresh and does nothing when they are gone.
void clickTreeRow(Run &run, bool ribbonTree, const QString &text)
{
    // The signal of an earlier click may have removed the page, in which case the step passes
    // without a click.
    RibbonBarCustomizePagePrivate *d = ribbonPageOf(run);
    if (d == nullptr)
        return;
    QTreeWidget *tree = ribbonTree ? d->m_form.treeRibbon : d->m_form.treeCommands;
    // The search goes through all levels but takes whole texts, so "View" does not find "View
    // Group 0". With several hits the first is clicked; where that would be the wrong one, the
    // caller has to choose the row itself.
    const QList<QTreeWidgetItem *> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty())
        return;
    // Scrolling comes before the rectangle is asked for: it opens collapsed parents and moves the
    // row into view, both of which change where the row lies. The rectangle is in viewport
    // coordinates, so the click goes to the viewport and not to the tree.
    tree->scrollToItem(items.first());
    run.click(tree->viewport(), tree->visualItemRect(items.first()).center());
}

void clickListRow(Run &run, bool barList, int row)
{
    RibbonQuickAccessBarCustomizePagePrivate *d = quickPageOf(run);
    if (d == nullptr)
        return;
    QListWidget *list = barList ? d->m_form.quickAccessBarList : d->m_form.commandsList;
    // A row past the end becomes the last one: row 4 in a list of three gives qMin(4, 2) = 2. In
    // an empty list the row is -1, for which item() returns null, and nothing is clicked.
    if (QListWidgetItem *item = list->item(qMin(row, list->count() - 1))) {
        list->scrollToItem(item);
        run.click(list->viewport(), list->visualItemRect(item).center());
    }
}

// Takes the button as a pointer to member, so that a null form can be passed in and tested here
// instead of in every step. A disabled button is skipped, because a user could not press it
// either.
template<typename Form, typename Button>
void clickButton(Run &run, Form *form, Button *Form::*member)
{
    if (form != nullptr && (form->*member)->isEnabled())
        run.click(form->*member);
}

// The form is a member of the page's private object, so the pointer holds only until the page
// goes. Steps ask for it right at the click and do not keep it.
RibbonBarCustomizePageForm *ribbonForm(Run &run)
{
    RibbonBarCustomizePagePrivate *d = ribbonPageOf(run);
    return d != nullptr ? &d->m_form : nullptr;
}

RibbonQuickAccessBarCustomizePageForm *quickForm(Run &run)
{
    RibbonQuickAccessBarCustomizePagePrivate *d = quickPageOf(run);
    return d != nullptr ? &d->m_form : nullptr;
}

// The button has to be one the dialog's button box contains, since the result of button() is used
// without a test. A disabled one, such as Apply with nothing to apply, is left alone.
void clickDialogButton(Run &run, QDialogButtonBox::StandardButton which)
{
    if (RibbonCustomizeDialog *dialog = dialogOf(run)) {
        QPushButton *button = RibbonCustomizeDialogPrivate::get(dialog)->m_buttonBox->button(which);
        if (button->isEnabled())
            run.click(button);
    }
}

// Accepts the rename form, when one opens, with a new name.
void renameLater(QObject *context, const QString &name)
{
    // The zero timer fires from the event loop of the form that the click opens, while the click
    // itself is still waiting. The name is captured by value because the caller's string may be
    // gone by then, and the context object cancels the timer when it is destroyed.
    QTimer::singleShot(0, context, [name] {
        auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // When no form opened, the active modal widget may be null or the customize dialog itself,
        // as in sweepExec. The name field tells the rename form apart, so the wrong dialog is not
        // accepted.
        auto *edit = form != nullptr ? form->findChild<QLineEdit *>(QStringLiteral("lineEditName")) : nullptr;
        if (edit == nullptr)
            return;
        edit->setText(name);
        form->accept();
    });
}

void clickRename(Run &run, const QString &name)
{
    RibbonBarCustomizePagePrivate *d = ribbonPageOf(run);
    if (d == nullptr || !d->m_form.renameButton->isEnabled())
        return;
    // The timer has to be set before the click, which does not return until the form is closed.
    // Testing the button first avoids leaving a timer behind with no form to answer.
    renameLater(d->m_form.renameButton, name);
    run.click(d->m_form.renameButton);
}

QList<Step> ribbonPageSteps()
{
    // The steps build on each other's selection: the custom group takes the chosen command, which
    // is then moved, removed, and the group renamed. Apply comes before the reset, so the reset
    // has applied changes to undo, and OK comes last to raise the accepted() that sweepRibbonPage
    // asks for.
    return {
        [](Run &run) {
            RibbonCustomizeDialog *dialog = dialogOf(run);
            // The page is chosen before the dialog shows, so the first thing shown is the page
            // under test. checkRecords compares a page's lists only while that page is visible.
            dialog->setCurrentPageIndex(1);
            dialog->show();
            run.processEvents();
        },
        [](Run &run) { clickTreeRow(run, true, QStringLiteral("Tools (Custom)")); },
        [](Run &run) { clickTreeRow(run, false, QStringLiteral("Insert 0.1")); },
        [](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::addButton); },
        [](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::upButton); },
        [](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::downButton); },
        [](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::removeButton); },
        [](Run &run) { clickTreeRow(run, true, QStringLiteral("Tools (Custom)")); },
        [](Run &run) { clickRename(run, QStringLiteral("Tools renamed")); },
        [](Run &run) { clickTreeRow(run, true, QStringLiteral("View")); },
        [](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::upButton); },
        [](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::newTabButton); },
        [](Run &run) { clickDialogButton(run, QDialogButtonBox::Apply); },
        [](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::resetButton); },
        [](Run &run) { clickDialogButton(run, QDialogButtonBox::Ok); },
    };
}

QList<Step> quickPageSteps()
{
    // Row numbers count from 0 and refer to the list as the earlier steps left it: row 4 of the
    // bar's list is clicked after two additions and two moves. Cancel closes the scenario to raise
    // rejected(), the counterpart of the OK in ribbonPageSteps.
    return {
        [](Run &run) {
            RibbonCustomizeDialog *dialog = dialogOf(run);
            dialog->setCurrentPageIndex(0);
            dialog->show();
            run.processEvents();
        },
        [](Run &run) { clickListRow(run, false, 2); },
        [](Run &run) { clickListRow(run, true, 1); },
        [](Run &run) { clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::addButton); },
        [](Run &run) { clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::upButton); },
        [](Run &run) { clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::downButton); },
        [](Run &run) { clickListRow(run, false, 0); },
        [](Run &run) { clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::addButton); },
        [](Run &run) { clickListRow(run, true, 4); },
        [](Run &run) { clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::removeButton); },
        [](Run &run) { clickDialogButton(run, QDialogButtonBox::Apply); },
        [](Run &run) { clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::pushButtonReset); },
        [](Run &run) { clickDialogButton(run, QDialogButtonBox::Cancel); },
    };
}

} // namespace

void tst_RibbonCustomizeReceivers::sweepRibbonPage_data()
{
    addParts();
}

void tst_RibbonCustomizeReceivers::sweepRibbonPage()
{
    QFETCH(QString, part);
    Sweep sweep(QStringLiteral("ribbon customize page"), customizeFixture());
    sweep.setSignalFilter(publicSignalsOf(part));
    tolerateQtReads(sweep);
    sweep.addScenario(QStringLiteral("edit the ribbon"), ribbonPageSteps());
    // The click helpers pass silently over missing rows and disabled buttons, so a scenario could
    // run through without editing anything. Naming the signals the edits must raise brings such a
    // miss to light.
    sweep.requireSignals({ QStringLiteral("RibbonBarCustomizePage#0::modified()"),
                           QStringLiteral("RibbonCustomizeManager#0::changed(bool)"),
                           QStringLiteral("RibbonCustomizeDialog#0::accepted()") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    // A filter that matches no signal would leave nothing to fail; the count makes an empty sweep
    // fail instead.
    QVERIFY(sweep.pairsRun() > 0);
}

void tst_RibbonCustomizeReceivers::sweepQuickPage_data()
{
    addParts();
}

void tst_RibbonCustomizeReceivers::sweepQuickPage()
{
    QFETCH(QString, part);
    Sweep sweep(QStringLiteral("quick access bar customize page"), customizeFixture());
    sweep.setSignalFilter(publicSignalsOf(part));
    tolerateQtReads(sweep);
    sweep.addScenario(QStringLiteral("edit the quick access bar"), quickPageSteps());
    // rejected() takes the place of accepted() here, because this scenario ends with Cancel.
    sweep.requireSignals({ QStringLiteral("RibbonQuickAccessBarCustomizePage#0::modified()"),
                           QStringLiteral("RibbonCustomizeManager#0::changed(bool)"),
                           QStringLiteral("RibbonCustomizeDialog#0::rejected()") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

namespace {

// The dialog as the ribbon opens it, modal; the user's edits and the
// closing click come from the event loop the dialog runs.
void sweepExec(bool accept, const QString &part)
{
    Sweep sweep(QStringLiteral("customize dialog"), customizeFixture());
    sweep.setSignalFilter(publicSignalsOf(part));
    tolerateQtReads(sweep);
    sweep.addScenario(accept ? QStringLiteral("exec, OK") : QStringLiteral("exec, Cancel"), {
        [accept](Run &run) {
            RibbonBar *bar = barOf(run);
            // Queued before the dialog opens, since showCustomizeDialog blocks in the dialog's own
            // event loop and the timer fires from there. The bar as context drops the timer if the
            // bar is deleted first. The run can be captured by reference, as it outlives the step
            // that waits here.
            QTimer::singleShot(0, bar, [&run, accept] {
                if (RibbonCustomizeDialog *dialog = dialogOf(run))
                    dialog->setCurrentPageIndex(1);
                clickTreeRow(run, true, QStringLiteral("Insert"));
                clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::newTabButton);
                // Only the OK run goes on to rename the new tab and to add a command on the quick
                // access page, so its apply has edits of both pages to carry out. The dialog is
                // looked up again, as the clicks before may have deleted it.
                if (accept) {
                    clickRename(run, QStringLiteral("Mine"));
                    if (RibbonCustomizeDialog *dialog = dialogOf(run))
                        dialog->setCurrentPageIndex(0);
                    clickListRow(run, false, 1);
                    clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::addButton);
                }
                clickDialogButton(run, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
                // A dialog left open by a disruption is closed as its window would be.
                if (RibbonCustomizeDialog *dialog = dialogOf(run); dialog != nullptr && dialog->isVisible())
                    dialog->reject();
            });
            bar->showCustomizeDialog();
        },
    });
    // modified() is given without a class, as the edits may come from either page. finished(int)
    // is raised for OK and for Cancel, so one list serves both runs.
    sweep.requireSignals({ QStringLiteral("modified()"), QStringLiteral("RibbonCustomizeManager#0::changed(bool)"),
                           QStringLiteral("RibbonCustomizeDialog#0::finished(int)") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

// Each edit the first of the dialog's run: the manager's changed(true) and
// the page's modified() come from inside that edit's handler.
void sweepFirstEdit(const QString &edit)
{
    Sweep sweep(QStringLiteral("first edit"), customizeFixture());
    // The bracketed argument lists and the end anchor keep the filter narrow: changed(bool)
    // matches the manager's signal but not QAction::changed(), which has no argument.
    sweep.setSignalFilter(QStringLiteral("::(changed\\(bool\\)|modified\\(\\))$"));
    QList<Step> steps;
    // The prefix of the edit's name selects the dialog page, so a new edit of the quick access bar
    // has to start with "quick". A name no branch knows ends up in the last one, which moves a
    // quick access row.
    const bool quick = edit.startsWith(QLatin1String("quick"));
    steps.append([quick](Run &run) {
        RibbonCustomizeDialog *dialog = dialogOf(run);
        dialog->setCurrentPageIndex(quick ? 0 : 1);
        dialog->show();
        run.processEvents();
    });
    if (edit == QLatin1String("remove command")) {
        // The text stands under Home as well as under Tools, and the search returns Home's row
        // first. This step therefore selects the application's command, and the next one moves on
        // to the custom group's.
        steps.append([](Run &run) {
            if (RibbonBarCustomizePagePrivate *d = ribbonPageOf(run))
                d->m_form.treeRibbon->expandAll();
            clickTreeRow(run, true, QStringLiteral("Home 0.1"));
        });
        steps.append([](Run &run) {
            // The command of the custom group, not the application's one.
            if (RibbonBarCustomizePagePrivate *d = ribbonPageOf(run)) {
                // Takes all rows with the text and clicks the first that m_ribbonCommands knows,
                // where clickTreeRow would settle for the first hit.
                const QList<QTreeWidgetItem *> rows = d->m_form.treeRibbon->findItems(
                    QStringLiteral("Home 0.1"), Qt::MatchExactly | Qt::MatchRecursive);
                for (QTreeWidgetItem *row : rows) {
                    if (d->m_ribbonCommands.contains(row)) {
                        d->m_form.treeRibbon->scrollToItem(row);
                        run.click(d->m_form.treeRibbon->viewport(), d->m_form.treeRibbon->visualItemRect(row).center());
                        // The click may have deleted the page with its tree, so neither the
                        // remaining rows nor the private object may be read after it.
                        break;
                    }
                }
            }
        });
        steps.append([](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::removeButton); });
    } else if (edit == QLatin1String("move group")) {
        // Selects a custom group, another page and then the group to move, so the selection has
        // changed kind before the edit. Home Group 1 is the second group of its page and has a
        // place to move up to; Home Group 0 is already at the top.
        steps.append([](Run &run) { clickTreeRow(run, true, QStringLiteral("Tools (Custom)")); });
        steps.append([](Run &run) { clickTreeRow(run, true, QStringLiteral("Home")); });
        steps.append([](Run &run) {
            if (RibbonBarCustomizePagePrivate *d = ribbonPageOf(run))
                d->m_form.treeRibbon->expandAll();
            clickTreeRow(run, true, QStringLiteral("Home Group 1"));
        });
        steps.append([](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::upButton); });
    } else if (edit == QLatin1String("rename page")) {
        // The whole-text match takes the page row and not "Insert Group 0" below it.
        steps.append([](Run &run) { clickTreeRow(run, true, QStringLiteral("Insert")); });
        steps.append([](Run &run) { clickRename(run, QStringLiteral("Inserted")); });
    } else if (edit == QLatin1String("new group")) {
        steps.append([](Run &run) { clickTreeRow(run, true, QStringLiteral("View")); });
        steps.append([](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::newGroupButton); });
    } else if (edit == QLatin1String("check box")) {
        steps.append([](Run &run) {
            RibbonBarCustomizePagePrivate *d = ribbonPageOf(run);
            if (d == nullptr)
                return;
            QTreeWidget *tree = d->m_form.treeRibbon;
            // Without the recursive flag only top-level rows are searched, which are the pages.
            const QList<QTreeWidgetItem *> rows = tree->findItems(QStringLiteral("View"), Qt::MatchExactly);
            if (rows.isEmpty())
                return;
            // The check box sits at the row's left, after the indentation.
            const QRect rect = tree->visualItemRect(rows.first());
            // The indicator's width depends on the style, so it is asked for instead of assumed.
            // With a row starting at 20 and an indicator 16 wide the click lands at 20 + 16 / 2 +
            // 2 = 30. Clicking the row's centre would select the page and leave the box alone.
            QStyleOptionButton option;
            option.initFrom(tree);
            const int box = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, tree);
            run.click(tree->viewport(), QPoint(rect.left() + box / 2 + 2, rect.center().y()));
        });
    } else if (edit == QLatin1String("quick remove")) {
        // Row 1 is Quick 1 in the bar as setUpRibbon leaves it.
        steps.append([](Run &run) { clickListRow(run, true, 1); });
        steps.append([](Run &run) { clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::removeButton); });
    } else {
        // Row 3 is Quick 2, the command right below the separator, so moving it up swaps it with
        // the separator and not with another command.
        steps.append([](Run &run) { clickListRow(run, true, 3); });
        steps.append([](Run &run) { clickButton(run, quickForm(run), &RibbonQuickAccessBarCustomizePageForm::upButton); });
    }
    // OK applies the single edit and closes the dialog, so the manager's signals from the apply
    // belong to the sweep too.
    steps.append([](Run &run) { clickDialogButton(run, QDialogButtonBox::Ok); });
    sweep.addScenario(edit, steps);
    // The check box changes the manager only: it marks no page modified.
    if (edit == QLatin1String("check box"))
        sweep.requireSignals({ QStringLiteral("RibbonCustomizeManager#0::changed(bool)") });
    else
        sweep.requireSignals({ QStringLiteral("RibbonCustomizeManager#0::changed(bool)"), QStringLiteral("modified()") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

} // namespace

void tst_RibbonCustomizeReceivers::sweepExecOk_data()
{
    addParts();
}

void tst_RibbonCustomizeReceivers::sweepExecOk()
{
    QFETCH(QString, part);
    // The true and false runs share sweepExec; they differ in the extra edits and in the closing
    // button.
    sweepExec(true, part);
}

void tst_RibbonCustomizeReceivers::sweepExecCancel_data()
{
    addParts();
}

void tst_RibbonCustomizeReceivers::sweepExecCancel()
{
    QFETCH(QString, part);
    sweepExec(false, part);
}

void tst_RibbonCustomizeReceivers::sweepFirstEditCommands()
{
    for (const char *edit : { "remove command", "move group" }) {
        sweepFirstEdit(QString::fromLatin1(edit));
        // A failed QVERIFY2 inside sweepFirstEdit returns from that function only. Without this
        // test the loop would go on with the next edit after a failure.
        if (QTest::currentTestFailed())
            return;
    }
}

void tst_RibbonCustomizeReceivers::sweepFirstEditPages()
{
    for (const char *edit : { "new group", "rename page", "check box" }) {
        sweepFirstEdit(QString::fromLatin1(edit));
        if (QTest::currentTestFailed())
            return;
    }
}

void tst_RibbonCustomizeReceivers::sweepFirstEditQuickAccessBar()
{
    for (const char *edit : { "quick remove", "quick move" }) {
        sweepFirstEdit(QString::fromLatin1(edit));
        if (QTest::currentTestFailed())
            return;
    }
}

void tst_RibbonCustomizeReceivers::sweepApplyChangesCurrentPage()
{
    // The user removes the custom page the ribbon shows; OK takes it off the
    // ribbon, whose signals of the new current page come from inside the apply.
    Fixture fixture = customizeFixture();
    // Showing the window inside setUpRibbon can already cost the bar, hence the test. Index 1 is
    // the custom page, put there by createPage.
    fixture.setUp = [](Run &run) {
        setUpRibbon(run);
        if (RibbonBar *bar = barOf(run))
            bar->setCurrentPageIndex(1);
    };
    Sweep sweep(QStringLiteral("apply"), fixture);
    // The two colons after the class name keep RibbonBarCustomizePage out, which starts with the
    // same letters.
    sweep.setSignalFilter(QStringLiteral("^RibbonBar::"));
    sweep.addScenario(QStringLiteral("remove the current page, OK"), {
        [](Run &run) {
            RibbonCustomizeDialog *dialog = dialogOf(run);
            dialog->setCurrentPageIndex(1);
            dialog->show();
            run.processEvents();
        },
        [](Run &run) { clickTreeRow(run, true, QStringLiteral("Custom (Custom)")); },
        [](Run &run) { clickButton(run, ribbonForm(run), &RibbonBarCustomizePageForm::removeButton); },
        [](Run &run) { clickDialogButton(run, QDialogButtonBox::Ok); },
    });
    // Removing the page that is current forces the bar to choose another one. Without this signal
    // the page was not current or not removed, and the scenario would have missed its case.
    sweep.requireSignals({ QStringLiteral("RibbonBar#0::currentPageChanged(RibbonPage*)") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

void tst_RibbonCustomizeReceivers::plainQtComparison_data()
{
    // The second column holds "signal / disruption" texts that are searched for inside the
    // reported failures, so they have to follow the report's spelling. The "delete window" and
    // "delete component" entries name disruptions the sweep brings itself, as the fixture below
    // does not define them.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("failing");
    QTest::newRow("QToolBar") << QStringLiteral("toolbar")
                              << QStringList{ QStringLiteral("QToolBar#0::visibilityChanged(bool) / delete toolbar"),
                                              QStringLiteral("QToolBar#0::visibilityChanged(bool) / delete window"),
                                              QStringLiteral("QToolBar#0::visibilityChanged(bool) / delete sibling") };
    // The bar's toggle-view action, checked by QToolBar from its show event.
    QTest::newRow("QToolBar toggle-view action")
        << QStringLiteral("toggle action")
        << QStringList{ QStringLiteral("QAction#0::changed() / delete window"),
                        QStringLiteral("QAction#0::toggled(bool) / delete window"),
                        QStringLiteral("QAction#0::changed() / delete toolbar"),
                        QStringLiteral("QAction#0::toggled(bool) / delete toolbar"),
                        QStringLiteral("QAction#0::changed() / delete sibling"),
                        QStringLiteral("QAction#0::toggled(bool) / delete sibling") };
    QTest::newRow("QDialog") << QStringLiteral("dialog")
                             << QStringList{ QStringLiteral("QDialog#0::accepted() / delete dialog"),
                                             QStringLiteral("QDialog#0::accepted() / delete window") };
    // A list whose rows outgrow it: the view sets its scroll bar's range
    // while it lays itself out.
    QTest::newRow("QListView scroll bar")
        << QStringLiteral("list view")
        << QStringList{ QStringLiteral("::rangeChanged(int,int) / delete window"),
                        QStringLiteral("::rangeChanged(int,int) / delete component") };
}

void tst_RibbonCustomizeReceivers::plainQtComparison()
{
    // The tolerated pairs with Qt's own widgets in the place of the ribbon's:
    // a toolbar shown with its window, a dialog closed with OK, a list laid
    // out as its window shows.
    QFETCH(QString, widget);
    QFETCH(QStringList, failing);
    Fixture fixture;
    // Both toolbar rows build the same window; they differ in the object whose signals are swept,
    // the bar itself or its toggle-view action.
    const bool toolbar = widget == QLatin1String("toolbar") || widget == QLatin1String("toggle action");
    const bool listView = widget == QLatin1String("list view");
    fixture.setUp = [widget, toolbar, listView](Run &run) {
        auto *window = new QMainWindow;
        if (toolbar) {
            auto *bar = new QToolBar(window);
            bar->addAction(QStringLiteral("Quick"));
            window->addToolBar(bar);
            run.setComponent(bar);
            if (widget == QLatin1String("toggle action"))
                run.addObject(bar->toggleViewAction());
            else
                run.addObject(bar);
            // Shown after the bar, as the ribbon's pages are.
            window->setCentralWidget(new QWidget(window));
        } else if (listView) {
            auto *list = new QListWidget(window);
            // Sixty rows are far more than a window 300 high can show: at 16 pixels a row they
            // need 960. That makes the scroll bar get a range during layout.
            for (int row = 0; row < 60; ++row)
                list->addItem(QStringLiteral("Command %1").arg(row));
            window->setCentralWidget(list);
            run.setComponent(list);
            run.addObject(list->verticalScrollBar());
        } else {
            window->setCentralWidget(new QWidget(window));
            auto *dialog = new QDialog(window);
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
            QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
            run.setComponent(dialog);
            run.addObject(dialog);
        }
        // Unlike setUpRibbon, the window is not shown here. The first step shows it, so the
        // signals of showing are raised inside the scenario.
        run.setWindow(window);
        window->resize(400, 300);
    };
    fixture.disruptions = {
        { QStringLiteral("delete toolbar"), [](Run &run, const Emission &) { delete run.component<QToolBar>(); } },
        { QStringLiteral("delete dialog"), [](Run &run, const Emission &) { delete run.component<QDialog>(); } },
        { QStringLiteral("delete sibling"),
          [](Run &run, const Emission &) {
              // The central widget is the toolbar's sibling below the window. Taking it away
              // during the show leaves Qt going through the window's children with one of them
              // gone.
              if (auto *window = qobject_cast<QMainWindow *>(run.window()))
                  delete window->centralWidget();
          } },
    };
    fixture.sweepQtParts = false;
    Sweep sweep(QStringLiteral("plain Qt"), fixture);
    if (toolbar || listView) {
        sweep.addScenario(QStringLiteral("show"), { [](Run &run) {
            run.window()->show();
            run.processEvents();
        } });
    } else {
        sweep.addScenario(QStringLiteral("OK"), {
            [](Run &run) {
                run.window()->show();
                run.component<QDialog>()->show();
                run.processEvents();
            },
            [](Run &run) {
                auto *buttons = run.component<QDialog>()->findChild<QDialogButtonBox *>();
                run.click(buttons->button(QDialogButtonBox::Ok));
            },
        });
    }
    // The sense is turned round: the sweep has to fail, as the tolerated pairs rest on Qt's own
    // widgets failing in the same way.
    QVERIFY(!sweep.exec());
    const QStringList failures = sweep.failures();
    for (const QString &pair : std::as_const(failing)) {
        // Each expected pair has to turn up in some reported line; further failures are accepted.
        // If a pair stops failing after a change in Qt, this test fails, and the matching entry in
        // tolerateQtReads has lost its ground.
        const bool found = std::any_of(failures.cbegin(), failures.cend(), [&pair](const QString &line) { return line.contains(pair); });
        QVERIFY2(found, qPrintable(pair + QLatin1String(" does not fail with Qt's own widget")));
    }
}

// The customization's public classes that declare signals; the ribbon's
// other classes are accounted for by the ribbon's sweep test.
void tst_RibbonCustomizeReceivers::signalCoverage()
{
    // Lists classes by their static meta objects, so a new public class with signals has to be
    // added by hand to be counted.
    SignalCoverage coverage(QStringLiteral("ribbon customization"),
                            {&RibbonCustomizeManager::staticMetaObject, &RibbonBarCustomizePage::staticMetaObject,
                             &RibbonQuickAccessBarCustomizePage::staticMetaObject});
    // Where coverage cannot be judged the test is skipped with a reason, so that a partial run
    // does not show up as a failure.
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

// With the widgets module included, the macro creates a QApplication, which the windows need. The
// moc output is included at the end because the class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_MAIN(tst_RibbonCustomizeReceivers)
#include "tst_ribboncustomizereceivers.moc"
