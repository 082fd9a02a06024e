/*
 * Checks a queue that spreads path searches over several updates. Request returns a handle, Update
 * spends a budget of search steps, and GetRequestStatus and GetPathResult follow the handle until
 * the result is collected or dropped. A result also carries a stamp of the mesh's change counter,
 * which tells its user whether the path was planned on the present mesh.
 */
#include "Runtime/Navigation/Crowd/PathQueue.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

namespace
{
struct QueueFixture
{
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 2\ntile-size 8\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    PathQueue queue;
    dtQueryFilter filter;
    float from[3] = {0.5f, 0, 0.5f};
    float to[3] = {15.5f, 0, 15.5f};
    dtRef fromRef = 0, toRef = 0;

    QueueFixture()
    {
        EXPECT_TRUE(queue.Init(256, 4096, mesh.get()));
        fromRef = TestPolyAt(*query, from[0], 0, from[2]);
        toRef = TestPolyAt(*query, to[0], 0, to[2]);
    }
    // Asks for the same corner-to-corner path each time, long enough that a small budget does not
    // finish it.
    uint32_t Request() { return queue.Request(fromRef, toRef, from, to, filter); }
};
} // namespace

TEST(PathQueue, NinthRequestIsRefused)
{
    QueueFixture f;
    for (int i = 0; i < PathQueue::kSlotCount; ++i)
        EXPECT_NE(f.Request(), 0u);
    EXPECT_EQ(f.Request(), 0u);
}

TEST(PathQueue, UncollectedResultIsDroppedOnTheThirdUpdate)
{
    QueueFixture f;
    const uint32_t handle = f.Request();
    // A budget this large finishes the search at once. Two more updates keep the uncollected
    // result; the third frees it, and the handle then fails for both status and path.
    f.queue.Update(100000);
    EXPECT_EQ(f.queue.GetRequestStatus(handle), kNavStatusSuccess);
    f.queue.Update(100);
    f.queue.Update(100);
    EXPECT_EQ(f.queue.GetRequestStatus(handle), kNavStatusSuccess);
    f.queue.Update(100);
    EXPECT_EQ(f.queue.GetRequestStatus(handle), kNavStatusFailure);
    dtRef path[256];
    int count = 0;
    EXPECT_EQ(f.queue.GetPathResult(handle, path, &count, nullptr, 256), kNavStatusFailure);
}

TEST(PathQueue, HandlesSkipZero)
{
    QueueFixture f;
    // The next handle after the highest value would wrap to 0, which means a refused request, so 1
    // follows.
    f.queue.SetNextHandle(0xFFFFFFFFu);
    EXPECT_EQ(f.Request(), 0xFFFFFFFFu);
    EXPECT_EQ(f.Request(), 1u);
}

TEST(PathQueue, BudgetSpentResumesTheSameSearchFirst)
{
    QueueFixture f;
    const uint32_t first = f.Request();
    const uint32_t second = f.Request();
    f.queue.Update(5);
    EXPECT_EQ(f.queue.GetRequestStatus(first), kNavStatusInProgress);
    // The first search used up the budget of 5, so the second has no status yet.
    EXPECT_EQ(f.queue.GetRequestStatus(second), 0u); // not started
    for (int i = 0; i < 200 && f.queue.GetRequestStatus(first) == kNavStatusInProgress; ++i)
        f.queue.Update(5);
    EXPECT_EQ(f.queue.GetRequestStatus(first), kNavStatusSuccess);
    dtRef path[256];
    int count = 0;
    uint32_t stamp = 0;
    EXPECT_EQ(f.queue.GetPathResult(first, path, &count, &stamp, 256), kNavStatusSuccess);
    EXPECT_GT(count, 10);
    EXPECT_EQ(path[0], f.fromRef);
    EXPECT_EQ(path[count - 1], f.toRef);
    EXPECT_EQ(stamp, f.mesh->getChangeCounter());
}

TEST(PathQueue, InvalidateStampOnlyWhileSearching)
{
    QueueFixture f;
    const uint32_t running = f.Request();
    f.queue.Update(3);
    f.queue.InvalidateStamp(running);
    while (f.queue.GetRequestStatus(running) == kNavStatusInProgress)
        f.queue.Update(1000);
    dtRef path[256];
    int count = 0;
    // Starts at a value that is not expected, so the 0 below must have been written by the queue.
    uint32_t stamp = 99;
    f.queue.GetPathResult(running, path, &count, &stamp, 256);
    EXPECT_EQ(stamp, 0u);

    const uint32_t finished = f.Request();
    f.queue.Update(100000);
    // Comes after the search has ended, so the stamp stays valid.
    f.queue.InvalidateStamp(finished);
    f.queue.GetPathResult(finished, path, &count, &stamp, 256);
    EXPECT_EQ(stamp, f.mesh->getChangeCounter());
}
