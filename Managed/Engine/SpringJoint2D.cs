using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A spring between two 2D bodies.
public sealed class SpringJoint2D : AnchoredJoint2D
{
    // The length the spring pulls the bodies to.
    public extern float distance
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // 0 undamped .. 1 critically damped.
    public extern float dampingRatio
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Hz; 0 makes the spring rigid.
    public extern float frequency
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
