using System;
using VornaEngine;

// A flat rectangle mesh about the object's origin, pushed towards the camera by a depth, with a
// thin box collider over it so that items behind it cannot be hit through it.
[RequireComponentTypes(typeof(MeshFilter))]
public class plkUIDepthQuad : MonoBehaviour
{
    const float ColliderThickness = 0.0002f;
    static readonly Vector2[] s_Uvs = { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(0f, 1f),
                                        new Vector2(1f, 1f) };
    static readonly int[] s_Triangles = { 0, 3, 1, 2, 3, 0 };

    // The sprites' numbering: rows from the bottom, columns from the left. A code outside 0-8
    // anchors at the lower left.
    public enum DepthQuadAnchor
    {
        LowerLeft = (int)plkBaseSprite.Anchor.LowerLeft,
        LowerCenter = (int)plkBaseSprite.Anchor.LowerCenter,
        LowerRight = (int)plkBaseSprite.Anchor.LowerRight,
        MiddleLeft = (int)plkBaseSprite.Anchor.MiddleLeft,
        MiddleCenter = (int)plkBaseSprite.Anchor.MiddleCenter,
        MiddleRight = (int)plkBaseSprite.Anchor.MiddleRight,
        UpperLeft = (int)plkBaseSprite.Anchor.UpperLeft,
        UpperCenter = (int)plkBaseSprite.Anchor.UpperCenter,
        UpperRight = (int)plkBaseSprite.Anchor.UpperRight,
    }

    public DepthQuadAnchor anchor = DepthQuadAnchor.MiddleCenter;
    public Vector2 size = new Vector2(1f, 1f);
    public float depth = 1f;
    public bool createBoxCollider = true;
    [NonSerialized]
    MeshFilter m_Filter;
    [NonSerialized]
    BoxCollider m_Collider;

    void Awake()
    {
        Build();
    }

    void OnDestroy()
    {
        MeshFilter filter = Filter;
        if (filter != null && filter.sharedMesh != null)
            Destroy(filter.sharedMesh);
    }

    MeshFilter Filter
    {
        get {
            if (m_Filter == null)
                m_Filter = GetComponent<MeshFilter>();
            return m_Filter;
        }
    }

    // The fractions of the width and height left of and below the origin.
    static Vector2 Fractions(DepthQuadAnchor anchor)
    {
        int code = (int)anchor;
        if (code < 0 || code > 8)
            return Vector2.Zero;
        return new Vector2((code % 3) * 0.5f, (code / 3) * 0.5f);
    }

    Vector3 Offset()
    {
        Vector2 f = Fractions(anchor);
        return new Vector3(-f.x * size.x, -f.y * size.y, 0f);
    }

    public Mesh FillMesh(Mesh mesh)
    {
        float w = size.x, h = size.y;
        Vector3 o = Offset();
        mesh.vertices = new[] {
            o + new Vector3(0f, 0f, -depth),
            o + new Vector3(w, 0f, -depth),
            o + new Vector3(0f, h, -depth),
            o + new Vector3(w, h, -depth),
        };
        mesh.uv = s_Uvs;
        mesh.triangles = s_Triangles;
        Bounds bounds = new Bounds();
        bounds.SetMinMax(o, o + new Vector3(w, h, 0f));
        mesh.bounds = bounds;
        return mesh;
    }

    public void Build()
    {
        MeshFilter filter = Filter;
        if (filter == null)
            return;
        Mesh mesh = filter.sharedMesh;
        if (mesh == null)
        {
            mesh = new Mesh();
            mesh.hideFlags = HideFlags.DontSave;
            filter.mesh = FillMesh(mesh);
        }
        else
        {
            FillMesh(mesh);
        }
        if (m_Collider == null)
            m_Collider = GetComponent<BoxCollider>();
        if (createBoxCollider)
        {
            if (m_Collider == null)
                m_Collider = (BoxCollider)gameObject.AddComponent(typeof(BoxCollider));
            Bounds b = mesh.bounds;
            m_Collider.center = new Vector3(b.center.x, b.center.y, -depth);
            m_Collider.size = new Vector3(b.size.x, b.size.y, ColliderThickness);
        }
        else if (m_Collider != null)
        {
            Destroy(m_Collider);
            m_Collider = null;
        }
    }

    public void Reshape(Vector3 dMin, Vector3 dMax)
    {
        float w = size.x, h = size.y;
        Vector3 o = Offset();
        Vector3 n = new Vector3(w, h, 0f) + dMax - dMin;
        Vector3 o2 = new Vector3(Mathf.NearlyEqual(w, 0f) ? 0f : o.x * n.x / w,
                                 Mathf.NearlyEqual(h, 0f) ? 0f : o.y * n.y / h, 0f);
        Vector3 s = o + dMin - o2;
        s.z = 0f;
        transform.position = transform.TransformPoint(s);
        size = new Vector2(n.x, n.y);
        Build();
    }
}
