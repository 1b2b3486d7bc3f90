// Shared fixture of the table-view primitive tests: a grid with a table view
// over a generated model, shown offscreen at a fixed size.
#ifndef PRIMITIVESTESTSUPPORT_H
#define PRIMITIVESTESTSUPPORT_H

#include "../gridtestmodels.h"
#include "../hoverinput.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridmodelcontroller.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridtableview.h"
#include "gridtableviewprimitive.h"
#include "gridviewoptions.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <functional>
#include <memory>

struct TableFixture
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<Grid> grid;

    TableFixture(int rows, int columns, const QSize &size = QSize(400, 300),
                 const std::function<void(GridTableView *)> &configure = {})
        : model(makeModel(rows, columns)), grid(std::make_unique<Grid>())
    {
        grid->resize(size);
        grid->setViewType(Grid::TableView);
        if (configure)
            configure(view());
        view()->setModel(model.get());
        grid->show();
        settle();
    }
    ~TableFixture()
    {
        // The view lets go of the model before the model goes.
        grid.reset();
    }

    GridTableView *view() const { return static_cast<GridTableView *>(grid->rootView()); }
    GridTableViewPrimitive *layout() const { return static_cast<GridTableViewPrimitive *>(view()->layout()); }
    GridColumnHeaderLayout *header() const { return layout()->columnHeaderLayout(); }
    GridRowsLayoutEngine *engine() const { return layout()->rowsLayoutEngine(); }
    GridModelController *controller() const { return view()->modelController(); }
    GraphicControl *viewport() const { return grid->gridViewport(); }
    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view()->getColumn(i)); }

    // Runs the layout passes the event loop would run before the next paint.
    void settle() const
    {
        QCoreApplication::processEvents();
        layout()->updateLayout();
        layout()->updateRowsLayout(true);
        QCoreApplication::processEvents();
    }

    // Brings the pointer over that point of the viewport.
    void hover(const QPoint &at) const { orv_hover(viewport(), at); }

    // The rows whose items the last pass placed, by row index.
    QHash<int, GridRowLayoutItem *> placedItems() const
    {
        QHash<int, GridRowLayoutItem *> result;
        for (int i = 0; i < engine()->itemCount(); ++i) {
            GridRowLayoutItem *item = engine()->item(i);
            if (item->kind() != GridRowLayoutItem::NoneKind)
                result.insert(item->rowIndex(), item);
        }
        return result;
    }
};

#endif // PRIMITIVESTESTSUPPORT_H
