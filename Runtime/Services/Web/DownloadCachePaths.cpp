/*
 * Builds the cache's paths and hashed names and adds up folder sizes. GetCachePath starts from
 * GetCacheRootPath, and an empty root is passed on as an empty path. The settings object is shared
 * by the whole process and read on each call, so a changed root or clock takes effect at the next
 * call.
 */
#include "Runtime/Services/Web/DownloadCachePaths.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Services/Web/WebDigests.h"

#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Takes ownership of the descriptor: closedir releases it at the end, or close when fdopendir
// fails. Each level of nesting holds one descriptor open during the recursion.
uint64_t DownloadCacheFolderSizeAt(int directory)
{
    DIR* listing = fdopendir(directory);
    if (listing == nullptr)
    {
        close(directory);
        return 0;
    }
    uint64_t total = 0;
    while (dirent* entry = readdir(listing))
    {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat info;
        // Looks at the entry itself instead of a link's target, so links add nothing; an entry
        // that cannot be examined is skipped.
        if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode))
            total += static_cast<uint64_t>(info.st_size);
        else if (S_ISDIR(info.st_mode))
        {
            const int child = openat(dirfd(listing), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (child >= 0)
                total += DownloadCacheFolderSizeAt(child);
        }
    }
    closedir(listing);
    return total;
}
} // namespace

DownloadCacheSettings& GetDownloadCacheSettings()
{
    static DownloadCacheSettings s_DownloadCacheSettings;
    return s_DownloadCacheSettings;
}

int64_t GetDownloadCacheTime()
{
    const DownloadCacheSettings& settings = GetDownloadCacheSettings();
    return settings.clock ? settings.clock() : static_cast<int64_t>(time(nullptr));
}

std::string GetCacheRootPath()
{
    const DownloadCacheSettings& settings = GetDownloadCacheSettings();
    if (!settings.rootOverride.empty())
        return settings.rootOverride;
    const std::string library = GetLibraryDirectory();
    return library.empty() ? std::string() : JoinPaths(library, "VornaCache");
}

std::string GetCachePath(const std::string& subPath, bool create)
{
    const std::string root = GetCacheRootPath();
    if (root.empty())
        return std::string();
    if (subPath.empty() && !create)
        return root;
    const std::string path = JoinPaths(root, subPath);
    // An empty sub-path with create set gets here too and creates the root itself.
    if (create && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

std::string GetCachedFileName(const std::string& url, int version)
{
    const size_t slash = url.rfind('/');
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    const size_t query = name.find('?');
    if (query != std::string::npos)
        name.resize(query);
    // For "a/b/pack.bin?x=1" the hashed text is "pack.bin" with version 0 and "pack.bin@3" with
    // version 3, so each version has its own entry.
    if (version != 0)
        name += "@" + std::to_string(version);
    return ComputeSHA1Hex(name.data(), name.size());
}

std::string GetCachedPayloadFileName(const std::string& directoryName)
{
    return ComputeSHA1Hex(directoryName.data(), directoryName.size());
}

uint64_t GetFolderSize(const std::string& folder)
{
    // A folder that is missing or is itself a link fails to open and counts as 0 bytes.
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    return directory < 0 ? 0 : DownloadCacheFolderSizeAt(directory);
}
