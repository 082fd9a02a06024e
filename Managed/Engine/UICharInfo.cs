using System.Runtime.InteropServices;

namespace VornaEngine
{
// Where a laid-out character's pen stands and how far it advances.
[StructLayout(LayoutKind.Sequential)]
public struct UICharInfo
{
    public Vector2 cursorPos;
    public float charWidth;
}
}
