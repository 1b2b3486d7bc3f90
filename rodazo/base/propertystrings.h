// Included by the generated code of the classes whose Qt properties name
// accessors the class itself does not declare.
#ifndef PROPERTYSTRINGS_H
#define PROPERTYSTRINGS_H

#include <autodecref.h>
#include <basewrapper.h>
#include <sbkpython.h>

#include <QtCore/QByteArray>
#include <QtCore/QList>


// Under the true_property feature the runtime turns each Qt property of a
// class into a Python property, from the getter and setter it finds among the
// class's own methods, and a property keyword of a constructor then expects
// that Python property. A Qt property whose accessors the class does not
// declare (a grid's style sheet values have none at all) got none, and the
// keyword called a setter the runtime never found: the process ended. Such a
// property leaves the list the runtime reads; its keyword is then refused
// with the runtime's error, as without the feature.
inline void orvDropPropertiesWithoutAccessors(PyTypeObject *type)
{
    const char **strings = SbkObjectType_GetPropertyStrings(type);
    if (strings == nullptr)
        return;
    Shiboken::AutoDecRef dict(PepType_GetDict(type));
    auto own = [&dict](const QByteArray &name) { return PyDict_GetItemString(dict, name.constData()) != nullptr; };
    QList<const char *> usable;
    qsizetype count = 0;
    for (const char **entry = strings; *entry != nullptr; ++entry, ++count) {
        const QList<QByteArray> fields = QByteArray(*entry).split(':');
        const QByteArray name = fields.value(0);
        const QByteArray read = fields.value(1).isEmpty() ? name : fields.value(1);
        QByteArray write;
        if (fields.size() == 3) {
            write = fields.value(2);
            if (write.isEmpty())
                write = "set" + name.left(1).toUpper() + name.mid(1);
        }
        if (own(read) && (write.isEmpty() || own(write)))
            usable.append(*entry);
    }
    if (usable.size() == count)
        return;
    // Kept for the life of the process, as the generated list is.
    auto *kept = new const char *[usable.size() + 1];
    for (qsizetype i = 0; i < usable.size(); ++i)
        kept[i] = usable.at(i);
    kept[usable.size()] = nullptr;
    SbkObjectType_SetPropertyStrings(type, kept);
}

#endif // PROPERTYSTRINGS_H
