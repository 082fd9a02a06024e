using VornaEngine;

namespace Orvo
{
// The engine's shared generator behind IOrvoRandom.
public sealed class OrvoEngineRandom : IOrvoRandom
{
    public static readonly OrvoEngineRandom Shared = new OrvoEngineRandom();

    public float Range(float min, float max)
    {
        return Random.Range(min, max);
    }

    public int Range(int min, int max)
    {
        return Random.Range(min, max);
    }

    public float Value
    {
        get {
            return Random.value;
        }
    }
}
}
