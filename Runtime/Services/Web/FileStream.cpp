/*
 * Parses and checks a payload's directory and manages payloads held in tables of fixed-size
 * blocks. ParseDirectory validates the complete listing before it hands the files to the derived
 * class through AddFile, which fills m_Directory; VerifyCrc and ReadEntry then walk such entries
 * block by block. The free functions allocate, fill and free a block table, and allocation and
 * release agree on the number of blocks by deriving it from the same total size. m_DirectoryMutex
 * guards the list of entries, while the blocks belong to the stream.
 */
#include "Runtime/Services/Web/FileStream.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Services/Web/CRC32.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>

namespace
{
constexpr const char* kFileStreamDirectoryError = "Invalid Vorna Web File (Can't read Directory).";

// Reads forward through a byte range without passing its end. A failed read leaves the position
// where it was.
struct FileStreamDirectoryCursor
{
    const uint8_t* at;
    const uint8_t* end;

    bool ReadU32(uint32_t& value)
    {
        if (end - at < 4)
            return false;
        // Big-endian: the bytes 00 00 01 2C give 300.
        value = (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | uint32_t(at[3]);
        at += 4;
        return true;
    }

    bool ReadString(std::string& text)
    {
        // The terminating zero must lie inside the range, otherwise the name is cut off and the
        // read fails. A zero as the first byte gives an empty name.
        const void* zero = at < end ? memchr(at, 0, static_cast<size_t>(end - at)) : nullptr;
        if (zero == nullptr)
            return false;
        const uint8_t* stop = static_cast<const uint8_t*>(zero);
        text.assign(reinterpret_cast<const char*>(at), static_cast<size_t>(stop - at));
        at = stop + 1;
        return true;
    }
};

uint32_t MemoryBlockCount(uint32_t totalSize)
{
    // 250000 bytes give 3 blocks, and an exact multiple such as 102400 gives 2, one more than
    // needed. Even a total of 0 has one block, so block 0 exists in every table.
    return totalSize / kFileStreamMemoryBlockSize + 1;
}
} // namespace

FileStream::FileStream() = default;
FileStream::~FileStream() = default;

bool FileStream::ParseDirectory(const uint8_t* bytes, uint32_t length, bool finalForm)
{
    // Held across the AddFile calls below, so overrides can append to m_Directory without locking
    // it themselves.
    Mutex::AutoLock lock(m_DirectoryMutex);
    m_Directory.clear();
    FileStreamDirectoryCursor cursor{bytes, bytes ? bytes + length : bytes};
    uint32_t count = 0;
    bool readable = bytes != nullptr && cursor.ReadU32(count);
    // Each entry takes at least nine bytes, so a count the bytes cannot hold is not read.
    if (readable && uint64_t(count) * 9 > static_cast<uint64_t>(cursor.end - cursor.at))
        readable = false;
    const uint64_t total = GetTotalSize();
    struct Range
    {
        std::string name;
        uint32_t start;
        uint32_t end;
    };
    std::vector<Range> files;
    // The count has been checked against the bytes present, so a damaged count cannot cause a huge
    // reservation.
    files.reserve(readable ? count : 0);
    for (uint32_t i = 0; readable && i < count; ++i)
    {
        Range file;
        uint32_t size = 0;
        if (!cursor.ReadString(file.name) || !cursor.ReadU32(file.start) || !cursor.ReadU32(size))
        {
            readable = false;
            break;
        }
        // A file outside the payload would be read or written outside its blocks.
        const uint64_t fileEnd = uint64_t(file.start) + size;
        // The 64-bit sum cannot wrap: start 4294967295 with size 2 gives 4294967297 and is
        // refused, where 32 bits would give 1. A sum that passes is at most the 32-bit total, so
        // the cast below loses nothing.
        if (fileEnd > total)
        {
            readable = false;
            break;
        }
        file.end = static_cast<uint32_t>(fileEnd);
        files.push_back(std::move(file));
    }
    // Files may be listed in any order, but overlapping ones could never all be written into
    // the cache (only one file is open at a time).
    if (readable)
    {
        // Empty files are left out, since they cover no bytes and may share a position with
        // another file. Once sorted, comparing neighbours is enough: 100-200 and 150-300 overlap
        // because 150 < 200, while 100-200 and 200-300 only touch.
        std::vector<std::pair<uint32_t, uint32_t>> ranges;
        ranges.reserve(files.size());
        for (const Range& file : files)
            if (file.end > file.start)
                ranges.emplace_back(file.start, file.end);
        std::sort(ranges.begin(), ranges.end());
        for (size_t i = 1; i < ranges.size(); ++i)
            if (ranges[i].first < ranges[i - 1].second)
                readable = false;
    }
    // Files are added only after the whole listing has passed, in listed order instead of sorted
    // order; VerifyCrc depends on that order.
    if (readable)
        for (const Range& file : files)
            AddFile(file.name, file.start, file.end);
    if (!readable)
    {
        m_Directory.clear();
        if (finalForm)
            m_Error = kFileStreamDirectoryError;
        return false;
    }
    return true;
}

void FileStream::VerifyCrc()
{
    // An expected CRC of 0 means that no check was asked for.
    if (m_ExpectedCrc == 0)
        return;
    uint32_t crc = CRC32Begin();
    {
        Mutex::AutoLock lock(m_DirectoryMutex);
        for (const FileEntry& entry : m_Directory)
        {
            if (entry.blocks == nullptr)
                continue;
            // One running CRC covers the contents of the listed files, not the directory bytes. A
            // file from 102300 to 102500 is read as 100 bytes at the end of block 0 and 100 at the
            // start of block 1.
            uint32_t position = entry.start;
            while (position < entry.end)
            {
                const uint32_t block = position / kFileStreamMemoryBlockSize;
                const uint32_t inBlock = position % kFileStreamMemoryBlockSize;
                uint32_t piece = kFileStreamMemoryBlockSize - inBlock;
                if (piece > entry.end - position)
                    piece = entry.end - position;
                crc = CRC32Update(crc, entry.blocks[block] + inBlock, piece);
                position += piece;
            }
        }
    }
    crc = CRC32End(crc);
    if (crc != m_ExpectedCrc)
    {
        char text[160];
        snprintf(text, sizeof(text),
                 "CRC Mismatch. Provided %" PRIx32 ", calculated %" PRIx32
                 " from downloaded data. Will not load AssetBundle",
                 m_ExpectedCrc, crc);
        m_Error = text;
    }
}

std::vector<FileEntry> FileStream::GetDirectory() const
{
    Mutex::AutoLock lock(m_DirectoryMutex);
    // The copied entries still point to the stream's block table, so their blocks may be used only
    // while the stream exists.
    return m_Directory;
}

// Joins the entry's pieces from its blocks into one string. It does not check how much has
// arrived, so the entry must describe bytes that are already stored.
bool FileStream::ReadEntry(const FileEntry& entry, std::string& out)
{
    out.clear();
    if (entry.blocks == nullptr)
        return false;
    out.reserve(entry.end - entry.start);
    uint32_t position = entry.start;
    while (position < entry.end)
    {
        const uint32_t inBlock = position % kFileStreamMemoryBlockSize;
        uint32_t piece = kFileStreamMemoryBlockSize - inBlock;
        if (piece > entry.end - position)
            piece = entry.end - position;
        out.append(
            reinterpret_cast<const char*>(entry.blocks[position / kFileStreamMemoryBlockSize] + inBlock),
            piece);
        position += piece;
    }
    return true;
}

uint8_t** AllocateMemoryBlocks(uint32_t totalSize)
{
    const uint32_t count = MemoryBlockCount(totalSize);
    uint8_t** blocks = static_cast<uint8_t**>(
        AllocateWithLabel(sizeof(uint8_t*) * count, 16, MemoryLabel::File, kAllocateOptionMayFail));
    if (blocks == nullptr)
    {
        PrintConsole("Could not allocate decompress buffer blocks array (size %d)\n",
                     static_cast<int>(totalSize));
        return nullptr;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        blocks[i] = static_cast<uint8_t*>(
            AllocateWithLabel(kFileStreamMemoryBlockSize, 16, MemoryLabel::File, kAllocateOptionMayFail));
        if (blocks[i] == nullptr)
        {
            PrintConsole("Could not allocate small decompress buffer block (size %d)\n",
                         static_cast<int>(kFileStreamMemoryBlockSize));
            // Blocks 0 to i - 1 were allocated before the failure; they and the table are freed,
            // so the caller gets either a complete table or null.
            for (uint32_t j = 0; j < i; ++j)
                FreeWithLabel(blocks[j], MemoryLabel::File);
            FreeWithLabel(blocks, MemoryLabel::File);
            return nullptr;
        }
    }
    return blocks;
}

void FreeMemoryBlocks(uint8_t** blocks, uint32_t totalSize)
{
    if (blocks == nullptr)
        return;
    // totalSize must be the value given to AllocateMemoryBlocks, because the table does not record
    // its own length.
    const uint32_t count = MemoryBlockCount(totalSize);
    for (uint32_t i = 0; i < count; ++i)
        FreeWithLabel(blocks[i], MemoryLabel::File);
    FreeWithLabel(blocks, MemoryLabel::File);
}

// The caller must keep position + length within the size the table was allocated for; nothing here
// checks it. Writing 262144 bytes at position 262144 starts 57344 bytes into block 2 and copies
// pieces of 45056, 102400, 102400 and 12288 bytes, ending in block 5.
void CopyIntoMemoryBlocks(uint8_t** blocks, uint32_t position, const uint8_t* bytes, uint32_t length)
{
    while (length > 0)
    {
        const uint32_t inBlock = position % kFileStreamMemoryBlockSize;
        uint32_t piece = kFileStreamMemoryBlockSize - inBlock;
        if (piece > length)
            piece = length;
        memcpy(blocks[position / kFileStreamMemoryBlockSize] + inBlock, bytes, piece);
        position += piece;
        bytes += piece;
        length -= piece;
    }
}
