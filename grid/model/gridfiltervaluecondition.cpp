#include "gridfiltervaluecondition.h"

#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfiltervaluecodec_p.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridvariantcompare.h"
#include "gridviewinterface.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"

const QString GridFilterValueCondition::xml_name = QStringLiteral("ValueCondition");

namespace {

bool isBlank(const QVariant &v)
{
    return !v.isValid() || v.toString().isEmpty();
}

int kindOf(int type)
{
    switch (type) {
    case QMetaType::Bool:
        return 1;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return 2;
    default:
        return 3 + type;
    }
}

} // namespace

GridFilterValueCondition::GridFilterValueCondition(GridFilter *filter)
    : GridFilterCondition(filter)
    , m_modelColumn(-1)
    , m_modelRole(Qt::DisplayRole)
    , m_valueOperator(FilterUndefined)
    , m_hasBlank(false)
    , m_convertedType(-1)
{
    m_typeId = QMetaType::fromName("ValueCondition").id();
}

GridFilterValueCondition::GridFilterValueCondition(const GridFilterValueCondition &other)
    : GridFilterCondition(other)
    , m_modelColumn(other.m_modelColumn)
    , m_modelRole(other.m_modelRole)
    , m_valueOperator(other.m_valueOperator)
    , m_values(other.m_values)
    , m_positions(other.m_positions)
    , m_hasBlank(other.m_hasBlank)
    , m_convertedType(-1)
{
}

GridFilterValueCondition::GridFilterValueCondition(GridFilterValueCondition &&other) noexcept
    : GridFilterCondition(other)
    , m_modelColumn(other.m_modelColumn)
    , m_modelRole(other.m_modelRole)
    , m_valueOperator(other.m_valueOperator)
    , m_values(std::move(other.m_values))
    , m_positions(std::move(other.m_positions))
    , m_hasBlank(std::exchange(other.m_hasBlank, false))
    , m_convertedType(-1)
{
    other.m_values.clear();
    other.m_positions.clear();
    other.m_convertedType = -1;
}

GridFilterValueCondition &GridFilterValueCondition::operator=(const GridFilterValueCondition &other)
{
    if (this != &other) {
        GridFilterCondition::operator=(other);
        m_modelColumn = other.m_modelColumn;
        m_modelRole = other.m_modelRole;
        m_valueOperator = other.m_valueOperator;
        m_values = other.m_values;
        m_positions = other.m_positions;
        m_hasBlank = other.m_hasBlank;
        m_convertedType = -1;
    }
    return *this;
}

GridFilterValueCondition &GridFilterValueCondition::operator=(GridFilterValueCondition &&other) noexcept
{
    if (this != &other) {
        GridFilterCondition::operator=(other);
        m_modelColumn = other.m_modelColumn;
        m_modelRole = other.m_modelRole;
        m_valueOperator = other.m_valueOperator;
        m_values = std::move(other.m_values);
        m_positions = std::move(other.m_positions);
        m_hasBlank = std::exchange(other.m_hasBlank, false);
        other.m_values.clear();
        other.m_positions.clear();
        m_convertedType = -1;
        other.m_convertedType = -1;
    }
    return *this;
}

GridFilterValueCondition::~GridFilterValueCondition() = default;

int GridFilterValueCondition::modelColumn() const
{
    return m_modelColumn;
}

void GridFilterValueCondition::setModelColumn(int column)
{
    m_modelColumn = column;
}

Qt::ItemDataRole GridFilterValueCondition::modelRole() const
{
    return m_modelRole;
}

void GridFilterValueCondition::setModelRole(Qt::ItemDataRole role)
{
    m_modelRole = role;
}

GridFilterCondition::ValueOperator GridFilterValueCondition::valueOperator() const
{
    return m_valueOperator;
}

void GridFilterValueCondition::setValueOperator(ValueOperator op)
{
    m_valueOperator = op;
}

const QList<QVariant> &GridFilterValueCondition::values() const
{
    return m_values;
}

bool GridFilterValueCondition::containsValue(const QVariant &v) const
{
    const QString text = v.toString();
    for (auto it = m_positions.constFind(text); it != m_positions.cend() && it.key() == text; ++it) {
        if (m_values.at(it.value()) == v)
            return true;
    }
    return false;
}

void GridFilterValueCondition::addValue(const QVariant &v)
{
    if (containsValue(v))
        return;
    m_positions.insert(v.toString(), m_values.size());
    m_values.append(v);
    m_hasBlank = m_hasBlank || !v.isValid();
    m_convertedType = -1;
}

void GridFilterValueCondition::clearValues()
{
    m_values.clear();
    m_positions.clear();
    m_hasBlank = false;
    m_convertedType = -1;
}

// The values as the comparison sees them: converted to the row value's type
// where they are of another kind and convert, else as they are.
const QList<QVariant> &GridFilterValueCondition::valuesAs(int type) const
{
    if (m_convertedType != type) {
        m_converted = m_values;
        const QMetaType target(type);
        for (QVariant &w : m_converted) {
            if (w.isValid() && type != QMetaType::UnknownType && kindOf(w.userType()) != kindOf(type)) {
                QVariant converted = w;
                if (converted.convert(target))
                    w = converted;
            }
        }
        m_convertedType = type;
    }
    return m_converted;
}

bool GridFilterValueCondition::testValue(const QVariant &v) const
{
    switch (m_valueOperator) {
    case FilterEqual:
        if (containsValue(v))
            return true;
        return isBlank(v) && m_hasBlank;
    case FilterNotEqual:
        if (containsValue(v))
            return false;
        if (isBlank(v))
            return !m_hasBlank;
        return true;
    case FilterLess:
    case FilterLessEqual:
    case FilterGreater:
    case FilterGreaterEqual: {
        for (const QVariant &w : valuesAs(v.userType())) {
            const int c = orv_compareVariants(v, w, false, false);
            bool pass;
            switch (m_valueOperator) {
            case FilterLess:
                pass = c < 0;
                break;
            case FilterLessEqual:
                pass = c <= 0;
                break;
            case FilterGreater:
                pass = c > 0;
                break;
            default:
                pass = c >= 0;
                break;
            }
            if (!pass)
                return false;
        }
        return true;
    }
    case FilterLike:
    case FilterNotLike: {
        if (m_values.isEmpty())
            return true;
        // The pattern "*value*" with the value taken literally: wildcard
        // characters in the value match only themselves, and "*" runs over
        // every character, "/" included.
        const bool match = v.toString().contains(m_values.constFirst().toString(), Qt::CaseInsensitive);
        return m_valueOperator == FilterLike ? match : !match;
    }
    default:
        return m_values.isEmpty();
    }
}

bool GridFilterValueCondition::isTrue(const QModelIndex &index)
{
    GridFilter *f = filter();
    GridModelController *controller = f ? f->controller() : nullptr;
    GridModelDataBinding *binding = controller ? controller->getDataBinding(m_modelColumn) : nullptr;
    if (!binding)
        return true;
    QVariant v;
    if (!binding->getValue(index, m_modelRole, v))
        v = QVariant();
    return testValue(v);
}

GridFilterCondition *GridFilterValueCondition::clone() const
{
    return new GridFilterValueCondition(*this);
}

QString GridFilterValueCondition::createPresentation() const
{
    GridFilter *f = filter();
    GridModelController *controller = f ? f->controller() : nullptr;
    if (!controller || !controller->model() || m_values.isEmpty())
        return QString();
    GridViewInterface *view = GridFilterPrivate::viewOf(controller);
    const QString caption = view->getColumnCaption(m_modelColumn);
    const bool bracket = m_values.size() > 1 && !GridFilterPrivate::isUnbracketed(f, this);
    QString text = bracket ? QStringLiteral("(") : QString();
    const QString quote = QStringLiteral("'");
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const QVariant &w = m_values.at(i);
        if (i > 0)
            text += QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("OR"));
        text += quote + caption + quote;
        switch (m_valueOperator) {
        case FilterEqual:
            text += w.isValid() ? QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("Equal"))
                                : QStringLiteral(" %1").arg(GridFilterPrivate::tr("is Blank"));
            break;
        case FilterNotEqual:
            text += w.isValid() ? QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("Not Equal"))
                                : QStringLiteral(" %1").arg(GridFilterPrivate::tr("is not Blank"));
            break;
        case FilterLess:
            text += QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("Less"));
            break;
        case FilterLessEqual:
            text += QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("Less or Equal"));
            break;
        case FilterGreater:
            text += QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("Greater"));
            break;
        case FilterGreaterEqual:
            text += QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("Greater or Equal"));
            break;
        case FilterLike:
            text += QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("Like"));
            break;
        case FilterNotLike:
            text += QStringLiteral(" %1 ").arg(GridFilterPrivate::tr("Not Like"));
            break;
        default:
            return QString();
        }
        text += quote + view->getDisplayText(m_modelColumn, w) + quote;
        if (text.size() >= 1024)
            return text;
    }
    if (bracket)
        text += QLatin1Char(')');
    return text;
}

int GridFilterValueCondition::conditionCount() const
{
    return int(m_values.size());
}

bool GridFilterValueCondition::saveToXML(IXmlStreamWriter *xmlwriter)
{
    xmlwriter->writeStartElement(QStringLiteral("Orvane:ValueCondition"));
    xmlwriter->writeAttribute(QStringLiteral("column"), QString::number(m_modelColumn));
    xmlwriter->writeAttribute(QStringLiteral("role"), QString::number(int(m_modelRole)));
    xmlwriter->writeAttribute(QStringLiteral("operator"), QString::number(int(m_valueOperator)));
    for (const QVariant &v : std::as_const(m_values)) {
        xmlwriter->writeStartElement(QStringLiteral("Orvane:Value"));
        xmlwriter->writeCharacters(GridFilterValueCodec::encode(v));
        xmlwriter->writeEndElement();
    }
    xmlwriter->writeEndElement();
    return true;
}

bool GridFilterValueCondition::loadFromXML(IXmlStreamReader *xmlreader)
{
    if (xmlreader->tokenType() != QXmlStreamReader::StartElement
        || xmlreader->qualifiedName() != QStringLiteral("Orvane:ValueCondition"))
        return false;
    const QXmlStreamAttributes attributes = xmlreader->attributes();
    const QString column = QStringLiteral("column");
    const QString role = QStringLiteral("role");
    const QString op = QStringLiteral("operator");
    if (!attributes.hasAttribute(column) || !attributes.hasAttribute(role)
        || !attributes.hasAttribute(op))
        return false;
    m_modelColumn = attributes.value(column).toInt();
    m_modelRole = Qt::ItemDataRole(attributes.value(role).toInt());
    m_valueOperator = ValueOperator(attributes.value(op).toInt());
    clearValues();
    while (xmlreader->readNextStartElement()) {
        if (xmlreader->qualifiedName() != QStringLiteral("Orvane:Value")
            || xmlreader->readNext() != QXmlStreamReader::Characters)
            return false;
        QVariant value;
        if (!GridFilterValueCodec::decode(xmlreader->text(), value))
            return false;
        addValue(value);
        xmlreader->skipCurrentElement();
    }
    return !xmlreader->hasError();
}
