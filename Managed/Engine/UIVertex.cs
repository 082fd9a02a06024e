using System.Runtime.InteropServices;

namespace VornaEngine
{
// One corner of a laid-out glyph quad, 24 bytes as the native layout writes it.
[StructLayout(LayoutKind.Sequential)]
public struct UIVertex
{
    public Vector3 position;
    public Color32 color;
    public Vector2 uv;
}
}
