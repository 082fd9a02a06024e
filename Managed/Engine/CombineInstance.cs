using System.Runtime.InteropServices;

namespace VornaEngine
{
// One source of Mesh.CombineMeshes: a mesh by instance ID, its sub-mesh and the matrix applied
// to it. 72 bytes, read natively as they stand.
[StructLayout(LayoutKind.Sequential)]
public struct CombineInstance
{
    int m_MeshInstanceID;
    int m_SubMeshIndex;
    Matrix4x4 m_Transform;

    public Mesh mesh
    {
        set {
            SetObjectId(value);
        }
    }

    public int subMeshIndex
    {
        get {
            return m_SubMeshIndex;
        }
    }

    public Matrix4x4 transform
    {
        get {
            return m_Transform;
        }
        set {
            SetTransform(value);
        }
    }

    // A destroyed mesh compares equal to null and is stored as no mesh.
    public void SetObjectId(Object source)
    {
        m_MeshInstanceID = source != null ? source.GetObjectInstanceID() : 0;
    }

    public void SetTransform(Matrix4x4 matrix)
    {
        m_Transform = matrix;
    }
}
}
