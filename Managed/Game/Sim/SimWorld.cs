using System;
using System.Collections.Generic;
using System.Globalization;
using AI;
using VornaEngine;

// The simulated world of the headless war, standing in for the game's scene as the AI reaches it
// (its controller, level manager, scene root, progress, launchers and the globe): it holds the
// nations and everything flying, runs the delayed calls, steps every timed action, and writes
// one event-log line per decision, action, launch, interception and impact. Everything is
// enumerated in creation order and every draw comes from a GameRandom stream, so one seed gives
// one war.
public sealed class SimWorld : WarLogScene, IGameScene, ISimGlobe, IWarWorld
{
    readonly List<SimNation> m_Nations;
    readonly float m_MissileSpeed;
    readonly List<SimMissile> m_Missiles = new List<SimMissile>();
    readonly List<SimInterceptor> m_Interceptors = new List<SimInterceptor>();
    readonly List<SimBomber> m_Bombers = new List<SimBomber>();
    readonly List<SimWeaponControl> m_WeaponControls = new List<SimWeaponControl>();
    readonly GameRandom[] m_Streams = new GameRandom[Enum.GetValues(typeof(Alliance.Name)).Length];
    readonly SimPlayerView m_PlayerView;
    // The strike under way: its nations and their losses, in the order first hit.
    readonly List<INation> m_Struck = new List<INation>();
    readonly List<int> m_Losses = new List<int>();
    int m_NextObjectId = 1;

    public SimWorld(List<SimNation> nations, int alliances, float missileSpeed, EventLog log)
        : base(alliances, log)
    {
        m_Nations = nations;
        m_MissileSpeed = missileSpeed;
        m_PlayerView = new SimPlayerView(this);
        foreach (SimNation nation in m_Nations)
            nation.World = this;
    }

    public IReadOnlyList<SimNation> Nations
    {
        get {
            return m_Nations;
        }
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
    public IReadOnlyList<SimMissile> Missiles
    {
        get {
            return m_Missiles;
        }
    }
    public IReadOnlyList<SimInterceptor> Interceptors
    {
        get {
            return m_Interceptors;
        }
    }
    public IReadOnlyList<SimBomber> Bombers
    {
        get {
            return m_Bombers;
        }
    }
    public IReadOnlyList<SimWeaponControl> WeaponControls
    {
        get {
            return m_WeaponControls;
        }
    }
    public EventLog Log
    {
        get {
            return m_Log;
        }
    }
    public int DelayedCalls
    {
        get {
            return m_Calls.Count;
        }
    }
    public int RocketDisplayRefreshes { get; private set; }

    // Index: the frame step; the scene as the AI reaches it; launches; strikes; the log.

    // One frame: the calls that fell due, every nation's timed action, every flying object and
    // every weapon control, in creation order. Objects made during the step move from the next
    // frame on.
    public void Step(float deltaTime, float timeScale)
    {
        m_Calls.RunDue(Time.time);
        for (int i = 0; i < m_Nations.Count; ++i)
            m_Nations[i].Step(deltaTime);
        int missiles = m_Missiles.Count;
        for (int i = 0; i < missiles; ++i)
            m_Missiles[i].Step(deltaTime, timeScale);
        int interceptors = m_Interceptors.Count;
        for (int i = 0; i < interceptors; ++i)
            m_Interceptors[i].Step(deltaTime);
        int bombers = m_Bombers.Count;
        for (int i = 0; i < bombers; ++i)
            m_Bombers[i].Step(deltaTime);
        for (int i = 0; i < m_WeaponControls.Count; ++i)
            m_WeaponControls[i].Step(deltaTime);
        m_Missiles.RemoveAll(m => !m.IsAlive);
        m_Interceptors.RemoveAll(c => c.IsDone);
        m_Bombers.RemoveAll(b => !b.IsAlive);
    }

    // The scene as the AI reaches it.

    public void RefreshRocketDisplay()
    {
        ++RocketDisplayRefreshes;
    }

    public static bool AnyAIAllianceLeft()
    {
        IReadOnlyList<IStrategist> opponents = AIManager.Instance.GetActiveStrategists();
        for (int i = 0; i < opponents.Count; ++i)
        {
            if (opponents[i] != null && opponents[i].Entry.Alliance.Members.Count > 0)
                return true;
        }
        return false;
    }

    public static int AIRockets()
    {
        int rockets = 0;
        IReadOnlyList<IStrategist> opponents = AIManager.Instance.GetActiveStrategists();
        for (int i = 0; i < opponents.Count; ++i)
        {
            if (opponents[i] != null)
                rockets += opponents[i].Entry.TotalRockets;
        }
        return rockets;
    }

    public ITechTreeView FindPlayerView()
    {
        return m_PlayerView;
    }

    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        var control = new SimWeaponControl(this, owner.AllianceName);
        m_WeaponControls.Add(control);
        return control;
    }

    // The chosen weapon from the alliance's first member: a heavy missile (recorded in the rocket
    // map) or the bomber.
    public void LaunchSuperWeapon(Vector3 position, INation target, AIStrategist strategist)
    {
        IReadOnlyList<INation> members = strategist.Entry.Alliance.Members;
        var home = members.Count > 0 ? members[0] as SimNation : null;
        if (home == null)
            return;
        TechTreeSuperWeapon.WeaponTypes weapon = strategist.TechTree.ChosenWeapon;
        if (weapon == TechTreeSuperWeapon.WeaponTypes.Missile)
        {
            var missile = new SimMissile(this, m_NextObjectId++, home, target, position, m_MissileSpeed, true,
                                         StreamOf(home.AllianceName));
            m_Missiles.Add(missile);
            RocketMap.Instance.AddRocketEntry(missile, home, target, position);
            LogLaunch(home, target, strategist, "heavy " + Label(missile));
        }
        else if (weapon == TechTreeSuperWeapon.WeaponTypes.Bomber)
        {
            var control = strategist.Entry.Alliance.WeaponControl as SimWeaponControl;
            var bomber = new SimBomber(this, m_NextObjectId++, control, home, target, position);
            m_Bombers.Add(bomber);
            LogLaunch(home, target, strategist, "bomber " + Label(bomber));
        }
    }

    public void DiscardFlyingObjects()
    {
        foreach (SimMissile missile in m_Missiles)
            missile.Remove();
        foreach (SimBomber bomber in m_Bombers)
            bomber.Remove();
        m_Missiles.Clear();
        m_Interceptors.Clear();
        m_Bombers.Clear();
    }

    // Launches.

    public void Launch(SimNation from, INation target, Vector3 aimPoint, int kind, object requester)
    {
        var missile = new SimMissile(this, m_NextObjectId++, from, target, aimPoint, m_MissileSpeed, false,
                                     StreamOf(from.AllianceName));
        m_Missiles.Add(missile);
        RocketMap.Instance.AddRocketEntry(missile, from, target, aimPoint);
        LogLaunch(from, target, requester, "launch k" + kind + " " + Label(missile));
    }

    public void LaunchInterceptor(SimNation from, IFlyingObject target, object requester)
    {
        m_Interceptors.Add(new SimInterceptor(this, from, target));
        LogAction(from, requester, "intercepts " + Label(target));
    }

    // The simulation's own draws (speed jitter, lift-off delay) of one launching alliance.
    GameRandom StreamOf(Alliance.Name alliance)
    {
        int index = (int)alliance;
        if (index < 0 || index >= m_Streams.Length)
            index = 0;
        if (m_Streams[index] == null)
            m_Streams[index] = GameRandom.Create(GameRandom.Owner.Sim, index);
        return m_Streams[index];
    }

    // Strikes.

    // The nation under a probe: the nearest centre to the probe's point on the globe, when the
    // point lies within that nation's radius; null over the sea.
    public INation NationAt(Vector3 probe)
    {
        float length = probe.magnitude;
        if (length < 1e-5f)
            return null;
        Vector3 onGlobe = probe * ((float)WorldGenerator.GlobeRadius / length);
        SimNation nearest = null;
        float best = float.MaxValue;
        for (int i = 0; i < m_Nations.Count; ++i)
        {
            float d = (m_Nations[i].Position - onGlobe).sqrMagnitude;
            if (d < best)
            {
                best = d;
                nearest = m_Nations[i];
            }
        }
        if (nearest == null || best > nearest.Radius * nearest.Radius)
            return null;
        return nearest;
    }

    public void BeginImpact(SimImpact.Variant variant, Vector3 origin, IFlyingObject by)
    {
        m_Struck.Clear();
        m_Losses.Clear();
        Line()
            .Append("impact ")
            .Append(variant.Name)
            .Append(' ')
            .Append(Label(by))
            .Append(" by ")
            .Append(Tag(by.LaunchingAlliance));
    }

    public void Damage(INation nation, int points)
    {
        int index = m_Struck.IndexOf(nation);
        if (index < 0)
        {
            m_Struck.Add(nation);
            m_Losses.Add(0);
            index = m_Struck.Count - 1;
        }
        m_Losses[index] += points;
    }

    // The losses are dealt once the line is written, so that the nations' own lines (one
    // destroyed) follow the impact's.
    public void EndImpact()
    {
        if (m_Struck.Count == 0)
            m_Line.Append(" sea");
        for (int i = 0; i < m_Struck.Count; ++i)
            m_Line.Append(' ').Append(NationLabel(m_Struck[i])).Append('-').Append(m_Losses[i]);
        Flush();
        for (int i = 0; i < m_Struck.Count; ++i)
        {
            for (int p = 0; p < m_Losses[i]; ++p)
                m_Struck[i].StepCountdown();
        }
        m_Struck.Clear();
        m_Losses.Clear();
    }

    // The log.

    public static string Tag(Alliance.Name alliance)
    {
        return "A" + ((int)alliance).ToString(CultureInfo.InvariantCulture);
    }

    public static string Tag(INation nation)
    {
        return Tag(nation.AllianceName) + "/" + LabelOf(nation);
    }

    // A simulated nation's label, a globe nation's object name.
    public static string LabelOf(INation nation)
    {
        var sim = nation as SimNation;
        if (sim != null)
            return sim.Label;
        var component = nation as Component;
        return component != null ? component.gameObject.name : "?";
    }

    public string NationLabel(INation nation)
    {
        return LabelOf(nation);
    }

    public int StockCeiling(INation nation)
    {
        var sim = nation as SimNation;
        return sim != null ? sim.StockCeiling : nation.Capacity;
    }

    static string Label(IFlyingObject flying)
    {
        var missile = flying as SimMissile;
        if (missile != null)
            return (missile.IsHeavy ? "h" : "m") + missile.Id;
        var bomber = flying as SimBomber;
        return bomber != null ? "b" + bomber.Id : "?";
    }

    // "t=12.367 A3 Balanced Attack N012 build k0": the acting alliance, and for an AI request its
    // strategist's mode and the order being carried out.
    public void LogAction(SimNation nation, object requester, string what)
    {
        Line().Append(Tag(nation.AllianceName)).Append(' ');
        AppendRequest(requester);
        m_Line.Append(nation.Label).Append(' ').Append(what);
        Flush();
    }

    // "t=12.367 A3 Balanced Attack->A1/N057 launch k1 m7 N012".
    void LogLaunch(SimNation from, INation target, object requester, string what)
    {
        Line().Append(Tag(from.AllianceName)).Append(' ');
        int length = m_Line.Length;
        AppendRequest(requester);
        if (m_Line.Length > length)
            m_Line.Length = m_Line.Length - 1;
        else
            m_Line.Append("Player");
        m_Line.Append("->")
            .Append(target != null ? Tag(target) : "none")
            .Append(' ')
            .Append(what)
            .Append(' ')
            .Append(from.Label);
        Flush();
    }

    public void LogFlight(IFlyingObject flying, string what)
    {
        Line().Append(Label(flying)).Append(' ').Append(what);
        Flush();
    }

    void AppendRequest(object requester)
    {
        var decision = requester as AIDecision;
        if (decision == null)
            return;
        AIDecision root = decision;
        while (root.Parent != null)
            root = root.Parent;
        var strategist = root as AIStrategist;
        if (strategist == null)
            return;
        Order order = decision is AIStrategist ? strategist.Military.CurrentOrder : decision.CurrentOrder;
        m_Line.Append(strategist.CurrentMode).Append(' ');
        if (order != null)
            m_Line.Append(order.Type).Append(' ');
    }

    // The player's view of the war: always there; fading its overlay is an event.
    sealed class SimPlayerView : ITechTreeView
    {
        readonly SimWorld m_World;

        public SimPlayerView(SimWorld world)
        {
            m_World = world;
        }

        public bool IsAlive
        {
            get {
                return true;
            }
        }

        public void FadeOutOverlay()
        {
            m_World.LogText("player view overlay fades");
        }
    }
}
