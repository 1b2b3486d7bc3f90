// The navigation view with its items, and the tabbed edge frame and view.
#include "navigationtesthelpers.h"

#include "navigationedgeframe.h"
#include "navigationtabbar_p.h"
#include "nativehelpers.h"
#include "navigationview.h"
#include "styleoptiontab.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <utility>

using namespace NavigationTest;

namespace {

// The pages a test made; the frame never deletes one, so those no item
// took along go after the test, as an application deletes its pages.
QList<QPointer<QWidget>> &madePages()
{
    // The list lives for the whole run and is handed out by reference, so pages added by makePage
    // stay known until cleanup takes them. Each entry is a QPointer that turns null when an item
    // or a test deletes the page, which keeps the later delete from hitting it twice.
    static QList<QPointer<QWidget>> pages;
    return pages;
}

// The page starts without a parent; the item or frame it is handed to takes it in later. Its name
// serves as both label text and object name, so failure messages can tell pages apart. Being in
// the list, it is freed even when a failed check leaves the test early.
QWidget *makePage(const QString &name)
{
    auto *page = new QLabel(name);
    page->setObjectName(name);
    madePages().append(page);
    return page;
}

} // namespace

// Qt Test runs the private slots: initTestCase once, then init, the test and cleanup for each row.
// A slot ending in _data fills the table of the test it is named after, so the two names must stay
// in step.
class tst_NavigationView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void modeFollowsWidth_data();
    void modeFollowsWidth();
    void narrowingClosesWideningOpens();
    void minimalPaneSlidesIn();
    void dockedPaneResizesAtOnce();
    void backButton();
    void pageItemsNavigate();
    void removingAndDeletingPageItems();
    void actionsMakeItems();
    void itemSizes();
    void headerTitle();
    void widgetItem();
    void widgetAndPageDeletedByTheApplication();
    void settingsItemAtTheBottom();
    void settingsItemDeletedByTheApplication();
    void currentItemPainting();
    void tabEntersThePage();
    void tabPassesOverItemsWithoutFocus_data();
    void tabPassesOverItemsWithoutFocus();
    void arrowsWalkItemsAsAList_data();
    void arrowsWalkItemsAsAList();
    void keysWalkTheWholeColumn_data();
    void keysWalkTheWholeColumn();
    void tabRunsTheWholeView_data();
    void tabRunsTheWholeView();

    void untitledTab();
    void revisitSelectsExistingTab();
    void minimalPaneClosesOnChoice_data();
    void minimalPaneClosesOnChoice();
    void separatorDrawsALine();
    void closedTabNamesItsPage_data();
    void closedTabNamesItsPage();
    void closingTabDropsPage();
    void edgeFrameLetsEveryPageGo();
    void tabsFollowPages_data();
    void tabsFollowPages();
    void viewAgreesWithFrame_data();
    void viewAgreesWithFrame();
    void expandButtonFollowsTabs();
    void expandingMakesTabsTaller();
    void addPageButtonRequestsPage();
    void edgeViewTearDownNavigatesNowhere();
    void reshownPageKeepsItsTitle_data();
    void reshownPageKeepsItsTitle();
};

void tst_NavigationView::initTestCase()
{
    // The thresholds below are device-independent pixels; they are screen
    // pixels here only while scaling is the identity.
    QWidget probe;
    // When a check fails here, Qt Test runs none of the tests, which spares a scaled screen a long
    // list of misleading geometry failures. 1080 and 639 are widths at the edges of the modes in
    // modeFollowsWidth.
    QCOMPARE(orv_DPIScaled(1080, &probe), 1080);
    QCOMPARE(orv_DPIScaled(639, &probe), 639);
}

// Runs after each row, also after a failed one, so pages do not pile up from test to test.
void tst_NavigationView::cleanup()
{
    // The exchange empties the shared list before the first delete, so the next test starts with
    // none. The loop walks the old list, which lives until the loop ends. Deleting a null entry
    // does nothing.
    for (const QPointer<QWidget> &page : std::exchange(madePages(), {}))
        delete page.data();
}

void tst_NavigationView::init()
{
    failOnUnexpectedWarnings();
}

// The rows sit on both sides of each threshold: 1080 is the narrowest full view, 1079 the widest
// compact one, 640 the narrowest compact one and 639 the widest minimal one. A threshold that
// moves by one pixel fails a row.
void tst_NavigationView::modeFollowsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("mode");
    QTest::newRow("1080") << 1080 << int(Orvane::ExpandingFull);
    QTest::newRow("1079") << 1079 << int(Orvane::ExpandingCompact);
    QTest::newRow("640") << 640 << int(Orvane::ExpandingCompact);
    QTest::newRow("639") << 639 << int(Orvane::ExpandingMinimal);
}

void tst_NavigationView::modeFollowsWidth()
{
    QFETCH(int, width);
    QFETCH(int, mode);
    NavigationView view;
    view.resize(width, 500);
    view.show();
    QCOMPARE(int(view.expandingMode()), mode);
    // The frame starts below the 52-pixel header row, whatever mode the width gives.
    QCOMPARE(view.frame()->geometry().top(), 52);
}

// One view passes from full to compact and back to full, so each step starts from the state the
// step before it left. The modes follow from the widths: 1200 and 1100 reach 1080, while 900 does
// not.
void tst_NavigationView::narrowingClosesWideningOpens()
{
    NavigationView view;
    NavigationViewPageItem *item = view.addPageItem(squareIcon(16), QStringLiteral("Inbox"), nullptr);
    view.resize(1200, 500);
    view.show();
    QVERIFY(view.isPaneOpen());
    QCOMPARE(view.viewMenuItems()->geometry(), QRect(0, 0, 320, 500));
    QCOMPARE(item->size(), QSize(320, 48));
    // The frame takes what the column and the header leave: 1200 - 320 = 880 wide and 500 - 52 =
    // 448 high.
    QCOMPARE(view.frame()->geometry(), QRect(320, 52, 880, 448));
    view.resize(900, 500);
    QCOMPARE(view.expandingMode(), Orvane::ExpandingCompact);
    QVERIFY(!view.isPaneOpen());
    // A column that closes because of a resize must not slide. The geometry checks below read the
    // final places straight after the resize and would otherwise see a state halfway.
    QCOMPARE(view.menuAnimation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(view.viewMenuItems()->geometry(), QRect(0, 0, 48, 500));
    // The closed column still takes 48 pixels in compact mode, so the frame gets 900 - 48 = 852.
    QCOMPARE(view.frame()->geometry(), QRect(48, 52, 852, 448));
    // The items follow the column's width.
    QCOMPARE(item->size(), QSize(48, 48));
    QCOMPARE(item->pos().x(), 0);
    // The column's material changes with the mode too: blended within the application while
    // compact, with the background once the view is full again.
    QCOMPARE(view.viewMenuItems()->blendType(), MaterialWidget::InAppBlend);
    view.resize(1100, 500);
    QVERIFY(view.isPaneOpen());
    QCOMPARE(view.viewMenuItems()->blendType(), MaterialWidget::BackgroundBlend);
}

// In minimal mode the pane keeps its full width of 320 and changes place instead of size. The test
// follows it from its place left of the view into sight, then out again without an animation.
void tst_NavigationView::minimalPaneSlidesIn()
{
    NavigationView view;
    view.resize(600, 400);
    view.show();
    QCOMPARE(view.expandingMode(), Orvane::ExpandingMinimal);
    QVERIFY(!view.isPaneOpen());
    // A closed pane waits at x = -320, just outside the left edge, so the frame below has the
    // whole 600 pixels.
    QCOMPARE(view.viewMenuItems()->geometry(), QRect(-320, 0, 320, 400));
    QCOMPARE(view.frame()->geometry(), QRect(0, 52, 600, 348));
    // Back and menu buttons sit side by side in the header row.
    QCOMPARE(view.menuButton()->pos(), QPoint(view.backButton()->width() + 3, 0));

    view.menuButton()->click();
    QVERIFY(view.isPaneOpen());
    QPropertyAnimation *animation = view.menuAnimation();
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->duration(), 250);
    QCOMPARE(animation->endValue().toRect(), QRect(0, 0, 320, 400));
    // Setting the time to the full duration puts the animation at its end value at once, so the
    // test need not wait 250 milliseconds.
    animation->setCurrentTime(250);
    QCOMPARE(view.viewMenuItems()->geometry(), QRect(0, 0, 320, 400));

    // Inside an update bracket nothing slides.
    view.beginUpdate();
    // The pane closes within the bracket, and the new place counts once the bracket ends: x is
    // -320 with the animation stopped. Without the bracket, a change in this mode starts the slide
    // seen above.
    view.setPaneOpen(false);
    QVERIFY(view.isUpdating());
    view.endUpdate();
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(view.viewMenuItems()->x(), -320);
}

// A full view's column shares the row with the frame, so opening, closing and a new open length
// all apply in the same call. The widths are read without running the event loop.
void tst_NavigationView::dockedPaneResizesAtOnce()
{
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    view.setPaneOpen(false);
    QCOMPARE(view.menuAnimation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(view.viewMenuItems()->width(), 48);
    // The header starts where the column ends: 1200 - 48 = 1152 wide.
    QCOMPARE(view.header()->geometry(), QRect(48, 0, 1152, 52));
    view.setPaneOpen(true);
    QCOMPARE(view.viewMenuItems()->width(), 320);
    // The pane is open at this point, so the new open length shows at once; a closed column keeps
    // its 48 pixels.
    view.setPanelOpenLength(200);
    QCOMPARE(view.viewMenuItems()->width(), 200);
}

// The button has two duties in order: it goes back while there is an earlier page, then it closes
// the pane. Three presses after visiting A and B go through both and past the end.
void tst_NavigationView::backButton()
{
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    NavigationViewPageItem *a = view.addPageItem(squareIcon(16), QStringLiteral("A"), makePage(QStringLiteral("A")));
    NavigationViewPageItem *b = view.addPageItem(squareIcon(16), QStringLiteral("B"), makePage(QStringLiteral("B")));
    a->click();
    b->click();
    QCOMPARE(view.frame()->page(), b->page());
    // B was shown after A, so this press returns to A. The current item follows the page, and the
    // pane stays open.
    view.backButton()->click();
    QCOMPARE(view.frame()->page(), a->page());
    QCOMPARE(view.currentItem(), a);
    QVERIFY(view.isPaneOpen());
    // A is the oldest page, so nothing is left to go back to and the press closes the pane
    // instead.
    view.backButton()->click();
    QVERIFY(!view.isPaneOpen());
    QCOMPARE(view.frame()->page(), a->page());
    // With no earlier page and the pane closed, a further press changes nothing; in particular it
    // must not open the pane again.
    view.backButton()->click();
    QVERIFY(!view.isPaneOpen());
}

void tst_NavigationView::pageItemsNavigate()
{
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    QWidget *page = makePage(QStringLiteral("Mail"));
    NavigationViewPageItem *item = view.addPageItem(squareIcon(16), QStringLiteral("Mail"), page);
    // Adding the item puts the page into the frame at once, long before it is shown. It must be
    // hidden there, or it would lie over the frame's content.
    QCOMPARE(page->parentWidget(), view.frame());
    // isVisibleTo asks whether the page would show if the frame did, so the answer does not depend
    // on the window being on screen.
    QVERIFY(!page->isVisibleTo(view.frame()));
    QCOMPARE(item->transition(), Orvane::DrillIn);
    item->setTransition(Orvane::SlideUp);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(view.frame()->page(), page);
    QCOMPARE(view.frame()->title(), QStringLiteral("Mail"));
    // The history entry carries the transition set on the item in place of its DrillIn default.
    QCOMPARE(view.frame()->history().first().transition, Orvane::SlideUp);
    QCOMPARE(view.currentItem(), item);
    QCOMPARE(view.findItemByPage(page), item);
    QCOMPARE(view.findItemByPage(nullptr), nullptr);
}

// Ownership runs from view to item to page. The test takes the ways to break that chain one by
// one: an item removed, an item deleted, and the view deleted with an item still in it.
void tst_NavigationView::removingAndDeletingPageItems()
{
    auto *view = new NavigationView;
    view->resize(1200, 400);
    QPointer<QWidget> kept = makePage(QStringLiteral("Kept"));
    QPointer<QWidget> gone = makePage(QStringLiteral("Gone"));
    QPointer<NavigationViewPageItem> keptItem = view->addPageItem(squareIcon(16), QStringLiteral("Kept"), kept);
    QPointer<NavigationViewPageItem> goneItem = view->addPageItem(squareIcon(16), QStringLiteral("Gone"), gone);
    keptItem->click();

    // The using declaration gives removeItem a public name in a derived struct. The function still
    // belongs to NavigationView, so the member pointer taken below has that class's type and works
    // on a plain view without a cast.
    struct ViewAccess : NavigationView
    {
        using NavigationView::removeItem;
    };
    const auto remove = &ViewAccess::removeItem;
    (view->*remove)(keptItem);
    // Removal deletes nothing: item and page both end up without a parent. As the page was the one
    // shown, the current item and the history must be empty as well.
    QVERIFY(!kept.isNull());
    QCOMPARE(kept->parentWidget(), nullptr);
    QCOMPARE(keptItem->parentWidget(), nullptr);
    QCOMPARE(view->items().size(), 1);
    QCOMPARE(view->currentItem(), nullptr);
    QVERIFY(view->frame()->history().isEmpty());

    // Deleting an item takes its page along and takes the item off the view's list.
    delete goneItem.data();
    QVERIFY(gone.isNull());
    QVERIFY(view->items().isEmpty());

    // The view's end deletes its items and their pages, and its frame.
    QPointer<QWidget> last = makePage(QStringLiteral("Last"));
    view->addPageItem(squareIcon(16), QStringLiteral("Last"), last)->click();
    QPointer<NavigationFrame> frame = view->frame();
    delete view;
    QVERIFY(last.isNull());
    QVERIFY(frame.isNull());
    // The removed item and its page no longer belonged to the view, so they outlive it. The item
    // still owns its page, which is why deleting the item below ends both.
    QVERIFY(!kept.isNull());
    delete keptItem.data();
    QVERIFY(kept.isNull());
}

// Each action added to the view gets an item of its own, found through itemByAction. The item
// lives as long as the action stays in the view.
void tst_NavigationView::actionsMakeItems()
{
    NavigationView view;
    auto *menu = new QWidget(&view);
    QAction *action = view.addAction(squareIcon(16), QStringLiteral("Share"), menu);
    QAction *separator = view.addSeparator();
    QCOMPARE(view.items().size(), 2);
    NavigationViewItem *item = view.itemByAction(action);
    QVERIFY(item);
    QCOMPARE(item->menu(), menu);
    QVERIFY(qobject_cast<NavigationViewItem *>(item));
    QPointer<NavigationViewItem> separatorItem = view.itemByAction(separator);
    QVERIFY(dynamic_cast<NavigationViewItemSeparator *>(separatorItem.data()));
    // A click on the item must reach the action, and once: a second trigger would run the
    // application's command twice.
    QSignalSpy triggered(action, &QAction::triggered);
    item->click();
    QCOMPARE(triggered.count(), 1);

    // The item is gone when the call returns. The QPointer is checked without an event loop in
    // between, so a deferred deletion would fail here.
    view.removeAction(separator);
    QVERIFY(separatorItem.isNull());
    QCOMPARE(view.items().size(), 1);
    QVERIFY(dynamic_cast<NavigationViewItemHeader *>(view.addHeader(QStringLiteral("Section"))));
    QCOMPARE(view.items().last()->text(), QStringLiteral("Section"));
    // Clearing drops the action's item and the header alike.
    view.clear();
    QVERIFY(view.items().isEmpty());
}

// An item's size hint depends on mode and pane together: 48 wide in a closed compact column, the
// full 320 otherwise.
void tst_NavigationView::itemSizes()
{
    NavigationView view;
    view.resize(900, 400);
    view.show();
    NavigationViewPageItem *item = view.addPageItem(squareIcon(16), QStringLiteral("Inbox"), nullptr);
    QCOMPARE(view.expandingMode(), Orvane::ExpandingCompact);
    QCOMPARE(item->sizeHint(), QSize(48, 48));
    view.setPaneOpen(true);
    QCOMPARE(item->sizeHint(), QSize(320, 48));
    // The mode is set by hand here; a width of 900 gives compact by itself.
    view.setExpandingMode(Orvane::ExpandingMinimal);
    view.setPaneOpen(false);
    // A closed minimal pane is out of sight rather than narrow, so its items keep the open width
    // and need no new layout as the pane slides in.
    QCOMPARE(item->sizeHint(), QSize(320, 48));
    // A click on an item without page navigates nowhere.
    item->click();
    QCOMPARE(view.frame()->page(), nullptr);
}

void tst_NavigationView::headerTitle()
{
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    view.addPageItem(squareIcon(16), QStringLiteral("Calendar"), makePage(QStringLiteral("Cal")))->click();
    // Without a title of its own the header shows the title of the page in the frame; a title set
    // on the header takes precedence.
    QCOMPARE(view.header()->displayedTitle(), QStringLiteral("Calendar"));
    view.header()->setTitle(QStringLiteral("Own"));
    QCOMPARE(view.header()->displayedTitle(), QStringLiteral("Own"));
    QCOMPARE(view.header()->textRect(), view.header()->rect().adjusted(24, 0, -24, 0));
    view.resize(600, 400);
    // In minimal mode the two buttons lie in the header row. The text starts after the back
    // button, a gap of 3, the menu button, another gap of 3 and a margin of 12, in place of the
    // plain margin of 24.
    const int inset = view.backButton()->width() + 3 + view.menuButton()->width() + 3 + 12;
    QCOMPARE(view.header()->textRect().left(), inset);
}

void tst_NavigationView::widgetItem()
{
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    QPointer<QLineEdit> first = new QLineEdit;
    NavigationViewWidgetItem *item = view.addWidgetItem(squareIcon(16), first);
    // The item becomes the parent of the widget and so takes over its deletion.
    QCOMPARE(first->parentWidget(), item);
    QCOMPARE(item->sizeHint(), QSize(320, first->sizeHint().height()));
    item->resize(320, 30);
    // The widget starts after the 48-pixel icon column and leaves a fifth of that, 9.6 pixels,
    // free at the right. 320 - 48 - 9.6 is 262.4, cut to 262.
    QCOMPARE(first->geometry(), QRect(48, 0, int(320 - 48 - 48 * 0.2), 30));
    QPointer<QLineEdit> second = new QLineEdit;
    // Setting another widget deletes the one before it, so a caller must not keep using the old
    // pointer.
    item->setWidget(second);
    QVERIFY(first.isNull());
    QCOMPARE(item->widget(), second.data());
}

// The application may delete a widget or page that an item holds. The item must then forget it, or
// layout, clicks and the view's own end would use a dead pointer.
void tst_NavigationView::widgetAndPageDeletedByTheApplication()
{
    auto *view = new NavigationView;
    view->resize(1200, 400);
    view->show();
    auto *edit = new QLineEdit;
    QPointer<NavigationViewWidgetItem> widgetItem = view->addWidgetItem(squareIcon(16), edit);
    auto *page = makePage(QStringLiteral("Closed"));
    QPointer<NavigationViewPageItem> pageItem = view->addPageItem(squareIcon(16), QStringLiteral("Closed"), page);
    pageItem->click();
    QCOMPARE(view->frame()->page(), page);

    // The page deleted here is the one shown, so the frame has to let go of it as well as the
    // item.
    delete edit;
    delete page;
    QCOMPARE(widgetItem->widget(), nullptr);
    QCOMPARE(pageItem->page(), nullptr);
    // An item made without a widget gives the measure: one that lost its widget must ask for the
    // same size.
    NavigationViewWidgetItem *empty = view->addWidgetItem(squareIcon(16), nullptr);
    QCOMPARE(widgetItem->sizeHint(), empty->sizeHint());
    // The resize runs the item's layout with no widget to place.
    widgetItem->resize(300, 40);
    pageItem->click(); // nothing left to show
    QCOMPARE(view->frame()->page(), nullptr);
    delete view; // deletes neither a second time
    QVERIFY(widgetItem.isNull());
    QVERIFY(pageItem.isNull());
}

void tst_NavigationView::settingsItemAtTheBottom()
{
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    QVERIFY(!view.hasSettingsItem());
    // The settings item is made on the first request, so this call has an effect; hasSettingsItem
    // asks without making one. A second call returns the same item.
    NavigationViewPageItem *settings = view.settingsItem();
    QCOMPARE(view.settingsItem(), settings);
    QCOMPARE(settings->text(), QStringLiteral("Settings"));
    // The item stands apart from the list of items, yet findItemByPage and currentItem know it, as
    // checked below.
    QVERIFY(!view.items().contains(settings));
    // QRect::bottom() is top + height - 1, so an item that ends exactly at the column's foot has
    // its bottom at the column's height minus one.
    QCOMPARE(settings->geometry().bottom(), view.viewMenuItems()->height() - 1);
    QWidget *page = makePage(QStringLiteral("Prefs"));
    settings->setPage(page);
    QCOMPARE(view.findItemByPage(page), settings);
    settings->click();
    QCOMPARE(view.frame()->page(), page);
    QCOMPARE(view.frame()->title(), QStringLiteral("Settings"));
    QCOMPARE(view.currentItem(), settings);
}

// Deleting the settings item must leave the view as if it had none: no current item, no page, and
// a layout that no longer touches it.
void tst_NavigationView::settingsItemDeletedByTheApplication()
{
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    NavigationViewPageItem *settings = view.settingsItem();
    QPointer<QWidget> page = makePage(QStringLiteral("Prefs"));
    settings->setPage(page);
    settings->click();
    QCOMPARE(view.currentItem(), settings);

    delete settings; // takes its page along
    QVERIFY(page.isNull());
    QVERIFY(!view.hasSettingsItem());
    QCOMPARE(view.currentItem(), nullptr);
    QCOMPARE(view.frame()->page(), nullptr);
    view.resize(1100, 380); // lays the column out without it
    QVERIFY(!view.hasSettingsItem());
    NavigationViewPageItem *again = view.settingsItem(); // a new one on request
    QVERIFY(again);
    QCOMPARE(again->geometry().bottom(), view.viewMenuItems()->height() - 1);
}

void tst_NavigationView::currentItemPainting()
{
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    NavigationViewPageItem *item = view.addPageItem(squareIcon(64, Qt::red), QStringLiteral("Inbox"),
                                                    makePage(QStringLiteral("Inbox")));
    // The size is fixed by hand so that the pixel positions below hold: the middle of the item is
    // at y = 24.
    item->resize(320, 48);
    setWhiteBackground(item);
    // Scans row by row and returns the first red pixel, which is the icon's top left corner, or
    // (-1, -1) when no red is found.
    auto findRed = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::red))
                    return QPoint(x, y);
        return QPoint(-1, -1);
    };

    // The icon: a square of 48 / 2.5 pixels centred in the 48-pixel column.
    const QImage plain = renderOnWhite(item);
    // 48 / 2.5 is 19.2, rounded to 19, so the half size is 9. The probes below lie two pixels
    // beyond it, at x = 24 - 11 = 13 and y = 24 + 11 = 35, just outside the red square.
    const int s = qRound(48 / 2.5);
    QCOMPARE(plain.pixelColor(24, 24), QColor(Qt::red));
    QVERIFY(plain.pixelColor(24 - s / 2 - 2, 24) != QColor(Qt::red));
    QVERIFY(plain.pixelColor(24, 24 + s / 2 + 2) != QColor(Qt::red));
    // Before the click the place of the selection bar shows the background, which proves that the
    // bar found later comes from being current.
    QCOMPARE(plain.pixelColor(2, 24), QColor(Qt::white));

    item->click();
    QCOMPARE(view.currentItem(), item);
    const QImage current = renderOnWhite(item);
    // The selection bar, 5 wide and half as tall as the item, at the left.
    const QColor bar = current.pixelColor(2, 24);
    QCOMPARE(bar, orv_getColorizationColor());
    // The bar is 24 high around y = 24, so y = 12 is its first row and y = 11 is above it. With a
    // width of 5 it covers x = 0 to 4, so x = 5 is beside it.
    QCOMPARE(current.pixelColor(2, 24 - 12), bar);
    QVERIFY(current.pixelColor(2, 24 - 13) != bar);
    QVERIFY(current.pixelColor(5, 24) != bar);

    // Pressed: icon and text move by (2, 2), the selection bar stays.
    item->setDown(true);
    const QImage pressed = renderOnWhite(item);
    // Comparing the first red pixel of both pictures measures the shift itself, without relying on
    // the exact edges of the icon.
    QCOMPARE(findRed(pressed), findRed(plain) + QPoint(2, 2));
    QCOMPARE(pressed.pixelColor(2, 24 - 12), bar);
    item->setDown(false);
}

void tst_NavigationView::tabEntersThePage()
{
    // Pages with an editor each, made before their items as an application
    // makes them: Tab from the last item goes into the page shown.
    NavigationView view;
    view.resize(1200, 600);
    QList<QLineEdit *> editors;
    QList<NavigationViewPageItem *> items;
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget;
        auto *label = new QLabel(QStringLiteral("Name"), page);
        // The label must not be a stop, so that the editor is the one place in the page that Tab
        // can reach.
        label->setFocusPolicy(Qt::NoFocus);
        editors.append(new QLineEdit(page));
        editors.last()->move(0, 30);
        items.append(view.addPageItem(squareIcon(16), QStringLiteral("Page %1").arg(i), page));
    }
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // The page shown is the middle one, so an order that leads to the first or last page's editor
    // cannot pass by luck. The animations are finished first because a page still in transition
    // may not take the focus yet.
    view.frame()->navigateTo(editors.at(1)->parentWidget());
    finishAnimations(&view);

    items.first()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), items.first());
    for (int i = 1; i < items.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), items.at(i));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The other two pages have editors as well, but they are hidden and must be passed over.
    QCOMPARE(QApplication::focusWidget(), editors.at(1));
    // Typing goes to the page.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(editors.at(1)->text(), QStringLiteral("abc"));
}

// True disables Topic 3 and false hides it. Either way it cannot take the focus, but a disabled
// item still takes up room in the column.
void tst_NavigationView::tabPassesOverItemsWithoutFocus_data()
{
    QTest::addColumn<bool>("disable");
    QTest::newRow("disabled topic") << true;
    QTest::newRow("hidden topic") << false;
}

namespace {

// A view of a header and eight topics, each with a page that holds a field,
// a separator before Topic 5, and Topic 3 disabled or hidden; shown, active,
// on Topic 0's page. The stops and pages are those of the other topics.
struct TopicList
{
    NavigationView view;
    // Both lists leave out Topic 3 and so run in step: index 3 is Topic 4 in each. With a settings
    // item, stops has one entry more than pages.
    QList<QWidget *> stops;
    QList<QWidget *> pages;

    // Kept apart from pages, so that pages.last() stays Topic 7's page with or without settings.
    QWidget *settingsPage = nullptr;

    // With settings, the settings item at the column's foot is the last stop.
    explicit TopicList(bool disable, bool settings = false)
    {
        // High enough to show every item without scrolling; tests that need a scrolling column
        // make the view lower before show().
        view.resize(1200, 1400);
        view.addHeader(QStringLiteral("Topics"));
        for (int i = 0; i < 8; ++i) {
            if (i == 5)
                view.addSeparator();
            auto *page = new QWidget;
            new QLineEdit(page);
            NavigationViewPageItem *item
                = view.addPageItem(squareIcon(16), QStringLiteral("Topic %1").arg(i), page);
            // Topic 3 stays in the view, where its item owns its page, but is not counted among
            // the stops. With eight topics this leaves seven stops.
            if (i == 3) {
                if (disable)
                    item->setEnabled(false);
                else
                    item->hide();
                continue;
            }
            stops.append(item);
            pages.append(page);
        }
        if (settings) {
            settingsPage = new QLabel(QStringLiteral("Settings"));
            view.settingsItem()->setPage(settingsPage);
            stops.append(view.settingsItem());
        }
    }

    // Returns whether the focus is on the first stop rather than checking it here: a failing
    // QVERIFY would leave just this helper, not the test. Callers must verify the result, as each
    // test presses keys on the widget that has the focus.
    bool show()
    {
        view.show();
        view.activateWindow();
        if (!QTest::qWaitForWindowActive(&view))
            return false;
        // Topic 0's page is shown without a click on its item, so the walk starts from a known
        // page before any choosing key is pressed.
        view.frame()->navigateTo(pages.first());
        finishAnimations(&view);
        stops.first()->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget() == stops.first();
    }
};

} // namespace

void tst_NavigationView::tabPassesOverItemsWithoutFocus()
{
    // A header, a separator and one topic that cannot take the focus among
    // the topics: Tab and Shift+Tab pass over all three, once each way.
    QFETCH(bool, disable);
    TopicList list(disable);
    QVERIFY(list.show());
    const QList<QWidget *> &stops = list.stops;
    for (int i = 1; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stops.at(i));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // After the last topic comes the field of the page shown, Topic 0's, not that of the topic
    // just left.
    QCOMPARE(QApplication::focusWidget(), list.pages.first()->findChild<QLineEdit *>());
    // The way back starts at the last item again, so it does not depend on where the page's own
    // Tab order leads.
    stops.last()->setFocus(Qt::BacktabFocusReason);
    for (int i = int(stops.size()) - 2; i >= 0; --i) {
        // Qt delivers Shift+Tab as Key_Backtab with Shift held. The test sends that directly, as a
        // synthetic Key_Tab with Shift is a different key event.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), stops.at(i));
    }
}

// The three rows try the main Return key, the keypad's Enter and Space, because each must choose
// the focused item.
void tst_NavigationView::arrowsWalkItemsAsAList_data()
{
    QTest::addColumn<bool>("disable");
    QTest::addColumn<int>("choose");
    QTest::newRow("disabled topic, Return") << true << int(Qt::Key_Return);
    QTest::newRow("hidden topic, Enter") << false << int(Qt::Key_Enter);
    QTest::newRow("disabled topic, Space") << true << int(Qt::Key_Space);
}

void tst_NavigationView::arrowsWalkItemsAsAList()
{
    // A header, a separator and one topic that cannot take the focus among
    // the topics: Down and Up pass over all three and stop at the list's
    // ends; the choosing key shows the focused item's page there.
    QFETCH(bool, disable);
    QFETCH(int, choose);
    TopicList list(disable);
    QVERIFY(list.show());
    const QList<QWidget *> &stops = list.stops;
    // Up on the first item must stay there: the list does not wrap round, nor does the focus leave
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), stops.first());
    for (int i = 1; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), stops.at(i));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), stops.last());
    for (int i = int(stops.size()) - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), stops.at(i));
    }
    // Topic 4, past the topic that takes no focus.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), stops.at(3));
    // Arrows move the focus alone: after the whole walk Topic 0's page is still shown. The
    // choosing key then changes the page.
    QCOMPARE(list.view.frame()->page(), list.pages.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(choose));
    finishAnimations(&list.view);
    QCOMPARE(list.view.frame()->page(), list.pages.at(3));
}

// Eight topics of 48 pixels take 384 before the header, the separator and the settings item are
// added, so 420 makes the column scroll, while 1400 shows it whole.
void tst_NavigationView::keysWalkTheWholeColumn_data()
{
    QTest::addColumn<bool>("settings");
    QTest::addColumn<int>("height");
    QTest::newRow("settings item, every item in sight") << true << 1400;
    QTest::newRow("settings item, column scrolls") << true << 420;
    QTest::newRow("no settings item, every item in sight") << false << 1400;
    QTest::newRow("no settings item, column scrolls") << false << 420;
}

// The keys of a list walk every item of the column, the settings item at its
// foot too: Down and Up one at a time, Home and End to the ends, Page Down
// and Page Up a page at a time; the focused item is always in sight and the
// choosing key shows its page.
void tst_NavigationView::keysWalkTheWholeColumn()
{
    QFETCH(bool, settings);
    QFETCH(int, height);
    TopicList list(true, settings);
    // Lowers the view before it is shown, so the first layout is already the one under test.
    list.view.resize(1200, height);
    QVERIFY(list.show());
    const QList<QWidget *> &stops = list.stops;
    // Gives -1 when the focus is on none of the stops, so a focus that left the column fails the
    // comparisons.
    const auto focused = [&] { return int(stops.indexOf(QApplication::focusWidget())); };
    // Scrolling may still be under way after a key, so it is finished first. A visible region that
    // is not empty means the column does not clip the item away, and the check on its centre
    // rejects an item that shows just a sliver at the view's edge.
    const auto inSight = [&] {
        finishAnimations(&list.view);
        QWidget *focus = QApplication::focusWidget();
        return focus && !focus->visibleRegion().isEmpty()
            && list.view.rect().contains(QRect(focus->mapTo(&list.view, QPoint()), focus->size()).center());
    };
    const auto press = [&](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    for (int i = 1; i < stops.size(); ++i) {
        press(Qt::Key_Down);
        QCOMPARE(focused(), i);
        QTRY_VERIFY(inSight());
    }
    // Down on the last stop must not wrap to the first.
    press(Qt::Key_Down);
    QCOMPARE(focused(), int(stops.size()) - 1);
    for (int i = int(stops.size()) - 2; i >= 0; --i) {
        press(Qt::Key_Up);
        QCOMPARE(focused(), i);
        QTRY_VERIFY(inSight());
    }
    press(Qt::Key_End);
    QCOMPARE(focused(), int(stops.size()) - 1);
    QTRY_VERIFY(inSight());
    press(Qt::Key_Home);
    QCOMPARE(focused(), 0);
    QTRY_VERIFY(inSight());

    // A page at a time, to the last item and back.
    int presses = 0;
    // How many items make a page depends on the height, so the loop asks for progress rather than
    // an exact target. Even at one item a press, eight stops need seven presses, within the bound
    // that keeps the loop finite.
    while (focused() < stops.size() - 1 && presses < stops.size()) {
        const int from = focused();
        press(Qt::Key_PageDown);
        ++presses;
        QVERIFY2(focused() > from, qPrintable(QStringLiteral("Page Down stayed at item %1").arg(from)));
        QTRY_VERIFY(inSight());
    }
    QCOMPARE(focused(), int(stops.size()) - 1);
    // The count goes on from the way down, so the bound is doubled. The way down uses at most one
    // press fewer than there are stops, which leaves enough for a way up of single steps.
    while (focused() > 0 && presses < 2 * stops.size()) {
        const int from = focused();
        press(Qt::Key_PageUp);
        ++presses;
        QVERIFY2(focused() < from, qPrintable(QStringLiteral("Page Up stayed at item %1").arg(from)));
        QTRY_VERIFY(inSight());
    }
    QCOMPARE(focused(), 0);

    press(Qt::Key_End);
    press(Qt::Key_Return);
    finishAnimations(&list.view);
    QCOMPARE(list.view.frame()->page(), settings ? list.settingsPage : list.pages.last());
}

// The widths give the three modes: 1200 full, 800 compact, 500 minimal. Whether the pane is open
// is varied for the minimal view, where a closed pane takes its items out of sight.
void tst_NavigationView::tabRunsTheWholeView_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("openPane");
    QTest::newRow("wide, settings item") << 1200 << true << false << false;
    QTest::newRow("wide, no settings item") << 1200 << false << false << false;
    QTest::newRow("compact, settings item") << 800 << true << false << false;
    QTest::newRow("wide, settings item, right to left") << 1200 << true << true << false;
    QTest::newRow("narrow, pane open") << 500 << true << false << true;
    QTest::newRow("narrow, pane closed") << 500 << true << false << false;
}

// Tab runs the view in the order it reads: the back button, the menu
// button, the items, the settings item at the column's foot, then the page;
// Shift+Tab runs the same way back. A narrow view's closed pane, out of
// sight, is passed over.
void tst_NavigationView::tabRunsTheWholeView()
{
    QFETCH(int, width);
    QFETCH(bool, settings);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, openPane);
    TopicList list(true, settings);
    // The direction is set before the view is shown. It mirrors the layout, but the order of the
    // stops stays the same.
    if (rightToLeft)
        list.view.setLayoutDirection(Qt::RightToLeft);
    list.view.resize(width, 1400);
    QVERIFY(list.show());
    const bool narrow = list.view.expandingMode() == Orvane::ExpandingMinimal;
    // The mode is taken from the view and checked against the width, so a changed threshold fails
    // here and not later as a puzzling wrong stop.
    QCOMPARE(narrow, width < 640);
    if (openPane) {
        list.view.setPaneOpen(true);
        finishAnimations(&list.view);
    }
    // The items are the stops; their scroll strip, which shows no focus,
    // is none.
    QList<QWidget *> order { list.view.backButton(), list.view.menuButton() };
    // A compact column keeps its items in sight when closed, so a minimal view with a closed pane
    // is the one case without them. The run then goes from the menu button straight to the page.
    if (!narrow || openPane)
        order += list.stops;
    order.append(list.pages.first()->findChild<QLineEdit *>());
    // Each expected stop must be visible to begin with, or a missing one would look like a fault
    // in the Tab order.
    for (QWidget *w : std::as_const(order))
        QVERIFY(w->isVisible());
    // Words for a failure message: the position of an expected stop, or the class and object name
    // of any other widget that got the focus. It copes with no focus at all.
    const auto name = [&](QWidget *w) {
        const int at = int(order.indexOf(w));
        return at >= 0 ? QStringLiteral("stop %1").arg(at)
                       : QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w ? w->metaObject()->className() : "nothing"),
                                                          w ? w->objectName() : QString());
    };

    // show() left the focus on the first item, so it is moved to the back button, where the run
    // begins.
    order.first()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), order.first());
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == order.at(i),
                 qPrintable(QStringLiteral("Tab to stop %1 reached %2").arg(i).arg(name(QApplication::focusWidget()))));
    }
    for (int i = int(order.size()) - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(QApplication::focusWidget() == order.at(i),
                 qPrintable(QStringLiteral("Shift+Tab to stop %1 reached %2").arg(i).arg(name(QApplication::focusWidget()))));
    }
}

void tst_NavigationView::untitledTab()
{
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    QWidget *page = makePage(QStringLiteral("P"));
    frame.navigateTo(page);
    NavigationTabBar *bar = frame.tabBar();
    QCOMPARE(bar->count(), 1);
    QCOMPARE(bar->tabAt(0)->text(), QStringLiteral("Untitled Page"));
    // The tab's object is its link to the page; tabsFollowPages uses it to tell which page each
    // tab stands for.
    QCOMPARE(bar->tabAt(0)->object(), page);
    QWidget *named = makePage(QStringLiteral("N"));
    frame.navigateTo(named, QStringLiteral("Named"));
    QCOMPARE(bar->tabAt(1)->text(), QStringLiteral("Named"));
    QCOMPARE(bar->currentIndex(), 1);
    // The frame lets go of both pages before they are deleted, so their ends do not set off a
    // change of page in the middle of the test.
    frame.clear();
    delete page;
    delete named;
}

void tst_NavigationView::revisitSelectsExistingTab()
{
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    frame.show();
    QWidget *a = makePage(QStringLiteral("A"));
    QWidget *b = makePage(QStringLiteral("B"));
    frame.navigateTo(a, QStringLiteral("A"));
    frame.navigateTo(b, QStringLiteral("B"));
    // A page that already has a tab gets no second one: its tab becomes current and the count
    // stays at two.
    frame.navigateTo(a);
    QCOMPARE(frame.tabBar()->count(), 2);
    QCOMPARE(frame.tabBar()->currentIndex(), 0);
    // Selecting a tab shows its page.
    frame.tabBar()->setCurrentIndex(1);
    QCOMPARE(frame.page(), b);
    // A choice made through the tab strip enters the history like any other, so back() returns
    // from B to A and the strip follows.
    frame.back();
    QCOMPARE(frame.page(), a);
    QCOMPARE(frame.tabBar()->currentIndex(), 0);
    frame.clear();
    delete a;
    delete b;
}

void tst_NavigationView::minimalPaneClosesOnChoice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("closes");
    QTest::newRow("page item") << QStringLiteral("page") << true;
    QTest::newRow("action item") << QStringLiteral("action") << true;
    QTest::newRow("header") << QStringLiteral("header") << false;
}

void tst_NavigationView::minimalPaneClosesOnChoice()
{
    // The pane slid in over the page goes once an item is chosen, as a
    // docked column's items leave it open; a header chooses nothing.
    QFETCH(QString, kind);
    QFETCH(bool, closes);
    NavigationView view;
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.expandingMode(), Orvane::ExpandingMinimal);
    QWidget *page = makePage(QStringLiteral("Mail"));
    NavigationViewPageItem *pageItem = view.addPageItem(squareIcon(16), QStringLiteral("Mail"), page);
    QAction *action = view.addAction(squareIcon(16), QStringLiteral("Sync"));
    QSignalSpy triggered(action, &QAction::triggered);
    NavigationViewItemHeader *header = view.addHeader(QStringLiteral("Folders"));
    view.menuButton()->click();
    // Ends the slide at once, so the pane is in place and the click below lands on the item it is
    // meant for.
    view.menuAnimation()->setCurrentTime(view.menuAnimation()->duration());
    QVERIFY(view.isPaneOpen());
    // The casts give the branches of the conditional a common type, as the three kinds of item are
    // different classes.
    QWidget *target = kind == QLatin1String("page") ? static_cast<QWidget *>(pageItem)
        : kind == QLatin1String("action")           ? static_cast<QWidget *>(view.itemByAction(action))
                                                    : header;
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(!view.isPaneOpen(), closes);
    if (kind == QLatin1String("page"))
        QCOMPARE(view.frame()->page(), page);
    // The action fires once for its own row and stays silent for the other two, so a choice that
    // closes the pane does not run a neighbour's command.
    QCOMPARE(triggered.count(), kind == QLatin1String("action") ? 1 : 0);
}

void tst_NavigationView::separatorDrawsALine()
{
    NavigationView view;
    view.resize(1200, 400);
    view.addPageItem(squareIcon(16), QStringLiteral("Mail"), nullptr);
    QAction *separatorAction = view.addSeparator();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    NavigationViewItem *separator = view.itemByAction(separatorAction);
    QVERIFY(dynamic_cast<NavigationViewItemSeparator *>(separator));
    QPalette palette = separator->palette();
    // The line is drawn in the palette's Mid colour. A green that nothing else in the picture has
    // lets the scan below find exactly those pixels.
    palette.setColor(QPalette::Mid, QColor(0, 160, 0));
    separator->setPalette(palette);
    QImage image(separator->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Empty render flags leave out the window background and the children, so the white image
    // receives just what the separator itself paints.
    separator->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // One row across most of the column holds the colour; no other pixel does.
    QList<int> rows;
    int inRow = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == QColor(0, 160, 0) ? 1 : 0;
        if (count > 0) {
            rows.append(y);
            inRow = count;
        }
    }
    QCOMPARE(rows.size(), 1);
    // The line may be inset, but must cover at least half the width; a separator 320 wide needs
    // 160 pixels.
    QVERIFY2(inRow >= image.width() / 2, qPrintable(QString::number(inRow)));
}

// Closing tab 0 in the background leaves the current page 2 in place; closing the current tab 2
// falls back to page 1, the one shown before it.
void tst_NavigationView::closedTabNamesItsPage_data()
{
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("shownAfter");
    QTest::newRow("background tab") << 0 << 2;
    QTest::newRow("current tab") << 2 << 1;
}

void tst_NavigationView::closedTabNamesItsPage()
{
    // Pages made on the fly are the application's to delete once the frame
    // lets them go; the closed tab's signal names the page, already detached.
    QFETCH(int, closed);
    QFETCH(int, shownAfter);
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    frame.show();
    QList<QPointer<QWidget>> pages;
    for (int i = 0; i < 3; ++i) {
        pages.append(makePage(QString::number(i)));
        frame.navigateTo(pages.last(), QString::number(i));
    }
    QList<QWidget *> closedPages;
    // The checks run inside the signal because the state at that moment is what an application
    // relies on: the page is hidden, has no parent and is out of the history, so the handler may
    // delete it on the spot. The frame must not use the page after the signal.
    connect(&frame, &NavigationEdgeFrame::pageClosed, &frame, [&](QWidget *page) {
        closedPages.append(page);
        QVERIFY(!page->isVisible());
        QCOMPARE(page->parentWidget(), nullptr);
        for (const NavigationHistoryEntry &entry : frame.history())
            QVERIFY(entry.page != page);
        delete page;
    });
    // Emitting the strip's signal takes the same path as a close request from a tab, without
    // having to aim a mouse click.
    Q_EMIT frame.tabBar()->tabCloseRequested(closed);
    QCOMPARE(closedPages.size(), 1);
    QVERIFY(pages.at(closed).isNull());
    QCOMPARE(frame.tabBar()->count(), 2);
    QCOMPARE(frame.page(), pages.at(shownAfter).data());
    // Other ways of dropping a page are the application's own calls.
    frame.removePage(pages.at(shownAfter));
    QCOMPARE(closedPages.size(), 1);
    // -1 stands for no tab; the request is ignored and no page is announced.
    Q_EMIT frame.tabBar()->tabCloseRequested(-1);
    QCOMPARE(closedPages.size(), 1);
    for (const QPointer<QWidget> &page : pages)
        delete page.data();
}

void tst_NavigationView::closingTabDropsPage()
{
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    frame.show();
    QWidget *a = makePage(QStringLiteral("A"));
    const QPointer<QWidget> b = makePage(QStringLiteral("B"));
    frame.navigateTo(a, QStringLiteral("A"));
    frame.navigateTo(b, QStringLiteral("B"));
    QCOMPARE(frame.page(), b.data());
    Q_EMIT frame.tabBar()->tabCloseRequested(1);
    QCOMPARE(frame.tabBar()->count(), 1);
    QCOMPARE(frame.page(), a);
    QVERIFY(a->isVisible());
    for (const NavigationHistoryEntry &entry : frame.history())
        QVERIFY(entry.page != b);
    // Closing its tab drops the page: hidden and detached, never deleted.
    QVERIFY(!b->isVisible());
    QCOMPARE(b->parentWidget(), nullptr);
    // Carries out any deletion put off with deleteLater, which would otherwise go unnoticed. The
    // page must still be there afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!b.isNull());
    Q_EMIT frame.tabBar()->tabCloseRequested(-1);
    QCOMPARE(frame.tabBar()->count(), 1);
}

// Pages the history let go while their tabs stay outlive the frame, hidden
// and detached, as those of its history do: the frame never deletes a page.
void tst_NavigationView::edgeFrameLetsEveryPageGo()
{
    QList<QPointer<QWidget>> pages;
    {
        NavigationEdgeFrame frame;
        frame.resize(600, 400);
        frame.show();
        for (int i = 0; i < 7; ++i) {
            pages.append(makePage(QString::number(i)));
            frame.navigateTo(pages.last(), QString::number(i), QIcon(), Orvane::NoTransition);
        }
        // Makes sure the case is real: seven pages are more than the history holds, so the oldest
        // have left it while their tabs remain. Those pages are the ones the frame could most
        // easily forget at its end.
        QVERIFY(frame.history().size() < pages.size());
        QCOMPARE(frame.tabBar()->count(), pages.size());
    }
    // The frame's block has ended, so these pages are checked after its destruction. Without the
    // detachment Qt would have deleted them as its children.
    for (const QPointer<QWidget> &page : pages) {
        QVERIFY(page);
        QCOMPARE(page->parentWidget(), nullptr);
        QVERIFY(!page->isVisible());
    }
}

// Each row takes page C away by another route. The first three must end in the same state, while
// clear empties the frame.
void tst_NavigationView::tabsFollowPages_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : { "close current tab", "remove page", "delete page", "clear" })
        QTest::newRow(how) << QString::fromLatin1(how);
}

// Whatever takes a page away, its tab goes, the strip's current tab names
// the page shown, and back() moves while canBack() says so.
void tst_NavigationView::tabsFollowPages()
{
    QFETCH(QString, how);
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    frame.show();
    QList<QPointer<QWidget>> pages;
    for (const char *name : { "A", "B", "C" }) {
        pages.append(makePage(QString::fromLatin1(name)));
        frame.navigateTo(pages.last(), QString::fromLatin1(name), QIcon(), Orvane::NoTransition);
    }
    NavigationTabBar *bar = frame.tabBar();
    QCOMPARE(bar->count(), 3);
    // A QPointer, as one row deletes the page and the end of the test asks whether it is still
    // there.
    QPointer<QWidget> c = pages.at(2);
    if (how == QLatin1String("close current tab"))
        Q_EMIT bar->tabCloseRequested(2);
    else if (how == QLatin1String("remove page"))
        frame.removePage(c);
    else if (how == QLatin1String("delete page"))
        delete c.data();
    else
        frame.clear();
    // The pages behind the tabs, in the order of the strip, which shows that the right tab went
    // and not merely that one did.
    auto tabPages = [bar] {
        QList<QObject *> result;
        for (int i = 0; i < bar->count(); ++i)
            result.append(bar->tabAt(i)->object());
        return result;
    };
    if (how == QLatin1String("clear")) {
        QCOMPARE(bar->count(), 0);
        QCOMPARE(frame.page(), nullptr);
        QVERIFY(!frame.isExpandButtonVisible());
        return;
    }
    QCOMPARE(tabPages(), QList<QObject *>({ pages.at(0), pages.at(1) }));
    // C was shown last, so B, the page before it, takes its place. A and B remain in the history,
    // which allows exactly the one step back taken below.
    QCOMPARE(frame.page(), pages.at(1).data());
    QVERIFY(pages.at(1)->isVisible());
    QCOMPARE(bar->currentIndex(), 1);
    QCOMPARE(frame.history().size(), 2);
    QVERIFY(frame.canBack());
    frame.back();
    QCOMPARE(frame.page(), pages.at(0).data());
    QCOMPARE(bar->currentIndex(), 0);
    if (how == QLatin1String("remove page")) {
        // Removing a page hands it back alive; the test then deletes it as an application would.
        QVERIFY(c);
        delete c.data();
    }
}

// Two rows start another navigation from within a signal of the first, and two take away the page
// being shown. All four are moments when frame, items and header could drift apart.
void tst_NavigationView::viewAgreesWithFrame_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : { "redirect from navigated", "redirect from about to be navigated",
                             "shown item removed", "shown page deleted" })
        QTest::newRow(how) << QString::fromLatin1(how);
}

// The frame's page, the current item and the header's title always agree.
void tst_NavigationView::viewAgreesWithFrame()
{
    QFETCH(QString, how);
    NavigationView view;
    view.resize(1200, 400);
    view.show();
    QList<NavigationViewPageItem *> items;
    QList<QPointer<QWidget>> pages;
    for (const char *name : { "One", "Two", "Three" }) {
        pages.append(makePage(QString::fromLatin1(name)));
        items.append(view.addPageItem(squareIcon(16), QString::fromLatin1(name), pages.last()));
    }
    NavigationFrame *frame = view.frame();
    items.at(0)->click();
    NavigationViewPageItem *expected = items.at(0);
    if (how.startsWith(QLatin1String("redirect"))) {
        // Clicking item Three from inside the handler nests one navigation in another. The nested
        // one emits the same signal, so the test for page Two keeps the handler from calling
        // itself without end.
        auto redirect = [&](QWidget *page) {
            if (page == pages.at(1))
                items.at(2)->click();
        };
        // The rows differ in when the handler cuts in: before the frame has changed its page or
        // after. Either way Three must win, and the outer navigation must not put Two back when it
        // resumes.
        if (how.endsWith(QLatin1String("about to be navigated")))
            connect(frame, &NavigationFrame::aboutToBeNavigated, &view, [&](QWidget *page, bool &) { redirect(page); });
        else
            connect(frame, &NavigationFrame::navigated, &view, redirect);
        items.at(1)->click();
        expected = items.at(2);
    } else {
        // Two is shown before its item or page is deleted, so the view has to fall back to One,
        // the expected item set above.
        items.at(1)->click();
        if (how == QLatin1String("shown item removed"))
            delete items.takeAt(1);
        else
            delete pages.at(1).data();
    }
    QTRY_COMPARE(view.currentItem(), expected);
    QCOMPARE(frame->page(), expected->page());
    QCOMPARE(view.header()->displayedTitle(), expected->text());
    QVERIFY(expected->page()->isVisible());
    // A redirected or dropped page must not stay visible beneath the one shown. Entries of deleted
    // pages are null and are skipped.
    for (const QPointer<QWidget> &page : pages) {
        if (page && page != expected->page())
            QVERIFY2(!page->isVisible(), qPrintable(page->objectName()));
    }
}

void tst_NavigationView::expandButtonFollowsTabs()
{
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    QVERIFY(frame.isAddPageButtonVisible());
    // An empty strip has nothing to expand, so the button stays away until the first tab arrives.
    QVERIFY(!frame.isExpandButtonVisible());
    QWidget *a = makePage(QStringLiteral("A"));
    frame.navigateTo(a);
    QVERIFY(frame.isExpandButtonVisible());
    // The two buttons are switched separately: hiding this one leaves the add button in place.
    frame.setExpandButtonVisible(false);
    QVERIFY(!frame.isExpandButtonVisible());
    QVERIFY(frame.isAddPageButtonVisible());
    frame.setAddPageButtonVisible(false);
    QVERIFY(!frame.isAddPageButtonVisible());
    Q_EMIT frame.tabBar()->tabCloseRequested(0);
    QCOMPARE(frame.tabBar()->count(), 0);
    QVERIFY(!frame.isExpandButtonVisible());
    delete a;
}

void tst_NavigationView::expandingMakesTabsTaller()
{
    NavigationEdgeFrame frame;
    frame.resize(800, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QWidget *a = makePage(QStringLiteral("A"));
    frame.navigateTo(a, QStringLiteral("A"), QIcon(), Orvane::NoTransition);
    QVERIFY(frame.isExpanded());
    NavigationTabBar *bar = frame.tabBar();
    auto *expand = static_cast<NavigationEdgeButton *>(bar->expandButton());
    // The button shows what a click will do, so an expanded frame offers Collapse and a collapsed
    // one Expand.
    QCOMPARE(expand->kind(), int(NavigationEdgeButton::Collapse));
    expand->click();
    QVERIFY(!frame.isExpanded());
    QCOMPARE(expand->kind(), int(NavigationEdgeButton::Expand));
    auto *tab = static_cast<NavigationTab *>(bar->tabAt(0));
    // The height is measured while collapsed and is the base for the factor of six below; a plain
    // tab of 30 pixels would become 180.
    const int plain = tab->sizeHint().height();
    QCOMPARE(a->y(), bar->height());

    expand->click();
    QVERIFY(frame.isExpanded());
    QCOMPARE(tab->sizeHint().height(), 6 * plain);
    QCOMPARE(bar->sizeHint().height(), bar->height());
    QVERIFY(bar->height() >= 6 * plain);
    // The taller strip takes its room from the page, which starts right below it and gets the rest
    // of the 600 pixels.
    QCOMPARE(a->geometry(), QRect(0, bar->height(), 800, 600 - bar->height()));

    // The tab shows a snapshot of its page, taken once.
    StyleOptionTab option;
    tab->initStyleOption(&option);
    QVERIFY(!option.previewPixmap.isNull());
    QVERIFY(option.previewRect.height() > option.rect.height());
    // A pixmap's cache key changes when a new picture is made. The same key after filling the
    // option again means the snapshot was reused rather than rendered anew for each paint.
    const qint64 key = tab->preview().cacheKey();
    tab->initStyleOption(&option);
    QCOMPARE(tab->preview().cacheKey(), key);
    frame.clear();
    delete a;
}

void tst_NavigationView::addPageButtonRequestsPage()
{
    NavigationEdgeFrame frame;
    QSignalSpy requested(&frame, &NavigationEdgeFrame::pageRequested);
    // The button makes no page itself: it emits pageRequested and leaves it to the application to
    // provide one.
    frame.tabBar()->addPageButton()->click();
    QCOMPARE(requested.count(), 1);
}

void tst_NavigationView::edgeViewTearDownNavigatesNowhere()
{
    auto *view = new NavigationEdgeView;
    view->resize(1200, 500);
    view->show();
    QList<NavigationViewPageItem *> items;
    for (const char *name : { "One", "Two", "Three" })
        items.append(view->addPageItem(squareIcon(16), QString::fromLatin1(name), makePage(QString::fromLatin1(name))));
    for (NavigationViewPageItem *item : items)
        item->click();
    NavigationEdgeFrame *frame = view->frame();
    QCOMPARE(frame->tabBar()->count(), 3);
    // The tab takes the item's text and icon.
    QCOMPARE(frame->tabBar()->tabAt(1)->text(), QStringLiteral("Two"));
    int navigations = 0;
    // Connected after the clicks, so the count covers the destruction alone. As items and their
    // pages go one after another, the frame must not move on to the next page, which would call
    // into a view half destroyed.
    connect(frame, &NavigationFrame::navigated, frame, [&navigations](QWidget *) { ++navigations; });
    delete view;
    QCOMPARE(navigations, 0);
}

void tst_NavigationView::reshownPageKeepsItsTitle_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : { "tab clicked", "tab chosen by key", "navigateTo without a title" })
        QTest::newRow(how) << QString::fromLatin1(how);
}

// Seven documents open in an edge view, more than its history holds: the
// first one shown again has its title in the header and the frame.
void tst_NavigationView::reshownPageKeepsItsTitle()
{
    QFETCH(QString, how);
    NavigationEdgeView view;
    view.resize(1200, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    NavigationEdgeFrame *frame = view.frame();
    QList<QWidget *> pages;
    for (int i = 1; i <= 7; ++i) {
        pages.append(makePage(QString::number(i)));
        // The fourth is untitled: its tab names it, its title stays empty.
        frame->navigateTo(pages.last(), i == 4 ? QString() : QStringLiteral("Document %1").arg(i), squareIcon(16),
                          Orvane::NoTransition);
    }
    // Ensures that the first documents have dropped out of the history, so their titles cannot
    // come from there.
    QVERIFY(frame->historySize() < 7);
    NavigationTabBar *bar = frame->tabBar();
    QCOMPARE(bar->count(), 7);
    // Just the first five are shown again; the fourth expects an empty title.
    const QStringList expected = { "Document 1", "Document 2", "Document 3", QString(), "Document 5" };
    for (int i = 0; i < expected.size(); ++i) {
        if (how == QLatin1String("tab clicked")) {
            AbstractTab *tab = bar->tabAt(i);
            // Near the left edge of the tab, where the click chooses the tab and stays clear of
            // the close button at its right.
            QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, QPoint(8, tab->height() / 2));
        } else if (how == QLatin1String("tab chosen by key")) {
            bar->setFocus();
            // Document 7 is current at first, so the first round goes six tabs to the left; each
            // later round goes one to the right. The keys go to the strip itself, not to a single
            // tab.
            while (bar->currentIndex() > i)
                QTest::keyClick(bar, Qt::Key_Left);
            while (bar->currentIndex() < i)
                QTest::keyClick(bar, Qt::Key_Right);
        } else {
            // This overload passes no title, so the one given at the first visit has to be found
            // again.
            frame->navigateTo(pages.at(i), Orvane::NoTransition);
        }
        QCOMPARE(frame->page(), pages.at(i));
        QCOMPARE(frame->title(), expected.at(i));
        QCOMPARE(view.header()->displayedTitle(), expected.at(i));
        // The icon must come back with the title, also for the untitled page.
        QCOMPARE(frame->icon().isNull(), false);
    }
    // The untitled page's tab still names it.
    QCOMPARE(bar->tabAt(3)->text(), NavigationEdgeFrame::tr("Untitled Page"));
}

// Provides main() with an application object and runs the tests. The class with Q_OBJECT is
// defined in a source file rather than a header, so its moc output has to be included below it.
QTEST_MAIN(tst_NavigationView)
#include "tst_navigationview.moc"
