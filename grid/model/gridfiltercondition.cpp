/*
 * Holds the state conditions share and keeps a process-wide table of the living ones. Each
 * constructor, copying included, enters the object's address with a fresh serial and the
 * destructor removes it, so isAlive() answers from the table without reading through the pointer.
 * One mutex guards both table and counter.
 */
#include "gridfiltercondition.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

namespace {

// The conditions alive now, with their serials.
struct LiveConditions
{
    QMutex mutex;
    QHash<const GridFilterCondition *, quint64> serials;
    // Raised before use, so the first serial is 1 and 0 matches no condition.
    quint64 last = 0;
};

LiveConditions &liveConditions()
{
    // Never destroyed: conditions held by statics (registered prototypes)
    // go after every static of this file.
    static auto *live = new LiveConditions;
    return *live;
}

quint64 enlist(const GridFilterCondition *condition)
{
    LiveConditions &live = liveConditions();
    const QMutexLocker lock(&live.mutex);
    const quint64 serial = ++live.last;
    live.serials.insert(condition, serial);
    return serial;
}

} // namespace

GridFilterCondition::GridFilterCondition(GridFilter *filter)
    : m_typeId(-1)
    , m_filter(filter)
    , m_serial(enlist(this))
{
}

GridFilterCondition::GridFilterCondition(const GridFilterCondition &other)
    : m_typeId(other.m_typeId)
    , m_filter(other.m_filter)
    , m_serial(enlist(this))
{
}

GridFilterCondition &GridFilterCondition::operator=(const GridFilterCondition &other)
{
    // The serial stays: it names this object, not its content.
    m_typeId = other.m_typeId;
    m_filter = other.m_filter;
    return *this;
}

// Runs after the derived destructors, so isAlive() still gives true while those are at work.
GridFilterCondition::~GridFilterCondition()
{
    LiveConditions &live = liveConditions();
    const QMutexLocker lock(&live.mutex);
    live.serials.remove(this);
}

quint64 GridFilterCondition::serial() const
{
    return m_serial;
}

// Address and serial must both match: if the condition with serial 5 is deleted and one with
// serial 9 lands on its address, asking for 5 gives false.
bool GridFilterCondition::isAlive(const GridFilterCondition *condition, quint64 serial)
{
    LiveConditions &live = liveConditions();
    const QMutexLocker lock(&live.mutex);
    const auto found = live.serials.constFind(condition);
    return found != live.serials.cend() && found.value() == serial;
}

void GridFilterCondition::setFilter(GridFilter *filter)
{
    m_filter = filter;
}

// Writes nothing and reports failure unless a subclass overrides it.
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
