using System;
using System.Collections.Generic;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.WarTests
{
[TestFixture]
public class StrategistTests
{
    [TearDown]
    public void TearDown()
    {
        WarState.Clear();
    }

    [Test]
    public void TheFirstBalancedTickFollowsTheInitialWeights()
    {
        const int kSeeds = 20000;
        var counts = new Dictionary<Order.OrderType, int>();
        for (int seed = 0; seed < kSeeds; ++seed)
        {
            TestWorld world = WarState.Fresh((uint)seed);
            AIStrategist strategist = WarState.Strategist(world, Alliance.Name.Alliance2);
            strategist.CurrentMode = AIStrategist.Mode.Balanced;
            strategist.Tick();
            Order.OrderType issued =
                world.TestScene.Orders.Count > 0 ? world.TestScene.Orders[0] : Order.OrderType.None;
            int count;
            counts.TryGetValue(issued, out count);
            counts[issued] = count + 1;
        }
        var expected = new[] {
            new KeyValuePair<Order.OrderType, double>(Order.OrderType.Attack, 0.7 / 1.7),
            new KeyValuePair<Order.OrderType, double>(Order.OrderType.BuildRocket, 0.8 / 1.7),
            new KeyValuePair<Order.OrderType, double>(Order.OrderType.Expand, 0.1 / 1.7),
            new KeyValuePair<Order.OrderType, double>(Order.OrderType.Research, 0.1 / 1.7),
        };
        foreach (KeyValuePair<Order.OrderType, double> row in expected)
        {
            int count;
            counts.TryGetValue(row.Key, out count);
            double share = (double)count / kSeeds;
            double sigma = Math.Sqrt(row.Value * (1.0 - row.Value) / kSeeds);
            Assert.That(Math.Abs(share - row.Value), Is.LessThanOrEqualTo(3.0 * sigma),
                        row.Key + " drawn " + share);
        }
        Assert.IsFalse(counts.ContainsKey(Order.OrderType.Disarm), "disarm weighs 0");
    }

    // Rows: members at the peak, members after the cut, whether the alliance collapses.
    public static readonly object[] s_CollapseCases = {
        new object[] { 7, 2, true },
        new object[] { 9, 1, true },
        new object[] { 6, 2, false },
        new object[] { 7, 3, false },
    };

    [TestCaseSource("s_CollapseCases")]
    public void AnAllianceThatWasLargeCollapsesWhenCutToTwo(int peak, int after, bool collapses)
    {
        TestWorld world = WarState.Fresh();
        AIStrategist strategist = WarState.Strategist(world, Alliance.Name.Alliance2);
        AIStrategist other = WarState.Strategist(world, Alliance.Name.Alliance3);
        other.Entry.Alliance.AddNation(new TestNation("other", Alliance.Name.None));
        world.Opponents.Add(strategist);
        world.Opponents.Add(other);
        var members = new List<TestNation>();
        for (int i = 0; i < peak; ++i)
        {
            var nation = new TestNation("n" + i, Alliance.Name.None);
            members.Add(nation);
            strategist.Entry.Alliance.AddNation(nation);
        }
        strategist.CurrentMode = AIStrategist.Mode.Balanced;
        strategist.Tick();
        Assert.AreEqual(AIStrategist.Mode.Balanced, strategist.CurrentMode,
                        "the latch is never set and acted on at once");
        for (int i = after; i < peak; ++i)
            strategist.Entry.Alliance.RemoveNation(members[i]);
        strategist.Tick();

        var player = (TestPlayer)strategist.Player;
        Assert.AreEqual(collapses, strategist.CurrentMode == AIStrategist.Mode.Collapse);
        Assert.AreEqual(collapses, player.Stopped);
        if (!collapses)
            return;
        Assert.AreEqual(0, strategist.Entry.Alliance.Members.Count, "the collapse lets every member go");
        for (int i = 0; i < after; ++i)
        {
            Assert.AreEqual(0, members[i].State);
            Assert.AreEqual(Alliance.Name.None, members[i].AllianceName);
        }
        CollectionAssert.AreEqual(new[] { "Alliance2 dissolved" }, world.TestScene.Outcomes);
        Assert.AreEqual(1, world.TestScene.GameOverChecks);
        Assert.AreEqual(1, player.MarkerHides);
    }

    // Rows: the mode, the mode after the alliance grew to 7 and was cut to 2.
    [TestCase(AIStrategist.Mode.Develop, AIStrategist.Mode.Develop)]
    [TestCase(AIStrategist.Mode.Disarmament, AIStrategist.Mode.Disarmament)]
    [TestCase(AIStrategist.Mode.Balanced, AIStrategist.Mode.Collapse)]
    [TestCase(AIStrategist.Mode.Retaliation, AIStrategist.Mode.Collapse)]
    [TestCase(AIStrategist.Mode.Desperate, AIStrategist.Mode.Desperate)]
    public void OnlyBalancedAndRetaliationMoveOnByThemselves(AIStrategist.Mode mode, AIStrategist.Mode after)
    {
        TestWorld world = WarState.Fresh();
        AIStrategist strategist = WarState.Strategist(world, Alliance.Name.Alliance2);
        var members = new List<TestNation>();
        for (int i = 0; i < 7; ++i)
        {
            members.Add(new TestNation("n" + i, Alliance.Name.None));
            strategist.Entry.Alliance.AddNation(members[i]);
        }
        strategist.CurrentMode = mode;
        strategist.UpdateMode();
        Assert.AreEqual(mode != after, strategist.WasLarge, "the latch is set only where the mode moves on");
        for (int i = 2; i < 7; ++i)
            strategist.Entry.Alliance.RemoveNation(members[i]);
        strategist.UpdateMode();
        Assert.AreEqual(after, strategist.CurrentMode);
    }

    // Rows: alliances in the game, members at the peak, members after the cut, desperate.
    public static readonly object[] s_DesperateCases = {
        new object[] { 4, 57, 5, true },  new object[] { 4, 56, 5, false },
        new object[] { 4, 57, 6, false }, new object[] { 12, 19, 3, false },
        new object[] { 12, 19, 1, true }, new object[] { 12, 18, 1, false },
    };

    [TestCaseSource("s_DesperateCases")]
    public void AnAllianceThatWasDominantTurnsDesperateBelowAFifthOfItsShare(int alliances, int peak,
                                                                             int after, bool desperate)
    {
        TestWorld world = WarState.Fresh();
        world.AllianceCount = alliances;
        AIStrategist strategist = WarState.Strategist(world, Alliance.Name.Alliance2);
        var members = new List<TestNation>();
        for (int i = 0; i < peak; ++i)
        {
            var nation = new TestNation("n" + i, Alliance.Name.None);
            members.Add(nation);
            strategist.Entry.Alliance.AddNation(nation);
        }
        strategist.CurrentMode = AIStrategist.Mode.Balanced;
        strategist.Tick();
        for (int i = after; i < peak; ++i)
            strategist.Entry.Alliance.RemoveNation(members[i]);
        strategist.CheckDesperate();
        Assert.AreEqual(desperate, strategist.CurrentMode == AIStrategist.Mode.Desperate);
    }

    // Rows: idle members in reach, whether the strike raises the mass-strike event.
    public static readonly object[] s_MassStrikeCases = {
        new object[] { 0, false },
        new object[] { 1, false },
        new object[] { 2, true },
        new object[] { 3, true },
    };

    [TestCaseSource("s_MassStrikeCases")]
    public void AMassStrikeIsAnEventOnlyForTwoLaunchesOrMore(int inReach, bool isEvent)
    {
        TestWorld world = WarState.Fresh();
        AIStrategist striker = WarState.Strategist(world, Alliance.Name.Alliance2);
        AIStrategist victim = WarState.Strategist(world, Alliance.Name.Alliance3);
        world.Opponents.Add(striker);
        world.Opponents.Add(victim);
        var target = new TestNation("target", Alliance.Name.None) { Position = new Vector3(0f, 0f, 100f) };
        victim.Entry.Alliance.AddNation(target);
        var members = new List<TestNation>();
        for (int i = 0; i < 3; ++i)
        {
            var nation = new TestNation("n" + i, Alliance.Name.None) { Reaches = i < inReach };
            members.Add(nation);
            striker.Entry.Alliance.AddNation(nation);
        }
        // An idle member out of reach and a busy one in reach do not launch.
        var busy = new TestNation("busy", Alliance.Name.None) { State = 2 };
        striker.Entry.Alliance.AddNation(busy);

        int launches = striker.StrikeNation(target);

        Assert.AreEqual(inReach, launches);
        int fired = 0;
        foreach (TestNation member in members)
        {
            fired += member.Shots.Count;
            foreach (Vector3 aim in member.Shots)
                Assert.That((aim - target.Position).magnitude, Is.LessThanOrEqualTo(Mathf.Sqrt(200f) + 1e-3f),
                            "aimed within 10 units each way");
        }
        Assert.AreEqual(inReach, fired);
        Assert.AreEqual(0, busy.Shots.Count);
        Assert.AreEqual(isEvent, world.TestScene.EventKinds.Contains(1));
        // The game hears of the rocket map only when something was launched.
        Assert.AreEqual(inReach > 0 ? 1 : 0, world.TestScene.RocketMapChanges);
        // The victim answers a strike that launched anything.
        Assert.AreEqual(inReach > 0, world.TestScene.Orders.Contains(Order.OrderType.Retaliate));
    }

    [Test]
    public void ARetaliationStrikeNotifiesNobody()
    {
        TestWorld world = WarState.Fresh();
        AIStrategist striker = WarState.Strategist(world, Alliance.Name.Alliance2);
        AIStrategist victim = WarState.Strategist(world, Alliance.Name.Alliance3);
        AIStrategist bystander = WarState.Strategist(world, Alliance.Name.Alliance4);
        world.Opponents.AddRange(new IStrategist[] { striker, victim, bystander });
        var target = new TestNation("target", Alliance.Name.None);
        victim.Entry.Alliance.AddNation(target);
        striker.Entry.Alliance.AddNation(new TestNation("a", Alliance.Name.None));
        striker.Entry.Alliance.AddNation(new TestNation("b", Alliance.Name.None));

        Assert.AreEqual(2, striker.RetaliationStrike(target));

        Assert.IsNull(victim.LastAttacker);
        CollectionAssert.IsEmpty(world.TestScene.Orders);
    }

    [Test]
    public void ADevelopingStrategistNeverAttacksOnItsOwn()
    {
        TestWorld world = WarState.Fresh();
        AIStrategist strategist = WarState.Strategist(world, Alliance.Name.Alliance2);
        for (int i = 0; i < 500; ++i)
            strategist.Tick();
        Assert.AreEqual(AIStrategist.Mode.Develop, strategist.CurrentMode);
        foreach (Order.OrderType issued in world.TestScene.Orders)
            Assert.That(issued, Is.EqualTo(Order.OrderType.Research).Or.EqualTo(Order.OrderType.Expand));
        CollectionAssert.Contains(world.TestScene.Orders, Order.OrderType.Research);
        CollectionAssert.Contains(world.TestScene.Orders, Order.OrderType.Expand);
    }
}
}
