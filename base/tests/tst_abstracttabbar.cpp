/*
 * Drives a tab bar through its public calls and through synthetic mouse, wheel and key events,
 * then compares tab order, current index, emitted signals and geometry with what is expected.
 * Every test builds its own Bar, a small concrete subclass, and mostly fills it with tabs named
 * t0, t1 and so on, so a text still identifies a tab after indexes have shifted. Tests that look
 * at laid-out places resize and show the bar and wait for its window to be exposed first. Tests
 * that drag also hold an AnimationClock and run it at the end so that sliding tabs come to rest.
 * Spies and counting lambdas are connected after the setup, so they see only the step under test.
 */
#include "abstracttabbar.h"

#include "animationclock.h"
#include "styleoptiontab.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

// The least that makes the abstract bar usable. The second using declaration sits in the public
// section so that tests can call the setter from outside the class.
class Bar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;
    using AbstractTabBar::setSelectionBehaviorOnRemove;

    // Reads the tabs by index from 0 to count() - 1, so the list shows the bar's present order.
    // Comparing it is how the tests see a move, a removal or a drag that has swapped two tabs.
    QStringList texts() const
    {
        QStringList list;
        for (int i = 0; i < count(); ++i)
            list.append(tabAt(i)->text());
        return list;
    }

    int basePaints = 0;

protected:
    // Passes the bar itself to the new tab and leaves the QObject argument unused. The tabs are
    // plain AbstractTab objects, so the tests exercise that class's own event handling.
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *) override
    {
        return new AbstractTab(this, icon, text);
    }
    void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) override
    {
        ++basePaints;
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
};

// Appends, so on an empty bar fill(bar, 3) gives t0, t1, t2 at indexes 0, 1, 2. The first tab
// added becomes current, hence a freshly filled bar stands at index 0.
void fill(Bar &bar, int count)
{
    for (int i = 0; i < count; ++i)
        bar.addTab(QStringLiteral("t%1").arg(i));
}

// Asks the style where the close button goes, using an option the tab has filled in itself. The
// result is in the tab's own coordinates; a caller that sends events to the bar or its window has
// to map it first.
QRect closeArea(AbstractTab *tab)
{
    StyleOptionTab option;
    tab->initStyleOption(&option);
    return tab->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, tab);
}

} // namespace

class tst_AbstractTabBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void insertIntoEmpty();
    void removeCurrent_data();
    void removeCurrent();
    void removeOnlyTab();
    void removeBeforeCurrent();
    void vetoKeepsCurrent();
    void disablingCurrentMoves();
    void substituteIcon();
    void invalidIndexes();
    void closeRequestRemovingTab();
    void closeInPlace_data();
    void closeInPlace();
    void ctrlF4ClosesCurrent_data();
    void ctrlF4ClosesCurrent();
    void dragReorders();
    void draggedTabShowsCloseButton();
    void escapeReturnsDraggedTab();
    void removeDuringDrag_data();
    void removeDuringDrag();
    void receiverDeletesTheBar_data();
    void receiverDeletesTheBar();
    void keysAndWheel();
    void sideWidgets();
    void deletedSideWidgetForgotten();
    void sideWidgetAddedTwiceRemovedOnce();
    void scrollableKeepsCurrentInView();
    void tabsShrinkToFit();
    void rightToLeftMirrors_data();
    void rightToLeftMirrors();
};

void tst_AbstractTabBar::init()
{
    // The pattern matches any text, so any warning fails the running test unless ignoreMessage()
    // has announced it. Qt Test drops such patterns when a test function ends, which is why this
    // is set in init(), run before each one, and not once for all.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_AbstractTabBar::insertIntoEmpty()
{
    Bar bar;
    int about = 0;
    // The second argument is a reference through which a receiver can refuse the change. This one
    // only counts and leaves it alone, so the change goes ahead.
    connect(&bar, &AbstractTabBar::currentAboutToBeChanged, &bar, [&about](int, bool &) { ++about; });
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    QCOMPARE(bar.addTab(QStringLiteral("a")), 0);
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(about, 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 0);
    // Inserting before the current tab moves it without signals.
    QCOMPARE(bar.insertTab(0, QStringLiteral("b")), 0);
    QCOMPARE(bar.currentIndex(), 1);
    QCOMPARE(bar.currentTab()->text(), QStringLiteral("a"));
    QCOMPARE(changed.count(), 1);
    // An index past the end appends.
    QCOMPARE(bar.insertTab(9, QStringLiteral("c")), 2);
    QCOMPARE(bar.texts(), QStringList({ "b", "a", "c" }));
}

// "history" lists the setCurrentIndex() calls made before the removal; its last entry is the tab
// then removed. "expected" is a text and not an index, since indexes shift: in the row "previous",
// tab 4 and then tab 2 become current, tab 2 is removed, and t4 is current again but now at index
// 3.
void tst_AbstractTabBar::removeCurrent_data()
{
    QTest::addColumn<int>("behavior");
    QTest::addColumn<QList<int>>("history");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("right, middle") << int(AbstractTabBar::SelectRightTab) << QList<int>{ 2 } << 2 << "t3";
    // Nothing lies to the right of the last tab, so the choice falls back to its left neighbour.
    // The row "left, first" checks the same fallback in the other direction.
    QTest::newRow("right, last") << int(AbstractTabBar::SelectRightTab) << QList<int>{ 4 } << 4 << "t3";
    QTest::newRow("left, middle") << int(AbstractTabBar::SelectLeftTab) << QList<int>{ 2 } << 2 << "t1";
    // A filled bar already stands at 0. Going to 1 first makes the return to 0 a real change.
    QTest::newRow("left, first") << int(AbstractTabBar::SelectLeftTab) << QList<int>{ 1, 0 } << 0 << "t1";
    QTest::newRow("previous") << int(AbstractTabBar::SelectPreviousTab) << QList<int>{ 4, 2 } << 2 << "t4";
    QTest::newRow("previous before") << int(AbstractTabBar::SelectPreviousTab) << QList<int>{ 1, 3 } << 3 << "t1";
}

void tst_AbstractTabBar::removeCurrent()
{
    QFETCH(int, behavior);
    QFETCH(QList<int>, history);
    QFETCH(int, removed);
    QFETCH(QString, expected);
    Bar bar;
    fill(bar, 5);
    bar.setSelectionBehaviorOnRemove(AbstractTabBar::SelectionBehavior(behavior));
    for (int index : history)
        bar.setCurrentIndex(index);
    // Created after the history has been played, so that it counts the removal alone.
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    QPointer<AbstractTab> gone = bar.tabAt(removed);
    bar.removeTab(removed);
    QCOMPARE(bar.count(), 4);
    QCOMPARE(bar.currentTab()->text(), expected);
    QCOMPARE(changed.count(), 1);
    // The signal has to carry the index as it is after the removal. With "right, middle", t3 takes
    // over and is announced as 2, its new place, not as 3.
    QCOMPARE(changed.at(0).at(0).toInt(), bar.currentIndex());
    // The tab need not be gone when removeTab() returns, only soon afterwards: the macro runs the
    // event loop while it waits, which gives a deferred deletion time to happen.
    // closeRequestRemovingTab() relies on the same leeway.
    QTRY_VERIFY(gone.isNull());
}

// An emptied bar has no current tab, and it announces this with one currentChanged(-1).
void tst_AbstractTabBar::removeOnlyTab()
{
    Bar bar;
    fill(bar, 1);
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    bar.removeTab(0);
    QCOMPARE(bar.count(), 0);
    QCOMPARE(bar.currentIndex(), -1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), -1);
}

// t3 stays current but slides from index 3 to 2, and one signal is expected for that. This differs
// from inserting before the current tab, which changes the index silently.
void tst_AbstractTabBar::removeBeforeCurrent()
{
    Bar bar;
    fill(bar, 5);
    bar.setCurrentIndex(3);
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    bar.removeTab(1);
    QCOMPARE(bar.currentIndex(), 2);
    QCOMPARE(bar.currentTab()->text(), QStringLiteral("t3"));
    QCOMPARE(changed.count(), 1);
}

void tst_AbstractTabBar::vetoKeepsCurrent()
{
    Bar bar;
    fill(bar, 4);
    bar.setCurrentIndex(1);
    // Connected only after tab 1 has become current, or that change would be refused too. The
    // answer comes back through the reference, so the receiver has to run directly, inside the
    // emission.
    connect(&bar, &AbstractTabBar::currentAboutToBeChanged, &bar, [](int, bool &allowed) { allowed = false; });
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    bar.setCurrentIndex(3);
    QCOMPARE(bar.currentIndex(), 1);
    // The refusal must hold as well when the change starts at a tab and not with a call on the
    // bar.
    bar.tabAt(2)->clicked();
    QCOMPARE(bar.currentIndex(), 1);
    QCOMPARE(changed.count(), 0);
}

void tst_AbstractTabBar::disablingCurrentMoves()
{
    Bar bar;
    fill(bar, 4);
    bar.setCurrentIndex(1);
    // Tab 2 is disabled while tab 1 is still current, so the search that starts at 1 has a gap to
    // step over and must land on 3.
    bar.setTabEnabled(2, false);
    bar.setTabEnabled(1, false);
    QCOMPARE(bar.currentIndex(), 3); // the next enabled tab
    bar.setTabEnabled(3, false);
    QCOMPARE(bar.currentIndex(), 0); // none after it: the one before
    QVERIFY(!bar.isTabEnabled(3));
    bar.setTabVisible(0, false);
    QVERIFY(!bar.isTabVisible(0));
    // No other tab can take over, so the hidden one stays current until a
    // tab is enabled again.
    QCOMPARE(bar.currentIndex(), 0);
    // Tab 0 is current but hidden, so the first tab able to take over does so at once, without a
    // call to setCurrentIndex().
    bar.setTabEnabled(2, true);
    QCOMPARE(bar.currentIndex(), 2);
}

// A tab added without an icon must still have one, and its size hint must leave room for more than
// the bare text.
void tst_AbstractTabBar::substituteIcon()
{
    Bar bar;
    bar.addTab(QStringLiteral("plain"));
    QVERIFY(!bar.tabAt(0)->icon().isNull());
    QVERIFY(bar.tabAt(0)->sizeHint().width() > bar.fontMetrics().horizontalAdvance(QStringLiteral("plain")));
}

void tst_AbstractTabBar::invalidIndexes()
{
    Bar bar;
    fill(bar, 2);
    // Lookups with a bad index give a neutral answer: null, -1, an empty rectangle or string, or
    // false. No warning may be printed either, since init() turns any warning into a failure.
    QVERIFY(bar.tabAt(5) == nullptr);
    QVERIFY(bar.tabAt(-1) == nullptr);
    QCOMPARE(bar.tabIndex(nullptr), -1);
    QVERIFY(bar.tabRect(7).isEmpty());
    QVERIFY(bar.tabToolTip(7).isEmpty());
    QVERIFY(!bar.isTabVisible(7));
    // Changing calls with a bad index do nothing, even where only one of two indexes is bad, as in
    // moveTab(0, 7).
    bar.removeTab(7);
    bar.moveTab(0, 7);
    bar.setTabEnabled(-3, false);
    QCOMPARE(bar.count(), 2);
    int about = 0;
    connect(&bar, &AbstractTabBar::currentAboutToBeChanged, &bar, [&about](int, bool &) { ++about; });
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    // Out of range: only the first signal.
    bar.setCurrentIndex(9);
    QCOMPARE(about, 1);
    QCOMPARE(changed.count(), 0);
    // A valid index must still work after all the refused ones.
    bar.setTabToolTip(1, QStringLiteral("tip"));
    QCOMPARE(bar.tabToolTip(1), QStringLiteral("tip"));
}

// The receiver removes the tab from inside the tab's own release handling.
void tst_AbstractTabBar::closeRequestRemovingTab()
{
    Bar bar;
    bar.setTabsClosable(true);
    fill(bar, 3);
    bar.resize(400, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The removal runs inside the signal, while the tab is still in its mouse release handler.
    // Destroying the tab at that moment would pull the object away from under its own code, so it
    // has to outlive the handler.
    connect(&bar, &AbstractTabBar::tabCloseRequested, &bar, [&bar](int index) { bar.removeTab(index); });
    QSignalSpy requested(&bar, &AbstractTabBar::tabCloseRequested);
    QPointer<AbstractTab> tab = bar.tabAt(1);
    const QPoint close = closeArea(tab).center();
    // Guards the test itself: with a point outside the tab, the click below would prove nothing.
    QVERIFY(tab->rect().contains(close));
    // The pointer arrives on the button before it is pressed, as with a real mouse, so the tab can
    // register the hover first.
    QTest::mouseMove(tab, close);
    QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, close);
    QCOMPARE(requested.count(), 1);
    // The spy was connected after the removing lambda and so runs when the tab is already out of
    // the bar. It still has to see 1, the index the tab had when the request was made.
    QCOMPARE(requested.at(0).at(0).toInt(), 1);
    QCOMPARE(bar.count(), 2);
    // Clicking the close area does not make the tab current.
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(bar.texts(), QStringList({ "t0", "t2" }));
    QTRY_VERIFY(tab.isNull());
}

// In the scroll view the tabs have another parent than the bar, so clicks and hover reach them by
// a different path. Both paths must behave alike.
void tst_AbstractTabBar::closeInPlace_data()
{
    QTest::addColumn<bool>("scrollable");
    QTest::newRow("tabs on the bar") << false;
    QTest::newRow("tabs in the scroll view") << true;
}

// The pointer stays on a close button and the user clicks again and again:
// each click closes the tab that has moved under the pointer, whose close
// button shows hovered.
void tst_AbstractTabBar::closeInPlace()
{
    QFETCH(bool, scrollable);
    Bar bar;
    bar.setScrollable(scrollable);
    bar.setTabsClosable(true);
    fill(bar, 6);
    bar.resize(600, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    connect(&bar, &AbstractTabBar::tabCloseRequested, &bar, [&bar](int index) { bar.removeTab(index); });
    QSignalSpy requested(&bar, &AbstractTabBar::tabCloseRequested);
    AbstractTab *second = bar.tabAt(1);
    // Mapped once, before any click, and used unchanged for all three, because the pointer does
    // not move. Mapping it again for each tab would hide a tab that failed to slide into place.
    const QPoint inWindow = second->mapTo(&bar, closeArea(second).center());
    QTest::mouseMove(second, closeArea(second).center());
    // Clicks go to the window and not to a tab, so Qt itself works out which widget lies under the
    // point. A click sent to a chosen tab would hit it wherever it was.
    QWindow *window = bar.windowHandle();
    QStringList expected = bar.texts();
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
        // The tab at index 1 goes each time: first t1, then t2, then t3, which leaves t0, t4, t5.
        expected.removeAt(1);
        QCOMPARE(requested.count(), click + 1);
        QCOMPARE(requested.last().at(0).toInt(), 1);
        QCOMPARE(bar.texts(), expected);
        // The first tab stays current: no click went to a tab itself.
        QCOMPARE(bar.currentIndex(), 0);
        // The close button now under the still pointer shows hovered.
        AbstractTab *under = bar.tabAt(1);
        StyleOptionTab option;
        under->initStyleOption(&option);
        // No mouse move has been sent since the tab slid in, so the bar or the tab has to bring
        // the hover state up to date by itself.
        QVERIFY2(option.closeButtonState & QStyle::State_MouseOver, qPrintable(under->text()));
        for (int i = 0; i < bar.count(); ++i) {
            if (i == 1)
                continue;
            // No other tab may keep a hovered button, so exactly one shows it after each click.
            bar.tabAt(i)->initStyleOption(&option);
            QVERIFY2(!(option.closeButtonState & QStyle::State_MouseOver), qPrintable(bar.tabAt(i)->text()));
        }
    }
}

// "onTab" says whether the key goes to the current tab or to the bar. Either way the bar must
// answer, on its own surface and in the scroll view.
void tst_AbstractTabBar::ctrlF4ClosesCurrent_data()
{
    QTest::addColumn<bool>("closable");
    QTest::addColumn<bool>("scrollable");
    QTest::addColumn<bool>("onTab");
    QTest::newRow("bar focused") << true << false << false;
    QTest::newRow("tab focused") << true << false << true;
    QTest::newRow("tab focused in the scroll view") << true << true << true;
    QTest::newRow("tabs not closable") << false << false << true;
}

// Ctrl+F4 in the strip closes the current tab, as in other document strips;
// a strip whose tabs do not close leaves the key to others.
void tst_AbstractTabBar::ctrlF4ClosesCurrent()
{
    QFETCH(bool, closable);
    QFETCH(bool, scrollable);
    QFETCH(bool, onTab);
    Bar bar;
    bar.setScrollable(scrollable);
    bar.setTabsClosable(closable);
    bar.setFocusPolicy(Qt::StrongFocus);
    fill(bar, 4);
    bar.resize(500, 40);
    bar.show();
    bar.activateWindow();
    // A widget has focus only while its window is active, so exposure is not enough for this test.
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    connect(&bar, &AbstractTabBar::tabCloseRequested, &bar, [&bar](int index) { bar.removeTab(index); });
    QSignalSpy requested(&bar, &AbstractTabBar::tabCloseRequested);
    bar.setCurrentIndex(2);
    for (int press = 0; press < 2; ++press) {
        // Picked again in each round, because the first press has removed the tab that was the
        // target before.
        QWidget *target = onTab ? static_cast<QWidget *>(bar.currentTab()) : static_cast<QWidget *>(&bar);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        const QString current = bar.currentTab()->text();
        // Built by hand so that its accepted flag can be read afterwards. A key event starts out
        // accepted, so leaving the key to others takes an explicit ignore on the way.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier);
        QApplication::sendEvent(target, &key);
        // One press is enough here: no request, the event left unaccepted, all four tabs still in
        // place.
        if (!closable) {
            QCOMPARE(requested.count(), 0);
            QVERIFY(!key.isAccepted());
            QCOMPARE(bar.count(), 4);
            return;
        }
        QVERIFY(key.isAccepted());
        QCOMPARE(requested.count(), press + 1);
        QVERIFY(!bar.texts().contains(current));
        // Four tabs at the start, so 3 are left after the first press and 2 after the second.
        QCOMPARE(bar.count(), 3 - press);
    }
}

void tst_AbstractTabBar::dragReorders()
{
    // Declared before the bar, so it is destroyed after it and is there for as long as the bar may
    // animate.
    AnimationClock clock;
    Bar bar;
    bar.setMovable(true);
    fill(bar, 3);
    bar.resize(400, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy moved(&bar, &AbstractTabBar::tabMoved);
    // Kept as a pointer because the tab's index changes during the drag.
    AbstractTab *first = bar.tabAt(0);
    // Moves and the release in the bar's coordinates: the dragged tab's own
    // widget changes place under the pointer.
    const QPoint start = bar.tabRect(0).center();
    // Read before the drag starts: once the tabs have swapped, index 1 means the dragged tab and
    // no longer its neighbour.
    const int neighbour = bar.tabAt(1)->width();
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
    QCOMPARE(bar.currentIndex(), 0);
    // Small steps, as from a real mouse, until the pointer has gone just past half the neighbour's
    // width, where the swap is due. With a neighbour 60 wide, dx runs from 4 to 36 and passes the
    // half at 30.
    for (int dx = 4; dx <= neighbour / 2 + 8; dx += 4)
        QTest::mouseMove(&bar, start + QPoint(dx, 0));
    QVERIFY(bar.isDragging());
    // The order changes while the button is still down, so index-based calls made during a drag
    // already see the new places.
    QCOMPARE(bar.texts(), QStringList({ "t1", "t0", "t2" }));
    QCOMPARE(moved.count(), 0); // announced on release
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, start + QPoint(neighbour / 2 + 8, 0));
    QVERIFY(!bar.isDragging());
    QCOMPARE(moved.count(), 1);
    // One signal covers the whole drag, with the index at the press and the index at the drop:
    // from 0 to 1.
    QCOMPARE(moved.at(0).at(0).toInt(), 0);
    QCOMPARE(moved.at(0).at(1).toInt(), 1);
    // The dragged tab stays current; the slides settle.
    QCOMPARE(bar.currentTab()->text(), QStringLiteral("t0"));
    clock.runFor(400);
    for (int i = 0; i < bar.count(); ++i)
        QCOMPARE(bar.tabAt(i)->dragOffset(), 0);
    // With the slides over, the reported rectangles must follow the new order without overlapping.
    QVERIFY(bar.tabRect(0).right() < bar.tabRect(1).left());
}

// The picture of a dragged closable tab carries its close button, as the
// tab showed it.
void tst_AbstractTabBar::draggedTabShowsCloseButton()
{
    AnimationClock clock;
    Bar bar;
    bar.setMovable(true);
    bar.setTabsClosable(true);
    fill(bar, 3);
    bar.resize(400, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    AbstractTab *first = bar.tabAt(0);
    const QRect close = closeArea(first);
    QVERIFY(!close.isEmpty());
    // Halfway between the tab's left edge and the close button, so the press grips the tab and
    // does not land on the button. With the button starting at 40, that is x = 20.
    const QPoint grip(close.left() / 2, first->height() / 2);
    // Mapped before the press, since the tab changes place once the drag is under way.
    const QPoint start = first->mapTo(&bar, grip);
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, grip);
    for (int dx = 4; dx <= 24; dx += 4)
        QTest::mouseMove(&bar, start + QPoint(dx, 0));
    QVERIFY(bar.isDragging());
    QWidget *picture = nullptr;
    for (QWidget *child : bar.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The picture is recognised by its traits: a visible direct child of the bar that is no
        // tab itself and has the dragged tab's exact size.
        if (!qobject_cast<AbstractTab *>(child) && child->isVisible() && child->size() == first->size())
            picture = child;
    }
    QVERIFY(picture);
    // Only the close button's area is grabbed, so the title and icon cannot be mistaken for the
    // glyph.
    const QImage image = picture->grab(close).toImage();
    // The glyph stands out from the face most of the area has.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // The most frequent colour in the area is taken as the face, so the check needs no fixed
    // colours.
    QRgb face = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            face = it.key();
        }
    }
    int glyph = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The difference counts in both directions, so a dark glyph on a light face and a
            // light one on a dark face both pass. With a face of grey 240, pixels of 160 or darker
            // count.
            if (qAbs(qGray(p) - qGray(face)) >= 80)
                ++glyph;
        }
    }
    QVERIFY2(glyph >= 6, qPrintable(QString::number(glyph)));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, start + QPoint(24, 0));
    clock.runFor(400);
}

void tst_AbstractTabBar::escapeReturnsDraggedTab()
{
    AnimationClock clock;
    Bar bar;
    bar.setMovable(true);
    fill(bar, 3);
    bar.resize(400, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy moved(&bar, &AbstractTabBar::tabMoved);
    AbstractTab *first = bar.tabAt(0);
    const QPoint start = bar.tabRect(0).center();
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
    for (int dx = 4; dx <= bar.tabAt(1)->width() / 2 + 8; dx += 4)
        QTest::mouseMove(&bar, start + QPoint(dx, 0));
    QCOMPARE(bar.texts(), QStringList({ "t1", "t0", "t2" }));
    // Sent while the button is still held. The order goes back and the drag ends at once, without
    // waiting for the release.
    QTest::keyClick(&bar, Qt::Key_Escape);
    QCOMPARE(bar.texts(), QStringList({ "t0", "t1", "t2" }));
    QVERIFY(!bar.isDragging());
    // The user still has to let go of the button; this late release must not announce a move that
    // was taken back.
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, start);
    QCOMPARE(moved.count(), 0);
    clock.runFor(400);
}

// The indexes apply after the drag has swapped the first two tabs, when the order is t1, t0, t2,
// t3: 1 is the dragged t0 and 2 is t2, which is not being dragged.
void tst_AbstractTabBar::removeDuringDrag_data()
{
    QTest::addColumn<int>("removed");
    QTest::newRow("the dragged tab") << 1;
    QTest::newRow("another tab") << 2;
}

// A tab removed while another is dragged (a document closed by a timer, say):
// the drag ends, a tab is current and the keys work at once.
void tst_AbstractTabBar::removeDuringDrag()
{
    QFETCH(int, removed);
    AnimationClock clock;
    Bar bar;
    bar.setMovable(true);
    fill(bar, 4);
    bar.resize(400, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy moved(&bar, &AbstractTabBar::tabMoved);
    AbstractTab *first = bar.tabAt(0);
    const QPoint start = bar.tabRect(0).center();
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
    for (int dx = 4; dx <= bar.tabAt(1)->width() / 2 + 8; dx += 4)
        QTest::mouseMove(&bar, start + QPoint(dx, 0));
    QVERIFY(bar.isDragging());
    QCOMPARE(bar.texts(), QStringList({ "t1", "t0", "t2", "t3" }));
    QCOMPARE(bar.currentIndex(), 1);

    // Called in the middle of the gesture, with the button still down and the picture of the
    // dragged tab in use.
    bar.removeTab(removed);
    QVERIFY(!bar.isDragging());
    QCOMPARE(bar.count(), 3);
    QVERIFY(bar.currentIndex() >= 0);
    // The keys move the current tab without another click.
    const int before = bar.currentIndex();
    // Which tab is current after the removal is left open, so the key is chosen by where there is
    // room: right from index 0, left from any other.
    QTest::keyClick(&bar, before == 0 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(bar.currentIndex(), before == 0 ? 1 : before - 1);
    // The rest of the gesture moves and announces nothing.
    const QStringList order = bar.texts();
    QTest::mouseMove(&bar, start + QPoint(60, 0));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 0));
    QCOMPARE(bar.texts(), order);
    QCOMPARE(moved.count(), 0);
    clock.runFor(400);
    for (int i = 0; i < bar.count(); ++i)
        QCOMPARE(bar.tabAt(i)->dragOffset(), 0);
}

// Each row names one way to make the bar emit; the test uses the name to choose the setup, the
// signal and the trigger.
void tst_AbstractTabBar::receiverDeletesTheBar_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("setCurrentIndex") << "setCurrentIndex";
    QTest::newRow("removeTab of the current tab") << "removeCurrent";
    QTest::newRow("removeTab of the last tab") << "removeLast";
    QTest::newRow("removeTab before the current tab") << "removeBefore";
    QTest::newRow("a click on a tab") << "click";
    QTest::newRow("the wheel") << "wheel";
    QTest::newRow("a key") << "key";
    QTest::newRow("moveTab") << "moveTab";
    QTest::newRow("a dropped drag") << "drop";
    QTest::newRow("a close request") << "close";
    QTest::newRow("the question before a change") << "about";
}

// Receivers of the bar's signals delete it; nothing touches it afterwards.
void tst_AbstractTabBar::receiverDeletesTheBar()
{
    QFETCH(QString, how);
    AnimationClock clock;
    // On the heap, because a receiver deletes it. The guard turns null at that moment, which is
    // how the test knows the bar has gone.
    auto *bar = new Bar;
    QPointer<Bar> guard(bar);
    bar->setMovable(true);
    bar->setTabsClosable(how == QLatin1String("close"));
    // "removeLast" needs a single tab, so that removing it leaves none and the change to -1 is
    // what gets announced.
    fill(*bar, how == QLatin1String("removeLast") ? 1 : 3);
    // For "removeBefore" the last tab is current, so removing tab 0 shifts it from 2 to 1, and
    // that shift is what emits. This runs before the connections below, so it cannot set off the
    // deletion early.
    bar->setCurrentIndex(how == QLatin1String("removeBefore") ? 2 : 0);
    bar->resize(400, 40);
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar));
    int emitted = 0;
    // Deletes through the guard, so a second call would delete null and do no harm, but would
    // still raise the count and fail the test.
    const auto die = [&] {
        ++emitted;
        delete guard.data();
    };
    // Only one signal is connected for each row, the one whose emission is to be survived. The
    // context is the test object, which outlives the bar.
    if (how == QLatin1String("moveTab") || how == QLatin1String("drop"))
        connect(bar, &AbstractTabBar::tabMoved, this, die);
    else if (how == QLatin1String("close"))
        connect(bar, &AbstractTabBar::tabCloseRequested, this, die);
    else if (how == QLatin1String("about"))
        connect(bar, &AbstractTabBar::currentAboutToBeChanged, this, die);
    else
        connect(bar, &AbstractTabBar::currentChanged, this, die);

    if (how == QLatin1String("setCurrentIndex") || how == QLatin1String("about")) {
        bar->setCurrentIndex(1);
    } else if (how == QLatin1String("removeCurrent") || how == QLatin1String("removeLast")) {
        bar->removeTab(0);
    } else if (how == QLatin1String("removeBefore")) {
        bar->removeTab(0);
    } else if (how == QLatin1String("click")) {
        // The press makes the tab current; no release reaches a deleted tab.
        AbstractTab *tab = bar->tabAt(1);
        QTest::mousePress(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
    } else if (how == QLatin1String("wheel")) {
        // One notch down, a delta of -120, moves from tab 0 to tab 1 and so emits currentChanged.
        QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &down);
    } else if (how == QLatin1String("key")) {
        QTest::keyClick(bar, Qt::Key_Right);
    } else if (how == QLatin1String("close")) {
        AbstractTab *tab = bar->tabAt(1);
        const QPoint close = closeArea(tab).center();
        // Move, press and release go straight to the tab, all at one point. The release lists no
        // held buttons, since by then the left one is up; the request it triggers deletes the bar,
        // and this tab with it, inside the tab's own handler.
        QMouseEvent move(QEvent::MouseMove, QPointF(close), tab->mapToGlobal(QPointF(close)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tab, &move);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(close), tab->mapToGlobal(QPointF(close)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tab, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(close), tab->mapToGlobal(QPointF(close)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tab, &release);
    } else if (how == QLatin1String("moveTab")) {
        // The current tab changes place: two signals, the first deletes.
        bar->moveTab(0, 2);
    } else {
        AbstractTab *first = bar->tabAt(0);
        const QPoint start = bar->tabRect(0).center();
        QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
        for (int dx = 4; dx <= bar->tabAt(1)->width() / 2 + 8; dx += 4)
            QTest::mouseMove(bar, start + QPoint(dx, 0));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, start + QPoint(bar->tabAt(1)->width() / 2 + 8, 0));
    }
    QCOMPARE(emitted, 1);
    QVERIFY(guard.isNull());
    // Runs the animations on with the bar gone, so that one still aimed at the bar or a tab would
    // show up.
    clock.runFor(400);
}

// The events are sent directly to the widget, so the bar need not be shown.
void tst_AbstractTabBar::keysAndWheel()
{
    Bar bar;
    fill(bar, 4);
    bar.setCurrentIndex(1);
    QTest::keyClick(&bar, Qt::Key_Right);
    QCOMPARE(bar.currentIndex(), 2);
    bar.setTabEnabled(3, false);
    QTest::keyClick(&bar, Qt::Key_Right); // nothing enabled beyond
    QCOMPARE(bar.currentIndex(), 2);
    // Arrow keys follow what is seen. Right to left, the tab to the right has the lower index, so
    // the right key now goes from 2 to 1.
    bar.setLayoutDirection(Qt::RightToLeft);
    QTest::keyClick(&bar, Qt::Key_Right);
    QCOMPARE(bar.currentIndex(), 1);
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // The wheel goes by index and is not mirrored: the bar is still right to left, yet one notch
    // up leads from 1 to 0 and one notch down back to 1.
    QApplication::sendEvent(&bar, &up);
    QCOMPARE(bar.currentIndex(), 0);
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &down);
    QCOMPARE(bar.currentIndex(), 1);
}

void tst_AbstractTabBar::sideWidgets()
{
    Bar bar;
    fill(bar, 2);
    auto *a = new QLabel(QStringLiteral("a"));
    auto *b = new QLabel(QStringLiteral("b"));
    auto *w = new QLabel(QStringLiteral("w"));
    auto *r = new QLabel(QStringLiteral("r"));
    // Each widget added to the left goes in front of those already there, so b, added second, ends
    // up before a.
    bar.addWidgetToLeftSide(a);
    bar.addWidgetToLeftSide(b);
    QCOMPARE(a->parentWidget(), static_cast<QWidget *>(&bar));
    // Has to be announced before the call, because init() makes any other warning a failure. The
    // widget is still inserted, at the end, and the index it really got is returned: 2, after b
    // and a.
    QTest::ignoreMessage(QtWarningMsg,
                         "AbstractTabBar::insertWidgetToLeftSide: Index out of range (5), appending widget");
    QCOMPARE(bar.insertWidgetToLeftSide(5, w), 2);
    bar.addWidgetToRightSide(r);
    // A null widget is refused without a warning and gives -1.
    QCOMPARE(bar.insertWidgetToLeftSide(0, nullptr), -1);
    bar.resize(600, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Left widgets in order b, a, w; the tabs start after them, the right one
    // ends the bar.
    QVERIFY(b->x() < a->x());
    QVERIFY(a->x() < w->x());
    QVERIFY(bar.tabRect(0).left() > w->geometry().right());
    // QRect::right() is the last pixel inside the rectangle, so in a bar 600 wide the edge is at
    // 599.
    QCOMPARE(r->geometry().right(), 599);
    // Removal hides the widget but leaves it a child of the bar, so it is not deleted here and
    // goes with its parent. The tabs move up into its place at once.
    bar.removeWidget(w);
    QVERIFY(w->isHidden());
    QCOMPARE(w->parentWidget(), static_cast<QWidget *>(&bar));
    QVERIFY(bar.tabRect(0).left() <= w->geometry().left());
}

void tst_AbstractTabBar::deletedSideWidgetForgotten()
{
    // A bar whose side widgets were deleted by their owner lays out as one that never had them.
    Bar plain;
    // The yardstick: the same tabs and sizes without side widgets. Comparing with it avoids
    // writing down pixel values that depend on style and font.
    fill(plain, 2);
    plain.resize(600, 40);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));

    Bar bar;
    fill(bar, 2);
    auto *a = new QLabel(QStringLiteral("left"));
    auto *r = new QLabel(QStringLiteral("right"));
    bar.addWidgetToLeftSide(a);
    bar.addWidgetToRightSide(r);
    bar.resize(600, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Makes sure the widget took up room in the first place; without that, the comparison after
    // its deletion would prove nothing.
    QVERIFY(bar.tabRect(0).left() > a->geometry().right());
    delete a;
    // Laying out again touches no freed widget (ASan) and leaves no room for it.
    QTRY_COMPARE(bar.tabRect(0).left(), plain.tabRect(0).left());
    bar.resize(500, 40);
    plain.resize(500, 40);
    // The widget on the other side is still there and must keep following the bar's right edge:
    // 499 in a width of 500.
    QCOMPARE(r->geometry().right(), 499);
    QTRY_COMPARE(bar.tabRect(0).left(), plain.tabRect(0).left());
    // The same for a right-side widget; the bar is destroyed afterwards with no side widget left.
    delete r;
    bar.resize(400, 40);
    plain.resize(400, 40);
    QTRY_COMPARE(bar.tabRect(0), plain.tabRect(0));
}

void tst_AbstractTabBar::sideWidgetAddedTwiceRemovedOnce()
{
    // Removing one entry of a widget added twice keeps watching the other:
    // deleting the widget later must still be noticed.
    Bar plain;
    fill(plain, 2);
    plain.resize(600, 40);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));

    Bar bar;
    fill(bar, 2);
    auto *w = new QLabel(QStringLiteral("twice"));
    // One widget now has two entries, one on each side, and they have to be tracked separately.
    bar.addWidgetToLeftSide(w);
    bar.addWidgetToRightSide(w);
    bar.resize(600, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Takes away one of the two entries. The other still refers to the widget when it is deleted
    // on the next line.
    bar.removeWidget(w);
    delete w;
    // Laying out again touches no freed widget (ASan) and leaves no room for it.
    bar.resize(500, 40);
    plain.resize(500, 40);
    QTRY_COMPARE(bar.tabRect(0), plain.tabRect(0));
    bar.removeWidget(w); // a stale pointer finds nothing
    bar.resize(400, 40);
    plain.resize(400, 40);
    QTRY_COMPARE(bar.tabRect(0), plain.tabRect(0));
}

// Turning scrolling on gives the tabs a parent of their own, apart from the bar; turning it off
// has to bring them all back.
void tst_AbstractTabBar::scrollableKeepsCurrentInView()
{
    Bar bar;
    bar.setScrollable(true);
    QVERIFY(bar.isScrollable());
    QVERIFY(bar.scrollView() != &bar);
    // Twenty tabs are far wider than the 200 pixels given below, so tab 15 starts out of sight.
    fill(bar, 20);
    QCOMPARE(bar.tabAt(0)->parentWidget(), bar.scrollView());
    bar.resize(200, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.setCurrentIndex(15);
    // tabRect() answers in the bar's coordinates even for tabs in the scroll view, so it can be
    // compared with the visible area. The wait leaves time for the scrolling.
    QTRY_VERIFY(QRect(0, 0, 200, 40).contains(bar.tabRect(15).center()));
    bar.setScrollable(false);
    QCOMPARE(bar.tabAt(0)->parentWidget(), static_cast<QWidget *>(&bar));
    QCOMPARE(bar.count(), 20);
}

void tst_AbstractTabBar::tabsShrinkToFit()
{
    Bar bar;
    // Allows a title to be cut at its end, which lets a tab become narrower than its text.
    bar.setElideMode(Qt::ElideRight);
    for (int i = 0; i < 4; ++i)
        bar.addTab(QStringLiteral("A rather long tab title %1").arg(i));
    // Taken before the bar is resized: the width at which nothing has to shrink.
    const int natural = bar.sizeHint().width();
    bar.resize(natural / 2, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    int total = 0;
    for (int i = 0; i < bar.count(); ++i) {
        // Shrinking stops at each tab's minimum. For that reason the total below is only required
        // to be less than the natural width, not to fit into half of it.
        QVERIFY(bar.tabAt(i)->width() >= bar.tabAt(i)->cachedMinimumSize().width());
        total += bar.tabAt(i)->width();
    }
    QVERIFY(total < natural);
}


void tst_AbstractTabBar::rightToLeftMirrors_data()
{
    QTest::addColumn<bool>("scrollable");
    QTest::newRow("tabs on the bar") << false;
    QTest::newRow("tabs in the scroll view") << true;
}

void tst_AbstractTabBar::rightToLeftMirrors()
{
    // Right to left, the strip is the mirror image of left to right: what
    // lies at some distance from the left edge lies as far from the right.
    QFETCH(bool, scrollable);
    Bar ltr;
    Bar rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    QList<QLabel *> leading;
    QList<QLabel *> trailing;
    // Both bars are built by the same steps and differ only in direction. In the two lists, index
    // 0 is the left-to-right widget and index 1 its right-to-left counterpart.
    for (Bar *bar : {&ltr, &rtl}) {
        bar->setScrollable(scrollable);
        fill(*bar, 3);
        leading.append(new QLabel(QStringLiteral("lead")));
        trailing.append(new QLabel(QStringLiteral("trail")));
        bar->addWidgetToLeftSide(leading.last());
        bar->addWidgetToRightSide(trailing.last());
        bar->resize(500, 40);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
    }
    // The extra 1 is there because right() is the last pixel inside. A rectangle at 10 with width
    // 50 ends at 59 and maps to 440, where it ends at 489: ten pixels from the far edge, as
    // before.
    const auto mirrored = [](const QRect &r) { return QRect(500 - 1 - r.right(), r.top(), r.width(), r.height()); };
    for (int i = 0; i < 3; ++i) {
        const QRect expected = mirrored(ltr.tabRect(i));
        QCOMPARE(rtl.tabRect(i), expected);
        // The tab widget is really there: a click at the tab's centre hits it.
        AbstractTab *tab = rtl.tabAt(i);
        // Compares the widget's real place with the reported one, mapped to the bar because the
        // tab may sit inside the scroll view.
        QCOMPARE(QRect(tab->mapTo(&rtl, QPoint(0, 0)), tab->size()), expected);
        // childAt() returns the topmost child at the point, so this also shows that nothing covers
        // the tab.
        QCOMPARE(rtl.childAt(expected.center()), static_cast<QWidget *>(tab));
    }
    QVERIFY(rtl.tabRect(0).left() > rtl.tabRect(1).right());
    // "Left" and "right" in the names of the adding calls follow the direction: right to left, the
    // leading label sits at the right edge and the trailing one beyond the last tab, at the left.
    QCOMPARE(leading.at(1)->geometry(), mirrored(leading.at(0)->geometry()));
    QCOMPARE(trailing.at(1)->geometry(), mirrored(trailing.at(0)->geometry()));
    QVERIFY(trailing.at(1)->geometry().right() < rtl.tabRect(2).left());

    // Switching the direction back restores the left-to-right places.
    rtl.setLayoutDirection(Qt::LeftToRight);
    // Waits for the new layout. Once the first tab is in place the last one has to be as well, so
    // the next comparison does not wait.
    QTRY_COMPARE(rtl.tabRect(0), ltr.tabRect(0));
    QCOMPARE(rtl.tabRect(2), ltr.tabRect(2));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(tst_AbstractTabBar)
#include "tst_abstracttabbar.moc"
