#ifndef GRIDCELLDRAGOBJECT_H
#define GRIDCELLDRAGOBJECT_H

#include "gridnativedragobject.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>

#include <functional>

QT_BEGIN_NAMESPACE
class QDrag;
QT_END_NAMESPACE

class ColumnArrowWidget;
class GridTableCellPrimitive;
class GridViewBase;

// Drags the selected rows or cells as a platform drag with the model's mime
// data; also stands for drags that enter the grid from outside. A drop on the
// grid lets the model insert the data or, inside one grid, moves the rows.
class ORVANE_GRID_EXPORT GridCellDragObject : public GridNativeDragObject
{
    Q_OBJECT
public:
    // The result of moving rows inside one model.
    enum MoveResult
    {
        NotMoved = 0, // the model refused the first move: nothing changed
        Moved = 1, // every row moved, in its order
        MoveFailed = 2 // the model refused a later move: the earlier ones were undone
    };

    // Runs the platform drag; replaceable so that tests need no modal loop.
    using DragExecutor = std::function<Qt::DropAction(QDrag *, Qt::DropActions, Qt::DropAction)>;
    static void setDragExecutor(const DragExecutor &executor);

    // No cell: a drag entering from outside.
    GridCellDragObject(GridViewBase *view, GridTableCellPrimitive *cell, const QPoint &point);
    ~GridCellDragObject() override;

    GridViewBase *view() const { return m_view; }
    bool isStarted() const { return m_started; }
    const QModelIndex &dropParent() const { return m_dropParent; }
    int dropRow() const { return m_dropRow; }
    int dropColumn() const { return m_dropColumn; }
    const QList<QModelIndex> &indexes() const { return m_indexes; }
    const QPixmap &pixmap() const { return m_pixmap; }
    MoveResult lastMoveResult() const { return m_moveResult; }
    ColumnArrowWidget *arrow(int kind) const;

    bool initialize() override;
    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void acceptEvent() override;
    void endEvent() override;

    // Asked by the rows primitive (position 0, no primitive), the data rows and, under cell
    // selection, the cells: position is a ColumnMovePosition.
    bool checkDropTarget(int position, bool isCell, GraphicPrimitive *primitive);

    // The badge image: an icon over the number of dragged indexes.
    static QPixmap badgePixmap(GridViewBase *view, int count);
    // The rows image: up to ten of the dragged rows as the grid draws them,
    // fading out towards the bottom-right. Null when no row could be laid out.
    static QPixmap rowsPixmap(GridViewBase *view, const QList<QModelIndex> &indexes);

private:
    bool isInternal() const;
    QList<QModelIndex> currentIndexes() const;
    bool canDrop();
    bool checkRow(int position, GraphicPrimitive *row);
    void showRowLine(const QRect &line);
    void hideArrows();
    MoveResult moveRows();
    void dropInternal(Qt::DropAction action);

    QPointer<GridViewBase> m_view;
    bool m_started = false;
    QPoint m_pressPoint;
    QPointer<ColumnArrowWidget> m_arrows[4];
    QModelIndex m_dropParent;
    int m_dropRow = -1;
    int m_dropColumn = -1;
    QPersistentModelIndex m_sourceIndex;
    QMimeData *m_ownedMimeData = nullptr;
    QList<QModelIndex> m_indexes;
    // The dragged indexes as they follow model changes during the drag.
    QList<QPersistentModelIndex> m_persistent;
    QByteArray m_indexListData;
    QPixmap m_pixmap;
    Qt::DropAction m_dragResult = Qt::IgnoreAction;
    bool m_droppedHere = false;
    MoveResult m_moveResult = NotMoved;
};

#endif // GRIDCELLDRAGOBJECT_H
