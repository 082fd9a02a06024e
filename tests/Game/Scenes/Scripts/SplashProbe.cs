using Orvo;
using VornaEngine;

// The splash scene director at 64 Hz, added on the third frame (when every frame is 1/64 s) to a
// scene built here with its logo, fade object and two rotating objects; prints its time line in
// seconds from its start until the next level loads. It survives the level change.
public class SplashProbe : MonoBehaviour
{
    int m_Frame;
    int m_Start = -1;
    OrvoGameObject m_Logo;
    OrvoGameObject m_Fade;
    Transform m_A;
    Transform m_B;
    SplashSceneDirector m_Director;
    bool m_LogoActive;
    bool m_FadeActive = true;
    string m_Level;

    public void Start()
    {
        Application.targetFrameRate = 64;
        DontDestroyOnLoad(gameObject);
        m_Level = Application.loadedLevelName;
        SceneKit.MainCamera(new Vector3(0f, 0f, -5f)).gameObject.AddComponent<AudioListener>();
        SceneKit.EffectsDriver();
        new GameObject(GameNames.SceneHostObject);
        m_Logo = SceneKit.Quad<OrvoGameObject>(GameNames.SplashLogoObject, new Vector3(0f, 0f, 0f));
        m_Fade = SceneKit.Quad<OrvoGameObject>(GameNames.FlashObject, new Vector3(0f, 0f, -1f));
        m_A =
            SceneKit.Quad<OrvoGameObject>(GameNames.SplashRotatorAObject, new Vector3(3f, 0f, 0f)).transform;
        m_B =
            SceneKit.Quad<OrvoGameObject>(GameNames.SplashRotatorBObject, new Vector3(-3f, 0f, 0f)).transform;
    }

    static string S(int frames)
    {
        return SceneKit.F(frames / 64f);
    }

    public void LateUpdate()
    {
        ++m_Frame;
        string level = Application.loadedLevelName;
        if (level != m_Level)
        {
            m_Level = level;
            SceneKit.Line(S(m_Frame - m_Start) + " s: level " + level + " loaded");
            SceneKit.Line("done");
            enabled = false;
            return;
        }
        if (m_Frame == 3)
        {
            m_Director = new GameObject("Director").AddComponent<SplashSceneDirector>();
            return;
        }
        // Times count from the frame the director started in.
        if (m_Director == null || m_Director.logo == null)
            return;
        if (m_Start < 0)
        {
            m_Start = m_Frame;
            SceneKit.NumberedClips();
            SceneKit.Line("start: logo active " + m_Logo.gameObject.activeSelf + ", fade active " +
                          m_Fade.gameObject.activeSelf + ", music sources " +
                          GameObject.Find(GameNames.SceneHostObject).GetComponents<AudioSource>().Length);
        }
        int n = m_Frame - m_Start;
        string sounds = SceneKit.NewSounds();
        if (sounds.Length > 0)
            SceneKit.Line(S(n) + " s: sounds " + sounds);
        bool logo = m_Logo.gameObject.activeSelf;
        if (logo != m_LogoActive)
            SceneKit.Line(S(n) + " s: logo " + (logo ? "active" : "inactive"));
        m_LogoActive = logo;
        bool fade = m_Fade.gameObject.activeSelf;
        if (fade != m_FadeActive)
            SceneKit.Line(S(n) + " s: fade object " + (fade ? "active" : "inactive") + " at " +
                          SceneKit.V4(m_Fade.colorProperty.vectorValue));
        m_FadeActive = fade;
        if (n == 64)
            SceneKit.Line("1 s: fade " + SceneKit.V4(m_Fade.colorProperty.vectorValue) + "; rotators " +
                          SceneKit.V(m_A.localEulerAngles) + " " + SceneKit.V(m_B.localEulerAngles));
        if (n == 250 || n == 900)
            SceneKit.Line(S(n) + " s: logo tint " + SceneKit.V4(m_Logo.colorProperty.vectorValue) +
                          " scale " + SceneKit.V4(m_Logo.secondTintProperty.vectorValue));
        if (n == 282)
            SceneKit.Line(S(n) + " s: logo tint " + SceneKit.V4(m_Logo.colorProperty.vectorValue) +
                          " scale " + SceneKit.V4(m_Logo.secondTintProperty.vectorValue));
        if (n == 1024)
            SceneKit.Line(S(n) + " s: fade " + SceneKit.V4(m_Fade.colorProperty.vectorValue));
    }
}
