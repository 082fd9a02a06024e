using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The screen the player draws on: its size in pixels, density and orientation.
public sealed class Screen
{
    public static extern Resolution currentResolution
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern int width
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern int height
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern float dpi
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern ScreenOrientation orientation
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
