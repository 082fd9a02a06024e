using System;
using System.Collections.Generic;
using AI;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The command menu and its three button kinds: enabling and greying, cooldowns and their bar,
// the salvo's rocket threshold, the highlight's 60 s, the super weapon's stages and the launcher
// that times them.
[TestFixture]
public class CommandButtonTests
{
    sealed class View : ITechTreeView
    {
        public bool IsAlive
        {
            get {
                return true;
            }
        }
        public void FadeOutOverlay()
        {
        }
    }

    sealed class World : IAIWorld
    {
        public IReadOnlyList<INation> GetNations()
        {
            return new INation[0];
        }
        public IReadOnlyList<IStrategist> GetActiveStrategists()
        {
            return new IStrategist[0];
        }
        public bool IsDisarmament
        {
            get {
                return false;
            }
        }
        public void CheckAIRockets()
        {
        }
        public ITechTreeView FindPlayerView()
        {
            return new View();
        }
        // The alliances' weapon controls, which count the missile's firings.
        public readonly List<FiringCount> Controls = new List<FiringCount>();
        public IWeaponControl CreateWeaponControl(IStrategist owner)
        {
            var control = new FiringCount();
            Controls.Add(control);
            return control;
        }
        public int AllianceCount
        {
            get {
                return 2;
            }
        }
        public IStrategist PlayerStrategist
        {
            get {
                return null;
            }
        }
        public IGameScene Scene
        {
            get {
                return NullGameScene.Instance;
            }
        }
    }

    sealed class FiringCount : IWeaponControl
    {
        public int Fired;

        public void Init(TechTree tree)
        {
        }
        public void Select(TechTreeSuperWeapon.WeaponTypes type)
        {
        }
        public void Use()
        {
        }
        public void AdvanceFirstWeapon()
        {
            ++Fired;
        }
        public void AdvanceSecondWeapon()
        {
        }
        public void FinishSecondWeapon()
        {
        }
    }

    static readonly Color Grey = new Color(1f, 1f, 1f, 0.25f);

    FlowRig rig;
    World world;
    plkSpriteCollectionData sprites;
    NationEventDialog dialog;
    AIStrategist strategist;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        Native.StartPhysics();
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        world = new World();
        AIWorld.Current = world;
        dialog = rig.Make(GameNames.NationDialogObject).AddComponent<NationEventDialog>();
        sprites = rig.Sprites(GameNames.SalvoPipSprite, GameNames.SuperWeaponIconSprite, "Missile_Ready",
                              "Missile_Active", "Bomber_Ready", "Bomber_Active");
        strategist = new AIStrategist(Alliance.Name.Alliance1, new[] { 5, 5, 5, 5 }, null);
        strategist.TechTree.Activate();
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
        AIWorld.Current = null;
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
    }

    // A button with its icon, overlay and label, its collider, its item and a cooldown bar.
    T Button<T>(string name)
        where T : CommandButton
    {
        GameObject root = rig.Make(name);
        root.AddComponent<BoxCollider>();
        root.AddComponent<plkUIItem>();
        Part(rig.Sprite(sprites, GameNames.CommandIconChild), root);
        Part(rig.Sprite(sprites, GameNames.CommandOverlayChild), root);
        Part(rig.Label(GameNames.CommandLabelChild, ""), root);
        for (int i = 1; i <= 9; i++)
            Part(rig.Sprite(sprites, GameNames.SalvoPipPrefix + i), root);
        plkDimensionedSprite bar = rig.Make("Bar").AddComponent<plkDimensionedSprite>();
        bar.dimensions = new Vector2(40f, 6f);
        bar.gameObject.AddComponent<MeshRenderer>();
        CooldownBar cooldown = root.AddComponent<CooldownBar>();
        cooldown.bar = bar;
        FlowRig.Send(cooldown, "Awake");
        T button = root.AddComponent<T>();
        button.Init();
        return button;
    }

    static void Part(Component part, GameObject root)
    {
        part.transform.parent = root.transform;
    }

    static void AssertLook(CommandButton button, bool enabled, string label, string what)
    {
        Assert.AreEqual(enabled, button.isEnabled, what);
        Assert.AreEqual(enabled ? Color.White : Grey, button.icon.color, what + ": icon colour");
        Assert.AreEqual(enabled, button.GetComponent<Collider>().enabled, what + ": touches");
        Assert.AreEqual(!enabled, button.isOverlayShown, what + ": overlay");
        Assert.AreEqual(GameTexts.Get("commands", label), button.label.text, what + ": label");
    }

    [Test]
    public void TheSalvoNeedsNineRocketsAndAClickStartsTheSalvoAim()
    {
        SalvoButton salvo = Button<SalvoButton>(GameNames.SalvoButtonObject);
        Assert.AreEqual(9, salvo.pips.Length);
        foreach (plkBaseSprite pip in salvo.pips)
        {
            Assert.AreEqual(GameNames.SalvoPipSprite, FlowRig.SpriteName(pip));
            Assert.IsFalse(pip.GetComponent<Renderer>().enabled, "pips start hidden");
        }
        salvo.Open(strategist);
        strategist.Entry.RaiseWithDeduction(-8);
        AssertLook(salvo, false, "salvoNotReady", "8 rockets");
        strategist.Entry.RaiseWithDeduction(-9);
        AssertLook(salvo, true, "ready", "9 rockets");
        salvo.GetComponent<plkUIItem>().SimulateClick();
        Assert.IsFalse(salvo.isEnabled, "a click disables the button");
        Assert.AreEqual(InteractionMode.SalvoTarget, dialog.interactionMode);

        salvo.Close();
        AssertLook(salvo, false, "salvoNotReady", "closed");
        strategist.Entry.RaiseWithDeduction(-9);
        Assert.IsTrue(salvo.isReady, "the stock still reports to a closed button, which shows it");
    }

    [Test]
    public void AShotOfTheArmedSuperWeaponTellsTheAlliancesLauncher()
    {
        dialog.playerAlliance = strategist;
        dialog.EnterWeaponAim();
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode, "nothing armed: no aim");
        TechTree tree = strategist.TechTree;
        tree.BuildWeapon(TechTreeSuperWeapon.WeaponTypes.Missile);
        tree.ArmWeapon(TechTreeSuperWeapon.WeaponTypes.Missile);
        dialog.EnterWeaponAim();
        Assert.AreEqual(InteractionMode.WeaponAim, dialog.interactionMode);
        dialog.modeChanged = false;
        dialog.Release(new Vector2(10f, 10f), false);
        Assert.AreEqual(1, world.Controls[0].Fired);
        Assert.AreEqual(InteractionMode.Idle, dialog.interactionMode);
    }

    [Test]
    public void ACooldownGreysTheButtonAndRefreshesItWhenItsDelayEnds()
    {
        SalvoButton salvo = Button<SalvoButton>(GameNames.SalvoButtonObject);
        salvo.Open(strategist);
        strategist.Entry.RaiseWithDeduction(-9);
        // Past the stop pulse of the opening, which would end a countdown at its first step.
        rig.RunReal(0.3);
        salvo.StartCooldown(15f);
        Assert.IsFalse(salvo.isEnabled);
        Renderer bar = salvo.cooldownBar.bar.GetComponent<Renderer>();
        Assert.IsTrue(bar.enabled, "the bar shows");
        rig.RunGame(7.5);
        Assert.AreEqual(20f, salvo.cooldownBar.bar.dimensions.x, 1.5f, "half full half way");
        rig.RunGame(7.6);
        Assert.IsTrue(salvo.isEnabled, "ready again after 15 s");
        Assert.IsFalse(bar.enabled);

        // Closed during a cooldown: the bar hides at once and the countdown stops.
        salvo.Open(strategist);
        strategist.Entry.RaiseWithDeduction(-10);
        rig.RunReal(0.3);
        salvo.StartCooldown(15f);
        rig.RunGame(1.0);
        salvo.cooldownBar.StopCountdown();
        Assert.IsFalse(bar.enabled);
        // The countdown's next step sets its fill once more, then sees the stop.
        rig.Frame(FlowRig.FrameSeconds);
        float stopped = salvo.cooldownBar.bar.dimensions.x;
        rig.RunReal(0.5);
        Assert.AreEqual(stopped, salvo.cooldownBar.bar.dimensions.x, 1e-4f, "the countdown ended");
    }

    [Test]
    public void TheHighlightWaitsForTheTreesReportAndRestsSixtySeconds()
    {
        HighlightButton highlight = Button<HighlightButton>("HighlightButton");
        highlight.Open(strategist);
        AssertLook(highlight, false, "unavailable", "no report yet, though the tree has the ability");
        highlight.OnHighlighting(strategist.TechTree, new HighlightingArgs(true));
        AssertLook(highlight, true, "ready", "reported");
        highlight.OnClick();
        Assert.AreEqual(GameTexts.Get("commands", "highlightUsed"), highlight.label.text);
        rig.RunGame(59.0);
        Assert.IsFalse(highlight.isEnabled, "resting");
        rig.RunGame(1.5);
        AssertLook(highlight, true, "ready", "after 60 s");
    }

    [TestCase(0, false, "SuperWeapon", "unavailable")]
    [TestCase(1, false, "SuperWeapon", "building")]
    [TestCase(2, true, "Bomber_Ready", "built")]
    [TestCase(3, true, "Bomber_Active", "ready")]
    [TestCase(5, false, "SuperWeapon", "unavailable")]
    public void TheSuperWeaponButtonShowsTheStage(int state, bool enabled, string sprite, string label)
    {
        SuperWeaponButton button = Button<SuperWeaponButton>(GameNames.SuperWeaponButtonObject);
        button.Open(strategist);
        button.OnSuperWeapon(null, new SuperWeaponArgs(TechTreeSuperWeapon.WeaponTypes.Bomber,
                                                       (TechTreeSuperWeapon.WeaponState)state));
        AssertLook(button, enabled, label, "state " + state);
        Assert.AreEqual(sprite, FlowRig.SpriteName(button.icon));
    }

    SuperWeaponLauncher Launcher()
    {
        Button<SuperWeaponButton>(GameNames.SuperWeaponButtonObject).Open(strategist);
        SuperWeaponLauncher launcher = rig.Make("Launcher").AddComponent<SuperWeaponLauncher>();
        launcher.Init(strategist.TechTree);
        rig.RunReal(0.3);
        return launcher;
    }

    [TestCase(TechTreeSuperWeapon.WeaponTypes.Missile, 120.0, 45.0)]
    [TestCase(TechTreeSuperWeapon.WeaponTypes.Bomber, 120.0, 30.0)]
    public void ALaunchersWeaponIsBuiltThenArmedOnItsStageTimes(TechTreeSuperWeapon.WeaponTypes type,
                                                                double build, double arm)
    {
        SuperWeaponLauncher launcher = Launcher();
        TechTree tree = strategist.TechTree;
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Available, tree.GetWeaponState(type));
        launcher.Select(type);
        Assert.IsFalse(launcher.button.isEnabled, "building");
        rig.RunGame(build - 1.0);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Available, tree.GetWeaponState(type));
        rig.RunGame(1.5);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Ready, tree.GetWeaponState(type));
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Ready, launcher.button.weaponState);
        Assert.IsTrue(launcher.button.isEnabled, "built");

        launcher.Use();
        Assert.AreEqual(GameTexts.Get("commands", "arming"), launcher.button.label.text);
        rig.RunGame(arm - 1.0);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Ready, tree.GetWeaponState(type));
        rig.RunGame(1.5);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Active, tree.GetWeaponState(type));
        AssertLook(launcher.button, true, "ready", "armed");
        Assert.AreEqual(30f, launcher.GetStageDuration(), "no stage time once armed");
    }

    [Test]
    public void ASecondSelectFailsAndAResetStopsTheTimerWithoutAdvancing()
    {
        SuperWeaponLauncher launcher = Launcher();
        launcher.Select(TechTreeSuperWeapon.WeaponTypes.Missile);
        Assert.Throws<InvalidOperationException>(() =>
                                                     launcher.Select(TechTreeSuperWeapon.WeaponTypes.Bomber));
        Assert.AreEqual(TechTreeSuperWeapon.WeaponTypes.Missile, launcher.PendingWeapon);
        rig.RunGame(60.0);
        launcher.Reset();
        rig.RunGame(80.0);
        Assert.AreEqual(TechTreeSuperWeapon.WeaponState.Available,
                        strategist.TechTree.GetWeaponState(TechTreeSuperWeapon.WeaponTypes.Missile));
        Assert.AreEqual(TechTreeSuperWeapon.WeaponTypes.None, launcher.PendingWeapon);
        Assert.IsTrue(launcher.button.isOverlayShown);
    }

    // A button of no kind of its own that counts its clicks and refreshes.
    public sealed class CountingButton : CommandButton
    {
        public int clicks;
        public int refreshes;

        public override void OnClick()
        {
            clicks++;
        }

        public override void Refresh()
        {
            refreshes++;
        }
    }

    // Opened again without a close, a button is still subscribed once: one click, one call. A
    // cooldown of 0 shows and hides its bar in one step and refreshes after a zero wait.
    [Test]
    public void AButtonOpenedTwiceHearsAClickOnceAndAZeroCooldownRefreshesAtOnce()
    {
        CountingButton button = Button<CountingButton>("Counting");
        button.Open(strategist);
        button.Open(strategist);
        button.GetComponent<plkUIItem>().SimulateClick();
        Assert.AreEqual(1, button.clicks);
        button.Close();
        button.GetComponent<plkUIItem>().SimulateClick();
        Assert.AreEqual(1, button.clicks, "closed");

        rig.RunReal(0.3);
        int refreshed = button.refreshes;
        button.StartCooldown(0f);
        Assert.IsFalse(button.isEnabled);
        rig.Frame(FlowRig.FrameSeconds);
        Assert.IsFalse(button.cooldownBar.bar.GetComponent<Renderer>().enabled, "shown and hidden");
        Assert.AreEqual(refreshed + 1, button.refreshes);
    }

    [Test]
    public void AMenuOpenedTwiceWarnsAndKeepsItsAlliance()
    {
        GameObject root = rig.Make(GameNames.CommandMenuObject);
        SalvoButton salvo = Button<SalvoButton>(GameNames.SalvoButtonObject);
        salvo.transform.parent = root.transform;
        CommandMenu menu = root.AddComponent<CommandMenu>();
        FlowRig.Send(menu, "Start");
        Assert.AreEqual(1, menu.buttons.Length);
        using (var log = new Toolkit2DTests.LogRecorder())
        {
            menu.Open(strategist);
            AIStrategist other = new AIStrategist(Alliance.Name.Alliance2, new[] { 1, 1, 1, 1 }, null);
            menu.Open(other);
            Assert.AreEqual(1, log.Count(Toolkit2DTests.LogRecorder.WarningType));
        }
        Assert.AreSame(strategist, salvo.alliance);
        menu.Close();
        Assert.IsFalse(menu.isOpen);
    }
}
}
