// Included by the generated code of Velmora.OrvaneNavigation: the history
// entries that Python holds (see valueguards.h).
#ifndef NAVIGATIONVALUES_H
#define NAVIGATIONVALUES_H

#include <valueguards.h>

#include <navigationframe.h>

#include <sbkconverter.h>
#include <sbkmodule.h>

// A history entry reaches Python as a copy whose page the frame may delete
// later: each copy is guarded by its page and forgets the page once it went.
inline NavigationHistoryEntry *orvHistoryEntryOf(PyObject *wrapper)
{
    return static_cast<NavigationHistoryEntry *>(Shiboken::Object::cppPointer(
            reinterpret_cast<SbkObject *>(wrapper),
            Shiboken::Module::get(SbkVelmora_OrvaneNavigationTypeStructs[SBK_NavigationHistoryEntry_IDX])));
}

inline void orvGuardHistoryEntries(PyObject *list)
{
    if (list == nullptr || !PyList_Check(list))
        return;
    for (Py_ssize_t i = 0, n = PyList_Size(list); i < n; ++i) {
        PyObject *item = PyList_GetItem(list, i);
        if (NavigationHistoryEntry *entry = orvHistoryEntryOf(item); entry != nullptr && entry->page != nullptr)
            orvGuardValue(item, entry->page, nullptr);
    }
}

inline void orvRefreshHistoryEntry(PyObject *wrapper)
{
    if (!orvGuardHolds(wrapper)) {
        if (NavigationHistoryEntry *entry = orvHistoryEntryOf(wrapper))
            entry->page = nullptr;
    }
}

#endif // NAVIGATIONVALUES_H
