using System;
using VornaEngine;

// The clipped sprite: the part of a one-quad sprite between two corners given as fractions of its
// rectangle; gauges move the upper-right corner. Four vertices always, so every change of sprite
// rewrites the same arrays. A definition that is not a plain quad draws nothing.
public class plkSizedSprite : plkBaseSprite
{
    [NonSerialized]
    public Mesh mesh;
    [NonSerialized]
    public Vector2[] meshUvs;
    [NonSerialized]
    public Vector3[] meshVertices;
    [NonSerialized]
    public Color32[] meshColors;
    [NonSerialized]
    public Vector3[] meshNormals;
    [NonSerialized]
    public Vector4[] meshTangents;
    [SerializeField]
    Vector2 m_ClipBottomLeft = Vector2.Zero;
    [SerializeField]
    Vector2 m_ClipTopRight = Vector2.One;
    [NonSerialized]
    Rect m_ClipRectCache;
    // Size a box collider already on the object to the shown part.
    [SerializeField]
    bool m_CreateBoxCollider;
    [NonSerialized]
    public Vector3 boundsCenter;
    [NonSerialized]
    public Vector3 boundsExtents;

    public Vector2 clipBottomLeft
    {
        get {
            return m_ClipBottomLeft;
        }
        set {
            if (!Vector2.NotEqual(m_ClipBottomLeft, value))
                return;
            m_ClipBottomLeft = value;
            Build();
            UpdateCollider();
        }
    }

    public Vector2 clipTopRight
    {
        get {
            return m_ClipTopRight;
        }
        set {
            if (!Vector2.NotEqual(m_ClipTopRight, value))
                return;
            m_ClipTopRight = value;
            Build();
            UpdateCollider();
        }
    }

    public Rect ClipRect
    {
        get {
            m_ClipRectCache =
                new Rect(m_ClipBottomLeft.x, m_ClipBottomLeft.y, m_ClipTopRight.x - m_ClipBottomLeft.x,
                         m_ClipTopRight.y - m_ClipBottomLeft.y);
            return m_ClipRectCache;
        }
        set {
            clipBottomLeft = new Vector2(value.x, value.y);
            clipTopRight = new Vector2(value.x + value.width, value.y + value.height);
        }
    }

    public bool CreateBoxCollider
    {
        get {
            return m_CreateBoxCollider;
        }
        set {
            if (m_CreateBoxCollider == value)
                return;
            m_CreateBoxCollider = value;
            UpdateCollider();
        }
    }

    protected override void Awake()
    {
        base.Awake();
        mesh = NewGeneratedMesh();
        MeshFilter filter = GetComponent<MeshFilter>();
        if (filter != null)
            filter.mesh = mesh;
        if (collection != null)
        {
            ClampStoredSpriteId();
            Build();
        }
    }

    protected virtual void OnDestroy()
    {
        if (mesh != null)
            DestroyImmediate(mesh, true);
    }

    public override int GetCurrentVertexCount()
    {
        return 4;
    }

    protected override void SetColors(Color32[] dest)
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null || definition.positions.Length != 4)
            return;
        plkSpriteGeomBuilder.FillColors(dest, 0, 4, m_Color, collectionInst.premultiplyColors);
    }

    void SetGeometry(Vector3[] vertices, Vector2[] uvs)
    {
        plkSpriteDefinition definition = GetCurrentSpriteDef();
        if (definition == null)
        {
            Array.Clear(vertices, 0, vertices.Length);
            return;
        }
        float offsetZ = boxCollider != null ? boxCollider.center.z : 0f;
        float extentZ = boxCollider != null ? (float)(boxCollider.size.z * 0.5) : 0.5f;
        plkSpriteGeomBuilder.FillClippedGeometry(vertices, uvs, 0, out boundsCenter, out boundsExtents,
                                                 definition, m_Scale, m_ClipBottomLeft, m_ClipTopRight,
                                                 offsetZ, extentZ);
        if (meshNormals.Length > 0 || meshTangents.Length > 0)
            plkSpriteGeomBuilder.BlendCornerNormals(vertices, vertices[0], vertices[3], definition.normals,
                                                    definition.tangents, meshNormals, meshTangents);
        if (definition.positions.Length != 4 || definition.customGeometry)
            Array.Clear(vertices, 0, vertices.Length);
    }

    public override void Build()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        meshUvs = new Vector2[4];
        meshVertices = new Vector3[4];
        meshColors = new Color32[4];
        meshNormals = new Vector3[definition != null && definition.normals.Length > 0 ? 4 : 0];
        meshTangents = new Vector4[definition != null && definition.tangents.Length > 0 ? 4 : 0];
        SetGeometry(meshVertices, meshUvs);
        SetColors(meshColors);
        if (mesh == null)
            mesh = NewGeneratedMesh();
        else
            mesh.Clear();
        mesh.vertices = meshVertices;
        mesh.colors32 = meshColors;
        mesh.uv = meshUvs;
        mesh.normals = meshNormals;
        mesh.tangents = meshTangents;
        int[] triangles = new int[6];
        plkSpriteGeomBuilder.FillClippedIndices(triangles, 0, 0, definition);
        mesh.triangles = triangles;
        SetAdjustedBounds();
        MeshFilter filter = GetComponent<MeshFilter>();
        if (filter != null)
            filter.mesh = mesh;
        UpdateCollider();
        UpdateMaterial();
    }

    void SetAdjustedBounds()
    {
        mesh.RecalculateBounds();
        mesh.bounds = AdjustedMeshBounds(mesh.bounds, renderLayer);
    }

    protected override void UpdateGeometry()
    {
        UpdateVertices();
    }

    protected override void UpdateVertices()
    {
        if (meshVertices == null || meshVertices.Length == 0 || mesh == null)
        {
            Build();
            return;
        }
        SetGeometry(meshVertices, meshUvs);
        mesh.vertices = meshVertices;
        mesh.uv = meshUvs;
        mesh.normals = meshNormals;
        mesh.tangents = meshTangents;
        SetAdjustedBounds();
    }

    protected override void UpdateColors()
    {
        if (meshColors == null || meshColors.Length == 0 || mesh == null)
        {
            Build();
            return;
        }
        SetColors(meshColors);
        mesh.colors32 = meshColors;
    }

    public override void CreateCollider()
    {
        UpdateCollider();
    }

    // Resizes the box collider the object already has; never adds one.
    public override void UpdateCollider()
    {
        if (!m_CreateBoxCollider)
            return;
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null)
            return;
        FitBoxCollider(definition.physicsKind, boundsCenter, boundsExtents);
    }

    public override void ReshapeBounds(Vector3 dMin, Vector3 dMax)
    {
        ReshapeByScale(dMin, dMax);
    }
}
