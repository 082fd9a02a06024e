using Orvo;
using VornaEngine;

// The strike scene's heaviest weapon: two lines from the emitter to the ray's hit point, a thin
// core and a wide hull, each growing, flickering and shrinking by its own small state machine.
// Firing also shakes the main camera and animates a flash; five seconds on it hides the central
// object and the three end objects. One per scene: firing is class-wide. Main thread only.
public class BeamWeapon : MonoBehaviour
{
    const int kVertices = 16;
    const float kReach = 256f;
    const int kGrow = 0;
    const int kFlicker = 1;
    const int kShrink = 2;
    const int kIdle = 3;

    public Material beamMaterial;
    public Color coreStartColour = new Color(1f, 1f, 1f, 1f);
    public Color coreEndColour = new Color(1f, 0f, 0f, 1f);
    public Color hullStartColour = new Color(1f, 1f, 1f, 1f);
    public Color hullEndColour = new Color(1f, 0f, 0f, 1f);

    static OrvoGameObject emitter;
    public static BeamSegment[] beams { get; private set; } = new BeamSegment[2];
    static OrvoGameObject flashObject;
    static OrvoGameObject[] endObjects = new OrvoGameObject[3];
    public static int[] state { get; private set; } = { kIdle, kIdle };
    static float[] timer = new float[2];
    static float[] duration = new float[2];
    static float[] progress = new float[2];

    public void Start()
    {
        emitter = GetComponent<OrvoGameObject>();
        flashObject = OrvoGameObject.FindByName(GameNames.BeamFlashObject);
        endObjects = new[] {
            OrvoGameObject.FindByName(GameNames.CentralSurfaceObject),
            OrvoGameObject.FindByName(GameNames.CentralScrollObject),
            OrvoGameObject.FindByName(GameNames.BeamEndObject),
        };
        beams = new BeamSegment[2];
        beams[0] = MakeBeam(0.08f, 0.1f, 0.01f, coreStartColour, coreEndColour);
        beams[1] = MakeBeam(1f, 1.2f, 0f, hullStartColour, hullEndColour);
        state = new[] { kIdle, kIdle };
        timer = new float[2];
        duration = new float[2];
        progress = new float[2];
    }

    BeamSegment MakeBeam(float width, float widthMax, float endFactor, Color start, Color end)
    {
        GameObject o = new GameObject(GameNames.BeamLineObject);
        BeamSegment beam = o.AddComponent<BeamSegment>();
        beam.Setup(o, false, false, true, true);
        LineRenderer line = o.AddComponent<LineRenderer>();
        beam.line = line;
        line.useWorldSpace = true;
        line.sharedMaterial = beamMaterial;
        o.layer = gameObject.layer;
        beam.width = width;
        beam.widthMax = widthMax;
        beam.endFactor = endFactor;
        line.SetVertexCount(kVertices);
        beam.SetWidths(width, width * endFactor);
        line.SetColors(start, end);
        o.SetActive(false);
        return beam;
    }

    public void Update()
    {
        float dt = Time.deltaTime;
        for (int i = 0; i < 2; ++i)
            if (beams[i] != null && beams[i].gameObject.activeSelf)
                StepBeam(i, dt);
    }

    // The progress is taken before the frame time is added, so a state ends on the first frame
    // that begins past its duration.
    static void StepBeam(int i, float dt)
    {
        BeamSegment beam = beams[i];
        float w = beam.width;
        float f = beam.endFactor;
        float p = timer[i] / duration[i];
        progress[i] = p;
        timer[i] += dt;
        switch (state[i])
        {
        case kGrow:
            beam.SetWidths(w * p, w * p * f);
            if (p >= 1f)
            {
                timer[i] = 0f;
                duration[i] = 5f;
                state[i] = kFlicker;
                if (i == 0 && beams[1] != null)
                    beams[1].gameObject.SetActive(true);
            }
            break;
        case kFlicker:
            beam.SetWidths(Random.Range(w, beam.widthMax), Random.Range(w, beam.widthMax) * f);
            if (p >= 1f)
            {
                timer[i] = 0f;
                duration[i] = 0.1f;
                state[i] = kShrink;
            }
            break;
        case kShrink:
            beam.SetWidths(w * (1f - p), w * (1f - p) * f);
            if (p >= 1f)
            {
                beam.gameObject.SetActive(false);
                state[i] = kIdle;
            }
            break;
        }
    }

    public static void Fire(Vector3 target)
    {
        if (emitter == null || beams[0] == null || beams[1] == null)
            return;
        Vector3 origin = emitter.transform.position;
        RaycastHit hit;
        if (!Physics.Raycast(origin, target - origin, out hit, kReach))
            return;
        for (int i = 0; i < 2; ++i)
        {
            state[i] = kGrow;
            timer[i] = 0f;
        }
        duration[0] = 0.1f;
        duration[1] = 0.3f;
        beams[0].gameObject.SetActive(true);
        Vector3 point = hit.point;
        for (int b = 0; b < 2; ++b)
        {
            beams[b].transform.position = origin;
            for (int i = 0; i < kVertices; ++i)
                beams[b].SetPoint(i, origin + (point - origin) * ((i + 1) / (float)kVertices));
        }

        Camera main = Camera.main;
        if (main != null)
        {
            OrvoEffect shake = OrvoEffect.StartFadingShake(main.transform, 0.05f, 6f);
            if (shake != null)
                shake.SetCurve(OrvoEffect.CurveSine, 0.5f, 1f, 0f);
        }

        OrvoGameObject flash = flashObject;
        if (flash == null)
            return;
        flash.SetActive(true);
        OrvoEffect.StartJitter(flash, 0f, 1.3f, 0.1f, 1f);
        OrvoEffect job = OrvoEffect.StartJitter(flash, 1.4f, 1.4f, 0.2f, 5f);
        if (job != null)
            job.SetDelay(1f, null);
        job = OrvoEffect.StartSecondTintBlend(flash, 1f, 1f, 1f, 3f, 1.7f, 1f, 5f);
        if (job != null)
            job.SetDelay(1.1f, null);
        job = OrvoEffect.StartColorBlend(flash, 1f, 1f, 1f, 1f, 0f, 0f, 0f, 0f, 5f);
        if (job != null)
            job.SetDelay(5f, OnBeamEnd);
    }

    public static void OnBeamEnd()
    {
        if (CentralObject.instance != null)
            CentralObject.instance.SetRendererEnabled(false, false);
        foreach (OrvoGameObject o in endObjects)
            if (o != null)
                o.SetActive(false);
    }
}
