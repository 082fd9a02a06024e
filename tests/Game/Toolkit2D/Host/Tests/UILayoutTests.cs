using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Scrollbars on scripted touches and the wheel, regions and stacks.
[TestFixture]
public class UILayoutTests : UIFixture
{
    plkUIScrollbar Bar(plkUIScrollbar.BarAxis axis, plkUIItem back, plkUIItem track)
    {
        GameObject holder = Make("Bar");
        holder.SetActive(false);
        plkUIScrollbar bar = holder.AddComponent<plkUIScrollbar>();
        bar.axis = axis;
        bar.backButtonItem = back;
        bar.trackItem = track;
        bar.thumbTransform = Make("Thumb").transform;
        bar.thumbTransform.parent = holder.transform;
        bar.trackLength = 10f;
        bar.thumbLength = 2f;
        holder.SetActive(true);
        return bar;
    }

    [Test]
    public void HoldingTheBackArrowStepsAtOnceThenAfterTheRepeatDelays()
    {
        UICamera("UI", 0f);
        plkUIItem back = Item("Back", 200f, 320f, 50f, 50f);
        plkUIScrollbar bar = Bar(plkUIScrollbar.BarAxis.Vertical, back, null);
        bar.SetValueSilently(0.5f);
        List<float> values = new List<float>();
        bar.ValueChanged += b => values.Add(Mathf.Round(b.Value * 1000f) / 1000f);
        Timeline("1 touch-began 0 200 320\n92 touch-ended 0 200 320");
        Frames(1 + 90);
        Assert.AreEqual(new[] { 0.4f, 0.3f, 0.2f, 0.1f }, values.ToArray(), "1.5 s held");
        Frames(5);
        Assert.AreEqual(4, values.Count, "the repeat stops with the press");
    }

    [TestCase(plkUIScrollbar.BarAxis.Vertical, 0f, -4f)]
    [TestCase(plkUIScrollbar.BarAxis.Horizontal, 4f, 0f)]
    public void TheThumbShowsTheValueAlongTheAxis(plkUIScrollbar.BarAxis axis, float x, float y)
    {
        plkUIScrollbar bar = Bar(axis, null, null);
        int changed = 0;
        bar.ValueChanged += b => changed++;
        bar.SetValueSilently(0.5f);
        Assert.AreEqual(new Vector3(x, y, 0f), bar.thumbTransform.localPosition);
        Assert.AreEqual(0, changed);
        bar.Value = 1.5f;
        bar.Value = 1f;
        Assert.AreEqual(1f, bar.Value);
        Assert.AreEqual(2, changed, "raised also when the value stays");
    }

    // The back arrow and a forward wheel turn lower a vertical bar's value and raise a
    // horizontal one's.
    [TestCase(plkUIScrollbar.BarAxis.Vertical, 0.4f, 0.6f)]
    [TestCase(plkUIScrollbar.BarAxis.Horizontal, 0.6f, 0.4f)]
    public void StepsRunAlongTheAxis(plkUIScrollbar.BarAxis axis, float afterBack, float afterTwoForward)
    {
        plkUIScrollbar bar = Bar(axis, null, null);
        bar.SetValueSilently(0.5f);
        bar.StepBack();
        Assert.AreEqual(afterBack, bar.Value, 1e-6f);
        bar.StepForward();
        bar.StepForward();
        Assert.AreEqual(afterTwoForward, bar.Value, 1e-6f);
    }

    [Test]
    public void TheWheelStepsWhileThePointerHoversTheTrack()
    {
        UICamera("UI", 0f);
        plkUIItem track = Item("Track", 200f, 320f, 50f, 300f);
        track.hoverEnabled = true;
        plkUIScrollbar bar = Bar(plkUIScrollbar.BarAxis.Vertical, null, track);
        bar.SetValueSilently(0.5f);
        Native.SetMousePosition(200f, 320f);
        Timeline("1 axis Mouse ScrollWheel 1\n2 axis Mouse ScrollWheel 0\n3 axis Mouse ScrollWheel -0.5\n" +
                 "5 axis Mouse ScrollWheel 1");
        Frames(4);
        Assert.AreEqual(0.5f, bar.Value, 1e-6f, "one step back, none for 0, one forward");
        Native.SetMousePosition(600f, 320f);
        Frames(3);
        Assert.AreEqual(0.5f, bar.Value, 1e-6f, "the wheel is unhooked off the track");
        bar.wheelEnabled = false;
        Native.SetMousePosition(200f, 320f);
        Timeline("8 axis Mouse ScrollWheel 1");
        Frames(3);
        Assert.AreEqual(0.5f, bar.Value, 1e-6f, "a bar without the wheel never hooks it");
    }

    [Test]
    public void ADisabledScrollbarMakesNoManager()
    {
        UICamera("UI", 0f);
        plkUIItem back = Item("Back", 200f, 320f, 50f, 50f);
        plkUIScrollbar bar = Bar(plkUIScrollbar.BarAxis.Vertical, back, null);
        back.BeginPress(TouchAt(0));
        Object.DestroyImmediate(manager.gameObject);
        Assert.IsNull(plkUIManager.InstanceIfExists);
        bar.enabled = false;
        Assert.IsNull(plkUIManager.InstanceIfExists);
        Assert.IsNull(Object.FindObjectOfType(typeof(plkUIManager)));
    }

    plkUIRegion Region(string name)
    {
        return Make(name).AddComponent<plkUIRegion>();
    }

    [Test]
    public void AReshapedRegionKeepsItsOriginOnTheTopLeftCorner()
    {
        plkUIRegion region = Region("Region");
        Vector3 gotMin = Vector3.Zero, gotMax = Vector3.Zero;
        region.Reshaped += (a, b) =>
        {
            gotMin = a;
            gotMax = b;
        };
        region.Reshape(new Vector3(0f, -1f, 0f), new Vector3(1f, 0f, 0f), true);
        Assert.AreEqual(new Vector3(2f, 0f, 0f), region.maxCorner);
        Assert.AreEqual(new Vector3(0f, -2f, 0f), region.minCorner);
        Assert.AreEqual(new Vector3(0f, -1f, 0f), gotMin);
        Assert.AreEqual(new Vector3(1f, 0f, 0f), gotMax);
    }

    [Test]
    public void EntriesStayOrFollowTheEdges()
    {
        plkUIRegion region = Region("Region");
        GameObject still = Make("Still"), both = Make("Both"), right = Make("Right");
        foreach (GameObject o in new[] { still, both, right })
            o.transform.parent = region.transform;
        region.entries.Add(new plkUIRegionEntry { target = still });
        region.entries.Add(new plkUIRegionEntry { target = both, snapLeft = true, snapRight = true });
        region.entries.Add(new plkUIRegionEntry { target = right, snapRight = true });
        region.Reshape(new Vector3(-1f, 0f, 0f), new Vector3(1f, 0f, 0f), true);
        Assert.AreEqual(new Vector3(-1f, 0f, 0f), region.transform.position,
                        "the origin follows the left edge");
        Assert.AreEqual(Vector3.Zero, still.transform.position);
        Assert.AreEqual(Vector3.Zero, both.transform.position, "the mean of -1 and 1");
        Assert.AreEqual(new Vector3(1f, 0f, 0f), right.transform.position);
    }

    [TestCase(true, 1.5f, 3f)]
    [TestCase(false, 0.5f, 1f)]
    public void ReshapingMovesItsBoxColliderOnlyWhenAsked(bool resize, float centreX, float sizeX)
    {
        plkUIRegion region = Region("Region");
        BoxCollider box = region.gameObject.AddComponent<BoxCollider>();
        box.center = new Vector3(0.5f, -0.5f, 0f);
        box.size = Vector3.One;
        region.resizeBoxCollider = resize;
        region.Reshape(new Vector3(-1f, 0f, 0f), new Vector3(1f, 0f, 0f), true);
        Assert.AreEqual(new Vector3(centreX, -0.5f, 0f), box.center);
        Assert.AreEqual(new Vector3(sizeX, 1f, 1f), box.size);
    }

    // The box's own corners, also on a turned object (its world bounds brought back would be
    // the turned box's outline).
    [TestCase(0f, 4f, 2f)]
    [TestCase(90f, 4f, 2f)]
    public void AdoptingTheBoxColliderMakesItsCornersTheRegions(float turn, float width, float height)
    {
        plkUIRegion region = Region("Region");
        region.transform.position = new Vector3(10f, 0f, 0f);
        region.transform.localEulerAngles = new Vector3(0f, 0f, turn);
        BoxCollider box = region.gameObject.AddComponent<BoxCollider>();
        box.center = new Vector3(1f, 1f, 0f);
        box.size = new Vector3(width, height, 1f);
        GameObject child = Make("Child");
        child.transform.parent = region.transform;
        child.transform.localPosition = Vector3.Zero;
        Vector3 childWorld = child.transform.position;
        Vector3 boxWorld = region.transform.TransformPoint(box.center);
        region.AdoptBoxCollider();
        Assert.IsTrue(region.resizeBoxCollider);
        Assert.AreEqual(0f, region.minCorner.x, 1e-5f, "origin on the top-left corner");
        Assert.AreEqual(0f, region.maxCorner.y, 1e-5f);
        Assert.AreEqual(width, region.maxCorner.x - region.minCorner.x, 1e-5f);
        Assert.AreEqual(height, region.maxCorner.y - region.minCorner.y, 1e-5f);
        Assert.AreEqual(0f, (box.center - new Vector3(width / 2f, -height / 2f, 0f)).magnitude, 1e-5f,
                        "the box sits on the region");
        Assert.AreEqual(0f, (child.transform.position - childWorld).magnitude, 1e-4f, "children stay put");
        Assert.AreEqual(0f, (region.transform.TransformPoint(box.center) - boxWorld).magnitude, 1e-4f);
    }

    [Test]
    public void AdoptingWithoutABoxColliderChangesNothing()
    {
        plkUIRegion region = Region("Region");
        region.AdoptBoxCollider();
        Assert.IsFalse(region.resizeBoxCollider);
        Assert.AreEqual(new Vector3(1f, 0f, 0f), region.maxCorner);
        Assert.AreEqual(new Vector3(0f, -1f, 0f), region.minCorner);
    }

    // Each entry reshapes by the first of its sprite, depth quad and region, in its own space.
    [Test]
    public void EntriesReshapeTheirSpriteDepthQuadOrNestedRegion()
    {
        plkUIRegion region = Region("Region");
        plkSprite sprite = AddSprite<plkSprite>(Quads(1), 0);
        plkUIDepthQuad quad = Make("Quad").AddComponent<plkUIDepthQuad>();
        plkUIDepthQuad unused = Make("Unused quad").AddComponent<plkUIDepthQuad>();
        plkUIRegion nested = Region("Nested");
        nested.transform.localScale = new Vector3(2f, 2f, 1f);
        foreach (Component c in new Component[] { sprite, quad, unused, nested })
            c.transform.parent = region.transform;
        region.entries.Add(new plkUIRegionEntry { target = sprite.gameObject, sprite = sprite,
                                                  depthQuad = unused, snapLeft = true, snapRight = true });
        region.entries.Add(new plkUIRegionEntry { target = quad.gameObject, depthQuad = quad, snapLeft = true,
                                                  snapRight = true });
        region.entries.Add(new plkUIRegionEntry { target = nested.gameObject, region = nested,
                                                  snapLeft = true, snapRight = true });
        region.Reshape(Vector3.Zero, new Vector3(10f, 0f, 0f), true);
        Assert.AreEqual(2f, sprite.scale.x, 1e-5f, "10 units more on a sprite 10 wide");
        Assert.AreEqual(new Vector2(1f, 1f), unused.size, "the sprite took the change");
        Assert.AreEqual(new Vector2(11f, 1f), quad.size);
        Assert.AreEqual(6f, nested.maxCorner.x, 1e-5f, "half as much under its scale of 2");
        Assert.AreEqual(12f, nested.GetWorldMaxCorner().x, 1e-4f);
    }

    plkUIRegion[] Stack(plkUIRegionStack stack, params plkUIRegionEntry[] entries)
    {
        plkUIRegion[] made = new plkUIRegion[entries.Length];
        for (int i = 0; i < entries.Length; i++)
        {
            made[i] = Region("Entry " + i);
            stack.AddRegion(made[i], entries[i]);
        }
        return made;
    }

    plkUIRegionStack Column(float height)
    {
        plkUIRegionStack stack = Make("Stack").AddComponent<plkUIRegionStack>();
        stack.maxCorner = new Vector3(4f, 0f, 0f);
        stack.minCorner = new Vector3(0f, -height, 0f);
        return stack;
    }

    [Test]
    public void AColumnSharesItsFreeLengthTopDown()
    {
        plkUIRegionStack stack = Column(10f);
        stack.inset = new Vector2(0f, 1f);
        stack.gap = 1f;
        plkUIRegion[] r =
            Stack(stack, new plkUIRegionEntry(), new plkUIRegionEntry(), new plkUIRegionEntry());
        float[] tops = { -1f, -4f, -7f };
        for (int i = 0; i < 3; i++)
        {
            Assert.AreEqual(tops[i], r[i].GetWorldMaxCorner().y, 1e-5f, "top of " + i);
            Assert.AreEqual(tops[i] - 2f, r[i].GetWorldMinCorner().y, 1e-5f, "bottom of " + i);
            Assert.AreEqual(4f, r[i].GetWorldMaxCorner().x, 1e-5f, "stretched across");
        }
        Assert.AreEqual(new Vector2(4f, 10f), stack.ArrangedSize);
    }

    [Test]
    public void SharesAndKeptSizesComeBeforeTheFill()
    {
        plkUIRegionStack stack = Column(10f);
        plkUIRegion[] r = Stack(stack, new plkUIRegionEntry { sharePercent = 50f }, new plkUIRegionEntry());
        Assert.AreEqual(5f, r[0].maxCorner.y - r[0].minCorner.y, 1e-5f);
        Assert.AreEqual(5f, r[1].maxCorner.y - r[1].minCorner.y, 1e-5f);
        plkUIRegion kept = Region("Kept");
        kept.minCorner = new Vector3(0f, -3f, 0f);
        stack.InsertRegion(kept, plkUIRegionEntry.CreateKeepingSize(), 0);
        Assert.AreEqual(3f, kept.maxCorner.y - kept.minCorner.y, 1e-5f);
        Assert.AreEqual(5f, r[0].maxCorner.y - r[0].minCorner.y, 1e-5f, "a share of the whole free length");
        Assert.AreEqual(2f, r[1].maxCorner.y - r[1].minCorner.y, 1e-5f, "the fill takes what is left");
        stack.RemoveRegion(kept);
        Assert.AreEqual(2, stack.EntryCount);
    }

    plkUIRegionStack Row(float width)
    {
        plkUIRegionStack stack = Make("Row").AddComponent<plkUIRegionStack>();
        stack.alongX = true;
        stack.maxCorner = new Vector3(width, 0f, 0f);
        stack.minCorner = new Vector3(0f, -2f, 0f);
        return stack;
    }

    [TestCase(1f, 3f, 2f, 6f)]
    [TestCase(0f, 0f, 0f, 0f)] // nothing to share by
    public void ARowSharesWhatIsLeftByFillWeights(float weightA, float weightB, float widthA, float widthB)
    {
        plkUIRegionStack stack = Row(8f);
        plkUIRegion[] r = Stack(stack, new plkUIRegionEntry { fillWeight = weightA },
                                new plkUIRegionEntry { fillWeight = weightB });
        Assert.AreEqual(widthA, r[0].maxCorner.x - r[0].minCorner.x, 1e-5f);
        Assert.AreEqual(widthB, r[1].maxCorner.x - r[1].minCorner.x, 1e-5f);
        Assert.AreEqual(widthA, r[1].GetWorldMinCorner().x, 1e-5f, "placed left to right");
        Assert.AreEqual(-2f, r[1].GetWorldMinCorner().y, 1e-5f, "stretched across");
        Assert.AreEqual(new Vector2(widthA + widthB, 2f), stack.ArrangedSize);
    }

    // Without stretching, an entry keeps its own extent across: its corners are taken from its
    // space into the stack's (target to world, then world to stack), wherever the two sit.
    [Test]
    public void ARowThatDoesNotStretchKeepsEachEntrysOwnHeight()
    {
        plkUIRegionStack stack = Row(6f);
        stack.transform.position = new Vector3(0f, 5f, 0f);
        stack.stretchAcross = false;
        plkUIRegion entry = Region("Entry");
        entry.transform.localScale = new Vector3(2f, 2f, 1f);
        stack.AddRegion(entry, new plkUIRegionEntry());
        Assert.AreEqual(-2f, entry.GetWorldMinCorner().y, 1e-4f, "its own bottom, 1 unit of 2");
        Assert.AreEqual(0f, entry.GetWorldMaxCorner().y, 1e-4f);
        Assert.AreEqual(0f, entry.GetWorldMinCorner().x, 1e-4f);
        Assert.AreEqual(6f, entry.GetWorldMaxCorner().x, 1e-4f, "the whole free length");
    }

    [Test]
    public void AStackUnderAScaledParentMovesInItsOwnSpace()
    {
        GameObject parent = Make("Parent");
        parent.transform.localScale = new Vector3(2f, 2f, 1f);
        plkUIRegionStack stack = Column(4f);
        stack.transform.parent = parent.transform;
        stack.transform.localScale = Vector3.One;
        stack.Reshape(new Vector3(-1f, 0f, 0f), Vector3.Zero, true);
        Assert.AreEqual(-2f, stack.transform.position.x, 1e-5f, "one local unit is two in the world");
        Assert.AreEqual(-2f, stack.GetWorldMinCorner().x, 1e-5f);
    }
}
}
