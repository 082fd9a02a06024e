using System.Collections.Generic;
using NUnit.Framework;
using Toolkit2DTests;
using VornaEngine;

namespace Game.GlobeTests
{
// The radial menu's slot counts and places for flag sets, its sub-rings, its real-time moves,
// its zoom scale with the circles, its button dispatch by name and its tap-through.
[TestFixture]
public class RadialMenuTests
{
    GlobeRig rig;
    RadialMenu menu;
    MenuOwnerProbe owner;
    LogRecorder log;
    readonly List<plkUIItem> buttons = new List<plkUIItem>();

    [SetUp]
    public void Start()
    {
        rig = new GlobeRig();
        log = new LogRecorder();
        owner = rig.Make("Dialog").AddComponent<MenuOwnerProbe>();
        GameObject holder = rig.Make("Menu");
        holder.SetActive(false);
        menu = holder.AddComponent<RadialMenu>();
        plkSpriteCollectionData collection =
            Sprites("Plain", GameNames.RingIconSprite, GameNames.SubRingIconSprite);
        menu.owner = owner;
        menu.items = new Transform[RadialMenu.ItemCount];
        menu.graphics = new Component[RadialMenu.ItemCount];
        menu.colliders = new Collider[RadialMenu.ItemCount];
        menu.backgrounds = new Transform[RadialMenu.ItemCount];
        menu.icons = new plkBaseSprite[3];
        buttons.Clear();
        for (int i = 0; i < RadialMenu.ItemCount; i++)
        {
            GameObject item = rig.Make("Item" + i, holder.transform);
            menu.items[i] = item.transform;
            menu.graphics[i] = item.AddComponent<MeshRenderer>();
            menu.colliders[i] = item.AddComponent<BoxCollider>();
            buttons.Add(item.AddComponent<plkUIItem>());
            menu.backgrounds[i] = rig.Make("Background" + i, holder.transform).transform;
        }
        for (int j = 0; j < 3; j++)
            menu.icons[j] =
                plkBaseSprite.AddComponent<plkSprite>(rig.Make("Icon" + j, menu.items[5 + j]), collection, 0);
        menu.fadeSprites = new plkBaseSprite[] { plkBaseSprite.AddComponent<plkSprite>(
            rig.Make("Fade", holder.transform), collection, 0) };
        menu.buttons = buttons.ToArray();
        holder.SetActive(true);
        rig.Updated(menu);
    }

    [TearDown]
    public void Stop()
    {
        log.Dispose();
        rig.Dispose();
    }

    plkSpriteCollectionData Sprites(params string[] names)
    {
        plkSpriteDefinition[] definitions = new plkSpriteDefinition[names.Length];
        for (int i = 0; i < names.Length; i++)
            definitions[i] = Defs.Quad(names[i], 0f, 0f, 10f, 10f);
        plkSpriteCollectionData collection = rig.Make("Collection").AddComponent<plkSpriteCollectionData>();
        collection.displayName = "Menu sprites";
        collection.definitions = definitions;
        return collection;
    }

    // Flags 1 to 10 from a text of digits ("6" is flag 6, "0" flag 10).
    static bool[] Flags(string shown)
    {
        bool[] flags = new bool[14];
        foreach (char c in shown)
            flags[c == '0' ? 10 : c - '0'] = true;
        return flags;
    }

    void Open(string shown)
    {
        bool[] f = Flags(shown);
        menu.Open(f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], false, false, false);
    }

    static void AreNear(Vector3 expected, Vector3 actual, string what)
    {
        Assert.AreEqual(0f, (expected - actual).magnitude, 1e-4f,
                        what + ": " + expected + " against " + actual);
    }

    struct SlotCase
    {
        public string flags;
        public int total, item4, options;
    }

    [Test]
    public void SlotCountsFollowTheShownItemsAndGroupGaps()
    {
        SlotCase[] cases = {
            new SlotCase { flags = "", total = 0, item4 = 0, options = 0 },
            new SlotCase { flags = "6", total = 7, item4 = 6, options = 0 },
            new SlotCase { flags = "7", total = 7, item4 = 0, options = 0 },
            new SlotCase { flags = "5", total = 7, item4 = 6, options = 0 },
            new SlotCase { flags = "4", total = 1, item4 = 1, options = 0 },
            new SlotCase { flags = "890", total = 0, item4 = 0, options = 0 },
            new SlotCase { flags = "2489", total = 7 + 13, item4 = 13 + 7, options = 12 },
            new SlotCase { flags = "1234567890", total = 19 + 19 + 19, item4 = 19 + 19 + 12, options = 18 },
        };
        foreach (SlotCase c in cases)
        {
            Open(c.flags);
            Assert.AreEqual(c.total, menu.totalSlots, "total of " + c.flags);
            Assert.AreEqual(c.item4, menu.item4Slots, "item-4 slots of " + c.flags);
            Assert.AreEqual(c.options, menu.optionSlots, "option slots of " + c.flags);
            Assert.AreEqual(1, menu.currentRing);
        }
    }

    [Test]
    public void NothingShownMovesEveryItemToTheCentre()
    {
        Open("");
        for (int i = 0; i < RadialMenu.ItemCount; i++)
        {
            Assert.AreEqual(Vector3.Zero, menu.targets[i], "item " + i);
            Assert.IsFalse(menu.items[i].gameObject.activeSelf, "item " + i);
        }
    }

    [Test]
    public void OneItemTakesSevenSlotsFromSlotMinusTwoWithTheHalfSlotCorrection()
    {
        Open("6");
        Assert.AreEqual(-2, 3 - Mathf.RoundToInt(0.75f * 7));
        AreNear(RadialMenu.RingPoint(Vector3.Zero, 23f, 7, -2, -1f / 14f), menu.targets[3], "item 3");
        Assert.AreEqual(360f / 7f * -2.5f, Angle(menu.backgrounds[3].localEulerAngles.z), 1e-3f);
        Assert.IsTrue(menu.items[3].gameObject.activeSelf);
        Assert.IsFalse(menu.items[2].gameObject.activeSelf);
    }

    static float Angle(float degrees)
    {
        return degrees > 180f ? degrees - 360f : degrees;
    }

    [Test]
    public void TheRingPointStartsAtTheTopInFrontOfThePlane()
    {
        AreNear(new Vector3(0f, 23f, -5f), RadialMenu.RingPoint(Vector3.Zero, 23f, 4, 0, 0f), "slot 0");
        AreNear(new Vector3(-23f, 0f, -5f), RadialMenu.RingPoint(Vector3.Zero, 23f, 4, 1, 0f),
                "slot 1, counter-clockwise");
    }

    [Test]
    public void FlagFourWithoutOptionsStillAdvancesTheFirstItemOfTheLastGroup()
    {
        // Flags 1 and 4: 6 + 1 + 1 = 8 slots, p = 3 - 6 = -3; the gap of group 2 moves item 0 to -2.
        Open("14");
        Assert.AreEqual(8, menu.totalSlots);
        AreNear(RadialMenu.RingPoint(Vector3.Zero, 23f, 8, -2, 0f), menu.targets[0], "item 0");
    }

    [Test]
    public void OptionItemsShowOnlyWithFlagFourAndTakeTheRingIcon()
    {
        Open("890");
        Assert.IsFalse(menu.items[5].gameObject.activeSelf);
        Open("48");
        Assert.IsTrue(menu.items[5].gameObject.activeSelf);
        Assert.AreEqual(GameNames.RingIconSprite, menu.icons[0].CurrentSprite.name);
        Assert.IsFalse(menu.items[6].gameObject.activeSelf);
    }

    [Test]
    public void ASubRingFansTheOptionsOutRoundItsItem()
    {
        Open("2489");
        int total = menu.totalSlots;
        menu.OpenSubRingAt1(true, true, false, false, false, false);
        Assert.AreEqual(1, menu.currentRing);
        float turns = -0.166f + 12f / total;
        for (int j = 0; j < 2; j++)
        {
            Assert.AreEqual(menu.items[1], menu.items[5 + j].parent);
            AreNear(RadialMenu.RingPoint(Vector3.Zero, 20f, 6, j, turns), menu.targets[5 + j], "option " + j);
            Assert.AreEqual(GameNames.SubRingIconSprite, menu.icons[j].CurrentSprite.name);
        }
        Assert.AreEqual(240f, menu.backgrounds[5].localEulerAngles.z, 1e-3f);
        Assert.AreEqual(300f, menu.backgrounds[6].localEulerAngles.z, 1e-3f);
        Assert.IsFalse(menu.items[7].gameObject.activeSelf);
        AreNear(RadialMenu.RingPoint(Vector3.Zero, 10f, total, 12, 0f), menu.targets[1],
                "item 1 at half the radius");
        Assert.AreEqual(Vector3.Zero, menu.targets[4]);
        Assert.IsFalse(menu.items[4].gameObject.activeSelf);
        for (int i = 0; i < RadialMenu.ItemCount; i++)
            Assert.IsFalse(menu.colliders[i].enabled, "every collider waits for its item to arrive: " + i);

        menu.OpenSubRingAt4(false, false, true, false, false, false);
        Assert.AreEqual(4, menu.currentRing);
        AreNear(RadialMenu.RingPoint(Vector3.Zero, 20f, 6, 2, -0.166f + (float)menu.item4Slots / total),
                menu.targets[7], "option 3");
        Assert.AreEqual(360f % 360f, menu.backgrounds[7].localEulerAngles.z % 360f, 1e-3f);
    }

    [Test]
    public void ASubRingWithoutAMainRingDoesNothing()
    {
        Open("");
        menu.OpenSubRingAt1(true, true, true, false, false, false);
        Assert.AreEqual(1, menu.currentRing);
        Assert.AreEqual(menu.transform, menu.items[5].parent);
        for (int i = 0; i < RadialMenu.ItemCount; i++)
            Assert.IsFalse(float.IsNaN(menu.targets[i].x), "item " + i);
    }

    [Test]
    public void MovesLastTheirDurationsInRealTimeAndSwitchTheItemOnWhenItArrives()
    {
        Open("1");
        for (int i = 0; i < RadialMenu.ItemCount; i++)
            Assert.AreEqual(0.2f + 0.05f * i, menu.durations[i], 1e-6f, "opening item " + i);
        Time.timeScale = 0.5f;
        rig.RunReal(0.2 - GlobeRig.FrameSeconds);
        Assert.IsTrue(menu.moving[0], "not yet there");
        Assert.IsFalse(menu.colliders[0].enabled);
        // The frame that reaches 0.2 s may leave a rounding's worth: one more past it.
        rig.RunReal(2 * GlobeRig.FrameSeconds);
        Assert.IsFalse(menu.moving[0], "0.2 s of real time at half speed");
        AreNear(menu.targets[0], menu.items[0].localPosition, "at its place");
        Assert.IsTrue(menu.colliders[0].enabled);
        Assert.IsTrue(((MeshRenderer)menu.graphics[0]).enabled);
        Assert.IsTrue(menu.backgrounds[0].gameObject.activeSelf);

        menu.Close();
        for (int i = 0; i < RadialMenu.ItemCount; i++)
            Assert.AreEqual(0.1f + 0.03f * i, menu.durations[i], 1e-6f, "collapsing item " + i);
        Assert.IsFalse(menu.colliders[0].enabled);
        rig.RunReal(0.5);
        Assert.AreEqual(Vector3.Zero, menu.items[0].localPosition);
        Assert.IsFalse(((MeshRenderer)menu.graphics[0]).enabled, "ended at the centre: off");
        Assert.IsFalse(menu.backgrounds[0].gameObject.activeSelf);
        Assert.IsTrue(menu.gameObject.activeSelf, "a plain close keeps the menu");
    }

    // The moves count real time, which goes on while the game is stopped.
    [Test]
    public void MovesGoOnInRealTimeWhileTheGameIsStopped()
    {
        Open("1");
        Time.timeScale = 0f;
        rig.Frame(0.0, 0.0);
        Assert.IsTrue(menu.moving[0]);
        Assert.IsFalse(float.IsNaN(menu.items[0].localPosition.x));
        rig.RunReal(0.3);
        Assert.IsFalse(menu.moving[0], "0.2 s of real time with the game stopped");
        AreNear(menu.targets[0], menu.items[0].localPosition, "at its place");
    }

    // On the frame the game slows from triple speed to the pause the frame's game time still ran
    // at triple speed; the move takes the frame's real time only.
    [Test]
    public void MovesKeepTheirRealLengthAcrossAChangeOfSpeed()
    {
        Time.timeScale = 3f;
        Open("1");
        rig.RunReal(0.1);
        Time.timeScale = 0.01f;
        rig.Frame(3.0 * GlobeRig.FrameSeconds, GlobeRig.FrameSeconds);
        Assert.IsTrue(menu.moving[0], "0.13 s of the 0.2 s move");
        rig.RunReal(0.1);
        Assert.IsFalse(menu.moving[0]);
    }

    [Test]
    public void CloseAndHideHidesTheFrameAfterTheLastMoveEnds()
    {
        Open("1");
        rig.RunReal(1.0);
        menu.CloseAndHide();
        // The last item's collapse takes 0.1 + 0.24 s: it ends in the frame that reaches 0.34 s.
        int frames = 0;
        while (menu.moving[8])
        {
            rig.Frame(GlobeRig.FrameSeconds);
            frames++;
        }
        Assert.AreEqual(11, frames);
        Assert.IsTrue(menu.gameObject.activeSelf, "not on the frame of the end");
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.IsFalse(menu.gameObject.activeSelf);
        Assert.IsFalse(menu.tapThroughActive);
    }

    // The fade sprites show transparent with the ring; their fade-in brings them up in real time
    // (also in slow motion) and they go with the ring's collapse.
    [Test]
    public void TheFadeSpritesComeInWithTheRingAndGoWithIt()
    {
        plkBaseSprite fade = menu.fadeSprites[0];
        SpriteFadeIn fadeIn = fade.gameObject.AddComponent<SpriteFadeIn>();
        fadeIn.alpha = 0.8f;
        fadeIn.duration = 0.3f;
        rig.Updated(fadeIn);
        Renderer shown = fade.GetComponent<Renderer>();
        shown.enabled = false;
        Time.timeScale = 0.5f;
        Open("1");
        Assert.AreEqual(0f, fade.color.a);
        Assert.IsTrue(shown.enabled);
        rig.RunReal(0.2);
        Assert.AreEqual(0.8f * 0.2f / 0.3f, fade.color.a, 0.03f);
        rig.RunReal(0.3);
        Assert.AreEqual(0.8f, fade.color.a, 1e-5f);
        menu.Close();
        Assert.IsFalse(shown.enabled);
        Open("1");
        Assert.AreEqual(0f, fade.color.a, "each opening fades in again");
        Time.timeScale = 1f;
    }

    [Test]
    public void TheZoomScalesTheMenuAndItsCirclesByTheReferenceDistance()
    {
        Transform reference = rig.Make("Reference").transform;
        reference.position = new Vector3(0f, 0f, -250f);
        menu.distanceReference = reference;
        TransformCircle circle = rig.Make("Circle").AddComponent<TransformCircle>();
        circle.radius = 4f;
        circle.baseRadius = 4f;
        menu.circles = new[] { circle };
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(1.25f, menu.transform.localScale.x, 1e-5f);
        Assert.AreEqual(5f, circle.radius, 1e-5f);

        menu.zoomBoost = true;
        reference.position = new Vector3(0f, 0f, -250.004f);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(1.25f, menu.transform.localScale.x, 1e-5f, "under 0.01 of change: not recomputed");
        reference.position = new Vector3(0f, 0f, -250.01f);
        rig.Frame(GlobeRig.FrameSeconds);
        Assert.AreEqual(0.5f + 0.005f * 150.01f * 1.7f, menu.transform.localScale.x, 1e-4f);
        Assert.AreEqual(0.005f * 150.01f * 1.7f, menu.zoomTerm, 1e-4f);
    }

    [Test]
    public void AButtonCallsTheHandlerItsNameNames()
    {
        buttons[0].gameObject.name = "OnEnterMode3x";
        buttons[0].SimulateClick();
        CollectionAssert.AreEqual(new[] { "EnterMode3" }, owner.calls);

        buttons[1].gameObject.name = "OnOption2_";
        menu.currentRing = 4;
        buttons[1].SimulateClick();
        menu.currentRing = 1;
        buttons[1].SimulateClick();
        CollectionAssert.AreEqual(new[] { "EnterMode3", "ApplyOptionB 2", "ApplyOptionA 2" }, owner.calls);
    }

    [TestCase("OnEnterMode37", "OnEnterMode3")]
    [TestCase("NoSuchHandler_", "NoSuchHandler")]
    [TestCase("x", "")]
    public void AHandlerThatCannotRunIsAWarning(string name, string handler)
    {
        buttons[2].gameObject.name = name;
        buttons[2].SimulateClick();
        Assert.IsEmpty(owner.calls);
        Assert.AreEqual(1, log.Count(LogRecorder.WarningType, GameNames.MenuHandlerWarning + handler),
                        log.All);
    }

    [Test]
    public void AHandlerThatFailsIsAWarningAndTheMenuGoesOn()
    {
        menu.owner = null;
        buttons[3].gameObject.name = "OnNationAction_";
        buttons[3].SimulateClick();
        Assert.AreEqual(
            1, log.Count(LogRecorder.WarningType, GameNames.MenuHandlerWarning + "OnNationAction"), log.All);
        menu.owner = owner;
        buttons[3].SimulateClick();
        CollectionAssert.AreEqual(new[] { "RunNationAction" }, owner.calls);
    }

    [Test]
    public void AReleaseOverALayerElevenColliderClicksItsItem()
    {
        GameObject eye = rig.Make("Eye");
        eye.tag = "MainCamera";
        eye.transform.position = new Vector3(0f, 0f, -50f);
        eye.AddComponent<Camera>();
        GameObject target = rig.Make("OnNationAction_");
        target.layer = 11;
        target.AddComponent<BoxCollider>().size = new Vector3(10f, 10f, 1f);
        plkUIItem item = target.AddComponent<plkUIItem>();
        item.ItemEvent += menu.DispatchClick;
        Native.SetMousePosition(480f, 320f);

        menu.tapThroughActive = true;
        menu.TapThroughBlocked = true;
        Release();
        Assert.IsEmpty(owner.calls, "blocked");

        menu.TapThroughBlocked = false;
        target.layer = 0;
        Release();
        Assert.IsEmpty(owner.calls, "layer 0 is not in the mask");

        target.layer = 11;
        Release();
        CollectionAssert.AreEqual(new[] { "RunNationAction" }, owner.calls);
    }

    void Release()
    {
        Native.SetKey(GlobeRig.MouseKey, true);
        rig.Frame(GlobeRig.FrameSeconds);
        Native.SetKey(GlobeRig.MouseKey, false);
        rig.Frame(GlobeRig.FrameSeconds);
    }
}
}
