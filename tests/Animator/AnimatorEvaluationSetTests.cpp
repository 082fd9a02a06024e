// Building an animator's evaluation set in its two parts and clearing it again.
#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/AnimatorEvaluationSet.h"
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Animator/ControllerFixture.h"
#include "tests/Animator/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace kinara;

namespace
{
// Googletest builds a new fixture object for each test, so the allocator counts start afresh and
// the checks after a clear speak for that test's own blocks.
class AnimatorEvaluationSetTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Object = CreateGameObjectWithComponents("Hero", {"Transform", nullptr});
        m_Transform = m_Object->QueryTransform();
        // Three different coordinates let a check on one axis tell it from the others: the first
        // test reads y as 2, the compaction test reads z as 3.
        m_Transform->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    }
    // Also runs when an ASSERT has ended the test early. m_Transform was obtained from this object
    // and must not be used afterwards.
    void TearDown() override { DestroyObjectImmediate(m_Object); }

    CountingAllocator m_Allocator;
    CustomBindingRegistry m_Registry;
    GameObject* m_Object = nullptr;
    Transform* m_Transform = nullptr;
};

TEST_F(AnimatorEvaluationSetTest, WithoutAvatarADefaultConstantWithoutPoses)
{
    AnimatorEvaluationSet set;
    // With nullptr for the avatar the set gets a constant of its own, and m_OwnsAvatarConstant
    // records that the clear has to release it.
    BuildAvatarMemory(set, *m_Transform, *m_Transform, nullptr, true, m_Allocator);
    ASSERT_NE(set.m_AvatarConstant, nullptr);
    EXPECT_TRUE(set.m_OwnsAvatarConstant);
    ASSERT_NE(set.m_Output, nullptr);
    EXPECT_EQ(set.m_Output->m_SkeletonPose, nullptr);
    EXPECT_EQ(set.m_Output->m_MotionOutput, nullptr);
    EXPECT_EQ(set.m_Output->m_HumanPose, nullptr);
    ASSERT_NE(set.m_Workspace, nullptr);
    EXPECT_EQ(set.m_Workspace->m_HumanLocalPose, nullptr);
    EXPECT_EQ(set.m_Workspace->m_RootMotionLocalPose, nullptr);
    ASSERT_NE(set.m_Memory, nullptr);
    EXPECT_TRUE(set.m_Memory->m_ControllerMemory.IsNull());
    // The avatar root starts at the animator's world pose.
    EXPECT_EQ(set.m_Memory->m_AvatarX.t.y, 2.0f);
    // The fourth component of the scale is expected to be 1 and not left at 0.
    EXPECT_EQ(set.m_Memory->m_AvatarX.s.w, 1.0f);

    ClearEvaluationSet(set, m_Allocator);
    EXPECT_EQ(set.m_Memory, nullptr);
    EXPECT_FALSE(set.m_OwnsAvatarConstant);
    EXPECT_EQ(m_Allocator.Live(), 0u);
    // The first clear has reset the set, so this one must find nothing to release. A pointer left
    // behind would be freed a second time, which is what the BadFrees() check is there to show.
    ClearEvaluationSet(set, m_Allocator);
    EXPECT_EQ(m_Allocator.BadFrees(), 0u);
}

TEST_F(AnimatorEvaluationSetTest, ControllerPartAndItsClear)
{
    // The controller and the animation set live in this separate allocator, so they do not enter
    // m_Allocator's counts. It is declared before the set and, as locals are destroyed in reverse
    // order, outlives it.
    memory::ChainedAllocator constants(1 << 16);
    ControllerConstant* controller = controllerfixture::Locomotion(constants);
    // Has to run before CreateAnimationSet, because the slot count it returns sizes the clip array
    // that is handed over there.
    const uint32_t slots = AssignLeafIndexOffsets(*controller);
    std::vector<AnimationSetClip> clips(slots);
    AnimationSet* animationSet = CreateAnimationSet(controller, clips.data(), slots, constants);
    ASSERT_NE(animationSet, nullptr);

    AnimatorEvaluationSet set;
    BuildAvatarMemory(set, *m_Transform, *m_Transform, nullptr, true, m_Allocator);
    // Comes after BuildAvatarMemory because it fills in records made there: the controller memory
    // hangs from m_Memory, the controller workspace from m_Workspace and the values from m_Output.
    BuildControllerMemory(set, m_Registry, *controller, *animationSet, *m_Transform, true, true, m_Allocator);
    // The set keeps the caller's pointer and makes no copy, so the controller must live as long as
    // the set refers to it.
    EXPECT_EQ(set.m_ControllerConstant, controller);
    ASSERT_NE(set.m_ControllerBindings, nullptr);
    EXPECT_FALSE(set.m_Memory->m_ControllerMemory.IsNull());
    EXPECT_EQ(set.m_Memory->m_ControllerMemory->m_LayerCount, controller->m_LayerCount);
    EXPECT_NE(set.m_Workspace->m_ControllerWorkspace, nullptr);
    EXPECT_NE(set.m_Output->m_Values, nullptr);
    EXPECT_NE(set.m_AnimationSetMemory, nullptr);
    // One goto-state entry per layer; this fixture's controller has two layers, so the count is 2.
    EXPECT_EQ(set.m_Input->m_GotoStateCount, controller->m_LayerCount);
    EXPECT_EQ(set.m_ControllerBindings->m_ValueBinding.m_Controller, controller);

    ClearEvaluationSet(set, m_Allocator);
    EXPECT_EQ(m_Allocator.Live(), 0u);
    EXPECT_EQ(m_Allocator.BadFrees(), 0u);

    // An optimized animator has no transform records.
    BuildAvatarMemory(set, *m_Transform, *m_Transform, nullptr, false, m_Allocator);
    // Reuses the set that was just cleared, so this also checks that a cleared set can be built
    // again. Both parts are given false here in place of the earlier true.
    BuildControllerMemory(set, m_Registry, *controller, *animationSet, *m_Transform, false, true,
                          m_Allocator);
    ASSERT_NE(set.m_ControllerBindings, nullptr);
    // The bindings record still exists and just holds zero transforms; the controller memory is
    // made as before.
    EXPECT_EQ(set.m_ControllerBindings->m_TransformCount, 0u);
    EXPECT_FALSE(set.m_Memory->m_ControllerMemory.IsNull());
    ClearEvaluationSet(set, m_Allocator);
    EXPECT_EQ(m_Allocator.Live(), 0u);
}
// State written before compaction must survive the move into a single block of m_MemorySize bytes,
// and that block can then be saved and restored as plain bytes.
TEST_F(AnimatorEvaluationSetTest, CompactedMemoryIsOneMovableBlock)
{
    memory::ChainedAllocator constants(1 << 16);
    ControllerConstant* controller = controllerfixture::Locomotion(constants);
    const uint32_t slots = AssignLeafIndexOffsets(*controller);
    std::vector<AnimationSetClip> clips(slots);
    AnimationSet* animationSet = CreateAnimationSet(controller, clips.data(), slots, constants);
    ASSERT_NE(animationSet, nullptr);
    AnimatorEvaluationSet set;
    BuildAvatarMemory(set, *m_Transform, *m_Transform, nullptr, true, m_Allocator);
    BuildControllerMemory(set, m_Registry, *controller, *animationSet, *m_Transform, true, true, m_Allocator);
    // Refers to the memory as it is before compaction and must not be used after it, since the set
    // then points at a new block. That is why the reference named compact is fetched again below.
    ControllerMemory& before = *set.m_Memory->m_ControllerMemory;
    // The record tests show what this controller starts with: state 0, weight 0.5 for layer 1 and
    // float value 0.5. Finding 1, 0.75 and 2.5 later therefore means these writes were carried
    // over. The fractions are exact in binary, so EXPECT_EQ can compare them.
    before.StateMachine(0).m_CurrentStateIndex = 1;
    before.StateMachine(0).m_TransitionTime = 0.25f;
    before.m_LayerWeights[1] = 0.75f;
    before.m_Values->m_FloatValues[0] = 2.5f;
    before.m_InteruptedTransitionsBlendingStateArray[0].m_BlendFactor = 0.5f;
    const size_t live = m_Allocator.Live();

    CompactEvaluationSetMemory(set, m_Allocator);
    ASSERT_GT(set.m_MemorySize, 0);
    EXPECT_LT(m_Allocator.Live(), live);
    const auto* begin = reinterpret_cast<const uint8_t*>(set.m_Memory);
    // Tests a half-open range: the first byte of the block counts as inside, the address just past
    // its end does not.
    const auto inside = [&](const void* p)
    {
        const auto* at = static_cast<const uint8_t*>(p);
        return at >= begin && at < begin + set.m_MemorySize;
    };
    ControllerMemory& compact = *set.m_Memory->m_ControllerMemory;
    EXPECT_TRUE(inside(&compact));
    // The float array lies two links below the controller memory, so this checks that nested
    // arrays are moved into the block and not just the top record.
    EXPECT_TRUE(inside(compact.m_Values->m_FloatValues.Get()));
    EXPECT_EQ(compact.StateMachine(0).m_CurrentStateIndex, 1u);
    EXPECT_EQ(compact.StateMachine(0).m_TransitionTime, 0.25f);
    EXPECT_EQ(compact.m_LayerWeights[1], 0.75f);
    EXPECT_EQ(compact.m_Values->m_FloatValues[0], 2.5f);
    EXPECT_EQ(compact.m_InteruptedTransitionsBlendingStateArray[0].m_BlendFactor, 0.5f);
    EXPECT_EQ(set.m_Memory->m_AvatarX.t.z, 3.0f);

    // A copy of the block elsewhere, then changes, then the copy put back.
    std::vector<float4> saved((size_t(set.m_MemorySize) + 15) / 16);
    // The buffer is counted in float4 units, rounded up so that the copy fits. Taking float4 as 16
    // bytes, a block of 100 bytes gives (100 + 15) / 16 = 7 elements, or 112 bytes. The float4
    // element type also gives the buffer that type's alignment.
    std::memcpy(static_cast<void*>(saved.data()), set.m_Memory, size_t(set.m_MemorySize));
    const auto& savedMemory = *reinterpret_cast<const AvatarMemory*>(saved.data());
    EXPECT_EQ(savedMemory.m_ControllerMemory->m_Values->m_FloatValues[0], 2.5f);
    // Makes the live block differ from the copy, so that 2.5 and state 1 can come back only
    // through the restore.
    compact.m_Values->m_FloatValues[0] = 9.0f;
    compact.StateMachine(0).m_CurrentStateIndex = 0;
    // A size one byte below m_MemorySize is refused with false; the matching size on the next line
    // is accepted.
    EXPECT_FALSE(RestoreEvaluationSetMemory(set, saved.data(), size_t(set.m_MemorySize) - 1));
    EXPECT_TRUE(RestoreEvaluationSetMemory(set, saved.data(), size_t(set.m_MemorySize)));
    EXPECT_EQ(set.m_Memory->m_ControllerMemory->m_Values->m_FloatValues[0], 2.5f);
    EXPECT_EQ(set.m_Memory->m_ControllerMemory->StateMachine(0).m_CurrentStateIndex, 1u);

    CompactEvaluationSetMemory(set, m_Allocator); // once is enough
    // After two calls to compact, the clear must still leave nothing live and free nothing twice.
    ClearEvaluationSet(set, m_Allocator);
    EXPECT_EQ(m_Allocator.Live(), 0u);
    EXPECT_EQ(m_Allocator.BadFrees(), 0u);
}

// With no controller part there is nothing to append, so the block is exactly one AvatarMemory and
// its controller link stays null.
TEST_F(AnimatorEvaluationSetTest, CompactedMemoryWithoutControllerHoldsNone)
{
    AnimatorEvaluationSet set;
    BuildAvatarMemory(set, *m_Transform, *m_Transform, nullptr, true, m_Allocator);
    CompactEvaluationSetMemory(set, m_Allocator);
    EXPECT_EQ(size_t(set.m_MemorySize), sizeof(AvatarMemory));
    EXPECT_TRUE(set.m_Memory->m_ControllerMemory.IsNull());
    ClearEvaluationSet(set, m_Allocator);
    EXPECT_EQ(m_Allocator.Live(), 0u);
}
} // namespace
