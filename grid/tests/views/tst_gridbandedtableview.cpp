/*
 * Tests the banded table view through a real grid, from band creation and nesting to painted
 * headers and scrolling. Most tests build a Fixture, which binds a generated model to a banded
 * view, then move columns or bands and compare the resulting tree, indexes and geometry. Columns
 * and bands refer to each other by band index, so several tests end with a consistency check of
 * the header tree against the band tree. Tests that measure header positions show the grid first
 * and poll, because layout settles in the event loop.
 */
#include "viewstestsupport.h"

#include "graphicprimitive.h"
#include "gridbandedtableview.h"
#include "gridbandedtableviewprimitive.h"
#include "gridcolumnheaderlayout.h"
#include "gridheaderstyleoption.h"
#include "gridhitinfo.h"
#include "gridviewprimitivebase.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtTest/QTest>

namespace {

// Opens the protected band operations to the tests.
class TestBandedView : public GridBandedTableView
{
public:
    // Construction and initialize() are two steps. The constructor is protected, so callers
    // outside the class hierarchy come through here and get a view that has had both.
    static TestBandedView *make(GridBase *grid)
    {
        auto *view = new TestBandedView(grid);
        view->initialize();
        return view;
    }
    using GridBandedTableView::checkVerSizing;
    using GridBandedTableView::createBandRow;
    using GridBandedTableView::createColumnRow;
    using GridBandedTableView::getBandIndex;

protected:
    explicit TestBandedView(GridBase *grid) : GridBandedTableView(grid) {}
};

// Swaps in the test view for BandedTableView only. Every other type, BandedTableViewVertical
// included, goes to Grid::createView, so a test that casts the root view to TestBandedView must
// ask for exactly BandedTableView.
class BandedGrid : public Grid
{
protected:
    GridViewBase *createView(GridViewType type) override
    {
        if (type == BandedTableView)
            return TestBandedView::make(this);
        return Grid::createView(type);
    }
};

} // namespace

// The banded table view: bands, their tree, the banded column rules and the band headers.
class tst_GridBandedTableView : public QObject
{
    Q_OBJECT

private:
    // A grid with a bound banded view, ready for use after construction. The grid's root view is
    // only borrowed here: once a test changes the view type, the pointer must not be used again.
    struct Fixture
    {
        // Declared before the grid so that it is destroyed after it: members go in reverse order,
        // and the view has the model set for as long as the grid lives.
        std::unique_ptr<QStandardItemModel> model;
        BandedGrid grid;
        TestBandedView *view = nullptr;
        // The view type has to be set before rootView() is read, since the static_cast relies on
        // BandedGrid having created a TestBandedView. Setting the model last makes the columns and
        // the first band.
        explicit Fixture(int rows = 50, int columns = 6)
        {
            model = makeModel(rows, columns);
            grid.resize(640, 400);
            grid.setViewType(Grid::BandedTableView);
            view = static_cast<TestBandedView *>(grid.rootView());
            view->setModel(model.get());
        }
        // Takes the position in the view's column list, not the model column. After a model
        // change, getColumnByModelColumn() is the lookup that finds a column by its model index.
        GridBandedTableColumn *column(int i) const { return qobject_cast<GridBandedTableColumn *>(view->getColumn(i)); }
        GridColumnHeaderLayout *header() const { return view->layout()->columnHeaderLayout(); }
        // Every column and band keeps one item whose parent is its band.
        void checkConsistency() const
        {
            // A failed check leaves only this helper. The test is recorded as failed, but its
            // function carries on after the call.
            for (GridColumnBase *c : view->columns()) {
                GridColumnHeaderItem *item = header()->findItem(c);
                QVERIFY(item);
                GridTableBand *band = GridTableBand::getParentBand(c);
                // For a column without a band both sides are null, so a root column passes only if
                // its header item has no parent column either.
                QCOMPARE(item->parent() ? item->parent()->column() : nullptr, static_cast<GridColumnBase *>(band));
            }
            for (int i = 0; i < view->bandCount(); ++i) {
                GridTableBand *band = view->getBand(i);
                QVERIFY(header()->findItem(band));
                QCOMPARE(band->index(), i);
                // A band is either an inner node holding bands or a bottom band holding columns.
                // An empty band satisfies this too.
                QVERIFY(band->bands().isEmpty() || band->columns().isEmpty());
            }
        }
    };

private Q_SLOTS:
    void bindingCreatesTheFirstBand()
    {
        Fixture f(5, 4);
        QCOMPARE(f.view->bandCount(), 1);
        GridTableBand *band = f.view->getBand(0);
        QCOMPARE(band->caption(), QStringLiteral("Band 1"));
        QCOMPARE(band->columns().size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.column(i)->parentBand(), band);
        // The whole list is compared, so an extra root band would fail here as well as in the
        // count.
        QCOMPARE(f.view->rootBands(), QList<GridTableBand *>{band});
        QVERIFY(band->isRootBand());
        QVERIFY(band->isBottomBand());
        f.checkConsistency();
        // A second binding adds no second band.
        f.view->addColumns();
        QCOMPARE(f.view->bandCount(), 1);
    }

    // A banded view over a new model sizes its columns as the table view
    // does, and its band holds them side by side: every caption readable.
    void newColumnsAreSizedAsInTheTableView()
    {
        // Both grids share one model and one size, which leaves the view type as the only intended
        // difference between the measured widths.
        auto model = makeModel(20, 5);
        const QStringList captions{QStringLiteral("Region"), QStringLiteral("Product"), QStringLiteral("Quantity"),
                                   QStringLiteral("Unit price"), QStringLiteral("Delivery date")};
        for (int c = 0; c < captions.size(); ++c)
            model->setHeaderData(c, Qt::Horizontal, captions.at(c));
        Grid table;
        table.resize(700, 400);
        table.setViewType(Grid::TableView);
        table.rootView()->setModel(model.get());
        BandedGrid banded;
        banded.resize(700, 400);
        banded.setViewType(Grid::BandedTableView);
        auto *view = qobject_cast<GridBandedTableView *>(banded.rootView());
        view->setModel(model.get());
        table.show();
        banded.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banded));
        int sum = 0;
        for (int c = 0; c < captions.size(); ++c) {
            GridColumnBase *column = view->getColumnByModelColumn(c);
            GridColumnBase *tableColumn = table.rootView()->getColumnByModelColumn(c);
            // The plain table view supplies the expected width, so the test holds no pixel values
            // and does not depend on the font or style in use.
            QCOMPARE(column->width(), tableColumn->width());
            const QFontMetricsF metrics(view->getColumnFont(column));
            QVERIFY2(column->width() > metrics.horizontalAdvance(captions.at(c)),
                     qPrintable(QStringLiteral("%1: %2").arg(captions.at(c)).arg(column->width())));
            sum += column->width();
        }
        // The band adds no width of its own: with five columns side by side it is exactly as wide
        // as their sum.
        QCOMPARE(view->getBand(0)->width(), sum);
    }

    // The band made for a new model goes once the application has bands of its own.
    void automaticBandGoesWhenTheApplicationAddsItsOwn_data()
    {
        // The two rows differ in whether the first band is already empty when the new bands
        // arrive, or loses its columns one by one afterwards.
        QTest::addColumn<bool>("columnsRemovedFirst");
        QTest::newRow("columns removed, then bands added") << true;
        QTest::newRow("bands added, then columns moved") << false;
    }

    void automaticBandGoesWhenTheApplicationAddsItsOwn()
    {
        QFETCH(bool, columnsRemovedFirst);
        Fixture f(5, 4);
        QCOMPARE(f.view->getBand(0)->caption(), QStringLiteral("Band 1"));
        GridTableBand *orders = nullptr;
        GridTableBand *prices = nullptr;
        if (columnsRemovedFirst) {
            f.view->removeColumns();
            orders = f.view->addBand(QStringLiteral("Orders"));
            prices = f.view->addBand(QStringLiteral("Prices"));
            for (int c = 0; c < 4; ++c) {
                GridBandedTableColumn *column = f.view->addColumn(c);
                // The index is looked up on each pass because it can shift. While Band 1 exists,
                // Orders is 1 and Prices is 2; once it is gone they are 0 and 1.
                column->setBandIndex(f.view->getBandIndex(c < 2 ? orders : prices));
            }
        } else {
            orders = f.view->addBand(QStringLiteral("Orders"));
            prices = f.view->addBand(QStringLiteral("Prices"));
            // Columns 0 and 1 go to Orders, 2 and 3 to Prices. Band 1 is empty only after the last
            // pass.
            for (int c = 0; c < 4; ++c)
                f.column(c)->setBandIndex(f.view->getBandIndex(c < 2 ? orders : prices));
        }
        // Polls while running the event loop, so the test passes whether the band goes at once or
        // in a later event.
        QTRY_COMPARE(f.view->bandCount(), 2);
        QCOMPARE(f.view->bands(), QList<GridTableBand *>({orders, prices}));
        QCOMPARE(orders->columns().size(), 2);
        QCOMPARE(prices->columns().size(), 2);
        f.checkConsistency();
        // A band the application made stays, empty or not.
        f.view->addBand(QStringLiteral("Notes"));
        // Gives a removal that might be pending the chance to run. Without it, the count of 3
        // could be read too early to prove that the empty band stays.
        QCoreApplication::processEvents();
        QCOMPARE(f.view->bandCount(), 3);
    }

    void insertedModelColumnJoinsTheFirstBand()
    {
        Fixture f(5, 3);
        GridTableBand *second = f.view->addBand(QStringLiteral("Second"));
        f.column(2)->setBandIndex(1);
        // Inserted between existing model columns, so the later ones shift. The new column is
        // therefore fetched by model index 1 below, and Second must still hold just the one column
        // moved into it.
        f.model->insertColumn(1);
        QCOMPARE(f.view->getColumnCount(), 4);
        GridBandedTableColumn *inserted = qobject_cast<GridBandedTableColumn *>(f.view->getColumnByModelColumn(1));
        QVERIFY(inserted);
        QCOMPARE(inserted->parentBand(), f.view->getBand(0));
        QVERIFY(f.view->isColumnVisible(inserted));
        QCOMPARE(second->columns().size(), 1);
        f.checkConsistency();
    }

    void gridCreatesBothBandedKinds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("orientation");
        QTest::newRow("horizontal") << int(Grid::BandedTableView) << int(Qt::Horizontal);
        QTest::newRow("vertical") << int(Grid::BandedTableViewVertical) << int(Qt::Vertical);
    }

    void gridCreatesBothBandedKinds()
    {
        QFETCH(int, type);
        QFETCH(int, orientation);
        // A plain Grid is used here instead of BandedGrid, so the view comes from the grid's own
        // createView() and not from the test override.
        Grid grid;
        grid.setViewType(Grid::GridViewType(type));
        auto *view = qobject_cast<GridBandedTableView *>(grid.rootView());
        QVERIFY(view);
        QCOMPARE(int(view->orientation()), orientation);
        QVERIFY(qobject_cast<GridBandedTableViewPrimitive *>(view->layout()));
        // Compares addresses: get() must return the view's own options object, not an equal copy.
        QCOMPARE(GridBandedTableViewOptions::get(view), &view->bandedOptions());
        QCOMPARE(view->fieldChooserProviders().size(), 2);
        QCOMPARE(view->fieldChooserProviders().at(1)->caption(), QStringLiteral("Bands"));
    }

    void removingABandRenumbersTheRest()
    {
        Fixture f(5, 3);
        GridTableBand *b1 = f.view->addBand(QStringLiteral("B1"));
        GridTableBand *b2 = f.view->addBand(QStringLiteral("B2"));
        // Band 1 holds index 0, so B1 is 1 and B2 is 2. Removing index 0 moves them to 0 and 1.
        QCOMPARE(b2->index(), 2);
        f.view->removeBand(0);
        QCOMPARE(f.view->bandCount(), 2);
        QCOMPARE(b1->index(), 0);
        QCOMPARE(b2->index(), 1);
        QCOMPARE(f.view->getBandIndex(b2), 1);
        // Both ends just outside the range, -1 and the count itself, must give null.
        QVERIFY(!f.view->getBand(-1));
        QVERIFY(!f.view->getBand(f.view->bandCount()));
        // The columns of the removed band went to the first bottom band left.
        QCOMPARE(f.column(0)->parentBand(), b1);
        QVERIFY(f.view->isColumnVisible(f.column(0)));
        // With two bands left, index 5 is out of range and the call must change nothing.
        f.view->removeBand(5);
        QCOMPARE(f.view->bandCount(), 2);
        f.checkConsistency();
    }

    void columnsMoveBetweenBands()
    {
        Fixture f(5, 4);
        GridTableBand *second = f.view->addBand(QStringLiteral("Second"));
        f.column(2)->setBandIndex(1);
        f.column(3)->setBandIndex(1);
        QCOMPARE(f.column(2)->bandIndex(), 1);
        // The band lists its columns in the order they were moved in, here also their order in the
        // view.
        QCOMPARE(second->columns(), (QList<GridBandedTableColumn *>{f.column(2), f.column(3)}));
        QCOMPARE(f.view->getBand(0)->columns().size(), 2);
        QVERIFY(f.column(2)->isDescendant(second));
        QVERIFY(!f.column(0)->isDescendant(second));
        // An index out of range moves the column to the root, where the first bottom band takes it.
        f.column(3)->setBandIndex(7);
        QCOMPARE(f.column(3)->parentBand(), f.view->getBand(0));
        f.checkConsistency();
    }

    void nestedBandsAndBandRows()
    {
        Fixture f(5, 4);
        GridTableBand *top = f.view->getBand(0);
        GridTableBand *a = f.view->addBand(QStringLiteral("A"));
        GridTableBand *b = f.view->addBand(QStringLiteral("B"));
        // On a band, setBandIndex() names the parent band. A and B, at 1 and 2, both become
        // children of the band at 0.
        a->setBandIndex(0);
        b->setBandIndex(0);
        // Columns 0 and 1 go to A, 2 and 3 to B. The former parent must end up with no columns, as
        // it now holds bands.
        for (int i = 0; i < 4; ++i)
            f.column(i)->setBandIndex(i < 2 ? 1 : 2);
        QCOMPARE(top->bands(), (QList<GridTableBand *>{a, b}));
        QVERIFY(top->columns().isEmpty());
        QVERIFY(!top->isBottomBand());
        // Depth counts from 0 at the root, so A is at 1 here and at 2 once Middle is put between
        // it and the top band.
        QCOMPARE(a->depth(), 1);
        QCOMPARE(f.view->getRootBand(f.column(3)), top);
        QVERIFY(b->isDescendant(top));

        // The new band becomes the only child of the target and holds its former children.
        GridTableBand *middle = f.view->addBand(QStringLiteral("Middle"));
        // The second argument is the index of the target band, here the top band, and
        // NextRowPosition puts the new band beneath it.
        f.view->createBandRow(middle, 0, NextRowPosition);
        QCOMPARE(top->bands(), QList<GridTableBand *>{middle});
        QCOMPARE(middle->bands(), (QList<GridTableBand *>{a, b}));
        QCOMPARE(a->depth(), 2);

        // Inserted between a band and its former parent, in the band's place.
        GridTableBand *between = f.view->addBand(QStringLiteral("Between"));
        // PreviousRowPosition works on one band: only B goes under the new band, while A stays a
        // direct child of Middle.
        f.view->createBandRow(between, f.view->getBandIndex(b), PreviousRowPosition);
        QCOMPARE(middle->bands(), (QList<GridTableBand *>{a, between}));
        QCOMPARE(between->bands(), QList<GridTableBand *>{b});
        QCOMPARE(b->parentBand(), between);
        f.checkConsistency();
    }

    void createColumnRowPushesRowsDown()
    {
        Fixture f(5, 4);
        for (int i = 0; i < 4; ++i)
            f.column(i)->setRowIndex(i < 2 ? 0 : 1);
        // Opens a new row 1 for column 0. Columns 2 and 3 were in row 1 and move to 2, while
        // column 1 stays in row 0, above the insertion point.
        f.view->createColumnRow(1, f.column(0));
        QCOMPARE(f.column(0)->rowIndex(), 1);
        QCOMPARE(f.column(1)->rowIndex(), 0);
        QCOMPARE(f.column(2)->rowIndex(), 2);
        QCOMPARE(f.column(3)->rowIndex(), 2);
    }

    void fixingAColumnFixesItsRootBand()
    {
        Fixture f(5, 4);
        GridTableBand *second = f.view->addBand(QStringLiteral("Second"));
        f.column(3)->setBandIndex(1);
        // Fixing acts on the whole root band: the column's setting reaches Second and reads back
        // from it, while column 0 in the other band is untouched. Clearing it through the column
        // releases the band again.
        f.column(3)->setFixedPosition(Orvane::AtBeginning);
        QCOMPARE(int(second->fixedPosition()), int(Orvane::AtBeginning));
        QCOMPARE(int(f.column(3)->fixedPosition()), int(Orvane::AtBeginning));
        QCOMPARE(int(f.column(0)->fixedPosition()), int(Orvane::NoPosition));
        // The fixed band moved to the front of the root bands.
        QCOMPARE(f.view->rootBands().first(), second);
        f.column(3)->setFixedPosition(Orvane::NoPosition);
        QCOMPARE(int(second->fixedPosition()), int(Orvane::NoPosition));
    }

    void bandMovingNeedsAnotherVisibleRootBand()
    {
        Fixture f(5, 2);
        // Must be off for the checks that follow, because with it on even a lone visible band may
        // move, as the later step shows.
        f.view->options().setLastColumnMovingEnabled(false);
        GridTableBand *first = f.view->getBand(0);
        QVERIFY(!f.view->checkMove(first));
        GridTableBand *second = f.view->addBand(QStringLiteral("Second"));
        QVERIFY(f.view->checkMove(first));
        QVERIFY(f.view->checkMove(second));
        // Hidden bands do not count: with Second hidden, the first band is the last visible one
        // again.
        second->setVisible(false);
        QVERIFY(!f.view->checkMove(first));
        f.view->options().setLastColumnMovingEnabled(true);
        QVERIFY(f.view->checkMove(first));
        // The band option overrides the rest: moving is refused although last-column moving is
        // still enabled.
        f.view->bandedOptions().setBandMovingEnabled(false);
        QVERIFY(!f.view->checkMove(first));
    }

    void bandRulesFollowTheirOptions()
    {
        Fixture f(5, 2);
        GridTableBand *band = f.view->getBand(0);
        QVERIFY(f.view->checkRemove(band));
        f.view->bandedOptions().setBandHidingEnabled(false);
        QVERIFY(!f.view->checkRemove(band));
        QVERIFY(f.view->checkHorSizing(band));
        band->setHorSizingEnabled(false);
        QVERIFY(!f.view->checkHorSizing(band));
        // The resizable query follows the same switch as checkHorSizing(), so both must turn false
        // together.
        QVERIFY(!f.view->isHorizontalResizable(band));
        // Vertical sizing is refused for a band without any option being changed, while a column
        // allows it until its own switch is turned off.
        QVERIFY(!f.view->checkVerSizing(band));
        QVERIFY(!f.view->isVerticalResizable(band));
        QVERIFY(f.view->checkVerSizing(f.column(0)));
        f.column(0)->setVerSizingEnabled(false);
        QVERIFY(!f.view->isVerticalResizable(f.column(0)));
        // A hidden band hides its columns.
        QVERIFY(f.view->isColumnVisible(f.column(1)));
        band->setVisible(false);
        QVERIFY(!f.view->isColumnVisible(f.column(1)));
    }

    void bandFontPenAndHints()
    {
        Fixture f(5, 2);
        GridTableBand *band = f.view->getBand(0);
        QCOMPARE(f.view->getColumnFont(band).weight(), QFont::Bold);
        // Until a band pen is set, bands use the column pen. Setting one then takes effect through
        // getColumnPen().
        QCOMPARE(f.view->bandedOptions().bandPen(), f.view->options().columnPen());
        const QPen red(Qt::red);
        f.view->bandedOptions().setBandPen(red);
        QCOMPARE(f.view->getColumnPen(band), red);
        band->setToolTip(QStringLiteral("tip"));
        QCOMPARE(band->getToolTipText(), QStringLiteral("tip"));
        // Turning hints off hides the text already set on the band: getToolTipText() returns an
        // empty string.
        f.view->bandedOptions().setBandHeaderHints(false);
        QVERIFY(band->getToolTipText().isEmpty());
        f.view->bandedOptions().setBandHeight(40);
        QCOMPARE(f.view->getColumnHeight(band), 40);
    }

    void bandStyleOptionCarriesItsSection()
    {
        Fixture f(5, 2);
        f.view->addBand(QStringLiteral("Two"));
        for (int i = 0; i < 2; ++i) {
            GridHeaderStyleOption option;
            f.view->getBand(i)->initStyleOption(&option);
            // The section is 100000 plus the band index, so the two bands report 100000 and
            // 100001.
            QCOMPARE(option.section, 100000 + i);
            QCOMPARE(option.sortIndicator, 0);
            QCOMPARE(int(option.subControls), 0);
        }
        // Showing the menu button is what turns the sub-controls value from 0 to 1. A fresh option
        // is filled so that nothing carries over from the loop.
        f.view->getBand(1)->setMenuButtonVisible(true);
        GridHeaderStyleOption option;
        f.view->getBand(1)->initStyleOption(&option);
        QCOMPARE(int(option.subControls), 1);
    }

    void bandHeadersAreShownAndHit()
    {
        Fixture f(20, 4);
        GridTableBand *second = f.view->addBand(QStringLiteral("Second"));
        f.column(2)->setBandIndex(1);
        f.column(3)->setBandIndex(1);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        GraphicPrimitive *bandHeader = second->columnPrimitive();
        // The header has a usable size only after layout, and the centre computed below would be
        // meaningless at zero width.
        QTRY_VERIFY(bandHeader && bandHeader->width() > 0);
        QCOMPARE(bandHeader->id(), int(GridHitInfo::BandHeader));
        // hitInfo() is given site coordinates, so the centre is mapped from the header's own
        // coordinates first.
        const QPoint centre = bandHeader->mapToSite(QPoint(bandHeader->width() / 2, bandHeader->height() / 2));
        QCOMPARE(int(f.grid.hitInfo(centre).info()), int(GridHitInfo::BandHeader));
        // The band spans its columns and sits above them.
        GraphicPrimitive *c2 = f.column(2)->columnPrimitive();
        GraphicPrimitive *c3 = f.column(3)->columnPrimitive();
        QVERIFY(c2 && c3);
        QCOMPARE(bandHeader->mapToSite(QPoint(0, 0)).x(), c2->mapToSite(QPoint(0, 0)).x());
        QCOMPARE(bandHeader->width(), c2->width() + c3->width());
        QVERIFY(bandHeader->mapToSite(QPoint(0, 0)).y() < c2->mapToSite(QPoint(0, 0)).y());
        // Without the bands header the columns move up.
        const int columnTop = c2->mapToSite(QPoint(0, 0)).y();
        // The old top is read before the switch. The new layout may come later, so the check polls
        // until the column has moved up.
        f.view->bandedOptions().setBandsHeader(false);
        QTRY_VERIFY(c2->mapToSite(QPoint(0, 0)).y() < columnTop);
    }

    void fixedBandStaysWhileScrolling()
    {
        Fixture f(20, 12);
        GridTableBand *fixed = f.view->addBand(QStringLiteral("Fixed"));
        f.column(0)->setBandIndex(1);
        // Twelve columns of 120 make 1440 pixels in a grid 640 wide, which gives the horizontal
        // scroll bar a range to move in.
        for (int i = 0; i < 12; ++i)
            f.column(i)->setWidth(120);
        fixed->setFixedPosition(Orvane::AtBeginning);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_VERIFY(fixed->columnPrimitive() && f.view->horizontalScrollBar()->maximum() > 0);
        GraphicPrimitive *fixedHeader = fixed->columnPrimitive();
        // Fixing a band moves it to the front of rootBands(), but the checks below need getBand(0)
        // to be the band that scrolls.
        GraphicPrimitive *moving = f.view->getBand(0)->columnPrimitive();
        const int fixedX = fixedHeader->mapToSite(QPoint(0, 0)).x();
        const int movingX = moving->mapToSite(QPoint(0, 0)).x();
        f.view->horizontalScrollBar()->setValue(200);
        // Waiting for the scrolling band first ensures the scroll has taken effect. Only then does
        // an unchanged position of the fixed header prove anything.
        QTRY_VERIFY(moving->mapToSite(QPoint(0, 0)).x() < movingX);
        QCOMPARE(fixedHeader->mapToSite(QPoint(0, 0)).x(), fixedX);
    }

    void finalizeDeletesBands()
    {
        auto f = std::make_unique<Fixture>(5, 3);
        // QPointer becomes null when its object is deleted, so the band's end can be observed
        // without touching freed memory.
        QPointer<GridTableBand> band = f->view->addBand(QStringLiteral("X"));
        // Replacing the view while the fixture is still alive shows that the band goes with the
        // view change, not with the destruction of the grid.
        f->grid.setViewType(Grid::TableView);
        QVERIFY(band.isNull());
    }
};

// Supplies main() with an application object, which the widgets need. The moc include follows
// because the Q_OBJECT class is defined in this source file and its generated code has to see the
// definition.
QTEST_MAIN(tst_GridBandedTableView)
#include "tst_gridbandedtableview.moc"
