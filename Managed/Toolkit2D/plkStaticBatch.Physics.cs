using System.Collections.Generic;
using VornaEngine;

// The batch's colliders: one merged mesh for a MeshCollider, or one EdgeCollider2D per outline
// when any record's definition asks for 2D physics.
public partial class plkStaticBatch
{
    enum Shape
    {
        None,
        Box,
        Mesh,
    }

    static Shape ShapeOf(plkBatchedSprite record, plkSpriteDefinition d)
    {
        switch (record.kind)
        {
        case plkBatchedSprite.Kind.Plain:
            if (d == null)
                return Shape.None;
            if (d.colliderShape == plkColliderShape.Mesh)
                return Shape.Mesh;
            return d.colliderShape == plkColliderShape.Box && d.colliderPoints.Length >= 2 ? Shape.Box
                                                                                           : Shape.None;
        case plkBatchedSprite.Kind.Tiled:
        case plkBatchedSprite.Kind.Sliced:
        case plkBatchedSprite.Kind.Clipped:
            return record.CheckFlag(plkBatchedSprite.Flags.WithBoxCollider) ? Shape.Box : Shape.None;
        default:
            return Shape.None;
        }
    }

    // The box of a record: the definition's own for a plain sprite, the built bounds otherwise.
    static void BoxOf(plkBatchedSprite record, plkSpriteDefinition d, out Vector3 centre, out Vector3 extents)
    {
        if (record.kind == plkBatchedSprite.Kind.Plain)
        {
            centre = d.colliderPoints[0];
            extents = d.colliderPoints[1];
            return;
        }
        centre = record.boundsCenter;
        extents = record.boundsExtents;
    }

    public void BuildPhysicsMesh()
    {
        MeshCollider meshCollider = GetComponent<MeshCollider>();
        if (meshCollider != null && collider != meshCollider)
            return;
        bool build = CheckFlag(Flags.BuildColliders);
        if (meshCollider != null && !build)
        {
            DestroyImmediate(meshCollider);
            meshCollider = null;
        }
        List<EdgeCollider2D> edges = new List<EdgeCollider2D>(GetComponents<EdgeCollider2D>());
        if (!build)
        {
            DestroyAll(edges);
            return;
        }

        int vertices = 0, indices = 0, outlines = 0;
        bool all3D = true;
        for (int r = 0; r < records.Length && records[r].IsDrawn; r++)
        {
            plkBatchedSprite record = records[r];
            plkSpriteDefinition d =
                record.kind == plkBatchedSprite.Kind.Text ? null : record.FindDefinition();
            switch (ShapeOf(record, d))
            {
            case Shape.Mesh:
                // The longer of the two triangle lists, so a mirrored record never writes past.
                indices += System.Math.Max(d.colliderTriangles.Length, d.colliderTrianglesMirrored.Length);
                vertices += d.colliderPoints.Length;
                outlines += d.outlines2D.Length + d.edgePaths2D.Length;
                break;
            case Shape.Box:
                indices += plkSpriteGeomBuilder.BoxColliderIndexCount;
                vertices += plkSpriteGeomBuilder.BoxColliderVertexCount;
                outlines += 1;
                break;
            }
            if (d != null && d.physicsKind == plkPhysicsKind.Physics2D)
                all3D = false;
        }

        if ((all3D && indices == 0) || (!all3D && outlines == 0))
        {
            DestroyCollisionMesh();
            if (meshCollider != null)
                DestroyImmediate(meshCollider);
            DestroyAll(edges);
            return;
        }
        if (all3D)
        {
            DestroyAll(edges);
            BuildPhysics3D(meshCollider, CheckFlag(Flags.FlattenZ), vertices, indices);
            return;
        }
        DestroyCollisionMesh();
        if (meshCollider != null)
            DestroyImmediate(meshCollider);
        BuildPhysics2D(edges, outlines);
    }

    void DestroyCollisionMesh()
    {
        if (collisionMesh != null)
            DestroyImmediate(collisionMesh);
        collisionMesh = null;
    }

    static void DestroyAll(List<EdgeCollider2D> edges)
    {
        foreach (EdgeCollider2D edge in edges)
        {
            if (edge != null)
                DestroyImmediate(edge);
        }
        edges.Clear();
    }

    void BuildPhysics3D(MeshCollider meshCollider, bool flatten, int vertexCount, int indexCount)
    {
        if (meshCollider == null)
            meshCollider = gameObject.AddComponent<MeshCollider>();
        if (collisionMesh == null)
        {
            collisionMesh = new Mesh();
            collisionMesh.hideFlags = HideFlags.DontSave;
        }
        else
        {
            collisionMesh.Clear();
        }
        Vector3[] vertices = new Vector3[vertexCount];
        int[] indices = new int[indexCount];
        Matrix4x4 scaleMatrix = ScaleMatrix;
        int v = 0, n = 0;
        for (int r = 0; r < records.Length && records[r].IsDrawn; r++)
        {
            plkBatchedSprite record = records[r];
            plkSpriteDefinition d =
                record.kind == plkBatchedSprite.Kind.Text ? null : record.FindDefinition();
            Shape shape = ShapeOf(record, d);
            if (shape == Shape.None)
                continue;
            Matrix4x4 m = Matrix4x4.Multiply(scaleMatrix, record.batchMatrix);
            if (flatten)
                m.m23 = 0f;
            if (shape == Shape.Mesh)
            {
                plkSpriteGeomBuilder.FillDefinitionCollider(vertices, indices, v, n, v, d, m,
                                                            record.geometryScale);
                double s = (double)m.m00 * m.m11 * m.m22;
                n += s < 0.0 || double.IsNaN(s) ? d.colliderTrianglesMirrored.Length
                                                : d.colliderTriangles.Length;
                v += d.colliderPoints.Length;
                continue;
            }
            Vector3 centre, extents;
            BoxOf(record, d, out centre, out extents);
            plkSpriteGeomBuilder.FillBoxCollider(vertices, indices, v, n, v, centre, extents, m,
                                                 record.geometryScale);
            v += plkSpriteGeomBuilder.BoxColliderVertexCount;
            n += plkSpriteGeomBuilder.BoxColliderIndexCount;
        }
        if (n < indices.Length)
            System.Array.Resize(ref indices, n);
        collisionMesh.vertices = vertices;
        collisionMesh.triangles = indices;
        meshCollider.sharedMesh = collisionMesh;
    }

    void BuildPhysics2D(List<EdgeCollider2D> edges, int count)
    {
        for (int i = edges.Count - 1; i >= count; i--)
        {
            if (edges[i] != null)
                DestroyImmediate(edges[i]);
            edges.RemoveAt(i);
        }
        while (edges.Count < count)
            edges.Add(gameObject.AddComponent<EdgeCollider2D>());
        Matrix4x4 scaleMatrix = ScaleMatrix;
        int q = 0;
        for (int r = 0; r < records.Length && records[r].IsDrawn; r++)
        {
            plkBatchedSprite record = records[r];
            plkSpriteDefinition d =
                record.kind == plkBatchedSprite.Kind.Text ? null : record.FindDefinition();
            Shape shape = ShapeOf(record, d);
            if (shape == Shape.None)
                continue;
            Matrix4x4 m = Matrix4x4.Multiply(scaleMatrix, record.batchMatrix);
            if (shape == Shape.Mesh)
            {
                foreach (plkColliderPath2D path in d.edgePaths2D)
                    edges[q++].points = Transformed(m, path.points, false);
                foreach (plkColliderPath2D path in d.outlines2D)
                    edges[q++].points = Transformed(m, path.points, true);
                continue;
            }
            Vector3 centre, extents;
            BoxOf(record, d, out centre, out extents);
            Vector3 lo = centre - extents, hi = centre + extents;
            Vector2[] corners = { new Vector2(lo.x, lo.y), new Vector2(hi.x, lo.y), new Vector2(hi.x, hi.y),
                                  new Vector2(lo.x, hi.y) };
            edges[q++].points = Transformed(m, corners, true);
        }
    }

    // The points through the matrix as (x, y); a closed outline repeats its first point.
    static Vector2[] Transformed(Matrix4x4 m, Vector2[] points, bool closed)
    {
        int n = points == null ? 0 : points.Length;
        Vector2[] result = new Vector2[closed && n > 0 ? n + 1 : n];
        for (int i = 0; i < n; i++)
        {
            Vector3 p = m.MultiplyPoint(new Vector3(points[i].x, points[i].y, 0f));
            result[i] = new Vector2(p.x, p.y);
        }
        if (closed && n > 0)
            result[n] = result[0];
        return result;
    }
}
