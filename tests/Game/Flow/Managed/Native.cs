using System.Runtime.CompilerServices;

namespace Game.FlowTests
{
// What the test process sets up for the C# tests (FlowTestsRunner.cpp).
public static class Native
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetDebugBuild(bool debugBuild);

    // The stage of a frame after Update, where delayed destruction happens.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunDelayedCalls();

    // The delayed calls of the frame's end (coroutines waiting for it).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunEndOfFrame();

    // A time manager of the tests' own, at time 0.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartClock();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopClock();

    // The next frame at exactly this game time.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StepTo(double time);

    // The engine's clock (real seconds since the clock started).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetRealTime(double seconds);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetDeviceGeneration(int generation);

    // A physics scene for ray casts, and none again.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartPhysics();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopPhysics();

    // The legacy animations' update of a frame at this game time.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Animate(double time);

    // Adds one of the game's tags to the tag names (known names stay as they are).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RegisterTag(string name);

    // The user's home, whose Documents folder is the persistent data path ("" for none).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetUserHome(string path);
}
}
