using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// The handle StartCoroutine returns; yielding it waits for that coroutine to end. Made by the
// host only, with the native record's address set.
[StructLayout(LayoutKind.Sequential)]
public sealed class Coroutine : YieldInstruction
{
#pragma warning disable 649
    internal IntPtr m_Ptr;
#pragma warning restore 649

    private Coroutine()
    {
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    private extern void ReleaseCoroutine();

    ~Coroutine()
    {
        ReleaseCoroutine();
    }
}
}
