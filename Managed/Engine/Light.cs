using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A light of the scene: its kind, colour, strength, reach and lens flare.
public sealed class Light : Behaviour
{
    public extern LightType type
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public Color color
    {
        get {
            Color value;
            INTERNAL_get_color(out value);
            return value;
        }
    }

    // Kept within 0 to 8.
    public extern float intensity
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Negative ranges become 0.
    public extern float range
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Flare flare
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern LightRenderMode renderMode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // The light was baked into the lightmaps.
    public extern bool alreadyLightmapped
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_color(out Color value);
}
}
