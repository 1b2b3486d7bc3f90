#ifndef STYLEOPTIONWINDOWTITLEBAR_H
#define STYLEOPTIONWINDOWTITLEBAR_H

#include "orvanebase_global.h"

#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtWidgets/QStyleOption>

// The suite's window title bar.
class ORVANE_BASE_EXPORT StyleOptionWindowTitleBar : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType { Type = SO_TitleBar };
    enum StyleOptionVersion { Version = 101 };

    StyleOptionWindowTitleBar();
    StyleOptionWindowTitleBar(const StyleOptionWindowTitleBar &other);
    StyleOptionWindowTitleBar &operator=(const StyleOptionWindowTitleBar &other);
    ~StyleOptionWindowTitleBar();

    QMarginsF frameMargins; // frame margins, the top one replaced by the title height
    bool extendViewIntoTitleBar; // the client view extends into the title bar
    bool darkModeButtonOn; // state of the dark-mode button
    QRectF titleRect; // QRectF(0, 0, window width, title height)
    QSizeF windowSize; // the window size
};

#endif // STYLEOPTIONWINDOWTITLEBAR_H
