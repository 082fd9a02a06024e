using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// A world of nations for the AI war, made from (seed, nations, alliances) alone, so that the
// content tool and the game make the same one: nation centres on a Fibonacci lattice of radius
// 100 (over the whole globe, or over a cap of it when one is given, so that a few nations still
// lie within short rockets' reach of each other), neighbours within an angle of each other (at
// most 40 each, nearest first), and the alliances as contiguous regions grown over the neighbour
// graph, a quarter of the nations left neutral. Every nation's home alliance is the alliance of its region.
// Positions are doubles; the game narrows them to floats the same way on every path.
//
// The same code runs in vorna-worldgen (Tools/WorldGen), which writes it as JSON and as bundle
// text, and in the war director when the player's arguments ask for another world.
public sealed class WorldGenerator
{
    public const double GlobeRadius = 100.0;
    public const int MaxNeighbours = 40;
    public const int MinNations = 2;
    public const int MaxNations = 4096;
    public const int MaxAlliances = 11;
    // Neighbours lie within this many lattice spacings of each other.
    const double kNeighbourSpacings = 1.6;
    // A nation's land reaches this share of the way to its nearest neighbour.
    const double kRadiusShare = 0.6;
    const double kAlliedShare = 0.75;
    const int kStartingShortRange = 1;

    // Every alliance's starting tech levels: arms level 1, so medium-range rockets may be built.
    public static readonly int[] StartLevels = { 1, 0, 0, 0 };

    public sealed class Nation
    {
        public int Index;
        public double X, Y, Z;
        public double Radius;
        // 0 for a neutral nation, else the alliance's number (its region).
        public int Alliance;
        public int[] Neighbours;
        public int[] Rockets;

        public string Name
        {
            get {
                return NationName(Index);
            }
        }

        public string RegionName
        {
            get {
                return Alliance == 0 ? GameNames.NeutralRegionObject
                                     : GameNames.RegionObjectPrefix + Alliance;
            }
        }
    }

    // A spherical cap: its half-angle and the camera angles (pitch, yaw) it faces, all in
    // degrees. The cap's centre is the globe point nearest a camera at those angles looking at
    // the globe's centre.
    public sealed class Cap
    {
        public double HalfAngle;
        public double Pitch;
        public double Yaw;
    }

    public sealed class World
    {
        public uint Seed;
        public int AllianceCount;
        public Nation[] Nations;
    }

    public static string NationName(int index)
    {
        return GameNames.NationObjectPrefix + index.ToString("D3", CultureInfo.InvariantCulture);
    }

    public static string AllianceName(int alliance)
    {
        return GameNames.AllianceObjectPrefix + alliance.ToString(CultureInfo.InvariantCulture);
    }

    // Null with a message for counts out of range: 2 to 4096 nations, 2 to 11 alliances and at
    // least two nations per alliance.
    public static string Check(int nations, int alliances)
    {
        if (nations < MinNations || nations > MaxNations)
            return "nations must be " + MinNations + " to " + MaxNations + ", not " + nations;
        if (alliances < 2 || alliances > MaxAlliances)
            return "alliances must be 2 to " + MaxAlliances + ", not " + alliances;
        if (nations < alliances * 2)
            return nations + " nations are too few for " + alliances + " alliances (two each at least)";
        return null;
    }

    public static World Generate(uint seed, int nations, int alliances)
    {
        return Generate(seed, nations, alliances, null);
    }

    // With a cap the nations fill only that part of the globe; without one the whole globe.
    public static World Generate(uint seed, int nations, int alliances, Cap cap)
    {
        string problem = Check(nations, alliances);
        if (problem != null)
            throw new ArgumentException(problem);
        if (cap != null && !(cap.HalfAngle > 0.0 && cap.HalfAngle <= 180.0))
            throw new ArgumentException("a cap's half-angle must be above 0 and at most 180 degrees, not " +
                                        cap.HalfAngle.ToString(CultureInfo.InvariantCulture));
        var world = new World { Seed = seed, AllianceCount = alliances, Nations = new Nation[nations] };
        double spacing;
        if (cap == null)
        {
            PlaceOnLattice(world.Nations);
            spacing = Math.Sqrt(4.0 * Math.PI / nations);
        }
        else
        {
            double top = 1.0 - Math.Cos(cap.HalfAngle * Math.PI / 180.0);
            PlaceOnCap(world.Nations, top, cap.Pitch * Math.PI / 180.0, cap.Yaw * Math.PI / 180.0);
            spacing = Math.Sqrt(2.0 * Math.PI * top / nations);
        }
        ConnectNeighbours(world.Nations, spacing);
        GrowRegions(world.Nations, alliances, new GameRandom(seed ^ 0x57A1D5EDu));
        foreach (Nation nation in world.Nations)
            nation.Rockets = new[] { nation.Alliance != 0 ? kStartingShortRange : 0, 0, 0 };
        return world;
    }

    static void PlaceOnLattice(Nation[] nations)
    {
        int n = nations.Length;
        double golden = Math.PI * (3.0 - Math.Sqrt(5.0));
        for (int i = 0; i < n; ++i)
        {
            double y = 1.0 - (i + 0.5) * 2.0 / n;
            double ring = Math.Sqrt(1.0 - y * y);
            double angle = golden * i;
            nations[i] = new Nation {
                Index = i,
                X = Math.Cos(angle) * ring * GlobeRadius,
                Y = y * GlobeRadius,
                Z = Math.Sin(angle) * ring * GlobeRadius,
            };
        }
    }

    // The lattice over the cap round the pole (height 1 down to 1 - top), then turned so that the
    // pole points at the camera's side: a camera at (pitch, yaw) looks along
    // (sin yaw cos pitch, -sin pitch, cos yaw cos pitch).
    static void PlaceOnCap(Nation[] nations, double top, double pitch, double yaw)
    {
        int n = nations.Length;
        double golden = Math.PI * (3.0 - Math.Sqrt(5.0));
        double cx = -Math.Sin(yaw) * Math.Cos(pitch), cy = Math.Sin(pitch),
               cz = -Math.Cos(yaw) * Math.Cos(pitch);
        // u is horizontal (across the view), v = u x c completes the frame.
        double ux = Math.Cos(yaw), uz = -Math.Sin(yaw);
        double vx = -uz * cy, vy = uz * cx - ux * cz, vz = ux * cy;
        for (int i = 0; i < n; ++i)
        {
            double h = 1.0 - (i + 0.5) * top / n;
            double ring = Math.Sqrt(Math.Max(0.0, 1.0 - h * h));
            double angle = golden * i;
            double a = Math.Cos(angle) * ring, b = Math.Sin(angle) * ring;
            nations[i] = new Nation {
                Index = i,
                X = (a * ux + h * cx + b * vx) * GlobeRadius,
                Y = (h * cy + b * vy) * GlobeRadius,
                Z = (a * uz + h * cz + b * vz) * GlobeRadius,
            };
        }
    }

    // Within the angle, nearest first (ties by index), at most 40; the radius from the nearest.
    static void ConnectNeighbours(Nation[] nations, double spacing)
    {
        int n = nations.Length;
        double limit = Math.Min(Math.PI, spacing * kNeighbourSpacings);
        var found = new List<KeyValuePair<double, int>>();
        for (int i = 0; i < n; ++i)
        {
            found.Clear();
            double nearestChord = double.MaxValue;
            for (int j = 0; j < n; ++j)
            {
                if (j == i)
                    continue;
                double angle = Angle(nations[i], nations[j]);
                nearestChord = Math.Min(nearestChord, Chord(nations[i], nations[j]));
                if (angle <= limit)
                    found.Add(new KeyValuePair<double, int>(angle, j));
            }
            found.Sort((a, b) => a.Key != b.Key ? a.Key.CompareTo(b.Key) : a.Value.CompareTo(b.Value));
            int count = Math.Min(found.Count, MaxNeighbours);
            nations[i].Neighbours = new int[count];
            for (int k = 0; k < count; ++k)
                nations[i].Neighbours[k] = found[k].Value;
            nations[i].Radius = nearestChord * kRadiusShare;
        }
    }

    // Region seeds spread out (the first at random, each next the nation farthest from those
    // chosen), then the regions grow in turn, breadth first over the neighbour graph, until three
    // quarters of the nations belong to one or no region can grow.
    static void GrowRegions(Nation[] nations, int alliances, GameRandom random)
    {
        int n = nations.Length;
        var seeds = new List<int> { random.Next(0, n) };
        while (seeds.Count < alliances)
        {
            int farthest = -1;
            double best = -1.0;
            for (int i = 0; i < n; ++i)
            {
                double nearest = double.MaxValue;
                foreach (int s in seeds)
                    nearest = Math.Min(nearest, Angle(nations[i], nations[s]));
                if (nearest > best)
                {
                    best = nearest;
                    farthest = i;
                }
            }
            seeds.Add(farthest);
        }
        int target = Math.Max(alliances * 2, (int)(n * kAlliedShare));
        var frontiers = new List<Queue<int>>();
        for (int a = 0; a < alliances; ++a)
        {
            nations[seeds[a]].Alliance = a + 1;
            frontiers.Add(new Queue<int>(new[] { seeds[a] }));
        }
        int allied = alliances;
        bool grew = true;
        while (allied < target && grew)
        {
            grew = false;
            for (int a = 0; a < alliances && allied < target; ++a)
            {
                int claimed = ClaimNext(nations, frontiers[a], a + 1);
                if (claimed >= 0)
                {
                    ++allied;
                    grew = true;
                }
            }
        }
    }

    // The next free neighbour of the region's frontier, claimed; -1 when the region is shut in.
    static int ClaimNext(Nation[] nations, Queue<int> frontier, int alliance)
    {
        while (frontier.Count > 0)
        {
            Nation from = nations[frontier.Peek()];
            foreach (int neighbour in from.Neighbours)
            {
                if (nations[neighbour].Alliance == 0)
                {
                    nations[neighbour].Alliance = alliance;
                    frontier.Enqueue(neighbour);
                    return neighbour;
                }
            }
            frontier.Dequeue();
        }
        return -1;
    }

    static double Angle(Nation a, Nation b)
    {
        double dot = (a.X * b.X + a.Y * b.Y + a.Z * b.Z) / (GlobeRadius * GlobeRadius);
        return Math.Acos(Math.Max(-1.0, Math.Min(1.0, dot)));
    }

    static double Chord(Nation a, Nation b)
    {
        double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
        return Math.Sqrt(dx * dx + dy * dy + dz * dz);
    }

    // The world as JSON text: its counts and one object per nation.
    public static string ToJson(World world)
    {
        var text = new StringBuilder();
        text.Append("{\n  \"seed\": ").Append(world.Seed.ToString(CultureInfo.InvariantCulture));
        text.Append(",\n  \"nations\": ").Append(world.Nations.Length.ToString(CultureInfo.InvariantCulture));
        text.Append(",\n  \"alliances\": ")
            .Append(world.AllianceCount.ToString(CultureInfo.InvariantCulture));
        text.Append(",\n  \"radius\": ").Append(Number(GlobeRadius));
        text.Append(",\n  \"world\": [");
        for (int i = 0; i < world.Nations.Length; ++i)
        {
            Nation nation = world.Nations[i];
            text.Append(i == 0 ? "\n" : ",\n");
            text.Append("    {\"name\": \"")
                .Append(nation.Name)
                .Append("\", \"region\": \"")
                .Append(nation.RegionName);
            text.Append("\", \"alliance\": ").Append(nation.Alliance.ToString(CultureInfo.InvariantCulture));
            text.Append(", \"position\": [")
                .Append(Number(nation.X))
                .Append(", ")
                .Append(Number(nation.Y))
                .Append(", ")
                .Append(Number(nation.Z));
            text.Append("], \"radius\": ").Append(Number(nation.Radius));
            text.Append(", \"rockets\": ").Append(IntList(nation.Rockets));
            text.Append(", \"neighbours\": ").Append(IntList(nation.Neighbours)).Append('}');
        }
        text.Append("\n  ]\n}\n");
        return text.ToString();
    }

    // Round-trip text of a double, so that a reader narrowing it to a float gets what the game gets.
    public static string Number(double value)
    {
        return value.ToString("R", CultureInfo.InvariantCulture);
    }

    static string IntList(int[] values)
    {
        var text = new StringBuilder("[");
        for (int i = 0; i < values.Length; ++i)
        {
            if (i > 0)
                text.Append(", ");
            text.Append(values[i].ToString(CultureInfo.InvariantCulture));
        }
        return text.Append(']').ToString();
    }
}
