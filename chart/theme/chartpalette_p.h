// Series colours of a chart theme.
//
// Not part of the public API; may change without notice.
#ifndef CHARTPALETTE_P_H
#define CHARTPALETTE_P_H

#include "orvanechart_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtGui/QPalette>

class QDomElement;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPalette : public QObject
{
public:
    explicit ChartPalette(QObject *parent);

    void readPalette(const QDomElement &element);
    const QColor &startColor(int index) const;
    const QColor &finalColor(int index) const;
    int count() const { return int(m_entries.size()); }

private:
    QList<QPalette> m_entries;
};

#endif // CHARTPALETTE_P_H
