/*
 * Checks how CustomLayout divides a rectangle between one custom bar, one status bar and one
 * central widget. The placement cases build a window that is never shown, fill its layout with
 * widgets of known size and call setGeometry() directly, so each resulting rectangle can be worked
 * out by hand. The status bar takes its strip from the bottom first, the custom bar takes its side
 * of what is left, and the central widget fills the remainder. Other cases cover size hints,
 * replaced or deleted widgets and the item interface QLayout relies on. Widgets become children of
 * the window, so its destructor frees those still alive.
 */
#include "customlayout.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStatusBar>

namespace {

// A widget of fixed size hint and minimum size, optionally height-for-width.
class Block : public QWidget
{
public:
    // A heightForWidth of 0 or more switches the feature on; the default of -1 leaves it off.
    Block(const QSize &hint, const QSize &minimum, int heightForWidth = -1)
        : m_hint(hint)
        , m_minimum(minimum)
        , m_hfw(heightForWidth)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // This flag and the hasHeightForWidth() override rest on the same comparison, so the
        // policy and the virtual give one answer.
        policy.setHeightForWidth(heightForWidth >= 0);
        setSizePolicy(policy);
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_minimum; }
    bool hasHeightForWidth() const override { return m_hfw >= 0; }
    // The width is ignored. With the default this returns -1, which is also QWidget's own answer
    // when height does not depend on width.
    int heightForWidth(int) const override { return m_hfw; }

private:
    QSize m_hint;
    QSize m_minimum;
    int m_hfw;
};

// A status bar of a fixed height: its item answers that height for any width.
QStatusBar *makeStatusBar(int height)
{
    // Created without a parent: the caller has to give it to a window's layout or delete it.
    auto *bar = new QStatusBar;
    // Fixes minimum and maximum together, so the bar's own hint, which varies with style and font,
    // cannot change the expected heights.
    bar->setFixedHeight(height);
    return bar;
}

// Gives the tests public access to centralRect() and inherits the constructors, so a Layout can be
// built with a window or without a parent.
class Layout : public CustomLayout
{
public:
    using CustomLayout::centralRect;
    using CustomLayout::CustomLayout;
};

} // namespace

class tst_CustomLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void emptyLayout();
    void leftBar();
    void statusAndBottomBar();
    void barAreas_data();
    void barAreas();
    void sizeHintStacks();
    void centralReplaced();
    void itemsAgree();
    void addItemRefused();
    void deletedBarsForgotten();
    void itemHeight();
};

// Runs before each test function and data row. It has to, because failOnWarning() holds only for
// the test function in progress. The pattern matches any text, so a case that expects a warning
// must declare it first, as addItemRefused() does.
void tst_CustomLayout::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_CustomLayout::emptyLayout()
{
    Layout layout;
    QCOMPARE(layout.sizeHint(), QSize(0, 0));
    QCOMPARE(layout.minimumSize(), QSize(0, 0));
    QCOMPARE(layout.count(), 0);
    QVERIFY(layout.itemAt(0) == nullptr);
    // With nothing to place, no strip is cut off and the central rectangle equals the whole input.
    layout.setGeometry(QRect(0, 0, 400, 300));
    QCOMPARE(layout.centralRect(), QRect(0, 0, 400, 300));
    QCOMPARE(layout.customBarArea(), Orvane::LeftArea);
}

void tst_CustomLayout::leftBar()
{
    QWidget window;
    auto *layout = new Layout(&window);
    auto *bar = new Block(QSize(100, 50), QSize(80, 40));
    auto *central = new Block(QSize(10, 10), QSize(0, 0));
    layout->setCustomBar(bar, Orvane::LeftArea);
    layout->setCentralWidget(central);
    QCOMPARE(bar->parentWidget(), &window);
    QCOMPARE(central->parentWidget(), &window);
    layout->setGeometry(QRect(0, 0, 400, 300));
    // A side bar uses only the width of its hint: 100 wide, while the hinted height of 50 gives
    // way to the full 300. The central widget then starts at x = 100 and keeps 400 - 100 = 300.
    QCOMPARE(bar->geometry(), QRect(0, 0, 100, 300));
    QCOMPARE(central->geometry(), QRect(100, 0, 300, 300));
}

void tst_CustomLayout::statusAndBottomBar()
{
    QWidget window;
    auto *layout = new Layout(&window);
    auto *status = makeStatusBar(20);
    auto *bar = new Block(QSize(50, 30), QSize(10, 10));
    auto *central = new Block(QSize(10, 10), QSize(0, 0));
    layout->setStatusBar(status);
    layout->setCustomBar(bar, Orvane::BottomArea);
    layout->setCentralWidget(central);
    QCOMPARE(layout->statusBar(), status);
    layout->setGeometry(QRect(0, 0, 400, 300));
    // From the bottom up: the status bar starts at 300 - 20 = 280, the bar at 280 - 30 = 250, and
    // 250 rows remain for the central widget.
    QCOMPARE(status->geometry(), QRect(0, 280, 400, 20));
    QCOMPARE(bar->geometry(), QRect(0, 250, 400, 30));
    QCOMPARE(central->geometry(), QRect(0, 0, 400, 250));
}

void tst_CustomLayout::barAreas_data()
{
    // An int column rather than the enum, so that rows can carry values outside the enumerators.
    QTest::addColumn<int>("area");
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<QRect>("central");
    // The status bar leaves 300 - 20 = 280 rows. On the right the bar starts at 400 - 100 = 300;
    // on top it takes its hinted height of 50, leaving 280 - 50 = 230.
    QTest::newRow("right") << int(Orvane::RightArea) << QRect(300, 0, 100, 280) << QRect(0, 0, 300, 280);
    QTest::newRow("top") << int(Orvane::TopArea) << QRect(0, 0, 400, 50) << QRect(0, 50, 400, 230);
    QTest::newRow("out of range takes the top") << 7 << QRect(0, 0, 400, 50) << QRect(0, 50, 400, 230);
    QTest::newRow("zero takes the top") << 0 << QRect(0, 0, 400, 50) << QRect(0, 50, 400, 230);
}

// A side bar ends above the status bar.
void tst_CustomLayout::barAreas()
{
    QFETCH(int, area);
    QFETCH(QRect, bar);
    QFETCH(QRect, central);
    QWidget window;
    auto *layout = new Layout(&window);
    auto *status = makeStatusBar(20);
    auto *block = new Block(QSize(100, 50), QSize(80, 40));
    auto *middle = new Block(QSize(10, 10), QSize(0, 0));
    layout->setStatusBar(status);
    layout->setCustomBar(block, Orvane::LayoutArea(area));
    layout->setCentralWidget(middle);
    // Even for the rows with 7 and 0 the getter must report an area between these two bounds, not
    // the raw number passed in.
    QVERIFY(layout->customBarArea() >= Orvane::LeftArea && layout->customBarArea() <= Orvane::BottomArea);
    layout->setGeometry(QRect(0, 0, 400, 300));
    QCOMPARE(block->geometry(), bar);
    QCOMPARE(middle->geometry(), central);
    QCOMPARE(layout->centralRect(), central);
}

void tst_CustomLayout::sizeHintStacks()
{
    QWidget window;
    auto *layout = new Layout(&window);
    layout->setCustomBar(new Block(QSize(100, 30), QSize(50, 10)), Orvane::LeftArea);
    layout->setCentralWidget(new Block(QSize(200, 150), QSize(20, 15)));
    // The hint stacks the parts although the bar is at the side: width max(100, 200) = 200, height
    // 30 + 150 = 180.
    QCOMPARE(layout->sizeHint(), QSize(200, 180));
    // The least size is what setGeometry needs: a side bar stands beside the
    // central widget, so their least widths add up.
    QCOMPARE(layout->minimumSize(), QSize(70, 15));
    // Changing the area invalidates; the hint's stacking stays vertical.
    layout->setCustomBarArea(Orvane::RightArea);
    QCOMPARE(layout->sizeHint(), QSize(200, 180));
    QCOMPARE(layout->minimumSize(), QSize(70, 15));
    layout->setStatusBar(makeStatusBar(20));
    // The status bar adds its 20 to both heights: 180 + 20 = 200 for the hint and 15 + 20 = 35 for
    // the minimum.
    QCOMPARE(layout->sizeHint().height(), 200);
    QCOMPARE(layout->minimumSize().height(), 35);
    layout->setCustomBarArea(Orvane::TopArea);
    // On top the bar's least height counts and the widths no longer add up: max(50, 20) = 50 wide,
    // 10 + 15 + 20 = 45 high.
    QCOMPARE(layout->minimumSize(), QSize(50, 45));
    // A window on this layout stops at that size.
    layout->setCustomBarArea(Orvane::LeftArea);
    // Widths add up again, 50 + 20 = 70, and the height is max(10, 15) + 20 = 35.
    QCOMPARE(window.minimumSizeHint(), QSize(70, 35));
}

void tst_CustomLayout::centralReplaced()
{
    QWidget window;
    auto *layout = new Layout(&window);
    // QPointer becomes null when the widget is destroyed, which lets the test tell a hidden widget
    // from a deleted one.
    QPointer<QWidget> first = new QLabel(QStringLiteral("first"));
    layout->setCentralWidget(first);
    QPointer<QWidget> second = new QLabel(QStringLiteral("second"));
    layout->setCentralWidget(second);
    QCOMPARE(layout->centralWidget(), second.data());
    QVERIFY(!first.isNull());
    // Hidden at once, so the old widget does not stay on view beside its successor while its
    // deletion is pending.
    QVERIFY(first->isHidden());
    // Deleted later, by the event loop.
    QTRY_VERIFY(first.isNull());
    // Setting the same widget again keeps it.
    layout->setCentralWidget(second);
    QCOMPARE(layout->centralWidget(), second.data());
    // isHidden() reports an explicit hide. isVisible() would be false here in any case, since the
    // window is never shown.
    QVERIFY(!second->isHidden());
    // Passing null empties the slot, and the former widget is disposed of in the same deferred
    // way.
    layout->setCentralWidget(nullptr);
    QVERIFY(layout->centralWidget() == nullptr);
    QTRY_VERIFY(second.isNull());
}

void tst_CustomLayout::itemsAgree()
{
    QWidget window;
    auto *layout = new Layout(&window);
    auto *central = new QLabel(QStringLiteral("c"));
    layout->setCustomBar(new QLabel(QStringLiteral("b")), Orvane::TopArea);
    layout->setStatusBar(new QStatusBar);
    layout->setCentralWidget(central);
    // Only the central item is exposed, and count() agrees with itemAt().
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), central);
    QVERIFY(layout->itemAt(1) == nullptr);
    QVERIFY(layout->itemAt(-1) == nullptr);
    QVERIFY(layout->takeAt(1) == nullptr);
    // By QLayout's contract the caller now owns the item. Deleting it leaves the label alive as a
    // child of the window.
    QLayoutItem *taken = layout->takeAt(0);
    QCOMPARE(taken->widget(), central);
    delete taken;
    QVERIFY(layout->centralWidget() == nullptr);
    QCOMPARE(layout->count(), 0);
    QVERIFY(layout->itemAt(0) == nullptr);
    // Deleting a central widget removes it through QLayout's bookkeeping.
    auto *other = new QLabel(QStringLiteral("o"));
    layout->setCentralWidget(other);
    // The window receives a child-removed event, and QLayout searches for the widget through
    // itemAt() and removes it with takeAt(). That works only while the two agree on indexes.
    delete other;
    QVERIFY(layout->centralWidget() == nullptr);
}

void tst_CustomLayout::addItemRefused()
{
    Layout layout;
    // The item can live on the stack only because the layout refuses it; a layout that kept it
    // would later delete it.
    QWidgetItem item(nullptr);
    // Must come before the call. It exempts this warning from the ban set in init() and also fails
    // the test if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, "CustomLayout::addItem: Please do not use this function");
    layout.addItem(&item);
    QVERIFY(layout.itemAt(0) == nullptr);
}

// The bars are not exposed through itemAt(), so QLayout's own search cannot find them when they
// are deleted. The layout has to drop its references by another route, or later calls would use
// dangling pointers.
void tst_CustomLayout::deletedBarsForgotten()
{
    QWidget window;
    auto *layout = new Layout(&window);
    auto *bar = new Block(QSize(100, 50), QSize(80, 40));
    auto *status = makeStatusBar(20);
    layout->setCustomBar(bar, Orvane::LeftArea);
    layout->setStatusBar(status);
    // Stacked hints again: 50 for the bar and 20 for the status bar.
    QCOMPARE(layout->sizeHint().height(), 70);
    delete bar;
    delete status;
    QVERIFY(layout->customBar() == nullptr);
    QVERIFY(layout->statusBar() == nullptr);
    // A hint of zero also shows that the earlier 70 was not kept from a cache.
    QCOMPARE(layout->sizeHint(), QSize(0, 0));
    layout->setGeometry(QRect(0, 0, 400, 300));
    QCOMPARE(layout->centralRect(), QRect(0, 0, 400, 300));
}

void tst_CustomLayout::itemHeight()
{
    QWidget widget;
    const QFontMetrics metrics(widget.font());
    // With ascent 12, descent 3 and height 15 this gives 15 + 15 / 3 = 20, which beats 17, and
    // adding 3 makes 23. For very small fonts the 17 wins and the result is 17 + 3 = 20, the floor
    // checked below.
    const int fontFloor = qMax(metrics.height() + (metrics.ascent() + metrics.descent()) / 3, 17) + 3;
    QLineEdit edit;
    // The editor must use the widget's font, or the two heights would not be comparable.
    edit.setFont(widget.font());
    const int h = CustomLayout::calcItemHeight(&widget);
    QVERIFY(h >= 20);
    QVERIFY(h >= fontFloor);
    QVERIFY(h >= edit.sizeHint().height());
    // A tiny font still gives the floor of 20.
    QFont tiny = widget.font();
    tiny.setPixelSize(4);
    widget.setFont(tiny);
    QVERIFY(CustomLayout::calcItemHeight(&widget) >= 20);
    QVERIFY(CustomLayout::calcItemHeight(nullptr) >= 20);
}

QTEST_MAIN(tst_CustomLayout)
#include "tst_customlayout.moc"
