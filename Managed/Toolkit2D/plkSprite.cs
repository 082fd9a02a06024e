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
        mesh.bounds = AdjustedMeshBounds(GetTrimmedBounds(), renderLayer);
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
        mesh.bounds = AdjustedMeshBounds(GetTrimmedBounds(), renderLayer);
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
        SetPositions(meshVertices, meshNormals, meshTangents);
        mesh.vertices = meshVertices;
        // A mesh without normals or tangents keeps none: giving it empty ones again changes nothing.
        if (meshNormals.Length > 0 || m_HadNormals)
            mesh.normals = meshNormals;
        if (meshTangents.Length > 0 || m_HadTangents)
            mesh.tangents = meshTangents;
        m_HadNormals = meshNormals.Length > 0;
        m_HadTangents = meshTangents.Length > 0;
        mesh.uv = definition.uvs;
        mesh.bounds = AdjustedMeshBounds(GetTrimmedBounds(), renderLayer);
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
