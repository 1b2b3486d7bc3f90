/*
 * Manages the dock bars of one widget: it makes a site for each edge, docks bars into the sites or
 * floats them, and works out the room left in the middle. A bar has to be linked to the manager
 * before its area is set, because DockBarBase::setDockBarArea comes back here through that link,
 * to dockToArea or floatBar. Those record the area in the bar and leave its place among the rows
 * to the site. The layout is then refreshed through relayout, and updateLayoutGeometry shares out
 * the widget's rectangle.
 */
#include "dockbarmanager.h"
#include "dockbarmanager_p.h"
#include "dockbarbase_p.h"
#include "dockbarsite.h"
#include "dockbarsite_p.h"
#include "dockmainwindowlayout.h"
#include "docktoolbar.h"
#include "docktoolbar_p.h"

#include "commonstyle.h"
#include "customlayout.h"

#include <QtCore/QEvent>
#include <QtWidgets/QMainWindow>

namespace {
// Shared by every manager of the process, so generated ids never repeat.
int generatedIdCounter = 2000;
} // namespace

DockBarManagerPrivate::DockBarManagerPrivate(DockBarManager *owner)
    : owner(owner)
{
}

// The bars are not deleted here. Clearing their links keeps a bar's later destruction from calling
// removeBar on a manager that is gone.
DockBarManagerPrivate::~DockBarManagerPrivate()
{
    for (DockBarBase *bar : std::as_const(bars))
        DockBarBasePrivate::get(bar)->barManager = nullptr;
}

void DockBarManagerPrivate::init()
{
    CommonStyle::ensureStyle();
    QWidget *widget = owner->managedWidget();
    if (widget == nullptr)
        return;
    if (qobject_cast<QMainWindow *>(widget) != nullptr)
        qFatal("DockBarManager: Cannot create a DockBarManager with QMainWindow, use DockMainWindow instead.");
    // A dock layout already on the widget is kept, and so is the manager it may have. A layout of
    // another kind is deleted first, since a widget holds one layout at a time.
    if (auto *layout = qobject_cast<DockMainWindowLayout *>(widget->layout())) {
        if (layout->dockBarManager() == nullptr)
            layout->setDockBarManager(owner);
    } else {
        delete widget->layout();
        auto *created = new DockMainWindowLayout(widget);
        created->setDockBarManager(owner);
    }
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        auto *site = new DockBarSite(area, widget);
        site->orv_d().manager = owner;
        // The sites start without an area; updateLayoutGeometry gives them their place.
        site->setGeometry(0, 0, 0, 0);
        site->setVisible(true);
        sites.insert(area, site);
    }
}

// The invalidate must come first, as activate does nothing for a layout that counts as up to date.
// Without activate the layout is just marked stale.
void DockBarManagerPrivate::relayout(bool activate)
{
    QWidget *widget = owner->managedWidget();
    if (widget == nullptr || widget->layout() == nullptr)
        return;
    widget->layout()->invalidate();
    if (activate)
        widget->layout()->activate();
}

// The site is looked up before the bar is touched, so a failure changes nothing. This function
// asks for no relayout itself; insertDockBar and loadDocument do so once the bar is in.
bool DockBarManagerPrivate::dockToArea(DockBarBase *bar, int area)
{
    DockBarSite *target = site(area);
    if (target == nullptr)
        return false;
    DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
    bd->setOrientation(target->siteOrientation());
    bd->m_area = area;
    target->placeBar(bar);
    return true;
}

bool DockBarManagerPrivate::floatBar(DockBarBase *bar)
{
    DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
    const bool wasDocked = bd->barSite != nullptr;
    if (DockBarSite *current = bd->barSite)
        current->takeBar(bar, -1);
    bd->barSite = nullptr;
    bd->m_area = Orvane::FloatingDockBarArea;
    auto *toolBar = qobject_cast<DockToolBar *>(bar);
    // A bar that is not a DockToolBar gets no window here: it is taken out of its site and marked
    // as floating.
    if (toolBar == nullptr)
        return true;
    DockToolBarPrivate *td = DockToolBarPrivate::get(toolBar);
    // Already in its window: the window's own call, or floated before.
    if (DockBarWindow *window = td->barWindow();
        window != nullptr && window->bar() == toolBar && toolBar->parentWidget() == window)
        return true;
    // Floated from code, the bar goes into a window of its own where it
    // stood, as the user's drag floats it; without one it would vanish.
    QPoint at = bar->pos();
    if (bar->parentWidget() != nullptr)
        at = bar->mapToGlobal(QPoint(0, 0));
    else if (QWidget *host = owner->managedWidget())
        at = host->mapToGlobal(QPoint(40, 40));
    // A widget that was never shown also reports isHidden, so the second test is needed to find a
    // bar hidden on purpose; a new bar is shown with its window. Read before setBar, because
    // changing the parent hides a visible widget.
    const bool hidden = bar->isHidden() && bar->testAttribute(Qt::WA_WState_ExplicitShowHide);
    DockBarWindow *window = td->floatingWindow();
    window->setBar(toolBar);
    window->adjustSize();
    // An earlier floating place wins over the bar's present one, but its size is not reused. With
    // a floatRect at (300, 200) of 500 by 40 and a size hint of 220 by 60, the window opens at
    // (300, 200) with 220 by 60.
    QRect geometry(td->floatRect.isValid() ? td->floatRect.topLeft() : at, window->sizeHint());
    window->setGeometry(geometry);
    // Read back rather than copied, as the window may hold the rectangle to its size limits.
    td->floatRect = window->geometry();
    if (hidden)
        bar->hide();
    else
        window->show();
    // Closes the gap the bar left in its site; a bar that stood in none leaves no gap.
    if (wasDocked)
        relayout(true);
    return true;
}

bool DockBarManagerPrivate::dockAtRect(DockBarBase *bar, const QRect &globalRect, DockBarSite *target)
{
    if (target == nullptr)
        return false;
    DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
    // The turn tells of the bar's changed actions, and a receiver may delete
    // the bar, the site or their window.
    const QPointer<DockBarBase> barGuard(bar);
    const QPointer<DockBarSite> siteGuard(target);
    bd->setOrientation(target->siteOrientation());
    // bd belongs to the bar and is gone with it, so nothing may be written through it before this
    // check.
    if (barGuard.isNull() || siteGuard.isNull())
        return false;
    bd->m_area = target->orv_d().area;
    target->placeBar(bar, &globalRect);
    return true;
}

// Unlinks the bar without deleting it. A bar that is not in the list is ignored, so a second call
// does nothing. The bar's own destructor calls this too, so the code may rely on no more than the
// DockBarBase part.
void DockBarManagerPrivate::removeBar(DockBarBase *bar)
{
    if (bar == nullptr || !bars.contains(bar))
        return;
    DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
    bar->setVisible(false);
    bd->barManager = nullptr;
    if (DockBarSite *current = bd->barSite) {
        current->takeBar(bar, -1);
        bd->barSite = nullptr;
        relayout(true);
    }
    bars.removeOne(bar);
}

DockBarSite *DockBarManagerPrivate::siteAt(const QPoint &globalPos, DockBarSite *current) const
{
    QWidget *widget = owner->managedWidget();
    if (widget == nullptr)
        return nullptr;
    const QPoint pos = widget->mapFromGlobal(globalPos);
    // An empty site keeps its place along its edge: coming within 20 pixels
    // of that edge docks into it.
    auto hit = [&pos](DockBarSite *site) {
        if (site == nullptr)
            return false;
        const QRect g = site->geometry();
        // For a site at the origin, 800 wide and 0 high, bottom() is -1, so y from -19 to 18 is a
        // hit, and x from -19 to 818.
        return g.left() - 20 < pos.x() && pos.x() < g.right() + 20 && g.top() - 20 < pos.y()
            && pos.y() < g.bottom() + 20;
    };
    // The current site is asked first, so a bar dragged through a corner where two sites overlap
    // does not jump between them. Otherwise the first hit in the order of the areas wins.
    if (hit(current))
        return current;
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        DockBarSite *s = site(area);
        if (hit(s))
            return s;
    }
    return nullptr;
}

// The tallest size hint among the bars at the top and bottom, hidden ones included, or 0 when
// there are none.
int DockBarManagerPrivate::horizontalBarHeight() const
{
    int height = 0;
    for (DockBarBase *bar : bars) {
        const int area = DockBarBasePrivate::get(bar)->m_area;
        if (area == Orvane::TopDockBarArea || area == Orvane::BottomDockBarArea)
            height = qMax(height, bar->sizeHint().height());
    }
    return height;
}

// Returns the first match in list order. An empty id finds nothing, so a bar still without an id
// is not picked by accident.
DockBarBase *DockBarManagerPrivate::findBar(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    for (DockBarBase *bar : bars) {
        if (bar->id() == id)
            return bar;
    }
    return nullptr;
}

// Saving and loading call this first, since both tell bars apart by id. The counter is raised
// before use, so the first id given out is "2001".
void DockBarManagerPrivate::assignMissingIds()
{
    for (DockBarBase *bar : std::as_const(bars)) {
        if (bar->id().isEmpty())
            bar->setId(QString::number(++generatedIdCounter));
    }
    orvCheckUniqueName();
}

// Only warns: empty or repeated ids stay as they are.
void DockBarManagerPrivate::orvCheckUniqueName() const
{
    QStringList seen;
    for (DockBarBase *bar : bars) {
        const QString id = bar->id();
        if (id.isEmpty())
            qWarning("orvCheckUniqueName() - DockBarBase object name is empty.");
        else if (seen.contains(id))
            qWarning("orvCheckUniqueName() - DockBarBase object name is not unique. Name repeat is found.");
        else
            seen.append(id);
    }
}

DockBarManager::DockBarManager(QWidget *widget)
    : QObject(widget)
    , orv_d_ptr(new DockBarManagerPrivate(this))
{
    orv_d_ptr->init();
    if (widget != nullptr)
        widget->installEventFilter(this);
}

DockBarManager::~DockBarManager()
{
    if (QWidget *widget = managedWidget()) {
        widget->removeEventFilter(this);
        // The layout outlives the manager when only the manager is deleted.
        if (auto *layout = qobject_cast<DockMainWindowLayout *>(widget->layout())) {
            // init leaves a layout with the manager it already has, so this layout may belong to
            // another one.
            if (layout->dockBarManager() == this)
                layout->setDockBarManager(nullptr);
        }
    }
    // The sites are children of the widget and may live on, so their pointers back are cleared. An
    // entry is null when its site was deleted earlier.
    for (const QPointer<DockBarSite> &site : std::as_const(orv_d_ptr->sites)) {
        if (site != nullptr)
            site->orv_d().manager = nullptr;
    }
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

QWidget *DockBarManager::managedWidget() const
{
    return qobject_cast<QWidget *>(parent());
}

DockToolBar *DockBarManager::addToolBar(const QString &name, Orvane::DockBarArea area)
{
    auto *bar = new DockToolBar(name);
    if (!insertDockBar(bar, area)) {
        // insertDockBar links the bar before it tries the area, so the link is undone here and the
        // destructor does not turn to the manager.
        DockBarBasePrivate::get(bar)->barManager = nullptr;
        delete bar;
        return nullptr;
    }
    return bar;
}

bool DockBarManager::insertDockBar(DockToolBar *toolbar, Orvane::DockBarArea area)
{
    DockBarManagerPrivate &d = orv_d();
    if (toolbar == nullptr || d.bars.contains(toolbar))
        return false;
    DockBarManager *other = DockBarBasePrivate::get(toolbar)->barManager;
    // What counts is the other manager's list, not the link: a bar let go by clearDockBars still
    // has its link and may be inserted here.
    if (other != nullptr && other != this && other->orv_d().bars.contains(toolbar))
        return false;
    // setDockBarArea refuses a bar without a manager, so the link comes first. The bar joins the
    // list once it has been placed.
    DockBarBasePrivate::get(toolbar)->barManager = this;
    if (!toolbar->setDockBarArea(area))
        return false;
    d.bars.append(toolbar);
    d.relayout(true);
    return true;
}

void DockBarManager::insertDockBar(DockToolBar *before, DockToolBar *toolbar)
{
    DockBarManagerPrivate &d = orv_d();
    if (before == nullptr || toolbar == nullptr || !d.bars.contains(before) || d.bars.contains(toolbar))
        return;
    DockBarBasePrivate::get(toolbar)->barManager = this;
    toolbar->setDockBarArea(before->dockBarArea());
    d.bars.append(toolbar);
    // Brings the geometry of both bars up to date, which moveDockBar measures from.
    d.relayout(true);
    moveDockBar(before, toolbar);
}

void DockBarManager::moveDockBar(DockToolBar *before, DockToolBar *toolbar)
{
    DockBarManagerPrivate &d = orv_d();
    if (before == nullptr || toolbar == nullptr || !d.bars.contains(before) || !d.bars.contains(toolbar))
        return;
    before->adjustSize();
    toolbar->adjustSize();
    QRect target = before->geometry();
    QWidget *parent = before->parentWidget();
    if (parent != nullptr)
        target.moveTopLeft(parent->mapToGlobal(target.topLeft()));
    // Despite its name, the bar "before" comes first and the other is aimed at the spot where it
    // ends: below it when vertical, else to its right. If it is 200 wide with its left edge at 100
    // on the screen, the target starts at 300.
    if (before->orientation() == Qt::Vertical)
        target.translate(0, before->height());
    else
        target.translate(before->width(), 0);
    DockBarSite *site = DockBarBasePrivate::get(before)->barSite;
    // A floating bar has no site, so there is no row to move into.
    if (site == nullptr)
        return;
    DockBarBasePrivate *bd = DockBarBasePrivate::get(toolbar);
    bd->setOrientation(site->siteOrientation());
    bd->m_area = site->orv_d().area;
    site->placeBar(toolbar, &target);
}

void DockBarManager::removeDockBar(DockToolBar *toolbar)
{
    orv_d().removeBar(toolbar);
}

// The bars are hidden and taken from their sites, but not deleted. removeBar is not used, as it
// would change the list during the loop and lay out again for each docked bar.
void DockBarManager::clearDockBars()
{
    DockBarManagerPrivate &d = orv_d();
    for (DockBarBase *bar : std::as_const(d.bars)) {
        bar->setVisible(false);
        DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
        if (DockBarSite *site = bd->barSite) {
            site->takeBar(bar, -1);
            bd->barSite = nullptr;
        }
    }
    d.bars.clear();
    d.relayout(false);
}

DockBarBase *DockBarManager::dockBarAt(int index) const
{
    // An index out of range gives null.
    return orv_d().bars.value(index, nullptr);
}

int DockBarManager::dockBarCount() const
{
    return int(orv_d().bars.size());
}

// This is the live list, which changes as bars come and go; copy it before a loop that adds or
// removes bars.
const QList<DockBarBase *> &DockBarManager::dockBars() const
{
    return orv_d().bars;
}

QList<DockToolBar *> DockBarManager::toolBars() const
{
    QList<DockToolBar *> result;
    for (DockBarBase *bar : orv_d().bars) {
        if (auto *toolBar = qobject_cast<DockToolBar *>(bar))
            result.append(toolBar);
    }
    return result;
}

QWidget *DockBarManager::centralWidget() const
{
    QWidget *widget = managedWidget();
    auto *layout = widget != nullptr ? qobject_cast<CustomLayout *>(widget->layout()) : nullptr;
    return layout != nullptr ? layout->centralWidget() : nullptr;
}

void DockBarManager::setCentralWidget(QWidget *centralWidget)
{
    QWidget *widget = managedWidget();
    if (auto *layout = widget != nullptr ? qobject_cast<CustomLayout *>(widget->layout()) : nullptr)
        layout->setCentralWidget(centralWidget);
}

QSize DockBarManagerPrivate::minimumSizeAround(const QSize &inner) const
{
    QSize size = inner;
    // The side sites come first because the top and bottom ones span the full width. With an inner
    // size of 400 by 300, a left site 40 wide makes it 440 by 300. A top site 30 high whose
    // longest bar needs 500 then makes it 500 by 330.
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        DockBarSite *s = site(area);
        if (s == nullptr || s->isHidden())
            continue;
        const bool horizontal = area == Orvane::TopDockBarArea || area == Orvane::BottomDockBarArea;
        // The thickness the site takes as laid out, and its longest bar at
        // its least along the site.
        const QSize hint = s->sizeHint();
        int along = 0;
        for (const QWidget *entry : std::as_const(s->orv_d().rowList)) {
            // A null entry marks a break between rows.
            if (entry == nullptr || entry->isHidden())
                continue;
            const QSize least = entry->minimumSizeHint().expandedTo(entry->minimumSize());
            along = qMax(along, horizontal ? least.width() : least.height());
        }
        if (horizontal) {
            size.setHeight(size.height() + hint.height());
            size.setWidth(qMax(size.width(), along));
        } else {
            size.setWidth(size.width() + hint.width());
            size.setHeight(qMax(size.height(), along));
        }
    }
    return size;
}

// The top and bottom sites get the full width, the side sites the height left between them. In 800
// by 600 at the origin, with a top of 30, a bottom of 20, a left of 40 and an empty right, the
// result is 760 by 550 at (40, 30). A site's hint is read after its geometry is set, as its
// thickness may follow from that.
QRect DockBarManager::updateLayoutGeometry(const QRect &rect)
{
    DockBarManagerPrivate &d = orv_d();
    QRect result = rect;
    if (DockBarSite *top = d.site(Orvane::TopDockBarArea)) {
        top->setSiteGeometry(rect);
        result.setTop(result.top() + top->sizeHint().height());
    }
    if (DockBarSite *bottom = d.site(Orvane::BottomDockBarArea)) {
        bottom->setSiteGeometry(rect);
        result.setBottom(result.bottom() - bottom->sizeHint().height());
    }
    if (DockBarSite *left = d.site(Orvane::LeftDockBarArea)) {
        left->setSiteGeometry(result);
        result.setLeft(result.left() + left->sizeHint().width());
    }
    if (DockBarSite *right = d.site(Orvane::RightDockBarArea)) {
        right->setSiteGeometry(result);
        result.setRight(result.right() - right->sizeHint().width());
    }
    return result;
}

bool DockBarManager::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the base class returns false, so the event still reaches the widget.
    if (event->type() == QEvent::StyleChange && watched == managedWidget())
        CommonStyle::ensureStyle();
    return QObject::eventFilter(watched, event);
}
