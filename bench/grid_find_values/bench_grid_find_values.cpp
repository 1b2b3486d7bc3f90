// The find panel's filter over 1,000,000 rows against QSortFilterProxyModel
// with the same fixed string, and the column filter popup's value list over
// 1,000,000 rows of 50 distinct values against a QSet<QString> gathered
// through the same model interface.
#include "orvanebench.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
#include "gridmodelcontroller.h"
#include "gridtableview.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QSet>
#include <QtCore/QSortFilterProxyModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <vector>

namespace {

const int Rows = qEnvironmentVariableIntValue("BENCH_ROWS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROWS") : 1000000;
const int Distinct = 50;

// Two text columns: a unique name and one of 50 cities.
class BenchModel : public QAbstractTableModel
{
public:
    explicit BenchModel(int rows)
    {
        m_names.reserve(size_t(rows));
        m_cities.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            m_names.push_back(QStringLiteral("Customer %1").arg(r));
            m_cities.push_back(QStringLiteral("City %1").arg((r * 7919) % Distinct));
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_names.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return index.column() == 0 ? m_names[size_t(index.row())] : m_cities[size_t(index.row())];
    }

private:
    std::vector<QString> m_names;
    std::vector<QString> m_cities;
};

// Makes the grid, at a window's size, a table view of the model.
GridViewBase *viewOfModel(Grid &grid, QAbstractItemModel *model)
{
    grid.resize(800, 600);
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(model);
    return view;
}

} // namespace

class bench_GridFindValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findPanelFilterAgainstProxy()
    {
        BenchModel model(Rows);
        Grid grid;
        GridViewBase *view = viewOfModel(grid, &model);
        // Two texts taken in turn, so every run filters anew: "99" matches one row in fifty.
        const QString texts[2] = {QStringLiteral("99"), QStringLiteral("77")};
        int turn = 0;
        const double ours = OrvaneBench::nsOnce(
            [&] {
                view->find(texts[turn++ % 2], Qt::CaseInsensitive, true);
                QCoreApplication::processEvents();
            },
            5);
        const int ourRows = view->modelController()->getGridRowCount();

        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        turn = 0;
        const double peer = OrvaneBench::nsOnce(
            [&] {
                proxy.setFilterFixedString(texts[turn++ % 2]);
                proxy.rowCount();
            },
            5);
        QCOMPARE(ourRows, proxy.rowCount());
        OrvaneBench::report(QStringLiteral("find panel filter, 1,000,000 rows"), ours,
                            QStringLiteral("QSortFilterProxyModel"), peer, QStringLiteral("<= 1"));
    }

    void filterPopupValuesAgainstQSet()
    {
        BenchModel model(Rows);
        Grid grid;
        GridViewBase *view = viewOfModel(grid, &model);
        auto *column = qobject_cast<GridColumn *>(view->getColumn(1));
        QVERIFY(column);
        GridColumnFilterPopup popup(&grid, column);
        const double ours = OrvaneBench::nsOnce([&] { popup.updateValues(true); }, 5);
        // The list holds the distinct values (and the blank entries the popup adds around them).
        QVERIFY(popup.valueModel()->rowCount() >= Distinct);

        QSet<QString> values;
        const double peer = OrvaneBench::nsOnce(
            [&] {
                values.clear();
                for (int r = 0; r < Rows; ++r)
                    values.insert(model.data(model.index(r, 1)).toString());
            },
            5);
        QCOMPARE(values.size(), Distinct);
        OrvaneBench::report(QStringLiteral("filter popup values, 1,000,000 rows, 50 values"), ours,
                            QStringLiteral("QSet<QString>"), peer, QStringLiteral("<= 2"));
    }
};

QTEST_MAIN(bench_GridFindValues)
#include "bench_grid_find_values.moc"
