#ifndef GRIDFILTERCONDITION_H
#define GRIDFILTERCONDITION_H

#include "orvanegrid_global.h"

#include <QtCore/QModelIndex>

class GridFilter;

// A test of one model row; the filter keeps a row when its root condition
// holds. Conditions evaluate through their filter's controller.
class ORVANE_GRID_EXPORT GridFilterCondition
{
public:
    explicit GridFilterCondition(GridFilter *filter = nullptr);
    virtual ~GridFilterCondition();

    virtual void setFilter(GridFilter *filter);
    virtual bool isTrue(const QModelIndex &index) = 0;

    GridFilter *filter() const;

private:
    Q_DISABLE_COPY(GridFilterCondition)
    GridFilter *m_filter;
};

#endif // GRIDFILTERCONDITION_H
