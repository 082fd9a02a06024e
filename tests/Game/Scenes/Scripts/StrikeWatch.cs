using Orvo;
using VornaEngine;

// Watches the strike level as the scenes' bundle has it (the recorder sits after the relay on
// the object whose clip calls the beats): the sounds as they play, the central object's shells
// one surface frame apart, the finale's sweep and overlay, and the level changes to the two interstitial
// levels and back to the splash, each in seconds of frames since the strike level started or since the finale
// did. It survives the level changes.
public class StrikeWatch : MonoBehaviour
{
    int m_Frame;
    int m_FinaleFrame = -1;
    int m_LevelFrame;
    int m_SweepStart = -1;
    int m_SweepEnd = -1;
    string m_Level;

    public void Start()
    {
        DontDestroyOnLoad(gameObject);
        m_Level = Application.loadedLevelName;
        // The splash's voices went with its level.
        SceneKit.NewSounds();
        SceneKit.Line("level " + m_Level + " from frame " + Time.frameCount);
    }

    public void Update()
    {
        BeatRecorder.frame = m_Frame + 1;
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
            SceneKit.Line("level " + level + " " + S(m_Frame - m_LevelFrame) + " s after " + m_Level +
                          (m_FinaleFrame > 0 && m_Level == "Strike"
                               ? " (" + S(m_Frame - m_FinaleFrame) + " s after the finale started)"
                               : ""));
            m_Level = level;
            m_LevelFrame = m_Frame;
            if (level == "Splash")
            {
                SceneKit.Line("done");
                enabled = false;
            }
            return;
        }
        if (level != "Strike")
            return;
        // One surface frame lasts 8 of these frames: its UVs step a cell, the scroll moves on.
        if (m_Frame == 64 || m_Frame == 72)
            Shells();
        string sounds = SceneKit.NewSounds();
        if (sounds.Length > 0)
            SceneKit.Line(
                "sounds " + sounds + " at " + S(m_Frame) + " s" +
                (m_FinaleFrame > 0 ? " (" + S(m_Frame - m_FinaleFrame) + " s into the finale)" : ""));
        Finale();
    }

    // What the central object's textured shells draw with: the surface's UVs (the frame
    // animation swaps them) and the scroll's UV transform, each with its texture.
    void Shells()
    {
        OrvoGameObject surface = CentralObject.surfaceObject;
        OrvoGameObject scroll = CentralObject.scrollObject;
        Vector2 uv = surface.mesh.uv[0];
        SceneKit.Line("shells at " + S(m_Frame) + " s: surface " +
                      surface.objectRenderer.sharedMaterial.mainTexture.name + " uv (" + SceneKit.F(uv.x) +
                      ", " + SceneKit.F(uv.y) + "), scroll " +
                      scroll.objectRenderer.sharedMaterial.mainTexture.name + " uv transform " +
                      SceneKit.V4(scroll.uvTransformProperty.vectorValue));
    }

    void Finale()
    {
        FinaleSequence finale = (FinaleSequence)GameSceneDirector.finaleObject;
        if (finale == null)
            return;
        if (m_FinaleFrame < 0)
        {
            if (FinaleSequence.finaleOverlay == null)
                return;
            m_FinaleFrame = m_Frame;
            SceneKit.Line("finale at " + S(m_Frame) + " s (" + S(m_Frame - BeatRecorder.flashFrame) +
                          " s after the flash beat): main camera " + (Camera.main == null ? "off" : "on") +
                          ", finale camera clears " + (int)GameSceneDirector.finaleCamera.camera.clearFlags +
                          " to " + SceneKit.C(GameSceneDirector.finaleCamera.camera.backgroundColor) +
                          ", logos " + GameSceneDirector.firstLogo.gameObject.activeSelf + " " +
                          GameSceneDirector.secondLogo.gameObject.activeSelf + ", stage " +
                          GameSceneDirector.stage.gameObject.activeSelf + ", overlay " +
                          FinaleSequence.finaleOverlay.gameObject.activeSelf + ", finale " +
                          finale.gameObject.activeSelf);
            return;
        }
        int since = m_Frame - m_FinaleFrame;
        float sweep = finale.pulseProperty.floatValue;
        if (m_SweepStart < 0 && sweep != 0f)
        {
            m_SweepStart = since;
            SceneKit.Line("sweep starts at " + S(since) + " s into the finale, at " + SceneKit.F(sweep));
        }
        if (m_SweepStart >= 0 && m_SweepEnd < 0 && sweep >= 1.3f)
        {
            m_SweepEnd = since;
            SceneKit.Line("sweep at " + SceneKit.F(sweep) + " " + S(since) + " s into the finale");
        }
        if (since == 734 || since == 774)
            SceneKit.Line(S(since) + " s into the finale: overlay " +
                          SceneKit.V4(FinaleSequence.finaleOverlay.colorProperty.vectorValue));
    }
}
