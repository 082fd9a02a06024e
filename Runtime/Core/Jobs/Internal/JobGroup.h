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
// job; completing takes away the bias less the jobs enqueued, so the state reaches 0 exactly
// once, when the claim is gone and every job has finished. The owner thus never touches the
// state while it enqueues. The bias is above any job count a group may hold.
constexpr int32_t kJobGroupClaim = 1 << 30;

// One numbered group of jobs. Claimed and left under the scheduler lock; jobs are handed out
// without it. The job list is sized when the group is opened and never moves while the group
// is open: workers read records from it without a lock. Fields are split by who writes them,
// one cache line each.
struct alignas(64) JobGroup
{
    // Written by the owner only (jobCount, filling), or only while no worker is in the group.
    std::atomic<int32_t> jobCount{0};
    // True from the open until the owner starts completing: more jobs may still come, so a
    // worker can wait for a batch instead of taking jobs one by one off the owner's cache line.
    std::atomic<bool> filling{false};
    int32_t capacity = 0;
    dynamic_array<JobInfo> jobs{MemoryLabel::DynamicArray};

    // The index of the next job to hand out; taken by workers and the owner alike.
    alignas(64) std::atomic<int32_t> nextJob{0};

    // -1 free; otherwise see kJobGroupClaim.
    alignas(64) std::atomic<int32_t> state{-1};

    // Workers running jobs taken from this group; guarded by the scheduler lock.
    alignas(64) int32_t busyWorkers = 0;
    Semaphore finished; // signalled once per use, when the state drops to 0
};
