// Included by the generated code of the modules with classes that Python may
// not construct although the generator gave them a constructor slot.
#ifndef REFUSECONSTRUCTION_H
#define REFUSECONSTRUCTION_H

#include <autodecref.h>
#include <basewrapper.h>
#include <sbkpython.h>

// The generator gives a class whose constructors are all removed, or that it
// was asked to add functions to, the runtime's plain object creation: calling
// the class made an empty object with nothing behind it. Such a class refuses
// to be called as the runtime refuses the classes without a constructor, with
// the same not-constructible error naming the class.
inline PyObject *orvRefuseNew(PyObject * /* self */, PyObject *args)
{
    PyObject *type = PyTuple_Size(args) > 0 ? PyTuple_GetItem(args, 0) : nullptr;
    if (type == nullptr || !PyType_Check(type)) {
        PyErr_SetString(PyExc_TypeError, "__new__ needs a type");
        return nullptr;
    }
    return SbkDummyNew(reinterpret_cast<PyTypeObject *>(type), args, nullptr);
}

inline void orvRefuseConstruction(PyTypeObject *type)
{
    static PyMethodDef refuse = {"__new__", orvRefuseNew, METH_VARARGS, nullptr};
    Shiboken::AutoDecRef function(PyCFunction_New(&refuse, nullptr));
    Shiboken::AutoDecRef method(function.isNull() ? nullptr : PyStaticMethod_New(function));
    if (method.isNull() || PyObject_SetAttrString(reinterpret_cast<PyObject *>(type), "__new__", method) < 0)
        PyErr_Clear();
}

#endif // REFUSECONSTRUCTION_H
