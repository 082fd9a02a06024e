using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// The engine's GUI manager over the test scene's scripts.
public static class GUITestCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartGUI();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopGUI();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Dispatch(EventType type, float x, float y);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool MouseUsed();
}
}
