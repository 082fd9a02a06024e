/*
 * Derives frustum corners, planes, slices, bounding spheres and a spot light pyramid from matrices
 * and checks them against known geometry. One camera supplies the view-projection matrix: its
 * inverse gives the world-space corners and its rows give the culling planes, so the two
 * derivations check each other. The corner order is shared by the tests: 0 to 3 are the near
 * corners and i + 4 is the far corner on the same edge as i.
 */
#include "tests/Support/MathExpectations.h"
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/Intersection.h"

namespace
{
// Each face goes round in the order (-, -), (+, -), (+, +), (-, +) on x and y, first at z = -1 and
// then at z = 1.
const Vector3f kClipCube[8] = {
    Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
    Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1),
};

// The camera code's plane extraction, here to check the culling against a real projection:
// rows R3 +- R0, R3 +- R1, R3 +- R2 (left, right, bottom, top, near, far), normalised.
void ExtractPlanes(const Matrix4x4f& m, Plane planes[6])
{
    for (int i = 0; i < 6; ++i)
    {
        // Pairs of planes share a row and odd indices subtract it: i = 5 gives R3 - R2, the far
        // plane.
        const int row = i / 2;
        const float sign = (i % 2) ? -1.0f : 1.0f;
        planes[i] = Plane(m.Get(3, 0) + sign * m.Get(row, 0), m.Get(3, 1) + sign * m.Get(row, 1),
                          m.Get(3, 2) + sign * m.Get(row, 2), m.Get(3, 3) + sign * m.Get(row, 3));
        // Unit normals turn plane distances into world units, which the near plane check of 0.5
        // depends on.
        planes[i].Normalize();
    }
}

Matrix4x4f CameraViewProjection()
{
    Matrix4x4f projection, view, viewProjection;
    // With 60 degrees of vertical view and aspect 1.5, the half height 10 units ahead is 10 *
    // tan(30) = 5.77 and the half width 8.66.
    projection.SetPerspective(60, 1.5f, 0.5f, 100);
    view.SetTRInverse(Vector3f(0, 2, 10), Quaternionf::identity); // camera at (0, 2, 10) looking along -z
    // Projection times view takes world points to clip space, so planes read from the product are
    // in world space.
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    return viewProjection;
}
} // namespace

TEST(Frustum, CornersFromMatrix)
{
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(Matrix4x4f::identity, corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kClipCube[i], corners[i]) << "corner " << i;

    // The inverse of a projection gives corners on its near (z = -1) and far (z = -3) planes.
    Matrix4x4f projection, inverse;
    // At 90 degrees the half width equals the distance, so the corners reach 1 on the near plane
    // and 3 on the far one.
    projection.SetPerspective(90, 1, 1, 3);
    ASSERT_TRUE(InvertMatrix4x4General(projection, inverse));
    GetFrustumCornersFromMatrix(inverse, corners);
    ExpectVectorNear(Vector3f(-1, -1, -1), corners[0], 1e-5f);
    ExpectVectorNear(Vector3f(1, 1, -1), corners[2], 1e-5f);
    ExpectVectorNear(Vector3f(-3, -3, -3), corners[4], 1e-5f);
    ExpectVectorNear(Vector3f(3, 1 * 3, -3), corners[6], 1e-5f);

    // A matrix that sends w to 0 gives the origin instead of dividing.
    Matrix4x4f flat = Matrix4x4f::identity;
    // Element 15 is the only term that feeds w in an identity matrix, so clearing it makes w zero
    // for each corner.
    flat[15] = 0.0f;
    GetFrustumCornersFromMatrix(flat, corners);
    for (const Vector3f& c : corners)
        EXPECT_EQ(Vector3f::zero, c);
}

TEST(Frustum, ExtractedPlanesCullBoxes)
{
    const Matrix4x4f viewProjection = CameraViewProjection();
    Plane planes[6];
    ExtractPlanes(viewProjection, planes);
    for (const Plane& p : planes)
        EXPECT_NEAR(1.0f, Magnitude(p.normal), 1e-6f);

    // Every frustum corner lies on (or in front of) all six planes.
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrix4x4General(viewProjection, inverse));
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(inverse, corners);
    // A corner sits on three planes at once, so rounding may leave it slightly behind one; the
    // slack allows for that.
    for (const Vector3f& c : corners)
        EXPECT_LT(DistanceBehindNearestPlane(c, planes, 6), 1e-3f);
    // The near plane is 0.5 in front of the camera, in world units after normalising.
    EXPECT_NEAR(0.5f, DistanceBehindNearestPlane(Vector3f(0, 2, 10), &planes[4], 1), 1e-4f);

    struct Row
    {
        const char* name;
        AABB box;
        bool visible;
    };
    // The camera sits at z = 10, so the near plane is at z = 9.5 and the far plane at z = -90. The
    // side planes slant outwards: at the far face of the box at x = -11, z = -1, the left plane is
    // at -9.53, still short of the box's right side at -10.
    const Row rows[] = {
        {"in front of the camera", AABB(Vector3f(0, 2, 0), Vector3f(1, 1, 1)), true},
        {"behind the camera", AABB(Vector3f(0, 2, 15), Vector3f(1, 1, 1)), false},
        {"beyond the far plane", AABB(Vector3f(0, 2, -95), Vector3f(1, 1, 1)), false},
        {"straddling the far plane", AABB(Vector3f(0, 2, -90), Vector3f(1, 1, 1)), true},
        {"far off to the left", AABB(Vector3f(-50, 2, 0), Vector3f(1, 1, 1)), false},
        {"inside near the left plane", AABB(Vector3f(-7.5f, 2, 0), Vector3f(1, 1, 1)), true},
        {"straddling the left plane (x = -8.66 here)", AABB(Vector3f(-9, 2, 0), Vector3f(1, 1, 1)), true},
        {"just outside the left plane", AABB(Vector3f(-11, 2, 0), Vector3f(1, 1, 1)), false},
        {"enclosing the whole frustum", AABB(Vector3f(0, 0, 0), Vector3f(500, 500, 500)), true},
        {"above the top plane", AABB(Vector3f(0, 30, 0), Vector3f(1, 1, 1)), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.visible, IntersectAABBFrustum(row.box, planes));
    }
}

TEST(Frustum, SlicesAndBoundingSpheres)
{
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrix4x4General(CameraViewProjection(), inverse));
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(inverse, corners);

    Vector3f whole[8], slice[8];
    // The full range must return the corners exactly, which is stricter than it looks: a + (b - a)
    // * 1 can round away from b.
    InterpolateFrustumCorners(corners, 0.0f, 1.0f, whole);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], whole[i]);
    InterpolateFrustumCorners(corners, 0.25f, 0.5f, slice);
    for (int i = 0; i < 4; ++i)
    {
        ExpectVectorNear(corners[i] + (corners[i + 4] - corners[i]) * 0.25f, slice[i], 1e-4f);
        ExpectVectorNear((corners[i] + corners[i + 4]) * 0.5f, slice[i + 4], 1e-4f);
    }

    // Thin and thick slices take different branches; each sphere holds all eight corners.
    for (float t1 : {0.01f, 0.2f, 1.0f})
    {
        SCOPED_TRACE(t1);
        InterpolateFrustumCorners(corners, 0.0f, t1, slice);
        Vector3f center;
        // A negative start value makes the containment check fail if the radius is never written.
        float radius = -1;
        CalculateBoundingSphereFromFrustumPoints(slice, center, radius);
        ASSERT_TRUE(std::isfinite(radius));
        // Only containment is required, not the smallest possible sphere.
        for (const Vector3f& c : slice)
            EXPECT_LE(Magnitude(c - center), radius * 1.0001f + 1e-4f);
    }
}

TEST(Frustum, SphereFromFourPoints)
{
    const Vector3f center(1, -2, 3);
    const float radius = 2.5f;
    // Three of the points lie in the plane z = 3 and the third one lies off it, so exactly one
    // sphere passes through all four.
    const Vector3f points[4] = {center + Vector3f(radius, 0, 0), center + Vector3f(0, radius, 0),
                                center + Vector3f(0, 0, radius), center + Vector3f(0, -radius, 0)};
    Vector3f outCenter;
    float outRadius;
    CalculateSphereFrom4Points(points, outCenter, outRadius);
    ExpectVectorNear(center, outCenter, 1e-5f);
    EXPECT_NEAR(radius, outRadius, 1e-5f);

    // The corners of a square don't fix a single sphere. No status is returned, so the non-finite
    // centre is the sign of failure.
    const Vector3f coplanar[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)};
    CalculateSphereFrom4Points(coplanar, outCenter, outRadius);
    EXPECT_FALSE(std::isfinite(outCenter.x));
}

TEST(Frustum, SpotLightPyramid)
{
    Vector3f points[5];
    // The base lies at the range along +z, and its half width is the range divided by the second
    // argument: 10 / 1 = 10.
    ComputeSpotLightPyramid(10, 1, Matrix4x4f::identity, points);
    EXPECT_EQ(Vector3f(0, 0, 0), points[0]);
    EXPECT_EQ(Vector3f(-10, -10, 10), points[1]);
    EXPECT_EQ(Vector3f(10, -10, 10), points[2]);
    EXPECT_EQ(Vector3f(10, 10, 10), points[3]);
    EXPECT_EQ(Vector3f(-10, 10, 10), points[4]);

    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(1, 2, 3));
    // Here the half width is 4 / 2 = 2, so the first base corner is (1 - 2, 2 - 2, 3 + 4).
    ComputeSpotLightPyramid(4, 2, moved, points);
    EXPECT_EQ(Vector3f(1, 2, 3), points[0]);
    EXPECT_EQ(Vector3f(-1, 0, 7), points[1]);
}
