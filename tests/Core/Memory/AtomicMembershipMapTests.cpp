#include "Runtime/Core/Memory/Internal/AtomicMembershipMap.h"
#include "tests/Core/Memory/RacingClaims.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

// The map never touches the memory it records, so these tests use made-up addresses.
namespace
{
const void* Address(uintptr_t a)
{
    return (const void*)a;
}

// Granule i of a thread's share: the threads' granules interleave, so they share leaf words.
uintptr_t SharedGranule(uintptr_t base, int thread, int threads, size_t i)
{
    return base + ((uintptr_t)i * (uintptr_t)threads + (uintptr_t)thread) * 16;
}

constexpr int kThreads = 4;
} // namespace

// A lookup that remembers its leaf answers as Contains, whichever leaf it remembered before,
// and an address past 48 bits that matches the remembered leaf's low bits is still outside.
TEST(AtomicMembershipMap, RememberingLookupAnswersAsContains)
{
    AtomicMembershipMap map;
    const uintptr_t block = 0x00007f1234560000;
    const uintptr_t otherLeaf = block + 3 * 8192;
    ASSERT_TRUE(map.Insert(Address(block)));
    ASSERT_TRUE(map.Insert(Address(otherLeaf)));
    struct Row
    {
        const char* name;
        uintptr_t address;
        bool contained;
    };
    const Row rows[] = {
        {"the block", block, true},
        {"next granule", block + 16, false},
        {"inside the granule", block + 8, false},
        {"same leaf, other word", block + 64 * 16, false},
        {"another leaf's block", otherLeaf, true},
        {"no tables there", 0x0000100000000000, false},
        {"null", 0, false},
        {"past 48 bits", block | (uintptr_t(1) << 50), false},
        {"top bit", block | (uintptr_t(1) << 63), false},
    };
    for (const Row& before : rows)
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + " after " + before.name);
            uintptr_t leafKey = 0;
            void* leaf = nullptr;
            map.ContainsRemembering(Address(before.address), leafKey, leaf);
            EXPECT_EQ(map.ContainsRemembering(Address(row.address), leafKey, leaf), row.contained);
            // The leaf remembered now serves the same answer again.
            EXPECT_EQ(map.ContainsRemembering(Address(row.address), leafKey, leaf), row.contained);
        }
}

TEST(AtomicMembershipMap, RemoveTellsWhetherTheBlockWasMarked)
{
    AtomicMembershipMap map;
    const uintptr_t block = 0x00007f1234560000;
    ASSERT_TRUE(map.Insert(Address(block)));
    const size_t tables = map.GetTableBytes();
    EXPECT_GT(tables, 0u);

    struct Row
    {
        const char* name;
        uintptr_t address;
        bool contained;
    };
    const Row rows[] = {
        {"the block", block, true},
        {"next granule", block + 16, false},
        {"inside the granule", block + 8, false},
        {"same leaf, other word", block + 64 * 16, false},
        {"no tables there", 0x0000100000000000, false},
        {"null", 0, false},
        {"past 48 bits", block | (uintptr_t(1) << 50), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(map.Contains(Address(row.address)), row.contained);
    }
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(map.Remove(Address(row.address)), row.contained);
    }
    EXPECT_FALSE(map.Contains(Address(block)));
    EXPECT_FALSE(map.Remove(Address(block)));

    // The tables stay: marking the block again needs none.
    EXPECT_EQ(map.GetTableBytes(), tables);
    EXPECT_TRUE(map.Insert(Address(block)));
    EXPECT_EQ(map.GetTableBytes(), tables);
    EXPECT_FALSE(map.Insert(Address(uintptr_t(1) << 48)));
}

// Threads mark and clear granules that share leaf words, in fresh regions whose tables they race
// to make, each against its own model: no bit is lost, and no table is counted twice.
TEST(AtomicMembershipMap, ThreadsSharingWordsAndTablesKeepEveryBit)
{
    constexpr size_t kGranulesPerRegion = 256;
    constexpr int kRegions = 24;
    // 1 GB apart, so each region needs tables of its own on every level below the root.
    auto regionBase = [](int region)
    { return uintptr_t(0x0000200000000000) + (uintptr_t)region * (1u << 30); };

    AtomicMembershipMap map;
    std::vector<std::vector<bool>> models(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                std::mt19937 random(500u + unsigned(t));
                std::vector<bool>& model = models[t];
                model.assign(kRegions * kGranulesPerRegion, false);
                for (int step = 0; step < 40000; ++step)
                {
                    const size_t i = random() % model.size();
                    const uintptr_t a = SharedGranule(regionBase(int(i / kGranulesPerRegion)), t, kThreads,
                                                      i % kGranulesPerRegion);
                    if (random() % 2)
                    {
                        ASSERT_TRUE(map.Insert(Address(a)));
                        model[i] = true;
                    }
                    else
                    {
                        ASSERT_EQ(map.Remove(Address(a)), (bool)model[i]);
                        model[i] = false;
                    }
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    AtomicMembershipMap alone;
    for (int t = 0; t < kThreads; ++t)
        for (size_t i = 0; i < models[t].size(); ++i)
        {
            const uintptr_t a =
                SharedGranule(regionBase(int(i / kGranulesPerRegion)), t, kThreads, i % kGranulesPerRegion);
            ASSERT_EQ(map.Contains(Address(a)), (bool)models[t][i]) << "thread " << t << " granule " << i;
            alone.Insert(Address(a));
        }
    EXPECT_EQ(map.GetTableBytes(), alone.GetTableBytes());
}

// Every thread removes the same blocks at once: each block is owned by exactly one remover.
TEST(AtomicMembershipMap, RacingRemovesOwnEachBlockOnce)
{
    constexpr size_t kBlocks = 20000;
    const uintptr_t base = 0x0000300000000000;
    AtomicMembershipMap map;
    for (size_t i = 0; i < kBlocks; ++i)
        ASSERT_TRUE(map.Insert(Address(base + i * 16)));

    const size_t wrong = CountItemsNotClaimedOnce(
        kBlocks, kThreads, [&](size_t i) { return map.Remove(Address(base + i * 16)); });
    EXPECT_EQ(wrong, 0u);
}
