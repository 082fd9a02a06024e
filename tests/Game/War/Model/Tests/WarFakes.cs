using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

namespace Game.WarTests
{
// The AI's class-wide state put back to a known start, with a fresh recording world.
public static class WarState
{
    public static TestWorld Fresh(uint seed = 20240611u)
    {
        DecisionMap.Instance.Reset(false);
        DecisionMap.Instance.RivalWeights = DecisionMap.DefaultRivalWeights;
        Alliance.ClearNamesInUse();
        GameRandom.SetRootSeed(seed);
        var world = new TestWorld();
        AIWorld.Current = world;
        return world;
    }

    public static void Clear()
    {
        DecisionMap.Instance.Reset(false);
        AIWorld.Current = null;
        GameRandom.ClearRootSeed();
    }

    // A strategist of the alliance for a test player (not frozen, running).
    public static AIStrategist Strategist(TestWorld world, Alliance.Name alliance, bool frozen = false)
    {
        var player = new TestPlayer(alliance) { Frozen = frozen };
        var strategist = new AIStrategist(alliance, new int[TechTree.BranchCount], player);
        player.Strategist = strategist;
        return strategist;
    }
}

// The AI manager and its scene as the tests set them up.
public class TestWorld : IAIWorld
{
    public readonly List<INation> Nations = new List<INation>();
    public readonly List<IStrategist> Opponents = new List<IStrategist>();
    public readonly TestScene TestScene = new TestScene();

    public TestWorld()
    {
        AllianceCount = 4;
    }

    public int AllianceCount { get; set; }
    public IStrategist PlayerStrategist { get; set; }
    public bool IsDisarmament { get; set; }
    public IGameScene Scene
    {
        get {
            return TestScene;
        }
    }

    public IReadOnlyList<INation> GetNations()
    {
        return Nations;
    }
    public IReadOnlyList<IStrategist> GetActiveStrategists()
    {
        return Opponents;
    }
    public void CheckAIRockets()
    {
        TestScene.CheckAIRockets();
    }
    public ITechTreeView FindPlayerView()
    {
        return null;
    }
    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        return TestScene.CreateWeaponControl(owner);
    }

    public TestNation AddNation(string name, Alliance.Name alliance, Vector3 position = default(Vector3))
    {
        var nation = new TestNation(name, alliance) { Position = position };
        Nations.Add(nation);
        return nation;
    }
}

// Records what the AI asks of the game's scene; delayed calls wait until RunCalls.
public class TestScene : IGameScene
{
    public readonly List<int> EventKinds = new List<int>();
    public readonly List<string> Outcomes = new List<string>();
    public readonly List<Order.OrderType> Orders = new List<Order.OrderType>();
    public readonly List<Action> Calls = new List<Action>();
    public readonly List<float> CallDelays = new List<float>();
    public readonly List<TestWeaponControl> WeaponControls = new List<TestWeaponControl>();
    public int GameOverChecks;
    public int RocketChecks;
    public int Discards;
    public int SuperWeaponShots;
    public int RocketMapChanges;

    public void EnqueueEvent(string first, string second, int kind)
    {
        EventKinds.Add(kind);
    }
    public void EnqueueAllianceOutcome(Alliance.Name alliance, bool eliminated)
    {
        Outcomes.Add(alliance + (eliminated ? " eliminated" : " dissolved"));
    }
    public void RefreshRocketDisplay()
    {
    }
    public void RocketMapChanged()
    {
        ++RocketMapChanges;
    }
    public void CheckAIPlayers()
    {
        ++GameOverChecks;
    }
    public void CheckAIRockets()
    {
        ++RocketChecks;
    }
    public void CallLater(Action action, float seconds)
    {
        Calls.Add(action);
        CallDelays.Add(seconds);
    }
    public bool IsAllianceAvailable(Alliance.Name alliance)
    {
        return true;
    }
    public int AvailableAllianceCount
    {
        get {
            return 11;
        }
    }
    public ITechTreeView FindPlayerView()
    {
        return null;
    }
    public void ShowHints(int[] hints, int count)
    {
    }
    public void LaunchSuperWeapon(Vector3 position, INation target, AIStrategist strategist)
    {
        ++SuperWeaponShots;
    }
    public void DiscardFlyingObjects()
    {
        ++Discards;
    }
    public void OnOrderIssued(AIStrategist strategist, AIDecision decision, Order order)
    {
        Orders.Add(order.Type);
    }

    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        var control = new TestWeaponControl();
        WeaponControls.Add(control);
        return control;
    }

    public void RunCalls()
    {
        var calls = new List<Action>(Calls);
        Calls.Clear();
        foreach (Action call in calls)
            call();
    }
}

public class TestWeaponControl : IWeaponControl
{
    public readonly List<TechTreeSuperWeapon.WeaponTypes> Selected =
        new List<TechTreeSuperWeapon.WeaponTypes>();
    public int Uses;
    public int Fired;
    public int BomberHits;
    public int BomberLandings;

    public void Init(TechTree tree)
    {
    }
    public void Select(TechTreeSuperWeapon.WeaponTypes type)
    {
        Selected.Add(type);
    }
    public void Use()
    {
        ++Uses;
    }
    public void AdvanceFirstWeapon()
    {
        ++Fired;
    }
    public void AdvanceSecondWeapon()
    {
        ++BomberHits;
    }
    public void FinishSecondWeapon()
    {
        ++BomberLandings;
    }
}

public class TestPlayer : IAIPlayer
{
    public TestPlayer(Alliance.Name alliance)
    {
        AllianceName = alliance;
        IsRunning = true;
    }

    public Alliance.Name AllianceName { get; private set; }
    public bool Frozen { get; set; }
    public bool IsRunning { get; set; }
    public bool Stopped { get; private set; }
    public int MarkerHides { get; private set; }
    public AIStrategist Strategist { get; set; }

    public void Stop()
    {
        Stopped = true;
        IsRunning = false;
    }

    public void HideMarker()
    {
        ++MarkerHides;
    }
}

// A nation that keeps what the AI reads and records the actions it is told to start; it reaches
// every position unless told otherwise.
public class TestNation : INation
{
    readonly int[] m_Counts = new int[3];
    TechTree m_Tree;

    public readonly List<string> Actions = new List<string>();
    public readonly List<Vector3> Shots = new List<Vector3>();
    public readonly List<IFlyingObject> Interceptions = new List<IFlyingObject>();

    public TestNation(string name, Alliance.Name alliance)
    {
        Name = name;
        AllianceName = alliance;
        HomeAlliance = alliance;
        State = 1;
        Capacity = 4;
        Health = 12;
        Reaches = true;
        Neighbours = new List<INation>();
    }

    public string Name { get; private set; }
    public int State { get; set; }
    public Alliance.Name AllianceName { get; set; }
    public Alliance Owner { get; private set; }
    public Alliance.Name HomeAlliance { get; set; }
    public int[] RocketCounts
    {
        get {
            return m_Counts;
        }
    }
    public int Capacity { get; set; }
    public int Health { get; set; }
    public int Launches { get; set; }
    public int Conquests { get; set; }
    public Vector3 Position { get; set; }
    public string RegionName
    {
        get {
            return "Region of " + Name;
        }
    }
    public bool Reaches { get; set; }
    public List<INation> Neighbours { get; private set; }

    public event EventHandler Changed;

    public TestNation WithRockets(int kind0, int kind1, int kind2)
    {
        m_Counts[0] = kind0;
        m_Counts[1] = kind1;
        m_Counts[2] = kind2;
        return this;
    }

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
        return new List<INation>(Neighbours);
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
        return CanStoreMore() && (kind == 0 || (kind == 1 && GetStateRecord().FeatureB0L1) ||
                                  (kind == 2 && GetStateRecord().FeatureB0L3));
    }
    public bool CanReach(Vector3 position)
    {
        return Reaches;
    }
    public void StartBuild(object requester, int kind)
    {
        Actions.Add("build " + kind);
        State = 2;
    }
    public void StartDismantle(object requester, int kind)
    {
        Actions.Add("dismantle " + kind);
        State = 5;
    }
    public bool StartInvasion(object requester, INation target)
    {
        Actions.Add("invade " + target);
        State = 4;
        return true;
    }
    public void StartResearch(object requester, TechTree.Branches branch)
    {
        Actions.Add("research " + branch);
        State = 3;
    }

    public bool FireAt(INation target, Vector3 position, object extra)
    {
        Shots.Add(position);
        Actions.Add("launch at " + target);
        return true;
    }

    public void Intercept(object requester, IFlyingObject rocket)
    {
        Interceptions.Add(rocket);
        rocket.CountInterceptor();
        Actions.Add("intercept");
    }

    public void AnnounceIncoming(IFlyingObject rocket)
    {
        Actions.Add("announce");
    }
    public void StepCountdown()
    {
        Health = Math.Max(0, Health - 1);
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

    public override string ToString()
    {
        return Name;
    }
}

// A rocket in flight whose progress and life the test sets.
public class TestRocket : IFlyingObject
{
    public TestRocket(Vector3 target, int hits = 1)
    {
        TargetPoint = target;
        MaxHits = hits;
        IsAlive = true;
        IsMissile = true;
    }

    public bool IsAlive { get; set; }
    public float Progress { get; set; }
    public Vector3 TargetPoint { get; set; }
    public Alliance.Name LaunchingAlliance { get; set; }
    public bool IsMissile { get; set; }
    public int MaxHits { get; private set; }
    public int InterceptorsSent { get; private set; }
    public bool IsCovered
    {
        get {
            return InterceptorsSent >= MaxHits;
        }
    }

    public void CountInterceptor()
    {
        ++InterceptorsSent;
    }
}
}
