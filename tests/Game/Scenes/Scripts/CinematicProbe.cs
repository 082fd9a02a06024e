using Orvo;
using VornaEngine;

// The strike scene driven by its clip: the level holds an object whose clip calls the relay's
// twenty beats in the order the relay declares them, with the recorder after the relay; this
// probe builds the rest of the stage in code (the central object with its glow, surface and
// scroll, the launch column with its clip, glows and light, the beam, four laser launchers, eight
// missile launch points and a ring of two missiles, the director's flash, logos, banner, popup,
// finale camera, finale and its overlay, and stage) and follows the column, the flash and the
// finale until the next level loads. It survives the level change.
public class CinematicProbe : MonoBehaviour
{
    int m_Frame;
    float m_MaxStretch;
    int m_MaxStretchFrame;
    float m_AlphaAtMax;
    int m_FinaleFrame = -1;
    int m_PeakLogged;
    string m_Level;
    bool m_SweepBefore = true;
    float m_SweepLast = -1f;
    bool m_SweepLinear = true;

    public void Start()
    {
        Application.targetFrameRate = 64;
        DontDestroyOnLoad(gameObject);
        m_Level = Application.loadedLevelName;
        SceneKit.MainCamera(new Vector3(0f, 5f, 0f));
        SceneKit.EffectsDriver();
        new GameObject(GameNames.SceneHostObject);
        Material m = SceneKit.EffectsMaterial();

        SceneKit.OverlaidCore();
        Vector3 away = new Vector3(0f, 50f, 0f);
        foreach (string name in new[] { GameNames.CentralGlowObject, GameNames.CentralSurfaceObject,
                                        GameNames.CentralScrollObject, GameNames.BeamEndObject,
                                        GameNames.BeamFlashObject, GameNames.LaunchGlowAObject,
                                        GameNames.LaunchGlowBObject, GameNames.LaunchColumnObject,
                                        GameNames.FlashObject, GameNames.FirstLogoObject,
                                        GameNames.SecondLogoObject, GameNames.BannerObject,
                                        GameNames.PopupObject, GameNames.StageObject,
                                        GameNames.FinaleOverlayObject })
            SceneKit.Quad<OrvoGameObject>(name, away);
        SceneKit.Quad<FinaleSequence>(GameNames.FinaleObject, away);
        GameObject finaleCamera = new GameObject(GameNames.FinaleCameraObject, typeof(Camera));
        finaleCamera.AddComponent<OrvoGameObject>();

        LaunchColumn column = SceneKit.Quad<LaunchColumn>("LaunchColumn", away);
        AnimationClip launch = new AnimationClip();
        launch.name = GameNames.LaunchClip;
        launch.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.Linear(0f, 0f, 2f, 1f));
        column.gameObject.AddComponent<Animation>().AddClip(launch, launch.name);

        GameObject emitter = new GameObject("Emitter");
        emitter.AddComponent<OrvoGameObject>();
        emitter.AddComponent<BeamWeapon>().beamMaterial = m;
        for (int i = 0; i < 4; ++i)
            new GameObject(GameNames.LaserLauncherPrefix + i)
                .AddComponent<OrvoGameObject>()
                .transform.position = new Vector3(i - 1.5f, 0f, -2f);
        for (int i = 0; i < 8; ++i)
            new GameObject(GameNames.MissilePointPrefix + i)
                .AddComponent<OrvoGameObject>()
                .transform.position = new Vector3(i % 2 == 0 ? -1f : 1f, 0f, 7f);
        MissileRing();

        GameObject director = new GameObject("Director");
        director.AddComponent<GameSceneDirector>().trailMaterial = m;
    }

    static void MissileRing()
    {
        GameObject model = new GameObject("MissileModel", typeof(MeshFilter), typeof(MeshRenderer));
        model.GetComponent<MeshFilter>().sharedMesh = ProbeMeshes.Quad(0f);
        model.renderer.sharedMaterial = SceneKit.EffectsMaterial();
        model.AddComponent<ParticleSystem>();
        SphereCollider contact = model.AddComponent<SphereCollider>();
        contact.radius = 0.1f;
        contact.isTrigger = true;
        Rigidbody body = model.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        GameObject trail = new GameObject(GameNames.MissileTrailChild);
        trail.AddComponent<ParticleSystem>();
        trail.transform.parent = model.transform;
        model.AddComponent<HomingMissile>();
        model.SetActive(false);
        GameObject launcher = new GameObject("MissileLauncher");
        launcher.SetActive(false);
        launcher.AddComponent<MissileLauncher>().prefab = model;
        launcher.SetActive(true);
    }

    public static int JobsOn(OrvoGameObject o)
    {
        int n = 0;
        int pool = OrvoEffect.effectPool;
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(pool); node != OrvoPooledNode.ActiveEnd(pool);
             node = node.next)
            if (o != null && ((OrvoEffect)node).target == o)
                ++n;
        return n;
    }

    public static int Shakes()
    {
        int n = 0;
        int pool = OrvoEffect.effectPool;
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(pool); node != OrvoPooledNode.ActiveEnd(pool);
             node = node.next)
            if (((OrvoEffect)node).shakeTransform != null)
                ++n;
        return n;
    }

    public void Update()
    {
        // The beats of this frame see its number.
        BeatRecorder.frame = m_Frame + 1;
    }

    public void LateUpdate()
    {
        ++m_Frame;
        if (m_Frame == 3)
            SceneKit.NumberedClips();
        string level = Application.loadedLevelName;
        if (level != m_Level)
        {
            m_Level = level;
            SceneKit.Line("level " + level + " loaded " + S(m_Frame - m_FinaleFrame) +
                          " s after the finale started");
            SceneKit.Line("done");
            enabled = false;
            return;
        }
        if (m_Frame < 3)
            return;
        string sounds = SceneKit.NewSounds();
        if (sounds.Length > 0)
            SceneKit.Line("sounds " + sounds +
                          (m_FinaleFrame > 0 ? " " + S(m_Frame - m_FinaleFrame) + " s into the finale"
                                             : " after beat " + BeatRecorder.beats));
        Column();
        Flash();
        Finale();
    }

    static string S(int frames)
    {
        return SceneKit.F(frames / 64f);
    }

    void Column()
    {
        OrvoGameObject column = LaunchColumn.column;
        if (column == null || BeatRecorder.columnUpFrame < 0)
            return;
        int since = m_Frame - BeatRecorder.columnUpFrame;
        if (since > 0 && since <= 200 && column.secondTintProperty.vectorValue.z > m_MaxStretch)
        {
            m_MaxStretch = column.secondTintProperty.vectorValue.z;
            m_MaxStretchFrame = since;
            m_AlphaAtMax = column.colorProperty.vectorValue.w;
        }
        if (since == 200)
            SceneKit.Line("column: longest " + SceneKit.F(m_MaxStretch) + " at " + S(m_MaxStretchFrame) +
                          " s with alpha " + SceneKit.F(m_AlphaAtMax) + "; after 3 s scale " +
                          SceneKit.V4(column.secondTintProperty.vectorValue) + " alpha " +
                          SceneKit.F(column.colorProperty.vectorValue.w));
        if (BeatRecorder.columnDownFrame > 0)
        {
            int down = m_Frame - BeatRecorder.columnDownFrame;
            if (down == 89 || down == 91)
                SceneKit.Line("column " + S(down) +
                              " s after lowering: " + (column.gameObject.activeSelf ? "active" : "inactive") +
                              ", alpha " + SceneKit.F(column.colorProperty.vectorValue.w));
        }
    }

    void Flash()
    {
        if (BeatRecorder.flashFrame < 0 || m_PeakLogged > 1)
            return;
        Vector4 tint = GameSceneDirector.flash.colorProperty.vectorValue;
        if (m_PeakLogged == 0 && tint.x >= 2f)
        {
            m_PeakLogged = 1;
            SceneKit.Line("flash at " + SceneKit.V4(tint) + " " + S(m_Frame - BeatRecorder.flashFrame) +
                          " s after its beat");
        }
        if (m_PeakLogged == 1 && m_FinaleFrame > 0 && tint.x <= 0f)
        {
            m_PeakLogged = 2;
            SceneKit.Line("flash back at " + SceneKit.V4(tint) + " " + S(m_Frame - m_FinaleFrame) +
                          " s after the finale started");
        }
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
            SceneKit.Line("finale " + S(m_Frame - BeatRecorder.flashFrame) +
                          " s after the flash beat: main camera " + (Camera.main == null ? "off" : "on") +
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
        if (since < 380)
            m_SweepBefore &= sweep == 0f;
        if (since >= 386 && since <= 432)
        {
            // Rises by 1.6 / 0.8 s x 1/64 s = 0.03125 a frame.
            if (m_SweepLast > -1f && Mathf.Abs(sweep - m_SweepLast - 0.03125f) > 1e-4f && sweep < 1.3f)
                m_SweepLinear = false;
            m_SweepLast = sweep;
        }
        if (since == 440)
            SceneKit.Line("sweep untouched before 6 s " + m_SweepBefore + ", linear " + m_SweepLinear +
                          ", ends at " + SceneKit.F(sweep));
        Vector4 overlay = FinaleSequence.finaleOverlay.colorProperty.vectorValue;
        if (since == 734 || since == 774)
            SceneKit.Line(S(since) + " s into the finale: overlay " + SceneKit.V4(overlay));
    }
}
