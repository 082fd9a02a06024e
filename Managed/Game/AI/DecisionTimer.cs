namespace AI
{
// An AI player's decision timer, in seconds of game time: the first decision 1 to 5 s after it
// starts, then one every delay the pace gives. Stopped it never fires (the time left is
// infinite).
public sealed class DecisionTimer
{
    public const float FirstDelayMin = 1.0f;
    public const float FirstDelayMax = 5.0f;
    public const float Jitter = 0.25f;

    float m_Remaining = float.PositiveInfinity;

    public float Remaining
    {
        get {
            return m_Remaining;
        }
        set {
            m_Remaining = value;
        }
    }

    public void Start(GameRandom random)
    {
        m_Remaining = random.Range(FirstDelayMin, FirstDelayMax);
    }

    public void Stop()
    {
        m_Remaining = float.PositiveInfinity;
    }

    // Counts the frame's time down; true when a decision is due (a time left that is not a number
    // never is).
    public bool Advance(float deltaTime)
    {
        m_Remaining -= deltaTime;
        return m_Remaining <= 0f;
    }

    // The delay to the next decision, after one was made.
    public void Rearm(PaceTracker pace, GameRandom random)
    {
        m_Remaining = pace.NextDecisionDelay(Jitter, random);
    }
}
}
