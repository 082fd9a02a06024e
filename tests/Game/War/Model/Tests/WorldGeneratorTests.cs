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
        new object[] { 42u, 24, 4 }, new object[] { 7u, 48, 4 }, new object[] { 3u, 112, 11 },
        new object[] { 9u, 448, 4 }, new object[] { 1u, 4, 2 },
    };

    [TestCaseSource("s_Worlds")]
    public void NationsLieOnTheGlobeWithNearNeighboursAndContiguousAlliances(uint seed, int count,
                                                                             int alliances)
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
        Assert.AreEqual(Math.Max(alliances * 2, (int)(count * 0.75)), count - perAlliance[0],
                        "a quarter is neutral");
    }

    [Test]
    public void TheSameCountsAndSeedMakeTheSameWorld()
    {
        string first = WorldGenerator.ToJson(WorldGenerator.Generate(42u, 24, 4));
        Assert.AreEqual(first, WorldGenerator.ToJson(WorldGenerator.Generate(42u, 24, 4)));
        Assert.AreNotEqual(first, WorldGenerator.ToJson(WorldGenerator.Generate(43u, 24, 4)));
        StringAssert.StartsWith("{\n  \"seed\": 42,\n  \"nations\": 24,\n  \"alliances\": 4,", first);
    }

    // The worlds made before caps existed keep every byte (the wars' stored hashes rest on them).
    [Test]
    public void AWorldWithoutACapIsTheWholeGlobeAsBefore()
    {
        string text = WorldGenerator.ToJson(WorldGenerator.Generate(42u, 24, 4, null));
        Assert.AreEqual(text, WorldGenerator.ToJson(WorldGenerator.Generate(42u, 24, 4)));
        byte[] digest = System.Security.Cryptography.SHA256.Create().ComputeHash(
            System.Text.Encoding.UTF8.GetBytes(text));
        Assert.AreEqual("731e73c37a4f17236d7d652e421a5ff5c2a123bbabcc23a316ccf2b3fc3e5a5b",
                        BitConverter.ToString(digest).Replace("-", "").ToLowerInvariant());
    }

    // The game level's small world: twelve nations on a 26-degree cap facing the first alliance's
    // viewpoint; every nation has a neighbour a short-range rocket reaches (35 units), and the
    // alliances are still contiguous regions.
    [Test]
    public void ACapKeepsFewNationsWithinShortReachOfTheirNeighbours()
    {
        var cap = new WorldGenerator.Cap { HalfAngle = 26.0, Pitch = 37.0, Yaw = 8.0 };
        WorldGenerator.World world = WorldGenerator.Generate(32u, 12, 3, cap);
        double pitch = 37.0 * Math.PI / 180.0, yaw = 8.0 * Math.PI / 180.0;
        double cx = -Math.Sin(yaw) * Math.Cos(pitch), cy = Math.Sin(pitch),
               cz = -Math.Cos(yaw) * Math.Cos(pitch);
        var perAlliance = new int[4];
        foreach (WorldGenerator.Nation nation in world.Nations)
        {
            double radius = Math.Sqrt(nation.X * nation.X + nation.Y * nation.Y + nation.Z * nation.Z);
            Assert.AreEqual(100.0, radius, 1e-9);
            double fromCentre =
                Math.Acos((nation.X * cx + nation.Y * cy + nation.Z * cz) / 100.0) * 180.0 / Math.PI;
            Assert.That(fromCentre, Is.LessThanOrEqualTo(26.0 + 1e-9), nation.Name + " lies on the cap");
            Assert.That(nation.Neighbours.Length, Is.GreaterThan(0), nation.Name);
            Assert.That(Distance(nation, world.Nations[nation.Neighbours[0]]), Is.LessThanOrEqualTo(35.0),
                        nation.Name + "'s nearest neighbour is in short reach");
            perAlliance[nation.Alliance]++;
        }
        for (int a = 1; a <= 3; ++a)
            Assert.AreEqual(perAlliance[a], Reachable(world, a), "alliance " + a + " is one region");
        CollectionAssert.AreEqual(new[] { 3, 3, 3, 3 }, perAlliance);
    }

    [Test]
    public void ACapNeedsAHalfAngleAboveNothing()
    {
        var refused = Assert.Throws<ArgumentException>(
            () => WorldGenerator.Generate(1u, 12, 3, new WorldGenerator.Cap { HalfAngle = 0.0 }));
        StringAssert.Contains("half-angle", refused.Message);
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

    static double Distance(WorldGenerator.Nation a, WorldGenerator.Nation b)
    {
        double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
        return Math.Sqrt(dx * dx + dy * dy + dz * dz);
    }

    static double Angle(WorldGenerator.Nation a, WorldGenerator.Nation b)
    {
        double dot = (a.X * b.X + a.Y * b.Y + a.Z * b.Z) / 10000.0;
        return Math.Acos(Math.Max(-1.0, Math.Min(1.0, dot)));
    }
}
}
