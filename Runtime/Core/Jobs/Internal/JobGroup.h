#pragma once

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Threads/Semaphore.h"

#include <atomic>
#include <cstdint>

struct JobInfo
{
    JobFunc function;
    void* userData;
    int* result; // may be null
};

// An open group's state starts at this bias (the owner's claim) and drops by one per finished
// job; completing takes away the bias less the jobs enqueued, so the count reaches 0 exactly
// once, when the claim is gone and every job has finished. The owner thus never touches the
// state while it enqueues. The bias is above any job count a group may hold.
constexpr int32_t kJobGroupClaim = 1 << 29;
// Added to the state by a completing owner that is about to sleep: the job that brings the
// count to 0 signals the group semaphore only when this bit is set, so an owner that saw the
// count reach 0 by itself leaves no signal behind for the next use of the group.
constexpr int32_t kJobGroupSleepingOwner = 1 << 30;

// The owner makes its jobs visible to waiting workers in steps of this many: workers that wait
// for a batch read the published count, which changes once per step, instead of the job count,
// which changes on every enqueue; each of their reads would cost the owner a cache miss on its
// next enqueue.
constexpr int32_t kJobPublishStep = 64;

// Jobs [first, first + count) of one group, claimed together; left: how many were still
// waiting behind them when they were claimed.
struct JobClaim
{
    int32_t first = 0;
    int32_t count = 0;
    int32_t left = 0;
};

// One numbered group of jobs. Claimed and left under the scheduler lock; jobs are handed out
// without it. The job list is sized when the group is opened and never moves while the group
// is open: workers read records from it without a lock. Fields are split by who writes them
// and how often, one cache line each.
struct alignas(64) JobGroup
{
    // Written by the owner on every enqueue. While the owner enqueues, workers read it only when
    // the published count has not moved for a while (a slow trickle of jobs), so the owner keeps
    // this line to itself; once it completes, the count is final and read by all.
    std::atomic<int32_t> jobCount{0};
    int32_t capacity = 0; // owner only
    bool open = false;    // owner only: between OpenGroup and CompleteGroup

    // Read by every worker that looks at the group. The owner writes published once per
    // kJobPublishStep jobs and filling twice per use; the job list is resized only while no
    // worker is in the group.
    alignas(64) std::atomic<int32_t> published{0};
    // True from the open until the owner starts completing: more jobs may still come.
    std::atomic<bool> filling{false};
    dynamic_array<JobInfo> jobs{MemoryLabel::DynamicArray};

    // The index of the next job to hand out; taken by workers and the completing owner alike.
    alignas(64) std::atomic<int32_t> nextJob{0};

    // -1 free; otherwise see kJobGroupClaim and kJobGroupSleepingOwner.
    alignas(64) std::atomic<int32_t> state{-1};

    // Workers that may read this group lock-free; guarded by the scheduler lock.
    alignas(64) int32_t busyWorkers = 0;
    Semaphore finished; // signalled at most once per use, see kJobGroupSleepingOwner
};
