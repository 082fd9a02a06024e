// The particle renderer against the recording device: chunks, batches, sorting, the mesh cache
// and the gather of renderer-less children.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <string>
#include <vector>

namespace
{
// Puts a RecordingGfxDevice and a camera at z = -10 in place, so that tests can call Render
// directly and read the draws back from the device's trace.
class ParticleRendererTest : public ParticleSystemTest
{
  protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        // The device is the engine's until SetGfxDevice(nullptr) deletes it.
        m_Device = new RecordingGfxDevice();
        SetGfxDevice(m_Device);
        GameObject* cameraObject = MakeObject("Camera", {"Transform", "Camera", nullptr});
        cameraObject->QueryTransform()->SetPosition(Vector3f(0, 0, -10));
        m_Camera = static_cast<Camera*>(cameraObject->FindComponentOfExactClass(Camera::kClassID));
        GetRenderManager().SetCurrentCamera(m_Camera);
        // Render is called without a camera's render pass around it, so the view matrix is handed
        // to the device here.
        m_Device->SetViewMatrix(m_Camera->GetWorldToCameraMatrix());
    }
    void TearDown() override
    {
        // The render manager lets go of the camera before the base class tears down, and the
        // device is deleted last, so it is still there while the objects go.
        GetRenderManager().SetCurrentCamera(nullptr);
        ParticleSystemTest::TearDown();
        SetGfxDevice(nullptr);
    }

    // A system holding count particles from one burst, still (speed 0).
    ParticleSystem& MakeBurst(const char* name, int count, Transform* parent = nullptr)
    {
        ParticleSystem& system = MakeSystem(name, parent);
        system.GetInitialModule().maxNumParticles = 20000;
        system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(0.0f);
        // With no steady rate the burst is the sole source of particles, which makes the count
        // exact.
        system.GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
        system.GetEmissionModule().burstCount = 1;
        // The count is stored in 16 bits, so it must not exceed 65535; maxNumParticles above caps
        // what can be alive at 20000.
        system.GetEmissionModule().burstParticleCount[0] = uint16_t(count);
        // The burst is not emitted here but in the next step, so a caller runs Frame before it
        // counts or draws.
        system.Play();
        return system;
    }

    // The vertex counts of the chunks drawn.
    std::vector<int> DrawnChunks() const
    {
        // The trace grows until ClearTrace, so a test clears it just before the Render whose
        // chunks it wants to see.
        std::vector<int> chunks;
        for (const std::string& line : m_Device->GetTrace())
            if (line.rfind("DrawChunk", 0) == 0)
            {
                const size_t at = line.find("vertices=");
                // Skips the nine characters of "vertices="; stoi then stops at the first character
                // that is not a digit. Each DrawChunk line must therefore carry that field.
                chunks.push_back(std::stoi(line.substr(at + 9)));
            }
        return chunks;
    }

    RecordingGfxDevice* m_Device = nullptr;
    Camera* m_Camera = nullptr;
    VertexChannelBindings m_Channels;
};

BatchInstance Instance(ParticleSystemRenderer& renderer)
{
    return BatchInstance{Matrix4x4f::identity, &renderer, 0, 0};
}
} // namespace

TEST_F(ParticleRendererTest, TwelveThousandQuadsDrawInChunksOf5333)
{
    ParticleSystem& system = MakeBurst("Many", 12000);
    Frame(0.02f);
    ASSERT_EQ(system.GetParticleCount(), 12000u);
    m_Device->ClearTrace();
    RendererOf(system).Render(0, m_Channels);
    // A quad has four vertices, and 12000 - 2 x 5333 leaves 1334 quads for the last chunk.
    EXPECT_EQ(DrawnChunks(), (std::vector<int>{4 * 5333, 4 * 5333, 4 * 1334}));
    const DynamicVBO& buffer = m_Device->GetDynamicVBO();
    // 0x2F has bits 0 to 3 and bit 5 set, so five channels are written. Together they take 208 / 4
    // = 52 bytes a vertex; a change to the vertex layout has to change both numbers.
    EXPECT_EQ(buffer.GetLastChunkChannelMask(), 0x2Fu);
    EXPECT_EQ(buffer.GetLastChunkStride() * 4, 208u) << "bytes per particle";
    EXPECT_EQ(buffer.GetLastRenderMode(), DynamicVBO::kDrawQuads);
}

TEST_F(ParticleRendererTest, BatchedRenderersShareChunksBelow5334Quads)
{
    ParticleSystem& a = MakeBurst("A", 3000);
    ParticleSystem& b = MakeBurst("B", 3000);
    ParticleSystem& c = MakeBurst("C", 1000);
    ParticleSystem& d = MakeBurst("D", 1000);
    Frame(0.02f);
    // 3000 + 3000 would reach 5334: two groups.
    BatchInstance two[] = {Instance(RendererOf(a)), Instance(RendererOf(b))};
    m_Device->ClearTrace();
    // The statistics add up over draws. They are not reset again before the second batch, which
    // works because the first one leaves the batched count at 0.
    m_Device->ResetFrameStats();
    ParticleSystemRenderer::RenderMultiple(two, 2, m_Channels);
    EXPECT_EQ(DrawnChunks(), (std::vector<int>{12000, 12000}));
    EXPECT_EQ(m_Device->GetFrameStats().batchedDrawCalls, 0) << "a group of one is no batch";

    // 3000 + 1000 + 1000 share one chunk and count as a batch.
    BatchInstance three[] = {Instance(RendererOf(a)), Instance(RendererOf(c)), Instance(RendererOf(d))};
    m_Device->ClearTrace();
    ParticleSystemRenderer::RenderMultiple(three, 3, m_Channels);
    EXPECT_EQ(DrawnChunks(), (std::vector<int>{20000}));
    EXPECT_EQ(m_Device->GetFrameStats().batchedDrawCalls, 3);
    // 3000 + 1000 + 1000 = 5000 quads of two triangles each; the draw call count above is the
    // number of instances joined, not of chunks.
    EXPECT_EQ(m_Device->GetFrameStats().batchedTriangles, 10000);

    // One of more than 5333 draws alone in chunks of its own, between its neighbours' groups.
    ParticleSystem& big = MakeBurst("Big", 6000);
    // Steps all the systems, but the older bursts lie behind their loop time and do not fire
    // again, so C and D still hold 1000 particles each.
    Frame(0.02f);
    BatchInstance mixed[] = {Instance(RendererOf(c)), Instance(RendererOf(big)), Instance(RendererOf(d))};
    m_Device->ClearTrace();
    ParticleSystemRenderer::RenderMultiple(mixed, 3, m_Channels);
    // 6000 quads split into 5333 and 667. C and D would fit one chunk together with their 2000
    // quads, yet they stay apart because instances are drawn in the order given.
    EXPECT_EQ(DrawnChunks(), (std::vector<int>{4000, 4 * 5333, 4 * 667, 4000}));
}

TEST_F(ParticleRendererTest, SortingReordersTheStorage)
{
    ParticleSystem& system = MakeSystem("Sorted");
    system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(1.0f);
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(100.0f);
    // 0.6 s at 100 particles a second gives about 60 of differing age and distance, enough for the
    // order to mean something.
    Frames(30, 0.02f);
    ASSERT_GT(system.GetParticleCount(), 20u);
    // A reference to the system's live arrays, not a copy: Render sorts the particles in place,
    // and the loops below see the new order through it.
    const ParticleArrays& particles = system.GetParticles();

    // Oldest drawn first: the remaining lifetimes rise.
    RendererOf(system).SetSortMode(kParticleSortYoungestInFront);
    RendererOf(system).Render(0, m_Channels);
    for (size_t i = 1; i < particles.GetParticleCount(); ++i)
        ASSERT_LE(particles.lifetime[i - 1], particles.lifetime[i]) << i;

    // Far to near: the particles fly along +z, away from the camera at z = -10.
    RendererOf(system).SetSortMode(kParticleSortDistance);
    RendererOf(system).Render(0, m_Channels);
    // With the camera at z = -10 a larger z is farther away, so z must never rise along the array.
    for (size_t i = 1; i < particles.GetParticleCount(); ++i)
        ASSERT_GE(particles.position[i - 1].z, particles.position[i].z) << i;
}

TEST_F(ParticleRendererTest, AChildSystemWithoutARendererIsDrawnWithItsParent)
{
    ParticleSystem& parent = MakeBurst("Parent", 10);
    ParticleSystem& child = MakeBurst("Child", 20, &TransformOf(parent));
    // Losing its renderer is what makes the parent draw this child: 10 + 20 = 30 particles. The
    // system named Own keeps its renderer, so its 40 stay out of the parent's count.
    DestroyObjectImmediate(&RendererOf(child));
    ParticleSystem& own = MakeBurst("Own", 40, &TransformOf(parent));
    TransformOf(child).SetPosition(Vector3f(3, 0, 0));
    Frame(0.02f);
    EXPECT_EQ(RendererOf(parent).CountDrawnParticles(parent), 30u) << "a child with a renderer draws itself";
    m_Device->ClearTrace();
    RendererOf(parent).Render(0, m_Channels);
    EXPECT_EQ(DrawnChunks(), (std::vector<int>{4 * 30}));
    m_Device->ClearTrace();
    RendererOf(own).Render(0, m_Channels);
    EXPECT_EQ(DrawnChunks(), (std::vector<int>{4 * 40}));
    // The parent's bounds take in the child's particles.
    const AABB& box = RendererOf(parent).GetLocalBounds();
    // Centre plus extent is the right edge of the box. The parent's own particles sit near x = 0,
    // so an edge near 3 can come only from the child's.
    EXPECT_GT(box.m_Center.x + box.m_Extent.x, 2.9f);
}

TEST_F(ParticleRendererTest, ConsistencyClampsTheSizeAndTheNormalDirection)
{
    ParticleSystem& system = MakeSystem();
    ParticleSystemRenderer& renderer = RendererOf(system);
    const struct
    {
        // The first two rows break one limit or both: a size below 0 becomes 0, and a normal
        // direction is held between 0 and 1. The last row lies in range and must pass unchanged.
        float size, normal, expectedSize, expectedNormal;
    } rows[] = {{-0.1f, 1.5f, 0.0f, 1.0f}, {0.25f, -0.5f, 0.25f, 0.0f}, {0.5f, 0.3f, 0.5f, 0.3f}};
    for (const auto& row : rows)
    {
        renderer.SetMaxParticleSize(row.size);
        renderer.SetNormalDirection(row.normal);
        renderer.CheckConsistency();
        EXPECT_EQ(renderer.GetMaxParticleSize(), row.expectedSize);
        EXPECT_EQ(renderer.GetNormalDirection(), row.expectedNormal);
    }
}

namespace
{
// Builds separate triangles that share no vertices, so t triangles give 3t vertices and 3t
// indices. Every sub-mesh gets the same full index list. The instance ID goes into keep rather
// than the pointer, so a test may destroy the mesh itself without leaving a dangling pointer
// there.
Mesh* MakeMeshOfTriangles(ParticleSystemTest& test, int triangles, int subMeshes, std::vector<int32_t>& keep)
{
    (void)test;
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    keep.push_back(mesh->GetInstanceID());
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> indices;
    for (int t = 0; t < triangles; ++t)
    {
        const float x = float(t);
        vertices.insert(vertices.end(), {Vector3f(x, 0, 0), Vector3f(x + 1, 0, 0), Vector3f(x, 1, 0)});
        indices.insert(indices.end(), {uint32_t(3 * t), uint32_t(3 * t + 1), uint32_t(3 * t + 2)});
    }
    mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
    // The sub-mesh count comes first, since each index list below is stored under a sub-mesh
    // number.
    mesh->SetSubMeshCount(uint32_t(subMeshes));
    for (int s = 0; s < subMeshes; ++s)
        mesh->SetIndices(uint32_t(s), indices.data(), uint32_t(indices.size()), kMeshTopologyTriangles);
    return mesh;
}
} // namespace

TEST_F(ParticleRendererTest, TheMeshCacheTakesTheUsableMeshesInOrder)
{
    ParticleSystem& system = MakeBurst("Meshes", 3);
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.SetRenderMode(kParticleRenderMesh);
    Mesh* two = MakeMeshOfTriangles(*this, 1, 2, m_Objects);
    Mesh* one = MakeMeshOfTriangles(*this, 2, 1, m_Objects);
    renderer.SetMesh(0, PPtr<Mesh>(two));
    renderer.SetMesh(1, PPtr<Mesh>(one));
    // Slot 2 stays empty on purpose. The cache closes gaps: slot 0 is refused and slot 2 has
    // nothing, so slots 1 and 3 fill cache positions 0 and 1.
    renderer.SetMesh(3, PPtr<Mesh>(one));
    renderer.RebuildMeshCache();
    EXPECT_EQ(renderer.GetCachedMesh(0), one) << "the two-sub-mesh one is not used";
    EXPECT_EQ(renderer.GetCachedMesh(1), one);
    EXPECT_EQ(renderer.GetCachedMesh(2), nullptr);
    EXPECT_EQ(renderer.GetCachedIndices(0).size(), 6u);

    Frame(0.02f);
    m_Device->ClearTrace();
    renderer.Render(0, m_Channels);
    ASSERT_EQ(DrawnChunks(), (std::vector<int>{3 * 6})) << "three copies of a six-vertex mesh";
    // 12 bytes of position, 4 of colour and 8 of UV; normals are not among them.
    EXPECT_EQ(m_Device->GetDynamicVBO().GetLastChunkStride(), 24u) << "position, colour, UV";
    EXPECT_TRUE(system.GetParticles().UsesAxisOfRotation());

    // The mesh goes: its positions empty, and mesh particles stop at the first empty one.
    DestroyObjectImmediate(one);
    // No rebuild is asked for here: the cache has to drop a destroyed mesh by itself, or the
    // Render below would go through a dangling pointer.
    EXPECT_EQ(renderer.GetCachedMesh(0), nullptr);
    m_Device->ClearTrace();
    renderer.Render(0, m_Channels);
    EXPECT_TRUE(DrawnChunks().empty());
}

TEST_F(ParticleRendererTest, AMeshTooLargeForMeshParticlesIsRefusedOnce)
{
    ParticleSystem& system = MakeBurst("Huge", 2);
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.SetRenderMode(kParticleRenderMesh);
    // More vertices than a mesh built by code may have, as a file can hold them.
    Mesh* huge = MakeMeshOfTriangles(*this, 1, 1, m_Objects);
    // Resizes the vertex data directly instead of going through SetVertices. The index list still
    // describes a single triangle, so the vertex count alone makes the mesh too large.
    huge->GetVertexDataForWriting().Resize(65538, 1u << kShaderChannelVertex, kVertexStreamsDefault,
                                           kVertexChannelsDefault);
    renderer.SetMesh(0, PPtr<Mesh>(huge));
    // Has to exist before the rebuild, which is where the one message is expected; the two Render
    // calls afterwards must add none.
    LogCapture log;
    renderer.RebuildMeshCache();
    EXPECT_EQ(renderer.GetCachedMesh(0), nullptr);
    Frame(0.02f);
    renderer.Render(0, m_Channels);
    renderer.Render(0, m_Channels);
    const auto entries = log.Entries();
    // Ends the test on a wrong count, because the next line reads entry 0.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("65538 vertices"), std::string::npos) << entries[0].message;
    EXPECT_TRUE(DrawnChunks().empty());
}

TEST_F(ParticleRendererTest, NothingIsDrawnWithoutACamera)
{
    ParticleSystem& system = MakeBurst("Unseen", 5);
    Frame(0.02f);
    // The camera goes only after the burst has been emitted, so an empty trace is due to the
    // camera and not to a lack of particles.
    GetRenderManager().SetCurrentCamera(nullptr);
    m_Device->ClearTrace();
    RendererOf(system).Render(0, m_Channels);
    EXPECT_TRUE(DrawnChunks().empty());
}
