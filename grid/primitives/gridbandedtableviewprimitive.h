#ifndef GRIDBANDEDTABLEVIEWPRIMITIVE_H
#define GRIDBANDEDTABLEVIEWPRIMITIVE_H

#include "gridheaderpanelprimitive.h"
#include "gridtableviewprimitive.h"

// A band header: a table header section that is numbered and hit apart from columns.
class ORVANE_GRID_EXPORT GridTableBandPrimitive : public GridTableColumnPrimitive
{
public:
    GridTableBandPrimitive(GraphicPrimitive *parent, GridColumnBase *band);
    bool hasCheckBox() const override { return false; }
    bool hasFilterButton() const override { return false; }
    bool hasMenuButton() const override;
};

// The header panel of banded views: band headers above the column headers,
// with a second corner button for the band row.
class ORVANE_GRID_EXPORT GridBandedTableHeaderPanelPrimitive : public GridTableHeaderPanelPrimitive
{
public:
    GridBandedTableHeaderPanelPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridBandedTableHeaderPanelPrimitive() override;

    GridColumnQuickButtonPrimitive *bandsQuickButton() const { return m_bandsQuickButton; }

    void createColumnPrimitive(GridColumnBase *column) override;
    QSize calculateLayout() override;
    void updateQuickButtonSize() override;
    void setQuickButtonFixed(bool horizontal, bool fixed) override;
    QList<GridColumnQuickButtonPrimitive *> quickButtons() const override;

private:
    GridColumnQuickButtonPrimitive *m_bandsQuickButton;
};

// The view primitive of the banded views: the table view's, with the banded header panel.
class ORVANE_GRID_EXPORT GridBandedTableViewPrimitive : public GridTableViewPrimitive
{
    Q_OBJECT
public:
    explicit GridBandedTableViewPrimitive(GraphicControl *control);
    ~GridBandedTableViewPrimitive() override;

    GridTableHeaderPanelPrimitive *createHeaderPanel(GraphicPrimitive *parent) override;
    GridDragDropObject *createColumnDragObject(GridColumnBase *column, const QPoint &point,
                                               GraphicPrimitive *header) override;
    GridBandedTableHeaderPanelPrimitive *bandedHeaderPanel() const;
    void setBandsQuickButtonMaxDropDownCount(int count);
};

#endif // GRIDBANDEDTABLEVIEWPRIMITIVE_H
