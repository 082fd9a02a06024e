/*
 * Checks boxes stored as centre and extent, and boxes stored as min and max, against values worked
 * out by hand: point distance, corner order, growing, combining and turning. Results that floats
 * hold exactly are compared with EXPECT_EQ, while those that pass through transforms get a
 * tolerance. The transform tests send one box through the rotation, matrix and corner routes and
 * require the same bounds from each, so an error in one route shows up as a disagreement.
 */
#include "tests/Support/MathExpectations.h"
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Math/Rotation.h"

TEST(AABB, SqrDistanceToAABB)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Row
    {
        const char* name;
        Vector3f point;
        float expected;
    };
    // The result adds the squared overshoot of each axis: (2, -3, 4) lies 1, 2 and 3 past the box,
    // giving 1 + 4 + 9 = 14. An axis within the box adds nothing.
    const Row rows[] = {
        {"inside", Vector3f(0.5f, -0.5f, 0), 0.0f},
        {"on a face", Vector3f(1, 0, 0), 0.0f},
        {"on a corner", Vector3f(-1, 1, -1), 0.0f},
        {"beyond one face", Vector3f(3, 0, 0), 4.0f},
        {"beyond the negative face", Vector3f(0, -4, 0), 9.0f},
        {"beyond a corner", Vector3f(2, -3, 4), 1.0f + 4.0f + 9.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, SqrDistanceToAABB(row.point, box));
    }
}

TEST(AABB, CornersOfBothForms)
{
    // The bounds are min (0.5, 1, 1) and max (1.5, 3, 5), from which the corner values below are
    // picked.
    const AABB box(Vector3f(1, 2, 3), Vector3f(0.5f, 1, 2));
    Vector3f corners[8];
    box.GetCorners(corners);
    EXPECT_EQ(box.GetMin(), corners[0]);
    EXPECT_EQ(box.GetMax(), corners[7]);
    EXPECT_EQ(Vector3f(1.5f, 1, 1), corners[1]); // bit 0: +x
    EXPECT_EQ(Vector3f(0.5f, 3, 1), corners[2]); // bit 1: +y
    EXPECT_EQ(Vector3f(0.5f, 1, 5), corners[4]); // bit 2: +z

    const MinMaxAABB minMax(box.GetMin(), box.GetMax());
    Vector3f minMaxCorners[8];
    minMax.GetCorners(minMaxCorners);
    // Same corners 0, 1, 4, 5; from corner 2 on the order differs (2 and 3, 6 and 7 swap).
    const int fromCentreExtent[8] = {0, 1, 3, 2, 4, 5, 7, 6};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[fromCentreExtent[i]], minMaxCorners[i]) << "corner " << i;

    // A zero extent is still a valid box, with its eight corners all on the centre.
    const AABB flat(Vector3f(4, 5, 6), Vector3f(0, 0, 0));
    flat.GetCorners(corners);
    for (const Vector3f& c : corners)
        EXPECT_EQ(Vector3f(4, 5, 6), c);
}

TEST(AABB, Encapsulate)
{
    AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    box.Encapsulate(Vector3f(0.5f, 0.5f, -0.5f));
    EXPECT_EQ(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), box);
    // The x range grows from -1..1 to -1..3, so the centre moves to 1 and the extent becomes 2; y
    // and z keep their ranges.
    box.Encapsulate(Vector3f(3, 0, 0));
    EXPECT_EQ(AABB(Vector3f(1, 0, 0), Vector3f(2, 1, 1)), box);
}

TEST(MinMaxAABB, EmptyAndCombine)
{
    const MinMaxAABB empty;
    EXPECT_TRUE(empty.IsEmpty());
    const MinMaxAABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const MinMaxAABB b(Vector3f(-1, 0.5f, 0.5f), Vector3f(0.5f, 2, 0.75f));
    EXPECT_FALSE(a.IsEmpty());

    // Starting from real bounds shows that combining overwrites the output instead of growing it.
    MinMaxAABB out(Vector3f(9, 9, 9), Vector3f(10, 10, 10));
    CombineMinMaxAABB(out, empty, empty);
    EXPECT_TRUE(out.IsEmpty());
    // An empty operand must change nothing on either side, so both argument orders are tried.
    CombineMinMaxAABB(out, empty, a);
    EXPECT_EQ(a.m_Min, out.m_Min);
    EXPECT_EQ(a.m_Max, out.m_Max);
    CombineMinMaxAABB(out, a, empty);
    EXPECT_EQ(a.m_Min, out.m_Min);
    EXPECT_EQ(a.m_Max, out.m_Max);
    CombineMinMaxAABB(out, a, b);
    EXPECT_EQ(Vector3f(-1, 0, 0), out.m_Min);
    EXPECT_EQ(Vector3f(1, 2, 1), out.m_Max);
}

TEST(AABBTransform, RotationGrowsTheBox)
{
    const AABB unit(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // A quaternion holds the sine and cosine of half the angle, hence pi / 8 for a turn of 45
    // degrees.
    const Quaternionf aboutZ45(0, 0, std::sin(0.39269908f), std::cos(0.39269908f));
    AABB out;
    TransformAABB(unit, Vector3f(1, 2, 3), aboutZ45, out);
    ExpectVectorNear(Vector3f(1, 2, 3), out.m_Center, 1e-6f);
    // The corner (1, 1) turns to (0, sqrt(2)), which sets the new half size on x and y.
    ExpectVectorNear(Vector3f(std::sqrt(2.0f), std::sqrt(2.0f), 1), out.m_Extent, 1e-6f);
}

TEST(AABBTransform, FormsAgree)
{
    const AABB box(Vector3f(1, -2, 0.5f), Vector3f(0.5f, 2, 1));
    const Vector3f position(3, 4, -5);
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.3f, 1.1f, -0.4f));
    Matrix4x4f m;
    m.SetTR(position, rotation);

    AABB byRotation, byMatrix, byCorners;
    TransformAABB(box, position, rotation, byRotation);
    TransformAABBByMatrix(box, m, byMatrix);
    TransformAABBByMatrixCorners(box, m, byCorners);
    ExpectVectorNear(byRotation.m_Center, byMatrix.m_Center, 1e-5f);
    ExpectVectorNear(byRotation.m_Extent, byMatrix.m_Extent, 1e-5f);
    ExpectVectorNear(byRotation.m_Center, byCorners.m_Center, 1e-5f);
    ExpectVectorNear(byRotation.m_Extent, byCorners.m_Extent, 1e-5f);

    // The inverse brings the centre back; the extent only grows.
    AABB back;
    InverseTransformAABB(byRotation, position, rotation, back);
    ExpectVectorNear(box.m_Center, back.m_Center, 1e-5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(back.m_Extent[i], box.m_Extent[i] - 1e-5f);

    // A scaling matrix scales the extent.
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 3, -4));
    TransformAABBByMatrix(box, scale, byMatrix);
    // The extent takes the absolute scale, 1 * 4 on z, while the centre keeps the sign, 0.5 * -4 =
    // -2.
    ExpectVectorNear(Vector3f(1, 6, 4), byMatrix.m_Extent, 1e-6f);
    ExpectVectorNear(Vector3f(2, -6, -2), byMatrix.m_Center, 1e-6f);
}
