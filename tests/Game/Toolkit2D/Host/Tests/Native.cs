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

    // The points of an edge collider, which scripts can only set.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern VornaEngine.Vector2[] EdgePoints(VornaEngine.EdgeCollider2D collider);

    // New physics materials, as a bundle would hold them.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern VornaEngine.PhysicMaterial MakePhysicMaterial();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern VornaEngine.PhysicsMaterial2D MakePhysicsMaterial2D();

    // The material a 3D collider holds, which scripts can only set.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern VornaEngine.PhysicMaterial ColliderMaterial(VornaEngine.Collider collider);

    // Shader.Find finds the material's shader by its name from now on.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void MapShader(VornaEngine.Material material);

    // Input on a 960 x 640 screen and a clock that PlayFrame moves (needs StartPhysics first for
    // the time manager).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartInput();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopInput();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetKey(int key, bool down);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetMousePosition(float x, float y);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetInputString(string text);

    // The host timeline's text; answers its parse error, or "".
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string LoadTimeline(string text);

    // The clock moves by the seconds, then the frame's timeline events arrive.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void PlayFrame(int frame, double seconds);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetTimeScale(float scale);

    // The names of the fields stored for the object's class, in stored order, blank-separated.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string SerializedFieldNames(object instance);

    // What the system keyboard was last shown with.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string KeyboardControls();
}
}
