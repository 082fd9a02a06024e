#include "Runtime/Core/Files/PlatformFolders.h"

#include "Runtime/Core/Files/PathNames.h"

#include <unistd.h>

namespace
{
struct FolderSettings
{
    std::string bundle;
    std::string home;
};
} // namespace

static FolderSettings& Settings()
{
    static FolderSettings settings;
    return settings;
}

// A relative setting is taken against the working directory at the time it is set, so that
// it never shifts with the data folder.
static std::string AgainstWorkingDirectory(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return std::string(path);
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)) == nullptr)
        return std::string(path);
    return JoinPaths(buffer, path);
}

void SetApplicationBundlePath(std::string_view path)
{
    Settings().bundle = AgainstWorkingDirectory(path);
}

void SetUserHomePath(std::string_view path)
{
    Settings().home = AgainstWorkingDirectory(path);
}

const std::string& GetApplicationBundlePath()
{
    return Settings().bundle;
}

static std::string UnderHome(std::string_view folder)
{
    const std::string& home = Settings().home;
    return home.empty() ? std::string() : JoinPaths(home, folder);
}

std::string GetDocumentsDirectory()
{
    return UnderHome("Documents");
}

std::string GetLibraryDirectory()
{
    return UnderHome("Library");
}

std::string GetCachesDirectory()
{
    return UnderHome("Library/Caches");
}
