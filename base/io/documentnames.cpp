/*
 * Carries strings with characters XML 1.0 cannot hold through attributes and back. A single walk
 * over the UTF-16 units decides which of them are writable, and the test, the lossy form and the
 * exact form all rest on it, so they agree on every unit. Reading prefers the exact companion text
 * and falls back to the plain attribute.
 */
#include "documentnames_p.h"

namespace {

bool writable(char32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    // Surrogates arriving here are unpaired, since forEachUnit() reports pairs itself without
    // asking.
    return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

// Calls onUnit(index, writable) for each UTF-16 unit of name; a surrogate
// pair is one character and both its units are writable.
template <typename OnUnit>
void forEachUnit(QStringView name, OnUnit onUnit)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            onUnit(i, true);
            // The increment here and the loop's own step past the pair, so its low half is not
            // judged alone.
            onUnit(++i, true);
            continue;
        }
        onUnit(i, writable(c.unicode()));
    }
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

bool DocumentNames::needsEscape(QStringView name)
{
    bool needs = false;
    forEachUnit(name, [&needs](qsizetype, bool ok) { needs = needs || !ok; });
    return needs;
}

QString DocumentNames::printable(QStringView name)
{
    QString result = name.toString();
    forEachUnit(name, [&result](qsizetype i, bool ok) {
        if (!ok)
            result[i] = QChar::ReplacementCharacter;
    });
    return result;
}

QString DocumentNames::escape(QStringView name)
{
    QString result;
    result.reserve(name.size() + 8);
    forEachUnit(name, [&](qsizetype i, bool ok) {
        const QChar c = name.at(i);
        // The backslash is escaped though XML can carry it, or unescape() would take a literal one
        // for the start of an escape: U+0001 becomes \0001, a backslash \005c.
        if (ok && c != QLatin1Char('\\'))
            result += c;
        else
            result += QStringLiteral("\\%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    });
    return result;
}

QString DocumentNames::unescape(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\')) {
            result += text.at(i);
            continue;
        }
        // The last digit sits at i + 4, so a five-unit text such as \0001 just passes.
        if (i + 4 >= text.size())
            return QString();
        uint unit = 0;
        for (qsizetype k = i + 1; k <= i + 4; ++k) {
            const int digit = hexDigit(text.at(k).unicode());
            if (digit < 0)
                return QString();
            unit = unit * 16 + uint(digit);
        }
        result += QChar(char16_t(unit));
        i += 4;
    }
    // An empty name must not come back null, because read() takes null for malformed text.
    if (result.isNull())
        result = QLatin1String("");
    return result;
}

QString DocumentNames::read(const QXmlStreamAttributes &attributes, QLatin1String attribute)
{
    const QString companion = attribute + QLatin1String("Escaped");
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.qualifiedName() == companion) {
            const QString name = unescape(a.value());
            if (!name.isNull())
                return name;
            // A malformed companion is dropped, and the plain attribute below answers instead,
            // with any replacement characters it holds.
            break;
        }
    }
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.qualifiedName() == attribute)
            return a.value().toString();
    }
    return QString();
}
