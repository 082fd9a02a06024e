using System.Collections;
using VornaEngine;

// A rocket's flight inside its launch frame (the parent, whose origin is the launch point and
// whose forward axis points at the target): a sine arc of height H rising away from the globe,
// a cosine-eased forward motion mixed in by H / 55, lift-off after a real-time delay, the model
// turning along the flight and growing at the start and shrinking at the end, stages and the
// fairing falling away, an optional trajectory line, and the explosion and mark at the impact.
// The derived classes end the flight at progress 0.98.
public class Rocket : GlobeObject
{
    public const float Pi = 3.1415927f;
    public const int TrajectoryVertices = 30;
    public const float TrajectoryWidth = 0.2f;

    [Configured]
    public GameObject launchEffectPrefab;
    [Configured]
    public GameObject impactMarkPrefab;
    [Configured]
    public GameObject explosionPrefab;
    [Configured]
    public Renderer bodyRenderer;
    [Configured]
    public Transform model;
    [Configured]
    public LineRenderer trajectoryLine;
    public Transform effectsParent;
    [Configured]
    public GameObject[] warheads = new GameObject[0];
    [Configured]
    public GameObject warheadBus;
    [Configured]
    public GameObject[] stages = new GameObject[0];
    [Configured]
    public StageDebris[] stageDebris = new StageDebris[0];
    [Configured]
    public GameObject[] fairings = new GameObject[0];
    [Configured]
    public StageDebris[] fairingDebris = new StageDebris[0];
    public Vector3 endPoint;
    public float speed = 1f;
    public float arcHeight = 50f;
    public Vector3 startPoint;
    public float progress;
    public bool flying;
    public float ringRadius = 4f;
    public Vector3 offsetToTarget;
    public float distance;
    public float spread = 1f;
    [Configured]
    public int stagesLeft;
    [Configured]
    public bool fairingPending;
    public bool split;
    public Vector3 modelScale;

    public override float Progress { get { return progress; } }

    public float GetProgress()
    {
        return progress;
    }

    protected virtual void Start()
    {
        Prepare();
    }

    // The model stays invisible until the flight starts.
    public void Prepare()
    {
        Transform frame = transform.parent;
        effectsParent = frame != null ? frame.parent : null;
        if (model != null)
        {
            modelScale = model.localScale;
            model.localScale = Vector3.Zero;
        }
    }

    protected void Update()
    {
        Step();
    }

    // The point of the flight at progress t, in the launch frame.
    public Vector3 CurvePoint(float t)
    {
        t = Mathf.Clamp01(t);
        Vector3 linear = startPoint + (endPoint - startPoint) * t;
        float x = linear.x;
        float y = (float)(arcHeight * System.Math.Sin(Pi * t) + startPoint.y);
        float eased = (float)(endPoint.z * 0.5 * System.Math.Cos(Pi * t + Pi) + endPoint.z * 0.5);
        float mix = Mathf.Clamp01(arcHeight * 0.018181818f);
        float z = linear.z + (eased - linear.z) * mix;
        return new Vector3(x, y, z);
    }

    public virtual void SetTarget(Vector3 point)
    {
        targetPoint = point;
        progress = 0f;
        offsetToTarget = transform.position - point;
        distance = offsetToTarget.magnitude;
        arcHeight = distance * 0.4f + 5f;
        startPoint = Vector3.Zero;
        endPoint = transform.InverseTransformPoint(point);
    }

    // Lift-off after a delay in real seconds; a time scale of 0 ends the wait at the next frame.
    public virtual IEnumerator LaunchAfter(float delay)
    {
        float elapsed = 0f;
        while (elapsed < delay)
        {
            yield return new WaitForEndOfFrame();
            float step = Time.timeScale > 0f ? Time.deltaTime / Time.timeScale : float.PositiveInfinity;
            elapsed += step;
        }
        Spawn(launchEffectPrefab, transform.position, transform.rotation);
        flying = true;
    }

    protected GameObject Spawn(GameObject prefab, Vector3 position, Quaternion rotation)
    {
        if (prefab == null)
            return null;
        var made = (GameObject)Instantiate(prefab, position, rotation);
        made.transform.parent = effectsParent;
        return made;
    }

    public virtual void Step()
    {
        if (!flying)
            return;
        Vector3 old = transform.position;
        float dt = Time.deltaTime;
        progress = Mathf.Clamp01(progress + dt * speed);
        transform.localPosition = CurvePoint(progress);
        Vector3 now = transform.position;
        if (model != null)
        {
            model.LookAt(now + (now - old) * 100f);
            if (progress < 0.1f)
                model.localScale = modelScale * (progress * 8f + 0.2f);
        }
        Vector3 velocity = dt > 0f ? (now - old) / dt : Vector3.Zero;
        if (progress > 0.5f && stagesLeft > 0)
        {
            Separate(stages[0], stageDebris[0], velocity);
            stagesLeft = 0;
        }
        if (progress > 0.25f && stagesLeft > 1)
        {
            Separate(stages[1], stageDebris[1], velocity);
            stagesLeft = 1;
        }
        if (progress > 0.8f && fairingPending)
        {
            fairingPending = false;
            split = true;
            Separate(fairings[0], fairingDebris[0], velocity);
            Separate(fairings[1], fairingDebris[1], velocity * -1f);
        }
        if (progress > 0.9f && model != null)
            model.localScale = modelScale * ((0.1f - (progress - 0.9f)) * 8f + 0.2f);
    }

    static void Separate(GameObject part, StageDebris debris, Vector3 velocity)
    {
        if (part != null)
            part.transform.parent = null;
        if (debris != null)
            debris.Release(velocity);
    }

    // The curve once, when the missile is launched, from yellow to red.
    public virtual void DrawTrajectory()
    {
        if (trajectoryLine == null)
            return;
        trajectoryLine.SetColors(Color32.ToColor(Color32.FromColor(Color.Yellow)), Color32.ToColor(Color32.FromColor(Color.Red)));
        trajectoryLine.SetWidth(TrajectoryWidth, TrajectoryWidth);
        trajectoryLine.SetVertexCount(TrajectoryVertices);
        for (int i = 0; i < TrajectoryVertices; i++)
        {
            float t = Mathf.Clamp01(i * 1f / 29f);
            trajectoryLine.SetPosition(i, transform.TransformPoint(CurvePoint(t)));
        }
    }

    // The explosion and the mark (facing away from the globe's centre), the body hidden, and the
    // rocket removed.
    public virtual void Impact(Vector3 point, bool reportHit)
    {
        Spawn(explosionPrefab, point, transform.rotation);
        GameObject mark = Spawn(impactMarkPrefab, point, transform.rotation);
        if (mark != null)
        {
            mark.transform.LookAt(Vector3.Zero, Vector3.Up);
            mark.transform.Rotate(-90f, 0f, 0f);
            mark.transform.Rotate(0f, -90f, 0f);
        }
        if (bodyRenderer != null)
            bodyRenderer.enabled = false;
        Discard();
    }
}
