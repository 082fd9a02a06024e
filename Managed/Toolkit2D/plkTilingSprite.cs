using System;
using VornaEngine;

// The tiling sprite: one quad sprite repeated over a size in texels, the last column and row cut
// to fit. Resizing it adds or removes tiles; its scale stays.
public class plkTilingSprite : plkBaseSprite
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
    [NonSerialized]
    public int[] meshIndices;
    [SerializeField]
    Vector2 m_Dimensions = new Vector2(50f, 50f);
    [SerializeField]
    Anchor m_Anchor = Anchor.LowerLeft;
    [SerializeField]
    bool m_CreateBoxCollider;
    [NonSerialized]
    public Vector3 boundsCenter;
    [NonSerialized]
    public Vector3 boundsExtents;

    public Vector2 dimensions
    {
        get {
            return m_Dimensions;
        }
        set {
            if (!Vector2.NotEqual(m_Dimensions, value))
                return;
            m_Dimensions = value;
            UpdateVertices();
            UpdateCollider();
        }
    }

    public Anchor anchor
    {
        get {
            return m_Anchor;
        }
        set {
            if (m_Anchor == value)
                return;
            m_Anchor = value;
            UpdateVertices();
            UpdateCollider();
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
        if (collection == null)
            return;
        ClampStoredSpriteId();
        Build();
        if (boxCollider == null)
            boxCollider = GetComponent<BoxCollider>();
        if (boxCollider2D == null)
            boxCollider2D = GetComponent<BoxCollider2D>();
    }

    protected virtual void OnDestroy()
    {
        if (mesh != null)
            DestroyImmediate(mesh, true);
    }

    public override int GetCurrentVertexCount()
    {
        return 16;
    }

    protected override void SetColors(Color32[] dest)
    {
        int vertices, indices;
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null)
            return;
        plkSpriteGeomBuilder.CountTiled(out vertices, out indices, definition, m_Dimensions);
        plkSpriteGeomBuilder.FillColors(dest, 0, Math.Min(vertices, dest.Length), m_Color,
                                        collectionInst.premultiplyColors);
    }

    public override void Build()
    {
        plkSpriteDefinition definition = GetCurrentSpriteDef();
        if (definition == null)
            return;
        int vertexCount, indexCount;
        plkSpriteGeomBuilder.CountTiled(out vertexCount, out indexCount, definition, m_Dimensions);
        if (meshUvs == null || meshUvs.Length != vertexCount)
        {
            meshUvs = new Vector2[vertexCount];
            meshVertices = new Vector3[vertexCount];
            meshColors = new Color32[vertexCount];
        }
        if (meshIndices == null || meshIndices.Length != indexCount)
            meshIndices = new int[indexCount];
        meshNormals = new Vector3[definition.normals.Length > 0 ? vertexCount : 0];
        meshTangents = new Vector4[definition.tangents.Length > 0 ? vertexCount : 0];
        float offsetZ = boxCollider != null ? boxCollider.center.z : 0f;
        float extentZ = boxCollider != null ? (float)(boxCollider.size.z * 0.5) : 0.5f;
        plkSpriteGeomBuilder.FillTiledGeometry(meshVertices, meshUvs, 0, out boundsCenter, out boundsExtents,
                                               definition, m_Scale, m_Dimensions, m_Anchor, offsetZ, extentZ);
        plkSpriteGeomBuilder.FillTiledIndices(meshIndices, 0, 0, definition, m_Dimensions);
        if (meshNormals.Length > 0 || meshTangents.Length > 0)
            BlendNormals(definition);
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
        mesh.triangles = meshIndices;
        mesh.RecalculateBounds();
        mesh.bounds = AdjustedMeshBounds(mesh.bounds, renderLayer);
        MeshFilter filter = GetComponent<MeshFilter>();
        if (filter != null)
            filter.mesh = mesh;
        UpdateCollider();
        UpdateMaterial();
    }

    // Corner normals blend over the whole tiled rectangle: from the anchor offset to it plus the
    // scaled size, the rectangle the tiles fill.
    void BlendNormals(plkSpriteDefinition definition)
    {
        Vector2 texel = definition.texelSize;
        double width = (double)m_Dimensions.x * texel.x * m_Scale.x,
               height = (double)m_Dimensions.y * texel.y * m_Scale.y;
        Vector2 k = AnchorFraction(m_Anchor);
        Vector3 rectMin = new Vector3((float)(-k.x * width), (float)(-k.y * height), 0f);
        Vector3 rectMax = new Vector3((float)(rectMin.x + width), (float)(rectMin.y + height), 0f);
        plkSpriteGeomBuilder.BlendCornerNormals(meshVertices, rectMin, rectMax, definition.normals,
                                                definition.tangents, meshNormals, meshTangents);
    }

    protected override void UpdateGeometry()
    {
        Build();
    }

    protected override void UpdateVertices()
    {
        Build();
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

    public override void UpdateCollider()
    {
        if (!m_CreateBoxCollider)
            return;
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition != null)
            FitBoxCollider(definition.physicsKind, boundsCenter, boundsExtents);
    }

    public override void ReshapeBounds(Vector3 dMin, Vector3 dMax)
    {
        dimensions = ReshapedDimensions(dMin, dMax, m_Dimensions, m_Anchor);
    }
}
