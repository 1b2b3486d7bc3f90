#ifndef GRIDBASE_H
#define GRIDBASE_H

#include "orvanegrid_global.h"
#include "abstractscrollarea.h"
#include "gridhitinfo.h"
#include "gridviewbase.h"

#include <QtCore/QList>
#include <QtCore/QVariant>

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
class GridThemeManager;
class GridViewInterface;

// The values that a Qt style sheet gives the grid, by slot; an invalid value
// means unset.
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
    void clear();
    QList<QVariant> values;
};

// Turns a style-sheet border style into a pen style.
ORVANE_GRID_EXPORT Qt::PenStyle borderStyleToPenStyle(int style);

ORVANE_GRID_EXPORT const char *getGridVersion();

// The widget that shows a grid: a scroll area whose viewport hosts the root
// view's primitives. It routes events, forwards zoom and scrolling to the
// view and keeps the shared theme manager alive.
class ORVANE_GRID_EXPORT GridBase : public AbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(GridViewBase *rootView READ rootView)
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

protected:
    void setRootView(GridViewBase *view);

    bool event(QEvent *e) override;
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
    void setViewType(GridViewType type);
    GridViewType viewType() const;

protected:
    virtual GridViewBase *createView(GridViewType viewType);
    GridViewBase *createViewForType(int type) override;
};

#endif // GRIDBASE_H
