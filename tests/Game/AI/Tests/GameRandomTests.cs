using System.Collections.Generic;
using NUnit.Framework;

namespace Game.AITests
{
[TestFixture]
public class GameRandomTests
{
    [TearDown]
    public void Clear()
    {
        AIState.Clear();
    }

    [TestCase(0u)]
    [TestCase(1700000000u)]
    public void AGeneratorDrawsAsTheEnginesOfTheSameSeed(uint seed)
    {
        var random = new GameRandom(seed);
        EngineRandom.Seed(seed);
        for (int i = 0; i < 50; ++i)
        {
            Assert.AreEqual(VornaEngine.Random.value, random.Value);
            Assert.AreEqual(VornaEngine.Random.Range(-3, 1000), random.Range(-3, 1000));
            Assert.AreEqual(VornaEngine.Random.Range(2.5f, -4f), random.Range(2.5f, -4f));
        }
    }

    [Test]
    public void DrawsStayInTheirRanges()
    {
        var random = new GameRandom(7u);
        for (int i = 0; i < 2000; ++i)
        {
            double d = random.NextDouble();
            Assert.IsTrue(d >= 0.0 && d < 1.0, d.ToString());
            int n = random.Next(-2, 3);
            Assert.IsTrue(n >= -2 && n < 3, n.ToString());
        }
        Assert.AreEqual(4, random.Next(4, 4));
        Assert.AreEqual(4, random.Next(4, 1));
    }

    static List<uint> Draws(GameRandom random, int count)
    {
        var draws = new List<uint>();
        for (int i = 0; i < count; ++i)
            draws.Add(random.NextUInt());
        return draws;
    }

    [Test]
    public void EqualRootSeedsGiveEqualStreams()
    {
        GameRandom.SetRootSeed(42u);
        var first = Draws(GameRandom.Create(GameRandom.Owner.Decision, 3), 20);
        var firstShared = Draws(GameRandom.Shared, 20);
        GameRandom.SetRootSeed(42u);
        CollectionAssert.AreEqual(first, Draws(GameRandom.Create(GameRandom.Owner.Decision, 3), 20));
        CollectionAssert.AreEqual(firstShared, Draws(GameRandom.Shared, 20));
        GameRandom.SetRootSeed(43u);
        CollectionAssert.AreNotEqual(first, Draws(GameRandom.Create(GameRandom.Owner.Decision, 3), 20));
    }

    [Test]
    public void StreamsDoNotDependOnTheOrderOwnersAreMade()
    {
        GameRandom.SetRootSeed(9u);
        var a1 = Draws(GameRandom.Create(GameRandom.Owner.Decision, 1), 10);
        var a1Second = Draws(GameRandom.Create(GameRandom.Owner.Decision, 1), 10);
        var a2 = Draws(GameRandom.Create(GameRandom.Owner.Decision, 2), 10);

        GameRandom.SetRootSeed(9u);
        var b2 = Draws(GameRandom.Create(GameRandom.Owner.Decision, 2), 10);
        var b1 = Draws(GameRandom.Create(GameRandom.Owner.Decision, 1), 10);
        var b1Second = Draws(GameRandom.Create(GameRandom.Owner.Decision, 1), 10);

        CollectionAssert.AreEqual(a1, b1);
        CollectionAssert.AreEqual(a1Second, b1Second);
        CollectionAssert.AreEqual(a2, b2);
        CollectionAssert.AreNotEqual(a1, a1Second);
        CollectionAssert.AreNotEqual(a1, a2);
    }

    [Test]
    public void PerCallGeneratorsFollowTheirCaller()
    {
        var first = new GameRandom(11u);
        var second = new GameRandom(11u);
        CollectionAssert.AreEqual(Draws(first.Spawn(), 10), Draws(second.Spawn(), 10));
        CollectionAssert.AreEqual(Draws(first, 5), Draws(second, 5));
        CollectionAssert.AreNotEqual(Draws(first.Spawn(), 10), Draws(first.Spawn(), 10));
    }

    [Test]
    public void ClockSeededStreamsDiffer()
    {
        GameRandom.ClearRootSeed();
        Assert.IsFalse(GameRandom.HasRootSeed);
        var a = GameRandom.Create(GameRandom.Owner.Decision, 1);
        var b = GameRandom.Create(GameRandom.Owner.Decision, 1);
        CollectionAssert.AreNotEqual(Draws(a, 4), Draws(b, 4));
        CollectionAssert.AreNotEqual(Draws(a.Spawn(), 4), Draws(a.Spawn(), 4));
    }
}
}
