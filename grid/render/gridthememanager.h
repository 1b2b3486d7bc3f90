#ifndef GRIDTHEMEMANAGER_H
#define GRIDTHEMEMANAGER_H

#include "orvanegrid_global.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QGradient>
#include <QtGui/QIcon>
#include <QtGui/QPalette>

#include <functional>

class GridBase;

// The look that every grid of the process shares: the living grids, a shade
// palette and colour, and the icon overrides by kind. Created by the first
// grid, deleted with the last one.
class ORVANE_GRID_EXPORT GridThemeManager
{
public:
    enum IconKind
    {
        NoIcon = 0,
        QuickButtonIcon = 1,
        FocusRowIndicatorIcon = 2,
        ColumnFilterToolIcon = 3,
        ColumnFilterToolBoldIcon = 4,
        ColumnMenuToolIcon = 5,
        SortAscendingIcon = 6,
        SortDescendingIcon = 7,
        FrozenPinOnIcon = 8,
        FrozenPinOffIcon = 9,
        FrozenPlaceTopIcon = 10,
        FrozenPlaceBottomIcon = 11,
        DragDropBoxIcon = 12,
        FocusRowEditIcon = 13,
        FocusRowEditModifyIcon = 14,
        FocusRowEditValidIcon = 15,
        ZoomInIcon = 16,
        ZoomOutIcon = 17,
        NewRowIcon = 18,
        TextButtonIcon = 19,
        ClearButtonIcon = 20,
        ChoiceButtonIcon = 21,
        SettingsButtonIcon = 22,
        SelectButtonIcon = 23,
        FieldChooserIcon = 24,
        GroupByBoxIcon = 25,
        GroupByColumnIcon = 26,
        ExpandGroupIcon = 27,
        CollapseGroupIcon = 28,
        AlignLeftIcon = 29,
        AlignCenterIcon = 30,
        AlignRightIcon = 31,
        FixedLeftIcon = 32,
        FixedRightIcon = 33,
        PreviewRowButtonExpand = 34,
        PreviewRowButtonCollapse = 35,
        FilterAddConditionButton = 36,
        FilterEditorIcon = 37,
        FilterClearAllIcon = 38,
        EditorPopupOk = 39,
        EditorPopupCancel = 40,
        EditorPopupCross = 41
    };

    // The views' hook: refreshes one registered grid (its view's action
    // icons and a repaint). Unset, updateViews() does nothing.
    using GridRefresher = std::function<void(GridBase *)>;
    static void setGridRefresher(const GridRefresher &refresher);

    // Told of each manager just before it is deleted (the Python binding
    // invalidates the object it handed out for it). One observer; null unsets.
    using DeletionObserver = void (*)(GridThemeManager *manager);
    static void setDeletionObserver(DeletionObserver observer);

    // The library colour of the icons that stay red whatever the shade.
    static QColor libraryColor();

    ~GridThemeManager();
    GridThemeManager(const GridThemeManager &other);
    GridThemeManager &operator=(const GridThemeManager &other);
    GridThemeManager(GridThemeManager &&other) noexcept;
    GridThemeManager &operator=(GridThemeManager &&other) noexcept;

    void addGrid(GridBase *grid);
    void removeGrid(GridBase *grid);
    bool hasGrid() const;
    const QList<GridBase *> &grids() const { return m_grids; }

    // A non-null icon replaces the built-in icon of the kind, a null one
    // restores it. Neither refreshes the grids: call updateViews().
    void setIcon(IconKind kind, const QIcon &icon);
    // The override of the kind, else a new built-in icon (drawn from the
    // icon font in the shade colour, or red); null for NoIcon and unknown kinds.
    QIcon getIcon(IconKind kind) const;

    void setShadeColor(const QColor &color);
    const QColor &shadeColor() const { return m_shadeColor; }
    const QPalette &shadePalette() const { return m_shadePalette; }
    bool hasShadeColor() const { return m_shadeColor.isValid(); }
    QGradient shadeGradient(const QRect &rect) const;

    void styleChanged();
    void updatePalette(const QPalette &palette, const QColor &color);
    void updateViews();

    // The process-wide manager, for the grids' constructors and destructors:
    // instance() creates it on first use; releaseGrid() unregisters a grid and
    // deletes the manager when it was the last one.
    static GridThemeManager *instance();
    static GridThemeManager *existingInstance();
    static void registerGrid(GridBase *grid);
    static void releaseGrid(GridBase *grid);

protected:
    GridThemeManager();

private:
    QList<GridBase *> m_grids;
    QPalette m_shadePalette;
    QColor m_shadeColor;
    QHash<IconKind, QIcon> m_icons;
    friend class GridBase;
};

// The gradient of shadeGradient() for a colour the caller gives: from the
// top-left to the bottom-right of rect, the colour darkened at the start and
// with alpha 90 at the end.
ORVANE_GRID_EXPORT QGradient rubberBandGradient(const QColor &color, const QRect &rect);

#endif // GRIDTHEMEMANAGER_H
