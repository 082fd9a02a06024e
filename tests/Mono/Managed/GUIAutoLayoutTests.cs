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

    // Every Layout pass takes the last pass's groups and entries again where the same calls come
    // in the same places: a tree that changes shape from frame to frame (more, fewer, other
    // kinds of entries, a style whose padding moved) is laid out as a new script's would be.
    [Test]
    public void ATreeThatChangesFromFrameToFrameIsLaidOutAsANewOneWouldBe()
    {
        GUIStyle padded = new GUIStyle();
        var rects = new System.Collections.Generic.List<Rect>();
        System.Action<Rect> record = r =>
        {
            if (Event.current.type == EventType.Repaint)
                rects.Add(r);
        };
        System.Action column = () =>
        {
            for (int i = 0; i < 3; ++i)
                record(GUILayoutUtility.GetRect(40, 10, Fixed()));
        };
        System.Action rowThenEntry = () =>
        {
            GUIAutoLayout.BeginGroupA(GUIAutoLayout.FloatOption0(300));
            record(GUILayoutUtility.GetRect(50, 20, Fixed()));
            GUIAutoLayout.AddStretchEntry();
            record(GUILayoutUtility.GetRect(50, 20, Fixed()));
            GUIAutoLayout.EndGroupA();
            record(GUILayoutUtility.GetRect(60, 30, Fixed()));
        };
        System.Action single = () => record(GUILayoutUtility.GetRect(70, 15, Fixed()));
        System.Action paddedColumn = () =>
        {
            record(GUILayoutUtility.GetRect(40, 10, Fixed()));
            GUIAutoLayout.BeginGroupB(padded);
            record(GUILayoutUtility.GetRect(40, 10, Fixed()));
            record(GUILayoutUtility.GetRect(20, 10, Fixed()));
            GUIAutoLayout.EndGroupB();
        };
        System.Action columnThenEntry = () =>
        {
            GUIAutoLayout.BeginGroupB(padded);
            record(GUILayoutUtility.GetRect(40, 10, Fixed()));
            record(GUILayoutUtility.GetRect(30, 10, Fixed()));
            GUIAutoLayout.EndGroupB();
            record(GUILayoutUtility.GetRect(60, 30, Fixed()));
        };
        GUIStyle margined = Fixed();
        margined.margin = new RectOffset(4, 4, 2, 2);
        System.Action plainColumnThenEntry = () =>
        {
            GUIAutoLayout.BeginGroupB();
            record(GUILayoutUtility.GetRect(40, 10, margined));
            record(GUILayoutUtility.GetRect(30, 10, margined));
            GUIAutoLayout.EndGroupB();
            record(GUILayoutUtility.GetRect(60, 30, Fixed()));
        };
        GUIStyle horizontalBar = new GUIStyle();
        horizontalBar.fixedHeight = 15;
        GUIStyle verticalBar = new GUIStyle();
        verticalBar.fixedWidth = 15;
        System.Func<int, float, System.Action> scrollView = (count, width) => () =>
        {
            GUIAutoLayout.BeginScrollView(Vector2.Zero, false, false, horizontalBar, verticalBar,
                                          GUIStyle.none, GUIAutoLayout.FloatOption0(100),
                                          GUIAutoLayout.FloatOption1(100));
            for (int i = 0; i < count; ++i)
                record(GUILayoutUtility.GetRect(width, 30, Fixed()));
            GUIAutoLayout.EndScrollView();
            record(GUILayoutUtility.GetRect(60, 30, Fixed()));
        };
        var frames = new[] {
            new { name = "column", body = column, padding = 0 },
            new { name = "scroll view taller than its room", body = scrollView(10, 50), padding = 0 },
            new { name = "scroll view that fits", body = scrollView(2, 50), padding = 0 },
            new { name = "scroll view wider than its room", body = scrollView(2, 150), padding = 0 },
            new { name = "scroll view wider and taller", body = scrollView(10, 150), padding = 0 },
            new { name = "scroll view that fits again", body = scrollView(2, 50), padding = 0 },
            new { name = "row then entry", body = rowThenEntry, padding = 0 },
            new { name = "plain column group then entry", body = plainColumnThenEntry, padding = 0 },
            new { name = "row then entry again", body = rowThenEntry, padding = 0 },
            new { name = "column group then entry", body = columnThenEntry, padding = 5 },
            new { name = "its padding moved", body = columnThenEntry, padding = 12 },
            new { name = "one entry", body = single, padding = 0 },
            new { name = "entry then padded column", body = paddedColumn, padding = 5 },
            new { name = "column again", body = column, padding = 0 },
        };
        int step = 0;
        foreach (var frame in frames)
        {
            padded.padding = new RectOffset(frame.padding, 0, frame.padding, 0);
            // A new script's first frame, with the reused one switched off.
            m_Probe.enabled = false;
            OnGUIProbe fresh = (OnGUIProbe)Calls.AddScript(TestScene.NewGameObject("fresh" + step++),
                                                           "CoroutineScripts", "OnGUIProbe");
            fresh.mode = "call";
            fresh.body = frame.body;
            rects.Clear();
            GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
            Rect[] expected = rects.ToArray();
            fresh.enabled = false;
            m_Probe.enabled = true;
            m_Probe.body = frame.body;
            rects.Clear();
            GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
            Assert.IsNotEmpty(expected, frame.name);
            CollectionAssert.AreEqual(expected, rects.ToArray(), frame.name);
        }
    }

    static Font s_Small, s_Large;

    // A control's measure is kept on its entry from one Layout pass to the next: whatever it was
    // measured from changes (the text in the same content, a style's font, size, padding or
    // wrapping, the width a wrapped text gets), the frame is laid out as a new script's would be,
    // and differently from the frame before.
    [Test]
    public void AControlMeasuredBeforeIsMeasuredAgainWhenWhatItShowsChanges()
    {
        if (s_Small == null)
        {
            s_Small = GUITestCalls.CreateTestFont(16);
            s_Large = GUITestCalls.CreateTestFont(24);
        }
        GUIStyle label = Fixed();
        label.font = s_Small;
        GUIStyle wrapped = new GUIStyle();
        wrapped.font = s_Small;
        wrapped.wordWrap = true;
        GUIContent content = new GUIContent();
        string text = "Short";
        string wrappedText = "A line of text long enough to wrap at the width of its group";
        float width = 200;
        var rects = new System.Collections.Generic.List<Rect>();
        System.Action body = () =>
        {
            content.text = text;
            Rect a = GUILayoutUtility.GetRect(content, label);
            GUIAutoLayout.BeginGroupB(GUIAutoLayout.FloatOption0(width));
            content.text = wrappedText;
            Rect b = GUILayoutUtility.GetRect(content, wrapped);
            GUIAutoLayout.EndGroupB();
            Rect c = GUILayoutUtility.GetRect(content, label);
            if (Event.current.type == EventType.Repaint)
                rects.AddRange(new[] { a, b, c });
        };
        var frames = new[] {
            new { name = "first",
                  change = (System.Action)(() =>
                                           {}),
                  changes = true },
            new { name = "nothing changed",
                  change = (System.Action)(() =>
                                           {}),
                  changes = false },
            new { name = "an equal text in a new string",
                  change = (System.Action)(() => text = new string("Short".ToCharArray())), changes = false },
            new { name = "longer text", change = (System.Action)(() => text = "Rather longer"),
                  changes = true },
            new { name = "font size", change = (System.Action)(() => label.fontSize = 30), changes = true },
            new { name = "font", change = (System.Action)(() => label.font = s_Large), changes = true },
            new { name = "padding assigned",
                  change = (System.Action)(() => label.padding = new RectOffset(7, 3, 2, 1)),
                  changes = true },
            new { name = "padding set in place", change = (System.Action)(() => label.padding.left = 20),
                  changes = true },
            new { name = "group narrower", change = (System.Action)(() => width = 120), changes = true },
            new { name = "wrapped font size", change = (System.Action)(() => wrapped.fontSize = 12),
                  changes = true },
            new { name = "wrapping turned off", change = (System.Action)(() => wrapped.wordWrap = false),
                  changes = true },
            new { name = "wrapped text", change = (System.Action)(() => wrappedText = "Two words"),
                  changes = true },
            new { name = "image only",
                  change = (System.Action)(() => label.imagePosition = ImagePosition.ImageOnly),
                  changes = true },
        };
        Rect[] before = new Rect[0];
        int step = 0;
        foreach (var frame in frames)
        {
            frame.change();
            m_Probe.enabled = false;
            OnGUIProbe fresh = (OnGUIProbe)Calls.AddScript(TestScene.NewGameObject("fresh" + step++),
                                                           "CoroutineScripts", "OnGUIProbe");
            fresh.mode = "call";
            fresh.body = body;
            rects.Clear();
            GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
            Rect[] expected = rects.ToArray();
            fresh.enabled = false;
            m_Probe.enabled = true;
            m_Probe.body = body;
            rects.Clear();
            GUITestCalls.Dispatch(EventType.Repaint, 0, 0);
            Assert.AreEqual(3, expected.Length, frame.name);
            CollectionAssert.AreEqual(expected, rects.ToArray(), frame.name);
            bool same = before.Length == expected.Length;
            for (int i = 0; same && i < expected.Length; ++i)
                same = before[i] == expected[i];
            Assert.AreEqual(frame.changes, !same, frame.name);
            before = expected;
        }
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
