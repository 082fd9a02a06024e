/*
 * Tests when coroutines resume, what ends them and when their records are freed. Start runs an
 * enumerator's first step at once and keeps a coroutine that is still waiting in m_List; Frame
 * then runs the delayed-call passes under a fake clock, and after each pass Note moves the
 * scripts' journal into m_Log, so one string shows frame, pass and step. Most tests also compare
 * the live record count with the baseline from SetUp to catch leaks. The async tests add
 * operations that resume a coroutine directly, outside the passes, and count their references.
 */
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/AsyncOperation.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "tests/Mono/ScriptingTestEnvironment.h"
#include "tests/Objects/ManagerTestSupport.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <functional>
#include <string>
#include <thread>

namespace
{
// An operation whose completion the test decides.
class TestOperation : public AsyncOperation
{
  public:
    bool IsDone() const override { return done; }
    float GetProgress() const override { return done ? 1.0f : 0.0f; }
    // Setting this resumes nothing by itself: with a coroutine waiting, a test sets it and then
    // calls InvokeCoroutine, so it decides the exact moment of completion.
    bool done = false;
};

std::string TakeJournal()
{
    ScriptingInvocation take(FindFixtureClass("Coroutines", "Journal"), "Take");
    return ScriptingStringToUtf8(reinterpret_cast<MonoString*>(take.Invoke()));
}

// The enumerator a static method of the fixture's Steps returns for a name and an argument.
MonoObject* Enumerator(const char* method, const char* name,
                       std::function<void(ScriptingInvocation&)> more = {})
{
    ScriptingInvocation invocation(FindFixtureClass("Coroutines", "Steps"), method);
    invocation.arguments.AddString(name);
    if (more)
        more(invocation);
    return invocation.Invoke();
}

// Looks for m_Ptr from the handle's own class up through its parents and writes to the first one
// found; without such a field nothing is written. The address is passed by pointer because Mono
// copies a value-type field from the memory it is given.
void SetHandleField(MonoObject* handle, void* address)
{
    for (MonoClass* klass = mono_object_get_class(handle); klass; klass = mono_class_get_parent(klass))
        if (MonoClassField* field = mono_class_get_field_from_name(klass, "m_Ptr"))
            return mono_field_set_value(handle, field, &address);
}

// Takes the record away from a test's managed handle, so that the handle's finalizer, whenever
// it runs, has nothing to release, and releases it as the finalizer would.
void DropHandle(MonoObject* handle)
{
    // The record is found through the handle, so it must be read before the field is cleared.
    Coroutine* record = GetManagedCoroutineRecord(handle);
    SetHandleField(handle, nullptr);
    Coroutine::ReleaseFromManaged(record);
}

// Drives the delayed-call passes of a frame in the player loop's order, recording which pass
// resumed what as "frame:pass:journal".
class CoroutineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Calls = CreateObjectFromCode<DelayedCallManager>();
        SetManagerInTable(kDelayedCallManagerSlot, m_Calls);
        m_Owner = CreateObjectFromCode<ManagerTestTarget>();
        m_Baseline = GetLiveCoroutineRecordCount();
        TakeJournal();
    }
    // Pending coroutines are stopped while the delayed-call manager is still in its slot, and the
    // slot is emptied before the manager is deleted so that the table never points at a deleted
    // object. m_Owner is null when the test has deleted it itself. Releases still queued are
    // carried out last.
    void TearDown() override
    {
        if (m_Owner)
            StopAllCoroutines(*m_Owner, m_List);
        SetManagerInTable(kDelayedCallManagerSlot, nullptr);
        DeleteObjectAndUnpersist(m_Calls);
        if (m_Owner)
            DeleteObjectAndUnpersist(m_Owner);
        ProcessManagedCoroutineReleases();
    }

    // Returns null both when the enumerator cannot start and when it ends or throws in its first
    // step, so a null result does not by itself mean an error.
    Coroutine* Start(MonoObject* enumerator)
    {
        return StartCoroutineFromEnumerator(*m_Owner, m_List, enumerator, nullptr);
    }

    // One frame; `duringUpdate` runs where the behaviours' Update would.
    void Frame(double time, const std::function<void()>& duringUpdate = {})
    {
        ++m_Frame;
        m_Time.Set(time, m_Frame);
        Pass("input", kRunStartupFrame);
        Pass("fixed", kRunFixedFrameRate);
        if (duringUpdate)
            duringUpdate();
        Note("update");
        // Two passes with the same mask run in each frame, yet a waiting coroutine moves on only
        // once: a null yield made in frame 1's update resumes in frame 2's afterUpdate, and a loop
        // resumed in afterUpdate is not resumed again in afterLate.
        Pass("afterUpdate", kRunDynamicFrameRate);
        Pass("afterLate", kRunDynamicFrameRate);
        Pass("end", kEndOfFrame);
    }
    void Pass(const char* name, int mask)
    {
        m_Calls->Update(mask);
        Note(name);
    }
    void Note(const char* pass)
    {
        // Taking the journal after each pass is what ties a line to its pass. Lines written before
        // the first frame have no pass of their own and show up under "1:input", and a pass in
        // which no script wrote anything leaves no trace in m_Log.
        const std::string lines = TakeJournal();
        if (!lines.empty())
            m_Log += (m_Log.empty() ? "" : " ") + std::to_string(m_Frame) + ":" + pass + ":" + lines;
    }

    ScopedFakeTime m_Time;
    DelayedCallManager* m_Calls = nullptr;
    ManagerTestTarget* m_Owner = nullptr;
    CoroutineList m_List;
    int m_Frame = 0;
    int m_Baseline = 0;
    std::string m_Log;
};

struct TimelineCase
{
    const char* label;
    std::function<MonoObject*()> enumerator;
    const char* expected;
};

TEST_F(CoroutineTest, EachYieldResumesAtItsStage)
{
    // Waits of zero or less behave like a null yield, and so does a yielded value that is no
    // instruction. The end-of-frame wait is the only one here that finishes in the frame in which
    // it began: the loop writes c.0 in update, c.1 at the end of frame 1 and c.2 at the end of
    // frame 2.
    const TimelineCase cases[] = {
        {"yield null", [] { return Enumerator("YieldNull", "c"); },
         "1:update:c.start 2:afterUpdate:c.resumed"},
        {"zero seconds",
         [] { return Enumerator("WaitSeconds", "c", [](auto& i) { i.arguments.AddFloat(0.0f); }); },
         "1:update:c.start 2:afterUpdate:c.resumed"},
        {"negative seconds",
         [] { return Enumerator("WaitSeconds", "c", [](auto& i) { i.arguments.AddFloat(-3.0f); }); },
         "1:update:c.start 2:afterUpdate:c.resumed"},
        {"two seconds",
         [] { return Enumerator("WaitSeconds", "c", [](auto& i) { i.arguments.AddFloat(2.0f); }); },
         "1:update:c.start 5:afterUpdate:c.resumed"},
        {"fixed update", [] { return Enumerator("WaitFixed", "c"); }, "1:update:c.start 2:fixed:c.resumed"},
        {"end of frame", [] { return Enumerator("WaitEndOfFrame", "c"); },
         "1:update:c.start 1:end:c.resumed"},
        {"end of frame loop",
         [] { return Enumerator("EndOfFrameLoop", "c", [](auto& i) { i.arguments.AddInt(3); }); },
         "1:update:c.0 1:end:c.1 2:end:c.2"},
        {"any other value",
         []
         { return Enumerator("Yield", "c", [](auto& i) { i.arguments.AddString("not an instruction"); }); },
         "1:update:c.start 2:afterUpdate:c.resumed"},
    };
    for (const TimelineCase& test : cases)
    {
        SCOPED_TRACE(test.label);
        m_Log.clear();
        // The cases share one fixture, so log and frame number start over and every expected
        // string can begin at frame 1. The clock jumps back as well, which works because the case
        // before has to end with no coroutine left.
        m_Frame = 0;
        MonoObject* enumerator = test.enumerator();
        // Frames half a second apart: a wait of two seconds started at 1.0 is due at 3.0.
        Frame(1.0, [&] { Start(enumerator); });
        // These frames fall at 1.5, 2.0, 2.5, 3.0 and 3.5, so the two-second wait ends in frame 5.
        // Frame 6 shows that nothing resumes a second time.
        for (int frame = 2; frame <= 6; ++frame)
            Frame(0.5 + 0.5 * frame);
        EXPECT_EQ(m_Log, test.expected);
        EXPECT_TRUE(m_List.IsEmpty());
        EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
    }
}

TEST_F(CoroutineTest, StartAnswersNullWhenTheFirstStepFinishesOrNothingCanStart)
{
    EXPECT_EQ(Start(Enumerator("FinishAtOnce", "c")), nullptr);
    EXPECT_EQ(TakeJournal(), "c.only");

    LogCapture capture;
    ScriptingInvocation notEnumerator(FindFixtureClass("Coroutines", "Steps"), "NotAnEnumerator");
    EXPECT_EQ(Start(notEnumerator.Invoke()), nullptr);
    EXPECT_TRUE(capture.Contains("Coroutine couldn't be started!"));
    EXPECT_TRUE(m_List.IsEmpty());
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
}

TEST_F(CoroutineTest, ExceptionsStopTheCoroutineForGood)
{
    LogCapture capture;
    Coroutine* failing = Start(Enumerator("ThrowAfterYield", "a"));
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(Start(Enumerator("ThrowInCurrent", "b")), nullptr);
    for (int frame = 1; frame <= 3; ++frame)
        Frame(frame);
    // The first step of both ran before frame 1, hence the input pass. The failure of a in a later
    // pass adds no line, and the remaining frames add none either, so neither is tried again.
    EXPECT_EQ(m_Log, "1:input:a.start,b.step");
    EXPECT_TRUE(capture.Contains("coroutine failed on purpose"));
    EXPECT_TRUE(capture.Contains("b has no current value"));
    EXPECT_TRUE(m_List.IsEmpty());
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
}

TEST_F(CoroutineTest, WaitingForAnotherCoroutine)
{
    Coroutine* awaited =
        Start(Enumerator("WaitSeconds", "awaited", [](auto& i) { i.arguments.AddFloat(1.0f); }));
    ASSERT_NE(awaited, nullptr);
    MonoObject* handle = CreateManagedCoroutine(awaited);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetManagedCoroutineRecord(handle), awaited);

    LogCapture capture;
    Frame(0.5,
          [&]
          {
              Start(Enumerator("Yield", "waiter", [&](auto& i) { i.arguments.AddObject(handle); }));
              // A coroutine has room for one waiter. The second one is reported and dropped, which
              // is why m_List is empty at the end although it never resumed.
              Start(Enumerator("Yield", "second", [&](auto& i) { i.arguments.AddObject(handle); }));
          });
    EXPECT_TRUE(
        capture.Contains("Another coroutine is already waiting for this coroutine!\nCurrently only one "
                         "coroutine can wait for another coroutine!"));
    for (int frame = 2; frame <= 4; ++frame)
        Frame(0.5 * frame);
    // The waiter resumes in the same pass as the coroutine it waited for; the second never does.
    EXPECT_EQ(m_Log, "1:input:awaited.start 1:update:waiter.start,second.start "
                     "2:afterUpdate:awaited.resumed,waiter.resumed");
    EXPECT_TRUE(m_List.IsEmpty());

    // The handle keeps the finished record, not its enumerator; yielding it continues at once.
    EXPECT_TRUE(awaited->IsDone());
    EXPECT_EQ(awaited->GetEnumerator(), nullptr);
    EXPECT_EQ(Start(Enumerator("Yield", "late", [&](auto& i) { i.arguments.AddObject(handle); })), nullptr);
    EXPECT_EQ(TakeJournal(), "late.start,late.resumed");

    DropHandle(handle);
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
}

TEST_F(CoroutineTest, AWaiterOfAFailedCoroutineIsNotResumed)
{
    Coroutine* failing = Start(Enumerator("ThrowAfterYield", "failing"));
    MonoObject* handle = CreateManagedCoroutine(failing);
    Start(Enumerator("Yield", "waiter", [&](auto& i) { i.arguments.AddObject(handle); }));
    LogCapture capture;
    Frame(1.0);
    Frame(2.0);
    EXPECT_EQ(m_Log, "1:input:failing.start,waiter.start");
    EXPECT_TRUE(m_List.IsEmpty());
    DropHandle(handle);
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
}

TEST_F(CoroutineTest, StoppingEndsEveryPendingCoroutine)
{
    Coroutine* awaited =
        Start(Enumerator("WaitSeconds", "awaited", [](auto& i) { i.arguments.AddFloat(5.0f); }));
    MonoObject* handle = CreateManagedCoroutine(awaited);
    Start(Enumerator("Yield", "waiter", [&](auto& i) { i.arguments.AddObject(handle); }));
    Start(Enumerator("NullLoop", "loop", [](auto& i) { i.arguments.AddInt(100); }));
    Start(Enumerator("WaitEndOfFrame", "end"));
    TakeJournal();
    // The four are awaited, its waiter, the loop and the end-of-frame wait; the waiter counts as
    // pending too, though it waits for another coroutine and not for a stage.
    EXPECT_EQ(CountCoroutines(m_List), 4u);
    EXPECT_EQ(awaited->GetWaiter() != nullptr, true);

    StopAllCoroutines(*m_Owner, m_List);
    EXPECT_TRUE(m_List.IsEmpty());
    // Stopping also takes the delayed calls out at once, before any frame runs. The eight frames
    // after it, at 1 to 8 seconds, go past the five-second wait, so a leftover call would show in
    // the log.
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
    for (int frame = 1; frame <= 8; ++frame)
        Frame(frame);
    EXPECT_EQ(m_Log, "");
    // Only the record behind the managed handle is left.
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline + 1);
    DropHandle(handle);
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
}

TEST_F(CoroutineTest, ADestroyedOwnerDropsItsContinuations)
{
    Start(Enumerator("NullLoop", "loop", [](auto& i) { i.arguments.AddInt(100); }));
    TakeJournal();
    // The owner goes without StopAllCoroutines, so the coroutine has to end through the deletion
    // or the frames after it. Clearing the pointer keeps TearDown from using or deleting the owner
    // again.
    DeleteObjectAndUnpersist(m_Owner);
    m_Owner = nullptr;
    Frame(1.0);
    Frame(2.0);
    EXPECT_EQ(m_Log, "");
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
    EXPECT_TRUE(m_List.IsEmpty());
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
}

TEST_F(CoroutineTest, AContinuationForAnotherObjectIsRefused)
{
    Coroutine* pending = Start(Enumerator("YieldNull", "c"));
    ManagerTestTarget* other = CreateObjectFromCode<ManagerTestTarget>();
    LogCapture capture;
    // Calls the continuation by hand with an object that did not start the coroutine. The journal
    // holds only the first step afterwards, so the mismatch is reported and nothing is resumed.
    Coroutine::ContinueCallback(other, pending);
    EXPECT_TRUE(capture.Contains("Coroutine continue failure"));
    EXPECT_EQ(TakeJournal(), "c.start");
    DeleteObjectAndUnpersist(other);
}

// The collector's finalizer thread only queues the release; the record goes on the main thread.
TEST_F(CoroutineTest, HandleReleasesFromAnotherThreadWaitForTheMainThread)
{
    Coroutine* running = Start(Enumerator("NullLoop", "running", [](auto& i) { i.arguments.AddInt(2); }));
    Coroutine* finished = Start(Enumerator("YieldNull", "finished"));
    MonoObject* handles[] = {CreateManagedCoroutine(running), CreateManagedCoroutine(finished)};
    Frame(1.0);
    ASSERT_TRUE(finished->IsDone());
    for (MonoObject* handle : handles)
        SetHandleField(handle, nullptr);
    std::thread finalizer(
        [&]
        {
            QueueManagedCoroutineRelease(running);
            QueueManagedCoroutineRelease(finished);
        });
    finalizer.join();
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline + 2);
    ProcessManagedCoroutineReleases();
    // The finished record is freed; the running one runs on and is freed when it ends.
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline + 1);
    EXPECT_FALSE(running->IsDone());
    Frame(2.0);
    Frame(3.0);
    // running.0 and finished.start come from Start, before frame 1. The loop of two writes nothing
    // after running.1, but it ends only when it is resumed once more in a later frame, which is
    // why the count is still one above the baseline after frame 1.
    EXPECT_EQ(m_Log, "1:input:running.0,finished.start 1:afterUpdate:running.1,finished.resumed");
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
}

class CoroutineAsyncTest : public CoroutineTest
{
  protected:
    // A managed handle holding a reference of the operation.
    MonoObject* Handle(TestOperation* operation)
    {
        MonoObject* handle = NewScriptingObject(AsyncOperationClass());
        SetHandleField(handle, operation);
        // The field stores a bare address, so the reference has to be counted by hand; DropHandle
        // gives it back.
        operation->Retain();
        return handle;
    }
    // The handle lets go, as its finalizer would.
    static void DropHandle(MonoObject* handle, TestOperation* operation)
    {
        SetHandleField(handle, nullptr);
        operation->Release();
    }
    static MonoClass* AsyncOperationClass()
    {
        return GetCommonScriptingClasses()->Class(kCommonClassAsyncOperation);
    }
};

TEST_F(CoroutineAsyncTest, AnOperationResumesItsCoroutineWhenItCompletes)
{
    TestOperation* operation = new TestOperation();
    MonoObject* handle = Handle(operation);
    Frame(1.0, [&] { Start(Enumerator("Yield", "c", [&](auto& i) { i.arguments.AddObject(handle); })); });
    EXPECT_TRUE(operation->HasCoroutineCallback());
    Frame(2.0);
    operation->done = true;
    // Completion resumes the coroutine inside this call and not in a pass, so Note is called by
    // hand; m_Frame is still 2, which gives "2:completed".
    operation->InvokeCoroutine();
    Note("completed");
    EXPECT_EQ(m_Log, "1:update:c.start 2:completed:c.resumed");
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
    // The handle's and the creator's references are left.
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    DropHandle(handle, operation);
    operation->Release();
}

// The wait's hold on an operation ends when the operation resumes the coroutine, not when the
// coroutine ends, so waiting for a second operation does not keep the first one forever.
TEST_F(CoroutineAsyncTest, AFinishedWaitLetsGoOfItsOperation)
{
    TestOperation* first = new TestOperation();
    TestOperation* second = new TestOperation();
    MonoObject* firstHandle = Handle(first);
    MonoObject* secondHandle = Handle(second);
    Start(Enumerator("YieldBoth", "c",
                     [&](auto& i)
                     {
                         i.arguments.AddObject(firstHandle);
                         i.arguments.AddObject(secondHandle);
                     }));
    // Three references: the creator's from new, the handle's from Retain and the wait's. When
    // first completes, the coroutine runs on to its second yield, so first drops to 2 while second
    // rises to 3.
    EXPECT_EQ(first->GetReferenceCount(), 3);
    first->done = true;
    first->InvokeCoroutine();
    EXPECT_EQ(TakeJournal(), "c.start,c.first");
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(second->GetReferenceCount(), 3);
    second->done = true;
    second->InvokeCoroutine();
    EXPECT_EQ(TakeJournal(), "c.second");
    EXPECT_EQ(second->GetReferenceCount(), 2);
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
    DropHandle(firstHandle, first);
    DropHandle(secondHandle, second);
    first->Release();
    second->Release();
}

TEST_F(CoroutineAsyncTest, AnOperationYieldedTwiceOrDoneResumesNextFrame)
{
    TestOperation* pending = new TestOperation();
    TestOperation* done = new TestOperation();
    done->done = true;
    MonoObject* pendingHandle = Handle(pending);
    MonoObject* doneHandle = Handle(done);
    LogCapture capture;
    Frame(1.0,
          [&]
          {
              Start(Enumerator("Yield", "first", [&](auto& i) { i.arguments.AddObject(pendingHandle); }));
              // pending already has a coroutine to resume, so this one is reported and treated
              // like a null yield. The third needs no callback since its operation is done; both
              // resume in frame 2, while the first stays waiting.
              Start(Enumerator("Yield", "second", [&](auto& i) { i.arguments.AddObject(pendingHandle); }));
              Start(Enumerator("Yield", "done", [&](auto& i) { i.arguments.AddObject(doneHandle); }));
          });
    Frame(2.0);
    EXPECT_TRUE(
        capture.Contains("This asynchronous operation is already being yielded from another coroutine. An "
                         "asynchronous operation can only be yielded once."));
    EXPECT_EQ(m_Log,
              "1:update:first.start,second.start,done.start 2:afterUpdate:second.resumed,done.resumed");

    // Stopping the owner detaches the coroutine from the operation, which then completes alone.
    StopAllCoroutines(*m_Owner, m_List);
    EXPECT_FALSE(pending->HasCoroutineCallback());
    pending->done = true;
    pending->InvokeCoroutine();
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_EQ(GetLiveCoroutineRecordCount(), m_Baseline);
    EXPECT_EQ(pending->GetReferenceCount(), 2);
    DropHandle(pendingHandle, pending);
    DropHandle(doneHandle, done);
    pending->Release();
    done->Release();
}
} // namespace
