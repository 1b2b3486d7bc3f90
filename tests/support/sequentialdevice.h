// A read-only device over bytes that cannot seek, like a pipe or a socket:
// readers must not rely on size(), seek() or reset(). With a chunk size it
// hands at most that many bytes over per read, as a socket or a
// decompressing wrapper does: readers must not take one short read for the
// end of the data.
//
// With a delivery step the bytes arrive as through a pipe: only the first
// delivery (one step unless given) is there at the start, and each waitForReadyRead() delivers the next
// step (emitting readyRead) until all have come, after which the writer has
// closed and it answers false. As with a pipe, bytesAvailable() counts only
// what has arrived and atEnd() is true whenever that is used up, though
// more is still to come.
#ifndef SEQUENTIALDEVICE_H
#define SEQUENTIALDEVICE_H

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

#include <cstring>

class SequentialDevice : public QIODevice
{
public:
    explicit SequentialDevice(const QByteArray &data, qint64 chunkSize = 0, qint64 deliveryStep = 0,
                              qint64 firstDelivery = -1)
        : m_data(data)
        , m_chunkSize(chunkSize)
        , m_step(deliveryStep)
        , m_delivered(deliveryStep > 0 ? qMin<qint64>(firstDelivery >= 0 ? firstDelivery : deliveryStep, data.size())
                                       : data.size())
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_delivered - m_pos + QIODevice::bytesAvailable(); }
    // True once the writer has delivered everything.
    bool writerClosed() const { return m_delivered >= m_data.size(); }
    qint64 deliveredBytes() const { return m_delivered; }
    int waits() const { return m_waits; }

    bool waitForReadyRead(int msecs) override
    {
        Q_UNUSED(msecs)
        ++m_waits;
        if (writerClosed())
            return false;
        m_delivered = qMin<qint64>(m_delivered + m_step, m_data.size());
        Q_EMIT readyRead();
        return true;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 n = qMin(maxSize, m_delivered - m_pos);
        if (m_chunkSize > 0)
            n = qMin(n, m_chunkSize);
        if (n <= 0)
            return 0;
        std::memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
    qint64 m_chunkSize = 0;
    qint64 m_step = 0;
    qint64 m_delivered = 0;
    int m_waits = 0;
};

#endif // SEQUENTIALDEVICE_H
