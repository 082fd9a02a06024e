/*
 * Serves a file's bytes either directly or through a map of cached blocks. LockCacheBlock loads a
 * block on a miss and stamps its use, and UnlockCacheBlock lets it become evictable again. Both
 * paths fill bytes the file did not deliver with zeros. A file that failed to open has length 0,
 * so its blocks are all empty.
 */
#include "Runtime/Serialize/FileCacherRead.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"

#include <algorithm>
#include <cstring>

FileCacherRead::FileCacherRead(const std::string& absolutePath, size_t blockSize, size_t maxCachedBlocks)
    : m_BlockSize(std::max<size_t>(blockSize, 4)), m_MaxBlocks(std::max<size_t>(maxCachedBlocks, 1)),
      m_Path(absolutePath)
{
    if (!m_File.Open(absolutePath, kFileOpenRead, kFileOpenSilent))
    {
        ErrorString(FormatString("Could not open file %s for read", absolutePath.c_str()));
        return;
    }
    const int64_t size = GetFileSize(absolutePath);
    m_FileSize = size > 0 ? static_cast<size_t>(size) : 0;
}

FileCacherRead::~FileCacherRead()
{
    if (m_File.IsOpen())
        m_File.Close();
}

size_t FileCacherRead::BlockLength(size_t index) const
{
    // Blocks at or past the end are empty, never of negative length.
    const size_t start = index * m_BlockSize;
    // The index test also catches indices so large that the product above wraps. For 10 bytes in
    // blocks of 4, block 2 holds 2 bytes and block 3 none.
    if (index > m_FileSize / m_BlockSize || start >= m_FileSize)
        return 0;
    return std::min(m_BlockSize, m_FileSize - start);
}

void FileCacherRead::DirectRead(void* destination, size_t position, size_t size)
{
    // A range past the end is only logged; the read still goes ahead and the missing tail becomes
    // zeros. Testing position first keeps the subtraction from wrapping.
    if (position > m_FileSize || m_FileSize - position < size)
        ReportLogMessage("m_FileSize - position < size", 0, __FILE__, __LINE__, 0x8011);
    size_t read = 0;
    if (m_File.IsOpen() && position < m_FileSize)
        read = m_File.ReadAt(static_cast<int64_t>(position), destination, size);
    if (read < size)
        std::memset(static_cast<uint8_t*>(destination) + read, 0, size - read);
}

// Drops the unlocked block that was locked longest ago. With every block locked it does nothing,
// which is how the cache outgrows its limit.
void FileCacherRead::EvictOne()
{
    auto victim = m_Blocks.end();
    for (auto it = m_Blocks.begin(); it != m_Blocks.end(); ++it)
    {
        // Ties go to the lower index: the map is ordered and only a smaller stamp replaces.
        if (it->second.lockCount == 0 &&
            (victim == m_Blocks.end() || it->second.lastUse < victim->second.lastUse))
            victim = it;
    }
    if (victim != m_Blocks.end())
        m_Blocks.erase(victim);
}

void FileCacherRead::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end)
{
    auto it = m_Blocks.find(index);
    if (it == m_Blocks.end())
    {
        if (m_Blocks.size() >= m_MaxBlocks)
            EvictOne();
        CacheBlock block;
        block.data.resize_uninitialized(m_BlockSize);
        const size_t length = BlockLength(index);
        if (length != 0)
        {
            const size_t read = m_File.IsOpen() ? m_File.ReadAt(static_cast<int64_t>(index * m_BlockSize),
                                                                block.data.data(), length)
                                                : 0;
            if (read < length)
                std::memset(block.data.data() + read, 0, length - read);
        }
        // Map nodes stay put, so pointers handed out for other locked blocks survive this
        // insertion.
        it = m_Blocks.emplace(index, std::move(block)).first;
    }
    it->second.lastUse = ++m_UseCounter;
    // Locks nest: each needs its own unlock before the block can be evicted.
    ++it->second.lockCount;
    *begin = it->second.data.data();
    *end = *begin + BlockLength(index);
}

void FileCacherRead::UnlockCacheBlock(size_t index)
{
    auto it = m_Blocks.find(index);
    if (it == m_Blocks.end() || it->second.lockCount == 0)
        return;
    // The block evicted may be the one just unlocked, so its pointers must not be used afterwards.
    if (--it->second.lockCount == 0 && m_Blocks.size() > m_MaxBlocks)
        EvictOne();
}
