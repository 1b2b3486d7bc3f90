#include "scrollwidgetbar_p.h"

#include <QtGui/QFocusEvent>

// The window's Tab walk enters and leaves the strip in strip order,
// whenever an entry was made and wherever the strip moved since: the entries
// from the given one on follow each other in the focus chain. Qt orders only
// widgets that take the focus; the two take it for the call.
static void orderFocusChain(ScrollWidgetBar *bar, int from)
{
    for (int i = qMax(0, from); i < bar->getWidgetCount(); ++i) {
        QWidget *previous = i == 0 ? static_cast<QWidget *>(bar) : bar->getWidget(i - 1);
        QWidget *widget = bar->getWidget(i);
        if (previous == widget || previous->window() != widget->window())
            continue;
        const Qt::FocusPolicy previousPolicy = previous->focusPolicy();
        const Qt::FocusPolicy policy = widget->focusPolicy();
        previous->setFocusPolicy(Qt::StrongFocus);
        widget->setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(previous, widget);
        previous->setFocusPolicy(previousPolicy);
        widget->setFocusPolicy(policy);
    }
}

ScrollWidgetBar::ScrollWidgetBar(QWidget *parent, Qt::Orientation orientation)
    : AbstractScrollWidgetBar(*new ScrollWidgetBarPrivate, parent, orientation)
{
}

ScrollWidgetBar::ScrollWidgetBar(ScrollWidgetBarPrivate &d, QWidget *parent, Qt::Orientation orientation)
    : AbstractScrollWidgetBar(d, parent, orientation)
{
}

ScrollWidgetBar::~ScrollWidgetBar()
{
    // The widgets die with the view in the base destructor; nothing is left to forget then.
    for (QWidget *widget : std::as_const(orv_d().widgets)) {
        disconnect(widget, &QObject::destroyed, this, nullptr);
        widget->removeEventFilter(this);
    }
}

void ScrollWidgetBar::addWidget(QWidget *widget)
{
    if (widget == nullptr)
        return;
    beginUpdate();
    const bool hidden = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden();
    widget->setParent(viewWidget());
    // Reparenting hides a widget; one not hidden on purpose shows with the bar.
    if (!hidden)
        widget->setVisible(true);
    orv_d().widgets.append(widget);
    // Shown or hidden later, it takes or gives up its place in the strip.
    widget->installEventFilter(this);
    orderFocusChain(this, int(orv_d().widgets.size()) - 1);
    // A widget its owner deletes leaves the list rather than dangle in it.
    connect(widget, &QObject::destroyed, this, [this](QObject *object) {
        orv_d().widgets.removeAll(static_cast<QWidget *>(object));
        beginUpdate();
        endUpdate();
    });
    endUpdate();
}

void ScrollWidgetBar::removeWidget(QWidget *widget)
{
    beginUpdate();
    orv_d().widgets.removeOne(widget);
    if (widget != nullptr && !orv_d().widgets.contains(widget)) {
        disconnect(widget, &QObject::destroyed, this, nullptr);
        widget->removeEventFilter(this);
    }
    endUpdate();
}

int ScrollWidgetBar::getWidgetCount() const
{
    return int(orv_d().widgets.size());
}

QWidget *ScrollWidgetBar::getWidget(int index) const
{
    const QList<QWidget *> &list = orv_d().widgets;
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

const QList<QWidget *> &ScrollWidgetBar::widgets() const
{
    return orv_d().widgets;
}

void ScrollWidgetBar::beginUpdate()
{
    ++orv_d().updateCount;
}

void ScrollWidgetBar::endUpdate()
{
    ScrollWidgetBarPrivate &d = orv_d();
    if (d.updateCount == 0)
        return;
    if (--d.updateCount == 0) {
        updateItemsLayout();
        // The content widget and the scroll range follow the entries: one
        // added to a shown strip is drawn where the user can reach it.
        updateLayout();
    }
}

bool ScrollWidgetBar::isUpdating() const
{
    return orv_d().updateCount > 0;
}

int ScrollWidgetBar::getColumnCount() const
{
    return getWidgetCount();
}

QSize ScrollWidgetBar::getColumnSize(int column) const
{
    // A hidden entry takes no place in the strip.
    const QWidget *widget = getWidget(column);
    return widget != nullptr && !widget->isHidden() ? widget->sizeHint() : QSize();
}

bool ScrollWidgetBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (!isUpdating() && orv_d().widgets.contains(static_cast<QWidget *>(watched))) {
            beginUpdate();
            endUpdate();
        }
        break;
    default:
        break;
    }
    return AbstractScrollWidgetBar::eventFilter(watched, event);
}

int ScrollWidgetBar::getColumnIndex(QWidget *widget) const
{
    return int(orv_d().widgets.indexOf(widget));
}

void ScrollWidgetBar::updateItemsLayout()
{
    const ScrollWidgetBarPrivate &d = orv_d();
    if (isUpdating())
        return;
    int x = d.margins.left();
    int y = d.margins.top();
    for (QWidget *widget : d.widgets) {
        if (widget->isHidden())
            continue;
        const QSize size = widget->sizeHint();
        widget->setGeometry(QRect(QPoint(x, y), size));
        if (d.orientation == Qt::Horizontal)
            x += size.width() + d.itemIndent;
        else
            y += size.height() + d.itemIndent;
    }
}

namespace {

// Whether Tab may stop at the widget, as the window's own walk decides it.
bool takesTabFocus(const QWidget *widget, const QWidget *bar)
{
    return widget->isEnabled() && widget->isVisibleTo(bar) && (widget->focusPolicy() & Qt::TabFocus)
        && widget->focusProxy() == nullptr;
}

} // namespace

// The stops in strip order, each entry and then what inside it takes the
// focus, with the index of the entry each belongs to.
static QList<QWidget *> stripStops(const QList<QWidget *> &widgets, const QWidget *bar, QList<int> *entries)
{
    QList<QWidget *> stops;
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *entry = widgets.at(i);
        if (!entry->isEnabled() || !entry->isVisibleTo(bar))
            continue;
        if (takesTabFocus(entry, bar)) {
            stops.append(entry);
            entries->append(i);
        }
        // The whole chain: what the entry holds need not follow it there.
        for (QWidget *w = entry->nextInFocusChain(); w != nullptr && w != entry; w = w->nextInFocusChain()) {
            if (entry->isAncestorOf(w) && takesTabFocus(w, bar)) {
                stops.append(w);
                entries->append(i);
            }
        }
    }
    return stops;
}

// Scrolls the entry that holds the stop into view.
static void scrollToStop(ScrollWidgetBar *bar, QWidget *stop)
{
    for (int i = 0; i < bar->getWidgetCount(); ++i) {
        if (bar->getWidget(i) == stop || bar->getWidget(i)->isAncestorOf(stop)) {
            bar->ensureVisible(i);
            return;
        }
    }
}

QWidget *ScrollWidgetBar::nextFocusWidget(bool next) const
{
    const ScrollWidgetBarPrivate &d = orv_d();
    QList<int> entries;
    const QList<QWidget *> stops = stripStops(d.widgets, this, &entries);
    QWidget *focus = focusWidget();
    // On the strip itself (a stop before its entries), Tab enters the strip
    // and Shift+Tab leaves it.
    if (focus == this)
        return next && !stops.isEmpty() ? stops.first() : nullptr;
    const int at = int(stops.indexOf(focus));
    if (at >= 0) {
        const int to = at + (next ? 1 : -1);
        return to >= 0 && to < stops.size() ? stops.at(to) : nullptr;
    }
    // The focus is on something Tab does not stop at (or outside the
    // entries): go on from the entry that holds it.
    int entry = -1;
    for (int i = 0; focus != nullptr && entry < 0 && i < d.widgets.size(); ++i) {
        if (d.widgets.at(i) == focus || d.widgets.at(i)->isAncestorOf(focus))
            entry = i;
    }
    if (entry < 0)
        return stops.isEmpty() ? nullptr : (next ? stops.first() : stops.last());
    if (next) {
        for (int i = 0; i < stops.size(); ++i) {
            if (entries.at(i) > entry)
                return stops.at(i);
        }
    } else {
        for (int i = int(stops.size()) - 1; i >= 0; --i) {
            if (entries.at(i) < entry)
                return stops.at(i);
        }
    }
    return nullptr;
}

bool ScrollWidgetBar::focusNextPrevChild(bool next)
{
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (QWidget *widget = nextFocusWidget(next)) {
        widget->setFocus(reason);
        scrollToStop(this, widget);
        return true;
    }
    // Past either end the walk leaves the strip for the window's next stop
    // after (or before) the strip's own place in the focus chain, whatever
    // order its entries joined the chain in.
    QWidget *top = window();
    const auto step = [next](QWidget *w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
    const auto stopOf = [&](QWidget *from, bool outsideOnly) -> QWidget * {
        for (QWidget *w = step(from); w != nullptr && w != from; w = step(w)) {
            if (outsideOnly && (w == this || isAncestorOf(w)))
                continue;
            if (w->window() == top && takesTabFocus(w, top))
                return w;
        }
        return nullptr;
    };
    QWidget *from = focusWidget();
    // Backwards from the first entry the strip itself comes first, where it
    // takes the focus.
    QWidget *target = !next && from != this && takesTabFocus(this, top) ? this : stopOf(this, true);
    // Where the window's own walk lands there, it runs (and any parent that
    // steers Tab keeps its say).
    if (target != this && (target == nullptr || from == nullptr || stopOf(from, false) == target))
        return QWidget::focusNextPrevChild(next);
    orv_d().backtabToStrip = target == this;
    target->setFocus(reason);
    orv_d().backtabToStrip = false;
    return true;
}

void ScrollWidgetBar::showEvent(QShowEvent *event)
{
    AbstractScrollWidgetBar::showEvent(event);
    // Moving the strip (or a widget that holds it) to another window
    // reorders the focus chain by Qt's rules.
    orderFocusChain(this, 0);
}

void ScrollWidgetBar::focusInEvent(QFocusEvent *event)
{
    AbstractScrollWidgetBar::focusInEvent(event);
    // Going backwards the window's walk stops at the strip before its
    // entries; from outside, Shift+Tab goes on to the strip's last stop.
    if (event->reason() != Qt::BacktabFocusReason || orv_d().backtabToStrip)
        return;
    QList<int> entries;
    const QList<QWidget *> stops = stripStops(orv_d().widgets, this, &entries);
    if (!stops.isEmpty()) {
        stops.last()->setFocus(Qt::BacktabFocusReason);
        scrollToStop(this, stops.last());
    }
}
