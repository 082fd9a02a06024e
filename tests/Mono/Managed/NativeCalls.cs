using System.Runtime.CompilerServices;

namespace VornaEngine.Tests
{
// Internal calls the test host registers to exercise the native side of the glue.
public static class NativeCalls
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RaiseVornaException(string message);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RaiseLongVornaException(int length);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void RaiseNullReference();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int FailNatively();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string RoundTrip(string text);
}
}
