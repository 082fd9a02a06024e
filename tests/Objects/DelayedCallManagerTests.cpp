/*
 * Drives DelayedCallManager with a fake clock and checks in which pass, in which order and how
 * often its calls run. Each scheduled call carries a Tag as user data; the static callbacks find
 * their way back to the fixture through it and append to a log or count a cleanup. A simulated
 * frame is a series of Update calls with different masks, so an expected log entry states the
 * frame and pass as well as the call. Cleanups are counted separately, since a call can end by
 * running, by cancellation, or with its target or manager.
 */
#include "Runtime/Objects/DelayedCallManager.h"
#include "tests/Objects/ManagerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs a frame's delayed-call passes in the player loop's order and records what ran where,
// as "frame:pass:name".
class DelayedCallTest : public ::testing::Test
{
  protected:
    // The manager holds only the address of a tag, and both Record and CountCleanup dereference
    // it. Tags are locals of the tests, so a call must have ended or been cancelled before its tag
    // goes out of scope; otherwise a cleanup run from TearDown would reach a dead tag.
    struct Tag
    {
        DelayedCallTest* test;
        std::string name;
        // Scheduled from inside this call's callback when set.
        int followUpMode = 0;
        Tag* followUp = nullptr;
        // When set, the call carrying this other tag is cancelled from inside the callback, while
        // the manager is still in its update.
        Tag* cancelOnRun = nullptr;
    };

    void SetUp() override
    {
        m_Manager = CreateObjectFromCode<DelayedCallManager>();
        m_Target = CreateObjectFromCode<ManagerTestTarget>();
    }
    void TearDown() override
    {
        DeleteObjectAndUnpersist(m_Manager);
        DeleteObjectAndUnpersist(m_Target);
    }

    // The log line is written before any follow-up is scheduled or any call cancelled, so the log
    // shows the order in which callbacks were entered.
    static void Record(Object* object, void* userData)
    {
        Tag& tag = *static_cast<Tag*>(userData);
        DelayedCallTest& test = *tag.test;
        EXPECT_EQ(test.m_Target, object);
        test.m_Log.push_back(std::to_string(test.m_Frame) + ":" + test.m_Pass + ":" + tag.name);
        if (tag.followUp)
            test.Schedule(*tag.followUp, tag.followUpMode);
        if (tag.cancelOnRun)
            test.m_Manager->CancelCalls(test.m_Target, &Record, &MatchTag, tag.cancelOnRun);
    }
    // Filter for CancelCalls: compares addresses, so two tags with the same name remain distinct.
    static int MatchTag(void* userData, void* matchData) { return userData == matchData ? 1 : 0; }
    static void CountCleanup(void* userData) { ++static_cast<Tag*>(userData)->test->m_Cleanups; }

    // Sets the back pointer first, as the callbacks rely on it. A call handed to the manager
    // without this helper has to set tag.test itself.
    void Schedule(Tag& tag, int mode, float delay = 0.0f, float repeatRate = 0.0f)
    {
        tag.test = this;
        m_Manager->ScheduleCall(&Record, m_Target, delay, &tag, repeatRate, &CountCleanup, mode);
    }

    void Pass(const char* name, int mask)
    {
        // Record reads the pass name during Update, so it has to be set beforehand.
        m_Pass = name;
        m_Manager->Update(mask);
    }
    // Moves the clock once and then runs five passes at that same time. The update and late passes
    // share one mask, so only the manager's own bookkeeping can keep a call from running in both.
    void RunFrame(int frame, double time)
    {
        m_Frame = frame;
        m_Time.Set(time, frame);
        Pass("input", kRunStartupFrame);
        Pass("fixed", kRunFixedFrameRate);
        Pass("update", kRunDynamicFrameRate);
        Pass("late", kRunDynamicFrameRate);
        Pass("end", kEndOfFrame);
    }

    ScopedFakeTime m_Time;
    DelayedCallManager* m_Manager = nullptr;
    ManagerTestTarget* m_Target = nullptr;
    std::vector<std::string> m_Log;
    std::string m_Pass;
    int m_Frame = 0;
    int m_Cleanups = 0;
};

TEST_F(DelayedCallTest, EachModeRunsAtTheFirstPassOfTheFrameWhoseMaskItNames)
{
    struct Row
    {
        const char* name;
        int mode;
        std::vector<std::string> expected;
    };
    // Each call is scheduled in frame 0 and two frames are run, so a single entry also proves that
    // it does not run again. The last mode matches none of the masks used in RunFrame and
    // therefore logs nothing.
    const std::vector<Row> rows = {
        {"script start", kScriptStartMode, {"1:input:call"}},
        {"invoke", kInvokeMode, {"1:fixed:call"}},
        {"next fixed step", kRunFixedFrameRate, {"1:fixed:call"}},
        {"coroutine yield", kCoroutineYieldMode, {"1:update:call"}},
        {"end of frame", kEndOfFrame, {"1:end:call"}},
        {"next frame only", kWaitForNextFrame, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Log.clear();
        m_Frame = 0;
        m_Time.Set(0.0, 0);
        Tag tag;
        tag.name = "call";
        Schedule(tag, row.mode);
        RunFrame(1, 0.02);
        RunFrame(2, 0.04);
        EXPECT_EQ(row.expected, m_Log);
        // The call of the last row is still pending here, and its tag dies at the end of this
        // iteration.
        m_Manager->ClearAll();
    }
}

TEST_F(DelayedCallTest, CallsScheduledDuringAPassWaitForALaterOne)
{
    // From a callback of the fixed pass, an invoke waits for the next pass (the Update one); a
    // coroutine continuation scheduled in the Update pass waits for the next frame, not for the
    // LateUpdate pass of this one.
    Tag invoke, yield, fromFixed, fromUpdate;
    invoke.name = "invoke";
    yield.name = "yield";
    fromFixed.name = "fromFixed";
    fromFixed.followUp = &invoke;
    fromFixed.followUpMode = kInvokeMode;
    fromUpdate.name = "fromUpdate";
    fromUpdate.followUp = &yield;
    fromUpdate.followUpMode = kCoroutineYieldMode;

    m_Time.Set(0.0, 0);
    Schedule(fromFixed, kRunFixedFrameRate);
    Schedule(fromUpdate, kCoroutineYieldMode);
    RunFrame(1, 0.02);
    RunFrame(2, 0.04);
    // In the first update pass fromUpdate comes before invoke, because it was scheduled at time 0
    // and invoke only at 0.02, from the fixed pass.
    const std::vector<std::string> expected = {"1:fixed:fromFixed", "1:update:fromUpdate", "1:update:invoke",
                                               "2:update:yield"};
    EXPECT_EQ(expected, m_Log);
}

// All four calls are due at the same time, so only the scheduling order can decide between them.
// Cancelling b from a's callback removes the very entry the running update would reach next; c and
// d must still run.
TEST_F(DelayedCallTest, EqualDueTimesRunInSchedulingOrderAndACancelledNextCallIsSkippedCleanly)
{
    Tag a, b, c, d;
    a.name = "a";
    b.name = "b";
    c.name = "c";
    d.name = "d";
    a.cancelOnRun = &b; // the call right after a in the same update
    m_Time.Set(0.0, 0);
    Schedule(a, kInvokeMode);
    Schedule(b, kInvokeMode);
    Schedule(c, kInvokeMode);
    Schedule(d, kInvokeMode);
    m_Frame = 0;
    // No time has passed since scheduling: a zero-delay invoke is due at once, within the same
    // frame.
    Pass("fixed", kRunFixedFrameRate);
    const std::vector<std::string> expected = {"0:fixed:a", "0:fixed:c", "0:fixed:d"};
    EXPECT_EQ(expected, m_Log);
    EXPECT_EQ(4, m_Cleanups); // b by its cancellation, the others after running once
    EXPECT_EQ(0u, m_Manager->GetCallCount());
}

TEST_F(DelayedCallTest, RepeatingCallsRunAtEachRepeatTime)
{
    Tag repeat;
    repeat.name = "repeat";
    m_Time.Set(0.0, 0);
    Schedule(repeat, kInvokeMode, 1.0f, 0.5f);
    const double times[] = {0.5, 1.0, 1.2, 1.5, 1.6, 2.0};
    std::vector<size_t> counts;
    for (size_t i = 0; i < std::size(times); ++i)
    {
        m_Frame = (int)i + 1;
        m_Time.Set(times[i], m_Frame);
        Pass("update", kRunDynamicFrameRate);
        counts.push_back(m_Log.size());
    }
    EXPECT_EQ((std::vector<size_t>{0, 1, 1, 2, 2, 3}), counts);
    // A repeat does not count as the end of a call: cleanup waits until the call is removed, here
    // by the cancellation below.
    EXPECT_EQ(0, m_Cleanups);
    m_Manager->CancelCalls(m_Target, &Record);
    EXPECT_EQ(1, m_Cleanups);
    EXPECT_EQ(0u, m_Manager->GetCallCount());
}

TEST_F(DelayedCallTest, AnEveryFrameCallRunsOncePerFrameInTheUpdatePass)
{
    // Repeat rate -1 with the coroutine mode: always due, but not again before the next frame.
    Tag poll;
    poll.name = "poll";
    m_Time.Set(0.0, 0);
    Schedule(poll, kCoroutineYieldMode, 0.0f, -1.0f);
    RunFrame(1, 0.02);
    RunFrame(2, 0.04);
    RunFrame(3, 0.06);
    const std::vector<std::string> expected = {"1:update:poll", "2:update:poll", "3:update:poll"};
    EXPECT_EQ(expected, m_Log);
    m_Manager->CancelCalls(m_Target, &Record); // before the tag goes out of scope
}

// Destroying the target does not remove the call at once. It stays in the list until its due time
// of 0.5, and the pass at 0.75 then drops it without running the callback but with its cleanup.
TEST_F(DelayedCallTest, CallsOfADestroyedObjectAreDroppedWithOneCleanup)
{
    Tag call;
    call.name = "call";
    m_Time.Set(0.0, 0);
    Schedule(call, kInvokeMode, 0.5f);
    DeleteObjectAndUnpersist(m_Target);
    // TearDown deletes m_Target, so it must point at a live object again.
    m_Target = CreateObjectFromCode<ManagerTestTarget>();
    RunFrame(1, 0.25);
    EXPECT_EQ(1u, m_Manager->GetCallCount()); // not due yet
    RunFrame(2, 0.75);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(1, m_Cleanups);
    EXPECT_EQ(0u, m_Manager->GetCallCount());
}

TEST_F(DelayedCallTest, CancellationMatchesObjectCallbackAndFilter)
{
    // Static, because the member function of a local struct cannot reach an automatic variable of
    // the enclosing function.
    static int s_OtherRuns = 0;
    struct Other
    {
        static void Call(Object*, void*) { ++s_OtherRuns; }
    };
    ManagerTestTarget* second = CreateObjectFromCode<ManagerTestTarget>();
    Tag keep, drop, otherObject;
    keep.name = "keep";
    drop.name = "drop";
    otherObject.name = "otherObject";
    m_Time.Set(0.0, 0);
    Schedule(keep, kInvokeMode);
    Schedule(drop, kInvokeMode);
    otherObject.test = this;
    m_Manager->ScheduleCall(&Record, second, 0.0f, &otherObject, 0.0f, &CountCleanup, kInvokeMode);
    m_Manager->ScheduleCall(&Other::Call, m_Target, 0.0f, nullptr, 0.0f, nullptr, kInvokeMode);

    // keep and drop share target and callback, so only the filter tells them apart.
    m_Manager->CancelCalls(m_Target, &Record, &MatchTag, &drop);
    EXPECT_EQ(1, m_Cleanups);
    m_Manager->CancelCalls(nullptr, &Record); // nothing to cancel, no complaint
    // Removes otherObject alone: the call to Other::Call belongs to m_Target and stays, which
    // leaves that one and keep.
    m_Manager->CancelCallsOfTwo(second, &Record, &Other::Call);
    EXPECT_EQ(2, m_Cleanups);
    ASSERT_EQ(2u, m_Manager->GetCallCount());

    // The same callback may be given twice. The call removed here was scheduled without a cleanup
    // function, so the count of 2 is not affected.
    m_Manager->CancelCallsOfTwo(m_Target, &Other::Call, &Other::Call);
    Pass("update", kRunDynamicFrameRate);
    EXPECT_EQ((std::vector<std::string>{"0:update:keep"}), m_Log);
    EXPECT_EQ(0, s_OtherRuns);
    DeleteObjectAndUnpersist(second);
}

TEST_F(DelayedCallTest, ScheduledDestructionHappensOnceTheDelayHasPassed)
{
    // ScheduleObjectDestruction takes no manager, so the one under test is placed in the manager
    // table first.
    SetManagerInTable(kDelayedCallManagerSlot, m_Manager);
    ManagerTestTarget* doomed = CreateObjectFromCode<ManagerTestTarget>();
    const int32_t id = doomed->GetInstanceID();
    m_Time.Set(0.0, 0);
    ScheduleObjectDestruction(doomed, 0.5f);
    RunFrame(1, 0.25);
    EXPECT_EQ(doomed, Object::IDToPointer(id));
    // The time equals the delay exactly, and that already counts as due.
    RunFrame(2, 0.5);
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
    EXPECT_EQ(0u, m_Manager->GetCallCount());
    // Has to happen before TearDown deletes the manager, or the table would keep a dangling
    // pointer.
    SetManagerInTable(kDelayedCallManagerSlot, nullptr);
}

// Neither call has run: no Update takes place, and the second would even repeat. Deleting the
// manager must still clean up each of them once, while both tags are alive.
TEST_F(DelayedCallTest, DestroyingTheManagerRunsEveryCleanup)
{
    Tag a, b;
    m_Time.Set(0.0, 0);
    Schedule(a, kInvokeMode, 5.0f);
    Schedule(b, kEndOfFrame, 0.0f, 1.0f);
    DeleteObjectAndUnpersist(m_Manager);
    m_Manager = CreateObjectFromCode<DelayedCallManager>();
    EXPECT_EQ(2, m_Cleanups);
}
} // namespace
