using System.Collections.Generic;
using AI;
using NUnit.Framework;

namespace Game.AITests
{
[TestFixture]
public class TitForTatTests
{
    const Alliance.Name A1 = Alliance.Name.Alliance1;
    const Alliance.Name A2 = Alliance.Name.Alliance2;
    const Alliance.Name A3 = Alliance.Name.Alliance3;

    [SetUp]
    public void Fresh()
    {
        AIState.Fresh();
    }

    [TearDown]
    public void Clear()
    {
        AIState.Clear();
    }

    static TFTEntry Retaliating()
    {
        var entry = new TFTEntry(A2);
        entry.Record(true);
        entry.Evaluate();
        Assert.AreEqual(TFTEntry.TFTState.Retaliating, entry.State);
        return entry;
    }

    [Test]
    public void AHostileActTurnsACalmRecordRetaliatingAtTheNextEvaluation()
    {
        var entry = new TFTEntry(A2);
        entry.Record(true);
        Assert.AreEqual(TFTEntry.TFTState.Calm, entry.State);
        entry.Evaluate();
        Assert.AreEqual(TFTEntry.TFTState.Retaliating, entry.State);
        Assert.AreEqual(0, entry.StateCounter);
    }

    [TestCase(12, TFTEntry.TFTState.Retaliating)]
    [TestCase(13, TFTEntry.TFTState.Probation)]
    public void RetaliationLastsThirteenActs(int acts, TFTEntry.TFTState state)
    {
        TFTEntry entry = Retaliating();
        for (int i = 0; i < acts; ++i)
            entry.Record(i % 2 == 0);
        Assert.AreEqual(state, entry.State);
    }

    [TestCase(32, TFTEntry.TFTState.Probation)]
    [TestCase(33, TFTEntry.TFTState.Calm)]
    public void ProbationEndsAfterThirtyThreeCooperativeActs(int acts, TFTEntry.TFTState state)
    {
        TFTEntry entry = Retaliating();
        for (int i = 0; i < 13; ++i)
            entry.Record(false);
        for (int i = 0; i < acts; ++i)
            entry.Record(false);
        Assert.AreEqual(state, entry.State);
    }

    [Test]
    public void AHostileActOnProbationReturnsToRetaliation()
    {
        TFTEntry entry = Retaliating();
        for (int i = 0; i < 13 + 20; ++i)
            entry.Record(false);
        entry.Record(true);
        Assert.AreEqual(TFTEntry.TFTState.Retaliating, entry.State);
        Assert.AreEqual(0, entry.StateCounter);
    }

    [Test]
    public void HistoryKeepsTheLastHundredActs()
    {
        var entry = new TFTEntry(A2);
        for (int i = 0; i < 150; ++i)
            entry.Record(i < 50);
        Assert.AreEqual(100, entry.History.Count);
        Assert.AreEqual(0, entry.CountHostile(100));
    }

    // Acts (oldest first: h hostile, c cooperative, a count), then the trigger bits: the windows
    // start at the oldest retained act, so with a full history a fresh hostile act sets nothing.
    [TestCase("", 0)]
    [TestCase("h", 1)]
    [TestCase("hh", 1)]
    [TestCase("hhc", 3)]
    [TestCase("chh", 2)]
    [TestCase("19c h", 0)]
    [TestCase("15c 5h", 4)]
    [TestCase("5h 15c", 1 | 2 | 4)]
    [TestCase("88c 12h", 8)]
    [TestCase("12h 88c", 1 | 2 | 4 | 8)]
    [TestCase("12h 88c h", 1 | 2 | 4 | 8)]
    [TestCase("100c h", 0)]
    [TestCase("h 100c", 0)]
    public void TriggerBitsCountFromTheOldestAct(string acts, int flags)
    {
        TFTEntry entry = Recorded(acts);
        entry.Evaluate();
        Assert.AreEqual(flags, entry.Flags);
    }

    // Thresholds drop on probation: 3 of 20 and 7 of 100 instead of 5 and 12.
    [TestCase("3h 17c", 4)]
    [TestCase("7h 93c", 4 | 8)]
    [TestCase("2h 18c", 0)]
    public void ProbationLowersTheLongThresholds(string acts, int longFlags)
    {
        TFTEntry entry = Retaliating();
        for (int i = 0; i < 13; ++i)
            entry.Record(false);
        Assert.AreEqual(TFTEntry.TFTState.Probation, entry.State);
        entry.History.Clear();
        foreach (bool hostile in Acts(acts))
            entry.History.Add(hostile ? 1 : 0);
        entry.Evaluate();
        Assert.AreEqual(longFlags, entry.Flags & (4 | 8));
    }

    static TFTEntry Recorded(string acts)
    {
        var entry = new TFTEntry(A2);
        foreach (bool hostile in Acts(acts))
            entry.Record(hostile);
        return entry;
    }

    // "12h 88c" is 12 hostile then 88 cooperative acts; "hhc" three single acts.
    static IEnumerable<bool> Acts(string acts)
    {
        foreach (string part in acts.Split(new[] { ' ' }, System.StringSplitOptions.RemoveEmptyEntries))
        {
            int digits = 0;
            while (digits < part.Length && char.IsDigit(part[digits]))
                ++digits;
            if (digits == 0)
            {
                foreach (char c in part)
                    yield return c == 'h';
                continue;
            }
            int count = int.Parse(part.Substring(0, digits));
            for (int i = 0; i < count; ++i)
                yield return part[digits] == 'h';
        }
    }

    // The routing of the action kinds the decisions report: which record gets what.
    [TestCase(0, false, false)]
    [TestCase(1, false, true)]
    [TestCase(2, true, false)]
    [TestCase(3, false, false)]
    [TestCase(4, true, false)]
    [TestCase(5, false, false)]
    [TestCase(6, false, false)]
    [TestCase(7, false, true)]
    [TestCase(8, true, false)]
    [TestCase(9, true, false)]
    [TestCase(10, false, false)]
    [TestCase(-1, false, false)]
    public void OnOrderRoutesEachActionKind(int kind, bool hostile, bool cooperative)
    {
        DecisionMap map = DecisionMap.Instance;
        // A3 has been attacked once, so it keeps a record that cooperation can reach.
        map.RecordHostility(A2, A3);
        map.OnOrder(kind, A1, A2);

        TitForTat attacked = map.GetTitForTat(A2);
        Assert.AreEqual(hostile, attacked != null, "record of the target");
        if (attacked != null)
            Assert.AreEqual(1, attacked.Find(A1).CountHostile(1));

        TFTEntry seen = map.GetTitForTat(A3).Find(A1);
        Assert.AreEqual(cooperative, seen != null, "cooperation seen by the others");
        if (seen != null)
            CollectionAssert.AreEqual(new[] { 0 }, seen.History);
    }

    [Test]
    public void HostilityAtNoAllianceAndCooperationMakeNoRecords()
    {
        DecisionMap map = DecisionMap.Instance;
        map.RecordHostility(A1, Alliance.Name.None);
        map.RecordCooperation(A1);
        Assert.IsNull(map.GetTitForTat(Alliance.Name.None));
        Assert.IsNull(map.GetTitForTat(A1));
        Assert.IsNull(map.GetTitForTat(A2));
    }

    [Test]
    public void CooperationSkipsTheActorsOwnRecord()
    {
        DecisionMap map = DecisionMap.Instance;
        map.RecordHostility(A2, A1);
        map.RecordCooperation(A1);
        Assert.IsNull(map.GetTitForTat(A1).Find(A1));
    }

    [Test]
    public void UpdateAllSumsTheFlagWords()
    {
        var record = new TitForTat();
        record.Record(true, A2);
        record.Record(true, A3);
        record.Record(true, A3);
        record.Record(true, A3);
        record.UpdateAll();
        Assert.AreEqual(1 + (1 | 2), record.Total);
    }

    [Test]
    public void MostHostileGoesToTheFirstOfEqualRecords()
    {
        var record = new TitForTat();
        Assert.AreEqual(Alliance.Name.None, record.MostHostile());
        record.Record(true, A3);
        record.Record(true, A2);
        record.UpdateAll();
        Assert.AreEqual(A3, record.MostHostile());
        record.Record(true, A2);
        record.Record(true, A2);
        record.UpdateAll();
        Assert.AreEqual(A2, record.MostHostile());
    }

    [Test]
    public void DecisionMapUpdateEvaluatesTheRecords()
    {
        DecisionMap map = DecisionMap.Instance;
        map.RecordHostility(A2, A1);
        Assert.AreEqual(0, map.GetTitForTat(A1).Total);
        map.Update();
        Assert.AreEqual(1, map.GetTitForTat(A1).Total);
        Assert.AreEqual(TFTEntry.TFTState.Retaliating, map.GetTitForTat(A1).Find(A2).State);
    }

    [Test]
    public void RandomObservedNeverDrawsTheLastOfSeveral()
    {
        var record = new TitForTat();
        Assert.AreEqual(Alliance.Name.None, record.RandomObserved());
        record.Record(true, A1);
        Assert.AreEqual(A1, record.RandomObserved(), "one record is the one returned");
        record.Record(true, A2);
        record.Record(true, A3);
        var seen = new HashSet<Alliance.Name>();
        var random = new GameRandom(3u);
        for (int i = 0; i < 300; ++i)
            seen.Add(record.RandomObserved(random));
        CollectionAssert.AreEquivalent(new[] { A1, A2 }, seen);
    }

    [Test]
    public void RemovingARecordReevaluates()
    {
        var record = new TitForTat();
        record.Record(true, A2);
        record.UpdateAll();
        record.Remove(A2);
        Assert.AreEqual(0, record.Total);
        Assert.IsNull(record.Find(A2));
    }
}
}
