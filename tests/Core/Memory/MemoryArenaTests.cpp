/*
 * Tests arenas that serve small labelled allocations out of larger chunks while a MemoryArenaScope
 * is open. The scope matters when a block is allocated; frees and reallocations find the block by
 * its address, so they work after the scope or even the arena has ended. A chunk counts as in use
 * while blocks live in it, then becomes a spare that a later arena can take, until
 * ReleaseSpareChunks gives it back. These totals are shared by the process, which is why the
 * fixture checks and clears them around each test.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/Internal/AddressSanitizer.h"
#include "Runtime/Core/Memory/MemoryArena.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

namespace
{
// Every test starts and ends with no arena memory in use and none kept.
class MemoryArenaTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ActiveMemoryManager();
        MemoryArena::ReleaseSpareChunks();
        // Spare chunks are not counted as in use, so a failure here means that some earlier block
        // is still live. Being fatal, it also keeps the test body from running on false totals.
        ASSERT_EQ(MemoryArena::GetChunkBytesInUse(), 0u);
    }
    void TearDown() override
    {
        // A test that leaks an arena block fails here, under its own name. The check is not fatal,
        // so the spares are released either way.
        EXPECT_EQ(MemoryArena::GetChunkBytesInUse(), 0u);
        MemoryArena::ReleaseSpareChunks();
    }
};
} // namespace

TEST_F(MemoryArenaTest, SmallRequestsInTheScopeComeFromTheArena)
{
    struct Row
    {
        const char* name;
        size_t size;
        int alignment;
        MemoryLabel label;
        bool fromArena;
    };
    // The size limit is inclusive: kMaxBlockBytes is served and one byte more is not. Alignments
    // above 16 and the temporary and new/delete labels go to their usual allocators even inside
    // the scope.
    const Row rows[] = {
        {"object", 112, 16, MemoryLabel::BaseObject, true},
        {"empty", 0, 16, MemoryLabel::BaseObject, true},
        {"another label", 64, 16, MemoryLabel::Animation, true},
        {"largest", MemoryArena::kMaxBlockBytes, 16, MemoryLabel::BaseObject, true},
        {"too large", MemoryArena::kMaxBlockBytes + 1, 16, MemoryLabel::BaseObject, false},
        {"wider alignment", 64, 32, MemoryLabel::BaseObject, false},
        {"temporary", 64, 16, MemoryLabel::TempAlloc, false},
        {"temporary overflow", 64, 16, MemoryLabel::TempOverflow, false},
        {"new and delete", 64, 16, MemoryLabel::NewDelete, false},
    };
    MemoryArena arena(1 << 20);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        void* p = nullptr;
        {
            // The scope closes before the block is examined and freed, so both must work from the
            // address alone.
            MemoryArenaScope scope(&arena);
            p = AllocateWithLabel(row.size, row.alignment, row.label);
        }
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, static_cast<size_t>(row.alignment)));
        EXPECT_EQ(MemoryArena::Owns(p), row.fromArena);
        FillPattern(p, row.size, 7);
        if (row.fromArena)
        {
            // The size reported is the one asked for, not a rounded one: 112 for the object, 0 for
            // the empty block.
            EXPECT_EQ(MemoryArena::GetBlockSize(p), row.size);
        }
        FreeWithLabel(p, row.label);
    }
    // An array's first block (reallocating nothing) comes from the arena too; a temporary one
    // does not.
    {
        MemoryArenaScope scope(&arena);
        void* first = ReallocateWithLabel(nullptr, 48, 16, MemoryLabel::BaseObject);
        void* temporary = ReallocateWithLabel(nullptr, 48, 16, MemoryLabel::TempAlloc);
        EXPECT_TRUE(MemoryArena::Owns(first));
        EXPECT_EQ(MemoryArena::GetBlockSize(first), 48u);
        EXPECT_FALSE(MemoryArena::Owns(temporary));
        FreeWithLabel(temporary, MemoryLabel::TempAlloc);
        FreeWithLabel(first, MemoryLabel::BaseObject);
    }
    // Outside a scope, and in a scope that names none, the arena is not asked.
    void* outside = AllocateWithLabel(64, 16, MemoryLabel::BaseObject);
    EXPECT_FALSE(MemoryArena::Owns(outside));
    FreeWithLabel(outside, MemoryLabel::BaseObject);
    {
        MemoryArenaScope outer(&arena);
        // Scopes nest, and a null inner one hides the outer arena, so code called inside a scope
        // can go back to the label's own allocator.
        MemoryArenaScope none(nullptr);
        void* suspended = AllocateWithLabel(64, 16, MemoryLabel::BaseObject);
        EXPECT_FALSE(MemoryArena::Owns(suspended));
        FreeWithLabel(suspended, MemoryLabel::BaseObject);
    }
}

TEST_F(MemoryArenaTest, ChunksAreChargedToTheirLabelAndComeBackWhenEmpty)
{
    BaseAllocator* objects = GetMemoryManager().GetAllocatorForLabel(MemoryLabel::BaseObject);
    const size_t usedBefore = objects->GetUsedBytes();
    std::vector<void*> blocks;
    size_t chunkBytes = 0;
    {
        // The arena ends with this brace while its blocks live on, so the chunks must outlast it.
        // Counting 16 bytes on top of each 256, the loop makes 723 blocks: 723 * 272 = 196656,
        // just over three chunks of 65536.
        MemoryArena arena(64 << 10);
        chunkBytes = arena.GetChunkBytes();
        EXPECT_EQ(chunkBytes, size_t(64) << 10);
        MemoryArenaScope scope(&arena);
        // Three chunks' worth.
        for (size_t total = 0; total < 3 * chunkBytes; total += 256 + 16)
            blocks.push_back(AllocateWithLabel(256, 16, MemoryLabel::BaseObject));
    }
    EXPECT_GE(MemoryArena::GetChunkBytesInUse(), 3 * chunkBytes);
    // The label's allocator is charged for whole chunks, not for the single blocks cut from them.
    EXPECT_GE(objects->GetUsedBytes(), usedBefore + 3 * chunkBytes);

    // Freed from another thread, in any order: the chunks come back once empty, and are kept.
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    std::thread(
        [&]
        {
            for (void* block : blocks)
                FreeWithLabel(block, MemoryLabel::BaseObject);
        })
        .join();
    EXPECT_EQ(MemoryArena::GetChunkBytesInUse(), 0u);
    EXPECT_GE(MemoryArena::GetSpareBytes(), 3 * chunkBytes);

    // A later arena of the same chunk size takes a kept chunk instead of new memory.
    {
        MemoryArena again(64 << 10);
        MemoryArenaScope scope(&again);
        // Read after the arena is built but before it serves anything: the total drops by one
        // chunk at the first allocation, so a chunk is taken on demand and not by the constructor.
        const size_t spare = MemoryArena::GetSpareBytes();
        void* block = AllocateWithLabel(100, 16, MemoryLabel::BaseObject);
        EXPECT_EQ(MemoryArena::GetSpareBytes(), spare - chunkBytes);
        FreeWithLabel(block, MemoryLabel::BaseObject);
    }
    MemoryArena::ReleaseSpareChunks();
    EXPECT_EQ(MemoryArena::GetSpareBytes(), 0u);
    // With the spares released, nothing stays charged to the label, although both arenas are
    // already gone.
    EXPECT_EQ(objects->GetUsedBytes(), usedBefore);
}

TEST_F(MemoryArenaTest, ReallocationKeepsOrMovesTheContents)
{
    MemoryArena arena(1 << 16);
    void* block = nullptr;
    {
        MemoryArenaScope scope(&arena);
        block = AllocateWithLabel(40, 16, MemoryLabel::BaseObject);
    }
    FillPattern(block, 40, 3);
    // Within the block's rounded size the pointer stays.
    void* same = ReallocateWithLabel(block, 48, 16, MemoryLabel::BaseObject);
    // 40 bytes round up to 48, the next multiple of 16, so the larger request fits where the block
    // is and just the recorded size changes.
    EXPECT_EQ(same, block);
    EXPECT_EQ(MemoryArena::GetBlockSize(same), 48u);
    EXPECT_TRUE(HasPattern(same, 40, 3));
    // Beyond it, outside a scope: the contents move to the label's allocator.
    void* moved = ReallocateWithLabel(same, 10000, 16, MemoryLabel::BaseObject);
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(MemoryArena::Owns(moved));
    EXPECT_TRUE(HasPattern(moved, 40, 3));
    FreeWithLabel(moved, MemoryLabel::BaseObject);
}

TEST_F(MemoryArenaTest, FreesOfNoLiveBlockAreReportedAndLeftAlone)
{
    MemoryArena arena(1 << 16);
    char* first = nullptr;
    char* second = nullptr;
    {
        MemoryArenaScope scope(&arena);
        first = static_cast<char*>(AllocateWithLabel(64, 16, MemoryLabel::BaseObject));
        second = static_cast<char*>(AllocateWithLabel(64, 16, MemoryLabel::BaseObject));
    }
    FillPattern(second, 64, 5);
    // The second block stays live and keeps the chunk in use, so the stale pointer below still
    // points into arena memory when it is freed again.
    FreeWithLabel(first, MemoryLabel::BaseObject);
    {
        LogCapture capture;
        FreeWithLabel(first, MemoryLabel::BaseObject);       // a second time
        FreeWithLabel(second + 16, MemoryLabel::BaseObject); // inside a block
        EXPECT_EQ(ReallocateWithLabel(first, 32, 16, MemoryLabel::BaseObject), nullptr);
        const std::vector<LogCapture::Entry> entries = capture.Entries();
        // One entry for each bad call. Reallocating a freed block is reported like a bad free and
        // returns null instead of a new block.
        ASSERT_EQ(entries.size(), 3u);
        for (const LogCapture::Entry& entry : entries)
            EXPECT_NE(entry.message.find("no live block"), std::string::npos) << entry.message;
    }
    // The live block is untouched and still counts.
    EXPECT_TRUE(HasPattern(second, 64, 5));
    // One block is left in the chunk. Had a bad free been taken for a real one, the chunk could
    // have been given up under it.
    EXPECT_GT(MemoryArena::GetChunkBytesInUse(), 0u);
    FreeWithLabel(second, MemoryLabel::BaseObject);
}

TEST_F(MemoryArenaTest, RandomWorkloadKeepsEveryBlockIntact)
{
    // A model of the live blocks: pointer, size, fill seed. Blocks come from two arenas (one
    // after the other) and the usual allocators, and are freed and resized in random order.
    struct Live
    {
        uint8_t* p;
        size_t size;
        uint8_t seed;
        MemoryLabel label;
    };
    std::vector<Live> live;
    // The fixed seed repeats the same sequence on each run, so the step printed on a failure can
    // be reached again.
    std::mt19937 random(424242);
    const MemoryLabel labels[] = {MemoryLabel::BaseObject, MemoryLabel::Animation,
                                  MemoryLabel::Serialization};
    // Blocks of the first arena stay in the model when it is destroyed, so the second round frees
    // and resizes blocks whose arena is gone.
    for (int round = 0; round < 2; ++round)
    {
        MemoryArena arena(size_t(32) << 10);
        for (int step = 0; step < 6000; ++step)
        {
            // Values 0 to 4 allocate, 5 to 7 free, 8 and 9 resize. Allocations outnumber frees, so
            // the model grows by about 1200 blocks a round (6000 * 0.5 - 6000 * 0.3). An empty
            // model always allocates, which also keeps the modulo by live.size() below from
            // dividing by zero.
            const unsigned action = random() % 10;
            if (action < 5 || live.empty())
            {
                const size_t size = random() % 3 == 0 ? random() % 6000 : random() % 200;
                const MemoryLabel label = labels[random() % 3];
                const bool inScope = random() % 4 != 0;
                MemoryArenaScope scope(inScope ? &arena : nullptr);
                auto* p = static_cast<uint8_t*>(AllocateWithLabel(size, 16, label));
                ASSERT_NE(p, nullptr);
                ASSERT_TRUE(IsAligned(p, 16));
                const uint8_t seed = static_cast<uint8_t>(random());
                FillPattern(p, size, seed);
                live.push_back(Live{p, size, seed, label});
            }
            else if (action < 8)
            {
                const size_t index = random() % live.size();
                ASSERT_TRUE(HasPattern(live[index].p, live[index].size, live[index].seed)) << step;
                FreeWithLabel(live[index].p, live[index].label);
                // The last entry fills the gap, which is cheap and harmless because the order of
                // the model carries no meaning.
                live[index] = live.back();
                live.pop_back();
            }
            else
            {
                Live& block = live[random() % live.size()];
                const size_t size = random() % 300;
                // No scope is open here, so an arena block that outgrows its room moves to its
                // label's allocator.
                auto* moved = static_cast<uint8_t*>(ReallocateWithLabel(block.p, size, 16, block.label));
                ASSERT_NE(moved, nullptr);
                ASSERT_TRUE(HasPattern(moved, std::min(size, block.size), block.seed)) << step;
                block.p = moved;
                block.size = size;
                // Refilled at the new size, because bytes gained by growing hold no pattern yet
                // and the next check covers the whole block.
                FillPattern(moved, size, block.seed);
            }
        }
    }
    for (const Live& block : live)
    {
        ASSERT_TRUE(HasPattern(block.p, block.size, block.seed));
        FreeWithLabel(block.p, block.label);
    }
}

#if defined(VORNA_ASAN)
TEST_F(MemoryArenaTest, FreedBlocksAndUnusedBytesArePoisoned)
{
    MemoryArena arena(1 << 16);
    char* block = nullptr;
    {
        MemoryArenaScope scope(&arena);
        block = static_cast<char*>(AllocateWithLabel(40, 16, MemoryLabel::BaseObject));
    }
    EXPECT_FALSE(__asan_address_is_poisoned(block));
    EXPECT_FALSE(__asan_address_is_poisoned(block + 39));
    // The header before the block and the bytes after it.
    EXPECT_TRUE(__asan_address_is_poisoned(block - 1));
    // 40 bytes round up to 48, so this is the first byte past the rounded block.
    EXPECT_TRUE(__asan_address_is_poisoned(block + 48));
    FreeWithLabel(block, MemoryLabel::BaseObject);
    // The sanitizer is asked about the address without reading the memory, so the question is
    // allowed after the free.
    EXPECT_TRUE(__asan_address_is_poisoned(block));
}
#endif
