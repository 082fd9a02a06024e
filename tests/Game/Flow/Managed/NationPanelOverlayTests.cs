using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The nations' panels drawn on the overlay camera: beside their nations' screen points at one
// size, shrunk away past the globe's rim and under an open radial menu's items.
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
