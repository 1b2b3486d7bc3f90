/*
 * Builds a menu whose items are arranged in titled groups, one column per group, each item drawn
 * as a coloured square with an icon and a label. Items come from actions: adding one to the menu
 * produces the item, and naming its group makes the bar regroup. The bar derives its groups from
 * the group names of its widgets, then places headers and items and stores each column's size for
 * later size queries. Removing an action, or finding an item deleted during layout, also triggers
 * regrouping. Headers and items are placed in the same coordinates, with the items below their
 * header instead of inside it.
 */
#include "navigationbackstagemenu.h"
#include "navigationbackstagemenu_p.h"
#include "navigationhelpers_p.h"

#include "paintinghelpers.h"

#include <QtGui/QAction>
#include <QtGui/QActionEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <utility>

// NavigationBackstageMenu

NavigationBackstageMenu::NavigationBackstageMenu(NavigationBar *navigationBar)
    : NavigationMenu(navigationBar)
{
    // backstageBar() casts the item bar to this type without a check, so the menu must keep a bar
    // of this class for its whole life.
    setItemBar(new NavigationBackstageMenuBar(this));
    setFlyoutSize(6);
}

NavigationBackstageMenu::~NavigationBackstageMenu() = default;

NavigationBackstageMenuBar *NavigationBackstageMenu::backstageBar() const
{
    return static_cast<NavigationBackstageMenuBar *>(itemBar());
}

NavigationBackstageMenuItem *NavigationBackstageMenu::addItem(const QString &groupName, const QIcon &icon,
                                                              const QString &text, const QColor &color)
{
    auto *action = new QAction(icon, text, this);
    // Qualified because this class's own addAction() hides the QWidget one. The action event is
    // delivered during this call, so the item can be looked up on the next line.
    QWidget::addAction(action);
    auto *item = qobject_cast<NavigationBackstageMenuItem *>(itemByAction(action));
    if (!item)
        return nullptr;
    item->setColor(color);
    // Set last because it regroups the bar. It does so even for an empty name, which is how an
    // item without a group gets into the unnamed one.
    item->setGroupName(groupName);
    return item;
}

QAction *NavigationBackstageMenu::addAction(const QString &groupName, const QIcon &icon, const QString &text,
                                            const QColor &color)
{
    NavigationBackstageMenuItem *item = addItem(groupName, icon, text, color);
    return item ? item->defaultAction() : nullptr;
}

QSize NavigationBackstageMenu::sizeHint() const
{
    QSize size = itemBar()->sizeHint();
    if (itemBar()->orientation() == Qt::Vertical)
        size.rwidth() += flyoutSize();
    else
        size.rheight() += flyoutSize();
    return size;
}

NavigationMenuItem *NavigationBackstageMenu::createItem(const QIcon &icon, const QString &text)
{
    // QColor built from a QRgb ignores the alpha part, so this is opaque black and not
    // transparent. addItem() replaces it with the colour it was given.
    return new NavigationBackstageMenuItem(this, icon, text, QColor(QRgb(0)));
}

void NavigationBackstageMenu::updateLayout()
{
    NavigationMenu::updateLayout();
}

void NavigationBackstageMenu::actionEvent(QActionEvent *event)
{
    // The base class goes first so that regrouping works on the bar's widgets as they stand after
    // the event.
    NavigationMenu::actionEvent(event);
    // A group must never keep an item that its action took along.
    if (event->type() == QEvent::ActionRemoved)
        backstageBar()->rebuildGroups();
}

// NavigationBackstageMenuItem

class NavigationBackstageMenuItemPrivate
{
public:
    QString groupName;
};

NavigationBackstageMenuItem::NavigationBackstageMenuItem(NavigationBackstageMenu *parentMenu, const QIcon &icon,
                                                         const QString &text, const QColor &color)
    : NavigationMenuItem(parentMenu, icon, text, color)
    , orv_d_ptr(new NavigationBackstageMenuItemPrivate)
{
}

NavigationBackstageMenuItem::~NavigationBackstageMenuItem()
{
    delete orv_d_ptr;
}

NavigationBackstageMenu *NavigationBackstageMenuItem::parentMenu() const
{
    return static_cast<NavigationBackstageMenu *>(NavigationMenuItem::parentMenu());
}

const QString &NavigationBackstageMenuItem::groupName() const
{
    return orv_d().groupName;
}

void NavigationBackstageMenuItem::setGroupName(const QString &name)
{
    // A new item's name is already empty, so setting an empty one must not count as "no change":
    // the item would never be grouped. Repeating a non-empty name does nothing.
    if (!name.isEmpty() && name == orv_d().groupName)
        return;
    orv_d().groupName = name;
    if (NavigationBackstageMenu *menu = parentMenu())
        menu->backstageBar()->rebuildGroups();
}

QSize NavigationBackstageMenuItem::sizeHint() const
{
    // The label starts 50 pixels in, past the 40 pixel square and its 5 pixel margins, and the row
    // is as high as the square with margins. A label 120 wide gives 172x50.
    return QSize(fontMetrics().boundingRect(actualText()).width() + 2 + 50, 50);
}

void NavigationBackstageMenuItem::updateLayout()
{
}

void NavigationBackstageMenuItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    if (underMouse() || isDown()) {
        const QColor color = isDown() ? QColor(Qt::darkGray) : QColor(Qt::gray);
        painter.setOpacity(0.3);
        painter.fillRect(r, color);
        painter.setOpacity(0.4);
        painter.setPen(QPen(color, 1, Qt::SolidLine));
        // A one pixel outline is drawn one pixel beyond the right and bottom of its rectangle, so
        // it is shrunk to stay inside the item.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setOpacity(1.0);
    }
    paintLight(&painter, true, QRect());

    // The coloured square leads: at the right of a right-to-left item.
    QRect square = orv_navigationVisualRect(this, QRect(5, 5, 40, 40));
    // Pressing moves the square, icon and label by two pixels. The background and outline are
    // painted before this and stay put.
    if (isDown()) {
        r.translate(2, 2);
        square.translate(2, 2);
    }
    painter.fillRect(square, color());
    const QIcon icon = actualIcon();
    if (!icon.isNull()) {
        QPixmap pixmap = icon.pixmap(QSize(40, 40), QIcon::Normal, QIcon::Off);
        if (pixmap.height() > square.height())
            pixmap = pixmap.scaledToHeight(square.height(), Qt::SmoothTransformation);
        const QSize size = pixmap.size() / pixmap.devicePixelRatio();
        painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, square), pixmap);
    }
    const QString text = actualText();
    if (!text.isEmpty()) {
        painter.setPen(palette().color(foregroundRole()));
        QRect textRect = fontMetrics().boundingRect(text);
        textRect.setWidth(textRect.width() + 2);
        // The label's area is mirrored within r, which includes the pressed offset, so it lands on
        // the side away from the square in both layout directions.
        const QRect area = QStyle::visualRect(layoutDirection(), r, r.adjusted(50, 5, -5, -5));
        painter.drawText(QRectF(QStyle::alignedRect(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                                    textRect.size(), area)),
                         text, QTextOption());
    }
    paintFocus(&painter);
}

// NavigationBackstageMenuItemGroup

NavigationBackstageMenuItemGroup::NavigationBackstageMenuItemGroup(NavigationBackstageMenuBar *bar,
                                                                   const QString &name)
    : QWidget(bar->viewWidget())
    , m_bar(bar)
    , m_name(name)
{
    setFocusPolicy(Qt::StrongFocus);
}

QList<NavigationBackstageMenuItem *> NavigationBackstageMenuItemGroup::items() const
{
    QList<NavigationBackstageMenuItem *> result;
    // The group does not own its items. The guarded pointers turn null when an item is deleted,
    // and such entries are skipped here.
    for (const QPointer<QWidget> &widget : m_items) {
        if (auto *item = qobject_cast<NavigationBackstageMenuItem *>(widget.data()))
            result.append(item);
    }
    return result;
}

QSize NavigationBackstageMenuItemGroup::titleSize() const
{
    // An unnamed group measures sample text instead, so its header is as high as an ordinary line
    // and its items start level with those of named groups in the same font.
    const QString title = m_name.isEmpty() ? QStringLiteral("Ag") : m_name;
    return fontMetrics().boundingRect(title).adjusted(0, 0, 2, 2).size();
}

// The width covers the title and the widest item, hidden ones included, since updateItemsLayout()
// gives items the header's width. The height is the title's alone; the full column height is kept
// separately in columnSize().
QSize NavigationBackstageMenuItemGroup::sizeHint() const
{
    const QSize title = titleSize();
    int width = title.width();
    for (NavigationBackstageMenuItem *item : items())
        width = qMax(width, item->sizeHint().width());
    return QSize(width, title.height());
}

void NavigationBackstageMenuItemGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const QWidget *menu = m_bar->parentWidget();
    painter.setPen(orv_navigationTitleColor(palette(), menu ? menu->palette().color(menu->backgroundRole())
                                                            : palette().color(backgroundRole())));
    painter.drawText(r, orv_navigationVisualAlignment(this, Qt::AlignLeft | Qt::AlignVCenter), m_name);
    if (hasFocus() && m_keyFocus)
        orv_paint_keyboard_focus(&painter, r, palette().color(foregroundRole()));
}

void NavigationBackstageMenuItemGroup::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Returning to the window keeps the earlier answer, so a focus frame obtained by keyboard
    // reappears after switching windows. focusOutEvent() leaves the flag alone for the same
    // reason.
    if (reason != Qt::ActiveWindowFocusReason)
        m_keyFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                     || reason == Qt::ShortcutFocusReason;
    update();
}

void NavigationBackstageMenuItemGroup::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason)
        m_keyFocus = false;
    update();
}

// NavigationBackstageMenuBar

NavigationBackstageMenuBar::NavigationBackstageMenuBar(QWidget *parent)
    : NavigationMenuBar(parent)
{
}

NavigationBackstageMenuBar::~NavigationBackstageMenuBar()
{
    // Each header removes itself from its parent when deleted, so the view widget will not delete
    // it a second time.
    qDeleteAll(m_groups);
    m_groups.clear();
}

// Sorts the bar's widgets into groups by name, with groups in order of first appearance. Items
// named "File", "Edit", "File" give two groups: "File" with the first and third item, and "Edit"
// with the second.
void NavigationBackstageMenuBar::rebuildGroups()
{
    // Groups whose name stays are kept: removing an item makes no widget,
    // which matters while the window goes down with the commands it owns.
    QList<NavigationBackstageMenuItemGroup *> previous = std::exchange(m_groups, {});
    // Emptied before reuse, or a kept group would list its old items again beside the new ones.
    for (NavigationBackstageMenuItemGroup *group : std::as_const(previous))
        group->clearItems();
    for (QWidget *widget : widgets()) {
        auto *item = qobject_cast<NavigationBackstageMenuItem *>(widget);
        if (!item)
            continue;
        NavigationBackstageMenuItemGroup *target = nullptr;
        for (NavigationBackstageMenuItemGroup *group : std::as_const(m_groups)) {
            if (group->name() == item->groupName()) {
                target = group;
                break;
            }
        }
        // Taking the group out of the old list is what saves it from the deletion below. Setting
        // target also ends the loop, so the shifted indexes do no harm.
        for (int i = 0; !target && i < previous.size(); ++i) {
            if (previous.at(i)->name() == item->groupName()) {
                target = previous.takeAt(i);
                m_groups.append(target);
            }
        }
        if (!target) {
            target = new NavigationBackstageMenuItemGroup(this, item->groupName());
            // The header's font is derived from the group's first item and is set only on
            // creation; reused groups keep theirs.
            QFont font = item->font();
            font.setPointSize(13);
            font.setWeight(QFont::Bold);
            target->setFont(font);
            // A child widget created after its parent became visible stays hidden until it is
            // shown explicitly.
            target->show();
            m_groups.append(target);
        }
        target->addItem(item);
    }
    // What remains here are groups whose name no item uses any more.
    qDeleteAll(previous);
    // The columns changed: the content and the scroll range follow.
    beginUpdate();
    endUpdate();
}

QSize NavigationBackstageMenuBar::sizeHint() const
{
    // The 150 is a minimum across the columns and an addition along them. For horizontal columns
    // of 200x300 and 180x250 the size is 530x300 before margins. The column sizes are those stored
    // by the last updateItemsLayout().
    QSize size(150, 150);
    const bool vertical = orientation() == Qt::Vertical;
    for (NavigationBackstageMenuItemGroup *group : m_groups) {
        const QSize column = group->columnSize();
        if (vertical) {
            size.setWidth(qMax(size.width(), column.width()));
            size.rheight() += column.height();
        } else {
            size.setHeight(qMax(size.height(), column.height()));
            size.rwidth() += column.width();
        }
    }
    const QMargins m = margins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int NavigationBackstageMenuBar::getColumnCount() const
{
    return m_groups.size();
}

QSize NavigationBackstageMenuBar::getColumnSize(int column) const
{
    // An index out of range yields an invalid QSize, not a size of zero.
    return column >= 0 && column < m_groups.size() ? m_groups.at(column)->columnSize() : QSize();
}

// Accepts an item or a group header and gives the column it belongs to, or -1 for any other widget
// and for an item that is in no group.
int NavigationBackstageMenuBar::getColumnIndex(QWidget *widget) const
{
    if (auto *item = qobject_cast<NavigationBackstageMenuItem *>(widget)) {
        for (int i = 0; i < m_groups.size(); ++i) {
            if (m_groups.at(i)->items().contains(item))
                return i;
        }
        return -1;
    }
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i) == widget)
            return i;
    }
    return -1;
}

void NavigationBackstageMenuBar::updateLayout()
{
    NavigationMenuBar::updateLayout();
}

void NavigationBackstageMenuBar::updateItemsLayout()
{
    // An item deleted by its owner leaves no empty group behind.
    for (NavigationBackstageMenuItemGroup *group : std::as_const(m_groups)) {
        if (group->hasLostItems()) {
            // Regrouping replaces the list this loop is walking, so the method must return at
            // once.
            rebuildGroups();
            return;
        }
    }
    if (getWidgetCount() == 0)
        return;
    setMargins(QMargins(25, 13, 25, 13));
    const QMargins m = margins();
    QPoint p(m.left(), m.top());
    const bool vertical = orientation() == Qt::Vertical;
    for (NavigationBackstageMenuItemGroup *group : std::as_const(m_groups)) {
        const QRect groupRect(p, group->sizeHint());
        group->setGeometry(groupRect);
        // QRect::bottom() is the last row inside the rectangle, hence the 1; the 13 is the gap
        // under the header. With a header at 13 and 24 high, items start at 50, and two of them
        // end at 150, giving a column height of 137.
        int y = groupRect.bottom() + 1 + 13;
        // Kept apart from y so that a group with no visible item counts only its header, without
        // the gap.
        int bottom = groupRect.bottom() + 1;
        for (NavigationBackstageMenuItem *item : group->items()) {
            // A hidden item (its command hidden) leaves no gap.
            if (item->isHidden())
                continue;
            const int height = item->sizeHint().height();
            item->setGeometry(groupRect.left(), y, groupRect.width(), height);
            y += height;
            bottom = y;
        }
        // Must be stored before the step below, which reads it for vertical menus; sizeHint() and
        // getColumnSize() rely on it later.
        group->setColumnSize(QSize(groupRect.width(), bottom - p.y()));
        if (vertical)
            p.ry() += group->columnSize().height() + itemIndent();
        else
            p.rx() += groupRect.width() + itemIndent();
    }
    // The first group at the right of a right-to-left menu.
    mirrorItems();
}
