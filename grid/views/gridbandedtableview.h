/*
 * Declares a table view whose columns sit in bands, where bands may nest and columns may stand in
 * several rows inside a bottom band. An application makes the view with create(), adds bands and
 * columns, and places them with setBandIndex and setRowIndex. Bands and columns reach protected
 * methods of the view as friends, and the view's overrides answer for both kinds. Band indexes are
 * positions in the view's list, so removing a band lowers the index of those behind it.
 */
#ifndef GRIDBANDEDTABLEVIEW_H
#define GRIDBANDEDTABLEVIEW_H

#include "orvanegrid_global.h"
#include "gridhitinfo.h"
#include "gridtableview.h"

#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtGui/QPen>

// Declared ahead because GridTableBand names both classes in its signatures before they are
// defined.
class GridBandedTableView;
class GridBandedTableColumn;

// A header above columns or other bands. Its place in the band tree is kept by
// the view's column header layout; the band itself only holds header settings.
class ORVANE_GRID_EXPORT GridTableBand : public GridColumnBase
{
    Q_OBJECT
public:
    GridTableBand(GridBandedTableView *view, const QString &caption);
    ~GridTableBand() override;

    GridBandedTableView *view() const;
    // This pair works with the index of the parent band, not with the band's own position in the
    // view.
    int bandIndex() const;
    void setBandIndex(int index);
    GridTableBand *parentBand() const;
    // Static so that it serves bands and columns alike; a null argument gives null.
    static GridTableBand *getParentBand(const GridColumnBase *columnBase);
    // Covers one level only; a walk over a whole subtree must call it again on each child.
    QList<GridTableBand *> bands() const;
    QList<GridBandedTableColumn *> columns() const;
    int depth() const;
    bool isRootBand() const;
    bool isBottomBand() const;
    bool isDescendant(GridTableBand *band) const;

    void initStyleOption(GridHeaderStyleOption *option) const override;
    QString getToolTipText() const override;
    void click(QMouseEvent *event) override;

public Q_SLOTS:
    void bestFit(Orvane::BestFitModeFlag mode);
    // The same as the overload above with FitToHeader.
    void bestFit();

private:
    friend class GridBandedTableView;
};

// A data column of a banded view: it lives in a bottom band, in one of its cell rows.
class ORVANE_GRID_EXPORT GridBandedTableColumn : public GridTableColumn
{
    Q_OBJECT
public:
    GridBandedTableColumn(GridBandedTableView *view, int modelColumn, const QString &caption);
    ~GridBandedTableColumn() override;

    GridBandedTableView *view() const;
    int bandIndex() const;
    // An index without a band takes the column out of its band, and hasVisibleParent is then false
    // for it.
    void setBandIndex(int index);
    GridTableBand *parentBand() const;
    bool isDescendant(GridTableBand *band) const;
    int rowIndex() const;
    // Moves this column alone. To open a fresh row between existing ones, the view's
    // createColumnRow also pushes the others down.
    void setRowIndex(int index);
    // Only half of the test: the view's isColumnVerSizingEnabled() must be true as well.
    bool isVerSizingEnabled() const { return m_verSizingEnabled; }
    void setVerSizingEnabled(bool enabled) { m_verSizingEnabled = enabled; }

private:
    bool m_verSizingEnabled;
};

// The settings that only banded views have. Deleted by its view.
class ORVANE_GRID_EXPORT GridBandedTableViewOptions : public GridViewOptionsAbstract
{
public:
    explicit GridBandedTableViewOptions(GridViewBase *view);
    ~GridBandedTableViewOptions() override;

    // The banded options of a banded view; null for a view of another kind.
    static GridBandedTableViewOptions *get(GridViewBase *view);

    void updateOptions(GridViewOptionsAbstract::Changes changes) override;

    bool bandsHeader() const { return m_bandsHeader; }
    void setBandsHeader(bool visible);
    bool bandsQuickMenuVisible() const { return m_bandsQuickMenuVisible; }
    // Only stores the value. Setters with a body here do not ask for a new layout, whereas
    // setBandsHeader, setBandHeight and others defined in the source file do.
    void setBandsQuickMenuVisible(bool visible) { m_bandsQuickMenuVisible = visible; }
    bool bandsQuickCustomization() const { return m_bandsQuickCustomization; }
    void setBandsQuickCustomization(bool enabled);
    QString bandsQuickCustomizationToolTip() const { return m_bandsQuickCustomizationToolTip; }
    void setBandsQuickCustomizationToolTip(const QString &toolTip) { m_bandsQuickCustomizationToolTip = toolTip; }
    // Read on each tool tip request, so a change takes effect without further steps.
    bool bandHeaderHints() const { return m_bandHeaderHints; }
    void setBandHeaderHints(bool hints) { m_bandHeaderHints = hints; }
    int bandsQuickCustomizationMaxDropDownCount() const { return m_bandsQuickCustomizationMaxDropDownCount; }
    void setBandsQuickCustomizationMaxDropDownCount(int count);
    // Hiding, moving and horizontal sizing are view-wide switches combined with the band's own
    // flag. Off overrules the bands, while on does not enable a band that forbids it itself.
    bool isBandHidingEnabled() const { return m_bandHidingEnabled; }
    void setBandHidingEnabled(bool enabled) { m_bandHidingEnabled = enabled; }
    bool isBandMovingEnabled() const { return m_bandMovingEnabled; }
    void setBandMovingEnabled(bool enabled) { m_bandMovingEnabled = enabled; }
    bool changeNestedBandOnMoving() const { return m_changeNestedBandOnMoving; }
    void setChangeNestedBandOnMoving(bool change) { m_changeNestedBandOnMoving = change; }
    bool changeColumnRowOnMoving() const { return m_changeColumnRowOnMoving; }
    void setChangeColumnRowOnMoving(bool change) { m_changeColumnRowOnMoving = change; }
    bool isColumnVerSizingEnabled() const { return m_columnVerSizingEnabled; }
    void setColumnVerSizingEnabled(bool enabled) { m_columnVerSizingEnabled = enabled; }
    bool isBandHorSizingEnabled() const { return m_bandHorSizingEnabled; }
    void setBandHorSizingEnabled(bool enabled) { m_bandHorSizingEnabled = enabled; }
    QPen bandPen() const;
    void setBandPen(const QPen &pen) { m_bandPen = pen; }
    // This is the view-wide font; getColumnFont lays a band's own font settings over it.
    QFont bandFont() const { return m_bandFont; }
    void setBandFont(const QFont &font);
    // Stays -1 until a height is set, and the view passes the value on unchanged from
    // getColumnHeight.
    int bandHeight() const { return m_bandHeight; }
    void setBandHeight(int height);
    bool ignoreRowSpanForCells() const { return m_ignoreRowSpanForCells; }
    void setIgnoreRowSpanForCells(bool ignore);

private:
    bool m_bandsHeader;
    bool m_bandsQuickMenuVisible;
    bool m_bandsQuickCustomization;
    QString m_bandsQuickCustomizationToolTip;
    bool m_bandHeaderHints;
    int m_bandsQuickCustomizationMaxDropDownCount;
    bool m_bandHidingEnabled;
    bool m_bandMovingEnabled;
    bool m_changeNestedBandOnMoving;
    bool m_changeColumnRowOnMoving;
    bool m_columnVerSizingEnabled;
    bool m_bandHorSizingEnabled;
    QPen m_bandPen;
    // Written both by updateOptions and by setBandFont, so the later of the two decides.
    QFont m_bandFont;
    int m_bandHeight;
    bool m_ignoreRowSpanForCells;
};

// A table view whose columns are grouped under bands.
class ORVANE_GRID_EXPORT GridBandedTableView : public GridTableView
{
    Q_OBJECT
public:
    static GridBandedTableView *create(GridBase *grid);
    ~GridBandedTableView() override;

    // The view owns the band; removeBand, removeBands and the view's end delete it.
    GridTableBand *addBand(const QString &caption);
    // Deletes the band, so pointers to it must not be used afterwards. An index out of range is
    // ignored.
    void removeBand(int index);
    void removeBands();
    int bandCount() const { return int(m_bands.size()); }
    // Refers to the live list, so a loop that adds or removes bands must work on a copy.
    const QList<GridTableBand *> &bands() const { return m_bands; }
    // Returns null for an index out of range, which setBandIndex relies on to reach the root.
    GridTableBand *getBand(int index) const;
    QList<GridTableBand *> rootBands() const;
    GridTableBand *getRootBand(const GridColumnBase *column) const;
    // Usable only after initialize, which create() runs, because the pointer starts as null.
    GridBandedTableViewOptions &bandedOptions() const { return *m_bandedOptions; }
    // Both overloads hide the table view's versions to return the banded type without a cast at
    // the caller.
    GridBandedTableColumn *addColumn(int modelColumn, const QString &caption = QString());
    GridBandedTableColumn *addColumn(const QString &modelColumnName, const QString &caption = QString());
    void showQuickBandsCustomization(const QPoint &pos);

    // Safe to think of as two passes: the table view's own work first, then the placement of
    // columns that have no band.
    void addColumns() override;
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    bool checkMove(const GridColumnBase *column) const override;
    bool checkRemove(const GridColumnBase *column) const override;
    bool checkHorSizing(const GridColumnBase *column) const override;
    bool isVerticalResizable(const GridColumnBase *column) const override;
    bool isHorizontalResizable(const GridColumnBase *column) const override;
    QFont getColumnFont(const GridColumnBase *column) override;
    QPen getColumnPen(const GridColumnBase *column) override;
    int getColumnHeight(const GridColumnBase *column) const override;
    int getColumnIndex(const GridColumnBase *column) const override;
    int getColumnRowIndex(const GridColumn *column) const override;
    Orvane::ItemPosition getColumnFixedPosition(const GridColumnBase *column) override;
    // A call on a nested band or a column changes its root band, and so everything under that
    // root.
    void setColumnFixedPosition(GridColumnBase *column, Orvane::ItemPosition position) override;
    bool hasVisibleParent(const GridColumnBase *column) const override;
    bool hasGroupingIndent(const GridColumnBase *column) const override;
    GridColumnBase *getPreviousResizeColumn(const GridColumnBase *column) const override;
    // For a band that already has the wanted flag, this still marks the columns changed and
    // requests a new layout.
    void setColumnVisible(GridColumnBase *column, bool visible) override;
    void columnCreated(GridColumnBase *column) override;

protected:
    // The layout document: bands before the columns, and each column's place in its band.
    bool saveLayoutToXML(IXmlStreamWriter *writer, int options) override;
    bool saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer) override;
    bool loadLayoutFromXML(IXmlStreamReader *reader, GridLayoutData *data) override;
    bool loadTableColumnLayout(GridLayoutColumnData *column, IXmlStreamReader *reader) override;
    bool applyLayout(const GridLayoutData &data) override;

    // The result is cached in the band, so this const method can still write to the band's data.
    int getBandIndex(const GridTableBand *band) const;
    bool checkVerSizing(const GridColumnBase *column) const;
    void setColumnRowIndex(GridBandedTableColumn *column, int rowIndex);
    // The index names the target band, and the position decides whether the band goes below it or
    // above it.
    void createBandRow(GridTableBand *band, int bandIndex, ColumnMovePosition position);
    void createColumnRow(int row, GridBandedTableColumn *column);
    // Protected so that outside code goes through create(), which also runs initialize.
    explicit GridBandedTableView(GridBase *grid);
    void initialize() override;
    void finalize() override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;
    GridViewPrimitiveBase *createLayout() override;

private:
    // Unlike addBand, this leaves the automatic band alone.
    GridTableBand *appendBand(const QString &caption);
    // The band made for a new model goes once the application has bands of its own and it holds nothing.
    void dropEmptyAutomaticBand();
    // Makes a band as wide as the columns the view placed in it.
    void fitBandToColumns(GridTableBand *band);

    // Owns the bands, and a band's position here is its index. Code that reorders the list must
    // reset the cached index of each band it moves.
    QList<GridTableBand *> m_bands;
    // Owned, and null between the constructor and initialize.
    GridBandedTableViewOptions *m_bandedOptions;
    // Turns null by itself when the band is deleted, for example by removeBands, so addBand does
    // not act on a band that is gone.
    QPointer<GridTableBand> m_automaticBand;
    // True while a queued check is waiting, so that further addBand calls do not post another.
    bool m_automaticBandCheckPosted = false;
    // Bands and columns need friendship for the protected getBandIndex, and columns also for
    // setColumnRowIndex.
    friend class GridTableBand;
    friend class GridBandedTableColumn;
    friend class GridBandedTableDragColumnObject;
};

// The banded view turned by 90 degrees.
class ORVANE_GRID_EXPORT GridBandedTableViewVertical : public GridBandedTableView
{
    Q_OBJECT
public:
    // Hides the base create(), which would build a view that is not turned.
    static GridBandedTableViewVertical *create(GridBase *grid);

protected:
    explicit GridBandedTableViewVertical(GridBase *grid);
};

// The field chooser's list of a banded view's bands.
class ORVANE_GRID_EXPORT GridFieldChooserBandColumnProvider : public GridFieldChooserProvider
{
public:
    explicit GridFieldChooserBandColumnProvider(GridViewBase *view);
    QString caption() const override;
    QString emptyText() const override;
    // Builds a new list on each call. The bands still belong to the view, so the pointers must not
    // be kept beyond the removal of a band.
    QList<GridColumnBase *> items() const override;
    // Bands are never dropped onto the chooser's own list.
    bool acceptsDrop() const { return false; }
};

#endif // GRIDBANDEDTABLEVIEW_H
