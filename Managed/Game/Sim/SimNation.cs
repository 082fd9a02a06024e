using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

// A nation of the headless war on the AI's nation contract: its state (0-8), the timed actions
// with the durations of its tech tree, its rocket counts and strength, and the reach bands of
// its rockets. It has no look: materials, panels and highlights are only counted. The war's
// world steps its timed action every frame and flies its rockets.
public class SimNation : MonoBehaviour, INation
{
    public const int Neutral = 0;
    public const int Idle = 1;
    public const int Building = 2;
    public const int Researching = 3;
    public const int Invading = 4;
    public const int Dismantling = 5;
    public const int Invaded = 6;
    public const int OutOfPlay = 7;
    public const int Reloading = 8;

    const float kLaunchBusySeconds = 30f;
    const float kInterceptBusySeconds = 15f;
    const float kTooClose = 10f;
    const float kShortReach = 35f;
    const float kMediumReach = 52f;
    const float kLongReach = 76f;
    const float kExtendedReach = 95f;
    const float kExtendedLaunch = 98f;

    // Set in the level (or by the world that makes the nation).
    public int index;
    // How far the nation's land reaches from its centre on the globe.
    public float radius = 10f;
    public Alliance.Name alliance;
    public Alliance.Name homeAlliance;
    public int[] rockets = new int[3];
    public SimNation[] neighbours = new SimNation[0];

    enum Action
    {
        None,
        Build,
        Dismantle,
        Invade,
        BeInvaded,
        Research,
        Busy,
    }

    int m_State;
    Alliance m_Owner;
    TechTree m_Tree;
    TechTree m_DefaultTree;
    int m_Health;
    int m_CountdownStart;
    int m_Capacity;
    int m_Launches;
    int m_Conquests;
    // The most the nation may hold without breaking the capacity rule: its capacity, or its stock
    // when a smaller tree came with a new alliance.
    int m_StockCeiling;
    Vector3 m_Position;
    string m_RegionName = string.Empty;
    List<INation> m_Neighbours = new List<INation>();

    Action m_Action;
    float m_ActionLeft;
    int m_ActionKind;
    object m_ActionRequester;
    TechTree m_ActionTree;
    TechTree.Branches m_ActionBranch;
    SimNation m_ActionPartner;
    // The state a nation being invaded goes back to when the invasion fails.
    int m_StateBeforeInvasion;

    EventHandler<TTNationUpdateArgs> m_OnTreeUpdate;

    public SimWorld World { get; set; }
    public int MaterialChanges { get; private set; }
    public int PanelUpdates { get; private set; }
    public bool HighlightVisible { get; private set; }
    public Material HighlightMaterial { get; private set; }

    public event EventHandler Changed;

    void Awake()
    {
        SetUp();
    }

    // Reads the set-up fields: in play when it starts in an alliance, neutral otherwise, with the
    // strength and capacity of a fresh tree.
    public void SetUp()
    {
        m_Position = transform.position;
        Transform parent = transform.parent;
        m_RegionName = parent != null ? parent.gameObject.name : string.Empty;
        m_State = alliance != Alliance.Name.None ? Idle : Neutral;
        m_DefaultTree = null;
        var fresh = new TechTree();
        m_CountdownStart = fresh.CountdownStart;
        m_Health = m_CountdownStart;
        m_Capacity = fresh.Capacity;
        if (rockets == null || rockets.Length != 3)
            rockets = new int[3];
        m_StockCeiling = Math.Max(m_Capacity, GetRocketTotal());
        m_Neighbours = new List<INation>();
        if (neighbours != null)
        {
            for (int i = 0; i < neighbours.Length; ++i)
            {
                if (neighbours[i] != null)
                    m_Neighbours.Add(neighbours[i]);
            }
        }
    }

    public string Label
    {
        get {
            return WorldGenerator.NationName(index);
        }
    }

    public int State
    {
        get {
            return m_State;
        }
        set {
            m_State = value;
        }
    }

    public Alliance.Name AllianceName
    {
        get {
            return alliance;
        }
    }
    public Alliance Owner
    {
        get {
            return m_Owner;
        }
    }
    public Alliance.Name HomeAlliance
    {
        get {
            return homeAlliance;
        }
    }
    public int[] RocketCounts
    {
        get {
            return rockets;
        }
    }
    public int Capacity
    {
        get {
            return m_Capacity;
        }
    }
    public int Health
    {
        get {
            return m_Health;
        }
    }
    public int Launches
    {
        get {
            return m_Launches;
        }
    }
    public int Conquests
    {
        get {
            return m_Conquests;
        }
    }
    public Vector3 Position
    {
        get {
            return m_Position;
        }
    }
    public string RegionName
    {
        get {
            return m_RegionName;
        }
    }
    public int StockCeiling
    {
        get {
            return m_StockCeiling;
        }
    }
    public float Radius
    {
        get {
            return radius;
        }
    }

    public void SetAlliance(Alliance owner)
    {
        m_Owner = owner;
        alliance = owner != null ? owner.AllianceName : Alliance.Name.None;
        RaiseChanged();
    }

    public void SetStateRecord(TechTree tree)
    {
        if (m_Tree != null && m_OnTreeUpdate != null)
            m_Tree.NationUpdate -= m_OnTreeUpdate;
        m_Tree = tree;
        if (m_Tree == null)
            return;
        if (m_OnTreeUpdate == null)
            m_OnTreeUpdate = OnTreeUpdate;
        m_Tree.NationUpdate += m_OnTreeUpdate;
        m_Capacity = m_Tree.Capacity;
        m_CountdownStart = m_Tree.CountdownStart;
        m_StockCeiling = Math.Max(m_Capacity, GetRocketTotal());
        PanelUpdates++;
    }

    public TechTree GetStateRecord()
    {
        if (m_Owner != null)
            return m_Tree;
        if (m_Tree == null)
        {
            if (m_DefaultTree == null)
                m_DefaultTree = new TechTree();
            m_Tree = m_DefaultTree;
        }
        return m_Tree;
    }

    // The tree's capacity and strength follow into the nation; a stronger start strengthens a
    // nation in play by the same amount.
    void OnTreeUpdate(object sender, TTNationUpdateArgs arguments)
    {
        var tree = (TechTree)sender;
        m_Capacity = tree.Capacity;
        m_StockCeiling = Math.Max(m_StockCeiling, m_Capacity);
        int gain = tree.CountdownStart - m_CountdownStart;
        m_CountdownStart = tree.CountdownStart;
        if (gain > 0 && m_State != OutOfPlay)
            m_Health += gain;
        PanelUpdates++;
    }

    public List<INation> GetNeighbours()
    {
        return new List<INation>(m_Neighbours);
    }

    public int GetRocketTotal()
    {
        return rockets[0] + rockets[1] + rockets[2];
    }

    public bool CanStoreMore()
    {
        return GetRocketTotal() < m_Capacity;
    }

    public bool CanBuild(int kind)
    {
        if (!CanStoreMore())
            return false;
        TechTree tree = GetStateRecord();
        if (kind == 0)
            return true;
        if (kind == 1)
            return tree.FeatureB0L1;
        return kind == 2 && tree.FeatureB0L3;
    }

    public bool CanReach(Vector3 position)
    {
        float d = (position - m_Position).magnitude;
        if (d <= kTooClose)
            return false;
        if (d <= kShortReach)
            return GetRocketTotal() > 0;
        if (d <= kMediumReach)
            return rockets[1] > 0 || rockets[2] > 0;
        if (d <= kLongReach)
            return rockets[2] > 0;
        if (d <= kExtendedReach)
            return rockets[2] > 0 && GetStateRecord().FeatureB0L4;
        return false;
    }

    // The kind a launch at that distance uses, or -1 when none fits.
    public int KindFor(float d)
    {
        if (d <= kTooClose)
            return -1;
        if (d <= kShortReach)
            return rockets[0] > 0 ? 0 : rockets[1] > 0 ? 1 : rockets[2] > 0 ? 2 : -1;
        if (d <= kMediumReach)
            return rockets[1] > 0 ? 1 : rockets[2] > 0 ? 2 : -1;
        if (d <= kLongReach)
            return rockets[2] > 0 ? 2 : -1;
        return rockets[2] > 0 && GetStateRecord().FeatureB0L4 && d < kExtendedLaunch ? 2 : -1;
    }

    public void StartBuild(object requester, int kind)
    {
        TechTree tree = GetStateRecord();
        float seconds = kind == 0   ? tree.RocketActionTime0
                        : kind == 1 ? tree.RocketActionTime1
                                    : tree.RocketActionTime2;
        Begin(Action.Build, Building, seconds, requester, tree);
        m_ActionKind = kind;
        World.LogAction(this, requester, "build k" + kind);
    }

    public void StartDismantle(object requester, int kind)
    {
        TechTree tree = GetStateRecord();
        Begin(Action.Dismantle, Dismantling, tree.SecondaryActionTime, requester, tree);
        m_ActionKind = kind;
        World.LogAction(this, requester, "dismantle k" + kind);
    }

    // The partner must be free (in no alliance and not being invaded already) or out of play in
    // another alliance; the invasion lasts the tree's pair-action time.
    public bool StartInvasion(object requester, INation target)
    {
        var partner = target as SimNation;
        if (partner == null || partner == this)
            return false;
        bool free = partner.alliance == Alliance.Name.None && partner.m_State != Invaded;
        bool fallen = partner.m_State == OutOfPlay && partner.alliance != alliance;
        if (!free && !fallen)
            return false;
        TechTree tree = GetStateRecord();
        Begin(Action.Invade, Invading, tree.PairActionTime, requester, tree);
        m_ActionPartner = partner;
        partner.m_StateBeforeInvasion = partner.m_State;
        partner.Begin(Action.BeInvaded, Invaded, tree.PairActionTime, requester, null);
        World.LogAction(this, requester, "invade " + partner.Label);
        return true;
    }

    public void StartResearch(object requester, TechTree.Branches branch)
    {
        TechTree tree = GetStateRecord();
        tree.SetResearching(branch);
        Begin(Action.Research, Researching, tree.ResearchTime, requester, tree);
        m_ActionBranch = branch;
        World.LogAction(this, requester, "research " + branch);
    }

    // Picks the kind by the distance to the aim point; the missile flies at it and the nation
    // reloads for 30 s.
    public bool FireAt(INation target, Vector3 position, object extra)
    {
        int kind = KindFor((position - m_Position).magnitude);
        if (kind < 0)
            return false;
        rockets[kind]--;
        m_Launches++;
        Begin(Action.Busy, Reloading, kLaunchBusySeconds, extra, null);
        World.Launch(this, target, position, kind, extra);
        return true;
    }

    public void Intercept(object requester, IFlyingObject rocket)
    {
        if (rockets[0] < 1 || rocket == null)
            return;
        World.LaunchInterceptor(this, rocket, requester);
        rocket.CountInterceptor();
        rockets[0]--;
        Begin(Action.Busy, Reloading, kInterceptBusySeconds, requester, null);
    }

    public void AnnounceIncoming(IFlyingObject rocket)
    {
        World.LogAction(this, null, "warned");
    }

    // One point of strength less; at none the nation is out of play: its research mark cleared,
    // its tallies reset, and it leaves its alliance.
    public void StepCountdown()
    {
        if (m_State == OutOfPlay)
            return;
        m_Health = Math.Max(0, m_Health - 1);
        if (m_Health == 0)
        {
            if (m_Action == Action.Research && m_ActionTree != null)
                m_ActionTree.ClearResearching(m_ActionBranch);
            if (m_Action == Action.Invade && m_ActionPartner != null)
                m_ActionPartner.EndInvasion(false, null);
            m_Action = Action.None;
            m_State = OutOfPlay;
            m_Launches = 0;
            m_Conquests = 0;
            World.LogAction(this, null, "destroyed");
            if (m_Owner != null)
                m_Owner.RemoveNation(this);
        }
        RaiseChanged();
    }

    public void SetMaterials(Material ownerMaterial, Material busyMaterial)
    {
        MaterialChanges++;
    }

    public void RestoreMaterials()
    {
        MaterialChanges++;
    }

    public void SetHighlight(Material material)
    {
        HighlightMaterial = material;
        HighlightVisible = false;
    }

    public void ShowHighlight(bool visible)
    {
        HighlightVisible = visible;
    }

    public void UpdateInfoPanel()
    {
        PanelUpdates++;
    }

    public void UpdatePanelVisibility()
    {
        PanelUpdates++;
    }

    // Counts the timed action down by the frame's game time and ends it when it is due.
    public void Step(float deltaTime)
    {
        if (m_Action == Action.None || m_Action == Action.BeInvaded)
            return;
        m_ActionLeft -= deltaTime;
        if (m_ActionLeft > 0f)
            return;
        Action done = m_Action;
        m_Action = Action.None;
        Finish(done);
    }

    void Begin(Action action, int state, float seconds, object requester, TechTree tree)
    {
        m_Action = action;
        m_State = state;
        m_ActionLeft = seconds;
        m_ActionRequester = requester;
        m_ActionTree = tree;
    }

    // An action ends with the nation idle again, unless something else (its destruction, being
    // handed back) changed its state meanwhile.
    void Finish(Action done)
    {
        int busyState = StateOf(done);
        switch (done)
        {
        case Action.Build:
            rockets[m_ActionKind]++;
            if (m_ActionKind == 0 && m_ActionTree.FeatureB3L3 && CanStoreMore())
                rockets[0]++;
            World.LogAction(this, null, "built k" + m_ActionKind);
            break;
        case Action.Dismantle:
            rockets[m_ActionKind] = Math.Max(0, rockets[m_ActionKind] - 1);
            World.LogAction(this, null, "dismantled k" + m_ActionKind);
            var strategist = m_Owner != null ? m_Owner.Strategist as AIStrategist : null;
            if (strategist != null && strategist.CurrentMode == AIStrategist.Mode.Disarmament)
                World.EnqueueEvent(alliance.ToString().ToLowerInvariant(), string.Empty, 2);
            break;
        case Action.Research:
            m_ActionTree.Advance(m_ActionBranch);
            World.LogAction(this, null,
                            "researched " + m_ActionBranch + " " + m_ActionTree.GetLevel(m_ActionBranch));
            break;
        case Action.Invade:
            if (m_ActionPartner != null)
            {
                SimNation partner = m_ActionPartner;
                m_ActionPartner = null;
                bool won = m_State == Invading && m_Owner != null;
                partner.EndInvasion(won, m_Owner);
                if (won)
                {
                    m_Conquests++;
                    World.LogAction(this, null, "conquered " + partner.Label);
                }
            }
            break;
        }
        if (m_State == busyState)
            m_State = m_Owner != null ? Idle : Neutral;
        RaiseChanged();
    }

    // The invader's action ended: won, the nation joins the invader's alliance in play at full
    // strength; otherwise it is as it was.
    void EndInvasion(bool won, Alliance invader)
    {
        m_Action = Action.None;
        if (m_State != Invaded)
            return;
        if (!won || invader == null)
        {
            m_State = m_StateBeforeInvasion;
            return;
        }
        m_State = Idle;
        invader.AddNation(this);
        m_Health = m_CountdownStart;
    }

    static int StateOf(Action action)
    {
        switch (action)
        {
        case Action.Build:
            return Building;
        case Action.Dismantle:
            return Dismantling;
        case Action.Invade:
            return Invading;
        case Action.Research:
            return Researching;
        case Action.Busy:
            return Reloading;
        default:
            return -1;
        }
    }

    void RaiseChanged()
    {
        EventHandler handlers = Changed;
        if (handlers != null)
            handlers(this, EventArgs.Empty);
    }

    // How the last timed action was asked for (null: by the player or by the world).
    public object ActionRequester
    {
        get {
            return m_ActionRequester;
        }
    }
}
