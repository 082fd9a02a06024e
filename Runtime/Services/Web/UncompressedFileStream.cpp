#include "Runtime/Services/Web/UncompressedFileStream.h"

#include "Runtime/Core/Log/Log.h"

#include <cstdio>

UncompressedFileStream::UncompressedFileStream(uint32_t totalSize) : m_TotalSize(totalSize) {}

UncompressedFileStream::~UncompressedFileStream()
{
    FreeMemoryBlocks(m_Blocks.load(), m_TotalSize);
}

void UncompressedFileStream::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (GetProcessedSize() >= end)
        m_Directory.push_back(FileEntry{name, end, GetBlocks(), start});
}

void UncompressedFileStream::AddProcessed(uint32_t length)
{
    const uint64_t sum = uint64_t(m_ProcessedSize.load(std::memory_order_relaxed)) + length;
    m_ProcessedSize.store(sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(sum),
                          std::memory_order_release);
}

void UncompressedFileStream::ProcessData(const uint8_t* bytes, uint32_t length)
{
    if (HasError())
        return;
    uint8_t** blocks = GetBlocks();
    if (blocks == nullptr)
    {
        blocks = AllocateMemoryBlocks(m_TotalSize);
        if (blocks == nullptr)
        {
            SetError("Invalid Vorna Web File (Could not allocate decompress buffer blocks).");
            return;
        }
        m_Blocks.store(blocks, std::memory_order_release);
    }
    const uint32_t before = GetProcessedSize();
    const uint64_t after = uint64_t(before) + length;
    if (after > m_TotalSize)
    {
        AddProcessed(length);
        char text[96];
        snprintf(text, sizeof(text), "Processing more than expected, %d < %d",
                 static_cast<int>(GetProcessedSize()), static_cast<int>(m_TotalSize));
        ReportLogMessage(text, 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    CopyIntoMemoryBlocks(blocks, before, bytes, length);
    AddProcessed(length);
}

void UncompressedFileStream::EndOfStream()
{
    uint8_t** blocks = GetBlocks();
    const uint32_t processed = GetProcessedSize() < m_TotalSize ? GetProcessedSize() : m_TotalSize;
    ParseDirectory(blocks ? blocks[0] : nullptr,
                   processed < kFileStreamMemoryBlockSize ? processed : kFileStreamMemoryBlockSize, true);
    VerifyCrc();
}
