// Saving and loading the layout document of a banded view with 500 columns
// under 50 bands, against QHeaderView::saveState and restoreState of 500
// sections. A load must relayout the view exactly once.
#include "orvanebench.h"

#include "gridbandedtableview.h"
#include "gridbase.h"

#include <QtCore/QBuffer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace {

const int Columns = 500;
const int Bands = 50;

QByteArray saveLayout(Grid &grid)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    grid.saveLayoutToDevice(&buffer);
    return bytes;
}

bool loadLayout(Grid &grid, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return grid.loadLayoutFromDevice(&buffer);
}

} // namespace

class bench_GridLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveAndLoad500ColumnsIn50Bands()
    {
        QStandardItemModel model(20, Columns);
        Grid grid;
        grid.setViewType(Grid::BandedTableView);
        auto *view = static_cast<GridBandedTableView *>(grid.rootView());
        view->setModel(&model);
        grid.resize(1200, 800);
        // One relayout for the whole setup.
        view->beginUpdate();
        while (view->bandCount() < Bands)
            view->addBand(QStringLiteral("Band %1").arg(view->bandCount()));
        for (int c = 0; c < Columns; ++c) {
            auto *column = qobject_cast<GridBandedTableColumn *>(view->getColumn(c));
            QVERIFY(column);
            column->setBandIndex(c % Bands);
            column->setWidth(40 + c % 60);
        }
        view->endUpdate();
        const QByteArray document = saveLayout(grid);
        QVERIFY(document.contains("Orvane:Bands"));
        // Put every column back into the first band; the load then moves them all in one update: one relayout.
        view->beginUpdate();
        for (int c = 0; c < Columns; ++c)
            qobject_cast<GridBandedTableColumn *>(view->getColumn(c))->setBandIndex(0);
        view->endUpdate();
        QVERIFY(saveLayout(grid) != document);
        QSignalSpy updated(view, &GridViewBase::columnsUpdated);
        QVERIFY(loadLayout(grid, document));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(saveLayout(grid), document);

        QTableView table;
        table.setModel(&model);
        QHeaderView *header = table.horizontalHeader();
        for (int c = 0; c < Columns; ++c)
            header->resizeSection(c, 40 + c % 60);
        const QByteArray state = header->saveState();
        QVERIFY(header->restoreState(state));

        const double ours = OrvaneBench::nsPerCall([&] { loadLayout(grid, saveLayout(grid)); }, 5, 300);
        const double peer = OrvaneBench::nsPerCall([&] { header->restoreState(header->saveState()); }, 5, 300);
        OrvaneBench::report(QStringLiteral("save and load a layout of 500 columns in 50 bands"), ours,
                            QStringLiteral("QHeaderView::saveState/restoreState of 500 sections"), peer,
                            QStringLiteral("<= 3"));
    }
};

QTEST_MAIN(bench_GridLayout)
#include "bench_grid_layout.moc"
