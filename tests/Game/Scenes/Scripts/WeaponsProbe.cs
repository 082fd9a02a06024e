using Orvo;
using VornaEngine;

// The strike scene's weapons at 64 Hz on a scene built here: the central object (a sphere of
// radius 1 at z = 11, so the beam from the origin hits it 10 units away) with its glow, surface
// and scroll; the beam's emitter, flash and end objects; four laser launchers two units behind
// the origin; a missile launcher whose ring holds two missiles. Frame n counts from the third
// frame on, when every frame is 1/64 s. The beam and four laser shots fire at n = 0, a fifth
// shot at n = 1; two missiles launch at n = 0 and again once both are back in the ring.
public class WeaponsProbe : MonoBehaviour
{
    const float kDt = 1f / 64f;

    Transform m_Camera;
    Vector3 m_CameraRest;
    CentralObject m_Core;
    OrvoGameObject m_Glow;
    OrvoGameObject[] m_Launchers = new OrvoGameObject[4];
    OrvoGameObject[] m_Ends = new OrvoGameObject[3];
    MissileLauncher m_MissileLauncher;
    HomingMissile[] m_Missiles = new HomingMissile[2];
    int[] m_HitFrame = { -1, -1 };
    bool[] m_Stopped = new bool[2];
    int m_Frame;
    int m_N = -1;
    bool m_ShakeInReach = true;
    float m_ShakeAt3s = -1f;
    bool m_CoreFlickerInRange = true;
    bool m_HullFlickerInRange = true;
    bool m_LaserFlickerInRange = true;
    int m_LaserFlickerFrames;
    int[] m_BeamOff = { -1, -1 };
    bool[] m_BeamOn = new bool[2];
    int m_LasersEnded = -1;
    bool m_SecondSalvo;
    int m_SecondSalvoFrame = -1;

    protected virtual Material LineMaterial()
    {
        return SceneKit.EffectsMaterial();
    }

    public void Start()
    {
        Application.targetFrameRate = 64;
        m_Camera = MakeCamera();
        m_CameraRest = m_Camera.position;
        SceneKit.EffectsDriver();
        EffectSoundPool.Init(new GameObject(GameNames.SceneHostObject));
        SceneKit.NumberedClips();

        m_Core = SceneKit.Quad<CentralObject>("Core", new Vector3(0f, 0f, 11f));
        m_Core.gameObject.AddComponent<SphereCollider>().radius = 1f;
        m_Glow = SceneKit.Quad<OrvoGameObject>(GameNames.CentralGlowObject, new Vector3(0f, 50f, 0f));
        m_Ends[0] = SceneKit.Quad<OrvoGameObject>(GameNames.CentralSurfaceObject, new Vector3(0f, 50f, 0f));
        m_Ends[1] = SceneKit.Quad<OrvoGameObject>(GameNames.CentralScrollObject, new Vector3(0f, 50f, 0f));
        m_Ends[2] = SceneKit.Quad<OrvoGameObject>(GameNames.BeamEndObject, new Vector3(0f, 50f, 0f));
        SceneKit.Quad<OrvoGameObject>(GameNames.BeamFlashObject, new Vector3(0f, 50f, 0f));

        GameObject emitter = new GameObject("Emitter");
        emitter.AddComponent<OrvoGameObject>();
        emitter.AddComponent<BeamWeapon>().beamMaterial = LineMaterial();

        LaserShot.InitPool(4, LineMaterial());
        Vector3[] at = { new Vector3(0f, 0f, -2f), new Vector3(1f, 0f, -2f), new Vector3(-1f, 0f, -2f),
                         new Vector3(0f, 1f, -2f) };
        for (int i = 0; i < 4; ++i)
        {
            m_Launchers[i] = new GameObject(GameNames.LaserLauncherPrefix + i).AddComponent<OrvoGameObject>();
            m_Launchers[i].transform.position = at[i];
        }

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
        m_MissileLauncher = launcher.AddComponent<MissileLauncher>();
        m_MissileLauncher.prefab = model;
        launcher.SetActive(true);
    }

    protected virtual Transform MakeCamera()
    {
        return SceneKit.MainCamera(new Vector3(0f, 5f, 0f));
    }

    public void Update()
    {
        LaserShot.UpdateAll();
    }

    public void LateUpdate()
    {
        ++m_Frame;
        if (m_Frame < 3)
            return;
        ++m_N;
        string sounds = SceneKit.NewSounds();
        if (sounds.Length > 0)
            SceneKit.Line("n " + m_N + ": sounds " + sounds);
        if (m_N == 0)
            FireAll();
        else if (m_N == 1)
            AfterFiring();
        Beam();
        Lasers();
        Missiles();
        if (m_N == 700)
        {
            SceneKit.Line("done");
            enabled = false;
        }
    }

    void FireAll()
    {
        BeamWeapon.Fire(m_Core.transform.position);
        BeamSegment core = BeamWeapon.beams[0];
        SceneKit.Line("beam fired: core active " + core.gameObject.activeSelf + ", hull active " +
                      BeamWeapon.beams[1].gameObject.activeSelf + "; vertex 0 " +
                      SceneKit.F(core.points[0].magnitude) + " from the origin, vertex 15 at " +
                      SceneKit.V(core.points[15]));
        for (int i = 0; i < 4; ++i)
            Laser(i);
        SceneKit.Line("laser shots: variants " + Variants() + "; glow directions " + GlowSlots());
        LaserTrail first = FirstShot().trails[0];
        SceneKit.Line("the first shot's trail from (0, 0, -2): vertex 0 " +
                      SceneKit.F((first.points[0] - new Vector3(0f, 0f, -2f)).magnitude) +
                      " along, vertex 5 at " + SceneKit.V(first.points[5]));
        Salvo();
    }

    void AfterFiring()
    {
        int next = LaserShot.nextVariant;
        Laser(0);
        SceneKit.Line("a fifth shot with four alive: active " + ActiveShots() + ", next variant " + next +
                      " -> " + LaserShot.nextVariant + ", sounds now '" + SceneKit.NewSounds() + "'");
        BeamSegment core = BeamWeapon.beams[0];
        SceneKit.Line("n 1: core state " + BeamWeapon.state[0] + " width " +
                      SceneKit.F(core.shownStartWidth) + ", hull active " +
                      BeamWeapon.beams[1].gameObject.activeSelf);
        SceneKit.Line("n 1: missiles " + Heading(0) + " and " + Heading(1) + ", moved " +
                      SceneKit.F((m_Missiles[0].transform.position - new Vector3(-1f, 0f, 7f)).magnitude) +
                      " in a frame (1.25 / 64 = 0.0195)");
    }

    void Laser(int k)
    {
        Vector3 from = m_Launchers[k].transform.position;
        LaserShot.Fire(m_Launchers[k], from, m_Core.transform.position - from);
    }

    void Salvo()
    {
        MissileLauncher.Launch(new Vector3(-1f, 0f, 7f), new Vector3(-0.5f, 0f, 1f), m_Core.transform, 1.25f);
        MissileLauncher.Launch(new Vector3(1f, 0f, 7f), new Vector3(0.5f, 0f, 1f), m_Core.transform, 1.25f);
        int found = 0;
        foreach (HomingMissile m in Resources.FindObjectsOfTypeAll(typeof(HomingMissile)))
            if (m.gameObject.activeSelf && found < 2)
                m_Missiles[found++] = m;
        if (m_Missiles[0] != null && m_Missiles[1] != null && m_Missiles[0].transform.position.x > 0f)
        {
            HomingMissile swap = m_Missiles[0];
            m_Missiles[0] = m_Missiles[1];
            m_Missiles[1] = swap;
        }
        SceneKit.Line("n " + m_N + ": salvo of " + found + ", renderers on " + RenderersOn());
    }

    // --- The beam ---

    void Beam()
    {
        BeamSegment core = BeamWeapon.beams[0];
        BeamSegment hull = BeamWeapon.beams[1];
        float t = m_N * kDt;
        if (BeamWeapon.state[0] == 1 && core.gameObject.activeSelf)
            m_CoreFlickerInRange &=
                In(core.shownStartWidth, 0.08f, 0.1f) && In(core.shownEndWidth, 0.0008f, 0.001f);
        if (BeamWeapon.state[1] == 1 && hull.gameObject.activeSelf)
            m_HullFlickerInRange &= In(hull.shownStartWidth, 1f, 1.2f) && hull.shownEndWidth == 0f;
        if (m_N == 64)
            SceneKit.Line("t 1 s: core state " + BeamWeapon.state[0] + " widths in [0.08, 0.1] x (1, 0.01) " +
                          (In(core.shownStartWidth, 0.08f, 0.1f) && In(core.shownEndWidth, 0.0008f, 0.001f)) +
                          ", hull state " + BeamWeapon.state[1] + " widths in [1, 1.2] and 0 " +
                          (In(hull.shownStartWidth, 1f, 1.2f) && hull.shownEndWidth == 0f));
        for (int i = 0; i < 2; ++i)
        {
            bool on = BeamWeapon.beams[i].gameObject.activeSelf;
            if (on && !m_BeamOn[i])
                SceneKit.Line("n " + m_N + ": " + (i == 0 ? "core" : "hull") + " on");
            m_BeamOn[i] |= on;
            if (m_BeamOff[i] < 0 && m_BeamOn[i] && !on)
            {
                m_BeamOff[i] = m_N;
                SceneKit.Line("n " + m_N + ": " + (i == 0 ? "core" : "hull") + " off, last width " +
                              SceneKit.F(BeamWeapon.beams[i].shownStartWidth));
            }
        }
        // The shake's reach: 0.05 x (1 - sin(pi p)) over 6 s, with a frame's slack.
        if (m_N >= 1 && m_N <= 384)
        {
            Vector3 off = m_Camera.position - m_CameraRest;
            float p0 = (t - kDt) / 6f;
            float p1 = t / 6f;
            float reach =
                0.05f * Mathf.Max(1f - Mathf.Sin(3.1415927f * p0), 1f - Mathf.Sin(3.1415927f * p1)) + 1e-5f;
            m_ShakeInReach &=
                Mathf.Abs(off.x) <= reach && Mathf.Abs(off.y) <= reach && Mathf.Abs(off.z) <= reach;
            if (m_N == 192)
                m_ShakeAt3s = Mathf.Max(Mathf.Abs(off.x), Mathf.Max(Mathf.Abs(off.y), Mathf.Abs(off.z)));
        }
        if (m_N == 400)
        {
            SceneKit.Line("shake within 0.05 x (1 - sin(pi p)) for 6 s: " + m_ShakeInReach +
                          ", below 0.001 at 3 s: " + (m_ShakeAt3s < 0.001f) +
                          ", back at rest: " + (m_Camera.position == m_CameraRest));
            SceneKit.Line("flickers: core in range " + m_CoreFlickerInRange + ", hull in range " +
                          m_HullFlickerInRange);
        }
        if (m_N == 319 || m_N == 322)
            SceneKit.Line("n " + m_N + ": central renderer " + m_Core.renderer.enabled +
                          ", end objects active " + m_Ends[0].gameObject.activeSelf + " " +
                          m_Ends[1].gameObject.activeSelf + " " + m_Ends[2].gameObject.activeSelf);
    }

    static bool In(float v, float low, float high)
    {
        return v >= low - 1e-6f && v <= high + 1e-6f;
    }

    // --- The laser shots ---

    void Lasers()
    {
        int active = ActiveShots();
        for (OrvoPooledNode n = OrvoPooledNode.FirstActive(LaserShot.shotPool);
             n != OrvoPooledNode.ActiveEnd(LaserShot.shotPool); n = n.next)
        {
            LaserShot shot = (LaserShot)n;
            if (shot.state != 1)
                continue;
            float factor = shot.trails[0].shownStartWidth / 0.1f;
            m_LaserFlickerInRange &= In(shot.trails[0].shownStartWidth, 0.08f, 0.12f) &&
                                     In(shot.trails[0].shownEndWidth, 0.016f, 0.024f) &&
                                     In(factor, 0.8f, 1.2f);
            ++m_LaserFlickerFrames;
        }
        if (m_N == 8)
            SceneKit.Line("n 8: shot states " + States() + ", glow brightness in [0.11, 0.62] " +
                          In(m_Glow.fadeProperty.floatValue, 0.11f, 0.62f) + ", glow renderer " +
                          m_Glow.renderer.enabled);
        if (m_LasersEnded < 0 && m_N > 1 && active == 0)
        {
            m_LasersEnded = m_N;
            SceneKit.Line("n " + m_N + ": all shots back in the pool; flicker frames in [0.8, 1.2] " +
                          m_LaserFlickerInRange + " (" + m_LaserFlickerFrames + " shot frames)");
        }
        // The finished flickers took their last step in the frame the shots ended.
        if (m_LasersEnded > 0 && m_N == m_LasersEnded + 1)
        {
            SceneKit.Line("a frame later: glow " + GlowSlots() + ", brightness " +
                          SceneKit.F(m_Glow.fadeProperty.floatValue) + ", renderer " +
                          m_Glow.renderer.enabled);
            Laser(2);
            SceneKit.Line("the next shot has variant " + Variants());
        }
    }

    static int ActiveShots()
    {
        int n = 0;
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(LaserShot.shotPool);
             node != OrvoPooledNode.ActiveEnd(LaserShot.shotPool); node = node.next)
            ++n;
        return n;
    }

    static LaserShot FirstShot()
    {
        return (LaserShot)OrvoPooledNode.FirstActive(LaserShot.shotPool);
    }

    static string Variants()
    {
        string s = "";
        for (OrvoPooledNode n = OrvoPooledNode.FirstActive(LaserShot.shotPool);
             n != OrvoPooledNode.ActiveEnd(LaserShot.shotPool); n = n.next)
            s += (s.Length == 0 ? "" : " ") + ((LaserShot)n).variant;
        return s;
    }

    static string States()
    {
        string s = "";
        for (OrvoPooledNode n = OrvoPooledNode.FirstActive(LaserShot.shotPool);
             n != OrvoPooledNode.ActiveEnd(LaserShot.shotPool); n = n.next)
            s += (s.Length == 0 ? "" : " ") + ((LaserShot)n).state;
        return s;
    }

    string GlowSlots()
    {
        string s = "";
        for (int i = 0; i < 4; ++i)
            s += (i == 0 ? "" : " ") + SceneKit.V4(m_Glow.vectorSlots[i].vectorValue);
        return s;
    }

    // --- The missiles ---

    string Heading(int i)
    {
        return SceneKit.V(m_Missiles[i].transform.forward);
    }

    string RenderersOn()
    {
        return (m_Missiles[0] != null && m_Missiles[0].renderer.enabled) + " " +
               (m_Missiles[1] != null && m_Missiles[1].renderer.enabled);
    }

    void Missiles()
    {
        if (m_Missiles[0] == null || m_Missiles[1] == null)
            return;
        for (int i = 0; i < 2; ++i)
        {
            HomingMissile m = m_Missiles[i];
            if (m_HitFrame[i] < 0 && m.gameObject.activeSelf && !m.renderer.enabled)
            {
                m_HitFrame[i] = m_N;
                string sounds = SceneKit.NewSounds();
                SceneKit.Line("missile " + i + " hit after " +
                              (m_SecondSalvo ? m_N - m_SecondSalvoFrame : m_N) + " frames: blast playing " +
                              m.blast.isPlaying + ", trail playing " + m.trail.isPlaying +
                              (sounds.Length > 0 ? ", sounds " + sounds : ""));
                m.OnHit(null);
                SceneKit.Line("a second contact: sounds '" + SceneKit.NewSounds() + "', renderer " +
                              m.renderer.enabled);
            }
            // The blast dies down half a second after the hit.
            if (m_HitFrame[i] >= 0 && !m_Stopped[i] && m_N == m_HitFrame[i] + 32)
            {
                m.blast.Stop();
                m.blast.Clear();
                m_Stopped[i] = true;
                SceneKit.Line("missile " + i + ": blast over, still active " + m.gameObject.activeSelf);
            }
            if (m_Stopped[i] && m_N == m_HitFrame[i] + 33)
                SceneKit.Line("missile " + i + " a frame later: active " + m.gameObject.activeSelf +
                              ", trail playing " + m.trail.isPlaying);
        }
        if (!m_SecondSalvo && m_Stopped[0] && m_Stopped[1] && !m_Missiles[0].gameObject.activeSelf &&
            !m_Missiles[1].gameObject.activeSelf)
        {
            m_SecondSalvo = true;
            m_SecondSalvoFrame = m_N;
            m_Missiles[0] = m_Missiles[1] = null;
            m_HitFrame[0] = m_HitFrame[1] = -1;
            m_Stopped[0] = m_Stopped[1] = false;
            Salvo();
        }
    }
}
