#pragma once
// A plain payload written into the download cache as it arrives (see the compressed kind). The
// directory must lie within the first piece of payload the stream receives.
#include "Runtime/Services/Web/UncompressedFileStream.h"

#include <memory>
#include <string>

class DiskCacheWriter;

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
  public:
    UncompressedFileStreamDiskCache(uint32_t totalSize, const std::string& url, int cacheVersion);
    ~UncompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void EndOfStream() override;
    void ProcessData(const uint8_t* bytes, uint32_t length) override;
    int GetType() const override { return kUncompressedFileStreamDiskCache; }
    uint8_t** GetMemoryBlocks() const override { return nullptr; }
    const std::string& GetTempFolder() const;

  private:
    std::unique_ptr<DiskCacheWriter> m_Writer;
    bool m_DirectoryRead = false;
};
