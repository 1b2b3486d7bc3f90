// The banded table view against the plain table view over the same model
// (a full repaint of the same size), and the tree view against QTreeView:
// expanding every node of a 100,000-node tree and repainting; and the card
// view against QListView in icon mode: scrolling a page through 100,000
// records and repainting.
#include "orvanebench.h"

#include "gridbandedtableview.h"
#include "gridbase.h"
#include "gridcardview.h"
#include "gridviewprimitivebase.h"
#include "gridtreeview.h"

#include <QtCore/QAbstractItemModel>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeView>

#include <functional>
#include <memory>

namespace {

// A table whose cells are computed from row and column when asked for, so 100,000 rows take no
// storage and no time to fill. Its size is fixed at construction and nothing in it changes
// afterwards, so it emits no change signals and one instance can serve two views at once.
class GeneratedModel : public QAbstractTableModel
{
public:
    GeneratedModel(int rows, int columns) : m_rows(rows), m_columns(columns) {}
    // A valid parent means a cell is being asked for children; a flat table has to answer 0 there,
    // or a view could take it for a tree.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Roles other than DisplayRole get an invalid variant, which leaves fonts, colours and
        // alignment to the views' own defaults.
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        // Odd columns give a number from 0 to 999, even columns a string: row 150 yields 1050 %
        // 1000 = 50 in column 1 and "r150c2" in column 2.
        return index.column() % 2 ? QVariant(index.row() * 7 % 1000)
                                   : QVariant(QStringLiteral("r%1c%2").arg(index.row()).arg(index.column()));
    }

private:
    int m_rows;
    int m_columns;
};

// 100 top-level nodes of 999 children each: 100,000 nodes.
std::unique_ptr<QStandardItemModel> makeTree()
{
    auto model = std::make_unique<QStandardItemModel>();
    model->setColumnCount(2);
    for (int t = 0; t < 100; ++t) {
        // A row is two items, and the one in column 0 carries the children, where tree views look
        // for them.
        QList<QStandardItem *> top{new QStandardItem(QStringLiteral("Node %1").arg(t)), new QStandardItem(QString::number(t))};
        for (int c = 0; c < 999; ++c)
            top.first()->appendRow({new QStandardItem(QStringLiteral("Leaf %1.%2").arg(t).arg(c)),
                                    new QStandardItem(QString::number(c))});
        // The node joins the model with its 999 children already in place; from here the model
        // owns both items and everything below them.
        model->appendRow(top);
    }
    return model;
}

// Renders at once into a caller's image, so a measurement does not depend on when the event loop
// would deliver a paint event.
void paintInto(QWidget *widget, QImage &image)
{
    // The render flags below leave out the window background, so without this fill the previous
    // frame could show through. Both sides of a comparison pay for it alike.
    image.fill(Qt::white);
    QPainter painter(&image);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

} // namespace

class bench_GridViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both grids show the same model at the same size, so the view type and the bands are what
    // differs between the two times.
    void bandedRepaint()
    {
        // Declared ahead of the grids so that it is destroyed after them; both views are given its
        // address.
        GeneratedModel model(100000, 8);
        const QSize size(1280, 800);
        Grid table;
        table.resize(size);
        table.setViewType(Grid::TableView);
        table.rootView()->setModel(&model);
        table.show();
        Grid banded;
        banded.resize(size);
        banded.setViewType(Grid::BandedTableView);
        // The cast is unchecked and relies on the view type set just above.
        auto *view = static_cast<GridBandedTableView *>(banded.rootView());
        view->setModel(&model);
        GridTableBand *second = view->addBand(QStringLiteral("Second"));
        // Runs after setModel because it asks for columns 4 to 7 of the model's eight. Columns 0
        // to 3 are left in the band they already have, which makes two bands of four.
        for (int c = 4; c < 8; ++c)
            static_cast<GridBandedTableColumn *>(view->getColumn(c))->setBandIndex(second->index());
        banded.show();
        // Handles the queued show, resize and layout events now, so that they are not charged to
        // the first timed repaint.
        QCoreApplication::processEvents();
        QImage ours(size, QImage::Format_ARGB32_Premultiplied);
        QImage theirs(size, QImage::Format_ARGB32_Premultiplied);
        const double oursNs = OrvaneBench::nsPerCall([&]() { paintInto(&banded, ours); });
        const double theirsNs = OrvaneBench::nsPerCall([&]() { paintInto(&table, theirs); });
        OrvaneBench::report(QStringLiteral("full repaint 1280 x 800, two bands of 4 columns"), oursNs,
                            QStringLiteral("table view"), theirsNs, QStringLiteral("<= 1.3"));
    }

    void treeExpandAllAndRepaint()
    {
        const QSize size(1024, 768);
        // Each view gets its own tree with the same content, and both models are declared before
        // the views so that they outlive them.
        auto ourModel = makeTree();
        auto theirModel = makeTree();
        TreeGrid grid;
        grid.resize(size);
        grid.setViewType(TreeGrid::TreeView);
        auto *view = static_cast<GridTreeView *>(grid.rootView());
        view->setModel(ourModel.get());
        grid.show();
        QTreeView tree;
        tree.resize(size);
        // Spares QTreeView from measuring each row, so the comparison is with its quick path for
        // large trees.
        tree.setUniformRowHeights(true);
        tree.setModel(theirModel.get());
        tree.show();
        QCoreApplication::processEvents();
        QImage ours(size, QImage::Format_ARGB32_Premultiplied);
        QImage theirs(size, QImage::Format_ARGB32_Premultiplied);
        const double oursNs = OrvaneBench::nsOnce([&]() {
            view->expandToLevel(2);
            paintInto(&grid, ours);
            // Closes the 100 top-level nodes, the only ones with children, so that another run
            // would start from a closed tree again. This counts in the time, as collapseAll does
            // for QTreeView.
            for (int t = 0; t < 100; ++t)
                view->collapse(ourModel->index(t, 0));
        });
        const double theirsNs = OrvaneBench::nsOnce([&]() {
            tree.expandAll();
            paintInto(&tree, theirs);
            tree.collapseAll();
        });
        OrvaneBench::report(QStringLiteral("expand all of 100,000 nodes and repaint 1024 x 768"), oursNs,
                            QStringLiteral("QTreeView"), theirsNs, QStringLiteral("<= 1"));
    }

    void cardScrollAndRepaint()
    {
        const QSize size(1024, 768);
        GeneratedModel model(100000, 4);
        CardGrid grid;
        grid.resize(size);
        grid.setViewType(CardGrid::CardView);
        auto *view = static_cast<GridCardView *>(grid.rootView());
        view->setModel(&model);
        grid.show();
        QListView list;
        list.resize(size);
        list.setViewMode(QListView::IconMode);
        // With uniform sizes QListView need not measure each of the 100,000 items. It shows model
        // column 0 alone, its default.
        list.setUniformItemSizes(true);
        list.setModel(&model);
        list.show();
        QCoreApplication::processEvents();
        QImage ours(size, QImage::Format_ARGB32_Premultiplied);
        QImage theirs(size, QImage::Format_ARGB32_Premultiplied);
        // One call: the rows scroll on by a page (back to the top at the end) and the widget repaints.
        auto scrollAndPaint = [](QWidget *widget, QScrollBar *bar, QImage &image, const std::function<void()> &settle) {
            // The position carries over between calls, so successive calls paint different pages.
            // With a page of 300 and a maximum of 1000 the values run 300, 600, 900 and then 0,
            // since 1200 is past the end.
            const int next = bar->value() + bar->pageStep();
            bar->setValue(next > bar->maximum() ? 0 : next);
            // Has to come between the scroll and the paint, so that the image shows the rows just
            // scrolled to.
            settle();
            paintInto(widget, image);
        };
        QScrollBar *ourBar = grid.verticalScrollBar();
        QScrollBar *theirBar = list.verticalScrollBar();
        // The card view lays rows out on a short timer after a scroll; run it at once.
        const auto ourSettle = [view]() { view->layout()->updateRowsScrollTimeout(); };
        const auto theirSettle = []() {};
        // Alternating rounds, the fastest of each kept: the shared machine's load drifts within a run.
        double oursNs = 0;
        double theirsNs = 0;
        for (int round = 0; round < 3; ++round) {
            const double a = OrvaneBench::nsPerCall([&]() { scrollAndPaint(&grid, ourBar, ours, ourSettle); }, 3);
            const double b = OrvaneBench::nsPerCall([&]() { scrollAndPaint(&list, theirBar, theirs, theirSettle); }, 3);
            // Round 0 takes its value as it is: the initial 0 would otherwise win every qMin.
            oursNs = round == 0 ? a : qMin(oursNs, a);
            theirsNs = round == 0 ? b : qMin(theirsNs, b);
        }
        OrvaneBench::report(QStringLiteral("card view: scroll a page of 100,000 records and repaint 1024 x 768"),
                            oursNs, QStringLiteral("QListView (icon mode)"), theirsNs, QStringLiteral("<= 1"));
    }
};

// Supplies main() with a QApplication and runs the private slots in order. The .moc include after
// it is needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(bench_GridViews)
#include "bench_grid_views.moc"
