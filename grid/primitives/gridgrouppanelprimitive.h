#ifndef GRIDGROUPPANELPRIMITIVE_H
#define GRIDGROUPPANELPRIMITIVE_H

#include "graphicprimitive.h"
#include "gridshadebuttonprimitive.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class GridColumnBase;
class GridFieldChooserPrimitive;
class GridTabColumnPrimitive;
class GridViewBase;

// A button-like tab that stands for a column outside the header: a click
// sorts by it and dragging it starts a column drag.
class ORVANE_GRID_EXPORT GridTabColumnPrimitiveBase : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    GridTabColumnPrimitiveBase(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridTabColumnPrimitiveBase() override;

    GridColumnBase *column() const { return m_column; }
    GridViewBase *view() const;

    void click(QMouseEvent *event) override;
    // In the field chooser, shows the column again.
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) override;
    void paintTexture(QPainter &painter, const QColor &color, const QRect &rect) override;
    QPalette buttonPalette() const override;
    virtual QSize buttonsSize(int margin) const = 0;
    virtual int leadingButtonsWidth(int margin) const = 0;
    virtual int trailingButtonsWidth(int margin) const = 0;

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void toolTipEvent(const QPoint &point, QHelpEvent *e) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

private:
    QPointer<GridColumnBase> m_column;
};

// The close cross of a group tab: ungroups the tab's column.
class ORVANE_GRID_EXPORT GridTabColumnCloseButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridTabColumnCloseButtonPrimitive(GridTabColumnPrimitive *tab);
    void click(QMouseEvent *event) override;
};

// The tab of a grouped column in the group panel.
class ORVANE_GRID_EXPORT GridTabColumnPrimitive : public GridTabColumnPrimitiveBase
{
    Q_OBJECT
public:
    GridTabColumnPrimitive(GraphicPrimitive *groupPanel, GridColumnBase *column);
    ~GridTabColumnPrimitive() override;

    GridTabColumnCloseButtonPrimitive *closeButton() const { return m_closeButton; }

    QSize buttonsSize(int margin) const override;
    int leadingButtonsWidth(int margin) const override;
    int trailingButtonsWidth(int margin) const override;
    void updateLayout() override;

private:
    GridTabColumnCloseButtonPrimitive *m_closeButton;
};

// The band above the column headers that groups the rows by the columns
// dropped on it: one tab per grouped column, cascading in group order, and
// tool buttons at its right end.
class ORVANE_GRID_EXPORT GridGroupPanelPrimitive : public GraphicPrimitive
{
public:
    GridGroupPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridGroupPanelPrimitive() override;

    GridViewBase *view() const { return m_view; }
    // Owned; a child of the view layout so it can cover the rows.
    GridFieldChooserPrimitive *fieldChooser() const { return m_fieldChooser; }
    const QList<GridTabColumnPrimitive *> &tabs() const { return m_tabs; }
    // Owned: deleted with the panel.
    const QList<QWidget *> &toolWidgets() const { return m_toolWidgets; }
    // Takes ownership; the widget becomes a child of the control.
    void addToolWidget(QWidget *widget);

    void insertColumn(int index, GridColumnBase *column);
    void moveColumn(int from, int to);
    void removeColumnAt(int index);
    GridTabColumnPrimitive *tabForColumn(const GridColumnBase *column) const;
    // Brings the tabs in line with the view's grouping.
    void syncTabs();
    void updateToolWidgets();
    int nextTabX() const { return m_nextTabX; }
    int toolWidgetsWidth() const { return m_toolWidgetsWidth; }

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

private:
    // Anchors a shown field chooser at the panel's right end and keeps it on top.
    void placeFieldChooser();

    GridViewBase *m_view;
    GridFieldChooserPrimitive *m_fieldChooser = nullptr;
    QList<GridTabColumnPrimitive *> m_tabs;
    QList<QWidget *> m_toolWidgets;
    QSize m_layoutSize;
    int m_nextTabX = 5;
    int m_toolWidgetsWidth = 0;
};

// The group panel of a view; null when its layout has none.
ORVANE_GRID_EXPORT GridGroupPanelPrimitive *orv_groupPanel(const GridViewBase *view);

#endif // GRIDGROUPPANELPRIMITIVE_H
