#ifndef GRIDPOPUPGEOMETRY_H
#define GRIDPOPUPGEOMETRY_H

#include "orvanegrid_global.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Every popup and drag window of the grid asks here for the area it must stay
// inside, so screens laid out left of or above the primary one (negative
// origins) are handled in one place.

// The available geometry of the screen holding the global point; when no
// screen holds it, the screen of the widget.
ORVANE_GRID_EXPORT QRect orv_popupAvailableGeometry(const QPoint &globalPos, const QWidget *widget);

// Replaces the screens' available areas (a test of several screens on a
// single-screen platform); an empty list goes back to the real screens.
ORVANE_GRID_EXPORT void orv_setPopupScreens(const QList<QRect> &availableAreas);

// The top-left corner that keeps a popup of that size anchored at pos inside
// the available area: moved left or up until its far edge meets the area,
// never past the area's left or top edge.
ORVANE_GRID_EXPORT QPoint orv_fitPopupPosition(const QPoint &pos, const QSize &size, const QRect &available);

#endif // GRIDPOPUPGEOMETRY_H
