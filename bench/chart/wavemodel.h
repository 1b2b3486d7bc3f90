// A table model of n rows (x = row, y = a wave) that both chart libraries of
// the line benchmark are fed from. The wave is computed once, when the model
// is made, so that neither side's timed part pays for computing it: reading
// a row costs what reading a stored value through the model costs.
#ifndef WAVEMODEL_H
#define WAVEMODEL_H

#include <QtCore/QAbstractTableModel>

#include <cmath>
#include <vector>

inline double waveValue(int row)
{
    return 500 + 400 * std::sin(row * 0.0005) + 50 * std::sin(row * 0.37);
}

class WaveModel : public QAbstractTableModel
{
public:
    explicit WaveModel(int rows)
    {
        m_values.reserve(size_t(rows));
        for (int row = 0; row < rows; ++row)
            m_values.push_back(waveValue(row));
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_values.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return index.column() == 0 ? double(index.row()) : m_values[size_t(index.row())];
    }

private:
    std::vector<double> m_values;
};

#endif // WAVEMODEL_H
