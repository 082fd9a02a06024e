using System.Collections.Generic;
using AI;
using NUnit.Framework;

namespace Game.WarTests
{
[TestFixture]
public class PaceTests
{
    [TearDown]
    public void TearDown()
    {
        GameRandom.ClearRootSeed();
    }

    // Rows: seconds between the pace source's notifications, the decision interval they give.
    public static readonly object[] s_IntervalCases = {
        new object[] { new float[0], 3.25f },
        new object[] { new[] { 1f, 10f, 2f, 3f, 2.5f }, 2.5f },
        new object[] { new[] { 1f, 10f, 2f, 3f, 2.5f, 1f }, 2.5f },
        new object[] { new[] { 60f }, 4.5f },
        new object[] { new[] { 0.5f }, 2.0f },
        new object[] { new[] { 3f, 4f }, 3.5f },
    };

    [TestCaseSource("s_IntervalCases")]
    public void TheDecisionIntervalIsTheClampedMedianOfTheLastFiveNotifications(float[] gaps, float expected)
    {
        var pace = new PaceTracker(10f);
        float now = 10f;
        foreach (float gap in gaps)
        {
            now += gap;
            pace.OnEvent(now);
        }
        Assert.AreEqual(expected, pace.DecisionInterval, 1e-5f);
        Assert.That(new List<float>(pace.Intervals).Count, Is.LessThanOrEqualTo(PaceTracker.HistoryLength));
    }

    [Test]
    public void TheDelayIsJitteredByAQuarterAroundTheInterval()
    {
        var pace = new PaceTracker(0f);
        var random = new GameRandom(5u);
        for (int i = 0; i < 2000; ++i)
            Assert.That(pace.NextDecisionDelay(0.25f, random), Is.InRange(2.4375f, 4.0625f));
    }

    // Rows: the pace source's gap between notifications (none: the initial interval).
    public static readonly object[] s_TimerCases = {
        new object[] { 0f },
        new object[] { 0.5f },
        new object[] { 3f },
        new object[] { 60f },
    };

    // The first decision 1 to 5 s after the start, then one every 1.5 to 5.625 s of game time.
    [TestCaseSource("s_TimerCases")]
    public void TheDecisionTimerFiresFirstWithinOneToFiveSecondsThenAtThePace(float gap)
    {
        const float kStep = 0.01f;
        for (uint seed = 1; seed <= 20; ++seed)
        {
            GameRandom.SetRootSeed(seed);
            var pace = new PaceTracker(0f);
            if (gap > 0f)
            {
                for (int i = 1; i <= 5; ++i)
                    pace.OnEvent(gap * i);
            }
            GameRandom random = GameRandom.Create(GameRandom.Owner.Player, 2);
            var timer = new DecisionTimer();
            Assert.IsFalse(timer.Advance(1000f), "a timer that was not started never fires");
            timer.Start(random);
            float now = 0f;
            float last = float.NaN;
            int decisions = 0;
            while (decisions < 30)
            {
                now += kStep;
                if (!timer.Advance(kStep))
                    continue;
                if (float.IsNaN(last))
                    Assert.That(now, Is.InRange(1f, 5f + kStep), "first decision");
                else
                    Assert.That(now - last, Is.InRange(1.5f - kStep, 5.625f + kStep), "gap");
                last = now;
                ++decisions;
                timer.Rearm(pace, random);
            }
            timer.Stop();
            Assert.IsFalse(timer.Advance(1000f));
        }
    }
}
}
