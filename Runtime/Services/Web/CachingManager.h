#pragma once
// The process's download cache: created and initialised on first use (GetCachingManager), it
// holds the current cache ("Shared", unlimited room) and clears away the temporary folders of
// downloads that were interrupted (a "Temp" folder whose "__lock" nobody holds).
#include <cstdint>
#include <memory>
#include <string>

class DownloadCache;

class CachingManager
{
  public:
    CachingManager();
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    // Makes the shared cache current, then cleans up the temporary folders.
    void Init();
    // Replaces the current cache by a new one of that name and room, and starts its scan.
    void SetCurrentCache(const std::string& name, int64_t maximumBytes);
    DownloadCache* GetCurrentCache() const { return m_Cache.get(); }
    // A new root/Temp/<32 hex digits> folder (parents created); empty when it cannot be made.
    std::string NewTempFolder();

  private:
    std::unique_ptr<DownloadCache> m_Cache;
};

// Thread-safe; the first call creates and initialises the manager.
CachingManager& GetCachingManager();
// Ends the manager (its cache's scan is joined); the next GetCachingManager makes a new one.
// Tests, and the engine's shutdown.
void DestroyCachingManager();
void CleanupTempFolders();
