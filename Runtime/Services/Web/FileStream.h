#pragma once
// The readers of a web stream's payload. The payload starts with a directory (big-endian u32
// file count, then per file a name ending in a zero byte, a u32 offset and a u32 size, offsets
// from the start of the payload); the file contents follow. A file stream receives the payload
// in order (ProcessData), keeps it in memory blocks or writes it into the download cache, and
// reads the directory from it.
//
// Threads: the web stream's decompression thread feeds and ends the stream; the main thread
// only re-reads the directory of a memory stream (ParseDirectory in its update form) and reads
// the processed size, which is published after the bytes below it are stored.
#include "Runtime/Core/Threads/Mutex.h"

#include <cstdint>
#include <string>
#include <vector>

// The payload of a memory stream lies in blocks of this size: byte p in block p / size.
constexpr uint32_t kFileStreamMemoryBlockSize = 102400;
// Compressed streams decode into an output buffer of this size.
constexpr uint32_t kFileStreamOutputBufferSize = 262144;

struct FileEntry
{
    std::string name;
    uint32_t end = 0;
    // The stream's block table when the payload lives in memory (not owned); else null.
    uint8_t** blocks = nullptr;
    uint32_t start = 0;
};

enum FileStreamType : int
{
    kCompressedFileStreamMemory = 0,
    kCompressedFileStreamDiskCache = 1,
    kUncompressedFileStream = 2,
    kUncompressedFileStreamDiskCache = 3,
};

class FileStream
{
  public:
    FileStream();
    virtual ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    virtual void AddFile(const std::string& name, uint32_t start, uint32_t end) = 0;
    // All data has been processed (or the stream was stopped).
    virtual void EndOfStream() = 0;
    virtual void ProcessData(const uint8_t* bytes, uint32_t length) = 0;
    virtual int GetType() const = 0;
    virtual uint32_t GetTotalSize() const = 0;
    // Any thread.
    virtual uint32_t GetProcessedSize() const = 0;
    // The block table of a stream that keeps its payload in memory (null before the first data,
    // and for the disk-cache kinds).
    virtual uint8_t** GetMemoryBlocks() const { return nullptr; }

    // Reads the directory from the start of the payload, calling AddFile for each file. A file
    // must lie inside the payload and after the one before it; otherwise, or when bytes are
    // missing, the directory is unreadable: the final form sets the error text "Invalid Vorna Web
    // File (Can't read Directory)."; the update form (a directory still arriving) leaves the error
    // text alone. Result: whether the directory was read.
    bool ParseDirectory(const uint8_t* bytes, uint32_t length, bool finalForm);
    // With an expected CRC, compares it with the CRC-32 of the stored files in directory order.
    void VerifyCrc();

    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }
    // Written and read by the decompression thread; others read it once the stream has ended.
    const std::string& GetError() const { return m_Error; }
    void SetError(const std::string& text) { m_Error = text; }
    bool HasError() const { return !m_Error.empty(); }

    // A copy of the directory, under its mutex.
    std::vector<FileEntry> GetDirectory() const;
    // A memory stream's file contents; false when the entry has no blocks.
    static bool ReadEntry(const FileEntry& entry, std::string& out);

  protected:
    std::vector<FileEntry> m_Directory;
    mutable Mutex m_DirectoryMutex;
    std::string m_Error;
    uint32_t m_ExpectedCrc = 0;
};

// Allocates a memory stream's block table and all its blocks for a payload of totalSize bytes;
// prints the console message and returns null when that fails. FreeMemoryBlocks takes it back.
uint8_t** AllocateMemoryBlocks(uint32_t totalSize);
void FreeMemoryBlocks(uint8_t** blocks, uint32_t totalSize);
// Copies length bytes to payload position `position` onward across blocks.
void CopyIntoMemoryBlocks(uint8_t** blocks, uint32_t position, const uint8_t* bytes, uint32_t length);
