/*
 * Keeps one process-wide table from a key to the size, owner and source position of memory held
 * outside the engine heap. Tracking and untracking take the same lock, and the table's nodes are
 * allocated under label MemoryProfiler. The first key tracked builds the table, so untracking
 * before then has nothing to do.
 */
#include "Runtime/Core/Memory/ExternalAllocation.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <cstdio>
#include <functional>
#include <map>

namespace
{
struct ExternalAllocationInfo
{
    size_t size;
    // Never null: the key stands in when the caller gives no owner.
    const void* owner;
    // Only the pointer is kept, so the string must outlive the record, as a literal does.
    const char* file;
    int line;
};

typedef std::map<
    const void*, ExternalAllocationInfo, std::less<const void*>,
    StlLabelledAllocator<std::pair<const void* const, ExternalAllocationInfo>, MemoryLabel::MemoryProfiler>>
    ExternalAllocationMap;

// A local static is built on the first call, so a tracker running during another file's static
// initialisation still finds a constructed mutex.
Mutex& ExternalAllocationMutex()
{
    static Mutex s_Mutex;
    return s_Mutex;
}

// Made on first use; never destroyed, as tracking may go on during static destruction.
ExternalAllocationMap* s_Map = nullptr;
} // namespace

void TrackExternalAllocation(const void* key, size_t size, const void* owner, const char* file, int line)
{
    if (!key)
        return;
    if (!file)
        file = "";
    Mutex::AutoLock lock(ExternalAllocationMutex());
    if (!s_Map)
        s_Map = new ExternalAllocationMap();
    auto found = s_Map->find(key);
    if (found != s_Map->end())
    {
        // A reference into the map, so the message is formatted while the lock is held.
        const ExternalAllocationInfo& first = found->second;
        char message[1024];
        snprintf(message, sizeof(message),
                 "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", key,
                 first.file, first.line, (int)first.size, file, line, (int)size);
        ReportLogMessage(message, 0, "", __LINE__, kLogModeError, 0, 0);
        return;
    }
    s_Map->emplace(key, ExternalAllocationInfo{size, owner ? owner : key, file, line});
}

void UntrackExternalAllocation(const void* key)
{
    if (!key)
        return;
    Mutex::AutoLock lock(ExternalAllocationMutex());
    if (s_Map)
        s_Map->erase(key);
}
