/*
 * Checks the registry of external allocations, which is keyed by address: a second record of a
 * live key logs an error naming both call sites, and the first record stays.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/ExternalAllocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

TEST(ExternalAllocation, SecondRecordOfAKeyIsReportedAndTheFirstKept)
{
    const void* key = reinterpret_cast<const void*>(uintptr_t(0xC0000000u | 42u));
    char expected[512];
    snprintf(expected, sizeof(expected),
             "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", key,
             "Texture.cpp", 10, 4096, "Buffer.cpp", 20, 512);

    LogCapture capture;
    TrackExternalAllocation(key, 4096, nullptr, "Texture.cpp", 10);
    // A null key is ignored without a message.
    TrackExternalAllocation(nullptr, 100, nullptr, "Ignored.cpp", 1);
    EXPECT_TRUE(capture.Entries().empty());
    TrackExternalAllocation(key, 512, nullptr, "Buffer.cpp", 20);
    TrackExternalAllocation(key, 512, nullptr, "Buffer.cpp", 20);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, expected);
    EXPECT_EQ(entries[1].message, expected); // still the first record
    EXPECT_EQ(entries[0].type, kLogTypeError);

    UntrackExternalAllocation(key);
    // Repeated and null removals must be harmless; the Clear below discards anything they log.
    UntrackExternalAllocation(key);
    UntrackExternalAllocation(nullptr);
    capture.Clear();
    // Once untracked, the key can be recorded again without an error.
    TrackExternalAllocation(key, 512, nullptr, "Buffer.cpp", 20);
    EXPECT_TRUE(capture.Entries().empty());
    // The registry outlives this test, so the key is removed again.
    UntrackExternalAllocation(key);
}
