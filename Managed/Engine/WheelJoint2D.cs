using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A wheel on a suspension.
public sealed class WheelJoint2D : AnchoredJoint2D
{
    public JointSuspension2D suspension
    {
        get {
            JointSuspension2D value;
            INTERNAL_get_suspension(out value);
            return value;
        }
        set {
            INTERNAL_set_suspension(ref value);
        }
    }

    public extern bool useMotor
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Speed in degrees per second, the most torque it may use.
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

    [MethodImpl(MethodImplOptions.InternalCall)] extern void
    INTERNAL_get_suspension(out JointSuspension2D value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_suspension(ref JointSuspension2D value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_motor(out JointMotor2D value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_motor(ref JointMotor2D value);
}
}
