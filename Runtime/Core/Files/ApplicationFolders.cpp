/*
 * Builds the application's folder paths. The data and streaming paths are only joined, while the
 * persistent and cache folders are also created on request.
 */
#include "Runtime/Core/Files/ApplicationFolders.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/PlatformFolders.h"

std::string GetDataPath()
{
    return JoinPaths(GetApplicationBundlePath(), "Data");
}

std::string GetStreamingAssetsPath()
{
    return JoinPaths(GetDataPath(), "Raw");
}

static std::string ExistingFolderOrEmpty(std::string folder)
{
    // An empty path skips creation, and callers see the same empty string for either failure.
    if (folder.empty() || !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}

std::string GetPersistentDataPath()
{
    return ExistingFolderOrEmpty(GetDocumentsDirectory());
}

std::string GetTemporaryCachePath()
{
    return ExistingFolderOrEmpty(GetCachesDirectory());
}
