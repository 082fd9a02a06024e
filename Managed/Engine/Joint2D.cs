using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The base of the 2D joints between two bodies.
public abstract class Joint2D : Behaviour
{
    // The other body; null joins this one to the world.
    public extern Rigidbody2D connectedBody
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Whether the two joined bodies still collide with each other.
    public extern bool collideConnected
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
