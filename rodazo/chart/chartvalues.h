// Included by the generated code of Velmora.OrvaneChart: the data points and
// hit information that Python holds (see valueguards.h).
#ifndef CHARTVALUES_H
#define CHARTVALUES_H

#include <valueguards.h>

#include <chart.h>
#include <chartdatapoint.h>
#include <charthitinfo.h>
#include <chartpieseries.h>
#include <chartpyramidseries.h>
#include <chartseries2d.h>

#include <QtCore/QDateTime>
#include <QtCore/QVariant>

#include <autodecref.h>
#include <sbkconverter.h>
#include <sbkmodule.h>

// The limited API has no datetime.h: the runtime's pep384impl.h stands in.
#ifndef Py_LIMITED_API
#include <datetime.h>
#endif

#include <cmath>

// A data point that a series hands out lives in the series' table: adding
// points keeps it in place, while removing, inserting or clearing points, or
// deleting the series, frees or moves it. Each point Python gets from a
// series remembers the series (weakly), its index and its serial; before each
// use the series is asked for the point at that index, and a point that is no
// longer there, or is a later one at the same address (the table freed and
// refilled its storage), is invalidated: the runtime then refuses it with its
// invalid-object error.
//
// The hit information that the chart's mouse signals hand out is the chart's
// own, overwritten by the next mouse event and freed with the chart: Python
// gets a copy, whose chart reads as None once the chart is gone.

inline PyTypeObject *orvChartDataPointType()
{
    return Shiboken::Module::get(SbkVelmora_OrvaneChartTypeStructs[SBK_ChartDataPoint_IDX]);
}

inline PyTypeObject *orvChartHitInfoType()
{
    return Shiboken::Module::get(SbkVelmora_OrvaneChartTypeStructs[SBK_ChartHitInfo_IDX]);
}

inline ChartDataPoint *orvSeriesPointAt(QObject *series, int index)
{
    if (auto *cartesian = qobject_cast<ChartSeries2D *>(series))
        return index >= 0 && index < cartesian->count() ? cartesian->at(index) : nullptr;
    if (auto *pie = qobject_cast<ChartPieSeries *>(series))
        return index >= 0 && index < pie->count() ? pie->at(index) : nullptr;
    if (auto *pyramid = qobject_cast<ChartPyramidSeries *>(series))
        return index >= 0 && index < pyramid->count() ? pyramid->at(index) : nullptr;
    return nullptr;
}

inline bool orvDataPointStillInSeries(PyObject *wrapper, QObject *series, qint64 index, quint64 serial)
{
    // The address is compared first: the point itself may be gone. Only the
    // series' own point at that place is read.
    const void *point = Shiboken::Object::cppPointer(reinterpret_cast<SbkObject *>(wrapper), orvChartDataPointType());
    const ChartDataPoint *now = orvSeriesPointAt(series, int(index));
    return point != nullptr && now == point && now->serial() == serial;
}

// Records the series of a point it handed out, in *result. A wrapper left
// over from a point that went, found again for a later point at the same
// address, is invalidated and replaced by a fresh one of the new point.
inline void orvGuardDataPoint(PyObject **result, QObject *series)
{
    PyObject *wrapper = *result;
    if (wrapper == nullptr || wrapper == Py_None || !PyObject_TypeCheck(wrapper, orvChartDataPointType()))
        return;
    auto *sbk = reinterpret_cast<SbkObject *>(wrapper);
    auto *point = static_cast<ChartDataPoint *>(Shiboken::Object::cppPointer(sbk, orvChartDataPointType()));
    if (point == nullptr || Shiboken::Object::hasOwnership(sbk))
        return;
    if (!orvGuardHolds(wrapper)) {
        Shiboken::Object::invalidate(sbk);
        Py_DECREF(wrapper);
        *result = wrapper = Shiboken::Conversions::pointerToPython(orvChartDataPointType(), point);
        if (wrapper == nullptr)
            return;
    }
    // The point's own index is its place in the table.
    int index = point->index();
    if (orvSeriesPointAt(series, index) != point) {
        // A point not yet numbered: find it.
        index = -1;
        for (int i = 0; orvSeriesPointAt(series, i) != nullptr; ++i) {
            if (orvSeriesPointAt(series, i) == point) {
                index = i;
                break;
            }
        }
    }
    if (index >= 0)
        orvGuardValue(wrapper, series, orvDataPointStillInSeries, index, point->serial());
}

// The list forms of addXY answer copies of the series' points: Python gets
// copies of its own, which outlive the series.
inline PyObject *orvDataPointCopiesToPython(const QList<ChartDataPoint> &points)
{
    PyObject *list = PyList_New(points.size());
    if (list == nullptr)
        return nullptr;
    for (qsizetype i = 0; i < points.size(); ++i) {
        auto *copy = new ChartDataPoint(points.at(i));
        PyObject *item = Shiboken::Object::newObject(orvChartDataPointType(), copy, true, true);
        if (item == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, i, item);
    }
    return list;
}

inline void orvDataPointFromPython(PyObject *pyIn, void *cppOut)
{
    if (!orvPointerStillValid(pyIn)) {
        *static_cast<ChartDataPoint **>(cppOut) = nullptr;
        return;
    }
    *static_cast<ChartDataPoint **>(cppOut) = static_cast<ChartDataPoint *>(
            Shiboken::Object::cppPointer(reinterpret_cast<SbkObject *>(pyIn), orvChartDataPointType()));
}

inline PythonToCppFunc orvIsDataPointConvertible(PyObject *pyIn)
{
    if (pyIn == Py_None)
        return Shiboken::Conversions::nonePythonToCppNullPtr;
    return PyObject_TypeCheck(pyIn, orvChartDataPointType()) ? orvDataPointFromPython : nullptr;
}

inline PyObject *orvHitInfoToPython(const void *cppIn)
{
    auto *copy = new ChartHitInfo(*static_cast<const ChartHitInfo *>(cppIn));
    PyObject *wrapper = Shiboken::Object::newObject(orvChartHitInfoType(), copy, true, true);
    if (wrapper != nullptr && copy->chartObject() != nullptr)
        orvGuardValue(wrapper, copy->chartObject(), nullptr);
    return wrapper;
}

// Before a hit information is used: one whose chart went forgets it.
inline void orvRefreshHitInfo(PyObject *wrapper)
{
    if (!orvGuardHolds(wrapper)) {
        auto *hit = static_cast<ChartHitInfo *>(
                Shiboken::Object::cppPointer(reinterpret_cast<SbkObject *>(wrapper), orvChartHitInfoType()));
        if (hit != nullptr)
            hit->m_chartObject = nullptr;
    }
}

// A Python date, datetime or number of another type (Decimal, Fraction)
// given for a QVariant value (addXY, addY) arrives as a wrapped Python
// object, which the chart reads as no number and no date: it is handed on as
// the QDate or QDateTime it names (a naive datetime in local time, an aware
// one at its instant), or as the double it converts to.
inline void orvPythonValueVariant(PyObject *value, QVariant &variant)
{
    if (!PyUnicode_Check(value) && !PyBytes_Check(value) && !PyLong_Check(value) && !PyFloat_Check(value)
        && PyObject_HasAttrString(value, "__float__") && !PyObject_HasAttrString(value, "isoformat")) {
        const double number = PyFloat_AsDouble(value);
        if (PyErr_Occurred() != nullptr)
            PyErr_Clear();
        else
            variant = QVariant(number);
        return;
    }
    if (PyDateTimeAPI == nullptr) {
        PyDateTime_IMPORT;
        if (PyDateTimeAPI == nullptr) {
            PyErr_Clear();
            return;
        }
    }
    if (PyDateTime_Check(value)) {
        Shiboken::AutoDecRef zone(PyObject_GetAttrString(value, "tzinfo"));
        if (zone.isNull()) {
            PyErr_Clear();
            return;
        }
        if (zone.object() != Py_None) {
            Shiboken::AutoDecRef stamp(PyObject_CallMethod(value, "timestamp", nullptr));
            const double seconds = stamp.isNull() ? std::nan("") : PyFloat_AsDouble(stamp.object());
            if (PyErr_Occurred() != nullptr || !std::isfinite(seconds)) {
                PyErr_Clear();
                return;
            }
            variant = QVariant(QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0))));
            return;
        }
        const QDate date(PyDateTime_GET_YEAR(value), PyDateTime_GET_MONTH(value), PyDateTime_GET_DAY(value));
        const QTime time(PyDateTime_DATE_GET_HOUR(value), PyDateTime_DATE_GET_MINUTE(value),
                         PyDateTime_DATE_GET_SECOND(value), PyDateTime_DATE_GET_MICROSECOND(value) / 1000);
        variant = QVariant(QDateTime(date, time));
    } else if (PyDate_Check(value)) {
        variant = QVariant(QDate(PyDateTime_GET_YEAR(value), PyDateTime_GET_MONTH(value), PyDateTime_GET_DAY(value)));
    }
}

// Called when each type is made.
inline void orvInstallDataPointConversions()
{
    if (SbkConverter *points = Shiboken::Conversions::getConverter("ChartDataPoint"))
        Shiboken::Conversions::setPythonToCppPointerFunctions(points, orvDataPointFromPython, orvIsDataPointConvertible);
}

inline void orvInstallHitInfoConversions()
{
    if (SbkConverter *hits = Shiboken::Conversions::getConverter("ChartHitInfo"))
        Shiboken::Conversions::setCppPointerToPythonFunction(hits, orvHitInfoToPython);
}

#endif // CHARTVALUES_H
