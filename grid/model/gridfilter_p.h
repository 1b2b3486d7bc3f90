#ifndef GRIDFILTER_P_H
#define GRIDFILTER_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringView>

class GridFilter;
class GridFilterCondition;
class GridModelController;
class GridViewInterface;
class IXmlStreamReader;

// What the condition classes need of their filter and of the rest of the
// library, in one place.
class ORVANE_GRID_AUTOTEST_EXPORT GridFilterPrivate
{
public:
    static QString tr(const char *sourceText);
    static bool isUnbracketed(const GridFilter *filter, const GridFilterCondition *condition);
    static void setUnbracketed(GridFilter *filter, const GridFilterCondition *condition, bool on);
    static GridViewInterface *viewOf(GridModelController *controller);
    // A new condition for the element of that local name: one of the suite's
    // own condition classes, or a clone of a registered prototype; nullptr
    // for any other name.
    static GridFilterCondition *createCondition(QStringView localName);
    static void registerTypes();
    // Readers of the filter element pass it back here to be validated before
    // anything changes.
    static bool readFilterElement(GridFilter *filter, IXmlStreamReader *reader);
};

// The process-wide registry of condition prototypes; it lives as a child of
// the application object and forgets itself when that goes.
class GridFilterConditionFactory : public QObject
{
public:
    static GridFilterConditionFactory *instance(bool create);
    ~GridFilterConditionFactory() override;

    void set(const QString &name, GridFilterCondition *prototype);
    const GridFilterCondition *find(const QString &name) const;

private:
    explicit GridFilterConditionFactory(QObject *parent);
    QHash<QString, GridFilterCondition *> m_prototypes;
};

#endif // GRIDFILTER_P_H
