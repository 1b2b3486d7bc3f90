/*
 * Finds the row of a lookup model whose key equals a value, by hash where the keys allow it and
 * through the model's own match() otherwise. setSource() picks the model, parent, key column and
 * role and connects the change signals, which do no more than mark the index stale. The next
 * findRow() fetches outstanding rows if asked, rebuilds the hashes and notes the kind of key
 * found, which decides how look-ups are answered. The model is held by a guarded pointer and the
 * parent by a persistent index, so either may vanish between calls.
 */
#include "gridrelationkeyindex_p.h"

GridRelationKeyIndex::~GridRelationKeyIndex()
{
    // The slots capture this while their context object may live longer, so the connections must
    // be cut here.
    clearConnections();
}

void GridRelationKeyIndex::clearConnections()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        QObject::disconnect(c);
    m_connections.clear();
}

void GridRelationKeyIndex::setSource(QObject *context, QAbstractItemModel *model,
                                     const QModelIndex &parent, int keyColumn, int keyRole)
{
    clearConnections();
    m_model = model;
    m_parent = parent;
    // Kept apart because an invalid m_parent can mean the top level or a parent that has gone.
    // Without it, removing the parent would make the index read the top-level rows.
    m_parentValid = parent.isValid();
    m_keyColumn = keyColumn;
    m_keyRole = keyRole;
    invalidate();
    if (!model)
        return;
    // Before and after every change: a look-up between the two reads the
    // model as it stands then.
    const auto drop = [this]() { invalidate(); };
    m_connections << QObject::connect(model, &QAbstractItemModel::dataChanged, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::rowsInserted, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeMoved, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::rowsMoved, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::columnsAboutToBeInserted, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::columnsInserted, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::columnsRemoved, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::columnsAboutToBeMoved, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::columnsMoved, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::layoutChanged, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, context, drop)
                  << QObject::connect(model, &QAbstractItemModel::modelReset, context, drop)
                  << QObject::connect(model, &QObject::destroyed, context, drop);
}

GridRelationKeyIndex::KeyKind GridRelationKeyIndex::kindOf(const QVariant &value)
{
    // Unsigned and floating-point keys compare with C++ promotion rules
    // (-1 equals 4294967295u), booleans equal 1: those go to match().
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::SChar:
        // The width does not matter, since the hash stores qint64: an int 5 and a long long 5 find
        // the same row.
        return IntegerKeys;
    case QMetaType::QString:
        return TextKeys;
    default:
        // An unset QVariant lands here too, so a single row without a key sends the whole column
        // to match().
        return OtherKeys;
    }
}

void GridRelationKeyIndex::rebuild()
{
    m_integerRows.clear();
    m_textRows.clear();
    m_kind = NoKeys;
    // Set before the rows are read, so that the early returns count as built and a change signal
    // sent during the reading can still mark the index stale.
    m_valid = true;
    if (!m_model || (m_parentValid && !m_parent.isValid()))
        return;
    const QModelIndex parent(m_parent);
    if (m_keyColumn < 0 || m_keyColumn >= m_model->columnCount(parent)) {
        m_kind = OtherKeys;
        return;
    }
    const int rows = m_model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QVariant key = m_model->index(row, m_keyColumn, parent).data(m_keyRole);
        const KeyKind kind = kindOf(key);
        // One odd key is enough: the integer 1 followed by the text "1" ends here. The half-filled
        // hashes are dropped, as they would miss the rows from here on.
        if (kind == OtherKeys || (m_kind != NoKeys && kind != m_kind)) {
            m_integerRows.clear();
            m_textRows.clear();
            m_kind = OtherKeys;
            return;
        }
        m_kind = kind;
        // The first row of a key wins, as in match().
        if (kind == IntegerKeys) {
            const qint64 k = key.toLongLong();
            if (!m_integerRows.contains(k))
                m_integerRows.insert(k, row);
        } else {
            const QString k = key.toString();
            if (!m_textRows.contains(k))
                m_textRows.insert(k, row);
        }
    }
}

int GridRelationKeyIndex::matchRow(const QVariant &value) const
{
    if (!m_model)
        return -1;
    // Starting at row 0 and asking for one hit gives the first matching row, the same one the
    // hashes would hold.
    const QModelIndex start = m_model->index(0, m_keyColumn, QModelIndex(m_parent));
    const QModelIndexList matches = m_model->match(start, m_keyRole, value, 1, Qt::MatchExactly);
    return matches.isEmpty() ? -1 : matches.constFirst().row();
}

void GridRelationKeyIndex::fetchAll()
{
    // Signals sent while rows arrive can lead back here through findRow(); the flag keeps a second
    // loop from starting inside the first.
    if (!m_model || m_fetching || (m_parentValid && !m_parent.isValid()))
        return;
    // Local copies, because fetchMore() can set off code that deletes the model or calls
    // setSource(): the loop stays with the model it began on and notices when that is gone.
    const QPointer<QAbstractItemModel> model(m_model);
    const QPersistentModelIndex parent(m_parent);
    m_fetching = true;
    while (model && (!m_parentValid || parent.isValid()) && model->canFetchMore(parent)) {
        // Growth is measured in each round: going from 256 to 512 rows continues, staying at 512
        // stops.
        const int before = model->rowCount(parent);
        model->fetchMore(parent);
        // A model that promises more but delivers nothing would hold this loop forever.
        if (!model || model->rowCount(parent) <= before)
            break;
    }
    m_fetching = false;
}

int GridRelationKeyIndex::findRow(const QVariant &value, bool fetch)
{
    if (!m_valid) {
        // The rows fetched drop the index as they come: it is built after.
        if (fetch)
            fetchAll();
        rebuild();
    }
    if (!m_model)
        return -1;
    switch (m_kind) {
    case NoKeys:
        // Either there are no rows or the parent has gone, so match() is not asked.
        return -1;
    case IntegerKeys:
        // A value of another kind is not a miss yet: the text "5" against integer keys leaves the
        // switch and is put to match().
        if (kindOf(value) == IntegerKeys) {
            const auto it = m_integerRows.constFind(value.toLongLong());
            return it == m_integerRows.constEnd() ? -1 : it.value();
        }
        break;
    case TextKeys:
        if (kindOf(value) == TextKeys) {
            const auto it = m_textRows.constFind(value.toString());
            return it == m_textRows.constEnd() ? -1 : it.value();
        }
        break;
    case OtherKeys:
        break;
    }
    return matchRow(value);
}
