// Included by the generated code of Velmora.OrvaneGrid: the grid rows and
// cells that Python holds (see valueguards.h).
#ifndef GRIDVALUES_H
#define GRIDVALUES_H

#include <valueguards.h>

#include <gridcell.h>
#include <gridmodelcontroller.h>
#include <gridrow.h>

#include <sbkconverter.h>
#include <sbkmodule.h>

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

inline bool orvGridRowIsCurrent(PyObject *wrapper, QObject *owner, int)
{
    GridRow *row = orvGridRowOf(wrapper);
    auto *controller = static_cast<GridModelController *>(owner);
    if (row == nullptr || row->controller() != controller)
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

#endif // GRIDVALUES_H
