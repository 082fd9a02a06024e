// The engine's legacy emitter shapes, animator and renderer as a player makes them from their
// class names: where the ellipsoid and the mesh place new particles, the mesh filter handing its
// mesh over, a script's burst living on without the emit switch, and the renderer's bounds.
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/MeshParticleEmitter.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <cmath>

namespace
{
// Gives each test freshly reset random generators and two makers: Made for a game object with
// named components, MakeTriangleMesh for a right triangle in the z = 0 plane.
class LegacyShapeTest : public ParticleSystemTest
{
  protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        // The generators are shared by the emitters, so without the reset the drawn values would
        // depend on what was emitted before.
        ParticleEmitter::ResetRandomGenerators();
    }
    // Builds the game object and returns its component of class T or of a class derived from it.
    // The list ends in nullptr and must name such a component, because the found pointer is
    // dereferenced as it is.
    template <class T> T& Made(std::initializer_list<const char*> components, const char* name = "Emitter")
    {
        GameObject* gameObject = MakeObject(name, components);
        return *static_cast<T*>(gameObject->FindComponentDerivedFrom(T::kClassID));
    }
    Mesh* MakeTriangleMesh(bool withNormals)
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        m_Objects.push_back(mesh->GetInstanceID());
        const Vector3f vertices[] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 2, 0)};
        mesh->SetVertices(vertices, 3);
        if (withNormals)
        {
            // The first normal has length 2, so a velocity that used it without normalising would
            // come out twice as large.
            const Vector3f normals[] = {Vector3f(0, 0, -2), Vector3f(0, 0, -1), Vector3f(0, 0, -1)};
            mesh->SetNormals(normals, 3);
        }
        mesh->SetSubMeshCount(1);
        const uint32_t triangle[] = {0, 1, 2};
        mesh->SetIndices(0, triangle, 3, kMeshTopologyTriangles);
        return mesh;
    }
};
} // namespace

TEST_F(LegacyShapeTest, TheFamilyIsMadeByItsClassNames)
{
    for (const char* name : {"EllipsoidParticleEmitter", "MeshParticleEmitter", "ParticleAnimator",
                             "WorldParticleCollider", "ParticleRenderer"})
    {
        SCOPED_TRACE(name);
        GameObject* gameObject = MakeObject(name, {"Transform", name, nullptr});
        ASSERT_EQ(gameObject->GetComponentCount(), 2) << "a concrete class with a factory";
    }
    // The five objects stay active side by side, so the count covers the whole loop; the animator,
    // collider and renderer do not add to it.
    EXPECT_EQ(ParticleEmitter::GetListedCount(), 2) << "the two emitters on active game objects are listed";
}

TEST_F(LegacyShapeTest, TheEllipsoidPlacesParticlesWithinItsRadiiAndRange)
{
    const struct
    {
        Vector3f radii;
        float minRange;
        bool world;
    } rows[] = {
        {Vector3f(1, 1, 1), 0.0f, true},  {Vector3f(2, 0.5f, 1), 0.0f, true}, {Vector3f(1, 1, 1), 1.0f, true},
        {Vector3f(3, 1, 1), 0.5f, false}, {Vector3f(0, 0, 0), 0.0f, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.radii.x << " " << row.radii.y << " " << row.minRange);
        auto& emitter = Made<EllipsoidParticleEmitter>({"Transform", "EllipsoidParticleEmitter", nullptr});
        Transform& transform = *emitter.GetGameObject()->QueryTransform();
        transform.SetPosition(Vector3f(5, 0, 0));
        emitter.ellipsoid = row.radii;
        emitter.minEmitterRange = row.minRange;
        emitter.worldSpaceParticles = row.world;
        emitter.minSize = 0.2f;
        emitter.maxSize = 0.4f;
        emitter.minEnergy = 1;
        emitter.maxEnergy = 2;
        emitter.SetLocalVelocity(Vector3f(0, 0, 1));
        emitter.CheckConsistency();
        emitter.Emit2(200);
        // World-space particles are stored about the emitter's position, local ones about zero.
        const Vector3f centre = row.world ? Vector3f(5, 0, 0) : Vector3f::zero;
        for (const Particle& p : emitter.GetParticles())
        {
            const Vector3f d = p.position - centre;
            // The point's share of the way out, through the radii.
            const auto share = [](float v, float r) { return r > 0.0f ? v / r : 0.0f; };
            // Dividing by the radii turns the ellipsoid into a unit sphere, so one bound fits each
            // row: with radii (2, 0.5, 1), the offset (1, 0.25, 0) has shares 0.5 and 0.5 and a
            // reach of 0.71. A zero radius counts as share 0 to avoid dividing by zero.
            const float reach = std::sqrt(share(d.x, row.radii.x) * share(d.x, row.radii.x) +
                                          share(d.y, row.radii.y) * share(d.y, row.radii.y) +
                                          share(d.z, row.radii.z) * share(d.z, row.radii.z));
            ASSERT_LE(reach, 1.0f + 1e-4f);
            // With zero radii the reach is 0 whatever the offset, so that row compares the offset
            // itself.
            if (row.radii.x > 0.0f)
                ASSERT_GE(reach, row.minRange - 1e-4f);
            else
                ASSERT_EQ(d, Vector3f::zero);
            ASSERT_GE(p.size, 0.2f);
            ASSERT_LE(p.size, 0.4f);
            ASSERT_GE(p.life, 1.0f);
            ASSERT_LE(p.life, 2.0f);
            ASSERT_EQ(p.life, p.startLife);
            ASSERT_EQ(p.velocity, Vector3f(0, 0, 1));
        }
        emitter.GetGameObject()->Deactivate();
    }
}

TEST_F(LegacyShapeTest, TangentialVelocityRunsAroundTheEllipsoid)
{
    auto& emitter = Made<EllipsoidParticleEmitter>({"Transform", "EllipsoidParticleEmitter", nullptr});
    // Range 1 puts the particles on the surface. The normalised position is the surface normal
    // only on a sphere about the origin, so the check below relies on the default radii and
    // transform.
    emitter.minEmitterRange = 1.0f;
    emitter.tangentVelocity = Vector3f(1, 0, 0);
    emitter.Emit2(50);
    for (const Particle& p : emitter.GetParticles())
    {
        EXPECT_NEAR(Magnitude(p.velocity), 1.0f, 1e-4f);
        EXPECT_NEAR(Dot(p.velocity, Normalize(p.position)), 0.0f, 1e-4f) << "along the surface";
    }
}

TEST_F(LegacyShapeTest, TheMeshEmitterStartsOnItsMeshPushedAlongTheNormals)
{
    // The filter reaches the emitter through the particles module's seam.
    ModuleInstaller installer;
    // Has to be in place before SetSharedMesh, the call that hands the mesh to the emitter.
    installer.Install(kParticlesModule);
    auto& emitter = Made<MeshParticleEmitter>({"Transform", "MeshFilter", "MeshParticleEmitter", nullptr});
    auto& filter =
        *static_cast<MeshFilter*>(emitter.GetGameObject()->FindComponentOfExactClass(MeshFilter::kClassID));
    Mesh* mesh = MakeTriangleMesh(true);
    filter.SetSharedMesh(PPtr<Mesh>(mesh));
    ASSERT_EQ(emitter.GetEmitterMesh().GetInstanceID(), mesh->GetInstanceID()) << "handed over by the filter";
    // Systematic emission walks the vertices in order and starts over after the last, so the
    // fourth particle is back on vertex 0.
    emitter.systematic = true;
    // Equal bounds leave nothing to chance: normal (0, 0, -2) is brought to unit length, then
    // times 3 gives -3, not -6.
    emitter.minNormalVelocity = emitter.maxNormalVelocity = 3.0f;
    emitter.Emit2(4);
    const dynamic_array<Particle>& particles = emitter.GetParticles();
    ASSERT_EQ(particles.size(), 4u);
    const Vector3f order[] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 2, 0), Vector3f(0, 0, 0)};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(particles[i].position, order[i]) << "the vertices in turn";
        EXPECT_EQ(particles[i].velocity, Vector3f(0, 0, -3)) << "the normal's length does not count";
    }

    // Anywhere on the triangle.
    emitter.GetParticles().clear();
    emitter.interpolateTriangles = true;
    emitter.systematic = false;
    emitter.Emit2(100);
    // The corners are (0, 0), (2, 0) and (0, 2), so the slanted edge is x + y = 2 and a point
    // inside has neither coordinate below 0.
    for (const Particle& p : emitter.GetParticles())
    {
        EXPECT_GE(p.position.x, -1e-5f);
        EXPECT_GE(p.position.y, -1e-5f);
        EXPECT_LE(p.position.x + p.position.y, 2.0f + 1e-4f);
        EXPECT_EQ(p.position.z, 0.0f);
    }
}

TEST_F(LegacyShapeTest, AMeshEmitterAddedBesideAFilterIsHandedItsMesh)
{
    ModuleInstaller installer;
    installer.Install(kParticlesModule);
    auto& filter = Made<MeshFilter>({"Transform", "MeshFilter", nullptr});
    Mesh* mesh = MakeTriangleMesh(true);
    // No emitter exists yet when the filter gets its mesh, so adding the component must itself
    // bring about the handover.
    filter.SetSharedMesh(PPtr<Mesh>(mesh));
    std::string error;
    auto* emitter = static_cast<MeshParticleEmitter*>(
        AddComponentByName(*filter.GetGameObject(), "MeshParticleEmitter", error));
    ASSERT_NE(emitter, nullptr) << error;
    EXPECT_EQ(emitter->GetEmitterMesh().GetInstanceID(), mesh->GetInstanceID());
    // An emitter holding another mesh is given the filter's again.
    emitter->SetEmitterMesh(PPtr<Mesh>());
    // The emitter's mesh was emptied just above; the filter still holds its own and assigns it
    // again on this call.
    filter.AssignMeshToRenderer();
    EXPECT_EQ(emitter->GetEmitterMesh().GetInstanceID(), mesh->GetInstanceID());
}

TEST_F(LegacyShapeTest, AMeshEmitterWithoutMeshOrNormalsStartsAtTheEmitter)
{
    auto& emitter = Made<MeshParticleEmitter>({"Transform", "MeshParticleEmitter", nullptr});
    emitter.GetGameObject()->QueryTransform()->SetPosition(Vector3f(1, 2, 3));
    // A push of 3 is asked for, yet without a mesh there is no normal and the velocity stays zero.
    emitter.minNormalVelocity = emitter.maxNormalVelocity = 3.0f;
    emitter.Emit2(3);
    for (const Particle& p : emitter.GetParticles())
    {
        EXPECT_EQ(p.position, Vector3f(1, 2, 3));
        EXPECT_EQ(p.velocity, Vector3f::zero);
    }
    emitter.GetParticles().clear();
    emitter.SetEmitterMesh(PPtr<Mesh>(MakeTriangleMesh(false)));
    emitter.Emit2(3);
    for (const Particle& p : emitter.GetParticles())
        EXPECT_EQ(p.velocity, Vector3f::zero) << "no normal to push along";
}

TEST_F(LegacyShapeTest, ABurstWithoutTheEmitSwitchAgesAndIsDrawn)
{
    auto& emitter = Made<EllipsoidParticleEmitter>(
        {"Transform", "EllipsoidParticleEmitter", "ParticleAnimator", "ParticleRenderer", nullptr});
    ASSERT_FALSE(emitter.GetEmit());
    // Zero radii put the five particles on the emitter, so their later position comes from
    // velocity alone.
    emitter.ellipsoid = Vector3f::zero;
    emitter.minEnergy = emitter.maxEnergy = 0.5f;
    emitter.minSize = emitter.maxSize = 1.0f;
    emitter.SetLocalVelocity(Vector3f(0, 2, 0));
    emitter.CheckConsistency();
    emitter.Emit2(5);
    auto& renderer = *static_cast<ParticleRenderer*>(
        emitter.GetGameObject()->FindComponentOfExactClass(ParticleRenderer::kClassID));
    // Velocity 2 for 0.25 s moves them to y = 0.5 and leaves 0.25 s of life; the later step of 0.3
    // s uses that up.
    ParticleEmitter::UpdateAll(0.25f);
    ASSERT_EQ(emitter.GetParticles().size(), 5u);
    EXPECT_NEAR(emitter.GetParticles()[0].position.y, 0.5f, 1e-5f);
    EXPECT_TRUE(renderer.IsInUpdateList()) << "the emitter's step queues its renderer";
    // UpdateAll only queues the renderer, so the pending updates must be completed before the
    // bounds are read.
    CompletePendingRenderUpdates();
    EXPECT_NEAR(renderer.GetParticleBounds().m_Center.y, 0.5f, 1e-5f);
    EXPECT_NEAR(renderer.GetParticleBounds().m_Extent.x, 0.5f, 1e-5f) << "half a particle's size about it";
    ParticleEmitter::UpdateAll(0.3f);
    EXPECT_TRUE(emitter.GetParticles().empty()) << "out of life";
}

TEST_F(LegacyShapeTest, SettingsAreKeptInTheirRanges)
{
    auto& emitter = Made<EllipsoidParticleEmitter>({"Transform", "EllipsoidParticleEmitter", nullptr});
    emitter.minSize = -1;
    emitter.maxSize = -2;
    emitter.minEnergy = 2;
    emitter.maxEnergy = 1;
    // NaN compares false with every number, so a plain less-than test would let it through; it has
    // to end up as 0.
    emitter.SetMinEmission(NAN);
    emitter.minEmitterRange = 3;
    emitter.ellipsoid = Vector3f(-1, 2, 3);
    // Negative minimums rise to 0, and a maximum below its minimum is raised to it: size -1..-2
    // becomes 0..0 and energy 2..1 becomes 2..2, which lifeMax follows. The range is capped at 1,
    // and a negative radius becomes 0 without touching the other two.
    emitter.CheckConsistency();
    EXPECT_EQ(emitter.minSize, 0.0f);
    EXPECT_EQ(emitter.maxSize, 0.0f);
    EXPECT_EQ(emitter.maxEnergy, 2.0f);
    EXPECT_EQ(emitter.lifeMax, 2.0f);
    EXPECT_EQ(emitter.GetMinEmission(), 0.0f);
    EXPECT_EQ(emitter.minEmitterRange, 1.0f);
    EXPECT_EQ(emitter.ellipsoid, Vector3f(0, 2, 3));
}
