/*
 * Presents a byte array in memory through the cache reader interface. Blocks are pointers into the
 * array, so locking copies nothing and only moves a counter.
 */
#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Serialize/CacheReaderBase.h"

#include <cstdint>
#include <string>

// A reader over a byte array the caller owns and keeps unchanged while reading; 256-byte
// blocks.
class MemoryCacheReader : public CacheReaderBase
{
  public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheReader(const dynamic_array<uint8_t>& bytes) : m_Bytes(bytes) {}

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override;
    // The index is ignored because all blocks share one counter, which is back at zero once every
    // lock has its unlock.
    void UnlockCacheBlock(size_t) override { --m_LockCount; }
    size_t GetCacheSize() const override { return kBlockSize; }
    const std::string& GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_Bytes.size(); }
    const uint8_t* GetAddressOfMemory() override { return m_Bytes.data(); }

    int GetLockCount() const { return m_LockCount; }

  private:
    // Held by reference, so the array must outlive the reader.
    const dynamic_array<uint8_t>& m_Bytes;
    int m_LockCount = 0;
    std::string m_Path = "MemoryStream";
};
