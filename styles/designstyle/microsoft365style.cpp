/*
 * Loads the Microsoft365 design document and maps the Theme values to its theme names. The order
 * matters: creating the private object registers the resources, and only then does the constructor
 * body load the document from them.
 */
#include "microsoft365style.h"
#include "designstyles_p.h"

void orv_registerMicrosoft365Resources()
{
    Q_INIT_RESOURCE(orvanestyle_microsoft365);
    Q_INIT_RESOURCE(orvanestyle_microsoft365_xml);
}

Microsoft365StylePrivate::Microsoft365StylePrivate()
{
    orv_registerMicrosoft365Resources();
}

Microsoft365Style::Microsoft365Style()
    : Microsoft365Style(*new Microsoft365StylePrivate)
{
}

Microsoft365Style::Microsoft365Style(Microsoft365StylePrivate &d)
    : DCStyle(d)
{
    setScaleFactor(0.8);
    setComboBoxPopup(true);
    setMenuDropShadow(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    loadDesign(QStringLiteral(":/res/Microsoft365/Microsoft365Style.designq"));
}

Microsoft365Style::~Microsoft365Style() = default;

Microsoft365Style::Theme Microsoft365Style::theme() const
{
    // Matched by substring, so a longer name that holds "Dark Theme" gives Dark; a name with
    // neither phrase gives Light.
    const QString name = themeName();
    if (name.contains(QLatin1String("Light Theme")))
        return Light;
    if (name.contains(QLatin1String("Dark Theme")))
        return Dark;
    return Light;
}

void Microsoft365Style::setTheme(Theme theme)
{
    setThemeName(theme == Light ? QStringLiteral("Light Theme") : QStringLiteral("Dark Theme"), false);
}
