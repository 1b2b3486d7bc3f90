// The suite's styles by name, for the docking tests that run under each.
#ifndef DOCKSTYLEHELPERS_H
#define DOCKSTYLEHELPERS_H

#include "adobephotoshopstyle.h"
#include "commonstyle.h"
#include "microsoft365style.h"
#include "office2016style.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"

#include <QtWidgets/QStyleFactory>

namespace DockTest {

// A suite style by its name, else Qt's style of that name under the suite's
// common style.
inline QStyle *createStyle(const QString &name)
{
    if (name == QLatin1String("VisualStudio2019"))
        return new VisualStudio2019Style;
    if (name == QLatin1String("Office2016"))
        return new Office2016Style;
    if (name == QLatin1String("Photoshop"))
        return new AdobePhotoshopStyle;
    if (name == QLatin1String("Microsoft365"))
        return new Microsoft365Style;
    if (name == QLatin1String("WindowsUI"))
        return new WindowsUIStyle;
    return new CommonStyle(QStyleFactory::create(name));
}

} // namespace DockTest

#endif // DOCKSTYLEHELPERS_H
