#pragma once
// The reader of an LZMA-compressed payload: a 13-byte LZMA header (five property bytes, then the
// unpacked size as a little-endian u64 whose low 32 bits are the payload size), then the packed
// data, decoded in steps of up to 256 KiB of output. The kinds differ in where the output goes
// (StoreDecompressed).
#include "Runtime/Services/Web/FileStream.h"

#include <atomic>
#include <cstdint>

constexpr uint32_t kLzmaHeaderSize = 13;

class CompressedFileStream : public FileStream
{
  public:
    CompressedFileStream();
    ~CompressedFileStream() override;

    void ProcessData(const uint8_t* bytes, uint32_t length) override;
    // Frees the output buffer and the decoder.
    void EndOfStream() override;
    uint32_t GetTotalSize() const override { return m_TotalSize; }
    uint32_t GetProcessedSize() const override { return m_ProcessedSize.load(std::memory_order_acquire); }

  protected:
    // Stores the first length bytes of the output buffer at payload position GetProcessedSize.
    virtual void StoreDecompressed(uint32_t length) = 0;
    const uint8_t* GetOutputBuffer() const { return m_Output; }

  private:
    bool DecodeLzmaHeader(const uint8_t* bytes, uint32_t length);
    void Decompress(const uint8_t* bytes, uint32_t length);
    void FreeDecoder();

    bool m_LzmaHeaderDecoded = false;
    // The LZMA library's decoder state (Internal/LzmaDecoderState).
    struct LzmaDecoderState* m_Decoder = nullptr;
    uint32_t m_TotalSize = 0;
    std::atomic<uint32_t> m_ProcessedSize{0};
    uint8_t* m_Output = nullptr;
};
