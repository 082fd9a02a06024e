/*
 * Covers the life of a thread: start, join, quit request, failed start, priority, temporary memory
 * and a join on itself. Entry functions get one pointer and report through the struct behind it,
 * which must outlive the thread; the tests read its plain fields after the join. Where an error is
 * expected, or must be absent, a log capture is opened before the call that could report it. The
 * priority mapping and the sleep split are pure functions and are checked by table without
 * starting threads.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Threads/Internal/SchedulingPriority.h"
#include "Runtime/Core/Threads/Internal/SleepDuration.h"
#include "Runtime/Core/Threads/MainThreadID.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

namespace
{
struct Work
{
    // The entry gets only this struct, so a loop that asks its own thread about quitting finds it
    // here. It must be set before the start.
    Thread* self = nullptr;
    // Atomic because the starting thread polls it while the loop is still counting.
    std::atomic<int> loops{0};
    bool ranOnMainThread = true;
    pthread_t id{};
};

int RecordAndReturn(void* data)
{
    Work& work = *static_cast<Work*>(data);
    work.ranOnMainThread = CurrentThreadIsMainThread();
    work.id = Thread::CurrentThreadId();
    return 7;
}

int LoopUntilQuit(void* data)
{
    Work& work = *static_cast<Work*>(data);
    // The quit signal is the only way out, so a thread running this must be joined with
    // Join(true).
    while (!work.self->IsQuitSignaled())
        work.loops.fetch_add(1);
    return 0;
}

TEST(Thread, StartsRunsAndJoins)
{
    Thread thread;
    thread.SetName("TestWorker");
    EXPECT_FALSE(thread.IsRunning());
    Work work;
    ASSERT_TRUE(thread.Start(&RecordAndReturn, &work));
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.GetPlatformThread().HasHandle());
    EXPECT_FALSE(work.ranOnMainThread);
    EXPECT_STREQ(thread.GetName(), "TestWorker");
    EXPECT_TRUE(CurrentThreadIsMainThread());

    // Idle again after the join, so it may be started anew.
    Work second;
    ASSERT_TRUE(thread.Start(&RecordAndReturn, &second));
    thread.Join();
    EXPECT_FALSE(second.ranOnMainThread);
}

TEST(Thread, JoinSignalsQuitToTheEntryLoop)
{
    Thread thread;
    Work work;
    work.self = &thread;
    ASSERT_TRUE(thread.Start(&LoopUntilQuit, &work, 256 * 1024));
    // Waits for one full pass. Otherwise the quit request could arrive before the entry first
    // looks, and the loop would end without having run.
    while (work.loops.load() == 0)
    {
    }
    thread.Join(true);
    EXPECT_TRUE(thread.IsQuitSignaled());
    EXPECT_FALSE(thread.IsRunning());
    // A fresh start clears the request.
    work.loops = 0;
    ASSERT_TRUE(thread.Start(&LoopUntilQuit, &work));
    // The flag was still set after the join. If the start kept it, the new loop would end at once.
    EXPECT_FALSE(thread.IsQuitSignaled());
    thread.Join(true);
}

TEST(Thread, FailedStartIsReportedAndLeavesTheThreadIdle)
{
    LogCapture capture;
    Thread thread;
    thread.SetName("Huge");
    Work work;
    // No system can hand out a stack this large.
    EXPECT_FALSE(thread.Start(&RecordAndReturn, &work, size_t(1) << 60));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.GetPlatformThread().HasHandle());
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_NE(capture.Entries()[0].message.find("Failed to create thread 'Huge'"), std::string::npos);
    thread.Join(); // returns at once
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, ChangePriorityOnlyWhileRunning)
{
    Thread thread;
    // On an idle thread the change is ignored and the priority stays normal. SetPriority, used on
    // the worker below, is the call to make before a start.
    thread.ChangePriority(kHighPriority);
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);

    Thread worker;
    Work work;
    work.self = &worker;
    worker.SetPriority(kBelowNormalPriority);
    LogCapture capture;
    ASSERT_TRUE(worker.Start(&LoopUntilQuit, &work));
    worker.ChangePriority(kLowPriority);
    EXPECT_EQ(worker.GetPriority(), kLowPriority);
    worker.Join(true);
    // Under the default policy the mapping collapses; nothing is reported.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(Thread, SchedulingPriorityMapping)
{
    struct Row
    {
        const char* name;
        int priority, start, minimum, maximum, expected;
    };
    // Below normal is the midpoint of start and minimum in whole numbers: (20 + 1) / 2 = 10 and (4
    // + 1) / 2 = 2. When the range is 0 to 0, every priority lands on 0.
    const Row rows[] = {
        {"normal keeps the start priority", kNormalPriority, 20, 1, 99, 20},
        {"high takes the maximum", kHighPriority, 20, 1, 99, 99},
        {"below normal is half way down", kBelowNormalPriority, 20, 1, 99, 10},
        {"below normal rounds toward zero", kBelowNormalPriority, 4, 1, 99, 2},
        {"low takes the minimum", kLowPriority, 20, 1, 99, 1},
        {"unknown value 3 is low", 3, 20, 1, 99, 1},
        {"default policy collapses", kHighPriority, 0, 0, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComputeSchedulingPriority(row.priority, row.start, row.minimum, row.maximum), row.expected);
    }
}

TEST(Thread, SleepDurationSplitsSecondsAndMicroseconds)
{
    struct Row
    {
        double seconds;
        time_t wholeSeconds;
        long nanoseconds;
    };
    // The fraction is cut to whole microseconds before it becomes nanoseconds: 0.0000015 s is 1.5
    // microseconds, so 1000 ns. A negative time becomes zero.
    const Row rows[] = {
        {0.2, 0, 200000000}, {1.5, 1, 500000000}, {3.0, 3, 0}, {0.0000015, 0, 1000}, {-1.0, 0, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.seconds);
        const timespec duration = SecondsToSleepDuration(row.seconds);
        EXPECT_EQ(duration.tv_sec, row.wholeSeconds);
        EXPECT_EQ(duration.tv_nsec, row.nanoseconds);
    }
}

struct TempUse
{
    bool hadStack = false;
    void* block = nullptr;
    size_t reservedWhileRunning = 0;
};

int AllocateTemporaryAndLeaveIt(void* data)
{
    TempUse& use = *static_cast<TempUse*>(data);
    use.hadStack = TLSAllocator::GetCurrentThreadStack() != nullptr;
    // Left allocated on purpose, so that the end of the thread has to reclaim it. The readings are
    // taken here because the thread's stack is gone after the join; the pointer may then only be
    // compared with null.
    use.block = AllocateWithLabel(256, 16, MemoryLabel::TempAlloc);
    use.reservedWhileRunning = GetMemoryManager().GetTemporaryAllocator()->GetReservedBytes();
    return 0;
}

TEST(Thread, TemporaryMemoryIsGoneWhenTheThreadEnds)
{
    // Comes before the baseline reading, so anything the calling thread reserves by attaching is
    // already counted.
    AttachCurrentThreadToMemoryManager();
    TLSAllocator* temp = GetMemoryManager().GetTemporaryAllocator();
    ASSERT_NE(temp, nullptr);
    const size_t reservedBefore = temp->GetReservedBytes();

    TempUse use;
    Thread thread;
    ASSERT_TRUE(thread.Start(&AllocateTemporaryAndLeaveIt, &use));
    thread.Join();
    EXPECT_TRUE(use.hadStack);
    EXPECT_NE(use.block, nullptr);
    // The thread reserves its full block whatever it uses: 256 bytes still cost kThreadTempSize.
    EXPECT_EQ(use.reservedWhileRunning, reservedBefore + EngineMemoryManager::kThreadTempSize);
    EXPECT_EQ(temp->GetReservedBytes(), reservedBefore);
}

TEST(Thread, JoiningItselfIsReportedAndDoesNotWait)
{
    struct Self
    {
        Thread thread;
        Semaphore started;
    };
    // Static so that the lambda can reach it without a capture; a capturing lambda would not
    // convert to the plain function pointer of the entry.
    static Self self;
    self.thread.SetName("Selfish");
    LogCapture capture;
    ASSERT_TRUE(self.thread.Start(
        [](void*) -> int
        {
            // Holds the thread back until the test has copied its handle, which the self-join
            // clears.
            self.started.WaitForSignal();
            self.thread.Join(false);
            return 0;
        },
        nullptr));
    const pthread_t handle = self.thread.GetPlatformThread().GetHandle();
    self.started.Signal();
    // The self-join clears the handle, so wait for the thread through the system directly.
    pthread_join(handle, nullptr);
    EXPECT_TRUE(capture.Contains("***Thread 'Selfish' tried to join itself!***"));
    EXPECT_TRUE(capture.Contains("Error joining threads: "));
}
} // namespace
