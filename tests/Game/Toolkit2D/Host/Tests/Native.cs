using System.Runtime.CompilerServices;

namespace Toolkit2DTests
{
// What the test process sets up for the C# tests (Toolkit2DTestsRunner.cpp).
public static class Native
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetDebugBuild(bool debugBuild);

    // The stage of a frame after Update, where delayed destruction happens.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunDelayedCalls();

    // A 3D physics manager, 2D physics settings and a time manager, as the player has them.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartPhysics();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopPhysics();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern VornaEngine.TextAsset MakeTextAsset(byte[] bytes);

    // Shader.Find finds the material's shader by its name from now on.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void MapShader(VornaEngine.Material material);
}
}
