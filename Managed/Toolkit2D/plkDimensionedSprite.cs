using System;
using VornaEngine;

// The nine-slice sprite: a one-quad sprite drawn at a size in texels whose borders keep their
// size while the middle stretches; a 4 x 4 grid placed by its anchor, optionally without the
// middle cell. A definition that is not a plain quad draws nothing.
public class plkDimensionedSprite : plkBaseSprite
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
    bool m_BorderOnly;
    // The sprite still holds a plain sprite's settings; the next Build turns its scale into
    // dimensions and its offset into an anchor.
    public bool pendingConversion;
    // Borders as fractions of the sprite's rectangle.
    public float borderTop = 0.2f;
    public float borderBottom = 0.2f;
    public float borderLeft = 0.2f;
    public float borderRight = 0.2f;
    [SerializeField]
    bool m_CreateBoxCollider;
    [NonSerialized]
    public Vector3 boundsCenter;
    [NonSerialized]
    public Vector3 boundsExtents;

    // How close an offset must come to an anchor's, as a share of the size.
    const double AnchorCloseness = 0.01;

    public bool BorderOnly
    {
        get {
            return m_BorderOnly;
        }
        set {
            if (m_BorderOnly == value)
                return;
            m_BorderOnly = value;
            UpdateIndices();
        }
    }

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

    // Moves the vertices; the collider keeps its size.
    public void SetBorder(float left, float bottom, float right, float top)
    {
        if (borderLeft == left && borderBottom == bottom && borderRight == right && borderTop == top)
            return;
        borderLeft = left;
        borderBottom = bottom;
        borderRight = right;
        borderTop = top;
        UpdateVertices();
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
        if (boxCollider == null)
            boxCollider = GetComponent<BoxCollider>();
        if (boxCollider2D == null)
            boxCollider2D = GetComponent<BoxCollider2D>();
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
        return plkSpriteGeomBuilder.SlicedVertexCount;
    }

    public void UpdateIndices()
    {
        if (mesh == null)
            return;
        SetIndices();
        mesh.triangles = meshIndices;
    }

    void SetIndices()
    {
        meshIndices = new int[m_BorderOnly ? plkSpriteGeomBuilder.SlicedBorderIndexCount
                                           : plkSpriteGeomBuilder.SlicedIndexCount];
        plkSpriteGeomBuilder.FillSlicedIndices(meshIndices, 0, 0, CurrentDefinition, m_BorderOnly);
    }

    protected override void SetColors(Color32[] dest)
    {
        plkSpriteGeomBuilder.FillColors(dest, 0, plkSpriteGeomBuilder.SlicedVertexCount, m_Color,
                                        collectionInst != null && collectionInst.premultiplyColors);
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
        plkSpriteGeomBuilder.FillSlicedGeometry(
            vertices, uvs, 0, out boundsCenter, out boundsExtents, definition, m_Scale, m_Dimensions,
            new Vector2(borderLeft, borderBottom), new Vector2(borderRight, borderTop), m_Anchor, offsetZ,
            extentZ);
        if (meshNormals.Length > 0 || meshTangents.Length > 0)
            plkSpriteGeomBuilder.BlendCornerNormals(vertices, vertices[0], vertices[15], definition.normals,
                                                    definition.tangents, meshNormals, meshTangents);
        if (definition.positions.Length != 4 || definition.customGeometry)
            Array.Clear(vertices, 0, vertices.Length);
    }

    public override void Build()
    {
        if (pendingConversion)
            ConvertPlainSettings();
        plkSpriteDefinition definition = CurrentDefinition;
        int count = plkSpriteGeomBuilder.SlicedVertexCount;
        meshUvs = new Vector2[count];
        meshVertices = new Vector3[count];
        meshColors = new Color32[count];
        meshNormals = new Vector3[definition != null && definition.normals.Length > 0 ? count : 0];
        meshTangents = new Vector4[definition != null && definition.tangents.Length > 0 ? count : 0];
        SetIndices();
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
        mesh.triangles = meshIndices;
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
        UpdateCollider();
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

    // The plain sprite's scale becomes dimensions, its offset from the origin an anchor.
    void ConvertPlainSettings()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null || !plkSpriteGeomBuilder.HasBounds(definition.fullBounds))
            return;
        Vector3 centre = definition.fullBounds[0], size = definition.fullBounds[1];
        m_Anchor = AnchorOfRectangle(centre, size);
        m_Dimensions = new Vector2((float)((double)m_Scale.x * size.x / definition.texelSize.x),
                                   (float)((double)m_Scale.y * size.y / definition.texelSize.y));
        m_Scale = Vector3.One;
        pendingConversion = false;
    }

    // The first anchor whose offset the rectangle's centre is close to, tried in this order.
    static readonly Anchor[] s_ConversionOrder = {
        Anchor.UpperCenter, Anchor.MiddleCenter, Anchor.LowerCenter, Anchor.UpperRight, Anchor.MiddleRight,
        Anchor.LowerRight,  Anchor.UpperLeft,    Anchor.MiddleLeft,  Anchor.LowerLeft,
    };

    Anchor AnchorOfRectangle(Vector3 centre, Vector3 size)
    {
        foreach (Anchor candidate in s_ConversionOrder)
        {
            // The centre of a rectangle anchored there lies half a size away from the origin.
            Vector2 k = AnchorFraction(candidate);
            double x = (0.5 - k.x) * size.x, y = (0.5 - k.y) * size.y;
            if (IsClose(centre.x, x, size.x) && IsClose(centre.y, y, size.y))
                return candidate;
        }
        Debug.LogError("Sprite '" + gameObject.name +
                       "': its rectangle lies on none of the nine anchors; it is " + "centred");
        return Anchor.MiddleCenter;
    }

    static bool IsClose(double value, double target, double size)
    {
        return Math.Abs(Math.Abs(value - target) / size) < AnchorCloseness;
    }

    // Moves the drawn rectangle's corners by changing dimensions, not the scale.
    public override void ReshapeBounds(Vector3 dMin, Vector3 dMax)
    {
        dimensions = ReshapedDimensions(dMin, dMax, m_Dimensions, m_Anchor);
    }
}
