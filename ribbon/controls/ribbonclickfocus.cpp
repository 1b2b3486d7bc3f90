#include "ribbonclickfocus_p.h"

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QKeySequenceEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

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
    // Another window (a popup list) and an edit field keep their own rule,
    // and so does what lies inside them.
    if (widget == nullptr || widget->isWindow() || isEditField(widget))
        return;
    const Qt::FocusPolicy policy = widget->focusPolicy();
    if ((policy & Qt::ClickFocus) == Qt::ClickFocus)
        widget->setFocusPolicy((policy & Qt::TabFocus) == Qt::TabFocus ? Qt::TabFocus : Qt::NoFocus);
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        if (child->isWidgetType())
            keepKeyboard(static_cast<QWidget *>(child));
    }
}

void RibbonClickFocus::keepKeyboard(QObject *child)
{
    if (child != nullptr && child->isWidgetType())
        keepKeyboard(static_cast<QWidget *>(child));
}
