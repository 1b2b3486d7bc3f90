#ifndef GRIDROWHEADERPRIMITIVE_H
#define GRIDROWHEADERPRIMITIVE_H

#include "graphicprimitive.h"

class GridRowLayoutItem;
class GridTableQuickRowFrozenButtonPrimitive;
class GridTableQuickSelectButtonPrimitive;
class GridTableView;
class GridViewBase;

// The row indicator column of a row: focus and edit-state icon, pin button and quick-select button.
class ORVANE_GRID_EXPORT GridTableRowHeaderPrimitive : public GraphicPrimitive
{
public:
    GridTableRowHeaderPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);

    GridRowLayoutItem *layoutItem() const { return m_item; }
    GridTableQuickRowFrozenButtonPrimitive *pinButton() const { return m_pinButton; }
    GridTableQuickSelectButtonPrimitive *quickSelectButton() const { return m_quickSelect; }
    const QRect &indicatorRect() const { return m_indicatorRect; }
    bool hasContent() const;
    bool isOnSizingGrip(const QPoint &point) const;

    void updateLayout() override;
    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

private:
    GridViewBase *view() const;

    GridRowLayoutItem *m_item;
    GridTableQuickRowFrozenButtonPrimitive *m_pinButton;
    GridTableQuickSelectButtonPrimitive *m_quickSelect;
    QRect m_indicatorRect;
};

// Pins a scrolling row or releases a pinned one.
class ORVANE_GRID_EXPORT GridTableQuickRowFrozenButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableQuickRowFrozenButtonPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    GridRowLayoutItem *m_item;
};

// The 5-pixel bar that closes a fixed rows area.
class ORVANE_GRID_EXPORT GridRowSplitterPrimitive : public GraphicPrimitive
{
public:
    GridRowSplitterPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    void paintEvent(QPainter &painter) override;

private:
    GridViewBase *m_view;
};

// The separator lines at the edges of the columns fixed at the start and the end.
class ORVANE_GRID_EXPORT GridTableViewFixedSeparatorPrimitive : public GraphicPrimitive
{
public:
    GridTableViewFixedSeparatorPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    void paintEvent(QPainter &painter) override;
    // The x (horizontal views) or y of the left and right lines; -1 when a line is not drawn.
    void lineOffsets(int *left, int *right) const;

private:
    GridViewBase *m_view;
};

#endif // GRIDROWHEADERPRIMITIVE_H
