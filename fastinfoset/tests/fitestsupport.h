// Helpers shared by the Fast Infoset tests.
#ifndef FITESTSUPPORT_H
#define FITESTSUPPORT_H

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>

#include <fastinfosetstreamreader.h>

namespace FiTest {

// Octets written as hex pairs and 'quoted' ASCII runs separated by blanks,
// for example "E0000001 00 3C 00 'a' FF".
inline QByteArray fi(const char *octets)
{
    QByteArray out;
    const QByteArray text(octets);
    int i = 0;
    while (i < text.size()) {
        const char c = text.at(i);
        // A quoted run needs its closing quote and may hold blanks, but no quote of its own.
        if (c == '\'') {
            const int end = text.indexOf('\'', i + 1);
            out += text.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == ' ') {
            ++i;
        } else {
            // A hex run ends only at a blank, so a blank must also stand before a following quote.
            // "E0000001" is one run of four octets.
            int end = i;
            while (end < text.size() && text.at(end) != ' ')
                ++end;
            out += QByteArray::fromHex(text.mid(i, end - i));
            i = end;
        }
    }
    return out;
}

// A non-identifying string on the first bit holding the UTF-8 of the text.
inline QByteArray nonIdentifyingUtf8(const QString &text, bool addToTable = false)
{
    // The length counts UTF-8 octets, not characters. It must be at least 1, since the short form
    // stores n - 1.
    const QByteArray utf8 = text.toUtf8();
    const qint64 n = utf8.size();
    QByteArray out;
    // This bit goes into the first octet of all three forms: "abc" with addToTable starts with
    // 0x42, without it with 0x02.
    const char add = addToTable ? 0x40 : 0;
    if (n <= 8) {
        out += char(add | (n - 1));
    } else if (n <= 264) {
        // Lengths from 9 to 264 fit one further octet: 9 is stored as 0x00 and 264 as 0xFF.
        out += char(add | 0x08);
        out += char(n - 9);
    } else {
        out += char(add | 0x0C);
        // Longer lengths take four octets, most significant first, counted from 265, so 265 itself
        // is stored as zero.
        const quint32 v = quint32(n - 265);
        out += char(v >> 24);
        out += char(v >> 16);
        out += char(v >> 8);
        out += char(v);
    }
    return out + utf8;
}

// One line per token, with everything that both readers report alike.
template <typename Reader>
QString describe(const Reader &r)
{
    // The readers may return different string types; going through a view lets one template format
    // them all.
    const auto s = [](auto view) { return QStringView(view).toString(); };
    switch (r.tokenType()) {
    case QXmlStreamReader::StartDocument:
        return QStringLiteral("StartDocument");
    case QXmlStreamReader::EndDocument:
        return QStringLiteral("EndDocument");
    case QXmlStreamReader::StartElement: {
        QString line = QStringLiteral("Start {%1}%2 %3").arg(s(r.namespaceUri()), s(r.name()), s(r.qualifiedName()));
        // Declarations and attributes are listed in the reader's order, so two lines are equal
        // only if the order agrees too.
        const auto declarations = r.namespaceDeclarations();
        for (const QXmlStreamNamespaceDeclaration &d : declarations)
            line += QStringLiteral(" xmlns:%1=%2").arg(d.prefix().toString(), d.namespaceUri().toString());
        const auto attributes = r.attributes();
        for (const QXmlStreamAttribute &a : attributes) {
            if (a.namespaceUri().isEmpty())
                line += QStringLiteral(" @%1=%2").arg(a.qualifiedName().toString(), a.value().toString());
            else
                line += QStringLiteral(" @{%1}%2 %3:%4=%5")
                                .arg(a.namespaceUri().toString(), a.name().toString(), a.prefix().toString(),
                                     a.qualifiedName().toString(), a.value().toString());
        }
        return line;
    }
    case QXmlStreamReader::EndElement:
        return QStringLiteral("End {%1}%2 %3").arg(s(r.namespaceUri()), s(r.name()), s(r.qualifiedName()));
    case QXmlStreamReader::Characters:
        return QStringLiteral("%1 \"%2\"")
                .arg(r.isCDATA() ? QStringLiteral("CDATA") : QStringLiteral("Chars"), s(r.text()));
    case QXmlStreamReader::Comment:
        return QStringLiteral("Comment \"%1\"").arg(s(r.text()));
    case QXmlStreamReader::ProcessingInstruction:
        return QStringLiteral("PI %1 \"%2\"").arg(s(r.processingInstructionTarget()), s(r.processingInstructionData()));
    case QXmlStreamReader::DTD:
        return QStringLiteral("DTD system=%1 public=%2").arg(s(r.dtdSystemId()), s(r.dtdPublicId()));
    default:
        return QStringLiteral("Token %1").arg(int(r.tokenType()));
    }
}

// Describes each token of the XML. An error discards the tokens gathered so far and leaves the
// error line alone.
inline QStringList xmlTokens(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QStringList tokens;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return {QStringLiteral("error: ") + reader.errorString()};
        tokens.append(describe(reader));
    }
    return tokens;
}

// The counterpart of xmlTokens() for Fast Infoset octets, but tokens read before an error are
// kept, with the error line last.
inline QStringList fiTokens(const QByteArray &octets)
{
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QStringList tokens;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return tokens << QStringLiteral("error: ") + reader.errorString();
        tokens.append(describe(reader));
    }
    return tokens;
}

// A device that hands out a few octets per read and cannot seek, like a
// socket or a pipe.
class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(const QByteArray &data, int slice = 3) : m_data(data), m_slice(slice)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // QIODevice may already have moved octets into its own buffer; they are past m_position yet
    // still unread, so the base count is added.
    qint64 bytesAvailable() const override { return m_data.size() - m_position + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The smallest of the caller's room, the slice and the rest: 7 octets with a slice of 3
        // come as 3, 3 and 1.
        const qint64 n = qMin<qint64>(qMin<qint64>(maxSize, m_slice), m_data.size() - m_position);
        // -1 tells the caller that the data has ended, while 0 only means that this call delivered
        // nothing.
        if (n <= 0)
            return m_position >= m_data.size() ? -1 : 0;
        memcpy(data, m_data.constData() + m_position, size_t(n));
        m_position += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_position = 0;
    int m_slice;
};

// A pipe or socket whose sender pauses: a read finds nothing until a wait
// lets the next slice arrive, and once all have arrived the sender closes.
class PausingDevice : public QIODevice
{
public:
    PausingDevice(const QByteArray &data, int slice) : m_data(data), m_slice(slice) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // Octets that have not arrived yet are not counted, so this stays 0 until the first successful
    // wait.
    qint64 bytesAvailable() const override { return m_arrived - m_position + QIODevice::bytesAvailable(); }
    // Each call lets one slice arrive at once, whatever the timeout. With 10 octets and a slice of
    // 4, three waits bring the total to 4, 8 and 10, and a fourth returns false.
    bool waitForReadyRead(int) override
    {
        if (m_arrived >= m_data.size())
            return false;
        m_arrived = qMin<qint64>(m_data.size(), m_arrived + m_slice);
        ++waits;
        return true;
    }
    // Counts the waits that brought data, so a test can see whether the reader really waited.
    int waits = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The slice does not limit a read here: several slices that have arrived can be taken
        // together.
        const qint64 n = qMin<qint64>(maxSize, m_arrived - m_position);
        // Before the last slice arrives an empty read gives 0, and the caller has to wait. Once
        // all octets have arrived and been read it gives -1, for empty data on the very first
        // read.
        if (n <= 0)
            return m_arrived >= m_data.size() ? -1 : 0;
        memcpy(data, m_data.constData() + m_position, size_t(n));
        m_position += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_position = 0;
    qint64 m_arrived = 0;
    int m_slice;
};

} // namespace FiTest

#endif // FITESTSUPPORT_H
