/*
 * Checks the arithmetic of the frame statistics: screen memory, primitive counts per topology, and
 * what survives saving, restoring and resetting. The first two tests are tables of inputs with
 * expected results, while the last works through a device and watches its live counters.
 */
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <gtest/gtest.h>

TEST(GfxDeviceStats, ScreenMemoryCountsAtLeastOneSample)
{
    struct Row
    {
        const char* name;
        int width, height, back, front, depth, antialiasing;
        int64_t bytes;
    };
    // Bytes are pixels times front plus samples times back and depth together. For 64 by 64 with
    // four samples this is 4096 * (4 + 4 * (4 + 4)) = 147456. Zero samples count as one.
    const Row rows[] = {
        {"no antialiasing counts one sample", 64, 64, 4, 4, 4, 0, 49152},
        {"one sample", 64, 64, 4, 4, 4, 1, 49152},
        {"four samples", 64, 64, 4, 4, 4, 4, 64 * 64 * (4 + 4 * 8)},
        {"16-bit", 320, 480, 2, 2, 2, 1, 320 * 480 * 6},
        {"large screens do not overflow", 16384, 16384, 4, 4, 4, 4, 16384ll * 16384 * 36},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GfxDeviceStats stats;
        stats.SetScreenParams(row.width, row.height, row.back, row.front, row.depth, row.antialiasing);
        EXPECT_EQ(stats.screenBytes, row.bytes);
    }

    // Negative values keep what was set before.
    GfxDeviceStats stats;
    stats.SetScreenParams(10, 10, 4, 4, 2, 2);
    // Only the width changes: 200 pixels times 4 front bytes plus two samples of 4 + 2 bytes gives
    // 3200.
    stats.SetScreenParams(20, 10, -1, -1, -1, -1);
    EXPECT_EQ(stats.screenBackBytes, 4);
    EXPECT_EQ(stats.screenAntialiasing, 2);
    EXPECT_EQ(stats.screenBytes, 20 * 10 * (4 + 2 * 6));
}

TEST(GfxDeviceStats, PrimitiveCountsByTopology)
{
    struct Row
    {
        const char* name;
        int count;
        int topology;
        int primitives;
    };
    // Leftover indices are dropped, so 7 line indices give 3 lines. Strips too short for one
    // primitive give 0, not a negative count. Quads count as two triangles each, so 8 indices give
    // 4.
    const Row rows[] = {
        {"triangles", 9, kPrimitiveTriangles, 3},
        {"strip of 2", 2, kPrimitiveTriangleStrip, 0},
        {"strip of 5", 5, kPrimitiveTriangleStrip, 3},
        {"strip of 1", 1, kPrimitiveTriangleStrip, 0},
        {"8 quad indices", 8, kPrimitiveQuads, 4},
        {"lines", 7, kPrimitiveLines, 3},
        {"line strip", 4, kPrimitiveLineStrip, 3},
        {"empty line strip", 0, kPrimitiveLineStrip, 0},
        {"points", 5, kPrimitivePoints, 5},
        {"unknown topology", 9, 17, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetPrimitiveCount(row.count, row.topology), row.primitives);
    }
}

TEST(GfxDeviceStats, SaveAndRestoreKeepTheNewerRenderTextureMemory)
{
    GfxDeviceNull device;
    device.AddBatchingStats(10, 20, 3);
    // A reference to the device's own counters, so later saves, restores and resets are visible
    // through it.
    GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedDrawCalls, 3);
    EXPECT_EQ(stats.batchedTriangles, 10);
    EXPECT_EQ(stats.batchedVertices, 20);

    device.SaveStats();
    stats.AddDrawCall(4, 12, 0);
    // Memory in use is a current level, not a per-frame count. Restoring rolls the draw call back
    // to 0 but must keep the 4096, and so must a reset.
    stats.renderTextureBytes = 4096;
    device.RestoreStats();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.renderTextureBytes, 4096);

    device.ResetFrameStats();
    EXPECT_EQ(stats.batches, 0);
    EXPECT_EQ(stats.renderTextureBytes, 4096);
}
