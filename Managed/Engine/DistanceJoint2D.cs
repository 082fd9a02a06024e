using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Keeps two 2D bodies apart by a distance.
public sealed class DistanceJoint2D : AnchoredJoint2D
{
    public extern float distance
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // Only the largest distance is kept: the bodies may come closer.
    public extern bool maxDistanceOnly
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
