using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
// The controls through sequences of events, each a Layout pass and the event's pass as the native
// GUI delivers them.
[TestFixture]
public class GUIControlsTests
{
    static readonly Rect kRect = new Rect(10, 10, 100, 20);

    [SetUp]
    public void StartGUI()
    {
        IMGUINative.StartGUI();
        IMGUINative.MakeMasterEventCurrent();
    }

    [TearDown]
    public void StopGUI()
    {
        IMGUINative.StopGUI();
    }

    struct Step
    {
        public EventType type;
        public float x, y;
        public Step(EventType type, float x, float y)
        {
            this.type = type;
            this.x = x;
            this.y = y;
        }
    }

    static Step Down(float x, float y)
    {
        return new Step(EventType.MouseDown, x, y);
    }
    static Step Up(float x, float y)
    {
        return new Step(EventType.MouseUp, x, y);
    }
    static Step Paint(float x, float y)
    {
        return new Step(EventType.Repaint, x, y);
    }

    // The results of the control on each step, with GUI.changed after it.
    static List<string> Run<T>(Func<T> control, params Step[] steps)
    {
        List<string> results = new List<string>();
        foreach (Step step in steps)
        {
            T result = default(T);
            bool changed = false;
            GUIPass.Event(step.type, step.x, step.y,
                          () =>
                          {
                              result = control();
                              changed = GUI.changed;
                          });
            results.Add(result + (changed ? "*" : ""));
        }
        return results;
    }

    [Test]
    public void AButtonClicksOnReleaseInside()
    {
        GUIStyle style = new GUIStyle();
        Func<bool> button = () => GUI.Button(kRect, "b", style);
        CollectionAssert.AreEqual(new[] { "False", "True*", "False" },
                                  Run(button, Down(20, 15), Up(30, 15), Paint(30, 15)));
        // Pressed inside, released outside: no click, nothing changed.
        CollectionAssert.AreEqual(new[] { "False", "False" }, Run(button, Down(20, 15), Up(300, 15)));
        Assert.AreEqual(0, GUIUtility.hotControl);
    }

    [Test]
    public void ARepeatButtonReportsEveryRepaintWhileHeldInside()
    {
        GUIStyle style = new GUIStyle();
        Func<bool> button = () => GUI.RepeatButton(kRect, "r", style);
        CollectionAssert.AreEqual(new[] { "False", "True", "True", "True", "True", "False" },
                                  Run(button, Down(20, 15), Paint(20, 15), Paint(21, 15), Paint(22, 15),
                                      Up(22, 15), Paint(22, 15)));
        CollectionAssert.AreEqual(new[] { "False", "False", "False" },
                                  Run(button, Down(20, 15), Paint(200, 15), Up(200, 15)));
    }

    [Test]
    public void AToggleFlipsOnlyOnTheClick()
    {
        GUIStyle style = new GUIStyle();
        bool value = false;
        Func<bool> toggle = () => value = GUI.Toggle(kRect, value, "t", style);
        CollectionAssert.AreEqual(
            new[] { "False", "True*", "True", "True", "False*" },
            Run(toggle, Down(20, 15), Up(20, 15), Paint(20, 15), Down(20, 15), Up(20, 15)));
    }

    static GUIStyle Margined(int left, int right)
    {
        GUIStyle style = new GUIStyle();
        style.margin = new RectOffset(left, right, 0, 0);
        return style;
    }

    [Test]
    public void AToolbarChoosesTheCellUnderTheRelease()
    {
        GUIStyle style = new GUIStyle();
        int selected = 0;
        Rect bar = new Rect(0, 0, 300, 20);
        Func<int> toolbar = () => selected = GUI.Toolbar(bar, selected, new[] { "a", "b", "c" }, style);
        CollectionAssert.AreEqual(new[] { "0", "2*" }, Run(toolbar, Down(250, 10), Up(250, 10)));
        // Released over the bar's end, off it: the nearest cell.
        CollectionAssert.AreEqual(new[] { "2", "0*" }, Run(toolbar, Down(10, 10), Up(-40, 10)));
    }

    [Test]
    public void GridCellsFollowTheMarginsAndRows()
    {
        Rect[] cells = GUI.ComputeButtonGridCells(new Rect(0, 0, 206, 20), 2, 2, 100, 20, Margined(4, 4),
                                                  Margined(0, 4), Margined(4, 4), Margined(6, 0), false);
        Assert.AreEqual(new[] { 0f, 106f }, new[] { cells[0].x, cells[1].x });
        Assert.AreEqual(new[] { 100f, 100f }, new[] { cells[0].width, cells[1].width });
        Assert.AreEqual(6, GUI.ComputeButtonGridSpacing(2, null, Margined(0, 4), null, Margined(6, 0)));

        GUIStyle plain = new GUIStyle();
        Rect[] grid = GUI.ComputeButtonGridCells(new Rect(0, 0, 100, 90), 5, 2, 50, 30, plain, plain, plain,
                                                 plain, false);
        Assert.AreEqual(new Rect(0, 60, 50, 30), grid[4]);
        Assert.AreEqual(1, GUI.FindButtonGridCell(grid, new Vector2(70, 10), false));
        Assert.AreEqual(-1, GUI.FindButtonGridCell(grid, new Vector2(60, 85), false));
        Assert.AreEqual(4, GUI.FindButtonGridCell(grid, new Vector2(60, 85), true));
        // Equally near two cells: the lower index.
        Assert.AreEqual(3, GUI.FindButtonGridCell(grid, new Vector2(70, 80), true));
        Assert.AreEqual(-1, GUI.FindButtonGridCell(grid, new Vector2(90000, 80), true));
    }

    [Test]
    public void AGridReleaseFarFromEveryCellSelectsNone()
    {
        GUIStyle style = new GUIStyle();
        int selected = 1;
        Rect grid = new Rect(0, 0, 100, 40);
        Func<int> control = () => selected =
            GUI.SelectionGrid(grid, selected, new[] { "a", "b", "c", "d" }, 2, style);
        CollectionAssert.AreEqual(new[] { "1", "-1*" }, Run(control, Down(10, 10), Up(90000, 10)));
        Assert.AreEqual(0, GUIUtility.hotControl);
        CollectionAssert.AreEqual(new[] { "-1", "3*" }, Run(control, Down(10, 10), Up(80, 30)));
    }
}
}
