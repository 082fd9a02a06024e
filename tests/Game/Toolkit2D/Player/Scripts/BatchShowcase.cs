using VornaEngine;

namespace Toolkit2DTests
{
// Reports what the level's static batch built on wake-up: its records in drawing order, its
// vertices, sub-meshes and materials, and its merged collider.
public class BatchShowcase : MonoBehaviour
{
    public plkStaticBatch batch;

    void Start()
    {
        string order = "";
        foreach (plkBatchedSprite record in batch.records)
            order += (order.Length > 0 ? "," : "") + record.name;
        Mesh mesh = batch.GetComponent<MeshFilter>().sharedMesh;
        MeshCollider collider = batch.GetComponent<MeshCollider>();
        Debug.Log("Batch order: " + order + "; arrow parent " + batch.records[2].parentIndex);
        Debug.Log("Batch built: " + mesh.vertexCount + " vertices, " + mesh.subMeshCount + " sub-meshes, " +
                  batch.GetComponent<MeshRenderer>().sharedMaterials.Length + " materials, collider " +
                  (collider != null ? collider.sharedMesh.triangles.Length / 3 + " triangles" : "none"));
    }
}
}
