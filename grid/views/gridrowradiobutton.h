#ifndef GRIDROWRADIOBUTTON_H
#define GRIDROWRADIOBUTTON_H

#include "orvanegrid_global.h"

#include <QtWidgets/QRadioButton>

// A grid's hidden stand-in for its radio buttons: the style measures and draws
// the rows' and the editors' radio button indicators with it as its widget, so
// that style-sheet rules for this class reach those indicators.
class ORVANE_GRID_EXPORT GridRowRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;
};

#endif // GRIDROWRADIOBUTTON_H
