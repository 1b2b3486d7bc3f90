#include "gridfilter.h"

#include "gridfiltercondition.h"
#include "gridmodelcontroller.h"
#include "gridviewinterface.h"

GridFilter::GridFilter(GridModelController *controller)
    : QObject(nullptr)
    , m_controller(controller)
    , m_condition(nullptr)
    , m_active(false)
{
}

GridFilter::~GridFilter()
{
    delete m_condition;
}

GridModelController *GridFilter::controller() const
{
    return m_controller;
}

GridFilterCondition *GridFilter::condition() const
{
    return m_condition;
}

bool GridFilter::isActive() const
{
    return m_active;
}

void GridFilter::setCondition(GridFilterCondition *condition)
{
    if (condition == m_condition)
        return;
    delete m_condition;
    m_condition = condition;
    if (m_condition)
        m_condition->setFilter(this);
    if (m_active && m_controller)
        m_controller->refresh();
}

void GridFilter::clear()
{
    delete m_condition;
    m_condition = nullptr;
}

void GridFilter::setActive(bool flag)
{
    if (flag == m_active)
        return;
    m_active = flag;
    if (!m_controller)
        return;
    m_controller->refresh();
    if (flag)
        m_controller->m_viewInterface->filterActivated();
    else
        m_controller->m_viewInterface->filterDeactivated();
}

bool GridFilter::validateIndex(const QModelIndex &index) const
{
    return m_condition ? m_condition->isTrue(index) : true;
}
