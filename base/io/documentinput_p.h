#ifndef DOCUMENTINPUT_P_H
#define DOCUMENTINPUT_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "orvanebase_global.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

// How much and how long a reader of the suite reads.
struct DocumentReadBounds
{
    // No document of the suite is larger.
    qint64 maximumBytes = qint64(64) * 1024 * 1024;
    // A pipe or socket that stays silent this long has stopped.
    int quietMilliseconds = 5000;
    // The whole read.
    int totalMilliseconds = 60000;
};

// Takes one XML document off a device for the suite's readers: files,
// buffers, pipes and sockets alike, in UTF-8 (with or without a byte order
// mark) or UTF-16 of either order. The document ends after its root element
// and the blanks, comments and processing instructions that follow it; an XML
// declaration after them starts the next document, which stays on the device
// (a main window writes two documents to one device). Anything else after the
// root stays part of the document, so that its reader refuses it. The bytes
// pass the document check (too many attributes on one element, entities
// declared) as they arrive, before any XML parse sees them.
class ORVANE_BASE_EXPORT DocumentInput
{
public:
    // What entity references and the shared values of a binary XML reader
    // handed in may deliver for one document.
    static constexpr int MaximumCharacters = 64 * 1024 * 1024;

    using Bounds = DocumentReadBounds;

    enum Status {
        Read,
        // No device, not open for reading, or nothing arrived.
        Unreadable,
        // More than Bounds::maximumBytes.
        TooLarge,
        // Failed the document check.
        Refused
    };

    explicit DocumentInput(QIODevice *device, const Bounds &bounds = Bounds());

    // Reads the document. The device is left as it was (a sequential one
    // takes the bytes back) until accept().
    Status read();
    const QByteArray &document() const { return m_document; }
    // Takes the document off the device, after its reader accepted it.
    void accept();
    QString errorString() const;

    // Reads one document from device and hands it to load(QIODevice *) over
    // a buffer; the document leaves the device only when load answers true.
    template <typename Load>
    static bool load(QIODevice *device, Load load, const Bounds &bounds = Bounds())
    {
        DocumentInput input(device, bounds);
        if (input.read() != Read)
            return false;
        QBuffer buffer;
        buffer.setData(input.document());
        buffer.open(QIODevice::ReadOnly);
        if (!load(static_cast<QIODevice *>(&buffer)))
            return false;
        input.accept();
        return true;
    }

    // Reads past the root element to the end of the document: only blanks,
    // comments and processing instructions may follow the root.
    template <typename Reader>
    static bool readToEnd(Reader *reader)
    {
        for (;;) {
            switch (reader->readNext()) {
            case QXmlStreamReader::EndDocument:
                return !reader->hasError();
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
                break;
            case QXmlStreamReader::Characters:
                if (!reader->isWhitespace())
                    return false;
                break;
            default:
                return false;
            }
        }
    }

    // Reads what device holds up to its end, within the bounds: for formats
    // that are not only XML text, which take the whole device. What reads as
    // XML passes the document check as it arrives, and a refused document is
    // given back.
    static Status readAll(QIODevice *device, QByteArray *data, const Bounds &bounds = Bounds(),
                          QString *error = nullptr);

    // Whether data starts as an XML text document does: '<' after an
    // optional byte order mark, in UTF-8 or UTF-16.
    static bool looksLikeXml(const QByteArray &data);

private:
    QIODevice *m_device;
    Bounds m_bounds;
    QByteArray m_document;
    Status m_status = Unreadable;
    int m_check = 0;
};

// Bounds what a reader handed in by the caller (one that decodes binary XML
// shares values by reference) may deliver while one document is read; a
// tighter bound of the reader's own is kept, and the caller's is restored.
template <typename Reader>
class DocumentReadBudget
{
public:
    explicit DocumentReadBudget(Reader *reader, int limit = DocumentInput::MaximumCharacters)
        : m_reader(reader), m_previous(reader != nullptr ? reader->entityExpansionLimit() : 0)
    {
        if (m_reader != nullptr && (m_previous < 0 || m_previous > limit))
            m_reader->setEntityExpansionLimit(limit);
    }
    ~DocumentReadBudget()
    {
        if (m_reader != nullptr)
            m_reader->setEntityExpansionLimit(m_previous);
    }

private:
    Reader *m_reader;
    int m_previous;
    Q_DISABLE_COPY_MOVE(DocumentReadBudget)
};

#endif // DOCUMENTINPUT_P_H
