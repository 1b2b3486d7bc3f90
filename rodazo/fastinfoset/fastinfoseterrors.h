// Included by the generated code of Velmora.OrvaneFastInfoset.
#ifndef FASTINFOSETERRORS_H
#define FASTINFOSETERRORS_H

#include <autodecref.h>
#include <sbkpython.h>

#include <cppexceptions.h>
#include <fastinfosetexception.h>

#include <exception>

// The codec's exception classes as Python exception types of the module:
// FastInfosetException (a RuntimeError) with the six classes of the library
// below it, each carrying the library's error code as `code` (a member of
// FastInfoset.ErrorCode) and its message as the exception's text. The reader
// throws them for accessors called on a token they do not fit.
struct OrvFastInfosetErrorTypes
{
    PyObject *base = nullptr;
    PyObject *byCode[7] = {};
};

inline OrvFastInfosetErrorTypes &orvFastInfosetErrorTypes()
{
    static OrvFastInfosetErrorTypes types;
    return types;
}

inline bool orvTranslateFastInfosetException(const std::exception_ptr &exception)
{
    const OrvFastInfosetErrorTypes &types = orvFastInfosetErrorTypes();
    try {
        std::rethrow_exception(exception);
    } catch (const FastInfosetException &error) {
        const int code = int(error.code);
        PyObject *type = code > 0 && code < 7 && types.byCode[code] != nullptr ? types.byCode[code] : types.base;
        if (type == nullptr)
            return false;
        const QByteArray text = error.message.toUtf8();
        Shiboken::AutoDecRef instance(PyObject_CallFunction(type, "s", text.constData()));
        if (instance.isNull())
            return true; // the call's own error stands
        // The code as the module's enumeration member; a plain number when
        // the enumeration cannot be reached.
        Shiboken::AutoDecRef module(PyImport_ImportModule("Velmora.OrvaneFastInfoset"));
        Shiboken::AutoDecRef fastInfoset(module.isNull() ? nullptr : PyObject_GetAttrString(module, "FastInfoset"));
        Shiboken::AutoDecRef codes(fastInfoset.isNull() ? nullptr : PyObject_GetAttrString(fastInfoset, "ErrorCode"));
        Shiboken::AutoDecRef member(codes.isNull() ? nullptr : PyObject_CallFunction(codes, "i", code));
        if (member.isNull()) {
            PyErr_Clear();
            member.reset(PyLong_FromLong(code));
        }
        if (PyObject_SetAttrString(instance, "code", member) < 0)
            PyErr_Clear();
        PyErr_SetObject(type, instance);
        return true;
    } catch (...) {
        return false;
    }
}

// Called once when the module is made: adds the exception types to it and
// registers their translation with the base module.
inline void orvAddFastInfosetErrors(PyObject *module)
{
    OrvFastInfosetErrorTypes &types = orvFastInfosetErrorTypes();
    if (types.base != nullptr)
        return;
    static const char *const names[7] = {
        nullptr,
        "FastInfosetMiscError",
        "FastInfosetIllegalArgumentError",
        "FastInfosetNotImplementedError",
        "FastInfosetNotSupportedError",
        "FastInfosetIllegalStateError",
        "FastInfosetEncodingAlgorithmError",
    };
    types.base = PyErr_NewException("Velmora.OrvaneFastInfoset.FastInfosetException", PyExc_RuntimeError, nullptr);
    if (types.base == nullptr)
        return;
    Py_INCREF(types.base);
    PyModule_AddObject(module, "FastInfosetException", types.base);
    for (int code = 1; code < 7; ++code) {
        const QByteArray qualified = QByteArray("Velmora.OrvaneFastInfoset.") + names[code];
        types.byCode[code] = PyErr_NewException(qualified.constData(), types.base, nullptr);
        if (types.byCode[code] == nullptr)
            continue;
        Py_INCREF(types.byCode[code]);
        PyModule_AddObject(module, names[code], types.byCode[code]);
    }
    orvRegisterExceptionTranslator(orvTranslateFastInfosetException);
}

#endif // FASTINFOSETERRORS_H
