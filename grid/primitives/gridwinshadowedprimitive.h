#ifndef GRIDWINSHADOWEDPRIMITIVE_H
#define GRIDWINSHADOWEDPRIMITIVE_H

#include "graphicprimitive.h"
#include "orvanegrid_global.h"

// A popup-like primitive that floats over the view with a soft drop shadow
// (field chooser, filter history). Subclasses draw in paintContent; the
// shadow is painted around it, outside the primitive's own rectangle.
class ORVANE_GRID_EXPORT GridWinShadowedPrimitive : public GraphicPrimitive
{
public:
    explicit GridWinShadowedPrimitive(GraphicPrimitive *parent);
    ~GridWinShadowedPrimitive() override;

    // The rectangle enlarged by the shadow margin on every side, so the shadow is not clipped.
    QRect clipRect() const override;
    void paintEvent(QPainter &painter) override;
    void setPopupVisible(bool visible);
    // The margin the shadow takes on every side.
    int shadowMargin() const;

protected:
    virtual void paintContent(QPainter *painter) = 0;
};

#endif // GRIDWINSHADOWEDPRIMITIVE_H
