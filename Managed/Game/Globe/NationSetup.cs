using System.Collections.Generic;
using VornaEngine;

// Finds each nation's neighbours at start: two nations are neighbours when their shape meshes
// (on the objects named after them with the shape suffix) share a vertex within 0.1 units. Each
// neighbour is listed once, in the order of the tagged nations.
public class NationSetup : MonoBehaviour
{
    public const float ShareDistance = 0.1f;

    public MeshFilter current;
    public MeshFilter[] filters = new MeshFilter[0];
    // Grows as needed: a nation may have any number of neighbours.
    public List<Nation> buffer = new List<Nation>();
    public int count;

    void Start()
    {
        BuildNeighbours();
    }

    public void BuildNeighbours()
    {
        current = null;
        buffer.Clear();
        count = 0;
        GameObject[] tagged = GameObject.FindGameObjectsWithTag(GameNames.NationTag);
        filters = new MeshFilter[tagged.Length];
        var vertices = new Vector3[tagged.Length][];
        var owners = new Nation[tagged.Length];
        for (int i = 0; i < tagged.Length; i++)
        {
            GameObject shape = GameObject.Find(tagged[i].name + GameNames.NationShapeSuffix);
            filters[i] = shape != null ? shape.GetComponent<MeshFilter>() : null;
            if (filters[i] == null)
            {
                Debug.LogError("NationSetup: " + tagged[i].name + " has no shape " + tagged[i].name +
                               GameNames.NationShapeSuffix);
                continue;
            }
            Mesh mesh = filters[i].sharedMesh;
            vertices[i] = mesh != null ? mesh.vertices : new Vector3[0];
            owners[i] = NationOf(filters[i]);
        }
        for (int a = 0; a < filters.Length; a++)
        {
            if (filters[a] == null || owners[a] == null)
                continue;
            current = filters[a];
            buffer.Clear();
            for (int b = 0; b < filters.Length; b++)
            {
                if (b == a || filters[b] == null || owners[b] == null)
                    continue;
                if (ShareVertex(vertices[a], vertices[b]))
                    buffer.Add(owners[b]);
            }
            count = buffer.Count;
            owners[a].neighbours = buffer.ToArray();
        }
    }

    // The nation of a shape: the object named as the shape without the suffix.
    static Nation NationOf(MeshFilter filter)
    {
        GameObject nation = GameObject.Find(filter.gameObject.name.Replace(GameNames.NationShapeSuffix, ""));
        return nation != null ? nation.GetComponent<Nation>() : null;
    }

    public static bool ShareVertex(Vector3[] va, Vector3[] vb)
    {
        for (int i = 0; i < va.Length; i++)
        {
            for (int j = 0; j < vb.Length; j++)
            {
                if ((vb[j] - va[i]).magnitude < ShareDistance)
                    return true;
            }
        }
        return false;
    }
}
