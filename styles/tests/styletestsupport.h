#ifndef STYLETESTSUPPORT_H
#define STYLETESTSUPPORT_H

// Helpers of the tests that run the same case under several of the suite's
// styles and compare pictures.

#include "adobephotoshopstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "office2016style.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"

#include <QtGui/QRgb>
#include <QtWidgets/QStyleFactory>

namespace StyleTestSupport {

// A style by the name a test row gives it; Fusion for any other name.
inline QStyle *makeStyle(const QString &name)
{
    if (name == QLatin1String("WindowsUI"))
        return new WindowsUIStyle;
    if (name == QLatin1String("Microsoft365"))
        return new Microsoft365Style;
    if (name == QLatin1String("Colorized")) {
        auto *style = new FluentColorizedStyle;
        style->setTheme(FluentColorizedStyle::Blue);
        return style;
    }
    if (name == QLatin1String("Office2016"))
        return new Office2016Style;
    if (name == QLatin1String("VisualStudio2019"))
        return new VisualStudio2019Style;
    if (name == QLatin1String("Photoshop"))
        return new AdobePhotoshopStyle;
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

// Summed channel difference of two colours, alpha included.
inline int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b))
        + qAbs(qAlpha(a) - qAlpha(b));
}

} // namespace StyleTestSupport

#endif // STYLETESTSUPPORT_H
