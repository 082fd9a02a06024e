#pragma once
// A plain payload kept in memory, in 100 KiB blocks allocated all at once on the first data.
// Bytes beyond the total size the web stream set are logged and dropped.
#include "Runtime/Services/Web/FileStream.h"

#include <atomic>

class UncompressedFileStream : public FileStream
{
  public:
    explicit UncompressedFileStream(uint32_t totalSize);
    ~UncompressedFileStream() override;

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    // Reads the final directory and checks the CRC.
    void EndOfStream() override;
    void ProcessData(const uint8_t* bytes, uint32_t length) override;
    int GetType() const override { return kUncompressedFileStream; }
    uint32_t GetTotalSize() const override { return m_TotalSize; }
    uint32_t GetProcessedSize() const override { return m_ProcessedSize.load(std::memory_order_acquire); }

    uint8_t** GetBlocks() const { return m_Blocks.load(std::memory_order_acquire); }
    uint8_t** GetMemoryBlocks() const override { return GetBlocks(); }

  protected:
    // Counts bytes as processed (saturating at the largest u32).
    void AddProcessed(uint32_t length);

    uint32_t m_TotalSize;
    std::atomic<uint32_t> m_ProcessedSize{0};

  private:
    std::atomic<uint8_t**> m_Blocks{nullptr};
};
