// A skinned renderer drawn on Mesa: the device skins it on the GPU where it can (the 3.0 device,
// with the player's GPU skinning on) and on the processor otherwise; both frames match one golden.

#include "Runtime/Textures/Texture2D.h"
#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class SkinnedMeshRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        m_Settings = CreateObjectFromCode<PlayerSettings>();
        SetManagerInTable(kPlayerSettingsSlot, m_Settings);
    }
    void TearDown() override
    {
        RenderLoopTest::TearDown();
        SetManagerInTable(kPlayerSettingsSlot, nullptr);
        DeleteObjectAndUnpersist(m_Settings);
    }

    // The test cube on two bones: the lower half on bone 0, the upper half mostly on bone 1,
    // two bones per vertex, identity bind poses.
    Mesh* MakeSkinnedCube()
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        Keep(mesh);
        MakeRenderLoopTestCube(*mesh);
        const uint32_t count = mesh->GetVertexCount();
        std::vector<Vector3f> positions(count);
        mesh->GetVertices(positions.data());
        std::vector<BoneInfluence> influences(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            BoneInfluence& influence = influences[i];
            const bool upper = positions[i].y > 0.0f;
            influence.weight[0] = upper ? 0.8f : 1.0f;
            influence.weight[1] = upper ? 0.2f : 0.0f;
            influence.boneIndex[0] = upper ? 1 : 0;
            influence.boneIndex[1] = upper ? 0 : 1;
        }
        const Matrix4x4f poses[2] = {Matrix4x4f::identity, Matrix4x4f::identity};
        mesh->SetBindposes(poses, 2);
        mesh->SetBoneWeights(influences.data(), count);
        return mesh;
    }

    SkinnedMeshRenderer& MakeSkinnedRenderer(Material* material)
    {
        GameObject* root =
            CreateGameObjectWithComponents("Arm", {"Transform", "SkinnedMeshRenderer", nullptr});
        Keep(root);
        auto& renderer = *static_cast<SkinnedMeshRenderer*>(
            root->FindComponentOfExactClass(SkinnedMeshRenderer::kClassID));
        dynamic_array<PPtr<Transform>> bones(MemoryLabel::DynamicArray);
        for (int i = 0; i < 2; ++i)
        {
            GameObject* bone = CreateGameObjectWithComponents("Bone", {"Transform", nullptr});
            Keep(bone);
            m_Bones[i] = bone->QueryTransform();
            bones.push_back(PPtr<Transform>(m_Bones[i]->GetInstanceID()));
        }
        // The upper half bends to the side and lifts.
        m_Bones[1]->SetPosition(Vector3f(0.15f, 0.35f, 0));
        renderer.SetMesh(MakeSkinnedCube());
        renderer.SetBones(bones);
        renderer.SetQuality(2);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        renderer.FinishLoading(0);
        return renderer;
    }

    PlayerSettings* m_Settings = nullptr;
    Transform* m_Bones[2] = {};
};
} // namespace

TEST_F(SkinnedMeshRenderingTest, TheDeviceSkinsOnTheGPUWhereItCanAndTheFrameMatches)
{
    const bool gles3 = m_Device->GetRenderer() == kGfxRendererOpenGLES30;
    Material* material = MakeMaterial(LoadSampleShader("Lit-Diffuse.shader"), ColorRGBAf(1, 0.8f, 0.6f, 1));
    material->SetTexture(
        FastPropertyName::GetID("_MainTex"),
        MakeCheckerTexture(ColorRGBAf(0.9f, 0.9f, 0.9f, 1), ColorRGBAf(0.2f, 0.4f, 0.8f, 1)));
    MakeCamera("Main", Vector3f(0, 0.9f, -2.0f), Vector3f(0, 0.2f, 0));
    AddDirectionalLight(Vector3f(-0.3f, -0.5f, 0.8f));
    SkinnedMeshRenderer& renderer = MakeSkinnedRenderer(material);
    EXPECT_EQ(renderer.GetGPUSkinningInfo() != nullptr, gles3) << "a record wherever the device skins";
    // Seen for the first time: skinned on the processor as it is drawn, then by the per-frame step.
    RenderFrame();
    ASSERT_TRUE(renderer.IsInActiveList());

    struct Row
    {
        const char* name;
        bool gpuSkinning; // the player setting
        bool expectGPU;
    };
    // The second row turns the GPU buffer back into a processor one.
    const Row rows[] = {
        {"setting on", true, gles3},
        {"setting off: the processor", false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Settings->gpuSkinning = row.gpuSkinning;
        m_Bones[1]->SetRotation(EulerToQuaternion(Vector3f(0, 0.4f, -0.6f)));
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        RenderFrame();
        EXPECT_EQ(renderer.IsSkinnedOnGPU(), row.expectGPU);
        if (row.expectGPU)
        {
            // Stream 0 is drawn from the transform-feedback output, and nothing waits in the queue.
            const auto* buffer = static_cast<GLES3VBO*>(renderer.GetSkinnedVBO())->GetStreamBuffer(0);
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(buffer->GetUsage(), kDataBufferFeedbackOutput);
            EXPECT_EQ(TransformFeedbackSkinningInfo::GetQueuedCount(), 0u);
        }
        ExpectFrameMatchesGolden("skinned-mesh");

        // A moved bone moves the drawn vertices on the next frame.
        m_Bones[1]->SetRotation(EulerToQuaternion(Vector3f(0, -0.4f, 0.6f)));
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        RenderFrame();
        EXPECT_EQ(renderer.IsSkinnedOnGPU(), row.expectGPU);
        ExpectFrameMatchesGolden("skinned-mesh-moved");
    }
}
