/*
 * Recycles GL buffers through size-ordered free lists, one per usage, and a pending list for those
 * used too recently. The pool owns a buffer only while it sits in one of these lists; between
 * AcquireBuffer and ReleaseBuffer it belongs to the caller. AdvanceFrame moves the counter that
 * both the pending wait and the idle deletion are measured against.
 */
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"

#include <algorithm>

DataBufferPoolGLES30& DataBufferPoolGLES30::Get()
{
    static DataBufferPoolGLES30* s_Pool = new DataBufferPoolGLES30();
    return *s_Pool;
}

DataBufferPoolGLES30::~DataBufferPoolGLES30()
{
    DeleteAll();
}

std::multimap<int, DataBufferGLES30*>& DataBufferPoolGLES30::FreeListFor(int usage)
{
    return m_Free[usage >= 0 && usage < kDataBufferUsageCount ? usage : kDataBufferUsageCount];
}

size_t DataBufferPoolGLES30::GetFreeCount(int usage) const
{
    return m_Free[usage >= 0 && usage < kDataBufferUsageCount ? usage : kDataBufferUsageCount].size();
}

void DataBufferPoolGLES30::InsertFree(DataBufferGLES30* buffer)
{
    // The key is the size at this moment, so a buffer must not be resized while it is in a free
    // list.
    FreeListFor(buffer->GetUsage()).emplace(buffer->GetSize(), buffer);
}

DataBufferGLES30* DataBufferPoolGLES30::AcquireBuffer(int size, int usage)
{
    std::multimap<int, DataBufferGLES30*>& free = FreeListFor(usage);
    // Finds the smallest buffer that fits: a request for 1000 bytes accepts sizes 1000 to 1999.
    // The doubling is done in 64 bits because it could overflow an int.
    auto found = free.lower_bound(size);
    // A fitting buffer twice as large stays free: small requests do not pin large buffers.
    if (found != free.end() && (int64_t)found->first < 2 * (int64_t)size)
    {
        DataBufferGLES30* buffer = found->second;
        free.erase(found);
        return buffer;
    }
    return new DataBufferGLES30(*this, size, usage);
}

void DataBufferPoolGLES30::ReleaseBuffer(DataBufferGLES30* buffer)
{
    if (!buffer)
        return;
    if (buffer->IsInUse())
        m_Pending.push_back(buffer);
    else
        InsertFree(buffer);
}

void DataBufferPoolGLES30::AdvanceFrame()
{
    ++m_Frame;
    for (size_t i = 0; i < m_Pending.size();)
    {
        DataBufferGLES30* buffer = m_Pending[i];
        if (m_Frame - buffer->GetLastUseFrame() < 2u)
        {
            ++i;
            continue;
        }
        InsertFree(buffer);
        // The last entry fills the gap and i stays put, so the moved buffer is checked next.
        m_Pending[i] = m_Pending.back();
        m_Pending.pop_back();
    }
    if (m_Frame % 10 != 0)
        return;
    for (std::multimap<int, DataBufferGLES30*>& free : m_Free)
    {
        for (auto entry = free.begin(); entry != free.end();)
        {
            const DataBufferGLES30* buffer = entry->second;
            // Size counts as up to 50 extra idle frames: a tiny buffer goes after about 59 frames,
            // one of 60000 bytes after 49, and one of 300000 or more after 9.
            const float idle = (float)(m_Frame - buffer->GetLastUseFrame()) +
                               std::min((float)buffer->GetSize() / 6000.0f, 50.0f);
            if (idle >= 59.0f)
            {
                delete buffer;
                entry = free.erase(entry);
            }
            else
                ++entry;
        }
    }
}

void DataBufferPoolGLES30::ForgetAll()
{
    // With the names zeroed first, the destructors run by DeleteAll make no GL calls. Buffers
    // still handed out are not reached; their holders must forget them.
    for (DataBufferGLES30* buffer : m_Pending)
        buffer->ForgetName();
    for (std::multimap<int, DataBufferGLES30*>& free : m_Free)
        for (auto& entry : free)
            entry.second->ForgetName();
    DeleteAll();
}

void DataBufferPoolGLES30::DeleteAll()
{
    for (DataBufferGLES30* buffer : m_Pending)
        delete buffer;
    m_Pending.clear();
    for (std::multimap<int, DataBufferGLES30*>& free : m_Free)
    {
        for (auto& entry : free)
            delete entry.second;
        free.clear();
    }
}
