/*
 * Serves the values of a column filter popup to its grid as a flat table. The popup puts the
 * values in entries and the positions of those to show in visible, between beginRefill() and
 * endRefill(). A row number is therefore an index into visible, and entryAt() turns it into an
 * entry. An edited check comes back through setData(), which stores it and tells the popup.
 */
#include "filtervaluemodel_p.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
#include "grideditorrepository.h"
#include "gridviewbase.h"

FilterValueModel::FilterValueModel(GridColumnFilterPopup *popup) : QAbstractItemModel(popup), m_popup(popup) {}

FilterValueModel::Entry *FilterValueModel::entryAt(int row)
{
    // With visible {0, 2}, row 1 is entries[2]. The row and the position it leads to are both
    // range-checked, so a row past the end of the list gives null.
    if (row < 0 || row >= visibleCount || row >= visible.size())
        return nullptr;
    const int position = visible.at(row);
    return position >= 0 && position < entries.size() ? &entries[position] : nullptr;
}

const FilterValueModel::Entry *FilterValueModel::entryAt(int row) const
{
    return const_cast<FilterValueModel *>(this)->entryAt(row);
}

QModelIndex FilterValueModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= visibleCount || column < 0 || column >= 2)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FilterValueModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int FilterValueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : visibleCount;
}

int FilterValueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant FilterValueModel::data(const QModelIndex &index, int role) const
{
    const Entry *entry = index.isValid() ? entryAt(index.row()) : nullptr;
    if (!entry)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == 0)
            return entry->checked;
        GridColumn *column = m_popup ? m_popup->column() : nullptr;
        GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
        return repository ? repository->valueToText(entry->value) : entry->value.toString();
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return entry->checked;
    return QVariant();
}

bool FilterValueModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this)
        return false;
    Entry *entry = entryAt(index.row());
    if (!entry)
        return false;
    if (index.column() == 0) {
        entry->checked = value.toBool();
        // The popup hears of the check before dataChanged goes out; it selects or deselects the
        // row in the value grid and updates its OK button.
        if (m_popup)
            m_popup->entryChecked(index.row(), entry->checked);
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags FilterValueModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled;
}

QVariant FilterValueModel::headerData(int section, Qt::Orientation, int) const
{
    if (section == 0)
        return QStringLiteral("Boolean");
    if (section == 1)
        return QStringLiteral("Integer");
    return QVariant();
}

void FilterValueModel::setAllChecked(bool checked)
{
    // Entries that have no row at the moment are changed as well; refreshAll() then announces the
    // rows that are shown.
    for (Entry &entry : entries)
        entry.checked = checked;
    refreshAll();
}

void FilterValueModel::refreshAll()
{
    // Without rows there are no valid corner indexes to announce.
    if (visibleCount > 0)
        Q_EMIT dataChanged(index(0, 0), index(visibleCount - 1, 1));
}
