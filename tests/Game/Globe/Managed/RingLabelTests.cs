using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace Game.GlobeTests
{
// The radial menu laid out on the screen round a nation anywhere on the visible globe: upright,
// no label over a button or another label, every label on the screen, at both screen sizes the
// game is played at.
[TestFixture]
public class RingLabelTests
{
    // The game camera's place and view, the globe's radius and the menu's zoom scale there.
    const float CameraDistance = 300f;
    const float GlobeRadius = 100f;
    const float MenuScale = 1.5f;

    struct Ring
    {
        public string name;
        // Flags of the main ring; the sub-ring's item (0 for none) and its three options.
        public string flags;
        public int subRing;
        public bool[] options;
    }

    // As the nation dialog opens them: fire 1, build 2, intercept 3, invade 5, tech 6 (always),
    // dismantle 7.
    static readonly Ring[] s_Rings = {
        new Ring { name = "main ring", flags = "123567", subRing = 0 },
        new Ring { name = "main ring of a nation without rockets", flags = "256", subRing = 0 },
        new Ring { name = "build ring", flags = "12567", subRing = 1, options = new[] { true, true, true } },
        new Ring { name = "build ring, short and medium", flags = "26", subRing = 1,
                   options = new[] { true, true, false } },
        new Ring { name = "build ring beside an invasion", flags = "256", subRing = 1,
                   options = new[] { true, false, true } },
        new Ring { name = "dismantle ring", flags = "12567", subRing = 4,
                   options = new[] { true, true, true } },
        new Ring { name = "dismantle ring with intercept", flags = "123567", subRing = 4,
                   options = new[] { true, true, false } },
    };

    // Degrees from the view axis (the limb lies at 70.5) and the way round it.
    static readonly object[][] s_Places = {
        new object[] { "centre", 0f, 0f },        new object[] { "top rim", 65f, 90f },
        new object[] { "bottom rim", 65f, 270f }, new object[] { "left rim", 65f, 180f },
        new object[] { "right rim", 65f, 0f },    new object[] { "top left", 55f, 135f },
    };

    // The level's label sprites' widths (texels at 0.22 units), items 0 to 8: fire, build,
    // invade, tech, dismantle, short, medium, long, intercept.
    static readonly int[] s_LabelTexels = { 78, 95, 112, 78, 112, 95, 112, 78, 112 };

    static readonly int[][] s_Screens = { new[] { 480, 320 }, new[] { 1136, 640 } };

    GlobeRig rig;
    Camera eye;
    RadialMenu menu;
    ScreenFacingPanel facing;

    void Build(int width, int height, Vector3 nationAt)
    {
        rig = new GlobeRig(width, height);
        GameObject camera = rig.Make("Eye");
        camera.tag = "MainCamera";
        camera.transform.position = new Vector3(0f, 0f, -CameraDistance);
        eye = camera.AddComponent<Camera>();
        eye.fieldOfView = 50f;
        eye.nearClipPlane = 10f;
        eye.farClipPlane = 2000f;
        GameObject nation = rig.Make("Nation");
        nation.transform.position = nationAt;
        GameObject holder = rig.Make("Menu", nation.transform);
        holder.SetActive(false);
        holder.transform.localPosition = Vector3.Zero;
        facing = holder.AddComponent<ScreenFacingPanel>();
        menu = holder.AddComponent<RadialMenu>();
        menu.owner = holder.AddComponent<MenuOwnerProbe>();
        menu.items = new Transform[RadialMenu.ItemCount];
        menu.graphics = new Component[RadialMenu.ItemCount];
        menu.labels = new Transform[RadialMenu.ItemCount];
        var definitions = new plkSpriteDefinition[RadialMenu.ItemCount];
        for (int i = 0; i < definitions.Length; i++)
        {
            float half = s_LabelTexels[i] * 0.22f / 2f;
            definitions[i] = Toolkit2DTests.Defs.Quad("Label" + i, -half, -RingLabelLayout.LabelHalfHeight,
                                                      half, RingLabelLayout.LabelHalfHeight);
        }
        plkSpriteCollectionData collection = rig.Make("Labels").AddComponent<plkSpriteCollectionData>();
        collection.definitions = definitions;
        for (int i = 0; i < RadialMenu.ItemCount; i++)
        {
            GameObject item = rig.Make("Item" + i, holder.transform);
            menu.items[i] = item.transform;
            menu.graphics[i] = item.AddComponent<MeshRenderer>();
            GameObject label = rig.Make("Label" + i, item.transform);
            plkBaseSprite.AddComponent<plkSprite>(label, collection, i);
            menu.labels[i] = label.transform;
        }
        // Scaled once its items are in: a child given its parent keeps its size in the world.
        holder.transform.localScale = new Vector3(MenuScale, MenuScale, MenuScale);
        holder.SetActive(true);
        rig.Updated(menu);
    }

    static Vector3 OnGlobe(float fromAxis, float round)
    {
        double a = fromAxis * System.Math.PI / 180.0, r = round * System.Math.PI / 180.0;
        return new Vector3((float)(System.Math.Sin(a) * System.Math.Cos(r)) * GlobeRadius,
                           (float)(System.Math.Sin(a) * System.Math.Sin(r)) * GlobeRadius,
                           -(float)System.Math.Cos(a) * GlobeRadius);
    }

    void Show(Ring ring)
    {
        bool[] f = new bool[14];
        foreach (char c in ring.flags)
            f[c - '0'] = true;
        menu.Open(f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], false, false, false);
        bool[] o = ring.options;
        if (ring.subRing == 1)
            menu.OpenSubRingAt1(o[0], o[1], o[2], false, false, false);
        else if (ring.subRing == 4)
            menu.OpenSubRingAt4(o[0], o[1], o[2], false, false, false);
        rig.RunReal(1.0);
        facing.Place();
    }

    // A box of the menu's plane round a point of it, in screen pixels.
    Rect OnScreen(Vector3 at, float dx, float dy, float halfWidth, float halfHeight)
    {
        Transform m = menu.transform;
        float s = m.lossyScale.x;
        Vector3 centre = at + m.right * (dx * s) + m.up * (dy * s);
        Vector3 low = eye.WorldToScreenPoint(centre - m.right * (halfWidth * s) - m.up * (halfHeight * s));
        Vector3 high = eye.WorldToScreenPoint(centre + m.right * (halfWidth * s) + m.up * (halfHeight * s));
        return new Rect(Mathf.Min(low.x, high.x), Mathf.Min(low.y, high.y), Mathf.Abs(high.x - low.x),
                        Mathf.Abs(high.y - low.y));
    }

    static bool Inside(Rect box, int width, int height)
    {
        return box.xMin >= 0f && box.yMin >= 0f && box.xMax <= width && box.yMax <= height;
    }

    static bool Overlap(Rect a, Rect b)
    {
        return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
    }

    [Test]
    public void NoLabelCoversAButtonOrALabelAndEveryLabelStaysOnTheScreen()
    {
        foreach (int[] size in s_Screens)
        {
            foreach (object[] place in s_Places)
            {
                foreach (Ring ring in s_Rings)
                {
                    string what = size[0] + " x " + size[1] + ", " + place[0] + ", " + ring.name;
                    Build(size[0], size[1], OnGlobe((float)place[1], (float)place[2]));
                    try
                    {
                        Show(ring);
                        Check(size[0], size[1], what);
                    }
                    finally
                    {
                        rig.Dispose();
                    }
                }
            }
        }
    }

    void Check(int width, int height, string what)
    {
        // Upright: the menu's up is the screen's up.
        Assert.AreEqual(1f, Vector3.Dot(menu.transform.up, eye.transform.up), 1e-4f, what + ": upright");
        var boxes = new List<Rect>();
        var names = new List<string>();
        for (int i = 0; i < RadialMenu.ItemCount; i++)
        {
            Transform item = menu.items[i];
            if (!item.gameObject.activeInHierarchy || item.localPosition.magnitude < 1f)
                continue;
            Rect button = OnScreen(item.position, 0f, RingLabelLayout.ButtonRise, RingLabelLayout.ButtonHalf,
                                   RingLabelLayout.ButtonHalf);
            boxes.Add(button);
            names.Add("button " + i);
            float halfWidth = menu.labels[i].GetComponent<plkBaseSprite>().GetFullBounds().size.x / 2f;
            Rect label =
                OnScreen(menu.labels[i].position, 0f, 0f, halfWidth, RingLabelLayout.LabelHalfHeight);
            boxes.Add(label);
            names.Add("label " + i);
            // Near the rim of a small screen the ring may not move far enough for all its buttons
            // (it keeps its nation in its middle); the label of a button on the screen is on it.
            if (Inside(button, width, height))
                Assert.IsTrue(Inside(label, width, height),
                              what + ": label " + i + " at " + label + " leaves the screen");
        }
        Assert.Greater(boxes.Count, 2, what + ": items shown");
        for (int a = 0; a < boxes.Count; a++)
        {
            for (int b = a + 1; b < boxes.Count; b++)
            {
                if (names[a].StartsWith("button") && names[b].StartsWith("button"))
                    continue;
                Assert.IsFalse(Overlap(boxes[a], boxes[b]), what + ": " + names[a] + " " + boxes[a] +
                                                                " covers " + names[b] + " " + boxes[b]);
            }
        }
    }
}
}
