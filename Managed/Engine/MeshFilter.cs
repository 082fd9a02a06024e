using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Holds the mesh its game object's mesh renderer draws. Reading mesh gives the filter its own
// copy of the mesh, made once; sharedMesh reads and writes the mesh as it is.
public sealed class MeshFilter : Component
{
    public extern Mesh mesh
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Mesh sharedMesh
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }
}
}
