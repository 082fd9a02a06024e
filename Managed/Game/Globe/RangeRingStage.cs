using VornaEngine;

// A stage of the defence ring's staged reveal: while switched on it grows its object from nothing
// to its set size, over the reveal's value in seconds of real time (so at the same pace in slow
// motion; with the game stopped it holds).
public class RangeRingStage : MonoBehaviour, IRevealStage
{
    public float growSeconds = 0.3f;
    public float grown;

    Vector3 m_FullScale = Vector3.One;
    bool m_Measured;

    public float RevealValue
    {
        get {
            return growSeconds;
        }
        set {
            growSeconds = value;
        }
    }

    void Awake()
    {
        Measure();
    }

    void Measure()
    {
        if (m_Measured)
            return;
        m_FullScale = transform.localScale;
        m_Measured = true;
    }

    void OnEnable()
    {
        Measure();
        grown = 0f;
        transform.localScale = Vector3.Zero;
    }

    void Update()
    {
        Step(RealTime.HeldDelta);
    }

    // One step of real seconds; at the full size it stays.
    public void Step(float seconds)
    {
        if (grown >= 1f || seconds <= 0f)
            return;
        grown = growSeconds > 0f ? Mathf.Min(1f, (float)(grown + (double)seconds / growSeconds)) : 1f;
        transform.localScale = m_FullScale * grown;
    }
}
