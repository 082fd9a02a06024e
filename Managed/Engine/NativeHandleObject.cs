using System;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// Base of managed wrappers that hold a native record that is no engine object: equal when they
// hold the same record, and equal to null once the record is gone.
[StructLayout(LayoutKind.Sequential)]
public class NativeHandleObject
{
    internal IntPtr m_Ptr;

    public static bool operator ==(NativeHandleObject a, NativeHandleObject b)
    {
        object boxedA = a;
        object boxedB = b;
        if (boxedA == null && boxedB == null)
            return true;
        if (boxedA == null)
            return b.m_Ptr == IntPtr.Zero;
        if (boxedB == null)
            return a.m_Ptr == IntPtr.Zero;
        return a.m_Ptr == b.m_Ptr;
    }

    public static bool operator !=(NativeHandleObject a, NativeHandleObject b)
    {
        return !(a == b);
    }

    public static implicit operator bool(NativeHandleObject exists)
    {
        return exists != null;
    }

    public override bool Equals(object other)
    {
        return this == (other as NativeHandleObject);
    }

    public override int GetHashCode()
    {
        return unchecked((int)m_Ptr.ToInt64());
    }
}
}
