using System.Globalization;
using Orvo;
using VornaEngine;

// The decorative components at 64 Hz, their effect jobs stepped by a light manager with its
// light handling off: each spinner's turn over one second; two ambient loops; the configurable
// spinner's drift; one pulse object left alone (five pulses, then rest at 0.5) and one disabled
// during its third pulse (back to white within 0.2 s, no further pulse).
public class DecorProbe : MonoBehaviour
{
    Transform[] m_Spinners;
    string[] m_Names = { "AmbientLoopSpinner", "FastZSpinner", "SlowYSpinner", "ReverseYSpinner" };
    AmbientLoopSpinner m_SecondLoop;
    PulseEffect m_Pulse;
    PulseEffect m_Stopped;
    int m_LastRepeats;
    int m_StoppedRepeats;
    int m_Frame;
    int m_StartFrame = -1;

    static void Line(string text)
    {
        Debug.Log("ScenesProbe " + text);
    }

    static string F(float v)
    {
        return v.ToString("0.###", CultureInfo.InvariantCulture);
    }

    static string C(Color c)
    {
        return "(" + F(c.r) + ", " + F(c.g) + ", " + F(c.b) + ", " + F(c.a) + ")";
    }

    public void Start()
    {
        Application.targetFrameRate = 64;
        LightGlobalsManager manager = new GameObject("Effects").AddComponent<LightGlobalsManager>();
        manager.useMainLight = false;

        m_Spinners = new Transform[m_Names.Length];
        m_Spinners[0] = new GameObject("Loop").AddComponent<AmbientLoopSpinner>().transform;
        m_Spinners[1] = new GameObject("FastZ").AddComponent<FastZSpinner>().transform;
        m_Spinners[2] = new GameObject("SlowY").AddComponent<SlowYSpinner>().transform;
        m_Spinners[3] = new GameObject("ReverseY").AddComponent<ReverseYSpinner>().transform;
        m_SecondLoop = new GameObject("SecondLoop").AddComponent<AmbientLoopSpinner>();

        m_Pulse = ProbeMeshes.Renderable("Pulse", ProbeMeshes.Quad(0f)).AddComponent<PulseEffect>();
        m_Stopped = ProbeMeshes.Renderable("StoppedPulse", ProbeMeshes.Quad(0f)).AddComponent<PulseEffect>();
        m_LastRepeats = m_StoppedRepeats = 4;
    }

    static int ActiveJobs()
    {
        int n = 0;
        int pool = OrvoEffect.effectPool;
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(pool); node != OrvoPooledNode.ActiveEnd(pool);
             node = node.next)
            ++n;
        return n;
    }

    static void Drift()
    {
        int before = ActiveJobs();
        ConfigurableSpinner still = new GameObject("NoDrift").AddComponent<ConfigurableSpinner>();
        still.driftVelocity = new Vector4(0f, 0f, 1f, 0f);
        still.Start();
        int afterStill = ActiveJobs();
        ConfigurableSpinner drifting = new GameObject("Drift").AddComponent<ConfigurableSpinner>();
        drifting.driftVelocity = new Vector4(0.1f, 0f, 0f, 0f);
        drifting.Start();
        Line("configurable spinner drift (0, 0, 1, 0) starts " + (afterStill - before) +
             " jobs, (0.1, 0, 0, 0) starts " + (ActiveJobs() - afterStill));
        still.enabled = false;
        drifting.enabled = false;
    }

    public void LateUpdate()
    {
        ++m_Frame;
        // From the third frame on every frame is 1/64 s.
        if (m_Frame < 3)
            return;
        if (m_StartFrame < 0)
        {
            m_StartFrame = m_Frame;
            for (int i = 0; i < m_Spinners.Length; ++i)
                m_Spinners[i].localRotation = Quaternion.Identity;
            Line("ambient loops: " + Loop(m_Spinners[0].gameObject) + "; " + Loop(m_SecondLoop.gameObject) +
                 "; the class-wide source is the second's: " +
                 (AmbientLoopSpinner.source == m_SecondLoop.GetComponent<AudioSource>()));
            Drift();
        }
        int n = m_Frame - m_StartFrame;
        float t = n / 64f;
        if (n == 64)
            for (int i = 0; i < m_Spinners.Length; ++i)
                Line(m_Names[i] + " after 1 s at " + V(m_Spinners[i].localEulerAngles));

        if (m_Pulse.repeats != m_LastRepeats)
            Line("after " + F(t) + " s the pulse has " + m_Pulse.repeats + " repeats left");
        m_LastRepeats = m_Pulse.repeats;
        if (m_Stopped.repeats != m_StoppedRepeats)
            Line("after " + F(t) + " s the stopped pulse has " + m_Stopped.repeats + " repeats left");
        m_StoppedRepeats = m_Stopped.repeats;
        // In its third pulse (1.5 to 2.25 s from its start).
        if (n == 120)
        {
            m_Stopped.gameObject.SetActive(false);
            Line("after " + F(t) + " s the second pulse object is switched off at tint " +
                 C(m_Stopped.GetColorVector()));
        }
        if (n == 136)
            Line("after " + F(t) + " s its tint is " + C(m_Stopped.GetColorVector()));
        if (n == 300)
        {
            Line("after " + F(t) + " s the pulse rests at tint " + C(m_Pulse.GetColorVector()) +
                 ", the stopped one at " + C(m_Stopped.GetColorVector()));
            Line("done");
        }
    }

    static string Loop(GameObject o)
    {
        return o.name + " has " + o.GetComponents<AudioSource>().Length + " source";
    }

    static string V(Vector3 v)
    {
        return "(" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + ")";
    }
}
