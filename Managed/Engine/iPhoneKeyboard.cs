using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// The older on-screen keyboard class: a wrapper of a native keyboard that it frees when it goes.
[StructLayout(LayoutKind.Sequential)]
public class iPhoneKeyboard
{
#pragma warning disable 649
    internal IntPtr m_Ptr;
#pragma warning restore 649

    // Frees the native keyboard; a second call does nothing.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Destroy();

    ~iPhoneKeyboard()
    {
        Destroy();
    }
}
}
