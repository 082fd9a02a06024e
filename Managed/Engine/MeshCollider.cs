using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A collider with the shape of a mesh, or of its convex hull.
public sealed class MeshCollider : Collider
{
    public extern bool convex
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The mesh whose shape the collider takes.
    public extern Mesh sharedMesh
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern bool smoothSphereCollisions
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
