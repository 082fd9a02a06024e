using System;
using System.Collections.Generic;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.WarTests
{
[TestFixture]
public class DecisionTests
{
    TestWorld m_World;
    AIStrategist m_Self;
    AIStrategist m_Enemy;

    [SetUp]
    public void SetUp()
    {
        RocketMap.Instance.Reset();
        m_World = WarState.Fresh();
        m_Self = WarState.Strategist(m_World, Alliance.Name.Alliance2);
        m_Enemy = WarState.Strategist(m_World, Alliance.Name.Alliance3);
        m_World.Opponents.Add(m_Self);
        m_World.Opponents.Add(m_Enemy);
    }

    [TearDown]
    public void TearDown()
    {
        RocketMap.Instance.Reset();
        WarState.Clear();
    }

    List<TestNation> Members(AIStrategist strategist, int count, string prefix)
    {
        var members = new List<TestNation>();
        for (int i = 0; i < count; ++i)
        {
            var nation = new TestNation(prefix + i, Alliance.Name.None);
            strategist.Entry.Alliance.AddNation(nation);
            members.Add(nation);
        }
        return members;
    }

    static void Issue(AIDecision decision, Order order)
    {
        decision.IssueOrder(order);
        decision.Execute();
    }

    [Test]
    public void BuildingWithNobodyIdleFavoursExpansionOrResearch()
    {
        List<TestNation> members = Members(m_Self, 3, "n");
        members[0].State = 3;
        members[1].WithRockets(2, 1, 1);
        members[2].State = 8;
        Issue(m_Self.Economy, new Order(Order.OrderType.BuildRocket, Order.Normal));
        foreach (TestNation member in members)
            CollectionAssert.IsEmpty(member.Actions);
        Assert.IsTrue(m_Self.Weights.ExpandCurrent == 1.0f || m_Self.Weights.ResearchCurrent == 1.0f);
    }

    [Test]
    public void ShortRangeRocketsComeFirstUntilHalfTheMembersCouldHoldOne()
    {
        List<TestNation> members = Members(m_Self, 6, "n");
        members[0].WithRockets(1, 0, 0);
        members[1].WithRockets(1, 0, 0);
        for (int i = 0; i < 5; ++i)
            members[i].State = 2;
        m_Self.TechTree.Advance(TechTree.Branches.Arms);
        m_Self.Entry.Update();
        Issue(m_Self.Economy, new Order(Order.OrderType.BuildRocket, Order.Normal));
        // floor(6 × 0.5) = 3 > 2 held: the idle member builds kind 0 though it may build kind 1.
        CollectionAssert.AreEqual(new[] { "build 0" }, members[5].Actions);

        members[5].WithRockets(1, 0, 0);
        members[2].WithRockets(1, 0, 0);
        members[5].State = 1;
        m_Self.Entry.Update();
        members[5].Actions.Clear();
        Issue(m_Self.Economy, new Order(Order.OrderType.BuildRocket, Order.Normal));
        CollectionAssert.AreEqual(new[] { "build 1" }, members[5].Actions,
                                  "with 3 held the longest range it may");
    }

    static int CountAction(List<TestNation> nations, string action)
    {
        int count = 0;
        foreach (TestNation nation in nations)
            count += nation.Actions.FindAll(a => a == action).Count;
        return count;
    }

    [Test]
    public void ATargetBeyondReachOfEveryMemberFavoursBuilding()
    {
        List<TestNation> members = Members(m_Self, 2, "n");
        members[0].Position = new Vector3(0f, 0f, 100f);
        members[1].Position = new Vector3(0f, 10f, 99.5f);
        members[0].WithRockets(0, 0, 2);
        members[1].WithRockets(0, 0, 2);
        var far = Members(m_Enemy, 1, "e")[0];
        far.Position = new Vector3(80f, 0f, 100f);
        var order =
            new Order(Order.OrderType.Attack, Order.Normal) { TargetAlliance = Alliance.Name.Alliance3 };
        Issue(m_Self.Military, order);
        Assert.AreEqual(0, members[0].Shots.Count + members[1].Shots.Count);
        Assert.AreEqual(1.0f, m_Self.Weights.BuildCurrent);

        far.Position = new Vector3(70f, 0f, 100f);
        Issue(m_Self.Military,
              new Order(Order.OrderType.Attack, Order.Normal) { TargetAlliance = Alliance.Name.Alliance3 });
        Assert.AreEqual(1, members[0].Shots.Count + members[1].Shots.Count,
                        "within 76 units one member launches");
    }

    // Rows: distances of the two holders of short-range rockets from the aim point, which of
    // them intercepts (-1: nobody).
    public static readonly object[] s_DefendCases = {
        new object[] { 10f, 30f, 0 },
        new object[] { 30f, 10f, 1 },
        new object[] { 50f, 60f, -1 },
    };

    [TestCaseSource("s_DefendCases")]
    public void TheNearestIdleHolderWithin42UnitsIntercepts(float first, float second, int interceptor)
    {
        List<TestNation> members = Members(m_Self, 3, "n");
        members[0].Position = new Vector3(first, 0f, 0f);
        members[1].Position = new Vector3(second, 0f, 0f);
        members[2].Position = new Vector3(1f, 0f, 0f);
        members[0].WithRockets(1, 0, 0);
        members[1].WithRockets(1, 0, 0);
        var rocket =
            new TestRocket(Vector3.Zero) { Progress = 0.5f, LaunchingAlliance = Alliance.Name.Alliance3 };
        RocketMap.Instance.AddRocketEntry(rocket, null, members[2], Vector3.Zero);

        Issue(m_Self.Military, new Order(Order.OrderType.Defend, Order.Urgent));

        for (int i = 0; i < 2; ++i)
            Assert.AreEqual(i == interceptor ? 1 : 0, members[i].Interceptions.Count, "member " + i);
        Assert.AreEqual(interceptor >= 0 ? 0 : 1, RocketMap.Instance.Active.Count,
                        "an intercepted missile leaves the map");
        if (interceptor < 0)
            Assert.AreEqual(Order.OrderType.Defend, m_Self.Military.CurrentOrder.Type,
                            "no counter-attack either");
    }

    [Test]
    public void AnInterceptionOrderCountsTwoInterceptorsForTheOneFired()
    {
        List<TestNation> members = Members(m_Self, 1, "n");
        var twoHits = new TestRocket(Vector3.Zero, 2);
        RocketMap.Instance.AddRocketEntry(twoHits, null, members[0], Vector3.Zero);
        Issue(m_Self.Military,
              new Order(Order.OrderType.Intercept, Order.Urgent) { Nation = members[0], Subject = twoHits });
        Assert.AreEqual(2, twoHits.InterceptorsSent);
        Assert.IsTrue(twoHits.IsCovered);
        Issue(m_Self.Military,
              new Order(Order.OrderType.Intercept, Order.Urgent) { Nation = members[0], Subject = twoHits });
        Assert.AreEqual(1, members[0].Interceptions.Count, "nothing more for a covered rocket");
    }

    [Test]
    public void AStrikeBackAtAMuchSmallerEnemyIsAnAttackOnly()
    {
        List<TestNation> own = Members(m_Self, 10, "n");
        foreach (TestNation nation in own)
            nation.WithRockets(0, 0, 1);
        List<TestNation> enemies = Members(m_Enemy, 1, "e");
        m_Self.LastAttacker = m_Enemy.Entry.Alliance;
        m_Self.Military.RetaliateNow();
        Assert.IsNull(m_Self.LastAttacker, "the attacker is forgotten");
        Assert.AreEqual(1, CountAction(own, "launch at e0"),
                        "one member attacks, and no retaliation strike follows");
        Assert.AreSame(enemies[0], m_Enemy.Entry.Alliance.Members[0]);
    }

    [Test]
    public void AStrikeBackLeavesTheEnemysMemberOrderAlone()
    {
        List<TestNation> own = Members(m_Self, 3, "n");
        List<TestNation> enemies = Members(m_Enemy, 6, "e");
        enemies[4].HomeAlliance = Alliance.Name.Alliance3;
        m_Self.LastAttacker = m_Enemy.Entry.Alliance;
        m_Self.Military.RetaliateNow();
        for (int i = 0; i < enemies.Count; ++i)
            Assert.AreSame(enemies[i], m_Enemy.Entry.Alliance.Members[i]);
        Assert.AreEqual(3, CountAction(own, "launch at e4"),
                        "the whole alliance strikes the enemy's home nation");

        m_Self.Military.RetaliateNow();
        Assert.AreEqual(3, CountAction(own, "launch at e4"), "without a remembered attacker nothing happens");
    }

    [Test]
    public void AStrikeBackOrderSchedulesTheStrikeFourTimesInFive()
    {
        List<TestNation> own = Members(m_Self, 3, "n");
        Members(m_Enemy, 6, "e");
        const int kOrders = 400;
        for (int i = 0; i < kOrders; ++i)
            Issue(m_Self.Military, new Order(Order.OrderType.Retaliate, Order.Normal));
        List<Action> calls = m_World.TestScene.Calls;
        double share = (double)calls.Count / kOrders;
        Assert.That(share, Is.EqualTo(0.8).Within(3.0 * System.Math.Sqrt(0.16 / kOrders)));
        CollectionAssert.AreEqual(calls.ConvertAll(c => 2.0f), m_World.TestScene.CallDelays,
                                  "two seconds later");
        foreach (TestNation nation in own)
            CollectionAssert.IsEmpty(nation.Actions, "nothing happens before the delayed call");

        // The delayed call without a remembered attacker does nothing; with one it strikes back.
        calls[0]();
        foreach (TestNation nation in own)
            CollectionAssert.IsEmpty(nation.Actions);
        m_Self.LastAttacker = m_Enemy.Entry.Alliance;
        calls[1]();
        Assert.IsNull(m_Self.LastAttacker);
        Assert.AreEqual(3, own.FindAll(n => n.Actions.Count > 0).Count);
    }

    // Rows: the armed weapon, the hostile acts one shot records against the target's alliance.
    [TestCase(TechTreeSuperWeapon.WeaponTypes.Missile, 10)]
    [TestCase(TechTreeSuperWeapon.WeaponTypes.Bomber, 1)]
    public void AnArmedSuperWeaponStrikesFourAttacksInFive(TechTreeSuperWeapon.WeaponTypes weapon, int acts)
    {
        List<TestNation> members = Members(m_Self, 1, "n");
        members[0].WithRockets(1, 0, 0);
        Members(m_Enemy, 1, "e");
        TechTree tree = m_Self.TechTree;
        TechTree.Branches[] pair = TechTreeSuperWeapon.Prerequisites(weapon);
        foreach (TechTree.Branches branch in pair)
        {
            while (tree.GetLevel(branch) < TechTree.MaxLevel)
                tree.Advance(branch);
        }
        tree.BuildWeapon(weapon);
        TestWeaponControl control = m_World.TestScene.WeaponControls[0];
        const int kAttacks = 400;
        int shots = 0;
        for (int i = 0; i < kAttacks; ++i)
        {
            tree.ArmWeapon(weapon);
            Assert.AreEqual(weapon, m_Self.Military.ActiveWeapon);
            Issue(m_Self.Military, new Order(Order.OrderType.Attack,
                                             Order.Normal) { TargetAlliance = Alliance.Name.Alliance3 });
            bool fired = m_World.TestScene.SuperWeaponShots > shots;
            Assert.AreEqual(m_World.TestScene.SuperWeaponShots, control.Fired,
                            "the control hears of each shot");
            if (fired)
            {
                Assert.AreEqual(TechTreeSuperWeapon.WeaponTypes.None, m_Self.Military.ActiveWeapon);
                if (shots == 0)
                {
                    TFTEntry record = DecisionMap.Instance.GetTitForTat(Alliance.Name.Alliance3)
                                          .Find(Alliance.Name.Alliance2);
                    Assert.AreEqual(acts, record.History.Count, "the first shot's hostile acts");
                    CollectionAssert.IsEmpty(members[0].Shots, "the weapon strikes instead of a member");
                }
                shots = m_World.TestScene.SuperWeaponShots;
            }
            tree.DisarmWeapon(weapon);
        }
        double share = (double)shots / kAttacks;
        Assert.That(share, Is.EqualTo(0.8).Within(3.0 * System.Math.Sqrt(0.16 / kAttacks)));
        Assert.AreEqual(kAttacks - shots, members[0].Shots.Count, "the other attacks launch a rocket");
    }

    [Test]
    public void ResearchBuildsASuperWeaponOnceAtMost()
    {
        List<TestNation> members = Members(m_Self, 1, "n");
        TechTree tree = m_Self.TechTree;
        foreach (TechTree.Branches branch in new[] { TechTree.Branches.Arms, TechTree.Branches.Logistics })
        {
            while (tree.GetLevel(branch) < TechTree.MaxLevel)
                tree.Advance(branch);
        }
        CollectionAssert.AreEqual(new[] { TechTreeSuperWeapon.WeaponTypes.Missile },
                                  m_Self.Research.AvailableWeapons);
        TestWeaponControl control = m_World.TestScene.WeaponControls[0];
        for (int i = 0; i < 200; ++i)
        {
            members[0].State = 1;
            Issue(m_Self.Research, new Order(Order.OrderType.Research, Order.Normal));
        }
        CollectionAssert.AreEqual(new[] { TechTreeSuperWeapon.WeaponTypes.Missile }, control.Selected);
        Assert.AreEqual(1, m_World.TestScene.EventKinds.FindAll(k => k == 6).Count);
        Assert.That(CountAction(members, "research Arms") + CountAction(members, "research Logistics") +
                        CountAction(members, "research Intelligence") +
                        CountAction(members, "research Defence"),
                    Is.EqualTo(199));
    }
}
}
