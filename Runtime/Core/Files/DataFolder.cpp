#include "Runtime/Core/Files/DataFolder.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"

#include <climits>
#include <unistd.h>

// Never destroyed: the exit handler that empties it may run after the statics are gone.
static std::string& DataFolderPath()
{
    static std::string& path = *new std::string();
    return path;
}

std::string MakeAbsoluteAgainstWorkingDirectory(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return std::string(path);
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof(buffer)) == nullptr)
        return std::string(path);
    return JoinPaths(buffer, path);
}

void SetDataFolderPath(std::string_view path)
{
    // Kept absolute: a relative folder would be prefixed again each time an already resolved
    // path is resolved.
    DataFolderPath() = MakeAbsoluteAgainstWorkingDirectory(path);
}

void ClearDataFolderPath()
{
    DataFolderPath().clear();
}

const std::string& GetCurrentDirectoryPath()
{
    return DataFolderPath();
}

// Emptied by the exit handler, with the other registered cleanups.
[[maybe_unused]] static const bool s_CleanupRegistered =
    (RegisterInitAndCleanup(nullptr, &ClearDataFolderPath, 0), true);

std::string MakeAbsolutePath(std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    return JoinPaths(DataFolderPath(), path);
}
