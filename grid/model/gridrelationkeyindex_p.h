#ifndef GRIDRELATIONKEYINDEX_P_H
#define GRIDRELATIONKEYINDEX_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>

// The rows of a lookup model by their key, so that resolving a key costs a
// hash look-up instead of a scan of the lookup model per value. It answers as
// QAbstractItemModel::match(MatchExactly) over the rows the model holds: the
// first row whose key equals the value. Keys of the common kinds (signed
// integers of any width, texts) are indexed; a lookup model whose keys are of
// other kinds, or a value of another kind than the keys, is answered by
// match() itself, since QVariant's equality across kinds differs between Qt
// versions. The index is dropped on every change signal of the lookup model
// and built again on the next look-up.
//
// A lookup model that fetches on demand (an SQL query model) is fetched in
// full when the index is built, so that a key on a row not yet handed out
// still finds its row; rows it adds later drop the index like any change.
class ORVANE_GRID_AUTOTEST_EXPORT GridRelationKeyIndex
{
public:
    GridRelationKeyIndex() = default;
    ~GridRelationKeyIndex();
    GridRelationKeyIndex(const GridRelationKeyIndex &) = delete;
    GridRelationKeyIndex &operator=(const GridRelationKeyIndex &) = delete;

    // Follows the key column and role of the model's children of parent;
    // context ends the connections to the model when it is destroyed.
    void setSource(QObject *context, QAbstractItemModel *model, const QModelIndex &parent,
                   int keyColumn, int keyRole);

    // The first row whose key equals value, -1 when there is none. With
    // fetch, a model that can fetch more rows is fetched in full first.
    int findRow(const QVariant &value, bool fetch = true);
    // Fetches every row the model still holds back, once per change of the model.
    void fetchAll();

private:
    enum KeyKind
    {
        NoKeys,
        IntegerKeys,
        TextKeys,
        OtherKeys
    };
    static KeyKind kindOf(const QVariant &value);
    void clearConnections();
    void invalidate() { m_valid = false; }
    void rebuild();
    int matchRow(const QVariant &value) const;

    QPointer<QAbstractItemModel> m_model;
    QPersistentModelIndex m_parent;
    bool m_parentValid = false;
    int m_keyColumn = -1;
    int m_keyRole = 0;
    bool m_valid = false;
    bool m_fetching = false;
    KeyKind m_kind = NoKeys;
    QHash<qint64, int> m_integerRows;
    QHash<QString, int> m_textRows;
    QList<QMetaObject::Connection> m_connections;
};

#endif // GRIDRELATIONKEYINDEX_P_H
