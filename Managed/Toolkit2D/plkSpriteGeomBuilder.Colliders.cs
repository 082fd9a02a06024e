using VornaEngine;

// Normals and tangents of a quad whose corners moved (clipped, stretched, tiled), and the collider
// pieces a static batch joins into its physics mesh.
public static partial class plkSpriteGeomBuilder
{
    // The cube from (-1, -1, -1) to (1, 1, 1): corner k has x = +1 when bit 1 of k is set, y = +1
    // when bit 2 is, z = +1 when bit 0 is.
    static readonly Vector3[] s_BoxCorners = MakeBoxCorners();
    // Twelve outward triangles, each front-facing as seen from outside the box with the winding
    // of the sprite quads; the mirrored list turns every one round.
    static readonly int[] s_BoxIndices = {
        0, 6, 2, 4, 6, 0, // z = -1
        3, 5, 1, 7, 5, 3, // z = +1
        1, 4, 0, 5, 4, 1, // x = -1
        2, 7, 3, 6, 7, 2, // x = +1
        2, 1, 0, 3, 1, 2, // y = -1
        4, 7, 6, 5, 7, 4, // y = +1
    };
    static readonly int[] s_BoxIndicesMirrored = MirroredTriangles(s_BoxIndices);
    // Rewritten by every FillBoxCollider: its translation and diagonal; the rest stays identity.
    static Matrix4x4 s_BoxTransform = Matrix4x4.Identity;

    public const int BoxColliderVertexCount = 8;
    public const int BoxColliderIndexCount = 36;

    static Vector3[] MakeBoxCorners()
    {
        Vector3[] corners = new Vector3[8];
        for (int k = 0; k < 8; k++)
            corners[k] =
                new Vector3((k & 2) != 0 ? 1f : -1f, (k & 4) != 0 ? 1f : -1f, (k & 1) != 0 ? 1f : -1f);
        return corners;
    }

    static int[] MirroredTriangles(int[] triangles)
    {
        int[] mirrored = new int[triangles.Length];
        for (int i = 0; i + 2 < triangles.Length; i += 3)
        {
            mirrored[i] = triangles[i];
            mirrored[i + 1] = triangles[i + 2];
            mirrored[i + 2] = triangles[i + 1];
        }
        return mirrored;
    }

    // Copies of the corner and index tables, for checking them.
    public static Vector3[] BoxCorners
    {
        get {
            return (Vector3[])s_BoxCorners.Clone();
        }
    }

    public static int[] BoxIndices(bool mirrored)
    {
        return (int[])(mirrored ? s_BoxIndicesMirrored : s_BoxIndices).Clone();
    }

    public static void FillBoxCollider(Vector3[] pos, int[] indices, int posOffset, int indexOffset,
                                       int vertexStart, Vector3 center, Vector3 extents, Matrix4x4 matrix,
                                       Vector3 geometryScale)
    {
        s_BoxTransform.m03 = (float)((double)center.x * geometryScale.x);
        s_BoxTransform.m13 = (float)((double)center.y * geometryScale.y);
        s_BoxTransform.m23 = (float)((double)center.z * geometryScale.z);
        s_BoxTransform.m00 = (float)((double)extents.x * geometryScale.x);
        s_BoxTransform.m11 = (float)((double)extents.y * geometryScale.y);
        s_BoxTransform.m22 = (float)((double)extents.z * geometryScale.z);
        Matrix4x4 m = Matrix4x4.Multiply(matrix, s_BoxTransform);
        for (int i = 0; i < BoxColliderVertexCount; i++)
            pos[posOffset + i] = m.MultiplyPoint(s_BoxCorners[i]);
        double s = (double)matrix.m00 * matrix.m11 * matrix.m22 * geometryScale.x * geometryScale.y *
                   geometryScale.z;
        int[] table = s < 0.0 || double.IsNaN(s) ? s_BoxIndicesMirrored : s_BoxIndices;
        for (int i = 0; i < BoxColliderIndexCount; i++)
            indices[indexOffset + i] = vertexStart + table[i];
    }

    // The definition's mesh collider; only the matrix decides whether it mirrors.
    public static void FillDefinitionCollider(Vector3[] pos, int[] indices, int posOffset, int indexOffset,
                                              int vertexStart, plkSpriteDefinition definition,
                                              Matrix4x4 matrix, Vector3 geometryScale)
    {
        Vector3[] points = definition.colliderPoints;
        for (int i = 0; i < points.Length; i++)
            pos[posOffset + i] = matrix.MultiplyPoint(Scaled(points[i], geometryScale));
        double s = (double)matrix.m00 * matrix.m11 * matrix.m22;
        int[] list =
            s < 0.0 || double.IsNaN(s) ? definition.colliderTrianglesMirrored : definition.colliderTriangles;
        for (int i = 0; i < list.Length; i++)
            indices[indexOffset + i] = vertexStart + list[i];
    }

    // Each vertex's normal and tangent blended from the quad's four corners by where the vertex
    // lies in the rectangle; corner lists that are missing or not four long are skipped.
    public static void BlendCornerNormals(Vector3[] pos, Vector3 rectMin, Vector3 rectMax,
                                          Vector3[] cornerNormals, Vector4[] cornerTangents,
                                          Vector3[] normals, Vector4[] tangents)
    {
        bool blendNormals = cornerNormals != null && cornerNormals.Length == 4 && normals != null;
        bool blendTangents = cornerTangents != null && cornerTangents.Length == 4 && tangents != null;
        if (!blendNormals && !blendTangents)
            return;
        double dx = (double)rectMax.x - rectMin.x, dy = (double)rectMax.y - rectMin.y;
        for (int i = 0; i < pos.Length; i++)
        {
            double u = (pos[i].x - (double)rectMin.x) / dx, v = (pos[i].y - (double)rectMin.y) / dy;
            double w0 = (1.0 - u) * (1.0 - v), w1 = u * (1.0 - v), w2 = (1.0 - u) * v, w3 = u * v;
            if (blendNormals && i < normals.Length)
            {
                Vector3 n0 = cornerNormals[0], n1 = cornerNormals[1], n2 = cornerNormals[2],
                        n3 = cornerNormals[3];
                normals[i] = new Vector3((float)(n0.x * w0 + n1.x * w1 + n2.x * w2 + n3.x * w3),
                                         (float)(n0.y * w0 + n1.y * w1 + n2.y * w2 + n3.y * w3),
                                         (float)(n0.z * w0 + n1.z * w1 + n2.z * w2 + n3.z * w3));
            }
            if (blendTangents && i < tangents.Length)
            {
                Vector4 t0 = cornerTangents[0], t1 = cornerTangents[1], t2 = cornerTangents[2],
                        t3 = cornerTangents[3];
                tangents[i] = new Vector4((float)(t0.x * w0 + t1.x * w1 + t2.x * w2 + t3.x * w3),
                                          (float)(t0.y * w0 + t1.y * w1 + t2.y * w2 + t3.y * w3),
                                          (float)(t0.z * w0 + t1.z * w1 + t2.z * w2 + t3.z * w3),
                                          (float)(t0.w * w0 + t1.w * w1 + t2.w * w2 + t3.w * w3));
            }
        }
    }
}
