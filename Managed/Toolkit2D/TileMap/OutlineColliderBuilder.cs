using System.Collections.Generic;
using VornaEngine;

namespace plkRuntime.TileMap
{
// 2D colliders of a tile map: per block the outline edges of its tiles, welded (0.01 on each
// axis), without the sides two neighbours share, joined into polylines, one EdgeCollider2D each.
public static class OutlineColliderBuilder
{
    // Joints this straight are dropped from a polyline.
    public const float StraightJoint = 0.999f;

    // Corners 0 (lo, lo), 1 (hi, lo), 2 (hi, hi), 3 (lo, hi) as directed edges: anticlockwise,
    // and reversed for mirrored tiles.
    static readonly int[] s_BoxEdges = { 0, 1, 1, 2, 2, 3, 3, 0 };
    static readonly int[] s_BoxEdgesMirrored = { 0, 3, 3, 2, 2, 1, 1, 0 };

    public static int[] BoxEdges(bool mirrored)
    {
        return (int[])(mirrored ? s_BoxEdgesMirrored : s_BoxEdges).Clone();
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
                    foreach (EdgeCollider2D edge in block.outlineColliders)
                    {
                        if (edge != null)
                            edge.sharedMaterial = s.collisionMaterial2D;
                    }
                }
            }
        }
    }

    public static void BuildBlock(plkTileMap map, Layer layer, TileBlock block, int baseX, int baseY)
    {
        Vector2[] points;
        int[] edges;
        CollectEdges(map, layer, block, baseX, baseY, out points, out edges);
        if (edges.Length > 4)
        {
            points = WeldPoints(points, ref edges);
            edges = RemoveSharedEdges(edges);
        }
        List<Vector2[]> lines = ChainEdges(points, edges);
        if (block.volumeCollider != null)
        {
            map.DestroyGenerated(block.volumeCollider);
            block.volumeCollider = null;
        }
        if (block.outlineColliders == null)
            block.outlineColliders = new List<EdgeCollider2D>();
        List<EdgeCollider2D> colliders = block.outlineColliders;
        if (lines.Count == 0 || block.sceneObject == null)
        {
            block.DestroyOutlineColliders(map);
            return;
        }
        for (int i = colliders.Count - 1; i >= lines.Count; i--)
        {
            if (colliders[i] != null)
                map.DestroyGenerated(colliders[i]);
            colliders.RemoveAt(i);
        }
        for (int i = 0; i < colliders.Count; i++)
        {
            if (colliders[i] == null)
                colliders[i] = plkSceneOps.AddComponent<EdgeCollider2D>(block.sceneObject);
        }
        while (colliders.Count < lines.Count)
            colliders.Add(plkSceneOps.AddComponent<EdgeCollider2D>(block.sceneObject));
        for (int i = 0; i < lines.Count; i++)
            colliders[i].points = lines[i];
    }

    public static void CollectEdges(plkTileMap map, Layer layer, TileBlock block, int baseX, int baseY,
                                    out Vector2[] points, out int[] edges)
    {
        List<Vector2> found = new List<Vector2>();
        List<int> pairs = new List<int>();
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
                bool fx = TileOps.HasTileFlag(raw, TileOps.FlipX),
                     fy = TileOps.HasTileFlag(raw, TileOps.FlipY);
                bool r = TileOps.HasTileFlag(raw, TileOps.Rotate90);
                bool reverse = fx ^ fy;
                Vector3 cell3 = TileOps.CellPosition(settings, x, y, baseY + y, sx);
                Vector2 cell = new Vector2(cell3.x, cell3.y);
                if (d.colliderShape == plkColliderShape.Box && d.colliderPoints != null &&
                    d.colliderPoints.Length >= 2)
                {
                    Vector3 c = d.colliderPoints[0], e = d.colliderPoints[1];
                    Vector2 lo = new Vector2(c.x - e.x, c.y - e.y), hi = new Vector2(c.x + e.x, c.y + e.y);
                    int first = found.Count;
                    Vector2[] corners = { lo, new Vector2(hi.x, lo.y), hi, new Vector2(lo.x, hi.y) };
                    foreach (Vector2 corner in corners)
                        found.Add(cell + TileOps.TransformVertex2D(settings, corner, fx, fy, r));
                    foreach (int k in reverse ? s_BoxEdgesMirrored : s_BoxEdges)
                        pairs.Add(first + k);
                }
                else if (d.colliderShape == plkColliderShape.Mesh)
                {
                    foreach (plkColliderPath2D path in d.edgePaths2D ?? new plkColliderPath2D[0])
                        AddPath(found, pairs, settings, cell, path, false, fx, fy, r, reverse);
                    foreach (plkColliderPath2D path in d.outlines2D ?? new plkColliderPath2D[0])
                        AddPath(found, pairs, settings, cell, path, true, fx, fy, r, reverse);
                }
            }
        }
        points = found.ToArray();
        edges = pairs.ToArray();
    }

    static void AddPath(List<Vector2> found, List<int> pairs, plkTileMapSettings settings, Vector2 cell,
                        plkColliderPath2D path, bool closed, bool fx, bool fy, bool r, bool reverse)
    {
        if (path == null || path.points == null)
            return;
        int m = path.points.Length;
        int o = found.Count;
        foreach (Vector2 p in path.points)
            found.Add(cell + TileOps.TransformVertex2D(settings, p, fx, fy, r));
        if (!closed)
        {
            if (!reverse)
            {
                for (int i = 0; i + 1 < m; i++)
                {
                    pairs.Add(o + i);
                    pairs.Add(o + i + 1);
                }
                return;
            }
            for (int a = m - 1; a >= 1; a--)
            {
                pairs.Add(o + a);
                pairs.Add(o + a - 1);
            }
            return;
        }
        if (!reverse)
        {
            for (int i = 0; i < m; i++)
            {
                pairs.Add(o + i);
                pairs.Add(o + (i + 1) % m);
            }
            return;
        }
        for (int a = m; a >= 1; a--)
        {
            pairs.Add(o + a % m);
            pairs.Add(o + a - 1);
        }
    }

    public static int ComparePoints(Vector2 a, Vector2 b)
    {
        double d = (double)a.x - b.x;
        if (System.Math.Abs(d) > VolumeColliderBuilder.WeldTolerance)
            return d < 0 ? -1 : 1;
        d = (double)a.y - b.y;
        if (System.Math.Abs(d) > VolumeColliderBuilder.WeldTolerance)
            return d < 0 ? -1 : 1;
        return 0;
    }

    public static Vector2[] WeldPoints(Vector2[] points, ref int[] edges)
    {
        return PointWelder.Weld(points, ComparePoints, edges);
    }

    public static int[] RemoveSharedEdges(int[] edges)
    {
        return SharedRemover.Remove(edges, 2);
    }

    // Polylines along the edges' directions, from the lowest free edge on; each scan after an
    // append starts again just after the chain's first edge, so the cost grows with the square of
    // the edge count.
    public static List<Vector2[]> ChainEdges(Vector2[] points, int[] edges)
    {
        List<Vector2[]> lines = new List<Vector2[]>();
        int count = edges.Length / 2;
        bool[] taken = new bool[count];
        List<int> chain = new List<int>();
        for (int e0 = 0; e0 < count; e0++)
        {
            if (taken[e0])
                continue;
            taken[e0] = true;
            int start = edges[2 * e0], last = edges[2 * e0 + 1];
            chain.Clear();
            chain.Add(start);
            chain.Add(last);
            Vector2 dir = Direction(points[start], points[last]);
            for (int e = e0 + 1; e < count; e++)
            {
                if (taken[e] || edges[2 * e] != last)
                    continue;
                int q = edges[2 * e + 1];
                Vector2 nd = Direction(points[last], points[q]);
                if ((double)nd.x * dir.x + (double)nd.y * dir.y > StraightJoint)
                    chain.RemoveAt(chain.Count - 1);
                chain.Add(q);
                taken[e] = true;
                dir = nd;
                last = q;
                e = e0;
            }
            Vector2[] line = new Vector2[chain.Count];
            for (int i = 0; i < chain.Count; i++)
                line[i] = points[chain[i]];
            lines.Add(line);
        }
        return lines;
    }

    static Vector2 Direction(Vector2 from, Vector2 to)
    {
        double dx = (double)to.x - from.x, dy = (double)to.y - from.y;
        double length = System.Math.Sqrt(dx * dx + dy * dy);
        if (length <= 0.0)
            return new Vector2(0f, 0f);
        return new Vector2((float)(dx / length), (float)(dy / length));
    }
}
}
