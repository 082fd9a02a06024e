/*
 * Detects the processor's level once and keeps the level in use in a separate atomic. The first
 * GetSimdLevel call fills that atomic with the supported level after the environment cap, and
 * later calls just read it. SetSimdLevel replaces it but cannot exceed the supported level.
 */
#include "Runtime/Core/Math/SimdLevel.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kSimdLevelUnknown = -1;
std::atomic<int> s_SimdLevel{kSimdLevelUnknown};

SimdLevel DetectSimdLevel()
{
#if VORNA_SIMD_X86
    // The runtime's checks include the operating system's support for the wide registers.
    __builtin_cpu_init();
    // Tested from highest to lowest, so the first match is the best level.
    if (__builtin_cpu_supports("avx2"))
        return SimdLevel::AVX2;
    if (__builtin_cpu_supports("sse4.1"))
        return SimdLevel::SSE41;
#endif
    return SimdLevel::SSE2;
}

SimdLevel LowerOf(SimdLevel a, SimdLevel b)
{
    // Relies on the enum values rising with capability.
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}

// An unknown value keeps the supported level.
SimdLevel CapFromEnvironment(SimdLevel supported)
{
    const char* setting = std::getenv("VORNA_SIMD");
    if (setting == nullptr)
        return supported;
    // The match is exact and case-sensitive. "avx2" on a processor that stops at SSE4.1 still
    // yields SSE41.
    for (SimdLevel level : {SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2})
        if (std::strcmp(setting, GetSimdLevelName(level)) == 0)
            return LowerOf(level, supported);
    return supported;
}
} // namespace

SimdLevel GetSupportedSimdLevel()
{
    static const SimdLevel s_Supported = DetectSimdLevel();
    return s_Supported;
}

SimdLevel GetSimdLevel()
{
    int level = s_SimdLevel.load(std::memory_order_relaxed);
    if (level == kSimdLevelUnknown)
    {
        // Every thread that races here computes the same value.
        level = static_cast<int>(CapFromEnvironment(GetSupportedSimdLevel()));
        int expected = kSimdLevelUnknown;
        // A failed exchange leaves the stored value in expected; adopting it keeps a level that
        // another thread set in the meantime.
        if (!s_SimdLevel.compare_exchange_strong(expected, level, std::memory_order_relaxed))
            level = expected;
    }
    return static_cast<SimdLevel>(level);
}

SimdLevel SetSimdLevel(SimdLevel level)
{
    // Going through GetSimdLevel resolves the unknown marker first, so the returned level can be
    // passed back later.
    const SimdLevel previous = GetSimdLevel();
    s_SimdLevel.store(static_cast<int>(LowerOf(level, GetSupportedSimdLevel())), std::memory_order_relaxed);
    return previous;
}

const char* GetSimdLevelName(SimdLevel level)
{
    switch (level)
    {
    case SimdLevel::SSE41:
        return "sse4.1";
    case SimdLevel::AVX2:
        return "avx2";
    default:
        return "sse2";
    }
}
