using Orvo;

// A random source for the scatter field whose draws the probe fixes: integer draws alternate
// between the prefab choice (0, 1, 2 ... 99, again from 0) and the scale choice (75, 74, 75 ...);
// float draws give the middle of their range; values 0.5.
public class ScriptedRandom : IOrvoRandom
{
    int m_IntDraws;

    public float Range(float min, float max)
    {
        return (min + max) * 0.5f;
    }

    public int Range(int min, int max)
    {
        int k = m_IntDraws++;
        if (k % 2 == 0)
            return (k / 2) % 100;
        return (k / 2) % 2 == 0 ? 75 : 74;
    }

    public float Value
    {
        get {
            return 0.5f;
        }
    }
}
