using Linarex;
using VornaEngine;

// A world-space circle round its object, in the plane facing the object's forward axis; it follows
// the object every frame and can be scaled from the radius it had at set-up.
public class TransformCircle : MonoBehaviour
{
    public const int Segments = 50;

    [System.NonSerialized]
    public LinarexLine line;
    public Material material;
    [System.NonSerialized]
    public Vector3[] points;
    public bool built;
    public float radius = 4f;
    public float baseRadius;
    public float width = 5f;
    public bool worldDraw = true;
    public float drawParameter = 1f;

    Vector3 m_FilledAt;
    Vector3 m_FilledFacing;

    void Awake()
    {
        baseRadius = radius;
    }

    bool m_Started;

    void Start()
    {
        Build();
        m_Started = true;
    }

    // A circle whose object is switched off leaves no line on the screen; it is drawn again when
    // the object comes back.
    void OnEnable()
    {
        if (m_Started && !built)
            Build();
    }

    void OnDisable()
    {
        LinarexLine.Destroy(ref line);
        built = false;
    }

    void Update()
    {
        Follow();
    }

    void OnDestroy()
    {
        LinarexLine.Destroy(ref line);
        built = false;
    }

    public void Build()
    {
        points = new Vector3[Segments + 1];
        line = new LinarexLine(GameNames.TransformCircleLine, points, Color.White, material, width,
                               (int)LinarexLineKind.Strip, (int)LinarexJoinMode.Filled);
        FillPoints();
        if (worldDraw)
            line.SetTextureScale(drawParameter);
        line.Draw3DAuto();
        built = true;
    }

    // Refills only when the object moved or turned: the same points again would change nothing.
    public void Follow()
    {
        if (!built)
            return;
        Transform placed = transform;
        Vector3 position = placed.position;
        Vector3 forward = placed.forward;
        if (position == m_FilledAt && forward == m_FilledFacing)
            return;
        FillPoints();
    }

    // The factor always applies to the radius of the set-up.
    public void SetScale(float factor)
    {
        radius = baseRadius * factor;
        if (line == null)
            return;
        FillPoints();
        line.DrawWorld();
    }

    void FillPoints()
    {
        if (line == null)
            return;
        Transform placed = transform;
        m_FilledAt = placed.position;
        m_FilledFacing = placed.forward;
        line.MakeCircleAroundAxis(m_FilledAt, m_FilledFacing, radius, Segments);
    }
}
