#include "chartscaletypemap_p.h"
#include "chartaxis.h"
#include "chartaxisitem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "chartseriesitem_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QVarLengthArray>

#include <cmath>
#include <limits>

QString orv_localeNumber(double value, int precision)
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("%1").arg(value, 0, 'g', -1);
    return locale.toString(value, 'g', precision);
}

QString orv_withLocaleSigns(QString number)
{
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    if (point != QLatin1String("."))
        number.replace(QLatin1Char('.'), point);
    if (minus != QLatin1String("-"))
        number.replace(QLatin1Char('-'), minus);
    return number;
}

QString orv_argWithLocaleSigns(const QString &pattern, double value)
{
    // The places QString::arg() fills: the lowest-numbered "%n" and "%Ln",
    // found as it finds them.
    struct Place
    {
        qsizetype from;
        qsizetype to;
        bool localized;
    };
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - u'0' : -1; };
    QVarLengthArray<Place, 4> places;
    int lowest = std::numeric_limits<int>::max();
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        if (pattern.at(i) != QLatin1Char('%')) {
            ++i;
            continue;
        }
        const qsizetype from = i++;
        const bool localized = i < n && pattern.at(i) == QLatin1Char('L');
        if (localized)
            ++i;
        int number = i < n ? digit(pattern.at(i)) : -1;
        if (number < 0)
            continue;
        ++i;
        if (i < n && digit(pattern.at(i)) >= 0)
            number = number * 10 + digit(pattern.at(i++));
        if (number > lowest)
            continue;
        if (number < lowest) {
            lowest = number;
            places.clear();
        }
        places.append({ from, i, localized });
    }
    // Nothing to fill: Qt's own answer (and warning).
    if (places.isEmpty())
        return pattern.arg(value, 0, 'g', -1);
    const QString plain = orv_withLocaleSigns(QStringLiteral("%1").arg(value, 0, 'g', -1));
    const QString grouped = QStringLiteral("%L1").arg(value, 0, 'g', -1);
    QString text;
    qsizetype done = 0;
    for (const Place &place : places) {
        text += QStringView(pattern).mid(done, place.from - done);
        text += place.localized ? grouped : plain;
        done = place.to;
    }
    text += QStringView(pattern).mid(done);
    return text;
}

namespace {

// The fewest significant digits that give the same single-precision value
// back: the binary tail a float adds would otherwise be written out
// ("0,800000011920929").
int floatDigits(double value)
{
    const int most = std::numeric_limits<float>::max_digits10;
    const float rounded = float(value);
    int digits = 1;
    while (digits < most && float(QString::number(value, 'g', digits).toDouble()) != rounded)
        ++digits;
    // A whole number is written whole (500, not 5E+02) while a float holds
    // its digits.
    const int whole = std::fabs(value) >= 1 ? int(std::floor(std::log10(std::fabs(value)))) + 1 : 0;
    return whole > digits && whole <= most ? whole : digits;
}

} // namespace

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
    // Rounded through single precision, except where a float cannot hold the
    // value: 1e39 is written as a number, not as "inf".
    const bool single = std::fabs(value) <= double(std::numeric_limits<float>::max());
    const double shown = single ? double(float(value)) : value;
    // Without a format of the application's, as the user's locale writes
    // numbers ("1.234,5" in German); the C locale writes them plain.
    if (format.isEmpty())
        return orv_localeNumber(shown, single ? floatDigits(shown) : ChartNumberDigits);
    return orv_argWithLocaleSigns(format, shown);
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
    // The application's format names days and months in the user's language.
    if (!format.isEmpty())
        return QLocale().toString(stamp, format);
    const QTime time = stamp.time();
    // The user's locale writes the date its way; the C locale has none and
    // keeps the ISO form.
    const QLocale locale;
    if (locale.language() != QLocale::C) {
        const QString date = locale.toString(stamp.date(), QLocale::ShortFormat);
        if (time == QTime(0, 0))
            return date;
        if (time.second() == 0 && time.msec() == 0)
            return date + QLatin1Char(' ') + locale.toString(time, QLocale::ShortFormat);
        return date + QLatin1Char(' ')
                + time.toString(time.msec() == 0 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm:ss.zzz"));
    }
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

bool ChartQualitativeScaleTypeMap::Key::operator==(const Key &other) const
{
    if (isText != other.isText)
        return false;
    if (isText)
        return text == other.text;
    // NaN (no argument) matches itself, so that a lookup finds no category
    // for it rather than failing on the comparison.
    return value == other.value || (std::isnan(value) && std::isnan(other.value));
}

size_t qHash(const ChartQualitativeScaleTypeMap::Key &key, size_t seed)
{
    if (key.isText)
        return qHash(key.text, seed);
    if (std::isnan(key.value))
        return seed ^ 0x7ff8u;
    // 0 and -0 are one argument.
    return qHash(key.value == 0.0 ? 0.0 : key.value, seed ^ 1u);
}

ChartQualitativeScaleTypeMap::Key ChartQualitativeScaleTypeMap::keyOf(const ChartDataPoint *point)
{
    Key key;
    if (ChartDataTablePrivate::hasTextArgument(*point)) {
        key.text = point->axisLabelX();
    } else {
        key.isText = false;
        key.value = ChartDataTablePrivate::numberArgument(*point);
    }
    return key;
}

namespace {

// A point read from an empty cell: it has no category and no place.
bool withoutArgument(const ChartQualitativeScaleTypeMap::Key &key)
{
    return !key.isText && std::isnan(key.value);
}

} // namespace

void ChartQualitativeScaleTypeMap::append(const Key &key, const QString &text)
{
    // Appending keeps every known position: extend the index only.
    m_index.insert(key, int(m_keys.size()));
    // Two numbers may show one text: it names the first.
    if (!m_textIndex.contains(text))
        m_textIndex.insert(text, int(m_categories.size()));
    m_keys.append(key);
    m_categories.append(text);
}

void ChartQualitativeScaleTypeMap::rebuildIndex()
{
    m_index.clear();
    m_textIndex.clear();
    for (int i = 0; i < m_keys.size(); ++i) {
        m_index.insert(m_keys.at(i), i);
        // Two numbers may show one text: it names the first.
        if (!m_textIndex.contains(m_categories.at(i)))
            m_textIndex.insert(m_categories.at(i), i);
    }
}

int ChartQualitativeScaleTypeMap::findInsertPosition(ChartDataTablePrivate *points, int i,
                                                     QList<Pending> &pending, const Key &key) const
{
    pending.clear();
    QSet<Key> seen;
    for (int j = i + 1; j < points->count(); ++j) {
        const ChartDataPoint *point = points->at(j);
        const Key k = keyOf(point);
        if (k == key || withoutArgument(k) || seen.contains(k))
            continue;
        const auto known = m_index.constFind(k);
        if (known != m_index.constEnd())
            return known.value();
        pending.append({ k, point->axisLabelX() });
        seen.insert(k);
    }
    return -1;
}

void ChartQualitativeScaleTypeMap::collectCategories(ChartDataTablePrivate *points)
{
    if (!points)
        return;
    QList<Pending> pending;
    for (int i = 0; i < points->count(); ++i) {
        const ChartDataPoint *point = points->at(i);
        const Key key = keyOf(point);
        if (withoutArgument(key) || m_index.contains(key))
            continue;
        const int k = findInsertPosition(points, i, pending, key);
        if (k == -1) {
            append(key, point->axisLabelX());
            for (const Pending &p : std::as_const(pending))
                append(p.key, p.text);
        } else {
            for (int n = 0; n < pending.size(); ++n) {
                m_keys.insert(k + n, pending.at(n).key);
                m_categories.insert(k + n, pending.at(n).text);
            }
            m_keys.insert(k, key);
            m_categories.insert(k, point->axisLabelX());
            rebuildIndex();
        }
        i += int(pending.size());
    }
}

void ChartQualitativeScaleTypeMap::mapPoint(ChartDataPoint *point)
{
    if (!point)
        return;
    const Key key = keyOf(point);
    ChartDataTablePrivate::placeInCategory(
        *point, withoutArgument(key) ? std::numeric_limits<double>::quiet_NaN() : m_index.value(key, -1));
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
    return m_textIndex.value(text, -1);
}
