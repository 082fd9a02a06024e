using Orvo;
using VornaEngine;

// The scatter field's Build with 128 copies of a small prefab merged into one mesh, and as its
// peer the 128 instantiations alone (placed under a holder the same way); each run's holder is
// destroyed at once so that runs do not pile up.
public static class OrvoScatterBench
{
    const int kCopies = 128;

    static GameObject prefab;
    static OrvoScatterField field;

    public static void Setup()
    {
        if (prefab != null)
            return;
        prefab = new GameObject("ScatterPrefab", typeof(MeshFilter), typeof(MeshRenderer));
        Mesh mesh = new Mesh();
        mesh.vertices = new[] { new Vector3(-0.5f, 0f, -0.5f), new Vector3(0.5f, 0f, -0.5f),
                                new Vector3(0.5f, 0f, 0.5f), new Vector3(-0.5f, 0f, 0.5f) };
        mesh.uv =
            new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
        mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
        prefab.GetComponent<MeshFilter>().sharedMesh = mesh;
        field = new GameObject("ScatterField").AddComponent<OrvoScatterField>();
        field.prefabA = prefab;
        field.count = kCopies;
    }

    public static void Build(int runs)
    {
        for (int r = 0; r < runs; ++r)
        {
            field.Build();
            Object.DestroyImmediate(OrvoScatterField.holder);
        }
    }

    public static void InstantiateOnly(int runs)
    {
        for (int r = 0; r < runs; ++r)
        {
            GameObject holder = new GameObject("Copies");
            Transform parent = holder.transform;
            for (int i = 0; i < kCopies; ++i)
            {
                GameObject copy = (GameObject)Object.Instantiate(prefab);
                Transform t = copy.transform;
                t.parent = parent;
                t.localPosition = new Vector3(i, 0f, 0f);
                copy.SetActive(true);
            }
            Object.DestroyImmediate(holder);
        }
    }
}
