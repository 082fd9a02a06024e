#pragma once

#include "Runtime/Core/Threads/LightweightMutex.h"
#include "Runtime/Core/Threads/Semaphore.h"

#include <atomic>
#include <cstdint>
#include <memory>

// A job: a short function of its user data. Its result goes to the job's result slot.
typedef int (*JobFunc)(void* userData);

struct JobClaim;
struct JobGroup;
struct JobInfo;
class Thread;

constexpr int kJobSchedulerGroupCount = 16;

// Runs short functions on a pool of worker threads ("VornaWorker"). A caller opens a group for
// an expected number of jobs, enqueues at most that many (rounded up to a multiple of 256), and
// completes the group: the completing thread runs whatever no worker has taken yet, then waits
// for the rest. With no workers every job runs inside EnqueueJob. A group belongs to the thread
// that opened it: only that thread enqueues into it and completes it. Jobs run on worker
// threads and must not touch main-thread-only state.
class JobScheduler
{
  public:
    // firstProcessor -1: no processor binding; otherwise worker i asks for firstProcessor + i.
    JobScheduler(int workerCount, int groupCount, int firstProcessor = -1);
    // Stops and joins the workers. Every group must have been completed.
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // The group index, or -1 (logged) when every group is open.
    int OpenGroup(int expectedJobCount);
    // False (logged, the job not run) for a bad or free group or a full one. Without workers
    // the job runs here and then, whatever the group, and the answer is true.
    bool EnqueueJob(int group, JobFunc function, void* userData, int* result);
    // Returns once every job of the group has finished; every result slot is written by then.
    // The group is free again afterwards.
    void CompleteGroup(int group);

    int GetWorkerCount() const { return m_WorkerCount; }
    int GetGroupCount() const { return m_GroupCount; }

  private:
    static int WorkerLoop(void* userData);
    void RunWorker();
    // fresh: read the job counts themselves instead of the published counts (see JobGroup).
    bool FetchJobs(int& rememberedGroup, bool fresh, JobClaim& claim);
    void LeaveGroup(int& rememberedGroup);
    bool TakeJobs(JobGroup& group, bool fresh, JobClaim& claim) const;
    static void RunJobs(JobGroup& group, const JobClaim& claim);
    static void WaitForGroup(JobGroup& group);
    // The owner's wake-up: one sleeper, and none while an earlier one is still waking.
    void WakeOneWorker();
    // A worker's: up to count sleepers.
    void WakeWorkers(int count);
    // Counts one sleeper as woken, to be signalled by the caller; false when none sleeps.
    bool TakeSleeper();
    // A completing owner's: up to count sleepers when the owner's last wake-up went unanswered.
    void WakeIfUnanswered(int count);
    bool HasUntakenJobs(bool fresh) const;
    bool IsOpenGroup(int group) const;
    void ReportClosedGroup(int group, const char* operation) const;

    int m_WorkerCount;
    int m_GroupCount;
    std::unique_ptr<JobGroup[]> m_Groups;
    std::unique_ptr<Thread[]> m_Workers;
    std::atomic<bool> m_Quit{false};
    Semaphore m_WakeUp;
    // One cache line each: the lock is taken by workers, the sleeper count read on every
    // enqueue, the active group read on every claim.
    alignas(64) LightweightMutex m_Lock;
    alignas(64) std::atomic<int32_t> m_SleepingWorkers{0};
    // Set while a worker woken by an owner has not yet started looking for work: owners wait
    // for it, and it wakes the other sleepers once it has claimed jobs and more are waiting.
    // An owner thus makes one system call per burst of jobs, not one per worker.
    std::atomic<bool> m_WakeInFlight{false};
    std::atomic<int64_t> m_WakeSentAt{0}; // steady clock ticks of the owner's last wake-up
    // The group workers look at first: a hint, a stale value only costs a detour.
    alignas(64) std::atomic<int32_t> m_ActiveGroup{0};
};

// The one scheduler of the player, created when graphics start: one worker fewer than the
// processors (at most 128) and 16 groups.
void CreateJobScheduler();
void DestroyJobScheduler();
// Null before CreateJobScheduler and after DestroyJobScheduler.
JobScheduler* GetJobScheduler();
