/*
 * Turns the actions added to a control into widgets, splits them into groups at the separators and
 * arranges the groups in rows. Each added, removed or changed action ends in setDirty(); the next
 * sizeHint() or updateLayout() then measures anew through calculateWidths(), which fills a list of
 * candidate widths. The control's current size picks one candidate, and updateLayout() runs
 * layout() with it and places the widgets. Measuring has to come before placing, because it sets
 * the group hints and the separator width that layout() reads. Groups left with row -1 are what
 * the overflow menu offers while it shows.
 */
#include "ribbontoolbarcontrol.h"
#include "ribbontoolbarcontrol_p.h"

#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbonclickfocus_p.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"

#include "ribbongroupstyleoption.h"

#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidgetAction>

using Size = RibbonControlSizeDefinition;

namespace {

// Lends a widget to the overflow menu while it shows and lets it go after.
class LentWidgetAction : public QWidgetAction
{
public:
    LentWidgetAction(QWidget *widget, QObject *parent)
        : QWidgetAction(parent)
        , m_widget(widget)
    {
    }

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        if (m_widget == nullptr)
            return nullptr;
        // Takes the widget away from the control. When deleteWidget() lets it go it has no parent
        // at all, and that is how the menu's Hide handling recognizes a widget to bring back.
        m_widget->setParent(parent);
        m_widget->show();
        return m_widget;
    }
    // The base class would delete the widget here. It is only detached, because the control's item
    // still points to it and needs it again.
    void deleteWidget(QWidget *widget) override
    {
        if (widget == nullptr)
            return;
        widget->hide();
        widget->setParent(nullptr);
    }

private:
    // Becomes null if the widget is deleted while the action lives; createWidget() then offers
    // nothing.
    QPointer<QWidget> m_widget;
};

// Decides which items give a group its width and its marks. A separator does not count, since
// layout() reserves the gap between groups itself, and neither does a hidden action or an item
// whose widget is gone.
bool countsInGroup(const RibbonToolBarControlPrivate::Item &item)
{
    return item.action != nullptr && item.action->isVisible() && !item.action->isSeparator() && item.widget != nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// RibbonToolBarSeparator

RibbonToolBarSeparator::RibbonToolBarSeparator(QWidget *parent)
    : QWidget(parent)
{
}

// The style decides the width. The height stays open at -1, and placeWidgets() takes it from the
// widget in front of the separator.
QSize RibbonToolBarSeparator::sizeHint() const
{
    QStyleOption option;
    option.initFrom(this);
    // The state describes the tool bar, not the line: in a horizontal bar a separator is an
    // upright line.
    option.state |= QStyle::State_Horizontal;
    return QSize(style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, parentWidget()), -1);
}

void RibbonToolBarSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentWidget());
}

// ---------------------------------------------------------------------------
// RibbonToolBarOverflowMenu

RibbonToolBarOverflowMenu::RibbonToolBarOverflowMenu(RibbonToolBarControl *control)
    : PopupMenu(control)
    , m_control(control)
    , m_commands(this)
{
}

void RibbonToolBarOverflowMenu::mousePressEvent(QMouseEvent *event)
{
    // The base handler can run code that deletes the menu, and m_commands with it, so the member
    // is touched only if the menu is still there.
    QPointer<QMenu> guard(this);
    PopupMenu::mousePressEvent(event);
    if (guard != nullptr)
        m_commands.pressed(event);
}

void RibbonToolBarOverflowMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that m_commands reports as handled must not reach the base class, which would act
    // on it a second time.
    if (!m_commands.release(event))
        PopupMenu::mouseReleaseEvent(event);
}

void RibbonToolBarOverflowMenu::keyPressEvent(QKeyEvent *event)
{
    if (!m_commands.key(event))
        PopupMenu::keyPressEvent(event);
}

bool RibbonToolBarOverflowMenu::event(QEvent *event)
{
    RibbonToolBarControlPrivate *d = RibbonToolBarControlPrivate::get(m_control);
    if (event->type() == QEvent::Show) {
        for (RibbonToolBarControlPrivate::ToolBarGroup &group : d->m_groups) {
            // layout() leaves -1 on the groups it found no room for; every other value means the
            // group has its place in the control.
            if (group.row != -1)
                continue;
            for (RibbonToolBarControlPrivate::Item &item : group.items) {
                if (item.action == nullptr || !item.action->isVisible())
                    continue;
                // A tool button can stay where it is, because its action makes a menu entry by
                // itself. Any other widget has to move into the menu to be usable there.
                if (item.action->isSeparator() || qobject_cast<QToolButton *>(item.widget) != nullptr) {
                    addAction(item.action);
                } else if (item.widget != nullptr) {
                    // Remembered before the widget is lent, since the menu gives it another
                    // geometry.
                    item.rect = item.widget->geometry();
                    addAction(new LentWidgetAction(item.widget, this));
                }
            }
        }
    } else if (event->type() == QEvent::Hide) {
        // Has to come before the walk below: taking the actions out of the menu makes each
        // LentWidgetAction release its widget, which leaves that widget without a parent. The
        // lending actions are children of the menu and are deleted here, while commands owned
        // elsewhere are just removed.
        clear();
        // Lent widgets come back where they were.
        for (RibbonToolBarControlPrivate::ToolBarGroup &group : d->m_groups) {
            for (RibbonToolBarControlPrivate::Item &item : group.items) {
                if (item.widget == nullptr || item.widget->parentWidget() != nullptr)
                    continue;
                item.widget->setParent(m_control);
                item.widget->setGeometry(item.rect);
                item.widget->setVisible(true);
            }
        }
    }
    return PopupMenu::event(event);
}

// ---------------------------------------------------------------------------
// RibbonToolBarControlPrivate

RibbonToolBarControlPrivate::~RibbonToolBarControlPrivate() = default;

int RibbonToolBarControlPrivate::rowItemHeight() const
{
    RibbonGroup *group = q()->parentGroup();
    RibbonBar *bar = group != nullptr ? group->ribbonBar() : nullptr;
    return bar != nullptr ? bar->rowItemHeight() : 0;
}

// A separator is kept as the last item of the group it closes, so the item after it opens a new
// group. Adding A, B, separator, C gives {A, B, separator} and {C}.
void RibbonToolBarControlPrivate::appendItem(QAction *action, QWidget *widget)
{
    if (m_groups.isEmpty()
        || (!m_groups.last().items.isEmpty() && m_groups.last().items.last().action != nullptr
            && m_groups.last().items.last().action->isSeparator()))
        m_groups.append(ToolBarGroup());
    Item item;
    item.action = action;
    item.widget = widget;
    m_groups.last().items.append(item);
    // A default font drops whatever the widget had set for itself, so it takes its font from its
    // surroundings.
    widget->setFont(QFont());
}

// Deletes the item's widget as well. For a QWidgetAction, actionEvent() has already handed the
// widget back and nulled the pointer, so the delete does nothing. A group that loses its last item
// goes too, so no empty group stays behind.
void RibbonToolBarControlPrivate::removeItem(QAction *action)
{
    for (int g = 0; g < m_groups.size(); ++g) {
        QList<Item> &items = m_groups[g].items;
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).action != action)
                continue;
            const bool separator = action->isSeparator();
            delete items.at(i).widget.data();
            items.removeAt(i);
            if (items.isEmpty()) {
                m_groups.removeAt(g);
            } else if (separator && g + 1 < m_groups.size()) {
                // The separator that divided them is gone: the groups merge.
                items.append(m_groups.at(g + 1).items);
                // For example {A, separator} and {B} become {A, B} once the separator is removed.
                m_groups.removeAt(g + 1);
            }
            return;
        }
    }
}

// Marks each counted widget with dynamic properties that tell its position in the group. A widget
// alone in its group is both its beginning and its end.
void RibbonToolBarControlPrivate::markGroups()
{
    for (ToolBarGroup &group : m_groups) {
        QWidget *first = nullptr;
        QWidget *last = nullptr;
        for (const Item &item : std::as_const(group.items)) {
            if (!countsInGroup(item))
                continue;
            item.widget->setProperty("BeginToolBarGroup", first == nullptr);
            item.widget->setProperty("ToolBarGroup", true);
            // Cleared on each widget first, so that a former last item does not keep the mark
            // after another was added behind it.
            item.widget->setProperty("EndToolBarGroup", false);
            if (first == nullptr)
                first = item.widget;
            last = item.widget;
        }
        if (last != nullptr)
            last->setProperty("EndToolBarGroup", true);
    }
}

// Sums the widths of a group's counted items and takes the greatest height, at least one row. A
// result above one row height is what makes layout() treat the group as tall.
void RibbonToolBarControlPrivate::computeGroupHints(int rowHeight)
{
    for (ToolBarGroup &group : m_groups) {
        int width = 0;
        int height = rowHeight;
        for (const Item &item : std::as_const(group.items)) {
            if (!countsInGroup(item))
                continue;
            QSize s = RibbonControl::getBoundedSizeHint(item.widget);
            s.setHeight(qMax(s.height(), rowHeight));
            width += s.width();
            height = qMax(height, s.height());
        }
        group.sizeHint = QSize(width, height);
    }
}

// Gives back the available width at which a candidate was measured. Balancing can make a layout
// narrower than the width it was wrapped at, so wrapping at the candidate itself may break the
// rows elsewhere. Groups of 30, 30, 24 and 40 with a gap of 8, measured at 110, balance down to
// 71; wrapped at 71, the 24 would go down with the 40 and the result would be 72.
int RibbonToolBarControlPrivate::wrapLimitFor(int candidate) const
{
    return m_widthMap.value(candidate, candidate);
}

// Places tall groups first, wraps the others into rows beside them, then balances the rows and
// spreads them vertically. With apply false it only computes rectangles, row numbers,
// m_layoutWidth and m_rowCount, which is how calculateWidths() tries out widths. On failure
// m_rowCount is 0, but m_layoutWidth still tells how far the groups placed until then reach, and
// the remaining groups keep row -1.
bool RibbonToolBarControlPrivate::layout(const QRect &rect, bool apply)
{
    RibbonGroup *owner = q()->parentGroup();
    if (owner == nullptr || owner->isHidden() || owner->ribbonBar() == nullptr)
        return false;
    const int rowHeight = rowItemHeight();
    m_layoutWidth = 0;
    m_rowCount = 0;
    const int wrap = apply ? wrapLimitFor(rect.width()) : rect.width();
    const int gap = m_margin + m_separatorWidth;

    int x = 0;
    for (ToolBarGroup &group : m_groups) {
        group.row = -1;
        group.rect = QRect();
        if (group.sizeHint.height() <= rowHeight)
            continue;
        // A tall group takes the full height and stands to the left of all rows, whatever its
        // position among the groups.
        group.rect = QRect(rect.left() + x, rect.top(), group.sizeHint.width(), rect.height());
        group.row = TallRow;
        m_layoutWidth = qMax(m_layoutWidth, x + group.sizeHint.width());
        x += group.sizeHint.width() + gap;
    }
    // Each row begins to the right of the tall groups, so the row widths below all include this
    // offset and can be compared with one another.
    const int rowStart = x;
    int y = 0;
    int height = rowHeight;
    QList<int> rowWidths;
    for (ToolBarGroup &group : m_groups) {
        if (group.row != -1)
            continue;
        const QSize size(group.sizeHint.width(), qMax(group.sizeHint.height(), height));
        if (x + size.width() > wrap) {
            // The group is the first of its row and still too wide: another row would not help.
            if (x == rowStart) {
                m_rowCount = 0;
                return false;
            }
            y += height;
            rowWidths.append(x);
            ++m_rowCount;
            x = rowStart;
            // The new row takes its height from its own groups, whose hints are at least one row
            // high.
            height = 0;
        }
        if (y + size.height() > rect.height()) {
            m_rowCount = 0;
            return false;
        }
        if (x > rowStart)
            x += gap;
        group.rect = QRect(QPoint(rect.left() + x, rect.top() + y), size);
        group.row = m_rowCount;
        height = qMax(height, size.height());
        x += size.width();
        m_layoutWidth = qMax(m_layoutWidth, x);
    }
    // The last row is closed here, since the loop closes a row only when the next one begins.
    // Without any normal group this still counts one row.
    rowWidths.append(x);
    ++m_rowCount;

    if (m_rowCount > 1) {
        bool moved = false;
        // Narrows the layout by moving the smallest group of the widest row into a later row, as
        // long as that row stays narrower than the widest one was. With a gap of 8, rows of 30,
        // 30, 24 (100 wide) and 40 become 30, 30 and 40, 24, because 40 + 24 is less than 100; the
        // width drops to 71. Groups only ever move to later rows, so the loop ends.
        for (;;) {
            int widest = -1;
            for (int r = 0; r < rowWidths.size(); ++r) {
                if (rowWidths.at(r) > 0 && (widest == -1 || rowWidths.at(r) > rowWidths.at(widest)))
                    widest = r;
            }
            if (widest == -1)
                break;
            ToolBarGroup *candidate = nullptr;
            for (ToolBarGroup &group : m_groups) {
                if (group.row != widest || group.rect.isEmpty() || group.rect.width() >= 9999)
                    continue;
                if (candidate == nullptr || group.rect.width() < candidate->rect.width())
                    candidate = &group;
            }
            int target = -1;
            if (candidate != nullptr) {
                for (int r = widest + 1; r < rowWidths.size(); ++r) {
                    if (rowWidths.at(r) + candidate->rect.width() < rowWidths.at(widest)) {
                        target = r;
                        break;
                    }
                }
            }
            if (candidate == nullptr || target == -1)
                break;
            int right = rect.left() - 1;
            int top = candidate->rect.top();
            for (const ToolBarGroup &group : std::as_const(m_groups)) {
                if (group.row == target) {
                    right = qMax(right, group.rect.right());
                    top = group.rect.top();
                }
            }
            const int oldLeft = candidate->rect.left();
            const int width = candidate->rect.width();
            candidate->rect.moveTo(right + m_separatorWidth + m_margin, top);
            candidate->row = target;
            // Closes the hole the moved group left: what stood to its right in the old row shifts
            // left by its width and one gap.
            for (ToolBarGroup &group : m_groups) {
                if (group.row == widest && group.rect.left() > oldLeft)
                    group.rect.translate(-(gap + width), 0);
            }
            rowWidths[target] += width;
            rowWidths[widest] -= width;
            moved = true;
        }
        if (moved) {
            // The row sums leave out the gap of a moved group, so the final width is read from the
            // rectangles.
            int right = 0;
            for (const ToolBarGroup &group : std::as_const(m_groups))
                right = qMax(right, group.rect.right() + 1);
            m_layoutWidth = right;
        }
        // Shares the unused height among the spaces above, between and below the rows. At a height
        // of 66 with two rows of 22 this is 22 / 3 = 7, and the row tops go from 0 and 22 to 6 and
        // 34. Three rows of 22 leave nothing to share.
        const int spacing = (rect.height() - m_rowCount * height) / (m_rowCount + 1);
        if (spacing > 0) {
            for (ToolBarGroup &group : m_groups) {
                if (group.row == TallRow || group.rect.isEmpty())
                    continue;
                const int r = group.row;
                const int d = (r + 1) * spacing - r;
                group.rect.setTop(group.rect.top() + d - 1);
                group.rect.setBottom(group.rect.bottom() + d);
            }
        }
    }
    if (apply)
        placeWidgets(rowHeight);
    return true;
}

// Walks each group from its left edge. A separator follows the last counted widget and so falls
// into the gap that layout() left after the group, which is why the group's hint does not include
// it.
void RibbonToolBarControlPrivate::placeWidgets(int rowHeight)
{
    QList<QWidget *> shown;
    QList<QWidget *> hidden;
    int currentRow = 0;
    QWidget *lastSeparator = nullptr;
    QWidget *previous = nullptr;
    for (const ToolBarGroup &group : std::as_const(m_groups)) {
        if (group.row != currentRow && group.row != TallRow) {
            currentRow = group.row;
            // The separator seen last now stands at the end of a row and would divide nothing.
            if (lastSeparator != nullptr)
                hidden.append(lastSeparator);
        }
        int x = group.rect.left();
        for (const Item &item : group.items) {
            QWidget *widget = item.widget;
            if (widget == nullptr)
                continue;
            QSize size = RibbonControl::getBoundedSizeHint(widget);
            if (previous != nullptr && qobject_cast<RibbonToolBarSeparator *>(widget) != nullptr) {
                // A separator has no height of its own and takes that of the widget in front of
                // it.
                size.setHeight(previous->sizeHint().height());
                lastSeparator = widget;
            } else {
                size.setHeight(qMax(size.height(), rowHeight));
            }
            previous = widget;
            if (item.action != nullptr && item.action->isVisible() && group.row != -1) {
                widget->setGeometry(QRect(QPoint(x, group.rect.top()), size));
                shown.append(widget);
                x += size.width();
            } else {
                hidden.append(widget);
            }
        }
    }
    // The same holds for a separator with no widget after it.
    if (previous != nullptr && previous == lastSeparator)
        hidden.append(previous);
    for (QWidget *widget : std::as_const(shown))
        widget->show();
    // Hiding has to come after showing: a separator at the end of a row is in both lists and must
    // end up hidden.
    for (QWidget *widget : std::as_const(hidden))
        widget->hide();
}

// Builds the candidates that candidateIndex() selects from. Outside the simplified mode the first
// is meant for two rows and the second for three; in the simplified mode they run from the widest
// to the narrowest. The separator width and the group hints are set before any trial, because
// layout() works with both.
void RibbonToolBarControlPrivate::calculateWidths(int contentHeight)
{
    RibbonToolBarControl *control = q();
    RibbonGroup *owner = control->parentGroup();
    if (owner == nullptr || owner->isHidden() || owner->ribbonBar() == nullptr)
        return;
    m_widths.clear();
    m_widthMap.clear();
    RibbonGroupStyleOption option;
    RibbonGroupPrivate::get(owner)->initStyleOption(&option);
    m_separatorWidth = owner->style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, control);
    m_widthIndex = 0;
    computeGroupHints(rowItemHeight());
    int total = 0;
    for (const ToolBarGroup &group : std::as_const(m_groups)) {
        if (total > 0)
            total += m_margin + m_separatorWidth;
        total += group.sizeHint.width();
    }
    // The trial widths below grow in steps of 16 and stay under the total, so this extra lets one
    // of them reach the full single-row width.
    total += 16;

    auto record = [this](int width, int available) {
        m_widths.append(width);
        m_widthMap.insert(width, available);
    };
    if (control->currentSize() == Size::GroupSimplified) {
        QRect r(0, 0, total, contentHeight);
        int best = -1;
        // Each trial is narrower than the last result, so one more group drops out. With groups of
        // 100 and 60, a gap of 8 and room for one row, the total is 184: the first trial gives
        // 168, the next at 153 gives 100, and the one at 85 fits nothing and ends the search. The
        // list becomes 168, 100, 0.
        while (r.width() > 0) {
            layout(r, false);
            if (best == -1 || m_layoutWidth < best) {
                best = m_layoutWidth;
                if (best <= 0) {
                    if (m_widths.isEmpty()) {
                        record(best, r.width());
                        return;
                    }
                    break;
                }
                record(best, r.width());
                r.setRight(best - 16);
            } else {
                r.setWidth(r.width() - 16);
            }
        }
    } else {
        int best = -1;
        // Looks for the smallest trial width that gives exactly this number of rows. A failed
        // trial has a row count of 0 and therefore never matches.
        for (int rows = 1; rows <= 3; ++rows) {
            QRect r(0, 0, 0, contentHeight);
            while (r.width() < total) {
                layout(r, false);
                // More rows are of use only if they make the control narrower than the best found
                // so far.
                if (best != -1 && m_layoutWidth > best)
                    break;
                if (m_rowCount == rows && m_layoutWidth > 0) {
                    // Drops the single-row width once two rows are possible, so that index 0
                    // stands for two rows.
                    if (rows == 2)
                        m_widths.clear();
                    record(m_layoutWidth, r.width());
                    best = m_layoutWidth;
                    break;
                }
                r.setWidth(r.width() + 16);
            }
        }
    }
    // Index 1 must exist even if one arrangement was found, so a single entry is doubled.
    if (m_widths.isEmpty())
        m_widths.append(0);
    else if (m_widths.size() == 1)
        m_widths.append(m_widths.first());
    m_widths.append(0);
}

// ---------------------------------------------------------------------------
// RibbonToolBarControl

RibbonToolBarControl::RibbonToolBarControl(RibbonGroup *)
    : RibbonControl(*new RibbonToolBarControlPrivate)
{
    orv_d().m_overflowMenu = new RibbonToolBarOverflowMenu(this);
}

RibbonToolBarControl::~RibbonToolBarControl()
{
    // Item widgets are children; the records must not outlive them half-way.
    orv_d().m_groups.clear();
}

QAction *RibbonToolBarControl::addAction(const QString &text)
{
    auto *action = new QAction(text, this);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonToolBarControl::addAction(const QIcon &icon, const QString &text)
{
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonToolBarControl::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style,
                                         QMenu *menu, QToolButton::ToolButtonPopupMode mode)
{
    QAction *action = nullptr;
    // The menu's own action is used here, so the action returned belongs to the menu and not to
    // the control.
    if (mode == QToolButton::InstantPopup && menu != nullptr) {
        action = menu->menuAction();
        action->setIcon(icon);
        menu->setTitle(text);
    } else {
        action = new QAction(icon, text, this);
    }
    QWidget::addAction(action);
    // Adding an action delivers its event at once, so actionEvent() has already made the button.
    // The cast gives null for a separator or a custom widget, which have no button style.
    if (auto *button = qobject_cast<RibbonButton *>(widgetByAction(action))) {
        button->setToolButtonStyle(style);
        button->setLargeIcon(style == Qt::ToolButtonTextUnderIcon);
    }
    return action;
}

QAction *RibbonToolBarControl::addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                         QToolButton::ToolButtonPopupMode mode)
{
    return insertAction(nullptr, action, style, menu, mode);
}

QAction *RibbonToolBarControl::insertAction(QAction *before, QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                            QToolButton::ToolButtonPopupMode mode)
{
    if (action == nullptr)
        return nullptr;
    QWidget::insertAction(before, action);
    if (auto *button = qobject_cast<RibbonButton *>(widgetByAction(action))) {
        button->setToolButtonStyle(style);
        // The popup mode matters only with a menu, be it the one passed in or one the action
        // already has.
        if (menu != nullptr || action->menu<QMenu *>() != nullptr)
            button->setPopupMode(mode);
        if (menu != nullptr)
            button->setMenu(menu);
    }
    return action;
}

QAction *RibbonToolBarControl::addMenu(const QIcon &icon, const QString &text, QMenu *menu,
                                       QToolButton::ToolButtonPopupMode mode)
{
    // Nothing is added and null is returned without a menu or for a delayed popup.
    if (mode == QToolButton::DelayedPopup || menu == nullptr)
        return nullptr;
    QAction *action = menu->menuAction();
    action->setIcon(icon);
    menu->setTitle(text);
    QWidget::addAction(action);
    if (auto *button = qobject_cast<RibbonButton *>(widgetByAction(action))) {
        button->setPopupMode(mode);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return action;
}

QAction *RibbonToolBarControl::addSeparator()
{
    auto *action = new QAction(this);
    // Must be set before the action is added: actionEvent() chooses the kind of widget at that
    // moment.
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonToolBarControl::addWidget(QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    // Must come before adding, since actionEvent() requests the widget at once and would make a
    // plain button if it got none.
    action->setDefaultWidget(widget);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonToolBarControl::addWidget(const QIcon &icon, const QString &text, QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setIcon(icon);
    action->setText(text);
    action->setDefaultWidget(widget);
    QWidget::addAction(action);
    return action;
}

void RibbonToolBarControl::clear()
{
    // Works on a copy, because each removal changes the control's own list.
    const QList<QAction *> list = actions();
    for (QAction *action : list)
        removeAction(action);
}

QWidget *RibbonToolBarControl::widgetByAction(QAction *action) const
{
    for (const auto &group : orv_d().m_groups) {
        for (const auto &item : group.items) {
            if (item.action == action)
                return item.widget;
        }
    }
    return nullptr;
}

QMenu *RibbonToolBarControl::overflowMenu() const { return orv_d().m_overflowMenu; }

bool RibbonToolBarControl::isOverflowMenuIsEmpty() const
{
    // Only a left-out group with a command in it gives the menu an entry.
    for (const auto &group : orv_d().m_groups) {
        if (group.row != -1)
            continue;
        for (const auto &item : group.items) {
            if (countsInGroup(item))
                return false;
        }
    }
    return true;
}

int RibbonToolBarControl::margin() const { return orv_d().m_margin; }
void RibbonToolBarControl::setMargin(int margin) { orv_d().m_margin = margin; }
int RibbonToolBarControl::rowsCount() const { return orv_d().m_rowsCount; }
void RibbonToolBarControl::setRowsCount(int count) { orv_d().m_rowsCount = count; }
QSize RibbonToolBarControl::sizeHint() const
{
    // Measured from the candidate the current size picks, so that the
    // group's width fitting sees each step at once rather than after the
    // next placing pass.
    auto &d = const_cast<RibbonToolBarControlPrivate &>(orv_d());
    RibbonGroup *group = parentGroup();
    RibbonBar *bar = group != nullptr ? group->ribbonBar() : nullptr;
    if (bar == nullptr)
        return d.m_sizeHint;
    // Whichever of sizeHint() and updateLayout() runs first does the pending measuring; the other
    // finds the flag cleared and reuses the candidates.
    if (d.m_dirty) {
        d.m_dirty = false;
        d.calculateWidths(bar->rowItemHeight() * bar->rowItemCount());
        d.markGroups();
    }
    if (d.m_widths.isEmpty())
        return d.m_sizeHint;
    return QSize(d.m_widths.value(qMin(d.candidateIndex(), int(d.m_widths.size()) - 1)) + 2 * d.m_margin,
                 bar->rowItemHeight() * bar->rowItemCount());
}

// In the simplified mode the index is stepped by adjustCurrentSize(); otherwise it follows from
// the row count that sizeChanged() set, 2 giving the first candidate and any other number the
// second. Callers limit it to the end of the list.
int RibbonToolBarControlPrivate::candidateIndex() const
{
    if (q()->currentSize() == Size::GroupSimplified)
        return m_widthIndex;
    return m_rowsCount != 2 ? 1 : 0;
}

bool RibbonToolBarControl::adjustCurrentSize(bool grow)
{
    RibbonToolBarControlPrivate &d = orv_d();
    if (currentSize() == Size::GroupSimplified) {
        // Candidates run from wide to narrow, so growing steps back. With 168, 100, 0, shrinking
        // from index 0 gives 100. At either end the base class decides.
        const int index = d.m_widthIndex + (grow ? -1 : 1);
        if (index >= 0 && index < d.m_widths.size()) {
            d.m_widthIndex = index;
            RibbonLayoutMemo::forget(this);
            return true;
        }
    }
    return RibbonControl::adjustCurrentSize(grow);
}

void RibbonToolBarControl::sizeChanged(Size::GroupSize size)
{
    RibbonControl::sizeChanged(size);
    RibbonToolBarControlPrivate &d = orv_d();
    if (d.m_widths.isEmpty())
        return;
    // Sets the row count that candidateIndex() reads: 2 picks the two-row candidate, 3 the
    // narrower one. A size not listed keeps the previous count.
    switch (size) {
    case Size::GroupLarge:
    case Size::GroupMedium:
    case Size::GroupPopup:
        d.m_rowsCount = 2;
        break;
    case Size::GroupSmall:
        d.m_rowsCount = 3;
        break;
    case Size::GroupSimplified:
        d.m_rowsCount = 1;
        break;
    default:
        break;
    }
    const bool simplified = size == Size::GroupSimplified || size == Size::GroupSimplifiedOverflow;
    for (const auto &group : std::as_const(d.m_groups)) {
        for (const auto &item : group.items) {
            if (auto *button = qobject_cast<RibbonButton *>(item.widget))
                button->setSimplifiedMode(simplified);
        }
    }
}

// Only notes that the widths are outdated; measuring waits until a size is asked for or the layout
// is updated, so adding many actions in a row costs one measurement.
void RibbonToolBarControl::setDirty()
{
    RibbonToolBarControlPrivate &d = orv_d();
    d.m_dirty = true;
    RibbonLayoutMemo::forget(this);
    for (const auto &group : std::as_const(d.m_groups)) {
        for (const auto &item : group.items) {
            if (auto *button = qobject_cast<RibbonButton *>(item.widget))
                button->changed();
        }
    }
}

void RibbonToolBarControl::updateLayout()
{
    RibbonToolBarControlPrivate &d = orv_d();
    RibbonGroup *group = parentGroup();
    if (group == nullptr)
        return;
    RibbonBar *bar = group->ribbonBar();
    if (d.m_dirty) {
        d.m_dirty = false;
        if (bar != nullptr) {
            d.calculateWidths(bar->rowItemHeight() * bar->rowItemCount());
            d.markGroups();
        }
    }
    if (d.m_widths.isEmpty() || bar == nullptr)
        return;
    // A candidate that does not exist is the last one that does.
    const int width = d.m_widths.value(qMin(d.candidateIndex(), int(d.m_widths.size()) - 1));
    const int height = bar->rowItemHeight() * bar->rowItemCount();
    // The candidate covers the content alone: the margin shifts it to the right here and is added
    // on both sides in the stored hint.
    d.layout(QRect(d.m_margin, 0, width, height), true);
    d.m_sizeHint = QSize(width + 2 * d.m_margin, height);
}

// Keeps the items in step with the control's actions. An added action gets a separator, its own
// widget or, if it provides none, a button; each path ends in setDirty().
void RibbonToolBarControl::actionEvent(QActionEvent *event)
{
    RibbonToolBarControlPrivate &d = orv_d();
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        QWidget *widget = nullptr;
        if (action->isSeparator()) {
            auto *separator = new RibbonToolBarSeparator(this);
            separator->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
            widget = separator;
        } else if (auto *widgetAction = qobject_cast<QWidgetAction *>(action);
                   widgetAction != nullptr && (widget = widgetAction->requestWidget(this)) != nullptr) {
            RibbonClickFocus::keepKeyboard(widget);
            widget->hide();
        } else {
            auto *button = new RibbonButton(this);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setDefaultAction(action);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            // Stays hidden until placeWidgets() has given it a place.
            button->hide();
            widget = button;
        }
        d.appendItem(action, widget);
        setDirty();
        break;
    }
    case QEvent::ActionRemoved:
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            // The action takes its widget back instead of the item deleting it.
            for (auto &group : d.m_groups) {
                for (auto &item : group.items) {
                    if (item.action == action && item.widget != nullptr) {
                        QWidget *widget = item.widget;
                        // Nulled before the release, so that removeItem() below finds nothing to
                        // delete and the widget stays with its action.
                        item.widget = nullptr;
                        widgetAction->releaseWidget(widget);
                    }
                }
            }
        }
        d.removeItem(action);
        setDirty();
        break;
    case QEvent::ActionChanged:
        setDirty();
        break;
    default:
        break;
    }
}

void RibbonToolBarControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The widgets' size hints depend on the font, so the candidates have to be measured again.
    if (event->type() == QEvent::FontChange) {
        setDirty();
    } else if (event->type() == QEvent::StyleChange) {
        // A new style can bring other fonts, so each widget's own font is dropped again, as when
        // it was added.
        for (const auto &group : std::as_const(orv_d().m_groups)) {
            for (const auto &item : group.items) {
                if (item.widget != nullptr)
                    item.widget->setFont(QFont());
            }
        }
        setDirty();
    }
}
