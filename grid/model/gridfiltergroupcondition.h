#ifndef GRIDFILTERGROUPCONDITION_H
#define GRIDFILTERGROUPCONDITION_H

#include "gridfiltercondition.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>

class GridFilterValueCondition;

// Joins its child conditions with OR, AND or AND NOT. Owns its children.
class ORVANE_GRID_EXPORT GridFilterGroupCondition : public GridFilterCondition
{
public:
    static const QString xml_name; // "GroupCondition"

    explicit GridFilterGroupCondition(GridFilter *filter = nullptr);
    // Copies hold clones of the children, so that no two groups delete the same.
    // A child whose clone() gives nullptr is left out of a copy; assignment
    // then leaves this group unchanged, and clone() gives nullptr.
    GridFilterGroupCondition(const GridFilterGroupCondition &other);
    GridFilterGroupCondition &operator=(const GridFilterGroupCondition &other);
    ~GridFilterGroupCondition() override;

    // Takes ownership; the child's filter is left as it is.
    void addCondition(GridFilterCondition *condition);
    void addValue(GridFilterValueCondition *valueCondition);
    GridFilterGroupCondition *addGroup(GroupOperator groupOperator = FilterAnd);
    GridFilterValueCondition *addValue(int modelColumn, Qt::ItemDataRole role, const QVariant &value,
                                       ValueOperator valueOperator = FilterEqual);
    void removeCondition(int index);
    void clear();
    int count() const;
    GridFilterCondition *getCondition(int index) const;

    GroupOperator groupOperator() const;
    void setGroupOperator(GroupOperator op);

    void setFilter(GridFilter *filter) override;
    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() const override;
    int conditionCount() const override;
    bool saveToXML(IXmlStreamWriter *xmlwriter) override;
    bool loadFromXML(IXmlStreamReader *xmlreader) override;

private:
    GroupOperator m_groupOperator;
    QList<GridFilterCondition *> m_children;
};

Q_DECLARE_METATYPE(GridFilterGroupCondition)

#endif // GRIDFILTERGROUPCONDITION_H
