using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A cylinder agents steer around, or a box cut out of the navigation mesh.
public sealed class NavMeshObstacle : Behaviour
{
    public extern float radius
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float height
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
