#ifndef GRIDHEADERPANELPRIMITIVE_H
#define GRIDHEADERPANELPRIMITIVE_H

#include "gridhitinfo.h"
#include "scrollablegraphicprimitive.h"

#include <functional>

QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
class QTextDocument;
QT_END_NAMESPACE

class GridColumnBase;
class GridColumnEditorPrimitive;
class GridColumnQuickButtonPrimitive;
class GridHeaderStyleOption;
class GridTableView;
class GridViewBase;

// The band of column headers of a table view with the quick button in its
// leading corner; it scrolls with the rows and measures row extents.
class ORVANE_GRID_EXPORT GridTableHeaderPanelPrimitive : public ScrollableGraphicPrimitive
{
public:
    GridTableHeaderPanelPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridTableHeaderPanelPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridColumnQuickButtonPrimitive *quickButton() const { return m_quickButton; }

    void updateLayout() override;
    QSize sizeHint() const override;
    int scrollX() const override;
    int scrollY() const override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

    virtual void createColumnPrimitive(GridColumnBase *column);
    virtual void removeColumnPrimitive(GridColumnBase *column);
    virtual QSize calculateLayout();
    virtual void updateQuickButtonSize();
    virtual void setQuickButtonFixed(bool horizontal, bool fixed);
    // Every quick button of the panel; a column's check box lives in one of their popups.
    virtual QList<GridColumnQuickButtonPrimitive *> quickButtons() const;

    int rowExtent(const GridRow &row, bool useCache);
    int rowExtentVertical(const GridRow &row);
    int summaryExtent(const GridRow &row);
    int recordExtent();

private:
    void updateColumnPrimitives();

    GridColumnQuickButtonPrimitive *m_quickButton;
    QSize m_layoutSize = QSize(-1, -1);
    GridViewBase *m_view;
};

ORVANE_GRID_EXPORT int orv_previewExtent(GridViewBase *view, const GridRow &row, int lineWidth);

class ORVANE_GRID_EXPORT GridColumnPrimitiveBase : public GraphicPrimitive
{
public:
    explicit GridColumnPrimitiveBase(GraphicPrimitive *parent) : GraphicPrimitive(parent) {}
};

// A column header: fills a header style option from its column and lets the
// style draw, hit-test and measure the section; turns clicks into sorting,
// the column menu, the filter popup and the header check box.
class ORVANE_GRID_EXPORT GridColumnPrimitive : public GridColumnPrimitiveBase
{
public:
    // Runs a menu at a global position; replaceable so that tests need no modal loop.
    using MenuExecutor = std::function<QAction *(QMenu *, const QPoint &)>;

    GridColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridColumnPrimitive() override;

    GridColumnBase *column() const { return m_column; }
    int hoverSubControls() const { return m_hoverSubControls; }
    QTextDocument *captionDocument() const { return m_captionDocument; }
    void updateHtmlCaption();
    QRect captionRect() const;
    QPoint mapToCaption(const QPoint &point) const;
    static void setMenuExecutor(const MenuExecutor &executor);

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *e) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

    virtual void initStyleOption(GridHeaderStyleOption *option) const;
    virtual void drawHeaderSection(QPainter *painter, const GridHeaderStyleOption &option);
    virtual void clickEvent(QMouseEvent *e);
    // Where a dragged column would go (a ColumnMovePosition); rowsAllowed adds above and below.
    virtual int dropPosition(const QPoint &point, bool rowsAllowed) const;
    virtual bool hasCheckBox() const { return false; }
    virtual bool hasMenuButton() const { return false; }
    virtual bool hasFilterButton() const { return false; }
    // The primitive hosting the column editor's widget over the caption, or null.
    GridColumnEditorPrimitive *editorPrimitive() const { return m_editorPrimitive; }
    virtual void createEditorPrimitive() {}
    void deleteEditorPrimitive();

protected:
    int hitTestSubControls(const QPoint &point) const;
    QString anchorAt(const QPoint &point) const;
    GridViewBase *view() const;
    // The column editor's widget over the caption, for the kinds of header
    // that carry one.
    void createCaptionEditorPrimitive();

    int m_hoverSubControls = 0;
    int m_pressedSubControls = 0;
    GridColumnBase *m_column;
    QTextDocument *m_captionDocument = nullptr;
    GridColumnEditorPrimitive *m_editorPrimitive = nullptr;
};

class ORVANE_GRID_EXPORT GridTableColumnPrimitive : public GridColumnPrimitive
{
public:
    GridTableColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);

    // The column whose edge lies under the point and the edge kind (1 horizontal, 2 bottom); none: null.
    GridColumnBase *sizingEdgeAt(const QPoint &point, int *kind) const;

    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *e) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;
    bool hasCheckBox() const override;
    bool hasMenuButton() const override;
    bool hasFilterButton() const override;
    void createEditorPrimitive() override;
};

#endif // GRIDHEADERPANELPRIMITIVE_H
