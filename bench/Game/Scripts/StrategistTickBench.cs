using System;
using System.Collections.Generic;
using System.Diagnostics;
using AI;
using VornaEngine;

namespace GameBench
{
// The strategists' ticks in Balanced on a generated world whose nations keep their numbers (a
// launch, build or research is asked for and nothing changes), so that every round of ticks does
// the same kind of work: each tick timed on its own (the managed bytes are counted by the caller).
public static class StrategistTickBench
{
    static readonly List<AIStrategist> s_Strategists = new List<AIStrategist>();
    static long[] s_Samples = new long[0];
    static int s_SampleCount;

    public static void Setup(int nations, int alliances)
    {
        GameRandom.SetRootSeed(7u);
        DecisionMap.Instance.Reset(false);
        Alliance.ClearNamesInUse();
        var world = new TickWorld(alliances);
        AIWorld.Current = world;
        WorldGenerator.World generated = WorldGenerator.Generate(7u, nations, alliances);
        foreach (WorldGenerator.Nation nation in generated.Nations)
            world.Nations.Add(new TickNation(nation));
        s_Strategists.Clear();
        for (int a = 1; a <= alliances; ++a)
        {
            var strategist =
                new AIStrategist((Alliance.Name)a, new[] { 3, 0, 0, 0 }, new TickPlayer((Alliance.Name)a));
            strategist.CurrentMode = AIStrategist.Mode.Balanced;
            s_Strategists.Add(strategist);
            world.Strategists.Add(strategist);
        }
    }

    // Every strategist ticks once per round, each tick timed (after the samples kept so far when
    // appending); the number of ticks.
    public static long RunTicks(int rounds, int append)
    {
        if (append == 0)
            s_SampleCount = 0;
        int count = s_SampleCount + rounds * s_Strategists.Count;
        if (s_Samples.Length < count)
            Array.Resize(ref s_Samples, count);
        for (int r = 0; r < rounds; ++r)
        {
            for (int i = 0; i < s_Strategists.Count; ++i)
            {
                long start = Stopwatch.GetTimestamp();
                s_Strategists[i].Tick();
                s_Samples[s_SampleCount++] = Stopwatch.GetTimestamp() - start;
            }
        }
        return rounds * s_Strategists.Count;
    }

    // The tick time at the permille (500 the median) of the last run, in nanoseconds.
    public static long Percentile(int permille)
    {
        if (s_SampleCount == 0)
            return 0;
        var sorted = new long[s_SampleCount];
        Array.Copy(s_Samples, sorted, s_SampleCount);
        Array.Sort(sorted);
        int index = Math.Min(s_SampleCount - 1, (int)((long)s_SampleCount * permille / 1000));
        return (long)(sorted[index] * (1e9 / Stopwatch.Frequency));
    }

    sealed class TickWorld : IAIWorld
    {
        public readonly List<INation> Nations = new List<INation>();
        public readonly List<IStrategist> Strategists = new List<IStrategist>();
        readonly int m_Alliances;

        public TickWorld(int alliances)
        {
            m_Alliances = alliances;
        }

        public IReadOnlyList<INation> GetNations()
        {
            return Nations;
        }
        public IReadOnlyList<IStrategist> GetActiveStrategists()
        {
            return Strategists;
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
                return m_Alliances;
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

    sealed class TickPlayer : IAIPlayer
    {
        public TickPlayer(Alliance.Name alliance)
        {
            AllianceName = alliance;
        }
        public Alliance.Name AllianceName { get; private set; }
        public bool Frozen
        {
            get {
                return false;
            }
        }
        public bool IsRunning
        {
            get {
                return true;
            }
        }
        public AIStrategist Strategist
        {
            get {
                return null;
            }
        }
        public void Stop()
        {
        }
        public void HideMarker()
        {
        }
    }

    // A nation of the generated world that answers as the game's would but never changes.
    sealed class TickNation : INation
    {
        readonly int[] m_Counts = { 1, 1, 1 };
        readonly List<INation> m_Neighbours = new List<INation>();
        TechTree m_Tree;

        public TickNation(WorldGenerator.Nation nation)
        {
            AllianceName = (Alliance.Name)nation.Alliance;
            HomeAlliance = AllianceName;
            State = AllianceName == Alliance.Name.None ? 0 : 1;
            Position = new Vector3((float)nation.X, (float)nation.Y, (float)nation.Z);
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
        public int Capacity
        {
            get {
                return 5;
            }
        }
        public int Health
        {
            get {
                return 12;
            }
        }
        public int Launches
        {
            get {
                return 0;
            }
        }
        public int Conquests
        {
            get {
                return 0;
            }
        }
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
            m_Tree = tree;
        }
        public TechTree GetStateRecord()
        {
            return m_Tree ?? (m_Tree = new TechTree());
        }
        public List<INation> GetNeighbours()
        {
            return new List<INation>(m_Neighbours);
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
            return CanStoreMore() && (kind == 0 || GetStateRecord().FeatureB0L1);
        }
        public bool CanReach(Vector3 position)
        {
            return (position - Position).sqrMagnitude <= 76f * 76f;
        }
        public void StartBuild(object requester, int kind)
        {
        }
        public void StartDismantle(object requester, int kind)
        {
        }
        public bool StartInvasion(object requester, INation target)
        {
            return true;
        }
        public void StartResearch(object requester, TechTree.Branches branch)
        {
        }
        public bool FireAt(INation target, Vector3 position, object extra)
        {
            return true;
        }
        public void Intercept(object requester, IFlyingObject rocket)
        {
        }
        public void AnnounceIncoming(IFlyingObject rocket)
        {
        }
        public void StepCountdown()
        {
        }
        public void SetMaterials(Material ownerMaterial, Material busyMaterial)
        {
        }
        public void RestoreMaterials()
        {
        }
        public void SetHighlight(Material material)
        {
        }
        public void ShowHighlight(bool visible)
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
