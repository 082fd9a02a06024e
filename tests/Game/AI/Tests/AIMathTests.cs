using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace Game.AITests
{
[TestFixture]
public class AIMathTests
{
    [SetUp]
    public void Seed()
    {
        AIState.Fresh();
    }

    [TearDown]
    public void Clear()
    {
        AIState.Clear();
    }

    [TestCase(new[] { 3.0, 1.0, 2.0 }, 2.0)]
    [TestCase(new[] { 4.0, 1.0, 3.0, 2.0 }, 2.5)]
    [TestCase(new[] { 7.0 }, 7.0)]
    [TestCase(new[] { -1.0, 5.0 }, 2.0)]
    public void MedianIsTheMiddleOrTheMeanOfTheMiddleTwo(double[] values, double median)
    {
        Assert.AreEqual(median, AIMath.Median(values));
    }

    [Test]
    public void MedianOfNothingIsRefused()
    {
        Assert.Throws<ArgumentException>(() => AIMath.Median(new double[0]));
    }

    // (a, b, tolerance, inclusive) against below, around, above.
    [TestCase(10, 10, 0.1f, true, false, true, false)]
    [TestCase(9, 10, 0.1f, true, true, true, false)]
    [TestCase(9, 10, 0.1f, false, false, false, false)]
    [TestCase(11, 10, 0.1f, true, false, true, true)]
    [TestCase(12, 10, 0.1f, false, false, false, true)]
    [TestCase(5, 5, 0f, false, false, true, false)]
    public void IntegerToleranceTests(int a, int b, float tolerance, bool inclusive, bool below, bool around,
                                      bool above)
    {
        Assert.AreEqual(below, AIMath.IsBelow(a, b, tolerance, inclusive), "below");
        Assert.AreEqual(around, AIMath.IsAround(a, b, tolerance, inclusive), "around");
        Assert.AreEqual(above, AIMath.IsAbove(a, b, tolerance, inclusive), "above");
    }

    [TestCase(9f, 10f, 0.1f, true, true, true, false)]
    [TestCase(9.5f, 10f, 0.1f, false, false, true, false)]
    [TestCase(float.NaN, 10f, 0.1f, true, false, false, false)]
    [TestCase(2f, 2f, 0f, false, false, true, false)]
    public void FloatToleranceTests(float a, float b, float tolerance, bool inclusive, bool below,
                                    bool around, bool above)
    {
        Assert.AreEqual(below, AIMath.IsBelow(a, b, tolerance, inclusive), "below");
        Assert.AreEqual(around, AIMath.IsAround(a, b, tolerance, inclusive), "around");
        Assert.AreEqual(above, AIMath.IsAbove(a, b, tolerance, inclusive), "above");
    }

    [TestCase(-0.5f, 0f)]
    [TestCase(0.25f, 0.25f)]
    [TestCase(3f, 1f)]
    public void Clamp01Limits(float value, float clamped)
    {
        Assert.AreEqual(clamped, AIMath.Clamp01(value));
        Assert.IsNaN(AIMath.Clamp01(float.NaN));
    }

    [Test]
    public void ShuffleKeepsTheElementsAndFollowsTheCallersStream()
    {
        var first = new List<int> { 1, 2, 3, 4, 5, 6, 7, 8 };
        var second = new List<int>(first);
        AIMath.Shuffle(first, new GameRandom(99u));
        AIMath.Shuffle(second, new GameRandom(99u));
        CollectionAssert.AreEqual(first, second);
        CollectionAssert.AreEquivalent(new[] { 1, 2, 3, 4, 5, 6, 7, 8 }, first);
        CollectionAssert.AreNotEqual(new[] { 1, 2, 3, 4, 5, 6, 7, 8 }, first);
    }

    [Test]
    public void ShuffleReachesEveryOrderOfThree()
    {
        var seen = new HashSet<string>();
        var caller = new GameRandom(5u);
        for (int i = 0; i < 200; ++i)
        {
            var list = new List<int> { 1, 2, 3 };
            AIMath.Shuffle(list, caller);
            seen.Add(string.Join(",", list));
        }
        Assert.AreEqual(6, seen.Count);
    }

    [Test]
    public void ShuffleOfNoneOrOneElementChangesNothing()
    {
        var empty = new List<int>();
        AIMath.Shuffle(empty, new GameRandom(1u));
        Assert.AreEqual(0, empty.Count);
        var one = new List<int> { 4 };
        AIMath.Shuffle(one);
        CollectionAssert.AreEqual(new[] { 4 }, one);
    }

    [TestCase(new[] { 0f, 0f, 1f }, 2)]
    [TestCase(new[] { 5f }, 0)]
    [TestCase(new[] { 0f, 0f }, -1)]
    [TestCase(new float[0], -1)]
    public void WeightedIndexFollowsTheWeights(float[] weights, int index)
    {
        for (int i = 0; i < 100; ++i)
            Assert.AreEqual(index, WeightedRandom.WeightedIndex(weights));
    }

    [Test]
    public void WeightedIndexDrawsInProportion()
    {
        var counts = new int[2];
        for (int i = 0; i < 4000; ++i)
            ++counts[WeightedRandom.WeightedIndex(new[] { 1f, 3f })];
        Assert.AreEqual(0.25, counts[0] / 4000.0, 0.03);
    }

    [Test]
    public void HistoryKeepsTheNewestUpToItsLimit()
    {
        var history = new BoundedHistory<int>(100);
        for (int i = 1; i <= 101; ++i)
            history.Add(i);
        Assert.AreEqual(100, history.Count);
        Assert.AreEqual(2, history.First.Value);
        Assert.AreEqual(101, history.Newest);

        history.Limit = 10;
        Assert.AreEqual(10, history.Count);
        Assert.AreEqual(92, history.First.Value);
        Assert.AreEqual(101, history.PopNewest());
        Assert.AreEqual(100, history.Newest);
        Assert.AreEqual(9, history.Count);
    }

    [Test]
    public void EmptyHistoryHasNoNewest()
    {
        var history = new BoundedHistory<int>(3);
        Assert.Throws<InvalidOperationException>(() =>
                                                 { int unused = history.Newest; });
        Assert.Throws<InvalidOperationException>(() => history.PopNewest());
    }
}
}
