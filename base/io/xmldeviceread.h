// Reading a document from any device, pipes and sockets included.
#ifndef XMLDEVICEREAD_H
#define XMLDEVICEREAD_H

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QIODevice>

namespace XmlDeviceRead {

struct Bounds
{
    // More bytes than this are refused.
    qint64 maximumBytes = 0;
    // A pipe or socket that stays silent this long has stopped.
    int quietMilliseconds = 30000;
    // The whole read; negative for no bound beyond the quiet one.
    int totalMilliseconds = -1;
};

enum Result {
    // The device ended: a file or buffer at its end, a pipe closed or silent.
    Ended,
    // The caller's chunk handler or its completion test stopped the read.
    Stopped,
    // The device held more than the bound; data holds one byte more.
    TooLarge
};

// Appends what device delivers to data until it ends. A read that answers
// nothing is the end of a file or buffer, but on a pipe or socket only a
// pause: it is waited for, each wait and the whole read bounded.
// onChunk(QByteArrayView) sees each piece as it arrives and answers whether
// to go on; complete(const QByteArray &) is asked at each pause before
// waiting whether the document is already whole.
template <typename OnChunk, typename Complete>
Result readToEnd(QIODevice *device, const Bounds &bounds, QByteArray &data, OnChunk onChunk, Complete complete)
{
    const QDeadlineTimer deadline = bounds.totalMilliseconds < 0
            ? QDeadlineTimer(QDeadlineTimer::Forever)
            : QDeadlineTimer(bounds.totalMilliseconds);
    // One buffer for every read: a device may hand over a few bytes a time.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device->read(buffer.data(),
                                      qMin<qint64>(buffer.size(), bounds.maximumBytes + 1 - data.size()));
        if (n > 0) {
            const QByteArrayView chunk(buffer.constData(), n);
            data += chunk;
            if (data.size() > bounds.maximumBytes)
                return TooLarge;
            if (!onChunk(chunk))
                return Stopped;
            continue;
        }
        if (n < 0 || !device->isSequential() || deadline.hasExpired())
            return Ended;
        if (complete(static_cast<const QByteArray &>(data)))
            return Stopped;
        const qint64 remaining = deadline.remainingTime();
        const int wait = remaining < 0 ? bounds.quietMilliseconds
                                       : int(qMin<qint64>(bounds.quietMilliseconds, remaining));
        if (!device->waitForReadyRead(wait))
            return Ended;
    }
}

// The same with no look at the pieces or the pauses.
inline Result readToEnd(QIODevice *device, const Bounds &bounds, QByteArray &data)
{
    return readToEnd(device, bounds, data, [](QByteArrayView) { return true; },
                     [](const QByteArray &) { return false; });
}

} // namespace XmlDeviceRead

#endif // XMLDEVICEREAD_H
