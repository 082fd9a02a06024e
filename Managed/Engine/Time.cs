using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The time manager's clocks.
public static class Time
{
    // Duration of the current frame in seconds.
    public static extern float deltaTime
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
