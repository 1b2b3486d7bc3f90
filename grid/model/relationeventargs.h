#ifndef RELATIONEVENTARGS_H
#define RELATIONEVENTARGS_H

#include "orvanegrid_global.h"
#include "baseeventargs.h"

class GridModelController;
class GridModelDataBinding;
class QAbstractItemModel;

// Asks the application for the relation (lookup) model of a data binding.
// Lives on the caller's stack while the request is emitted.
class ORVANE_GRID_EXPORT RelationEventArgs : public BaseEventArgs
{
    Q_OBJECT
public:
    RelationEventArgs(GridModelController *controller, GridModelDataBinding *dataBinding);
    ~RelationEventArgs() override;

    GridModelController *controller() const;
    GridModelDataBinding *dataBinding() const;
    QAbstractItemModel *model() const;
    // The model stays the caller's.
    void setModel(QAbstractItemModel *model);

private:
    GridModelController *m_controller;
    GridModelDataBinding *m_dataBinding;
    QAbstractItemModel *m_model;
};

#endif // RELATIONEVENTARGS_H
