#include "nativetitlebarfont_p.h"
#include "nativehelpers.h"
#include "nativehelpers_p.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

QFont orv_getTitleBarFont(const QWidget *widget, int dpi)
{
    Q_UNUSED(dpi);
    orv_initializeDrawingResources();
    // The caption font would come from the desktop theme's window class; with
    // no theme query the application's title-bar font stands in, resolved for
    // the widget as paint device so that its DPI applies.
    const QFont font = QApplication::font("QMdiSubWindowTitleBar");
    if (widget == nullptr)
        return font;
    return QFont(font, widget);
}
