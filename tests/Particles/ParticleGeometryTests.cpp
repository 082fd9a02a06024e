/*
 * Checks the four vertices GenerateParticleGeometry writes for one particle against values worked
 * out by hand. Most tests go through OneQuad: they change its particle, frame or settings and call
 * Generate, which first has BuildParticleRenderParams turn settings, view and camera into
 * parameters. Positions come out in view space and normals in world space, so tests about world
 * directions carry positions back through the inverse view. The viewport clamp needs a perspective
 * camera, so that test builds its own input.
 */
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleRenderValues.h"
#include "tests/Support/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One particle of size 2 at the view's origin; the view is the identity unless given.
struct OneQuad
{
    ParticleArrays particles;
    ColorRGBA32 color{10, 20, 30, 40};
    float size = 2.0f;
    float frame = 0.0f;
    ParticleRenderValues values;
    ParticleVertex vertices[4];

    OneQuad()
    {
        // The arrays need their one element before index 0 is written below.
        particles.Resize(1);
        particles.position[0] = Vector3f(0, 0, -5);
        particles.velocity[0] = Vector3f::zero;
        particles.animatedVelocity[0] = Vector3f::zero;
        particles.rotation[0] = 0.0f;
        // The values hold addresses of members, so a test can change color, size or frame and
        // generate again. A copied OneQuad would still point at the members of the one it was
        // copied from.
        values.colors = &color;
        values.sizes = &size;
    }
    // The sheet frames are attached only when frames is true, and they stay attached for later
    // calls on the same quad.
    void Generate(const ParticleRenderSettings& settings, int tilesX = 1, int tilesY = 1, bool frames = false,
                  const Matrix4x4f& view = Matrix4x4f::identity)
    {
        ParticleCameraInfo camera;
        camera.orthographic = true;
        camera.viewportWidthAtNear = 1000.0f; // no size clamp
        ParticleRenderParams params;
        if (frames)
            values.sheetFrames = &frame;
        BuildParticleRenderParams(params, settings, view, camera, tilesX, tilesY, frames);
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(view, inverse);
        GenerateParticleGeometry(vertices, params, particles, values, 0, 1, view, inverse);
    }
};

// A failure is reported at these lines, not at the caller, so loops over corners add a
// SCOPED_TRACE with the corner index.
void ExpectUV(const Vector2f& actual, float u, float v)
{
    EXPECT_NEAR(actual.x, u, 1e-6f);
    EXPECT_NEAR(actual.y, v, 1e-6f);
}
} // namespace

TEST(ParticleGeometry, ABillboardOfSizeTwoAtRotationZero)
{
    OneQuad quad;
    quad.Generate(ParticleRenderSettings());
    // Corners run clockwise from the upper left. Size 2 is the full edge here, so each lies 1 from
    // the centre in x and y, and v is 1 along the top edge.
    const Vector3f corners[4] = {{-1, 1, -5}, {1, 1, -5}, {1, -1, -5}, {-1, -1, -5}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int j = 0; j < 4; ++j)
    {
        SCOPED_TRACE(j);
        ExpectVectorNear(corners[j], quad.vertices[j].position, 1e-6f);
        ExpectUV(quad.vertices[j].uv, uvs[j][0], uvs[j][1]);
        EXPECT_EQ(quad.vertices[j].uvNext.z, 0.0f) << "no blend";
        EXPECT_EQ(quad.vertices[j].color, quad.color);
    }
    // A positive rotation turns it clockwise on screen: corner 0 moves up towards +x.
    quad.particles.rotation[0] = 0.3f;
    quad.Generate(ParticleRenderSettings());
    // Corner 0 starts at (-1, 1); turned clockwise by 0.3 its y becomes cos 0.3 + sin 0.3, about
    // 1.25. Turned the other way it would drop to about 0.66, so the sign of the rotation is what
    // is tested.
    EXPECT_GT(quad.vertices[0].position.y, 1.0f);
}

TEST(ParticleGeometry, TheFourByTwoSheetAtFrameOneHalf)
{
    OneQuad quad;
    // 0.5 of 4 x 2 = 8 tiles is tile 4. Rows count from the top of the texture, so it is column 0
    // of the lower row: u from 0 to 0.25, v from 0.5 down to 0.
    quad.frame = 0.5f;
    quad.Generate(ParticleRenderSettings(), 4, 2, true);
    // Frame 4: the second row's first tile.
    ExpectUV(quad.vertices[0].uv, 0.0f, 0.5f);
    ExpectUV(quad.vertices[1].uv, 0.25f, 0.5f);
    ExpectUV(quad.vertices[2].uv, 0.25f, 0.0f);
    ExpectUV(quad.vertices[3].uv, 0.0f, 0.0f);
    // The second set shows frame 5, with blend 0.
    EXPECT_NEAR(quad.vertices[0].uvNext.x, 0.25f, 1e-6f);
    EXPECT_NEAR(quad.vertices[1].uvNext.x, 0.5f, 1e-6f);
    EXPECT_NEAR(quad.vertices[0].uvNext.y, 0.5f, 1e-6f);
    EXPECT_EQ(quad.vertices[0].uvNext.z, 0.0f);
    // Between tiles: the blend is the fraction.
    quad.frame = 0.53125f; // 4.25 tiles
    quad.Generate(ParticleRenderSettings(), 4, 2, true);
    EXPECT_NEAR(quad.vertices[0].uvNext.z, 0.25f, 1e-5f);
    // A frame off the sheet reads as the first tile.
    quad.frame = std::nanf("");
    quad.Generate(ParticleRenderSettings(), 4, 2, true);
    // Tile 0 is the upper left one, so corner 0 reads (0, 1). A NaN has to be caught before the
    // frame becomes an integer, since that conversion is undefined in C++.
    ExpectUV(quad.vertices[0].uv, 0.0f, 1.0f);
}

TEST(ParticleGeometry, NormalsFaceTheCameraOrBendOutward)
{
    // A view turned about y: the camera's backward axis in world space is not +z.
    Matrix4x4f view;
    view.SetTR(Vector3f::zero, AxisAngleRotation(Vector3f(0, 1, 0), 0.7f));
    Matrix4x4f inverse;
    InvertMatrix4x4Affine(view, inverse);
    // With a turn of 0.7 this axis has about 0.64 of its length along x and 0.76 along z, so a
    // normal left in view space as (0, 0, 1) would not pass.
    const Vector3f backward = inverse.MultiplyVector3(Vector3f::zAxis);
    for (int mode : {kParticleRenderBillboard, kParticleRenderStretch})
    {
        SCOPED_TRACE(mode);
        OneQuad quad;
        quad.particles.velocity[0] = Vector3f(1, 0, 0);
        ParticleRenderSettings settings;
        settings.renderMode = mode;
        settings.normalDirection = 1.0f;
        quad.Generate(settings, 1, 1, false, view);
        for (const ParticleVertex& vertex : quad.vertices)
            ExpectVectorNear(backward, vertex.normal, 1e-5f);
    }
    // Direction 0: billboard normals along the corner diagonals, each of length 1.
    OneQuad quad;
    ParticleRenderSettings settings;
    settings.normalDirection = 0.0f;
    quad.Generate(settings, 1, 1, false, view);
    Vector3f centre = Vector3f::zero;
    for (const ParticleVertex& vertex : quad.vertices)
        centre += vertex.position * 0.25f;
    for (int j = 0; j < 4; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_NEAR(Magnitude(quad.vertices[j].normal), 1.0f, 1e-5f);
        // Positions are in view space and normals in world space, so the diagonal is turned to
        // world space first. MultiplyVector3 suits a direction, which must not pick up a
        // translation.
        const Vector3f diagonal = inverse.MultiplyVector3(quad.vertices[j].position - centre);
        // The dot product of two unit vectors reaches 1 only when they point the same way.
        EXPECT_NEAR(Dot(Normalize(diagonal), quad.vertices[j].normal), 1.0f, 1e-5f);
    }
}

TEST(ParticleGeometry, AHorizontalBillboardLiesInTheWorldXZPlane)
{
    // The camera looks down on the particle from above.
    Matrix4x4f view;
    // SetTRInverse takes the camera's own position and rotation and gives the world-to-camera
    // matrix, whereas SetTR in the test above fills in the view directly.
    view.SetTRInverse(Vector3f(0, 10, 0), AxisAngleRotation(Vector3f(1, 0, 0), kTestPi / 2));
    OneQuad quad;
    quad.particles.position[0] = Vector3f(2, 0, 3);
    ParticleRenderSettings settings;
    settings.renderMode = kParticleRenderHorizontalBillboard;
    quad.Generate(settings, 1, 1, false, view);
    Matrix4x4f inverse;
    InvertMatrix4x4Affine(view, inverse);
    Vector3f world[4];
    for (int j = 0; j < 4; ++j)
    {
        world[j] = inverse.MultiplyPoint3(quad.vertices[j].position);
        EXPECT_NEAR(world[j].y, 0.0f, 1e-4f) << j;
        // Size 2 is the diagonal in this mode: corners lie 1 from the centre, which makes the
        // edges sqrt(2) long, not 2 as for the camera-facing billboard.
        EXPECT_NEAR(Magnitude(world[j] - Vector3f(2, 0, 3)), 1.0f, 1e-4f) << "corners at distance 1";
    }
    for (int j = 0; j < 4; ++j)
    {
        // The modulo closes the loop, so the last edge runs from corner 3 back to corner 0.
        const Vector3f edge = world[(j + 1) % 4] - world[j];
        EXPECT_NEAR(Magnitude(edge), std::sqrt(2.0f), 1e-4f);
        // The product is zero when either component is, so an edge along x and one along z both
        // pass while a slanted one fails.
        EXPECT_NEAR(std::fabs(edge.x) * std::fabs(edge.z), 0.0f, 1e-4f) << "edges along x or z";
    }
}

TEST(ParticleGeometry, AStretchedParticleMovingWithTheCameraIsALine)
{
    OneQuad quad;
    quad.particles.velocity[0] = Vector3f(0.001f, 0, 0);
    ParticleRenderSettings settings;
    settings.renderMode = kParticleRenderStretch;
    quad.Generate(settings);
    for (const ParticleVertex& vertex : quad.vertices)
        EXPECT_NEAR(vertex.position.y, 0.0f, 1e-6f) << "all four on one line";

    // Moving sideways: the tail trails lengthScale x size behind the head.
    quad.particles.velocity[0] = Vector3f(4, 0, 0);
    quad.Generate(settings);
    EXPECT_NEAR(quad.vertices[0].position.x, 0.0f, 1e-5f);
    // Nothing here sets lengthScale, so the expected -4 rests on its default of 2 in
    // ParticleRenderSettings.
    EXPECT_NEAR(quad.vertices[1].position.x, -4.0f, 1e-5f) << "2 x size 2";
}

TEST(ParticleGeometry, PerspectiveQuadsAreClampedToAShareOfTheViewport)
{
    ParticleArrays particles;
    particles.Resize(1);
    particles.position[0] = Vector3f(0, 0, -20);
    particles.velocity[0] = particles.animatedVelocity[0] = Vector3f::zero;
    particles.rotation[0] = 0.0f;
    ColorRGBA32 color;
    // Far above the limit of 16, so the width measured at the end is the clamp and not the
    // particle's own size.
    float size = 100.0f;
    ParticleRenderValues values;
    values.colors = &color;
    values.sizes = &size;
    ParticleCameraInfo camera;
    camera.nearPlane = 0.5f;
    // The visible width grows with depth: 0.8 at the near plane 0.5 becomes 0.8 x 20 / 0.5 = 32 at
    // depth 20, and maxParticleSize allows half of that.
    camera.viewportWidthAtNear = 0.8f;
    ParticleRenderSettings settings;
    settings.maxParticleSize = 0.5f;
    ParticleRenderParams params;
    BuildParticleRenderParams(params, settings, Matrix4x4f::identity, camera, 1, 1, false);
    ParticleVertex vertices[4];
    GenerateParticleGeometry(vertices, params, particles, values, 0, 1, Matrix4x4f::identity,
                             Matrix4x4f::identity);
    // At depth 20 at most 0.5 x 0.8 x 20 / 0.5 = 16 wide.
    EXPECT_NEAR(vertices[1].position.x - vertices[0].position.x, 16.0f, 1e-4f);
}
