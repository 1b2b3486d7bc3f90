// Grid workflows: the column context menu of a table view, shown open beside
// its grid, and the first page of the grid's print preview.
#include "../gallery.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideventargs.h"
#include "gridtableview.h"

#include <QtCore/QDate>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#ifdef ORVANE_GALLERY_PRINTSUPPORT
#  include <QtPrintSupport/QPrintPreviewWidget>
#  include <QtPrintSupport/QPrinter>
#endif

namespace {

QStandardItemModel *createOrdersModel(QObject *parent)
{
    static const char *const customers[] = {"Albers", "Berg", "Castro", "Dahl", "Engel", "Fischer", "Garcia"};
    auto *model = new QStandardItemModel(60, 5, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Order"), QStringLiteral("Customer"), QStringLiteral("Items"),
                                      QStringLiteral("Total"), QStringLiteral("Shipped")});
    for (int row = 0; row < 60; ++row) {
        model->setData(model->index(row, 0), 10400 + row);
        model->setData(model->index(row, 1), QLatin1String(customers[(row * 5) % 7]));
        model->setData(model->index(row, 2), 1 + (row * 7) % 12);
        model->setData(model->index(row, 3), double((row * 3137) % 90000) / 100.0);
        model->setData(model->index(row, 4), QDate(2026, 1, 1).addDays(row * 3));
    }
    return model;
}

Grid *createGrid(QWidget *parent)
{
    auto *grid = new Grid(parent);
    grid->setViewType(Grid::TableView);
    grid->rootView()->setModel(createOrdersModel(grid));
    return grid;
}

QPoint headerPoint(Grid *grid, int column, double fx)
{
    // The headers sit below the group panel: find their row first.
    for (int y = 1; y < grid->viewport()->height(); y += 2) {
        int first = -1;
        int last = -1;
        for (int x = 1; x < grid->viewport()->width(); ++x) {
            const GridHitInfo hit = grid->hitInfo(QPoint(x, y));
            if (hit.info() == GridHitInfo::ColumnHeader && hit.columnIndex() == column) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0)
            return QPoint(first + int((last - first) * fx), y + 4);
    }
    return QPoint();
}

QWidget *createGridWorkflowsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("The column context menu of a table view, and the first page of its "
                                            "print preview."));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    layout->addLayout(row, 1);

    Grid *grid = createGrid(page);
    grid->setMinimumSize(360, 300);
    row->addWidget(grid, 2);

    // The menu the view builds for the header of "Customer", kept open as a
    // widget of the page so that the screenshot shows it.
    auto *menu = new QMenu(page);
    menu->setWindowFlags(Qt::Widget);
    GridViewBase *view = grid->rootView();
    QObject::connect(view, &GridViewBase::contextMenu, menu, [menu](ContextMenuEventArgs *args) {
        args->setHandled(true);
        for (QAction *action : args->contextMenu()->actions())
            menu->addAction(action);
    });
    grid->resize(480, 320);
    grid->show();
    const QPoint header = headerPoint(grid, 1, 0.5);
    view->showContextMenu(header.isNull() ? QPoint(140, 8) : header);
    row->addWidget(menu, 0, Qt::AlignTop);

#ifdef ORVANE_GALLERY_PRINTSUPPORT
    auto *printer = new QPrinter(QPrinter::ScreenResolution);
    auto *preview = new QPrintPreviewWidget(printer, page);
    QObject::connect(preview, &QObject::destroyed, [printer]() { delete printer; });
    Grid *printed = createGrid(preview);
    printed->hide();
    printed->resize(600, 400);
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, printed,
                     [printed](QPrinter *p) { printed->rootView()->printAreaRequested(p); });
    preview->setMinimumWidth(300);
    preview->fitInView();
    row->addWidget(preview, 2);
#endif
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("grid-workflows", "Grid workflows", 46, createGridWorkflowsPage);
