#ifndef GRIDCHUNKEDLIST_P_H
#define GRIDCHUNKEDLIST_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include <QtCore/qglobal.h>

#include <algorithm>
#include <vector>

template <class T>
struct GridListChunk
{
    int index = 0; // position in the owning list's chunk vector
    std::vector<T *> items;
};

// An ordered list of item pointers kept in chunks of a few hundred entries, so
// that inserting or removing one item costs a chunk's worth of moves instead of
// the whole list's, and an item finds its own position without a search.
// Access stores each item's chunk and slot in the item itself:
//   static GridListChunk<T> *chunk(const T *);
//   static int slot(const T *);
//   static void place(T *, GridListChunk<T> *, int slot);
template <class T, class Access>
class GridChunkedList
{
public:
    using Chunk = GridListChunk<T>;
    enum { MaxChunk = 1024, TargetChunk = 512, MinChunk = 128 };

    GridChunkedList() = default;
    ~GridChunkedList() { clear(); }

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    T *at(int pos) const
    {
        Q_ASSERT(pos >= 0 && pos < m_size);
        const int c = chunkAt(pos);
        return m_chunks[c]->items[pos - m_starts[c]];
    }

    // -1 when the item is not in this list.
    int positionOf(const T *item) const
    {
        const Chunk *c = Access::chunk(item);
        return c ? m_starts[c->index] + Access::slot(item) : -1;
    }

    void insert(int pos, T *item) { insert(pos, &item, 1); }

    // Adds an item at the end, filling the last chunk to the target size:
    // the item is placed while the caller has it at hand.
    void append(T *item)
    {
        Chunk *chunk = m_chunks.empty() ? nullptr : m_chunks.back();
        if (!chunk || chunk->items.size() >= size_t(TargetChunk)) {
            chunk = new Chunk;
            chunk->items.reserve(TargetChunk);
            chunk->index = int(m_chunks.size());
            m_starts.push_back(m_size);
            m_chunks.push_back(chunk);
        }
        Access::place(item, chunk, int(chunk->items.size()));
        chunk->items.push_back(item);
        ++m_size;
    }

    void insert(int pos, T *const *items, int count)
    {
        if (count <= 0)
            return;
        pos = qBound(0, pos, m_size);
        if (m_chunks.empty()) {
            m_chunks.push_back(new Chunk);
            m_starts.push_back(0);
        }
        const int c = pos == m_size ? int(m_chunks.size()) - 1 : chunkAt(pos);
        Chunk *chunk = m_chunks[c];
        const int local = pos - m_starts[c];
        m_size += count;
        if (int(chunk->items.size()) + count <= MaxChunk) {
            chunk->items.insert(chunk->items.begin() + local, items, items + count);
            renumberSlots(chunk, local);
            renumberChunks(c);
            return;
        }
        // Too many for the chunk: the new items, then the chunk's items after
        // pos, are dealt out into chunks of the target size as they come, never
        // gathered in one array (a million rows would be megabytes of it).
        std::vector<T *> tail(chunk->items.begin() + local, chunk->items.end());
        chunk->items.resize(size_t(local));
        std::vector<Chunk *> slices;
        Chunk *slice = chunk;
        const auto deal = [&](T *const *from, size_t n) {
            while (n > 0) {
                if (slice->items.size() >= size_t(TargetChunk)) {
                    slice = new Chunk;
                    slice->items.reserve(TargetChunk);
                    slices.push_back(slice);
                }
                const size_t k = qMin(n, size_t(TargetChunk) - slice->items.size());
                slice->items.insert(slice->items.end(), from, from + k);
                from += k;
                n -= k;
            }
        };
        deal(items, size_t(count));
        deal(tail.data(), tail.size());
        renumberSlots(chunk, local);
        for (Chunk *added : slices)
            renumberSlots(added, 0);
        m_chunks.insert(m_chunks.begin() + c + 1, slices.begin(), slices.end());
        m_starts.insert(m_starts.begin() + c + 1, slices.size(), 0);
        renumberChunks(c);
    }

    void remove(int pos, int count = 1)
    {
        if (pos < 0 || count <= 0 || pos >= m_size)
            return;
        count = qMin(count, m_size - pos);
        int c = chunkAt(pos);
        const int first = c;
        while (count > 0) {
            Chunk *chunk = m_chunks[c];
            const int local = pos - m_starts[c];
            const int k = qMin(count, int(chunk->items.size()) - local);
            for (int i = local; i < local + k; ++i)
                Access::place(chunk->items[i], nullptr, 0);
            chunk->items.erase(chunk->items.begin() + local, chunk->items.begin() + local + k);
            m_size -= k;
            count -= k;
            if (chunk->items.empty()) {
                delete chunk;
                m_chunks.erase(m_chunks.begin() + c);
                m_starts.erase(m_starts.begin() + c);
            } else {
                renumberSlots(chunk, local);
                ++c;
            }
            // The next part to remove starts at pos in the chunk now at c.
            if (c < int(m_chunks.size()))
                m_starts[c] = pos;
        }
        mergeSmall(qMin(first, int(m_chunks.size()) - 1));
        renumberChunks(qMax(0, first - 1));
    }

    // Replaces the whole content.
    void assign(const std::vector<T *> &items)
    {
        clear();
        for (size_t i = 0; i < items.size(); i += TargetChunk) {
            Chunk *chunk = new Chunk;
            const size_t end = qMin(items.size(), i + size_t(TargetChunk));
            chunk->items.assign(items.begin() + i, items.begin() + end);
            chunk->index = int(m_chunks.size());
            m_starts.push_back(m_size);
            m_chunks.push_back(chunk);
            m_size += int(end - i);
            renumberSlots(chunk, 0);
        }
    }

    void clear()
    {
        for (Chunk *chunk : m_chunks) {
            for (T *item : chunk->items)
                Access::place(item, nullptr, 0);
            delete chunk;
        }
        m_chunks.clear();
        m_starts.clear();
        m_size = 0;
    }

    void copyTo(int pos, int count, std::vector<T *> &out) const
    {
        if (pos < 0 || count <= 0 || pos >= m_size)
            return;
        count = qMin(count, m_size - pos);
        out.reserve(out.size() + size_t(count));
        for (int c = chunkAt(pos); count > 0; ++c) {
            const Chunk *chunk = m_chunks[c];
            const int local = pos - m_starts[c];
            const int k = qMin(count, int(chunk->items.size()) - local);
            out.insert(out.end(), chunk->items.begin() + local, chunk->items.begin() + local + k);
            pos += k;
            count -= k;
        }
    }

    template <class F>
    void forEach(F f) const
    {
        for (const Chunk *chunk : m_chunks) {
            for (T *item : chunk->items)
                f(item);
        }
    }

private:
    Q_DISABLE_COPY(GridChunkedList)

    int chunkAt(int pos) const
    {
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), pos);
        return int(it - m_starts.begin()) - 1;
    }

    static void renumberSlots(Chunk *chunk, int from)
    {
        for (int i = from; i < int(chunk->items.size()); ++i)
            Access::place(chunk->items[i], chunk, i);
    }

    // Recomputes chunk indexes and starts from chunk c on.
    void renumberChunks(int c)
    {
        for (int i = qMax(0, c); i < int(m_chunks.size()); ++i) {
            m_chunks[i]->index = i;
            m_starts[i] = i == 0 ? 0 : m_starts[i - 1] + int(m_chunks[i - 1]->items.size());
        }
    }

    // Folds a small chunk into a neighbour so that removals do not leave the
    // list fragmented into many tiny chunks.
    void mergeSmall(int c)
    {
        if (c < 0 || c >= int(m_chunks.size()) || m_chunks.size() < 2)
            return;
        Chunk *chunk = m_chunks[c];
        if (int(chunk->items.size()) >= MinChunk)
            return;
        const int into = c + 1 < int(m_chunks.size()) ? c + 1 : c - 1;
        Chunk *other = m_chunks[into];
        if (int(other->items.size() + chunk->items.size()) > MaxChunk)
            return;
        if (into > c) {
            other->items.insert(other->items.begin(), chunk->items.begin(), chunk->items.end());
        } else {
            other->items.insert(other->items.end(), chunk->items.begin(), chunk->items.end());
        }
        renumberSlots(other, 0);
        delete chunk;
        m_chunks.erase(m_chunks.begin() + c);
        m_starts.erase(m_starts.begin() + c);
    }

    std::vector<Chunk *> m_chunks;
    std::vector<int> m_starts; // position of each chunk's first item
    int m_size = 0;
};

#endif // GRIDCHUNKEDLIST_P_H
