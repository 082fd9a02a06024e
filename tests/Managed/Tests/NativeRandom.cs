using System.Runtime.CompilerServices;

namespace VornaEngine.ValueTests
{
// The test host's handles on the engine generator's state.
public static class NativeRandom
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetState(uint x, uint y, uint z, uint w);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern uint GetW();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Seed(uint seconds);
}
}
