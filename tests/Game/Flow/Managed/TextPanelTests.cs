using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The nation's panel: slot looks by counts, capacity and marks, the action icons and the bar.
[TestFixture]
public class TextPanelTests
{
    FlowRig rig;
    TextPanel panel;

    static readonly string[] kSprites = {
        GameNames.SlotShort,          GameNames.SlotShortUp,         GameNames.SlotShortBuild,
        GameNames.SlotShortBuildUp,   GameNames.SlotShortDismantle,  GameNames.SlotShortDismantleUp,
        GameNames.SlotMedium,         GameNames.SlotMediumUp,        GameNames.SlotMediumBuild,
        GameNames.SlotMediumBuildUp,  GameNames.SlotMediumDismantle, GameNames.SlotMediumDismantleUp,
        GameNames.SlotLong,           GameNames.SlotLongUp,          GameNames.SlotLongBuild,
        GameNames.SlotLongBuildUp,    GameNames.SlotLongDismantle,   GameNames.SlotLongDismantleUp,
        GameNames.SlotEmpty,          GameNames.ActionBuildIcon,     GameNames.ActionResearchIcon,
        GameNames.ActionInvasionIcon, GameNames.ActionLaunchIcon,    GameNames.BadgeResearch,
        GameNames.BadgeAction,
    };

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        plkSpriteCollectionData sprites = rig.Sprites(kSprites);
        panel = rig.Make("Panel").AddComponent<TextPanel>();
        panel.entries = new plkBaseSprite[6];
        for (int i = 0; i < panel.entries.Length; i++)
            panel.entries[i] = rig.Sprite(sprites, "Slot" + i);
        panel.stateIcon = rig.Sprite(sprites, "Icon");
        panel.stateBadge = rig.Sprite(sprites, "Badge");
        panel.progressBar = plkBaseSprite.AddComponent<plkDimensionedSprite>(rig.Make("Bar"), sprites, 0);
        panel.progressBar.dimensions = new Vector2(40f, 6f);
        FlowRig.Send(panel, "Start");
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    // Each slot's look, or "-" where it is hidden.
    string Looks()
    {
        var looks = new string[panel.entries.Length];
        for (int i = 0; i < looks.Length; i++)
            looks[i] = panel.entries[i].renderer.enabled ? FlowRig.SpriteName(panel.entries[i]) : "-";
        return string.Join(" ", looks);
    }

    [Test]
    public void SlotsShowTheCountsUpToTheCapacityWithMarksOnTheLastOfTheirClass()
    {
        var rows = new[] {
            new { name = "capacity 5 of (2, 1, 0)", counts = new[] { 2, 1, 0 }, capacity = 5, mark = 0,
                  cls = 0, up = false, twice = false,
                  looks = "SlotShort SlotShort SlotMedium SlotEmpty SlotEmpty -" },
            new { name = "build mark on the last short", counts = new[] { 2, 0, 0 }, capacity = 2, mark = 1,
                  cls = 0, up = false, twice = false, looks = "SlotShort SlotShortBuild - - - -" },
            new { name = "double preview marks the last two", counts = new[] { 2, 0, 0 }, capacity = 2,
                  mark = 1, cls = 0, up = false, twice = true,
                  looks = "SlotShortBuild SlotShortBuild - - - -" },
            new { name = "dismantle mark on a long, upgraded", counts = new[] { 0, 1, 2 }, capacity = 3,
                  mark = 2, cls = 2, up = true, twice = false,
                  looks = "SlotMediumUp SlotLongUp SlotLongDismantleUp - - -" },
            new { name = "counts above the capacity", counts = new[] { 3, 3, 3 }, capacity = 4, mark = 0,
                  cls = 0, up = false, twice = false,
                  looks = "SlotShort SlotShort SlotShort SlotMedium - -" },
            new { name = "capacity above the slots", counts = new[] { 0, 0, 0 }, capacity = 9, mark = 0,
                  cls = 0, up = false, twice = false,
                  looks = "SlotEmpty SlotEmpty SlotEmpty SlotEmpty SlotEmpty SlotEmpty" },
        };
        foreach (var row in rows)
        {
            if (row.twice)
                panel.ShowDoublePreview(row.counts[0], row.counts[1], row.counts[2], row.capacity, row.up,
                                        row.up, row.up, row.mark == 1, row.mark == 2, row.cls);
            else
                panel.ShowNationValues(row.counts[0], row.counts[1], row.counts[2], row.capacity, row.up,
                                       row.up, row.up, row.mark == 1, row.mark == 2, row.cls);
            Assert.AreEqual(row.looks, Looks(), row.name);
        }
    }

    [Test]
    public void ActionIconsShowTheBarAtZeroAndTheBarIsNotClamped()
    {
        Assert.AreEqual(40f, panel.barFullWidth);
        Assert.IsFalse(panel.progressBar.renderer.enabled);
        panel.SetStateIcon(GameNames.BuildAction);
        Assert.AreEqual(GameNames.ActionBuildIcon, FlowRig.SpriteName(panel.stateIcon));
        Assert.IsFalse(panel.stateBadge.renderer.enabled);
        Assert.IsTrue(panel.progressBar.renderer.enabled);
        Assert.AreEqual(0f, panel.progressBar.dimensions.x);
        panel.SetStateIcon(GameNames.LaunchAction);
        Assert.AreEqual(GameNames.BadgeAction, FlowRig.SpriteName(panel.stateBadge));
        Assert.IsTrue(panel.stateBadge.renderer.enabled);
        Assert.IsFalse(panel.entries[0].renderer.enabled);
        // An unknown text keeps the icon's look but shows the bar.
        panel.HideAll();
        panel.SetStateIcon("unknown");
        Assert.AreEqual(GameNames.ActionLaunchIcon, FlowRig.SpriteName(panel.stateIcon));
        Assert.IsTrue(panel.stateIcon.renderer.enabled);
        panel.SetBarFraction(1.5f);
        Assert.AreEqual(60f, panel.progressBar.dimensions.x);
        Assert.AreEqual(6f, panel.progressBar.dimensions.y);
        panel.SetBarFraction(-0.5f);
        Assert.AreEqual(-20f, panel.progressBar.dimensions.x);
        panel.SetEntriesActive(false);
        Assert.IsFalse(panel.entries[3].gameObject.activeSelf);
    }
}
}
