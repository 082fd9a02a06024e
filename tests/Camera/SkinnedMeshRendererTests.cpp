/*
 * Exercises skinned mesh rendering on a three-vertex, two-bone mesh small enough for results to be
 * worked out by hand. The fixture builds the mesh, gives it to a renderer with bones, and finishes
 * loading, which sizes the blend-shape weights. Tests then move bones or set weights, run the
 * per-frame update, a bounds refresh, a draw or a bake, and read back positions, boxes, logged
 * errors or the device's call trace. Being skinned depends on visibility: a renderer must join the
 * active list before the per-frame update touches it. The remaining tests cover animation curves
 * that address weights by channel name, and destruction of the mesh or the renderer while in use.
 */
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Camera/BlendshapePropertyBinding.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Services/Web/CRC32.h"
#include "tests/Camera/RendererTestFixture.h"

#include <cstring>

namespace
{
// Hashes the characters without the terminating zero. Curves find their channel through this hash,
// so it has to be computed the way the binding does it or no curve would bind.
uint32_t BlendShapeNameHash(const char* name)
{
    return CRC32End(CRC32Update(CRC32Begin(), name, std::strlen(name)));
}

class SkinnedMeshRendererTest : public RendererTestFixture
{
  protected:
    // Three vertices on two bones: vertex 0 on bone 0, vertices 1 and 2 on bone 1; identity
    // bind poses; blend-shape channels as named, each moving vertex 0 by +x at weight 100.
    Mesh* MakeSkinnedMesh(bool withSkin, const std::vector<const char*>& channels)
    {
        Mesh* mesh = Keep(CreateObjectFromCode<Mesh>());
        const Vector3f points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(points, 3);
        const uint32_t indices[3] = {0, 1, 2};
        mesh->SetIndices(0, indices, 3, kMeshTopologyTriangles);
        mesh->RecalculateBounds();
        if (withSkin)
        {
            const Matrix4x4f poses[2] = {Matrix4x4f::identity, Matrix4x4f::identity};
            mesh->SetBindposes(poses, 2);
            // Zero initialisation matters: the unused weights of each vertex stay 0, and vertex 0
            // keeps bone index 0.
            BoneInfluence influences[3] = {};
            influences[0].weight[0] = 1.0f;
            influences[1].weight[0] = 1.0f;
            influences[1].boneIndex[0] = 1;
            influences[2].weight[0] = 1.0f;
            influences[2].boneIndex[0] = 1;
            mesh->SetBoneWeights(influences, 3);
        }
        BlendShapeData& shapes = mesh->GetBlendShapeDataForWriting();
        for (const char* name : channels)
        {
            BlendShapeVertex delta;
            delta.vertex = Vector3f(1, 0, 0);
            shapes.vertices.push_back(delta);
            // Each shape owns the one delta just pushed, so its first vertex is the new size less
            // one. Pushing the delta after this would give an index one too low.
            shapes.shapes.push_back(
                MeshBlendShape{static_cast<uint32_t>(shapes.vertices.size() - 1), 1, false, false});
            // The weight at which the frame applies in full. A channel weight of 50 therefore
            // moves vertex 0 by half the delta, 0.5 in x.
            shapes.fullWeights.push_back(100.0f);
            MeshBlendShapeChannel channel;
            channel.name = name;
            channel.nameHash = BlendShapeNameHash(name);
            // With one frame per channel, the frame index equals the channel's own index, read
            // before the channel is added.
            channel.frameIndex = static_cast<int32_t>(shapes.channels.size());
            channel.frameCount = 1;
            shapes.channels.push_back(channel);
        }
        return mesh;
    }

    // Follows the loading order: mesh and bones first, then FinishLoading, which sizes the
    // blend-shape weights from the mesh. A mesh changed for a test must be changed before it is
    // passed in.
    SkinnedMeshRenderer& MakeSkinned(Mesh* mesh, bool withBones)
    {
        SkinnedMeshRenderer& renderer =
            MakeComponentObject<SkinnedMeshRenderer>("skinned", "SkinnedMeshRenderer");
        renderer.SetMesh(mesh);
        if (withBones)
        {
            dynamic_array<PPtr<Transform>> bones(MemoryLabel::DynamicArray);
            for (int i = 0; i < 2; ++i)
            {
                // The new bones replace those in m_Bones, so after several calls with bones the
                // array refers to the last renderer made.
                GameObject* bone = Keep(CreateGameObjectWithComponents("bone", {"Transform", nullptr}));
                m_Bones[i] = bone->QueryTransform();
                bones.push_back(PPtr<Transform>(m_Bones[i]->GetInstanceID()));
            }
            renderer.SetBones(bones);
        }
        renderer.FinishLoading(0);
        return renderer;
    }

    // The skinned positions in the renderer's buffer.
    std::vector<Vector3f> SkinnedPositions(SkinnedMeshRenderer& renderer)
    {
        // An absent buffer or a failed mapping gives an empty result, so callers check the size
        // before they index into it.
        std::vector<Vector3f> out;
        VBO* buffer = renderer.GetSkinnedVBO();
        VertexStreamMapping mapping;
        if (buffer == nullptr || !buffer->MapVertexStream(mapping, 0))
            return out;
        for (uint32_t i = 0; i < mapping.vertexCount; ++i)
        {
            Vector3f p;
            // Vertices are stride bytes apart with the position at the start of each. Copying the
            // bytes out avoids reading a Vector3f through a pointer to raw memory.
            std::memcpy(&p, static_cast<const uint8_t*>(mapping.buffer) + i * mapping.stride, sizeof(p));
            out.push_back(p);
        }
        buffer->UnmapVertexStream(0);
        return out;
    }

    // Null until MakeSkinned runs with bones; tests move these transforms to deform the mesh.
    Transform* m_Bones[2] = {};
};
} // namespace

TEST_F(SkinnedMeshRendererTest, BlendShapeWeights)
{
    SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(true, {"smile", "blink", "frown"}), true);
    EXPECT_EQ(renderer.GetBlendShapeCount(), 3);
    // Loading sizes the weights to the channels.
    EXPECT_EQ(renderer.GetBlendShapeWeights().size(), 3u);
    struct Row
    {
        const char* name;
        int index;
        float value;
        bool stored;
    };
    // Valid indices run from 0 to 2. The row equal to the count guards against an off-by-one in
    // the upper check, and the negative one against an index that is compared only with the size.
    const Row rows[] = {
        {"first channel", 0, 25.0f, true},
        {"last channel", 2, 80.0f, true},
        {"equal to the count", 3, 10.0f, false},
        {"negative", -1, 10.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh capture for each row, so that an error logged by an earlier row cannot satisfy
        // or spoil this one.
        LogCapture log;
        renderer.SetBlendShapeWeight(row.index, row.value);
        EXPECT_EQ(log.Entries().empty(), row.stored);
        if (!row.stored)
        {
            EXPECT_TRUE(
                log.Contains(FormatString("Array index (%d) is out of bounds (size=3)", row.index).c_str()));
        }
        // Reading an index out of range gives 0 rather than a stale or neighbouring weight.
        EXPECT_EQ(renderer.GetBlendShapeWeight(row.index), row.stored ? row.value : 0.0f);
    }
}

// Leaves out FinishLoading on purpose, since that would already size the weights. The first write
// has to grow the empty array to three entries, with 0 in those not written.
TEST_F(SkinnedMeshRendererTest, WeightsGrowToTheChannelCountFromEmpty)
{
    Mesh* mesh = MakeSkinnedMesh(true, {"a", "b", "c"});
    SkinnedMeshRenderer& renderer =
        MakeComponentObject<SkinnedMeshRenderer>("skinned", "SkinnedMeshRenderer");
    renderer.SetMesh(mesh);
    ASSERT_TRUE(renderer.GetBlendShapeWeights().empty());
    renderer.SetBlendShapeWeight(2, 7.0f);
    EXPECT_EQ(
        std::vector<float>(renderer.GetBlendShapeWeights().begin(), renderer.GetBlendShapeWeights().end()),
        (std::vector<float>{0, 0, 7}));
}

TEST_F(SkinnedMeshRendererTest, VisibleRenderersAreSkinnedEachFrameWithBonesAndBlendShapes)
{
    SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(true, {"push"}), true);
    // Vertices 1 and 2 follow bone 1 entirely, so both rise by 5 while vertex 0 stays with bone 0.
    m_Bones[1]->SetPosition(Vector3f(0, 5, 0));
    renderer.SetBlendShapeWeight(0, 50.0f);
    EXPECT_FALSE(renderer.IsInActiveList());
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(renderer.GetSkinnedVBO(), nullptr); // nobody sees it: not skinned

    // Visibility is reported by hand here; it puts the renderer on the active list that the
    // per-frame update walks.
    renderer.RendererBecameVisible();
    EXPECT_TRUE(renderer.IsInActiveList());
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    const std::vector<Vector3f> positions = SkinnedPositions(renderer);
    ASSERT_EQ(positions.size(), 3u);
    // Vertex 0 shows the blend shape alone, 0 + 1 * 50 / 100 = 0.5 in x. Vertices 1 and 2 show the
    // bone alone: (1, 0, 0) and (0, 1, 0) each raised by 5.
    EXPECT_EQ(positions[0], Vector3f(0.5f, 0, 0));
    EXPECT_EQ(positions[1], Vector3f(1, 5, 0));
    EXPECT_EQ(positions[2], Vector3f(0, 6, 0));

    renderer.RendererBecameInvisible();
    EXPECT_FALSE(renderer.IsInActiveList());
    renderer.SetEnabled(true);
}

TEST_F(SkinnedMeshRendererTest, BoundsFollowTheBonesOnlyWhenUpdatingOffscreen)
{
    struct Row
    {
        const char* name;
        bool updateWhenOffscreen;
        AABB expected;
    };
    // Bone 1 (vertices 1 and 2) moved up by 5 after the stored box was made.
    const Row rows[] = {
        {"from the bones every refresh", true, AABB(Vector3f(0.5f, 3, 0), Vector3f(0.5f, 3, 0))},
        {"from the stored box", false, AABB(Vector3f(0.5f, 0.5f, 0), Vector3f(0.5f, 0.5f, 0))},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(true, {}), true);
        renderer.SetUpdateWhenOffscreen(row.updateWhenOffscreen);
        // The stored box comes from the bones as they are when it is first needed.
        EXPECT_EQ(renderer.GetWorldAABB(), AABB(Vector3f(0.5f, 0.5f, 0), Vector3f(0.5f, 0.5f, 0)));
        // The move must come after the first bounds query. Otherwise the stored box would be made
        // from the moved bone and the two rows could not be told apart.
        m_Bones[1]->SetPosition(Vector3f(0, 5, 0));
        renderer.UpdateRenderer();
        EXPECT_EQ(renderer.GetWorldAABB(), row.expected);
    }
}

TEST_F(SkinnedMeshRendererTest, StoredBoundsMoveWithTheRootBone)
{
    SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(true, {}), true);
    // An explicit box replaces one derived from the bones, and it is relative to the root bone.
    renderer.SetLocalAABB(AABB(Vector3f(0, 0, 0), Vector3f(1, 2, 3)));
    GameObject* rootObject = Keep(CreateGameObjectWithComponents("root", {"Transform", nullptr}));
    rootObject->QueryTransform()->SetPosition(Vector3f(10, 0, 0));
    renderer.SetRootBone(rootObject->QueryTransform());
    renderer.UpdateRenderer();
    // The root bone is only shifted, by 10 in x, so the centre moves and the half sizes stay. The
    // local box checked next must remain as it was set.
    EXPECT_EQ(renderer.GetWorldAABB(), AABB(Vector3f(10, 0, 0), Vector3f(1, 2, 3)));
    EXPECT_EQ(renderer.GetSkinnedMeshLocalAABB(), AABB(Vector3f(0, 0, 0), Vector3f(1, 2, 3)));
    // A root bone keeps the renderer on the update list so its bounds follow.
    EXPECT_TRUE(renderer.IsInUpdateList());
}

TEST_F(SkinnedMeshRendererTest, NothingIsSkinnedWithoutBonesOrUsableInfluences)
{
    VertexChannelBindings channels;
    channels.Bind(0, 0);
    {
        // No bones listed and no animator: no record. The mesh's bind poses have no bone names
        // to map to an animator's rig by.
        SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(true, {}), false);
        LogCapture log;
        SkinMeshRecord record;
        // On failure the record is left without storage, so there is nothing to release. The same
        // call on success hands out a record that the caller must release.
        EXPECT_FALSE(renderer.PrepareSkin(0, 0, record));
        EXPECT_EQ(record.storage, nullptr);
        EXPECT_TRUE(log.Contains("Bones do not match bindpose."));
    }
    {
        // An influence on a bone past the bind poses.
        Mesh* mesh = MakeSkinnedMesh(true, {});
        // Cut to one bind pose before the renderer loads the mesh, while vertices 1 and 2 still
        // refer to bone index 1. Used unchecked, that index would read past the end of the pose
        // array.
        mesh->SetBindposes(&Matrix4x4f::identity, 1);
        SkinnedMeshRenderer& renderer = MakeSkinned(mesh, true);
        LogCapture log;
        SkinMeshRecord record;
        EXPECT_FALSE(renderer.PrepareSkin(0, 0, record));
        EXPECT_TRUE(log.Contains("Bone influences do not match bones."));
    }
    {
        // A mesh with neither skin nor blend shapes is not drawn.
        SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(false, {}), true);
        LogCapture log;
        renderer.Render(0, channels);
        EXPECT_TRUE(
            log.Contains("SkinnedMeshRenderer requires a mesh with skinning or blendshape information."));
        // The blocks above only prepare records and draw nothing, so the trace needs no clearing
        // before this count.
        EXPECT_EQ(m_Device->CountTrace("DrawVBO"), 0);
    }
    {
        // Blend shapes only, all weights 0: the record still copies the mesh and draws.
        SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(false, {"only"}), false);
        SkinMeshRecord record;
        // Asked for colours, the mesh gets a white colour channel first.
        const uint32_t colour = 1u << kShaderChannelColor;
        // Succeeds without bones because the mesh has blend shapes, and the colour channel is
        // added to the mesh itself, as the next check shows.
        ASSERT_TRUE(renderer.PrepareSkin(colour, SkinnedMeshRenderer::kSkinDontTouchVBO, record));
        EXPECT_NE(renderer.GetMesh()->GetAvailableChannels() & colour, 0u);
        EXPECT_EQ(record.boneCount, 0);
        // A channel at weight 0 contributes nothing and is left out of the record, so the count is
        // 0 although the mesh has one channel.
        EXPECT_EQ(record.blendCount, 0);
        record.Release();
        // Cleared so that the count below covers this one draw and nothing recorded earlier.
        m_Device->ClearTrace();
        renderer.Render(0, channels);
        EXPECT_EQ(m_Device->CountTrace("DrawVBO"), 1);
    }
}

TEST_F(SkinnedMeshRendererTest, DeletedMeshDrawsNothing)
{
    Mesh* mesh = MakeSkinnedMesh(true, {"x"});
    SkinnedMeshRenderer& renderer = MakeSkinned(mesh, true);
    // The renderer was loaded with a live mesh and still refers to it. From here on it has to
    // notice that the object is gone, report no channels and skip the draw instead of using freed
    // memory.
    DestroyObjectImmediate(mesh);
    EXPECT_EQ(renderer.GetBlendShapeCount(), 0);
    VertexChannelBindings channels;
    channels.Bind(0, 0);
    m_Device->ClearTrace();
    renderer.Render(0, channels);
    EXPECT_EQ(m_Device->CountTrace("DrawVBO"), 0);
}

TEST_F(SkinnedMeshRendererTest, BlendShapeCurvesBindByChannelName)
{
    SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(true, {"smile", "blink", ""}), true);
    // Fetched through the registry, as an animation system would do it, so the test also covers
    // the registration under this type.
    IAnimationBinding* binding =
        GetCustomBindingRegistry().GetBinding(BlendshapePropertyBinding::kCustomBindingType);
    ASSERT_EQ(binding, BlendshapePropertyBinding::Get());
    struct Row
    {
        const char* attribute;
        bool matches;
        int channel; // -1: matched but not bound
    };
    // Parsing looks only at the prefix, which is case sensitive, and knows nothing of the mesh. An
    // unknown name such as grin therefore parses and fails later, in Bind, which returns -1.
    const Row rows[] = {
        {"blendShape.smile", true, 0}, {"blendShape.blink", true, 1},
        {"blendShape.", true, 2}, // the empty name hashes to 0, as the third channel's does
        {"blendShape.grin", true, -1}, {"blendshape.smile", false, -1},
        {"material.smile", false, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attribute);
        GenericBinding generic;
        ASSERT_EQ(binding->ParseAttribute(row.attribute, false, generic), row.matches);
        if (!row.matches)
            continue;
        BoundProperty bound;
        bound.targetObject = &renderer;
        const int type = binding->Bind(&renderer, generic, bound);
        if (row.channel < 0)
        {
            EXPECT_EQ(type, -1);
            continue;
        }
        EXPECT_EQ(type, 100002);
        // Bind resolves the name hash to a channel index once and keeps it in the bound property,
        // so reads and writes need no name lookup.
        EXPECT_EQ(bound.customWord, static_cast<uint32_t>(row.channel));
        // The value differs for each channel, so a write that lands on the wrong one shows in the
        // checks that follow.
        binding->WriteFloat(bound, 40.0f + row.channel);
        EXPECT_EQ(renderer.GetBlendShapeWeight(row.channel), 40.0f + row.channel);
        EXPECT_EQ(binding->ReadFloat(bound), 40.0f + row.channel);
    }
    GenericBinding generic;
    // An attribute that parsed above is refused as soon as the second argument is true.
    EXPECT_FALSE(binding->ParseAttribute("blendShape.smile", true, generic));
}

TEST_F(SkinnedMeshRendererTest, BlendShapePathsAndAttributes)
{
    SkinnedMeshRenderer& two = MakeSkinned(MakeSkinnedMesh(true, {"a", "b"}), true);
    SkinnedMeshRenderer& three = MakeSkinned(MakeSkinnedMesh(true, {"a", "b", "c"}), true);
    const BlendshapePropertyBinding& binding = *BlendshapePropertyBinding::Get();
    // The index is checked against the renderer's own channels: 2 is past the end for two channels
    // and names c for three.
    EXPECT_EQ(binding.SerializedPropertyPathToCurveAttribute(&two, "m_BlendShapeWeights.Array.data[2]"), "");
    EXPECT_EQ(binding.SerializedPropertyPathToCurveAttribute(&three, "m_BlendShapeWeights.Array.data[2]"),
              "blendShape.c");
    EXPECT_EQ(binding.SerializedPropertyPathToCurveAttribute(&three, "m_BlendShapeWeights.Array.data[0]x"),
              "blendShape.a");
    // This index does not fit in 32 bits. It has to give an empty result, not wrap round to some
    // other number.
    EXPECT_EQ(
        binding.SerializedPropertyPathToCurveAttribute(&three, "m_BlendShapeWeights.Array.data[99999999999]"),
        "");
    EXPECT_EQ(binding.SerializedPropertyPathToCurveAttribute(&three, "m_Materials.Array.data[0]"), "");
    BoundProperty bound;
    bound.customWord = 5;
    // The way back needs no renderer: the path is formed from the stored index alone, with no
    // check that channel 5 exists.
    EXPECT_EQ(binding.BoundCurveToPropertyPath(bound), "m_BlendShapeWeights.Array.data[5]");
}

TEST_F(SkinnedMeshRendererTest, BakeMeshIgnoresTheRootBoneAndKeepsIt)
{
    SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(true, {}), true);
    renderer.GetGameObject()->QueryTransform()->SetPosition(Vector3f(0, 0, 2));
    m_Bones[1]->SetPosition(Vector3f(0, 5, 0));
    GameObject* rootObject = Keep(CreateGameObjectWithComponents("root", {"Transform", nullptr}));
    // Far off in x, so that a bake made relative to the root bone would be wrong by 100 and easy
    // to see.
    rootObject->QueryTransform()->SetPosition(Vector3f(100, 0, 0));
    renderer.SetRootBone(rootObject->QueryTransform());
    renderer.GetMesh()->SetColorsInDeviceOrder(true);
    Mesh* baked = Keep(CreateObjectFromCode<Mesh>());
    renderer.BakeMesh(*baked);
    EXPECT_TRUE(baked->AreColorsInDeviceOrder());
    // The bake has to leave the renderer as it found it, root bone included, or its bounds would
    // stop following that bone.
    EXPECT_EQ(renderer.GetActualRootBone(), rootObject->QueryTransform());
    ASSERT_EQ(baked->GetVertexCount(), 3u);
    std::vector<Vector3f> points(3);
    baked->GetVertices(points.data());
    // Relative to the renderer's own transform at z = 2.
    EXPECT_EQ(points[0], Vector3f(0, 0, -2));
    EXPECT_EQ(points[1], Vector3f(1, 5, -2));
    EXPECT_EQ(points[2], Vector3f(0, 6, -2));
    // The pose is already in the vertices. Leftover skin data would let the bones deform them a
    // second time.
    EXPECT_TRUE(baked->GetSkin().empty());
    EXPECT_EQ(baked->GetSubMeshCount(), 1u);
    EXPECT_EQ(baked->GetIndexCount(), 3u);
    // The box is that of the baked vertices: x from 0 to 1, y from 0 to 6 and z flat at -2.
    EXPECT_EQ(baked->GetLocalAABB(), AABB(Vector3f(0.5f, 3, -2), Vector3f(0.5f, 3, 0)));
}

TEST_F(SkinnedMeshRendererTest, DestroyingAVisibleRendererLeavesTheActiveList)
{
    SkinnedMeshRenderer& renderer = MakeSkinned(MakeSkinnedMesh(true, {}), true);
    // The renderer enters the scene only when pending updates are completed, and the test needs it
    // there before it is marked visible.
    CompletePendingRenderUpdates();
    ASSERT_TRUE(renderer.IsInScene());
    renderer.RendererBecameVisible();
    ASSERT_TRUE(renderer.IsInActiveList());
    // Takes the renderer down with its game object, so the reference above is dangling from here
    // on. If the active list kept its entry, the update below would touch a destroyed object.
    DestroyObjectImmediate(renderer.GetGameObject());
    // The per-frame step finds nothing left to skin.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(m_Device->CountTrace("BeginSkinning"), 0);
}
