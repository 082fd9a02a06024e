using NUnit.Framework;
using VornaEngine;
using static Linarex.KernelTests.KernelLines;

namespace Linarex.KernelTests
{
// The registries' bounding boxes of a line's points.
[TestFixture]
public class TrackingTests
{
    [Test]
    public void OnePointGivesABoxOfNoSizeAtIt()
    {
        Bounds box = LinarexTracking.PointBounds(new[] { P(3, -2, 7) });
        Assert.AreEqual(P(3, -2, 7), box.center);
        Assert.AreEqual(Vector3.Zero, box.size);
    }

    [Test]
    public void PointsInAnyOrderGiveTheirTrueMinimumAndMaximum()
    {
        Bounds box = LinarexTracking.PointBounds(new[] { P(5, 1, 0), P(2, -1, 4), P(-3, 0, -2) });
        Assert.AreEqual(P(-3, -1, -2), box.min);
        Assert.AreEqual(P(5, 1, 4), box.max);
    }
}
}
