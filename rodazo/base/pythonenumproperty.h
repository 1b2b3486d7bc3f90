// Included by the generated module code of the modules whose classes have
// Qt properties of an enumeration type.
#ifndef PYTHONENUMPROPERTY_H
#define PYTHONENUMPROPERTY_H

#include <QtCore/QMetaType>

#include <gilstate.h>
#include <sbkconverter.h>
#include <signalmanager.h>

// A Python enumeration member becomes a QVariant holding PySide's
// PyObjectWrapper, which Qt cannot convert to the C++ enumeration that a Qt
// property declares: QObject.setProperty and the property keywords of a
// constructor then fail without a word. This registers the missing
// conversion, done by the enumeration's own converter (found by its name when
// used, since the module creates its types lazily), so it accepts only
// members of that enumeration.
template <typename Enum>
void orvAcceptPythonEnumInVariant(const char *converterName)
{
    const QMetaType from = QMetaType::fromType<PySide::PyObjectWrapper>();
    const QMetaType to = QMetaType::fromType<Enum>();
    if (QMetaType::hasRegisteredConverterFunction(from, to))
        return;
    QMetaType::registerConverterFunction(
        [converterName](const void *in, void *out) {
            Shiboken::GilState gil;
            PyObject *object = *static_cast<const PySide::PyObjectWrapper *>(in);
            const SbkConverter *converter = Shiboken::Conversions::getConverter(converterName);
            if (object == nullptr || converter == nullptr)
                return false;
            PythonToCppFunc toCpp = Shiboken::Conversions::isPythonToCppConvertible(converter, object);
            if (toCpp == nullptr)
                return false;
            toCpp(object, out);
            return true;
        },
        from, to);
}

#endif // PYTHONENUMPROPERTY_H
