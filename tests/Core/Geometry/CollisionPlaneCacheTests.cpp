/*
 * Drives a cache that files a plane and two integers under a position cell and a main direction
 * axis. The tests pin which positions and directions share a key, then how Insert and Find report
 * new, replaced and absent entries, then keys that coincide with the table's own markers and
 * positions too large for an integer cell. The last test compares thousands of random insertions
 * with a std::map while the table grows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <tuple>

#include "Runtime/Core/Geometry/CollisionPlaneCache.h"

namespace
{
// Cell size on x and z; a cell is four times as tall on y, so 2 units here.
const float kCell = 0.5f;
}

TEST(CollisionPlaneCache, KeysByCellAndDirection)
{
    struct Row
    {
        const char* name;
        Vector3f p1, d1, p2, d2;
        bool sameKey;
    };
    // Coordinates are floored to cells: 1.95 / 2 on y gives row 0 and 2 / 2 gives row 1. The
    // unequal rows compare hashed keys rather than cells, so they also depend on the hash keeping
    // these cells apart.
    const Row rows[] = {
        {"same cell, both mainly +x", Vector3f(0.1f, 0.2f, 0.3f), Vector3f(1, 0.5f, 0),
         Vector3f(0.4f, 0.1f, 0.2f), Vector3f(2, -1, 0), true},
        {"same cell, +x against -x", Vector3f(0.1f, 0.2f, 0.3f), Vector3f(1, 0.5f, 0),
         Vector3f(0.1f, 0.2f, 0.3f), Vector3f(-1, 0, 0), false},
        {"y = 3.9 cells and y = 0 share a row", Vector3f(0.1f, 3.9f * kCell, 0), Vector3f(0, 1, 0),
         Vector3f(0.1f, 0, 0), Vector3f(0, 1, 0), true},
        {"y = 4 cells starts the next row", Vector3f(0.1f, 4.0f * kCell, 0), Vector3f(0, 1, 0),
         Vector3f(0.1f, 0, 0), Vector3f(0, 1, 0), false},
        {"neighbouring cell on x", Vector3f(0.49f, 0, 0), Vector3f(0, 0, 1), Vector3f(0.51f, 0, 0),
         Vector3f(0, 0, 1), false},
        {"negative coordinates floor downwards", Vector3f(-0.1f, 0, 0), Vector3f(0, 0, 1),
         Vector3f(0.1f, 0, 0), Vector3f(0, 0, 1), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.sameKey, CollisionPlaneCache::ComputeKey(row.p1, row.d1, kCell) ==
                                   CollisionPlaneCache::ComputeKey(row.p2, row.d2, kCell));
    }

    struct Direction
    {
        Vector3f d;
        uint32_t code;
    };
    // Codes 0 to 5 stand for +x, -x, +y, -y, +z, -z along the largest component. Ties go to the
    // earlier axis, so (0, -1, 1) gives 3, and a component must be above zero to count as
    // positive, so the zero vector gives 1.
    const Direction directions[] = {
        {Vector3f(1, 0, 0), 0},  {Vector3f(-1, 0.5f, 0), 1}, {Vector3f(0, 2, 1), 2},
        {Vector3f(0, -2, 1), 3}, {Vector3f(0, 1, 3), 4},     {Vector3f(0, 1, -3), 5},
        {Vector3f(1, 1, 1), 0},  {Vector3f(0, -1, 1), 3},    {Vector3f(0, 0, 0), 1},
    };
    for (const Direction& d : directions)
        EXPECT_EQ(d.code, CollisionPlaneCache::DirectionCode(d.d));

    // The key is the cell hash with the direction code in its low bits.
    EXPECT_EQ(CollisionPlaneCache::HashCell(2, -1, 3) ^ 5u,
              CollisionPlaneCache::ComputeKey(Vector3f(1.2f, -0.5f, 1.7f), Vector3f(0, 0, -1), kCell));
}

TEST(CollisionPlaneCache, InsertOverwritesAndFindCopiesOut)
{
    CollisionPlaneCache cache;
    Plane plane;
    int32_t a = 0, b = 0;
    EXPECT_FALSE(cache.Find(Vector3f(1, 1, 1), Vector3f(1, 0, 0), plane, a, b, kCell));

    // Insert returns true for a new key and false when it replaces an entry.
    EXPECT_TRUE(cache.Insert(Vector3f(1, 1, 1), Vector3f(1, 0, 0), Plane(0, 1, 0, -2), 10, 20, kCell));
    // The query differs from the stored point but shares its cell: 1.1 and 1.3 over 0.5 floor to
    // 2, 1.2 over 2 floors to 0, and (3, 1, 1) is still mainly +x.
    ASSERT_TRUE(cache.Find(Vector3f(1.1f, 1.2f, 1.3f), Vector3f(3, 1, 1), plane, a, b, kCell));
    EXPECT_EQ(Vector3f(0, 1, 0), plane.normal);
    EXPECT_EQ(-2.0f, plane.distance);
    EXPECT_EQ(10, a);
    EXPECT_EQ(20, b);

    EXPECT_FALSE(cache.Insert(Vector3f(1, 1, 1), Vector3f(1, 0, 0), Plane(1, 0, 0, 5), 11, 21, kCell));
    ASSERT_TRUE(cache.Find(Vector3f(1, 1, 1), Vector3f(1, 0, 0), plane, a, b, kCell));
    EXPECT_EQ(5.0f, plane.distance);
    EXPECT_EQ(11, a);
    // Replacing reuses the entry, so the count stays at 1.
    EXPECT_EQ(1, cache.GetEntryCount());
    EXPECT_FALSE(cache.Find(Vector3f(1, 1, 1), Vector3f(-1, 0, 0), plane, a, b, kCell));
}

TEST(CollisionPlaneCache, MarkerKeysAndExtremePositionsAreStorable)
{
    // Cell (0, 0, 0) with code 0 is the erased marker's key; the saturated cell with code 0
    // the empty marker's. Both still store and find their entries.
    CollisionPlaneCache cache;
    const Vector3f origin(0.1f, 0.1f, 0.1f), farAway(1e30f, 1e30f, 1e30f);
    EXPECT_TRUE(cache.Insert(origin, Vector3f(1, 0, 0), Plane(0, 0, 1, 1), 1, 2, kCell));
    EXPECT_TRUE(cache.Insert(farAway, Vector3f(1, 0, 0), Plane(0, 0, 1, 3), 3, 4, kCell));
    // The saturated cell must be recognised as already present, so this replaces the entry instead
    // of adding one.
    EXPECT_FALSE(cache.Insert(farAway, Vector3f(1, 0, 0), Plane(0, 0, 1, 5), 5, 6, kCell));
    Plane plane;
    int32_t a = 0, b = 0;
    ASSERT_TRUE(cache.Find(origin, Vector3f(1, 0, 0), plane, a, b, kCell));
    EXPECT_EQ(1, a);
    ASSERT_TRUE(cache.Find(farAway, Vector3f(1, 0, 0), plane, a, b, kCell));
    EXPECT_EQ(5, a);
    EXPECT_EQ(2, cache.GetEntryCount());

    // NaN, infinite and huge negative positions and a zero cell size make keys without
    // undefined conversions.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each Insert must report a new key, so these three positions need keys that differ from each
    // other and from the two stored above.
    for (const Vector3f& p : {Vector3f(nan, 0, 0), Vector3f(-inf, inf, 0), Vector3f(-1e30f, 0, 1e30f)})
    {
        EXPECT_TRUE(cache.Insert(p, Vector3f(0, 1, 0), Plane(), 7, 8, kCell));
        EXPECT_TRUE(cache.Find(p, Vector3f(0, 1, 0), plane, a, b, kCell));
    }
    EXPECT_TRUE(cache.Insert(Vector3f(1, 2, 3), Vector3f(0, 0, 1), Plane(), 9, 9, 0.0f));
}

TEST(CollisionPlaneCache, GrowsAndAgreesWithAModel)
{
    // Random queries with a fixed seed against a std::map keyed by cell and direction code.
    CollisionPlaneCache cache;
    EXPECT_EQ(32, cache.GetBucketCount());
    std::map<std::tuple<int, int, int, uint32_t>, int32_t> model;
    // The engine gives the same sequence everywhere, but the distributions are left to the
    // standard library, so the queries may differ between platforms. The checks hold for any
    // sequence.
    std::mt19937 random(99);
    std::uniform_int_distribution<int> cell(-40, 40);
    std::uniform_int_distribution<int> axis(0, 5);
    for (int i = 0; i < 5000; ++i)
    {
        const int x = cell(random), y = cell(random), z = cell(random);
        const int code = axis(random);
        Vector3f d;
        // Code 5 sets component 2 to -1, which is -z. The other two components rely on a default
        // Vector3f being zero.
        d[code / 2] = (code % 2) ? -1.0f : 1.0f;
        // The half-cell offset aims at the middle of the cell, where rounding can't push the point
        // into a neighbour.
        const Vector3f p((x + 0.5f) * kCell, (y + 0.5f) * 4.0f * kCell, (z + 0.5f) * kCell);
        const auto key = std::make_tuple(x, y, z, uint32_t(code));
        // This must be looked up before the assignment below, because operator[] adds the key.
        const bool isNew = model.find(key) == model.end();
        model[key] = i;
        ASSERT_EQ(isNew, cache.Insert(p, d, Plane(), i, -i, kCell)) << i;
    }
    EXPECT_EQ(int(model.size()), cache.GetEntryCount());
    // At least half of the buckets stay free, and the next check holds only for a power of two.
    EXPECT_GE(cache.GetBucketCount(), 2 * cache.GetEntryCount());
    EXPECT_EQ(0, cache.GetBucketCount() & (cache.GetBucketCount() - 1));
    // Later values overwrite earlier ones in the model, so the cache must return the last i
    // inserted for each key.
    for (const auto& [key, value] : model)
    {
        const auto [x, y, z, code] = key;
        Vector3f d;
        d[code / 2] = (code % 2) ? -1.0f : 1.0f;
        const Vector3f p((x + 0.5f) * kCell, (y + 0.5f) * 4.0f * kCell, (z + 0.5f) * kCell);
        Plane plane;
        int32_t a = 0, b = 0;
        ASSERT_TRUE(cache.Find(p, d, plane, a, b, kCell));
        EXPECT_EQ(value, a);
        EXPECT_EQ(-value, b);
    }
}
