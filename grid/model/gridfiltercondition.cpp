#include "gridfiltercondition.h"

GridFilterCondition::GridFilterCondition(GridFilter *filter)
    : m_filter(filter)
{
}

GridFilterCondition::~GridFilterCondition() = default;

void GridFilterCondition::setFilter(GridFilter *filter)
{
    m_filter = filter;
}

GridFilter *GridFilterCondition::filter() const
{
    return m_filter;
}
