/*
 * Runs 200 pseudo-random frames through one RenderLoopSortMemo and holds each result against
 * SortRenderLoopItems on a copy of the same items. The memo lives across the frames, so whatever
 * it keeps from one frame meets changed distances, materials, item lists and orders in the next.
 * The generator has a fixed seed, so a failing frame number comes back on the next run.
 */
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoopSortMemo.h"
#include "Runtime/Camera/RenderQueueEntry.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
bool SameItems(const std::vector<RenderLoopItem>& a, const std::vector<RenderLoopItem>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].entry != b[i].entry || a[i].passWord != b[i].passWord)
            return false;
    return true;
}
} // namespace

// Frames that repeat, move objects, swap materials, change the items or the order: the memo's
// result is always the full sort's.
TEST(RenderLoopSortMemo, SortsAsTheFullSortAcrossChangingFrames)
{
    std::mt19937 random(11);
    std::vector<RenderQueueEntry> entries(120);
    auto scatter = [&](RenderQueueEntry& entry)
    {
        // With 50 distances for 120 entries, some entries must tie, so the order among equal
        // distances is compared too.
        entry.distance = -(float)(random() % 50);
        entry.materialInstanceID = (int32_t)(random() % 4);
        entry.shaderInstanceID = (int32_t)(random() % 2);
    };
    for (RenderQueueEntry& entry : entries)
        scatter(entry);
    std::vector<RenderLoopItem> input;
    auto makeItems = [&](size_t count)
    {
        input.clear();
        for (uint32_t i = 0; i < count; ++i)
        {
            input.push_back({i, kForwardItemFirstPass});
            // Entries 0, 7, 14 and so on get a second item, so 120 entries give 138 items.
            if (i % 7 == 0)
                input.push_back({i, 1u});
        }
    };
    makeItems(entries.size());
    RenderLoopSortMemo memo;
    RenderSortOrder order = kSortForwardOpaque;
    for (int frame = 0; frame < 200; ++frame)
    {
        SCOPED_TRACE(frame);
        switch (random() % 6)
        {
        case 0: // one object moves
            entries[random() % entries.size()].distance -= 30.0f;
            break;
        case 1: // another material
            scatter(entries[random() % entries.size()]);
            break;
        case 2: // fewer or more objects
            // Gives 60 to 120 objects, never more than entries holds.
            makeItems(60 + random() % 61);
            break;
        case 3:
            order = order == kSortForwardOpaque ? kSortForwardTransparent : kSortForwardOpaque;
            break;
        default: // the same frame again
            break;
        }
        // The input itself stays unsorted, so a repeated frame hands the memo the same items
        // again.
        std::vector<RenderLoopItem> expected = input, sorted = input;
        SortRenderLoopItems(expected.data(), expected.size(), entries.data(), order, kForwardItemFirstPass);
        memo.Sort(sorted.data(), sorted.size(), entries.data(), order, kForwardItemFirstPass);
        EXPECT_TRUE(SameItems(sorted, expected));
    }
}
