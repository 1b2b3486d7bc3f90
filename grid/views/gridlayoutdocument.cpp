/*
 * Saves a grid view's layout as XML and restores it. Saving writes the columns with their places,
 * widths, sorting and grouping, preceded in banded views by the bands, and then a Misc part with
 * options, filter, summary, rows and find panel. Loading reads the whole document into
 * GridLayoutData and tries the controller's sections on a scratch controller, so a document
 * refused by then leaves the layout untouched. Only after that is the layout applied, followed by
 * the sections in document order. Applying runs signal receivers that may delete the view or its
 * columns, hence the guard checks between the steps.
 */
#include "gridbandedtableview.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnbase_p.h"
#include "gridcolumnheaderlayout.h"
#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfindpanelprimitive.h"
#include "gridlayoutdocument_p.h"
#include "gridmodeldatabinding.h"
#include "gridsortcolumnrules.h"
#include "gridsummary.h"
#include "gridviewbase.h"
#include "gridviews_p.h"

#include "io/documentinput_p.h"
#include "io/documentnames_p.h"
#include "io/documentoutput_p.h"
#include <ixmlstreamreader.h>
#include <ixmlstreamwriter.h>
#include <xmlstreamreader.h>
#include <xmlstreamwriter.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// Written as the URI behind the Orvane prefix. Loading compares element names and not this URI.
const char layoutNamespace[] = "urn:orvane:grid-layout";

QString number(int value)
{
    // QString::number ignores the locale, so a document saved under one language reads back under
    // another.
    return QString::number(value);
}

// Serves the names that include the prefix, so "orvane:misc" passes as well. Names taken through
// localName are compared exactly, case included.
bool sameText(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Includes the prefix, as in Orvane:Misc, so a document that binds another prefix to the same URI
// does not match.
QString qualifiedName(const IXmlStreamReader *reader)
{
    return reader->qualifiedName().toString();
}

// Valid until the reader moves on: for comparing at once.
QStringSubset localName(const IXmlStreamReader *reader)
{
    return reader->name();
}

// The value of the first attribute of that qualified name, as QXmlStreamAttributes::value finds it, in one
// pass and without a copy; null when there is none.
const QXmlStreamAttribute *findAttribute(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == name)
            return &attribute;
    }
    return nullptr;
}

// Integers are read leniently: text that is not a number reads as 0.
std::optional<int> intAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    const QXmlStreamAttribute *attribute = findAttribute(attributes, QLatin1String(name));
    if (!attribute)
        return std::nullopt;
    bool ok = false;
    const int value = attribute->value().toInt(&ok, 10);
    // Absent and unreadable differ: an absent attribute gives no value, while "abc", "1.5" or a
    // number too large for an int gives 0, which then goes through the caller's range checks like
    // a written 0.
    return ok ? value : 0;
}

std::optional<bool> boolAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    const QXmlStreamAttribute *attribute = findAttribute(attributes, QLatin1String(name));
    if (!attribute)
        return std::nullopt;
    // An attribute that is present but empty reads as false, not as absent.
    return GridLayoutDocument::boolFromXmlText(attribute->value());
}

// A real that is not a finite number counts as absent.
std::optional<double> realAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    const QXmlStreamAttribute *attribute = findAttribute(attributes, QLatin1String(name));
    if (!attribute)
        return std::nullopt;
    bool ok = false;
    const double value = attribute->value().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The model column an element of a section names by its number and name, in the model the layout is
// applied to: numbers of names that several columns share are those of the model the document was written
// from, and the document's columns tell where each of them is now.
QString translatedColumn(const QXmlStreamAttributes &attributes, const GridLayoutColumnMap &columns)
{
    const QXmlStreamAttribute *number = findAttribute(attributes, QLatin1String("column"));
    // The map has entries only for names that several columns share; where it is empty, the
    // numbers in the sections are copied as they stand.
    if (!number || columns.isEmpty())
        return QString();
    // columnName is asked first, so where an element has both attributes, its name is not mistaken
    // for the column's.
    QString name = DocumentNames::read(attributes, QLatin1String("columnName"));
    if (name.isNull())
        name = DocumentNames::read(attributes, QLatin1String("name"));
    bool ok = false;
    const int stored = number->value().toInt(&ok);
    // With an entry that maps ("name", 4) to 5, an element with column 4 and columnName "name"
    // gets "5". A number that does not parse, a missing name or an unknown pair gives a null
    // string, and copyElement then keeps the attribute as written.
    const auto it = ok && !name.isNull() ? columns.constFind(qMakePair(name, stored)) : columns.cend();
    return it == columns.cend() ? QString() : QString::number(it.value());
}

// Copies the current element of the reader, with its children, into a
// document of its own that declares the prefixes in scope.
bool copyElement(IXmlStreamReader *reader, const QList<QXmlStreamNamespaceDeclaration> &inScope,
                 const GridLayoutColumnMap &columns, QByteArray *out)
{
    // One loop over the tokens with a depth count, begun on the element's start tag. On success
    // the reader is left on the matching end tag, from where the caller's loop goes on. False
    // means broken or cut-off input, a write error, or a section above the size limit; what out
    // holds then is not to be used.
    out->clear();
    QBuffer buffer(out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    int depth = 0;
    for (;;) {
        switch (reader->tokenType()) {
        case QXmlStreamReader::StartElement: {
            writer.writeStartElement(qualifiedName(reader));
            QList<QXmlStreamNamespaceDeclaration> declarations = reader->namespaceDeclarations();
            // Only the copied root needs the declarations from outside, as prefixes declared
            // further in are copied with their own elements. A prefix that the root declares
            // itself wins over the outer one; writing both would put the same declaration on the
            // tag twice.
            if (depth == 0) {
                for (const QXmlStreamNamespaceDeclaration &outer : inScope) {
                    const bool shadowed = std::any_of(declarations.cbegin(), declarations.cend(),
                                                      [&outer](const QXmlStreamNamespaceDeclaration &d) {
                                                          return d.prefix() == outer.prefix();
                                                      });
                    if (!shadowed)
                        declarations.append(outer);
                }
            }
            // Written right after the start tag, while the writer still has it open, so the
            // declarations land on this element.
            for (const QXmlStreamNamespaceDeclaration &d : std::as_const(declarations)) {
                if (d.prefix().isEmpty())
                    writer.writeDefaultNamespace(d.namespaceUri().toString());
                else
                    writer.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
            }
            const QXmlStreamAttributes attributes = reader->attributes();
            const QString column = translatedColumn(attributes, columns);
            // Runs for nested elements too, so a column number deep inside a section is translated
            // as well.
            for (const QXmlStreamAttribute &a : attributes) {
                const bool translated = !column.isNull() && a.qualifiedName() == QLatin1String("column");
                writer.writeAttribute(a.qualifiedName().toString(), translated ? column : a.value().toString());
            }
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Text made of blanks alone, such as the indentation between tags, is dropped.
            // Comments and processing instructions fall to the default case and are left out too.
            if (!reader->isWhitespace())
                writer.writeCharacters(reader->text().toString());
            break;
        default:
            break;
        }
        // Has to come before readNext: the matching end tag brings the depth back to 0, and the
        // reader must not move past it.
        if (depth == 0)
            break;
        // Checked after each token, so the copying of a huge section stops early instead of taking
        // memory for all of it.
        if (out->size() > GridLayoutDocument::MaximumSectionSize)
            return false;
        reader->readNext();
        // Input that breaks off inside the section would never bring the depth back to 0, so the
        // loop has to end here.
        if (reader->hasError() || reader->tokenType() == QXmlStreamReader::Invalid
            || reader->tokenType() == QXmlStreamReader::EndDocument)
            return false;
    }
    writer.writeEndDocument();
    return !writer.hasError();
}

// A reader on a copied section, positioned on its root element.
struct SectionReader
{
    explicit SectionReader(const QByteArray &xml)
        : bytes(xml)
        , buffer(&bytes)
        , reader(&buffer)
    {
        buffer.open(QIODevice::ReadOnly);
        // Passes over the start of the document. Bytes without an element end the loop at the end
        // of the input.
        while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        }
    }
    // The order of these members matters: they are initialised as declared, the buffer points to
    // the bytes and the reader to the buffer.
    QByteArray bytes;
    QBuffer buffer;
    XmlStreamReader reader;
};

// Whether a column read from the document is still one of the view's: the receivers of the signals that
// applying emits may add or remove columns, so the set is gathered again whenever the list's membership moved.
class LayoutLiveColumns
{
public:
    // Keeps references, so the list and the counter must outlive this object and be the view's
    // own; with copies, later changes would go unnoticed.
    LayoutLiveColumns(const QList<GridColumnBase *> &columns, const quint64 &generation)
        : m_columns(columns)
        , m_generation(generation)
    {
    }
    bool contains(GridColumnBase *column)
    {
        if (!column)
            return false;
        if (!m_built || m_builtFor != m_generation) {
            m_set = QSet<GridColumnBase *>(m_columns.cbegin(), m_columns.cend());
            m_builtFor = m_generation;
            m_built = true;
        }
        // Only the address is looked up and the column is not dereferenced, so this can be asked
        // about a column that is already gone. Between changes of the list the same set answers
        // again without being rebuilt.
        return m_set.contains(column);
    }

private:
    const QList<GridColumnBase *> &m_columns;
    const quint64 &m_generation;
    QSet<GridColumnBase *> m_set;
    quint64 m_builtFor = 0;
    bool m_built = false;
    Q_DISABLE_COPY(LayoutLiveColumns)
};

// The update bracket for code that runs receivers of the view's signals: a
// receiver may delete the view, which then gets no end.
class GuardedUpdate
{
public:
    explicit GuardedUpdate(GridViewBase *view)
        : m_view(view)
    {
        m_view->beginUpdate();
    }
    ~GuardedUpdate()
    {
        if (m_view)
            m_view->endUpdate();
    }

private:
    QPointer<GridViewBase> m_view;
    Q_DISABLE_COPY(GuardedUpdate)
};

} // namespace

// Reads an empty text, "0" and "false" in any case as false and other text as true, so "1", "yes"
// and even "00" are true.
bool GridLayoutDocument::boolFromXmlText(QStringView text)
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return false;
    return text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// Keeps six significant digits: 1.0 becomes "1" and a third becomes "0.333333", so a width read
// back can differ slightly from the one that was saved.
QString GridLayoutDocument::realToXmlText(double value)
{
    return QString::number(value, 'g', 6);
}

// Entry points of the grid widget.

bool GridBase::saveLayoutToXML(IXmlStreamWriter *writer, SaveOptions options)
{
    GridViewBase *view = rootView();
    if (!view || !writer)
        return false;
    // Nothing was asked for, which counts as success; the writer is left untouched.
    if (options == SaveNone)
        return true;
    return view->saveToXML(writer, int(options));
}

bool GridBase::saveLayoutToDevice(QIODevice *device, SaveOptions options)
{
    // isWritable() is false for a device that is not open yet, so the caller has to open it first.
    if (!device || !device->isWritable())
        return false;
    XmlStreamWriter writer(device);
    if (options.testFlag(SaveAutoFormatting))
        writer.setAutoFormatting(true);
    // A device that refused the bytes is a failed save.
    return DocumentOutput::finish(device, saveLayoutToXML(&writer, options) && !writer.hasError());
}

bool GridBase::saveLayoutToFile(const QString &fileName, SaveOptions options)
{
    // Asked before the file is touched, so a grid without a view does not replace an earlier file.
    if (!rootView())
        return false;
    // The earlier file stays in place unless the whole document was written.
    return DocumentOutput::saveToFile(fileName, [this, options](QIODevice *device) {
        return saveLayoutToDevice(device, options);
    });
}

bool GridBase::loadLayoutFromXML(IXmlStreamReader *reader)
{
    GridViewBase *view = rootView();
    if (!view || !reader)
        return false;
    // Held in a named local so that it lasts until the view has finished reading; a temporary
    // would end on this line.
    const DocumentReadBudget<IXmlStreamReader> budget(reader);
    return view->loadFromXML(reader);
}

// The load functions feed each other: a file is opened and passed on as a device, the device gets
// an XML reader, and loadLayoutFromXML hands that reader to the view. Saving is chained in the
// same way.
bool GridBase::loadLayoutFromDevice(QIODevice *device)
{
    if (!rootView())
        return false;
    return DocumentInput::load(device, [this](QIODevice *document) {
        XmlStreamReader reader(document);
        return loadLayoutFromXML(&reader);
    });
}

bool GridBase::loadLayoutFromFile(const QString &fileName)
{
    if (!rootView())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadLayoutFromDevice(&file);
}

// Saving.

bool GridViewBase::saveToXML(IXmlStreamWriter *writer, int options)
{
    writer->writeStartDocument();
    // As with QXmlStreamWriter, a namespace declared before an element goes onto the next start
    // tag, so this has to come before the root element is started.
    writer->writeNamespace(QString::fromLatin1(layoutNamespace), QStringLiteral("Orvane"));
    writer->writeStartElement(QStringLiteral("Orvane:GridStorage"));
    writer->writeAttribute(QStringLiteral("type"), QStringLiteral("layout"));
    // Has to stay one of the versions that loadFromXML lists, or the grid would refuse its own
    // documents.
    writer->writeAttribute(QStringLiteral("version"), QStringLiteral("2.3"));
    // A section that could not be written whole fails the save, and the
    // document is left unended: a writer that owns its file puts it in place
    // only at the document's end, so the file saved before stays as it was,
    // and what a device took is refused when read.
    if (!saveLayoutToXML(writer, options) || !saveMiscToXML(writer, options))
        return false;
    writer->writeEndElement();
    writer->writeEndDocument();
    return !writer->hasError();
}

bool GridViewBase::saveLayoutToXML(IXmlStreamWriter *writer, int)
{
    QList<GridColumn *> ordered;
    ordered.reserve(m_columns.size());
    // Among equal visual indexes the later column of the list comes first.
    for (auto it = m_columns.crbegin(); it != m_columns.crend(); ++it) {
        GridColumn *column = qobject_cast<GridColumn *>(*it);
        // A column of another class fails the save before the Columns element is begun.
        if (!column)
            return false;
        ordered.append(column);
    }
    QList<int> visual;
    visual.reserve(ordered.size());
    for (GridColumn *column : std::as_const(ordered))
        visual.append(getVisualIndex(column));
    QList<int> order(ordered.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts positions, so that ordered and visual stay in step. For a list A, B, C with visual
    // indexes 1, 0, 1, ordered is {C, B, A} and visual is {1, 0, 1}; order becomes {1, 0, 2},
    // which writes B, C, A.
    std::stable_sort(order.begin(), order.end(), [&visual](int a, int b) { return visual.at(a) < visual.at(b); });

    // A name that more than one column has (a join's two "name" columns) is
    // told apart by the model column, which readers look at then.
    QHash<QString, int> nameCounts;
    for (GridColumn *column : std::as_const(ordered)) {
        if (GridModelDataBinding *binding = column->dataBinding())
            ++nameCounts[binding->columnName()];
    }

    writer->writeStartElement(QStringLiteral("Orvane:Columns"));
    for (int i : std::as_const(order)) {
        GridColumn *column = ordered.at(i);
        writer->writeStartElement(QStringLiteral("Orvane:Column"));
        GridModelDataBinding *binding = column->dataBinding();
        const QString name = binding ? binding->columnName() : QString();
        DocumentNames::write(writer, QStringLiteral("name"), name);
        // With two columns called "name" on model columns 1 and 4, their elements get the ids 1
        // and 4, by which loading ranks them. A unique name goes without an id, so it is found
        // even where the model's columns have moved.
        if (binding && nameCounts.value(name) > 1)
            writer->writeAttribute(QStringLiteral("id"), number(binding->column()));
        // A column id given by the binding is stored as text. Loading tries it before the name.
        if (binding && binding->id().isValid())
            writer->writeAttribute(QStringLiteral("hid"), binding->id().toString());
        // Has to come before saveTableColumnLayout: it still adds attributes to the Column tag,
        // and starting the TabularData child closes that tag.
        saveColumnBaseLayout(column, writer);
        saveTableColumnLayout(column, writer);
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

// Serves columns and bands alike. Enums are stored by their numeric value, so renumbering one
// would change what existing documents mean.
bool GridViewBase::saveColumnBaseLayout(const GridColumnBase *column, IXmlStreamWriter *writer) const
{
    writer->writeAttribute(QStringLiteral("iconAlignment"), number(int(column->iconAlignment())));
    writer->writeAttribute(QStringLiteral("textAlignment"), number(int(column->textAlignment())));
    writer->writeAttribute(QStringLiteral("textElideMode"), number(int(column->textElideMode())));
    writer->writeAttribute(QStringLiteral("visible"), column->isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

bool GridViewBase::saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer)
{
    writer->writeStartElement(QStringLiteral("Orvane:TabularData"));
    writer->writeAttribute(QStringLiteral("visual"), number(getVisualIndex(column)));
    double width = 0.0;
    if (GridColumnHeaderLayout *header = orv_headerLayout(this)) {
        // A column without a header item is saved with width 0.
        if (GridColumnHeaderItem *item = header->findItem(column))
            width = item->widthFactor();
    }
    writer->writeAttribute(QStringLiteral("width"), GridLayoutDocument::realToXmlText(width));
    writer->writeAttribute(QStringLiteral("sortOrder"), number(int(getColumnSortOrder(column))));
    // The priority among sorted columns; readers that do not know it restore
    // sorting in document order.
    if (m_controller && column->dataBinding()) {
        const GridSortColumnRules *rules = m_controller->sortRules();
        // The position in the controller's rule list is the priority. With sorting by Country and
        // then City, the City element gets sortIndex 1, wherever it stands in the document.
        for (int i = 0; i < rules->sortRulesCount(); ++i) {
            if (rules->sortRule(i)->dataBinding == column->dataBinding()) {
                writer->writeAttribute(QStringLiteral("sortIndex"), number(i));
                break;
            }
        }
    }
    const int group = columnGroupIndex(column);
    // Left out for a column that is not grouped; loading takes the missing attribute as -1.
    if (group != -1)
        writer->writeAttribute(QStringLiteral("group"), number(group));
    writer->writeEndElement();
    return true;
}

bool GridViewBase::saveMiscToXML(IXmlStreamWriter *writer, int options)
{
    writer->writeStartElement(QStringLiteral("Orvane:Misc"));
    writer->writeStartElement(QStringLiteral("Orvane:Options"));
    writer->writeAttribute(QStringLiteral("groupsHeader"), m_options->groupsHeader() ? QStringLiteral("1") : QStringLiteral("0"));
    writer->writeAttribute(QStringLiteral("footerSummary"),
                           m_options->isFooterSummaryVisible() ? QStringLiteral("1") : QStringLiteral("0"));
    writer->writeAttribute(QStringLiteral("groupSummary"), number(int(m_options->groupSummaryPlace())));
    // A disabled or neutral zoom is not written, and on loading the missing attribute sets the
    // factor to 1.0.
    if (m_options->zoomEnabled() && m_options->zoomFactor() != 1.0)
        writer->writeAttribute(QStringLiteral("zoom"), GridLayoutDocument::realToXmlText(m_options->zoomFactor()));
    GridFindPanelPrimitive *panel = orv_findPanel(this);
    const bool panelShown = panel && panel->isPanelVisible();
    // A hidden panel has no section; without this mark a reader could not tell it from a document saved
    // without the panel, and would keep the panel it finds open.
    if ((options & GridBase::SaveFindPanel) && !panelShown)
        writer->writeAttribute(QStringLiteral("findPanel"), QStringLiteral("0"));
    writer->writeEndElement();
    if (m_controller) {
        // The order written here is also the order of effect: loading applies the sections as they
        // stand in the document, so the filter comes before the summary and the rows.
        if ((options & GridBase::SaveFilter) && m_controller->filter()
            && !m_controller->filter()->saveDataToXML(writer, (options & GridBase::SaveFilterHistory) != 0))
            return false;
        if ((options & GridBase::SaveSummary) && m_controller->summary()
            && !m_controller->summary()->saveToXML(writer))
            return false;
        if ((options & GridBase::SaveRows) && !m_controller->saveToXML(writer))
            return false;
    }
    if ((options & GridBase::SaveFindPanel) && panelShown) {
        writer->writeStartElement(QStringLiteral("Orvane:FindPanel"));
        writer->writeAttribute(QStringLiteral("text"), panel->findText());
        writer->writeAttribute(QStringLiteral("filter"), panel->isFilterChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        writer->writeAttribute(QStringLiteral("caseSensitivity"),
                               panel->caseSensitivity() == Qt::CaseSensitive ? QStringLiteral("1") : QStringLiteral("0"));
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

// Loading: the document is read whole into GridLayoutData, then applied.

bool GridViewBase::loadFromXML(IXmlStreamReader *reader)
{
    // Without a model there are no columns to apply the layout to.
    if (!reader || isDestroying() || !m_controller || !m_controller->model())
        return false;
    GridLayoutData data;
    // The first token has to be the start of the document, so a reader that has already moved on
    // is refused.
    if (reader->readNext() != QXmlStreamReader::StartDocument || !reader->readNextStartElement())
        return false;
    if (!sameText(qualifiedName(reader), "Orvane:GridStorage"))
        return false;
    const QXmlStreamAttributes rootAttributes = reader->attributes();
    // Compared as text and not as numbers, so "2.30" is refused like an unknown version.
    static const char *const versions[] = {"1.1", "1.2", "2.0", "2.1", "2.2", "2.3"};
    const QString version = rootAttributes.value(QLatin1String("version")).toString();
    if (std::none_of(std::begin(versions), std::end(versions),
                     [&version](const char *v) { return version == QLatin1String(v); }))
        return false;
    if (rootAttributes.value(QLatin1String("type")) != QLatin1String("layout"))
        return false;
    const QList<QXmlStreamNamespaceDeclaration> rootNamespaces = reader->namespaceDeclarations();
    // The virtual loader decides which element has to come first: Columns in a plain view, Bands
    // in a banded one. A document of the one kind is therefore refused by a view of the other.
    if (!reader->readNextStartElement() || !loadLayoutFromXML(reader, &data))
        return false;
    if (!reader->readNextStartElement() || !sameText(qualifiedName(reader), "Orvane:Misc"))
        return false;
    // The sections inside Misc need the prefixes that the root declared.
    data.namespaces = rootNamespaces;
    if (!loadMiscFromXML(reader, &data))
        return false;
    // The reader stands on the end tag of Misc, so this passes whatever else the root holds and
    // stops at the root's own end tag. The remainder has to be read successfully as well before
    // anything is applied.
    reader->skipCurrentElement();
    if (!DocumentInput::readToEnd(reader))
        return false;

    // The controller's sections are tried first on a controller of their own:
    // their readers refuse only what is malformed, whatever the model, so a
    // section that passes there is applied below without fail.
    if (!data.sections.isEmpty()) {
        GridModelController scratch(nullptr);
        for (const GridLayoutData::Section &section : std::as_const(data.sections)) {
            if (!applySection(&scratch, section))
                return false;
        }
    }

    // A receiver run by the calls below may delete this view. Once the guard is null no member may
    // be touched, which is why those returns do not put m_deferRowsLayout back.
    QPointer<GridViewBase> guard(this);
    // The open edit belongs to the record it was opened on, which the layout
    // may move or hide: it is posted first, as a focus leaving does, or
    // dropped where its value is refused.
    if (isEditing() && !closeEditor() && guard)
        hideEditor();
    if (!guard || !m_controller)
        return false;
    bool applied = true;
    QStringList lostColumns;
    // The former value is put back only after the update bracket has closed, so its endUpdate
    // still runs with the rows layout deferred.
    const bool deferRows = m_deferRowsLayout;
    m_deferRowsLayout = true;
    {
        GuardedUpdate lock(this);
        applied = applyLayout(data);
        if (!guard)
            return false;
        for (const GridLayoutData::Section &section : std::as_const(data.sections)) {
            // The first failure stops the remaining sections. The controller is asked for again on
            // each round, as a receiver may have changed it.
            if (!applied || !m_controller)
                break;
            // Without keepFocusedRow the focused row is cleared before the rows are restored,
            // while the focused column stays.
            if (section.kind == GridLayoutData::Section::GridRows && !m_options->keepFocusedRow())
                m_controller->setFocusCell(GridRow(), focusedColumnIndex());
            applied = applySection(m_controller, section);
            if (!guard)
                return false;
            if (applied && section.kind == GridLayoutData::Section::Filter && m_controller->filter()) {
                // Kept until the end, where it is reported together with the missing bands in one
                // message.
                lostColumns = GridFilterPrivate::takeLostColumns(m_controller->filter());
                // The filter panel follows what was loaded: shown for an active filter, hidden for
                // none, whatever it was before.
                if (m_controller->filter()->isActive())
                    showFilterPanel();
                else
                    hideFilterPanel();
                if (!guard)
                    return false;
            }
        }
    }
    if (!guard)
        return false;
    m_deferRowsLayout = deferRows;
    // Told once the layout is in place, outside its update.
    QStringList problems;
    if (!lostColumns.isEmpty()) {
        QStringList quoted;
        for (const QString &name : std::as_const(lostColumns))
            quoted.append(QLatin1Char('\'') + name + QLatin1Char('\''));
        problems.append(GridBase::tr_compatible("The filter conditions on these columns were dropped, the model has "
                                                "no such columns: %1")
                            .arg(quoted.join(QLatin1String(", "))));
    }
    // Numbers from band elements and from column elements are gathered, sorted and made unique: 5,
    // 3 and 5 are reported as 3, 5.
    QList<int> missingBands = data.missingBands;
    for (const GridLayoutColumnData &c : std::as_const(data.columns)) {
        if (c.missingBand)
            missingBands.append(*c.missingBand);
    }
    if (applied && !missingBands.isEmpty()) {
        std::sort(missingBands.begin(), missingBands.end());
        missingBands.erase(std::unique(missingBands.begin(), missingBands.end()), missingBands.end());
        QStringList numbers;
        for (int band : std::as_const(missingBands))
            numbers.append(QString::number(band));
        problems.append(GridBase::tr_compatible("The view has no bands of these numbers; their settings were left "
                                                "out and their columns stay in their bands: %1")
                            .arg(numbers.join(QLatin1String(", "))));
    }
    if (!problems.isEmpty()) {
        raiseError(GridBase::tr_compatible("Layout Error"), problems.join(QLatin1Char('\n')));
        if (!guard)
            return false;
    }
    return applied;
}

// Runs on the scratch controller and then on the live one, so it must work on its parameter and
// not on m_controller. Each call sets a new reader on the stored bytes, which lets the same
// section be read twice.
bool GridViewBase::applySection(GridModelController *controller, const GridLayoutData::Section &section)
{
    SectionReader sectionReader(section.xml);
    switch (section.kind) {
    case GridLayoutData::Section::Summary:
        return controller->summary() && controller->summary()->loadFromXML(&sectionReader.reader);
    case GridLayoutData::Section::GridRows:
        return controller->loadFromXML(&sectionReader.reader);
    case GridLayoutData::Section::Filter:
        // The section is written whole: one without a condition is of a view that had none.
        return controller->filter()
               && GridFilterPrivate::readFilterElement(controller->filter(), &sectionReader.reader, true);
    }
    return false;
}

// Matches each Column element to a column of the view: by hid first, then by name, and by id alone
// where there is no name. A name that several view columns share is settled after the loop, as a
// rank needs the stored numbers of all the elements of that name.
bool GridViewBase::loadLayoutFromXML(IXmlStreamReader *reader, GridLayoutData *data)
{
    if (localName(reader) != QLatin1String("Columns"))
        return false;
    // Asking every column for its model column's name per document column is quadratic in the columns
    // and formats each header again: the names are gathered once, with the view's columns of each name
    // in model column order.
    QHash<QString, QList<GridColumnBase *>> byName;
    bool byNameBuilt = false;
    // Built when the first name is asked for, so a document matched by hid alone does not pay for
    // it. The reference returned points into byName, which stays unchanged once it is built.
    const auto columnsNamed = [this, &byName, &byNameBuilt](const QString &name) -> const QList<GridColumnBase *> & {
        if (!byNameBuilt) {
            byNameBuilt = true;
            byName.reserve(m_columns.size());
            QList<QPair<int, GridColumnBase *>> bound;
            for (GridColumnBase *column : std::as_const(m_columns)) {
                GridColumn *data = qobject_cast<GridColumn *>(column);
                if (data && data->dataBinding())
                    bound.append(qMakePair(data->dataBinding()->column(), column));
            }
            std::stable_sort(bound.begin(), bound.end(),
                             [](const QPair<int, GridColumnBase *> &a, const QPair<int, GridColumnBase *> &b) {
                                 return a.first < b.first;
                             });
            for (const auto &entry : std::as_const(bound))
                byName[getDataBinding(entry.second)->columnName()].append(entry.second);
        }
        static const QList<GridColumnBase *> none;
        const auto it = byName.constFind(name);
        return it == byName.cend() ? none : *it;
    };
    // Elements of a name the view's columns share, placed once all elements are read: their stored
    // model column numbers rank them among the elements of that name, which gives their column.
    struct Repeated
    {
        // An index and not a pointer, as data->columns still grows and may move its elements.
        qsizetype at; // in data->columns
        QString name;
        int stored;
    };
    QList<Repeated> repeated;
    QHash<QString, QList<int>> storedByName;
    int documentColumns = 0;
    while (reader->readNextStartElement()) {
        if (localName(reader) != QLatin1String("Column"))
            return false;
        // Counts the unmatched elements too, to tell at the end whether any were left out.
        ++documentColumns;
        const QXmlStreamAttributes attributes = reader->attributes();
        GridColumnBase *column = nullptr;
        bool identified = true;
        bool ranked = false;
        QString name;
        int stored = -1;
        if (findAttribute(attributes, QLatin1String("name"))) {
            name = DocumentNames::read(attributes, QLatin1String("name"));
            if (const QXmlStreamAttribute *id = findAttribute(attributes, QLatin1String("id"))) {
                bool ok = false;
                stored = id->value().toInt(&ok);
                // Gathered even if the element is matched by hid afterwards, since a rank is a
                // place among all the numbers stored for the name. A number that is unreadable or
                // negative counts as none.
                if (ok && stored >= 0)
                    storedByName[name].append(stored);
                else
                    stored = -1;
            }
        }
        if (const QXmlStreamAttribute *hid = findAttribute(attributes, QLatin1String("hid"))) {
            const QVariant id(hid->value().toString());
            for (GridColumnBase *candidate : std::as_const(m_columns)) {
                GridModelDataBinding *binding = getDataBinding(candidate);
                const QVariant candidateId = binding ? binding->id() : QVariant();
                if (!candidateId.isValid())
                    break;
                if (candidateId == id) {
                    column = candidate;
                    break;
                }
            }
        }
        if (!column) {
            if (findAttribute(attributes, QLatin1String("name"))) {
                const QList<GridColumnBase *> &named = columnsNamed(name);
                // Where the name is unique or has no stored number, the first column of that name.
                if (named.size() > 1 && stored >= 0)
                    ranked = true;
                else if (!named.isEmpty())
                    column = named.constFirst();
            } else if (const QXmlStreamAttribute *id = findAttribute(attributes, QLatin1String("id")))
                column = getColumnByModelColumn(id->value().toInt());
            else
                identified = false;
        }
        // A column that the view lacks is no error: its element is passed over with its children
        // and the loop goes on.
        if ((!column && !ranked) || !identified) {
            reader->skipCurrentElement();
            if (reader->hasError())
                return false;
            continue;
        }
        GridLayoutColumnData columnData;
        columnData.column = column;
        // The attributes have to be read first, as they are gone once the reader moves on to the
        // child elements. The skip further down then passes what is left and stops at the end of
        // Column.
        if (!loadColumnBaseLayout(&columnData.base, reader))
            return false;
        if (!reader->readNextStartElement() || !loadTableColumnLayout(&columnData, reader))
            return false;
        reader->skipCurrentElement();
        // Taken before the append, so the size is the index that the element is about to get. Its
        // column stays null until the ranking below.
        if (ranked)
            repeated.append({data->columns.size(), name, stored});
        data->columns.append(columnData);
    }
    // readNextStartElement returns false on an error as well, so this check tells a finished
    // Columns element from a broken one.
    if (reader->tokenType() != QXmlStreamReader::EndElement || reader->hasError())
        return false;
    if (!repeated.isEmpty()) {
        for (auto it = storedByName.begin(); it != storedByName.end(); ++it) {
            std::sort(it->begin(), it->end());
            // Equal numbers count once, or those behind them would rank too high: with 1, 1 and 4,
            // the 4 must have rank 1 and not 2.
            it->erase(std::unique(it->begin(), it->end()), it->end());
        }
        QSet<GridColumnBase *> taken;
        // Columns that are already matched, for instance by hid, must not be claimed again by
        // rank.
        for (const GridLayoutColumnData &c : std::as_const(data->columns)) {
            if (c.column)
                taken.insert(c.column);
        }
        for (const Repeated &r : std::as_const(repeated)) {
            const QList<int> &stored = storedByName[r.name];
            // Say the document has "name" with the numbers 1 and 4, and the view has it on model
            // columns 2 and 5. Number 4 has rank 1, so it gets the view's second such column, and
            // modelColumns maps ("name", 4) to 5. A rank beyond the view's columns of that name
            // finds none.
            const qsizetype rank = std::lower_bound(stored.cbegin(), stored.cend(), r.stored) - stored.cbegin();
            const QList<GridColumnBase *> &named = columnsNamed(r.name);
            GridColumnBase *column = rank < named.size() ? named.at(rank) : nullptr;
            // Two elements of one stored number: the first keeps the column.
            if (column && taken.contains(column))
                column = nullptr;
            data->columns[r.at].column = column;
            if (!column)
                continue;
            taken.insert(column);
            // The sections of Misc are translated with this map while they are copied, so the
            // columns have to be read before Misc.
            if (GridModelDataBinding *binding = getDataBinding(column))
                data->modelColumns.insert(qMakePair(r.name, r.stored), binding->column());
        }
        // Elements that found no column are dropped only now, as erasing earlier would shift the
        // indexes kept in repeated.
        data->columns.erase(std::remove_if(data->columns.begin(), data->columns.end(),
                                           [](const GridLayoutColumnData &c) { return !c.column; }),
                            data->columns.end());
    }
    // Columns that the grid does not have are skipped; a layout none of
    // whose columns it has is of another grid.
    if (documentColumns > 0 && data->columns.isEmpty())
        return false;
    // Tells a banded view that the saved band widths were made for more columns than it could
    // match.
    data->columnsSkipped = documentColumns > data->columns.size();
    return true;
}

// Reads attributes without moving the reader, so the caller can go on to the child elements. An
// icon appearance or elide mode outside its range refuses the document, as applying casts both to
// their enums.
bool GridViewBase::loadColumnBaseLayout(GridLayoutItemData *item, IXmlStreamReader *reader) const
{
    const QXmlStreamAttributes attributes = reader->attributes();
    item->iconApperance = intAttribute(attributes, "iconApperance");
    item->iconAlignment = intAttribute(attributes, "iconAlignment");
    item->textAlignment = intAttribute(attributes, "textAlignment");
    item->textElideMode = intAttribute(attributes, "textElideMode");
    item->visible = boolAttribute(attributes, "visible");
    if (item->iconApperance && (*item->iconApperance < Orvane::IconInvisible || *item->iconApperance > Orvane::IconAlignRight))
        return false;
    if (item->textElideMode && (*item->textElideMode < Qt::ElideLeft || *item->textElideMode > Qt::ElideNone))
        return false;
    // Only the alignment bits are kept.
    const int alignmentMask = int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    if (item->iconAlignment)
        item->iconAlignment = *item->iconAlignment & alignmentMask;
    if (item->textAlignment)
        item->textAlignment = *item->textAlignment & alignmentMask;
    return true;
}

bool GridViewBase::loadTableColumnLayout(GridLayoutColumnData *column, IXmlStreamReader *reader)
{
    if (localName(reader) != QLatin1String("TabularData"))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    column->visual = intAttribute(attributes, "visual");
    // A negative place refuses the whole document, while a negative width is just dropped and
    // leaves the column's width alone.
    if (column->visual && *column->visual < 0)
        return false;
    column->width = realAttribute(attributes, "width");
    if (column->width && *column->width < 0.0)
        column->width.reset();
    if (column->width)
        column->width = qMin(*column->width, GridLayoutDocument::MaximumWidth);
    column->sortOrder = intAttribute(attributes, "sortOrder");
    if (column->sortOrder && (*column->sortOrder < Orvane::SortNone || *column->sortOrder > Orvane::SortDescending))
        return false;
    column->sortIndex = intAttribute(attributes, "sortIndex");
    // A negative priority is dropped on its own: the sort order is still restored, in document
    // order.
    if (column->sortIndex && *column->sortIndex < 0)
        column->sortIndex.reset();
    // Only grouped columns carry a level: a column without one is not grouped.
    column->group = intAttribute(attributes, "group").value_or(-1);
    // Lower numbers count as not grouped too, so from here on group has a value, and it is -1 or
    // more.
    if (*column->group < -1)
        column->group = -1;
    reader->skipCurrentElement();
    return !reader->hasError();
}

bool GridViewBase::loadMiscFromXML(IXmlStreamReader *reader, GridLayoutData *data)
{
    // The children may come in any order, and unknown ones are skipped, so an addition to Misc
    // does not stop this reader. Without an Options element its settings stay unset and the view
    // keeps its own.
    while (reader->readNextStartElement()) {
        const QString name = qualifiedName(reader);
        const QXmlStreamAttributes attributes = reader->attributes();
        GridLayoutData::Section section;
        if (sameText(name, "Orvane:Options")) {
            data->groupsHeader = boolAttribute(attributes, "groupsHeader");
            data->footerSummary = boolAttribute(attributes, "footerSummary");
            data->groupSummary = intAttribute(attributes, "groupSummary");
            if (data->groupSummary
                && (*data->groupSummary < GridViewOptions::SummaryHidden
                    || *data->groupSummary > GridViewOptions::SummaryRowFooter))
                return false;
            // Zoom is written only when the view is zoomed.
            data->zoom = realAttribute(attributes, "zoom").value_or(1.0);
            // Compares an optional with false, which holds only where the attribute is present and
            // reads as false. A missing attribute compares unequal, so a document without the mark
            // leaves the panel as it is.
            data->findPanelHidden = boolAttribute(attributes, "findPanel") == false;
            reader->skipCurrentElement();
            continue;
        }
        if (sameText(name, "Orvane:FindPanel")) {
            data->hasFindPanel = true;
            data->findText = attributes.value(QLatin1String("text")).toString();
            data->findFilter = boolAttribute(attributes, "filter").value_or(false);
            data->findCaseSensitive = boolAttribute(attributes, "caseSensitivity").value_or(false);
            reader->skipCurrentElement();
            continue;
        }
        if (sameText(name, "Orvane:Summary"))
            section.kind = GridLayoutData::Section::Summary;
        else if (sameText(name, "Orvane:GridRows"))
            section.kind = GridLayoutData::Section::GridRows;
        else if (sameText(name, "Orvane:Filter"))
            section.kind = GridLayoutData::Section::Filter;
        else {
            reader->skipCurrentElement();
            continue;
        }
        // Copied instead of being read into the controller at once, since nothing may change
        // before the rest of the document has been accepted.
        if (!copyElement(reader, data->namespaces, data->modelColumns, &section.xml))
            return false;
        data->sections.append(section);
    }
    return reader->tokenType() == QXmlStreamReader::EndElement && !reader->hasError();
}

// Fields without a value leave the column as it is. The alignments and the elide mode go straight
// into the private data, so what follows from a change has to be set off here, as
// textAlignmentChanged does for the text alignment.
void GridViewBase::applyColumnBaseLayout(GridColumnBase *column, const GridLayoutItemData &item)
{
    GridColumnBasePrivate &d = column->orv_d();
    if (item.iconApperance)
        column->setIconApperance(Orvane::IconApperance(*item.iconApperance));
    if (item.iconAlignment)
        d.iconAlignment = Qt::Alignment(*item.iconAlignment);
    if (item.textAlignment && Qt::Alignment(*item.textAlignment) != d.textAlignment) {
        d.textAlignment = Qt::Alignment(*item.textAlignment);
        textAlignmentChanged(column);
    }
    if (item.textElideMode)
        d.textElideMode = Qt::TextElideMode(*item.textElideMode);
    if (item.visible && *item.visible != d.visible) {
        d.visible = *item.visible;
        setColumnVisible(column, d.visible);
        // Comes last because a receiver may delete the column, and nothing here touches it
        // afterwards.
        Q_EMIT columnVisibleChanged(column, d.visible);
    }
}

// Applies in a fixed order: looks and widths, visual places, grouping, sorting, and then the
// options and the find panel. The result is false only when the view was deleted on the way.
bool GridViewBase::applyLayout(const GridLayoutData &data)
{
    QPointer<GridViewBase> guard(this);
    GuardedUpdate lock(this);
    LayoutLiveColumns alive(columns(), columnsGeneration());

    for (const GridLayoutColumnData &c : data.columns) {
        if (!alive.contains(c.column))
            continue;
        applyColumnBaseLayout(c.column, c.base);
        if (!guard)
            return false;
        if (c.width) {
            if (GridColumnHeaderLayout *header = orv_headerLayout(this)) {
                if (GridColumnHeaderItem *item = header->findItem(c.column))
                    item->setWidthFactor(*c.width);
            }
        }
    }

    // Visual places, lowest first, so that each move leaves the earlier ones in place.
    QList<const GridLayoutColumnData *> byVisual;
    for (const GridLayoutColumnData &c : data.columns) {
        if (c.visual)
            byVisual.append(&c);
    }
    std::stable_sort(byVisual.begin(), byVisual.end(),
                     [](const GridLayoutColumnData *a, const GridLayoutColumnData *b) { return *a->visual < *b->visual; });
    for (const GridLayoutColumnData *c : std::as_const(byVisual)) {
        if (!alive.contains(c->column))
            continue;
        // A place past the end is lowered to the last one: a stored 7 in a view of five columns
        // becomes 4. That happens where the document had more columns than the view.
        const int target = qMin(*c->visual, getColumnCount() - 1);
        if (target != getVisualIndex(c->column))
            setVisualIndex(c->column, target);
        if (!guard)
            return false;
    }

    // Grouping in group-index order: the columns that change their level
    // leave the grouping first, then each is inserted at its level.
    QList<const GridLayoutColumnData *> grouped;
    for (const GridLayoutColumnData &c : data.columns) {
        if (!c.group || !alive.contains(c.column))
            continue;
        // A column already at its level is left alone. One that is not to be grouped is always
        // taken in, and the next loop passes over it if it has no level.
        if (*c.group == -1 || *c.group != columnGroupIndex(c.column))
            grouped.append(&c);
    }
    // If A is at level 0 and B at level 1 and the document wants them swapped, both leave the
    // grouping first; then B goes in at 0 and A at 1, so neither insert meets a level left from
    // before.
    std::stable_sort(grouped.begin(), grouped.end(),
                     [](const GridLayoutColumnData *a, const GridLayoutColumnData *b) { return *a->group < *b->group; });
    for (const GridLayoutColumnData *c : std::as_const(grouped)) {
        if (!alive.contains(c->column) || columnGroupIndex(c->column) == -1)
            continue;
        GridColumn *dc = qobject_cast<GridColumn *>(c->column);
        setColumnGroupIndex(c->column, -1, dc && dc->sortCaseSensitivity(), dc && dc->isSortLocaleAware());
        if (!guard)
            return false;
    }
    for (const GridLayoutColumnData *c : std::as_const(grouped)) {
        if (*c->group == -1 || !alive.contains(c->column))
            continue;
        GridColumn *dc = qobject_cast<GridColumn *>(c->column);
        setColumnGroupIndex(c->column, *c->group, dc && dc->sortCaseSensitivity(), dc && dc->isSortLocaleAware());
        if (!guard)
            return false;
    }

    // Sorting. A document that records the priority gets it back; an older
    // one restores the sort orders in document order.
    const bool hasPriority = std::any_of(data.columns.cbegin(), data.columns.cend(),
                                         [](const GridLayoutColumnData &c) { return c.sortIndex.has_value(); });
    QList<const GridLayoutColumnData *> prioritized;
    for (const GridLayoutColumnData &c : data.columns) {
        if (!c.sortOrder || !alive.contains(c.column))
            continue;
        GridColumn *column = qobject_cast<GridColumn *>(c.column);
        if (!column)
            continue;
        // Held back to be set together below. A column that is to be unsorted, or one without a
        // sortIndex, is still handled at once in this loop.
        if (hasPriority && c.sortIndex && *c.sortOrder != Orvane::SortNone) {
            prioritized.append(&c);
            continue;
        }
        if (Orvane::SortOrder(*c.sortOrder) != getColumnSortOrder(column)) {
            setColumnSortOrder(column, Orvane::SortOrder(*c.sortOrder), column->sortCaseSensitivity(),
                               column->isSortLocaleAware());
            if (!guard)
                return false;
        }
    }
    if (!prioritized.isEmpty() && m_controller) {
        std::stable_sort(prioritized.begin(), prioritized.end(),
                         [](const GridLayoutColumnData *a, const GridLayoutColumnData *b) {
                             return *a->sortIndex < *b->sortIndex;
                         });
        // The prioritized columns all lose their rules first and then get them back in the order
        // of sortIndex, so no leftover rule can keep an old place in the priority.
        for (const GridLayoutColumnData *c : std::as_const(prioritized)) {
            GridColumn *column = qobject_cast<GridColumn *>(c->column);
            if (alive.contains(column) && column->dataBinding())
                m_controller->sortRules()->setSortRule(column->dataBinding(), -1, Orvane::SortNone, false, false);
        }
        for (const GridLayoutColumnData *c : std::as_const(prioritized)) {
            GridColumn *column = qobject_cast<GridColumn *>(c->column);
            if (alive.contains(column) && column->dataBinding())
                m_controller->setSortOrder(column->dataBinding(), -1, Orvane::SortOrder(*c->sortOrder),
                                           column->sortCaseSensitivity(), column->isSortLocaleAware());
        }
        // Sent here after the rules have been rebuilt through the controller, so receivers see the
        // finished order and not a half-cleared one.
        Q_EMIT sortingChanged();
        if (!guard)
            return false;
    }

    requestUpdateLayout(true);

    if (data.groupsHeader)
        m_options->setGroupsHeader(*data.groupsHeader);
    if (data.footerSummary)
        m_options->setFooterSummaryVisible(*data.footerSummary);
    if (data.groupSummary)
        m_options->setGroupSummaryPlace(GridViewOptions::GroupSummaryPlace(*data.groupSummary));
    if (data.zoom)
        m_options->setZoomFactor(*data.zoom);
    if (data.hasFindPanel && guard) {
        if (GridFindPanelPrimitive *panel = orv_findPanel(this, true)) {
            // The case setting, the visibility and the filter flag go in before the text, so they
            // are in place when the text is set.
            panel->setCaseSensitivity(data.findCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
            panel->setPanelVisible(true, false);
            panel->setFilterActive(data.findFilter);
            panel->setFindText(data.findText);
        }
    } else if (data.findPanelHidden && guard) {
        // Closing the panel empties its text and ends its filter.
        if (GridFindPanelPrimitive *panel = orv_findPanel(this))
            panel->setPanelVisible(false, false);
    }
    return guard;
}

// ---------------------------------------------------------------------------
// Banded views

namespace {

// The longest band row or row span a document may ask for.
constexpr int MaximumBandRows = 1000;

// A parent of each band after a document's changes: no band may end up under itself.
bool bandTreeStaysATree(const GridBandedTableView *view, const QList<GridLayoutBandData> &bands)
{
    // Starts from the view's present parents and lays the document's over them, as a band without
    // a parent in the document keeps the one it has. -1 stands for the top level.
    QList<int> parent(view->bandCount(), -1);
    for (int i = 0; i < view->bandCount(); ++i) {
        GridTableBand *up = view->getBand(i)->parentBand();
        parent[i] = up ? view->bands().indexOf(up) : -1;
    }
    for (const GridLayoutBandData &band : bands) {
        // Indexes without a check: the loader has already refused or reset numbers that are not
        // bands of the view.
        if (band.parentBand)
            parent[band.id] = *band.parentBand;
    }
    for (int i = 0; i < parent.size(); ++i) {
        int step = parent.at(i);
        // Each walk goes up from one band to the top. Bands 0 under 1 and 1 under 0 lead the walk
        // back to its start, which refuses the document. The hop limit ends a walk caught in a
        // ring that it is not part of, such as 0 under 1 while 1 and 2 are under each other.
        for (int hops = 0; step != -1; ++hops) {
            if (step == i || hops > parent.size())
                return false;
            step = parent.at(step);
        }
    }
    return true;
}

} // namespace

bool GridBandedTableView::saveLayoutToXML(IXmlStreamWriter *writer, int options)
{
    const QList<GridTableBand *> &all = bands();
    // Among equal visual indexes the later band of the list comes first.
    QList<int> order;
    for (int i = int(all.size()) - 1; i >= 0; --i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [this, &all](int a, int b) { return getVisualIndex(all.at(a)) < getVisualIndex(all.at(b)); });
    GridColumnHeaderLayout *header = orv_headerLayout(this);
    writer->writeStartElement(QStringLiteral("Orvane:Bands"));
    for (int i : std::as_const(order)) {
        GridTableBand *band = all.at(i);
        writer->writeStartElement(QStringLiteral("Orvane:Band"));
        // A band is known by its place in bands() and not by a name, so a layout fits a view that
        // has its bands in the same order.
        writer->writeAttribute(QStringLiteral("id"), number(i));
        GridTableBand *parent = band->parentBand();
        writer->writeAttribute(QStringLiteral("bid"), number(parent ? int(all.indexOf(parent)) : -1));
        GridColumnHeaderItem *item = header ? header->findItem(band) : nullptr;
        writer->writeAttribute(QStringLiteral("width"), GridLayoutDocument::realToXmlText(item ? item->widthFactor() : 0.0));
        writer->writeAttribute(QStringLiteral("visual"), number(getVisualIndex(band)));
        if (!saveColumnBaseLayout(band, writer))
            return false;
        writer->writeEndElement();
    }
    writer->writeEndElement();
    // The columns follow the bands, and the loader expects them in this order.
    return GridTableView::saveLayoutToXML(writer, options);
}

bool GridBandedTableView::saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer)
{
    if (!GridTableView::saveTableColumnLayout(column, writer))
        return false;
    const auto *banded = qobject_cast<const GridBandedTableColumn *>(column);
    // Follows TabularData inside the same Column element; loadTableColumnLayout reads the two in
    // that order.
    writer->writeStartElement(QStringLiteral("Orvane:BandedData"));
    writer->writeAttribute(QStringLiteral("bid"), number(banded ? banded->bandIndex() : -1));
    writer->writeAttribute(QStringLiteral("rindex"), number(getColumnRowIndex(column)));
    writer->writeAttribute(QStringLiteral("rspan"), number(column->rowSpan()));
    writer->writeEndElement();
    return true;
}

bool GridBandedTableView::loadLayoutFromXML(IXmlStreamReader *reader, GridLayoutData *data)
{
    if (localName(reader) != QLatin1String("Bands"))
        return false;
    // One flag for each band of the view, to refuse a document that describes a band twice.
    QList<bool> seen(bandCount(), false);
    while (reader->readNextStartElement()) {
        if (localName(reader) != QLatin1String("Band"))
            return false;
        const QXmlStreamAttributes attributes = reader->attributes();
        GridLayoutBandData band;
        const std::optional<int> id = intAttribute(attributes, "id");
        if (!id || *id < 0)
            return false;
        // The document stores bands by index only: one the view does not have
        // (a layout of another version of the bands) is left out and reported.
        if (*id >= bandCount()) {
            data->missingBands.append(*id);
            reader->skipCurrentElement();
            if (reader->hasError())
                return false;
            continue;
        }
        if (seen.at(*id))
            return false;
        seen[*id] = true;
        band.id = *id;
        band.parentBand = intAttribute(attributes, "bid");
        // -1 is the top level. Anything lower, or a band that names itself as its parent, refuses
        // the document.
        if (band.parentBand && (*band.parentBand < -1 || *band.parentBand == *id))
            return false;
        if (band.parentBand && *band.parentBand >= bandCount()) {
            data->missingBands.append(*band.parentBand);
            // Without a value the band keeps the parent that it has in the view.
            band.parentBand.reset();
        }
        if (const QXmlStreamAttribute *widthAttribute = findAttribute(attributes, QLatin1String("width"))) {
            // A width that is no number is 0.
            bool ok = false;
            const double width = widthAttribute->value().toDouble(&ok);
            // A bad width is not dropped here as a column's is: "abc" and "-3" give 0, and a width
            // above the limit is lowered to it.
            band.width = ok && std::isfinite(width) ? qBound(0.0, width, GridLayoutDocument::MaximumWidth) : 0.0;
        }
        band.visual = intAttribute(attributes, "visual");
        if (band.visual && *band.visual < 0)
            return false;
        if (!loadColumnBaseLayout(&band.base, reader))
            return false;
        reader->skipCurrentElement();
        if (reader->hasError())
            return false;
        data->bands.append(band);
    }
    if (reader->tokenType() != QXmlStreamReader::EndElement || reader->hasError())
        return false;
    // Has to wait for all the Band elements, as two entries that are fine one by one can form a
    // ring together.
    if (!bandTreeStaysATree(this, data->bands))
        return false;
    // Moves from the end of Bands to the next element, where the base loader expects to find
    // Columns.
    if (!reader->readNextStartElement())
        return false;
    return GridTableView::loadLayoutFromXML(reader, data);
}

bool GridBandedTableView::loadTableColumnLayout(GridLayoutColumnData *column, IXmlStreamReader *reader)
{
    if (!GridTableView::loadTableColumnLayout(column, reader))
        return false;
    // The base call stops on the end tag of TabularData, so the next start tag has to be
    // BandedData. A Column element without it refuses the document.
    if (!reader->readNextStartElement() || localName(reader) != QLatin1String("BandedData"))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    column->hasBandedData = true;
    column->bandIndex = intAttribute(attributes, "bid");
    if (column->bandIndex && *column->bandIndex < -1)
        return false;
    // A band the view does not have: the column stays in its band.
    if (column->bandIndex && *column->bandIndex >= bandCount()) {
        column->missingBand = *column->bandIndex;
        column->bandIndex.reset();
    }
    column->rowIndex = intAttribute(attributes, "rindex");
    // A row index starts at 0, while a span starts at 1, as a cell takes up at least its own row.
    // Both share the same upper limit.
    if (column->rowIndex && (*column->rowIndex < 0 || *column->rowIndex > MaximumBandRows))
        return false;
    column->rowSpan = intAttribute(attributes, "rspan");
    if (column->rowSpan && (*column->rowSpan < 1 || *column->rowSpan > MaximumBandRows))
        return false;
    reader->skipCurrentElement();
    return !reader->hasError();
}

// The bands are placed first, then each column goes into its band, then the base class applies
// what the columns of any view have. The band widths come last, as they may have to be worked out
// again from the columns.
bool GridBandedTableView::applyLayout(const GridLayoutData &data)
{
    QPointer<GridViewBase> guard(this);
    GuardedUpdate lock(this);
    LayoutLiveColumns alive(columns(), columnsGeneration());
    GridColumnHeaderLayout *header = orv_headerLayout(this);
    for (const GridLayoutBandData &b : data.bands) {
        GridTableBand *band = getBand(b.id);
        if (!band)
            continue;
        if (b.parentBand) {
            GridTableBand *parent = band->parentBand();
            // Compared first, so a band that is already under the right parent is not moved.
            if ((parent ? int(bands().indexOf(parent)) : -1) != *b.parentBand)
                band->setBandIndex(*b.parentBand);
        }
        applyColumnBaseLayout(band, b.base);
        if (!guard)
            return false;
        if (b.width && header) {
            if (GridColumnHeaderItem *item = header->findItem(band))
                item->setWidthFactor(*b.width);
        }
    }
    // Visual places among siblings, lowest first.
    QList<const GridLayoutBandData *> byVisual;
    for (const GridLayoutBandData &b : data.bands) {
        if (b.visual)
            byVisual.append(&b);
    }
    std::stable_sort(byVisual.begin(), byVisual.end(),
                     [](const GridLayoutBandData *a, const GridLayoutBandData *b) { return *a->visual < *b->visual; });
    for (const GridLayoutBandData *b : std::as_const(byVisual)) {
        GridTableBand *band = getBand(b->id);
        if (band && getVisualIndex(band) != *b->visual)
            setVisualIndex(band, *b->visual);
        if (!guard)
            return false;
    }
    // Each column into its band and cell row before the columns take their visual places.
    for (const GridLayoutColumnData &c : data.columns) {
        auto *column = qobject_cast<GridBandedTableColumn *>(c.column);
        if (!c.hasBandedData || !column || !alive.contains(c.column))
            continue;
        if (c.bandIndex && *c.bandIndex != column->bandIndex())
            column->setBandIndex(*c.bandIndex);
        if (c.rowIndex && *c.rowIndex != getColumnRowIndex(column))
            column->setRowIndex(*c.rowIndex);
        if (c.rowSpan && *c.rowSpan != column->rowSpan())
            column->setRowSpan(*c.rowSpan);
        if (!guard)
            return false;
    }
    if (!GridTableView::applyLayout(data))
        return false;
    // Where the document and the view disagree on what the bands hold (bands
    // the view lacks, columns only one of them has), a band's saved width was
    // for other columns: each band takes the width of its columns as the
    // document gives them, the inner bands first.
    bool regroup = !data.missingBands.isEmpty() || data.columnsSkipped;
    if (!regroup) {
        QSet<GridColumnBase *> named;
        for (const GridLayoutColumnData &c : data.columns)
            named.insert(c.column);
        // One banded column that the document does not name is enough: it takes up room that the
        // saved band widths did not count.
        for (GridColumnBase *column : columns()) {
            if (qobject_cast<GridBandedTableColumn *>(column) && !named.contains(column)) {
                regroup = true;
                break;
            }
        }
    }
    // Without a regrouping the band widths stand as they were set from the document.
    if (!regroup || !header)
        return guard;
    // The width of an item's children: the widest of its rows. The items
    // learn the visibility the document gave their columns only at the next
    // layout: the columns are asked.
    const auto childrenWidth = [this](const GridGroupColumnHeaderItem *band) {
        // Adds up the visible children by row: children of 1.0 and 2.0 in row 0 and one of 2.5 in
        // row 1 make the band 3.0 wide.
        QHash<int, double> rows;
        for (GridColumnHeaderItem *child : band->children()) {
            if (isColumnVisible(child->column()))
                rows[child->rowIndex()] += child->widthFactor();
        }
        double widest = 0.0;
        for (double row : std::as_const(rows))
            widest = qMax(widest, row);
        return widest;
    };
    QList<GridColumnHeaderItem *> bandItems;
    for (GridTableBand *band : bands()) {
        GridColumnHeaderItem *item = header->findItem(band);
        if (item && item->isGroup())
            bandItems.append(item);
    }
    // The deepest bands go first: an outer band adds up the factors of the bands inside it, so
    // those must have their new widths by then.
    std::stable_sort(bandItems.begin(), bandItems.end(),
                     [](GridColumnHeaderItem *a, GridColumnHeaderItem *b) { return a->depth() > b->depth(); });
    for (GridColumnHeaderItem *item : std::as_const(bandItems)) {
        // The static cast relies on the isGroup() check made when the list was filled.
        const double width = childrenWidth(static_cast<GridGroupColumnHeaderItem *>(item));
        // A sum of 0, as for a band that is empty or has only hidden columns, leaves the band's
        // width as it was.
        if (width > 0.0)
            item->setWidthFactor(width);
    }
    requestUpdateLayout(true);
    return guard;
}
