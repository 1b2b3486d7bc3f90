#include "windowsuistyle.h"
#include "designstyles_p.h"

static WindowsUIStylePrivate &registered(WindowsUIStylePrivate &d)
{
    orv_registerDesignStyleResources();
    return d;
}

WindowsUIStyle::WindowsUIStyle()
    : DCStyle(registered(*new WindowsUIStylePrivate))
{
    setScaleFactor(0.8);
    setComboBoxPopup(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    loadDesign(QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq"));
}

WindowsUIStyle::WindowsUIStyle(WindowsUIStylePrivate &d)
    : DCStyle(d)
{
    setScaleFactor(0.8);
    setComboBoxPopup(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    loadDesign(QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq"));
}

WindowsUIStyle::~WindowsUIStyle() = default;

WindowsUIStyle::Theme WindowsUIStyle::theme() const
{
    // Matched as setTheme matches, so that a loaded design whose theme names
    // only contain "Light Theme" or "Dark Theme" reports what was set.
    const QString name = themeName();
    if (name.contains(QLatin1String("Light Theme")))
        return Light;
    return name.contains(QLatin1String("Dark Theme")) ? Dark : Light;
}

void WindowsUIStyle::setTheme(Theme theme)
{
    setThemeName(theme == Light ? QStringLiteral("Light Theme") : QStringLiteral("Dark Theme"), false);
}
