/*
 * Declares the adapter through which a grid model controller talks to one view. Calls run from the
 * controller to the view: notices of a change before or after it happens, and questions whose
 * answers the controller needs.
 */
#ifndef GRIDVIEWBASE_P_H
#define GRIDVIEWBASE_P_H

#include "gridviewinterface.h"

// A forward declaration is enough, since this header handles the view only by pointer.
class GridViewBase;

// The controller's callback object for one view; the controller owns it.
class ORVANE_GRID_AUTOTEST_EXPORT GridViewInterfaceImpl : public GridViewInterface
{
public:
    explicit GridViewInterfaceImpl(GridViewBase *view);
    ~GridViewInterfaceImpl() override;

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
    // The method returns nothing, so the answer travels back through the pointer, as it does in
    // groupExpanding().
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

private:
    // A plain pointer, which does not turn null when the view is deleted, so every use of it needs
    // a living view.
    GridViewBase *m_view;
};

#endif // GRIDVIEWBASE_P_H
