#ifndef GRIDCOLUMNDRAGINDICATORS_H
#define GRIDCOLUMNDRAGINDICATORS_H

#include "orvanegrid_global.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class GridBase;
class GridColumnBase;

// A frameless, always-on-top tool-tip window with a translucent background:
// floats over the grid and other windows without taking focus.
class ORVANE_GRID_EXPORT GridTranslucentWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GridTranslucentWindow(QWidget *parent);
    ~GridTranslucentWindow() override;
};

// An arrow marker at the insertion point of a column drag.
// Directions: 1 points left, 2 right, 3 up, 4 down.
class ORVANE_GRID_EXPORT ColumnArrowWidget : public GridTranslucentWindow
{
    Q_OBJECT
public:
    ColumnArrowWidget(GridBase *grid, int direction);
    ~ColumnArrowWidget() override;

    QColor color() const { return m_color; }
    int direction() const { return m_direction; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_direction;
};

// The image of a dragged header that follows the mouse.
class ORVANE_GRID_EXPORT DragColumnWidget : public GridTranslucentWindow
{
    Q_OBJECT
public:
    // The column is not owned; the widget paints nothing once it is gone.
    DragColumnWidget(QWidget *parent, GridColumnBase *column, const QSize &size);
    ~DragColumnWidget() override;

    GridColumnBase *column() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<GridColumnBase> m_column;
};

#endif // GRIDCOLUMNDRAGINDICATORS_H
