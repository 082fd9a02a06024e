/*
 * Checks the viewport helpers: pixel rounding, clipping, vertical flipping, frustum plane
 * extraction and the scoped matrix saver. The rectangle and plane cases compare returned values
 * with hand-computed ones. The others set state on a recording device and read it back.
 */
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(ViewportUtilitiesTest, RoundingClippingAndFlipping)
{
    // The edges are rounded, not the size. In x, 0.4 goes to 0 and the right edge 10.6 to 11,
    // giving width 11 although the input width is 10.2.
    EXPECT_EQ((RectInt{0, 1, 11, 10}), RoundRectToPixels(Rectf(0.4f, 0.6f, 10.2f, 10.2f)));
    // In y, 1.5 rounds to 2 and the far edge 2.4 also to 2, so a thin rect can collapse to height
    // 0.
    EXPECT_EQ((RectInt{-1, 2, 2, 0}), RoundRectToPixels(Rectf(-0.6f, 1.5f, 1.2f, 0.9f)));

    struct ClipCase
    {
        const char* name;
        Rectf rect, clip, expected;
    };
    // A disjoint rect keeps its position and gets size zero, never a negative size.
    const ClipCase clips[] = {
        {"inside", {10, 10, 5, 5}, {0, 0, 100, 100}, {10, 10, 5, 5}},
        {"overlapping", {90, -10, 20, 20}, {0, 0, 100, 100}, {90, 0, 10, 10}},
        {"disjoint", {200, 200, 5, 5}, {0, 0, 100, 100}, {200, 200, 0, 0}},
    };
    for (const ClipCase& c : clips)
    {
        SCOPED_TRACE(c.name);
        Rectf rect = c.rect;
        ClipRect(rect, c.clip);
        EXPECT_EQ(c.expected, rect);
    }

    RecordingGfxDevice device;
    // Bottom-up like OpenGL and not flipping its projection: the rect stays.
    RectInt kept{0, 0, 100, 50};
    FlipViewportForDevice(device, kept, 480);
    EXPECT_EQ((RectInt{0, 0, 100, 50}), kept);
    device.SetFlipProjectionY(true);
    RectInt flipped{0, 0, 100, 50};
    // The flipped y is 480 - (0 + 50) = 430; x and the size stay.
    FlipViewportForDevice(device, flipped, 480);
    EXPECT_EQ((RectInt{0, 430, 100, 50}), flipped);

    // Rounding comes before the flip, which is still switched on: y 20.6 becomes 21, and the edges
    // 10.4 and 109.9 become 10 and 110, giving width 100.
    SetViewportFromRect(device, Rectf(10.4f, 20.6f, 99.5f, 50.2f), 480);
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(10, viewport[0]);
    EXPECT_EQ(480 - 21 - 50, viewport[1]);
    EXPECT_EQ(100, viewport[2]);
    EXPECT_EQ(50, viewport[3]);
}

TEST(ViewportUtilitiesTest, ProjectionPlanesAreUnitAndFaceInwards)
{
    Matrix4x4f projection;
    projection.SetOrtho(-2, 2, -1, 1, 0.5f, 10);
    Plane planes[6];
    ExtractProjectionPlanes(projection, planes);
    // The camera looks down -Z: a point inside is in front of all six; distances in world units.
    const Vector3f inside(0, 0, -5);
    for (const Plane& plane : planes)
    {
        // Unit normals are what make the plane distances below true world distances.
        EXPECT_NEAR(1.0f, Magnitude(plane.normal), 1e-5f);
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
    }
    EXPECT_NEAR(2.0f, planes[0].GetDistanceToPoint(inside), 1e-5f); // left
    EXPECT_NEAR(1.0f, planes[3].GetDistanceToPoint(inside), 1e-5f); // top
    EXPECT_NEAR(4.5f, planes[4].GetDistanceToPoint(inside), 1e-5f); // near
    EXPECT_NEAR(5.0f, planes[5].GetDistanceToPoint(inside), 1e-5f); // far

    // The pixel rect's far corner (200, 100) must land on (1, 1) in clip space, so y grows
    // upwards.
    const Matrix4x4f pixel = SetupPixelProjection(Rectf(0, 0, 200, 100));
    Vector3f corner;
    ASSERT_TRUE(pixel.PerspectiveMultiplyPoint3(Vector3f(200, 100, 0), corner));
    EXPECT_NEAR(1.0f, corner.x, 1e-6f);
    EXPECT_NEAR(1.0f, corner.y, 1e-6f);
}

TEST(ViewportUtilitiesTest, MatrixSaverRestoresAndRefreshesClipPlanes)
{
    RecordingGfxDevice device;
    Matrix4x4f view, projection, world;
    view.SetTranslate(Vector3f(1, 2, 3));
    projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10);
    world.SetScale(Vector3f(2, 2, 2));
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
    device.SetWorldMatrix(world);
    {
        // The saver restores the matrices when this block ends, so the checks must stay outside
        // it. All three matrices are overwritten inside.
        GfxMatrixStateSaver saver(device);
        LoadFullScreenOrthoMatrix(-1, 100, false, device);
        Matrix4x4f other;
        other.SetIdentity();
        device.SetWorldMatrix(other);
    }
    // A bytewise comparison demands the exact saved values, not merely close ones.
    EXPECT_EQ(0, std::memcmp(view.GetPtr(), device.GetViewMatrix(), sizeof(float) * 16));
    EXPECT_EQ(0, std::memcmp(projection.GetPtr(), device.GetProjectionMatrix(), sizeof(float) * 16));
    EXPECT_EQ(0, std::memcmp(world.GetPtr(), device.GetWorldMatrix(), sizeof(float) * 16));
    // The left clip plane of the restored camera: x >= -1 in view space, view moved by +1 in x.
    int first = -1;
    ASSERT_TRUE(IsBuiltinVectorParamName("vorna_CameraWorldClipPlanes0", &first));
    const Vector4f left = device.GetBuiltinParamValues().GetVectorParam(first);
    // View x is world x + 1, so x + 1 >= -1 becomes x + 2 >= 0: normal x is 1 and the distance
    // term 2. The world scale plays no part. This shows that restoring also recomputes values
    // derived from the matrices.
    EXPECT_NEAR(1.0f, left.x, 1e-5f);
    EXPECT_NEAR(2.0f, left.w, 1e-5f);
}
