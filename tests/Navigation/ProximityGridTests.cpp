#include "Runtime/Navigation/Crowd/ProximityGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

TEST(ProximityGrid, ItemsPastThePoolAreLeftOut)
{
    ProximityGrid grid;
    ASSERT_TRUE(grid.Init(4));
    grid.Clear(1, 1);
    grid.AddItem(1, 0.1f, 0.1f, 0.9f, 0.9f);
    grid.AddItem(2, 0.1f, 0.1f, 3.9f, 0.9f); // four cells, one of them past the pool
    EXPECT_EQ(grid.GetItemCount(), 4);
    uint16_t ids[8];
    EXPECT_EQ(grid.QueryItems(3.1f, 0.1f, 3.2f, 0.2f, ids, 8, 0), 0);
    EXPECT_EQ(grid.QueryItems(2.1f, 0.1f, 2.2f, 0.2f, ids, 8, 0), 1);
}

TEST(ProximityGrid, ItemOverSixCellsComesOnceAndOutsideQueriesFindNothing)
{
    ProximityGrid grid;
    ASSERT_TRUE(grid.Init(64));
    grid.Clear(1, 1);
    grid.AddItem(7, 0.5f, 0.5f, 2.5f, 1.5f); // 3 x 2 cells
    uint16_t ids[8];
    ASSERT_EQ(grid.QueryItems(0, 0, 3, 2, ids, 8, 0), 1);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(grid.QueryItems(10, 10, 12, 12, ids, 8, 0), 0);
    EXPECT_EQ(grid.QueryItems(-5, -5, -4, -4, ids, 8, 0), 0);
}

TEST(ProximityGrid, QueriesFindWhatOverlappingCellsHold)
{
    // Against a brute-force test of the cell ranges: the same id sets, whatever the walk order.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f), size(0.1f, 3.0f);
    ProximityGrid grid;
    ASSERT_TRUE(grid.Init(4096));
    const float cell = 1.7f;
    grid.Clear(cell, cell);
    struct Box
    {
        float x0, z0, x1, z1;
    };
    std::vector<Box> boxes;
    for (uint16_t id = 0; id < 300; ++id)
    {
        const float x = place(random), z = place(random);
        boxes.push_back(Box{x, z, x + size(random), z + size(random)});
        grid.AddItem(id, boxes.back().x0, boxes.back().z0, boxes.back().x1, boxes.back().z1);
    }
    auto cellsOverlap = [cell](const Box& a, const Box& b)
    {
        auto c = [cell](float v) { return (int)std::floor(v / cell); };
        return c(a.x0) <= c(b.x1) && c(a.x1) >= c(b.x0) && c(a.z0) <= c(b.z1) && c(a.z1) >= c(b.z0);
    };
    for (int q = 0; q < 100; ++q)
    {
        const float x = place(random), z = place(random);
        const Box query{x, z, x + size(random), z + size(random)};
        std::set<uint16_t> expected;
        for (size_t id = 0; id < boxes.size(); ++id)
            if (cellsOverlap(boxes[id], query))
                expected.insert((uint16_t)id);
        uint16_t ids[512];
        const int found = grid.QueryItems(query.x0, query.z0, query.x1, query.z1, ids, 512, q & 3);
        EXPECT_EQ(std::set<uint16_t>(ids, ids + found), expected);
        EXPECT_EQ((size_t)found, expected.size());
    }
}

// Cells are stored in 16 bits: one far out (or not a number) is kept at the edge of that range,
// so a query there still finds it rather than missing a wrapped cell.
TEST(ProximityGrid, FarCellsStayAtTheEdgeOfTheStoredRange)
{
    ProximityGrid grid;
    ASSERT_TRUE(grid.Init(16));
    grid.Clear(1, 1);
    grid.AddItem(3, 1.0e6f, -1.0e6f, 1.0e6f + 0.5f, -1.0e6f + 0.5f);
    grid.AddItem(4, std::nanf(""), 0.25f, std::nanf(""), 0.5f);
    uint16_t ids[8];
    ASSERT_EQ(grid.QueryItems(1.0e6f, -1.0e6f, 1.0e6f + 0.1f, -1.0e6f + 0.1f, ids, 8, 0), 1);
    EXPECT_EQ(ids[0], 3);
    EXPECT_EQ(grid.QueryItems(10, 10, 11, 11, ids, 8, 0), 0);
}
