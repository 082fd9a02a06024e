#include "Runtime/Core/Jobs/JobScheduler.h"

#include "Runtime/Core/Jobs/Internal/JobGroup.h"
#include "Runtime/Core/Jobs/Internal/JobWorkerCount.h"
#include "Runtime/Core/Jobs/ProcessorCount.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Core/Threads/Thread.h"

#include <chrono>

// Job lists are sized in steps of this many records.
static constexpr int kJobListGranularity = 256;
// How many records ahead of the one it writes the owner asks for the cache line.
static constexpr int32_t kJobPrefetchDistance = 16;
// The most jobs one claim takes.
static constexpr int32_t kMaxJobBatch = 64;

// Idle workers look for work every kIdlePauses pauses, reading only the published counts.
// When these have not moved for kFirstFreshLook, a worker reads the job counts themselves (a
// slow trickle of jobs still starts within microseconds); each such look that finds nothing
// doubles the wait for the next, up to kMaxFreshLook. After kIdleSpin without work it sleeps
// (waking it costs a system call on both sides), looking once more kSleepRecheck seconds in.
using Clock = std::chrono::steady_clock;
static constexpr int kIdlePauses = 16;
static constexpr Clock::duration kFirstFreshLook = std::chrono::microseconds(2);
static constexpr Clock::duration kMaxFreshLook = std::chrono::microseconds(32);
static constexpr Clock::duration kIdleSpin = std::chrono::microseconds(50);
static constexpr double kSleepRecheck = 0.001; // seconds
// A worker woken by an owner that has not started looking for work after this long is waiting
// for a processor held by another process: the completing owner then wakes the others itself.
static constexpr Clock::duration kWakeAnswer = std::chrono::microseconds(50);
// How long a completing owner waits for the workers' last jobs before it sleeps.
static constexpr Clock::duration kOwnerSpin = std::chrono::microseconds(20);

static inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __asm__ __volatile__("yield");
#endif
}

// Asks for a cache line to be written soon: held exclusively, not just read.
static inline void PrefetchForWrite(const void* address)
{
#if defined(__x86_64__) || defined(__i386__)
    // The compiler's own prefetch only reads unless built for a CPU level that has this.
    __asm__ __volatile__("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 1);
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
    group.published.store(0, std::memory_order_relaxed);
    group.filling.store(true, std::memory_order_relaxed);
    group.open = true;
    group.capacity = capacity;
    // Only grows, and only here: no worker reads this group's list now.
    if (group.jobs.size() < static_cast<size_t>(capacity))
        group.jobs.resize(capacity);
    m_Lock.Unlock();
    return found;
}

bool JobScheduler::IsOpenGroup(int group) const
{
    return group >= 0 && group < m_GroupCount && m_Groups[group].open;
}

// Kept out of line: the checks it reports on sit on the enqueue path.
__attribute__((noinline, cold)) void JobScheduler::ReportClosedGroup(int group, const char* operation) const
{
    if (group < 0 || group >= m_GroupCount)
        ErrorString("Invalid job group ID");
    else
        ErrorString(FormatString("JobScheduler: %s job group %d, which is not open", operation, group));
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
    if (!IsOpenGroup(groupIndex))
    {
        ReportClosedGroup(groupIndex, "cannot enqueue into");
        return false;
    }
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
    JobInfo* jobs = group.jobs.data();
    // The records' lines were last read by workers: ask for them ahead, so that taking them
    // back overlaps with the enqueues before instead of holding up every store after.
    if (index + kJobPrefetchDistance < group.capacity)
        PrefetchForWrite(&jobs[index + kJobPrefetchDistance]);
    jobs[index] = JobInfo{function, userData, result};
    group.jobCount.store(index + 1, std::memory_order_release);
    if ((index + 1) % kJobPublishStep == 0)
        group.published.store(index + 1, std::memory_order_release);
    // No full fence against the sleeper count: it would drain the store buffer once per job.
    // A worker that goes to sleep just as this job appears can be missed here; then the next
    // enqueue wakes it, the sleeper's own second look finds the job, or the owner runs it
    // when it completes the group.
    if (m_SleepingWorkers.load(std::memory_order_relaxed) > 0)
        WakeOneWorker();
    return true;
}

void JobScheduler::CompleteGroup(int groupIndex)
{
    if (!IsOpenGroup(groupIndex))
    {
        ReportClosedGroup(groupIndex, "cannot complete");
        return;
    }
    JobGroup& group = m_Groups[groupIndex];
    group.open = false;
    const int32_t jobCount = group.jobCount.load(std::memory_order_relaxed);
    // Every job is visible now, and the last ones are spread out rather than claimed whole.
    group.published.store(jobCount, std::memory_order_release);
    group.filling.store(false, std::memory_order_release);
    const int32_t release = kJobGroupClaim - jobCount;
    if (group.state.fetch_sub(release, std::memory_order_acq_rel) - release != 0)
    {
        // Work through the group instead of waiting idle.
        m_ActiveGroup.store(groupIndex, std::memory_order_relaxed);
        JobClaim claim;
        while (TakeJobs(group, true, claim))
        {
            if (claim.left > 0)
                WakeIfUnanswered(claim.left);
            RunJobs(group, claim);
        }
        WaitForGroup(group);
    }
    // Nobody touches the state of a finished group: its last job has been counted.
    group.state.store(-1, std::memory_order_release);
}

void JobScheduler::WaitForGroup(JobGroup& group)
{
    // The workers' last jobs are usually short: look for a while before paying for a sleep.
    const Clock::time_point giveUp = Clock::now() + kOwnerSpin;
    for (int looks = 1; group.state.load(std::memory_order_acquire) != 0; ++looks)
    {
        if (looks % 16 == 0 && Clock::now() >= giveUp)
        {
            // The job that brings the count to 0 sees the bit and signals; when the count is
            // 0 already, no signal comes.
            if (group.state.fetch_add(kJobGroupSleepingOwner, std::memory_order_acq_rel) != 0)
                group.finished.WaitForSignal();
            return;
        }
        for (int i = 0; i < kIdlePauses; ++i)
            CpuRelax();
    }
}

// Claims jobs not yet taken, at most kMaxJobBatch: the shared counters are touched once per
// batch, and the last jobs of a group, or a few long ones, still spread out.
bool JobScheduler::TakeJobs(JobGroup& group, bool fresh, JobClaim& claim) const
{
    int32_t next = group.nextJob.load(std::memory_order_relaxed);
    for (;;)
    {
        const bool filling = group.filling.load(std::memory_order_acquire);
        const int32_t bound = filling && !fresh ? group.published.load(std::memory_order_acquire)
                                                : group.jobCount.load(std::memory_order_acquire);
        const int32_t left = bound - next;
        if (left <= 0)
            return false;
        // A published step is claimed whole: the owner is enqueuing fast, more steps follow and
        // there is no tail to spread yet. A trickle seen in the job count is shared out.
        int32_t batch = filling && !fresh ? left : left / ((filling ? 1 : 2) * (m_WorkerCount + 1));
        batch = batch < 1 ? 1 : batch > kMaxJobBatch ? kMaxJobBatch : batch;
        if (group.nextJob.compare_exchange_weak(next, next + batch, std::memory_order_acq_rel,
                                                std::memory_order_relaxed))
        {
            claim.first = next;
            claim.count = batch;
            claim.left = left - batch;
            return true;
        }
    }
}

void JobScheduler::RunJobs(JobGroup& group, const JobClaim& claim)
{
    const JobInfo* jobs = group.jobs.data();
    for (int32_t i = claim.first; i < claim.first + claim.count; ++i)
    {
        const int value = jobs[i].function(jobs[i].userData);
        if (jobs[i].result != nullptr)
            *jobs[i].result = value;
    }
    // Release: the results are visible to whoever sees the count drop.
    if (group.state.fetch_sub(claim.count, std::memory_order_acq_rel) - claim.count == kJobGroupSleepingOwner)
        group.finished.Signal();
}

void JobScheduler::WakeOneWorker()
{
    if (m_WakeInFlight.load(std::memory_order_relaxed) ||
        m_WakeInFlight.exchange(true, std::memory_order_acq_rel))
        return;
    if (!TakeSleeper())
    {
        m_WakeInFlight.store(false, std::memory_order_release);
        return;
    }
    m_WakeSentAt.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    m_WakeUp.Signal();
}

void JobScheduler::WakeIfUnanswered(int count)
{
    if (!m_WakeInFlight.load(std::memory_order_relaxed) ||
        m_SleepingWorkers.load(std::memory_order_relaxed) <= 0)
        return;
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const Clock::rep sent = m_WakeSentAt.load(std::memory_order_relaxed);
    if (Clock::duration(now - sent) < kWakeAnswer)
        return;
    m_WakeSentAt.store(now, std::memory_order_relaxed);
    WakeWorkers(count);
}

void JobScheduler::WakeWorkers(int count)
{
    for (int i = 0; i < count && TakeSleeper(); ++i)
        m_WakeUp.Signal();
}

bool JobScheduler::TakeSleeper()
{
    int32_t sleeping = m_SleepingWorkers.load(std::memory_order_relaxed);
    do
    {
        if (sleeping <= 0)
            return false;
    } while (!m_SleepingWorkers.compare_exchange_weak(sleeping, sleeping - 1, std::memory_order_acq_rel,
                                                      std::memory_order_relaxed));
    return true;
}

bool JobScheduler::HasUntakenJobs(bool fresh) const
{
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const JobGroup& group = m_Groups[i];
        const bool filling = group.filling.load(std::memory_order_seq_cst);
        const int32_t bound = filling && !fresh ? group.published.load(std::memory_order_seq_cst)
                                                : group.jobCount.load(std::memory_order_seq_cst);
        if (group.nextJob.load(std::memory_order_seq_cst) < bound)
            return true;
    }
    return false;
}

bool JobScheduler::FetchJobs(int& rememberedGroup, bool fresh, JobClaim& claim)
{
    if (rememberedGroup >= 0 && rememberedGroup == m_ActiveGroup.load(std::memory_order_relaxed) &&
        TakeJobs(m_Groups[rememberedGroup], fresh, claim))
        return true;
    // Nothing to find elsewhere: stay in the group without touching the lock, so that the next
    // look is lock-free again.
    if (!HasUntakenJobs(fresh))
        return false;

    LightweightMutex::AutoLock lock(m_Lock);
    LeaveGroup(rememberedGroup);
    const int active = m_ActiveGroup.load(std::memory_order_relaxed);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const int candidate = (active + i) % m_GroupCount;
        if (TakeJobs(m_Groups[candidate], fresh, claim))
        {
            ++m_Groups[candidate].busyWorkers;
            m_ActiveGroup.store(candidate, std::memory_order_relaxed);
            rememberedGroup = candidate;
            return true;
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
    bool idle = false;
    Clock::time_point idleSince;
    Clock::time_point nextFreshLook = Clock::now();
    Clock::duration freshLookWait = kFirstFreshLook;
    while (!m_Quit.load(std::memory_order_acquire))
    {
        Clock::time_point now;
        bool fresh = false;
        if (idle)
        {
            now = Clock::now();
            fresh = now >= nextFreshLook;
        }
        JobClaim claim;
        if (FetchJobs(rememberedGroup, fresh, claim))
        {
            // More jobs than this claim: bring in sleepers for them before starting on it. All
            // at once from here, so that their wake-up delays overlap instead of adding up.
            if (claim.left > 0 && m_SleepingWorkers.load(std::memory_order_relaxed) > 0)
                WakeWorkers(claim.left);
            RunJobs(m_Groups[rememberedGroup], claim);
            idle = false;
            continue;
        }
        if (!idle)
        {
            idle = true;
            now = idleSince = Clock::now();
            freshLookWait = kFirstFreshLook;
            nextFreshLook = now + freshLookWait;
        }
        else if (fresh)
        {
            freshLookWait = freshLookWait * 2 < kMaxFreshLook ? freshLookWait * 2 : kMaxFreshLook;
            nextFreshLook = now + freshLookWait;
        }
        if (now - idleSince < kIdleSpin)
        {
            for (int i = 0; i < kIdlePauses; ++i)
                CpuRelax();
            continue;
        }

        {
            // A sleeping worker must not hold up a thread that reopens its group.
            LightweightMutex::AutoLock lock(m_Lock);
            LeaveGroup(rememberedGroup);
        }
        m_SleepingWorkers.fetch_add(1, std::memory_order_seq_cst);
        // A job enqueued between the last look and the line above saw no sleeper to wake.
        if (HasUntakenJobs(true))
            WakeOneWorker();
        // Enqueuing has no fence, so its job count may reach this thread only after the look
        // above: look once more after a while, then sleep until woken.
        if (!m_WakeUp.WaitForSignalFor(kSleepRecheck))
        {
            if (HasUntakenJobs(true))
                WakeOneWorker();
            m_WakeUp.WaitForSignal();
        }
        m_WakeInFlight.store(false, std::memory_order_release);
        // Woken for new jobs: look at the job counts themselves at once.
        idleSince = Clock::now();
        nextFreshLook = idleSince;
        freshLookWait = kFirstFreshLook;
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
