#pragma once
// A compressed payload kept in memory, in 100 KiB blocks allocated all at once when the first
// output arrives. Its directory lists the files that are completely present.
#include "Runtime/Services/Web/CompressedFileStream.h"

class CompressedFileStreamMemory : public CompressedFileStream
{
  public:
    CompressedFileStreamMemory() = default;
    ~CompressedFileStreamMemory() override;

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    // Reads the final directory, checks the CRC, then frees the decoder.
    void EndOfStream() override;
    int GetType() const override { return kCompressedFileStreamMemory; }

    // Null until the first output.
    uint8_t** GetBlocks() const { return m_Blocks.load(std::memory_order_acquire); }
    uint8_t** GetMemoryBlocks() const override { return GetBlocks(); }

  protected:
    void StoreDecompressed(uint32_t length) override;

  private:
    std::atomic<uint8_t**> m_Blocks{nullptr};
};
