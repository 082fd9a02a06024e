using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A clip of keyframed curves and events; scripts can also build one from curves.
public sealed class AnimationClip : Object
{
    public AnimationClip()
    {
        Internal_CreateAnimationClip(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CreateAnimationClip(AnimationClip self);

    // In seconds: the end of the clip's range.
    public extern float length
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern float startTime
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern float stopTime
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern float frameRate
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // relativePath: the animated object below the animated root; type: its component; a null
    // curve removes the property's curve.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetCurve(string relativePath, Type type, string propertyName, AnimationCurve curve);

    public void EnsureQuaternionContinuity()
    {
        INTERNAL_CALL_EnsureQuaternionContinuity(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_EnsureQuaternionContinuity(AnimationClip self);

    public void ClearCurves()
    {
        INTERNAL_CALL_ClearCurves(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_ClearCurves(AnimationClip self);

    public extern WrapMode wrapMode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void AddEvent(AnimationEvent evt);

    public Bounds localBounds
    {
        get {
            Bounds bounds = new Bounds();
            INTERNAL_get_localBounds(ref bounds);
            return bounds;
        }
        set {
            INTERNAL_set_localBounds(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_localBounds(ref Bounds value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_localBounds(ref Bounds value);
}
}
