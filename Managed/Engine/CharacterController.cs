using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A capsule moved by scripts: it slides along what it touches, climbs steps and stops at slopes
// that are too steep.
public class CharacterController : Collider
{
    // The collision flags of the move.
    public CollisionFlags Move(Vector3 motion)
    {
        return (CollisionFlags)INTERNAL_CALL_Move(this, ref motion);
    }

    public extern bool isGrounded
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public Vector3 velocity
    {
        get {
            Vector3 value;
            INTERNAL_get_velocity(out value);
            return value;
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern int
    INTERNAL_CALL_Move(CharacterController self, ref Vector3 motion);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_velocity(out Vector3 value);
}
}
