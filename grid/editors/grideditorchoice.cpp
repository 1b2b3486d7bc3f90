/*
 * Decides which kind of editor a column gets and builds its repository. createRepository() reads a
 * probe cell through the binding, orv_valueToChooseBy() picks between that value and a sample of
 * the declared type, and decide() turns the winner, or an explicitly requested type, into a
 * Decision. create() then tries a registered factory, next a built-in repository, and last a
 * string editor. The binding gets its summary types and roles before the repository is initialized
 * with it.
 */
#include "grideditorchoice.h"

#include "grideditorkinds_p.h"
#include "grideditorrepository_p.h"
#include "gridmodeldatabinding.h"
#include "gridstringeditor.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>

namespace {

using Summary = GridSummary::SummaryType;
const GridSummary::SummaryTypes AllSummaries = GridSummary::SummaryTypes(Summary::Sum | Summary::Min | Summary::Max
                                                                         | Summary::Count | Summary::Avg);
const GridSummary::SummaryTypes RangeSummaries = GridSummary::SummaryTypes(Summary::Min | Summary::Max | Summary::Count);
const GridSummary::SummaryTypes BoolSummaries =
    GridSummary::SummaryTypes(Summary::Sum | Summary::Min | Summary::Max | Summary::Count);

QHash<int, GridEditorChoice::Factory> &factories()
{
    // A local static is built on first use, so a factory can be registered even while other files'
    // static objects are being initialized.
    static QHash<int, GridEditorChoice::Factory> table;
    return table;
}

GridEditorChoice::Decision byValue(const QVariant &value)
{
    GridEditorChoice::Decision d;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        d.kind = GridEditor::CheckBox;
        d.summaryTypes = BoolSummaries;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    // The narrow and platform widths are numbers too: a byte is no character.
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        d.kind = GridEditor::Numeric;
        d.summaryTypes = AllSummaries;
        d.integerDecimals = true;
        break;
    // Whole numbers of these wide types share the branch of fractions and do not set
    // integerDecimals. A long takes the branch above whatever its size on the platform.
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        d.kind = GridEditor::Numeric;
        d.summaryTypes = AllSummaries;
        break;
    case QMetaType::QChar:
        d.summaryTypes = RangeSummaries;
        break;
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        d.kind = GridEditor::ComboBox;
        break;
    case QMetaType::QDate:
        d.kind = GridEditor::Date;
        d.summaryTypes = RangeSummaries;
        break;
    // Times get Sum and Avg as well, while dates and date-times stay with Min, Max and Count.
    case QMetaType::QTime:
        d.kind = GridEditor::Time;
        d.summaryTypes = AllSummaries;
        break;
    case QMetaType::QDateTime:
        d.kind = GridEditor::DateTime;
        d.summaryTypes = RangeSummaries;
        break;
    case QMetaType::QPixmap:
    case QMetaType::QIcon:
    case QMetaType::QImage:
    case QMetaType::QBitmap:
        d.kind = GridEditor::ComboBoxPicture;
        break;
    case QMetaType::QColor:
        d.kind = GridEditor::Color;
        break;
    default: // invalid, QString and every other type
        // An enumeration without names is edited as its number: text does
        // not convert back to it.
        if (value.metaType().flags().testFlag(QMetaType::IsEnumeration) && !orv_hasEnumNames(value.metaType())) {
            d.kind = GridEditor::Numeric;
            d.integerDecimals = true;
        }
        break;
    }
    return d;
}

// A database's declared boolean or int field whose value arrives as a wider
// whole number.
bool declaresNarrowerWholeNumbers(const QVariant &declared, const QVariant &held)
{
    if (!declared.isValid() || !held.isValid())
        return false;
    switch (held.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        break;
    default:
        return false;
    }
    // A declared bool with a held 64-bit 1 answers true, so the column becomes a check box rather
    // than a number. A declared double with the same held value answers false, and the held value
    // decides.
    const int type = declared.metaType().id();
    return type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::UInt;
}

// A database's declared date, date-time or time field whose value arrives as
// text, as SQLite keeps and hands back every date.
bool declaresDatesHeldAsText(const QVariant &declared, const QVariant &held)
{
    if (!declared.isValid() || held.metaType().id() != QMetaType::QString)
        return false;
    // A declared date over held text answers true and leads to a date editor; a declared string
    // leaves the choice to the text itself.
    const int type = declared.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

GridEditorChoice::Decision byType(GridEditor::Type type)
{
    GridEditorChoice::Decision d;
    switch (type) {
    case GridEditor::Memo:
    case GridEditor::ComboBoxBlob:
    case GridEditor::Color:
    case GridEditor::ComboBox:
    case GridEditor::Table:
    case GridEditor::Picture:
    case GridEditor::ComboBoxPicture:
    case GridEditor::DelegateAdapter:
        d.kind = type;
        break;
    case GridEditor::Numeric:
    case GridEditor::Time:
    case GridEditor::ProgressBar:
        d.kind = type;
        d.summaryTypes = AllSummaries;
        break;
    // An explicitly requested check box leaves the binding's supported summary types alone,
    // whereas a bool value found by byValue() sets them.
    case GridEditor::CheckBox:
        d.kind = type;
        d.summaryTypes = {};
        d.setsSummaryTypes = false;
        break;
    case GridEditor::DateTime:
    case GridEditor::Date:
        d.kind = type;
        d.summaryTypes = RangeSummaries;
        break;
    default: // String, Custom and any unknown number
        break;
    }
    return d;
}

} // namespace

QVariant orv_valueToChooseBy(const QVariant &held, const QVariant &declared)
{
    // With no declaration even an invalid held value is returned, and byValue() then keeps the
    // default decision.
    if (!declared.isValid())
        return held;
    if (!held.isValid() || held.isNull() || declaresNarrowerWholeNumbers(declared, held)
        || declaresDatesHeldAsText(declared, held))
        return declared;
    // A held value that is present otherwise wins over the declaration: a declared int with a held
    // double 2.5 is chosen as a double, so its fraction is not ruled out by integerDecimals.
    return held;
}

GridEditorChoice::Decision GridEditorChoice::decide(GridEditor::Type type, const QVariant &displayValue,
                                                    Qt::ItemFlags flags)
{
    // The value counts only for Auto; an explicit type ignores it. Tristate follows the resulting
    // kind, so a bool cell under Auto gets it too when its flags include ItemIsAutoTristate.
    Decision d = type == GridEditor::Auto ? byValue(displayValue) : byType(type);
    d.tristate = d.kind == GridEditor::CheckBox && flags.testFlag(Qt::ItemIsAutoTristate);
    return d;
}

void GridEditorChoice::registerFactory(GridEditor::Type kind, const Factory &factory)
{
    // An empty factory removes the registration, which brings the built-in repository back.
    // Registering a kind twice keeps the later factory.
    if (factory)
        factories().insert(int(kind), factory);
    else
        factories().remove(int(kind));
}

GridEditorRepository *GridEditorChoice::create(const Decision &decision)
{
    const auto it = factories().constFind(int(decision.kind));
    // A factory may decline by returning null, and the built-in repository then gets its turn. The
    // string repository at the end means the caller still gets one when both have nothing to
    // offer.
    if (it != factories().constEnd()) {
        if (GridEditorRepository *repository = it.value()(decision))
            return repository;
    }
    if (GridEditorRepository *repository = orv_createBuiltinRepository(decision))
        return repository;
    return new GridStringEditorRepository;
}

GridEditorRepository *GridEditorChoice::createRepository(GridViewBase *view, GridEditor::Type type,
                                                         GridModelDataBinding *binding, const QModelIndex &probe,
                                                         Qt::Alignment textAlignment, const QVariant &sample,
                                                         Decision *decided)
{
    const QAbstractItemModel *model = probe.model();
    const bool hasProbe = probe.isValid() && model;
    // With no cell to ask, as in an empty table, the column is taken as editable. These flags lack
    // ItemIsAutoTristate, so a check box chosen this way is not tristate.
    const Qt::ItemFlags flags = hasProbe ? model->flags(probe)
                                         : Qt::ItemFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    QVariant displayValue;
    QVariant editValue;
    if (hasProbe && binding) {
        binding->getValue(probe, binding->displayRole(), displayValue);
        binding->getValue(probe, binding->editRole(), editValue);
        // A model that answers only the display role lends that value to the edit role, so that
        // the edit default set below has a type.
        if (!editValue.isValid())
            editValue = displayValue;
    }
    // What SQLite hands back for a declared type (a NULL as text, an INTEGER
    // or BOOLEAN as a 64-bit number, a date as text) chooses as the
    // declaration does while the table is empty, so that a column is the same
    // kind at every start, whatever its rows hold.
    const QVariant chooseBy = orv_valueToChooseBy(displayValue, sample);
    // Only a missing or null cell value is replaced by the sample. A 64-bit 1 declared as bool
    // chooses a check box through chooseBy, but the default values below keep the held 64-bit
    // type.
    if (sample.isValid() && (!displayValue.isValid() || displayValue.isNull())) {
        displayValue = sample;
        editValue = sample;
    }

    const Decision decision = decide(type, chooseBy, flags);
    if (decided)
        *decided = decision;
    GridEditorRepository *repository = create(decision);
    if (binding) {
        if (decision.setsSummaryTypes)
            binding->setSupportedSummaryTypes(decision.summaryTypes);
        // Both roles move to the check state so that the third state can be read and written; a
        // plain bool has room for two. This comes after the probe was read, so the values above
        // were still taken under the earlier roles.
        if (decision.tristate) {
            binding->setDisplayRole(Qt::CheckStateRole);
            binding->setEditRole(Qt::CheckStateRole);
        }
    }
    repository->initialize(view, binding);
    // The default takes over the type and not the content: a cell holding the int 42 gives a
    // default-constructed int here.
    if (displayValue.isValid())
        repository->setDefaultValue(QVariant(displayValue.metaType()), Qt::DisplayRole);
    if (editValue.isValid())
        repository->setDefaultValue(QVariant(editValue.metaType()), Qt::EditRole);
    repository->setAlignment(textAlignment);
    return repository;
}
