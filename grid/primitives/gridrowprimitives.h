/*
 * Declares the graphic primitives that draw a grid row and take its mouse input: data rows with
 * their cells and preview, group rows with their expand button, and the new-row prompt. The data
 * and group rows share a base that points to a GridRowLayoutItem, which tells a primitive which
 * row it currently shows. One primitive therefore serves many rows over time, as its item is moved
 * from row to row. The table variants add their own scroll offsets to the plain data and group
 * rows.
 */
#ifndef GRIDROWPRIMITIVES_H
#define GRIDROWPRIMITIVES_H

#include "gridcellprimitive.h"
#include "gridhitinfo.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

// Forward declarations are enough here, since the header uses these types only through pointers
// and references. The base classes below do need their full definitions and so come from the
// includes.
class GridColumnBase;
class GridEditorStyleOption;
class GridRowLayoutItem;
class GridTableCellPrimitive;
class GridPreviewExpandButtonPrimitive;
class GridTableGroupBranchButton;
class GridTablePreviewRowPrimitive;
class GridViewBase;
// The Qt macros put this declaration in the right namespace when Qt itself is built inside one; a
// bare forward declaration would then name a different class.
QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

// Background, grid lines, group indent bands and row panel of a row.
class ORVANE_GRID_EXPORT GridRowPrimitiveAbstract : public ScrollableGraphicPrimitive
{
public:
    GridRowPrimitiveAbstract(GraphicPrimitive *parent, GridRowLayoutItem *item);

    GridRowLayoutItem *layoutItem() const { return m_item; }
    GridViewBase *view() const;

    virtual void updateBorders();
    virtual QRect contentRect(bool withoutGrip) const;
    virtual void paintRowPanel(QPainter *painter, GridEditorStyleOption &option);

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

protected:
    int gripReserve() const;

    // Back pointer to the item that this row is drawn for. GridRowLayoutItem deletes its row
    // primitives in its own destructor, so the primitive must not delete the item.
    GridRowLayoutItem *m_item;
};

// The cells of one record.
class ORVANE_GRID_EXPORT GridDataRowPrimitive : public GridRowPrimitiveAbstract
{
public:
    GridDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridDataRowPrimitive() override;

    void addColumn(GridColumnBase *column);
    void removeColumn(GridColumnBase *column);
    void clearCells();
    void resetEditor(GridColumnBase *column);
    void invalidateContexts();
    bool isOnSizingGrip(const QPoint &point) const;
    // Gives null for a column that has no cell in this row, so callers must check the result.
    GridTableCellPrimitive *cell(const GridColumnBase *column) const { return m_cells.value(column, nullptr); }
    // A reference to the live hash, not a copy: adding or removing a column while iterating over
    // it can invalidate the iterators.
    const QHash<const GridColumnBase *, GridTableCellPrimitive *> &cells() const { return m_cells; }
    GridTablePreviewRowPrimitive *previewRow() const { return m_previewRow; }

    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

private:
    // Keyed by the address of the column. An entry has to be removed before its column is
    // destroyed, or the key is left dangling and could match a later column at the same address.
    QHash<const GridColumnBase *, GridTableCellPrimitive *> m_cells;
    // Stays null until a preview row is created, so users of previewRow() have to allow for a row
    // without one.
    GridTablePreviewRowPrimitive *m_previewRow = nullptr;
};

// A data row whose cells scroll with the column header.
class ORVANE_GRID_EXPORT GridTableDataRowPrimitive : public GridDataRowPrimitive
{
public:
    GridTableDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    int scrollX() const override;
    int scrollY() const override;
    void paintEvent(QPainter &painter) override;
};

// A group row: caption and expand button.
class ORVANE_GRID_EXPORT GridGroupRowPrimitive : public GridRowPrimitiveAbstract
{
public:
    GridGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    GridTableGroupBranchButton *branchButton() const { return m_branchButton; }
    QString captionText() const;

    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) override;

private:
    GridTableGroupBranchButton *m_branchButton;
};

// The table form of the group row, which supplies its own scroll offsets in the same way as
// GridTableDataRowPrimitive does for data rows.
class ORVANE_GRID_EXPORT GridTableGroupRowPrimitive : public GridGroupRowPrimitive
{
public:
    GridTableGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    int scrollX() const override;
    int scrollY() const override;
    void paintEvent(QPainter &painter) override;
};

// The expand and collapse button of a group row.
class ORVANE_GRID_EXPORT GridTableGroupBranchButton : public GraphicPrimitive
{
public:
    GridTableGroupBranchButton(GraphicPrimitive *parent, GridRowLayoutItem *item);
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    // Kept in addition to the parent primitive, so that the button can reach its row directly.
    GridRowLayoutItem *m_item;
};

// The "add a new row" prompt.
class ORVANE_GRID_EXPORT GridNewRowPrimitive : public GraphicPrimitive
{
public:
    GridNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    // By default the prompt fills the whole primitive; a subclass can override this to limit it to
    // a part.
    virtual QRect newRowRect() const { return rect(); }
    void paintEvent(QPainter &painter) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;

private:
    GridViewBase *m_view;
};

// The preview of a record below its cells: the preview binding's value as rich
// text, or a widget that the application supplies (and keeps: a replaced widget
// is hidden and handed back, never deleted by the grid).
class ORVANE_GRID_EXPORT GridTablePreviewRowPrimitive : public GridTableCellPrimitiveAbstract
{
public:
    GridTablePreviewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridTablePreviewRowPrimitive() override;

    GridPreviewExpandButtonPrimitive *expandButton() const { return m_expandButton; }
    QTextDocument *document() const { return m_document; }
    void invalidateContext();

    void updateLayout() override;
    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;

    void updateContext() override;
    void initStyleOption(GridEditorStyleOption &option) override;
    // The three editor mouse handlers are deliberately empty: the preview row shares its base with
    // editing cells but has no editor to pass these events to. Its own mouse handling is in
    // mouseMoveEvent and mouseReleaseEvent.
    void editorMousePressEvent(const QPoint &, QMouseEvent *) override {}
    void editorMouseDoubleClickEvent(const QPoint &, QMouseEvent *) override {}
    void editorMouseReleaseEvent(const QPoint &, QMouseEvent *) override {}
    void paintContent(QPainter &painter, GridEditorStyleOption &option) override;


private:
    QString anchorAt(const QPoint &point) const;
    void applyPreview();

    void giveBack(QWidget *widget);

    GridPreviewExpandButtonPrimitive *m_expandButton;
    QTextDocument *m_document;
    // A QPointer becomes null by itself when its widget is destroyed. That matters because the
    // application owns the preview widget and may delete it, or what surrounds it, at a moment the
    // grid does not control.
    QPointer<QWidget> m_widgetParent;
    QRect m_textRect;
    bool m_painting = false;
    bool m_queued = false;
};

// Expands or collapses a record's preview.
class ORVANE_GRID_EXPORT GridPreviewExpandButtonPrimitive : public GraphicPrimitive
{
public:
    GridPreviewExpandButtonPrimitive(GridTablePreviewRowPrimitive *previewRow, GraphicPrimitive *parent);
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;

private:
    GridTablePreviewRowPrimitive *m_previewRow;
};

// Ties the branch button to a hit-test id, so that code written against GridPrimitiveKind can tell
// whether a hit belongs to this type without having a button at hand.
template <>
struct GridPrimitiveKind<GridTableGroupBranchButton>
{
    static bool matches(int id) { return id == GridHitInfo::GroupRowItem; }
};

#endif // GRIDROWPRIMITIVES_H
