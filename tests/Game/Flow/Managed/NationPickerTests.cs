using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// Picking nations by the colour under a ray on a 4 x 4 map: texel (1, 2) red, (2, 2) green,
// (3, 2) a blend of both (a border), the rest sea.
[TestFixture]
public class NationPickerTests
{
    FlowRig rig;
    GlobeRig globe;
    NationPicker picker;
    Nation red, green, twin;
    GameObject shown;

    static readonly Color kSea = new Color(0f, 0f, 1f, 1f);
    static readonly Color kRed = new Color(1f, 0f, 0f, 1f);
    static readonly Color kGreen = new Color(0f, 1f, 0f, 1f);

    // Just off the texel's lower corner, so that the rounded texture coordinate names it.
    static Vector3 Above(int x, int y, float height)
    {
        return GlobeRig.PointAt(x / 4f + 0.02f, y / 4f + 0.02f, height);
    }

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        globe = new GlobeRig(rig);
        Texture2D map = globe.Texture(4, 4, kSea);
        map.SetPixel(1, 2, kRed);
        map.SetPixel(2, 2, kGreen);
        map.SetPixel(3, 2, new Color(0.5f, 0.5f, 0f, 1f));
        map.Apply();
        shown = globe.Globe(100f, map);
        twin = globe.Nation("Twin", Above(1, 2, 102f), null);
        red = globe.Nation("Red", Above(1, 2, 102f), null);
        green = globe.Nation("Green", Above(2, 2, 102f), null);
        picker = rig.Make("Picker").AddComponent<NationPicker>();
        // The twin samples red too and comes first: ties go to the lower index.
        picker.nations = new[] { twin, red, green };
        picker.nationColours = new Color32[3];
        picker.BuildColourTable();
    }

    [TearDown]
    public void Stop()
    {
        globe.Stop();
        rig.Dispose();
    }

    [Test]
    public void TheTableHoldsTheColourUnderEachMarker()
    {
        Assert.AreEqual(Color32.FromColor(kRed), picker.nationColours[0]);
        Assert.AreEqual(Color32.FromColor(kRed), picker.nationColours[1]);
        Assert.AreEqual(Color32.FromColor(kGreen), picker.nationColours[2]);
        Assert.IsNotNull(picker.mapTexture);

        // A table the scene made too short grows to the nation list, every entry probed.
        picker.nationColours = new Color32[1];
        picker.BuildColourTable();
        Assert.AreEqual(3, picker.nationColours.Length);
        Assert.AreEqual(Color32.FromColor(kGreen), picker.nationColours[2]);
        Assert.AreSame(green, picker.PickAtRay(green.transform.position));
    }

    [Test]
    public void PicksFollowTheTexelAndKeepOrClearTheLastPick()
    {
        Assert.AreSame(green, picker.PickAtRay(Above(2, 2, 150f)));
        // A tie: the first nation of that colour.
        Assert.AreSame(twin, picker.PickAtRay(Above(1, 2, 150f)));
        Assert.AreSame(twin, picker.pickedNation);
        // A miss (farther than 512 units from the globe) keeps the last pick.
        Assert.IsNull(picker.PickAtRay(Above(2, 2, 700f)));
        Assert.AreSame(twin, picker.pickedNation);
        // Something without the globe tag in the way keeps it too.
        GameObject box = rig.Make("Box");
        box.transform.position = Above(2, 2, 130f);
        box.AddComponent<BoxCollider>().size = new Vector3(10f, 10f, 10f);
        Assert.IsNull(picker.PickAtRay(Above(2, 2, 150f)));
        Assert.AreSame(twin, picker.pickedNation);
        VornaEngine.Object.DestroyImmediate(box);
        // A border texel and the sea match no nation and clear it.
        Assert.IsNull(picker.PickAtRay(Above(3, 2, 150f)));
        Assert.IsNull(picker.pickedNation);
        picker.pickedNation = red;
        Assert.IsNull(picker.PickAtRay(Above(1, 0, 150f)));
        Assert.IsNull(picker.pickedNation);
    }

    // A pick keeps the globe's renderer, material and texture; with one of them gone it reads
    // them again.
    [Test]
    public void AGoneTextureIsReadAgain()
    {
        Assert.AreSame(green, picker.PickAtRay(Above(2, 2, 150f)));
        Texture2D old = picker.mapTexture;
        Texture2D swapped = globe.Texture(4, 4, kSea);
        swapped.SetPixel(2, 2, kRed);
        swapped.Apply();
        shown.renderer.material.SetTexture("_MainTex", swapped);
        VornaEngine.Object.DestroyImmediate(old);
        Assert.AreSame(twin, picker.PickAtRay(Above(2, 2, 150f)));
        Assert.AreSame(swapped, picker.mapTexture);
        VornaEngine.Object.DestroyImmediate(shown.renderer);
        Assert.IsNull(picker.PickAtRay(Above(2, 2, 150f)));
        Assert.IsNull(picker.pickedNation);
    }

    // The colours are looked up in an index of the table: a table a script sets, a longer
    // nation list and an entry changed in place after a pick are all followed.
    [Test]
    public void PicksFollowTheTableTheyAreGiven()
    {
        Assert.AreSame(twin, picker.PickAtRay(Above(1, 2, 150f)));
        picker.nationColours[0] = Color32.FromColor(kSea);
        Assert.AreSame(red, picker.PickAtRay(Above(1, 2, 150f)));
        picker.nationColours = new[] { Color32.FromColor(kGreen), Color32.FromColor(kRed) };
        Assert.AreSame(twin, picker.PickAtRay(Above(2, 2, 150f)));
        Assert.AreSame(red, picker.PickAtRay(Above(1, 2, 150f)));
        picker.nationColours =
            new[] { Color32.FromColor(kSea), Color32.FromColor(kSea), Color32.FromColor(kGreen) };
        picker.nations = new[] { twin, red };
        Assert.IsNull(picker.PickAtRay(Above(2, 2, 150f)));
        picker.nations = new[] { twin, red, green };
        Assert.AreSame(green, picker.PickAtRay(Above(2, 2, 150f)));
    }

    // Craters burn into the map's alpha; the land under them still belongs to its nation.
    [Test]
    public void ANationUnderItsCratersIsStillPicked()
    {
        Texture2D map = picker.mapTexture;
        map.SetPixel(2, 2, new Color(0f, 1f, 0f, 0.9f));
        map.Apply();
        Assert.AreSame(green, picker.PickAtRay(Above(2, 2, 150f)));
        picker.ResolveColour(new Color(0f, 0f, 1f, 0.3f));
        Assert.AreSame(green, picker.pickedNation);
    }

    // Colours off the byte steps still match within the comparison's bound, and only within it.
    [TestCase(1f, 0f, 0f, "Twin")]
    [TestCase(0.9999995f, 0.0000005f, 0f, "Twin")]
    [TestCase(0.999f, 0f, 0f, null)]
    [TestCase(0f, 1f, 0.0000004f, "Green")]
    [TestCase(0f, 254f / 255f, 0f, null)]
    [TestCase(1.5f, 0f, 0f, null)]
    [TestCase(float.NaN, 0f, 0f, null)]
    public void ResolvingMatchesWithinTheBound(float r, float g, float b, string expected)
    {
        picker.pickedNation = null;
        picker.ResolveColour(new Color(r, g, b, 1f));
        Assert.AreEqual(expected, picker.pickedNation != null ? picker.pickedNation.name : null);
    }

    [Test]
    public void ResolvingAColourNoNationHasLeavesThePickAlone()
    {
        picker.pickedNation = green;
        picker.ResolveColour(kSea);
        Assert.AreSame(green, picker.pickedNation);
        picker.ResolveColour(kRed);
        Assert.AreSame(twin, picker.pickedNation);
    }
}
}
