using System.Collections.Generic;
using NUnit.Framework;
using Orvo;

namespace VornaScript.PooledTests
{
// The UV-set strip of the frame kind: set `last` covers [last, last + 1), so the cursor wraps by
// the strip's length and every set shows, forwards and backwards.
[TestFixture]
public class FrameStripTests
{
    [SetUp]
    public void EmptyThePool()
    {
        EffectPool.Reset();
    }

    static List<int> Shown(float rate, float frameTime, int steps, int repeats = 0)
    {
        FakeTarget target = new FakeTarget();
        OrvoEffect.StartFrames(target, 2, 4, rate, repeats, 0f);
        for (int i = 0; i < steps; ++i)
            OrvoEffect.UpdateAll(frameTime);
        return target.uvSetsShown;
    }

    [TestCase(4f, 0.25f, new[] { 2, 3, 4, 5, 2, 3, 4, 5, 2 })]
    [TestCase(-4f, 0.25f, new[] { 2, 5, 4, 3, 2, 5, 4, 3, 2 })]
    [TestCase(120f, 1f / 128f, new[] { 2, 2, 3, 4, 5, 2, 3, 4, 5, 2, 3, 4 })]
    [TestCase(-120f, 1f / 128f, new[] { 2, 5, 4, 3, 2, 5, 4, 3, 2, 5, 4, 3 })]
    public void TheStripOfSetsTwoToFiveWrapsWithoutSkipping(float rate, float frameTime, int[] expected)
    {
        CollectionAssert.AreEqual(expected, Shown(rate, frameTime, expected.Length));
    }

    [Test]
    public void EachWrapCountsARepeat()
    {
        CollectionAssert.AreEqual(new[] { 2, 3, 4, 5, 2, 3, 4, 5 }, Shown(4f, 0.25f, 12, 2));
        Assert.AreEqual(0, EffectPool.ActiveCount());
    }

    [Test]
    public void TheRateEasesTowardsItsTargetWithoutPassingIt()
    {
        FakeTarget target = new FakeTarget();
        OrvoEffect job = OrvoEffect.StartFrames(target, 50, 100, 8f, 0, 0f);
        job.SetTargetRate(8f);
        job.SetAcceleration(2f);
        job.SetTargetRate(-8f);
        for (int i = 0; i < 6; ++i)
            OrvoEffect.UpdateAll(0.25f);
        // Rates 8, 4, 0, -4, -8, -8: the cursor turns back and wraps below the first set.
        CollectionAssert.AreEqual(new[] { 50, 51, 51, 50, 148, 146 }, target.uvSetsShown);
        Assert.AreEqual(-8f, job.currentRate);
    }
}
}
