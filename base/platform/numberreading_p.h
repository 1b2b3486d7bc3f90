#ifndef NUMBERREADING_P_H
#define NUMBERREADING_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QVariant>

// A number as models, imports and users hand it over: what QVariant reads
// itself (numbers, and text in the C form), else text written in the given
// locale ("2,49" or "1.234,56" in German), trimmed. Everything that reads a
// number held as text goes through here, so that editors, paste, summaries
// and charts agree. *ok tells whether a number was read; none reads 0.
// Inline, so that libraries that link nothing of this one (the chart) read
// numbers by the same rule.
inline double orv_numberFromValue(const QVariant &value, const QLocale &locale, bool *ok = nullptr)
{
    bool read = false;
    const double number = value.toDouble(&read);
    if (read || value.metaType().id() != QMetaType::QString) {
        if (ok)
            *ok = read;
        return read ? number : 0.0;
    }
    const double local = locale.toDouble(static_cast<const QString *>(value.constData())->trimmed(), &read);
    if (ok)
        *ok = read;
    return read ? local : 0.0;
}

// The same in the application's default locale, which is what a reader
// without a locale of its own (a summary, a chart) follows.
inline double orv_numberFromValue(const QVariant &value, bool *ok = nullptr)
{
    return orv_numberFromValue(value, QLocale(), ok);
}

#endif // NUMBERREADING_P_H
