/*
 * Checks the conversions between Euler angles, quaternions and 3x3 matrices, and the rotations
 * built from a view direction or from two directions. Most of the checks go there and back or
 * apply the result to a vector, because one rotation can have several correct representations.
 * Output variables start with values that cannot pass for a result, which shows whether a call
 * wrote them.
 */
#include "tests/Support/MathExpectations.h"
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rotation.h"

namespace
{
const float kTwoPi = 6.2831855f;

// q and -q are the same rotation.
void ExpectSameRotation(const Quaternionf& expected, const Quaternionf& actual, float tolerance)
{
    // For unit quaternions the dot is the cosine of half the angle between the rotations, and fabs
    // accepts either sign. It is flat near 1: a tolerance of 1e-5 still lets through about 0.009
    // radians.
    EXPECT_NEAR(1.0f, std::fabs(Dot(expected, actual)), tolerance);
}

} // namespace

TEST(Rotation, EulerOrderIsZThenXThenY)
{
    // Three different angles, one of them negative, so that a swapped axis or order gives another
    // rotation. The rightmost factor, z, is applied first.
    const Vector3f euler(0.4f, -1.1f, 0.7f);
    const Quaternionf expected = AxisAngleRotation(Vector3f::yAxis, euler.y) *
                                 AxisAngleRotation(Vector3f::xAxis, euler.x) *
                                 AxisAngleRotation(Vector3f::zAxis, euler.z);
    ExpectQuaternionNear(expected, EulerToQuaternion(euler), 1e-6f);

    ExpectQuaternionNear(Quaternionf(0, 0.70710678f, 0, 0.70710678f),
                         EulerToQuaternion(Vector3f(0, kTestPi / 2, 0)), 1e-6f);
}

TEST(Rotation, EulerRoundTrips)
{
    struct Row
    {
        const char* name;
        Vector3f euler;
        bool expectedResult;
        Vector3f expectedEuler;
    };
    // Angles come back in the range from 0 to two pi: -0.5 returns as 5.783 and -pi/2 as 4.712.
    // The flag is false at the poles, x = pi/2 or -pi/2, where y and z turn about the same axis
    // and cannot be told apart, yet the angles are still written.
    const Row rows[] = {
        {"quarter turn about y", Vector3f(0, kTestPi / 2, 0), true, Vector3f(0, kTestPi / 2, 0)},
        {"all three axes", Vector3f(0.5f, 1.0f, 1.5f), true, Vector3f(0.5f, 1.0f, 1.5f)},
        {"negative angle wraps", Vector3f(0, -0.5f, 0), true, Vector3f(0, kTwoPi - 0.5f, 0)},
        {"close to the pole still decomposes", Vector3f(1.52f, 0.3f, 0.2f), true,
         Vector3f(1.52f, 0.3f, 0.2f)},
        {"at the upper pole", Vector3f(kTestPi / 2, 0.3f, 0), false, Vector3f(1.5707964f, 0.3f, 0)},
        {"at the lower pole wraps x", Vector3f(-kTestPi / 2, 0, 0), false, Vector3f(4.712389f, 0, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Quaternionf q = EulerToQuaternion(row.euler);
        Vector3f back(9, 9, 9);
        EXPECT_EQ(row.expectedResult, QuaternionToEuler(back, q));
        // The tolerance is wide because the sine of x flattens towards the pole: cos(1.52) is
        // about 0.05, so an error in the sine grows about twentyfold in the angle.
        ExpectVectorNear(row.expectedEuler, back, 2e-3f);
        // Whatever the result flag, the angles rebuild the same rotation.
        ExpectSameRotation(q, EulerToQuaternion(back), 1e-5f);
    }
}

TEST(Rotation, MatrixToEulerAtThePolesSetsZToZero)
{
    // x = -pi/2 with some y and z: at the pole z folds into y.
    const Quaternionf q = EulerToQuaternion(Vector3f(-kTestPi / 2, 0.3f, 0.2f));
    Vector3f euler;
    EXPECT_FALSE(QuaternionToEuler(euler, q));
    // x and z are compared exactly. At this pole the two turns add up, so y has to carry 0.3 + 0.2
    // = 0.5 for the rebuilt rotation to match.
    EXPECT_EQ(4.712389f, euler.x);
    EXPECT_EQ(0.0f, euler.z);
    ExpectSameRotation(q, EulerToQuaternion(euler), 1e-5f);
}

TEST(Rotation, MatrixToQuaternionBranches)
{
    struct Row
    {
        const char* name;
        Quaternionf q;
    };
    // The trace of a rotation by angle a is 1 + 2 cos a: 3 for the identity, -1 for a half turn,
    // about -0.98 for 3 radians. With a negative trace w is near zero and no good divisor, so the
    // half turns make each diagonal element the largest in turn.
    const Row rows[] = {
        {"identity (positive trace)", Quaternionf::identity},
        {"half turn about x", Quaternionf(1, 0, 0, 0)},
        {"half turn about y (trace -1, largest diagonal 1)", Quaternionf(0, 1, 0, 0)},
        {"half turn about z", Quaternionf(0, 0, 1, 0)},
        {"large angle about a skew axis", AxisAngleRotation(Normalize(Vector3f(1, 2, 3)), 3.0f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Matrix3x3f m;
        QuaternionToMatrix(row.q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        ExpectSameRotation(row.q, back, 1e-6f);
        EXPECT_NEAR(1.0f, Magnitude(back), 1e-6f);
    }
    // The matrix here is diag(-1, 1, -1), without rounding, so the result is compared exactly,
    // sign included.
    Matrix3x3f halfTurnY;
    QuaternionToMatrix(Quaternionf(0, 1, 0, 0), halfTurnY);
    Quaternionf q;
    MatrixToQuaternion(halfTurnY, q);
    EXPECT_EQ(Quaternionf(0, 1, 0, 0), q);

    // A scaled rotation still yields a unit quaternion.
    Matrix3x3f scaled, s;
    QuaternionToMatrix(AxisAngleRotation(Vector3f::zAxis, 0.5f), scaled);
    // SetScale returns the matrix it has set. The trace becomes about 8.27, while a pure rotation
    // never exceeds 3.
    scaled *= s.SetScale(Vector3f(3, 3, 3));
    MatrixToQuaternion(scaled, q);
    EXPECT_NEAR(1.0f, Magnitude(q), 1e-6f);
}

TEST(Rotation, LookRotation)
{
    Quaternionf q(5, 5, 5, 5);
    EXPECT_TRUE(LookRotationToQuaternion(Vector3f(0, 0, 1), Vector3f(0, 1, 0), q));
    ExpectQuaternionNear(Quaternionf::identity, q, 1e-6f);

    // Looking along +x with y up turns z onto x.
    EXPECT_TRUE(LookRotationToQuaternion(Vector3f(3, 0, 0), Vector3f(0, 1, 0), q));
    ExpectVectorNear(Vector3f(1, 0, 0), RotateVectorByQuat(q, Vector3f::zAxis), 1e-6f);
    ExpectVectorNear(Vector3f(0, 1, 0), RotateVectorByQuat(q, Vector3f::yAxis), 1e-6f);

    struct Row
    {
        const char* name;
        Vector3f forward, up;
    };
    // In these rows forward and up span no plane, so there is no sideways axis to build from.
    const Row failing[] = {
        {"forward parallel to up", Vector3f(0, 1, 0), Vector3f(0, 1, 0)},
        {"zero forward", Vector3f(0, 0, 0), Vector3f(0, 1, 0)},
        {"zero up", Vector3f(0, 0, 1), Vector3f(0, 0, 0)},
    };
    for (const Row& row : failing)
    {
        SCOPED_TRACE(row.name);
        // The two versions fail differently: the quaternion one leaves its output alone, while the
        // matrix one overwrites it with the identity. The scale of 7 below makes that overwrite
        // visible.
        Quaternionf untouched(1, 2, 3, 4);
        EXPECT_FALSE(LookRotationToQuaternion(row.forward, row.up, untouched));
        EXPECT_EQ(Quaternionf(1, 2, 3, 4), untouched);
        Matrix3x3f m;
        m.SetScale(Vector3f(7, 7, 7));
        EXPECT_FALSE(LookRotationToMatrix(row.forward, row.up, m));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Matrix3x3f::identity[i], m[i]);
    }
}

TEST(Rotation, FromToRotation)
{
    struct Row
    {
        const char* name;
        Vector3f from, to;
    };
    const Row rows[] = {
        {"quarter turn", Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {"skew", Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-2, 0.5f, 1))},
        {"same direction", Vector3f(0, 0, 1), Vector3f(0, 0, 1)},
        {"opposite along y", Vector3f(0, 1, 0), Vector3f(0, -1, 0)},
        {"opposite skew", Normalize(Vector3f(1, 1, 1)), Normalize(Vector3f(-1, -1, -1))},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Matrix3x3f m = FromToRotationMatrix(row.from, row.to);
        ExpectVectorNear(row.to, m.MultiplyVector3(row.from), 1e-5f);
        // The quaternion version gets lengths 3 and 0.5 and must ignore them; the matrix version
        // above is given unit vectors. For opposite directions the cross product is zero, so the
        // axis has to be some chosen perpendicular.
        const Quaternionf q = FromToRotation(row.from * 3.0f, row.to * 0.5f);
        ExpectVectorNear(row.to, RotateVectorByQuat(q, row.from), 1e-5f);
    }

    // Opposite x axes: a = from x (0, 1, 0) = (0, 0, 1), half-turn about y.
    const Matrix3x3f flip = FromToRotationMatrix(Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    const float expected[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], flip[i]);

    // A vector without a usable direction gives the identity, and a length of 1e-6 already counts
    // as such.
    EXPECT_EQ(Quaternionf::identity, FromToRotation(Vector3f(0, 0, 0), Vector3f(1, 0, 0)));
    EXPECT_EQ(Quaternionf::identity, FromToRotation(Vector3f(1, 0, 0), Vector3f(0, 1e-6f, 0)));
}
