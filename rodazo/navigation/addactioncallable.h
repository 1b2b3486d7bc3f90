// Included by the generated code of Velmora.OrvaneNavigation.
#ifndef ADDACTIONCALLABLE_H
#define ADDACTIONCALLABLE_H

#include <autodecref.h>
#include <sbkconverter.h>
#include <sbkmodule.h>

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QKeySequence>
#include <QtWidgets/QWidget>

// The addAction forms of QWidget that take a Python callable: a new action
// of the widget, shown by it as QWidget::addAction shows one, whose
// triggered signal calls the callable. Gives the action's Python object, or
// null with the Python error set.
inline PyObject *orvAddActionWithCallable(QWidget *widget, const QIcon *icon, const QString &text,
                                          const QKeySequence *shortcut, PyObject *callable)
{
    QAction *action = icon != nullptr ? widget->QWidget::addAction(*icon, text) : widget->QWidget::addAction(text);
    if (shortcut != nullptr)
        action->setShortcut(*shortcut);
    PyObject *pyAction = Shiboken::Conversions::pointerToPython(
            Shiboken::Module::get(SbkPySide6_QtGuiTypeStructs[SBK_QAction_IDX]), action);
    if (pyAction == nullptr)
        return nullptr;
    Shiboken::AutoDecRef triggered(PyObject_GetAttrString(pyAction, "triggered"));
    Shiboken::AutoDecRef connected(triggered.isNull() ? nullptr
                                                      : PyObject_CallMethod(triggered, "connect", "O", callable));
    if (connected.isNull()) {
        Py_DECREF(pyAction);
        return nullptr;
    }
    return pyAction;
}

#endif // ADDACTIONCALLABLE_H
