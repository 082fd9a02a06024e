using Orvo;
using VornaEngine;

// The game scene director at 64 Hz on a scene built here, added on the third frame (when every
// frame is 1/64 s), so its frame 30 is 29 frames after the frame it started in: the glyph table; a laser shot
// fired before frame 30 that does not advance; the opening's logos, ticker and flash; the
// frame-rate display for set meter values; two banner shows a second apart.
public class DirectorProbe : MonoBehaviour
{
    GameSceneDirector m_Director;
    int m_Frame;
    int m_Start = -1;
    OrvoGameObject m_Ticker;
    OrvoGameObject m_First;
    float m_LastTickerY;
    string m_TickerRuns = "";
    int m_Run;
    bool m_Moving = true;
    bool m_FirstTintSeen;
    int m_Banner = -1;

    public void Start()
    {
        Application.targetFrameRate = 64;
        SceneKit.MainCamera(new Vector3(0f, 5f, 0f));
        SceneKit.EffectsDriver();
        new GameObject(GameNames.SceneHostObject);
        Vector3 away = new Vector3(0f, 50f, 0f);
        foreach (string name in new[] { GameNames.FlashObject, GameNames.FirstLogoObject,
                                        GameNames.SecondLogoObject, GameNames.BannerObject,
                                        GameNames.PopupObject, GameNames.StageObject,
                                        GameNames.CentralGlowObject })
            SceneKit.Quad<OrvoGameObject>(name, away);
        for (int i = 0; i < 6; ++i)
            SceneKit.Quad<OrvoGameObject>(GameNames.GlyphSpritePrefix + i, away);
        SceneKit.OverlaidCore();
        new GameObject(GameNames.LaserLauncherPrefix + 0).AddComponent<OrvoGameObject>().transform.position =
            new Vector3(0f, 0f, -2f);
    }

    public void LateUpdate()
    {
        ++m_Frame;
        if (m_Frame == 3)
        {
            m_Director = new GameObject("Director").AddComponent<GameSceneDirector>();
            m_Director.trailMaterial = SceneKit.EffectsMaterial();
            return;
        }
        // Frames count from the one the director started in.
        if (m_Director == null || GameSceneDirector.flash == null)
            return;
        if (m_Start < 0)
        {
            m_Start = m_Frame;
            SceneKit.NumberedClips();
            Glyphs();
            m_Ticker = GameSceneDirector.secondLogo;
            m_First = GameSceneDirector.firstLogo;
            Vector3 from = GameSceneDirector.laserLaunchers[0].transform.position;
            LaserShot.Fire(GameSceneDirector.laserLaunchers[0], from,
                           CentralObject.instance.transform.position - from);
            SceneKit.Line("start: flash active " + GameSceneDirector.flash.gameObject.activeSelf + " at " +
                          SceneKit.V4(GameSceneDirector.flash.colorProperty.vectorValue) + "; a shot fired");
        }
        int n = m_Frame - m_Start;
        string sounds = SceneKit.NewSounds();
        if (sounds.Length > 0)
            SceneKit.Line("frame " + n + ": sounds " + sounds);
        if (n == 28 || n == 30)
        {
            LaserShot shot = (LaserShot)OrvoPooledNode.FirstActive(LaserShot.shotPool);
            SceneKit.Line("frame " + n + ": the shot's time " + SceneKit.F(shot.elapsedTime) +
                          ", logos' tints " + SceneKit.V4(m_First.colorProperty.vectorValue) + " " +
                          SceneKit.V4(m_Ticker.colorProperty.vectorValue));
        }
        if (n >= 29)
            Intro(n - 29);
        if (n == 29 + 250)
            Display();
        if (n == 29 + 260)
        {
            m_Banner = n;
            GameSceneDirector.ShowBanner();
        }
        if (m_Banner > 0)
            Banner(n - m_Banner);
        if (n == 29 + 600)
            SceneKit.Line("done");
    }

    static void Glyphs()
    {
        int[] t = GameSceneDirector.glyphTable;
        bool lower = true;
        for (char c = 'a'; c <= 'z'; ++c)
            lower &= t[c] == -1;
        SceneKit.Line("glyphs: '0' " + t['0'] + ", ':' " + t[':'] + ", ';' " + t[';'] + ", 'A' " + t['A'] +
                      ", 'M' " + t['M'] + ", 'Z' " + t['Z'] + ", '!' " + t['!'] + ", '*' " + t['*'] +
                      ", ' ' " + t[' '] + ", lower case none " + lower);
    }

    // t counts frames from the opening.
    void Intro(int t)
    {
        float y = m_Ticker.uvTransformProperty.vectorValue.y;
        bool moving = y != m_LastTickerY;
        m_LastTickerY = y;
        if (t > 0 && t <= 64)
        {
            if (moving != m_Moving)
            {
                m_TickerRuns +=
                    (m_TickerRuns.Length == 0 ? "" : " ") + (m_Moving ? "moves " : "rests ") + m_Run;
                m_Run = 0;
                m_Moving = moving;
            }
            ++m_Run;
        }
        if (t == 64)
            SceneKit.Line("ticker over the first second, in frames: " + m_TickerRuns + "; offset " +
                          SceneKit.V4(m_Ticker.uvTransformProperty.vectorValue));
        if (!m_FirstTintSeen && m_First.colorProperty.vectorValue.w > 0f)
        {
            m_FirstTintSeen = true;
            SceneKit.Line("opening + " + SceneKit.F(t / 64f) + " s: the first logo starts to show");
        }
        if (t == 96)
            SceneKit.Line("opening + 1.5 s: flash " +
                          SceneKit.V4(GameSceneDirector.flash.colorProperty.vectorValue) +
                          " (2 x (1 - sin(pi / 4)) = 0.5858)");
        if (t == 190 || t == 193)
            SceneKit.Line("opening + " + SceneKit.F(t / 64f) + " s: flash active " +
                          GameSceneDirector.flash.gameObject.activeSelf + "; logos " +
                          SceneKit.V4(m_First.colorProperty.vectorValue) + " scale " +
                          SceneKit.V4(m_First.secondTintProperty.vectorValue) + ", " +
                          SceneKit.V4(m_Ticker.colorProperty.vectorValue) + " scale " +
                          SceneKit.V4(m_Ticker.secondTintProperty.vectorValue));
    }

    static int Shown(OrvoGameObject sprite)
    {
        Vector2[] uv = sprite.mesh.uv;
        for (int i = 0; i < sprite.uvSets.Count; ++i)
            if (sprite.uvSets[i][0] == uv[0] && sprite.uvSets[i][2] == uv[2])
                return i;
        return -1;
    }

    static string Sprites()
    {
        string s = "";
        for (int i = 0; i < 6; ++i)
            s += (i == 0 ? "" : " ") + Shown(GameSceneDirector.glyphSprites[i]);
        return s;
    }

    void Display()
    {
        SceneKit.Line("display from the meter (" + SceneKit.F(FrameRateMeter.fps) + "): shows " +
                      m_Director.shownFrameRate + ", glyphs " + Sprites());
        foreach (float fps in new[] { 59.2f, 75f, 7f, 7f, 0f })
        {
            FrameRateMeter.fps = fps;
            m_Director.UpdateFpsDisplay();
            SceneKit.Line("meter " + SceneKit.F(fps) + ": shows " + m_Director.shownFrameRate + ", glyphs " +
                          Sprites() + ", digit cells " +
                          SceneKit.V4(GameSceneDirector.glyphSprites[5].uvTransformProperty.vectorValue));
            if (fps == 7f)
                GameSceneDirector.glyphSprites[3].SetUVSet(0);
        }
    }

    // A second show a second after the first: both run; the first's end hides the banner.
    void Banner(int t)
    {
        OrvoGameObject banner = GameSceneDirector.banner;
        if (t == 0 || t == 64)
            SceneKit.Line("banner show + " + SceneKit.F(t / 64f) + " s: jobs on it " +
                          CinematicProbe.JobsOn(banner) + ", central materials " + SceneKit.CoreMaterials());
        if (t == 64)
            GameSceneDirector.ShowBanner();
        if (t == 10 || t == 140 || t == 142 || t == 210)
            SceneKit.Line("banner show + " + SceneKit.F(t / 64f) +
                          " s: " + (banner.gameObject.activeSelf ? "active" : "inactive") + ", tint " +
                          SceneKit.V4(banner.colorProperty.vectorValue) + ", jobs on it " +
                          CinematicProbe.JobsOn(banner) + ", central materials " + SceneKit.CoreMaterials());
    }
}
