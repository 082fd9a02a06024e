#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Open modes by index: "rb", "wb", "r+b", "ab".
enum FileOpenMode : int
{
    kFileOpenRead = 0,
    kFileOpenWrite = 1,
    kFileOpenReadWrite = 2,
    kFileOpenAppend = 3,
};

// Open options.
enum FileOpenOptions : uint32_t
{
    kFileOpenSilent = 1 << 0, // no message when opening fails
    kFileOpenRetry = 1 << 1,  // four more attempts, 0.2 s apart
};

// A file with an explicit position, over a standard I/O stream. Used by one thread at a time.
// Only failed opens and closes and calls on a file that is not open are logged; a failed seek,
// read or write answers 0 or false, and after a failed seek, read or positioned write the
// position is -1, so the next positioned call seeks again. The position is 64 bits wide.
class PlatformFile
{
  public:
    PlatformFile() = default;
    // Does not close: owners close first.
    ~PlatformFile() = default;
    PlatformFile(const PlatformFile&) = delete;
    PlatformFile& operator=(const PlatformFile&) = delete;

    // Relative paths are resolved against the data folder.
    bool Open(std::string_view path, int mode, uint32_t options = 0);
    bool Close();

    // Appends at the current position.
    bool Write(const void* data, size_t size);
    // Bytes read: fewer than asked at the end of the file, 0 on failure.
    size_t ReadAt(int64_t position, void* buffer, size_t size);
    bool WriteAt(int64_t position, const void* data, size_t size);

    bool IsOpen() const { return m_File != nullptr; }
    int64_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }

  private:
    bool SeekTo(int64_t position);
    // Logs a call on a file that is not open, or without data.
    bool CanWrite(const void* data, size_t size) const;
    // Writes at the stream's place; a failed positioned write also loses the position.
    bool WriteHere(const void* data, size_t size, bool positioned);
    // Standard I/O needs a seek between a write and a following read, and the other way round.
    bool PrepareDirection(bool writing);

    int64_t m_Position = 0;
    std::string m_Path;
    FILE* m_File = nullptr;
    enum class LastAccess : uint8_t
    {
        None,
        Read,
        Write
    } m_LastAccess = LastAccess::None;
};
