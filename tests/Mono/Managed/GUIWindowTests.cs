using System.Collections.Generic;
using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
// Windows under the engine's GUI manager: dragging, focus and order, modal windows, forgetting
// undeclared windows, and DragWindow outside a window.
[TestFixture]
public class GUIWindowTests
{
    OnGUIProbe m_Probe;
    List<string> m_Calls = new List<string>();

    [SetUp]
    public void StartGUI()
    {
        GUITestCalls.StartGUI();
        m_Probe =
            (OnGUIProbe)Calls.AddScript(TestScene.NewGameObject("windows"), "CoroutineScripts", "OnGUIProbe");
        m_Probe.mode = "call";
        m_Calls.Clear();
    }

    [TearDown]
    public void StopGUI()
    {
        TestScene.Clear();
        GUITestCalls.StopGUI();
    }

    static void Send(EventType type, float x, float y)
    {
        GUITestCalls.Dispatch(type, x, y);
    }

    // Records which window saw a mouse-down.
    void Recording(int id)
    {
        if (Event.current.rawType == EventType.MouseDown)
            m_Calls.Add("down " + id);
    }

    [Test]
    public void ADraggedWindowKeepsItsPlaceAlthoughTheScriptPassesTheOldRect()
    {
        Rect rect = new Rect(10, 10, 100, 80);
        Rect passed = new Rect();
        m_Probe.body = () =>
        {
            passed = rect;
            rect = GUI.Window(1, rect, id => GUI.DragWindow(), "Drag me");
        };
        Send(EventType.Repaint, 0, 0);
        Send(EventType.MouseDown, 20, 20);
        Send(EventType.MouseDrag, 50, 60);
        Send(EventType.MouseUp, 50, 60);
        Assert.AreEqual(0, GUIUtility.hotControl);
        Send(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Rect(40, 50, 100, 80), rect);
        // The script's own rectangle counts again once it has taken the dragged one.
        rect = new Rect(0, 0, 100, 80);
        Send(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Rect(0, 0, 100, 80), rect);
        Assert.AreEqual(new Rect(0, 0, 100, 80), passed);
    }

    [Test]
    public void AClickFocusesAWindowAndBringsItToTheFront()
    {
        m_Probe.body = () =>
        {
            GUI.Window(1, new Rect(0, 0, 100, 100), Recording, "A");
            GUI.Window(2, new Rect(50, 50, 100, 100), Recording, "B");
        };
        Send(EventType.Repaint, 0, 0);
        Send(EventType.MouseDown, 75, 75);
        Send(EventType.MouseUp, 75, 75);
        Send(EventType.MouseDown, 140, 140);
        Send(EventType.MouseUp, 140, 140);
        Send(EventType.MouseDown, 75, 75);
        Send(EventType.MouseUp, 75, 75);
        CollectionAssert.AreEqual(new[] { "down 1", "down 2", "down 2" }, m_Calls);
    }

    [Test]
    public void AWindowNotDeclaredInALayoutPassIsForgotten()
    {
        bool declare = true;
        int runs = 0;
        m_Probe.body = () =>
        {
            if (declare)
                GUI.Window(5, new Rect(0, 0, 50, 50), id => runs++, "gone");
        };
        Send(EventType.Repaint, 0, 0);
        Assert.Greater(runs, 0);
        declare = false;
        Send(EventType.Repaint, 0, 0);
        runs = 0;
        Send(EventType.Repaint, 0, 0);
        Assert.AreEqual(0, runs);
    }

    static string[] Logged(System.Action dispatch)
    {
        EngineState.StartLogCapture();
        dispatch();
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        return logged;
    }

    [Test]
    public void OnlyOneWindowIsModal()
    {
        m_Probe.body = () =>
        {
            GUI.Window(3, new Rect(0, 0, 50, 50),
                       id =>
                       {},
                       "plain");
            GUI.ModalWindow(1, new Rect(100, 0, 50, 50),
                            id =>
                            {},
                            "first");
            GUI.ModalWindow(2, new Rect(200, 0, 50, 50),
                            id =>
                            {},
                            "second");
            GUI.ModalWindow(3, new Rect(0, 0, 50, 50),
                            id =>
                            {},
                            "plain");
        };
        string joined = string.Join("\n", Logged(() => Send(EventType.Repaint, 0, 0)));
        StringAssert.Contains("You cannot show two modal windows at once", joined);
        StringAssert.Contains("Attempting to show modal windows at once; the newer windows will not be modal",
                              joined);
        bool modal = false;
        m_Probe.body = () =>
        {
            GUI.ModalWindow(1, new Rect(100, 0, 50, 50),
                            id =>
                            {},
                            "first");
            modal = GUIUtility.hasModalWindow;
        };
        Send(EventType.Repaint, 0, 0);
        Assert.IsTrue(modal);
    }

    [Test]
    public void AWindowsFunctionStartsWithTheDefaultTintsAndEnabled()
    {
        Color seenColor = Color.Clear;
        bool seenEnabled = false;
        m_Probe.body = () =>
        {
            GUI.color = new Color(1f, 0f, 0f, 1f);
            GUI.enabled = false;
            GUI.Window(1, new Rect(0, 0, 50, 50),
                       id =>
                       {
                           seenColor = GUI.color;
                           seenEnabled = GUI.enabled;
                       },
                       "tinted");
            // The script's own state is back after the window pass.
            GUI.color = Color.White;
            GUI.enabled = true;
        };
        Send(EventType.Repaint, 0, 0);
        Assert.AreEqual(Color.White, seenColor);
        Assert.IsTrue(seenEnabled);
    }

    [Test]
    public void AModalWindowKeepsTheClickFromTheScriptsBehindIt()
    {
        bool scriptSawDown = false;
        m_Probe.body = () =>
        {
            GUI.ModalWindow(1, new Rect(0, 0, 50, 50), Recording, "modal");
            if (Event.current.rawType == EventType.MouseDown)
                scriptSawDown = true;
        };
        Send(EventType.Repaint, 0, 0);
        Send(EventType.MouseDown, 200, 200);
        Assert.IsFalse(scriptSawDown);
        CollectionAssert.AreEqual(new[] { "down 1" }, m_Calls);
    }

    [Test]
    public void TabInsideAFocusedWindowCyclesOnlyThatWindowsControls()
    {
        var ids = new Dictionary<int, List<int>> { { 0, new List<int>() },
                                                   { 1, new List<int>() },
                                                   { 2, new List<int>() } };
        GUI.WindowFunction twoFields = id =>
        {
            if (Event.current.type == EventType.Layout)
                ids[id].Clear();
            ids[id].Add(GUIUtility.GetControlID(FocusType.Keyboard));
            ids[id].Add(GUIUtility.GetControlID(FocusType.Keyboard));
        };
        bool unfocus = false;
        m_Probe.body = () =>
        {
            if (unfocus)
                GUI.UnfocusWindow();
            if (Event.current.type == EventType.Layout)
                ids[0].Clear();
            ids[0].Add(GUIUtility.GetControlID(FocusType.Keyboard));
            GUI.Window(1, new Rect(0, 0, 100, 100), twoFields, "A");
            GUI.Window(2, new Rect(200, 0, 100, 100), twoFields, "B");
        };
        Send(EventType.Repaint, 0, 0);
        Send(EventType.MouseDown, 250, 50);
        Send(EventType.MouseUp, 250, 50);
        var seen = new List<int>();
        for (int i = 0; i < 4; ++i)
        {
            GUITestCalls.DispatchEvent(EventType.KeyDown, 0, 0, 0, 0, 9, '\0', 0);
            seen.Add(GUIUtility.keyboardControl);
        }
        int first = ids[2][0], second = ids[2][1];
        CollectionAssert.AreEqual(new[] { first, second, first, second }, seen);
        // Without a focused window Tab reaches every script's controls again.
        unfocus = true;
        GUITestCalls.DispatchEvent(EventType.KeyDown, 0, 0, 0, 0, 9, '\0', 0);
        CollectionAssert.Contains(ids[0], GUIUtility.keyboardControl);
    }

    [Test]
    public void DragWindowOutsideAWindowOnlyLogs()
    {
        m_Probe.body = () => GUI.DragWindow();
        string joined = string.Join("\n", Logged(() => Send(EventType.MouseDown, 5, 5)));
        StringAssert.Contains("Dragwindow can only be called within a window callback", joined);
        Assert.AreEqual(0, GUIUtility.hotControl);
    }
}
}
