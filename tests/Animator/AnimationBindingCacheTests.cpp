// One animator's bindings over a real hierarchy: transform records, root indices, trimming of
// constant bindings, default values, avatar node transforms, write-back and destruction.
#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Animator/IAnimatorSkinnedMeshes.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Animator/PropertyBinding.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Animator/CountingAllocator.h"
#include "tests/Animator/TestAnimatedBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kinara;

namespace
{
// An empty path gives 0 without touching the hash register. That 0 is the ID of the rig's first
// node in Rig::ids, so a curve on "" lands on the animator itself.
uint32_t PathHash(const char* path)
{
    return *path == 0 ? 0u : PathHashOf(AppendPathHash(kEmptyPathRegister, path));
}

// Hero (the animator) > Hips (0, 1, 0) > Spine (0, 0.5, 0), with a behaviour on Hips.
class AnimationBindingCacheTest : public ::testing::Test
{
  protected:
    // Parents come before children, because Make parents each new object at once. The local
    // positions match what MakeSet and Rig expect: Spine's (0, 0.5, 0) is also the constant that
    // trimming compares against.
    void SetUp() override
    {
        m_Hero = Make("Hero", nullptr);
        m_Hips = Make("Hips", m_Hero);
        m_Spine = Make("Spine", m_Hips);
        m_Hips->SetLocalPosition(Vector3f(0.0f, 1.0f, 0.0f));
        m_Spine->SetLocalPosition(Vector3f(0.0f, 0.5f, 0.0f));
        std::string error;
        m_Behaviour = static_cast<TestAnimatedBehaviour*>(AddComponentByName(
            *m_Hips->GetGameObject(), TestAnimatedBehaviour::GetClassStringStatic(), error));
        // A fatal failure here leaves SetUp before the null pointer is written through, and gtest
        // then skips the test body.
        ASSERT_NE(m_Behaviour, nullptr) << error;
        // The tests read this 4 back as the default of the float curve on m_Speed.
        m_Behaviour->m_Speed = 4.0f;
    }
    void TearDown() override
    {
        // The lookup goes by instance ID because m_Hero would dangle if a test had destroyed the
        // hero.
        if (Object::IDToPointer(m_HeroID) != nullptr)
            DestroyObjectImmediate(m_Hero->GetGameObject());
        // Tests that bind an avatar alone skip MakeSet and leave m_ClipSet null, so there is no
        // layout to release.
        if (m_Set.m_ClipSet != nullptr)
            DestroyValueArrayConstant(m_Set.m_ClipSet->m_ValueLayout, m_Allocator);
    }
    // A null parent marks the animator's root, whose ID TearDown needs. A second root would
    // overwrite m_HeroID and the first would no longer be cleaned up.
    Transform* Make(const char* name, Transform* parent)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        if (parent == nullptr)
            m_HeroID = gameObject->GetInstanceID();
        Transform* transform = gameObject->QueryTransform();
        if (parent != nullptr)
            transform->SetParent(parent, 0);
        return transform;
    }

    // Transform bindings: Hips position, Hips rotation, a missing path's position, the root's
    // position, Spine's scale; then constants: Spine's rotation and position (the values the
    // transform holds unless a test changes them). One float: the behaviour's m_Speed on Hips.
    void MakeSet()
    {
        // The second member is the kind: 1 position, 2 rotation, 3 scale. Values are counted per
        // kind in this order, so positions are Hips 0, Missing 1, root 2, Spine 3; rotations are
        // Hips 0, Spine 1; the one scale is Spine's. The tests index by these numbers.
        m_Transforms = {{PathHash("Hips"), 1},      {PathHash("Hips"), 2},       {PathHash("Missing"), 1},
                        {PathHash(""), 1},          {PathHash("Hips/Spine"), 3}, {PathHash("Hips/Spine"), 2},
                        {PathHash("Hips/Spine"), 1}};
        // Packed in binding order without padding: four floats for Spine's identity rotation, then
        // three for its position, 4 + 3 = 7.
        m_Constants = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f};
        GenericBinding speed;
        speed.path = PathHash("Hips");
        speed.attribute = NameHash("m_Speed");
        speed.classID = uint16_t(TestAnimatedBehaviour::kClassID);
        m_Floats = {speed};
        // The layout lists the float first and then one type per entry of m_Transforms in the same
        // order, 1 + 7 = 8. A change to either list has to be made in both.
        const uint32_t types[] = {kFloatType,    kPositionType, kQuaternionType, kPositionType,
                                  kPositionType, kScaleType,    kQuaternionType, kPositionType};
        // The fixture owns this layout. It comes from m_Allocator, so it counts in Live() until
        // TearDown releases it.
        m_ClipSet.m_ValueLayout = CreateValueArrayConstant(types, 8, m_Allocator);
        m_Set.m_FloatCount = 1;
        // The set borrows the vectors' storage. Growing one of them afterwards means taking data()
        // again, as the optimized controller test does.
        m_Set.m_FloatBindings = m_Floats.data();
        // Bindings 0 to 4 are animated; 5 and 6 are the constants that m_ConstantValues describes.
        m_Set.m_FirstConstant = 5;
        m_Set.m_TransformCount = uint32_t(m_Transforms.size());
        m_Set.m_TransformBindings = m_Transforms.data();
        m_Set.m_ConstantValueCount = uint32_t(m_Constants.size());
        m_Set.m_ConstantValues = m_Constants.data();
        m_Set.m_ClipSet = &m_ClipSet;
    }
    // The caller owns the result and must hand it to DestroyControllerBindings with m_Allocator.
    // With allowConstantSampling false, the constant bindings are kept even where the transforms
    // already hold their values.
    ControllerBindings* Bind(bool allowConstantSampling, const AvatarConstant* avatar = nullptr)
    {
        return BindControllerInHierarchy(m_Registry, &m_Set, *m_Hero, avatar, nullptr, allowConstantSampling,
                                         m_Allocator);
    }

    CountingAllocator m_Allocator;
    CustomBindingRegistry m_Registry;
    std::vector<TransformBinding> m_Transforms;
    std::vector<float> m_Constants;
    std::vector<GenericBinding> m_Floats;
    ClipSet m_ClipSet;
    AnimationSet m_Set;
    Transform* m_Hero = nullptr;
    Transform* m_Hips = nullptr;
    Transform* m_Spine = nullptr;
    int32_t m_HeroID = 0;
    TestAnimatedBehaviour* m_Behaviour = nullptr;
};

TEST_F(AnimationBindingCacheTest, TransformRecordsTargetsAndRootIndices)
{
    MakeSet();
    ControllerBindings* bindings = Bind(false);
    ASSERT_NE(bindings, nullptr);
    // Seven records, one per binding: nothing is trimmed without constant sampling. The check is
    // fatal because the lines below index into the array.
    ASSERT_EQ(bindings->m_TransformCount, 7u);
    EXPECT_FALSE(bindings->m_ConstantSampling);
    EXPECT_EQ(bindings->m_TransformRecords[0].targetObject, m_Hips);
    EXPECT_EQ(bindings->m_TransformRecords[1].kind, kBoundTransformRotation);
    // A path that names nothing keeps its record (and its value index) without a target.
    EXPECT_EQ(bindings->m_TransformRecords[2].kind, kBoundTransformPosition);
    EXPECT_EQ(bindings->m_TransformRecords[2].targetObject, nullptr);
    // The root's binding is the third position value.
    EXPECT_EQ(bindings->m_RootPositionIndex, 2);
    // No curve rotates the empty path, so there is no rotation value to point at. One root index
    // is enough for HasRootTransformBindings.
    EXPECT_EQ(bindings->m_RootRotationIndex, -1);
    EXPECT_TRUE(HasRootTransformBindings(*bindings));
    // A bound scale record brings the scale bit.
    EXPECT_EQ(bindings->m_ChangeMask, 11);
    // Floats have their own record array, so index 0 here is unrelated to transform record 0.
    EXPECT_EQ(bindings->m_FloatRecords[0].kind, kBoundPropertyFloat);
    DestroyControllerBindings(bindings, m_Allocator);
}

// Trimming works from the end of the transform list. A trailing constant is dropped while the
// transform already holds its value, and the first one that differs stops it.
TEST_F(AnimationBindingCacheTest, ConstantBindingsHeldByTheTransformsAreTrimmed)
{
    MakeSet();
    ControllerBindings* bindings = Bind(true);
    ASSERT_NE(bindings, nullptr);
    // Both of Spine's constants match the hierarchy, so 7 - 2 = 5 transforms remain, and the
    // layout shrinks with them from 8 values to 6.
    EXPECT_EQ(bindings->m_TransformCount, 5u);
    EXPECT_TRUE(bindings->m_ConstantSampling);
    EXPECT_EQ(bindings->m_ValueLayout->m_Count, 6u);
    DestroyControllerBindings(bindings, m_Allocator);

    // Spine's rotation no longer holds its constant: the bindings up to it stay.
    m_Spine->SetLocalRotation(Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    bindings = Bind(true);
    ASSERT_NE(bindings, nullptr);
    // Only the position behind the rotation goes, 7 - 1 = 6, and the layout keeps 1 + 6 = 7
    // values. With a constant binding still present, m_ConstantSampling is false.
    EXPECT_EQ(bindings->m_TransformCount, 6u);
    EXPECT_FALSE(bindings->m_ConstantSampling);
    EXPECT_EQ(bindings->m_ValueLayout->m_Count, 7u);
    DestroyControllerBindings(bindings, m_Allocator);
}

TEST_F(AnimationBindingCacheTest, DefaultValuesComeFromTheHierarchy)
{
    MakeSet();
    // This has to precede Bind, which reads the defaults from the objects as they stand at that
    // moment.
    m_Hips->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.7071068f, 0.7071068f));
    ControllerBindings* bindings = Bind(false);
    ASSERT_NE(bindings, nullptr);
    const ValueArray& defaults = *bindings->m_DefaultValues;
    // The float default is read from the behaviour's field, the transform defaults from the local
    // position, rotation and scale.
    EXPECT_EQ(defaults.m_FloatValues[0], 4.0f);
    EXPECT_EQ(defaults.m_PositionValues[0].y, 1.0f);
    EXPECT_NEAR(defaults.m_QuaternionValues[0].z, 0.7071068f, 1e-6f);
    // The missing transform's value stays fresh; the root's is the animator's own.
    EXPECT_EQ(defaults.m_PositionValues[1].y, 0.0f);
    EXPECT_EQ(defaults.m_ScaleValues[0].x, 1.0f);
    DestroyControllerBindings(bindings, m_Allocator);
}

TEST_F(AnimationBindingCacheTest, WriteBackSkipsTheAnimatorAndRootWritesIt)
{
    MakeSet();
    // Taken after MakeSet, whose layout is still alive at the end. The last check therefore
    // compares with this count and not with zero.
    const size_t before = m_Allocator.Live();
    ControllerBindings* bindings = Bind(false);
    ASSERT_NE(bindings, nullptr);
    // The test edits the bindings' own default values in place, so this reference is valid until
    // DestroyControllerBindings.
    ValueArray& values = *bindings->m_DefaultValues;
    values.m_PositionValues[0] = float4(1.0f, 2.0f, 3.0f, 0.0f);
    // Position 2 is the root's value. It should reach the hero through WriteRootTransform alone.
    values.m_PositionValues[2] = float4(5.0f, 0.0f, 0.0f, 0.0f);
    // The rotation has length 2 on purpose: Hips must read back z = 1, which shows that the write
    // normalizes it.
    values.m_QuaternionValues[0] = float4(0.0f, 0.0f, 2.0f, 0.0f);
    values.m_ScaleValues[0] = float4(2.0f, 2.0f, 2.0f, 0.0f);
    values.m_FloatValues[0] = 7.0f;
    WriteBoundTransforms(*bindings, values, *m_Hero);
    EXPECT_EQ(m_Hips->GetLocalPosition().z, 3.0f);
    EXPECT_EQ(m_Hips->GetLocalRotation().z, 1.0f);
    EXPECT_EQ(m_Spine->GetLocalScale().x, 2.0f);
    // Still at the origin, although the root's record is among those just walked:
    // WriteBoundTransforms gets the hero passed in so that it can leave it out.
    EXPECT_EQ(m_Hero->GetLocalPosition().x, 0.0f);
    WriteRootTransform(*bindings, values, *m_Hero);
    EXPECT_EQ(m_Hero->GetLocalPosition().x, 5.0f);
    WriteBoundFloats(*bindings, values);
    EXPECT_EQ(m_Behaviour->m_Speed, 7.0f);

    // The writes above may have set these flags already, so both are cleared to see what the
    // notification alone does.
    m_Hips->SetHasChanged(false);
    m_Hero->SetHasChanged(false);
    NotifyBoundTransforms(*m_Hero, bindings, nullptr);
    EXPECT_TRUE(m_Hips->GetHasChanged());
    // The notification skips the animator's own transform just as the bound write does.
    EXPECT_FALSE(m_Hero->GetHasChanged());
    DestroyControllerBindings(bindings, m_Allocator);
    EXPECT_EQ(m_Allocator.Live(), before);
}

// The records hold plain pointers to scene objects, so destruction has to clear them while the
// bindings are alive. Otherwise the writes at the end would go through dangling pointers.
TEST_F(AnimationBindingCacheTest, DestroyedTargetsAreDroppedFromTheRecords)
{
    MakeSet();
    ControllerBindings* bindings = Bind(false);
    ASSERT_NE(bindings, nullptr);
    // The behaviour goes first, while its object Hips stays, so the float record must react to the
    // loss of the component alone. From here on m_Behaviour and m_Spine must not be used.
    DestroyObjectImmediate(m_Behaviour);
    DestroyObjectImmediate(m_Spine->GetGameObject());
    EXPECT_EQ(bindings->m_FloatRecords[0].kind, kBoundPropertyNone);
    EXPECT_EQ(bindings->m_FloatRecords[0].targetObject, nullptr);
    // Record 4 is Spine's scale, the first of the three bindings on that transform.
    EXPECT_EQ(bindings->m_TransformRecords[4].targetObject, nullptr);
    EXPECT_EQ(bindings->m_TransformRecords[4].kind, kBoundPropertyNone);
    // The records behind keep their value indices; the floats' write skips the dropped one.
    ValueArray& values = *bindings->m_DefaultValues;
    values.m_QuaternionValues[0] = float4(0.0f, 0.0f, 0.0f, 1.0f);
    // Neither write has an expectation after it. What is tested is that both get past the dropped
    // targets.
    WriteBoundTransforms(*bindings, values, *m_Hero);
    WriteBoundFloats(*bindings, values);
    DestroyControllerBindings(bindings, m_Allocator);
}

// A rig Root, Hips, Hips/Spine, Hips/Spine/Head whose hierarchy lacks the head.
struct Rig
{
    // The first number is the parent's index: a single chain in which each node follows its
    // parent.
    std::vector<Node> nodes{Node{-1, -1}, Node{0, -1}, Node{1, -1}, Node{2, -1}};
    // IDs hash the whole path from the root, while names below hashes the last part alone. Nodes
    // are found by path through the former, and exposed children are matched by name through the
    // latter.
    std::vector<uint32_t> ids{0, PathHash("Hips"), PathHash("Hips/Spine"), PathHash("Hips/Spine/Head")};
    // Node indices of the human bones. The root, node 0, is not among them, yet a human binding
    // still gives it the animator's transform.
    std::vector<int32_t> humanMap{1, 2, 3};
    Skeleton skeleton;
    AvatarConstant avatar;

    std::vector<uint32_t> names{NameHash("Root"), NameHash("Hips"), NameHash("Spine"), NameHash("Head")};
    std::vector<xform> poseX = std::vector<xform>(4);
    SkeletonPose pose;

    // The avatar, skeleton and pose point into this object's own members, so a Rig has to stay
    // where it was built and outlive the calls that use it. A copy would still refer to the
    // original's data.
    explicit Rig(bool human)
    {
        skeleton.m_Count = 4;
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
        avatar.m_AvatarSkeleton.Set(&skeleton);
        avatar.m_SkeletonNameIDCount = 4;
        avatar.m_SkeletonNameIDArray.Set(names.data());
        // Differs from the Hips transform's height of 1, so a test can tell a default taken from
        // the avatar's pose from one taken from the hierarchy.
        poseX[1].t = float4(0.0f, 7.0f, 0.0f, 0.0f);
        // Equals both the Spine transform and its constant in MakeSet, which lets the constants be
        // trimmed against the pose too.
        poseX[2].t = float4(0.0f, 0.5f, 0.0f, 0.0f);
        pose.m_Count = 4;
        pose.m_X.Set(poseX.data());
        avatar.m_AvatarSkeletonPose.Set(&pose);
        if (human)
        {
            avatar.m_HumanSkeletonIndexCount = uint32_t(humanMap.size());
            avatar.m_HumanSkeletonIndexArray.Set(humanMap.data());
        }
    }
};

TEST_F(AnimationBindingCacheTest, HumanRigsBindTheirBonesGenericRigsNone)
{
    Rig human(true);
    AvatarBindings* bindings = BindAvatarInHierarchy(*m_Hero, &human.avatar, m_Allocator);
    ASSERT_NE(bindings, nullptr);
    ASSERT_EQ(bindings->m_NodeCount, 4u);
    EXPECT_EQ(bindings->m_NodeTransforms[0], m_Hero);
    EXPECT_EQ(bindings->m_NodeTransforms[1], m_Hips);
    EXPECT_EQ(bindings->m_NodeTransforms[2], m_Spine);
    EXPECT_EQ(bindings->m_NodeTransforms[3], nullptr);
    // Position and rotation bits alone. The controller test's 11 is this 3 plus 8 for scale.
    EXPECT_EQ(bindings->m_ChangeMask, 3);

    // The pose goes to nodes 1 and up; the missing head is skipped.
    SkeletonPose pose;
    xform x[4];
    // The nines would show up on the hero if node 0 were written.
    x[0].t = float4(9.0f, 9.0f, 9.0f, 0.0f);
    x[1].t = float4(0.0f, 2.0f, 0.0f, 0.0f);
    // Length 3, so reading back w = 1 shows that this path normalizes rotations as well.
    x[2].q = float4(0.0f, 0.0f, 0.0f, 3.0f);
    pose.m_Count = 4;
    pose.m_X.Set(x);
    WriteAvatarPoseToTransforms(*bindings, pose);
    EXPECT_EQ(m_Hips->GetLocalPosition().y, 2.0f);
    EXPECT_EQ(m_Spine->GetLocalRotation().w, 1.0f);
    EXPECT_EQ(m_Hero->GetLocalPosition().x, 0.0f);

    DestroyObjectImmediate(m_Spine->GetGameObject());
    EXPECT_EQ(bindings->m_NodeTransforms[2], nullptr);
    // Node 2 is now null like the missing head, and the write has to step over both.
    WriteAvatarPoseToTransforms(*bindings, pose);
    DestroyAvatarBindings(bindings, m_Allocator);

    Rig generic(false);
    bindings = BindAvatarInHierarchy(*m_Hero, &generic.avatar, m_Allocator);
    ASSERT_NE(bindings, nullptr);
    // Without a human bone map no node gets a transform, even though the path "Hips" exists in the
    // hierarchy.
    EXPECT_EQ(bindings->m_NodeTransforms[1], nullptr);
    EXPECT_EQ(bindings->m_ChangeMask, 0);
    DestroyAvatarBindings(bindings, m_Allocator);
    // This test makes no layout, so the count must return to zero and not to an earlier level.
    EXPECT_EQ(m_Allocator.Live(), 0u);
}

// Each rig node is matched to the curves by path hash and receives the per-kind value indices.
// Position value 1 belongs to "Missing", which is no rig node, so no node checked here refers to
// it.
TEST_F(AnimationBindingCacheTest, NodeValueIndicesFollowTheRig)
{
    MakeSet();
    Rig rig(false);
    ControllerBindings* bindings = Bind(false, &rig.avatar);
    ASSERT_NE(bindings, nullptr);
    ASSERT_NE(bindings->m_NodeValueIndices, nullptr);
    const SkeletonNodeValueIndices* nodes = bindings->m_NodeValueIndices;
    EXPECT_EQ(nodes[0].position, 2);
    EXPECT_EQ(nodes[1].position, 0);
    EXPECT_EQ(nodes[1].rotation, 0);
    EXPECT_EQ(nodes[2].scale, 0);
    EXPECT_EQ(nodes[2].rotation, 1);
    EXPECT_EQ(nodes[2].position, 3);
    // The head is a rig node without curves; -1 marks a value it does not have.
    EXPECT_EQ(nodes[3].position, -1);
    DestroyControllerBindings(bindings, m_Allocator);
}
// The renderers' answer: "Sword" carries a skinned mesh whose root bone is the spine.
class FakeSkinnedMeshes final : public IAnimatorSkinnedMeshes
{
  public:
    // The hash covers the whole path "Hips/Spine", since it is looked up among the rig's node IDs.
    // Objects without a skinned mesh answer 0.
    uint32_t GetRootBoneNameHash(GameObject& gameObject) override
    {
        return std::string(gameObject.GetName()) == "Sword" ? PathHash("Hips/Spine") : 0u;
    }
};

TEST_F(AnimationBindingCacheTest, OptimizedAnimatorsExposeTheirNamedChildren)
{
    FakeSkinnedMeshes meshes;
    IAnimatorSkinnedMeshes* previous = SetAnimatorSkinnedMeshes(&meshes);
    Transform* sword = Make("Sword", m_Hero);
    // Matches no rig node and has no skinned mesh, so it must stay out of the exposed list.
    Make("Prop", m_Hero);
    Rig rig(false);
    AvatarBindings* bindings = BindAvatarOptimized(*m_Hero, &rig.avatar, m_Allocator);
    // Put back before the first assertion: a fatal one returns early and would leave the global
    // hook pointing at a local object.
    SetAnimatorSkinnedMeshes(previous);
    ASSERT_NE(bindings, nullptr);
    EXPECT_EQ(bindings->m_NodeCount, 0u);
    ASSERT_EQ(bindings->m_ExposedCount, 2u);
    EXPECT_EQ(bindings->m_Exposed[0].transform, m_Hips);
    // Hips is exposed by its name, so the named node and the node that moves it are the same.
    EXPECT_EQ(bindings->m_Exposed[0].nameNode, 1);
    EXPECT_EQ(bindings->m_Exposed[0].drivingNode, 1);
    EXPECT_EQ(bindings->m_Exposed[1].transform, sword);
    // No rig node is called Sword. It is exposed through its mesh and follows the root bone, node
    // 2.
    EXPECT_EQ(bindings->m_Exposed[1].nameNode, -1);
    EXPECT_EQ(bindings->m_Exposed[1].drivingNode, 2);

    SkeletonPose world;
    xform x[4];
    // The two driving nodes are the ones that need a pose. The values are world positions, hence
    // the checks through GetPosition.
    x[1].t = float4(1.0f, 2.0f, 3.0f, 0.0f);
    x[2].t = float4(4.0f, 5.0f, 6.0f, 0.0f);
    world.m_Count = 4;
    world.m_X.Set(x);
    // What hangs below an exposed transform hears of the move.
    Transform* gem = Make("Gem", sword);
    // Creating and parenting the object may have marked it as changed, so the flag is cleared
    // before the write under test.
    gem->SetHasChanged(false);
    WriteExposedTransforms(*bindings, world);
    EXPECT_EQ(m_Hips->GetPosition().z, 3.0f);
    EXPECT_EQ(sword->GetPosition().x, 4.0f);
    EXPECT_TRUE(gem->GetHasChanged());
    DestroyObjectImmediate(sword->GetGameObject());
    EXPECT_EQ(bindings->m_Exposed[1].transform, nullptr);
    // The sword's entry stays in the list with a null transform, and the write must skip it.
    WriteExposedTransforms(*bindings, world);
    DestroyAvatarBindings(bindings, m_Allocator);
}

TEST_F(AnimationBindingCacheTest, OptimizedControllersBindByRigNode)
{
    MakeSet();
    // A curve on a path that names no rig node stays unbound (not on the binding root).
    GenericBinding stray = m_Floats[0];
    // A Sword object is added to the hierarchy below, so this path would resolve there. It stays
    // unbound because the lookup goes through the rig's nodes.
    stray.path = PathHash("Sword");
    m_Floats.push_back(stray);
    m_Set.m_FloatCount = 2;
    // push_back may have moved the vector's storage, so the pointer is taken again.
    m_Set.m_FloatBindings = m_Floats.data();
    const uint32_t types[] = {kFloatType,    kFloatType, kPositionType,   kQuaternionType, kPositionType,
                              kPositionType, kScaleType, kQuaternionType, kPositionType};
    // The old layout is released before its pointer is overwritten; TearDown releases the new one.
    // The second float adds one entry, 2 + 7 = 9, and leaves the per-kind transform indices as
    // they were.
    DestroyValueArrayConstant(m_ClipSet.m_ValueLayout, m_Allocator);
    m_ClipSet.m_ValueLayout = CreateValueArrayConstant(types, 9, m_Allocator);
    Make("Sword", m_Hero);

    Rig rig(false);
    ControllerBindings* bindings =
        BindControllerOptimized(m_Registry, &m_Set, *m_Hero, &rig.avatar, nullptr, true, m_Allocator);
    ASSERT_NE(bindings, nullptr);
    // Transform curves get no records here. Their values are reached through m_NodeValueIndices
    // instead, which is also why the root's curve does not count as a root binding.
    EXPECT_EQ(bindings->m_TransformCount, 0u);
    EXPECT_EQ(bindings->m_ChangeMask, 0);
    EXPECT_FALSE(HasRootTransformBindings(*bindings));
    // The spine's constants equal the avatar's pose: trimmed.
    EXPECT_TRUE(bindings->m_ConstantSampling);
    EXPECT_EQ(bindings->m_FloatRecords[0].targetObject, m_Behaviour);
    EXPECT_EQ(bindings->m_FloatRecords[1].kind, kBoundPropertyNone);
    const SkeletonNodeValueIndices* nodes = bindings->m_NodeValueIndices;
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(nodes[1].position, 0);
    EXPECT_EQ(nodes[0].position, 2);
    EXPECT_EQ(nodes[2].scale, 0);
    // Transform defaults come from the avatar's pose.
    EXPECT_EQ(bindings->m_DefaultValues->m_PositionValues[0].y, 7.0f);
    // Floats still take their default from the live component.
    EXPECT_EQ(bindings->m_DefaultValues->m_FloatValues[0], 4.0f);
    DestroyControllerBindings(bindings, m_Allocator);
}
} // namespace
