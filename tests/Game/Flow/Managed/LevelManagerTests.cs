using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The referee of a war: the results it counts, the one ending a war gets, the third ending once
// per game and the two resets.
[TestFixture]
public class LevelManagerTests
{
    FlowRig rig;
    GameController controller;
    NationEventDialog dialog;
    LevelManager referee;
    ProgressRecord record;
    AIManager manager;
    AIPlayer own;
    AIPlayer opponent;
    SiteRegistry sites;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.SetRootSeed(81u);
        RocketMap.Instance.Reset();
        controller = rig.Add<GameController>(rig.Make("Controller"));
        dialog = rig.Make(GameNames.NationDialogObject).AddComponent<NationEventDialog>();
        controller.nationDialog = dialog;
        dialog.playerAllianceName = Alliance.Name.Alliance1;
        record = rig.Make("Record").AddComponent<ProgressRecord>();
        controller.progress = record;
        manager = rig.Make("AIManager").AddComponent<AIManager>();
        own = Player("Own", Alliance.Name.Alliance1);
        Player("Opponent", Alliance.Name.Alliance2);
        Player("Idle", Alliance.Name.Alliance3);
        referee = rig.Make(GameNames.LevelManagerObject).AddComponent<LevelManager>();
        referee.gameController = controller;
        referee.dialog = dialog;
        referee.progressRecord = record;
        referee.spawnRoot = rig.Make(GameNames.SpawnRootObject);
        // The globe's sites, found by the registry's name when the referee starts.
        plkSpriteCollectionData looks = rig.Sprites(GameNames.SiteSprite, GameNames.SiteHitSprite);
        Site site = rig.Make("Harbour").AddComponent<Site>();
        site.transform.position = new Vector3(0f, 100f, 0f);
        site.value = 25;
        site.marker = rig.Sprite(looks, "HarbourMarker");
        sites = rig.Make(GameNames.SiteRegistryObject).AddComponent<SiteRegistry>();
        sites.sites = new[] { site };
        // The players' Start has run, as in a scene that is up.
        rig.Frame(FlowRig.FrameSeconds);
    }

    [TearDown]
    public void Stop()
    {
        if (manager != null)
            manager.StopAll();
        RocketMap.Instance.Reset();
        rig.Dispose();
        AIWorld.Current = null;
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.ClearRootSeed();
    }

    AIPlayer Player(string name, Alliance.Name alliance)
    {
        AIPlayer player = rig.Make(name).AddComponent<AIPlayer>();
        player.allianceName = alliance;
        player.manager = manager;
        manager.Register(player);
        return player;
    }

    // The player's alliance 1 against one of alliances 2 and 3 (1 to 3 are always available).
    void StartWar()
    {
        Assert.AreEqual(0, manager.StartGame(Alliance.Name.Alliance1, 1));
        Assert.AreEqual(1, manager.GetActivePlayers().Count);
        opponent = manager.GetActivePlayers()[0];
    }

    [Test]
    public void EachAllianceCountsInItsOwnSlotAndEveryResultIsSaved()
    {
        int[] slots = { 0, 1, 2, 3, 4, 7, 9, 6, 8, 5, 10 };
        for (int alliance = 1; alliance <= 11; alliance++)
        {
            record.played = new int[ProgressRecord.SlotCount];
            record.won = new int[ProgressRecord.SlotCount];
            dialog.playerAllianceName = (Alliance.Name)alliance;
            bool won = alliance % 2 == 0;
            referee.RecordGameResult(won);
            int slot = slots[alliance - 1];
            for (int k = 0; k < ProgressRecord.SlotCount; k++)
            {
                Assert.AreEqual(k == slot ? 1 : 0, record.played[k],
                                "alliance " + alliance + " played, slot " + k);
                Assert.AreEqual(k == slot && won ? 1 : 0, record.won[k],
                                "alliance " + alliance + " won, slot " + k);
            }
            Assert.AreEqual(1, CloudPrefs.GetInt(ProgressRecord.PlayedKey(slot), 0),
                            "saved for alliance " + alliance);
        }

        // No alliance counts nothing, and still saves.
        record.played = new int[ProgressRecord.SlotCount];
        record.played[0] = 4;
        dialog.playerAllianceName = Alliance.Name.None;
        referee.RecordGameResult(true);
        Assert.AreEqual(4, record.played[0]);
        Assert.AreEqual(4, CloudPrefs.GetInt(ProgressRecord.PlayedKey(0), 0));
    }

    // Each finisher reports its result with its own definition of the analytics table: lost,
    // won, arms exhausted.
    [Test]
    public void EachFinisherReportsItsResult()
    {
        using (var hits = new HitCache())
        {
            referee.FinishLost();
            referee.FinishWon();
            referee.FinishThirdEnding();
            var expected = new System.Collections.Generic.List<string>();
            for (int i = 0; i < 3; i++)
            {
                string[] definition = GameAnalytics.Definition(LevelManager.FirstResultDefinition + i);
                expected.Add("t=event&ec=" + WWW.UrlEscape(definition[0]) +
                             "&ea=" + WWW.UrlEscape(definition[1]) + "&el=" + WWW.UrlEscape(definition[2]));
            }
            // The results screen's view hits come between them.
            CollectionAssert.AreEqual(
                expected,
                hits.Hits().FindAll(hit => hit.StartsWith("t=event", System.StringComparison.Ordinal)));
            StringAssert.EndsWith("&el=Lost", expected[0]);
            StringAssert.EndsWith("&el=Won", expected[1]);
            StringAssert.EndsWith("&el=" + WWW.UrlEscape("Arms exhausted"), expected[2]);
        }
    }

    [Test]
    public void AWarWhoseLastOpponentAndOwnLastNationFallTogetherEndsOnceAndCountsOneGame()
    {
        StartWar();
        referee.CheckGameOver();
        Assert.IsTrue(referee.gameOver, "the opponent holds no nation: the war is won");
        referee.CheckPlayerLost();
        referee.CheckGameOver();
        referee.CheckArmsExhausted();
        Assert.IsFalse(referee.thirdEndingShown);
        rig.RunGame(8.0);
        Assert.AreEqual(1, record.played[0], "one game played");
        Assert.AreEqual(1, record.won[0], "and won");
        Assert.AreEqual(GameController.ResultsScreen, controller.currentScreen);
        Assert.IsTrue(manager.GetActivePlayers()[0].IsStopped, "the game is frozen");
        Assert.IsTrue(dialog.inputLocked);
    }

    [Test]
    public void AnOwnLossEndsTheWarLostAndAnOpponentWithANationKeepsItGoing()
    {
        StartWar();
        Nation held = rig.Make("Held").AddComponent<Nation>();
        opponent.Strategist.Entry.Alliance.AddNation(held);
        referee.CheckGameOver();
        Assert.IsFalse(referee.gameOver, "the opponent still holds a nation");
        referee.CheckPlayerLost();
        Assert.IsTrue(referee.gameOver);
        rig.RunGame(8.0);
        Assert.AreEqual(1, record.played[0]);
        Assert.AreEqual(0, record.won[0]);
    }

    [Test]
    public void TheThirdEndingStartsOncePerGameUntilAReset()
    {
        StartWar();
        referee.CheckArmsExhausted();
        Assert.IsTrue(referee.thirdEndingShown);
        Assert.IsTrue(record.flags[13], "the war-start effect began");
        record.flags[13] = false;
        referee.CheckArmsExhausted();
        referee.CheckGameOver();
        rig.RunGame(1.0);
        Assert.IsFalse(record.flags[13], "a second call starts nothing");
        controller.endingButton = rig.Make("EndingButton");
        controller.endingButton.SetActive(false);
        rig.RunGame(12.0);
        Assert.IsTrue(controller.endingButton.activeSelf, "the ending's button after its lines");
        Assert.AreEqual(0, record.played[0], "the third ending counts no game");

        referee.ResetForRestart();
        Assert.IsFalse(referee.thirdEndingShown);
        Assert.IsFalse(referee.gameOver);
        referee.CheckArmsExhausted();
        Assert.IsTrue(record.flags[13], "a new game may end so again");
    }

    [Test]
    public void AnEndingCutShortByAResetRecordsNothing()
    {
        foreach (bool restart in new[] { true, false })
        {
            StartWar();
            referee.CheckGameOver();
            rig.RunGame(1.0);
            if (restart)
                referee.ResetForRestart();
            else
                referee.ResetForMainMenu();
            rig.RunGame(8.0);
            Assert.AreEqual(0, record.played[0], restart ? "restart" : "main menu");
            Assert.AreNotEqual(GameController.ResultsScreen, controller.currentScreen);
        }
    }

    // The nations' resets clear the flying rockets' target markers once for all nations; each
    // nation still loses its own defence ring and raises its abort flag.
    [Test]
    public void BothResetsClearEveryNationsRingAndTheFlyingRocketsMarkers()
    {
        Native.RegisterTag(GameNames.RocketTag);
        foreach (bool restart in new[] { true, false })
        {
            string which = restart ? "restart" : "main menu";
            StartWar();
            var nations = new Nation[3];
            var rings = new GameObject[nations.Length];
            for (int i = 0; i < nations.Length; i++)
            {
                nations[i] = rig.Make("Nation" + i).AddComponent<Nation>();
                rings[i] = rig.Make("Ring" + i);
            }
            GameObject rocket = rig.Make("Rocket");
            rocket.tag = GameNames.RocketTag;
            rocket.AddComponent<GlobeObject>();
            GameObject marker = rig.Make(GameNames.TargetMarkerObject, rocket.transform);
            marker.AddComponent<BoxCollider>();
            marker.AddComponent<MeshRenderer>();
            rig.Frame(FlowRig.FrameSeconds);
            manager.CollectNations();
            for (int i = 0; i < nations.Length; i++)
            {
                nations[i].defenceRing = rings[i];
                nations[i].launches = 2;
            }
            Assert.IsTrue(marker.collider.enabled && marker.renderer.enabled, which + ": the marker shows");

            if (restart)
                referee.ResetForRestart();
            else
                referee.ResetForMainMenu();
            Assert.IsFalse(marker.collider.enabled, which);
            Assert.IsFalse(marker.renderer.enabled, which);
            rig.Frame(FlowRig.FrameSeconds);
            for (int i = 0; i < nations.Length; i++)
            {
                Assert.IsTrue(nations[i].abortFlag, which + ": nation " + i);
                Assert.AreEqual(0, nations[i].launches, which + ": nation " + i);
                Assert.IsNull(nations[i].defenceRing, which + ": nation " + i);
                Assert.IsTrue(rings[i] == null, which + ": ring " + i + " destroyed");
            }
            foreach (Nation nation in nations)
                Object.DestroyImmediate(nation.gameObject);
            Object.DestroyImmediate(rocket);
            manager.CollectNations();
        }
    }

    [Test]
    public void BothResetsClearTheLatchEmptyTheSpawnedObjectsAndTheRocketMap()
    {
        foreach (bool restart in new[] { true, false })
        {
            StartWar();
            referee.CheckGameOver();
            rig.Make("Wreck", referee.spawnRoot.transform);
            RocketMap.Instance.AddRocketEntry(new FlyingStub(), null, null, Vector3.Zero);
            CommandMenu menu = rig.Make(GameNames.CommandMenuObject).AddComponent<CommandMenu>();
            menu.isOpen = true;
            if (restart)
                referee.ResetForRestart();
            else
                referee.ResetForMainMenu();
            rig.Frame(FlowRig.FrameSeconds);
            string which = restart ? "restart" : "main menu";
            Assert.IsFalse(referee.gameOver, which);
            Assert.AreEqual(0, referee.spawnRoot.transform.childCount, which);
            Assert.AreEqual(0, RocketMap.Instance.Active.Count, which);
            Assert.IsTrue(controller.skipRequested, which + ": the briefing is asked to stop");
            rig.RunReal(0.3);
            Assert.IsFalse(controller.skipRequested, which);
            Assert.AreEqual(restart, menu.isOpen, which + ": only the main menu closes the command menu");
            Assert.AreEqual(restart, own.Frozen,
                            which + ": only the main menu hands the player's alliance back");
            Assert.AreEqual(restart, opponent.IsRunning, which + ": a restart starts the opponents again");
            Object.DestroyImmediate(menu.gameObject);
        }
    }

    // The dialog loses the player's side with the restart's reset and has it again when the
    // players resume, as at a new game: the restarted war's intro reveals the player's nations,
    // and its salvo and super weapon fire through it.
    [Test]
    public void ARestartHandsTheDialogThePlayersSideAgain()
    {
        manager.SetPaceSource(dialog);
        StartWar();
        Assert.AreSame(own.Strategist, dialog.playerAlliance);
        referee.ResetForRestart();
        Assert.AreSame(own.Strategist, dialog.playerAlliance);
        referee.ResetForMainMenu();
        Assert.IsNull(dialog.playerAlliance, "the main menu leaves the side to the next game's start");
    }

    // A war's hit sites are armed again for the next war, with their normal markers.
    [Test]
    public void BothResetsRearmTheGlobesSites()
    {
        Assert.AreSame(sites, referee.globeController);
        foreach (bool restart in new[] { true, false })
        {
            string which = restart ? "restart" : "main menu";
            StartWar();
            sites.HitAt(new Vector3(0f, 101f, 0f));
            Assert.IsTrue(sites.sites[0].hit, which);
            Assert.AreEqual(25, sites.hitTotal, which);
            if (restart)
                referee.ResetForRestart();
            else
                referee.ResetForMainMenu();
            Assert.IsFalse(sites.sites[0].hit, which);
            Assert.AreEqual(0, sites.hitTotal, which);
            Assert.AreEqual(25, sites.total, which);
            Assert.AreEqual(GameNames.SiteSprite, FlowRig.SpriteName(sites.sites[0].marker), which);
            sites.HitAt(new Vector3(0f, 101f, 0f));
            Assert.IsTrue(sites.sites[0].hit, which + ": the next war's strikes hit it again");
            sites.Reset(false);
        }
    }
}
}
