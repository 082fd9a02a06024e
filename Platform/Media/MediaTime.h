#pragma once

// A time as media frameworks keep it: value / timescale seconds, valid only with its flag.

#include <cstdint>

struct MediaTime
{
    static constexpr uint32_t kValid = 1;

    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;

    static MediaTime Make(int64_t value, int32_t timescale) { return {value, timescale, kValid, 0}; }
    bool IsValid() const { return (flags & kValid) != 0 && timescale > 0; }
    double Seconds() const { return IsValid() ? (double)value / (double)timescale : 0.0; }
};

// Exact comparison of valid times (an invalid time counts as zero).
inline int CompareMediaTimes(const MediaTime& a, const MediaTime& b)
{
    const __int128 left = (__int128)(a.IsValid() ? a.value : 0) * (b.IsValid() ? b.timescale : 1);
    const __int128 right = (__int128)(b.IsValid() ? b.value : 0) * (a.IsValid() ? a.timescale : 1);
    return left < right ? -1 : left > right ? 1 : 0;
}
