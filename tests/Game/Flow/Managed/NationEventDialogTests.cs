using System.Collections.Generic;
using AI;
using NUnit.Framework;
using Toolkit2DTests;
using VornaEngine;

namespace Game.FlowTests
{
// The player's taps through the dialog, seen by the main camera: three nations on the globe's
// colour map (the player's own, a free neighbour and an enemy in reach) and the orders the
// taps and panel buttons give.
[TestFixture]
public class NationEventDialogTests
{
    const int W = 128, H = 32;

    FlowRig rig;
    GlobeRig globe;
    Camera eye;
    NationEventDialog dialog;
    Nation own, free, enemy;
    ScreenStateController states;
    TechTree tree;
    List<int> modes;

    static readonly Color kOwn = new Color(1f, 0f, 0f, 1f);
    static readonly Color kFree = new Color(0f, 1f, 0f, 1f);
    static readonly Color kEnemy = new Color(1f, 1f, 0f, 1f);

    // Texel columns per nation on the camera's side of the globe (u 0.75 faces -z).
    static Vector3 Spot(int column, float height)
    {
        return GlobeRig.PointAt((column + 0.5f) / W, 0.5f + 0.5f / H, height);
    }

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        globe = new GlobeRig(rig);
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.SetRootSeed(79u);
        Texture2D map = globe.Texture(W, H, new Color(0f, 0f, 1f, 1f));
        for (int y = 12; y < 20; y++)
        {
            for (int x = 88; x < 98; x++)
                map.SetPixel(x, y, x < 92 ? kOwn : x < 94 ? kFree : kEnemy);
        }
        map.Apply();
        globe.Globe(100f, map);
        GameObject camera = rig.Make("Eye");
        camera.tag = "MainCamera";
        eye = camera.AddComponent<Camera>();
        camera.transform.position = new Vector3(0f, 0f, -400f);

        var player = new AIStrategist(Alliance.Name.Alliance1, new int[4], null);
        tree = player.TechTree;
        own = Place("Own", 89, tree, player.Entry.Alliance);
        free = Place("Free", 92, new TechTree(), null);
        enemy = Place("Enemy", 95, new TechTree(),
                      new AIStrategist(Alliance.Name.Alliance2, new int[4], null).Entry.Alliance);
        own.neighbours = new[] { free };
        own.rocketCounts[0] = 1;

        NationPicker picker = rig.Make("Picker").AddComponent<NationPicker>();
        picker.nations = new[] { own, free, enemy };
        picker.nationColours = new Color32[3];
        picker.BuildColourTable();
        GameObject holder = rig.Make(GameNames.NationDialogObject);
        states = holder.AddComponent<ScreenStateController>();
        dialog = holder.AddComponent<NationEventDialog>();
        dialog.picker = picker;
        dialog.screenStates = states;
        dialog.playerAlliance = player;
        dialog.playerAllianceName = Alliance.Name.Alliance1;
        own.dialog = dialog;
        modes = new List<int>();
        dialog.ModeChanged += (sender, arguments) => modes.Add(arguments.Mode);
    }

    [TearDown]
    public void Stop()
    {
        globe.Stop();
        rig.Dispose();
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        GameRandom.ClearRootSeed();
    }

    Nation Place(string name, int column, TechTree nationTree, Alliance owner)
    {
        Nation nation = globe.Nation(name, Spot(column, 101f), null);
        nation.SetStateRecord(nationTree);
        nation.owner = owner;
        nation.alliance = owner != null ? owner.AllianceName : Alliance.Name.None;
        nation.state = owner != null ? Nation.Ready : Nation.NoOwner;
        nation.capacity = nationTree.Capacity;
        return nation;
    }

    Vector2 ScreenOf(Nation nation)
    {
        Vector3 point = eye.WorldToScreenPoint(nation.transform.position);
        return new Vector2(point.x, point.y);
    }

    [Test]
    public void ATapOnAnOwnIdleNationOpensItsPanelInSlowMotion()
    {
        Assert.AreSame(own, dialog.picker.PickAtScreen(ScreenOf(own)));
        dialog.Release(ScreenOf(enemy), false);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
        dialog.Release(ScreenOf(own), false);
        Assert.AreEqual(InteractionMode.PanelOpen, dialog.interactionMode);
        Assert.AreSame(own, dialog.selectedNation);
        Assert.AreEqual(tree.SlowMotionScale, Time.timeScale);
        Assert.AreEqual(0.02f * tree.SlowMotionScale, Time.fixedDeltaTime, 1e-6f);
        Assert.AreEqual(ScreenStateController.PanelState.Panel, states.state);
        Assert.IsTrue(states.optionFlags[0]); // has rockets
        Assert.IsTrue(states.optionFlags[3]); // an invadable neighbour
        Assert.IsTrue(own.markerRenderer.enabled);
        // The same nation again closes the panel at normal speed.
        dialog.Release(ScreenOf(own), false);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
        Assert.IsNull(dialog.selectedNation);
        Assert.AreEqual(1f, Time.timeScale);
        CollectionAssert.AreEqual(new[] { 1 }, modes);
    }

    [Test]
    public void PanelButtonsBuildAndADragOrdersNothing()
    {
        dialog.Release(ScreenOf(own), false);
        dialog.Dispatch("ApplyOptionA0");
        Assert.AreEqual(Nation.Building, own.state);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
        Assert.AreEqual(1f, Time.timeScale);
        // A drag never orders anything.
        own.state = Nation.Ready;
        dialog.Release(ScreenOf(own), true);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
        Assert.IsNull(dialog.selectedNation);
        // Names that name no operation do nothing; a failure inside one is logged.
        dialog.Dispatch("NoSuchOperation_");
        using (var log = new LogRecorder())
        {
            dialog.Release(ScreenOf(own), false);
            own.rocketCounts = null;
            dialog.Dispatch("BeginFire_");
            Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "BeginFire_ failed"), log.All);
        }
    }

    [Test]
    public void BeginFireThenATapOnAnEnemyLaunchesAtIt()
    {
        dialog.Release(ScreenOf(own), false);
        dialog.Dispatch("BeginFire_");
        Assert.AreEqual(InteractionMode.FireTarget, dialog.interactionMode);
        Assert.IsTrue(dialog.modeChanged);
        dialog.modeChanged = false;
        dialog.Release(ScreenOf(enemy), false);
        Assert.AreEqual(0, own.rocketCounts[0]);
        Assert.AreEqual(Nation.Reloading, own.state);
        Assert.AreEqual(1, own.launches);
        Assert.AreEqual(0.85f, dialog.launchTotal, 1e-5f);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
        CollectionAssert.AreEqual(new[] { 1, 0 }, modes);
        // Without rockets the fire button only closes the panel.
        own.state = Nation.Ready;
        dialog.Release(ScreenOf(own), false);
        dialog.BeginFire();
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
    }

    AnimationClip Clip(string name)
    {
        AnimationClip clip = rig.Keep(new AnimationClip());
        clip.name = name;
        clip.wrapMode = WrapMode.Once;
        clip.SetCurve("", typeof(Transform), "localScale.x", AnimationCurve.Linear(0f, 1f, 2f, 1f));
        return clip;
    }

    [Test]
    public void APressMarksTheAimAndInFireModeWhetherTheNationReachesIt()
    {
        Transform marker = rig.Make("Aim").transform;
        Animation clips = marker.gameObject.AddComponent<Animation>();
        foreach (string name in new[] { GameNames.AimInReachClip, GameNames.AimOutOfReachClip })
            clips.AddClip(Clip(name), name);
        dialog.aimMarker = marker;
        // Idle: the marker shows where the tap landed, one unit above the ground.
        dialog.Press(ScreenOf(enemy));
        Assert.IsTrue(clips.IsPlaying(GameNames.AimInReachClip));
        Assert.AreEqual(101f, marker.position.magnitude, 0.2f);

        dialog.Release(ScreenOf(own), false);
        dialog.Dispatch("BeginFire_");
        Vector3 far = eye.WorldToScreenPoint(Spot(75, 100f));
        dialog.Press(new Vector2(far.x, far.y));
        Assert.IsTrue(clips.IsPlaying(GameNames.AimOutOfReachClip), "beyond the short range");
        dialog.Press(ScreenOf(enemy));
        Assert.IsTrue(clips.IsPlaying(GameNames.AimInReachClip), "the enemy next door");
        // A press beside the globe moves nothing.
        Vector3 placed = marker.position;
        dialog.Press(new Vector2(2f, 2f));
        Assert.AreEqual(placed, marker.position);
    }

    [Test]
    public void BeginInvasionThenATapOnTheFreeNeighbourInvadesIt()
    {
        dialog.Release(ScreenOf(own), false);
        dialog.Dispatch("BeginInvasion_");
        Assert.AreEqual(InteractionMode.InvasionTarget, dialog.interactionMode);
        Assert.IsTrue(free.markerRenderer.enabled);
        dialog.Release(ScreenOf(free), false);
        Assert.AreEqual(Nation.Invading, own.state);
        Assert.AreEqual(Nation.Invaded, free.state);
        Assert.IsFalse(free.markerRenderer.enabled);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
    }

    [Test]
    public void TheCamerasMessagesReachTheDialogAndTheScreenStates()
    {
        GameObject holder = dialog.gameObject;
        holder.SendMessage(ShakeEffect.TapBlockedMessage, true, SendMessageOptions.RequireReceiver);
        Assert.IsTrue(dialog.TapBlocked);
        holder.SendMessage(ShakeEffect.GlobeMovedMessage, true, SendMessageOptions.RequireReceiver);
        Assert.IsTrue(states.globeMoved);
        holder.SendMessage(ShakeEffect.GlobeMovedMessage, false, SendMessageOptions.RequireReceiver);
        Assert.IsFalse(states.globeMoved);
        dialog.hidePending = true;
        holder.SendMessage(ShakeEffect.HidePanelsMessage, null, SendMessageOptions.RequireReceiver);
        Assert.IsFalse(dialog.hidePending);
    }

    [Test]
    public void MenusToggleBackToThePanel()
    {
        dialog.Release(ScreenOf(own), false);
        dialog.ToggleBuildMenu();
        Assert.AreEqual(InteractionMode.BuildMenu, dialog.interactionMode);
        CollectionAssert.AreEqual(new[] { true, false, false }, states.menuFlags);
        dialog.ToggleBuildMenu();
        Assert.AreEqual(InteractionMode.PanelOpen, dialog.interactionMode);
        dialog.ToggleDismantleMenu();
        Assert.AreEqual(InteractionMode.DismantleMenu, dialog.interactionMode);
        CollectionAssert.AreEqual(new[] { true, false, false }, states.menuFlags);
        dialog.ToggleDismantleMenu();
        Assert.AreEqual(InteractionMode.PanelOpen, dialog.interactionMode);
        // Closing without a selected nation leaves the time scale alone.
        dialog.Close();
        Time.timeScale = 3f;
        dialog.CloseAndResume();
        Assert.AreEqual(3f, Time.timeScale);
    }

    // The screen states' look: a radial menu of nine items whose handlers reach the dialog.
    RadialMenu Menu()
    {
        plkSpriteDefinition[] definitions = { Defs.Quad(GameNames.RingIconSprite, 0f, 0f, 10f, 10f),
                                              Defs.Quad(GameNames.SubRingIconSprite, 0f, 0f, 10f, 10f) };
        plkSpriteCollectionData collection = rig.Make("Sprites").AddComponent<plkSpriteCollectionData>();
        collection.definitions = definitions;
        GameObject holder = rig.Make("Menu");
        holder.SetActive(false);
        RadialMenu menu = holder.AddComponent<RadialMenu>();
        menu.owner = dialog;
        menu.items = new Transform[RadialMenu.ItemCount];
        menu.graphics = new Component[RadialMenu.ItemCount];
        menu.colliders = new Collider[RadialMenu.ItemCount];
        menu.backgrounds = new Transform[RadialMenu.ItemCount];
        menu.icons = new plkBaseSprite[3];
        menu.fadeSprites = new plkBaseSprite[0];
        for (int i = 0; i < RadialMenu.ItemCount; i++)
        {
            GameObject item = rig.Make("Item" + i, holder.transform);
            menu.items[i] = item.transform;
            menu.graphics[i] = item.AddComponent<MeshRenderer>();
            menu.colliders[i] = item.AddComponent<BoxCollider>();
            menu.backgrounds[i] = rig.Make("Background" + i, holder.transform).transform;
        }
        for (int j = 0; j < 3; j++)
            menu.icons[j] =
                plkBaseSprite.AddComponent<plkSprite>(rig.Make("Icon" + j, menu.items[5 + j]), collection, 0);
        states.menu = menu;
        return menu;
    }

    [Test]
    public void TheRadialMenuOffersTheNationsOrdersAndGivesThem()
    {
        RadialMenu menu = Menu();
        dialog.Release(ScreenOf(own), false);
        Assert.IsTrue(menu.gameObject.activeSelf);
        // Fire, build, invade (a free neighbour), the tech panel and dismantle; no intercept target
        // (item 8, the one a sub-ring leaves beside it) and no option ring on the main ring.
        var shown = new List<int>();
        for (int i = 0; i < RadialMenu.ItemCount; i++)
        {
            if (menu.items[i].gameObject.activeSelf)
                shown.Add(i);
        }
        CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 4 }, shown);

        // The build ring, then its first option: a rocket of the first class.
        menu.OnToggleSubRing1();
        Assert.AreEqual(InteractionMode.BuildMenu, dialog.interactionMode);
        Assert.AreEqual(1, menu.currentRing);
        Assert.IsTrue(menu.items[5].gameObject.activeSelf);
        menu.OnOption1();
        Assert.AreEqual(Nation.Building, own.state);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
        Assert.IsTrue(menu.hideWhenDone);

        // The dismantle ring's first option takes a rocket of the first class apart.
        own.state = Nation.Ready;
        dialog.Release(ScreenOf(own), false);
        Assert.IsFalse(menu.hideWhenDone);
        menu.OnToggleSubRing4();
        Assert.AreEqual(InteractionMode.DismantleMenu, dialog.interactionMode);
        Assert.AreEqual(4, menu.currentRing);
        menu.OnOption1();
        Assert.AreEqual(Nation.Dismantling, own.state);

        // The fire item collapses the menu and waits for the target.
        own.state = Nation.Ready;
        dialog.Release(ScreenOf(own), false);
        menu.OnEnterMode2();
        Assert.AreEqual(InteractionMode.FireTarget, dialog.interactionMode);
        Assert.IsTrue(menu.hideWhenDone);
    }

    [Test]
    public void HintsComeAtTwoThirtyAndSixtySecondsOnEveryTenthFrame()
    {
        var rows = new[] {
            new { seconds = 1.9, shown = new[] { false, false, false } },
            new { seconds = 2.4, shown = new[] { true, false, false } },
            new { seconds = 30.4, shown = new[] { true, true, false } },
            new { seconds = 60.4, shown = new[] { true, true, true } },
        };
        double elapsed = 0.0;
        foreach (var row in rows)
        {
            while (elapsed < row.seconds)
            {
                dialog.StepHints(1f / 30f);
                elapsed += 1.0 / 30.0;
            }
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(row.shown[i], dialog.hintsShown[i], "hint " + i + " at " + row.seconds);
        }
        Assert.IsFalse(dialog.allHintsShown); // the rocket pages wait for a stock above 9
    }

    [Test]
    public void ALockedDialogNeitherCountsPlayTimeNorHints()
    {
        rig.Updated(dialog);
        dialog.inputLocked = true;
        rig.RunGame(3.0);
        Assert.AreEqual(0f, dialog.playTime);
        Assert.AreEqual(0, dialog.frameCount);
        dialog.inputLocked = false;
        rig.RunGame(1.0);
        Assert.AreEqual(1f, dialog.playTime, 0.05f);
        dialog.launchTotal = 4f;
        dialog.ResetForNewGame();
        Assert.AreEqual(0f, dialog.playTime);
        Assert.AreEqual(0f, dialog.launchTotal);
        Assert.IsNull(dialog.playerAlliance);
    }

    // A target tap while the first side panel still hides is dropped (the panel would cover the
    // order); once the clip is done the next tap gives it.
    [Test]
    public void ATapWhileTheHideClipPlaysIsDroppedAndMarkedPending()
    {
        Animation left = rig.Make("LeftPanel").AddComponent<Animation>();
        left.AddClip(Clip(GameNames.PanelHideClip1), GameNames.PanelHideClip1);
        dialog.panelAnimations[0] = left;
        dialog.Release(ScreenOf(own), false);
        dialog.Dispatch("BeginFire_");
        dialog.modeChanged = false;
        left.Play(GameNames.PanelHideClip1);
        dialog.Release(ScreenOf(enemy), false);
        Assert.IsTrue(dialog.hidePending);
        Assert.AreEqual(1, own.rocketCounts[0], "no launch");
        Assert.AreEqual(InteractionMode.FireTarget, dialog.interactionMode);

        // The panel is open in slow motion: the clip counts game time.
        rig.RunGame(2.5);
        Assert.IsFalse(left.IsPlaying(GameNames.PanelHideClip1));
        dialog.Release(ScreenOf(enemy), false);
        Assert.AreEqual(0, own.rocketCounts[0]);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
    }

    // A build turns the computer players to the balanced mode unless they are in it; a dismantle
    // turns them to disarmament only from the develop mode.
    [TestCase(AIStrategist.Mode.Develop, "ApplyOptionA0", AIStrategist.Mode.Balanced)]
    [TestCase(AIStrategist.Mode.Disarmament, "ApplyOptionA0", AIStrategist.Mode.Balanced)]
    [TestCase(AIStrategist.Mode.Develop, "ApplyOptionB0", AIStrategist.Mode.Disarmament)]
    [TestCase(AIStrategist.Mode.Balanced, "ApplyOptionB0", AIStrategist.Mode.Balanced)]
    [TestCase(AIStrategist.Mode.Disarmament, "ApplyOptionB0", AIStrategist.Mode.Disarmament)]
    public void PanelOrdersTurnTheComputerPlayersMode(AIStrategist.Mode before, string button,
                                                      AIStrategist.Mode after)
    {
        AIManager manager = rig.Make("AIManager").AddComponent<AIManager>();
        if (before == AIStrategist.Mode.Disarmament)
            manager.SwitchToDisarmament();
        else if (before == AIStrategist.Mode.Balanced)
            manager.SwitchToBalanced();
        Assert.AreEqual(before, manager.GetMode());
        dialog.registry = manager;
        dialog.Release(ScreenOf(own), false);
        dialog.Dispatch(button);
        Assert.AreEqual(after, manager.GetMode());
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
    }

    // The rocket pages come on a tenth frame once the player's alliance holds more than 9.
    [TestCase(9, false)]
    [TestCase(10, true)]
    public void TheRocketPagesComeAboveNineRockets(int rockets, bool shown)
    {
        if (!dialog.playerAlliance.Entry.Alliance.MemberList.Contains(own))
            dialog.playerAlliance.Entry.Alliance.AddNation(own);
        own.rocketCounts[0] = rockets;
        dialog.playerAlliance.Entry.Update();
        for (int i = 0; i < NationEventDialog.HintFrameStep; i++)
            dialog.StepHints(1f / 30f);
        Assert.AreEqual(shown, dialog.hintsShown[3]);
        Assert.IsFalse(dialog.hintsShown[0], "the first pages wait for 2 seconds");
    }
}
}
