// Drag-and-drop data of the controller: the rewritten item-model list, the
// internal index list, and drops passed to the model.
#include "gridmodelcontroller.h"

#include "griddragdrop.h"
#include "gridmodeldatabinding.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QMimeData>
#include <QtCore/QSet>

#include <memory>
#include <vector>

const QLatin1String orvaneIndexListMimeType("application/orvane-internalIndexList");

namespace {

const QString &itemModelListType()
{
    static const QString type = QStringLiteral("application/x-qabstractitemmodeldatalist");
    return type;
}

// createIndex is protected; a pointer to it taken through a derived class
// calls it on any model without pretending the model is of that class.
struct IndexFactory : QAbstractItemModel
{
    static QModelIndex make(const QAbstractItemModel *model, int row, int column, quintptr id)
    {
        using Create = QModelIndex (QAbstractItemModel::*)(int, int, quintptr) const;
        const Create create = &IndexFactory::createIndex;
        return (model->*create)(row, column, id);
    }
};

} // namespace

QByteArray orv_indexListToData(const QAbstractItemModel *model, const QList<QModelIndex> &indexes)
{
    Q_UNUSED(model)
    QByteArray data;
    if (indexes.isEmpty())
        return data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    for (const QModelIndex &index : indexes)
        stream << qint32(index.row()) << qint32(index.column()) << qint64(index.internalId());
    return data;
}

QList<QModelIndex> orv_dataToIndexList(const QAbstractItemModel *model, const QByteArray &data)
{
    QList<QModelIndex> indexes;
    if (!model || data.isEmpty())
        return indexes;
    constexpr qsizetype RecordSize = 4 + 4 + 8;
    indexes.reserve(data.size() / RecordSize);
    QDataStream stream(data);
    while (stream.device()->bytesAvailable() >= RecordSize) {
        qint32 row = 0;
        qint32 column = 0;
        qint64 id = 0;
        stream >> row >> column >> id;
        indexes.append(IndexFactory::make(model, row, column, quintptr(id)));
    }
    return indexes;
}

QList<QModelIndex> orv_getRowsFromIndexList(const QList<QModelIndex> &indexes)
{
    QSet<QModelIndex> rows;
    for (const QModelIndex &index : indexes) {
        if (index.model())
            rows.insert(IndexFactory::make(index.model(), index.row(), 0, index.internalId()));
    }
    return QList<QModelIndex>(rows.cbegin(), rows.cend());
}

QMimeData *GridModelController::createMimeData(const QList<QModelIndex> &indexes)
{
    if (!m_model)
        return nullptr;
    QMimeData *mime = m_model->mimeData(indexes);
    if (!mime)
        return nullptr;
    if (mime->hasFormat(itemModelListType())) {
        QByteArray encoded;
        // The model's own list is usually the same size: one allocation instead of a growing buffer.
        encoded.reserve(mime->data(itemModelListType()).size());
        QDataStream stream(&encoded, QIODevice::WriteOnly);
        // A selection repeats a few columns many times: look each binding up once.
        enum ColumnKind : char { Unknown, Unbound, AutoValue, Bound };
        std::vector<ColumnKind> kinds;
        for (const QModelIndex &index : indexes) {
            const int column = index.column();
            if (column < 0)
                continue;
            if (size_t(column) >= kinds.size())
                kinds.resize(size_t(column) + 1, Unknown);
            ColumnKind &kind = kinds[size_t(column)];
            if (kind == Unknown) {
                GridModelDataBinding *binding = getDataBinding(column);
                kind = !binding ? Unbound : binding->isAutoValue() ? AutoValue : Bound;
            }
            if (kind == Unbound)
                continue;
            QMap<int, QVariant> roles;
            if (kind == AutoValue) {
                // The model makes the values of a new row itself.
                const QVariant key = m_model->data(index, Qt::UserRole + 1000);
                if (key.isValid())
                    roles.insert(Qt::UserRole + 1000, key);
            } else {
                roles = m_model->itemData(index);
            }
            stream << qint32(index.row()) << qint32(column) << roles;
        }
        mime->setData(itemModelListType(), encoded);
    }
    // Remembered so that a drop of this very data is known as one from this grid.
    m_ownDrags.erase(std::remove_if(m_ownDrags.begin(), m_ownDrags.end(),
                                    [](const OwnDrag &d) { return d.data.isNull(); }),
                     m_ownDrags.end());
    OwnDrag drag;
    drag.data = mime;
    drag.indexes.reserve(indexes.size());
    for (const QModelIndex &index : indexes)
        drag.indexes.append(QPersistentModelIndex(index));
    m_ownDrags.append(drag);
    return mime;
}

// The data the model is asked about: a drag of this grid gets the internal
// index list of its indexes; any other drag loses one it claims to carry, so
// that the model never trusts rows and ids from elsewhere.
std::unique_ptr<QMimeData> GridModelController::dropDataForModel(const QMimeData *data) const
{
    const OwnDrag *own = nullptr;
    for (const OwnDrag &drag : m_ownDrags) {
        if (drag.data == data)
            own = &drag;
    }
    if (!own && !data->hasFormat(orvaneIndexListMimeType))
        return nullptr;
    auto copy = std::make_unique<QMimeData>();
    const QStringList formats = data->formats();
    for (const QString &format : formats) {
        if (format != orvaneIndexListMimeType)
            copy->setData(format, data->data(format));
    }
    if (own) {
        QList<QModelIndex> indexes;
        for (const QPersistentModelIndex &index : own->indexes) {
            if (index.isValid())
                indexes.append(index);
        }
        copy->setData(orvaneIndexListMimeType, orv_indexListToData(m_model, indexes));
    }
    return copy;
}

bool GridModelController::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                          int column, const QModelIndex &parent) const
{
    if (!m_model || !data)
        return false;
    const std::unique_ptr<QMimeData> replaced = dropDataForModel(data);
    return m_model->canDropMimeData(replaced ? replaced.get() : data, action, row, column, parent);
}

QList<QModelIndex> GridModelController::dropMimeData(const QMimeData *data, Qt::DropAction action,
                                                     int row, int column, const QModelIndex &parent)
{
    if (!m_model || !data)
        return {};
    const std::unique_ptr<QMimeData> replaced = dropDataForModel(data);
    m_dropAction = int(action);
    m_droppedIndexes.clear();
    const bool accepted =
        m_model->dropMimeData(replaced ? replaced.get() : data, action, row, column, parent);
    if (!accepted)
        m_droppedIndexes.clear();
    m_dropAction = 0;
    return std::exchange(m_droppedIndexes, {});
}
