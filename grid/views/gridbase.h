#ifndef GRIDBASE_H
#define GRIDBASE_H

#include "orvanegrid_global.h"
#include "abstractscrollarea.h"
#include "gridhitinfo.h"
#include "gridviewbase.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>

QT_BEGIN_NAMESPACE
class QStyleOptionFrame;
QT_END_NAMESPACE

class GraphicControl;
class GridModelController;
class IXmlStreamReader;
class IXmlStreamWriter;
QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE
class GridRowCheckBox;
class GridRowRadioButton;
class GridThemeManager;
class GridViewInterface;

// The values that a Qt style sheet gives the grid, by slot; an invalid value
// means unset. It owns the grid's hidden indicator widgets.
class ORVANE_GRID_EXPORT GridStyleSheetInfo
{
public:
    enum Slot
    {
        FixedSeparatorColor = 0,
        FixedSeparatorWidth = 1,
        FixedSeparatorStyle = 2,
        ViewBackgroundColor = 3,
        HeaderHeight = 4,
        HeaderColor = 5,
        HeaderBrush = 6,
        HeaderTextColor = 7,
        HeaderTextFont = 8,
        HeaderTextFontSize = 9,
        HeaderTextFontFamily = 10,
        HeaderBorderColor = 11,
        HeaderBorderSize = 12,
        HeaderBorderStyle = 13,
        SummaryItemHeight = 14,
        SummaryItemTextColor = 15,
        SummaryItemBackgroundColor = 16,
        SummaryItemBorderColor = 17,
        SummaryItemBorderSize = 18,
        SummaryItemBorderStyle = 19,
        SummaryGroupItemHeight = 20,
        SummaryGroupItemTextColor = 21,
        SummaryGroupItemBackgroundColor = 22,
        SummaryGroupItemBorderColor = 23,
        SummaryGroupItemBorderSize = 24,
        SummaryGroupItemBorderStyle = 25,
        GroupColorLevel0 = 26,
        KeepGroupLevelExpanded = 34,
        ColumnAutoWidth = 35,
        RowAutoHeight = 36,
        FocusRowIndicatorIcon = 37,
        SortAscendingIcon = 38,
        SortDescendingIcon = 39,
        ColumnFilterToolIcon = 40,
        ColumnFilterToolBoldIcon = 41,
        ColumnMenuToolIcon = 42,
        EditorPopupOkIcon = 43,
        EditorPopupCancelIcon = 44,
        EditorPopupCrossIcon = 45,
        GridLineWidth = 46,
        ColumnHeight = 47,
        CellHeight = 48,
        SlotCount = 49
    };

    GridStyleSheetInfo();
    virtual ~GridStyleSheetInfo();
    void clear();
    QList<QVariant> values;
    QPointer<GridRowCheckBox> rowCheckBox;
    QPointer<GridRowRadioButton> rowRadioButton;

private:
    Q_DISABLE_COPY(GridStyleSheetInfo)
};

// Turns a style-sheet border style into a pen style.
ORVANE_GRID_EXPORT Qt::PenStyle borderStyleToPenStyle(int style);

ORVANE_GRID_EXPORT const char *getGridVersion();

// The widget that shows a grid: a scroll area whose viewport hosts the root
// view's primitives. It routes events, forwards zoom and scrolling to the
// view and keeps the shared theme manager alive. Key, focus, shortcut and
// input-method events go from event() straight to the viewport and the
// view, so a subclass's keyPressEvent() and keyReleaseEvent() are never
// called: a subclass sees keys by overriding event() (and passing what it
// leaves to GridBase::event()), an application by an event filter on the
// grid.
class ORVANE_GRID_EXPORT GridBase : public AbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(GridViewBase *rootView READ rootView)
    // The values a Qt style sheet gives the grid (qproperty-name); each is
    // stored as it comes and read by the options and painters.
    Q_PROPERTY(QColor fixedSeparatorColor READ getFixedSeparatorColor WRITE setFixedSeparatorColor)
    Q_PROPERTY(int fixedSeparatorWidth READ getFixedSeparatorWidth WRITE setFixedSeparatorWidth)
    Q_PROPERTY(int fixedSeparatorStyle READ getFixedSeparatorStyle WRITE setFixedSeparatorStyle)
    Q_PROPERTY(QColor viewBackgroundColor READ getViewBackgroundColor WRITE setViewBackgroundColor)
    Q_PROPERTY(int headerHeight READ getHeaderHeight WRITE setHeaderHeight)
    Q_PROPERTY(QBrush headerBrush READ getHeaderBrush WRITE setHeaderBrush)
    Q_PROPERTY(QColor headerColor READ getHeaderColor WRITE setHeaderColor)
    Q_PROPERTY(QColor headerTextColor READ getHeaderTextColor WRITE setHeaderTextColor)
    Q_PROPERTY(QFont headerTextFont READ getHeaderTextFont WRITE setHeaderTextFont)
    Q_PROPERTY(int headerTextFontSize READ getHeaderTextFontSize WRITE setHeaderTextFontSize)
    Q_PROPERTY(QString headerTextFontFamily READ getHeaderTextFontFamily WRITE setHeaderTextFontFamily)
    Q_PROPERTY(QColor headerBorderColor READ getHeaderBorderColor WRITE setHeaderBorderColor)
    Q_PROPERTY(int headerBorderSize READ getHeaderBorderSize WRITE setHeaderBorderSize)
    Q_PROPERTY(int headerBorderStyle READ getHeaderBorderStyle WRITE setHeaderBorderStyle)
    Q_PROPERTY(int summaryItemHeight READ getSummaryItemHeight WRITE setSummaryItemHeight)
    Q_PROPERTY(QColor summaryItemTextColor READ getSummaryItemTextColor WRITE setSummaryItemTextColor)
    Q_PROPERTY(QColor summaryItemBackgroundColor READ getSummaryItemBackgroundColor WRITE setSummaryItemBackgroundColor)
    Q_PROPERTY(QColor summaryItemBorderColor READ getSummaryItemBorderColor WRITE setSummaryItemBorderColor)
    Q_PROPERTY(int summaryItemBorderSize READ getSummaryItemBorderSize WRITE setSummaryItemBorderSize)
    Q_PROPERTY(int summaryItemBorderStyle READ getSummaryItemBorderStyle WRITE setSummaryItemBorderStyle)
    Q_PROPERTY(int summaryGroupItemHeight READ getSummaryGroupItemHeight WRITE setSummaryGroupItemHeight)
    Q_PROPERTY(QColor summaryGroupItemTextColor READ getSummaryGroupItemTextColor WRITE setSummaryGroupItemTextColor)
    Q_PROPERTY(QColor summaryGroupItemBackgroundColor READ getSummaryGroupItemBackgroundColor WRITE setSummaryGroupItemBackgroundColor)
    Q_PROPERTY(QColor summaryGroupItemBorderColor READ getSummaryGroupItemBorderColor WRITE setSummaryGroupItemBorderColor)
    Q_PROPERTY(int summaryGroupItemBorderSize READ getSummaryGroupItemBorderSize WRITE setSummaryGroupItemBorderSize)
    Q_PROPERTY(int summaryGroupItemBorderStyle READ getSummaryGroupItemBorderStyle WRITE setSummaryGroupItemBorderStyle)
    Q_PROPERTY(QColor groupColorLevel0 READ getGroupColorLevel0 WRITE setGroupColorLevel0)
    Q_PROPERTY(QColor groupColorLevel1 READ getGroupColorLevel1 WRITE setGroupColorLevel1)
    Q_PROPERTY(QColor groupColorLevel2 READ getGroupColorLevel2 WRITE setGroupColorLevel2)
    Q_PROPERTY(QColor groupColorLevel3 READ getGroupColorLevel3 WRITE setGroupColorLevel3)
    Q_PROPERTY(QColor groupColorLevel4 READ getGroupColorLevel4 WRITE setGroupColorLevel4)
    Q_PROPERTY(QColor groupColorLevel5 READ getGroupColorLevel5 WRITE setGroupColorLevel5)
    Q_PROPERTY(QColor groupColorLevel6 READ getGroupColorLevel6 WRITE setGroupColorLevel6)
    Q_PROPERTY(QColor groupColorLevel7 READ getGroupColorLevel7 WRITE setGroupColorLevel7)
    Q_PROPERTY(int keepGroupLevelExpanded READ getKeepGroupLevelExpanded WRITE setKeepGroupLevelExpanded)
    Q_PROPERTY(bool columnAutoWidth READ getColumnAutoWidth WRITE setColumnAutoWidth)
    Q_PROPERTY(bool rowAutoHeight READ getRowAutoHeight WRITE setRowAutoHeight)
    Q_PROPERTY(QPixmap focusRowIndicatorIcon READ getFocusRowIndicatorIcon WRITE setFocusRowIndicatorIcon)
    Q_PROPERTY(QPixmap sortAscendingIcon READ getSortAscendingIcon WRITE setSortAscendingIcon)
    Q_PROPERTY(QPixmap sortDescendingIcon READ getSortDescendingIcon WRITE setSortDescendingIcon)
    Q_PROPERTY(QPixmap columnFilterToolIcon READ getFilterToolIcon WRITE setFilterToolIcon)
    Q_PROPERTY(QPixmap columnFilterToolBoldIcon READ getFilterToolBoldIcon WRITE setFilterToolBoldIcon)
    Q_PROPERTY(QPixmap columnMenuToolIcon READ getColumnMenuToolIcon WRITE setColumnMenuToolIcon)
    Q_PROPERTY(QPixmap editorPopupOkIcon READ getEditorPopupOkIcon WRITE setEditorPopupOkIcon)
    Q_PROPERTY(QPixmap editorPopupCancelIcon READ getEditorPopupCancelIcon WRITE setEditorPopupCancelIcon)
    Q_PROPERTY(QPixmap editorPopupCrossIcon READ getEditorPopupCrossIcon WRITE setEditorPopupCrossIcon)
    Q_PROPERTY(int gridLineWidth READ getGridLineWidth WRITE setGridLineWidth)
    Q_PROPERTY(int columnHeight READ getColumnHeight WRITE setColumnHeight)
    Q_PROPERTY(int cellHeight READ getCellHeight WRITE setCellHeight)
public:
    // What a layout document carries besides the columns, bands and options.
    enum SaveOptionFlag
    {
        SaveNone = 0,
        SaveAutoFormatting = 1,
        SaveLayout = 2,
        SaveFilter = 4,
        SaveFilterHistory = 8,
        SaveFindPanel = 16,
        SaveSummary = 32,
        SaveRows = 64,
        SaveAll = 127
    };
    Q_DECLARE_FLAGS(SaveOptions, SaveOptionFlag)

    explicit GridBase(QWidget *parent = nullptr);
    ~GridBase() override;

    // The layout document of the root view. A document is read whole before
    // anything is applied: a refused one leaves the grid as it was.
    bool saveLayoutToXML(IXmlStreamWriter *writer, SaveOptions options = SaveAll);
    bool saveLayoutToDevice(QIODevice *device, SaveOptions options = SaveAll);
    bool saveLayoutToFile(const QString &fileName, SaveOptions options = SaveAll);
    // A save that cannot write a section whole (a filter value of a type the
    // layout cannot hold, a condition that cannot save itself) answers false
    // and leaves a file saved to as it was. A load answers false and changes
    // nothing before the view has a model, and when none of the layout's
    // columns is one of the grid's; columns the grid lacks are skipped.
    bool loadLayoutFromXML(IXmlStreamReader *reader);
    bool loadLayoutFromDevice(QIODevice *device);
    bool loadLayoutFromFile(const QString &fileName);

    GridViewBase *rootView() const;
    GridHitInfo hitInfo(const QPoint &pos);
    QList<GridHitInfo> hitInfoAll() const;
    GraphicControl *gridViewport() const { return m_viewport; }

    static GridThemeManager *themeManager();
    static bool loadTranslation(const QString &country = QString());
    static QString tr_compatible(const char *s, const char *c = nullptr);

    QSize sizeHint() const override;

    // The style-sheet slot (invalid when unset) and its setter.
    QVariant styleSheetProperty(int slot) const;
    void setStyleSheetProperty(int slot, const QVariant &value);
    // The widget whose style paints cell and row panels.
    QWidget *styleOptionWidget(bool rowWise) const;
    // The hidden widgets whose style measures and draws the rows' and the
    // editors' check box and radio button indicators; made on first use.
    GridRowCheckBox *rowCheckBox() const;
    GridRowRadioButton *rowRadioButton() const;

protected:
    void setRootView(GridViewBase *view);

    bool event(QEvent *e) override;
    // The grid is one Tab stop: its cells, its open editor and the panels it
    // embeds are walked by its own keys, and a walk that starts anywhere in
    // it goes on at the next control outside it.
    bool focusNextPrevChild(bool next) override;
    void initStyleOption(QStyleOptionFrame *option) const override;
    bool viewportEvent(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    double scaleFactor() const override;
    bool setScaleFactor(double factor) override;
    virtual void paletteChanged();
    virtual void fontChanged();
    virtual void styleChanged();
    virtual GridModelController *createController(GridViewInterface *view) const;

    // Shared body of the three widgets' setViewType.
    void changeViewType(int type);
    virtual GridViewBase *createViewForType(int type) = 0;

private:
#define ORV_GRID_STYLE_SHEET_PROPERTY(Type, Name) \
    Type get##Name() const; \
    void set##Name(const Type &value);
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, FixedSeparatorColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, FixedSeparatorWidth)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, FixedSeparatorStyle)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, ViewBackgroundColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, HeaderHeight)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, HeaderColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(QBrush, HeaderBrush)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, HeaderTextColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(QFont, HeaderTextFont)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, HeaderTextFontSize)
    ORV_GRID_STYLE_SHEET_PROPERTY(QString, HeaderTextFontFamily)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, HeaderBorderColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, HeaderBorderSize)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, HeaderBorderStyle)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, SummaryItemHeight)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, SummaryItemTextColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, SummaryItemBackgroundColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, SummaryItemBorderColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, SummaryItemBorderSize)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, SummaryItemBorderStyle)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, SummaryGroupItemHeight)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, SummaryGroupItemTextColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, SummaryGroupItemBackgroundColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, SummaryGroupItemBorderColor)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, SummaryGroupItemBorderSize)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, SummaryGroupItemBorderStyle)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, GroupColorLevel0)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, GroupColorLevel1)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, GroupColorLevel2)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, GroupColorLevel3)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, GroupColorLevel4)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, GroupColorLevel5)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, GroupColorLevel6)
    ORV_GRID_STYLE_SHEET_PROPERTY(QColor, GroupColorLevel7)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, KeepGroupLevelExpanded)
    ORV_GRID_STYLE_SHEET_PROPERTY(bool, ColumnAutoWidth)
    ORV_GRID_STYLE_SHEET_PROPERTY(bool, RowAutoHeight)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, FocusRowIndicatorIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, SortAscendingIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, SortDescendingIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, FilterToolIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, FilterToolBoldIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, ColumnMenuToolIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, EditorPopupOkIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, EditorPopupCancelIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(QPixmap, EditorPopupCrossIcon)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, GridLineWidth)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, ColumnHeight)
    ORV_GRID_STYLE_SHEET_PROPERTY(int, CellHeight)
#undef ORV_GRID_STYLE_SHEET_PROPERTY

    GridStyleSheetInfo m_styleSheetInfo;
    GraphicControl *m_viewport;
    int m_viewType;
    friend class GridViewBase;
    friend class Grid;
    friend class CardGrid;
    friend class TreeGrid;
    Q_DISABLE_COPY(GridBase)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridBase::SaveOptions)

// The grid of table views.
class ORVANE_GRID_EXPORT Grid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType
    {
        UndefinedView = 0,
        TableView = 1,
        BandedTableView = 2,
        TableViewVertical = 3,
        BandedTableViewVertical = 4
    };
    Q_ENUM(GridViewType)

    Grid();
    explicit Grid(QWidget *parent);
    // Replaces the root view with a new one: the model, the columns' settings
    // and an open edit of the old view are dropped; set the model again after it.
    void setViewType(GridViewType type);
    GridViewType viewType() const;

protected:
    virtual GridViewBase *createView(GridViewType viewType);
    GridViewBase *createViewForType(int type) override;
};

// The grid of card views.
class ORVANE_GRID_EXPORT CardGrid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType
    {
        UndefinedView = 0,
        CardView = 1,
        CardViewVertical = 2
    };
    Q_ENUM(GridViewType)

    CardGrid();
    explicit CardGrid(QWidget *parent);
    // Replaces the root view with a new one: the model, the columns' settings
    // and an open edit of the old view are dropped; set the model again after it.
    void setViewType(GridViewType type);
    GridViewType viewType() const;

protected:
    virtual GridViewBase *createView(GridViewType viewType);
    GridViewBase *createViewForType(int type) override;
};

// The grid of tree views.
class ORVANE_GRID_EXPORT TreeGrid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType
    {
        UndefinedView = 0,
        TreeView = 1,
        BandedTreeView = 2
    };
    Q_ENUM(GridViewType)

    TreeGrid();
    explicit TreeGrid(QWidget *parent);
    // Replaces the root view with a new one: the model, the columns' settings
    // and an open edit of the old view are dropped; set the model again after it.
    void setViewType(GridViewType type);
    GridViewType viewType() const;

protected:
    virtual GridViewBase *createView(GridViewType viewType);
    GridViewBase *createViewForType(int type) override;
};

#endif // GRIDBASE_H
