/*
 * Drives the customize dialog and its two pages, for the quick access bar and for the ribbon, as a
 * user would, and compares what they show with the customize manager's state. Edits go from a page
 * into the manager's working state; OK and Apply bring them to the bar, Cancel drops them. Helper
 * functions rebuild the expected rows from the manager and compare them with the widgets. Later
 * tests change the ribbon from the application's side while the dialog is open, before the event
 * loop lets the rows follow. The last ones delete the window, the bar or the dialog from inside
 * the manager's changed signal.
 */
#include <QtTest/QtTest>

#include "customizefixture.h"

#include "ribbonbarcustomizepage.h"
#include "ribbonbarcustomizepage_p.h"
#include "ribboncustomizedialog.h"
#include "ribboncustomizedialog_p.h"
#include "ribbonquickaccessbarcustomizepage.h"
#include "ribbonquickaccessbarcustomizepage_p.h"

#include <QtCore/QPointer>
#include <memory>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// A page of the dialog's protocol that counts what it is told.
class ProbePage : public QWidget
{
    Q_OBJECT
public:
    // The window title is what the dialog's page list shows for the page.
    explicit ProbePage(const QString &title) { setWindowTitle(title); }
    int accepts = 0;
    int rejects = 0;
    // Stands for a user's edit: the dialog learns of it through the signal alone.
    void edit() { Q_EMIT modified(); }
Q_SIGNALS:
    void modified();
public Q_SLOTS:
    // The dialog receives pages as plain widgets, so it can reach the signal and these slots
    // through the meta-object only. Their names are the protocol; a renamed slot would no longer
    // be told anything.
    void accepted() { ++accepts; }
    void rejected() { ++rejects; }
};

// Fetches a button of the dialog's button box through its private class. Tests with a local
// variable called button have to write ::button to reach this function.
QPushButton *button(RibbonCustomizeDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return RibbonCustomizeDialogPrivate::get(dialog)->m_buttonBox->button(which);
}

// Relies on the dialog's own order, with this page first. After a page was inserted in front, the
// cast gives null, so such a test fetches the pointer beforehand.
RibbonQuickAccessBarCustomizePage *quickPage(RibbonCustomizeDialog *dialog)
{
    return qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->pageByIndex(0));
}

// The second of the dialog's own pages; null when another kind of page stands at index 1.
RibbonBarCustomizePage *ribbonPage(RibbonCustomizeDialog *dialog)
{
    return qobject_cast<RibbonBarCustomizePage *>(dialog->pageByIndex(1));
}

// The texts the bar's list shows, against the manager's working list with
// the entries that show no text left out.
void checkQuickList(RibbonQuickAccessBarCustomizePage *page, RibbonCustomizeManager *manager, QToolBar *bar)
{
    auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(page);
    QStringList expected;
    QList<int> entries;
    // The false asks for the working list, which holds edits that are not applied yet. A null
    // entry is a separator.
    const QList<QAction *> actions = manager->actionsToolBar(bar, false);
    for (int i = 0; i < actions.size(); ++i) {
        const QString text = actions.at(i) == nullptr ? QStringLiteral("<Separator>") : actions.at(i)->text().remove(QLatin1Char('&'));
        if (!text.isEmpty()) {
            expected.append(text);
            // Remembers the place in the manager's list, not the row number. With Quick 0, Quick
            // 1, separator, Quick 2, a blank command and Quick 3, the five rows stand for entries
            // 0, 1, 2, 3 and 5.
            entries.append(i);
        }
    }
    QStringList shown;
    QList<int> shownEntries;
    for (int row = 0; row < d->m_form.quickAccessBarList->count(); ++row) {
        shown.append(d->m_form.quickAccessBarList->item(row)->text());
        shownEntries.append(d->m_form.quickAccessBarList->item(row)->data(RibbonQuickAccessBarCustomizePagePrivate::EntryRole).toInt());
    }
    // A failed comparison leaves just this helper; the failure is recorded, and the calling test
    // goes on.
    QCOMPARE(shown, expected);
    QCOMPARE(shownEntries, entries);
}

// The ribbon tree against the manager's working state.
void checkRibbonTree(RibbonBarCustomizePage *page, RibbonCustomizeManager *manager)
{
    // Writes both sides as indented text lines, pages, groups and commands, and compares the two
    // lists at the end. A difference thus shows as a readable line.
    auto *d = RibbonBarCustomizePagePrivate::get(page);
    QStringList expected;
    for (RibbonPage *p : manager->pages(false)) {
        QString title = manager->pageTitle(p, false).remove(QLatin1Char('&'));
        // A page without a title has no row, and its groups are left out along with it.
        if (title.isEmpty())
            continue;
        // Custom pages and groups carry a mark in a dynamic property; their rows get the suffix,
        // which is not part of the title in the manager.
        if (p->property("WidgetCustom").toString() == QLatin1String("__orv_Page_Custom"))
            title += QStringLiteral(" (Custom)");
        expected.append(title + (manager->isPageVisible(p, false) ? QString() : QStringLiteral(" [off]")));
        for (RibbonGroup *g : manager->pageGroups(p, false)) {
            QString groupTitle = manager->groupTitle(g, false).remove(QLatin1Char('&'));
            if (groupTitle.isEmpty())
                continue;
            if (g->property("WidgetCustom").toString() == QLatin1String("__orv_Group_Custom"))
                groupTitle += QStringLiteral(" (Custom)");
            expected.append(QStringLiteral("  ") + groupTitle);
            const QList<QAction *> actions = manager->actionsGroup(g, false);
            // The index counts commands without text too, so the number behind the @ may run ahead
            // of the row. Each entry is dereferenced: a group's list must not contain null entries
            // as the quick access bar's does.
            for (int i = 0; i < actions.size(); ++i) {
                const QString text = actions.at(i)->text().remove(QLatin1Char('&'));
                if (!text.isEmpty())
                    expected.append(QStringLiteral("    %1 @%2").arg(text).arg(i));
            }
        }
    }
    QStringList shown;
    QTreeWidget *tree = d->m_form.treeRibbon;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *pageItem = tree->topLevelItem(i);
        // The tick is written in the same form as the manager's visibility above, so a page with
        // the wrong tick shows up as a differing line.
        shown.append(pageItem->text(0) + (pageItem->checkState(0) == Qt::Checked ? QString() : QStringLiteral(" [off]")));
        for (int g = 0; g < pageItem->childCount(); ++g) {
            QTreeWidgetItem *groupItem = pageItem->child(g);
            shown.append(QStringLiteral("  ") + groupItem->text(0));
            for (int c = 0; c < groupItem->childCount(); ++c) {
                QTreeWidgetItem *command = groupItem->child(c);
                // The row carries its entry number as data; it is compared as well, because a
                // right text with a wrong number would lead an edit to another command.
                shown.append(QStringLiteral("    %1 @%2").arg(command->text(0)).arg(command->data(0, RibbonBarCustomizePagePrivate::EntryRole).toInt()));
            }
        }
    }
    QCOMPARE(shown, expected);
}

// Emits released() directly, without mouse events. A signal emitted by hand gets through on a
// disabled button as well, so the enabled state is checked first.
void pressButton(QAbstractButton *button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    Q_EMIT button->released();
}

// A click of the user on a shown row or button.
void clickRow(QTreeWidget *tree, QTreeWidgetItem *item)
{
    // Scrolled into view first, since a mouse event outside the viewport would miss the row. The
    // rectangle is in viewport coordinates and is not valid for a row inside a collapsed parent.
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void clickRow(QListWidget *list, int row)
{
    // The row number may be past the end; item() then returns null and the check stops here.
    QListWidgetItem *item = list->item(row);
    QVERIFY(item != nullptr);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void clickButton(QAbstractButton *button)
{
    // A disabled button would swallow the click without a word, and the test would go on with
    // nothing done.
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton);
}

QTreeWidgetItem *findRow(QTreeWidget *tree, const QString &text)
{
    // Searches at each depth, collapsed branches included, and compares the whole text with case.
    // With several matches the first one is taken, and null means there is no such row.
    const QList<QTreeWidgetItem *> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

// Closes whatever modal form a click opens (the rename form, a warning).
void closeModalLater(QObject *context)
{
    // Must be called before the click: a modal form blocks in its own event loop, and the timer
    // fires inside that loop. If no dialog is open by then, nothing happens. Should the context be
    // deleted first, the timer dies with it.
    QTimer::singleShot(0, context, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// The ribbon page shown in the dialog, with a custom page and group on the
// ribbon that hold two commands of the application.
struct OpenRibbonPage
{
    // The first member, so it is destroyed last. The pointers below lead into the dialog it holds
    // and own nothing.
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = nullptr;
    RibbonBarCustomizePage *page = nullptr;
    RibbonBarCustomizePagePrivate *d = nullptr;
    QTreeWidget *tree = nullptr;
    QTreeWidget *commands = nullptr;

    // The category decides what the command tree offers: "Cmds" holds two single commands, "Main"
    // holds the whole View page.
    explicit OpenRibbonPage(const QString &category = QStringLiteral("Cmds"))
    {
        RibbonCustomizeManager *manager = f.manager();
        manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(2));
        manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(5));
        manager->addToCategory(QStringLiteral("Main"), f.bar->page(2));
        // Placed at index 1, directly behind Home.
        RibbonPage *custom = manager->createPage(QStringLiteral("Custom"), 1);
        RibbonGroup *tools = manager->createGroup(custom, QStringLiteral("Tools"), 0);
        manager->appendActions(tools, { f.actions.at(0), f.actions.at(1), f.actions.at(4) });
        // Applied before the dialog is made, so that the custom page is really on the ribbon and
        // the dialog opens with nothing pending.
        manager->apply();
        dialog = f.bar->customizeDialog();
        page = ribbonPage(dialog);
        // Added before the dialog is shown, so that the category is there when the page first
        // appears.
        page->addCustomCategory(category);
        dialog->setCurrentPage(page);
        dialog->show();
        d = RibbonBarCustomizePagePrivate::get(page);
        tree = d->m_form.treeRibbon;
        commands = d->m_form.treeCommands;
    }
};

} // namespace

class tst_RibbonCustomizeDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void dialogOnce();
    void openedThroughActions();
    void buttonsFollowEdits();
    void applyTellsChangedPagesOnly();
    void cancelAfterApply();
    void insertPageOrder();
    void pageHeader();
    void forms_data();
    void forms();
    void formKeepsObjectName();
    void quickPageActions();
    void quickPageAddRules();
    void quickPagePosition();
    void quickPagePositionAlone_data();
    void quickPagePositionAlone();
    void contextualPageTickKept();
    void quickPageResetOnly_data();
    void quickPageResetOnly();
    void resetGivesBackTheBuiltRibbon_data();
    void resetGivesBackTheBuiltRibbon();
    void ribbonPageCategories();
    void ribbonPageActions();
    void ribbonPageWarning();
    void ribbonPageRename();
    void ribbonPageSourcePage();
    void ribbonPageAfterApplicationChange_data();
    void ribbonPageAfterApplicationChange();
    void ribbonPageGroupOnDroppedPage();
    void ribbonPageRowsByIdentity();
    void quickPageAfterApplicationChange_data();
    void quickPageAfterApplicationChange();
    void quickPageRowsByIdentity();
    void receiverOfChangedDeletes_data();
    void receiverOfChangedDeletes();
    void managerApplyReceiverDeletesWindow();
    void pageCheckBoxReceiverDeletesWindow();
};

// Runs before each test, as Qt forgets the pattern when a test function ends. A warning from Qt,
// such as one about a bad connection, thus fails the test that caused it.
void tst_RibbonCustomizeDialog::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

// Lets the event loop run until no modal form is left, so that a form opened by one test cannot
// block the next.
void tst_RibbonCustomizeDialog::cleanup()
{
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

// The bar creates one dialog, hands the same one out on each request and parents it to the window.
// Before it is shown no page is current.
void tst_RibbonCustomizeDialog::dialogOnce()
{
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    QCOMPARE(f.bar->customizeDialog(), dialog);
    QCOMPARE(dialog->parent(), &f.window);
    QCOMPARE(dialog->pageCount(), 2);
    QVERIFY(quickPage(dialog) != nullptr);
    QVERIFY(ribbonPage(dialog) != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog->indexOf(ribbonPage(dialog)), 1);
    QCOMPARE(dialog->pageByIndex(5), nullptr);
    QCOMPARE(dialog->currentPage(), nullptr);
    // An index out of range and a widget that is not a page are both ignored; the current index
    // stays -1.
    dialog->setCurrentPageIndex(-1);
    dialog->setCurrentPage(&f.window);
    QCOMPARE(dialog->currentPageIndex(), -1);
}

// The slot picks the page by the object name of the action that triggered it. Called directly, it
// has no such action and opens the quick access page.
void tst_RibbonCustomizeDialog::openedThroughActions()
{
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    QAction ribbonAction(QStringLiteral("Ribbon"));
    // This name is what the slot looks for; the action's text plays no part.
    ribbonAction.setObjectName(QStringLiteral("customizeRibbonBar"));
    QAction quickAction(QStringLiteral("Quick"));
    quickAction.setObjectName(QStringLiteral("customizeQAToolBar"));
    connect(&ribbonAction, &QAction::triggered, f.bar, &RibbonBar::showCustomizeDialog);
    connect(&quickAction, &QAction::triggered, f.bar, &RibbonBar::showCustomizeDialog);
    QWidget *shown = nullptr;
    auto closeLater = [&] {
        // The call that opens the dialog returns only after the dialog was closed, so the closing
        // is queued beforehand and runs inside the dialog's event loop. The page is read before
        // reject().
        QTimer::singleShot(0, dialog, [&] {
            shown = dialog->currentPage();
            dialog->reject();
        });
    };
    closeLater();
    f.bar->showCustomizeDialog();
    QCOMPARE(shown, quickPage(dialog));
    closeLater();
    ribbonAction.trigger();
    QCOMPARE(shown, ribbonPage(dialog));
    closeLater();
    quickAction.trigger();
    // The ribbon page was shown last, so this proves that the page is chosen anew at each opening.
    QCOMPARE(shown, quickPage(dialog));
}

// OK and Apply are enabled only while something is pending, whether the change came through the
// manager or from a page. Cancel stays enabled.
void tst_RibbonCustomizeDialog::buttonsFollowEdits()
{
    CustomizeFixture f;
    f.manager()->addToCategory(QStringLiteral("Cmds"), f.actions.at(0));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    quickPage(dialog)->addCustomCategory(QStringLiteral("Cmds"));
    dialog->show();
    QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!button(dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(button(dialog, QDialogButtonBox::Cancel)->isEnabled());
    // The first change through the manager, as the ribbon page's check boxes make it.
    f.manager()->setPageVisible(f.bar->page(1), false);
    QVERIFY(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
    // Apply brings the hidden page to the ribbon and leaves the dialog open with nothing pending.
    button(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(!f.bar->page(1)->isVisible());
    QVERIFY(!button(dialog, QDialogButtonBox::Apply)->isEnabled());
    // A change on a page.
    auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(quickPage(dialog));
    // Row 0 of the commands is the separator. It is added behind the bar's current row, which is
    // Quick 0, and this gives the second "|" in the line checked below.
    d->m_form.commandsList->setCurrentRow(0);
    pressButton(d->m_form.addButton);
    QVERIFY(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    button(dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog->isVisible());
    // The arrangement has one line for each of the three pages, so section 3 is the line of the
    // quick access bar.
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 3), QStringLiteral("quick: Quick 0 | Quick 1 | Quick 2 Quick 3"));
}

// Each page has its own modified mark: a page without pending edits is told neither of Apply nor
// of Cancel.
void tst_RibbonCustomizeDialog::applyTellsChangedPagesOnly()
{
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *first = new ProbePage(QStringLiteral("First"));
    auto *second = new ProbePage(QStringLiteral("Second"));
    auto *plain = new QWidget;
    dialog->addPage(first);
    dialog->addPage(second);
    // A widget without the signal and the slots, and then a null page: the dialog must accept
    // both.
    dialog->addPage(plain);
    dialog->addPage(nullptr);
    dialog->show();
    QVERIFY(!button(dialog, QDialogButtonBox::Apply)->isEnabled());
    second->edit();
    QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
    button(dialog, QDialogButtonBox::Apply)->click();
    QCOMPARE(first->accepts, 0);
    QCOMPARE(second->accepts, 1);
    QVERIFY(!button(dialog, QDialogButtonBox::Apply)->isEnabled());
    // Enabled by hand to force a second Apply with nothing changed. The page's mark was cleared by
    // the first one, so its count stays at 1.
    button(dialog, QDialogButtonBox::Apply)->setEnabled(true);
    button(dialog, QDialogButtonBox::Apply)->click();
    QCOMPARE(second->accepts, 1);
    first->edit();
    button(dialog, QDialogButtonBox::Cancel)->click();
    // The first page has an edit pending and is told of the cancel; the second page's edit was
    // applied earlier, so it hears nothing.
    QCOMPARE(first->rejects, 1);
    QCOMPARE(second->rejects, 0);
    // The dialog's own two pages plus the four calls of addPage(), the null page included.
    QCOMPARE(dialog->pageCount(), 6);
}

// Cancel goes back to the last Apply, not to the state in which the dialog was opened.
void tst_RibbonCustomizeDialog::cancelAfterApply()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    dialog->setCurrentPage(ribbonPage(dialog));
    dialog->show();
    auto *d = RibbonBarCustomizePagePrivate::get(ribbonPage(dialog));
    QCOMPARE(d->m_form.treeRibbon->currentItem()->text(0), QStringLiteral("Home"));
    pressButton(d->m_form.newTabButton);
    button(dialog, QDialogButtonBox::Apply)->click();
    const QString applied = f.arrangement();
    // The new page stands behind Home, which was current, and has one empty group.
    QCOMPARE(applied.section(QLatin1Char('\n'), 1, 1), QStringLiteral("New Page: New Group[]"));
    // Two more edits of different kinds, a moved page and a new group, which Cancel has to take
    // back together.
    d->m_form.treeRibbon->setCurrentItem(d->m_form.treeRibbon->topLevelItem(1));
    pressButton(d->m_form.downButton);
    d->m_form.treeRibbon->setCurrentItem(d->m_form.treeRibbon->topLevelItem(0));
    pressButton(d->m_form.newGroupButton);
    QVERIFY(manager->isModified());
    button(dialog, QDialogButtonBox::Cancel)->click();
    QCOMPARE(f.arrangement(), applied);
    QVERIFY(!manager->isModified());
}

// The order of the page list and the order of the containers in the layout are separate things.
void tst_RibbonCustomizeDialog::insertPageOrder()
{
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    // Fetched before the insertion, because the helper looks at index 0 and would find the new
    // page there afterwards.
    RibbonQuickAccessBarCustomizePage *quick = quickPage(dialog);
    auto *page = new ProbePage(QStringLiteral("Mine"));
    dialog->insertPage(0, page);
    QCOMPARE(dialog->pageByIndex(0), page);
    QCOMPARE(dialog->indexOf(quick), 1);
    auto *d = RibbonCustomizeDialogPrivate::get(dialog);
    QCOMPARE(d->m_pageList->item(0)->text(), QStringLiteral("Mine"));
    // Containers keep their order of insertion in the frame.
    QWidget *container = page->parentWidget();
    // First in the list, yet the last container in the layout, with one more layout item behind
    // it.
    QCOMPARE(d->m_frameLayout->indexOf(container), d->m_frameLayout->count() - 2);
    dialog->show();
    // No page was chosen, so showing the dialog brings up the first of the list, the inserted one.
    // The others stay hidden.
    QVERIFY(container->isVisible());
    QVERIFY(!quick->parentWidget()->isVisible());
    dialog->setCurrentPageIndex(1);
    QVERIFY(!container->isVisible());
    QVERIFY(quick->isVisible());
    dialog->reject();
}

// The container puts a header above the page: the title comes from the status tip, not from the
// window title, and the icon falls back to a built-in picture when the page has none.
void tst_RibbonCustomizeDialog::pageHeader()
{
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = new ProbePage(QStringLiteral("Mine"));
    // Set before addPage(), so that the container finds it when it builds its header.
    page->setStatusTip(QStringLiteral("Tip"));
    dialog->addPage(page);
    auto *container = static_cast<RibbonCustomizePageWidget *>(page->parentWidget());
    QCOMPARE(container->m_titleLabel.text(), QStringLiteral("Tip"));
    QCOMPARE(container->m_titleLabel.font().weight(), QFont::Bold);
    QCOMPARE(container->m_iconLabel.pixmap().toImage(), QPixmap(QStringLiteral(":/res/orvanelogo32x32.png")).toImage());
    QCOMPARE(container->windowTitle(), QStringLiteral("Mine"));
    auto *headerContainer = static_cast<RibbonCustomizePageWidget *>(quickPage(dialog)->parentWidget());
    // The dialog's own page gets its status tip from its form.
    QCOMPARE(headerContainer->m_titleLabel.text(), QStringLiteral("Customize the Quick Access Toolbar"));
}

// An empty name means that the text is the form's window title; an empty buddy means that there is
// none to compare. The ampersands are compared as they stand, since they set the keyboard
// shortcuts.
void tst_RibbonCustomizeDialog::forms_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buddy");
    QTest::newRow("ribbon title") << "ribbon" << "" << "Customize Ribbon" << "";
    QTest::newRow("ribbon from") << "ribbon" << "labelCommandsFrom" << "&Choose commands from:" << "comboBoxSourceCategory";
    QTest::newRow("ribbon add") << "ribbon" << "addButton" << "&Add" << "";
    QTest::newRow("ribbon remove") << "ribbon" << "removeButton" << "&Remove" << "";
    QTest::newRow("ribbon label") << "ribbon" << "labelCustomizeRibbon" << "Customize the Ri&bbon:" << "treeRibbon";
    QTest::newRow("ribbon new tab") << "ribbon" << "newTabButton" << "Ne&w Tab" << "";
    QTest::newRow("ribbon new group") << "ribbon" << "newGroupButton" << "&New Group" << "";
    QTest::newRow("ribbon rename") << "ribbon" << "renameButton" << "Rena&me..." << "";
    QTest::newRow("ribbon customizations") << "ribbon" << "labelCustomizations" << "Customizations:" << "";
    QTest::newRow("ribbon reset") << "ribbon" << "resetButton" << "Re&set" << "";
    QTest::newRow("quick title") << "quick" << "" << "Quick Access Toolbar" << "";
    QTest::newRow("quick from") << "quick" << "labelCommandsFrom" << "&Choose commands from:" << "comboBoxSourceCategory";
    QTest::newRow("quick commands") << "quick" << "labelCommands" << "C&ommands:" << "commandsList";
    QTest::newRow("quick below") << "quick" << "checkBoxQATOn" << "S&how Quick Access Toolbar below the Ribbon" << "";
    QTest::newRow("quick reset") << "quick" << "pushButtonReset" << "Re&set" << "";
    QTest::newRow("rename title") << "rename" << "" << "Rename" << "";
    QTest::newRow("rename label") << "rename" << "label" << "&Display Name:" << "lineEditName";
}

// Sets up each form alone, without the customize dialog, and finds its widgets by object name.
void tst_RibbonCustomizeDialog::forms()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, buddy);
    RibbonBar bar;
    // Declared after the bar, so the page is destroyed before the bar it was given.
    std::unique_ptr<QWidget> widget;
    if (form == QLatin1String("ribbon")) {
        widget.reset(new RibbonBarCustomizePage(&bar));
        QCOMPARE(widget->objectName(), QStringLiteral("RibbonBarCustomizePage"));
        QCOMPARE(widget->minimumSize(), QSize(600, 380));
        // isHidden() is true for a widget that was hidden explicitly. isVisible() would be false
        // for each child of a page that is not shown, and so would prove nothing.
        QVERIFY(widget->findChild<QComboBox *>(QStringLiteral("switchTabsBox"))->isHidden());
        // The ribbon page's arrows have no maximum.
        QCOMPARE(widget->findChild<QToolButton *>(QStringLiteral("upButton"))->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    } else if (form == QLatin1String("quick")) {
        widget.reset(new RibbonQuickAccessBarCustomizePage(&bar));
        QCOMPARE(widget->objectName(), QStringLiteral("RibbonQuickAccessBarCustomizePage"));
        // Unlike the ribbon page's arrows, those of this form are limited in size.
        QCOMPARE(widget->findChild<QToolButton *>(QStringLiteral("downButton"))->maximumSize(), QSize(30, 30));
    } else {
        auto *dialog = new QDialog;
        // The form object merely holds pointers; the widgets belong to the dialog, so it may go
        // out of scope here.
        RibbonRenameDialogForm rename;
        rename.setupUi(dialog);
        widget.reset(dialog);
        QCOMPARE(dialog->size(), QSize(278, 79));
        QCOMPARE(rename.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    }
    if (name.isEmpty()) {
        QCOMPARE(widget->windowTitle(), text);
        return;
    }
    QWidget *child = widget->findChild<QWidget *>(name);
    QVERIFY(child != nullptr);
    // Read as a property, because labels, buttons and check boxes have no common class with a
    // text() function.
    QCOMPARE(child->property("text").toString(), text);
    if (!buddy.isEmpty())
        QCOMPARE(qobject_cast<QLabel *>(child)->buddy(), widget->findChild<QWidget *>(buddy));
}

// A form names its widget only if that has no name yet. The status tip is set in either case.
void tst_RibbonCustomizeDialog::formKeepsObjectName()
{
    QWidget page;
    page.setObjectName(QStringLiteral("mine"));
    RibbonQuickAccessBarCustomizePageForm form;
    form.setupUi(&page);
    QCOMPARE(page.objectName(), QStringLiteral("mine"));
    QCOMPARE(page.statusTip(), QStringLiteral("Customize the Quick Access Toolbar"));
}

// Runs each button of the quick access page once and compares list and manager after each step,
// with an entry on the bar that has no row.
void tst_RibbonCustomizeDialog::quickPageActions()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    QToolBar *bar = f.bar->quickAccessBar();
    // A command without text sits on the bar between two that have one: it
    // has no row, and no row may stand for it.
    auto *blank = new QAction(QString(), &f.window);
    blank->setObjectName(QStringLiteral("blank"));
    // The entries are now Quick 0, Quick 1, separator, Quick 2, blank, Quick 3: row 4 stands for
    // entry 5.
    manager->insertAction(bar, blank, 4);
    // A whole group goes into the category; the page's list shows its commands.
    manager->addToCategory(QStringLiteral("Home"), f.bar->page(0)->group(0));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = quickPage(dialog);
    // Finds the category "Home" although the name given here contains an ampersand.
    page->addCustomCategory(QStringLiteral("&Home"));
    dialog->show();
    auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(page);
    QListWidget *list = d->m_form.quickAccessBarList;
    checkQuickList(page, manager, bar);
    QCOMPARE(manager->actionsToolBar(bar).indexOf(blank), 4);
    // The insertion above was preparation and shall not count as an edit of the user's.
    manager->setModified(false);

    // Quick 2 is row 3; down moves it behind Quick 3, past the blank entry.
    list->setCurrentRow(3);
    pressButton(d->m_form.downButton);
    checkQuickList(page, manager, bar);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Quick 2"));
    QCOMPARE(list->currentRow(), 4);
    // Row 4 is the last one, so there is nowhere further down to go.
    QVERIFY(!d->m_form.downButton->isEnabled());
    pressButton(d->m_form.upButton);
    checkQuickList(page, manager, bar);
    QCOMPARE(list->currentRow(), 3);
    // Remove the last row: the entry of Quick 3, not the blank one.
    list->setCurrentRow(4);
    pressButton(d->m_form.removeButton);
    checkQuickList(page, manager, bar);
    QVERIFY(manager->actionsToolBar(bar).contains(blank));
    QVERIFY(!manager->actionsToolBar(bar).contains(f.quickActions.at(3)));
    // The removed row was the last, so the row above it becomes current. This keeps Remove usable
    // for the next press.
    QCOMPARE(list->currentRow(), 3);
    // Add after the current row, then the next command is current.
    d->m_form.commandsList->setCurrentRow(1);
    const QString added = d->m_form.commandsList->currentItem()->text();
    pressButton(d->m_form.addButton);
    checkQuickList(page, manager, bar);
    QCOMPARE(list->currentItem()->text(), added);
    QCOMPARE(d->m_form.commandsList->currentRow(), 2);
    // Remove every row: the blank entry stays, no row is left.
    while (list->count() > 0) {
        list->setCurrentRow(0);
        pressButton(d->m_form.removeButton);
        checkQuickList(page, manager, bar);
    }
    QCOMPARE(manager->actionsToolBar(bar), QList<QAction *>{ blank });
    button(dialog, QDialogButtonBox::Ok)->click();
    // The blank command is still on the bar, but prints no text in the arrangement.
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 3), QStringLiteral("quick: "));
}

// Add is offered when the command is not on the bar yet and a row of the bar is current, since the
// new entry goes behind that row. Separators are exempt and may be added again and again.
void tst_RibbonCustomizeDialog::quickPageAddRules()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    manager->addToCategory(QStringLiteral("Cmds"), f.quickActions.at(0));
    manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(3));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = quickPage(dialog);
    page->addCustomCategory(QStringLiteral("Cmds"));
    dialog->show();
    auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(page);
    QListWidget *commands = d->m_form.commandsList;
    // The separator comes first; the commands follow sorted by text, not in the order in which
    // they joined the category.
    QCOMPARE(commands->item(0)->text(), QStringLiteral("<Separator>"));
    QCOMPARE(commands->currentRow(), 0);
    QCOMPARE(commands->item(1)->text(), QStringLiteral("Home 1.1"));
    QCOMPARE(commands->item(2)->text(), QStringLiteral("Quick 0"));
    commands->setCurrentRow(2);
    // Quick 0 is on the bar already.
    QVERIFY(!d->m_form.addButton->isEnabled());
    commands->setCurrentRow(1);
    QVERIFY(d->m_form.addButton->isEnabled());
    // Without a current row there is no place to insert and nothing to remove.
    d->m_form.quickAccessBarList->setCurrentItem(nullptr);
    QVERIFY(!d->m_form.addButton->isEnabled());
    QVERIFY(!d->m_form.removeButton->isEnabled());
    d->m_form.quickAccessBarList->setCurrentRow(0);
    commands->setCurrentRow(0);
    pressButton(d->m_form.addButton);
    commands->setCurrentRow(0);
    pressButton(d->m_form.addButton);
    checkQuickList(quickPage(dialog), manager, f.bar->quickAccessBar());
    // Both separators stand directly behind Quick 0, which was the current row at the first press.
    QCOMPARE(manager->actionsToolBar(f.bar->quickAccessBar()).mid(0, 3),
             QList<QAction *>({ f.quickActions.at(0), nullptr, nullptr }));
    dialog->reject();
}

// A tick set by the program is not an edit of the user's: OK stays disabled. Once another edit is
// pending, OK applies the tick as well.
void tst_RibbonCustomizeDialog::quickPagePosition()
{
    CustomizeFixture f;
    f.manager()->addToCategory(QStringLiteral("Cmds"), f.actions.at(0));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    quickPage(dialog)->addCustomCategory(QStringLiteral("Cmds"));
    dialog->show();
    auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(quickPage(dialog));
    QVERIFY(!d->m_form.checkBoxQATOn->isChecked());
    d->m_form.checkBoxQATOn->setChecked(true);
    QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    d->m_form.quickAccessBarList->setCurrentRow(0);
    // Any edit will do here; it merely gets OK enabled.
    pressButton(d->m_form.removeButton);
    button(dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(f.bar->quickAccessBarPosition(), RibbonBar::BottomPosition);
}

// The ways to set the tick are mouse and keyboard, the ways to close are OK, Apply and Cancel. The
// last column says whether the bar must have moved.
void tst_RibbonCustomizeDialog::quickPagePositionAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("applied");
    QTest::newRow("click, OK") << "click" << "OK" << true;
    QTest::newRow("Space, Apply") << "Space" << "Apply" << true;
    QTest::newRow("click, another page, OK") << "click, another page" << "OK" << true;
    QTest::newRow("click, Cancel") << "click" << "Cancel" << false;
}

void tst_RibbonCustomizeDialog::quickPagePositionAlone()
{
    // "Show Quick Access Toolbar below the Ribbon" is a change of its own:
    // ticked alone, OK and Apply apply it; a visit to another page keeps the
    // tick; Cancel drops it.
    QFETCH(QString, how);
    QFETCH(QString, button);
    QFETCH(bool, applied);
    CustomizeFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    dialog->setCurrentPage(quickPage(dialog));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // A pointer to the check box stays valid for the whole test, because the bar keeps one dialog
    // that is hidden and shown again.
    QCheckBox *below = RibbonQuickAccessBarCustomizePagePrivate::get(quickPage(dialog))->m_form.checkBoxQATOn;
    QTRY_VERIFY(below->isVisible());
    QVERIFY(!below->isChecked());
    // The local string called button hides the helper function, hence the :: here and below.
    QVERIFY(!::button(dialog, QDialogButtonBox::Ok)->isEnabled());
    if (how.startsWith(QLatin1String("click"))) {
        // Near the left edge and half way down, where the box itself is drawn; a point in the
        // middle of the widget might lie beyond the text.
        QTest::mouseClick(below, Qt::LeftButton, Qt::NoModifier, QPoint(4, below->height() / 2));
    } else {
        // A key event goes to the check box as it would from a user who has tabbed to it, so it
        // gets the focus first.
        below->setFocus();
        QTest::keyClick(below, Qt::Key_Space);
    }
    QVERIFY(below->isChecked());
    QVERIFY(::button(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(::button(dialog, QDialogButtonBox::Apply)->isEnabled());
    if (how.endsWith(QLatin1String("another page"))) {
        dialog->setCurrentPage(ribbonPage(dialog));
        // Waits until the page is really gone. Otherwise the check of the tick would not follow a
        // true change of pages.
        QTRY_VERIFY(!below->isVisible());
        dialog->setCurrentPage(quickPage(dialog));
        QTRY_VERIFY(below->isVisible());
        QVERIFY(below->isChecked());
    }
    const QDialogButtonBox::StandardButton which = button == QLatin1String("OK") ? QDialogButtonBox::Ok
        : button == QLatin1String("Apply")                                      ? QDialogButtonBox::Apply
                                                                                 : QDialogButtonBox::Cancel;
    ::button(dialog, which)->click();
    // Anything but Cancel must have moved the bar; after Cancel it is still at the top.
    QCOMPARE(f.bar->quickAccessBarPosition(), applied ? RibbonBar::BottomPosition : RibbonBar::TopPosition);
    if (which == QDialogButtonBox::Apply) {
        QVERIFY(!::button(dialog, QDialogButtonBox::Apply)->isEnabled());
        // Closing after Apply must not move the bar back, which the second opening below confirms.
        dialog->reject();
    }
    // Opened again, the tick shows where the bar is.
    dialog->show();
    QTRY_VERIFY(below->isVisible());
    QCOMPARE(below->isChecked(), applied);
    dialog->reject();
}

// Two things decide whether a contextual page shows: its context, through setVisible(), and the
// user's tick, through the manager. The page is visible only when both say yes.
void tst_RibbonCustomizeDialog::contextualPageTickKept()
{
    // The user clears the tick of a contextual page: it stays off the ribbon
    // when its context comes, in a saved customization and after a load; the
    // tick put back, the page follows its context again.
    CustomizeFixture f;
    RibbonPage *design = f.bar->addPage(QStringLiteral("Design"));
    design->setObjectName(QStringLiteral("pageDesign"));
    // The context title is what makes the page a contextual one.
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->addGroup(QStringLiteral("Borders"))->setObjectName(QStringLiteral("groupBorders"));
    f.bar->setContextualTabsVisible(true);
    // The context is absent at the start, which is not the same as hidden by the user.
    design->setVisible(false);
    // Named after the page was added, so that the page is part of the default.
    f.manager()->setDefaultState();
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    dialog->setCurrentPage(ribbonPage(dialog));
    dialog->show();
    QTreeWidget *tree = RibbonBarCustomizePagePrivate::get(ribbonPage(dialog))->m_form.treeRibbon;
    QTreeWidgetItem *row = findRow(tree, QStringLiteral("Design"));
    QVERIFY(row != nullptr);
    // Out of its context the page is hidden, yet it is on the user's ribbon.
    QCOMPARE(row->checkState(0), Qt::Checked);
    const QRect rect = tree->visualItemRect(row);
    // The position of the tick box comes from the style. With an indicator 13 wide the click lands
    // 13 / 2 + 2 = 8 pixels from the row's left edge.
    QStyleOptionButton option;
    option.initFrom(tree);
    const int box = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + box / 2 + 2, rect.center().y()));
    QCOMPARE(row->checkState(0), Qt::Unchecked);
    // Waited for, as the edit reaches the manager through the event loop after the tree has
    // handled the click.
    QTRY_VERIFY(::button(dialog, QDialogButtonBox::Ok)->isEnabled());
    ::button(dialog, QDialogButtonBox::Ok)->click();
    QTRY_VERIFY(!dialog->isVisible());
    // The context comes: the page stays off.
    design->setVisible(true);
    // The application's wish to show the page is noted but loses against the user's tick.
    QVERIFY(!design->isVisible());
    const QByteArray saved = f.save();
    // The user's choice is stored under its own attribute, so a page that is merely out of its
    // context is not mistaken for one the user switched off.
    QVERIFY(saved.contains("userHidden=\"true\""));
    // The next run.
    CustomizeFixture next;
    RibbonPage *nextDesign = next.bar->addPage(QStringLiteral("Design"));
    // The saved document refers to pages by object name; without the same name here, the mark
    // would not find its page.
    nextDesign->setObjectName(QStringLiteral("pageDesign"));
    nextDesign->setContextTitle(QStringLiteral("Table Tools"));
    next.bar->setContextualTabsVisible(true);
    next.manager()->setDefaultState();
    QVERIFY(next.load(saved));
    // The loaded mark has to work in a ribbon whose dialog was never opened.
    nextDesign->setVisible(true);
    QVERIFY(!nextDesign->isVisible());
    // Put back by the user: the page shows as its context asks.
    next.manager()->setPageVisible(nextDesign, true);
    next.manager()->apply();
    QVERIFY(nextDesign->isVisible());
    // Shows that the page follows the application in both directions again, not just that it
    // appeared once.
    nextDesign->setVisible(false);
    QVERIFY(!nextDesign->isVisible());
    // The mark goes when the tick is back: a hidden context alone leaves no trace in the document.
    QVERIFY(!next.save().contains("userHidden"));
}

// Three earlier changes times three ways to close make nine rows.
void tst_RibbonCustomizeDialog::quickPageResetOnly_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("close");
    for (const char *earlier : { "removed in the dialog and applied", "inserted by the application", "hidden through the bar's menu" }) {
        for (const char *close : { "OK", "Apply", "Cancel" })
            QTest::addRow("%s, Reset alone then %s", earlier, close) << QString::fromLatin1(earlier) << QString::fromLatin1(close);
    }
}

void tst_RibbonCustomizeDialog::quickPageResetOnly()
{
    // Reset is the only edit the user makes on the page: OK and Apply keep
    // it, Cancel keeps what was applied before.
    QFETCH(QString, earlier);
    QFETCH(QString, close);
    CustomizeFixture f;
    f.manager()->addToCategory(QStringLiteral("Cmds"), f.actions.at(0));
    RibbonQuickAccessBar *quickBar = f.bar->quickAccessBar();
    // The arrangement with what the bar shows of each entry.
    const auto arrangement = [&] {
        QString result = f.arrangement();
        for (QAction *action : std::as_const(f.quickActions)) {
            if (!quickBar->isActionVisible(action))
                result += QStringLiteral(" -") + action->text();
        }
        return result;
    };
    // Taken before any change: this is what Reset must bring back.
    const QString built = arrangement();
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    quickPage(dialog)->addCustomCategory(QStringLiteral("Cmds"));
    auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(quickPage(dialog));
    // Brings the bar away from its built state in one of three ways: through the dialog itself,
    // through the manager, or directly on the bar.
    if (earlier == QLatin1String("removed in the dialog and applied")) {
        dialog->show();
        d->m_form.quickAccessBarList->setCurrentRow(0);
        pressButton(d->m_form.removeButton);
        button(dialog, QDialogButtonBox::Apply)->click();
    } else if (earlier == QLatin1String("inserted by the application")) {
        f.manager()->insertAction(quickBar, f.actions.at(0), 0);
        f.manager()->apply();
        dialog->show();
    } else {
        quickBar->setActionVisible(f.quickActions.at(1), false);
        dialog->show();
    }
    const QString applied = arrangement();
    // Without a difference at this point, Reset would have nothing to do and the rows would pass
    // for no reason.
    QVERIFY(applied != built);
    // The earlier change is already applied, so it is not pending. Reset alone must enable the
    // buttons.
    QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    clickButton(d->m_form.pushButtonReset);
    // Four commands and a separator, as the bar was built.
    QCOMPARE(d->m_form.quickAccessBarList->count(), 5);
    checkQuickList(quickPage(dialog), f.manager(), f.bar->quickAccessBar());
    QVERIFY(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
    if (close == QLatin1String("Apply")) {
        button(dialog, QDialogButtonBox::Apply)->click();
        QCOMPARE(arrangement(), built);
        // Cancel after Apply finds nothing pending and leaves the built arrangement in place.
        button(dialog, QDialogButtonBox::Cancel)->click();
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(arrangement(), built);
    } else if (close == QLatin1String("OK")) {
        button(dialog, QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(arrangement(), built);
    } else {
        button(dialog, QDialogButtonBox::Cancel)->click();
        QTRY_VERIFY(!dialog->isVisible());
        // Reset was not applied, so Cancel returns to the changed state, not to the built one.
        QCOMPARE(arrangement(), applied);
    }
}

// Five starting points for each of the two Reset buttons, and one more row for the ribbon page
// alone. The first column says whether the application names a default state.
void tst_RibbonCustomizeDialog::resetGivesBackTheBuiltRibbon_data()
{
    QTest::addColumn<bool>("defaultState");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("reset");
    for (const char *reset : { "ribbon", "quick access" }) {
        const QString which = QString::fromLatin1(reset);
        QTest::addRow("no default state, %s Reset then OK", reset) << false << QString() << which;
        QTest::addRow("no default state, a document loaded, %s Reset then OK", reset) << false << "load" << which;
        QTest::addRow("no default state, applied, %s Reset then OK", reset) << false << "apply" << which;
        QTest::addRow("default state, a plug-in page added, %s Reset then OK", reset) << true << "plug-in" << which;
        QTest::addRow("no default state, a plug-in page added after a load, %s Reset then OK", reset)
            << false << "load plug-in" << which;
    }
    QTest::newRow("a default state set after the dialog opened wins") << false << "later default" << "ribbon";
}

// Goes in four stages: bring the ribbon into the row's starting state, work out the arrangement
// Reset must give, press Reset and OK in the dialog, and then check that the result can be saved
// and loaded.
void tst_RibbonCustomizeDialog::resetGivesBackTheBuiltRibbon()
{
    // Reset gives back the ribbon and the quick access bar as the application
    // built them, also where the application named no default state, and
    // the application's contextual page keeps its place.
    QFETCH(bool, defaultState);
    QFETCH(QString, before);
    QFETCH(QString, reset);
    CustomizeFixture f(defaultState);
    RibbonPage *design = f.bar->addPage(QStringLiteral("Design"));
    design->setObjectName(QStringLiteral("pageDesign"));
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->addGroup(QStringLiteral("Borders"))->setObjectName(QStringLiteral("groupBorders"));
    f.bar->setContextualTabsVisible(true);
    design->setVisible(false);
    // Named again because the Design page came after the fixture was built; the default has to
    // include it.
    if (defaultState)
        f.manager()->setDefaultState();
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));

    // A customization of the user's that leaves out Insert and a quick
    // access command.
    const auto customized = [] {
        CustomizeFixture other(false);
        // Taken off the bar, the page is the application's to delete.
        const std::unique_ptr<RibbonPage> insert(other.page(QStringLiteral("Insert")));
        other.manager()->deletePage(insert.get());
        other.manager()->removeActionAt(other.bar->quickAccessBar(), 0);
        other.manager()->apply();
        return other.save();
    };
    RibbonPage *plugin = nullptr;
    // Adds a page after the ribbon was built, as a late plug-in would. The pointer is kept outside
    // the lambda, and a null value later tells that no such page exists in this row.
    const auto addPlugin = [&] {
        plugin = new RibbonPage(nullptr);
        plugin->setTitle(QStringLiteral("Plug-in"));
        plugin->setObjectName(QStringLiteral("pagePlugin"));
        f.bar->insertPage(1, plugin);
        plugin->addGroup(QStringLiteral("Tracker"))->setObjectName(QStringLiteral("groupTracker"));
    };
    if (before == QLatin1String("load")) {
        QVERIFY(f.load(customized()));
    } else if (before == QLatin1String("apply")) {
        f.manager()->setPageVisible(f.page(QStringLiteral("View")), false);
        f.manager()->apply();
    } else if (before == QLatin1String("plug-in")) {
        addPlugin();
    } else if (before == QLatin1String("load plug-in")) {
        QVERIFY(f.load(customized()));
        addPlugin();
        // The document does not know the new page, so the second load takes it off the bar. Reset
        // must bring it back all the same.
        QVERIFY(f.load(customized()));
        QCOMPARE(f.page(QStringLiteral("Plug-in")), nullptr);
    }
    // For the rows without a load or an apply, the present arrangement is already the wanted one.
    // The branches below correct it for the others.
    QString expected = f.arrangement();
    // The loaded document brought the user's quick access bar too.
    const QString loadedQuick = expected.section(QLatin1Char('\n'), -1);
    if (before.startsWith(QLatin1String("load")))
        QCOMPARE(loadedQuick, QStringLiteral("quick: Quick 1 | Quick 2 Quick 3"));
    if (before.startsWith(QLatin1String("load"))) {
        // After a load the present ribbon is not the built one any more, so the expected text is
        // taken from a second fixture built in the same way. Object names are not needed there, as
        // titles alone are compared.
        CustomizeFixture built(false);
        RibbonPage *builtDesign = built.bar->addPage(QStringLiteral("Design"));
        builtDesign->setContextTitle(QStringLiteral("Table Tools"));
        builtDesign->addGroup(QStringLiteral("Borders"));
        built.bar->setContextualTabsVisible(true);
        builtDesign->setVisible(false);
        if (before == QLatin1String("load plug-in")) {
            auto *builtPlugin = new RibbonPage(nullptr);
            builtPlugin->setTitle(QStringLiteral("Plug-in"));
            built.bar->insertPage(1, builtPlugin);
            builtPlugin->addGroup(QStringLiteral("Tracker"));
        }
        expected = built.arrangement();
        // The ribbon's Reset leaves the quick access bar as the user has it.
        if (reset == QLatin1String("ribbon"))
            expected = expected.section(QLatin1Char('\n'), 0, -2) + QLatin1Char('\n') + loadedQuick;
    } else if (before == QLatin1String("apply")) {
        expected.replace(QStringLiteral("View (hidden)"), QStringLiteral("View"));
    }

    f.manager()->addToCategory(QStringLiteral("Cmds"), f.actions.at(0));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    // Shows that Reset does not hold on to a state noted when the dialog was first opened, once
    // the application has named a default.
    if (before == QLatin1String("later default")) {
        // Opened and closed first; then the application names its default.
        dialog->setCurrentPage(ribbonPage(dialog));
        dialog->show();
        button(dialog, QDialogButtonBox::Cancel)->click();
        QTRY_VERIFY(!dialog->isVisible());
        // The default named next lacks the View page. If Reset went by the ribbon as it was at the
        // first opening, the page would come back and the comparison would fail.
        f.bar->removePage(f.page(QStringLiteral("View")));
        f.manager()->setDefaultState();
        expected = f.arrangement();
        // Moves the ribbon away from the new default, so that Reset has something to undo.
        f.manager()->setPageVisible(f.page(QStringLiteral("Insert")), false);
        f.manager()->apply();
        QVERIFY(f.arrangement() != expected);
    }
    if (reset == QLatin1String("ribbon")) {
        dialog->setCurrentPage(ribbonPage(dialog));
        dialog->show();
        auto *d = RibbonBarCustomizePagePrivate::get(ribbonPage(dialog));
        pressButton(d->m_form.resetButton);
        checkRibbonTree(ribbonPage(dialog), f.manager());
    } else {
        dialog->setCurrentPage(quickPage(dialog));
        dialog->show();
        auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(quickPage(dialog));
        // An edit first, so that OK is offered; Reset takes it back.
        d->m_form.commandsList->setCurrentRow(0);
        d->m_form.quickAccessBarList->setCurrentRow(0);
        pressButton(d->m_form.removeButton);
        pressButton(d->m_form.pushButtonReset);
        checkQuickList(quickPage(dialog), f.manager(), f.bar->quickAccessBar());
        // Reset on this page concerns the quick access bar. If the page lines still differ, the
        // other page's Reset is pressed too, so that the whole arrangement can be compared.
        if (f.arrangement().section(QLatin1Char('\n'), 0, -2) != expected.section(QLatin1Char('\n'), 0, -2)) {
            // The ribbon's own pages come back by the ribbon page's Reset.
            dialog->setCurrentPage(ribbonPage(dialog));
            pressButton(RibbonBarCustomizePagePrivate::get(ribbonPage(dialog))->m_form.resetButton);
        }
    }
    QTRY_VERIFY(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    button(dialog, QDialogButtonBox::Ok)->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(f.arrangement(), expected);
    // The contextual page is the application's again: its context shows it.
    QVERIFY(f.manager()->pageIndex(design) != -1);
    QCOMPARE(design->ribbonBar(), f.bar);
    design->setVisible(true);
    QVERIFY(design->isVisible());
    if (plugin != nullptr)
        QCOMPARE(f.bar->pageIndex(plugin), 1);
    // Reset works without a named default, yet must not create one as a side effect. The true in
    // the calls below asks for the default state, which has to stay empty.
    if (!defaultState && before != QLatin1String("later default")) {
        // Nothing named a default: none is reported, and a document saved
        // keeps its form, with the quick access bar as the user has it.
        QVERIFY(f.manager()->pages(true).isEmpty());
        QVERIFY(f.manager()->actionsToolBar(f.bar->quickAccessBar(), true).isEmpty());
        // Put back out of its context, the state in which the second ribbon has it.
        design->setVisible(false);
        const QByteArray saved = f.save();
        QVERIFY(saved.contains("<QuickAccessBarItem title=\"orv_Ribbon_Quick_Access_Bar\">"));
        // A new ribbon with the same object names, into which the document is loaded.
        CustomizeFixture next(false);
        RibbonPage *nextDesign = next.bar->addPage(QStringLiteral("Design"));
        nextDesign->setObjectName(QStringLiteral("pageDesign"));
        nextDesign->setContextTitle(QStringLiteral("Table Tools"));
        nextDesign->addGroup(QStringLiteral("Borders"))->setObjectName(QStringLiteral("groupBorders"));
        next.bar->setContextualTabsVisible(true);
        nextDesign->setVisible(false);
        if (plugin != nullptr) {
            auto *nextPlugin = new RibbonPage(nullptr);
            nextPlugin->setTitle(QStringLiteral("Plug-in"));
            nextPlugin->setObjectName(QStringLiteral("pagePlugin"));
            // Added at the end on purpose, while the first ribbon has it at index 1: the order has
            // to come from the document.
            next.bar->addPage(nextPlugin);
            nextPlugin->addGroup(QStringLiteral("Tracker"))->setObjectName(QStringLiteral("groupTracker"));
        }
        QVERIFY(next.load(saved));
        QCOMPARE(next.arrangement(), f.arrangement());
    }
}

// Covers what the page shows: the list of categories, the commands of the chosen one, and the
// ribbon tree with its ticks.
void tst_RibbonCustomizeDialog::ribbonPageCategories()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    manager->addToCategory(QStringLiteral("Main"), f.bar->page(0));
    manager->addToCategory(QStringLiteral("Main"), f.bar->page(2));
    // Has the same text as a command of the ribbon but is a different object. It shows that rows
    // are tied to actions and not to texts.
    auto *twin = new QAction(QStringLiteral("View 1.1"), &f.window);
    manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(11));
    manager->addToCategory(QStringLiteral("Cmds"), twin);
    manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(0));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = ribbonPage(dialog);
    page->addCustomCategory(QStringLiteral("Cmds"));
    // Becomes an entry of the combo box as well, which is why three entries are counted.
    page->addSeparatorCategory();
    page->addCustomCategory(QStringLiteral("Main"));
    dialog->setCurrentPage(page);
    dialog->show();
    auto *d = RibbonBarCustomizePagePrivate::get(page);
    QComboBox *combo = d->m_form.comboBoxSourceCategory;
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(1), QStringLiteral("----------"));
    QTreeWidget *commands = d->m_form.treeCommands;
    // The first category is chosen from the start; its three commands are sorted by text.
    QCOMPARE(commands->topLevelItemCount(), 3);
    QCOMPARE(commands->topLevelItem(0)->text(0), QStringLiteral("Home 0.0"));
    // Equal texts: the later one first.
    QCOMPARE(d->m_sourceCommands.value(commands->topLevelItem(1)), twin);
    QCOMPARE(commands->currentItem(), commands->topLevelItem(0));
    combo->setCurrentIndex(2);
    // A category may hold whole pages. They appear as trees of page, group and command, and none
    // is current at first.
    QCOMPARE(commands->topLevelItemCount(), 2);
    QCOMPARE(commands->topLevelItem(1)->text(0), QStringLiteral("View"));
    QCOMPARE(commands->topLevelItem(1)->child(1)->child(0)->text(0), QStringLiteral("View 1.0"));
    QVERIFY(commands->currentItem() == nullptr);
    // The dividing line cannot be chosen: the combo box goes back to the entry it had.
    combo->setCurrentIndex(1);
    QCOMPARE(combo->currentIndex(), 2);
    // The ribbon tree: first page current and expanded; a page hidden in the
    // manager is unchecked.
    manager->setPageVisible(f.bar->page(1), false);
    // The tree is filled when the page is shown, so hiding and showing brings in the change made
    // through the manager.
    page->hide();
    page->show();
    QTreeWidget *tree = d->m_form.treeRibbon;
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QCOMPARE(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // Ticks are changed here through the item; the tree reports it in the same way as a click.
    tree->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    // The edit reaches the manager once the tree is done with the change.
    QTRY_VERIFY(!manager->isPageVisible(f.bar->page(2), false));
    checkRibbonTree(page, manager);
    button(dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(!f.bar->page(2)->isVisible());
}

// Runs a long chain of edits on the ribbon page, with tree and manager compared after the steps.
// Row and page numbers later on depend on the edits before them.
void tst_RibbonCustomizeDialog::ribbonPageActions()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(2));
    manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(4));
    manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(7));
    auto *blank = new QAction(QString(), &f.window);
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = ribbonPage(dialog);
    page->addCustomCategory(QStringLiteral("Cmds"));
    dialog->setCurrentPage(page);
    dialog->show();
    auto *d = RibbonBarCustomizePagePrivate::get(page);
    QTreeWidget *tree = d->m_form.treeRibbon;
    QTreeWidget *commands = d->m_form.treeCommands;

    // New Tab after Home: a custom page with one selected custom group.
    pressButton(d->m_form.newTabButton);
    checkRibbonTree(page, manager);
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("New Page (Custom)"));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("New Group (Custom)"));
    // The group is new, so its pointer is available only through the map from rows to groups.
    RibbonGroup *group = d->m_ribbonGroups.value(tree->currentItem());
    // A command without text sits in the group between the ones added.
    manager->insertAction(group, blank, 0);
    page->hide();
    page->show();
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    // Each added command goes behind the one before and ahead of the blank entry: the list grows
    // from the blank alone to 2, 4, 7, blank, in the numbers of the fixture's actions.
    for (int i = 0; i < 3; ++i) {
        commands->setCurrentItem(commands->topLevelItem(i));
        pressButton(d->m_form.addButton);
        checkRibbonTree(page, manager);
    }
    QCOMPARE(manager->actionsGroup(group), QList<QAction *>({ f.actions.at(2), f.actions.at(4), f.actions.at(7), blank }));
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    // The first command of its group cannot go further up; moving does not lead into another
    // group.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0)->child(0));
    QVERIFY(!d->m_form.upButton->isEnabled());
    pressButton(d->m_form.downButton);
    checkRibbonTree(page, manager);
    QCOMPARE(manager->actionsGroup(group).mid(0, 2), QList<QAction *>({ f.actions.at(4), f.actions.at(2) }));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Home 1.0"));
    // Remove the last command row: the command, never the blank entry behind it.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0)->child(2));
    pressButton(d->m_form.removeButton);
    checkRibbonTree(page, manager);
    QCOMPARE(manager->actionsGroup(group), QList<QAction *>({ f.actions.at(4), f.actions.at(2), blank }));
    // Commands of the application's groups can be neither removed nor moved.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(1));
    QVERIFY(!d->m_form.removeButton->isEnabled());
    QVERIFY(!d->m_form.upButton->isEnabled());
    // Gray text tells the user that these commands are fixed.
    QCOMPARE(tree->currentItem()->foreground(0).color(), QColor(Qt::gray));
    // New Group after a group; only a page current: as its first group.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    pressButton(d->m_form.newGroupButton);
    // The current group has index 0, so the new one gets index 1. With a page row current, as
    // below, it becomes index 0.
    QCOMPARE(manager->pageGroups(f.bar->page(0)).at(1)->title(), QStringLiteral("New Group"));
    tree->setCurrentItem(tree->topLevelItem(2));
    pressButton(d->m_form.newGroupButton);
    checkRibbonTree(page, manager);
    QCOMPARE(manager->pageGroups(f.bar->page(1)).at(0)->title(), QStringLiteral("New Group"));
    // Pages: application pages cannot be removed, custom ones can; groups always.
    QVERIFY(d->m_form.removeButton->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(2));
    QVERIFY(!d->m_form.removeButton->isEnabled());
    // Insert moves up past the custom page, so the order is now Home, Insert, New Page, View.
    pressButton(d->m_form.upButton);
    checkRibbonTree(page, manager);
    QCOMPARE(manager->pages().at(1)->title(), QStringLiteral("Insert"));
    tree->setCurrentItem(tree->topLevelItem(3));
    // View is the last page.
    QVERIFY(!d->m_form.downButton->isEnabled());
    QVERIFY(d->m_form.upButton->isEnabled());
    pressButton(d->m_form.newTabButton);
    QCOMPARE(tree->topLevelItemCount(), 5);
    tree->setCurrentItem(tree->topLevelItem(4));
    pressButton(d->m_form.removeButton);
    // After the last row was removed, the one before it is current.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(3));
    checkRibbonTree(page, manager);
    button(dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(f.bar->pageCount(), 4);
    // Insert was moved ahead of the custom page, which is therefore at index 2. The blank command
    // arrives on the ribbon too, although the tree never had a row for it.
    QCOMPARE(f.bar->page(2)->groups().at(0)->actions(), QList<QAction *>({ f.actions.at(4), f.actions.at(2), blank }));
}

// Add is enabled for a group of the application, but the press brings a message and leaves the
// manager unchanged.
void tst_RibbonCustomizeDialog::ribbonPageWarning()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(2));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = ribbonPage(dialog);
    page->addCustomCategory(QStringLiteral("Cmds"));
    dialog->setCurrentPage(page);
    dialog->show();
    auto *d = RibbonBarCustomizePagePrivate::get(page);
    d->m_form.treeRibbon->setCurrentItem(d->m_form.treeRibbon->topLevelItem(0)->child(0));
    QString warned;
    // Queued before the press, because the message box blocks until it is closed. The text is
    // copied before accept(), while the box still exists.
    QTimer::singleShot(0, page, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        warned = box->text();
        box->accept();
    });
    QSignalSpy modified(page, &RibbonBarCustomizePage::modified);
    pressButton(d->m_form.addButton);
    QVERIFY(warned.startsWith(QStringLiteral("One should add commands to custom groups.")));
    // The page reports a modification once, even though the manager has nothing to apply.
    QCOMPARE(modified.size(), 1);
    QVERIFY(!manager->isModified());
    dialog->reject();
}

void tst_RibbonCustomizeDialog::ribbonPageRename()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = ribbonPage(dialog);
    dialog->setCurrentPage(page);
    dialog->show();
    auto *d = RibbonBarCustomizePagePrivate::get(page);
    QTreeWidget *tree = d->m_form.treeRibbon;
    pressButton(d->m_form.newGroupButton);
    // Taken from the current row: a new group is selected as soon as it is made.
    RibbonGroup *group = d->m_ribbonGroups.value(tree->currentItem());
    QString shownName;
    // Acts as the user inside the modal form. The old name is read before the new one is typed.
    QTimer::singleShot(0, page, [&] {
        auto *rename = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(rename != nullptr);
        auto *edit = rename->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
        shownName = edit->text();
        edit->setText(QStringLiteral("&Tools"));
        rename->accept();
    });
    pressButton(d->m_form.renameButton);
    QCOMPARE(shownName, QStringLiteral("New Group"));
    // The manager keeps the ampersand as typed; the row shows the title without it and with the
    // suffix for custom groups.
    QCOMPARE(manager->groupTitle(group), QStringLiteral("&Tools"));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Tools (Custom)"));
    checkRibbonTree(page, manager);
    // Cancelled: nothing changes.
    tree->setCurrentItem(tree->topLevelItem(1));
    // Runs while the form is open and rejects it, so the title of Insert must stay.
    QTimer::singleShot(0, page, [] { qobject_cast<QDialog *>(QApplication::activeModalWidget())->reject(); });
    pressButton(d->m_form.renameButton);
    QCOMPARE(manager->pageTitle(f.bar->page(1)), QStringLiteral("Insert"));
    dialog->reject();
}

// Source pages and groups can be copied to the ribbon. What arrives is a custom copy with the same
// commands, while the application's own page stays where it is.
void tst_RibbonCustomizeDialog::ribbonPageSourcePage()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    manager->addToCategory(QStringLiteral("Main"), f.bar->page(2));
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = ribbonPage(dialog);
    page->addCustomCategory(QStringLiteral("Main"));
    dialog->setCurrentPage(page);
    dialog->show();
    auto *d = RibbonBarCustomizePagePrivate::get(page);
    QTreeWidget *commands = d->m_form.treeCommands;
    QTreeWidget *tree = d->m_form.treeRibbon;
    // A source group onto its own page: not allowed.
    tree->setCurrentItem(tree->topLevelItem(2));
    // View Group 0 is the source, and View is the current page of the ribbon: it has that group
    // already.
    commands->setCurrentItem(commands->topLevelItem(0)->child(0));
    QVERIFY(!d->m_form.addButton->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(d->m_form.addButton->isEnabled());
    pressButton(d->m_form.addButton);
    checkRibbonTree(page, manager);
    // The same commands are there now.
    commands->setCurrentItem(commands->topLevelItem(0)->child(0));
    // The current row is set again so that Add is judged anew. Home now has a group with exactly
    // these commands, so a second copy is refused.
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(!d->m_form.addButton->isEnabled());
    // A source page: a custom copy after the current page.
    commands->setCurrentItem(commands->topLevelItem(0));
    pressButton(d->m_form.addButton);
    checkRibbonTree(page, manager);
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("View (Custom)"));
    // Both groups of the source page are copied and marked as custom.
    QCOMPARE(tree->topLevelItem(1)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(1)->child(1)->text(0), QStringLiteral("View Group 1 (Custom)"));
    button(dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 0, 1),
             QStringLiteral("Home: Home Group 0[Home 0.0,Home 0.1] Home Group 1[Home 1.0,Home 1.1] View Group 0[View 0.0,View 0.1]\n"
                            "View: View Group 0[View 0.0,View 0.1] View Group 1[View 1.0,View 1.1]"));
    // Two pages are called View now. The lookup by title finds the copy, while the application's
    // page has moved to index 3.
    QVERIFY(f.page(QStringLiteral("View")) != f.bar->page(3));
}

// Each row pairs something the application does behind the dialog's back with what the user does
// next. The change leaves rows whose page, group or command is gone or replaced.
void tst_RibbonCustomizeDialog::ribbonPageAfterApplicationChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("action");
    QTest::newRow("page removed, its row clicked") << "remove page" << "click";
    QTest::newRow("page removed, Rename") << "remove page" << "rename";
    QTest::newRow("group removed, Rename") << "remove group" << "rename";
    QTest::newRow("custom group removed, Remove") << "remove custom group" << "remove";
    QTest::newRow("command deleted, Add") << "delete command" << "add";
    QTest::newRow("document loaded, custom page row clicked") << "load" << "click";
    QTest::newRow("document loaded, custom page removed") << "load" << "remove";
    QTest::newRow("document loaded, command added to custom group") << "load" << "add";
}

// The user's action comes right after the change, before the event loop has let the tree follow.
// Rows still show what is gone then, and an edit must not reach through a dead pointer.
void tst_RibbonCustomizeDialog::ribbonPageAfterApplicationChange()
{
    QFETCH(QString, change);
    QFETCH(QString, action);
    OpenRibbonPage o;
    RibbonCustomizeManager *manager = o.f.manager();
    // Saved before the change, so loading it later brings back the arrangement the dialog shows.
    const QByteArray document = o.f.save();
    QTreeWidget *tree = o.tree;
    checkRibbonTree(o.page, manager);
    // The row the user works on next; what the application changes.
    QTreeWidgetItem *row = nullptr;
    if (change == QLatin1String("remove page")) {
        row = findRow(tree, QStringLiteral("View"));
        // Another page is made current, so that the row of the removed page can still be clicked
        // afterwards.
        clickRow(tree, findRow(tree, QStringLiteral("Insert")));
        o.f.bar->removePage(o.f.page(QStringLiteral("View")));
    } else if (change == QLatin1String("remove group")) {
        row = findRow(tree, QStringLiteral("Insert Group 1"));
        clickRow(tree, row);
        RibbonPage *insert = o.f.page(QStringLiteral("Insert"));
        // The removed group is the current row here, and remains so until the tree is filled
        // again.
        insert->removeGroup(insert->group(1));
    } else if (change == QLatin1String("remove custom group")) {
        row = findRow(tree, QStringLiteral("Tools (Custom)"));
        clickRow(tree, row);
        RibbonPage *custom = o.f.page(QStringLiteral("Custom"));
        custom->removeGroup(custom->group(0));
    } else if (change == QLatin1String("delete command")) {
        row = findRow(tree, QStringLiteral("Tools (Custom)"));
        clickRow(tree, row);
        clickRow(o.commands, o.commands->topLevelItem(0));
        QCOMPARE(o.d->m_sourceCommands.value(o.commands->currentItem()), o.f.actions.at(2));
        // Deletes the action while its row is the current one in the command tree.
        delete o.f.actions.at(2);
    } else {
        row = findRow(tree, QStringLiteral("Custom (Custom)"));
        clickRow(tree, findRow(tree, action == QLatin1String("add") ? QStringLiteral("Tools (Custom)") : QStringLiteral("Insert")));
        QVERIFY(o.f.load(document));
    }

    // Queued for the case that the action still opens a form, which would otherwise wait for input
    // for ever.
    closeModalLater(o.page);
    if (action == QLatin1String("click")) {
        clickRow(tree, row);
    } else if (action == QLatin1String("rename")) {
        tree->setCurrentItem(row);
        clickButton(o.d->m_form.renameButton);
    } else if (action == QLatin1String("remove")) {
        tree->setCurrentItem(row);
        // Either answer is accepted: the button may be disabled already, or the press must do no
        // harm. The checks below judge the result, not the way.
        if (o.d->m_form.removeButton->isEnabled())
            clickButton(o.d->m_form.removeButton);
    } else {
        clickRow(o.commands, o.commands->topLevelItem(0));
        if (o.d->m_form.addButton->isEnabled())
            clickButton(o.d->m_form.addButton);
    }
    // The tree follows the ribbon as soon as the event loop runs.
    QCoreApplication::processEvents();
    checkRibbonTree(o.page, manager);
    if (change == QLatin1String("remove page"))
        QCOMPARE(findRow(tree, QStringLiteral("View")), nullptr);
    if (change == QLatin1String("remove group"))
        QCOMPARE(findRow(tree, QStringLiteral("Insert Group 1")), nullptr);
    // No command of a deleted group or a deleted command came back.
    if (change == QLatin1String("delete command"))
        QCOMPARE(manager->actionsGroup(o.f.page(QStringLiteral("Custom"))->group(0)),
                 QList<QAction *>({ o.f.actions.at(0), o.f.actions.at(1), o.f.actions.at(4) }));
    o.dialog->reject();
}

// A page can leave the working state without being destroyed. Its pointer is then still valid, so
// a check for a dead object is not enough to stop an edit.
void tst_RibbonCustomizeDialog::ribbonPageGroupOnDroppedPage()
{
    // A document leaves out a page of the application: the ribbon detaches
    // it, and the working state no longer holds it while its row is current.
    OpenRibbonPage o(QStringLiteral("Main"));
    RibbonCustomizeManager *manager = o.f.manager();
    QByteArray document = o.f.save();
    // Cuts the whole element of the Insert page. The match is non-greedy and so ends at the first
    // closing tag; the option lets the dot cross line breaks.
    const QRegularExpression insertPage(QStringLiteral("<RibbonPage nameId=\"pageInsert\".*?</RibbonPage>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    document = QString::fromUtf8(document).remove(insertPage).toUtf8();
    QVERIFY(!document.contains("pageInsert"));
    // Watches whether the page lives on after the load, which the test needs to know before it
    // uses the pointer again.
    QPointer<RibbonPage> insert = o.f.page(QStringLiteral("Insert"));
    clickRow(o.tree, findRow(o.tree, QStringLiteral("Insert")));
    // The source group View Group 0 of the category's page.
    o.commands->expandAll();
    clickRow(o.commands, o.commands->topLevelItem(0)->child(0));
    QVERIFY(o.d->m_form.addButton->isEnabled());
    QVERIFY(o.f.load(document));
    QVERIFY(!insert.isNull());
    // Alive, but on no ribbon any more.
    QCOMPARE(insert->ribbonBar(), nullptr);
    // The current row may still be Insert at this moment. A press must not add the group to the
    // detached page.
    if (o.d->m_form.addButton->isEnabled())
        clickButton(o.d->m_form.addButton);
    QCoreApplication::processEvents();
    checkRibbonTree(o.page, manager);
    QCOMPARE(findRow(o.tree, QStringLiteral("Insert")), nullptr);
    QVERIFY(!manager->pages().contains(insert.data()));
    o.dialog->reject();
    // The load took the page off the bar, so the test deletes it.
    delete insert;
}

// Rows remember entry numbers, which go stale when the application deletes a command ahead of
// them.
void tst_RibbonCustomizeDialog::ribbonPageRowsByIdentity()
{
    OpenRibbonPage o;
    RibbonCustomizeManager *manager = o.f.manager();
    RibbonGroup *tools = o.f.page(QStringLiteral("Custom"))->group(0);
    QTreeWidgetItem *toolsRow = findRow(o.tree, QStringLiteral("Tools (Custom)"));
    // The command rows have to be visible, since one of them is clicked.
    toolsRow->setExpanded(true);
    QCOMPARE(toolsRow->child(1)->text(0), QStringLiteral("Home 0.1"));
    // The application deletes the group's first command; the rows of the
    // others are still there when the user removes "Home 0.1".
    delete o.f.actions.at(0);
    clickRow(o.tree, toolsRow->child(1));
    clickButton(o.d->m_form.removeButton);
    QCOMPARE(manager->actionsGroup(tools), QList<QAction *>({ o.f.actions.at(4) }));
    // Down on the remaining command of the group moves nothing wrongly either.
    checkRibbonTree(o.page, manager);
    o.dialog->reject();
}

// Unlike on the ribbon page, each change here has one fixed user action, so a single column is
// enough.
void tst_RibbonCustomizeDialog::quickPageAfterApplicationChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("command deleted, Add") << "delete command";
    QTest::newRow("bar entry deleted, Remove") << "delete entry";
    QTest::newRow("document loaded, Add") << "load";
}

// The expected list is written down before the change and adjusted by hand for it, so the user's
// press must add or remove nothing beyond that.
void tst_RibbonCustomizeDialog::quickPageAfterApplicationChange()
{
    QFETCH(QString, change);
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    auto *extra = new QAction(QStringLiteral("Extra"), &f.window);
    extra->setObjectName(QStringLiteral("extra"));
    manager->addToCategory(QStringLiteral("Cmds"), extra);
    manager->addToCategory(QStringLiteral("Cmds"), f.actions.at(3));
    // The same bar without Quick 1.
    const QByteArray document = f.save().replace("<RibbonAction nameId=\"quick1\" visible=\"true\"/>", "");
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = quickPage(dialog);
    page->addCustomCategory(QStringLiteral("Cmds"));
    dialog->show();
    auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(page);
    QToolBar *bar = f.bar->quickAccessBar();
    // Row 0 is the separator, and "Extra" sorts ahead of the other command.
    clickRow(d->m_form.commandsList, 1);
    QCOMPARE(d->m_form.commandsList->currentItem()->text(), QStringLiteral("Extra"));
    clickRow(d->m_form.quickAccessBarList, 1);
    QCOMPARE(d->m_form.quickAccessBarList->currentItem()->text(), QStringLiteral("Quick 1"));
    QList<QAction *> expected = manager->actionsToolBar(bar);
    QAbstractButton *button = d->m_form.addButton;
    if (change == QLatin1String("delete command")) {
        // Nothing is to be added, so the expected list stays as it is.
        delete extra;
    } else if (change == QLatin1String("delete entry")) {
        // The row stands for a command that is gone: nothing else goes with it.
        delete f.quickActions.at(1);
        // Quick 1 leaves the bar by being deleted. The press of Remove that follows must not take
        // its neighbour, which has moved into its place.
        expected.removeAt(1);
        button = d->m_form.removeButton;
    } else {
        // The chosen entry is gone from the bar: the edit is not made.
        QVERIFY(f.load(document));
        expected.removeAt(1);
    }
    // The button may already be disabled, which is as good as a press without effect.
    if (button->isEnabled())
        clickButton(button);
    // Compared before the event loop runs, so the manager must be right at once. The list of the
    // page is compared afterwards, when it has caught up.
    QCOMPARE(manager->actionsToolBar(bar), expected);
    QCoreApplication::processEvents();
    checkQuickList(page, manager, bar);
    dialog->reject();
}

// The same question for the quick access list and for moving instead of removing.
void tst_RibbonCustomizeDialog::quickPageRowsByIdentity()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = quickPage(dialog);
    dialog->show();
    auto *d = RibbonQuickAccessBarCustomizePagePrivate::get(page);
    QListWidget *list = d->m_form.quickAccessBarList;
    QCOMPARE(list->item(4)->text(), QStringLiteral("Quick 3"));
    // The application deletes the first command while the list shows it.
    delete f.quickActions.at(0);
    clickRow(list, 4);
    clickButton(d->m_form.upButton);
    QCOMPARE(manager->actionsToolBar(f.bar->quickAccessBar()),
             QList<QAction *>({ f.quickActions.at(1), nullptr, f.quickActions.at(3), f.quickActions.at(2) }));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Quick 3"));
    checkQuickList(page, manager, f.bar->quickAccessBar());
    dialog->reject();
}

// Three buttons times three things to delete make nine rows.
void tst_RibbonCustomizeDialog::receiverOfChangedDeletes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("victim");
    for (const char *button : { "OK", "Apply", "Cancel" }) {
        for (const char *victim : { "window", "bar", "dialog" })
            QTest::addRow("%s, %s deleted", button, victim) << QString::fromLatin1(button) << QString::fromLatin1(victim);
    }
}

// The objects vanish in the middle of the button's click: after the signal returns, neither dialog
// nor manager may use a member that is gone.
void tst_RibbonCustomizeDialog::receiverOfChangedDeletes()
{
    // The application closes its window when the customization changes.
    QFETCH(QString, button);
    QFETCH(QString, victim);
    // On the heap, because the receiver of the signal may delete it.
    auto *f = new CustomizeFixture;
    RibbonCustomizeManager *manager = f->manager();
    // Guarded pointers turn null when their object is destroyed, which is how the test sees who is
    // left.
    QPointer<RibbonBar> bar = f->bar;
    QPointer<RibbonCustomizeDialog> dialog = f->bar->customizeDialog();
    dialog->setCurrentPage(ribbonPage(dialog));
    dialog->show();
    auto *d = RibbonBarCustomizePagePrivate::get(ribbonPage(dialog));
    clickRow(d->m_form.treeRibbon, d->m_form.treeRibbon->topLevelItem(1));
    d->m_form.treeRibbon->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // The edit arrives through the event loop. It must be in the manager before the receiver is
    // connected, so that the first signal seen is the one caused by the button.
    QTRY_VERIFY(manager->isModified());
    bool deleted = false;
    connect(manager, &RibbonCustomizeManager::changed, manager, [&](bool modified) {
        // Reacts when the pending state ends, which happens on OK, Apply and Cancel alike. The
        // flag keeps a second emission from deleting again.
        if (modified || deleted)
            return;
        deleted = true;
        if (victim == QLatin1String("window"))
            delete f;
        else if (victim == QLatin1String("bar"))
            delete bar.data();
        else
            delete dialog.data();
    });
    const QDialogButtonBox::StandardButton which = button == QLatin1String("OK") ? QDialogButtonBox::Ok
                                                   : button == QLatin1String("Apply") ? QDialogButtonBox::Apply
                                                                                      : QDialogButtonBox::Cancel;
    // A real mouse click, so the deletion happens deep inside Qt's event handling, with the
    // dialog's own code still on the call stack.
    QTest::mouseClick(RibbonCustomizeDialogPrivate::get(dialog)->m_buttonBox->button(which), Qt::LeftButton);
    QVERIFY(deleted);
    // A dialog still inside Qt's handling when its bar goes is hidden at once
    // and deleted once that has returned.
    QVERIFY(dialog.isNull() || (victim == QLatin1String("bar") && dialog->isHidden()));
    // Deferred deletions are delivered explicitly, as this test does not return to an event loop
    // that would carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
    if (victim != QLatin1String("window")) {
        // The bar is gone exactly in the rows that deleted it. What is left of the fixture is
        // deleted here, and that has to work with the bar or the dialog already missing.
        QVERIFY(bar.isNull() == (victim == QLatin1String("bar")));
        delete f;
    }
    QVERIFY(bar.isNull());
}

// The same deletion without a dialog: apply() emits the signal, and the bar is gone when control
// comes back into it.
void tst_RibbonCustomizeDialog::managerApplyReceiverDeletesWindow()
{
    auto *f = new CustomizeFixture;
    RibbonCustomizeManager *manager = f->manager();
    QPointer<RibbonBar> bar = f->bar;
    // Done before the connection is made, so that the signal for this edit does not reach the
    // receiver.
    manager->setPageVisible(f->bar->page(1), false);
    connect(manager, &RibbonCustomizeManager::changed, manager, [&](bool) { delete f; });
    manager->apply();
    QVERIFY(bar.isNull());
}

// Here the deletion follows from the edit itself, not from a button of the dialog, so it happens
// on the way from the tree's tick to the manager.
void tst_RibbonCustomizeDialog::pageCheckBoxReceiverDeletesWindow()
{
    // The user hides a page with its check box; the application closes its
    // window when the customization becomes modified.
    auto *f = new CustomizeFixture;
    QPointer<RibbonBar> bar = f->bar;
    RibbonCustomizeDialog *dialog = f->bar->customizeDialog();
    dialog->setCurrentPage(ribbonPage(dialog));
    dialog->show();
    QTreeWidget *tree = RibbonBarCustomizePagePrivate::get(ribbonPage(dialog))->m_form.treeRibbon;
    QTreeWidgetItem *view = findRow(tree, QStringLiteral("View"));
    QVERIFY(view != nullptr);
    // Captures the pointer by reference and clears it after the deletion. A later signal could not
    // come from this manager, and the test can check at the end that the branch ran.
    connect(f->manager(), &RibbonCustomizeManager::changed, f->manager(), [&f](bool modified) {
        if (modified) {
            delete f;
            f = nullptr;
        }
    });
    // The check box is at the row's left edge.
    const QRect rect = tree->visualItemRect(view);
    QStyleOptionButton option;
    option.initFrom(tree);
    // Half the indicator's width plus two pixels hits the box, not the text behind it, where a
    // click would just select the row.
    const int box = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + box / 2 + 2, rect.center().y()));
    // The edit is delivered after the tree has finished with the click, so the window goes while
    // the event loop runs here, not during the click above.
    QTRY_VERIFY(bar.isNull());
    QCOMPARE(f, nullptr);
}

QTEST_MAIN(tst_RibbonCustomizeDialog)
#include "tst_ribboncustomizedialog.moc"
