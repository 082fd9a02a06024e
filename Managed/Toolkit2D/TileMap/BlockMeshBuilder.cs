using System.Collections.Generic;
using VornaEngine;

namespace plkRuntime.TileMap
{
// Render meshes of a tile map: one mesh per block, one sub-mesh per material its tiles use, the
// vertex colours blended from the corner tints. Cells are read with the layer's own block size.
public static class BlockMeshBuilder
{
    public static void BuildAll(plkTileMap map, bool authoring, bool all)
    {
        plkTileLayerSettings[] layerSettings = map.settings.Layers;
        TintGrid tints = map.tints;
        for (int i = 0; i < layerSettings.Length && i < map.layers.Length; i++)
        {
            Layer layer = map.layers[i];
            if (layer.IsEmpty)
                continue;
            plkTileLayerSettings s = layerSettings[i];
            bool tinted = s.tinted && tints != null && !tints.IsEmpty;
            for (int cy = 0; cy < layer.rows; cy++)
            {
                for (int cx = 0; cx < layer.columns; cx++)
                {
                    TileBlock block = layer.BlockAt(cx, cy);
                    if (block == null)
                        continue;
                    int baseX = cx * layer.blockWidth, baseY = cy * layer.blockHeight;
                    TintBlock tintBlock = TintBlockOf(tints, layer, cx, cy);
                    bool tintChanged = tintBlock != null ? tintBlock.changed : AnyTintChanged(tints, layer);
                    if (!all && !tintChanged && !block.changed)
                        continue;
                    if (block.renderMesh != null)
                        block.renderMesh.Clear();
                    if (!layer.HoldsCells(block))
                        continue;
                    if (!authoring && s.noRenderMesh)
                        continue;
                    BuildBlock(map, layer, block, tintBlock, tinted, !authoring, baseX, baseY);
                    if (block.sceneObject != null && map.settings.applySortingLayers)
                    {
                        Renderer renderer = block.sceneObject.GetComponent<Renderer>();
                        if (renderer != null)
                        {
                            renderer.sortingLayerName = s.sortingLayerName ?? "";
                            renderer.sortingOrder = s.sortingOrder;
                        }
                    }
                }
            }
        }
    }

    // The tint block that belongs to a layer block; a layer whose blocks differ in size from the
    // tint grid's has none and reads its corners through the grid.
    static TintBlock TintBlockOf(TintGrid tints, Layer layer, int cx, int cy)
    {
        if (tints == null || !SameBlocks(tints, layer))
            return null;
        return tints.BlockAt(cx, cy);
    }

    static bool SameBlocks(TintGrid tints, Layer layer)
    {
        return tints.blockWidth == layer.blockWidth && tints.blockHeight == layer.blockHeight;
    }

    static bool AnyTintChanged(TintGrid tints, Layer layer)
    {
        if (tints == null || tints.IsEmpty || SameBlocks(tints, layer))
            return false;
        foreach (TintBlock block in tints.blocks)
        {
            if (block != null && block.changed)
                return true;
        }
        return false;
    }

    // One block's mesh; tiles that a prefab stands for are left out when skipPrefabTiles is set.
    public static void BuildBlock(plkTileMap map, Layer layer, TileBlock block, TintBlock tintBlock,
                                  bool tinted, bool skipPrefabTiles, int baseX, int baseY)
    {
        plkTileMapSettings settings = map.settings;
        plkSpriteCollectionData data = map.CollectionData;
        plkSpriteDefinition[] definitions = data.definitions ?? new plkSpriteDefinition[0];
        int spriteCount = definitions.Length;
        plkSpriteDefinition firstUsed = data.FirstUsedDefinition;
        bool normals = firstUsed != null && firstUsed.normals != null && firstUsed.normals.Length > 0;

        TintGrid tints = map.tints;
        Color flat = tinted && tints != null ? tints.baseTint : Color.White;
        Color flat32 = Color32.ToColor(Color32.FromColor(flat));
        bool sampleGrid = tinted && tints != null && !SameBlocks(tints, layer);
        if (!sampleGrid && (tintBlock == null || tintBlock.IsEmpty))
            tinted = false;

        int materialCount = data.materials != null ? data.materials.Length : 0;
        float sx, sy;
        settings.GetStaggerOffset(out sx, out sy);
        int stride = layer.blockWidth + 1;
        Vector3 cellSize = settings.cellSize;
        int bw = layer.blockWidth, bh = layer.blockHeight;

        // Counting pass: the arrays are sized once, exactly.
        int vertexTotal = 0;
        int[] indexTotals = new int[materialCount];
        bool reportedMaterial = false;
        for (int c = 0; c < bw * bh; c++)
        {
            plkSpriteDefinition d = Drawn(map, block.cells[c], definitions, skipPrefabTiles);
            if (d == null)
                continue;
            if (d.materialIndex < 0 || d.materialIndex >= materialCount)
            {
                if (!reportedMaterial)
                    Debug.LogError("Tile map '" + map.name + "': sprite " + TileOps.TileId(block.cells[c]) +
                                   " names material " + d.materialIndex + " of " + materialCount +
                                   "; its tiles are not drawn");
                reportedMaterial = true;
                continue;
            }
            vertexTotal += d.positions.Length;
            indexTotals[d.materialIndex] += d.indices.Length;
        }
        Vector3[] positions = new Vector3[vertexTotal];
        Vector2[] uvs = new Vector2[vertexTotal];
        Color[] colors = new Color[vertexTotal];
        int[][] triangles = new int [materialCount][];
        int[] written = new int[materialCount];
        for (int k = 0; k < materialCount; k++)
            triangles[k] = new int[indexTotals[k]];

        int x0, x1, dx, y0, y1, dy;
        TileOps.GetDrawOrderLoop(settings.drawOrder, bw, bh, out x0, out x1, out dx, out y0, out y1, out dy);
        int vc = 0;
        for (int y = y0; y != y1; y += dy)
        {
            for (int x = x0; x != x1; x += dx)
            {
                int raw = block.cells[y * bw + x];
                plkSpriteDefinition d = Drawn(map, raw, definitions, skipPrefabTiles);
                if (d == null || d.materialIndex < 0 || d.materialIndex >= materialCount)
                    continue;
                bool fx = TileOps.HasTileFlag(raw, TileOps.FlipX),
                     fy = TileOps.HasTileFlag(raw, TileOps.FlipY);
                bool r = TileOps.HasTileFlag(raw, TileOps.Rotate90);
                Vector3 cell = TileOps.CellPosition(settings, x, y, baseY + y, sx);
                int first = vc;
                Color c00 = flat32, c10 = flat32, c01 = flat32, c11 = flat32;
                if (tinted)
                {
                    if (sampleGrid)
                    {
                        int gx = baseX + x, gy = baseY + y;
                        c00 = tints.TintAt(gx, gy);
                        c10 = tints.TintAt(gx + 1, gy);
                        c01 = tints.TintAt(gx, gy + 1);
                        c11 = tints.TintAt(gx + 1, gy + 1);
                    }
                    else
                    {
                        Color32[] corners = tintBlock.corners;
                        c00 = corners[y * stride + x];
                        c10 = corners[y * stride + x + 1];
                        c01 = corners[(y + 1) * stride + x];
                        c11 = corners[(y + 1) * stride + x + 1];
                    }
                }
                Vector3 low =
                    d.fullBounds != null && d.fullBounds.Length > 0 ? d.fullBounds[0] : Vector3.Zero;
                bool plain = !fx && !fy && !r;
                for (int i = 0; i < d.positions.Length; i++)
                {
                    Vector3 p =
                        plain ? d.positions[i] : TileOps.TransformVertex(settings, d.positions[i], fx, fy, r);
                    Color color = flat32;
                    if (tinted)
                    {
                        double u = Clamp01((p.x - (double)low.x + 0.5 * cellSize.x) / cellSize.x);
                        double v = Clamp01((p.y - (double)low.y + 0.5 * cellSize.y) / cellSize.y);
                        color = Lerp(Lerp(c00, c10, u), Lerp(c01, c11, u), v);
                    }
                    colors[vc] = color;
                    positions[vc] = new Vector3(cell.x + p.x, cell.y + p.y, cell.z + p.z);
                    uvs[vc] = d.uvs != null && i < d.uvs.Length ? d.uvs[i] : Vector2.Zero;
                    vc++;
                }
                int[] list = triangles[d.materialIndex];
                int at = written[d.materialIndex];
                int[] indices = d.indices;
                if (fx ^ fy)
                {
                    for (int k = indices.Length - 1; k >= 0; k--)
                        list[at++] = indices[k] + first;
                }
                else
                {
                    for (int k = 0; k < indices.Length; k++)
                        list[at++] = indices[k] + first;
                }
                written[d.materialIndex] = at;
            }
        }

        if (block.renderMesh == null)
            block.renderMesh = plkSceneOps.CreateMesh();
        Mesh mesh = block.renderMesh;
        mesh.vertices = positions;
        mesh.uv = uvs;
        mesh.colors = colors;
        List<Material> used = new List<Material>();
        List<int[]> sub = new List<int[]>();
        for (int k = 0; k < materialCount; k++)
        {
            if (triangles[k].Length == 0)
                continue;
            used.Add(data.activeMaterials != null && k < data.activeMaterials.Length ? data.activeMaterials[k]
                                                                                     : null);
            sub.Add(triangles[k]);
        }
        if (used.Count > 0)
        {
            mesh.subMeshCount = used.Count;
            Renderer renderer = block.sceneObject != null ? block.sceneObject.GetComponent<Renderer>() : null;
            if (renderer != null)
                renderer.sharedMaterials = used.ToArray();
            for (int k = 0; k < sub.Count; k++)
                mesh.SetTriangles(sub[k], k);
        }
        mesh.RecalculateBounds();
        if (normals)
            mesh.RecalculateNormals();
        MeshFilter filter = block.sceneObject != null ? block.sceneObject.GetComponent<MeshFilter>() : null;
        if (filter != null)
            filter.sharedMesh = mesh;
    }

    // The definition a raw cell draws, or null: empty cells, ids outside the collection, prefab
    // tiles (when they are skipped) and definitions without geometry draw nothing.
    static plkSpriteDefinition Drawn(plkTileMap map, int raw, plkSpriteDefinition[] definitions,
                                     bool skipPrefabTiles)
    {
        int id = TileOps.TileId(raw);
        if (id < 0 || id >= definitions.Length)
            return null;
        if (skipPrefabTiles && map.PrefabOfTile(id) != null)
            return null;
        plkSpriteDefinition d = definitions[id];
        if (d == null || d.positions == null || d.indices == null)
            return null;
        return d;
    }

    static double Clamp01(double t)
    {
        return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    }

    static Color Lerp(Color a, Color b, double t)
    {
        return new Color((float)(a.r + (b.r - (double)a.r) * t), (float)(a.g + (b.g - (double)a.g) * t),
                         (float)(a.b + (b.b - (double)a.b) * t), (float)(a.a + (b.a - (double)a.a) * t));
    }
}
}
