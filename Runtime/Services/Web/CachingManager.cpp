#include "Runtime/Services/Web/CachingManager.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Core/Strings/GUID.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Services/Web/DownloadCache.h"
#include "Runtime/Services/Web/DownloadCachePaths.h"

#include <set>

namespace
{
constexpr int64_t kSharedCacheMaximumBytes = 0x7FFFFFFFFFFFFFFFll;

struct CachingManagerSlot
{
    Mutex mutex;
    CachingManager* manager = nullptr;
};

CachingManagerSlot& GetCachingManagerSlot()
{
    static CachingManagerSlot s_CachingManagerSlot;
    return s_CachingManagerSlot;
}

const bool s_CachingManagerCleanupRegistered =
    (RegisterInitAndCleanup(nullptr, &DestroyCachingManager, 0), true);
} // namespace

CachingManager::CachingManager()
{
    (void)s_CachingManagerCleanupRegistered;
}

CachingManager::~CachingManager() = default;

void CachingManager::Init()
{
    m_Cache.reset();
    SetCurrentCache("Shared", kSharedCacheMaximumBytes);
    CleanupTempFolders();
}

void CachingManager::SetCurrentCache(const std::string& name, int64_t maximumBytes)
{
    m_Cache.reset();
    m_Cache = std::make_unique<DownloadCache>();
    m_Cache->SetName(name);
    const std::string folder = m_Cache->GetFolderPath(std::string(), false);
    if (!folder.empty() && DirectoryExists(folder))
        m_Cache->WriteInfo(true);
    m_Cache->SetMaximumBytes(maximumBytes);
    m_Cache->Init(name, true);
}

std::string CachingManager::NewTempFolder()
{
    if (GetCacheRootPath().empty())
        return std::string();
    return GetCachePath(JoinPaths("Temp", GUIDToString(GenerateGUID())), true);
}

CachingManager& GetCachingManager()
{
    CachingManagerSlot& slot = GetCachingManagerSlot();
    Mutex::AutoLock lock(slot.mutex);
    if (slot.manager == nullptr)
    {
        slot.manager = new CachingManager();
        slot.manager->Init();
    }
    return *slot.manager;
}

void DestroyCachingManager()
{
    CachingManagerSlot& slot = GetCachingManagerSlot();
    Mutex::AutoLock lock(slot.mutex);
    delete slot.manager;
    slot.manager = nullptr;
}

void CleanupTempFolders()
{
    const std::string temp = GetCachePath("Temp", false);
    if (temp.empty() || !DirectoryExists(temp))
        return;
    std::set<std::string> entries;
    ListDirectory(temp, entries);
    for (const std::string& entry : entries)
    {
        if (!FileExists(JoinPaths(entry, "__lock")) || !IsPathLocked(entry))
            DeletePathRecursive(entry);
    }
}
