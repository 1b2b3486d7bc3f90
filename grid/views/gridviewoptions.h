/*
 * Keeps the display and behaviour settings of grid views, with one options object tied to one view
 * for as long as it lives. An abstract base holds the view pointer and the shared refresh helpers,
 * and two sibling classes add the view-wide settings and the table-only ones. Readers pull values
 * through the getters, while font, palette and style changes are pushed in through
 * updateOptions(). Setters written inline only store their value, so it takes effect when
 * something next reads it. A last group of accessors keeps no field here and works on the grid
 * widget instead.
 */
#ifndef GRIDVIEWOPTIONS_H
#define GRIDVIEWOPTIONS_H

#include "orvanegrid_global.h"
#include "orvanegridviewsnamespace.h"

#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtGui/QPen>
#include <QtWidgets/QAbstractItemView>

// The name alone is enough because this header only passes and stores pointers to the view. Inline
// code that calls into the view would need the full class and belongs in a source file.
class GridViewBase;

// The base of every view's option object: it belongs to a view (not as a
// QObject child: the view deletes it) and follows the grid widget's font,
// palette and style changes.
class ORVANE_GRID_EXPORT GridViewOptionsAbstract : public QObject
{
public:
    // These are plain sequential values, not bit flags, so a call carries one of them and
    // receivers must compare with ==. PaletteChanged | StyleChanged is 1 | 2 = 3, which equals
    // FontChanged, and a mask test against All gives 0 whatever the value.
    enum Changes
    {
        All = 0,
        PaletteChanged = 1,
        StyleChanged = 2,
        FontChanged = 3
    };

    // The view is fixed at construction: no setter for it exists, so an options object can't be
    // moved to another view.
    explicit GridViewOptionsAbstract(GridViewBase *view);
    // Virtual through QObject, so deleting an options object by a base pointer also runs the
    // derived destructor.
    ~GridViewOptionsAbstract() override;

    // Returns the stored pointer without a check or a transfer of ownership. It hands out a
    // non-const view even from const options, which lets const getters reach the view.
    GridViewBase *view() const { return m_view; }
    // Pure virtual, so each concrete options class has to decide which of its own values depend on
    // the given kind of change.
    virtual void updateOptions(GridViewOptionsAbstract::Changes changes) = 0;

protected:
    // The setter effects shared by the option classes.
    void relayout(bool metrics = false);
    void repaint();

private:
    // Private on purpose of access: derived option classes reach the view through view(). The view
    // deletes this object, so this pointer must never be deleted from here.
    GridViewBase *m_view;
};

// The view-wide settings of every view kind.
class ORVANE_GRID_EXPORT GridViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    enum RowStyle
    {
        RowStyleNormal = 0,
        RowStyleOffice = 1
    };
    // The places are exclusive alternatives. SummaryRowFooter is 3, but it does not mean
    // SummaryRow and SummaryRowPlus together, so compare for equality rather than testing bits.
    enum GroupSummaryPlace
    {
        SummaryHidden = 0,
        SummaryRow = 1,
        SummaryRowPlus = 2,
        SummaryRowFooter = 3
    };
    enum PreviewRowExpandStyle
    {
        PreviewKeepExpanded = 0,
        PreviewExpandTextButton = 1,
        PreviewExpandButton = 2
    };
    // One value describes both the unit of selection, row or cell, and whether several can be
    // selected. A new policy that allows several must also be added to isMultiSelect(), which
    // lists such policies by name.
    enum SelectionPolicy
    {
        IgnoreSelection = 0,
        RowSelection = 1,
        CellSelection = 2,
        MultiRowSelection = 3,
        MultiCellSelection = 4
    };

    // The fields have no initializers in the class, so the bool, int, double and enum ones stay
    // indeterminate until the constructor sets them. Give each new field its default there, and
    // keep the initializer list in declaration order, because that is the order in which members
    // are initialized.
    explicit GridViewOptions(GridViewBase *view);
    ~GridViewOptions() override;

    void updateOptions(GridViewOptionsAbstract::Changes changes) override;

    bool showWaitCursor() const { return m_showWaitCursor; }
    void setShowWaitCursor(bool show) { m_showWaitCursor = show; }
    // The field is an int, so the getter casts it back to the Orvane type. The cast checks
    // nothing: a number written straight into the field comes out as it is, even if it matches no
    // named mode.
    Orvane::ScrollBarsMode scrollBars() const { return Orvane::ScrollBarsMode(m_scrollBars); }
    void setScrollBars(Orvane::ScrollBarsMode mode) { m_scrollBars = mode; }
    bool groupsHeader() const { return m_groupsHeader; }
    void setGroupsHeader(bool groupsHeader);
    Orvane::ScrollItemStyle scrollRowStyle() const { return Orvane::ScrollItemStyle(m_scrollRowStyle); }
    void setScrollRowStyle(Orvane::ScrollItemStyle style);
    RowStyle rowStyle() const { return m_rowStyle; }
    void setRowStyle(RowStyle style);
    bool columnAutoScroll() const { return m_columnAutoScroll; }
    void setColumnAutoScroll(bool autoScroll) { m_columnAutoScroll = autoScroll; }
    bool rowsAutoScroll() const { return m_rowsAutoScroll; }
    void setRowsAutoScroll(bool autoScroll) { m_rowsAutoScroll = autoScroll; }
    Orvane::LinesStyle gridLines() const { return Orvane::LinesStyle(m_gridLines); }
    void setGridLines(Orvane::LinesStyle lines);
    QPen gridLinePen() const;
    void setGridLinePen(const QPen &pen);
    // Reads the stored pen itself and does not go through gridLinePen().
    QBrush gridLineBrush() const { return m_gridLinePen.brush(); }
    void setGridLineBrush(const QBrush &brush);
    // QPen::color() is the colour of the pen's brush, so this follows gridLineBrush(): if the
    // stored pen has a solid red brush, both report red.
    QColor gridLineColor() const { return m_gridLinePen.color(); }
    void setGridLineColor(const QColor &color);
    int gridLineWidth() const;
    void setGridLineWidth(int width);
    int columnHeight() const;
    void setColumnHeight(int height);
    QFont columnFont() const { return m_columnFont; }
    void setColumnFont(const QFont &font);
    QPen columnPen() const;
    void setColumnPen(const QPen &pen) { m_columnPen = pen; }
    int cellWidth() const { return m_cellWidth; }
    void setCellWidth(int width);
    int cellHeight() const;
    void setCellHeight(int height);
    QFont cellFont() const { return m_cellFont; }
    void setCellFont(const QFont &font);
    // The getter and the setter share the default depth of -1, so a pair of calls that leave the
    // depth out pass the same value. Change both defaults together or such calls stop matching.
    QFont groupRowFont(int depth = -1) const;
    void setGroupRowFont(const QFont &font, int depth = -1);
    bool isSortEnabled() const { return m_sortEnabled; }
    void setSortEnabled(bool enabled);
    bool isGroupSortEnabled() const { return m_groupSortEnabled; }
    void setGroupSortEnabled(bool enabled);
    bool modelDecoration() const { return m_modelDecoration; }
    void setModelDecoration(bool enabled);
    double selectedDecorationOpacity() const { return m_selectedDecorationOpacity; }
    // The opacity is stored as given, without clamping, so callers must keep it in the range the
    // painting code accepts. QPainter, for one, works with 0.0 to 1.0.
    void setSelectedDecorationOpacity(double opacity) { m_selectedDecorationOpacity = opacity; }
    bool rubberBandSelection() const { return m_rubberBandSelection; }
    void setRubberBandSelection(bool enabled) { m_rubberBandSelection = enabled; }
    // The border colour lives in this object, while the border's margins, width and styled flag
    // are forwarded to the grid widget further down.
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    QBrush groupsHeaderBrush() const;
    void setGroupsHeaderBrush(const QBrush &brush) { m_groupsHeaderBrush = brush; }
    QColor groupsHeaderColor() const;
    // Shares its field with setGroupsHeaderBrush() and replaces the whole brush with a solid one.
    // A gradient or texture set earlier is lost, so the later of the two calls wins.
    void setGroupsHeaderColor(const QColor &color) { m_groupsHeaderBrush = QBrush(color); }
    QPen groupsHeaderBorderPen() const;
    void setGroupsHeaderBorderPen(const QPen &pen);
    QColor groupsHeaderTextColor() const;
    void setGroupsHeaderTextColor(const QColor &color);
    QFont groupsHeaderTextFont() const;
    void setGroupsHeaderTextFont(const QFont &font);
    int groupsHeaderHeight() const;
    void setGroupsHeaderHeight(int height);
    QString groupsHeaderText() const { return m_groupsHeaderText; }
    void setGroupsHeaderText(const QString &text) { m_groupsHeaderText = text; }
    bool isTransparentBackground() const { return m_transparentBackground; }
    void setTransparentBackground(bool transparent);
    bool isFilterEnabled() const { return m_filterEnabled; }
    void setFilterEnabled(bool enabled);
    int filterPanelHeight() const { return m_filterPanelHeight; }
    void setFilterPanelHeight(int height);
    bool allowFilterEditor() const { return m_allowFilterEditor; }
    void setAllowFilterEditor(bool allow);
    QString findPanelPlaceholderText() const { return m_findPanelPlaceholderText; }
    void setFindPanelPlaceholderText(const QString &text);
    bool columnFilterPopupStyled() const { return m_columnFilterPopupStyled; }
    void setColumnFilterPopupStyled(bool styled);
    QPen columnFilterPopupBorder() const;
    void setColumnFilterPopupBorder(const QPen &border);
    bool dragEnabled() const { return m_dragEnabled; }
    // Changes only this flag. The drag-drop mode, the supported actions and the flag for model
    // items are separate fields and keep their values, and dropEnabled() is held by the grid
    // widget.
    void setDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    QAbstractItemView::DragDropMode dragDropMode() const { return m_dragDropMode; }
    void setDragDropMode(QAbstractItemView::DragDropMode mode);
    Qt::DropActions supportedDropActions() const { return m_supportedDropActions; }
    void setSupportedDropActions(Qt::DropActions actions) { m_supportedDropActions = actions; }
    bool modelItemsDragEnabled() const { return m_modelItemsDragEnabled; }
    void setModelItemsDragEnabled(bool enabled) { m_modelItemsDragEnabled = enabled; }
    bool zoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled);
    // Gives the factor to apply, so callers can multiply by it without testing the flag. With 1.5
    // stored, it returns 1.5 while zoom is enabled and 1.0 while it is disabled; the stored number
    // is not altered by the call.
    double zoomFactor() const { return m_zoomEnabled ? m_zoomFactor : 1.0; }
    void setZoomFactor(double factor);
    bool isZoomIndicatorActive() const { return m_zoomIndicatorActive; }
    void setZoomIndicatorActive(bool active) { m_zoomIndicatorActive = active; }
    bool cellButtonAutoRaise() const { return m_cellButtonAutoRaise; }
    void setCellButtonAutoRaise(bool b);
    bool autoCreateColumns() const { return m_autoCreateColumns; }
    void setAutoCreateColumns(bool autoCreate) { m_autoCreateColumns = autoCreate; }
    bool isMainMenuDisabled() const { return m_mainMenuDisabled; }
    void setMainMenuDisabled(bool disabled) { m_mainMenuDisabled = disabled; }
    bool isSummaryMenuDisabled() const { return m_summaryMenuDisabled; }
    void setSummaryMenuDisabled(bool disabled) { m_summaryMenuDisabled = disabled; }
    bool isFieldChooserEnabled() const { return m_fieldChooserEnabled; }
    void setFieldChooserEnabled(bool enabled);
    bool isFindEnabled() const { return m_findEnabled; }
    void setFindEnabled(bool enabled);
    QStringList findColumnList() const { return m_findColumnList; }
    // Stores the list and does nothing else; in particular, refreshFindPanel() is not called from
    // here.
    void setFindColumnList(const QStringList &list) { m_findColumnList = list; }
    SelectionPolicy selectionPolicy() const { return m_selectionPolicy; }
    // Only the policy changes here. Rows or cells already selected are not cleared or reduced, so
    // a caller that goes from a multiple policy to a single one has to deal with the existing
    // selection itself.
    void setSelectionPolicy(SelectionPolicy policy) { m_selectionPolicy = policy; }
    // Derived from the policy, so there is no second flag to keep in step. MultiRowSelection (3)
    // and MultiCellSelection (4) give true; IgnoreSelection, RowSelection and CellSelection (0 to
    // 2) give false.
    bool isMultiSelect() const
    { return m_selectionPolicy == MultiRowSelection || m_selectionPolicy == MultiCellSelection; }
    Orvane::ItemPosition newRowPlace() const { return Orvane::ItemPosition(m_newRowPlace); }
    void setNewRowPlace(Orvane::ItemPosition place);
    QString newRowText() const { return m_newRowText; }
    void setNewRowText(const QString &text) { m_newRowText = text; }
    bool alternatingRowColors() const { return m_alternatingRowColors; }
    void setAlternatingRowColors(bool alternating) { m_alternatingRowColors = alternating; }
    bool focusFrameEnabled() const { return m_focusFrameEnabled; }
    void setFocusFrameEnabled(bool enabled);
    int groupRowHeight() const { return m_groupRowHeight; }
    void setGroupRowHeight(int height);
    QPalette groupPalette(int depth) const;
    // Each depth has at most one palette: QHash::insert() replaces an earlier entry, so after two
    // calls for depth 2 only the second palette remains. Other depths are not affected.
    void setGroupPalette(int depth, const QPalette &palette) { m_groupPalettes.insert(depth, palette); }
    bool isFooterSummaryVisible() const { return m_footerSummaryVisible; }
    void setFooterSummaryVisible(bool visible);
    GroupSummaryPlace groupSummaryPlace() const { return m_groupSummaryPlace; }
    void setGroupSummaryPlace(GroupSummaryPlace place);
    bool isColumnHidingEnabled() const { return m_columnHidingEnabled; }
    void setColumnHidingEnabled(bool enabled) { m_columnHidingEnabled = enabled; }
    bool isColumnMovingEnabled() const { return m_columnMovingEnabled; }
    void setColumnMovingEnabled(bool enabled) { m_columnMovingEnabled = enabled; }
    bool isLastColumnMovingEnabled() const { return m_lastColumnMovingEnabled; }
    void setLastColumnMovingEnabled(bool enabled) { m_lastColumnMovingEnabled = enabled; }
    bool isColumnHidingOnGroupingEnabled() const { return m_columnHidingOnGroupingEnabled; }
    void setColumnHidingOnGroupingEnabled(bool enabled) { m_columnHidingOnGroupingEnabled = enabled; }
    bool isGroupingEnabled() const { return m_groupingEnabled; }
    void setGroupingEnabled(bool enabled);
    bool rowRemoveEnabled() const { return m_rowRemoveEnabled; }
    void setRowRemoveEnabled(bool enabled);
    bool keepFocusedRow() const { return m_keepFocusedRow; }
    void setKeepFocusedRow(bool keep) { m_keepFocusedRow = keep; }
    bool fastScrollEffect() const { return m_fastScrollEffect; }
    void setFastScrollEffect(bool enabled) { m_fastScrollEffect = enabled; }
    bool isFocusFollowsMouse() const { return m_focusFollowsMouse; }
    void setFocusFollowsMouse(bool enabled) { m_focusFollowsMouse = enabled; }
    bool isPreviewRowEnabled() const { return m_previewRowEnabled; }
    void setPreviewRowEnabled(bool enabled);
    int keepGroupLevelExpanded() const;
    // The words stand in a different order than in keepGroupLevelExpanded(), which matters when
    // searching for uses. The level is stored unchecked, and groups already on screen are neither
    // opened nor closed by this call.
    void setGroupKeepLevelExpanded(int level) { m_keepGroupLevelExpanded = level; }
    PreviewRowExpandStyle previewRowExpandStyle() const { return m_previewRowExpandStyle; }
    void setPreviewRowExpandStyle(PreviewRowExpandStyle style);
    // This switch has no field and no getter of its own; the state that can be read back is
    // previewRowExpandStyle(), which has three values rather than two.
    void setPreviewExpandButtonVisible(bool visible);
    int previewRowHeight() const { return m_previewRowHeight; }
    void setPreviewRowHeight(int height);
    QString previewRowText() const { return m_previewRowText; }
    void setPreviewRowText(const QString &text);
    Orvane::HighlightEffect newRowHighlightEffect() const { return Orvane::HighlightEffect(m_newRowHighlightEffect); }
    void setNewRowHighlightEffect(Orvane::HighlightEffect effect) { m_newRowHighlightEffect = effect; }
    int newRowFlashInterval() const { return m_newRowFlashInterval; }
    // Only the stored interval changes; nothing here restarts an effect that is already running.
    void setNewRowFlashInterval(int interval) { m_newRowFlashInterval = interval; }
    double newRowOpacity() const { return m_newRowOpacity; }
    void setNewRowOpacity(double opacity) { m_newRowOpacity = opacity; }
    bool rowAutoHeight() const;
    void setRowAutoHeight(bool autoHeight);
    bool columnHeaderHints() const { return m_columnHeaderHints; }
    void setColumnHeaderHints(bool headerHints) { m_columnHeaderHints = headerHints; }
    bool isGestureEnabled() const { return m_gestureEnabled; }
    void setGestureEnabled(bool enabled);

    // Forwarded to the grid widget, not stored.
    QColor backgroundColor() const;
    // Because no copy is kept in this object, a change made directly on the grid widget can't
    // leave a stale value here. Adding a field for one of these settings would create a second
    // source that has to be kept in step.
    void setBackgroundColor(const QColor &color);
    QPalette cellPalette() const;
    void setCellPalette(const QPalette &palette);
    QMargins borderMargins() const;
    void setBorderMargins(const QMargins &margins);
    bool borderStyled() const;
    void setBorderStyled(bool styled);
    int borderWidth() const;
    void setBorderWidth(int width);
    bool dropEnabled() const;
    void setDropEnabled(bool enabled);
    bool isScrollBarsTransparent() const;
    void setScrollBarsTransparent(bool transparent);
    bool filterAutoHide() const;
    void setFilterAutoHide(bool autoHide);

private:
    // The QVariant result lets one lookup serve slots of different types; the caller converts it
    // to the type its slot holds.
    QVariant styleSheetValue(int slot) const;
    void refreshFindPanel();

    bool m_showWaitCursor;
    // This field, m_scrollRowStyle, m_gridLines, m_newRowPlace and m_newRowHighlightEffect hold
    // Orvane values as int. Their getters cast back, so use those wherever the typed value is
    // needed.
    int m_scrollBars;
    bool m_groupsHeader;
    int m_scrollRowStyle;
    RowStyle m_rowStyle;
    bool m_columnAutoScroll;
    bool m_rowsAutoScroll;
    int m_gridLines;
    // One pen backs the line's brush and colour getters, and the width has no field of its own
    // either. Replacing the whole pen therefore replaces all of these together.
    QPen m_gridLinePen;
    int m_columnHeight;
    QFont m_columnFont;
    QPen m_columnPen;
    int m_cellWidth;
    int m_cellHeight;
    QFont m_cellFont;
    // Keyed by group depth. For a depth without an entry, QHash::value() returns a
    // default-constructed QFont, which looks like a real font, so test with contains() or pass a
    // fallback when the difference matters.
    QHash<int, QFont> m_groupRowFonts;
    bool m_sortEnabled;
    bool m_groupSortEnabled;
    bool m_modelDecoration;
    double m_selectedDecorationOpacity;
    bool m_rubberBandSelection;
    QColor m_borderColor;
    // Backs both the brush and the colour accessors of the groups header; there is no separate
    // colour field to update.
    QBrush m_groupsHeaderBrush;
    QPen m_groupsHeaderBorderPen;
    QColor m_groupsHeaderTextColor;
    QFont m_groupsHeaderTextFont;
    int m_groupsHeaderHeight;
    QString m_groupsHeaderText;
    bool m_transparentBackground;
    bool m_filterEnabled;
    int m_filterPanelHeight;
    bool m_allowFilterEditor;
    QString m_findPanelPlaceholderText;
    bool m_columnFilterPopupStyled;
    QPen m_columnFilterPopupBorder;
    bool m_dragEnabled;
    QAbstractItemView::DragDropMode m_dragDropMode;
    Qt::DropActions m_supportedDropActions;
    bool m_modelItemsDragEnabled;
    bool m_zoomEnabled;
    // Holds the raw factor, regardless of m_zoomEnabled. Code with direct access that wants the
    // factor in effect should call zoomFactor().
    double m_zoomFactor;
    bool m_zoomIndicatorActive;
    bool m_cellButtonAutoRaise;
    bool m_autoCreateColumns;
    bool m_mainMenuDisabled;
    bool m_summaryMenuDisabled;
    bool m_fieldChooserEnabled;
    bool m_findEnabled;
    QStringList m_findColumnList;
    SelectionPolicy m_selectionPolicy;
    int m_newRowPlace;
    QString m_newRowText;
    bool m_alternatingRowColors;
    bool m_focusFrameEnabled;
    int m_groupRowHeight;
    // Keyed by group depth like the fonts, but the palette accessors have no default depth, so
    // callers always name one.
    QHash<int, QPalette> m_groupPalettes;
    bool m_footerSummaryVisible;
    GroupSummaryPlace m_groupSummaryPlace;
    bool m_columnHidingEnabled;
    bool m_columnMovingEnabled;
    bool m_lastColumnMovingEnabled;
    bool m_columnHidingOnGroupingEnabled;
    bool m_groupingEnabled;
    bool m_rowRemoveEnabled;
    bool m_keepFocusedRow;
    bool m_fastScrollEffect;
    bool m_focusFollowsMouse;
    bool m_previewRowEnabled;
    int m_keepGroupLevelExpanded;
    PreviewRowExpandStyle m_previewRowExpandStyle;
    int m_previewRowHeight;
    QString m_previewRowText;
    int m_newRowHighlightEffect;
    int m_newRowFlashInterval;
    double m_newRowOpacity;
    bool m_rowAutoHeight;
    bool m_columnHeaderHints;
    bool m_gestureEnabled;
    // Both friends can write the fields directly, which skips whatever a setter does besides
    // storing. When changing a field's meaning, look for uses in these classes as well as for
    // setter calls. Friendship is not inherited, so views derived from GridViewBase still need the
    // public methods.
    friend class GridViewBase;
    friend class GridBase;
};

// The settings that only table views (and the views built on them) have.
class ORVANE_GRID_EXPORT GridTableViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    // This class does not derive from GridViewOptions, so neither object gives access to the
    // other's settings. Code that needs both kinds must obtain both objects, even though they can
    // refer to the same view.
    explicit GridTableViewOptions(GridViewBase *view);
    ~GridTableViewOptions() override;

    // The table options of a table view; null for a view of another kind.
    static GridTableViewOptions *get(GridViewBase *view);

    // Table options receive changes through their own call; updating a GridViewOptions object does
    // not reach this one.
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;

    bool columnAutoWidth() const;
    void setColumnAutoWidth(bool autoWidth);
    bool columnsHeader() const { return m_columnsHeader; }
    void setColumnsHeader(bool columnsHeader);
    bool columnsQuickMenuVisible() const { return m_columnsQuickMenuVisible; }
    void setColumnsQuickMenuVisible(bool visible);
    bool columnsQuickCustomization() const { return m_columnsQuickCustomization; }
    void setColumnsQuickCustomization(bool enabled);
    QString columnsQuickCustomizationToolTip() const { return m_columnsQuickCustomizationToolTip; }
    // Stores the text only, unlike a change to a visible part; it is used when the tool tip is
    // next read.
    void setColumnsQuickCustomizationToolTip(const QString &toolTip) { m_columnsQuickCustomizationToolTip = toolTip; }
    bool rowsQuickSelection() const { return m_rowsQuickSelection; }
    void setRowsQuickSelection(bool enabled);
    bool isRowFrozenButtonVisible() const { return m_rowFrozenButtonVisible; }
    void setRowFrozenButtonVisible(bool visible);
    bool frozenPlaceQuickSelection() const { return m_frozenPlaceQuickSelection; }
    void setFrozenPlaceQuickSelection(bool visible);
    int columnsQuickCustomizationMaxDropDownCount() const { return m_columnsQuickCustomizationMaxDropDownCount; }
    void setColumnsQuickCustomizationMaxDropDownCount(int dropDownCount);
    QPen fixedSeparatorPen() const;
    void setFixedSeparatorPen(const QPen &pen);
    QColor fixedSeparatorColor() const;
    void setFixedSeparatorColor(const QColor &color);
    int fixedSeparatorWidth() const;
    void setFixedSeparatorWidth(int width);
    bool isColumnHorSizingEnabled() const { return m_columnHorSizingEnabled; }
    // Sets permission only: no column width changes here, and showResizeContent() is an
    // independent flag that keeps its value.
    void setColumnHorSizingEnabled(bool enabled) { m_columnHorSizingEnabled = enabled; }
    bool showResizeContent() const { return m_showResizeContent; }
    void setShowResizeContent(bool show) { m_showResizeContent = show; }
    bool rowSizingEnabled() const { return m_rowSizingEnabled; }
    void setRowSizingEnabled(bool enabled);

private:
    // As in the view-wide class, the flags and the count below have no initializer here and depend
    // on the constructor for their defaults.
    bool m_columnAutoWidth;
    bool m_columnsHeader;
    bool m_columnsQuickMenuVisible;
    bool m_columnsQuickCustomization;
    QString m_columnsQuickCustomizationToolTip;
    bool m_rowsQuickSelection;
    bool m_rowFrozenButtonVisible;
    bool m_frozenPlaceQuickSelection;
    int m_columnsQuickCustomizationMaxDropDownCount;
    // The only separator field: the pen, colour and width accessors all rest on it, so setting a
    // whole pen also replaces a colour or width chosen before.
    QPen m_fixedSeparatorPen;
    bool m_columnHorSizingEnabled;
    bool m_showResizeContent;
    bool m_rowSizingEnabled;
};

#endif // GRIDVIEWOPTIONS_H
