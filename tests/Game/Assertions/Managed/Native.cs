using System.Runtime.CompilerServices;

namespace VornaTest.Tests
{
// What the test process sets up for the C# tests (AssertionTestsRunner.cpp).
public static class Native
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetDebugBuild(bool debugBuild);

    // The stage of a frame after Update, where delayed destruction happens.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunDelayedCalls();
}
}
