#include "ribbonclickfocus_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QKeySequenceEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace {

// Set on each widget the rule was asked for; what changes inside it is
// looked at again from there.
const char ruleRootProperty[] = "_orv_clickFocusRoot";
// The policy a widget had before a click was kept from giving it the
// keyboard, so that it gets it back once it is an edit field.
const char keptPolicyProperty[] = "_orv_clickFocusPolicy";

Qt::FocusPolicy withoutClick(Qt::FocusPolicy policy)
{
    return (policy & Qt::TabFocus) == Qt::TabFocus ? Qt::TabFocus : Qt::NoFocus;
}

void keepFromClick(QWidget *widget)
{
    const Qt::FocusPolicy policy = widget->focusPolicy();
    if ((policy & Qt::ClickFocus) != Qt::ClickFocus)
        return;
    widget->setProperty(keptPolicyProperty, int(policy));
    widget->setFocusPolicy(withoutClick(policy));
}

void giveBackClick(QWidget *widget)
{
    const QVariant kept = widget->property(keptPolicyProperty);
    if (!kept.isValid())
        return;
    widget->setProperty(keptPolicyProperty, QVariant());
    const auto policy = Qt::FocusPolicy(kept.toInt());
    // A policy the application set since then is its own.
    if (widget->focusPolicy() == withoutClick(policy))
        widget->setFocusPolicy(policy);
}

// Follows the widgets under the rule: a combo box made editable or plain, a
// line edit given to a combo box, a widget put into a composite, each after
// the rule first ran, changes what a click on it does.
class ClickFocusWatcher : public QObject
{
public:
    using QObject::QObject;

    static ClickFocusWatcher *instance()
    {
        static QPointer<ClickFocusWatcher> watcher;
        if (watcher.isNull())
            watcher = new ClickFocusWatcher(QCoreApplication::instance());
        return watcher;
    }

    static void apply(QWidget *widget, bool insideEditField)
    {
        // Another window (a popup list) keeps its own rule.
        if (widget->isWindow())
            return;
        widget->installEventFilter(instance());
        const bool editField = insideEditField || RibbonClickFocus::isEditField(widget);
        if (editField)
            giveBackClick(widget);
        else
            keepFromClick(widget);
        const QObjectList children = widget->children();
        for (QObject *child : children) {
            if (child != nullptr && child->isWidgetType())
                apply(static_cast<QWidget *>(child), editField);
        }
    }

    // The widget under the rule that holds the given one; null while an
    // ancestor is deleting its children (its list no longer holds them).
    static QWidget *ruleRoot(QWidget *widget)
    {
        for (; widget != nullptr && !widget->isWindow(); widget = widget->parentWidget()) {
            QWidget *parent = widget->parentWidget();
            if (parent != nullptr && !parent->children().contains(widget))
                return nullptr;
            if (widget->property(ruleRootProperty).toBool())
                return widget;
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A child shows for the first time, or one went (the line edit of a
        // combo box made plain, once it is deleted).
        if ((event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildRemoved) && watched->isWidgetType()) {
            if (QWidget *root = ruleRoot(static_cast<QWidget *>(watched)))
                apply(root, false);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool RibbonClickFocus::isEditField(const QWidget *widget)
{
    if (widget == nullptr)
        return false;
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(widget) != nullptr || qobject_cast<const QAbstractSpinBox *>(widget) != nullptr
           || qobject_cast<const QTextEdit *>(widget) != nullptr || qobject_cast<const QPlainTextEdit *>(widget) != nullptr
           || qobject_cast<const QKeySequenceEdit *>(widget) != nullptr
           || (widget->focusProxy() != nullptr && widget->focusProxy() != widget && isEditField(widget->focusProxy()));
}

void RibbonClickFocus::keepKeyboard(QWidget *widget)
{
    if (widget == nullptr || widget->isWindow())
        return;
    widget->setProperty(ruleRootProperty, true);
    ClickFocusWatcher::apply(widget, false);
}

void RibbonClickFocus::keepKeyboard(QObject *child)
{
    if (child != nullptr && child->isWidgetType())
        keepKeyboard(static_cast<QWidget *>(child));
}
