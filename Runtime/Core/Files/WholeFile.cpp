/*
 * Reads and writes whole files in one call and opens the streams PlatformFile works on. Reading
 * accepts regular files only and checks the opened descriptor, so the check and the read concern
 * the same file even if the path is replaced meanwhile. ReadRegularFile takes its path as given
 * and adds a size limit and an error text; the other functions resolve relative paths against the
 * data folder.
 */
#include "Runtime/Core/Files/WholeFile.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PlatformFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Indexed by FileOpenMode, so the order must match it. "wb" empties an existing file, "r+b" needs
// one to exist.
static const char* const kOpenModes[] = {"rb", "wb", "r+b", "ab"};

FILE* OpenFileStream(std::string_view path, int mode)
{
    if (mode < 0 || mode >= static_cast<int>(sizeof(kOpenModes) / sizeof(kOpenModes[0])))
    {
        // Sets errno so that a bad mode leaves a reason behind, as a failed fopen does.
        errno = EINVAL;
        return nullptr;
    }
    return fopen(MakeAbsolutePath(path).c_str(), kOpenModes[mode]);
}

// Opens for reading and answers the size of a regular file. A directory opens fine with
// standard I/O on this platform, and a FIFO would block the open, so the file is opened without
// blocking and anything but a regular file is refused rather than read.
static FILE* OpenRegularFileForReading(std::string_view path, int64_t& size)
{
    const int fd = open(MakeAbsolutePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat info = {};
    FILE* file = nullptr;
    // Blocking is restored before the stream is made. From fdopen on, the stream owns the
    // descriptor and fclose closes it; if no stream was made, it has to be closed here.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        file = fdopen(fd, "rb");
    if (file == nullptr)
    {
        close(fd);
        return nullptr;
    }
    size = static_cast<int64_t>(info.st_size);
    return file;
}

bool ReadFileToString(std::string_view path, std::string& out)
{
    out.clear();
    int64_t size = 0;
    FILE* file = OpenRegularFileForReading(path, size);
    if (file == nullptr)
        return false;

    out.resize(static_cast<size_t>(size));
    const size_t read = size > 0 ? fread(out.data(), 1, out.size(), file) : 0;
    fclose(file);
    // A file that shrank after its size was taken gives a short read, and the partial text is
    // dropped. Bytes added meanwhile are not read.
    if (read != out.size())
    {
        out.clear();
        return false;
    }
    return true;
}

bool ReadFileToBuffer(std::string_view path, void* buffer, size_t size)
{
    if (size > 0 && buffer == nullptr)
        return false;
    int64_t fileSize = 0;
    FILE* file = OpenRegularFileForReading(path, fileSize);
    if (file == nullptr)
        return false;

    // A longer file is fine, as just its first size bytes are read. A shorter one is refused
    // before the buffer is touched.
    if (static_cast<uint64_t>(fileSize) < size)
    {
        fclose(file);
        return false;
    }
    const size_t read = size > 0 ? fread(buffer, 1, size, file) : 0;
    fclose(file);
    return read == size;
}

bool WriteBufferToFile(const void* data, size_t size, std::string_view path)
{
    PlatformFile file;
    // This mode empties an existing file at the open, so a size of 0 leaves an empty file.
    if (!file.Open(path, kFileOpenWrite))
        return false;
    const bool written = file.Write(data, size);
    file.Close();
    return written;
}

int64_t GetFileSize(std::string_view path)
{
    int64_t size = 0;
    // 0 stands both for an empty file and for one that cannot be opened as a regular file.
    FILE* file = OpenRegularFileForReading(path, size);
    if (file == nullptr)
        return 0;
    fclose(file);
    return size;
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error)
{
    out.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        error = "is not a regular file";
        return false;
    }
    // Checked before the resize, so a file over the limit costs no memory. Exactly maxBytes is
    // accepted.
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
    {
        close(fd);
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < out.size())
    {
        // read may return less than asked, so the loop goes on from done. A result of 0 means the
        // file now ends before the size fstat gave.
        const ssize_t got = read(fd, out.data() + done, out.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            // The text is built before close, which may change errno.
            error = got < 0 ? std::string("cannot be read (") + std::strerror(errno) + ")"
                            : std::string("was cut short while it was read");
            close(fd);
            out.clear();
            return false;
        }
        done += static_cast<size_t>(got);
    }
    close(fd);
    return true;
}
