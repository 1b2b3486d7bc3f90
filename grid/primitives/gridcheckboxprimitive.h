#ifndef GRIDCHECKBOXPRIMITIVE_H
#define GRIDCHECKBOXPRIMITIVE_H

#include "embedgraphicprimitive.h"
#include "orvanegrid_global.h"

#include <QtCore/QPointer>

class GridCheckBox;

// Embeds a GridCheckBox in a primitive (panels, row headers). Hover in and out
// are passed on to the parent primitive, so the parent highlights with it.
class ORVANE_GRID_EXPORT GridCheckBoxPrimitive : public EmbedGraphicPrimitive
{
public:
    // With plainIndicator false the box is a check box without hover painting.
    GridCheckBoxPrimitive(GraphicPrimitive *parent, bool plainIndicator = false);
    ~GridCheckBoxPrimitive() override;

    GridCheckBox *checkBox() const;

    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    // The control owns its child widgets and may go first.
    QPointer<GridCheckBox> m_checkBox;
};

#endif // GRIDCHECKBOXPRIMITIVE_H
