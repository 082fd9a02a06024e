#pragma once

#include <cmath>
#include <ctime>

// Whole seconds rounded toward minus infinity, the fraction in whole microseconds.
// Negative durations sleep not at all.
inline timespec SecondsToSleepDuration(double seconds)
{
    if (!(seconds > 0.0))
        return timespec{0, 0};
    const double whole = std::floor(seconds);
    const long microseconds = long((seconds - whole) * 1000000.0);
    return timespec{time_t(whole), microseconds * 1000L};
}
