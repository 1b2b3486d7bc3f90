// The keyboard's way through a navigation view placed in a window between
// two fields: the whole ring of Tab stops, forwards and backwards, whatever
// order the application made the view's parts in.
#include "navigationtesthelpers.h"

#include "customlayout.h"
#include "navigationmainmenu.h"
#include "navigationview.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace NavigationTest;

namespace {

// When the application makes the settings item and the pages.
enum class Made { SettingsFirst, SettingsLast, PagesBeforeView, NoSettings };

// Gives each value its own wording, as the data rows build their names from it; the default branch
// stands for NoSettings.
const char *madeName(Made made)
{
    switch (made) {
    case Made::SettingsFirst: return "settings first";
    case Made::SettingsLast: return "settings last";
    case Made::PagesBeforeView: return "pages before the view";
    default: return "no settings";
    }
}

// A page of two fields, or a page of text only.
QWidget *makePage(const QString &name, bool fields, QWidget *parent = nullptr)
{
    // Both kinds of page carry the topic's name as object name, which is what nameOf() prints when
    // a ring does not match. The text page is a plain QLabel, so it adds no field to the ring.
    QWidget *page = nullptr;
    if (fields) {
        page = new QWidget(parent);
        auto *layout = new QVBoxLayout(page);
        for (int i = 0; i < 2; ++i) {
            auto *field = new QLineEdit(page);
            // The number keeps the two fields apart in a failure message: the second field of the
            // first topic reads "Topic 0 field 1".
            field->setObjectName(QStringLiteral("%1 field %2").arg(name).arg(i));
            layout->addWidget(field);
        }
    } else {
        page = new QLabel(QStringLiteral("About %1").arg(name), parent);
    }
    page->setObjectName(name);
    return page;
}

// A window: a field, the view, a field; the view holds three topics (one
// behind a separator), optionally a search box, and the settings item.
struct Window
{
    // Held by value, so its child widgets are deleted with it when a test function returns, also
    // when a failed check returns early. The pointers below only refer to widgets and delete
    // nothing.
    QWidget window;
    QLineEdit *before = nullptr;
    NavigationView *view = nullptr;
    QLineEdit *after = nullptr;
    QLineEdit *search = nullptr;
    NavigationViewWidgetItem *searchItem = nullptr;
    QList<NavigationViewPageItem *> topics;

    // The order of the steps here is what the tests vary. Qt's tab chain starts out in the order
    // widgets are made in a window, so each value of Made gives the view a different chain to put
    // right. The parameter search hides the member of that name, hence this->search below.
    Window(Made made, bool search, bool fields)
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        layout->addWidget(before);
        QList<QWidget *> pages;
        // These pages enter the window's tab chain ahead of the view and its buttons, so creation
        // order alone would have Tab reach their fields before the column.
        if (made == Made::PagesBeforeView) {
            // Made in the window and moved into the view by the items.
            for (int i = 0; i < 3; ++i)
                pages.append(makePage(QStringLiteral("Topic %1").arg(i), fields, &window));
        }
        view = new NavigationView(&window);
        // The stretch of 1 gives the view the height that the two fields leave over.
        layout->addWidget(view, 1);
        if (made == Made::SettingsFirst)
            view->settingsItem()->setPage(makePage(QStringLiteral("Settings"), fields));
        // The box is made without a parent and handed over with its item. It is added before the
        // topics, so its item stands first in the column.
        if (search) {
            this->search = new QLineEdit;
            this->search->setObjectName(QStringLiteral("search box"));
            searchItem = view->addWidgetItem(squareIcon(16), this->search);
        }
        for (int i = 0; i < 3; ++i) {
            // The separator comes just before the last topic, so the topics lie on both sides of
            // it and Tab has to cross it.
            if (i == 2)
                view->addSeparator();
            // With the list empty, value() returns the null given as default instead of failing,
            // and the page is made here, just before its item.
            QWidget *page = pages.value(i, nullptr);
            if (!page)
                page = makePage(QStringLiteral("Topic %1").arg(i), fields);
            topics.append(view->addPageItem(squareIcon(16), QStringLiteral("Topic %1").arg(i), page));
        }
        // PagesBeforeView also gets its settings page last; NoSettings matches neither condition
        // and gets none.
        if (made == Made::SettingsLast || made == Made::PagesBeforeView)
            view->settingsItem()->setPage(makePage(QStringLiteral("Settings"), fields));
        // Made after the view, so that the plain creation order already puts this field behind it.
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(after);
    }
};

// Names a widget for failure messages. Null is allowed, because QApplication::focusWidget()
// returns null when nothing has the focus.
QString nameOf(QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    // Widgets without an object name fall back on their class name. Column items share classes, so
    // the text is added below to tell one from another.
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto *item = qobject_cast<NavigationViewItem *>(w))
        return QStringLiteral("%1 \"%2\"").arg(name, item->text());
    return name;
}

// Writes a list of stops as one line in walking order, such as "before > Topic 0 field 0 > after".
QString namesOf(const QList<QWidget *> &list)
{
    QStringList names;
    for (QWidget *w : list)
        names.append(nameOf(w));
    return names.join(QStringLiteral(" > "));
}

} // namespace

// Qt Test calls a test once for each row of the _data slot with the same name, and init() before
// each of those calls. Every test builds its own window, so no state passes from one row to the
// next.
class tst_NavigationTabOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void tabRunsTheRing_data();
    void tabRunsTheRing();
    void mainWindowRing_data();
    void mainWindowRing();
    void wheelScrollsTheColumn();
    void searchBoxWithoutRoomTakesNoKeys_data();
    void searchBoxWithoutRoomTakesNoKeys();
    void openMainMenuKeepsTab_data();
    void openMainMenuKeepsTab();
};

void tst_NavigationTabOrder::init()
{
    failOnUnexpectedWarnings();
}

// Crosses all the conditions: 4 creation orders, 3 widths and 5 two-way choices make 4 * 3 * 32 =
// 384 rows.
void tst_NavigationTabOrder::tabRunsTheRing_data()
{
    // The enum travels as an int and is cast back with Made(made) in the test.
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("paneOpen");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("fields");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("addedLater");
    // One width for each expanding mode: 1200 is at least 1080 (full), 800 lies between 640 and
    // 1080 (compact), and 500 is below 640 (minimal).
    const struct {
        int width;
        const char *name;
    } widths[] = { { 1200, "wide" }, { 800, "compact" }, { 500, "narrow" } };
    for (Made made : { Made::SettingsFirst, Made::SettingsLast, Made::PagesBeforeView, Made::NoSettings }) {
        for (const auto &width : widths) {
            for (bool paneOpen : { true, false }) {
                for (bool rightToLeft : { false, true }) {
                    for (bool fields : { true, false }) {
                        for (bool search : { false, true }) {
                            for (bool addedLater : { false, true }) {
                                // The name spells out every column, so no two rows share one. The
                                // first reads "settings first, wide, pane open, page of fields".
                                QTest::addRow("%s, %s, pane %s%s, %s%s%s", madeName(made), width.name,
                                              paneOpen ? "open" : "closed", rightToLeft ? ", right to left" : "",
                                              fields ? "page of fields" : "page of text",
                                              search ? ", search box" : "",
                                              addedLater ? ", topic added while shown" : "")
                                    << int(made) << width.width << paneOpen << rightToLeft << fields << search
                                    << addedLater;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Tab from the field before the view runs: the back button, the menu
// button, the column's items in column order (the search box after its
// item, where the column is wide enough to show it), the settings item,
// the page's fields, the field after the view, and round to the first
// field; Shift+Tab runs the same ring backwards. A closed narrow pane's
// column is out of sight and passed over.
void tst_NavigationTabOrder::tabRunsTheRing()
{
    QFETCH(int, made);
    QFETCH(int, width);
    QFETCH(bool, paneOpen);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, fields);
    QFETCH(bool, search);
    QFETCH(bool, addedLater);
    Window w(Made(made), search, fields);
    if (rightToLeft)
        w.window.setLayoutDirection(Qt::RightToLeft);
    w.window.resize(width, 900);
    w.window.show();
    w.window.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the key clicks below are
    // sent to whatever it returns.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    NavigationView *view = w.view;
    // Checks that the row runs in the mode it is meant for, since the expected ring depends on it.
    // The view is narrower than the window by the layout's margins, so the widths used stay well
    // clear of the limits 1080 and 640.
    QCOMPARE(int(view->expandingMode()),
             int(width >= 1080 ? Orvane::ExpandingFull
                               : (width >= 640 ? Orvane::ExpandingCompact : Orvane::ExpandingMinimal)));
    view->frame()->navigateTo(w.topics.first()->page());
    // This item and its page are made after the field behind the view, so creation order alone
    // would put them at the end of the ring. The page becomes the current one, and its fields are
    // the ones expected below.
    if (addedLater) {
        auto *item = view->addPageItem(squareIcon(16), QStringLiteral("Added"), makePage(QStringLiteral("Added"), fields));
        w.topics.append(item);
        view->frame()->navigateTo(item->page());
    }
    // The pane's state and the geometry must have settled before the ring is put together, as
    // visibility and widths are read from the widgets.
    view->setPaneOpen(paneOpen);
    finishAnimations(&w.window);
    QTRY_COMPARE(view->isPaneOpen(), paneOpen);

    // The ring the user reads.
    QList<QWidget *> ring { w.before };
    // Tab skips a disabled widget. Whether there is a page to go back to depends on the navigation
    // above, so the button itself is asked.
    if (view->backButton()->isEnabled())
        ring.append(view->backButton());
    ring.append(view->menuButton());
    // Only a closed pane in minimal mode takes the column away; in the compact and full modes a
    // closed pane still leaves the icons as stops.
    const bool columnInSight = view->expandingMode() != Orvane::ExpandingMinimal || paneOpen;
    if (columnInSight) {
        if (w.searchItem) {
            ring.append(w.searchItem);
            // The box shows only in a column wide enough for text.
            if (paneOpen)
                ring.append(w.search);
        }
        // The topics were appended as they were added to the view, so the list is in column order,
        // with a topic added while shown at its end.
        for (NavigationViewPageItem *topic : std::as_const(w.topics))
            ring.append(topic);
        if (Made(made) != Made::NoSettings)
            ring.append(view->settingsItem());
    }
    // Only the current page counts, as the other pages are out of sight. A page of text yields an
    // empty list, and the ring then goes from the column straight to the field after the view.
    const QList<QLineEdit *> pageFields = view->frame()->page()->findChildren<QLineEdit *>();
    for (QLineEdit *field : pageFields)
        ring.append(field);
    ring.append(w.after);
    // Checks the expectation before the walk: a stop that is hidden or has no width could not be
    // reached by a user, and the message names it.
    for (QWidget *stop : std::as_const(ring)) {
        QVERIFY2(stop->isVisible(), qPrintable(nameOf(stop)));
        QVERIFY2(stop->width() > 0, qPrintable(nameOf(stop)));
    }

    // Presses the key once per stop and notes where the focus lands each time, so a full walk ends
    // where it began. Each press goes to the widget that has the focus at that moment. Shift+Tab
    // is sent as Key_Backtab with the Shift modifier, the form in which Qt handles it.
    const auto walk = [&](bool next) {
        QList<QWidget *> seen;
        for (int i = 0; i < ring.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), next ? Qt::Key_Tab : Qt::Key_Backtab,
                            next ? Qt::NoModifier : Qt::ShiftModifier);
            seen.append(QApplication::focusWidget());
        }
        return seen;
    };
    w.before->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), w.before);
    // The starting field is not noted until the walk comes back to it, so the expected list is the
    // ring turned by one: stops 0 1 2 3 become 1 2 3 0.
    QList<QWidget *> expected = ring.mid(1);
    expected.append(ring.first());
    const QList<QWidget *> forward = walk(true);
    QVERIFY2(forward == expected,
             qPrintable(QStringLiteral("Tab ran\n  %1\nexpected\n  %2").arg(namesOf(forward), namesOf(expected))));

    // The backward walk starts at the last stop. For stops 0 1 2 3 the loop gives 2 1 0, and the
    // last stop, 3, closes the round.
    w.after->setFocus(Qt::OtherFocusReason);
    expected.clear();
    for (int i = int(ring.size()) - 2; i >= 0; --i)
        expected.append(ring.at(i));
    expected.append(ring.last());
    const QList<QWidget *> backward = walk(false);
    QVERIFY2(backward == expected,
             qPrintable(QStringLiteral("Shift+Tab ran\n  %1\nexpected\n  %2").arg(namesOf(backward), namesOf(expected))));
}

// Three creation orders with three kinds of change make 9 rows. The change is 0 for none, 1 for a
// topic added, 2 for clearing first and then adding. NoSettings is left out, as the test expects
// the settings item in every row.
void tst_NavigationTabOrder::mainWindowRing_data()
{
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("change");
    for (Made made : { Made::SettingsFirst, Made::SettingsLast, Made::PagesBeforeView }) {
        QTest::addRow("%s", madeName(made)) << int(made) << 0;
        QTest::addRow("%s, topic added while shown", madeName(made)) << int(made) << 1;
        QTest::addRow("%s, items cleared and one added", madeName(made)) << int(made) << 2;
    }
}

// A main window's central view between a tool bar's find box and a status
// bar field: Tab runs from the find box through the view to the status
// field and Shift+Tab back, also after the items changed while shown.
void tst_NavigationTabOrder::mainWindowRing()
{
    QFETCH(int, made);
    QFETCH(int, change);
    QMainWindow window;
    auto *find = new QLineEdit;
    find->setObjectName(QStringLiteral("find box"));
    window.addToolBar(QStringLiteral("Find"))->addWidget(find);
    auto *view = new NavigationView;
    if (Made(made) == Made::SettingsFirst)
        view->settingsItem()->setPage(makePage(QStringLiteral("Settings"), true));
    QList<NavigationViewPageItem *> topics;
    for (int i = 0; i < 3; ++i)
        topics.append(view->addPageItem(squareIcon(16), QStringLiteral("Topic %1").arg(i),
                                        makePage(QStringLiteral("Topic %1").arg(i), true)));
    if (Made(made) != Made::SettingsFirst)
        view->settingsItem()->setPage(makePage(QStringLiteral("Settings"), true));
    // Unlike in Window, the view is filled while it has no parent and enters the window here as a
    // whole, with its items and pages already inside.
    window.setCentralWidget(view);
    auto *status = new QLineEdit;
    status->setObjectName(QStringLiteral("status field"));
    window.statusBar()->addPermanentWidget(status);
    window.resize(1200, 800);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->frame()->navigateTo(topics.first()->page());
    // The topics are forgotten together with the items cleared from the view, so the ring holds
    // only the one added next. Both kinds of change then go on to add that topic.
    if (change == 2) {
        view->clear();
        topics.clear();
    }
    if (change) {
        topics.append(view->addPageItem(squareIcon(16), QStringLiteral("Added"), makePage(QStringLiteral("Added"), true)));
        view->frame()->navigateTo(topics.last()->page());
    }
    finishAnimations(&window);

    QList<QWidget *> ring { find };
    if (view->backButton()->isEnabled())
        ring.append(view->backButton());
    ring.append(view->menuButton());
    for (NavigationViewPageItem *topic : std::as_const(topics))
        ring.append(topic);
    // Expected after clear() as well: clearing the items must leave the settings item in place as
    // a stop.
    ring.append(view->settingsItem());
    const QList<QLineEdit *> pageFields = view->frame()->page()->findChildren<QLineEdit *>();
    for (QLineEdit *field : pageFields)
        ring.append(field);
    ring.append(status);

    // The list starts with the find box itself, so one press fewer than there are stops leads to
    // the status field. Where Tab goes from there is not checked.
    find->setFocus(Qt::OtherFocusReason);
    QList<QWidget *> seen { find };
    for (int i = 1; i < ring.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.append(QApplication::focusWidget());
    }
    QVERIFY2(seen == ring, qPrintable(QStringLiteral("Tab ran\n  %1\nexpected\n  %2").arg(namesOf(seen), namesOf(ring))));
    // The check above has shown that the focus is now on the status field. Prepending each stop
    // turns the backward walk round, so it can be compared with the ring as it stands.
    QList<QWidget *> back { status };
    for (int i = 1; i < ring.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.prepend(QApplication::focusWidget());
    }
    QVERIFY2(back == ring,
             qPrintable(QStringLiteral("Shift+Tab ran (read backwards)\n  %1\nexpected\n  %2").arg(namesOf(back), namesOf(ring))));
}

// The column's items are its stops, not the strip that scrolls them; the
// wheel over the column scrolls it all the same.
void tst_NavigationTabOrder::wheelScrollsTheColumn()
{
    // Thirty topics in a view 400 pixels high, so that the column has something to scroll; with
    // too few items the wheel would move nothing and the test would fail.
    NavigationView view;
    QList<NavigationViewPageItem *> topics;
    for (int i = 0; i < 30; ++i)
        topics.append(view.addPageItem(squareIcon(16), QStringLiteral("Topic %1").arg(i),
                                       makePage(QStringLiteral("Topic %1").arg(i), true)));
    view.resize(1200, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    finishAnimations(&view);
    ScrollWidgetBar *strip = view.viewMenuItems()->itemBar();
    // Measured in the view's coordinates, so it changes as the strip moves its contents: scrolling
    // down carries the first topic up and makes the value smaller.
    const auto firstShownAt = [&] { return topics.first()->mapTo(&view, QPoint()).y(); };
    const int before = firstShownAt();
    const QPoint at = strip->rect().center();
    // An angle delta of -120 is one notch of a common mouse wheel turned towards the user, which
    // scrolls down. The event goes straight to the strip, and the check polls because the movement
    // may take time.
    QWheelEvent wheel(at, strip->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip, &wheel);
    QTRY_VERIFY(firstShownAt() < before);
}

// The two ways to a column of icons: the compact mode, and the full mode with its pane closed. The
// test closes the pane in each row.
void tst_NavigationTabOrder::searchBoxWithoutRoomTakesNoKeys_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("compact") << 800 << false;
    QTest::newRow("compact, right to left") << 800 << true;
    QTest::newRow("wide, pane closed") << 1200 << false;
}

// A column of icons has no room for the search box: Tab passes it by and
// no key reaches it unseen; opened, the column shows it and Tab stops at
// it. A search box the application hid stays hidden either way.
void tst_NavigationTabOrder::searchBoxWithoutRoomTakesNoKeys()
{
    QFETCH(int, width);
    QFETCH(bool, rightToLeft);
    Window w(Made::SettingsFirst, true, true);
    if (rightToLeft)
        w.window.setLayoutDirection(Qt::RightToLeft);
    w.window.resize(width, 900);
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    NavigationView *view = w.view;
    view->frame()->navigateTo(w.topics.first()->page());
    view->setPaneOpen(false);
    finishAnimations(&w.window);
    QVERIFY(!view->isPaneOpen());

    w.before->setFocus(Qt::OtherFocusReason);
    // Twelve presses pass every stop at least once. The ring has at most 11: the field before, the
    // back and menu buttons, the search item, three topics, the settings item, two page fields and
    // the field after.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus != w.search, qPrintable(QStringLiteral("Tab %1 reached the search box %2 px wide")
                                                   .arg(i + 1)
                                                   .arg(w.search->width())));
        // The focus must also not vanish or land on some other widget the user cannot see.
        QVERIFY2(focus && focus->width() > 0 && focus->isVisible(), qPrintable(nameOf(focus)));
    }
    // Typing on the search box's item goes nowhere unseen.
    w.searchItem->setFocus(Qt::TabFocusReason);
    // The keys go to whichever widget holds the focus after setFocus(), so the check also covers
    // an item that passes its focus on to the box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(w.search->text(), QString());

    // The other half of the rule: with room in the column the same box shows again and is the next
    // stop after its item.
    view->setPaneOpen(true);
    finishAnimations(&w.window);
    QTRY_VERIFY(w.search->isVisible() && w.search->width() > 0);
    w.searchItem->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.search);

    // Hidden by the application: the column's width changes leave it so.
    w.search->hide();
    view->setPaneOpen(false);
    finishAnimations(&w.window);
    view->setPaneOpen(true);
    finishAnimations(&w.window);
    // isHidden() tells a widget's own hidden state from being out of sight with its parent. It is
    // read with the pane open, when the column has room and would show the box if it ignored the
    // application's hide().
    QVERIFY(w.search->isHidden());
}

void tst_NavigationTabOrder::openMainMenuKeepsTab_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("next");
    QTest::newRow("Tab") << false << true;
    QTest::newRow("Shift+Tab") << false << false;
    QTest::newRow("right to left, Tab") << true << true;
    QTest::newRow("right to left, Shift+Tab") << true << false;
}

// The main menu lies open over the window's fields; Tab and Shift+Tab run
// round its tiles, as in a popup, and never reach what the menu covers.
void tst_NavigationTabOrder::openMainMenuKeepsTab()
{
    QFETCH(bool, rightToLeft);
    QFETCH(bool, next);
    QWidget window;
    // The bar lies at the top and the fields below it fill the central area. They are the stops
    // Tab would run to if the open menu let the focus out.
    auto *layout = new CustomLayout;
    window.setLayout(layout);
    auto *bar = new NavigationBar(&window);
    layout->setCustomBar(bar, Orvane::TopArea);
    auto *central = new QWidget;
    auto *fields = new QVBoxLayout(central);
    for (int i = 0; i < 3; ++i) {
        auto *field = new QLineEdit(central);
        field->setObjectName(QStringLiteral("field %1").arg(i));
        fields->addWidget(field);
    }
    layout->setCentralWidget(central);
    auto *menu = new NavigationMainMenu(bar);
    const QStringList names { QStringLiteral("Mail"), QStringLiteral("Calendar"), QStringLiteral("People"),
                              QStringLiteral("Tasks") };
    // Kept in the order of adding, which is the order Tab is expected to follow in both layout
    // directions.
    QList<QWidget *> tiles;
    for (const QString &name : names)
        tiles.append(menu->addItem(squareIcon(16), name, QColor(Qt::darkBlue)));
    QAction *action = bar->addMainMenuButton(menu);
    if (rightToLeft)
        window.setLayoutDirection(Qt::RightToLeft);
    window.resize(1000, 700);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    NavigationToolButton *button = bar->buttonByAction(action);
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    // The menu is opened from the keyboard, with Space on its focused button, and must then move
    // the focus to its first tile, where the walk starts.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_VERIFY(menu->isVisible());
    finishAnimations(&window);
    QCOMPARE(QApplication::focusWidget(), tiles.first());

    // With four tiles Tab gives 1 2 3 0 and Shift+Tab gives 3 2 1 0. The remainder wraps the last
    // step, so both rounds end on the first tile.
    QList<QWidget *> expected;
    for (int i = 1; i <= tiles.size(); ++i)
        expected.append(tiles.at(next ? i % tiles.size() : (tiles.size() - i) % tiles.size()));
    QList<QWidget *> seen;
    for (int i = 0; i < tiles.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), next ? Qt::Key_Tab : Qt::Key_Backtab,
                        next ? Qt::NoModifier : Qt::ShiftModifier);
        seen.append(QApplication::focusWidget());
    }
    QVERIFY2(seen == expected,
             qPrintable(QStringLiteral("ran\n  %1\nexpected\n  %2").arg(namesOf(seen), namesOf(expected))));
    // A full round must leave the menu open: Tab neither closes it nor moves on to the window
    // behind.
    QVERIFY(menu->isVisible());
}

QTEST_MAIN(tst_NavigationTabOrder)
#include "tst_navigationtaborder.moc"
