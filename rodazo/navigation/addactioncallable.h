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

// Calls the callable it was made with, with no argument, whatever the signal
// hands over: QWidget.addAction of PySide calls its callable so, and
// triggered's checked flag would land in a parameter with a default value.
inline PyObject *orvCallWithoutArguments(PyObject *callable, PyObject *)
{
    return PyObject_CallNoArgs(callable);
}

// The addAction forms of QWidget that take a Python callable: a new action
// of the widget, shown by it as QWidget::addAction shows one, whose
// triggered signal calls the callable with no argument. Gives the action's
// Python object, or null with the Python error set.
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
    static PyMethodDef withoutArguments = {"_orv_call_without_arguments",
                                           reinterpret_cast<PyCFunction>(orvCallWithoutArguments), METH_VARARGS,
                                           nullptr};
    Shiboken::AutoDecRef receiver(PyCFunction_New(&withoutArguments, callable));
    Shiboken::AutoDecRef triggered(receiver.isNull() ? nullptr : PyObject_GetAttrString(pyAction, "triggered"));
    Shiboken::AutoDecRef connected(triggered.isNull() ? nullptr
                                                      : PyObject_CallMethod(triggered, "connect", "O", receiver.object()));
    if (connected.isNull()) {
        Py_DECREF(pyAction);
        return nullptr;
    }
    return pyAction;
}

#endif // ADDACTIONCALLABLE_H
