#include "popupmenu_p.h"

#include "commonstyle_p.h"
#include "dpihelpers.h"
#include "styleoptionmenuscrollitem.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPointingDevice>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidgetAction>
#include <QtWidgets/private/qmenu_p.h>
#include <QtWidgets/private/qwidget_p.h>

#include <algorithm>

namespace {

const char *const IgnorePaintProperty = "PopupMenuIgnorePaint";
const char *const SplitActionProperty = "SplitActionPopup_";

// The widgets a widget action made for its containers; QWidgetAction keeps
// the list protected. A member pointer taken through a subclass names the
// base's member and may be applied to any QWidgetAction.
struct WidgetActionAccess : QWidgetAction
{
    using QWidgetAction::createdWidgets;
};

QList<QWidget *> createdWidgets(const QWidgetAction *action)
{
    const auto member = &WidgetActionAccess::createdWidgets;
    return (action->*member)();
}

} // namespace

// --- PopupMenuPrivate ---

PopupMenuPrivate::PopupMenuPrivate()
    : QObject(nullptr)
{
}

PopupMenuPrivate::~PopupMenuPrivate() = default;

PopupMenuPrivate *PopupMenuPrivate::_get(PopupMenu *menu)
{
    return menu != nullptr ? menu->orv_d_ptr : nullptr;
}

const PopupMenuPrivate *PopupMenuPrivate::_get(const PopupMenu *menu)
{
    return menu != nullptr ? menu->orv_d_ptr : nullptr;
}

void PopupMenuPrivate::setFrameMargins(const QMargins &margins)
{
    if (m_frameMargins != margins)
        m_frameMargins = margins;
}

void PopupMenuPrivate::styleChanged()
{
    updateMargins();
    orv_p().updateLayout();
}

QMargins PopupMenuPrivate::styleFrameMargins() const
{
    return CommonStylePrivate::menuFrameMargins(m_public);
}

void PopupMenuPrivate::updateMargins()
{
    setFrameMargins(styleFrameMargins());
}

void PopupMenuPrivate::updateActionRects()
{
    PopupMenu &menu = orv_p();
    if (m_scrollMenuBar == nullptr)
        return;
    const QMargins s = styleFrameMargins();
    const QMargins &f = m_frameMargins;
    const int off = m_scrollMenuBar->scrollOffset();
    const bool multiColumn = menu.isMultiColumn();

    // The margins carry the scroll offset, so that QMenu hit-tests the visible
    // page. When they change, an invalid resize marks QMenu's items dirty;
    // unchanged margins leave QMenu's rectangles as they are.
    const QMargins margins = multiColumn
        ? QMargins(f.left() - s.left() + off, f.top() - s.top(), -off, f.bottom() - s.bottom())
        : QMargins(f.left() - s.left(), f.top() - s.top() + off, f.right() - s.right(), -32767);
    // QWidget::contentsMargins() reports negative margins as 0, so the
    // margins last applied are kept here.
    if (!m_marginsApplied || margins != m_appliedMargins) {
        m_marginsApplied = true;
        m_appliedMargins = margins;
        m_updatingRects = true;
        // QMenu does not take new margins as a reason to lay out again; the
        // resize, after them, makes it.
        menu.setContentsMargins(margins);
        QResizeEvent resize{ QSize(), QSize() };
        menu.event(&resize);
        m_updatingRects = false;
    }

    const QList<QAction *> actions = menu.actions();
    if (multiColumn) {
        const int m = menu.style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, &menu);
        m_columnSizes.clear();
        m_columnFirstActions.clear();
        int w = 0;
        int left = 0;
        for (int i = 0; i < actions.size(); ++i) {
            const QRect r = menu.actionGeometry(actions.at(i));
            if (r.isNull())
                continue;
            w = qMax(w, r.width());
            if (m_columnSizes.isEmpty() || r.left() > left) {
                m_columnSizes.append(QSize(w + m, 0));
                m_columnFirstActions.append(i);
                left = r.left();
                w = 0;
            }
            m_columnSizes.last().rheight() += r.height();
        }
    }

    auto *view = static_cast<PopupMenuView *>(m_scrollMenuBar->viewWidget());
    const QPoint toView = view->menuToView();
    for (QAction *action : actions) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction == nullptr)
            continue;
        QList<QWidget *> widgets = createdWidgets(widgetAction);
        // A default widget is handed out without joining that list.
        if (QWidget *defaultWidget = widgetAction->defaultWidget())
            widgets.append(defaultWidget);
        for (QWidget *widget : widgets) {
            if (widget->parentWidget() == &menu) {
                widget->setParent(view);
                action->setProperty(IgnorePaintProperty, true);
                break;
            }
        }
        // QMenu places the widget in its own coordinates; the view paints at
        // the unscrolled place.
        for (QWidget *widget : widgets) {
            if (widget->parentWidget() == view) {
                widget->setGeometry(menu.actionGeometry(action).translated(toView));
                widget->setVisible(action->isVisible());
            }
        }
    }
}

int PopupMenuPrivate::columnOfAction(const QAction *action) const
{
    if (m_public == nullptr || action == nullptr)
        return -1;
    const int index = int(m_public->actions().indexOf(const_cast<QAction *>(action)));
    if (index < 0 || !m_public->isMultiColumn())
        return index;
    const auto after = std::upper_bound(m_columnFirstActions.cbegin(), m_columnFirstActions.cend(), index);
    return int(after - m_columnFirstActions.cbegin()) - 1;
}

bool PopupMenuPrivate::moveToNeighbourColumn(int step)
{
    PopupMenu &menu = orv_p();
    QAction *active = menu.activeAction();
    const int column = columnOfAction(active);
    const int target = column + step;
    if (column < 0 || target < 0 || target >= m_columnFirstActions.size())
        return false;
    const QList<QAction *> actions = menu.actions();
    const int first = m_columnFirstActions.at(target);
    const int end = target + 1 < m_columnFirstActions.size() ? m_columnFirstActions.at(target + 1) : int(actions.size());
    const bool disabledActive = menu.style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, &menu) != 0;
    // The item of that column at the height of the active one, or the
    // nearest one that can be active.
    const int y = menu.actionGeometry(active).center().y();
    QAction *best = nullptr;
    int bestDistance = 0;
    for (int i = first; i < end; ++i) {
        QAction *action = actions.at(i);
        const QRect r = menu.actionGeometry(action);
        if (r.isNull() || action->isSeparator() || !action->isVisible() || (!action->isEnabled() && !disabledActive))
            continue;
        const int distance = y < r.top() ? r.top() - y : (y > r.bottom() ? y - r.bottom() : 0);
        if (best == nullptr || distance < bestDistance) {
            best = action;
            bestDistance = distance;
        }
    }
    if (best == nullptr)
        return false;
    menu.setActiveAction(best);
    if (m_scrollMenuBar != nullptr)
        m_scrollMenuBar->ensureVisible(target);
    return true;
}

void PopupMenuPrivate::releaseDefaultWidgets()
{
    if (m_public == nullptr || m_scrollMenuBar == nullptr)
        return;
    QWidget *view = m_scrollMenuBar->viewWidget();
    const QList<QAction *> actions = m_public->actions();
    for (QAction *action : actions) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        QWidget *widget = widgetAction != nullptr ? widgetAction->defaultWidget() : nullptr;
        // QMenu hands it back to the action from its own child list.
        if (widget != nullptr && widget->parentWidget() == view)
            widget->setParent(m_public);
    }
}

bool PopupMenuPrivate::deliverInput(PopupMenu *menu, const std::function<void()> &handler)
{
    QPointer<PopupMenu> guard(menu);
    struct Pending
    {
        QPointer<QAction> action;
        bool triggered;
    };
    QList<Pending> pending;
    bool wasBlocked = false;
    bool hidden = false;
    {
        // Connected after QMenu's own slots, so it hears the actions in the
        // order QMenu would have announced them.
        QObject recorder;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            QObject::connect(action, &QAction::triggered, &recorder,
                             [&pending, action] { pending.append({ action, true }); });
            QObject::connect(action, &QAction::hovered, &recorder,
                             [&pending, action] { pending.append({ action, false }); });
        }
        const bool wasVisible = menu->isVisible();
        wasBlocked = menu->blockSignals(true);
        handler();
        if (guard.isNull())
            return false;
        menu->blockSignals(wasBlocked);
        hidden = wasVisible && !menu->isVisible();
    }
    if (wasBlocked)
        return true;
    if (hidden)
        Q_EMIT menu->aboutToHide();
    for (const Pending &entry : std::as_const(pending)) {
        if (guard.isNull())
            return false;
        if (entry.action.isNull())
            continue;
        if (entry.triggered)
            Q_EMIT menu->triggered(entry.action);
        else
            Q_EMIT menu->hovered(entry.action);
    }
    return !guard.isNull();
}

// --- PopupMenuBar ---

PopupMenuBar::PopupMenuBar(PopupMenu *menu)
    : AbstractScrollWidgetBar(menu, Qt::Vertical)
    , m_menu(menu)
{
    setPageIndent(0);
    setItemIndent(0);
    setMargins(QMargins());
    setAmimationSettings(300, QEasingCurve::OutCubic);
    setFocusProxy(menu);
}

int PopupMenuBar::getColumnCount() const
{
    const PopupMenuPrivate *d = PopupMenuPrivate::_get(m_menu);
    if (m_menu->isMultiColumn())
        return int(d->m_columnSizes.size());
    return int(m_menu->actions().size());
}

// QMenuPrivate's type information is not exported: the sanitizer's
// dynamic-type check of the member reads below could not link.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((no_sanitize("vptr")))
#endif
QSize PopupMenuBar::getColumnSize(int column) const
{
    if (column < 0 || column >= getColumnCount())
        return QSize();
    if (m_menu->isMultiColumn())
        return PopupMenuPrivate::_get(m_menu)->m_columnSizes.at(column);
    // QMenu finds an action's rectangle by searching its list, and measures
    // the screen on every request; reading its rectangles directly keeps a
    // long menu's layout linear. Asking for the first one brings them up to
    // date when they are dirty.
    const QMenuPrivate *md = QMenuPrivate::get(m_menu);
    const QList<QAction *> actions = m_menu->actions();
    if (md->itemsDirty || md->actionRects.size() != actions.size())
        m_menu->actionGeometry(actions.first());
    if (md->actionRects.size() == actions.size())
        return md->actionRects.at(column).size();
    return m_menu->actionGeometry(actions.at(column)).size();
}

void PopupMenuBar::syncPageIndent()
{
    // Without room of their own the arrows cover half of the first and the
    // last item shown.
    const int max = maxViewItemCount();
    const bool scrolls = orientation() == Qt::Vertical && max > 0 && getColumnCount() > max;
    setPageIndent(scrolls ? previousButton()->sizeHint().height() : 0);
}

void PopupMenuBar::updateLayout()
{
    syncPageIndent();
    AbstractScrollWidgetBar::updateLayout();
    const QPoint offset = getViewOffset();
    m_scrollOffset = orientation() == Qt::Vertical ? offset.y() : offset.x();
    PopupMenuPrivate::_get(m_menu)->updateActionRects();
}

void PopupMenuBar::keyPressEvent(QKeyEvent *event)
{
    // A key a widget of a widget action left unused goes on to the menu, as
    // in a QMenu (Return on a highlighted widget item runs it).
    event->ignore();
}

void PopupMenuBar::showActiveAction()
{
    QAction *active = m_menu->activeAction();
    if (active == nullptr)
        return;
    // In columns the strip scrolls by column, not by action.
    const int column = PopupMenuPrivate::_get(m_menu)->columnOfAction(active);
    if (column >= 0)
        ensureVisible(column);
}

void PopupMenuBar::paintEvent(QPaintEvent *)
{
}

QWidget *PopupMenuBar::createViewWidget()
{
    return new PopupMenuView(m_menu, this);
}

void PopupMenuBar::updateItemsLayout()
{
}

// --- PopupMenuView ---

PopupMenuView::PopupMenuView(PopupMenu *menu, QWidget *parent)
    : QWidget(parent)
    , m_menu(menu)
{
    setMouseTracking(true);
}

QPoint PopupMenuView::menuToView() const
{
    const PopupMenuBar *bar = PopupMenuPrivate::_get(m_menu)->scrollMenuBar();
    const int off = bar->scrollOffset();
    const QPoint shift = m_menu->isMultiColumn() ? QPoint(x() - off, 0) : QPoint(0, y() - off);
    return shift - mapTo(m_menu, QPoint(0, 0));
}

void PopupMenuView::forwardMouse(QMouseEvent *event)
{
    const QPointF local = mapTo(m_menu, event->position());
    QMouseEvent forwarded(event->type(), local, event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers(), QPointingDevice::primaryPointingDevice());
    const PopupMenuBar *bar = PopupMenuPrivate::_get(m_menu)->scrollMenuBar();
    QRect *recorded = nullptr;
    QRect saved;
    if (m_menu->isMultiColumn()) {
        // Columns scrolled in from the right lie beyond the menu's width, where
        // QMenu would see the pointer outside the menu.
        recorded = &QWidgetPrivate::get(m_menu)->data.crect;
        saved = *recorded;
        recorded->setWidth(saved.width() - bar->scrollOffset());
    }
    PopupMenu *menu = m_menu;
    QPointer<PopupMenu> guard(menu);
    const bool alive = PopupMenuPrivate::deliverInput(menu, [&] {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            menu->mousePressEvent(&forwarded);
            break;
        case QEvent::MouseButtonRelease:
            menu->mouseReleaseEvent(&forwarded);
            break;
        default:
            menu->mouseMoveEvent(&forwarded);
            break;
        }
        if (recorded != nullptr && !guard.isNull())
            *recorded = saved;
    });
    if (!alive) {
        // This view died with the menu. Accepted, the event is not handed on
        // to the parents Qt would read from the freed view.
        event->accept();
        return;
    }
    event->setAccepted(forwarded.isAccepted());
}

void PopupMenuView::mousePressEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void PopupMenuView::mouseReleaseEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void PopupMenuView::mouseMoveEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void PopupMenuView::enterEvent(QEnterEvent *event)
{
    m_menu->enterEvent(event);
}

void PopupMenuView::leaveEvent(QEvent *event)
{
    // A scroll button shown under a resting pointer takes it from the view,
    // but the pointer is still in the menu: QMenu would drop the item chosen
    // by keyboard. The menu hears of a real leave itself.
    if (m_menu->rect().contains(m_menu->mapFromGlobal(orv_cursor(m_menu))))
        return;
    m_menu->leaveEvent(event);
}

void PopupMenuView::paintEvent(QPaintEvent *event)
{
    const PopupMenuBar *bar = PopupMenuPrivate::_get(m_menu)->scrollMenuBar();
    QPainter painter(this);

    QRegion clip(bar->rect());
    for (const QAbstractButton *button : { bar->previousButton(), bar->nextButton() }) {
        // Not isVisible(): a menu rendered without being shown has arrows too.
        if (!button->isHidden())
            clip -= button->geometry();
    }
    clip.translate(mapFromParent(bar->rect().topLeft()));
    painter.setClipRegion(clip, Qt::IntersectClip);
    // Items under the arrows or beyond them do not reach the style.
    const QRegion shown = clip & event->region();

    const QPoint toView = menuToView();
    const QPoint cursor = mapFromGlobal(orv_cursor(this));
    const QList<QAction *> actions = m_menu->actions();
    for (QAction *action : actions) {
        if (action->property(IgnorePaintProperty).toBool())
            continue;
        const QRect r = m_menu->actionGeometry(action).translated(toView);
        if (!shown.intersects(r))
            continue;
        StyleOptionMenuScrollItem option;
        m_menu->initStyleOption(&option, action);
        option.rect = r;
        option.description = action->toolTip();
        if (action->property(SplitActionProperty).toBool()) {
            option.text.prepend(QLatin1String(SplitActionProperty));
            if (r.adjusted(0, 0, -20, 0).contains(cursor))
                option.checkType = QStyleOptionMenuItem::Exclusive;
        }
        m_menu->paintMenuItem(&painter, &option);
    }
}

// --- PopupMenu ---

PopupMenu::PopupMenu(QWidget *parent)
    : QMenu(parent)
    , orv_d_ptr(new PopupMenuPrivate)
{
    init();
}

PopupMenu::PopupMenu(PopupMenuPrivate &d, QWidget *parent)
    : QMenu(parent)
    , orv_d_ptr(&d)
{
    init();
}

void PopupMenu::init()
{
    PopupMenuPrivate &d = orv_d();
    d.setPublic(this);
    d.m_scrollMenuBar = new PopupMenuBar(this);
    d.m_scrollMenuBar->viewWidget();
    d.updateMargins();
    updateLayout();
}

PopupMenu::~PopupMenu()
{
    PopupMenuPrivate &d = orv_d();
    d.releaseDefaultWidgets();
    PopupMenuBar *bar = d.m_scrollMenuBar;
    d.m_scrollMenuBar = nullptr;
    delete bar;
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

bool PopupMenu::isMultiColumn() const
{
    const PopupMenuBar *bar = orv_d().m_scrollMenuBar;
    return bar != nullptr && bar->orientation() == Qt::Horizontal;
}

void PopupMenu::setMultiColumn(bool multiColumn)
{
    orv_d().m_scrollMenuBar->setOrientation(multiColumn ? Qt::Horizontal : Qt::Vertical);
}

int PopupMenu::maxItemCount() const
{
    return orv_d().m_scrollMenuBar->maxViewItemCount();
}

void PopupMenu::setMaxItemCount(int count)
{
    orv_d().m_scrollMenuBar->setMaxViewItemCount(count);
}

QWidget *PopupMenu::previewWidget() const
{
    return orv_d().m_previewWidget;
}

void PopupMenu::setPreviewWidget(QWidget *widget)
{
    PopupMenuPrivate &d = orv_d();
    if (d.m_previewWidget == widget)
        return;
    d.m_previewWidget = widget;
    if (widget != nullptr) {
        widget->setParent(this);
        widget->setFont(font());
    }
}

QRect PopupMenu::scrollMenuRect() const
{
    return orv_d().m_scrollMenuBar->geometry();
}

QSize PopupMenu::sizeHint() const
{
    auto &d = const_cast<PopupMenuPrivate &>(orv_d());
    d.m_scrollMenuBar->syncPageIndent();
    d.updateActionRects();
    QSize s = d.m_scrollMenuBar->sizeHint();
    if (d.m_previewWidget != nullptr)
        s.rwidth() += d.m_previewWidget->sizeHint().width();
    const QMargins &f = d.m_frameMargins;
    QSize size(f.left() + s.width() + f.right(), f.top() + s.height() + f.bottom());
    QStyleOption option;
    option.initFrom(this);
    size = style()->sizeFromContents(QStyle::CT_Menu, &option, size, this);
    if (isMultiColumn() && minimumWidth() > 0 && minimumWidth() < size.width())
        size.setWidth(minimumWidth());
    return size;
}

void PopupMenu::updateLayout()
{
    PopupMenuPrivate &d = orv_d();
    PopupMenuBar *bar = d.m_scrollMenuBar;
    if (bar == nullptr)
        return;
    const QMargins &f = d.m_frameMargins;
    const int stripWidth =
        d.m_previewWidget != nullptr ? bar->sizeHint().width() : width() - f.left() - f.right();
    const int stripHeight = height() - f.top() - f.bottom();
    bar->setGeometry(QRect(f.left(), f.top(), qMax(0, stripWidth), qMax(0, stripHeight)));
    // A hidden strip gets its resize event only when shown; lay it out now.
    bar->updateLayout();
    if (d.m_previewWidget != nullptr) {
        QSize size = d.m_previewWidget->sizeHint();
        size.setHeight(qMin(size.height(), qMax(0, stripHeight)));
        d.m_previewWidget->setGeometry(QRect(QPoint(f.left() + bar->width(), f.top()), size));
    }
}

void PopupMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(QStyle::CE_MenuItem, option, painter, this);
}

bool PopupMenu::event(QEvent *event)
{
    return QMenu::event(event);
}

void PopupMenu::keyPressEvent(QKeyEvent *event)
{
    if (isMultiColumn() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        && event->modifiers() == Qt::NoModifier) {
        QAction *active = activeAction();
        const bool forward = (event->key() == Qt::Key_Right) == (layoutDirection() == Qt::LeftToRight);
        // Right opens a submenu first, as in any menu.
        const bool opensMenu = forward && active != nullptr && active->menu() != nullptr && active->isEnabled();
        if (!opensMenu) {
            bool moved = false;
            const bool alive = PopupMenuPrivate::deliverInput(
                this, [this, forward, &moved] { moved = orv_d().moveToNeighbourColumn(forward ? 1 : -1); });
            if (!alive || moved) {
                event->accept();
                return;
            }
        }
    }
    // The key may close the menu, and a receiver may delete it.
    if (!PopupMenuPrivate::deliverInput(this, [this, event] { QMenu::keyPressEvent(event); })) {
        event->accept();
        return;
    }
    if (orv_d_ptr == nullptr || orv_d().m_scrollMenuBar == nullptr)
        return;
    orv_d().m_scrollMenuBar->showActiveAction();
}

void PopupMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.rect = rect();
    option.menuRect = rect();
    option.maxIconWidth = 0;
    option.state = QStyle::State_None;
    option.menuItemType = QStyleOptionMenuItem::EmptyArea;
    style()->drawControl(QStyle::CE_MenuEmptyArea, &option, &painter, this);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    style()->drawPrimitive(QStyle::PE_PanelMenu, &option, &painter, this);
}

void PopupMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!orv_d().m_updatingRects)
        updateLayout();
}

void PopupMenu::changeEvent(QEvent *event)
{
    QMenu::changeEvent(event);
    if (event->type() == QEvent::StyleChange && orv_d_ptr != nullptr)
        orv_d().styleChanged();
}
