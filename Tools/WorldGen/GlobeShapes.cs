using System.Collections.Generic;
using System.Globalization;
using System.Text;

// Each nation's shape on the globe for the neighbour search: the quads of the cells it owns on a
// coarse latitude-longitude grid (owners as on the nation map, taken at each cell's centre), in
// the globe's frame. Cell corners are computed once for the whole grid, so two nations whose cells
// touch store the very same corner positions and the nation set-up finds them sharing a vertex;
// nations that only meet across the sea share none.
public sealed class GlobeShapes
{
    public const int Columns = 128;
    public const int Rows = 64;

    readonly int[] m_Owners = new int[Columns * Rows];
    readonly double[][] m_Corners = new double [(Columns + 1) * (Rows + 1)][];

    public GlobeShapes(WorldGenerator.World world)
    {
        for (int j = 0; j < Rows; ++j)
        {
            for (int i = 0; i < Columns; ++i)
                m_Owners[j * Columns + i] =
                    GlobeColourMap.Owner(world.Nations, (i + 0.5) / Columns, (j + 0.5) / Rows);
        }
        for (int j = 0; j <= Rows; ++j)
        {
            for (int i = 0; i <= Columns; ++i)
            {
                double x, y, z;
                // The seam's last column is its first, so that cells across it share corners too.
                GlobeColourMap.Direction((double)(i % Columns) / Columns, (double)j / Rows, out x, out y,
                                         out z);
                double r = WorldGenerator.GlobeRadius;
                m_Corners[j * (Columns + 1) + i] = new[] { x * r, y * r, z * r };
            }
        }
    }

    // The "mesh" description of the nation's shape: its corners once each and two triangles per
    // cell; an empty mesh for a nation that owns no cell.
    public string MeshText(int nation)
    {
        var index = new Dictionary<int, int>();
        var vertices = new StringBuilder("[");
        var triangles = new StringBuilder("[");
        for (int j = 0; j < Rows; ++j)
        {
            for (int i = 0; i < Columns; ++i)
            {
                if (m_Owners[j * Columns + i] != nation)
                    continue;
                int a = Corner(i, j, index, vertices), b = Corner(i + 1, j, index, vertices);
                int c = Corner(i, j + 1, index, vertices), d = Corner(i + 1, j + 1, index, vertices);
                triangles.Append(triangles.Length > 1 ? ", " : "")
                    .Append(a)
                    .Append(", ")
                    .Append(c)
                    .Append(", ")
                    .Append(b);
                triangles.Append(", ").Append(b).Append(", ").Append(c).Append(", ").Append(d);
            }
        }
        return "{\"vertices\": " + vertices + "], \"triangles\": " + triangles + "]}";
    }

    int Corner(int i, int j, Dictionary<int, int> index, StringBuilder vertices)
    {
        int key = j * (Columns + 1) + (i % Columns);
        int found;
        if (index.TryGetValue(key, out found))
            return found;
        double[] p = m_Corners[key];
        vertices.Append(index.Count > 0 ? ", " : "")
            .Append('[')
            .Append(Number(p[0]))
            .Append(", ")
            .Append(Number(p[1]))
            .Append(", ")
            .Append(Number(p[2]))
            .Append(']');
        index[key] = index.Count;
        return index.Count - 1;
    }

    static string Number(double value)
    {
        return ((float)value).ToString("R", CultureInfo.InvariantCulture);
    }
}
