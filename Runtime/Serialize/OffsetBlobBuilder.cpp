/*
 * Builds the blob by appending regions to the end of the buffer and patching offsets into slots
 * already laid out. The region stack tracks where the next field of each open structure goes. For
 * a pointer, the slot is written first with the predicted position of its pointee, then the
 * pointee's region is pushed, and folding may afterwards redirect the slot. Positions are kept as
 * indices, because each resize can move the storage.
 */
#include "Runtime/Serialize/OffsetBlobBuilder.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>

namespace
{
// Works for any alignment, not just powers of two: 13 at alignment 4 gives 16, 12 stays 12, and
// alignment 0 counts as 1.
size_t RoundUp(size_t value, size_t alignment)
{
    alignment = std::max<size_t>(alignment, 1);
    return (value + alignment - 1) / alignment * alignment;
}

bool Is64BitTarget(int32_t target)
{
    return target == 19 || target == 20 || target == 22 || target == 24 || target == 25;
}
} // namespace

OffsetBlobBuilder::OffsetBlobBuilder(dynamic_array<uint8_t>& buffer, uint32_t options, int32_t targetPlatform)
    : m_Options(options), m_Buffer(buffer), m_TargetPlatform(targetPlatform),
      m_Use64BitOffsets(Is64BitTarget(targetPlatform)), m_Swap((options & kSwapBytesOption) != 0)
{
}

void OffsetBlobBuilder::PushRegion(size_t size, const void* sourceData, size_t alignment)
{
    const size_t start = RoundUp(m_Buffer.size(), alignment);
    m_Buffer.resize(start + size); // new bytes (padding included) are zero
    m_Regions.push_back(Region{start, 0, sourceData, size});
    m_OpenNextRegion = false;
}

// Drops only the bookkeeping; the region's bytes stay in the blob.
void OffsetBlobBuilder::PopRegion()
{
    Assert(!m_Regions.empty());
    if (!m_Regions.empty())
        m_Regions.pop_back();
}

void OffsetBlobBuilder::WriteBytesAt(size_t position, const uint8_t* bytes, size_t size)
{
    // A caller that writes past its region's declared size grows the blob instead of
    // writing outside it.
    if (position + size > m_Buffer.size())
        m_Buffer.resize(position + size);
    std::memcpy(m_Buffer.data() + position, bytes, size);
}

void OffsetBlobBuilder::WriteOffsetAt(size_t slot, int64_t offset)
{
    uint8_t bytes[8] = {};
    size_t width;
    if (m_Use64BitOffsets)
    {
        width = 8;
        const uint64_t value = static_cast<uint64_t>(offset);
        // Shifting makes the byte order independent of the host: offset 24 puts 0x18 in byte 0, or
        // in byte 7 when swapped.
        for (int i = 0; i < 8; ++i)
            bytes[m_Swap ? 7 - i : i] = static_cast<uint8_t>(value >> (8 * i));
    }
    else
    {
        // Without a target the last four bytes of the slot stay zero from the initializer.
        width = TargetIsNone() ? 8 : 4;
        const uint32_t value = static_cast<uint32_t>(static_cast<int32_t>(offset));
        for (int i = 0; i < 4; ++i)
            bytes[m_Swap ? 3 - i : i] = static_cast<uint8_t>(value >> (8 * i));
    }
    WriteBytesAt(slot, bytes, width);
}

void OffsetBlobBuilder::WriteOffsetPtr(bool hasData, OffsetPtrInfo* info, size_t alignment)
{
    m_OpenNextRegion = hasData;
    Region& region = m_Regions.back();
    const size_t slot = region.start + region.cursor;
    // This repeats the calculation in PushRegion, so the pointee's region must be pushed next,
    // with the same alignment and nothing appended in between. With the slot at 8, a buffer of 20
    // bytes and alignment 16, the pointee starts at 32 and the stored offset is 24.
    const size_t pointeeStart = RoundUp(m_Buffer.size(), alignment);
    const int64_t offset = hasData ? static_cast<int64_t>(pointeeStart) - static_cast<int64_t>(slot) : 0;
    WriteOffsetAt(slot, offset);
    if (info != nullptr)
    {
        if (hasData)
            *info = OffsetPtrInfo{static_cast<uint32_t>(slot), static_cast<uint32_t>(pointeeStart),
                                  static_cast<uint32_t>(m_Buffer.size())};
        else
            *info = OffsetPtrInfo{kNoOffsetPtrData, kNoOffsetPtrData, kNoOffsetPtrData};
    }
    // The cursor moves by the slot width used in WriteOffsetAt: 8 for 64-bit targets, 4 for
    // others, and 4 + 4 without a target.
    region.cursor += m_Use64BitOffsets ? 8 : 4;
    if (TargetIsNone())
        region.cursor += 4;
}

void OffsetBlobBuilder::ReuseIdenticalData(const OffsetPtrInfo& info, size_t step)
{
    if (!m_FoldIdenticalData || info.slotPosition == kNoOffsetPtrData || info.pointeeStart > m_Buffer.size())
        return;
    step = std::max<size_t>(step, 1);
    const size_t pointee = info.pointeeStart;
    // The pointee is taken to run to the end of the buffer, so call this before anything else is
    // appended.
    const size_t length = m_Buffer.size() - pointee;
    for (size_t p = 0; p < pointee; p += step)
    {
        if (std::memcmp(m_Buffer.data() + p, m_Buffer.data() + pointee, length) == 0)
        {
            // The offset is relative to the slot and can be negative: a slot at 40 with a match at
            // 16 stores -24.
            WriteOffsetAt(info.slotPosition,
                          static_cast<int64_t>(p) - static_cast<int64_t>(info.slotPosition));
            // This size was taken before alignment, so the padding in front of the pointee goes
            // too.
            m_Buffer.resize(info.sizeBeforePointee);
            return;
        }
    }
}
