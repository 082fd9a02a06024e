using System.IO;
using VornaEngine;

// The lit sample level's built object: its mesh, a four-sided pyramid, is made in code; its
// renderer's own copy of the material is tinted and shows a striped texture painted in code,
// which is also written as "SampleTexture.png" into the documents folder.
public class SampleMeshBuilder : MonoBehaviour
{
    const float kHalfBase = 0.6f;
    const float kHeight = 1.1f;
    const int kTextureSize = 16;
    const int kStripeWidth = 4;

    void Start()
    {
        Mesh mesh = BuildPyramid();
        GetComponent<MeshFilter>().mesh = mesh;
        Texture2D texture = PaintStripes();
        Material material = renderer.material;
        material.color = new Color(0.55f, 0.9f, 0.5f, 1f);
        material.mainTexture = texture;
        string path = Path.Combine(Application.persistentDataPath, "SampleTexture.png");
        byte[] png = texture.EncodeToPNG();
        File.WriteAllBytes(path, png);
        Debug.Log("SampleMeshBuilder built a mesh of " + mesh.vertexCount + " vertices and " +
                  mesh.triangles.Length / 3 + " triangles, wrote SampleTexture.png of " + texture.width +
                  "x" + texture.height);
    }

    // Each face has vertices of its own, so that its normal is the face's.
    static Mesh BuildPyramid()
    {
        Vector3 apex = new Vector3(0f, kHeight, 0f);
        Vector3[] corners = { new Vector3(-kHalfBase, 0f, -kHalfBase), new Vector3(kHalfBase, 0f, -kHalfBase),
                              new Vector3(kHalfBase, 0f, kHalfBase), new Vector3(-kHalfBase, 0f, kHalfBase) };
        Vector3[] vertices = new Vector3[16];
        Vector2[] uv = new Vector2[16];
        int[] triangles = new int[18];
        for (int side = 0; side < 4; ++side)
        {
            vertices[side * 3] = corners[side];
            vertices[side * 3 + 1] = apex;
            vertices[side * 3 + 2] = corners[(side + 1) % 4];
            uv[side * 3] = new Vector2(0f, 0f);
            uv[side * 3 + 1] = new Vector2(0.5f, 1f);
            uv[side * 3 + 2] = new Vector2(1f, 0f);
            for (int i = 0; i < 3; ++i)
                triangles[side * 3 + i] = side * 3 + i;
        }
        for (int corner = 0; corner < 4; ++corner)
        {
            vertices[12 + corner] = corners[corner];
            uv[12 + corner] = new Vector2(corner == 1 || corner == 2 ? 1f : 0f, corner >= 2 ? 1f : 0f);
        }
        int[] baseTriangles = { 12, 13, 14, 12, 14, 15 };
        baseTriangles.CopyTo(triangles, 12);

        Mesh mesh = new Mesh();
        mesh.name = "SamplePyramid";
        mesh.vertices = vertices;
        mesh.uv = uv;
        mesh.triangles = triangles;
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();
        return mesh;
    }

    static Texture2D PaintStripes()
    {
        Color light = new Color(0.95f, 0.95f, 0.9f, 1f);
        Color dark = new Color(0.2f, 0.35f, 0.6f, 1f);
        Texture2D texture = new Texture2D(kTextureSize, kTextureSize);
        for (int y = 0; y < kTextureSize; ++y)
            for (int x = 0; x < kTextureSize; ++x)
                texture.SetPixel(x, y, ((x + y) / kStripeWidth) % 2 == 0 ? light : dark);
        texture.Apply();
        return texture;
    }
}
