using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// A float curve: keys with Hermite slopes and a wrap mode on each side, evaluated at a time.
// The keys live in the native curve behind m_Ptr, which the constructors create and the
// finalizer frees; the script field serializer reads and writes that curve in place.
[StructLayout(LayoutKind.Sequential)]
public sealed class AnimationCurve
{
#pragma warning disable 414
    internal IntPtr m_Ptr;
#pragma warning restore 414

    public AnimationCurve(Keyframe[] keys)
    {
        Init(keys);
    }

    public AnimationCurve()
    {
        Init(null);
    }

    ~AnimationCurve()
    {
        Cleanup();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Init(Keyframe[] keys);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Cleanup();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern float Evaluate(float time);

    // A fresh copy on every read: changing it changes the curve only when assigned back.
    public Keyframe[] keys
    {
        get {
            return GetKeys();
        }
        set {
            SetKeys(value);
        }
    }

    public Keyframe this[int index]
    {
        get
        {
            return GetKey_Internal(index);
        }
    }

    public extern int length
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Inserts a key with slopes smoothed against its neighbours; -1 when its time has a key.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern int AddKey(float time, float value);

    public int AddKey(Keyframe key)
    {
        return AddKey_Internal(key);
    }

    int AddKey_Internal(Keyframe key)
    {
        return INTERNAL_CALL_AddKey_Internal(this, ref key);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int INTERNAL_CALL_AddKey_Internal(AnimationCurve self, ref Keyframe key);

    public int MoveKey(int index, Keyframe key)
    {
        return INTERNAL_CALL_MoveKey(this, index, ref key);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int INTERNAL_CALL_MoveKey(AnimationCurve self, int index, ref Keyframe key);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void RemoveKey(int index);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void SetKeys(Keyframe[] keys);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern Keyframe GetKey_Internal(int index);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern Keyframe[] GetKeys();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SmoothTangents(int index, float weight);

    public extern WrapMode preWrapMode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern WrapMode postWrapMode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // A straight line between the two keys, flat outside them.
    public static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
    {
        float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
        Keyframe[] keys = { new Keyframe(timeStart, valueStart, 0f, tangent),
                            new Keyframe(timeEnd, valueEnd, tangent, 0f) };
        return new AnimationCurve(keys);
    }

    // Flat at both ends.
    public static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
    {
        Keyframe[] keys = { new Keyframe(timeStart, valueStart, 0f, 0f),
                            new Keyframe(timeEnd, valueEnd, 0f, 0f) };
        return new AnimationCurve(keys);
    }
}
}
