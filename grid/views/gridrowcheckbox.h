#ifndef GRIDROWCHECKBOX_H
#define GRIDROWCHECKBOX_H

#include "orvanegrid_global.h"
#include "gridcheckbox.h"

// A grid's hidden stand-in for its check boxes: the style measures and draws
// the rows' and the editors' check box indicators with it as its widget, so
// that style-sheet rules for this class reach those indicators.
class ORVANE_GRID_EXPORT GridRowCheckBox : public GridCheckBox
{
    Q_OBJECT
public:
    using GridCheckBox::GridCheckBox;
};

#endif // GRIDROWCHECKBOX_H
