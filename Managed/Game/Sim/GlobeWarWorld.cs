using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using AI;
using VornaEngine;

// The headless war on a globe level: the level's own nations, fired at through their launchers,
// the real flying objects striking the globe, and the launch pad's super weapons. It is the AI's
// scene as the simulated world is, and writes the event log by watching the war once a frame:
// every order, every rocket entering the rocket map, every change of a nation's state, alliance,
// strength or stock (so strikes, interceptions and timed actions show as they land), and every
// site a strike hits.
public sealed class GlobeWarWorld : IGameScene, IWarWorld
{
    struct Seen
    {
        public int State, Health, Rockets;
        public Alliance.Name Alliance;
    }

    readonly List<INation> m_Nations;
    readonly Seen[] m_Seen;
    readonly int[] m_StartStock;
    readonly int[] m_Kept;
    readonly EventLog m_Log;
    readonly DelayedCallQueue m_Calls = new DelayedCallQueue();
    readonly bool[] m_Available = new bool[Enum.GetValues(typeof(Alliance.Name)).Length];
    readonly StringBuilder m_Line = new StringBuilder(128);
    readonly SiteRegistry m_Sites;
    readonly List<bool> m_SitesHit = new List<bool>();
    int m_RocketsSeen;
    string m_EndReason;

    public GlobeWarWorld(List<INation> nations, int alliances, EventLog log)
    {
        m_Nations = nations;
        m_Log = log;
        m_Seen = new Seen[nations.Count];
        m_StartStock = new int[nations.Count];
        m_Kept = new int[nations.Count];
        for (int a = 1; a <= alliances && a < m_Available.Length; ++a)
            m_Available[a] = true;
        GameObject sites = GameObject.FindGameObjectWithTag(GameNames.SiteRegistryTag);
        m_Sites = sites != null ? sites.GetComponent<SiteRegistry>() : null;
        for (int i = 0; i < nations.Count; ++i)
        {
            m_Seen[i] = SeenOf(nations[i]);
            m_StartStock[i] = nations[i].GetRocketTotal();
            m_Kept[i] = -1;
        }
    }

    // The level's active nations in the order of their names (the generator numbers them).
    public static List<INation> LevelNations()
    {
        var found = new List<Nation>();
        foreach (VornaEngine.Object candidate in VornaEngine.Object.FindObjectsOfType(typeof(Nation)))
        {
            var nation = candidate as Nation;
            if (nation != null && nation.gameObject.activeInHierarchy)
                found.Add(nation);
        }
        found.Sort((a, b) => string.CompareOrdinal(a.name, b.name));
        return new List<INation>(found);
    }

    public IGameScene Scene { get { return this; } }
    public IReadOnlyList<INation> WarNations { get { return m_Nations; } }
    public string EndReason { get { return m_EndReason; } }
    public string MisroutedOrder { get; private set; }

    public void Step(float deltaTime, float timeScale)
    {
        m_Calls.RunDue(Time.time);
        LogNewRockets();
        for (int i = 0; i < m_Nations.Count; ++i)
            LogChanges(i);
        LogSiteHits();
    }

    // "t=12.367 site Site04 hit value 20 total 45/240".
    void LogSiteHits()
    {
        if (m_Sites == null)
            return;
        Site[] sites = m_Sites.sites;
        for (int i = 0; i < sites.Length; ++i)
        {
            if (i == m_SitesHit.Count)
                m_SitesHit.Add(false);
            bool hit = sites[i] != null && sites[i].hit;
            if (hit == m_SitesHit[i])
                continue;
            m_SitesHit[i] = hit;
            if (!hit)
                continue;
            Line().Append("site ").Append(sites[i].name).Append(" hit value ").Append(sites[i].value).Append(" total ").Append(m_Sites.hitTotal)
                .Append('/').Append(m_Sites.total);
            Flush();
        }
    }

    public string NationLabel(INation nation)
    {
        return SimWorld.LabelOf(nation);
    }

    // At capacity 0 (strength gone) a nation keeps the rockets it held then, and gains none.
    public int StockCeiling(INation nation)
    {
        int i = m_Nations.IndexOf(nation);
        if (i < 0)
            return nation.Capacity;
        if (nation.Capacity > 0)
            m_Kept[i] = -1;
        else if (m_Kept[i] < 0)
            m_Kept[i] = nation.GetRocketTotal();
        return Math.Max(nation.Capacity, Math.Max(m_StartStock[i], m_Kept[i]));
    }

    static Seen SeenOf(INation nation)
    {
        return new Seen { State = nation.State, Health = nation.Health, Rockets = nation.GetRocketTotal(), Alliance = nation.AllianceName };
    }

    void LogChanges(int i)
    {
        INation nation = m_Nations[i];
        Seen was = m_Seen[i], now = SeenOf(nation);
        if (was.State == now.State && was.Health == now.Health && was.Rockets == now.Rockets && was.Alliance == now.Alliance)
            return;
        m_Seen[i] = now;
        Line().Append(SimWorld.Tag(nation));
        if (was.Alliance != now.Alliance)
            m_Line.Append(" from ").Append(SimWorld.Tag(was.Alliance));
        if (was.State != now.State)
            m_Line.Append(" state ").Append(was.State).Append("->").Append(now.State);
        if (was.Health != now.Health)
            m_Line.Append(" strength ").Append(was.Health).Append("->").Append(now.Health);
        if (was.Rockets != now.Rockets)
            m_Line.Append(" rockets ").Append(was.Rockets).Append("->").Append(now.Rockets);
        Flush();
    }

    // "t=12.367 A3/N012->A1/N057 missile": each rocket as the rocket map first holds it.
    void LogNewRockets()
    {
        IReadOnlyList<RocketMapEntry> history = RocketMap.Instance.History;
        for (; m_RocketsSeen < history.Count; ++m_RocketsSeen)
        {
            RocketMapEntry entry = history[m_RocketsSeen];
            Line().Append(entry.Launcher != null ? SimWorld.Tag(entry.Launcher) : "none").Append("->")
                .Append(entry.Target != null ? SimWorld.Tag(entry.Target) : "none").Append(' ')
                .Append(entry.Rocket is HeavyMissile ? "heavy" : entry.Rocket is Missile ? "missile" : "rocket");
            Flush();
        }
    }

    // The scene as the AI reaches it.

    public void EnqueueEvent(string first, string second, int kind)
    {
        Line().Append("event k").Append(kind).Append(' ').Append(first);
        if (!string.IsNullOrEmpty(second))
            m_Line.Append(' ').Append(second);
        Flush();
    }

    public void EnqueueAllianceOutcome(Alliance.Name alliance, bool eliminated)
    {
        Line().Append(SimWorld.Tag(alliance)).Append(eliminated ? " eliminated" : " dissolved");
        Flush();
    }

    public void RefreshRocketDisplay()
    {
    }

    public void RocketMapChanged()
    {
    }

    public void CheckAIPlayers()
    {
        if (AIManager.Instance != null && m_EndReason == null && !SimWorld.AnyAIAllianceLeft())
            m_EndReason = "no AI alliance left";
    }

    public void CheckAIRockets()
    {
        if (AIManager.Instance == null || m_EndReason != null)
            return;
        int rockets = SimWorld.AIRockets();
        Line().Append("disarmament check: AI rockets ").Append(rockets);
        Flush();
        if (rockets == 0)
            m_EndReason = "AI alliances disarmed";
    }

    public void CallLater(Action action, float seconds)
    {
        m_Calls.Add(action, Time.time + seconds);
    }

    // Alliances 1 to 3 always, the others when the globe has them.
    public bool IsAllianceAvailable(Alliance.Name alliance)
    {
        int value = (int)alliance;
        return (value >= 1 && value <= 3) || (value > 3 && value < m_Available.Length && m_Available[value]);
    }

    public int AvailableAllianceCount
    {
        get
        {
            int count = 3;
            for (int a = 4; a < m_Available.Length; ++a)
            {
                if (m_Available[a])
                    ++count;
            }
            return count;
        }
    }

    public ITechTreeView FindPlayerView()
    {
        return null;
    }

    // The alliance's launcher lives on its AI player's object, as in the game.
    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        var strategist = owner as AIStrategist;
        var player = strategist != null ? strategist.Player as AIPlayer : null;
        if (player == null)
            return null;
        SuperWeaponLauncher launcher = player.GetComponent<SuperWeaponLauncher>();
        return launcher != null ? launcher : player.gameObject.AddComponent<SuperWeaponLauncher>();
    }

    public void ShowHints(int[] hints, int count)
    {
        Line().Append("hints");
        foreach (int hint in hints)
            m_Line.Append(' ').Append(hint);
        Flush();
    }

    // The globe's launch pad fires the chosen weapon; a heavy missile shows in the rocket map.
    public void LaunchSuperWeapon(Vector3 position, INation target, AIStrategist strategist)
    {
        Line().Append(SimWorld.Tag(strategist.AllianceName)).Append(" super weapon ").Append(strategist.TechTree.ChosenWeapon).Append("->")
            .Append(target != null ? SimWorld.Tag(target) : "none");
        Flush();
        GameObject holder = GameObject.Find(GameNames.LaunchPadObject);
        SuperWeaponLaunchPad pad = holder != null ? holder.GetComponent<SuperWeaponLaunchPad>() : null;
        if (pad != null)
            pad.Launch(position, target as Nation, strategist);
    }

    public void DiscardFlyingObjects()
    {
        FlowGameScene.DiscardEveryFlyingObject();
    }

    public void OnOrderIssued(AIStrategist strategist, AIDecision decision, Order order)
    {
        Line().Append(SimWorld.Tag(strategist.AllianceName)).Append(' ').Append(strategist.CurrentMode).Append(' ').Append(order.Type);
        if (order.TargetAlliance != Alliance.Name.None)
            m_Line.Append("->").Append(SimWorld.Tag(order.TargetAlliance));
        m_Line.Append(" p").Append(order.Priority);
        Flush();
        if (!decision.Accepts(order.Type) && MisroutedOrder == null)
            MisroutedOrder = order.Type + " went to " + decision.GetType().Name;
    }

    public void LogAlliance(Alliance.Name alliance, string what)
    {
        Line().Append(SimWorld.Tag(alliance)).Append(' ').Append(what);
        Flush();
    }

    public void LogText(string what)
    {
        Line().Append(what);
        Flush();
    }

    StringBuilder Line()
    {
        m_Line.Length = 0;
        m_Line.Append("t=").Append(Time.time.ToString("F3", CultureInfo.InvariantCulture)).Append(' ');
        return m_Line;
    }

    void Flush()
    {
        m_Log.Add(m_Line.ToString());
        m_Line.Length = 0;
    }
}
