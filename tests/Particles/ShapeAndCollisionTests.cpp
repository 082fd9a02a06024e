// Where the shape module puts new particles, its mesh caches, and plane collisions.
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <cmath>
#include <vector>

namespace
{
// n new particles at the origin flying along z at speed 2, as the initial module leaves them.
void MakeNewParticles(ParticleArrays& particles, size_t n)
{
    // Every field set here is overwritten on each call, so the same arrays can serve several
    // shapes in a row. A colour of 200 shows whether a mesh colour was multiplied in.
    particles.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        particles.position[i] = Vector3f::zero;
        particles.velocity[i] = Vector3f(0, 0, 2);
        particles.animatedVelocity[i] = Vector3f::zero;
        particles.color[i] = ColorRGBA32(200, 200, 200, 200);
        particles.startLifetime[i] = 2.0f;
        particles.lifetime[i] = 1.0f;
    }
}

// Runs one placement with a fresh runtime state and an identity matrix, so positions come out in
// the shape's own space. The module belongs to the caller, and its random sequence goes on from
// call to call unless the test reseeds it.
void StartShape(ShapeModule& shape, ParticleArrays& particles, size_t n)
{
    MakeNewParticles(particles, n);
    ParticleSystemRuntimeState state;
    shape.Start(state, particles, Matrix4x4f::identity, 0);
}
} // namespace

// The first two rows leave the ranges at opposite ends for type and angle: 12 ends at 9 and -3 at
// 0, 120 degrees at 90 and -5 at 0. The third row sits on or between the limits and has to come
// through unchanged.
TEST(ShapeModule, ConsistencyClampsTheSettings)
{
    const struct
    {
        int type;
        float angle, radius, length;
        int expectedType;
        float expectedAngle, expectedRadius, expectedLength;
    } rows[] = {{12, 120.0f, 0.0f, -1.0f, 9, 90.0f, 0.01f, 0.0f},
                {-3, -5.0f, 2.0f, 3.0f, 0, 0.0f, 2.0f, 3.0f},
                {4, 25.0f, 0.01f, 0.0f, 4, 25.0f, 0.01f, 0.0f}};
    for (const auto& row : rows)
    {
        ShapeModule shape;
        shape.type = row.type;
        shape.angle = row.angle;
        shape.radius = row.radius;
        shape.length = row.length;
        shape.placementMode = 7;
        shape.CheckConsistency();
        EXPECT_EQ(shape.type, row.expectedType);
        EXPECT_EQ(shape.angle, row.expectedAngle);
        EXPECT_EQ(shape.radius, row.expectedRadius);
        EXPECT_EQ(shape.length, row.expectedLength);
        EXPECT_EQ(shape.placementMode, 2);
    }
}

// Particles arrive flying along z at speed 2; the shape may turn them but has to keep the speed.
// The checks are limits that hold for any random draw, so no seed is set.
TEST(ShapeModule, EachShapeKeepsItsParticlesInsideAndTheirSpeed)
{
    constexpr size_t kCount = 200;
    const struct
    {
        int type;
        bool randomDirection;
        const char* name;
    } rows[] = {{kParticleShapeSphereVolume, false, "sphere volume"},
                {kParticleShapeSphereSurface, false, "sphere surface"},
                {kParticleShapeHemisphereVolume, false, "hemisphere volume"},
                {kParticleShapeHemisphereSurface, true, "hemisphere surface, random direction"},
                {kParticleShapeCone, false, "cone"},
                {kParticleShapeBox, false, "box"},
                {kParticleShapeConeRim, true, "cone rim, random direction"},
                {kParticleShapeConeVolume, false, "cone volume"},
                {kParticleShapeConeSurface, false, "cone surface"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShapeModule shape;
        shape.type = row.type;
        shape.radius = 2.0f;
        shape.angle = 30.0f;
        shape.length = 3.0f;
        shape.boxX = 0.0f;
        shape.randomDirection = row.randomDirection;
        ParticleArrays particles;
        StartShape(shape, particles, kCount);
        // About 0.866. The z share of a velocity is the cosine of its angle to the axis, so v.z /
        // 2 of at least this much means within 30 degrees.
        const float cone = std::cos(30.0f * 3.14159265f / 180.0f);
        for (size_t i = 0; i < kCount; ++i)
        {
            const Vector3f& p = particles.position[i];
            const Vector3f& v = particles.velocity[i];
            ASSERT_NEAR(Magnitude(v), 2.0f, 1e-4f) << "the speed stays";
            const float r = Magnitude(p);
            switch (row.type)
            {
            case kParticleShapeSphereVolume:
                ASSERT_LE(r, 2.0f + 1e-4f);
                break;
            case kParticleShapeSphereSurface:
                ASSERT_NEAR(r, 2.0f, 1e-4f);
                // Both vectors have length 1, so a dot product of 1 means the same direction. The
                // line above has shown r to be near 2, so this does not divide by 0.
                ASSERT_NEAR(Dot(p / r, v / 2.0f), 1.0f, 1e-4f) << "outward";
                break;
            case kParticleShapeHemisphereVolume:
            case kParticleShapeHemisphereSurface:
                ASSERT_GE(p.z, 0.0f);
                // A random direction may point below the base, so the velocity is checked only for
                // the hemisphere volume row.
                if (!row.randomDirection)
                {
                    ASSERT_GE(v.z, 0.0f);
                }
                break;
            case kParticleShapeCone:
            case kParticleShapeConeRim:
                ASSERT_EQ(p.z, 0.0f);
                ASSERT_LE(Magnitude(Vector3f(p.x, p.y, 0)), 2.0f + 1e-4f);
                // Even with a random direction the particles leave through the opening.
                ASSERT_GE(v.z / 2.0f, cone - 1e-4f);
                break;
            case kParticleShapeBox:
                ASSERT_EQ(p.x, 0.0f) << "a box of no width";
                ASSERT_LE(std::fabs(p.y), 0.5f);
                ASSERT_EQ(v, Vector3f(0, 0, 2));
                break;
            case kParticleShapeConeVolume:
            case kParticleShapeConeSurface:
                ASSERT_GE(p.z, 0.0f);
                ASSERT_LE(p.z, 3.0f + 1e-4f);
                ASSERT_GE(v.z / 2.0f, cone - 1e-4f);
                break;
            }
        }
    }

    // A cone of angle 0 flies along z, one of 90 in its base plane.
    ShapeModule shape;
    ParticleArrays particles;
    shape.angle = 0.0f;
    StartShape(shape, particles, 20);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_NEAR(particles.velocity[i].z, 2.0f, 1e-5f);
    // StartShape sets the velocities back to z first, so a value near 0 can only come from this
    // second placement.
    shape.angle = 90.0f;
    StartShape(shape, particles, 20);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_NEAR(particles.velocity[i].z, 0.0f, 1e-5f);
}

TEST(ShapeModule, ASystemSeedPlacesTheSameParticlesAfterAReseed)
{
    ParticleSystemSerializedState settings;
    settings.randomSeed = 77;
    ShapeModule shape;
    shape.type = kParticleShapeSphereVolume;
    ParticleArrays first, second;
    shape.Reseed(settings);
    StartShape(shape, first, 5);
    // Placing particles uses up random numbers, so without this second reseed the second set would
    // go on in the sequence and land elsewhere.
    shape.Reseed(settings);
    StartShape(shape, second, 5);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(first.position[i], second.position[i]);
    // The comparison above cannot notice changed seeding, as both sides would change together.
    // This fixed value can.
    EXPECT_EQ(XorShiftRandom(0).w, 0x714ACB3Fu) << "the seed-0 state";
}

TEST_F(ParticleSystemTest, MeshShapeSortsTrianglesAndSkipsBadOnes)
{
    // A strip over a big and a small triangle with a degenerate one between them.
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    m_Objects.push_back(mesh->GetInstanceID());
    const Vector3f vertices[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(10, 0, 0),
                                 Vector3f(0, 10, 0)};
    mesh->SetVertices(vertices, 5);
    mesh->SetSubMeshCount(1);
    // Seven indices make five windows of three. 0 1 2 has area 0.5; 1 2 2 and 2 2 0 repeat a
    // vertex and have none; 2 0 3 has 5 and 0 3 4 has 10 * 10 / 2 = 50.
    const uint32_t strip[] = {0, 1, 2, 2, 0, 3, 4};
    mesh->SetIndices(0, strip, 7, kMeshTopologyTriangleStrip);
    ParticleSystem& system = MakeSystem();
    ShapeModule& shape = system.GetShapeModule();
    shape.type = kParticleShapeMesh;
    shape.placementMode = 2;
    shape.mesh = PPtr<Mesh>(mesh);
    // Fills the vertex and triangle caches, so the mesh data and the mesh pointer have to be set
    // before.
    shape.ResolveMesh(system, system.GetSettings());
    ASSERT_EQ(shape.GetTriangleCache().size(), 3u) << "the degenerate ones of the strip are left out";
    EXPECT_FLOAT_EQ(shape.GetTriangleCache()[0].area, 50.0f) << "largest first";
    EXPECT_FLOAT_EQ(shape.GetTotalArea(), 50.0f + 5.0f + 0.5f);
    EXPECT_EQ(shape.GetVertexCache()[0].normal, Vector3f::zero) << "no normal channel";

    // Without normals and without a random direction the particles stand still.
    ParticleArrays particles;
    StartShape(shape, particles, 10);
    for (size_t i = 0; i < 10; ++i)
    {
        // The velocity becomes the normal times the speed, so a zero normal stops the particle and
        // does not leave it its old direction.
        EXPECT_EQ(particles.velocity[i], Vector3f::zero);
        EXPECT_EQ(particles.position[i].z, 0.0f) << "on the mesh's plane";
    }

    // A triangle naming a vertex the mesh does not have never takes particles.
    uint16_t* indices = mesh->GetSubMeshBuffer16(0);
    // This write bypasses the mesh's own setters, so the cache is rebuilt by hand. Index 6 belongs
    // to the last window alone, now 0 3 40: the mesh has five vertices, so the triangle of area 50
    // drops out.
    indices[6] = 40;
    shape.RebuildMeshCache();
    EXPECT_EQ(shape.GetTriangleCache().size(), 2u);

    // Deleted: the mesh shape emits nothing though its caches still hold data.
    shape.ClearMesh();
    EXPECT_FALSE(shape.GetVertexCache().empty());
    StartShape(shape, particles, 3);
    // The velocity StartShape handed in, so the shape did not touch it. Had the cached zero
    // normals still been used, it would be zero.
    EXPECT_EQ(particles.velocity[0], Vector3f(0, 0, 2));
}

TEST_F(ParticleSystemTest, MeshPlacementsTintByTheMeshColours)
{
    // One right triangle: red, green and blue corners, all facing +z.
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    m_Objects.push_back(mesh->GetInstanceID());
    const Vector3f vertices[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    const Vector3f normals[] = {Vector3f::zAxis, Vector3f::zAxis, Vector3f::zAxis};
    const ColorRGBA32 colors[] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255),
                                  ColorRGBA32(0, 0, 255, 255)};
    mesh->SetVertices(vertices, 3);
    mesh->SetNormals(normals, 3);
    mesh->SetColors32(colors, 3);
    mesh->SetSubMeshCount(1);
    const uint32_t triangle[] = {0, 1, 2};
    mesh->SetIndices(0, triangle, 3, kMeshTopologyTriangles);
    ParticleSystem& system = MakeSystem();
    ShapeModule& shape = system.GetShapeModule();
    shape.type = kParticleShapeMesh;
    shape.mesh = PPtr<Mesh>(mesh);
    shape.ResolveMesh(system, system.GetSettings());
    constexpr size_t kCount = 50;
    ParticleArrays particles;

    // On a vertex: its position, its normal, the particle's colour times the vertex's.
    shape.placementMode = kParticleMeshPlacementVertex;
    StartShape(shape, particles, kCount);
    for (size_t i = 0; i < kCount; ++i)
    {
        const Vector3f& p = particles.position[i];
        // x = 1 holds only at the second vertex and y = 1 only at the third. Positions here are
        // exact vertex positions, not blends, so they can be compared with ==.
        const int k = p.x == 1.0f ? 1 : p.y == 1.0f ? 2 : 0;
        ASSERT_EQ(p, vertices[k]);
        ASSERT_EQ(particles.velocity[i], Vector3f(0, 0, 2));
        const ColorRGBA32 c = particles.color[i];
        ASSERT_EQ(c, ColorRGBA32(k == 0 ? 200 : 0, k == 1 ? 200 : 0, k == 2 ? 200 : 0, 200));
    }

    // On an edge: always one touching the third vertex (the first's or the second's weight is 0).
    shape.placementMode = kParticleMeshPlacementEdge;
    StartShape(shape, particles, kCount);
    for (size_t i = 0; i < kCount; ++i)
    {
        const Vector3f& p = particles.position[i];
        // With these corners the first-third edge is x = 0 and the second-third edge x + y = 1. A
        // point inside the remaining edge, such as (0.5, 0), would fail both.
        const bool firstToThird = std::fabs(p.x) < 1e-6f;
        const bool secondToThird = std::fabs(p.x + p.y - 1.0f) < 1e-5f;
        ASSERT_TRUE(firstToThird || secondToThird) << p.x << ", " << p.y;
        // Green comes from the second corner, whose weight is p.x: none on the first-third edge,
        // about 200 * 0.25 = 50 at (0.25, 0.75).
        ASSERT_EQ(particles.color[i].g == 0, firstToThird && !secondToThird)
            << "the colour follows the weights";
    }
}

TEST_F(ParticleSystemTest, PlanesBounceDampenAndKill)
{
    // Left at the origin and unrotated, so its plane is y = 0 facing +y.
    GameObject* ground = MakeObject("Ground", {"Transform", nullptr});
    // Contact is at 0.01 above the plane. The mirror row at y = 0.005, falling at 2, is 0.005 too
    // deep, so it touched 0.0025 s ago at x = -0.0025, y = 0.01. The new velocity is applied from
    // there for those 0.0025 s: (1, 2) gives (0, 0.015), bounce 2 with (1, 4) gives y = 0.02, and
    // dampen 0.5 with (0.5, 1) gives (-0.00125, 0.0125).
    const struct
    {
        Vector3f position, velocity;
        // An energy loss of 1 ends the particle at its first contact. The speed after the mirror
        // is the root of 1 + 4, about 2.24, and so below the kill speed of 3.
        float dampen, bounce, energyLoss, minKillSpeed;
        bool dies;
        Vector3f expectedPosition, expectedVelocity;
        const char* name;
    } rows[] = {
        {{0, 0.005f, 0}, {1, -2, 0}, 0, 1, 0, 0, false, {0, 0.015f, 0}, {1, 2, 0}, "a mirror"},
        {{0, -1, 0}, {0, -1, 0}, 0, 1, 0, 0, false, {0, 1.02f, 0}, {0, 1, 0}, "behind the plane"},
        {{0, 0, 0}, {1, 0, 0}, 0, 1, 0, 0, false, {0, 0, 0}, {1, 0, 0}, "parallel: untouched"},
        {{0, 0.005f, 0}, {1, -2, 0}, 0, 0, 0, 0, false, {0, 0.01f, 0}, {1, 0, 0}, "bounce 0"},
        {{0, 0.005f, 0}, {1, -2, 0}, 0, 2, 0, 0, false, {0, 0.02f, 0}, {1, 4, 0}, "bounce 2"},
        {{0, 0.005f, 0},
         {1, -2, 0},
         0.5f,
         1,
         0,
         0,
         false,
         {-0.00125f, 0.0125f, 0},
         {0.5f, 1, 0},
         "dampen 0.5"},
        {{0, 0.005f, 0}, {1, -2, 0}, 0, 1, 1, 0, true, {}, {}, "energy loss 1"},
        {{0, 0.005f, 0}, {1, -2, 0}, 0, 1, 0, 3, true, {}, {}, "slower than the kill speed"},
        {{0, 5, 0}, {0, -1, 0}, 0, 1, 0, 0, false, {0, 5, 0}, {0, -1, 0}, "far above"},
        {{0, 0.005f, 0}, {1, 2, 0}, 0, 1, 0, 0, false, {0, 0.005f, 0}, {1, 2, 0}, "leaving the plane"},
    };
    ParticleSystem& system = MakeSystem();
    CollisionModule& collision = system.GetCollisionModule();
    collision.enabled = true;
    collision.planes[0] = PPtr<Transform>(ground->QueryTransform());
    // Planes have no collider to name: no events even when asked for.
    collision.collisionMessages = true;
    // A plane whose transform has gone is left out of the list.
    GameObject* gone = CreateGameObjectWithComponents("Gone", {"Transform", nullptr});
    collision.planes[3] = PPtr<Transform>(gone->QueryTransform());
    DestroyObjectImmediate(gone);
    // Gathers the live planes into the runtime state, once for all rows because the ground does
    // not move. The settings changed in each row are read later, by Update.
    collision.PrepareUpdate(system.GetSettings(), system.GetState());
    ASSERT_EQ(system.GetState().collisionPlanes.size(), 1u);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        collision.dampen = row.dampen;
        collision.bounce = row.bounce;
        collision.energyLossOnCollision = row.energyLoss;
        collision.minKillSpeed = row.minKillSpeed;
        ParticleArrays& particles = system.GetParticles();
        MakeNewParticles(particles, 1);
        particles.position[0] = row.position;
        particles.velocity[0] = row.velocity;
        // The depth is not limited by the step: the row behind the plane is 1.01 too deep, which
        // speed 1 cannot cover in 0.02 s, and it is still mirrored out to 1.02.
        collision.Update(system, particles, 0, 0.02f);
        ASSERT_EQ(particles.GetParticleCount(), row.dies ? 0u : 1u);
        EXPECT_TRUE(particles.UsesCollisionEvents());
        EXPECT_TRUE(particles.GetCollisionEvents().empty());
        // A killed particle is taken out of the arrays, so there is no element 0 left to compare.
        if (row.dies)
            continue;
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(particles.position[0][axis], row.expectedPosition[axis], 1e-5f);
            EXPECT_NEAR(particles.velocity[0][axis], row.expectedVelocity[axis], 1e-5f);
        }
    }
    system.GetParticles().Resize(0);
    // The plane list is valid only between PrepareUpdate and this call, which empties it.
    CollisionModule::FinishUpdate(system.GetState());
    EXPECT_TRUE(system.GetState().collisionPlanes.empty());

    CollisionModule repaired;
    repaired.bounce = 3.0f;
    repaired.particleRadius = 0.0f;
    repaired.voxelSize = 0.0f;
    repaired.CheckConsistency();
    EXPECT_EQ(repaired.bounce, 2.0f);
    EXPECT_EQ(repaired.particleRadius, 0.01f);
    EXPECT_EQ(repaired.voxelSize, 1e-4f) << "a cache cell keeps a size";
}

TEST_F(ParticleSystemTest, SparksFallingOnTheGroundStayAboveIt)
{
    GameObject* ground = MakeObject("Ground", {"Transform", nullptr});
    ground->QueryTransform()->SetPosition(Vector3f(0, -1, 0));
    ParticleSystem& system = MakeSystem();
    system.GetSettings().moveWithTransform = false;
    system.GetInitialModule().gravityModifier = 1.0f;
    system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(3.0f);
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(50.0f);
    CollisionModule& collision = system.GetCollisionModule();
    collision.enabled = true;
    collision.bounce = 0.6f;
    collision.planes[0] = PPtr<Transform>(ground->QueryTransform());
    system.Play();
    float highestUpward = 0.0f;
    for (int frame = 0; frame < 90; ++frame)
    {
        Frame(1.0f / 30.0f);
        const ParticleArrays& particles = system.GetParticles();
        for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        {
            // Checked after every frame and not just at the end, so a spark that sinks below the
            // ground for a moment is caught too.
            ASSERT_GE(particles.position[i].y, -1.0f) << "frame " << frame;
            // Only sparks within 0.5 of the ground count, so upward speeds higher up do not feed
            // the maximum.
            if (particles.position[i].y < -0.5f)
                highestUpward = std::max(highestUpward, particles.velocity[i].y);
        }
    }
    // A drop of 1 from rest arrives at about 4.4, and a bounce of 0.6 sends it up at about 2.7,
    // well over the 0.5 asked for.
    EXPECT_GT(highestUpward, 0.5f) << "some bounced back up";
}
