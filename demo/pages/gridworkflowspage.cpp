// Grid workflows: the column context menu of a table view, shown open beside
// its grid, the first page of the grid's print preview, and a still of a
// column header being dragged with its insertion arrows.
#include "../gallery.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumndragindicators.h"
#include "gridcolumndragobject.h"
#include "grideventargs.h"
#include "gridtableview.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QDate>
#include <QtGui/QPainter>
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
    GridViewBase *view = grid->rootView();
    view->setModel(createOrdersModel(grid));
    // Columns are right-aligned unless told otherwise: names read from the left.
    if (GridColumnBase *customer = view->getColumnByModelColumn(1))
        customer->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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

// The grid as it looks while "Customer" is dragged onto the right half of
// "Total": the floating header image and the two arrows are top-level
// windows, so they are drawn over a grab of the grid at their places.
QPixmap columnDragStill(QWidget *parent)
{
    Grid *grid = createGrid(parent);
    grid->resize(480, 200);
    grid->show();
    GridViewBase *view = grid->rootView();
    view->layout()->updateLayout();
    GridColumnBase *dragged = view->getColumn(1);
    GridColumnBase *target = view->getColumn(3);
    GraphicPrimitive *source = dragged ? dragged->columnPrimitive() : nullptr;
    GraphicPrimitive *over = target ? target->columnPrimitive() : nullptr;
    QPixmap still = grid->grab();
    if (source && over) {
        const QPoint press(source->width() / 2, source->height() / 2);
        GridTableDragColumnObject drag(press, dragged, source);
        const QPoint at(over->width() * 3 / 4, over->height() / 2);
        drag.checkColumnTarget(at, over);
        QPainter painter(&still);
        if (DragColumnWidget *image = drag.dragWidget()) {
            const QPoint topLeft = grid->mapFromGlobal(over->mapToGlobal(at)) - drag.pressOffset() + QPoint(0, 30);
            painter.setOpacity(image->windowOpacity());
            painter.drawPixmap(topLeft, image->grab());
            painter.setOpacity(1.0);
        }
        for (int kind = 1; kind <= 4; ++kind) {
            ColumnArrowWidget *arrow = drag.arrow(kind);
            if (arrow && arrow->isVisible())
                painter.drawPixmap(grid->mapFromGlobal(arrow->pos()), arrow->grab());
        }
    }
    delete grid;
    return still;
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

    auto *dragLabel = new QLabel(QStringLiteral("Dragging \"Customer\" behind \"Total\": the header image "
                                                "follows the mouse, the arrows mark where it lands."));
    dragLabel->setWordWrap(true);
    layout->addWidget(dragLabel);
    auto *still = new QLabel;
    still->setPixmap(columnDragStill(page));
    layout->addWidget(still, 0, Qt::AlignLeft);
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("grid-workflows", "Grid workflows", 46, createGridWorkflowsPage);
