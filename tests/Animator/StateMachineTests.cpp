/*
 * Steps small state machines frame by frame and compares what each frame leaves in memory and
 * output: states, transition IDs, blend factor, clip lists and times. Most tests describe a
 * machine to the harness, write parameters or a goto request, and step it. The tests for exit
 * times and condition modes call EvaluateTransitionConditions directly, so that a single condition
 * decides the result. Memory tells where the machine stands after the frame and output tells what
 * the frame shows, and the two differ on the frame that completes a transition.
 */
#include "tests/Animator/StateMachineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kinara;
using namespace statemachineharness;

TEST(StateMachine, ZeroDurationTransitionCompletesInItsStartFrame)
{
    memory::ChainedAllocator scratch(4096);
    MachineHarness h({{"Idle", {{{If(scratch, kConditionGreater, "Speed", 0.1f)}, 1, 0.0f}}}, {"Walk"}});
    // Speed has not been raised yet, so this step shows the machine holding in state 0; the later
    // switch can then only come from the condition.
    h.Step();
    EXPECT_EQ(h.memory->m_CurrentStateIndex, 0u);
    h.Float(kSpeed) = 1.0f;
    h.Step();
    EXPECT_EQ(h.memory->m_CurrentStateIndex, 1u);
    EXPECT_FALSE(h.memory->m_InTransition);
    // The factor stays at 1 although memory is already out of the transition, because a reader of
    // the output still has to give the next slot its full weight.
    EXPECT_EQ(h.output->m_BlendFactor, 1.0f);
    // This frame shows the next state only, still in the next slot.
    ASSERT_EQ(h.output->m_Next.m_ClipLists[0].m_Count, 1u);
    EXPECT_EQ(h.output->m_Next.m_ClipLists[0].m_ClipSlots[0], 1u);
}

TEST(StateMachine, TransitionSearchPriorities)
{
    memory::ChainedAllocator scratch(4096);
    auto flag = [&] { return If(scratch, kConditionIf, "Flag"); };
    auto fast = [&] { return If(scratch, kConditionGreater, "Speed", 0.1f); };
    struct Row
    {
        const char* name;
        bool anyToSelf;
        // A state's own transition is identified by its index, an any-state transition by
        // kAnyStateTransitionID plus its index.
        uint32_t id;
        uint32_t next;
    } rows[] = {
        // Any-state transitions win over the state's own; the lowest index wins.
        {"any state first, lowest index", false, kAnyStateTransitionID + 0, 2},
        // Into the current state only when allowed.
        {"to self refused", true, 0, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Every condition holds in both rows, so only the search order decides. The first row
        // lists target 2 before target 1, which tells lowest index apart from lowest target and
        // from Idle's own first choice, Walk. In the second row the any-state transition leads to
        // state 0, the current one, and is passed over; the search goes on to Idle's transition 0
        // into state 1.
        std::vector<TransitionDesc> any =
            row.anyToSelf ? std::vector<TransitionDesc>{{{flag()}, 0, 0.5f}}
                          : std::vector<TransitionDesc>{{{flag()}, 2, 0.5f}, {{flag()}, 1, 0.5f}};
        // A duration of 0.5 outlasts one step of 1/8, so the chosen transition is still in memory
        // to be read.
        MachineHarness h({{"Idle", {{{fast()}, 1, 0.5f}, {{fast()}, 2, 0.5f}}}, {"Walk"}, {"Run"}}, any);
        h.Float(kSpeed) = 1.0f;
        h.Bool(kFlag) = true;
        h.Step();
        EXPECT_TRUE(h.memory->m_InTransition);
        EXPECT_EQ(h.memory->m_TransitionId, row.id);
        EXPECT_EQ(h.memory->m_NextStateIndex, row.next);
    }

    // Allowed, an any-state transition into the current state starts whenever it holds.
    MachineHarness self({{"Idle"}}, {{{flag()}, 0, 0.0f, true, true}});
    // Flag is a bool, which a completed transition leaves set, unlike a trigger. The condition
    // therefore holds again on each of the three frames.
    self.Bool(kFlag) = true;
    for (int frame = 0; frame < 3; ++frame)
    {
        self.Step();
        EXPECT_EQ(self.memory->m_CurrentStateIndex, 0u);
        EXPECT_EQ(self.output->m_BlendFactor, 1.0f);
        EXPECT_FLOAT_EQ(self.output->m_Next.m_Time, 0.0f) << "restarts at the offset each time";
    }
}

TEST(StateMachine, InterruptionFollowsAtomicityAndPriority)
{
    memory::ChainedAllocator scratch(4096);
    for (bool atomic : {true, false})
    {
        SCOPED_TRACE(atomic ? "atomic" : "interruptible");
        // Duration 4 is long against two steps of 1/8, so the first transition is still running
        // when the second one asks to take over.
        MachineHarness h({{"Idle", {{{If(scratch, kConditionGreater, "Speed", 0.1f)}, 1, 4.0f, atomic}}},
                          {"Walk"},
                          {"Run"}},
                         {{{If(scratch, kConditionIf, "Jump")}, 2, 4.0f}});
        h.Float(kSpeed) = 1.0f;
        h.Step();
        ASSERT_EQ(h.memory->m_TransitionId, 0u);
        // Raised only after the first step: any-state transitions are searched first, so an
        // earlier Jump would have gone straight to Run and left nothing to interrupt.
        h.Bool(kJump) = true;
        h.Step();
        EXPECT_TRUE(h.memory->m_InTransition);
        EXPECT_EQ(h.memory->m_TransitionId, atomic ? 0u : kAnyStateTransitionID);
        // The atomic transition keeps its target Walk (1); the interruptible one gives way to the
        // any-state transition into Run (2).
        EXPECT_EQ(h.memory->m_NextStateIndex, atomic ? 1u : 2u);
        EXPECT_EQ(h.memory->m_InInterruptedTransition, !atomic);
    }
}

TEST(StateMachine, GotoRequestIsServedAndNeverInterrupted)
{
    memory::ChainedAllocator scratch(4096);
    MachineHarness h({{"Idle"}, {"Walk"}, {"Run"}}, {{{If(scratch, kConditionIf, "Jump")}, 0, 0.1f, false}});
    h.memory->m_ActiveGotoState = true;
    h.gotoInfo.m_StateID = NameHash("Nowhere");
    h.Step();
    EXPECT_FALSE(h.memory->m_InTransition);
    EXPECT_TRUE(h.memory->m_ActiveGotoState) << "an unknown state leaves the request pending";

    // Only the ID is corrected. The request flag is still raised from the failed attempt, so this
    // step serves it without being asked again.
    h.gotoInfo.m_StateID = NameHash("Run");
    // Long enough for the transition to be still running when Jump is raised in the following
    // step.
    h.gotoInfo.m_TransitionDuration = 2.0f;
    h.gotoInfo.m_NormalizedTime = 0.25f;
    h.Step();
    EXPECT_TRUE(h.memory->m_InTransition);
    EXPECT_FALSE(h.memory->m_ActiveGotoState);
    EXPECT_EQ(h.memory->m_TransitionId, kGotoTransitionID);
    EXPECT_EQ(h.memory->m_NextStateIndex, 2u);
    // Run lasts one second, so it starts at 0.25 and the first step adds 0.125.
    EXPECT_FLOAT_EQ(h.output->m_Next.m_Time, 0.375f);
    // A goto takes its target and duration from the request, so no transition constant stands
    // behind its ID. Code that looks a transition up by ID has to expect null here.
    EXPECT_EQ(GetTransitionByID(h.Machine(), h.Machine().State(0), kGotoTransitionID), nullptr);

    h.Bool(kJump) = true;
    h.Step();
    EXPECT_EQ(h.memory->m_TransitionId, kGotoTransitionID);
    EXPECT_EQ(h.memory->m_NextStateIndex, 2u);

    // Duration 0 switches in the same step.
    MachineHarness now({{"Idle"}, {"Walk"}});
    now.memory->m_ActiveGotoState = true;
    now.gotoInfo.m_StateID = NameHash("Walk");
    now.Step();
    EXPECT_EQ(now.memory->m_CurrentStateIndex, 1u);
    EXPECT_FALSE(now.memory->m_InTransition);
}

TEST(StateMachine, TriggersResetWhenTheTransitionCompletes)
{
    memory::ChainedAllocator scratch(4096);
    // Duration 0.25 takes two steps of 1/8: the first ends half way, the second completes the
    // transition.
    MachineHarness h({{"Idle", {{{If(scratch, kConditionIf, "Jump")}, 1, 0.25f}}}, {"Walk"}});
    h.Bool(kJump) = true;
    h.Step();
    EXPECT_TRUE(h.memory->m_InTransition);
    EXPECT_TRUE(h.Bool(kJump)) << "not at the start";
    h.Step();
    EXPECT_EQ(h.memory->m_CurrentStateIndex, 1u);
    EXPECT_FALSE(h.memory->m_InTransition);
    EXPECT_FALSE(h.Bool(kJump));
}

TEST(StateMachine, ExitTimesFireOncePerCrossing)
{
    memory::ChainedAllocator scratch(4096);
    struct Row
    {
        float exitTime;
        // Over the time from 0 to 3, exit time 0.5 is met at 0.5, 1.5 and 2.5. Exit times 0 and 1
        // are both met at 1, 2 and 3; the start at 0 does not count as a crossing. Exit time 2.5
        // lies beyond the first loop and is met once, not in every loop.
        int fires;
    } rows[] = {{0.5f, 3}, {0.0f, 3}, {2.5f, 1}, {1.0f, 3}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.exitTime);
        ConditionConstant* exit = Condition(scratch, kConditionExitTime, 0, 0.0f, row.exitTime);
        TransitionConstant* transition = CreateTransitionConstant(&exit, 1, 0, 0.0f, 0.0f, true, scratch);
        int fires = 0;
        // 24 frames of 1/8 over a looping state of one second.
        for (int k = 0; k < 24; ++k)
        {
            TransitionEvaluationInput input;
            input.m_StateDuration = 1.0f;
            // Time grows past 1 instead of wrapping. Each frame starts exactly where the last one
            // ended, so no crossing can fall between two frames.
            input.m_StatePreviousTime = float(k) * 0.125f;
            input.m_StateTime = float(k + 1) * 0.125f;
            // An exit time reads no parameter, so neither values nor their description are needed.
            const TransitionResult result = EvaluateTransitionConditions(*transition, input, nullptr);
            if (result.m_Pass)
            {
                ++fires;
                // The overshoot is how far the frame ran past the exit time. It is 0 when the
                // frame ends right on it and stays below one frame length, as a frame that starts
                // on the exit time must not fire again.
                EXPECT_GE(result.m_Overshoot, 0.0f);
                EXPECT_LT(result.m_Overshoot, 0.125f);
            }
        }
        EXPECT_EQ(fires, row.fires);
    }
}

TEST(StateMachine, ConditionModes)
{
    MachineHarness h({StateDesc("Idle")});
    h.Float(kSpeed) = 0.5f;
    h.Int(kCount) = 3;
    h.Bool(kFlag) = true;
    struct Row
    {
        uint32_t mode;
        const char* parameter;
        // Thresholds sit where a wrong reading would pass. Count 3 against 3 fails in mode 3, so
        // that comparison is strict. Flag against 0 fails there although it is set, as a bool is
        // not compared as a number. Speed fails in mode 6 even at exactly 0.5. The missing
        // parameter is tested against -1, since reading it as 0 would pass.
        float threshold;
        bool pass;
    } rows[] = {
        {0, "Flag", 0, false},     {1, "Flag", 0, true},      {1, "Jump", 0, false},
        {1, "Speed", 0, false},    {2, "Flag", 0, false},     {2, "Jump", 0, true},
        {3, "Speed", 0.25f, true}, {3, "Count", 3, false},    {3, "Flag", 0, false},
        {4, "Speed", 0.75f, true}, {4, "Count", 2, false},    {6, "Count", 3, true},
        {6, "Speed", 0.5f, false}, {7, "Count", 3, false},    {7, "Count", 4, true},
        {8, "Flag", 0, false},     {3, "Missing", -1, false},
    };
    TransitionEvaluationInput input;
    input.m_Values = h.values;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.mode) + " " + row.parameter);
        ConditionConstant* condition = If(h.allocator, row.mode, row.parameter, row.threshold);
        TransitionConstant* transition =
            CreateTransitionConstant(&condition, 1, 0, 0.0f, 0.0f, true, h.allocator);
        EXPECT_EQ(EvaluateTransitionConditions(*transition, input, h.controller->m_Values.Get()).m_Pass,
                  row.pass);
    }
    // Checking that no condition fails would let an empty list pass, so this case needs its own
    // test.
    TransitionConstant* none = CreateTransitionConstant(nullptr, 0, 0, 0.0f, 0.0f, true, h.allocator);
    EXPECT_FALSE(EvaluateTransitionConditions(*none, input, h.controller->m_Values.Get()).m_Pass)
        << "no conditions never pass";
}

TEST(StateMachine, ClipListsAndTimes)
{
    MachineHarness h({{"Walk", {}, 2.0f, true}});
    // At Speed 2 only the third leaf weighs; the two of weight 0 still take their slots.
    h.Float(kSpeed) = 2.0f;
    h.Step(0.25f);
    const MotionSetClipList& list = h.output->m_Current.m_ClipLists[0];
    // Leaves without weight are left out of the list, but the remaining one keeps its own slot
    // number, 2.
    ASSERT_EQ(list.m_Count, 1u);
    EXPECT_EQ(list.m_ClipSlots[0], 2u);
    EXPECT_FLOAT_EQ(list.m_Weights[0], 1.0f);
    EXPECT_FLOAT_EQ(h.memory->m_CurrentStateDuration, 0.5f) << "one second at speed 2";
    // Times are fractions of the state's duration, not seconds: 0.25 seconds of a state lasting
    // 0.5 give 0.5.
    EXPECT_FLOAT_EQ(h.output->m_Current.m_Time, 0.5f);
    EXPECT_FLOAT_EQ(h.output->m_Current.m_PreviousTime, 0.0f);
    EXPECT_EQ(h.memory->m_MotionSetAutoWeightArray[0], 1.0f);

    // Reversed speed reverses playback, time still grows.
    MachineHarness back({{"Idle", {}, -1.0f}});
    back.Step(0.25f);
    // The direction travels as a flag beside each clip, so the state's duration and time stay
    // positive at speed -1.
    EXPECT_EQ(back.output->m_Current.m_ClipLists[0].m_Reverse[0], 1);
    EXPECT_FLOAT_EQ(back.output->m_Current.m_Time, 0.25f);
}

TEST(StateMachine, PausedStateOfNoLengthStandsStill)
{
    memory::ChainedAllocator scratch(4096);
    // Speed 0 over a clip without length: neither 0 / 0 nor a stuck transition out of it.
    MachineHarness h({{"Pose", {{{If(scratch, kConditionIf, "Flag")}, 1, 0.5f}}, 0.0f}, {"Walk"}}, {}, 0);
    for (int frame = 0; frame < 3; ++frame)
        h.Step();
    EXPECT_EQ(h.output->m_Current.m_Time, 0.0f);
    EXPECT_EQ(h.memory->m_CurrentStateDuration, 0.0f);
    h.Bool(kFlag) = true;
    for (int frame = 0; frame < 4; ++frame)
    {
        h.Step();
        // Checked on every frame, because a NaN makes each comparison false and a blend factor
        // that is NaN would never count as complete.
        EXPECT_TRUE(std::isfinite(h.output->m_BlendFactor));
        EXPECT_TRUE(std::isfinite(h.output->m_Next.m_Time));
    }
    EXPECT_EQ(h.memory->m_CurrentStateIndex, 1u);

    // A paused state of some length: endless duration, still time, a transition that runs.
    MachineHarness paused({{"Pose", {{{If(scratch, kConditionIf, "Flag")}, 1, 0.5f}}, 0.0f}, {"Walk"}});
    paused.Step();
    // One second at speed 0 gives an infinite duration. Transition progress must not be measured
    // against it, or it would stay at 0 and the state could never be left; four steps of 1/8 cover
    // the duration of 0.5.
    EXPECT_TRUE(std::isinf(paused.memory->m_CurrentStateDuration));
    paused.Bool(kFlag) = true;
    for (int frame = 0; frame < 4; ++frame)
        paused.Step();
    EXPECT_EQ(paused.memory->m_CurrentStateIndex, 1u);
    EXPECT_TRUE(std::isfinite(paused.output->m_Next.m_Time));
}

TEST(StateMachine, NoStatesGiveNothing)
{
    memory::ChainedAllocator a(4096);
    StateMachineConstant* machine = CreateStateMachineConstant(nullptr, 0, 0, nullptr, 0, 1, a);
    StateMachineMemory* memory = CreateStateMachineMemory(*machine, a);
    // Set beforehand to show that the evaluation clears the weight instead of leaving the last
    // frame's value.
    memory->m_MotionSetAutoWeightArray[0] = 1.0f;
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*machine, 1, a);
    StateMachineOutput* output = CreateStateMachineOutput(*machine, 1, a);
    ClipSet clips;
    StateMachineInput input;
    // Only the time step is filled in: a machine without states has to get by without parameter
    // values, weights or a goto request.
    input.m_DeltaTime = 0.1f;
    EvaluateStateMachine(*machine, input, *output, *memory, *workspace, clips);
    EXPECT_EQ(memory->m_MotionSetAutoWeightArray[0], 0.0f);
    EXPECT_EQ(output->m_Current.m_ClipLists[0].m_Count, 0u);
    EXPECT_EQ(output->m_BlendFactor, 0.0f);
}
