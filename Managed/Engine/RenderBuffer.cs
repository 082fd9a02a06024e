using System;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Names a native colour or depth buffer; scripts only pass it on.
[StructLayout(LayoutKind.Sequential)]
public struct RenderBuffer
{
#pragma warning disable 414, 649
    internal int m_RenderTextureInstanceID;
    internal IntPtr m_BufferPtr;
#pragma warning restore 414, 649
}
}
