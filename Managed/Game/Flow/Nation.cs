using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

// A country of the globe: its alliance, health, rockets per class and how many it may store, its
// state (0 no owner, 1 ready, 2 building, 3 researching, 4 invading, 5 dismantling, 6 being
// invaded, 7 destroyed, 8 reloading), its tech tree, its neighbours and the renderers that show
// it. The computer players drive it through AI.INation, the player's dialog and the flying
// objects through the same commands; the timed actions are in Nation.Actions.cs. Every change is
// shown on its panel and raised as Changed.
public partial class Nation : MonoBehaviour, INation
{
    public const int NoOwner = 0;
    public const int Ready = 1;
    public const int Building = 2;
    public const int Researching = 3;
    public const int Invading = 4;
    public const int Dismantling = 5;
    public const int Invaded = 6;
    public const int Destroyed = 7;
    public const int Reloading = 8;

    // Material slots.
    public const int OwnerSlot = 0;
    public const int DestroyedSlot = 1;
    public const int TargetSlot = 2;
    public const int BusySlot = 3;
    public const int DestroyedMarkSlot = 4;

    const float kTooClose = 10f;
    const float kShortReach = 35f;
    const float kMediumReach = 52f;
    const float kLongReach = 76f;
    const float kExtendedReach = 95f;

    [NonSerialized]
    public Alliance owner;
    public NationEventDialog dialog;
    [NonSerialized]
    public TechTree techTree;
    public Renderer mainRenderer;
    public Renderer markerRenderer;
    public Renderer borderRenderer;
    public Material borderMaterial;
    public Material[] materials = new Material[5];
    public int[] rocketCounts = new int[3];
    // One list, written by the nation set-up at start.
    public Nation[] neighbours = new Nation[0];
    public NationLauncher launcher;
    public TextPanel infoPanel;
    public RevealOverlay globePainter;
    public GameObject defenceRingPrefab;
    public GameObject defenceRing;
    public GameObject effectPrefab;
    public GameObject beamPrefab;
    public GameObject beam;
    public int state;
    public Alliance.Name alliance;
    public int health = 10;
    public int capacity;
    public bool abortFlag;
    public int launches;
    public int conquests;
    public Vector3 startPosition;
    public int pendingResearch = -1;

    Material m_SavedSharedMaterial;
    Material m_SavedBorderMaterial;
    Material[] m_SavedMaterials = new Material[0];
    int[] m_SavedCounts = new int[3];
    Alliance m_SavedOwner;
    Alliance.Name m_SavedAlliance;
    int m_SavedState;
    GameController m_GameController;
    EventHandler<TTNationUpdateArgs> m_OnTreeUpdate;
    Material m_HighlightMaterial;

    public event EventHandler Changed;

    void Awake()
    {
        startPosition = transform.position;
    }

    void Start()
    {
        FindParts();
        SaveInitialState();
    }

    // The renderers named after the nation, the launcher, the painter on the grandparent, the
    // dialog and the controller. Set fields are kept.
    public void FindParts()
    {
        Transform own = transform;
        string name = gameObject.name;
        for (int i = 0; i < own.childCount; i++)
        {
            Transform child = own.GetChild(i);
            string childName = child.gameObject.name;
            if (mainRenderer == null && childName == name + GameNames.NationLandSuffix)
                mainRenderer = child.renderer;
            else if (markerRenderer == null && childName == name + GameNames.NationMarkerSuffix)
                markerRenderer = child.renderer;
            else if (borderRenderer == null && childName == name + GameNames.NationBorderSuffix)
                borderRenderer = child.renderer;
            else if (launcher == null && childName == GameNames.NationLauncherObject)
                launcher = child.GetComponent<NationLauncher>();
        }
        if (globePainter == null && own.parent != null && own.parent.parent != null)
            globePainter = own.parent.parent.GetComponent<RevealOverlay>();
        if (dialog == null)
        {
            GameObject holder = GameObject.Find(GameNames.NationDialogObject);
            if (holder != null)
                dialog = holder.GetComponent<NationEventDialog>();
        }
        if (SceneBootstrap.Instance != null)
            m_GameController = SceneBootstrap.Instance.GameController;
    }

    public GameController Controller
    {
        get { return m_GameController; }
        set { m_GameController = value; }
    }

    public void SaveInitialState()
    {
        m_SavedSharedMaterial = mainRenderer != null ? mainRenderer.sharedMaterial : null;
        m_SavedBorderMaterial = borderMaterial;
        m_SavedMaterials = (Material[])materials.Clone();
        m_SavedCounts = (int[])rocketCounts.Clone();
        m_SavedState = state;
        m_SavedOwner = owner;
        m_SavedAlliance = alliance;
    }

    public void RestoreInitialState()
    {
        owner = m_SavedOwner;
        alliance = m_SavedAlliance;
        state = m_SavedState;
        RestoreMaterials();
        rocketCounts = (int[])m_SavedCounts.Clone();
        // The border the nation started with, shown again: a destruction or a conquest in the
        // last game must not leave the next one without it.
        borderMaterial = m_SavedBorderMaterial;
        if (borderRenderer != null && borderMaterial != null)
        {
            borderRenderer.sharedMaterial = borderMaterial;
            borderRenderer.enabled = true;
        }
    }

    public void RestoreMaterials()
    {
        materials = new Material[m_SavedMaterials.Length];
        for (int i = 0; i < m_SavedMaterials.Length; i++)
            materials[i] = m_SavedMaterials[i];
        if (mainRenderer != null)
            mainRenderer.material = m_SavedSharedMaterial;
    }

    // AI.INation's view of the fields.
    public int State
    {
        get { return state; }
        set { state = value; }
    }
    public Alliance.Name AllianceName { get { return alliance; } }
    public Alliance Owner { get { return owner; } }
    public Alliance.Name HomeAlliance { get { return m_SavedAlliance; } }
    public int[] RocketCounts { get { return rocketCounts; } }
    public int Capacity { get { return capacity; } }
    public int Health { get { return health; } }
    public int Launches { get { return launches; } }
    public int Conquests { get { return conquests; } }
    public Vector3 Position { get { return transform.position; } }
    public string RegionName
    {
        get { return transform.parent != null ? transform.parent.gameObject.name : string.Empty; }
    }

    public void SetAlliance(Alliance newOwner)
    {
        owner = newOwner;
        alliance = newOwner != null ? newOwner.AllianceName : Alliance.Name.None;
        RaiseChanged();
    }

    public void SetStateRecord(TechTree tree)
    {
        if (m_OnTreeUpdate == null)
            m_OnTreeUpdate = OnTechTreeUpdate;
        if (techTree != null)
            techTree.NationUpdate -= m_OnTreeUpdate;
        techTree = tree;
        if (techTree != null)
            techTree.NationUpdate += m_OnTreeUpdate;
    }

    public TechTree GetStateRecord()
    {
        if (owner == null && techTree == null)
            SetStateRecord(new TechTree());
        return techTree;
    }

    void OnTechTreeUpdate(object sender, TTNationUpdateArgs arguments)
    {
        switch (arguments.Value)
        {
        case TTNationUpdateArgs.CapacityChanged:
            RecomputeCapacity();
            break;
        case TTNationUpdateArgs.CountdownStartChanged:
            health = Math.Min(Mathf.RoundToInt(health * 1.5f), GetStateRecord().CountdownStart);
            break;
        case TTNationUpdateArgs.DetailsShown:
            if (state != NoOwner && state != Ready && state != Destroyed)
                ShowBusyMaterial();
            break;
        }
    }

    public void SetMaterials(Material ownerMaterial, Material busyMaterial)
    {
        materials[OwnerSlot] = ownerMaterial;
        materials[BusySlot] = busyMaterial;
        Show(mainRenderer, OwnerSlot);
    }

    // The marker overlay doubles as the highlight the AI player blinks.
    public void SetHighlight(Material material)
    {
        m_HighlightMaterial = material;
        if (markerRenderer == null)
            return;
        markerRenderer.enabled = false;
        if (material != null)
            markerRenderer.material = material;
    }

    public void ShowHighlight(bool visible)
    {
        if (markerRenderer != null)
            markerRenderer.enabled = visible && m_HighlightMaterial != null;
    }

    public void UpdateInfoPanel()
    {
        TechTree tree = GetStateRecord();
        health = tree.CountdownStart;
        capacity = tree.Capacity;
        if (infoPanel != null)
        {
            if (state == Ready)
                ShowValues(false, false, 0);
            else
                infoPanel.ShowNationValues(0, 0, 0, 0, false, false, false, false, false, 0);
        }
        UpdatePanelVisibility();
    }

    public void UpdatePanelVisibility()
    {
        if (infoPanel != null)
            infoPanel.SetEntriesActive(GetStateRecord().PanelEntriesVisible);
    }

    // The counts, capacity and the tree's upgrade flags, with a mark on one class or none.
    void ShowValues(bool buildMark, bool dismantleMark, int marked)
    {
        if (infoPanel == null)
            return;
        TechTree tree = GetStateRecord();
        infoPanel.ShowNationValues(rocketCounts[0], rocketCounts[1], rocketCounts[2], capacity, tree.FeatureB0L2,
                                   tree.FeatureB0L5, tree.FeatureB0L4, buildMark, dismantleMark, marked);
    }

    public int GetRocketTotal()
    {
        return rocketCounts[0] + rocketCounts[1] + rocketCounts[2];
    }

    public bool CanStoreMore()
    {
        return GetRocketTotal() < capacity;
    }

    public bool CanBuild(int rocketClass)
    {
        if (!CanStoreMore())
            return false;
        switch (rocketClass)
        {
        case 0:
            return true;
        case 1:
            return GetStateRecord().FeatureB0L1;
        case 2:
            return GetStateRecord().FeatureB0L3;
        default:
            return false;
        }
    }

    public bool CanReach(Vector3 target)
    {
        float d = Vector3.Distance(transform.position, target);
        if (d > kExtendedReach || d <= kTooClose)
            return false;
        if (d > kLongReach)
            return GetStateRecord().FeatureB0L4 && rocketCounts[2] > 0;
        if (d > kMediumReach)
            return rocketCounts[2] > 0;
        if (d > kShortReach)
            return rocketCounts[1] > 0 || rocketCounts[2] > 0;
        return GetRocketTotal() > 0;
    }

    public List<INation> GetNeighbours()
    {
        var list = new List<INation>(neighbours.Length);
        for (int i = 0; i < neighbours.Length; i++)
        {
            if (neighbours[i] != null)
                list.Add(neighbours[i]);
        }
        return list;
    }

    static bool IsInvadable(Nation neighbour)
    {
        return (neighbour.alliance == Alliance.Name.None && neighbour.state != Invaded) || neighbour.state == Destroyed;
    }

    public bool HasInvadableNeighbour()
    {
        for (int i = 0; i < neighbours.Length; i++)
        {
            if (neighbours[i] != null && IsInvadable(neighbours[i]))
                return true;
        }
        return false;
    }

    // One hit. A destroyed nation ignores it; the last point destroys the nation, which leaves its
    // owner, and its running actions stop.
    public void StepCountdown()
    {
        if (state == Destroyed)
            return;
        health = Math.Max(0, health - 1);
        RecomputeCapacity();
        if (health > 0)
        {
            RaiseChanged();
            return;
        }
        if (state == Researching && pendingResearch >= 0 && techTree != null)
        {
            techTree.ClearResearching((TechTree.Branches)pendingResearch);
            pendingResearch = -1;
        }
        state = Destroyed;
        GameEventLog.Record(name + " destroyed");
        Show(mainRenderer, DestroyedSlot);
        launches = 0;
        conquests = 0;
        Show(markerRenderer, DestroyedMarkSlot);
        if (markerRenderer != null)
            markerRenderer.enabled = true;
        borderMaterial = null;
        if (borderRenderer != null)
            borderRenderer.enabled = false;
        if (defenceRing != null)
            ClearDefenceRange();
        if (beam != null)
        {
            Destroy(beam);
            beam = null;
        }
        if (owner != null)
        {
            Alliance lost = owner;
            lost.RemoveNation(this);
            if (lost.Members.Count == 0)
                OnAllianceEmptied(lost);
        }
        StartCoroutine(MakeAbortRoutine());
        RaiseChanged();
    }

    // The referee checks the end of the war when a computer player's alliance is emptied; the
    // player's own loss ends the war as lost.
    void OnAllianceEmptied(Alliance lost)
    {
        var strategist = lost.Strategist as AIStrategist;
        var player = strategist != null ? strategist.Player as AIPlayer : null;
        if (player != null && player.Frozen)
        {
            if (LevelManager.Instance != null)
                LevelManager.Instance.CheckPlayerLost();
        }
        else if (AIManager.Instance != null)
            AIManager.Instance.Scene.CheckAIPlayers();
    }

    // Capacity follows health. The rockets above the new capacity are taken away, long range
    // first; at capacity 0 (destroyed) they stay, so the total may exceed a capacity of 0.
    public void RecomputeCapacity()
    {
        TechTree tree = GetStateRecord();
        if (health > 0)
        {
            double share = (double)tree.Capacity / tree.CountdownStart * health;
            capacity = Math.Min(tree.Capacity, (int)Math.Floor(share) + 1);
        }
        else
            capacity = 0;
        while (GetRocketTotal() > capacity && capacity > 0)
        {
            if (rocketCounts[2] > 0)
                rocketCounts[2]--;
            else if (rocketCounts[1] > 0)
                rocketCounts[1]--;
            else
                rocketCounts[0]--;
        }
        ShowValues(false, false, 0);
        UpdatePanelVisibility();
    }

    public void ResetNation(bool keepTree)
    {
        ResetNation(keepTree, true);
    }

    // A reset of every nation clears the flying rockets' target markers with the first nation
    // only: the markers are the scene's, not the nation's, and nothing in between shows them.
    public void ResetNation(bool keepTree, bool clearRocketMarkers)
    {
        StartCoroutine(MakeAbortRoutine());
        Renderer marker = markerRenderer;
        if (marker != null)
        {
            marker.material = materials[TargetSlot];
            marker.enabled = false;
        }
        borderMaterial = null;
        if (defenceRing != null)
            Destroy(defenceRing);
        if (clearRocketMarkers)
            HideRocketMarkers();
        defenceRing = null;
        RestoreInitialState();
        launches = 0;
        conquests = 0;
        if (!keepTree)
            SetStateRecord(new TechTree());
        UpdatePanelVisibility();
    }

    public void PostEventAndSpawnEffect()
    {
        if (m_GameController != null)
            m_GameController.EnqueueEvent(GameNames.NationEventText, GameNames.NationEventText, 3);
        if (effectPrefab != null)
            Instantiate(effectPrefab, transform.position, transform.rotation);
    }

    // The warning of an incoming rocket: the event, and the effect riding on the rocket while it
    // flies.
    public void AnnounceIncoming(IFlyingObject rocket)
    {
        if (m_GameController != null)
            m_GameController.EnqueueEvent(GameNames.NationEventText, GameNames.NationEventText, 3);
        var flying = rocket as GlobeObject;
        if (effectPrefab == null || flying == null || !flying.IsAlive)
            return;
        var effect = (GameObject)Instantiate(effectPrefab, flying.transform.position, flying.transform.rotation);
        effect.transform.parent = flying.transform;
    }

    public void ShowTargetMark()
    {
        Show(markerRenderer, TargetSlot);
        if (markerRenderer != null)
            markerRenderer.enabled = true;
    }

    public bool ShowInvasionTargets()
    {
        if (markerRenderer != null)
            markerRenderer.enabled = false;
        bool any = false;
        for (int i = 0; i < neighbours.Length; i++)
        {
            Nation neighbour = neighbours[i];
            if (neighbour == null || !IsInvadable(neighbour) || neighbour.markerRenderer == null)
                continue;
            neighbour.markerRenderer.material = materials[TargetSlot];
            neighbour.markerRenderer.enabled = true;
            any = true;
        }
        return any;
    }

    public void HideInvasionTargets()
    {
        if (markerRenderer != null)
            markerRenderer.enabled = false;
        for (int i = 0; i < neighbours.Length; i++)
        {
            Nation neighbour = neighbours[i];
            if (neighbour == null || neighbour.markerRenderer == null)
                continue;
            if (neighbour.state == Destroyed)
                neighbour.markerRenderer.material = materials[DestroyedMarkSlot];
            else
                neighbour.markerRenderer.enabled = false;
        }
    }

    public void ShowBusyMaterial()
    {
        if (GetStateRecord().DetailsVisible)
            Show(mainRenderer, BusySlot);
    }

    void Show(Renderer shown, int slot)
    {
        if (shown != null)
            shown.material = materials[slot];
    }

    void RaiseChanged()
    {
        EventHandler handlers = Changed;
        if (handlers != null)
            handlers(this, EventArgs.Empty);
    }
}
