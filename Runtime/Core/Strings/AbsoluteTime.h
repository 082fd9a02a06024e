#pragma once

#include <cstdint>

// The platform's absolute clock: monotonic ticks, here nanoseconds (a 1:1 time base).
uint64_t GetAbsoluteTime();
// Ticks times the time base's numerator over its denominator, in 64-bit unsigned arithmetic.
uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks);
