using VornaEngine;

// Time-driven modules at 64 Hz: the float envelope's trace, three timed spawners, two orbit rigs
// zoomed and pitched by timeline axes, a free-fly camera pitched by the same axis, the oblique
// clipping camera, the tilt turn from a timeline acceleration, a tint envelope without a rise
// and a random main colour of one draw for all channels.
public class ModulesProbe : MonoBehaviour
{
    PropertyEnvelope m_Envelope;
    TimedSpawner m_Spawner;
    TimedSpawner m_SingleSpawner;
    TimedSpawner m_TurnOnceSpawner;
    int m_Spawned;
    int m_SingleSpawned;
    OrbitRig m_Rig;
    OrbitRig m_FarRig;
    string m_LastRigs;
    FreeFlyCamera m_Fly;
    TintEnvelope m_Tint;
    RandomMainColor m_Colour;
    string m_LastFly;
    ObliqueClipCamera m_Oblique;
    Camera m_ObliqueCamera;
    Transform m_Anchor;
    Matrix4x4 m_FirstProjection;
    TiltStickWalker m_Tilt;
    Vector3 m_LastAcceleration;
    int m_Frame;
    int m_StartFrame;

    public void Start()
    {
        Application.targetFrameRate = 64;
        m_Envelope =
            ProbeMeshes.Renderable("Envelope", ProbeMeshes.Quad(0f)).AddComponent<PropertyEnvelope>();

        GameObject prefab = new GameObject("Spawnling");
        prefab.SetActive(false);
        m_Spawner = new GameObject("Spawner").AddComponent<TimedSpawner>();
        m_Spawner.prefabs = new[] { prefab };
        m_SingleSpawner = new GameObject("SingleSpawner").AddComponent<TimedSpawner>();
        m_SingleSpawner.prefabs = new[] { prefab };
        m_SingleSpawner.spawnCount = 0;
        m_SingleSpawner.spawnSpan = 0.5f;
        // Drawing its turn once, its copies (kept as its children) all turn alike.
        m_TurnOnceSpawner = new GameObject("TurnOnceSpawner").AddComponent<TimedSpawner>();
        m_TurnOnceSpawner.prefabs = new[] { new GameObject("Turned") };
        m_TurnOnceSpawner.angleOnce = true;
        m_TurnOnceSpawner.keepUnparented = false;

        Transform target = new GameObject("OrbitTarget").transform;
        m_Rig = new GameObject("Rig").AddComponent<OrbitRig>();
        m_Rig.target = target;
        m_Rig.zoomStep = 16;
        m_FarRig = new GameObject("FarRig").AddComponent<OrbitRig>();
        m_FarRig.target = target;
        m_FarRig.zoomStep = 32;
        m_Fly = new GameObject("FreeFly").AddComponent<FreeFlyCamera>();
        GameObject tinted = ProbeMeshes.Renderable("Tinted", ProbeMeshes.Quad(0f));
        m_Tint = tinted.AddComponent<TintEnvelope>();
        m_Tint.target = tinted.renderer;
        m_Tint.riseTime = 0f;
        m_Colour = ProbeMeshes.Renderable("Coloured", ProbeMeshes.Quad(0f)).AddComponent<RandomMainColor>();

        GameObject view = new GameObject("ObliqueCamera", typeof(Camera));
        m_ObliqueCamera = view.camera;
        m_Anchor = new GameObject("Anchor").transform;
        m_Anchor.position = new Vector3(0f, -1f, 5f);
        m_Oblique = view.AddComponent<ObliqueClipCamera>();
        m_Oblique.planeAnchor = m_Anchor;
        m_Oblique.enabled = false;

        m_Tilt = new GameObject("Tilt").AddComponent<TiltStickWalker>();
        m_Tilt.enabled = false;
    }

    public void LateUpdate()
    {
        ++m_Frame;
        // The first two frames run before the frame rate of 64 applies: the clocks start again
        // after them, so every later frame adds exactly 1/64 s.
        if (m_Frame == 2)
        {
            m_Envelope.elapsed = 0f;
            m_Spawner.clock = 0f;
            m_SingleSpawner.clock = 0f;
            m_StartFrame = m_Frame;
        }
        float e = m_Envelope.elapsed;
        if (e == 0.5f || e == 1.5f || e == 2.5f || e == 4f)
            ProbeText.Line("envelope at " + ProbeText.F(e) + " s: " + ProbeText.F(m_Envelope.current) +
                           " written " +
                           ProbeText.F(m_Envelope.renderer.material.GetFloat(ModuleNames.FloatP)));

        if (m_Spawner.spawned != m_Spawned)
            ProbeText.Line(Since() + " spawner has spawned " + m_Spawner.spawned);
        m_Spawned = m_Spawner.spawned;
        if (m_SingleSpawner.spawned != m_SingleSpawned)
            ProbeText.Line(Since() + " one-interval spawner has spawned " + m_SingleSpawner.spawned);
        m_SingleSpawned = m_SingleSpawner.spawned;

        string rigs = "rig distance " + ProbeText.F(m_Rig.distance) + " pitch " + ProbeText.F(m_Rig.pitch) +
                      " at " + ProbeText.V(m_Rig.transform.position) + "; far rig distance " +
                      ProbeText.F(m_FarRig.distance) + " at " + ProbeText.V(m_FarRig.transform.position);
        if (rigs != m_LastRigs)
            ProbeText.Line("frame " + m_Frame + " " + rigs);
        m_LastRigs = rigs;
        string fly = "fly pitch " + ProbeText.F(m_Fly.pitch) + " yaw " + ProbeText.F(m_Fly.yaw);
        if (fly != m_LastFly)
            ProbeText.Line("frame " + m_Frame + " " + fly);
        m_LastFly = fly;

        // The oblique step is run by hand: once on the camera's own projection, then on its result.
        if (m_Frame == 5)
        {
            m_Oblique.LateUpdate();
            m_FirstProjection = m_ObliqueCamera.projectionMatrix;
            Vector3 anchor = m_ObliqueCamera.worldToCameraMatrix.MultiplyPoint(m_Anchor.position);
            Vector4 clip = m_FirstProjection * new Vector4(anchor.x, anchor.y, anchor.z, 1f);
            ProbeText.Line("oblique third row (" + ProbeText.F(m_FirstProjection[2]) + ", " +
                           ProbeText.F(m_FirstProjection[6]) + ", " + ProbeText.F(m_FirstProjection[10]) +
                           ", " + ProbeText.F(m_FirstProjection[14]) + ") anchor depth " +
                           ProbeText.F(clip.z / clip.w));
            m_Oblique.LateUpdate();
            Matrix4x4 second = m_ObliqueCamera.projectionMatrix;
            float most = 0f;
            for (int i = 0; i < 16; ++i)
                most = Mathf.Max(most, Mathf.Abs(second[i] - m_FirstProjection[i]));
            ProbeText.Line("oblique again differs by at most " + (most < 1e-5f ? "1e-5" : ProbeText.F(most)));
        }

        // Every frame is longer than the raised rise of 0.01 s: the tint holds at alpha 1 at once.
        if (m_Frame == 4)
        {
            Color tint = m_Tint.target.material.GetColor(ModuleNames.TintColor);
            Color c = m_Colour.renderer.material.color;
            bool grey = c.r == c.g && c.g == c.b;
            ProbeText.Line("tint envelope without a rise: rise " + ProbeText.F(m_Tint.riseTime) + " alpha " +
                           ProbeText.F(tint.a) + "; random colour grey " + grey + " within 0.4..0.6 " +
                           (c.r >= 0.4f && c.r <= 0.6f));
        }

        if (m_Frame == 150)
        {
            Transform spawner = m_TurnOnceSpawner.transform;
            bool alike = true;
            for (int i = 1; i < spawner.childCount; ++i)
                alike &=
                    Quaternion.Angle(spawner.GetChild(i).rotation, spawner.GetChild(0).rotation) < 0.001f;
            ProbeText.Line("spawner turning once: " + spawner.childCount + " copies turned alike " + alike);
        }

        Vector3 a = Input.acceleration;
        if (a != m_LastAcceleration)
            ProbeText.Line("acceleration " + ProbeText.V(a) + " tilt turn " +
                           ProbeText.V(m_Tilt.TiltTurn(a)));
        m_LastAcceleration = a;

        if (m_Frame == 280)
            ProbeText.Line("done");
    }

    string Since()
    {
        return "after " + ProbeText.F((m_Frame - m_StartFrame) / 64f) + " s";
    }
}
