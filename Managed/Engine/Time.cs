using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The time manager's clocks, as the current frame (or fixed step) sees them.
public static class Time
{
    // Seconds since the start of the game, as a float.
    public static extern float time
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Duration of the current frame in seconds.
    public static extern float deltaTime
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern float fixedDeltaTime
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern float maximumDeltaTime
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern float smoothDeltaTime
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern float timeScale
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern int frameCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
