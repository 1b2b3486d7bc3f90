// Checks on the raw text of an XML document, made before Qt's reader sees it,
// and where the document ends among the bytes of a device.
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
    // is a refusal. Bytes after the start of a following document (see
    // nextDocument()) are not looked at.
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
        if (m_encoding != Undecided)
            scan(p + i, n - i);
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

    // Where the document ends, in bytes from its first: just after the end
    // of the root element, or -1 while the root has not ended.
    qint64 rootEnd() const { return m_rootEnd; }
    // Where a further document (an XML declaration after the root and the
    // blanks, comments and instructions that may follow it) starts, or -1.
    qint64 nextDocument() const { return m_next; }
    // Whether the root has ended and nothing but blanks, comments and
    // instructions followed it so far, none of them left open: the document
    // is whole unless more of such follows.
    bool atDocumentEnd() const
    {
        return m_result == Accepted && m_rootEnd >= 0 && !m_trailing && (m_next >= 0 || m_state == Text);
    }

private:
    enum Encoding { Undecided, Utf8, Utf16LittleEndian, Utf16BigEndian };
    // Stands for a UTF-16 byte order mark among the characters stepped.
    static constexpr char ByteOrderMark = '\x01';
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
        m_unit = m_encoding == Utf8 ? 1 : 2;
        scan(m_head, size);
    }

    void scan(const char *p, qsizetype n)
    {
        const qint64 base = m_fed;
        m_fed += n;
        if (m_result != Accepted || m_next >= 0)
            return;
        if (m_encoding == Utf8) {
            scanBytes(p, n, base);
            return;
        }
        for (qsizetype i = 0; i < n && m_result == Accepted && m_next < 0; ++i) {
            if (m_pendingByte < 0) {
                m_pendingByte = uchar(p[i]);
                continue;
            }
            const uchar a = uchar(m_pendingByte);
            const uchar b = uchar(p[i]);
            m_pendingByte = -1;
            const char16_t unit = m_encoding == Utf16BigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
            m_offset = base + i - 1;
            // A byte order mark is told apart: the next document may start
            // with one.
            if (unit != 0)
                step(unit < 0x80 ? char(unit) : unit == 0xFEFF ? ByteOrderMark : 'x');
        }
    }

    void scanBytes(const char *p, qsizetype n, qint64 base)
    {
        for (qsizetype i = 0; i < n && m_result == Accepted && m_next < 0; ++i) {
            if (m_state == Text && (m_rootEnd < 0 || m_trailing)) {
                // Between constructs only the next '<' matters, but for
                // what follows the root.
                const void *lt = memchr(p + i, '<', size_t(n - i));
                if (!lt)
                    return;
                i = static_cast<const char *>(lt) - p;
            }
            m_offset = base + i;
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
            if (m_rootEnd >= 0)
                m_trailing = true;
        } else if (m_opening[0] == '?') {
            enter(Instruction);
        } else if (!toComment && !toCdata) {
            // A declaration or a tag sees every character after '<'.
            char opening[8];
            memcpy(opening, m_opening, seen);
            enter(opening[0] == '!' ? Declaration : Tag);
            m_endTag = opening[0] == '/';
            // Another element or declaration after the root: not ours.
            if (m_rootEnd >= 0)
                m_trailing = true;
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
        m_endTag = false;
        m_emptyTag = false;
        m_targetSize = 0;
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
            if (c == '<') {
                m_constructStart = m_markSeen == 3 ? m_markStart : m_offset;
                m_markSeen = 0;
                enter(Opened);
            } else if (m_rootEnd >= 0 && !m_trailing && !mark(c) && c != ' ' && c != '\t' && c != '\n'
                       && c != '\r') {
                // Text after the root belongs to this document, which its
                // reader then refuses.
                m_trailing = true;
            }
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
            // An XML declaration after the root starts the next document.
            if (m_targetSize >= 0 && m_targetSize < 4) {
                static const char xmlTarget[] = "xml";
                const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
                if (m_targetSize == 3 ? !blank : c != xmlTarget[m_targetSize]) {
                    m_targetSize = -1;
                } else if (++m_targetSize == 4 && m_rootEnd >= 0 && !m_trailing) {
                    m_next = m_constructStart;
                    return;
                }
            }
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
                m_emptyTag = false;
            } else if (c == '=') {
                m_emptyTag = false;
                if (++m_attributes > m_maximumAttributes)
                    m_result = TooManyAttributes;
            } else if (c == '>') {
                closeTag();
                enter(Text);
            } else {
                m_emptyTag = c == '/';
            }
            return;
        }
    }

    // Whether c continues a byte order mark after the root (UTF-8's three
    // bytes, or UTF-16's unit).
    bool mark(char c)
    {
        if (c == ByteOrderMark && m_markSeen == 0) {
            m_markStart = m_offset;
            m_markSeen = 3;
            return true;
        }
        static const char utf8Mark[] = "\xEF\xBB\xBF";
        if (m_unit == 1 && m_markSeen < 3 && c == utf8Mark[m_markSeen]) {
            if (m_markSeen == 0)
                m_markStart = m_offset;
            ++m_markSeen;
            return true;
        }
        return false;
    }

    // Elements are counted to find where the root ends.
    void closeTag()
    {
        if (m_trailing || m_rootEnd >= 0)
            return;
        if (m_endTag)
            --m_elements;
        else if (!m_emptyTag)
            ++m_elements;
        if (m_elements <= 0)
            m_rootEnd = m_offset + m_unit;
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
    // Where the document ends.
    qint64 m_fed = 0;
    qint64 m_offset = 0;
    int m_unit = 1;
    qint64 m_constructStart = 0;
    qint64 m_elements = 0;
    qint64 m_rootEnd = -1;
    qint64 m_next = -1;
    bool m_trailing = false;
    bool m_endTag = false;
    bool m_emptyTag = false;
    int m_targetSize = 0;
    qint64 m_markStart = 0;
    int m_markSeen = 0;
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
