/*
 * Lays out ribbon groups side by side on a page and keeps the page's tab and action list in step
 * with them. Groups enter through insertGroup and leave through removeGroupAt, while an event
 * filter on them reports later changes to their actions and visibility. updateLayout measures the
 * visible groups, lets fitGroupsToWidth shrink them towards the page width, clamps the scroll
 * offset and places them. What still does not fit is reached with scroll buttons, whose timer
 * repeats the layout at a moving offset. A guard counter tells the ribbon's switching of pages
 * from the application's own show and hide calls.
 */
#include "ribbonpage.h"
#include "ribbonpage_p.h"

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribboncontrols_p.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonpopups_p.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"

#include "commonstyle.h"
#include "commonstyle_p.h"

#include <QtGui/QActionEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <cmath>
#include <utility>

// ---------------------------------------------------------------------------
// RibbonPagePrivate

RibbonPagePrivate::RibbonPagePrivate(RibbonPage *page)
    : orv_q_ptr(page)
    , m_title(RibbonBar::tr_compatible("Untitled"))
{
}

RibbonPagePrivate::~RibbonPagePrivate() = default;

void RibbonPagePrivate::setRibbonBar(RibbonBar *bar)
{
    if (m_ribbonBar == bar)
        return;
    m_ribbonBar = bar;
    // Reparenting hides the page; the bar shows it when its tab is current.
    orv_q_ptr->setParent(bar != nullptr ? RibbonBarPrivate::get(bar)->pageParent() : nullptr);
}

// Groups that joined before the page had a tab hand their actions over here; insertGroup and the
// event filter pass on later ones.
void RibbonPagePrivate::setTab(RibbonTab *tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    if (tab == nullptr)
        return;
    for (RibbonGroup *group : std::as_const(m_groups)) {
        const QList<QAction *> actions = group->actions();
        for (QAction *action : actions) {
            m_actions.append(action);
            tab->addAction(action);
        }
    }
}

// Asks without creating the menu: a page that has not needed one yet counts as empty.
bool RibbonPagePrivate::isOverflowMenuEmpty() const
{
    return m_overflowMenu == nullptr || m_overflowMenu->groups().isEmpty();
}

RibbonOverflowMenu *RibbonPagePrivate::overflowMenu()
{
    if (m_overflowMenu == nullptr)
        m_overflowMenu = new RibbonOverflowMenu(orv_q_ptr);
    return m_overflowMenu;
}

// Shows or hides the page on the ribbon's behalf. While the guard is above zero, setVisible skips
// its tab handling, so m_askedVisible and the tab's own visibility stay as they were.
void RibbonPagePrivate::setPageVisible(bool visible)
{
    struct Guard
    {
        // A count rather than a flag, so a nested call that ends first does not lift the outer
        // guard.
        int &count;
        explicit Guard(int &c) : count(c) { ++count; }
        ~Guard() { --count; }
    } guard(m_visibilityGuard);
    orv_q_ptr->setVisible(visible);
}

// Replays the application's last wish through setVisible, which turns it into false while the page
// is hidden by the user. With m_askedVisible true, the tab goes and later comes back; with it
// false, lifting the flag leaves the page hidden.
void RibbonPagePrivate::setHiddenByUser(bool hidden)
{
    if (m_hiddenByUser == hidden)
        return;
    m_hiddenByUser = hidden;
    if (!m_tab.isNull())
        orv_q_ptr->setVisible(m_askedVisible);
}

void RibbonPagePrivate::removeGroupAt(int index, bool deleteGroup, bool reparent)
{
    // indexOf gives -1 for a group that is not on this page, so removing or detaching such a group
    // ends here.
    if (index < 0 || index >= m_groups.size())
        return;
    RibbonGroup *group = m_groups.at(index);
    // With the filter off, eventFilter no longer hears of this group, so the loop below has to
    // take its actions off the page's list and the tab.
    group->removeEventFilter(this);
    const QList<QAction *> actions = group->actions();
    for (int i = actions.size() - 1; i >= 0; --i) {
        m_actions.removeOne(actions.at(i));
        if (!m_tab.isNull())
            m_tab->removeAction(actions.at(i));
    }
    m_groups.removeAt(index);
    // Drops the connections made in insertGroup, so a detached group no longer drives this page.
    QObject::disconnect(group, nullptr, orv_q_ptr, nullptr);
    // The sizes are keyed by pointer, and an entry must not outlive a group deleted below.
    m_measured.remove(group);
    if (deleteGroup)
        delete group;
    else if (reparent)
        group->setParent(nullptr);
    updateLayout(true);
}

// Runs in a fixed order: measure, fit, settle the scroll offset, place. updateScroll is false for
// animation ticks, which set the offset themselves.
void RibbonPagePrivate::updateLayout(bool updateScroll)
{
    RibbonPage *q = orv_q_ptr;
    // Measuring, fitting and placing ask the same controls for their sizes.
    RibbonLayoutMemo memo;
    QMargins a, b;
    int t = 0;
    if (m_ribbonBar != nullptr) {
        const RibbonBarPrivate *bd = RibbonBarPrivate::get(m_ribbonBar);
        a = bd->pageMargins();
        b = bd->groupMargins();
        t = bd->groupTitleHeight();
    }
    // The groups share the width between the page margins: a page 800 wide with 4 on both sides
    // offers 792.
    const int available = q->width() - a.left() - a.right();
    int content = 0;
    m_measured.clear();
    for (RibbonGroup *group : std::as_const(m_groups)) {
        if (group->isHidden())
            continue;
        RibbonGroupPrivate::get(group)->syncSizes();
        const QSize size = group->sizeHint();
        m_measured.insert(group, size);
        content += size.width();
    }
    m_contentWidth = fitGroupsToWidth(content, available);
    // Has to precede the placing, because it clamps m_scrollOffset to the fitted width and the
    // positions below subtract that offset.
    if (updateScroll)
        updateScrollButtons(false);
    if (m_overflowMenu != nullptr)
        m_overflowMenu->clearGroups();

    int x = a.left();
    for (RibbonGroup *group : std::as_const(m_groups)) {
        if (group->isHidden())
            continue;
        RibbonGroupPrivate *gd = RibbonGroupPrivate::get(group);
        QWidget *host = gd->contentWidget();
        // The fitting measured every group after its last step.
        const auto measured = m_measured.constFind(group);
        const QSize s = measured != m_measured.constEnd() ? *measured : group->sizeHint();
        // Positions are computed left to right and shifted by the scroll offset; visualRect then
        // mirrors them for a right-to-left layout.
        const QRect r(x - m_scrollOffset, a.top(), s.width(), q->height() - a.top() - a.bottom());
        const QRect target = QStyle::visualRect(q->layoutDirection(), q->rect(), r);
        if (group->geometry() != target)
            group->setGeometry(target);
        x += s.width();
        // The controls of a reduced group are placed within its popup's size instead of its own.
        // From a size of 100 by 90, margins of 3 all round and a title height of 15 leave an area
        // 94 wide and 69 high, in which the block of controls is aligned.
        QRect area(QPoint(0, 0), group->isReduced() ? gd->popup()->sizeHint() : s);
        area = area.marginsRemoved(b);
        area.setBottom(area.bottom() - t);
        const QRect block = QStyle::alignedRect(Qt::LeftToRight, group->controlsAlignment(), gd->contentSize(), area);
        gd->layoutControls(host, block.x(), block.y());
        gd->updateOptionButtonLayout(host);
        if (gd->hasOverflowControls())
            overflowMenu()->addGroup(group);
    }
    // A group no longer collapsed, or hidden, leaves no empty popup open.
    for (RibbonGroup *group : std::as_const(m_groups)) {
        RibbonGroupPrivate *gd = RibbonGroupPrivate::get(group);
        if (gd->m_popup != nullptr && gd->m_popup->isVisible() && (group->isHidden() || !group->isReduced()))
            gd->m_popup->close();
    }
}

// Takes the total width w of the visible groups and the available width a, and returns the total
// after shrinking. The result can still exceed a; scrolling then covers the rest.
int RibbonPagePrivate::fitGroupsToWidth(int w, int a)
{
    QList<RibbonGroup *> visible;
    for (RibbonGroup *group : std::as_const(m_groups)) {
        if (!group->isHidden())
            visible.append(group);
    }
    if (visible.isEmpty())
        return w;
    const bool simplified = m_ribbonBar != nullptr && m_ribbonBar->simplifiedMode();
    auto sizeOf = [](RibbonGroup *g) { return int(RibbonGroupPrivate::get(g)->currentSize()); };
    // One measured step; true when the group's width changed.
    // Measures the group's size hint after the step; the width before it is
    // the one measured last, which the size hint would give again.
    auto measure = [this, &w](RibbonGroup *g, auto step) {
        // A group without a stored size is measured before the step changes it. The total follows
        // by difference: with w at 500, a step that takes a group from 120 to 90 makes it 470.
        auto it = m_measured.find(g);
        if (it == m_measured.end())
            it = m_measured.insert(g, g->sizeHint());
        const int before = it->width();
        step(before);
        *it = g->sizeHint();
        const int after = it->width();
        w += after - before;
        return after != before;
    };

    // Every pass starts from the widest layout, so that a width gives the
    // same sizes whichever way the window was resized to reach it. A
    // control's own steps are bounded: one that always claims to grow must
    // not hold the pass.
    const auto widest = simplified ? RibbonControlSizeDefinition::GroupSimplified : RibbonControlSizeDefinition::GroupLarge;
    bool reset = false;
    for (RibbonGroup *g : std::as_const(visible)) {
        RibbonGroupPrivate *gd = RibbonGroupPrivate::get(g);
        if (gd->currentSize() != widest) {
            gd->setCurrentSize(widest);
            reset = true;
        }
        // A group with four controls gets at most 80 steps.
        const int bound = 16 * (g->controlCount() + 1);
        for (int i = 0; i < bound && gd->adjustCurrentSize(true); ++i)
            reset = true;
    }
    // Growing made the total passed in and the stored sizes stale, so both are rebuilt.
    if (reset) {
        w = 0;
        for (RibbonGroup *g : std::as_const(visible)) {
            const QSize size = g->sizeHint();
            m_measured.insert(g, size);
            w += size.width();
        }
    }
    if (w <= a)
        return w;

    // c is the size code being worked on, starting at the lowest among the visible groups. Groups
    // with a higher code wait until c reaches theirs.
    int c = 32;
    for (RibbonGroup *g : std::as_const(visible))
        c = qMin(c, sizeOf(g));
    QList<RibbonGroup *> order = visible;
    // Without a bar, or with one that expands right to left, the last group gives up space first.
    const bool lastFirst = m_ribbonBar == nullptr || m_ribbonBar->expandDirection() == Qt::RightToLeft;
    if (lastFirst)
        std::reverse(order.begin(), order.end());
    // In the simplified row the groups reduced first may have sent controls
    // to the overflow menu that fit again once a later step gave up a wide
    // one: they come back, the groups reduced last first, while the row has
    // room.
    const auto refill = [&] {
        if (!simplified)
            return w;
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            RibbonGroup *g = *it;
            RibbonGroupPrivate *gd = RibbonGroupPrivate::get(g);
            if (sizeOf(g) != RibbonControlSizeDefinition::GroupSimplified)
                continue;
            // Growth is tried first and judged afterwards: a step that still fits is followed by
            // another, while one that overshoots is undone by steps down until the total fits
            // again.
            for (int steps = 16 * (g->controlCount() + 1); steps > 0; --steps) {
                bool grew = false;
                measure(g, [&](int) { grew = gd->adjustCurrentSize(true); });
                if (!grew)
                    break;
                if (w <= a)
                    continue;
                // It does not fit: back to where it was, and on to the next group.
                for (int back = 16 * (g->controlCount() + 1); back > 0 && w > a; --back) {
                    bool shrank = false;
                    measure(g, [&](int) { shrank = gd->adjustCurrentSize(false); });
                    if (!shrank)
                        break;
                }
                break;
            }
        }
        return w;
    };
    // Two kinds of reduction take turns. Groups at code c first take small steps in order,
    // stopping as soon as the total fits. If a whole round changes no width, groups at c that can
    // be reduced move to another size. A round that changed a width is repeated with the same c;
    // one that changed none moves c on, or ends the fitting after the last code.
    while (w > a) {
        bool changed = false;
        for (RibbonGroup *g : std::as_const(order)) {
            if (sizeOf(g) != c)
                continue;
            RibbonGroupPrivate *gd = RibbonGroupPrivate::get(g);
            // A control that claims a step for ever must not hold the pass.
            for (int steps = 16 * (g->controlCount() + 1); steps > 0; --steps) {
                // answered says that the group took a step, changed that its width moved. A step
                // may leave the width alone, so the loop goes on as long as steps are answered and
                // the size code stays at c.
                bool answered = false;
                changed |= measure(g, [&](int) { answered = gd->adjustCurrentSize(false); });
                if (w <= a)
                    return refill();
                if (!answered || sizeOf(g) != c)
                    break;
            }
        }
        if (!changed) {
            for (RibbonGroup *g : std::as_const(order)) {
                RibbonGroupPrivate *gd = RibbonGroupPrivate::get(g);
                if (sizeOf(g) != c || !gd->canReduce())
                    continue;
                changed |= measure(g, [&](int before) {
                    // A smaller size that lays the group out wider gains
                    // nothing: the group passes on to the next size that is
                    // no wider, or stays where it was.
                    const auto kept = gd->storedSize();
                    // With a width of 120 before, a next size 130 wide is passed over and one 80
                    // wide is kept. If the last size tried is still 130 wide, the stored size is
                    // put back.
                    gd->reduce();
                    while (g->sizeHint().width() > before && gd->canReduce())
                        gd->reduce();
                    if (g->sizeHint().width() > before)
                        gd->setCurrentSize(kept);
                });
                if (w <= a)
                    return refill();
            }
        }
        if (changed)
            continue;
        // The codes double from stage to stage. Going from 8 to 16 is reserved for simplified
        // mode; otherwise the fitting gives up at 8 and returns a width larger than the page
        // offers.
        switch (c) {
        case 1: c = 2; break;
        case 2: c = 4; break;
        case 4: c = 8; break;
        case 8:
            if (!simplified)
                return w;
            c = 16;
            break;
        case 16: c = 32; break;
        default: return w;
        }
    }
    return w;
}

// Splits the content into page-wide scroll steps with the remainder last: 1000 over a page of 400
// gives 400, 400 and 200. Content that fits, or a page without width, gives a single chunk; a zero
// width would otherwise keep the loop running for ever.
QList<int> RibbonPagePrivate::scrollChunks() const
{
    QList<int> chunks;
    const int page = orv_q_ptr->width();
    int rest = m_contentWidth;
    if (rest > page && page > 0) {
        chunks.append(page);
        rest -= page;
        while (rest > page) {
            chunks.append(page);
            rest -= page;
        }
        chunks.append(rest);
    } else {
        chunks.append(m_contentWidth);
    }
    return chunks;
}

// With offsetOnly the offset is clamped but the buttons are left alone; the press handlers use
// this to find where a glide has to end.
void RibbonPagePrivate::updateScrollButtons(bool offsetOnly)
{
    const int page = orv_q_ptr->width();
    if (m_contentWidth <= 0) {
        if (!offsetOnly) {
            for (RibbonGroupScrollButton *button : { m_leftScrollButton, m_rightScrollButton }) {
                if (button != nullptr) {
                    button->setDown(false);
                    button->hide();
                }
            }
            m_scrollIndex = 0;
        }
        return;
    }
    // Stops the content's end at the page's edge: for 1000 over 400, an offset of 800 becomes 600.
    // Content that fits goes back to 0.
    m_scrollOffset = page < m_contentWidth ? qBound(0, m_scrollOffset, m_contentWidth - page) : 0;
    if (!offsetOnly)
        showScrollButtons(m_scrollOffset > 0, m_contentWidth - m_scrollOffset - page > 0);
}

// A button is created the first time its side is needed; after that it is hidden and shown again,
// not deleted.
void RibbonPagePrivate::showScrollButtons(bool left, bool right)
{
    RibbonPage *q = orv_q_ptr;
    auto make = [this, q](bool isLeft) {
        auto *button = new RibbonGroupScrollButton(q, isLeft);
        connect(button, SIGNAL(pressed()), this, isLeft ? SLOT(pressLeftScrollButton()) : SLOT(pressRightScrollButton()));
        connect(button, SIGNAL(stopScrollTimer()), this, SLOT(forcedStopScrollTimer()));
        return button;
    };
    if (left && m_leftScrollButton == nullptr)
        m_leftScrollButton = make(true);
    if (right && m_rightScrollButton == nullptr)
        m_rightScrollButton = make(false);
    const int width = qMax(q->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, q),
                           CommonStylePrivate::dpiScaled(11, q));
    const bool minimized = m_ribbonBar != nullptr && m_ribbonBar->isMinimized();
    // Adds back the 2 pixels that sizeHint takes off a minimized page.
    const int height = q->height() + (minimized ? 2 : 0);
    auto place = [&](RibbonGroupScrollButton *button, bool wanted, int x) {
        if (button == nullptr)
            return;
        if (wanted) {
            button->setGeometry(x, 0, width, height);
            // The groups are siblings of the button and could otherwise cover it.
            button->raise();
            button->show();
        } else {
            button->setDown(false);
            button->hide();
        }
    };
    place(m_leftScrollButton, left, 0);
    place(m_rightScrollButton, right, q->width() - width);
    if (!left && !right)
        m_scrollIndex = 0;
}

// Steps the index back before reading the chunk, to take off what the matching right press added.
// With chunks of 400, 400 and 200 on a page of 400, two right presses move the offset from 0 to
// 400 and 600 and leave the index at 2; two left presses then lead to 200 and, clamped, to 0.
void RibbonPagePrivate::pressLeftScrollButton()
{
    const QList<int> chunks = scrollChunks();
    const int previous = m_scrollOffset;
    if (m_scrollIndex > 0)
        --m_scrollIndex;
    m_scrollOffset -= chunks.value(m_scrollIndex);
    if (m_contentWidth != 0)
        updateScrollButtons(true);
    startScrollAnimation(previous, m_scrollOffset);
}

void RibbonPagePrivate::pressRightScrollButton()
{
    const QList<int> chunks = scrollChunks();
    const int previous = m_scrollOffset;
    // May overshoot the end; the clamped result of the next call becomes the animation's target.
    m_scrollOffset += chunks.value(m_scrollIndex);
    updateScrollButtons(true);
    if (m_scrollIndex < chunks.size() - 1)
        ++m_scrollIndex;
    startScrollAnimation(previous, m_scrollOffset);
}

// Ends the glide where it stands: the offset keeps its intermediate value and the buttons are
// refreshed to match it.
void RibbonPagePrivate::forcedStopScrollTimer()
{
    m_scrollTimer.stop();
    m_glideDuration = 0;
    updateScrollButtons(false);
}

// Sets the offset back to its start, since the press handlers have already moved it to the target,
// then glides there in 40 ms ticks with the first step taken at once. A double-click interval of
// 400 ms gives a duration of 320, so a distance of 400 is covered in steps of 50.
void RibbonPagePrivate::startScrollAnimation(int from, int to)
{
    m_scrollOffset = from;
    m_scrollTarget = to;
    m_glideDuration = 4 * QApplication::doubleClickInterval() / 5;
    m_scrollStep = (to - from) / (m_glideDuration <= 200 ? 3.0 : 8.0);
    // The offset is cut to whole pixels, so a step of 0.5 from 10 would stay at 10; hence at least
    // one pixel. A distance of zero keeps a zero step and finishes in the first call.
    if (m_scrollStep > 0 && m_scrollStep < 1)
        m_scrollStep = 1;
    else if (m_scrollStep < 0 && m_scrollStep > -1)
        m_scrollStep = -1;
    m_scrollTimer.start(40, orv_q_ptr);
    scrollAnimationStep();
}

void RibbonPagePrivate::scrollAnimationStep()
{
    // Once the rest is no longer than a step, the offset snaps to the target, which makes up for
    // the fractions cut off. With steps of 12.5 from 0 to 100, it passes 12, 24 and so on to 96,
    // then lands on 100.
    if (std::abs(m_scrollTarget - m_scrollOffset) <= std::abs(m_scrollStep)) {
        m_scrollOffset = m_scrollTarget;
        m_glideDuration = 0;
        m_scrollTimer.stop();
        updateScrollButtons(false);
    } else {
        m_scrollOffset = int(m_scrollOffset + m_scrollStep);
    }
    updateLayout(false);
}

// Watches the groups without consuming anything: the base implementation returns false, so the
// group still handles the event.
bool RibbonPagePrivate::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && m_ribbonBar != nullptr
        && m_groups.contains(qobject_cast<RibbonGroup *>(watched))) {
        // A group shown or hidden by the application moves its neighbours.
        RibbonBarPrivate::get(m_ribbonBar)->scheduleLayout();
    }
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved) {
        if (qobject_cast<RibbonGroup *>(watched) != nullptr) {
            QAction *action = static_cast<QActionEvent *>(event)->action();
            if (event->type() == QEvent::ActionAdded) {
                m_actions.append(action);
                if (!m_tab.isNull())
                    m_tab->addAction(action);
            } else {
                if (!m_tab.isNull())
                    m_tab->removeAction(action);
                m_actions.removeOne(action);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// RibbonPage

RibbonPage::RibbonPage(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new RibbonPagePrivate(this))
{
    // An explicit hide keeps the page from appearing just because its parent is shown. There is no
    // tab yet, so setVisible goes straight to QWidget.
    setVisible(false);
}

// The order matters: the bar detaches the page while its private part is still whole, and that
// part is deleted after the groups.
RibbonPage::~RibbonPage()
{
    if (orv_d().m_ribbonBar != nullptr)
        orv_d().m_ribbonBar->detachPage(this);
    orv_d().m_scrollTimer.stop();
    // Groups are children; they go before the private part they report to.
    const QList<RibbonGroup *> groups = orv_d().m_groups;
    // Emptied before the deletes, so that code running meanwhile finds no half-destroyed group in
    // the list.
    orv_d().m_groups.clear();
    for (RibbonGroup *group : groups) {
        group->removeEventFilter(orv_d_ptr);
        delete group;
    }
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

RibbonBar *RibbonPage::ribbonBar() const
{
    return orv_d().m_ribbonBar;
}

RibbonGroup *RibbonPage::addGroup(const QString &title)
{
    auto *group = new RibbonGroup(nullptr, title);
    insertGroup(-1, group);
    return group;
}

RibbonGroup *RibbonPage::addGroup(const QIcon &icon, const QString &title)
{
    return insertGroup(-1, icon, title);
}

void RibbonPage::addGroup(RibbonGroup *group)
{
    insertGroup(-1, group);
}

RibbonGroup *RibbonPage::insertGroup(int index, const QString &title)
{
    auto *group = new RibbonGroup(nullptr, title);
    insertGroup(index, group);
    return group;
}

RibbonGroup *RibbonPage::insertGroup(int index, const QIcon &icon, const QString &title)
{
    RibbonBar *bar = orv_d().m_ribbonBar;
    if (bar != nullptr)
        bar->beginUpdate();
    RibbonUpdateGuard guard(bar);
    auto *group = new RibbonGroup(nullptr, title);
    insertGroup(index, group);
    group->setIcon(icon);
    return group;
}

// Null and a group already on this page are ignored, so inserting again does not move a group.
// With three groups, an index of -1 or 3 appends and 1 makes the new group the second.
void RibbonPage::insertGroup(int index, RibbonGroup *group)
{
    RibbonPagePrivate &d = orv_d();
    if (group == nullptr || d.m_groups.contains(group))
        return;
    // A group still on another page leaves it first, so that no page keeps
    // a group it no longer parents.
    if (auto *other = qobject_cast<RibbonPage *>(group->parentWidget()); other != nullptr && other != this)
        other->detachGroup(group);
    RibbonBar *bar = d.m_ribbonBar;
    if (bar != nullptr)
        bar->beginUpdate();
    RibbonUpdateGuard guard(bar);
    group->setParent(this);
    if (index < 0 || index >= d.m_groups.size())
        d.m_groups.append(group);
    else
        d.m_groups.insert(index, group);
    // The ChildAdded handler may have installed the filter already during setParent. Qt keeps one
    // installation per filter object, so events are not reported twice.
    group->installEventFilter(&d);
    // Actions added before the group joined the page reach the tab too.
    const QList<QAction *> actions = group->actions();
    for (QAction *action : actions) {
        d.m_actions.append(action);
        if (!d.m_tab.isNull())
            d.m_tab->addAction(action);
    }
    // The popup closes once the trigger's handlers have run; they may delete
    // the action or its group, so what the close needs is read now.
    connect(group, &RibbonGroup::actionTriggered, this, [this](QAction *action) {
        RibbonPagePrivate *d = orv_d_ptr;
        const bool closes = action != nullptr && !d->m_actions.contains(action) && action->menu<QMenu *>() == nullptr;
        // Queued on the private object, so a handler that deletes the page also cancels the
        // pending call.
        if (closes)
            QMetaObject::invokeMethod(d, &RibbonPagePrivate::closePopupAfterTrigger, Qt::QueuedConnection);
    });
    connect(group, SIGNAL(released()), this, SLOT(released()));
    // Reparenting hid the group. Showing it now, with the filter in place and the group listed,
    // sends ShowToParent through eventFilter, which schedules the bar's layout.
    group->show();
}

void RibbonPage::removeGroup(RibbonGroup *group)
{
    orv_d().removeGroupAt(orv_d().m_groups.indexOf(group), true);
}

void RibbonPage::removeGroupByIndex(int index)
{
    orv_d().removeGroupAt(index, true);
}

void RibbonPage::detachGroup(RibbonGroup *group)
{
    orv_d().removeGroupAt(orv_d().m_groups.indexOf(group), false);
}

void RibbonPage::detachGroupByIndex(int index)
{
    orv_d().removeGroupAt(index, false);
}

void RibbonPage::clearGroups()
{
    // Runs backwards because a removal shifts the indexes after it.
    for (int i = orv_d().m_groups.size() - 1; i >= 0; --i)
        orv_d().removeGroupAt(i, true);
}

RibbonGroup *RibbonPage::group(int index) const
{
    // value() gives null for an index out of range.
    return orv_d().m_groups.value(index, nullptr);
}

int RibbonPage::groupIndex(RibbonGroup *group) const
{
    return group != nullptr ? orv_d().m_groups.indexOf(group) : -1;
}

const QList<RibbonGroup *> &RibbonPage::groups() const { return orv_d().m_groups; }
int RibbonPage::groupCount() const { return orv_d().m_groups.size(); }
const QString &RibbonPage::title() const { return orv_d().m_title; }
const QString &RibbonPage::contextTitle() const { return orv_d().m_contextTitle; }
const QString &RibbonPage::contextGroupName() const { return orv_d().m_contextGroupName; }
const QColor &RibbonPage::contextColor() const { return orv_d().m_contextColor; }
const QColor &RibbonPage::contextTextColor() const { return orv_d().m_contextTextColor; }

void RibbonPage::setTitle(const QString &title)
{
    RibbonPagePrivate &d = orv_d();
    if (d.m_title == title)
        return;
    d.m_title = title;
    if (!d.m_tab.isNull())
        d.m_tab->setText(title);
    Q_EMIT titleChanged(d.m_title);
}

void RibbonPage::setContextTitle(const QString &title) { orv_d().m_contextTitle = title; }
void RibbonPage::setContextGroupName(const QString &groupName) { orv_d().m_contextGroupName = groupName; }

namespace {

// The context colours concern both the tab and the title bar, so both are repainted; without a bar
// or a tab there is nothing to do.
void repaintContext(RibbonPagePrivate &d)
{
    if (d.m_ribbonBar == nullptr || d.m_tab.isNull())
        return;
    d.m_tab->update();
    if (QWidget *title = RibbonBarPrivate::get(d.m_ribbonBar)->titleBarWidget())
        title->update();
}

} // namespace

void RibbonPage::setContextColor(const QColor &color)
{
    if (orv_d().m_contextColor == color)
        return;
    orv_d().m_contextColor = color;
    repaintContext(orv_d());
}

void RibbonPage::setContextTextColor(const QColor &color)
{
    if (orv_d().m_contextTextColor == color)
        return;
    orv_d().m_contextTextColor = color;
    repaintContext(orv_d());
}

void RibbonPage::setContextColor(Orvane::ContextColor color)
{
    setContextColor(CommonStyle::contextColorToColor(color));
}

// QWidget::isVisible is not virtual, so a call through a QWidget pointer gives the widget's state
// instead. With a tab, the answer here can be true while another page is current.
bool RibbonPage::isVisible() const
{
    const RibbonPagePrivate &d = orv_d();
    if (d.m_tab.isNull())
        return QWidget::isVisible();
    AbstractTabBar *bar = d.m_tab->tabBar();
    return bar == nullptr || bar->isTabVisible(bar->tabIndex(d.m_tab));
}

// QWidget's show and hide end up here too. Outside the guard, the call is the application's wish:
// it is remembered, overruled if the user hid the page, and applied to the tab. Asking to show a
// page whose tab is not current therefore reveals the tab and leaves the widget hidden.
void RibbonPage::setVisible(bool visible)
{
    RibbonPagePrivate &d = orv_d();
    if (!d.m_tab.isNull()) {
        d.m_tab->update();
        if (d.m_visibilityGuard <= 0) {
            d.m_askedVisible = visible;
            if (d.m_hiddenByUser)
                visible = false;
            AbstractTabBar *tabBar = d.m_tab->tabBar();
            const int index = tabBar != nullptr ? tabBar->tabIndex(d.m_tab) : -1;
            if (tabBar != nullptr && index != -1 && tabBar->isTabVisible(index) != visible) {
                RibbonBar *bar = d.m_ribbonBar;
                if (bar != nullptr)
                    bar->beginUpdate();
                RibbonUpdateGuard guard(bar);
                tabBar->setTabVisible(index, visible);
            }
            visible = visible && d.m_tab->isCurrent();
        }
    }
    QWidget::setVisible(visible);
}

QAction *RibbonPage::defaultAction() const
{
    const RibbonPagePrivate &d = orv_d();
    return d.m_tab.isNull() ? nullptr : d.m_tab->defaultAction();
}

// The height is that of the tallest group, hidden ones included: groups 60 and 92 high give 92, or
// 90 when the ribbon is minimized.
QSize RibbonPage::sizeHint() const
{
    int height = 0;
    for (RibbonGroup *group : orv_d().m_groups)
        height = qMax(height, group->sizeHint().height());
    if (orv_d().m_ribbonBar != nullptr && orv_d().m_ribbonBar->isMinimized())
        height -= 2;
    return QSize(QWidget::sizeHint().width(), height);
}

void RibbonPage::updateLayout()
{
    orv_d().updateLayout(true);
}

void RibbonPage::released()
{
    RibbonPagePrivate &d = orv_d();
    if (d.m_ribbonBar != nullptr && d.m_ribbonBar->isMinimized() && isVisible()
        && QApplication::activePopupWidget() == this)
        hide();
}

void RibbonPage::actionTriggered(QAction *action)
{
    RibbonPagePrivate &d = orv_d();
    if (action == nullptr || d.m_actions.contains(action) || action->menu<QMenu *>() != nullptr)
        return;
    d.closePopupAfterTrigger();
}

// The state is checked here and not at the trigger, because a queued call may run after the ribbon
// was expanded or the page hidden.
void RibbonPagePrivate::closePopupAfterTrigger()
{
    RibbonPage *q = orv_q_ptr;
    if (m_ribbonBar == nullptr || !m_ribbonBar->isMinimized() || !q->isVisible())
        return;
    if (auto *popup = qobject_cast<RibbonPagePopup *>(q->parentWidget()))
        popup->close();
}

bool RibbonPage::event(QEvent *event)
{
    RibbonPagePrivate &d = orv_d();
    switch (event->type()) {
    case QEvent::Timer:
        // startScrollAnimation starts the timer on the page, so its ticks arrive here; other
        // timers go on to QWidget.
        if (static_cast<QTimerEvent *>(event)->timerId() == d.m_scrollTimer.timerId()) {
            d.scrollAnimationStep();
            event->accept();
            return true;
        }
        break;
    case QEvent::ChildAdded:
        // Catches a group given to the page by a plain setParent. A group still inside its base
        // constructor is not yet recognised by the cast.
        if (auto *group = qobject_cast<RibbonGroup *>(static_cast<QChildEvent *>(event)->child()))
            group->installEventFilter(&d);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void RibbonPage::paintEvent(QPaintEvent *) {}
// Left empty, so a resize alone does not refit the groups; that takes a call to updateLayout.
void RibbonPage::resizeEvent(QResizeEvent *) {}

void RibbonPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}
