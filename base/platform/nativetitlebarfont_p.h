#ifndef NATIVETITLEBARFONT_P_H
#define NATIVETITLEBARFONT_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanebase_global.h"

#include <QtGui/QFont>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// The caption font of the widget's window. A dpi of -1 takes the widget's own.
// Without the desktop theme's caption font query (absent on this platform)
// it is the application font of "QMdiSubWindowTitleBar" for the widget.
ORVANE_BASE_AUTOTEST_EXPORT QFont orv_getTitleBarFont(const QWidget *widget, int dpi);

#endif // NATIVETITLEBARFONT_P_H
