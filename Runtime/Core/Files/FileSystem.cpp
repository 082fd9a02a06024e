/*
 * Answers questions about files and directories and changes them through POSIX calls, with a bool
 * as the outcome. Paths from callers are first made absolute against the data folder; doing that
 * again to an absolute path changes nothing, so these functions can hand resolved paths to each
 * other. Deleting, listing and the lock probe share one directory reader, which collects the names
 * and closes the stream before anything is done with them.
 */
#include "Runtime/Core/Files/FileSystem.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/PlatformFile.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <cerrno>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

bool FileExists(std::string_view path)
{
    struct stat info;
    return stat(MakeAbsolutePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(std::string_view path)
{
    struct stat info;
    return stat(MakeAbsolutePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectoryAtPath(std::string_view path)
{
    const std::string absolute = MakeAbsolutePath(path);
    struct stat info;
    // stat follows links, so a link to a directory counts as an existing directory. Any failure of
    // stat, not just a missing entry, goes on to mkdir, which then decides.
    if (stat(absolute.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (mkdir(absolute.c_str(), 0755) != 0)
    {
        // Another thread or process may have made it meanwhile.
        return errno == EEXIST && DirectoryExists(absolute);
    }
    return true;
}

bool CreateDirectoryRecursive(std::string_view path)
{
    const std::string absolute = MakeAbsolutePath(path);
    if (DirectoryExists(absolute))
        return true;
    // With only "/a" present, "/a/b/c" recurses to "/a/b", whose parent exists, and the two
    // directories are made on the way back. The parent of "/a" is the empty string, which ends the
    // climb at the root.
    const std::string parent = GetParentPath(absolute);
    if (!parent.empty() && parent != absolute && !CreateDirectoryRecursive(parent))
        return false;
    return CreateDirectoryAtPath(absolute);
}

// Reads every name first: removing entries while a directory stream is open leaves it
// unspecified which names the stream still returns.
static bool ReadDirectoryNames(const std::string& path, std::vector<std::string>& names)
{
    DIR* directory = opendir(path.c_str());
    if (directory == nullptr)
        return false;
    while (const dirent* entry = readdir(directory))
    {
        const char* name = entry->d_name;
        // Skips just "." and "..". Other hidden names are kept, because deletion must remove them
        // too before rmdir accepts the directory.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        names.emplace_back(name);
    }
    closedir(directory);
    return true;
}

static bool DeleteAbsolutePath(const std::string& path)
{
    struct stat info;
    // lstat describes a link itself, so a link to a directory is not S_ISDIR here and goes to
    // unlink, which leaves its target alone.
    if (lstat(path.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return unlink(path.c_str()) == 0;

    std::vector<std::string> names;
    if (!ReadDirectoryNames(path, names))
        return false;
    // Children go before their directory, since rmdir removes only an empty one. What was deleted
    // before a failure stays deleted.
    for (const std::string& name : names)
    {
        if (!DeleteAbsolutePath(JoinPaths(path, name)))
            return false;
    }
    return rmdir(path.c_str()) == 0;
}

bool DeletePathRecursive(std::string_view path)
{
    return DeleteAbsolutePath(MakeAbsolutePath(path));
}

// The suffix must be given in lower case: only the characters of name are folded, and only A to Z.
static bool EndsWithNoCase(const char* name, size_t length, const char* suffix, size_t suffixLength)
{
    if (length < suffixLength)
        return false;
    for (size_t i = 0; i < suffixLength; ++i)
    {
        char c = name[length - suffixLength + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
        if (c != suffix[i])
            return false;
    }
    return true;
}

bool IsIgnoredFileName(const char* name, size_t length)
{
    if (length == 0 || name[0] == '.')
        return true;
    // The length test makes this a match of the whole name: "CVS" is ignored, "mycvs" is not.
    if (length == 3 && EndsWithNoCase(name, length, "cvs", 3))
        return true;
    if (name[length - 1] == '~')
        return true;
    return length >= 4 && EndsWithNoCase(name, length, ".tmp", 4);
}

bool ListDirectory(std::string_view path, std::set<std::string>& entries)
{
    const std::string absolute = MakeAbsolutePath(path);
    std::vector<std::string> names;
    if (!ReadDirectoryNames(absolute, names))
        return false;
    for (const std::string& name : names)
    {
        // Joined to the path as given, not to the absolute one, so a relative path yields relative
        // entries. Entries already in the set stay there.
        if (!IsIgnoredFileName(name.c_str(), name.size()))
            entries.insert(JoinPaths(path, name));
    }
    return true;
}

static bool IsFileLocked(const std::string& path)
{
    FILE* stream = OpenFileStream(path, kFileOpenRead);
    if (stream == nullptr)
    {
        ErrorString("Failed to open file at path: " + path);
        return true;
    }
    bool locked = true;
    const int descriptor = fileno(stream);
    // The probe takes the lock itself and gives it back at once. LOCK_NB makes flock fail instead
    // of wait when another open of the file holds a lock; a failure for whatever reason counts as
    // locked.
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
    {
        flock(descriptor, LOCK_UN);
        locked = false;
    }
    fclose(stream);
    return locked;
}

// followLinks is true just for the path the caller named; the recursion passes false. An entry
// that stat cannot find is not locked.
static bool IsAbsolutePathLocked(const std::string& path, bool followLinks)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    if (S_ISREG(info.st_mode))
        return IsFileLocked(path);
    if (!S_ISDIR(info.st_mode))
        return false;

    // A linked directory below the first level is not entered: a link to an ancestor would
    // never end.
    struct stat linkInfo;
    if (!followLinks && lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode))
        return false;

    // Ignored names are not in this listing, so a locked ".tmp" file below the directory does not
    // make it locked.
    std::set<std::string> entries;
    if (!ListDirectory(path, entries))
        return false;
    for (const std::string& entry : entries)
    {
        if (IsAbsolutePathLocked(entry, false))
            return true;
    }
    return false;
}

bool IsPathLocked(std::string_view path)
{
    return IsAbsolutePathLocked(MakeAbsolutePath(path), true);
}

bool RenamePath(std::string_view from, std::string_view to)
{
    const std::string absoluteFrom = MakeAbsolutePath(from);
    const std::string absoluteTo = MakeAbsolutePath(to);
    // rename replaces an existing file at the target in one step, and fails when the two paths lie
    // on different file systems.
    return rename(absoluteFrom.c_str(), absoluteTo.c_str()) == 0;
}
