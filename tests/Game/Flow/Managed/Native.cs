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
}
}
