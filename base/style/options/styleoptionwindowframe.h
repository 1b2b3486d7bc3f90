#ifndef STYLEOPTIONWINDOWFRAME_H
#define STYLEOPTIONWINDOWFRAME_H

#include "orvanebase_global.h"

#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtWidgets/QStyleOption>

// Frame of a window with the suite's title bar.
class ORVANE_BASE_EXPORT StyleOptionWindowFrame : public QStyleOptionFrame
{
public:
    enum StyleOptionType { Type = SO_Frame };
    enum StyleOptionVersion { Version = 101 };

    StyleOptionWindowFrame();
    StyleOptionWindowFrame(const StyleOptionWindowFrame &other);
    StyleOptionWindowFrame &operator=(const StyleOptionWindowFrame &other);
    ~StyleOptionWindowFrame();

    QMarginsF frameMargins; // frame margins, the top one replaced by the title height
    QRectF windowRect; // QRectF(0, 0, window width, window height)
};

#endif // STYLEOPTIONWINDOWFRAME_H
