using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// A colour gradient of up to 8 colour and 8 alpha keys, kept natively in 8-bit channels and
// 16-bit times (values come back quantised). The native gradient behind m_Ptr is created by the
// constructor and freed by the finalizer; a new one is white and opaque from 0 to 1.
[StructLayout(LayoutKind.Sequential)]
public sealed class Gradient
{
#pragma warning disable 414
    internal IntPtr m_Ptr;
#pragma warning restore 414

    public Gradient()
    {
        Init();
    }

    // The compiler wraps this in a try/finally that runs the base finalizer in any case.
    ~Gradient()
    {
        Cleanup();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Init();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Cleanup();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Color Evaluate(float time);

    public extern GradientColorKey[] colorKeys
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern GradientAlphaKey[] alphaKeys
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetKeys(GradientColorKey[] colorKeys, GradientAlphaKey[] alphaKeys);
}
}
