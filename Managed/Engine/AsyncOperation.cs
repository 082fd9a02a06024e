using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// The handle of a native asynchronous operation; it holds one reference of the operation.
[StructLayout(LayoutKind.Sequential)]
public class AsyncOperation : YieldInstruction
{
#pragma warning disable 649
    internal IntPtr m_Ptr;
#pragma warning restore 649

    public AsyncOperation()
    {
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    private extern void InternalDestroy();

    ~AsyncOperation()
    {
        // An exception out of a finalizer ends the process: a handle that never held an
        // operation has nothing to drop.
        if (m_Ptr != IntPtr.Zero)
            InternalDestroy();
    }
}
}
