// What the grid's view sweeps share: the removals a receiver of the grid's
// own signals makes, on the grid the sweep's component is.
#ifndef GRIDSWEEPSUPPORT_H
#define GRIDSWEEPSUPPORT_H

#include "gridbase.h"
#include "gridviewbase.h"

#include "receiversweep.h"

namespace GridSweep {

inline GridViewBase *rootViewOf(ReceiverSweep::Run &run)
{
    GridBase *grid = run.component<GridBase>();
    return grid ? grid->rootView() : nullptr;
}

// The focused row (the first one when the focus is on no row of the model).
inline ReceiverSweep::Disruption removeFocusedRow()
{
    return {QStringLiteral("remove focused row"),
            [](ReceiverSweep::Run &run, const ReceiverSweep::Emission &) {
                GridViewBase *view = rootViewOf(run);
                QAbstractItemModel *model = run.model();
                if (!view || !model)
                    return;
                const QModelIndex index = view->focusedRow().modelIndex(0);
                if (index.isValid() && index.model() == model)
                    model->removeRow(index.row(), index.parent());
                else
                    model->removeRow(0);
            },
            ReceiverSweep::notFromModel};
}

inline ReceiverSweep::Disruption removeFocusedColumn()
{
    return {QStringLiteral("remove focused column"),
            [](ReceiverSweep::Run &run, const ReceiverSweep::Emission &) {
                if (GridViewBase *view = rootViewOf(run))
                    view->removeColumn(qMax(0, view->focusedColumnIndex()));
            },
            ReceiverSweep::notFromModel};
}

} // namespace GridSweep

#endif // GRIDSWEEPSUPPORT_H
