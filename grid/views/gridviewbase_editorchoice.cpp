// The choice of a column's editor by its values (the Auto type): the cell it
// is chosen by, the type a database declares where no row holds a value (or
// rows hold what SQLite hands back for it), and
// the choice made again once the first value arrives, which keeps what the
// application set up meanwhile.
#include "gridviewbase.h"

#include "gridcolumn.h"
#include "grideditorchoice.h"
#include "grideditorrepository.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridviews_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The date or time type an SQLite table declares for a field (DATE, DATETIME,
// TIMESTAMP, TIME), which the driver reports as text: SQLite keeps dates as
// text and hands them back so. Invalid for any other field, driver or
// declaration, and for a field the table does not name (an alias).
QMetaType sqliteDeclaredDateType(const QSqlQueryModel *model, const QSqlField &field)
{
    const QSqlDriver *driver = model->query().driver();
    if (!driver || driver->dbmsType() != QSqlDriver::SQLite || field.tableName().isEmpty() || field.name().isEmpty())
        return QMetaType();
    QSqlQuery columns(driver->createResult());
    columns.setForwardOnly(true);
    if (!columns.exec(QStringLiteral("PRAGMA table_info(%1)")
                          .arg(driver->escapeIdentifier(field.tableName(), QSqlDriver::TableName))))
        return QMetaType();
    while (columns.next()) {
        if (columns.value(1).toString().compare(field.name(), Qt::CaseInsensitive) != 0)
            continue;
        const QString declared = columns.value(2).toString().trimmed().toLower();
        if (declared == QLatin1String("date"))
            return QMetaType::fromType<QDate>();
        if (declared == QLatin1String("datetime") || declared == QLatin1String("timestamp"))
            return QMetaType::fromType<QDateTime>();
        if (declared == QLatin1String("time"))
            return QMetaType::fromType<QTime>();
        return QMetaType();
    }
    return QMetaType();
}

// Hands the settings the application changed on a repository (from what a
// fresh one of its kind had) to a repository of another kind: those every
// kind has. A setting left alone keeps the new kind's own default.
void carrySharedSettings(const GridEditorRepository &from, const GridEditorRepository &fresh,
                         GridEditorRepository &to)
{
    if (from.isEnabled() != fresh.isEnabled())
        to.setEnabled(from.isEnabled());
    if (from.isEditable() != fresh.isEditable())
        to.setEditable(from.isEditable());
    if (from.editorActivationPolicy() != fresh.editorActivationPolicy())
        to.setEditorActivationPolicy(from.editorActivationPolicy());
    if (from.autoSelect() != fresh.autoSelect())
        to.setAutoSelect(from.autoSelect());
    if (from.validator() != fresh.validator())
        to.setValidator(from.validator());
    if (from.validateOnEnter() != fresh.validateOnEnter())
        to.setValidateOnEnter(from.validateOnEnter());
    if (from.isValidationEnabled() != fresh.isValidationEnabled())
        to.setValidationEnabled(from.isValidationEnabled());
    if (from.immediatePost() != fresh.immediatePost())
        to.setImmediatePost(from.immediatePost());
    if (from.locale() != fresh.locale())
        to.setLocale(from.locale());
    if (from.icon().cacheKey() != fresh.icon().cacheKey())
        to.setIcon(from.icon());
    if (from.iconAlignment() != fresh.iconAlignment())
        to.setIconAlignment(from.iconAlignment());
    if (from.alignment() != fresh.alignment())
        to.setAlignment(from.alignment());
    if (from.isHintVisible() != fresh.isHintVisible())
        to.setHintVisible(from.isHintVisible());
    if (from.transparentBackground() != fresh.transparentBackground())
        to.setTransparentBackground(from.transparentBackground());
}

} // namespace

QVariant orv_declaredFieldSample(const GridViewBase *view, const GridModelDataBinding *binding)
{
    const auto *sql = view && binding ? qobject_cast<const QSqlQueryModel *>(view->model()) : nullptr;
    if (!sql)
        return QVariant();
    const QSqlRecord record = sql->record();
    if (binding->column() < 0 || binding->column() >= record.count())
        return QVariant();
    const QSqlField field = record.field(binding->column());
    QMetaType type = field.metaType();
    if (!type.isValid() || type.id() == QMetaType::QString)
        type = sqliteDeclaredDateType(sql, field);
    if (!type.isValid() || type.id() == QMetaType::QString)
        return QVariant();
    return QVariant(type);
}

QModelIndex GridColumn::choiceProbe(GridViewBase *view, bool *holdsValue) const
{
    if (holdsValue)
        *holdsValue = false;
    if (!view || !view->modelController() || !view->model() || !m_dataBinding)
        return QModelIndex();
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = view->modelController()->parentIndex();
    const int column = m_dataBinding->column();
    const QModelIndex first = model->index(0, column, root);
    if (!first.isValid())
        return first;
    // The first row whose cell holds a value, children before the next
    // sibling: parent rows of a tree often leave the item columns empty.
    // Only rows already loaded are looked at, and only so many of them.
    const auto holds = [this](const QModelIndex &index) {
        QVariant value;
        if (!m_dataBinding->getValue(index, m_dataBinding->displayRole(), value))
            return false;
        if (!value.isValid() || value.isNull())
            return false;
        return value.metaType().id() != QMetaType::QString || !value.toString().isEmpty();
    };
    constexpr int MaximumRows = 512;
    int looked = 0;
    struct Level
    {
        QModelIndex parent;
        int row;
        int count;
    };
    std::vector<Level> levels{{root, 0, model->rowCount(root)}};
    while (!levels.empty() && looked < MaximumRows) {
        Level &level = levels.back();
        if (level.row >= level.count) {
            levels.pop_back();
            continue;
        }
        const int row = level.row++;
        const QModelIndex parent = level.parent;
        ++looked;
        const QModelIndex cell = model->index(row, column, parent);
        if (cell.isValid() && holds(cell)) {
            if (holdsValue)
                *holdsValue = true;
            return cell;
        }
        const QModelIndex record = model->index(row, 0, parent);
        if (record.isValid() && model->hasChildren(record))
            levels.push_back({record, 0, model->rowCount(record)});
    }
    return first;
}

bool GridColumn::chosenWithoutRows(GridViewBase *view) const
{
    if (m_editorType != GridEditor::Auto || !view || !view->model())
        return false;
    // Rows without a value (the empty new-item row among them) choose nothing
    // that lasts, unless the database declares the field's type.
    bool holdsValue = false;
    choiceProbe(view, &holdsValue);
    return !holdsValue && !orv_declaredFieldSample(view, m_dataBinding).isValid();
}

bool GridColumn::hasValueToChooseBy(GridViewBase *view) const
{
    // A row inserted empty (its values set right after) has nothing to choose by yet.
    const QModelIndex probe = choiceProbe(view);
    QVariant value;
    return probe.isValid() && m_dataBinding->getValue(probe, m_dataBinding->displayRole(), value) && value.isValid();
}

bool GridColumn::chooseEditorAgain(GridViewBase *view)
{
    m_editorChosenWithoutRows = false;
    GridEditorRepository *old = m_editorRepository;
    if (!old || !view || !m_dataBinding)
        return true;
    const QModelIndex probe = choiceProbe(view);
    QVariant value;
    m_dataBinding->getValue(probe, m_dataBinding->displayRole(), value);
    const Qt::ItemFlags flags = probe.isValid() && probe.model() ? probe.model()->flags(probe) : Qt::ItemFlags();
    // The same kind keeps the repository, with every setting and every pointer to it.
    if (GridEditorChoice::decide(GridEditor::Auto, value, flags).kind == m_editorKind)
        return true;

    GridEditorChoice::Decision decided;
    const QPointer<GridEditorRepository> fresh = GridEditorChoice::createRepository(
        view, GridEditor::Auto, m_dataBinding, probe, textAlignment(), QVariant(), &decided);
    if (!fresh)
        return true;
    {
        // What the old kind starts with, as the grid would make it now.
        GridEditorChoice::Decision oldKind;
        oldKind.kind = m_editorKind;
        const std::unique_ptr<GridEditorRepository> pristine(GridEditorChoice::create(oldKind));
        pristine->setAlignment(textAlignment());
        carrySharedSettings(*old, *pristine, *fresh);
    }
    // Receivers of the editors' end and of the new repository may delete the
    // grid with this column, or give the column a repository of their own.
    const QPointer<GridColumn> self(this);
    const QPointer<GridViewBase> guard(view);
    setEditorRepository(fresh);
    if (!self || !guard)
        return guard;
    if (m_editorRepository != fresh)
        return true;
    m_editorKind = decided.kind;
    // Last, so that the application's handler has the last word on the settings.
    Q_EMIT view->editorRepositoryCreated(this, fresh);
    return guard;
}

GridEditorRepository *GridViewBase::createEditorRepository(const GridColumn *column)
{
    return createEditorRepository(column, nullptr);
}

GridEditorRepository *GridViewBase::createEditorRepository(const GridColumn *column, GridEditor::Type *kind)
{
    if (!column)
        return nullptr;
    const QModelIndex probe = column->choiceProbe(this);
    const QVariant sample = orv_declaredFieldSample(this, column->dataBinding());
    GridEditorChoice::Decision decided;
    GridEditorRepository *repository = GridEditorChoice::createRepository(
        this, column->editorType(), column->dataBinding(), probe, column->textAlignment(), sample, &decided);
    if (kind)
        *kind = decided.kind;
    if (repository)
        Q_EMIT editorRepositoryCreated(column, repository);
    return repository;
}

bool GridViewBase::chooseEditorsFromFirstRow()
{
    const auto waiting = [this](GridColumnBase *base) {
        auto *column = qobject_cast<GridColumn *>(base);
        // The column of an open edit keeps the editor the user works in until the edit ends.
        return column && column->m_editorChosenWithoutRows && !(m_activeEditor && m_editingColumn == column);
    };
    if (std::none_of(m_columns.cbegin(), m_columns.cend(), waiting))
        return true;
    // Receivers of the editors' end and of the new repository may delete the view or change its columns.
    const QPointer<GridViewBase> self(this);
    const QList<QPointer<GridColumnBase>> columns(m_columns.cbegin(), m_columns.cend());
    for (const QPointer<GridColumnBase> &base : columns) {
        if (!base || !m_columns.contains(base.data()) || !waiting(base))
            continue;
        auto *column = static_cast<GridColumn *>(base.data());
        if (!column->hasValueToChooseBy(this))
            continue;
        if (!column->chooseEditorAgain(this) || !self)
            return false;
    }
    return true;
}
