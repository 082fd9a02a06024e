/*
 * Holds the bundle and home folders in one shared object and derives the user's folders from the
 * home at each call. The setters store absolute paths, so a later change of the working directory
 * does not move them. Access is not locked.
 */
#include "Runtime/Core/Files/PlatformFolders.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PathNames.h"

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

void SetApplicationBundlePath(std::string_view path)
{
    Settings().bundle = MakeAbsoluteAgainstWorkingDirectory(path);
}

void SetUserHomePath(std::string_view path)
{
    Settings().home = MakeAbsoluteAgainstWorkingDirectory(path);
}

const std::string& GetApplicationBundlePath()
{
    return Settings().bundle;
}

static std::string UnderHome(std::string_view folder)
{
    // Without this test JoinPaths would return "Documents" alone, a relative path that would later
    // land in the data folder.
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
