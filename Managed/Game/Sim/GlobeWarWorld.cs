using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

// The headless war on a globe level: the level's own nations, fired at through their launchers,
// the real flying objects striking the globe, and the launch pad's super weapons. It is the AI's
// scene as the simulated world is, and writes the event log by watching the war once a frame:
// every order, every rocket entering the rocket map, every change of a nation's state, alliance,
// strength or stock (so strikes, interceptions and timed actions show as they land), and every
// site a strike hits.
public sealed class GlobeWarWorld : WarLogScene, IGameScene, IWarWorld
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
    readonly SiteRegistry m_Sites;
    readonly List<bool> m_SitesHit = new List<bool>();
    int m_RocketsSeen;

    public GlobeWarWorld(List<INation> nations, int alliances, EventLog log) : base(alliances, log)
    {
        m_Nations = nations;
        m_Seen = new Seen[nations.Count];
        m_StartStock = new int[nations.Count];
        m_Kept = new int[nations.Count];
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

    public IGameScene Scene
    {
        get {
            return this;
        }
    }
    public IReadOnlyList<INation> WarNations
    {
        get {
            return m_Nations;
        }
    }

    public void Step(float deltaTime, float timeScale)
    {
        m_Calls.RunDue(Time.time);
        LogNewRockets();
        for (int i = 0; i < m_Nations.Count; ++i)
            LogChanges(i);
        LogSiteHits();
    }

    // "t=12.367 site Vell Dam hit value 20 total 45/240".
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
            Line()
                .Append("site ")
                .Append(sites[i].name)
                .Append(" hit value ")
                .Append(sites[i].value)
                .Append(" total ")
                .Append(m_Sites.hitTotal)
                .Append('/')
                .Append(m_Sites.total);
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
        return new Seen { State = nation.State, Health = nation.Health, Rockets = nation.GetRocketTotal(),
                          Alliance = nation.AllianceName };
    }

    void LogChanges(int i)
    {
        INation nation = m_Nations[i];
        Seen was = m_Seen[i], now = SeenOf(nation);
        if (was.State == now.State && was.Health == now.Health && was.Rockets == now.Rockets &&
            was.Alliance == now.Alliance)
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
            Line()
                .Append(entry.Launcher != null ? SimWorld.Tag(entry.Launcher) : "none")
                .Append("->")
                .Append(entry.Target != null ? SimWorld.Tag(entry.Target) : "none")
                .Append(' ')
                .Append(entry.Rocket is HeavyMissile ? "heavy"
                        : entry.Rocket is Missile    ? "missile"
                                                     : "rocket");
            Flush();
        }
    }

    // The scene as the AI reaches it.

    public void RefreshRocketDisplay()
    {
    }

    public ITechTreeView FindPlayerView()
    {
        return null;
    }

    // The alliance's launcher lives on its AI player's object, as in the game.
    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        return FlowGameScene.LauncherOf(owner);
    }

    // The globe's launch pad fires the chosen weapon; a heavy missile shows in the rocket map.
    public void LaunchSuperWeapon(Vector3 position, INation target, AIStrategist strategist)
    {
        Line()
            .Append(SimWorld.Tag(strategist.AllianceName))
            .Append(" super weapon ")
            .Append(strategist.TechTree.ChosenWeapon)
            .Append("->")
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
}
