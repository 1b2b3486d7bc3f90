#ifndef GRIDZOOMINDICATORPRIMITIVE_H
#define GRIDZOOMINDICATORPRIMITIVE_H

#include "graphicprimitive.h"
#include "orvanegrid_global.h"

#include <QtGui/QFont>

class GridViewBase;
class GridViewPrimitiveBase;

// The zoom percentage shown large in the middle of the view after a zoom
// change; it fades out and then hides itself.
class ORVANE_GRID_EXPORT GridZoomIndicatorPrimitive : public GraphicPrimitive
{
public:
    GridZoomIndicatorPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridZoomIndicatorPrimitive() override;

    // The indicator of a view layout, made on first use.
    static GridZoomIndicatorPrimitive *of(GridViewBase *view, GridViewPrimitiveBase *layout);
    static GridZoomIndicatorPrimitive *find(const GridViewPrimitiveBase *layout);

    // Places the indicator in the middle of its parent and starts the fade.
    void showIndicator();
    QFont indicatorFont() const;
    QString text() const;

    void paintEvent(QPainter &painter) override;

private:
    GridViewBase *m_view;
    bool m_needsRedraw = false;
};

#endif // GRIDZOOMINDICATORPRIMITIVE_H
