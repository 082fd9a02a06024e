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
    // Counts around the four-point blocks: block only, tail only, both.
    const Matrix4x4f m = SomeMatrix();
    for (int count : {1, 3, 4, 5, 8, 11})
    {
        SCOPED_TRACE(count);
        std::vector<Vector3f> in;
        for (int i = 0; i < count; ++i)
            in.push_back(Vector3f(float(i) - 2.5f, kPoints[i % 3].y * float(i), 0.25f * float(i * i)));
        std::vector<Vector3f> points(in.size()), directions(in.size());
        TransformPointArray(m, in.data(), points.data(), count);
        TransformDirectionArray(m, in.data(), directions.data(), count);
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ(m.MultiplyPoint3(in[i]), points[i]) << i;
            EXPECT_EQ(m.MultiplyVector3(in[i]), directions[i]) << i;
        }

        // In place.
        std::vector<Vector3f> inPlace = in;
        TransformPointArray(m, inPlace.data(), inPlace.data(), count);
        EXPECT_EQ(points, inPlace);
        inPlace = in;
        TransformDirectionArray(m, inPlace.data(), inPlace.data(), count);
        EXPECT_EQ(directions, inPlace);
    }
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
