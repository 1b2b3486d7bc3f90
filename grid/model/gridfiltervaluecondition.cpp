/*
 * Decides whether a row passes a filter by comparing one of its cells with a held list of values,
 * and also words the condition for display and stores it as XML. isTrue fetches the cell and hands
 * it to testValue, which picks a text match, an equality lookup or testOrder. The list, its text
 * index and the blank flag change together in addValue and clearValues; loading goes through both.
 * The converted values and the Like matcher are caches built on first use inside const methods, so
 * code that changes the list has to reset them.
 */
#include "gridfiltervaluecondition.h"

#include "io/documentnames_p.h"
#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfiltervaluecodec_p.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridsortkeys_p.h"
#include "gridvariantcompare.h"
#include "gridviewinterface.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"

const QString GridFilterValueCondition::xml_name = QStringLiteral("ValueCondition");

namespace {

// An SQL NULL of a number type reads as "0" through toString(): its null
// flag tells it apart.
bool isBlank(const QVariant &v)
{
    // A text that is merely empty counts as blank too, so a cell holding "" is treated like one
    // without a value.
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// Numbers that a double holds exactly, so that comparing them as doubles
// orders them as the variant comparison does.
bool isExactAsDouble(int type)
{
    // 64-bit integers are left out: a double has 53 bits of precision, so 9007199254740993 would
    // become 9007199254740992 and compare equal to its neighbour.
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::Double
        || type == QMetaType::Float;
}

// Groups types that compare with each other without conversion. valuesAs converts a held value
// only when its kind differs from the row value's.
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
        // Each other type is a kind of its own; the offset keeps it clear of 1 and 2, so QString
        // (type 10) gives 13.
        return 3 + type;
    }
}

bool containsCaseInsensitive(const QVariant &v, const QVariant &pattern, const GridLikeMatcher *ascii)
{
    // Declared outside the branch because the view below may point into it until the function
    // returns. A cell that already holds a QString is viewed in place, without a copy.
    QString valueText;
    QStringView value;
    if (v.userType() == QMetaType::QString) {
        value = *static_cast<const QString *>(v.constData());
    } else {
        valueText = v.toString();
        value = valueText;
    }
    if (ascii) {
        const int fast = ascii->contains(value);
        // A negative answer means the matcher could not decide; the plain case-insensitive search
        // below then does.
        if (fast >= 0)
            return fast == 1;
    }
    return value.contains(pattern.toString(), Qt::CaseInsensitive);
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
    // The lookup goes by the registered name, so the id depends on a type being registered under
    // exactly this name before the condition is made.
    m_typeId = QMetaType::fromName("ValueCondition").id();
}

// The caches are not copied: -1 matches no type id and the matcher starts as not ready, so the
// copy builds its own on first use.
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

// The base part is copied, not moved. The source keeps its column, role and operator but is left
// without values.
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
    // A moved-from container has unspecified contents. Clearing both keeps the places in
    // m_positions from pointing outside m_values, and the resets drop caches made from the values
    // that left.
    other.m_values.clear();
    other.m_positions.clear();
    other.m_convertedType = -1;
    other.m_likeMatcherReady = false;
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
        // Both caches derive from m_values; left alone, they would go on testing rows against the
        // values held before the assignment.
        m_convertedType = -1;
        m_likeMatcherReady = false;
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
        m_likeMatcherReady = false;
        other.m_convertedType = -1;
        other.m_likeMatcherReady = false;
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
    // No cache needs resetting here: the converted values depend on the type of the row value, not
    // on the column it came from.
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

// Integers of the small kinds and enums as the int or qlonglong that documents
// keep them as, so that a value read back from a document equals the cell it
// was taken from: a char or an enum is text of another kind (a character, a
// key name), and QVariant does not compare them with plain numbers.
namespace {

bool isWidened(const QVariant &v)
{
    switch (v.userType()) {
    // The types listed first would get the same answer from the default branch; naming them spares
    // common cells the metatype flag lookup.
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UnknownType:
        return false;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return v.metaType().flags().testFlag(QMetaType::IsEnumeration);
    }
}

} // namespace

// Looks up the value's text in m_positions and compares only the held values that share it. An int
// 5 and a double 5.0 both have the text "5", so the second finds the first, and QVariant then
// compares them as numbers.
bool GridFilterValueCondition::containsValue(const QVariant &v) const
{
    const QVariant widened = isWidened(v) ? GridFilterValueCodec::widened(v) : QVariant();
    // When the value needs no widening, or widening gives nothing valid, the key is the value
    // itself.
    const QVariant &key = widened.isValid() ? widened : v;
    const QString text = key.toString();
    // QMultiHash keeps entries with equal keys next to each other, so the walk can stop at the
    // first other key.
    for (auto it = m_positions.constFind(text); it != m_positions.cend() && it.key() == text; ++it) {
        const QVariant &held = m_values.at(it.value());
        // The held value keeps its original type in m_values, so it is widened here as well before
        // it is compared with the key.
        if (held == v || (isWidened(held) ? GridFilterValueCodec::widened(held) == key : held == key))
            return true;
    }
    return false;
}

void GridFilterValueCondition::addValue(const QVariant &v)
{
    if (containsValue(v))
        return;
    // Must come before the append: the size is the place the new value is about to take, 2 when
    // two are held. The text has to be made from the widened value, as containsValue does, or the
    // lookup would miss it.
    m_positions.insert((isWidened(v) ? GridFilterValueCodec::widened(v) : v).toString(), m_values.size());
    m_values.append(v);
    // Only an invalid value raises the flag; a held empty text does not.
    m_hasBlank = m_hasBlank || !v.isValid();
    m_convertedType = -1;
    m_likeMatcherReady = false;
}

void GridFilterValueCondition::clearValues()
{
    m_values.clear();
    m_positions.clear();
    m_hasBlank = false;
    m_convertedType = -1;
    m_likeMatcherReady = false;
}

// The values as the comparison sees them: converted to the row value's type
// where they are of another kind and convert, else as they are.
const QList<QVariant> &GridFilterValueCondition::valuesAs(int type) const
{
    // The cache holds one type at a time. While a column's cells share a type the conversion runs
    // once; a call with another type overwrites the list that an earlier call returned.
    if (m_convertedType != type) {
        m_converted = m_values;
        const QMetaType target(type);
        for (QVariant &w : m_converted) {
            // A held text "10" becomes the number 10 for int rows, so 9 orders before it, which it
            // would not as text. A held 2.5 is of the same kind as an int and stays 2.5 instead of
            // being rounded.
            if (w.isValid() && type != QMetaType::UnknownType && kindOf(w.userType()) != kindOf(type)) {
                // Converted on a copy, because a failed QVariant::convert clears the variant it
                // was called on.
                QVariant converted = w;
                if (converted.convert(target))
                    w = converted;
            }
        }
        m_convertedType = type;
        // Stays true only if the row type and each held value are exact as doubles; a single text
        // that did not convert, or an invalid value, turns the fast comparison off.
        m_convertedAreNumbers = isExactAsDouble(type);
        m_convertedNumbers.clear();
        for (const QVariant &w : std::as_const(m_converted)) {
            m_convertedAreNumbers = m_convertedAreNumbers && isExactAsDouble(w.userType());
            // Filled for values that are not numbers too, so that the indexes match those of
            // m_converted.
            m_convertedNumbers.push_back(w.toDouble());
        }
    }
    return m_converted;
}

const GridLikeMatcher *GridFilterValueCondition::likeMatcher() const
{
    // The flag is separate from the pointer because a null matcher is also a result, and would
    // otherwise be worked out again for each row.
    if (!m_likeMatcherReady) {
        m_likeMatcher = m_values.isEmpty() ? nullptr
                                           : GridLikeMatcher::create(m_values.constFirst().toString());
        m_likeMatcherReady = true;
    }
    return m_likeMatcher.get();
}

// With no values held, a row passes under every operator except FilterEqual, which then has
// nothing to match.
bool GridFilterValueCondition::testValue(const QVariant &v) const
{
    // Tested in the order of how often filters use them, with plain branches:
    // a filter alternates between operators row after row, and a jump table
    // mispredicts at every change.
    const ValueOperator op = m_valueOperator;
    if (op == FilterLike || op == FilterNotLike) {
        if (m_values.isEmpty())
            return true;
        // The value anywhere in the text, without regard to case; "*", "?"
        // and bracket sets in it are wildcards (see GridLikeMatcher).
        const bool match = containsCaseInsensitive(v, m_values.constFirst(), likeMatcher());
        // Only the first held value takes part in either operator; later ones are ignored.
        return op == FilterLike ? match : !match;
    }
    if (op == FilterLess || op == FilterLessEqual || op == FilterGreater || op == FilterGreaterEqual) {
        // An empty value (an SQL NULL) is neither less nor greater than
        // anything, as in SQL.
        if (!m_values.isEmpty() && (!v.isValid() || v.isNull()))
            return false;
        // Widened before the order test, so that valuesAs converts for int or qlonglong rather
        // than for a char or an enum.
        if (isWidened(v))
            return testOrder(GridFilterValueCodec::widened(v));
        return testOrder(v);
    }
    if (op == FilterEqual) {
        if (containsValue(v))
            return true;
        // Lets an empty text or a typed null match a held invalid value, which QVariant equality
        // alone would not do.
        return isBlank(v) && m_hasBlank;
    }
    if (op == FilterNotEqual) {
        if (containsValue(v))
            return false;
        // Mirrors the FilterEqual branch, so that for any cell exactly one of the two operators
        // passes. Change them together.
        if (isBlank(v))
            return !m_hasBlank;
        return true;
    }
    return m_values.isEmpty();
}

// The value must pass against each held value, not just one: with 5 and 8 under FilterLess, 4
// passes, while 6 fails because it is not below 5.
bool GridFilterValueCondition::testOrder(const QVariant &v) const
{
    const ValueOperator op = m_valueOperator;
    // This call has to come before m_convertedAreNumbers and m_convertedNumbers are read, since it
    // brings both up to date for this type.
    const QList<QVariant> &values = valuesAs(v.userType());
    const double number = m_convertedAreNumbers ? v.toDouble() : 0.0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const int c = m_convertedAreNumbers ? orv_compareDoubles(number, m_convertedNumbers[size_t(i)])
                                            : orv_compareVariants(v, values.at(i), false, false);
        // The last branch stands for FilterGreaterEqual: testValue sends only the four order
        // operators here.
        const bool pass = op == FilterLess        ? c < 0
                          : op == FilterLessEqual ? c <= 0
                          : op == FilterGreater   ? c > 0
                                                  : c >= 0;
        if (!pass)
            return false;
    }
    return true;
}

bool GridFilterValueCondition::isTrue(const QModelIndex &index)
{
    GridFilter *f = filter();
    // A current row scope supplies the cell value in place of the binding. If it has none for this
    // column and role, the row passes, as it does below when there is no binding.
    if (GridFilterRowScope *scope = GridFilterRowScope::current(f, index)) {
        const QVariant *v = scope->value(m_modelColumn, m_modelRole);
        return v ? testValue(*v) : true;
    }
    GridModelController *controller = f ? f->controller() : nullptr;
    GridModelDataBinding *binding = controller ? controller->getDataBinding(m_modelColumn) : nullptr;
    if (!binding)
        return true;
    QVariant v;
    // A failed read is tested as an empty value rather than letting the row through, so the order
    // operators reject it once values are held.
    if (!binding->getValue(index, m_modelRole, v))
        v = QVariant();
    return testValue(v);
}

GridFilterCondition *GridFilterValueCondition::clone() const
{
    return new GridFilterValueCondition(*this);
}

// Repeats the caption for each value: 5 and 7 on a column captioned Age give ('Age' Equal '5' OR
// 'Age' Equal '7'), with the words translated. The result is empty without a model or values.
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
            // An operator without a wording gives no text at all, dropping what was built so far.
            return QString();
        }
        text += quote + view->getDisplayText(m_modelColumn, w) + quote;
        // Bounds the text for long value lists. The check follows a whole value, so the result can
        // run past 1024 characters by that value's length; the later ones are left out.
        if (text.size() >= 1024)
            return text;
    }
    if (bracket)
        text += QLatin1Char(')');
    return text;
}

int GridFilterValueCondition::conditionCount() const
{
    // Each held value counts as one condition, matching the number of comparisons
    // createPresentation spells out.
    return int(m_values.size());
}

// Returns false at the first value that cannot be encoded. The elements started by then are not
// closed, so the caller cannot go on with the output.
bool GridFilterValueCondition::saveToXML(IXmlStreamWriter *xmlwriter)
{
    xmlwriter->writeStartElement(QStringLiteral("Orvane:ValueCondition"));
    xmlwriter->writeAttribute(QStringLiteral("column"), QString::number(m_modelColumn));
    // The name finds the column again after the model's columns changed.
    const GridModelController *controller = filter() ? filter()->controller() : nullptr;
    // The range check comes before the header and the binding are asked for, as a stored column
    // number may lie outside the present model.
    if (controller && controller->model() && m_modelColumn >= 0 && m_modelColumn < controller->getModelColumnCount()) {
        DocumentNames::write(xmlwriter, QStringLiteral("name"),
                             controller->model()->headerData(m_modelColumn, Qt::Horizontal).toString());
        // The id finds it again when the header texts change (another language).
        const GridModelDataBinding *binding = controller->getDataBinding(m_modelColumn);
        const QVariant id = binding ? binding->id() : QVariant();
        if (id.isValid())
            xmlwriter->writeAttribute(QStringLiteral("columnId"), id.toString());
    }
    xmlwriter->writeAttribute(QStringLiteral("role"), QString::number(int(m_modelRole)));
    xmlwriter->writeAttribute(QStringLiteral("operator"), QString::number(int(m_valueOperator)));
    for (const QVariant &v : std::as_const(m_values)) {
        const QString text = GridFilterValueCodec::encode(v);
        // The test is for null, not empty, because a null string is how encode reports a type it
        // does not write.
        if (text.isNull())
            return false;
        xmlwriter->writeStartElement(QStringLiteral("Orvane:Value"));
        xmlwriter->writeCharacters(text);
        xmlwriter->writeEndElement();
    }
    xmlwriter->writeEndElement();
    return true;
}

// Expects the reader to stand on the condition's start element. The column, role and operator are
// set before the values are read, so a false return can leave the condition partly changed.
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
    // This number stands as the column only if the document has neither id nor name, or there is
    // no model to look them up in.
    m_modelColumn = attributes.value(column).toInt();
    // A named column is looked up by its name: the number is only where it was
    // when the document was written. One the model no longer has is marked
    // lost, for the filter to drop the condition, never to test another column.
    const QString name = QStringLiteral("name");
    const QString columnId = QStringLiteral("columnId");
    const GridModelController *controller = filter() ? filter()->controller() : nullptr;
    // The id takes precedence: if no binding has it, the condition is marked lost without trying
    // the name, which only serves to report the loss.
    if (attributes.hasAttribute(columnId) && controller && controller->model()) {
        const GridModelDataBinding *binding =
            controller->getDataBindingById(QVariant(attributes.value(columnId).toString()));
        m_modelColumn = binding ? binding->column() : -1;
        if (m_modelColumn < 0)
            GridFilterPrivate::noteLostColumn(filter(), DocumentNames::read(attributes, QLatin1String("name")));
    } else if (attributes.hasAttribute(name) && controller && controller->model()) {
        const QString columnName = DocumentNames::read(attributes, QLatin1String("name"));
        // The saved number goes along as a hint that is checked first, so of two columns with the
        // same header the one still at its old place is chosen.
        m_modelColumn = controller->modelColumnByName(columnName, m_modelColumn);
        if (m_modelColumn < 0)
            GridFilterPrivate::noteLostColumn(filter(), columnName);
    }
    m_modelRole = Qt::ItemDataRole(attributes.value(role).toInt());
    m_valueOperator = ValueOperator(attributes.value(op).toInt());
    // Loading replaces the held values, and the reset also empties the index and the caches.
    clearValues();
    while (xmlreader->readNextStartElement()) {
        // An element without text is refused as well: the token after its start would be the end
        // element, not characters.
        if (xmlreader->qualifiedName() != QStringLiteral("Orvane:Value")
            || xmlreader->readNext() != QXmlStreamReader::Characters)
            return false;
        QVariant value;
        if (!GridFilterValueCodec::decode(xmlreader->text(), value))
            return false;
        // Goes through addValue so that the text index and the blank flag follow and repeated
        // values collapse into one.
        addValue(value);
        // Moves to the end of the value element, so that the next readNextStartElement looks for
        // its sibling.
        xmlreader->skipCurrentElement();
    }
    // The loop also ends when the XML breaks off; the error state tells that from a proper end.
    return !xmlreader->hasError();
}
