/*
 * Exercises the customize manager of a ribbon bar through its public calls. Edits such as
 * createPage() or movePage() go to a working state that starts as a copy of the ribbon; apply()
 * carries it over to the bar, clear() drops it, and reset() puts the default state into it for a
 * later apply(). The first tests cover ids and categories, the middle ones the edits and what
 * apply() does to pages, groups and the quick access bar, the last ones objects that die while the
 * manager still knows them. Most results are compared through the fixture's arrangement() text, in
 * which the page lines come before the quick access bar line.
 */
#include <QtTest/QtTest>

#include "customizefixture.h"

#include <QtCore/QPointer>

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot it is named after, which then runs once for each row, and
// init() runs before each of those runs.
class tst_RibbonCustomizeManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void managerOnce();
    void actionIds_data();
    void actionIds();
    void duplicateIds_data();
    void duplicateIds();
    void groupIdGiven();
    void categories();
    void categoryAmpersands();
    void modifiedTransitions();
    void editsOfUnknownTargets();
    void workingStateFromRibbon();
    void applyDetachesAndDeletes();
    void customPageDeletedBeforeApply();
    void resetBringsBackDetachedPage();
    void resetToolBarThenApplyKeepsPages();
    void currentPageKeptByPage();
    void groupActions();
    void quickAccessBarLists();
    void deletedObjectsForgotten();
    void clearDropsPendingEdits();
    void createdObjectOfADeletedBar_data();
    void createdObjectOfADeletedBar();
    void applyWhoseReceiverDeletesTheWindow_data();
    void applyWhoseReceiverDeletesTheWindow();
};

void tst_RibbonCustomizeManager::init()
{
    // The negative lookahead matches a warning unless it starts with "This plugin does not support
    // ", so other warnings fail the test. The pattern holds only for the running test function,
    // which is why it is set in init(). A test that expects a warning has to announce it with
    // ignoreMessage().
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

// The bar hands out one manager and is its parent, so the manager dies with the bar. Asking for it
// does not count as an edit, and no category exists until something is filed.
void tst_RibbonCustomizeManager::managerOnce()
{
    RibbonBar bar;
    RibbonCustomizeManager *manager = bar.customizeManager();
    QVERIFY(manager != nullptr);
    QCOMPARE(bar.customizeManager(), manager);
    QCOMPARE(manager->parent(), &bar);
    QVERIFY(!manager->isModified());
    QVERIFY(manager->categories().isEmpty());
}

void tst_RibbonCustomizeManager::actionIds_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    // The object name wins over the text and is taken as it is: the next row keeps its blank and
    // its ampersand.
    QTest::newRow("object name") << "fileOpen" << "&Open..." << "fileOpen";
    QTest::newRow("object name unchanged") << "file open&" << "x" << "file open&";
    // Without an object name the id comes from the text, and each character that is not a letter
    // or digit becomes one underscore. Runs are not merged: the ampersand gives one and the three
    // dots give three, hence "_Open___".
    QTest::newRow("text cleaned") << "" << "&Open..." << "_Open___";
    QTest::newRow("text blanks") << "" << "Save As" << "Save_As";
    // Letters and digits of every script stay, so that titles that differ
    // give ids that differ.
    QTest::newRow("text non-ascii") << "" << QString::fromUtf8("Größe") << QString::fromUtf8("Größe");
    // The ellipsis here is a single character, so it gives one underscore, unlike the three dots
    // above.
    QTest::newRow("text Chinese") << "" << QString::fromUtf8("打开 文件…") << QString::fromUtf8("打开_文件_");
    // This letter takes two UTF-16 units in a QString. A check made unit by unit would see two
    // surrogates, neither of them a letter, and turn them into underscores.
    QTest::newRow("text beyond the basic plane") << "" << QString::fromUtf8("𠀀 1") << QString::fromUtf8("𠀀_1");
}

void tst_RibbonCustomizeManager::actionIds()
{
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(QString, id);
    RibbonBar bar;
    QAction action(text);
    action.setObjectName(objectName);
    bar.customizeManager()->setActionId(&action);
    QCOMPARE(bar.customizeManager()->actionId(&action), id);
    // An action that has an id keeps it.
    action.setObjectName(QStringLiteral("other"));
    bar.customizeManager()->setActionId(&action);
    QCOMPARE(bar.customizeManager()->actionId(&action), id);
    // The second setActionId() must not enter the action in the list again.
    QCOMPARE(bar.customizeManager()->actionsAll(), QList<QAction *>{ &action });
}

void tst_RibbonCustomizeManager::duplicateIds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("warning");
    QTest::newRow("action") << "action" << "A duplicate QAction ID 'name' has been detected.";
    QTest::newRow("page") << "page" << "A duplicate Orvane::RibbonPage ID 'name' has been detected.";
    QTest::newRow("group") << "group" << "A duplicate Orvane::RibbonGroup ID 'name' has been detected.";
}

// Gives three objects of one kind the same object name and then registers them in turn. The first
// gets "name" without a warning; the second and third each warn and get the next free suffix,
// "name_1" and "name_2".
void tst_RibbonCustomizeManager::duplicateIds()
{
    QFETCH(QString, kind);
    QFETCH(QString, warning);
    RibbonBar bar;
    RibbonCustomizeManager *manager = bar.customizeManager();
    QList<QObject *> objects;
    for (int i = 0; i < 3; ++i) {
        QObject *object = nullptr;
        if (kind == QLatin1String("action"))
            object = new QAction(&bar);
        else if (kind == QLatin1String("page"))
            object = new RibbonPage(&bar);
        else
            object = new RibbonGroup(&bar);
        // All objects carry the name before the first one is registered, so a clash is found among
        // the ids handed out and not among object names.
        object->setObjectName(QStringLiteral("name"));
        objects.append(object);
    }
    QStringList ids;
    for (int i = 0; i < objects.size(); ++i) {
        // The message has to be announced before the call that emits it. An announced warning that
        // never comes also fails the test, so this checks for exactly one warning per duplicate.
        // The text quotes the wanted id, 'name', both times and not the suffixed one.
        if (i > 0)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        if (kind == QLatin1String("action")) {
            manager->setActionId(static_cast<QAction *>(objects.at(i)));
            ids.append(manager->actionId(static_cast<QAction *>(objects.at(i))));
        } else if (kind == QLatin1String("page")) {
            manager->setPageId(static_cast<RibbonPage *>(objects.at(i)));
            ids.append(manager->pageId(static_cast<RibbonPage *>(objects.at(i))));
        } else {
            manager->setGroupId(static_cast<RibbonGroup *>(objects.at(i)));
            ids.append(manager->groupId(static_cast<RibbonGroup *>(objects.at(i))));
        }
    }
    QCOMPARE(ids, QStringList({ "name", "name_1", "name_2" }));
}

// Covers setGroupId() with an id passed in. A group that has an id keeps it, so "x" is refused for
// the first group and stays free. An id that is taken is refused too, without a suffix or a
// warning, and leaves the second group with an empty id until it is given the free "x".
void tst_RibbonCustomizeManager::groupIdGiven()
{
    RibbonBar bar;
    RibbonCustomizeManager *manager = bar.customizeManager();
    // Declared after the bar, so both groups are destroyed while the manager still exists.
    RibbonGroup first(nullptr), second(nullptr);
    first.setTitle(QStringLiteral("First"));
    manager->setGroupId(&first);
    QCOMPARE(manager->groupId(&first), QStringLiteral("First"));
    manager->setGroupId(&first, QStringLiteral("x"));
    QCOMPARE(manager->groupId(&first), QStringLiteral("First"));
    manager->setGroupId(&second, QStringLiteral("First"));
    QCOMPARE(manager->groupId(&second), QString());
    manager->setGroupId(&second, QStringLiteral("x"));
    QCOMPARE(manager->groupId(&second), QStringLiteral("x"));
}

void tst_RibbonCustomizeManager::categories()
{
    // With false the fixture's actions have no ids at the start. The check of all commands below
    // relies on this: it expects just the two actions that get an id by being filed.
    CustomizeFixture f(false);
    RibbonCustomizeManager *manager = f.manager();
    QAction separator(&f.window);
    separator.setSeparator(true);
    manager->addToCategory(QStringLiteral("Zeta"), f.actions.at(0));
    manager->addToCategory(QStringLiteral("Alpha"), f.actions.at(1));
    // Filing the same action twice keeps both entries, as the list compared below shows.
    manager->addToCategory(QStringLiteral("Alpha"), f.actions.at(1));
    // Separators, null actions and an empty category name are ignored. Action 2 is filed under no
    // name and so does not even get an id.
    manager->addToCategory(QStringLiteral("Alpha"), &separator);
    manager->addToCategory(QString(), f.actions.at(2));
    // The cast picks the overload; a bare nullptr would fit the ones for pages, groups and tool
    // bars as well.
    manager->addToCategory(QStringLiteral("Alpha"), static_cast<QAction *>(nullptr));
    // Names come back sorted, not in the order of filing: "Zeta" was added first.
    QCOMPARE(manager->categories(), QList<QString>({ "Alpha", "Zeta" }));
    QCOMPARE(manager->actionsByCategory(QStringLiteral("Alpha")), QList<QAction *>({ f.actions.at(1), f.actions.at(1) }));
    QCOMPARE(manager->actionsByCategory(QStringLiteral("none")), QList<QAction *>());
    // All commands: every action with an id, ordered by id.
    QCOMPARE(manager->actionsByCategory(QString()), QList<QAction *>({ f.actions.at(0), f.actions.at(1) }));
    manager->addAllActionsCategory(QStringLiteral("All"));
    QCOMPARE(manager->actionsByCategory(QStringLiteral("All")), manager->actionsAll());
    // One call removes both entries of the action, and a category left empty disappears from the
    // list. "All" is not listed either, although it can be queried by name.
    manager->removeFromCategory(QStringLiteral("Alpha"), f.actions.at(1));
    QCOMPARE(manager->categories(), QList<QString>({ "Zeta" }));

    RibbonPage *home = f.bar->page(0);
    manager->addToCategory(QStringLiteral("Pages"), home);
    // A page stays in the category it was filed in first; the second call has no effect.
    manager->addToCategory(QStringLiteral("Other"), home);
    QCOMPARE(manager->pagesByCategory(QStringLiteral("Pages")), QList<RibbonPage *>{ home });
    QCOMPARE(manager->pagesByCategory(QStringLiteral("Other")), QList<RibbonPage *>());
    manager->addToCategory(QStringLiteral("Bars"), static_cast<QToolBar *>(f.bar->quickAccessBar()));
    QCOMPARE(manager->toolBarsByCategory(QStringLiteral("Bars")), QList<QToolBar *>{ f.bar->quickAccessBar() });
    // Filing things in categories is set-up work and must not mark the arrangement as modified.
    QCOMPARE(manager->isModified(), false);
}

// Filing a group removes the mnemonic ampersand from the category name, while filing a single
// action keeps the name as given. The same "&Home" therefore ends up as two categories.
void tst_RibbonCustomizeManager::categoryAmpersands()
{
    CustomizeFixture f(false);
    RibbonCustomizeManager *manager = f.manager();
    RibbonGroup *group = f.bar->page(0)->group(0);
    auto *empty = new QAction(QString(), &f.window);
    group->addAction(empty);
    // Filing a group also files its actions under the cleaned name.
    manager->addToCategory(QStringLiteral("&Home"), group);
    QCOMPARE(manager->groupsByCategory(QStringLiteral("Home")), QList<RibbonGroup *>{ group });
    QCOMPARE(manager->groupsByCategory(QStringLiteral("&Home")), QList<RibbonGroup *>());
    // Actions without text stay out of the category.
    QCOMPARE(manager->actionsByCategory(QStringLiteral("Home")), QList<QAction *>({ f.actions.at(0), f.actions.at(1) }));
    manager->addToCategory(QStringLiteral("&Home"), f.actions.at(5));
    QCOMPARE(manager->actionsByCategory(QStringLiteral("&Home")), QList<QAction *>{ f.actions.at(5) });
    // The ampersand sorts before the letter H, so "&Home" comes first.
    QCOMPARE(manager->categories(), QList<QString>({ "&Home", "Home" }));
}

// changed() is emitted only when the flag flips, not for every edit. The count goes to 1 with the
// first setModified(true), to 2 with the apply() that clears the flag, and to 4 with movePage()
// and clear(), which set it and clear it again.
void tst_RibbonCustomizeManager::modifiedTransitions()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    QSignalSpy spy(manager, &RibbonCustomizeManager::changed);
    manager->apply();
    QCOMPARE(spy.size(), 0);
    manager->setModified(true);
    manager->setModified(true);
    QCOMPARE(spy.size(), 1);
    // A real edit while the flag is already set adds no signal, but it is still carried out by the
    // next apply().
    manager->setPageTitle(f.bar->page(0), QStringLiteral("Start"));
    QCOMPARE(spy.size(), 1);
    manager->apply();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.last().at(0).toBool(), false);
    QCOMPARE(f.bar->page(0)->title(), QStringLiteral("Start"));
    // Nothing is pending now, so neither call may emit.
    manager->apply();
    manager->clear();
    QCOMPARE(spy.size(), 2);
    manager->movePage(0, 1);
    manager->clear();
    QCOMPARE(spy.size(), 4);
    QCOMPARE(spy.last().at(0).toBool(), false);
    // Reset, the default state, ids and categories leave the flag alone.
    manager->reset(nullptr);
    manager->reset(f.bar->quickAccessBar());
    manager->setDefaultState();
    QCOMPARE(spy.size(), 4);
    QVERIFY(!manager->isModified());
}

// Edits that name a page outside the ribbon or an index out of range change nothing and do not
// warn. They still count as edits for the flag: the refused createGroup() emits changed(true)
// once.
void tst_RibbonCustomizeManager::editsOfUnknownTargets()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    RibbonPage stranger(nullptr);
    QSignalSpy spy(manager, &RibbonCustomizeManager::changed);
    QCOMPARE(manager->createGroup(&stranger, QStringLiteral("G"), -1), nullptr);
    QCOMPARE(spy.size(), 1);
    const QString before = f.arrangement();
    RibbonPage *home = f.bar->page(0);
    // The page has two groups, so both 5 and -1 miss. The calls below likewise use positions
    // beyond the end of their lists.
    manager->deleteGroup(home, 5);
    manager->deleteGroup(home, -1);
    manager->movePage(0, 7);
    manager->moveGroup(home, 0, 9);
    manager->removeActionAt(home->group(0), 4);
    manager->insertAction(home->group(0), f.actions.at(4), 9);
    QCOMPARE(manager->pageGroups(home), QList<RibbonGroup *>({ home->group(0), home->group(1) }));
    // The flag tells that an edit was asked for, not that the arrangement differs.
    QVERIFY(manager->isModified());
    manager->apply();
    QCOMPARE(f.arrangement(), before);
}

// The first read fills the working state from the ribbon, so an unedited manager answers just like
// the bar. Edits then show in the manager only.
void tst_RibbonCustomizeManager::workingStateFromRibbon()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    QCOMPARE(manager->pages(), f.bar->pages());
    // Passing true asks for the default state instead of the working state. The two agree until an
    // edit is made, as the titles "Insert" and "Add" show below.
    QCOMPARE(manager->pages(true), f.bar->pages());
    RibbonPage *insert = f.bar->page(1);
    QCOMPARE(manager->pageIndex(insert), 1);
    QCOMPARE(manager->pageTitle(insert), QStringLiteral("Insert"));
    QVERIFY(manager->isPageVisible(insert));
    QCOMPARE(manager->pageGroups(insert), insert->groups());
    RibbonGroup *group = insert->group(1);
    QCOMPARE(manager->groupTitle(group), QStringLiteral("Insert Group 1"));
    QVERIFY(manager->isGroupVisible(group));
    QCOMPARE(manager->actionsGroup(group), group->actions());
    QCOMPARE(manager->groupId(group), QStringLiteral("groupInsert1"));
    QCOMPARE(manager->pageId(insert), QStringLiteral("pageInsert"));
    manager->setPageVisible(insert, false);
    manager->setPageTitle(insert, QStringLiteral("Add"));
    QCOMPARE(manager->pageTitle(insert, true), QStringLiteral("Insert"));
    QCOMPARE(manager->pageTitle(insert), QStringLiteral("Add"));
    manager->clear();
    QCOMPARE(manager->pageTitle(insert), QStringLiteral("Insert"));
    QCOMPARE(manager->pages(), f.bar->pages());
}

// Follows pages through apply(). With Mine inserted at 1 and the third page removed, the order
// Home, Insert, View becomes Home, Mine, Insert. What happens to a page that leaves depends on its
// owner: the application's page survives, a custom one does not.
void tst_RibbonCustomizeManager::applyDetachesAndDeletes()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    QPointer<RibbonPage> view = f.bar->page(2);
    QPointer<RibbonPage> custom = manager->createPage(QStringLiteral("Mine"), 1);
    // A new page has no parent until apply() puts it into the bar, so until then the manager alone
    // answers for it.
    QVERIFY(custom->parent() == nullptr);
    // This property is what marks a page or group as made by customization.
    QCOMPARE(custom->property("WidgetCustom").toString(), QStringLiteral("__orv_Page_Custom"));
    QPointer<RibbonGroup> group = manager->createGroup(custom, QStringLiteral("Tools"), -1);
    QCOMPARE(group->property("WidgetCustom").toString(), QStringLiteral("__orv_Group_Custom"));
    manager->appendActions(group, { f.actions.at(0), f.actions.at(5) });
    manager->deletePage(view);
    manager->apply();
    // Sections 0 to 2 are the lines of the three pages; the quick access bar line after them is
    // left out.
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 0, 2),
             QStringLiteral("Home: Home Group 0[Home 0.0,Home 0.1] Home Group 1[Home 1.0,Home 1.1]\n"
                            "Mine: Tools[Home 0.0,Insert 0.1]\n"
                            "Insert: Insert Group 0[Insert 0.0,Insert 0.1] Insert Group 1[Insert 1.0,Insert 1.1]"));
    QCOMPARE(f.bar->pageCount(), 3);
    // The application's page is detached, not deleted.
    QVERIFY(!view.isNull());
    QVERIFY(view->ribbonBar() == nullptr);
    QVERIFY(custom->parent() != nullptr);
    // A custom page leaving the arrangement is deleted by the ribbon.
    manager->deletePage(custom);
    // The page is in the bar by now, so deletePage() only edits the working state and the object
    // lives until apply(). A page that was never applied is deleted at once, as the next test
    // shows.
    QVERIFY(!custom.isNull());
    manager->apply();
    QVERIFY(custom.isNull());
    QVERIFY(group.isNull());
    QCOMPARE(f.bar->pageCount(), 2);
    // The detached page no longer belongs to the ribbon, so the test deletes it itself.
    delete view;
}

// Custom objects that never reached the ribbon have no other owner, so the delete calls destroy
// them right away, and a page takes its groups with it.
void tst_RibbonCustomizeManager::customPageDeletedBeforeApply()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    QPointer<RibbonPage> page = manager->createPage(QStringLiteral("Temp"), -1);
    QPointer<RibbonGroup> group = manager->createGroup(page, QStringLiteral("G"), 0);
    // Inserted at 0 so that the deleteGroup() call with index 0 hits this group and not one of the
    // application's.
    QPointer<RibbonGroup> second = manager->createGroup(f.bar->page(0), QStringLiteral("G2"), 0);
    manager->deleteGroup(f.bar->page(0), 0);
    QVERIFY(second.isNull());
    manager->deletePage(page);
    QVERIFY(page.isNull());
    QVERIFY(group.isNull());
}

void tst_RibbonCustomizeManager::resetBringsBackDetachedPage()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    const QString before = f.arrangement();
    RibbonPage *view = f.bar->page(2);
    manager->deletePage(view);
    manager->createPage(QStringLiteral("Extra"), 0);
    manager->apply();
    QVERIFY(f.arrangement() != before);
    // Reset only loads the default state; the bar changes with the apply() below. Since reset
    // leaves the modified flag alone, apply() has to do its work even when the flag is not set.
    manager->reset(nullptr);
    manager->apply();
    QCOMPARE(f.arrangement(), before);
    // The same page object returns, not a new one with the same title.
    QCOMPARE(view->ribbonBar(), f.bar);
}

void tst_RibbonCustomizeManager::resetToolBarThenApplyKeepsPages()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    // Taken off the bar directly, not through the manager. The text saved next thus lacks Quick 3,
    // which is why only its page lines are compared later.
    f.bar->quickAccessBar()->removeAction(f.quickActions.at(3));
    const QString before = f.arrangement();
    // A reset of the bar alone on an empty working state must not leave the
    // page list empty for the apply that follows.
    manager->reset(f.bar->quickAccessBar());
    manager->apply();
    QCOMPARE(f.bar->pageCount(), 3);
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 0, 2), before.section(QLatin1Char('\n'), 0, 2));
    // The fourth line is the quick access bar, with a bar sign for its separator. Quick 3 is back
    // from the default state.
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 3), QStringLiteral("quick: Quick 0 Quick 1 | Quick 2 Quick 3"));
}

// The current page is kept as a page and not as an index: when the third page moves to the front,
// the current index goes from 2 to 0.
void tst_RibbonCustomizeManager::currentPageKeptByPage()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    f.bar->setCurrentPageIndex(2);
    RibbonPage *view = f.bar->page(2);
    manager->movePage(2, 0);
    manager->apply();
    QCOMPARE(f.bar->currentPage(), view);
    QCOMPARE(f.bar->currentPageIndex(), 0);

    // A current custom page that leaves the arrangement is deleted by the apply.
    QPointer<RibbonPage> custom = manager->createPage(QStringLiteral("Custom"), 1);
    manager->apply();
    f.bar->setCurrentPageIndex(1);
    QCOMPARE(f.bar->currentPage(), custom.data());
    manager->deletePage(custom);
    // Moves another page in the same apply() that deletes the current one. The bar then has to
    // settle on one of the three pages left, whichever that is.
    manager->movePage(0, 1);
    manager->apply();
    QVERIFY(custom.isNull());
    QCOMPARE(f.bar->pageCount(), 3);
    QVERIFY(f.bar->currentPage() != nullptr);
}

// Only custom groups take edits of their actions. Clearing and refilling an application group has
// no effect on it after apply(), whereas its visibility can be changed.
void tst_RibbonCustomizeManager::groupActions()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    RibbonPage *home = f.bar->page(0);
    RibbonGroup *appGroup = home->group(0);
    const QList<QAction *> appActions = appGroup->actions();
    manager->clearActions(appGroup);
    manager->appendActions(appGroup, { f.actions.at(7) });
    RibbonGroup *custom = manager->createGroup(home, QStringLiteral("C"), 1);
    manager->appendActions(custom, { f.actions.at(3), f.actions.at(2) });
    // The custom list is 3, 2 before this call and 3, 3, 2 after it; removing index 1 brings it
    // back to 3, 2.
    manager->insertAction(custom, f.actions.at(3), 0);
    manager->removeActionAt(custom, 1);
    QVERIFY(manager->containsAction(custom, f.actions.at(2)));
    QVERIFY(!manager->containsAction(custom, f.actions.at(0)));
    // The bar has not been touched yet, so index 1 is still the application's second group. After
    // apply() the custom group sits at 1 and the hidden one at 2.
    manager->setGroupVisible(home->group(1), false);
    manager->apply();
    QCOMPARE(appGroup->actions(), appActions);
    QCOMPARE(custom->actions(), QList<QAction *>({ f.actions.at(3), f.actions.at(2) }));
    QCOMPARE(home->groups().at(1), custom);
    // isHidden() reports the explicit hide, while isVisible() would also be false in a window that
    // is not shown.
    QVERIFY(home->group(2)->isHidden());
    manager->moveGroup(home, 1, 0);
    manager->setGroupTitle(custom, QStringLiteral("Renamed"));
    manager->apply();
    QCOMPARE(home->group(0), custom);
    QCOMPARE(custom->title(), QStringLiteral("Renamed"));
}

void tst_RibbonCustomizeManager::quickAccessBarLists()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    QToolBar *quick = f.bar->quickAccessBar();
    // A null entry stands for a separator and takes up an index like an action does. The bar's
    // customize button is not part of the list.
    const QList<QAction *> expected{ f.quickActions.at(0), f.quickActions.at(1), nullptr, f.quickActions.at(2),
                                     f.quickActions.at(3) };
    QCOMPARE(manager->actionsToolBar(quick, true), expected);
    QCOMPARE(manager->actionsToolBar(quick), expected);
    QVERIFY(!manager->actionsToolBar(quick).contains(f.bar->quickAccessBar()->actionCustomizeButton()));
    QCOMPARE(manager->actionId(f.quickActions.at(2)), QStringLiteral("quick2"));
    QVERIFY(manager->containsAction(quick, f.quickActions.at(1)));
    manager->removeActionAt(quick, 0);
    // After the removal the list has four entries, so 4 is its end and adds a separator there; 5
    // is then the end again. An index equal to the size appends.
    manager->insertAction(quick, nullptr, 4);
    manager->insertAction(quick, f.actions.at(0), 5);
    manager->apply();
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 3), QStringLiteral("quick: Quick 1 | Quick 2 Quick 3 | Home 0.0"));
    manager->reset(quick);
    manager->apply();
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 3), QStringLiteral("quick: Quick 0 Quick 1 | Quick 2 Quick 3"));
}

void tst_RibbonCustomizeManager::deletedObjectsForgotten()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    manager->addToCategory(QStringLiteral("Cat"), f.bar->page(1)->group(0));
    manager->addToCategory(QStringLiteral("Pages"), f.bar->page(1));
    // Fills the working state first, so that it holds the objects deleted below.
    QVERIFY(!manager->pages().isEmpty());
    // The application deletes a page, an action and a quick access action
    // behind the manager's back.
    f.bar->removePage(1);
    // takeAt() also removes the pointer from the fixture's list, which shifts the later indexes by
    // one. The two actions of the deleted page's first group, 4 and 5 before, are 3 and 4 in the
    // check below.
    delete f.actions.takeAt(0);
    delete f.quickActions.takeAt(0);
    QCOMPARE(manager->pages().size(), 2);
    QCOMPARE(manager->pages(true).size(), 2);
    QVERIFY(manager->groupsByCategory(QStringLiteral("Cat")).isEmpty());
    QVERIFY(manager->pagesByCategory(QStringLiteral("Pages")).isEmpty());
    // The actions outlive their group; they stay filed.
    QCOMPARE(manager->actionsByCategory(QStringLiteral("Cat")), QList<QAction *>({ f.actions.at(3), f.actions.at(4) }));
    // Five entries less the deleted action; the separator still counts.
    QCOMPARE(manager->actionsToolBar(f.bar->quickAccessBar(), true).size(), 4);
    QCOMPARE(manager->actionsGroup(f.bar->page(0)->group(0)).size(), 1);
    // Resetting and applying must not bring back the deleted page from the default state, nor may
    // its id turn up in the saved data.
    manager->reset(nullptr);
    manager->setModified(true);
    manager->apply();
    QCOMPARE(f.bar->pageCount(), 2);
    const QByteArray saved = f.save();
    QVERIFY(!saved.contains("pageInsert"));
}

// clear() deletes the page that was never applied and forgets the removal of the application's
// page. The forced apply() afterwards works from a fresh copy of the ribbon and so changes
// nothing.
void tst_RibbonCustomizeManager::clearDropsPendingEdits()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    const QString before = f.arrangement();
    QPointer<RibbonPage> page = manager->createPage(QStringLiteral("Pending"), 0);
    manager->createGroup(page, QStringLiteral("G"), 0);
    manager->deletePage(f.bar->page(1));
    manager->clear();
    QVERIFY(page.isNull());
    manager->setModified(true);
    manager->apply();
    QCOMPARE(f.arrangement(), before);
}

void tst_RibbonCustomizeManager::createdObjectOfADeletedBar_data()
{
    QTest::addColumn<bool>("page");
    QTest::newRow("page") << true;
    QTest::newRow("group") << false;
}

void tst_RibbonCustomizeManager::createdObjectOfADeletedBar()
{
    // The first edit makes the manager emit changed(true); the application
    // closes its window then, and the new page or group goes with the
    // working state.
    QFETCH(bool, page);
    auto *f = new CustomizeFixture;
    RibbonCustomizeManager *manager = f->manager();
    RibbonPage *home = f->bar->page(0);
    manager->pages();
    // The fixture is captured by reference, so the handler can set the test's own pointer to null
    // and the test can see that it ran.
    connect(manager, &RibbonCustomizeManager::changed, manager, [&f] {
        delete f;
        f = nullptr;
    });
    // This pointer is set only after the call returns, too late to notice a deletion during the
    // call. The manager itself has to detect that its new object has died and return null.
    QPointer<QObject> created;
    if (page)
        created = manager->createPage(QStringLiteral("Mine"), 1);
    else
        created = manager->createGroup(home, QStringLiteral("Tools"), 0);
    QCOMPARE(f, nullptr);
    QVERIFY(created.isNull());
}

void tst_RibbonCustomizeManager::applyWhoseReceiverDeletesTheWindow_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("current page moved") << QStringLiteral("move");
    QTest::newRow("current page removed") << QStringLiteral("remove");
    QTest::newRow("custom page added") << QStringLiteral("add");
}

// After the page change is signalled, apply() may find the bar and the manager gone and must not
// touch them again. The rows reach that point by moving or removing the current page; the third
// row checks that adding pages does not signal at all.
void tst_RibbonCustomizeManager::applyWhoseReceiverDeletesTheWindow()
{
    // The apply changes the current page; the application closes its window
    // when it hears of that.
    QFETCH(QString, change);
    auto *f = new CustomizeFixture;
    QPointer<RibbonBar> bar = f->bar;
    RibbonCustomizeManager *manager = f->manager();
    f->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->window));
    f->bar->setCurrentPageIndex(2);
    if (change == QLatin1String("move")) {
        manager->movePage(2, 0);
    } else if (change == QLatin1String("remove")) {
        RibbonPage *custom = manager->createPage(QStringLiteral("Custom"), 0);
        manager->apply();
        f->bar->setCurrentPageIndex(0);
        QCOMPARE(f->bar->currentPage(), custom);
        manager->deletePage(custom);
    } else {
        manager->createPage(QStringLiteral("First"), 0);
        manager->createPage(QStringLiteral("Second"), 1);
    }
    // Connected only after the preparations, since the page switches and the extra apply() above
    // would otherwise close the window too early.
    connect(f->bar, &RibbonBar::currentPageIndexChanged, f->bar, [&f] {
        delete f;
        f = nullptr;
    });
    manager->apply();
    if (change == QLatin1String("add")) {
        // Adding before the current page moves it without a signal.
        QVERIFY(f != nullptr);
        // Two pages went in ahead of the current one, so it moved from index 2 to 4 and is still
        // current.
        QCOMPARE(f->bar->currentPage(), f->bar->page(4));
        delete f;
    } else {
        QCOMPARE(f, nullptr);
    }
    QVERIFY(bar.isNull());
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_RibbonCustomizeManager)
#include "tst_ribboncustomizemanager.moc"
