/*
 * Edits a cell by a choice in a QComboBox, whose entries come from the column's relation model or
 * from an item list. createEditModeContext() makes the box and setValueToWidget() fills it and
 * selects the entry that matches the value; currentIndexChanged() turns a choice back into a cell
 * value through resolveValue(). The box emits the same signal when code or the lookup model moves
 * its index. The update guard and the counter m_lookupChanging keep those moves from being taken
 * for edits.
 */
#include "gridcomboboxeditor.h"

#include "grideditorkinds_p.h"
#include "gridmodeldatabinding.h"
#include "gridpictureeditor.h"

#include <QtCore/QUuid>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <utility>

GridComboBoxEditorRepository::GridComboBoxEditorRepository()
    : m_editable(false)
{
    setDefaultDisplayValue(QVariant(int(0)));
    setDefaultEditValue(QVariant(int(0)));
}

GridComboBoxEditorRepository::~GridComboBoxEditorRepository() = default;

GridEditor *GridComboBoxEditorRepository::createEditor() { return new GridComboBoxEditor; }

void GridComboBoxEditorRepository::initialize(GridViewBase *view, GridModelDataBinding *binding)
{
    GridEditorRepository::initialize(view, binding);
    // The empty default is a real string list, so setValueToWidget() takes its string list case
    // for a cell without items and clears what the previous cell left in the box.
    if (binding)
        binding->setDefaultValue(QVariant(QStringList()), Qt::ItemDataRole(GridComboBoxItemsRole));
}

GridComboBoxEditor::GridComboBoxEditor()
    : m_comboBox(nullptr)
{
}

GridComboBoxEditor::~GridComboBoxEditor()
{
    // The lookup connections need no cutting here: this editor is their receiver, and Qt drops
    // them with it.
    orv_retireEditWidget(std::exchange(m_comboBox, nullptr), this);
}

void GridComboBoxEditor::createEditModeContext()
{
    m_comboBox = new QComboBox(site() ? site()->parent() : nullptr);
    connect(m_comboBox, &QComboBox::currentIndexChanged, this, &GridComboBoxEditor::currentIndexChanged);
    repositoryUpdated();
}

void GridComboBoxEditor::destroyEditModeContext()
{
    // The lookup model can outlive the box, so its signals are cut before the box goes. Otherwise
    // they would go on moving the counter with no box to protect.
    watchLookup(nullptr);
    orv_retireEditWidget(std::exchange(m_comboBox, nullptr), this);
}

// Follows one lookup at a time: the old connections go first, and null leaves none. Without that,
// a model change would be counted more than once.
void GridComboBoxEditor::watchLookup(QAbstractItemModel *lookup)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_lookupConnections))
        disconnect(connection);
    m_lookupConnections.clear();
    // A change still open in the old model can no longer report its end, so the count starts from
    // zero; a leftover 1 would block the user's choices.
    m_lookupChanging = 0;
    if (!lookup)
        return;
    // The box moves its current item when the lookup's rows come, go or move, or the lookup is reset,
    // and says so with currentIndexChanged: none of that is the user's choice. Connected after the
    // box's own handlers, each bracket closes once the box has moved.
    const auto begin = [this]() { ++m_lookupChanging; };
    // When watching begins in the middle of a change, the end arrives without its beginning; the
    // count then stays at 0 instead of falling to -1.
    const auto end = [this]() { m_lookupChanging = qMax(0, m_lookupChanging - 1); };
    m_lookupConnections << connect(lookup, &QAbstractItemModel::rowsAboutToBeInserted, this, begin)
                        << connect(lookup, &QAbstractItemModel::rowsInserted, this, end)
                        << connect(lookup, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin)
                        << connect(lookup, &QAbstractItemModel::rowsRemoved, this, end)
                        << connect(lookup, &QAbstractItemModel::rowsAboutToBeMoved, this, begin)
                        << connect(lookup, &QAbstractItemModel::rowsMoved, this, end)
                        << connect(lookup, &QAbstractItemModel::layoutAboutToBeChanged, this, begin)
                        << connect(lookup, &QAbstractItemModel::layoutChanged, this, end)
                        << connect(lookup, &QAbstractItemModel::modelAboutToBeReset, this, begin)
                        << connect(lookup, &QAbstractItemModel::modelReset, this, end);
}

// Null until createEditModeContext() has run; this method does not create the box itself.
QWidget *GridComboBoxEditor::getCellWidget() { return m_comboBox; }

void GridComboBoxEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridComboBoxEditor::setValueToWidget(const QVariant &value)
{
    if (!m_comboBox)
        return;
    // A value of another type, an invalid one included, leaves the box's entries and selection as
    // they are.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QUuid:
        break;
    default:
        return;
    }
    GridEditorUpdateContextGuard guard(this);
    OrvUpdatesDisabler updates(m_comboBox);
    GridModelDataBinding *binding = site() ? site()->dataBinding() : nullptr;
    if (binding && binding->relationMode() == GridModelDataBinding::Relation) {
        if (QAbstractItemModel *relation = binding->relationModel()) {
            // A model already in the box is not set again. watchLookup() has to follow setModel(),
            // because slots run in the order they were connected.
            if (m_comboBox->model() != relation) {
                m_comboBox->setModel(relation);
                watchLookup(relation);
            }
            m_comboBox->setRootModelIndex(binding->relationParentIndex());
            // A negative mapping for the display role falls back to column 0.
            m_comboBox->setModelColumn(qMax(0, binding->getColumnMapping(Qt::DisplayRole)));
            Qt::ItemDataRole role = binding->displayRole();
            const QModelIndex found = binding->findRelationModelIndex(value, binding->displayRole(), role);
            // Under the root index set above, a row of the relation is also an index of the box. A
            // value the relation does not hold gives -1, which shows no selection.
            m_comboBox->setCurrentIndex(found.isValid() ? found.row() : -1);
            return;
        }
    }
    const QModelIndex index = site() ? site()->modelIndex() : QModelIndex();
    QVariant items;
    if (index.isValid())
        items = index.data(GridComboBoxItemsRole);
    // The column's list serves every cell whose model gives no list of its own
    // (a database table has no such role at all).
    const int itemsType = items.metaType().id();
    if (binding && itemsType != QMetaType::QStringList && itemsType != QMetaType::QVariantList
        && itemsType != QMetaType::QVariantMap)
        items = binding->defaultValue(Qt::ItemDataRole(GridComboBoxItemsRole));

    // Stays -1 when no entry matches, so that the box shows no selection rather than a wrong one.
    int current = -1;
    switch (items.metaType().id()) {
    // The text serves as label and as item data, so a choice stores the text. Matching goes by
    // text too: the number 5 selects "5". Of equal texts the last is selected.
    case QMetaType::QStringList: {
        m_comboBox->clear();
        const QStringList list = items.toStringList();
        for (const QString &text : list) {
            m_comboBox->addItem(text, text);
            if (value.toString() == text)
                current = m_comboBox->count() - 1;
        }
        break;
    }
    // The cell holds the position: with the list "Low", "High" the value 1 selects "High". The ok
    // flag matters for a text that is no number, since toInt() gives 0 for it and would select the
    // first entry.
    case QMetaType::QVariantList: {
        m_comboBox->clear();
        const QVariantList list = items.toList();
        for (int i = 0; i < list.size(); ++i) {
            QPixmap pixmap;
            if (orv_qvariant_to_pixmap(list.at(i), pixmap) && !pixmap.isNull())
                m_comboBox->addItem(QIcon(pixmap), QString(), i);
            else
                m_comboBox->addItem(list.at(i).toString(), i);
            bool ok = false;
            if (value.toInt(&ok) == i && ok)
                current = i;
        }
        break;
    }
    // Entries come in key order. A picture entry stores its key; other entries show the key and
    // store the map's value. With "No" = 0 and "Yes" = 1, the value 1 selects "Yes" at index 1.
    case QMetaType::QVariantMap: {
        m_comboBox->clear();
        const QVariantMap map = items.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            QPixmap pixmap;
            if (orv_qvariant_to_pixmap(it.value(), pixmap) && !pixmap.isNull()) {
                m_comboBox->addItem(QIcon(pixmap), it.key(), it.key());
                if (value.toString() == it.key())
                    current = m_comboBox->count() - 1;
            } else {
                m_comboBox->addItem(it.key(), it.value());
                if (value == it.value())
                    current = m_comboBox->count() - 1;
            }
        }
        break;
    }
    default:
        return;
    }
    // Comes after the filling, because a box that was empty makes its first added item current by
    // itself.
    m_comboBox->setCurrentIndex(current);
}

void GridComboBoxEditor::repositoryUpdated()
{
    auto *repository = qobject_cast<GridComboBoxEditorRepository *>(editorRepository());
    if (!m_comboBox || !repository)
        return;
    GridEditorUpdateContextGuard guard(this);
    const GridEditorStyleOption option = orv_siteOption(site());
    m_comboBox->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    if (m_comboBox->isEditable() != repository->isComboBoxEditable())
        m_comboBox->setEditable(repository->isComboBoxEditable());
    // A line edit exists just while the box is editable, so that setting is applied first; the
    // validator below needs it as well, as QComboBox hands it to the line edit.
    if (QLineEdit *edit = m_comboBox->lineEdit()) {
        if (edit->alignment() != option.decorationAlignment)
            edit->setAlignment(option.decorationAlignment);
    }
    if (repository->validator())
        m_comboBox->setValidator(repository->validator());
}

void GridComboBoxEditor::currentIndexChanged(int index)
{
    if (isContextUpdating() || m_lookupChanging > 0)
        return;
    QVariant value;
    resolveValue(index, value);
    editingValueUpdated(value);
}

// Looks for the value in three places: the relation's foreign key column, the item's own data, and
// last the bare index. A foreign key column of -1 means there is none, and the search goes on with
// the item data.
void GridComboBoxEditor::resolveValue(int index, QVariant &value)
{
    GridModelDataBinding *binding = site() ? site()->dataBinding() : nullptr;
    if (isEditMode() && binding && binding->relationMode() == GridModelDataBinding::Relation
        && binding->foreignKeyColumn() != -1) {
        if (QAbstractItemModel *relation = binding->relationModel()) {
            value = relation->index(index, binding->foreignKeyColumn(), binding->relationParentIndex())
                        .data(binding->foreignKeyRole());
            return;
        }
    }
    if (isEditMode() && m_comboBox) {
        // This is the data setValueToWidget() stored: the text, the position, or the map's key or
        // value.
        value = m_comboBox->itemData(index, Qt::UserRole);
        if (value.isValid())
            return;
    }
    // Reached outside edit mode or when the item carries no data; with no selection the result is
    // -1.
    value = QVariant(int(index));
}
