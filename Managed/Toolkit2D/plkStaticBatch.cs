using System;
using System.Collections.Generic;
using VornaEngine;

// Many sprites and texts that never move relative to each other, drawn as one mesh with one
// sub-mesh per run of equal material, with one merged collider mesh (3D) or a set of edge
// colliders (2D). Builds on wake-up, when a flag changes and on request; never per frame. The
// colliders are in plkStaticBatch.Physics.cs.
[RequireComponentTypes(typeof(MeshFilter), typeof(MeshRenderer))]
public partial class plkStaticBatch : MonoBehaviour, plkSpriteCollectionUser
{
    [Flags]
    public enum Flags
    {
        None = 0,
        BuildColliders = 1,
        FlattenZ = 2,
    }

    public const int OpaqueQueue = 2000;
    public static readonly int latestVersion;

    public plkBatchedSprite[] records;
    public plkTextMeshData[] textSettings;
    public plkSpriteCollectionData legacyCollection;
    public Mesh mesh;
    public Mesh collisionMesh;
    public int version;
    public int flags = (int)Flags.BuildColliders;
    public Vector3 scale = Vector3.One;

    static Comparison<plkBatchedSprite> s_ByParentIndex;

    static plkStaticBatch()
    {
        latestVersion = 3;
    }

    void Awake()
    {
        Build();
    }

    void OnDestroy()
    {
        if (mesh != null)
            DestroyImmediate(mesh);
        if (collisionMesh != null)
            DestroyImmediate(collisionMesh);
    }

    public bool CheckFlag(Flags flag)
    {
        return (flags & (int)flag) != 0;
    }

    public void SetFlag(Flags flag, bool on)
    {
        if (CheckFlag(flag) == on)
            return;
        if (on)
            flags |= (int)flag;
        else
            flags &= ~(int)flag;
        Build();
    }

    public bool UsesSpriteCollection(plkSpriteCollectionData collection)
    {
        return legacyCollection == collection && legacyCollection != null;
    }

    public void ForceBuild()
    {
        Build();
    }

    public void Build()
    {
        UpgradeData();
        if (mesh == null)
        {
            mesh = new Mesh();
            mesh.hideFlags = HideFlags.DontSave;
            GetComponent<MeshFilter>().mesh = mesh;
        }
        else
        {
            mesh.Clear();
        }
        if (collisionMesh != null)
        {
            DestroyImmediate(collisionMesh);
            collisionMesh = null;
        }
        if (records == null || records.Length == 0)
            return;
        SortRecords();
        BuildRenderMesh();
        BuildPhysicsMesh();
    }

    // Older stored records step up to the current form, in place.
    public bool UpgradeData()
    {
        if (version == latestVersion)
            return false;
        if (scale == Vector3.Zero)
            scale = Vector3.One;
        if (version < 2 && records != null)
        {
            foreach (plkBatchedSprite record in records)
                record.parentIndex = -1;
        }
        if (version < 3)
        {
            if (records != null)
            {
                foreach (plkBatchedSprite record in records)
                {
                    if (record.spriteId == -1)
                    {
                        record.kind = plkBatchedSprite.Kind.Empty;
                        continue;
                    }
                    record.kind = plkBatchedSprite.Kind.Plain;
                    if (record.collection == null)
                        record.collection = legacyCollection;
                }
                UpdateMatrices();
            }
            legacyCollection = null;
        }
        version = latestVersion;
        return true;
    }

    // Each record's matrix into batch space, parents first by their index.
    public void UpdateMatrices()
    {
        bool parented = false;
        foreach (plkBatchedSprite record in records)
            parented |= record.parentIndex != -1;
        if (!parented)
        {
            foreach (plkBatchedSprite record in records)
                record.batchMatrix = Matrix4x4.TRS(record.position, record.rotation, record.localScale);
            return;
        }
        if (s_ByParentIndex == null)
            s_ByParentIndex = (a, b) => a.parentIndex.CompareTo(b.parentIndex);
        List<plkBatchedSprite> ordered = new List<plkBatchedSprite>(records);
        ordered.Sort(s_ByParentIndex);
        foreach (plkBatchedSprite record in ordered)
        {
            Matrix4x4 local = Matrix4x4.TRS(record.position, record.rotation, record.localScale);
            Matrix4x4 parent = Matrix4x4.Identity;
            if (record.parentIndex != -1)
            {
                if (record.parentIndex >= 0 && record.parentIndex < records.Length)
                    parent = records[record.parentIndex].batchMatrix;
                else
                    Debug.LogError("Static batch '" + name + "': a record names the parent " +
                                   record.parentIndex + " of " + records.Length + " records");
            }
            record.batchMatrix = Matrix4x4.Multiply(parent, local);
        }
    }

    // Records of the opaque queue (or none) first, then other queues, then the empty ones, each
    // group in stored order; parent indices follow their records.
    public void SortRecords()
    {
        List<plkBatchedSprite> opaque = new List<plkBatchedSprite>();
        List<plkBatchedSprite> other = new List<plkBatchedSprite>();
        List<plkBatchedSprite> empty = new List<plkBatchedSprite>();
        foreach (plkBatchedSprite record in records)
        {
            if (record.kind == plkBatchedSprite.Kind.Empty)
            {
                empty.Add(record);
                continue;
            }
            Material material = GetMaterial(record);
            if (material == null || material.renderQueue == OpaqueQueue)
                opaque.Add(record);
            else
                other.Add(record);
        }
        List<plkBatchedSprite> order = new List<plkBatchedSprite>(records.Length);
        order.AddRange(opaque);
        order.AddRange(other);
        order.AddRange(empty);
        Dictionary<plkBatchedSprite, int> newIndex = new Dictionary<plkBatchedSprite, int>(order.Count);
        for (int i = 0; i < order.Count; i++)
            newIndex[order[i]] = i;
        plkBatchedSprite[] old = records;
        foreach (plkBatchedSprite record in order)
        {
            if (record.parentIndex == -1)
                continue;
            int parent = record.parentIndex;
            record.parentIndex = parent >= 0 && parent < old.Length ? newIndex[old[parent]] : -1;
        }
        records = order.ToArray();
    }

    // The material a record draws with; a text's comes from its font's effective font, the one
    // its glyphs are measured and cut from.
    public Material GetMaterial(plkBatchedSprite record)
    {
        switch (record.kind)
        {
        case plkBatchedSprite.Kind.Empty:
            return null;
        case plkBatchedSprite.Kind.Text:
        {
            plkTextMeshData text = TextSettingsOf(record, false);
            return text != null ? text.font.EffectiveFont.activeMaterial : null;
        }
        default:
        {
            plkSpriteDefinition definition = record.FindDefinition();
            return definition != null ? definition.activeMaterial : null;
        }
        }
    }

    // A text record's settings, or null (reported when asked) when its index or font is missing.
    plkTextMeshData TextSettingsOf(plkBatchedSprite record, bool report)
    {
        plkTextMeshData text = null;
        if (textSettings != null && record.textIndex >= 0 && record.textIndex < textSettings.Length)
            text = textSettings[record.textIndex];
        if (text != null && text.font != null)
            return text;
        if (report)
            Debug.LogError("Static batch '" + name + "': the text record '" + record.name + "' has " +
                           (text == null ? "no text settings at " + record.textIndex : "no font") +
                           "; it is skipped");
        return null;
    }

    static plkTextBuildParams PrepareText(plkBatchedSprite record, plkTextMeshData text)
    {
        return plkTextBuilder.Prepare(text, text.font.EffectiveFont, record.wrappedText);
    }

    void CountRecord(plkBatchedSprite record, out int vertices, out int indices)
    {
        vertices = indices = 0;
        if (record.kind == plkBatchedSprite.Kind.Text)
        {
            plkTextMeshData text = TextSettingsOf(record, true);
            if (text != null)
                plkTextBuilder.BufferSizesFor(out vertices, out indices, PrepareText(record, text));
            return;
        }
        plkSpriteDefinition d = record.FindDefinition();
        if (d == null)
            return;
        switch (record.kind)
        {
        case plkBatchedSprite.Kind.Plain:
            plkSpriteGeomBuilder.CountPlain(out vertices, out indices, d);
            break;
        case plkBatchedSprite.Kind.Tiled:
            plkSpriteGeomBuilder.CountTiled(out vertices, out indices, d, record.dimensions);
            break;
        case plkBatchedSprite.Kind.Sliced:
            plkSpriteGeomBuilder.CountSliced(out vertices, out indices, d,
                                             record.CheckFlag(plkBatchedSprite.Flags.BorderOnly));
            break;
        case plkBatchedSprite.Kind.Clipped:
            plkSpriteGeomBuilder.CountClipped(out vertices, out indices, d);
            break;
        }
    }

    Matrix4x4 ScaleMatrix
    {
        get {
            return Matrix4x4.Scale(scale);
        }
    }

    public void BuildRenderMesh()
    {
        bool hasNormals = false, hasTangents = false, hasUv2 = false;
        foreach (plkBatchedSprite record in records)
        {
            if (record.kind == plkBatchedSprite.Kind.Text)
            {
                plkTextMeshData text = TextSettingsOf(record, false);
                hasUv2 |= text != null && text.font.EffectiveFont.hasGradientTexture;
                continue;
            }
            plkSpriteDefinition d = record.FindDefinition();
            hasNormals |= d != null && d.normals != null && d.normals.Length > 0;
            hasTangents |= d != null && d.tangents != null && d.tangents.Length > 0;
        }
        bool flatten = CheckFlag(Flags.FlattenZ);

        int drawn = 0;
        while (drawn < records.Length && records[drawn].kind != plkBatchedSprite.Kind.Empty)
            drawn++;
        int[] vertexCounts = new int[drawn], indexCounts = new int[drawn];
        int total = 0;
        for (int r = 0; r < drawn; r++)
        {
            CountRecord(records[r], out vertexCounts[r], out indexCounts[r]);
            total += vertexCounts[r];
        }

        Vector3[] positions = new Vector3[total];
        Color32[] colors = new Color32[total];
        Vector2[] uvs = new Vector2[total];
        Vector3[] normals = hasNormals ? new Vector3[total] : null;
        Vector4[] tangents = hasTangents ? new Vector4[total] : null;
        Vector2[] uv2 = hasUv2 ? new Vector2[total] : null;
        Matrix4x4 scaleMatrix = ScaleMatrix;

        int vc = 0;
        Material current = null;
        List<int> run = null;
        List<Material> runMaterials = new List<Material>();
        List<int[]> runIndices = new List<int[]>();
        for (int r = 0; r < drawn; r++)
        {
            plkBatchedSprite record = records[r];
            int nv = vertexCounts[r], ni = indexCounts[r];
            Material material = GetMaterial(record);
            if (material != current)
            {
                if (current != null)
                {
                    runMaterials.Add(current);
                    runIndices.Add(run.ToArray());
                }
                current = material;
                run = new List<int>();
            }
            // A first record without a material opens a run without one, dropped like any other
            // material-less run once another material starts.
            if (run == null)
                run = new List<int>();

            Vector3[] pos = new Vector3[nv];
            Vector2[] uv = new Vector2[nv];
            Color32[] col = new Color32[nv];
            Vector3[] nrm = hasNormals ? new Vector3[nv] : null;
            Vector4[] tan = hasTangents ? new Vector4[nv] : null;
            Vector2[] grad = hasUv2 ? new Vector2[nv] : null;
            int[] idx = new int[ni];
            Vector3 boundsCenter = Vector3.Zero, boundsExtents = Vector3.Zero;
            FillRecord(record, pos, uv, col, nrm, tan, grad, idx, vc, ref boundsCenter, ref boundsExtents);
            record.boundsCenter = boundsCenter;
            record.boundsExtents = boundsExtents;
            if (nv > 0 && record.kind != plkBatchedSprite.Kind.Text)
            {
                bool premultiplied = record.collection != null && record.collection.premultiplyColors;
                plkSpriteGeomBuilder.FillColors(col, 0, nv, record.color, premultiplied);
            }

            Matrix4x4 m = Matrix4x4.Multiply(scaleMatrix, record.batchMatrix);
            for (int j = 0; j < nv; j++)
            {
                Vector3 p = m.MultiplyPoint(Vector3.Scale(pos[j], record.geometryScale));
                if (flatten)
                    p.z = 0f;
                positions[vc + j] = p;
                uvs[vc + j] = uv[j];
                colors[vc + j] = col[j];
                if (hasUv2)
                    uv2[vc + j] = grad[j];
                if (hasNormals)
                    normals[vc + j] = Quaternion.MultiplyVector(record.rotation, nrm[j]);
                if (hasTangents)
                {
                    Vector4 t = tan[j];
                    Vector3 turned = Quaternion.MultiplyVector(record.rotation, new Vector3(t.x, t.y, t.z));
                    tangents[vc + j] = new Vector4(turned.x, turned.y, turned.z, t.w);
                }
            }
            run.AddRange(idx);
            vc += nv;
        }
        if (run != null)
        {
            runMaterials.Add(current);
            runIndices.Add(run.ToArray());
        }

        if (mesh != null)
        {
            mesh.vertices = positions;
            mesh.uv = uvs;
            if (hasUv2)
                mesh.uv2 = uv2;
            mesh.colors32 = colors;
            if (hasNormals)
                mesh.normals = normals;
            if (hasTangents)
                mesh.tangents = tangents;
            mesh.subMeshCount = runIndices.Count;
            for (int k = 0; k < runIndices.Count; k++)
                mesh.SetTriangles(runIndices[k], k);
            mesh.RecalculateBounds();
        }
        GetComponent<Renderer>().sharedMaterials = runMaterials.ToArray();
    }

    void FillRecord(plkBatchedSprite record, Vector3[] pos, Vector2[] uv, Color32[] col, Vector3[] nrm,
                    Vector4[] tan, Vector2[] grad, int[] idx, int vc, ref Vector3 boundsCenter,
                    ref Vector3 boundsExtents)
    {
        if (record.kind == plkBatchedSprite.Kind.Text)
        {
            plkTextMeshData text = TextSettingsOf(record, false);
            if (text == null)
                return;
            plkTextBuildParams g = PrepareText(record, text);
            int glyphs = plkTextBuilder.BuildGlyphQuads(pos, uv, grad, col, 0, g);
            if (!g.activeFont.channelPacked)
                TintText(col, text, g.activeFont.premultiplyColors);
            plkTextBuilder.BuildQuadIndices(idx, 0, vc, g, glyphs);
            return;
        }
        plkSpriteDefinition d = record.FindDefinition();
        if (d == null)
            return;
        Vector3 one = Vector3.One;
        switch (record.kind)
        {
        case plkBatchedSprite.Kind.Plain:
            plkSpriteGeomBuilder.FillPlainGeometry(pos, uv, nrm, tan, 0, d, one);
            plkSpriteGeomBuilder.FillPlainIndices(idx, 0, vc, d);
            break;
        case plkBatchedSprite.Kind.Tiled:
            plkSpriteGeomBuilder.FillTiledGeometry(pos, uv, 0, out boundsCenter, out boundsExtents, d, one,
                                                   record.dimensions, record.anchor, record.colliderOffsetZ,
                                                   record.colliderExtentZ);
            plkSpriteGeomBuilder.FillTiledIndices(idx, 0, vc, d, record.dimensions);
            break;
        case plkBatchedSprite.Kind.Sliced:
            plkSpriteGeomBuilder.FillSlicedGeometry(
                pos, uv, 0, out boundsCenter, out boundsExtents, d, one, record.dimensions, record.bottomLeft,
                record.topRight, record.anchor, record.colliderOffsetZ, record.colliderExtentZ);
            plkSpriteGeomBuilder.FillSlicedIndices(idx, 0, vc, d,
                                                   record.CheckFlag(plkBatchedSprite.Flags.BorderOnly));
            break;
        case plkBatchedSprite.Kind.Clipped:
            plkSpriteGeomBuilder.FillClippedGeometry(pos, uv, 0, out boundsCenter, out boundsExtents, d, one,
                                                     record.bottomLeft, record.topRight,
                                                     record.colliderOffsetZ, record.colliderExtentZ);
            plkSpriteGeomBuilder.FillClippedIndices(idx, 0, vc, d);
            break;
        }
    }

    // Glyph corners 0 and 1 take the top colour, 2 and 3 the bottom one, in whole-byte steps.
    static void TintText(Color32[] colors, plkTextMeshData text, bool premultiply)
    {
        Color32 top = Color32.FromColor(text.color);
        Color32 bottom = Color32.FromColor(text.twoColorGradient ? text.color2 : text.color);
        for (int i = 0; i < colors.Length; i++)
        {
            Color32 k = (i % 4) < 2 ? top : bottom;
            Color32 c = colors[i];
            c.r = (byte)(c.r * k.r / 255);
            c.g = (byte)(c.g * k.g / 255);
            c.b = (byte)(c.b * k.b / 255);
            c.a = (byte)(c.a * k.a / 255);
            if (premultiply)
            {
                c.r = (byte)(c.r * c.a / 255);
                c.g = (byte)(c.g * c.a / 255);
                c.b = (byte)(c.b * c.a / 255);
            }
            colors[i] = c;
        }
    }
}
