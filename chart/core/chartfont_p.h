// Fonts of the chart's texts.
//
// Not part of the public API; may change without notice.
#ifndef CHARTFONT_P_H
#define CHARTFONT_P_H

#include "orvanechart_global.h"

#include <QtGui/QFont>

class QObject;

// The font of a text of the chart that the application left at its
// default: the chart widget's font (the application's, unless the chart was
// given one), scaled for the text's part (titles are larger).
ORVANE_CHART_AUTOTEST_EXPORT QFont orv_chartTextFont(const QObject *object, double scale);

#endif // CHARTFONT_P_H
