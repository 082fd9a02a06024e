#include "Runtime/Core/Files/WholeFile.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/Internal/FileErrorText.h"
#include "Runtime/Core/Files/PlatformFile.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <cerrno>
#include <sys/stat.h>

static const char* const kOpenModes[] = {"rb", "wb", "r+b", "ab"};

FILE* OpenFileStream(std::string_view path, int mode)
{
    if (mode < 0 || mode >= static_cast<int>(sizeof(kOpenModes) / sizeof(kOpenModes[0])))
    {
        errno = EINVAL;
        return nullptr;
    }
    return fopen(MakeAbsolutePath(path).c_str(), kOpenModes[mode]);
}

static void ReportFileFailure(const char* what, std::string_view path, int error)
{
    std::string message(what);
    message += path;
    message += " (";
    message += GetFileErrorText(error);
    message += ")";
    ErrorString(message);
}

// Opens for reading and answers the size of a regular file. A directory opens fine with
// standard I/O on this platform, so it is refused here rather than read.
static FILE* OpenRegularFileForReading(std::string_view path, int64_t& size)
{
    FILE* file = OpenFileStream(path, kFileOpenRead);
    if (file == nullptr)
    {
        ReportFileFailure("Failed to open file at path: ", path, errno);
        return nullptr;
    }
    struct stat info = {};
    int error = 0;
    if (fstat(fileno(file), &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (error != 0)
    {
        fclose(file);
        ReportFileFailure("Failed to open file at path: ", path, error);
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
    const int error = ferror(file) ? errno : 0;
    fclose(file);
    if (read != out.size())
    {
        out.clear();
        ReportFileFailure("Reading failed for file ", path, error != 0 ? error : EIO);
        return false;
    }
    return true;
}

bool ReadFileToBuffer(std::string_view path, void* buffer, size_t size)
{
    if (size > 0 && buffer == nullptr)
    {
        ReportFileFailure("Reading failed for file ", path, EINVAL);
        return false;
    }
    int64_t fileSize = 0;
    FILE* file = OpenRegularFileForReading(path, fileSize);
    if (file == nullptr)
        return false;

    if (static_cast<uint64_t>(fileSize) < size)
    {
        fclose(file);
        ErrorString("Reading failed for file " + std::string(path) + ": it holds " +
                    std::to_string(fileSize) + " bytes, " + std::to_string(size) + " were asked for");
        return false;
    }
    const size_t read = size > 0 ? fread(buffer, 1, size, file) : 0;
    const int error = ferror(file) ? errno : 0;
    fclose(file);
    if (read != size)
    {
        ReportFileFailure("Reading failed for file ", path, error != 0 ? error : EIO);
        return false;
    }
    return true;
}

bool WriteBufferToFile(const void* data, size_t size, std::string_view path)
{
    PlatformFile file;
    if (!file.Open(path, kFileOpenWrite))
        return false;
    const bool written = file.Write(data, size);
    file.Close();
    return written;
}

int64_t GetFileSize(std::string_view path)
{
    int64_t size = 0;
    FILE* file = OpenRegularFileForReading(path, size);
    if (file == nullptr)
        return 0;
    fclose(file);
    return size;
}
