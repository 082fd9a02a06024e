using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The game states and their screens, the small menus hanging off them, pause, game speed and
// the settings panel.
[TestFixture]
public class GameStateTests
{
    FlowRig rig;
    GameController controller;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        controller = rig.Add<GameController>(rig.Make("Controller"));
        controller.nationDialog = rig.Make("Dialog").AddComponent<NationEventDialog>();
        ShakeEffect camera = rig.Make("Camera").AddComponent<ShakeEffect>();
        camera.nearLimit = 10f;
        camera.farLimit = 500f;
        camera.goalDistance = 300f;
        // Where the menus left it.
        camera.currentDistance = 300f;
        controller.cameraRig = camera;
        plkSpriteCollectionData sprites =
            rig.Sprites(GameNames.SpeedButtonSprite, GameNames.SpeedButtonFastSprite,
                        GameNames.SpeedIconSprite, GameNames.SpeedIconFastSprite);
        controller.speedButton = rig.Sprite(sprites, "SpeedButton");
        controller.speedIcon = rig.Sprite(sprites, "SpeedIcon");
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    // The menus turn the view by orbiting the camera; the war's orbit starts from those angles, so
    // the first frame of the war shows the globe as the menus left it (not as the globe lies).
    [Test]
    public void TheWarOpensOnTheViewTheMenuOrbitLeft()
    {
        GameObject eye = controller.cameraRig.gameObject;
        controller.menuOrbit = eye.AddComponent<MenuOrbit>();
        controller.cameraRig.orbitTarget = rig.Make("OrbitCentre").transform;
        rig.Make(GameNames.GlobeObject).transform.rotation = Quaternion.Euler(10f, 200f, 0f);
        eye.transform.rotation = Quaternion.Euler(36.8f, 8.3f, 0f);
        eye.transform.position = Vector3.Zero - eye.transform.forward * 300f;
        Vector3 menuView = eye.transform.position;
        controller.BeginGame(false);
        Assert.IsFalse(controller.menuOrbit.enabled);
        Assert.IsTrue(controller.cameraRig.enabled);
        Assert.AreEqual(8.3f, controller.cameraRig.goalYaw, 1e-3f);
        Assert.AreEqual(36.8f, controller.cameraRig.currentPitch, 1e-3f);
        controller.cameraRig.Apply();
        Assert.AreEqual(0f, (eye.transform.position - menuView).magnitude, 1e-2f);
    }

    [Test]
    public void ScreensShowOneAtATimeAndAnUnknownOneHidesThemAll()
    {
        Transform[] panels = new Transform[GameController.ScreenCount];
        for (int i = 0; i < panels.Length; i++)
            panels[i] = rig.Make("Screen" + i).transform;
        controller.screenPanels = panels;
        controller.ShowScreen(4);
        Assert.AreEqual(Vector3.Zero, panels[4].localPosition);
        Assert.AreEqual(GameController.HiddenPanel, panels[3].localPosition);
        controller.ShowScreen(11);
        Assert.AreEqual(4, controller.currentScreen, "an unknown screen leaves the number as it was");
        foreach (Transform panel in panels)
            Assert.AreEqual(GameController.HiddenPanel, panel.localPosition);
    }

    [Test]
    public void TheInGameMenuRetypesItsTextsAndRecomputesTheClockEachTime()
    {
        plkTextMesh line = rig.Label("MenuLine", "resume");
        controller.gameMenuTexts = new[] { line };
        controller.clockText = rig.Label("Clock", "");
        string clock = GameTexts.Get("flow", "clockPrefix") + "52";
        for (int time = 0; time < 2; time++)
        {
            controller.clockText.text = "";
            controller.SetGameState(4);
            Assert.AreEqual(7, controller.currentScreen);
            Assert.AreEqual("_", line.text, "typing starts again");
            Assert.AreEqual(clock, controller.clockText.text);
            rig.RunReal(1.0);
            Assert.AreEqual("resume", line.text);
        }
    }

    // The briefing tells the player the alliance chosen and how many enemies it faces, typed.
    [Test]
    public void TheBriefingNamesTheChosenAllianceAndItsEnemies()
    {
        plkTextMesh title = rig.Label("Title", "");
        plkTextMesh alliance = rig.Label("Alliance", "");
        plkTextMesh marked = rig.Label("Marked", "");
        plkTextMesh enemies = rig.Label("Enemies", "");
        controller.introTexts = new[] { title, alliance, marked, enemies };
        controller.selectedAlliance = 2;
        controller.opponentCount = 3;
        controller.SetGameState(2);
        Assert.AreEqual(ScreenId.Briefing, controller.currentScreen);
        Assert.AreEqual("_", alliance.text, "typing starts");
        rig.RunReal(2.0);
        Assert.AreEqual("briefing", title.text);
        Assert.AreEqual("you command the Eastern Bloc", alliance.text);
        Assert.AreEqual("3 enemy alliances are arming against you", enemies.text);
    }

    [Test]
    public void TheTechPanelInvertsTheDialogLockEachTime()
    {
        controller.nationDialog.inputLocked = false;
        controller.SetGameState(7);
        Assert.IsTrue(controller.nationDialog.inputLocked);
        Assert.IsFalse(controller.cameraRig.inputEnabled);
        controller.SetGameState(7);
        Assert.IsFalse(controller.nationDialog.inputLocked);
    }

    [Test]
    public void TheConfirmationReplacesTheSettingsPanelAndNamesItsButtons()
    {
        controller.settingsPanel = new[] { rig.Make("Settings") };
        controller.confirmDialog = new[] { rig.Make("Yes"), rig.Make("No") };
        controller.confirmQuestion = rig.Label("Question", "");
        controller.OpenSettings();
        Assert.IsTrue(controller.settingsPanel[0].activeSelf);
        controller.AskRestart();
        Assert.IsFalse(controller.settingsPanel[0].activeSelf);
        Assert.IsTrue(controller.confirmDialog[0].activeSelf);
        Assert.AreEqual(GameTexts.Get("flow", "restartButton"), controller.confirmDialog[0].name);
        Assert.AreEqual(GameTexts.Get("flow", "dismissButton"), controller.confirmDialog[1].name);
        Assert.AreEqual(GameTexts.Get("flow", "restartQuestion"), controller.confirmQuestion.text);
        controller.HideDialogs();
        Assert.IsFalse(controller.confirmDialog[1].activeSelf);
    }

    // A confirmed quit lands on the main menu, whose ring of names it builds; a confirmed restart
    // stays in the war, so the same button then sends the ring nothing.
    [Test]
    public void OnlyTheConfirmedQuitBuildsTheMainMenuRing()
    {
        controller.settingsPanel = new GameObject[0];
        controller.confirmDialog = new[] { rig.Make("Yes"), rig.Make("No") };
        controller.confirmQuestion = rig.Label("Question", "");
        controller.menuNameRing = rig.Make("Ring");
        plkUIItem yes = controller.confirmDialog[0].AddComponent<plkUIItem>();
        controller.AskQuit();
        Assert.AreSame(controller.menuNameRing, yes.messageTarget);
        Assert.AreEqual("Build", yes.clickMessage);
        controller.AskRestart();
        Assert.IsNull(yes.messageTarget);
        Assert.AreEqual("", yes.clickMessage);
    }

    [Test]
    public void TheMedalsPanelSwitchesTheListSpring()
    {
        controller.medalsPanel = rig.Make("Medals").transform;
        controller.springSwitch = rig.Make("Spring").AddComponent<UpSpinner>();
        controller.springSwitch.enabled = false;
        controller.OpenMedalsPanel();
        Assert.IsTrue(controller.springSwitch.enabled);
        Assert.AreEqual(Vector3.Zero, controller.medalsPanel.localPosition);
        controller.CloseMedalsPanel();
        Assert.IsFalse(controller.springSwitch.enabled);
        Assert.IsFalse(controller.medalsOpen);
    }

    [Test]
    public void TheEndingSendsNoReportWhileTheResultsDo()
    {
        using (HitCache cache = new HitCache())
        {
            controller.SetGameState(8);
            Assert.AreEqual(10, controller.currentScreen);
            CollectionAssert.IsEmpty(cache.Hits());
            controller.SetGameState(5);
            Assert.AreEqual(1, cache.Hits().Count);
        }
    }

    [Test]
    public void TheSpeedButtonTogglesTheSpeedAndItsLookButNotTheFixedStep()
    {
        controller.ToggleGameSpeed();
        Assert.AreEqual(GameController.FastSpeed, Time.timeScale);
        Assert.AreEqual(GameNames.SpeedButtonFastSprite, FlowRig.SpriteName(controller.speedButton));
        Assert.AreEqual(GameNames.SpeedIconFastSprite, FlowRig.SpriteName(controller.speedIcon));
        Assert.AreEqual(0.02f, Time.fixedDeltaTime, 1e-7f);
        controller.ToggleGameSpeed();
        Assert.AreEqual(GameController.NormalSpeed, Time.timeScale);
        Assert.AreEqual(GameNames.SpeedButtonSprite, FlowRig.SpriteName(controller.speedButton));
        Assert.AreEqual(0.02f, Time.fixedDeltaTime, 1e-7f);
    }

    [Test]
    public void APauseAtFastSpeedSlowsTheWorldAndTheResumeBringsBackTheSpeed()
    {
        controller.ToggleGameSpeed();
        controller.PauseGame();
        Assert.AreEqual(GameController.PausedSpeed, Time.timeScale);
        Assert.AreEqual(0.0002f, Time.fixedDeltaTime, 1e-8f);
        Assert.AreEqual(GameController.PausedDistance, controller.cameraRig.goalDistance);
        Assert.IsTrue(controller.nationDialog.inputLocked);
        Assert.AreEqual(GameNames.SpeedButtonSprite, FlowRig.SpriteName(controller.speedButton));

        controller.ResumeGame();
        Assert.AreEqual(GameController.FastSpeed, Time.timeScale);
        Assert.AreEqual(0.06f, Time.fixedDeltaTime, 1e-6f);
        Assert.AreEqual(300f, controller.cameraRig.goalDistance);
        Assert.IsFalse(controller.nationDialog.inputLocked);
        Assert.AreEqual(GameNames.SpeedButtonSprite, FlowRig.SpriteName(controller.speedButton));
    }

    [Test]
    public void NestedPausesRestoreTheSpeedOnlyAtTheLastResume()
    {
        controller.ToggleGameSpeed();
        controller.PauseGame();
        controller.PauseGame();
        controller.ResumeGame();
        Assert.AreEqual(GameController.PausedSpeed, Time.timeScale, "the inner resume keeps the pause");
        Assert.IsTrue(controller.isPaused);
        controller.ResumeGame();
        Assert.AreEqual(GameController.FastSpeed, Time.timeScale, "not the paused speed the inner pause saw");
        Assert.IsFalse(controller.isPaused);
    }

    [Test]
    public void TheInGameMenuKeepsTheCameraDistanceOfBefore()
    {
        controller.cameraRig.goalDistance = 250f;
        controller.OpenGameMenu();
        Assert.AreEqual(250f, controller.savedCameraDistance);
        Assert.AreEqual(GameController.MenuDistance, controller.cameraRig.goalDistance);
        Assert.AreEqual(GameController.PausedSpeed, Time.timeScale);
        controller.CloseGameMenu();
        Assert.AreEqual(250f, controller.cameraRig.goalDistance);
        Assert.AreEqual(GameController.NormalSpeed, Time.timeScale);
        Assert.AreEqual(6, controller.currentScreen);
    }

    [TestCase(5)]
    [TestCase(10)]
    public void EveryVolumeStepReadsBackFromItsStoredVolume(int bars)
    {
        for (int k = 0; k <= bars; k++)
            Assert.AreEqual(k, GameController.StepsOf(GameController.StepVolume(k, bars), bars), "step " + k);
    }

    [Test]
    public void TheQualityStaysWithinItsFiveLevels()
    {
        controller.qualityLevel = 0;
        controller.DecreaseQuality();
        Assert.AreEqual(0, controller.qualityLevel);
        Assert.IsFalse(PlayerPrefs.HasKey(GameController.QualityPreferenceKey),
                       "no quality call at the lowest");
        controller.qualityLevel = 4;
        controller.IncreaseQuality();
        Assert.AreEqual(4, controller.qualityLevel);
        Assert.IsFalse(PlayerPrefs.HasKey(GameController.QualityPreferenceKey));
        controller.qualityText = rig.Label("Quality", "");
        controller.DecreaseQuality();
        Assert.AreEqual(3, controller.qualityLevel);
        Assert.AreEqual(GameController.QualityName(3), controller.qualityText.text);
    }

    [Test]
    public void QuittingToTheMainMenuLeavesTheGameSpeedAndTheCursor()
    {
        controller.ToggleGameSpeed();
        controller.PauseGame();
        controller.allianceCursor = 2;
        controller.QuitToMainMenu();
        Assert.AreEqual(GameController.LeftGameDistance, controller.cameraRig.goalDistance);
        Assert.AreEqual(1f, Time.timeScale);
        Assert.AreEqual(0.02f, Time.fixedDeltaTime, 1e-7f);
        Assert.AreEqual(0, controller.allianceCursor);
        Assert.AreEqual(0, controller.pauseDepth);
        Assert.AreEqual(GameController.MainMenuScreen, controller.currentScreen);
    }
}
}
