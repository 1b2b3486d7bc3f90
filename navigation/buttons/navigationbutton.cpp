#include "navigationbutton.h"

#include "paintinghelpers.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

NavigationButton::NavigationButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
}

NavigationButton::~NavigationButton() = default;

bool NavigationButton::hasKeyFocus() const
{
    return hasFocus() && m_keyFocus;
}

void NavigationButton::paintFocus(QPainter *painter)
{
    if (hasKeyFocus())
        orv_paint_keyboard_focus(painter, rect(), palette().color(foregroundRole()));
}

void NavigationButton::paintLight(QPainter *painter, bool paintBackground, const QRect &rect)
{
    if (!underMouse())
        return;
    const QRect r = rect.isEmpty() ? this->rect() : rect;
    if (paintBackground)
        orv_paintLight(this, painter, r);
    orv_paintLightFrame(this, painter, r);
}

bool NavigationButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverMove)
        update();
    // Whoever presses keys on the button works from the keyboard, however the
    // focus came.
    if (event->type() == QEvent::KeyPress && hasFocus() && !m_keyFocus) {
        m_keyFocus = true;
        update();
    }
    return QAbstractButton::event(event);
}

void NavigationButton::mousePressEvent(QMouseEvent *event)
{
    // A receiver of pressed() may delete the button.
    const QPointer<NavigationButton> self(this);
    QAbstractButton::mousePressEvent(event);
    if (self && event->button() == Qt::LeftButton)
        orv_clickLight(this);
}

void NavigationButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Back from the window or a pane switched away, the focus shows as it did.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_keyFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                     || reason == Qt::ShortcutFocusReason;
    update();
}

void NavigationButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason)
        m_keyFocus = false;
    update();
}

void NavigationButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void NavigationButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void NavigationButton::paintEvent(QPaintEvent *)
{
}

class NavigationItemPrivate
{
public:
    QString brief;
    QString description;
    QPointer<QAction> action; // an action may die before the item bound to it
    // The action's state last passed on: what the application sets on the
    // item itself holds until the action's state changes.
    bool actionEnabled = true;
    bool actionVisible = true;
};

NavigationItem::NavigationItem(QWidget *parent, const QIcon &icon, const QString &text)
    : NavigationButton(parent)
    , orv_d_ptr(new NavigationItemPrivate)
{
    setIcon(icon);
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
}

NavigationItem::~NavigationItem()
{
    delete orv_d_ptr;
}

QAction *NavigationItem::defaultAction() const
{
    return orv_d().action;
}

void NavigationItem::setDefaultAction(QAction *action)
{
    orv_d().action = action;
    actionChanged();
}

const QString &NavigationItem::brief() const
{
    return orv_d().brief;
}

const QString &NavigationItem::description() const
{
    return orv_d().description;
}

void NavigationItem::setDescription(const QString &brief, const QString &description)
{
    orv_d().brief = brief;
    orv_d().description = description;
    updateToolTip();
}

void NavigationItem::setSymbolIcon(SegoeMDL2Font::IconSymbol symbol)
{
    setIcon(SegoeMDL2Font::icon(symbol, QColor()));
}

void NavigationItem::actionChanged()
{
    updateToolTip();
    updateFocusPolicy();
    followActionState(true);
}

void NavigationItem::followActionState(bool visibility)
{
    // As a tool button follows its default action: a disabled command takes
    // neither the focus nor a click, a hidden one is not there at all.
    NavigationItemPrivate &d = orv_d();
    QAction *action = d.action;
    if (!action)
        return;
    if (action->isEnabled() != d.actionEnabled) {
        d.actionEnabled = action->isEnabled();
        setEnabled(d.actionEnabled);
    }
    if (visibility && action->isVisible() != d.actionVisible) {
        d.actionVisible = action->isVisible();
        setVisible(d.actionVisible);
    }
}

QIcon NavigationItem::actualIcon() const
{
    QIcon result = icon();
    if (result.isNull() && orv_d().action)
        result = orv_d().action->icon();
    return result;
}

void NavigationItem::acceptClick()
{
    QAction *action = orv_d().action;
    if (!action)
        return;
    if (action->isCheckable())
        action->toggle();
    else
        action->activate(QAction::Trigger);
}

void NavigationItem::updateToolTip()
{
    QString title = orv_d().brief;
    if (title.isEmpty())
        title = actualText();
    QString tip;
    if (title.isEmpty())
        tip = orv_d().description;
    else if (!orv_d().description.isEmpty())
        tip = QStringLiteral("<b>%1</b><p>%2</p>").arg(title, orv_d().description);
    else
        tip = title;
    setToolTip(tip);
}

QString NavigationItem::actualText() const
{
    QString result = text();
    // An action's text marks its mnemonic ("&Open", "Save && Close"): shown
    // as a tool button shows it, without the mark. The item's own text reads
    // as written.
    if (result.isEmpty() && orv_d().action)
        result = orv_d().action->iconText();
    return result;
}

bool NavigationItem::isCheckable() const
{
    return orv_d().action && orv_d().action->isCheckable();
}

bool NavigationItem::isChecked() const
{
    return orv_d().action && orv_d().action->isChecked();
}

bool NavigationItem::isSeparator() const
{
    return orv_d().action && orv_d().action->isSeparator();
}

void NavigationItem::updateFocusPolicy()
{
    setFocusPolicy(isSeparator() ? Qt::NoFocus : Qt::StrongFocus);
}

void NavigationItem::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter choose an item as Space does, once however long the
    // key is held; not one a widget it holds passed on (a line edit's Return).
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && hasFocus()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat())
            click();
        return;
    }
    NavigationButton::keyPressEvent(event);
}

void NavigationItem::nextCheckState()
{
    NavigationButton::nextCheckState();
    acceptClick();
}

void NavigationItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The click may run a command that deletes this item (one that removes
    // its own action, or closes the window).
    QPointer<NavigationItem> guard(this);
    NavigationButton::mouseReleaseEvent(event);
    if (!guard) {
        event->accept();
        return;
    }
    if (rect().contains(event->position().toPoint()))
        event->accept();
    else
        event->ignore();
    update();
}

void NavigationItem::enterEvent(QEnterEvent *event)
{
    NavigationButton::enterEvent(event);
    update();
}

void NavigationItem::leaveEvent(QEvent *event)
{
    NavigationButton::leaveEvent(event);
    update();
}

void NavigationItem::showEvent(QShowEvent *)
{
}
