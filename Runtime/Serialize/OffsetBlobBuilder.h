#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>

// Where a written offset pointer and its pointee lie in the blob; every field is
// kNoOffsetPtrData for a pointer without data.
struct OffsetPtrInfo
{
    uint32_t slotPosition;
    uint32_t pointeeStart;
    uint32_t sizeBeforePointee;
};
constexpr uint32_t kNoOffsetPtrData = 0xfffff;

// Writes a position-independent blob into a byte buffer for a target: nested structures are
// aligned regions; pointers between them are self-relative offsets (0 for none) of the
// target's width and byte order:
//
//   64-bit targets  8 bytes, low word first (swapped: the whole value big-endian)
//   other targets   4 bytes (swapped: big-endian)
//   no target (-2)  8-byte slot, the offset in its first 4 bytes
//
// Callers push a region per structure, write its fields in order, write each pointer and
// then its pointee's region, and pop the region when the structure is complete.
class OffsetBlobBuilder
{
  public:
    static constexpr uint32_t kSwapBytesOption = 0x200;

    OffsetBlobBuilder(dynamic_array<uint8_t>& buffer, uint32_t options, int32_t targetPlatform);

    void PushRegion(size_t size, const void* sourceData, size_t alignment);
    void PopRegion();
    size_t GetRegionDepth() const { return m_Regions.size(); }

    // A field of the top region in the target's byte order; 4-byte fields are aligned to 4
    // within the blob first.
    template <class T> void WriteField(T value);

    void WriteOffsetPtr(bool hasData, OffsetPtrInfo* info, size_t alignment);
    // After the pointee was written: with folding on, points the pointer at an earlier copy
    // of the same bytes (at a multiple of step) and drops the new copy.
    void ReuseIdenticalData(const OffsetPtrInfo& info, size_t step);

    bool TargetIsNone() const { return m_TargetPlatform == -2; }
    void CheckLayout() {}

    void SetFoldIdenticalData(bool fold) { m_FoldIdenticalData = fold; }
    bool GetOpenNextRegion() const { return m_OpenNextRegion; }
    bool Uses64BitOffsets() const { return m_Use64BitOffsets; }
    dynamic_array<uint8_t>& GetBuffer() { return m_Buffer; }

  private:
    struct Region
    {
        size_t start;
        size_t cursor;
        const void* sourceData;
        size_t size;
    };
    void WriteBytesAt(size_t position, const uint8_t* bytes, size_t size);
    void WriteOffsetAt(size_t slot, int64_t offset);

    [[maybe_unused]] uint32_t m_Options;
    dynamic_array<uint8_t>& m_Buffer;
    int32_t m_TargetPlatform;
    bool m_OpenNextRegion = true;
    bool m_FoldIdenticalData = false;
    bool m_Use64BitOffsets;
    bool m_Swap;
    std::deque<Region> m_Regions;
};

template <class T> void OffsetBlobBuilder::WriteField(T value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    Region& region = m_Regions.back();
    if constexpr (sizeof(T) == 4)
        region.cursor = ((region.start + region.cursor + 3) & ~size_t(3)) - region.start;
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (m_Swap)
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    WriteBytesAt(region.start + region.cursor, bytes, sizeof(T));
    region.cursor += sizeof(T);
}
