using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The nations' panels drawn on the overlay camera: beside their nations' screen points at one
// size, shrunk away past the globe's rim and under an open radial menu's items, and moved apart
// where near nations' panels would cover each other.
[TestFixture]
public class NationPanelOverlayTests
{
    FlowRig rig;
    Camera eye, overlayEye;
    NationPanelOverlay overlay;
    RadialMenu menu;
    Transform item;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        GameObject camera = rig.Make("Eye");
        eye = camera.AddComponent<Camera>();
        camera.transform.position = new Vector3(0f, 0f, -400f);
        GameObject flat = rig.Make("OverlayEye");
        overlayEye = flat.AddComponent<Camera>();
        overlayEye.orthographic = true;
        overlayEye.orthographicSize = 3.2f;
        flat.transform.position = new Vector3(0f, 0f, -10f);
        menu = rig.Make("Menu").AddComponent<RadialMenu>();
        item = rig.Make("Item", menu.transform).transform;
        menu.items = new[] { item };
        menu.gameObject.SetActive(false);
        overlay = rig.Make("Overlay").AddComponent<NationPanelOverlay>();
        overlay.gameCamera = eye;
        overlay.overlayCamera = overlayEye;
        overlay.menus = new[] { menu };
    }

    [TearDown]
    public void Stop()
    {
        rig.Dispose();
    }

    // A nation at the point with its panel child and one slot sprite.
    TextPanel Nation(string name, Vector3 at)
    {
        GameObject nation = rig.Make(name);
        nation.transform.position = at;
        TextPanel panel = rig.Make(GameNames.NationPanelObject, nation.transform).AddComponent<TextPanel>();
        rig.Make("Slot0", panel.transform);
        return panel;
    }

    bool Shown(TextPanel panel)
    {
        return panel.transform.localScale.x > 0f;
    }

    [Test]
    public void APanelLiesOnTheOverlayAtItsNationsScreenPointAtOneSize()
    {
        TextPanel front = Nation("Front", new Vector3(20f, 10f, -101f));
        overlay.Collect();
        overlay.Place();

        Assert.AreEqual(overlay.overlayLayer, front.gameObject.layer);
        Assert.AreEqual(overlay.overlayLayer, front.transform.GetChild(0).gameObject.layer);
        Assert.IsTrue(Shown(front));
        Assert.AreEqual(overlay.scale, front.transform.localScale.x, 1e-5f);
        // The panel's anchor lands on the nation's screen point, on the overlay's plane.
        Vector3 anchor = front.transform.TransformPoint(new Vector3(overlay.anchor.x, overlay.anchor.y, 0f));
        Vector3 onScreen = overlayEye.WorldToScreenPoint(anchor);
        Vector3 nationOnScreen = eye.WorldToScreenPoint(front.transform.parent.position);
        Assert.AreEqual(nationOnScreen.x, onScreen.x, 0.5f);
        Assert.AreEqual(nationOnScreen.y, onScreen.y, 0.5f);
        Assert.AreEqual(overlay.depth, onScreen.z, 1e-3f);
        // Zooming in moves the panel with its nation but keeps its size.
        eye.transform.position = new Vector3(0f, 0f, -200f);
        overlay.Place();
        Assert.AreEqual(overlay.scale, front.transform.localScale.x, 1e-5f);
        onScreen = overlayEye.WorldToScreenPoint(
            front.transform.TransformPoint(new Vector3(overlay.anchor.x, overlay.anchor.y, 0f)));
        Assert.AreEqual(eye.WorldToScreenPoint(front.transform.parent.position).x, onScreen.x, 0.5f);
    }

    [Test]
    public void PanelsOfNationsPastTheRimOrBehindTheGlobeAreShrunkAway()
    {
        var rows = new[] {
            new { name = "facing the camera", at = new Vector3(0f, 0f, -101f), shown = true },
            new { name = "turned 50 degrees", at = new Vector3(77.4f, 0f, -65f), shown = true },
            new { name = "at the rim", at = new Vector3(100f, 0f, -14f), shown = false },
            new { name = "behind the globe", at = new Vector3(0f, 0f, 101f), shown = false },
        };
        var panels = new TextPanel[rows.Length];
        for (int i = 0; i < rows.Length; i++)
            panels[i] = Nation(rows[i].name, rows[i].at);
        overlay.Collect();
        overlay.Place();
        for (int i = 0; i < rows.Length; i++)
            Assert.AreEqual(rows[i].shown, Shown(panels[i]), rows[i].name);
    }

    // A nation's panel as the globe's are: an action icon left of a row of slots.
    TextPanel ShownPanel(plkSpriteCollectionData sprites, string name, Vector3 at)
    {
        TextPanel panel = Nation(name, at);
        panel.stateIcon = Part(sprites, panel, "Icon", -5f);
        panel.entries =
            new plkBaseSprite[] { Part(sprites, panel, "Slot0", 0f), Part(sprites, panel, "Slot1", 4.5f) };
        return panel;
    }

    plkBaseSprite Part(plkSpriteCollectionData sprites, TextPanel panel, string name, float x)
    {
        plkSprite part = rig.Sprite(sprites, name);
        part.transform.parent = panel.transform;
        part.transform.localPosition = new Vector3(x, 0f, 0f);
        return part;
    }

    // The overlay screen box of what the panel shows.
    Rect Drawn(TextPanel panel)
    {
        float half = overlay.partHalf * overlay.scale;
        Vector3 low =
            overlayEye.WorldToScreenPoint(panel.stateIcon.transform.position - new Vector3(half, half, 0f));
        Vector3 high =
            overlayEye.WorldToScreenPoint(panel.entries[1].transform.position + new Vector3(half, half, 0f));
        return Rect.FromMinMax(low.x, low.y, high.x, high.y);
    }

    [Test]
    public void PanelsOfNeighboursMoveApartAndAPanelWithRoomStaysOnItsNation()
    {
        plkSpriteCollectionData sprites = rig.Sprites(GameNames.SlotEmpty);
        var rows = new[] {
            new { name = "side by side", second = new Vector3(2f, 0f, -101f) },
            new { name = "one above the other", second = new Vector3(0f, 1f, -101f) },
            new { name = "on one point", second = new Vector3(0f, 0f, -101f) },
        };
        foreach (var row in rows)
        {
            TextPanel first = ShownPanel(sprites, "First", new Vector3(0f, 0f, -101f));
            TextPanel second = ShownPanel(sprites, "Second", row.second);
            TextPanel apart = ShownPanel(sprites, "Apart", new Vector3(40f, -40f, -80f));
            overlay.Collect();
            overlay.Place();
            Rect a = Drawn(first), b = Drawn(second);
            Assert.IsTrue(Shown(first) && Shown(second), row.name);
            bool covers = a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
            Assert.IsFalse(covers, row.name + ": " + a + " and " + b);
            Vector3 anchor = overlayEye.WorldToScreenPoint(
                apart.transform.TransformPoint(new Vector3(overlay.anchor.x, overlay.anchor.y, 0f)));
            Vector3 nation = eye.WorldToScreenPoint(apart.transform.parent.position);
            Assert.AreEqual(nation.x, anchor.x, 0.5f, row.name + ": the lone panel");
            Assert.AreEqual(nation.y, anchor.y, 0.5f, row.name + ": the lone panel");
            // Hidden slots take no room: the panels keep their nations' points.
            for (int k = 0; k < 2; k++)
            {
                first.entries[k].renderer.enabled = false;
                second.entries[k].renderer.enabled = false;
            }
            first.stateIcon.renderer.enabled = false;
            second.stateIcon.renderer.enabled = false;
            overlay.Place();
            anchor = overlayEye.WorldToScreenPoint(
                second.transform.TransformPoint(new Vector3(overlay.anchor.x, overlay.anchor.y, 0f)));
            Assert.AreEqual(eye.WorldToScreenPoint(row.second).y, anchor.y, 0.5f,
                            row.name + ": nothing shown");
            // Out of the next row's way.
            first.transform.parent.gameObject.SetActive(false);
            second.transform.parent.gameObject.SetActive(false);
            apart.transform.parent.gameObject.SetActive(false);
        }
    }

    [Test]
    public void AnOpenMenusItemsHideThePanelsUnderThemUntilTheyGatherBack()
    {
        TextPanel under = Nation("Under", new Vector3(0f, 0f, -101f));
        TextPanel apart = Nation("Apart", new Vector3(60f, 60f, -50f));
        overlay.Collect();
        menu.gameObject.SetActive(true);
        menu.transform.position = new Vector3(0f, -20f, -110f);
        item.localPosition = new Vector3(0f, 20f, 0f);
        overlay.Place();
        Assert.IsFalse(Shown(under));
        Assert.IsTrue(Shown(apart));

        // Collapsed: the items back in the middle, the menu still active.
        item.localPosition = Vector3.Zero;
        overlay.Place();
        Assert.IsTrue(Shown(under));
        menu.gameObject.SetActive(false);
        item.localPosition = new Vector3(0f, 20f, 0f);
        overlay.Place();
        Assert.IsTrue(Shown(under));
    }
}
}
