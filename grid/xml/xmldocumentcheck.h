// Checks on the raw text of an XML document, made before Qt's reader sees it.
#ifndef XMLDOCUMENTCHECK_H
#define XMLDOCUMENTCHECK_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstring>

// Two shapes that cost Qt's reader far more than their size: an element with
// a great many attributes (each new attribute is compared with all before it,
// so a few megabytes of them take minutes) and entities declared in the
// document (Qt bounds what one entity expands to, not what a document's many
// uses of it do). No document of the suite needs either, so a reader refuses
// them up front. The scan is linear and allocates nothing for UTF-8 input.
namespace XmlDocumentCheck {

enum Result {
    Accepted,
    TooManyAttributes,
    DeclaresEntities
};

// Attributes one element of the suite's documents may carry; theirs carry a
// few dozen at most.
inline constexpr int DefaultMaximumAttributes = 256;

namespace Detail {

inline qsizetype find(const char *p, qsizetype n, qsizetype from, const char *what, qsizetype length)
{
    for (qsizetype i = from; i + length <= n; ++i) {
        if (p[i] == what[0] && memcmp(p + i, what, size_t(length)) == 0)
            return i;
    }
    return -1;
}

inline bool startsWith(const char *p, qsizetype n, qsizetype at, const char *what, qsizetype length)
{
    return at + length <= n && memcmp(p + at, what, size_t(length)) == 0;
}

inline Result scanUtf8(const char *p, qsizetype n, int maximumAttributes)
{
    qsizetype i = 0;
    for (;;) {
        const void *lt = i < n ? memchr(p + i, '<', size_t(n - i)) : nullptr;
        if (!lt)
            return Accepted;
        i = static_cast<const char *>(lt) - p + 1;
        if (startsWith(p, n, i, "!--", 3)) {
            const qsizetype end = find(p, n, i + 3, "-->", 3);
            if (end < 0)
                return Accepted;
            i = end + 3;
        } else if (startsWith(p, n, i, "![CDATA[", 8)) {
            const qsizetype end = find(p, n, i + 8, "]]>", 3);
            if (end < 0)
                return Accepted;
            i = end + 3;
        } else if (startsWith(p, n, i, "?", 1)) {
            const qsizetype end = find(p, n, i + 1, "?>", 2);
            if (end < 0)
                return Accepted;
            i = end + 2;
        } else if (startsWith(p, n, i, "!", 1)) {
            // A document type declaration: its internal subset may declare
            // entities; quoted literals may hold any bracket.
            int depth = 0;
            char quote = 0;
            for (; i < n; ++i) {
                const char c = p[i];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    ++depth;
                } else if (c == ']') {
                    --depth;
                } else if (c == '<' && depth > 0 && startsWith(p, n, i, "<!ENTITY", 8)) {
                    return DeclaresEntities;
                } else if (c == '>' && depth <= 0) {
                    ++i;
                    break;
                }
            }
        } else {
            // A start or end tag: every attribute has one '=' outside quotes.
            int attributes = 0;
            char quote = 0;
            for (; i < n; ++i) {
                const char c = p[i];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > maximumAttributes)
                        return TooManyAttributes;
                } else if (c == '>') {
                    ++i;
                    break;
                }
            }
        }
    }
}

} // namespace Detail

// Checks a whole document as read from its device.
inline Result check(const QByteArray &document, int maximumAttributes = DefaultMaximumAttributes)
{
    const qsizetype n = document.size();
    const char *p = document.constData();
    // Documents in UTF-16 or UTF-32 (a byte-order mark, or a zero byte among
    // their first characters) are scanned as the UTF-8 they convert to; the
    // zero units that UTF-32 leaves in UTF-16 units carry no markup.
    const bool wide = n >= 2
            && ((uchar(p[0]) == 0xFF && uchar(p[1]) == 0xFE) || (uchar(p[0]) == 0xFE && uchar(p[1]) == 0xFF)
                || memchr(p, 0, size_t(qMin<qsizetype>(n, 4))) != nullptr);
    if (!wide)
        return Detail::scanUtf8(p, n, maximumAttributes);
    const bool bigEndian = uchar(p[0]) == 0xFE || p[0] == 0;
    QString text(n / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype k = 0; k < n / 2; ++k) {
        const uchar a = uchar(p[2 * k]);
        const uchar b = uchar(p[2 * k + 1]);
        out[k] = QChar(bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a));
    }
    text.remove(QChar(0));
    const QByteArray utf8 = text.toUtf8();
    return Detail::scanUtf8(utf8.constData(), utf8.size(), maximumAttributes);
}

// The reader's error text for a refused document.
inline QString errorText(Result result)
{
    switch (result) {
    case TooManyAttributes:
        return QStringLiteral("An element has too many attributes.");
    case DeclaresEntities:
        return QStringLiteral("The document declares entities, which this format does not use.");
    case Accepted:
        break;
    }
    return QString();
}

} // namespace XmlDocumentCheck

#endif // XMLDOCUMENTCHECK_H
