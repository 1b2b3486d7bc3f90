#ifndef GRIDCOLUMNDRAGOBJECT_H
#define GRIDCOLUMNDRAGOBJECT_H

#include "griddragdropobject.h"
#include "gridhitinfo.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>

class ColumnArrowWidget;
class DragColumnWidget;
class GridColumn;
class GridColumnBase;
class GridViewBase;

// Moves a column header: reorders, groups and ungroups by it, or hides it
// when it is dropped off the view. A translucent image of the header follows
// the mouse and arrow markers show where it would land.
class ORVANE_GRID_EXPORT GridTableDragColumnObject : public GridDragDropObject
{
    Q_OBJECT
public:
    GridTableDragColumnObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *header);
    ~GridTableDragColumnObject() override;

    GridViewBase *view() const { return m_view; }
    GridColumnBase *column() const { return m_column; }
    int targetVisualIndex() const { return m_targetVisualIndex; }
    int targetGroupIndex() const { return m_targetGroupIndex; }
    bool isRemoving() const { return m_removing; }
    const QCursor &removeCursor() const { return m_removeCursor; }
    QPoint pressOffset() const { return m_pressOffset; }
    DragColumnWidget *dragWidget() const;
    // The markers by kind: 1 points left, 2 right, 3 up, 4 down.
    ColumnArrowWidget *arrow(int kind) const;

    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void acceptEvent() override;
    void endEvent() override;

    virtual bool checkColumnTarget(const QPoint &point, GraphicPrimitive *header);
    virtual bool checkGroupTarget(const QPoint &point, GraphicPrimitive *groupPanel, GridColumn *column);
    virtual bool checkFieldChooserTarget(const QPoint &point, GraphicPrimitive *chooserPanel, GridColumn *column);
    virtual void resetTarget();
    virtual GridColumnBase *lastColumn() const;
    virtual bool isHorizontal() const;
    virtual void autoScroll(const QPoint &globalPos);

protected:
    void showColumnArrows(GraphicPrimitive *primitive, int position);
    void placeArrow(int kind, const QPoint &pos);
    void hideArrows();
    // The global rectangle of the view's column headers.
    QRect headerArea() const;
    // The chooser shows its columns as cards and takes drops itself.
    bool isChooserCardMode() const;
    // The common visual-index and group-index step of a drop.
    void applyColumnTarget(GridColumnBase *column);

    int m_targetGroupIndex = -1;
    int m_targetVisualIndex = -1;

private:
    QPointer<GridViewBase> m_view;
    QPointer<GridColumnBase> m_column;
    QPoint m_pressOffset;
    QPointer<DragColumnWidget> m_dragWidget;
    QCursor m_removeCursor;
    bool m_removing = false;
    bool m_chooserHighlighted = false;
    QPointer<ColumnArrowWidget> m_arrows[4];
};

// The banded views' column drag: columns move between bands and column
// rows, bands between parent bands and band rows.
class ORVANE_GRID_EXPORT GridBandedTableDragColumnObject : public GridTableDragColumnObject
{
    Q_OBJECT
public:
    GridBandedTableDragColumnObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *header);
    ~GridBandedTableDragColumnObject() override;

    int targetBandIndex() const { return m_targetBandIndex; }
    int targetRowIndex() const { return m_targetRowIndex; }
    int newColumnRow() const { return m_newColumnRow; }
    ColumnMovePosition bandPosition() const { return m_bandPosition; }

    void acceptEvent() override;
    bool checkColumnTarget(const QPoint &point, GraphicPrimitive *header) override;
    void resetTarget() override;
    GridColumnBase *lastColumn() const override;

protected:
    void showBandArrows(GraphicPrimitive *primitive, int position);

private:
    bool checkBandDrag(const QPoint &point, GraphicPrimitive *header);
    bool checkColumnDrag(const QPoint &point, GraphicPrimitive *header);

    int m_targetBandIndex = -1;
    int m_targetRowIndex = -1;
    int m_newColumnRow = -1;
    ColumnMovePosition m_bandPosition = UndefinedPosition;
};

// The card views' field drag: captions stack down a card, so the arrows sit
// left and right of a caption; the lines of cards do not scroll while it runs.
class ORVANE_GRID_EXPORT GridCardColumnDragObject : public GridTableDragColumnObject
{
    Q_OBJECT
public:
    GridCardColumnDragObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *header);
    ~GridCardColumnDragObject() override;

    bool isHorizontal() const override;
    void autoScroll(const QPoint &globalPos) override;
};

#endif // GRIDCOLUMNDRAGOBJECT_H
