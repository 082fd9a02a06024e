using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// Frame stages, hierarchies and the log for the object tests, reached natively.
public static class ObjectTestCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunDelayedCalls();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetParent(GameObject child, GameObject parent);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void BeginLogCapture();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string EndLogCapture();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int CountLiveObjects(string className);
}
}
