using System;
using VornaEngine;

// The ordinary sprite: the definition's own mesh times the scale, in one vertex colour. Its
// arrays live between rebuilds; texture coordinates and triangles are the definition's own
// arrays, so a change of sprite of the same layout only rewrites the positions.
public class plkSprite : plkBaseSprite
{
    [NonSerialized]
    public Mesh mesh;
    [NonSerialized]
    public Vector3[] meshVertices;
    [NonSerialized]
    public Vector3[] meshNormals;
    [NonSerialized]
    public Vector4[] meshTangents;
    [NonSerialized]
    public Color32[] meshColors;
    // Whether the mesh was last given normals or tangents.
    [NonSerialized]
    bool m_HadNormals;
    [NonSerialized]
    bool m_HadTangents;
    // The bounds last given to the mesh: a frame change of the same layout keeps the vertex count,
    // so the engine keeps them too, and most frames of a clip share their bounds.
    [NonSerialized]
    Vector3 m_GivenCentre;
    [NonSerialized]
    Vector3 m_GivenExtents;
    [NonSerialized]
    bool m_BoundsGiven;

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
        if (meshColliderMesh != null)
            DestroyImmediate(meshColliderMesh, true);
    }

    public static plkSprite AddComponent(GameObject gameObject, plkSpriteCollectionData spriteCollection,
                                         int id)
    {
        return AddComponent<plkSprite>(gameObject, spriteCollection, id);
    }

    public static plkSprite AddComponent(GameObject gameObject, plkSpriteCollectionData spriteCollection,
                                         string spriteName)
    {
        return AddComponent<plkSprite>(gameObject, spriteCollection, spriteName);
    }

    public static GameObject CreateFromTexture(Texture texture, plkSpriteSizeSettings size, Rect region,
                                               Vector2 anchor)
    {
        return CreateFromTexture<plkSprite>(texture, size, region, anchor);
    }

    public override void Build()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (definition == null)
            return;
        AllocateArrays(definition);
        SetPositions(meshVertices, meshNormals, meshTangents);
        SetColors(meshColors);
        if (mesh == null)
        {
            mesh = NewGeneratedMesh();
            MeshFilter filter = GetComponent<MeshFilter>();
            if (filter != null)
                filter.mesh = mesh;
        }
        mesh.Clear();
        mesh.vertices = meshVertices;
        mesh.normals = meshNormals;
        mesh.tangents = meshTangents;
        m_HadNormals = meshNormals.Length > 0;
        m_HadTangents = meshTangents.Length > 0;
        mesh.colors32 = meshColors;
        mesh.uv = definition.uvs;
        mesh.triangles = definition.indices;
        GiveBounds(true);
        UpdateMaterial();
        CreateCollider();
    }

    void AllocateArrays(plkSpriteDefinition definition)
    {
        int count = definition.positions.Length;
        meshVertices = new Vector3[count];
        meshColors = new Color32[count];
        meshNormals = new Vector3[NormalCount(definition)];
        meshTangents = new Vector4[TangentCount(definition)];
    }

    static int NormalCount(plkSpriteDefinition definition)
    {
        return definition.normals == null ? 0 : definition.normals.Length;
    }

    static int TangentCount(plkSpriteDefinition definition)
    {
        return definition.tangents == null ? 0 : definition.tangents.Length;
    }

    public override int GetCurrentVertexCount()
    {
        return meshVertices == null ? 0 : meshVertices.Length;
    }

    protected override void UpdateGeometry()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (mesh == null || definition == null)
            return;
        if (meshVertices == null || meshVertices.Length != definition.positions.Length)
            AllocateArrays(definition);
        SetPositions(meshVertices, meshNormals, meshTangents);
        SetColors(meshColors);
        mesh.Clear();
        mesh.vertices = meshVertices;
        mesh.normals = meshNormals;
        mesh.tangents = meshTangents;
        m_HadNormals = meshNormals.Length > 0;
        m_HadTangents = meshTangents.Length > 0;
        mesh.colors32 = meshColors;
        mesh.uv = definition.uvs;
        GiveBounds(true);
        mesh.triangles = definition.indices;
    }

    protected override void UpdateVertices()
    {
        plkSpriteDefinition definition = CurrentDefinition;
        if (mesh == null || definition == null || meshVertices == null || meshVertices.Length == 0)
            return;
        if (meshNormals == null || meshNormals.Length != NormalCount(definition))
            meshNormals = new Vector3[NormalCount(definition)];
        if (meshTangents == null || meshTangents.Length != TangentCount(definition))
            meshTangents = new Vector4[TangentCount(definition)];
        // The mesh keeps the vertices it was given: equal positions need not go again.
        if (SetPositions(meshVertices, meshNormals, meshTangents))
            mesh.vertices = meshVertices;
        // A mesh without normals or tangents keeps none: giving it empty ones again changes nothing.
        if (meshNormals.Length > 0 || m_HadNormals)
            mesh.normals = meshNormals;
        if (meshTangents.Length > 0 || m_HadTangents)
            mesh.tangents = meshTangents;
        m_HadNormals = meshNormals.Length > 0;
        m_HadTangents = meshTangents.Length > 0;
        mesh.uv = definition.uvs;
        GiveBounds(false);
    }

    // After a rebuild (always) or when they differ from those last given. Worked out field by field
    // as GetTrimmedBounds and AdjustedMeshBounds do: this runs on every frame change, where their
    // struct copies cost more than the engine call that the comparison spares.
    void GiveBounds(bool always)
    {
        plkSpriteDefinition definition = CurrentDefinition;
        Vector3[] centreAndSize = definition == null ? null : definition.trimmedBounds;
        float cx = 0f, cy = 0f, ex = 0f, ey = 0f, ez = 0f;
        if (centreAndSize != null && centreAndSize.Length >= 2)
        {
            Vector3 c = centreAndSize[0], size = centreAndSize[1];
            cx = (float)((double)c.x * m_Scale.x);
            cy = (float)((double)c.y * m_Scale.y);
            ex = (float)((double)size.x * Math.Abs(m_Scale.x)) * 0.5f;
            ey = (float)((double)size.y * Math.Abs(m_Scale.y)) * 0.5f;
            ez = (float)((double)size.z * Math.Abs(m_Scale.z)) * 0.5f;
        }
        float cz = (float)(-renderLayer * 0.01);
        if (!always && m_BoundsGiven && cx == m_GivenCentre.x && cy == m_GivenCentre.y &&
            cz == m_GivenCentre.z && ex == m_GivenExtents.x && ey == m_GivenExtents.y &&
            ez == m_GivenExtents.z)
            return;
        m_GivenCentre = new Vector3(cx, cy, cz);
        m_GivenExtents = new Vector3(ex, ey, ez);
        m_BoundsGiven = true;
        Bounds given = new Bounds();
        given.center = m_GivenCentre;
        given.extents = m_GivenExtents;
        mesh.bounds = given;
    }

    protected override void UpdateColors()
    {
        if (mesh == null || meshColors == null || meshColors.Length == 0)
            return;
        SetColors(meshColors);
        mesh.colors32 = meshColors;
    }

    public override void ForceBuild()
    {
        base.ForceBuild();
        MeshFilter filter = GetComponent<MeshFilter>();
        if (filter != null)
            filter.mesh = mesh;
    }

    public override void ReshapeBounds(Vector3 dMin, Vector3 dMax)
    {
        ReshapeByScale(dMin, dMax);
    }
}
