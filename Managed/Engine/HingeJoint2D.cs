using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Lets two 2D bodies turn about a point.
public sealed class HingeJoint2D : AnchoredJoint2D
{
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

    public extern bool useLimits
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Degrees from the angle the bodies had when the hinge was made.
    public JointAngleLimit2D limits
    {
        get {
            JointAngleLimit2D value;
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
    extern void INTERNAL_get_limits(out JointAngleLimit2D value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_limits(ref JointAngleLimit2D value);
}
}
