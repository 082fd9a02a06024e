/*
 * Checks how channel-to-target bindings show up in the source mask, the target mask and the direct
 * flag. A table replays Bind and Unbind steps on a fresh object per row, and a second test
 * compares whole objects and looks up sources by target.
 */
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <gtest/gtest.h>

#include <vector>

TEST(VertexChannelBindings, DirectMappingFollowsTheDefaultPairs)
{
    struct Step
    {
        int channel;
        int target; // -1: unbind the channel's value as a target
    };
    struct Row
    {
        const char* name;
        std::vector<Step> steps;
        bool direct;
        uint32_t sourceMask;
        uint32_t targetMask;
    };
    // Bit n of a mask stands for channel n or target n: targets 1, 3 and 2 give 0xE. Unbind(8)
    // clears target bit 8 but leaves source bit 5, so the source mask stays 0x27.
    const Row rows[] = {
        {"empty", {}, true, 0, 0},
        {"defaults", {{0, 1}, {1, 3}, {2, 2}}, true, 0x7, 0xE},
        {"tangent on uv2", {{0, 1}, {1, 3}, {2, 2}, {5, 8}}, false, 0x27, 0x10E},
        {"unbinding restores", {{0, 1}, {1, 3}, {2, 2}, {5, 8}, {8, -1}}, true, 0x27, 0xE},
        {"target 0 records no target", {{3, 0}}, false, 0x8, 0},
        {"uv0 on uv1 target", {{3, 6}}, false, 0x8, 0x40},
        {"all six defaults", {{0, 1}, {1, 3}, {2, 2}, {3, 5}, {4, 6}, {5, 7}}, true, 0x3F, 0xEE},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        VertexChannelBindings bindings;
        for (const Step& step : row.steps)
        {
            if (step.target == -1)
                bindings.Unbind(step.channel);
            else
                bindings.Bind(step.channel, step.target);
        }
        EXPECT_EQ(bindings.IsDirectlyWired(), row.direct);
        EXPECT_EQ(bindings.GetSourceMask(), row.sourceMask);
        EXPECT_EQ(bindings.GetTargetMask(), row.targetMask);
    }
}

TEST(VertexChannelBindings, EqualityIgnoresTheDirectFlagAndOutOfRangeTargets)
{
    VertexChannelBindings a;
    VertexChannelBindings b;
    a.Bind(0, 1);
    b.Bind(0, 1);
    EXPECT_EQ(a, b);
    b.Bind(1, 3);
    EXPECT_NE(a, b);
    EXPECT_EQ(b.GetSourceForTarget(3), 1);
    // 255 is the answer for a target that has no source.
    EXPECT_EQ(b.GetSourceForTarget(4), 255);

    VertexChannelBindings c;
    c.Bind(0, 40); // no such target: only the source bit
    EXPECT_EQ(c.GetTargetMask(), 0u);
    EXPECT_EQ(c.GetSourceMask(), 1u);
    c.Unbind(40);
}
