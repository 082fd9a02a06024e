using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Drop-down lists, multi-state toggles and hover items.
[TestFixture]
public class UIChoiceTests : UIFixture
{
    plkUIDropDownList List(params string[] texts)
    {
        plkUIItem button = Item("Button", 0f, 0f, 1f, 1f);
        plkUIItem entryItem = Item("Entry", 0f, 0f, 1f, 1f);
        plkUIDropDownItem template = Control<plkUIDropDownItem>(entryItem);
        template.height = 2f;
        GameObject holder = Make("List");
        holder.SetActive(false);
        plkUIDropDownList list = holder.AddComponent<plkUIDropDownList>();
        list.uiItem = button;
        list.itemTemplate = template;
        list.initialItems = texts;
        list.buttonHeight = 1f;
        holder.SetActive(true);
        foreach (plkUIDropDownItem made in list.ItemObjects)
            Keep(made.gameObject);
        return list;
    }

    [TestCase(7, 2)]
    [TestCase(-4, 0)]
    [TestCase(1, 1)]
    public void TheSelectedIndexIsClamped(int set, int expected)
    {
        plkUIDropDownList list = List("a", "b", "c");
        list.SelectedIndex = set;
        Assert.AreEqual(expected, list.SelectedIndex);
        Assert.AreEqual(new[] { "a", "b", "c" }[expected], list.SelectedItem);
    }

    [Test]
    public void PickingAnEntryClosesTheListAndSelectsIt()
    {
        plkUIDropDownList list = List("a", "b", "c");
        int changes = 0;
        list.SelectedIndexChanged += () => changes++;
        Click(list.uiItem);
        Assert.IsTrue(list.IsOpen);
        Assert.IsTrue(list.ItemObjects[2].gameObject.activeSelf);
        Assert.AreEqual(-1f - 2f * 2f, list.ItemObjects[2].transform.localPosition.y,
                        "spaced below the button");
        Click(list.ItemObjects[2].uiItem);
        Assert.IsFalse(list.IsOpen);
        Assert.AreEqual(2, list.SelectedIndex);
        Click(list.uiItem);
        Click(list.ItemObjects[2].uiItem);
        Assert.AreEqual(2, changes, "the same entry again still applies");
        list.Items.RemoveAt(2);
        list.RebuildItems();
        Assert.AreEqual(3, list.ItemObjects.Count, "surplus entries are kept");
        Assert.AreEqual(0, list.SelectedIndex, "an index past the texts falls back to 0");
    }

    [Test]
    public void AMultiStateToggleCyclesAndClamps()
    {
        plkUIItem item = Item("Toggle", 0f, 0f, 1f, 1f);
        GameObject[] states = { Make("S0"), Make("S1"), Make("S2") };
        item.gameObject.SetActive(false);
        plkUIMultiStateToggleButton toggle = item.gameObject.AddComponent<plkUIMultiStateToggleButton>();
        toggle.uiItem = item;
        toggle.stateObjects = states;
        item.gameObject.SetActive(true);
        int changes = 0;
        toggle.StateChanged += t => changes++;
        int[] seen = new int[4];
        for (int i = 0; i < 4; i++)
        {
            Click(item);
            seen[i] = toggle.StateIndex;
        }
        Assert.AreEqual(new[] { 1, 2, 0, 1 }, seen);
        Assert.IsTrue(states[1].activeSelf);
        Assert.IsFalse(states[0].activeSelf);
        toggle.StateIndex = 3;
        Assert.AreEqual(2, toggle.StateIndex);
        Assert.AreEqual(5, changes);
        toggle.StateIndex = -1;
        Assert.AreEqual(0, toggle.StateIndex);
    }

    [Test]
    public void AHoverItemChangesOnlyOnAChange()
    {
        plkUIItem item = Item("Hover", 0f, 0f, 1f, 1f);
        plkUIHoverItem hover = Control<plkUIHoverItem>(item);
        hover.overObject = Make("Over");
        int changes = 0;
        hover.HoverChanged += h => changes++;
        item.EnterHover(null);
        item.EnterHover(null);
        Assert.IsTrue(hover.IsOver);
        Assert.IsTrue(hover.overObject.activeSelf);
        hover.IsOver = true;
        Assert.AreEqual(1, changes);
        item.LeaveHover(null);
        Assert.IsFalse(hover.overObject.activeSelf);
        Assert.AreEqual(2, changes);
    }
}
}
