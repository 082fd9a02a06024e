using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// What the test process sets up natively for the pointer-event tests, as the player would.
public static class MouseEventTestCalls
{
    // An input manager of the tests' own and a screen of 200 x 100 pixels.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StartPointer();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void StopPointer();

    // One frame's mouse events with the pointer at (x, y) and button 0 held or not; false when
    // the scripts' mouse-event method could not be called.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool Frame(float x, float y, bool held, int mouseUsed);
}
}
