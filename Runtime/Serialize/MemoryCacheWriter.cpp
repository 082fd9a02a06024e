/*
 * Grows the caller's array block by block as blocks are locked, then trims it to the final size.
 */
#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <algorithm>

void MemoryCacheWriter::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    const size_t needed = kBlockSize * (index + 1);
    if (m_Bytes.size() < needed)
    {
        // At least doubling keeps reallocations few when blocks are locked in sequence. Growth can
        // move the array, which invalidates pointers from earlier locks.
        if (m_Bytes.capacity() < needed)
            m_Bytes.reserve(std::max(needed, m_Bytes.capacity() * 2));
        m_Bytes.resize_uninitialized(needed);
    }
    *begin = m_Bytes.data() + kBlockSize * index;
    *end = *begin + kBlockSize;
}

bool MemoryCacheWriter::CompleteWriting(size_t finalSize)
{
    m_Bytes.resize_uninitialized(finalSize);
    if (m_Bytes.owns_data() && m_Bytes.capacity() > finalSize)
    {
        // The copy keeps the array's memory label while shedding spare capacity.
        dynamic_array<uint8_t> fitted(m_Bytes.get_label());
        fitted.assign(m_Bytes.begin(), m_Bytes.end());
        m_Bytes.swap(fitted);
    }
    return true;
}
