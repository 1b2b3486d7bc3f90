#ifndef GRIDCOLUMNEDITORPRIMITIVE_H
#define GRIDCOLUMNEDITORPRIMITIVE_H

#include "embedgraphicprimitive.h"

#include <QtCore/QPointer>

class GridColumnBase;

// Hosts the widget of a column's editor inside its header. The border is
// white until hovered, then takes the highlight colour, and turns transparent
// once the mouse leaves. A release the widget left unhandled is a click on
// the header.
class ORVANE_GRID_EXPORT GridColumnEditorPrimitive : public EmbedGraphicPrimitive
{
public:
    GridColumnEditorPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    // Deletes the hosted widget: the primitive asked the editor for it.
    ~GridColumnEditorPrimitive() override;

    GridColumnBase *column() const;

    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    QPointer<GridColumnBase> m_column;
};

#endif // GRIDCOLUMNEDITORPRIMITIVE_H
