#include "nativehelpers.h"
#include "nativehelpers_p.h"

#include <QtCore/QHash>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace {

NativeEntryPoints &entryPoints()
{
    static NativeEntryPoints table;
    return table;
}

QHash<QString, QVariant> &settingsStore()
{
    static QHash<QString, QVariant> store;
    return store;
}

QString settingsKey(const QString &path, const QString &key)
{
    return path + QLatin1Char('\\') + key;
}

} // namespace

const NativeEntryPoints &orv_nativeEntryPoints()
{
    return entryPoints();
}

void orv_initializeDrawingResources()
{
    NativeEntryPoints &table = entryPoints();
    if (table.initialized)
        return;
    table.initialized = true;
    // This platform offers none of the optional entry points: the table stays
    // empty and every caller takes its fallback.
}

bool orv_isCompositionAvailable()
{
    // The composition query is absent here, so composition counts as
    // unavailable for the rest of the process.
    return false;
}

QColor orv_dwmColorizationColor()
{
    orv_initializeDrawingResources();
    // Without the composition manager's colour query the colour is dark grey.
    return QColor(Qt::darkGray);
}

QColor orv_getColorizationColor()
{
    const QString path = QString::fromLatin1(NativeUserSettings::windowsPath);
    const QString colorKey = QStringLiteral("DWM/ColorizationColor");
    if (!NativeUserSettings::contains(path, colorKey))
        return orv_dwmColorizationColor();

    const QString prevalenceKey = QStringLiteral("DWM/ColorPrevalence");
    if (NativeUserSettings::contains(path, prevalenceKey)
        && !NativeUserSettings::value(path, prevalenceKey).toBool())
        return QColor(Qt::transparent);
    if (!NativeUserSettings::value(path, QStringLiteral("DWM/EnableWindowColorization")).toBool())
        return QColor(Qt::transparent);

    const uint argb = NativeUserSettings::value(path, colorKey).toUInt();
    const uint balance = NativeUserSettings::value(path, QStringLiteral("DWM/ColorizationColorBalance")).toUInt();
    const int e = int(qMin(balance, 100u) * 255 / 100);
    // Each channel blended with the grey level 217 by the weight e / 255.
    const auto blend = [e](int x) { return (e * (x - 217) + 55335) / 255; };
    return QColor(blend(int((argb >> 16) & 0xFF)), blend(int((argb >> 8) & 0xFF)),
                  blend(int(argb & 0xFF)), 255);
}

bool orv_getDesktopLightTheme()
{
    const QString path = QString::fromLatin1(NativeUserSettings::windowsPath);
    const QString key = QStringLiteral("CurrentVersion/Themes/Personalize/AppsUseLightTheme");
    if (!NativeUserSettings::contains(path, key))
        return false;
    bool ok = false;
    const int value = NativeUserSettings::value(path, key).toInt(&ok);
    return ok && value == 1;
}

int orv_getSystemMetric(NativeSystemMetric metric)
{
    // The system DPI: what the desktop reports for the primary screen in
    // device pixels.
    double dpi = 96.0;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        dpi = primary->logicalDotsPerInch() * primary->devicePixelRatio();
    int value = 0;
    switch (metric) {
    case NativeSystemMetric::CaptionHeight:
    case NativeSystemMetric::SmallCaptionHeight:
        value = 23;
        break;
    case NativeSystemMetric::FrameWidth:
    case NativeSystemMetric::FrameHeight:
    case NativeSystemMetric::PaddedBorder:
        value = 4;
        break;
    }
    return qRound(value * dpi / 96.0);
}

QMargins orv_getWindowFrameMargings(const QWidget *widget)
{
    Q_UNUSED(widget);
    // No per-window DPI query here: the frame is the one of the system DPI.
    const int border = orv_getSystemMetric(NativeSystemMetric::FrameWidth)
        + orv_getSystemMetric(NativeSystemMetric::PaddedBorder);
    const int caption = orv_getSystemMetric(NativeSystemMetric::CaptionHeight);
    return QMargins(border, caption + border, border, border);
}

bool NativeUserSettings::contains(const QString &path, const QString &key)
{
    return settingsStore().contains(settingsKey(path, key));
}

QVariant NativeUserSettings::value(const QString &path, const QString &key)
{
    return settingsStore().value(settingsKey(path, key));
}

void NativeUserSettings::setValue(const QString &path, const QString &key, const QVariant &value)
{
    settingsStore().insert(settingsKey(path, key), value);
}

void NativeUserSettings::clear()
{
    settingsStore().clear();
}
