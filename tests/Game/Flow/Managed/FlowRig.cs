using System;
using System.Collections.Generic;
using System.Reflection;
using VornaEngine;

namespace Game.FlowTests
{
// A scene stepped frame by frame on a clock of the test's own: each frame sets the game time,
// runs the added behaviours' Update in the order they were added, then the frame's delayed
// calls (coroutines resuming) and those of its end. The engine's real clock and the ticker's
// wall clock advance by the frame's real seconds (game seconds over the time scale, unless the
// frame gives them). The preferences start empty, with a
// cloud in memory. Everything made is destroyed by Dispose, the time scale put back and the
// preferences emptied.
public sealed class FlowRig : IDisposable
{
    public const double FrameSeconds = 1.0 / 30.0;

    readonly List<VornaEngine.Object> m_Made = new List<VornaEngine.Object>();
    readonly List<MonoBehaviour> m_Updated = new List<MonoBehaviour>();
    readonly List<MethodInfo> m_Updates = new List<MethodInfo>();
    plkFontData m_Font;
    double m_Time = 1.0;
    double m_Real;
    DateTime m_Wall = new DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind.Local);

    public FlowRig()
    {
        Native.SetDebugBuild(true);
        Native.RunDelayedCalls();
        Native.StartClock();
        Native.StepTo(m_Time);
        Time.timeScale = 1f;
        Time.fixedDeltaTime = 0.02f;
        GameController.Clock = () => m_Wall;
        FakeCloud.Install();
    }

    public double GameTime
    {
        get {
            return m_Time;
        }
    }

    public DateTime Wall
    {
        get {
            return m_Wall;
        }
    }

    public GameObject Make(string name)
    {
        GameObject made = new GameObject(name);
        m_Made.Add(made);
        return made;
    }

    public GameObject Make(string name, Transform parent)
    {
        GameObject made = Make(name);
        made.transform.parent = parent;
        return made;
    }

    public T Keep<T>(T made)
        where T : VornaEngine.Object
    {
        m_Made.Add(made);
        return made;
    }

    // A component whose Update runs every frame, after those added before it.
    public T Add<T>(GameObject on)
        where T : MonoBehaviour
    {
        T component = on.AddComponent<T>();
        Updated(component);
        return component;
    }

    public void Updated(MonoBehaviour component)
    {
        MethodInfo update = component.GetType().GetMethod(
            "Update", BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic, null,
            Type.EmptyTypes, null);
        if (update == null)
            return;
        m_Updated.Add(component);
        m_Updates.Add(update);
    }

    // A label in a font made in code.
    public plkTextMesh Label(string name, string text)
    {
        if (m_Font == null)
            m_Font = Toolkit2DTests.Fonts.Plain(Make("Font"));
        plkTextMesh label = Make(name).AddComponent<plkTextMesh>();
        label.font = m_Font;
        label.capacity = 200;
        label.text = text;
        label.Commit();
        return label;
    }

    // A sprite collection of plain quads, one per name.
    public plkSpriteCollectionData Sprites(params string[] names)
    {
        plkSpriteDefinition[] definitions = new plkSpriteDefinition[names.Length];
        for (int i = 0; i < names.Length; i++)
            definitions[i] = Toolkit2DTests.Defs.Quad(names[i], 0f, 0f, 10f, 10f);
        plkSpriteCollectionData collection = Make("Collection").AddComponent<plkSpriteCollectionData>();
        collection.displayName = "Flow sprites";
        collection.definitions = definitions;
        return collection;
    }

    public plkSprite Sprite(plkSpriteCollectionData collection, string name)
    {
        return plkBaseSprite.AddComponent<plkSprite>(Make(name), collection, 0);
    }

    public static string SpriteName(plkBaseSprite sprite)
    {
        return sprite.Collection.definitions[sprite.spriteId].name;
    }

    // Calls a behaviour's message method by name (Start and the like, which the player would).
    public static void Send(MonoBehaviour component, string message)
    {
        MethodInfo method = component.GetType().GetMethod(
            message, BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic, null,
            Type.EmptyTypes, null);
        if (method != null)
            method.Invoke(component, null);
    }

    // One frame of this many game seconds.
    public void Frame(double gameSeconds)
    {
        Frame(gameSeconds, Time.timeScale > 0f ? gameSeconds / Time.timeScale : 0.0);
    }

    // One frame of this many game and real seconds: the two need not agree by the time scale, as
    // on the frame a script changes the scale (the frame's game time ran at the old one).
    public void Frame(double gameSeconds, double realSeconds)
    {
        m_Wall = m_Wall.AddSeconds(realSeconds);
        m_Real += realSeconds;
        Native.SetRealTime(m_Real);
        m_Time += gameSeconds;
        Native.StepTo(m_Time);
        for (int i = 0; i < m_Updated.Count; i++)
        {
            if (m_Updated[i] != null && m_Updated[i].enabled)
                m_Updates[i].Invoke(m_Updated[i], null);
        }
        Native.Animate(m_Time);
        Native.RunDelayedCalls();
        Native.RunEndOfFrame();
    }

    // Real seconds per frame of RunReal and RunUntil, game seconds per frame of RunGame.
    public double frameSeconds = FrameSeconds;

    // A frame of frameSeconds real seconds on which a script changed the speed: its game time ran
    // at the old scale, the scripts after it see the new one.
    public void SpeedChangeFrame(float from, float to)
    {
        Time.timeScale = to;
        Frame(from * frameSeconds, frameSeconds);
    }

    // Frames of frameSeconds real seconds (game seconds scaled by the time scale) until this many
    // real seconds have passed.
    public void RunReal(double realSeconds)
    {
        int frames = (int)Math.Round(realSeconds / frameSeconds);
        for (int i = 0; i < frames; i++)
            Frame(frameSeconds * Time.timeScale, frameSeconds);
    }

    // Frames of frameSeconds game seconds.
    public void RunGame(double gameSeconds)
    {
        int frames = (int)Math.Round(gameSeconds / frameSeconds);
        for (int i = 0; i < frames; i++)
            Frame(frameSeconds);
    }

    // Real-time frames until the condition holds after one; the real seconds that took, or -1
    // when it still fails after the limit.
    public double RunUntil(Func<bool> done, double limitRealSeconds)
    {
        double real = 0.0;
        while (real < limitRealSeconds)
        {
            Frame(frameSeconds * Time.timeScale, frameSeconds);
            real += frameSeconds;
            if (done())
                return real;
        }
        return -1.0;
    }

    public void Dispose()
    {
        for (int i = m_Made.Count - 1; i >= 0; i--)
        {
            if (m_Made[i] != null)
                VornaEngine.Object.DestroyImmediate(m_Made[i]);
        }
        m_Made.Clear();
        Time.timeScale = 1f;
        Time.fixedDeltaTime = 0.02f;
        GameController.Clock = GameController.EngineClock;
        Native.StopClock();
        CloudPrefs.Cloud = null;
        PlayerPrefs.DeleteAll();
    }
}
}
