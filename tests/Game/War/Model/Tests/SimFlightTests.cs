using System;
using System.Collections.Generic;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.WarTests
{
// The headless war's missiles and strikes, on a globe whose nations the test lays out.
[TestFixture]
public class SimFlightTests
{
    // Nations as discs on the globe: the nearest centre within its radius is under a point.
    class TestGlobe : ISimGlobe
    {
        public readonly List<KeyValuePair<TestNation, float>> Discs =
            new List<KeyValuePair<TestNation, float>>();
        public readonly Dictionary<INation, int> Losses = new Dictionary<INation, int>();
        public readonly List<string> Flights = new List<string>();
        public int Impacts;

        public TestNation Add(string name, Vector3 centre, float radius)
        {
            var nation = new TestNation(name, Alliance.Name.None) { Position = centre };
            Discs.Add(new KeyValuePair<TestNation, float>(nation, radius));
            return nation;
        }

        public INation NationAt(Vector3 probe)
        {
            Vector3 onGlobe = probe.normalized * 100f;
            TestNation nearest = null;
            float best = float.MaxValue, radius = 0f;
            foreach (KeyValuePair<TestNation, float> disc in Discs)
            {
                float d = (disc.Key.Position - onGlobe).magnitude;
                if (d < best)
                {
                    best = d;
                    nearest = disc.Key;
                    radius = disc.Value;
                }
            }
            return nearest != null && best <= radius ? nearest : null;
        }

        public void BeginImpact(SimImpact.Variant variant, Vector3 origin, IFlyingObject by)
        {
            ++Impacts;
        }

        public void Damage(INation nation, int points)
        {
            int loss;
            Losses.TryGetValue(nation, out loss);
            Losses[nation] = loss + points;
        }

        public void EndImpact()
        {
        }
        public void LogFlight(IFlyingObject flying, string what)
        {
            Flights.Add(what);
        }

        public int LossOf(INation nation)
        {
            int loss;
            Losses.TryGetValue(nation, out loss);
            return loss;
        }
    }

    static readonly Vector3 kAim = new Vector3(0f, 0f, 100f);

    [TearDown]
    public void TearDown()
    {
        RocketMap.Instance.Reset();
        WarState.Clear();
    }

    [Test]
    public void AMissileStrikingTheMiddleOfALargeNationTakes16Points()
    {
        var globe = new TestGlobe();
        TestNation large = globe.Add("large", kAim, 30f);
        SimImpact.Strike(globe, SimImpact.Missile, kAim, new TestRocket(kAim));
        Assert.AreEqual(4 + 3 * 2 + 6 * 1, globe.LossOf(large));
    }

    [Test]
    public void ASmallIslandTakesEveryMissAsWell()
    {
        var globe = new TestGlobe();
        TestNation island = globe.Add("island", kAim, 1.5f);
        SimImpact.Strike(globe, SimImpact.Missile, kAim, new TestRocket(kAim));
        Assert.AreEqual(16, globe.LossOf(island));
    }

    [Test]
    public void AStrikeOnTheCoastHurtsOnlyTheNationsUnderRingPoints()
    {
        var globe = new TestGlobe();
        // The centre over the sea, land from 3 units along the probes' right on.
        Vector3 inland = GlobeFrame.LookingAtCentre(kAim).Offset(8f, 0f, 0f).normalized * 100f;
        TestNation coast = globe.Add("coast", inland, 6f);
        SimImpact.Strike(globe, SimImpact.Missile, kAim, new TestRocket(kAim));
        int loss = globe.LossOf(coast);
        Assert.That(loss, Is.GreaterThan(0));
        Assert.That(loss, Is.LessThan(16), "no centre damage, nothing for the points over the sea");
        Assert.AreEqual(1, globe.Losses.Count);
    }

    [Test]
    public void AHeavyMissileOverOneNationTakes312PointsAnd16More()
    {
        var globe = new TestGlobe();
        TestNation large = globe.Add("large", kAim, 40f);
        SimImpact.Strike(globe, SimImpact.Heavy, kAim, new TestRocket(kAim));
        Assert.AreEqual(10 + 24 + 42 + 60 + 80 + 96, globe.LossOf(large));
        SimImpact.Strike(globe, SimImpact.Missile, kAim, new TestRocket(kAim));
        Assert.AreEqual(312 + 16, globe.LossOf(large));
    }

    [Test]
    public void RingProbesStartOnTheProbesUpAxisOrHalfAStepOn()
    {
        GlobeFrame frame = GlobeFrame.LookingAtCentre(kAim);
        Vector3 first = SimImpact.RingProbe(kAim, SimImpact.Missile.Rings[0], 0) - frame.Offset(0f, 0f, -1f);
        Assert.AreEqual(0f, Vector3.Dot(first, frame.Right), 1e-4f);
        Assert.AreEqual(2f, Vector3.Dot(first, frame.Up), 1e-4f);
        Vector3 second = SimImpact.RingProbe(kAim, SimImpact.Missile.Rings[1], 0) - frame.Offset(0f, 0f, -1f);
        Assert.AreEqual(4f * (float)Math.Sin(Math.PI / 6.0), Vector3.Dot(second, frame.Right), 1e-4f);
        Assert.AreEqual(4f * (float)Math.Cos(Math.PI / 6.0), Vector3.Dot(second, frame.Up), 1e-4f);
    }

    // Rows: the distance from the launcher to the aim point, the arc height, the warning progress.
    public static readonly object[] s_Flights = {
        new object[] { 90f, 41f, 0.53333f },
        new object[] { 84f, 38.6f, 0.5f },
        new object[] { 42f, 21.8f, 0f },
        new object[] { 20f, 13f, 0f },
    };

    [TestCaseSource("s_Flights")]
    public void AMissileArcsByItsDistanceAndStrikesAtTheAimPoint(float distance, float arc, float warnAt)
    {
        WarState.Fresh();
        var globe = new TestGlobe();
        float half = (float)Math.Asin(distance / 200.0);
        var from = new Vector3(0f, 100f * Mathf.Sin(half), 100f * Mathf.Cos(half));
        var aim = new Vector3(0f, -100f * Mathf.Sin(half), 100f * Mathf.Cos(half));
        TestNation target = globe.Add("target", aim, 5f);
        var launcher = new TestNation("launcher", Alliance.Name.Alliance2) { Position = from };
        var missile = new SimMissile(globe, 1, launcher, target, aim, 0.25f, false, new GameRandom(3u));
        RocketMap.Instance.AddRocketEntry(missile, launcher, target, aim);

        Assert.AreEqual(arc, missile.ArcHeight, 1e-3f);
        Assert.AreEqual(warnAt, missile.WarnAt, 1e-3f);
        Assert.That(missile.Speed, Is.InRange(0.225f, 0.275f), "±10 %");
        Vector3 end = missile.CurvePoint(1f);
        Assert.AreEqual(0f, end.y, 1e-3f);
        Assert.AreEqual(distance, end.z, 1e-3f);

        float highest = 0f;
        int steps = 0;
        while (missile.IsAlive && steps < 10000)
        {
            missile.Step(0.02f, 1f);
            highest = Math.Max(highest, missile.Position.magnitude - 100f);
            ++steps;
        }
        Assert.IsFalse(missile.IsAlive);
        Assert.That(missile.Progress, Is.GreaterThanOrEqualTo(SimMissile.ArrivalProgress));
        Assert.That(highest, Is.GreaterThan(arc * 0.5f), "the arc rises away from the globe");
        Assert.AreEqual(1, globe.Impacts);
        Assert.AreEqual(16, globe.LossOf(target));
        Assert.AreEqual(0, RocketMap.Instance.Active.Count, "the strike takes it out of the map");
        Assert.IsTrue(RocketMap.Instance.History[0].Marked);
    }

    [Test]
    public void AHeavyMissileShotDownLeavesTheRocketMap()
    {
        WarState.Fresh();
        var globe = new TestGlobe();
        TestNation target = globe.Add("target", kAim, 5f);
        var launcher =
            new TestNation("launcher", Alliance.Name.Alliance2) { Position = new Vector3(0f, 60f, 80f) };
        var heavy = new SimMissile(globe, 1, launcher, target, kAim, 0.1f, true, new GameRandom(3u));
        RocketMap.Instance.AddRocketEntry(heavy, launcher, target, kAim);
        for (int hit = 1; hit <= 4; ++hit)
        {
            heavy.TakeHit();
            Assert.IsTrue(heavy.IsAlive, "hit " + hit);
        }
        Assert.AreEqual(1, RocketMap.Instance.Active.Count);
        heavy.TakeHit();
        Assert.IsFalse(heavy.IsAlive);
        Assert.AreEqual(0, RocketMap.Instance.Active.Count, "not left behind for the AI to defend against");
        Assert.AreEqual(0, globe.Impacts);
    }

    [Test]
    public void TheTargetsStrategistIsWarnedOnce42UnitsOut()
    {
        TestWorld world = WarState.Fresh();
        AIStrategist defender = WarState.Strategist(world, Alliance.Name.Alliance3);
        var globe = new TestGlobe();
        TestNation target = globe.Add("target", kAim, 5f);
        defender.Entry.Alliance.AddNation(target);
        var launcher = new TestNation("launcher", Alliance.Name.Alliance2) {
            Position = new Vector3(0f, 100f * Mathf.Sin(0.5f), 100f * Mathf.Cos(0.5f))
        };
        var missile = new SimMissile(globe, 1, launcher, target, kAim, 0.2f, false, new GameRandom(9u));
        float warnedAt = -1f;
        while (missile.IsAlive)
        {
            missile.Step(0.01f, 1f);
            if (warnedAt < 0f && globe.Flights.Count > 0)
            {
                warnedAt = missile.Progress;
                Assert.That((missile.Position - kAim).magnitude, Is.LessThanOrEqualTo(42f));
            }
        }
        Assert.AreEqual(1, globe.Flights.FindAll(f => f.StartsWith("warns")).Count);
        Assert.That(warnedAt, Is.GreaterThan(0f).And.LessThan(SimMissile.ArrivalProgress));
    }
}
}
