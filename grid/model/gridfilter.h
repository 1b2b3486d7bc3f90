#ifndef GRIDFILTER_H
#define GRIDFILTER_H

#include "orvanegrid_global.h"

#include <QtCore/QModelIndex>
#include <QtCore/QObject>

class GridFilterCondition;
class GridModelController;

// Decides which model rows a grid shows. The controller owns three of them and
// keeps a row only when every active one accepts it.
class ORVANE_GRID_EXPORT GridFilter : public QObject
{
    Q_OBJECT
public:
    explicit GridFilter(GridModelController *controller);
    ~GridFilter() override;

    GridModelController *controller() const;
    GridFilterCondition *condition() const;
    bool isActive() const;

    // Takes ownership of condition; an active filter refreshes the controller.
    void setCondition(GridFilterCondition *condition);
    // Drops the condition without refreshing anything.
    void clear();
    // Refreshes the controller and tells the view when the flag changes.
    void setActive(bool flag);

    // The root condition's verdict, true without one; the active flag is not
    // consulted here.
    bool validateIndex(const QModelIndex &index) const;

private:
    GridModelController *m_controller;
    GridFilterCondition *m_condition;
    bool m_active;

    friend class GridModelController;
};

#endif // GRIDFILTER_H
