using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A string shown on the screen; the new text and font size show from the next frame drawn.
public sealed class GUIText : GUIElement
{
    public extern string text
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // 0: the font's own size.
    public extern int fontSize
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
