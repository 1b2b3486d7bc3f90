#include "gridsummary.h"

GridSummary::GridSummary(GridModelController *controller)
    : m_controller(controller)
    , m_changed(false)
{
}

GridSummary::~GridSummary() = default;

GridModelController *GridSummary::controller() const
{
    return m_controller;
}

void GridSummary::markChanged()
{
    m_changed = true;
}

void GridSummary::markChanged(int modelColumn)
{
    Q_UNUSED(modelColumn)
    m_changed = true;
}

bool GridSummary::isChanged() const
{
    return m_changed;
}

void GridSummary::calculate()
{
    if (!m_changed)
        return;
    m_changed = false;
}

void GridSummary::clear()
{
    m_changed = true;
}

void GridSummary::clearForDataBinding(GridModelDataBinding *dataBinding)
{
    Q_UNUSED(dataBinding)
    m_changed = true;
}
