// Marker shapes drawn with the device's immediate-mode operations.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <cmath>

namespace
{
// Vertex directions of the dodecahedron: four rings of five, scaled so that the inscribed
// sphere has radius 1.
constexpr float kDodecahedronVertexScale = 1.258408f;

// Returns a vector of roughly unit length. Rings 0 and 1 start at 0 degrees, rings 2 and 3 are
// turned by half a step: ring 2 with i = 1 lies at 36 + 72 = 108 degrees. The modulo lets the
// faces ask for i + 1 = 5 and get vertex 0 again.
Vector3f DodecahedronDirection(int ring, int i)
{
    static const float kRingZ[4] = {0.795f, 0.188f, -0.188f, -0.795f};
    static const float kRingRadius[4] = {0.607f, 0.982f, 0.982f, 0.607f};
    const float degrees = (ring < 2 ? 0.0f : 36.0f) + 72.0f * (float)(i % 5);
    const float radians = degrees * 3.14159265358979323846f / 180.0f;
    return Vector3f(kRingRadius[ring] * std::cos(radians), kRingRadius[ring] * std::sin(radians),
                    kRingZ[ring]);
}

// The 12 faces as (ring, index) pairs: the top, five upper, five lower and the bottom face.
void DodecahedronFace(int face, Vector3f out[5])
{
    if (face == 0)
    {
        for (int i = 0; i < 5; ++i)
            out[i] = DodecahedronDirection(0, i);
    }
    else if (face <= 5)
    {
        // Each upper face hangs from a top edge down to one vertex of ring 2. Face 5 has i = 4, so
        // its i + 1 corners wrap round to index 0.
        const int i = face - 1;
        out[0] = DodecahedronDirection(0, i);
        out[1] = DodecahedronDirection(1, i);
        out[2] = DodecahedronDirection(2, i);
        out[3] = DodecahedronDirection(1, i + 1);
        out[4] = DodecahedronDirection(0, i + 1);
    }
    else if (face <= 10)
    {
        // The lower faces are the upper ones turned over: one tip in ring 1 at i + 1, which at 72
        // degrees lies midway between the ring 2 corners at 36 and 108.
        const int i = face - 6;
        out[0] = DodecahedronDirection(1, i + 1);
        out[1] = DodecahedronDirection(2, i);
        out[2] = DodecahedronDirection(3, i);
        out[3] = DodecahedronDirection(3, i + 1);
        out[4] = DodecahedronDirection(2, i + 1);
    }
    else
    {
        // Runs backwards so that the bottom face is counter-clockwise when seen from below, as the
        // top is from above.
        for (int i = 0; i < 5; ++i)
            out[i] = DodecahedronDirection(3, 4 - i);
    }
}

void ImmediateShapeVertex(GfxDevice& device, float x, float y, float z, const Vector3f& offset)
{
    device.ImmediateVertex(x + offset.x, y + offset.y, z + offset.z);
}
} // namespace

void GfxDevice::ImmediateShape(float x, float y, float z, float size, int shape)
{
    if (shape == 0)
    {
        // Half the edge length: the corners lie at -s and +s, so size 0.5 draws a cube of edge 1.
        const float s = size;
        // Faces in the order z - s, z + s, x - s, x + s, y - s, y + s; each wound outwards.
        static const float kCubeFaces[6][4][3] = {
            {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},
            {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
            {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
            {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
            {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
            {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
        };
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        for (const auto& face : kCubeFaces)
            for (const auto& corner : face)
                ImmediateShapeVertex(*this, x, y, z, Vector3f(corner[0] * s, corner[1] * s, corner[2] * s));
        ImmediateEnd();
        return;
    }
    if (shape == 1)
    {
        // Here size is the radius of the inscribed sphere; with size 2 the vertices lie about
        // 2.517 from the centre.
        const float radius = size * kDodecahedronVertexScale;
        ImmediateBegin(kPrimitiveTriangles);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        for (int face = 0; face < 12; ++face)
        {
            Vector3f corners[5];
            DodecahedronFace(face, corners);
            // Wind each face outwards.
            const Vector3f a = corners[1] - corners[0];
            const Vector3f b = corners[2] - corners[0];
            const Vector3f normal = Cross(a, b);
            // The corners are still relative to the shape's centre, so the sum of two of them
            // points to the outer side of the face. Only the sign of the dot product matters,
            // hence no division by two.
            const Vector3f center = corners[0] + corners[2];
            const bool flip = Dot(normal, center) < 0.0f;
            for (int t = 0; t < 3; ++t)
            {
                // A fan from corner 0: (0,1,2), (0,2,3), (0,3,4). A flip swaps the last two
                // corners of each triangle, giving (0,2,1) first.
                const Vector3f& p0 = corners[0];
                const Vector3f& p1 = corners[flip ? t + 2 : t + 1];
                const Vector3f& p2 = corners[flip ? t + 1 : t + 2];
                ImmediateShapeVertex(*this, x, y, z, p0 * radius);
                ImmediateShapeVertex(*this, x, y, z, p1 * radius);
                ImmediateShapeVertex(*this, x, y, z, p2 * radius);
            }
        }
        ImmediateEnd();
        return;
    }
    // Any other shape number is logged before an ImmediateBegin, so no primitive is left open.
    ReportLogMessage("Unknown ImmediateShape", 0, "", 0, 0x8011);
}
