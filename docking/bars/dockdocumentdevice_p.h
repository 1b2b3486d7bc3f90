#ifndef DOCKDOCUMENTDEVICE_P_H
#define DOCKDOCUMENTDEVICE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "orvanedocking_global.h"

#include <QtCore/QRect>
#include <QtCore/QSize>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// A restored floating window's rectangle: made sound first (a damaged
// document's inverted or empty rectangle comes out the same every time),
// no larger than the available screens, and moved onto the available screen
// nearest to it unless its title strip (the top titleHeight pixels) already
// lies on available screens.
ORVANE_DOCKING_AUTOTEST_EXPORT QRect orvRestoredWindowRect(const QRect &saved, int titleHeight);

// Keeps the title strip of a floating window that its contents made grow
// on the screens, if it lay on them before: restored narrower than its
// contents, it would otherwise reach past the screen's edge, and the next
// restore would move it. A window the user put partly off the screen, or
// resized, stays as it is. Called from its resize event with the event's
// old size; lastSize (the window's own record) stands in for a hidden
// window's, whose resizes arrive as one with none.
void orvKeepGrownTitleOnScreen(QWidget *window, QSize oldSize, QSize &lastSize, int titleHeight);

#endif // DOCKDOCUMENTDEVICE_P_H
