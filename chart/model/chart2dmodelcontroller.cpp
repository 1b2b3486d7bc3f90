#include "chartdatatable_p.h"
#include "chartmodelcontroller_p.h"
#include "chartseries.h"
#include "chartseries2d.h"
#include "numberreading_p.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>
#include <limits>
#include <vector>

double ChartModelControllerPrivate::isoDateValue(const QString &text)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    // "yyyy-MM-dd" first: anything shorter, or not starting so, is no date.
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return none;
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? double(date.startOfDay().toMSecsSinceEpoch()) : none;
    }
    const QChar separator = text.at(10);
    if (separator != QLatin1Char('T') && separator != QLatin1Char(' '))
        return none;
    // SQLite writes a space where ISO 8601 has the "T".
    QString iso = text;
    iso[10] = QLatin1Char('T');
    const QDateTime stamp = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return stamp.isValid() ? double(stamp.toMSecsSinceEpoch()) : none;
}

double ChartModelControllerPrivate::numberValue(const QVariant &v, bool *ok)
{
    // As the grid reads such cells: the C form first, then the user's own
    // ("2,49" and "1.234,56" in German), which an import or a TEXT column
    // of SQLite hands over as the user typed it.
    return orv_numberFromValue(v, ok);
}

double ChartModelControllerPrivate::scaledValue(const QVariant &v, int scaleType, QString *category,
                                                QString *text)
{
    if (isEmptyValue(v))
        return std::numeric_limits<double>::quiet_NaN();
    const int type = v.metaType().id();
    if (type == QMetaType::QString) {
        const QString &s = *static_cast<const QString *>(v.constData());
        if (scaleType == ChartSeries2D::ScaleDateTime) {
            const double date = isoDateValue(s);
            if (!std::isnan(date))
                return date;
        } else if (scaleType == ChartSeries2D::ScaleQualitative && category) {
            *category = s;
        }
        return numberValue(v);
    }
    // A number or a date keeps its value as category: its display text only
    // names it.
    if (scaleType == ChartSeries2D::ScaleQualitative && text)
        *text = v.toString();
    if (type == QMetaType::QDate)
        return double(v.toDate().startOfDay().toMSecsSinceEpoch());
    if (type == QMetaType::QDateTime)
        return double(v.toDateTime().toMSecsSinceEpoch());
    return v.toReal();
}

void ChartModelControllerPrivate::setArgument(ChartDataPoint &point, double value, const QString &category,
                                              const QString &text)
{
    if (category.isNull()) {
        ChartDataTablePrivate::setNumberArgument(point, value, text);
        return;
    }
    ChartDataTablePrivate::storeValueX(point, value);
    point.setAxisLabelX(category);
}

int ChartModelControllerPrivate::argumentScaleType() const
{
    const auto *s2d = qobject_cast<const ChartSeries2D *>(series);
    return s2d ? s2d->xScaleType() : ChartSeries2D::ScaleNumerical;
}

int ChartModelControllerPrivate::valueScaleType() const
{
    const auto *s2d = qobject_cast<const ChartSeries2D *>(series);
    return s2d ? s2d->yScaleType() : ChartSeries2D::ScaleNumerical;
}

double ChartModelControllerPrivate::argumentValue(const QModelIndex &index, QString *category,
                                                  QString *text) const
{
    if (!model)
        return 0.0;
    const int scale = argumentScaleType();
    return scaledValue(cellData(index, model->data(index, Qt::DisplayRole), scale, true), scale, category, text);
}

void Chart2DModelControllerPrivate::insertModelPoint(int pointIndex, const QModelIndex &xIndex,
                                                     const QModelIndex &yIndex)
{
    ChartDataTablePrivate *t = table();
    if (!t)
        return;
    QString category, text;
    const double x = modelValue(xIndex, argumentScaleType(), &category, &text);
    if (t->insertPoint(pointIndex, ChartDataPoint(x, modelValue(yIndex, valueScaleType())))
        && !(category.isNull() && text.isNull()))
        setArgument(*t->at(pointIndex), x, category, text);
}

void Chart2DModelControllerPrivate::insertModelPoints(int pointIndex, int count)
{
    ChartDataTablePrivate *t = table();
    if (!t || count <= 0)
        return;
    const Cells c = cells();
    const int xScale = argumentScaleType();
    const int yScale = valueScaleType();
    std::vector<double> xs, ys;
    // The points whose argument is a category text or shows a text of the
    // model's, with that category and text.
    struct Texts
    {
        int i;
        QString category;
        QString text;
    };
    std::vector<Texts> texts;
    xs.reserve(size_t(count));
    ys.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QModelIndex xi = cellIndex(c, pointIndex + i, true);
        const QModelIndex yi = cellIndex(c, pointIndex + i, false);
        if (!xi.isValid() || !yi.isValid())
            break;
        QString category, text;
        xs.push_back(modelValue(xi, xScale, &category, &text));
        ys.push_back(modelValue(yi, yScale));
        if (!(category.isNull() && text.isNull()))
            texts.push_back({ i, category, text });
    }
    if (!t->insertValues(pointIndex, xs.data(), ys.data(), int(xs.size())))
        return;
    for (const Texts &entry : texts)
        setArgument(*t->at(pointIndex + entry.i), xs[size_t(entry.i)], entry.category, entry.text);
}

void Chart2DModelControllerPrivate::rebuildPoints()
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t)
        return;
    t->clear();
    const qint64 n = pointCount();
    const Cells c = cells();
    const int xScale = argumentScaleType();
    const int yScale = valueScaleType();
    for (int i = 0;; ++i) {
        const QModelIndex xi = cellIndex(c, i, true);
        const QModelIndex yi = cellIndex(c, i, false);
        if (!xi.isValid() && !yi.isValid())
            break;
        QString category, text;
        const double x = xi.isValid() ? modelValue(xi, xScale, &category, &text) : double(i);
        const double y = yi.isValid() ? modelValue(yi, yScale) : double(i);
        if (category.isNull() && text.isNull())
            t->appendValues(x, y);
        else
            setArgument(*t->appendXY(x, y, QString(), QColor()), x, category, text);
        if (n != -1 && !(i + 1 < n))
            break;
    }
    series->internalUpdate(ChartObject::UpdateView);
}

void Chart2DModelControllerPrivate::updatePoints(const QModelIndex &topLeft,
                                                 const QModelIndex &bottomRight)
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const qint64 b = firstIndex();
    const qint64 n = pointCount();
    const int xScale = argumentScaleType();
    const int yScale = valueScaleType();
    bool changed = false;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex cell = (row == topLeft.row() && column == topLeft.column())
                ? topLeft
                : topLeft.sibling(row, column);
            if (!isXIndex(cell) && !isYIndex(cell))
                continue;
            const qint64 m = orientation == Qt::Vertical ? row : column;
            if (m < b || (n != -1 && m >= b + n))
                continue;
            const qint64 p = m - b;
            const QModelIndex xi = xIndex(int(p));
            const QModelIndex yi = yIndex(int(p));
            ChartDataPoint *point = t->at(int(p));
            if ((!xi.isValid() && !yi.isValid()) || !point)
                continue;
            // A missing X or Y cell stands for the point's position, as when
            // the points are read.
            QString category, text;
            setArgument(*point, xi.isValid() ? modelValue(xi, xScale, &category, &text) : double(p), category,
                        text);
            ChartDataTablePrivate::storeValueY(*point, yi.isValid() ? modelValue(yi, yScale) : double(p));
            changed = true;
        }
    }
    if (changed)
        series->internalUpdate(ChartObject::UpdateView);
}
