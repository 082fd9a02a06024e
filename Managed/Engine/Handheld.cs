using System.Runtime.CompilerServices;

namespace VornaEngine
{
// What the handheld device's display is set up with.
public sealed class Handheld
{
    // Whether the display buffer has 32 bits a pixel (else 16), as the player settings ask.
    public static extern bool use32BitDisplayBuffer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
