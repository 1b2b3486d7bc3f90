#ifndef GRIDVIEWINTERFACE_H
#define GRIDVIEWINTERFACE_H

#include "orvanegrid_global.h"
#include "gridmodelcontroller.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class GridModelDataBinding;
class GridSelection;
class RelationEventArgs;
struct GridModelGroup;

// The controller's only way to call its view. A view implements it and hands
// an instance to the controller, which takes ownership.
class ORVANE_GRID_EXPORT GridViewInterface
{
public:
    virtual ~GridViewInterface();

    // Adds a view column for the model column (empty caption).
    virtual void columnInserted(int modelColumn) = 0;
    // Removes the view column bound to the binding; false when there is none.
    // Removing a column destroys its binding through the controller.
    virtual bool columnRemoved(GridModelDataBinding *binding) = 0;
    // End of an update pass with the accumulated changes.
    virtual void controllerChanged(GridModelController::Changes changes) = 0;
    // Start of every update pass.
    virtual void controllerChanging() = 0;
    virtual void filterActivated() = 0;
    virtual void filterDeactivated() = 0;
    // Index of the view's first column, -1 when the view has none.
    virtual int firstColumnIndex() const = 0;
    virtual QString getColumnCaption(int modelColumn) const = 0;
    // Binding of the view column at columnIndex; nullptr out of range or for
    // columns without binding.
    virtual GridModelDataBinding *getDataBinding(int columnIndex) const = 0;
    virtual QString getDisplayText(int modelColumn, const QVariant &value) const = 0;
    virtual void groupCollapsed(GridModelGroup *group) = 0;
    // A receiver that clears *allow vetoes the change (it is true on entry).
    virtual void groupCollapsing(GridModelGroup *group, bool *allow) = 0;
    virtual void groupExpanded(GridModelGroup *group) = 0;
    virtual void groupExpanding(GridModelGroup *group, bool *allow) = 0;
    virtual void headerDataChanged(GridModelDataBinding *binding, Qt::Orientation orientation,
                                   const QVariant &value) = 0;
    virtual bool isDestroying() const = 0;
    virtual bool isTreeMode() const = 0;
    virtual int keepGroupLevelExpanded() const = 0;
    virtual void modelColumnsChanged() = 0;
    // Cancels editing; with full it also clears the focused cell and removes
    // every view column.
    virtual void modelReset(bool full) = 0;
    virtual void relationConnecting(RelationEventArgs *args) = 0;
    // oldSelection lives on the caller's stack for this call only.
    virtual void selectionChanged(GridSelection *selection, GridSelection *oldSelection) = 0;
    virtual bool showWaitCursor() const = 0;
};

#endif // GRIDVIEWINTERFACE_H
