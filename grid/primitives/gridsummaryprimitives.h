#ifndef GRIDSUMMARYPRIMITIVES_H
#define GRIDSUMMARYPRIMITIVES_H

#include "graphicprimitive.h"
#include "gridrowprimitives.h"
#include "gridsummary.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QColor>

QT_FORWARD_DECLARE_CLASS(QFontMetrics)

class GridColumnBase;
class GridEditorRepository;
class GridModelController;
class GridModelDataBinding;
class GridRowLayoutItem;
class GridSummaryCellPrimitive;
class GridViewBase;
class SummaryTextEventArgs;

// The text a summary value shows: "SUM=1,234.50" with the decimals of a
// numeric repository in its locale, the count alone for Count.
ORVANE_GRID_EXPORT QString orv_summaryText(const GridSummary::SummaryValue &value, GridEditorRepository *repository);

// Owns the summary cells of one footer or of one row layout item, keyed by
// column, and places them.
class ORVANE_GRID_EXPORT GridSummaryLayoutEngine
{
public:
    GridSummaryLayoutEngine(GridViewBase *view, GridRowLayoutItem *item);
    virtual ~GridSummaryLayoutEngine();
    GridSummaryLayoutEngine(const GridSummaryLayoutEngine &) = delete;
    GridSummaryLayoutEngine &operator=(const GridSummaryLayoutEngine &) = delete;

    virtual void layout() = 0;

    GridViewBase *view() const { return m_view; }
    // None for a footer engine.
    GridRowLayoutItem *rowLayoutItem() const { return m_item; }
    GraphicPrimitive *parentPrimitive() const { return m_parent; }
    void setParentPrimitive(GraphicPrimitive *parent);
    void addColumn(GridColumnBase *column);
    void removeColumn(GridColumnBase *column);
    GridSummaryCellPrimitive *cell(GridColumnBase *column) const { return m_cells.value(column, nullptr); }
    const QHash<GridColumnBase *, GridSummaryCellPrimitive *> &cells() const { return m_cells; }
    void paintBackground(QPainter &painter, const QPalette &palette, const QRect &rect);
    int captionOffset() const;
    // Whether the cells sit inside the group row itself (SummaryRow).
    bool isInRow() const;
    // Whether the cells are children of the group row (SummaryRow, SummaryRowPlus).
    bool isHostedByGroupRow() const;
    // Makes the group row or the group footer row the cells' parent, as the view's group summary place says.
    void setHostRows(GraphicPrimitive *groupRow, GraphicPrimitive *summaryRow);
    // In the group row: the cell of the first value after the caption, whose
    // text the caption runs up to; none when the caption runs to its own end.
    GridSummaryCellPrimitive *captionValue() const { return m_captionValue; }

protected:
    QHash<GridColumnBase *, GridSummaryCellPrimitive *> m_cells;
    GridViewBase *m_view;
    GridRowLayoutItem *m_item;
    GraphicPrimitive *m_parent = nullptr;
    GridSummaryCellPrimitive *m_captionValue = nullptr;
};

// Places every cell under its column header item.
class ORVANE_GRID_EXPORT GridTableSummaryLayoutEngine : public GridSummaryLayoutEngine
{
public:
    using GridSummaryLayoutEngine::GridSummaryLayoutEngine;
    void layout() override;
    int rowIndent() const;

private:
    void spanCaption(bool horizontal);
};

// Stacks one 170-pixel line per configured summary at the right edge of a card row.
class ORVANE_GRID_EXPORT GridCardSummaryLayoutEngine : public GridSummaryLayoutEngine
{
public:
    using GridSummaryLayoutEngine::GridSummaryLayoutEngine;
    void layout() override;
};

// One summary value of one column. The text, colours and alignment the
// application gives through the view's text signals are asked outside paint:
// a paint that finds a new value shows its plain text and queues the signal,
// whose answer the cell then keeps and shows.
class ORVANE_GRID_EXPORT GridSummaryCellPrimitive : public GraphicPrimitive
{
public:
    GridSummaryCellPrimitive(GridSummaryLayoutEngine *engine, GridColumnBase *column, GraphicControl *control,
                             GraphicPrimitive *parent);
    ~GridSummaryCellPrimitive() override;

    virtual void setSummaryType(int type) = 0;
    virtual void updateText() = 0;

    GridSummaryLayoutEngine *engine() const { return m_engine; }
    GridColumnBase *column() const;
    const GridSummary::SummaryValue &summaryValue() const { return m_value; }
    GridSummary::SummaryType &summaryType() { return m_value.type; }
    int rowIndex() const;
    const QString &text() const { return m_text; }
    // The width a footer box needs to show text whole.
    int boxWidthHint(const QString &text) const;
    QColor textColor() const;
    QColor backgroundColor() const;
    // The frame of a boxed cell from the style sheet; the primitive border stays the grid line.
    QPen summaryBorderPen() const;
    Qt::Alignment textAlignment() const { return m_textAlignment; }
    bool showsCaption() const { return m_showsCaption; }
    void setShowsCaption(bool shows) { m_showsCaption = shows; }
    // Whether the text signal for the current value is still to be delivered.
    bool isTextPending() const { return m_queued; }
    // Where the text painted in the group row begins, in the parent's
    // coordinates, once the value has been fetched again as a paint does.
    int inRowTextStart(const QFontMetrics &metrics);


    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *e) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

protected:
    // Takes a freshly fetched value. scope tells group cells of recycled rows apart. While painting the
    // signal is queued; otherwise it is emitted at once through announce.
    void takeValue(const GridSummary::SummaryValue &value, GridModelDataBinding *binding, const QVariant &scope);
    // Emits the view's text signal; false when the receiver deleted this cell.
    virtual bool announce(GridModelDataBinding *binding, const QVariant &value, const QString &text) = 0;
    // Takes text, colours and alignment from the answered event.
    void takeAnswer(const SummaryTextEventArgs &args);
    bool isGroupCell() const;
    // own unless it is transparent, else the style sheet's colour of the group or footer slot when set.
    QColor styledColor(const QColor &own, int groupSlot, int footerSlot) const;
    // The data binding of the cell's column and the view's controller; none when either is missing.
    GridModelDataBinding *columnBinding(GridModelController **controller) const;
    void paintInRow(QPainter &painter);
    void paintBox(QPainter &painter);
    QColor groundUnder(const QPainter &painter, const QRect &box, const QPalette &palette) const;
    // m_text elided to width in the column's elide mode.
    QString elided(const QFontMetrics &metrics, int width) const;

    GridSummary::SummaryValue m_value;
    QString m_text;
    QColor m_textColor = Qt::transparent;
    QColor m_backgroundColor = Qt::transparent;
    Qt::Alignment m_textAlignment;
    GridSummaryLayoutEngine *m_engine;
    QPointer<GridColumnBase> m_column;
    bool m_showsCaption = false;

private:
    struct Stamp
    {
        int type = -1;
        int count = 0;
        QVariant value;
        QString text;
        QVariant scope;
        bool operator==(const Stamp &other) const;
    };
    Stamp m_stamp;
    bool m_announced = false;
    bool m_painting = false;
    bool m_queued = false;
};

class ORVANE_GRID_EXPORT GridTableGroupSummaryCellPrimitive : public GridSummaryCellPrimitive
{
public:
    GridTableGroupSummaryCellPrimitive(GridSummaryLayoutEngine *engine, GridColumnBase *column,
                                       GraphicControl *control, GraphicPrimitive *parent);
    void setSummaryType(int type) override;
    void updateText() override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

protected:
    void updateHoverHost();
    bool announce(GridModelDataBinding *binding, const QVariant &value, const QString &text) override;
};

class ORVANE_GRID_EXPORT GridTableFooterSummaryCellGraphic : public GridSummaryCellPrimitive
{
public:
    GridTableFooterSummaryCellGraphic(GridSummaryLayoutEngine *engine, GridColumnBase *column,
                                      GraphicControl *control, GraphicPrimitive *parent);
    void setSummaryType(int type) override;
    void updateText() override;

protected:
    bool announce(GridModelDataBinding *binding, const QVariant &value, const QString &text) override;
};

// The footer summary area at the end of a view; it scrolls with the columns.
class ORVANE_GRID_EXPORT GridFooterSummaryPrimitive : public ScrollableGraphicPrimitive
{
public:
    // Takes ownership of engine and becomes the parent of its cells.
    GridFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridSummaryLayoutEngine *engine);
    ~GridFooterSummaryPrimitive() override;

    GridSummaryLayoutEngine *engine() const { return m_engine; }

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    int scrollX() const override;
    int scrollY() const override;

protected:
    GridViewBase *m_view;
    GridSummaryLayoutEngine *m_engine;
};

class ORVANE_GRID_EXPORT GridTableFooterSummaryPrimitive : public GridFooterSummaryPrimitive
{
public:
    GridTableFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent);
};

class ORVANE_GRID_EXPORT GridCardFooterSummaryPrimitive : public GridFooterSummaryPrimitive
{
public:
    GridCardFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent);
};

// The group footer row that follows a group (SummaryRowFooter).
class ORVANE_GRID_EXPORT GridSummaryRowPrimitive : public GridRowPrimitiveAbstract
{
public:
    GridSummaryRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    void paintEvent(QPainter &painter) override;

protected:
    void paintSummaryRow(QPainter &painter);
};

class ORVANE_GRID_EXPORT GridTableSummaryRowPrimitive : public GridSummaryRowPrimitive
{
public:
    using GridSummaryRowPrimitive::GridSummaryRowPrimitive;
    void paintEvent(QPainter &painter) override;
    int scrollX() const override;
    int scrollY() const override;
};

class ORVANE_GRID_EXPORT GridCardSummaryRowPrimitive : public GridSummaryRowPrimitive
{
public:
    using GridSummaryRowPrimitive::GridSummaryRowPrimitive;
};

#endif // GRIDSUMMARYPRIMITIVES_H
