using Orvo;

// The game's random streams behind the pooled scene components' random source, so that a ring
// built under a root seed comes out the same in every run.
public sealed class GameRandomSource : IOrvoRandom
{
    readonly GameRandom m_Random;

    public GameRandomSource(GameRandom random)
    {
        m_Random = random;
    }

    public float Range(float min, float max)
    {
        return m_Random.Range(min, max);
    }

    public int Range(int min, int max)
    {
        return m_Random.Range(min, max);
    }

    public float Value
    {
        get {
            return m_Random.Value;
        }
    }
}
