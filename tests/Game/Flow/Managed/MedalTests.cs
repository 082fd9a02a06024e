using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
[TestFixture]
public class MedalTests
{
    Scene scene;
    ProgressRecord record;

    [SetUp]
    public void Start()
    {
        FakeCloud.Install();
        scene = new Scene();
        record = scene.Make("Record").AddComponent<ProgressRecord>();
    }

    [TearDown]
    public void Stop()
    {
        scene.DestroyAll();
        CloudPrefs.Cloud = null;
        PlayerPrefs.DeleteAll();
    }

    [Test]
    public void TheFactoryMakesElevenMedalsOfTheirLevels()
    {
        Assert.IsNull(MedalFactory.Create(0));
        Assert.IsNull(MedalFactory.Create(12));
        int[] levels = new int[11];
        for (int id = 1; id <= 11; id++)
            levels[id - 1] = MedalFactory.Create(id).GetLevelCount();
        CollectionAssert.AreEqual(new[] { 4, 4, 4, 3, 3, 2, 2, 2, 2, 2, 2 }, levels);
    }

    // Each medal reads its alliance's slot: one game there earns level 0 of that medal only.
    [Test]
    public void EachMedalReadsItsAlliancesSlot()
    {
        for (int id = 1; id <= 11; id++)
        {
            System.Array.Clear(record.played, 0, record.played.Length);
            record.played[ProgressRecord.SlotOfAlliance(id)] = 1;
            for (int other = 1; other <= 11; other++)
                Assert.AreEqual(other == id, MedalFactory.Create(other).IsAchieved(0),
                                "slot of " + id + ", medal " + other);
        }
    }

    [Test]
    public void LevelsFollowTheCountersAndTheirTexts()
    {
        record.played[3] = 1;
        IMedal medal = MedalFactory.Create(4);
        Assert.IsTrue(medal.IsAchieved(0));
        Assert.IsFalse(medal.IsAchieved(1));
        Assert.IsFalse(medal.IsAchieved(2));
        Assert.AreEqual(GameTexts.Get("medals", "A"), medal.GetLevelText(0));
        Assert.AreEqual(GameTexts.Get("medals", "D"), medal.GetLevelText(1));
        Assert.AreEqual(GameTexts.Get("medals", "F"), medal.GetLevelText(2));
        record.won[3] = 2;
        Assert.AreEqual(GameTexts.Get("medals", "E4"), medal.GetLevelText(2));
        Assert.IsFalse(medal.IsAchieved(-1));
        Assert.AreEqual("", medal.GetLevelText(-1));
        Assert.AreEqual("", medal.GetLevelText(3));
    }

    [Test]
    public void FlagLevelsStandOnTheirOwn()
    {
        record.flags[2] = true;
        record.flags[10] = true;
        IMedal third = MedalFactory.Create(3);
        Assert.IsFalse(third.IsAchieved(0));
        Assert.IsTrue(third.IsAchieved(3));
        Assert.AreEqual(GameTexts.Get("medals", "G3"), third.GetLevelText(3));
        Assert.AreEqual(GameTexts.Get("medals", "H1"), MedalFactory.Create(1).GetLevelText(3));
        Assert.IsTrue(MedalFactory.Create(5).IsAchieved(2));
        Assert.AreEqual(GameTexts.Get("medals", "E5"), MedalFactory.Create(5).GetLevelText(2));
        IMedal two = MedalFactory.Create(6);
        Assert.IsFalse(two.IsAchieved(2));
        Assert.AreEqual("", two.GetLevelText(2));
        Assert.IsTrue(record.HasMedalLevel(1, 6));
        Assert.IsFalse(record.HasMedalLevel(2, 6));
    }

    [Test]
    public void EveryMedalTextIsInTheTable()
    {
        foreach (string letter in new[] { "A", "B", "C", "D", "F", "E1", "E2", "E3", "E4", "E5", "G1", "G2",
                                          "G3", "H1", "H2", "H3" })
            Assert.IsNotEmpty(GameTexts.Get("medals", letter), letter);
    }
}
}
