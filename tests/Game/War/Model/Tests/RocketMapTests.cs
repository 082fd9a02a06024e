using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.WarTests
{
[TestFixture]
public class RocketMapTests
{
    TestWorld m_World;
    AIStrategist m_Defender;
    TestNation m_Target;
    TestNation m_Launcher;

    [SetUp]
    public void SetUp()
    {
        RocketMap.Instance.Reset();
        m_World = WarState.Fresh();
        m_Defender = WarState.Strategist(m_World, Alliance.Name.Alliance2);
        m_Target = new TestNation("target", Alliance.Name.None);
        m_Defender.Entry.Alliance.AddNation(m_Target);
        m_Launcher = new TestNation("launcher", Alliance.Name.Alliance3);
    }

    [TearDown]
    public void TearDown()
    {
        RocketMap.Instance.Reset();
        WarState.Clear();
    }

    TestRocket Record(float progress)
    {
        var rocket = new TestRocket(Vector3.Zero) { Progress = progress };
        RocketMap.Instance.AddRocketEntry(rocket, m_Launcher, m_Target, Vector3.Zero);
        return rocket;
    }

    [Test]
    public void ARocketRecordedTwiceHasTwoEntriesAndOneRemovalTakesTheFirst()
    {
        TestRocket rocket = Record(0.2f);
        RocketMapEntry first = RocketMap.Instance.Active[0];
        RocketMap.Instance.AddRocketEntry(rocket, m_Launcher, m_Target, Vector3.One);
        RocketMap.Instance.RemoveRocket(rocket);
        Assert.AreEqual(1, RocketMap.Instance.Active.Count);
        Assert.AreNotSame(first, RocketMap.Instance.Active[0]);
        Assert.AreEqual(2, RocketMap.Instance.History.Count);
        RocketMap.Instance.RemoveRocket(new TestRocket(Vector3.Zero));
        Assert.AreEqual(1, RocketMap.Instance.Active.Count, "an unknown rocket removes nothing");
    }

    [Test]
    public void MarkingChangesTheHistoryOnlyWhenAsked()
    {
        TestRocket rocket = Record(0.5f);
        RocketMap.Instance.RemoveRocketAndMark(rocket, false);
        Assert.AreEqual(0, RocketMap.Instance.Active.Count);
        Assert.IsFalse(RocketMap.Instance.History[0].Marked);
        TestRocket second = Record(0.5f);
        RocketMap.Instance.RemoveRocketAndMark(second, true);
        Assert.IsTrue(RocketMap.Instance.History[1].Marked);
        RocketMap.Instance.RemoveRocketEverywhere(second);
        Assert.AreEqual(1, RocketMap.Instance.History.Count);
    }

    [Test]
    public void TheRocketAtAnAllianceIsTheLiveOneThatCameFurthest()
    {
        Record(0.3f);
        TestRocket furthest = Record(0.7f);
        TestRocket destroyed = Record(0.9f);
        destroyed.IsAlive = false;
        var elsewhere = new TestRocket(Vector3.Zero) { Progress = 0.95f };
        RocketMap.Instance.AddRocketEntry(elsewhere, m_Launcher, m_Launcher, Vector3.Zero);

        // A rocket that ended without leaving the map is never handed to the AI.
        Assert.AreSame(furthest, RocketMap.Instance.RocketsAt(m_Defender.Entry.Alliance).Rocket);
        Assert.AreSame(m_Defender.Entry.Alliance, RocketMap.Instance.Active[0].TargetAlliance);
        furthest.IsAlive = false;
        Assert.AreEqual(0.3f, RocketMap.Instance.RocketsAt(m_Defender.Entry.Alliance).Rocket.Progress);
        Assert.IsNull(RocketMap.Instance.RocketsAt(null));
    }

    [Test]
    public void AResetForgetsEveryEntryAndDiscardsWhatFlies()
    {
        Record(0.1f);
        Record(0.2f);
        RocketMap.Instance.Reset();
        Assert.AreEqual(0, RocketMap.Instance.Active.Count);
        Assert.AreEqual(0, RocketMap.Instance.History.Count);
        Assert.AreEqual(1, m_World.TestScene.Discards);
    }
}
}
