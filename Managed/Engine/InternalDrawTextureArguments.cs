using System.Runtime.InteropServices;

namespace VornaEngine
{
// What Graphics.DrawTexture draws: the screen rectangle in pixels from the top left, the part of
// the texture (0, 0, 1, 1 for all of it), borders in pixels that keep their size, the colour
// ((128, 128, 128, 128) shows the texture as it is with the default material) and the material
// (null: the GUI texture material).
[StructLayout(LayoutKind.Sequential)]
public struct InternalDrawTextureArguments
{
    public Rect screenRect;
    public Texture texture;
    public Rect sourceRect;
    public int leftBorder;
    public int rightBorder;
    public int topBorder;
    public int bottomBorder;
    public Color32 color;
    public Material mat;
}
}
