#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/ArrayTransforms.h"
#include "Runtime/Core/Math/Rotation.h"

namespace
{
Matrix4x4f SomeMatrix()
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.2f, 0.4f, 0.6f)), Vector3f(2, 1, 0.5f));
    m[3] = 7.0f; // row 3 is ignored: no division by w
    return m;
}

const Vector3f kPoints[] = {Vector3f(0, 0, 0), Vector3f(1, -2, 3), Vector3f(-4, 5, 0.5f)};
} // namespace

TEST(ArrayTransforms, PointsAndDirections)
{
    const Matrix4x4f m = SomeMatrix();
    Vector3f points[3], directions[3];
    TransformPointArray(m, kPoints, points, 3);
    TransformDirectionArray(m, kPoints, directions, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m.MultiplyPoint3(kPoints[i]), points[i]);
        EXPECT_EQ(m.MultiplyVector3(kPoints[i]), directions[i]);
    }

    // In place.
    Vector3f inPlace[3] = {kPoints[0], kPoints[1], kPoints[2]};
    TransformPointArray(m, inPlace, inPlace, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(points[i], inPlace[i]);
}

TEST(ArrayTransforms, StridedReadsAndWritesOnlyTheVectors)
{
    // Interleaved vertices: a position then a 4-byte tag, 16 bytes each.
    struct Vertex
    {
        Vector3f position;
        unsigned tag;
    };
    const Matrix4x4f m = SomeMatrix();
    Vertex in[3], out[3];
    for (int i = 0; i < 3; ++i)
    {
        in[i] = {kPoints[i], 0xA0u + i};
        out[i] = {Vector3f(), 0xB0u + i};
    }
    TransformPointArrayStrided(m, in, sizeof(Vertex), out, sizeof(Vertex), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m.MultiplyPoint3(kPoints[i]), out[i].position);
        EXPECT_EQ(0xB0u + i, out[i].tag);
    }
    TransformDirectionArrayStrided(m, in, sizeof(Vertex), in, sizeof(Vertex), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m.MultiplyVector3(kPoints[i]), in[i].position);
        EXPECT_EQ(0xA0u + i, in[i].tag);
    }
}

TEST(ArrayTransforms, CountBelowOneWritesNothing)
{
    const Matrix4x4f m = SomeMatrix();
    for (int count : {0, -1, -100})
    {
        Vector3f out[1] = {Vector3f(9, 9, 9)};
        TransformPointArray(m, kPoints, out, count);
        TransformDirectionArray(m, kPoints, out, count);
        TransformPointArrayStrided(m, kPoints, 12, out, 12, count);
        TransformDirectionArrayStrided(m, kPoints, 12, out, 12, count);
        EXPECT_EQ(Vector3f(9, 9, 9), out[0]);
    }
}
