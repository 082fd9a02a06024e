#include "Runtime/Core/Memory/PoolNodeAllocator.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace
{
typedef std::pair<const int, int> PoolNodeEntry;
typedef std::map<int, int, std::less<int>, PoolNodeAllocator<PoolNodeEntry>> PoolNodeMap;

struct alignas(32) OverAlignedNode
{
    char bytes[32];
};
} // namespace

TEST(PoolNodeAllocator, AMapOnTheOwnersPoolMatchesAPlainMapUnderRandomWork)
{
    ActiveMemoryManager();
    // Blocks big enough for the map's nodes of this standard library.
    FixedBlockPool pool("map nodes", 64, 4096, MemoryLabel::PoolAlloc);
    PoolNodeMap pooled{PoolNodeAllocator<PoolNodeEntry>(&pool)};
    std::map<int, int> model;
    std::mt19937 random(1234);
    for (int step = 0; step < 5000; ++step)
    {
        const int key = (int)(random() % 300);
        if (random() % 3 == 0)
        {
            EXPECT_EQ(pooled.erase(key), model.erase(key));
        }
        else
        {
            pooled[key] = step;
            model[key] = step;
        }
    }
    EXPECT_EQ(std::vector<PoolNodeEntry>(pooled.begin(), pooled.end()),
              std::vector<PoolNodeEntry>(model.begin(), model.end()));
    EXPECT_GT(pool.GetBubbleCount(), 0u);
}

TEST(PoolNodeAllocator, WhatThePoolServes)
{
    FixedBlockPool small("small", 16, 4096, MemoryLabel::PoolAlloc);
    struct Row
    {
        const char* name;
        bool fits, expected;
    } rows[] = {
        {"a node that fits the owner's block", PoolNodeAllocator<int64_t>(&small).FitsBlock(1), true},
        {"an array of nodes", PoolNodeAllocator<int64_t>(&small).FitsBlock(2), false},
        {"a node larger than the owner's block", PoolNodeAllocator<OverAlignedNode>(&small).FitsBlock(1),
         false},
        {"a node of the shared pool", PoolNodeAllocator<int64_t>().FitsBlock(1), true},
        {"an over-aligned node of the shared pool", PoolNodeAllocator<OverAlignedNode>().FitsBlock(1), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.fits, row.expected);
    }
    // Allocators compare equal when they draw from the same pool.
    EXPECT_TRUE(PoolNodeAllocator<int>() == PoolNodeAllocator<int64_t>());
    EXPECT_TRUE(PoolNodeAllocator<int>(&small) == PoolNodeAllocator<int64_t>(&small));
    EXPECT_FALSE(PoolNodeAllocator<int>(&small) == PoolNodeAllocator<int>());
}

TEST(PoolNodeAllocator, ListsOnTheSharedPoolKeepTheirElements)
{
    ActiveMemoryManager();
    std::list<int, PoolNodeAllocator<int>> first;
    std::list<int, PoolNodeAllocator<int>> second;
    for (int i = 0; i < 1000; ++i)
        (i % 2 == 0 ? first : second).push_back(i);
    first.splice(first.end(), second); // equal allocators: the nodes move between the lists
    EXPECT_EQ(first.size(), 1000u);
    EXPECT_TRUE(second.empty());
    int expected = 0;
    for (int value : first)
    {
        EXPECT_EQ(value % 2, expected < 500 ? 0 : 1);
        ++expected;
    }
}
