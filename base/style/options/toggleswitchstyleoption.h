#ifndef TOGGLESWITCHSTYLEOPTION_H
#define TOGGLESWITCHSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtWidgets/QStyleOption>

// The toggle switch: the button text is the side text, State_On the checked state.
class ORVANE_BASE_EXPORT ToggleSwitchStyleOption : public QStyleOptionButton
{
public:
    enum StyleOptionType { Type = SO_Button };
    enum StyleOptionVersion { Version = 101 };

    ToggleSwitchStyleOption();
    ToggleSwitchStyleOption(const ToggleSwitchStyleOption &other);
    ToggleSwitchStyleOption &operator=(const ToggleSwitchStyleOption &other);
    ~ToggleSwitchStyleOption();

    bool animating; // the thumb is moving
    QSize trackSize; // size of the track
    int orientation; // orientation
    int textAlignment; // alignment of the side text
    int drawingFlags; // bit 0 draws the track, bit 2 the label inside the track
    int shape; // ToggleSwitch::Shape
    double animationValue; // fraction of the thumb travel still to go
    double disabledOpacity; // opacity of a disabled switch
    QString label; // the label inside the track
};

#endif // TOGGLESWITCHSTYLEOPTION_H
