#ifndef DATEREADING_P_H
#define DATEREADING_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

// How a year written in two digits is read, wherever the user writes one:
// the grid's date editors, its paste and the chart's reading of dates held
// as text. Inline, so that libraries that link nothing of this one (the
// chart) read years by the same rule.

// The date format with each year section of `from` letters ("yy" or
// "yyyy", not inside quotes) written with `to` letters; other sections
// stay as they are.
inline QString orv_withYearDigits(const QString &format, int from, int to)
{
    QString changed;
    changed.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('y')) {
            qsizetype end = i;
            while (end < format.size() && format.at(end) == QLatin1Char('y'))
                ++end;
            changed += QString(end - i == from ? to : end - i, QLatin1Char('y'));
            i = end;
            continue;
        }
        changed += c;
        ++i;
    }
    return changed;
}

// The date format with each two-digit year section widened to four, as the
// date editors edit the locale's short format.
inline QString orv_withFourDigitYears(const QString &format)
{
    return orv_withYearDigits(format, 2, 4);
}

// The date format with each four-digit year section narrowed to two: the
// form of a locale whose short format has the year in full, written short.
inline QString orv_withTwoDigitYears(const QString &format)
{
    return orv_withYearDigits(format, 4, 2);
}

// The first year of this century, where a year typed in two digits lies.
inline int orv_shortYearCentury()
{
    return QDate::currentDate().year() / 100 * 100;
}

// A date read through a format whose year has two digits lies in this
// century, where the date editor puts a two-digit year too, not in the
// 1900s where Qt's parser puts it.
inline QDate orv_inShortYearCentury(const QDate &date, const QString &format)
{
    if (!date.isValid() || orv_withFourDigitYears(format) == format)
        return date;
    return QDate(orv_shortYearCentury() + date.year() % 100, date.month(), date.day());
}

inline QDateTime orv_inShortYearCentury(QDateTime dateTime, const QString &format)
{
    if (dateTime.isValid())
        dateTime.setDate(orv_inShortYearCentury(dateTime.date(), format));
    return dateTime;
}

#endif // DATEREADING_P_H
