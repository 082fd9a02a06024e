#pragma once

// One worker fewer than the processors, at most 128: the thread that completes a group runs
// jobs too.
constexpr int kMaxJobSchedulerWorkers = 128;

constexpr int ComputeJobSchedulerWorkerCount(int processorCount)
{
    const int workers = processorCount - 1;
    return workers < 0 ? 0 : (workers > kMaxJobSchedulerWorkers ? kMaxJobSchedulerWorkers : workers);
}
