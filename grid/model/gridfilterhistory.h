#ifndef GRIDFILTERHISTORY_H
#define GRIDFILTERHISTORY_H

#include "orvanegrid_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>

class GridFilter;
class GridFilterGroupCondition;
class IXmlStreamReader;
class IXmlStreamWriter;

// The last few condition trees applied through a filter, oldest first, so
// that the user can go back to an earlier one.
class ORVANE_GRID_EXPORT GridFilterHistory : public QObject
{
    Q_OBJECT
public:
    explicit GridFilterHistory(GridFilter *filter);
    ~GridFilterHistory() override;

    // Takes ownership; drops the entries after the current one and, beyond
    // five entries, the oldest.
    void addCondition(GridFilterGroupCondition *condition);
    void clear();
    int count() const;
    int currentIndex() const;
    GridFilter *filter() const;
    GridFilterGroupCondition *getCondition(int index) const;
    // Applies a clone of the entry to the filter and activates it.
    void setCurrentIndex(int index);

    bool saveToXML(IXmlStreamWriter *xmlwriter);
    bool loadFromXML(IXmlStreamReader *xmlreader);

Q_SIGNALS:
    void changed();

private:
    // Reads the entries of a history element without touching this history.
    static bool readEntries(GridFilter *filter, IXmlStreamReader *reader,
                            QList<GridFilterGroupCondition *> &entries, int &currentIndex);
    void replaceEntries(QList<GridFilterGroupCondition *> entries, int currentIndex);

    GridFilter *m_filter;
    QList<GridFilterGroupCondition *> m_entries;
    int m_currentIndex;

    friend class GridFilter;
    friend class GridFilterPrivate;
};

#endif // GRIDFILTERHISTORY_H
