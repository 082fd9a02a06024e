using System;
using System.Collections.Generic;

// The whole globe as a world of nations over land: continents and islands from seeded noise,
// raised under each alliance's menu viewpoint so that every alliance has its home there, with sea
// between them; the land split into nations that follow it (each grown over its own land from a
// seed spread out over the land, so a nation keeps to one coast), and the alliances grown as
// regions of neighbouring nations from their homes, a share of the nations left neutral.
//
// Everything lives on a latitude-longitude grid of cells laid like the sphere's texture: cell (i,
// j) covers u in [i, i + 1) / Columns, v in [j, j + 1) / Rows, v = 0 the south pole. Each nation is
// the set of cells it owns; the corners of the cells, shared by the cells around them, are what
// the nations' meshes are made of (GlobeOutlines), so two nations whose land touches share their
// border vertices and the nation set-up finds them neighbours. Land keeps away from the poles,
// where the grid's corners crowd within the set-up's sharing distance.
public sealed class LandGlobe
{
    public const int Columns = 256;
    public const int Rows = 128;
    // Of the globe's area.
    public const double LandShare = 0.36;
    // Of the nations, in alliances.
    public const double AlliedShare = 0.8;
    public const double MaxLatitude = 76.0;
    const double kPolarFade = 62.0;
    // The alliances every player may choose from the start face each other across the north:
    // their homes lie this many degrees poleward of their viewpoints (still well in view), so
    // that their first war is within the rockets' reach.
    const int kOpeningAlliances = 3;
    const double kOpeningPoleward = 18.0;
    // A landmass smaller than this many cells sinks; a lake smaller than this fills.
    const int kSmallestIsland = 10;
    const int kLargestLake = 40;
    // A nation's seed lies on a landmass of at least this many cells.
    const int kSmallestNationLand = 30;
    const int kRelaxations = 4;
    // The home bumps: their height over the noise and their angular radius.
    const double kHomeHeight = 0.55;
    const double kHomeRadius = 0.42;
    // A region claims a nation across the sea only within this angle of its home.
    const double kRegionReach = 1.0;

    public readonly uint Seed;
    public readonly int NationCount, AllianceCount;
    // Per cell (j * Columns + i): the nation index, or -1 for the sea.
    public readonly int[] Owners = new int[Columns * Rows];
    // Per cell: how far the land stands above the sea level (0 at the coast, up to about 1), and
    // for the sea how far the cell lies from the nearest coast in cells (0 next to land).
    public readonly double[] Height = new double[Columns * Rows];
    public readonly int[] CoastDistance = new int[Columns * Rows];
    // Per nation: the cell it hangs over and its alliance (0 neutral).
    public readonly int[] Centre;
    public readonly int[] Alliance;
    public readonly double[][] Homes;

    readonly SphereNoise m_Noise;

    public LandGlobe(uint seed, int nations, int alliances)
    {
        string problem = WorldGenerator.Check(nations, alliances);
        if (problem != null)
            throw new ArgumentException(problem);
        if (alliances > AllianceViewpoints.Count)
            throw new ArgumentException("a land globe homes at most " + AllianceViewpoints.Count + " alliances at their viewpoints");
        Seed = seed;
        NationCount = nations;
        AllianceCount = alliances;
        Centre = new int[nations];
        Alliance = new int[nations];
        m_Noise = new SphereNoise(seed ^ 0x1A2D5EEDu);
        Homes = new double[alliances][];
        for (int a = 1; a <= alliances; ++a)
        {
            double pitch = AllianceViewpoints.Pitch(a);
            if (a <= kOpeningAlliances)
                pitch += kOpeningPoleward;
            Homes[a - 1] = ViewDirection(pitch, AllianceViewpoints.Yaw(a));
        }
        bool[] land = RaiseLand();
        List<int>[] masses = Landmasses(land);
        if (CountLand(land) < nations * 4)
            throw new ArgumentException(nations + " nations do not fit on this globe's land");
        int[] seeds = PlaceSeeds(land, masses);
        for (int pass = 0; pass <= kRelaxations; ++pass)
        {
            Partition(land, seeds);
            if (pass < kRelaxations)
                Relax(seeds);
        }
        FindCentres();
        MeasureCoast(land);
    }

    // The globe point nearest a camera at (pitch, yaw) degrees looking at the centre: a camera
    // there looks along (sin yaw cos pitch, -sin pitch, cos yaw cos pitch).
    public static double[] ViewDirection(double pitchDegrees, double yawDegrees)
    {
        double pitch = pitchDegrees * Math.PI / 180.0, yaw = yawDegrees * Math.PI / 180.0;
        return new[] { -Math.Sin(yaw) * Math.Cos(pitch), Math.Sin(pitch), -Math.Cos(yaw) * Math.Cos(pitch) };
    }

    public static int Cell(int i, int j)
    {
        return j * Columns + ((i % Columns) + Columns) % Columns;
    }

    // The unit direction of a cell's centre.
    public static double[] CellDirection(int cell)
    {
        double x, y, z;
        GlobeColourMap.Direction((cell % Columns + 0.5) / Columns, (cell / Columns + 0.5) / Rows, out x, out y, out z);
        return new[] { x, y, z };
    }

    // The share of the globe's area a cell of the row covers, up to a constant.
    static double RowArea(int j)
    {
        double south = Math.PI * (1.0 - (double)j / Rows), north = Math.PI * (1.0 - (double)(j + 1) / Rows);
        return Math.Cos(north) - Math.Cos(south);
    }

    static double Angle(double[] a, double[] b)
    {
        double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        return Math.Acos(Math.Max(-1.0, Math.Min(1.0, dot)));
    }

    static double Latitude(double[] d)
    {
        return Math.Asin(Math.Max(-1.0, Math.Min(1.0, d[1]))) * 180.0 / Math.PI;
    }

    // The noise field with a bump under every home, cut at the level that leaves LandShare of
    // the area above it; then the smallest islands sink and the smallest lakes fill.
    bool[] RaiseLand()
    {
        var field = new double[Columns * Rows];
        for (int cell = 0; cell < field.Length; ++cell)
        {
            double[] d = CellDirection(cell);
            double value = m_Noise.Fractal(d[0], d[1], d[2], 1.7, 5);
            foreach (double[] home in Homes)
            {
                double t = 1.0 - Angle(d, home) / kHomeRadius;
                if (t > 0.0)
                    value += kHomeHeight * t * t * (3.0 - 2.0 * t);
            }
            // The land thins out toward the poles and ends before MaxLatitude.
            double over = Math.Abs(Latitude(d)) - kPolarFade;
            if (over > 0.0)
                value -= over * over * 0.004;
            field[cell] = value;
        }
        var order = new int[field.Length];
        for (int i = 0; i < order.Length; ++i)
            order[i] = i;
        Array.Sort(order, (a, b) => field[a] != field[b] ? field[b].CompareTo(field[a]) : a.CompareTo(b));
        double total = 0.0;
        for (int j = 0; j < Rows; ++j)
            total += RowArea(j) * Columns;
        double covered = 0.0, level = field[order[order.Length - 1]];
        foreach (int cell in order)
        {
            covered += RowArea(cell / Columns);
            if (covered > total * LandShare)
            {
                level = field[cell];
                break;
            }
        }
        var land = new bool[field.Length];
        double highest = field[order[0]] - level;
        for (int cell = 0; cell < field.Length; ++cell)
        {
            double[] d = CellDirection(cell);
            land[cell] = field[cell] > level && Math.Abs(Latitude(d)) < MaxLatitude;
            Height[cell] = land[cell] ? (field[cell] - level) / highest : 0.0;
        }
        foreach (List<int> mass in Components(land, true, true))
        {
            if (mass.Count < kSmallestIsland)
            {
                foreach (int cell in mass)
                    land[cell] = false;
            }
        }
        foreach (List<int> lake in Components(land, false, false))
        {
            if (lake.Count < kLargestLake)
            {
                foreach (int cell in lake)
                {
                    land[cell] = true;
                    Height[cell] = 0.02;
                }
            }
        }
        // The homes stand on land whatever the noise did.
        foreach (double[] home in Homes)
        {
            int cell = NearestCell(home, null);
            land[cell] = true;
        }
        return land;
    }

    static int CountLand(bool[] land)
    {
        int count = 0;
        foreach (bool cell in land)
            count += cell ? 1 : 0;
        return count;
    }

    // Connected cells of one kind; land connects across corners, sea only across edges (so two
    // coasts touching at a corner keep the land whole).
    static List<List<int>> Components(bool[] land, bool kind, bool corners)
    {
        var seen = new bool[land.Length];
        var found = new List<List<int>>();
        var queue = new Queue<int>();
        for (int start = 0; start < land.Length; ++start)
        {
            if (seen[start] || land[start] != kind)
                continue;
            var part = new List<int>();
            seen[start] = true;
            queue.Enqueue(start);
            while (queue.Count > 0)
            {
                int cell = queue.Dequeue();
                part.Add(cell);
                foreach (int next in Around(cell, corners))
                {
                    if (!seen[next] && land[next] == kind)
                    {
                        seen[next] = true;
                        queue.Enqueue(next);
                    }
                }
            }
            found.Add(part);
        }
        return found;
    }

    // The cells beside a cell: across its edges, and its corners too when asked; the grid wraps
    // round in longitude and ends at the poles.
    static IEnumerable<int> Around(int cell, bool corners)
    {
        int i = cell % Columns, j = cell / Columns;
        for (int dj = -1; dj <= 1; ++dj)
        {
            if (j + dj < 0 || j + dj >= Rows)
                continue;
            for (int di = -1; di <= 1; ++di)
            {
                if ((di == 0 && dj == 0) || (!corners && di != 0 && dj != 0))
                    continue;
                yield return Cell(i + di, j + dj);
            }
        }
    }

    List<int>[] Landmasses(bool[] land)
    {
        return Components(land, true, true).ToArray();
    }

    int NearestCell(double[] direction, bool[] allowed)
    {
        int best = -1;
        double bestAngle = double.MaxValue;
        for (int cell = 0; cell < Columns * Rows; ++cell)
        {
            if (allowed != null && !allowed[cell])
                continue;
            double angle = Angle(direction, CellDirection(cell));
            if (angle < bestAngle)
            {
                bestAngle = angle;
                best = cell;
            }
        }
        return best;
    }

    // The alliances' homes first, then each further seed on the land cell farthest from those
    // placed (on landmasses big enough to carry a nation).
    int[] PlaceSeeds(bool[] land, List<int>[] masses)
    {
        var candidate = new bool[land.Length];
        foreach (List<int> mass in masses)
        {
            if (mass.Count < kSmallestNationLand)
                continue;
            foreach (int cell in mass)
                candidate[cell] = true;
        }
        var seeds = new int[NationCount];
        var nearest = new double[land.Length];
        for (int cell = 0; cell < land.Length; ++cell)
            nearest[cell] = double.MaxValue;
        var directions = new double[land.Length][];
        for (int cell = 0; cell < land.Length; ++cell)
            directions[cell] = CellDirection(cell);
        for (int k = 0; k < NationCount; ++k)
        {
            int chosen;
            if (k < AllianceCount)
                chosen = NearestCell(Homes[k], land);
            else
            {
                chosen = -1;
                double best = -1.0;
                for (int cell = 0; cell < land.Length; ++cell)
                {
                    if (candidate[cell] && nearest[cell] > best)
                    {
                        best = nearest[cell];
                        chosen = cell;
                    }
                }
            }
            seeds[k] = chosen;
            for (int cell = 0; cell < land.Length; ++cell)
                nearest[cell] = Math.Min(nearest[cell], Angle(directions[cell], directions[chosen]));
        }
        return seeds;
    }

    // Every land cell to the seed nearest it over land (a search outward from all seeds at once,
    // stepping between neighbouring cells); land no seed reaches (small islands) joins the nation
    // nearest it across the sea.
    void Partition(bool[] land, int[] seeds)
    {
        var cost = new double[Owners.Length];
        for (int cell = 0; cell < Owners.Length; ++cell)
        {
            Owners[cell] = -1;
            cost[cell] = double.MaxValue;
        }
        var frontier = new SortedSet<KeyValuePair<double, int>>(Comparer<KeyValuePair<double, int>>.Create(
            (a, b) => a.Key != b.Key ? a.Key.CompareTo(b.Key) : a.Value.CompareTo(b.Value)));
        for (int k = 0; k < seeds.Length; ++k)
        {
            if (Owners[seeds[k]] >= 0)
                continue;
            Owners[seeds[k]] = k;
            cost[seeds[k]] = 0.0;
            frontier.Add(new KeyValuePair<double, int>(0.0, seeds[k]));
        }
        while (frontier.Count > 0)
        {
            KeyValuePair<double, int> top = frontier.Min;
            frontier.Remove(top);
            int cell = top.Value;
            double[] here = CellDirection(cell);
            foreach (int next in Around(cell, true))
            {
                if (!land[next])
                    continue;
                double through = top.Key + Angle(here, CellDirection(next));
                if (through < cost[next])
                {
                    if (cost[next] != double.MaxValue)
                        frontier.Remove(new KeyValuePair<double, int>(cost[next], next));
                    cost[next] = through;
                    Owners[next] = Owners[cell];
                    frontier.Add(new KeyValuePair<double, int>(through, next));
                }
            }
        }
        var seedDirections = new double[seeds.Length][];
        for (int k = 0; k < seeds.Length; ++k)
            seedDirections[k] = CellDirection(seeds[k]);
        for (int cell = 0; cell < Owners.Length; ++cell)
        {
            if (!land[cell] || Owners[cell] >= 0)
                continue;
            double[] d = CellDirection(cell);
            double best = double.MaxValue;
            for (int k = 0; k < seeds.Length; ++k)
            {
                double angle = Angle(d, seedDirections[k]);
                if (angle < best)
                {
                    best = angle;
                    Owners[cell] = k;
                }
            }
        }
    }

    // Every seed but the homes moves to its nation's cell nearest the nation's middle.
    void Relax(int[] seeds)
    {
        var sums = new double[seeds.Length, 3];
        for (int cell = 0; cell < Owners.Length; ++cell)
        {
            int k = Owners[cell];
            if (k < 0)
                continue;
            double[] d = CellDirection(cell);
            double w = RowArea(cell / Columns);
            sums[k, 0] += d[0] * w;
            sums[k, 1] += d[1] * w;
            sums[k, 2] += d[2] * w;
        }
        var best = new double[seeds.Length];
        var chosen = new int[seeds.Length];
        for (int k = 0; k < seeds.Length; ++k)
        {
            best[k] = double.MaxValue;
            chosen[k] = seeds[k];
        }
        for (int cell = 0; cell < Owners.Length; ++cell)
        {
            int k = Owners[cell];
            if (k < AllianceCount)
                continue;
            double[] d = CellDirection(cell);
            double length = Math.Sqrt(sums[k, 0] * sums[k, 0] + sums[k, 1] * sums[k, 1] + sums[k, 2] * sums[k, 2]);
            double angle = Angle(d, new[] { sums[k, 0] / length, sums[k, 1] / length, sums[k, 2] / length });
            if (angle < best[k])
            {
                best[k] = angle;
                chosen[k] = cell;
            }
        }
        for (int k = AllianceCount; k < seeds.Length; ++k)
            seeds[k] = chosen[k];
    }

    // Each nation hangs over its cell deepest inside its land: the most steps from any cell
    // that is not its own, ties to the cell nearest its middle.
    void FindCentres()
    {
        var depth = new int[Owners.Length];
        var queue = new Queue<int>();
        for (int cell = 0; cell < Owners.Length; ++cell)
        {
            depth[cell] = -1;
            if (Owners[cell] < 0)
                continue;
            foreach (int next in Around(cell, false))
            {
                if (Owners[next] != Owners[cell])
                {
                    depth[cell] = 0;
                    queue.Enqueue(cell);
                    break;
                }
            }
            int j = cell / Columns;
            if (depth[cell] < 0 && (j == 0 || j == Rows - 1))
            {
                depth[cell] = 0;
                queue.Enqueue(cell);
            }
        }
        while (queue.Count > 0)
        {
            int cell = queue.Dequeue();
            foreach (int next in Around(cell, false))
            {
                if (depth[next] < 0 && Owners[next] == Owners[cell])
                {
                    depth[next] = depth[cell] + 1;
                    queue.Enqueue(next);
                }
            }
        }
        var middles = new double[NationCount][];
        for (int k = 0; k < NationCount; ++k)
            middles[k] = new double[3];
        for (int cell = 0; cell < Owners.Length; ++cell)
        {
            int k = Owners[cell];
            if (k < 0)
                continue;
            double[] d = CellDirection(cell);
            for (int c = 0; c < 3; ++c)
                middles[k][c] += d[c];
        }
        var bestDepth = new int[NationCount];
        var bestAngle = new double[NationCount];
        for (int k = 0; k < NationCount; ++k)
        {
            bestDepth[k] = -1;
            Centre[k] = -1;
        }
        for (int cell = 0; cell < Owners.Length; ++cell)
        {
            int k = Owners[cell];
            if (k < 0)
                continue;
            double angle = Angle(CellDirection(cell), Normalised(middles[k]));
            if (depth[cell] > bestDepth[k] || (depth[cell] == bestDepth[k] && angle < bestAngle[k]))
            {
                bestDepth[k] = depth[cell];
                bestAngle[k] = angle;
                Centre[k] = cell;
            }
        }
        for (int k = 0; k < NationCount; ++k)
        {
            if (Centre[k] < 0)
                throw new InvalidOperationException("nation " + k + " got no land");
        }
    }

    static double[] Normalised(double[] v)
    {
        double length = Math.Sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return length > 0.0 ? new[] { v[0] / length, v[1] / length, v[2] / length } : new[] { 0.0, 1.0, 0.0 };
    }

    // Steps across the sea from the nearest land, for the shallows.
    void MeasureCoast(bool[] land)
    {
        var queue = new Queue<int>();
        for (int cell = 0; cell < land.Length; ++cell)
        {
            CoastDistance[cell] = land[cell] ? 0 : -1;
            if (land[cell])
                queue.Enqueue(cell);
        }
        while (queue.Count > 0)
        {
            int cell = queue.Dequeue();
            foreach (int next in Around(cell, true))
            {
                if (CoastDistance[next] < 0)
                {
                    CoastDistance[next] = CoastDistance[cell] + 1;
                    queue.Enqueue(next);
                }
            }
        }
    }

    // The alliances as regions over the neighbour lists: each grows from its home in turn, taking
    // the free neighbour of its region nearest its home (or, shut in, the free nation nearest its
    // home within reach across the sea), until AlliedShare of the nations belong to one.
    public void GrowRegions(int[][] neighbours, double[][] positions)
    {
        int quota = Math.Max(2, (int)(NationCount * AlliedShare) / AllianceCount);
        var counts = new int[AllianceCount + 1];
        for (int k = 0; k < NationCount; ++k)
            Alliance[k] = 0;
        for (int a = 1; a <= AllianceCount; ++a)
        {
            Alliance[a - 1] = a;
            counts[a] = 1;
        }
        bool grew = true;
        while (grew)
        {
            grew = false;
            for (int a = 1; a <= AllianceCount; ++a)
            {
                if (counts[a] >= quota)
                    continue;
                int next = -1;
                double best = double.MaxValue;
                for (int k = 0; k < NationCount; ++k)
                {
                    if (Alliance[k] != a)
                        continue;
                    foreach (int n in neighbours[k])
                    {
                        double angle = Angle(Normalised(positions[n]), Homes[a - 1]);
                        if (Alliance[n] == 0 && (angle < best || (angle == best && n < next)))
                        {
                            best = angle;
                            next = n;
                        }
                    }
                }
                if (next < 0)
                {
                    for (int k = 0; k < NationCount; ++k)
                    {
                        double angle = Angle(Normalised(positions[k]), Homes[a - 1]);
                        if (Alliance[k] == 0 && angle < kRegionReach && angle < best)
                        {
                            best = angle;
                            next = k;
                        }
                    }
                }
                if (next < 0)
                    continue;
                Alliance[next] = a;
                ++counts[a];
                grew = true;
            }
        }
    }

    // The world of the globe's nations for the bundle writers: each hangs over its centre cell,
    // in its alliance (grown over the neighbours here), with the short-range rocket allied
    // nations start with.
    public WorldGenerator.World MakeWorld(int[][] neighbours)
    {
        var positions = new double[NationCount][];
        for (int k = 0; k < NationCount; ++k)
        {
            if (neighbours[k].Length > WorldGenerator.MaxNeighbours)
                throw new InvalidOperationException("nation " + k + " has " + neighbours[k].Length + " neighbours, more than " +
                                                    WorldGenerator.MaxNeighbours);
            double[] d = CellDirection(Centre[k]);
            positions[k] = new[] { d[0] * WorldGenerator.GlobeRadius, d[1] * WorldGenerator.GlobeRadius, d[2] * WorldGenerator.GlobeRadius };
        }
        GrowRegions(neighbours, positions);
        // Each nation's radius is that of a disc of its land's area.
        var area = new double[NationCount];
        double r = WorldGenerator.GlobeRadius;
        for (int cell = 0; cell < Owners.Length; ++cell)
        {
            if (Owners[cell] >= 0)
                area[Owners[cell]] += RowArea(cell / Columns) * 2.0 * Math.PI * r * r / Columns;
        }
        var world = new WorldGenerator.World { Seed = Seed, AllianceCount = AllianceCount, Nations = new WorldGenerator.Nation[NationCount] };
        for (int k = 0; k < NationCount; ++k)
        {
            world.Nations[k] = new WorldGenerator.Nation {
                Index = k,
                X = positions[k][0],
                Y = positions[k][1],
                Z = positions[k][2],
                Radius = Math.Sqrt(area[k] / Math.PI),
                Alliance = Alliance[k],
                Neighbours = (int[])neighbours[k].Clone(),
                Rockets = new[] { Alliance[k] != 0 ? 1 : 0, 0, 0 },
            };
        }
        return world;
    }
}
