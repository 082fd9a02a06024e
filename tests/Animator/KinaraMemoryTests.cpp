/*
 * Pins down how the memory helpers lay out bytes: where a chained allocator puts data and when it
 * starts another block, when a fixed buffer refuses a request, and how a self-relative pointer
 * stores its target. Capacities walks the chain from its head, so the expected lists stand in the
 * order in which the blocks were made. Addresses are compared as integers, which allows remainders
 * and distances between unrelated objects.
 */
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/InPlaceAllocator.h"
#include "Runtime/Animator/Kinara/KinaraAllocator.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using kinara::OffsetPtr;
using kinara::memory::ChainedAllocator;
using kinara::memory::ChainedBlock;

namespace
{
uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

std::vector<uint32_t> Capacities(const ChainedAllocator& allocator)
{
    // Stays empty while the allocator has no head block.
    std::vector<uint32_t> capacities;
    for (const ChainedBlock* block = allocator.GetHead(); block != nullptr; block = block->next)
        capacities.push_back(block->capacity);
    return capacities;
}
} // namespace

TEST(ChainedAllocator, FirstAllocationStartsABlockOfTheBlockSize)
{
    // Construction takes no memory: the head stays null until the first request.
    ChainedAllocator allocator(4096);
    EXPECT_EQ(allocator.GetHead(), nullptr);
    void* p = allocator.Allocate(10, 16);
    ASSERT_NE(allocator.GetHead(), nullptr);
    EXPECT_EQ(Capacities(allocator), std::vector<uint32_t>{4096});
    // The data starts 16 bytes after the block, on a 16-byte boundary.
    EXPECT_EQ(Address(p), Address(allocator.GetHead()) + 16);
    EXPECT_EQ(Address(p) % 16, 0u);
    // The next record follows, aligned up.
    void* q = allocator.Allocate(4, 16);
    // The first request ended at byte 10, which rounds up to 16 for this alignment.
    EXPECT_EQ(Address(q), Address(p) + 16);
}

TEST(ChainedAllocator, BlocksChainByTheRulesOfTheirCapacity)
{
    struct Step
    {
        size_t size;
        size_t alignment;
        size_t blocksAfter;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<uint32_t> capacities;
    };
    // Steps are size, alignment and block count afterwards. In the first case the 8 bytes open a
    // third block although the first still has room, so just the newest block is tried. In the
    // last case 96 bytes are left after 4000; 90 plus a slack of 15 makes 105, which doesn't fit,
    // although offset 4000 is already a multiple of 16.
    const Case cases[] = {
        {"a larger allocation gets a block of exactly its size, then small ones a block of the block size",
         {{10, 4, 1}, {5000, 4, 2}, {8, 4, 3}},
         {4096, 5000, 4096}},
        {"an allocation that ends exactly at the block's end stays in it (alignment 1)",
         {{4000, 1, 1}, {96, 1, 1}},
         {4096}},
        {"one byte more starts a new block", {{4000, 1, 1}, {97, 1, 2}}, {4096, 4096}},
        {"the alignment's slack counts against the room left", {{4000, 1, 1}, {90, 16, 2}}, {4096, 4096}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        ChainedAllocator allocator(4096);
        for (const Step& step : row.steps)
        {
            void* p = allocator.Allocate(step.size, step.alignment);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(Address(p) % step.alignment, 0u);
            EXPECT_EQ(allocator.GetBlockCount(), step.blocksAfter);
        }
        EXPECT_EQ(Capacities(allocator), row.capacities);
    }
}

TEST(ChainedAllocator, ReserveAndReset)
{
    ChainedAllocator allocator(4096);
    // Reserving nothing makes no block.
    allocator.Reserve(0);
    EXPECT_EQ(allocator.GetHead(), nullptr);
    allocator.Reserve(1000);
    EXPECT_EQ(Capacities(allocator), std::vector<uint32_t>{1000});
    // The reserved block takes what fits it, with the alignment's slack.
    void* p = allocator.Allocate(997, 4);
    // 997 bytes plus a slack of 3 for alignment 4 come to exactly 1000, so the reserved block is
    // enough.
    EXPECT_EQ(Address(p), Address(allocator.GetHead()) + 16);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    // Reserving again on a chain appends a block of exactly that size.
    allocator.Reserve(300);
    EXPECT_EQ(Capacities(allocator), (std::vector<uint32_t>{1000, 300}));

    // Reset drops the reserved blocks too, and resetting an empty allocator is allowed. The next
    // allocation starts again from the block size of 4096, not from the 1000 reserved earlier.
    allocator.Reset();
    EXPECT_EQ(allocator.GetHead(), nullptr);
    allocator.Reset();
    allocator.Allocate(1, 1);
    EXPECT_EQ(Capacities(allocator), std::vector<uint32_t>{4096});
}

TEST(InPlaceAllocator, FillsItsBufferAndRefusesWhatDoesNotFit)
{
    // The buffer is aligned to 16 so that the aligned request below lands at a known offset.
    alignas(16) uint8_t buffer[64];
    kinara::memory::InPlaceAllocator allocator(buffer, sizeof(buffer));
    // Three bytes put the cursor at 3; the aligned request moves it to 16 and ends at 32. From
    // there 33 bytes would end at 65 and are refused without moving the cursor, so 32 bytes still
    // fit exactly.
    EXPECT_EQ(allocator.Allocate(3, 1), buffer);
    EXPECT_EQ(allocator.Allocate(16, 16), buffer + 16);
    EXPECT_EQ(allocator.Allocate(33, 1), nullptr);
    EXPECT_EQ(allocator.GetUsed(), 32u);
    EXPECT_EQ(allocator.Allocate(32, 1), buffer + 32);
    EXPECT_EQ(allocator.Allocate(1, 1), nullptr);
}

TEST(KinaraAllocator, AllocatesAlignedUnderItsLabel)
{
    kinara::memory::KinaraAllocator allocator(MemoryLabel::Animation);
    void* p = allocator.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Address(p) % 16, 0u);
    allocator.Deallocate(p);
    // Freeing null is allowed.
    allocator.Deallocate(nullptr);
}

TEST(OffsetPtr, IsSelfRelativeAndWritesNothingWhenResolved)
{
    struct Pair
    {
        OffsetPtr<uint32_t> pointer;
        uint32_t target = 7;
    };
    static_assert(sizeof(OffsetPtr<uint32_t>) == 8);
    Pair pair;
    EXPECT_TRUE(pair.pointer.IsNull());
    EXPECT_EQ(pair.pointer.Get(), nullptr);
    pair.pointer.Set(&pair.target);
    // The record right after the pointer is 8 bytes away.
    EXPECT_EQ(pair.pointer.GetOffset(), 8);
    // A snapshot of the stored bytes: following the pointer must not patch an address into the
    // record.
    uint8_t before[8];
    std::memcpy(before, &pair.pointer, 8);
    EXPECT_EQ(*pair.pointer, 7u);
    EXPECT_EQ(std::memcmp(before, &pair.pointer, 8), 0);
    // A blob moved whole keeps its references.
    Pair moved;
    // The copy carries the raw offset of 8, which counted from the new pointer's own address
    // reaches moved.target. This works because pointer and target move together.
    std::memcpy(&moved, &pair, sizeof(Pair));
    EXPECT_EQ(moved.pointer.Get(), &moved.target);
    pair.pointer.Set(nullptr);
    EXPECT_TRUE(pair.pointer.IsNull());
}

TEST(OffsetPtr, ReachesTargetsFurtherThanTwoGigabytesAway)
{
    // Only the arithmetic: the target is never touched.
    OffsetPtr<uint8_t> pointer;
    // 5 << 30 is 5 GiB, more than a 32-bit offset can hold; the operand is widened before the
    // shift so that the shift doesn't overflow.
    uint8_t* far = reinterpret_cast<uint8_t*>(Address(&pointer) + (uintptr_t(5) << 30));
    pointer.Set(far);
    EXPECT_EQ(pointer.GetOffset(), int64_t(5) << 30);
    EXPECT_EQ(pointer.Get(), far);
    // A target in front of the pointer needs a negative offset, so the stored value must be
    // signed.
    uint8_t* before = reinterpret_cast<uint8_t*>(Address(&pointer) - (uintptr_t(3) << 30));
    pointer.Set(before);
    EXPECT_EQ(pointer.Get(), before);
}
