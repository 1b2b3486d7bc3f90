// Included by the generated code of the XML stream interfaces.
#ifndef XMLSTREAMWRAPPERS_H
#define XMLSTREAMWRAPPERS_H

#include <typeinfo>

#include <QtCore/QObject>

#include <pysideqobject.h>
#include <sbkconverter.h>

// The runtime names the Python class of a library object by its C++ type's
// name, failing that by the names of its meta-objects. The suite's plain XML
// streams (and a program's own C++ streams) have no meta-object of their
// own, so the first name known is QObject's: an override of saveToXML or
// loadFromXML was handed a bare QObject without the stream's calls. Such a
// stream's C++ type is named after the interface it is handed as, the first
// time one is met, so that it shows as that interface. A class with a
// meta-object of its own is left alone: its module may not have made its
// Python class yet, and would find the name taken.
inline PyObject *orvXmlStreamToPython(QObject *stream, PyTypeObject *interfaceType, const char *interfaceName)
{
    if (stream && stream->metaObject() == &QObject::staticMetaObject) {
        const char *name = typeid(*stream).name();
        if (!Shiboken::Conversions::getConverter(name))
            Shiboken::Conversions::registerConverterName(Shiboken::Conversions::getConverter(interfaceName), name);
    }
    return PySide::getWrapperForQObject(stream, interfaceType);
}

#endif // XMLSTREAMWRAPPERS_H
