#include "gridfiltercondition.h"

GridFilterCondition::GridFilterCondition(GridFilter *filter)
    : m_typeId(-1)
    , m_filter(filter)
{
}

GridFilterCondition::GridFilterCondition(const GridFilterCondition &other) = default;

GridFilterCondition &GridFilterCondition::operator=(const GridFilterCondition &other) = default;

GridFilterCondition::~GridFilterCondition() = default;

void GridFilterCondition::setFilter(GridFilter *filter)
{
    m_filter = filter;
}

bool GridFilterCondition::saveToXML(IXmlStreamWriter *xmlwriter)
{
    Q_UNUSED(xmlwriter)
    return false;
}

bool GridFilterCondition::loadFromXML(IXmlStreamReader *xmlreader)
{
    Q_UNUSED(xmlreader)
    return false;
}

GridFilter *GridFilterCondition::filter() const
{
    return m_filter;
}

int GridFilterCondition::typeId() const
{
    return m_typeId;
}
