using System;
using NUnit.Framework;

namespace Game.FlowTests
{
[TestFixture]
public class PersistentEventHubTests
{
    [Test]
    public void SecondsCountFromLocalMidnightOf1970()
    {
        Assert.AreEqual(new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Local),
                        PersistentEventHub.FromEpochSeconds(0));
        DateTime later = PersistentEventHub.FromEpochSeconds(86400.5);
        Assert.AreEqual(new DateTime(1970, 1, 2, 0, 0, 0, 500, DateTimeKind.Local), later);
        Assert.AreEqual(DateTimeKind.Local, later.Kind);
        double now = PersistentEventHub.SecondsSinceEpoch();
        double expected = (DateTime.Now - new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Local)).TotalSeconds;
        Assert.That(Math.Abs(now - expected), Is.LessThan(5.0));
    }
}
}
