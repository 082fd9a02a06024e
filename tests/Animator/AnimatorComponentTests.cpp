// The Animator component with its manager: registration, records, the frame steps (root motion,
// "OnAnimatorMove", "OnAnimatorIK" per IK layer, events), deferred clears, culling and clip
// sampling, and a crowd's update on any worker count.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/IAnimationEventDelivery.h"
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/AnimatorBoneMatrices.h"
#include "Runtime/Animator/GenericBinding.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/HumanBuilder.h"
#include "Runtime/Animator/Kinara/MuscleCurveNames.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Camera/IAnimation.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Animator/AnimatorAssets.h"
#include "tests/Animator/AnimatorMessageProbe.h"
#include "tests/Animator/ControllerFixture.h"
#include "tests/Animator/HumanFigure.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace kinara;

namespace
{
using namespace animatorassets;

// Gives each test a "Hero" with an animator and one child named "Child", the path that the
// position curve of MotionClip binds to. The animator has no controller until the test calls Play.
class AnimatorComponentTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Object = CreateGameObjectWithComponents("Hero", {"Transform", "Animator", nullptr});
        m_Animator = static_cast<Animator*>(m_Object->FindComponentDerivedFrom(kAnimatorClassID));
        GameObject* child = CreateGameObjectWithComponents("Child", {"Transform", nullptr});
        child->QueryTransform()->SetParent(m_Object->QueryTransform());
        m_Child = child->QueryTransform();
    }
    // Runs after the test body, so the assets held there as locals are already destroyed when the
    // hero goes.
    void TearDown() override { DestroyObjectImmediate(m_Object); }

    // The avatar may be null, which leaves a generic animator without a root motion bone.
    void Play(Avatar* avatar, AnimatorController& controller)
    {
        m_Animator->SetAvatar(avatar);
        m_Animator->SetRuntimeAnimatorController(&controller);
    }
    // One frame of the normal list: evaluation and output.
    void Frame(float delta)
    {
        AnimatorManager& manager = *GetAnimatorManager();
        // The list is copied because a message handler may disable an animator, and that changes
        // the manager's own list during the update.
        std::vector<Animator*> list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), delta, true, false, delta);
        // Read again, so an animator that left during the evaluation gets no output step.
        list = manager.GetNormalList();
        manager.UpdateAnimators(list.data(), list.size(), delta, false, true, delta);
    }
    // Adds the listener to the hero itself. The object owns it, so the reference holds until
    // TearDown.
    AnimatorMessageProbe& AddProbe()
    {
        std::string error;
        Component* probe = AddComponent(*m_Object, AnimatorMessageProbe::kClassID, nullptr, error);
        return *static_cast<AnimatorMessageProbe*>(probe);
    }

    GameObject* m_Object = nullptr;
    Animator* m_Animator = nullptr;
    Transform* m_Child = nullptr;
};

TEST_F(AnimatorComponentTest, JoinsTheListOfItsUpdateModeWithAController)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    AnimatorManager& manager = *GetAnimatorManager();
    // An index of -1 means the animator is not in that list; here it has no controller yet.
    EXPECT_EQ(m_Animator->m_UpdateListIndex, -1);
    Play(nullptr, *controller);
    ASSERT_NE(m_Animator->m_UpdateListIndex, -1);
    // The stored index must point back at the animator, since it is the animator's place in the
    // list.
    EXPECT_EQ(manager.GetNormalList()[size_t(m_Animator->m_UpdateListIndex)], m_Animator);

    // Changing the mode moves the animator at once: it leaves one list and joins the other, so
    // only one of the two indices is set.
    m_Animator->SetUpdateMode(kAnimatorUpdateAnimatePhysics);
    EXPECT_EQ(m_Animator->m_UpdateListIndex, -1);
    ASSERT_NE(m_Animator->m_FixedUpdateListIndex, -1);
    // Unscaled time plays in the normal list.
    m_Animator->SetUpdateMode(kAnimatorUpdateUnscaledTime);
    EXPECT_EQ(m_Animator->m_FixedUpdateListIndex, -1);
    EXPECT_NE(m_Animator->m_UpdateListIndex, -1);

    m_Animator->SetEnabled(false);
    EXPECT_EQ(m_Animator->m_UpdateListIndex, -1);
    m_Animator->SetEnabled(true);
    EXPECT_NE(m_Animator->m_UpdateListIndex, -1);
    // Taking the controller away has the same effect on the list as disabling the component.
    m_Animator->SetRuntimeAnimatorController(nullptr);
    EXPECT_EQ(m_Animator->m_UpdateListIndex, -1);
}

// The hero has no controller here, so only the three new animators join. Starting from places 0, 1
// and 2, removing the second leaves two entries, with the third animator now at place 1.
TEST_F(AnimatorComponentTest, RemovingFromTheMiddleMovesTheLastIntoItsPlace)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    std::vector<GameObject*> objects;
    std::vector<Animator*> animators;
    for (int i = 0; i < 3; ++i)
    {
        objects.push_back(CreateGameObjectWithComponents("Other", {"Transform", "Animator", nullptr}));
        animators.push_back(
            static_cast<Animator*>(objects.back()->FindComponentDerivedFrom(kAnimatorClassID)));
        animators.back()->SetRuntimeAnimatorController(controller.get());
    }
    // Kept from before the removal, because the disabled animator no longer knows its old place.
    const int32_t middle = animators[1]->m_UpdateListIndex;
    animators[1]->SetEnabled(false);
    // Both sides must agree after the move: the index in the moved animator and the entry in the
    // list. A stale index would make a later removal hit the wrong entry.
    EXPECT_EQ(animators[2]->m_UpdateListIndex, middle);
    EXPECT_EQ(GetAnimatorManager()->GetNormalList()[size_t(middle)], animators[2]);
    for (GameObject* object : objects)
        DestroyObjectImmediate(object);
}

TEST_F(AnimatorComponentTest, RootMotionMovesTheGameObject)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    Owned<Avatar> avatar = RootMotionAvatar();
    // Starting away from the origin shows that root motion is added to the transform's position: x
    // must still be 2 at the end.
    m_Object->QueryTransform()->SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    Play(avatar.get(), *controller);
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.25f);
    // Four quarters of the cycle.
    const Vector3f position = m_Object->QueryTransform()->GetPosition();
    EXPECT_NEAR(position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(position.z, 1.0f, 1e-4f);
    // The fourth step ends on the clip's last frame, where the loop wraps. Its delta is still a
    // quarter of the cycle, not a jump back to the start.
    EXPECT_NEAR(m_Animator->GetDeltaPosition().z, 0.25f, 1e-4f);

    // Without root motion nothing moves the object.
    m_Animator->SetApplyRootMotion(false);
    // The clip plays on, but z stays at the 1 reached before.
    Frame(0.25f);
    EXPECT_NEAR(m_Object->QueryTransform()->GetPosition().z, 1.0f, 1e-4f);
}

TEST_F(AnimatorComponentTest, AScriptsOnAnimatorMoveSuppressesBuiltInRootMotion)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    Owned<Avatar> avatar = RootMotionAvatar();
    // The probe is added before the first frame, so the handler is in place for all three steps.
    AnimatorMessageProbe& probe = AddProbe();
    Play(avatar.get(), *controller);
    // The handler puts the hero at a fixed place and never touches z, so any z seen later could
    // only come from the built-in motion.
    probe.onMove = [&] { m_Object->QueryTransform()->SetPosition(Vector3f(0.0f, 3.0f, 0.0f)); };
    for (int frame = 0; frame < 3; ++frame)
        Frame(0.25f);
    // One message a frame. Three steps would otherwise have moved the hero 0.75 along z.
    EXPECT_EQ(probe.moves, 3);
    const Vector3f position = m_Object->QueryTransform()->GetPosition();
    EXPECT_EQ(position.z, 0.0f);
    // The avatar root follows whatever the script did.
    EXPECT_EQ(m_Animator->GetEvaluationSet().m_Memory->m_AvatarX.t.y, 3.0f);
}

TEST_F(AnimatorComponentTest, OnAnimatorIKOncePerIKLayerOfAHumanoid)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    // Three layers, of which the middle one has no IK pass.
    Owned<AnimatorController> controller = PlayController(*clip, {true, false, true});
    Owned<Avatar> avatar = HumanAvatar();
    // Stops the test early if the figure did not become a human, since the messages expected below
    // depend on it.
    ASSERT_TRUE(avatar->IsHuman());
    AnimatorMessageProbe& probe = AddProbe();
    Play(avatar.get(), *controller);
    Frame(0.25f);
    // The probe records the layer's index, so the gap at 1 shows that skipped layers keep their
    // number.
    EXPECT_EQ(probe.ikLayers, (std::vector<int>{0, 2}));
    // A rig that is not human hears nothing.
    probe.ikLayers.clear();
    // The same controller now plays on an avatar without a human, so only the rig differs between
    // the two halves.
    Owned<Avatar> mover = RootMotionAvatar();
    m_Animator->SetAvatar(mover.get());
    Frame(0.25f);
    EXPECT_TRUE(probe.ikLayers.empty());
}

TEST_F(AnimatorComponentTest, AClearDuringTheMessagesWaitsForTheEndOfTheUpdate)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    Owned<Avatar> avatar = RootMotionAvatar();
    AnimatorMessageProbe& probe = AddProbe();
    Play(avatar.get(), *controller);
    bool refused = false;
    // Runs in the middle of the update, while the animator's memory is still in use by the step
    // that sent the message.
    probe.onMove = [&]
    {
        // The script deactivates the object and tries to destroy its child at once.
        m_Object->SetActive(0);
        // Only the flag is read. Nothing is destroyed here, as the ban is in force for the whole
        // handler.
        refused = IsImmediateDestroyForbidden();
        EXPECT_TRUE(m_Animator->HasControllerMemory());
    };
    Frame(0.25f);
    EXPECT_TRUE(refused);
    // The ban is lifted with the end of the update, and the clear that the handler asked for has
    // been carried out by then.
    EXPECT_FALSE(IsImmediateDestroyForbidden());
    EXPECT_FALSE(m_Animator->HasControllerMemory());
    // Frame reads the list again for its second half, so the inactive hero gets no output step.
    EXPECT_EQ(m_Animator->m_UpdateListIndex, -1);
}

// The write-out's transform messages are listed by the last output job (on workers here) and
// sent by the main thread: each transform below the animator hears once a frame, after its
// values are written, the bindings' bits, or below a written one those and the position's,
// as a notification on the main thread sends them.
TEST_F(AnimatorComponentTest, WrittenTransformsHearOfTheChangeOnceAFrameOnTheMainThread)
{
    Owned<AnimationClip> clip = MotionClip("Move", true);
    Owned<AnimatorController> controller = PlayController(*clip);
    // No curve is bound to the grandchild. It can only hear of a change because its parent is
    // written.
    GameObject* grandchild = CreateGameObjectWithComponents("Grandchild", {"Transform", nullptr});
    grandchild->QueryTransform()->SetParent(m_Child);
    std::string error;
    auto* child = static_cast<AnimatorMessageProbe*>(
        AddComponent(*m_Child->GetGameObject(), AnimatorMessageProbe::kClassID, nullptr, error));
    auto* below = static_cast<AnimatorMessageProbe*>(
        AddComponent(*grandchild, AnimatorMessageProbe::kClassID, nullptr, error));
    ASSERT_NE(child, nullptr);
    ASSERT_NE(below, nullptr);
    Play(nullptr, *controller);
    // The bindings, and with them the mask, exist only once the memory is built.
    ASSERT_TRUE(m_Animator->EnsureMemory());
    const int mask = m_Animator->GetEvaluationSet().m_ControllerBindings->m_ChangeMask;
    ASSERT_NE(mask, 0);

    // Three workers, so that output jobs can run away from the main thread. The scheduler is a
    // local and is taken back from the manager before the test ends.
    JobScheduler scheduler(3, kJobSchedulerGroupCount);
    AnimatorManager& manager = *GetAnimatorManager();
    manager.SetJobScheduler(&scheduler);
    // Drops whatever the probes recorded during the setup, so the lists hold the two frames alone.
    for (AnimatorMessageProbe* probe : {child, below})
    {
        probe->transformMasks.clear();
        probe->transformX.clear();
        probe->transformThreads.clear();
    }
    Frame(0.25f);
    Frame(0.25f);
    manager.SetJobScheduler(nullptr, false);
    // Two frames, two entries: a second message to a transform within a frame would make the list
    // longer.
    EXPECT_EQ(child->transformMasks, (std::vector<int>{mask, mask}));
    // When the parent changes, the grandchild's place in the world changes too, hence the position
    // bit on top of the parent's bits.
    EXPECT_EQ(below->transformMasks, (std::vector<int>{mask | kPositionChanged, mask | kPositionChanged}));
    // The probe reads x inside the handler. Seeing the clip's 4 there shows that the value was
    // written before the message went out.
    EXPECT_EQ(child->transformX, (std::vector<float>{4.0f, 4.0f}));
    for (std::thread::id id : child->transformThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(grandchild->QueryTransform()->GetHasChanged());

    // The same messages as the notification sends by itself.
    child->transformMasks.clear();
    below->transformMasks.clear();
    const AnimatorEvaluationSet& set = m_Animator->GetEvaluationSet();
    // Calls the notification directly on the same bindings, so both ways of sending can be
    // compared by their masks.
    NotifyBoundTransforms(*m_Object->QueryTransform(), set.m_ControllerBindings, set.m_AvatarBindings);
    EXPECT_EQ(child->transformMasks, (std::vector<int>{mask}));
    EXPECT_EQ(below->transformMasks, (std::vector<int>{mask | kPositionChanged}));
}

TEST_F(AnimatorComponentTest, AModifiedAvatarClearsTheRecordsAndTheNextUseRebuildsThem)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    Owned<Avatar> avatar = RootMotionAvatar();
    Play(avatar.get(), *controller);
    ASSERT_TRUE(m_Animator->EnsureMemory());
    // The avatar tells its users that it changed. The animator is one of them and drops its memory
    // during the call, before any frame runs.
    avatar->GetUserList().SendMessage(kOnDidModifyAvatar);
    EXPECT_EQ(m_Animator->GetEvaluationSet().m_Memory, nullptr);
    // No explicit rebuild: the frame itself finds the memory missing and creates it.
    Frame(0.25f);
    EXPECT_TRUE(m_Animator->HasControllerMemory());
    // A fresh memory starts at the transform.
    EXPECT_TRUE(m_Animator->GetEvaluationSet().m_Memory->m_FirstEval == false);
}

TEST_F(AnimatorComponentTest, TransformMovesBecomeTheAvatarRoot)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    Play(nullptr, *controller);
    // Without memory there would be no avatar root for the move to reach.
    ASSERT_TRUE(m_Animator->EnsureMemory());
    m_Object->QueryTransform()->SetPosition(Vector3f(7.0f, 0.0f, 1.0f));
    // No frame runs in between, so the position arrives through the transform's change message.
    EXPECT_EQ(m_Animator->GetEvaluationSet().m_Memory->m_AvatarX.t.x, 7.0f);
}

TEST_F(AnimatorComponentTest, CulledWithoutRenderersTheTransformsAreNotWritten)
{
    Owned<AnimationClip> clip = MotionClip("Move", true);
    Owned<AnimatorController> controller = PlayController(*clip);
    // The hero has no renderer at all, so in this mode it counts as not visible.
    m_Animator->SetCullingMode(kAnimatorCullBasedOnRenderers);
    Play(nullptr, *controller);
    EXPECT_FALSE(m_Animator->IsVisible());
    Frame(0.25f);
    // The child keeps its position of zero, although the clip holds 4, 5, 6 for it.
    EXPECT_EQ(m_Child->GetLocalPosition(), Vector3f::zero);
    // The state machine still advances.
    EXPECT_GT(m_Animator->GetEvaluationSet()
                  .m_Memory->m_ControllerMemory->StateMachine(0)
                  .m_CurrentStatePreviousTime,
              0.0f);

    // In this mode visibility does not depend on renderers, so the next frame writes the pose.
    m_Animator->SetCullingMode(kAnimatorAlwaysAnimate);
    EXPECT_TRUE(m_Animator->IsVisible());
    Frame(0.25f);
    EXPECT_EQ(m_Child->GetLocalPosition(), Vector3f(4.0f, 5.0f, 6.0f));
}

TEST_F(AnimatorComponentTest, BecomingVisibleQueuesTheCatchUpToTheNextUpdate)
{
    Owned<AnimationClip> clip = MotionClip("Move", true);
    Owned<AnimatorController> controller = PlayController(*clip);
    m_Animator->SetCullingMode(kAnimatorCullBasedOnRenderers);
    Play(nullptr, *controller);
    Frame(0.25f);
    // With the flag forced down, the step below does not depend on whether the culled frame
    // cleared it.
    m_Animator->GetEvaluationSet().m_Memory->m_FirstEval = false;
    // As a renderer's culling would report it: nothing is animated from inside.
    m_Animator->SetVisible(true);
    // Only the request is noted. The child is still at zero, as writing transforms from inside
    // culling would change them while they are being read.
    EXPECT_TRUE(m_Animator->m_CatchUpPending);
    EXPECT_EQ(m_Child->GetLocalPosition(), Vector3f::zero);
    // The manager's next evaluation takes up the request and clears it.
    GetAnimatorManager()->Evaluate();
    EXPECT_FALSE(m_Animator->m_CatchUpPending);
}

TEST_F(AnimatorComponentTest, SampleAnimationGoesThroughTheAnimator)
{
    Owned<AnimationClip> clip = MotionClip("Move", true);
    Owned<AnimatorController> controller = PlayController(*clip);
    Play(nullptr, *controller);
    // The child's curve is constant, so any time in the clip gives 4, 5, 6.
    EXPECT_TRUE(SampleAnimation(*m_Object, *clip, 0.5f));
    EXPECT_EQ(m_Child->GetLocalPosition(), Vector3f(4.0f, 5.0f, 6.0f));
    // Sampling has its own set of bindings, apart from the one that plays the controller.
    EXPECT_NE(m_Animator->GetSamplingSet().m_ControllerBindings, nullptr);
    // The main set is untouched.
    EXPECT_TRUE(m_Animator->EnsureMemory());
    // The state machine is still at time 0: sampling at 0.5 s did not advance what the animator
    // plays.
    EXPECT_EQ(m_Animator->GetEvaluationSet()
                  .m_Memory->m_ControllerMemory->StateMachine(0)
                  .m_CurrentStatePreviousTime,
              0.0f);

    // A legacy clip is the caller's to sample.
    Owned<AnimationClip> legacy = Make<AnimationClip>("Legacy");
    // This clip was given no muscle clip. The false return tells the caller that the animator did
    // not sample it.
    EXPECT_FALSE(m_Animator->SampleAnimation(*legacy, 0.0f));
    // A clearing of the records drops the sampling set as well.
    m_Animator->ClearMemory();
    EXPECT_EQ(m_Animator->GetSamplingSet().m_ControllerBindings, nullptr);
}
TEST_F(AnimatorComponentTest, AnOptimizedRigsBonesFollowTheDefaultPoseBeforeTheFirstEvaluation)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    Owned<Avatar> avatar = HumanAvatar();
    // Set before Play, so the records are built for a rig whose bones have no transforms.
    m_Animator->SetHasTransformHierarchy(false);
    Play(avatar.get(), *controller);
    // The matrices are in world space, so the hero's own position has to show up in them.
    m_Object->QueryTransform()->SetPosition(Vector3f(1.0f, 0.0f, -2.0f));
    const Skeleton& rig = *avatar->GetAsset()->m_AvatarSkeleton;
    // The mesh lists two bones, the second before the first in rig order.
    const uint32_t hashes[] = {rig.m_ID[2], rig.m_ID[1]};
    uint16_t nodes[2] = {};
    IAnimation& animation = GetIAnimation();
    ASSERT_TRUE(animation.MapBonesToAvatar(*m_Animator, hashes, 2, nodes));
    // The answer follows the mesh's order: its first bone is rig node 2, its second is node 1.
    EXPECT_EQ(nodes[0], 2);
    EXPECT_EQ(nodes[1], 1);
    Matrix4x4f matrices[2], expected[2];
    // No frame has run, so the animator has no pose of its own and the avatar's default pose has
    // to serve.
    ASSERT_TRUE(animation.GetBoneMatrices(*m_Animator, nodes, 2, matrices));
    // The expected values come from the function that the bone matrix tests check on a small rig.
    ASSERT_TRUE(
        WriteDefaultPoseBoneMatrices(*avatar->GetAsset(), *m_Object->QueryTransform(), nodes, 2, expected));
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(matrices[b].m_Data[i], expected[b].m_Data[i]) << b << " " << i;
    EXPECT_FLOAT_EQ(matrices[1].m_Data[12], expected[1].m_Data[12]);

    // After an output pass the pose is the animator's own.
    Frame(0.25f);
    // The output step creates the pose, and from then on the same call reads it.
    EXPECT_NE(m_Animator->GetOutputSkeletonPose(), nullptr);
    EXPECT_TRUE(animation.GetBoneMatrices(*m_Animator, nodes, 2, matrices));
}

TEST_F(AnimatorComponentTest, AMismatchedMeshIsReportedAgainstTheAvatar)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    Owned<Avatar> avatar = HumanAvatar();
    m_Animator->SetHasTransformHierarchy(false);
    Play(avatar.get(), *controller);
    // One hash that the rig has and one that it lacks, so the mapping can only partly succeed.
    const uint32_t hashes[] = {avatar->GetAsset()->m_AvatarSkeleton->m_ID[1], NameHash("NoSuchBone")};
    uint16_t nodes[2] = {};
    LogCapture log;
    EXPECT_FALSE(GetIAnimation().MapBonesToAvatar(*m_Animator, hashes, 2, nodes));
    ASSERT_EQ(log.Entries().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // "Human" is the name HumanAvatar gives its avatar.
    EXPECT_EQ(
        log.Entries()[0].message.rfind("The input bones do not match the skeleton of the Avatar(Human).", 0),
        0u)
        << log.Entries()[0].message;
    // The log entry refers to the avatar rather than to the hero.
    EXPECT_EQ(log.Entries()[0].instanceID, avatar->GetInstanceID());
    EXPECT_EQ(nodes[1], kUnmappedBone);

    // With its transforms kept the bones are real: nothing to map.
    m_Animator->SetHasTransformHierarchy(true);
    // Only the known bone is asked for, so the false return comes from the hierarchy setting and
    // not from a missing bone.
    EXPECT_FALSE(GetIAnimation().MapBonesToAvatar(*m_Animator, hashes, 1, nodes));
}
TEST_F(AnimatorComponentTest, RecordingKeepsTheLastFramesInItsRing)
{
    Owned<AnimationClip> clip = MotionClip("Move", false);
    Owned<AnimatorController> controller = PlayController(*clip);
    Play(nullptr, *controller);
    // Three slots for four frames: the first three fill slots 0 to 2, and the fourth goes over the
    // oldest, in slot 0.
    m_Animator->GetPlayback().SetCapacity(3);
    m_Animator->SetRecorderMode(kAnimatorRecorderRecord);
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.25f);
    const AvatarPlayback& playback = m_Animator->GetPlayback();
    // After that the oldest frame left is in slot 1 and the newest in slot 0, where the cursor
    // also stands.
    EXPECT_EQ(playback.GetStart(), 1);
    EXPECT_EQ(playback.GetStop(), 0);
    EXPECT_EQ(playback.GetCursor(), 0);
    // The memory became one block, and the animator still plays from it.
    EXPECT_GT(m_Animator->GetEvaluationSet().m_MemorySize, 0);
    // A fifth frame, played from the single block. It overwrites slot 1, so the third to the fifth
    // frame remain.
    Frame(0.25f);
    EXPECT_TRUE(m_Animator->HasControllerMemory());

    // The ring holds the frames at 0.5, 0.75 and 1. A seek before the first restores it and
    // leaves the way back as a negative delta; one between frames the rest of the way.
    m_Animator->SeekPlayback(0.25f);
    // The first frame left is at 0.5, and 0.25 - 0.5 = -0.25 remains to be played backwards.
    EXPECT_FLOAT_EQ(m_Animator->GetPendingPlaybackDelta(), -0.25f);
    EXPECT_FLOAT_EQ(m_Animator->GetPlaybackTime(), 0.25f);
    m_Animator->SeekPlayback(0.8f);
    // The frame at 0.75 is restored, and 0.8 - 0.75 = 0.05 remains to be played forwards.
    EXPECT_NEAR(m_Animator->GetPendingPlaybackDelta(), 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(m_Animator->GetPlaybackTime(), 0.8f);
    // Nothing recorded: nothing restored, and nothing pending.
    m_Animator->GetPlayback().Clear();
    m_Animator->SeekPlayback(0.5f);
    // The delta of the seek before must not survive an empty ring.
    EXPECT_EQ(m_Animator->GetPendingPlaybackDelta(), 0.0f);
    EXPECT_EQ(m_Animator->GetPlaybackTime(), 0.0f);
}
// A crowd's update is one job group per step (5 + 2 per layer of the humanoids' controller, the
// messages between them), with or without a script that hears "OnAnimatorIK"; on no scheduler
// or on any worker count, every bone gets the same bits.
TEST(AnimatorManagerUpdate, AHumanoidCrowdPosesAlikeOnAnyWorkersWithOrWithoutAnIKListener)
{
    // One set of assets for all cases, so the only differences between runs are the workers and
    // the listener.
    HumanoidAssets humanoid;
    Owned<AnimationClip> motion = MotionClip("Move", true);
    Owned<AnimatorController> generic = PlayController(*motion);
    struct Case
    {
        int workers; // -1: no scheduler
        bool listener;
        uint64_t groupsPerFrame; // evaluation, then the output's
    };
    // The larger layer count decides, because the animators share the groups. Both controllers
    // have one layer, which gives 5 + 2 = 7.
    const uint64_t groups =
        5 + 2 * uint64_t(std::max(humanoid.controller->GetControllerConstant()->m_LayerCount,
                                  generic->GetControllerConstant()->m_LayerCount));
    // The count is the same in every case: groups are counted even without a scheduler, and a
    // listener adds none.
    const Case cases[] = {{-1, false, groups}, {0, false, groups}, {1, false, groups},
                          {3, false, groups},  {7, false, groups}, {-1, true, groups},
                          {0, true, groups},   {3, true, groups},  {7, true, groups}};
    // Every node below each animator, in hierarchy order.
    const auto bonesOf = [](const std::vector<GameObject*>& roots)
    {
        // Seven floats for each node, three of position and four of rotation. Equal hierarchies
        // give the same order, so two runs can be compared float by float.
        std::vector<float> bones;
        for (GameObject* root : roots)
        {
            std::vector<Transform*> stack{root->QueryTransform()};
            while (!stack.empty())
            {
                Transform* transform = stack.back();
                stack.pop_back();
                for (int i = transform->GetChildrenCount() - 1; i >= 0; --i)
                {
                    Transform* node = transform->GetChild(i);
                    const Vector3f& t = node->GetLocalPosition();
                    const Quaternionf& q = node->GetLocalRotation();
                    bones.insert(bones.end(), {t.x, t.y, t.z, q.x, q.y, q.z, q.w});
                    stack.push_back(node);
                }
            }
        }
        return bones;
    };
    AnimatorManager& manager = *GetAnimatorManager();
    // The bones after the first case, which has no scheduler. The later cases are measured against
    // them.
    std::vector<float> first;
    // The bones before any frame, taken once.
    std::vector<float> rest;
    for (const Case& c : cases)
    {
        // Names the case in every failure message below it, since all cases share the same checks.
        SCOPED_TRACE(testing::Message() << c.workers << " workers, listener " << c.listener);
        std::vector<GameObject*> roots;
        std::vector<Animator*> animators;
        for (int i = 0; i < 6; ++i)
        {
            GameObject* root = nullptr;
            animators.push_back(MakeHumanoid(humanoid, root));
            roots.push_back(root);
        }
        // A generic animator shares the output group with the humanoids.
        GameObject* mover = CreateGameObjectWithComponents("Mover", {"Transform", "Animator", nullptr});
        // The name must match the path bound by the motion clip, or the generic animator would
        // have nothing to write.
        GameObject* child = CreateGameObjectWithComponents("Child", {"Transform", nullptr});
        child->QueryTransform()->SetParent(mover->QueryTransform());
        static_cast<Animator*>(mover->FindComponentDerivedFrom(kAnimatorClassID))
            ->SetRuntimeAnimatorController(generic.get());
        roots.push_back(mover);
        AnimatorMessageProbe* probe = nullptr;
        if (c.listener)
        {
            std::string error;
            // The listener sits on the third humanoid only, so the other animators of the same
            // update run without one.
            probe = static_cast<AnimatorMessageProbe*>(
                AddComponent(*roots[2], AnimatorMessageProbe::kClassID, nullptr, error));
            ASSERT_NE(probe, nullptr);
        }
        // Six humanoids and the generic mover. An animator left over from an earlier case or test
        // would show up here.
        ASSERT_EQ(manager.GetNormalList().size(), 7u);
        // Zero workers still makes a scheduler, while -1 leaves the pointer null; the two are
        // separate cases.
        std::unique_ptr<JobScheduler> scheduler =
            c.workers >= 0 ? std::make_unique<JobScheduler>(c.workers, kJobSchedulerGroupCount) : nullptr;
        manager.SetJobScheduler(scheduler.get());
        if (rest.empty())
            rest = bonesOf(roots);
        // The manager's count keeps running over all cases, so only the difference is compared.
        const uint64_t before = manager.GetJobGroupCount();
        for (int frame = 0; frame < 3; ++frame)
        {
            std::vector<Animator*> list = manager.GetNormalList();
            // The same two halves as a normal frame, evaluation and then output, with the list
            // read anew for each.
            manager.UpdateAnimators(list.data(), list.size(), 1.0f / 30.0f, true, false, 1.0f / 30.0f);
            list = manager.GetNormalList();
            manager.UpdateAnimators(list.data(), list.size(), 1.0f / 30.0f, false, true, 1.0f / 30.0f);
        }
        // The manager must let go of the scheduler before the unique_ptr destroys it at the end of
        // this case.
        manager.SetJobScheduler(nullptr, false);
        // Three frames of 7 groups make 21.
        EXPECT_EQ(manager.GetJobGroupCount() - before, 3 * c.groupsPerFrame);
        if (probe != nullptr)
        {
            // The controller has a single IK layer, so each of the three frames adds one 0.
            EXPECT_EQ(probe->ikLayers, (std::vector<int>{0, 0, 0}));
        }
        const std::vector<float> bones = bonesOf(roots);
        if (first.empty())
            first = bones;
        ASSERT_EQ(bones.size(), first.size());
        // Compares bits, which is stricter than comparing floats: 0 and -0 would count as
        // different.
        EXPECT_EQ(std::memcmp(bones.data(), first.data(), first.size() * sizeof(float)), 0);
        // Destroying the roots inside the loop empties the manager's list for the next case.
        for (GameObject* root : roots)
            DestroyObjectImmediate(root);
    }
    // The bones moved off their rest pose.
    ASSERT_EQ(rest.size(), first.size());
    // Without this check a crowd that never moved would pass every comparison above.
    EXPECT_NE(std::memcmp(rest.data(), first.data(), first.size() * sizeof(float)), 0);
}

// A controller's clips are looked at once for the animators that share it; an event handler
// that gives a clip an event is heard by the animators after it in the same update.
TEST(AnimatorManagerUpdate, AnEventHandlersNewEventReachesTheAnimatorsAfterIt)
{
    // Takes the place of the engine's event delivery and notes which component heard which event,
    // in order.
    struct Recorder : IAnimationEventDelivery
    {
        std::vector<std::pair<std::string, Component*>> heard;
        std::function<void()> onDeliver;
        bool Deliver(AnimationEvent& event, AnimationState*, Component& target) override
        {
            // Noted before the callback runs, so the list shows the event that led to the change
            // first.
            heard.push_back({event.functionName, &target});
            if (onDeliver)
                onDeliver();
            return true;
        }
    } recorder;
    Owned<AnimationClip> quiet = MotionClip("Quiet", false);
    Owned<AnimationClip> loud = MotionClip("Loud", false);
    AnimationEvent step;
    // The one update below covers 0 to 0.25 s, so an event at 0.1 s falls inside it.
    step.time = 0.1f;
    step.functionName = "Step";
    loud->AddEvent(step);
    Owned<AnimatorController> quietController = PlayController(*quiet);
    Owned<AnimatorController> loudController = PlayController(*loud);
    std::vector<GameObject*> objects;
    std::vector<Animator*> animators;
    // Quiet, loud, loud, quiet: one animator of the quiet clip comes before the loud ones and one
    // after.
    for (AnimatorController* controller :
         {quietController.get(), loudController.get(), loudController.get(), quietController.get()})
    {
        objects.push_back(CreateGameObjectWithComponents("Walker", {"Transform", "Animator", nullptr}));
        animators.push_back(
            static_cast<Animator*>(objects.back()->FindComponentDerivedFrom(kAnimatorClassID)));
        animators.back()->SetRuntimeAnimatorController(controller);
    }
    bool added = false;
    recorder.onDeliver = [&]
    {
        // exchange returns the old value, so the first delivery passes and adds the event, and
        // later ones return here.
        if (std::exchange(added, true))
            return;
        AnimationEvent late;
        // Also inside the 0.25 s of the running update, so an animator not yet handled can still
        // hear it.
        late.time = 0.2f;
        late.functionName = "Late";
        quiet->AddEvent(late);
    };
    AnimatorManager& manager = *GetAnimatorManager();
    std::vector<Animator*> list = manager.GetNormalList();
    // The expected order of events rests on the list being in the order of creation, with no other
    // animators in it.
    ASSERT_EQ(list, animators);
    // The previous delivery is put back right after the update, before any check can end the test
    // with the local recorder still installed.
    IAnimationEventDelivery* previous = SetAnimationEventDelivery(&recorder);
    // Evaluation alone is enough, as events are sent in that half.
    manager.UpdateAnimators(list.data(), list.size(), 0.25f, true, false, 0.25f);
    SetAnimationEventDelivery(previous);
    // The first quiet animator was handled before "Late" existed and hears nothing. The last one
    // shares the clip and comes after the change, so it does.
    const std::vector<std::pair<std::string, Component*>> expected = {
        {"Step", animators[1]}, {"Step", animators[2]}, {"Late", animators[3]}};
    EXPECT_EQ(recorder.heard, expected);
    for (GameObject* object : objects)
        DestroyObjectImmediate(object);
}

TEST(AnimatorSerialization, TheFieldsRoundTripInTheirOrder)
{
    Owned<Avatar> avatar = RootMotionAvatar();
    Owned<Animator> written = Make<Animator>("written");
    // This value and the ones below differ from the defaults, so a field that is not read back
    // shows up.
    written->SetAvatar(avatar.get());
    written->SetCullingMode(kAnimatorCullBasedOnRenderers);
    written->SetUpdateMode(kAnimatorUpdateUnscaledTime);
    written->SetApplyRootMotion(false);
    written->SetHasTransformHierarchy(false);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    // The animator was made without a game object, so this covers the component's own data and
    // nothing around it.
    WriteObjectToMemory(*written, bytes, 0);
    // The game object reference and the enabled byte aligned, two references of two words, two
    // integers, one byte aligned, two bytes.
    EXPECT_EQ(bytes.size(), 8u + 4u + 16u + 8u + 4u + 2u);

    Owned<Animator> read = Make<Animator>("read");
    ReadObjectFromMemory(*read, bytes, 0);
    // The reference resolves to the same living avatar, not to a copy of it.
    EXPECT_EQ(read->GetAvatar(), avatar.get());
    EXPECT_EQ(read->GetCullingMode(), kAnimatorCullBasedOnRenderers);
    EXPECT_EQ(read->GetUpdateMode(), kAnimatorUpdateUnscaledTime);
    EXPECT_FALSE(read->GetApplyRootMotion());
    EXPECT_FALSE(read->GetHasTransformHierarchy());

    // Starts from the values just read, so the checks below show that Reset really changes each of
    // the four settings.
    read->Reset();
    EXPECT_EQ(read->GetCullingMode(), kAnimatorAlwaysAnimate);
    EXPECT_EQ(read->GetUpdateMode(), kAnimatorUpdateNormal);
    EXPECT_TRUE(read->GetApplyRootMotion());
    EXPECT_TRUE(read->GetHasTransformHierarchy());
}
} // namespace
