#ifndef GRIDFILTERVALUECONDITION_H
#define GRIDFILTERVALUECONDITION_H

#include "gridfiltercondition.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

class GridLikeMatcher;

// Tests the value of one model column of a row, under one item data role,
// against a set of values with one operator. The values keep the order in
// which they were added: documents and the Like test follow it.
class ORVANE_GRID_EXPORT GridFilterValueCondition : public GridFilterCondition
{
public:
    static const QString xml_name; // "ValueCondition"

    explicit GridFilterValueCondition(GridFilter *filter = nullptr);
    GridFilterValueCondition(const GridFilterValueCondition &other);
    GridFilterValueCondition(GridFilterValueCondition &&other) noexcept;
    GridFilterValueCondition &operator=(const GridFilterValueCondition &other);
    GridFilterValueCondition &operator=(GridFilterValueCondition &&other) noexcept;
    ~GridFilterValueCondition() override;

    int modelColumn() const;
    void setModelColumn(int column);
    Qt::ItemDataRole modelRole() const;
    void setModelRole(Qt::ItemDataRole role);
    ValueOperator valueOperator() const;
    void setValueOperator(ValueOperator op);

    const QList<QVariant> &values() const;
    // A value equal to one already held (QVariant equality) is not added again.
    void addValue(const QVariant &v);
    void clearValues();
    bool containsValue(const QVariant &v) const;

    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() const override;
    int conditionCount() const override;
    bool saveToXML(IXmlStreamWriter *xmlwriter) override;
    bool loadFromXML(IXmlStreamReader *xmlreader) override;

private:
    bool testValue(const QVariant &v) const;
    bool testOrder(const QVariant &v) const;
    const QList<QVariant> &valuesAs(int type) const;
    const GridLikeMatcher *likeMatcher() const;

    int m_modelColumn;
    Qt::ItemDataRole m_modelRole;
    ValueOperator m_valueOperator;
    QList<QVariant> m_values;
    QMultiHash<QString, qsizetype> m_positions; // text of a value -> its places
    bool m_hasBlank;
    // The values converted to the type of the row values last compared with,
    // so that a comparison goes by the row value's type without converting
    // every value for every row.
    mutable int m_convertedType;
    mutable QList<QVariant> m_converted;
    // The same values as doubles when all are numbers a double holds exactly.
    mutable std::vector<double> m_convertedNumbers;
    mutable bool m_convertedAreNumbers = false;
    // Like's matcher when its value is all ASCII, else none.
    mutable std::shared_ptr<const GridLikeMatcher> m_likeMatcher;
    mutable bool m_likeMatcherReady = false;

    friend class GridFilterEvaluator;
};

Q_DECLARE_METATYPE(GridFilterValueCondition)

#endif // GRIDFILTERVALUECONDITION_H
