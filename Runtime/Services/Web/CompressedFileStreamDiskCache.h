#pragma once
// A compressed payload written into the download cache as it is decoded: each file of the
// directory into its own file of a temporary folder, which becomes the cache entry when the
// stream ends complete. The directory must lie within the first 256 KiB of output.
#include "Runtime/Services/Web/CompressedFileStream.h"

#include <memory>
#include <string>

class DiskCacheWriter;

class CompressedFileStreamDiskCache : public CompressedFileStream
{
  public:
    CompressedFileStreamDiskCache(const std::string& url, int cacheVersion);
    ~CompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    // A complete payload without error becomes the cache entry; then the decoder is freed.
    void EndOfStream() override;
    int GetType() const override { return kCompressedFileStreamDiskCache; }
    const std::string& GetTempFolder() const;

  protected:
    void StoreDecompressed(uint32_t length) override;

  private:
    std::unique_ptr<DiskCacheWriter> m_Writer;
};
