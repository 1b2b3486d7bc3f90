#include "abstracttabbar_p.h"

#include "paintinghelpers.h"
#include "segoemdl2font.h"
#include "styleoptiontab.h"

#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolTip>

#include <limits>

// --- ScrollContainer ---

ScrollContainer::ScrollContainer(AbstractTabBar *bar)
    : AbstractScrollWidgetBar(bar, Qt::Horizontal)
    , m_bar(bar)
{
    setFocusPolicy(Qt::NoFocus);
    setPageIndent(0);
    setItemIndent(0);
    setMargins(QMargins());
    setMoveType(MoveByColumn);
    updateDirection();
}

void ScrollContainer::updateDirection()
{
    // The scroll animation runs over unmirrored view positions; right to left
    // the view jumps to its place instead of sliding the wrong way.
    setAmimationSettings(isRightToLeft() ? 0 : 150, QEasingCurve::InOutExpo);
}

void ScrollContainer::updateLayout()
{
    AbstractScrollWidgetBar::updateLayout();
    if (!isRightToLeft())
        return;
    // The base lays the view and its buttons out left to right; mirror them.
    if (!isScrollAnimationRunning()) {
        QWidget *view = viewWidget();
        view->setGeometry(QStyle::visualRect(Qt::RightToLeft, rect(), view->geometry()));
    }
    for (QAbstractButton *button : {previousButton(), nextButton()}) {
        if (button != nullptr && !button->isHidden())
            button->setGeometry(QStyle::visualRect(Qt::RightToLeft, rect(), button->geometry()));
    }
}

void ScrollContainer::changeEvent(QEvent *event)
{
    AbstractScrollWidgetBar::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        updateDirection();
        updateLayout();
    }
}

int ScrollContainer::getColumnCount() const
{
    return int(m_bar->visibleTabs().size());
}

QSize ScrollContainer::getColumnSize(int column) const
{
    const QList<AbstractTab *> &tabs = m_bar->visibleTabs();
    return column >= 0 && column < tabs.size() ? tabs.at(column)->size() : QSize();
}

void ScrollContainer::wheelEvent(QWheelEvent *event)
{
    // While the current tab is in view, the wheel switches tabs on the bar.
    const QRect current = m_bar->tabRect(m_bar->currentIndex()).adjusted(0, 1, 0, -1);
    if (!current.isEmpty() && geometry().contains(current)) {
        event->ignore();
        return;
    }
    AbstractScrollWidgetBar::wheelEvent(event);
}

// --- MovableTabWidget, DragTabAnimation ---

void MovableTabWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

DragTabAnimation::DragTabAnimation(AbstractTab *tab, AbstractTabBar *bar)
    : m_tab(tab)
    , m_bar(bar)
{
    setEasingCurve(QEasingCurve::InOutQuad);
}

void DragTabAnimation::updateCurrentValue(const QVariant &value)
{
    if (state() != Running)
        return;
    const int index = m_bar->tabIndex(m_tab);
    if (index >= 0)
        m_bar->orv_d().q->moveTabOffset(index, value.toInt());
}

void DragTabAnimation::updateState(State newState, State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    if (newState == Stopped)
        m_bar->orv_d().moveTabStopped(m_bar->tabIndex(m_tab));
}

// --- AbstractTabBarPrivate ---

int AbstractTabBarPrivate::leftSideCount() const
{
    int n = 0;
    for (const SideEntry *entry : sideWidgets)
        n += entry->rightSide ? 0 : 1;
    return n;
}

int AbstractTabBarPrivate::indexAtPos(const QPoint &pos) const
{
    if (q->tabRect(currentIndex).contains(pos))
        return currentIndex;
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i)->isEnabled() && q->tabRect(i).contains(pos))
            return i;
    }
    return -1;
}

int AbstractTabBarPrivate::visibleIndexOf(int index) const
{
    return index >= 0 && index < tabs.size() ? int(visibleTabs.indexOf(tabs.at(index))) : -1;
}

void AbstractTabBarPrivate::calcFirstLastVisible()
{
    firstVisible = 0;
    lastVisible = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        if (!tabs.at(i)->isHidden()) {
            firstVisible = i;
            break;
        }
    }
    for (int i = int(tabs.size()) - 1; i >= 0; --i) {
        if (!tabs.at(i)->isHidden()) {
            lastVisible = i;
            break;
        }
    }
}

void AbstractTabBarPrivate::setCurrentNextEnabledIndex(int step)
{
    for (int i = currentIndex + step; i >= 0 && i < tabs.size(); i += step) {
        const AbstractTab *tab = tabs.at(i);
        if (!tab->isHidden() && tab->isEnabled()) {
            q->setCurrentIndex(i);
            return;
        }
    }
}

int AbstractTabBarPrivate::selectNewCurrentIndexFrom(int start) const
{
    for (int i = qMax(0, start); i < tabs.size(); ++i) {
        if (!tabs.at(i)->isHidden() && tabs.at(i)->isEnabled())
            return i;
    }
    for (int i = qMin(start, int(tabs.size())) - 1; i >= 0; --i) {
        if (!tabs.at(i)->isHidden() && tabs.at(i)->isEnabled())
            return i;
    }
    return -1;
}

AbstractTab *AbstractTabBarPrivate::focusedTab() const
{
    QWidget *focus = QApplication::focusWidget();
    for (AbstractTab *tab : tabs) {
        if (tab == focus)
            return tab;
    }
    return nullptr;
}

int AbstractTabBarPrivate::nextEnabledIndex(int from, int step, bool wrap) const
{
    const int n = int(tabs.size());
    for (int k = 1; k <= n; ++k) {
        int i = from + k * step;
        if (wrap)
            i = ((i % n) + n) % n;
        else if (i < 0 || i >= n)
            return -1;
        if (!tabs.at(i)->isHidden() && tabs.at(i)->isEnabled())
            return i;
    }
    return -1;
}

bool AbstractTabBarPrivate::handleKey(QKeyEvent *event, AbstractTab *focused)
{
    if (dragging)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool rtl = q->layoutDirection() == Qt::RightToLeft;
    const int focusIndex = focused != nullptr ? q->tabIndex(focused) : -1;
    const int from = focusIndex >= 0 ? focusIndex : currentIndex;
    int target = -1;
    if (modifiers == Qt::NoModifier) {
        // A key left over by another widget of the bar moves the current tab
        // by Left and Right only, as ever.
        const int key = event->key();
        if (focusIndex < 0 && key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        switch (key) {
        case Qt::Key_Left:
            target = nextEnabledIndex(from, rtl ? 1 : -1, false);
            break;
        case Qt::Key_Up:
            target = nextEnabledIndex(from, -1, false);
            break;
        case Qt::Key_Right:
            target = nextEnabledIndex(from, rtl ? -1 : 1, false);
            break;
        case Qt::Key_Down:
            target = nextEnabledIndex(from, 1, false);
            break;
        case Qt::Key_Home:
            target = nextEnabledIndex(-1, 1, false);
            break;
        case Qt::Key_End:
            target = nextEnabledIndex(int(tabs.size()), -1, false);
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            target = focusIndex;
            break;
        default:
            return false;
        }
    } else if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        const bool back = modifiers & Qt::ShiftModifier;
        switch (event->key()) {
        case Qt::Key_F4: {
            // Closes the tab the keyboard is on, else the current one;
            // handled here rather than as a shortcut, so that it cannot
            // clash with one of the application's.
            const int index = focusIndex >= 0 ? focusIndex : currentIndex;
            if (back || !tabsClosable || !q->isIndexValid(index))
                return false;
            event->accept();
            q->closeButtonPressed(index);
            return true;
        }
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            target = nextEnabledIndex(currentIndex, back || event->key() == Qt::Key_Backtab ? -1 : 1, true);
            break;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            if (back)
                return false;
            target = nextEnabledIndex(currentIndex, event->key() == Qt::Key_PageUp ? -1 : 1, true);
            break;
        default:
            return false;
        }
    } else {
        return false;
    }
    event->accept();
    if (target < 0)
        return true;
    // A receiver of the change may delete the bar.
    const QPointer<AbstractTabBar> guard(q);
    q->setCurrentIndex(target);
    if (guard.isNull())
        return true;
    // The keyboard goes along to the tab it chose, unless the change was refused.
    if (focused != nullptr && currentIndex == target && q->isIndexValid(target)) {
        AbstractTab *tab = tabs.at(target);
        tab->setFocus(Qt::OtherFocusReason);
        if (scrollContainer != nullptr)
            scrollContainer->ensureVisible(visibleIndexOf(target));
    }
    return true;
}

void AbstractTabBarPrivate::finishPendingPress()
{
    if (pressedIndex != -1 && movable && QApplication::mouseButtons() == Qt::NoButton) {
        moveTabStopped(pressedIndex);
        if (!q->isIndexValid(pressedIndex))
            pressedIndex = -1;
    }
}

void AbstractTabBarPrivate::ensureLaidOut() const
{
    if (layoutDirty && !layoutHeld && q->isVisible())
        q->updateLayout(false);
}

void AbstractTabBarPrivate::refresh()
{
    finishPendingPress();
    layoutDirty = true;
    if (q->isVisible()) {
        q->updateLayout(false);
        q->update();
    }
}

int AbstractTabBarPrivate::calcPosition(int from, int to, int index)
{
    if (index == from)
        return to;
    if (from < to && index > from && index <= to)
        return index - 1;
    if (from > to && index >= to && index < from)
        return index + 1;
    return index;
}

void AbstractTabBarPrivate::moveTabPosition(int from, int to)
{
    if (from == to || !q->isIndexValid(from) || !q->isIndexValid(to))
        return;
    const bool rtl = q->layoutDirection() == Qt::RightToLeft;
    AbstractTab *moving = tabs.at(from);
    const int width = moving->width();
    int shift = from < to ? -width : width;
    if (rtl)
        shift = -shift;
    const int formerToX = tabs.at(to)->x();
    const int oldVisualX = moving->x() + moving->orv_d().dragOffset;
    const int pressedOldX = q->isIndexValid(pressedIndex) ? tabs.at(pressedIndex)->x() : 0;

    const int lo = qMin(from, to);
    const int hi = qMax(from, to);
    for (int i = lo; i <= hi; ++i) {
        if (i == from)
            continue;
        AbstractTab *tab = tabs.at(i);
        tab->move(tab->x() + shift, tab->y());
        if (tab->orv_d().dragOffset != 0)
            tab->orv_d().dragOffset -= shift;
    }
    if (to > from)
        moving->move(tabs.at(to)->geometry().right() + 1, moving->y());
    else
        moving->move(formerToX, moving->y());

    tabs.move(from, to);
    for (AbstractTab *tab : std::as_const(tabs)) {
        int &previous = tab->orv_d().previousIndex;
        if (previous >= 0)
            previous = calcPosition(from, to, previous);
    }
    currentIndex = currentIndex >= 0 ? calcPosition(from, to, currentIndex) : currentIndex;
    const int oldPressed = pressedIndex;
    pressedIndex = pressedIndex >= 0 ? calcPosition(from, to, pressedIndex) : pressedIndex;
    if (q->isIndexValid(pressedIndex) && oldPressed >= 0)
        pressPoint.rx() += tabs.at(pressedIndex)->x() - pressedOldX;
    calcFirstLastVisible();
    moving->orv_d().dragOffset += oldVisualX - (moving->x() + moving->orv_d().dragOffset);
    moving->startAnimation(q, 250);
}

bool AbstractTabBarPrivate::stopAnimation()
{
    if (!movable || !dragging || !q->isIndexValid(pressedIndex))
        return false;
    AbstractTab *tab = tabs.at(pressedIndex);
    const int offset = tab->orv_d().dragOffset;
    const int width = tab->width();
    const int duration = width > 0 ? qMin(250, qAbs(offset) * 250 / width) : 0;
    dragging = false;
    if (movableTab != nullptr)
        movableTab->hide();
    pressPoint = QPoint();
    tab->startAnimation(q, duration);
    return true;
}

void AbstractTabBarPrivate::moveTabStopped(int index)
{
    bool sliding = false;
    for (const AbstractTab *tab : std::as_const(tabs)) {
        const DragTabAnimation *animation = tab->orv_d().animation;
        sliding = sliding || (animation != nullptr && animation->state() == QAbstractAnimation::Running);
    }
    const bool valid = q->isIndexValid(index);
    if ((!sliding && index == pressedIndex) || pressedIndex == -1 || !valid) {
        if (movableTab != nullptr)
            movableTab->hide();
        for (AbstractTab *tab : std::as_const(tabs))
            tab->orv_d().dragOffset = 0;
        if (movable && pressedIndex != -1) {
            pressedIndex = -1;
            pressPoint = QPoint();
            dragging = false;
        }
    } else {
        tabs.at(index)->orv_d().dragOffset = 0;
    }
    q->update();
}

void AbstractTabBarPrivate::abandonDrag()
{
    for (AbstractTab *tab : std::as_const(tabs)) {
        if (DragTabAnimation *animation = tab->orv_d().animation)
            animation->stop();
        tab->orv_d().dragOffset = 0;
    }
    if (movableTab != nullptr)
        movableTab->hide();
    dragging = false;
    pressedIndex = -1;
    pressOriginIndex = -1;
    pressPoint = QPoint();
    q->update();
}

bool AbstractTabBarPrivate::isAnimated() const
{
    return q->style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, q) > 0;
}

void AbstractTabBarPrivate::createMovableTab()
{
    if (!q->isIndexValid(pressedIndex))
        return;
    if (movableTab == nullptr) {
        movableTab = new MovableTabWidget(q);
        movableTab->setFont(q->font());
    }
    AbstractTab *tab = tabs.at(pressedIndex);
    const QRect rect = q->tabRect(pressedIndex);
    const double ratio = q->devicePixelRatioF();
    const double w = qBound(1.0, rect.width() * ratio, double(std::numeric_limits<int>::max()));
    const double h = qBound(1.0, rect.height() * ratio, double(std::numeric_limits<int>::max()));
    QPixmap pixmap(qRound(w), qRound(h));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        StyleOptionTab option;
        tab->initStyleOption(&option);
        option.rect = QRect(QPoint(0, 0), rect.size());
        option.position = QStyleOptionTab::OnlyOneTab;
        tab->paint(&painter, &option);
        tab->paintCloseButton(&painter, option);
    }
    movableTab->setPixmap(pixmap);
    movableTab->setGeometry(rect);
    movableTab->raise();
    movableTab->show();
}

void AbstractTabBarPrivate::adopt(QWidget *widget, QWidget *parent)
{
    const bool hidden = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden();
    if (widget->parentWidget() != parent)
        widget->setParent(parent);
    if (!hidden)
        widget->setVisible(true);
}

int AbstractTabBarPrivate::sideEntryCount(const QObject *widget) const
{
    int count = 0;
    for (const SideEntry *entry : sideWidgets) {
        if (static_cast<const QObject *>(entry->widget) == widget)
            ++count;
    }
    return count;
}

// One watch per widget, however many entries it has: it ends with the last entry.
void AbstractTabBarPrivate::watchSideWidget(QWidget *widget)
{
    if (sideEntryCount(widget) > 1)
        return;
    QObject::connect(widget, &QObject::destroyed, q, [this](QObject *object) { sideWidgetDestroyed(object); });
}

void AbstractTabBarPrivate::sideWidgetDestroyed(QObject *object)
{
    bool removed = false;
    for (int i = int(sideWidgets.size()) - 1; i >= 0; --i) {
        SideEntry *entry = sideWidgets.at(i);
        if (static_cast<QObject *>(entry->widget) != object)
            continue;
        sideWidgets.removeAt(i);
        delete entry;
        removed = true;
    }
    if (!removed)
        return;
    q->updateLayoutWidgets();
    q->updateLayout(true);
}

// --- AbstractTabBar ---

bool AbstractTabBarPrivate::hoverClose(AbstractTab *tab, const QPoint &pos)
{
    AbstractTabPrivate &td = tab->orv_d();
    bool hovered = false;
    const AbstractTabBar *bar = td.tabBar;
    if (bar != nullptr && bar->tabsClosable() && tab->index() >= 0) {
        StyleOptionTab option;
        tab->initStyleOption(&option);
        const QRect close = tab->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, tab);
        hovered = close.contains(pos);
    }
    if (hovered != td.closeHovered) {
        setCloseHovered(tab, hovered);
        tab->update();
    }
    return hovered;
}

void AbstractTabBarPrivate::setCloseHovered(AbstractTab *tab, bool hovered)
{
    AbstractTabPrivate &td = tab->orv_d();
    td.closeHovered = hovered;
    // A press on the close button must leave the keyboard where it is (in
    // the document being typed in): the focus a press gives is given before
    // the tab sees the press, so the tab takes no click focus while the
    // button is under the pointer.
    const Qt::FocusPolicy policy = tab->focusPolicy();
    if (hovered && (policy & Qt::ClickFocus)) {
        td.clickFocusKept = true;
        tab->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::ClickFocus));
    } else if (!hovered && td.clickFocusKept) {
        td.clickFocusKept = false;
        tab->setFocusPolicy(Qt::FocusPolicy(policy | Qt::ClickFocus));
    }
}

void AbstractTabBarPrivate::refreshCloseHover()
{
    // Only while the pointer is over the strip: elsewhere the tabs' leave
    // events have cleared their hover already.
    if (!tabsClosable || !q->isVisible() || !q->underMouse())
        return;
    const QPoint global = QCursor::pos();
    for (AbstractTab *tab : std::as_const(tabs)) {
        const QPoint pos = tab->mapFromGlobal(global);
        if (tab->isVisible() && tab->rect().contains(pos))
            hoverClose(tab, pos);
        else if (tab->orv_d().closeHovered)
            hoverClose(tab, QPoint(-1, -1));
    }
}

AbstractTabBar::AbstractTabBar(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new AbstractTabBarPrivate(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    orv_d().elideMode = Qt::TextElideMode(style()->styleHint(QStyle::SH_TabBar_ElideMode, nullptr, this));
}

AbstractTabBar::~AbstractTabBar()
{
    AbstractTabBarPrivate &d = orv_d();
    delete d.sideLayout;
    for (const SideEntry *entry : std::as_const(d.sideWidgets))
        disconnect(entry->widget, &QObject::destroyed, this, nullptr);
    qDeleteAll(d.sideWidgets);
    // The tabs die with the bar; their animations must not reach it meanwhile.
    const QList<AbstractTab *> tabs = d.tabs;
    d.tabs.clear();
    d.visibleTabs.clear();
    qDeleteAll(tabs);
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

int AbstractTabBar::addTab(const QIcon &icon, const QString &text, QObject *object)
{
    return insertTab(-1, icon, text, object);
}

int AbstractTabBar::addTab(const QString &text, QObject *object)
{
    return insertTab(-1, QIcon(), text, object);
}

int AbstractTabBar::insertTab(int index, const QString &text, QObject *object)
{
    return insertTab(index, QIcon(), text, object);
}

int AbstractTabBar::insertTab(int index, const QIcon &icon, const QString &text, QObject *object)
{
    AbstractTabBarPrivate &d = orv_d();
    QIcon tabIcon = icon;
    if (tabIcon.isNull()) {
        const QPixmap pixmap = SegoeMDL2Font::pixmap(SegoeMDL2Font::PreviewLink, iconSize(), QColor(Qt::black));
        if (!pixmap.isNull())
            tabIcon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    AbstractTab *tab = createTab(tabIcon, text, object);
    if (tab == nullptr)
        return -1;
    d.adopt(tab, scrollView());

    if (index < 0 || index >= d.tabs.size()) {
        index = int(d.tabs.size());
        d.tabs.append(tab);
    } else {
        d.tabs.insert(index, tab);
    }
    // Shown once it has its place: measuring it asks where it stands.
    tab->show();
    d.firstVisible = qMax(0, qMin(index, d.firstVisible));
    d.lastVisible = index <= d.lastVisible ? d.lastVisible + 1 : index;

    if (d.tabs.size() == 1) {
        // A receiver of the change may delete the bar.
        const QPointer<AbstractTabBar> guard(this);
        setCurrentIndex(index);
        if (guard.isNull())
            return index;
    } else if (d.currentIndex >= index) {
        ++d.currentIndex;
    }
    // No other tab's place is at or past an appended one: a long bar filled
    // from the end is not walked per tab.
    if (index < d.tabs.size() - 1) {
        for (AbstractTab *other : std::as_const(d.tabs)) {
            if (other != tab && other->orv_d().previousIndex >= index)
                ++other->orv_d().previousIndex;
        }
    }
    d.finishPendingPress();
    d.layoutDirty = true;
    if (isVisible()) {
        updateLayout(false);
        update();
    }
    return index;
}

void AbstractTabBar::removeTab(int index)
{
    AbstractTabBarPrivate &d = orv_d();
    if (!isIndexValid(index))
        return;
    // The indexes a drag or a pending press holds no longer name the tabs
    // they did: the drag ends here, and the next press starts afresh.
    if (d.dragging || d.pressedIndex != -1)
        d.abandonDrag();

    AbstractTab *tab = d.tabs.at(index);
    const int removedPrevious = tab->orv_d().previousIndex;
    // The keyboard on the closing tab goes on to the tab made current, not
    // to whatever widget follows in the focus chain.
    struct FocusHandOver
    {
        QPointer<AbstractTabBar> bar;
        bool had;
        ~FocusHandOver()
        {
            if (had && !bar.isNull()) {
                if (AbstractTab *current = bar->currentTab())
                    current->setFocus(Qt::OtherFocusReason);
            }
        }
    } handOver { this, tab->hasFocus() };
    d.visibleTabs.removeAll(tab);
    releaseShortcut(tab->orv_d().shortcutId);
    tab->orv_d().shortcutId = 0;
    d.tabs.removeAt(index);
    if (tab->orv_d().animation != nullptr)
        tab->orv_d().animation->stop();
    tab->hide();
    tab->deleteLater();

    for (AbstractTab *other : std::as_const(d.tabs)) {
        int &previous = other->orv_d().previousIndex;
        if (previous == index)
            previous = -1;
        else if (previous > index)
            --previous;
    }
    d.calcFirstLastVisible();

    // Receivers of the signals below may delete the bar.
    const QPointer<AbstractTabBar> guard(this);
    if (index == d.currentIndex) {
        d.currentIndex = -1;
        if (d.tabs.isEmpty()) {
            d.refresh();
            Q_EMIT currentChanged(-1);
            return;
        } else {
            const int first = d.firstVisible;
            const int last = qMax(d.lastVisible, first);
            int next = -1;
            switch (d.selectionBehavior) {
            case SelectLeftTab:
                next = qMax(0, qMax(first, qMin(last, index - 1)));
                break;
            case SelectPreviousTab: {
                int previous = removedPrevious;
                if (previous > index)
                    --previous;
                if (isIndexValid(previous) && !d.tabs.at(previous)->isHidden()) {
                    next = previous;
                    break;
                }
                next = qMax(first, qMin(last, index));
                break;
            }
            default:
                next = qMax(first, qMin(last, index));
                break;
            }
            if (isIndexValid(next)) {
                const int saved = d.tabs.at(next)->orv_d().previousIndex;
                setCurrentIndex(next);
                if (guard.isNull())
                    return;
                if (isIndexValid(next))
                    d.tabs.at(next)->orv_d().previousIndex = saved;
            }
        }
    } else if (index < d.currentIndex && !d.dragging) {
        const int c = d.currentIndex - 1;
        bool changed = true;
        Q_EMIT currentAboutToBeChanged(c, changed);
        if (guard.isNull())
            return;
        if (changed) {
            update();
            const int old = d.currentIndex;
            d.currentIndex = c;
            if (isIndexValid(c))
                d.tabs.at(c)->orv_d().previousIndex = old;
            d.refresh();
            if (d.scrollContainer != nullptr)
                d.scrollContainer->ensureVisible(d.visibleIndexOf(c));
            Q_EMIT currentChanged(c);
            return;
        }
    }
    d.refresh();
}

int AbstractTabBar::count() const
{
    return int(orv_d().tabs.size());
}

int AbstractTabBar::currentIndex() const
{
    const AbstractTabBarPrivate &d = orv_d();
    return isIndexValid(d.currentIndex) ? d.currentIndex : -1;
}

AbstractTab *AbstractTabBar::currentTab() const
{
    const int index = currentIndex();
    return index >= 0 ? orv_d().tabs.at(index) : nullptr;
}

AbstractTab *AbstractTabBar::tabAt(int index)
{
    return isIndexValid(index) ? orv_d().tabs.at(index) : nullptr;
}

const AbstractTab *AbstractTabBar::tabAt(int index) const
{
    return isIndexValid(index) ? orv_d().tabs.at(index) : nullptr;
}

int AbstractTabBar::tabIndex(const AbstractTab *tab) const
{
    if (orv_d_ptr == nullptr || tab == nullptr)
        return -1;
    const QList<AbstractTab *> &tabs = orv_d().tabs;
    int &hint = tab->orv_d().placeHint;
    if (hint >= 0 && hint < tabs.size() && tabs.at(hint) == tab)
        return hint;
    hint = int(tabs.indexOf(const_cast<AbstractTab *>(tab)));
    return hint;
}

bool AbstractTabBar::isIndexValid(int index) const
{
    return orv_d_ptr != nullptr && index >= 0 && index < orv_d().tabs.size();
}

const QList<AbstractTab *> &AbstractTabBar::visibleTabs() const
{
    return orv_d().visibleTabs;
}

void AbstractTabBar::setCurrentIndex(int index)
{
    AbstractTabBarPrivate &d = orv_d();
    if (index == d.currentIndex || d.dragging)
        return;
    bool changed = true;
    const QPointer<AbstractTabBar> guard(this);
    Q_EMIT currentAboutToBeChanged(index, changed);
    if (guard.isNull() || !changed)
        return;
    update();
    const bool valid = isIndexValid(index);
    if (valid) {
        AbstractTab *old = isIndexValid(d.currentIndex) ? d.tabs.at(d.currentIndex) : nullptr;
        d.tabs.at(index)->orv_d().previousIndex = d.currentIndex;
        d.currentIndex = index;
        // The keyboard on the current tab goes along with it.
        if (old != nullptr && old->hasFocus())
            d.tabs.at(index)->setFocus(Qt::OtherFocusReason);
    }
    if (d.scrollContainer != nullptr)
        d.scrollContainer->ensureVisible(d.visibleIndexOf(d.currentIndex));
    // Last: a receiver may delete the bar.
    if (valid)
        Q_EMIT currentChanged(index);
}

void AbstractTabBar::setTabEnabled(int index, bool enabled)
{
    AbstractTabBarPrivate &d = orv_d();
    if (!isIndexValid(index))
        return;
    AbstractTab *tab = d.tabs.at(index);
    if (tab->isEnabled() == enabled)
        return;
    tab->setEnabled(enabled);
    setShortcutEnabled(tab->orv_d().shortcutId, enabled);
    if (!enabled) {
        if (index == d.currentIndex)
            setCurrentIndex(d.selectNewCurrentIndexFrom(index + 1));
    } else {
        const AbstractTab *current = currentTab();
        if (current == nullptr || current->isHidden())
            setCurrentIndex(d.selectNewCurrentIndexFrom(index));
    }
}

bool AbstractTabBar::isTabEnabled(int index) const
{
    return isIndexValid(index) && orv_d().tabs.at(index)->isEnabled();
}

void AbstractTabBar::setTabVisible(int index, bool visible)
{
    AbstractTabBarPrivate &d = orv_d();
    if (!isIndexValid(index))
        return;
    AbstractTab *tab = d.tabs.at(index);
    if (tab->isHidden() == !visible)
        return;
    tab->setVisible(visible);
    setShortcutEnabled(tab->orv_d().shortcutId, visible && tab->isEnabled());
    d.calcFirstLastVisible();
    if (!visible && index == d.currentIndex) {
        const QPointer<AbstractTabBar> guard(this);
        setCurrentIndex(d.selectNewCurrentIndexFrom(index + 1));
        if (guard.isNull())
            return;
    }
    d.refresh();
}

bool AbstractTabBar::isTabVisible(int index) const
{
    return isIndexValid(index) && !orv_d().tabs.at(index)->isHidden();
}

void AbstractTabBar::setTabToolTip(int index, const QString &tip)
{
    if (isIndexValid(index))
        orv_d().tabs.at(index)->orv_d().toolTip = tip;
}

QString AbstractTabBar::tabToolTip(int index) const
{
    return isIndexValid(index) ? orv_d().tabs.at(index)->orv_d().toolTip : QString();
}

QRect AbstractTabBar::tabRect(int index) const
{
    if (!isIndexValid(index))
        return QRect();
    orv_d().ensureLaidOut();
    const AbstractTab *tab = orv_d().tabs.at(index);
    if (tab->isHidden())
        return QRect();
    // The tabs are placed mirrored already (updateLayout), so their geometry
    // is the visual rectangle.
    QRect rect = tab->geometry();
    const QWidget *parent = tab->parentWidget();
    if (parent != nullptr && parent != this)
        rect.translate(parent->mapTo(this, QPoint(0, 0)));
    return rect;
}

QSize AbstractTabBar::iconSize() const
{
    const QSize &size = orv_d().iconSize;
    if (size.isValid())
        return size;
    const int side = style()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr, this);
    return QSize(side, side);
}

void AbstractTabBar::setIconSize(const QSize &size)
{
    orv_d().iconSize = size;
    updateLayout(true);
    update();
}

Qt::TextElideMode AbstractTabBar::elideMode() const
{
    return orv_d().elideMode;
}

void AbstractTabBar::setElideMode(Qt::TextElideMode mode)
{
    orv_d().elideMode = mode;
    orv_d().refresh();
}

bool AbstractTabBar::tabsClosable() const
{
    return orv_d().tabsClosable;
}

void AbstractTabBar::setTabsClosable(bool closable)
{
    AbstractTabBarPrivate &d = orv_d();
    if (d.tabsClosable == closable)
        return;
    d.tabsClosable = closable;
    updateLayout(true);
    update();
}

bool AbstractTabBar::isMovable() const
{
    return orv_d().movable;
}

void AbstractTabBar::setMovable(bool movable)
{
    orv_d().movable = movable;
}

bool AbstractTabBar::isDragging() const
{
    return orv_d().dragging;
}

AbstractTabBar::SelectionBehavior AbstractTabBar::selectionBehaviorOnRemove() const
{
    return orv_d().selectionBehavior;
}

void AbstractTabBar::setSelectionBehaviorOnRemove(SelectionBehavior behavior)
{
    orv_d().selectionBehavior = behavior;
}

bool AbstractTabBar::isScrollable() const
{
    return orv_d().scrollContainer != nullptr;
}

void AbstractTabBar::setScrollable(bool scrollable)
{
    AbstractTabBarPrivate &d = orv_d();
    if (scrollable == (d.scrollContainer != nullptr))
        return;
    ScrollContainer *old = d.scrollContainer;
    d.scrollContainer = nullptr;
    if (scrollable) {
        d.scrollContainer = new ScrollContainer(this);
        d.scrollContainer->show();
    }
    for (AbstractTab *tab : std::as_const(d.tabs))
        tab->setParent(scrollView());
    delete old;
    d.layoutDirty = true;
}

QWidget *AbstractTabBar::scrollView() const
{
    const AbstractTabBarPrivate &d = orv_d();
    if (d.scrollContainer != nullptr)
        return d.scrollContainer->viewWidget();
    return const_cast<AbstractTabBar *>(this);
}

bool AbstractTabBar::scrollButtonsBeside() const
{
    const AbstractTabBarPrivate &d = orv_d();
    return d.scrollContainer != nullptr && d.scrollContainer->scrollButtonsBeside();
}

void AbstractTabBar::setScrollButtonsBeside(bool beside)
{
    if (ScrollContainer *container = orv_d().scrollContainer)
        container->setScrollButtonsBeside(beside);
}

void AbstractTabBar::addWidgetToLeftSide(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (widget != nullptr)
        insertWidgetToLeftSide(0, widget, stretch, alignment);
}

void AbstractTabBar::addWidgetToRightSide(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (widget != nullptr)
        insertWidgetToRightSide(orv_d().leftSideCount(), widget, stretch, alignment);
}

int AbstractTabBar::insertWidgetToLeftSide(int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    AbstractTabBarPrivate &d = orv_d();
    if (widget == nullptr)
        return -1;
    const int left = d.leftSideCount();
    if (index < 0 || index > left) {
        qWarning("AbstractTabBar::insertWidgetToLeftSide: Index out of range (%d), appending widget", index);
        index = left;
    }
    d.adopt(widget, this);
    auto *entry = new SideEntry;
    entry->stretch = stretch;
    entry->widget = widget;
    entry->rightSide = false;
    entry->alignment = alignment;
    d.sideWidgets.insert(index, entry);
    d.watchSideWidget(widget);
    updateLayoutWidgets();
    return index;
}

int AbstractTabBar::insertWidgetToRightSide(int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    AbstractTabBarPrivate &d = orv_d();
    if (widget == nullptr)
        return -1;
    const int left = d.leftSideCount();
    if (index < left || index > d.sideWidgets.size()) {
        qWarning("AbstractTabBar::insertWidgetToRightSide: Index out of range (%d), appending widget", index);
        index = left;
    }
    d.adopt(widget, this);
    auto *entry = new SideEntry;
    entry->stretch = stretch;
    entry->widget = widget;
    entry->rightSide = true;
    entry->alignment = alignment;
    d.sideWidgets.insert(index, entry);
    d.watchSideWidget(widget);
    updateLayoutWidgets();
    return index;
}

void AbstractTabBar::removeWidget(QWidget *widget)
{
    AbstractTabBarPrivate &d = orv_d();
    for (int i = 0; i < d.sideWidgets.size(); ++i) {
        SideEntry *entry = d.sideWidgets.at(i);
        if (entry->widget != widget)
            continue;
        d.sideWidgets.removeAt(i);
        if (d.sideEntryCount(widget) == 0)
            disconnect(widget, &QObject::destroyed, this, nullptr);
        widget->hide();
        delete entry;
        updateLayoutWidgets();
        updateLayout(true);
        return;
    }
}

void AbstractTabBar::setDirectionRightSide(QBoxLayout::Direction direction)
{
    AbstractTabBarPrivate &d = orv_d();
    if (d.rightSideDirection == direction)
        return;
    d.rightSideDirection = direction;
    updateLayout(true);
}

int AbstractTabBar::indexToLastRightWidget() const
{
    const AbstractTabBarPrivate &d = orv_d();
    for (int i = int(d.sideWidgets.size()) - 1; i >= 0; --i) {
        if (!d.sideWidgets.at(i)->rightSide)
            return i;
    }
    return -1;
}

void AbstractTabBar::updateLayoutWidgets()
{
    AbstractTabBarPrivate &d = orv_d();
    d.layoutDirty = true;
    delete d.sideLayout;
    d.sideLayout = new QHBoxLayout;
    d.sideLayout->setContentsMargins(0, 0, 0, 0);
    bool stretched = false;
    for (const SideEntry *entry : std::as_const(d.sideWidgets)) {
        if (entry->rightSide && !stretched) {
            d.sideLayout->addStretch(0);
            stretched = true;
        }
        d.sideLayout->addWidget(entry->widget, entry->stretch, entry->alignment);
    }
    if (!stretched)
        d.sideLayout->addStretch(0);
}

void AbstractTabBar::moveTab(int from, int to)
{
    AbstractTabBarPrivate &d = orv_d();
    if (from == to || !isIndexValid(from) || !isIndexValid(to))
        return;
    const int oldCurrent = d.currentIndex;
    d.tabs.move(from, to);
    for (AbstractTab *tab : std::as_const(d.tabs)) {
        int &previous = tab->orv_d().previousIndex;
        if (previous >= 0)
            previous = AbstractTabBarPrivate::calcPosition(from, to, previous);
    }
    if (d.currentIndex >= 0)
        d.currentIndex = AbstractTabBarPrivate::calcPosition(from, to, d.currentIndex);
    d.calcFirstLastVisible();
    d.layoutDirty = true;
    if (isVisible() && !d.dragging)
        updateLayout(false);
    update();
    const int current = d.currentIndex;
    const QPointer<AbstractTabBar> guard(this);
    Q_EMIT tabMoved(from, to);
    if (!guard.isNull() && current != oldCurrent)
        Q_EMIT currentChanged(current);
}

int AbstractTabBar::overlapping() const
{
    return 0;
}

void AbstractTabBar::setLayoutDirty()
{
    orv_d().layoutDirty = true;
}

QSize AbstractTabBar::calcSizeHint() const
{
    auto &d = const_cast<AbstractTabBarPrivate &>(orv_d());
    d.visibleTabs.clear();
    QSize result(0, 0);
    for (AbstractTab *tab : std::as_const(d.tabs)) {
        if (tab->isHidden())
            continue;
        d.visibleTabs.append(tab);
        const QSize hint = tab->sizeHint();
        tab->orv_d().sizeHint = hint;
        tab->orv_d().minimumSize = d.elideMode == Qt::ElideNone ? hint : tab->minimumSizeHint();
        result.rwidth() += hint.width();
        result.setHeight(qMax(result.height(), hint.height()));
    }
    for (AbstractTab *tab : std::as_const(d.visibleTabs)) {
        tab->orv_d().sizeHint.setHeight(result.height());
        tab->orv_d().minimumSize.setHeight(result.height());
    }
    return result;
}

QSize AbstractTabBar::sizeHint() const
{
    QSize size = calcSizeHint();
    if (QHBoxLayout *side = orv_d().sideLayout) {
        side->invalidate();
        size.setHeight(qMax(size.height(), side->sizeHint().height()));
    }
    return size;
}

QRect AbstractTabBar::calcCenterRect() const
{
    const AbstractTabBarPrivate &d = orv_d();
    // Side widgets are placed mirrored right to left: the leading ones are at
    // the right end and the trailing ones follow the tabs to their left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int left = 0;
    int right = width();
    bool trailingFound = false;
    for (const SideEntry *entry : d.sideWidgets) {
        if (entry->widget->isHidden())
            continue;
        const QRect g = entry->widget->geometry();
        if (!entry->rightSide) {
            if (rtl)
                right = qMin(right, g.left());
            else
                left = qMax(left, g.right() + 1);
        } else if (!trailingFound) {
            if (rtl)
                left = g.right() + 1;
            else
                right = g.left();
            trailingFound = true;
        }
    }
    return QRect(left, 0, qMax(0, right - left), height());
}

QSize AbstractTabBar::calcMinSize(QWidget *widget)
{
    if (widget == nullptr)
        return QSize(0, 0);
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minHint = widget->minimumSizeHint();
    QSize size(0, 0);
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        size.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? minHint.width()
                                                                           : qMax(hint.width(), minHint.width()));
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        size.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? minHint.height()
                                                                         : qMax(hint.height(), minHint.height()));
    size = size.boundedTo(widget->maximumSize());
    if (widget->minimumWidth() > 0)
        size.setWidth(widget->minimumWidth());
    if (widget->minimumHeight() > 0)
        size.setHeight(widget->minimumHeight());
    return size.expandedTo(QSize(0, 0));
}

void AbstractTabBar::setLayoutHeld(bool held)
{
    orv_d().layoutHeld = held;
}

void AbstractTabBar::updateLayout(bool force)
{
    AbstractTabBarPrivate &d = orv_d();
    if (!force && !d.layoutDirty)
        return;
    if (d.layoutHeld) {
        d.layoutDirty = true;
        return;
    }
    d.layoutDirty = false;
    const int w = calcSizeHint().width();
    const int n = int(d.visibleTabs.size());
    const Qt::LayoutDirection direction = layoutDirection();

    if (d.sideLayout != nullptr) {
        // The side layout has no parent widget, so it does not mirror itself.
        d.sideLayout->setDirection(direction == Qt::RightToLeft ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
        QRect side = rect();
        side.setBottom(side.bottom() - overlapping());
        if (d.rightSideDirection == QBoxLayout::LeftToRight) {
            int wanted = w;
            for (const SideEntry *entry : std::as_const(d.sideWidgets)) {
                if (!entry->widget->isHidden())
                    wanted += entry->widget->sizeHint().width();
            }
            if (wanted < side.width())
                side.setWidth(wanted);
            d.sideLayout->setGeometry(QStyle::visualRect(direction, rect(), side));
        } else if (d.rightSideDirection == QBoxLayout::RightToLeft) {
            d.sideLayout->setGeometry(side);
        }
    }

    const QRect center = calcCenterRect();
    int shrink = 0;
    if (n > 0 && center.width() < w)
        shrink = qRound(double(w - center.width()) / n) + 1;
    // Without a scroll container the tabs are children of the bar and start
    // after the left-side widgets.
    const int start = d.scrollContainer != nullptr ? 0 : center.left();
    int x = start;
    QList<QRect> logical;
    logical.reserve(n);
    for (AbstractTab *tab : std::as_const(d.visibleTabs)) {
        QSize size = tab->orv_d().sizeHint;
        if (shrink > 0)
            size.setWidth(qMax(tab->orv_d().minimumSize.width(), size.width() - shrink));
        logical.append(QRect(QPoint(x, center.height() - size.height()), size));
        x += size.width();
    }
    // Right to left, the first tab sits at the right end: of the centre, or
    // of the scrolled view, which is exactly as wide as the tabs.
    const QRect span = d.scrollContainer != nullptr ? QRect(0, 0, x, center.height())
                                                    : QRect(center.left(), 0, center.width(), center.height());
    for (int i = 0; i < n; ++i)
        d.visibleTabs.at(i)->setGeometry(QStyle::visualRect(direction, span, logical.at(i)));
    if (d.scrollContainer != nullptr) {
        if (d.scrollContainer->geometry() == center)
            d.scrollContainer->updateLayout();
        else
            d.scrollContainer->setGeometry(center);
        // A hidden container lays out only when shown; keep its columns current.
        if (!d.scrollContainer->isVisible())
            d.scrollContainer->updateLayout();
    }
    d.refreshCloseHover();
}

void AbstractTabBar::closeButtonPressed(int index)
{
    if (index != -1)
        Q_EMIT tabCloseRequested(index);
}

void AbstractTabBar::moveTabOffset(int index, int offset)
{
    if (!isIndexValid(index))
        return;
    orv_d().tabs.at(index)->orv_d().dragOffset = offset;
    update();
}

bool AbstractTabBar::event(QEvent *event)
{
    AbstractTabBarPrivate &d = orv_d();
    if (event->type() == QEvent::Shortcut) {
        const int id = static_cast<QShortcutEvent *>(event)->shortcutId();
        for (int i = 0; i < d.tabs.size(); ++i) {
            if (d.tabs.at(i)->orv_d().shortcutId == id) {
                setCurrentIndex(i);
                event->accept();
                return true;
            }
        }
    } else if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = d.indexAtPos(help->pos());
        if (index >= 0 && !d.tabs.at(index)->orv_d().toolTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), d.tabs.at(index)->orv_d().toolTip, this);
            return true;
        }
    }
    return QWidget::event(event);
}

void AbstractTabBar::mousePressEvent(QMouseEvent *event)
{
    AbstractTabBarPrivate &d = orv_d();
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (d.movable && d.pressedIndex != -1)
        d.moveTabStopped(d.pressedIndex);
    const QPoint pos = event->position().toPoint();
    const int index = d.indexAtPos(pos);
    if (index < 0) {
        event->ignore();
        return;
    }
    event->accept();
    d.pressedIndex = index;
    if (d.movable) {
        d.pressPoint = pos;
        d.pressOriginIndex = index;
    }
}

void AbstractTabBar::mouseMoveEvent(QMouseEvent *event)
{
    AbstractTabBarPrivate &d = orv_d();
    if (d.movable) {
        const QPoint pos = event->position().toPoint();
        if (d.pressedIndex != -1 && event->buttons() == Qt::NoButton)
            d.moveTabStopped(d.pressedIndex);
        if (!d.dragging && d.pressedIndex != -1
            && (pos - d.pressPoint).manhattanLength() > QApplication::startDragDistance()) {
            d.dragging = true;
            d.createMovableTab();
        }
        if (d.dragging && event->buttons() == Qt::LeftButton && isIndexValid(d.pressedIndex)) {
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            for (int guard = 0; guard < d.tabs.size(); ++guard) {
                const int offset = pos.x() - d.pressPoint.x();
                d.tabs.at(d.pressedIndex)->orv_d().dragOffset = offset;
                if (offset == 0)
                    break;
                const QRect dragged = tabRect(d.pressedIndex).translated(offset, 0);
                const int target = d.indexAtPos(offset < 0 ? dragged.topLeft() : dragged.topRight());
                if (target < 0 || target == d.pressedIndex)
                    break;
                int step = offset > 0 ? 1 : -1;
                if (rtl)
                    step = -step;
                const int neighbour = d.pressedIndex + step;
                if (!isIndexValid(neighbour) || qAbs(offset) <= d.tabs.at(target)->width() / 2)
                    break;
                d.moveTabPosition(neighbour, d.pressedIndex);
            }
            update();
        }
    }
    if (event->buttons() != Qt::LeftButton)
        event->ignore();
}

void AbstractTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    AbstractTabBarPrivate &d = orv_d();
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const int origin = d.pressOriginIndex;
    const int pressed = d.pressedIndex;
    const bool dropped = d.stopAnimation();
    d.pressedIndex = -1;
    d.pressOriginIndex = -1;
    if (dropped && origin != pressed)
        Q_EMIT tabMoved(origin, pressed);
}

void AbstractTabBar::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    orv_d().setCurrentNextEnabledIndex(delta > 0 ? -1 : 1);
    event->accept();
}

void AbstractTabBar::keyPressEvent(QKeyEvent *event)
{
    AbstractTabBarPrivate &d = orv_d();
    if (d.handleKey(event, d.focusedTab()))
        return;
    switch (event->key()) {
    case Qt::Key_Escape: {
        const int origin = d.pressOriginIndex;
        const int pressed = d.pressedIndex;
        if (d.stopAnimation()) {
            d.pressedIndex = -1;
            d.pressOriginIndex = -1;
            if (isIndexValid(origin) && isIndexValid(pressed) && origin != pressed) {
                // Back to the press origin without announcing a move.
                const QSignalBlocker blocker(this);
                moveTab(pressed, origin);
            }
            d.moveTabStopped(-1);
        }
        event->ignore();
        break;
    }
    default:
        event->ignore();
        break;
    }
}

void AbstractTabBar::paintEvent(QPaintEvent *)
{
    AbstractTabBarPrivate &d = orv_d();
    d.ensureLaidOut();
    QPainter painter(this);
    QStyleOptionTabBarBase option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.documentMode = false;
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    if (parentWidget() != nullptr && overlap > 0)
        option.rect = QRect(0, height() - overlap, width(), overlap);
    for (int i = 0; i < d.tabs.size(); ++i)
        option.tabBarRect |= tabRect(i);
    const int selected = d.dragging ? d.pressedIndex : d.currentIndex;
    option.selectedTabRect = tabRect(selected);
    paintTabBarBase(&painter, &option);

    if (isIndexValid(selected)) {
        const QRect rect = tabRect(selected).translated(d.tabs.at(selected)->orv_d().dragOffset, 0);
        if (d.dragging && d.movableTab != nullptr) {
            const int tabOverlap = style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this);
            d.movableTab->setGeometry(rect.adjusted(-tabOverlap, 0, tabOverlap, 0));
        }
    }
}

void AbstractTabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout(true);
    AbstractTabBarPrivate &d = orv_d();
    if (d.scrollContainer != nullptr)
        d.scrollContainer->moveTo(d.visibleIndexOf(currentIndex()));
}

void AbstractTabBar::showEvent(QShowEvent *)
{
}

void AbstractTabBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LayoutDirectionChange) {
        if (QHBoxLayout *side = orv_d().sideLayout)
            side->invalidate();
        updateLayout(true);
    }
    QWidget::changeEvent(event);
}
