#include "scrollwidgetbar_p.h"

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
    for (QWidget *widget : std::as_const(orv_d().widgets))
        disconnect(widget, &QObject::destroyed, this, nullptr);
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
    if (widget != nullptr && !orv_d().widgets.contains(widget))
        disconnect(widget, &QObject::destroyed, this, nullptr);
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
    if (--d.updateCount == 0)
        updateItemsLayout();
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
    const QWidget *widget = getWidget(column);
    return widget != nullptr ? widget->sizeHint() : QSize();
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

bool ScrollWidgetBar::focusNextPrevChild(bool next)
{
    const ScrollWidgetBarPrivate &d = orv_d();
    int index = int(d.widgets.indexOf(focusWidget()));
    if (index < 0)
        index = next ? 0 : int(d.widgets.size()) - 1;
    else
        index += next ? 1 : -1;
    if (index < 0 || index >= d.widgets.size())
        return QWidget::focusNextPrevChild(next);
    QWidget *widget = d.widgets.at(index);
    widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    ensureVisible(getColumnIndex(widget));
    return true;
}
