/*
 * Docks toolbars along one edge of a window, in rows at the top and bottom and in columns at the
 * sides. One flat list, rowList, holds the bars, with a null at the front and another after each
 * row, and placing, taking and layout all depend on that pattern. placeBar edits the list, stores
 * the wanted rectangle in the bar's dockRect and invalidates the window's layout. Bars get their
 * geometry later, when setSiteGeometry runs layoutRows, which passes each row that has a visible
 * bar to layoutLine. A bar's barSite must name the site whose list holds it, so the two change
 * together.
 */
#include "dockbarsite.h"
#include "dockbarsite_p.h"
#include "dockbarbase.h"
#include "dockbarbase_p.h"
#include "dockbarmanager.h"
#include "dockbarmanager_p.h"
#include "dockmainwindowlayout.h"
#include "docktoolbar.h"
#include "docktoolbarlayout_p.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>

namespace {

// Gives null for a null bar, which callers walking rowList need because row ends are null entries,
// and for a widget that is not a DockBarBase.
DockBarBasePrivate *barPrivate(QWidget *bar)
{
    auto *base = qobject_cast<DockBarBase *>(bar);
    return base != nullptr ? DockBarBasePrivate::get(base) : nullptr;
}

// Swaps the axes so that columns can be laid out with the same left-to-right code as rows.
// Applying it twice gives the first rectangle back.
QRect transposed(const QRect &r)
{
    return QRect(r.y(), r.x(), r.height(), r.width());
}

// One visible bar of the line being laid out.
struct LineItem
{
    QWidget *bar = nullptr;
    // Runs along the line: for a column, x is the distance down it until the rectangle is
    // transposed back just before use. preferred keeps the real axes.
    QRect rect;
    QRect preferred;
    // Place in the row as listed, not as sorted by position; a lower index has the higher
    // priority.
    int index = 0;
    int minimumLength = 0;
    int prefix = 0;
};

} // namespace

DockBarSitePrivate::DockBarSitePrivate(DockBarSite *owner, int area)
    : owner(owner)
    , area(area)
    , orientation((area == Orvane::TopDockBarArea || area == Orvane::BottomDockBarArea) ? Qt::Horizontal
                                                                                         : Qt::Vertical)
{
    // The leading null stands for the start of the first row, so an empty site has a list of one
    // entry and walks over bars can begin at 1.
    rowList.append(nullptr);
}

DockBarSitePrivate::~DockBarSitePrivate() = default;

// Null when the site has no parent or the parent's layout is of another type, so callers have to
// check.
DockMainWindowLayout *DockBarSitePrivate::mainWindowLayout() const
{
    QWidget *parent = owner->parentWidget();
    return parent != nullptr ? qobject_cast<DockMainWindowLayout *>(parent->layout()) : nullptr;
}

DockBarSite::DockBarSite(int area, QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new DockBarSitePrivate(this, area))
{
    switch (area) {
    case Orvane::TopDockBarArea:
        setObjectName(QStringLiteral("BarTop"));
        break;
    case Orvane::LeftDockBarArea:
        setObjectName(QStringLiteral("BarLeft"));
        break;
    case Orvane::BottomDockBarArea:
        setObjectName(QStringLiteral("BarBottom"));
        break;
    default:
        setObjectName(QStringLiteral("BarRight"));
        break;
    }
}

DockBarSite::~DockBarSite()
{
    // Bars still docked here die with the site; they must not point at it.
    for (QWidget *bar : std::as_const(orv_d_ptr->rowList)) {
        if (DockBarBasePrivate *d = barPrivate(bar)) {
            if (d->barSite == this)
                d->barSite = nullptr;
        }
    }
    delete orv_d_ptr;
}

Qt::Orientation DockBarSite::siteOrientation() const
{
    return orv_d().orientation;
}

int DockBarSite::siteArea() const
{
    const int area = orv_d().area;
    if (area == Orvane::TopDockBarArea || area == Orvane::BottomDockBarArea)
        return area;
    // An area other than top, bottom or left counts as right, in step with the object name chosen
    // in the constructor.
    return area == Orvane::LeftDockBarArea ? Orvane::LeftDockBarArea : Orvane::RightDockBarArea;
}

QWidget *DockBarSite::barAt(int index) const
{
    // Null means a row end as well as an index out of range, so it can't be used to detect the end
    // of the list.
    return orv_d().rowList.value(index, nullptr);
}

QSize DockBarSite::sizeHint() const
{
    for (QWidget *bar : orv_d().rowList) {
        if (bar != nullptr && !bar->isHidden())
            return size();
    }
    return QSize(0, 0);
}

void DockBarSite::placeBar(QWidget *bar, const QRect *target)
{
    if (bar == nullptr)
        return;
    DockBarSitePrivate &d = orv_d();
    DockBarBasePrivate *bd = barPrivate(bar);
    DockBarSite *oldSite = bd != nullptr ? bd->barSite.data() : nullptr;
    int inserted = -1;
    // Without a target the bar becomes a row of its own at the end. Its empty dockRect makes
    // layoutLine start it at position 0.
    if (target == nullptr) {
        if (oldSite == this)
            return;
        d.rowList.append(bar);
        d.rowList.append(nullptr);
        inserted = int(d.rowList.size()) - 2;
        if (bd != nullptr)
            bd->dockRect = QRect();
    } else {
        QRect moved = *target;
        // Only the corner is mapped to site coordinates; the size stays that of the target.
        moved.moveTopLeft(mapFromGlobal(target->topLeft()));
        if (oldSite == this && moved == bar->geometry())
            return;
        // This call already inserts the bar. Its old entry is still listed, so for a moment a bar
        // moved within this site appears twice.
        inserted = insertionIndex(bar, moved.center());
        if (bd != nullptr)
            bd->dockRect = moved;
    }
    if (bar->parentWidget() != this) {
        // As a layout does with its widgets: shown unless hidden on purpose.
        const bool explicitlyHidden = bar->isHidden() && bar->testAttribute(Qt::WA_WState_ExplicitShowHide);
        // setParent hides the widget, which is why the hidden state is read before it.
        bar->setParent(this);
        if (!explicitlyHidden)
            bar->show();
    }
    // Within one site, the new entry is skipped so that only the old one goes.
    if (oldSite == this)
        takeBar(bar, inserted);
    else if (oldSite != nullptr)
        oldSite->takeBar(bar, -1);
    // Has to follow takeBar, which clears barSite when the bar is moved within this site.
    if (bd != nullptr)
        bd->barSite = this;
    if (DockMainWindowLayout *layout = d.mainWindowLayout())
        layout->invalidate();
}

bool DockBarSite::takeBar(QWidget *bar, int skipIndex)
{
    QList<QWidget *> &list = orv_d().rowList;
    // bar must not be null here, since a null would match a row end.
    for (int i = 1; i < list.size(); ++i) {
        if (list.at(i) != bar || i == skipIndex)
            continue;
        // Taking A from null, A, null, B, null leaves two nulls side by side, and dropping one
        // gives null, B, null.
        list.removeAt(i);
        // A row that became empty goes away with one of its two ends.
        if (i < list.size() && list.at(i - 1) == nullptr && list.at(i) == nullptr)
            list.removeAt(i);
        if (DockBarBasePrivate *bd = barPrivate(bar)) {
            if (bd->barSite == this)
                bd->barSite = nullptr;
        }
        return true;
    }
    return false;
}

// Inserts bar at the row under point and returns its index. It goes to the front of the row, which
// gives it the highest priority there, so a dropped bar tends to keep its place while others move
// aside.
int DockBarSite::insertionIndex(QWidget *bar, const QPoint &point)
{
    QList<QWidget *> &list = orv_d().rowList;
    const bool horizontal = siteOrientation() == Qt::Horizontal;
    const int cross = horizontal ? point.y() : point.x();
    int rowStart = 0;
    int rowExtent = 0;
    int previousExtent = 0;
    for (int i = 0; i < list.size(); ++i) {
        QWidget *entry = list.at(i);
        if (entry != nullptr) {
            if (!entry->isHidden()) {
                const QRect g = entry->geometry();
                rowExtent = qMax(rowExtent, horizontal ? g.bottom() + 1 : g.right() + 1);
            }
            continue;
        }
        if (cross < rowExtent) {
            // A point exactly on a row's first pixel opens a new row before it. With two rows 26
            // high, 10 joins the first row, 26 makes a row between them, and 60 falls through to a
            // new last row.
            if (i == 0 || cross == previousExtent) {
                list.insert(rowStart + 1, nullptr);
                list.insert(rowStart + 1, bar);
            } else {
                list.insert(rowStart + 1, bar);
            }
            return rowStart + 1;
        }
        previousExtent = rowExtent;
        rowExtent = 0;
        rowStart = i;
    }
    list.append(nullptr);
    list.insert(list.size() - 1, bar);
    return int(list.size()) - 2;
}

QSize DockBarSite::layoutRows(int length)
{
    const bool horizontal = siteOrientation() == Qt::Horizontal;
    // The size along the rows stays at this large value; setSiteGeometry cuts it to the rectangle
    // it was given.
    QSize size = horizontal ? QSize(16777215, 0) : QSize(0, 16777215);
    QPoint origin(0, 0);
    DockBarManager *manager = orv_d().manager;
    // Asked once for all the rows: it walks every bar of the manager.
    const int commonHeight = manager != nullptr ? manager->orv_d().horizontalBarHeight() : 0;
    QList<QWidget *> row;
    // A copy, so the walk stays valid if placing a bar leads to a change in rowList.
    const QList<QWidget *> list = orv_d().rowList;
    for (int i = 1; i < list.size(); ++i) {
        QWidget *entry = list.at(i);
        if (entry != nullptr) {
            if (!entry->isHidden())
                row.append(entry);
            continue;
        }
        // A row whose bars are all hidden takes no room but keeps its entries.
        if (row.isEmpty())
            continue;
        const int thickness = layoutLine(row, origin, length, horizontal, commonHeight);
        row.clear();
        if (horizontal) {
            origin.ry() += thickness;
            size.setHeight(qMax(size.height(), origin.y()));
        } else {
            origin.rx() += thickness;
            size.setWidth(qMax(size.width(), origin.x()));
        }
    }
    return size;
}

// Lays out one row and returns its total thickness. Bars that don't fit wrap to further lines on
// screen, while rowList still holds them as one row, so they return when there is room.
int DockBarSite::layoutLine(const QList<QWidget *> &bars, QPoint origin, int length, bool horizontal,
                            int commonHeight)
{
    QList<QWidget *> line = bars;
    QList<QWidget *> nextLine;
    int total = 0;
    while (!line.isEmpty()) {
        QList<LineItem> items;
        items.reserve(line.size());
        for (int i = 0; i < line.size(); ++i) {
            QWidget *bar = line.at(i);
            const DockBarBasePrivate *bd = barPrivate(bar);
            const QRect dockRect = bd != nullptr ? bd->dockRect : QRect();
            QSize size = bar->sizeHint();
            if (horizontal)
                size.setHeight(commonHeight);
            const QPoint pos = horizontal ? QPoint(dockRect.left(), origin.y()) : QPoint(origin.x(), dockRect.top());
            LineItem item;
            item.bar = bar;
            item.preferred = QRect(pos, size);
            item.rect = horizontal ? item.preferred : transposed(item.preferred);
            item.index = i;
            items.append(item);
        }
        // Bars at one left edge keep their priority order.
        std::stable_sort(items.begin(), items.end(),
                         [](const LineItem &a, const LineItem &b) { return a.rect.left() < b.rect.left(); });

        // Higher-priority bars hold their place; lower ones move aside.
        int previousRight = 0;
        int previousIndex = -1;
        bool previousMoved = false;
        for (LineItem &item : items) {
            bool moved = false;
            // With the first-listed bar at 0, 100 wide, and the second at 60, the second moves to
            // 99, as right() is the last pixel inside; the final sweep makes that 100. A bar that
            // has moved also pushes the next one, whatever its priority.
            if (item.rect.left() < previousRight && (previousIndex < item.index || previousMoved)) {
                item.rect.moveLeft(previousRight);
                moved = true;
            }
            previousRight = item.rect.right();
            previousIndex = item.index;
            previousMoved = moved;
        }
        // The same from the far end, pulling bars back inside length. The rightmost bar yields
        // whatever its index, because previousIndex starts at -1.
        int limit = length;
        previousIndex = -1;
        previousMoved = false;
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            LineItem &item = items[i];
            bool moved = false;
            if (item.rect.right() > limit && (previousIndex < item.index || previousMoved)) {
                item.rect.moveRight(limit);
                moved = true;
            }
            limit = item.rect.left();
            previousIndex = item.index;
            previousMoved = moved;
        }
        // The pass above can push a bar below 0 or leave overlaps, so this sweep packs from 0
        // onwards. Afterwards end is the length the line really needs.
        int end = 0;
        for (LineItem &item : items) {
            if (item.rect.left() < end)
                item.rect.moveLeft(end);
            end = item.rect.left() + item.rect.width();
        }

        QWidget *misfit = nullptr;
        if (end > length) {
            int prefix = 0;
            for (LineItem &item : items) {
                const QSize hint = item.bar->sizeHint();
                item.minimumLength = horizontal ? hint.width() : (commonHeight > 0 ? commonHeight : hint.height());
                item.prefix = prefix;
                prefix += item.minimumLength;
            }
            limit = length;
            for (int i = int(items.size()) - 1; i >= 0; --i) {
                LineItem &item = items[i];
                int start = horizontal ? item.preferred.left() : item.preferred.top();
                start = qMin(start, item.rect.left());
                start = qMax(start, limit - item.rect.width());
                start = qMax(start, item.prefix);
                start = qMin(start, limit - item.minimumLength);
                // A start below prefix would leave too little room for the bars before this one.
                // With length 200 and hints of 120 and 100, the second bar can start no later than
                // 100 but has a prefix of 120, so it wraps. A lone bar is never dropped, which
                // ensures the loop ends.
                if (start < item.prefix && items.size() > 1) {
                    misfit = items.last().bar;
                    break;
                }
                start = qMax(start, 0);
                item.rect.setLeft(start);
                item.rect.setRight(limit);
                limit = start;
                if (auto *toolBar = qobject_cast<DockToolBar *>(item.bar)) {
                    if (auto *layout = qobject_cast<DockToolBarLayout *>(toolBar->layout()))
                        layout->checkUsePopupMenu();
                }
            }
        }
        if (misfit != nullptr) {
            // The shorter line is laid out again from the size hints, so positions from this
            // attempt are discarded.
            line.removeOne(misfit);
            nextLine.append(misfit);
            continue;
        }

        int thickness = 0;
        for (LineItem &item : items) {
            if (!horizontal)
                item.rect = transposed(item.rect);
            thickness = horizontal ? commonHeight : qMax(thickness, item.bar->sizeHint().width());
        }
        for (const LineItem &item : std::as_const(items)) {
            if (DockBarBasePrivate *bd = barPrivate(item.bar))
                bd->m_area = siteArea();
            if (item.bar->geometry() != item.rect)
                item.bar->setGeometry(item.rect);
        }
        if (horizontal)
            origin.ry() += thickness;
        else
            origin.rx() += thickness;
        total += thickness;
        line = nextLine;
        nextLine.clear();
    }
    return total;
}

void DockBarSite::setSiteGeometry(const QRect &rect)
{
    if (isHidden())
        return;
    const bool horizontal = siteOrientation() == Qt::Horizontal;
    const QSize size = layoutRows(horizontal ? rect.width() : rect.height()).boundedTo(rect.size());
    int left = rect.left();
    int top = rect.top();
    // bottom() and right() are the last pixels inside, hence the + 1: in a rectangle from 0 to
    // 599, a site 26 high starts at 574.
    if (orv_d().area == Orvane::BottomDockBarArea)
        top = rect.bottom() - size.height() + 1;
    else if (orv_d().area == Orvane::RightDockBarArea)
        left = rect.right() - size.width() + 1;
    setGeometry(QRect(QPoint(left, top), size));
}

void DockBarSite::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameDockWidget, &option, &painter, this);
}

void DockBarSite::contextMenuEvent(QContextMenuEvent *event)
{
    DockMainWindowLayout *layout = orv_d().mainWindowLayout();
    if (layout == nullptr)
        return;
    if (QMenu *menu = layout->createToolBarsContextMenu()) {
        // popup returns at once, so the menu has to outlive this call and deletes itself when
        // closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
}
