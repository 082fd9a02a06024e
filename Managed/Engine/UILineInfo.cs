using System.Runtime.InteropServices;

namespace VornaEngine
{
// A laid-out line: its first character and its height in pixels.
[StructLayout(LayoutKind.Sequential)]
public struct UILineInfo
{
    public int startCharIdx;
    public int height;
}
}
