/*
 * Checks the built-in shapes and immediate-mode drawing by what reaches the device. The recording
 * device gives a trace line with topology, counts and bounds, and the frame statistics give the
 * number of draws.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include <gtest/gtest.h>

TEST(ImmediateShape, CubeAndDodecahedron)
{
    struct Row
    {
        const char* name;
        int shape;
        const char* draw;
    };
    // The cube has 4 vertices on each of 6 faces, and its bounds are the centre (1, 2, 3) plus and
    // minus 0.5. The dodecahedron's 12 pentagons take 3 triangles each: 36 triangles, 108 unshared
    // vertices.
    const Row rows[] = {
        {"cube", 0, "Immediate topology=2 vertices=24 primitives=12 bounds=(0.5 1.5 2.5)-(1.5 2.5 3.5)"},
        {"dodecahedron", 1,
         "Immediate topology=0 vertices=108 primitives=36 bounds=(0.018 1.06606 2.205)-(1.982 2.93394 "
         "3.795)"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        RecordingGfxDevice device;
        device.ImmediateShape(1, 2, 3, row.shape == 0 ? 0.5f : 1.0f / 1.258408f, row.shape);
        ASSERT_FALSE(device.GetTrace().empty());
        EXPECT_EQ(device.GetTrace().back(), row.draw);
        EXPECT_EQ(device.GetFrameStats().drawCalls, 1);
    }
}

TEST(ImmediateShape, UnknownShapesDrawNothing)
{
    RecordingGfxDevice device;
    LogCapture capture;
    // Shape 2 is past the two known ones: one log entry, no draw.
    device.ImmediateShape(0, 0, 0, 1, 2);
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains("Unknown ImmediateShape"));
    EXPECT_EQ(device.GetFrameStats().drawCalls, 0);
}

TEST(ImmediateMode, LongListsAreDrawnInChunks)
{
    GfxDeviceNull device;
    device.ImmediateBegin(kPrimitiveTriangles);
    for (int i = 0; i < 3000; ++i)
        device.ImmediateVertex((float)i, 0, 0);
    device.ImmediateEnd();
    // 2046 vertices (the first multiple of 3 above 2043) then the remaining 954.
    EXPECT_EQ(device.GetFrameStats().drawCalls, 2);
    EXPECT_EQ(device.GetFrameStats().vertices, 3000);
    // Splitting at a multiple of 3 keeps triangles whole: 682 + 318 = 1000.
    EXPECT_EQ(device.GetFrameStats().triangles, 1000);

    device.ImmediateBegin(9); // not an immediate-mode primitive: nothing is collected
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    EXPECT_EQ(device.GetFrameStats().drawCalls, 2);
}
