#ifndef GRIDCELLPRIMITIVE_H
#define GRIDCELLPRIMITIVE_H

#include "embedgraphicprimitive.h"
#include "grideditorsite.h"
#include "gridhitinfo.h"
#include "gridrow.h"

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <memory>

QT_BEGIN_NAMESPACE
class QMouseEvent;
QT_END_NAMESPACE

class GridCellButton;
class GridColumnBase;
class GridEditor;
class GridTableCellButtonGraphic;
class GridEditorStyleOption;
class GridPersistentRow;
class GridRowLayoutItem;
class GridViewBase;

// A primitive that embeds a widget and hosts editor content: the cell and the preview row.
class ORVANE_GRID_EXPORT GridTableCellPrimitiveAbstract : public EmbedGraphicPrimitive
{
public:
    GridTableCellPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                                   GridColumnBase *column);
    ~GridTableCellPrimitiveAbstract() override;

    GridViewBase *view() const { return m_view; }
    GridColumnBase *column() const { return m_column; }
    GridRowLayoutItem *layoutItem() const { return m_item; }
    bool isContextStale() const { return m_contextStale; }

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) override;

    virtual void updateContext() = 0;
    virtual void initStyleOption(GridEditorStyleOption &option) = 0;
    virtual void editorMousePressEvent(const QPoint &point, QMouseEvent *e) = 0;
    virtual void editorMouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) = 0;
    virtual void editorMouseReleaseEvent(const QPoint &point, QMouseEvent *e) = 0;
    virtual void paintContent(QPainter &painter, GridEditorStyleOption &option) = 0;
    virtual void paintBackground(QPainter &painter, const GridEditorStyleOption &option);

    GridRow gridRow() const;
    int columnIndex() const;

protected:
    bool updatePressedPrimitive(QMouseEvent *e, QPoint &point);
    bool forwardsClickToEditor(bool startedEditing) const;

    GridViewBase *m_view;
    GridColumnBase *m_column;
    GridRowLayoutItem *m_item;
    bool m_contextStale = true;
    bool m_effectPending = false;
    bool m_effectAllowed = true;
};

// One cell of one row: paints its panel, lets the column's editor paint the
// value (or embeds the editor's widget while editing) and turns input into
// focus changes of the view.
class ORVANE_GRID_EXPORT GridTableCellPrimitive : public GridTableCellPrimitiveAbstract, public GridEditorSite
{
public:
    GridTableCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                           GridColumnBase *column);
    ~GridTableCellPrimitive() override;

    GridEditor *editor() const { return m_editor; }
    GridEditor *createEditor();
    void resetEditor();
    void invalidateContext();
    // The next load of the editor takes the model's value whatever it was loaded with before.
    void forgetEditorLoad() { m_editLoaded = false; }
    void updateCellLayout();
    bool isLaidOut() const { return m_laidOut; }
    void updateWidgetFont();
    virtual int contentIndent() const;
    int leadingInset() const { return m_leadingInset; }
    void setLeadingInset(int inset) { m_leadingInset = inset; }
    const QList<GridTableCellButtonGraphic *> &buttonGraphics() const { return m_buttons; }
    // Deletes the button graphics and makes one per cell button of the column.
    void createButtonGraphics();

    // GraphicPrimitive
    void wheelEvent(const QPoint &point, QWheelEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void keyPressEvent(QKeyEvent *e) override;
    void toolTipEvent(const QPoint &point, QHelpEvent *e) override;
    void timeoutEvent() override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

    // GridTableCellPrimitiveAbstract
    void updateContext() override;
    void initStyleOption(GridEditorStyleOption &option) override;
    void editorMousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void editorMouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) override;
    bool takesWidgetPress(const QMouseEvent *event) const override;
    void editorMouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void paintContent(QPainter &painter, GridEditorStyleOption &option) override;

    // GridEditorSite
    void invalidate(bool fullyViewUpdate = false) override;
    GridModelDataBinding *dataBinding() override;
    QModelIndex modelIndex() override;
    QWidget *parent() override;
    QRect geometry() override;
    bool isEnabled() override;
    bool isSelected() override;
    void initOption(GridEditorStyleOption &option) override;
    void showHint(const QString &text) override;
    void updateCursor(const QCursor &cursor) override;
    void linkActivated(const QString &anchor) override;

    void paintEvent(QPainter &painter) override;

protected:
    bool editorAcceptsInput() const;
    // Makes the cell's own editor for input when it has none; true when the editor takes input.
    bool prepareInputEditor();
    void queueEditorRelease();
    void releaseIdleEditor();
    void emitButtonStates();

    int m_leadingInset = 0;
    GridEditor *m_editor = nullptr;
    QList<GridTableCellButtonGraphic *> m_buttons;
    bool m_painting = false;
    bool m_buttonStatesQueued = false;
    bool m_laidOut = false;
    bool m_releaseQueued = false;
    // The press under way opened the editor: its click goes to the editor.
    bool m_openingPress = false;
    // What the open editor was last loaded with: a refill of the rows reloads it only when its own
    // cell's value changed.
    bool m_editLoaded = false;
    QPersistentModelIndex m_editLoadedIndex;
    QVariant m_editLoadedValue;
};

// One cell button of a column, drawn as a tool button inside the cell.
class ORVANE_GRID_EXPORT GridTableCellButtonGraphic : public GraphicPrimitive
{
public:
    GridTableCellButtonGraphic(GridTableCellPrimitive *cell, GridCellButton *button);

    GridTableCellPrimitive *cell() const { return m_cell; }
    GridCellButton *button() const { return m_button; }
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    int currentWidth() const { return m_width; }
    void setCurrentWidth(int width) { m_width = width; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *e) override;

private:
    GridTableCellPrimitive *m_cell;
    GridCellButton *m_button;
    bool m_shown = false;
    int m_width = 0;
    bool m_enabled = true;
};

// The state of one click sequence on a cell; the view primitive keeps the current one.
class ORVANE_GRID_EXPORT CellMouseClickHandler
{
public:
    CellMouseClickHandler(GridViewBase *view, const GridRow &row, int columnIndex);
    virtual ~CellMouseClickHandler();
    CellMouseClickHandler(const CellMouseClickHandler &) = delete;
    CellMouseClickHandler &operator=(const CellMouseClickHandler &) = delete;

    // The click signals of one release, emitted when the caller has done its own work.
    class ORVANE_GRID_EXPORT Click
    {
    public:
        Click(GridViewBase *view, const GridPersistentRow &row, int columnIndex, bool doubleClicked);
        Click(Click &&other) noexcept;
        ~Click();
        void emitSignals();

    private:
        QPointer<GridViewBase> m_view;
        std::unique_ptr<GridPersistentRow> m_row;
        int m_columnIndex;
        bool m_doubleClicked;
    };

    bool mousePress(QMouseEvent *e, bool noActivation);
    Click mouseRelease(QMouseEvent *e, bool noActivation);
    bool mouseDoubleClick(QMouseEvent *e, bool noActivation);

    bool isPressed() const { return m_pressed; }
    bool isDoubleClicked() const { return m_doubleClicked; }
    // Whether the press of this sequence opened the editor: the rest of the
    // gesture (its release, the double click that follows) opened it too.
    bool hasOpenedEditor() const { return m_openedEditor; }
    void setOpenedEditor(bool opened) { m_openedEditor = opened; }
    GridRow row() const;
    int columnIndex() const { return m_columnIndex; }

private:
    GridViewBase *m_view;
    GridPersistentRow *m_row;
    int m_columnIndex;
    bool m_pressed = false;
    bool m_doubleClicked = false;
    bool m_wasFocused = false;
    bool m_openedEditor = false;
};

// A cell of a tree view: indents its value by the row's depth and draws the branches.
class ORVANE_GRID_EXPORT GridTreeCellPrimitive : public GridTableCellPrimitive
{
public:
    GridTreeCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                          GridColumnBase *column);

    int contentIndent() const override;
    QRect branchRect() const;
    int depth() const;
    int indentation() const;
    bool isBranchHovered() const { return m_branchHovered; }

    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOutEvent() override;
    void paintContent(QPainter &painter, GridEditorStyleOption &option) override;

private:
    void paintBranches(QPainter &painter, const GridEditorStyleOption &option);

    bool m_branchHovered = false;
};

#endif // GRIDCELLPRIMITIVE_H
