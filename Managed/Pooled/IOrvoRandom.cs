namespace Orvo
{
// Where the framework's scene components draw their random numbers from, so that a game can
// hand them a seeded stream; OrvoEngineRandom is the engine's shared generator.
public interface IOrvoRandom
{
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform in [min, max); min when the two are equal.
    int Range(int min, int max);
    // Uniform in [0, 1].
    float Value { get; }
}
}
