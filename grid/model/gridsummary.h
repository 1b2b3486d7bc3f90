#ifndef GRIDSUMMARY_H
#define GRIDSUMMARY_H

#include "orvanegrid_global.h"

#include <QtCore/QFlags>

class GridModelController;
class GridModelDataBinding;

// Summaries of a controller's records. The controller marks it changed when
// rows or data change; calculate() does its work only while so marked.
class ORVANE_GRID_EXPORT GridSummary
{
public:
    enum SummaryType
    {
        None = 0,
        Sum = 1,
        Min = 2,
        Max = 4,
        Count = 8,
        Avg = 16
    };
    Q_DECLARE_FLAGS(SummaryTypes, SummaryType)

    explicit GridSummary(GridModelController *controller);
    virtual ~GridSummary();

    GridModelController *controller() const;

    void markChanged();
    void markChanged(int modelColumn);
    bool isChanged() const;
    void calculate();
    void clear();
    void clearForDataBinding(GridModelDataBinding *dataBinding);

private:
    Q_DISABLE_COPY(GridSummary)
    GridModelController *m_controller;
    bool m_changed;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridSummary::SummaryTypes)

#endif // GRIDSUMMARY_H
