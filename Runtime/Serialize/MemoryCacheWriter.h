#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Serialize/CacheWriterBase.h"

#include <cstdint>
#include <string>

// A writer into a byte array the caller owns; 256-byte blocks. The array grows as blocks are
// locked and is cut to the written size when writing completes.
class MemoryCacheWriter : public CacheWriterBase
{
  public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheWriter(dynamic_array<uint8_t>& bytes) : m_Bytes(bytes) {}

    bool CompleteWriting(size_t finalSize) override;
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override { --m_LockCount; }
    size_t GetCacheSize() const override { return kBlockSize; }
    const std::string& GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_Bytes.size(); }
    uint8_t* GetAddressOfMemory() override { return m_Bytes.data(); }

    int GetLockCount() const { return m_LockCount; }

  private:
    dynamic_array<uint8_t>& m_Bytes;
    int m_LockCount = 0;
    std::string m_Path = "MemoryStream";
};
