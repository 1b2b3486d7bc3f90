#include "gridthememanager.h"

#include <QtWidgets/QApplication>

namespace {

GridThemeManager::IconProvider &iconProvider()
{
    static GridThemeManager::IconProvider provider;
    return provider;
}

GridThemeManager::GridRefresher &gridRefresher()
{
    static GridThemeManager::GridRefresher refresher;
    return refresher;
}

GridThemeManager *&globalManager()
{
    static GridThemeManager *manager = nullptr;
    return manager;
}

QPalette gridPalette()
{
    return QApplication::palette("Orvane::GridBase");
}

} // namespace

void GridThemeManager::setBuiltInIconProvider(const IconProvider &provider) { iconProvider() = provider; }
void GridThemeManager::setGridRefresher(const GridRefresher &refresher) { gridRefresher() = refresher; }

GridThemeManager::GridThemeManager()
{
    styleChanged();
}

GridThemeManager::~GridThemeManager() = default;
GridThemeManager::GridThemeManager(const GridThemeManager &other) = default;
GridThemeManager &GridThemeManager::operator=(const GridThemeManager &other) = default;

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
    updateViews();
}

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
    return iconProvider() ? iconProvider()(kind, *this) : QIcon();
}

void GridThemeManager::setShadeColor(const QColor &c)
{
    QPalette palette = gridPalette();
    if (c.isValid()) {
        for (int g = 0; g < QPalette::NColorGroups; ++g) {
            const auto group = QPalette::ColorGroup(g);
            palette.setBrush(group, QPalette::Mid, QBrush(c));
            palette.setBrush(group, QPalette::Base, QBrush(c));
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
    QLinearGradient gradient(0, 0, r.width(), r.height());
    const QColor mid = m_shadePalette.color(QPalette::Mid);
    const QColor start = mid.darker(200);
    QColor end = mid;
    end.setAlpha(90);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    return gradient;
}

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
    if (!gridRefresher())
        return;
    const QList<GridBase *> grids = m_grids;
    for (GridBase *grid : grids)
        gridRefresher()(grid);
}

GridThemeManager *GridThemeManager::instance()
{
    GridThemeManager *&manager = globalManager();
    if (!manager)
        manager = new GridThemeManager;
    return manager;
}

GridThemeManager *GridThemeManager::existingInstance() { return globalManager(); }

void GridThemeManager::registerGrid(GridBase *grid) { instance()->addGrid(grid); }

void GridThemeManager::releaseGrid(GridBase *grid)
{
    GridThemeManager *&manager = globalManager();
    if (!manager)
        return;
    manager->removeGrid(grid);
    if (!manager->hasGrid()) {
        delete manager;
        manager = nullptr;
    }
}
