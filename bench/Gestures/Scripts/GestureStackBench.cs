using System;
using System.Diagnostics;
using VornaEngine;
using Debug = VornaEngine.Debug;

namespace GesturesBench
{
using Gestures;

// The per-frame gesture stack (the driver, the four emitters, a probe recognizer in each of the
// cluster, exclusive and per-finger modes, every picker over the camera) with 1, 2 and 5 moving
// fingers over a collider, timed frame by frame; then, in the same frame, the ray casts and
// messages the stack made, alone: the same picker casts at the fingers and the same number of
// messages to the same receiver. Prints one line per finger count and quits.
public class GestureStackBench : MonoBehaviour
{
    const int WarmFrames = 64;
    const int MeasuredFrames = 512;
    static readonly int[] s_FingerCounts = { 1, 2, 5 };

    Touchwise m_Driver;
    FingerEventEmitter[] m_Emitters;
    BenchProbe[] m_Probes;
    ScreenPicker m_Picker;
    GameObject m_Target;
    readonly FingerDownEvent m_Event = new FingerDownEvent();
    readonly int[] m_MotionFrame = new int[5];
    int m_Phase = -1;
    int m_PhaseFrame;
    long m_Bytes;
    int m_FrameCasts;
    int m_FrameSends;
    readonly Stopwatch m_Stack = new Stopwatch();
    readonly Stopwatch m_Alone = new Stopwatch();
    int m_StackCasts;
    int m_StackSends;

    T Part<T>(GameObject holder)
        where T : MonoBehaviour
    {
        T part = holder.AddComponent<T>();
        // The benchmark runs it; the engine must not.
        part.enabled = false;
        return part;
    }

    ScreenPicker Picker(GameObject holder)
    {
        ScreenPicker picker = holder.AddComponent<ScreenPicker>();
        picker.Cameras = new Camera[] { Camera.MainCamera };
        return picker;
    }

    public void Start()
    {
        Application.targetFrameRate = 64;
        m_Target = GameObject.Find("Target");
        GameObject template = new GameObject("BenchSource");
        BenchFingerSource source = template.AddComponent<BenchFingerSource>();
        GameObject driverObject = new GameObject("Gestures");
        driverObject.SetActive(false);
        m_Driver = driverObject.AddComponent<Touchwise>();
        m_Driver.TouchInputSourcePrefab = source;
        m_Driver.MouseInputSourcePrefab = source;
        driverObject.SetActive(true);
        m_Driver.enabled = false;

        GameObject stack = new GameObject("Stack");
        stack.AddComponent<BenchReceiver>();
        m_Picker = Picker(stack);
        FingerDownEmitter down = Part<FingerDownEmitter>(stack);
        FingerUpEmitter up = Part<FingerUpEmitter>(stack);
        FingerMotionEmitter motion = Part<FingerMotionEmitter>(stack);
        FingerHoverEmitter hover = Part<FingerHoverEmitter>(stack);
        m_Emitters = new FingerEventEmitter[] { down, up, motion, hover };
        for (int i = 0; i < m_Emitters.Length; i++)
        {
            m_Emitters[i].Awake();
            m_Emitters[i].Start();
        }
        down.OnDown += e => m_FrameCasts++;
        up.OnUp += e => m_FrameCasts++;
        motion.OnMove += CountMotion;
        motion.OnStationary += CountMotion;

        m_Probes = new BenchProbe[] { Probe("OnCluster", true, false), Probe("OnExclusive", true, true),
                                      Probe("OnEach", false, false) };
    }

    BenchProbe Probe(string message, bool clustering, bool exclusive)
    {
        GameObject holder = new GameObject(message);
        holder.AddComponent<BenchReceiver>();
        Picker(holder);
        holder.SetActive(false);
        BenchProbe probe = holder.AddComponent<BenchProbe>();
        probe.EventMessageName = message;
        probe.clustering = clustering;
        probe.IsExclusive = exclusive;
        probe.MaxSimultaneousGestures = 5;
        holder.SetActive(true);
        probe.Start();
        probe.enabled = false;
        // A start picks the start selection, an update the selection.
        probe.OnGesture += g => m_FrameCasts++;
        return probe;
    }

    // The motion emitter picks once per finger per frame, for the first report.
    void CountMotion(FingerMotionEvent e)
    {
        int finger = e.Finger.Index;
        if (m_MotionFrame[finger] == Time.frameCount)
            return;
        m_MotionFrame[finger] = Time.frameCount;
        m_FrameCasts++;
    }

    void NextPhase()
    {
        if (m_Phase >= 0)
            Report();
        m_Phase++;
        m_PhaseFrame = 0;
        if (m_Phase >= s_FingerCounts.Length)
        {
            Application.Quit();
            enabled = false;
            return;
        }
        BenchFingerSource.Count = s_FingerCounts[m_Phase];
        m_Probes[1].RequiredFingerCount = s_FingerCounts[m_Phase];
        m_Stack.Reset();
        m_Alone.Reset();
        m_StackCasts = 0;
        m_StackSends = 0;
    }

    void Report()
    {
        double stackUs = m_Stack.Elapsed.TotalMilliseconds * 1000.0 / MeasuredFrames;
        double aloneUs = m_Alone.Elapsed.TotalMilliseconds * 1000.0 / MeasuredFrames;
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "GesturesBench fingers {0} stack_us {1:F3} alone_us {2:F3} raycasts {3:F2} " +
                                    "sends {4:F2} bytes {5:F1}",
                                s_FingerCounts[m_Phase], stackUs, aloneUs,
                                (double)m_StackCasts / MeasuredFrames, (double)m_StackSends / MeasuredFrames,
                                (double)m_Bytes / MeasuredFrames));
    }

    public void Update()
    {
        if (m_Phase < 0 || m_PhaseFrame >= WarmFrames + MeasuredFrames)
            NextPhase();
        if (!enabled)
            return;
        bool measured = m_PhaseFrame >= WarmFrames;
        if (m_PhaseFrame == WarmFrames)
        {
            GC.Collect();
            m_Bytes = -GC.GetTotalMemory(false);
        }

        m_FrameCasts = 0;
        int receivedBefore = BenchReceiver.Received;
        m_Stack.Start();
        m_Driver.Update();
        for (int i = 0; i < m_Emitters.Length; i++)
            m_Emitters[i].Update();
        for (int i = 0; i < m_Probes.Length; i++)
            m_Probes[i].Update();
        m_Stack.Stop();
        // The hover emitter casts for every finger down.
        m_FrameCasts += Touchwise.Touches.Count;
        m_FrameSends = BenchReceiver.Received - receivedBefore;
        if (!measured)
        {
            m_Stack.Reset();
            m_PhaseFrame++;
            return;
        }
        m_StackCasts += m_FrameCasts;
        m_StackSends += m_FrameSends;

        m_Alone.Start();
        RaycastHit hit;
        for (int i = 0; i < m_FrameCasts; i++)
            m_Picker.Raycast(Touchwise.Touches.Count > 0
                                 ? Touchwise.Touches[i % Touchwise.Touches.Count].Position
                                 : Vector2.Zero,
                             out hit);
        for (int i = 0; i < m_FrameSends; i++)
            m_Target.SendMessage("OnFingerMove", m_Event, SendMessageOptions.DontRequireReceiver);
        m_Alone.Stop();

        m_PhaseFrame++;
        if (m_PhaseFrame == WarmFrames + MeasuredFrames)
            m_Bytes += GC.GetTotalMemory(false);
    }
}
}
