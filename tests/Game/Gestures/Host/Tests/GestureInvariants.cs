using System.Collections.Generic;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// Checks every gesture report while it listens: a phased gesture reports Started, Updated..., Ended;
// a one-shot gesture at most once between two returns to Idle; a drag's Started and Updated moves
// sum to its total movement and a twist's reported turns to its total rotation.
public sealed class GestureInvariants
{
    readonly Dictionary<Gesture, GesturePhase> m_Phase = new Dictionary<Gesture, GesturePhase>();
    readonly Dictionary<Gesture, Vector2> m_Moved = new Dictionary<Gesture, Vector2>();
    readonly Dictionary<Gesture, float> m_Turned = new Dictionary<Gesture, float>();
    readonly HashSet<Gesture> m_Reported = new HashSet<Gesture>();
    readonly List<string> m_Faults = new List<string>();
    readonly GestureHandler m_OnReport;
    readonly GestureHandler m_OnState;

    public GestureInvariants()
    {
        m_OnReport = Report;
        m_OnState = State;
        Touchwise.OnGestureEvent += m_OnReport;
    }

    public List<string> Faults
    {
        get {
            return m_Faults;
        }
    }

    // After the recognizer's Start, when its gestures exist.
    public void Watch<T>(TypedGestureRecognizer<T> recognizer)
        where T : Gesture, new()
    {
        for (int i = 0; i < recognizer.Gestures.Count; i++)
            recognizer.Gestures[i].StateChanged += m_OnState;
    }

    public void Stop()
    {
        Touchwise.OnGestureEvent -= m_OnReport;
        foreach (KeyValuePair<Gesture, GesturePhase> open in m_Phase)
        {
            if (open.Value == GesturePhase.Started || open.Value == GesturePhase.Updated)
                m_Faults.Add(open.Key.Recognizer.EventMessageName + " never ended");
        }
    }

    void Fault(Gesture g, string what)
    {
        m_Faults.Add("f" + Time.frameCount + " " + g.Recognizer.EventMessageName + ": " + what);
    }

    static bool Near(Vector2 a, Vector2 b)
    {
        return (a - b).sqrMagnitude < 1e-6f;
    }

    void Report(Gesture g)
    {
        PhasedGesture phased = g as PhasedGesture;
        if (phased == null)
        {
            if (!m_Reported.Add(g))
                Fault(g, "one-shot reported twice in one cycle");
            return;
        }
        GesturePhase last;
        if (!m_Phase.TryGetValue(g, out last))
            last = GesturePhase.None;
        GesturePhase now = phased.Phase;
        bool open = last == GesturePhase.Started || last == GesturePhase.Updated;
        if (now == GesturePhase.Started ? open : !open)
            Fault(g, now + " after " + last);
        m_Phase[g] = now;
        DragGesture drag = g as DragGesture;
        TwistGesture twist = g as TwistGesture;
        if (now == GesturePhase.Started)
        {
            m_Moved[g] = Vector2.Zero;
            m_Turned[g] = 0f;
        }
        if (drag != null && now != GesturePhase.Ended)
            m_Moved[g] = m_Moved[g] + drag.Movement;
        if (drag != null && now == GesturePhase.Ended && !Near(m_Moved[g], drag.TotalMovement))
            Fault(g, "moves sum to " + m_Moved[g] + ", total " + drag.TotalMovement);
        if (twist != null && now == GesturePhase.Updated)
            m_Turned[g] = m_Turned[g] + twist.RotationDelta;
        if (twist != null && now == GesturePhase.Ended &&
            System.Math.Abs(m_Turned[g] - twist.TotalRotation) > 1e-3f)
            Fault(g, "turns sum to " + m_Turned[g] + ", total " + twist.TotalRotation);
    }

    void State(Gesture g)
    {
        if (g.State != GestureState.Idle)
            return;
        m_Reported.Remove(g);
    }
}
}
