using System;
using System.Reflection;
using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
// Sliders, scrollbars, groups and scroll views run by a script's OnGUI under the engine's GUI
// manager, with the repeat timing on a test clock.
[TestFixture]
public class GUIScrollingTests
{
    static readonly DateTime kStart = new DateTime(2026, 1, 1, 12, 0, 0);
    static DateTime s_Now;
    GUISkin m_Skin;
    OnGUIProbe m_Probe;

    static void SetClock(Func<DateTime> clock)
    {
        Type type = typeof(GUI).Assembly.GetType("VornaEngine.GUIClock");
        type.GetMethod("SetClock", BindingFlags.NonPublic | BindingFlags.Static)
            .Invoke(null, new object[] { clock });
    }

    [SetUp]
    public void StartGUI()
    {
        GUITestCalls.StartGUI();
        s_Now = kStart;
        SetClock(() => s_Now);
        m_Skin = ScriptableObject.CreateInstance<GUISkin>();
        m_Skin.BuildStyleTable();
        // Arrow buttons 10 px, scroll view bars 15 px.
        m_Skin.horizontalScrollbarLeftButton.fixedWidth = 10;
        m_Skin.horizontalScrollbarRightButton.fixedWidth = 10;
        m_Skin.verticalScrollbarUpButton.fixedHeight = 10;
        m_Skin.verticalScrollbarDownButton.fixedHeight = 10;
        m_Skin.horizontalScrollbar.fixedHeight = 15;
        m_Skin.verticalScrollbar.fixedWidth = 15;
        m_Probe =
            (OnGUIProbe)Calls.AddScript(TestScene.NewGameObject("gui"), "CoroutineScripts", "OnGUIProbe");
        m_Probe.mode = "call";
        m_Value = 0f;
        m_Scroll = Vector2.Zero;
    }

    [TearDown]
    public void StopGUI()
    {
        TestScene.Clear();
        GUITestCalls.StopGUI();
        SetClock(null);
    }

    // Runs the body in every pass (each event comes after a Layout pass) with the test skin.
    void OnGUI(Action body)
    {
        m_Probe.body = () =>
        {
            GUI.skin = m_Skin;
            body();
        };
    }

    static void Send(EventType type, float x, float y, float deltaX = 0f, float deltaY = 0f)
    {
        GUITestCalls.DispatchEvent(type, x, y, deltaX, deltaY, 0, '\0', 0);
    }

    static void RepaintAt(int milliseconds, float x, float y)
    {
        s_Now = kStart.AddMilliseconds(milliseconds);
        Send(EventType.Repaint, x, y);
    }

    // A horizontal scrollbar at (0, 0, 120, 20): its trough is (10, 0, 100, 20), one pixel per
    // value over 0..100 with a thumb of 10.
    float m_Value;
    void Scrollbar(float start = 0f, float end = 100f)
    {
        OnGUI(() => m_Value = GUI.HorizontalScrollbar(new Rect(0, 0, 120, 20), m_Value, 10f, start, end));
    }

    [Test]
    public void ATroughPressPagesThenRepeatsAfter250AndEvery30Milliseconds()
    {
        Scrollbar();
        Send(EventType.MouseDown, 80, 10);
        Assert.AreEqual(9f, m_Value, 1e-4f);
        int[] times = { 0, 249, 250, 260, 279, 280, 400 };
        float[] values = { 9f, 9f, 18f, 18f, 18f, 27f, 36f };
        for (int i = 0; i < times.Length; i++)
        {
            RepaintAt(times[i], 80, 10);
            Assert.AreEqual(values[i], m_Value, 1e-4f, "repaint at " + times[i] + " ms");
        }
        Send(EventType.MouseUp, 80, 10);
        RepaintAt(1000, 80, 10);
        Assert.AreEqual(36f, m_Value, 1e-4f);
        // Left of the thumb it pages back.
        Send(EventType.MouseDown, 15, 10);
        Assert.AreEqual(27f, m_Value, 1e-4f);
        Send(EventType.MouseUp, 15, 10);
    }

    [Test]
    public void AHeldTroughPressStopsOnTheThumbAndAcrossIt()
    {
        Scrollbar();
        m_Value = 50f;
        Send(EventType.MouseDown, 100, 10);
        Assert.AreEqual(59f, m_Value, 1e-4f);
        // Pointer moved to the other side of the thumb: no paging.
        RepaintAt(300, 30, 10);
        Assert.AreEqual(59f, m_Value, 1e-4f);
        // Onto the thumb (69..79): the press ends.
        RepaintAt(400, 75, 10);
        Assert.AreEqual(0, GUIUtility.hotControl);
    }

    [Test]
    public void AHeldArrowStepsAtOnceAfter250AndEvery30Milliseconds()
    {
        Scrollbar();
        Send(EventType.MouseDown, 115, 10);
        int[] times = { 0, 100, 250, 270, 280 };
        float[] values = { 10f, 10f, 20f, 20f, 30f };
        for (int i = 0; i < times.Length; i++)
        {
            RepaintAt(times[i], 115, 10);
            Assert.AreEqual(values[i], m_Value, 1e-4f, "repaint at " + times[i] + " ms");
        }
        s_Now = kStart.AddMilliseconds(290);
        Send(EventType.MouseUp, 115, 10);
        // The next press steps at once again.
        Send(EventType.MouseDown, 115, 10);
        float before = m_Value;
        RepaintAt(291, 115, 10);
        Assert.AreEqual(before + 10f, m_Value, 1e-4f);
        Send(EventType.MouseUp, 115, 10);
    }

    [Test]
    public void AReversedScrollbarsArrowsStepTheOtherWay()
    {
        Scrollbar(100f, 0f);
        m_Value = 50f;
        Send(EventType.MouseDown, 5, 10);
        RepaintAt(0, 5, 10);
        Send(EventType.MouseUp, 5, 10);
        Assert.AreEqual(60f, m_Value, 1e-4f);
        Send(EventType.MouseDown, 115, 10);
        RepaintAt(10, 115, 10);
        Send(EventType.MouseUp, 115, 10);
        Assert.AreEqual(50f, m_Value, 1e-4f);
    }

    [Test]
    public void ScrollbarValuesAreClampedToTheRangeLessTheThumb()
    {
        // start, end, size, value, expected. A thumb larger than its range puts the upper bound
        // below the lower one: a value of 0 or more becomes it, a negative one the lower bound.
        float[,] cases = {
            { 0, 100, 10, 95, 90 }, { 0, 100, 10, -5, 0 },     { 100, 0, 10, 95, 90 },
            { 100, 0, 10, -5, 0 },  { 0, 100, 200, 0, -100 },  { 0, 100, 200, 50, -100 },
            { 0, 100, 200, -5, 0 }, { 100, 0, 200, 50, -100 },
        };
        for (int i = 0; i < cases.GetLength(0); i++)
        {
            float start = cases[i, 0], end = cases[i, 1], size = cases[i, 2], given = cases[i, 3];
            // Each pass clamps the given value (fed back, a too-large thumb would swap it each pass).
            OnGUI(() => m_Value = GUI.HorizontalScrollbar(new Rect(0, 0, 120, 20), given, size, start, end));
            Send(EventType.Repaint, -50, -50);
            Assert.AreEqual(cases[i, 4], m_Value, 1e-4f, "case " + i);
        }
    }

    // A slider at (0, 0, 200, 20) over 0..100: two pixels per value, a thumb without width.
    [Test]
    public void SliderPressesDragOrJumpAndAThinThumbIsGrabbedWithin6Pixels()
    {
        OnGUI(() => m_Value = GUI.HorizontalSlider(new Rect(0, 0, 200, 20), m_Value, 0f, 100f));
        // press x, drag x, value after the press, value after the drag (starting at 10).
        float[,] cases = {
            { 20, 30, 10, 15 },       // on the thumb: the drag moves it by 10 px / 2
            { 25, 25, 10, 10 },       // 5 px off the thin thumb still grabs it
            { 27, 37, 13.5f, 18.5f }, // beyond 6 px it jumps under the pointer, then drags
            { 20, 400, 10, 100 },     // clamped
        };
        for (int i = 0; i < cases.GetLength(0); i++)
        {
            m_Value = 10f;
            Send(EventType.MouseDown, cases[i, 0], 10);
            Assert.AreEqual(cases[i, 2], m_Value, 1e-4f, "press, case " + i);
            Assert.AreNotEqual(0, GUIUtility.hotControl);
            Send(EventType.MouseDrag, cases[i, 1], 10);
            Assert.AreEqual(cases[i, 3], m_Value, 1e-4f, "drag, case " + i);
            Send(EventType.MouseUp, cases[i, 1], 10);
            Assert.AreEqual(0, GUIUtility.hotControl);
        }
    }

    [Test]
    public void ThumbRectangles()
    {
        GUIStyle trough = new GUIStyle();
        trough.padding = new RectOffset(2, 4, 3, 5);
        GUIStyle thumb = new GUIStyle();
        thumb.fixedWidth = 6;
        thumb.fixedHeight = 8;
        Rect p = new Rect(10, 20, 106, 58);
        // value, size, start, end, horizontal: the expected thumb. Horizontally 100 px of travel
        // less the 6-px thumb over 100 values; vertically 50 less 8.
        object[,] cases = {
            { 25f, 10f, 0f, 100f, true, new Rect(25 * 0.94f + 12, 23, 10 * 0.94f + 6, 50) },
            // Reversed: from the far end, over the whole height.
            { 25f, 10f, 100f, 0f, true, new Rect((35 - 100) * -0.94f + 12, 20, 10 * 0.94f + 6, 58) },
            { 25f, 10f, 0f, 100f, false, new Rect(12, 25 * 0.42f + 23, 100, 10 * 0.42f + 8) },
            { 25f, 10f, 100f, 0f, false, new Rect(12, (35 - 100) * -0.42f + 23, 100, 10 * 0.42f + 8) },
        };
        for (int i = 0; i < cases.GetLength(0); i++)
        {
            SliderHandler handler =
                new SliderHandler(p, (float)cases[i, 0], (float)cases[i, 1], (float)cases[i, 2],
                                  (float)cases[i, 3], trough, thumb, (bool)cases[i, 4], 1);
            Rect expected = (Rect)cases[i, 5];
            Rect got = handler.ThumbRect();
            Assert.AreEqual(expected.x, got.x, 1e-3f, "x, case " + i);
            Assert.AreEqual(expected.y, got.y, 1e-3f, "y, case " + i);
            Assert.AreEqual(expected.width, got.width, 1e-3f, "width, case " + i);
            Assert.AreEqual(expected.height, got.height, 1e-3f, "height, case " + i);
        }
        // A 6-px thumb is grabbed 12 wide around its centre.
        SliderHandler thin = new SliderHandler(p, 0f, 0f, 0f, 100f, trough, thumb, true, 1);
        Rect grab = thin.ThumbSelectionRect();
        Assert.AreEqual(thin.ThumbRect().x - 3f, grab.x, 1e-4f);
        Assert.AreEqual(12f, grab.width);
    }

    [Test]
    public void AnEmptySliderIgnoresPresses()
    {
        m_Value = 5f;
        OnGUI(() => m_Value = GUI.HorizontalSlider(new Rect(0, 0, 200, 20), m_Value, 5f, 5f));
        Send(EventType.MouseDown, 100, 10);
        Assert.AreEqual(5f, m_Value);
        Assert.AreEqual(0, GUIUtility.hotControl);
        Assert.DoesNotThrow(() => Send(EventType.Repaint, 100, 10));
    }

    [Test]
    public void AGroupMovesItsControlsAndNestsInScreenSpace()
    {
        Vector2 inner = Vector2.Zero;
        OnGUI(() =>
              {
                  GUI.BeginGroup(new Rect(10, 20, 300, 200));
                  GUI.BeginGroup(new Rect(5, 5, 50, 50));
                  inner = GUIUtility.GUIToScreenPoint(new Vector2(1, 2));
                  GUI.EndGroup();
                  GUI.EndGroup();
              });
        Send(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Vector2(16, 27), inner);
    }

    // A scroll view at (0, 0, 100, 100) with the test skin's 15-px bars.
    Vector2 m_Scroll;
    Vector2 m_Origin;
    void ScrollView(Rect view, bool handleWheel = true)
    {
        OnGUI(() =>
              {
                  m_Scroll = GUI.BeginScrollView(new Rect(0, 0, 100, 100), m_Scroll, view);
                  m_Origin = GUIUtility.GUIToScreenPoint(Vector2.Zero);
                  GUI.EndScrollView(handleWheel);
              });
    }

    [Test]
    public void TheWheelScrolls20PixelsPerUnitClampedToTheView()
    {
        ScrollView(new Rect(0, 0, 80, 500));
        Send(EventType.ScrollWheel, 50, 50, 0, 3);
        Send(EventType.Repaint, 50, 50);
        Assert.AreEqual(new Vector2(0, 60), m_Scroll);
        Assert.AreEqual(new Vector2(0, -60), m_Origin);
        for (int i = 0; i < 30; i++)
            Send(EventType.ScrollWheel, 50, 50, 0, 3);
        Send(EventType.Repaint, 50, 50);
        Assert.AreEqual(new Vector2(0, 400), m_Scroll);
        // Outside the view, or with the wheel turned off, nothing moves.
        Send(EventType.ScrollWheel, 150, 50, 0, -3);
        ScrollView(new Rect(0, 0, 80, 500), false);
        Send(EventType.ScrollWheel, 50, 50, 0, -3);
        Send(EventType.Repaint, 50, 50);
        Assert.AreEqual(new Vector2(0, 400), m_Scroll);
    }

    static Rect VisibleArea()
    {
        MethodInfo top = typeof(GUI).GetMethod("TopScrollView", BindingFlags.NonPublic | BindingFlags.Static);
        object record = top.Invoke(null, null);
        return (Rect)record.GetType()
            .GetField("visibleRect", BindingFlags.NonPublic | BindingFlags.Instance)
            .GetValue(record);
    }

    [Test]
    public void ScrollbarsShowOnlyWhereTheViewDoesNotFit()
    {
        // view width, view height, visible width, visible height
        float[,] cases = {
            { 90, 90, 100, 100 }, // fits: no bars
            { 200, 80, 100, 85 }, // wider: the horizontal bar
            { 80, 200, 85, 100 }, // taller: the vertical bar
            { 200, 88, 85, 85 },  // wider, and taller than what the horizontal bar leaves: both
            { 95, 200, 85, 85 },  // taller, and then wider than what the vertical bar leaves: both
        };
        for (int i = 0; i < cases.GetLength(0); i++)
        {
            Rect visible = new Rect();
            Rect view = new Rect(0, 0, cases[i, 0], cases[i, 1]);
            m_Scroll = Vector2.Zero;
            OnGUI(() =>
                  {
                      GUI.BeginScrollView(new Rect(0, 0, 100, 100), m_Scroll, view,
                                          m_Skin.horizontalScrollbar, m_Skin.verticalScrollbar);
                      visible = VisibleArea();
                      GUI.EndScrollView();
                  });
            Send(EventType.Repaint, -10, -10);
            Assert.AreEqual(new Vector2(cases[i, 2], cases[i, 3]), new Vector2(visible.width, visible.height),
                            "case " + i);
        }
    }

    [Test]
    public void ScrollToShowsARectangleAndCentresOneTooTall()
    {
        bool moved = false;
        Rect target = new Rect();
        float maxStep = float.PositiveInfinity;
        OnGUI(() =>
              {
                  m_Scroll =
                      GUI.BeginScrollView(new Rect(0, 0, 100, 100), m_Scroll, new Rect(0, 0, 80, 1000));
                  moved = GUI.ScrollTowards(target, maxStep);
                  GUI.EndScrollView();
              });
        target = new Rect(0, 10, 10, 10);
        Send(EventType.Repaint, 0, 0);
        Assert.IsFalse(moved);
        Assert.AreEqual(Vector2.Zero, m_Scroll);

        target = new Rect(0, 300, 10, 20);
        maxStep = 0f;
        Send(EventType.Repaint, 0, 0);
        Assert.IsTrue(moved);
        Send(EventType.Repaint, 0, 0);
        Assert.AreEqual(Vector2.Zero, m_Scroll);

        maxStep = float.PositiveInfinity;
        Send(EventType.Repaint, 0, 0);
        Send(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Vector2(0, 220), m_Scroll);

        // 300 tall in a 100 view: its middle 100 shows.
        target = new Rect(0, 500, 10, 300);
        Send(EventType.Repaint, 0, 0);
        Send(EventType.Repaint, 0, 0);
        Assert.AreEqual(new Vector2(0, 600), m_Scroll);
    }

    [Test]
    public void EndScrollViewWithoutABeginFails()
    {
        Exception caught = null;
        OnGUI(() =>
              {
                  try
                  {
                      GUI.EndScrollView();
                  }
                  catch (Exception e)
                  {
                      caught = e;
                  }
              });
        Send(EventType.Repaint, 0, 0);
        Assert.IsInstanceOf<InvalidOperationException>(caught);
    }
}
}
