using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Lets two 2D bodies slide along an axis.
public sealed class SliderJoint2D : AnchoredJoint2D
{
    // The axis in degrees from this body's x axis.
    public extern float angle
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool useMotor
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public JointMotor2D motor
    {
        get {
            JointMotor2D value;
            INTERNAL_get_motor(out value);
            return value;
        }
        set {
            INTERNAL_set_motor(ref value);
        }
    }

    public extern bool useLimits
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public JointTranslationLimits2D limits
    {
        get {
            JointTranslationLimits2D value;
            INTERNAL_get_limits(out value);
            return value;
        }
        set {
            INTERNAL_set_limits(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_motor(out JointMotor2D value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_motor(ref JointMotor2D value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_limits(out JointTranslationLimits2D value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_limits(ref JointTranslationLimits2D value);
}
}
