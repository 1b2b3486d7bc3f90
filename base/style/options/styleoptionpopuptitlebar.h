/*
 * Declares Qt's title bar option extended by a picture, for popup notification windows.
 */
#ifndef STYLEOPTIONPOPUPTITLEBAR_H
#define STYLEOPTIONPOPUPTITLEBAR_H

#include "orvanebase_global.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QStyleOption>

// Title bar of a popup notification window.
class ORVANE_BASE_EXPORT StyleOptionPopupTitleBar : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType { Type = SO_TitleBar };
    // StyleOptionWindowTitleBar and TitleBarStyleOption use this version too, so a successful
    // qstyleoption_cast does not prove that pixmap exists; StyleOptionRecords::holds does.
    enum StyleOptionVersion { Version = 101 };

    StyleOptionPopupTitleBar();
    StyleOptionPopupTitleBar(const StyleOptionPopupTitleBar &other);
    StyleOptionPopupTitleBar &operator=(const StyleOptionPopupTitleBar &other);
    ~StyleOptionPopupTitleBar();

    QPixmap pixmap; // the window's title picture
};

#endif // STYLEOPTIONPOPUPTITLEBAR_H
