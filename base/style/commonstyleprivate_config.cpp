// Hooks answered from the style configuration.
#include "commonstyle_p.h"

int CommonStylePrivate::basePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                        const QWidget *widget) const
{
    Q_UNUSED(option);
    if (uint(metric) != CommonStyle::PM_ToggleSwitchThumbSize)
        return NotHandled;
    // The name is built once; this is the only metric the base hook answers.
    static const QString thumbSize = QStringLiteral("ToggleSwitchThumbSize");
    return config.pixelMetric(widget, QString(), thumbSize, 0);
}

QBrush CommonStylePrivate::brushSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return config.brushSubControl(className, subControl, group, role);
}

QColor CommonStylePrivate::colorSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return config.colorSubControl(className, subControl, group, role);
}
