using System;
using System.Collections.Generic;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.AITests
{
[TestFixture]
public class DecisionMapTests
{
    const Alliance.Name A1 = Alliance.Name.Alliance1;
    const Alliance.Name A2 = Alliance.Name.Alliance2;
    const Alliance.Name A3 = Alliance.Name.Alliance3;
    const Alliance.Name A4 = Alliance.Name.Alliance4;

    FakeWorld m_World;
    DecisionMap m_Map;

    [SetUp]
    public void Fresh()
    {
        m_World = AIState.Fresh();
        m_Map = DecisionMap.Instance;
    }

    [TearDown]
    public void Clear()
    {
        AIState.Clear();
    }

    // A side of n nations, each with the given tallies, strength and rockets of kind 0.
    FakeStrategist Side(Alliance.Name name, int nations, int launches, int conquests, int health, int rockets)
    {
        for (int i = 0; i < nations; ++i)
        {
            FakeNation nation = m_World.AddNation(name + "-" + i, name);
            nation.Launches = i == 0 ? launches : 0;
            nation.Conquests = i == 0 ? conquests : 0;
            nation.Health = health;
            nation.WithRockets(i == 0 ? rockets : 0, 0, 0);
        }
        var side = new FakeStrategist(name, (uint)name * 7919u).Join();
        m_World.Opponents.Add(side);
        return side;
    }

    // Self (A1) is the lowest on every key, so the first-taken rules must skip it.
    Dictionary<Alliance.Name, FakeStrategist> FourSides()
    {
        return new Dictionary<Alliance.Name, FakeStrategist> {
            { A1, Side(A1, 1, 0, 0, 4, 0) },
            { A2, Side(A2, 2, 5, 2, 14, 1) },
            { A3, Side(A3, 3, 2, 4, 6, 6) },
            { A4, Side(A4, 4, 9, 1, 12, 3) },
        };
    }

    IStrategist Select(DecisionMap.Selector selector, IStrategist self)
    {
        switch (selector)
        {
        case DecisionMap.Selector.LowestTallyA:
            return m_Map.LowestTallyA(self);
        case DecisionMap.Selector.LowestTallyB:
            return m_Map.LowestTallyB(self);
        case DecisionMap.Selector.FewestRockets:
            return m_Map.FewestRockets(self);
        case DecisionMap.Selector.MostRockets:
            return m_Map.MostRockets(self);
        case DecisionMap.Selector.SmallestAlliance:
            return m_Map.SmallestAlliance(self);
        case DecisionMap.Selector.LargestAlliance:
            return m_Map.LargestAlliance(self);
        case DecisionMap.Selector.LowestCountdown:
            return m_Map.LowestCountdown(self);
        case DecisionMap.Selector.HighestCountdown:
            return m_Map.HighestCountdown(self);
        default:
            return m_Map.RandomAlliance(self);
        }
    }

    [TestCase(DecisionMap.Selector.LowestTallyA, A1, A3)]
    [TestCase(DecisionMap.Selector.LowestTallyB, A1, A4)]
    [TestCase(DecisionMap.Selector.FewestRockets, A1, A2)]
    [TestCase(DecisionMap.Selector.MostRockets, A1, A3)]
    [TestCase(DecisionMap.Selector.MostRockets, A3, A4)]
    [TestCase(DecisionMap.Selector.SmallestAlliance, A1, A2)]
    [TestCase(DecisionMap.Selector.LargestAlliance, A1, A4)]
    [TestCase(DecisionMap.Selector.LargestAlliance, A4, A3)]
    [TestCase(DecisionMap.Selector.LowestCountdown, A1, A3)]
    [TestCase(DecisionMap.Selector.HighestCountdown, A1, A2)]
    [TestCase(DecisionMap.Selector.HighestCountdown, A2, A4)]
    public void SelectorsRankTheOtherSides(DecisionMap.Selector selector, Alliance.Name self,
                                           Alliance.Name rival)
    {
        var sides = FourSides();
        Assert.AreSame(sides[rival], Select(selector, sides[self]));
        Assert.AreSame(sides[rival], m_Map.SelectRival((int)selector, sides[self]));
    }

    [Test]
    public void SelectorsFindNoRivalOnAnEmptyOrSelfOnlyMap()
    {
        var self = new FakeStrategist(A1);
        foreach (DecisionMap.Selector selector in Enum.GetValues(typeof(DecisionMap.Selector)))
            Assert.IsNull(Select(selector, self), "empty map: " + selector);
        Assert.IsNull(m_Map.ChooseTargetNation(self, Alliance.Name.None));

        self = Side(A1, 2, 1, 1, 5, 1);
        foreach (DecisionMap.Selector selector in Enum.GetValues(typeof(DecisionMap.Selector)))
            Assert.IsNull(Select(selector, self), "self only: " + selector);
        Assert.IsNull(m_Map.ChooseTargetNation(self, Alliance.Name.None));
    }

    [Test]
    public void SelectorsLeaveTheMapsOrder()
    {
        var sides = FourSides();
        m_Map.LargestAlliance(sides[A1]);
        m_Map.RandomAlliance(sides[A1]);
        CollectionAssert.AreEqual(
            new[] { sides[A1].Entry, sides[A2].Entry, sides[A3].Entry, sides[A4].Entry }, m_Map.Entries);
    }

    // A rule index below 0 or beyond the table is the random pick, which reaches every rival.
    [TestCase(-1)]
    [TestCase(8)]
    [TestCase(9)]
    [TestCase(100)]
    public void OutOfRangeSelectorsPickAtRandom(int index)
    {
        var sides = FourSides();
        var seen = new HashSet<IStrategist>();
        for (int i = 0; i < 200; ++i)
            seen.Add(m_Map.SelectRival(index, sides[A1]));
        CollectionAssert.AreEquivalent(new[] { sides[A2], sides[A3], sides[A4] }, seen);
    }

    [Test]
    public void AllZeroRivalWeightsCountAsTheRandomPick()
    {
        var sides = FourSides();
        m_Map.RivalWeights = new float[DecisionMap.SelectorCount];
        var seen = new HashSet<Alliance.Name>();
        for (int i = 0; i < 200; ++i)
        {
            INation target = m_Map.ChooseTargetNation(sides[A1], Alliance.Name.None);
            if (target != null)
                seen.Add(target.AllianceName);
        }
        CollectionAssert.AreEquivalent(new[] { A2, A3, A4 }, seen);
    }

    [Test]
    public void EqualStrengthVetoesAboutHalfTheChoices()
    {
        FakeStrategist self = Side(A1, 2, 0, 0, 9, 0);
        Side(A2, 3, 0, 0, 9, 0);
        int none = 0;
        const int calls = 400;
        for (int i = 0; i < calls; ++i)
        {
            if (m_Map.ChooseTargetNation(self, Alliance.Name.None) == null)
                ++none;
        }
        Assert.AreEqual(0.5, none / (double)calls, 0.1);
    }

    [Test]
    public void UnequalStrengthIsNeverVetoed()
    {
        FakeStrategist self = Side(A1, 2, 0, 0, 9, 0);
        Side(A2, 3, 0, 0, 8, 0);
        for (int i = 0; i < 100; ++i)
            Assert.AreEqual(A2, m_Map.ChooseTargetNation(self, Alliance.Name.None).AllianceName);
    }

    [Test]
    public void ANamedAllianceGivesAMemberStillInPlay()
    {
        FakeStrategist self = Side(A1, 1, 0, 0, 4, 0);
        FakeStrategist enemy = Side(A2, 3, 0, 0, 6, 0);
        foreach (INation member in enemy.Entry.Alliance.Members)
            member.State = 7;
        Assert.IsNull(m_Map.ChooseTargetNation(self, A2));

        INation alive = enemy.Entry.Alliance.Members[1];
        alive.State = 1;
        for (int i = 0; i < 20; ++i)
            Assert.AreSame(alive, m_Map.ChooseTargetNation(self, A2));
    }

    [Test]
    public void ARivalByRuleMayGiveAMemberOutOfPlay()
    {
        FakeStrategist self = Side(A1, 1, 0, 0, 4, 0);
        FakeStrategist enemy = Side(A2, 2, 0, 0, 6, 0);
        foreach (INation member in enemy.Entry.Alliance.Members)
            member.State = 7;
        INation target = m_Map.ChooseTargetNation(self, Alliance.Name.None);
        Assert.IsNotNull(target);
        Assert.AreEqual(7, target.State);
    }

    [Test]
    public void AnAllianceWithoutAPlayerCountsAsNone()
    {
        var sides = FourSides();
        var weights = new float[DecisionMap.SelectorCount];
        weights[(int)DecisionMap.Selector.LargestAlliance] = 1f;
        m_Map.RivalWeights = weights;
        for (int i = 0; i < 20; ++i)
            Assert.AreEqual(A4, m_Map.ChooseTargetNation(sides[A1], Alliance.Name.Alliance7).AllianceName);
    }

    [Test]
    public void RivalWeightsMustBeNineNonNegativeValues()
    {
        Assert.Throws<ArgumentException>(() => m_Map.RivalWeights = new float[8]);
        var negative = new float[DecisionMap.SelectorCount];
        negative[3] = -1f;
        Assert.Throws<ArgumentException>(() => m_Map.RivalWeights = negative);
        negative[3] = float.NaN;
        Assert.Throws<ArgumentException>(() => m_Map.RivalWeights = negative);
    }

    [Test]
    public void AnEntryCountsItsMembers()
    {
        FakeNation a = m_World.AddNation("a", A2).WithRockets(1, 2, 0);
        FakeNation b = m_World.AddNation("b", A2).WithRockets(0, 1, 3);
        a.Launches = 3;
        b.Conquests = 5;
        a.Health = 7;
        b.Health = 4;
        a.Position = new Vector3(0f, 0f, 0f);
        b.Position = new Vector3(10f, 6f, -4f);
        DecisionMapEntry entry = new FakeStrategist(A2).Join().Entry;

        Assert.AreEqual(2, entry.MemberCount);
        CollectionAssert.AreEqual(new[] { 1, 3, 3 }, entry.RocketsPerKind);
        Assert.AreEqual(7, entry.TotalRockets);
        Assert.AreEqual(3, entry.TallyASum);
        Assert.AreEqual(5, entry.TallyBSum);
        Assert.AreEqual(1.5f, entry.TallyAAverage);
        Assert.AreEqual(2.5f, entry.TallyBAverage);
        Assert.AreEqual(11f, entry.CountdownSum);
        Assert.AreEqual(5.5f, entry.CountdownAverage);
        Assert.AreEqual(new Vector3(5f, 3f, -2f), entry.Centre);
    }

    [Test]
    public void AJoiningMemberRecountsTheEntryAndAnnouncesItsRockets()
    {
        m_World.AddNation("a", A2).Position = new Vector3(0f, 0f, 0f);
        m_World.AddNation("b", A2).Position = new Vector3(10f, 5f, -3f);
        FakeStrategist side = new FakeStrategist(A2).Join();
        DecisionMapEntry entry = side.Entry;
        var announced = new List<int>();
        entry.AddMinRocketsChangedHandler((sender, args) => announced.Add(args.Value));

        var joining = new FakeNation("c").WithRockets(2, 0, 1);
        joining.Position = new Vector3(2f, 100f, 1f);
        entry.Alliance.AddNation(joining);

        Assert.AreEqual(3, entry.MemberCount);
        Assert.AreEqual(new Vector3(2f, 5f, 0f), entry.Centre);
        Assert.AreEqual(3, entry.TotalRockets);
        CollectionAssert.AreEqual(new[] { 3 }, announced);
        Assert.IsFalse(entry.Alliance.Dirty);

        // A member's own change marks the alliance; the map recounts it at its next update.
        joining.RocketCounts[0] = 4;
        joining.RaiseChanged();
        Assert.IsTrue(entry.Alliance.Dirty);
        int updates = entry.UpdateCount;
        m_Map.Update();
        Assert.AreEqual(updates + 1, entry.UpdateCount);
        CollectionAssert.AreEqual(new[] { 3, 5 }, announced);
        m_Map.Update();
        Assert.AreEqual(updates + 1, entry.UpdateCount, "a clean alliance is not recounted");
    }

    [Test]
    public void ADeductionIsAnnouncedButNotRemembered()
    {
        m_World.AddNation("a", A2).WithRockets(3, 0, 0);
        DecisionMapEntry entry = new FakeStrategist(A2).Join().Entry;
        var announced = new List<int>();
        entry.AddMinRocketsChangedHandler((sender, args) => announced.Add(args.Value));
        entry.RaiseWithDeduction(2);
        entry.RaiseIfChanged();
        CollectionAssert.AreEqual(new[] { 1 }, announced);
    }

    [Test]
    public void AnAllianceOutOfRocketsInDisarmamentAsksTheLevelManager()
    {
        m_World.IsDisarmament = true;
        m_World.AddNation("a", A2);
        DecisionMapEntry entry = new FakeStrategist(A2).Join().Entry;
        int checks = m_World.RocketChecks;
        Assert.Greater(checks, 0);
        m_World.IsDisarmament = false;
        entry.Update();
        Assert.AreEqual(checks, m_World.RocketChecks);
    }

    [Test]
    public void AResetThatDropsTheEntriesLeavesAnEmptyMap()
    {
        FourSides();
        m_Map.RecordHostility(A2, A1);
        m_Map.Reset(false);
        m_Map.Update();
        Assert.AreEqual(0, m_Map.Entries.Count);
        Assert.IsNull(m_Map.GetTitForTat(A1));
    }

    [Test]
    public void AResetThatKeepsTheEntriesZeroesThemAndCollectsTheMembersAfresh()
    {
        FakeNation kept = m_World.AddNation("kept", A2).WithRockets(2, 0, 0);
        FakeNation moved = m_World.AddNation("moved", A2).WithRockets(1, 0, 0);
        DecisionMapEntry entry = new FakeStrategist(A2).Join().Entry;
        DecisionMapEntry empty = new FakeStrategist(A3).Join().Entry;
        m_Map.RecordHostility(A2, A3);

        moved.AllianceName = Alliance.Name.None;
        m_Map.Reset(true);

        CollectionAssert.AreEqual(new[] { entry, empty }, m_Map.Entries);
        CollectionAssert.AreEqual(new INation[] { kept }, entry.Alliance.Members);
        Assert.AreEqual(2, entry.TotalRockets);
        Assert.AreEqual(0, empty.MemberCount);
        Assert.AreEqual(0, empty.TotalRockets);
        Assert.AreEqual(Vector3.Zero, empty.Centre);
        Assert.IsNull(m_Map.GetTitForTat(A3));
        Assert.AreEqual(2, m_World.WeaponControls[0].Inits, "the weapon control is bound again");
    }

    [Test]
    public void FindEntryGoesByTheOwner()
    {
        var sides = FourSides();
        Assert.AreSame(sides[A3].Entry, m_Map.FindEntry(sides[A3]));
        Assert.IsNull(m_Map.FindEntry(new FakeStrategist(A3)));
    }

    [Test]
    public void TheSameSeedChoosesTheSameTargets()
    {
        var first = Targets(77u);
        var second = Targets(77u);
        CollectionAssert.AreEqual(first, second);
    }

    List<string> Targets(uint seed)
    {
        m_World = AIState.Fresh();
        GameRandom.SetRootSeed(seed);
        var sides = FourSides();
        var targets = new List<string>();
        for (int i = 0; i < 50; ++i)
        {
            sides[A1].Random = GameRandom.Create(GameRandom.Owner.Decision, 1);
            INation target = m_Map.ChooseTargetNation(sides[A1], Alliance.Name.None);
            targets.Add(target == null ? "-" : target.ToString());
        }
        return targets;
    }
}
}
