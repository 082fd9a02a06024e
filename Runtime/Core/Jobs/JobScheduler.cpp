#include "Runtime/Core/Jobs/JobScheduler.h"

#include "Runtime/Core/Jobs/Internal/JobGroup.h"
#include "Runtime/Core/Jobs/Internal/JobWorkerCount.h"
#include "Runtime/Core/Jobs/ProcessorCount.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Core/Threads/Thread.h"

// Job lists are sized in steps of this many records.
static constexpr int kJobListGranularity = 256;
// How often an idle worker looks for work before it sleeps. The pauses between looks grow
// from kMinIdlePauses to kMaxIdlePauses, so this is some tens of microseconds. Each look
// reads the lines the owner writes, which costs the owner a cache miss on its next job.
static constexpr int kIdleChecksBeforeSleeping = 64;
static constexpr int kMinIdlePauses = 8;
static constexpr int kMaxIdlePauses = 40;
// The most jobs one claim takes.
static constexpr int32_t kMaxJobBatch = 64;
// While its owner is still enqueuing, a worker waits for this many jobs before it claims any:
// taking each job as it appears moves the owner's cache lines to the worker once per job,
// which costs more than a short job. After kPatientChecks idle checks it takes what there is,
// so a slow trickle of long jobs still starts within a few microseconds.
static constexpr int32_t kFillingBatch = 16;
static constexpr int kPatientChecks = 4;

static inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

JobScheduler::JobScheduler(int workerCount, int groupCount, int firstProcessor)
    : m_WorkerCount(workerCount < 0 ? 0 : workerCount), m_GroupCount(groupCount < 1 ? 1 : groupCount),
      m_Groups(new JobGroup[m_GroupCount])
{
    if (m_WorkerCount == 0)
        return;
    m_Workers.reset(new Thread[m_WorkerCount]);
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        m_Workers[i].SetName("VornaWorker");
        // A worker that fails to start is reported by Thread; its share of the work is then
        // done by the threads that complete groups.
        m_Workers[i].Start(&JobScheduler::WorkerLoop, this, 0, firstProcessor < 0 ? -1 : firstProcessor + i);
    }
}

JobScheduler::~JobScheduler()
{
    if (m_WorkerCount > 0)
    {
        m_Quit.store(true, std::memory_order_seq_cst);
        for (int i = 0; i < m_WorkerCount; ++i)
            m_WakeUp.Signal();
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Workers[i].Join(true);
    }
}

int JobScheduler::OpenGroup(int expectedJobCount)
{
    if (expectedJobCount < 0 || expectedJobCount > kJobGroupClaim - kJobListGranularity)
    {
        ErrorString(FormatString("JobScheduler: invalid expected job count %d", expectedJobCount));
        return -1;
    }
    const int capacity = ((expectedJobCount > 0 ? expectedJobCount : 1) + kJobListGranularity - 1) /
                         kJobListGranularity * kJobListGranularity;

    m_Lock.Lock();
    int found = -1;
    // Prefer a group no worker is still leaving; take one that is being left only when needed.
    for (int i = 0; i < m_GroupCount && found < 0; ++i)
    {
        if (m_Groups[i].state.load(std::memory_order_acquire) == -1 && m_Groups[i].busyWorkers == 0)
            found = i;
    }
    for (int i = 0; i < m_GroupCount && found < 0; ++i)
    {
        if (m_Groups[i].state.load(std::memory_order_acquire) == -1)
            found = i;
    }
    if (found < 0)
    {
        m_Lock.Unlock();
        ErrorString("JobScheduler: too many job groups");
        return -1;
    }

    JobGroup& group = m_Groups[found];
    group.state.store(kJobGroupClaim, std::memory_order_relaxed);
    // Workers leave a group only under the lock, so let them in to do it.
    while (group.busyWorkers > 0)
    {
        m_Lock.Unlock();
        m_Lock.Lock();
    }
    group.nextJob.store(0, std::memory_order_relaxed);
    group.jobCount.store(0, std::memory_order_relaxed);
    group.filling.store(true, std::memory_order_relaxed);
    group.capacity = capacity;
    // Only grows, and only here: no worker reads this group's list now.
    if (group.jobs.size() < static_cast<size_t>(capacity))
        group.jobs.resize(capacity);
    m_Lock.Unlock();
    return found;
}

bool JobScheduler::IsOpenGroup(int group, const char* operation) const
{
    if (group < 0 || group >= m_GroupCount)
    {
        ErrorString("Invalid job group ID");
        return false;
    }
    // The filling flag, not the state: workers write the state once per batch, the owner writes
    // the flag, and only the owner enqueues and completes.
    if (!m_Groups[group].filling.load(std::memory_order_relaxed))
    {
        ErrorString(FormatString("JobScheduler: %s job group %d, which is not open", operation, group));
        return false;
    }
    return true;
}

bool JobScheduler::EnqueueJob(int groupIndex, JobFunc function, void* userData, int* result)
{
    if (function == nullptr)
    {
        ErrorString("JobScheduler: a job needs a function");
        return false;
    }
    // Without workers the caller runs the job at once; the group only orders work for workers,
    // so it is not consulted (a failed open still gets its jobs done).
    if (m_WorkerCount == 0)
    {
        const int value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }
    if (!IsOpenGroup(groupIndex, "cannot enqueue into"))
        return false;
    JobGroup& group = m_Groups[groupIndex];
    const int32_t index = group.jobCount.load(std::memory_order_relaxed);
    if (index >= group.capacity)
    {
        // Growing the list would move it under the workers that read it.
        ErrorString(FormatString("JobScheduler: job group %d is full (%d jobs); open it for more jobs",
                                 groupIndex, group.capacity));
        return false;
    }

    Assert(static_cast<size_t>(index) < group.jobs.size());
    group.jobs[index] = JobInfo{function, userData, result};
    // No full fence against the sleeper count: it would drain the store buffer once per job.
    // A worker that goes to sleep just as this job appears can be missed here; then the next
    // enqueue wakes it, or the owner runs the job itself when it completes the group.
    group.jobCount.store(index + 1, std::memory_order_release);
    if (m_SleepingWorkers.load(std::memory_order_relaxed) > 0)
        WakeWorkers(index + 1 - group.nextJob.load(std::memory_order_relaxed));
    return true;
}

void JobScheduler::CompleteGroup(int groupIndex)
{
    if (!IsOpenGroup(groupIndex, "cannot complete"))
        return;
    JobGroup& group = m_Groups[groupIndex];
    group.filling.store(false, std::memory_order_relaxed);
    const int32_t release = kJobGroupClaim - group.jobCount.load(std::memory_order_relaxed);
    if (group.state.fetch_sub(release, std::memory_order_acq_rel) - release != 0)
    {
        // Work through the group instead of waiting idle.
        m_ActiveGroup.store(groupIndex, std::memory_order_relaxed);
        int32_t first = 0;
        for (int32_t count; (count = TakeJobs(group, first, 1)) > 0;)
            RunJobs(group, first, count);
        // The job that brings the state to 0 signals, whoever ran it.
        group.finished.WaitForSignal();
    }
    group.state.fetch_sub(1, std::memory_order_acq_rel);
}

// Claims a share of the jobs not yet taken: a fraction of them per thread that may take them,
// so the shared counters are touched once per batch and the last jobs still spread out.
// Returns the count taken; 0 when no job waits; -1 when fewer than minBatch wait and more
// may come.
int32_t JobScheduler::TakeJobs(JobGroup& group, int32_t& first, int32_t minBatch) const
{
    int32_t next = group.nextJob.load(std::memory_order_relaxed);
    for (;;)
    {
        const int32_t left = group.jobCount.load(std::memory_order_acquire) - next;
        if (left <= 0)
            return 0;
        const bool filling = group.filling.load(std::memory_order_relaxed);
        if (left < minBatch && filling)
            return -1;
        int32_t batch = left / (2 * (m_WorkerCount + 1));
        batch = batch < 1 ? 1 : batch > kMaxJobBatch ? kMaxJobBatch : batch;
        // More jobs are coming, so there is no tail to spread yet.
        if (filling && batch < minBatch)
            batch = minBatch;
        if (group.nextJob.compare_exchange_weak(next, next + batch, std::memory_order_acq_rel,
                                                std::memory_order_relaxed))
        {
            first = next;
            return batch;
        }
    }
}

void JobScheduler::RunJobs(JobGroup& group, int32_t first, int32_t count)
{
    for (int32_t i = first; i < first + count; ++i)
    {
        const JobInfo& job = group.jobs[i];
        const int value = job.function(job.userData);
        if (job.result != nullptr)
            *job.result = value;
    }
    // Release: the results are visible to whoever sees the state drop.
    if (group.state.fetch_sub(count, std::memory_order_acq_rel) - count == 0)
        group.finished.Signal();
}

void JobScheduler::WakeWorkers(int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (m_SleepingWorkers.load(std::memory_order_seq_cst) <= 0)
            return;
        if (m_SleepingWorkers.fetch_sub(1, std::memory_order_acq_rel) - 1 < 0)
        {
            m_SleepingWorkers.fetch_add(1, std::memory_order_acq_rel);
            return;
        }
        m_WakeUp.Signal();
    }
}

bool JobScheduler::HasUntakenJobs() const
{
    for (int i = 0; i < m_GroupCount; ++i)
    {
        if (m_Groups[i].nextJob.load(std::memory_order_seq_cst) <
            m_Groups[i].jobCount.load(std::memory_order_seq_cst))
            return true;
    }
    return false;
}

bool JobScheduler::FetchJobs(int& rememberedGroup, int32_t& first, int32_t& count, int32_t minBatch)
{
    if (rememberedGroup >= 0 && rememberedGroup == m_ActiveGroup.load(std::memory_order_relaxed))
    {
        count = TakeJobs(m_Groups[rememberedGroup], first, minBatch);
        if (count > 0)
            return true;
        if (count < 0) // a batch is still being enqueued here: wait for it
            return false;
    }
    // Nothing to find elsewhere: stay in the group without touching the lock, so that a worker
    // waiting for a trickle of jobs takes them lock-free.
    if (!HasUntakenJobs())
        return false;

    LightweightMutex::AutoLock lock(m_Lock);
    LeaveGroup(rememberedGroup);
    const int active = m_ActiveGroup.load(std::memory_order_relaxed);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const int candidate = (active + i) % m_GroupCount;
        count = TakeJobs(m_Groups[candidate], first, minBatch);
        if (count != 0)
        {
            // Join the group even while waiting for its batch, so the next look is lock-free.
            ++m_Groups[candidate].busyWorkers;
            m_ActiveGroup.store(candidate, std::memory_order_relaxed);
            rememberedGroup = candidate;
            return count > 0;
        }
    }
    return false;
}

void JobScheduler::LeaveGroup(int& rememberedGroup)
{
    if (rememberedGroup >= 0)
    {
        --m_Groups[rememberedGroup].busyWorkers;
        rememberedGroup = -1;
    }
}

void JobScheduler::RunWorker()
{
    int rememberedGroup = -1;
    int idleChecks = 0;
    int32_t first = 0;
    int32_t count = 0;
    while (!m_Quit.load(std::memory_order_acquire))
    {
        if (FetchJobs(rememberedGroup, first, count, idleChecks < kPatientChecks ? kFillingBatch : 1))
        {
            RunJobs(m_Groups[rememberedGroup], first, count);
            idleChecks = 0;
            continue;
        }
        // Waking a sleeper costs a system call on both sides; jobs often follow each other
        // closely, so look again for a short while first.
        if (++idleChecks < kIdleChecksBeforeSleeping)
        {
            const int pauses =
                kMinIdlePauses + idleChecks < kMaxIdlePauses ? kMinIdlePauses + idleChecks : kMaxIdlePauses;
            for (int i = 0; i < pauses; ++i)
                CpuRelax();
            continue;
        }
        idleChecks = 0;
        {
            // A sleeping worker must not hold up a thread that reopens its group.
            LightweightMutex::AutoLock lock(m_Lock);
            LeaveGroup(rememberedGroup);
        }
        m_SleepingWorkers.fetch_add(1, std::memory_order_seq_cst);
        // A job enqueued between the search and the line above saw no sleeper to wake.
        if (HasUntakenJobs())
            WakeWorkers(1);
        m_WakeUp.WaitForSignal();
    }
    LightweightMutex::AutoLock lock(m_Lock);
    LeaveGroup(rememberedGroup);
}

int JobScheduler::WorkerLoop(void* userData)
{
    static_cast<JobScheduler*>(userData)->RunWorker();
    return 0;
}

static JobScheduler* g_JobScheduler = nullptr;

void CreateJobScheduler()
{
    Assert(g_JobScheduler == nullptr);
    if (g_JobScheduler != nullptr)
        return;
    g_JobScheduler =
        new JobScheduler(ComputeJobSchedulerWorkerCount(GetProcessorCount()), kJobSchedulerGroupCount);
}

void DestroyJobScheduler()
{
    delete g_JobScheduler;
    g_JobScheduler = nullptr;
}

JobScheduler* GetJobScheduler()
{
    return g_JobScheduler;
}
