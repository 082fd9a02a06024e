/*
 * Keeps an index of cached download folders in step with the disk and evicts the oldest when room
 * is needed. Init starts a scan thread that passes each folder it finds to AddCachedFile, which
 * either deletes it as expired or indexes it and adds its size to m_BytesUsed. FreeSpace walks the
 * same index from the oldest entry. The index and the byte count change together under m_Mutex,
 * and m_ScanFinished both reports the end of the scan and asks it to stop.
 */
#include "Runtime/Services/Web/DownloadCache.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Services/Web/CachedFileInfo.h"
#include "Runtime/Services/Web/DownloadCachePaths.h"

#include <cstdlib>

namespace
{
int32_t DownloadCacheTimeAfter(int64_t now, int64_t delay)
{
    // The sum is taken in 64 bits and then clamped: 2140000000 + 12960000 = 2152960000 is above
    // INT32_MAX, so the result is 2147483647.
    const int64_t sum = now + delay;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

// The number after the folder name's last "@"; 0 without one.
int32_t DownloadCacheFolderVersion(const std::string& folder)
{
    // Only the last component counts, so an "@" in a parent folder has no effect; "pack@12" gives
    // 12.
    const std::string name = GetPathLastComponent(folder);
    const size_t at = name.rfind('@');
    return at == std::string::npos ? 0 : static_cast<int32_t>(strtol(name.c_str() + at + 1, nullptr, 10));
}
} // namespace

DownloadCache::~DownloadCache()
{
    // The scan loop tests this flag before each folder, so the join waits for at most the folder
    // in progress and the closing WriteInfo.
    m_ScanFinished.store(true, std::memory_order_release);
    m_ScanThread.Join(true);
}

void DownloadCache::Init(const std::string& name, bool scan)
{
    m_Name = name;
    m_ExpirationTime = DownloadCacheTimeAfter(GetDownloadCacheTime(), m_ExpirationDelay);
    int32_t oldest = 0;
    const std::string folder = GetFolderPath(std::string(), false);
    if (!folder.empty())
        ReadDownloadCacheInfo(folder, m_ExpirationTime, oldest);
    if (!scan)
    {
        m_ScanFinished.store(true, std::memory_order_release);
        return;
    }
    // Must be cleared before the thread starts, because a scan that finds the flag set stops at
    // once.
    m_ScanFinished.store(false, std::memory_order_release);
    {
        Mutex::AutoLock lock(m_Mutex);
        m_BytesUsed = 0;
        m_Entries.clear();
    }
    m_ScanThread.SetName("DownloadCacheScan");
    if (!m_ScanThread.Start(&DownloadCache::ScanThreadEntry, this))
        m_ScanFinished.store(true, std::memory_order_release);
}

std::string DownloadCache::GetFolderPath(const std::string& name, bool create) const
{
    if (GetCacheRootPath().empty())
        return std::string();
    return GetCachePath(JoinPaths(m_Name, name), create);
}

int DownloadCache::ScanThreadEntry(void* cache)
{
    static_cast<DownloadCache*>(cache)->ScanThread();
    return 0;
}

void DownloadCache::ScanThread()
{
    std::set<std::string> paths;
    const std::string folder = GetFolderPath(std::string(), false);
    if (!folder.empty() && DirectoryExists(folder))
        ListDirectory(folder, paths);
    for (const std::string& path : paths)
    {
        if (IsScanFinished() || m_ScanThread.IsQuitSignaled())
            break;
        // Plain files such as the cache's own "__info" are passed over; only folders are entries.
        if (DirectoryExists(path))
            AddCachedFile(path, GetFolderSize(path));
    }
    // WriteInfo locks the mutex again, which works because it is recursive.
    Mutex::AutoLock lock(m_Mutex);
    WriteInfo(false);
    m_ScanFinished.store(true, std::memory_order_release);
}

void DownloadCache::WaitForScan()
{
    m_ScanThread.Join(false);
}

void DownloadCache::AddCachedFile(const std::string& folder, uint64_t size)
{
    int32_t time = 0;
    if (!ReadCachedFileInfo(folder, time))
        time = 0;
    const int64_t now = GetDownloadCacheTime();
    // With now at 1800000000 and the default delay, times from 1 up to but not including
    // 1787040000 are expired. Time 0 marks an unreadable info file and is kept.
    if (time >= 1 && time < now - m_ExpirationDelay)
    {
        DeletePathRecursive(folder);
        return;
    }
    CachedFileEntry entry;
    entry.folder = folder;
    // The clamped size is also what m_BytesUsed gains below, so removing the entry later subtracts
    // exactly what was added.
    entry.size = size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
    entry.version = DownloadCacheFolderVersion(folder);
    entry.time = time;
    Mutex::AutoLock lock(m_Mutex);
    // A folder indexed again (a download cached anew, or found by the scan too) is counted once.
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
        if (it->folder == folder)
        {
            m_BytesUsed -= it->size;
            m_Entries.erase(it);
            break;
        }
    m_BytesUsed += entry.size;
    m_Entries.insert(entry);
}

bool DownloadCache::FreeSpace(int64_t needed)
{
    Mutex::AutoLock lock(m_Mutex);
    // With a maximum of 1000, 900 used and 200 needed, only 100 are left, so entries are evicted
    // until at most 800 are used.
    if (m_MaximumBytes - m_BytesUsed >= needed)
        return true;
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        const bool gone = !DirectoryExists(it->folder);
        // An entry whose folder has already vanished just leaves the index. A locked folder, or
        // one that cannot be deleted, stays counted and the walk goes on to the next.
        if (gone || (!IsPathLocked(it->folder) && DeletePathRecursive(it->folder)))
        {
            m_BytesUsed -= it->size;
            it = m_Entries.erase(it);
            if (m_MaximumBytes - m_BytesUsed >= needed)
                break;
        }
        else
            ++it;
    }
    return m_MaximumBytes - m_BytesUsed >= needed;
}

void DownloadCache::WriteInfo(bool refresh)
{
    const std::string folder = GetFolderPath(std::string(), false);
    if (folder.empty() || !DirectoryExists(folder))
        return;
    Mutex::AutoLock lock(m_Mutex);
    if (refresh)
        m_ExpirationTime = DownloadCacheTimeAfter(GetDownloadCacheTime(), m_ExpirationDelay);
    // The set is ordered by time, so its first entry is the oldest; an entry with time 0 makes
    // this 0.
    const int32_t oldest = m_Entries.empty() ? 0 : m_Entries.begin()->time;
    const std::string text = FormatDownloadCacheInfo(m_ExpirationTime, oldest);
    WriteCacheInfoFile(JoinPaths(folder, "__info"), text);
}

int64_t DownloadCache::GetBytesUsed() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_BytesUsed;
}

std::vector<CachedFileEntry> DownloadCache::GetEntries() const
{
    Mutex::AutoLock lock(m_Mutex);
    return std::vector<CachedFileEntry>(m_Entries.begin(), m_Entries.end());
}
