using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
// The automatic layout API over a script's OnGUI: screen areas, spacers, scroll views and
// laid-out windows.
[TestFixture]
public class GUIAutoLayoutTests
{
    OnGUIProbe m_Probe;

    [SetUp]
    public void StartGUI()
    {
        GUITestCalls.StartGUI();
        m_Probe =
            (OnGUIProbe)Calls.AddScript(TestScene.NewGameObject("layout"), "CoroutineScripts", "OnGUIProbe");
        m_Probe.mode = "call";
    }

    [TearDown]
    public void StopGUI()
    {
        TestScene.Clear();
        GUITestCalls.StopGUI();
    }

    static GUIStyle Fixed()
    {
        GUIStyle style = new GUIStyle();
        style.stretchWidth = false;
        return style;
    }

    [Test]
    public void AScreenAreaPutsItsFirstControlAtItsCorner()
    {
        Vector2 corner = Vector2.Zero;
        Rect inArea = new Rect();
        m_Probe.body = () =>
        {
            GUIAutoLayout.BeginScreenArea(new Rect(10, 20, 300, 200));
            Rect r = GUILayoutUtility.GetRect(40, 10, Fixed());
            if (Event.current.type == EventType.Repaint)
            {
                inArea = r;
                corner = GUIUtility.GUIToScreenPoint(new Vector2(r.x, r.y));
            }
            GUIAutoLayout.EndScreenArea();
        };
        GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Vector2(0, 0), new Vector2(inArea.x, inArea.y));
        Assert.AreEqual(new Vector2(10, 20), corner);
    }

    [Test]
    public void SpacersTakeTheirSizeAndTheStretchSpacerTheSurplus()
    {
        Rect second = new Rect(), below = new Rect();
        m_Probe.body = () =>
        {
            GUIAutoLayout.BeginGroupB(GUIAutoLayout.FloatOption0(300));
            GUIAutoLayout.BeginGroupA(GUIAutoLayout.FloatOption0(300));
            GUILayoutUtility.GetRect(50, 20, Fixed());
            GUIAutoLayout.AddStretchEntry();
            Rect r = GUILayoutUtility.GetRect(50, 20, Fixed());
            GUIAutoLayout.EndGroupA();
            GUIAutoLayout.AddLayoutEntry(10);
            Rect b = GUILayoutUtility.GetRect(50, 20, Fixed());
            GUIAutoLayout.EndGroupB();
            if (Event.current.type == EventType.Repaint)
            {
                second = r;
                below = b;
            }
        };
        GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
        Assert.AreEqual(250f, second.x);
        Assert.AreEqual(30f, below.y);
    }

    [Test]
    public void TheWheelScrollsALaidOutScrollView()
    {
        Vector2 scroll = Vector2.Zero;
        m_Probe.body = () =>
        {
            scroll = GUIAutoLayout.BeginScrollView(scroll, GUIAutoLayout.FloatOption0(100),
                                                   GUIAutoLayout.FloatOption1(100));
            for (int i = 0; i < 10; i++)
                GUILayoutUtility.GetRect(50, 30, Fixed());
            GUIAutoLayout.EndScrollView();
        };
        GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
        GUITestCalls.DispatchEvent(EventType.ScrollWheel, 50, 50, 0, 3, 0, '\0', 0);
        GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Vector2(0, 60), scroll);
        for (int i = 0; i < 10; i++)
            GUITestCalls.DispatchEvent(EventType.ScrollWheel, 50, 50, 0, 3, 0, '\0', 0);
        GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Vector2(0, 200), scroll);
    }

    [Test]
    public void AForcedLaidOutWindowKeepsItsSize()
    {
        Rect window = new Rect(20, 30, 200, 150);
        Rect inside = new Rect();
        m_Probe.body = () =>
        {
            window = GUIAutoLayout.LayoutWindow(1, window,
                                                id =>
                                                {
                                                    Rect r = GUILayoutUtility.GetRect(50, 40, Fixed());
                                                    if (Event.current.type == EventType.Repaint)
                                                        inside = r;
                                                },
                                                "Window");
        };
        GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
        GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Rect(20, 30, 200, 150), window);
        // Not shrunk to the content it holds.
        Assert.AreEqual(50f, inside.width);
    }
}
}
