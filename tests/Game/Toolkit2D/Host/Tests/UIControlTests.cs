using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The control base, the draggable item and the fill gauge.
[TestFixture]
public class UIControlTests : UIFixture
{
    [Test]
    public void AGaugeCompletesOncePerRiseToOne()
    {
        plkUIFillGauge gauge = Make("Gauge").AddComponent<plkUIFillGauge>();
        Transform bar = Make("Bar").transform;
        gauge.scaledBar = bar;
        int completed = 0;
        gauge.Completed += () => completed++;
        gauge.Value = 1.5f;
        Assert.AreEqual(1f, gauge.Value, "clamped");
        gauge.Value = 1f;
        Assert.AreEqual(1, completed);
        gauge.Value = 0.5f;
        gauge.Value = 1f;
        Assert.AreEqual(2, completed);
        gauge.Value = 0.25f;
        Assert.AreEqual(0.25f, bar.localScale.x);
    }

    [Test]
    public void AGaugeWithAClippedBarLeavesTheScaledBarAlone()
    {
        plkUIFillGauge gauge = Make("Gauge").AddComponent<plkUIFillGauge>();
        plkSizedSprite clipped = AddSprite<plkSizedSprite>(Quads(1), 0);
        Transform bar = Make("Bar").transform;
        gauge.clippedBar = clipped;
        gauge.scaledBar = bar;
        gauge.Value = 0.3f;
        Assert.AreEqual(new Vector2(0.3f, 1f), clipped.clipTopRight);
        Assert.AreEqual(1f, bar.localScale.x);
    }

    [Test]
    public void AControlWithoutAnItemHasNoTargetAndSendsNothing()
    {
        plkUIControl control = Make("Control").AddComponent<plkUIControl>();
        control.MessageTarget = Make("Target");
        Assert.IsNull(control.MessageTarget);
        control.SendControlMessage("Nothing", null);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType));
        plkUIControl.SetObjectActiveIfPresent(null, false);
    }

    [Test]
    public void ADraggedItemKeepsItsDistanceToTheFinger()
    {
        UICamera("UI", 0f);
        plkUIItem item = Item("Handle", 200f, 320f, 100f, 100f);
        GameObject holder = item.gameObject;
        holder.SetActive(false);
        holder.AddComponent<plkUIDraggable>().uiItem = item;
        holder.SetActive(true);
        Timeline(
            "1 touch-began 0 220 330\n2 touch-moved 0 320 300\n3 touch-ended 0 320 300\n4 touch-began 1 500 500");
        Frames(3);
        Assert.AreEqual(300f, holder.transform.position.x, 1e-3f);
        Assert.AreEqual(290f, holder.transform.position.y, 1e-3f);
        Frames(2);
        Assert.IsFalse(holder.GetComponent<plkUIDraggable>().IsDragging);
        Assert.AreEqual(300f, holder.transform.position.x, 1e-3f, "released");
    }
}
}
