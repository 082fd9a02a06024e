using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// Internal calls of the test host that run frames on a clock the tests set.
public static class CoroutineCalls
{
    // One frame at that game time: fixed step, Update, LateUpdate and their delayed calls.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RunFrameAt(float time);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float CurrentTime();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int CurrentFrame();
}
}
