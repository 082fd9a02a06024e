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

    // Scripts do not recolour lights; the game's tests do, to check the light globals.
    internal void SetColor(Color value)
    {
        INTERNAL_set_color(ref value);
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

    // The first count lights and the transforms at the same places, in one engine call where
    // reading them one by one takes five a light: each sample gets the same values as the light's
    // color, intensity and range and the transform's position and rotation. Either may be null or
    // destroyed. The arrays must hold count entries. A sample that differs, bit for bit, from
    // what the array held is marked Changed; the answer is one past the last of those (0 when
    // every sample is as it was).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int ReadSamples(Light[] lights, Transform[] transforms, int count,
                                         LightSample[] samples);

    // ReadSamples and what a frame's lighting reads besides, in the same call: where there is a
    // main camera, its transform (Camera.main.transform) is first put in transforms at
    // cameraSlot; the sample at ambientSlot gets RenderSettings.ambientLight as its color and
    // AmbientRead, and its lights and transforms entries are not read. A slot past the count is
    // not used.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int ReadFrame(Light[] lights, Transform[] transforms, int count,
                                       LightSample[] samples, int cameraSlot, int ambientSlot);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_color(out Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_color(ref Color value);
}
}
