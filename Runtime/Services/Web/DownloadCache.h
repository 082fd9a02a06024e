#pragma once
// One cache folder below the cache root ("Shared"): an index of its entries (one folder per
// cached download) by last use, the bytes they take, and the room it may use. A scan thread
// indexes the folder when the cache starts; entries unused for the expiration delay (150 days)
// are deleted by the scan, and FreeSpace deletes the least recently used entries that are not
// locked when room is needed. Any thread: the recursive mutex guards the index.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct CachedFileEntry
{
    std::string folder;
    uint32_t size = 0;
    int32_t version = 0;
    // Seconds since 1970; 0 when the folder has no valid info file (oldest, never expires).
    int32_t time = 0;
};

class DownloadCache
{
  public:
    static constexpr int32_t kDefaultExpirationDelay = 12960000; // 150 days

    DownloadCache() = default;
    // Stops the scan (asks its thread to quit and joins it).
    ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    // Names the folder, takes the expiration time from its info file and, with scan, starts the
    // scan thread.
    void Init(const std::string& name, bool scan);
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetName() const { return m_Name; }
    // The cache folder joined with name (the folder itself for an empty name).
    std::string GetFolderPath(const std::string& name, bool create) const;

    // True when maximum - used is at least needed, after deleting old unlocked entries if not.
    bool FreeSpace(int64_t needed);
    // Indexes a folder (a finished download, or one the scan found); deletes it when it expired.
    void AddCachedFile(const std::string& folder, uint64_t size);
    // Rewrites the cache info file when the cache folder exists; refresh renews the expiration.
    void WriteInfo(bool refresh);

    void SetMaximumBytes(int64_t bytes) { m_MaximumBytes = bytes; }
    int64_t GetMaximumBytes() const { return m_MaximumBytes; }
    int64_t GetBytesUsed() const;
    int32_t GetExpirationTime() const { return m_ExpirationTime; }
    int32_t GetExpirationDelay() const { return m_ExpirationDelay; }
    // The index, oldest first.
    std::vector<CachedFileEntry> GetEntries() const;

    bool IsScanFinished() const { return m_ScanFinished.load(std::memory_order_acquire); }
    // Waits for the scan thread to end by itself.
    void WaitForScan();

  private:
    struct OlderFirst
    {
        bool operator()(const CachedFileEntry& a, const CachedFileEntry& b) const { return a.time < b.time; }
    };
    static int ScanThreadEntry(void* cache);
    void ScanThread();

    std::string m_Name;
    int32_t m_ExpirationTime = INT32_MAX;
    int64_t m_BytesUsed = 0;
    int64_t m_MaximumBytes = 0;
    int32_t m_ExpirationDelay = kDefaultExpirationDelay;
    Thread m_ScanThread;
    mutable Mutex m_Mutex;
    std::atomic<bool> m_ScanFinished{false};
    // Equal times keep their insertion order.
    std::multiset<CachedFileEntry, OlderFirst> m_Entries;
};
