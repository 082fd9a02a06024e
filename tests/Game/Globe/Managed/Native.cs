using System.Runtime.CompilerServices;

namespace Game.GlobeTests
{
// What the test process sets up for the C# tests (GlobeTestsRunner.cpp).
public static class Native
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetDebugBuild(bool debugBuild);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunDelayedCalls();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunEndOfFrame();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartClock();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopClock();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StepTo(double time);

    // The engine's clock (real seconds since the clock started).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetRealTime(double seconds);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetDeviceGeneration(int generation);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartPhysics();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopPhysics();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartInput(int width, int height);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopInput();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetKey(int key, bool down);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetMousePosition(float x, float y);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void ResetInputAfterFrame();
}
}
