// Included by the generated module code of every module: lets the runtime's
// signature parser resolve the type names that the generator writes for
// property keywords, and the texts it cannot read on its own.
#ifndef SIGNATURETYPES_H
#define SIGNATURETYPES_H

#include <autodecref.h>
#include <sbkpython.h>

// A constructor's signature names the type of each Qt property keyword as
// "Class.Enum", without the module. The parser looks such names up only in
// the modules it searches, which are PySide's own: each of ours adds itself,
// or every error message and signature that shows such a keyword prints a
// RuntimeWarning (and a string instead of the type). Done at the end of the
// module's execution, when the module is importable under its name.
inline void orvResolveSignatureTypesIn(const char *moduleName)
{
    Shiboken::AutoDecRef mapping(PyImport_ImportModule("shibokensupport.signature.mapping"));
    if (mapping.isNull()) {
        // Without the signature machinery there is nothing to resolve.
        PyErr_Clear();
        return;
    }
    Shiboken::AutoDecRef modules(PyObject_GetAttrString(mapping, "pyside_modules"));
    Shiboken::AutoDecRef added(modules.isNull() ? nullptr : PyObject_CallMethod(modules, "add", "s", moduleName));
    if (added.isNull())
        PyErr_Clear();
}

// Tells the parser what a text of the signatures stands for, where the
// generator wrote something no module defines: a type the binding converts
// to a Python type of its own (value: that type), or a default argument
// written as a C++ expression (value null: shown as the expression). An
// unreadable text made the parser warn, and the runtime's features, which
// read the signatures to build properties, failed on it.
inline void orvMapSignatureText(const char *text, PyObject *value)
{
    Shiboken::AutoDecRef mapping(PyImport_ImportModule("shibokensupport.signature.mapping"));
    if (mapping.isNull()) {
        PyErr_Clear();
        return;
    }
    Shiboken::AutoDecRef typeMap(PyObject_GetAttrString(mapping, "type_map"));
    Shiboken::AutoDecRef instance;
    if (value == nullptr) {
        instance.reset(PyObject_CallMethod(mapping, "Instance", "s", text));
        value = instance.object();
    }
    if (typeMap.isNull() || value == nullptr || PyObject_SetItem(typeMap, Shiboken::AutoDecRef(PyUnicode_FromString(text)), value) < 0)
        PyErr_Clear();
}

#endif // SIGNATURETYPES_H
