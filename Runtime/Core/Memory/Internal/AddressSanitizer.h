#pragma once

// Whether this build runs under AddressSanitizer (either compiler), and the marks that memory
// kept for reuse uses so that touching it while kept is reported. Without the sanitizer the
// marks compile to nothing.
#if defined(__SANITIZE_ADDRESS__)
#define VORNA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNA_ASAN 1
#endif
#endif

#if defined(VORNA_ASAN)
#include <sanitizer/asan_interface.h>
#define VORNA_ASAN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VORNA_ASAN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
// For functions that read or write poisoned bookkeeping on purpose.
#define VORNA_ASAN_UNCHECKED __attribute__((no_sanitize("address")))
inline constexpr bool kAddressSanitizer = true;
#else
#define VORNA_ASAN_POISON(p, n) ((void)(p), (void)(n))
#define VORNA_ASAN_UNPOISON(p, n) ((void)(p), (void)(n))
#define VORNA_ASAN_UNCHECKED
inline constexpr bool kAddressSanitizer = false;
#endif
