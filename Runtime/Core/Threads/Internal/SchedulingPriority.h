#pragma once

#include "Runtime/Core/Threads/ThreadPriority.h"

// The scheduling priority a thread should run at for an engine priority, given the
// priority it started with and the policy's range. Under SCHED_OTHER the range is 0..0,
// so every engine priority collapses to 0.
constexpr int ComputeSchedulingPriority(int priority, int startPriority, int minimum, int maximum)
{
    switch (priority)
    {
    case kHighPriority:
        return maximum;
    case kNormalPriority:
        return startPriority;
    case kBelowNormalPriority:
        return minimum + (startPriority - minimum) / 2;
    default:
        return minimum;
    }
}
