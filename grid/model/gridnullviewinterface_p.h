#ifndef GRIDNULLVIEWINTERFACE_P_H
#define GRIDNULLVIEWINTERFACE_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "gridviewinterface.h"

// Stands in for a view when a controller is used on its own: it answers every
// question neutrally and ignores every notice.
class GridNullViewInterface : public GridViewInterface
{
public:
    GridNullViewInterface();
    ~GridNullViewInterface() override;

    void columnInserted(int modelColumn) override;
    bool columnRemoved(GridModelDataBinding *binding) override;
    void controllerChanged(GridModelController::Changes changes) override;
    void controllerChanging() override;
    void filterActivated() override;
    void filterDeactivated() override;
    int firstColumnIndex() const override;
    QString getColumnCaption(int modelColumn) const override;
    GridModelDataBinding *getDataBinding(int columnIndex) const override;
    QString getDisplayText(int modelColumn, const QVariant &value) const override;
    void groupCollapsed(GridModelGroup *group) override;
    void groupCollapsing(GridModelGroup *group, bool *allow) override;
    void groupExpanded(GridModelGroup *group) override;
    void groupExpanding(GridModelGroup *group, bool *allow) override;
    void headerDataChanged(GridModelDataBinding *binding, Qt::Orientation orientation,
                           const QVariant &value) override;
    bool isDestroying() const override;
    bool isTreeMode() const override;
    int keepGroupLevelExpanded() const override;
    void modelColumnsChanged() override;
    void modelReset(bool full) override;
    void relationConnecting(RelationEventArgs *args) override;
    void selectionChanged(GridSelection *selection, GridSelection *oldSelection) override;
    bool showWaitCursor() const override;
};

#endif // GRIDNULLVIEWINTERFACE_P_H
