using System;
using System.Collections.Generic;
using AI;
using NUnit.Framework;

namespace Game.AITests
{
[TestFixture]
public class TechTreeTests
{
    FakeWorld m_World;

    [SetUp]
    public void Fresh()
    {
        m_World = AIState.Fresh();
    }

    [TearDown]
    public void Clear()
    {
        AIState.Clear();
    }

    static float Times(float value, params double[] factors)
    {
        foreach (double factor in factors)
            value = (float)(value * factor);
        return value;
    }

    [Test]
    public void ATreeFromStartingLevelsHasTheirEffects()
    {
        var tree = new TechTree(new[] { 2, 0, 5, 1 });
        Assert.AreEqual(2, tree.GetLevel(TechTree.Branches.Arms));
        Assert.AreEqual(0, tree.GetLevel(TechTree.Branches.Logistics));
        Assert.AreEqual(5, tree.GetLevel(TechTree.Branches.Intelligence));
        Assert.AreEqual(1, tree.GetLevel(TechTree.Branches.Defence));
        Assert.IsTrue(tree.FeatureB0L1);
        Assert.IsTrue(tree.FeatureB0L2);
        Assert.IsFalse(tree.FeatureB0L3);
        // Branch 2 acts only with a linked view.
        Assert.IsFalse(tree.FeatureB2L3);
        Assert.IsFalse(tree.FeatureB2L5);
        Assert.AreEqual(Times(8f, 0.66, 0.8), tree.RocketActionTime0);
        Assert.AreEqual(Times(12f, 0.8), tree.RocketActionTime1);
        Assert.AreEqual(Times(20f, 0.8), tree.RocketActionTime2);
        Assert.AreEqual(2, tree.Capacity);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Locked,
                        tree.GetWeaponState(TechTreeSuperWeapon.WeaponTypes.Missile));
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Locked,
                        tree.GetWeaponState(TechTreeSuperWeapon.WeaponTypes.Bomber));
    }

    // Starting levels of (branch 1, branch 3), then pair action time, kind-0/1/2 build times,
    // slow motion, capacity and countdown start.
    [TestCase(0, 0, 25f, 8f, 12f, 20f, 0.25f, 2, 12)]
    [TestCase(1, 0, 25f, 8f, 12f, 20f, 0.25f, 3, 12)]
    [TestCase(2, 0, 25f, 8f, 12f, 20f, 0.25f, 4, 12)]
    [TestCase(3, 0, 16.5f, 8f, 12f, 20f, 0.25f, 4, 12)]
    [TestCase(4, 0, 16.5f, 8f, 12f, 20f, 0.25f, 5, 12)]
    [TestCase(5, 0, 16.5f, 8f, 12f, 20f, 0.25f, 5, 18)]
    [TestCase(0, 1, 25f, 6.4f, 9.6f, 16f, 0.25f, 2, 12)]
    [TestCase(0, 2, 25f, 6.4f, 9.6f, 16f, 0.1f, 2, 12)]
    [TestCase(0, 4, 25f, 4.8f, 7.2f, 12f, 0.1f, 2, 12)]
    public void LevelsShortenTheActionsAndRaiseTheLimits(int logistics, int defence, float pair, float build0,
                                                         float build1, float build2, float slowMotion,
                                                         int capacity, int countdown)
    {
        var tree = new TechTree(new[] { 0, logistics, 0, defence });
        Assert.AreEqual(pair, tree.PairActionTime, 1e-5f);
        Assert.AreEqual(build0, tree.RocketActionTime0, 1e-5f);
        Assert.AreEqual(build1, tree.RocketActionTime1, 1e-5f);
        Assert.AreEqual(build2, tree.RocketActionTime2, 1e-5f);
        Assert.AreEqual(3f, tree.SecondaryActionTime);
        Assert.AreEqual(35f, tree.ResearchTime);
        Assert.AreEqual(slowMotion, tree.SlowMotionScale);
        Assert.AreEqual(capacity, tree.Capacity);
        Assert.AreEqual(countdown, tree.CountdownStart);
        Assert.AreEqual(defence >= 3, tree.FeatureB3L3);
    }

    // The flag each level of the arms and defence branches switches on.
    [TestCase(TechTree.Branches.Arms, 1, "FeatureB0L1")]
    [TestCase(TechTree.Branches.Arms, 2, "FeatureB0L2")]
    [TestCase(TechTree.Branches.Arms, 3, "FeatureB0L3")]
    [TestCase(TechTree.Branches.Arms, 4, "FeatureB0L4")]
    [TestCase(TechTree.Branches.Arms, 5, "FeatureB0L5")]
    [TestCase(TechTree.Branches.Defence, 3, "FeatureB3L3")]
    [TestCase(TechTree.Branches.Defence, 5, "FeatureB3L5")]
    public void LevelsSwitchTheirFeatures(TechTree.Branches branch, int level, string feature)
    {
        var tree = new TechTree();
        var flag = typeof(TechTree).GetProperty(feature);
        for (int i = 1; i <= level; ++i)
        {
            Assert.IsFalse((bool)flag.GetValue(tree, null), "before level " + i);
            tree.Advance(branch);
        }
        Assert.IsTrue((bool)flag.GetValue(tree, null));
    }

    [Test]
    public void ABranchStopsAtLevelFive()
    {
        var tree = new TechTree();
        for (int i = 0; i < 6; ++i)
            tree.Advance(TechTree.Branches.Logistics);
        Assert.AreEqual(5, tree.GetLevel(TechTree.Branches.Logistics));
        Assert.AreEqual(18, tree.CountdownStart);
        Assert.AreEqual(18, new TechTree(new[] { 0, 9, 0, 0 }).CountdownStart);
    }

    [Test]
    public void AResearchEndsWithItsStep()
    {
        var tree = new TechTree();
        tree.SetResearching(TechTree.Branches.Defence);
        Assert.IsFalse(tree.IsIdle(TechTree.Branches.Defence));
        Assert.IsTrue(tree.IsIdle(TechTree.Branches.Arms));
        tree.Advance(TechTree.Branches.Defence);
        Assert.IsTrue(tree.IsIdle(TechTree.Branches.Defence));
        tree.SetResearching(TechTree.Branches.Arms);
        tree.ClearResearching(TechTree.Branches.Arms);
        Assert.IsTrue(tree.IsIdle(TechTree.Branches.Arms));
        Assert.AreEqual(TechTree.Branches.Intelligence, TechTree.ToBranch(2));
    }

    [Test]
    public void BadStartingLevelsAreRefused()
    {
        Assert.Throws<ArgumentNullException>(() => new TechTree(null));
        Assert.Throws<ArgumentException>(() => new TechTree(new[] { 1, 2, 3 }));
    }

    [Test]
    public void NationsHearOfCapacityCountdownAndDetails()
    {
        var tree = new TechTree();
        var heard = new List<int>();
        tree.NationUpdate += (sender, args) => heard.Add(args.Value);
        for (int i = 0; i < 5; ++i)
            tree.Advance(TechTree.Branches.Logistics);
        tree.SetDetailsVisible(false);
        Assert.IsFalse(tree.DetailsVisible);
        tree.SetDetailsVisible(true);
        Assert.IsTrue(tree.DetailsVisible);
        CollectionAssert.AreEqual(new[] { 0, 0, 0, 1, 2 }, heard);
    }

    [Test]
    public void WithoutALinkedViewBranchTwoDoesNothing()
    {
        var tree = new TechTree();
        int highlighted = 0;
        tree.Highlighting += (sender, args) => ++highlighted;
        m_World.View = new FakeView { IsAlive = false };
        tree.Activate();
        Assert.IsFalse(tree.HasLinkedView);
        for (int i = 0; i < 5; ++i)
            tree.Advance(TechTree.Branches.Intelligence);
        Assert.AreEqual(0, m_World.View.FadeOuts);
        Assert.AreEqual(0, highlighted);
        Assert.IsFalse(tree.FeatureB2L3);
        Assert.IsFalse(tree.FeatureB2L5);
        Assert.AreEqual(5, tree.GetLevel(TechTree.Branches.Intelligence));
    }

    [Test]
    public void ALinkedViewGetsTheBranchTwoEffects()
    {
        FakeNation member = m_World.AddNation("member", Alliance.Name.Alliance2);
        var opponent = new FakeStrategist(Alliance.Name.Alliance2).Join();
        m_World.Opponents.Add(opponent);
        m_World.View = new FakeView();

        var tree = new TechTree();
        int highlighted = 0;
        tree.Highlighting += (sender, args) =>
        {
            Assert.IsTrue(args.Value);
            ++highlighted;
        };
        int nationUpdates = 0;
        tree.NationUpdate += (sender, args) => ++nationUpdates;
        tree.Activate();
        Assert.IsTrue(tree.HasLinkedView);
        Assert.IsTrue(tree.PanelEntriesVisible);
        Assert.IsTrue(tree.DetailsVisible);
        Assert.AreEqual(0, nationUpdates, "activating raises nothing");

        tree.Advance(TechTree.Branches.Intelligence);
        Assert.AreEqual(1, m_World.View.FadeOuts);
        tree.Advance(TechTree.Branches.Intelligence);
        Assert.AreEqual(1, highlighted);
        tree.Advance(TechTree.Branches.Intelligence);
        Assert.IsTrue(tree.FeatureB2L3);
        Assert.IsFalse(opponent.TechTree.PanelEntriesVisible);
        tree.Advance(TechTree.Branches.Intelligence);
        Assert.IsTrue(opponent.TechTree.PanelEntriesVisible);
        Assert.IsTrue(opponent.TechTree.DetailsVisible);
        Assert.AreEqual(1, member.PanelVisibilityUpdates);
        tree.Advance(TechTree.Branches.Intelligence);
        Assert.IsTrue(tree.FeatureB2L5);
    }

    [Test]
    public void ReapplyingTheViewEffectsNeedsNoView()
    {
        FakeNation member = m_World.AddNation("member", Alliance.Name.Alliance3);
        var opponent = new FakeStrategist(Alliance.Name.Alliance3).Join();
        m_World.Opponents.Add(opponent);

        var tree = new TechTree(new[] { 0, 0, 4, 0 });
        int highlighted = 0;
        tree.Highlighting += (sender, args) => ++highlighted;
        tree.ReapplyViewEffects();
        Assert.AreEqual(1, highlighted);
        Assert.IsTrue(opponent.TechTree.PanelEntriesVisible);
        Assert.AreEqual(1, member.PanelVisibilityUpdates);

        var early = new TechTree(new[] { 0, 0, 1, 0 });
        early.Highlighting += (sender, args) => ++highlighted;
        early.ReapplyViewEffects();
        Assert.AreEqual(1, highlighted);
    }
}
}
