using System.Runtime.InteropServices;

namespace VornaEngine
{
// An asynchronous operation of resource loading; its fields belong to the native side.
[StructLayout(LayoutKind.Sequential)]
public class ResourceRequest : AsyncOperation
{
#pragma warning disable 169
    int m_Native0;
    int m_Native1;
#pragma warning restore 169
}
}
