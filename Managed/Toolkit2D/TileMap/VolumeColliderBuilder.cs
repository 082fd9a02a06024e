using System.Collections.Generic;
using VornaEngine;

namespace plkRuntime.TileMap
{
// 3D colliders of a tile map: per block one MeshCollider over the box and mesh shapes of its
// tiles, with coincident corners welded (0.01 on each axis) and the faces two neighbouring tiles
// share dropped.
public static class VolumeColliderBuilder
{
    public const float WeldTolerance = 0.01f;

    // The four sides of a box, two triangles each; opposite sides are cut along the same diagonal
    // so that the sides two neighbours share weld into equal triangles. Corners: bit 0 is z, bit 1
    // x, bit 2 y (0 = lo, 1 = hi).
    static readonly int[] s_BoxSides = {
        0, 1, 5, 0, 5, 4, // x = lo
        2, 7, 3, 6, 7, 2, // x = hi
        2, 1, 0, 3, 1, 2, // y = lo
        6, 4, 5, 7, 6, 5, // y = hi
    };

    public static int[] BoxSides
    {
        get { return (int[])s_BoxSides.Clone(); }
    }

    public static void BuildAll(plkTileMap map, bool all)
    {
        plkTileLayerSettings[] layerSettings = map.settings.Layers;
        for (int i = 0; i < map.layers.Length && i < layerSettings.Length; i++)
        {
            Layer layer = map.layers[i];
            plkTileLayerSettings s = layerSettings[i];
            if (layer.IsEmpty || !s.solid)
                continue;
            for (int cy = 0; cy < layer.rows; cy++)
            {
                for (int cx = 0; cx < layer.columns; cx++)
                {
                    TileBlock block = layer.BlockAt(cx, cy);
                    if ((!all && block != null && !block.changed) || !layer.HoldsCells(block))
                        continue;
                    BuildBlock(map, layer, block, cx * layer.blockWidth, cy * layer.blockHeight);
                    if (block.volumeCollider != null)
                        block.volumeCollider.sharedMaterial = s.collisionMaterial;
                }
            }
        }
    }

    public static void BuildBlock(plkTileMap map, Layer layer, TileBlock block, int baseX, int baseY)
    {
        Vector3[] vertices;
        int[] triangles;
        CollectGeometry(map, layer, block, baseX, baseY, out vertices, out triangles);
        if (triangles.Length > 6)
        {
            vertices = WeldVertices(vertices, ref triangles);
            triangles = RemoveSharedFaces(triangles);
        }
        block.DestroyOutlineColliders(map);
        if (vertices.Length == 0 || block.sceneObject == null)
        {
            block.DestroyColliders(map);
            return;
        }
        if (block.colliderMesh != null)
            map.DestroyGenerated(block.colliderMesh);
        block.colliderMesh = null;
        if (block.volumeCollider == null)
        {
            block.volumeCollider = block.sceneObject.GetComponent<MeshCollider>();
            if (block.volumeCollider == null)
                block.volumeCollider = plkSceneOps.AddComponent<MeshCollider>(block.sceneObject);
        }
        Mesh mesh = plkSceneOps.CreateMesh();
        mesh.vertices = vertices;
        mesh.triangles = triangles;
        mesh.RecalculateBounds();
        block.colliderMesh = mesh;
        block.volumeCollider.sharedMesh = mesh;
    }

    public static void CollectGeometry(plkTileMap map, Layer layer, TileBlock block, int baseX, int baseY,
                                       out Vector3[] vertices, out int[] triangles)
    {
        List<Vector3> points = new List<Vector3>();
        List<int> indices = new List<int>();
        plkTileMapSettings settings = map.settings;
        plkSpriteDefinition[] definitions = map.CollectionData.definitions ?? new plkSpriteDefinition[0];
        float sx, sy;
        settings.GetStaggerOffset(out sx, out sy);
        int bw = layer.blockWidth, bh = layer.blockHeight;
        for (int y = 0; y < bh; y++)
        {
            for (int x = 0; x < bw; x++)
            {
                int raw = block.cells[y * bw + x];
                int id = TileOps.TileId(raw);
                if (id < 0 || id >= definitions.Length || map.PrefabOfTile(id) != null)
                    continue;
                plkSpriteDefinition d = definitions[id];
                if (d == null)
                    continue;
                bool fx = TileOps.HasTileFlag(raw, TileOps.FlipX), fy = TileOps.HasTileFlag(raw, TileOps.FlipY);
                bool r = TileOps.HasTileFlag(raw, TileOps.Rotate90);
                bool reverse = fx ^ fy;
                Vector3 cell = TileOps.CellPosition(settings, x, y, baseY + y, sx);
                int first = points.Count;
                if (d.colliderShape == plkColliderShape.Box && d.colliderPoints != null && d.colliderPoints.Length >= 2)
                {
                    Vector3 lo = d.colliderPoints[0] - d.colliderPoints[1];
                    Vector3 hi = d.colliderPoints[0] + d.colliderPoints[1];
                    for (int k = 0; k < 8; k++)
                    {
                        Vector3 corner = new Vector3((k & 2) != 0 ? hi.x : lo.x, (k & 4) != 0 ? hi.y : lo.y,
                                                     (k & 1) != 0 ? hi.z : lo.z);
                        points.Add(cell + TileOps.TransformVertex(settings, corner, fx, fy, r));
                    }
                    AppendIndices(indices, s_BoxSides, first, reverse);
                }
                else if (d.colliderShape == plkColliderShape.Mesh && d.colliderPoints != null &&
                         d.colliderTriangles != null)
                {
                    int n = d.colliderPoints.Length;
                    bool inRange = true;
                    foreach (int index in d.colliderTriangles)
                        inRange &= index >= 0 && index < n;
                    if (!inRange)
                        continue;
                    foreach (Vector3 p in d.colliderPoints)
                        points.Add(cell + TileOps.TransformVertex(settings, p, fx, fy, r));
                    AppendIndices(indices, d.colliderTriangles, first, reverse);
                }
            }
        }
        vertices = points.ToArray();
        triangles = indices.ToArray();
    }

    static void AppendIndices(List<int> into, int[] table, int first, bool reverse)
    {
        if (reverse)
        {
            for (int k = table.Length - 1; k >= 0; k--)
                into.Add(table[k] + first);
            return;
        }
        for (int k = 0; k < table.Length; k++)
            into.Add(table[k] + first);
    }

    // x, then y, then z; equal when no axis differs by more than the tolerance.
    public static int CompareTolerant(Vector3 a, Vector3 b)
    {
        double d = (double)a.x - b.x;
        if (System.Math.Abs(d) > WeldTolerance)
            return d < 0 ? -1 : 1;
        d = (double)a.y - b.y;
        if (System.Math.Abs(d) > WeldTolerance)
            return d < 0 ? -1 : 1;
        d = (double)a.z - b.z;
        if (System.Math.Abs(d) > WeldTolerance)
            return d < 0 ? -1 : 1;
        return 0;
    }

    public static Vector3[] WeldVertices(Vector3[] vertices, ref int[] triangles)
    {
        return PointWelder.Weld(vertices, CompareTolerant, triangles);
    }

    // Pairs of triangles over the same three vertices go; the rest keep their winding, in key order.
    public static int[] RemoveSharedFaces(int[] triangles)
    {
        return SharedRemover.Remove(triangles, 3);
    }
}
}
