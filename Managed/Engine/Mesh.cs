using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Geometry scripts build and change at run time. Arrays cross whole: a getter returns a new
// array, a setter hands its array to the native mesh, which checks and copies it. Meshes that
// are not readable log why and give empty arrays.
public sealed class Mesh : Object
{
    public Mesh()
    {
        Internal_Create(this);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_Create(Mesh mesh);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Clear(bool keepVertexLayout);

    public void Clear()
    {
        Clear(true);
    }

    public extern bool isReadable
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern bool canAccess
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Vector3[] vertices
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Vector3[] normals
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Vector4[] tangents
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Vector2[] uv
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Vector2[] uv2
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // A second name for uv2, read through one property and written through the other.
    public Vector2[] GetUv2Alias
    {
        get {
            return uv2;
        }
    }

    public Vector2[] SetUv2Alias
    {
        set {
            uv2 = value;
        }
    }

    public Bounds bounds
    {
        get {
            Bounds value;
            INTERNAL_get_bounds(out value);
            return value;
        }
        set {
            INTERNAL_set_bounds(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_bounds(out Bounds value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_bounds(ref Bounds value);

    public extern Color[] colors
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Color32[] colors32
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int[] triangles
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void RecalculateBounds();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void RecalculateNormals();

    // Does nothing: vertices are kept in the order given.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Optimize();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern int[] GetTriangles(int submesh);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetTriangles(int[] triangles, int submesh);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern int[] GetIndices(int submesh);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetIndices(int[] indices, MeshTopology topology, int submesh);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern MeshTopology GetTopology(int submesh);

    public extern int vertexCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int subMeshCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetTriangleStrip(int[] triangles, int submesh);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern int[] GetTriangleStrip(int submesh);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void CombineMeshes(CombineInstance[] combine, bool mergeSubMeshes, bool useMatrices);

    public void CombineMeshes(CombineInstance[] combine, bool mergeSubMeshes)
    {
        CombineMeshes(combine, mergeSubMeshes, true);
    }

    public void CombineMeshes(CombineInstance[] combine)
    {
        CombineMeshes(combine, true, true);
    }

    public extern BoneWeight[] boneWeights
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Matrix4x4[] bindposes
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void MarkDynamic();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void UploadMeshData(bool markNoLongerReadable);

    public extern int blendShapeCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern string GetBlendShapeName(int index);

    // -1 when no blend shape has the name.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern int GetBlendShapeIndex(string blendShapeName);
}
}
