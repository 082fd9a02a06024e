using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace Game.WarTests
{
[TestFixture]
public class WorldGeneratorTests
{
    // Rows: seed, nations, alliances.
    public static readonly object[] s_Worlds = {
        new object[] { 42u, 24, 4 },
        new object[] { 7u, 48, 4 },
        new object[] { 3u, 112, 11 },
        new object[] { 9u, 448, 4 },
        new object[] { 1u, 4, 2 },
    };

    [TestCaseSource("s_Worlds")]
    public void NationsLieOnTheGlobeWithNearNeighboursAndContiguousAlliances(uint seed, int count, int alliances)
    {
        WorldGenerator.World world = WorldGenerator.Generate(seed, count, alliances);
        Assert.AreEqual(count, world.Nations.Length);
        double limit = Math.Sqrt(4.0 * Math.PI / count) * 1.6;
        var perAlliance = new int[alliances + 1];
        foreach (WorldGenerator.Nation nation in world.Nations)
        {
            double radius = Math.Sqrt(nation.X * nation.X + nation.Y * nation.Y + nation.Z * nation.Z);
            Assert.AreEqual(100.0, radius, 1e-9);
            Assert.That(nation.Neighbours.Length, Is.LessThanOrEqualTo(WorldGenerator.MaxNeighbours));
            double last = 0.0;
            foreach (int index in nation.Neighbours)
            {
                double angle = Angle(nation, world.Nations[index]);
                Assert.That(angle, Is.LessThanOrEqualTo(limit + 1e-12));
                Assert.That(angle, Is.GreaterThanOrEqualTo(last), "nearest first");
                last = angle;
            }
            Assert.That(nation.Radius, Is.GreaterThan(0.0));
            perAlliance[nation.Alliance]++;
            CollectionAssert.AreEqual(new[] { nation.Alliance != 0 ? 1 : 0, 0, 0 }, nation.Rockets);
        }
        for (int a = 1; a <= alliances; ++a)
        {
            Assert.That(perAlliance[a], Is.GreaterThan(0), "alliance " + a + " has a region");
            Assert.AreEqual(perAlliance[a], Reachable(world, a), "alliance " + a + " is one region");
        }
        Assert.AreEqual(Math.Max(alliances * 2, (int)(count * 0.75)), count - perAlliance[0], "a quarter is neutral");
    }

    [Test]
    public void TheSameCountsAndSeedMakeTheSameWorld()
    {
        string first = WorldGenerator.ToJson(WorldGenerator.Generate(42u, 24, 4));
        Assert.AreEqual(first, WorldGenerator.ToJson(WorldGenerator.Generate(42u, 24, 4)));
        Assert.AreNotEqual(first, WorldGenerator.ToJson(WorldGenerator.Generate(43u, 24, 4)));
        StringAssert.StartsWith("{\n  \"seed\": 42,\n  \"nations\": 24,\n  \"alliances\": 4,", first);
    }

    // Rows: nations, alliances, a text the refusal names.
    public static readonly object[] s_BadCounts = {
        new object[] { 1, 2, "nations must be" },
        new object[] { 5000, 4, "nations must be" },
        new object[] { 24, 1, "alliances must be" },
        new object[] { 24, 12, "alliances must be" },
        new object[] { 7, 4, "too few" },
    };

    [TestCaseSource("s_BadCounts")]
    public void CountsOutOfRangeAreRefused(int nations, int alliances, string message)
    {
        var refused = Assert.Throws<ArgumentException>(() => WorldGenerator.Generate(1u, nations, alliances));
        StringAssert.Contains(message, refused.Message);
    }

    // The alliance's nations reached from its first through neighbours of the same alliance.
    static int Reachable(WorldGenerator.World world, int alliance)
    {
        var linked = new List<int>[world.Nations.Length];
        for (int i = 0; i < linked.Length; ++i)
            linked[i] = new List<int>();
        foreach (WorldGenerator.Nation nation in world.Nations)
        {
            foreach (int other in nation.Neighbours)
            {
                linked[nation.Index].Add(other);
                linked[other].Add(nation.Index);
            }
        }
        int start = Array.FindIndex(world.Nations, n => n.Alliance == alliance);
        var seen = new HashSet<int> { start };
        var queue = new Queue<int>(new[] { start });
        while (queue.Count > 0)
        {
            foreach (int next in linked[queue.Dequeue()])
            {
                if (world.Nations[next].Alliance == alliance && seen.Add(next))
                    queue.Enqueue(next);
            }
        }
        return seen.Count;
    }

    static double Angle(WorldGenerator.Nation a, WorldGenerator.Nation b)
    {
        double dot = (a.X * b.X + a.Y * b.Y + a.Z * b.Z) / 10000.0;
        return Math.Acos(Math.Max(-1.0, Math.Min(1.0, dot)));
    }
}
}
