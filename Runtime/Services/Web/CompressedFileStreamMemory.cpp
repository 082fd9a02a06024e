/*
 * Copies decoded output into a block table and lists a file only once its last byte has arrived,
 * so the directory can be parsed again as data comes in.
 */
#include "Runtime/Services/Web/CompressedFileStreamMemory.h"

CompressedFileStreamMemory::~CompressedFileStreamMemory()
{
    FreeMemoryBlocks(m_Blocks.load(), GetTotalSize());
}

void CompressedFileStreamMemory::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (GetProcessedSize() >= end)
        m_Directory.push_back(FileEntry{name, end, GetBlocks(), start});
}

void CompressedFileStreamMemory::StoreDecompressed(uint32_t length)
{
    uint8_t** blocks = GetBlocks();
    if (blocks == nullptr)
    {
        blocks = AllocateMemoryBlocks(GetTotalSize());
        if (blocks == nullptr)
        {
            SetError("Invalid Vorna Web File (Could not allocate decompress buffer blocks).");
            return;
        }
        // Release order makes the filled table visible to a thread that gets the pointer through
        // GetBlocks.
        m_Blocks.store(blocks, std::memory_order_release);
    }
    CopyIntoMemoryBlocks(blocks, GetProcessedSize(), GetOutputBuffer(), length);
}

void CompressedFileStreamMemory::EndOfStream()
{
    uint8_t** blocks = GetBlocks();
    const uint32_t processed = GetProcessedSize();
    // Blocks are separate allocations, so only block 0 can be parsed as one run: the directory
    // must fit in its 102400 bytes.
    ParseDirectory(blocks ? blocks[0] : nullptr,
                   processed < kFileStreamMemoryBlockSize ? processed : kFileStreamMemoryBlockSize, true);
    // Walks m_Directory, so the parse has to come first.
    VerifyCrc();
    CompressedFileStream::EndOfStream();
}
