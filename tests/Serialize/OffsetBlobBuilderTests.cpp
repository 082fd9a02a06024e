/*
 * Checks how a buffer of nested regions is laid out when its pointers are stored as offsets
 * relative to their own position. A region is pushed with its size and alignment, WriteOffsetPtr
 * fills a slot in it and describes the slot in an OffsetPtrInfo, and the next region becomes the
 * data pointed at. ReuseIdenticalData later takes that info to drop the data again if the same
 * bytes occur earlier, provided folding was switched on.
 */
#include "Runtime/Serialize/OffsetBlobBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies into a std::vector so that the bytes can be compared with a braced list. The buffer must
// hold at least from + count bytes.
std::vector<uint8_t> Bytes(const dynamic_array<uint8_t>& buffer, size_t from, size_t count)
{
    return std::vector<uint8_t>(buffer.begin() + from, buffer.begin() + from + count);
}
} // namespace

TEST(OffsetBlobBuilder, OffsetWidthAndByteOrderFollowTheTarget)
{
    struct Row
    {
        const char* name;
        uint32_t options;
        int32_t target;
        std::vector<uint8_t> slot;
        size_t cursorStep;
    };
    // The slot is at 0 and the data at 16, so the stored offset is 16 in each row; only its width
    // and byte order change. Targets 19, 24 and -2 give 8 bytes, target 9 gives 4.
    const Row rows[] = {
        {"64-bit swapped", OffsetBlobBuilder::kSwapBytesOption, 19, {0, 0, 0, 0, 0, 0, 0, 16}, 8},
        {"64-bit", 0, 24, {16, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"32-bit swapped", OffsetBlobBuilder::kSwapBytesOption, 9, {0, 0, 0, 16}, 4},
        {"32-bit", 0, 9, {16, 0, 0, 0}, 4},
        {"no target", 0, -2, {16, 0, 0, 0, 0, 0, 0, 0}, 8},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
        OffsetBlobBuilder builder(buffer, row.options, row.target);
        builder.PushRegion(16, nullptr, 16);
        EXPECT_FALSE(builder.GetOpenNextRegion());
        OffsetPtrInfo info;
        builder.WriteOffsetPtr(true, &info, 16);
        EXPECT_TRUE(builder.GetOpenNextRegion());
        EXPECT_EQ(info.slotPosition, 0u);
        EXPECT_EQ(info.pointeeStart, 16u);
        EXPECT_EQ(Bytes(buffer, 0, row.slot.size()), row.slot);
        // The field lands right behind the slot, which shows how far the cursor moved. Its first
        // byte is 7 in little-endian order and 0 when swapped, as 7 is then stored as 0, 0, 0, 7.
        builder.WriteField<int32_t>(7);
        EXPECT_EQ(buffer[row.cursorStep], row.options ? 0 : 7);
    }
}

TEST(OffsetBlobBuilder, PointerWithoutDataAndRegionAlignment)
{
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    OffsetBlobBuilder builder(buffer, 0, 9);
    // Folding is on, so the unchanged size at the end is due to the empty info and not to the
    // option.
    builder.SetFoldIdenticalData(true);
    builder.PushRegion(5, nullptr, 1);
    for (int i = 0; i < 5; ++i)
        buffer[i] = 0xAA;
    // The first region ends at 5 and this one needs a multiple of 4, so it starts at 8 and ends at
    // 12, with three bytes of zero padding between.
    builder.PushRegion(4, nullptr, 4);
    ASSERT_EQ(buffer.size(), 12u);
    EXPECT_EQ(Bytes(buffer, 5, 3), (std::vector<uint8_t>{0, 0, 0}));
    OffsetPtrInfo info;
    builder.WriteOffsetPtr(false, &info, 4);
    EXPECT_FALSE(builder.GetOpenNextRegion());
    EXPECT_EQ(info.slotPosition, kNoOffsetPtrData);
    EXPECT_EQ(info.pointeeStart, kNoOffsetPtrData);
    EXPECT_EQ(info.sizeBeforePointee, kNoOffsetPtrData);
    EXPECT_EQ(Bytes(buffer, 8, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    // An info without a slot must be accepted and leave the buffer as it is.
    builder.ReuseIdenticalData(info, 4);
    EXPECT_EQ(buffer.size(), 12u);
}

TEST(OffsetBlobBuilder, FoldingPointsAtAnEarlierCopy)
{
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    OffsetBlobBuilder builder(buffer, 0, 9);
    builder.SetFoldIdenticalData(true);
    // Region: two words of data, then a pointer to a copy of them.
    builder.PushRegion(12, nullptr, 4);
    builder.WriteField<uint32_t>(0x11223344);
    builder.WriteField<uint32_t>(0x55667788);
    OffsetPtrInfo info;
    builder.WriteOffsetPtr(true, &info, 4);
    // The copy occupies bytes 12 to 19, so before folding the slot at 8 refers to 12, an offset of
    // 4.
    builder.PushRegion(8, nullptr, 4);
    builder.WriteField<uint32_t>(0x11223344);
    builder.WriteField<uint32_t>(0x55667788);
    builder.PopRegion();
    ASSERT_EQ(buffer.size(), 20u);
    // Bytes 0 to 7 match the copy, so the buffer is cut back to 12 and the slot now refers to 0.
    // That is 0 - 8 = -8, which is why the offset has to be read as signed.
    builder.ReuseIdenticalData(info, 4);
    EXPECT_EQ(buffer.size(), 12u);
    int32_t offset;
    std::memcpy(&offset, buffer.data() + 8, 4);
    EXPECT_EQ(offset, -8);

    // Without folding the copy stays.
    dynamic_array<uint8_t> other(MemoryLabel::TempAlloc);
    OffsetBlobBuilder plain(other, 0, 9);
    plain.PushRegion(4, nullptr, 4);
    plain.WriteOffsetPtr(true, &info, 4);
    plain.PushRegion(4, nullptr, 4);
    plain.ReuseIdenticalData(info, 4);
    EXPECT_EQ(other.size(), 8u);
}
