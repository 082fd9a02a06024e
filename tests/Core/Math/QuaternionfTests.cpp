/*
 * Checks quaternion products, interpolation and angles, then the vector helpers OrthoNormalize and
 * NormalizeRobust, against values worked out by hand or by a second route. Angles are in radians.
 * Degenerate input is covered along with ordinary input: opposite quaternions, zero and parallel
 * vectors, and components too small or too large to square.
 */
#include "tests/Support/MathExpectations.h"
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/NormalizeRobust.h"
#include "Runtime/Core/Math/OrthoNormalize.h"
#include "Runtime/Core/Math/Quaternionf.h"

TEST(Quaternionf, ProductAppliesTheRightOperandFirst)
{
    const Quaternionf aboutZ = AxisAngleRotation(Vector3f::zAxis, 1.5707964f);
    const Quaternionf aboutX = AxisAngleRotation(Vector3f::xAxis, 1.5707964f);
    // x -> y (about z), then y -> z (about x).
    const Vector3f v = RotateVectorByQuat(aboutX * aboutZ, Vector3f::xAxis);
    EXPECT_NEAR(0.0f, v.x, 1e-6f);
    EXPECT_NEAR(0.0f, v.y, 1e-6f);
    EXPECT_NEAR(1.0f, v.z, 1e-6f);
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), Quaternionf());
}

TEST(Quaternionf, Slerp)
{
    const Quaternionf q1 = Quaternionf::identity;
    const Quaternionf q2 = AxisAngleRotation(Vector3f::yAxis, 1.5707964f);
    ExpectQuaternionNear(q1, Slerp(q1, q2, 0.0f), 1e-6f);
    ExpectQuaternionNear(q2, Slerp(q1, q2, 1.0f), 1e-6f);
    ExpectQuaternionNear(AxisAngleRotation(Vector3f::yAxis, 0.78539819f), Slerp(q1, q2, 0.5f), 1e-6f);
    // Not clamped: t = 2 goes on to a half turn.
    ExpectQuaternionNear(AxisAngleRotation(Vector3f::yAxis, 3.1415927f), Slerp(q1, q2, 2.0f), 1e-6f);

    // Shorter arc: -q2 is the same rotation and gives the same path.
    ExpectQuaternionNear(Slerp(q1, q2, 0.3f), Slerp(q1, -q2, 0.3f), 1e-6f);

    // q2 = -q1 returns q1 for every t.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
        ExpectQuaternionNear(q2, Slerp(q2, -q2, t), 1e-6f);

    // A dot of exactly 0.95 takes the normalised linear branch.
    const Quaternionf near(std::sqrt(1.0f - 0.95f * 0.95f), 0, 0, 0.95f);
    // The dot with the identity is just w, so it is exactly 0.95. The assertion keeps the case on
    // the threshold itself, since a rounded value beside it could take the other branch.
    ASSERT_EQ(0.95f, Dot(q1, near));
    const Quaternionf lerp = q1 + (near - q1) * 0.5f;
    ExpectQuaternionNear(lerp / Magnitude(lerp), Slerp(q1, near, 0.5f), 1e-7f);
}

TEST(Quaternionf, AngleBetween)
{
    const Quaternionf q = AxisAngleRotation(Normalize(Vector3f(1, 2, 3)), 0.8f);
    // Near zero the cosine is flat, 1 - a*a/2, so an error of 1e-7 in a dot product already means
    // an angle of about 4.5e-4. Hence the wide tolerance.
    EXPECT_NEAR(0.0f, AngleBetween(q, -q), 1e-3f);
    EXPECT_NEAR(0.8f, AngleBetween(Quaternionf::identity, q), 1e-5f);
    // Slightly over unit length does not give NaN.
    EXPECT_EQ(0.0f, AngleBetween(q * 1.0001f, q * 1.0001f));
}

TEST(OrthoNormalize, Cases)
{
    // A zero u has no direction and becomes the x axis; v is already perpendicular to that and is
    // only scaled.
    Vector3f u(0, 0, 0), v(0, 3, 0);
    OrthoNormalize(&u, &v);
    EXPECT_EQ(Vector3f(1, 0, 0), u);
    EXPECT_EQ(Vector3f(0, 1, 0), v);

    // Taking u's share out of (0, 0, 5) leaves nothing, so v falls back to the perpendicular that
    // OrthoNormalVector picks for the normalised u.
    u = Vector3f(0, 0, 2);
    v = Vector3f(0, 0, 5); // parallel
    OrthoNormalize(&u, &v);
    EXPECT_EQ(Vector3f(0, 0, 1), u);
    EXPECT_EQ(OrthoNormalVector(u), v);

    u = Vector3f(2, 0, 0);
    v = Vector3f(1, 1, 0);
    OrthoNormalize(&u, &v);
    EXPECT_EQ(Vector3f(1, 0, 0), u);
    EXPECT_NEAR(1.0f, v.y, 1e-6f);
    EXPECT_NEAR(0.0f, v.x, 1e-6f);

    for (const Vector3f& n : {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(0.3f, -0.5f, 0.8f)})
    {
        const Vector3f p = OrthoNormalVector(n);
        EXPECT_NEAR(0.0f, Dot(p, n), 1e-6f);
        EXPECT_NEAR(1.0f, Magnitude(p), 1e-6f);
    }
}

TEST(NormalizeRobust, Cases)
{
    // The vector is first divided by its largest absolute component. For (0, 3, 4) that gives (0,
    // 0.75, 1) of length 1.25, so the scaled inverse is 0.8, and 0.8 / 4 is the true inverse
    // length 0.2. Squaring 2e38 directly would exceed the float range.
    struct Row
    {
        const char* name;
        Vector3f v;
        Vector3f expected;
        float expectedScaledInverse, expectedLargest, expectedInverseLength;
    };
    const Row rows[] = {
        {"3-4-5", Vector3f(0, 3, 4), Vector3f(0, 0.6f, 0.8f), 0.8f, 4.0f, 0.2f},
        {"below the threshold is zero", Vector3f(1e-6f, 0, 0), Vector3f(0, 1, 0), 0.0f, 1.0f, 0.0f},
        {"negative largest", Vector3f(0, 0, -2), Vector3f(0, 0, -1), 1.0f, 2.0f, 0.5f},
        {"tie goes to x", Vector3f(-1, 1, 0), Vector3f(-0.70710677f, 0.70710677f, 0), 0.70710677f, 1.0f,
         0.70710677f},
        {"would overflow a plain length", Vector3f(1.5e38f, 2e38f, 0), Vector3f(0.6f, 0.8f, 0), 0.8f, 2e38f,
         4e-39f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // No row expects -1, so an output that is never written fails.
        float scaledInverse = -1, largest = -1, inverseLength = -1;
        const Vector3f n = NormalizeRobust(row.v, scaledInverse, largest);
        EXPECT_NEAR(row.expected.x, n.x, 1e-6f);
        EXPECT_NEAR(row.expected.y, n.y, 1e-6f);
        EXPECT_NEAR(row.expected.z, n.z, 1e-6f);
        EXPECT_NEAR(row.expectedScaledInverse, scaledInverse, 1e-6f);
        EXPECT_FLOAT_EQ(row.expectedLargest, largest);
        EXPECT_EQ(n, NormalizeRobustWithInverseLength(row.v, inverseLength));
        EXPECT_FLOAT_EQ(row.expectedInverseLength, inverseLength);
    }
}
