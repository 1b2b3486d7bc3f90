/*
 * Disturbs a shown table grid with model changes, a deleted model and extreme option values, and
 * checks that it stays usable: the zoom finite, the row count right, the editor closed once. The
 * tests build a Fixture, make one change and then paint, because painting and layout are where
 * stale rows or overflowing sizes would show. Painting is forced by grabbing the widget, so it
 * happens at once and not when the event loop gets to it. Where a test edits or groups, it asks
 * for the layout first.
 */
#include "viewstestsupport.h"

#include "gridcolumn.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "gridviewoptions.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

// Model changes, deletions and odd values while a table view shows rows or edits a cell.
class tst_GridReview : public QObject
{
    Q_OBJECT

private:
    // Owns a model and a shown table grid over it. The model can be reset early by a test that
    // wants the view to outlive it.
    struct Fixture
    {
        std::unique_ptr<QStandardItemModel> model;
        std::unique_ptr<Grid> grid;
        GridTableView *view = nullptr;
        explicit Fixture(int rows = 50, int columns = 4)
            : model(makeModel(rows, columns)), grid(std::make_unique<Grid>())
        {
            grid->resize(640, 400);
            grid->setViewType(Grid::TableView);
            view = static_cast<GridTableView *>(grid->rootView());
            view->setModel(model.get());
            grid->show();
        }
        // The grid goes first, so tearing down the fixture does not run the view's handling of a
        // deleted model.
        ~Fixture() { grid.reset(); }
        // Renders the grid into a picture that is thrown away; only the painting it causes
        // matters.
        void paint() const { grid->grab(); }
    };

private Q_SLOTS:
    void oddZoomFactors_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("ignored");
        // NaN compares false with every limit, so it cannot be brought into a range: it has to be
        // dropped without a signal. The other values do have a nearest limit and are expected to
        // change the zoom once.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << true;
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << false;
        QTest::newRow("huge") << 1e300 << false;
    }
    void oddZoomFactors()
    {
        QFETCH(double, factor);
        QFETCH(bool, ignored);
        Fixture f(30, 3);
        QSignalSpy zoom(f.view, &GridViewBase::zoomChanged);
        f.view->options().setZoomFactor(factor);
        QCOMPARE(zoom.count(), ignored ? 0 : 1);
        QVERIFY(std::isfinite(f.view->options().zoomFactor()));
        QVERIFY(f.view->options().zoomFactor() >= 0.25);
        for (const QList<QVariant> &args : zoom)
            QVERIFY(args.at(0).toInt() > 0);
        f.paint();
        // A further step from the extreme value must still give a finite factor.
        f.view->zoomIn();
        QVERIFY(std::isfinite(f.view->options().zoomFactor()));
    }

    // The editing row is looked up after the rows moved, while the model is already half destroyed.
    void modelDeletedWhileEditingMovedRows_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("row inserted above") << 0;
        QTest::newRow("row removed above") << 1;
        QTest::newRow("sorted") << 2;
    }
    void modelDeletedWhileEditingMovedRows()
    {
        QFETCH(int, change);
        Fixture f(20, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        // Row 6 lies below the change at row 0, so the edited row moves to 7 after the insertion
        // and to 5 after the removal.
        QVERIFY(f.view->setCellFocus(6, 1));
        QVERIFY(f.view->showEditor());
        QVERIFY(f.view->isEditing());
        if (change == 0)
            f.model->insertRows(0, 1);
        else if (change == 1)
            f.model->removeRows(0, 1);
        else
            f.view->setColumnSortOrder(f.view->getColumn(0), Orvane::SortDescending, false, false);
        // Counting starts after the rows moved, so the one stop expected is that of the model's
        // deletion. An edit already ended by the move would leave the count at 0.
        int stopped = 0;
        connect(f.view, &GridViewBase::editorStoped, this, [&stopped](EditorEventArgs *) { ++stopped; });
        f.model.reset();
        QVERIFY(!f.view->isEditing());
        QCOMPARE(stopped, 1);
        QCOMPARE(f.view->getRowCount(), 0);
        f.paint();
    }

    // Receivers of the signals a paint pass gives (editor made for a cell, value shown as text) change the model.
    void modelChangedFromSignalsOfThePaint_data()
    {
        // The second column is the row count at the end. Of 40 rows, removing all but one leaves
        // 1, clearing leaves 0, and removing columns leaves all 40.
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("rows removed") << 0 << 1;
        QTest::newRow("model cleared") << 1 << 0;
        QTest::newRow("columns removed") << 2 << 40;
    }
    void modelChangedFromSignalsOfThePaint()
    {
        QFETCH(int, change);
        QFETCH(int, rowsLeft);
        Fixture f(40, 3);
        QVERIFY(f.view->layout());
        int created = 0;
        QStandardItemModel *model = f.model.get();
        // Changes the model at the first editor only. The counter is raised before the change, so
        // editors created while the model is changing return at once and do not change it again.
        auto mutate = [&created, model, change]() {
            if (++created != 1)
                return;
            if (change == 0)
                model->removeRows(0, model->rowCount() - 1);
            else if (change == 1)
                model->clear();
            else
                model->removeColumns(0, 2);
        };
        connect(f.view, &GridViewBase::editorCreated, this, mutate);
        f.paint();
        // The editor may be created from the event loop and not in the first paint, so the test
        // waits. The paints and the event round after it run over whatever the change left behind.
        QTRY_VERIFY(created > 0);
        f.paint();
        QCoreApplication::processEvents();
        f.paint();
        QCOMPARE(f.view->getRowCount(), rowsLeft);
    }

    // INT_MAX is the usual way of saying "no maximum width".
    void unboundedMaximumColumnWidth()
    {
        Fixture f(10, 3);
        QVERIFY(f.view->layout());
        GridColumnBase *column = f.view->getColumn(0);
        f.view->setColumnSortOrder(column, Orvane::SortAscending, false, false);
        column->setMaxWidth(std::numeric_limits<int>::max());
        f.view->getColumn(1)->setMaxWidth(std::numeric_limits<int>::max());
        f.paint();
        column->setWidth(500);
        f.view->bestFit();
        // Three times INT_MAX does not fit an int, so scaling the maximum width with the zoom is
        // where it could turn negative.
        f.view->options().setZoomFactor(3.0);
        f.paint();
        QVERIFY(column->width() > 0);
    }

    // Sizes no one means, from code or a style sheet, must not overflow the layout's arithmetic.
    void absurdCellSizes_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("max") << std::numeric_limits<int>::max();
        QTest::newRow("min") << std::numeric_limits<int>::min();
    }
    void absurdCellSizes()
    {
        QFETCH(int, value);
        Fixture f(30, 3);
        QVERIFY(f.view->layout());
        f.view->options().setCellHeight(value);
        f.view->options().setCellWidth(value);
        f.view->options().setGridLineWidth(value);
        f.view->options().setGroupRowHeight(value);
        f.view->options().setPreviewRowHeight(value);
        f.paint();
        // Doubles sizes that are already at the limits of int. Scrolling to the end then makes the
        // layout work with the positions of the last rows.
        f.view->options().setZoomFactor(2.0);
        f.grid->verticalScrollBar()->setValue(f.grid->verticalScrollBar()->maximum());
        f.paint();
        QCOMPARE(f.view->getRowCount(), 30);
        // Group rows take the group row height.
        f.view->setColumnGroupIndex(f.view->getColumn(0), 0, false, false);
        f.grid->verticalScrollBar()->setValue(f.grid->verticalScrollBar()->maximum());
        f.paint();
        // With grouping the count depends on the groups, so only its being positive is checked.
        QVERIFY(f.view->getRowCount() > 0);
    }
};

QTEST_MAIN(tst_GridReview)
#include "tst_gridreview.moc"
