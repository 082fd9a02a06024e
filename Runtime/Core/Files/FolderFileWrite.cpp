/*
 * Writes files below a folder without following links there, and opens a file for appending unless
 * its path ends in a link. WriteFileInFolder checks the whole name, opens the folder and walks
 * down part by part, holding a descriptor of the folder reached so far. Each step is resolved
 * against that descriptor and not a path string, so a folder replaced by a link meanwhile cannot
 * redirect the walk. The last part is written under a temporary name and renamed into place.
 */
#include "Runtime/Core/Files/FolderFileWrite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kLinkNotFollowed = "is a symbolic link, which is not followed";
constexpr const char* kNotRegular = "is not a regular file";
constexpr int kTemporaryNameTries = 16;

// Reads errno, so it has to run before another call can overwrite the reason.
std::string CannotWrite()
{
    return std::string("cannot be written (") + std::strerror(errno) + ")";
}

// Why name, under the open folder, is not what can be written through: a link, or something
// that is not a folder (wantFolder) or not a regular file. Empty when it is missing or fine.
std::string EntryProblem(int folder, const std::string& name, bool wantFolder)
{
    struct stat info = {};
    // Without AT_SYMLINK_NOFOLLOW the target would be described and the link test below could not
    // succeed. That test comes first, so a link is reported as a link and not as a wrong kind of
    // entry.
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::string();
    if (S_ISLNK(info.st_mode))
        return kLinkNotFollowed;
    if (wantFolder && !S_ISDIR(info.st_mode))
        return "is not a folder";
    if (!wantFolder && !S_ISREG(info.st_mode))
        return kNotRegular;
    return std::string();
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    // write may take fewer bytes than offered: if it takes 4 of 10, the next round offers 6 from
    // offset 4. A call interrupted by a signal is repeated.
    while (size > 0)
    {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            // A write that returns 0 sets no errno, so a reason is supplied for CannotWrite.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Opens the subfolder of the open folder, made when missing, never through a link; -1 with the
// error (errno-based or the problem with the entry).
int OpenSubfolder(int folder, const std::string& name, std::string& error)
{
    int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A folder is made only when the name is missing, then opened with the same flags, so a link
    // put there in between is still refused.
    if (fd < 0 && errno == ENOENT && ::mkdirat(folder, name.c_str(), 0777) == 0)
        fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        // The kind of entry found explains more than the errno of the open, which is the fallback
        // text.
        const std::string problem = EntryProblem(folder, name, true);
        error = problem.empty() ? CannotWrite() : problem;
    }
    return fd;
}

// The bytes into a new temporary file in the open folder, then renamed over leaf.
bool ReplaceInFolder(int folder, const std::string& leaf, const void* data, size_t size, std::string& error)
{
    static std::atomic<unsigned> s_Counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kTemporaryNameTries; ++attempt)
    {
        // The process id separates processes and the shared counter separates threads: leaf
        // "a.txt" in process 42 with counter 0 gives ".a.txt.tmp42-0".
        temporary = "." + leaf + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(s_Counter++);
        // O_EXCL refuses a name that already exists, such as a leftover, and the next attempt
        // takes the next counter value. Other errors end the loop, as a new name would not cure
        // them.
        fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
    {
        error = CannotWrite();
        return false;
    }
    const bool written = WriteAll(fd, data, size);
    // Kept because close may change errno, and the message should give the reason of the write.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    // The rename is reached only when both the write and the close succeeded; close can report a
    // write error that was held back. Until the rename, the target keeps its old contents.
    if (!written || !closed || ::renameat(folder, temporary.c_str(), folder, leaf.c_str()) != 0)
    {
        if (!written)
            errno = writeErrno;
        // Built before unlinkat, which may change errno.
        error = CannotWrite();
        ::unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    return true;
}
} // namespace

bool WriteFileInFolder(const std::string& folder, const std::string& name, const void* data, size_t size,
                       std::string& where, std::string& error)
{
    // Checked whole before anything is made.
    std::vector<std::string> parts;
    // The "<=" gives a trailing slash its empty last part, so "a/" yields "a" and "" and is
    // refused, as are "/a" and an empty name. "a/b" yields "a" at 0 and "b" at 2, and then at is 4
    // and the loop ends.
    for (size_t at = 0; at <= name.size();)
    {
        const size_t slash = std::min(name.find('/', at), name.size());
        parts.push_back(name.substr(at, slash - at));
        at = slash + 1;
        if (parts.back().empty() || parts.back() == "." || parts.back() == "..")
        {
            where = folder + "/" + name;
            error = "is not a name inside the folder";
            return false;
        }
    }
    where = folder;
    std::error_code ignored;
    // The error is ignored because the open below fails as well if the folder is not there, and
    // reports it.
    std::filesystem::create_directories(folder, ignored);
    int current = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (current < 0)
    {
        error = CannotWrite();
        return false;
    }
    for (size_t i = 0; i + 1 < parts.size() && current >= 0; ++i)
    {
        where += "/" + parts[i];
        // The parent's descriptor is needed until the next folder is open and is closed right
        // after. On failure next is -1, which ends the loop with where naming the part at fault.
        const int next = OpenSubfolder(current, parts[i], error);
        ::close(current);
        current = next;
    }
    if (current < 0)
        return false;
    where += "/" + parts.back();
    // A missing target is fine; an existing one must be a regular file. The rename would replace a
    // link instead of following it, but the caller is told of it instead.
    error = EntryProblem(current, parts.back(), false);
    const bool written = error.empty() && ReplaceInFolder(current, parts.back(), data, size, error);
    ::close(current);
    return written;
}

int OpenRegularFileForAppending(const std::string& path, std::string& error)
{
    // O_NOFOLLOW concerns the last component only; links in the folders above it are followed.
    // O_NONBLOCK keeps the open from waiting on a FIFO and is removed once the file is known to be
    // regular.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        // A FIFO without a reader answers ENXIO to a writer that does not wait.
        error = errno == ELOOP                      ? kLinkNotFollowed
                : errno == ENXIO || errno == EISDIR ? kNotRegular
                                                    : CannotWrite();
        return -1;
    }
    // Zeroed so that the choice of message below reads a defined value even when fstat fails.
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        error = S_ISREG(info.st_mode) ? CannotWrite() : kNotRegular;
        ::close(fd);
        return -1;
    }
    return fd;
}
