using System.Globalization;
using VornaEngine;

// Adds the light manager (engine lights off) and a main camera at the origin looking along +z
// (focus point (0, 0, 1)) to a level with a main light along +z and five per-vertex lights, and
// prints what the manager writes; then moves lights and prints what a frame writes. Also runs the
// frame-rate meter over tables of frames and plays seven sounds through the effect sound pool.
public class ScenesProbe : MonoBehaviour
{
    LightGlobalsManager m_Manager;
    int m_Frame;
    int m_Writes;
    Transform m_Main;
    Transform m_Fifth;

    static void Line(string text)
    {
        Debug.Log("ScenesProbe " + text);
    }

    static string F(float v)
    {
        return v.ToString("0.####", CultureInfo.InvariantCulture);
    }

    static string C(Color c)
    {
        return "(" + F(c.r) + ", " + F(c.g) + ", " + F(c.b) + ", " + F(c.a) + ")";
    }

    public void Start()
    {
        Application.targetFrameRate = 64;
        GameObject view = new GameObject("MainCamera", typeof(Camera));
        view.tag = "MainCamera";
        m_Manager = new GameObject("Lights").AddComponent<LightGlobalsManager>();
        m_Manager.keepEngineLights = false;
        m_Manager.effectPoolSize = 4;
        m_Main = GameObject.Find("MainLight").transform;
        m_Fifth = GameObject.Find("Vertex5").transform;
        Meter();
        Sounds();
    }

    static void Meter()
    {
        MeterRow("60 frames a second", 1f / 60f, 1f / 60f, 1f, 30);
        // The window closes on its 23rd frame, 12 of 1/30 s and 11 of 1/90 s: the mean of their
        // rates, (12 x 30 + 11 x 90) / 23, where frames over time would give 45.
        MeterRow("1/30 and 1/90 s alternating", 1f / 30f, 1f / 90f, 1f, 24);
        MeterRow("time scale 0.5, frames of 1/120 s", 1f / 120f, 1f / 120f, 0.5f, 61);
        // Frames of no time (time scale 0) between frames of 1/60 s leave the mean as it is.
        MeterRow("frames of 0 s between frames of 1/60 s", 1f / 60f, 0f, 1f, 60);
    }

    static void MeterRow(string name, float odd, float even, float timeScale, int frames)
    {
        FrameRateMeter.timeLeft = FrameRateMeter.interval;
        FrameRateMeter.accumulated = 0f;
        FrameRateMeter.frameCount = 0f;
        // Unset, so a window that never closed shows.
        FrameRateMeter.fps = -1f;
        for (int i = 0; i < frames; ++i)
            FrameRateMeter.Tick(i % 2 == 0 ? odd : even, timeScale);
        Line("meter, " + name + ": fps " + F(FrameRateMeter.fps));
    }

    static void Sounds()
    {
        GameObject host = new GameObject("SoundHost");
        EffectSoundPool.Init(host);
        for (int i = 1; i <= 7; ++i)
            EffectSoundPool.Play(EffectSoundPool.Clip(i), i / 10f);
        string volumes = "";
        for (int i = 0; i < EffectSoundPool.VoiceCount; ++i)
            volumes += (i == 0 ? "" : " ") + F(EffectSoundPool.voices[i].volume);
        Line("sound pool after seven sounds: voices " + host.GetComponents<AudioSource>().Length +
             ", volumes " + volumes + ", next voice " + EffectSoundPool.nextVoice);
    }

    void Written(string what)
    {
        Line(what + ": main colour " + C(LightGlobalsManager.written[LightGlobalsManager.MainColour]) +
             " position " + C(LightGlobalsManager.written[LightGlobalsManager.MainPosition]) + " direction " +
             C(LightGlobalsManager.written[LightGlobalsManager.MainDirection]));
        Line(what + ": vertex red " + C(LightGlobalsManager.written[LightGlobalsManager.VertexRed]) + " z " +
             C(LightGlobalsManager.written[LightGlobalsManager.VertexZ]) + " range " +
             C(LightGlobalsManager.written[LightGlobalsManager.VertexRange]) + " ambient " +
             C(LightGlobalsManager.written[LightGlobalsManager.AmbientA]));
    }

    public void LateUpdate()
    {
        ++m_Frame;
        int writes = LightGlobalsManager.writeCount - m_Writes;
        m_Writes = LightGlobalsManager.writeCount;
        if (m_Frame >= 2 && m_Frame <= 12)
            Line("frame " + m_Frame + " writes " + writes);
        if (m_Frame == 3)
        {
            Written("after the refresh");
            Line("main light engine light enabled " + m_Main.GetComponent<Light>().enabled);
        }
        Transform main = m_Main;
        Transform fifth = m_Fifth;
        // A move within the tolerance writes nothing; a larger one writes the position.
        if (m_Frame == 4)
            main.position = new Vector3(0.0005f, 0f, 0f);
        if (m_Frame == 5)
            main.position = new Vector3(0.002f, 0f, 0f);
        // The fifth vertex light moved to 5 from the focus point is dropped; Vertex4 takes its slot.
        if (m_Frame == 7)
            fifth.position = new Vector3(0f, 0f, 6f);
        if (m_Frame == 9)
            Written("the fifth light farthest");
        // Switching the main light's object off writes a black main colour once.
        if (m_Frame == 10)
            main.gameObject.SetActive(false);
        if (m_Frame == 12)
        {
            Written("the main light's object off");
            Line("done");
        }
    }
}
