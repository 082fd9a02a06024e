using System.Collections.Generic;
using VornaEngine;

// Finds each nation's neighbours at start: two nations are neighbours when their shape meshes
// (on the objects named after them with the shape suffix) share a vertex within 0.1 units. Each
// neighbour is listed once, in the order of the tagged nations. A grid of the vertices gives the
// same lists as comparing every vertex pair of every two nations (ShareVertex), far faster.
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
        var cells = BuildGrid(vertices, owners);
        var shares = new bool[filters.Length];
        for (int a = 0; a < filters.Length; a++)
        {
            if (filters[a] == null || owners[a] == null)
                continue;
            current = filters[a];
            buffer.Clear();
            System.Array.Clear(shares, 0, shares.Length);
            MarkSharing(a, vertices, cells, shares);
            for (int b = 0; b < filters.Length; b++)
            {
                if (shares[b])
                    buffer.Add(owners[b]);
            }
            count = buffer.Count;
            owners[a].neighbours = buffer.ToArray();
        }
    }

    // Every vertex under its cell of ShareDistance: two vertices closer than that lie in the same
    // or adjacent cells, so a search visits 27 cells instead of every vertex of every other
    // nation. The lists come out as the pairwise compare makes them: in the order of the nations.
    static Dictionary<long, List<int>> BuildGrid(Vector3[][] vertices, Nation[] owners)
    {
        var cells = new Dictionary<long, List<int>>();
        for (int n = 0; n < vertices.Length; n++)
        {
            if (vertices[n] == null || owners[n] == null)
                continue;
            for (int v = 0; v < vertices[n].Length; v++)
            {
                long key = CellKey(Cell(vertices[n][v].x), Cell(vertices[n][v].y), Cell(vertices[n][v].z));
                List<int> entries;
                if (!cells.TryGetValue(key, out entries))
                {
                    entries = new List<int>();
                    cells.Add(key, entries);
                }
                // Nation and vertex index in one value.
                entries.Add(n);
                entries.Add(v);
            }
        }
        return cells;
    }

    static void MarkSharing(int a, Vector3[][] vertices, Dictionary<long, List<int>> cells, bool[] shares)
    {
        Vector3[] own = vertices[a];
        for (int i = 0; i < own.Length; i++)
        {
            Vector3 p = own[i];
            int cx = Cell(p.x), cy = Cell(p.y), cz = Cell(p.z);
            for (int dx = -1; dx <= 1; dx++)
            {
                for (int dy = -1; dy <= 1; dy++)
                {
                    for (int dz = -1; dz <= 1; dz++)
                    {
                        List<int> entries;
                        if (!cells.TryGetValue(CellKey(cx + dx, cy + dy, cz + dz), out entries))
                            continue;
                        for (int e = 0; e < entries.Count; e += 2)
                        {
                            int b = entries[e];
                            if (b == a || shares[b])
                                continue;
                            if ((vertices[b][entries[e + 1]] - p).magnitude < ShareDistance)
                                shares[b] = true;
                        }
                    }
                }
            }
        }
    }

    static int Cell(float coordinate)
    {
        return (int)System.Math.Floor(coordinate / ShareDistance);
    }

    static long CellKey(int x, int y, int z)
    {
        return (long)(((ulong)(uint)(x & 0x1FFFFF) << 42) | ((ulong)(uint)(y & 0x1FFFFF) << 21) |
                      (ulong)(uint)(z & 0x1FFFFF));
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
