using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The base of the 2D colliders.
public class Collider2D : Behaviour
{
    // The body that carries this collider's shape, or null for one fixed in the world.
    public extern Rigidbody2D attachedRigidbody
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // A trigger reports overlaps but does not collide.
    public extern bool isTrigger
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Takes effect when the collider's shape is next rebuilt.
    public extern PhysicsMaterial2D sharedMaterial
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
