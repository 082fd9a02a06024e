/*
 * Checks that IndexPool reuses freed ids before new ones and rejects ids it has not handed out.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Strings/IndexPool.h"

#include <gtest/gtest.h>

namespace
{
TEST(IndexPool, HandsOutFromOneAndReusesTheLastFreed)
{
    IndexPool pool;
    EXPECT_EQ(pool.Allocate(), 1u);
    EXPECT_EQ(pool.Allocate(), 2u);
    EXPECT_EQ(pool.Allocate(), 3u);
    pool.Free(2);
    EXPECT_EQ(pool.Allocate(), 2u);
    EXPECT_EQ(pool.Allocate(), 4u);
    pool.Free(1);
    pool.Free(3);
    // 3 was freed after 1, so it returns first; with both reused, counting resumes at 5.
    EXPECT_EQ(pool.Allocate(), 3u);
    EXPECT_EQ(pool.Allocate(), 1u);
    EXPECT_EQ(pool.Allocate(), 5u);
}

TEST(IndexPool, RefusesIDsItNeverHandedOut)
{
    LogCapture capture;
    IndexPool pool;
    EXPECT_EQ(pool.Allocate(), 1u);
    // 0 lies below the first id and 7 above the highest; each refusal logs one entry.
    pool.Free(0);
    pool.Free(7);
    EXPECT_EQ(capture.Entries().size(), 2u);
    // The free list is intact.
    EXPECT_EQ(pool.Allocate(), 2u);
    EXPECT_EQ(pool.Allocate(), 3u);
}
} // namespace
