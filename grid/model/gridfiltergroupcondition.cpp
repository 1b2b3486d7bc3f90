/*
 * Combines the answers of child conditions into one verdict on a row, and copies, renders, saves
 * and loads the tree they form. Work goes down by recursion: a group calls the same method on its
 * children, which may be groups themselves, and joins the results by its operator. The group
 * deletes the children it points to, so copies are built from clones, and a clone that fails is
 * passed up as nullptr. Loading picks a child's class by its element name, gives it the group's
 * filter and lets it read itself, while a file-wide counter limits the nesting.
 */
#include "gridfiltergroupcondition.h"

#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfiltervaluecondition.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"

const QString GridFilterGroupCondition::xml_name = QStringLiteral("GroupCondition");

namespace {

// Nesting accepted from a document: deeper trees would exhaust the stack of
// the recursive evaluation, rendering and destruction.
constexpr int MaximumNesting = 64;
// Group loads in progress, one inside another. It lives outside the class because a nested load is
// reached through the virtual loadFromXML(), which has no parameter for the depth.
int g_loadDepth = 0;

// Counts by scope, so that every early return of loadFromXML() gives its level back.
struct DepthGuard
{
    DepthGuard() { ++g_loadDepth; }
    ~DepthGuard() { --g_loadDepth; }
};

} // namespace

GridFilterGroupCondition::GridFilterGroupCondition(GridFilter *filter)
    : GridFilterCondition(filter)
    , m_groupOperator(FilterAnd)
{
    m_typeId = QMetaType::fromName("GroupCondition").id();
}

GridFilterGroupCondition::GridFilterGroupCondition(const GridFilterGroupCondition &other)
    : GridFilterCondition(other)
    , m_groupOperator(other.m_groupOperator)
{
    // A child that gives no copy (a condition of the program's that cannot
    // copy itself) is left out; clone() refuses such an incomplete copy.
    for (const GridFilterCondition *child : other.m_children) {
        if (GridFilterCondition *copy = child->clone())
            m_children.append(copy);
    }
}

GridFilterGroupCondition &GridFilterGroupCondition::operator=(const GridFilterGroupCondition &other)
{
    // Going on would replace the children by clones and leave pointers from getCondition()
    // dangling.
    if (this == &other)
        return *this;
    // The clones are gathered apart from m_children, so a failure halfway has nothing to undo in
    // this group.
    QList<GridFilterCondition *> children;
    for (const GridFilterCondition *child : other.m_children) {
        GridFilterCondition *copy = child->clone();
        if (!copy) {
            // A child that cannot be copied: this group stays as it was.
            qDeleteAll(children);
            return *this;
        }
        children.append(copy);
    }
    clear();
    GridFilterCondition::operator=(other);
    m_groupOperator = other.m_groupOperator;
    m_children = children;
    return *this;
}

GridFilterGroupCondition::~GridFilterGroupCondition()
{
    clear();
}

void GridFilterGroupCondition::addCondition(GridFilterCondition *condition)
{
    // A null child must not get into the list: the other methods call their children unchecked.
    if (condition)
        m_children.append(condition);
}

void GridFilterGroupCondition::addValue(GridFilterValueCondition *valueCondition)
{
    addCondition(valueCondition);
}

// The new group shares this one's filter and stays owned by it: the pointer returned is valid
// until the child is removed or this group is cleared or destroyed.
GridFilterGroupCondition *GridFilterGroupCondition::addGroup(GroupOperator groupOperator)
{
    auto *group = new GridFilterGroupCondition(filter());
    group->setGroupOperator(groupOperator);
    m_children.append(group);
    return group;
}

GridFilterValueCondition *GridFilterGroupCondition::addValue(int modelColumn,
                                                             Qt::ItemDataRole role,
                                                             const QVariant &value,
                                                             ValueOperator valueOperator)
{
    auto *condition = new GridFilterValueCondition(filter());
    condition->setModelColumn(modelColumn);
    condition->setModelRole(role);
    condition->setValueOperator(valueOperator);
    condition->addValue(value);
    m_children.append(condition);
    return condition;
}

void GridFilterGroupCondition::removeCondition(int index)
{
    if (index < 0 || index >= m_children.size())
        return;
    // Later children move down by one, so indexes held by a caller shift.
    delete m_children.takeAt(index);
}

void GridFilterGroupCondition::clear()
{
    // The list is emptied before the deletions, so it never holds a deleted child.
    const QList<GridFilterCondition *> children = std::exchange(m_children, {});
    qDeleteAll(children);
}

int GridFilterGroupCondition::count() const
{
    return int(m_children.size());
}

GridFilterCondition *GridFilterGroupCondition::getCondition(int index) const
{
    return index >= 0 && index < m_children.size() ? m_children.at(index) : nullptr;
}

GridFilterCondition::GroupOperator GridFilterGroupCondition::groupOperator() const
{
    return m_groupOperator;
}

void GridFilterGroupCondition::setGroupOperator(GroupOperator op)
{
    m_groupOperator = op;
}

// Passes the filter down the whole tree, which also reaches children that addCondition() took with
// another filter.
void GridFilterGroupCondition::setFilter(GridFilter *filter)
{
    GridFilterCondition::setFilter(filter);
    for (GridFilterCondition *child : std::as_const(m_children))
        child->setFilter(filter);
}

bool GridFilterGroupCondition::isTrue(const QModelIndex &index)
{
    // An empty group restricts nothing and accepts the row, whatever its operator.
    if (m_children.isEmpty())
        return true;
    // Conditions are pure tests of the row, so the first child that decides
    // the outcome ends the evaluation.
    switch (m_groupOperator) {
    case FilterOr:
        for (GridFilterCondition *child : std::as_const(m_children)) {
            if (child->isTrue(index))
                return true;
        }
        return false;
    case FilterAnd:
        for (GridFilterCondition *child : std::as_const(m_children)) {
            if (!child->isTrue(index))
                return false;
        }
        return true;
    case FilterNot:
        // The first child must hold and the rest must not: A, B, C means A and not B and not C.
        // For true, false, true the loop rejects the row at i = 2. A single child is not negated.
        if (!m_children.constFirst()->isTrue(index))
            return false;
        for (qsizetype i = 1; i < m_children.size(); ++i) {
            if (m_children.at(i)->isTrue(index))
                return false;
        }
        return true;
    default:
        return false;
    }
}

// A failure deep in the tree climbs level by level: the parent's copy lacks that child, its size
// differs, and it gives nullptr in turn.
GridFilterCondition *GridFilterGroupCondition::clone() const
{
    auto *copy = new GridFilterGroupCondition(*this);
    // Nullptr rather than a copy that silently lost a child.
    if (copy->m_children.size() != m_children.size()) {
        delete copy;
        return nullptr;
    }
    return copy;
}

QString GridFilterGroupCondition::createPresentation() const
{
    GridFilter *f = filter();
    if (!f)
        return QString();
    QString word;
    switch (m_groupOperator) {
    case FilterOr:
        word = GridFilterPrivate::tr("OR");
        break;
    case FilterAnd:
        word = GridFilterPrivate::tr("AND");
        break;
    case FilterNot:
        word = GridFilterPrivate::tr("NOT");
        break;
    default:
        return QString();
    }
    const bool marked = GridFilterPrivate::isUnbracketed(f, this);
    QString text = marked ? QString() : QStringLiteral("(");
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        GridFilterCondition *child = m_children.at(i);
        if (i > 0)
            text += QStringLiteral(" %1 ").arg(word);
        // A marked group writes no brackets, and with a single child it lends its mark to that
        // child while it renders; otherwise the child's own brackets would enclose the whole text.
        // Two children a and b of an unmarked AND group give "(a AND b)".
        const bool unbracket = marked && m_children.size() == 1;
        if (unbracket)
            GridFilterPrivate::setUnbracketed(f, child, true);
        text += child->createPresentation();
        if (unbracket)
            GridFilterPrivate::setUnbracketed(f, child, false);
        // Checked after a whole child, so the text may run past the limit; it then ends without
        // its closing bracket.
        if (text.size() > 1023)
            return text;
    }
    if (!marked)
        text += QLatin1Char(')');
    return text;
}

int GridFilterGroupCondition::conditionCount() const
{
    int n = 0;
    for (const GridFilterCondition *child : m_children)
        n += child->conditionCount();
    return n;
}

bool GridFilterGroupCondition::saveToXML(IXmlStreamWriter *xmlwriter)
{
    xmlwriter->writeStartElement(QStringLiteral("Orvane:GroupCondition"));
    xmlwriter->writeAttribute(QStringLiteral("operator"), QString::number(int(m_groupOperator)));
    for (GridFilterCondition *child : std::as_const(m_children)) {
        xmlwriter->writeStartElement(QStringLiteral("Orvane:Item"));
        // The elements opened so far stay open, so the output is incomplete after a failure.
        if (!child->saveToXML(xmlwriter))
            return false;
        xmlwriter->writeEndElement();
    }
    xmlwriter->writeEndElement();
    return true;
}

bool GridFilterGroupCondition::loadFromXML(IXmlStreamReader *xmlreader)
{
    // The old children go even if the load fails, and those read before a failure stay;
    // readEntries() of the history deletes such an entry.
    clear();
    if (xmlreader->tokenType() != QXmlStreamReader::StartElement
        || xmlreader->qualifiedName() != QStringLiteral("Orvane:GroupCondition"))
        return false;
    // Counted before the check: the 64th nested group sees 64 and loads, the 65th is refused.
    const DepthGuard depth;
    if (g_loadDepth > MaximumNesting)
        return false;
    const QXmlStreamAttributes attributes = xmlreader->attributes();
    if (attributes.hasAttribute(QStringLiteral("operator")))
        m_groupOperator = GroupOperator(attributes.value(QStringLiteral("operator")).toInt());
    else
        m_groupOperator = FilterAnd;
    while (xmlreader->readNextStartElement()) {
        if (xmlreader->qualifiedName() != QStringLiteral("Orvane:Item")
            || !xmlreader->readNextStartElement())
            return false;
        GridFilterCondition *condition = GridFilterPrivate::createCondition(xmlreader->name());
        if (!condition)
            return false;
        // Set before the load, since a nested group hands filter() on to the children it reads.
        condition->setFilter(filter());
        if (!condition->loadFromXML(xmlreader)) {
            delete condition;
            return false;
        }
        m_children.append(condition);
        xmlreader->skipCurrentElement(); // the rest of the item
    }
    // Malformed input also ends the loop, and is told from a proper end here.
    return !xmlreader->hasError();
}
