using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

// The scene behaviour that owns the computer players as a group, one per game scene. Every AI
// player registers with it. A game start gives the human player's alliance its own strategist,
// chooses the opponents among the other alliances (available ones first), starts them and
// refreshes the decision map every 5 s. It also sets the players' pace from the notifications of
// the player's side, and holds the shared AI mode that the game flow switches.
//
// It is the AI model's world (AIWorld.Current) from the moment it wakes, and reaches the rest of
// the game through the scene it is given (NullGameScene until then).
public class AIManager : MonoBehaviour, IAIWorld
{
    const float kRefreshSeconds = 5f;
    const string kRefreshMethod = "RefreshDecisionMap";

    static AIManager s_Instance;

    readonly List<AIPlayer> m_AllPlayers = new List<AIPlayer>();
    List<AIPlayer> m_ActivePlayers = new List<AIPlayer>();
    readonly List<IStrategist> m_ActiveStrategists = new List<IStrategist>();
    AIPlayer m_PlayerAIPlayer;
    IPaceSource m_PaceSource;
    PaceTracker m_Pace;
    INation[] m_Nations = new INation[0];
    AIStrategist.Mode m_Mode;
    int m_AllianceCount = 1;
    Alliance.Name m_PlayerAlliance;
    int m_Fillers;
    IGameScene m_Scene = NullGameScene.Instance;
    GameRandom m_Random;
    EventHandler m_OnPaceEvent;

    public static AIManager Instance
    {
        get {
            return s_Instance;
        }
    }

    // The game's scene; null puts the null scene back.
    public IGameScene Scene
    {
        get {
            return m_Scene;
        }
        set {
            m_Scene = value ?? NullGameScene.Instance;
        }
    }

    public PaceTracker Pace
    {
        get {
            return m_Pace;
        }
    }

    public IPaceSource PaceSource
    {
        get {
            return m_PaceSource;
        }
    }

    void Awake()
    {
        s_Instance = this;
        AIWorld.Current = this;
        m_Pace = new PaceTracker(Time.time);
        m_Mode = AIStrategist.Mode.Develop;
    }

    void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
        if (ReferenceEquals(AIWorld.Current, this))
            AIWorld.Current = null;
    }

    void Start()
    {
        CollectNations();
        m_Fillers = 0;
    }

    // Every nation of the scene (every active script component that is a nation), in instance-ID
    // order.
    public void CollectNations()
    {
        var found = new List<MonoBehaviour>();
        foreach (VornaEngine.Object candidate in FindObjectsOfType(typeof(MonoBehaviour)))
        {
            var behaviour = candidate as MonoBehaviour;
            if (behaviour != null && behaviour is INation && behaviour.gameObject.activeInHierarchy)
                found.Add(behaviour);
        }
        found.Sort((a, b) => a.GetObjectInstanceID().CompareTo(b.GetObjectInstanceID()));
        m_Nations = new INation[found.Count];
        for (int i = 0; i < found.Count; ++i)
            m_Nations[i] = (INation)found[i];
    }

    public void Register(AIPlayer player)
    {
        if (player != null && !m_AllPlayers.Contains(player))
            m_AllPlayers.Add(player);
    }

    // The player's side whose notifications set the pace; its strategist is set at a game start.
    public void SetPaceSource(IPaceSource source)
    {
        if (m_OnPaceEvent == null)
            m_OnPaceEvent = OnPaceEvent;
        if (m_PaceSource != null)
            m_PaceSource.Notified -= m_OnPaceEvent;
        m_PaceSource = source;
        if (m_PaceSource != null)
            m_PaceSource.Notified += m_OnPaceEvent;
    }

    // Starts a game of the player's alliance against n opponents and returns the number of
    // nations in the player's alliance. The opponents are the first n of the shuffled other
    // players that are available, with up to n - (available - 1) fillers that are not; every other
    // player hands its nations back. With fewer than n chosen none is started.
    public int StartGame(Alliance.Name playerAlliance, int opponents)
    {
        // Each game sets its alliances up anew.
        Alliance.ClearNamesInUse();
        if (m_Random == null)
            m_Random = GameRandom.Create(GameRandom.Owner.Manager, 0);
        m_Mode = AIStrategist.Mode.Develop;
        m_PlayerAlliance = playerAlliance;
        m_AllianceCount = opponents + 1;
        int result = 0;
        m_ActivePlayers = new List<AIPlayer>();
        m_ActiveStrategists.Clear();
        m_PlayerAIPlayer = null;
        int sequence = 0;
        m_Fillers = 0;
        var shuffled = new List<AIPlayer>(m_AllPlayers);
        AIMath.Shuffle(shuffled, m_Random);
        for (int i = 0; i < shuffled.Count; ++i)
        {
            AIPlayer player = shuffled[i];
            if (player.allianceName == playerAlliance)
            {
                m_PlayerAIPlayer = player;
                player.StartDecision();
                if (player.Strategist == null)
                    continue;
                player.Strategist.SequenceNumber = 0;
                sequence = 1;
                player.Frozen = true;
                if (m_PaceSource != null)
                    m_PaceSource.Strategist = player.Strategist;
                result = player.Strategist.Entry.Alliance.Members.Count;
                player.ActivateNations();
            }
            else if (m_ActivePlayers.Count < opponents)
            {
                if (m_Scene.IsAllianceAvailable(player.allianceName))
                    m_ActivePlayers.Add(player);
                else if (m_Fillers < opponents - (m_Scene.AvailableAllianceCount - 1))
                {
                    m_ActivePlayers.Add(player);
                    ++m_Fillers;
                }
                else
                    player.ReleaseNations();
            }
            else
                player.ReleaseNations();
        }
        if (m_ActivePlayers.Count >= opponents)
        {
            for (int i = 0; i < m_ActivePlayers.Count; ++i)
            {
                AIPlayer player = m_ActivePlayers[i];
                player.StartDecision();
                if (player.Strategist == null)
                    continue;
                player.Strategist.SequenceNumber = sequence++;
                player.ActivateNations();
            }
        }
        RefreshStrategists();
        ReapplyPlayerViewEffects();
        RefreshUnalliedPanels();
        CancelInvoke(kRefreshMethod);
        InvokeRepeating(kRefreshMethod, kRefreshSeconds, kRefreshSeconds);
        return result;
    }

    // Ends the game: no more refreshes, every player stopped, the pace history forgotten.
    public void StopAll()
    {
        CancelInvoke(kRefreshMethod);
        for (int i = 0; i < m_AllPlayers.Count; ++i)
            m_AllPlayers[i].Stop();
        m_Pace.Clear(Time.time);
    }

    // Continues a game after a pause of the game flow, each player with a reset strategist.
    public void Resume()
    {
        CancelInvoke(kRefreshMethod);
        m_Mode = AIStrategist.Mode.Develop;
        m_Fillers = 0;
        for (int i = 0; i < m_AllPlayers.Count; ++i)
        {
            if (m_AllPlayers[i].allianceName == m_PlayerAlliance)
            {
                m_AllPlayers[i].ResumeDecision();
                // The level's reset cleared the pace source's side; a restart links it again, as
                // a new game does.
                if (m_PaceSource != null && m_AllPlayers[i].Strategist != null)
                    m_PaceSource.Strategist = m_AllPlayers[i].Strategist;
                m_AllPlayers[i].ActivateNations();
                break;
            }
        }
        for (int i = 0; i < m_ActivePlayers.Count; ++i)
        {
            m_ActivePlayers[i].ResumeDecision();
            m_ActivePlayers[i].ActivateNations();
        }
        RefreshStrategists();
        ReapplyPlayerViewEffects();
        RefreshUnalliedPanels();
        InvokeRepeating(kRefreshMethod, kRefreshSeconds, kRefreshSeconds);
    }

    public void SwitchToDisarmament()
    {
        SwitchAll(AIStrategist.Mode.Disarmament);
    }

    public void SwitchToBalanced()
    {
        SwitchAll(AIStrategist.Mode.Balanced);
    }

    // Every opponent's strategist and the player's take the mode directly, with no transition
    // rule.
    void SwitchAll(AIStrategist.Mode mode)
    {
        m_Mode = mode;
        for (int i = 0; i < m_ActivePlayers.Count; ++i)
        {
            if (m_ActivePlayers[i].Strategist != null)
                m_ActivePlayers[i].Strategist.CurrentMode = mode;
        }
        if (m_PaceSource != null && m_PaceSource.Strategist != null)
            m_PaceSource.Strategist.CurrentMode = mode;
    }

    public void RefreshDecisionMap()
    {
        DecisionMap.Instance.Update();
    }

    public float DecisionInterval()
    {
        return m_Pace.DecisionInterval;
    }

    public float NextDecisionDelay(float jitter, GameRandom random)
    {
        return m_Pace.NextDecisionDelay(jitter, random);
    }

    void OnPaceEvent(object sender, EventArgs arguments)
    {
        m_Pace.OnEvent(Time.time);
    }

    public IReadOnlyList<INation> GetNations()
    {
        return m_Nations;
    }

    public int GetAllianceCount()
    {
        return m_AllianceCount;
    }

    public IReadOnlyList<AIPlayer> GetAllPlayers()
    {
        return m_AllPlayers;
    }

    public IReadOnlyList<AIPlayer> GetActivePlayers()
    {
        return m_ActivePlayers;
    }

    public AIPlayer GetPlayerAIPlayer()
    {
        return m_PlayerAIPlayer;
    }

    public AIStrategist.Mode GetMode()
    {
        return m_Mode;
    }

    // The opponents' strategists, in the active list's order (null for one not started).
    public IReadOnlyList<IStrategist> GetActiveStrategists()
    {
        return m_ActiveStrategists;
    }

    public bool IsDisarmament
    {
        get {
            return m_Mode == AIStrategist.Mode.Disarmament;
        }
    }

    public void CheckAIRockets()
    {
        m_Scene.CheckAIRockets();
    }

    public ITechTreeView FindPlayerView()
    {
        return m_Scene.FindPlayerView();
    }

    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        return m_Scene.CreateWeaponControl(owner);
    }

    public int AllianceCount
    {
        get {
            return m_AllianceCount;
        }
    }

    public IStrategist PlayerStrategist
    {
        get {
            return m_PlayerAIPlayer != null ? m_PlayerAIPlayer.Strategist : null;
        }
    }

    void RefreshStrategists()
    {
        m_ActiveStrategists.Clear();
        for (int i = 0; i < m_ActivePlayers.Count; ++i)
            m_ActiveStrategists.Add(m_ActivePlayers[i].Strategist);
    }

    void ReapplyPlayerViewEffects()
    {
        if (m_PlayerAIPlayer != null && m_PlayerAIPlayer.Strategist != null)
            m_PlayerAIPlayer.Strategist.TechTree.ReapplyViewEffects();
    }

    void RefreshUnalliedPanels()
    {
        for (int i = 0; i < m_Nations.Length; ++i)
        {
            if (m_Nations[i].AllianceName == Alliance.Name.None)
                m_Nations[i].UpdateInfoPanel();
        }
    }
}
