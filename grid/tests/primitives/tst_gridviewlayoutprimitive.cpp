/*
 * Checks how the table view layout shares out its area: the height the footer takes from the rows,
 * the sliding of an auto-hiding footer, the clip masks beside the row header, row heights under
 * zoom and the size hint. Each test creates a TableFixture with a number of rows and columns,
 * changes one aspect of the view or layout, brings the layout up to date where the change needs
 * it, and compares the resulting geometry. The footer tests put a primitive of known height into
 * the footer item, so the expected positions can be computed.
 */
#include "primitivestestsupport.h"

#include "dpihelpers.h"
#include "gridheaderpanelprimitive.h"
#include "gridviewlayoutprimitive.h"


namespace {

// A footer content of a fixed height (the filter panel's place).
class FixedHeightPrimitive : public GraphicPrimitive
{
public:
    FixedHeightPrimitive(GraphicPrimitive *parent, int height) : GraphicPrimitive(parent), m_height(height) {}
    // The footer takes its height from this hint: a hint of 30 makes a footer of 31 with its
    // border.
    QSize sizeHint() const override { return QSize(0, m_height); }

private:
    int m_height;
};

} // namespace

// The stacking of the view layout, the auto-hiding footer, clip rectangles and cell-row counts.
class tst_GridViewLayoutPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void footerTakesItsHeightOrTheStrip_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<bool>("autoHide");
        QTest::addColumn<int>("expectedLoss");
        // The footer's top border (a grid line) belongs to its height.
        QTest::newRow("shown footer") << 30 << false << 31;
        // With auto-hide the rows give up just the strip, whatever the height of the content.
        QTest::newRow("auto-hide strip") << 30 << true << orv_DPIScaled(5);
        // Without content there is no strip either, so the rows keep their full height.
        QTest::newRow("empty footer with auto-hide") << 0 << true << 0;
    }
    void footerTakesItsHeightOrTheStrip()
    {
        QFETCH(int, contentHeight);
        QFETCH(bool, autoHide);
        QFETCH(int, expectedLoss);
        TableFixture f(50, 2);
        GridViewPrimitiveBase *layout = f.layout();
        // Taken before the footer is made visible, so that the difference below is the footer's
        // share alone.
        const int before = layout->rowsAreaSize().height();
        new FixedHeightPrimitive(layout->footerItem(), contentHeight);
        layout->footerItem()->setVisibility(true);
        layout->setFooterAutoHide(autoHide);
        // Content, visibility and auto-hide are all set before this one update, which computes the
        // extents read below.
        layout->updateLayout();
        QCOMPARE(layout->footerExtent(), expectedLoss);
        QCOMPARE(layout->rowsAreaSize().height(), before - expectedLoss);
        // The footer stays at the bottom.
        if (!autoHide)
            QCOMPARE(layout->footerItem()->rect().bottom(), layout->GraphicPrimitive::boundedRect().bottom());
    }

    void reenteringTheFooterWithinTheDelayKeepsItStill()
    {
        TableFixture f(50, 2);
        GridViewPrimitiveBase *layout = f.layout();
        new FixedHeightPrimitive(layout->footerItem(), 30);
        layout->footerItem()->setVisibility(true);
        layout->setFooterAutoHide(true);
        layout->updateLayout();
        const int height = layout->footerItem()->height();
        // The hidden footer rests with its top at footerBase(); the test waits for that position
        // before it starts the slide in.
        QTRY_COMPARE(layout->footerItem()->rect().top(), layout->footerBase());
        layout->showFooter();
        // Fully shown, the footer has moved up by all of its height except the strip. With a
        // height of 31 and a strip of 5 that is 26 pixels.
        QTRY_COMPARE(layout->footerItem()->rect().top(), layout->footerBase() - (height - orv_DPIScaled(5)));
        const int shownTop = layout->footerItem()->rect().top();
        // The slide in must be over first, so that the active timer seen after hideFooter() can
        // only belong to the hiding.
        QTRY_VERIFY(!layout->isFooterTimerActive());
        // Leave: the slide out waits 500 ms. Come back before: the wait is cancelled, nothing moves.
        layout->hideFooter();
        QVERIFY(layout->isFooterTimerActive());
        // No events are processed between hiding and showing, so the wait cannot run out in
        // between.
        layout->showFooter();
        QVERIFY(!layout->isFooterTimerActive());
        QCOMPARE(layout->footerItem()->rect().top(), shownTop);
        QVERIFY(layout->isFooterShown());
    }

    void clipStartsAfterTheRowHeaderUnlessOffice()
    {
        TableFixture f(20, 3);
        GridTableViewPrimitive *layout = f.layout();
        // With a row header of zero width the next check would not differ from the Office case
        // below.
        QVERIFY(layout->rowHeaderWidth() > 0);
        QCOMPARE(layout->headerPanel()->mask().rect().left(), layout->rowHeaderWidth());
        // The rows keep their row headers and their last pixels: the rows' mask spans the whole width.
        const QRect rowsMask = layout->rowsPrimitive()->mask().rect();
        QCOMPARE(rowsMask.left(), 0);
        // QRect::right() is the last pixel inside, hence the - 1: a width of 400 ends at 399.
        QCOMPARE(rowsMask.right(), layout->columnsItem()->boundedRect().width() - 1);
        QCOMPARE(rowsMask.top(), layout->rowsPrimitive()->fixedTopExtent());
        f.view()->options().setRowStyle(GridViewOptions::RowStyleOffice);
        f.settle();
        // In the Office style the header mask starts at the left edge although the view has the
        // same rows and columns as before.
        QCOMPARE(layout->headerPanel()->mask().rect().left(), 0);
        QCOMPARE(layout->rowsPrimitive()->mask().rect().left(), 0);
    }

    void spannedColumnsDisableTheCellRowCache()
    {
        TableFixture f(10, 2);
        QCOMPARE(f.layout()->recordCellRowCount(), 1);
        f.column(1)->setRowSpan(2);
        // One column spanning two cell rows turns the count from 1 to 0, not to 2.
        QCOMPARE(f.layout()->recordCellRowCount(), 0);
    }

    void storedSizeFollowsTheZoom()
    {
        TableFixture f(10, 2);
        const GridRow row = f.controller()->getGridRow(1);
        // The size is stored before the zoom changes, so the later height shows that stored sizes
        // are scaled when read: 30 * 1.5 = 45.
        f.layout()->setRowState(row, GridViewPrimitiveBase::RowSizeRole, 30.0);
        f.view()->options().setZoomFactor(1.5);
        f.settle();
        QCOMPARE(f.layout()->metrics().zoomFactor, 1.5);
        QCOMPARE(f.layout()->rowHeight(row, false), 45);
    }

    void sizeHintCountsAtMostFifteenRows()
    {
        TableFixture few(3, 2);
        TableFixture many(1000, 2);
        // An empty GridRow asks for a height that is not tied to a particular record.
        const int rowHeight = many.layout()->rowHeight(GridRow(), false);
        const int fewHint = few.layout()->sizeHint().height();
        const int manyHint = many.layout()->sizeHint().height();
        // The 1000 rows count as 15 and the 3 rows in full, which leaves 15 - 3 = 12 row heights.
        // The parts that both hints share, such as the header, cancel out.
        QCOMPARE(manyHint - fewHint, 12 * rowHeight);
    }
};

QTEST_MAIN(tst_GridViewLayoutPrimitive)
#include "tst_gridviewlayoutprimitive.moc"
