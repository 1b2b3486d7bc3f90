#ifndef GRIDCOLUMNSIZINGOBJECTS_H
#define GRIDCOLUMNSIZINGOBJECTS_H

#include "griddragdropobject.h"
#include "graphicprimitive.h"
#include "gridrow.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QPointer>
#include <QtCore/QRect>

class GridColumnBase;
class GridColumnHeaderLayout;
class GridRowLayoutItem;
class GridViewBase;

// Sizes a column from a header edge: its width (kind 1) or, in multi-row
// headers, its row span. Without live resizing a dotted line shows the new
// edge and the width changes once, on release.
class ORVANE_GRID_EXPORT GridTableColumnSizingObject : public GridDragDropObject
{
    Q_OBJECT
public:
    // The press point is in the header's coordinates.
    GridTableColumnSizingObject(GraphicPrimitive *header, GraphicPrimitive *columnPrimitive, int kind,
                                const QPoint &pressPoint = QPoint());
    ~GridTableColumnSizingObject() override;

    int kind() const { return m_kind; }
    int startWidth() const { return m_startWidth; }
    int widthDelta() const { return m_widthDelta; }
    int rowDelta() const { return m_rowDelta; }
    QRect lineRect() const { return m_lineRect; }
    GridColumnHeaderLayout *previewLayout() const { return m_previewLayout; }
    GridColumnBase *column() const { return m_column; }

    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void acceptEvent() override;
    void paintEvent(QPainter &painter) override;
    bool isAccepted() const override { return true; }

private:
    QRect m_lineRect;
    QPoint m_startPos;
    QPointer<GridColumnBase> m_column;
    QPointer<GridViewBase> m_view;
    GridColumnHeaderLayout *m_previewLayout = nullptr;
    int m_startWidth = 0;
    int m_widthDelta = 0;
    int m_rowDelta = 0;
    int m_kind;
};

// Sizes a row from its edge; rows follow the mouse live.
class ORVANE_GRID_EXPORT GridTableRowSizingObject : public GridDragDropObject
{
    Q_OBJECT
public:
    // The press point is in global coordinates.
    GridTableRowSizingObject(GridRowLayoutItem *item, int orientation, const QPoint &globalPressPoint);
    ~GridTableRowSizingObject() override;

    const GridRow &row() const { return m_row; }
    int startExtent() const { return m_startExtent; }

    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void acceptEvent() override;
    bool isAccepted() const override { return true; }

private:
    QPointer<GridViewBase> m_view;
    int m_orientation;
    QPoint m_startPos;
    GridRow m_row;
    int m_startExtent = 0;
};

// The rubber band of a selection drag: drawn over the rows.
class ORVANE_GRID_EXPORT GridTableSelectionRubberBand : public GraphicPrimitive
{
public:
    explicit GridTableSelectionRubberBand(GraphicPrimitive *parent);
    void paintEvent(QPainter &painter) override;
};

// Selects by dragging over the rows, with or without a visible rubber band,
// scrolling while the pointer rests outside the rows.
class ORVANE_GRID_EXPORT GridViewSelectionObject : public GridDragDropObject
{
    Q_OBJECT
public:
    explicit GridViewSelectionObject(GraphicPrimitive *source);
    ~GridViewSelectionObject() override;
    virtual void selectTo(const QPoint &point) = 0;

protected:
    bool event(QEvent *e) override;
    virtual void scrollTimeout() = 0;
};

class ORVANE_GRID_EXPORT GridTableViewSelectionObject : public GridViewSelectionObject
{
    Q_OBJECT
public:
    // The point is in control coordinates.
    GridTableViewSelectionObject(GridViewBase *view, const QPoint &point);
    ~GridTableViewSelectionObject() override;

    GridTableSelectionRubberBand *rubberBand() const { return m_rubberBand; }
    int startRow() const { return m_startRow; }
    bool isScrolling() const { return m_scrollTimer.isActive(); }
    int scrollTimerId() const { return m_scrollTimer.timerId(); }

    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void endEvent() override;
    void selectTo(const QPoint &point) override;

protected:
    void scrollTimeout() override;

private:
    // The grid row at a point of the rows primitive: its index (-1: none), whether the point lies inside it.
    int rowAt(const QPoint &point, bool *inside, QPoint *anchor) const;
    void autoScroll(const QPoint &point);
    void updateRubberBand(const QPoint &point);
    GraphicPrimitive *rows() const;

    QPointer<GridViewBase> m_view;
    GridTableSelectionRubberBand *m_rubberBand = nullptr;
    QPoint m_currentPos;
    int m_startRow = -1;
    QPoint m_anchor;
    bool m_startInside = false;
    QBasicTimer m_scrollTimer;
};

#endif // GRIDCOLUMNSIZINGOBJECTS_H
