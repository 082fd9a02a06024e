#include "Runtime/Core/Jobs/ParallelFor.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <algorithm>

namespace
{
// More ranges than threads, so a thread that is late (or shared with another process) holds up
// only a small part of the loop.
constexpr int kRangesPerThread = 4;

struct ParallelForRange
{
    ParallelForFunc run;
    void* context;
    int index;
    int begin;
    int end;
};

int RunParallelForRange(void* userData)
{
    const ParallelForRange& range = *static_cast<const ParallelForRange*>(userData);
    range.run(range.context, range.index, range.begin, range.end);
    return 0;
}
} // namespace

ParallelForSplit SplitParallelFor(const JobScheduler* scheduler, int count, int minRange, int maxRanges)
{
    if (count <= 0)
        return ParallelForSplit{0, 0};
    const int workers = scheduler != nullptr ? scheduler->GetWorkerCount() : 0;
    // Without workers one pass does it all.
    if (workers == 0)
        return ParallelForSplit{1, count};
    const int smallest = std::max(minRange, 1);
    const int ranges = std::max(
        1, std::min({(count - 1) / smallest + 1, (workers + 1) * kRangesPerThread, std::max(maxRanges, 1)}));
    const int perRange = (count - 1) / ranges + 1;
    // Rounding up can leave the last ranges empty: count only those that hold items.
    return ParallelForSplit{(count - 1) / perRange + 1, perRange};
}

int ParallelFor(JobScheduler* scheduler, int count, int minRange, int maxRanges, ParallelForFunc run,
                void* context)
{
    const ParallelForSplit split = SplitParallelFor(scheduler, count, minRange, maxRanges);
    if (split.ranges == 0)
        return 0;
    const int group = split.ranges > 1 && scheduler != nullptr && scheduler->GetWorkerCount() > 0
                          ? scheduler->OpenGroup(split.ranges)
                          : -1;
    if (group < 0)
    {
        for (int r = 0; r < split.ranges; ++r)
            run(context, r, r * split.perRange, std::min((r + 1) * split.perRange, count));
        return split.ranges;
    }
    dynamic_array<ParallelForRange> ranges(MemoryLabel::TempAlloc);
    ranges.resize_uninitialized(static_cast<size_t>(split.ranges));
    for (int r = 0; r < split.ranges; ++r)
    {
        ranges[r] =
            ParallelForRange{run, context, r, r * split.perRange, std::min((r + 1) * split.perRange, count)};
        if (!scheduler->EnqueueJob(group, &RunParallelForRange, &ranges[r], nullptr))
            RunParallelForRange(&ranges[r]);
    }
    scheduler->CompleteGroup(group);
    return split.ranges;
}
