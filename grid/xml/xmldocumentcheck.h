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
// them up front. The scan is linear and allocates nothing.
namespace XmlDocumentCheck {

enum Result {
    Accepted,
    TooManyAttributes,
    DeclaresEntities
};

// Attributes one element of the suite's documents may carry; theirs carry a
// few dozen at most.
inline constexpr int DefaultMaximumAttributes = 256;

// Checks a document as it arrives, in pieces of any size, so that a reader
// that parses while it reads (to find where a document ends) never hands Qt
// bytes that were not checked. Constructs left open at the end (a comment,
// a tag) are no concern of the check: Qt refuses them.
class Scanner
{
public:
    explicit Scanner(int maximumAttributes = DefaultMaximumAttributes)
        : m_maximumAttributes(maximumAttributes)
    {
    }

    // Checks the next bytes; answers the result so far, which stays once it
    // is a refusal.
    Result feed(const char *p, qsizetype n)
    {
        qsizetype i = 0;
        // Documents in UTF-16 or UTF-32 (a byte-order mark, or a zero byte
        // among their first four bytes) are checked by code units; the zero
        // units that UTF-32 leaves carry no markup.
        while (m_encoding == Undecided && i < n) {
            m_head[m_headSize++] = p[i++];
            if (m_headSize == 4)
                decide();
        }
        if (m_encoding == Undecided || m_result != Accepted)
            return m_result;
        if (m_encoding == Utf8) {
            scanBytes(p + i, n - i);
            return m_result;
        }
        for (; i < n && m_result == Accepted; ++i) {
            if (m_pendingByte < 0) {
                m_pendingByte = uchar(p[i]);
                continue;
            }
            const uchar a = uchar(m_pendingByte);
            const uchar b = uchar(p[i]);
            m_pendingByte = -1;
            const char16_t unit = m_encoding == Utf16BigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
            if (unit != 0)
                step(unit < 0x80 ? char(unit) : 'x');
        }
        return m_result;
    }
    Result feed(const QByteArray &bytes) { return feed(bytes.constData(), bytes.size()); }

    // The result once the whole document was fed.
    Result finish()
    {
        if (m_encoding == Undecided && m_result == Accepted)
            decide();
        return m_result;
    }

    Result result() const { return m_result; }

private:
    enum Encoding { Undecided, Utf8, Utf16LittleEndian, Utf16BigEndian };
    enum State { Text, Opened, Comment, Cdata, Instruction, Declaration, Tag };

    void decide()
    {
        const uchar *h = reinterpret_cast<const uchar *>(m_head);
        const bool wide = m_headSize >= 2
                && ((h[0] == 0xFF && h[1] == 0xFE) || (h[0] == 0xFE && h[1] == 0xFF)
                    || memchr(h, 0, size_t(m_headSize)) != nullptr);
        const int size = m_headSize;
        m_headSize = 0;
        m_encoding = !wide ? Utf8 : (h[0] == 0xFE || h[0] == 0) ? Utf16BigEndian : Utf16LittleEndian;
        feed(m_head, size);
    }

    void scanBytes(const char *p, qsizetype n)
    {
        for (qsizetype i = 0; i < n && m_result == Accepted; ++i) {
            if (m_state == Text) {
                // Between constructs only the next '<' matters.
                const void *lt = memchr(p + i, '<', size_t(n - i));
                if (!lt)
                    return;
                i = static_cast<const char *>(lt) - p;
            }
            step(p[i]);
        }
    }

    // The opening after '<' is known from at most eight characters.
    void open(char c)
    {
        m_opening[m_openingSize++] = c;
        const size_t seen = size_t(m_openingSize);
        const bool toComment = seen <= 3 && memcmp(m_opening, "!--", seen) == 0;
        const bool toCdata = memcmp(m_opening, "![CDATA[", seen) == 0;
        if (toComment && seen == 3) {
            enter(Comment);
        } else if (toCdata && seen == 8) {
            enter(Cdata);
        } else if (m_opening[0] == '?') {
            enter(Instruction);
        } else if (!toComment && !toCdata) {
            // A declaration or a tag sees every character after '<'.
            char opening[8];
            memcpy(opening, m_opening, seen);
            enter(opening[0] == '!' ? Declaration : Tag);
            for (size_t k = 0; k < seen; ++k)
                step(opening[k]);
        }
    }

    void enter(State state)
    {
        m_state = state;
        m_openingSize = 0;
        m_matched = 0;
        m_depth = 0;
        m_quote = 0;
        m_attributes = 0;
    }

    // Whether c ends a construct closed by end (its last character '>'),
    // following how much of it the characters before matched.
    bool closes(char c, const char *end, int length)
    {
        if (c == end[m_matched] && m_matched + 1 == length)
            return true;
        if (c == end[m_matched])
            ++m_matched;
        else if (c != end[0])
            m_matched = 0;
        // A repeated first character ("--", "]]") keeps what it matched.
        return false;
    }

    void step(char c)
    {
        switch (m_state) {
        case Text:
            if (c == '<')
                enter(Opened);
            return;
        case Opened:
            open(c);
            return;
        case Comment:
            if (closes(c, "-->", 3))
                enter(Text);
            return;
        case Cdata:
            if (closes(c, "]]>", 3))
                enter(Text);
            return;
        case Instruction:
            if (closes(c, "?>", 2))
                enter(Text);
            return;
        case Declaration:
            // Its internal subset may declare entities; quoted literals may
            // hold any bracket.
            if (m_quote) {
                if (c == m_quote)
                    m_quote = 0;
                return;
            }
            if (m_matched > 0 && c == "<!ENTITY"[m_matched]) {
                if (++m_matched == 8)
                    m_result = DeclaresEntities;
                return;
            }
            m_matched = c == '<' && m_depth > 0 ? 1 : 0;
            if (c == '"' || c == '\'')
                m_quote = c;
            else if (c == '[')
                ++m_depth;
            else if (c == ']')
                --m_depth;
            else if (c == '>' && m_depth <= 0)
                enter(Text);
            return;
        case Tag:
            // Every attribute has one '=' outside quotes.
            if (m_quote) {
                if (c == m_quote)
                    m_quote = 0;
            } else if (c == '"' || c == '\'') {
                m_quote = c;
            } else if (c == '=') {
                if (++m_attributes > m_maximumAttributes)
                    m_result = TooManyAttributes;
            } else if (c == '>') {
                enter(Text);
            }
            return;
        }
    }

    int m_maximumAttributes;
    Result m_result = Accepted;
    Encoding m_encoding = Undecided;
    char m_head[4] = {};
    int m_headSize = 0;
    int m_pendingByte = -1;
    State m_state = Text;
    char m_opening[8] = {};
    int m_openingSize = 0;
    int m_matched = 0;
    int m_depth = 0;
    char m_quote = 0;
    int m_attributes = 0;
};

// Checks a whole document as read from its device.
inline Result check(const QByteArray &document, int maximumAttributes = DefaultMaximumAttributes)
{
    Scanner scanner(maximumAttributes);
    scanner.feed(document);
    return scanner.finish();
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
