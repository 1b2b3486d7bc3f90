// Included by the generated code of the modules whose library objects use a
// Python object they were given through a short-lived wrapper.
#ifndef PYTHONKEEPER_H
#define PYTHONKEEPER_H

#include <gilstate.h>
#include <sbkpython.h>

#include <QtCore/QObject>
#include <QtCore/QString>

#include <utility>

// A model set through a wrapper the program does not hold (a column's binding,
// the arguments of a signal, a series' controller) would die with that
// wrapper while the library still reads it. The reference is kept by a hidden
// child of the library object that uses the model instead, so it lasts
// exactly as long as that object, and a later setting replaces it.
class OrvPythonKeeper : public QObject
{
public:
    OrvPythonKeeper(QObject *owner, PyObject *held)
        : QObject(owner)
        , m_held(held)
    {
        Py_XINCREF(m_held);
    }
    ~OrvPythonKeeper() override { reset(nullptr); }

    void reset(PyObject *held)
    {
        Py_XINCREF(held);
        PyObject *old = std::exchange(m_held, held);
        // At the interpreter's end the runtime may have gone first.
        if (old != nullptr && Py_IsInitialized()) {
            Shiboken::GilState gil;
            Py_DECREF(old);
        }
    }

private:
    PyObject *m_held = nullptr;
};

// Keeps value (None lets go) for as long as owner lives, under key.
inline void orvKeepWhileUsed(QObject *owner, const char *key, PyObject *value)
{
    if (owner == nullptr)
        return;
    const QString name = QLatin1String("orv_python_keeper_") + QLatin1String(key);
    // The keeper declares no meta-object of its own: found by name.
    auto *keeper = dynamic_cast<OrvPythonKeeper *>(owner->findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
    if (value == nullptr || value == Py_None) {
        delete keeper;
        return;
    }
    if (keeper != nullptr) {
        keeper->reset(value);
        return;
    }
    keeper = new OrvPythonKeeper(owner, value);
    keeper->setObjectName(name);
}

// After a setter of a model: keeps the model the owner now uses, lets go when
// it uses none, and leaves the kept one when the owner refused the change.
inline void orvKeepModelWhileUsed(QObject *owner, const char *key, PyObject *given, const void *givenModel,
                                  const void *usedModel)
{
    if (usedModel == nullptr)
        orvKeepWhileUsed(owner, key, nullptr);
    else if (usedModel == givenModel)
        orvKeepWhileUsed(owner, key, given);
}

#endif // PYTHONKEEPER_H
