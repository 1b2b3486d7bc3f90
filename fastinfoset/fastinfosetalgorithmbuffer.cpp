/*
 * Keeps a list of equally sized items in one byte array. The constructor fixes the kind and the
 * item size, appendItem() and resize() enlarge the array through grownCapacity(), and setOctets()
 * replaces it. The count tells how many items are in use, the capacity how many fit, and the byte
 * size of the array is the capacity times the item size.
 */
#include "fastinfosetalgorithmbuffer_p.h"

#include <cstring>
#include <limits>

namespace {
int sizeOf(FastInfosetAlgorithmBuffer::Type type)
{
    switch (type) {
    case FastInfosetAlgorithmBuffer::Boolean:
    case FastInfosetAlgorithmBuffer::Octets:
        return 1;
    case FastInfosetAlgorithmBuffer::Short:
        return 2;
    case FastInfosetAlgorithmBuffer::Int:
    case FastInfosetAlgorithmBuffer::Float:
        return 4;
    case FastInfosetAlgorithmBuffer::Long:
    case FastInfosetAlgorithmBuffer::Double:
        return 8;
    }
    return 1;
}
} // namespace

FastInfosetAlgorithmBuffer::FastInfosetAlgorithmBuffer(Type type)
    : m_type(type), m_elementSize(sizeOf(type))
{
    m_storage.resize(qsizetype(m_capacity) * m_elementSize);
}

FastInfosetAlgorithmBuffer::~FastInfosetAlgorithmBuffer() = default;

template <typename T>
void FastInfosetAlgorithmBuffer::appendItem(Type type, T value)
{
    if (type != m_type)
        return;
    if (m_count == m_capacity) {
        m_capacity = grownCapacity(m_capacity, m_count + 1);
        m_storage.resize(qsizetype(m_capacity) * m_elementSize);
    }
    // The offset is computed in qsizetype because it can pass the int range: 2^28 doubles already
    // take 2^31 octets.
    memcpy(m_storage.data() + qsizetype(m_count) * m_elementSize, &value, sizeof(T));
    ++m_count;
}

void FastInfosetAlgorithmBuffer::append(bool value)
{
    appendItem<quint8>(Boolean, value ? 1 : 0);
}

void FastInfosetAlgorithmBuffer::append(qint64 value)
{
    appendItem(Long, value);
}

void FastInfosetAlgorithmBuffer::append(short value)
{
    appendItem(Short, value);
}

void FastInfosetAlgorithmBuffer::append(int value)
{
    appendItem(Int, value);
}

void FastInfosetAlgorithmBuffer::append(float value)
{
    appendItem(Float, value);
}

void FastInfosetAlgorithmBuffer::append(double value)
{
    appendItem(Double, value);
}

void FastInfosetAlgorithmBuffer::setOctets(const QByteArray &octets)
{
    // The append() overloads do not serve this kind, so its content comes in here. Count and
    // capacity can both become 0.
    if (m_type != Octets)
        return;
    m_storage = octets;
    m_count = m_capacity = int(octets.size());
}

void FastInfosetAlgorithmBuffer::resize(int count)
{
    if (count < 0)
        count = 0;
    // Capacity 64 and count 65 give 128. Shrinking keeps the capacity, and items gained by growing
    // have no defined value until set() writes them.
    m_capacity = grownCapacity(m_capacity, count);
    m_storage.resize(qsizetype(m_capacity) * m_elementSize);
    m_count = count;
}

int FastInfosetAlgorithmBuffer::grownCapacity(int capacity, int count)
{
    // A decoded boolean list may hold close to 2^31 items: where doubling
    // would overflow, the capacity becomes the count itself.
    while (capacity < count)
        capacity = capacity > std::numeric_limits<int>::max() / 2 ? count : qMax(1, capacity * 2);
    return capacity;
}
