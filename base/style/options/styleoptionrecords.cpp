/*
 * Keeps one table from an option's address to the classes it was built as. Constructors call
 * attach, base first, destructors call detach, and is() answers from the table without reading the
 * option itself. One mutex guards every access, so options may be built and tested on several
 * threads.
 */
#include "styleoptionrecords_p.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QVarLengthArray>

namespace {

using Classes = QVarLengthArray<const std::type_info *, 2>;

struct Registry
{
    QMutex mutex;
    QHash<const void *, Classes> classes;
};

// Never destroyed: records in static storage may outlive any static object.
Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}

} // namespace

namespace StyleOptionRecords {

void attach(const QStyleOption *record, const std::type_info &type)
{
    Registry &r = registry();
    const QMutexLocker locker(&r.mutex);
    Classes &classes = r.classes[record];
    for (const std::type_info *known : std::as_const(classes)) {
        // Compared by value, since one class can have separate type_info objects in different
        // libraries.
        if (*known == type)
            return; // a delegating constructor names its class twice
    }
    classes.append(&type);
}

void detach(const QStyleOption *record)
{
    Registry &r = registry();
    const QMutexLocker locker(&r.mutex);
    // Drops the whole list at once, so the base destructor's later call finds nothing to remove.
    r.classes.remove(record);
}

bool is(const QStyleOption *record, const std::type_info &type)
{
    Registry &r = registry();
    const QMutexLocker locker(&r.mutex);
    const auto it = r.classes.constFind(record);
    if (it == r.classes.cend())
        return false;
    for (const std::type_info *known : *it) {
        if (*known == type)
            return true;
    }
    return false;
}

} // namespace StyleOptionRecords
