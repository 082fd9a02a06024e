using System;
using AI;
using NUnit.Framework;

namespace Game.AITests
{
[TestFixture]
public class AllianceTests
{
    const Alliance.Name A1 = Alliance.Name.Alliance1;
    const Alliance.Name A2 = Alliance.Name.Alliance2;
    const Alliance.Name A3 = Alliance.Name.Alliance3;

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

    [Test]
    public void AnAllianceCollectsTheNationsOfItsNameInTheWorldsOrder()
    {
        FakeNation first = m_World.AddNation("first", A2);
        m_World.AddNation("other", A1);
        FakeNation second = m_World.AddNation("second", A2);
        var side = new FakeStrategist(A2).Join();
        Alliance alliance = side.Entry.Alliance;

        CollectionAssert.AreEqual(new INation[] { first, second }, alliance.Members);
        Assert.AreSame(alliance, first.Owner);
        Assert.AreSame(side.TechTree, first.GetStateRecord());
        Assert.AreEqual(1, first.ChangedSubscribers);
        Assert.AreSame(side.TechTree, m_World.WeaponControls[0].Tree);
        Assert.AreSame(alliance.WeaponControl, m_World.WeaponControls[0]);
    }

    [Test]
    public void AnAllianceWithoutNationsHasNoMembers()
    {
        m_World.AddNation("other", A1);
        Assert.AreEqual(0, new FakeStrategist(A3).Join().Entry.Alliance.Members.Count);
    }

    [Test]
    public void AddingAMemberAgainOnlyMarksTheAlliance()
    {
        FakeNation member = m_World.AddNation("member", A2);
        DecisionMapEntry entry = new FakeStrategist(A2).Join().Entry;
        int updates = entry.UpdateCount;
        entry.Alliance.AddNation(member);
        Assert.AreEqual(1, entry.Alliance.Members.Count);
        Assert.AreEqual(1, member.ChangedSubscribers);
        Assert.AreEqual(updates + 1, entry.UpdateCount, "the map recounted");
    }

    [Test]
    public void RemovingANationLetsItGo()
    {
        FakeNation member = m_World.AddNation("member", A2).WithRockets(1, 0, 0);
        DecisionMapEntry entry = new FakeStrategist(A2).Join().Entry;
        entry.Alliance.RemoveNation(member);
        Assert.AreEqual(0, entry.Alliance.Members.Count);
        Assert.IsNull(member.Owner);
        Assert.AreEqual(Alliance.Name.None, member.AllianceName);
        Assert.AreEqual(0, member.ChangedSubscribers);
        Assert.AreEqual(0, entry.TotalRockets);
        Assert.AreEqual(0, entry.MemberCount);

        int updates = entry.UpdateCount;
        entry.Alliance.RemoveNation(new FakeNation("stranger"));
        Assert.AreEqual(updates + 1, entry.UpdateCount, "a stranger only marks and recounts");
    }

    [Test]
    public void ANameIsSetUpOnceUntilTheNamesAreCleared()
    {
        new FakeStrategist(A2).Join();
        var error = Assert.Throws<InvalidOperationException>(() => new FakeStrategist(A2).Join());
        StringAssert.Contains("Alliance2", error.Message);
        Alliance.ClearNamesInUse();
        Assert.DoesNotThrow(() => new FakeStrategist(A2).Join());
    }

    // A second game in one run sets its alliances up again: the level's reset (or the game's
    // start) frees the names.
    [TestCase(false)]
    [TestCase(true)]
    public void ASecondGameSetsItsAlliancesUpAgain(bool fromTheMainMenu)
    {
        for (int game = 0; game < 2; ++game)
        {
            if (fromTheMainMenu)
                DecisionMap.Instance.Reset(false);
            else
                Alliance.ClearNamesInUse();
            foreach (Alliance.Name name in new[] { A1, A2, A3 })
                Assert.DoesNotThrow(() => new FakeStrategist(name).Join(), "game " + game + ", " + name);
        }
    }

    [Test]
    public void AResetThatKeepsTheEntriesKeepsTheirNamesInUse()
    {
        new FakeStrategist(A2).Join();
        DecisionMap.Instance.Reset(true);
        Assert.Throws<InvalidOperationException>(() => new FakeStrategist(A2).Join());
        Assert.DoesNotThrow(() => new FakeStrategist(A3).Join());
    }

    [Test]
    public void ARebuildHoldsExactlyTheNationsOfTheName()
    {
        FakeNation a = m_World.AddNation("a", A2);
        FakeNation b = m_World.AddNation("b");
        FakeNation c = m_World.AddNation("c", A2);
        Alliance alliance = new FakeStrategist(A2).Join().Entry.Alliance;
        a.AllianceName = A1;
        b.AllianceName = A2;
        alliance.Rebuild();
        CollectionAssert.AreEqual(new INation[] { b, c }, alliance.Members);
        Assert.AreEqual(1, c.ChangedSubscribers, "a kept member is not subscribed twice");
    }

    [Test]
    public void WithoutAWorldAnAllianceIsEmpty()
    {
        AIWorld.Current = null;
        Alliance alliance = new FakeStrategist(A2).Join().Entry.Alliance;
        Assert.AreEqual(0, alliance.Members.Count);
        Assert.IsNull(alliance.WeaponControl);
    }
}
}
