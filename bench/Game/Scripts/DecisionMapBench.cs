using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

namespace GameBench
{
// The decision map's recount of every alliance, on a world of nations that only hold their
// numbers, against the same statistics summed by a plain loop over arrays.
public static class DecisionMapBench
{
    static BenchWorld s_World;
    // The plain loop's world: the same numbers, one array per field, members grouped by alliance.
    static int[] s_Launches, s_Conquests, s_Health, s_Kind0, s_Kind1, s_Kind2;
    static int[] s_AllianceStart;
    static float[] s_Averages;
    static int[] s_Totals;

    // Nations spread over alliances in turn, each alliance an entry of the map.
    public static void Setup(int nations, int alliances)
    {
        GameRandom.SetRootSeed(7u);
        DecisionMap.Instance.Reset(false);
        s_World = new BenchWorld();
        AIWorld.Current = s_World;
        var random = new GameRandom(11u);
        var grouped = new List<BenchNation>[alliances];
        for (int a = 0; a < alliances; ++a)
            grouped[a] = new List<BenchNation>();
        for (int i = 0; i < nations; ++i)
        {
            var nation = new BenchNation((Alliance.Name)(1 + i % alliances), random);
            s_World.Nations.Add(nation);
            grouped[i % alliances].Add(nation);
        }
        for (int a = 0; a < alliances; ++a)
            s_World.Sides.Add(new BenchSide((Alliance.Name)(1 + a)));

        s_Launches = new int[nations];
        s_Conquests = new int[nations];
        s_Health = new int[nations];
        s_Kind0 = new int[nations];
        s_Kind1 = new int[nations];
        s_Kind2 = new int[nations];
        s_AllianceStart = new int[alliances + 1];
        s_Averages = new float[alliances * 3];
        s_Totals = new int[alliances * 6];
        int n = 0;
        for (int a = 0; a < alliances; ++a)
        {
            s_AllianceStart[a] = n;
            foreach (BenchNation nation in grouped[a])
            {
                s_Launches[n] = nation.Launches;
                s_Conquests[n] = nation.Conquests;
                s_Health[n] = nation.Health;
                s_Kind0[n] = nation.RocketCounts[0];
                s_Kind1[n] = nation.RocketCounts[1];
                s_Kind2[n] = nation.RocketCounts[2];
                ++n;
            }
        }
        s_AllianceStart[alliances] = n;
    }

    // Managed bytes allocated by `updates` map updates, every alliance recounted each time (as
    // when each had a member change).
    public static long UpdateMap(int updates)
    {
        DecisionMap map = DecisionMap.Instance;
        IReadOnlyList<DecisionMapEntry> entries = map.Entries;
        long before = GC.GetAllocatedBytesForCurrentThread();
        for (int u = 0; u < updates; ++u)
        {
            for (int e = 0; e < entries.Count; ++e)
                entries[e].Alliance.Dirty = true;
            map.Update();
        }
        return GC.GetAllocatedBytesForCurrentThread() - before;
    }

    // The same sums, averages and totals over the arrays; a checksum so the work stays.
    public static long PlainLoop(int updates)
    {
        long checksum = 0;
        int alliances = s_AllianceStart.Length - 1;
        for (int u = 0; u < updates; ++u)
        {
            for (int a = 0; a < alliances; ++a)
            {
                int tallyA = 0, tallyB = 0, countdown = 0, kind0 = 0, kind1 = 0, kind2 = 0;
                int end = s_AllianceStart[a + 1];
                for (int n = s_AllianceStart[a]; n < end; ++n)
                {
                    tallyA += s_Launches[n];
                    tallyB += s_Conquests[n];
                    countdown += s_Health[n];
                    kind0 += s_Kind0[n];
                    kind1 += s_Kind1[n];
                    kind2 += s_Kind2[n];
                }
                int count = end - s_AllianceStart[a];
                s_Averages[a * 3] = count > 0 ? (float)((double)tallyA / count) : 0f;
                s_Averages[a * 3 + 1] = count > 0 ? (float)((double)tallyB / count) : 0f;
                s_Averages[a * 3 + 2] = count > 0 ? (float)((double)countdown / count) : 0f;
                s_Totals[a * 6] = tallyA;
                s_Totals[a * 6 + 1] = tallyB;
                s_Totals[a * 6 + 2] = kind0;
                s_Totals[a * 6 + 3] = kind1;
                s_Totals[a * 6 + 4] = kind2;
                s_Totals[a * 6 + 5] = checked(kind0 + kind1 + kind2);
                checksum += s_Totals[a * 6 + 5] + countdown;
            }
        }
        return checksum;
    }

    // The map's rocket total over all entries, to check both paths counted the same.
    public static long MapRocketTotal()
    {
        long total = 0;
        foreach (DecisionMapEntry entry in DecisionMap.Instance.Entries)
            total += entry.TotalRockets + (long)entry.CountdownSum;
        return total;
    }

    sealed class BenchWorld : IAIWorld
    {
        public readonly List<INation> Nations = new List<INation>();
        public readonly List<IStrategist> Sides = new List<IStrategist>();

        public IReadOnlyList<INation> GetNations()
        {
            return Nations;
        }
        public IReadOnlyList<IStrategist> GetActiveStrategists()
        {
            return Sides;
        }
        public bool IsDisarmament
        {
            get {
                return false;
            }
        }
        public void CheckAIRockets()
        {
        }
        public ITechTreeView FindPlayerView()
        {
            return null;
        }
        public IWeaponControl CreateWeaponControl(IStrategist owner)
        {
            return null;
        }
        public int AllianceCount
        {
            get {
                return Sides.Count;
            }
        }
        public IStrategist PlayerStrategist
        {
            get {
                return null;
            }
        }
        public IGameScene Scene
        {
            get {
                return NullGameScene.Instance;
            }
        }
    }

    sealed class BenchSide : IStrategist
    {
        public BenchSide(Alliance.Name name)
        {
            AllianceName = name;
            TechTree = new TechTree();
            Random = GameRandom.Create(GameRandom.Owner.Decision, (int)name);
            Entry = DecisionMap.Instance.AddEntry(this);
        }

        public Alliance.Name AllianceName { get; private set; }
        public TechTree TechTree { get; private set; }
        public DecisionMapEntry Entry { get; private set; }
        public GameRandom Random { get; private set; }
    }

    sealed class BenchNation : INation
    {
        readonly int[] m_Counts = new int[3];

        public BenchNation(Alliance.Name alliance, GameRandom random)
        {
            AllianceName = alliance;
            HomeAlliance = alliance;
            State = 1;
            Capacity = 5;
            Health = random.Next(1, 19);
            Launches = random.Next(0, 30);
            Conquests = random.Next(0, 5);
            for (int k = 0; k < 3; ++k)
                m_Counts[k] = random.Next(0, 3);
            Position =
                new Vector3(random.Range(-100f, 100f), random.Range(-100f, 100f), random.Range(-100f, 100f));
        }

        public int State { get; set; }
        public Alliance.Name AllianceName { get; private set; }
        public Alliance Owner { get; private set; }
        public Alliance.Name HomeAlliance { get; private set; }
        public int[] RocketCounts
        {
            get {
                return m_Counts;
            }
        }
        public int Capacity { get; private set; }
        public int Health { get; private set; }
        public int Launches { get; private set; }
        public int Conquests { get; private set; }
        public Vector3 Position { get; private set; }
        public string RegionName
        {
            get {
                return string.Empty;
            }
        }
        public event EventHandler Changed;

        public void SetAlliance(Alliance alliance)
        {
            Owner = alliance;
            AllianceName = alliance == null ? Alliance.Name.None : alliance.AllianceName;
            if (Changed != null)
                Changed(this, EventArgs.Empty);
        }

        public void SetStateRecord(TechTree tree)
        {
        }
        public TechTree GetStateRecord()
        {
            return null;
        }
        public List<INation> GetNeighbours()
        {
            return new List<INation>();
        }
        public int GetRocketTotal()
        {
            return m_Counts[0] + m_Counts[1] + m_Counts[2];
        }
        public bool CanStoreMore()
        {
            return GetRocketTotal() < Capacity;
        }
        public bool CanBuild(int kind)
        {
            return CanStoreMore();
        }
        public bool CanReach(Vector3 position)
        {
            return false;
        }
        public void StartBuild(object requester, int kind)
        {
        }
        public void StartDismantle(object requester, int kind)
        {
        }
        public bool StartInvasion(object requester, INation target)
        {
            return false;
        }
        public void StartResearch(object requester, TechTree.Branches branch)
        {
        }
        public bool FireAt(INation target, Vector3 position, object extra)
        {
            return false;
        }
        public void StepCountdown()
        {
        }
        public void Intercept(object requester, IFlyingObject rocket)
        {
        }
        public void AnnounceIncoming(IFlyingObject rocket)
        {
        }
        public void SetMaterials(Material ownerMaterial, Material busyMaterial)
        {
        }
        public void SetHighlight(Material material)
        {
        }
        public void ShowHighlight(bool visible)
        {
        }
        public void RestoreMaterials()
        {
        }
        public void UpdateInfoPanel()
        {
        }
        public void UpdatePanelVisibility()
        {
        }
    }
}
}
