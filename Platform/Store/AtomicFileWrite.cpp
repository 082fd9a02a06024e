#include "Platform/Store/AtomicFileWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace
{
constexpr int kMaxKeptStoreCopies = 9;

std::string AtomicWriteErrnoText()
{
    return std::strerror(errno);
}

bool AtomicWriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        error = "cannot create '" + folder + "' (" + ec.message() + ")";
        return false;
    }
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = "cannot create '" + temp + "' (" + AtomicWriteErrnoText() + ")";
        return false;
    }
    const bool written = AtomicWriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : AtomicWriteErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
    {
        error = "writing '" + temp + "' failed (" + (written ? AtomicWriteErrnoText() : writeError) + ")";
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0)
    {
        error = "replacing '" + path + "' failed (" + AtomicWriteErrnoText() + ")";
        ::unlink(temp.c_str());
        return false;
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool folderSynced = folderFd >= 0 && ::fsync(folderFd) == 0;
    if (folderFd >= 0)
        ::close(folderFd);
    if (!folderSynced)
    {
        error = "syncing '" + folder + "' failed (" + AtomicWriteErrnoText() + ")";
        return false;
    }
    return true;
}

bool KeepFileAside(const std::string& path, std::string& kept)
{
    for (int n = 1; n <= kMaxKeptStoreCopies; ++n)
    {
        kept = path + ".corrupt" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EINVAL || errno == ENOSYS)
        {
            if (::link(path.c_str(), kept.c_str()) == 0)
                return ::unlink(path.c_str()) == 0;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}
