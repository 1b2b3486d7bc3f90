// Included by the generated code of the base module.
#ifndef REFERENCEFLAGS_H
#define REFERENCEFLAGS_H

#include <sbkconverter.h>
#include <sbkpython.h>

// Several signals of the libraries hand their receivers a flag by reference
// (bool &cancel, bool &handled, bool &allow) that a C++ receiver sets to
// answer. PySide finds no conversion for "bool&" and delivered such a signal
// to no Python receiver at all. A Python receiver now gets the flag's value:
// it learns of the event but cannot answer through the flag, since PySide
// gives it no way to write back once it returns (and a holder it kept would
// point into a finished emission). What a Python program uses to answer is
// named in the README.
inline void orvDeliverReferenceFlags()
{
    // Not looked up first: a failed look-up is remembered as such, and the
    // name would then stay without a converter.
    static const auto toPython = [](const void *flag) -> PyObject * {
        return PyBool_FromLong(*static_cast<const bool *>(flag) ? 1 : 0);
    };
    SbkConverter *converter = Shiboken::Conversions::createConverter(&PyBool_Type, nullptr, nullptr, toPython, toPython);
    Shiboken::Conversions::registerConverterName(converter, "bool&");
}

#endif // REFERENCEFLAGS_H
