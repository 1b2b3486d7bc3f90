// Splits: how length is shared, splitters, folding, copies and dock rules.
#include "docktesthelpers.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QTextEdit>

namespace {

// A node with fixed size limits, so that the sharing rules can be driven
// exactly.
class FakePanelPrivate : public DockPanelBasePrivate
{
public:
    explicit FakePanelPrivate(DockLayoutEngine *engine)
        : DockPanelBasePrivate(engine)
    {
    }
    // Overwrites whatever range the caller passed in, so the node's limits are exactly the two
    // fields below.
    void sizeLimits(QSize &minimum, QSize &maximum) const override
    {
        minimum = min;
        maximum = max;
    }
    // The defaults put no limit on the node; a test sets just the ones it is about.
    QSize min = QSize(0, 0);
    QSize max = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
};

class FakePanel : public DockPanelBase
{
public:
    explicit FakePanel(DockLayoutEngine *engine)
        : DockPanelBase(*new FakePanelPrivate(engine))
    {
    }
    // The cast holds because the constructor above always hands a FakePanelPrivate to the base.
    FakePanelPrivate &fake() { return static_cast<FakePanelPrivate &>(orv_d()); }
};

// Fixes the splitter width and leaves the other metrics to the base style, so that expected
// positions can be written as plain numbers whatever the platform's style.
class SplitterWidthStyle : public QProxyStyle
{
public:
    explicit SplitterWidthStyle(int width)
        : m_width(width)
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SplitterWidth)
            return m_width;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_width;
};

struct Entry
{
    int wanted; // -1: the central panel
    int minimum;
    int maximum;
};

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class tst_DockSplit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shares_data();
    void shares();
    void hugeSizesDoNotOverflow();
    void hugeMinimumsDoNotOverflow_data();
    void hugeMinimumsDoNotOverflow();
    void geometryPassPlacesSplitters();
    void hiddenCentralTakesNoRoom();
    void emptyChildrenGetNoSplitter();
    void sizeLimitsCombine();
    void splitterLimits_data();
    void splitterLimits();
    void splitterDrag_data();
    void splitterDrag();
    void emptyUnitedRectangle();
    void foldRepeatedly();
    void copySkipsEmptyAndUncopyable();
    void dockRules();
    void previewRects();
    void bestFitCaptures();

private:
    void makeHost(QWidget &host, int splitterWidth);
};

void tst_DockSplit::makeHost(QWidget &host, int splitterWidth)
{
    auto *style = new SplitterWidthStyle(splitterWidth);
    // QWidget::setStyle does not take ownership, so the host is made the parent and the style goes
    // away with it. Nor does the style pass on to child widgets, which is why some tests ask a
    // split or a handle for its own splitter width.
    style->setParent(&host);
    host.setStyle(style);
}

void tst_DockSplit::shares_data()
{
    // Three numbers per child in one flat list, with a wanted length of -1 standing for the
    // central panel.
    QTest::addColumn<QList<int>>("rows"); // wanted, minimum, maximum per child
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("centralShown");
    QTest::addColumn<QList<int>>("expected");

    const int m = QWIDGETSIZE_MAX;
    // Two splitters of 5 leave 420 of the 430. The wanted lengths add up to 400, so each grows by
    // 420/400: 105, 210 and 105.
    QTest::newRow("proportional") << QList<int>{ 100, 0, m, 200, 0, m, 100, 0, m } << 430 << true
                                  << QList<int>{ 105, 210, 105 };
    // The first child's share would be 105, below its 150. It is held at 150, and the other 270 is
    // shared 200 to 100, giving 180 and 90.
    QTest::newRow("minimum clamps") << QList<int>{ 100, 150, m, 200, 0, m, 100, 0, m } << 430 << true
                                    << QList<int>{ 150, 180, 90 };
    // The second child's share would be 210, above its 120. It is held at 120, and the other 300
    // is shared evenly between two equal wishes.
    QTest::newRow("maximum clamps") << QList<int>{ 100, 0, m, 200, 0, 120, 100, 0, m } << 430 << true
                                    << QList<int>{ 150, 120, 150 };
    // With the central panel in the row the sides keep their wanted 100 each, and it takes the
    // rest: 420 - 200 = 220.
    QTest::newRow("central fills") << QList<int>{ 100, 0, m, -1, 0, m, 100, 0, m } << 430 << true
                                   << QList<int>{ 100, 220, 100 };
    // The sides want 600 of 420. The central panel is left with 60, and the other 360 is shared
    // evenly. The 60 is its own minimum, not one from the row.
    QTest::newRow("central at its minimum") << QList<int>{ 300, 0, m, -1, 0, m, 300, 0, m } << 430 << true
                                            << QList<int>{ 180, 60, 180 };
    // A wanted length below the minimum counts as the minimum.
    QTest::newRow("wanted below minimum") << QList<int>{ 10, 50, m, 10, 0, m } << 205 << true
                                          << QList<int>{ 167, 33 };
}

void tst_DockSplit::shares()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, length);
    QFETCH(bool, centralShown);
    QFETCH(QList<int>, expected);

    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    if (!centralShown)
        manager.orv_d().setCentralPanelVisible(false);
    QList<DockPanelBase *> children;
    QList<FakePanel *> owned;
    for (int i = 0; i < rows.size(); i += 3) {
        // The central panel comes from the engine with its own limits, so the two numbers after -1
        // are not read. It also stays out of the owned list, because it must not be deleted here.
        if (rows.at(i) == -1) {
            children.append(engine->centralPanel);
            continue;
        }
        auto *panel = new FakePanel(engine);
        panel->fake().dockSize = QSize(rows.at(i), rows.at(i));
        // Only the width is limited, as the children are laid out side by side and the height
        // plays no part.
        panel->fake().min = QSize(rows.at(i + 1), 0);
        panel->fake().max = QSize(rows.at(i + 2), QWIDGETSIZE_MAX);
        children.append(panel);
        owned.append(panel);
    }
    // Runs the sharing alone, without placing anything, so the result is read from assignedLength
    // and not from a geometry. In the last row, one splitter leaves 200 of 205; the wish of 10
    // counts as its minimum of 50 beside the other 10, so 166.7 and 33.3 become 167 and 33.
    DockSplitLayoutPanelPrivate::computeSizes(&manager, children, QRect(0, 0, length, 100), true, false);
    QList<int> actual;
    for (DockPanelBase *child : children)
        actual.append(child->orv_d().assignedLength);
    QCOMPARE(actual, expected);
    qDeleteAll(owned);
}

// Two hundred wishes of QWIDGETSIZE_MAX add up to 3355443000, more than an int can hold, so the
// sum of wishes has to be formed in a wider type.
void tst_DockSplit::hugeSizesDoNotOverflow()
{
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    QList<DockPanelBase *> children;
    for (int i = 0; i < 200; ++i) {
        auto *panel = new FakePanel(engine);
        panel->fake().dockSize = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        children.append(panel);
    }
    const int length = 2000;
    DockSplitLayoutPanelPrivate::computeSizes(&manager, children, QRect(0, 0, length, 10), true, false);
    qint64 total = 0;
    for (DockPanelBase *child : children) {
        const int assigned = child->orv_d().assignedLength;
        // The 199 splitters take 995 of the 2000, leaving 1005 for 200 equal children, or 5.025
        // each. In whole pixels that is 5 or 6.
        QVERIFY2(assigned >= 5 && assigned <= 6, qPrintable(QString::number(assigned)));
        total += assigned;
    }
    // The shares must also add up exactly: 195 children of 5 and 5 children of 6 make 1005, so no
    // pixel is lost or gained by rounding.
    QCOMPARE(total, qint64(length - 5 * 199));
    qDeleteAll(children);
}

void tst_DockSplit::hugeMinimumsDoNotOverflow_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("side by side") << true;
    QTest::newRow("stacked") << false;
}

// Two hundred children that each insist on the largest widget size: their
// limits and places stay within the range of a widget's coordinates.
void tst_DockSplit::hugeMinimumsDoNotOverflow()
{
    QFETCH(bool, horizontal);
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    // This split stands alone and is not hung into the manager's tree, so the test itself has to
    // delete it.
    auto *split = new DockSplitLayoutPanel(engine);
    split->setHorizontal(horizontal);
    QList<FakePanel *> children;
    for (int i = 0; i < 200; ++i) {
        auto *panel = new FakePanel(engine);
        panel->fake().min = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        panel->fake().dockSize = QSize(100, 100);
        panel->setParentPanel(split);
        children.append(panel);
    }
    QSize minimum(0, 0);
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Along the split the minimums would add up to far more than a widget can have, so the sum is
    // expected to stop at QWIDGETSIZE_MAX. Across it the largest minimum counts, which is the same
    // value.
    split->orv_d().sizeLimits(minimum, maximum);
    QCOMPARE(minimum, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(maximum, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    split->orv_d().setPanelGeometry(QRect(0, 0, 2000, 1000));
    QCOMPARE(children.first()->geometry().topLeft(), QPoint(0, 0));
    // Starting at -1 lets the first child begin at 0. A position that wrapped round would fall
    // below the one before it and fail.
    int previous = -1;
    for (FakePanel *child : children) {
        const QRect g = child->geometry();
        const int start = horizontal ? g.left() : g.top();
        QVERIFY2(start >= previous, qPrintable(QStringLiteral("%1 after %2").arg(start).arg(previous)));
        // The minimums cannot be met in 2000 by 1000, so the sizes are only required not to be
        // negative.
        QVERIFY(horizontal ? g.width() >= 0 : g.height() >= 0);
        previous = start;
    }
    // The children are taken out first, so that they and the split can be deleted separately
    // without either still referring to the other.
    for (FakePanel *child : children)
        child->setParentPanel(nullptr);
    qDeleteAll(children);
    delete split;
}

void tst_DockSplit::geometryPassPlacesSplitters()
{
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(100, 100), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), QSize(100, 100), Orvane::RightDockPanelArea);
    // Lays the tree out directly. The host is not shown, so no resize event would do it.
    manager.orv_d().setGeometry(QRect(0, 0, 430, 300));
    DOCK_CHECK(manager);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[A*],C,T[B*]]"));
    DockPanelBase *groupA = a->parentPanel();
    DockPanelBase *groupB = b->parentPanel();
    DockLayoutPanel *central = manager.orv_d().centralPanel();
    QCOMPARE(groupA->geometry(), QRect(0, 0, 100, 300));
    QCOMPARE(central->geometry(), QRect(105, 0, 220, 300));
    QCOMPARE(groupB->geometry(), QRect(330, 0, 100, 300));
    // The cast relies on the root being a split, which the dump above has confirmed.
    const QList<QWidget *> splitters = static_cast<DockSplitLayoutPanel *>(manager.layoutPanel())->splitters();
    QCOMPARE(splitters.size(), 2);
    QCOMPARE(splitters.at(0)->geometry(), QRect(100, 0, 5, 300));
    // The parts join without gaps: A takes 0 to 99, the first splitter starts at 100, the central
    // panel at 105 with 430 - 200 - 10 = 220, the second splitter at 325 and B at 330.
    QCOMPARE(splitters.at(1)->geometry(), QRect(325, 0, 5, 300));
    // The central filler forgets its remembered width, except for what it filled.
    QCOMPARE(central->orv_d().dockSize.width(), 220);
}

void tst_DockSplit::hiddenCentralTakesNoRoom()
{
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(100, 100), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), QSize(100, 100), Orvane::RightDockPanelArea);
    // Without a central widget the central panel is not shown, though it stays in the tree between
    // the two groups.
    manager.setCentralWidget(nullptr);
    manager.orv_d().setGeometry(QRect(0, 0, 405, 300));
    QCOMPARE(manager.orv_d().centralPanel()->geometry(), QRect(0, 0, 0, 0));
    QCOMPARE(a->parentPanel()->geometry(), QRect(0, 0, 200, 300));
    // With the central panel out of the way only one splitter is left. It takes 5 of the 405, and
    // the two equal wishes of 100 share the other 400, so B starts at 205.
    QCOMPARE(b->parentPanel()->geometry(), QRect(205, 0, 200, 300));
    QCOMPARE(static_cast<DockSplitLayoutPanel *>(manager.layoutPanel())->splitters().size(), 1);
    DOCK_CHECK(manager);
}

void tst_DockSplit::emptyChildrenGetNoSplitter()
{
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(100, 100), Orvane::LeftDockPanelArea);
    manager.orv_d().setGeometry(QRect(0, 0, 400, 300));
    manager.closeDockPanel(a);
    // Laid out a second time after the close, so that the group, which had room before, has to
    // give it up.
    manager.orv_d().setGeometry(QRect(0, 0, 400, 300));
    // The closed panel keeps its group, which is empty and takes no room.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[],C]"));
    DOCK_CHECK(manager);
    QCOMPARE(static_cast<DockSplitLayoutPanel *>(manager.layoutPanel())->splitters().size(), 0);
    QCOMPARE(manager.orv_d().centralPanel()->geometry(), QRect(0, 0, 400, 300));
    // The group is still the first child of the root, but with an empty rectangle, so the central
    // panel gets the full 400 without a splitter beside it.
    QCOMPARE(manager.layoutPanel()->panels().constFirst()->geometry(), QRect(0, 0, 0, 0));
}

void tst_DockSplit::sizeLimitsCombine()
{
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    auto *split = new DockSplitLayoutPanel(engine);
    split->setHorizontal(true);
    auto *first = new FakePanel(engine);
    first->fake().min = QSize(30, 40);
    first->fake().max = QSize(300, 400);
    auto *second = new FakePanel(engine);
    second->fake().min = QSize(20, 50);
    second->fake().max = QSize(200, 350);
    first->setParentPanel(split);
    second->setParentPanel(split);
    // The widest possible range goes in, so whatever comes out is due to the children alone.
    QSize minimum(0, 0);
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    split->orv_d().sizeLimits(minimum, maximum);
    const int w = split->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, split);
    // Along the split the limits add up with the splitter between them: 30 + 20 for the minimum,
    // 300 + 200 for the maximum. Across it the tightest child decides: the larger minimum, 50 out
    // of 40 and 50, and the smaller maximum, 350 out of 400 and 350.
    QCOMPARE(minimum, QSize(50 + w, 50));
    QCOMPARE(maximum, QSize(500 + w, 350));
    first->setParentPanel(nullptr);
    second->setParentPanel(nullptr);
    delete first;
    delete second;
    delete split;
}

void tst_DockSplit::splitterLimits_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("side by side") << false;
    QTest::newRow("stacked") << true;
}

void tst_DockSplit::splitterLimits()
{
    QFETCH(bool, vertical);
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    const Orvane::DockPanelArea area = vertical ? Orvane::TopDockPanelArea : Orvane::LeftDockPanelArea;
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(100, 100), area);
    auto *content = new QTextEdit;
    // Gives the group a minimum that comes from its content, so that the lower limit has something
    // to respect.
    content->setMinimumSize(80, 80);
    a->setWidget(content);
    host.resize(500, 400);
    host.show();
    // The handle and its neighbours only have usable geometries once the host is shown and laid
    // out.
    QTRY_VERIFY(a->isVisible());
    auto *root = static_cast<DockSplitLayoutPanel *>(manager.layoutPanel());
    const QList<QWidget *> splitters = root->splitters();
    QCOMPARE(splitters.size(), 1);
    auto *splitter = static_cast<DockPanelSplitter *>(splitters.constFirst());
    QRect limits;
    QVERIFY(splitter->dragLimits(limits));
    QSize minimum(0, 0);
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    a->parentPanel()->orv_d().sizeLimits(minimum, maximum);
    // Spans the first panel, the handle and the second panel, which is all the room a drag can
    // share out.
    const QRect united = splitter->firstPanel()->geometry().united(splitter->secondPanel()->geometry());
    const int m = manager.orv_d().minimumPanelExtent;
    // The handle measures itself with its own style.
    const int w = splitter->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, splitter);
    const QSize central = manager.orv_d().centralMinimumSize;
    if (!vertical) {
        // The handle may not come closer to the start than the first panel's minimum or the
        // general least extent, whichever is larger: with 80 and 30 it would stop 80 from the
        // edge.
        QCOMPARE(limits.left(), united.left() + qMax(minimum.width(), m));
        // At the far end the handle's own width has to fit in as well as the central panel's
        // minimum, because the limits are for the handle's near edge.
        QCOMPARE(limits.right(), united.right() - qMax(w + central.width(), m));
    } else {
        QCOMPARE(limits.top(), united.top() + qMax(minimum.height(), m));
        QCOMPARE(limits.bottom(), united.bottom() - qMax(w + central.height(), m));
    }
}

void tst_DockSplit::splitterDrag_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("delta");
    QTest::newRow("left to right, wider") << false << 40;
    QTest::newRow("left to right, past the limit") << false << 1000;
    QTest::newRow("left to right, below the minimum") << false << -1000;
    QTest::newRow("right to left") << true << 40;
}

// Sends a real press, move and release to the handle between A and B, and compares the remembered
// sizes with the same sum worked out here. Deltas of 1000 and -1000 run past the limits and have
// to stop there.
void tst_DockSplit::splitterDrag()
{
    QFETCH(bool, rightToLeft);
    QFETCH(int, delta);
    if (rightToLeft)
        QApplication::setLayoutDirection(Qt::RightToLeft);
    // Set up before the widgets, so the direction is put back after they are gone, even if a check
    // fails.
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(100, 100), Orvane::LeftDockPanelArea);
    // Docked beside A and not at the window's edge, so that the two groups are neighbours and the
    // first splitter lies between them.
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), QSize(100, 100), Orvane::RightDockPanelArea, a);
    host.resize(600, 300);
    host.show();
    QTRY_VERIFY(b->isVisible());
    auto *split = qobject_cast<DockSplitLayoutPanel *>(a->parentPanel()->parentPanel());
    QVERIFY(split != nullptr);
    const QList<QWidget *> splitters = split->splitters();
    QVERIFY(!splitters.isEmpty());
    auto *splitter = static_cast<DockPanelSplitter *>(splitters.constFirst());
    QCOMPARE(splitter->firstPanel(), a->parentPanel());
    QRect limits;
    // Limits and rectangles are read before the press, because the drag changes the layout they
    // describe.
    QVERIFY(splitter->dragLimits(limits));
    const QRect united = splitter->firstPanel()->geometry().united(splitter->secondPanel()->geometry());
    const QPoint press(2, splitter->height() / 2);
    const QRect before = splitter->geometry();
    const int w = splitter->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, splitter);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Each call accepts one warning, and a drag gives two. An announced message that does not
        // come fails the test, hence the check for the platform.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
    }
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, press);
    const int firstWidth = splitter->firstPanel()->width();
    const int secondWidth = splitter->secondPanel()->width();
    // Built by hand so that the event says the left button is held, as in a real drag, and carries
    // a matching global position. Sent directly, it is handled before the release follows.
    QMouseEvent move(QEvent::MouseMove, QPointF(press + QPoint(delta, 0)),
                     QPointF(splitter->mapToGlobal(press + QPoint(delta, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, press + QPoint(delta, 0));

    // The handle follows the pointer by the full delta but is held within the limits taken before
    // the press.
    const int x = qBound(limits.left(), before.left() + delta, limits.right() + 1);
    const int total = firstWidth + secondWidth;
    // The layout does not mirror the split, so neither does the drag: in
    // either direction the handle follows the pointer.
    const int expectedFirst = int(double(x - united.left()) / united.width() * double(w + total));
    // The handle's offset as a fraction of the united width, applied to both panels plus the
    // splitter. With an offset of 64 in 256, a splitter of 5 and panels of 251 together, the first
    // gets 64 and the second 251 - 64 = 187.
    QCOMPARE(splitter->firstPanel()->orv_d().dockSize.width(), expectedFirst);
    QCOMPARE(splitter->secondPanel()->orv_d().dockSize.width(), total - expectedFirst);
    // The mouse must be free again after the release, or the handle would go on taking the input
    // meant for other widgets.
    QVERIFY(QWidget::mouseGrabber() != splitter);
    // Only the direction of the move is compared, not the exact place, and only if the limits left
    // the handle room to move at all.
    if (x != before.left())
        QCOMPARE(splitter->geometry().left() > before.left(), x > before.left());
    if (delta > 0 && x > before.left())
        QVERIFY(splitter->firstPanel()->width() > firstWidth);
    DOCK_CHECK(manager);
}

void tst_DockSplit::emptyUnitedRectangle()
{
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(100, 100), Orvane::LeftDockPanelArea);
    manager.orv_d().setGeometry(QRect(0, 0, 400, 300));
    auto *splitter = static_cast<DockPanelSplitter *>(
        static_cast<DockSplitLayoutPanel *>(manager.layoutPanel())->splitters().constFirst());
    const QSize before = a->parentPanel()->orv_d().dockSize;
    // An empty rectangle has width 0, so no fraction can be formed from it; applying a position
    // has to leave the remembered sizes as they were.
    splitter->orv_d().united = QRect();
    splitter->orv_d().apply(QRect(50, 0, 5, 300));
    QCOMPARE(a->parentPanel()->orv_d().dockSize, before);
}

void tst_DockSplit::foldRepeatedly()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockPanelBase *group = a->parentPanel();
    // Holds back the tidying up until endUpdate(), so that the nested splits can be built and seen
    // in the dump first.
    manager.beginUpdate();
    // Wrap the group three times in single-child splits.
    auto *outer = new DockSplitLayoutPanel(engine);
    // The wrapper takes the group's place among the root's children, which keeps it to the left of
    // the central panel; the group itself is free to go into the innermost split.
    manager.layoutPanel()->replaceChildPanel(group, outer);
    auto *middle = new DockSplitLayoutPanel(engine);
    middle->setParentPanel(outer);
    auto *inner = new DockSplitLayoutPanel(engine);
    inner->setParentPanel(middle);
    group->setParentPanel(inner);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[V[V[T[A*]]]],C]"));
    manager.endUpdate();
    // All the nesting has to go in one update, not one level at a time. A single stacked split
    // stays, as it lies in a side-by-side root and not in a split of its own direction.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[A*]],C]"));
    DOCK_CHECK(manager);
}

void tst_DockSplit::copySkipsEmptyAndUncopyable()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    // The closed panel leaves an empty group behind, which gives the copy something to skip.
    manager.closeDockPanel(b);
    manager.orv_d().layoutEngine->cleanupPending = true;
    auto *root = static_cast<DockSplitLayoutPanel *>(manager.layoutPanel());
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[A*],C,T[]]"));
    // Values no layout here would produce, so finding them in the copy shows that they were
    // carried over.
    root->orv_d().dockSize = QSize(333, 222);
    DockLayoutPanel *copy = root->createCopyInstance();
    QVERIFY(copy != nullptr);
    // The tab group moves its panel into its copy; the central panel and the
    // empty group are left out.
    QCOMPARE(DockTest::dump(copy), QStringLiteral("H[T[A*]]"));
    QCOMPARE(copy->orv_d().dockSize, QSize(333, 222));
    // A panel has one place only, so copying moves it: its group's parent is now the copy, and the
    // group it came from is empty.
    QVERIFY(a->parentPanel()->parentPanel() == copy);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[],C,T[]]"));
    // Put the panel back where the tree expects it, then drop the copy.
    manager.beginUpdate();
    manager.insertDockPanel(a, Orvane::LeftDockPanelArea);
    // Deleted only after A has been docked back into the manager, so that the panel does not go
    // with it, and within the update, so that the tree is tidied once at the end.
    delete copy;
    manager.endUpdate();
    DOCK_CHECK(manager);
    QVERIFY(engine->layoutPanels.size() >= 2);
}

void tst_DockSplit::dockRules()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    auto *root = static_cast<DockSplitLayoutPanel *>(manager.layoutPanel());
    DockPanelBase *dragged = b->parentPanel();
    QVERIFY(root->canDock(Orvane::LeftDockPanelArea, dragged, false));
    QVERIFY(root->canDock(Orvane::InsideDockPanelArea, dragged, false));
    // An area of 0 names no side, and it is refused while the dragged panel still has its default
    // areas.
    QVERIFY(!root->canDock(Orvane::DockPanelArea(0), dragged, false));
    b->setAllowedAreas(Orvane::TopDockPanelArea | Orvane::BottomDockPanelArea);
    // The root looks through the dragged group to the panel inside it: once B allows only top and
    // bottom, its group is refused on the left.
    QVERIFY(!root->canDock(Orvane::LeftDockPanelArea, dragged, false));
    QVERIFY(root->canDock(Orvane::TopDockPanelArea, dragged, false));
    // With no areas allowed the area 0 is accepted. B dragged by itself is accepted on the left
    // all the same, because only groups are looked into.
    b->setAllowedAreas(Orvane::DockPanelAreas());
    QVERIFY(root->canDock(Orvane::DockPanelArea(0), dragged, false));
    // A single widget panel is not examined by the shared rule.
    QVERIFY(root->canDock(Orvane::LeftDockPanelArea, b, false));
    QVERIFY(!static_cast<DockLayoutPanel *>(manager.orv_d().centralPanel())
                 ->canDock(Orvane::InsideDockPanelArea, a->parentPanel(), true));
    // A group may be offered to itself, as when its own tabs are dropped back where they came
    // from.
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QVERIFY(group->canDock(Orvane::InsideDockPanelArea, a->parentPanel(), false));
}

void tst_DockSplit::previewRects()
{
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(100, 100), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), QSize(100, 100), Orvane::RightDockPanelArea, a);
    host.resize(430, 300);
    host.show();
    QTRY_VERIFY(b->isVisible());
    // Next to A in the root: the slot a new 100-wide group would take.
    DockPanelBase *groupB = b->parentPanel();
    // The preview is in screen coordinates, hence the comparison with the host's mapped origin. A
    // place beside A is a column of the root and so runs the full 300 of the height.
    const QRect insert = manager.orv_d().previewRect(groupB, Orvane::RightDockPanelArea, a);
    QVERIFY(!insert.isNull());
    const QPoint origin = host.mapToGlobal(QPoint(0, 0));
    QCOMPARE(insert.top(), origin.y());
    QCOMPARE(insert.height(), 300);
    // Splitting A's own place stacks the preview in A's rectangle.
    const QRect split = manager.orv_d().previewRect(groupB, Orvane::TopDockPanelArea, a);
    const QRect groupA(a->parentPanel()->mapToGlobal(QPoint(0, 0)), a->parentPanel()->size());
    QCOMPARE(split.left(), groupA.left());
    QCOMPARE(split.top(), groupA.top());
    QCOMPARE(split.width(), groupA.width());
    // Above A the dragged group would share A's place, so the preview keeps A's left, top and
    // width and takes only part of its height.
    QVERIFY(split.height() < groupA.height());
    // With nothing dragged there is nothing to preview, and the result is a null rectangle.
    QVERIFY(manager.orv_d().previewRect(nullptr, Orvane::LeftDockPanelArea, a).isNull());
}

void tst_DockSplit::bestFitCaptures()
{
    QWidget host;
    makeHost(host, 5);
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), QSize(100, 100), Orvane::LeftDockPanelArea);
    manager.orv_d().setGeometry(QRect(0, 0, 600, 300));
    // Sets the remembered width apart from the one on screen, so that the test can tell whether
    // bestFit() takes over the real one.
    a->parentPanel()->orv_d().dockSize.setWidth(10);
    manager.bestFit();
    QCOMPARE(a->parentPanel()->orv_d().dockSize.width(), a->parentPanel()->width());
    // The root is captured too, with the full 600 it was laid out in, not just the groups inside
    // it.
    QCOMPARE(manager.layoutPanel()->orv_d().dockSize.width(), 600);
}

QTEST_MAIN(tst_DockSplit)
#include "tst_docksplit.moc"
