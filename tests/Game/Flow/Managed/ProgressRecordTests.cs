using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
[TestFixture]
public class ProgressRecordTests
{
    FakeCloud cloud;
    Scene scene;
    ProgressRecord record;
    GameController controller;

    [SetUp]
    public void Start()
    {
        cloud = FakeCloud.Install();
        scene = new Scene();
        GameObject holder = scene.Make("Record");
        controller = holder.AddComponent<GameController>();
        record = holder.AddComponent<ProgressRecord>();
        record.gameController = controller;
    }

    [TearDown]
    public void Stop()
    {
        scene.DestroyAll();
        CloudPrefs.Cloud = null;
        PlayerPrefs.DeleteAll();
    }

    [TestCase(5, 7, 7)]
    [TestCase(9, 7, 9)]
    [TestCase(0, 7, 7)]
    public void LoadKeepsTheLargerCount(int stored, int held, int expected)
    {
        cloud.PutCloudOnly(ProgressRecord.PlayedKey(3), stored);
        cloud.PutCloudOnly(ProgressRecord.WonKey(3), stored);
        record.played[3] = held;
        record.won[3] = held;
        record.Load();
        Assert.AreEqual(expected, record.played[3]);
        Assert.AreEqual(expected, record.won[3]);
    }

    [Test]
    public void EveryAllianceHasItsSlot()
    {
        int[] slots = new int[11];
        for (int alliance = 1; alliance <= 11; alliance++)
            slots[alliance - 1] = ProgressRecord.SlotOfAlliance(alliance);
        CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 4, 7, 9, 6, 8, 5, 10 }, slots);
        Assert.AreEqual(-1, ProgressRecord.SlotOfAlliance(0));
        Assert.AreEqual(-1, ProgressRecord.SlotOfAlliance(12));
    }

    // Alliances 4..11 are unlocked by flags 3, 6, 5, 9, 4, 8, 7, 10; 1..3 always, others never.
    [Test]
    public void UnlockFlagsOpenTheirAlliances()
    {
        int[] flags = { 3, 6, 5, 9, 4, 8, 7, 10 };
        for (int i = 0; i < flags.Length; i++)
        {
            ProgressRecord fresh = record;
            for (int f = 0; f < ProgressRecord.FlagCount; f++)
                fresh.flags[f] = f == flags[i];
            for (int alliance = 0; alliance <= 12; alliance++)
                Assert.AreEqual(alliance >= 1 && alliance <= 3 || alliance == 4 + i,
                                fresh.IsAllianceUnlocked(alliance),
                                "flag " + flags[i] + ", alliance " + alliance);
            Assert.AreEqual(4, fresh.CountUnlockedAlliances());
        }
    }

    [Test]
    public void AFreshDeviceHasThreeAlliancesAndNothingRevealed()
    {
        record.Load();
        Assert.AreEqual(3, record.CountUnlockedAlliances());
        Assert.AreEqual(0f, record.completion);
        Assert.AreEqual("", record.letters);
        Assert.IsFalse(cloud.HasKey(GameNames.LettersKey), "no old letters: nothing to move");
    }

    [Test]
    public void AWinAsAlliance4SavesSlot3AndCountsTwoItems()
    {
        int slot = ProgressRecord.SlotOfAlliance(4);
        record.played[slot]++;
        record.won[slot]++;
        record.Save();
        Assert.AreEqual(5.0f, record.completion);
        Assert.AreEqual(1, cloud.GetInt("Played3"));
        Assert.AreEqual(1, PlayerPrefs.GetInt("Won3"));
        Assert.IsTrue(record.IsAchievementEarned(24));
        Assert.IsTrue(record.IsAchievementEarned(25));
        Assert.IsFalse(record.IsAchievementEarned(40));
        Assert.IsFalse(record.IsAchievementEarned(-1));
    }

    [Test]
    public void AFullRecordIsExactlyComplete()
    {
        for (int k = 0; k < ProgressRecord.SlotCount; k++)
        {
            record.played[k] = 60;
            record.won[k] = 2;
        }
        for (int f = 0; f < ProgressRecord.FlagCount; f++)
            record.flags[f] = true;
        record.UpdateCompletion();
        Assert.AreEqual(100.0f, record.completion);
        for (int i = 0; i < ProgressRecord.ItemCount; i++)
            Assert.IsTrue(record.IsAchievementEarned(i), "item " + i);
    }

    // The card of an unlock shows when won[k] goes from 1 to 2, and only then.
    [TestCase(1, 2, 4)]
    [TestCase(2, 2, 0)]
    [TestCase(0, 2, 0)]
    [TestCase(1, 3, 0)]
    public void TheUnlockCardShowsOnTheSecondWinOnly(int stored, int held, int card)
    {
        cloud.SetInt(ProgressRecord.WonKey(0), stored);
        record.won[0] = held;
        record.Save();
        Assert.AreEqual(card, controller.lastAllianceCard);
    }

    [TestCase(1, 5)]
    [TestCase(2, 10)]
    [TestCase(3, 7)]
    [TestCase(4, 11)]
    public void EachEarlySlotHasItsCard(int slot, int card)
    {
        cloud.SetInt(ProgressRecord.WonKey(slot), 1);
        record.won[slot] = 2;
        record.Save();
        Assert.AreEqual(card, controller.lastAllianceCard);
    }

    // Alliance 2's games count like any other.
    [Test]
    public void GamesOfEverySlotCountTowardsTheMilestones()
    {
        cloud.PutCloudOnly(ProgressRecord.PlayedKey(1), 30);
        record.Load();
        Assert.AreEqual(30, record.TotalGamesPlayed());
        Assert.IsTrue(record.flags[18]);
        Assert.IsTrue(record.flags[19]);
        Assert.IsFalse(record.flags[20]);
    }

    [Test]
    public void LoadNeverClearsAHeldFlag()
    {
        record.flags[1] = true;
        record.flags[14] = true;
        record.Load();
        Assert.IsTrue(record.flags[1]);
        Assert.IsTrue(record.flags[5], "the copy follows its region flag");
        Assert.IsTrue(record.flags[14]);
        cloud.PutCloudOnly(ProgressRecord.FlagKey(2), 1);
        record.Load();
        Assert.IsTrue(record.flags[2]);
        Assert.IsTrue(record.flags[8]);
    }

    [TestCase("abc", "ab", "abc")]
    [TestCase("ab", "abd", "abd")]
    [TestCase("xy", "ab", "ab")]
    public void TheLongerLettersWin(string stored, string held, string expected)
    {
        cloud.PutCloudOnly(GameNames.LettersKey, stored);
        record.letters = held;
        record.Load();
        Assert.AreEqual(expected, record.letters);
    }

    // The old key held the revealed letters; they move in the table's order, nothing more.
    [Test]
    public void TheLettersMigrationMovesTheRevealedLetters()
    {
        PlayerPrefs.SetString(GameNames.OldLettersKey, "ZQ!");
        record.Load();
        Assert.AreEqual("QZ", cloud.GetString(GameNames.LettersKey));
        Assert.AreEqual("QZ", record.letters);
    }

    [Test]
    public void TheRepairWaitsForTheCloudAndRunsOnce()
    {
        // Alliance 11 (slot 10) is unlocked by two wins with alliance 5 (slot 4).
        record.played[4] = 2;
        record.won[4] = 2;
        record.played[10] = 3;
        record.won[10] = 4;
        record.Load();
        Assert.AreEqual(4, record.won[10], "no repair before the cloud is heard from");
        record.LoadAfterCloudChange();
        Assert.AreEqual(3, record.won[10]);
        Assert.AreEqual(1, PlayerPrefs.GetInt(GameNames.RepairMarkerKey));
        Assert.AreEqual(1, record.repairDone);
        record.won[10] = 5;
        record.LoadAfterCloudChange();
        Assert.AreEqual(5, record.won[10], "the repair runs once");
    }

    [Test]
    public void TheRepairZeroesCountersOfLockedAlliancesOnly()
    {
        // Alliance 10 (slot 5) is unlocked by flag 7 (won[2] > 1); alliance 6 (slot 7) stays
        // locked (flag 5 follows flag 1, which is clear).
        record.played[2] = 3;
        record.won[2] = 2;
        record.played[5] = 4;
        record.won[5] = 1;
        record.played[7] = 6;
        record.won[7] = 2;
        record.won[9] = 1;
        record.LoadAfterCloudChange();
        Assert.AreEqual(4, record.played[5]);
        Assert.AreEqual(1, record.won[5]);
        Assert.AreEqual(0, record.played[7]);
        Assert.AreEqual(0, record.won[7]);
        Assert.AreEqual(0, record.won[9], "wins without games go first");
        Assert.AreEqual(0, cloud.GetInt(ProgressRecord.PlayedKey(7)));
    }

    [Test]
    public void TheRepairClearsRegionFlagsWithoutGames()
    {
        cloud.PutCloudOnly(ProgressRecord.FlagKey(0), 1);
        record.LoadAfterCloudChange();
        Assert.IsFalse(record.flags[0]);
        Assert.IsFalse(record.flags[4]);
        Assert.AreEqual(0, cloud.GetInt(ProgressRecord.FlagKey(0)));
    }
}
}
