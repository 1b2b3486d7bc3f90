#ifndef FILTERVALUEMODEL_P_H
#define FILTERVALUEMODEL_P_H

//
// Not part of the public API; may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QVariant>

class GridColumnFilterPopup;

// The flat two-column table behind a column filter popup: a check flag and the
// display text of each distinct value; only the visible entries are rows.
class FilterValueModel : public QAbstractItemModel
{
public:
    struct Entry
    {
        bool checked = false;
        QVariant value;
    };

    explicit FilterValueModel(GridColumnFilterPopup *popup);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void beginRefill() { beginResetModel(); }
    void endRefill() { endResetModel(); }
    // Every entry's flag, announced to the views as one change.
    void setAllChecked(bool checked);
    void refreshAll();

    QList<Entry> entries;
    QList<int> visible;
    int visibleCount = 0;

private:
    Entry *entryAt(int row);
    const Entry *entryAt(int row) const;

    GridColumnFilterPopup *m_popup;
};

#endif // FILTERVALUEMODEL_P_H
