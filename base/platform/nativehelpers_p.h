#ifndef NATIVEHELPERS_P_H
#define NATIVEHELPERS_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanebase_global.h"

#include <QtCore/QMargins>
#include <QtCore/QString>
#include <QtCore/QVariant>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// The table of optional system entry points, filled once per process by
// orv_initializeDrawingResources(). Every user tests its pointer and falls
// back when it is null.
struct NativeEntryPoints
{
    // user32
    QFunctionPointer setWindowCompositionAttribute = nullptr;
    QFunctionPointer adjustWindowRectExForDpi = nullptr;
    QFunctionPointer getDpiForWindow = nullptr;
    QFunctionPointer getDpiForSystem = nullptr;
    QFunctionPointer getSystemDpiForProcess = nullptr;
    // dwmapi
    QFunctionPointer dwmIsCompositionEnabled = nullptr;
    QFunctionPointer dwmGetWindowAttribute = nullptr;
    QFunctionPointer dwmSetWindowAttribute = nullptr;
    QFunctionPointer dwmDefWindowProc = nullptr;
    QFunctionPointer dwmExtendFrameIntoClientArea = nullptr;
    QFunctionPointer dwmGetColorizationColor = nullptr;
    QFunctionPointer dwmGetColorizationParameters = nullptr; // ordinal 127
    // uxtheme
    QFunctionPointer isAppThemed = nullptr;
    QFunctionPointer openThemeData = nullptr;
    QFunctionPointer getThemeSysFont = nullptr;
    QFunctionPointer setWindowTheme = nullptr;

    bool initialized = false;
};

ORVANE_BASE_AUTOTEST_EXPORT const NativeEntryPoints &orv_nativeEntryPoints();

// The colour the composition manager reports, or dark grey without it.
ORVANE_BASE_AUTOTEST_EXPORT QColor orv_dwmColorizationColor();

// Sizes of the desktop's standard window decoration, in native pixels at the
// system DPI. This platform has no such query, so they are those of a
// standard frame at 96 DPI scaled to the primary screen's native DPI.
enum class NativeSystemMetric
{
    CaptionHeight,      // caption of a normal window
    SmallCaptionHeight, // caption of a tool window
    FrameWidth,         // sizing border, horizontal
    FrameHeight,        // sizing border, vertical
    PaddedBorder        // extra border around the sizing border
};
ORVANE_BASE_AUTOTEST_EXPORT int orv_getSystemMetric(NativeSystemMetric metric);

// The frame of a standard resizable window with a caption, as positive
// margins in native pixels (the top one includes the caption).
ORVANE_BASE_AUTOTEST_EXPORT QMargins orv_getWindowFrameMargings(const QWidget *widget);

// The store of the user's desktop settings, keyed by a settings path and a
// "Group/Name" key. On this platform it is an in-memory table that starts
// empty, so every read answers "absent"; tests fill it to check the readers.
class ORVANE_BASE_AUTOTEST_EXPORT NativeUserSettings
{
public:
    static constexpr const char *windowsPath = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows";
    static constexpr const char *desktopPath = "HKEY_CURRENT_USER\\Control Panel\\Desktop";

    static bool contains(const QString &path, const QString &key);
    static QVariant value(const QString &path, const QString &key);
    static void setValue(const QString &path, const QString &key, const QVariant &value);
    static void clear();
};

#endif // NATIVEHELPERS_P_H
