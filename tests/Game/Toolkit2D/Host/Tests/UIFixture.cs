using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// A UI scene on a 960 x 640 screen: a manager updated by hand, a UI camera that maps one screen
// pixel to one unit (screen (x, y) is world (x, y)), items with box colliders, and a trace of
// every item event, one line per frame.
public class UIFixture : SpriteFixture
{
    public const float FrameTime = 1f / 60f;
    public const int MouseKey = 323;

    protected plkUIManager manager;
    protected readonly List<string> frameEvents = new List<string>();
    protected readonly List<string> trace = new List<string>();
    readonly List<string> m_Fingers = new List<string>();
    int m_Frame;

    [SetUp]
    public void StartUI()
    {
        Native.StartInput();
        Native.SetTimeScale(1f);
        manager = Keep(new GameObject("UI Manager")).AddComponent<plkUIManager>();
        m_Frame = 0;
        m_Fingers.Clear();
        frameEvents.Clear();
        trace.Clear();
        Assert.AreEqual("", Native.LoadTimeline(""));
    }

    // The shell keeps its touches across tests: every finger a test put down is lifted.
    [TearDown]
    public void StopUI()
    {
        if (m_Fingers.Count > 0)
        {
            StringBuilder lift = new StringBuilder();
            foreach (string finger in m_Fingers)
                lift.Append(m_Frame).Append(" touch-ended ").Append(finger).Append(" 0 0\n");
            Native.LoadTimeline(lift.ToString());
            Native.PlayFrame(m_Frame, FrameTime);
        }
        Native.StopInput();
    }

    protected plkUICamera UICamera(string name, float depth)
    {
        GameObject holder = Make(name);
        holder.transform.position = new Vector3(480f, 320f, -100f);
        Camera view = holder.AddComponent<Camera>();
        view.orthographic = true;
        view.orthographicSize = 320f;
        view.nearClipPlane = 0.5f;
        view.farClipPlane = 1000f;
        view.depth = depth;
        return holder.AddComponent<plkUICamera>();
    }

    // An item with a w x h box centred on screen point (x, y), at depth z (smaller is nearer).
    protected plkUIItem Item(string name, float x, float y, float w, float h, float z = 0f)
    {
        GameObject holder = Make(name);
        holder.transform.position = new Vector3(x, y, z);
        holder.AddComponent<BoxCollider>().size = new Vector3(w, h, 1f);
        plkUIItem item = holder.AddComponent<plkUIItem>();
        Listen(item);
        return item;
    }

    // A control on the item's object, enabled once its item is set.
    protected T Control<T>(plkUIItem item)
        where T : plkUIControl
    {
        return Control<T>(item, null);
    }

    // The same, with settings made before its enable reads them.
    protected T Control<T>(plkUIItem item, System.Action<T> configure)
        where T : plkUIControl
    {
        GameObject holder = item.gameObject;
        bool active = holder.activeSelf;
        holder.SetActive(false);
        T control = holder.AddComponent<T>();
        control.uiItem = item;
        if (configure != null)
            configure(control);
        holder.SetActive(active);
        return control;
    }

    protected static plkUITouch TouchAt(int finger)
    {
        return new plkUITouch(TouchPhase.Began, finger, new Vector2(1f, 2f), Vector2.Zero, 0f);
    }

    // A press and release on the item itself: a click.
    protected static void Click(plkUIItem item)
    {
        item.BeginPress(TouchAt(0));
        item.NotifyPointerOver(item);
        item.EndPress();
    }

    protected void Listen(plkUIItem item)
    {
        string n = item.name;
        item.Pressed += () => frameEvents.Add(n + ".Pressed");
        item.PressedItem += i => frameEvents.Add(n + ".PressedItem");
        item.PressEnded += () => frameEvents.Add(n + ".PressEnded");
        item.PressEndedItem += i => frameEvents.Add(n + ".PressEndedItem");
        item.Clicked += () => frameEvents.Add(n + ".Clicked");
        item.ItemEvent += i => frameEvents.Add(n + ".ItemEvent");
        item.Released += () => frameEvents.Add(n + ".Released");
        item.ReleasedItem += i => frameEvents.Add(n + ".ReleasedItem");
        item.HoverEntered += () => frameEvents.Add(n + ".HoverEntered");
        item.HoverEnteredItem += i => frameEvents.Add(n + ".HoverEnteredItem");
        item.HoverLeft += () => frameEvents.Add(n + ".HoverLeft");
        item.HoverLeftItem += i => frameEvents.Add(n + ".HoverLeftItem");
    }

    // A timeline in screen pixels (y up), turned into the host's view points (y down).
    protected void Timeline(string text)
    {
        StringBuilder flipped = new StringBuilder();
        foreach (string line in text.Split('\n'))
        {
            string[] parts = line.Trim().Split(' ');
            if (parts.Length == 5 && parts[1].StartsWith("touch-"))
                parts[4] = (640f - float.Parse(parts[4])).ToString();
            if (parts.Length == 5 && parts[1] == "touch-began" && !m_Fingers.Contains(parts[2]))
                m_Fingers.Add(parts[2]);
            flipped.Append(string.Join(" ", parts)).Append('\n');
        }
        Assert.AreEqual("", Native.LoadTimeline(flipped.ToString()));
    }

    // One frame: its timeline events, then the manager's pass; a frame with events adds a line.
    protected void Frame(float seconds = FrameTime)
    {
        Frame(null, seconds);
    }

    // A frame whose input the action sets after the frame's reset (keys, mouse, axes).
    protected void Frame(System.Action input, float seconds = FrameTime)
    {
        Native.PlayFrame(m_Frame, seconds);
        if (input != null)
            input();
        manager.Update();
        // Coroutines (the press scale's tweens) resume after the frame's updates.
        Native.RunDelayedCalls();
        if (frameEvents.Count > 0)
            trace.Add(m_Frame + ": " + string.Join(" ", frameEvents.ToArray()));
        frameEvents.Clear();
        m_Frame++;
    }

    // A frame's input pass alone: no coroutine resumes after it.
    protected void Pass(System.Action input)
    {
        Native.PlayFrame(m_Frame, FrameTime);
        if (input != null)
            input();
        manager.Update();
        frameEvents.Clear();
        m_Frame++;
    }

    protected void Frames(int count)
    {
        for (int i = 0; i < count; i++)
            Frame();
    }

    protected string Trace()
    {
        return string.Join("\n", trace.ToArray());
    }
}
}
