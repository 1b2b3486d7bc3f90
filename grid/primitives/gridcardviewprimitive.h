#ifndef GRIDCARDVIEWPRIMITIVE_H
#define GRIDCARDVIEWPRIMITIVE_H

#include "gridrowprimitives.h"
#include "gridrowsprimitive.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QSet>
#include <QtGui/QPixmap>

class GridCardView;
class GridCardViewOptions;

// The view primitive of the card views: card geometry, cards per line, row
// extents and blocks (one block per line of cards).
class ORVANE_GRID_EXPORT GridCardViewPrimitive : public GridViewPrimitiveBase
{
    Q_OBJECT
public:
    explicit GridCardViewPrimitive(GraphicControl *control);
    ~GridCardViewPrimitive() override;

    GridCardView *cardView() const;
    int cardsPerLine() const { return m_cardsPerLine; }
    int cardWidth() const;
    int cardHeight(const GridRow &row);
    int valueWidth() const;
    int captionWidth() const;
    // The zoomed height of one field line.
    int cellHeight() const;
    int calculateCardsPerLine() const;
    // Removes the card backgrounds this view put into the pixmap cache; other
    // entries of the process-wide cache stay.
    void clearPixmapCache();
    // The cache key of a card background of that size, painted with that brush.
    QString backgroundCacheKey(const QSize &size, const QBrush &body, qreal devicePixelRatio);
    // The keys of the card backgrounds this view painted since the cache was last cleared.
    const QSet<QString> &backgroundCacheKeys() const { return m_cacheKeys; }
    // The title band of that size: the glass texture in the colour, stretched with its 2-pixel border kept.
    QPixmap titleBand(const QSize &size, const QColor &light, qreal devicePixelRatio);

    void initialize(GridViewBase *view) override;
    void columnAdded(GridColumnBase *column) override;
    void columnRemoved(GridColumnBase *column) override;
    void updateColumnCaption(GridColumnBase *column) override;
    void updateColumnEditor(GridColumnBase *column, bool create) override;
    int headerContentWidth() const override;
    int headerContentHeight() const override;
    int rowHeaderWidth() const override { return 0; }
    int fixedLeftWidth() const override { return 0; }
    int fixedRightWidth() const override { return 0; }
    bool isColumnAfter(GridColumnBase *a, GridColumnBase *b) const override;
    void calculateRowHeights(const GridRow &row, quint16 *heights) override;
    int recordCellRowCount() const override;
    int rowHeight(const GridRow &row, bool withGroupFooters) override;
    int summaryRowHeight(const GridRow &row) override;
    int newRowHeight() override;
    int rowBlock(int row, int *count = nullptr) const override;
    bool isAlternateRow(const GridRow &row) const override;
    GridRowsPrimitiveAbstract *createRowsPrimitive(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFooterSummaryPrimitive(GraphicPrimitive *parent) override;
    bool columnsScrollRange(int *min, int *max, int *page, int *step) override;
    bool rowsScrollRange(int *min, int *max, int *page, int *step) override;
    GridDragDropObject *createColumnDragObject(GridColumnBase *column, const QPoint &point,
                                               GraphicPrimitive *header) override;
    // How many cards of the line fit into free pixels of a printed part: moves column on and answers
    // whether the rest of the line fitted.
    bool printHeader(int *free, int *column) const;

    void updateLayout() override;
    // A focused card that a smaller area, or a line of fewer cards, leaves
    // out of view is scrolled back into it.
    void resizeEvent(const QRect &rect) override;
    // One line of the minimum card count, no larger than a scroll area's default: the cards scroll.
    QSize sizeHint() const override;

private:
    GridCardViewOptions *cardOptions() const;
    // What of the summary settings decides the footer's and group footers'
    // lines; a change of it lays the view out again.
    QList<quintptr> summaryLinesKey() const;
    int fieldsExtent(const GridRow &row);
    int cardSizeAlongLine(const GridRow &row);
    void updateClipRects();

    int m_cardsPerLine = 0;
    // The rows area's size after the last resize.
    QSize m_resizedArea;
    QSet<QString> m_cacheKeys;
    QPixmap m_titleBand;
    QRgb m_titleColor = 0;
    bool m_hasTitleBand = false;
    QList<quintptr> m_summaryLinesKey;
};

// The rows area of a card view: it scrolls along the lines with the view.
class ORVANE_GRID_EXPORT GridCardRowsPrimitive : public GridRowsPrimitiveAbstract
{
public:
    GridCardRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridCardRowsPrimitive() override;

    void updateLayout() override;
    int scrollX() const override;
    int scrollY() const override;
    void updateFixedExtents() override;
    GridRowsLayoutEngine *createLayoutEngine() override;
};

// The new-item row band; while the new row is edited a whole card is shown in its middle.
class ORVANE_GRID_EXPORT GridCardNewRowPrimitive : public GridNewRowPrimitive
{
public:
    GridCardNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    QRect newRowRect() const override;

private:
    GridViewBase *m_cardView;
};

// Places cards one after another along a line and starts a new line when the
// next card does not fit; group rows and footers take a line of their own.
class ORVANE_GRID_EXPORT GridCardRowsLayoutEngine : public GridRowsLayoutEngine
{
    Q_OBJECT
public:
    GridCardRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rows);

    GridRowLayoutItem *beginLayout(int width, int length, int scrollOffset, bool relayout) override;
    void endLayout() override;
    void resetEditor(GridColumnBase *column) override;
    void updateCellButtons(GridColumnBase *column) override;
    GridRowLayoutItem *createItem() override;
    bool placeRow(const GridRow &row, bool summary, int place, QRect *rect) override;
    void alignLine();

    int lineStart() const { return m_lineStart; }
    int lineExtent() const { return m_lineExtent; }
    // The rectangle of the i-th row placed by the last pass (tests and printing).
    QRect entryRect(int i) const { return i >= 0 && i < m_usedEntries ? m_entries.at(i).rect : QRect(); }

private:
    GridCardViewPrimitive *cardLayout() const;

    int m_lineStart = -1;
    int m_lineExtent = 0;
    int m_lineCards = 0;
    int m_cardsPerLine = 1;
};

// The primitives of one card: data row with captions, group row, footer.
class ORVANE_GRID_EXPORT GridCardRowLayoutItem : public GridRowLayoutItem
{
public:
    explicit GridCardRowLayoutItem(GridRowsLayoutEngine *engine);
    ~GridCardRowLayoutItem() override;

    int cardOffset() const { return m_cardOffset; }

    bool isIndented() const override;
    void addColumn(GridColumnBase *column) override;
    void removeColumn(GridColumnBase *column) override;
    void showDataRow(bool show) override;
    void showGroupRow(bool show) override;
    void showSummaryRow(bool show) override;
    void createDataRow() override;
    void createGroupRow() override;
    void createSummaryRow() override;
    void refresh() override;
    GraphicPrimitive *cellPrimitive(int column) const override;
    void updateSummaryHost() override;
    GridSummaryLayoutEngine *summaryLayoutEngine() const override { return m_summaryEngine; }

private:
    GridCardViewPrimitive *cardLayout() const;

    GridSummaryLayoutEngine *m_summaryEngine = nullptr;
    int m_cardOffset = 0;
};

#endif // GRIDCARDVIEWPRIMITIVE_H
