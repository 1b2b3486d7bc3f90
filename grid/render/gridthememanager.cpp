/*
 * Holds the look shared by the grids: a palette, a shade colour and icon overrides, plus the list
 * of grids to refresh when that look changes. Grids enter through registerGrid(), which creates
 * the manager on demand, and leave through releaseGrid(), which drops it with the last one.
 * Changes of palette or colour store the new values first and then go through updateViews(), which
 * calls the refresher hook per grid. The process-wide state sits in function-local statics, and a
 * refresh depth counter decides whether a released manager dies at once or waits.
 */
#include "gridthememanager.h"

#include "fluenticons.h"

#include <QtWidgets/QApplication>

#include <utility>

namespace {

// Shade follows the manager's shade colour and Red uses libraryColor(); NoTint hands the icon font
// an invalid colour.
enum IconTint { Shade, Red, NoTint };

struct BuiltInIcon
{
    int symbol;
    IconTint tint;
};

// The icon-font symbol and tint of each kind, indexed by the kind's value.
const BuiltInIcon builtInIcons[] = {
    {0, NoTint}, // NoIcon
    {2721, Shade}, {2550, Shade}, {2098, Shade}, {2100, Shade}, {4462, Shade}, {4872, Shade}, {4874, Shade},
    {3488, Shade}, {3492, Shade}, {186, Shade}, {226, Shade}, {2610, Shade}, {1993, Shade}, {1992, Shade},
    {1069, Shade}, {5329, Shade}, {5331, Shade}, {4189, Shade}, {4882, Shade},
    {1654, Red}, // ClearButtonIcon
    {2715, Shade}, {3878, Shade}, {334, Shade}, {3200, Shade}, {3208, Shade}, {4016, Shade}, {1084, Shade},
    {1080, Shade}, {59, Shade}, {53, Shade}, {61, Shade}, {3137, Shade}, {3139, Shade}, {4041, Shade},
    {4039, Shade}, {14, Shade}, {2104, Shade}, {2102, Shade},
    {1059, NoTint}, // EditorPopupOk
    {3598, Red}, // EditorPopupCancel
    {1652, Red}, // EditorPopupCross
};
// getIcon() indexes the table by kind, so a kind added without a row must not compile. Only the
// count is checked, not the order of the rows.
static_assert(sizeof(builtInIcons) / sizeof(builtInIcons[0]) == GridThemeManager::EditorPopupCross + 1,
              "one built-in icon per kind");

GridThemeManager::GridRefresher &gridRefresher()
{
    static GridThemeManager::GridRefresher refresher;
    return refresher;
}

GridThemeManager::DeletionObserver &deletionObserver()
{
    static GridThemeManager::DeletionObserver observer = nullptr;
    return observer;
}

// Returned as a reference to the pointer, so that instance() and releaseGrid() can replace the
// manager through it.
GridThemeManager *&globalManager()
{
    static GridThemeManager *manager = nullptr;
    return manager;
}

// Refreshes emit the views' action signals, whose receivers may delete grids,
// the last one among them: a manager released then is deleted once the
// outermost refresh is over.
int &refreshDepth()
{
    static int depth = 0;
    return depth;
}

QList<GridThemeManager *> &retiredManagers()
{
    static QList<GridThemeManager *> retired;
    return retired;
}

// The palette set for this class name; Qt falls back to the application's default palette when
// there is none.
QPalette gridPalette()
{
    return QApplication::palette("Orvane::GridBase");
}

} // namespace

QColor GridThemeManager::libraryColor() { return QColor(194, 28, 20); }
void GridThemeManager::setGridRefresher(const GridRefresher &refresher) { gridRefresher() = refresher; }

GridThemeManager::GridThemeManager()
{
    // Fills the palette. No grid is registered yet, so the updateViews() inside calls no
    // refresher.
    styleChanged();
}

void GridThemeManager::setDeletionObserver(DeletionObserver observer) { deletionObserver() = observer; }

GridThemeManager::~GridThemeManager()
{
    if (const DeletionObserver observer = deletionObserver())
        observer(this);
}
GridThemeManager::GridThemeManager(const GridThemeManager &other) = default;
GridThemeManager &GridThemeManager::operator=(const GridThemeManager &other) = default;

// The containers are cleared explicitly because a move leaves them in an unspecified state. The
// source ends up without grids and overrides but keeps its palette and colour, which are copied.
GridThemeManager::GridThemeManager(GridThemeManager &&other) noexcept
    : m_grids(std::move(other.m_grids)),
      m_shadePalette(other.m_shadePalette),
      m_shadeColor(other.m_shadeColor),
      m_icons(std::move(other.m_icons))
{
    other.m_grids.clear();
    other.m_icons.clear();
}

GridThemeManager &GridThemeManager::operator=(GridThemeManager &&other) noexcept
{
    // Without this test a self-move would clear the manager's own grids and icons.
    if (this != &other) {
        m_grids = std::move(other.m_grids);
        m_icons = std::move(other.m_icons);
        other.m_grids.clear();
        other.m_icons.clear();
        m_shadePalette = other.m_shadePalette;
        m_shadeColor = other.m_shadeColor;
    }
    return *this;
}

void GridThemeManager::addGrid(GridBase *grid)
{
    m_grids.append(grid);
    // Only the new grid: the look of the others has not changed, and
    // refreshing them would run their receivers inside a grid's constructor.
    if (const GridRefresher refresher = gridRefresher())
        refresher(grid);
}

// Removes each entry of the grid, also when it was added twice; an unknown grid changes nothing.
void GridThemeManager::removeGrid(GridBase *grid) { m_grids.removeAll(grid); }
bool GridThemeManager::hasGrid() const { return !m_grids.isEmpty(); }

void GridThemeManager::setIcon(IconKind kind, const QIcon &icon)
{
    if (icon.isNull())
        m_icons.remove(kind);
    else
        m_icons.insert(kind, icon);
}

QIcon GridThemeManager::getIcon(IconKind kind) const
{
    const auto it = m_icons.constFind(kind);
    if (it != m_icons.constEnd())
        return it.value();
    // Overrides are looked up before this test, so it only guards the table index.
    if (kind <= NoIcon || kind > EditorPopupCross)
        return QIcon();
    const BuiltInIcon &builtIn = builtInIcons[kind];
    // Stays invalid for NoTint, and for Shade while no shade colour is set. ClearButtonIcon, kind
    // 20, is a Red row and gets (194, 28, 20).
    QColor color;
    if (builtIn.tint == Shade)
        color = m_shadeColor;
    else if (builtIn.tint == Red)
        color = libraryColor();
    return FluentIcons::icon(FluentIcons::IconSymbol(builtIn.symbol), color);
}

void GridThemeManager::setShadeColor(const QColor &c)
{
    // Starts from the plain palette, so shades don't add up over repeated calls. An invalid colour
    // leaves it untouched, which removes the shade.
    QPalette palette = gridPalette();
    if (c.isValid()) {
        for (int g = 0; g < QPalette::NColorGroups; ++g) {
            const auto group = QPalette::ColorGroup(g);
            palette.setBrush(group, QPalette::Mid, QBrush(c));
            palette.setBrush(group, QPalette::Base, QBrush(c));
            // The factors are percentages of the colour's brightness. A grey of 60 gives 20 for
            // Dark, 210 for Light, 30 for ButtonText, 90 for WindowText and 228 for BrightText.
            palette.setBrush(group, QPalette::Dark, QBrush(c.darker(300)));
            palette.setBrush(group, QPalette::Light, QBrush(c.lighter(350)));
            palette.setBrush(group, QPalette::ButtonText, QBrush(c.darker(200)));
            palette.setBrush(group, QPalette::WindowText, QBrush(c.lighter(150)));
            palette.setBrush(group, QPalette::BrightText, QBrush(c.lighter(380)));
        }
    }
    m_shadeColor = c;
    m_shadePalette = palette;
    updateViews();
}

QGradient GridThemeManager::shadeGradient(const QRect &r) const
{
    return rubberBandGradient(m_shadePalette.color(QPalette::Mid), r);
}

QGradient rubberBandGradient(const QColor &color, const QRect &rect)
{
    // Only the size of rect counts: one of 200 by 20 gives a line from (0, 0) to (200, 20)
    // wherever it lies.
    QLinearGradient gradient(0, 0, rect.width(), rect.height());
    QColor end = color;
    end.setAlpha(90);
    gradient.setColorAt(0, color.darker(200));
    gradient.setColorAt(1, end);
    return gradient;
}

// Discards a shade set earlier and reads the palette again; icon overrides stay.
void GridThemeManager::styleChanged()
{
    m_shadePalette = gridPalette();
    m_shadeColor = QColor();
    updateViews();
}

void GridThemeManager::updatePalette(const QPalette &palette, const QColor &color)
{
    m_shadePalette = palette;
    m_shadeColor = color;
    updateViews();
}

void GridThemeManager::updateViews()
{
    // A copy, so the callable outlives a receiver that replaces the hook while it runs.
    const GridRefresher refresher = gridRefresher();
    if (!refresher)
        return;
    // From here a manager released by a receiver is only retired, which keeps this object and its
    // m_grids valid for the rest of the loop.
    ++refreshDepth();
    // Iterates over a copy because receivers may add or remove grids. One added meanwhile is not
    // visited here; addGrid() refreshes it itself.
    const QList<GridBase *> grids = m_grids;
    for (GridBase *grid : grids) {
        // An earlier grid's refresh may have deleted this one.
        if (m_grids.contains(grid))
            refresher(grid);
    }
    // Nested refreshes only count down; the outermost one empties the list and then deletes. This
    // object may be among the deleted, so no member may be used after this.
    if (--refreshDepth() == 0)
        qDeleteAll(std::exchange(retiredManagers(), {}));
}

GridThemeManager *GridThemeManager::instance()
{
    GridThemeManager *&manager = globalManager();
    if (!manager)
        manager = new GridThemeManager;
    return manager;
}

// Unlike instance() it creates nothing: null before the first grid and after the last one.
GridThemeManager *GridThemeManager::existingInstance() { return globalManager(); }

void GridThemeManager::registerGrid(GridBase *grid) { instance()->addGrid(grid); }

void GridThemeManager::releaseGrid(GridBase *grid)
{
    GridThemeManager *&manager = globalManager();
    if (!manager)
        return;
    manager->removeGrid(grid);
    if (!manager->hasGrid()) {
        // Inside a refresh, updateViews() of this very manager may still be on the call stack.
        if (refreshDepth() > 0)
            retiredManagers().append(manager);
        else
            delete manager;
        // The next registered grid gets a new manager with the plain palette and no overrides.
        manager = nullptr;
    }
}
