/*
 * Checks two containers of the path search: a pool of fixed size that keeps one node per reference
 * in hash buckets, and a heap of open nodes that pops the smallest total first.
 */
#include "Runtime/Navigation/Core/NavMeshNodePool.h"

#include <gtest/gtest.h>

TEST(NavMeshNodePool, FullPoolGivesNoneAndKeepsItsNodes)
{
    dtSearchNodePool pool(64, 32);
    for (dtRef ref = 1; ref <= 64; ++ref)
        ASSERT_NE(pool.getNode(ref * 7919u), nullptr);
    EXPECT_EQ(pool.getNode(65 * 7919u), nullptr);
    for (dtRef ref = 1; ref <= 64; ++ref)
        EXPECT_EQ(pool.findNode(ref * 7919u)->id, ref * 7919u);
    // A full pool refuses new references but still returns the node of one it already holds.
    EXPECT_EQ(pool.getNode(3 * 7919u), pool.findNode(3 * 7919u));
}

TEST(NavMeshNodePool, SameBucketFoundInEitherOrder)
{
    dtSearchNodePool pool(8, 4);
    dtRef a = 1, b = 2;
    // The pool has 4 buckets, so the lowest two hash bits choose one; b moves on until it shares
    // a's bucket.
    while ((NavHashRef(b) & 3u) != (NavHashRef(a) & 3u))
        ++b;
    for (int order = 0; order < 2; ++order)
    {
        SCOPED_TRACE(order);
        pool.clearNodes();
        EXPECT_EQ(pool.findNode(a), nullptr);
        pool.getNode(order == 0 ? a : b);
        pool.getNode(order == 0 ? b : a);
        ASSERT_NE(pool.findNode(a), nullptr);
        ASSERT_NE(pool.findNode(b), nullptr);
        EXPECT_EQ(pool.findNode(a)->id, a);
        EXPECT_EQ(pool.findNode(b)->id, b);
        EXPECT_EQ(pool.getNodeCount(), 2);
    }
}

TEST(NavMeshNodePool, OpenListPopsByTotalAndKeepsEqualsBelow)
{
    dtSearchNode nodes[6] = {};
    const float totals[6] = {5, 3, 8, 3, 1, 9};
    dtOpenList list(8);
    for (int i = 0; i < 6; ++i)
    {
        nodes[i].total = totals[i];
        list.push(&nodes[i]);
    }
    // nodes[3] has the total of its parent nodes[1] and stays below it.
    EXPECT_EQ(list.pop(), &nodes[4]);
    EXPECT_EQ(list.pop(), &nodes[1]);
    EXPECT_EQ(list.pop(), &nodes[3]);
    // Dropping from 9 to 4 puts it ahead of the remaining 5 and 8; modify has to be called after
    // the change to restore the order.
    nodes[5].total = 4; // falls while open
    list.modify(&nodes[5]);
    EXPECT_EQ(list.pop(), &nodes[5]);
    EXPECT_EQ(list.pop(), &nodes[0]);
    EXPECT_EQ(list.pop(), &nodes[2]);
    EXPECT_TRUE(list.empty());
}
