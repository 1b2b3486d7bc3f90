// Included by the generated code of Velmora.OrvaneGrid: the grid rows and
// cells that Python holds (see valueguards.h).
#ifndef GRIDVALUES_H
#define GRIDVALUES_H

#include <valueguards.h>

#include <gridcell.h>
#include <gridcellbutton.h>
#include <gridcolumn.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridfiltergroupcondition.h>
#include <gridfilterhistory.h>
#include <gridfiltervaluecondition.h>
#include <gridhitinfo.h>
#include <gridmodeldatabinding.h>
#include <gridmodelgroup.h>
#include <gridviewbase.h>
#include <gridmodelcontroller.h>
#include <gridrow.h>
#include <gridselection.h>
#include <gridthememanager.h>

#include <bindingmanager.h>
#include <gilstate.h>
#include <sbkconverter.h>
#include <sbkerrors.h>
#include <sbkmodule.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>

#include <optional>
#include <utility>

// A row is a snapshot that carries its controller and the controller's group
// it lies in, valid until the controller's rows change. Python gets copies
// only (the rows of event arguments are copied too), each remembering its
// controller; before a copy is used or handed to the library it is compared
// with the controller's row of the same index, and one whose controller went
// or whose row changed (its group freed by a regrouping) becomes an empty
// row: it answers as invalid (isValid() false) from then on. The comparison
// reads addresses only, never the group a stale row points to.
//
// A cell carries its controller and two indexes; one whose controller went
// becomes an empty cell.

inline PyTypeObject *orvGridRowType()
{
    return Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[SBK_GridRow_IDX]);
}

inline PyTypeObject *orvGridCellType()
{
    return Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[SBK_GridCell_IDX]);
}

inline GridRow *orvGridRowOf(PyObject *wrapper)
{
    return static_cast<GridRow *>(Shiboken::Object::cppPointer(reinterpret_cast<SbkObject *>(wrapper), orvGridRowType()));
}

inline GridCell *orvGridCellOf(PyObject *wrapper)
{
    return static_cast<GridCell *>(Shiboken::Object::cppPointer(reinterpret_cast<SbkObject *>(wrapper), orvGridCellType()));
}

inline bool orvGridRowIsCurrent(PyObject *wrapper, QObject *owner, qint64, quint64)
{
    GridRow *row = orvGridRowOf(wrapper);
    auto *controller = static_cast<GridModelController *>(owner);
    // The library's own answer first: a row made before the model was
    // replaced, reset or changed its rows is stale.
    if (row == nullptr || row->controller() != controller || !row->isValid())
        return false;
    const GridRow current = controller->getGridRow(row->rowIndex());
    return current.controller() == controller && current.type() == row->type()
        && current.modelGroup() == row->modelGroup();
}

// Records the controller of a row that reaches Python.
inline void orvGuardGridRow(PyObject *wrapper)
{
    if (wrapper == nullptr || !PyObject_TypeCheck(wrapper, orvGridRowType()))
        return;
    if (GridRow *row = orvGridRowOf(wrapper); row != nullptr && row->controller() != nullptr)
        orvGuardValue(wrapper, row->controller(), orvGridRowIsCurrent);
}

// Makes a stale row empty; called before every use.
inline void orvRefreshGridRow(PyObject *wrapper)
{
    if (!orvGuardHolds(wrapper)) {
        if (GridRow *row = orvGridRowOf(wrapper))
            row->reset();
    }
}

inline void orvGuardGridCell(PyObject *wrapper)
{
    if (wrapper == nullptr || !PyObject_TypeCheck(wrapper, orvGridCellType()))
        return;
    if (GridCell *cell = orvGridCellOf(wrapper); cell != nullptr && cell->controller() != nullptr)
        orvGuardValue(wrapper, cell->controller(), nullptr);
}

inline void orvRefreshGridCell(PyObject *wrapper)
{
    if (!orvGuardHolds(wrapper)) {
        if (GridCell *cell = orvGridCellOf(wrapper))
            *cell = GridCell();
    }
}

// The conversions of the two types: a row or cell that the library lends by
// reference or pointer reaches Python as a guarded copy, and one that Python
// hands to the library is refreshed first.
inline PyObject *orvGridRowToPython(const void *cppIn)
{
    auto *copy = new GridRow(*static_cast<const GridRow *>(cppIn));
    PyObject *wrapper = Shiboken::Object::newObject(orvGridRowType(), copy, true, true);
    orvGuardGridRow(wrapper);
    return wrapper;
}

inline void orvGridRowFromPython(PyObject *pyIn, void *cppOut)
{
    orvRefreshGridRow(pyIn);
    *static_cast<GridRow **>(cppOut) = orvGridRowOf(pyIn);
}

inline PythonToCppFunc orvIsGridRowConvertible(PyObject *pyIn)
{
    return PyObject_TypeCheck(pyIn, orvGridRowType()) ? orvGridRowFromPython : nullptr;
}

inline PyObject *orvGridCellToPython(const void *cppIn)
{
    auto *copy = new GridCell(*static_cast<const GridCell *>(cppIn));
    PyObject *wrapper = Shiboken::Object::newObject(orvGridCellType(), copy, true, true);
    orvGuardGridCell(wrapper);
    return wrapper;
}

inline void orvGridCellFromPython(PyObject *pyIn, void *cppOut)
{
    orvRefreshGridCell(pyIn);
    *static_cast<GridCell **>(cppOut) = orvGridCellOf(pyIn);
}

inline PythonToCppFunc orvIsGridCellConvertible(PyObject *pyIn)
{
    return PyObject_TypeCheck(pyIn, orvGridCellType()) ? orvGridCellFromPython : nullptr;
}

// A selection reaches Python as a copy (the one a signal hands over may live
// on the stack), guarded by its controller: once the controller is gone the
// copy becomes an empty selection.
struct OrvEmptyGridSelection : GridSelection
{
    OrvEmptyGridSelection()
        : GridSelection(nullptr)
    {
    }
};

inline PyTypeObject *orvGridSelectionType()
{
    return Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[SBK_GridSelection_IDX]);
}

inline GridSelection *orvGridSelectionOf(PyObject *wrapper)
{
    return static_cast<GridSelection *>(
            Shiboken::Object::cppPointer(reinterpret_cast<SbkObject *>(wrapper), orvGridSelectionType()));
}

inline PyObject *orvGridSelectionToPython(const void *cppIn)
{
    auto *copy = new GridSelection(*static_cast<const GridSelection *>(cppIn));
    PyObject *wrapper = Shiboken::Object::newObject(orvGridSelectionType(), copy, true, true);
    if (wrapper != nullptr && copy->controller() != nullptr)
        orvGuardValue(wrapper, copy->controller(), nullptr);
    return wrapper;
}

inline void orvRefreshGridSelection(PyObject *wrapper)
{
    if (!orvGuardHolds(wrapper)) {
        if (GridSelection *selection = orvGridSelectionOf(wrapper))
            *selection = OrvEmptyGridSelection();
    }
}

inline void orvGridSelectionFromPython(PyObject *pyIn, void *cppOut)
{
    orvRefreshGridSelection(pyIn);
    *static_cast<GridSelection **>(cppOut) = orvGridSelectionOf(pyIn);
}

inline PythonToCppFunc orvIsGridSelectionConvertible(PyObject *pyIn)
{
    return PyObject_TypeCheck(pyIn, orvGridSelectionType()) ? orvGridSelectionFromPython : nullptr;
}

// Filter conditions that the library made (a group's addValue and addGroup, a
// filter's root, history entries) are deleted by their group or filter
// without telling Python. Each such object is guarded by its serial number:
// once the library no longer holds a condition of that serial at its address
// the object raises the runtime's invalid-object error. Conditions made by
// Python tell Python themselves when C++ deletes them.
inline PyTypeObject *orvGridFilterConditionType()
{
    return Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[SBK_GridFilterCondition_IDX]);
}

inline GridFilterCondition *orvGridFilterConditionOf(PyObject *wrapper)
{
    return static_cast<GridFilterCondition *>(
            Shiboken::Object::cppPointer(reinterpret_cast<SbkObject *>(wrapper), orvGridFilterConditionType()));
}

inline bool orvGridFilterConditionLives(PyObject *wrapper, QObject *, qint64 serial, quint64)
{
    // The address only is handed over: the condition may be gone.
    const GridFilterCondition *condition = orvGridFilterConditionOf(wrapper);
    return condition != nullptr && GridFilterCondition::isAlive(condition, quint64(serial));
}

// Guards a library-made condition returned in *result. A wrapper left over
// from a condition that went, found again for a new one at the same address,
// is dropped for a fresh one of the new condition's type.
inline void orvGuardGridFilterCondition(PyObject **result)
{
    PyObject *wrapper = *result;
    if (wrapper == nullptr || wrapper == Py_None || !PyObject_TypeCheck(wrapper, orvGridFilterConditionType()))
        return;
    auto *sbk = reinterpret_cast<SbkObject *>(wrapper);
    if (Shiboken::Object::hasCppWrapper(sbk))
        return;
    if (!orvGuardHolds(wrapper)) {
        GridFilterCondition *condition = orvGridFilterConditionOf(wrapper);
        Shiboken::Object::invalidate(sbk);
        Py_DECREF(wrapper);
        *result = wrapper = Shiboken::Conversions::pointerToPython(
                reinterpret_cast<PyTypeObject *>(orvGridFilterConditionType()), condition);
        if (wrapper == nullptr)
            return;
    }
    if (GridFilterCondition *condition = orvGridFilterConditionOf(wrapper))
        orvGuardValueByCheck(wrapper, orvGridFilterConditionLives, qint64(condition->serial()));
}

// A condition handed to the library is refused (nullptr, with the runtime's
// invalid-object error raised) once it went; one per condition type.
template <int TypeIndex>
inline void orvGridFilterConditionFromPython(PyObject *pyIn, void *cppOut)
{
    if (!orvPointerStillValid(pyIn)) {
        *static_cast<void **>(cppOut) = nullptr;
        return;
    }
    *static_cast<void **>(cppOut) = Shiboken::Object::cppPointer(
            reinterpret_cast<SbkObject *>(pyIn), Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[TypeIndex]));
}

template <int TypeIndex>
inline PythonToCppFunc orvIsGridFilterConditionConvertible(PyObject *pyIn)
{
    if (pyIn == Py_None)
        return Shiboken::Conversions::nonePythonToCppNullPtr;
    return PyObject_TypeCheck(pyIn, Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[TypeIndex]))
            ? orvGridFilterConditionFromPython<TypeIndex>
            : nullptr;
}

template <int TypeIndex>
inline void orvInstallGridFilterConditionConversions(const char *typeName)
{
    if (SbkConverter *converter = Shiboken::Conversions::getConverter(typeName))
        Shiboken::Conversions::setPythonToCppPointerFunctions(converter, orvGridFilterConditionFromPython<TypeIndex>,
                                                              orvIsGridFilterConditionConvertible<TypeIndex>);
}

// Hit information names its view and a cell of the view's controller: a copy
// Python holds is guarded by the view and becomes the empty hit information
// once the view is gone. A list of them is guarded item by item.
inline PyTypeObject *orvGridHitInfoType()
{
    return Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[SBK_GridHitInfo_IDX]);
}

inline GridHitInfo *orvGridHitInfoOf(PyObject *wrapper)
{
    return static_cast<GridHitInfo *>(
            Shiboken::Object::cppPointer(reinterpret_cast<SbkObject *>(wrapper), orvGridHitInfoType()));
}

inline void orvGuardGridHitInfo(PyObject *result)
{
    if (result != nullptr && PyList_Check(result)) {
        for (Py_ssize_t i = 0, n = PyList_Size(result); i < n; ++i)
            orvGuardGridHitInfo(PyList_GetItem(result, i));
        return;
    }
    if (result == nullptr || !PyObject_TypeCheck(result, orvGridHitInfoType()))
        return;
    if (GridHitInfo *hit = orvGridHitInfoOf(result); hit != nullptr && hit->view() != nullptr)
        orvGuardValue(result, hit->view(), nullptr);
}

inline void orvRefreshGridHitInfo(PyObject *wrapper)
{
    if (!orvGuardHolds(wrapper)) {
        if (GridHitInfo *hit = orvGridHitInfoOf(wrapper))
            *hit = GridHitInfo();
    }
}

// A column's cell buttons: each raises once the column no longer has it.
inline bool orvCellButtonStillOfColumn(PyObject *wrapper, QObject *owner, qint64, quint64)
{
    const void *button = Shiboken::Object::cppPointer(
            reinterpret_cast<SbkObject *>(wrapper),
            Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[SBK_GridCellButton_IDX]));
    const auto *column = qobject_cast<GridColumn *>(owner);
    if (column == nullptr || button == nullptr)
        return false;
    for (const GridCellButton *own : column->buttons()) {
        if (own == button)
            return true;
    }
    return false;
}

inline void orvGuardCellButtons(PyObject *list, GridColumn *column)
{
    if (list == nullptr || !PyList_Check(list))
        return;
    for (Py_ssize_t i = 0, n = PyList_Size(list); i < n; ++i)
        orvGuardValue(PyList_GetItem(list, i), column, orvCellButtonStillOfColumn);
}

// Signals Python could not receive: those whose argument types are written
// as const pointers, and the group signals, whose group is handed over as
// the group's row (a guarded copy; None when the group shows no row).
inline PyObject *orvGroupToPython(const void *cppIn)
{
    const auto *group = static_cast<const GridModelGroup *>(cppIn);
    GridModelController *controller = group != nullptr && group->dataBinding != nullptr
            ? group->dataBinding->controller()
            : nullptr;
    if (controller == nullptr)
        Py_RETURN_NONE;
    const GridRow row = controller->getGridRow(group->rowIndex);
    if (row.type() != GridRow::GroupRow || row.modelGroup() != group)
        Py_RETURN_NONE;
    return orvGridRowToPython(&row);
}

// The const pointers convert as their types do; the types are looked up at
// the first emission, so that importing the module makes no class.
template <int TypeIndex>
inline PyObject *orvConstPointerToPython(const void *cppIn)
{
    return Shiboken::Conversions::pointerToPython(Shiboken::Module::get(SbkVelmora_OrvaneGridTypeStructs[TypeIndex]),
                                                  cppIn);
}

inline void orvDeliverGridSignals()
{
    // Made for no wrapper type: made for one, a converter would replace that
    // type's own conversion.
    Shiboken::Conversions::registerConverterName(
            Shiboken::Conversions::createConverter(&PyBaseObject_Type, nullptr, nullptr,
                                                   orvConstPointerToPython<SBK_GridColumnBase_IDX>),
            "const GridColumnBase*");
    Shiboken::Conversions::registerConverterName(
            Shiboken::Conversions::createConverter(&PyBaseObject_Type, nullptr, nullptr,
                                                   orvConstPointerToPython<SBK_GridColumn_IDX>),
            "const GridColumn*");
    SbkConverter *groups = Shiboken::Conversions::createConverter(&PyBaseObject_Type, nullptr, nullptr, orvGroupToPython);
    Shiboken::Conversions::registerConverterName(groups, "GridModelGroup*");
}

// A filter saves a condition of the program's only when the condition's class
// writes saveToXML (and reads it back only when a prototype is registered
// with GridFilter.addFactory); otherwise saving fails. The first condition of
// the filter's trees whose Python class does not write itself, or null.
inline const GridFilterCondition *orvUnsavableCondition(const GridFilterCondition *condition)
{
    if (condition == nullptr || dynamic_cast<const GridFilterValueCondition *>(condition) != nullptr)
        return nullptr;
    if (const auto *group = dynamic_cast<const GridFilterGroupCondition *>(condition)) {
        for (int i = 0; i < group->count(); ++i) {
            if (const GridFilterCondition *found = orvUnsavableCondition(group->getCondition(i)))
                return found;
        }
        return nullptr;
    }
    auto *wrapper = reinterpret_cast<PyObject *>(Shiboken::BindingManager::instance().retrieveWrapper(condition));
    if (wrapper == nullptr)
        return nullptr;
    Shiboken::AutoDecRef own(PyObject_GetAttrString(reinterpret_cast<PyObject *>(Py_TYPE(wrapper)), "saveToXML"));
    Shiboken::AutoDecRef base(
            PyObject_GetAttrString(reinterpret_cast<PyObject *>(orvGridFilterConditionType()), "saveToXML"));
    PyErr_Clear();
    return own.object() == base.object() ? condition : nullptr;
}

// Raises the reason a save of the filter failed, when it is such a condition.
inline void orvExplainUnsavedFilter(GridFilter *filter)
{
    const GridFilterCondition *found = orvUnsavableCondition(filter->condition());
    for (int i = 0; found == nullptr && filter->history() != nullptr && i < filter->history()->count(); ++i)
        found = orvUnsavableCondition(filter->history()->getCondition(i));
    if (found == nullptr)
        return;
    auto *wrapper = reinterpret_cast<PyObject *>(Shiboken::BindingManager::instance().retrieveWrapper(found));
    PyErr_Format(PyExc_ValueError,
                 "the filter was not saved: its condition of class %s does not write itself; a condition of "
                 "the program's is saved when its class implements saveToXML, and read back when a prototype "
                 "of it is registered with GridFilter.addFactory",
                 wrapper != nullptr ? Py_TYPE(wrapper)->tp_name : "?");
}

// Called when the type is made.
inline void orvInstallGridValueConversions(const char *typeName, CppToPythonFunc toPython,
                                           IsConvertibleToCppFunc isConvertible, PythonToCppFunc fromPython)
{
    SbkConverter *converter = Shiboken::Conversions::getConverter(typeName);
    if (converter == nullptr)
        return;
    Shiboken::Conversions::setCppPointerToPythonFunction(converter, toPython);
    Shiboken::Conversions::setPythonToCppPointerFunctions(converter, fromPython, isConvertible);
}

// The theme manager is no QObject and goes with the last grid: its Python
// object is invalidated then, so that using it raises instead of reading
// freed memory (a later GridBase.themeManager() answers the new manager).
inline void orvThemeManagerGone(GridThemeManager *manager)
{
    if (!Py_IsInitialized())
        return;
    Shiboken::GilState gil;
    if (SbkObject *wrapper = Shiboken::BindingManager::instance().retrieveWrapper(manager))
        Shiboken::Object::invalidate(wrapper);
}

// An exception taken out of the interpreter's error indicator.
class OrvTakenException
{
public:
    OrvTakenException() = default;
    ~OrvTakenException() { drop(); }
    bool isSet() const { return m_parts[0] != nullptr; }
    void take()
    {
#if PY_VERSION_HEX >= 0x030C0000
        m_parts[0] = PyErr_GetRaisedException();
#else
        PyErr_Fetch(&m_parts[0], &m_parts[1], &m_parts[2]);
#endif
    }
    void restore()
    {
#if PY_VERSION_HEX >= 0x030C0000
        PyErr_SetRaisedException(std::exchange(m_parts[0], nullptr));
#else
        PyErr_Restore(std::exchange(m_parts[0], nullptr), std::exchange(m_parts[1], nullptr),
                      std::exchange(m_parts[2], nullptr));
#endif
    }
    void drop()
    {
        for (PyObject *&part : m_parts)
            Py_CLEAR(part);
    }

private:
    PyObject *m_parts[3] = {};

    Q_DISABLE_COPY_MOVE(OrvTakenException)
};

// The first exception of a pass over the rows, kept out of the interpreter
// until control returns to the Python code that started the pass. While an
// exception waits in the interpreter, Shiboken answers every call into Python
// unasked (a Python model's rowCount() gives 0, its data() nothing), so every
// later row of the pass would be judged on an invalid index. The interpreter's
// pending call raises it in the starting frame, right after the call that ran
// the pass returns.
class OrvPassException
{
public:
    static bool isSet() { return state().exception.isSet(); }

    // Takes the exception in the indicator aside; false (and the exception
    // left where it is) where no Python frame of the main thread waits.
    static bool keep()
    {
        State &s = state();
        if (s.exception.isSet())
            return false;
        const QCoreApplication *application = QCoreApplication::instance();
        if (application == nullptr || QThread::currentThread() != application->thread())
            return false;
        PyObject *frame = reinterpret_cast<PyObject *>(PyEval_GetFrame());
        if (frame == nullptr)
            return false;
        s.exception.take();
        if (Py_AddPendingCall(&raiseInStartingFrame, nullptr) != 0) {
            s.exception.restore();
            return false;
        }
        Py_INCREF(frame);
        s.frame = frame;
        return true;
    }

private:
    struct State
    {
        OrvTakenException exception;
        PyObject *frame = nullptr;
    };
    static State &state()
    {
        static State s;
        return s;
    }

    // Whether the starting frame still waits under the running one.
    static bool startingFrameWaits(PyObject *frame)
    {
        Py_XINCREF(frame);
        while (frame != nullptr && frame != Py_None && frame != state().frame) {
            PyObject *back = PyObject_GetAttrString(frame, "f_back");
            Py_DECREF(frame);
            frame = back;
        }
        if (frame == nullptr)
            PyErr_Clear();
        const bool waits = frame != nullptr && frame != Py_None;
        Py_XDECREF(frame);
        return waits;
    }

    // Runs between the interpreter's instructions; inside the Python code the
    // pass calls (a model's data()) it waits for the next turn.
    static int raiseInStartingFrame(void *)
    {
        State &s = state();
        if (!s.exception.isSet())
            return 0;
        PyObject *current = reinterpret_cast<PyObject *>(PyEval_GetFrame());
        if (current != s.frame) {
            if (startingFrameWaits(current) && Py_AddPendingCall(&raiseInStartingFrame, nullptr) == 0)
                return 0;
            // The starting frame ended with an exception of its own: this one is printed.
            Py_CLEAR(s.frame);
            s.exception.restore();
            PyErr_Print();
            return 0;
        }
        Py_CLEAR(s.frame);
        s.exception.restore();
        return -1;
    }
};

// Around each call of a Python condition's isTrue(): a row whose condition
// raises is refused alone, as a condition answering false refuses it, and the
// rows after it are still asked, over any model (the first exception waits
// aside, see OrvPassException). Of the exceptions of one filter pass the first
// is reported: raised to the Python code that started the pass, or printed
// once when the pass runs from the event loop.
class OrvConditionCallGuard
{
public:
    OrvConditionCallGuard()
    {
        Shiboken::GilState gil;
        if (Shiboken::Errors::occurred() != nullptr)
            m_earlier.take();
        // The call's exception is kept, not printed, until the row is answered.
        m_marker.emplace();
    }
    ~OrvConditionCallGuard()
    {
        Shiboken::GilState gil;
        OrvTakenException raised;
        if (Shiboken::Errors::occurred() != nullptr)
            raised.take();
        m_marker.reset();
        if (m_earlier.isSet()) {
            m_earlier.restore();
            Shiboken::Errors::storeErrorOrPrint();
            return;
        }
        if (!raised.isSet() || printedThisTurn() || OrvPassException::isSet())
            return;
        raised.restore();
        Shiboken::Errors::storeErrorOrPrint();
        if (Shiboken::Errors::occurred() != nullptr) {
            // Kept for a Python caller: aside for the rest of the pass, or
            // back where Shiboken keeps it.
            if (!OrvPassException::keep())
                Shiboken::Errors::storeErrorOrPrint();
            return;
        }
        // Printed: the rest of this turn of the event loop prints no more.
        if (QCoreApplication *application = QCoreApplication::instance()) {
            printedThisTurn() = true;
            QMetaObject::invokeMethod(application, [] { printedThisTurn() = false; }, Qt::QueuedConnection);
        }
    }

private:
    static bool &printedThisTurn()
    {
        static thread_local bool printed = false;
        return printed;
    }

    OrvTakenException m_earlier;
    std::optional<Shiboken::PythonContextMarker> m_marker;

    Q_DISABLE_COPY_MOVE(OrvConditionCallGuard)
};

#endif // GRIDVALUES_H
