/*
 * Reads the monotonic clock as one 64-bit nanosecond count and converts such counts through a time
 * base.
 */
#include "Runtime/Core/Strings/AbsoluteTime.h"

#include <ctime>

namespace
{
struct TimeBase
{
    uint64_t numerator;
    uint64_t denominator;
};

// Read once; CLOCK_MONOTONIC already counts nanoseconds.
const TimeBase& GetTimeBase()
{
    static const TimeBase timeBase{1, 1};
    return timeBase;
}
} // namespace

uint64_t GetAbsoluteTime()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 s and 5 ns give 2000000005.
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks)
{
    const TimeBase& timeBase = GetTimeBase();
    // Multiplying first keeps the precision that dividing first would lose.
    return ticks * timeBase.numerator / timeBase.denominator;
}
