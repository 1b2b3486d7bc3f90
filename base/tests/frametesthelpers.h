// Mouse and key input for window-frame tests, delivered through the window
// system layer with explicit global positions, and a style that answers the
// frame's questions with values the tests choose.
#ifndef FRAMETESTHELPERS_H
#define FRAMETESTHELPERS_H

#include "commonstyle.h"
#include "nativewindowhelpers_p.h"
#include "windowsysteminput.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

#include <functional>

namespace FrameTest {

using WindowSystemInput::key;
using WindowSystemInput::mouse;

inline void press(QWidget *w, const QPoint &g, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, g, b);
}
inline void release(QWidget *w, const QPoint &g, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonRelease, g, b);
}
inline void drag(QWidget *w, const QPoint &g)
{
    mouse(w, QEvent::MouseMove, g, Qt::LeftButton);
}
inline void hover(QWidget *w, const QPoint &g)
{
    mouse(w, QEvent::MouseMove, g, Qt::NoButton);
}

// Runs steps once the event loop turns: input that a blocking move loop
// must see while it runs.
// A loop still running after them is ended, so that a failing test cannot
// hang; loopOutlivedSteps() tells.
inline bool &loopOutlived()
{
    static bool outlived = false;
    return outlived;
}
inline bool loopOutlivedSteps()
{
    const bool outlived = loopOutlived();
    loopOutlived() = false;
    return outlived;
}
inline void later(std::function<void()> steps)
{
    QTimer::singleShot(0, qApp, [steps = std::move(steps)] {
        steps();
        if (WindowMoveLoop::isRunning()) {
            loopOutlived() = true;
            WindowMoveLoop::cancel();
        }
    });
}

// Fusion under the suite's style, with a chosen caption height and places
// for the suite's own caption buttons (back, dark mode, settings) at the
// left of the caption.
class FrameStyle : public CommonStyle
{
public:
    FrameStyle()
        : CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    int titleHeight = -1;
    // Answers to the frame's own hints (title height, border thickness) when set.
    double hintedTitleHeight = -1;
    double hintedBorder = -1;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        auto *variant = qstyleoption_cast<QStyleHintReturnVariant *>(returnData);
        if (uint(hint) == 0xF0000008 && hintedTitleHeight >= 0 && variant != nullptr) {
            variant->variant = hintedTitleHeight;
            return 1;
        }
        if (uint(hint) == 0xF0000007 && hintedBorder >= 0 && variant != nullptr) {
            variant->variant = hintedBorder;
            return 1;
        }
        return CommonStyle::styleHint(hint, option, widget, returnData);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TitleBarHeight && titleHeight > 0)
            return titleHeight;
        return CommonStyle::pixelMetric(metric, option, widget);
    }

    static QRect customButton(uint subControl)
    {
        const int index = subControl == 0x200 ? 0 : subControl == 0x400 ? 1 : 2;
        return QRect(40 + index * 30, 4, 26, 20);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override
    {
        if (control == CC_TitleBar && (uint(subControl) == 0x200 || uint(subControl) == 0x400 || uint(subControl) == 0x800))
            return (option->subControls & subControl) ? customButton(uint(subControl)) : QRect();
        return CommonStyle::subControlRect(control, option, subControl, widget);
    }
};

} // namespace FrameTest

#endif // FRAMETESTHELPERS_H
