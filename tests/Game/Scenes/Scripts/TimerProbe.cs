using System.Globalization;
using Orvo;
using VornaEngine;

// Survives the level changes and reports them: in the main level a LevelTimerA with an endless
// effect job running (its light manager steps the jobs); strictly past 2 s the job finishes early
// and the level "StrikeIntro" loads. There a PersistentLevelTimer keeps one object and, strictly
// past 1 s, loads "Splash", where the kept object still exists.
public class TimerProbe : MonoBehaviour
{
    LevelTimerA m_Timer;
    PersistentLevelTimer m_Persistent;
    string m_Level;
    int m_Frame;
    int m_StartFrame = -1;
    int m_LevelFrame;

    static void Line(string text)
    {
        Debug.Log("ScenesProbe " + text);
    }

    static string F(float v)
    {
        return v.ToString("0.####", CultureInfo.InvariantCulture);
    }

    public void Start()
    {
        Application.targetFrameRate = 64;
        DontDestroyOnLoad(gameObject);
        m_Level = Application.loadedLevelName;
        LightGlobalsManager manager = new GameObject("Effects").AddComponent<LightGlobalsManager>();
        manager.useMainLight = false;
        m_Timer = new GameObject("Timer").AddComponent<LevelTimerA>();
        OrvoGameObject target = new GameObject("Target").AddComponent<OrvoGameObject>();
        OrvoEffect job = OrvoEffect.StartFade(target, 0f, 1f, 0f);
        job.SetOnFinish(Finished);
    }

    static void Finished(bool stopped)
    {
        Line("the running effect job finished, early: " + stopped);
    }

    public void LateUpdate()
    {
        ++m_Frame;
        string level = Application.loadedLevelName;
        if (level != m_Level)
        {
            Line("frame " + (m_Frame - m_StartFrame) + ": level " + level + " loaded");
            m_Level = level;
            m_LevelFrame = m_Frame;
            if (level == GameNames.TimerLevelA)
            {
                GameObject kept = new GameObject("Kept");
                m_Persistent = new GameObject("PersistentTimer").AddComponent<PersistentLevelTimer>();
                m_Persistent.keepAlive = kept;
                m_Persistent.Awake();
            }
            if (level == GameNames.TimerLevelC)
                Line("the kept object is " + (GameObject.Find("Kept") != null ? "here" : "gone") +
                     ", the persistent timer's object " +
                     (GameObject.Find("PersistentTimer") != null ? "here" : "gone"));
        }
        // From the third frame on every frame is 1/64 s: the main timer counts again from there.
        if (m_Frame == 3)
        {
            m_StartFrame = m_Frame;
            m_Timer.elapsed = 0f;
        }
        if (m_StartFrame > 0 && m_Frame - m_StartFrame == 128 && m_Timer != null)
            Line("frame 128: the timer reads " + F(m_Timer.elapsed) + " s in level " + level);
        if (m_Persistent != null && m_Frame - m_LevelFrame == 64)
            Line("64 frames into " + level + ": the persistent timer reads " + F(m_Persistent.elapsed) +
                 " s");
        if (m_Frame == 300)
            Line("done");
    }
}
