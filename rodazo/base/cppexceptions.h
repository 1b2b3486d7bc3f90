// Included by the generated code of the modules whose calls may meet a C++
// exception of a library.
#ifndef CPPEXCEPTIONS_H
#define CPPEXCEPTIONS_H

#include <autodecref.h>
#include <sbkpython.h>
#include <threadstatesaver.h>

#include <exception>
#include <vector>

// A C++ exception that reached the end of a binding's call ended the process
// ("terminate called"); such calls run inside a catch that turns the
// exception into a Python error. A module whose library throws exception
// types of its own registers a translator for them with the base module, so
// that a call through any module (the base module's stream interfaces, the
// docking managers that read a stream) raises the same Python types.
//
// A translator rethrows the exception, and sets the Python error and answers
// true for the types it knows.
using OrvExceptionTranslator = bool (*)(const std::exception_ptr &exception);
using OrvExceptionTranslators = std::vector<OrvExceptionTranslator>;

// The base module keeps the table and publishes it under this attribute.
inline constexpr const char *orvExceptionTranslatorsAttribute = "_orv_exception_translators";

// In the base module only: makes the table and publishes it.
inline void orvPublishExceptionTranslators(PyObject *module)
{
    static OrvExceptionTranslators translators;
    PyObject *capsule = PyCapsule_New(&translators, orvExceptionTranslatorsAttribute, nullptr);
    if (capsule == nullptr || PyModule_AddObject(module, orvExceptionTranslatorsAttribute, capsule) < 0) {
        Py_XDECREF(capsule);
        PyErr_Clear();
    }
}

// The base module's table, found once per module.
inline OrvExceptionTranslators *orvExceptionTranslators()
{
    static OrvExceptionTranslators *translators = nullptr;
    if (translators == nullptr) {
        Shiboken::AutoDecRef base(PyImport_ImportModule("Velmora.OrvaneBase"));
        Shiboken::AutoDecRef capsule(base.isNull() ? nullptr
                                                   : PyObject_GetAttrString(base, orvExceptionTranslatorsAttribute));
        if (!capsule.isNull())
            translators = static_cast<OrvExceptionTranslators *>(
                    PyCapsule_GetPointer(capsule, orvExceptionTranslatorsAttribute));
        if (translators == nullptr)
            PyErr_Clear();
    }
    return translators;
}

inline void orvRegisterExceptionTranslator(OrvExceptionTranslator translator)
{
    if (OrvExceptionTranslators *translators = orvExceptionTranslators())
        translators->push_back(translator);
}

// Called inside a catch (...): sets the Python error for the exception
// being handled.
inline void orvRaiseCurrentException()
{
    const std::exception_ptr exception = std::current_exception();
    if (OrvExceptionTranslators *translators = orvExceptionTranslators()) {
        for (OrvExceptionTranslator translator : *translators) {
            if (translator(exception))
                return;
        }
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        PyErr_Format(PyExc_RuntimeError, "C++ exception: %s", error.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "C++ exception of an unknown type");
    }
}

#endif // CPPEXCEPTIONS_H
