/*
 * Runs the column header layout of a real grid through QtTest and compares widths, places, header
 * sizes and palettes with worked numbers. The width tests share one path: setUniform() stores
 * limits and width factors, setAvailableSize() gives the header its room, and widths() reads the
 * result by column index. The header size test instead compares a grid changed after it was
 * measured with one changed before, so a stale kept size shows up as a difference. Every test
 * builds its own grids, so no grid state passes from one test to the next.
 */
#include "primitivestestsupport.h"

#include "gridheaderpanelprimitive.h"
#include "gridheaderstyleoption.h"
#include "gridthememanager.h"
#include "scrollablegraphicprimitive.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

// Widths, auto width, limits, order and fixed columns of the column header layout.
class tst_GridColumnHeaderLayout : public QObject
{
    Q_OBJECT

private:
    // Gives every column the same stored width and limits, then lays the header out over `available`.
    static void setUniform(const TableFixture &f, double width, int minimum = 20, int maximum = 10000)
    {
        // Limits first: each change relayouts the view, which would redistribute widths set earlier.
        for (int i = 0; i < f.view()->getColumnCount(); ++i) {
            // The limits passed in include the column's extra width, so it is taken off here: with
            // a minimum of 20 and an extra width of 1 the column itself is given 19.
            f.column(i)->setMinWidth(minimum - f.column(i)->extraWidth());
            f.column(i)->setMaxWidth(maximum - f.column(i)->extraWidth());
        }
        // A second loop, not part of the first: the factors must be stored after the last limit
        // has changed. The caller then starts the distribution itself with setAvailableSize().
        for (int i = 0; i < f.view()->getColumnCount(); ++i) {
            f.header()->findItem(f.column(i))->markDirty();
            f.header()->findItem(f.column(i))->setWidthFactor(width);
        }
    }
    // Widths in the order of the view's column indexes, not in visual order, so a moved column
    // keeps its place in the list.
    static QList<int> widths(const TableFixture &f)
    {
        QList<int> result;
        for (int i = 0; i < f.view()->getColumnCount(); ++i)
            result << f.header()->columnWidth(f.column(i));
        return result;
    }

    // What a header's size depends on, applied to a grid: the caption, the grid's font, the zoom, the style.
    static void applyHeaderChange(const TableFixture &f, const QString &change, QStyle *style)
    {
        // Any name other than the first three ends in the style branch. The data rows of the test
        // must therefore use exactly these spellings, or another change would be tested without
        // notice.
        if (change == QLatin1String("caption")) {
            f.column(1)->setCaption(QStringLiteral("A much longer caption\nover two lines"));
        } else if (change == QLatin1String("font")) {
            QFont font = f.grid->font();
            font.setPointSizeF(font.pointSizeF() * 2.5);
            f.grid->setFont(font);
        } else if (change == QLatin1String("zoom")) {
            f.view()->options().setZoomEnabled(true);
            f.view()->options().setZoomFactor(2.0);
        } else {
            // QWidget::setStyle() does not take ownership, so the caller has to keep the style
            // alive longer than the grid.
            f.grid->setStyle(style);
        }
        // Pending updates are brought in before the caller measures, so both grids are compared at
        // rest.
        f.settle();
    }

private Q_SLOTS:
    // Header sizes are measured once and kept: a change of anything they depend on measures them again,
    // to what a grid given that change from the start measures.
    void headerSizesFollowWhatTheyDependOn_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change : {"caption", "font", "zoom", "style"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void headerSizesFollowWhatTheyDependOn()
    {
        QFETCH(QString, change);
        // Declared before the fixtures and so destroyed after them: both grids may still use the
        // style while they are torn down.
        std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(style);
        // The reference gets the change before anything is measured explicitly, so its size stands
        // for a fresh measurement under the new conditions.
        TableFixture reference(5, 3);
        applyHeaderChange(reference, change, style.get());
        const QSize expected = reference.layout()->columnHeaderSizeHint(reference.column(1), Orvane::FitToHeader);

        TableFixture f(5, 3);
        // Measured before the change on purpose: this fills whatever is kept, and the same call
        // after the change must not return it again.
        const QSize before = f.layout()->columnHeaderSizeHint(f.column(1), Orvane::FitToHeader);
        // Asking again without a change must give the same size.
        QCOMPARE(f.layout()->columnHeaderSizeHint(f.column(1), Orvane::FitToHeader), before);
        applyHeaderChange(f, change, style.get());
        const QSize after = f.layout()->columnHeaderSizeHint(f.column(1), Orvane::FitToHeader);
        // Guards the test itself: a change without effect on the size would let the comparison
        // with the reference pass even if nothing were measured again.
        QVERIFY2(after != before, qPrintable(change));
        QCOMPARE(after, expected);
        QCOMPARE(f.header()->columnHeaderHeight(), reference.header()->columnHeaderHeight());
    }

    // The palette a header is drawn and measured with is the grid's own, with its button text colour in every
    // group, whatever grid asked before and whatever changed on the grid since.
    void headerPaletteFollowsTheGrid()
    {
        TableFixture a(3, 2);
        TableFixture b(3, 2);
        QPalette red = a.grid->palette();
        // Without a group, setColor() writes the colour into all three groups, so this grid has
        // the same red in each of them.
        red.setColor(QPalette::ButtonText, Qt::red);
        a.grid->setPalette(red);
        QPalette blue = b.grid->palette();
        // The second grid gets a different text colour for the disabled group, so a palette kept
        // from the first grid, or from the enabled state, can be told apart.
        blue.setColor(QPalette::Active, QPalette::ButtonText, Qt::blue);
        blue.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::blue);
        blue.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::darkBlue);
        b.grid->setPalette(blue);

        // Builds the expected palette from the grid's present state at every call, then compares
        // both headers with it. A failing QVERIFY2 leaves just the lambda, so the steps after it
        // still run.
        const auto check = [](const TableFixture &f, const char *step) {
            QStyleOption base;
            base.initFrom(f.grid.get());
            QPalette expected = base.palette;
            const GridThemeManager *manager = GridBase::themeManager();
            // A shade colour of the theme manager takes precedence over the palette's text colour.
            // The colour is read from the current group and written to all groups: for the
            // disabled second grid dark blue ends up in the active and inactive groups as well.
            expected.setColor(QPalette::ButtonText, manager && manager->hasShadeColor()
                                                        ? manager->shadeColor()
                                                        : base.palette.color(QPalette::ButtonText));
            for (int i = 0; i < 2; ++i) {
                GridHeaderStyleOption option;
                f.column(i)->initStyleOption(&option);
                QVERIFY2(option.palette == expected, step);
                // Comparing palettes with == looks at the brushes alone. The resolve mask and the
                // current group are separate state and need their own checks.
                QVERIFY2(option.palette.resolveMask() == expected.resolveMask(), step);
                QVERIFY2(option.palette.currentColorGroup() == expected.currentColorGroup(), step);
            }
        };
        check(a, "first grid");
        check(b, "second grid");
        // Asking for the first grid again after the second shows that the palette of the grid
        // asked last is not handed out.
        check(a, "first grid again");
        // Same colour in every group: only the current group tells enabled from disabled apart.
        a.grid->setEnabled(false);
        check(a, "disabled");
        a.grid->setEnabled(true);
        check(a, "enabled again");
        // Another colour than the text's changes.
        QPalette changed = a.grid->palette();
        changed.setColor(QPalette::Button, Qt::green);
        a.grid->setPalette(changed);
        check(a, "palette changed");
        changed.setColor(QPalette::ButtonText, Qt::darkGreen);
        a.grid->setPalette(changed);
        check(a, "text colour changed");
        b.grid->setEnabled(false);
        check(b, "second grid disabled");
    }

    void autoWidthDistributes_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QList<int>>("expected");
        // The expected widths match rounding the running edges instead of each share: 100.33,
        // 200.67 and 301 round to 100, 201 and 301, which leaves 100, 101 and 100. The sum stays
        // exactly 301.
        QTest::newRow("301 over three of 100") << 301 << 20 << QList<int>{100, 101, 100};
        // Edges at 83.33, 166.67 and 250 round to 83, 167 and 250, so the middle column gets the
        // spare pixel.
        QTest::newRow("250 over three of 100") << 250 << 20 << QList<int>{83, 84, 83};
        // A share exactly at the minimum counts as clamped; the others share the rest.
        QTest::newRow("share at the minimum") << 250 << 83 << QList<int>{83, 84, 83};
        // Three minimums of 90 need 270, more than the 250 available: the minimum wins and the row
        // becomes wider than its space.
        QTest::newRow("minimum above the share") << 250 << 90 << QList<int>{90, 90, 90};
    }
    void autoWidthDistributes()
    {
        QFETCH(int, available);
        QFETCH(int, minimum);
        QFETCH(QList<int>, expected);
        TableFixture f(10, 3);
        f.view()->tableOptions().setColumnAutoWidth(true);
        setUniform(f, 100.0, minimum);
        // The height plays no part in the expected values; the width is what gets distributed.
        f.header()->setAvailableSize(QSize(available, 100));
        QCOMPARE(widths(f), expected);
    }

    void withoutAutoWidthTheRowIsOnlyClamped()
    {
        TableFixture f(10, 3);
        f.view()->tableOptions().setColumnAutoWidth(false);
        setUniform(f, 100.0, 20, 90);
        f.header()->setAvailableSize(QSize(1000, 100));
        // The stored 100 is cut to the maximum of 90, and the remaining 730 of the 1000 pixels are
        // left unused.
        QCOMPARE(widths(f), (QList<int>{90, 90, 90}));
        // With auto width off this call returns 0 and must not stretch the row; the size checked
        // next is still 3 x 90 = 270.
        QCOMPARE(f.header()->applyAutoWidth(1000), 0);
        QCOMPARE(f.header()->size().width(), 270);
    }

    void setColumnWidthKeepsLimitsAndRebalances()
    {
        TableFixture f(10, 3);
        f.view()->tableOptions().setColumnAutoWidth(true);
        setUniform(f, 100.0, 30, 200);
        f.header()->setAvailableSize(QSize(300, 100));
        QCOMPARE(widths(f), (QList<int>{100, 100, 100}));

        // Widening the first column takes the space from the columns after it.
        QVERIFY(f.header()->setColumnWidth(f.column(0), 150));
        // The 300 pixels stay fixed: 300 - 150 leaves 150 for the two following columns of equal
        // factor, 75 for each.
        QCOMPARE(widths(f), (QList<int>{150, 75, 75}));
        int sum = 0;
        for (int w : widths(f))
            sum += w;
        QCOMPARE(sum, 300);

        // Limits hold: a request beyond the maximum is clamped.
        f.header()->setColumnWidth(f.column(0), 5000);
        // At the maximum of 200 the other two columns can share 100, which is above their minimum
        // of 30, so the limits do not conflict.
        QCOMPARE(f.header()->columnWidth(f.column(0)), 200);
        f.header()->setColumnWidth(f.column(0), 1);
        // Just the lower bound is checked here, not an exact width, because the request of 1 lies
        // below the minimum of 30.
        QVERIFY(f.header()->columnWidth(f.column(0)) >= 30);

        // Unchanged width reports no change; a column without item reports false.
        const int current = f.header()->columnWidth(f.column(0));
        // The return value tells whether anything changed, so asking for the present width must
        // give false.
        QVERIFY(!f.header()->setColumnWidth(f.column(0), current));
        QVERIFY(!f.header()->setColumnWidth(nullptr, 100));
        // -1 stands for "no item", which keeps it apart from a real width.
        QCOMPARE(f.header()->columnWidth(nullptr), -1);
    }

    void firstLastAndVisualOrder()
    {
        TableFixture f(5, 3);
        GridColumnHeaderLayout *h = f.header();
        QVERIFY(h->isFirstInRow(f.column(0)));
        QVERIFY(!h->isLastInRow(f.column(0)));
        QVERIFY(h->isLastInRow(f.column(2)));

        f.column(0)->setVisible(false);
        // Marks all the items dirty so that the first and last flags are worked out again without
        // the hidden column.
        for (GridColumnHeaderItem *item : h->items())
            item->markDirty();
        QVERIFY(!h->isFirstInRow(f.column(0)));
        QVERIFY(h->isFirstInRow(f.column(1)));

        // An index beyond the siblings moves the item to the last place.
        h->setVisualIndex(f.column(1), 99);
        // The hidden column still holds visual place 0, so the last place among three siblings is
        // 2, and the column that was there moves up to 1.
        QCOMPARE(h->visualIndex(f.column(1)), 2);
        QCOMPARE(h->visualIndex(f.column(2)), 1);
        QVERIFY(h->isLastInRow(f.column(1)));

        GridColumnHeaderItem *item = h->findItem(f.column(2));
        item->setRowSpan(0);
        // A span below one row is raised to 1.
        QCOMPARE(item->rowSpan(), 1);
        // A negative row index is stored as 0, so the row passes never miss the item.
        h->setRowIndex(f.column(2), -3);
        QCOMPARE(h->rowIndex(f.column(2)), 0);
    }

    void fixedColumnsStayWhileScrolling()
    {
        TableFixture f(20, 6, QSize(300, 200));
        f.view()->tableOptions().setColumnAutoWidth(false);
        // Six columns of 120 need 720 pixels in a grid 300 wide. With auto width off they are not
        // squeezed, which makes the horizontal scroll bar necessary.
        for (int i = 0; i < 6; ++i)
            f.column(i)->setWidth(120);
        f.column(0)->setFixedPosition(Orvane::AtBeginning);
        f.settle();
        // One fixed column, so the fixed part is exactly as wide as that column.
        QCOMPARE(f.header()->leftFixedWidth(), f.header()->columnWidth(f.column(0)));
        GraphicPrimitive *fixedHeader = f.column(0)->columnPrimitive();
        GraphicPrimitive *freeHeader = f.column(3)->columnPrimitive();
        QVERIFY(fixedHeader && freeHeader);
        QVERIFY(ScrollableGraphicPrimitive::isGPFixedX(fixedHeader));
        QVERIFY(!ScrollableGraphicPrimitive::isGPFixedX(freeHeader));

        QScrollBar *bar = f.view()->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const QPoint fixedBefore = fixedHeader->mapToSite(QPoint(0, 0));
        const QPoint freeBefore = freeHeader->mapToSite(QPoint(0, 0));
        bar->setValue(100);
        QCoreApplication::processEvents();
        QCOMPARE(fixedHeader->mapToSite(QPoint(0, 0)), fixedBefore);
        // Scrolling right by 100 moves the free header 100 to the left in viewport coordinates,
        // while the fixed one keeps its position.
        QCOMPARE(freeHeader->mapToSite(QPoint(0, 0)), freeBefore - QPoint(100, 0));

        // The cells of the fixed column stay as well.
        GridRowLayoutItem *item = f.placedItems().value(0);
        QVERIFY(item);
        GraphicPrimitive *fixedCell = item->cellPrimitive(0);
        GraphicPrimitive *freeCell = item->cellPrimitive(3);
        QVERIFY(ScrollableGraphicPrimitive::isGPFixedX(fixedCell));
        QVERIFY(!ScrollableGraphicPrimitive::isGPFixedX(freeCell));
    }

    void bestFitMeasuresHeaderAndRows()
    {
        TableFixture f(30, 2);
        f.view()->tableOptions().setColumnAutoWidth(false);
        // The wide text goes into a cell, not the header, so it separates fitting to the header
        // from fitting that takes rows into account.
        f.model->setData(f.model->index(3, 1), QString(60, QLatin1Char('W')));
        f.settle();
        GridColumnHeaderLayout *h = f.header();
        h->bestFitWidth(f.column(1), Orvane::FitToHeader);
        const int headerOnly = h->columnWidth(f.column(1));
        QVERIFY(headerOnly > 0);
        h->bestFitWidth(f.column(1), Orvane::FitToHeader | 4);
        const int allRows = h->columnWidth(f.column(1));
        const QFontMetrics metrics(f.view()->getColumnFont(f.column(1)));
        // A lower bound, since a cell may add space around its text. The message carries the
        // measured width for the case of failure.
        QVERIFY2(allRows >= metrics.horizontalAdvance(QString(60, QLatin1Char('W'))),
                 qPrintable(QStringLiteral("%1").arg(allRows)));
        QVERIFY(allRows > headerOnly);
    }

    void bestFitOfShownRowsIgnoresRowsOutOfView()
    {
        TableFixture f(300, 2);
        f.view()->tableOptions().setColumnAutoWidth(false);
        const QString longText(50, QLatin1Char('W'));
        // Row 250 of 300 is far below the rows shown at the start, so its long text must not count
        // in the first fit.
        f.model->setData(f.model->index(250, 1), longText);
        f.settle();
        GridColumnHeaderLayout *h = f.header();
        h->bestFitWidth(f.column(1), Orvane::FitToViewContent);
        const int shown = h->columnWidth(f.column(1));
        h->bestFitWidth(f.column(1), Orvane::FitToViewContent | 4);
        const int all = h->columnWidth(f.column(1));
        QVERIFY(all > shown);
        QVERIFY(all >= QFontMetrics(f.view()->getColumnFont(f.column(1))).horizontalAdvance(longText));
        // Once the long row is shown, fitting to the shown rows finds it too.
        f.view()->verticalScrollBar()->setValue(24 * 245);
        // Called directly so that the rows at the new scroll position are in place before the
        // width is measured.
        f.layout()->updateRowsScrollTimeout();
        h->bestFitWidth(f.column(1), Orvane::FitToViewContent);
        // Exact equality: the same long text decides the width in both fits.
        QCOMPARE(h->columnWidth(f.column(1)), all);
    }

    void cloneCopiesGeometry()
    {
        TableFixture f(5, 3);
        f.header()->findItem(f.column(1))->setWidthFactor(77);
        // The caller owns the clone, hence the unique_ptr.
        std::unique_ptr<GridColumnHeaderLayout> copy(f.header()->clone());
        QCOMPARE(copy->rootItems().size(), f.header()->rootItems().size());
        QCOMPARE(copy->findItem(f.column(1))->widthFactor(), 77.0);
        // The clone must hold items of its own. The change to 50 below proves it: with shared
        // items the grid's header would lose its 77.
        QVERIFY(copy->findItem(f.column(1)) != f.header()->findItem(f.column(1)));
        copy->findItem(f.column(1))->setWidthFactor(50);
        QCOMPARE(f.header()->findItem(f.column(1))->widthFactor(), 77.0);
    }
};

// Supplies main() with an application object and runs the private slots. The moc include after it
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_GridColumnHeaderLayout)
#include "tst_gridcolumnheaderlayout.moc"
