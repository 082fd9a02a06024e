using System.Runtime.InteropServices;

namespace VornaEngine
{
// One character of a font: its texture and quad rectangles, advance, size and style.
[StructLayout(LayoutKind.Sequential)]
public struct CharacterInfo
{
    public int index;
    public Rect uv;
    public Rect vert;
    public float width;
    public int size;
    public FontStyle style;
    public bool flipped;
}
}
