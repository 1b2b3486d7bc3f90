// A table model of n rows (x = row, y = a wave), computed on demand, that
// both chart libraries of the line benchmark are fed from.
#ifndef WAVEMODEL_H
#define WAVEMODEL_H

#include <QtCore/QAbstractTableModel>

#include <cmath>

inline double waveValue(int row)
{
    return 500 + 400 * std::sin(row * 0.0005) + 50 * std::sin(row * 0.37);
}

class WaveModel : public QAbstractTableModel
{
public:
    explicit WaveModel(int rows) : m_rows(rows) { }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return index.column() == 0 ? double(index.row()) : waveValue(index.row());
    }

private:
    int m_rows;
};

#endif // WAVEMODEL_H
