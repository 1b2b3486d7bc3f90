#include "chartdatatable_p.h"
#include "chartmodelcontroller_p.h"
#include "chartseries.h"
#include "chartseries2d.h"
#include "datereading_p.h"
#include "numberreading_p.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The digits of text from position at on, as a number; -1 unless all n are
// ASCII digits.
int isoDigits(const QString &text, int at, int n)
{
    int value = 0;
    for (int i = at; i < at + n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The start of local days, remembered: a log of hundreds of thousands of
// timestamps asks for the same few days again and again, and every local
// time conversion asks the system for its time zone. A day is remembered
// only where its local clock runs 24 hours at one offset, so that any of
// its times lies that many milliseconds after its start; the times of other
// days (when clocks change) are converted one by one. A remembered day is
// forgotten after a second, so that a change of the system's zone applies
// as it did before.
class LocalDays
{
public:
    // The milliseconds since the epoch of a local time on date; false when
    // the day is not one of a single offset.
    bool toMSecs(const QDate &date, int msecsOfDay, double *result)
    {
        if (!clock.isValid())
            clock.start();
        const qint64 now = clock.elapsed();
        const qint64 jd = date.toJulianDay();
        Day &day = days[size_t(jd) & (Slots - 1)];
        if (day.julianDay != jd || !day.known || now - day.filled > LifeMs) {
            const QDateTime start = date.startOfDay();
            const QDateTime next = date.addDays(1).startOfDay();
            day.julianDay = jd;
            day.known = true;
            day.filled = now;
            day.start = start.toMSecsSinceEpoch();
            day.uniform = start.time() == QTime(0, 0) && next.time() == QTime(0, 0)
                && next.toMSecsSinceEpoch() - day.start == qint64(MSecsPerDay)
                && start.offsetFromUtc() == next.offsetFromUtc();
        }
        if (!day.uniform)
            return false;
        *result = double(day.start + msecsOfDay);
        return true;
    }

private:
    static constexpr int Slots = 64;
    static constexpr qint64 LifeMs = 1000;
    static constexpr int MSecsPerDay = 86400000;
    struct Day
    {
        qint64 julianDay = 0;
        qint64 start = 0;
        qint64 filled = 0;
        bool known = false;
        bool uniform = false;
    };
    Day days[Slots];
    QElapsedTimer clock;
};

// The common forms of ISO 8601 read without the general parser:
// "yyyy-MM-dd", and with "T" or a space "HH:mm", "HH:mm:ss" or
// "HH:mm:ss.zzz" after it, local time. False for any other text, and for a
// day on which the clocks change, which the general parser reads.
bool quickIsoDate(const QString &text, double *result)
{
    const int size = int(text.size());
    if (size != 10 && size != 16 && size != 19 && size != 23)
        return false;
    const int year = isoDigits(text, 0, 4);
    const int month = isoDigits(text, 5, 2);
    const int day = isoDigits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return false;
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (size > 10) {
        if (text.at(13) != u':' || (hour = isoDigits(text, 11, 2)) < 0 || (minute = isoDigits(text, 14, 2)) < 0)
            return false;
        if (size > 16 && (text.at(16) != u':' || (second = isoDigits(text, 17, 2)) < 0))
            return false;
        if (size > 19 && (text.at(19) != u'.' || (msec = isoDigits(text, 20, 3)) < 0))
            return false;
        // Hour 24, the end of the day, is the general parser's to read.
        if (!QTime::isValid(hour, minute, second, msec))
            return false;
    }
    static thread_local LocalDays days;
    const int msecsOfDay = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return days.toMSecs(QDate(year, month, day), msecsOfDay, result);
}

// A local time in the hour the clocks skip when they move forward reads as
// the instant the clock shows after the move (02:30 as 03:30 summer time):
// the offset in force before the gap applies. Qt's parser gives no time for
// it, and a timestamp column must not drop a whole row to 1970 for it. NaN
// for any other text.
double skippedLocalTime(const QString &iso)
{
    const QDate date = QDate::fromString(iso.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(iso.mid(11), Qt::ISODateWithMs);
    if (!date.isValid() || !time.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    constexpr qint64 unixEpochJulianDay = 2440588;
    constexpr qint64 msecsPerDay = 86400000;
    const qint64 wall = (date.toJulianDay() - unixEpochJulianDay) * msecsPerDay + time.msecsSinceStartOfDay();
    // Clocks change at most a few times a year: a day earlier the offset
    // before the change is in force.
    const qint64 before = QDateTime::fromMSecsSinceEpoch(wall - msecsPerDay).offsetFromUtc();
    const qint64 instant = wall - before * 1000;
    if (QDateTime::fromMSecsSinceEpoch(instant).offsetFromUtc() <= before)
        return std::numeric_limits<double>::quiet_NaN();
    return double(instant);
}

// The forms the default locale writes dates in, as the user types them and
// as the chart's own axis writes them: the short date with its year in four
// and in two digits (the locale's own short form either way), the long date,
// and each followed by a time (the locale's short and long time, with
// seconds, with milliseconds). Kept while the default locale stays.
class LocaleDateForms
{
public:
    const QLocale &locale() const { return m_locale; }
    const QStringList &dates() const { return m_dates; }
    const QStringList &dateTimes() const { return m_dateTimes; }

    static const LocaleDateForms &current()
    {
        static thread_local LocaleDateForms forms;
        const QLocale locale;
        if (!forms.m_built || forms.m_locale != locale)
            forms.build(locale);
        return forms;
    }

private:
    void build(const QLocale &locale)
    {
        m_locale = locale;
        m_built = true;
        const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
        m_dates = QStringList{ orv_withFourDigitYears(shortDate), orv_withTwoDigitYears(shortDate),
                               locale.dateFormat(QLocale::LongFormat) };
        m_dates.removeDuplicates();
        QStringList times{ locale.timeFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat),
                           QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm:ss.zzz") };
        times.removeDuplicates();
        m_dateTimes.clear();
        for (const QString &date : std::as_const(m_dates)) {
            for (const QString &time : std::as_const(times))
                m_dateTimes.append(date + QLatin1Char(' ') + time);
        }
    }

    QLocale m_locale;
    QStringList m_dates;
    QStringList m_dateTimes;
    bool m_built = false;
};

// A text in one of the default locale's forms of a date (LocaleDateForms)
// as milliseconds since the epoch, local time; NaN for any other text. A
// year written in two digits lies in this century, as the grid's date
// editors read it.
double localeDateValue(const QString &input)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    // Every form has the day in digits; no form is near this long.
    constexpr qsizetype Longest = 100;
    if (input.size() > Longest || std::none_of(input.cbegin(), input.cend(), [](QChar c) { return c.isDigit(); }))
        return none;
    const QString text = input.trimmed();
    const LocaleDateForms &forms = LocaleDateForms::current();
    for (const QString &format : forms.dates()) {
        const QDate date = orv_inShortYearCentury(forms.locale().toDate(text, format), format);
        if (date.isValid())
            return double(date.startOfDay().toMSecsSinceEpoch());
    }
    for (const QString &format : forms.dateTimes()) {
        const QDateTime stamp = orv_inShortYearCentury(forms.locale().toDateTime(text, format), format);
        if (stamp.isValid())
            return double(stamp.toMSecsSinceEpoch());
    }
    return none;
}

} // namespace

double ChartModelControllerPrivate::dateTextValue(const QString &text)
{
    const double iso = isoDateValue(text);
    return std::isnan(iso) ? localeDateValue(text) : iso;
}

double ChartModelControllerPrivate::dateTimeTextValue(const QString &text)
{
    const double iso = isoDateValue(text);
    if (!std::isnan(iso))
        return iso;
    bool number = false;
    const double value = numberValue(QVariant(text), &number);
    return number ? value : localeDateValue(text);
}

double ChartModelControllerPrivate::isoDateValue(const QString &text)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    // "yyyy-MM-dd" first: anything shorter, or not starting so, is no date.
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return none;
    const QChar separator = text.size() > 10 ? text.at(10) : QChar();
    if (text.size() > 10 && separator != QLatin1Char('T') && separator != QLatin1Char(' '))
        return none;
    double quick = 0;
    if (quickIsoDate(text, &quick))
        return quick;
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? double(date.startOfDay().toMSecsSinceEpoch()) : none;
    }
    // SQLite writes a space where ISO 8601 has the "T".
    QString iso = text;
    iso[10] = QLatin1Char('T');
    const QDateTime stamp = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return stamp.isValid() ? double(stamp.toMSecsSinceEpoch()) : skippedLocalTime(iso);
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
        if (scaleType == ChartSeries2D::ScaleDateTime)
            return dateTimeTextValue(s);
        if (scaleType == ChartSeries2D::ScaleQualitative && category) {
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
