// The cloth renderer draws the interactive cloth's render data, in world space, from a vertex
// buffer it refills only when the cloth has new output; the render data keeps a copy per mesh
// vertex only where merged vertices differ in texture coordinates or colour, and both copies
// follow the simulation.
#include "Runtime/GfxDevice/Internal/NullBuffers.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "tests/Physics/PhysicsTestMeshes.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kPosition = 1u << kShaderChannelVertex;
constexpr uint32_t kNormal = 1u << kShaderChannelNormal;
constexpr uint32_t kColor = 1u << kShaderChannelColor;
constexpr uint32_t kUV0 = 1u << kShaderChannelTexCoord0;
constexpr uint32_t kTangent = 1u << kShaderChannelTangent;

// Two unit quads side by side in the x-z plane, normals up. With a seam, the quads keep their own
// vertices on the shared edge and give them other texture coordinates there.
PhysicsTestMesh MakeTwoQuads(bool seam)
{
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    std::vector<Vector2f> uvs = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    std::vector<uint32_t> indices = {0, 2, 1, 0, 3, 2};
    if (seam)
    {
        positions.insert(positions.end(), {{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}});
        uvs.insert(uvs.end(), {{0.6f, 0}, {1, 0}, {1, 1}, {0.6f, 1}});
        indices.insert(indices.end(), {4, 6, 5, 4, 7, 6});
    }
    else
    {
        positions.insert(positions.end(), {{2, 0, 0}, {2, 0, 1}});
        uvs.insert(uvs.end(), {{1, 0}, {1, 1}});
        indices.insert(indices.end(), {1, 5, 4, 1, 2, 5});
    }
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, indices);
    const std::vector<Vector3f> normals(positions.size(), Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    mesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    return mesh;
}

VertexChannelBindings Needing(uint32_t channels)
{
    VertexChannelBindings bindings;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((channels & (1u << c)) != 0)
            bindings.Bind(c, 0);
    return bindings;
}

class ClothRendererTest : public RigidbodyTest
{
  protected:
    void SetUp() override
    {
        RigidbodyTest::SetUp();
        device = new RecordingGfxDevice();
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        RigidbodyTest::TearDown();
        SetGfxDevice(nullptr);
    }

    // A cloth and its renderer at (10, 5, 0); until the first step its render data is the mesh
    // where it lies.
    ClothRenderer* MakeDrawnCloth(Mesh* mesh)
    {
        GameObject* gameObject = MakeObject("Cloth", Vector3f(10, 5, 0));
        cloth = AddTo<InteractiveCloth>(gameObject);
        cloth->SetMesh(mesh);
        cloth->Create();
        return AddTo<ClothRenderer>(gameObject);
    }

    const BufferedVBO& Buffer(const ClothRenderer& renderer) const
    {
        return *static_cast<const BufferedVBO*>(renderer.GetVertexBuffer());
    }

    // Channel c of vertex v of the uploaded buffer.
    template <class T> T Uploaded(const ClothRenderer& renderer, uint32_t v, int c) const
    {
        const BufferedVBO& buffer = Buffer(renderer);
        const uint32_t mask = buffer.GetBufferedStream(0).channelMask;
        T value;
        std::memcpy(&value,
                    buffer.GetCPUCopy() + v * GetDynamicVertexStride(mask) + GetDynamicChannelOffset(mask, c),
                    sizeof(T));
        return value;
    }

    int CountDraws() const
    {
        int count = 0;
        for (const std::string& line : device->GetTrace())
            count += line.rfind("DrawVBO", 0) == 0 ? 1 : 0;
        return count;
    }

    RecordingGfxDevice* device = nullptr;
    InteractiveCloth* cloth = nullptr;
};
} // namespace

TEST_F(ClothRendererTest, BeforeTheFirstStepTheMeshIsDrawnWhereItLies)
{
    PhysicsTestMesh mesh = MakeTwoQuads(false);
    ClothRenderer* renderer = MakeDrawnCloth(mesh.get());
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // No vertex differs from the one it was merged into: the simulation arrays are drawn.
    EXPECT_FALSE(cloth->HasRenderMap());
    EXPECT_EQ(cloth->GetRenderVertexCount(), 6u);
    EXPECT_EQ(cloth->GetRenderIndexCount(), 12u);

    renderer->Render(0, Needing(kPosition | kUV0 | kColor));
    EXPECT_EQ(CountDraws(), 1);
    EXPECT_EQ(renderer->GetUploadedChannels(), kPosition | kUV0 | kColor);
    EXPECT_EQ(Buffer(*renderer).GetVertexCount(), 6u);
    EXPECT_EQ(Uploaded<Vector3f>(*renderer, 5, kShaderChannelVertex), Vector3f(12, 5, 1));
    EXPECT_EQ(Uploaded<Vector2f>(*renderer, 5, kShaderChannelTexCoord0), Vector2f(1, 1));
    // A mesh without colours is drawn white.
    EXPECT_EQ(Uploaded<ColorRGBA32>(*renderer, 0, kShaderChannelColor), ColorRGBA32(255, 255, 255, 255));
    const auto& indices = static_cast<const NullVBO*>(renderer->GetVertexBuffer())->GetIndices();
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()),
              (std::vector<uint16_t>{0, 2, 1, 0, 3, 2, 1, 5, 4, 1, 2, 5}));

    // The bounds are the world-space render vertices'; the world matrix is the identity.
    renderer->UpdateTransformInfo();
    const TransformInfo& info = renderer->GetTransformInfo();
    EXPECT_EQ(info.worldAABB.m_Center, Vector3f(11, 5, 0.5f));
    EXPECT_EQ(info.worldAABB.m_Extent, Vector3f(1, 0, 0.5f));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(info.worldMatrix.Get(i % 4, i / 4), Matrix4x4f::identity.Get(i % 4, i / 4));
}

TEST_F(ClothRendererTest, TheBufferIsRefilledOnlyForNewOutputOrMissingChannels)
{
    PhysicsTestMesh mesh = MakeTwoQuads(false);
    ClothRenderer* renderer = MakeDrawnCloth(mesh.get());
    // Tangents are asked for but the mesh has none: they are left out, and not asked again.
    renderer->Render(0, Needing(kPosition | kTangent));
    EXPECT_EQ(renderer->GetUploadedChannels(), kPosition);
    uint8_t* copy = const_cast<uint8_t*>(Buffer(*renderer).GetCPUCopy());
    copy[0] = 0x5A;
    renderer->Render(0, Needing(kPosition | kTangent));
    EXPECT_EQ(copy[0], 0x5A) << "a frame without new output reuses the buffer";
    EXPECT_EQ(CountDraws(), 2);

    // A pass that needs normals refills it with them.
    renderer->Render(0, Needing(kPosition | kNormal));
    EXPECT_EQ(renderer->GetUploadedChannels(), kPosition | kNormal);
    EXPECT_EQ(Uploaded<Vector3f>(*renderer, 0, kShaderChannelNormal), Vector3f(0, 1, 0));

    // New output (the cloth prepared again) is uploaded at the next draw.
    copy = const_cast<uint8_t*>(Buffer(*renderer).GetCPUCopy());
    copy[0] = 0x5A;
    cloth->Create();
    EXPECT_GT(cloth->GetWrittenVertexCount(), 0u);
    renderer->Render(0, Needing(kPosition | kNormal));
    EXPECT_EQ(cloth->GetWrittenVertexCount(), 0u) << "the output is consumed";
    EXPECT_EQ(Uploaded<Vector3f>(*renderer, 0, kShaderChannelVertex), Vector3f(10, 5, 0));

    // A cloth that knows no vertices draws nothing.
    cloth->Cleanup();
    renderer->Render(0, Needing(kPosition));
    EXPECT_EQ(CountDraws(), 4);
}

TEST_F(ClothRendererTest, MergedVerticesWithOtherTextureCoordinatesKeepARenderCopy)
{
    PhysicsTestMesh mesh = MakeTwoQuads(true);
    ClothRenderer* renderer = MakeDrawnCloth(mesh.get());
    // Eight mesh vertices, six positions: the shared edge's two pairs differ in their coordinates.
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 6u);
    ASSERT_TRUE(cloth->HasRenderMap());
    EXPECT_EQ(cloth->GetRenderVertexCount(), 8u);
    EXPECT_EQ(cloth->GetRenderToSimulation()[4], cloth->GetRenderToSimulation()[1]);
    EXPECT_EQ(cloth->GetRenderIndexCount(), 12u);
    ASSERT_EQ(cloth->GetUV0().size(), 8u);
    EXPECT_EQ(cloth->GetUV0()[4], Vector2f(0.6f, 0));

    renderer->Render(0, Needing(kPosition | kUV0));
    EXPECT_EQ(Buffer(*renderer).GetVertexCount(), 8u);
    // Both copies of a shared vertex sit at the simulated position, each with its coordinates.
    EXPECT_EQ(Uploaded<Vector3f>(*renderer, 4, kShaderChannelVertex), Vector3f(11, 5, 0));
    EXPECT_EQ(Uploaded<Vector3f>(*renderer, 1, kShaderChannelVertex), Vector3f(11, 5, 0));
    EXPECT_EQ(Uploaded<Vector2f>(*renderer, 1, kShaderChannelTexCoord0), Vector2f(0.5f, 0));
    EXPECT_EQ(Uploaded<Vector2f>(*renderer, 4, kShaderChannelTexCoord0), Vector2f(0.6f, 0));
    const auto& indices = static_cast<const NullVBO*>(renderer->GetVertexBuffer())->GetIndices();
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()),
              (std::vector<uint16_t>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
}

TEST_F(ClothRendererTest, AnUnseenRendererPausesItsClothUnlessToldNotTo)
{
    PhysicsTestMesh mesh = MakeTwoQuads(false);
    ClothRenderer* renderer = MakeDrawnCloth(mesh.get());
    EXPECT_TRUE(renderer->GetPauseWhenNotVisible());
    renderer->RendererBecameInvisible();
    EXPECT_EQ(cloth->GetPauseCount(), 1);
    renderer->RendererBecameInvisible();
    EXPECT_EQ(cloth->GetPauseCount(), 1) << "one request per transition";
    cloth->SetEnabled(false);
    renderer->RendererBecameVisible();
    EXPECT_EQ(cloth->GetPauseCount(), 1) << "disabled still";
    cloth->SetEnabled(true);
    EXPECT_EQ(cloth->GetPauseCount(), 0);

    renderer->SetPauseWhenNotVisible(false);
    renderer->RendererBecameInvisible();
    EXPECT_EQ(cloth->GetPauseCount(), 0);
}

TEST_F(ClothRendererTest, SimulatedVerticesAreUploadedOnlyFromStepsThatMovedThem)
{
    PhysicsTestMesh mesh = MakeTwoQuads(true);
    ClothRenderer* renderer = MakeDrawnCloth(mesh.get());
    renderer->Render(0, Needing(kPosition | kUV0));
    Step(10);
    EXPECT_EQ(cloth->GetWrittenVertexCount(), 6u);
    renderer->Render(0, Needing(kPosition | kUV0));
    EXPECT_EQ(cloth->GetWrittenVertexCount(), 0u);
    // Falling for 0.2 s: both copies of a shared vertex moved with it, each with its coordinates.
    const float y = cloth->GetSimulationPositions()[cloth->GetRenderToSimulation()[4]].y;
    EXPECT_LT(y, 4.9f);
    EXPECT_EQ(Uploaded<Vector3f>(*renderer, 4, kShaderChannelVertex).y, y);
    EXPECT_EQ(Uploaded<Vector3f>(*renderer, 1, kShaderChannelVertex).y, y);
    EXPECT_EQ(Uploaded<Vector2f>(*renderer, 4, kShaderChannelTexCoord0), Vector2f(0.6f, 0));
    renderer->UpdateTransformInfo();
    EXPECT_NEAR(renderer->GetTransformInfo().worldAABB.m_Center.y, y, 1e-4f);

    // Paused while unseen, the cloth writes nothing and the buffer is kept.
    renderer->RendererBecameInvisible();
    uint8_t* copy = const_cast<uint8_t*>(Buffer(*renderer).GetCPUCopy());
    copy[0] = 0x5A;
    Step(10);
    EXPECT_EQ(cloth->GetWrittenVertexCount(), 0u);
    renderer->Render(0, Needing(kPosition | kUV0));
    EXPECT_EQ(copy[0], 0x5A);
    // Seen again, it moves on.
    renderer->RendererBecameVisible();
    Step(1);
    EXPECT_EQ(cloth->GetWrittenVertexCount(), 6u);
}

TEST_F(ClothRendererTest, AnUnseenClothThatKeepsSimulatingMovesItsBounds)
{
    PhysicsTestMesh mesh = MakeTwoQuads(false);
    ClothRenderer* renderer = MakeDrawnCloth(mesh.get());
    renderer->SetPauseWhenNotVisible(false);
    renderer->RendererBecameInvisible();
    const float before = renderer->GetWorldAABB().m_Center.y;
    EXPECT_EQ(before, 5.0f);
    // Each fixed step of the cloth tells the renderer of the kit's last output.
    for (int i = 0; i < 10; ++i)
    {
        cloth->FixedUpdate();
        Step(1);
    }
    cloth->FixedUpdate();
    EXPECT_LT(renderer->GetWorldAABB().m_Center.y, before - 0.1f);
}
