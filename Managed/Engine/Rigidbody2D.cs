using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A body of the 2D world; the 2D colliders on its game object and below it give it its shape.
public sealed class Rigidbody2D : Component
{
    // Linear velocity in world units per second.
    public Vector2 velocity
    {
        get {
            Vector2 value;
            INTERNAL_get_velocity(out value);
            return value;
        }
        set {
            INTERNAL_set_velocity(ref value);
        }
    }

    // Degrees per second.
    public extern float angularVelocity
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float mass
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float drag
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float angularDrag
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float gravityScale
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool fixedAngle
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool isKinematic
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern RigidbodyInterpolation2D interpolation
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern RigidbodySleepMode2D sleepMode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public void AddForce(Vector2 force, ForceMode2D mode)
    {
        INTERNAL_CALL_AddForce(this, ref force, mode);
    }

    public void AddForce(Vector2 force)
    {
        AddForce(force, ForceMode2D.Force);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void AddTorque(float torque, ForceMode2D mode);

    public void AddTorque(float torque)
    {
        AddTorque(torque, ForceMode2D.Force);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_velocity(out Vector2 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_velocity(ref Vector2 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_AddForce(Rigidbody2D self, ref Vector2 force, ForceMode2D mode);
}
}
