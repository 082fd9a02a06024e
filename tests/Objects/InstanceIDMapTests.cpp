/*
 * Checks a hash map from instance IDs to object pointers that keeps a power-of-two table, marks
 * erased buckets and rebuilds itself larger or smaller. Fixed cases cover insertion, erasure,
 * marker keys, growth, shrinking and reserving, while a long random run compares the map with a
 * std::unordered_map. The pointers are made-up addresses derived from the ID, so a wrong bucket
 * shows up as a wrong pointer.
 */
#include "Runtime/Objects/InstanceIDMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace
{
// The result must not be dereferenced. The cast to unsigned makes negative IDs wrap in a defined
// way: 2 gives 0x100020, and -12 gives 0x000FFF40.
Object* FakeObject(int32_t id)
{
    // The map only stores the pointer; any distinct 16-aligned value will do.
    return reinterpret_cast<Object*>(static_cast<uintptr_t>(0x100000 + (uint32_t)id * 16u));
}

void ExpectInvariants(const InstanceIDMap& map)
{
    const size_t buckets = map.GetBucketCount();
    EXPECT_GE(buckets, InstanceIDMap::kMinimumBucketCount);
    // A power of two shares no bit with its predecessor: 32 & 31 is 0, while 48 & 47 is 32.
    EXPECT_EQ(buckets & (buckets - 1), 0u) << "bucket count must be a power of two";
    // Used buckets include erased ones, not just live entries. Keeping them to half of the table
    // leaves empty buckets at which a probe for an absent ID can stop.
    EXPECT_LE(map.GetUsedBucketCount(), buckets / 2);
}
} // namespace

TEST(InstanceIDMap, InsertFindErase)
{
    InstanceIDMap map(32);
    EXPECT_TRUE(map.Insert(-12, FakeObject(-12)));
    EXPECT_TRUE(map.Insert(2, FakeObject(2)));
    EXPECT_EQ(map.Find(-12), FakeObject(-12));
    EXPECT_EQ(map.Find(2), FakeObject(2));
    EXPECT_EQ(map.Find(4), nullptr);

    // A second insertion of a present ID keeps the first object.
    EXPECT_FALSE(map.Insert(2, FakeObject(4)));
    EXPECT_EQ(map.Find(2), FakeObject(2));

    // The marker keys are never IDs.
    EXPECT_FALSE(map.Insert(InstanceIDMap::kEmptyKey, FakeObject(1)));
    EXPECT_FALSE(map.Insert(InstanceIDMap::kErasedKey, FakeObject(1)));
    EXPECT_EQ(map.Find(InstanceIDMap::kEmptyKey), nullptr);
    EXPECT_EQ(map.Find(InstanceIDMap::kErasedKey), nullptr);

    EXPECT_TRUE(map.Erase(-12));
    EXPECT_FALSE(map.Erase(-12));
    EXPECT_EQ(map.Find(-12), nullptr);
    EXPECT_EQ(map.Find(2), FakeObject(2));
    EXPECT_EQ(map.GetCount(), 1u);

    // Every entry erased: nothing is found, though the erased buckets remain.
    EXPECT_TRUE(map.Erase(2));
    EXPECT_EQ(map.GetCount(), 0u);
    EXPECT_GT(map.GetUsedBucketCount(), 0u);
    EXPECT_EQ(map.Find(2), nullptr);
    EXPECT_EQ(map.Find(-12), nullptr);
}

TEST(InstanceIDMap, StartsLargeAndShrinksAfterErasure)
{
    InstanceIDMap map;
    EXPECT_EQ(map.GetBucketCount(), 0x20000u);
    for (int32_t id = 2; id <= 20; id += 2)
        map.Insert(id, FakeObject(id));
    // Insertion does not shrink the table, however sparse it is; the erasure below does.
    EXPECT_EQ(map.GetBucketCount(), 0x20000u);
    // Ten entries are far below a fifth of the table: it halves down to 32.
    map.Erase(2);
    // Nine entries are left. A fifth of 64 is 12.8, so that size is still halved; a fifth of 32 is
    // 6.4, so the halving stops there.
    EXPECT_EQ(map.GetBucketCount(), 32u);
    for (int32_t id = 4; id <= 20; id += 2)
        EXPECT_EQ(map.Find(id), FakeObject(id));
    ExpectInvariants(map);
}

TEST(InstanceIDMap, GrowsToHoldManyEntries)
{
    // Starts small so that the insertions force repeated rebuilds. IDs run from -12 down to
    // -400010, and 200000 entries at no more than half full need at least 524288 buckets.
    InstanceIDMap map(32);
    const int32_t count = 200000;
    for (int32_t i = 1; i <= count; ++i)
        ASSERT_TRUE(map.Insert(-10 - 2 * i, FakeObject(-10 - 2 * i)));
    EXPECT_EQ(map.GetCount(), (size_t)count);
    ExpectInvariants(map);
    for (int32_t i = 1; i <= count; ++i)
        ASSERT_EQ(map.Find(-10 - 2 * i), FakeObject(-10 - 2 * i));
}

TEST(InstanceIDMap, RandomWorkloadMatchesModel)
{
    // Erased buckets must be stepped over by lookups and reused by insertions; rebuilds in
    // both directions must keep every live entry.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int32_t> pickID(-3000, 3000);
    std::uniform_int_distribution<int> pickOp(0, 9);
    InstanceIDMap map(32);
    std::unordered_map<int32_t, Object*> model;

    for (int step = 0; step < 200000; ++step)
    {
        // Even IDs from -6000 to 6000: about six thousand values over 200000 steps, so the same
        // IDs are inserted, erased and inserted again many times.
        const int32_t id = pickID(random) * 2;
        // The map refuses this key but the model would accept it, so the two would drift apart.
        if (id == InstanceIDMap::kErasedKey)
            continue;
        // Half of the steps insert, three in ten erase and two in ten look up.
        const int op = pickOp(random);
        if (op < 5)
        {
            // emplace reports false and keeps the old value when the key is present, the same
            // contract as Insert.
            ASSERT_EQ(map.Insert(id, FakeObject(id)), model.emplace(id, FakeObject(id)).second)
                << "step " << step;
        }
        else if (op < 8)
        {
            ASSERT_EQ(map.Erase(id), model.erase(id) == 1) << "step " << step;
        }
        else
        {
            auto found = model.find(id);
            ASSERT_EQ(map.Find(id), found != model.end() ? found->second : nullptr) << "step " << step;
        }
    }
    EXPECT_EQ(map.GetCount(), model.size());
    size_t visited = 0;
    map.ForEach(
        [&](int32_t id, Object* object)
        {
            ++visited;
            // at() throws for an ID the model lacks; together with the visit count this catches
            // stray, repeated and skipped entries.
            EXPECT_EQ(model.at(id), object);
        });
    EXPECT_EQ(visited, model.size());
    ExpectInvariants(map);
}

TEST(InstanceIDMap, ReserveMakesRoomOnceAndKeepsEntries)
{
    InstanceIDMap map(InstanceIDMap::kMinimumBucketCount);
    for (int32_t id = 2; id <= 20; id += 2)
        map.Insert(id, FakeObject(id));
    map.Erase(4);
    map.Reserve(10000);
    const size_t buckets = map.GetBucketCount();
    // Nine entries are live, so half of the table must exceed 10009; 32768 buckets is the smallest
    // power of two that allows it.
    EXPECT_GT(buckets / 2, map.GetCount() + 10000);
    EXPECT_EQ(map.GetUsedBucketCount(), map.GetCount()); // erased buckets dropped on the way
    for (int32_t id = 1000; id < 1000 + 2 * 10000; id += 2)
        ASSERT_TRUE(map.Insert(id, FakeObject(id)));
    // The ten thousand insertions fitted without a rebuild, which is the point of reserving.
    EXPECT_EQ(map.GetBucketCount(), buckets);
    EXPECT_EQ(map.Find(4), nullptr);
    for (int32_t id = 2; id <= 20; id += 2)
    {
        if (id == 4)
            continue;
        EXPECT_EQ(map.Find(id), FakeObject(id));
    }
    // Room there already: nothing moves.
    map.Reserve(1);
    EXPECT_EQ(map.GetBucketCount(), buckets);
}
