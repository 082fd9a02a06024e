using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A texture shown as a screen-space rectangle: tinted by its colour (0.5 grey shows it as it is),
// its edges moved by the pixel inset.
public sealed class GUITexture : GUIElement
{
    public Color color
    {
        get {
            Color value;
            INTERNAL_get_color(out value);
            return value;
        }
        set {
            INTERNAL_set_color(ref value);
        }
    }

    public extern Texture texture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public Rect pixelInset
    {
        get {
            Rect value;
            INTERNAL_get_pixelInset(out value);
            return value;
        }
        set {
            INTERNAL_set_pixelInset(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_color(out Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_color(ref Color value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_pixelInset(out Rect value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_pixelInset(ref Rect value);
}
}
