using System.Collections.Generic;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The end-of-game sequences: the doomsday clock and the result bars on a small world, the
// results' count-ups, the strike replay, the letter puzzle, the war-end glow and the briefing's
// stop request.
[TestFixture]
public class EndingsTests
{
    FlowRig rig;
    GameController controller;
    NationEventDialog dialog;
    ProgressRecord record;
    AIManager manager;
    WorldStatistics statistics;
    readonly List<Nation> nations = new List<Nation>();

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        RocketMap.Instance.Reset();
        controller = rig.Add<GameController>(rig.Make("Controller"));
        dialog = rig.Make(GameNames.NationDialogObject).AddComponent<NationEventDialog>();
        controller.nationDialog = dialog;
        record = rig.Make("Record").AddComponent<ProgressRecord>();
        controller.progress = record;
        statistics = rig.Make("Statistics").AddComponent<WorldStatistics>();
        // Most cases set the entries themselves.
        statistics.followNations = false;
        controller.worldStatistics = statistics;
        manager = rig.Make("AIManager").AddComponent<AIManager>();
        nations.Clear();
        for (int i = 0; i < 12; i++)
            nations.Add(rig.Make("Nation" + i).AddComponent<Nation>());
        manager.CollectNations();
    }

    [TearDown]
    public void Stop()
    {
        RocketMap.Instance.Reset();
        rig.Dispose();
        AIWorld.Current = null;
    }

    void Destroy(int count)
    {
        for (int i = 0; i < count; i++)
            nations[i].state = 7;
    }

    [TestCase(0, 0, 0, "52", 48f, 4f)]
    [TestCase(6, 100, 50, "56", 24f, 2f)]
    [TestCase(12, 10, 10, "60", 0f, 0f)]
    [TestCase(6, 0, 0, "54", 36f, 3f)]
    public void TheClockCountsTheScenesNationsAndAWorldTotalOfZeroCountsNoShare(int destroyed, int total,
                                                                                int lost, string minutes,
                                                                                float minuteHand,
                                                                                float hourHand)
    {
        Destroy(destroyed);
        statistics.entryTotals = new[] { total };
        statistics.entryDestroyed = new[] { lost };
        controller.clockText = rig.Label("Clock", "");
        controller.clockMinuteHand = rig.Make("Minute").transform;
        controller.clockHourHand = rig.Make("Hour").transform;
        controller.UpdateDoomsdayClock();
        Assert.AreEqual(GameTexts.Get("flow", "clockPrefix") + minutes, controller.clockText.text);
        Assert.AreEqual(minuteHand, controller.clockMinuteHand.localEulerAngles.z, 1e-3f);
        Assert.AreEqual(hourHand, controller.clockHourHand.localEulerAngles.z, 1e-3f);
    }

    [TestCase(10, 16)]
    [TestCase(9, 15)]
    [TestCase(8, 14)]
    [TestCase(2, -1)]
    public void AWinSetsTheOneFlagOfItsOpponentCount(int opponents, int flag)
    {
        Assert.AreEqual(flag, GameController.WinFlag(opponents));
    }

    [Test]
    public void ThePlayTimeShowsMinutesAndSecondsInTheTimePattern()
    {
        Assert.AreEqual("12:34.5s", GameController.FormatPlayTime(754.5f));
        Assert.AreEqual("00:00s", GameController.FormatPlayTime(0f));
    }

    plkDimensionedSprite Bar(string name)
    {
        plkDimensionedSprite bar = rig.Make(name).AddComponent<plkDimensionedSprite>();
        bar.dimensions = new Vector2(50f, 12f);
        return bar;
    }

    void ResultsScene()
    {
        controller.resultTitle = rig.Label("Title", "");
        controller.resultAlliance = rig.Label("Alliance", "");
        controller.resultDestroyed = rig.Label("Destroyed", "");
        controller.resultCasualties = rig.Label("Casualties", "");
        controller.resultLaunchTotal = rig.Label("Launches", "");
        controller.resultTime = rig.Label("Time", "");
        controller.resultsValueText = rig.Label("Value", "");
        controller.revealedLetterText = rig.Label("Letter", "");
        controller.codePhraseText = rig.Label("Phrase", "");
        controller.resultBars = new[] { Bar("Bar0"), Bar("Bar1"), Bar("Bar2") };
        controller.selectedAlliance = 4;
        controller.resultsHintShown = true;
    }

    [Test]
    public void TheResultsCountUpToTheirValuesWithBarsScaledToTheScenesNations()
    {
        ResultsScene();
        Destroy(6);
        statistics.entryDestroyed = new[] { 12300000 };
        statistics.Recount();
        dialog.launchTotal = 25f;
        dialog.playTime = 754.5f;
        controller.StartCoroutine(controller.ShowResults(false));
        Assert.AreEqual(GameController.ResultsScreen, controller.currentScreen);
        Assert.AreEqual(16f, controller.resultBars[0].dimensions.x, "every bar starts 16 wide");
        Assert.AreEqual(12f, controller.resultBars[0].dimensions.y, "and keeps its height");
        Assert.AreEqual("000", controller.resultDestroyed.text, "a counter starts on its pattern");

        var casualtySteps = new List<string>();
        for (int frame = 0; frame < 200 && controller.resultTime.text != "12:34.5s"; frame++)
        {
            rig.RunGame(FlowRig.FrameSeconds);
            string shown = controller.resultCasualties.text;
            if (casualtySteps.Count == 0 || casualtySteps[casualtySteps.Count - 1] != shown)
                casualtySteps.Add(shown);
        }
        Assert.AreEqual("12:34.5s", controller.resultTime.text);
        Assert.AreEqual("006", controller.resultDestroyed.text);
        Assert.AreEqual(16f + 164f / 12f * 6f, controller.resultBars[0].dimensions.x, 1e-3f,
                        "6 of 12 nations fill half the bar");
        CollectionAssert.AreEqual(
            new[] { "0000", "0020", "0040", "0060", "0080", "0100", "0120", "0140", "0123" }, casualtySteps);
        Assert.AreEqual(16f + 0.0291814953f * 123f, controller.resultBars[1].dimensions.x, 1e-3f);
        Assert.AreEqual("00025", controller.resultLaunchTotal.text);
        Assert.AreEqual(16f + 0.0164f * 25f, controller.resultBars[2].dimensions.x, 1e-3f);
        rig.RunGame(2.0);
        Assert.AreEqual("", controller.revealedLetterText.text, "a loss reveals no letter");
    }

    // The results' two help pages come with the first results screen of a run only (this host has
    // no dialog prefab, so a page shown is closed at once, and counts as seen); a win's decorations
    // light at the end of its count-ups, a loss leaves them off.
    [Test]
    public void OnlyTheFirstResultsOfARunShowTheirHelpAndOnlyAWinItsDecorations()
    {
        ResultsScene();
        controller.resultsHintShown = false;
        MeshRenderer decoration = rig.Make("Decoration").AddComponent<MeshRenderer>();
        controller.victoryPartA = decoration;
        SceneBootstrap bootstrap = rig.Make("Bootstrap").AddComponent<SceneBootstrap>();
        bootstrap.gameController = controller;
        StringTables pages = StringTables.Instance;
        pages.ResetPages();
        try
        {
            controller.StartCoroutine(controller.ShowResults(true));
            Assert.IsFalse(decoration.enabled);
            rig.RunGame(3.0);
            Assert.IsTrue(controller.resultsHintShown);
            Assert.IsFalse(pages.IsUnseen(17) || pages.IsUnseen(18), "the results' pages were shown");
            Assert.IsTrue(decoration.enabled, "a win");

            pages.ResetPages();
            controller.StartCoroutine(controller.ShowResults(false));
            rig.RunGame(3.0);
            Assert.IsTrue(pages.IsUnseen(17) && pages.IsUnseen(18), "not again in the same run");
            Assert.IsFalse(decoration.enabled, "a loss");
        }
        finally
        {
            pages.ResetPages();
            SceneBootstrap.Instance = null;
        }
    }

    // The nations' people fill the entries: a destroyed nation has lost all of them, one in play
    // the share of its strength it has lost; so the results count casualties.
    [Test]
    public void TheNationsFillTheWorldStatisticsAndTheResultsCountTheirCasualties()
    {
        ResultsScene();
        statistics = rig.Add<WorldStatistics>(rig.Make("Followed"));
        controller.worldStatistics = statistics;
        statistics.entryTotals = new[] { 30000000, 8000000 };
        statistics.defaultPopulation = 10000000;
        // The entries follow the AI manager's order of the nations.
        IReadOnlyList<INation> order = manager.GetNations();
        var first = (Nation)order[0];
        var second = (Nation)order[1];
        var third = (Nation)order[2];
        rig.RunGame(0.1);
        Assert.AreEqual(30000000 + 8000000 + 10 * 10000000, statistics.worldTotal,
                        "nations past the list have the default");
        Assert.AreEqual(0, statistics.destroyedAmount);

        first.state = 7;
        second.health = 5;
        third.health = 10 + 3;
        rig.RunGame(0.1);
        Assert.AreEqual(30000000 + 4000000, statistics.destroyedAmount,
                        "all of the first, half of the second, none of a stronger one");
        third.health = 0;
        third.state = 7;
        rig.RunGame(0.1);
        Assert.AreEqual(30000000 + 4000000 + 10000000, statistics.destroyedAmount);

        controller.StartCoroutine(controller.ShowResults(false));
        rig.RunGame(6.0);
        Assert.AreEqual("0440", controller.resultCasualties.text, "44 million shown times ten");

        first.state = 1;
        second.health = 10;
        third.state = 1;
        third.health = 13;
        rig.RunGame(0.1);
        Assert.AreEqual(0, statistics.destroyedAmount, "a reset world has lost nobody");
    }

    [Test]
    public void TheWorldsSumsStopAtTheLargestCount()
    {
        statistics.entryTotals = new[] { int.MaxValue, int.MaxValue, 5 };
        statistics.entryDestroyed = new[] { int.MaxValue, 1 };
        statistics.Recount();
        Assert.AreEqual(int.MaxValue, statistics.worldTotal);
        Assert.AreEqual(int.MaxValue, statistics.destroyedAmount);
    }

    [Test]
    public void NoDestroyedNationLeavesTheFirstBarAtItsStart()
    {
        ResultsScene();
        controller.StartCoroutine(controller.ShowResults(false));
        rig.RunGame(4.0);
        Assert.AreEqual("000", controller.resultDestroyed.text);
        Assert.AreEqual(16f, controller.resultBars[0].dimensions.x);
    }

    [Test]
    public void AWinRevealsOneNewLetterAndTheLastOneCompletesThePuzzle()
    {
        ResultsScene();
        string keys = controller.LetterTableKeys();
        Assert.AreEqual(18, keys.Length);
        record.letters = keys.Substring(0, 17);
        string phrase = controller.codePhrase;
        controller.StartCoroutine(controller.RevealCodeLetter());
        Assert.AreEqual(keys, record.letters, "the one letter still missing");
        Assert.AreEqual(keys.Substring(17), controller.revealedLetterText.text);
        Assert.AreNotEqual(phrase, controller.codePhrase);
        rig.RunGame(3.0);
        string header = GameTexts.Get("flow", "phraseHeader");
        Assert.AreEqual(header + controller.codePhrase + GameTexts.Get("flow", "cursor"),
                        controller.codePhraseText.text);

        controller.StartCoroutine(controller.RevealCodeLetter());
        Assert.IsTrue(record.flags[17], "the puzzle is complete");
        Assert.AreEqual(GameTexts.Get("flow", "puzzleDone"), controller.revealedLetterText.text);
        Assert.AreEqual(header + controller.codePhrase, controller.codePhraseText.text);
        Assert.AreEqual(keys, record.letters, "no letter twice");
    }

    // Each win deciphers the letters revealed so far and no others, whatever order they come in:
    // a plain letter is never read again as a cipher letter.
    [Test]
    public void EachWinDeciphersExactlyTheLettersRevealedSoFar()
    {
        ResultsScene();
        string enciphered = controller.codePhrase;
        var plain = new Dictionary<char, char>();
        foreach (KeyValuePair<string, string> pair in controller.letterTable)
            plain[pair.Key[0]] = pair.Value[0];
        for (int win = 1; win <= plain.Count; win++)
        {
            controller.StartCoroutine(controller.RevealCodeLetter());
            var expected = new System.Text.StringBuilder();
            foreach (char c in enciphered)
                expected.Append(record.letters.IndexOf(c) >= 0 ? plain[c] : c);
            Assert.AreEqual(expected.ToString(), controller.codePhrase, "after win " + win);
        }
        Assert.AreEqual(plain.Count, record.letters.Length);
    }

    [Test]
    public void TheReplayMarksFlaggedStrikesAndClearsThemWhenTheScreenIsLeft()
    {
        controller.strikeMarkerSource = rig.Make("Marker");
        controller.strikeMarkerParent = rig.Make("Markers");
        for (int i = 0; i < 4; i++)
        {
            RocketMapEntry entry =
                RocketMap.Instance.AddRocketEntry(new FlyingStub(), null, null, new Vector3(i, 0f, 0f));
            entry.Marked = i != 1;
        }
        controller.currentScreen = GameController.ResultsScreen;
        controller.StartCoroutine(controller.ReplayStrikes());
        rig.RunReal(1.0);
        Transform markers = controller.strikeMarkerParent.transform;
        Assert.AreEqual(3, markers.childCount, "one marker per flagged strike");
        Assert.AreEqual(new Vector3(3f, 0f, 0f), markers.GetChild(2).position);

        controller.StartCoroutine(controller.ReplayStrikes());
        rig.RunReal(0.3);
        controller.currentScreen = 3;
        rig.RunReal(0.3);
        Assert.AreEqual(0, markers.childCount, "leaving the results removes the markers");
    }

    [Test]
    public void TheWarEndGlowShiftsForFiveSecondsAndHandsOverAfterSeven()
    {
        Material front = rig.Keep(new Material(GlobeRig.Shader));
        Renderer glow = rig.Make("Glow").AddComponent<MeshRenderer>();
        glow.sharedMaterial = front;
        controller.glowFront = glow;
        controller.opponentCount = 9;
        controller.StartCoroutine(controller.PlayWarEndEffect(true));
        Assert.IsTrue(record.flags[15]);
        Assert.IsFalse(record.flags[14] || record.flags[16]);
        rig.RunGame(2.5);
        Color half = front.GetColor(GameNames.GlowColourProperty);
        Color expected = Color.Lerp(GameController.CalmBlue, GameController.WarOrange, 0.5f);
        Assert.AreEqual(expected.r, half.r, 0.02f);
        Assert.AreEqual(expected.g, half.g, 0.02f);
        Assert.AreEqual(expected.b, half.b, 0.02f);
        rig.RunGame(6.6);
        Color back = front.GetColor(GameNames.GlowColourProperty);
        Assert.AreEqual(GameController.CalmBlue.g, back.g, 1e-3f, "calm again after the second phase");
    }

    [Test]
    public void TheStopRequestEndsABriefingPastItsFirstLine()
    {
        controller.briefingText = rig.Label("Briefing", "");
        controller.briefingLines = new[] { "one", "two", "three" };
        controller.StartCoroutine(controller.PlayBriefing());
        rig.RunReal(1.0);
        controller.StartCoroutine(controller.BlockSkipBriefly());
        rig.RunReal(0.5);
        Assert.AreEqual(1, controller.briefingLine, "the first line ignores the request");
        rig.RunReal(7.0);
        Assert.AreEqual(2, controller.briefingLine);
        controller.StartCoroutine(controller.BlockSkipBriefly());
        rig.RunReal(7.5);
        Assert.AreEqual(2, controller.briefingLine, "the briefing ended on its second line");
    }

    // Each line stays seven real seconds, also when the game slows from triple speed to the
    // pause on the way (that frame's game time ran at triple speed).
    [Test]
    public void ABriefingLineKeepsItsRealLengthAcrossAChangeOfSpeed()
    {
        controller.briefingText = rig.Label("Briefing", "");
        controller.briefingLines = new[] { "one", "two", "three" };
        Time.timeScale = GameController.FastSpeed;
        controller.StartCoroutine(controller.PlayBriefing());
        rig.RunReal(3.0);
        rig.SpeedChangeFrame(GameController.FastSpeed, GameController.PausedSpeed);
        Assert.AreEqual(1, controller.briefingLine);
        double rest = rig.RunUntil(() => controller.briefingLine == 2, 10.0);
        Assert.AreEqual(4.0 - FlowRig.FrameSeconds, rest, 1.5 * FlowRig.FrameSeconds);
    }

    GameSoundManager MakeSound()
    {
        GameObject holder = rig.Make("Sound");
        GameSoundManager sound = holder.AddComponent<GameSoundManager>();
        sound.effectSourceA = holder.AddComponent<AudioSource>();
        sound.effectSourceB = holder.AddComponent<AudioSource>();
        sound.loopSource = holder.AddComponent<AudioSource>();
        sound.jingleSource = holder.AddComponent<AudioSource>();
        sound.musicSource = holder.AddComponent<AudioSource>();
        sound.musicClips = new AudioClip[4];
        sound.soundClips = new AudioClip[GameSoundManager.SoundCount];
        controller.sound = sound;
        return sound;
    }

    // The computer players tell the scene after each strike; five rockets in flight start the
    // alert, which leads into the battle music, and the battle ends once the map is empty.
    [Test]
    public void TheRocketMapHookStartsTheAlertAndAnEmptyMapEndsTheBattle()
    {
        GameSoundManager sound = MakeSound();
        IGameScene scene = new FlowGameScene(controller);
        rig.RunReal(0.1);
        sound.musicState = 2;
        var rockets = new List<FlyingStub>();
        for (int i = 0; i < 4; i++)
        {
            rockets.Add(new FlyingStub());
            RocketMap.Instance.AddRocketEntry(rockets[i], null, null, Vector3.Zero);
        }
        scene.RocketMapChanged();
        Assert.AreEqual(2, sound.musicState, "four rockets change nothing");
        rockets.Add(new FlyingStub());
        RocketMap.Instance.AddRocketEntry(rockets[4], null, null, Vector3.Zero);
        scene.RocketMapChanged();
        Assert.AreEqual(3, sound.musicState, "five rockets start the alert");
        rig.RunReal(7.5);
        Assert.AreEqual(4, sound.musicState, "the alert leads into the battle");
        rig.RunReal(2.0);
        Assert.AreEqual(4, sound.musicState, "the battle goes on while rockets fly");
        foreach (FlyingStub rocket in rockets)
            RocketMap.Instance.RemoveRocket(rocket);
        rig.RunReal(1.0);
        Assert.AreEqual(5, sound.musicState, "an empty map ends the battle");
    }
}
}
