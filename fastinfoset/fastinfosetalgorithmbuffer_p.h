// Typed values of the built-in encoding algorithms.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETALGORITHMBUFFER_P_H
#define FASTINFOSETALGORITHMBUFFER_P_H

#include <QtCore/QByteArray>

#include "orvanefastinfoset_global.h"

// A list of items of one kind in native byte order. Appending a value of
// another kind does nothing.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetAlgorithmBuffer
{
public:
    enum Type { Boolean = 0, Long = 1, Short = 2, Int = 3, Octets = 4, Float = 5, Double = 6 };

    explicit FastInfosetAlgorithmBuffer(Type type);
    virtual ~FastInfosetAlgorithmBuffer();

    Type type() const { return m_type; }
    int count() const { return m_count; }
    int capacity() const { return m_capacity; }
    int elementSize() const { return m_elementSize; }
    int octetSize() const { return m_count * m_elementSize; }
    const char *rawData() const { return m_storage.constData(); }
    char *rawData() { return m_storage.data(); }

    void append(bool value);
    void append(qint64 value);
    void append(short value);
    void append(int value);
    void append(float value);
    void append(double value);

    // Octets only: the array becomes the storage.
    void setOctets(const QByteArray &octets);
    void resize(int count);
    // The capacity doubled from the given one until it holds count items.
    static int grownCapacity(int capacity, int count);

    template <typename T>
    void set(int index, T value)
    {
        Q_ASSERT(sizeof(T) == size_t(m_elementSize) && index >= 0 && index < m_count);
        memcpy(m_storage.data() + qsizetype(index) * m_elementSize, &value, sizeof(T));
    }
    template <typename T>
    T get(int index) const
    {
        Q_ASSERT(sizeof(T) == size_t(m_elementSize) && index >= 0 && index < m_count);
        T value;
        memcpy(&value, m_storage.constData() + qsizetype(index) * m_elementSize, sizeof(T));
        return value;
    }

private:
    template <typename T>
    void appendItem(Type type, T value);

    Type m_type;
    int m_capacity = 64;
    int m_elementSize;
    int m_count = 0;
    QByteArray m_storage;

    Q_DISABLE_COPY_MOVE(FastInfosetAlgorithmBuffer)
};

#endif // FASTINFOSETALGORITHMBUFFER_P_H
