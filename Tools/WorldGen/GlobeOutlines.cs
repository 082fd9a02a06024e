using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The nations' geometry on a land globe. The cells' corners are shared by the cells around them;
// where a coast or a border runs in steps along the grid, the corners on it are eased toward
// their neighbours along it, so coasts and borders run smooth, and since a corner has one
// position whatever cell uses it, two nations whose land touches still store the very same border
// vertices. From them: each nation's land (two triangles a cell, at the land's height over the
// globe, with the texture coordinates of the globe's map), its border (a band along the inside of
// its outline) and its neighbours as the nation set-up finds them (vertices within its sharing
// distance).
public sealed class GlobeOutlines
{
    public const float LandRadius = 100.25f;
    public const float BorderRadius = 100.32f;
    // The border band's width in units.
    public const double BorderWidth = 0.55;
    public const float ShareDistance = 0.1f;
    const int kSmoothing = 2;

    readonly LandGlobe m_Globe;
    // Per corner (j * Columns + i, j = 0 .. Rows): its unit direction after easing.
    readonly double[][] m_Corners = new double[LandGlobe.Columns * (LandGlobe.Rows + 1)][];

    public GlobeOutlines(LandGlobe globe)
    {
        m_Globe = globe;
        for (int j = 0; j <= LandGlobe.Rows; ++j)
        {
            for (int i = 0; i < LandGlobe.Columns; ++i)
            {
                double x, y, z;
                GlobeColourMap.Direction((double)i / LandGlobe.Columns, (double)j / LandGlobe.Rows, out x, out y, out z);
                m_Corners[Corner(i, j)] = new[] { x, y, z };
            }
        }
        Smooth();
    }

    static int Corner(int i, int j)
    {
        return j * LandGlobe.Columns + ((i % LandGlobe.Columns) + LandGlobe.Columns) % LandGlobe.Columns;
    }

    // The owner of a cell, -1 for the sea and beyond the poles.
    int Owner(int i, int j)
    {
        if (j < 0 || j >= LandGlobe.Rows)
            return -1;
        return m_Globe.Owners[LandGlobe.Cell(i, j)];
    }

    // The corners one boundary edge away from a corner: east, west, north and south, each when
    // the two cells beside that edge have different owners.
    List<int[]> BoundaryNeighbours(int i, int j)
    {
        var found = new List<int[]>();
        if (Owner(i, j - 1) != Owner(i, j))
            found.Add(new[] { i + 1, j });
        if (Owner(i - 1, j - 1) != Owner(i - 1, j))
            found.Add(new[] { i - 1, j });
        if (j < LandGlobe.Rows && Owner(i - 1, j) != Owner(i, j))
            found.Add(new[] { i, j + 1 });
        if (j > 0 && Owner(i - 1, j - 1) != Owner(i, j - 1))
            found.Add(new[] { i, j - 1 });
        return found;
    }

    // A corner on a plain stretch of coast or border (two boundary edges) moves halfway toward
    // the middle of its two neighbours along it; corners where three owners meet stay.
    void Smooth()
    {
        var moving = new List<int[]>();
        for (int j = 1; j < LandGlobe.Rows; ++j)
        {
            for (int i = 0; i < LandGlobe.Columns; ++i)
            {
                List<int[]> along = BoundaryNeighbours(i, j);
                if (along.Count == 2)
                    moving.Add(new[] { i, j, along[0][0], along[0][1], along[1][0], along[1][1] });
            }
        }
        for (int pass = 0; pass < kSmoothing; ++pass)
        {
            var moved = new double[moving.Count][];
            for (int m = 0; m < moving.Count; ++m)
            {
                int[] c = moving[m];
                double[] p = m_Corners[Corner(c[0], c[1])], a = m_Corners[Corner(c[2], c[3])], b = m_Corners[Corner(c[4], c[5])];
                moved[m] = Normalised(new[] { 0.5 * p[0] + 0.25 * (a[0] + b[0]), 0.5 * p[1] + 0.25 * (a[1] + b[1]),
                                              0.5 * p[2] + 0.25 * (a[2] + b[2]) });
            }
            for (int m = 0; m < moving.Count; ++m)
                m_Corners[Corner(moving[m][0], moving[m][1])] = moved[m];
        }
    }

    static double[] Normalised(double[] v)
    {
        double length = Math.Sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return new[] { v[0] / length, v[1] / length, v[2] / length };
    }

    // A corner's direction and its texture coordinates, u unwrapped to lie near the cell's own.
    public double[] CornerDirection(int i, int j)
    {
        return m_Corners[Corner(i, j)];
    }

    public static void TextureCoordinate(double[] d, double nearU, out double u, out double v)
    {
        u = Math.Atan2(-d[2], d[0]) / (2.0 * Math.PI);
        if (u < 0.0)
            u += 1.0;
        while (u - nearU > 0.5)
            u -= 1.0;
        while (u - nearU < -0.5)
            u += 1.0;
        v = 1.0 - Math.Acos(Math.Max(-1.0, Math.Min(1.0, d[1]))) / Math.PI;
    }

    // The four corners of a cell (i, j), in the order (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1).
    public double[][] CellCorners(int i, int j)
    {
        return new[] { CornerDirection(i, j), CornerDirection(i + 1, j), CornerDirection(i, j + 1), CornerDirection(i + 1, j + 1) };
    }

    // A mesh under construction: vertices once each by key, triangles facing out of the globe.
    sealed class MeshText
    {
        readonly Dictionary<long, int> m_Index = new Dictionary<long, int>();
        public readonly List<float[]> Vertices = new List<float[]>();
        public readonly List<float[]> Uvs = new List<float[]>();
        public readonly List<int> Triangles = new List<int>();

        public int Vertex(long key, double[] direction, double radius, double nearU)
        {
            int found;
            if (m_Index.TryGetValue(key, out found))
                return found;
            double u, v;
            TextureCoordinate(direction, nearU, out u, out v);
            Vertices.Add(new[] { (float)(direction[0] * radius), (float)(direction[1] * radius), (float)(direction[2] * radius) });
            Uvs.Add(new[] { (float)u, (float)v });
            m_Index[key] = Vertices.Count - 1;
            return Vertices.Count - 1;
        }

        // Wound so that the triangle faces away from the globe's centre.
        public void Triangle(int a, int b, int c)
        {
            float[] p = Vertices[a], q = Vertices[b], r = Vertices[c];
            double ux = q[0] - p[0], uy = q[1] - p[1], uz = q[2] - p[2];
            double vx = r[0] - p[0], vy = r[1] - p[1], vz = r[2] - p[2];
            double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            if (nx * p[0] + ny * p[1] + nz * p[2] >= 0.0)
                Triangles.AddRange(new[] { a, b, c });
            else
                Triangles.AddRange(new[] { a, c, b });
        }

        public string Write()
        {
            var text = new StringBuilder("{\"vertices\": [");
            for (int i = 0; i < Vertices.Count; ++i)
                text.Append(i > 0 ? ", " : "").Append('[').Append(Number(Vertices[i][0])).Append(", ").Append(Number(Vertices[i][1]))
                    .Append(", ").Append(Number(Vertices[i][2])).Append(']');
            text.Append("], \"uv\": [");
            for (int i = 0; i < Uvs.Count; ++i)
                text.Append(i > 0 ? ", " : "").Append('[').Append(Number(Uvs[i][0])).Append(", ").Append(Number(Uvs[i][1])).Append(']');
            text.Append("], \"triangles\": [");
            for (int i = 0; i < Triangles.Count; ++i)
                text.Append(i > 0 ? ", " : "").Append(Triangles[i].ToString(CultureInfo.InvariantCulture));
            return text.Append("]}").ToString();
        }
    }

    static string Number(float value)
    {
        return value.ToString("R", CultureInfo.InvariantCulture);
    }

    // Vertex keys: the corner, and whether its u is taken past the seam (for cells at its left).
    static long Key(int i, int j, int side)
    {
        return (long)Corner(i, j) * 16 + side;
    }

    MeshText Land(int nation)
    {
        var mesh = new MeshText();
        for (int j = 0; j < LandGlobe.Rows; ++j)
        {
            for (int i = 0; i < LandGlobe.Columns; ++i)
            {
                if (Owner(i, j) != nation)
                    continue;
                double nearU = (i + 0.5) / LandGlobe.Columns;
                int seam = i + 1 == LandGlobe.Columns ? 1 : 0;
                int a = mesh.Vertex(Key(i, j, 0), CornerDirection(i, j), LandRadius, nearU);
                int b = mesh.Vertex(Key(i + 1, j, seam), CornerDirection(i + 1, j), LandRadius, nearU);
                int c = mesh.Vertex(Key(i, j + 1, 0), CornerDirection(i, j + 1), LandRadius, nearU);
                int d = mesh.Vertex(Key(i + 1, j + 1, seam), CornerDirection(i + 1, j + 1), LandRadius, nearU);
                mesh.Triangle(c, a, d);
                mesh.Triangle(d, a, b);
            }
        }
        return mesh;
    }

    // The nation's land as a "mesh" description: its cells' corners (the border ones shared with
    // the neighbours' meshes) with the map's texture coordinates.
    public string LandMeshText(int nation)
    {
        return Land(nation).Write();
    }

    // Every boundary edge of the nation's cells: its two corners (a to b) and the cell inside.
    IEnumerable<int[]> OutlineEdges(int nation)
    {
        for (int j = 0; j < LandGlobe.Rows; ++j)
        {
            for (int i = 0; i < LandGlobe.Columns; ++i)
            {
                if (Owner(i, j) != nation)
                    continue;
                if (Owner(i, j - 1) != nation)
                    yield return new[] { i, j, i + 1, j, i, j };
                if (Owner(i, j + 1) != nation)
                    yield return new[] { i, j + 1, i + 1, j + 1, i, j };
                if (Owner(i - 1, j) != nation)
                    yield return new[] { i, j, i, j + 1, i, j };
                if (Owner(i + 1, j) != nation)
                    yield return new[] { i + 1, j, i + 1, j + 1, i, j };
            }
        }
    }

    // The border: along every edge of the nation's outline, a band reaching BorderWidth inside,
    // its inner corners mitred between the edges that meet there.
    public string BorderMeshText(int nation)
    {
        var edges = new List<int[]>(OutlineEdges(nation));
        var inward = new Dictionary<int, double[]>();
        var edgeNormals = new List<double[]>();
        foreach (int[] e in edges)
        {
            double[] a = CornerDirection(e[0], e[1]), b = CornerDirection(e[2], e[3]);
            double[] middle = Normalised(new[] { a[0] + b[0], a[1] + b[1], a[2] + b[2] });
            double[] along = { b[0] - a[0], b[1] - a[1], b[2] - a[2] };
            double[] n = Normalised(Cross(along, middle));
            double[] cell = CellCentre(e[4], e[5]);
            if ((cell[0] - middle[0]) * n[0] + (cell[1] - middle[1]) * n[1] + (cell[2] - middle[2]) * n[2] < 0.0)
                n = new[] { -n[0], -n[1], -n[2] };
            edgeNormals.Add(n);
            foreach (int corner in new[] { Corner(e[0], e[1]), Corner(e[2], e[3]) })
            {
                double[] sum;
                if (!inward.TryGetValue(corner, out sum))
                    inward[corner] = sum = new double[3];
                sum[0] += n[0];
                sum[1] += n[1];
                sum[2] += n[2];
            }
        }
        var mesh = new MeshText();
        for (int k = 0; k < edges.Count; ++k)
        {
            int[] e = edges[k];
            double nearU = (e[4] + 0.5) / LandGlobe.Columns;
            int seamA = e[0] == LandGlobe.Columns ? 1 : 0, seamB = e[2] == LandGlobe.Columns ? 1 : 0;
            double[] a = CornerDirection(e[0], e[1]), b = CornerDirection(e[2], e[3]);
            int outerA = mesh.Vertex(Key(e[0], e[1], seamA), a, BorderRadius, nearU);
            int outerB = mesh.Vertex(Key(e[2], e[3], seamB), b, BorderRadius, nearU);
            int innerA = mesh.Vertex(Key(e[0], e[1], 2 + seamA), Inset(a, inward[Corner(e[0], e[1])], edgeNormals[k]), BorderRadius, nearU);
            int innerB = mesh.Vertex(Key(e[2], e[3], 2 + seamB), Inset(b, inward[Corner(e[2], e[3])], edgeNormals[k]), BorderRadius, nearU);
            mesh.Triangle(outerA, outerB, innerB);
            mesh.Triangle(outerA, innerB, innerA);
        }
        return mesh.Write();
    }

    // The corner moved inside along the mitre of its edges' inward normals, the band keeping its
    // width along each edge (within a limit at sharp corners).
    static double[] Inset(double[] corner, double[] sum, double[] edgeNormal)
    {
        double length = Math.Sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
        double[] mitre = length > 1e-9 ? new[] { sum[0] / length, sum[1] / length, sum[2] / length } : edgeNormal;
        double cosine = Math.Max(0.5, mitre[0] * edgeNormal[0] + mitre[1] * edgeNormal[1] + mitre[2] * edgeNormal[2]);
        double step = BorderWidth / WorldGenerator.GlobeRadius / cosine;
        return Normalised(new[] { corner[0] + mitre[0] * step, corner[1] + mitre[1] * step, corner[2] + mitre[2] * step });
    }

    static double[] CellCentre(int i, int j)
    {
        return LandGlobe.CellDirection(LandGlobe.Cell(i, j));
    }

    static double[] Cross(double[] a, double[] b)
    {
        return new[] { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
    }

    // The neighbours the nation set-up finds: nations whose land meshes have vertices closer
    // than its sharing distance, as the meshes store them (in floats), each list ascending.
    public int[][] Neighbours()
    {
        int n = m_Globe.NationCount;
        var vertices = new List<float[]>[n];
        var grid = new Dictionary<long, List<int>>();
        for (int k = 0; k < n; ++k)
        {
            vertices[k] = Land(k).Vertices;
            for (int v = 0; v < vertices[k].Count; ++v)
            {
                long key = GridKey(GridCell(vertices[k][v][0]), GridCell(vertices[k][v][1]), GridCell(vertices[k][v][2]));
                List<int> entries;
                if (!grid.TryGetValue(key, out entries))
                    grid[key] = entries = new List<int>();
                entries.Add(k);
                entries.Add(v);
            }
        }
        var lists = new int[n][];
        var shares = new bool[n];
        for (int a = 0; a < n; ++a)
        {
            Array.Clear(shares, 0, n);
            foreach (float[] p in vertices[a])
            {
                int cx = GridCell(p[0]), cy = GridCell(p[1]), cz = GridCell(p[2]);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dz = -1; dz <= 1; ++dz)
                        {
                            List<int> entries;
                            if (!grid.TryGetValue(GridKey(cx + dx, cy + dy, cz + dz), out entries))
                                continue;
                            for (int e = 0; e < entries.Count; e += 2)
                            {
                                int b = entries[e];
                                if (b == a || shares[b])
                                    continue;
                                float[] q = vertices[b][entries[e + 1]];
                                // In floats, as the engine's vector length compares them.
                                float x = q[0] - p[0], y = q[1] - p[1], z = q[2] - p[2];
                                if ((float)Math.Sqrt(x * x + y * y + z * z) < ShareDistance)
                                    shares[b] = true;
                            }
                        }
            }
            var list = new List<int>();
            for (int b = 0; b < n; ++b)
            {
                if (shares[b])
                    list.Add(b);
            }
            lists[a] = list.ToArray();
        }
        return lists;
    }

    static int GridCell(float coordinate)
    {
        return (int)Math.Floor(coordinate / ShareDistance);
    }

    static long GridKey(int x, int y, int z)
    {
        return (long)(((ulong)(uint)(x & 0x1FFFFF) << 42) | ((ulong)(uint)(y & 0x1FFFFF) << 21) | (ulong)(uint)(z & 0x1FFFFF));
    }
}
