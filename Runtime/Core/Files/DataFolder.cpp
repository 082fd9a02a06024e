#include "Runtime/Core/Files/DataFolder.h"

#include "Runtime/Core/Files/PathNames.h"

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

std::string MakeAbsolutePath(std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    return JoinPaths(DataFolderPath(), path);
}
