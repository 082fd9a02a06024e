using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// An item's own state and chains, called directly as the manager and controls call it.
[TestFixture]
public class UIItemTests : UIFixture
{
    static plkUITouch Touch(int finger)
    {
        return new plkUITouch(TouchPhase.Began, finger, new Vector2(1f, 2f), Vector2.Zero, 0f);
    }

    string Events()
    {
        string text = string.Join(" ", frameEvents.ToArray());
        frameEvents.Clear();
        return text;
    }

    [Test]
    public void APressedItemRefusesASecondPressAndKeepsItsTouch()
    {
        plkUIItem a = Item("A", 0f, 0f, 10f, 10f);
        Assert.IsTrue(a.BeginPress(Touch(1)));
        Assert.IsFalse(a.BeginPress(Touch(2)));
        Assert.AreEqual(1, a.CurrentTouch.fingerId);
        Assert.AreEqual("A.Pressed A.PressedItem", Events());
    }

    [Test]
    public void ADisabledItemIsNotPressedButPassesThePressUp()
    {
        plkUIItem parent = Item("P", 0f, 0f, 10f, 10f);
        parent.acceptsChildPresses = true;
        plkUIItem child = Item("C", 0f, 0f, 10f, 10f);
        child.SetParentItem(parent);
        child.enabled = false;
        Assert.IsTrue(child.BeginPress(Touch(3)));
        Assert.IsFalse(child.IsPressed);
        Assert.IsTrue(parent.IsPressed);
        Assert.AreEqual(3, parent.CurrentTouch.fingerId);
        Assert.AreEqual("P.Pressed P.PressedItem", Events());
    }

    [Test]
    public void PointerOverNoneCancelsTheWholeChain()
    {
        plkUIItem parent = Item("P", 0f, 0f, 10f, 10f);
        parent.acceptsChildPresses = true;
        plkUIItem child = Item("C", 0f, 0f, 10f, 10f);
        child.SetParentItem(parent);
        child.BeginPress(Touch(1));
        Events();
        child.NotifyPointerOver(child);
        Assert.AreEqual("", Events(), "still over itself");
        child.NotifyPointerOver(null);
        Assert.AreEqual("C.PressEnded C.PressEndedItem P.PressEnded P.PressEndedItem", Events());
        Assert.IsTrue(parent.IsAncestorOf(child));
        Assert.IsFalse(parent.IsAncestorOf(parent));
        Assert.IsFalse(parent.IsAncestorOf(null));
        Assert.IsFalse(child.IsAncestorOf(parent));
    }

    [Test]
    public void HoverEntersOnceAndWalksHoverEnabledParents()
    {
        plkUIItem parent = Item("P", 0f, 0f, 10f, 10f);
        parent.hoverEnabled = true;
        plkUIItem child = Item("C", 0f, 0f, 10f, 10f);
        child.hoverEnabled = true;
        child.SetParentItem(parent);
        Assert.IsFalse(child.EnterHover(null));
        Assert.IsTrue(child.EnterHover(parent), "the previous item is on the walk");
        Assert.AreEqual("C.HoverEntered C.HoverEnteredItem P.HoverEntered P.HoverEnteredItem", Events());
        child.LeaveHover(parent);
        Assert.AreEqual("C.HoverLeft C.HoverLeftItem", Events(), "the parent keeps the hover");
        child.LeaveHover(null);
        Assert.AreEqual("P.HoverLeft P.HoverLeftItem", Events());
    }

    [Test]
    public void FireClickSequenceRaisesAllGroupsAndKeepsTheState()
    {
        plkUIItem a = Item("A", 0f, 0f, 10f, 10f);
        int aliased = 0;
        a.ClickEvent += () => aliased++;
        a.BeginPress(Touch(1));
        Events();
        a.SimulateClick();
        Assert.IsTrue(a.IsPressed);
        Assert.AreEqual(1, aliased);
        Assert.AreEqual(
            "A.Pressed A.PressedItem A.PressEnded A.PressEndedItem A.Clicked A.ItemEvent A.Released A.ReleasedItem",
            Events());
    }

    [Test]
    public void MessagesGoToTheTargetAndEmptyNamesSendNothing()
    {
        plkUIItem a = Item("A", 0f, 0f, 10f, 10f);
        UIMessageRecorder target = Make("Target").AddComponent<UIMessageRecorder>();
        a.messageTarget = target.gameObject;
        a.pressMessage = "OnItemPress";
        a.clickMessage = "OnItemClick";
        a.releaseMessage = "OnItemRelease";
        a.BeginPress(Touch(1));
        a.EndPress();
        Assert.AreEqual(new[] { "press A", "click A", "release A" }, target.received.ToArray());
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType));
    }

    [Test]
    public void ANestedItemFindsTheNearestItemAboveIt()
    {
        plkUIItem top = Item("Top", 0f, 0f, 10f, 10f);
        GameObject middle = Make("Middle");
        middle.transform.parent = top.transform;
        plkUIItem inner = Item("Inner", 0f, 0f, 10f, 10f);
        inner.transform.parent = middle.transform;
        Assert.AreSame(top, inner.LookUpParentItem());
        Assert.IsNull(top.LookUpParentItem());
        inner.FindParentItem();
        Assert.AreSame(top, inner.ParentItem);
        inner.ClearParentItem();
        Assert.IsNull(inner.ParentItem);
    }
}
}
