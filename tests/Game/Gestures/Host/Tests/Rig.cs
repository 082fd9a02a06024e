using System.Collections.Generic;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// A driver on a scripted source, stepped frame by frame at 1/64 s, with recognizers and emitters
// updated after it in the order they were added, as the player's script order would run them.
// Everything it made is destroyed by Dispose.
public sealed class Rig : System.IDisposable
{
    public const double FrameTime = 1.0 / 64.0;

    readonly List<Object> m_Made = new List<Object>();
    readonly List<MonoBehaviour> m_Updated = new List<MonoBehaviour>();
    readonly List<System.Action> m_Starts = new List<System.Action>();
    readonly List<System.Action> m_Updates = new List<System.Action>();
    public readonly Touchwise driver;
    public readonly FingerTimeline timeline = new FingerTimeline();
    public readonly GestureTrace trace = new GestureTrace();
    int m_Frame;

    public Rig() : this(5)
    {
    }

    public Rig(int fingers)
    {
        Native.SetDebugBuild(true);
        Native.RunDelayedCalls();
        Native.StartClock();
        GameObject template = Make("ScriptedSource");
        template.AddComponent<ScriptedFingerSource>().fingers = fingers;
        GameObject driverObject = Make("Gestures");
        driverObject.AddComponent<SourceSelector>().source = template.GetComponent<ScriptedFingerSource>();
        driver = driverObject.AddComponent<Touchwise>();
        m_Made.Add(driver.InputSource != null ? driver.InputSource.gameObject : null);
        // Frame 0 of the tracks is the first Step.
        timeline.Origin = Time.frameCount + 1;
        trace.Origin = timeline.Origin;
        FingerTimeline.Current = timeline;
        trace.Listen();
    }

    public GameObject Make(string name)
    {
        GameObject made = new GameObject(name);
        m_Made.Add(made);
        return made;
    }

    // A component started as the player would, updated every Step after the driver.
    public T Add<T>(GameObject on)
        where T : MonoBehaviour
    {
        T component = on.AddComponent<T>();
        m_Updated.Add(component);
        m_Starts.Add(Message(component, "Start"));
        m_Updates.Add(Message(component, "Update"));
        return component;
    }

    // The component's message method, public or not as the engine finds it, bound once so that a
    // frame allocates nothing.
    static System.Action Message(MonoBehaviour component, string name)
    {
        const System.Reflection.BindingFlags kAny = System.Reflection.BindingFlags.Instance |
                                                    System.Reflection.BindingFlags.Public |
                                                    System.Reflection.BindingFlags.NonPublic;
        System.Reflection.MethodInfo method =
            component.GetType().GetMethod(name, kAny, null, System.Type.EmptyTypes, null);
        return method != null
                   ? (System.Action)System.Delegate.CreateDelegate(typeof(System.Action), component, method)
                   : null;
    }

    // A component made by another one (a set-up's recognizers): started now, updated every Step.
    public void Adopt(MonoBehaviour component)
    {
        m_Updated.Add(component);
        System.Action start = Message(component, "Start");
        m_Starts.Add(null);
        m_Updates.Add(Message(component, "Update"));
        if (start != null)
            start();
    }

    public void StartAll()
    {
        for (int i = 0; i < m_Starts.Count; i++)
        {
            if (m_Starts[i] != null)
                m_Starts[i]();
        }
    }

    // Frame n of the tracks: the clock at n / 64 s, the driver, then every added component.
    public void Step()
    {
        Native.StepTo(1.0 + m_Frame * FrameTime);
        m_Frame++;
        driver.Update();
        for (int i = 0; i < m_Updated.Count; i++)
        {
            if (m_Updates[i] != null && m_Updated[i] != null && m_Updated[i].enabled)
                m_Updates[i]();
        }
    }

    public void Steps(int count)
    {
        for (int i = 0; i < count; i++)
            Step();
    }

    public int Frame
    {
        get {
            return m_Frame - 1;
        }
    }

    public void Dispose()
    {
        trace.Stop();
        FingerTimeline.Current = new FingerTimeline();
        for (int i = m_Made.Count - 1; i >= 0; i--)
        {
            if (m_Made[i] != null)
                Object.DestroyImmediate(m_Made[i]);
        }
        m_Made.Clear();
        Native.StopClock();
    }
}
}
