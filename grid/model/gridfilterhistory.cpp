#include "gridfilterhistory.h"

#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridviewinterface.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"

#include <QtCore/QPointer>

namespace {

constexpr int MaximumEntries = 5;

} // namespace

GridFilterHistory::GridFilterHistory(GridFilter *filter)
    : QObject(nullptr)
    , m_filter(filter)
    , m_currentIndex(-1)
{
}

GridFilterHistory::~GridFilterHistory()
{
    // Silently: the history goes with its grid, whose receivers must not hear of a change from the middle of
    // its destruction.
    qDeleteAll(std::exchange(m_entries, {}));
}

void GridFilterHistory::addCondition(GridFilterGroupCondition *condition)
{
    if (!condition)
        return;
    while (m_currentIndex < m_entries.size() - 1)
        delete m_entries.takeLast();
    condition->setFilter(m_filter);
    m_entries.append(condition);
    if (m_entries.size() > MaximumEntries)
        delete m_entries.takeFirst();
    m_currentIndex = int(m_entries.size()) - 1;
    Q_EMIT changed();
}

void GridFilterHistory::clear()
{
    qDeleteAll(std::exchange(m_entries, {}));
    Q_EMIT changed();
}

int GridFilterHistory::count() const
{
    return int(m_entries.size());
}

int GridFilterHistory::currentIndex() const
{
    return m_currentIndex;
}

GridFilter *GridFilterHistory::filter() const
{
    return m_filter;
}

GridFilterGroupCondition *GridFilterHistory::getCondition(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index) : nullptr;
}

void GridFilterHistory::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    auto *root = static_cast<GridFilterGroupCondition *>(m_entries.at(index)->clone());
    // An entry holding a condition that cannot be copied is not applied.
    if (!root)
        return;
    m_currentIndex = index;
    // Receivers of the refresh may delete the grid, and the filter and this history with it.
    const QPointer<GridFilterHistory> self(this);
    m_filter->replaceRoot(root);
    if (self)
        m_filter->setActive(true);
}

bool GridFilterHistory::saveToXML(IXmlStreamWriter *xmlwriter)
{
    xmlwriter->writeStartElement(QStringLiteral("Orvane:FilterHistory"));
    if (m_currentIndex >= 0)
        xmlwriter->writeAttribute(QStringLiteral("currentIndex"), QString::number(m_currentIndex));
    for (GridFilterGroupCondition *entry : std::as_const(m_entries)) {
        if (!entry->saveToXML(xmlwriter))
            return false;
    }
    xmlwriter->writeEndElement();
    return true;
}

bool GridFilterHistory::readEntries(GridFilter *filter, IXmlStreamReader *reader,
                                    QList<GridFilterGroupCondition *> &entries, int &currentIndex)
{
    if (reader->tokenType() != QXmlStreamReader::StartElement
        || reader->qualifiedName() != QStringLiteral("Orvane:FilterHistory"))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    currentIndex = -1;
    if (attributes.hasAttribute(QStringLiteral("currentIndex"))) {
        bool ok = false;
        currentIndex = attributes.value(QStringLiteral("currentIndex")).toInt(&ok);
        if (!ok)
            return false;
    }
    while (reader->readNextStartElement()) {
        if (reader->qualifiedName() != QStringLiteral("Orvane:GroupCondition"))
            return false;
        // The history never holds more; a longer list is no history of ours.
        if (entries.size() >= MaximumEntries)
            return false;
        auto *entry = new GridFilterGroupCondition(filter);
        if (!entry->loadFromXML(reader)) {
            delete entry;
            return false;
        }
        entries.append(entry);
    }
    if (reader->hasError())
        return false;
    // An index that names no entry would be applied by the history popup. A
    // history emptied by clear() keeps its former index with no entries, and
    // is read back as saved.
    if (currentIndex < -1 || (!entries.isEmpty() && currentIndex >= entries.size()))
        return false;
    return true;
}

void GridFilterHistory::replaceEntries(QList<GridFilterGroupCondition *> entries, int currentIndex)
{
    qDeleteAll(std::exchange(m_entries, {}));
    m_entries = std::move(entries);
    m_currentIndex = currentIndex;
    Q_EMIT changed();
}

bool GridFilterHistory::loadFromXML(IXmlStreamReader *xmlreader)
{
    QList<GridFilterGroupCondition *> entries;
    int index = -1;
    if (!readEntries(m_filter, xmlreader, entries, index)) {
        qDeleteAll(entries);
        return false;
    }
    replaceEntries(std::move(entries), index);
    return true;
}
