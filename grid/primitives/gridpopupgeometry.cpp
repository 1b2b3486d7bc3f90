/*
 * Finds the screen area that holds a global point and shifts a popup's corner so that the popup
 * stays inside a given area. A list of substitute screens, kept in one static, takes precedence
 * over the real ones while it is not empty.
 */
#include "gridpopupgeometry.h"

#include "dpihelpers.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace {

QList<QRect> &fakeScreens()
{
    static QList<QRect> screens;
    return screens;
}

} // namespace

void orv_setPopupScreens(const QList<QRect> &availableAreas)
{
    fakeScreens() = availableAreas;
}

QRect orv_popupAvailableGeometry(const QPoint &globalPos, const QWidget *widget)
{
    const QList<QRect> &fake = fakeScreens();
    if (!fake.isEmpty()) {
        for (const QRect &area : fake) {
            if (area.contains(globalPos))
                return area;
        }
        // A point in a gap between substitute screens falls back to the one under the widget's
        // centre, then to the first in the list.
        if (widget) {
            const QPoint centre = widget->mapToGlobal(widget->rect().center());
            for (const QRect &area : fake) {
                if (area.contains(centre))
                    return area;
            }
        }
        return fake.first();
    }
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos))
        return screen->availableGeometry();
    return orv_availableGeometry(widget);
}

QPoint orv_fitPopupPosition(const QPoint &pos, const QSize &size, const QRect &available)
{
    // A popup bigger than the area keeps its left or top edge on the area's.
    QPoint result = pos;
    // QRect::right() is the last column inside, hence the + 1. In an area 0 to 1919, a popup 300
    // wide at 1800 would end at 2100, past 1920, and moves to 1620.
    if (result.x() + size.width() > available.right() + 1)
        result.setX(qMax(available.left(), available.right() + 1 - size.width()));
    if (result.y() + size.height() > available.bottom() + 1)
        result.setY(qMax(available.top(), available.bottom() + 1 - size.height()));
    if (result.x() < available.left())
        result.setX(available.left());
    if (result.y() < available.top())
        result.setY(available.top());
    return result;
}
