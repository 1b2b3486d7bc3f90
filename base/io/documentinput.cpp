#include "documentinput_p.h"

#include "xmldeviceread.h"
#include "xmldocumentcheck.h"

namespace {

XmlDeviceRead::Bounds deviceBounds(const DocumentInput::Bounds &bounds)
{
    XmlDeviceRead::Bounds result;
    result.maximumBytes = bounds.maximumBytes;
    result.quietMilliseconds = bounds.quietMilliseconds;
    result.totalMilliseconds = bounds.totalMilliseconds;
    return result;
}

// Everything read goes back: a device that can seek goes back, one that
// cannot takes the bytes back in its buffer, last first.
void giveBack(QIODevice *device, qint64 start, const QByteArray &data)
{
    if (!device->isSequential()) {
        device->seek(start);
        return;
    }
    for (qsizetype i = data.size() - 1; i >= 0; --i)
        device->ungetChar(data.at(i));
}

} // namespace

DocumentInput::DocumentInput(QIODevice *device, const Bounds &bounds)
    : m_device(device), m_bounds(bounds)
{
}

DocumentInput::Status DocumentInput::read()
{
    m_document.clear();
    m_check = XmlDocumentCheck::Accepted;
    if (m_device == nullptr || !m_device->isReadable())
        return m_status = Unreadable;
    const qint64 start = m_device->pos();
    // The check sees every byte as it arrives and the read stops at its
    // refusal, so no shape that costs Qt minutes or gigabytes is read whole,
    // and at the start of a following document.
    XmlDocumentCheck::Scanner scanner;
    QByteArray data;
    const auto onChunk = [&scanner](QByteArrayView chunk) {
        return scanner.feed(chunk.data(), chunk.size()) == XmlDocumentCheck::Accepted
                && scanner.nextDocument() < 0;
    };
    // A sender that pauses after a whole document may be keeping the
    // connection open for more: the document is not waited for.
    const auto complete = [&scanner](const QByteArray &) { return scanner.atDocumentEnd(); };
    const XmlDeviceRead::Result result
            = XmlDeviceRead::readToEnd(m_device, deviceBounds(m_bounds), data, onChunk, complete);
    giveBack(m_device, start, data);
    if (result == XmlDeviceRead::TooLarge)
        return m_status = TooLarge;
    m_check = scanner.finish();
    if (m_check != XmlDocumentCheck::Accepted)
        return m_status = Refused;
    if (data.isEmpty())
        return m_status = Unreadable;
    const qint64 next = scanner.nextDocument();
    m_document = next >= 0 ? data.left(next) : data;
    return m_status = Read;
}

void DocumentInput::accept()
{
    if (m_status == Read && m_device != nullptr)
        m_device->skip(m_document.size());
}

QString DocumentInput::errorString() const
{
    switch (m_status) {
    case Read:
        break;
    case Unreadable:
        return QStringLiteral("The device cannot be read.");
    case TooLarge:
        return QStringLiteral("The document is larger than %1 bytes.").arg(m_bounds.maximumBytes);
    case Refused:
        return XmlDocumentCheck::errorText(XmlDocumentCheck::Result(m_check));
    }
    return QString();
}

DocumentInput::Status DocumentInput::readAll(QIODevice *device, QByteArray *data, const Bounds &bounds,
                                             QString *error)
{
    if (device == nullptr || data == nullptr || !device->isReadable())
        return Unreadable;
    data->clear();
    const qint64 start = device->pos();
    // Text that reads as XML passes the check as it arrives; a refusal
    // ends the read and gives the bytes back.
    XmlDocumentCheck::Scanner scanner;
    bool xml = false;
    qsizetype checked = 0;
    const auto onChunk = [&](QByteArrayView) {
        if (checked == 0 && data->size() < 4)
            return true;
        if (checked == 0)
            xml = looksLikeXml(*data);
        if (xml)
            scanner.feed(data->constData() + checked, data->size() - checked);
        checked = data->size();
        return scanner.result() == XmlDocumentCheck::Accepted;
    };
    const XmlDeviceRead::Result result = XmlDeviceRead::readToEnd(device, deviceBounds(bounds), *data, onChunk,
                                                                  [](const QByteArray &) { return false; });
    if (result == XmlDeviceRead::TooLarge) {
        if (error != nullptr)
            *error = QStringLiteral("The document is larger than %1 bytes.").arg(bounds.maximumBytes);
        return TooLarge;
    }
    if (checked == 0 && looksLikeXml(*data))
        scanner.feed(*data);
    if (scanner.finish() != XmlDocumentCheck::Accepted) {
        giveBack(device, start, *data);
        data->clear();
        if (error != nullptr)
            *error = XmlDocumentCheck::errorText(scanner.result());
        return Refused;
    }
    return Read;
}

bool DocumentInput::looksLikeXml(const QByteArray &data)
{
    const auto at = [&data](qsizetype i) { return i < data.size() ? uchar(data.at(i)) : 0u; };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return at(3) == '<';
    if (at(0) == 0xFF && at(1) == 0xFE)
        return at(2) == '<' && at(3) == 0;
    if (at(0) == 0xFE && at(1) == 0xFF)
        return at(2) == 0 && at(3) == '<';
    return at(0) == '<' || (at(0) == 0 && at(1) == '<');
}
