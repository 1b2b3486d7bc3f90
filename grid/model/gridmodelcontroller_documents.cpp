// The group-rows section of a grid layout and the column references of the
// summary section.
#include "gridmodelcontroller.h"

#include "io/documentnames_p.h"
#include "gridfiltervaluecodec_p.h"
#include "gridmodeldatabinding.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"

#include <QtCore/QHash>

namespace {

// Types a group value is read back as: the value types of a model cell that
// convert from text without side effects.
bool readableGroupType(int type)
{
    return GridFilterValueCodec::isScalarType(type);
}

QString textOf(const QVariant &value)
{
    if (value.userType() == QMetaType::QString)
        return value.toString();
    QString text;
    if (value.isValid())
        QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<QString>(), &text);
    return text;
}

// The value and model column of a group or parent element; false when the
// element names no value of a readable type or no column of the model.
bool readGroupValue(const GridModelController *controller, const QXmlStreamAttributes &attributes,
                    const QString &text, QVariant &value, int &column)
{
    bool ok = false;
    const int type = attributes.value(QStringLiteral("valueType")).toInt(&ok);
    if (!ok || !readableGroupType(type))
        return false;
    value = QVariant();
    if (type != QMetaType::UnknownType) {
        value = QVariant(text);
        if (!value.convert(QMetaType(type)))
            return false;
    } else if (!text.isEmpty()) {
        return false;
    }
    bool columnOk = false;
    column = attributes.hasAttribute(QStringLiteral("column"))
                 ? attributes.value(QStringLiteral("column")).toInt(&columnOk)
                 : -1;
    // A named column is looked up by its name; a group of a column that is
    // gone stays closed rather than opening another's.
    if (columnOk && controller->model() && attributes.hasAttribute(QStringLiteral("columnId"))) {
        const GridModelDataBinding *byId = controller->getDataBindingById(
            QVariant(attributes.value(QStringLiteral("columnId")).toString()));
        column = byId ? byId->column() : -1;
    } else if (columnOk && controller->model() && attributes.hasAttribute(QStringLiteral("columnName"))) {
        column = controller->modelColumnByName(DocumentNames::read(attributes, QLatin1String("columnName")), column);
    }
    return columnOk && column != -1;
}

} // namespace

bool GridModelController::saveToXML(IXmlStreamWriter *writer)
{
    const auto writeValueType = [writer](const QVariant &value) {
        const int type = value.userType();
        // Types of the application have no stable number: they are written
        // as "user type" with their name, and are not read back.
        writer->writeAttribute(QStringLiteral("valueType"),
                               QString::number(type >= QMetaType::User ? int(QMetaType::User) : type));
    };
    const auto writeColumn = [writer](const GridModelDataBinding *binding) {
        writer->writeAttribute(QStringLiteral("column"), QString::number(binding ? binding->column() : -1));
        // The name finds the column again after the model's columns changed.
        if (binding && binding->column() >= 0) {
            DocumentNames::write(writer, QStringLiteral("columnName"), binding->columnName());
            // The id finds it again when the header texts change (another language).
            const QVariant id = binding->id();
            if (id.isValid())
                writer->writeAttribute(QStringLiteral("columnId"), id.toString());
        }
    };
    writer->writeStartElement(QStringLiteral("Orvane:GridRows"));
    writer->writeStartElement(QStringLiteral("Orvane:Groups"));
    QHash<QString, int> texts;
    int counter = 0;
    for (const GridModelGroup &group : std::as_const(m_groups)) {
        if (!group.expanded)
            continue;
        writer->writeStartElement(QStringLiteral("Orvane:Group"));
        writeValueType(group.value);
        writeColumn(group.dataBinding);
        writer->writeAttribute(QStringLiteral("depth"), QString::number(group.depth));
        const QString text = textOf(group.value);
        if (text.isEmpty()) {
            // An empty text is carried as an empty value without a number, so
            // that the reader's numbering of texts stays the writer's.
            writer->writeAttribute(QStringLiteral("value"), QString());
        } else {
            const auto it = texts.constFind(text);
            if (it != texts.cend()) {
                writer->writeAttribute(QStringLiteral("index"), QString::number(it.value()));
            } else {
                writer->writeAttribute(QStringLiteral("index"), QString::number(counter));
                writer->writeAttribute(QStringLiteral("value"), text);
                texts.insert(text, counter++);
            }
        }
        if (group.value.userType() >= QMetaType::User)
            writer->writeAttribute(QStringLiteral("valueTypeName"),
                                   QString::fromLatin1(group.value.metaType().name()));
        // The enclosing groups, outermost first, so that the group opens
        // under them only. Their texts are written whole, outside the
        // numbering, as readers of older documents skip these elements.
        QList<const GridModelGroup *> parents;
        for (int p = group.parentListIndex; p >= 0; p = m_groups.at(p).parentListIndex)
            parents.prepend(&m_groups.at(p));
        for (const GridModelGroup *parent : std::as_const(parents)) {
            writer->writeStartElement(QStringLiteral("Orvane:Parent"));
            writeValueType(parent->value);
            writeColumn(parent->dataBinding);
            writer->writeAttribute(QStringLiteral("value"), textOf(parent->value));
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
    writer->writeEndElement();
    return true;
}

bool GridModelController::loadFromXML(IXmlStreamReader *reader)
{
    if (reader->tokenType() != QXmlStreamReader::StartElement
        || reader->qualifiedName() != QStringLiteral("Orvane:GridRows"))
        return false;
    bool groupsRead = false;
    QSet<GridModelGroupKey> keys;
    while (reader->readNextStartElement()) {
        if (reader->qualifiedName() != QStringLiteral("Orvane:Groups")) {
            reader->skipCurrentElement();
            continue;
        }
        groupsRead = true;
        keys.clear();
        QStringList table;
        bool ended = false;
        while (reader->readNextStartElement()) {
            if (reader->qualifiedName() != QStringLiteral("Orvane:Group")) {
                reader->skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = reader->attributes();
            if (!attributes.hasAttribute(QStringLiteral("valueType"))) {
                // Ends the groups here; the groups after it are unknown
                // children of the section and are skipped.
                ended = true;
                break;
            }
            const QStringView valueText = attributes.value(QStringLiteral("value"));
            QString text;
            bool found = false;
            if (!valueText.isEmpty()) {
                text = valueText.toString();
                table.append(text);
                found = true;
            } else if (attributes.hasAttribute(QStringLiteral("index"))) {
                bool indexOk = false;
                const int index = attributes.value(QStringLiteral("index")).toInt(&indexOk);
                if (indexOk && index >= 0 && index < table.size()) {
                    text = table.at(index);
                    found = true;
                }
            } else if (attributes.hasAttribute(QStringLiteral("value"))) {
                found = true; // an empty text
            }
            GridModelGroupKey key;
            bool readable = found && readGroupValue(this, attributes, text, key.value, key.column);
            while (reader->readNextStartElement()) {
                if (reader->qualifiedName() == QStringLiteral("Orvane:Parent")) {
                    const QXmlStreamAttributes parent = reader->attributes();
                    QVariant value;
                    int column = -1;
                    readable = readable
                               && readGroupValue(this, parent, parent.value(QStringLiteral("value")).toString(),
                                                 value, column);
                    key.parentValues.append(value);
                    key.parentColumns.append(column);
                }
                reader->skipCurrentElement();
            }
            // A group without parents, outermost or from an older document
            // that wrote none, opens the groups of its value at any depth.
            key.anyParents = key.parentValues.isEmpty();
            if (readable)
                keys.insert(key);
        }
        if (ended) {
            // The rest of the groups element, then on with the section.
            reader->skipCurrentElement();
            reader->skipCurrentElement();
        }
    }
    if (reader->hasError())
        return false;

    ++m_updateCount;
    if (groupsRead) {
        clearGroupingState();
        m_hiddenGroupKeys.clear();
        m_groupingState = keys;
        clearModelGroups();
        m_groupingChanged = true;
        m_changes |= ControllerRowsChanged;
    }
    --m_updateCount;
    applyChanges();
    return true;
}

GridModelDataBinding *GridModelController::readColumnReference(IXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    if (attributes.hasAttribute(QStringLiteral("columnId")))
        return getDataBindingById(QVariant(attributes.value(QStringLiteral("columnId")).toString()));
    if (attributes.hasAttribute(QStringLiteral("columnName"))) {
        const QString name = DocumentNames::read(attributes, QLatin1String("columnName"));
        bool numbered = false;
        const int hint = attributes.value(QStringLiteral("column")).toInt(&numbered);
        if (!numbered || !m_model)
            return getDataBindingByName(name);
        const int column = modelColumnByName(name, hint);
        return column == -1 ? nullptr : getDataBinding(column);
    }
    QStringView number;
    if (attributes.hasAttribute(QStringLiteral("groupColumn")))
        number = attributes.value(QStringLiteral("groupColumn"));
    else if (attributes.hasAttribute(QStringLiteral("column")))
        number = attributes.value(QStringLiteral("column"));
    else
        return nullptr;
    const int column = number.toInt();
    return column == -1 ? nullptr : getDataBinding(column);
}
