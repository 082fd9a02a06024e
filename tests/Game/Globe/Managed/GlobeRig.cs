using System;
using System.Collections.Generic;
using System.Reflection;
using VornaEngine;

namespace Game.GlobeTests
{
// A scene stepped frame by frame on a clock of the test's own, with input on a screen of the
// given size: each frame sets the game time, runs the added behaviours' Update in the order they
// were added, then the frame's delayed calls (coroutines resuming) and those of its end, then
// ends the frame's input. Everything made is destroyed by Dispose and the time scale put back.
public sealed class GlobeRig : IDisposable
{
    public const double FrameSeconds = 1.0 / 30.0;
    public const int MouseKey = 323;

    readonly List<VornaEngine.Object> m_Made = new List<VornaEngine.Object>();
    readonly List<MonoBehaviour> m_Updated = new List<MonoBehaviour>();
    readonly List<MethodInfo> m_Updates = new List<MethodInfo>();
    double m_Time = 1.0;
    double m_Real;

    public GlobeRig() : this(960, 640)
    {
    }

    public GlobeRig(int width, int height)
    {
        Native.SetDebugBuild(true);
        Native.RunDelayedCalls();
        Native.StartInput(width, height);
        Native.StartPhysics();
        Native.StartClock();
        Native.StepTo(m_Time);
        Time.timeScale = 1f;
        Time.fixedDeltaTime = 0.02f;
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

    // Calls a behaviour's message method by name (Start and the like, which the player would).
    public static void Send(MonoBehaviour component, string message)
    {
        MethodInfo method = component.GetType().GetMethod(
            message, BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic, null,
            Type.EmptyTypes, null);
        if (method != null)
            method.Invoke(component, null);
    }

    // One frame of this many game seconds; the engine's real clock moves by them over the time
    // scale.
    public void Frame(double gameSeconds)
    {
        Frame(gameSeconds, Time.timeScale > 0f ? gameSeconds / Time.timeScale : 0.0);
    }

    // One frame of this many game and real seconds: the two need not agree by the time scale, as
    // on the frame a script changes the scale (the frame's game time ran at the old one) or
    // while the game is stopped.
    public void Frame(double gameSeconds, double realSeconds)
    {
        m_Real += realSeconds;
        Native.SetRealTime(m_Real);
        m_Time += gameSeconds;
        Native.StepTo(m_Time);
        for (int i = 0; i < m_Updated.Count; i++)
        {
            if (m_Updated[i] != null && m_Updated[i].enabled && m_Updated[i].gameObject.activeInHierarchy)
                m_Updates[i].Invoke(m_Updated[i], null);
        }
        Native.RunDelayedCalls();
        Native.RunEndOfFrame();
        Native.ResetInputAfterFrame();
    }

    // Frames of FrameSeconds real seconds (game seconds scaled by the time scale).
    public void RunReal(double realSeconds)
    {
        int frames = (int)Math.Round(realSeconds / FrameSeconds);
        for (int i = 0; i < frames; i++)
            Frame(FrameSeconds * Time.timeScale, FrameSeconds);
    }

    public void Dispose()
    {
        for (int i = m_Made.Count - 1; i >= 0; i--)
        {
            if (m_Made[i] != null)
                VornaEngine.Object.DestroyImmediate(m_Made[i]);
        }
        m_Made.Clear();
        Native.RunDelayedCalls();
        Time.timeScale = 1f;
        Time.fixedDeltaTime = 0.02f;
        Native.StopClock();
        Native.StopPhysics();
        Native.StopInput();
    }
}
}
