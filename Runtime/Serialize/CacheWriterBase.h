#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The writing side of CacheReaderBase: a sink of equal-size blocks. Single-threaded.
class CacheWriterBase
{
  public:
    virtual ~CacheWriterBase() = default;

    // Called once with the number of bytes written; false when the data could not be kept.
    virtual bool CompleteWriting(size_t finalSize) = 0;
    // Returns a writable block of GetCacheSize() bytes; the sink grows to hold it.
    virtual void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t index) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual const std::string& GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    virtual uint8_t* GetAddressOfMemory();
};
