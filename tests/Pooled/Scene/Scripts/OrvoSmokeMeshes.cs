using VornaEngine;

// The scene's meshes: a unit cube whose sides and caps are separate sub-meshes, and a unit quad.
public static class OrvoSmokeMeshes
{
    static readonly Vector3[] kNormals = { new Vector3(0f, 0f, -1f), new Vector3(1f, 0f, 0f),
                                           new Vector3(0f, 0f, 1f),  new Vector3(-1f, 0f, 0f),
                                           new Vector3(0f, 1f, 0f),  new Vector3(0f, -1f, 0f) };
    static readonly Vector3[] kUps = { new Vector3(0f, 1f, 0f), new Vector3(0f, 1f, 0f),
                                       new Vector3(0f, 1f, 0f), new Vector3(0f, 1f, 0f),
                                       new Vector3(0f, 0f, 1f), new Vector3(0f, 0f, -1f) };

    public static Mesh TwoPartCube()
    {
        Vector3[] vertices = new Vector3[24];
        Vector3[] normals = new Vector3[24];
        Vector2[] uv = new Vector2[24];
        int[] sides = new int[24];
        int[] caps = new int[12];
        for (int face = 0; face < 6; ++face)
        {
            Vector3 n = kNormals[face];
            Vector3 up = kUps[face];
            Vector3 right = Vector3.Cross(up, n);
            for (int corner = 0; corner < 4; ++corner)
            {
                float x = corner == 1 || corner == 2 ? 0.5f : -0.5f;
                float y = corner >= 2 ? 0.5f : -0.5f;
                int v = face * 4 + corner;
                vertices[v] = n * 0.5f + right * x + up * y;
                normals[v] = n;
                uv[v] = new Vector2(x + 0.5f, y + 0.5f);
            }
            int[] target = face < 4 ? sides : caps;
            int at = (face < 4 ? face : face - 4) * 6;
            int first = face * 4;
            int[] quad = { first, first + 1, first + 2, first, first + 2, first + 3 };
            quad.CopyTo(target, at);
        }
        Mesh mesh = new Mesh();
        mesh.vertices = vertices;
        mesh.normals = normals;
        mesh.uv = uv;
        mesh.subMeshCount = 2;
        mesh.SetTriangles(sides, 0);
        mesh.SetTriangles(caps, 1);
        mesh.RecalculateBounds();
        return mesh;
    }

    public static Mesh Quad()
    {
        Mesh mesh = new Mesh();
        mesh.vertices = new[] { new Vector3(-0.5f, -0.5f, 0f), new Vector3(0.5f, -0.5f, 0f),
                                new Vector3(0.5f, 0.5f, 0f), new Vector3(-0.5f, 0.5f, 0f) };
        mesh.normals = new[] { new Vector3(0f, 0f, -1f), new Vector3(0f, 0f, -1f), new Vector3(0f, 0f, -1f),
                               new Vector3(0f, 0f, -1f) };
        mesh.uv =
            new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
        mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
        mesh.RecalculateBounds();
        return mesh;
    }
}
