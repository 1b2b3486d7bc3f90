// Included by the generated code of the modules whose Python objects refer
// into library objects without being QObjects.
#ifndef VALUEGUARDS_H
#define VALUEGUARDS_H

#include <autodecref.h>
#include <basewrapper.h>
#include <sbkpython.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <unordered_map>

// Some library values refer to a library object that may go while Python
// still holds them: a grid row copy carries its controller and one of its
// groups, a data point lives in its series' table. The runtime cannot notice
// (they are no QObjects), and using them read freed memory. Each such Python
// object records, when it reaches Python, the QObject it depends on (weakly)
// and a check of its own; the binding asks before every use, and the module
// answers a failed check by resetting the value (a copy) or by invalidating
// the wrapper (a pointer into the library), so that it answers as invalid or
// raises the runtime's invalid-object error, never reading freed memory.
struct OrvValueGuard
{
    using Check = bool (*)(PyObject *wrapper, QObject *owner, qint64 index, quint64 serial);
    QPointer<QObject> owner;
    Check check = nullptr;
    // The check's own datum: a place in a table, a serial number.
    qint64 index = -1;
    // A second datum: the serial of what sits at that place.
    quint64 serial = 0;
    // A value that depends on no QObject asks its check alone (with no owner).
    bool ownerless = false;
};

using OrvValueGuards = std::unordered_map<PyObject *, OrvValueGuard>;

// One table per module: each module guards its own types.
inline OrvValueGuards &orvValueGuards()
{
    static OrvValueGuards guards;
    return guards;
}

// A guard goes with its wrapper: a weak reference's callback removes it, so
// that a later object at the same address is never taken for the old one.
inline PyObject *orvForgetGuard(PyObject *key, PyObject *weakref)
{
    orvValueGuards().erase(static_cast<PyObject *>(PyLong_AsVoidPtr(key)));
    // The reference orvGuardValue kept; the weak reference goes now.
    Py_DECREF(weakref);
    Py_RETURN_NONE;
}

inline void orvGuardValue(PyObject *wrapper, QObject *owner, OrvValueGuard::Check check, qint64 index = -1,
                          quint64 serial = 0)
{
    if (wrapper == nullptr || wrapper == Py_None)
        return;
    OrvValueGuards &guards = orvValueGuards();
    auto found = guards.find(wrapper);
    if (found == guards.end()) {
        static PyMethodDef forget = {"_orv_forget_guard", reinterpret_cast<PyCFunction>(orvForgetGuard), METH_O,
                                     nullptr};
        Shiboken::AutoDecRef key(PyLong_FromVoidPtr(wrapper));
        Shiboken::AutoDecRef callback(PyCFunction_New(&forget, key));
        // The weak reference is kept (not stored) until its callback runs.
        PyObject *weakref = callback.isNull() ? nullptr : PyWeakref_NewRef(wrapper, callback);
        if (weakref == nullptr) {
            PyErr_Clear();
            return;
        }
        found = guards.emplace(wrapper, OrvValueGuard{}).first;
    }
    found->second.owner = owner;
    found->second.check = check;
    found->second.index = index;
    found->second.serial = serial;
    found->second.ownerless = false;
}

// A guard whose check alone decides, for values that depend on no QObject.
inline void orvGuardValueByCheck(PyObject *wrapper, OrvValueGuard::Check check, qint64 index)
{
    orvGuardValue(wrapper, nullptr, check, index);
    const auto found = orvValueGuards().find(wrapper);
    if (found != orvValueGuards().end())
        found->second.ownerless = true;
}

// True when the wrapper has no guard or its guard holds. A guard that fails
// is removed: the caller resets or invalidates the value once.
inline bool orvGuardHolds(PyObject *wrapper)
{
    OrvValueGuards &guards = orvValueGuards();
    const auto found = guards.find(wrapper);
    if (found == guards.end())
        return true;
    QObject *owner = found->second.owner.data();
    if ((owner != nullptr || found->second.ownerless)
        && (found->second.check == nullptr || found->second.check(wrapper, owner, found->second.index, found->second.serial)))
        return true;
    guards.erase(found);
    return false;
}

// For pointers into the library: makes the wrapper invalid and raises the
// runtime's invalid-object error when its guard fails.
inline bool orvPointerStillValid(PyObject *wrapper)
{
    if (orvGuardHolds(wrapper))
        return true;
    Shiboken::Object::invalidate(wrapper);
    return Shiboken::Object::isValid(wrapper, true);
}

#endif // VALUEGUARDS_H
