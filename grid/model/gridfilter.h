#ifndef GRIDFILTER_H
#define GRIDFILTER_H

#include "orvanegrid_global.h"

#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

class GridFilterCondition;
class GridFilterGroupCondition;
class GridFilterHistory;
class GridFilterRowScope;
class GridModelController;
class IXmlStreamReader;
class IXmlStreamWriter;
class QIODevice;

// Decides which model rows a grid shows. The controller owns three of them and
// keeps a row only when every active one accepts it. A filter holds a tree of
// conditions with a group at its root, and optionally a short history of the
// trees applied through it; it saves itself as the element "Orvane:Filter".
class ORVANE_GRID_EXPORT GridFilter : public QObject
{
    Q_OBJECT
public:
    explicit GridFilter(GridModelController *controller);
    ~GridFilter() override;

    GridModelController *controller() const;
    GridFilterGroupCondition *condition() const;
    GridFilterHistory *history() const;
    bool isActive() const;

    // Takes ownership of groupCondition (deleting the current root first); an
    // active filter refreshes the controller. With addToHistory the history
    // gets a clone; when the tree cannot be cloned (a condition's clone()
    // gives nullptr) nothing changes, the caller keeps groupCondition and
    // false is returned.
    bool setCondition(GridFilterGroupCondition *groupCondition, bool addToHistory = false);
    // Drops the root without refreshing anything.
    void clear();
    // Refreshes the controller and tells the view when the flag changes.
    void setActive(bool flag);
    void setHistoryEnabled(bool enabled);
    int conditionCount() const;

    // The root condition's verdict, true without one; the active flag is not
    // consulted here.
    bool validateIndex(const QModelIndex &index) const;

    QString getPresentation(GridFilterCondition *condition);
    // The name given, or else the presentation of the root when first asked.
    QString getName();
    void setName(const QString &name);

    // Registers a prototype of a further condition kind under the local name
    // of its element; the registry owns it. nullptr unregisters the name.
    static void addFactory(const QString &name, GridFilterCondition *condition);

    bool saveToXML(IXmlStreamWriter *xmlwriter);
    bool saveToDevice(QIODevice *device);
    // Writes through a temporary file that replaces the target only when
    // everything was written; false when anything failed.
    bool saveToFile(const QString &fileName);
    // A document that breaks the rules, is truncated or malformed leaves the
    // filter as it was.
    bool loadFromXML(IXmlStreamReader *xmlreader);
    bool loadFromDevice(QIODevice *device);
    bool loadFromFile(const QString &fileName);

private:
    bool saveDataToXML(IXmlStreamWriter *writer, bool withHistory);
    bool loadDataFromXML(IXmlStreamReader *reader);
    void replaceRoot(GridFilterGroupCondition *root);

    GridModelController *m_controller;
    GridFilterGroupCondition *m_condition;
    QString m_name;
    bool m_active;
    QSet<const GridFilterCondition *> m_unbracketed;
    GridFilterHistory *m_history;
    GridFilterRowScope *m_rowScope = nullptr;
    // Names of the columns the last document read named but the model no
    // longer has: their conditions were dropped.
    QStringList m_lostColumns;

    friend class GridFilterHistory;
    friend class GridFilterRowScope;
    friend class GridFilterPrivate;
    friend class GridModelController;
    friend class GridViewBase;
};

#endif // GRIDFILTER_H
