using System;
using System.Reflection;
using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
// Scripts' OnGUI through the engine's GUI manager: each event after a Layout pass, input front to
// back until used, ExitGUI quiet, an exception logged once, a destroyed script's layout cache
// gone.
[TestFixture]
public class GUIDispatchTests
{
    [SetUp]
    public void StartGUI()
    {
        GUITestCalls.StartGUI();
        Trace.Take();
    }

    [TearDown]
    public void StopGUI()
    {
        TestScene.Clear();
        GUITestCalls.StopGUI();
    }

    static OnGUIProbe NewProbe(string label, string mode = "", int depth = 1)
    {
        int gameObject = TestScene.NewGameObject(label);
        OnGUIProbe probe = (OnGUIProbe)Calls.AddScript(gameObject, "CoroutineScripts", "OnGUIProbe");
        probe.label = label;
        probe.mode = mode;
        probe.depth = depth;
        return probe;
    }

    static string[] Calls_(EventType type)
    {
        Trace.Take();
        GUITestCalls.Dispatch(type, 5, 5);
        string[] lines = Trace.Take();
        for (int i = 0; i < lines.Length; i++)
            lines[i] = lines[i].Substring(lines[i].IndexOf(' ') + 1);
        return lines;
    }

    [Test]
    public void InputGoesFrontToBackUntilUsedAndRepaintBackToFront()
    {
        NewProbe("back", "", 2);
        NewProbe("front", "use", 0);
        CollectionAssert.AreEqual(new[] { "back Layout", "front Layout", "front MouseDown" },
                                  Calls_(EventType.MouseDown));
        Assert.IsTrue(GUITestCalls.MouseUsed());
        CollectionAssert.AreEqual(new[] { "back Layout", "front Layout", "back Repaint", "front Repaint" },
                                  Calls_(EventType.Repaint));
        Assert.IsFalse(GUITestCalls.MouseUsed());
    }

    [Test]
    public void ExitGUILogsNothingAndAnExceptionIsLoggedOnce()
    {
        OnGUIProbe quiet = NewProbe("quiet", "exit");
        EngineState.StartLogCapture();
        Calls_(EventType.Repaint);
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        CollectionAssert.IsEmpty(logged);

        quiet.mode = "";
        OnGUIProbe failing = NewProbe("failing", "throw");
        failing.useGUILayout = false;
        EngineState.StartLogCapture();
        string[] calls = Calls_(EventType.Repaint);
        logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        // Without the automatic layout the failing script runs once, and the other still runs.
        CollectionAssert.AreEqual(new[] { "failing Repaint", "quiet Layout", "quiet Repaint" }, calls);
        Assert.AreEqual(1, logged.Length, string.Join("\n", logged));
        StringAssert.Contains("probe failed in OnGUI", logged[0]);
    }

    static int LayoutCacheCount()
    {
        Type utility = typeof(GUIUtility).Assembly.GetType("VornaEngine.GUILayoutUtility");
        PropertyInfo count = utility.GetProperty("cacheCount", BindingFlags.NonPublic | BindingFlags.Static);
        return (int)count.GetValue(null, null);
    }

    [Test]
    public void ADestroyedScriptsLayoutCacheGoes()
    {
        OnGUIProbe probe = NewProbe("cached", "layout");
        Calls_(EventType.Repaint);
        int count = LayoutCacheCount();
        Calls.DestroyImmediately(probe);
        Assert.AreEqual(count - 1, LayoutCacheCount());
        CollectionAssert.IsEmpty(Calls_(EventType.Repaint));
    }
}
}
