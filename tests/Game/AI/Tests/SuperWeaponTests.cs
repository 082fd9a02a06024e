using System;
using System.Collections.Generic;
using AI;
using NUnit.Framework;

namespace Game.AITests
{
[TestFixture]
public class SuperWeaponTests
{
    const TechTreeSuperWeapon.WeaponTypes Missile = TechTreeSuperWeapon.WeaponTypes.Missile;
    const TechTreeSuperWeapon.WeaponTypes Bomber = TechTreeSuperWeapon.WeaponTypes.Bomber;

    TechTree m_Tree;
    List<string> m_Heard;

    [SetUp]
    public void Fresh()
    {
        AIState.Fresh();
        m_Tree = new TechTree();
        m_Heard = new List<string>();
        m_Tree.SuperWeaponChanged += (sender, args) => m_Heard.Add(args.Type + ":" + args.State);
    }

    [TearDown]
    public void Clear()
    {
        AIState.Clear();
    }

    void Research(TechTree.Branches branch, int steps)
    {
        for (int i = 0; i < steps; ++i)
            m_Tree.Advance(branch);
    }

    TechTreeSuperWeapon.WeaponState State(TechTreeSuperWeapon.WeaponTypes type)
    {
        return m_Tree.GetWeaponState(type);
    }

    [Test]
    public void TheMissileUnlocksWhenArmsAndLogisticsReachFive()
    {
        Research(TechTree.Branches.Arms, 5);
        Research(TechTree.Branches.Logistics, 4);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Locked, State(Missile));
        Research(TechTree.Branches.Logistics, 1);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Available, State(Missile));
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Locked, State(Bomber));
        CollectionAssert.AreEqual(new[] { "Missile:Available" }, m_Heard);
    }

    [Test]
    public void ChoosingOneWeaponLocksTheOtherAndCompletesTheTreeAtLevelSumTwenty()
    {
        Research(TechTree.Branches.Arms, 5);
        Research(TechTree.Branches.Logistics, 5);
        m_Tree.BuildWeapon(Missile);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Ready, State(Missile));
        Assert.AreEqual(Missile, m_Tree.ChosenWeapon);

        Research(TechTree.Branches.Intelligence, 5);
        Research(TechTree.Branches.Defence, 4);
        Assert.IsFalse(m_Tree.Complete);
        Research(TechTree.Branches.Defence, 1);
        Assert.IsTrue(m_Tree.Complete);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Locked, State(Bomber));
    }

    [Test]
    public void WithoutAWeaponBuiltTheTreeNeverCompletes()
    {
        var tree = new TechTree(new[] { 5, 5, 5, 5 });
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Available, tree.GetWeaponState(Missile));
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Available, tree.GetWeaponState(Bomber));
        Assert.IsFalse(tree.Complete);
        tree.BuildWeapon(Bomber);
        tree.Advance(TechTree.Branches.Arms);
        Assert.IsFalse(tree.Complete);
    }

    [Test]
    public void AWeaponMovesLockedAvailableReadyThenBetweenReadyAndActive()
    {
        Research(TechTree.Branches.Intelligence, 5);
        Research(TechTree.Branches.Defence, 5);
        m_Tree.BuildWeapon(Bomber);
        m_Tree.ArmWeapon(Bomber);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Active, State(Bomber));
        m_Tree.DisarmWeapon(Bomber);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Ready, State(Bomber));
        m_Tree.ArmWeapon(Bomber);
        CollectionAssert.AreEqual(
            new[] { "Bomber:Available", "Bomber:Ready", "Bomber:Active", "Bomber:Ready", "Bomber:Active" },
            m_Heard);
    }

    // A request in the wrong state changes nothing and raises nothing.
    [TestCase(0, "build")]
    [TestCase(0, "arm")]
    [TestCase(0, "disarm")]
    [TestCase(1, "arm")]
    [TestCase(1, "disarm")]
    [TestCase(2, "build")]
    [TestCase(2, "disarm")]
    [TestCase(3, "build")]
    [TestCase(3, "arm")]
    public void WrongStateRequestsChangeNothing(int state, string request)
    {
        if (state >= 1)
        {
            Research(TechTree.Branches.Arms, 5);
            Research(TechTree.Branches.Logistics, 5);
        }
        if (state >= 2)
            m_Tree.BuildWeapon(Missile);
        if (state >= 3)
            m_Tree.ArmWeapon(Missile);
        Assert.AreEqual((TechTreeSuperWeapon.WeaponState)state, State(Missile));
        int heard = m_Heard.Count;
        if (request == "build")
            m_Tree.BuildWeapon(Missile);
        else if (request == "arm")
            m_Tree.ArmWeapon(Missile);
        else
            m_Tree.DisarmWeapon(Missile);
        Assert.AreEqual((TechTreeSuperWeapon.WeaponState)state, State(Missile));
        Assert.AreEqual(heard, m_Heard.Count);
    }

    [Test]
    public void AWeaponNeedsAType()
    {
        Assert.Throws<ArgumentException>(
            () => new TechTreeSuperWeapon(TechTreeSuperWeapon.WeaponTypes.None, m_Tree));
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Locked,
                        m_Tree.GetWeaponState(TechTreeSuperWeapon.WeaponTypes.None));
        Assert.Throws<ArgumentException>(() => m_Tree.BuildWeapon(TechTreeSuperWeapon.WeaponTypes.None));
        CollectionAssert.AreEqual(new[] { TechTree.Branches.Arms, TechTree.Branches.Logistics },
                                  TechTreeSuperWeapon.Prerequisites(Missile));
        CollectionAssert.AreEqual(new[] { TechTree.Branches.Intelligence, TechTree.Branches.Defence },
                                  TechTreeSuperWeapon.Prerequisites(Bomber));
    }
}
}
