using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Property values a renderer applies over its materials. A renderer copies the block when it is
// given one, so a block can be cleared and refilled afterwards. Entries are appended in call
// order; the same ID added twice keeps both.
[StructLayout(LayoutKind.Sequential)]
public sealed class MaterialPropertyBlock
{
#pragma warning disable 414
    internal IntPtr m_Ptr;
#pragma warning restore 414

    public MaterialPropertyBlock()
    {
        InitBlock();
    }

    // The compiler wraps this in a try/finally that runs the base finalizer in any case.
    ~MaterialPropertyBlock()
    {
        DestroyBlock();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void InitBlock();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void DestroyBlock();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void AddFloat(int nameID, float value);

    public void AddVector(int nameID, Vector4 value)
    {
        INTERNAL_CALL_AddVector(this, nameID, ref value);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Clear();

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_AddVector(MaterialPropertyBlock self, int nameID, ref Vector4 value);
}
}
