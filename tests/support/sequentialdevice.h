// A read-only device over bytes that cannot seek, like a pipe or a socket:
// readers must not rely on size(), seek() or reset(). With a chunk size it
// hands at most that many bytes over per read, as a socket or a
// decompressing wrapper does: readers must not take one short read for the
// end of the data.
#ifndef SEQUENTIALDEVICE_H
#define SEQUENTIALDEVICE_H

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

#include <cstring>

class SequentialDevice : public QIODevice
{
public:
    explicit SequentialDevice(const QByteArray &data, qint64 chunkSize = 0)
        : m_data(data)
        , m_chunkSize(chunkSize)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 n = qMin(maxSize, qint64(m_data.size()) - m_pos);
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
};

#endif // SEQUENTIALDEVICE_H
