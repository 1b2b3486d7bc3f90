#ifndef GRIDCARDROWPRIMITIVES_H
#define GRIDCARDROWPRIMITIVES_H

#include "gridheaderpanelprimitive.h"
#include "gridrowprimitives.h"
#include "gridshadebuttonprimitive.h"

class GridCardRowRemoveButtonPrimitive;

// One card: a shadowed body, a title band with the row index and one line per
// field (caption and value cell).
class ORVANE_GRID_EXPORT GridCardDataRowPrimitive : public GridDataRowPrimitive
{
public:
    GridCardDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridCardDataRowPrimitive() override;

    GridColumnPrimitive *caption(const GridColumnBase *column) const { return m_captions.value(column, nullptr); }
    const QHash<const GridColumnBase *, GridColumnPrimitive *> &captions() const { return m_captions; }
    GridCardRowRemoveButtonPrimitive *removeButton() const { return m_removeButton; }
    void addCaption(GridColumnBase *column);
    // Deletes the column's caption; false when the row had none.
    bool removeCaption(GridColumnBase *column);
    QRect titleRect() const;
    QString titleText() const;

    QRect contentRect(bool cardOnly) const override;
    void updateBorders() override;
    void paintRowPanel(QPainter *painter, GridEditorStyleOption &option) override;
    void paintEvent(QPainter &painter) override;

private:
    QHash<const GridColumnBase *, GridColumnPrimitive *> m_captions;
    GridCardRowRemoveButtonPrimitive *m_removeButton;
};

// A group row of a card view; it takes a line of its own.
class ORVANE_GRID_EXPORT GridCardGroupRowPrimitive : public GridGroupRowPrimitive
{
public:
    GridCardGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
};

// The close glyph in a card's title: removes the card's row.
class ORVANE_GRID_EXPORT GridCardRowRemoveButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridCardRowRemoveButtonPrimitive(GridCardDataRowPrimitive *dataRow);
    void click(QMouseEvent *event) override;

private:
    GridCardDataRowPrimitive *m_dataRow;
};

// A field caption in a card: drawn as a header section; a press focuses the
// field's value, a click does not sort.
class ORVANE_GRID_EXPORT GridCardColumnPrimitive : public GridColumnPrimitive
{
public:
    GridCardColumnPrimitive(GridCardDataRowPrimitive *dataRow, GridColumnBase *column);
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void clickEvent(QMouseEvent *e) override;
    void resizeEvent(const QRect &rect) override;
    // The column editor's widget over the caption, as in the column header.
    void createEditorPrimitive() override;
    // Upper half of the caption: before it; lower half: after it, whatever the view's orientation.
    int dropPosition(const QPoint &point, bool rowsAllowed) const override;

private:
    GridCardDataRowPrimitive *m_dataRow;
};

#endif // GRIDCARDROWPRIMITIVES_H
