using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The device's generation, a code read from its machine name (0 when it names no known device).
public sealed class iPhone
{
    public static extern iPhoneGeneration generation
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
