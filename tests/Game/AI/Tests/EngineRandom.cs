using System.Runtime.CompilerServices;

namespace Game.AITests
{
// The engine's generator, seeded by the test runner.
public static class EngineRandom
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Seed(uint seed);
}
}
