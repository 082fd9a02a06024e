using System;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// The wrapper of a native record that native code hands out and tracks (an animation state):
// its one field is the record's address, cleared when the record goes. A reference whose record
// is gone counts as null.
[StructLayout(LayoutKind.Sequential)]
public class TrackedNativeReference
{
    internal IntPtr m_Ptr;

    protected TrackedNativeReference()
    {
    }

    public static bool operator ==(TrackedNativeReference x, TrackedNativeReference y)
    {
        IntPtr left = (object)x == null ? IntPtr.Zero : x.m_Ptr;
        IntPtr right = (object)y == null ? IntPtr.Zero : y.m_Ptr;
        return left == right;
    }

    public static bool operator !=(TrackedNativeReference x, TrackedNativeReference y)
    {
        return !(x == y);
    }

    public override bool Equals(object other)
    {
        return this == (other as TrackedNativeReference);
    }

    public override int GetHashCode()
    {
        return (int)m_Ptr;
    }

    public static implicit operator bool(TrackedNativeReference exists)
    {
        return (object)exists != null && exists.m_Ptr != IntPtr.Zero;
    }
}
}
