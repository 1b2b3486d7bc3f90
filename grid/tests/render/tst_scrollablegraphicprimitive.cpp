/*
 * Checks a scrollable primitive inside a real scroll area: when its bars appear, their range and
 * place, how the offset moves its children, and how bars, wheel and presses drive it.
 * makeScrollable() builds the chain from area to control to root to the primitive at (10, 10) and
 * must run before a test uses m_root, m_vw or m_hh. Expected positions on the site are therefore
 * written as 10 plus the content position minus the scroll offset.
 */
#include "rendertestsupport.h"

#include "scrollablegraphicprimitive.h"

#include <QtWidgets/QScrollBar>

#include <memory>
#include <type_traits>

static_assert(!std::is_copy_constructible_v<ScrollableGraphicPrimitive>, "the scroll bars are owned");
static_assert(!std::is_copy_assignable_v<ScrollableGraphicPrimitive>, "the scroll bars are owned");

// Logs the values that reach the scroll events and then hands them to the base class, so the
// scrolling itself still happens. allowX answers canScrollX() and lets a test forbid horizontal
// scrolling at any moment.
class TestScrollable : public ScrollableGraphicPrimitive
{
public:
    using ScrollableGraphicPrimitive::ScrollableGraphicPrimitive;
    void scrollXEvent(int value) override
    {
        xEvents << value;
        ScrollableGraphicPrimitive::scrollXEvent(value);
    }
    void scrollYEvent(int value) override
    {
        yEvents << value;
        ScrollableGraphicPrimitive::scrollYEvent(value);
    }
    bool canScrollX() const override { return allowX; }
    QList<int> xEvents;
    QList<int> yEvents;
    bool allowX = true;
};

class tst_ScrollableGraphicPrimitive : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestScrollArea> m_area;
    GraphicPrimitive *m_root = nullptr;
    int m_vw = 0; // the area's vertical bar width
    int m_hh = 0; // the area's horizontal bar height

    TestScrollable *makeScrollable(const QSize &size)
    {
        m_area = std::make_unique<TestScrollArea>();
        m_area->resize(400, 400);
        m_root = new GraphicPrimitive(m_area->control, nullptr);
        m_area->control->setRoot(m_root);
        // Bar extents depend on the style, so they are read from the area's bars and not written
        // as numbers. The tests count on the primitive's own bars having the same extents.
        m_vw = m_area->verticalScrollBar()->sizeHint().width();
        m_hh = m_area->horizontalScrollBar()->sizeHint().height();
        auto *s = new TestScrollable(m_root);
        s->setRect(QRect(QPoint(10, 10), size));
        return s;
    }

private Q_SLOTS:
    void cleanup()
    {
        m_area.reset();
        m_root = nullptr;
    }

    void defaults()
    {
        TestScrollable *s = makeScrollable(QSize(100, 50));
        QCOMPARE(s->viewSize(), QSize(100, 50));
        QCOMPARE(s->overflowX(), ScrollableGraphicPrimitive::OverflowHidden);
        QCOMPARE(s->scrollX(), 0);
        QVERIFY(!s->isHorScrollBarVisible());
        QVERIFY(s->scrollable());
    }

    void barDecisions_data()
    {
        QTest::addColumn<int>("overflowX");
        QTest::addColumn<int>("overflowY");
        // Content size relative to the inner size: extra width and height,
        // plus how many of the area's bar extents to take away.
        QTest::addColumn<int>("dw");
        QTest::addColumn<int>("dh");
        QTest::addColumn<bool>("lessBarWidth");
        QTest::addColumn<bool>("lessBarHeight");
        QTest::addColumn<bool>("hor");
        QTest::addColumn<bool>("ver");

        const int A = ScrollableGraphicPrimitive::OverflowAuto;
        const int S = ScrollableGraphicPrimitive::OverflowScroll;
        const int H = ScrollableGraphicPrimitive::OverflowHidden;
        QTest::newRow("fits exactly beside both bars") << A << A << 0 << 0 << true << true << false << false;
        // Content equal to the inner size: each bar would be needed only if the other one were
        // there, so both stay off.
        QTest::newRow("fits only without bars: both undecided") << A << A << 0 << 0 << false << false << false
                                                               << false;
        QTest::newRow("wider, short") << A << A << 1 << 0 << false << true << true << false;
        // One pixel too wide brings the horizontal bar. Its height then no longer leaves room for
        // content of the full inner height, so the vertical bar follows.
        QTest::newRow("wider, of equal height") << A << A << 1 << 0 << false << false << true << true;
        QTest::newRow("taller, narrow") << A << A << 0 << 1 << true << false << false << true;
        QTest::newRow("both larger") << A << A << 50 << 50 << false << false << true << true;
        QTest::newRow("hidden axis keeps its bar off") << H << A << 50 << 50 << false << false << false << true;
        QTest::newRow("scroll always shows") << S << S << -50 << -40 << false << false << true << true;
        QTest::newRow("values above auto behave as auto") << 7 << 7 << 1 << 0 << false << true << true << false;
    }

    void barDecisions()
    {
        QFETCH(int, overflowX);
        QFETCH(int, overflowY);
        QFETCH(int, dw);
        QFETCH(int, dh);
        QFETCH(bool, lessBarWidth);
        QFETCH(bool, lessBarHeight);
        QFETCH(bool, hor);
        QFETCH(bool, ver);

        TestScrollable *s = makeScrollable(QSize(200, 120));
        s->setBorder(2);
        // The base class version leaves the scroll bars out of account, whereas s->boundedRect()
        // shrinks by the bars that are shown.
        const QSize inner = s->GraphicPrimitive::boundedRect().size();
        s->setViewSize(QSize(inner.width() + dw - (lessBarWidth ? m_vw : 0),
                             inner.height() + dh - (lessBarHeight ? m_hh : 0)));
        s->setOverflowX(ScrollableGraphicPrimitive::ScrollOverflow(overflowX));
        s->setOverflowY(ScrollableGraphicPrimitive::ScrollOverflow(overflowY));
        s->updateScrollBars();
        QCOMPARE(s->isHorScrollBarVisible(), hor);
        QCOMPARE(s->isVerScrollBarVisible(), ver);
        if (hor)
            QVERIFY(!s->scrollHor()->isHidden());
        if (ver)
            QVERIFY(!s->scrollVer()->isHidden());
    }

    void barsAreRangedAndPlaced()
    {
        TestScrollable *s = makeScrollable(QSize(200, 120));
        s->setBorder(3);
        s->setViewSize(QSize(500, 700));
        s->setOverflow(ScrollableGraphicPrimitive::OverflowAuto);
        QVERIFY(s->isHorScrollBarVisible());
        QVERIFY(s->isVerScrollBarVisible());
        const QRect bounded = s->boundedRect();
        const QRect inner = s->GraphicPrimitive::boundedRect();
        QCOMPARE(bounded.width(), inner.width() - s->scrollVer()->sizeHint().width());
        QCOMPARE(bounded.height(), inner.height() - s->scrollHor()->sizeHint().height());
        // The range ends where the last content pixel meets the edge. With an inner width of 194
        // and a 16 pixel bar, for example, 178 pixels are visible and the maximum is 500 - 178 =
        // 322.
        QCOMPARE(s->scrollHor()->maximum(), 500 - bounded.width());
        QCOMPARE(s->scrollVer()->maximum(), 700 - bounded.height());
        QCOMPARE(s->scrollHor()->pageStep(), bounded.width());
        QCOMPARE(s->scrollVer()->singleStep(), 24);
        const QPoint innerOrigin(10 + 3, 10 + 3);
        QCOMPARE(s->scrollHor()->geometry(),
                 QRect(innerOrigin + QPoint(0, inner.height() - m_hh), QSize(inner.width() - m_vw, m_hh)));
        QCOMPARE(s->scrollVer()->geometry(),
                 QRect(innerOrigin + QPoint(inner.width() - m_vw, 0), QSize(m_vw, inner.height() - m_hh)));
    }

    void barsHideWithThePrimitive()
    {
        TestScrollable *s = makeScrollable(QSize(200, 120));
        s->setViewSize(QSize(500, 120));
        s->setOverflowX(ScrollableGraphicPrimitive::OverflowScroll);
        QVERIFY(!s->scrollHor()->isHidden());
        m_root->setVisibility(false);
        s->updateScrollBars();
        // isHorScrollBarVisible() tells whether the overflow setting calls for a bar and stays
        // true; the bar widget is hidden because the primitive's parent is.
        QVERIFY(s->isHorScrollBarVisible());
        QVERIFY(s->scrollHor()->isHidden());
    }

    void scrollingMovesChildrenNotTheirModel()
    {
        TestScrollable *s = makeScrollable(QSize(200, 200));
        auto *child = new TestPrimitive(s, QRect(50, 50, 20, 20));
        auto *fixedX = new TestPrimitive(s, QRect(100, 100, 20, 20));
        ScrollableGraphicPrimitive::setFixedGPX(fixedX, true);
        QVERIFY(ScrollableGraphicPrimitive::isGPFixedX(fixedX));
        QVERIFY(!ScrollableGraphicPrimitive::isGPFixedY(fixedX));
        s->setViewSize(QSize(400, 400));

        m_area->control->layoutUpdated();
        s->setScrollX(10);
        s->setScrollY(20);
        QVERIFY(m_area->control->isChanged());
        QCOMPARE(child->rect(), QRect(50, 50, 20, 20));
        // Only the mapping changes, not the child's rect: x is 10 + 50 - 10 = 50 and y is 10 + 50
        // - 20 = 40.
        QCOMPARE(child->mapToSite(QPoint(0, 0)), QPoint(10 + 50 - 10, 10 + 50 - 20));
        // Fixed in x alone: the horizontal scroll is ignored, giving 110, while y still moves,
        // giving 90.
        QCOMPARE(fixedX->mapToSite(QPoint(0, 0)), QPoint(10 + 100, 10 + 100 - 20));
        QCOMPARE(m_area->control->hitTest(QPoint(10 + 50 - 10 + 1, 10 + 50 - 20 + 1)), child);
        // The child now covers x 50 to 69 and y 40 to 59, so the point (61, 61), inside its
        // unscrolled place, hits only the parent.
        QCOMPARE(m_area->control->hitTest(QPoint(10 + 50 + 1, 10 + 50 + 1)), s);
        QCOMPARE(m_area->control->hitTest(QPoint(10 + 101, 10 + 81)), fixedX);

        // The scroll offset reaches handler points: event coordinates.
        sendMouse(m_area->control, QEvent::MouseButtonPress, QPoint(10 + 5, 10 + 5));
        QCOMPARE(m_area->control->pressedGP(), s);
        sendMouse(m_area->control, QEvent::MouseButtonRelease, QPoint(10 + 5, 10 + 5), Qt::LeftButton, Qt::NoButton);
        // Content point (15, 25) minus the scroll (10, 20) plus the origin (10, 10) is (15, 15),
        // where the press went.
        QCOMPARE(s->mapViewportToSite(QPoint(15, 25)), QPoint(10 + 5, 10 + 5));
    }

    void manyScrolledChildrenWithFixedOnes()
    {
        // A row of cells with a frozen first cell: enough cells for the hit
        // test's index, scrolled so the frozen one covers others.
        TestScrollable *s = makeScrollable(QSize(300, 40));
        auto *frozen = new TestPrimitive(s, QRect(0, 0, 50, 40));
        ScrollableGraphicPrimitive::setFixedGPX(frozen, true);
        QList<TestPrimitive *> cells;
        for (int i = 0; i < 60; ++i)
            cells << new TestPrimitive(s, QRect(50 + i * 30, 0, 30, 40));
        // The frozen cell was created before the others; it has to lie on top, or the cells
        // scrolled under it would take its hits.
        frozen->raise();
        s->setViewSize(QSize(50 + 60 * 30, 40));
        s->setScrollX(95);
        GraphicControl *control = m_area->control;
        QCOMPARE(control->hitTest(QPoint(10 + 20, 20)), frozen);
        // Content x = 70 - 10 + 95 = 155 → cell 3 (140 to 170).
        QCOMPARE(control->hitTest(QPoint(10 + 60, 20)), cells[3]);
        // Unfreezing moves the cell out of view without any change of its rect, so an index for
        // hit tests has to follow this call too, as it must follow the setRect() further down.
        ScrollableGraphicPrimitive::setFixedGPX(frozen, false);
        // Content x = 30 - 10 + 95 = 115 → cell 2 (110 to 140).
        QCOMPARE(control->hitTest(QPoint(10 + 20, 20)), cells[2]);
        cells[2]->setRect(QRect(2000, 0, 30, 40));
        QCOMPARE(control->hitTest(QPoint(10 + 20, 20)), s);
    }

    void setScrollIsSilentButBarsNotify()
    {
        TestScrollable *s = makeScrollable(QSize(200, 100));
        s->setViewSize(QSize(600, 100));
        s->setUpdateOnScrolling(true);
        s->setOverflowX(ScrollableGraphicPrimitive::OverflowAuto);
        QVERIFY(s->isHorScrollBarVisible());
        // Sets the offset alone: the bar keeps its value 0, no event is raised and no update is
        // requested.
        s->setScrollX(10);
        QCOMPARE(s->scrollX(), 10);
        QCOMPARE(s->scrollHor()->value(), 0);
        QVERIFY(s->xEvents.isEmpty());
        QVERIFY(!s->isUpdating());

        // 10 is the current offset already, so the handler reports nothing; 30 differs and raises
        // one event.
        s->scrollHorChanged(10);
        QVERIFY(s->xEvents.isEmpty());
        s->scrollHorChanged(30);
        QCOMPARE(s->xEvents, QList<int>({30}));
        QVERIFY(s->isUpdating());

        s->scrollHor()->setValue(50);
        QCOMPARE(s->scrollX(), 50);
        QCOMPARE(s->xEvents, QList<int>({30, 50}));
    }

    void wheelPicksTheBar_data()
    {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<bool>("consumed");
        // The content is 50 high in a primitive of 100, so there is no vertical bar to take the
        // wheel, and the horizontal one must not step in.
        QTest::newRow("vertical wheel goes on to the parent") << QPoint(0, -120) << false;
        QTest::newRow("horizontal wheel scrolls") << QPoint(-120, 0) << true;
        // Horizontal has to be strictly the larger component to win.
        QTest::newRow("equal components count as vertical") << QPoint(-120, -120) << false;
    }

    void wheelPicksTheBar()
    {
        QFETCH(QPoint, delta);
        QFETCH(bool, consumed);
        TestScrollable *s = makeScrollable(QSize(200, 100));
        s->setViewSize(QSize(600, 50));
        s->setOverflowX(ScrollableGraphicPrimitive::OverflowAuto);
        QVERIFY(s->isHorScrollBarVisible());
        QVERIFY(!s->isVerScrollBarVisible());
        m_area->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
        // The point (20, 20) lies in the primitive. The pixel delta is empty, so the angle delta
        // decides; a negative one scrolls away from 0, where a positive one would show no
        // movement.
        QWheelEvent wheel(QPointF(20, 20), QPointF(20, 20), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_area->control, &wheel);
        QCOMPARE(s->scrollX() > 0, consumed);
    }

    void pressOnABarThatMayNotScrollIsDropped()
    {
        TestScrollable *s = makeScrollable(QSize(200, 100));
        s->setViewSize(QSize(600, 50));
        s->setOverflowX(ScrollableGraphicPrimitive::OverflowScroll);
        s->allowX = false;
        m_area->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
        QScrollBar *bar = s->scrollHor();
        // Aims at the groove right of the slider and just before the arrow button, taken to be as
        // wide as the bar is high: for a bar of 200 by 16 that is (179, 8).
        const QPoint nearEnd(bar->width() - bar->height() - 5, bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, nearEnd);
        QCOMPARE(bar->value(), 0);
        s->allowX = true;
        // The same click now scrolls, which shows that the first one was refused and did not
        // simply miss.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, nearEnd);
        QVERIFY(bar->value() > 0);
        QCOMPARE(s->scrollX(), bar->value());
    }

    void viewRectGrowsOnly()
    {
        TestScrollable *s = makeScrollable(QSize(200, 100));
        s->setViewSize(QSize(50, 400));
        // Each axis takes the larger of own size and view size: 200 over 50 in width, 400 over 100
        // in height.
        QCOMPARE(s->viewRect(), QRect(10, 10, 200, 400));
    }
};

QTEST_MAIN(tst_ScrollableGraphicPrimitive)
#include "tst_scrollablegraphicprimitive.moc"
