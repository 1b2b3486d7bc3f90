#ifndef DOCUMENTNAMES_P_H
#define DOCUMENTNAMES_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "orvanebase_global.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QXmlStreamAttributes>

// Names (panel ids, column names) that hold characters XML 1.0 cannot carry:
// the control characters other than tab, line feed and carriage return,
// U+FFFE, U+FFFF and lone surrogates. Such a name is written twice: in its
// usual attribute with each of those characters replaced by U+FFFD (what a
// peer that knows nothing of this sees), and exactly in a companion
// attribute, the usual name followed by "Escaped", where each of those
// characters (and the backslash) is written as "\" and four hexadecimal
// digits. Files of earlier versions have no such attribute, so they read as
// they always did.
class ORVANE_BASE_EXPORT DocumentNames
{
public:
    // Whether name holds a character XML 1.0 cannot carry.
    static bool needsEscape(QStringView name);
    // The name with each such character replaced by U+FFFD.
    static QString printable(QStringView name);
    // The companion attribute's text.
    static QString escape(QStringView name);
    // The name back from the companion attribute's text; a null string when
    // the text is not such.
    static QString unescape(QStringView text);
    // The companion attribute of an attribute.
    static QString escapedAttribute(QStringView attribute)
    {
        return attribute.toString() + QLatin1String("Escaped");
    }

    // Writes name as attribute, with its companion when it needs one.
    template <typename Writer>
    static void write(Writer *writer, const QString &attribute, const QString &name)
    {
        if (!needsEscape(name)) {
            writer->writeAttribute(attribute, name);
            return;
        }
        writer->writeAttribute(attribute, printable(name));
        writer->writeAttribute(escapedAttribute(attribute), escape(name));
    }

    // The name written as attribute: the companion's when it has a valid
    // one, else the attribute's; a null string when neither is there.
    static QString read(const QXmlStreamAttributes &attributes, QLatin1String attribute);
};

#endif // DOCUMENTNAMES_P_H
