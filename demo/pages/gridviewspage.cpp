// The grid's other views: a banded table view whose columns stand under
// three bands (the first fixed at the left), a card view of the same orders
// with its cards centred on their lines, a tree view over a small hierarchy
// with its first levels expanded, and a table view grouped by city with group
// footers and a summary footer.
#include "../gallery.h"

#include "gridbandedtableview.h"
#include "gridbase.h"
#include "gridcardview.h"
#include "gridcolumn.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridtableview.h"
#include "gridtreeview.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QFontMetrics>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace {

// Each call starts its generator from the same seed and draws in the same order, so a shorter
// model equals the first rows of a longer one: the 60 orders of the summary grid are also the
// first 60 of the banded grid.
QStandardItemModel *createOrdersModel(QObject *parent, int rows)
{
    static const char *const customers[] = {"Albers", "Berg", "Castro", "Dahl", "Engel", "Fischer", "Garcia", "Holm"};
    static const char *const cities[] = {"Oslo", "Lyon", "Graz", "Turku", "Porto", "Brno"};
    static const char *const products[] = {"Lamp", "Desk", "Chair", "Shelf", "Rug"};
    auto *model = new QStandardItemModel(rows, 7, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Order"), QStringLiteral("Customer"), QStringLiteral("City"),
                                      QStringLiteral("Product"), QStringLiteral("Quantity"), QStringLiteral("Price"),
                                      QStringLiteral("Total")});
    // A fixed seed keeps the page, and its screenshot, the same on every run.
    QRandomGenerator random(20261214);
    for (int row = 0; row < rows; ++row) {
        // The lower bound is added after the draw: quantities run from 1 to 20, and prices below
        // from 5.00 to 504.99.
        const int quantity = 1 + random.bounded(20);
        const double price = double(500 + random.bounded(50000)) / 100.0;
        model->setData(model->index(row, 0), 10000 + row);
        model->setData(model->index(row, 1), QLatin1String(customers[random.bounded(int(std::size(customers)))]));
        model->setData(model->index(row, 2), QLatin1String(cities[random.bounded(int(std::size(cities)))]));
        model->setData(model->index(row, 3), QLatin1String(products[random.bounded(int(std::size(products)))]));
        model->setData(model->index(row, 4), quantity);
        model->setData(model->index(row, 5), price);
        // Computed from the two values kept above, so the row adds up: 3 pieces at 12.50 give
        // 37.50.
        model->setData(model->index(row, 6), quantity * price);
    }
    return model;
}

// Builds three levels: 4 folders, 3 yearly folders in each and 2 volumes in each of those, 40 rows
// together. The model starts without rows or columns and grows as items are appended.
QStandardItemModel *createFolderModel(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Folder"), QStringLiteral("Files"), QStringLiteral("Size (MB)")});
    // The seed is fixed here as well, so the numbers repeat from run to run.
    QRandomGenerator random(7);
    const QStringList top{QStringLiteral("Projects"), QStringLiteral("Photos"), QStringLiteral("Music"),
                          QStringLiteral("Archive")};
    for (const QString &name : top) {
        // The numbers are stored as text, unlike those in the orders model. A draw of 12,345
        // divided by 10.0 becomes "1234.5".
        QList<QStandardItem *> row{new QStandardItem(name), new QStandardItem(QString::number(random.bounded(900))),
                                   new QStandardItem(QString::number(random.bounded(90000) / 10.0))};
        for (int c = 0; c < 3; ++c) {
            QList<QStandardItem *> child{new QStandardItem(QStringLiteral("%1 %2").arg(name).arg(2024 + c)),
                                         new QStandardItem(QString::number(random.bounded(300))),
                                         new QStandardItem(QString::number(random.bounded(9000) / 10.0))};
            for (int g = 0; g < 2; ++g) {
                // Child rows hang on the item in the first column, the one a tree view looks under
                // by convention. appendRow() also hands the new items over to their parent item.
                child.first()->appendRow({new QStandardItem(QStringLiteral("Volume %1").arg(g + 1)),
                                          new QStandardItem(QString::number(random.bounded(50))),
                                          new QStandardItem(QString::number(random.bounded(900) / 10.0))});
            }
            row.first()->appendRow(child);
        }
        // The model takes ownership of the row and of everything below it; until here the items
        // belong to nobody else.
        model->appendRow(row);
    }
    return model;
}

// Stacks four grids in a vertical splitter. Each has its own model with that grid as parent, so
// the grids share no data and can be changed one at a time.
QWidget *createGridViewsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("A banded table view with the order band fixed at the left and the "
                                            "customer and sale bands beside it; below, the orders as cards (two to four "
                                            "on a line, centred), a tree view of folders and the orders grouped by city "
                                            "with their sums per city and over all orders."));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *splitter = new QSplitter(Qt::Vertical, page);

    auto *banded = new Grid(splitter);
    banded->setViewType(Grid::BandedTableView);
    auto *bandedView = static_cast<GridBandedTableView *>(banded->rootView());
    bandedView->setModel(createOrdersModel(banded, 500));
    bandedView->beginUpdate();
    // This band exists before any is added. Column 0 is not given a band below, as it belongs in
    // this one.
    GridTableBand *order = bandedView->getBand(0);
    order->setCaption(QStringLiteral("Order"));
    GridTableBand *customer = bandedView->addBand(QStringLiteral("Customer"));
    GridTableBand *sale = bandedView->addBand(QStringLiteral("Sale"));
    // The index is read from the band itself and not written as a number, so the assignment stays
    // right if another band is added before it. The cast rests on the banded view type chosen
    // above.
    for (int column = 1; column <= 2; ++column)
        static_cast<GridBandedTableColumn *>(bandedView->getColumnByModelColumn(column))->setBandIndex(customer->index());
    for (int column = 3; column <= 6; ++column)
        static_cast<GridBandedTableColumn *>(bandedView->getColumnByModelColumn(column))->setBandIndex(sale->index());
    order->setFixedPosition(Orvane::AtBeginning);
    // Centres the captions of the bands. The columns below them are aligned separately, as text
    // columns read from the left.
    for (GridTableBand *band : bandedView->bands())
        band->setTextAlignment(Qt::AlignCenter);
    for (int column = 1; column <= 3; ++column)
        bandedView->getColumnByModelColumn(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The widths follow the number of columns under each band: one, two and four.
    order->setWidth(100);
    customer->setWidth(220);
    sale->setWidth(400);
    bandedView->endUpdate();
    splitter->addWidget(banded);

    // Cards come from a grid class of their own with its own view types, so both the enum value
    // and the cast must match that class.
    auto *cards = new CardGrid(splitter);
    cards->setViewType(CardGrid::CardView);
    auto *cardView = static_cast<GridCardView *>(cards->rootView());
    cardView->setModel(createOrdersModel(cards, 200));
    cardView->beginUpdate();
    // Bounds the number of cards on a line from both sides, so a narrow pane still gets two and a
    // wide one no more than four.
    cardView->cardOptions().setMinimumItemCount(2);
    cardView->cardOptions().setMaximumItemCount(4);
    cardView->cardOptions().setItemAlignment(Qt::AlignHCenter);
    cardView->cardOptions().setItemTitleText(QStringLiteral("Order"));
    for (int column = 1; column <= 3; ++column)
        cardView->getColumnByModelColumn(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cardView->endUpdate();
    splitter->addWidget(cards);

    auto *tree = new TreeGrid(splitter);
    tree->setViewType(TreeGrid::TreeView);
    auto *treeView = static_cast<GridTreeView *>(tree->rootView());
    treeView->setModel(createFolderModel(tree));
    treeView->beginUpdate();
    treeView->tableOptions().setColumnAutoWidth(true);
    treeView->endUpdate();
    // Needs the rows, so it follows setModel(), and it is called once the update has been closed.
    treeView->expandToLevel(2);
    splitter->addWidget(tree);

    auto *summaries = new Grid(splitter);
    summaries->setViewType(Grid::TableView);
    GridViewBase *summaryView = summaries->rootView();
    summaryView->setModel(createOrdersModel(summaries, 60));
    summaryView->beginUpdate();
    summaryView->options().setFooterSummaryVisible(true);
    summaryView->options().setGroupSummaryPlace(GridViewOptions::SummaryRowFooter);
    GridSummary *summary = summaryView->modelController()->summary();
    // The group sums below are tied to this binding, and the same column is grouped further down.
    // To group by another column, change both places.
    GridModelDataBinding *city = qobject_cast<GridColumn *>(summaryView->getColumnByModelColumn(2))->dataBinding();
    // Returns the data binding of a model column, which the summary settings use in place of the
    // column. The cast isn't tested, so the number must be one of the model's seven columns.
    const auto binding = [summaryView](int column) {
        return qobject_cast<GridColumn *>(summaryView->getColumnByModelColumn(column))->dataBinding();
    };
    summary->setFooterSetting(binding(0), binding(0)->summaryRole(), GridSummary::Count);
    summary->setFooterSetting(binding(4), binding(4)->summaryRole(), GridSummary::Sum);
    summary->setFooterSetting(binding(6), binding(6)->summaryRole(), GridSummary::Sum);
    // The price gets an average, because a sum of unit prices says nothing about the orders. The
    // order number is counted for the same reason, and quantity and total are summed.
    summary->setFooterSetting(binding(5), binding(5)->summaryRole(), GridSummary::Avg);
    // Footer settings cover all rows, while these give quantity and total a sum for each city. The
    // price has no group setting, so its average belongs to the overall footer.
    summary->setGroupSetting(city, binding(4), binding(4)->summaryRole(), GridSummary::Sum);
    summary->setGroupSetting(city, binding(6), binding(6)->summaryRole(), GridSummary::Sum);
    qobject_cast<GridColumn *>(summaryView->getColumnByModelColumn(2))->setGroupIndex(0);
    // A column's default width cuts a sum over all orders ("SUM=1,7…"): the
    // summed columns take the width of the widest sum, its box margins included.
    const QFontMetrics metrics(summaries->font());
    // Six digits before the point are enough: 60 orders of at most 20 * 504.99 come to 605,988.
    // With a text width of 98 pixels and an average character of 7, the column gets 98 + 21 = 119.
    // More rows may need a wider sample text.
    const int sumWidth = metrics.horizontalAdvance(QStringLiteral("SUM=000,000.00")) + 3 * metrics.averageCharWidth();
    // The price column gets the same width, although its footer shows an average.
    for (int column = 4; column <= 6; ++column)
        summaryView->getColumnByModelColumn(column)->setWidth(sumWidth);
    summaryView->endUpdate();
    // Follows endUpdate(), once the grouping is complete, so that the city groups open and show
    // their rows with the sums beneath.
    summaryView->expandAll();
    splitter->addWidget(summaries);

    // The splitter takes all the height that the label leaves, and the four grids share it.
    layout->addWidget(splitter, 1);
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("grid-views", "Grid views", 47, createGridViewsPage);
