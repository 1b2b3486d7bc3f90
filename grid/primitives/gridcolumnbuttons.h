#ifndef GRIDCOLUMNBUTTONS_H
#define GRIDCOLUMNBUTTONS_H

#include "graphicprimitive.h"
#include "gridcolumnsquickcustomization.h"
#include "gridhitinfo.h"

#include <QtCore/QPointer>

class GridColumn;
class GridFieldChooserProvider;
class GridRowLayoutItem;
class GridTableColumnFrozenPlaceButtonPrimitive;
class GridTableHeaderPanelPrimitive;
class GridTableQuickSelectButtonPrimitive;
class GridViewBase;

// The leading corner of the column header: an empty header section hosting
// the frozen-place and quick-select buttons.
class ORVANE_GRID_EXPORT GridColumnQuickButtonPrimitive : public GraphicPrimitive
{
public:
    GridColumnQuickButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view, bool bands);
    ~GridColumnQuickButtonPrimitive() override;

    GridViewBase *view() const { return m_view; }
    bool isBands() const { return m_bands; }
    bool isActive() const;
    bool isMenuAvailable() const;
    QSize sizeHintForRow(const GridRow &row) const;
    GridTableColumnFrozenPlaceButtonPrimitive *frozenPlaceButton() const { return m_frozenPlace; }
    GridTableQuickSelectButtonPrimitive *quickSelectButton() const { return m_quickSelect; }
    void setMaxDropDownCount(int count);
    int maxDropDownCount() const { return m_maxDropDownCount; }
    // Moves a popup of that size anchored at a global position into the available screen area.
    static QPoint fitPopupPosition(const QPoint &pos, const QSize &size, const QRect &available);
    // Null while the view has no grid widget, or once the grid widget took it down.
    GridColumnsQuickCustomization *popup() const { return m_popup; }
    // Opens the popup at a global position, moved inside the screen's available area.
    void showPopup(const QPoint &globalPos);

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *e) override;

private:
    GridViewBase *m_view;
    bool m_bands;
    int m_maxDropDownCount = 0;
    GridTableColumnFrozenPlaceButtonPrimitive *m_frozenPlace;
    GridTableQuickSelectButtonPrimitive *m_quickSelect;
    // A child window of the grid widget, which may delete it first.
    QPointer<GridColumnsQuickCustomization> m_popup;
};

// Flips the place where newly pinned rows go.
class ORVANE_GRID_EXPORT GridTableColumnFrozenPlaceButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableColumnFrozenPlaceButtonPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    GridViewBase *m_view;
};

// Selects or deselects everything (in the corner) or one row (in a row header).
class ORVANE_GRID_EXPORT GridTableQuickSelectButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableQuickSelectButtonPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item);
    bool isChecked() const;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

private:
    GridViewBase *m_view;
    GridRowLayoutItem *m_item;
};

// Opens a column's filter popup.
class ORVANE_GRID_EXPORT GridTableColumnFilterButton : public GraphicPrimitive
{
public:
    GridTableColumnFilterButton(GridColumn *column, GraphicPrimitive *parent);
    GridColumn *column() const { return m_column; }
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *e) override;

private:
    GridColumn *m_column;
};

#endif // GRIDCOLUMNBUTTONS_H
