using System;
using System.Runtime.InteropServices;

namespace CoroutineScripts
{
// A record a native reader would mirror with 32-bit pointers: the flag lies after a 64-bit handle
// here, so a native layout that puts it at 4 does not match.
[StructLayout(LayoutKind.Sequential)]
public struct RecordLayoutProbe
{
    public IntPtr target;
    public int flag;
}
}
