// Drag-and-drop data of the controller: the rewritten item-model list, the
// internal index list, and drops passed to the model.
#include "gridmodelcontroller.h"

#include "griddragdrop.h"
#include "gridmodeldatabinding.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QtEndian>
#include <QtSql/QSqlTableModel>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

const QLatin1String orvaneIndexListMimeType("application/orvane-internalIndexList");
const QLatin1String orvaneModelColumnsMimeType("application/orvane-modelColumns");

namespace {

enum class OrvItemListColumn : char { Unknown, Unbound, AutoValue, Bound };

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

// The rewritten item list: each index of a bound column with its roles, of a
// column whose values the model makes with only its row key, of an unbound
// column not at all. Written in QDataStream's own layout without going through
// the stream per field: a large copy spends most of its time there otherwise.
// Values of other types, and any failure, take QDataStream itself.
class OrvItemListWriter
{
public:
    explicit OrvItemListWriter(qsizetype expected)
    {
        m_bytes.resize(qMax<qsizetype>(expected, 64));
        m_begin = m_bytes.data();
        m_at = m_begin;
        m_end = m_begin + m_bytes.size();
    }

    char *room(qsizetype size)
    {
        if (m_end - m_at < size)
            grow(size);
        char *at = m_at;
        m_at += size;
        return at;
    }
    void putRaw(const char *data, qsizetype size)
    {
        if (size > 0)
            memcpy(room(size), data, size_t(size));
    }
    // Values this writer does not know go through a stream of their own.
    bool putThroughStream(const QVariant &value)
    {
        if (!m_scratchStream) {
            m_scratchBuffer.setBuffer(&m_scratch);
            m_scratchBuffer.open(QIODevice::WriteOnly);
            m_scratchStream = std::make_unique<QDataStream>(&m_scratchBuffer);
        }
        m_scratchBuffer.seek(0);
        *m_scratchStream << value;
        if (m_scratchStream->status() != QDataStream::Ok)
            return false;
        putRaw(m_scratch.constData(), m_scratchBuffer.pos());
        return true;
    }
    QByteArray take()
    {
        m_bytes.truncate(m_at - m_begin);
        return std::move(m_bytes);
    }

private:
    void grow(qsizetype size)
    {
        const qsizetype used = m_at - m_begin;
        m_bytes.resize(qMax(m_bytes.size() * 2, used + size));
        m_begin = m_bytes.data();
        m_at = m_begin + used;
        m_end = m_begin + m_bytes.size();
    }

    QByteArray m_bytes;
    char *m_begin = nullptr;
    char *m_at = nullptr;
    char *m_end = nullptr;
    QByteArray m_scratch;
    QBuffer m_scratchBuffer;
    std::unique_ptr<QDataStream> m_scratchStream;
};

// Room for a role's key, the type id, the null flag and a fixed-size value.
char *orv_putItemListValueHead(OrvItemListWriter &out, int key, int type, qsizetype valueSize)
{
    char *at = out.room(4 + 4 + 1 + valueSize);
    qToBigEndian(quint32(key), at);
    qToBigEndian(quint32(type), at + 4);
    at[8] = 0;
    return at + 9;
}

// A role as QDataStream writes it: the key, then what QVariant::save writes.
bool orv_putItemListRole(OrvItemListWriter &out, int key, const QVariant &value)
{
    const int type = value.metaType().id();
    switch (type) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        // Lengths past 32 bits have a form of their own.
        if (text.size() >= 0x7fffffff || value.isNull())
            break;
        const qsizetype bytes = text.size() * 2;
        char *at = orv_putItemListValueHead(out, key, type, 4 + bytes);
        qToBigEndian(text.isNull() ? 0xffffffffu : quint32(bytes), at);
        if (bytes > 0)
            qToBigEndian<char16_t>(text.utf16(), text.size(), at + 4);
        return true;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
        if (value.isNull())
            break;
        qToBigEndian(*static_cast<const quint32 *>(value.constData()), orv_putItemListValueHead(out, key, type, 4));
        return true;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        if (value.isNull())
            break;
        qToBigEndian(*static_cast<const quint64 *>(value.constData()), orv_putItemListValueHead(out, key, type, 8));
        return true;
    case QMetaType::Double: {
        if (value.isNull())
            break;
        quint64 bits;
        memcpy(&bits, value.constData(), sizeof bits);
        qToBigEndian(bits, orv_putItemListValueHead(out, key, type, 8));
        return true;
    }
    case QMetaType::Bool:
        if (value.isNull())
            break;
        *orv_putItemListValueHead(out, key, type, 1) = *static_cast<const bool *>(value.constData()) ? 1 : 0;
        return true;
    default:
        break;
    }
    qToBigEndian(quint32(key), out.room(4));
    return out.putThroughStream(value);
}

void orv_putItemListRecord(OrvItemListWriter &out, int row, int column, const QMap<int, QVariant> &roles,
                           bool &failed)
{
    char *at = out.room(12);
    qToBigEndian(quint32(row), at);
    qToBigEndian(quint32(column), at + 4);
    qToBigEndian(quint32(roles.size()), at + 8);
    for (auto it = roles.cbegin(); it != roles.cend() && !failed; ++it)
        failed = !orv_putItemListRole(out, it.key(), it.value());
}

// The roles a cell carries in the list: all of them, or, where the model
// makes the values of a new row itself, only its row key.
QMap<int, QVariant> orv_itemListRoles(QAbstractItemModel *model, const QModelIndex &index, OrvItemListColumn kind)
{
    if (kind != OrvItemListColumn::AutoValue)
        return model->itemData(index);
    QMap<int, QVariant> roles;
    const QVariant key = model->data(index, Qt::UserRole + 1000);
    if (key.isValid())
        roles.insert(Qt::UserRole + 1000, key);
    return roles;
}

template <typename KindOf>
QByteArray orv_encodeItemListThroughStream(QAbstractItemModel *model, const QList<QModelIndex> &indexes,
                                           const KindOf &kindOf, qsizetype expected)
{
    QByteArray encoded;
    encoded.reserve(expected);
    QDataStream stream(&encoded, QIODevice::WriteOnly);
    for (const QModelIndex &index : indexes) {
        const int column = index.column();
        const OrvItemListColumn kind = kindOf(column);
        if (kind == OrvItemListColumn::Unbound)
            continue;
        stream << qint32(index.row()) << qint32(column) << orv_itemListRoles(model, index, kind);
    }
    return encoded;
}

template <typename KindOf>
QByteArray orv_encodeItemList(QAbstractItemModel *model, const QList<QModelIndex> &indexes, const KindOf &kindOf,
                              qsizetype expected)
{
    OrvItemListWriter out(expected);
    bool failed = false;
    for (const QModelIndex &index : indexes) {
        const int column = index.column();
        const OrvItemListColumn kind = kindOf(column);
        if (kind == OrvItemListColumn::Unbound)
            continue;
        orv_putItemListRecord(out, index.row(), column, orv_itemListRoles(model, index, kind), failed);
        // A stream stops writing after a failure: only it knows what it then leaves.
        if (failed)
            return orv_encodeItemListThroughStream(model, indexes, kindOf, expected);
    }
    return out.take();
}

// The model columns of an item list by their header texts: a paste into a
// grid over the same columns puts each value back into its own column.
template <typename KindOf>
QByteArray orv_modelColumnsData(const QAbstractItemModel *model, const QList<QModelIndex> &indexes,
                                const KindOf &kindOf)
{
    std::vector<bool> seen;
    QByteArray data;
    for (const QModelIndex &index : indexes) {
        const int column = index.column();
        if (kindOf(column) == OrvItemListColumn::Unbound)
            continue;
        if (size_t(column) >= seen.size())
            seen.resize(size_t(column) + 1, false);
        if (seen[size_t(column)])
            continue;
        seen[size_t(column)] = true;
        data += QByteArray::number(column) + '\t'
            + model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toUtf8().toPercentEncoding()
            + '\n';
    }
    return data;
}

// Far more than the header texts of any model need.
constexpr qsizetype MaximumModelColumnsData = 4 * 1024 * 1024;

// The cells of an item list: each value under the edit role, else the
// display role, by source row and column; rowOrder numbers the source rows in
// order, left is the leftmost source column. False for a malformed list.
struct ItemListCell
{
    int row;
    int column;
    QVariant value;
};

bool readItemList(const QMimeData *data, std::vector<ItemListCell> &cells, std::map<int, int> &rowOrder, int &left)
{
    left = std::numeric_limits<int>::max();
    QDataStream stream(data->data(itemModelListType()));
    while (!stream.atEnd()) {
        qint32 r = 0;
        qint32 c = 0;
        QMap<int, QVariant> roles;
        stream >> r >> c >> roles;
        if (stream.status() != QDataStream::Ok || r < 0 || c < 0)
            return false;
        rowOrder.emplace(r, 0);
        left = qMin(left, int(c));
        // Columns whose values the model makes itself carry neither role.
        const auto edit = roles.constFind(Qt::EditRole);
        const auto display = roles.constFind(Qt::DisplayRole);
        if (edit != roles.cend())
            cells.push_back({r, c, edit.value()});
        else if (display != roles.cend())
            cells.push_back({r, c, display.value()});
    }
    int k = 0;
    for (auto &entry : rowOrder)
        entry.second = k++;
    return !rowOrder.empty();
}

// Whether a pasted value reads back from the model as written: equal once
// converted to the pasted value's type, so that "12" kept as 12 counts, and
// so does a model that converts or rounds what it keeps the same way each time.
bool readsBackAs(const QVariant &stored, const QVariant &pasted)
{
    if (!stored.isValid() || stored.isNull())
        return false;
    if (stored == pasted)
        return true;
    QVariant converted = stored;
    return converted.convert(pasted.metaType()) && converted == pasted;
}

// Whether a row a model inserted for an item list lacks a value dropped into
// it: Qt's own reading writes the display role first, which a model whose
// setData takes only the edit role refuses, and answers true all the same;
// the rows then hold whatever the model puts into new rows (blanks, or
// defaults such as "Normal" or 0), which may equal a dropped value by chance.
// A row counts as written only when every non-empty value dropped into a
// column the model lets edit reads back under the edit role as that value.
bool droppedRowsNotWritten(const QAbstractItemModel *model, const QMimeData *data, const QList<QModelIndex> &dropped,
                           int column)
{
    std::vector<ItemListCell> cells;
    std::map<int, int> rowOrder;
    int left = 0;
    if (!readItemList(data, cells, rowOrder, left) || rowOrder.size() != size_t(dropped.size()))
        return false;
    for (const ItemListCell &cell : cells) {
        const bool emptyText = cell.value.typeId() == QMetaType::QString && cell.value.toString().isEmpty();
        if (!cell.value.isValid() || cell.value.isNull() || emptyText)
            continue;
        const QModelIndex row = dropped.at(rowOrder.at(cell.row));
        const QModelIndex index = model->index(row.row(), qMax(0, column) + cell.column - left, row.parent());
        if (!index.isValid() || !model->flags(index).testFlag(Qt::ItemIsEditable))
            continue;
        if (!readsBackAs(index.data(Qt::EditRole), cell.value))
            return true;
    }
    return false;
}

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
    QMimeData *mime = createItemMimeData(indexes);
    if (!mime)
        return nullptr;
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

QMimeData *GridModelController::createItemMimeData(const QList<QModelIndex> &indexes)
{
    if (!m_model)
        return nullptr;
    QMimeData *mime = m_model->mimeData(indexes);
    if (!mime)
        return nullptr;
    if (mime->hasFormat(itemModelListType())) {
        // A selection repeats a few columns many times: look each binding up once.
        std::vector<OrvItemListColumn> kinds;
        const auto kindOf = [this, &kinds](int column) {
            if (column < 0)
                return OrvItemListColumn::Unbound;
            if (size_t(column) >= kinds.size())
                kinds.resize(size_t(column) + 1, OrvItemListColumn::Unknown);
            OrvItemListColumn &kind = kinds[size_t(column)];
            if (kind == OrvItemListColumn::Unknown) {
                GridModelDataBinding *binding = getDataBinding(column);
                kind = !binding                  ? OrvItemListColumn::Unbound
                    : binding->isAutoValue() ? OrvItemListColumn::AutoValue
                                             : OrvItemListColumn::Bound;
            }
            return kind;
        };
        // The model's own list is usually the same size.
        const qsizetype expected = mime->data(itemModelListType()).size();
        mime->setData(itemModelListType(), orv_encodeItemList(m_model, indexes, kindOf, expected));
        mime->setData(orvaneModelColumnsMimeType, orv_modelColumnsData(m_model, indexes, kindOf));
    }
    return mime;
}

int orv_sameModelColumnsAt(const QAbstractItemModel *model, const QMimeData *data)
{
    if (!model || !data || !data->hasFormat(itemModelListType()) || !data->hasFormat(orvaneModelColumnsMimeType))
        return -1;
    const QByteArray bytes = data->data(orvaneModelColumnsMimeType);
    if (bytes.isEmpty() || bytes.size() > MaximumModelColumnsData)
        return -1;
    const int columnCount = model->columnCount();
    int left = -1;
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf('\t');
        bool ok = false;
        const int column = tab > 0 ? line.left(tab).toInt(&ok) : -1;
        if (!ok || column < 0 || column >= columnCount)
            return -1;
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(tab + 1)));
        if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() != name)
            return -1;
        left = left < 0 ? column : qMin(left, column);
    }
    return left;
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
    return dropRows(data, action, row, column, parent, nullptr);
}

QList<QModelIndex> GridModelController::dropRows(const QMimeData *data, Qt::DropAction action, int row,
                                                 int column, const QModelIndex &parent, bool *complete)
{
    if (complete)
        *complete = false;
    if (!m_model || !data)
        return {};
    const std::unique_ptr<QMimeData> replaced = dropDataForModel(data);
    const QPointer<GridModelController> self(this);
    const QPointer<QAbstractItemModel> model(m_model);
    m_dropAction = int(action);
    m_droppedIndexes.clear();
    const bool itemList =
        (action == Qt::CopyAction || action == Qt::MoveAction) && data->hasFormat(itemModelListType());
    // Qt's own reading of an item list cannot serve an SQL table model: it
    // inserts all rows in one call, which the model refuses under its
    // row-by-row strategies, then writes the values over the rows already
    // there, and writes them under the display role first, which the model
    // refuses, so that a row it does insert stays empty.
    bool accepted = false;
    if (itemList && qobject_cast<QSqlTableModel *>(m_model)) {
        accepted = dropItemListByRow(data, row, column, parent);
    } else {
        // The model's receivers may delete the data while it drops: what the
        // blank-row check needs is kept first.
        QMimeData itemListCopy;
        if (itemList)
            itemListCopy.setData(itemModelListType(), data->data(itemModelListType()));
        accepted = m_model->dropMimeData(replaced ? replaced.get() : data, action, row, column, parent);
        if (!self)
            return {};
        if (!accepted && itemList && model == m_model && m_droppedIndexes.isEmpty()) {
            accepted = dropItemListByRow(data, row, column, parent);
        } else if (accepted && itemList && model == m_model
                   && droppedRowsNotWritten(m_model, &itemListCopy, m_droppedIndexes, column)) {
            // The model kept the rows but not all the values dropped: they go,
            // and the values are written row by row under the edit role instead.
            QList<QPersistentModelIndex> blank;
            for (const QModelIndex &index : std::as_const(m_droppedIndexes))
                blank.append(index);
            m_droppedIndexes.clear();
            std::sort(blank.begin(), blank.end(),
                      [](const QPersistentModelIndex &a, const QPersistentModelIndex &b) { return a.row() > b.row(); });
            bool removed = true;
            for (const QPersistentModelIndex &index : std::as_const(blank)) {
                if (!self || model != m_model)
                    return {};
                if (!index.isValid() || !m_model->removeRows(index.row(), 1, index.parent()))
                    removed = false;
            }
            if (!self || model != m_model)
                return {};
            m_droppedIndexes.clear();
            accepted = removed && dropItemListByRow(&itemListCopy, row, column, parent);
        }
    }
    if (!self)
        return {};
    if (complete)
        *complete = accepted;
    // A drop that failed part way is no drop: the caller must not take the rows as moved.
    if (!accepted)
        m_droppedIndexes.clear();
    m_dropAction = 0;
    return std::exchange(m_droppedIndexes, {});
}

// Inserts the rows of an item list one per call and submits each, as a model
// that takes one row per change needs. True when every row went in with all
// its values; a row the model would not keep is reverted. A malformed list
// drops nothing.
bool GridModelController::dropItemListByRow(const QMimeData *data, int row, int column,
                                            const QModelIndex &parent)
{
    std::vector<ItemListCell> cells;
    std::map<int, int> rowOrder;
    int left = 0;
    if (!readItemList(data, cells, rowOrder, left))
        return false;
    std::stable_sort(cells.begin(), cells.end(),
                     [](const ItemListCell &a, const ItemListCell &b) { return a.row < b.row; });

    const QPointer<GridModelController> self(this);
    const QPointer<QAbstractItemModel> model(m_model);
    const QPersistentModelIndex target(parent);
    const bool topLevel = !parent.isValid();
    const int rowCount = m_model->rowCount(parent);
    const int first = row < 0 || row > rowCount ? rowCount : row;
    const int firstColumn = qMax(0, column);
    bool complete = true;
    size_t at = 0;
    // Rows taken out again before the one being written.
    int takenOut = 0;
    for (const auto &entry : rowOrder) {
        const auto alive = [&] { return self && model && model == m_model && (topLevel || target.isValid()); };
        if (!alive())
            return false;
        const int modelRow = first + entry.second - takenOut;
        if (!model->insertRows(modelRow, 1, target))
            return false;
        bool written = true;
        bool anyWritten = false;
        for (; at < cells.size() && cells[at].row == entry.first; ++at) {
            if (!alive())
                return false;
            const QModelIndex index = model->index(modelRow, firstColumn + cells[at].column - left, target);
            if (index.isValid() && model->setData(index, cells[at].value, Qt::EditRole))
                anyWritten = true;
            else
                written = false;
        }
        if (!alive())
            return false;
        // A row the model took none of the values of is no copy of anything: it goes again.
        if (!anyWritten && !written) {
            if (!model->removeRows(modelRow, 1, target))
                return false;
            ++takenOut;
            complete = false;
            continue;
        }
        if (!model->submit()) {
            // Nothing half-written stays behind in the model's cache.
            model->revert();
            return false;
        }
        complete = complete && written;
    }
    return complete;
}
