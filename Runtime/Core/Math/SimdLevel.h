#pragma once

// Which instruction set the wide math kernels use, chosen once from what the processor has.
// Every level gives bit-identical results: the wide variants do the same single-precision
// multiplies and adds in the same order as the SSE2 path (no fused multiply-add).
//
// The environment setting VORNA_SIMD ("sse2", "sse4.1" or "avx2") caps the level at start-up, so
// a machine can be run on the plain path; tests and benchmarks switch with SetSimdLevel.

enum class SimdLevel : int
{
    SSE2 = 0, // the portable path: SSE2 on x86-64, plain arrays elsewhere
    SSE41 = 1,
    AVX2 = 2,
};

// The highest level the processor (and the operating system's saved state) supports.
SimdLevel GetSupportedSimdLevel();
// The level the kernels use now: the supported one, capped by VORNA_SIMD. Any thread.
SimdLevel GetSimdLevel();
// Uses `level`, lowered to the supported one; returns the previous level. Not while kernels run
// on other threads (tests and benchmarks set it between runs).
SimdLevel SetSimdLevel(SimdLevel level);
// "sse2", "sse4.1", "avx2".
const char* GetSimdLevelName(SimdLevel level);

// SetSimdLevel for one scope (tests and benchmarks that run each level in turn).
class ScopedSimdLevel
{
  public:
    explicit ScopedSimdLevel(SimdLevel level) : m_Previous(SetSimdLevel(level)) {}
    ~ScopedSimdLevel() { SetSimdLevel(m_Previous); }
    ScopedSimdLevel(const ScopedSimdLevel&) = delete;
    ScopedSimdLevel& operator=(const ScopedSimdLevel&) = delete;

  private:
    SimdLevel m_Previous;
};

// Wide variants are compiled per function for their instruction set, so the rest of the build
// stays at the baseline and runs on any x86-64 processor.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && !defined(VORNA_MATH_SCALAR)
#define VORNA_SIMD_X86 1
#define VORNA_TARGET_SSE41 __attribute__((target("sse4.1")))
#define VORNA_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define VORNA_SIMD_X86 0
#endif
