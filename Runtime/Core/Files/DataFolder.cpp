#include "Runtime/Core/Files/DataFolder.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"

static std::string& DataFolderPath()
{
    static std::string path;
    return path;
}

void SetDataFolderPath(std::string_view path)
{
    DataFolderPath() = path;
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
