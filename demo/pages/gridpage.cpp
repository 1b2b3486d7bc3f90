// The grid: a table view over a few thousand generated rows of names,
// numbers, dates and flags, sorted by one column and grouped by another.
#include "../gallery.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridtableview.h"

#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// Returns a model owned by the parent passed in. All values are drawn from one generator in turn,
// so a draw that is added, removed or moved changes the values that follow it and with them the
// page's picture.
QStandardItemModel *createPeopleModel(QObject *parent, int rows)
{
    static const char *const firstNames[] = {"Ada", "Bruno", "Chiara", "Dmitri", "Elena", "Farid", "Greta",
                                             "Hugo", "Ines", "Jonas", "Keiko", "Luca", "Maja", "Nils",
                                             "Olga", "Pavel", "Rosa", "Sven", "Tara", "Uwe"};
    static const char *const lastNames[] = {"Albers", "Berg", "Castro", "Dahl", "Engel", "Fischer", "Garcia",
                                            "Holm", "Ivanova", "Jansen", "Kovac", "Lind", "Moreau", "Novak"};
    static const char *const departments[] = {"Sales", "Research", "Support", "Finance", "Logistics"};
    auto *model = new QStandardItemModel(rows, 6, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Department"), QStringLiteral("Orders"),
                                      QStringLiteral("Revenue"), QStringLiteral("Joined"), QStringLiteral("Active")});
    // A fixed seed keeps the page, and its screenshot, the same on every run.
    QRandomGenerator random(20261213);
    const QDate start(2015, 1, 1);
    for (int row = 0; row < rows; ++row) {
        // bounded() leaves out its upper limit, so the array's size gives a valid index, also
        // after names are added. The cast to int picks the int overload.
        const QString name = QStringLiteral("%1 %2")
                                 .arg(QLatin1String(firstNames[random.bounded(int(std::size(firstNames)))]),
                                      QLatin1String(lastNames[random.bounded(int(std::size(lastNames)))]));
        model->setData(model->index(row, 0), name);
        model->setData(model->index(row, 1),
                       QLatin1String(departments[random.bounded(int(std::size(departments)))]));
        model->setData(model->index(row, 2), random.bounded(500));
        // Drawn in hundredths and divided as a double, so the fraction survives: 1,234,567 becomes
        // 12,345.67, and the largest value is 99,999.99.
        model->setData(model->index(row, 3), double(random.bounded(10000000)) / 100.0);
        // Offsets run from 0 to 3,999 days, so the latest date is 13 December 2025.
        model->setData(model->index(row, 4), start.addDays(random.bounded(4000)));
        // True for 1, 2 and 3 and false for 0, so about three rows in four are active.
        model->setData(model->index(row, 5), random.bounded(4) != 0);
    }
    return model;
}

// Gives the view its model first, because the columns set up afterwards are looked up by model
// column. The model's parent is the grid, so it lives as long as the view that reads it.
QWidget *createGridPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("A table view over 3,000 generated rows, grouped by department and "
                                            "sorted by revenue, highest first."));
    label->setWordWrap(true);
    layout->addWidget(label);

    auto *grid = new Grid(page);
    grid->setViewType(Grid::TableView);
    auto *view = static_cast<GridTableView *>(grid->rootView());
    view->setModel(createPeopleModel(grid, 3000));
    // Alignment, sorting and grouping are set between this call and endUpdate(). The two belong
    // together, so a return added between them would leave the update open.
    view->beginUpdate();
    view->tableOptions().setColumnAutoWidth(true);
    // Names, departments and dates read from the left. The number columns are left at the default
    // alignment.
    for (int column : {0, 1, 4})
        view->getColumnByModelColumn(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sorting and grouping are set on GridColumn, while the lookup returns a more general column
    // type, hence the checked cast. If it gives null, the page still shows, without that setting.
    if (auto *revenue = qobject_cast<GridColumn *>(view->getColumnByModelColumn(3)))
        revenue->setSortOrder(Orvane::SortDescending);
    // Group index 0 is the outermost level. The rows are gathered by department first, so the
    // revenue order holds within a department and not across the whole grid.
    if (auto *department = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1)))
        department->setGroupIndex(0);
    view->endUpdate();
    // The stretch of 1 gives the grid the height that the label leaves.
    layout->addWidget(grid, 1);
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("grid", "Grid", 44, createGridPage);
