/*
 * Tests a ribbon bar with Qt Test, from page bookkeeping and signals through layout geometry,
 * minimising, simplified mode, context menus and painting to teardown. Most tests build a fresh
 * bar, bare when state is enough or inside a RibbonWindow when real geometry, events or visibility
 * matter. Results are read from the public API and from the rectangles and counters behind
 * RibbonBarPrivate::get, and layout cost is measured as the difference between two layoutPasses
 * readings. init turns unexpected warnings into failures and cleanup waits until no popup is
 * active, so tests do not leak state into one another. Tests that change the animation flag or the
 * application's font put the old value back.
 */
#include <QtTest/QtTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include "ribbontestutils.h"

#include "ribbonbutton.h"
#include "ribbongroup_p.h"
#include "ribboncustomizedialog.h"
#include "ribboncustomizemanager.h"
#include "ribbonbarcustomizepage.h"
#include "ribbonquickaccessbarcustomizepage.h"
#include "ribbonprogressbar.h"
#include "ribbonmainwindow.h"
#include "ribbonpage_p.h"
#include "ribbonpopups_p.h"
#include "ribbonquickaccessbar.h"
#include "ribbonstatusbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"

#include "commonstyle.h"
#include "dpihelpers.h"

#include <QtCore/QPointer>

#include <memory>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProxyStyle>

// Qt Test finds the tests through the meta-object and runs the private slots in declaration order.
// A slot whose name ends in _data supplies the rows for the slot of the same name without the
// suffix, so the two must be renamed together or QFETCH finds no column. init, initTestCase and
// cleanup are reserved names and are not run as tests.
class tst_RibbonBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void initTestCase();
    void cleanup();

    void updateBatches();
    void unmatchedEndUpdate();
    void resizeInsideBatch();
    void firstPageSignals();
    void duplicateInsertWarns();
    void removeDeletesDetachKeeps();
    void removeAndDetachUnknownPage();
    void pageMovedToAnotherBar();
    void pageChangeVeto();
    void outOfRangeIndex();
    void movePage();
    void options();
    void acrylicPropertyName();
    void systemButtonOnce();
    void barHeight();
    void barHeightWithoutTitleRow();
    void quickAccessBarBelow();
    void quickAccessBarPositionToggle();
    void minimizedHeightAndPopup();
    void minimizationSignals();
    void minimizationDisabled();
    void optionHandlerFreesActionInPopup_data();
    void optionHandlerFreesActionInPopup();
    void pageSwitchInsideBatch();
    void pageSwitchAnimation();
    void bannerPlacement();
    void doubleClickTogglesMinimization();
    void wheelWhileMinimized();
    void frameThemeNeedsMenuBar();
    void cornerWidgetRightToLeft();
    void tabStripRightToLeft();
    void mdiMaximizedRelayout();
    void barPainting_data();
    void barPainting();
    void titleBackgroundHalfTransparent();
    void simplifiedOverflowButton();
    void firstVisitLaysOutAsLater();
    void simplifiedFontScales_data();
    void simplifiedFontScales();
    void backstageHiding();
    void destructionWhileBusy();
    void partsDeletedByApplication();

    void simplifiedWhileMinimised();
    void simplifiedModeDisabled();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void contextMenuOpensCustomizeDialog_data();
    void contextMenuOpensCustomizeDialog();
    void contextMenuPositionEntry();

    void mainWindow();
    void mainWindowForeignMenuWidget();
    void version();
    void tabSizeFollowsTitleAndFont();
    void controlsFollowTheFontUnderASheet();
    void tabStripAfterBatchOfPages();
    void pagesAddedOneCallEach_data();
    void pagesAddedOneCallEach();
};

// Runs before each test function and each data row. The rule has to be set here and not in
// initTestCase, because Qt Test drops failOnWarning patterns when a test function ends. The
// negative lookahead lets "This plugin does not support raise()" through, while a text with any
// other beginning matches and fails the test.
void tst_RibbonBar::init()
{
    // Any warning fails the test, except the offscreen platform's notes on
    // what it cannot do.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonBar::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariants, so the pointer type has to be known to the
    // meta-type system before a spy can hand back a page with value<RibbonPage *>().
    qRegisterMetaType<RibbonPage *>();
}

void tst_RibbonBar::cleanup()
{
    // A popup may still be closing when a test returns. Waiting for it here keeps the next test
    // from starting with a popup that grabs its mouse events.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

// Batches nest by counting. The depth goes 1, 2, 1, 0 here, and the pass counter must stay still
// until the depth reaches 0, when exactly one pass runs for the whole nest.
void tst_RibbonBar::updateBatches()
{
    RibbonBar bar;
    const int before = layoutPasses(&bar);
    bar.beginUpdate();
    bar.beginUpdate();
    bar.endUpdate();
    QCOMPARE(layoutPasses(&bar), before);
    bar.endUpdate();
    QCOMPARE(layoutPasses(&bar), before + 1);
}

void tst_RibbonBar::unmatchedEndUpdate()
{
    // Surplus endUpdate calls must leave the depth at 0. Were it to fall to -2, the next
    // beginUpdate would bring it to -1 instead of 1, and a later batch would be out of step with
    // its own calls.
    RibbonBar bar;
    bar.endUpdate();
    bar.endUpdate();
    QCOMPARE(RibbonBarPrivate::get(&bar)->m_updateCount, 0);
    // The next batch still defers and lays out once.
    const int before = layoutPasses(&bar);
    bar.beginUpdate();
    // An explicit updateLayout inside a batch is deferred as well. It adds no pass of its own, and
    // its request is folded into the single pass that endUpdate runs.
    bar.updateLayout();
    QCOMPARE(layoutPasses(&bar), before);
    bar.endUpdate();
    QCOMPARE(layoutPasses(&bar), before + 1);
}

void tst_RibbonBar::resizeInsideBatch()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
    w.show(800);
    const int before = layoutPasses(w.bar);
    const QRect tabs = RibbonBarPrivate::get(w.bar)->tabBar()->geometry();
    w.bar->beginUpdate();
    w.window.resize(600, w.window.height());
    // The window passes its new size on to the bar through layout events, so the test waits for
    // the width instead of reading it at once.
    QTRY_COMPARE(w.bar->width(), 600);
    QCOMPARE(layoutPasses(w.bar), before);
    // Inside the batch the bar is already 600 wide while the tab strip keeps its old rectangle.
    // Code that runs between beginUpdate and endUpdate must therefore not trust the geometry of
    // the bar's parts.
    QCOMPARE(RibbonBarPrivate::get(w.bar)->tabBar()->geometry(), tabs);
    w.bar->endUpdate();
    QCOMPARE(layoutPasses(w.bar), before + 1);
    QCOMPARE(RibbonBarPrivate::get(w.bar)->tabBar()->width(), 600);
}

void tst_RibbonBar::firstPageSignals()
{
    RibbonBar bar;
    // The spies are attached before any page exists, because adding the first page makes it
    // current and emits both signals within addPage itself.
    QSignalSpy indexSpy(&bar, &RibbonBar::currentPageIndexChanged);
    QSignalSpy pageSpy(&bar, &RibbonBar::currentPageChanged);
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    QCOMPARE(indexSpy.count(), 1);
    QCOMPARE(indexSpy.at(0).at(0).toInt(), 0);
    QCOMPARE(pageSpy.count(), 1);
    QCOMPARE(pageSpy.at(0).at(0).value<RibbonPage *>(), page);
    QCOMPARE(bar.currentPage(), page);
    QCOMPARE(page->ribbonBar(), &bar);
    QCOMPARE(page->title(), QStringLiteral("Home"));

    // A later page is appended and does not become current.
    RibbonPage *second = bar.addPage(QStringLiteral("Insert"));
    QCOMPARE(indexSpy.count(), 1);
    QCOMPARE(bar.pages(), QList<RibbonPage *>({ page, second }));
    QCOMPARE(bar.pageIndex(second), 1);
}

void tst_RibbonBar::duplicateInsertWarns()
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    // Has to come before the call that warns. It exempts this one text from the failOnWarning rule
    // set in init, and it is an expectation too, since Qt Test fails the function if the message
    // does not arrive.
    QTest::ignoreMessage(QtWarningMsg, "RibbonBar::insertPage: Can't add page twice.");
    bar.insertPage(0, page);
    QCOMPARE(bar.pageCount(), 1);
}

void tst_RibbonBar::removeDeletesDetachKeeps()
{
    RibbonBar bar;
    // A QPointer turns null when its object is destroyed. It is checked right after removePage
    // with no event loop in between, so the page has to be deleted at once and not through
    // deleteLater.
    QPointer<RibbonPage> removed = bar.addPage(QStringLiteral("A"));
    RibbonPage *detached = bar.addPage(QStringLiteral("B"));
    bar.addPage(QStringLiteral("C"));

    bar.removePage(removed.data());
    QVERIFY(removed.isNull());
    QCOMPARE(bar.pageCount(), 2);

    // Detaching hands ownership to the caller. The page loses its parent, its bar and its default
    // action but stays alive, which is why the test deletes it itself after the second detach.
    bar.detachPage(detached);
    QCOMPARE(bar.pageCount(), 1);
    QVERIFY(!bar.pages().contains(detached));
    QCOMPARE(detached->parentWidget(), nullptr);
    QCOMPARE(detached->ribbonBar(), nullptr);
    QCOMPARE(detached->defaultAction(), nullptr);
    // The detached page can join again.
    bar.addPage(detached);
    // Only "C" is left in the bar at this point, so the returning page is appended behind it at
    // index 1 and not put back at its former place.
    QCOMPARE(bar.pageIndex(detached), 1);
    bar.detachPage(detached);
    delete detached;
    QCOMPARE(bar.pageCount(), 1);
}

void tst_RibbonBar::removeAndDetachUnknownPage()
{
    RibbonBar bar;
    bar.addPage(QStringLiteral("A"));
    // This page lives on the stack and was not added to the bar. removePage must recognise that
    // and leave it alone, since deleting a stack object would corrupt the program. The indexes 5
    // and -1 below are out of range for a bar with one page and must be ignored too.
    RibbonPage stranger;
    bar.removePage(&stranger);
    bar.detachPage(&stranger);
    bar.removePage(5);
    bar.detachPage(-1);
    QCOMPARE(bar.pageCount(), 1);

    // A page deleted by the application leaves the bar.
    auto *doomed = bar.addPage(QStringLiteral("B"));
    // The application may delete a page without asking the bar. The bar has to drop it from its
    // list during the page's destruction, so the count is right immediately.
    delete doomed;
    QCOMPARE(bar.pageCount(), 1);
}

void tst_RibbonBar::pageMovedToAnotherBar()
{
    RibbonWindow first;
    RibbonWindow second;
    first.bar->addPage(QStringLiteral("A"));
    QPointer<RibbonPage> moved = first.bar->addPage(QStringLiteral("B"));
    moved->addGroup(QStringLiteral("G"))->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextUnderIcon);
    second.bar->addPage(QStringLiteral("Z"));
    first.show();
    second.show();
    // Makes the page about to move the first bar's current one, so that bar has to give up its
    // current page as well as a list entry.
    first.bar->setCurrentPageIndex(1);

    // Added to the second bar, the page leaves the first, which then neither
    // lists it nor deletes it.
    second.bar->addPage(moved);
    QCOMPARE(moved->ribbonBar(), second.bar);
    QCOMPARE(first.bar->pageCount(), 1);
    QVERIFY(!first.bar->pages().contains(moved.data()));
    QCOMPARE(second.bar->pages(), QList<RibbonPage *>({ second.bar->page(0), moved.data() }));
    // clearPages deletes the pages the first bar still owns. The moved page surviving this shows
    // that the first bar kept no stale entry for it.
    first.bar->clearPages();
    QVERIFY(!moved.isNull());
    second.bar->setCurrentPageIndex(1);
    QCOMPARE(second.bar->currentPage(), moved.data());
    QTRY_VERIFY(moved->isVisible());
}

void tst_RibbonBar::pageChangeVeto()
{
    RibbonBar bar;
    RibbonPage *first = bar.addPage(QStringLiteral("A"));
    RibbonPage *second = bar.addPage(QStringLiteral("B"));
    bool allow = false;
    RibbonPage *asked = nullptr;
    // The handler answers through the bool reference, which works because a direct connection runs
    // it before the emit returns. With allow false the request for index 1 is refused: the handler
    // has seen the second page, yet the first stays current and currentPageChanged is not emitted.
    connect(&bar, &RibbonBar::pageAboutToBeChanged, this, [&](RibbonPage *page, bool &changed) {
        asked = page;
        changed = allow;
    });
    QSignalSpy spy(&bar, &RibbonBar::currentPageChanged);
    bar.setCurrentPageIndex(1);
    QCOMPARE(asked, second);
    QCOMPARE(bar.currentPage(), first);
    QCOMPARE(spy.count(), 0);

    allow = true;
    bar.setCurrentPageIndex(1);
    QCOMPARE(bar.currentPage(), second);
    QCOMPARE(spy.count(), 1);
    // The shown page follows the current one.
    QVERIFY(first->isHidden());

    // Setting the current index again emits nothing.
    asked = nullptr;
    bar.setCurrentPageIndex(1);
    QCOMPARE(asked, nullptr);
    QCOMPARE(spy.count(), 1);
}

void tst_RibbonBar::outOfRangeIndex()
{
    RibbonBar bar;
    RibbonPage *first = bar.addPage(QStringLiteral("A"));
    QList<RibbonPage *> asked;
    connect(&bar, &RibbonBar::pageAboutToBeChanged, this,
            [&](RibbonPage *page, bool &) { asked.append(page); });
    // An index with no page behind it still reaches pageAboutToBeChanged, once and with a null
    // page, so handlers of that signal must cope with null. The current page then stays as it was.
    bar.setCurrentPageIndex(7);
    QCOMPARE(asked, QList<RibbonPage *>({ nullptr }));
    QCOMPARE(bar.currentPage(), first);
    QCOMPARE(bar.page(7), nullptr);
    QCOMPARE(bar.page(-1), nullptr);
}

void tst_RibbonBar::movePage()
{
    RibbonBar bar;
    RibbonPage *a = bar.addPage(QStringLiteral("A"));
    RibbonPage *b = bar.addPage(QStringLiteral("B"));
    RibbonPage *c = bar.addPage(QStringLiteral("C"));
    // The page is taken out first and then inserted at the target index: A, B, C without A is B,
    // C, and index 2 puts A at the end. Currency belongs to the page and not to the position, so A
    // is still current afterwards.
    bar.movePage(a, 2);
    QCOMPARE(bar.pages(), QList<RibbonPage *>({ b, c, a }));
    QCOMPARE(bar.currentPage(), a);
    // The target 9 lies beyond the last index, and the whole call is ignored rather than clamped
    // to the end.
    bar.movePage(0, 9);
    QCOMPARE(bar.pages(), QList<RibbonPage *>({ b, c, a }));
}

void tst_RibbonBar::options()
{
    RibbonBar bar;
    QCOMPARE(bar.rowItemCount(), 3);
    QVERIFY(bar.isTitleGroupsVisible());
    // Asks for group titles explicitly, so their absence after the switch shows that simplified
    // mode overrides the setting and does not merely change a default.
    bar.setTitleGroupsVisible(true);
    QSignalSpy spy(&bar, &RibbonBar::simplifiedModeChanged);
    bar.setSimplifiedMode(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(bar.rowItemCount(), 1);
    QVERIFY(!bar.isTitleGroupsVisible());
    QVERIFY(bar.simplifiedAction()->isChecked());
    // The action and the mode are tied in both directions. Setting the mode checked the action
    // above, and unchecking the action here leaves the mode and emits the second signal.
    bar.simplifiedAction()->setChecked(false);
    QVERIFY(!bar.simplifiedMode());
    QCOMPARE(spy.count(), 2);

    QCOMPARE(bar.quickAccessBarPosition(), RibbonBar::TopPosition);
    QCOMPARE(bar.quickAccessBar()->objectName(), QStringLiteral("orv_Ribbon_Quick_Access_Bar"));
    QCOMPARE(bar.systemButton(), nullptr);
    QCOMPARE(bar.expandDirection(), Qt::RightToLeft);
    QVERIFY(bar.isContextualTabsVisible());
    QVERIFY(!bar.isMinimized());
    QVERIFY(!bar.isBackstageVisible());
    QCOMPARE(bar.searchBarAppearance(), RibbonBar::SearchBarHidden);
    // Repeated calls must return the same object. The manager has the bar as its parent, so the
    // bar's destruction deletes it and callers need not.
    QCOMPARE(bar.customizeManager(), bar.customizeManager());
    QCOMPARE(bar.customizeManager()->parent(), &bar);
    QCOMPARE(bar.progressBar(), bar.progressBar());
}

void tst_RibbonBar::acrylicPropertyName()
{
    RibbonBar bar;
    QVERIFY(!bar.isAcrylicEnabled());
    // The property is registered under the name of its setter, and code that reaches it by name
    // depends on that. setProperty returns true for a declared property but false when it merely
    // creates a dynamic one, so the return value proves that the name is declared.
    QVERIFY(bar.setProperty("setAcrylicEnabled", true));
    QVERIFY(bar.isAcrylicEnabled());
    QCOMPARE(bar.metaObject()->indexOfProperty("acrylicEnabled"), -1);
}

void tst_RibbonBar::systemButtonOnce()
{
    RibbonBar bar;
    QAction *first = bar.addSystemButton(QStringLiteral("File"));
    RibbonSystemButton *button = bar.systemButton();
    QVERIFY(button != nullptr);
    // The second addSystemButton call keeps the button, the action and its first text "File", but
    // it replaces the menu and deletes the old one. A menu pointer taken after the first call must
    // not be used after a second.
    QPointer<QMenu> firstMenu = first->menu<QMenu *>();
    QVERIFY(!firstMenu.isNull());
    QAction *second = bar.addSystemButton(QStringLiteral("Other"));
    QCOMPARE(second, first);
    QCOMPARE(bar.systemButton(), button);
    QCOMPARE(first->text(), QStringLiteral("File"));
    QVERIFY(firstMenu.isNull());
    QVERIFY(first->menu<QMenu *>() != nullptr);
    QVERIFY(!first->icon().isNull());
}

namespace {

// Computes the page height independently of the bar's own layout, to check it against. With 3 rows
// of 22, group margins 2 and 2, page margins 1 and 1 and a title of 14, it gives 66 + 4 + 2 + 14 =
// 86.
int expectedPageHeight(RibbonBar *bar)
{
    const RibbonBarPrivate *d = RibbonBarPrivate::get(bar);
    return bar->rowItemCount() * bar->rowItemHeight() + d->groupMargins().top() + d->groupMargins().bottom()
           + d->pageMargins().top() + d->pageMargins().bottom() + d->groupTitleHeight();
}

// Height of the caption row the bar draws at its top. The same amount is what the bar grows by
// when the quick access bar moves below the pages.
int titleRowHeight(RibbonBar *bar)
{
    return bar->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, bar->window());
}

// Number of pixels the page area reaches up under the tab strip. Both parts cover these pixels, so
// the sum of their heights counts them twice and they are subtracted once. The cast is needed
// because CommonStyle adds its own values to Qt's metric enum.
int overlap(RibbonBar *bar)
{
    return bar->style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonTabPageOverlap), nullptr, bar);
}

} // namespace

void tst_RibbonBar::barHeight()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
    w.show();
    const int tabs = RibbonBarPrivate::get(w.bar)->tabBar()->sizeHint().height();
    QVERIFY(tabs > 0);
    QVERIFY(w.bar->rowItemHeight() > 0);
    // Title row, tab strip and page stacked on one another, less the shared overlap. The height
    // must not depend on the width, which is why heightForWidth is tried with a very narrow 10 and
    // a very wide 5000.
    const int expected = titleRowHeight(w.bar) + tabs - overlap(w.bar) + expectedPageHeight(w.bar);
    QCOMPARE(w.bar->sizeHint().height(), expected);
    QCOMPARE(w.bar->heightForWidth(10), expected);
    QCOMPARE(w.bar->heightForWidth(5000), expected);
    QCOMPARE(w.bar->height(), expected);
    QCOMPARE(w.bar->sizeHint().width(), 400);
    // The current page fills the page area.
    const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    QCOMPARE(w.bar->currentPage()->geometry(), d->m_pageRect);
    QCOMPARE(d->m_pageRect.top(), titleRowHeight(w.bar) + tabs - overlap(w.bar));
    QVERIFY(w.bar->currentPage()->isVisible());
}

void tst_RibbonBar::barHeightWithoutTitleRow()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.show();
    // With contextual tabs off and the quick access bar at the top, the title row goes away, so
    // its height is missing from the sum below.
    w.bar->setContextualTabsVisible(false);
    const int tabs = RibbonBarPrivate::get(w.bar)->tabBar()->sizeHint().height();
    QCOMPARE(w.bar->sizeHint().height(), tabs - overlap(w.bar) + expectedPageHeight(w.bar));
    // The quick access bar moves to the left of the tab row.
    const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    // The quick access bar ends exactly where the tabs begin. If the tabs start at x 60 and the
    // quick access bar is 40 wide, its left edge must be 20, at the same top.
    QCOMPARE(d->m_quickAccessBarRect.topLeft(), d->m_tabBarRect.topLeft() - QPoint(d->m_quickAccessBarRect.width(), 0));
    QCOMPARE(w.bar->quickAccessBar()->parentWidget(), d->ribbonBarView());
}

void tst_RibbonBar::quickAccessBarBelow()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.show();
    const int above = w.bar->sizeHint().height();
    w.bar->setQuickAccessBarPosition(RibbonBar::BottomPosition);
    QCOMPARE(w.bar->sizeHint().height(), above + titleRowHeight(w.bar));
    const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    // QRect::bottom is top + height - 1, the last row still inside the rectangle, so + 1 gives the
    // first row below the page area with neither a gap nor an overlap.
    QCOMPARE(d->m_quickAccessBarRect.top(), d->m_pageAreaRect.bottom() + 1);
    QCOMPARE(d->m_quickAccessBarRect.width(), w.bar->quickAccessBar()->sizeHint().width());
}

void tst_RibbonBar::quickAccessBarPositionToggle()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.show();
    const int above = w.bar->sizeHint().height();
    // The ribbon's context menu reaches the toggle by slot name on the private object.
    QObject *d = RibbonBarPrivate::get(w.bar);
    // invokeMethod looks the slot up by its text at run time and returns false if there is none.
    // Renaming the slot therefore still compiles and shows up here.
    QVERIFY(QMetaObject::invokeMethod(d, "toggledQuickAccessBarPos"));
    QCOMPARE(w.bar->quickAccessBarPosition(), RibbonBar::BottomPosition);
    QCOMPARE(w.bar->sizeHint().height(), above + titleRowHeight(w.bar));
    QVERIFY(QMetaObject::invokeMethod(d, "toggledQuickAccessBarPos"));
    QCOMPARE(w.bar->quickAccessBarPosition(), RibbonBar::TopPosition);
    QCOMPARE(w.bar->sizeHint().height(), above);
}

void tst_RibbonBar::minimizedHeightAndPopup()
{
    RibbonWindow w;
    RibbonPage *home = w.bar->addPage(QStringLiteral("Home"));
    home->addGroup(QStringLiteral("Clipboard"))->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    RibbonPage *insert = w.bar->addPage(QStringLiteral("Insert"));
    w.show();
    const int full = w.bar->sizeHint().height();
    const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    w.bar->setMinimized(true);
    const int tabs = d->tabBar()->sizeHint().height();
    QCOMPARE(w.bar->sizeHint().height(), titleRowHeight(w.bar) + tabs);
    // Minimised, the bar is title row plus tabs, with no overlap taken off because no page lies
    // under the strip. The full height is title row + tabs - overlap + page, so the difference is
    // page - overlap.
    QCOMPARE(full - w.bar->sizeHint().height(), expectedPageHeight(w.bar) - overlap(w.bar));
    // While minimised the page area is measured within the popup and not within the bar, so it
    // starts at 0. The pages are given a new parent to match, as the check on pageParent shows.
    QCOMPARE(d->m_pageAreaRect.top(), 0);
    QCOMPARE(d->m_pageAreaRect.height(), expectedPageHeight(w.bar));
    QCOMPARE(home->parentWidget(), d->pageParent());
    QVERIFY(!d->isPagePopupVisible());

    // A click on a tab opens the page in the popup under the tab strip.
    RibbonTab *tab = d->tabBar()->ribbonTabAt(1);
    QTest::mouseClick(tab, Qt::LeftButton);
    QCOMPARE(w.bar->currentPage(), insert);
    QTRY_VERIFY(d->isPagePopupVisible());
    // The page's parent is now the popup, a window of its own with its geometry in screen
    // coordinates. The expected top is therefore mapped to global, and it uses bottom() without +
    // 1, so the popup covers the last pixel row of the tab strip.
    QWidget *popup = insert->parentWidget();
    QCOMPARE(popup->geometry().top(), w.bar->mapToGlobal(QPoint(0, d->m_tabBarRect.bottom())).y());
    QCOMPARE(popup->width(), w.bar->width());
    // Clicking the current tab again closes it.
    QTest::mouseClick(tab, Qt::LeftButton);
    QTRY_VERIFY(!d->isPagePopupVisible());

    // Leaving the minimised state moves the pages back into the bar's view and shows just the
    // current one. The page that was chosen through the popup stays current.
    w.bar->setMinimized(false);
    QCOMPARE(w.bar->sizeHint().height(), full);
    QCOMPARE(insert->parentWidget(), d->ribbonBarView());
    QVERIFY(insert->isVisible());
    QVERIFY(home->isHidden());
}

void tst_RibbonBar::optionHandlerFreesActionInPopup_data()
{
    QTest::addColumn<bool>("removeGroup");
    QTest::newRow("group removed") << true;
    QTest::newRow("option action replaced") << false;
}

// An option button's handler may destroy the very action that is being triggered, either with its
// whole group or by putting another action in its place. The popup still has a close pending for
// that action, and the test checks that this close copes with the action being gone.
void tst_RibbonBar::optionHandlerFreesActionInPopup()
{
    QFETCH(bool, removeGroup);
    RibbonWindow w;
    RibbonPage *home = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *group = home->addGroup(QStringLiteral("Font"));
    group->addAction(testIcon(), QStringLiteral("Bold"), Qt::ToolButtonTextUnderIcon);
    group->setOptionButtonVisible(true);
    w.bar->addPage(QStringLiteral("Insert"));
    w.show();
    // Moves to the other page before minimising, so that the click on tab 0 below is a real page
    // change that opens the popup on the page under test.
    w.bar->setCurrentPageIndex(1);
    w.bar->setMinimized(true);
    const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    QTest::mouseClick(d->tabBar()->ribbonTabAt(0), Qt::LeftButton);
    QTRY_VERIFY(d->isPagePopupVisible());
    QCOMPARE(w.bar->currentPage(), home);

    QPointer<QAction> option = group->optionButtonAction();
    connect(option, &QAction::triggered, group, [&] {
        if (removeGroup)
            home->removeGroup(group);
        else
            group->setOptionButtonAction(new QAction(QStringLiteral("Options")));
    });
    option->trigger();
    // The action is destroyed inside its own triggered signal, before trigger returns. The code
    // that runs after the signal must not touch it again.
    QVERIFY(option.isNull());
    // The queued close runs on an action that no longer exists: it still
    // closes the page popup and reads nothing freed.
    QTRY_VERIFY(!d->isPagePopupVisible());
    QCOMPARE(home->groupCount(), removeGroup ? 0 : 1);
}

void tst_RibbonBar::simplifiedWhileMinimised()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.show();
    w.bar->setMinimized(true);
    QStringList order;
    // Both handlers write to one list, so the list shows the order between the two signals, which
    // two separate spies could not. arg turns the bool into 0 or 1, giving texts such as
    // "minimized 0".
    connect(w.bar, &RibbonBar::minimizationChanged, w.bar,
            [&](bool on) { order << QStringLiteral("minimized %1").arg(on); });
    connect(w.bar, &RibbonBar::simplifiedModeChanged, w.bar,
            [&](bool on) { order << QStringLiteral("simplified %1").arg(on); });
    // Simplified mode needs the pages open, so entering it first leaves the minimised state.
    // Listeners hear that the bar has opened before they hear that the mode has changed.
    w.bar->setSimplifiedMode(true);
    QCOMPARE(order, QStringList({ QStringLiteral("minimized 0"), QStringLiteral("simplified 1") }));
    QVERIFY(!w.bar->isMinimized());
    QVERIFY(w.bar->simplifiedAction()->isChecked());
    // The switch itself emits once.
    order.clear();
    w.bar->simplifiedAction()->toggle();
    QCOMPARE(order, QStringList({ QStringLiteral("simplified 0") }));
}

void tst_RibbonBar::simplifiedModeDisabled()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.show();
    QVERIFY(w.bar->simplifiedModeEnabled());
    w.bar->setSimplifiedMode(true);
    QSignalSpy spy(w.bar, &RibbonBar::simplifiedModeChanged);
    // Withdrawing the feature while the mode is on also leaves the mode, with one signal, unchecks
    // the action and hides it.
    w.bar->setSimplifiedModeEnabled(false);
    QVERIFY(!w.bar->simplifiedMode());
    QVERIFY(!w.bar->simplifiedAction()->isChecked());
    QVERIFY(!w.bar->simplifiedModeEnabled());
    QCOMPARE(spy.count(), 1);
    // The backstage gives back exactly what it hid: the switch stays hidden.
    RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    // Opening and closing the backstage must restore the earlier state and not simply show
    // everything. The action was hidden before the backstage opened, so it has to be hidden
    // afterwards too.
    d->setBackstageVisible(true);
    d->setBackstageVisible(false);
    QVERIFY(!w.bar->simplifiedAction()->isVisible());
    w.bar->setSimplifiedModeEnabled(true);
    QVERIFY(w.bar->simplifiedAction()->isVisible());
}

void tst_RibbonBar::contextMenuEntries_data()
{
    // quickBar is 2 for a quick access bar with an action, 1 for an empty one and 0 for a hidden
    // one. The recorder notes separators without looking at their visibility but other entries
    // only when visible, so the empty bar still yields a leading "|" while the hidden one yields
    // none.
    QTest::addColumn<int>("quickBar");
    QTest::addColumn<QStringList>("entries");
    const QString sep = QStringLiteral("|");
    QTest::newRow("quick access bar with actions")
        << 2
        << QStringList({ QString::fromLatin1(OrvRibbonCustomizeQuickAccessToolBarDotString),
                         QString::fromLatin1(OrvRibbonShowQuickAccessToolBarBelowString), sep,
                         QString::fromLatin1(OrvRibbonCustomizeActionString),
                         QString::fromLatin1(OrvRibbonMinimizeActionString) });
    QTest::newRow("empty quick access bar")
        << 1
        << QStringList({ sep, QString::fromLatin1(OrvRibbonCustomizeActionString),
                         QString::fromLatin1(OrvRibbonMinimizeActionString) });
    QTest::newRow("hidden quick access bar")
        << 0
        << QStringList({ QString::fromLatin1(OrvRibbonCustomizeActionString),
                         QString::fromLatin1(OrvRibbonMinimizeActionString) });
}

void tst_RibbonBar::contextMenuEntries()
{
    QFETCH(int, quickBar);
    QFETCH(QStringList, entries);
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    if (quickBar == 2)
        w.bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Save"));
    w.show();
    if (quickBar == 0)
        w.bar->quickAccessBar()->hide();
    QStringList seen;
    QPointer<QMenu> shown;
    // The entries are copied out as text inside the handler, because the suppressed menu is
    // deleted before sendEvent returns and its actions cannot be read after that.
    connect(w.bar, &RibbonBar::showRibbonContextMenu, w.bar, [&](QMenu *menu, QContextMenuEvent *event) {
        shown = menu;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                seen << QStringLiteral("|");
            else if (action->isVisible())
                seen << action->text();
        }
        QCOMPARE(menu->findChild<QAction *>(QStringLiteral("customizeRibbonBar"))->text(),
                 QString::fromLatin1(OrvRibbonCustomizeActionString));
        // Ignoring the event suppresses the menu.
        event->ignore();
    });
    // The bar may already have menus among its direct children, so the test compares counts before
    // and after instead of expecting none.
    const int menusBefore = w.bar->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).size();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 5), w.bar->mapToGlobal(QPoint(50, 5)));
    QCoreApplication::sendEvent(w.bar, &event);
    QCOMPARE(seen, entries);
    // The suppressed menu is not left behind.
    QVERIFY(shown.isNull());
    QCOMPARE(w.bar->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).size(), menusBefore);
}

void tst_RibbonBar::contextMenuOpensCustomizeDialog_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("ribbonPage");
    QTest::newRow("customize the ribbon") << QStringLiteral("customizeRibbonBar") << true;
    QTest::newRow("customize the quick access bar") << QStringLiteral("customizeQAToolBar") << false;
}

void tst_RibbonBar::contextMenuOpensCustomizeDialog()
{
    QFETCH(QString, entry);
    QFETCH(bool, ribbonPage);
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Save"));
    w.show();
    QPointer<QAction> chosen;
    bool opened = false;
    // Receivers run in the order in which they were connected, so chosen is set by the time the
    // second handler triggers it. The two connections must not be swapped.
    connect(w.bar, &RibbonBar::showRibbonContextMenu, w.bar, [&](QMenu *menu, QContextMenuEvent *event) {
        chosen = menu->findChild<QAction *>(entry);
        event->ignore();
    });
    // The menu is deleted after the event; its entry is triggered before.
    connect(w.bar, &RibbonBar::showRibbonContextMenu, w.bar, [&](QMenu *, QContextMenuEvent *) {
        QVERIFY(chosen != nullptr);
        QWidget *page = nullptr;
        RibbonCustomizeDialog *dialog = w.bar->customizeDialog();
        // Triggering the entry does not return until the dialog has closed. The timer has to be
        // queued beforehand: it fires in the dialog's own event loop, notes the page and rejects
        // the dialog, which lets trigger return. Started after trigger, it would come too late and
        // the test would hang.
        QTimer::singleShot(0, dialog, [&] {
            page = dialog->currentPage();
            dialog->reject();
        });
        chosen->trigger();
        opened = true;
        if (ribbonPage)
            QVERIFY(qobject_cast<RibbonBarCustomizePage *>(page) != nullptr);
        else
            QVERIFY(qobject_cast<RibbonQuickAccessBarCustomizePage *>(page) != nullptr);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 5), w.bar->mapToGlobal(QPoint(50, 5)));
    QCoreApplication::sendEvent(w.bar, &event);
    // The checks above sit in a handler and would not run at all if the signal never came. This
    // flag makes that case fail.
    QVERIFY(opened);
}

void tst_RibbonBar::contextMenuPositionEntry()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Save"));
    w.show();
    QPointer<QMenu> shown;
    connect(w.bar, &RibbonBar::showRibbonContextMenu, w.bar, [&](QMenu *menu, QContextMenuEvent *) {
        shown = menu;
        // Choose the position entry once the menu runs.
        QTimer::singleShot(0, menu, [menu] {
            const QList<QAction *> actions = menu->actions();
            for (QAction *action : actions) {
                if (action->text() == QString::fromLatin1(OrvRibbonShowQuickAccessToolBarBelowString)) {
                    action->trigger();
                    break;
                }
            }
            menu->close();
        });
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 5), w.bar->mapToGlobal(QPoint(50, 5)));
    QCoreApplication::sendEvent(w.bar, &event);
    QCOMPARE(w.bar->quickAccessBarPosition(), RibbonBar::BottomPosition);
    // The menu deletes itself once closed.
    QTRY_VERIFY(shown.isNull());
}

void tst_RibbonBar::minimizationSignals()
{
    RibbonBar bar;
    QSignalSpy spy(&bar, &RibbonBar::minimizationChanged);
    // The second minimize finds the bar already minimised and must stay silent, so one signal is
    // counted for two calls. setMaximized(true) is the opposite change and brings the second.
    bar.minimize();
    bar.minimize();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QVERIFY(!bar.isMaximized());
    bar.setMaximized(true);
    QCOMPARE(spy.count(), 2);
    QVERIFY(bar.isMaximized());
}

void tst_RibbonBar::minimizationDisabled()
{
    RibbonBar bar;
    QSignalSpy spy(&bar, &RibbonBar::minimizationChanged);
    bar.minimize();
    // Disabling the feature opens a minimised bar and reports it with a second signal carrying
    // false. After that, minimize is ignored without any signal.
    bar.setMinimizationEnabled(false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    bar.minimize();
    QVERIFY(!bar.isMinimized());
    QCOMPARE(spy.count(), 2);
}

void tst_RibbonBar::pageSwitchInsideBatch()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    RibbonPage *b = w.bar->addPage(QStringLiteral("B"));
    w.show();
    const QRect unplaced = b->geometry();
    w.bar->beginUpdate();
    // The current page changes at once, but its placement waits for the end of the batch. The new
    // page keeps its old geometry until then and is put straight into place, with no slide, as the
    // missing graphics effect shows.
    w.bar->setCurrentPageIndex(1);
    QCOMPARE(b->geometry(), unplaced);
    w.bar->endUpdate();
    QCOMPARE(b->geometry(), RibbonBarPrivate::get(w.bar)->m_pageRect);
    QCOMPARE(b->graphicsEffect(), nullptr);
}

void tst_RibbonBar::pageSwitchAnimation()
{
    // The animation flag sits on a style object shared beyond this test, so its old value is kept
    // and put back at the end.
    CommonStyle *style = CommonStyle::ensureStyle();
    const bool animated = style->isAnimationEnabled();
    style->setAnimationEnabled(true);
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    RibbonPage *b = w.bar->addPage(QStringLiteral("B"));
    RibbonPage *c = w.bar->addPage(QStringLiteral("C"));
    w.show();
    const QRect target = RibbonBarPrivate::get(w.bar)->m_pageRect;
    w.bar->setCurrentPageIndex(1);
    QVERIFY(b->graphicsEffect() != nullptr);
    // The slide starts one page height below its goal. With a target top of 50 and a height of 90,
    // the page begins at y = 140 and moves up to 50.
    QCOMPARE(b->y(), target.y() + target.height());
    // Switching again stops the first slide and removes its effect.
    w.bar->setCurrentPageIndex(2);
    QCOMPARE(b->graphicsEffect(), nullptr);
    QVERIFY(c->graphicsEffect() != nullptr);
    // The slide ends in two observable steps, the page on its target and the effect removed, and
    // both are waited for because they depend on timers.
    QTRY_COMPARE(c->geometry(), target);
    QTRY_COMPARE(c->graphicsEffect(), nullptr);
    style->setAnimationEnabled(animated);
}

void tst_RibbonBar::bannerPlacement()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    w.show();
    QPixmap logo(40, 20);
    logo.fill(Qt::red);
    const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    w.bar->setLogoPixmap(logo, Qt::AlignLeft);
    QCOMPARE(d->m_bannerRect.left(), d->m_pageAreaRect.left());
    // The page starts right after the banner, and the banner's width serves as the x position
    // because the page area begins at 0. On the right side the page shrinks instead: a page area
    // ending at 799 with a banner 44 wide leaves the page ending at 755.
    QCOMPARE(d->m_pageRect.left(), d->m_bannerRect.width());
    w.bar->setLogoPixmap(logo, Qt::AlignRight);
    QCOMPARE(d->m_bannerRect.right(), d->m_pageAreaRect.right());
    QCOMPARE(d->m_pageRect.right(), d->m_pageAreaRect.right() - d->m_bannerRect.width());
    // A null pixmap takes the banner away, and its rectangle becomes null so that no room is
    // reserved for it.
    w.bar->setLogoPixmap(QPixmap(), Qt::AlignRight);
    QVERIFY(d->m_bannerRect.isNull());
    // A hidden banner stays hidden across minimizing.
    w.bar->minimize();
    w.bar->maximize();
    QVERIFY(d->m_banner->isHidden());
}

void tst_RibbonBar::doubleClickTogglesMinimization()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    w.bar->addPage(QStringLiteral("B"));
    w.show();
    RibbonTab *tab = RibbonBarPrivate::get(w.bar)->tabBar()->ribbonTabAt(1);
    QSignalSpy spy(w.bar, &RibbonBar::minimizationChanged);
    // A double click also delivers ordinary presses and releases to the tab. Together they must
    // cause a single change of state, and the single-click part must not open the page popup on
    // the bar that has just been minimised.
    QTest::mouseDClick(tab, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QVERIFY(w.bar->isMinimized());
    QVERIFY(!RibbonBarPrivate::get(w.bar)->isPagePopupVisible());
    tab->dblClicked();
    QVERIFY(!w.bar->isMinimized());
}

void tst_RibbonBar::wheelWhileMinimized()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    w.bar->addPage(QStringLiteral("B"));
    w.show();
    w.bar->minimize();
    RibbonTabBar *tabBar = RibbonBarPrivate::get(w.bar)->tabBar();
    const QPointF pos = tabBar->rect().center();
    // An angle delta of -120 is one wheel notch downwards, which on an open ribbon moves on to the
    // next tab. While the bar is minimised it must leave the index at 0.
    QWheelEvent wheel(pos, tabBar->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tabBar, &wheel);
    QCOMPARE(w.bar->currentPageIndex(), 0);
    // The same wheel on the open ribbon switches tabs, so the check above can fail.
    w.bar->maximize();
    QWheelEvent again(pos, tabBar->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tabBar, &again);
    QCOMPARE(w.bar->currentPageIndex(), 1);
}

void tst_RibbonBar::frameThemeNeedsMenuBar()
{
    QWidget plain;
    auto *bar = new RibbonBar(&plain);
    QSignalSpy spy(bar, &RibbonBar::frameThemeChanged);
    // A bar in a plain widget cannot take over the window frame, so the request is refused. The
    // signal is still emitted once, carrying false, so a listener learns the state that is really
    // in force.
    bar->setFrameThemeEnabled(true);
    QVERIFY(!bar->isFrameThemeEnabled());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);

    RibbonWindow w;
    QSignalSpy windowSpy(w.bar, &RibbonBar::frameThemeChanged);
    w.bar->setFrameThemeEnabled(true);
    // Asking for the state already in force is silent, which is why two calls give one signal.
    w.bar->setFrameThemeEnabled(true);
    QCOMPARE(windowSpy.count(), 1);
    QVERIFY(w.bar->isFrameThemeEnabled());
    w.bar->setFrameThemeEnabled(false);
    QVERIFY(!w.bar->isFrameThemeEnabled());
    QCOMPARE(windowSpy.count(), 2);
}

void tst_RibbonBar::cornerWidgetRightToLeft()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    auto *corner = new QLabel(QStringLiteral("corner"));
    w.bar->setCornerWidget(corner, Qt::TopRightCorner);
    w.bar->setLayoutDirection(Qt::RightToLeft);
    w.show();
    w.bar->updateLayout();
    const int hm = w.bar->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, w.bar);
    const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    // Right to left, the top right corner is mirrored to the left edge, so the tabs begin after
    // the margin and the corner widget. With a margin of 0 and a widget 36 wide, the tabs start at
    // x = 36.
    QCOMPARE(d->m_tabBarRect.left(), hm + corner->sizeHint().width());
    QVERIFY(corner->x() < w.bar->width() / 2);
}

void tst_RibbonBar::tabStripRightToLeft()
{
    // The first tab is the rightmost, the application button beyond it, and
    // a click on a tab's place reaches that tab.
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"));
    w.bar->addPage(QStringLiteral("Insert"));
    w.bar->addSystemButton(QStringLiteral("File"));
    w.bar->setLayoutDirection(Qt::RightToLeft);
    w.show();
    RibbonTabBar *tabs = RibbonBarPrivate::get(w.bar)->tabBar();
    const QRect first = tabs->tabRect(0);
    const QRect second = tabs->tabRect(1);
    QVERIFY(first.left() > second.right());
    QVERIFY(first.left() > tabs->width() / 2);
    // The button's position is mapped into the tab strip's coordinates, since the rectangles it is
    // compared with are relative to the strip.
    const QRect system(w.bar->systemButton()->mapTo(tabs, QPoint(0, 0)), w.bar->systemButton()->size());
    QVERIFY(system.left() > first.right());
    for (int i = 0; i < 2; ++i) {
        // tabRect is calculated while childAt finds the widget really lying at that spot.
        // Comparing them catches a mirrored rectangle whose tab was not moved along with it, or
        // the reverse.
        QWidget *hit = tabs->childAt(tabs->tabRect(i).center());
        QVERIFY(hit != nullptr);
        QCOMPARE(static_cast<QWidget *>(tabs->tabAt(i)), hit);
    }
    QTest::mouseClick(tabs->childAt(second.center()), Qt::LeftButton);
    QCOMPARE(w.bar->currentPageIndex(), 1);
}

void tst_RibbonBar::mdiMaximizedRelayout()
{
    // A maximised sub-window hands its buttons to the bar's corner; the bar
    // lays them out at once, not at its next resize.
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    auto *area = new QMdiArea;
    w.window.setCentralWidget(area);
    w.show();
    QMdiSubWindow *sub = area->addSubWindow(new QWidget);
    sub->show();
    QTRY_VERIFY(sub->isVisible());
    const int before = layoutPasses(w.bar);
    sub->showMaximized();
    // Checked straight after showMaximized with no event loop in between, so a pass that was
    // merely queued would not count.
    QVERIFY(layoutPasses(w.bar) > before);
    QWidget *corner = w.bar->cornerWidget(Qt::TopRightCorner);
    // Whether the sub-window's buttons arrive as a visible corner widget can differ, so the
    // geometry is checked only if they do.
    if (corner != nullptr && corner->isVisible()) {
        const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
        QVERIFY(d->m_tabBarRect.right() < corner->x());
    }
    // The sub-window's own state announcement lays the bar out there and
    // then, except inside an update batch.
    int passes = layoutPasses(w.bar);
    // Built by hand with the old state given as no state while the sub-window is maximised, so it
    // reads as a change into the maximised state. sendEvent does not take ownership, which is why
    // the same event can be sent twice.
    QWindowStateChangeEvent announced(Qt::WindowNoState, true);
    QApplication::sendEvent(sub, &announced);
    QCOMPARE(layoutPasses(w.bar), passes + 1);
    w.bar->beginUpdate();
    passes = layoutPasses(w.bar);
    QApplication::sendEvent(sub, &announced);
    QCOMPARE(layoutPasses(w.bar), passes);
    w.bar->endUpdate();
}

void tst_RibbonBar::simplifiedFontScales_data()
{
    QTest::addColumn<bool>("inPixels");
    QTest::newRow("points") << false;
    QTest::newRow("pixels") << true;
}

void tst_RibbonBar::simplifiedFontScales()
{
    QFETCH(bool, inPixels);
    RibbonBar bar;
    QFont font = bar.font();
    // A QFont holds its size either in points or in pixels, and the unit not in use reads as -1.
    // The enlargement has to work on the unit that was set, and the same factor of 1.2 shows in
    // both rows: 20 pixels become 24 and 10 points become 12.
    if (inPixels)
        font.setPixelSize(20);
    else
        font.setPointSizeF(10.0);
    bar.setFont(font);
    const RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    QCOMPARE(d->ribbonFont(), bar.font());
    bar.setSimplifiedMode(true);
    const QFont scaled = d->ribbonFont();
    if (inPixels)
        QCOMPARE(scaled.pixelSize(), 24);
    else
        QCOMPARE(scaled.pointSizeF(), 12.0);
}

void tst_RibbonBar::firstVisitLaysOutAsLater()
{
    // A page that was not current when the window was shown gets, on its
    // first visit, the layout any later pass gives it.
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"))->addAction(
        testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    RibbonPage *insert = w.bar->addPage(QStringLiteral("Insert"));
    QList<RibbonGroup *> groups;
    for (int i = 0; i < 4; ++i) {
        RibbonGroup *group = insert->addGroup(QStringLiteral("Group %1").arg(i));
        for (int j = 0; j < 3; ++j)
            group->addAction(testIcon(), QStringLiteral("Insert Command %1").arg(j), Qt::ToolButtonTextBesideIcon);
        groups << group;
    }
    w.show(1200);
    w.bar->setCurrentPageIndex(1);
    QTRY_VERIFY(insert->isVisible());
    // Delivers layout requests that are still posted, so the widths read next are those the first
    // visit settles on.
    QCoreApplication::sendPostedEvents();
    auto widths = [&groups] {
        QList<int> list;
        for (RibbonGroup *group : std::as_const(groups))
            list << group->width();
        return list;
    };
    const QList<int> first = widths();
    // Going to 1220 and back to 1200 forces fresh layout passes that end at the original width. A
    // first layout based on unfinished sizes would differ from their result.
    w.setBarWidth(1220);
    w.setBarWidth(1200);
    QCOMPARE(first, widths());
}

void tst_RibbonBar::simplifiedOverflowButton()
{
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    w.show();
    const int normalRow = w.bar->rowItemHeight();
    w.bar->setSimplifiedMode(true);
    const RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    // A simplified row is 5 pixels taller than a normal one, scaled to the bar's DPI, and group
    // titles take no height in this mode.
    QCOMPARE(w.bar->rowItemHeight(), normalRow + orv_DPIScaled(5, w.bar));
    QCOMPARE(d->groupTitleHeight(), 0);
    QVERIFY(!d->m_overflowButtonRect.isNull());
    // Room for the overflow button is set aside even while the button is hidden: a square as high
    // as the page area, plus the tab bar spacing. A page area of 800 by 40 with a spacing of 4
    // leaves the page 800 - 40 - 4 = 756 wide.
    QCOMPARE(d->m_pageRect.width(), d->m_pageAreaRect.width() - d->m_pageAreaRect.height()
                                        - w.bar->style()->pixelMetric(
                                            static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonTabBarSpacing), nullptr, w.bar));
    // Nothing in the overflow: the button stays hidden.
    QVERIFY(d->m_overflowMenuButton->isHidden());
}

namespace {

// A style whose backstage covers the ribbon's tabs.
class BackstageStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style it is given, so the CommonStyle made here is
    // deleted together with the proxy.
    BackstageStyle()
        : QProxyStyle(new CommonStyle)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        // Answers 1 to this one hint, which makes the bar hide its tab strip and the controls
        // around it while the backstage shows. The other hints go on to CommonStyle.
        if (hint == static_cast<StyleHint>(CommonStyle::SH_RibbonBackstageHideTabs))
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

// Records the bar's two primitives with the painter's opacity.
class PaintRecordingStyle : public QProxyStyle
{
public:
    PaintRecordingStyle()
        : QProxyStyle(new CommonStyle)
    {
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // The ribbon's own elements lie outside Qt's enum, hence the comparison as plain numbers.
        // The opacity is noted before the call is passed on, so it is the value the bar itself has
        // set, and passing it on keeps the painting unchanged.
        if (uint(element) == CommonStyle::PE_RibbonBarArea)
            drawn.append(QStringLiteral("area %1").arg(painter->opacity()));
        else if (uint(element) == CommonStyle::PE_RibbonBarFrame)
            drawn.append(QStringLiteral("frame %1").arg(painter->opacity()));
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Mutable because drawPrimitive is const and still has to record what it sees.
    mutable QStringList drawn;
};

void tst_RibbonBar::barPainting_data()
{
    QTest::addColumn<bool>("acrylic");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QStringList>("drawn");
    // The texts list the primitives in painting order, and arg prints an opacity of 1.0 as "1" and
    // 0.7 as "0.7". Acrylic removes the area and fades the frame, minimising removes the frame,
    // and both together leave nothing to draw.
    QTest::newRow("plain") << false << false << QStringList({QStringLiteral("area 1"), QStringLiteral("frame 1")});
    QTest::newRow("acrylic") << true << false << QStringList({QStringLiteral("frame 0.7")});
    QTest::newRow("minimized") << false << true << QStringList({QStringLiteral("area 1")});
    QTest::newRow("acrylic, minimized") << true << true << QStringList();
}

void tst_RibbonBar::barPainting()
{
    // The bar area gives way to the material background with acrylic, and
    // the page frame is drawn only while the pages show.
    QFETCH(bool, acrylic);
    QFETCH(bool, minimized);
    QFETCH(QStringList, drawn);
    // setStyle does not take ownership. The style is declared before the window so that it is
    // destroyed after it, and the bar is given back the application's style at the end.
    PaintRecordingStyle style;
    RibbonWindow w;
    w.bar->setStyle(&style);
    w.bar->addPage(QStringLiteral("A"));
    w.show();
    w.bar->setAcrylicEnabled(acrylic);
    w.bar->setMinimized(minimized);
    w.bar->updateLayout();
    // Showing the window has already painted the bar, so the record is emptied before the one grab
    // that counts. grab paints synchronously, and the list is complete when it returns.
    style.drawn.clear();
    RibbonBarPrivate::get(w.bar)->ribbonBarView()->grab();
    QCOMPARE(style.drawn, drawn);
    w.bar->setStyle(nullptr);
}

void tst_RibbonBar::titleBackgroundHalfTransparent()
{
    // A title background larger than the bar is drawn from the bar's top
    // right corner, clipped, at half opacity.
    RibbonWindow w;
    w.bar->addPage(QStringLiteral("A"));
    w.show();
    QWidget *view = RibbonBarPrivate::get(w.bar)->ribbonBarView();
    const QImage plain = view->grab().toImage();
    QPixmap background(view->width() + 50, view->height() + 50);
    background.fill(Qt::red);
    w.bar->setTitleBackground(background);
    const QImage painted = view->grab().toImage();
    // A spot of the bar's own background, clear of its widgets.
    const QPoint spot(view->width() - 2, view->height() - 2);
    const QColor under = plain.pixelColor(spot);
    const QColor over = painted.pixelColor(spot);
    // At half opacity each channel is the mean of the old colour and the red (255, 0, 0) laid over
    // it. An old value of 240 gives (240 + 255) / 2 = 247 for red and 240 / 2 = 120 for green and
    // blue. The tolerance of 1 allows for rounding in the blend.
    QVERIFY(qAbs(over.red() - (under.red() + 255) / 2) <= 1);
    QVERIFY(qAbs(over.green() - under.green() / 2) <= 1);
    QVERIFY(qAbs(over.blue() - under.blue() / 2) <= 1);
}

void tst_RibbonBar::backstageHiding()
{
    {
        // The default style hides nothing.
        RibbonWindow w;
        w.bar->addPage(QStringLiteral("A"));
        w.show();
        RibbonBarPrivate::get(w.bar)->setBackstageVisible(true);
        QVERIFY(RibbonBarPrivate::get(w.bar)->tabBar()->isVisible());
        RibbonBarPrivate::get(w.bar)->setBackstageVisible(false);
    }
    BackstageStyle style;
    RibbonWindow w;
    w.bar->setStyle(&style);
    w.bar->addPage(QStringLiteral("A"));
    w.bar->addSystemButton(QStringLiteral("File"));
    // Hidden by the application before the backstage opens. Closing the backstage must bring back
    // what the backstage hid and nothing more, so this button has to stay hidden at the end.
    w.bar->systemButton()->hide();
    w.show();
    RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    QVERIFY(w.bar->quickAccessBar()->isVisible());
    d->setBackstageVisible(true);
    QVERIFY(d->tabBar()->isHidden());
    QVERIFY(w.bar->quickAccessBar()->isHidden());
    QVERIFY(!w.bar->simplifiedAction()->isVisible());
    d->setBackstageVisible(false);
    QVERIFY(!d->tabBar()->isHidden());
    QVERIFY(!w.bar->quickAccessBar()->isHidden());
    QVERIFY(w.bar->simplifiedAction()->isVisible());
    // What the application had hidden stays hidden.
    QVERIFY(w.bar->systemButton()->isHidden());
    w.bar->setStyle(nullptr);
}

void tst_RibbonBar::partsDeletedByApplication()
{
    // The bar hands these out; an application may delete them, and the bar
    // then lays out, hides and restores without them.
    BackstageStyle style;
    RibbonWindow w;
    w.bar->setStyle(&style);
    RibbonPage *page = w.bar->addPage(QStringLiteral("A"));
    page->addGroup(QStringLiteral("G"))->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextUnderIcon);
    w.bar->addSystemButton(QStringLiteral("File"));
    w.bar->progressBar();
    w.bar->customizeManager();
    w.show();
    RibbonBarPrivate *d = RibbonBarPrivate::get(w.bar);
    // The parts are deleted while the backstage has them hidden, so the bar is holding on to them
    // for a later restore. Closing the backstage must then skip those that no longer exist.
    d->setBackstageVisible(true);
    delete w.bar->quickAccessBar();
    delete w.bar->systemButton();
    delete w.bar->searchBar();
    delete w.bar->progressBar();
    delete w.bar->customizeManager();
    d->setBackstageVisible(false);
    QVERIFY(d->tabBar()->isVisible());
    QCOMPARE(w.bar->quickAccessBar(), nullptr);
    QCOMPARE(w.bar->systemButton(), nullptr);
    QCOMPARE(w.bar->searchBar(), nullptr);
    QVERIFY(!w.bar->isBackstageVisible());

    // The steps from here to the last width change each make the bar lay out or update something
    // that involved a deleted part. Reaching the end without a crash is what is being tested.
    w.bar->setQuickAccessBarPosition(RibbonBar::BottomPosition);
    w.bar->setSearchBarAppearance(RibbonBar::SearchBarCompact);
    w.bar->setSearchBarAppearance(RibbonBar::SearchBarHidden);
    w.window.setWindowTitle(QStringLiteral("Renamed"));
    w.setBarWidth(500);
    w.bar->setQuickAccessBarPosition(RibbonBar::TopPosition);
    w.setBarWidth(700);
    // Made anew on demand.
    QVERIFY(w.bar->progressBar() != nullptr);
    QVERIFY(w.bar->customizeManager() != nullptr);
    QVERIFY(w.bar->addSystemButton(QStringLiteral("File")) != nullptr);
    QVERIFY(w.bar->systemButton() != nullptr);
    w.setBarWidth(600);
    w.bar->setStyle(nullptr);
}

void tst_RibbonBar::destructionWhileBusy()
{
    // A minimised bar with its page popup open, a collapsed group with its
    // popup open, contextual pages and a running page slide all go at once.
    CommonStyle *style = CommonStyle::ensureStyle();
    const bool animated = style->isAnimationEnabled();
    style->setAnimationEnabled(true);
    {
        auto w = std::make_unique<RibbonWindow>();
        RibbonPage *home = w->bar->addPage(QStringLiteral("Home"));
        RibbonGroup *group = home->addGroup(QStringLiteral("G"));
        for (int i = 0; i < 3; ++i)
            group->addAction(testIcon(), QStringLiteral("Command %1").arg(i), Qt::ToolButtonTextUnderIcon);
        RibbonPage *tools = w->bar->addPage(QStringLiteral("Tools"));
        tools->setContextTitle(QStringLiteral("Table"));
        tools->setContextGroupName(QStringLiteral("t"));
        w->show();
        // Changing the page and changing back starts slides that may still be running when the
        // widgets below are destroyed.
        w->bar->setCurrentPageIndex(1);
        w->bar->setCurrentPageIndex(0);
        // At a width of 12 the group cannot show its controls and collapses into a single button,
        // which a click then opens as a popup.
        w->setBarWidth(12);
        QVERIFY(group->isReduced());
        QTest::mouseClick(group, Qt::LeftButton);
        QTRY_VERIFY(RibbonGroupPrivate::get(group)->popup()->isVisible());
        // Deleting the page deletes its group and the open popup with it.
        delete home;
        QCOMPARE(w->bar->pageCount(), 1);
        w->bar->minimize();
        // Opens the popup for the one page that is left. The scope ends with it still showing, so
        // the window's destruction has to take an open popup down with it.
        RibbonBarPrivate::get(w->bar)->showPagePopup(w->bar->currentPage());
        QTRY_VERIFY(RibbonBarPrivate::get(w->bar)->isPagePopupVisible());
    }
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    style->setAnimationEnabled(animated);
}

void tst_RibbonBar::mainWindow()
{
    RibbonMainWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("RibbonMainWindow"));
    // The window supplies a bar without being given one. Repeated calls return that same bar, and
    // it is installed as the window's menu widget.
    RibbonBar *bar = window.ribbonBar();
    QVERIFY(bar != nullptr);
    QCOMPARE(window.ribbonBar(), bar);
    QCOMPARE(window.menuWidget(), bar);
    // The widget overload stays reachable next to the style one.
    auto *central = new QLabel(QStringLiteral("central"));
    window.setCentralWidget(central);
    QCOMPARE(window.centralWidget(), central);
    // The cast picks the overload that takes a style, since a bare nullptr would fit both. A null
    // style must leave the central widget in place.
    window.setCentralWidget(static_cast<QStyle *>(nullptr));
    QCOMPARE(window.centralWidget(), central);

    auto *other = new RibbonBar;
    window.setRibbonBar(other);
    QCOMPARE(window.ribbonBar(), other);
}

void tst_RibbonBar::mainWindowForeignMenuWidget()
{
    RibbonMainWindow window;
    auto *label = new QLabel;
    // The application has put its own widget in the menu's place. ribbonBar must then return null
    // rather than create a bar, which would push that widget out.
    window.setMenuWidget(label);
    QCOMPARE(window.ribbonBar(), nullptr);
    QCOMPARE(window.menuWidget(), label);
}

void tst_RibbonBar::version()
{
    // The exact version text is pinned here and has to change together with the library's version.
    // Wrapping both sides in QByteArray compares the characters and not the addresses.
    QCOMPARE(QByteArray(getRibbonVersion()), QByteArray("8.0.1"));
}

void tst_RibbonBar::tabSizeFollowsTitleAndFont()
{
    // A tab's size is measured once per title, font and style, not on every
    // layout pass: after a change it is what a tab made now with that title
    // measures.
    const QString longer = QStringLiteral("Home and everything else");
    RibbonWindow w;
    RibbonTabBar *tabs = RibbonBarPrivate::get(w.bar)->tabBar();
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    w.bar->addPage(QStringLiteral("View"));
    w.show();
    const int shortWidth = tabs->tabAt(0)->sizeHint().width();
    page->setTitle(longer);
    // Adds a tab made now with the same title, at index 2, as the reference. If the renamed tab
    // still had its old cached size, the two hints would differ.
    w.bar->addPage(longer);
    QCOMPARE(tabs->tabAt(0)->sizeHint(), tabs->tabAt(2)->sizeHint());
    QVERIFY(tabs->tabAt(0)->sizeHint().width() > shortWidth);

    const QSize before = tabs->tabAt(0)->sizeHint();
    QFont font = w.bar->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    w.bar->setFont(font);
    // The new font reaches the tabs through events, so the growth is waited for. The tab added
    // next, at index 3, is measured directly in the larger font and serves as the reference again.
    QTRY_VERIFY(tabs->tabAt(0)->sizeHint().width() > before.width());
    w.bar->addPage(longer);
    QCOMPARE(tabs->tabAt(0)->sizeHint(), tabs->tabAt(3)->sizeHint());
}

void tst_RibbonBar::controlsFollowTheFontUnderASheet()
{
    // Under a style sheet Qt hands a later font to no child: the ribbon
    // hands its own down, to its controls and the application's widgets in
    // its groups and status bar, as it changes. A widget the application
    // gave a font of its own keeps it.
    const QFont system = QApplication::font();
    // The sheet and the font belong to the whole application. A scope guard restores them even
    // when a failed check returns from the test early.
    const auto restore = qScopeGuard([&system] {
        qApp->setStyleSheet(QString());
        QApplication::setFont(system);
    });
    // What the rule says does not matter, since no line edit is used here. Having any application
    // style sheet is what changes the way Qt passes fonts on.
    qApp->setStyleSheet(QStringLiteral("QLineEdit { padding: 2px; }"));
    RibbonMainWindow window;
    RibbonBar *bar = window.ribbonBar();
    RibbonGroup *group = bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Font"));
    auto *combo = new QComboBox;
    combo->addItem(QStringLiteral("Calibri"));
    group->addWidget(combo);
    auto *label = new QLabel(QStringLiteral("Size"));
    group->addWidget(label);
    auto *own = new QLabel(QStringLiteral("Own"));
    group->addWidget(own);
    QFont ownFont = system;
    // The label's own font is 1 point larger than the system's and the later one is 7 larger. With
    // a system size of 9 these are 10 and 16, so a label that wrongly followed the change could
    // not pass for one that kept its font.
    ownFont.setPointSize(system.pointSize() + 1);
    own->setFont(ownFont);
    auto *statusBar = new RibbonStatusBar;
    auto *status = new QLabel(QStringLiteral("Ready"));
    statusBar->addWidget(status);
    window.setStatusBar(statusBar);
    window.setCentralWidget(new QWidget);
    window.resize(900, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(combo->isVisible() && status->isVisible());
    QFont larger = system;
    larger.setPointSize(system.pointSize() + 7);
    QApplication::setFont(larger);
    // A font set for a class name takes precedence over the general one, so both ribbon classes
    // are given the new font by name as well.
    for (const char *name : { "RibbonBar", "RibbonStatusBar" })
        QApplication::setFont(larger, name);
    QTRY_COMPARE(bar->font().pointSize(), larger.pointSize());
    QTRY_COMPARE(combo->font().pointSize(), larger.pointSize());
    QCOMPARE(label->font().pointSize(), larger.pointSize());
    QCOMPARE(group->titleFont().pointSize(), larger.pointSize());
    QTRY_COMPARE(status->font().pointSize(), larger.pointSize());
    QCOMPARE(own->font().pointSize(), ownFont.pointSize());
    // The controls are laid out for it: the combo box is as tall as it asks.
    QTRY_VERIFY(combo->height() >= combo->sizeHint().height());
}

void tst_RibbonBar::tabStripAfterBatchOfPages()
{
    // The tab strip is laid out once at the end of a batch, however many
    // pages came: each tab then sits after the one before, at its size.
    RibbonWindow w;
    w.show(1200);
    w.bar->beginUpdate();
    for (int i = 0; i < 6; ++i)
        w.bar->addPage(QStringLiteral("Page %1").arg(i));
    w.bar->endUpdate();
    RibbonTabBar *tabs = RibbonBarPrivate::get(w.bar)->tabBar();
    QCOMPARE(tabs->count(), 6);
    for (int i = 1; i < tabs->count(); ++i) {
        const QRect previous = tabs->tabAt(i - 1)->geometry();
        const QRect tab = tabs->tabAt(i)->geometry();
        // QRect::right is left + width - 1, so a tab at 10 with a width of 50 ends at 59 and the
        // next must start at 60, with neither a gap nor an overlap.
        QCOMPARE(tab.left(), previous.right() + 1);
        QCOMPARE(tab.width(), tabs->tabAt(i)->sizeHint().width());
    }
}

void tst_RibbonBar::pagesAddedOneCallEach_data()
{
    QTest::addColumn<bool>("atFront");
    QTest::newRow("appended") << false;
    QTest::newRow("inserted before the current page") << true;
}

void tst_RibbonBar::pagesAddedOneCallEach()
{
    // Pages added one call each to a shown bar that already has its current
    // page cost one layout pass in all, run on the layout request; geometry
    // asked for in between is current all the same.
    QFETCH(bool, atFront);
    RibbonWindow w;
    RibbonPage *home = w.bar->addPage(QStringLiteral("Home"));
    w.show(1200);
    QVERIFY(home->isVisible());
    RibbonTabBar *tabs = RibbonBarPrivate::get(w.bar)->tabBar();
    const int before = layoutPasses(w.bar);
    for (int i = 0; i < 5; ++i)
        w.bar->insertPage(atFront ? 0 : -1, QStringLiteral("Page %1").arg(i));
    QCOMPARE(layoutPasses(w.bar), before);
    QCOMPARE(w.bar->currentPage(), home);
    QCOMPARE(w.bar->currentPageIndex(), atFront ? 5 : 0);
    QVERIFY(home->isVisible());

    QCOMPARE(tabs->count(), 6);
    QList<QRect> rects;
    for (int i = 0; i < tabs->count(); ++i) {
        // Read while the layout is still pending, so tabRect has to bring the strip up to date by
        // itself. The rectangles are kept and compared again after the real pass, which must
        // arrive at the same result.
        const QRect rect = tabs->tabRect(i);
        QCOMPARE(rect.width(), tabs->tabAt(i)->sizeHint().width());
        if (i > 0)
            QCOMPARE(rect.left(), rects.last().right() + 1);
        rects.append(rect);
    }
    // The single pass runs once the event loop delivers the layout request. Five insertions
    // therefore raise the counter by 1 and not by 5.
    QTRY_COMPARE(layoutPasses(w.bar), before + 1);
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->tabRect(i), rects.at(i));
}

// Defines a main function that creates the QApplication and runs the slots. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_RibbonBar)
#include "tst_ribbonbar.moc"
