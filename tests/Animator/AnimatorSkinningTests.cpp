// A skinned mesh under an animator that keeps its rig in its records: its bones mapped to rig
// nodes, its skin matrices made by the animation module's job from the world pose once the
// animator has evaluated (the default pose at the animator on the main thread before), and its
// mapping made again when the animator's records are rebuilt.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animator/AnimatorBoneMatrices.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Camera/IAnimation.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Animator/AnimatorAssets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace
{
using namespace animatorassets;

// The installed implementation, with its skin-matrix jobs counted.
class CountingAnimation : public IAnimation
{
  public:
    // The job is handed out as a plain function and carries no object, so the wrapped
    // implementation is also kept in a static for it. The instance constructed last is the one the
    // job forwards to.
    explicit CountingAnimation(IAnimation& inner) : m_Inner(inner) { s_Inner = &inner; }
    const kinara::SkeletonPose* GetWorldPose(Component& animator) override
    {
        return m_Inner.GetWorldPose(animator);
    }
    bool GetBoneMatrices(Component& animator, const uint16_t* nodes, int count, Matrix4x4f* out) override
    {
        ++boneMatrixCalls;
        return m_Inner.GetBoneMatrices(animator, nodes, count, out);
    }
    // Hands out the counting job instead of the inner one, so a run of the job through this
    // interface shows in s_Jobs.
    SkinningJobFunc GetSkinningJob() override { return &CountedJob; }
    bool MapBonesToAvatar(Component& animator, const uint32_t* hashes, int count, uint16_t* nodes) override
    {
        ++mappings;
        return m_Inner.MapBonesToAvatar(animator, hashes, count, nodes);
    }

    // Counts first, then asks the inner implementation for its job and runs it on the same record,
    // so the result is the real one.
    static int CountedJob(void* record)
    {
        s_Jobs.fetch_add(1);
        return s_Inner->GetSkinningJob()(record);
    }

    // Atomic because the job may run on a worker thread while the test reads the count from its
    // own.
    static inline std::atomic<int> s_Jobs{0};
    static inline IAnimation* s_Inner = nullptr;
    int boneMatrixCalls = 0;
    int mappings = 0;

  private:
    IAnimation& m_Inner;
};

// Rig nodes the mesh's three vertices follow, one bone each: the head, the left hand, the hips.
constexpr uint32_t kMeshNodes[] = {5, 9, 1};

// Builds a hero with an Animator and a child body with a three-vertex skinned mesh, then puts the
// counting wrapper between the renderer and the installed animation implementation. Tests choose
// how many frames to evaluate before they ask for skinning.
class AnimatorSkinningTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Device = new RecordingGfxDevice();
        SetGfxDevice(m_Device);
        // A scheduler may already exist in the process. Only one created here is destroyed in
        // TearDown, which m_OwnScheduler remembers.
        if (GetJobScheduler() == nullptr)
        {
            CreateJobScheduler();
            m_OwnScheduler = true;
        }
        // The installed implementation is read before it is replaced, otherwise the wrapper would
        // forward to itself. The old pointer is kept so that TearDown can put it back.
        m_Counting = std::make_unique<CountingAnimation>(GetIAnimation());
        m_Previous = SetIAnimation(m_Counting.get());
        // The counter is static and outlives a fixture, so it starts again from zero for each
        // test.
        CountingAnimation::s_Jobs = 0;

        m_Hero = CreateGameObjectWithComponents("Hero", {"Transform", "Animator", nullptr});
        m_Hero->QueryTransform()->SetPosition(Vector3f(2.0f, 0.0f, 1.0f));
        m_Animator = static_cast<Animator*>(m_Hero->FindComponentDerivedFrom(kAnimatorClassID));
        // Without a transform hierarchy there are no bone transforms to skin from, so the bones
        // have to be found as nodes of the avatar's skeleton.
        m_Animator->SetHasTransformHierarchy(false);
        m_Avatar = HumanAvatar();
        m_Clip = MotionClip("Move", false);
        m_Controller = PlayController(*m_Clip);
        m_Animator->SetAvatar(m_Avatar.get());
        m_Animator->SetRuntimeAnimatorController(m_Controller.get());

        GameObject* body =
            CreateGameObjectWithComponents("Body", {"Transform", "SkinnedMeshRenderer", nullptr});
        body->QueryTransform()->SetParent(m_Hero->QueryTransform());
        body->QueryTransform()->SetLocalPosition(Vector3f(0.0f, 0.5f, 0.0f));
        m_Renderer =
            static_cast<SkinnedMeshRenderer*>(body->FindComponentDerivedFrom(SkinnedMeshRenderer::kClassID));
        m_Mesh = CreateObjectFromCode<Mesh>();
        const Vector3f points[3] = {{0, 0.1f, 0}, {0.1f, 0, 0}, {0, 0, 0.1f}};
        m_Mesh->SetVertices(points, 3);
        const uint32_t indices[3] = {0, 1, 2};
        m_Mesh->SetIndices(0, indices, 3, kMeshTopologyTriangles);
        Matrix4x4f binds[3];
        // Each bone gets a different bind pose, offset by 0, -0.1 and -0.2 in y, so a mix-up
        // between bones would change the positions.
        for (int i = 0; i < 3; ++i)
            binds[i].SetTranslate(Vector3f(0.0f, -0.1f * float(i), 0.0f));
        m_Mesh->SetBindposes(binds, 3);
        BoneInfluence influences[3] = {};
        // Vertex i follows bone i alone at full weight, which lets ExpectedPositions use a single
        // matrix per vertex.
        for (int i = 0; i < 3; ++i)
        {
            influences[i].weight[0] = 1.0f;
            influences[i].boneIndex[0] = i;
        }
        m_Mesh->SetBoneWeights(influences, 3);
        const kinara::Skeleton& rig = *m_Avatar->GetAsset()->m_AvatarSkeleton;
        // The hashes are stored in bone order: bone 0 carries the ID of rig node 5, bone 1 that of
        // node 9 and bone 2 that of node 1. Mapping the bones should therefore give kMeshNodes
        // back.
        for (uint32_t node : kMeshNodes)
            m_Mesh->GetBoneNameHashesForWriting().push_back(rig.m_ID[node]);
        m_Renderer->SetMesh(m_Mesh);
        m_Renderer->FinishLoading(0);
        m_Renderer->RendererBecameVisible();
    }
    void TearDown() override
    {
        DestroyObjectImmediate(m_Hero);
        DestroyObjectImmediate(m_Mesh);
        // The previous implementation has to be back in place before the fixture frees m_Counting,
        // or the global pointer would dangle.
        SetIAnimation(m_Previous);
        if (m_OwnScheduler)
            DestroyJobScheduler();
        SetGfxDevice(nullptr);
    }

    // Runs one frame as two passes over the manager's normal list, with the two flags swapped
    // between them. The list is a copy and is fetched again for the second pass, so animators
    // added or removed by the first are taken into account.
    void Frame(float delta)
    {
        AnimatorManager& manager = *GetAnimatorManager();
        std::vector<Animator*> list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), delta, true, false, delta);
        list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), delta, false, true, delta);
    }

    // Reads the skinned vertices back from stream 0. A missing buffer or a failed map gives an
    // empty result, which ExpectNear then reports as a size mismatch.
    std::vector<Vector3f> SkinnedPositions()
    {
        std::vector<Vector3f> out;
        VBO* buffer = m_Renderer->GetSkinnedVBO();
        VertexStreamMapping mapping;
        if (buffer == nullptr || !buffer->MapVertexStream(mapping, 0))
            return out;
        for (uint32_t i = 0; i < mapping.vertexCount; ++i)
        {
            Vector3f p;
            // Steps by the stream's stride and copies only the leading three floats, since a
            // vertex may hold more than its position.
            std::memcpy(&p, static_cast<const uint8_t*>(mapping.buffer) + i * mapping.stride, sizeof(p));
            out.push_back(p);
        }
        buffer->UnmapVertexStream(0);
        return out;
    }

    // What the main thread makes of the given bone world matrices: each vertex through its
    // bone's matrix, its bind pose and the renderer's inverse placement.
    std::vector<Vector3f> ExpectedPositions(const Matrix4x4f* world)
    {
        const Matrix4x4f root = m_Renderer->GetActualRootBone()->GetInverseRigidMatrix();
        Vector3f vertices[3];
        m_Mesh->GetVertices(vertices);
        std::vector<Vector3f> out;
        for (int i = 0; i < 3; ++i)
        {
            Matrix4x4f skin;
            // The product is root * world * bind: a vertex goes from mesh space to bone space,
            // then to the world, then into the space of the renderer's root bone.
            MultiplyMatrixArrayWithBase4x4(&root, &world[i], &m_Mesh->GetBindposes()[size_t(i)], &skin, 1);
            out.push_back(skin.MultiplyPoint3(vertices[i]));
        }
        return out;
    }

    static void ExpectNear(const std::vector<Vector3f>& actual, const std::vector<Vector3f>& expected)
    {
        // A fatal assertion leaves only this helper, and it does so before the loop could index
        // past the shorter vector.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << i;
            EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << i;
        }
    }

    RecordingGfxDevice* m_Device = nullptr;
    bool m_OwnScheduler = false;
    std::unique_ptr<CountingAnimation> m_Counting;
    IAnimation* m_Previous = nullptr;
    GameObject* m_Hero = nullptr;
    Animator* m_Animator = nullptr;
    Owned<Avatar> m_Avatar;
    Owned<AnimationClip> m_Clip;
    Owned<AnimatorController> m_Controller;
    SkinnedMeshRenderer* m_Renderer = nullptr;
    Mesh* m_Mesh = nullptr;
};

// Frame is not called here, so the animator has no evaluated pose. The renderer has to ask for
// finished matrices through GetBoneMatrices, once for the whole mesh, and no job runs.
TEST_F(AnimatorSkinningTest, BeforeTheFirstEvaluationTheDefaultPoseIsSkinnedOnTheMainThread)
{
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(CountingAnimation::s_Jobs.load(), 0);
    EXPECT_EQ(m_Counting->boneMatrixCalls, 1);
    uint16_t nodes[3];
    for (int i = 0; i < 3; ++i)
        nodes[i] = uint16_t(kMeshNodes[i]);
    Matrix4x4f world[3];
    ASSERT_TRUE(
        WriteDefaultPoseBoneMatrices(*m_Avatar->GetAsset(), *m_Hero->QueryTransform(), nodes, 3, world));
    ExpectNear(SkinnedPositions(), ExpectedPositions(world));
}

TEST_F(AnimatorSkinningTest, AnEvaluatedRigIsSkinnedByTheJobFromTheWorldPose)
{
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(0.25f);
        // The count is taken just before the update, so each frame is checked for exactly one job
        // of its own.
        const int jobs = CountingAnimation::s_Jobs.load();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        EXPECT_EQ(CountingAnimation::s_Jobs.load(), jobs + 1);
        // The same matrices as the main thread makes from the same pose.
        uint16_t nodes[3];
        for (int i = 0; i < 3; ++i)
            nodes[i] = uint16_t(kMeshNodes[i]);
        Matrix4x4f world[3];
        // Asks the wrapped implementation directly. Going through m_Counting would raise
        // boneMatrixCalls and break the check for zero after the loop.
        ASSERT_TRUE(m_Previous->GetBoneMatrices(*m_Animator, nodes, 3, world));
        ExpectNear(SkinnedPositions(), ExpectedPositions(world));
    }
    EXPECT_EQ(m_Counting->boneMatrixCalls, 0);
    // Three frames need a single mapping: the renderer keeps its node indices as long as the
    // animator's records stand.
    EXPECT_EQ(m_Counting->mappings, 1);
    // The root motion moved the figure: the pose is not the default one.
    EXPECT_GT(m_Hero->QueryTransform()->GetPosition().z, 1.5f);
}

TEST_F(AnimatorSkinningTest, RebuiltRecordsMapTheBonesAgain)
{
    Frame(0.25f);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    ASSERT_EQ(m_Renderer->GetBoundAnimatorID(), m_Animator->GetInstanceID());

    // An avatar without a rig: the bones are mapped against it, and fail against it.
    Owned<Avatar> mover = RootMotionAvatar();
    m_Animator->SetAvatar(mover.get());
    // Setting the avatar drops the binding at once, before the next skinning update.
    EXPECT_EQ(m_Renderer->GetBoundAnimatorID(), 0);
    {
        LogCapture log;
        // Two updates give one message and, as checked below, one further mapping, so a failed
        // mapping is remembered and not tried again each frame.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        ASSERT_EQ(log.Entries().size(), 1u);
        // A find from the end limited to position 0 is a prefix test, so text after this sentence
        // is allowed.
        EXPECT_EQ(log.Entries()[0].message.rfind(
                      "The input bones do not match the skeleton of the Avatar(Mover).", 0),
                  0u)
            << log.Entries()[0].message;
    }
    EXPECT_EQ(m_Counting->mappings, 2);

    // Back on the rig, the mesh follows it again.
    m_Animator->SetAvatar(m_Avatar.get());
    // The new records need an evaluation first. Without it the update would take the main thread
    // path and the job count would stay as it was.
    Frame(0.25f);
    const int jobs = CountingAnimation::s_Jobs.load();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(m_Counting->mappings, 3);
    EXPECT_EQ(CountingAnimation::s_Jobs.load(), jobs + 1);

    // A renderer that goes stops listening: the animator's next clear reaches nobody.
    DestroyObjectImmediate(m_Renderer->GetGameObject());
    // Passes by not crashing: a renderer still registered with the animator would be called here
    // after its destruction.
    m_Animator->ClearMemory();
}
} // namespace
