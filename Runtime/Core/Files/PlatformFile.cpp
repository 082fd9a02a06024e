/*
 * Reads and writes through a standard I/O stream while keeping its own record of where the stream
 * stands. m_Position lets a positioned call skip the seek when the stream is already there, and
 * m_LastAccess tells when a change between reading and writing needs one. A failure that leaves
 * the place unknown sets the position to -1, which matches no valid offset.
 */
#include "Runtime/Core/Files/PlatformFile.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"

static constexpr int kOpenRetries = 4;
static constexpr double kOpenRetryPauseSeconds = 0.2;

bool PlatformFile::Open(std::string_view path, int mode, uint32_t options)
{
    // Comes before m_Path is set, since Close names the old path in its message and then clears
    // it.
    Close();
    m_Path = path;
    m_LastAccess = LastAccess::None;

    for (int attempt = 0;; ++attempt)
    {
        m_File = OpenFileStream(m_Path, mode);
        m_Position = 0;
        // attempt starts at 0, so with kFileOpenRetry the file is tried at 0 to 4: five opens with
        // four pauses, about 0.8 s in all, during which the calling thread sleeps.
        if (m_File != nullptr || (options & kFileOpenRetry) == 0 || attempt == kOpenRetries)
            break;
        Thread::SleepSeconds(kOpenRetryPauseSeconds);
    }

    if (m_File != nullptr)
    {
        // An append stream does not start at 0, so the stream is asked where it stands.
        if (mode == kFileOpenAppend)
            m_Position = ftello(m_File);
        return true;
    }

    if ((options & kFileOpenSilent) == 0)
        ErrorString("Failed to open file at path: " + m_Path);
    return false;
}

bool PlatformFile::Close()
{
    if (m_File != nullptr)
    {
        // fclose writes out buffered data, so an earlier write may fail only here. The stream is
        // gone even then, so the pointer is dropped in either case.
        if (fclose(m_File) != 0)
            ErrorString("Closing file " + m_Path);
        m_File = nullptr;
    }
    m_Path.clear();
    m_LastAccess = LastAccess::None;
    return true;
}

bool PlatformFile::SeekTo(int64_t position)
{
    // Calls that follow on from each other end here without a seek. m_LastAccess is left alone, so
    // PrepareDirection still sees a change of direction.
    if (position == m_Position)
        return true;
    if (position < 0 || fseeko(m_File, static_cast<off_t>(position), SEEK_SET) != 0)
    {
        m_Position = -1;
        return false;
    }
    m_Position = position;
    // A seek also satisfies the read/write switch rule.
    m_LastAccess = LastAccess::None;
    return true;
}

bool PlatformFile::PrepareDirection(bool writing)
{
    const LastAccess wanted = writing ? LastAccess::Write : LastAccess::Read;
    if (m_LastAccess != LastAccess::None && m_LastAccess != wanted)
    {
        // Moving by 0 from the current place keeps the position and still meets the C rule for
        // switching direction.
        if (fseeko(m_File, 0, SEEK_CUR) != 0)
        {
            m_Position = -1;
            return false;
        }
    }
    m_LastAccess = wanted;
    return true;
}

bool PlatformFile::CanWrite(const void* data, size_t size) const
{
    if (m_File == nullptr)
    {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    if (size > 0 && data == nullptr)
    {
        ErrorString("Writing to file " + m_Path + " failed: no data given");
        return false;
    }
    return true;
}

bool PlatformFile::WriteHere(const void* data, size_t size, bool positioned)
{
    if (!PrepareDirection(true))
        return false;
    const size_t written = fwrite(data, 1, size, m_File);
    if (written != size)
    {
        // Clears the stream's error flag, which ReadAt would otherwise take for a failure of its
        // own on a later short read.
        clearerr(m_File);
        if (positioned)
            m_Position = -1;
        return false;
    }
    // An unknown position must stay unknown: adding 10 written bytes to -1 would give 9, which
    // looks valid.
    if (m_Position >= 0)
        m_Position += static_cast<int64_t>(written);
    return true;
}

bool PlatformFile::Write(const void* data, size_t size)
{
    if (!CanWrite(data, size))
        return false;
    return size == 0 || WriteHere(data, size, false);
}

size_t PlatformFile::ReadAt(int64_t position, void* buffer, size_t size)
{
    if (m_File == nullptr)
    {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    if (size > 0 && buffer == nullptr)
    {
        ErrorString("Reading file " + m_Path + " failed: no buffer given");
        return 0;
    }
    // The seek comes first because it resets m_LastAccess, which spares PrepareDirection a second
    // one.
    if (!SeekTo(position) || !PrepareDirection(false))
        return 0;

    const size_t read = fread(buffer, 1, size, m_File);
    // A short read without the error flag is the end of the file: with 30 bytes left and 100
    // asked, 30 are returned and the position moves by 30.
    if (read < size && ferror(m_File))
    {
        clearerr(m_File);
        m_Position = -1;
        return 0;
    }
    m_Position += static_cast<int64_t>(read);
    return read;
}

bool PlatformFile::WriteAt(int64_t position, const void* data, size_t size)
{
    // CanWrite has to come first, since SeekTo uses m_File without checking it.
    if (!CanWrite(data, size) || !SeekTo(position))
        return false;
    return WriteHere(data, size, true);
}
