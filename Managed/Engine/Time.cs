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

    // Set values are clamped to [0.0001, 10].
    public static extern float fixedDeltaTime
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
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

    // Values outside [0, 100] are refused with a log line.
    public static extern float timeScale
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public static extern int frameCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // The clocks a frame's pass reads, in one engine call; each as its property reads it.
    internal struct FrameClocks
    {
        public float realtimeSinceStartup;
        public float timeScale;
        public float deltaTime;
    }

    internal static FrameClocks GetFrameClocks()
    {
        FrameClocks clocks;
        INTERNAL_GetFrameClocks(out clocks);
        return clocks;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_GetFrameClocks(out FrameClocks clocks);

    // Real seconds since start-up, unaffected by the time scale.
    public static extern float realtimeSinceStartup
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
