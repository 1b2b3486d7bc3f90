#ifndef GRIDTABLEVIEW_H
#define GRIDTABLEVIEW_H

#include "orvanegrid_global.h"
#include "gridcolumn.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"

class GridTableView;
class GridTableViewPrimitive;

// The column of table views: a data column with the two fixing actions.
class ORVANE_GRID_EXPORT GridTableColumn : public GridColumn
{
    Q_OBJECT
public:
    GridTableColumn(GridTableView *view, int modelColumn, const QString &caption);
    ~GridTableColumn() override;

    GridTableView *view() const;
    QString getToolTipText() const override;
    void updateActions() override;

public Q_SLOTS:
    // Widens or narrows the column to what mode measures: FitToHeader its
    // caption, FitToViewContent the cells shown and its footer summary.
    void bestFit(Orvane::BestFitModeFlags mode);
    // Fits the header only (FitToHeader): a cell, footer or group summary
    // wider than the caption may stay elided. GridViewBase::bestFit(), which
    // the menus' Best Fit calls, fits every column to its content as well.
    void bestFit();

private Q_SLOTS:
    void fixedLeftChecked(bool checked);
    void fixedRightChecked(bool checked);

private:
    QAction *m_fixedLeftAction;
    QAction *m_fixedRightAction;
};

// The ordinary grid view: rows under a header of columns, with fixed columns.
class ORVANE_GRID_EXPORT GridTableView : public GridViewBase
{
    Q_OBJECT
public:
    static GridTableView *create(GridBase *grid);
    ~GridTableView() override;

    GridTableColumn *addColumn(int modelColumn, const QString &caption = QString());
    GridTableColumn *addColumn(const QString &modelColumnName, const QString &caption = QString());
    GridTableViewOptions &tableOptions() const { return *m_tableOptions; }
    void scrollToColumn(int columnIndex, bool firstPosition = true);
    void showQuickColumnsCustomization(const QPoint &pos);
    Qt::Orientation orientation() const;

    GridColumnBase *getPreviousResizeColumn(const GridColumnBase *column) const override;
    GridColumnBase *getNextResizeColumn(const GridColumnBase *column) const override;
    bool isVerticalResizable(const GridColumnBase *column) const override;
    bool isHorizontalResizable(const GridColumnBase *column) const override;
    virtual bool checkHorSizing(const GridColumnBase *column) const;

    void navigateUp(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateDown(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateLeft(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateRight(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    void setColumnFixedPosition(GridColumnBase *column, Orvane::ItemPosition position) override;
    void showColumnOnScreen(int oldColumnIndex, int columnIndex) override;

protected:
    explicit GridTableView(GridBase *grid);
    void initialize() override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;
    GridViewPrimitiveBase *createLayout() override;
    bool isColumnOnScreen(GridColumnBase *column) const;
    int getMaximumVisualIndex(const GridColumnBase *anchor) const;
    GridTableViewPrimitive *tableLayout() const;


private:
    GridTableViewOptions *m_tableOptions;
    friend class GridTableViewOptions;
};

// The table view turned by 90 degrees: records run from left to right.
class ORVANE_GRID_EXPORT GridTableViewVertical : public GridTableView
{
    Q_OBJECT
public:
    static GridTableViewVertical *create(GridBase *grid);

protected:
    explicit GridTableViewVertical(GridBase *grid);
};

// The field chooser's list of a view's columns.
class ORVANE_GRID_EXPORT GridFieldChooserColumnProvider : public GridFieldChooserProvider
{
public:
    explicit GridFieldChooserColumnProvider(GridViewBase *view);
    QString caption() const override;
    QString emptyText() const override;
    QList<GridColumnBase *> items() const override;
};

#endif // GRIDTABLEVIEW_H
