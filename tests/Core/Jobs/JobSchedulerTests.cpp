/*
 * Exercises the job scheduler through its one cycle of use: open a group, enqueue jobs into it,
 * complete it, and only then read the results. Some tests compare results with the same function
 * called directly, for various worker counts and for several owner threads at once. Others pin
 * down the limits and the logged errors for bad groups and full job lists. The last ones use jobs
 * that block on condition variables to force a certain interleaving, such as a worker still busy
 * while the owner completes. Those helper jobs live on the test's stack or heap, so a group has to
 * be completed before they go away.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Jobs/Internal/JobWorkerCount.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Jobs/ProcessorCount.h"
#include "Runtime/Core/Log/LogCapture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{
// A fixed amount of integer work whose answer depends only on the input.
int MixJob(void* userData)
{
    // The pointer is not an address but the job's number itself, so it must not be dereferenced.
    // The unsigned arithmetic wraps by definition, which keeps the answer the same on every
    // thread.
    uint32_t x = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(userData)) * 2654435761u + 1u;
    for (int i = 0; i < 200; ++i)
        x = (x ^ (x >> 15)) * 2246822519u + static_cast<uint32_t>(i);
    // Clearing the top bit keeps the result at zero or above, so the -1 that callers store
    // beforehand can't be mistaken for an answer.
    return static_cast<int>(x & 0x7fffffff);
}

int ReturnSeven(void*)
{
    return 7;
}

int CountCall(void* userData)
{
    // Atomic because several workers may run this on the same counter at once.
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
    return 1;
}

// Runs jobCount jobs in groups of groupSize and returns every result, in job order.
std::vector<int> RunWorkload(JobScheduler& scheduler, int jobCount, int groupSize)
{
    // Sized once and not grown afterwards, since each job is given the address of its own element
    // to write to. An element still at -1 shows a job that did not deliver.
    std::vector<int> results(jobCount, -1);
    for (int first = 0; first < jobCount; first += groupSize)
    {
        // The last group takes what is left: 10 jobs in groups of 4 open groups of 4, 4 and 2.
        const int count = std::min(groupSize, jobCount - first);
        const int group = scheduler.OpenGroup(count);
        EXPECT_GE(group, 0);
        for (int i = first; i < first + count; ++i)
            EXPECT_TRUE(
                scheduler.EnqueueJob(group, &MixJob, reinterpret_cast<void*>(uintptr_t(i)), &results[i]));
        // Until this returns, workers may still be writing into results; it also frees the group
        // for the next pass of the loop.
        scheduler.CompleteGroup(group);
    }
    return results;
}
} // namespace

TEST(JobScheduler, ResultsDoNotDependOnTheWorkerCount)
{
    LogCapture log;
    std::vector<int> expected(3000);
    for (int i = 0; i < 3000; ++i)
        expected[i] = MixJob(reinterpret_cast<void*>(uintptr_t(i)));

    struct Row
    {
        const char* name;
        int workers;
        int groupSize;
    };
    // Groups of 3 make 1000 groups per run, far more than can be open at once, so that row depends
    // on groups being reused. The first row has no other thread at all.
    const Row rows[] = {
        {"no workers: jobs run inline", 0, 1000},
        {"one worker", 1, 1000},
        {"three workers", 3, 1000},
        {"seven workers", 7, 1000},
        {"eight workers", 8, 3000},
        {"eight workers, tiny groups", 8, 3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        JobScheduler scheduler(row.workers, kJobSchedulerGroupCount);
        EXPECT_EQ(row.workers, scheduler.GetWorkerCount());
        // Twice, so the groups' reuse is covered.
        EXPECT_EQ(expected, RunWorkload(scheduler, 3000, row.groupSize));
        EXPECT_EQ(expected, RunWorkload(scheduler, 3000, row.groupSize));
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(JobScheduler, OwnersOnSeveralThreadsShareTheWorkers)
{
    JobScheduler scheduler(3, kJobSchedulerGroupCount);
    std::vector<int> expected(500);
    for (int i = 0; i < 500; ++i)
        expected[i] = MixJob(reinterpret_cast<void*>(uintptr_t(i)));

    // One result vector per owner, all created before the threads start, so no owner writes where
    // another does and the outer vector does not move. Each owner has one group open at a time, so
    // at most 4 are in use together.
    std::vector<std::vector<int>> results(4);
    std::vector<std::thread> owners;
    for (int t = 0; t < 4; ++t)
        owners.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 20; ++round)
                    results[t] = RunWorkload(scheduler, 500, 100);
            });
    for (std::thread& owner : owners)
        owner.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(expected, results[t]) << "owner " << t;
}

TEST(JobScheduler, WorkerCountFollowsTheProcessors)
{
    struct Row
    {
        int processors;
        int workers;
    };
    // One processor is left to the owner: 8 give 7 workers. The count stops at 128, reached with
    // 129 processors, and 0 processors give 0 workers rather than -1.
    const Row rows[] = {{0, 0}, {1, 0}, {2, 1}, {8, 7}, {129, 128}, {200, 128}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.processors);
        EXPECT_EQ(row.workers, ComputeJobSchedulerWorkerCount(row.processors));
    }
    EXPECT_GE(GetProcessorCount(), 1);

    // Needs the global scheduler to be absent at the start, and leaves it absent again at the end.
    EXPECT_EQ(nullptr, GetJobScheduler());
    CreateJobScheduler();
    ASSERT_NE(nullptr, GetJobScheduler());
    EXPECT_EQ(ComputeJobSchedulerWorkerCount(GetProcessorCount()), GetJobScheduler()->GetWorkerCount());
    EXPECT_EQ(16, GetJobScheduler()->GetGroupCount());
    DestroyJobScheduler();
    EXPECT_EQ(nullptr, GetJobScheduler());
}

TEST(JobScheduler, SeventeenthOpenGroupIsRefused)
{
    for (int workers : {0, 2})
    {
        SCOPED_TRACE(workers);
        LogCapture log;
        JobScheduler scheduler(workers, kJobSchedulerGroupCount);
        std::vector<int> groups;
        for (int i = 0; i < 16; ++i)
            groups.push_back(scheduler.OpenGroup(1));
        // On a fresh scheduler the groups are handed out in order, 0 to 15.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(i, groups[i]);
        EXPECT_EQ(-1, scheduler.OpenGroup(1));
        ASSERT_EQ(1u, log.Entries().size());
        EXPECT_EQ("JobScheduler: too many job groups", log.Entries()[0].message);
        EXPECT_EQ(kLogTypeError, log.Entries()[0].type);

        // A completed group is free again.
        scheduler.CompleteGroup(groups[5]);
        // Group 5 is the one free slot among the 16, so it has to be the one returned.
        EXPECT_EQ(5, scheduler.OpenGroup(1));
        // The list still contains 5, which was opened again just above, so each of the 16 is open
        // exactly once here and completing them logs nothing new.
        for (int group : groups)
            scheduler.CompleteGroup(group);
        EXPECT_EQ(1u, log.Entries().size());
    }
}

TEST(JobScheduler, BadGroupsAreRefusedAndTheJobIsNotRun)
{
    // Starts at one worker: with none, the group number is not consulted when enqueuing, which a
    // later test covers.
    for (int workers : {1, 2})
    {
        SCOPED_TRACE(workers);
        LogCapture log;
        JobScheduler scheduler(workers, kJobSchedulerGroupCount);
        std::atomic<int> calls{0};
        struct Row
        {
            const char* name;
            int group;
            const char* message;
        };
        // 16 and -1 lie outside 0 to 15; 3 is a valid number but was not opened, and so gets a
        // different message.
        const Row rows[] = {
            {"one past the last group", 16, "Invalid job group ID"},
            {"a failed open", -1, "Invalid job group ID"},
            {"a free group", 3, "JobScheduler: cannot enqueue into job group 3, which is not open"},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.name);
            log.Clear();
            EXPECT_FALSE(scheduler.EnqueueJob(row.group, &CountCall, &calls, nullptr));
            ASSERT_EQ(1u, log.Entries().size());
            EXPECT_EQ(row.message, log.Entries()[0].message);
        }
        EXPECT_EQ(0, calls.load());

        log.Clear();
        scheduler.CompleteGroup(-1);
        scheduler.CompleteGroup(16);
        scheduler.CompleteGroup(4);
        ASSERT_EQ(3u, log.Entries().size());
        EXPECT_EQ("Invalid job group ID", log.Entries()[0].message);
        EXPECT_EQ("Invalid job group ID", log.Entries()[1].message);
        EXPECT_EQ("JobScheduler: cannot complete job group 4, which is not open", log.Entries()[2].message);

        log.Clear();
        // Refusing a job without a function leaves the group open, so it still has to be
        // completed.
        const int group = scheduler.OpenGroup(1);
        EXPECT_FALSE(scheduler.EnqueueJob(group, nullptr, nullptr, nullptr));
        EXPECT_TRUE(log.Contains("JobScheduler: a job needs a function"));
        scheduler.CompleteGroup(group);
        EXPECT_EQ(-1, scheduler.OpenGroup(-5));
        EXPECT_TRUE(log.Contains("JobScheduler: invalid expected job count -5"));
    }
}

TEST(JobScheduler, JobListRefusesToGrowPastItsCapacity)
{
    struct Row
    {
        const char* name;
        int workers;
        int expected;
        int capacity;
    };
    // The expected count is rounded up, and the capacity is what counts: 10 and 0 expected jobs
    // both get room for 256, 300 get room for 512.
    const Row rows[] = {
        {"10 jobs, one worker", 1, 10, 256},      {"10 jobs, workers", 2, 10, 256},
        {"300 jobs, one worker", 1, 300, 512},    {"300 jobs, workers", 2, 300, 512},
        {"0 jobs still hold a block", 2, 0, 256},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        JobScheduler scheduler(row.workers, kJobSchedulerGroupCount);
        // A first, larger use must not widen a later, smaller one.
        const int large = scheduler.OpenGroup(2000);
        scheduler.CompleteGroup(large);

        std::atomic<int> calls{0};
        const int group = scheduler.OpenGroup(row.expected);
        // The same slot must come back, or the check that the large first use leaves no extra room
        // behind would prove nothing.
        ASSERT_EQ(large, group);
        for (int i = 0; i < row.capacity; ++i)
            ASSERT_TRUE(scheduler.EnqueueJob(group, &CountCall, &calls, nullptr)) << i;
        // Workers may have finished many of the jobs by now, yet there is no room: the limit is on
        // jobs enqueued since the group was opened, not on those still waiting.
        EXPECT_FALSE(scheduler.EnqueueJob(group, &CountCall, &calls, nullptr));
        scheduler.CompleteGroup(group);
        // Equal to the capacity, so the refused job did not run either.
        EXPECT_EQ(row.capacity, calls.load());
        ASSERT_EQ(1u, log.Entries().size());
        EXPECT_EQ("JobScheduler: job group " + std::to_string(group) + " is full (" +
                      std::to_string(row.capacity) + " jobs); open it for more jobs",
                  log.Entries()[0].message);
    }
}

TEST(JobScheduler, NoWorkersRunTheJobInsideEnqueueWhateverTheGroup)
{
    LogCapture log;
    JobScheduler scheduler(0, kJobSchedulerGroupCount);
    const int group = scheduler.OpenGroup(1);
    int result = 0;
    EXPECT_TRUE(scheduler.EnqueueJob(group, &ReturnSeven, nullptr, &result));
    // Read before the group is completed, which is possible only because the job ran inside
    // EnqueueJob.
    EXPECT_EQ(7, result);

    // The group is not consulted: a failed open, a group past the last, a free one, and more
    // jobs than the open group has room for all run at once.
    std::atomic<int> calls{0};
    for (int bad : {-1, 16, 3})
        EXPECT_TRUE(scheduler.EnqueueJob(bad, &CountCall, &calls, nullptr)) << bad;
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(scheduler.EnqueueJob(group, &CountCall, &calls, nullptr)) << i;
    // Three from the bad group numbers plus 300 into the open group; ReturnSeven does not count.
    EXPECT_EQ(303, calls.load());
    scheduler.CompleteGroup(group);
    EXPECT_EQ(group, scheduler.OpenGroup(1)) << "completing freed the group at once";
    scheduler.CompleteGroup(group);
    EXPECT_TRUE(log.Entries().empty());
}

namespace
{
// Two jobs of one group on a scheduler with one worker: the worker takes the blocker, which
// waits until the releaser has run; the releaser is left to the completing thread.
struct BlockingPair
{
    std::mutex mutex;
    std::condition_variable changed;
    bool blockerStarted = false;
    bool released = false;

    static int Blocker(void* userData)
    {
        BlockingPair& pair = *static_cast<BlockingPair*>(userData);
        std::unique_lock<std::mutex> lock(pair.mutex);
        pair.blockerStarted = true;
        // Both the test thread and the blocker wait on this one condition variable, each for its
        // own flag, so everyone is woken and rechecks. The wait gives up the mutex, which lets the
        // releaser set its flag.
        pair.changed.notify_all();
        pair.changed.wait(lock, [&] { return pair.released; });
        return 42;
    }
    static int Releaser(void* userData)
    {
        BlockingPair& pair = *static_cast<BlockingPair*>(userData);
        std::lock_guard<std::mutex> lock(pair.mutex);
        pair.released = true;
        pair.changed.notify_all();
        return 1;
    }
};
} // namespace

TEST(JobScheduler, CompleteGroupWaitsForAJobStillRunningOnAWorker)
{
    JobScheduler scheduler(1, kJobSchedulerGroupCount);
    BlockingPair pair;
    int blockerResult = 0;
    int releaserResult = 0;
    const int group = scheduler.OpenGroup(2);
    ASSERT_TRUE(scheduler.EnqueueJob(group, &BlockingPair::Blocker, &pair, &blockerResult));
    {
        // Makes sure the only worker is stuck in the blocker before the releaser is enqueued.
        // Otherwise the completing thread could pick up the blocker itself, and nothing would show
        // that it waits for a worker.
        std::unique_lock<std::mutex> lock(pair.mutex);
        pair.changed.wait(lock, [&] { return pair.blockerStarted; });
    }
    ASSERT_TRUE(scheduler.EnqueueJob(group, &BlockingPair::Releaser, &pair, &releaserResult));
    // Runs the releaser on this thread, which lets the worker finish; returning before the worker
    // has stored its 42 would fail the next check.
    scheduler.CompleteGroup(group);
    EXPECT_EQ(42, blockerResult);
    EXPECT_EQ(1, releaserResult);

    // Every job already done: completing does not wait.
    std::atomic<int> calls{0};
    std::mutex mutex;
    std::condition_variable allDone;
    // The job below has to convert to a plain function pointer and so can't capture; this carries
    // what it needs through userData.
    struct Counted
    {
        std::atomic<int>* calls;
        std::mutex* mutex;
        std::condition_variable* allDone;
    } counted{&calls, &mutex, &allDone};
    auto job = [](void* userData)
    {
        Counted& c = *static_cast<Counted*>(userData);
        // Counting under the mutex means the waiting thread can't miss the last notification
        // between testing the count and going to sleep.
        std::lock_guard<std::mutex> lock(*c.mutex);
        c.calls->fetch_add(1);
        c.allDone->notify_all();
        return 0;
    };
    const int second = scheduler.OpenGroup(4);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(scheduler.EnqueueJob(second, job, &counted, nullptr));
    {
        std::unique_lock<std::mutex> lock(mutex);
        allDone.wait(lock, [&] { return calls.load() == 4; });
    }
    // The count reaches 4 while the last job is still inside its function, so the group must be
    // completed before the mutex and the counter go out of scope.
    scheduler.CompleteGroup(second);
    EXPECT_EQ(4, calls.load());
}

namespace
{
// A job that can be watched and held: it records how often it ran and, when held, waits for
// the gate to open before it returns.
struct GatedJob
{
    std::mutex mutex;
    std::condition_variable changed;
    // False by default, so Run passes straight through unless a test sets this before enqueuing.
    bool held = false;
    bool started = false;
    int runs = 0;
    uint32_t key = 0;

    static int Run(void* userData)
    {
        GatedJob& job = *static_cast<GatedJob*>(userData);
        std::unique_lock<std::mutex> lock(job.mutex);
        // Counted under the lock, so a job wrongly run twice shows up as 2.
        ++job.runs;
        job.started = true;
        job.changed.notify_all();
        job.changed.wait(lock, [&] { return !job.held; });
        return MixJob(reinterpret_cast<void*>(uintptr_t(job.key)));
    }
    void WaitUntilStarted()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        held = false;
        changed.notify_all();
    }
};
} // namespace

TEST(JobScheduler, ShortGroupsFromTwoOwnersBackToBack)
{
    constexpr int kGroups = 1500;
    constexpr int kMaxJobs = 5;
    for (int workers : {1, 3, 7})
    {
        SCOPED_TRACE(workers);
        LogCapture log;
        JobScheduler scheduler(workers, kJobSchedulerGroupCount);
        // One plain counter per owner: each thread writes only its own, and they are read after
        // the join.
        int failures[2] = {0, 0};
        auto owner = [&](int t)
        {
            // A fixed seed for each owner gives the same group sizes on every run, and different
            // ones for the two owners.
            std::mt19937 random(1234u + static_cast<uint32_t>(t));
            std::vector<std::unique_ptr<GatedJob>> jobs;
            int results[kMaxJobs];
            for (int g = 0; g < kGroups; ++g)
            {
                // Now and then long enough a gap for the workers to fall asleep.
                if (g % 100 == 99)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                // 0 to 5 jobs; a group left empty must complete as well.
                const int count = static_cast<int>(random() % (kMaxJobs + 1));
                const int group = scheduler.OpenGroup(count);
                if (group < 0)
                {
                    ++failures[t];
                    continue;
                }
                // Destroys the jobs of the previous round, which is allowed only because that
                // group has been completed and no worker holds their addresses any more.
                jobs.clear();
                for (int j = 0; j < count; ++j)
                {
                    // Allocated one by one, so the address handed to the scheduler stays put when
                    // the vector grows.
                    jobs.push_back(std::make_unique<GatedJob>());
                    // Keys don't repeat between owners or groups, so a result stored in the wrong
                    // place is noticed: owner 0 ends at 1499 * 5 + 4 = 7499 and owner 1 starts at
                    // 1500 * 5 = 7500.
                    jobs[j]->key = static_cast<uint32_t>((t * kGroups + g) * kMaxJobs + j);
                    results[j] = -1;
                    if (!scheduler.EnqueueJob(group, &GatedJob::Run, jobs[j].get(), &results[j]))
                        ++failures[t];
                }
                scheduler.CompleteGroup(group);
                for (int j = 0; j < count; ++j)
                {
                    // Read without the job's mutex: once the group is completed, no worker touches
                    // the job.
                    if (jobs[j]->runs != 1 ||
                        results[j] != MixJob(reinterpret_cast<void*>(uintptr_t(jobs[j]->key))))
                        ++failures[t];
                }
            }
        };
        std::thread second(owner, 1);
        owner(0);
        second.join();
        EXPECT_EQ(0, failures[0]);
        EXPECT_EQ(0, failures[1]);
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST(JobScheduler, CompletingAfterWaitingLeavesTheGroupReadyForItsNextUse)
{
    // The worker holds a job while the owner completes. In even rounds the owner itself opens
    // the gate with a second job, so the held job ends while the owner is still looking; in odd
    // rounds another thread opens it once the owner has had time to fall asleep. Either way the
    // result is there when completing returns, and the next use of the group waits for its own
    // job again rather than for a signal left over from the last one.
    JobScheduler scheduler(1, kJobSchedulerGroupCount);
    auto release = [](void* userData)
    {
        static_cast<GatedJob*>(userData)->Release();
        return 1;
    };
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        GatedJob job;
        // Set before the job is enqueued, while no other thread knows of it, so no lock is needed.
        job.held = true;
        job.key = static_cast<uint32_t>(round);
        int result = -1;
        const int group = scheduler.OpenGroup(2);
        ASSERT_GE(group, 0);
        ASSERT_TRUE(scheduler.EnqueueJob(group, &GatedJob::Run, &job, &result));
        // Taken by the worker without completing: a single job is not left waiting.
        job.WaitUntilStarted();
        std::thread opener;
        // The only worker is held inside the first job, so in even rounds the release job can run
        // only on this thread, inside CompleteGroup.
        if (round % 2 == 0)
            ASSERT_TRUE(scheduler.EnqueueJob(group, release, &job, nullptr));
        else
            opener = std::thread(
                [&]
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    job.Release();
                });
        scheduler.CompleteGroup(group);
        EXPECT_EQ(MixJob(reinterpret_cast<void*>(uintptr_t(round))), result);
        // The result can arrive while the opener is still leaving Release, so it is joined before
        // the job is destroyed. A thread still joinable at its destruction would also end the
        // program.
        if (opener.joinable())
            opener.join();
        EXPECT_EQ(1, job.runs);
    }
}

namespace
{
// Jobs that each wait until all of them have started: they all run only if that many threads
// take one each. The wait is bounded so that a failure reports instead of hanging.
struct Rendezvous
{
    std::mutex mutex;
    std::condition_variable changed;
    int expected = 0;
    int started = 0;
    bool released = false;

    static int Run(void* userData)
    {
        Rendezvous& r = *static_cast<Rendezvous*>(userData);
        std::unique_lock<std::mutex> lock(r.mutex);
        ++r.started;
        r.changed.notify_all();
        // started only grows and stops at the number of jobs enqueued, so once the last job
        // arrives the condition stays true for every waiter. released is the way out when some job
        // was never started.
        r.changed.wait(lock, [&] { return r.started == r.expected || r.released; });
        // Equals expected for each job if all met; jobs let go early by Release return a smaller
        // number.
        return r.started;
    }
    bool AllStarted()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return started == expected; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
};
} // namespace

TEST(JobScheduler, AFewJobsEnqueuedBeforeCompletingSpreadOverTheWorkers)
{
    // Not completing yet, so only workers run them, and one worker must not claim them all.
    for (int workers : {2, 3, 7})
    {
        SCOPED_TRACE(workers);
        JobScheduler scheduler(workers, kJobSchedulerGroupCount);
        for (int round = 0; round < 5; ++round)
        {
            SCOPED_TRACE(round);
            Rendezvous rendezvous;
            rendezvous.expected = workers;
            std::vector<int> results(workers, -1);
            const int group = scheduler.OpenGroup(workers);
            ASSERT_GE(group, 0);
            for (int i = 0; i < workers; ++i)
                ASSERT_TRUE(scheduler.EnqueueJob(group, &Rendezvous::Run, &rendezvous, &results[i]));
            // Only a check and not an assertion that leaves the test: on failure the jobs already
            // waiting must still be released and the group completed before the rendezvous is
            // destroyed.
            EXPECT_TRUE(rendezvous.AllStarted());
            rendezvous.Release();
            scheduler.CompleteGroup(group);
            // With 3 workers each result is 3, since no job may return before the third has
            // started.
            for (int i = 0; i < workers; ++i)
                EXPECT_EQ(workers, results[i]) << i;
        }
    }
}
