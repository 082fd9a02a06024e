using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// An animation event as native code hands it to an event handler: the record it points to is
// the clip's own and is valid only during the call (afterwards the event is empty). A wrapper
// that owns its record frees it when it is finalized.
[StructLayout(LayoutKind.Sequential)]
public sealed class AnimationEvent
{
#pragma warning disable 649
    internal IntPtr m_Ptr;
    internal int m_Owned;
#pragma warning restore 649

    AnimationEvent()
    {
    }

    ~AnimationEvent()
    {
        if (m_Owned != 0)
            Destroy();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Destroy();
}
}
