using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A body the physics world moves; the colliders on its game object and below it give it its shape.
public sealed class Rigidbody : Component
{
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

    public extern bool useGravity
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

    public extern bool freezeRotation
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern RigidbodyConstraints constraints
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern RigidbodyInterpolation interpolation
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern CollisionDetectionMode collisionDetectionMode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public Vector3 velocity
    {
        get {
            Vector3 value;
            INTERNAL_get_velocity(out value);
            return value;
        }
        set {
            INTERNAL_set_velocity(ref value);
        }
    }

    public Vector3 angularVelocity
    {
        get {
            Vector3 value;
            INTERNAL_get_angularVelocity(out value);
            return value;
        }
        set {
            INTERNAL_set_angularVelocity(ref value);
        }
    }

    public Vector3 centerOfMass
    {
        get {
            Vector3 value;
            INTERNAL_get_centerOfMass(out value);
            return value;
        }
        set {
            INTERNAL_set_centerOfMass(ref value);
        }
    }

    public Vector3 position
    {
        get {
            Vector3 value;
            INTERNAL_get_position(out value);
            return value;
        }
        set {
            INTERNAL_set_position(ref value);
        }
    }

    public Vector3 worldCenterOfMass
    {
        get {
            Vector3 value;
            INTERNAL_get_worldCenterOfMass(out value);
            return value;
        }
    }

    public Quaternion rotation
    {
        get {
            Quaternion value;
            INTERNAL_get_rotation(out value);
            return value;
        }
        set {
            INTERNAL_set_rotation(ref value);
        }
    }

    public void AddForce(Vector3 value, ForceMode mode)
    {
        INTERNAL_CALL_AddForce(this, ref value, mode);
    }

    public void AddForce(Vector3 value)
    {
        AddForce(value, ForceMode.Force);
    }

    public void AddRelativeForce(Vector3 value, ForceMode mode)
    {
        INTERNAL_CALL_AddRelativeForce(this, ref value, mode);
    }

    public void AddRelativeForce(Vector3 value)
    {
        AddRelativeForce(value, ForceMode.Force);
    }

    public void AddTorque(Vector3 value, ForceMode mode)
    {
        INTERNAL_CALL_AddTorque(this, ref value, mode);
    }

    public void AddTorque(Vector3 value)
    {
        AddTorque(value, ForceMode.Force);
    }

    public void AddRelativeTorque(Vector3 value, ForceMode mode)
    {
        INTERNAL_CALL_AddRelativeTorque(this, ref value, mode);
    }

    public void AddRelativeTorque(Vector3 value)
    {
        AddRelativeTorque(value, ForceMode.Force);
    }

    public void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode)
    {
        INTERNAL_CALL_AddForceAtPosition(this, ref force, ref position, mode);
    }

    public void AddForceAtPosition(Vector3 force, Vector3 position)
    {
        AddForceAtPosition(force, position, ForceMode.Force);
    }

    public void MovePosition(Vector3 position)
    {
        INTERNAL_CALL_MovePosition(this, ref position);
    }

    public void MoveRotation(Quaternion rotation)
    {
        INTERNAL_CALL_MoveRotation(this, ref rotation);
    }

    public Vector3 GetPointVelocity(Vector3 worldPoint)
    {
        Vector3 value;
        INTERNAL_CALL_GetPointVelocity(this, ref worldPoint, out value);
        return value;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool IsSleeping();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void WakeUp();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Sleep();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_velocity(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_velocity(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_angularVelocity(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_angularVelocity(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_centerOfMass(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_centerOfMass(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_position(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_position(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_worldCenterOfMass(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_rotation(out Quaternion value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_rotation(ref Quaternion value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_AddForce(Rigidbody self, ref Vector3 value, ForceMode mode);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_AddRelativeForce(Rigidbody self, ref Vector3 value, ForceMode mode);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_AddTorque(Rigidbody self, ref Vector3 value, ForceMode mode);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_AddRelativeTorque(Rigidbody self, ref Vector3 value, ForceMode mode);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_AddForceAtPosition(Rigidbody self, ref Vector3 force,
                                                        ref Vector3 position, ForceMode mode);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_MovePosition(Rigidbody self, ref Vector3 position);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_MoveRotation(Rigidbody self, ref Quaternion rotation);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_GetPointVelocity(Rigidbody self, ref Vector3 worldPoint,
                                                      out Vector3 value);
}
}
