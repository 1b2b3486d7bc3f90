#include "chartscaletypemap_p.h"
#include "chartaxis.h"
#include "chartaxisitem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "chartseriesitem_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>

#include <cmath>
#include <limits>

ChartScaleTypeMap::ChartScaleTypeMap(QObject *axis) : QObject(axis) { }

void ChartScaleTypeMap::collectCategories(ChartDataTablePrivate *points)
{
    Q_UNUSED(points);
}

void ChartScaleTypeMap::mapPoint(ChartDataPoint *point)
{
    Q_UNUSED(point);
}

void ChartScaleTypeMap::update(ChartAxisItem *item)
{
    if (!item)
        return;
    for (ChartSeriesItem *series : item->seriesItems())
        collectCategories(series->dataTable());
    auto *axis = qobject_cast<ChartAxis *>(parent());
    if ((axis && axis->isValuesAxis()) || !mapsPoints())
        return;
    for (ChartSeriesItem *series : item->seriesItems()) {
        ChartDataTablePrivate *table = series->dataTable();
        if (!table)
            continue;
        for (int i = 0; i < table->count(); ++i)
            mapPoint(table->at(i));
        if (auto *s2d = qobject_cast<Chart2DViewSeriesItem *>(series))
            s2d->readCompactArguments();
    }
}

QString ChartNumericalScaleTypeMap::valueToText(const QString &format, double value) const
{
    if (std::fabs(value) < 1e-8)
        return QStringLiteral("0");
    const QString pattern = format.isEmpty() ? QStringLiteral("%1") : format;
    // Rounded through single precision, except where a float cannot hold the
    // value: 1e39 is written as a number, not as "inf".
    const double shown =
        std::fabs(value) <= double(std::numeric_limits<float>::max()) ? double(float(value)) : value;
    return pattern.arg(shown, 0, 'g', -1);
}

double ChartNumericalScaleTypeMap::textToValue(const QString &text) const
{
    return text.toDouble();
}

// Date-time values are milliseconds since the epoch, as the model binding
// reads dates and times; the label format is a QDateTime format.
QString ChartDateTimeScaleTypeMap::valueToText(const QString &format, double value) const
{
    // Beyond what QDateTime holds there is no date to show.
    if (!std::isfinite(value) || std::fabs(value) > 8.64e15)
        return QString();
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(value)));
    if (!format.isEmpty())
        return stamp.toString(format);
    const QTime time = stamp.time();
    if (time == QTime(0, 0))
        return stamp.toString(QStringLiteral("yyyy-MM-dd"));
    if (time.second() == 0 && time.msec() == 0)
        return stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    if (time.msec() == 0)
        return stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

double ChartDateTimeScaleTypeMap::textToValue(const QString &text) const
{
    const QDateTime stamp = QDateTime::fromString(text, Qt::ISODateWithMs);
    return stamp.isValid() ? double(stamp.toMSecsSinceEpoch()) : 0.0;
}

void ChartQualitativeScaleTypeMap::rebuildIndex()
{
    m_index.clear();
    for (int i = 0; i < m_categories.size(); ++i)
        m_index.insert(m_categories.at(i), i);
}

int ChartQualitativeScaleTypeMap::findInsertPosition(ChartDataTablePrivate *points, int i,
                                                     QStringList &pending,
                                                     const QString &label) const
{
    pending.clear();
    QSet<QString> seen;
    for (int j = i + 1; j < points->count(); ++j) {
        const QString &l = points->at(j)->axisLabelX();
        if (l == label || seen.contains(l))
            continue;
        const auto known = m_index.constFind(l);
        if (known != m_index.constEnd())
            return known.value();
        pending.append(l);
        seen.insert(l);
    }
    return -1;
}

void ChartQualitativeScaleTypeMap::collectCategories(ChartDataTablePrivate *points)
{
    if (!points)
        return;
    QStringList pending;
    for (int i = 0; i < points->count(); ++i) {
        const QString label = points->at(i)->axisLabelX();
        if (m_index.contains(label))
            continue;
        const int k = findInsertPosition(points, i, pending, label);
        if (k == -1) {
            // Appending keeps every known position: extend the index only.
            m_index.insert(label, int(m_categories.size()));
            m_categories.append(label);
            for (const QString &p : std::as_const(pending)) {
                m_index.insert(p, int(m_categories.size()));
                m_categories.append(p);
            }
        } else {
            for (int n = 0; n < pending.size(); ++n)
                m_categories.insert(k + n, pending.at(n));
            m_categories.insert(k, label);
            rebuildIndex();
        }
        i += int(pending.size());
    }
}

void ChartQualitativeScaleTypeMap::mapPoint(ChartDataPoint *point)
{
    if (point)
        point->setValueX(textToValue(point->axisLabelX()));
}

QString ChartQualitativeScaleTypeMap::valueToText(const QString &format, double value) const
{
    Q_UNUSED(format);
    if (!std::isfinite(value) || value <= -1.0 || value >= double(m_categories.size()))
        return QString();
    const int i = int(value);
    return (i >= 0 && i < m_categories.size()) ? m_categories.at(i) : QString();
}

double ChartQualitativeScaleTypeMap::textToValue(const QString &text) const
{
    return m_index.value(text, -1);
}
