#pragma once

// The one way engine code spreads a loop over the job scheduler's workers: [0, count) is cut into
// contiguous ranges of at least minRange items (the last may hold fewer), at most four a thread
// and at most maxRanges (one without workers), and each range is handed its index. A caller that keeps
// per-range results and joins them in range order gets the same outcome for every worker count.

class JobScheduler;

struct ParallelForSplit
{
    int ranges;   // 0 for an empty loop
    int perRange; // items in every range but the last
};

// The split ParallelFor makes for these arguments (callers size per-range results with it).
ParallelForSplit SplitParallelFor(const JobScheduler* scheduler, int count, int minRange, int maxRanges);

typedef void (*ParallelForFunc)(void* context, int rangeIndex, int begin, int end);

// Runs every range and returns once all are done; returns the range count. Without a scheduler,
// without workers or for a single range the loop runs here, in order.
int ParallelFor(JobScheduler* scheduler, int count, int minRange, int maxRanges, ParallelForFunc run,
                void* context);
