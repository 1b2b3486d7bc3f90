#ifndef GRIDFILTERCONDITION_H
#define GRIDFILTERCONDITION_H

#include "orvanegrid_global.h"

#include <QtCore/QModelIndex>
#include <QtCore/QString>

class GridFilter;
class IXmlStreamReader;
class IXmlStreamWriter;

// A test of one model row; the filter keeps a row when its root condition
// holds. Conditions evaluate through their filter's controller, render
// themselves as readable text and save themselves as XML.
class ORVANE_GRID_EXPORT GridFilterCondition
{
public:
    // How a group joins its children (the values are stored in documents).
    // A fixed underlying type: documents may carry any number here.
    enum GroupOperator : int
    {
        FilterGroupUndefined = -1,
        FilterOr = 0,
        FilterAnd = 1,
        FilterNot = 2 // the first child, and none of the others
    };

    // How a value condition tests a row value against its values.
    enum ValueOperator : int
    {
        FilterUndefined = -1,
        FilterEqual = 0,
        FilterNotEqual = 1,
        FilterLess = 2,
        FilterLessEqual = 3,
        FilterGreater = 4,
        FilterGreaterEqual = 5,
        FilterLike = 6,
        FilterNotLike = 7
    };

    explicit GridFilterCondition(GridFilter *filter = nullptr);
    GridFilterCondition(const GridFilterCondition &other);
    GridFilterCondition &operator=(const GridFilterCondition &other);
    virtual ~GridFilterCondition();

    virtual void setFilter(GridFilter *filter);
    virtual bool isTrue(const QModelIndex &index) = 0;
    // A new condition of the same kind and content; the caller owns it.
    virtual GridFilterCondition *clone() const = 0;
    virtual QString createPresentation() const = 0;
    virtual int conditionCount() const = 0;
    virtual bool saveToXML(IXmlStreamWriter *xmlwriter);
    virtual bool loadFromXML(IXmlStreamReader *xmlreader);

    GridFilter *filter() const;
    int typeId() const;

    // A number no other condition of this process had or will have. With it, a
    // holder of a pointer to a condition that may have been deleted (its
    // group or filter went) asks whether it still lives, without reading it.
    quint64 serial() const;
    static bool isAlive(const GridFilterCondition *condition, quint64 serial);

protected:
    int m_typeId;

private:
    GridFilter *m_filter;
    quint64 m_serial;
};

#endif // GRIDFILTERCONDITION_H
