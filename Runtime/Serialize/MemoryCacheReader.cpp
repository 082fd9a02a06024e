/*
 * Serves reads straight from one contiguous byte array, by copy or by pointers into it.
 */
#include "Runtime/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

void MemoryCacheReader::DirectRead(void* destination, size_t position, size_t size)
{
    if (size != 0)
        std::memcpy(destination, m_Bytes.data() + position, size);
}

void MemoryCacheReader::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    const size_t start = index * kBlockSize;
    // With 600 bytes, block 2 covers 512 to 600 and block 3 gives a null range, which still counts
    // as a lock.
    if (start >= m_Bytes.size())
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = const_cast<uint8_t*>(m_Bytes.data()) + start;
    *end = *begin + std::min(kBlockSize, m_Bytes.size() - start);
}
