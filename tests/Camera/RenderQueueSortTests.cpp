#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderQueueSort.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Two entries that differ only where a row says; which one draws first in each order.
struct SortRow
{
    const char* name;
    void (*change)(RenderQueueEntry& a, RenderQueueEntry& b, uint32_t& passA, uint32_t& passB);
    // Per order (forward opaque, forward transparent, vertex-lit opaque, vertex-lit transparent,
    // pre-pass base): 1 when a draws first, 0 when b does, -1 when the order leaves them tied.
    int aFirst[5];
};

uint32_t SortKey(int16_t layer, int16_t order)
{
    return static_cast<uint16_t>(layer) | (static_cast<uint32_t>(static_cast<uint16_t>(order)) << 16);
}

const SortRow kSortRows[] = {
    {"lower sorting layer first, even when negative",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.sortingKey = SortKey(-1, 5);
         b.sortingKey = SortKey(0, 0);
     },
     {1, 1, 1, 1, 1}},
    {"lower sorting order first within a layer",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.sortingKey = SortKey(0, -3);
         b.sortingKey = SortKey(0, 2);
     },
     {1, 1, 1, 1, 1}},
    {"lower queue first",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.queue = 2000;
         b.queue = 1000;
     },
     {0, 0, 0, 0, 0}},
    {"static batch 7 before 3 forward, 3 before 7 vertex-lit",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.staticBatchIndex = 3;
         b.staticBatchIndex = 7;
     },
     {0, 0, 1, 1, 0}},
    {"nearer first when opaque, farther first when transparent",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.distance = -1.0f;
         b.distance = -9.0f;
     },
     {1, 0, 1, 0, 1}},
    {"transparent distance outranks the material",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.distance = -9.0f;
         b.distance = -1.0f;
         a.materialInstanceID = 50;
         b.materialInstanceID = 10;
     },
     {0, 1, 0, 1, 0}},
    {"lower lightmap index first",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.lightmapIndex = 2;
         b.lightmapIndex = 1;
     },
     {0, 0, 0, 0, 0}},
    {"first pass before a later pass of another object",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t& passA, uint32_t& passB)
     {
         a.materialInstanceID = 90;
         passA = 1;
         passB = 0;
         (void)b;
     },
     {0, 0, 0, 0, 0}},
    {"material index counts only without static batches",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.materialIndex = 1;
         b.materialIndex = 0;
     },
     {0, 0, 0, 0, -1}},
    {"shader before material in the forward orders",
     [](RenderQueueEntry& a, RenderQueueEntry& b, uint32_t&, uint32_t&)
     {
         a.shaderInstanceID = 1;
         b.shaderInstanceID = 2;
         a.materialInstanceID = 20;
         b.materialInstanceID = 10;
     },
     {1, 1, 0, 0, 0}},
};

constexpr RenderSortOrder kSortOrders[5] = {kSortForwardOpaque, kSortForwardTransparent, kSortVertexLitOpaque,
                                            kSortVertexLitTransparent, kSortPrePassBase};
} // namespace

TEST(RenderQueueSort, OrdersFollowTheirKeyTables)
{
    for (const SortRow& row : kSortRows)
    {
        SCOPED_TRACE(row.name);
        for (int o = 0; o < 5; ++o)
        {
            SCOPED_TRACE(o);
            const bool vertexLit = o == 2 || o == 3;
            const uint32_t first = vertexLit ? kVertexLitItemFirstPass : kForwardItemFirstPass;
            RenderQueueEntry entries[2];
            for (RenderQueueEntry& e : entries)
            {
                e.queue = 2000;
                e.distance = -4.0f;
                e.materialInstanceID = 10;
                e.shaderInstanceID = 5;
            }
            uint32_t passA = 0, passB = 0;
            row.change(entries[0], entries[1], passA, passB);
            // Later passes carry no first-pass bit.
            RenderLoopItem items[2] = {{0, passA | (passA == 0 ? first : 0u)},
                                       {1, passB | (passB == 0 ? first : 0u)}};
            // Both input orders, so the entry-order tie-break cannot hide a wrong key.
            if (row.aFirst[o] < 0)
                continue;
            for (bool swapped : {false, true})
            {
                RenderLoopItem list[2] = {items[swapped ? 1 : 0], items[swapped ? 0 : 1]};
                SortRenderLoopItems(list, 2, entries, kSortOrders[o], first);
                EXPECT_EQ(list[0].entry, row.aFirst[o] == 1 ? 0u : 1u) << (swapped ? "swapped" : "in order");
            }
        }
    }
}

TEST(RenderQueueSort, EqualKeysKeepEntryOrderWhereEntryOrderIsAKey)
{
    std::vector<RenderQueueEntry> entries(40);
    std::vector<RenderLoopItem> items;
    for (uint32_t i = 0; i < entries.size(); ++i)
        items.push_back({39 - i, kForwardItemFirstPass});
    for (RenderSortOrder order : {kSortForwardOpaque, kSortForwardTransparent})
    {
        SortRenderLoopItems(items.data(), items.size(), entries.data(), order, kForwardItemFirstPass);
        for (uint32_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].entry, i);
        std::reverse(items.begin(), items.end());
    }
}

TEST(RenderLoopPasses, ForwardAndVertexLitAcceptance)
{
    struct Row
    {
        const char* name;
        int softVegetation, requirements, lightMode;
        bool lightmapped, rgbm, vertexLitSubShader, pixelLights;
        bool forward, vertexLit;
    };
    const Row rows[] = {
        {"base pass", 0, 0, 4, false, false, false, false, true, false},
        {"additive pass needs a pixel light", 0, 0, 5, false, false, false, false, false, false},
        {"additive pass with a pixel light", 0, 0, 5, false, false, false, true, true, false},
        {"always", 0, 0, 0, false, false, false, false, true, true},
        {"soft vegetation pass without it", 0, 1, 0, false, false, false, false, false, false},
        {"soft vegetation pass with it", 1, 1, 0, false, false, false, false, true, true},
        {"unknown requirement", 1, 2, 0, false, false, false, false, false, false},
        {"vertex pass in a forward sub-shader", 0, 0, 1, false, false, false, false, false, true},
        {"vertex pass, not lightmapped", 0, 0, 1, false, false, true, false, true, true},
        {"vertex pass, lightmapped", 0, 0, 1, true, false, true, false, false, false},
        {"lightmap pass", 0, 0, 2, true, false, true, false, true, true},
        {"lightmap pass with RGBM", 0, 0, 2, true, true, true, false, false, false},
        {"RGBM pass", 0, 0, 3, true, true, true, false, true, true},
        {"base pass in a vertex-lit sub-shader", 0, 0, 4, false, false, true, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AcceptForwardPass(row.softVegetation, row.requirements, row.lightMode, row.lightmapped,
                                    row.rgbm, row.vertexLitSubShader, row.pixelLights),
                  row.forward);
        EXPECT_EQ(AcceptVertexLitPass(row.softVegetation, row.requirements, row.lightMode, row.lightmapped,
                                      row.rgbm),
                  row.vertexLit);
    }
}
