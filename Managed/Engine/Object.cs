using System;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Managed side of an engine object. The native host reads and writes both fields at offsets it
// asks the runtime for: the instance ID and the engine object's address while it lives.
[StructLayout(LayoutKind.Sequential)]
public class Object
{
#pragma warning disable 649, 169
    int m_InstanceID;
    IntPtr m_CachedPtr;
#pragma warning restore 649, 169
}
}
