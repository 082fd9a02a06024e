using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The scroll area on scripted drags and the wheel, in a world where one unit is one pixel.
[TestFixture]
public class UIScrollAreaTests : UIFixture
{
    plkUIScrollableArea Area(plkUIScrollableArea.ScrollAxis axis, float content, float viewport)
    {
        UICamera("UI", 0f);
        plkUIItem surface = Item("Surface", 480f, 320f, 400f, 400f);
        surface.hoverEnabled = true;
        GameObject holder = Make("Area");
        holder.SetActive(false);
        plkUIScrollableArea area = holder.AddComponent<plkUIScrollableArea>();
        area.axis = axis;
        area.dragSurface = surface;
        area.contentRoot = Make("Content");
        area.contentRoot.transform.parent = holder.transform;
        area.contentSize = content;
        area.viewportSize = viewport;
        holder.SetActive(true);
        return area;
    }

    [Test]
    public void DraggedPastTheStartItSpringsBackToExactlyZero()
    {
        plkUIScrollableArea area = Area(plkUIScrollableArea.ScrollAxis.Vertical, 300f, 100f);
        Timeline(
            "1 touch-began 0 480 320\n2 touch-moved 0 480 300\n3 touch-moved 0 480 200\n4 touch-ended 0 480 200");
        Frames(4);
        float pulled = area.contentRoot.transform.localPosition.y;
        Assert.Less(pulled, -100f, "pulled past the start");
        Assert.AreEqual(0f, area.Value, "the value reads clamped");
        Frames(60);
        Assert.AreEqual(0f, area.contentRoot.transform.localPosition.y, "exactly at the start");
        Assert.IsFalse(area.IsMoving);
    }

    [Test]
    public void ADragWithinTheRangeCoastsAfterTheRelease()
    {
        plkUIScrollableArea area = Area(plkUIScrollableArea.ScrollAxis.Vertical, 300f, 100f);
        Timeline(
            "1 touch-began 0 480 200\n2 touch-moved 0 480 230\n3 touch-moved 0 480 260\n4 touch-ended 0 480 260");
        Frames(4);
        float released = area.contentRoot.transform.localPosition.y;
        Assert.AreEqual(60f, released, 1e-3f);
        Frames(3);
        Assert.Greater(area.contentRoot.transform.localPosition.y, released, "coasting on");
    }

    [Test]
    public void TheWheelStepsByATenthTowardTheStartForPositiveDeltas()
    {
        plkUIScrollableArea area = Area(plkUIScrollableArea.ScrollAxis.Horizontal, 300f, 100f);
        area.SetValueSilently(0.5f);
        Native.SetMousePosition(480f, 320f);
        Timeline("1 axis Mouse ScrollWheel 1\n2 axis Mouse ScrollWheel -1\n3 axis Mouse ScrollWheel -1");
        Frames(4);
        Assert.AreEqual(0.6f, area.Value, 1e-5f);
        Assert.AreEqual(-120f, area.contentRoot.transform.localPosition.x, 1e-3f,
                        "a horizontal area moves left");
    }

    [Test]
    public void AContentNoLargerThanTheViewportHidesTheBarAndDoesNotDrag()
    {
        plkUIScrollableArea area = Area(plkUIScrollableArea.ScrollAxis.Vertical, 300f, 100f);
        GameObject barHolder = Make("Bar");
        plkUIScrollbar bar = barHolder.AddComponent<plkUIScrollbar>();
        area.linkedScrollbar = bar;
        area.Value = 0.5f;
        Assert.AreEqual(0.5f, bar.Value);
        area.ViewportSize = 300f;
        Assert.AreEqual(0f, area.Value, "no range, value 0");
        Assert.IsFalse(barHolder.activeSelf);
        Timeline("1 touch-began 0 480 320\n2 touch-moved 0 480 100\n3 touch-ended 0 480 100");
        Frames(4);
        Assert.AreEqual(0f, area.contentRoot.transform.localPosition.y);
    }

    [Test]
    public void ARangeThatVanishesDuringADragKeepsTheValue()
    {
        plkUIScrollableArea area = Area(plkUIScrollableArea.ScrollAxis.Vertical, 300f, 100f);
        Timeline("1 touch-began 0 480 200\n2 touch-moved 0 480 260\n4 touch-moved 0 480 280");
        Frames(3);
        float value = area.Value;
        area.contentSize = 100f;
        Frames(2);
        Assert.IsFalse(float.IsNaN(area.Value));
        Assert.IsFalse(float.IsNaN(area.contentRoot.transform.localPosition.y));
        Assert.AreEqual(value, area.Value);
    }

    [Test]
    public void MeasuringWithoutMeshesFallsBackAndLogs()
    {
        plkUIScrollableArea area = Area(plkUIScrollableArea.ScrollAxis.Vertical, 300f, 100f);
        Assert.AreEqual(90f, area.MeasureContentSize(), 1e-4f);
        StringAssert.Contains("no mesh", log.All);
        GameObject quad = Make("Quad");
        quad.SetActive(false);
        plkUIDepthQuad q = quad.AddComponent<plkUIDepthQuad>();
        q.anchor = plkUIDepthQuad.DepthQuadAnchor.UpperLeft;
        q.size = new Vector2(50f, 250f);
        quad.SetActive(true);
        quad.transform.parent = area.contentRoot.transform;
        Assert.AreEqual(250f, area.MeasureContentSize(), 1e-3f);
    }
}
}
